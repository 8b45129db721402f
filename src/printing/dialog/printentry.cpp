#include "printing/dialog/printentry.h"

#include <QPushButton>
#include <memory>

#include "core/formregistry.h"
#include "core/hook.h"
#include "core/tmvars.h"
#include "printing/dialog/tbegindayrpt_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/engine/reportmodel.h"

namespace printing {

namespace {

PrintDispatcher& dispatcher()
{
    static PrintDispatcher d;
    return d;
}

} // namespace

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

PrintDispatcher SetPrintDispatcher(PrintDispatcher d)
{
    PrintDispatcher previous = std::move(dispatcher());
    dispatcher() = std::move(d);
    return previous;
}

QList<PrintChoices>& UndispatchedPrints()
{
    static QList<PrintChoices> prints;
    return prints;
}

void PrintDispatch(const PrintChoices& choices)
{
    if (dispatcher()) {
        dispatcher()(choices);
        return;
    }
    UndispatchedPrints() << choices;
    TMVars::ShowInfo(HookBase::NotInstalledText(QStringLiteral("打印") + choices.Style));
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
