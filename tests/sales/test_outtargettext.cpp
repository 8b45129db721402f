// The target side of transfers and distributions on SQL Server as golden text: a new transfer's
// stock-in (its number, lots, payable) inside the sale's batch, a modified distribution's whole
// batch (lines, header, target lots by the issued totals, an added line joining the stock-in, its
// payable), and a modified transfer passing its audit. A text that changes on purpose is written
// anew with SALES_WRITE_GOLDEN=1 and reviewed.
#include <gtest/gtest.h>

#include "core/companyinfor.h"
#include "core/savebatch.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "targetfixture.h"
#include "sales/outtarget.h"
#include "salesgolden.h"
#include "salesprobes.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

class TargetText : public TargetDb {
protected:
    void SetUp() override
    {
        TargetDb::SetUp();
        CompanyInfor.OutBasePre = "XS";
        CompanyInfor.OutBaseFmt = "YYMMDD";
        CompanyInfor.InWarePre = "RK";
        CompanyInfor.InWareFmt = "YYMMDD";
        // An added line draws from this lot.
        probes.withStock = {{5, "2008-01-05", "6", "RK6", "1", "5", "P4", "2010-12-31", "2008-01-01", "合格", "S4"}};
    }
    // Saved on Firebird, reopened, grown by an added line of G4; built from here on for SQL Server.
    SalesOutDraft modified(const SalesOutDraft& header)
    {
        const QString no = saveNew(header);
        SalesOutDraft d = loaded(no, header);
        d.outDate = QDate(2008, 3, 11);
        d.lines[0].set(LineRole::Num, "2");
        d.lines.append(line("G4", "1", "7", "7"));
        d.oRealAmt = "56";
        SQLLang = TSQLLang::forBackEnd(false);
        return normalised(d);
    }
    SalesOutDraft normalised(const SalesOutDraft& d)
    {
        SalesOutSaver saver(&probes);
        SalesOutDraft n;
        EXPECT_TRUE(saver.normalise(d, n));
        return n;
    }

    FedProbes probes;
};

TEST_F(TargetText, ANewTransfersStockInEndsTheSalesBatch)
{
    SQLLang = TSQLLang::forBackEnd(false);
    SalesOutSaver saver(&probes);
    saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
    SalesOutDraft quoted = transfer();
    quoted.lines[1].set(LineRole::RowRemark, "O'Brien");
    SalesOutDraft n;
    ASSERT_TRUE(saver.normalise(quoted, n));
    ASSERT_TRUE(saver.prepareTarget(n));
    SaveBatch b;
    ASSERT_TRUE(saver.buildBatch(n, b));
    const TargetParties p{"01", "1", "2", "3"};
    const QString target = BuildTargetStockInSql(n, p, 9);
    expectSalesGolden("target_transfer_new", target);
    const QString text = b.text(false);
    EXPECT_GT(text.indexOf(target.trimmed()), text.indexOf("update aOutMemo set Client_Prize="));

    // Waiting for its audit the stock-in has no payable yet; with AccDefAmt none is made.
    SysPara.NeedAudit = "Y";
    n.auditManVisible = true;
    n.auditStateIndex = 1;
    EXPECT_EQ(BuildTargetStockInSumSql(n, p), QString());
    n.auditStateIndex = 0;
    SysPara.AccDefAmt = "Y";
    EXPECT_FALSE(BuildTargetStockInSumSql(n, p).contains("insert into aSupplierPay"));
}

TEST_F(TargetText, AModifiedDistributionAsOneBatch)
{
    const SalesOutDraft d = modified(distribution());
    OutChange change(&probes);
    change.clock = [] { return QDateTime(QDate(2008, 3, 13), QTime(10, 0, 0)); };
    SaveBatch b;
    ASSERT_TRUE(change.buildBatch(d, AuditTransition(false, 'D', 'D', false), false, "2008-03-13 10:00:00", QLatin1Char('E'), b))
        << msgs.texts().join('|').toStdString();
    EXPECT_EQ(b.error(), QString());
    expectSalesGolden("change_distribution", b.text(false));
}

TEST_F(TargetText, AModifiedTransferPassesItsAuditToItsLots)
{
    SysPara.NeedAudit = "Y";
    SysPara.AccDefAmt = "Y";
    SalesOutDraft d = modified(transfer());
    d.auditManVisible = true;
    d.auditStateIndex = 0;
    expectSalesGolden("target_transfer_change_pass", BuildTargetStockInChangeSql(d, {"01", "1", "2", "3"}, 'V', 10));
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
