/*
 * Builds the splitter and tree that fill a window, then adds nodes to such a tree. The tree is the
 * splitter's first child, so a panel added later stands to its right.
 */
#include "shared/tools/treepanel.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>

namespace shared {

TreePanel MakeTreePanel(QWidget* window)
{
    auto* fill = new QHBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    TreePanel p;
    p.splitter = new QSplitter(Qt::Horizontal, window);
    p.splitter->setObjectName(QStringLiteral("Splitter1"));
    fill->addWidget(p.splitter);
    p.tree = new QTreeWidget(p.splitter);
    p.tree->setObjectName(QStringLiteral("TreeView1"));
    p.tree->setHeaderHidden(true);
    p.tree->setColumnCount(1);
    return p;
}

QTreeWidgetItem* AddTreeNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, const QIcon& image,
                             const QIcon& selected, int imageSize)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, text);
    QIcon icon = image;
    // The selected picture goes into a copy, leaving the caller's icon alone; without a base image
    // it is not used.
    if (!icon.isNull() && !selected.isNull())
        icon.addPixmap(selected.pixmap(imageSize), QIcon::Selected);
    node->setIcon(0, icon);
    return node;
}

} // namespace shared
