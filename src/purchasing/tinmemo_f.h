#pragma once
// TInMemo_F: the stock-in document window, a member of the document-entry form. One class serves
// three documents, told apart by the menu command that opens it (TDBVar::InKind and InMode):
// stock-in ('N', "入库"), purchase return ('Y', "采购退货", quantities negative) and opening
// stock ('I', "期初库存", supplier 'qch001'). The grid's columns are declared by role; the window
// reads itself into the draft (stockindraft.h, its lines by ReadLines), and the checks and the
// save run on the draft.

#include <QDate>
#include <functional>

#include "purchasing/stockindraft.h"
#include "shared/docentry/tdocentryform.h"

class QToolButton;

namespace purchasing {

class TInMemo_F : public shared::TDocEntryForm {
    Q_OBJECT
    // Set by the menu command: the document type ("1" stock-in and opening stock, "2" return).
    Q_PROPERTY(QString InMode READ inMode WRITE setInMode)
    // Reopen: the document date as loaded, written by the reopener.
    Q_PROPERTY(QString LoadedInDate MEMBER LoadedInDate)
public:
    explicit TInMemo_F(QWidget* parent = nullptr);

    // ---- state (besides the base's Mode, Reopened, LastSavedNo, LastPartner, LastDocDate) ----
    QString DocTypeCode = QStringLiteral("1");  // iBillType_ID of every line
    bool Saving = false;
    QString LoadedInDate;                       // the document date as loaded
    QChar ListFilled = QLatin1Char('N');        // 'Y' after 全部 / 按类别 filled the grid
    QString LastStore;                          // store of the last new document saved here

    QString inMode() const { return DocTypeCode; }
    void setInMode(const QString& mode) { DocTypeCode = mode.trimmed(); }

    // The window as plain data; the checks' completions come back through ShowDraft.
    StockInDraft Draft() const;
    void ShowDraft(const StockInDraft& d);
    // The draft's lines onto the grid's rows (those that differ).
    void ShowDraftLines(const shared::DocLines& lines);
    // A refusal of the checks, its cell found by role.
    void ReportInFault(const Fault& fault);

    void SetupGrid();
    void ShowNextInNo();
    void SetIdleButtons(bool idle);
    void eSupplier_ComBtnClick();

    // ---- controls ----
    QDateEdit* eIn_Date = nullptr;
    QLineEdit* eInWare_No = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLineEdit* eStorePos_Name = nullptr;
    QLineEdit* eSupplier_Com = nullptr;
    QToolButton* eSupplier_ComBtn = nullptr;
    QLineEdit* eSupplierCom_Name = nullptr;
    QLineEdit* mSupplier_Com = nullptr;
    QLineEdit* eInvoice_No = nullptr;
    QLineEdit* eAmtMode_ID = nullptr;
    QLineEdit* eAmtMode_Name = nullptr;
    QWidget* pPaperAudit = nullptr;  // the panel around the paper and the audit
    QWidget* pPaper = nullptr;
    QLabel* lPaper_No = nullptr;
    QLineEdit* ePaper_No = nullptr;
    QWidget* pAudit = nullptr;
    QComboBox* eAudit_State = nullptr;
    QLineEdit* eAudit_Man = nullptr;
    QLineEdit* eAudit_Date = nullptr;
    QLabel* lRetireHint = nullptr;
    QLineEdit* eIn_Name = nullptr;
    QLineEdit* eShould_Amt = nullptr;
    QLineEdit* eReal_Amt = nullptr;
    QLineEdit* eOwe_Amt = nullptr;
    QLineEdit* esPay_EndDays = nullptr;
    QLineEdit* eShouldPay_Date = nullptr;
    QComboBox* eTax_Rate = nullptr;
    QPushButton* btnTax = nullptr;
    QLineEdit* eInRemark = nullptr;
    QLineEdit* eNumSum = nullptr;
    QWidget* gbCharge = nullptr;
    QLineEdit* eAmt = nullptr;
    QLineEdit* eChange = nullptr;
    QWidget* pLow = nullptr;
    QLineEdit* eChk_Man = nullptr;
    QLineEdit* eKeep_Man = nullptr;
    QLineEdit* eAcc_Man = nullptr;
    QLineEdit* eBuy_Man = nullptr;
    QPushButton* btnAllIni = nullptr;
    QPushButton* btnBigIni = nullptr;
    QPushButton* btnQuickPrint = nullptr;
    QPushButton* btnFunc = nullptr;
    QAction* NIndent = nullptr;
    QAction* NReceipt = nullptr;
    QAction* NPrintLabel = nullptr;

