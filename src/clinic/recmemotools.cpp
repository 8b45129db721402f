/*
 * Equips memo boxes with a phrase menu that rewrites their text through AppendPhrase, and with an
 * event filter that switches a column between all its memos and a single one. Object names tie the
 * parts together, so renaming a button or memo changes the menu name or label derived from it.
 * m_enlarged holds the state, and only toggle changes it.
 */
#include "clinic/recmemotools.h"

#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "clinic/recipegrid.h"
#include "core/formlook.h"

namespace clinic {

QMenu* MakePhraseButton(QWidget* host, const QString& name, const QString& hint, const QStringList& phrases,
                        const std::function<QPlainTextEdit*()>& memo, bool abbreviation)
{
    auto* t = new QToolButton(host);
    t->setObjectName(name);
    t->setText(QStringLiteral("..."));
    t->setToolTip(hint);
    // Clicking the button leaves the keyboard focus where it was.
    t->setFocusPolicy(Qt::NoFocus);
    SetControlTag(t, -1);
    auto* menu = new QMenu(t);
    // Drops three characters: "btnBodyChk" gives "PopBodyChk".
    menu->setObjectName(QStringLiteral("Pop") + name.mid(3));
    for (const QString& p : phrases) {
        QAction* a = menu->addAction(p);
        // memo() is asked when the entry is chosen, not when the menu is built, and may return
        // null. setPlainText replaces the whole text and clears the undo history.
        QObject::connect(a, &QAction::triggered, t, [memo, p, abbreviation] {
            if (QPlainTextEdit* m = memo())
                m->setPlainText(AppendPhrase(m->toPlainText(), p, abbreviation));
        });
    }
    QObject::connect(t, &QToolButton::clicked, t, [t, menu] { menu->popup(t->mapToGlobal(QPoint(-5, t->height()))); });
    return menu;
}

MemoEnlarger::MemoEnlarger(QWidget* form, const QList<QList<QPlainTextEdit*>>& columns)
    : QObject(form), m_form(form), m_columns(columns)
{
    // Mouse events of a text edit arrive at its viewport, so the filter sits there.
    for (const QList<QPlainTextEdit*>& column : m_columns)
        for (QPlainTextEdit* m : column)
            m->viewport()->installEventFilter(this);
}

// "eMain_Info" looks for "lMain_Info"; null when the form has no such child, which toggle checks
// for.
QWidget* MemoEnlarger::label(const QPlainTextEdit* memo) const
{
    return m_form->findChild<QWidget*>(QStringLiteral("l") + memo->objectName().mid(1));
}

void MemoEnlarger::toggle(QPlainTextEdit* memo)
{
    for (const QList<QPlainTextEdit*>& column : m_columns) {
        if (!column.contains(memo))
            continue;
        // Must be read before the loop, which clears the enlarged state of the whole column.
        const bool enlarge = !m_enlarged.contains(memo);
        for (QPlainTextEdit* m : column) {
            m_enlarged.removeAll(m);
            if (QWidget* l = label(m))
                l->setStyleSheet(QString());
            if (m == memo)
                continue;
            m->setVisible(!enlarge);
            if (QWidget* l = label(m))
                l->setVisible(!enlarge);
        }
        if (enlarge) {
            m_enlarged.append(memo);
            if (QWidget* l = label(memo))
                l->setStyleSheet(QStringLiteral("color: red"));
        }
        return;
    }
}

bool MemoEnlarger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const QList<QPlainTextEdit*>& column : m_columns)
            for (QPlainTextEdit* m : column)
                if (watched == m->viewport()) {
                    toggle(m);
                    // Consumes the double-click, so the edit does not also select a word.
                    return true;
                }
    return QObject::eventFilter(watched, event);
}

} // namespace clinic
