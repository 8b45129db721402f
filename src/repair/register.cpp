/*
 * Makes the repair windows reachable by name, so that callers can open them without including
 * their classes. registerRepair hands the form registry a factory for each window, names two
 * reopeners, fills the hook that reopens a repair order, and declares how one editor behaves after
 * a save. The factories build a window when they are called, not during registration.
 */
#include "repair/register.h"

#include "core/formregistry.h"
#include "core/hooks/repair.h"
#include "repair/tcarfix_f.h"
#include "repair/tfixprize_f.h"
#include "repair/tqryfixprize_f.h"
#include "repair/tcarfixqry_f.h"
#include "repair/tcarmemoqry_f.h"
#include "shared/reopen/reopenrepair.h"
#include "repair/tcarpre_f.h"
#include "repair/tcarpreqry_f.h"
#include "repair/tqrybsettle_f.h"
#include "repair/tqrybsettlememo_f.h"
#include "shared/editor/trecordeditor.h"
#include "repair/tcarsettle_f.h"

namespace repair {

void registerRepair()
{
    // The key is plain text, so renaming the class does not rename it. The owner is passed on to
    // the window's constructor.
    FormRegistry::registerForm(QStringLiteral("TCarFix_F"), [](QWidget* owner) { return new TCarFix_F(owner); });
    // The source argument is ignored here and in the next declaration: the same member is returned
    // whatever row is being reopened.
    shared::DeclareReopener(QStringLiteral("ReopenCarFix"), [](const shared::ReopenSource&) { return shared::CarFixReopenMember(); });
    shared::DeclareReopener(QStringLiteral("ReopenCarSettle"), [](const shared::ReopenSource&) { return shared::CarSettleReopenMember(); });
    // Callers of the hook pass a plain field map; it is converted to a ReopenSource here.
    hooks::repair::ReopenCarFix.set(
        [](const QVariantMap& row, QChar mode) { shared::ReopenCarFix(shared::ReopenSource::fromRow(row), mode); });
    FormRegistry::registerForm(QStringLiteral("TCarPre_F"), [](QWidget* owner) { return new TCarPre_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCarPreQry_F"), [](QWidget* owner) { return new TCarPreQry_F(owner); });
    // Names the form by the same text as its registration above, so a rename has to touch both.
    shared::DeclareEditorOutcome({"TCarPre_F", "bCarPre", shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                  shared::CloseQuestion::YesNoCancel});
    FormRegistry::registerForm(QStringLiteral("TFixPrize_F"), [](QWidget* owner) { return new TFixPrize_F(owner); });
    declareFixPrizeQuery();
    FormRegistry::registerForm(QStringLiteral("TCarFixQry_F"), [](QWidget* owner) { return new TCarFixQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCarMemoQry_F"), [](QWidget* owner) { return new TCarMemoQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQrybSettle_F"), [](QWidget* owner) { return new TQrybSettle_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQrybSettleMemo_F"), [](QWidget* owner) { return new TQrybSettleMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCarSettle_F"), [](QWidget* owner) { return new TCarSettle_F(owner); });
}

} // namespace repair
