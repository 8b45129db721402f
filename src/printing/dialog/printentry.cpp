#include "printing/dialog/printentry.h"

#include <QPointer>
#include <QPushButton>

#include "core/formregistry.h"
#include "printing/dialog/tbegindayrpt_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/engine/reportmodel.h"
#include "printing/preview/ownedwindow.h"

namespace printing {

void OpenPrintDlg(const QString& docType, const QString& baseSql, const QString& docNo, const QString& clientType,
                  QChar mode)
{
    // Owned by the window that prints, so that it stacks over it (and so does the preview it
    // opens); gone with that window, should it close first.
    const QPointer<TBeginPrint_F> dlg = new TBeginPrint_F(FormRegistry::ownerWindow());
    dlg->EntrySetup(docType, baseSql, docNo, clientType);
    if (mode == QLatin1Char('P'))
        dlg->btnPrint->click();
    else
        FormRegistry::runModal(dlg);
    delete dlg.data();
}

void ShowDailySalesReport(bool omitZeroRows)
{
    const QPointer<TBeginDayRpt_F> dlg = new TBeginDayRpt_F(FormRegistry::ownerWindow());
    dlg->SetOmitZeroRows(omitZeroRows);
    FormRegistry::runModal(dlg);
    delete dlg.data();
}

void AddRichTextLine(TReportItem& richText, const QString& line)
{
    richText.Text = richText.Text.isEmpty() ? line : richText.Text + QLatin1Char('\n') + line;
}

} // namespace printing
