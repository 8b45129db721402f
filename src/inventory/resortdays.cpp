/*
 * Rebuilds the stock age work table for one end date. ComputeResortDays clears the table and fills
 * it with one statement from ResortDaysFillSql, both inside a transaction that is committed last,
 * so a cancel or failure before that keeps the old contents. Progress is reported between the
 * steps, and these are the points where the user can stop the run.
 */
#include "inventory/resortdays.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace inventory {

namespace {

// Decimals of the quantity format: a line's stock is what its quantity text would show.
int quantityDecimals()
{
    // The format "0.00" gives 2 and "0.##" also gives 2; counting stops at the first other
    // character, so a suffix after the decimals does not matter.
    const QString f = TMVarsFormat::NumFmt;
    const qsizetype dot = f.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    int n = 0;
    for (qsizetype i = dot + 1; i < f.size() && (f.at(i) == QLatin1Char('0') || f.at(i) == QLatin1Char('#')); ++i)
        ++n;
    return n;
}

QVariant dateValue(const QDate& d)
{
    // The same day is bound as a date or as "yyyy-MM-dd" text, depending on whether the connection
    // takes typed values.
    return core::TypedBinds() ? QVariant(d) : QVariant(d.toString(QStringLiteral("yyyy-MM-dd")));
}

bool failed(const QSqlQuery& q, const QString& sql)
{
    // Returning false lets callers report and return their own result in one expression.
    TMVarsSql::ReportReadError(sql, q);
    return false;
}

} // namespace

shared::SqlTerm ResortDaysFillSql(const QDate& endDate, const shared::SqlTerm& conditions, const QDate& today)
{
    // Lines of every audit state enter; under the stock-in audit an unaudited line received nothing.
    const QString received = SysPara.Need_InAudit == QLatin1String("Y")
                                 ? QStringLiteral("case when Audit_State='V' then coalesce(In_Num,0) else 0 end")
                                 : QStringLiteral("coalesce(In_Num,0)");
    const QString soldAudit = SysPara.NeedAudit == QLatin1String("Y") ? QStringLiteral(" and Audit_State='V' ") : QString();
    // The conditions name the view's columns; without them the lines are read bare.
    const QString lots = conditions.isEmpty() ? QStringLiteral("aAuditor") : QStringLiteral("V_aAuditor");
    QString lotFilters = conditions.sql;
    // From today on, lines already used up can be skipped by their current counters. For a past
    // date they must stay in, since a line sold out now may still have held stock then.
    if (endDate >= today)
        lotFilters += QStringLiteral(" and In_Num>Out_Num ");
    const QString sql = core::Statement(QStringLiteral("ResortDaysFill"),
                                        {lots, received, soldAudit, QString::number(quantityDecimals()), lotFilters});
    // Rows of the end date count whatever their time of day.
    const QVariant end = dateValue(endDate);
    // An exclusive bound: for 2024-03-31 it is 2024-04-01, so a row at 18:00 on the 31st is
    // included.
    const QVariant next = dateValue(endDate.addDays(1));
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // The values follow the placeholders of the statement text; the conditions' values sit in the
    // middle because their filters do.
    QVariantList values{end, unit, next};
    values += conditions.values;
    values += QVariantList{unit, next, unit};
    return {sql, values};
}

ResortDaysResult ComputeResortDays(const QDate& endDate, const shared::QueryConditions& conditions,
                                   const ResortDaysProgress& progress)
{
    // Without a progress function the run cannot be cancelled.
    auto report = [&progress](int percent, const QString& status) { return !progress || progress(percent, status); };
    if (!report(20, QString()))
        return ResortDaysResult::Cancelled;
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    if (!tx.isOpen()) {
        TMVarsMsg::ShowError(tx.errorText());
        return ResortDaysResult::Failed;
    }
    const QString clear = SQLLang.ClearTableWord + QStringLiteral(" rResortDays");
    QSqlQuery q(db);
    if (!q.exec(clear))
        return failed(q, clear), ResortDaysResult::Failed;
    if (!report(30, QStringLiteral("正在统计") + SysPara.GoodsTitle))
        return ResortDaysResult::Cancelled;
    const shared::SqlTerm fill = ResortDaysFillSql(endDate, conditions.sql(), QDate::currentDate());
    if (!q.prepare(fill.sql))
        return failed(q, fill.sql), ResortDaysResult::Failed;
    for (const QVariant& v : fill.values)
        q.addBindValue(v);
    if (!q.exec())
        return failed(q, fill.sql), ResortDaysResult::Failed;
    q.finish();
    // Still before the commit, so cancelling here discards the rows just written.
    if (!report(100, QString()))
        return ResortDaysResult::Cancelled;
    if (!tx.commit()) {
        TMVarsMsg::ShowError(tx.errorText());
        return ResortDaysResult::Failed;
    }
    return ResortDaysResult::Done;
}

} // namespace inventory
