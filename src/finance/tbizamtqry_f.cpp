/*
 * Shows sales turnover in two grids: the documents that match a filter bar above, and the goods
 * lines of the focused document below. RunQuery checks the time range, opens the documents and
 * then calls LoadLines, which also runs whenever the focused row changes. LoadAllLines fills the
 * same lower grid with the lines of the whole filter instead. All three take their conditions from
 * Filter(), which reads the editors at that moment, and leave the SQL and its values to the
 * Turnover functions. System settings and the operator's rights decide which line columns are
 * visible.
 */
#include "finance/tbizamtqry_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "finance/moneywindows.h"
#include "core/tsyspara.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace finance {

using reports::ResultColumn;

namespace {

constexpr auto kTurnoverSum = TDataGrid::SumSummary;

// The installation may rename sellers and goods; an empty title falls back to the standard word.
QString sellerWord() { return SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle; }
QString goodsWord() { return SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle; }

// The first text of each entry is the field name, by which ApplyColumnVisibility finds its column;
// rename a field in both places. The goods titles are put together at the call, so a later change
// of SysPara.GoodsTitle doesn't reach an open window.
QList<ResultColumn> turnoverLineColumns()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {{s("RowNo"), s("行号")},
            {s("StorePos_Name"), s("仓库")},
            {s("Material_ID"), goodsWord() + s("编号"), TDataGrid::CountSummary},
            {s("Material_Name"), goodsWord() + s("名称")},
            {s("In_Date"), s("入库日期")},
            {s("Material_Pattern"), s("规格型号")},
            {s("MaterialUnit_Name"), s("单位")},
            {s("PerOut_Num"), s("出库数量"), kTurnoverSum},
            {s("Retail_Price"), s("零售单价")},
            {s("Sell_Amt"), s("零售金额"), kTurnoverSum},
            {s("Out_UnitPrice"), s("出库单价")},
            {s("Out_Agio"), s("折扣")},
            {s("FitPrice"), s("优惠额"), kTurnoverSum},
            {s("In_Amt"), s("成本额"), kTurnoverSum},
            {s("CurOut_Amt"), s("销售金额"), kTurnoverSum},
            {s("Out_Tax"), s("税率%")},
            {s("Batch_No"), s("批号")},
            {s("Create_Date"), s("生产日期")},
            {s("Valid_Date"), s("有效期至")},
            {s("Create_Addr"), s("产地")},
            {s("IsAgentSale"), s("是否代销")},
            {s("OBat_No"), s("出库批号")},
            {s("Row_Remark"), s("备注")},
            {s("Protect_Month"), s("保质期(月)")},
            {s("MaterialBigType_Name"), s("大类")},
            {s("MidType_Name"), s("中类")},
            {s("MaterialTinyType_Name"), s("小类")},
            {s("ReagentType_Name"), s("剂型")},
            {s("Color_Name"), s("颜色")},
            {s("Order_ID"), s("序号"), TDataGrid::NoSummary, true}};
}

// Only the exact capital letter counts as on; an empty setting or "y" is off.
bool turnoverOn(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

// Evaluated as an argument for the base constructor, so it must not use the window's members,
// which don't exist yet. The flags after the columns are matched by position.
reports::ResultGridDeclaration TBizAmtQry_F::Declaration()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {s("BizAmtQry_F"), s("WJ"), QString(), QString(),
            {{s("OutBase_No"), s("销售单号"), TDataGrid::CountSummary},
             {s("Input_DateTime"), s("录入时间")},
             {s("Client_Name"), s("客户名称")},
             {s("Leaguer_Card"), s("会员卡号")},
             {s("OShould_Amt"), s("应收金额"), kTurnoverSum},
             {s("OReal_Amt"), s("实收金额"), kTurnoverSum},
             {s("Owe_Amt"), s("欠款"), kTurnoverSum},
             {s("AmtMode_Name"), s("付款方式")},
             {s("oBillType_Name"), s("单据种类")},
             {s("Input_Man"), s("操作员")},
             {s("Co_Seller"), sellerWord()},
             {s("PerOut_Date"), s("销售日期")},
             {s("OutRemark"), s("说明")}},
            true, false, false, true, {}};
}

