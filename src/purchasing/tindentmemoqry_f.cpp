#include "purchasing/tindentmemoqry_f.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

namespace {

bool inDentMemoOn(const QString& value) { return value == QLatin1String("Y"); }

} // namespace

shared::QueryDeclaration TInDentMemoQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TInDentMemoQry_F");
    d.baseSql = QStringLiteral(" select * from V_aIndent where 1=1 ");
    d.dateField = QStringLiteral("InDent_Date");
    d.dateWord = QStringLiteral("开单日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    const FieldKind code = FieldKind::Code;
    const FieldKind real = FieldKind::Real;
    auto f = [&d](const QString& field, const QString& caption, FieldKind kind = FieldKind::Text, bool visible = true,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{field, caption, kind, visible, footer});
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Declared in the grid's column order.
    f(s("Indent_State"), s("订单状态"));
    f(s("List_No"), s("序号"), FieldKind::Number);
    f(s("RowNo"), s("行号"));
    f(s("InDent_No"), s("订单号"), FieldKind::Text, true, QueryField::Count);
    f(s("Self_No"), s("自设单号"));
    f(s("InDent_Date"), s("开单日期"), FieldKind::Date);
    f(s("Material_ID"), SysPara.GoodsTitle + s("号"));
    f(s("Material_Name"), SysPara.GoodsTitle + s("名称"), code);
    f(s("SupplierCom_Name"), s("供应商"), code);
    f(s("StorePos_Name"), s("仓库"), code);
    f(s("In_Num"), s("采购数量"), real, true, QueryField::Sum);
    f(s("InI_Num"), s("已入库数量"), FieldKind::Text, true, QueryField::Sum);
    f(s("Odd_Num"), s("剩余数量"), FieldKind::Text, true, QueryField::Sum);
    f(s("Unit_Price"), s("单价"), real);
    f(s("In_Amt"), s("采购金额"), real, true, QueryField::Sum);
    f(s("Tax_Rate"), s("税率"), real);
    f(s("UnitPrice_Tax"), s("含税单价"), real);
    f(s("InTax_Amt"), s("含税采购金额"), FieldKind::Text, true, QueryField::Sum);
    f(s("MaterialBigType_Name"), s("大类"), code);
    f(s("Deliver_Date"), s("交货日期"), FieldKind::Date);
    f(s("Deliver_Addr"), s("交货地点"));
    f(s("MidType_Name"), s("中类"), code);
    f(s("MaterialTinyType_Name"), s("小类"), code);
    f(s("MaterialUnit_Name"), s("单位"), code);
    f(s("Material_Pattern"), s("规格型号"));
    f(s("Create_Addr"), SysPara.OriginTitle);
    f(s("IsAgentSale"), s("是否代销"));
    f(s("Row_Remark"), s("备注"));
    f(s("Color_Name"), s("颜色"), code);
    f(s("Lowest_Num"), s("最低库存"));
    f(s("Bar_No"), s("条码号"));
    f(s("Handle_Man"), s("经手人"));
    f(s("Input_Man"), s("录入人"));
    f(s("Input_Date"), s("录入日期"), FieldKind::Date);
    f(s("ComUnit_ID"), s("单位编号"), FieldKind::Text, false);
    f(s("Remark"), s("说明"));
    f(s("SupplierCom_ID"), s("供应商编号"), FieldKind::Text, false);
    f(s("StorePos_ID"), s("仓库编号"), FieldKind::Text, false);
    return d;
}

TInDentMemoQry_F::TInDentMemoQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改订单&E"), [this] { BtnInmemoClick(); });
    btnPrintIn = addCommand(QStringLiteral("btnPrintIn"), QStringLiteral("打印订单&P"), [this] { btnPrintInClick(); });
    BtnInmemo->setEnabled(false);
    btnPrintIn->setEnabled(false);
    AddOrderReopenItems(gridMenu(), this, [this] { BtnInmemoClick(); }, [this] { NinViewClick(); });
    AddInDentGoodsMenu(gridMenu(), this, [this] { return FocusedGoodsLine(dxDBGrid1, QStringLiteral("StorePos_ID")); });
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnInmemoClick(); });
    FormCreate();
    dxDBGrid1->setColumnFooterFormat(dxDBGrid1->columnIndex(QStringLiteral("InDent_No")), QStringLiteral("记录数 0"));
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("Indent_State")), true, false);
    dxDBGrid1->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary, QStringLiteral("记录数=0"));
    for (const char* f : {"In_Num", "InI_Num", "Odd_Num", "In_Amt", "InTax_Amt"})
        dxDBGrid1->addGroupSummary(QString::fromLatin1(f));
    for (const char* f : {"In_Amt", "UnitPrice_Tax", "InTax_Amt"})
        if (const int c = query()->fieldIndex(QString::fromLatin1(f)); c >= 0)
            query()->setDisplayFormat(c, QStringLiteral("###,###0.00"));
    for (const char* name : {"NInModify", "NinView"})
        menuItem(name)->setEnabled(false);
}

