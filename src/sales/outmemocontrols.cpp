/*
 * Creates the controls of the sales-out window's header, bottom, tool bar and menus, places them
 * in the layouts it is given, and then moves values between them, a draft and the receipt print.
 * The control pointers are the state all steps share, so BuildHead and BuildBottom come before
 * BuildRuleControls and FollowTyping, which use what those two made. BuildCommands stores the
 * window that visibility tests are measured against; until then every control counts as hidden.
 * From there FollowTyping keeps change, debt and points in step with the boxes, ReadDraft and
 * FillCreatedDraft copy the boxes out, and receipts print from a kept copy of the payment values.
 */
#include "sales/outmemocontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/hooks/sales.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "sales/outclientpanels.h"
#include "sales/outmemopanels.h"
#include "sales/outmemowidgets.h"
#include "shared/docentry/tdocentryform.h"

namespace sales {

// Columns 0 to 2 hold label, field and button or name box, columns 3 and 4 the side fields, column
// 5 the client's debts. The fields added through h advance its row; everything placed by hand
// counts from that row, so a field inserted in the middle moves what follows it.
void OutMemoControls::BuildHead(QWidget* pHead, QGridLayout* hg)
{
    FormBuilder h(pHead, hg);
    // Makes the read-only name beside a code field. It is called after the field and its picker
    // are in the grid, when the builder's row has already moved on, hence the row() - 1 at the
    // calls.
    const auto nameBox = [&](QLineEdit*& e, const char* name, int row) {
        e = h.make<QLineEdit>(name);
        e->setReadOnly(true);
        SetControlTag(e, -1);
        hg->addWidget(e, row, 2);
    };
    eOut_Date = h.dateEdit("eOut_Date", QStringLiteral("出库日期"));
    eOutBase_No = h.lineEdit("eOutBase_No", QStringLiteral("出库单号"), -1, 15);
    eOutBase_No->setReadOnly(true);
    eInvoice_No = h.lineEdit("eInvoice_No", QStringLiteral("票据号"), 0, 20);
    eStorePos_ID = h.lineEdit("eStorePos_ID", QStringLiteral("仓库"), 0, 12);
    storeBtn = h.pickButton(eStorePos_ID);
    nameBox(eStorePos_Name, "eStorePos_Name", h.row() - 1);
    eStorePos_ID2 = h.lineEdit("eStorePos_ID2", QStringLiteral("目的仓库"), 0, 12);
    store2Btn = h.pickButton(eStorePos_ID2);
    nameBox(eStorePos_Name2, "eStorePos_Name2", h.row() - 1);
    eClientType_ID = h.lineEdit("eClientType_ID", QStringLiteral("客户类别"), 0, 4);
    typeBtn = h.pickButton(eClientType_ID);
    nameBox(eClientType_Name, "eClientType_Name", h.row() - 1);
    eClient_ID2 = h.lineEdit("eClient_ID2", QStringLiteral("客户"), 0, 20);
    clientBtn = h.pickButton(eClient_ID2);
    nameBox(eClient_Name, "eClient_Name", h.row() - 1);
    mClient_Name = h.lineEdit("mClient_Name", QStringLiteral("客户"), 0, 60);
    // lastLabel() is the label of the field added last, so this must directly follow mClient_Name.
    // Two fields carry the caption 客户, and the object name tells this label from the one of
    // eClient_ID2.
    h.lastLabel()->setObjectName(QStringLiteral("lClient_Name"));
    typedClientBtn = h.pickButton(mClient_Name);
    eLeaguer_Card = h.lineEdit("eLeaguer_Card", QStringLiteral("会员卡号"), 0, 30);
    eCo_Seller = h.lineEdit("eCo_Seller", SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle, 0, 20);
    eClient_Remark = h.lineEdit("eClient_Remark", QStringLiteral("客户备注"), 0, 100);
    eAmtMode_ID = h.lineEdit("eAmtMode_ID", QStringLiteral("付款方式"), 0, 4);
    amtBtn = h.pickButton(eAmtMode_ID);
    nameBox(eAmtMode_Name, "eAmtMode_Name", h.row() - 1);
    eoBizType_ID = h.lineEdit("eoBizType_ID", QStringLiteral("业务类型"), 0, 4);
    eOut_Tax = h.make<QComboBox>("eOut_Tax");
    eOut_Tax->setEditable(true);
    eOut_Tax->addItems({QString(), QStringLiteral("4"), QStringLiteral("5.5"), QStringLiteral("17")});
    // From here the rows are set by hand as row(), row() + 1 and row() + 2 for tax, total discount
    // and check boxes. A further h.lineEdit after this point would start at the tax row and
    // overlap it.
    hg->addWidget(h.label("lOut_Tax", QStringLiteral("税率(%)")), h.row(), 0);
    hg->addWidget(eOut_Tax, h.row(), 1);
    btnSetTax = h.button("btnSetTax", QStringLiteral("设置"));
    SetControlTag(btnSetTax, -1);
    hg->addWidget(btnSetTax, h.row(), 2);
    eTotalOut_Agio = h.make<QLineEdit>("eTotalOut_Agio");
    hg->addWidget(h.label("lTotalOut_Agio", QStringLiteral("总") + SysPara.AgioTitle), h.row() + 1, 0);
    hg->addWidget(eTotalOut_Agio, h.row() + 1, 1);
    btnAgio = h.button("btnAgio", QStringLiteral("设置"));
    SetControlTag(btnAgio, -1);
    hg->addWidget(btnAgio, h.row() + 1, 2);
    cbCacuAgio = h.make<QCheckBox>("cbCacuAgio", -1);
    cbCacuAgio->setText(QStringLiteral("自动算折扣"));
    cbIS_Invoice = h.make<QCheckBox>("cbIS_Invoice");
    cbIS_Invoice->setText(QStringLiteral("开票"));
    cbTraffic = h.make<QCheckBox>("cbTraffic");
    cbTraffic->setText(QStringLiteral("算应收"));
    hg->addWidget(cbCacuAgio, h.row() + 2, 0);
    hg->addWidget(cbIS_Invoice, h.row() + 2, 1);
    hg->addWidget(cbTraffic, h.row() + 2, 2);
    // A builder without a grid only makes the controls; side() places them itself in columns 3 and
    // 4, so the row count of h is not disturbed.
    FormBuilder h2(pHead, nullptr);
    const auto side = [&](QLineEdit*& e, const char* name, const QString& caption, int row) {
        e = h2.make<QLineEdit>(name);
        // name + 1 drops the leading "e", so "eGet_Days" gets the label "lGet_Days". A name
        // without a one-letter prefix would lose a real letter.
        QLabel* l = h2.label((QByteArray("l") + (name + 1)).constData(), caption);
        hg->addWidget(l, row, 3);
        hg->addWidget(e, row, 4);
    };
    side(eInVoice_Type, "eInVoice_Type", QStringLiteral("发票类型"), 0);
    eInVoice_Type->setMaxLength(20);  // aSaleInvoice.InVoice_Type
    side(eGet_Days, "eGet_Days", QStringLiteral("收款天数"), 1);
    side(eReceive_Man, "eReceive_Man", QStringLiteral("收货人"), 2);
    side(eTrafficMode_ID, "eTrafficMode_ID", QStringLiteral("运输方式"), 3);
    side(eTraffic_Fee, "eTraffic_Fee", QStringLiteral("运费"), 4);
    lRetireHint = h2.label("lRetireHint", QStringLiteral("退货时数量为负数"));
    lRetireHint->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(lRetireHint, -1);
    hg->addWidget(lRetireHint, 5, 3, 1, 2);
    lPosSaleTitle = h2.label("lPosSaleTitle", QStringLiteral("Pos前台销售"));
    SetControlTag(lPosSaleTitle, -1);
    lPosSaleTitle->setVisible(false);
    hg->addWidget(lPosSaleTitle, 6, 3, 1, 2);

    auto* owe = new OutClientOwePanel(pHead);
    // pClientOwe is declared as a plain group box, so the table and the sum labels are taken
    // through the local pointer, which still has the panel's own type.
    pClientOwe = owe;
    dbgClientOwe = owe->dbgClientOwe;
    lOweSum = owe->lOweSum;
    lOweCount = owe->lOweCount;
    hg->addWidget(pClientOwe, 0, 5, 8, 1);
}

// Grid plan: remark and handler in columns 0 and 1, money in columns 2 to 5, totals in column 6
// over rows 0 to 3, points across row 4, charge in row 5. The charge panel stops after column 4
// because BuildRuleControls puts the split payments in columns 5 and 6 of the same row.
void OutMemoControls::BuildBottom(QWidget* pBottom, QGridLayout* bg)
{
    FormBuilder b(pBottom, bg);
    eOut_Name = b.lineEdit("eOut_Name", QStringLiteral("经手人"), 0, 20);
    eOutRemark = b.make<QPlainTextEdit>("eOutRemark");
    eOutRemark->setMaximumHeight(48);
    bg->addWidget(b.label("lRemark", QStringLiteral("说明")), b.row(), 0);
    bg->addWidget(eOutRemark, b.row(), 1);
    FormBuilder bm(pBottom, nullptr);
    // Places a label at col and its box at col + 1, so pairs may start at columns 2 and 4 without
    // touching. A read-only box also gets the tag -1, an editable one 0.
    const auto money = [&](QLineEdit*& e, const char* name, const QString& caption, int row, int col, bool ro) {
        e = bm.make<QLineEdit>(name, ro ? -1 : 0);
        e->setReadOnly(ro);
        bg->addWidget(bm.label((QByteArray("l") + (name + 1)).constData(), caption), row, col);
        bg->addWidget(e, row, col + 1);
    };
    money(eNumSum, "eNumSum", QStringLiteral("数量"), 0, 2, true);
    money(eOShould_Amt, "eOShould_Amt", QStringLiteral("应收金额"), 1, 2, false);
    money(eOPreShould_Amt, "eOPreShould_Amt", QStringLiteral("返利前应收"), 2, 2, false);
    money(eClient_Prize, "eClient_Prize", QStringLiteral("客户返利"), 3, 2, false);
    money(eOReal_Amt, "eOReal_Amt", QStringLiteral("实收金额"), 0, 4, false);
    money(eOwe_Amt, "eOwe_Amt", QStringLiteral("欠款"), 1, 4, false);
    auto* totals = new OutTotalsPanel(pBottom);
    pTotals = totals;
    eFitPrice = totals->eFitPrice;
    eProfitSum = totals->eProfitSum;
    eClientPriceSum = totals->eClientPriceSum;
    eBuyAmtSum = totals->eBuyAmtSum;
    bg->addWidget(pTotals, 0, 6, 4, 1);
    auto* score = new OutScorePanel(pBottom);
    pScore = score;
    eIndividual_Integral = score->eIndividual_Integral;
    eProduct_AddCent = score->eProduct_AddCent;
    eEnlist_AddCent = score->eEnlist_AddCent;
    eHalve_Enjoyment = score->eHalve_Enjoyment;
    eOther_AddCent = score->eOther_AddCent;
    eIntegral_Consume = score->eIntegral_Consume;
    eBalance_Integral = score->eBalance_Integral;
    eBeginBalance = score->eBeginBalance;
    eEndBalance = score->eEndBalance;
    bg->addWidget(pScore, 4, 0, 1, 7);
    // The keys caption is the front desk's: its opener sets it.
    auto* charge = new OutChargePanel(pBottom);
    pCharge = charge;
    eAmt = charge->eAmt;
    eChange = charge->eChange;
    eAmtSum = charge->eAmtSum;
    btnPrnPos = charge->btnPrnPos;
    bg->addWidget(pCharge, 5, 0, 1, 5);
}

// Must run before anything that depends on visibility: shown() answers false while m_window is
// null, which would stop the change calculation and the receipt and mark the draft's fields as
// hidden.
void OutMemoControls::BuildCommands(QWidget* window, QFrame* Panel1)
{
    m_window = window;
    btnPrintBan = new QPushButton(QStringLiteral("打印结算单&B"), Panel1);
    btnPrintBan->setObjectName(QStringLiteral("btnPrintBan"));
    SetControlTag(btnPrintBan, -1);
    // count() - 1 puts the button before the bar's last item, which therefore stays last: with
    // items 0 to 4 it goes in at 4 and the old last one moves to 5. With another kind of layout
    // the button exists but is not placed.
    if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout()))
        bar->insertWidget(bar->count() - 1, btnPrintBan);

    pmOut = new QMenu(window);
    pmOut->setObjectName(QStringLiteral("pmOut"));
    const auto act = [this](QAction*& a, const char* name, const QString& caption) {
        a = pmOut->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
    };
    act(NInforOutPrice, "NInforOutPrice", QStringLiteral("报价单"));
    act(NInforPact, "NInforPact", QStringLiteral("合同信息"));
    act(NInforHold, "NInforHold", QStringLiteral("预留单"));
    act(NRegRecipe, "NRegRecipe", QStringLiteral("登记验方"));
    act(NQryToStore, "NQryToStore", QStringLiteral("调拨入库单查询"));
    NQryToStore->setVisible(false);
    act(NPosFaceSet, "NPosFaceSet", QStringLiteral("Pos界面参数设置"));
    NPosFaceSet->setVisible(false);
    act(NBuyHis, "NBuyHis", QStringLiteral("客户历史"));
    NBuyHis->setVisible(false);
}

