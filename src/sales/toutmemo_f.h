#pragma once
// TOutMemo_F: the one window of every outgoing document (sale, return, distribution, transfer,
// damage, and the front desk), a member of the document-entry form. Its column, key, Enter and
// control rules are the tables of outmemorules.h, its arithmetic outmemopanels.h; a save fills a
// SalesOutDraft and hands it to SalesOutSaver. Its controls are OutMemoControls; its parts the line
// entry (OutLineFlow), the client choice (OutClientChoice) and a new document's start
// (OutNewDocument).

#include <QDate>
#include <memory>
#include <QVariantMap>

#include "sales/outclientchoice.h"
#include "sales/outheaderfields.h"
#include "sales/outlineflow.h"
#include "sales/outlookup.h"
#include "sales/outmemocontrols.h"
#include "sales/outnewdocument.h"
#include "sales/outvalidate.h"
#include "sales/salesoutdraft.h"
#include "sales/salesoutnew.h"
#include "shared/docentry/tdocentryform.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace sales {

struct OutEnv;
struct OutMemoLoaded;
struct OutSavedHead;
struct OutControlStep;
struct OutNames;
class OutPaymentsPanel;
class SalesOutSaver;
class OutReopenView;
class OutGoodsRoutes;
class OutCheckControls;
class OutSourcePapers;
class OutClientDebtMenu;
class OutMemoLineCommands;
class PosChargeSequence;

class TOutMemo_F : public shared::TDocEntryForm, public OutMemoControls {
    Q_OBJECT
    Q_PROPERTY(QString OutMode READ outMode WRITE setOutMode)
    Q_PROPERTY(QString PosFlag READ posFlag WRITE setPosFlag)
    Q_PROPERTY(QString DefaultQty READ defaultQty WRITE setDefaultQty)
    friend class OutReopenView;
    friend class OutHeaderFields;
    friend class OutGoodsRoutes;
    friend class OutCheckControls;
    friend class OutSourcePapers;
    friend class OutClientDebtMenu;
    friend class OutDocLoaders;
public:
    explicit TOutMemo_F(QWidget* parent = nullptr);

    // ---- form state ----
    QString DocTypeCode = QStringLiteral("1");
    QChar IsPos = QLatin1Char('N');
    QChar OutKind = QLatin1Char('N');
    QString DefaultQtyText = QStringLiteral("1");
    bool NoRowWarning = false;  // 不再提醒 of the warning on documents past 100 lines
    bool Saving = false;
    bool SettingCardNo = false;
    bool X4 = false;  // restriction X4: no new lines, no quantity changes of saved ones
    bool WO = false;  // restriction WO: prices and discounts fixed

    QString outMode() const { return DocTypeCode; }
    void setOutMode(const QString& code) { DocTypeCode = code; }
    QString posFlag() const { return QString(IsPos); }
    void setPosFlag(const QString& flag);
    QString defaultQty() const { return DefaultQtyText; }
    void setDefaultQty(const QString& qty) { DefaultQtyText = qty; }

    // ---- what the openers call ----
    Q_INVOKABLE void SetupOutMemoGrid();
    Q_INVOKABLE void SetupTransferMode();
    Q_INVOKABLE void SetupDamageMode();
    Q_INVOKABLE void ShowSourcePaperMenus(bool visible);
    Q_INVOKABLE void SetupPosMode();
    // A case record's prescriptions and fees as the lines (OutDocLoaders); the clinic calls it by name.
    Q_INVOKABLE void LoadPrescription(const QString& recMediNo, const QString& recipeNo, const QString& wRecipeNo);
    Q_INVOKABLE void ApplyPosFaceSettings();
    void EnableSourcePaperMenus(bool enabled);
    void SetPosCursor();
    // The receipt (outmemocontrols.cpp); 打印小票&5 and F9 print it as set.
    void PrintPosReceipt(const QString& target) { PrintReceipt(target, Mode, LastSavedNo); }
    void btnPrnPosClick();  // only while the button is enabled

    // ---- states (New, Save and Cancel are the base's flow; its hooks below) ----
    void SetIdleButtons(bool idle);
    // A new document's checks (the draft kept for its save); a saved one's run in its save.
    bool CheckInput() override;
    void ShowNextOutNo();
    void btnPrintBanClick();

    // ---- grid (outlineflow.cpp) ----
    bool RecalcTotals() override { return RecalcTotals(true); }
    bool RecalcTotals(bool recomputePrices) { return m_lineFlow.RecalcTotals(recomputePrices); }
    void PickGoodsForRow() override { m_lineFlow.PickGoods(); }
    void btnDeleteRowClick() { m_lineFlow.DeleteRow(); }
    // The family's insert and help commands with the sales-out's rules (outmemolinecommands.cpp).
    void NInsertBeforeClick() override;
    void NInsertAfterClick() override;
    void btnHelpClick() override;
    // The line's store, and a copy of the line for each further store holding the goods.
    void FillLineStore(int row) { m_lineFlow.FillLineStore(row); }
    // The chosen client's receiver, when the box is shown and blank.
    void FillReceiveMan() { m_client.fillReceiveMan(); }
    // Whether the role's column is there and not hidden.
    bool colShown(LineRole role) const;
    bool CellSelectable(int col, int row) const override { return m_lineFlow.Selectable(col, row); }

