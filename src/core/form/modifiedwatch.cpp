#include "core/form/modifiedwatch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// A line grid's data cells, rows joined by a record separator, trailing empty rows left out (moving
// the cursor past the last line adds rows that hold nothing).
QString gridText(const QTableWidget* grid)
{
    QStringList rows;
    int lastFilled = 0;
    for (int r = 1; r < grid->rowCount(); ++r) {
        QStringList cells;
        bool filled = false;
        for (int c = 1; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            const QString text = item ? item->text() : QString();
            filled = filled || !text.isEmpty();
            cells << text;
        }
        rows << cells.join(QChar(0x1f));
        if (filled)
            lastFilled = int(rows.size());
    }
    rows.resize(lastFilled);
    return rows.join(QChar(0x1e));
}

bool insideCellEditor(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The value of a watched control; false for a control that holds none.
bool valueOf(const QWidget* w, QString& text)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A combo box's or spin box's own edit is read through its owner.
        if (qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
            return false;
        text = edit->text();
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        text = plain->toPlainText();
    } else if (auto* rich = qobject_cast<const QTextEdit*>(w)) {
        text = rich->toPlainText();
    } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        text = combo->currentText();
    } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
        text = spin->text();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (!button->isCheckable())
            return false;
        text = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (auto* grid = qobject_cast<const QTableWidget*>(w)) {
        text = gridText(grid);
    } else {
        return false;
    }
    return true;
}

} // namespace

QList<ModifiedWatch::Value> ModifiedWatch::snapshot() const
{
    QList<Value> values;
    if (!m_form)
        return values;
    const QWidget* window = m_form->window();
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        if (w->window() != window || m_ignored.contains(w) || insideCellEditor(w, m_form))
            continue;
        QString text;
        if (valueOf(w, text))
            values.append({w, text});
    }
    return values;
}

void ModifiedWatch::reset()
{
    m_clean = snapshot();
    m_forced = false;
    m_taken = true;
}

bool ModifiedWatch::isModified() const
{
    if (m_forced)
        return true;
    if (!m_taken)
        return false;
    QHash<const QWidget*, QString> clean;
    for (const Value& v : m_clean)
        if (v.control)
            clean.insert(v.control.data(), v.text);
    for (const Value& v : snapshot()) {
        const auto it = clean.constFind(v.control.data());
        // A control made since holds data only when it shows some.
        if (it == clean.cend() ? !v.text.isEmpty() && v.text != QLatin1String("0") : *it != v.text)
            return true;
    }
    return false;
}