    // ---- line entry (tinmemo_lines.cpp) ----
    bool NoRowWarning = false;     // 100-row warning switched off until the next 新建
    QString LastLocatedCode;       // goods of the last 定位行
    QPushButton* btnHisPrice = nullptr;
    QLabel* lBigType = nullptr;
    QAction* NWork_Price = nullptr;
    QAction* NCost_Price = nullptr;
    QAction* NPriceSep = nullptr;
    QAction* NPosNext = nullptr;
    QAction* NGoTo = nullptr;
    QAction* NZero = nullptr;
    QAction* NSplitNum = nullptr;
    QAction* NChangeStore = nullptr;
    bool CellSelectable(int col, int row) const override;
    bool RecalcTotals() override;
    void PickGoodsForRow() override;
    void btnDeleteClick() override;
    void btnLocClick() override;
    void NInsertBeforeClick() override;
    void NInsertAfterClick() override;
    void NSelByTypeClick() override;
    void GotoNextRow();
    void FocusFirstCell();
    void CheckAmtMode();
    void LookupScanCode();
    void PickGoodsLot(const QString& supplierCond);
    void PickLineStore();
    void PickCreateDate() override;
    void PopupMenu1Popup();
    void btnHisPriceClick();
    void NPosNextClick();
    void NGoToClick();
    void NZeroClick();
    void NSplitNumClick();
    void NChangeStoreClick();
    void btnAllIniClick();
    void btnBigIniClick();
    void LoadGoodsList(const QString& condition);
    // The lowest past price of a goods item from the header supplier.
    QString LowestPrice(const QString& goodsId) override;
    // ---- end of line entry ----

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    void PresetPersons() override;
    bool RestartAfterSave() const override;
    bool SignedQuantities() const override { return DocTypeCode == QLatin1String("2"); }
    QString FormatLineAmt(double amt) const override;
    bool CheckInput() override;
    QList<QLineEdit*> HistoryBoxes() const override { return {eIn_Name, eChk_Man, eKeep_Man, eAcc_Man, eBuy_Man}; }
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    QString PartnerName(const QString& id) override;
    QString CloseKey() const override;
    void EditStateChanged(bool editing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // line entry (tinmemo_lines.cpp)
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void CellEnter(int col, int row) override;
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override;
    const QStringList& WidthKeyOrder() const override;

private:
    void ApplyHeaderVisibility();
    // line entry (tinmemo_lines.cpp)
    void SetupLineEntry();
    void StartOpeningList();
    void TakeMenuPrice(const QString& caption, const QString& after);
    // Runs a look-up on the window's draft and shows the filled row; false when it filled nothing.
    bool RunLineLookup(int row, const std::function<bool(StockInDraft&, int)>& fill);
    void ShowDraftLine(const StockInDraft& d, int row);
    // The checked draft's save; false when nothing was written.
    bool RunSave(QString* newNo);
    StockInDraft m_saving;  // the draft the checks passed, saved by SaveNew / SaveModified

    // ==== header fields and commands (tinmemo_header.cpp), bring-in (inbringin.cpp), import (inimport.cpp) ====
public:
    // Payable arithmetic: owed = should - paid; change = cash handed over - paid (empty without cash).
    void UpdateOweAmount();
    void UpdateChange();
    // 设置&3: the header tax rate into every named line (this form's own refusals first).
    void ApplyTaxToAll();
    void esPay_EndDaysChange();
    void eAudit_StateChange();
    // The staff boxes' buttons: the box's text into its recent list, then the list offered.
    void eIn_NameBtnClick(QLineEdit* box);
    void eStorePos_IDBtnClick();
    void eAmtMode_IDBtnClick();
    void eAudit_ManBtnClick();
    void eAudit_DateBtnClick();
    // 采购订单 / 供应商回执单 of the function menu.
    void BringInIndent();
    void BringInReceipt();
    void ePaper_NoBtnClick();
    // 预览打印&P ('V') and 直接打印&K ('P').
    void btnPrintInClick(QChar mode);
    void NPrnPriceLabelClick();
    void NInvoiceNumClick();
    void NHelpClick();
    // 导出入库单 Excel 模板 and 从 Excel 模板成批导入 (the file chosen in a dialog, or given).
    void NExcelModelClick();
    void NExcelInClick();
    void ImportInMemoFile(const QString& file);

    QToolButton* ePaper_NoBtn = nullptr;
    QToolButton* eAudit_ManBtn = nullptr;
    QToolButton* eAudit_DateBtn = nullptr;
    QAction* NSupHis = nullptr;
    QAction* NCacu = nullptr;
    QAction* NHelp = nullptr;
    QAction* NInvoiceNum = nullptr;
    QAction* NExcelModel = nullptr;
    QAction* NExcelIn = nullptr;

protected:
    void Print(const QString& number) override;

private:
    void SetupHeaderFields();
    // Enter and key filters of the header; true when the key was consumed.
    bool HeaderKey(QObject* watched, QKeyEvent* event);
    void HeaderEnter(QWidget* from);
    QString PrintNumber() const;
    void BringInPaper(bool receipt);
    // ==== end of header fields and commands ====
};

} // namespace purchasing