// Needs eoBizType_ID from BuildHead and pScore from BuildBottom; both are used without a null
// check. The controls are made whatever the settings are, so code that runs later may use them
// without asking whether they exist.
void OutMemoControls::BuildRuleControls(QWidget* pHead, QGridLayout* hg, QWidget* pBottom, QGridLayout* bg, QFrame* Panel1,
                                        QPushButton* btnLoc, QMenu* gridMenu)
{
    auto* staff = new OutStaffPanel(pHead);
    eChk_Man = staff->eChk_Man;
    eKeep_Man = staff->eKeep_Man;
    eAcc_Man = staff->eAcc_Man;
    eCheck_Man2 = staff->eCheck_Man2;
    eMediFlow_Code = staff->eMediFlow_Code;
    // rowCount() puts the staff panel below every row in use, so it has to be read after the
    // header's fields are in the grid; earlier, later fields would land on top of it.
    hg->addWidget(staff, hg->rowCount(), 0, 1, 5);
    auto* car = new OutCarPanel(pHead);
    pCar = car;
    eFix_No = car->eFix_No;
    eCar_No = car->eCar_No;
    eCar_Type = car->eCar_Type;
    eCar_KM = car->eCar_KM;
    eDrawMate_Man = car->eDrawMate_Man;
    cbFix = car->cbFix;
    hg->addWidget(car, 0, 6, 8, 1);

    auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout());
    // Each button goes in before the bar's last item, so buttons keep the order in which they are
    // made: after A, B, last come A, B, X, last and then A, B, X, Y, last.
    const auto barButton = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::TabFocus);
        SetControlTag(b, -1);
        if (bar)
            bar->insertWidget(bar->count() - 1, b);
    };
    barButton(btnCarFixQry, "btnCarFixQry", QStringLiteral("报修单查询&D"));
    barButton(btnLoadRecHis, "btnLoadRecHis", QStringLiteral("导入处方&M"));

    // 历次售价&L beside 定位行&G, enabled with 保存&S.
    btnHisPrice = shared::TDocEntryForm::AddHistoryPriceButton(btnLoc, QStringLiteral("历次售价&L"));

    // 积分清零 in the points panel, enabled while a client is entered.
    btnScoreClear = new QPushButton(QStringLiteral("积分清零"), pScore);
    btnScoreClear->setObjectName(QStringLiteral("btnScoreClear"));
    if (auto* grid = qobject_cast<QGridLayout*>(pScore->layout())) {
        // The points grid is taken as five label and box pairs per row, ten columns. With 18 items
        // there are 9 fields, so the button goes to row 9 / 5 = 1 and column (9 % 5) * 2 = 8, two
        // columns wide. It must be counted before the button is added, and a lone extra item in
        // the grid would upset the halving.
        const int fields = grid->count() / 2;  // label and box each; the button takes the next place
        grid->addWidget(btnScoreClear, fields / 5, (fields % 5) * 2, 1, 2);
    }

    // The business type's picker.
    FormBuilder h(pHead, hg);
    eoBizType_IDBtn = h.pickButton(eoBizType_ID);
    SetControlTag(eoBizType_IDBtn, -1);

    // Split payments: 其它 toggles the grid.
    auto* pay = new OutPaymentsPanel(pBottom);
    cbOtherAmtMode = pay->cbOtherAmtMode;
    StringGridAmtMode = pay->StringGridAmtMode;
    bg->addWidget(pay, 5, 5, 1, 2);

    // 拆零数量转换 in the grid menu.
    NSplitNum = gridMenu->addAction(QStringLiteral("拆零数量转换"));
    NSplitNum->setObjectName(QStringLiteral("NSplitNum"));
}

