// Form look, focus and control switching by tag; the one-column lookup by key.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include "core/dbtransaction.h"
#include "core/formlook.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"

namespace {

// The line edit inside a combo or spin box belongs to that control, not to the form.
bool isInnerEdit(const QWidget* w)
{
    // Only the direct parent is looked at. A control without a parent gives false, since
    // qobject_cast passes a null pointer through.
    const QWidget* owner = w->parentWidget();
    return qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner);
}

// Collects the descendants of form, at any depth, whose tag matches. A null form gives an empty
// list, so DisableControls and EnableControls need no check of their own.
QList<QWidget*> taggedControls(QWidget* form, int tag)
{
    QList<QWidget*> out;
    if (!form)
        return out;
    const auto widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        if (ControlTag(w) == tag && !isInnerEdit(w))
            out << w;
    return out;
}

// Tells a framed label from a plain caption by its frame shape, so that DisableControls can empty
// the first and leave the caption's words alone.
bool isPanel(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->frameShape() != QFrame::NoFrame;
}

void setTick(QAbstractButton* b, bool on)
{
    // A radio button of an exclusive group cannot be unticked while it is exclusive.
    const bool exclusive = b->autoExclusive();
    if (!on && exclusive)
        b->setAutoExclusive(false);
    b->setChecked(on);
    if (!on && exclusive)
        b->setAutoExclusive(true);
}

// Takes away the choice and the typed text but keeps the items; QComboBox::clear() would drop the
// list as well. Index -1 means that no item is chosen.
void clearCombo(QComboBox* c)
{
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->clearEditText();
}

// A bound parameter can carry a value but not a column or table name, so LookupName has to paste
// names and tests them here. "Use_Flag" passes; an empty text, "a b" and a dotted name such as
// "a.b" fail.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

} // namespace

// Can be called again for the same form: the focus filter is found and reused instead of being
// created a second time. Controls added since the last call are then covered too.
void TMVarsForms::SetupFormLook(QWidget* form)
{
    if (!form)
        return;
    // Only direct children are searched, so a filter that belongs to a nested form is not taken
    // for this one. A new filter has the form as parent and is deleted with it.
    SelectAllOnFocus* selectAll = form->findChild<SelectAllOnFocus*>(QString(), Qt::FindDirectChildrenOnly);
    if (!selectAll)
        selectAll = new SelectAllOnFocus(form);
    // The text "0" in imeName is a marker for the operator's own input method; another name set on
    // the control is kept. The marker is overwritten, so a later call no longer recognises the
    // control by it.
    auto operatorIme = [](QWidget* w) {
        if (w->property("imeName").toString() == QLatin1String("0"))
            w->setProperty("imeName", CurOperator.ImeName);
    };
    const auto widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (isInnerEdit(edit))
                continue;
            edit->removeEventFilter(selectAll);
            edit->installEventFilter(selectAll);
            operatorIme(edit);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                   qobject_cast<QTextEdit*>(w)) {
            operatorIme(w);
        } else if (qobject_cast<QDateTimeEdit*>(w)) {
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // Table and tree views, with their widget subclasses, are treated here; a plain list
            // view keeps its look.
            if (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view)) {
                view->setFrameShadow(QFrame::Plain);
                view->setAttribute(Qt::WA_InputMethodEnabled, false);
                if (ControlTag(view) == 0)
                    view->setProperty("groupByBox", true);
            }
        }
    }
}

// Works only on a control that is really on screen: isVisible() is false as well when a parent is
// hidden. Such a control is left untouched, not even enabled, unlike in FocusControl, which shows
// it.
void TMVarsForms::SetFocusSelect(QWidget* control, bool select)
{
    if (!control || !control->isVisible())
        return;
    // The new-document button stays disabled after a save.
    if (control->objectName() == QLatin1String("btnAdd") && !control->isEnabled())
        return;
    // Qt ignores setFocus() on a disabled widget, so enabling has to come first.
    control->setEnabled(true);
    control->setFocus(Qt::OtherFocusReason);
    if (!select)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

// Shows and enables the control whatever the two flags say; they govern only the focus and the
// selection. The selection does not depend on the focus having moved. A combo box is not selected
// here, though SetFocusSelect does that.
void TMVarsForms::FocusControl(QWidget* control, bool focus, bool select)
{
    if (!control)
        return;
    control->setVisible(true);
    control->setEnabled(true);
    if (focus && control->focusPolicy() != Qt::NoFocus && control->window()->isVisible())
        control->setFocus(Qt::OtherFocusReason);
    if (!select)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
}

// Climbs to the widget without a parent and does not stop at windows: for a dialog opened with a
// parent it gives that parent's topmost widget, where QWidget::window() would give the dialog.
// Null gives null.
QWidget* TMVarsForms::GetTopParent(QWidget* control)
{
    QWidget* top = control;
    while (top && top->parentWidget())
        top = top->parentWidget();
    return top;
}

// Walks Qt's focus chain from the control and focuses the first widget that Tab could reach. The
// chain is a ring, so coming back to the start means that there is none, and false is returned
// with the focus unmoved.
bool TMVarsForms::FocusNext(QWidget* control)
{
    if (!control)
        return false;
    // Tab stays inside the control's own window: a document window inside the main window's
    // work area is a window of its own there, and so is a dialog opened over another window.
    QWidget* top = control;
    while (top->parentWidget() && !top->isWindow() && !qobject_cast<QMdiSubWindow*>(top))
        top = top->parentWidget();
    // A control with a focus proxy has handed its focus on, so the walk starts at the proxy.
    QWidget* from = control->focusProxy() ? control->focusProxy() : control;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        // The chain can hold the container itself and widgets outside it, which are passed over. A
        // widget with a proxy is skipped because focusing it would send the focus elsewhere.
        if (w == top || !top->isAncestorOf(w) || w->focusProxy())
            continue;
        // isVisibleTo(top) asks whether the widget would show once top is shown, so the search
        // also works before the window is on screen. Widgets that take focus by click alone are
        // skipped.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(top))
            continue;
        if (w == control || control->isAncestorOf(w))  // the combo box's own line edit
            continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// With clear set, line edits, text boxes, combos and framed labels are emptied. Tool buttons, spin
// boxes and tables are just disabled and keep their contents either way.
void TMVarsForms::DisableControls(QWidget* form, bool clear, int tag)
{
    for (QWidget* w : taggedControls(form, tag)) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setEnabled(false);
            if (clear)
                edit->clear();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setEnabled(false);
            if (clear)
                memo->clear();
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            rich->setEnabled(false);
            if (clear)
                rich->clear();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEnabled(false);
            if (clear)
                clearCombo(combo);
        } else if (qobject_cast<QToolButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QTableWidget*>(w)) {
            w->setEnabled(false);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setEnabled(false);
            // The tick goes even when clear is false. setTick is needed because a radio button in
            // an exclusive group would otherwise stay on.
            setTick(b, false);
        } else if (clear && isPanel(w)) {
            static_cast<QLabel*>(w)->clear();
        }
    }
}

