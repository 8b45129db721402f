#pragma once
// The data of the custom formats ("自定义格式") of sales-out documents, stock-in documents and
// price labels: one query whose columns carry Chinese captions (the field names the designer
// shows), the template file per document type, and the fields an edition does not show.

#include <QString>
#include <QStringList>

#include "core/picker/popcoderules.h"
#include "shared/tools/gridroutines.h"

namespace printing {

struct TDataRows;

// "RptOut", "RptIn", "RptPrice"; empty for a type without custom formats.
QString CustomFormatFolder(const QString& docType);
// The right that printing the type asks for: B2, B1, WL.
QString CustomFormatRight(const QString& docType);
// The query of the document (of the unit) or, for price labels, of the goods the base query selects;
// fields: the captions in column order.
popcode::BoundSql CustomFormatSql(const QString& docType, const QString& docNo, const QString& baseSql, bool nonePrice,
                                  const shared::PrintItemChoices& items, const QString& unit, QStringList* fields = nullptr);
// Fields left out of the designer's data for the edition ('0' to '8').
QStringList CustomFormatHiddenFields(const QString& docType, char edition);
// Runs the query and reads every row under the field names; false when it failed (the failure was
// shown).
bool ReadCustomRows(const popcode::BoundSql& query, const QStringList& fields, TDataRows& rows);

} // namespace printing
