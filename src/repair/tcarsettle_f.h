#pragma once
// TCarSettle_F: the repair settlement ("结算单"). A document-entry member whose line grid is the
// labour grid (service items, hours, discount, fee, repairer, commission), with the parts grid
// StringGrid2 below it, the totals panel (tax, rebate, should, real and owed amounts) and the
// customer's open debts on the right. The settlement is a SettlementDraft: settlementcalc loads it
// and recomputes it, PostSettlement saves it; the window only shows it and reads it back.

#include <QChar>
#include <QString>
#include <functional>

#include "repair/settlementdraft.h"
#include "shared/docentry/tdocentryform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class TDataGrid;
class TQueryModel;

namespace shared {
class OpenedWindow;
}

namespace repair {

class TCarSettle_F : public shared::TDocEntryForm {
    Q_OBJECT
    Q_PROPERTY(QString SavedSettle_No MEMBER SavedSettle_No)
public:
    explicit TCarSettle_F(QWidget* parent = nullptr);
    ~TCarSettle_F() override;

    // ---- the window's state ----
    bool DirectSettle = false;
    QString StorePos_ID;
    QString Car_KM;
    bool Saving = false;
    bool Loading = false;
    QString SavedSettle_No;  // the last new settlement saved here (printed in 'A')

    // ---- header ----
    QLineEdit* eFix_No = nullptr;
    QToolButton* eFix_NoBtn = nullptr;
    QLineEdit* eCar_No = nullptr;
    QToolButton* eCar_NoBtn = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QLineEdit* eSendCar_Man = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QLineEdit* eClientType_Name = nullptr;
    QLineEdit* eCar_Type = nullptr;
    QLineEdit* eCar_Color = nullptr;
    QLineEdit* eTel = nullptr;
    QLabel* lCurState = nullptr;
    QComboBox* cbFix = nullptr;
    QLineEdit* eOutBase_No = nullptr;
    QLineEdit* eWork_Man = nullptr;
    QDateEdit* eSettle_Date = nullptr;
    QLineEdit* eSettle_SignMan = nullptr;
    QLineEdit* eOutFac_ChkMan = nullptr;
    QLabel* lWork_Price = nullptr;
    QLineEdit* eWork_Price = nullptr;
    // ---- tool bar ----
    QPushButton* btnCarFixQry = nullptr;   // 报修单查询&D
    QPushButton* btnOut = nullptr;         // 出库单查询&K
    QPushButton* btnPrintBan = nullptr;    // 打印结算单&B
    QPushButton* btnQuickPrint = nullptr;  // 直接打印&K
    // ---- totals ----
    QLabel* lSumWorkTime = nullptr;
    QLineEdit* eSumWorkTime = nullptr;
    QLabel* lSumRetail_Price = nullptr;
    QLineEdit* eSumRetail_Price = nullptr;
    QLabel* lSumFee = nullptr;
    QLineEdit* eSumFee = nullptr;
    QComboBox* eOut_Tax = nullptr;
    QLineEdit* eNumSum = nullptr;
    QLineEdit* eAmt = nullptr;
    QLineEdit* eClient_Prize = nullptr;
    QLabel* lOPreShould_Amt = nullptr;
    QLineEdit* eOPreShould_Amt = nullptr;
    QLabel* lShould_Amt = nullptr;
    QLineEdit* eOShould_Amt = nullptr;
    QLabel* lReal_Amt = nullptr;
    QLineEdit* eOReal_Amt = nullptr;
    QLineEdit* eOwe_Amt = nullptr;
    QLineEdit* eAmtMode_ID = nullptr;
    QLineEdit* eAmtMode_Name = nullptr;
    QLineEdit* eSettle_CashMan = nullptr;
    QPlainTextEdit* eSettle_Remark = nullptr;
    // ---- parts grid ----
    QTableWidget* StringGrid2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    // ---- debt panel ----
    QWidget* pClientOwe = nullptr;
    TDataGrid* DBGridClientOwe = nullptr;
    TQueryModel* QClientOwe = nullptr;
    QLabel* lOweCount = nullptr;
    QLineEdit* eClientOweSum = nullptr;
    QPushButton* btnXlS = nullptr;
    QMenu* PopupMenuOwe = nullptr;

    // ---- the settlement as data, and back ----
    SettlementDraft Draft() const;
    void ShowDraft(const SettlementDraft& d);

    // ---- what openers and tests drive ----
    // 'A': the order named in eFix_No for a new settlement; 'E': its saved settlement.
    Q_INVOKABLE bool LoadSettle(QChar mode);
    // Choosing the order: by the picker (column 3 number, 4 plate), by a typed number, and the
    // load that all ways end in.
    void PickRepairOrder(int column);
    void ChooseOrder(const QString& fixNo);
    void eFix_NoEnter();
    void btnCarFixQryClick();
    void btnOutClick();
    // 操作...: the item of that caption.
    void cbFixClick(const QString& item);
    // The debt panel's commands.
    void NModifyClick();
    void NViewOutMemoClick();
    void btnXlSClick();
    // 打印结算单 ('V') and 直接打印 ('P').
    void btnPrintBanClick(QChar mode);
    void eOut_TaxChange();
    void eClient_PrizeExit();
    void eAmtMode_IDBtnClick();
    void NSetColWidth1Click();
    void NDelete2Click();
    void NInsPartRow(bool after);
    // Recomputes lines and totals; false when a number was refused (warning shown).
    bool RecalcTotals() override;
    bool Recalc(bool edited);

    // ---- cells ----
    bool CellSelectable(int col, int row) const override;
    bool PartCellSelectable(int col, int row) const;
    void btnDeleteClick() override;
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override;
    void PickGoodsForRow() override { PickServiceForRow(); }
    void PickServiceForRow();
    void PickPartForRow();
    // Enter in the parts grid's current cell.
    void PartsEnter();
    const QStringList& WidthKeyOrder() const override;
    bool CheckInput() override { return false; }  // the posting checks the settlement

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    void PresetPersons() override {}
    void StartNewLines() override;
    void BeforeSave() override;
    void RememberForNext() override {}
    void NewSaved(const QString& no) override;
    void ClearedToIdle() override;
    void SaveEnded() override;
    QList<QLineEdit*> HistoryBoxes() const override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void CellEnter(int col, int row) override;
    void ArrangePanels() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildBottom();
    void buildParts();
    void buildDebts();
    bool post();
    bool browsing() const;
    bool settleVis() const;
    void showLines(const SettlementDraft& d);
    void showTotals(const SettlementDraft& d);
    void showColumns(const SettlementDraft& d);
    void showDebts();
    void refreshAmtModeName();
    void showFixActions(bool on);
    // Whether a printable key typed into a parts cell is taken.
    bool PartKeyAccepted(int col, QChar key, const QString& text) const;
    void setPartCurrent(int col, int row);
    void loadPartsColumnWidths();
    void reopenDebt(QChar mode);
    // A query window that hands an order back (right, class, caption, its own set-up); the order
    // it handed back is loaded into a new settlement.
    void chooseThrough(const char* right, const char* formClass, const QString& caption,
                       const std::function<void(shared::OpenedWindow&)>& setUp);

    SettlementDraft m_shown;  // what the controls do not hold: the order's keys, the mode's switches
};

} // namespace repair
