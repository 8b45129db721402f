#include "shared/docentry/docline.h"

#include <QRegularExpression>

#include "core/tmvars_format.h"

namespace shared {

double DocLine::num(LineRole role) const
{
    const QString& t = cells_[index(role)];
    if (!t.contains(QLatin1Char(',')))
        return TMVarsFormat::SafeStrToFloat(t);
    return TMVarsFormat::SafeStrToFloat(QString(t).remove(QLatin1Char(',')));  // amounts as shown
}

QDate DocLine::date(LineRole role) const
{
    const QString t = text(role).trimmed();
    if (t.isEmpty())
        return QDate();
    // Valid-until cells hold the date as eight digits ("20281231").
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (eightDigits.match(t).hasMatch())
        return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return TMVarsFormat::StrToDateDef(t);
}

DocLine& DocLine::setNum(LineRole role, double value) { return set(role, TMVarsFormat::FormatNum(value)); }

DocLine& DocLine::setDate(LineRole role, const QDate& value)
{
    return set(role, value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

}  // namespace shared
