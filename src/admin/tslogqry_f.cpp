/*
 * Declares the two log queries, which differ in form name and table and share columns, date field
 * and date rule through LogQueryDeclaration().
 */
#include "admin/tslogqry_f.h"

#include <QComboBox>

namespace admin {

// The table name goes into the SQL text as it is, so pass a fixed name. "where 1=1" lets each
// further condition be added with "and".
shared::QueryDeclaration LogQueryDeclaration(const QString& formName, const QString& table)
{
    shared::QueryDeclaration d;
    d.formName = formName;
    d.baseSql = QStringLiteral(" select * from ") + table + QStringLiteral(" where 1=1 ");
    d.dateField = QStringLiteral("Opr_Date");
    d.dateWord = QStringLiteral("操作日期");
    d.variant = shared::QueryVariant::EndDatePlusOne;
    d.unitFilter = false;
    d.ownRecords = {};
    d.field("LogID", "序号", shared::FieldKind::Number);
    d.field("Opr_Date", "操作日期", shared::FieldKind::Date);
    d.field("Operator_Name", "操作员名称");
    d.field("Opr_Text", "内容");
    return d;
}

TsLogQry_F::TsLogQry_F(QWidget* parent)
    : TQueryForm(LogQueryDeclaration(QStringLiteral("TsLogQry_F"), QStringLiteral("sLog")), parent)
{
    FormCreate();
}

TskLogQry_F::TskLogQry_F(QWidget* parent)
    : TQueryForm(LogQueryDeclaration(QStringLiteral("TskLogQry_F"), QStringLiteral("skLog")), parent)
{
    FormCreate();
    eCondition->setFixedWidth(81);
}

} // namespace admin
