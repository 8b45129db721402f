#pragma once
// TStoreNum_F: the warehouse quantity table, one column per warehouse of the unit, for one kind of
// quantity (storequantity.h computes it). Opened modally by ShowStoreQuantityTable, which the
// report centre calls through hooks::inventory::ShowStoreQuantityTable.

#include <QDialog>
#include <QVariantList>

#include "inventory/storequantity.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace inventory {

// What the opener hands to the window.
struct StoreQuantityOpening {
    QChar kind;
    QString maker;
    bool nonZeroOnly = false;
    QString title;
    QString condition;
    QVariantList conditionValues;
    QString reportDate;
};

class TStoreNum_F : public QDialog {
    Q_OBJECT
public:
    // Grid columns (row 0 holds the captions, column 0 the row numbers).
    enum Column { ColId = 1, ColName, ColPattern, ColUnit, ColOrigin, ColTotal, ColCostPrice, ColBatch, ColFirstStore };

    TStoreNum_F(const StoreQuantityOpening& opening, const QList<Warehouse>& stores, QWidget* parent = nullptr);

    QLabel* pCaption = nullptr;
    QLabel* lMaterial = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QToolButton* btnMaterial = nullptr;
    QLabel* eMaterial_Name = nullptr;
    QLabel* pTitle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QCheckBox* cbCreateAddr = nullptr;
    QCheckBox* cbCostPrice = nullptr;
    QCheckBox* cbBatchNo = nullptr;
    QLabel* pSubTitle = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* pFooter = nullptr;

    // "统计&Q": fills the grid; false when nothing was listed or a read failed.
    bool btnOKClick();
    // The origin, cost price and batch columns shown as their boxes say; the widths sized again.
    void ApplyOptionalColumns();
    // "存成EXCEL &A".
    bool btnSaveClick();
    // The column of the remark (after the warehouses).
    int remarkColumn() const { return ColFirstStore + int(m_stores.size()); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void batchBoxClicked();
    void pickGoods();
    void goodsChanged(const QString& id);

    StoreQuantityOpening m_opening;
    QList<Warehouse> m_stores;
    QString m_caption;
};

// Right D3, the unit's warehouses, then the prepared window (not shown); nullptr when refused (the
// message shown).
TStoreNum_F* CreateStoreQuantityTable(const StoreQuantityOpening& opening);
// The hook's routine: the window shown modally, freed on close.
void ShowStoreQuantityTable(QChar kind, const QString& maker, bool nonZeroOnly, const QString& title,
                            const QString& condition, const QVariantList& conditionValues, const QString& reportDate);

} // namespace inventory
