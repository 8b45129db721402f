/*
 * Prepares partner values for SQL: typed values chosen by column name, the column list and
 * question marks of a statement, and a test on a count. Column list and marks must be built for
 * the same number of columns, since the values bind by position.
 */
#include "masterdata/partnerform.h"

#include <QDate>
#include <QSet>

#include "core/statement.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"

namespace masterdata {

QVariant PartnerBound(const QString& column, const QString& text)
{
    if (!core::TypedBinds())
        return text;
    // Names are matched case-sensitively. A date or number column missing from these sets is bound
    // as plain text.
    static const QSet<QString> dates{
        QStringLiteral("BirthDay"),       QStringLiteral("EnrollmentBeg_Date"), QStringLiteral("EnrollmentEnd_Date"),
        QStringLiteral("Input_Date"),     QStringLiteral("StartCo_Date"),       QStringLiteral("GSPEnd_Date"),
        QStringLiteral("PermitEnd_Date"), QStringLiteral("LicenseEnd_Date"),    QStringLiteral("ImPower_Date")};
    static const QSet<QString> ints{QStringLiteral("CardType_ID"), QStringLiteral("CertifiType_ID"),
                                    QStringLiteral("csPay_EndDays")};
    static const QSet<QString> doubles{QStringLiteral("Tick_Amt"),  QStringLiteral("Agio_Rate"),
                                       QStringLiteral("ShouldGet_Amt"), QStringLiteral("Cheque_Odd"),
                                       QStringLiteral("Reg_Amt"),   QStringLiteral("ShouldPay_Amt")};
    const QString t = text.trimmed();
    if (dates.contains(column)) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        // Empty or impossible dates such as 2024-02-30 become NULL.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (ints.contains(column))
        return TMVarsFormat::SafeStrToInt(t);
    if (doubles.contains(column))
        return TMVarsFormat::SafeStrToFloat(t);
    return text;
}

QString PartnerColumns(const QStringList& columns) { return columns.join(QLatin1Char(',')); }

QString PartnerMarks(int count)
{
    // A count of 3 gives "?,?,?"; 0 gives an empty string.
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

bool PartnerCountAbove0(const QString& sql, const QVariantList& values)
{
    // n stays empty if nothing is read, which counts as none. Other text than "0" passes, so the
    // query must return a plain count.
    QString n;
    TMVarsSql::GetSqlValue(sql, values, n);
    return !n.isEmpty() && n != QLatin1String("0");
}

} // namespace masterdata
