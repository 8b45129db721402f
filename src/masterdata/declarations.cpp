#include "masterdata/declarations.h"

#include "core/tsyspara.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/querylauncher.h"

namespace masterdata {

namespace {

void declareEditorOutcomes()
{
    using S = shared::AfterSave;
    using F = shared::AfterFailure;
    using Q = shared::CloseQuestion;
    for (const shared::EditorOutcome& o : {
             shared::EditorOutcome{"TStuff_F", "aStuff", S::Idle, F::KeepModeSaveEnabled, Q::YesNoCancel},
             shared::EditorOutcome{"TcComUnitIn_F", "cComUnit", S::Idle, F::Idle, Q::Own},
             shared::EditorOutcome{"TCodeIn_F", "", S::Idle, F::KeepModeSaveEnabled, Q::None},
             // A refused save (a question answered No, a card in use) keeps the mode with Save enabled.
             shared::EditorOutcome{"TClientIn_F", "aClient", S::NewAgainOrClose, F::KeepModeSaveEnabled, Q::YesNoCancel},
             shared::EditorOutcome{"TSupplierComIn_F", "cSupplierCom", S::NewAgainOrClose, F::KeepModeSaveEnabled,
                                   Q::YesNoCancel},
             // Opened for one record in the mode its opener chose: no Cancel question, its own close question.
             shared::EditorOutcome{"TWareHouseIn_F", "aMaterial", S::NewAgainOrClose, F::KeepModeSaveEnabled, Q::Own, false},
         })
        shared::DeclareEditorOutcome(o);
}

void declareLaunchers()
{
    using shared::QueryLaunchOf;
    const bool cv = true, noCv = false;
    const auto declare = [](const char* name, shared::QueryLaunchDeclaration launch) {
        shared::DeclareQueryLauncher(QString::fromLatin1(name), std::move(launch));
    };
    declare("OpenQrycComUnit", [=] {
        return QueryLaunchOf("TQrycComUnit_F", "QrycComUnit_F", "CE", QStringLiteral("单位信息查询"), 1, noCv);
    });
    declare("OpenQryClient", [=] {
        return QueryLaunchOf("TQryClient_F", "QryClientQry_F", "CC", QStringLiteral("客户查询"), 1, cv);
    });
    declare("OpenQrycSupplierCom", [=] {
        return QueryLaunchOf("TQrycSupplierCom_F", "QrycSupplierCom_F", "CD", QStringLiteral("供应商查询"), 1, cv);
    });
    declare("OpenStuffQry", [=] {
        return QueryLaunchOf("TStuffQry_F", "StuffQry_F", "CK", QStringLiteral("员工查询"), 1, noCv);
    });
    declare("OpenMaterialQuery", [=] {
        return QueryLaunchOf("TMaterialQuery_F", "MaterialQuery_F", "CF", SysPara.GoodsTitle + QStringLiteral("查询"), 1, cv);
    });
}

} // namespace

void declareMasterData()
{
    declareEditorOutcomes();
    declareLaunchers();
}

} // namespace masterdata
