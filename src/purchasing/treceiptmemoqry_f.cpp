/*
 * Builds a date-ranged query over V_aReceipt with one row per receipt line, and reopens the
 * receipt behind the focused line. declaration() fills the field list first and derives the select
 * text from it, so the two cannot name different columns. The constructor hands the declaration to
 * the base, then sets captions, builds the window and sorts the grid. ReopenPaper() later reads
 * the focused row from that same grid.
 */
#include "purchasing/treceiptmemoqry_f.h"

#include <QAction>

#include "core/grid/tdatagrid.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"
#include "purchasing/reopenreceipt.h"
#include "shared/reopen/reopener.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TReceiptMemoQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TReceiptMemoQry_F");
    d.dateField = QStringLiteral("Receipt_Date");
    d.dateWord = QStringLiteral("开单日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    const FieldKind code = FieldKind::Code;
    const FieldKind real = FieldKind::Real;
    // Appends to d by reference, so the call order below is the field order. A call without the
    // optional arguments declares a visible text column with no footer.
    auto f = [&d](const QString& field, const QString& caption, FieldKind kind = FieldKind::Text, bool visible = true,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{field, caption, kind, visible, footer});
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    f(s("Receipt_State"), s("回执单状态"));
    f(s("List_No"), s("序号"), FieldKind::Number);
    f(s("RowNo"), s("行号"), FieldKind::Number);
    f(s("Receipt_No"), s("回执单号"), FieldKind::Text, true, QueryField::Count);
    f(s("Self_No"), s("自设单号"));
    f(s("Receipt_Date"), s("开单日期"), FieldKind::Date);
    f(s("InDent_No"), s("采购订单号"));
    // The goods and origin captions are read from SysPara while this function runs, so SysPara has
    // to be filled before the window is constructed; a later change does not reach an open window.
    f(s("Material_ID"), SysPara.GoodsTitle + s("号"));
    f(s("Material_Name"), SysPara.GoodsTitle + s("名称"), code);
    f(s("SupplierCom_Name"), s("供应商"), code);
    f(s("StorePos_Name"), s("仓库"), code);
    f(s("In_Num"), s("供货数量"), real, true, QueryField::Sum);
    f(s("InI_Num"), s("已入库数量"), real, true, QueryField::Sum);
    f(s("Odd_Num"), s("剩余数量"), real, true, QueryField::Sum);
    f(s("Unit_Price"), s("单价"), real);
    f(s("In_Amt"), s("采购金额"), real, true, QueryField::Sum);
    f(s("Tax_Rate"), s("税率"), real);
    f(s("UnitPrice_Tax"), s("含税单价"), real);
    f(s("InTax_Amt"), s("含税采购金额"), real, true, QueryField::Sum);
    f(s("Row_Remark"), s("备注"));
    f(s("Deliver_Addr"), s("交货地点"));
    f(s("Deliver_Date"), s("交货日期"), FieldKind::Date);
    f(s("MaterialBigType_Name"), s("大类"), code);
    f(s("MidType_Name"), s("中类"), code);
    f(s("MaterialTinyType_Name"), s("小类"), code);
    f(s("MaterialUnit_Name"), s("单位"), code);
    f(s("Material_Pattern"), s("规格型号"));
    f(s("Create_Addr"), SysPara.OriginTitle);
    f(s("IsAgentSale"), s("是否代销"));
    f(s("Color_Name"), s("颜色"), code);
    f(s("Lowest_Num"), s("最低库存"), real);
    f(s("Bar_No"), s("条码号"));
    f(s("Handle_Man"), s("经手人"));
    f(s("Input_Man"), s("录入人"));
    f(s("Input_Date"), s("录入日期"), FieldKind::Date);
    f(s("Remark"), s("说明"));
    // Declared invisible, yet still selected: the loop below tests the parameters' hidden list and
    // not the visible flag, so these ids stay readable from a row.
    f(s("SupplierCom_ID"), s("供应商编号"), FieldKind::Text, false);
    f(s("ComUnit_ID"), s("单位编号"), FieldKind::Text, false);
    f(s("StorePos_ID"), s("仓库编号"), FieldKind::Text, false);
    // Only the fields the parameters leave are read, from the view itself: its date expression has an
    // index of its own on aReceipt, and a derived table of the lines with only the needed lookups
    // measured slower to filter on it.
    QStringList listed;
    const QStringList hidden = PaperMemoHiddenFields();
    // Matches by field name. If the hidden list held Tax_Rate, the select would run
    // In_Amt,UnitPrice_Tax with nothing between, while d.fields would still contain the Tax_Rate
    // entry.
    for (const QueryField& field : d.fields)
        if (!hidden.contains(field.fieldName))
            listed << field.fieldName;
    // The condition 1=1 is true for each row; it leaves the text ending inside a where clause, so
    // further conditions can follow with "and".
    d.baseSql = QStringLiteral(" select ") + listed.join(QStringLiteral(",")) + QStringLiteral(" from V_aReceipt where 1=1 ");
    return d;
}

TReceiptMemoQry_F::TReceiptMemoQry_F(QWidget* parent)
    : TPaperMemoQry(declaration(), QStringLiteral("修改回执单&E"), parent)
{
    NamedItem(this, "NInModify")->setText(QStringLiteral("修改回执单"));
    NamedItem(this, "NinView")->setText(QStringLiteral("浏览回执单"));
    FormCreate();
    finishCreate(QStringLiteral("Receipt_No"));
    // Sorting comes after finishCreate() because the column is looked up by field name and must
    // exist by then.
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("Receipt_No")), true, false);
}

// The focused line's row alone goes to the reopener: after a save the list keeps the values of
// the last query until it is run again.
void TReceiptMemoQry_F::ReopenPaper(QChar mode)
{
    purchasing::ReopenReceipt(shared::ReopenSource::fromRow(shared::ReopenSource::fromGrid(dxDBGrid1).row()), mode);
}

} // namespace purchasing
