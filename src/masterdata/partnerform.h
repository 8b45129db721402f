#pragma once
// What the customer and supplier editors share below their windows: the form's values as plain
// data (column -> text as shown), an input check's refusal as data, and values bound by column.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/form/fault.h"

namespace masterdata {

using PartnerValues = QMap<QString, QString>;  // column -> text


// A column's value as it is bound: on Firebird dates (empty: NULL) and numbers typed, on SQL
// Server the text (the batch quotes it).
QVariant PartnerBound(const QString& column, const QString& text);

// "c1,c2,..." and "?,?,...".
QString PartnerColumns(const QStringList& columns);
QString PartnerMarks(int count);

// Counts ("0" when none); an unreadable count counts as none.
bool PartnerCountAbove0(const QString& sql, const QVariantList& values);

} // namespace masterdata
