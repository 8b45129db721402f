/*
 * Shows five stock reports, each in a result grid window of its own. A static Declaration gives
 * each window its query, columns and settings, while the shared behaviour comes from
 * TResultGrid_F. ShowStockViewer picks the window by report name, adds titles, hints and callbacks
 * for this run, and hands everything to OpenResultGrid. registerStockViewers makes the classes
 * known by name and connects the hook, so it must run before a report is requested.
 */
#include "inventory/stockviewers.h"

#include <QLabel>

#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "reports/resultgridopen.h"
#include "shared/launchers/linkedbrowsers.h"

namespace inventory {

using reports::ResultColumn;
using reports::ResultGridDeclaration;

namespace {

constexpr auto Count = TDataGrid::CountSummary;
constexpr auto Sum = TDataGrid::SumSummary;
// The opening and latest stock of the history on tinted backgrounds.
const QColor kTint(0xE0, 0xF0, 0xFF);

// Decodes as UTF-8, which the Chinese captions need; the pure ASCII join text can go through
// fromLatin1.
QString s(const char* text) { return QString::fromUtf8(text); }

// The goods look-ups every work table is shown with.
const char* const kGoodsJoins = " left join aMaterial b on a.Material_ID=b.Material_ID "
                                "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit ";

} // namespace

// ---- the running goods ledger ----

ResultGridDeclaration TJXCMemo_F::Declaration()
{
    // The view supplies names and units itself, so no goods joins are added. The order by day,
    // goods, bill type and list number fixes the sequence in which the accumulated stock columns
    // are read. LinkClick and ApplyColumnVisibility look fields up by these names, so a renamed
    // column must be changed there too.
    return {QStringLiteral("JXCMemo_F"), QStringLiteral("VN"), s("每一天的业务流水帐"),
            s(" select * from V_rJXCMemo  where 1=1 order by Biz_Date,Material_ID,BillType_ID,ListNo "),
            {{s("ListNo"), s("序号"), TDataGrid::NoSummary, true},
             {s("Material_ID"), s("商品编号"), Count},
             {s("Material_Name"), s("商品名称")},
             {s("MaterialUnit_Name"), s("单位")},
             {s("Material_Pattern"), s("规格型号")},
             {s("Biz_Date"), s("业务日期")},
             {s("BillType_Name"), s("业务类别")},
             {s("Biz_Num"), s("入/出数量")},
             {s("Ku_Num"), s("累计库存数量")},
             {s("Biz_Amt"), s("入/出金额")},
             {s("Ku_Amt"), s("累计库存金额")}},
            false, false, true, true,
            {QStringLiteral("NColunnSet"), QStringLiteral("NHideAnField")}};
}

TJXCMemo_F::TJXCMemo_F(QWidget* parent) : TResultGrid_F(Declaration(), parent) {}

// The columns that rights and parameters govern: a layout file saved while one was withheld must
// not keep it hidden once it is allowed.
void TJXCMemo_F::ApplyColumnVisibility()
{
    // The movement amount needs both rights, the accumulated amount just Power_P1. A user with P1
    // alone therefore sees Ku_Amt but not Biz_Amt.
    TMVarsGrid::SetRightColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QStringLiteral("Biz_Amt")),
                                  CurOperator.Power_P1 && CurOperator.Power_P2);
    TMVarsGrid::SetRightColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QStringLiteral("Ku_Amt")), CurOperator.Power_P1);
}