// Codes, names and entered terms are trimmed, while the amounts, sums and points from oShouldAmt
// to balanceIntegral go over exactly as the boxes show them, so their readers must cope with
// blanks and empty text. The staff boxes and split payments are left to FillCreatedDraft.
void OutMemoControls::ReadDraft(SalesOutDraft& d) const
{
    d.outDate = eOut_Date->date();
    d.outBaseNo = eOutBase_No->text().trimmed();
    d.invoiceNo = eInvoice_No->text().trimmed();
    d.clientTypeId = eClientType_ID->text().trimmed();
    d.clientId2 = eClient_ID2->text().trimmed();
    d.leaguerCard = eLeaguer_Card->text().trimmed();
    d.outTax = eOut_Tax->currentText().trimmed();
    d.storePosId = eStorePos_ID->text().trimmed();
    d.storePosId2 = eStorePos_ID2->text().trimmed();
    d.amtModeId = eAmtMode_ID->text().trimmed();
    d.amtModeName = eAmtMode_Name->text();
    d.oBizTypeId = eoBizType_ID->text().trimmed();
    d.outRemark = eOutRemark->toPlainText();
    d.outName = eOut_Name->text().trimmed();
    d.coSeller = eCo_Seller->text().trimmed();
    d.receiveMan = eReceive_Man->text().trimmed();
    d.invoiceType = eInVoice_Type->text().trimmed();
    d.getDays = eGet_Days->text().trimmed();
    d.trafficModeId = eTrafficMode_ID->text().trimmed();
    d.trafficFee = eTraffic_Fee->text().trimmed();
    d.totalOutAgio = eTotalOut_Agio->text().trimmed();
    d.clientPrize = eClient_Prize->text().trimmed();
    d.oShouldAmt = eOShould_Amt->text();
    d.oRealAmt = eOReal_Amt->text();
    d.amt = eAmt->text();
    d.change = eChange->text();
    d.numSum = eNumSum->text();
    d.fitPrice = eFitPrice->text();
    d.individualIntegral = eIndividual_Integral->text();
    d.productAddCent = eProduct_AddCent->text();
    d.enlistAddCent = eEnlist_AddCent->text();
    d.halveEnjoyment = eHalve_Enjoyment->text();
    d.otherAddCent = eOther_AddCent->text();
    d.integralConsume = eIntegral_Consume->text();
    d.balanceIntegral = eBalance_Integral->text();
    d.trafficToAmt = cbTraffic->isChecked();
    d.isInvoice = cbIS_Invoice->isChecked();
    d.cacuAgio = cbCacuAgio->isChecked();
    // These flags record whether the user could see the field, which the text alone cannot tell.
    // They are right only after BuildCommands has set the window.
    d.trafficModeVisible = shown(eTrafficMode_ID);
    d.totalOutAgioVisible = shown(eTotalOut_Agio);
    d.receiveManVisible = shown(eReceive_Man);
    d.chargeVisible = shown(pCharge);
}

