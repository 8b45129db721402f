/*
 * Adapts the general query form to one ledger, whose side record supplies the field names,
 * captions, formats and menu items used throughout. The constructor adds columns and commands,
 * lets the base finish its setup, and only then adjusts summaries, sorting and hidden columns. The
 * mode letter arrives after construction and steers both the row filter and the balance column, so
 * it must be set before the query runs.
 */
#include "finance/tledgerquery.h"

#include <QAction>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "shared/query/querycommands.h"
#include "finance/ledgerqueries.h"

namespace finance {

namespace {

// The document-number column: a row tied to no document shows no number. Keeps the grid's
// column colours, which its own cell painter would give.
class UnlinkedNumberDelegate : public QStyledItemDelegate {
public:
    explicit UnlinkedNumberDelegate(TDataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // A null value keeps the default display; other values pass through LedgerDocNumber, which
        // alters the shown text and leaves the model's value alone.
        return value.isNull() ? QStyledItemDelegate::displayText(value, locale) : LedgerDocNumber(value.toString());
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Model and grid order their columns differently, so the colour is looked up by field
        // name. A field without a grid column gives a negative index and keeps the default
        // background.
        const int c = m_grid->columnIndex(m_grid->model()->fieldName(index.column()));
        if (c >= 0 && m_grid->column(c).color.isValid())
            option->backgroundBrush = m_grid->column(c).color;
        const QColor text = m_grid->cellTextColor(index.row(), index.column());
        if (text.isValid())
            option->palette.setColor(QPalette::Text, text);
    }

private:
    TDataGrid* m_grid;
};

const QString kBalance = QStringLiteral("Odd_Amt");


} // namespace

TLedgerQuery::TLedgerQuery(Ledger ledger, QWidget* parent)
    : TQueryForm(LedgerDeclaration(ledger), parent), m_ledger(ledger)
{
    const LedgerSide& s = side();
    // The grid's order differs from the condition list's.
    for (const QString& field : LedgerGridOrder(ledger))
        dxDBGrid1->addColumn(field);

    // The document commands lead the grid menu. A browse reads nothing again; after a saved
    // modification the list is read again on the number.
    InsertLedgerDocumentItems(ledger, gridMenu());
    setReopener({s.docField, [this](const QVariantMap&, QChar mode) { reopenDocument(mode); }, true, false});
    addCommands(LedgerDocumentCommands(ledger, s.docField));
    // Called here and not in the base constructor, so that virtual calls inside it reach this
    // class's overrides.
    FormCreate();

    TDataGrid* g = grid();
    g->setColumnFooter(g->columnIndex(s.countField), TDataGrid::CountSummary, s.countFormat);
    g->addGroupSummary(s.groupCountField, TDataGrid::CountSummary, s.groupCountFormat);
    for (const QString& f : s.sumFields)
        g->addGroupSummary(f);
    g->setColumnSort(g->columnIndex(s.sortedField), true, false);
    for (const QString& f : s.keptHidden)
        hideColumn(f);
    connect(query(), &TQueryModel::loaded, this, [this] { blankUnlinkedNumbers(); });
    // Covers a list that was already loaded before the signal was connected.
    blankUnlinkedNumbers();
    if (QAction* all = shared::NamedItem(this, "NViewAllField"))
        connect(all, &QAction::triggered, this, [this] { showBalanceByMode(); });
    UpdateCommandStates();
}

void TLedgerQuery::ApplyFieldVisibility()
{
    if (!side().sellerField.isEmpty() && !SellerShown())
        hideField(side().sellerField);
    // Only the other-money window offers the prepayment balance as a condition.
    if (windowTitle() != side().otherCaption)
        hideField(kBalance);
}

void TLedgerQuery::ApplyColumnVisibility()
{
    if (!side().sellerField.isEmpty() && !SellerShown())
        hideColumn(side().sellerField);
    // A missing mode counts as not B. This only hides; showBalanceByMode can also bring the column
    // back.
    if (mode() != QLatin1Char('B'))
        hideColumn(kBalance);
    for (const QString& f : side().keptHidden)
        hideColumn(f);
}

void TLedgerQuery::showBalanceByMode()
{
    const int c = grid()->columnIndex(kBalance);
    if (c >= 0)
        grid()->setColumnVisible(c, mode() == QLatin1Char('B'));
}

shared::SqlTerm TLedgerQuery::FixedFilters() const { return LedgerModeFilter(m_ledger, mode()); }

void TLedgerQuery::BeforeQuery()
{
    if (m_ledger == Ledger::Expense)
        ZeroEmptyOffsets(TDBVarUnit::CurComUnit_ID);
}

void TLedgerQuery::UpdateCommandStates()
{
    // Before the query is open there are no rows to judge by, so the items keep their state.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    item(side().browseItem).setEnabled(rows);
    item(side().modifyItem).setEnabled(rows);
}

void TLedgerQuery::reopenDocument(QChar mode)
{
    // The mode here is the command's letter for browsing or modifying, not the ledger's own
    // mode().
    ReopenLedgerDocument(m_ledger, currentValue(side().docField), mode);
}

void TLedgerQuery::blankUnlinkedNumbers()
{
    const int c = query()->fieldIndex(side().docField);
    if (c < 0)
        return;
    QTableView* view = grid()->view();
    // One delegate serves every reload. The view does not own it, so the grid is its parent and
    // frees it.
    if (!m_numbers)
        m_numbers = new UnlinkedNumberDelegate(grid());
    // The view counts columns in model order, hence fieldIndex and not the grid's columnIndex.
    view->setItemDelegateForColumn(c, m_numbers);
}

} // namespace finance
