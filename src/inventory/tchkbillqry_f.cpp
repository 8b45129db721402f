/*
 * Builds a two-level query form for stocktake sheets: the upper grid shows grouped totals from
 * V_aCheck, the lower grid the single lines of the current sheet. The constructor creates buttons,
 * menus and lower columns, ties them to commands by object name, and runs FormCreate before
 * adjusting columns and formats. After that, UpdateCommandStates switches the sheet commands
 * according to the upper rows, while LinesShown and LinesClosed switch the line commands according
 * to the lower ones. An operator restriction applies to the lines but not to the totals above
 * them.
 */
#include "inventory/tchkbillqry_f.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "inventory/stocktakequery.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenchkin.h"

using shared::FieldKind;
using shared::QueryField;

namespace inventory {

namespace {

// Used by the declaration and, with two more columns appended, by ShowAllRecords. Each plain
// column of the base select has to be listed here, or the database may reject the grouped query.
const QString kGroupBy = QStringLiteral(" group by Chk_No,Chk_Date,StorePos_ID,StorePos_Name, Chk_Man,Remark");

shared::DocLinesDeclaration sheetLines()
{
    shared::DocLinesDeclaration d;
    // The first question mark in lineSql takes this key, the second the unit; both are needed
    // because the lines are looked up by sheet number within one unit.
    d.keyField = QStringLiteral("Chk_No");
    d.lineSql = QStringLiteral("select Row_No,Material_ID,Material_Name,M_Abbr,Remain_Num,\n"
                               "Chk_Num,Odd_Num,Cost_Price,Retail_Price,Cost_Amt,Odd_Amt,Lowest_Num,\n"
                               "Create_Addr,Material_Pattern,MaterialUnit_Name,MaterialBigType_Name,MidType_Name,"
                               "MaterialTinyType_Name,\n"
                               "Color_Name,IsAgentSale,Row_Remark,Batch_No,Valid_Date,Input_Date,Input_Man from V_aCheck "
                               "where 1=1")
        + QStringLiteral(" and Chk_No=? and ComUnit_ID = ? ");
    return d;
}

// The lower grid's columns: field, caption, footer (0 none, 1 count, 2 sum).
struct SheetLineColumn {
    const char* field;
    QString caption;
    int footer;
};

// A function rather than a constant, since the goods and origin captions come from SysPara when
// the form is built. With a GoodsTitle of 商品 the second column reads 商品号.
QList<SheetLineColumn> sheetLineColumns()
{
    const QString goods = SysPara.GoodsTitle;
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {{"Row_No", s("行号"), 0},
            {"Material_ID", goods + s("号"), 1},
            {"Material_Name", goods + s("名称"), 0},
            {"M_Abbr", s("简码"), 0},
            {"Remain_Num", s("库存数量"), 2},
            {"Chk_Num", s("盘点数量"), 2},
            {"Odd_Num", s("盈亏数量"), 2},
            {"Cost_Price", s("进货价"), 0},
            {"Retail_Price", s("零售价"), 0},
            {"Cost_Amt", s("成本金额"), 2},
            {"Odd_Amt", s("盈亏金额"), 2},
            {"Lowest_Num", s("库存下限"), 0},
            {"Create_Addr", SysPara.OriginTitle, 0},
            {"Material_Pattern", s("规格型号"), 0},
            {"MaterialUnit_Name", s("单位"), 0},
            {"MaterialBigType_Name", s("大类"), 0},
            {"MidType_Name", s("中类"), 0},
            {"MaterialTinyType_Name", s("小类"), 0},
            {"Color_Name", s("颜色"), 0},
            {"IsAgentSale", s("是否代销"), 0},
            {"Row_Remark", s("备注"), 0},
            {"Batch_No", s("批号"), 0},
            {"Valid_Date", s("有效期至"), 0},
            {"Input_Date", s("录入日期"), 0},
            {"Input_Man", s("录入人"), 0}};
}

} // namespace

shared::QueryDeclaration TChkBillQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TChkBillQry_F");
    // Ends in "where 1=1" so that further conditions can be appended as " and ..." ahead of the
    // grouping.
    d.baseSql = QStringLiteral("select distinct Chk_No,Chk_Date,StorePos_ID,StorePos_Name,Chk_Man,Remark,"
                               "sum(Remain_Num) as Remain_Num,sum(Chk_Num) as Chk_Num,sum(Odd_Num) as Odd_Num,"
                               "sum(Odd_Amt) as Odd_Amt,sum(Cost_Amt) as Cost_Amt from V_aCheck where 1=1");
    d.groupBy = kGroupBy;
    d.ownRecords = {};  // the totals count every operator's lines
    auto f = [&d](const char* field, const char* caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter, bool visible = true) {
        d.fields.append(QueryField{QString::fromLatin1(field), QString::fromUtf8(caption), kind, visible, footer});
    };
    f("Chk_No", "盘点单号", FieldKind::Text, QueryField::Count);
    f("Chk_Date", "盘点日期", FieldKind::Date);
    f("StorePos_Name", "仓库", FieldKind::Code);
    f("Remain_Num", "库存数量", FieldKind::Text, QueryField::Sum);
    f("Chk_Num", "盘点数量", FieldKind::Text, QueryField::Sum);
    f("Odd_Num", "盈亏数量", FieldKind::Text, QueryField::Sum);
    f("Odd_Amt", "盈亏金额", FieldKind::Text, QueryField::Sum);
    f("Cost_Amt", "成本金额", FieldKind::Text, QueryField::Sum);
    f("Chk_Man", "经手人");
    f("Remark", "说明");
    // Kept as an invisible field: the select and the grouping carry the warehouse number, while
    // users see the name.
    f("StorePos_ID", "仓库编号", FieldKind::Text, QueryField::NoFooter, false);
    return d;
}