// textChanged also fires when code sets the text, so loading a document runs these handlers too.
// The lambdas hold this, so the struct must live at least as long as context. Changes of
// eOShould_Amt and eBeginBalance are not followed: after setting them, call UpdateOweAmount or
// RecalcScoreBalance.
void OutMemoControls::FollowTyping(QObject* context)
{
    QObject::connect(eClient_ID2, &QLineEdit::textChanged, context, [this](const QString& id) {
        // Blanks alone count as no client. The debts panel is only hidden here; entering a client
        // again does not bring it back by itself.
        if (id.trimmed().isEmpty()) {
            eClient_Name->clear();
            pClientOwe->setVisible(false);
        }
    });
    QObject::connect(eOReal_Amt, &QLineEdit::textChanged, context, [this](const QString& t) {
        UpdateChange();
        UpdateOweAmount();
        // eAmtSum mirrors the received amount, so a value put there directly lasts only until
        // eOReal_Amt changes next.
        eAmtSum->setText(t);
    });
    QObject::connect(eAmt, &QLineEdit::textChanged, context, [this] { UpdateChange(); });
    for (QLineEdit* e : {eIndividual_Integral, eProduct_AddCent, eEnlist_AddCent, eHalve_Enjoyment, eOther_AddCent,
                         eIntegral_Consume})
        QObject::connect(e, &QLineEdit::textChanged, context, [this] { RecalcScoreBalance(); });
}

