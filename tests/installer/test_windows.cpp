// The set-up program's windows, offscreen, run as "Setup_" + code from the install rules' payload
// under a temporary root, with a temporary home.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/tmvars_files.h"
#include "installer/editions.h"
#include "installer/windows.h"
#include "installer_fixture.h"
#include "support/recordingoutside.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace installer;
using namespace installer_test;

// The caption the main and confirmation windows must both carry; the finished progress window is
// checked for "安装完成" instead.
QString title() { return QStringLiteral("Zelquin软件【Lumaq系列】安装 v7.1"); }

// One run through all three windows: main, confirmation (infor()) and progress. Each step starts
// from the state the last one left, so the order of the clicks is part of the test.
TEST(SetupWindows, MainRoadFromThePayload)
{
    const QString payload = Payload();
    // The link's own name carries the edition code, so without it the rest of the test has nothing
    // to start from.
    ASSERT_TRUE(QFileInfo(payload + QStringLiteral("Setup_pradomi")).isSymLink());
    // Must be in place before the main window fills its root box, whose default is this home plus
    // "/ZlqSoft".
    TempHome home;
    ScriptedMessages boxes;
    RecordingOutside outside;
    TMain_F main(payload + QStringLiteral("Setup_pradomi"));
    // Set before the first click: the confirmation's btnNext runs the whole installation before
    // the click returns, and the checks after it already read the finished page.
    main.setup().PauseMs = 0;
    main.show();
    EXPECT_EQ(main.windowTitle(), title());
    EXPECT_EQ(main.lAppNameOfChinese->text(), QStringLiteral("《诊所管理系统》"));
    EXPECT_EQ(main.eDrive->text(), home.path() + QStringLiteral("/ZlqSoft"));
    EXPECT_EQ(main.pPath->text(), QStringLiteral("/FB_pradomi"));

    // Enter in the root box goes on to "开始安装(&B)".
    main.activateWindow();
    main.eDrive->setFocus();
    QTest::keyClick(main.eDrive, Qt::Key_Return);
    // Offscreen the window may never become the active one; then the application has no focus
    // widget at all, and that is accepted too.
    EXPECT_TRUE(main.btnNext->hasFocus() || QApplication::focusWidget() == nullptr);

    QTest::mouseClick(main.btnNext, Qt::LeftButton);
    // infor() stays null until the main window's btnNext accepts the root, and the lines below
    // dereference it.
    ASSERT_TRUE(main.infor());
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(main.infor()->isVisible());
    EXPECT_EQ(main.infor()->windowTitle(), title());
    EXPECT_EQ(main.infor()->lName->text(), QStringLiteral("《诊所管理系统》"));
    // The confirmation shows the whole target, root and folder joined, where the main window shows
    // the two apart.
    EXPECT_EQ(main.infor()->pPath->text(), home.path() + QStringLiteral("/ZlqSoft/FB_pradomi"));

    // Back, another root, next: the new root is the one installed to.
    QTest::mouseClick(main.infor()->btnBack, Qt::LeftButton);
    EXPECT_TRUE(main.isVisible());
    const QString other = home.path() + QStringLiteral("/其他/Soft");
    main.eDrive->setText(other);
    QTest::mouseClick(main.btnNext, Qt::LeftButton);
    // The second pass must fill the confirmation afresh; a path kept from the first pass would
    // still name the home's "/ZlqSoft".
    EXPECT_EQ(main.infor()->pPath->text(), other + QStringLiteral("/FB_pradomi"));

    QTest::mouseClick(main.infor()->btnNext, Qt::LeftButton);
    TSetupProgress_F* progress = main.progress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(boxes.shown.size(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(progress->lHint->text(), QStringLiteral("数据库连接成功"));
    // The end value is not pinned to 100, but the label must agree with the bar whatever it is: 99
    // has to read "99 %".
    EXPECT_GE(progress->pbProgress->value(), 99);
    EXPECT_EQ(progress->lProgress->text(), QString::number(progress->pbProgress->value()) + QStringLiteral(" %"));
    EXPECT_TRUE(progress->pFinish->isVisible());
    EXPECT_FALSE(progress->psetting->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("安装完成"));
    EXPECT_EQ(progress->lFinish->text(), QStringLiteral("安装完毕，谢谢使用 !"));
    EXPECT_FALSE(progress->lFailed->isVisible());
    EXPECT_EQ(progress->cbRunNow->text(), QStringLiteral("立刻运行《诊所管理系统》"));
    EXPECT_TRUE(progress->cbRunNow->isChecked());
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("/FB_pradomi/pradomi")).isSymLink());
    // Both paths are resolved through all their links and must end at the same file, so the
    // installed program is a link to the packaged one and not a second copy of it.
    EXPECT_EQ(QFileInfo(other + QStringLiteral("/FB_pradomi/pradomi")).canonicalFilePath(),
              QFileInfo(payload + QStringLiteral("pradomi")).canonicalFilePath());
    // The first root was only confirmed, then left with btnBack; no folder may have been made for
    // it.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/ZlqSoft/FB_pradomi")));

    // "完成(&O)" starts the installed program under the edition's name and ends the set-up.
    QTest::mouseClick(progress->btnFinish, Qt::LeftButton);
    // Stops here when nothing was started, since the next line indexes the first entry.
    ASSERT_EQ(outside.started.size(), 1);
    EXPECT_EQ(outside.started[0].program, other + QStringLiteral("/FB_pradomi/pradomi"));
    EXPECT_TRUE(main.ended());
    EXPECT_FALSE(progress->isVisible());
}

