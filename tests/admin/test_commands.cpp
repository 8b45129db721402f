// The shut-down query and the main window's workstation commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPixmap>

#include "admin/backup.h"
#include "admin/commands.h"
#include "admin/exchange.h"
#include "admin_fixture.h"
#include "dialoganswer.h"
#include "core/hooks/admin.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_sql.h"
#include "support/formdriver.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Makes the current operator a fresh one in group G1 and gives that group exactly the listed
// rights. The old sGroupPower rows of G1 go first, so rights from an earlier call cannot linger,
// and an empty list leaves the group with none.
void setOperatorWithRights(const QString& id, const QStringList& rights)
{
    // Starts from a default operator so that no field set earlier in the test survives beside the
    // three assigned here.
    CurOperator = TsOperator();
    CurOperator.Operator_ID = id;
    CurOperator.Operator_Name = id;
    CurOperator.Group_ID = QStringLiteral("G1");
    TMVarsSql::ExecSql(QStringLiteral("delete from sGroupPower where Group_ID='G1'"));
    for (const QString& r : rights)
        TMVarsSql::ExecSql(QStringLiteral("insert into sGroupPower(Group_ID, Function_ID) values('G1', ?)"), {r});
}

// Puts one line into aOutMemo. The close query cases use it as the sales that decide whether the
// automatic backup runs.
void addSalesOut()
{
    TMVarsSql::ExecSql(QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo) values('01', 1, 'X1', 1)"));
}

}  // namespace

// Runs the close query over a table of settings. Each case queues its dialog answers beforehand,
// then checks four outcomes: the return value, the dialogs in their order, the refresh calls and
// the automatic backup file.
TEST(CloseQuery, StepsInTheirOrder)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    QList<int> refreshed;
    // The stub only notes the kind it is called with. The list is declared before it because the
    // lambda holds a reference to that list.
    HookStub refresh(hooks::admin::RefreshAuditStates, [&](int kind) { refreshed << kind; });
    // These two files supply the date and path of the last manual backup, which the expected
    // prompt below quotes word for word.
    TMVarsFiles::WriteTextFile(QStringLiteral("2026-01-02 03:04:05"), admin::LastBakDateFile());
    TMVarsFiles::WriteTextFile(QStringLiteral("/b/x.datf"), admin::LastBakPathFile());

    const QString ask = QStringLiteral("刷新供应商及客户的审核状态吗？\n注：供应商及客户设置为需审核时，需时常刷新其有效状态，证照过期的自动为未审核！");
    const QString prompt = QStringLiteral("备份数据库吗？\n上次手工备份时间：2026-01-02 03:04:05\n上次手工备份路径：/b/x.datf\n"
                                          "提示：备份数据库可防止数据丢失，如重装系统，可用备份的文件恢复数据。");
    // One row of the table. Answers are consumed in dialog order, and texts lists the dialogs
    // expected in that same order, so a question that is skipped or moved shows up as a mismatch.
    struct Case {
        const char* name;
        bool client, autoBak, sales, audit, noHint;
        QList<int> answers;
        bool closes;
        bool autoBackupMade;
        QStringList texts;
        QList<int> refreshed;
    };
    // In "audit question first", IDYES to the audit question refreshes kind 0, then IDNO to the
    // backup prompt closes the window. With noHint set, the same audit question answered IDNO
    // closes with no refresh and no second dialog. The two automatic backup cases differ only in
    // the sales line, so that line alone decides whether a file appears.
    const QList<Case> cases = {
        {"cancel keeps it open", false, false, false, false, false, {IDCANCEL}, false, false, {prompt}, {}},
        {"no closes", false, false, false, false, false, {IDNO}, true, false, {prompt}, {}},
        {"audit question first", false, false, false, true, false, {IDYES, IDNO}, true, false, {ask, prompt}, {0}},
        {"audit answered no", false, false, false, true, true, {IDNO}, true, false, {ask}, {}},
        {"no hint", false, false, false, false, true, {}, true, false, {}, {}},
        {"auto backup without sales", false, true, false, false, true, {}, true, false, {}, {}},
        {"auto backup", false, true, true, false, true, {}, true, true, {}, {}},
        {"client sees nothing", true, true, true, false, false, {}, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Setup.ServerName = c.client ? QStringLiteral("192.0.2.7") : QStringLiteral("127.0.0.1");
        // The settings are globals, so each pass writes all of them again. One left out would keep
        // the value of the case before.
        SysPara.AutoBakDB = c.autoBak ? QStringLiteral("Y") : QStringLiteral("N");
        SysPara.SupplierMustAudit = c.audit ? QStringLiteral("Y") : QStringLiteral("N");
        SysPara.ClientMustAudit = QStringLiteral("N");
        SysPara.NotHintBakDB = c.noHint ? QStringLiteral("Y") : QStringLiteral("N");
        // Clears the sales lines of the previous case, so that only this case's sales flag decides
        // whether there are any.
        TMVarsSql::ExecSql(QStringLiteral("delete from aOutMemo"));
        if (c.sales)
            addSalesOut();
        // The file left by an earlier pass has to go, since its mere existence is later taken as
        // proof that this pass made a backup.
        QFile::remove(admin::AutoBackupFile());
        QFile::remove(::Setup.AppPath + QStringLiteral("LastAutoBakPath.emd"));
        refreshed.clear();
        a.msgs.clear();
        for (int ans : c.answers)
            a.msgs.answer(ans);
        EXPECT_EQ(admin::FormCloseQuery(nullptr), c.closes);
        EXPECT_EQ(a.msgs.texts(), c.texts);
        EXPECT_EQ(refreshed, c.refreshed);
        EXPECT_EQ(QFileInfo::exists(admin::AutoBackupFile()), c.autoBackupMade);
        // The path note is expected to name the backup just made. Without a backup the note was
        // removed above and not written again, so the line read must be empty.
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + QStringLiteral("LastAutoBakPath.emd")),
                  c.autoBackupMade ? admin::AutoBackupFile() : QString());
    }
    // The name carries no date, so successive automatic backups share one path.
    EXPECT_EQ(admin::AutoBackupFile(), ::Setup.BakPath + QStringLiteral("/自动备份pradomi.datf"));
}

