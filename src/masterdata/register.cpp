/*
 * Hands the form registry one entry for each master-data window: a name as text and a lambda that
 * builds the window for a given owner widget. No window is built while the entries are made; a
 * constructor runs when its lambda is called. The lambdas capture nothing, so an entry holds no
 * state from this call and each run of a lambda gives a new window. Once the list is through,
 * control passes to declareMasterData() for the rest of the library's set-up.
 */
#include "masterdata/register.h"

#include "core/formregistry.h"
#include "masterdata/declarations.h"
#include "masterdata/tccomunitin_f.h"
#include "masterdata/tclientin_f.h"
#include "masterdata/tcodein_f.h"
#include "masterdata/tcodeparent_f.h"
#include "masterdata/tmaterialquery_f.h"
#include "masterdata/tmategroup_f.h"
#include "masterdata/tmodimateid_f.h"
#include "masterdata/tqryclient_f.h"
#include "masterdata/tqrycsuppliercom_f.h"
#include "masterdata/tpartnerbat_f.h"
#include "masterdata/tpriceset_f.h"
#include "masterdata/tqryccomunit_f.h"
#include "masterdata/tstuff_f.h"
#include "masterdata/tstuffqry_f.h"
#include "masterdata/tsuppliercomin_f.h"
#include "masterdata/twarebat_f.h"
#include "masterdata/twarehousein_f.h"
#include "masterdata/twareini_f.h"

namespace masterdata {

// A new window needs two things here: the include of its header and one registerForm() entry.
void registerMasterData()
{
    // The key is plain text that the compiler does not compare with the class in the lambda, so a
    // renamed class needs its text changed by hand along with the callers that ask for it.
    FormRegistry::registerForm(QStringLiteral("TQrycComUnit_F"),
                               [](QWidget* owner) { return new TQrycComUnit_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TStuffQry_F"), [](QWidget* owner) { return new TStuffQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCodeParent_F"), [](QWidget* owner) { return new TCodeParent_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCodeIn_F"), [](QWidget* owner) { return new TCodeIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TcComUnitIn_F"), [](QWidget* owner) { return new TcComUnitIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TStuff_F"), [](QWidget* owner) { return new TStuff_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TClientIn_F"), [](QWidget* owner) { return new TClientIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSupplierComIn_F"),
                               [](QWidget* owner) { return new TSupplierComIn_F(owner); });
    // No include bears the name of this class or of TSupplierBat_F; both are declared in a header
    // named otherwise.
    FormRegistry::registerForm(QStringLiteral("TClientBat_F"), [](QWidget* owner) { return new TClientBat_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSupplierBat_F"), [](QWidget* owner) { return new TSupplierBat_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TWareHouseIn_F"), [](QWidget* owner) { return new TWareHouseIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TWareBat_F"), [](QWidget* owner) { return new TWareBat_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TWareIni_F"), [](QWidget* owner) { return new TWareIni_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryClient_F"), [](QWidget* owner) { return new TQryClient_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQrycSupplierCom_F"),
                               [](QWidget* owner) { return new TQrycSupplierCom_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TMaterialQuery_F"), [](QWidget* owner) { return new TMaterialQuery_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TModiMateID_F"), [](QWidget* owner) { return new TModiMateID_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TPriceSet_F"), [](QWidget* owner) { return new TPriceSet_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TMateGroup_F"), [](QWidget* owner) { return new TMateGroup_F(owner); });
    declareMasterData();
}

} // namespace masterdata
