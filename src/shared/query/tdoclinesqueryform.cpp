/*
 * Keeps a lower grid of lines in step with the document focused in the upper grid. RunQuery and
 * reloadDocuments refill the documents with m_querying set, so focus changes on the way read no
 * lines, and then call ShowDocumentLines once. After a line delete the lines alone are reloaded,
 * unless none are left. Members supply the statements and react through LinesShown and
 * LinesClosed.
 */
#include "shared/query/tdoclinesqueryform.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "shared/query/querycommands.h"

namespace shared {

TDocLinesQueryForm::TDocLinesQueryForm(const QueryDeclaration& declaration, const DocLinesDeclaration& lines,
                                       QWidget* parent)
    : TQueryForm(declaration, parent), m_lines(lines)
{
    dxDBGrid2 = EnableDocumentLines();
    if (m_lines.linesHeight > 0)
        SetLinesHeight(m_lines.linesHeight);
    // "查询&Q" runs this query (the last document focused afterwards).
    disconnect(bAppend, &QPushButton::clicked, this, nullptr);
    // The condition still in the panel is added first, so that the statement RunQuery builds can
    // include it.
    connect(bAppend, &QPushButton::clicked, this, [this] {
        AddCondition();
        RunQuery();
    });
}

bool TDocLinesQueryForm::hasLine() const { return HasFocusedRow(dxDBGrid2); }

QString TDocLinesQueryForm::currentLine(const QString& field) const
{
    return FocusedText(dxDBGrid2, field.toLatin1().constData());
}

// Focuses the last row, so row 4 of 5 documents; a focused column of -1 becomes 0. A failed open
// leaves the lines alone and returns false.
bool TDocLinesQueryForm::RunQuery()
{
    const SqlTerm s = DocumentsSql();
    TDBVarProgress::StepBusy(30);
    m_querying = true;
    const bool ok = query()->open(s.sql, s.values);
    m_querying = false;
    TDBVarProgress::StepBusy(30);
    if (ok) {
        UpdateCommandStates();
        m_querying = true;
        if (!query()->isEmpty())
            dxDBGrid1->setFocusedCell(query()->rowCount() - 1, qMax(0, dxDBGrid1->focusedColumn()));
        m_querying = false;
        ShowDocumentLines();
    }
    TDBVarProgress::EndBusy();
    return ok;
}

void TDocLinesQueryForm::ShowDocumentLines()
{
    if (m_querying || !dxDBGrid2 || dxDBGrid2->isHidden())
        return;
    if (!hasDocument()) {
        lowerQuery()->close();
        LinesClosed();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SqlTerm own = LineFilters();
    // The values follow the placeholders: document number, unit, then those of the member's
    // filters, whose text comes last.
    lowerQuery()->open(m_lines.lineSql + own.sql,
                       QVariantList{currentDocument(m_lines.keyField), TDBVarUnit::CurComUnit_ID} + own.values);
    LinesShown();
    QApplication::restoreOverrideCursor();
    TDBVarProgress::EndBusy();
}

void TDocLinesQueryForm::DocumentSaved()
{
    UpdateCommandStates();
    ShowDocumentLines();
}

void TDocLinesQueryForm::reloadDocuments()
{
    TDBVarProgress::StepBusy(20);
    m_querying = true;
    query()->reload();
    m_querying = false;
    UpdateCommandStates();
    ShowDocumentLines();
    TDBVarProgress::EndBusy();
}

void TDocLinesQueryForm::RowsDeleted(QueryCommand::Needs needs)
{
    // Anything but a line delete may change the upper list itself, so that list is read again.
    if (needs != QueryCommand::Line) {
        reloadDocuments();
        return;
    }
    // A document whose last line went leaves the list.
    TDBVarProgress::StepBusy(20);
    lowerQuery()->reload();
    if (lowerQuery()->isEmpty())
        reloadDocuments();
    TDBVarProgress::EndBusy();
}

void TDocLinesQueryForm::NIsPriceClick()
{
    // A ticked item hides the columns, hence the negation.
    const bool shown = !item(QStringLiteral("NIsPrice")).isChecked();
    SetColumnsShown(dxDBGrid1, m_lines.priceDocuments, shown);
    SetColumnsShown(dxDBGrid2, m_lines.priceLines, shown);
}

QMenu* TDocLinesQueryForm::buildLinesMenu(const std::function<void(QMenu*)>& own)
{
    auto* menu = dxDBGrid2->findChild<QMenu*>(QStringLiteral("pmdxGrid2"));
    const QList<QAction*> baseItems = menu->actions();
    // removeAction does not delete the actions; the list keeps them so that they can go back after
    // the member's.
    for (QAction* a : baseItems)
        menu->removeAction(a);
    own(menu);
    for (QAction* a : baseItems)
        menu->addAction(a);
    return menu;
}

} // namespace shared