void TInDentMemoQry_F::ApplyFieldVisibility()
{
    QStringList hidden;
    if (inDentMemoOn(SysPara.HideInTax))
        hidden << QStringLiteral("Tax_Rate") << QStringLiteral("UnitPrice_Tax") << QStringLiteral("InTax_Amt");
    if (!inDentMemoOn(SysPara.AgentSale))
        hidden << QStringLiteral("IsAgentSale");
    if (!inDentMemoOn(SysPara.FourDir))
        hidden << QStringLiteral("MidType_Name");
    if (inDentMemoOn(SysPara.HideColor))
        hidden << QStringLiteral("Color_Name");
    if (!inDentMemoOn(SysPara.ViewRow_Remark))
        hidden << QStringLiteral("Row_Remark");
    for (const QString& f : hidden)
        hideField(f);
}

void TInDentMemoQry_F::ApplyColumnVisibility()
{
    const bool p1 = CurOperator.Power_P1;
    const bool tax = !inDentMemoOn(SysPara.HideInTax);
    const QList<QPair<const char*, bool>> rules{{"Bar_No", inDentMemoOn(SysPara.ScanBar)},
                                                {"IsAgentSale", inDentMemoOn(SysPara.AgentSale)},
                                                {"MidType_Name", inDentMemoOn(SysPara.FourDir)},
                                                {"Tax_Rate", tax},
                                                {"UnitPrice_Tax", tax && p1},
                                                {"InTax_Amt", tax && p1},
                                                {"Color_Name", !inDentMemoOn(SysPara.HideColor)},
                                                {"Row_Remark", inDentMemoOn(SysPara.ViewRow_Remark)},
                                                {"Unit_Price", p1},
                                                {"In_Amt", p1},
                                                {"SupplierCom_ID", false},
                                                {"ComUnit_ID", false}};
    for (const auto& [field, shown] : rules)
        if (!shown)
            hideColumn(QString::fromLatin1(field));
}

shared::SqlTerm TInDentMemoQry_F::FixedFilters() const
{
    // Service items are no order lines of this list.
    return {QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"),
                                                                  QStringLiteral("2"))
                + QStringLiteral(")<>'FW' "),
            {}};
}

QAction* TInDentMemoQry_F::menuItem(const char* name) const { return NamedItem(this, name); }

bool TInDentMemoQry_F::hasLine() const { return HasFocusedRow(dxDBGrid1); }

QString TInDentMemoQry_F::currentLine(const char* field) const { return FocusedText(dxDBGrid1, field); }

void TInDentMemoQry_F::UpdateCommandStates()
{
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    if (rows)
        btnPrintIn->setEnabled(true);
    BtnInmemo->setEnabled(rows);
    for (const char* name : {"NInModify", "NinView", "NInDentHis", "NInHis", "NInOutHis", "NRemainNum", "NMaterial",
                             "NOutHis"})
        if (QAction* a = menuItem(name))
            a->setEnabled(rows);
    // An order taken over by a supplier receipt is not modified here.
    if (rows && currentLine("Indent_State") == QStringLiteral("已回执"))
        BtnInmemo->setEnabled(false);
    menuItem("NInModify")->setEnabled(BtnInmemo->isEnabled());
}

void TInDentMemoQry_F::BtnInmemoClick()
{
    if (!menuItem("NInModify")->isEnabled() || !hasLine() || !DBVar->HasRight(QStringLiteral("BR")))
        return;
    if (currentLine("Material_ID").left(2).toUpper() == QLatin1String("FW"))
        return;
    hooks::shared::ReopenInDent(dxDBGrid1, QLatin1Char('E'));
    DBVar->SetFuncCaption(windowTitle());
}

void TInDentMemoQry_F::NinViewClick()
{
    if (!hasLine())
        return;
    hooks::shared::ReopenInDent(dxDBGrid1, QLatin1Char('0'));
    DBVar->SetFuncCaption(windowTitle());
}

void TInDentMemoQry_F::btnPrintInClick()
{
    if (!hasLine())
        return;
    hooks::reports::PrintPurchaseOrder(InDentLiteralSql(query()), currentLine("InDent_No"));
}

} // namespace purchasing
