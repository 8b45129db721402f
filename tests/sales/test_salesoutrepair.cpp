// The repair edition's sale of a repair order's items: a service line adds its work item to the
// order (P_bCarSubFix), and the order and its sales rows move on ('S', or 'I' -> 'O' when stock
// for repairs is kept apart).
#include <gtest/gtest.h>

#include "core/tsyspara.h"
#include "sales/salesoutsaver.h"
#include "salesfixture.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

class RepairSale : public SalesDb {
protected:
    RepairSale() : SalesDb(QStringLiteral("keltrix")) {}
    void SetUp() override
    {
        SalesDb::SetUp();
        SysPara.EditionNo = '4';
        ASSERT_EQ(write({"insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, CurState) values ('01', 7, 'F1', 'I')",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Fix_No, CurState) "
                         "values ('01', 1, 'XS-OLD', 1, 'F1', 'I')"}),
                  QString());
    }
    SalesOutDraft repairSale()
    {
        SalesOutDraft d = sale();
        d.fixNo = "F1";
        d.lines = {line("G2", "1", "20", "20"), line("FW0001", "1", "80", "80")};
        d.lines[1].set(LineRole::GoodsName, "换机油");
        return d;
    }
};

TEST_F(RepairSale, AServiceLineAddsItsWorkItemAndTheOrderIsSettled)
{
    SysPara.Store_Fix = "N";
    SalesOutDraft d = repairSale();
    SalesOutSaver saver;
    ASSERT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select Material_ID || ' ' || Work_Item || ' ' || cast(Work_Fee as integer) from bCarSubFix"),
              QStringList({"FW0001 换机油 80"}));
    EXPECT_EQ(one("select CurState from bCarFix where Fix_No = 'F1'"), "S");
    EXPECT_EQ(column("select distinct CurState from aOutMemo where Fix_No = 'F1'"), QStringList({"S"}));
    EXPECT_EQ(count("select count(*) from aOutMemo where OutBase_No = '" + d.outBaseNo + "'"), 2);
}

TEST_F(RepairSale, WithRepairStockApartTheOrderGoesFromIToO)
{
    SysPara.Store_Fix = "Y";
    SalesOutDraft d = repairSale();
    SalesOutSaver saver;
    ASSERT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from bCarSubFix"), 0);
    EXPECT_EQ(one("select CurState from bCarFix where Fix_No = 'F1'"), "O");
    EXPECT_EQ(column("select distinct CurState from aOutMemo where Fix_No = 'F1'"), QStringList({"O"}));
}

// Deleting a repair sale's last line, or the whole sale, opens its repair order again (repair
// edition only); a line delete that leaves other lines changes nothing.
TEST_F(RepairSale, DeletingTheSaleOpensItsRepairOrderAgain)
{
    SysPara.Store_Fix = "N";
    struct Case {
        const char* what;
        const char* busKind;
        bool whole;
        QStringList states;  // the order's state after each delete
    };
    const Case cases[] = {
        {"line by line", "4", false, {"S", "I"}},
        {"the whole sale", "4", true, {"I"}},
        {"another edition", "1", false, {"S", "S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalesOutDraft d = repairSale();
        SalesOutSaver saver;
        ASSERT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
        ASSERT_EQ(one("select CurState from bCarFix where Fix_No = 'F1'"), "S");
        const QString kind = QString::fromLatin1(c.busKind);
        QStringList calls;
        if (c.whole)
            calls << "execute procedure P_aOutMemo_D('" + kind + "', 'A', '01', 0, '" + d.outBaseNo + "')";
        else
            for (const QString& order : column("select Order_ID from aOutMemo where OutBase_No = '" + d.outBaseNo + "' order by RowNo"))
                calls << "execute procedure P_aOutMemo_D('" + kind + "', 'L', '01', " + order + ", '" + d.outBaseNo + "')";
        QStringList states;
        for (const QString& call : calls) {
            ASSERT_EQ(write({call}), QString());
            states << one("select CurState from bCarFix where Fix_No = 'F1'");
        }
        EXPECT_EQ(states, c.states);
        ASSERT_EQ(write({"update bCarFix set CurState = 'I' where Fix_No = 'F1'"}), QString());
    }
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
