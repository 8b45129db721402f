#include "reports/register.h"

#include "core/formregistry.h"
#include "reports/tbeginrpt_f.h"
#include "reports/treceiptstat_f.h"

namespace reports {

// The result-grid family is a base: its members register themselves with their libraries.
void registerReports()
{
    FormRegistry::registerForm(QStringLiteral("TReceiptStat_F"), [](QWidget* owner) { return new TReceiptStat_F(owner); });
    declareReportCentre();
}

} // namespace reports
