#include "reports/register.h"

#include "core/formregistry.h"
#include "reports/tchart1_f.h"

namespace reports {

// The result-grid family is a base: its members register themselves with their libraries.
void registerReports()
{
    FormRegistry::registerForm(QStringLiteral("TChart1_F"), [](QWidget* owner) { return new TChart1_F(owner); });
}

} // namespace reports
