#include "printing/dialog/printentry.h"

#include <QPushButton>
#include <memory>

#include "core/formregistry.h"
#include "printing/dialog/tbegindayrpt_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/engine/reportmodel.h"

namespace printing {

void OpenPrintDlg(const QString& docType, const QString& baseSql, const QString& docNo, const QString& clientType,
                  QChar mode)
{
    auto dlg = std::make_unique<TBeginPrint_F>();
    dlg->EntrySetup(docType, baseSql, docNo, clientType);
    if (mode == QLatin1Char('P'))
        dlg->btnPrint->click();
    else
        FormRegistry::runModal(dlg.get());
}

void ShowDailySalesReport(bool omitZeroRows)
{
    TBeginDayRpt_F dlg;
    dlg.SetOmitZeroRows(omitZeroRows);
    FormRegistry::runModal(&dlg);
}

void AddRichTextLine(TReportItem& richText, const QString& line)
{
    richText.Text = richText.Text.isEmpty() ? line : richText.Text + QLatin1Char('\n') + line;
}

} // namespace printing
