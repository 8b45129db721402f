#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "core/gbk.h"
#include "core/globals.h"
#include "core/mainwinlink.h"
#include "core/progress.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

TEST(OpLog, WritesOneRowPerLineInBatchesAndCutsTo100Bytes)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    CurOperator.Operator_Name = QStringLiteral("王'五");
    ::Setup.ComputerName = QStringLiteral("PC1");
    MVars->SysDate = QStringLiteral("2024-03-05");

    MVars->OpLogLines.clear();
    DBVar->WriteOpLog(QStringLiteral("删除"));
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from sLog")), 0);

    for (int i = 0; i < 120; ++i)
        MVars->OpLogLines << QStringLiteral("单据%1").arg(i);
    MVars->OpLogLines[5] = QString(60, QChar(0x4E2D));  // 120 bytes of Chinese
    DBVar->WriteOpLog(QStringLiteral("删除"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from sLog")), 120);
    EXPECT_EQ(db.number(QStringLiteral("select max(LogID) from sLog")), 120);
    EXPECT_EQ(MVars->OpLogLines.size(), 120);  // the caller clears it

    QString text;
    MVars->GetSqlValue(QStringLiteral("select Opr_Text from sLog where Opr_Text starting with ?"),
                       {QStringLiteral("删除 单据7 ")}, text);
    EXPECT_EQ(text, QStringLiteral("删除 单据7 电脑PC1"));
    MVars->GetSqlValue(QStringLiteral("select Opr_Text from sLog where LogID=6"), text);
    EXPECT_LE(gbk::byteLength(text), 100);
    EXPECT_GE(gbk::byteLength(text), 99);  // cut whole characters only
    EXPECT_TRUE(text.startsWith(QStringLiteral("删除 中中")));
    QString who;
    MVars->GetSqlValue(QStringLiteral("select Operator_Name from sLog where LogID=1"), who);
    EXPECT_EQ(who, QStringLiteral("王'五"));
    QString when;
    MVars->GetSqlValue(QStringLiteral("select Opr_Date from sLog where LogID=1"), when);
    EXPECT_TRUE(when.startsWith(QStringLiteral("2024-03-05"))) << qPrintable(when);
    MVars->OpLogLines.clear();
}

TEST(OpLog, FunctionCaptionBusyBarAndStatusTexts)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    installWindowProgress();
    DBVar->LoadOperator(QStringLiteral("ADMIN"));
    auto* main = new TMain_F;

    DBVar->SetFuncCaption(QStringLiteral("出    库"));
    EXPECT_EQ(main->pFunction->text(), QStringLiteral("出库"));
    EXPECT_EQ(MVars->CurFuncCaption, QStringLiteral("出库"));
    DBVar->ClearFuncCaption(QStringLiteral("入库"));
    EXPECT_EQ(main->pFunction->text(), QStringLiteral("出库"));
    DBVar->ClearFuncCaption(QStringLiteral("出库"));
    EXPECT_TRUE(main->pFunction->text().isEmpty());
    DBVar->ShowFuncCaption(QStringLiteral("查询"));
    EXPECT_EQ(main->pFunction->text(), QStringLiteral("查询"));
    EXPECT_EQ(MVars->CurFuncCaption, QStringLiteral("出库"));
    MVars->OpenForms = QStringList{QStringLiteral("InMemoNew_F")};
    MVars->NewFormTitle = QStringLiteral("入库");
    DBVar->RestoreFuncCaption(QStringLiteral("入库"));
    EXPECT_TRUE(main->pFunction->text().isEmpty());
    EXPECT_TRUE(MVars->NewFormTitle.isEmpty());
    MVars->OpenForms << QStringLiteral("OutMemo_F");
    DBVar->RestoreFuncCaption(QStringLiteral("入库"));
    EXPECT_EQ(main->pFunction->text(), QStringLiteral("入库"));
    MVars->OpenForms.clear();

    DBVar->SetBusyPos(95);
    EXPECT_TRUE(!main->SMProgressBar1->isHidden());
    DBVar->StepBusy(10);
    EXPECT_EQ(main->lPercent->text(), QStringLiteral("100%"));
    DBVar->SetBusyPos(99);
    DBVar->StepBusy(10);
    EXPECT_EQ(main->SMProgressBar1->value(), 2);
    EXPECT_EQ(main->lPercent->text(), QStringLiteral("2%"));
    DBVar->CloseFuncCaption();
    EXPECT_TRUE(main->SMProgressBar1->isHidden());
    EXPECT_EQ(main->SMProgressBar1->value(), 0);

    DBVar->ShowOperatorPanel();
    EXPECT_EQ(main->StatusText(2), QStringLiteral("操作员：ADMIN 系统管理员"));
    SysPara.SysModel = 1;
    DBVar->ShowSysModel();
    EXPECT_EQ(main->StatusText(5), QStringLiteral("简明型"));
    SysPara.SysModel = 0;
    DBVar->ShowSysModel();
    EXPECT_EQ(main->StatusText(5), QStringLiteral("标准型"));
    ::Setup.ServerName = QStringLiteral("127.0.0.1");
    ::Setup.DBName = QStringLiteral("pradomi");
    DBVar->ShowServerPanel();
    EXPECT_EQ(main->StatusText(6), QStringLiteral("127.0.0.1-pradomi"));

    EXPECT_FALSE(DBVar->OtherChildFormsOpen());
    MVars->OpenForms = QStringList{QStringLiteral("SysIni_F")};
    EXPECT_FALSE(DBVar->OtherChildFormsOpen());
    EXPECT_TRUE(msgs.shown.isEmpty());
    MVars->OpenForms << QStringLiteral("InMemoNew_F");
    EXPECT_TRUE(DBVar->OtherChildFormsOpen());
    EXPECT_EQ(msgs.last(), QStringLiteral("请先关闭其它所有子窗体，然后再执行此功能！"));
    MVars->OpenForms.clear();

    DBVar->LockMainWindow();
    EXPECT_FALSE(main->updatesEnabled());
    DBVar->UnlockMainWindow();
    EXPECT_TRUE(main->updatesEnabled());
    delete main;
    setProgressSink(nullptr);
}

}  // namespace PRADOMI_TEST_FILE