TChkBillQry_F::TChkBillQry_F(QWidget* parent) : TDocLinesQueryForm(declaration(), sheetLines(), parent)
{
    using C = shared::QueryCommand;
    btnModify = addCommand(QStringLiteral("btnModify"), QStringLiteral("修改&E"), {});
    btnPrint = addCommand(QStringLiteral("btnPrint"), QStringLiteral("打印盘点单"), {});
    // Nothing is loaded yet, so both start disabled; UpdateCommandStates enables them once the
    // list has rows.
    for (QPushButton* b : {btnModify, btnPrint})
        b->setEnabled(false);
    buildMenus();
    setReopener({QStringLiteral("Chk_No"), [this](const QVariantMap&, QChar mode) { shared::ReopenChkIn(dxDBGrid1, mode); },
                 false, false});
    // The table refers to items by name, among them btnPrint and NDelRow, so it comes after the
    // buttons and menus are created. The characters '0' and 'E' are the reopen modes for viewing
    // and modifying.
    addCommands({
        {C::Reopen, "NView", "浏览盘点单", {}, '0', C::Row, C::Always, {}, {}, {}},
        {C::Reopen, "NModify", "修改盘点单", "BK", 'E', C::Row, C::ShownEnabled, {}, {}, {"btnModify"}},
        {C::Delete, "NDel", "删除盘点单", "XA", {}, C::Row, C::Always, {},
         [this] { return AskDeleteStocktakeSheet(TDBVarUnit::CurComUnit_ID, currentDocument("Chk_No")); }, {}},
        {C::Delete, "NDelRow", "删除当前行", "XA", {}, C::Line, C::Always, {},
         [this] {
             // A line is identified by unit, sheet number and Row_No together, as row numbers
             // alone do not tell sheets apart.
             return AskDeleteStocktakeLine(TDBVarUnit::CurComUnit_ID, currentDocument("Chk_No"),
                                           currentLine("Row_No").toInt());
         },
         {}},
        {C::Run, "btnPrint", "打印盘点单", {}, {}, C::Row, C::Always, {},
         [this] {
             hooks::reports::PrintStocktakeList(currentDocument("Chk_No"));
             return true;
         },
         {}},
    });
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(QStringLiteral("NView")); });
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("Chk_No")), QStringLiteral("记录数 0"));
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        if (QAction* a = shared::NamedItem(this, name))
            a->setVisible(false);
    hideLineColumns();
    TMVarsGrid::SetGridNumFormats(dxDBGrid1);
    TMVarsGrid::SetGridNumFormats(dxDBGrid2);
    // No sheet lines are shown at this point; LinesShown turns these commands on later.
    lineCommands(false);
}

