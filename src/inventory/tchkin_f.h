#pragma once
// TChkIn_F: the stocktake sheet. A document-entry member whose sheet begins with one of five start
// buttons (item by item, or filled from the store's stock: whole store, category, agent-sale goods,
// counter); each line holds the book quantity, the counted quantity and their difference. The
// fill and book quantities (stocktakefill), the checks (stocktakechecks) and the save
// (stocktakesave) work without the window.

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

#include "inventory/stocktakefill.h"
#include "inventory/stocktakesave.h"
#include "inventory/stocktakesheet.h"
#include "shared/docentry/tdocentryform.h"

class QLabel;

namespace inventory {

class TChkIn_F : public shared::TDocEntryForm {
    Q_OBJECT
    Q_PROPERTY(bool RowEqualised MEMBER RowEqualised)
public:
    explicit TChkIn_F(QWidget* parent = nullptr);

    QChar FillMode = QLatin1Char('N');  // 'N' item by item, 'Y' filled from stock
    bool RowEqualised = false;          // a single row was equalised: the sheet must be saved whole
    QString SavedChkNo;                 // number of the last save ("打印清单")
    // The sheet's save; the whole-sheet equalisation puts its run in its place for one save.
    std::function<SaveOutcome(const StocktakeHeader&, const QList<StocktakeLine>&, bool numberGiven)> SheetSaver = SaveSheet;

    // Header.
    QDateEdit* eChk_Date = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLineEdit* eStorePos_Name = nullptr;
    QLineEdit* eChk_No = nullptr;
    QLineEdit* eChk_Man = nullptr;
    QPlainTextEdit* eRemark = nullptr;
    QLabel* lHisKC = nullptr;
    QLabel* lBigType = nullptr;
    // Totals.
    QLineEdit* eSRemain_Num = nullptr;
    QLineEdit* eSChk_Num = nullptr;
    QLineEdit* eSOdd_Num = nullptr;
    QLineEdit* eSOdd_Amt = nullptr;
    QLineEdit* eCostAmt = nullptr;
    QLineEdit* eSRemain_Amt = nullptr;
    QLabel* lSRemain_Amt = nullptr;
    // Commands.
    QPushButton* btnAddBat = nullptr;
    QPushButton* btnAddBig = nullptr;
    QPushButton* btnAgentSale = nullptr;
    QPushButton* btnAddWarePos = nullptr;
    QPushButton* btnPrintChk = nullptr;
    QPushButton* btnAutoEqua = nullptr;
    QPushButton* btnAutoEquaQry = nullptr;
    QPushButton* btnAutoInChkNum = nullptr;
    QPushButton* btnMateBad = nullptr;
    QAction* NAutoEqual = nullptr;

    // The sheet as plain data (lines: every grid row holding a name, with their row).
    StocktakeHeader Header() const;
    QList<StocktakeLine> Lines() const;
    // The lines shown again (book, counted, remark, and the saved key) by row.
    void ShowLines(const QList<StocktakeLine>& lines);

    // ---- start buttons ----
    void btnAddClickChk();
    void btnAddBatClick();
    void btnAddBigClick();
    void btnAgentSaleClick();
    void btnAddWarePosClick();
    // Clears the grid and lists the lines of the store within scope; false when a read failed.
    bool FillFromStock(const FillScope& scope, const QString& listedName);
    void PickGoodsIntoRow();
    void LookupByBarcode();
    void btnAutoInChkNumClick();
    void btnPrintChkClick();
    void btnAutoEquaQryClick();
    void btnMateBadClick();
    // The book column from the current stock (after a damage document).
    void RefreshBooks();

    bool RecalcTotals() override;
    bool CheckInput() override;
    void btnHelpClick() override;
    void PickGoodsForRow() override { PickGoodsIntoRow(); }
    bool CellSelectable(int col, int row) const override;
    void GridKeyUp(QKeyEvent* event) override;
    const QStringList& WidthKeyOrder() const override;

    // Reopening: header and lines of a saved sheet, in mode 'E' or browse ('0').
    Q_INVOKABLE bool LoadSheet(const QString& chkNo, const QVariantMap& row, const QString& mode);

protected:
    QList<shared::LineColumn> LineColumns() const override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    void ClearedToIdle() override;
    void NewSaved(const QString& no) override;
    bool RestartAfterSave() const override { return false; }
    bool LineEnter(shared::LineRole role, int row) override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void closeEvent(QCloseEvent* event) override;
    void EditStateChanged(bool editing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PresetNew() override { fetchNumber(); }
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;
    // 入库历史 and 出库历史 of the document's store, 出/入库历史 of every store.
    QString HistoryStore(LineHistory kind, int row) const override;
public:
    void btnDeleteClick() override;

private:
    // The common start of the five buttons: the store picked (false: none), mode 'A', header, number.
    bool StartSheet(const QString& hint, QChar fillMode);
    bool StartSheetWith(const PickedRow& store, const QString& hint, QChar fillMode = QLatin1Char('Y'));
    void cancelClick();
    void deleteClick();
    void fetchNumber();
    bool historical() const;
    void buildCommands();
};

} // namespace inventory