    // ---- panels ----
    void eStorePos_IDBtnClick();
    void eClientType_IDBtnClick() { m_client.PickClientType(); }
    void eClient_ID2BtnClick() { m_client.PickClient(); }
    void eAmtMode_IDBtnClick();
    QString ClientTypeFilter() const;
    // The client's panels (outclientchoice.cpp).
    void ShowClientDebts() { m_client.ShowDebts(); }
    void ShowClientDebts(const ClientDebts& debts) { m_client.ShowDebts(debts); }
    void ShowClientHistoryTotals() { m_client.ShowHistoryTotals(); }
    void UpdateRebateLabels();
    // The generated rebate and freight lines (OutMoneyLines, outmoneylines.h).
    void SyncRebateLine();
    void SyncFreightLine();
    // The front desk's charge, member card, function list and options (PosChargeSequence).
    void LookupMemberCard();
    bool ShowChargeDialog();
    void ShowChargeResult();
    void ePosParaClick(int index);
    void NPosFaceSetClick();

    // ---- reopening a saved document (OutReopenView, outreopenview.h) ----
    Q_PROPERTY(bool Loaded MEMBER Loaded)
    // False while a saved document's lines or payments could not be read (nothing may be shown).
    bool Loaded = true;
    QString LoadedDate;     // the document's date as loaded
    QString LoadedRealAmt;  // the received amount as loaded
    QString LoadedAmtMode;  // the payment method as loaded
    // The saved document of the caller's row (V_aOutMemo fields by name) set up for the mode
    // ('0' browse, 'E', 'V', 'F', 'Q') and filled; Loaded tells whether it could be read.
    Q_INVOKABLE void LoadSaved(const QVariantMap& row, const QString& mode);
    Q_INVOKABLE void ShowCarFields(bool visible);
    void EnsureReopenControls();
    OutReopenView& reopenView();
    // ---- end of reopening ----
    // ---- a saved document loaded here, repair orders (outmemoload.cpp) ----
    // The saved document of a V_aOutMemo row (fields by name) into this window for modification;
    // nothing when the row is empty, another operator's or ('E') settled by finance.
    void LoadOutMemo(const QVariantMap& row, QChar mode);
    // The repair order of 报修单号: its sales-out loaded when it has one (unless OneFixToMutiOut),
    // else its car, client, 领料人 and service items taken over.
    void LoadRepairOrder();
    void LoadRepairItems();
    // The vehicle fields into the draft (the placeholder as none), when the window has them.
    void FillRepairDraft(SalesOutDraft& d) const;
    // The repair edition's order commands: 报修单查询&D, the order and plate pickers, the action box.
    void SetupRepairCommands();
    void btnCarFixQryClick();
    void eFix_NoBtnClick();
    void eCar_NoBtnClick();
    void cbFixClick(int item);
    // ---- end of a saved document loaded here ----
    // ---- lines by role, checks and goods look-up (toutmemo_checks.cpp) ----
    // True when the document is refused: the message was shown and the focus put on the failing
    // control or cell. What the checks rewrote is back in the window either way.
    bool ValidateOutMemo();
    // The controls read for the rules (OutCheckControls, outcheckcontrols.h).
    OutCheckControls& checkControls();
    OutCheckView CheckView() const;
    // A refusal shown, the focus on its control or cell.
    void ReportOutFault(const Fault& f);
    void ApplyCheckedDraft(const SalesOutDraft& d);
    OutRouteEnv RouteEnv() const;
    QString PriceTitle() const;  // column 11's title, blanks trimmed
    DocLine LineAt(int row) const;
    void SetLine(int row, const DocLine& l);
    // Goods onto the lines (OutGoodsRoutes, outgoodsroutes.h): the calls of the grid and the tests.
    OutGoodsRoutes& goodsRoutes();
    void LookupScanCode();
    void PickGoodsLot(const QString& condition, int targetRow);
    void PickEarlierSaleLine(const QString& condition, int targetRow);
    void RefreshLineStores();
    void PickLineStore();
    void SetupCheckCommands();
    QString ReturnSourceNo;  // the sale a return line came from, until the next save
    QString CaseRecordNo;    // the case record loaded as prescriptions, until the next save
    QString LastLocatedCode;
    QAction* NHoldNum = nullptr;
    QAction* NSelFW = nullptr;
    // ---- end of lines by role, checks and goods look-up ----

    // The window's document as plain data.
    SalesOutDraft Draft() const;
    OutEnv Env() const;

