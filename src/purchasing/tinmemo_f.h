#pragma once
// TInMemo_F: the stock-in document window, a member of the document-entry form. One class serves
// three documents, told apart by the menu command that opens it (TDBVar::InKind and InMode):
// stock-in ('N', "入库"), purchase return ('Y', "采购退货", quantities negative) and opening
// stock ('I', "期初库存", supplier 'qch001'). The grid's columns keep the fixed numbers of the
// draft (stockindraft.h); the window reads itself into the draft, and the checks and the save
// run on the draft.

#include <QDate>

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

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    void PresetPersons() override;
    bool RestartAfterSave() const override;
    bool LineEnter(shared::LineRole role, int row) override;
    bool SignedQuantities() const override { return DocTypeCode == QLatin1String("2"); }
    bool CheckInput() override;
    QList<QLineEdit*> HistoryBoxes() const override { return {eIn_Name, eChk_Man, eKeep_Man, eAcc_Man, eBuy_Man}; }
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    QString PartnerName(const QString& id) override;
    QString CloseKey() const override;
    void EditStateChanged(bool editing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyHeaderVisibility();
    void ShowOwed();
    // The checked draft's save; false when nothing was written.
    bool RunSave(QString* newNo);
    StockInDraft m_saving;  // the draft the checks passed, saved by SaveNew / SaveModified
};

} // namespace purchasing
