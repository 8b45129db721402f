/*
 * Turns the step list of a command row into calls on a live window. prepareControls has to run
 * first on a placeholder form, because the later lookups by object name would otherwise find
 * nothing there; on other forms it does nothing. applyStep then handles one step per call: kinds
 * that address the window itself, or that need a lookup of their own, return early, and the rest
 * share one lookup and a switch. Nothing is kept between calls, so the order of effects is the
 * order in which the caller passes the steps.
 */
#include "core/menu/formsteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QStatusBar>
#include <QWidget>

#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/placeholderform.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"

namespace menu {

// Replaces every occurrence: "New {goods}" with the goods word "Item" gives "New Item". Text
// without the mark comes back unchanged.
QString expandText(const QString& text, const QString& goodsWord)
{
    QString t = text;
    return t.replace(QLatin1String("{goods}"), goodsWord);
}

QObject* findControl(QWidget* form, const QString& name)
{
    // The empty name is refused here because findChild given a null name matches any child, so a
    // step without a target would change an arbitrary control.
    if (!form || name.isEmpty())
        return nullptr;
    return form->findChild<QObject*>(name);
}

void prepareControls(QWidget* form, const Command& command)
{
    auto* placeholder = qobject_cast<TPlaceholderForm*>(form);
    if (!placeholder)
        return;
    for (const Step& s : command.steps) {
        switch (s.kind) {
        // These kinds name a property, a method or nothing at all, so no control is made for them.
        case Step::Field:
        case Step::Call:
        case Step::SetupLook:
            break;
        default:
            // A Caption step with an empty target means the window title and needs no control.
            if (!s.target.isEmpty())
                placeholder->ensureControl(s.target, command.newCaption);
        }
    }
}

namespace {

// The QWidget branch must stay last: labels, buttons, group boxes, edits and status bars are
// widgets too, and would get a window title instead of their visible text.
bool setCaption(QObject* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* bar = qobject_cast<QStatusBar*>(control)) {
        // The first panel of a status bar made of labels, else its message.
        if (auto* first = bar->findChild<QLabel*>())
            first->setText(text);
        else
            bar->showMessage(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setWindowTitle(text);
    else
        return false;
    return true;
}

// QAction is not a widget, so it has its own branch; any other object gets a "visible" property.
bool setShown(QObject* control, bool shown)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setVisible(shown);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setVisible(shown);
    else if (control)
        control->setProperty("visible", shown);  // a grid column
    else
        return false;
    return true;
}

// A placeholder only records the call, with an invalid QVariant when there is no argument. On
// other forms the result is false if no invokable method fits the name and argument.
bool callMethod(QWidget* form, const QString& method, const QString& argument)
{
    if (auto* placeholder = qobject_cast<TPlaceholderForm*>(form)) {
        placeholder->recordCall(method, argument.isEmpty() ? QVariant() : QVariant(argument));
        return true;
    }
    const QByteArray name = method.toLatin1();
    // The direct connection runs the method before this returns, so the next step sees its
    // effects.
    if (argument.isEmpty())
        return QMetaObject::invokeMethod(form, name.constData(), Qt::DirectConnection);
    // Only the exact text "true" gives true; any other non-empty argument, such as "True", is
    // passed as false.
    const bool flag = argument == QLatin1String("true");
    return QMetaObject::invokeMethod(form, name.constData(), Qt::DirectConnection, Q_ARG(bool, flag));
}

} // namespace

// The form must not be null, since several kinds use it without a check.
bool applyStep(QWidget* form, const Step& step, const QString& goodsWord)
{
    const QString value = expandText(step.value, goodsWord);
    if (step.kind == Step::Field) {
        form->setProperty(step.target.toLatin1().constData(), value);
        return true;
    }
    // The call gets the raw step value, not the expanded one.
    if (step.kind == Step::Call)
        return callMethod(form, step.target, step.value);
    if (step.kind == Step::SetupLook) {
        TMVarsForms::SetupFormLook(form);
        return true;
    }
    if (step.kind == Step::LoadLayout) {
        QObject* grid = findControl(form, step.target);
        // A placeholder's grid stands in for one and has no layout to load.
        if (auto* dataGrid = qobject_cast<TDataGrid*>(grid); dataGrid && MVars)
            TMVarsGrid::LoadGridLayout(dataGrid);
        // Success means that the named object exists, even when no layout was loaded.
        return grid != nullptr;
    }
    // Must come before the lookup below, which returns nullptr for an empty target and would fail
    // the step.
    if (step.kind == Step::Caption && step.target.isEmpty()) {
        form->setWindowTitle(value);
        return true;
    }
    QObject* control = findControl(form, step.target);
    if (!control)
        return false;
    switch (step.kind) {
    case Step::Caption:
        return setCaption(control, value);
    case Step::Show:
        return setShown(control, true);
    case Step::Hide:
    case Step::HideColumn:
        return setShown(control, false);
    case Step::Hint:
        if (auto* action = qobject_cast<QAction*>(control))
            action->setToolTip(value);
        else if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setToolTip(value);
        return true;
    case Step::ReadOnly:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setReadOnly(true);
            edit->setProperty("lookupHidden", true);
            return true;
        }
        return false;
    case Step::Text:
        return setCaption(control, value);
    case Step::Clear:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->clear();
            return true;
        }
        return false;
    case Step::Uncheck:
        if (auto* box = qobject_cast<QAbstractButton*>(control)) {
            box->setChecked(false);
            return true;
        }
        return false;
    case Step::Press:
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The click runs its handlers before returning, so steps after a press work on the
            // window as the press left it. A disabled button ignores the click, yet the step still
            // returns true.
            button->click();
            return true;
        }
        if (auto* action = qobject_cast<QAction*>(control)) {
            action->trigger();
            return true;
        }
        return false;
    case Step::Focus:
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            widget->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace menu