// Opens the receipts or issues behind the focused ledger row, limited to its goods and day. The
// goods name goes along as the first argument, while the filter itself uses the code.
void TJXCMemo_F::LinkClick()
{
    if (!hasRows())
        return;
    // Without a focused row the first one is used; the check above guarantees that it exists.
    const int row = dxDBGrid1->focusedRow() >= 0 ? dxDBGrid1->focusedRow() : 0;
    // Values are fetched by field name from the query data, so moving or hiding grid columns does
    // not affect the link.
    auto text = [this, row](const char* field) { return QStat()->text(row, QStat()->fieldIndex(QString::fromLatin1(field))); };
    const QVariant day = QStat()->value(row, QStat()->fieldIndex(QStringLiteral("Biz_Date")));
    const QString goods = text("Material_ID");
    const QString name = text("Material_Name");
    // The day's lines of the goods item; the day as a date, whatever the time part of the row.
    const QDate date = day.toDate();
    // The bill type's display text decides: exactly 入库 opens receipts, and each other type opens
    // issues. The filter values are bound in the order of the placeholders, date before goods.
    if (text("BillType_Name") != s("入库"))
        shared::ShowLinkedOutRows(name, {QStringLiteral(" and PerOut_Date=? and Material_ID=? "), {date, goods}});
    else
        shared::ShowLinkedInRows(name, {QStringLiteral(" and In_Date=? and Material_ID=? "), {date, goods}});
    // Runs once the linked call has returned, so the caption set last is this window's.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// ---- daily stock balances ----

ResultGridDeclaration TKCMemo_F::Declaration()
{
    // The left joins keep a balance row even when its goods record is gone; name, unit and pattern
    // are then empty. Grid columns are matched by field name, so their order may differ from the
    // select list.
    return {QStringLiteral("KCMemo_F"), QStringLiteral("D3"), s("统计每天的库存数量和金额"),
            s(" select a.Biz_Date,a.Material_ID,a.Ku_Num,a.Ku_Amt,b.Material_Name,e.MaterialUnit_Name,b.Material_Pattern "
              "from rKCMemo a ") + QString::fromLatin1(kGoodsJoins) + s("where 1=1 order by a.Biz_Date,a.Material_ID "),
            {{s("Biz_Date"), s("业务日期"), TDataGrid::NoSummary, false, true},
             {s("Material_ID"), s("商品编号"), Count},
             {s("Material_Name"), s("商品名称")},
             {s("MaterialUnit_Name"), s("单位")},
             {s("Material_Pattern"), s("规格型号")},
             {s("Ku_Num"), s("累计库存数量")},
             {s("Ku_Amt"), s("累计库存金额")}},
            true, false, false, true, {}};
}

TKCMemo_F::TKCMemo_F(QWidget* parent) : TResultGrid_F(Declaration(), parent) {}

void TKCMemo_F::ApplyColumnVisibility()
{
    // The amount column follows Power_P1, as the accumulated amount does in the ledger; the
    // quantities stay visible to all users.
    TMVarsGrid::SetRightColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QStringLiteral("Ku_Amt")), CurOperator.Power_P1);
}

// ---- stock history of a period ----

ResultGridDeclaration TKCHis_F::Declaration()
{
    // Three quantities per goods item: opening, period and latest. All are summed, and the two
    // tinted ones frame the period's figure. Whether the latest column appears is decided for each
    // run in ShowStockViewer, not here.
    return {QStringLiteral("KCHis_F"), QStringLiteral("D3"), s("按选择的日期范围统计历史库存"),
            s(" select a.Material_ID,b.Material_Name,b.Material_Pattern,e.MaterialUnit_Name,b.Create_Addr,"
              "a.Ku_Num1,a.Ku_Num2,a.Ku_Num3 from rKCHis a ") + QString::fromLatin1(kGoodsJoins)
                + s("where 1=1 order by a.Material_ID "),
            {{s("Material_ID"), s("商品编号"), Count, false, true},
             {s("Material_Name"), s("商品名称")},
             {s("Material_Pattern"), s("规格型号")},
             {s("MaterialUnit_Name"), s("单位")},
             {s("Create_Addr"), s("产地")},
             {s("Ku_Num1"), s("期初库存"), Sum, false, false, kTint},
             {s("Ku_Num2"), s("本期库存"), Sum},
             {s("Ku_Num3"), s("最新库存"), Sum, false, false, kTint}},
            true, true, false, false, {}};
}

TKCHis_F::TKCHis_F(QWidget* parent) : TResultGrid_F(Declaration(), parent) {}

// ---- the month stock table ----

namespace {
QList<ResultColumn> monthColumns()
{
    QList<ResultColumn> columns = {{s("Material_ID"), s("商品编号"), Count, false, true},
                                   {s("Material_Name"), s("商品名称")},
                                   {s("Material_Pattern"), s("规格型号")},
                                   {s("MaterialUnit_Name"), s("单位")},
                                   {s("Create_Addr"), s("产地")}};
    // Month columns run from 12 down to 1, so Ku_Num1 stands rightmost. Their captions are empty
    // because the months are known only at run time; ShowMonths fills them in.
    for (int m = 12; m >= 1; --m)
        columns.append({QStringLiteral("Ku_Num%1").arg(m), QString(), Sum, true});
    return columns;
}

// Yields a.Ku_Num12,a.Ku_Num11 and so on down to a.Ku_Num1. The range must match monthColumns, or
// a declared column would have no field in the query.
QString monthFields()
{
    QStringList fields;
    for (int m = 12; m >= 1; --m)
        fields << QStringLiteral("a.Ku_Num%1").arg(m);
    return fields.join(QLatin1Char(','));
}
} // namespace

