#pragma once
// The standard commands of a grid's menu (TMVars::AttachGridMenu makes a menu of all of them) for a
// window that lays out its own menu.

#include <QList>
#include <QStringList>

class QAction;
class QMenu;
class TDataGrid;

// The commands named (object names: "NSearchSel", "NSearchNotSel", "NHideRec", "NHideField",
// "NViewAllField", "NFixCol", "NViewFixCol", "NUnfixCol", "NColumnSet") added to menu in the order
// given, each running on the grid; returned in that order.
QList<QAction*> AddGridMenuItems(TDataGrid* grid, QMenu* menu, const QStringList& names);
