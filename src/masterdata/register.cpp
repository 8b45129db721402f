#include "masterdata/register.h"

#include "core/formregistry.h"
#include "masterdata/tqryccomunit_f.h"
#include "masterdata/tstuffqry_f.h"
#include "masterdata/twarehousein_f.h"
#include "masterdata/twareini_f.h"

namespace masterdata {

void registerMasterData()
{
    FormRegistry::registerForm(QStringLiteral("TQrycComUnit_F"),
                               [](QWidget* owner) { return new TQrycComUnit_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TStuffQry_F"), [](QWidget* owner) { return new TStuffQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TWareHouseIn_F"), [](QWidget* owner) { return new TWareHouseIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TWareIni_F"), [](QWidget* owner) { return new TWareIni_F(owner); });
}

} // namespace masterdata
