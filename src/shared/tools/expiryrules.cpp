/*
 * Works out due dates, mostly as SQL text built around the login date. WarnDateFilterSql returns a
 * condition to append to a query's where clause, with birthdays compared by month and day and
 * other fields by full date. RefreshAuditStatesSql just builds its update statements, and
 * RefreshAuditStates runs them with the current settings. CalcValidDate and CheckDateText answer
 * with an empty string when there is no usable date.
 */
#include "shared/tools/expiryrules.h"

#include <QDate>
#include <QStringList>

#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_lunar.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace shared {

namespace {

// The lunar date of a solar one as a calendar date (a lunar day 30 in a shorter month is read as
// that month's last day); invalid outside the calendar's years.
QDate lunarAsDate(const QDate& solar)
{
    // Lunar month and day numbers are placed in the ordinary calendar: a lunar 2023-02-30 becomes
    // 2023-02-28. Text without three parts gives an invalid date, which callers must check.
    const QStringList parts = TMVarsLunar::SolarToLunarText(solar).split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    const QDate first(parts[0].toInt(), parts[1].toInt(), 1);
    if (!first.isValid())
        return {};
    return first.addDays(qMin(parts[2].toInt(), first.daysInMonth()) - 1);
}

QString monthDay(const QDate& d) { return d.toString(QStringLiteral("MM-dd")); }

} // namespace

QString WarnDateFilterSql(const QString& field, int days)
{
    const QDate today = TMVarsFormat::LogDateValue;
    const QString until = SQLLang.Quote(TMVarsFormat::DateToText(today.addDays(days)));
    if (field == QLatin1String("BirthDay1") || field == QLatin1String("BirthDay2")) {
        const bool lunar = field == QLatin1String("BirthDay2");
        const QString mmdd = core::Statement(QStringLiteral("BirthMonthDay"));
        const QDate base = lunar ? lunarAsDate(today) : today;
        QString sql = lunar ? QStringLiteral(" and Birth_Cal='阴历' ") : QStringLiteral(" and Birth_Cal<>'阴历' ");
        // Without a lunar date for today there is nothing to compare with, so the calendar
        // condition alone is returned and every lunar birthday passes.
        if (!base.isValid())
            return sql;
        const QDate end = base.addDays(days);
        if (end >= base.addYears(1))
            return sql;  // the window holds every day of the year
        // A login on 2024-12-20 with 20 days ends on 2025-01-09, so solar birthdays from '12-20'
        // on or up to '01-09' match.
        const QString from = SQLLang.Quote(monthDay(base));
        const QString to = SQLLang.Quote(monthDay(end));
        // "MM-DD" texts order within one year only: a window past 12-31 takes both ends of it.
        if (end.year() != base.year())
            return sql + QStringLiteral(" and (") + mmdd + QStringLiteral(">=") + from + QStringLiteral(" or ") + mmdd
                + QStringLiteral("<=") + to + QStringLiteral(") ");
        return sql + QStringLiteral(" and ") + mmdd + QStringLiteral(" between ") + from + QStringLiteral(" and ") + to
            + QLatin1Char(' ');
    }
    // This and the document dates below have no lower limit, so rows already overdue are selected
    // as well.
    if (field == QLatin1String("Get_Days"))
        return QStringLiteral(" and DuePay_Date<=") + until + QLatin1Char(' ');
    if (field == QLatin1String("LicenseEnd_Date") || field == QLatin1String("PermitEnd_Date")
        || field == QLatin1String("GSPEnd_Date"))
        return QStringLiteral(" and ") + field + QStringLiteral("<=") + until + QLatin1Char(' ');
    // Other fields start at the login date, which leaves past dates out. The field name enters the
    // SQL as it stands and must be a column name.
    return QStringLiteral(" and ") + field + QStringLiteral(" between ") + SQLLang.Quote(TMVarsFormat::DateToText(today))
        + QStringLiteral(" and ") + until + QLatin1Char(' ');
}

QString CalcValidDate(const QDate& start, const QString& goodsId)
{
    int months = 0;
    if (!goodsId.isEmpty()) {
        QString value;
        // Valid_Year is used as a number of months, despite its name. An empty goodsId or a failed
        // lookup leaves 0, which gives an empty result.
        if (TMVarsSql::GetSqlValue(QStringLiteral("select Valid_Year from aMaterial where Material_ID=?"), {goodsId}, value))
            months = TMVarsFormat::SafeStrToInt(value.trimmed());
    }
    if (months <= 0 || !start.isValid())
        return {};
    // The last valid day is the one before the period repeats: 2024-03-15 with 24 months gives
    // 20260314, or 202603 in the month form.
    const QDate d = start.addMonths(months).addDays(-1);
    return d.toString(SysPara.AutoValidToMonth == QLatin1String("Y") ? QStringLiteral("yyyyMM") : QStringLiteral("yyyyMMdd"));
}

QString CheckDateText(const QString& text)
{
    if (text.isEmpty())
        return {};
    return TMVarsFormat::StrToDateDef(text).isValid() ? text : QString();
}

QString RefreshAuditStatesSql(int kind, char edition, const QString& date)
{
    const bool gsp = edition == '1' || edition == '3' || edition == '5';
    // The comparison is strict, so a document that ends on the given date itself still counts as
    // valid.
    const QString before = QStringLiteral("<") + SQLLang.Quote(date) + QStringLiteral("; ");
    QString sql;
    // Writes one update per date field, so a single expired document is enough to mark the
    // partner. The list is taken by value because the GSP date may be added to it.
    auto mark = [&](const char* table, const char* state, QStringList fields) {
        if (gsp)
            fields << QStringLiteral("GSPEnd_Date");
        for (const QString& f : fields)
            sql += QStringLiteral(" update %1 set %2='未审核' where %3").arg(QLatin1String(table), QLatin1String(state), f) + before;
    };
    if (SysPara.SupplierMustAudit == QLatin1String("Y") && (kind == 0 || kind == 1))
        mark("cSupplierCom", "Audit_SState", {QStringLiteral("PermitEnd_Date"), QStringLiteral("LicenseEnd_Date"), QStringLiteral("ImPower_Date")});
    if (SysPara.ClientMustAudit == QLatin1String("Y") && (kind == 0 || kind == 2))
        mark("aClient", "Audit_CState", {QStringLiteral("PermitEnd_Date"), QStringLiteral("LicenseEnd_Date")});
    return sql;
}

void RefreshAuditStates(int kind)
{
    const QString sql = RefreshAuditStatesSql(kind, SysPara.EditionNo, TMVarsFormat::LogDate);
    // With neither audit setting in force there is nothing to run, and the caption and busy bar do
    // not appear.
    if (sql.isEmpty())
        return;
    const QString who = kind == 1 ? QStringLiteral("供应商") : kind == 2 ? QStringLiteral("客户") : QStringLiteral("供应商及客户");
    TDBVarOpLog::ShowFuncCaption(QStringLiteral("正在刷新") + who + QStringLiteral("的审核状态"));
    TDBVarProgress::StepBusy(30);
    TMVarsSql::ExecSqlTran(sql);
    TDBVarOpLog::CloseFuncCaption();
}

} // namespace shared
