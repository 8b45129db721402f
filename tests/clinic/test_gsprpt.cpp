// The GSP document file tree: the catalogue of 61 names, a catalogue name opening its .xls, else its
// .doc, from the program folder's "gsp" folder through the outside seam, the missing-file question,
// automatic mode listing the folder's files only (an empty folder, a missing folder), and the mode
// kept in "APara.ini" on close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "clinic/gspfiles.h"
#include "clinic/tgsprpt_f.h"
#include "core/formregistry.h"
#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tmain_f.h"
#include "core/tsyspara.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/recordingoutside.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using clinic::TGSPRpt_F;

namespace {

class GspFileTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        folder = QDir(::Setup.AppPath).filePath(QStringLiteral("gsp"));
        QDir(folder).removeRecursively();
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    void file(const QString& name)
    {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void setAutomatic(bool on)
    {
        TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("AutoListGspFile"), on ? "Y" : "N");
    }
    void open() { w.reset(qobject_cast<TGSPRpt_F*>(FormRegistry::create(QStringLiteral("TGSPRpt_F"), nullptr))); }
    QStringList nodes() const
    {
        QStringList out;
        const QTreeWidgetItem* root = w->TreeView1->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i)
            out << root->child(i)->text(0);
        return out;
    }
    void click(const QString& text)
    {
        const QList<QTreeWidgetItem*> found = w->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        w->TreeView1->setCurrentItem(found.first());
        w->OpenSelectedFile();
    }
    QString path(const QString& name) const { return QDir(folder).filePath(name); }

    SchemaDatabase db{QStringLiteral("pradomi")};
    ScriptedMessages msgs;
    RecordingOutside outside;
    QString folder;
    std::unique_ptr<TGSPRpt_F> w;
};

} // namespace

TEST_F(GspFileTree, CatalogueNamesOpenTheirSpreadsheetElseTheirDocument)
{
    setAutomatic(false);
    open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TreeView1->topLevelItem(0)->text(0), "GSP报表");
    const QStringList names = nodes();
    EXPECT_EQ(names.size(), 61);
    EXPECT_EQ(w->lCount->text(), "共 61 个");
    EXPECT_EQ(names.first(), "1.《规范》培训年度计划");
    EXPECT_EQ(names.at(58), "59.有质量问题典型品种事例");
    EXPECT_EQ(names.at(59), "61.直接接触药品人员体检表");
    EXPECT_EQ(names.last(), "62.中药材、饮片质量验收记录");
    EXPECT_FALSE(w->btnFreshDir->isVisible());
    EXPECT_TRUE(w->cbAutoListGspFile->text().contains(clinic::GspFolder()));
    EXPECT_TRUE(clinic::GspFolder().endsWith(QDir::separator()));

    const struct {
        QStringList present;
        const char* node;
        QString opened;  // empty: the missing-file question
    } cases[] = {
        {{"个人培训记录.doc"}, "12.个人培训记录", path("个人培训记录.doc")},
        {{"个人培训记录.doc", "个人培训记录.xls"}, "12.个人培训记录", path("个人培训记录.xls")},
        {{"检验卡.xlsx"}, "22.检验卡", QString()},
        {{}, "GSP报表", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        QDir(folder).removeRecursively();
        for (const QString& name : c.present)
            file(name);
        outside.opened.clear();
        msgs.clear();
        const bool asked = c.opened.isEmpty() && QLatin1String(c.node) != QLatin1String("GSP报表");
        if (asked)
            msgs.answer(IDNO);
        click(QString::fromUtf8(c.node));
        EXPECT_EQ(outside.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(msgs.texts(), asked ? QStringList{path(clinic::GspCatalogueName(QString::fromUtf8(c.node)))
                                                    + QStringLiteral(" 文件丢失，要自己查找吗？")}
                                      : QStringList());
    }

    // Yes to the question: the file chosen in the dialog is opened.
    file(QStringLiteral("别处.doc"));
    outside.opened.clear();
    msgs.answer(IDYES);
    FormDriver driver;
    driver.whenModal<QFileDialog>([this](QFileDialog* dlg) {
        dlg->selectFile(path(QStringLiteral("别处.doc")));
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    });
    click(QStringLiteral("4.报损商品台帐"));
    EXPECT_EQ(outside.opened, QStringList{path(QStringLiteral("别处.doc"))});

    w->cbAutoListGspFile->setChecked(true);
    w->close();
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AutoListGspFile"), QStringLiteral("N")), "Y");
}

TEST_F(GspFileTree, AutomaticModeListsTheFolderFilesOnly)
{
    setAutomatic(true);
    file(QStringLiteral("b.doc"));
    file(QStringLiteral("a 记录.xls"));
    QDir().mkpath(path(QStringLiteral("子目录")));
    open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cbAutoListGspFile->isChecked());
    EXPECT_FALSE(w->btnFreshDir->isHidden());
    EXPECT_EQ(nodes(), QStringList({"a 记录.xls", "b.doc"}));
    EXPECT_EQ(w->lCount->text(), "共 2 个");
    click(QStringLiteral("a 记录.xls"));
    EXPECT_EQ(outside.opened, QStringList{path(QStringLiteral("a 记录.xls"))});

    // 刷新目录 reads the folder again: emptied, then gone.
    QFile::remove(path(QStringLiteral("b.doc")));
    QFile::remove(path(QStringLiteral("a 记录.xls")));
    w->btnFreshDir->click();
    EXPECT_EQ(nodes(), QStringList());
    EXPECT_EQ(w->lCount->text(), "共 0 个");
    QDir(folder).removeRecursively();
    w->btnFreshDir->click();
    EXPECT_EQ(msgs.texts(), QStringList{clinic::GspFolder() + QStringLiteral("目录不存在！请手工创建该目录，并在目录中放入相关的gsp文件")});
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(nodes(), QStringList());

    // Unticked, the catalogue comes back and the mode is written on close.
    w->cbAutoListGspFile->setChecked(false);
    EXPECT_EQ(nodes().size(), 61);
    w->btnExit->click();
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AutoListGspFile"), QStringLiteral("Y")), "N");
}

// 药品GSP规范报表 opens the tree as a modal window captioned with the menu's caption.
TEST_F(GspFileTree, OpenedModallyByTheMenu)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    SysPara.EditionNo = '1';
    QStringList shown;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        shown << window->objectName() + QLatin1Char('|') + window->windowTitle();
        return 0;
    });
    {
        TMain_F main;
        main.RunCommand(QStringLiteral("NGA"));
    }
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(shown, QStringList{"TGSPRpt_F|药品GSP规范报表"});
}

} // namespace PRADOMI_TEST_FILE
