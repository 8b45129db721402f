// The static bases of TDBVar: one state for the run, reached alike through DBVar and the light
// headers, and started from the defaults by every new TDBVar.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"

namespace PRADOMI_TEST_FILE {

// Each direction is tried once: a write through the object is read through the light header, then
// the other way round. A field held twice would fail one of the two checks.
TEST(TDBVarBases, OneStateThroughTheObjectAndTheLightHeaders)
{
    TDBVar dbvar;
    // DBVar is global and the object it points to here dies at the closing brace, so the old
    // pointer is kept and put back. The checks are EXPECT, not ASSERT, so a failing one still
    // reaches the restoring line.
    TDBVar* const keep = DBVar;
    DBVar = &dbvar;
    DBVar->CurComUnit_ID = QStringLiteral("07");
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("07"));
    TDBVarUnit::OutKind = QLatin1Char('P');
    EXPECT_EQ(DBVar->OutKind, QLatin1Char('P'));
    DBVar = keep;
}

TEST(TDBVarBases, ANewObjectStartsFromTheDefaults)
{
    // The string is copied out of a temporary, so it stays the reference value after the shared
    // field is overwritten below.
    const QString useFlagSql = TDBVar().UseFlagSql;
    EXPECT_EQ(useFlagSql, QStringLiteral("  and ( (Use_Flag = 'Y') or (Use_Flag = '使用') ) "));
    // Each field checked below first gets a value other than its default; otherwise the checks
    // would pass without any reset.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("一店");
    TDBVarUnit::DocSaved = true;
    TDBVarUnit::InKind = QLatin1Char('Y');
    TDBVarUnit::DefBatch_No = QStringLiteral("20260101");
    TDBVarUnit::LeaguerCard_Pre = QStringLiteral("HY");
    TDBVarUnit::AutoInFlag = true;
    TDBVarUnit::DirectPrint = true;
    TDBVarUnit::UseFlagSql = QStringLiteral(" and 1=1 ");
    TDBVarPara::BadMateMsg = QStringLiteral("商品号输入错误或为禁用状态。");
    TDBVarProgress::LoginHintOn = true;

    const TDBVar fresh;
    EXPECT_TRUE(fresh.CurComUnit_ID.isEmpty());
    EXPECT_TRUE(fresh.CurComUnit_Name.isEmpty());
    EXPECT_FALSE(fresh.DocSaved);
    EXPECT_TRUE(fresh.InKind.isNull());
    EXPECT_TRUE(fresh.DefBatch_No.isEmpty());
    EXPECT_TRUE(fresh.LeaguerCard_Pre.isEmpty());
    EXPECT_FALSE(fresh.AutoInFlag);
    EXPECT_FALSE(fresh.DirectPrint);
    EXPECT_EQ(fresh.UseFlagSql, useFlagSql);
    EXPECT_TRUE(fresh.BadMateMsg.isEmpty());
    EXPECT_FALSE(fresh.LoginHintOn);
}

} // namespace PRADOMI_TEST_FILE