ResultGridDeclaration TKCMonth_F::Declaration()
{
    return {QStringLiteral("KCMonth_F"), QStringLiteral("D3"), s("统计本年度各月的历史库存"),
            s(" select a.Material_ID,b.Material_Name,b.Material_Pattern,e.MaterialUnit_Name,b.Create_Addr,") + monthFields()
                + s(" from rKCMonth a ") + QString::fromLatin1(kGoodsJoins) + s("where 1=1 order by a.Material_ID "),
            monthColumns(),
            false, true, false, false,
            {QStringLiteral("NColunnSet"), QStringLiteral("NHideAnField"), QStringLiteral("NViewAllField"),
             QStringLiteral("N3")}};
}

TKCMonth_F::TKCMonth_F(QWidget* parent) : TResultGrid_F(Declaration(), parent) {}

// Cut-off number m belongs to column Ku_Num m, counted from 1. With three cut-offs, Ku_Num1 to
// Ku_Num3 are shown and 4 to 12 hidden; a first cut-off of 1 February 2024 gives the caption
// 2024-02月.
void TKCMonth_F::ShowMonths(const QList<QDate>& cutoffs)
{
    for (int m = 1; m <= 12; ++m) {
        const int c = dxDBGrid1->columnIndex(QStringLiteral("Ku_Num%1").arg(m));
        const bool asked = m <= cutoffs.size();
        // A month not asked for stays out of every "show" command.
        dxDBGrid1->setColumnMinWidth(c, asked ? 0 : 16);
        // Visibility is set both ways, so a month hidden by an earlier call or layout comes back
        // when it is asked for.
        dxDBGrid1->setColumnVisible(c, asked);
        // The same test guards the list access: a month beyond the end of cutoffs has no entry to
        // read.
        if (asked)
            dxDBGrid1->setColumnCaption(c, cutoffs.at(m - 1).toString(QStringLiteral("yyyy-MM")) + s("月"));
    }
}

// ---- the stock-age warning ----

ResultGridDeclaration TInDateWarn_F::Declaration()
{
    // Lists lots with a remaining quantity above zero, so lots used up are left out even if the
    // work table holds them. Purchase price and amount come from that table, while the retail and
    // wholesale prices are those of the goods record. The category join is added here because the
    // shared goods joins do not include it.
    return {QStringLiteral("InDateWarn_F"), QStringLiteral("WC"), s("预警"),
            s(" select c.MaterialBigType_Name,a.Material_ID,b.Material_Name,b.Material_Pattern,e.MaterialUnit_Name,"
              "a.Batch_No,a.Valid_Date,a.Create_Date,a.In_Date,a.Owe_Num,a.iwUnit_Price,a.iwIn_Amt,b.Retail_Price,"
              "b.Job_Price from rInDateWarn a ") + QString::fromLatin1(kGoodsJoins)
                + s("left join cMaterialBigType c on c.MaterialBigType_ID = b.Material_BigType "
                    "where  a.Owe_Num>0 order by a.Material_ID "),
            {{s("MaterialBigType_Name"), s("大类"), Count},
             {s("Material_ID"), s("商品编号"), TDataGrid::NoSummary, false, true},
             {s("Material_Name"), s("商品名称")},
             {s("Material_Pattern"), s("规格型号")},
             {s("MaterialUnit_Name"), s("单位")},
             {s("Batch_No"), s("批号")},
             {s("Valid_Date"), s("有效期")},
             {s("Create_Date"), s("出厂日期")},
             {s("In_Date"), s("入库日期")},
             {s("Owe_Num"), s("库存数量"), Sum},
             {s("iwUnit_Price"), s("进货单价")},
             {s("iwIn_Amt"), s("库存金额"), Sum},
             {s("Retail_Price"), s("零售价")},
             {s("Job_Price"), s("批发价")}},
            true, true, false, true, {}};
}

TInDateWarn_F::TInDateWarn_F(QWidget* parent) : TResultGrid_F(Declaration(), parent) {}

// These two columns depend on system parameters rather than on the user's rights; a value other
// than "Y" hides them.
void TInDateWarn_F::ApplyColumnVisibility()
{
    TMVarsGrid::SetRightColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QStringLiteral("Valid_Date")),
                                  SysPara.ViewValid_Date == QLatin1String("Y"));
    TMVarsGrid::SetRightColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QStringLiteral("Batch_No")),
                                  SysPara.ViewBatch_No == QLatin1String("Y"));
}