// The texts are passed by position: the points earned and consumed first, the opening balance
// last, so their order must match the fields of the parameter. The two boxes written here are not
// among those FollowTyping listens to, so the recalculation cannot trigger itself.
void OutMemoControls::RecalcScoreBalance()
{
    const ScoreBalance b =
        sales::RecalcScoreBalance({eIndividual_Integral->text(), eProduct_AddCent->text(), eEnlist_AddCent->text(),
                                   eHalve_Enjoyment->text(), eOther_AddCent->text(), eIntegral_Consume->text(),
                                   eBeginBalance->text()});
    eBalance_Integral->setText(b.balance);
    eEndBalance->setText(b.endBalance);
}

// Replaces whatever stands in eOwe_Amt, even though that box can be typed into.
void OutMemoControls::UpdateOweAmount() { eOwe_Amt->setText(OweFor(eOShould_Amt->text(), eOReal_Amt->text())); }

void OutMemoControls::UpdateChange()
{
    // With the charge panel hidden the old text of eChange stays as it is; it is not cleared.
    if (!shown(pCharge))
        return;
    eChange->setText(ChangeFor(eAmt->text(), eOReal_Amt->text()));
}

// A hidden box is skipped and keeps its earlier text, so its content must not be read as this
// client's.
void OutMemoControls::ShowClientHistory(const ClientHistory& h)
{
    if (shown(eClientPriceSum))
        eClientPriceSum->setText(h.rebateSum);
    if (shown(eBuyAmtSum))
        eBuyAmtSum->setText(h.buyAmtSum);
}

