#pragma once
// The main menu trimmed to the edition, the system parameters and the operator: which items show,
// which carry a check mark and the captions that follow the goods word. A pure function of its
// inputs, applied to the main window by TDBVar::SetupMainMenu.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

struct TSysPara;

namespace menu {

struct MenuSetup {
    // Items (and the unit box controls lCurComUnit_ID, eCurComUnit_ID) shown or hidden; an item
    // not listed keeps its state.
    QList<QPair<QString, bool>> visible;
    QHash<QString, bool> checked;
    QHash<QString, QString> captions;
    // The front desk's hand-over button and the width of the panel that holds it.
    bool changeCasherButton = true;
    int panel3Width = 186;
    // The navigator: "HideNavi" not "Y" shows it as an MDI child.
    bool hideNavi = false;

    // The last state set for an item (steps run in order); fallback when not set.
    bool isVisible(const QString& item, bool fallback = true) const;
};

// nbaVisible: the current visibility of "客户档案" (NBA), which 客户查询 follows.
MenuSetup menuSetupFor(const TSysPara& para, bool admin, bool nbaVisible = true);

} // namespace menu