// Follows the exit prompt through an accepted backup, then through an operator who lacks the right
// to make one.
TEST(CloseQuery, TheExitPrompt)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    // With this at Y the prompt quotes the last automatic backup. The cases of StepsInTheirOrder
    // that showed the prompt had it at N and quoted the manual one.
    SysPara.AutoBakDB = QStringLiteral("Y");
    // Only the date is noted here, not the path, which is why the expected prompt has nothing
    // after its path label.
    TMVarsFiles::WriteTextFile(QStringLiteral("2026-03-04 05:06:07"), ::Setup.AppPath + QStringLiteral("LastAutoBakDate.emd"));
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");

    a.msgs.answer(IDYES);
    {
        // Stands in for the user's choice in the file dialog and keeps what the dialog was
        // offered, for the checks below. Its block ends before the second half of the test, which
        // expects no dialog.
        DialogAnswer answer(::Setup.BakPath + QStringLiteral("/exit.datf"));
        EXPECT_TRUE(admin::AskExitBackup());
        // The proposed name is the unit name, the day in brackets and a fixed ending, for instance
        // 总店(2026-03-04)备份.datf.
        EXPECT_EQ(answer.proposed, QStringLiteral("总店(") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                       + QStringLiteral(")备份.datf"));
        EXPECT_EQ(answer.filters, QStringList{QStringLiteral("datf文件(*.datf)")});
    }
    // The question and the success message make two. The assertion also guards the index used on
    // the next line.
    ASSERT_GE(a.msgs.shown.size(), 2);
    EXPECT_EQ(a.msgs.shown[0].caption, QStringLiteral("询问"));
    EXPECT_TRUE(a.msgs.shown[0].text.contains(
        QStringLiteral("\n上次自动备份时间：2026-03-04 05:06:07\n上次自动备份路径：\n提示：")));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("备份成功！"));
    EXPECT_TRUE(QFileInfo::exists(::Setup.BakPath + QStringLiteral("/exit.datf")));

    // An operator held back by XU closes with the message and no dialog.
    setOperatorWithRights(QStringLiteral("U1"), {QStringLiteral("XU")});
    a.msgs.clear();
    a.msgs.answer(IDYES);
    // True means that closing may go on, not that a backup was made.
    EXPECT_TRUE(admin::AskExitBackup());
    EXPECT_EQ(a.msgs.last(), QStringLiteral("没有备份权限，请与超级管理员联系！"));
}

