/*
 * Ties the sheet window's two equalisation controls to the runs and puts their results back on the
 * grid. The whole-sheet click asks, previews, shows the previewed lines and then lends the window
 * a SheetSaver that calls EqualiseSheet, so btnOKClick drives the run. The row click passes the
 * current line to EqualiseRowCommand. Both send a refusal through showRefusal, which finds the
 * grid row by the row stored in the line.
 */
#include "inventory/equalisecommands.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "inventory/equalise.h"
#include "inventory/equaliseflow.h"
#include "inventory/tchkin_f.h"

namespace inventory {

using shared::LineRole;

EqualiseCommands::EqualiseCommands(TChkIn_F* window) : QObject(window), w(window)
{
    connect(w->btnAutoEqua, &QPushButton::clicked, this, &EqualiseCommands::EqualiseSheetClick);
    connect(w->NAutoEqual, &QAction::triggered, this, &EqualiseCommands::EqualiseRowClick);
}

void EqualiseCommands::markStale(int row)
{
    // Sheet lines start at grid row 1, so row 0 is turned away along with rows past the end.
    if (row < 1 || row >= w->StringGrid1->rowCount())
        return;
    QTableWidgetItem* number = w->StringGrid1->item(row, 0);
    if (!number) {
        number = new QTableWidgetItem;
        w->StringGrid1->setItem(row, 0, number);
    }
    // A second refusal of the same row keeps a single mark: "3" becomes "3●" and then stays so.
    if (!number->text().endsWith(QStringLiteral("●")))
        number->setText(number->text() + QStringLiteral("●"));
    w->StringGrid1->setFocus();
    w->StringGrid1->setCurrentCell(row, w->col(LineRole::Num));
}

void EqualiseCommands::selectRemark(int row)
{
    w->StringGrid1->setFocus();
    w->StringGrid1->setCurrentCell(row, w->col(LineRole::RowRemark));
}

void EqualiseCommands::showRefusal(const EqualiseOutcome& r)
{
    if (r.staleLine >= 0) {
        w->ShowLines({r.lines[r.staleLine]});
        w->RecalcTotals();
        // staleLine is an index into r.lines, while the grid needs the line's own row.
        markStale(r.lines[r.staleLine].row);
    } else if (r.longRemarkLine >= 0) {
        selectRemark(r.lines[r.longRemarkLine].row);
    }
}

// The run happens as the sheet's save: the checks of the save see the sheet as the run will leave
// it (books refreshed, remarks extended), then the rows and the sheet land in one transaction.
void EqualiseCommands::EqualiseSheetClick()
{
    if (!w->btnAutoEqua->isVisible() || !w->btnAutoEqua->isEnabled())
        return;
    if (TDBVarUnit::RestrictedBy(QStringLiteral("WK")) || !w->btnOK->isEnabled())
        return;
    const QList<StocktakeLine> before = w->Lines();
    const QString remark = w->eRemark->toPlainText();
    if (!AskEqualiseSheet(before))
        return;
    const EqualiseOutcome preview = EqualisePreview(w->Header(), before);
    if (!preview.ok) {
        // Only the refusal: the run itself tells the rest.
        if (!preview.messages.isEmpty()) {
            EqualiseOutcome refusal = preview;
            refusal.messages = {preview.messages.last()};
            ShowEqualiseMessages(refusal);
        }
        showRefusal(preview);
        return;
    }
    const auto restore = [&](const QList<StocktakeLine>& lines) {
        w->ShowLines(lines);
        w->eRemark->setPlainText(remark);
        w->RecalcTotals();
    };
    w->ShowLines(preview.lines);
    w->eRemark->setPlainText(preview.remark);
    w->RecalcTotals();

    bool ran = false;
    // The replacement captures locals by reference, so the window must get the old saver back
    // before this function returns.
    const auto saver = w->SheetSaver;
    w->SheetSaver = [&](const StocktakeHeader& checked, const QList<StocktakeLine>& shown, bool numberGiven) {
        ran = true;
        // The counts and the header as checked; books and remarks as they were before the run.
        QList<StocktakeLine> lines = shown;
        // With book 10 and count 7 the preview already shows book 7 while the stock is still 10,
        // so passing the shown book on would get the line refused as stale. Lines are paired by
        // index.
        for (qsizetype i = 0; i < lines.size() && i < before.size(); ++i) {
            lines[i].book = before[i].book;
            lines[i].remark = before[i].remark;
        }
        StocktakeHeader h = checked;
        h.remark = remark;
        // h carries the unextended remark for the run to extend, while checked keeps the one on
        // show, which SaveWithSheet stores as given.
        const EqualiseOutcome r = EqualiseSheet(h, lines, SaveWithSheet(checked), numberGiven);
        ShowEqualiseMessages(r);
        if (!r.ok) {
            // Restoring comes first, so the selection made by showRefusal lands on the restored
            // lines.
            restore(r.lines);
            showRefusal(r);
        }
        SaveOutcome out;
        out.ok = r.ok;
        out.no = r.no;
        return out;
    };
    w->btnOKClick();
    w->SheetSaver = saver;
    if (!ran)
        restore(before);  // the save's checks refused the sheet: as it was
}

void EqualiseCommands::EqualiseRowClick()
{
    if (!w->btnAutoEqua->isVisible())
        return;
    const int row = w->StringGrid1->currentRow();
    const QList<StocktakeLine> lines = w->Lines();
    // currentRow is -1 without a current cell; grid row 1 is lines[0].
    if (row < 1 || row > lines.size())
        return;
    const auto r = EqualiseRowCommand(w->Header(), lines[row - 1]);
    if (!r)
        return;
    if (!r->ok) {
        showRefusal(*r);
        return;
    }
    w->ShowLines(r->lines);
    w->RecalcTotals();
    w->RowEqualised = true;
    if (w->Mode == u'E' && r->balanced)
        DBVar->DocSaved = true;
}

} // namespace inventory
