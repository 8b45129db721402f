/*
 * Shows the GSP report files as a tree and opens the clicked one through outside(). The check box
 * chooses the source: the files found in GspFolder(), or the names from GspCatalogue(). Both
 * FillTree() and OpenSelectedFile() go by its current state, so toggling it refills the tree at
 * once. The choice is read in the constructor and written back once when the dialog ends.
 */
#include "clinic/tgsprpt_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clinic/gspfiles.h"
#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/msghost.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"

namespace clinic {

namespace {

const QString kGspSection = QStringLiteral("LocalPara");
const QString kGspKey = QStringLiteral("AutoListGspFile");

// The hourglass for the life of the object.
struct GspBusyCursor {
    // Qt keeps override cursors on a stack. Tying the restore to the destructor pairs it with the
    // set on each early return.
    GspBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~GspBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TGSPRpt_F::TGSPRpt_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TGSPRpt_F"));
    setWindowTitle(TMVarsForms::NewFormTitle);
    FormBuilder b(this);
    lTitle = b.label("lTitle", QStringLiteral("药品 GSP 规范报表"));
    QFont big = lTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lTitle->setFont(big);
    lTitle->setAlignment(Qt::AlignCenter);
    lHint = b.label("lHint", QStringLiteral("点击相应报表即可打开！          "));
    lCount = b.label("lCount", QString());
    TreeView1 = b.make<QTreeWidget>("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cbAutoListGspFile = b.checkBox("cbAutoListGspFile", QStringLiteral("自动生成"));
    btnFreshDir = b.button("btnFreshDir", QStringLiteral("刷新目录"));
    btnFreshDir->hide();
    btnExit = b.button("btnExit", QStringLiteral("返回&X"));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lTitle);
    auto* hints = new QHBoxLayout;
    hints->addWidget(lHint);
    hints->addStretch();
    hints->addWidget(lCount);
    outer->addLayout(hints);
    outer->addWidget(TreeView1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbAutoListGspFile);
    bottom->addStretch();
    bottom->addWidget(btnFreshDir);
    bottom->addWidget(btnExit);
    outer->addLayout(bottom);
    resize(520, 560);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { OpenSelectedFile(); });
    // Must be connected before the stored setting is applied below, since setChecked(true) relies
    // on this signal to fill the tree.
    connect(cbAutoListGspFile, &QCheckBox::toggled, this, [this] { cbAutoListGspFileClick(); });
    connect(btnFreshDir, &QPushButton::clicked, this, [this] { FillTree(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { close(); });

    // FormCreate
    cbAutoListGspFile->setText(QStringLiteral("自动生成(根据") + GspFolder() + QStringLiteral("  下文件)"));
    // A missing setting counts as N, and any value but Y leaves the box unchecked. The box starts
    // unchecked, so no toggle is emitted then and FillTree() has to be called directly.
    const QString automatic = TDBVarSetup::ReadAPara(kGspSection, kGspKey, QStringLiteral("N"));
    SysPara.AutoListGspFile = automatic;
    if (automatic == QLatin1String("Y"))
        cbAutoListGspFile->setChecked(true);  // fills the tree through its handler
    else
        FillTree();
}

// Without a parent the node goes to the top level of the tree. The folder icon needs both image
// numbers to be 0: the root passes 0, 0 and a report 1, 0, which gives the file icon.
QTreeWidgetItem* TGSPRpt_F::AddNode(QTreeWidgetItem* parent, const QString& text, int selectedImage, int image)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, text);
    const QStyle::StandardPixmap icon = image == 0 && selectedImage == 0 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon;
    item->setIcon(0, style()->standardIcon(icon));
    return item;
}

void TGSPRpt_F::FillTree()
{
    TreeView1->clear();
    QTreeWidgetItem* root = AddNode(nullptr, QStringLiteral("GSP报表"), 0, 0);
    QStringList names;
    if (cbAutoListGspFile->isChecked()) {
        const std::optional<QStringList> files = GspFolderFiles(GspFolder());
        // No value means the folder is missing and ends in the message; an existing folder without
        // files gives an empty list and is counted as 0.
        if (!files) {
            TMVarsMsg::ShowInfo(GspFolder() + QStringLiteral("目录不存在！请手工创建该目录，并在目录中放入相关的gsp文件"));
            return;
        }
        names = *files;
    } else {
        names = GspCatalogue();
    }
    for (const QString& name : names)
        AddNode(root, name, 1, 0);
    // Counts the root's children, so the root itself is left out.
    lCount->setText(QStringLiteral("共 ") + QString::number(root->childCount()) + QStringLiteral(" 个"));
    TreeView1->expandAll();
}

void TGSPRpt_F::OpenSelectedFile()
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    // The root has no parent and stands for no file, so a click on it does nothing.
    if (!item || !item->parent() || item->text(0).isEmpty())
        return;
    GspBusyCursor busy;
    const QString folder = GspFolder();
    // path is where the file was expected and goes into the question below; file stays empty
    // unless something was found to open.
    QString path;
    QString file;
    if (cbAutoListGspFile->isChecked()) {
        path = TMVarsFiles::JoinPath(folder, item->text(0));
        if (QFileInfo(path).isFile())
            file = path;
    } else {
        file = GspCatalogueFile(folder, item->text(0), &path);
    }
    if (!file.isEmpty()) {
        outside()->openDocument(file);
        return;
    }
    if (TMVarsMsg::AskYesNo(path + QStringLiteral(" 文件丢失，要自己查找吗？")) != IDYES)
        return;
    QFileDialog dlg(this, QString(), TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("gsp")),
                    QStringLiteral("Excel文件(*.xls);;Word文件(*.doc);;所有文件(*.*)"));
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // Cancelling the dialog leaves without opening anything.
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    outside()->openDocument(dlg.selectedFiles().first());
}

void TGSPRpt_F::cbAutoListGspFileClick()
{
    btnFreshDir->setVisible(cbAutoListGspFile->isChecked());
    FillTree();
}

// One ending can come through here twice, because QDialog::closeEvent() may itself reject the
// dialog and so reach done(). m_closed makes the first pass store the setting and later ones
// return.
void TGSPRpt_F::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    SysPara.AutoListGspFile = cbAutoListGspFile->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    TDBVarSetup::WriteAPara(kGspSection, kGspKey, SysPara.AutoListGspFile);
}

void TGSPRpt_F::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// Escape ends a dialog through reject() and done() without a close event first, so the setting is
// stored from here as well.
void TGSPRpt_F::done(int result)
{
    FormClose();
    QDialog::done(result);
}

} // namespace clinic
