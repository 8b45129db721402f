/*
 * Each constructor here builds one panel of controls and leaves them in public pointers for the
 * window to place and wire; Qt's parent ownership frees them with the panel. Most of the data
 * handling sits in the two grids, where row 0 holds the headings and data starts at row 1. Debts
 * come in through ShowDebts, which also decides whether its panel is seen. Split payments go out
 * through Payments and come back corrected through ShowAmounts, and both count on the same row
 * order. System parameters are read during construction, so a later change does not reach a panel
 * already built.
 */
#include "sales/outmemowidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "sales/outclientpanels.h"
#include "sales/outvalidate.h"

namespace sales {

namespace {

// Grid column of the payment method's code. It is hidden from the user but still read by
// Payments().
constexpr int kPayId = 2;

// QTableWidget returns a null item for a cell that was never set, and that reads as empty text
// here. The arguments go row then column, the reverse of SetGridCell.
QString panelCell(const QTableWidget* g, int row, int col)
{
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text() : QString();
}

// Skipping the first letter pairs the names: "eFitPrice" gets the label "lFitPrice". The name must
// therefore start with a one-letter prefix, or the label can no longer be found from its box.
QLabel* labelFor(FormBuilder& b, const char* name, const QString& caption)
{
    return b.label((QByteArray("l") + (name + 1)).constData(), caption);
}

}  // namespace

// The grid starts with its heading row alone, and the panel stays hidden until ShowDebts finds
// something to list. The seller column takes its heading from the parameters.
OutClientOwePanel::OutClientOwePanel(QWidget* parent) : QGroupBox(QStringLiteral("客 户 欠 款"), parent)
{
    setObjectName(QStringLiteral("pClientOwe"));
    SetControlTag(this, -1);
    auto* lay = new QVBoxLayout(this);
    dbgClientOwe = MakeLineGrid(this, QStringLiteral("dbgClientOwe"), 1, 10,
                                {QStringLiteral("客户类别"), QStringLiteral("客户编号"), QStringLiteral("客户"),
                                 QStringLiteral("客户属性"), QStringLiteral("单据种类"), QStringLiteral("出库单号"),
                                 QStringLiteral("出库日期"), QStringLiteral("欠款额"), SysPara.SellerTitle,
                                 QStringLiteral("经手人")});
    SetControlTag(dbgClientOwe, -1);
    lOweSum = new QLabel(this);
    lOweSum->setObjectName(QStringLiteral("lOweSum"));
    lOweCount = new QLabel(this);
    lOweCount->setObjectName(QStringLiteral("lOweCount"));
    lay->addWidget(dbgClientOwe);
    lay->addWidget(lOweSum);
    lay->addWidget(lOweCount);
    setVisible(false);
}

// Each row must hold at least ten texts in the order of the headings, since they are indexed
// without a check. The total is the one delivered in the debts, not a sum over the rows.
bool OutClientOwePanel::ShowDebts(const ClientDebts& debts)
{
    const QList<QStringList>& rows = debts.rows;
    // One row more than the debts, for the headings: three debts give four rows and fill rows 1 to
    // 3. With no debts only the headings remain, which also drops the previous client's rows.
    dbgClientOwe->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 10; ++c)
            SetGridCell(dbgClientOwe, c, r + 1, rows[r][c]);
    lOweSum->setText(QStringLiteral("欠款总额：") + TMVarsFormat::FormatAmtPlain(debts.owe));
    lOweCount->setText(QStringLiteral("共 ") + QString::number(rows.size()) + QStringLiteral(" 次"));
    dbgClientOwe->setToolTip(rows.isEmpty() ? QString() : QStringLiteral("点击右键可弹出菜单"));
    setVisible(!rows.isEmpty());
    return !rows.isEmpty();
}

// The builder gets no layout because the boxes are placed by hand, each taking a label column and
// an edit column.
OutScorePanel::OutScorePanel(QWidget* parent) : QGroupBox(QStringLiteral("会员积分"), parent)
{
    setObjectName(QStringLiteral("pScore"));
    SetControlTag(this, -1);
    auto* sl = new QGridLayout(this);
    sl->setContentsMargins(4, 2, 4, 2);
    sl->setVerticalSpacing(2);
    FormBuilder bs(this, nullptr);
    int si = 0;
    const auto score = [&](QLineEdit*& e, const char* name, const QString& caption) {
        e = bs.make<QLineEdit>(name);
        // Five pairs fit in a row, and a pair takes two columns. The seventh box (si = 6) lands in
        // row 1 with its label in column 2 and its edit in column 3.
        sl->addWidget(labelFor(bs, name, caption), si / 5, (si % 5) * 2);
        sl->addWidget(e, si / 5, (si % 5) * 2 + 1);
        ++si;
    };
    score(eIndividual_Integral, "eIndividual_Integral", QStringLiteral("购物积分"));
    score(eProduct_AddCent, "eProduct_AddCent", QStringLiteral("特别加分"));
    score(eEnlist_AddCent, "eEnlist_AddCent", QStringLiteral("积极参与分"));
    score(eHalve_Enjoyment, "eHalve_Enjoyment", QStringLiteral("分享快乐分"));
    score(eOther_AddCent, "eOther_AddCent", QStringLiteral("其 它"));
    score(eIntegral_Consume, "eIntegral_Consume", QStringLiteral("当次积分消费"));
    score(eBalance_Integral, "eBalance_Integral", QStringLiteral("本次结余分"));
    score(eBeginBalance, "eBeginBalance", QStringLiteral("上期结余"));
    score(eEndBalance, "eEndBalance", QStringLiteral("累计结余分"));
}

