#include "inventory/tchkqry_f.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "inventory/stocktakequery.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenchkin.h"

using shared::FieldKind;
using shared::QueryField;

namespace inventory {

namespace {

const char* const kSumFields[] = {"Remain_Num", "Chk_Num", "Odd_Num", "Odd_Amt", "Cost_Amt"};

} // namespace

shared::QueryDeclaration TChkQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TChkQry_F");
    d.baseSql = QStringLiteral(" select * from V_aCheck where 1=1 ");
    d.dateField = QStringLiteral("Chk_Date");
    d.dateWord = QStringLiteral("盘点日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};  // every operator's lines
    const QString goods = SysPara.GoodsTitle;
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, text = FieldKind::Text;
    auto f = [&d](const QString& field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter, bool visible = true) {
        d.fields.append(QueryField{field, caption, kind, visible, footer});
    };
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    f("List_No", s("索引号"));
    f("Chk_No", s("盘点编号"), text, QueryField::Count);
    f("Chk_Date", s("盘点日期"), date);
    f("StorePos_Name", s("仓库"), code);
    f("Row_No", s("行号"));
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"), code);
    f("Batch_No", s("批号"));
    f("Valid_Date", s("有效期至"));
    f("M_Abbr", s("简码"));
    f("IsAgentSale", s("是否代销"));
    f("Remain_Num", s("库存数量"), text, QueryField::Sum);
    f("Chk_Num", s("盘点数量"), text, QueryField::Sum);
    f("Odd_Num", s("盈亏数量"), text, QueryField::Sum);
    f("Odd_Amt", s("盈亏金额"), text, QueryField::Sum);
    f("Cost_Amt", s("成本金额"), text, QueryField::Sum);
    f("Cost_Price", s("进货价"));
    f("Retail_Price", s("零售价"));
    f("Row_Remark", s("备注"));
    f("Lowest_Num", s("库存下限"));
    f("MaterialBigType_Name", s("大类"), code);
    f("MidType_Name", s("中类"), code);
    f("MaterialTinyType_Name", s("小类"), code);
    f("MaterialUnit_Name", s("单位"), code);
    f("Material_Pattern", s("规格型号"));
    f("Create_Addr", SysPara.OriginTitle);
    f("Color_Name", s("颜色"), code);
    f("Chk_Man", s("经手人"));
    f("Input_Man", s("录入人"), code);
    f("Input_Date", s("录入日期"), date);
    f("Remark", s("说明"));
    f("StorePos_ID", s("仓库编号"), text, QueryField::NoFooter, false);
    return d;
}

TChkQry_F::TChkQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    // "显示所有记录" lists other units' lines too; a modify or delete takes the unit's own sheet of
    // that number, so it stays off another unit's row.
    const auto ownUnit = [](const shared::TQueryForm& w) {
        return w.currentValue(QStringLiteral("ComUnit_ID")) == TDBVarUnit::CurComUnit_ID;
    };
    btnModify = addCommand(QStringLiteral("btnModify"), QStringLiteral("修改&E"), {});
    btnPrint = addCommand(QStringLiteral("btnPrint"), QStringLiteral("打印盘点单"), {});
    for (QPushButton* b : {btnModify, btnPrint})
        b->setEnabled(false);
    buildMenu();
    setReopener({QStringLiteral("Chk_No"), [this](const QVariantMap&, QChar mode) { shared::ReopenChkIn(dxDBGrid1, mode); },
                 false, false});
    addCommands({
        {C::Reopen, "NView", "浏览盘点单", {}, '0', C::Row, C::Always, {}, {}, {}},
        {C::Reopen, "NModify", "修改盘点单", "BK", 'E', C::Row, C::Always, ownUnit, {}, {"btnModify"}},
        {C::Delete, "NDel", "删除盘点单", "XA", {}, C::Row, C::Always, ownUnit,
         [this] { return AskDeleteStocktakeSheet(TDBVarUnit::CurComUnit_ID, currentValue("Chk_No")); }, {}},
        {C::Delete, "NDelRow", "删除当前行", "XA", {}, C::Row, C::Always, ownUnit,
         [this] {
             return AskDeleteStocktakeLine(TDBVarUnit::CurComUnit_ID, currentValue("Chk_No"),
                                           currentValue("Row_No").toInt());
         },
         {}},
        {C::Run, "btnPrint", "打印盘点单", {}, {}, C::Row, C::Always, {},
         [this] {
             hooks::reports::PrintStocktakeList(currentValue("Chk_No"));
             return true;
         },
         {}},
    });
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(QStringLiteral("NModify")); });
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("Chk_No")), QStringLiteral("记录数：0"));
    g->addGroupSummary(QStringLiteral("Chk_No"), TDataGrid::CountSummary, QStringLiteral("记录数0"));
    for (const char* f : kSumFields)
        g->addGroupSummary(QString::fromLatin1(f), TDataGrid::SumSummary);
    TMVarsGrid::SetGridNumFormats(g);
}

void TChkQry_F::buildMenu()
{
    QMenu* m = gridMenu();
    QAction* first = AddStocktakeSheetItems(this, m);
    AddStocktakeGoodsMenu(m, first, this, [this]() -> StocktakeGoods {
        if (!hasRow())
            return {};
        return {currentValue("Material_ID"), currentValue("Material_Name"), currentValue("Material_Pattern"),
                currentValue("StorePos_ID")};
    }, StocktakeGoodsMenu::Lines);
    m->insertSeparator(first);
    m->addSeparator();
    QAction* row = m->addAction(QStringLiteral("删除当前行"));
    row->setObjectName(QStringLiteral("NDelRow"));
}

void TChkQry_F::ApplyFieldVisibility()
{
    // The field list follows the parameters; the batch column only leaves the grid.
    for (const auto& [field, shown] : StocktakeColumnRules())
        if (!shown && field != QLatin1String("Batch_No"))
            hideField(field);
}

void TChkQry_F::ApplyColumnVisibility()
{
    for (const auto& [field, shown] : StocktakeColumnRules())
        if (!shown)
            hideColumn(field);
}

bool TChkQry_F::ShowAllRecords()
{
    const shared::SqlTerm s = baseSql();
    const bool ok = query()->open(s.sql, s.values);
    if (ok)
        UpdateCommandStates();
    return ok;
}

void TChkQry_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    btnModify->setEnabled(rows);
    for (const char* name : {"btnPrint", "NModify", "NView", "NChkHis", "NInOutHis", "NOutHis", "NInHis", "NRemainNum",
                             "NMaterial", "NDel", "NDelRow"})
        item(QString::fromLatin1(name)).setEnabled(btnModify->isEnabled());
}

} // namespace inventory
