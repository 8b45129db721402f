#include "repair/register.h"

#include "core/formregistry.h"
#include "core/hooks/repair.h"
#include "repair/tcarfix_f.h"
#include "repair/tcarfixqry_f.h"
#include "repair/tcarmemoqry_f.h"
#include "shared/reopen/reopenrepair.h"

namespace repair {

void registerRepair()
{
    FormRegistry::registerForm(QStringLiteral("TCarFix_F"), [](QWidget* owner) { return new TCarFix_F(owner); });
    shared::DeclareReopener(QStringLiteral("ReopenCarFix"), [](const shared::ReopenSource&) { return shared::CarFixReopenMember(); });
    hooks::repair::ReopenCarFix.set(
        [](const QVariantMap& row, QChar mode) { shared::ReopenCarFix(shared::ReopenSource::fromRow(row), mode); });
    FormRegistry::registerForm(QStringLiteral("TCarFixQry_F"), [](QWidget* owner) { return new TCarFixQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCarMemoQry_F"), [](QWidget* owner) { return new TCarMemoQry_F(owner); });
}

} // namespace repair
