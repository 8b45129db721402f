#pragma once
// The sales-out window's own controls: the header's fields, the bottom's money, points, totals and
// charge, the tool bar's 打印结算单 and the action menu. The Build steps make and place them with the
// names and tags the window's rules, loads and tests find them by; the window connects what they do.

#include <QtGlobal>

#include <QString>

#include "sales/salesoutdraft.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace sales {

struct ClientHistory;
class OutPaymentsPanel;

struct OutMemoControls {
    void BuildHead(QWidget* pHead, QGridLayout* hg);
    void BuildBottom(QWidget* pBottom, QGridLayout* bg);
    void BuildCommands(QWidget* window, QFrame* Panel1);
    // The controls that parameters, editions and rights show or hide (the further staff, the
    // supervision code, the vehicle panel, the prescription import, 历次售价, 积分清零, the split
    // payments, 拆零数量转换): in every window, so that the front desk's set-up hides them and a
    // reopened document finds them.
    void BuildRuleControls(QWidget* pHead, QGridLayout* hg, QWidget* pBottom, QGridLayout* bg, QFrame* Panel1,
                           QPushButton* btnLoc, QMenu* gridMenu);
    // The controls' document fields into the draft.
    void ReadDraft(SalesOutDraft& d) const;
    // The money and points that follow what was typed, and an emptied client's name and debts;
    // context: the window (the connections end with it).
    void FollowTyping(QObject* context);
    // The money and points that follow what was typed.
    void RecalcScoreBalance();
    void UpdateOweAmount();
    void UpdateChange();  // the front desk's change, while its charge panel is shown
    void ClearRealAmtWhenUnpaid();  // payment method 5 receives nothing
    void ShowClientHistory(const ClientHistory& h);
    // 积分清零 is enabled while a client is entered.
    void UpdateScoreClearButton();
    // The created controls' values into the draft (staff, supervision code, split payments).
    void FillCreatedDraft(SalesOutDraft& d) const;
    // What the checks rewrote in those controls back into them.
    void ApplyCreatedDraft(const SalesOutDraft& d);
    OutPaymentsPanel* payments() const;
    // The payment panel's values as the receipt prints them.
    void KeepPosValues();
    // The receipt of the document on screen (in mode 'A' the one just saved) to the receipt
    // printer's port or a text file; only while the charge panel and the receipt button are shown.
    void PrintReceipt(const QString& target, QChar mode, const QString& lastSavedNo);
    // To the port, or with PrnByNotepad to "mytinypage.txt" in the backup folder, printed by the
    // desktop when written.
    void PrintReceipt(QChar mode, const QString& lastSavedNo);
    QString PosNumSum, PosRealAmt, PosCashAmt, PosChange, PosFitPrice, PosAmtModeName;

    QDateEdit* eOut_Date = nullptr;
    QLineEdit* eOutBase_No = nullptr;
    QLineEdit* eInvoice_No = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLineEdit* eStorePos_Name = nullptr;
    QLineEdit* eStorePos_ID2 = nullptr;
    QLineEdit* eStorePos_Name2 = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QLineEdit* eClientType_Name = nullptr;
    QLineEdit* eClient_ID2 = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QLineEdit* mClient_Name = nullptr;
    QLineEdit* eLeaguer_Card = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QLineEdit* eClient_Remark = nullptr;
    QLineEdit* eAmtMode_ID = nullptr;
    QLineEdit* eAmtMode_Name = nullptr;
    QLineEdit* eoBizType_ID = nullptr;
    QComboBox* eOut_Tax = nullptr;
    QLineEdit* eTotalOut_Agio = nullptr;
    QPushButton* btnAgio = nullptr;
    QPushButton* btnSetTax = nullptr;
    QCheckBox* cbCacuAgio = nullptr;
    QCheckBox* cbIS_Invoice = nullptr;
    QLineEdit* eInVoice_Type = nullptr;
    QLineEdit* eGet_Days = nullptr;
    QLineEdit* eReceive_Man = nullptr;
    QLineEdit* eTrafficMode_ID = nullptr;
    QLineEdit* eTraffic_Fee = nullptr;
    QCheckBox* cbTraffic = nullptr;
    QLabel* lRetireHint = nullptr;
    QLabel* lPosSaleTitle = nullptr;

