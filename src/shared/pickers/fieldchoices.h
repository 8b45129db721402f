#pragma once
// Small choosers that return a value rather than a record: the condition value of the query
// forms, a fixed list, the audit state, a date and the goods of the alternative models.

#include <QString>
#include <QStringList>

namespace shared {

// The picker that fits the query field; the choice in CodeResult.crFields ([0] the code, [1] the
// name); a field without a picker opens nothing.
void PickFieldValue(const QString& fieldName, const QString& text);
// The fixed list chooser, modal; the choice in CodeResult.crFields[0], empty on cancel. Nothing
// happens while one is already showing. current is not used: no entry is preselected.
void ShowListChoice(const QString& caption, const QStringList& items, const QString& current);
// crFields[0] "V", "U" or "I", crFields[1] the word chosen.
void PickAuditState();
// The date chosen in the calendar dialog in the short date format; empty on cancel. The dialog
// starts at dateText, or at the business date when that is no date.
QString PickDate(const QString& dateText);
// The goods of the listed models (comma-separated) other than the goods itself.
void PickAltModelGoods(const QString& materialId, const QString& patternList);
// The goods filter PickAltModelGoods hands to the goods picker (models quoted).
QString AltModelFilter(const QString& materialId, const QString& patternList);

} // namespace shared
