/*
 * Queries vehicle purchase orders by order date and prints the focused one. The declaration
 * supplies statement and fields to the base form, which runs the query and calls
 * UpdateCommandStates; that keeps the print button in step with the focused row. Button and double
 * click share one print method.
 */
#include "repair/tcarpreqry_f.h"

#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace repair {

shared::QueryDeclaration TCarPreQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TCarPreQry_F");
    d.baseSql = QStringLiteral(" select * from V_bCarPre where 1=1 ");
    d.dateField = QStringLiteral("CarPre_Date");
    d.dateWord = QStringLiteral("订购日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};
    const FieldKind date = FieldKind::Date, num = FieldKind::Real;
    // The order number carries the record count of the footer, and the amounts below carry sums.
    d.field("CarPre_No", "订购单号", FieldKind::Text, true, QueryField::Count);
    d.field("CarPre_Date", "订购日期", date);
    d.field("Buy_Name", "购车人");
    d.field("PrePay_Amt", "订金", num, true, QueryField::Sum);
    d.field("Pre_Num", "数量", num, true, QueryField::Sum);
    // Of the numeric fields this one has no footer sum, since adding up unit prices gives no
    // useful figure.
    d.field("UnitPrice", "单价", num);
    d.field("Car_Type", "车型");
    d.field("Car_Status", "颜色");
    d.field("Plate_Name", "牌照名称");
    d.field("Plate_Fee", "办理牌照费", num, true, QueryField::Sum);
    d.field("All_Amt", "总价", num, true, QueryField::Sum);
    d.field("Tel", "车主电话");
    d.field("IDNo", "身份证号");
    d.field("Pick_Date", "提货日期", date);
    d.field("Addr", "现住址");
    d.field("BuySign_Name", "购车人签字");
    d.field("BuySign_Date", "购车人签字日期", date);
    d.field("Com_Name", "本单位名称");
    d.field("ComSign_Date", "本单位签字日期", date);
    d.field("Input_Man", "录入人");
    d.field("Input_Date", "录入日期", date);
    d.field("Content", "补充内容");
    d.field("Statement", "声明");
    return d;
}

TCarPreQry_F::TCarPreQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    // Added before FormCreate and disabled from the start, as no row can be focused before the
    // first query.
    btnPrint = addCommand(QStringLiteral("btnPrint"), QStringLiteral("打印订购单&P"), [this] { btnPrintClick(); });
    btnPrint->setEnabled(false);
    FormCreate();
    // The order number is the grid's key: ascending.
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("CarPre_No")), true, false);
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { btnPrintClick(); });
}

void TCarPreQry_F::UpdateCommandStates() { btnPrint->setEnabled(shared::HasFocusedRow(dxDBGrid1)); }

void TCarPreQry_F::btnPrintClick()
{
    // A double click does not pass through the button, so its disabled state gives no protection
    // here and the row is tested again.
    if (!shared::HasFocusedRow(dxDBGrid1))
        return;
    // The statement of the last query goes along with its values written in as literals, together
    // with the number that picks the one order.
    hooks::reports::PrintCarPurchaseOrder(shared::LiteralQuerySql(query()), currentValue(QStringLiteral("CarPre_No")));
}

} // namespace repair