// The lambda takes the member pointer by reference, so each call both fills the member and adds a
// row. The row counter moves on only after the edit is placed, which keeps label and box side by
// side.
OutTotalsPanel::OutTotalsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pTotals"));
    auto* tl = new QGridLayout(this);
    FormBuilder bt(this, nullptr);
    int row = 0;
    const auto total = [&](QLineEdit*& e, const char* name, const QString& caption) {
        e = bt.make<QLineEdit>(name, -1);
        e->setReadOnly(true);
        tl->addWidget(labelFor(bt, name, caption), row, 0);
        tl->addWidget(e, row++, 1);
    };
    total(eFitPrice, "eFitPrice", QStringLiteral("优惠合计"));
    total(eProfitSum, "eProfitSum", QStringLiteral("毛利合计"));
    total(eClientPriceSum, "eClientPriceSum", QStringLiteral("历次返利总额"));
    total(eBuyAmtSum, "eBuyAmtSum", QStringLiteral("历次购物总额"));
}

// isHidden() looks at each box's own state, so the answer holds before the window is on screen,
// when isVisible() would be false for every box.
bool OutTotalsPanel::anyShown() const
{
    return !eFitPrice->isHidden() || !eProfitSum->isHidden() || !eClientPriceSum->isHidden() || !eBuyAmtSum->isHidden();
}

// Only the cash box takes typing. Change and total are read-only and are built with -1 instead of
// 0, like the other boxes the user does not fill in.
OutChargePanel::OutChargePanel(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("pCharge"));
    SetControlTag(this, -1);
    auto* cl = new QHBoxLayout(this);
    FormBuilder bc(this, nullptr);
    const auto charge = [&](QLineEdit*& e, const char* name, const QString& caption, bool ro) {
        e = bc.make<QLineEdit>(name, ro ? -1 : 0);
        e->setReadOnly(ro);
        cl->addWidget(labelFor(bc, name, caption));
        cl->addWidget(e);
    };
    charge(eAmt, "eAmt", QStringLiteral("收现"), false);
    charge(eChange, "eChange", QStringLiteral("找零"), true);
    charge(eAmtSum, "eAmtSum", QStringLiteral("金额合计"), true);
    btnPrnPos = bc.button("btnPrnPos", QStringLiteral("打印小票&5"));
    SetControlTag(btnPrnPos, -1);
    cl->addWidget(btnPrnPos);
}

OutAuditPanel::OutAuditPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pAudit"));
    SetControlTag(this, -1);
    auto* al = new QGridLayout(this);
    al->setContentsMargins(0, 0, 0, 0);
    FormBuilder a(this, al);
    eAudit_State = a.make<QComboBox>("eAudit_State", -1);
    eAudit_State->addItems({QStringLiteral("通过"), QStringLiteral("不通过"), QStringLiteral("未审核")});
    // A combo box selects its first entry when it is filled, which would show the document as
    // passed. Index 2 starts it as not audited.
    eAudit_State->setCurrentIndex(2);
    al->addWidget(a.label("lAudit_State", QStringLiteral("审核状态")), 0, 0);
    al->addWidget(eAudit_State, 0, 1);
    eAudit_Man = a.make<QLineEdit>("eAudit_Man", -1);
    eAudit_Date = a.make<QLineEdit>("eAudit_Date", -1);
    al->addWidget(a.label("lAudit_Man", QStringLiteral("审核人")), 1, 0);
    al->addWidget(eAudit_Man, 1, 1);
    al->addWidget(a.label("lAudit_Date", QStringLiteral("审核日期")), 2, 0);
    al->addWidget(eAudit_Date, 2, 1);
    // Auditor and date start locked: the box is disabled and its pick button hidden. Both have to
    // be undone together to let the user fill them in.
    for (QLineEdit* e : {eAudit_Man, eAudit_Date}) {
        QToolButton* b = a.pickButton(e);
        SetControlTag(b, -1);
        b->setVisible(false);
        e->setEnabled(false);
    }
}

// The builder holds the grid here, so its lineEdit calls place the label and box themselves, in
// call order.
OutStaffPanel::OutStaffPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pOutMore"));
    auto* ml = new QGridLayout(this);
    ml->setContentsMargins(0, 0, 0, 0);
    FormBuilder m(this, ml);
    eChk_Man = m.lineEdit("eChk_Man", QStringLiteral("质检员"), 0, 20);
    eKeep_Man = m.lineEdit("eKeep_Man", QStringLiteral("库管员"), 0, 20);
    eAcc_Man = m.lineEdit("eAcc_Man", QStringLiteral("会计"), 0, 20);
    eCheck_Man2 = m.lineEdit("eCheck_Man2", QStringLiteral("复核员"), 0, 20);
    eMediFlow_Code = m.lineEdit("eMediFlow_Code", QStringLiteral("药品监管码"), 0, 50);
    // The code takes the room of 收货人 when that one is not shown.
    if (SysPara.ViewReceiveMan != QLatin1String("Y"))
        eMediFlow_Code->setFixedWidth(236);
}

