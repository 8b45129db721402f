/*
 * Runs the operator log, the function caption, the busy bar, the status panels and the paint lock
 * against a test database and a shell that records what reaches it, then against a real main
 * window. The calls under test are static and take much of their input from globals such as the
 * log lines, the open windows, the operator and the set-up, so a test fills these before a call
 * and empties the lists that would leak into the next one. Within a test the checks build on the
 * state left by the steps before them, so their order matters.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <QProgressBar>

#include "core/gbk.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/shell.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

TEST(OpLog, WritesOneRowPerLineInBatchesAndCutsTo100Bytes)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    RecordingShell shown;
    // The apostrophe would end an SQL literal early, so reading this name back unchanged shows
    // that the writer handles quotes in its values.
    CurOperator.Operator_Name = QStringLiteral("王'五");
    ::Setup.ComputerName = QStringLiteral("PC1");
    TMVarsFormat::SysDate = QStringLiteral("2024-03-05");

    // With no lines waiting, a write adds no row at all, not even one for the action alone.
    TMVarsForms::OpLogLines.clear();
    TDBVarOpLog::WriteOpLog(QStringLiteral("删除"));
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from sLog")), 0);

    for (int i = 0; i < 120; ++i)
        TMVarsForms::OpLogLines << QStringLiteral("单据%1").arg(i);
    // Keys count from 1 in the order of the list, so index 5 becomes the row with LogID 6 that is
    // read back below.
    TMVarsForms::OpLogLines[5] = QString(60, QChar(0x4E2D));  // 120 bytes of Chinese
    TDBVarOpLog::WriteOpLog(QStringLiteral("删除"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from sLog")), 120);
    // With 120 rows and 120 as the largest key, the numbering runs on from one batch to the next
    // without a gap.
    EXPECT_EQ(db.number(QStringLiteral("select max(LogID) from sLog")), 120);
    EXPECT_EQ(TMVarsForms::OpLogLines.size(), 120);  // the caller clears it
    // The busy bar runs from 10 to nearly full, one step a line, and goes when done.
    ASSERT_EQ(shown.busySteps.size(), 120);
    EXPECT_EQ(shown.busySteps.first(), 10);
    EXPECT_EQ(shown.busySteps.last(), 99);
    EXPECT_FALSE(shown.busyShown);

    QString text;
    // The blank after 单据7 is part of the prefix. Without it the rows of 单据70 to 单据79 would match
    // as well.
    TMVarsSql::GetSqlValue(QStringLiteral("select Opr_Text from sLog where Opr_Text starting with ?"),
                           {QStringLiteral("删除 单据7 ")}, text);
    EXPECT_EQ(text, QStringLiteral("删除 单据7 电脑PC1"));
    TMVarsSql::GetSqlValue(QStringLiteral("select Opr_Text from sLog where LogID=6"), text);
    // The action and its blank take 5 bytes, which leaves 95 for the line. 47 Chinese characters
    // of 2 bytes fill 94 of them, 99 in all, and a 48th would make 101.
    EXPECT_LE(gbk::byteLength(text), 100);
    EXPECT_GE(gbk::byteLength(text), 99);  // cut whole characters only
    EXPECT_TRUE(text.startsWith(QStringLiteral("删除 中中")));
    QString who;
    TMVarsSql::GetSqlValue(QStringLiteral("select Operator_Name from sLog where LogID=1"), who);
    EXPECT_EQ(who, QStringLiteral("王'五"));
    QString when;
    TMVarsSql::GetSqlValue(QStringLiteral("select Opr_Date from sLog where LogID=1"), when);
    EXPECT_TRUE(when.startsWith(QStringLiteral("2024-03-05"))) << qPrintable(when);
    TMVarsForms::OpLogLines.clear();
}

// The function caption, the busy bar, the status texts and the paint lock as the services show
// them, with no main window.
TEST(OpLog, CaptionBusyBarStatusAndPaintLockOnTheShell)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    RecordingShell shown;
    TMVarsForms::OpenForms.clear();

    // The rows run in order on one shell, and each starts from what the row before left. The
    // second clears 入库 while 出库 is shown, so nothing changes; the third names the caption shown
    // and blanks it.
    const struct {
        std::function<void()> act;
        QString caption;
        QString current;  // TMVarsForms::CurFuncCaption
    } captions[] = {
        {[] { TDBVarOpLog::SetFuncCaption(QStringLiteral("出    库")); }, QStringLiteral("出库"), QStringLiteral("出库")},
        {[] { TDBVarOpLog::ClearFuncCaption(QStringLiteral("入库")); }, QStringLiteral("出库"), QStringLiteral("出库")},
        {[] { TDBVarOpLog::ClearFuncCaption(QStringLiteral("出库")); }, QString(), QStringLiteral("出库")},
        {[] { TDBVarOpLog::ShowFuncCaption(QStringLiteral("查询")); }, QStringLiteral("查询"), QStringLiteral("出库")},
        // Back to the caption of the window below, none when the closing one was the last.
        {[] {
             // One window in the list means that none lies below the closing one, so the caption
             // goes blank although 入库 is passed in.
             TMVarsForms::OpenForms = QStringList{QStringLiteral("InMemoNew_F")};
             TDBVarOpLog::RestoreFuncCaption(QStringLiteral("入库"));
         }, QString(), QStringLiteral("出库")},
        {[] {
             // This joins the entry set by the row before. With two windows in the list the passed
             // caption is shown.
             TMVarsForms::OpenForms << QStringLiteral("OutMemo_F");
             TDBVarOpLog::RestoreFuncCaption(QStringLiteral("入库"));
         }, QStringLiteral("入库"), QStringLiteral("出库")},
    };
    for (size_t i = 0; i < std::size(captions); ++i) {
        captions[i].act();
        EXPECT_EQ(shown.caption, captions[i].caption) << i;
        EXPECT_EQ(TMVarsForms::CurFuncCaption, captions[i].current) << i;
    }
    TMVarsForms::OpenForms.clear();

    // These rows also build on each other: 95 plus 10 is held at 100, the next step starts over at
    // 2, and 2 plus 10 gives 12. A negative position becomes 0 with the bar still up; only closing
    // the caption hides it.
    const struct {
        std::function<void()> act;
        int position;
        bool barShown;
    } busy[] = {
        {[] { TDBVarProgress::SetBusyPos(95); }, 95, true},
        {[] { TDBVarProgress::StepBusy(10); }, 100, true},  // never past full
        {[] { TDBVarProgress::StepBusy(10); }, 2, true},    // nearly full starts over
        {[] { TDBVarProgress::StepBusy(10); }, 12, true},
        {[] { TDBVarProgress::SetBusyPos(-3); }, 0, true},
        {[] { TDBVarOpLog::CloseFuncCaption(); }, 0, false},
    };
    for (size_t i = 0; i < std::size(busy); ++i) {
        busy[i].act();
        EXPECT_EQ(shown.busy, busy[i].position) << i;
        EXPECT_EQ(shown.busyShown, busy[i].barShown) << i;
    }
    // The table's last row hid the bar, so it is raised again here. Otherwise the check after the
    // clearing would pass whatever the call did.
    TDBVarProgress::SetBusyPos(50);
    TDBVarOpLog::ClearFuncCaption(QString());
    EXPECT_FALSE(shown.busyShown);

    CurOperator = TsOperator();
    CurOperator.Operator_ID = QStringLiteral("OP1");
    CurOperator.Operator_Name = QStringLiteral("张三");
    CurOperator.Group_Name = QStringLiteral("收银");
    TDBVarOpLog::ShowOperatorPanel();
    EXPECT_EQ(shown.panels.value(2), QStringLiteral("操作员：OP1 张三[收银]"));
    SysPara.SysModel = 1;
    TDBVarOpLog::ShowSysModel();
    EXPECT_EQ(shown.panels.value(5), QStringLiteral("简明型"));
    SysPara.SysModel = 0;
    TDBVarOpLog::ShowSysModel();
    EXPECT_EQ(shown.panels.value(5), QStringLiteral("标准型"));
    ::Setup.ServerName = QStringLiteral("127.0.0.1");
    ::Setup.DBName = QStringLiteral("pradomi");
    TDBVarOpLog::ShowServerPanel();
    EXPECT_EQ(shown.panels.value(6), QStringLiteral("127.0.0.1-pradomi"));

    TDBVarOpLog::LockMainWindow();
    TDBVarOpLog::LockMainWindow();
    TDBVarOpLog::UnlockMainWindow();
    // Locks nest: after two locks a single unlock still leaves one held, and painting is free
    // again only at the second. The count of locks taken does not fall with the unlocks.
    EXPECT_EQ(shown.paintLocks, 1);
    TDBVarOpLog::UnlockMainWindow();
    EXPECT_EQ(shown.paintLocks, 0);
    EXPECT_EQ(shown.paintLocksTaken, 2);

    EXPECT_FALSE(TDBVarOpLog::OtherChildFormsOpen());
    // The settings window on its own does not count as another open form. The message check comes
    // before the next window is added, because only a true answer brings the message.
    TMVarsForms::OpenForms = QStringList{QStringLiteral("SysIni_F")};
    EXPECT_FALSE(TDBVarOpLog::OtherChildFormsOpen());
    EXPECT_TRUE(msgs.shown.isEmpty());
    TMVarsForms::OpenForms << QStringLiteral("InMemoNew_F");
    EXPECT_TRUE(TDBVarOpLog::OtherChildFormsOpen());
    EXPECT_EQ(msgs.last(), QStringLiteral("请先关闭其它所有子窗体，然后再执行此功能！"));
    TMVarsForms::OpenForms.clear();
}

// The main window shows what reaches its shell on its own controls while it exists.
TEST(OpLog, MainWindowShowsTheShellOnItsControls)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // Created before the main window, so that this is the shell the window replaces and later
    // gives back. It has to outlive both windows.
    RecordingShell before;
    TDBVarUnit::LoadOperator(QStringLiteral("ADMIN"));
    auto* main = new TMain_F;
    EXPECT_EQ(main->StatusText(5), QStringLiteral("标准型"));  // shown while the window is built
    // The window took over the shell before it wrote its first status text, so nothing reached the
    // earlier one.
    EXPECT_TRUE(before.panels.isEmpty());

    TDBVarOpLog::SetFuncCaption(QStringLiteral("出    库"));
    EXPECT_EQ(main->pFunction->text(), QStringLiteral("出库"));
    TDBVarOpLog::ClearFuncCaption(QStringLiteral("出库"));
    EXPECT_TRUE(main->pFunction->text().isEmpty());

    TDBVarProgress::SetBusyPos(95);
    // isHidden looks at the control's own state. isVisible would also need the main window on the
    // screen, and this test does not show it.
    EXPECT_TRUE(!main->SMProgressBar1->isHidden());
    TDBVarProgress::StepBusy(10);
    EXPECT_EQ(main->lPercent->text(), QStringLiteral("100%"));
    TDBVarProgress::StepBusy(10);
    EXPECT_EQ(main->SMProgressBar1->value(), 2);
    EXPECT_EQ(main->lPercent->text(), QStringLiteral("2%"));
    TDBVarOpLog::CloseFuncCaption();
    EXPECT_TRUE(main->SMProgressBar1->isHidden());
    EXPECT_TRUE(main->lPercent->isHidden());
    EXPECT_EQ(main->SMProgressBar1->value(), 0);

    TDBVarOpLog::ShowOperatorPanel();
    EXPECT_EQ(main->StatusText(2), QStringLiteral("操作员：ADMIN 系统管理员"));

    TDBVarOpLog::LockMainWindow();
    EXPECT_FALSE(main->updatesEnabled());
    TDBVarOpLog::UnlockMainWindow();
    EXPECT_TRUE(main->updatesEnabled());

    // The navigator, a window of its own here, shows the unit's name.
    QWidget navi;
    // The test hands over no pointer to this window or its label, so both have to carry exactly
    // these object names to be found.
    navi.setObjectName(QStringLiteral("Navi_F"));
    auto* name = new QLabel(&navi);
    name->setObjectName(QStringLiteral("lComName"));
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
    TDBVarOpLog::ShowComUnitName();
    EXPECT_EQ(name->text(), QStringLiteral("总店"));

    // A second window built before the first goes takes over; when both are gone the shell that
    // was there before comes back.
    auto* second = new TMain_F;
    // The older window goes first on purpose: its end must not take the shell away from the window
    // that took over after it.
    delete main;
    TDBVarOpLog::ShowFuncCaption(QStringLiteral("查询"));
    EXPECT_EQ(second->pFunction->text(), QStringLiteral("查询"));
    delete second;
    EXPECT_EQ(shell(), &before);
    TDBVarOpLog::ShowFuncCaption(QStringLiteral("盘点"));
    EXPECT_EQ(before.caption, QStringLiteral("盘点"));
}

}  // namespace PRADOMI_TEST_FILE
