#pragma once
// Applies the steps of a command row to the window it created: a real window of a later
// subsystem (fields as Qt properties, methods as invokable slots, controls found by objectName)
// or the placeholder that stands in for it.

#include <QString>

#include "core/menu/commandtable.h"

class QWidget;
class QObject;

namespace menu {

// "{goods}" in a step's text is the goods word of the system parameters.
QString expandText(const QString& text, const QString& goodsWord);

// On a placeholder: makes every control the row touches, so the steps find them.
void prepareControls(QWidget* form, const Command& command);

// One step; false when the window lacks the control or method it names.
bool applyStep(QWidget* form, const Step& step, const QString& goodsWord);

// The child of that name (widget, menu item or grid column), or nullptr.
QObject* findControl(QWidget* form, const QString& name);

} // namespace menu
