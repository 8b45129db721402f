// TOutMemo_F: the controls that parameters, editions and rights show or hide at creation (the audit
// panel, the further staff, the supervision code, the vehicle panel, the split payments, the
// prescription import and the menus of the creation table). They exist in every window, so that
// the front desk's set-up hides them and a reopened document finds them. Also 积分清零 and the
// tax button's 设置.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/gbk.h"
#include "core/hooks/admin.h"
#include "core/linegrid.h"
#include "core/hook.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outmemorules.h"
#include "sales/outpricing.h"
#include "sales/toutmemo_f.h"

namespace sales {

namespace {

// The split-payment grid's columns: name, ID (hidden), amount, remark.
constexpr int kPayName = OutPayName;
constexpr int kPayId = 2;
constexpr int kPayAmount = OutPayAmount;
constexpr int kPayRemark = OutPayRemark;

QString createdCell(const QTableWidget* g, int row, int col)
{
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text() : QString();
}

}  // namespace

void TOutMemo_F::CreateRuleControls()
{
    QGridLayout* hg = headGrid();

    // Audit state, auditor and audit date (NeedAudit).
    pAudit = new QWidget(pHead);
    pAudit->setObjectName(QStringLiteral("pAudit"));
    SetControlTag(pAudit, -1);
    auto* al = new QGridLayout(pAudit);
    al->setContentsMargins(0, 0, 0, 0);
    FormBuilder a(pAudit, al);
    eAudit_State = a.make<QComboBox>("eAudit_State", -1);
    eAudit_State->addItems({QStringLiteral("通过"), QStringLiteral("不通过"), QStringLiteral("未审核")});
    eAudit_State->setCurrentIndex(2);
    al->addWidget(a.label("lAudit_State", QStringLiteral("审核状态")), 0, 0);
    al->addWidget(eAudit_State, 0, 1);
    eAudit_Man = a.make<QLineEdit>("eAudit_Man", -1);
    eAudit_Date = a.make<QLineEdit>("eAudit_Date", -1);
    al->addWidget(a.label("lAudit_Man", QStringLiteral("审核人")), 1, 0);
    al->addWidget(eAudit_Man, 1, 1);
    al->addWidget(a.label("lAudit_Date", QStringLiteral("审核日期")), 2, 0);
    al->addWidget(eAudit_Date, 2, 1);
    for (QLineEdit* e : {eAudit_Man, eAudit_Date}) {
        QToolButton* b = a.pickButton(e);
        SetControlTag(b, -1);
        b->setVisible(false);
        e->setEnabled(false);
    }
    hg->addWidget(pAudit, hg->rowCount(), 0, 1, 3);

    // The further staff and the supervision code, each with its label.
    auto* more = new QWidget(pHead);
    more->setObjectName(QStringLiteral("pOutMore"));
    auto* ml = new QGridLayout(more);
    ml->setContentsMargins(0, 0, 0, 0);
    FormBuilder m(more, ml);
    eChk_Man = m.lineEdit("eChk_Man", QStringLiteral("质检员"), 0, 20);
    eKeep_Man = m.lineEdit("eKeep_Man", QStringLiteral("库管员"), 0, 20);
    eAcc_Man = m.lineEdit("eAcc_Man", QStringLiteral("会计"), 0, 20);
    eCheck_Man2 = m.lineEdit("eCheck_Man2", QStringLiteral("复核员"), 0, 20);
    eMediFlow_Code = m.lineEdit("eMediFlow_Code", QStringLiteral("药品监管码"), 0, 50);
    // The code takes the room of 收货人 when that one is not shown.
    if (SysPara.ViewReceiveMan != QLatin1String("Y"))
        eMediFlow_Code->setFixedWidth(236);
    hg->addWidget(more, hg->rowCount(), 0, 1, 5);

    // Vehicle panel of the repair edition (its commands are the repair set-up's).
    auto* car = new QGroupBox(QStringLiteral("车辆"), pHead);
    pCar = car;
    car->setObjectName(QStringLiteral("pCar"));
    SetControlTag(car, -1);
    auto* cl = new QGridLayout(car);
    FormBuilder c(car, cl);
    eFix_No = c.lineEdit("eFix_No", QStringLiteral("报修单号"), 0, 15);
    eCar_No = c.lineEdit("eCar_No", QStringLiteral("车牌号"), 0, 20);
    eCar_Type = c.lineEdit("eCar_Type", QStringLiteral("车型"), 0, 30);
    eCar_KM = c.lineEdit("eCar_KM", QStringLiteral("行驶里程"), 0, 12);
    cl->addWidget(new QLabel(QStringLiteral("KM"), car), c.row() - 1, 2);
    eDrawMate_Man = c.lineEdit("eDrawMate_Man", QStringLiteral("领料人"), 0, 20);
    cbFix = c.make<QComboBox>("cbFix", -1);
    cbFix->addItems({QStringLiteral("操作..."), QStringLiteral("浏览报修单"), QStringLiteral("修改报修单")});
    cbFix->setCurrentIndex(0);
    cl->addWidget(cbFix, c.row(), 0, 1, 2);
    hg->addWidget(car, 0, 6, 8, 1);

    auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout());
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
    btnHisPrice = new QPushButton(QStringLiteral("历次售价&L"), btnLoc->parentWidget());
    btnHisPrice->setObjectName(QStringLiteral("btnHisPrice"));
    btnHisPrice->setFocusPolicy(Qt::TabFocus);
    SetControlTag(btnHisPrice, -1);
    btnHisPrice->setEnabled(false);
    if (auto* row = qobject_cast<QHBoxLayout*>(btnLoc->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btnLoc) + 1, btnHisPrice);

