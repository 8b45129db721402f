/*
 * Builds a window with four command buttons above a two-level tree and keeps the caption in
 * TDBVarOpLog in step with it. BuildTree turns a flat node list into root and kind nodes through
 * AddNode, and a click on a kind passes its text to OpenCodeShellNode. The caption is set when the
 * window is shown or activated and again after an editor call. The first close event takes the
 * window off the open forms and closes the caption.
 */
#include "masterdata/tcodeparent_f.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/hooks/admin.h"
#include "core/tdbvar_oplog.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "masterdata/codeshell.h"

namespace {

QPushButton* shellButton(QWidget* owner, QLayout* row, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

// The images of ImgList1: closed and open folder for the roots, a file for the kinds.
QIcon shellImage(const QWidget* w, int index)
{
    static const QStyle::StandardPixmap images[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
                                                    QStyle::SP_FileIcon, QStyle::SP_FileLinkIcon};
    // The index is clamped, so 7 gives the last image and -1 the first instead of a read outside
    // the array.
    return w->style()->standardIcon(images[qBound(0, index, 3)]);
}

} // namespace

TCodeParent_F::TCodeParent_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CodeParent_F"));
    setWindowTitle(TMVarsForms::NewFormTitle);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(top);
    btnCodeIn = shellButton(this, buttons, "btnCodeIn", QStringLiteral("代码导入&A"));
    btnCodeOut = shellButton(this, buttons, "btnCodeOut", QStringLiteral("代码导出&O"));
    btnClearCode = shellButton(this, buttons, "btnClearCode", QStringLiteral("清除") + SysPara.GoodsTitle + QStringLiteral("字典&I"));
    btnCancel = shellButton(this, buttons, "btnCancel", QStringLiteral("返回&C"));
    buttons->addStretch();

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setMouseTracking(true);  // hot tracking
    TreeView1->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* body = new QVBoxLayout(this);
    body->addWidget(top);
    body->addWidget(TreeView1, 1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1Click(item); });
    connect(btnCodeIn, &QPushButton::clicked, this, [] { hooks::admin::ImportCodes(); });
    connect(btnCodeOut, &QPushButton::clicked, this, [] { hooks::admin::ExportCodes(); });
    connect(btnClearCode, &QPushButton::clicked, this, [] { hooks::admin::ClearCodes(); });
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);

    TMVarsForms::SetupFormLook(this);
    BuildTree();
}

QTreeWidgetItem* TCodeParent_F::AddNode(QTreeWidgetItem* parent, const QString& text, int image, int selectedImage)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, text);
    QIcon icon = shellImage(this, image);
    // The second image goes in as the Selected pixmap, so the view swaps icons with the selection
    // and no handler is needed.
    icon.addPixmap(shellImage(this, selectedImage).pixmap(16), QIcon::Selected);
    item->setIcon(0, icon);
    return item;
}

void TCodeParent_F::BuildTree()
{
    TreeView1->clear();
    QTreeWidgetItem* root = nullptr;
    for (const masterdata::CodeShellNode& n : masterdata::CodeShellTree(masterdata::CodeShellParams::current())) {
        // A new root starts whenever the root text differs from the previous node's, so the list
        // must keep the kinds of one root together: A, A, B gives two root nodes, while A, B, A
        // would give three.
        if (!root || root->text(0) != n.root)
            root = AddNode(nullptr, n.root, 0, 1);
        AddNode(root, n.text, 2, 3);
    }
    TreeView1->expandAll();
}

void TCodeParent_F::TreeView1Click(QTreeWidgetItem* item)
{
    // Roots have no parent and only group the kinds, so a click on one opens nothing.
    if (!item || !item->parent())
        return;
    masterdata::OpenCodeShellNode(item->text(0), SysPara.GoodsTitle);
    // The editor may have set a caption of its own meanwhile; this puts the window's back.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TCodeParent_F::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TCodeParent_F::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange also comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TCodeParent_F::closeEvent(QCloseEvent* event)
{
    // A widget can get more than one close event, and the removal must run only once.
    if (!m_closed) {
        m_closed = true;
        TMVarsForms::RemoveOpenForm(property("openKey").toString());
        TDBVarOpLog::CloseFuncCaption();
    }
    QWidget::closeEvent(event);
}