// Rows follow the order of the lineEdit calls, and the two manual placements below depend on the
// builder's current row, so moving a call moves those controls too.
OutCarPanel::OutCarPanel(QWidget* parent) : QGroupBox(QStringLiteral("车辆"), parent)
{
    setObjectName(QStringLiteral("pCar"));
    SetControlTag(this, -1);
    auto* cl = new QGridLayout(this);
    FormBuilder c(this, cl);
    eFix_No = c.lineEdit("eFix_No", QStringLiteral("报修单号"), 0, 15);
    eCar_No = c.lineEdit("eCar_No", QStringLiteral("车牌号"), 0, 20);
    eCar_Type = c.lineEdit("eCar_Type", QStringLiteral("车型"), 0, 30);
    eCar_KM = c.lineEdit("eCar_KM", QStringLiteral("行驶里程"), 0, 12);
    // The builder has already moved on to the next row, so row() - 1 is the mileage box's row.
    // This has to come directly after that box, or the unit ends up beside another field.
    cl->addWidget(new QLabel(QStringLiteral("KM"), this), c.row() - 1, 2);
    eDrawMate_Man = c.lineEdit("eDrawMate_Man", QStringLiteral("领料人"), 0, 20);
    cbFix = c.make<QComboBox>("cbFix", -1);
    // Entry 0 is only a prompt; the commands are entries 1 and 2.
    cbFix->addItems({QStringLiteral("操作..."), QStringLiteral("浏览报修单"), QStringLiteral("修改报修单")});
    cbFix->setCurrentIndex(0);
    cl->addWidget(cbFix, c.row(), 0, 1, 2);
}

// Three rows are made: the headings and room for two payments.
OutPaymentsPanel::OutPaymentsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pOtherAmtMode"));
    auto* pl = new QVBoxLayout(this);
    pl->setContentsMargins(0, 0, 0, 0);
    cbOtherAmtMode = new QCheckBox(QStringLiteral("其它"), this);
    cbOtherAmtMode->setObjectName(QStringLiteral("cbOtherAmtMode"));
    cbOtherAmtMode->setToolTip(QStringLiteral("其它付款方式"));
    StringGridAmtMode = MakeLineGrid(this, QStringLiteral("StringGridAmtMode"), 3, 5,
                                     {QString(), QStringLiteral("   付款方式   "), QStringLiteral("付款方式编号"),
                                      QStringLiteral("    实收金额    "), QStringLiteral("       备注       ")});
    SetControlTag(StringGridAmtMode, -1);
    StringGridAmtMode->setColumnHidden(kPayId, true);
    StringGridAmtMode->setFixedHeight(72);
    // Eight pixels for each GBK byte of the heading, where a Chinese character counts two. The
    // padding spaces therefore set the width: 3 + 8 + 3 bytes give 112 pixels for the name column.
    for (int col : {OutPayName, OutPayAmount, OutPayRemark})
        StringGridAmtMode->setColumnWidth(col, 8 * gbk::byteLength(panelCell(StringGridAmtMode, 0, col)));
    StringGridAmtMode->setVisible(false);
    // The box starts unticked and the grid hidden, so the two agree from the start. toggled also
    // fires when code sets the tick, which keeps them together when a document is loaded.
    connect(cbOtherAmtMode, &QCheckBox::toggled, StringGridAmtMode, &QWidget::setVisible);
    pl->addWidget(cbOtherAmtMode);
    pl->addWidget(StringGridAmtMode);
}

// Blank rows are kept, so entry i is always grid row i + 1, as ShowAmounts expects. The tick is
// not looked at: rows are returned even while the grid is hidden.
QList<PaymentRow> OutPaymentsPanel::Payments() const
{
    QList<PaymentRow> rows;
    for (int r = 1; r < StringGridAmtMode->rowCount(); ++r)
        rows.append(PaymentRow{panelCell(StringGridAmtMode, r, OutPayName), panelCell(StringGridAmtMode, r, kPayId),
                               panelCell(StringGridAmtMode, r, OutPayAmount), panelCell(StringGridAmtMode, r, OutPayRemark)});
    return rows;
}

// Entry 0 goes to grid row 1, and the shorter of list and grid ends the loop. Cells that already
// hold the amount are left alone, so they cause no needless change signals.
void OutPaymentsPanel::ShowAmounts(const QList<PaymentRow>& rows)
{
    for (int r = 1; r <= rows.size() && r < StringGridAmtMode->rowCount(); ++r)
        if (panelCell(StringGridAmtMode, r, OutPayAmount) != rows[r - 1].amount)
            SetGridCell(StringGridAmtMode, OutPayAmount, r, rows[r - 1].amount);
}

}  // namespace sales
