/*
 * Tests the way from a program folder to the login window: the data module with its global service
 * objects, the path and GBK helpers, the splash window, and RunStartup as a whole. A
 * TempProgramFolder comes first wherever the program's own files matter, because its options
 * decide edition, back-end and which files exist. The splash settles colour, title and pictures
 * while it is constructed, so folder, picture files and title must be in place before it. The
 * tests share the globals Setup, MVars, DBVar and the application title, and set those they depend
 * on again.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "core/globals.h"
#include "core/setup.h"
#include "core/tdm_f.h"
#include "core/tmvars.h"
#include "support/programfolder.h"
#include "support/scriptedmessages.h"
#include "support/qtprint.h"

// The inner block makes the data module go away before the last check: both pointers must be set
// while it lives, and MVars must be null again after its destructor.
TEST(DataModule, CreatesTheServiceObjectsAndFreesThem)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    {
        TDM_F dm;
        EXPECT_NE(MVars, nullptr);
        EXPECT_NE(DBVar, nullptr);
        EXPECT_EQ(::Setup.ExeName, QStringLiteral("pradomi"));
        EXPECT_EQ(::Setup.AppPath, folder.path());
    }
    EXPECT_EQ(MVars, nullptr);
}

TEST(LocalSettings, ParentDir)
{
    EXPECT_EQ(TMVars::ParentDir(QStringLiteral("D:\\ZlqSoft\\SM_pradomi\\")), QStringLiteral("D:\\ZlqSoft\\"));
    // A root has no separator before its trailing one, so only the trailing one is cut off and
    // "D:" is left. The deeper paths keep the separator that ends their parent.
    EXPECT_EQ(TMVars::ParentDir(QStringLiteral("D:\\")), QStringLiteral("D:"));
    EXPECT_EQ(TMVars::ParentDir(QStringLiteral("/opt/zlq/FB_pradomi/")), QStringLiteral("/opt/zlq/"));
}

#include "core/gbk.h"

TEST(Gbk, RoundTripAndByteLength)
{
    const QString s = QStringLiteral("药品管理abc");
    // Four Chinese characters take two bytes each in GBK and "abc" takes three: 4*2+3 = 11. In
    // UTF-8 the same text would be 4*3+3 = 15 bytes.
    EXPECT_EQ(gbk::encode(s).size(), 11);
    EXPECT_EQ(gbk::byteLength(s), 11);
    EXPECT_EQ(gbk::decode(gbk::encode(s)), s);
    EXPECT_FALSE(gbk::looksLikeUtf8(gbk::encode(s)));
    EXPECT_TRUE(gbk::looksLikeUtf8(s.toUtf8()));
    // A broken lead byte at the end decodes without failing.
    EXPECT_TRUE(gbk::decode(QByteArray("ab\xD2")).startsWith(QStringLiteral("ab")));
}

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>
#include <functional>

#include "core/globals.h"
#include "core/setup.h"
#include "core/setup.h"
#include "core/startup.h"
#include "core/tstartbmp_f.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The defaults give a Firebird folder with its aPara data, so a test names only what it varies.
TempProgramFolder::Options editionFolder(const QString& edition, bool withAPara = true,
                                         const QString& dbType = QStringLiteral("FB"))
{
    TempProgramFolder::Options o;
    o.edition = edition;
    o.withAPara = withAPara;
    o.dbType = dbType;
    return o;
}

// A point of the panel that no label or picture covers.
const QPoint kBare(20, 180);

} // namespace

// The edition is matched without regard to case, and "Keltrix.bin" counts as keltrix. An unknown
// name such as "other" falls back to the colour that wardelo also has.
TEST(Splash, ColourAndSubTitleByEdition)
{
    const struct {
        const char* edition;
        QColor colour;
        bool subTitle;
    } cases[] = {
        {"velmora", QColor(255, 125, 125), false}, {"quintex", QColor(70, 140, 140), false},
        {"QUINTEX", QColor(70, 140, 140), false},  {"pradomi", QColor(0, 159, 0), false},
        {"sorvane", QColor(17, 136, 255), false},  {"keltrix", QColor(117, 117, 255), false},
        {"zomaru", QColor(255, 169, 83), false},   {"ferlith", QColor(155, 155, 0), false},
        {"wardelo", QColor(103, 78, 207), false},  {"nubrask", QColor(255, 60, 157), true},
        {"NUBRASK", QColor(255, 60, 157), true},   {"Keltrix.bin", QColor(117, 117, 255), false},
        {"other", QColor(103, 78, 207), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        TempProgramFolder folder(editionFolder(QString::fromLatin1(c.edition)));
        // The splash constructor may put a prefix before the global title, so each round starts
        // again from the plain one.
        SetAppTitle(QStringLiteral("诊所管理系统"));
        TStartBmp_F splash;
        EXPECT_EQ(splash.backColor(), c.colour);
        // The colour is checked a second time in the painted picture, since backColor() alone
        // would not show that the panel really uses it.
        EXPECT_EQ(splash.grab().toImage().pixelColor(kBare), c.colour);
        // isHidden() reports an explicit hide, so it works here although the splash itself is
        // never shown. The subtitle's text is the same for every edition; only its visibility
        // changes.
        EXPECT_EQ(!splash.lSubName->isHidden(), c.subTitle);
        EXPECT_EQ(splash.lSubName->text(), QStringLiteral("<Nubrask专版>"));
        EXPECT_FALSE(splash.lSysName->isHidden());
        EXPECT_FALSE(splash.lWWW->isHidden());
        EXPECT_FALSE(splash.lCom->isHidden());
    }
}

// "FB" gives the prefix Lumaq and the other types give Zelquin. Without the aPara data no prefix
// is added, even for "FB".
TEST(Splash, TitlePrefixByBackEnd)
{
    const struct {
        bool withAPara;
        const char* dbType;
        QString title;
    } cases[] = {
        {true, "FB", QStringLiteral("Lumaq诊所管理系统")},
        {true, "MS", QStringLiteral("Zelquin诊所管理系统")},
        {true, "", QStringLiteral("Zelquin诊所管理系统")},
        {false, "FB", QStringLiteral("诊所管理系统")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        TempProgramFolder folder(editionFolder(QStringLiteral("pradomi"), c.withAPara, QString::fromLatin1(c.dbType)));
        SetAppTitle(QStringLiteral("诊所管理系统"));
        TStartBmp_F splash;
        EXPECT_EQ(AppTitle(), c.title);
        EXPECT_EQ(splash.lSysName->text(), c.title);
    }
}

// The length that counts is in GBK bytes: six Chinese characters and "abcde" make 12+5 = 17. At 18
// bytes the label keeps its design position; the shorter titles here sit 6 pixels left of the
// centre and the longer ones 5.
TEST(Splash, TitleCentringBy18GbkBytes)
{
    const struct {
        QString title;
        int bytes;
        int shift;  // 0: design position
    } cases[] = {
        {QStringLiteral("诊所管理系统abcde"), 17, -6},
        {QStringLiteral("诊所管理系统abcdef"), 18, 0},
        {QStringLiteral("诊所管理系统abcdefg"), 19, -5},
        {QStringLiteral("Lumaq诊所管理系统"), 17, -6},
        {QStringLiteral("Zelquin诊所管理系统"), 19, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // The folder has no aPara data, so the constructor adds no prefix and the byte counts in
        // the table stay true.
        TempProgramFolder folder(editionFolder(QStringLiteral("pradomi"), false));
        SetAppTitle(c.title);
        TStartBmp_F splash;
        ASSERT_EQ(gbk::byteLength(splash.lSysName->text()), c.bytes);
        // Left edge of an exactly centred label. With 179 pixels to spare, 89.5 rounds to 90, and
        // a 17-byte title would then start at 84.
        const int h = qRound((TStartBmp_F::kClientWidth - splash.lSysName->width()) / 2.0);
        EXPECT_EQ(splash.lSysName->x(), c.shift == 0 ? TStartBmp_F::kSysNameDesignLeft : h + c.shift);
    }
}

TEST(Splash, StartPictureShowsOnlyThePicture)
{
    // One edition without a subtitle and one with it: the picture must hide the subtitle in both
    // cases.
    for (const char* edition : {"velmora", "nubrask"}) {
        SCOPED_TRACE(edition);
        TempProgramFolder folder(editionFolder(QString::fromLatin1(edition)));
        QImage pic(200, 100, QImage::Format_RGB32);
        pic.fill(QColor(0, 0, 255));
        ASSERT_TRUE(pic.save(folder.file(QStringLiteral("start.jpg")), "JPG"));
        SetAppTitle(QStringLiteral("诊所管理系统"));
        TStartBmp_F splash;
        EXPECT_TRUE(splash.lSysName->isHidden());
        EXPECT_TRUE(splash.lWWW->isHidden());
        EXPECT_TRUE(splash.lCom->isHidden());
        EXPECT_TRUE(splash.lSubName->isHidden());
        EXPECT_FALSE(splash.Image1->pixmap().isNull());
        // With a start picture the edition's own colour is not used; both editions get the
        // fallback colour.
        EXPECT_EQ(splash.backColor(), QColor(103, 78, 207));
        // The picture is stretched over the panel and not greyed by the disabled window.
        const QColor c = splash.grab().toImage().pixelColor(kBare);
        // JPEG is lossy, so the blue is tested by bounds and not for equality.
        EXPECT_LT(c.red(), 30);
        EXPECT_GT(c.blue(), 220);
        // The back-end prefix still goes into the title.
        EXPECT_EQ(AppTitle(), QStringLiteral("Lumaq诊所管理系统"));
    }
}

TEST(Splash, LogoPictureIsTransparentWhereItsCornerColourIs)
{
    TempProgramFolder folder;
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            logo.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(logo.save(folder.file(QStringLiteral("ZlqLogo.bmp")), "BMP"));
    TStartBmp_F splash;
    EXPECT_EQ(splash.Image2->pixmap().size(), QSize(40, 40));
    EXPECT_EQ(splash.Image2->size(), QSize(40, 40));
    // The logo's corner is at (330, 3), so panel point (332, 5) is logo pixel (2, 2), which is
    // white, and (350, 23) is pixel (20, 20), inside the black square from 10 to 29.
    EXPECT_EQ(splash.Image2->pos(), QPoint(330, 3));
    const QImage shot = splash.grab().toImage();
    EXPECT_EQ(shot.pixelColor(332, 5), QColor(0, 159, 0));  // white corner: the panel shows through
    EXPECT_EQ(shot.pixelColor(350, 23), QColor(Qt::black));
}

TEST(Splash, WindowTakesNoInput)
{
    TempProgramFolder folder;
    ::Setup.ComputerName.clear();
    TStartBmp_F splash;
    EXPECT_EQ(splash.objectName(), QStringLiteral("StartBmp_F"));
    EXPECT_FALSE(splash.isEnabled());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(379, 221));
    for (const char* name : {"pBack", "Image1", "lSysName", "lWWW", "lCom", "Image2", "lSubName"})
        EXPECT_NE(splash.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(splash.pBack->frameShape(), QFrame::Panel);
    EXPECT_EQ(splash.pBack->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(splash.lSysName->font().family(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(splash.lSysName->font().pixelSize(), 32);
    EXPECT_EQ(splash.lSubName->font().pixelSize(), 21);
    // The window is disabled, so its labels paint with the palette's Disabled group; the white
    // must be set there to be seen.
    EXPECT_EQ(splash.lSysName->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
    // The name was cleared above, so it can only have been filled in while the splash was built.
    EXPECT_EQ(::Setup.ComputerName, QSysInfo::machineHostName());
}

TEST(Startup, CancellingTheLoginEndsWithoutAMainWindow)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    bool loginShown = false;
    QObject alive;  // the polling timers end with the test
    // RunStartup blocks in the login's own event loop, so the click has to come from a timer
    // started beforehand. Each shot looks for the modal login window and, if it is not there yet,
    // starts the next one.
    std::function<void(int)> cancelLogin = [&](int tries) {
        // tries is captured by value because the parameter is gone by the time the timer fires.
        // The other captures are locals of the test and outlive the RunStartup call.
        QTimer::singleShot(10, &alive, [&, tries] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == QLatin1String("log_F")) {
                loginShown = true;
                w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            } else if (tries > 0) {
                cancelLogin(tries - 1);
            }
        });
    };
    // 3000 tries at 10 ms apart give the login at least 30 seconds to appear.
    cancelLogin(3000);
    EXPECT_EQ(RunStartup(), 0);
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(AppTitle().startsWith(QStringLiteral("Lumaq诊所管理系统")));
    EXPECT_EQ(MVars, nullptr);
    EXPECT_EQ(DBVar, nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("StartBmp_F"));
}

// Without the connection file start-up gives one message that names the expected path, returns 1
// and leaves no service object behind.
TEST(Startup, MissingConnectionFileEndsTheProgram)
{
    TempProgramFolder::Options o;
    o.withConnectionFile = false;
    TempProgramFolder folder(o);
    ScriptedMessages msgs;
    EXPECT_EQ(RunStartup(), 1);
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("配置文件") + folder.file(QStringLiteral("pradomi.ini"))));
    EXPECT_EQ(MVars, nullptr);
}

// Standard dialogs speak Chinese once start-up has run.
TEST(Startup, StandardButtonsAreChinese)
{
    TempProgramFolder::Options o;
    o.withConnectionFile = false;
    TempProgramFolder folder(o);
    ScriptedMessages msgs;
    // The result does not matter here. The run stops at the connection file, so the Chinese button
    // texts must already be in place by then.
    RunStartup();
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
}

}  // namespace PRADOMI_TEST_FILE
