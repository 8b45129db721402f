/*
 * Describes the staff query as data and hands it to the shared query form. The static declaration
 * is built first and passed to the base constructor, and FormCreate runs once the base part
 * exists. After that the name column gets its footer text, a record count starting at 0.
 */
#include "masterdata/tstuffqry_f.h"

#include "core/grid/tdatagrid.h"

using shared::FieldKind;
using shared::QueryField;

shared::QueryDeclaration TStuffQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TStuffQry_F");
    d.baseSql = QStringLiteral(" select * from aStuff where 1=1 ");
    d.unitFilter = false;
    d.ownRecords.clear();
    d.fields = {
        {QStringLiteral("Stuff_ID"), QStringLiteral("序号"), FieldKind::Number},
        {QStringLiteral("Stuff_Name"), QStringLiteral("员工姓名"), FieldKind::Text, true, QueryField::Count},
        {QStringLiteral("Stuff_Abbr"), QStringLiteral("简码")},
        {QStringLiteral("Stuff_No"), QStringLiteral("员工工号")},
        {QStringLiteral("Duty"), QStringLiteral("职务")},
        {QStringLiteral("Tel"), QStringLiteral("电话")},
        {QStringLiteral("Stuff_Addr"), QStringLiteral("通讯地址")},
        {QStringLiteral("Remark"), QStringLiteral("备注")},
    };
    return d;
}

TStuffQry_F::TStuffQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    FormCreate();
    // A negative index means the grid has no such column, and the footer is then left alone.
    if (const int name = grid()->columnIndex(QStringLiteral("Stuff_Name")); name >= 0)
        grid()->setColumnFooterFormat(name, QStringLiteral("记录数：0"));
}
