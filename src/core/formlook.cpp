/*
 * Gives forms a common font, window placement and keyboard behaviour. The plain functions act at
 * once on the widget passed in, while the three classes are event filters that see a control's
 * events before the control does; a filter returning true keeps the event from it. One
 * EnterMovesFocus serves the watched controls of a window and is found again by its object name,
 * whereas a NumberKeys belongs to a single edit.
 */
#include "core/formlook.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"

QFont songFont(int pixelSize)
{
    QFont f(QStringList{QStringLiteral("SimSun"), QStringLiteral("宋体")});
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    else
        f.setPointSize(9);
    return f;
}

int ControlTag(const QObject* control)
{
    // An unset property reads as an invalid QVariant, whose toInt() is 0, so untagged controls and
    // a null pointer both land in group 0.
    return control ? control->property("tag").toInt() : 0;
}

void SetControlTag(QWidget* control, int tag)
{
    if (control)
        control->setProperty("tag", tag);
}

void CenterOnScreen(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame's size is used because move() places the frame too. On a free area 1920 wide
    // starting at 0, a frame of 800 goes to x = 560.
    const QSize size = window->frameGeometry().size();
    window->move(free.left() + qRound((free.width() - size.width()) / 2.0),
                 free.top() + qRound((free.height() - size.height()) / 2.0));
}

bool HandleDialogKeys(QWidget* dialog, QKeyEvent* event, const std::function<void()>& ok)
{
    const int key = event->key();
    if (key == Qt::Key_F5) {
        ok();
        return true;
    }
    // Enter counts as handled even when no button has the focus, so a caller that stops on true
    // keeps it from reaching the dialog's default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(dialog->focusWidget()))
            b->click();
        return true;
    }
    return false;
}

// ---- Enter as Tab ----

EnterMovesFocus::EnterMovesFocus(QObject* owner) : QObject(owner)
{
    // of() looks the filter up by this name; the two strings must stay equal.
    setObjectName(QStringLiteral("EnterMovesFocus"));
}

EnterMovesFocus* EnterMovesFocus::of(QWidget* owner)
{
    // One filter per form, however often it is installed.
    auto* f = owner->findChild<EnterMovesFocus*>(QStringLiteral("EnterMovesFocus"),
                                                 Qt::FindDirectChildrenOnly);
    return f ? f : new EnterMovesFocus(owner);
}

EnterMovesFocus* EnterMovesFocus::install(QWidget* form)
{
    if (!form)
        return nullptr;
    EnterMovesFocus* f = of(form);
    // Only controls that exist now are reached; one added later needs watch().
    const auto widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        QWidget* owner = w->parentWidget();
        const bool inner = qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner);
        if (inner)
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            w->installEventFilter(f);
            // An editable combo box takes its keys in its own line edit.
            if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
                c->lineEdit()->installEventFilter(f);
        }
    }
    return f;
}

void EnterMovesFocus::watch(QWidget* control)
{
    if (!control)
        return;
    // The top window owns the filter, so watch() and an install() on that window share one.
    QWidget* top = TMVarsForms::GetTopParent(control);
    EnterMovesFocus* f = of(top ? top : control);
    control->installEventFilter(f);
    if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit())
        c->lineEdit()->installEventFilter(f);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto mods = key->modifiers();
        // Keypad Enter arrives with KeypadModifier, hence the two accepted values; Ctrl+Enter or
        // Shift+Enter goes on to the control.
        if (enter && (mods == Qt::NoModifier || mods == Qt::KeypadModifier)) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                // The line edit of a combo box moves on from the combo box.
                QWidget* from = qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
                TMVarsForms::FocusNext(from);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- number keys ----

NumberKeys::NumberKeys(QObject* owner, bool allowSign) : QObject(owner), m_signed(allowSign) {}

// The filter is a child of the edit and is destroyed with it.
void NumberKeys::install(QLineEdit* edit, bool allowSign)
{
    if (edit)
        edit->installEventFilter(new NumberKeys(edit, allowSign));
}

bool NumberKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Editing and moving keys carry no character (or a control character): they always pass.
    if (text.isEmpty() || text.at(0).unicode() < 32 || (key->modifiers() & Qt::ControlModifier))
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // The key is judged against the text as it will be once the selection is gone: with ".5"
    // selected in "12.5", a typed point is checked against "12".
    QString current = edit ? edit->text() : QString();
    if (edit && edit->hasSelectedText())  // the selection is replaced by the key
        current.remove(edit->selectionStart(), edit->selectedText().size());
    const bool bad = m_signed ? TMVarsFormat::IsBadSignedNumKey(text.at(0), current)
                              : TMVarsFormat::IsBadNumKey(text.at(0), current);
    return bad;
}

// ---- select all on entry ----

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // After the mouse press that gave the focus has placed the caret.
            QTimer::singleShot(0, edit, [edit] {
                // By the time the timer fires the focus may have moved on; the edit as context
                // object also cancels the call if it is destroyed.
                if (edit->hasFocus())
                    edit->selectAll();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
