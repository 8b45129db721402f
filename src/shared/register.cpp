/*
 * Connects the shared library to the program at start-up: registerShared runs the registration
 * routines of its parts, sets picker functions on the core hooks and declares reopeners by name.
 * Code that knows only a hook can thus reach a picker without depending on its window.
 */
#include "shared/register.h"

#include "core/hooks/shared.h"
#include "shared/docentry/tselbytype_f.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/warninglaunchers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/query/placeholderquery.h"
#include "shared/reopen/reopenpresales.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/toolsregister.h"

namespace shared {

void registerShared()
{
    registerLaunchers();
    registerHistoryPopups();
    registerEditorLaunchers();
    registerFinanceOpeners();
    registerToolWindows();
    registerWarningLaunchers();
    registerLinkedBrowsers();
    registerPlaceholderQueries();
    // Inside the lambda the bare name means shared::PickComUnit, not the hook being set. The
    // hook's caller gets ID, name and abbreviation by position, so their order must stay; an empty
    // list means that no row was picked.
    hooks::shared::PickComUnit.set([] {
        const PickedRow r = PickComUnit(QString(), QString());
        return r ? QStringList{r.text("ComUnit_ID"), r.text("ComUnit_Name"), r.text("Com_Abbr")} : QStringList();
    });
    hooks::shared::PickOperator.set([](const QString& typed) {
        const PickedRow r = PickOperator(typed);
        return r ? QStringList{r.text("Operator_ID"), r.text("Operator_Name")} : QStringList();
    });
    hooks::shared::PickFieldValue.set(&PickFieldValue);
    hooks::shared::PickGoods.set(&PickGoods);
    registerExcelExport();
    registerSelByType();
    // The rows of windows whose library is not built yet stay here until it is: the pre-sales
    // papers' reopeners.
    DeclareReopener(QStringLiteral("ReopenOutPrice"), [](const ReopenSource&) { return OutPriceReopenMember(); });
    // The lambda ignores its source and builds the member anew on each call.
    DeclareReopener(QStringLiteral("ReopenPact"), [](const ReopenSource&) { return PactReopenMember(); });
    DeclareReopener(QStringLiteral("ReopenHold"), [](const ReopenSource&) { return HoldReopenMember(); });
}

} // namespace shared
