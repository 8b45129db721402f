#pragma once
// TClientNumStat_F: the customer purchase-quantity table ("客户购物数量表"): goods (rows) by the
// ticked customers (columns), at most 20 a run; the ticks are remembered in "ClientNumStat.emd".
// Modal, opened by ShowClientQuantityStat with the report centre's texts and condition; the table
// comes from clientstat.h in one grouped read.

#include <QDialog>

#include "sales/clientstat.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace sales {

class TClientNumStat_F : public QDialog {
    Q_OBJECT
public:
    // Grid columns; row 0 holds the captions, column 0 the row numbers.
    enum Column { ColGoodsId = 1, ColGoodsName, ColPattern, ColTotal, ColFirstClient };

    explicit TClientNumStat_F(QWidget* parent = nullptr);

    QString storeName, reportMaker, reportDate, periodText, condition;
    QVariantList conditionValues;  // of condition's "?" marks, in order

    QWidget* pClient = nullptr;
    QTreeWidget* dxTreeList1 = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;
    QLabel* lMaterial = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QToolButton* eMaterial_IDBtn = nullptr;
    QLabel* pMaterial_Name = nullptr;
    QLabel* pTitle = nullptr;
    QLabel* pSubTitle = nullptr;
    QLabel* pFooter = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QTableWidget* StringGrid1 = nullptr;

    // The customer list, ticked by the remembered codes.
    void FillCustomers(const QList<StatCustomer>& customers);
    void SetAllTicked(bool ticked);
    QList<StatCustomer> TickedCustomers() const;
    // "统计&Q": false when refused or not read.
    bool btnOKClick();
    bool btnSaveClick();
    void PickGoods();

    static QString TicksFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void saveTicks();
    void restore();
    void goodsChanged(const QString& code);
    void setCell(int col, int row, const QString& text);
};

// The report centre's opener: false when not opened (no right, no customer in the unit).
bool ShowClientQuantityStat(const QString& storeName, const QString& reportMaker, const QString& periodText,
                            const QString& condition, const QVariantList& conditionValues, const QString& reportDate);

} // namespace sales