// The finish page names what failed; a missing folder of the edition ends the set-up.
TEST(SetupWindows, FailuresReachTheUser)
{
    TempHome home;
    // Shared by both blocks. It gets settings for pradomi only, so the same source lacks the
    // folder the velmora run needs.
    SourceFolder source;
    source.addSettings(QStringLiteral("pradomi"), QStringLiteral("[LocalPara]\r\nFbServerDir=") + home.path()
                                                      + QStringLiteral("\r\nFbStartCommand=fbctl start\r\n"));
    {
        ScriptedMessages boxes;
        FakeServer server;
        // Only the server start fails here; the set-up must still reach its finish page and list
        // that step there.
        server.startOk = false;
        TMain_F main(source.path() + QStringLiteral("Setup_pradomi"));
        main.setup().PauseMs = 0;
        QTest::mouseClick(main.btnNext, Qt::LeftButton);
        QTest::mouseClick(main.infor()->btnNext, Qt::LeftButton);
        // Comparing the whole list also proves that no second box came up.
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("启动数据库服务失败！")});
        EXPECT_EQ(main.progress()->lFinish->text(), QStringLiteral("安装结束，以下步骤未成功："));
        EXPECT_EQ(main.progress()->lFailed->text(), QStringLiteral("启动数据库服务失败！"));
        // isHidden() looks at the label's own flag alone, whereas isVisible() would also need
        // every ancestor to be shown.
        EXPECT_FALSE(main.progress()->lFailed->isHidden());
        // A failed step leaves the set-up open so that the page can be read, unlike the missing
        // folder below, which ends it.
        EXPECT_FALSE(main.ended());
    }
    {
        ScriptedMessages boxes;
        TMain_F main(source.path() + QStringLiteral("Setup_velmora"));
        QTest::mouseClick(main.btnNext, Qt::LeftButton);
        QTest::mouseClick(main.infor()->btnNext, Qt::LeftButton);
        // The order matters: first the cause, the missing folder, then the copy failure that
        // follows from it. The assertion also guards the index below.
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("目录丢失！")));
        EXPECT_EQ(boxes.last(), QStringLiteral("文件复制失败！"));
        EXPECT_TRUE(main.ended());
    }
}

// A root that cannot be written shows the failure and writes nothing.
TEST(SetupWindows, UnwritableRootWritesNothing)
{
    TempHome home;
    ScriptedMessages boxes;
    // A file where the root's parent folder should be: nothing can be made under it.
    const QString locked = home.path() + QStringLiteral("/locked");
    TMVarsFiles::AppendLine(QString(), QStringLiteral("x"), locked);
    TMain_F main(Payload() + QStringLiteral("Setup_pradomi"));
    // A plain file in the path blocks the folder for whoever runs the test; permission bits would
    // not stop a root user.
    main.eDrive->setText(locked + QStringLiteral("/ZlqSoft"));
    QTest::mouseClick(main.btnNext, Qt::LeftButton);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("无法写入安装目录：")));
    // The root is tried already on the main window's btnNext, so the confirmation is not even
    // created.
    EXPECT_EQ(main.infor(), nullptr);
    // The file made above must be the only entry: no folder and no trial file may be left beside
    // it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("locked")});
}