void OutMemoControls::ClearRealAmtWhenUnpaid()
{
    // Once FollowTyping is connected, clearing the box also empties eAmtSum and recalculates
    // change and debt, so no further update is needed here.
    if (eAmtMode_ID->text().trimmed() == QLatin1String("5"))
        eOReal_Amt->clear();
}

// Takes a copy because a receipt in mode 'A' prints these strings and not the boxes. It must
// therefore run while the boxes still show the document that is to be printed.
void OutMemoControls::KeepPosValues()
{
    PosNumSum = eNumSum->text();
    PosRealAmt = eOReal_Amt->text();
    PosCashAmt = eAmt->text();
    PosChange = eChange->text();
    PosFitPrice = eFitPrice->text();
    PosAmtModeName = eAmtMode_Name->text();
}

void OutMemoControls::UpdateScoreClearButton()
{
    // The button exists only after BuildRuleControls, so an earlier call does nothing.
    if (btnScoreClear)
        btnScoreClear->setEnabled(!eClient_ID2->text().trimmed().isEmpty());
}

// Requires BuildRuleControls to have run. When split payments are not ticked, d.payments is left
// untouched, so readers must look at otherAmtMode first.
void OutMemoControls::FillCreatedDraft(SalesOutDraft& d) const
{
    d.chkMan = eChk_Man->text().trimmed();
    d.keepMan = eKeep_Man->text().trimmed();
    d.accMan = eAcc_Man->text().trimmed();
    d.checkMan2 = eCheck_Man2->text().trimmed();
    d.mediFlowCode = eMediFlow_Code->text().trimmed();
    d.otherAmtMode = cbOtherAmtMode->isChecked();
    if (d.otherAmtMode)
        d.payments = payments()->Payments();
}