    QLineEdit* eOut_Name = nullptr;
    QPlainTextEdit* eOutRemark = nullptr;
    QLineEdit* eNumSum = nullptr;
    QLineEdit* eOShould_Amt = nullptr;
    QLineEdit* eOPreShould_Amt = nullptr;
    QLineEdit* eClient_Prize = nullptr;
    QLineEdit* eOReal_Amt = nullptr;
    QLineEdit* eOwe_Amt = nullptr;
    QGroupBox* pScore = nullptr;
    QLineEdit* eIndividual_Integral = nullptr;
    QLineEdit* eProduct_AddCent = nullptr;
    QLineEdit* eEnlist_AddCent = nullptr;
    QLineEdit* eHalve_Enjoyment = nullptr;
    QLineEdit* eOther_AddCent = nullptr;
    QLineEdit* eIntegral_Consume = nullptr;
    QLineEdit* eBalance_Integral = nullptr;
    QLineEdit* eBeginBalance = nullptr;
    QLineEdit* eEndBalance = nullptr;
    QWidget* pTotals = nullptr;
    QLineEdit* eFitPrice = nullptr;
    QLineEdit* eProfitSum = nullptr;
    QLineEdit* eClientPriceSum = nullptr;
    QLineEdit* eBuyAmtSum = nullptr;
    QGroupBox* pCharge = nullptr;
    QLineEdit* eAmt = nullptr;
    QLineEdit* eChange = nullptr;
    QLineEdit* eAmtSum = nullptr;
    QPushButton* btnPrnPos = nullptr;
    QPushButton* btnPrintBan = nullptr;
    QGroupBox* pClientOwe = nullptr;
    QTableWidget* dbgClientOwe = nullptr;
    QLabel* lOweSum = nullptr;
    QLabel* lOweCount = nullptr;
    QMenu* pmOut = nullptr;
    QAction* NInforOutPrice = nullptr;
    QAction* NInforPact = nullptr;
    QAction* NInforHold = nullptr;
    QAction* NRegRecipe = nullptr;
    QAction* NQryToStore = nullptr;
    QAction* NPosFaceSet = nullptr;
    QAction* NBuyHis = nullptr;

    QWidget* pCar = nullptr;              // vehicle panel (repair edition)
    QComboBox* cbFix = nullptr;           // 操作..., 浏览报修单, 修改报修单
    QLineEdit* eFix_No = nullptr;
    QLineEdit* eCar_No = nullptr;
    QLineEdit* eCar_Type = nullptr;
    QLineEdit* eCar_KM = nullptr;
    QLineEdit* eDrawMate_Man = nullptr;
    QPushButton* btnCarFixQry = nullptr;  // 报修单查询&D
    QLineEdit* eMediFlow_Code = nullptr;  // 药品监管码
    QLineEdit* eChk_Man = nullptr;
    QLineEdit* eKeep_Man = nullptr;
    QLineEdit* eAcc_Man = nullptr;
    QLineEdit* eCheck_Man2 = nullptr;
    QPushButton* btnLoadRecHis = nullptr; // 导入处方&M
    QPushButton* btnHisPrice = nullptr;   // 历次售价&L
    QPushButton* btnScoreClear = nullptr; // 积分清零
    QToolButton* eoBizType_IDBtn = nullptr;
    QCheckBox* cbOtherAmtMode = nullptr;  // 其它: the split payments
    QTableWidget* StringGridAmtMode = nullptr;
    QAction* NSplitNum = nullptr;         // 拆零数量转换
    // The header's pickers.
    QToolButton *storeBtn = nullptr, *store2Btn = nullptr, *typeBtn = nullptr, *clientBtn = nullptr,
                *typedClientBtn = nullptr, *amtBtn = nullptr;

protected:
    // Shown on the window (hidden ancestors included).
    bool shown(const QWidget* w) const;
    const QWidget* m_window = nullptr;
};

}  // namespace sales