// The root box's text to the edition's folder and the root below which it lies.
TEST(SetupWindows, RootBoxToInstallFolder)
{
    TempHome home;
    struct Case {
        QString typed, installDir, rootDir;
    };
    const QString h = home.path();
    // Traced for the third row: the outer blanks go, "//" becomes "/", and the root is
    // "/srv/shop/" with "FB_velmora" below it. RootDir ends in a slash and InstallDir does not; a
    // bare "/" must not give "//FB_velmora".
    const Case cases[] = {
        {h + QStringLiteral("/ZlqSoft"), h + QStringLiteral("/ZlqSoft/FB_velmora"), h + QStringLiteral("/ZlqSoft/")},
        {QStringLiteral("~/软件/"), h + QStringLiteral("/软件/FB_velmora"), h + QStringLiteral("/软件/")},
        {QStringLiteral("  /srv//shop/  "), QStringLiteral("/srv/shop/FB_velmora"), QStringLiteral("/srv/shop/")},
        {QStringLiteral("/"), QStringLiteral("/FB_velmora"), QStringLiteral("/")},
    };
    TrSetup setup;
    TMVars vars(setup);
    // The edition supplies the "FB_velmora" part, so it is set before any root.
    vars.SetEdition(QStringLiteral("velmora"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The same object serves every row, so each call has to replace the previous root
        // completely.
        vars.SetInstallRoot(c.typed);
        EXPECT_EQ(setup.InstallDir, c.installDir);
        EXPECT_EQ(setup.RootDir, c.rootDir);
    }
}

// A program name of "Setup_" plus a code asks the longer question and plain "installer" the
// shorter one, though both show the same edition.
TEST(SetupWindows, QuitQuestionFollowsTheProgramsName)
{
    struct Case {
        const char* started;
        const char16_t* question;
    };
    const Case cases[] = {
        {"Setup_pradomi", u"安装尚未完成，要退出程序吗？"},
        {"installer", u"要退出程序吗？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        TempHome home;
        ScriptedMessages boxes;
        TMain_F main(Payload() + QLatin1String(c.started));
        EXPECT_EQ(main.lAppNameOfChinese->text(), QStringLiteral("《诊所管理系统》"));
        // The answer is queued before the click, because the box opens and is answered while the
        // click is still being handled.
        boxes.answer(IDNO);
        QTest::mouseClick(main.btnCancel, Qt::LeftButton);
        EXPECT_EQ(boxes.last(), QString::fromUtf16(c.question));
        EXPECT_EQ(boxes.shown.last().caption, QStringLiteral("询问"));
        // "No" must leave the windows usable: the steps below go on with the same main window.
        EXPECT_FALSE(main.ended());
        // From the confirmation window too.
        QTest::mouseClick(main.btnNext, Qt::LeftButton);
        boxes.answer(IDYES);
        QTest::mouseClick(main.infor()->btnCancel, Qt::LeftButton);
        EXPECT_TRUE(main.ended());
        EXPECT_FALSE(main.infor()->isVisible());
    }
}

// The nine links of the payload: each names its edition, its folder, and its menu entry.
TEST(SetupWindows, NineLinksAsOneTable)
{
    struct Case {
        const char* code;
        const char16_t* name;
    };
    const Case cases[] = {
        {"pradomi", u"诊所管理"}, {"velmora", u"进销存"},   {"quintex", u"医药管理"},
        {"sorvane", u"药店管理"}, {"keltrix", u"汽修管理"}, {"zomaru", u"汽配管理"},
        {"ferlith", u"五金销售"}, {"wardelo", u"库房管理"}, {"nubrask", u"专卖店管理"},
    };
    const QString payload = Payload();
    // Catches an edition added to the program without a row here; only the numbers are compared,
    // the codes are checked row by row below.
    EXPECT_EQ(EditionCodes().size(), int(std::size(cases)));
    for (const Case& c : cases) {
        const QString code = QLatin1String(c.code);
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(c.code);
        TempHome home;
        const QFileInfo link(payload + QStringLiteral("Setup_") + code);
        EXPECT_TRUE(link.isSymLink());
        // symLinkTarget() follows one link only, so this checks the link itself and not where a
        // chain would end.
        EXPECT_EQ(link.symLinkTarget(), payload + QStringLiteral("installer"));
        // The link's path is passed unresolved; its target is "installer" for every edition and
        // would lose the code.
        TMain_F main(link.filePath());
        EXPECT_EQ(main.setup().EditionName, name);
        EXPECT_EQ(main.lAppNameOfChinese->text(), QStringLiteral("《") + name + QStringLiteral("系统》"));
        EXPECT_EQ(main.pPath->text(), QStringLiteral("/FB_") + code);
        // The edition's folder as the package ships it: its program a link to the packaged one.
        const QString folder = payload + QStringLiteral("FB_") + code;
        // Every edition's program leads to the one packaged binary, so FB_velmora/velmora points
        // to "pradomi" in the payload.
        EXPECT_EQ(QFileInfo(folder + QLatin1Char('/') + code).symLinkTarget(), payload + QStringLiteral("pradomi"));
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + code + QStringLiteral(".ini")));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Data")).isDir());
        // The folder has to be shipped, but with nothing in it.
        EXPECT_TRUE(QDir(folder + QStringLiteral("/Data")).isEmpty());
        // The payload lies two levels below the prefix, as in lib/pradomi, so "../../share" is the
        // prefix's share folder.
        const QString entry = payload + QStringLiteral("../../share/applications/pradomi-setup-") + code + QStringLiteral(".desktop");
        EXPECT_EQ(validateDesktopFile(entry), QString());
        EXPECT_TRUE(readText(entry).contains(QStringLiteral("Name=安装Lumaq") + name));
        // The closing quote belongs to the check: the code must be the end of the quoted path, not
        // the start of a longer name.
        EXPECT_TRUE(readText(entry).contains(QStringLiteral("/lib/pradomi/Setup_") + code + QLatin1Char('"')));
    }
}

}  // namespace PRADOMI_TEST_FILE