// The base constructor has already made the layout, the title parts and dxDBGrid1; this one hides
// what the window doesn't need and inserts its own widgets between. The signals are connected
// last, after the default dates are set and all widgets they use exist.
TBizAmtQry_F::TBizAmtQry_F(QWidget* parent) : TResultGrid_F(Declaration(), parent)
{
    lTitle->hide();
    pSubTitle->hide();
    pFooter->hide();
    // The base must have set a QVBoxLayout: with another kind of layout the cast gives null, and
    // the insertions below rely on it.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());

    auto* pFilter = new QWidget(this);
    pFilter->setObjectName(QStringLiteral("pFilter"));
    auto* row = new QHBoxLayout(pFilter);
    FormBuilder b(pFilter);
    // Takes the label the builder made last, so call it right after creating the editor, before
    // another builder call makes a new label.
    const auto labelled = [&](QWidget* w) {
        row->addWidget(b.lastLabel());
        row->addWidget(w);
    };
    eOperator_Name = b.lineEdit("eOperator_Name", QStringLiteral("操作员"));
    labelled(eOperator_Name);
    QToolButton* pickOperator = b.pickButton(eOperator_Name);
    row->addWidget(pickOperator);
    eCo_Seller = b.lineEdit("eCo_Seller", sellerWord(), 0, 10);
    lC_Seller = b.lastLabel();
    lC_Seller->setObjectName(QStringLiteral("lC_Seller"));
    labelled(eCo_Seller);
    QToolButton* pickSeller = b.pickButton(eCo_Seller);
    row->addWidget(pickSeller);
    eAmtMode_ID = b.lineEdit("eAmtMode_ID", QStringLiteral("付款方式"), 0, 5);
    labelled(eAmtMode_ID);
    QToolButton* pickMode = b.pickButton(eAmtMode_ID);
    row->addWidget(pickMode);
    // Display only: the name that belongs to the typed code, filled by the textChanged handler
    // below.
    eAmtMode_Name = b.label("eAmtMode_Name", QString());
    row->addWidget(eAmtMode_Name);
    eStartDate = b.dateEdit("eStartDate", QStringLiteral("时间从"));
    labelled(eStartDate);
    eStartTime = b.make<QTimeEdit>("eStartTime");
    eStartTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // With 23:59:59 at the other end, the default covers whole days, from the first second of the
    // start date to the last one of the end date.
    eStartTime->setTime(QTime(0, 0, 0));
    row->addWidget(eStartTime);
    eEndDate = b.dateEdit("eEndDate", QStringLiteral("至"));
    labelled(eEndDate);
    eEndTime = b.make<QTimeEdit>("eEndTime");
    eEndTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    eEndTime->setTime(QTime(23, 59, 59));
    row->addWidget(eEndTime);
    btnOK = b.button("btnOK", QStringLiteral("查询&Q"));
    row->addWidget(btnOK);
    btnAllLines = b.button("btnAllLines", QStringLiteral("显示所有销售明细&M"));
    row->addWidget(btnAllLines);
    row->addStretch(1);
    outer->insertWidget(1, pFilter);

    dxDBGrid2 = new TDataGrid(QStringLiteral("dxDBGrid2"), this);
    SetUpColumns(dxDBGrid2, turnoverLineColumns());
    // The position is looked up only now because inserting the filter bar at index 1 has moved the
    // grid down.
    outer->insertWidget(outer->indexOf(dxDBGrid1) + 1, dxDBGrid2, 1);
    PopupMenu1 = BuildGridMenu(dxDBGrid2, QStringLiteral("PopupMenu1"), false);

    const QDate logDate = TMVarsFormat::LogDateValue;
    // The default range runs from the first of the log date's month to the log date: 2026-03-17
    // gives 2026-03-01 to 2026-03-17.
    eStartDate->setDate(QDate(logDate.year(), logDate.month(), 1));
    eEndDate->setDate(logDate);

    connect(pickOperator, &QToolButton::clicked, this, [this] {
        const PickedRow p = shared::PickOperator(eOperator_Name->text());
        if (p)
            eOperator_Name->setText(p.text(QStringLiteral("Operator_Name")));
    });
    // The setting chooses between two lists. The seller list gets a further SQL condition that
    // limits it to the current unit; it starts with "and" because it is a continuation, and the
    // unit goes through Quote since it becomes part of the SQL text.
    connect(pickSeller, &QToolButton::clicked, this, [this] {
        const bool staff = turnoverOn(SysPara.SellerFromStuff);
        const PickedRow p = staff ? shared::PickStaff(eCo_Seller->text(), QString())
                                  : shared::PickCoSeller(eCo_Seller->text(), QStringLiteral("  and ComUnit_ID=")
                                                                                 + SQLLang.Quote(TDBVarUnit::CurComUnit_ID)
                                                                                 + QStringLiteral(" "));
        // The staff list gives its second field (index 1), the seller list its first (index 0).
        // The size check makes sure that field exists: at least two fields for staff, one for
        // sellers.
        if (p && p.fields().size() > (staff ? 1 : 0))
            eCo_Seller->setText(p.text(p.fields().at(staff ? 1 : 0)));
    });
    connect(pickMode, &QToolButton::clicked, this, [this] {
        const PickedRow p = shared::PickAmtMode(eAmtMode_ID->text(), QString());
        if (p)
            eAmtMode_ID->setText(p.text(QStringLiteral("AmtMode_ID")));
    });
    // Fires on typing and also when the picker sets the code, so the picker needn't set the name
    // itself. Each change to a non-blank code runs one query; a blank code clears the name without
    // one.
    connect(eAmtMode_ID, &QLineEdit::textChanged, this, [this](const QString& code) {
        eAmtMode_Name->setText(code.trimmed().isEmpty() ? QString()
                                                        : TMVarsSql::SqlText(QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"),
                                                                             {code.trimmed()}));
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunQuery(); });
    connect(btnAllLines, &QPushButton::clicked, this, [this] { LoadAllLines(); });
    // Tied to the selection model the view has now. Giving the view another model would replace
    // it, and the lines would no longer follow the focused document.
    connect(dxDBGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { LoadLines(); });
    FollowResultRows(this);
}