// Covers the proposed file name, a manual backup on the server, and the refusal of backup and
// restore on a client.
TEST(MainCommands, Backup)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
    const QDate fifth(2026, 7, 5);
    // At N the name holds the full date. At Y it holds only the two-digit day, so 5 July and 5
    // August both give 总店05备份.datf and a unit has at most 31 such names.
    SysPara.Bak31Day = QStringLiteral("N");
    EXPECT_EQ(admin::ProposedBackupName(fifth), QStringLiteral("总店2026-07-05备份.datf"));
    SysPara.Bak31Day = QStringLiteral("Y");
    EXPECT_EQ(admin::ProposedBackupName(fifth), QStringLiteral("总店05备份.datf"));

    {
        DialogAnswer answer(::Setup.BakPath + QStringLiteral("/m.datf"));
        admin::NBakClick(nullptr);
        EXPECT_EQ(answer.folder, ::Setup.BakPath);
        // Bak31Day is still Y here. Comparing with the function itself keeps the check valid on
        // whatever day the test runs.
        EXPECT_EQ(answer.proposed, admin::ProposedBackupName(QDate::currentDate()));
    }
    EXPECT_EQ(a.msgs.last(), QStringLiteral("备份成功！"));
    // This is the file from which the close prompt takes the path of the last manual backup.
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(admin::LastBakPathFile()), ::Setup.BakPath + QStringLiteral("/m.datf"));

    ::Setup.ServerName = QStringLiteral("192.0.2.7");
    // A server name other than the local address makes this machine a client. No file choice is
    // scripted, since the refusal is expected to come first.
    admin::NBakClick(nullptr);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行备份！"));
    admin::NRestoreClick(nullptr);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行恢复！"));
    EXPECT_EQ(a.outside.restarts, 0);
}

// Drives three import commands through their dialogs, checking the database after each answer that
// matters.
TEST(MainCommands, Imports)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    const QString good = ::Setup.BakPath + QStringLiteral("/in.eptf");
    TMVarsFiles::WriteTextFile(QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name) values('T1', 'x');"), good);
    ASSERT_TRUE(admin::FinishExchangeFile(good));  // as the exporter closes it
    const QString other = ::Setup.BakPath + QStringLiteral("/in.txt");
    TMVarsFiles::WriteTextFile(QStringLiteral("insert into cMidType(MaterialBigType_ID, MidType_ID, MidType_Name) values('B1', 'T2', 'x');"), other);
    // The question names the full path of the chosen file, so the expected text is built from the
    // same variable.
    const QString question = QStringLiteral("确实要将文件 ") + good + QStringLiteral(" 导入本数据库吗？");

    {
        DialogAnswer answer(other);  // another extension: nothing happens
        admin::NEBClick(nullptr);
    }
    EXPECT_TRUE(a.msgs.shown.isEmpty());
    a.msgs.answer(IDNO);
    {
        DialogAnswer answer(good);
        admin::NEBClick(nullptr);
        EXPECT_EQ(answer.filters, QStringList{QStringLiteral("eptf文件(*.eptf)")});
    }
    EXPECT_EQ(a.msgs.texts(), QStringList{question});
    // The file was chosen but the question was answered no, so its row must not have arrived.
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from cComUnit where ComUnit_ID='T1'")), 0);
    a.msgs.clear();
    a.msgs.answer(IDYES);
    {
        DialogAnswer answer(good);
        admin::NEBClick(nullptr);
    }
    EXPECT_EQ(a.msgs.texts(), (QStringList{question, QStringLiteral("数据导入成功！")}));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from cComUnit where ComUnit_ID='T1'")), 1);

    // Receiving deliveries without a stock-in prefix offers the unit information instead.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // A lone semicolon in InWare_Fmt counts as having no prefix.
    TMVarsSql::ExecSql(QStringLiteral("update cComUnit set InWare_Fmt=';' where ComUnit_ID='01'"));
    a.msgs.clear();
    a.msgs.answer(IDNO);
    admin::NEGClick(nullptr);
    // One message only: answering no to the offer ends the command.
    ASSERT_EQ(a.msgs.shown.size(), 1);
    EXPECT_TRUE(a.msgs.last().startsWith(QStringLiteral("为了避免与总部的入库单号重复，请您先设置入库单号前缀\n")));

    // The conversion import: warning, file, question, then the script in one transaction.
    const QString conv = ::Setup.BakPath + QStringLiteral("/in.zlvt");
    // The delete and insert leave exactly one row whatever the table held before, so the count of
    // 1 below shows that both statements ran.
    TMVarsFiles::WriteTextFile(QStringLiteral("delete from cMidType;\ninsert into cMidType(MaterialBigType_ID,MidType_ID)Values('B9','Z1');"), conv);
    a.msgs.clear();
    // The first yes accepts the warning, the second the question asked once the file is chosen.
    a.msgs.answer(IDYES);
    a.msgs.answer(IDYES);
    {
        DialogAnswer answer(conv);
        admin::NInFromOtherClick(nullptr);
        EXPECT_EQ(answer.filters, QStringList{QStringLiteral("软件系列转换文件文件(*.zlvt)")});
    }
    EXPECT_EQ(a.msgs.last(), QStringLiteral("当前文件导入完毕！\n注：所有文件都导入完毕后必须重新登录本系统才能刷新数据！"));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from cMidType")), 1);

    // The conversion import is for ADMIN alone.
    setOperatorWithRights(QStringLiteral("U1"), {});
    a.msgs.clear();
    admin::NInFromOtherClick(nullptr);
    EXPECT_EQ(a.msgs.texts(), QStringList{QStringLiteral("对不起，只有以超级管理员登录才能使用此功能！")});
}

