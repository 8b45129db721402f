#pragma once
// Whether the user changed a form since it was last loaded, saved or started new: the values its
// input controls and line grids hold are compared with those they held at that moment. A form
// asks "数据尚未保存，要保存吗？" (or whether to give up its input) only when something changed.
//
//     ModifiedWatch watch(this);     // in the form, after its controls exist
//     watch.reset();                 // after a load, a save, a new entry
//     if (watch.isModified()) ...    // at the close question
//
// Watched: line edits, text edits, combo boxes, spin and date boxes, checkable buttons, and the
// cells of table widgets (row 0 and column 0 of a line grid, titles and numbers, are left out, as
// are trailing empty rows). Controls of other windows (a picker made with the form as parent) and
// the editors a grid opens in its cells are not watched.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ModifiedWatch {
public:
    explicit ModifiedWatch(QWidget* form) : m_form(form) {}

    // The values the form holds now are its unchanged state.
    void reset();
    // Changed in a way the controls do not show (until the next reset).
    void setModified() { m_forced = true; }
    bool isModified() const;
    // A control that holds no data of the form (an option of the window).
    void ignore(QWidget* control) { m_ignored.append(control); }

private:
    struct Value {
        QPointer<QWidget> control;
        QString text;
    };
    QList<Value> snapshot() const;

    QPointer<QWidget> m_form;
    QList<Value> m_clean;
    QList<QPointer<QWidget>> m_ignored;
    bool m_forced = false;
    bool m_taken = false;
};
