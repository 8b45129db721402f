#pragma once
// The price-label print list window "选择打印价签": a goods search ("待选择列表") above the print
// list ("待打印列表"). Goods are added one by one or all at once, removed, their price adjusted
// and their stock shown; "打印价签&P" hands the list to the print dialog as "价签". A modal
// goods-picking dialog like the goods picker by category; its reads and saves are labellist.h's.

#include <QDialog>
#include <QString>

#include "printing/labels/labellist.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TDataGrid;
class TQueryModel;

namespace printing {

class TPrintLblSel_F : public QDialog {
    Q_OBJECT
public:
    explicit TPrintLblSel_F(QWidget* owner = nullptr);
    ~TPrintLblSel_F() override;

    QString BaseSearchSql;  // what the search selects, before its filter (kept at creation)
    TQueryModel* QSearch = nullptr;
    TQueryModel* QDest = nullptr;

    // ---- controls ----
    QPushButton* btnExit = nullptr;
    QPushButton* bAppend = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelAll = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnChangePrice = nullptr;
    QPushButton* btnViewRemain = nullptr;
    QPushButton* btnPrintPrice = nullptr;
    QLineEdit* eMaterial_BigType = nullptr;
    QLabel* eMaterialBigType_Name = nullptr;
    QLabel* lMidType_ID = nullptr;
    QLineEdit* eMidType_ID = nullptr;
    QLabel* eMidType_Name = nullptr;
    QLineEdit* eMaterial_TinyType = nullptr;
    QLabel* eMaterialTinyType_Name = nullptr;
    QLineEdit* eM_Abbr = nullptr;
    QCheckBox* cbNotInList = nullptr;
    QCheckBox* cbRemainLarge0 = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;  // the search
    TDataGrid* dxDBGrid2 = nullptr;  // the print list
    QProgressBar* ProgressBar1 = nullptr;

    // The filter the boxes hold.
    LabelSearch Search() const;
    QString SearchFilterSql() const;
    void RunSearch();
    void RefreshLabelList();
    void ApplyColumnOptions();
    bool StockShown() const;

    // The current rows (-1: none).
    int SearchRow() const;
    int ListRow() const;
    QString ListValue(const char* field) const;

    // ---- handlers ----
    void btnExitClick();
    void bAppendClick();
    void eMaterial_BigTypeBtnClick();
    void eMaterial_BigTypeChange();
    void eMidType_IDBtnClick();
    void eMidType_IDChange();
    void eMaterial_TinyTypeBtnClick();
    void eMaterial_TinyTypeChange();
    void eM_AbbrChange();
    void btnAddAllClick();
    void btnAddClick();
    void btnDelAllClick();
    void btnDelClick();
    void btnSearchClick();
    void btnChangePriceClick();
    void btnViewRemainClick();
    void btnPrintPriceClick();
    void cbNotInListClick();
    void cbRemainLarge0Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openSearch(bool stock);
    void goToSearchGoods(const QString& goodsId);
    void goToListRow(int rowNo);
    void setListButtons();
    void pickedClass(QLineEdit* box, const QString& code);
    bool m_stock = false;
};

// TDBVar.ShowPriceLabelList: the window over the print list, modal, freed when it closes. The
// catalogue's statement is not needed: the window searches the goods itself.
void ShowPriceLabelList(const QString& sql);

void registerPrintLblSel();

} // namespace printing
