// TOutMemo_F's source papers (OutSourcePapers) as the constructor, the save and the tests call them,
// and the save of a reopened document.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>

#include "core/tmvars_grid.h"
#include "sales/outchange.h"
#include "sales/outsourcepapers.h"
#include "sales/toutmemo_f.h"

namespace sales {

OutSourcePapers& TOutMemo_F::sourcePapers()
{
    if (!m_sourcePapers)
        m_sourcePapers = std::make_shared<OutSourcePapers>(*this);
    return *m_sourcePapers;
}

void TOutMemo_F::SetupSourcePapers() { sourcePapers().Setup(); }

void TOutMemo_F::PickContract() { sourcePapers().Pick(PaperKind::Contract); }

void TOutMemo_F::PickReservation() { sourcePapers().Pick(PaperKind::Reservation); }

// Filling a draft may be the first use of the papers helper, and sourcePapers() is not const
// because it may have to create it.
void TOutMemo_F::FillPaperDraft(SalesOutDraft& d) const { const_cast<TOutMemo_F*>(this)->sourcePapers().FillDraft(d); }

bool TOutMemo_F::SaveChanges()
{
    SalesOutDraft d = Draft();
    OutChange change;
    // The window title decides this flag: a title that contains 审核 saves as an audit, so rewording
    // the title changes the save.
    change.auditWindow = windowTitle().contains(QStringLiteral("审核"));
    change.view = CheckView();
    change.checks = true;
    change.loadedRealAmt = LoadedRealAmt;
    change.loadedAmtModeId = LoadedAmtMode;
    const OutChange::Outcome outcome = change.save(d);
    // The draft goes back into the form before a refusal is reported. An outcome other than Saved
    // that brings no refusal leaves the form's fields as they are.
    if (outcome == OutChange::Outcome::Saved || change.refusal)
        ApplyCheckedDraft(d);
    if (change.refusal)
        ReportOutFault(*change.refusal);
    switch (outcome) {
    case OutChange::Outcome::Saved:
        return true;
    case OutChange::Outcome::Closed:
        TMVarsGrid::ClearGridRows(StringGrid1, 16);
        // The zero timer closes the window from the event loop, after this call has returned false
        // to its caller.
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    case OutChange::Outcome::Declined:
    case OutChange::Outcome::Failed:
        break;
    }
    return false;
}

}  // namespace sales
