/*
 * Reads a picker row by field name: names match without regard to case, and the position found
 * serves both the texts and the raw values. The readers look a name up before they test whether
 * the row was accepted, so a wrong name is reported on a row nobody chose as well. Numbers come
 * from the trimmed text, while dates prefer the raw value.
 */
#include "core/picker/pickedrow.h"

#include "core/missingname.h"
#include "core/tmvars_format.h"

PickedRow::PickedRow(const QString& source, const QStringList& fields, const QStringList& values, bool accepted,
                     const QVariantList& raw)
    : m_source(source), m_fields(fields), m_values(values), m_raw(raw), m_accepted(accepted)
{
    // Padding makes an index found in m_fields valid in m_values too; m_raw is not padded, so
    // date() tests its size.
    while (m_values.size() < m_fields.size())
        m_values.append(QString());
}

int PickedRow::indexOf(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    // A picker that never opened knows no names: there is nothing to check against.
    if (!m_fields.isEmpty())
        ReportMissingName(m_source, QStringLiteral("field"), field);
    return -1;
}

bool PickedRow::has(const QString& field) const
{
    for (const QString& f : m_fields)
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString PickedRow::text(const QString& field) const
{
    const int i = indexOf(field);
    return m_accepted && i >= 0 ? m_values[i].trimmed() : QString();
}

double PickedRow::num(const QString& field) const
{
    return TMVarsFormat::SafeStrToFloat(text(field));
}

QDate PickedRow::date(const QString& field) const
{
    const int i = indexOf(field);
    if (!m_accepted || i < 0)
        return {};
    if (i < m_raw.size()) {
        const QVariant& v = m_raw[i];
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate();
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().date();
    }
    const QString t = m_values[i].trimmed();
    QDate d = QDate::fromString(t, TMVarsFormat::ShortDateFormat);
    // The cut to ten characters drops a time part: "2024-03-05 10:20:00" is read as "2024-03-05".
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}