// Checks the smaller window commands, with restarts and opened links recorded by the fixture.
TEST(MainCommands, SkinsFolderBackgroundAndHomePage)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ::Setup.SkinFlag = true;
    // Style 0 is the XP look and 1 the Windows look, as the two clicks below show.
    SysPara.SoftSkinStyle = QStringLiteral("0");
    admin::NXPStyleClick(nullptr);  // already on: nothing
    EXPECT_TRUE(a.msgs.shown.isEmpty());
    a.msgs.answer(IDYES);
    admin::NWindowsStyleClick(nullptr);
    EXPECT_EQ(a.msgs.texts(), QStringList{QStringLiteral("设置完毕，[Windows经典风格] 需要重新启动才生效，重新启动吗？")});
    EXPECT_EQ(SysPara.SoftSkinStyle, QStringLiteral("1"));
    EXPECT_EQ(a.outside.restarts, 1);
    a.msgs.clear();
    a.msgs.answer(IDNO);
    admin::NXPStyleClick(nullptr);
    EXPECT_EQ(a.msgs.texts(), QStringList{QStringLiteral("设置完毕，[XP风格] 需要重新启动才生效，重新启动吗？")});
    // Still 1 from the Windows style click: answering no must not add a restart.
    EXPECT_EQ(a.outside.restarts, 1);

    // The user folder: made when missing, else opened.
    ::Setup.BakPath = a.db->folder().file(QStringLiteral("Data/new-folder"));
    admin::N21Click(nullptr);
    EXPECT_TRUE(QFileInfo(::Setup.BakPath).isDir());
    EXPECT_TRUE(a.outside.opened.isEmpty());
    admin::N21Click(nullptr);
    EXPECT_EQ(a.outside.opened, QStringList{::Setup.BakPath});

    // Home page: a blank entry falls back to the default.
    ::Setup.BackBmpLink.clear();
    // The entry holds blanks, not nothing, so it must be trimmed before it is judged empty.
    a.msgs.answerInput(1, QStringLiteral("   "));
    admin::NSetHomePageClick(nullptr);
    EXPECT_EQ(::Setup.BackBmpLink, TMVarsFiles::MakerSite);
    a.msgs.answerInput(1, QStringLiteral("http://example.test/home"));
    admin::NSetHomePageClick(nullptr);
    ::Setup.BackBmpLink.clear();
    admin::NLinkHomeClick(nullptr);
    // Looks at the last entry because the folder opened above is already in the list.
    EXPECT_EQ(a.outside.opened.last(), TMVarsFiles::MakerSite);

    // Background picture.
    TMain_F main;
    main.resize(640, 480);
    // The window must be shown, as Qt reports a child widget as visible only when its parents are.
    main.show();
    const QString pic = a.db->folder().file(QStringLiteral("back.jpg"));
    QPixmap p(8, 8);
    p.fill(Qt::red);
    ASSERT_TRUE(p.save(pic, "JPG"));
    {
        DialogAnswer answer(pic);
        admin::NSelBackClick(&main);
        EXPECT_EQ(answer.filters, (QStringList{QStringLiteral("图片文件(*.jpg)"), QStringLiteral("(*.bmp)")}));
    }
    EXPECT_EQ(::Setup.BackBmp, pic);
    EXPECT_TRUE(main.Image1->isVisible());
    // The picture is 8 by 8, yet its label must start at the corner and fill the whole window.
    EXPECT_EQ(main.Image1->geometry(), QRect(0, 0, main.width(), main.height()));
    // Cancelling both hides the label and forgets the stored path.
    admin::NCancelBackClick(&main);
    EXPECT_FALSE(main.Image1->isVisible());
    EXPECT_TRUE(::Setup.BackBmp.isEmpty());
}

}  // namespace PRADOMI_TEST_FILE
