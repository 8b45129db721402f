#pragma once
// Recent-input lists: what was typed into a free-text box, remembered per workstation in the
// program folder, in "<box name without its first letter>.emd" (eHandle_Man: Handle_Man.emd).
//   plain list  one entry a line, newest first, each text once (case ignored), stored as typed
//   keyed list  INI form, section "ini", one key per list key, value "A;B;C;" oldest first
// The operations are TDBVar methods (tdbvar.h, section "recent-input lists"). A box is any text
// control with a name: QLineEdit, QComboBox, QPlainTextEdit or QTextEdit.

#include <QString>

class QWidget;

QString InputBoxText(const QWidget* box);
void SetInputBoxText(QWidget* box, const QString& text);
