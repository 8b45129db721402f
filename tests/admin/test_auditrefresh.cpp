// The shut-down query's audit refresh reaches the shared routine: an expired supplier is marked.

#include <gtest/gtest.h>

#include "admin/commands.h"
#include "admin_fixture.h"
#include "core/hooks/admin.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace PRADOMI_TEST_FILE {

// Runs the close query twice against a test database, answering the question No and then Yes, and
// compares the suppliers' audit states after each run. The hook must be set beforehand, because
// the refresh is expected to reach the shared routine through it. Both answers let the program
// close, so the stored states are what tells them apart.
TEST(CloseQuery, YesRefreshesTheAuditStates)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(hooks::admin::RefreshAuditStates.isSet());
    TMVarsSql::ExecSql(QStringLiteral(
            "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Audit_SState,PermitEnd_Date) "
            "values('01','S1','过期','通过','2024-01-01')"));
    TMVarsSql::ExecSql(QStringLiteral(
            "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Audit_SState,PermitEnd_Date) "
            "values('01','S2','有效','通过','2025-01-01')"));
    // The working date lies between the two permit ends: S1 ran out on 2024-01-01 and S2 holds
    // until 2025-01-01, so a refresh may change S1 alone.
    TMVarsFormat::LogDate = QStringLiteral("2024-03-10");
    ::Setup.ServerName = QStringLiteral("192.0.2.7");  // no backup prompt on a client
    SysPara.AutoBakDB = QStringLiteral("N");
    SysPara.SupplierMustAudit = QStringLiteral("Y");
    SysPara.ClientMustAudit = QStringLiteral("N");
    SysPara.NotHintBakDB = QStringLiteral("Y");
    const auto states = [] {
        return TMVarsSql::SqlText(QStringLiteral("select list(SupplierCom_ID || ':' || Audit_SState, ',') from "
                                                 "(select SupplierCom_ID, Audit_SState from cSupplierCom order by SupplierCom_ID)"),
                                                 {});
    };

    a.msgs.answer(IDNO);
    EXPECT_TRUE(admin::FormCloseQuery(nullptr));
    EXPECT_EQ(states(), QStringLiteral("S1:通过,S2:通过"));

    a.msgs.clear();
    a.msgs.answer(IDYES);
    EXPECT_TRUE(admin::FormCloseQuery(nullptr));
    EXPECT_EQ(a.msgs.texts().size(), 1);
    EXPECT_EQ(states(), QStringLiteral("S1:未审核,S2:通过"));
}

}  // namespace PRADOMI_TEST_FILE
