// The main menu trimmed to the edition, the parameters and the operator.

#include "core/operator.h"
#include "core/menu/menusetup.h"
#include "core/hooks/shared.h"
#include "core/shell.h"
#include "core/tdbvar.h"
#include "core/tsyspara.h"

// Applies the layout that menuSetupFor works out from SysPara, the ADMIN test and one item's
// current state to the shell, item by item, then sets the button panel and navigation. An inactive
// shell is left alone.
void TDBVar::SetupMainMenu()
{
    IShell* s = shell();
    if (!s->active())
        return;
    // NBA's visibility is read here, before the loop below can change it.
    const menu::MenuSetup m = menu::menuSetupFor(SysPara, CurOperator.Operator_ID == QLatin1String("ADMIN"),
                                                 s->itemVisible(QStringLiteral("NBA")));
    for (const auto& [item, shown] : m.visible)
        s->setItemVisible(item, shown);
    for (auto it = m.checked.cbegin(); it != m.checked.cend(); ++it)
        s->setItemChecked(it.key(), it.value());
    for (auto it = m.captions.cbegin(); it != m.captions.cend(); ++it)
        s->setItemCaption(it.key(), it.value());
    s->setItemVisible(QStringLiteral("btnChangeCasher"), m.changeCasherButton);
    s->setButtonPanelWidth(m.panel3Width);
    hooks::shared::ApplyHideNavi(m.hideNavi);
}
