/*
 * Declares the query on other units' stock: view, fields and captions, the fixed filters added to
 * it, and the rule that sorts a goods number into service or goods.
 */
#include "inventory/remainnum.h"

#include "core/tsqllang.h"
#include "core/tsyspara.h"

using shared::FieldKind;
using shared::QueryField;

namespace inventory {

shared::QueryDeclaration RemainNumDeclaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryRemainNum_F");
    d.baseSql = QStringLiteral(" select * from V_aRemainNum where 1=1 ");
    d.variant = shared::QueryVariant::NoDateRange;
    d.unitFilter = true;
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    d.field("ComUnit_ID", "单位编号", FieldKind::Text, true, QueryField::Count);
    d.field("ComUnit_Name", "单位名称", FieldKind::Code);
    d.field("End_Date", "截止日期", FieldKind::Date);
    // These two captions are built at run time from the configured goods word, so they are
    // appended directly instead of passed as literals.
    d.fields.append(QueryField{QStringLiteral("Material_ID"), goods + QStringLiteral("号")});
    d.fields.append(QueryField{QStringLiteral("Material_Name"), goods + QStringLiteral("名称"), FieldKind::Code});
    d.field("Remain_Num", "库存数量", FieldKind::Real, true, QueryField::Sum);
    d.field("Create_Man", "经手人");
    return d;
}

shared::SqlTerm RemainNumFilters()
{
    // SubstrArgs writes the arguments in the active dialect's form. A NULL quantity fails the
    // comparison and is left out as well.
    return {QStringLiteral(" and Remain_Num<>0 and substring(")
                + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                + QStringLiteral(")<>'FW' "),
            {}};
}

QChar RemainNumGoodsKind(const QString& materialId)
{
    // Uppercasing makes "fw01" and "FW01" both give 'F'.
    return materialId.left(2).toUpper() == QLatin1String("FW") ? QLatin1Char('F') : QLatin1Char('M');
}

} // namespace inventory
