#include "sales/register.h"

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "sales/toutmemo_f.h"
#include "sales/tqrybillout_f.h"
#include "sales/tqryoutmemo_f.h"

namespace sales {

void registerSales()
{
    FormRegistry::registerForm(QStringLiteral("TOutMemo_F"), [](QWidget* owner) { return new TOutMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryOutMemo_F"), [](QWidget* owner) { return new TQryOutMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryBillOut_F"), [](QWidget* owner) { return new TQryBillOut_F(owner); });
    // The customer display is driven by the front-desk devices; until they are installed the
    // window's codes go nowhere rather than asking about a missing module on every key.
    if (!hooks::sales::ShowCustomerDisplay.isSet())
        hooks::sales::ShowCustomerDisplay.set([](const QString&, const QString&) {});
}

} // namespace sales