    // 积分清零 in the points panel, enabled while a client is entered.
    btnScoreClear = new QPushButton(QStringLiteral("积分清零"), pScore);
    btnScoreClear->setObjectName(QStringLiteral("btnScoreClear"));
    if (auto* grid = qobject_cast<QGridLayout*>(pScore->layout())) {
        const int fields = grid->count() / 2;  // label and box each; the button takes the next place
        grid->addWidget(btnScoreClear, fields / 5, (fields % 5) * 2, 1, 2);
    }
    connect(btnScoreClear, &QPushButton::clicked, this, &TOutMemo_F::btnScoreClearClick);
    connect(eClient_ID2, &QLineEdit::textChanged, this, &TOutMemo_F::UpdateScoreClearButton);
    connect(mClient_Name, &QLineEdit::textChanged, this, &TOutMemo_F::UpdateScoreClearButton);
    UpdateScoreClearButton();

    // The business type's picker.
    FormBuilder h(pHead, hg);
    eoBizType_IDBtn = h.pickButton(eoBizType_ID);
    SetControlTag(eoBizType_IDBtn, -1);
    connect(eoBizType_IDBtn, &QToolButton::clicked, this, &TOutMemo_F::ChooseBizType);

    // Split payments: 其它 toggles the grid.
    auto* pay = new QWidget(pBottom);
    pay->setObjectName(QStringLiteral("pOtherAmtMode"));
    auto* pl = new QVBoxLayout(pay);
    pl->setContentsMargins(0, 0, 0, 0);
    cbOtherAmtMode = new QCheckBox(QStringLiteral("其它"), pay);
    cbOtherAmtMode->setObjectName(QStringLiteral("cbOtherAmtMode"));
    cbOtherAmtMode->setToolTip(QStringLiteral("其它付款方式"));
    StringGridAmtMode = MakeLineGrid(pay, QStringLiteral("StringGridAmtMode"), 3, 5,
                                     {QString(), QStringLiteral("   付款方式   "), QStringLiteral("付款方式编号"),
                                      QStringLiteral("    实收金额    "), QStringLiteral("       备注       ")});
    SetControlTag(StringGridAmtMode, -1);
    StringGridAmtMode->setColumnHidden(kPayId, true);
    StringGridAmtMode->setFixedHeight(72);
    for (int col : {kPayName, kPayAmount, kPayRemark})
        StringGridAmtMode->setColumnWidth(col, 8 * gbk::byteLength(createdCell(StringGridAmtMode, 0, col)));
    StringGridAmtMode->setVisible(false);
    connect(cbOtherAmtMode, &QCheckBox::toggled, StringGridAmtMode, &QWidget::setVisible);
    pl->addWidget(cbOtherAmtMode);
    pl->addWidget(StringGridAmtMode);
    bottomGrid()->addWidget(pay, 5, 5, 1, 2);