void TChkBillQry_F::buildMenus()
{
    QMenu* m = gridMenu();
    QAction* first = AddStocktakeSheetItems(this, m);
    // The separator goes in front of the first stocktake item, setting the group apart from the
    // entries above it.
    m->insertSeparator(first);

    for (const SheetLineColumn& c : sheetLineColumns()) {
        const int col = dxDBGrid2->addColumn(QString::fromLatin1(c.field), c.caption);
        if (c.footer == 1)
            dxDBGrid2->setColumnFooter(col, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
        else if (c.footer == 2)
            dxDBGrid2->setColumnFooter(col, TDataGrid::SumSummary);
    }
    QMenu* lines = buildLinesMenu([this](QMenu* menu) {
        // The goods are read through a callback, so the menu works with the line current at that
        // moment; without a line it receives an empty record.
        AddStocktakeGoodsMenu(menu, nullptr, dxDBGrid2, [this]() -> StocktakeGoods {
            if (!hasLine())
                return {};
            return {currentLine("Material_ID"), currentLine("Material_Name"), currentLine("Material_Pattern"), {}};
        }, StocktakeGoodsMenu::Sheet);
    });
    // The lines go to a file named after the function, titled with it.
    if (QAction* excel = lines->findChild<QAction*>(QStringLiteral("NSaveExcel2"))) {
        // Without the disconnect, the earlier handler on this form would run as well and one click
        // would export twice. For a function captioned 盘点 the new handler passes 盘点2 as file name
        // and 盘点 as title.
        disconnect(excel, &QAction::triggered, this, nullptr);
        connect(excel, &QAction::triggered, this, [this] {
            shared::SaveGridToExcel(this, dxDBGrid2, TMVarsForms::CurFuncCaption + QStringLiteral("2"),
                                    TMVarsForms::CurFuncCaption);
        });
    }
    // The object name is what the command table and lineCommands use to find this entry, so a
    // rename has to be made in all three places.
    lines->addAction(QStringLiteral("删除当前行"))->setObjectName(QStringLiteral("NDelRow"));
}

// Only hides: a column whose rule says shown is left as it is, not made visible again.
void TChkBillQry_F::hideLineColumns()
{
    for (const auto& [field, shown] : StocktakeColumnRules())
        if (!shown)
            TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(field), false);
}

void TChkBillQry_F::ApplyColumnVisibility()
{
    hideLineColumns();
    // The sheet totals would show the cost the lines hide.
    if (SysPara.ChkCostPrice != QLatin1String("Y"))
        hideColumn(QStringLiteral("Cost_Amt"));
    hideColumn(QStringLiteral("StorePos_ID"));
}

bool TChkBillQry_F::ShowAllRecords()
{
    const shared::SqlTerm s = baseSql();
    // The two extra grouping columns split a sheet by entry date and operator: three lines entered
    // by one person and two by another form two groups, each with its own sums. When the read
    // fails, the command states stay as they were.
    const bool ok = query()->open(s.sql + kGroupBy + QStringLiteral(",Input_Date,Input_Man"), s.values);
    if (ok)
        UpdateCommandStates();  // the lines follow the reopened list
    return ok;
}

// With Power_VT set, an operator sees just the lines entered under their own name, so the lower
// sums can be smaller than the sheet's: 6 below against 10 above if a colleague entered the other
// 4. The empty term adds no condition.
shared::SqlTerm TChkBillQry_F::LineFilters() const
{
    if (!CurOperator.Power_VT)
        return {};
    return {QStringLiteral(" and Input_Man=? "), {CurOperator.Operator_Name}};
}

void TChkBillQry_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    btnModify->setEnabled(rows);
    // The items copy the button's actual state instead of rows, because a Qt widget inside a
    // disabled parent stays disabled even after setEnabled(true).
    for (const char* name : {"btnPrint", "NView", "NModify", "NDel"})
        item(QString::fromLatin1(name)).setEnabled(btnModify->isEnabled());
}

void TChkBillQry_F::lineCommands(bool on)
{
    for (const char* name : {"NDelRow", "NQuoteHis", "NOutHis", "NRemainNum", "NMaterial", "NInHis", "NInOutHis",
                             "NHoldNum"})
        item(QString::fromLatin1(name)).setEnabled(on);
}

void TChkBillQry_F::LinesShown()
{
    TMVarsGrid::SetFieldFormats(lowerQuery());
    // A sheet can be open and still show no lines, for instance when LineFilters removes them all;
    // the line commands then stay off.
    lineCommands(lowerQuery()->isOpen() && !lowerQuery()->isEmpty());
}

void TChkBillQry_F::LinesClosed() { lineCommands(false); }

} // namespace inventory
