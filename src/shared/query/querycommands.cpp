/*
 * Stateless helpers that query windows call on their grids, menus and statements. HasFocusedRow is
 * the gate for FocusedText, which touches the model only after it has passed.
 */
#include "shared/query/querycommands.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QMenu>
#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tsqllang.h"
#include "shared/query/tqueryform.h"

namespace shared {

bool HasFocusedRow(const TDataGrid* grid)
{
    const TQueryModel* q = grid ? grid->model() : nullptr;
    return q && q->isOpen() && !q->isEmpty() && grid->focusedRow() >= 0;
}

QString FocusedText(const TDataGrid* grid, const char* field)
{
    if (!HasFocusedRow(grid))
        return {};
    return grid->model()->value(grid->focusedRow(), QString::fromLatin1(field)).toString().trimmed();
}

QAction* NamedItem(const QObject* window, const char* name)
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

// The menu owns the action. With a key, the window carries it too, because the shortcut context
// covers the widgets an action was added to and their children. The window is also the
// connection's receiver, so run is no longer called once the window is gone.
QAction* AddQueryItem(QWidget* window, QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run, QAction* before)
{
    auto* a = new QAction(caption, menu);
    menu->insertAction(before, a);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(a);
    }
    if (run)
        QObject::connect(a, &QAction::triggered, window, std::move(run));
    return a;
}

void SetColumnsShown(TDataGrid* grid, const QStringList& fields, bool shown)
{
    for (const QString& f : fields) {
        const int c = grid->columnIndex(f);
        if (c >= 0 && grid->column(c).minWidth != 16)
            grid->setColumnVisible(c, shown);
    }
}

void SetDateAndNumberWords(TQueryForm* window, const QString& dateField, const QString& numberField,
                           const QString& dateWord, const QString& numberWord)
{
    window->cbDate->setText(dateWord + QStringLiteral(" 从"));
    TDataGrid* g = window->grid();
    g->setColumnCaption(g->columnIndex(dateField), dateWord);
    g->setColumnCaption(g->columnIndex(numberField), numberWord);
}

// Copies the text once, replacing each "?" outside quotes with the next value: "a=? and b='?'"
// with x becomes "a='x' and b='?'". Inserted values are not scanned again, so a "?" inside one
// stays.
QString LiteralQuerySql(const TQueryModel* query)
{
    const QString sql = query->sql();
    const QVariantList values = query->boundValues();
    QString out;
    int next = 0;
    bool inQuote = false;
    for (const QChar c : sql) {
        // A doubled quote inside a literal flips the flag twice and so leaves it right.
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (c == QLatin1Char('?') && !inQuote && next < values.size()) {
            // Dates are written as yyyy-MM-dd and everything else, numbers included, as quoted
            // text.
            const QVariant& v = values[next++];
            out += v.metaType().id() == QMetaType::QDate ? SQLLang.Quote(v.toDate().toString(Qt::ISODate))
                                                          : SQLLang.Quote(v.toString());
            continue;
        }
        out += c;
    }
    return out;
}

void FocusRowOf(TDataGrid* grid, const QString& field, const QString& value)
{
    TQueryModel* q = grid->model();
    const int at = q ? q->locate(q->fieldIndex(field), value) : -1;
    // Keeps the focused column, or takes the first when none is focused.
    if (at >= 0)
        grid->setFocusedCell(at, qMax(0, grid->focusedColumn()));
}

} // namespace shared