    // Menus: 拆零数量转换 in the grid menu, the salesperson's sales in the action menu.
    NSplitNum = PopupMenu1->addAction(QStringLiteral("拆零数量转换"));
    NSplitNum->setObjectName(QStringLiteral("NSplitNum"));
    NSaleMemo = new QAction(SysPara.SellerTitle + QStringLiteral("销售明细"), pmOut);
    NSaleMemo->setObjectName(QStringLiteral("NSaleMemo"));
    pmOut->insertAction(NQryToStore, NSaleMemo);
}

void TOutMemo_F::SetupLaterCommands()
{
    // Their routines belong to modules not installed yet: a click says so instead of doing nothing.
    const auto notInstalled = [](const QString& caption) {
        // The caption as said: without its accelerator ("历次售价&L" is 历次售价).
        QString what = caption;
        what.remove(QRegularExpression(QStringLiteral("&[A-Za-z0-9]$")));
        TMVarsMsg::ShowInfo(HookBase::NotInstalledText(what.remove(QLatin1Char('&')).trimmed()));
    };
    connect(btnLoadRecHis, &QPushButton::clicked, this, [this, notInstalled] { notInstalled(btnLoadRecHis->text()); });
    for (QAction* a : {NLoadFromIn, NRegRecipe})
        connect(a, &QAction::triggered, this, [a, notInstalled] { notInstalled(a->text()); });
}

void TOutMemo_F::UpdateScoreClearButton()
{
    if (btnScoreClear)
        btnScoreClear->setEnabled(!eClient_ID2->text().trimmed().isEmpty());
}

void TOutMemo_F::btnScoreClearClick()
{
    const QString client = eClient_ID2->text().trimmed();
    if (client.isEmpty() || !hooks::admin::ClearClientScore(client))
        return;
    eBeginBalance->setText(TMVarsFormat::FormatAmtPlain(
        TMVarsSql::SqlText(QStringLiteral("select sum(Balance_Integral) from aOutMemo where Client_ID2=? and ComUnit_ID=? and RowNo=1 "),
                           {client, TDBVarUnit::CurComUnit_ID})));
    RecalcScoreBalance();
}

void TOutMemo_F::btnSetTaxClick()
{
    DocLines lines;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        lines << LineAt(r);
    QString tax = eOut_Tax->currentText();
    const bool applied = sales::ApplyTaxToAll(lines, tax);
    if (eOut_Tax->currentText() != tax)
        eOut_Tax->setCurrentText(tax);
    if (!applied)
        return;
    for (int r = 1; r <= lines.size(); ++r)
        SetLine(r, lines[r - 1]);
    RecalcTotals(true);
}

void TOutMemo_F::FillCreatedDraft(SalesOutDraft& d) const
{
    d.chkMan = eChk_Man->text().trimmed();
    d.keepMan = eKeep_Man->text().trimmed();
    d.accMan = eAcc_Man->text().trimmed();
    d.checkMan2 = eCheck_Man2->text().trimmed();
    d.mediFlowCode = eMediFlow_Code->text().trimmed();
    d.otherAmtMode = cbOtherAmtMode->isChecked();
    if (!d.otherAmtMode)
        return;
    for (int r = 1; r < StringGridAmtMode->rowCount(); ++r)
        d.payments.append(PaymentRow{createdCell(StringGridAmtMode, r, kPayName), createdCell(StringGridAmtMode, r, kPayId),
                                     createdCell(StringGridAmtMode, r, kPayAmount),
                                     createdCell(StringGridAmtMode, r, kPayRemark)});
}

void TOutMemo_F::ApplyCreatedDraft(const SalesOutDraft& d)
{
    if (pCar->isVisibleTo(this)) {
        for (const auto& [box, text] : {std::pair{eFix_No, d.fixNo}, std::pair{eCar_No, d.carNo}})
            if (box->text().trimmed() != text)
                box->setText(text);
    }
    if (!d.otherAmtMode)
        return;
    for (int r = 1; r <= d.payments.size() && r < StringGridAmtMode->rowCount(); ++r)
        if (createdCell(StringGridAmtMode, r, kPayAmount) != d.payments[r - 1].amount)
            SetGridCell(StringGridAmtMode, kPayAmount, r, d.payments[r - 1].amount);
}

}  // namespace sales
