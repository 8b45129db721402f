/*
 * Builds the daily money report and the cash-drawer window on top of the shared result grid. The
 * report shows its rows as soon as it is constructed and prints the detail of the focused day from
 * MoneyDayRows. The cash-drawer window moves the inherited grid into a tab, fills it through
 * RunQuery and books adjustments through ConfirmAdjust. SQL and saving stay in moneyreports; the
 * code here checks input, shows messages and keeps the buttons in step with the result.
 */
#include "finance/moneywindows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "finance/moneyreports.h"
#include "finance/tdebtstatement_f.h"
#include "shared/pickers/partnerpickers.h"

namespace finance {

using reports::ResultColumn;

namespace {

// A colour as the grid's settings store it (blue, green, red bytes).
QColor bgrColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// ---- the daily money report

reports::ResultGridDeclaration TQryMoneyDay_F::Declaration()
{
    // The statement has no placeholders, so the constructor can show the result without asking for
    // conditions first.
    constexpr auto sum = TDataGrid::SumSummary;
    return {QStringLiteral("QryMoneyDay_F"), QString(), QString(),
            QStringLiteral("select * from V_r_ShouldGet where 1=1  and 1=1  order by MoneyDay "),
            {{QStringLiteral("MoneyDay"), QStringLiteral("日期"), TDataGrid::CountSummary, false, true},
             {QStringLiteral("Get_Amt"), QStringLiteral("当日收入"), sum},
             {QStringLiteral("Pay_Amt"), QStringLiteral("当日支出"), sum},
             {QStringLiteral("Remain_Amt"), QStringLiteral("收支净额"), sum},
             {QStringLiteral("BussCount"), QStringLiteral("业务笔数"), sum}},
            true, false, true, false, {}};
}

// The inherited link button is renamed and reused for printing; LinkClick is overridden to call
// PrintDayDetail, so no connection is made here.
TQryMoneyDay_F::TQryMoneyDay_F(QWidget* parent) : TResultGrid_F(Declaration(), parent)
{
    lTitle->hide();
    pSubTitle->hide();
    pFooter->hide();
    btnPrint = btnLink;
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setText(QStringLiteral("日报明细&R"));
    maker = CurOperator.Operator_Name;
    reportDate = TMVarsFormat::LogDate;
    // Every row the report centre wrote, at once.
    ShowResult();
}

bool TQryMoneyDay_F::PrintDayDetail()
{
    // With no focused row (a negative index) the first row is printed.
    const int row = dxDBGrid1->focusedRow() >= 0 ? dxDBGrid1->focusedRow() : 0;
    if (!hasRows() || row >= QStat()->rowCount()) {
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return false;
    }
    const QDate day = QStat()->value(row, QStringLiteral("MoneyDay")).toDate();
    hooks::reports::MoneyDayDetail detail;
    detail.day = dayText(day);
    detail.title = windowTitle();
    detail.unitLine = QStringLiteral("单位名称：") + TDBVarUnit::CurComUnit_Name;
    detail.makerLine = QStringLiteral("制表人：") + maker;
    detail.dateLine = QStringLiteral("制表日期：") + reportDate;
    TDBVarProgress::StepBusy(20);
    // The outcome comes back in ok instead of leaving early, so EndBusy below is reached after a
    // failed read as well, and before any message appears.
    bool ok = false;
    detail.rows = MoneyDayRows(TDBVarUnit::CurComUnit_ID, day, &ok);
    TDBVarProgress::StepBusy(30);
    TDBVarProgress::EndBusy();
    // A day in the report can still have no detail rows, because MoneyDayRows leaves out zero
    // amounts and income marked "Y"; nothing is printed then.
    if (!ok || detail.rows.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return false;
    }
    hooks::reports::PrintMoneyDayDetail(detail);
    return true;
}

// ---- the cash-drawer flow

reports::ResultGridDeclaration TCashFlow_F::Declaration()
{
    // The statement in this declaration is empty because RunQuery supplies it with the chosen
    // period. bgrColour reads red from the lowest byte: 14543103 is 0xDDE8FF, which gives red 255,
    // green 232 and blue 221.
    constexpr auto sum = TDataGrid::SumSummary;
    return {QStringLiteral("CashFlow_F"), QStringLiteral("WI"), QString(), QString(),
            {{QStringLiteral("List_No"), QStringLiteral("编号"), TDataGrid::CountSummary, false, true},
             {QStringLiteral("Biz_Type"), QStringLiteral("业务类别")},
             {QStringLiteral("Biz_Time"), QStringLiteral("业务发生时间")},
             {QStringLiteral("Add_Amt"), QStringLiteral("增加金额"), sum, false, false, bgrColour(14543103)},
             {QStringLiteral("Rid_Amt"), QStringLiteral("减少金额"), sum, false, false, bgrColour(15925222)},
             {QStringLiteral("HoldAmt"), QStringLiteral("余额"), TDataGrid::NoSummary, false, false, bgrColour(14680063)},
             {QStringLiteral("Input_Man"), QStringLiteral("操作员")},
             {QStringLiteral("Remark"), QStringLiteral("说明")}},
            true, false, false, false, {}};
}

// Rearranges the inherited form into two tabs, the journal and the adjustment. The grid object
// stays the family's own, so QStat() and the inherited export go on working with it after the
// move.
TCashFlow_F::TCashFlow_F(QWidget* parent) : TResultGrid_F(Declaration(), parent)
{
    lTitle->hide();
    pSubTitle->hide();
    pFooter->hide();
    // The code below relies on the family's outermost layout being a QVBoxLayout, as the grid's
    // position is looked up and refilled through this pointer.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));

    // The journal: operator, period, query, and the family's grid.
    auto* journal = new QWidget(pcMain);
    journal->setObjectName(QStringLiteral("tsFlow"));
    auto* journalRows = new QVBoxLayout(journal);
    auto* conditions = new QHBoxLayout;
    FormBuilder b(journal);
    eOperator_Name = b.lineEdit("eOperator_Name", QStringLiteral("操作员"));
    btnOperator = b.pickButton(eOperator_Name);
    conditions->addWidget(b.lastLabel());
    conditions->addWidget(eOperator_Name);
    conditions->addWidget(btnOperator);
    eStartDate = b.dateEdit("eStartDate", QStringLiteral("日期从"));
    conditions->addWidget(b.lastLabel());
    conditions->addWidget(eStartDate);
    eEndDate = b.dateEdit("eEndDate", QStringLiteral("至"));
    conditions->addWidget(b.lastLabel());
    conditions->addWidget(eEndDate);
    btnOK = b.button("btnOK", QStringLiteral("查询&Q"));
    conditions->addWidget(btnOK);
    conditions->addStretch(1);
    journalRows->addLayout(conditions);
    // The position is taken before the grid is removed, so that the tab widget can be inserted
    // exactly where the grid stood.
    const int at = outer->indexOf(dxDBGrid1);
    outer->removeWidget(dxDBGrid1);
    journalRows->addWidget(dxDBGrid1, 1);

    // The adjustment of the cash held.
    auto* adjust = new QWidget(pcMain);
    adjust->setObjectName(QStringLiteral("tsAdjust"));
    auto* grid = new QGridLayout(adjust);
    FormBuilder a(adjust, grid);
    eChange_Amt = a.numberEdit("eChange_Amt", QStringLiteral("调整金额"), 2);
    NumberKeys::install(eChange_Amt, true);
    // Both radio buttons share this parent, which is what makes Qt treat them as one exclusive
    // group.
    auto* kind = a.make<QWidget>("gbKind");
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(new QLabel(QStringLiteral("类型"), kind));
    rbRidAmt = new QRadioButton(QStringLiteral("减少金额"), kind);
    rbRidAmt->setObjectName(QStringLiteral("rbRidAmt"));
    rbRidAmt->setChecked(true);
    rbAddAmt = new QRadioButton(QStringLiteral("增加金额"), kind);
    rbAddAmt->setObjectName(QStringLiteral("rbAddAmt"));
    kindRow->addWidget(rbRidAmt);
    kindRow->addWidget(rbAddAmt);
    // From here the rows are placed by hand, counted from a.row(): kind at +0, remark at +1,
    // operator at +2, button at +3. The stretch at +4 takes the spare height and keeps the inputs
    // at the top.
    grid->addWidget(kind, a.row(), 0, 1, 2);
    eRemark = a.make<QComboBox>("eRemark");
    eRemark->setEditable(true);
    eRemark->addItems({QStringLiteral("营业外收入"), QStringLiteral("交给药店经理"), QStringLiteral("营业处支出"),
                       QStringLiteral("支付货款"), QStringLiteral("其它原因")});
    // Adding items to an empty combo box selects the first one; the index is reset so that no
    // reason is booked that nobody chose.
    eRemark->setCurrentIndex(-1);
    eRemark->lineEdit()->setMaxLength(200);
    grid->addWidget(new QLabel(QStringLiteral("说明"), adjust), a.row() + 1, 0);
    grid->addWidget(eRemark, a.row() + 1, 1);
    lOperator = new QLabel(QStringLiteral("操作员：") + CurOperator.Operator_Name, adjust);
    lOperator->setObjectName(QStringLiteral("lOperator"));
    grid->addWidget(lOperator, a.row() + 2, 0, 1, 2);
    btnAdjust = new QPushButton(QStringLiteral("确认调整&Q"), adjust);
    btnAdjust->setObjectName(QStringLiteral("btnAdjust"));
    grid->addWidget(btnAdjust, a.row() + 3, 1);
    grid->setRowStretch(a.row() + 4, 1);

    pcMain->addTab(journal, QStringLiteral(" 现金流水明细 "));
    pcMain->addTab(adjust, QStringLiteral(" 金额调整 "));
    outer->insertWidget(at, pcMain, 1);

    const QDate logDate = TMVarsFormat::LogDateValue;
    // The period starts as the first of the login date's month up to the login date itself.
    eStartDate->setDate(QDate(logDate.year(), logDate.month(), 1));
    eEndDate->setDate(logDate);

    connect(btnOperator, &QToolButton::clicked, this, [this] {
        // A picker that returns no row leaves the typed name untouched.
        const PickedRow picked = shared::PickOperator(eOperator_Name->text());
        if (picked)
            eOperator_Name->setText(picked.text(QStringLiteral("Operator_Name")));
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunQuery(); });
    connect(btnAdjust, &QPushButton::clicked, this, [this] { ConfirmAdjust(); });
    OnEnterKey(eChange_Amt, [this] { eRemark->setFocus(); });
    OnEnterKey(eRemark, [this] { btnAdjust->setFocus(); });
    // Sets the export and print items for the state before the first query.
    FollowResultRows(this);
}

bool TCashFlow_F::RunQuery()
{
    // The button doubles as the "query running" flag: it is disabled below until the query ends,
    // so a call arriving meanwhile is refused.
    if (!btnOK->isEnabled())
        return false;
    // Equal dates pass and query that single day, because the end day is included whole.
    if (eStartDate->date() > eEndDate->date()) {
        TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
        eEndDate->setFocus();
        return false;
    }
    // Any return added between here and the end must also call EndBusy and enable the button
    // again, or the window stays locked for queries.
    btnOK->setEnabled(false);
    TDBVarProgress::StepBusy(10);
    const CashJournalFilter filter{TDBVarUnit::CurComUnit_ID, eStartDate->date(), eEndDate->date(), eOperator_Name->text()};
    TDBVarProgress::StepBusy(20);
    const bool opened = QStat()->open(CashJournalSql(filter), CashJournalValues(filter));
    if (opened)
        TMVarsGrid::SetFieldFormats(QStat());
    // Runs after a failed open too, so the buttons follow what the model really holds and not the
    // previous result.
    FollowResultRows(this);
    TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return opened;
}

// Checks the amount, asks, books, and clears the inputs only after success. Every earlier exit
// returns false and leaves the inputs as typed.
bool TCashFlow_F::ConfirmAdjust()
{
    CashAdjustment adj;
    adj.amount = TMVarsFormat::SafeStrToFloat(eChange_Amt->text());
    if (adj.amount == 0) {
        TMVarsMsg::ShowInfo(QStringLiteral("请输入金额"));
        eChange_Amt->setFocus();
        return false;
    }
    // Decrease is preselected in the constructor, so an increase is booked only when the user
    // switched to it.
    adj.increase = rbAddAmt->isChecked();
    adj.unit = TDBVarUnit::CurComUnit_ID;
    adj.inputMan = CurOperator.Operator_Name;
    adj.remark = eRemark->currentText().left(200);
    // Taken before the question is shown, so the booked time is when the button was pressed, not
    // when the question was answered.
    adj.time = QDateTime::currentDateTime();
    if (TMVarsMsg::AskYesNo(CashAdjustmentQuestion(adj)) != IDYES)
        return false;
    if (!BookCashAdjustment(adj))
        return false;  // shown; the inputs stay for another try
    TMVarsMsg::ShowInfo(QStringLiteral("调整成功！"));
    // The amount and remark are cleared so that the same adjustment is not booked twice by
    // mistake; the chosen kind stays as it is.
    eChange_Amt->clear();
    eRemark->setCurrentIndex(-1);
    eRemark->clearEditText();
    return true;
}

// A result that is closed or has no rows disables saving, export and print alike. Menu items the
// window does not have are skipped.
void FollowResultRows(reports::TResultGrid_F* w)
{
    const bool rows = w->QStat()->isOpen() && !w->QStat()->isEmpty();
    w->btnSave->setEnabled(rows);
    for (const char* item : {"N_EXCEL", "NPrint"})
        if (QAction* action = w->menuItem(QString::fromLatin1(item)))
            action->setEnabled(rows);
}

// The name carries the login date; the period is given by the subtitle instead.
QString TCashFlow_F::ExportFileName() const { return windowTitle() + TMVarsFormat::LogDate; }

QString TCashFlow_F::ExportSubTitle() const
{
    return QStringLiteral("统计日期：") + dayText(eStartDate->date()) + QStringLiteral(" 至 ") + dayText(eEndDate->date());
}

// Registers each window under its class name. The owner becomes the Qt parent and so deletes the
// window with itself.
void declareMoneyWindows()
{
    FormRegistry::registerForm(QStringLiteral("TQryMoneyDay_F"), [](QWidget* owner) { return new TQryMoneyDay_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCashFlow_F"), [](QWidget* owner) { return new TCashFlow_F(owner); });
}

} // namespace finance