// The counterpart of DisableControls for the same tag, but no mirror of it: ticks that were taken
// away are not restored, and framed labels are not touched.
void TMVarsForms::EnableControls(QWidget* form, bool clear, int tag)
{
    for (QWidget* w : taggedControls(form, tag)) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setEnabled(true);
            if (clear)
                edit->clear();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setEnabled(true);
            if (clear)
                memo->clear();
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            rich->setEnabled(true);
            if (clear)
                rich->clear();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEnabled(true);
            if (clear)
                clearCombo(combo);
        } else if (qobject_cast<QToolButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QTableWidget*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w)) {
            w->setEnabled(true);
        }
    }
}

void TMVarsForms::DisableEdit(QWidget* control, bool clear)
{
    if (!control)
        return;
    control->setEnabled(false);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (clear && edit && !edit->inputMask().isEmpty())
        edit->clear();
}

// Reaches the check boxes at any depth, whatever their tag.
void TMVarsForms::SetCheckBoxes(QWidget* form, bool enabled, bool tick)
{
    if (!form)
        return;
    for (QCheckBox* c : form->findChildren<QCheckBox*>()) {
        c->setEnabled(enabled);
        c->setChecked(tick);
    }
}

// The ticks are removed whether the boxes are shown or hidden, so a hidden box cannot still count
// in AnyChecked, which does not look at visibility.
void TMVarsForms::HideCheckBoxes(QWidget* form, bool visible)
{
    if (!form)
        return;
    for (QCheckBox* c : form->findChildren<QCheckBox*>()) {
        c->setChecked(false);
        c->setVisible(visible);
    }
}

bool TMVarsForms::AnyChecked(QWidget* form, int tag)
{
    if (!form)
        return false;
    for (QCheckBox* c : form->findChildren<QCheckBox*>())
        if (c->isChecked() && ControlTag(c) == tag)
            return true;
    return false;
}

// Returns true only for a value that is not blank: a missing row, a blank field, a refused name, a
// closed connection and a failed statement all give false with result empty. Of several matching
// rows the first one counts.
bool TMVarsSql::LookupName(const QString& keyField, const QString& resultField, const QString& table,
                        const QString& keyValue, QString& result)
{
    result.clear();
    // Names come from the forms' code; anything else is refused rather than pasted into SQL.
    if (!isIdentifier(keyField) || !isIdentifier(resultField) || !isIdentifier(table))
        return false;
    QString key = keyValue;
    // Firebird cannot convert an empty text to a number, so a numeric key column needs a text that
    // it can read.
    if (Setup.isFirebird() && key.isEmpty())
        key = QStringLiteral("0");
    QString sql = QStringLiteral(" select ") + resultField + QStringLiteral(" from ") + table +
                  QStringLiteral(" where ") + keyField + QStringLiteral("=? ");
    // Disabled goods are not found.
    if (keyField.compare(QLatin1String("Material_ID"), Qt::CaseInsensitive) == 0)
        sql += QStringLiteral("  and ( (Use_Flag = 'Y') or (Use_Flag = '使用') ) ");
    if (!Connection().isOpen())
        return false;
    // A probe of a typed key: a key longer than its column cannot match, and Firebird refuses the
    // statement for it, so a failed read is "not found" here rather than an error box.
    QSqlQuery q(Connection());
    q.setForwardOnly(true);
    if (q.prepare(sql)) {
        q.addBindValue(key);
        // Trimming removes the blanks that pad a fixed-width column; a field of blanks alone thus
        // counts as not found.
        if (q.exec() && q.next())
            result = sqlFieldText(q.value(0)).trimmed();
    }
    q.finish();
    return !result.isEmpty();
}
