// The window fields of TMVars in their static base: one state for the run, reached alike through
// MVars and the light header, and started afresh by every new TMVars.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/tmvars.h"
#include "core/tmvars_forms.h"
#include "support/programfolder.h"

namespace PRADOMI_TEST_FILE {

TEST(TMVarsForms, OneStateThroughTheObjectAndTheLightHeader)
{
    // The folder is declared before the TMVars, so it is destroyed after it.
    TempProgramFolder folder;
    TMVars mvars;
    // The global must not keep pointing at the local object after the test, so the old pointer is
    // put back at the end; EXPECT lets a failing check still get there.
    TMVars* const keep = MVars;
    MVars = &mvars;
    MVars->NewFormTitle = QStringLiteral("客户资料");
    EXPECT_EQ(TMVarsForms::NewFormTitle, QStringLiteral("客户资料"));
    TMVarsForms::OpenForms = {QStringLiteral("TaStock_F")};
    EXPECT_EQ(MVars->OpenForms, QStringList{QStringLiteral("TaStock_F")});
    MVars = keep;
}

TEST(TMVarsForms, ANewObjectStartsAfresh)
{
    TempProgramFolder folder;
    TMVarsForms::NewFormTitle = QStringLiteral("客户资料");
    TMVarsForms::OpenForms = {QStringLiteral("TaStock_F")};
    TMVarsForms::OpLogLines = {QStringLiteral("删除单据")};
    TMVarsForms::CurFuncCaption = QStringLiteral("销售出库");
    TMVarsForms::RptMaker = QStringLiteral("张三");
    TMVarsForms::RptDate = QStringLiteral("2026-01-02");
    // These two lists have entries by default, so emptying them is what makes them differ from a
    // fresh start, while the fields above are filled for the same reason.
    TMVarsForms::UseFlagList.clear();
    TMVarsForms::YesNoList.clear();

    // Constructing the object is the step under test: it must overwrite the statics set above,
    // which its members then read.
    const TMVars fresh;
    EXPECT_TRUE(fresh.NewFormTitle.isEmpty());
    EXPECT_TRUE(fresh.OpenForms.isEmpty());
    EXPECT_TRUE(fresh.OpLogLines.isEmpty());
    EXPECT_TRUE(fresh.CurFuncCaption.isEmpty());
    EXPECT_TRUE(fresh.RptMaker.isEmpty());
    EXPECT_TRUE(fresh.RptDate.isEmpty());
    EXPECT_EQ(fresh.UseFlagList, (QStringList{QStringLiteral("使用"), QStringLiteral("禁用"), QStringLiteral("作废")}));
    EXPECT_EQ(fresh.YesNoList, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
}

} // namespace PRADOMI_TEST_FILE