// Read at the time of the export, so it carries whatever pHInt shows then.
QString TInDateWarn_F::ExportSubTitle() const { return pHInt->text(); }

// ---- the report centre's request ----

namespace {
// An invalid date gives an empty text, so a request without dates leaves gaps in the hints instead
// of failing.
QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
} // namespace

// Returns false for an unknown report name as well as for a grid that was not shown; the caller
// cannot tell the two apart.
bool ShowStockViewer(const hooks::inventory::StockViewerRequest& request)
{
    reports::ResultGridRun run;
    // The common parts are set first because a branch below may replace them, as the stock-age
    // warning does with the subtitle.
    run.reportName = request.reportName;
    run.subTitle = reports::ResultSubTitle(TDBVarUnit::CurComUnit_Name, dateText(request.start), dateText(request.end),
                                           request.storeName);
    run.footer = reports::ResultFooter(request.maker, request.reportDate);
    run.fill = request.fill;
    QString formClass;
    ResultGridDeclaration member;
    const QString& name = request.reportName;
    if (name == s("进销存明细台帐")) {
        formClass = QStringLiteral("TJXCMemo_F");
        member = TJXCMemo_F::Declaration();
    } else if (name == s("库存余额明细表")) {
        formClass = QStringLiteral("TKCMemo_F");
        member = TKCMemo_F::Declaration();
    } else if (name == s("库存历史表")) {
        formClass = QStringLiteral("TKCHis_F");
        member = TKCHis_F::Declaration();
        // The opening stock is that at the end of the day before the start: for a period from 1
        // March 2024 it is the stock of 29 February.
        run.hint = s("期初库存：截至于") + dateText(request.start) + s("前一天的库存    本期库存：截至于")
            + dateText(request.end) + s("的库存");
        // The flag is copied so that the callback does not depend on the request still existing
        // when it runs.
        const bool latest = request.showLatest;
        run.created = [latest](reports::TResultGrid_F* grid) {
            TMVarsGrid::SetRightColVisible(grid->dxDBGrid1, QStringLiteral("Ku_Num3"), latest);
        };
    } else if (name == s("月份库存表")) {
        formClass = QStringLiteral("TKCMonth_F");
        member = TKCMonth_F::Declaration();
        run.hint = s("每月截至日：") + QString::number(request.cutoffDay) + s("号的前一天");
        // Limits the list to the twelve month columns of the grid; a shorter list passes through
        // unchanged.
        const QList<QDate> cutoffs = request.monthCutoffs.mid(0, 12);
        run.prepared = [cutoffs](reports::TResultGrid_F* grid) {
            // The callback receives the base class, so the cast checks for the month window before
            // using its own method; for another class nothing happens.
            if (auto* months = qobject_cast<TKCMonth_F*>(grid))
                months->ShowMonths(cutoffs);
        };
    } else if (name == s("入库日期预警")) {
        formClass = QStringLiteral("TInDateWarn_F");
        member = TInDateWarn_F::Declaration();
        // This report has one cut-off date instead of a period, so the subtitle is rebuilt without
        // dates and the hint names the cut-off.
        run.subTitle = reports::ResultSubTitle(TDBVarUnit::CurComUnit_Name, {}, {}, request.storeName, false);
        run.hint = s("入库日期在") + dateText(request.cutoffDate) + s("之前");
        run.title = s("入库日期在") + QString::number(request.months) + s("月前且有库存的列出");
    } else {
        return false;
    }
    // Starts as false and is set through the pointer, so a grid that never opens is reported as
    // not shown.
    bool shown = false;
    reports::OpenResultGrid(formClass, member, run, &shown);
    return shown;
}

void registerStockViewers()
{
    // The names here must equal the formClass texts in ShowStockViewer, since both identify the
    // window by that string. The owner passed in becomes the Qt parent, which then deletes the
    // window.
    FormRegistry::registerForm(QStringLiteral("TJXCMemo_F"), [](QWidget* owner) { return new TJXCMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TKCMemo_F"), [](QWidget* owner) { return new TKCMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TKCHis_F"), [](QWidget* owner) { return new TKCHis_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TKCMonth_F"), [](QWidget* owner) { return new TKCMonth_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TInDateWarn_F"), [](QWidget* owner) { return new TInDateWarn_F(owner); });
    hooks::inventory::ShowStockViewer.set(&ShowStockViewer);
}

} // namespace inventory