// Works in two passes over separate sets of columns: first those governed by settings, then those
// governed by the operator's rights. No field is in both lists, so neither pass undoes the other.
void TBizAmtQry_F::ApplyColumnVisibility()
{
    const bool medicine = SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5';
    // HideColor is the one inverted setting: "Y" hides the column. Out_Tax shows if either of its
    // two settings is on.
    const QList<QPair<const char*, bool>> rules = {
        {"OBat_No", turnoverOn(SysPara.OBatchNo)},
        {"Protect_Month", turnoverOn(SysPara.OutProtectMonth)},
        {"IsAgentSale", turnoverOn(SysPara.AgentSale)},
        {"MidType_Name", turnoverOn(SysPara.FourDir)},
        {"Batch_No", turnoverOn(SysPara.ViewBatch_No)},
        {"Valid_Date", turnoverOn(SysPara.ViewValid_Date)},
        {"Create_Date", turnoverOn(SysPara.ViewCreate_Date)},
        {"ReagentType_Name", medicine},
        {"Color_Name", !turnoverOn(SysPara.HideColor)},
        {"Row_Remark", turnoverOn(SysPara.ViewRow_Remark)},
        {"StorePos_Name", turnoverOn(SysPara.MutiStoreOut)},
        {"FitPrice", turnoverOn(SysPara.CacuFitPrice)},
        {"Out_Tax", turnoverOn(SysPara.ViewOutTax) || turnoverOn(SysPara.OutMemoTax)}};
    for (const auto& [field, shown] : rules)
        TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(field)), shown);
    // Prices and amounts the operator may not see are hidden for good.
    const QList<QPair<const char*, bool>> rights = {{"In_Amt", CurOperator.Power_P1},
                                                    {"Retail_Price", CurOperator.Power_P2},
                                                    {"CurOut_Amt", CurOperator.Power_P2},
                                                    {"Out_UnitPrice", CurOperator.Power_P2},
                                                    {"Sell_Amt", CurOperator.Power_P2},
                                                    {"Out_Agio", CurOperator.Power_P2 && CurOperator.Power_P5}};
    // The discount needs two rights: an operator with Power_P2 but not Power_P5 sees the prices
    // without Out_Agio.
    for (const auto& [field, may] : rights)
        TMVarsGrid::SetRightColVisible(dxDBGrid2, QString::fromLatin1(field), may);
}

// The values are matched by position, so their order must follow the fields of TurnoverFilter. The
// texts are passed as typed, untrimmed.
TurnoverFilter TBizAmtQry_F::Filter() const
{
    return {TDBVarUnit::CurComUnit_ID,
            QDateTime(eStartDate->date(), eStartTime->time()),
            QDateTime(eEndDate->date(), eEndTime->time()),
            eOperator_Name->text(),
            eCo_Seller->text(),
            eAmtMode_ID->text()};
}

