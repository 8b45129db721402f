/*
 * Lists one side's documents in an upper grid and reads the ledger rows of the focused one into a
 * lower grid. The DueSide record supplies fields, captions, summaries and the ledger whose menu
 * items and commands are attached. The constructor prepares the lower grid, menu and reopener
 * before FormCreate, and sets footers, sorting and signals after it. Clicks and key releases both
 * end in ShowDocumentLines.
 */
#include "finance/tduequery.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSplitter>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "finance/ledgerqueries.h"

namespace finance {

TDueQuery::TDueQuery(Side side, QWidget* parent) : TQueryForm(DueDeclaration(side), parent), m_side(side)
{
    const DueSide& s = this->side();
    dxDBGrid2 = EnableDocumentLines();
    for (const auto& [field, caption] : s.rowFields)
        dxDBGrid2->addColumn(field, caption);
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids"))) {
        // A splitter's handle i lies just before widget i, so the lower grid's index gives the
        // handle between the grids. The pointer stays null when no splitter is found.
        SplitterVertical = split->handle(split->indexOf(dxDBGrid2));
        SplitterVertical->setObjectName(QStringLiteral("SplitterVertical"));
    }

    InsertLedgerDocumentItems(s.ledger, gridMenu());
    setReopener({s.docField,
                 [this](const QVariantMap&, QChar mode) { ReopenLedgerDocument(this->side().ledger, currentValue(this->side().docField), mode); },
                 true, false});
    addCommands(LedgerDocumentCommands(s.ledger, s.docField));
    FormCreate();

    TDataGrid* g = grid();
    g->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    for (const QString& f : s.countFields) {
        g->setColumnFooter(g->columnIndex(f), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
        g->addGroupSummary(f, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    }
    for (const QString& f : s.sumFields)
        g->addGroupSummary(f);
    if (!s.sortedField.isEmpty())
        g->setColumnSort(g->columnIndex(s.sortedField), true, false);
    TMVarsGrid::SetGridNumFormats(dxDBGrid2);
    if (s.limitedMenu)
        for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
            if (QAction* a = gridMenu()->findChild<QAction*>(QString::fromLatin1(name)))
                a->setVisible(false);
    SelectRowsUntilMenuOpens();
    connect(g->view(), &QTableView::clicked, this, [this] { ShowDocumentLines(); });
    UpdateCommandStates();
}

void TDueQuery::ApplyFieldVisibility()
{
    // Must keep the same condition as ApplyColumnVisibility, which hides the seller's column where
    // this hides its field. A side without a seller field skips both.
    if (!side().sellerField.isEmpty() && !SellerShown())
        hideField(side().sellerField);
}

void TDueQuery::ApplyColumnVisibility()
{
    if (!side().sellerField.isEmpty() && !SellerShown())
        hideColumn(side().sellerField);
}

void TDueQuery::UpdateCommandStates()
{
    // With no open query the menu items keep their last state.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    item(LedgerSideOf(side().ledger).browseItem).setEnabled(rows);
    item(LedgerSideOf(side().ledger).modifyItem).setEnabled(rows);
}

void TDueQuery::ShowDocumentLines()
{
    if (!dxDBGrid2)
        return;
    // Without a focused row the lower query is closed, so the rows of an earlier document do not
    // linger.
    if (!hasRow()) {
        lowerQuery()->close();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const shared::SqlTerm rows = DueRowsSql(m_side, currentValue(side().docField), TDBVarUnit::CurComUnit_ID);
    // Formats are set on the fields of an opened query; after a failed open the cursor and the
    // progress display are still restored.
    if (lowerQuery()->open(rows.sql, rows.values))
        TMVarsGrid::SetFieldFormats(lowerQuery());
    QApplication::restoreOverrideCursor();
    TDBVarProgress::EndBusy();
}

void TDueQuery::EmbedIn(QWidget* panel, const shared::SqlTerm& filters)
{
    dxDBGrid2->setVisible(false);
    if (SplitterVertical)
        SplitterVertical->setVisible(false);
    TQueryForm::EmbedIn(panel, filters);
}

bool TDueQuery::eventFilter(QObject* watched, QEvent* event)
{
    // Every key release in the list reads the focused document's rows again.
    if (event->type() == QEvent::KeyRelease && watched == grid()->view())
        ShowDocumentLines();
    return TQueryForm::eventFilter(watched, event);
}

} // namespace finance