// Neither ReadDraft nor FillCreatedDraft fills fixNo and carNo, so the caller must have them in
// the draft: while the vehicle panel is shown, an empty value there empties the box.
void OutMemoControls::ApplyCreatedDraft(const SalesOutDraft& d)
{
    if (shown(pCar)) {
        for (const auto& [box, text] : {std::pair{eFix_No, d.fixNo}, std::pair{eCar_No, d.carNo}})
            if (box->text().trimmed() != text)
                box->setText(text);
    }
    if (d.otherAmtMode)
        payments()->ShowAmounts(d.payments);
}

// The cast is unchecked and relies on the check box being a direct child of the payments panel.
// Wrapping it in another widget inside the panel would make this pointer wrong.
OutPaymentsPanel* OutMemoControls::payments() const { return static_cast<OutPaymentsPanel*>(cbOtherAmtMode->parentWidget()); }

// In mode 'A' the number comes from lastSavedNo and the amounts from the last KeepPosValues; in
// other modes both are taken from the screen now. That copy is made before the number is tested,
// so the kept values change even when nothing is printed.
void OutMemoControls::PrintReceipt(const QString& target, QChar mode, const QString& lastSavedNo)
{
    if (!shown(pCharge) || !btnPrnPos->isVisibleTo(m_window))
        return;
    QString no = lastSavedNo;
    if (mode != u'A') {
        no = eOutBase_No->text();
        KeepPosValues();
    }
    // A blank number stops a receipt to a port but not one to a text file: with no number "LPT1"
    // returns here, while a path ending in "mytinypage.txt" goes on.
    if (no.trimmed().isEmpty() && !target.contains(QStringLiteral(".txt")))
        return;
    // Disabled during the print so that another click cannot start a second receipt; StepBusy and
    // EndBusy enclose the same stretch, so a return added in between would have to undo both.
    btnPrnPos->setEnabled(false);
    TDBVarProgress::StepBusy(10);
    hooks::sales::PrintReceipt(target, no.trimmed(), PosAmtModeName, PosNumSum, PosRealAmt, PosCashAmt, PosChange,
                               PosFitPrice);
    btnPrnPos->setEnabled(true);
    TDBVarProgress::EndBusy();
}

void OutMemoControls::PrintReceipt(QChar mode, const QString& lastSavedNo)
{
    // Only an exact "Y" selects the text file; an empty setting or a small "y" prints to the port.
    if (SysPara.PrnByNotepad != QLatin1String("Y")) {
        PrintReceipt(SysPara.LPTPort, mode, lastSavedNo);
        return;
    }
    // The ".txt" in this name is what lets the other overload go on with a blank document number,
    // so a different extension would change that rule too.
    const QString file = TMVarsFiles::JoinPath(::Setup.BakPath, QStringLiteral("mytinypage.txt"));
    PrintReceipt(file, mode, lastSavedNo);
    if (QFileInfo::exists(file))
        outside()->printFile(file);
}

// isVisibleTo asks whether the control would appear once the window is shown, so the answer is
// also right before the window opens. A control inside a hidden panel counts as hidden, and a null
// control gives false.
bool OutMemoControls::shown(const QWidget* w) const { return w && m_window && w->isVisibleTo(m_window); }

}  // namespace sales
