// The sales-out saver's contract: the checks refuse a draft with one Fault and touch nothing, the
// save writes the whole document or nothing, the return's source number included.
#include <gtest/gtest.h>

#include "sales/salesoutsaver.h"
#include "salesfixture.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

class SalesOutContract : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
        saver.view.windowVisible = false;
        saver.view.storeName = QStringLiteral("一号库");
    }
    SalesOutDraft returned(const QString& source)
    {
        SalesOutDraft d = sale();
        d.docTypeCode = "4";
        d.outKind = QLatin1Char('Y');
        d.returnSourceNo = source;
        d.lines = {line("G1", "-2")};
        return d;
    }
    SalesOutSaver saver;
};

TEST_F(SalesOutContract, TheReturnsSourceNumberLandsWithTheDocumentOrNothingDoes)
{
    SalesOutDraft d = returned(QStringLiteral("XS080301-001"));
    const shared::SaveResult r = saver.save(d);
    ASSERT_TRUE(r.ok()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(r.number, d.outBaseNo);
    EXPECT_EQ(column("select Head_No from aOutMemo where OutBase_No = '" + r.number + "'"), QStringList({"XS080301-001"}));

    // A source number the column cannot hold fails the save: the return is not written without it.
    write({"delete from aOutMemo"});
    const QString before = column("select List_No || ' ' || cast(Out_Num as integer) from aAuditor order by List_No").join('|');
    msgs.clear();
    SalesOutDraft bad = returned(QStringLiteral("XS080301-001-TOO-LONG"));
    const shared::SaveResult failed = saver.save(bad);
    EXPECT_EQ(failed.status, shared::SaveStatus::Failed);
    EXPECT_TRUE(failed.number.isEmpty());
    EXPECT_FALSE(msgs.texts().isEmpty()) << "the failure is shown";
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(column("select List_No || ' ' || cast(Out_Num as integer) from aAuditor order by List_No").join('|'), before);
    EXPECT_TRUE(bad.outBaseNo.isEmpty()) << "the draft is as it was";
}

TEST_F(SalesOutContract, ARefusedDraftIsCheckedWithoutWritingAndNamesItsTarget)
{
    SalesOutDraft d = sale();
    d.storePosId.clear();
    const std::optional<Fault> f = saver.check(d);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->target.control, "eStorePos_ID");
    EXPECT_FALSE(f->text.isEmpty());
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
}

}  // namespace PRADOMI_TEST_FILE
