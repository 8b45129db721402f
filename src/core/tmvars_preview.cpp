// Print preview hosting: the paper adaptation and the labels of the preview window, which the
// printing library opens through hooks::reports::ShowPreviewWindow.

#include <cmath>

#include "core/hooks/reports.h"
#include "core/pagesetup.h"
#include "core/prninfor.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"

namespace {

// The position is the paper size number less one, so the order must stay: "A4" is the ninth entry
// and answers to size 9, "Custom" to 27.
const char* const kPaperSizeNames[] = {
    "Letter", "LetterSmall", "Tabloid", "Ledger", "Legal", "Statement", "Executive", "A3", "A4",
    "A4Small", "A5", "B4", "B5", "Folio", "Quarto", "qr10X14", "qr11X17", "Note", "Env9", "Env10",
    "Env11", "Env12", "Env14", "CSheet", "DSheet", "ESheet", "Custom"};

// Works on the engine's own page, not a copy. AdaptPaper comes first so that the size name, the
// measurements and the copy in r.Page are all read after it has run.
TPreviewRequest previewRequestFor(TPrintEngine& engine, const QString& paperCode, bool mdi)
{
    TPageSetup& page = engine.Page();
    AdaptPaper(page, paperCode);
    TPreviewRequest r;
    r.Caption = engine.Title();
    r.PaperSizeText = QLatin1Char(' ') + TMVarsForms::PaperSizeName(page.PaperSize);
    // Rounded to whole millimetres before formatting: a width of 209.97 is passed on as 210.
    r.PaperText = QLatin1Char(' ') + TMVarsFormat::FormatNumNoZero(std::round(page.WidthMm)) + QStringLiteral("×") +
                  TMVarsFormat::FormatNumNoZero(std::round(page.LengthMm)) + QStringLiteral("mm") +
                  (page.Landscape ? QStringLiteral(" 横向") : QStringLiteral(" 纵向"));
    r.ShowA4 = PrnInfor.A4Reprint;
    r.Mdi = mdi;
    r.Page = page;
    return r;
}

} // namespace

QString TMVarsForms::PaperSizeName(int size, const QString& otherwise)
{
    // Zero, negative sizes and those past the table return the caller's fallback; the check must
    // precede the look-up.
    if (size < 1 || size > int(std::size(kPaperSizeNames)))
        return otherwise;
    return QString::fromLatin1(kPaperSizeNames[size - 1]);
}

void TMVarsForms::ShowPreviewMdi(TPrintEngine& engine, const QString& paperCode)
{
    // The main window stays locked while the request is built and the preview opened. An early
    // return added in between would have to unlock it too.
    TDBVarOpLog::LockMainWindow();
    const TPreviewRequest r = previewRequestFor(engine, paperCode, true);
    TDBVarProgress::EndBusy();
    hooks::reports::ShowPreviewWindow(&engine, r);
    TDBVarOpLog::UnlockMainWindow();
}

void TMVarsForms::ShowPreview(TPrintEngine& engine, const QString& paperCode)
{
    TPreviewRequest r = previewRequestFor(engine, paperCode, false);
    // The busy state ends before the window opens, so it does not last into the preview.
    TDBVarProgress::EndBusy();
    // Set only on this path; ShowPreviewMdi leaves ReportTitle and ShowHelp as TPreviewRequest
    // initialises them.
    r.ReportTitle = r.Caption;
    // The help button explains the unit's own delivery note only.
    r.ShowHelp = r.Caption == TDBVarUnit::CurComUnit_Name + QStringLiteral("发货单");
    hooks::reports::ShowPreviewWindow(&engine, r);
}
