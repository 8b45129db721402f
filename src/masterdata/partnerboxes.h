#pragma once
// The customer and supplier windows' boxes as plain values: each box named "e" + column.

#include <QVariantMap>

#include "masterdata/partnerform.h"

class FormBuilder;
class InputCheck;
class QLineEdit;
class QPushButton;
class QWidget;

namespace shared {
class TRecordEditor;
}

namespace masterdata {

// Every box under back named "e" + column: a line edit's or list's text, a date box's date as
// "YYYY-MM-DD", a memo's text.
PartnerValues ReadPartnerBoxes(const QWidget* back);
// The columns given into their boxes (dates of date boxes included).
void WritePartnerBoxes(QWidget* back, const PartnerValues& values, const QStringList& columns);
// A record into the boxes of its columns: dates as "YYYY-MM-DD" (the empty date as empty), the
// trimmed fields trimmed, a list's item chosen by its text (none when none matches).
void LoadPartnerBoxes(QWidget* back, const QVariantMap& record, const QStringList& trimmed);
// A refusal for the family's check (a refusal without a message is not added).
void AddPartnerFault(InputCheck& check, QWidget* window, const Fault& fault);

// A control made with b.make takes a labelled row as b.lineEdit would give it (label "l" + name
// without its 'e').
void AddLabelledBox(FormBuilder& b, QWidget* control, const QString& label);
// A code box with its pick button and, beside them, its name panel (tag -1, read-only).
QLineEdit* AddCodeBox(FormBuilder& b, const char* name, const char* namePanel, const QString& label, int maxLength);
// The name of a code box's value into its panel (empty when not found).
void LookupCodeName(QLineEdit* box, QLineEdit* panel, const char* table, const char* keyField, const char* nameField);
// The bar of a partner editor: "查询修改&Q", no Modify and Delete (the partner queries do both),
// and its "成批新建&B" button, returned.
QPushButton* SetUpPartnerBar(shared::TRecordEditor* window);
// A button of the window's own in the button bar (tag -1), before the bar's stretch.
QPushButton* AddBarButton(shared::TRecordEditor* window, const char* name, const QString& caption);
// Enter in a typed date box: an empty or valid date (completed in the box) passes; otherwise the
// date message is shown and false returned.
bool DateBoxPasses(QLineEdit* box);
// The date chooser from the box's date; a chosen date replaces the text.
void PickDateInto(QLineEdit* box);
// A batch-entry window (registered by its library, a placeholder until then), modal, sized to the
// screen width minus one and 538 or 678 high.
void OpenPartnerBatch(const char* formClass, const QString& caption, const QString& typeId = QString(),
                      const QString& typeName = QString());
// The batch-entry windows' size: screen width − 1, and 538 high on a screen narrower than 1024
// pixels, else 678.
void SizeBatchWindow(QWidget* window);

} // namespace masterdata
