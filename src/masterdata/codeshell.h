#pragma once
// The code maintenance shell's tree as data: which code kinds the installation shows, under which
// root, as a function of the edition and the parameters; and what a kind's node opens.

#include <QList>
#include <QString>

#include "shared/launchers/openedwindow.h"

namespace masterdata {

struct CodeShellParams {
    QString goodsWord;
    char edition = 0;            // '0'..'8'
    bool hideServiceItems = false;  // HideFWItem
    bool hideColors = false;     // sPara PF7
    bool hideClients = false;    // sPara PF8
    bool hideScores = false;     // sPara PF6
    bool useSupplyType = false;
    bool viewTraffic = false;
    bool viewBizType = false;
    static CodeShellParams current();  // from SysPara
};

struct CodeShellNode {
    QString root;  // the root's text
    QString text;  // the kind's text
};

// The kinds in tree order, each under its root.
QList<CodeShellNode> CodeShellTree(const CodeShellParams& p);

// The code-table editor for the shell's own tables, its abbreviation edit and label hidden.
shared::OpenedWindow CreateCodeEditor(const QString& title);

// Opens the editor of a kind node's text (the goods word given for "…字典"). The code tables open
// in browse mode, under the right of their table; the shell-only tables are checked here.
void OpenCodeShellNode(const QString& text, const QString& goodsWord);

} // namespace masterdata