// Returns true only if the documents were opened; a query already running, a refused range and a
// failed read all give false.
bool TBizAmtQry_F::RunQuery()
{
    // The disabled button doubles as the mark of a running query, so a call from code is held back
    // just like a click.
    if (!btnOK->isEnabled())
        return false;
    const TurnoverFilter f = Filter();
    QString field;
    // The check also names the field at fault: "time" puts the focus on the end time, anything
    // else on the end date. It comes before the busy state is entered, so this return has nothing
    // to restore.
    const QString refused = TurnoverRangeError(f.start, f.end, &field);
    if (!refused.isEmpty()) {
        TMVarsMsg::ShowInfo(refused);
        if (field == QLatin1String("time"))
            eEndTime->setFocus();
        else
            eEndDate->setFocus();
        return false;
    }
    // From here on the button and the progress display must be restored below; an early return
    // added in between would leave the query blocked.
    btnOK->setEnabled(false);
    TDBVarProgress::StepBusy(10);
    TDBVarProgress::StepBusy(20);
    // Statement and values come from the same f, so the placeholders and what is bound to them
    // agree even if an editor changes.
    const bool opened = QStat()->open(TurnoverDocumentsSql(f), TurnoverValues(f));
    if (opened)
        TMVarsGrid::SetFieldFormats(QStat());
    FollowResultRows(this);
    // Called directly, without waiting for a row change, so that the lower grid fits the new
    // result; if there are no documents, it is closed.
    LoadLines();
    TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return opened;
}

void TBizAmtQry_F::LoadLines()
{
    TQueryModel* lines = dxDBGrid2->model();
    if (!hasRows()) {
        lines->close();
        return;
    }
    // With no focused row (a negative index) the first document is taken; hasRows above has made
    // sure that row 0 exists.
    const int row = dxDBGrid1->focusedRow() >= 0 ? dxDBGrid1->focusedRow() : 0;
    const QString docNo = QStat()->value(row, QStringLiteral("OutBase_No")).toString().trimmed();
    const TurnoverFilter f = Filter();
    // The document number goes to both functions, since the statement and its list of values must
    // be built for the same case. The formats are set only after a successful open.
    if (lines->open(TurnoverLinesSql(f, docNo), TurnoverLineValues(f, docNo)))
        TMVarsGrid::SetFieldFormats(lines);
}

// Uses the same two functions without a document number, so the lines aren't limited to one
// document. They stay until the next row change or query, when LoadLines replaces them in the same
// grid.
void TBizAmtQry_F::LoadAllLines()
{
    const TurnoverFilter f = Filter();
    TQueryModel* lines = dxDBGrid2->model();
    if (lines->open(TurnoverLinesSql(f), TurnoverLineValues(f)))
        TMVarsGrid::SetFieldFormats(lines);
    TDBVarProgress::EndBusy();
}

// Carries the log date, not the queried range; the range is in ExportSubTitle.
QString TBizAmtQry_F::ExportFileName() const { return windowTitle() + TMVarsFormat::LogDate; }

// Gives the days only: the times of the filter don't appear in the export. The dates are read from
// the editors at the time of export.
QString TBizAmtQry_F::ExportSubTitle() const
{
    return QStringLiteral("统计日期：") + TMVarsFormat::DateToText(eStartDate->date()) + QStringLiteral(" 至 ")
           + TMVarsFormat::DateToText(eEndDate->date());
}

// A window can receive more than one close event; m_saved lets the layout be saved and the lines
// closed only the first time. The layout goes first, while the grid still has its open model. The
// base gets the event each time.
void TBizAmtQry_F::closeEvent(QCloseEvent* event)
{
    if (!m_saved) {
        m_saved = true;
        TMVarsGrid::SaveGridLayout(dxDBGrid2);
        dxDBGrid2->model()->close();
    }
    TResultGrid_F::closeEvent(event);
}

// Must run before the window is asked for by its name. The registry keeps a function, not a
// window, so each call makes a new one with the given owner as parent.
void declareTurnoverQuery()
{
    FormRegistry::registerForm(QStringLiteral("TBizAmtQry_F"), [](QWidget* owner) { return new TBizAmtQry_F(owner); });
}

} // namespace finance
