// The main menu trimmed to the edition, the parameters and the operator.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/globals.h"
#include "core/menu/menusetup.h"
#include "core/hooks/shared.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tsyspara.h"

void TDBVar::SetupMainMenu()
{
    TMain_F* main = Main_F;
    if (!main)
        return;
    const QAction* nba = main->MenuItem(QStringLiteral("NBA"));
    const menu::MenuSetup m = menu::menuSetupFor(SysPara, CurOperator.Operator_ID == QLatin1String("ADMIN"),
                                                 !nba || nba->isVisible());
    for (const auto& [item, shown] : m.visible) {
        if (item == QLatin1String("lCurComUnit_ID")) {
            main->lCurComUnit_ID->setVisible(shown);
        } else if (item == QLatin1String("eCurComUnit_ID")) {
            main->eCurComUnit_ID->setVisible(shown);
            main->btnCurComUnit_ID->setVisible(shown);
        } else if (QAction* a = main->MenuItem(item)) {
            a->setVisible(shown);
        }
    }
    for (auto it = m.checked.cbegin(); it != m.checked.cend(); ++it)
        if (QAction* a = main->MenuItem(it.key()))
            a->setChecked(it.value());
    for (auto it = m.captions.cbegin(); it != m.captions.cend(); ++it)
        if (QAction* a = main->MenuItem(it.key()))
            a->setText(it.value());
    main->btnChangeCasher->setVisible(m.changeCasherButton);
    main->Panel3->setFixedWidth(m.panel3Width);
    hooks::shared::ApplyHideNavi(m.hideNavi);
}
