/*
 * Turns the cell texts of a document line into numbers and dates and writes such values back as
 * text.
 */
#include "shared/docentry/docline.h"

#include <QRegularExpression>

#include "core/tmvars_format.h"

namespace shared {

double CellNumber(const QString& text)
{
    // "1,234.50" is read as 1234.50; a text without a comma is passed on without making a copy.
    if (!text.contains(QLatin1Char(',')))
        return TMVarsFormat::SafeStrToFloat(text);
    return TMVarsFormat::SafeStrToFloat(QString(text).remove(QLatin1Char(',')));
}

double DocLine::num(LineRole role) const { return CellNumber(cells_[index(role)]); }

QDate DocLine::date(LineRole role) const
{
    const QString t = text(role).trimmed();
    if (t.isEmpty())
        return QDate();
    // Valid-until cells hold the date as eight digits ("20281231").
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    // Eight digits never reach StrToDateDef: "20281331" matches the pattern and comes back as an
    // invalid date.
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
