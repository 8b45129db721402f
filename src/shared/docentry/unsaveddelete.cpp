/*
 * Deletes the current document line after checking the delete button, the row and the line's key,
 * and recalculates the totals once the delete went through.
 */
#include "shared/docentry/unsaveddelete.h"

#include <QPushButton>
#include <QTableWidget>

#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "shared/docentry/tdocentryform.h"

namespace shared {

void DeleteUnsavedLine(TDocEntryForm& form)
{
    if (!form.btnDelete->isVisible() || !form.btnDelete->isEnabled())
        return;
    const int row = form.StringGrid1->currentRow();
    // currentRow() is -1 without a current cell; row 0 is not deleted either.
    if (row < 1)
        return;
    if (form.Mode == u'E' && !form.cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("已保存过，不能删除！（如需删除，可将其数量改为0）"));
        return;
    }
    if (TMVarsGrid::AskDeleteGridRow(form.StringGrid1))
        form.RecalcTotals();
}

} // namespace shared