    // ---- client panels' commands (toutmemo_debts.cpp) ----
    QMenu* pmClientOwe = nullptr;
    QAction* NXlS = nullptr;          // 导出客户欠款
    QAction* NModify = nullptr;       // 收欠款（修改出库单实收金额）
    QAction* NViewOutMemo = nullptr;  // 浏览出库单
    QPushButton* btnScoreQry = nullptr;
    void SetupClientPanelCommands();  // OutClientDebtMenu, outclientdebtmenu.h

    // ---- header fields and commands ----
    QPushButton* btnQuickPrint = nullptr;  // 直接打印&K beside 预览打印&P (btnPrint, named btnPrintOut)
    QWidget* pAudit = nullptr;
    QComboBox* eAudit_State = nullptr;     // 通过, 不通过, 未审核
    QLineEdit* eAudit_Man = nullptr;
    QLineEdit* eAudit_Date = nullptr;
    QLineEdit* eTrafficMode_Name = nullptr;
    QAction* NZero = nullptr;        // 单据清零/作废
    QAction* NLoadFromIn = nullptr;  // 从入库单导入
    QAction* NSaleMemo = nullptr;    // 业务员销售明细
    // Header fields (OutHeaderFields, outheaderfields.h): the calls of the constructor, the grid,
    // the creation table and the tests.
    OutHeaderFields& headerFields() const;
    void SetupHeaderCommands();
    QList<QWidget*> HeaderEnterFields() const;
    QWidget* HeaderEnterTarget(QWidget* from, bool& toGrid) const;
    bool HeaderEnter(QWidget* from);
    void eStorePos_ID2BtnClick();
    void EnableLoadFromIn();
    void MakeClientInvoiceNo();
    void eTrafficMode_IDBtnClick();
    void eCo_SellerBtnClick();
    void ChooseBizType();
    // ---- end of header fields and commands ----

    // ---- controls the creation table shows or hides (toutmemo_create.cpp) ----
    // Makes them before the creation table is applied, so that every later set-up finds them.
    void CreateRuleControls();
    void btnScoreClearClick();
    void btnSetTaxClick();
    // ---- end of created controls ----

protected:
    QList<shared::LineColumn> LineColumns() const override;
    // "ACol.ini" section Out: the keyed columns in column order.
    const QStringList& WidthKeyOrder() const override;
    void PresetNew() override;
    void StartNewLines() override;
    void BeforeSave() override;
    void RememberForNext() override { m_newDoc.Remember(); }
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    void NewSaved(const QString& no) override;
    bool RestartAfterSave() const override;
    bool SavesChangesIn(QChar mode) const override { return mode != u'A'; }
    bool StayOpenAfterChangeSave() const override { return true; }
    QList<QLineEdit*> HistoryBoxes() const override { return {eInVoice_Type, eOut_Name}; }
    void ClearedToIdle() override;
    void SaveEnded() override;
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override
    {
        return m_lineFlow.KeyAccepted(col, row, key, text);
    }
    void CellEnter(int col, int row) override { m_lineFlow.Enter(col, row); }
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override { m_lineFlow.DoubleClick(); }
    QString CloseKey() const override;
    void Closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void ArrangePanels() override;

    // ---- source papers (OutSourcePapers, outsourcepapers.h) and saving changes ----
public:
    OutSourcePapers& sourcePapers();
    void PickContract();
    void PickReservation();
    QWidget* pPactHold = nullptr;
    QLabel* lPaper_No = nullptr;
    QLineEdit* ePaper_No = nullptr;
    QToolButton* ePaper_NoBtn = nullptr;

private:
    void SetupSourcePapers();
    void FillPaperDraft(SalesOutDraft& d) const;
    bool SaveChanges();
    // ---- end of source papers and saving changes ----

private:
    friend class OutLineFlow;
    friend class OutClientChoice;
    friend class OutNewDocument;
    OutLineFlow m_lineFlow{*this};
    OutClientChoice m_client{*this};
    OutNewDocument m_newDoc{*this};
    OutMemoLineCommands* m_lineCommands = nullptr;
    PosChargeSequence* m_posCharge = nullptr;
    void applyControlRules();
    void display(const QString& code, const QString& text);
    void setLabelText(const char* name, const QString& text);
    bool shownOn(const QWidget* w) const;
    // Hides, then shows, the controls and menu items named.
    void showNames(const OutNames& names);
    // The customer display's total and cash, and the busy bar, as a save starts.
    void AnnounceSave();
    bool m_showing = false;
    bool m_closeAfterSave = false;
    SalesOutDraft m_saving;  // the draft the checks passed, saved by SaveNew
    std::shared_ptr<OutReopenView> m_reopenView;
    mutable std::shared_ptr<OutHeaderFields> m_headerFields;
    std::shared_ptr<OutGoodsRoutes> m_goodsRoutes;
    std::shared_ptr<OutCheckControls> m_checkControls;
    std::shared_ptr<OutSourcePapers> m_sourcePapers;
    std::shared_ptr<OutClientDebtMenu> m_clientDebtMenu;
};

}  // namespace sales
