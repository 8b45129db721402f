// The manual window (opened once, its history buttons, UTF-8 pages, a missing file named with its
// full path) and the about box's texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "core/hooks/shared.h"
#include "core/setup.h"
#include "core/tabout_f.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "shared/tools/tuserhelp_f.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// ASSERT_TRUE leaves only the function it stands in, so a file that cannot be opened marks the
// test as failed while the caller carries on. The QFile closes when the helper returns, so the
// whole text is on disk before a window reads it.
void writeUtf8(const QString& file, const QString& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

TEST(UserHelp, ManualOpensOnceAndWalksItsHistory)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    auto main = std::make_unique<TMain_F>();
    const QString file = shared::ManualFile();
    // The path must lie in the application folder, because the test writes its own manual there
    // and puts page2.htm beside it.
    ASSERT_TRUE(file.startsWith(::Setup.AppPath));
    ASSERT_TRUE(file.endsWith(::Setup.ExeName + QStringLiteral("Help.htm")));

    // This click comes before the file is written, so it takes the missing-file path: one message
    // that starts with the full path, and no window left registered.
    hooks::shared::NHelpClick(main.get());
    EXPECT_EQ(msgs.texts(), QStringList{file + QStringLiteral("文件不存在，请从安装盘中复制此文件到可执行程序的目录下！")});
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("UserHelp_F")), nullptr);

    writeUtf8(file, QStringLiteral("<html><body><h1>入库操作</h1><a href=\"page2.htm\">下一页</a></body></html>"));
    writeUtf8(::Setup.AppPath + QStringLiteral("page2.htm"), QStringLiteral("<html><body><p>销售出库</p></body></html>"));
    // Cleared after the expected refusal, so that the last check of the test covers every message
    // from the successful opening onwards.
    msgs.clear();
    hooks::shared::NHelpClick(main.get());
    auto* w = qobject_cast<shared::TUserHelp_F*>(main->FindOpenForm(QStringLiteral("UserHelp_F")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("操作手册")));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("入库操作")));
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("UserHelp_F")));

    // No history yet: the buttons change nothing but the forward button's state.
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    EXPECT_TRUE(w->btnForward->isEnabled());
    w->WebBrowser1->setSource(QUrl::fromLocalFile(::Setup.AppPath + QStringLiteral("page2.htm")));
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("销售出库")));
    // The history is now manual, then page2.htm. Back shows the manual and leaves Forward enabled;
    // Forward shows page2.htm again, the newest entry, and disables itself; the last Back enables
    // it once more.
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("入库操作")));
    EXPECT_TRUE(w->btnForward->isEnabled());
    QTest::mouseClick(w->btnForward, Qt::LeftButton);
    EXPECT_TRUE(w->WebBrowser1->toPlainText().contains(QStringLiteral("销售出库")));
    EXPECT_FALSE(w->btnForward->isEnabled());
    QTest::mouseClick(w->btnBack, Qt::LeftButton);
    EXPECT_TRUE(w->btnForward->isEnabled());

    // A second opening brings the same window forward in normal size.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // Maximized on purpose: only then does the check after the next click show that a second
    // opening restores the normal size.
    sub->showMaximized();
    hooks::shared::NHelpClick(main.get());
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("UserHelp_F")), w);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("UserHelp_F")), 1);

    w->close();
    // Deferred deletions wait for an event loop, and none runs here. Delivering them by hand lets
    // any deletion posted by close() happen before the open-forms list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("UserHelp_F")));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST(UserHelp, AboutBoxShowsTitleAndMakerTexts)
{
    ::Setup.MainTitle = QStringLiteral("医药管理系统");
    // The title is set before the box is built, so that a box that reads it in its constructor
    // finds it.
    TAbout_F about;
    EXPECT_EQ(about.windowTitle(), ::Setup.MainTitle);
    EXPECT_EQ(about.lProduct->text(), ::Setup.MainTitle);
    EXPECT_TRUE(about.lSite->text().contains(TMVarsFiles::MakerSite));
    EXPECT_TRUE(about.lTechMail->text().contains(TMVarsFiles::MakerMail));
}

} // namespace PRADOMI_TEST_FILE
