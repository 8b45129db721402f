/*
 * Lists order lines through the shared query form. The static declaration describes the SQL and
 * columns, the constructor adds the print button and finishes the grid, and the overrides decide
 * when a line's order may be modified and how it is reopened. Printing works from the SQL of the
 * open query and the order number of the current row.
 */
#include "purchasing/tindentmemoqry_f.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/purchasing.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TInDentMemoQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TInDentMemoQry_F");
    // The always-true condition lets further filters be appended uniformly with "and".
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
    // Kind and footer are independent: this column is declared as text and still asks for a sum,
    // as do Odd_Num and InTax_Amt.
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
    // Declared but not visible: the code belongs to the row without taking up a column on screen.
    // SupplierCom_ID and StorePos_ID are handled the same way.
    f(s("ComUnit_ID"), s("单位编号"), FieldKind::Text, false);
    f(s("Remark"), s("说明"));
    f(s("SupplierCom_ID"), s("供应商编号"), FieldKind::Text, false);
    f(s("StorePos_ID"), s("仓库编号"), FieldKind::Text, false);
    return d;
}

TInDentMemoQry_F::TInDentMemoQry_F(QWidget* parent)
    : TPaperMemoQry(declaration(), QStringLiteral("修改订单&E"), parent)
{
    btnPrintIn = addCommand(QStringLiteral("btnPrintIn"), QStringLiteral("打印订单&P"), [this] { btnPrintInClick(); });
    // Stays off until UpdateCommandStates finds an open query with rows.
    btnPrintIn->setEnabled(false);
    FormCreate();
    finishCreate(QStringLiteral("InDent_No"));
    // The column is looked up by name, so the grid must have its columns by now; this is why the
    // sort comes last.
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("Indent_State")), true, false);
}

void TInDentMemoQry_F::UpdateCommandStates()
{
    TPaperMemoQry::UpdateCommandStates();
    // This only switches the button on. If a later query comes back empty, nothing here switches
    // it off again, so btnPrintInClick checks for a row itself.
    if (query()->isOpen() && !query()->isEmpty())
        btnPrintIn->setEnabled(true);
}

// Only the exact state 已回执 refuses: a line in state 部分入库 may still be modified.
bool TInDentMemoQry_F::MayModify() const { return currentValue("Indent_State") != QStringLiteral("已回执"); }

void TInDentMemoQry_F::ReopenPaper(QChar mode) { hooks::purchasing::ReopenInDent(dxDBGrid1, mode); }

void TInDentMemoQry_F::btnPrintInClick()
{
    // Without a current row there is no order number to print.
    if (!hasRow())
        return;
    hooks::reports::PrintPurchaseOrder(InDentLiteralSql(query()), currentValue("InDent_No"));
}

} // namespace purchasing
