#pragma once
// The windows made of a tree of names on the left and a panel on the right (the report centre, the
// manager's questions): the splitter that fills the window, the tree in it, and the nodes with
// their image and selected image.

#include <QIcon>
#include <QString>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace shared {

struct TreePanel {
    QSplitter* splitter = nullptr;  // "Splitter1", filling the window
    QTreeWidget* tree = nullptr;    // "TreeView1", one column, no header; the panel goes after it
};
TreePanel MakeTreePanel(QWidget* window);

// A node under parent (a root when parent is null); selected, when not null, is drawn while the
// node is selected.
QTreeWidgetItem* AddTreeNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, const QIcon& image,
                             const QIcon& selected, int imageSize);

} // namespace shared
