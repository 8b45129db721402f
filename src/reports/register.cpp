#include "reports/register.h"

#include "core/formregistry.h"
#include "core/hooks/reports.h"
#include "reports/gsprecords.h"
#include "reports/gspviewers.h"
#include "reports/tbeginrpt_f.h"
#include "reports/tchart1_f.h"
#include "reports/treceiptstat_f.h"

namespace reports {

// The report centre, its result windows and the analysis charts. The result-grid family's other
// members register themselves with their own libraries.
void registerReports()
{
    FormRegistry::registerForm(QStringLiteral("TReceiptStat_F"), [](QWidget* owner) { return new TReceiptStat_F(owner); });
    declareReportCentre();
    FormRegistry::registerForm(QStringLiteral("TChart1_F"), [](QWidget* owner) { return new TChart1_F(owner); });
    registerGspViewers();
    hooks::reports::BuildGspRecordReport.set(&BuildGspRecordReport);
}

} // namespace reports
