// Posting repair settlements on the embedded database: the issued order's main road with every row
// it writes, the direct settlement, the cases of payment, finance amounts, the open settlement and
// settlement-only parts, the refusals in their order, the SQL Server texts against their golden
// files, one transaction whatever fails, and a second workstation settling the same order.
#include <QDir>
#include <QFile>
#include <functional>
#include <vector>

#include "core/savebatch.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tsqllang.h"
#include "repair/settlementposter.h"
#include "sales/tzlvar_alloc.h"
#include "settle_fixture.h"
#include "support/otherworkstation.h"
#include "support/programfolder.h"

namespace PRADOMI_TEST_FILE {

using namespace repair;

namespace {

const QString kUnit = QStringLiteral("01");
const SettleCalcOptions kCalc{false, false};

// Material_ID stays empty, as for a service typed in by name. Posting has to settle the id from
// the name: 换机油 ends up as FW0001, and a new name such as 洗车 gets an item of its own.
SettleLabourLine labourLine(const char* name, const char* fee)
{
    SettleLabourLine l;
    l.Material_Name = QString::fromUtf8(name);
    l.Work_Fee = QLatin1String(fee);
    l.Fix_Man = QStringLiteral("师傅丙");
    l.Fix_Per = QStringLiteral("2");
    return l;
}

// SQL Server's allocation finds one lot with stock for every item.
class OneLotProbes : public sales::LotProbes {
public:
    // The same lot with 100 remaining is returned whatever item or flags are asked for, so the
    // allocation never runs short and the result does not depend on stock data.
    std::optional<QList<sales::StockLot>> lots(const sales::AllocLine& line, bool, bool, bool) override
    {
        sales::StockLot lot;
        lot.remain = 100;
        lot.inDate = QStringLiteral("2026-12-01");
        lot.listNo = QStringLiteral("7");
        lot.inWareNo = QStringLiteral("RK0001");
        lot.iBillType = QStringLiteral("7");
        lot.unitPrice = QStringLiteral("0");
        Q_UNUSED(line);
        return QList<sales::StockLot>{lot};
    }
    bool addSystemLot(const sales::AllocLine&, bool) override { return true; }
    // Agrees with the 100 of the lot above. Different figures here would let one step of the
    // allocation contradict another.
    std::optional<double> lotRemain(const sales::AllocLine&, bool, bool) override { return 100.0; }
    std::optional<double> stockNum(const sales::AllocLine&, bool) override { return 100.0; }
    std::optional<QStringList> clientSnapshot(const QString&, const QString&) override { return std::nullopt; }
};

} // namespace

// SettlePost adds customers and parameters to SettleDb and supplies the road from draft to posted
// rows: issued() or direct() builds a draft, post() checks and saves it, rows() and text() read
// the result. The helpers are public because the lambdas of settleCases() stand outside the class
// and reach the database and messages through them.
class SettlePost : public SettleDb {
protected:
    void SetUp() override
    {
        // The base comes first, since the inserts below work on the database it prepares; TearDown
        // runs in the opposite order and calls the base last.
        SettleDb::SetUp();
        // C001 is given all the details that posting copies onto the sales-out, with the city name
        // reached through City_ID. C002 has little more than a name, so missing customer details
        // are covered too.
        ASSERT_EQ(write({"insert into cCity (City_ID, City_Name) values ('010', '北京')",
                         "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Leaguer_Card, Tel, Mobile, "
                         "Post_Addr, City_ID) values ('01', 'C001', '01', '王小明', 'VIP001', '8801', '13900000001', '北京路1号', '010')",
                         "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('01', 'C002', '07', '李四')"}),
                  QString());
        // With these values posting asks no question about settling for real and writes the money
        // itself. Cases that need something else switch a parameter after SetUp.
        SysPara.RealSettle = QStringLiteral("N");
        SysPara.AccDefAmt = QStringLiteral("N");
        SysPara.OutArith = QStringLiteral("F");
        SysPara.SysModel = 0;
        SysPara.AgioTitle = QStringLiteral("折扣");
    }
    void TearDown() override
    {
        SysPara.RealSettle.clear();
        SysPara.AccDefAmt.clear();
        SysPara.OutArith.clear();
        SettleDb::TearDown();
    }

public:
    // Rows as one text, so that a failure shows them.
    std::string rows(const QString& sql) { return column(sql).join(QStringLiteral(" | ")).toStdString(); }
    // Uses the same separator as rows(), so a list of expected rows can be compared with a query
    // result as one text.
    static std::string joined(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }
    using SettleDb::column;
    using SettleDb::msgs;
    using SettleDb::text;
    using SettleDb::write;
    using SettleDb::db;

    // The issued order WX2612001 loaded for a new settlement: its two labour lines, a third typed
    // in (洗车, a new service item), the rebate 50 and its two issued parts.
    SettlementDraft issued(double rebate = 50)
    {
        SettlementDraft d;
        d.EditMode = QLatin1Char('A');
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns a draft.
        EXPECT_TRUE(LoadOrder(d, kUnit, QStringLiteral("WX2612001")));
        // Trailing blank rows go first. Otherwise 洗车 would stand behind a gap, and the row numbers
        // the tests expect would no longer describe labour lines in sequence.
        while (!d.Labour.isEmpty() && !d.Labour.last().named())
            d.Labour.removeLast();
        // The blank line at the end is left for the rebate, which takes an empty last row before
        // it adds one.
        d.Labour << labourLine("洗车", "50") << SettleLabourLine{};
        d.Settle_SignMan = QStringLiteral("制单甲");
        d.Settle_CashMan = QStringLiteral("收款乙");
        d.OutFac_ChkMan = QStringLiteral("检验丙");
        d.Settle_Remark = QStringLiteral("下次保养 5000 公里");
        // A rebate of 0 becomes "0", and then ApplyClientPrize leaves no rebate line and only
        // recomputes the totals. The table of cases uses it that way.
        d.Client_Prize = QString::number(rebate);
        EXPECT_EQ(ApplyClientPrize(d, QStringLiteral("FW0009"), kCalc), QString());
        return d;
    }

    // The order WX2612002 without a parts issue.
    SettlementDraft direct()
    {
        SettlementDraft d;
        d.EditMode = QLatin1Char('A');
        EXPECT_TRUE(LoadOrder(d, kUnit, QStringLiteral("WX2612002")));
        // Replaces whatever labour the order had, so the total is exactly 120 + 80 = 200. One line
        // gets its id on the next line, the other keeps only its name, and posting must handle
        // both.
        d.Labour = {labourLine("四轮定位", "120"), labourLine("换机油", "80")};
        d.Labour[0].Material_ID = QStringLiteral("FW0002");
        EXPECT_EQ(RecalcTotals(d, true, kCalc), QString());
        return d;
    }

    // Checks and posts; the number, empty when refused or failed.
    QString post(SettlementDraft& d)
    {
        SettlementPoster poster(kUnit);
        // The clock is fixed because the input time is stored with the settlement and compared to
        // the second; the date also matters for the sales-out number.
        poster.clock = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)); };
        // save() is reached only when check() finds nothing. A fault is shown as a message
        // instead, so tests read the reason for an empty result from msgs.
        if (const std::optional<Fault> f = poster.check(d)) {
            ShowFault(*f);
            return {};
        }
        // The draft is passed by reference and changes: posting writes the drawn sales-out number
        // and the payment mode it settled on back into it.
        return poster.save(d).number;
    }

    // Deletes before inserting, so that a key has one value even when the fixture already stored
    // it. This changes the table only; the cases set the matching SysPara field separately.
    void setPara(const char* key, const char* value)
    {
        ASSERT_EQ(write({QStringLiteral("delete from sPaEx where Para_ID='%1'").arg(QLatin1String(key)),
                         QStringLiteral("insert into sPaEx (Para_ID, Para_Name) values ('%1', '%2')")
                             .arg(QLatin1String(key), QLatin1String(value))}),
                  QString());
    }

    // What a settlement left behind, table by table.
    QStringList stored()
    {
        // Each line starts with a word for its table and each query is sorted, so two snapshots
        // are equal when nothing was written between them, and a difference names the table at
        // once.
        QStringList all;
        for (const char* sql :
             {"select 'out ' || OutBase_No || ' ' || RowNo || ' ' || trim(Material_ID) || ' ' || cast(Out_UnitPrice as numeric(12,2)) "
              "from aOutMemo order by OutBase_No, RowNo",
              "select 'settle ' || Settle_No || ' ' || RowNo from bSettle order by Settle_No, RowNo",
              "select 'fix ' || Fix_ID || ' ' || RowNo || ' ' || Material_ID from bCarSubFix order by Fix_ID, RowNo",
              "select 'get ' || OutListNo || ' ' || cast(sGet_Amt as numeric(12,2)) from aShouldGet order by GetOrder_ID",
              "select 'state ' || Fix_No || ' ' || CurState from bCarFix order by Fix_No"})
            all << column(QLatin1String(sql));
        return all;
    }

    TempProgramFolder folder;
};

// The issued order: labour onto its sales-out, parts priced, the settlement's rows, the labour back
// on the order, the header, the amounts, the receivable, the settled state and the printed number.
TEST_F(SettlePost, TheIssuedOrderIsPostedWhole)
{
    SettlementDraft d = issued();
    // The quote, semicolon and dashes would end a text and start a comment in SQL. The remark must
    // come back unchanged from bSettle, which the test reads further down.
    d.Labour[0].Remark = QStringLiteral("全合成'; --");
    // Both price fields are set because without a tax the pre-tax price equals the price. The
    // total is then 100 + 80 + 50 - 50 for labour and 2 x 35 + 200 for parts, 450 in all.
    d.Parts[0].UnitPrice = QStringLiteral("35");
    d.Parts[0].Retail_Price = QStringLiteral("35");
    ASSERT_EQ(RecalcTotals(d, true, kCalc), QString());
    ASSERT_EQ(d.OShould_Amt, QStringLiteral("450.00"));
    ASSERT_EQ(post(d), QStringLiteral("XS001")) << msgs.texts().join('|').toStdString();
    // The amount is paid in full and RealSettle is N, so posting has neither a question nor a
    // warning to show.
    EXPECT_EQ(msgs.texts(), QStringList());

    // Labour as sales-out lines of quantity 1 from the settlement's store, the rebate at -50.
    EXPECT_EQ(rows("select RowNo || ' ' || trim(Material_ID) || ' ' || cast(PerOut_Num as integer) || ' ' || OStorePos_ID || ' ' || "
                     "cast(Out_UnitPrice as numeric(12,2)) || ' ' || cast(Retail_Price as numeric(12,2)) || ' ' || "
                     "cast(Out_Agio as numeric(12,2)) from aOutMemo where OutBase_No='XS001' order by RowNo"),
              joined({"1 P00001 2 3 35.00 35.00 1.00", "2 P00002 1 3 200.00 200.00 1.00", "3 FW0001 1 3 100.00 100.00 1.00",
                           "4 FW0002 1 3 80.00 80.00 1.00", "5 " + text("select Material_ID from aMaterial where Material_Name='洗车'")
                               + " 1 3 50.00 50.00 1.00",
                           "6 FW0009 1 3 -50.00 -50.00 1.00"}));
    // The header on every line, the customer's columns from aClient and cCity, settled.
    EXPECT_EQ(rows("select distinct oBizType_ID || ' ' || oBillType_ID || ' ' || Fix_No || ' ' || Car_No || ' ' || Car_Type || ' ' || "
                     "cast(Car_KM as integer) || ' ' || Client_Name || ' ' || Leaguer_Card || ' ' || Tel || ' ' || Mobile || ' ' || "
                     "Post_Addr || ' ' || City_Name || ' ' || Work_Man || ' ' || CurState || ' ' || AmtMode_ID || ' ' || "
                     "cast(Settle_Date as date) from aOutMemo where OutBase_No='XS001'"),
              joined({"2 1 WX2612001 京A12345 桑塔纳 12000 王小明 VIP001 8801 13900000001 北京路1号 北京 施工乙 S 2 2026-12-12"}));
    // The amounts belong on row 1 alone. The condition also lets in any other row with an amount,
    // so one repeated on a second line would appear here and fail the comparison.
    EXPECT_EQ(rows("select RowNo || ' ' || cast(OShould_Amt as numeric(12,2)) || ' ' || cast(OReal_Amt as numeric(12,2)) || ' ' || "
                     "cast(Individual_Integral as numeric(12,2)) || ' ' || cast(Client_Prize as numeric(12,2)) from aOutMemo "
                     "where OutBase_No='XS001' and (RowNo=1 or OShould_Amt<>0 or Client_Prize<>0) order by RowNo"),
              joined({"1 450.00 450.00 450.00 50.00"}));
    // One receivable of the document.
    EXPECT_EQ(rows("select EarnType_ID || ' ' || OutListNo || ' ' || Get_ComName || ' ' || cast(sGet_Amt as numeric(12,2)) || ' ' || "
                     "cast(sReal_Amt as numeric(12,2)) || ' ' || HandleMan || ' ' || Input_Man from aShouldGet"),
              joined({"1 XS001 C001 450.00 450.00 施工乙 收银甲"}));
    // bSettle: parts 1-2, labour 3-6, row 1 with the document's amounts.
    EXPECT_EQ(rows("select RowNo || ' ' || Order_ID || ' ' || trim(Material_ID) || ' ' || cast(Settle_Num as integer) || ' ' || "
                     "cast(UnitPrice as numeric(12,2)) || ' ' || cast(Retail_Price as numeric(12,2)) || ' ' || "
                     "cast(Out_Agio as numeric(12,2)) || ' ' || coalesce(Fix_Man, '') || ' ' || StorePos_ID || ' ' || "
                     "cast(OShould_Amt as numeric(12,2)) || ' ' || cast(OReal_Amt as numeric(12,2)) from bSettle "
                     "where Settle_No='XS001' order by RowNo"),
              joined({"1 11 P00001 2 35.00 35.00 1.00  3 450.00 450.00", "2 12 P00002 1 200.00 200.00 1.00  3 0.00 0.00",
                           "3 0 FW0001 1 100.00 100.00 1.00 师傅甲 3 0.00 0.00",
                           "4 0 FW0002 1 80.00 80.00 1.00 师傅乙 3 0.00 0.00",
                           "5 0 " + text("select Material_ID from aMaterial where Material_Name='洗车'") + " 1 50.00 50.00 1.00 师傅丙 3 0.00 0.00",
                           "6 0 FW0009 1 -50.00 -50.00 1.00  3 0.00 0.00"}));
    // distinct folds the six rows into one only if they all carry the same header. A row that
    // missed a column would add a second line to the result.
    EXPECT_EQ(rows("select distinct Fix_No || ' ' || Car_No || ' ' || Client_ID || ' ' || Client_Name || ' ' || Leaguer_Card || ' ' || "
                     "ClientType_Name || ' ' || Settle_SignMan || ' ' || Settle_CashMan || ' ' || OutFac_ChkMan || ' ' || Settle_Remark "
                     "|| ' ' || Input_Man || ' ' || Input_Date || ' ' || AmtMode_ID from bSettle"),
              joined({"WX2612001 京A12345 C001 王小明 VIP001 " + d.ClientType_Name
                           + " 制单甲 收款乙 检验丙 下次保养 5000 公里 收银甲 2026-12-12 10:20:30.0000 2"}));
    EXPECT_EQ(text("select Row_Remark from bSettle where RowNo=3"), "全合成'; --");
    // Every labour line but the rebate back on the order; the order settled.
    EXPECT_EQ(rows("select s.RowNo || ' ' || m.Material_Name || ' ' || cast(s.Work_Fee as integer) || ' ' || coalesce(s.Fix_Man, '') "
                     "from bCarSubFix s join aMaterial m on m.Material_ID=s.Material_ID where s.Fix_ID=1 order by s.RowNo"),
              joined({"1 换机油 100 师傅甲", "2 四轮定位 80 师傅乙", "3 洗车 50 师傅丙"}));
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612001'"), "S");
    // The number to print, placed after the commit.
    EXPECT_EQ(TDBVarSetup::ReadAPara("Prn", "LastSettle_No", ""), "XS001");
    // The pattern also matches files whose names begin with APara.ini, so a temporary copy left
    // beside it after writing would be found.
    EXPECT_EQ(QDir(::Setup.AppPath).entryList({"APara.ini*"}, QDir::Files | QDir::Hidden), QStringList({"APara.ini"}));

    // The next settlement starts: the same order is refused now, the other one loads.
    SettlementDraft again = issued();
    // Loading a settled order still works; the refusal comes from check(). The stored state S is
    // what stops the second settlement, not anything in the draft.
    EXPECT_EQ(post(again), QString());
    EXPECT_EQ(msgs.last(), "报修单WX2612001已被结算，不能重复结算！");
    SettlementDraft next;
    next.EditMode = QLatin1Char('A');
    ASSERT_TRUE(LoadOrder(next, kUnit, QStringLiteral("WX2612002")));
    EXPECT_TRUE(next.DirectSettle);
}

// A direct settlement draws the sales-out number with its first labour line; all later statements
// take it. The order's customer has no aClient row beyond its name.
TEST_F(SettlePost, ADirectSettlementMakesItsSalesOut)
{
    SettlementDraft d = direct();
    // The number shown after loading is only a forecast. It is really drawn while posting, and the
    // two agree here because nobody else takes a number in between.
    const QString preview = d.OutBase_No;
    ASSERT_FALSE(preview.isEmpty());
    const QString no = post(d);
    ASSERT_EQ(no, preview) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(d.OutBase_No, no);
    // Both rows carry the order, the store and the state, but the 200 due stands on row 1 and row
    // 2 has 0, as with an issued order.
    EXPECT_EQ(rows("select RowNo || ' ' || trim(Material_ID) || ' ' || cast(Out_UnitPrice as integer) || ' ' || Fix_No || ' ' || "
                     "CurState || ' ' || OStorePos_ID || ' ' || cast(OShould_Amt as integer) from aOutMemo where OutBase_No='"
                     + no + "' order by RowNo"),
              joined({"1 FW0002 120 WX2612002 S 1 200", "2 FW0001 80 WX2612002 S 1 0"}));
    // Labour has Order_ID 0 in bSettle even though it has sales-out rows by now; the settlement's
    // own numbering starts at 1 because there are no parts before it.
    EXPECT_EQ(rows("select RowNo || ' ' || Settle_No || ' ' || Order_ID || ' ' || trim(Material_ID) from bSettle order by RowNo"),
              joined({"1 " + no + " 0 FW0002", "2 " + no + " 0 FW0001"}));
    EXPECT_EQ(rows("select OutListNo || ' ' || cast(sGet_Amt as integer) from aShouldGet"), joined({no + " 200"}));
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612002'"), "S");
    // The order's first service line updated, the second appended.
    EXPECT_EQ(rows("select RowNo || ' ' || Material_ID || ' ' || cast(Work_Fee as integer) from bCarSubFix where Fix_ID=2 order by RowNo"),
              joined({"1 FW0002 120", "2 FW0001 80"}));

    // Labour row 1 empty: refused before anything is written.
    SettlementDraft empty = direct();
    empty.Fix_No = QStringLiteral("WX2612002");
    // The order was settled just above. Its state is set back so that the check does not stop at
    // the repeated settlement before it reaches the empty first row.
    ASSERT_EQ(write({"update bCarFix set CurState='I' where Fix_No='WX2612002'"}), QString());
    // The filled lines move down by one and remain valid, so the refusal depends on row 1 alone
    // and not on the labour being empty as a whole.
    empty.Labour.prepend(SettleLabourLine{});
    EXPECT_EQ(post(empty), QString());
    EXPECT_EQ(msgs.last(), "维修项目第一行必须录入！");
}

// The cases of a settlement, one row each: what is set up, what is posted, what is stored.
namespace {

// setUp runs after the draft is built and before posting; check runs after a successful post and
// gets the number. Both receive the running test, since the table itself belongs to no test.
struct SettleCase {
    const char* what;
    std::function<void(SettlePost&, SettlementDraft&)> setUp;
    std::function<void(SettlePost&, const SettlementDraft&, const QString& no)> check;
};

// Only the debt is recomputed. RecalcTotals would set the real amount of a new settlement back to
// the should-amount and undo the entry made here.
void realOf(SettlementDraft& d, const char* real)
{
    d.OReal_Amt = QLatin1String(real);
    RecalcOwe(d);
}

const std::vector<SettleCase>& settleCases()
{
    static const std::vector<SettleCase> cases = {
        {"nothing received of 500: 未付款 (ID 5)",
         [](SettlePost& t, SettlementDraft& d) {
             realOf(d, "0");
             // The answer is placed beforehand because the question comes up inside post(), where
             // the test can no longer step in.
             t.msgs.answer(IDYES);
         },
         [](SettlePost& t, const SettlementDraft& d, const QString& no) {
             // The draft was loaded with payment mode 2. Posting changes it, and the stored rows
             // must show the same 5 as the draft.
             EXPECT_EQ(d.AmtMode_ID, "5");
             EXPECT_EQ(t.text("select distinct AmtMode_ID from aOutMemo where OutBase_No='" + no + "'"), "5");
             EXPECT_EQ(t.text("select cast(sReal_Amt as integer) || ' ' || cast(sGet_Amt as integer) from aShouldGet"), "0 500");
         }},
        {"nothing received, 5 is no longer 未付款: the ID named so",
         [](SettlePost& t, SettlementDraft& d) {
             // ID 5 still exists but bears another name, and 8 bears the wanted one. An ID is
             // therefore accepted only after its name has been compared.
             ASSERT_EQ(t.write({"update cAmtMode set AmtMode_Name='挂账' where AmtMode_ID=5",
                                "update cAmtMode set AmtMode_Name='未付款' where AmtMode_ID=8"}),
                       QString());
             realOf(d, "0");
             t.msgs.answer(IDYES);
         },
         [](SettlePost&, const SettlementDraft& d, const QString&) { EXPECT_EQ(d.AmtMode_ID, "8"); }},
        {"nothing received, no 未付款 at all: 现金 (1)",
         [](SettlePost& t, SettlementDraft& d) {
             ASSERT_EQ(t.write({"update cAmtMode set AmtMode_Name='挂账' where AmtMode_ID=5"}), QString());
             realOf(d, "0");
             t.msgs.answer(IDYES);
         },
         [](SettlePost&, const SettlementDraft& d, const QString&) { EXPECT_EQ(d.AmtMode_ID, "1"); }},
        {"200 received of 500: 欠款 (0)",
         [](SettlePost& t, SettlementDraft& d) {
             // A part payment is neither paid nor unpaid: 200 of 500 gives mode 0, while the
             // receivable keeps the full claim and records the 200 as received.
             realOf(d, "200");
             t.msgs.answer(IDYES);
         },
         [](SettlePost& t, const SettlementDraft& d, const QString& no) {
             EXPECT_EQ(d.AmtMode_ID, "0");
             EXPECT_EQ(t.text("select cast(OReal_Amt as integer) from aOutMemo where RowNo=1 and OutBase_No='" + no + "'"), "200");
             EXPECT_EQ(t.text("select cast(sReal_Amt as integer) from aShouldGet"), "200");
         }},
        {"finance enters the money (AccDefAmt): no receivable is made",
         [](SettlePost& t, SettlementDraft&) {
             t.setPara("AccDefAmt", "Y");
             SysPara.AccDefAmt = QStringLiteral("Y");
         },
         [](SettlePost& t, const SettlementDraft&, const QString&) {
             EXPECT_EQ(t.db.number("select count(*) from aShouldGet"), 0);
         }},
        {"finance enters the money: an existing receivable gets the should-amount only",
         [](SettlePost& t, SettlementDraft&) {
             t.setPara("AccDefAmt", "Y");
             SysPara.AccDefAmt = QStringLiteral("Y");
             // The values 10, 7 and X9 are unlike anything posting would write. Afterwards only
             // the claim has become 500; the 7 that finance entered and the name are untouched.
             ASSERT_EQ(t.write({"insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Amt, sReal_Amt, EarnType_ID, "
                                "OutListNo) values ('01', 4, 'X9', 10, 7, 1, 'XS001')"}),
                       QString());
         },
         [](SettlePost& t, const SettlementDraft&, const QString&) {
             EXPECT_EQ(t.rows("select Get_ComName || ' ' || cast(sGet_Amt as integer) || ' ' || cast(sReal_Amt as integer) "
                                "from aShouldGet"),
                       SettlePost::joined({"X9 500 7"}));
         }},
        {"RealSettle answered No: stored open; settled again later, no labour twice",
         [](SettlePost& t, SettlementDraft&) {
             // With RealSettle on, posting asks whether to settle for real. No still saves the
             // rows, but leaves the order in state O, so it can be chosen again.
             SysPara.RealSettle = QStringLiteral("Y");
             t.msgs.answer(IDNO);
         },
         [](SettlePost& t, const SettlementDraft&, const QString& no) {
             EXPECT_EQ(t.text("select CurState from bCarFix where Fix_No='WX2612001'"), "O");
             EXPECT_EQ(t.db.number("select count(*) from aOutMemo where CurState='S'"), 0);
             // Chosen again: the order's lines now hold the written-back labour.
             SettlementDraft again;
             again.EditMode = QLatin1Char('A');
             ASSERT_TRUE(LoadOrder(again, kUnit, QStringLiteral("WX2612001")));
             EXPECT_EQ(again.OutBase_No, no);
             t.msgs.answer(IDYES);
             EXPECT_EQ(t.post(again), no) << t.msgs.texts().join('|').toStdString();
             // Two parts and three labour lines make 5. If the second posting added the labour
             // again instead of replacing it, there would be 8, and the customer's sales-out would
             // count the work twice.
             EXPECT_EQ(t.db.number("select count(*) from aOutMemo where OutBase_No='XS001'"), 5);
             EXPECT_EQ(t.db.number("select count(*) from aOutMemo where OutBase_No='XS001' and Material_ID starting with 'FW'"), 3);
             EXPECT_EQ(t.text("select CurState from bCarFix where Fix_No='WX2612001'"), "S");
             EXPECT_EQ(t.db.number("select count(*) from aShouldGet"), 1);
         }},
        {"a part only in the settlement: its bSettle row, no sales-out line, in should and receivable",
         [](SettlePost&, SettlementDraft& d) {
             // Order_ID is left empty, which marks the part as never issued. It has the same item
             // as an issued part, so code that matched the lines by item alone would confuse the
             // two.
             SettlePartLine p;
             p.Material_ID = QStringLiteral("P00002");
             p.Material_Name = QStringLiteral("刹车片");
             p.Num = QStringLiteral("2");
             p.UnitPrice = QStringLiteral("25");
             d.Parts.insert(1, SettlePartLine{});  // a blank row between takes no number
             d.Parts << p;
             // Needed because the case adds its part after the totals were computed: 500 + 2 x 25
             // = 550, the amount later expected on the sales-out and the receivable.
             RecalcTotals(d, true, kCalc);
         },
         [](SettlePost& t, const SettlementDraft&, const QString& no) {
             EXPECT_EQ(t.rows("select RowNo || ' ' || Order_ID || ' ' || trim(Material_ID) from bSettle where Settle_No='" + no
                                + "' and Material_ID not starting with 'FW' order by RowNo"),
                       SettlePost::joined({"1 11 P00001", "2 12 P00002", "3 0 P00002"}));
             // Labour follows the parts in the settlement's numbering. Three parts are numbered,
             // so labour starts at 4; counting the blank row would make it 5.
             EXPECT_EQ(t.db.number("select min(RowNo) from bSettle where Material_ID starting with 'FW'"), 4);
             EXPECT_EQ(t.db.number("select count(*) from aOutMemo where OutBase_No='XS001' and Material_ID='P00002'"), 1);
             EXPECT_EQ(t.text("select cast(sGet_Amt as integer) from aShouldGet"), "550");
             EXPECT_EQ(t.text("select cast(OShould_Amt as integer) from aOutMemo where RowNo=1 and OutBase_No='XS001'"), "550");
         }},
    };
    return cases;
}

} // namespace

// The parameter is an index into settleCases(), so each case runs as a test of its own with a
// newly prepared database, and a failing one does not disturb the next.
class SettleCases : public SettlePost, public ::testing::WithParamInterface<size_t> {};

// Each case on the issued order with labour and parts of 500 and no rebate.
TEST_P(SettleCases, Posts)
{
    const SettleCase& c = settleCases().at(GetParam());
    SCOPED_TRACE(c.what);
    SettlementDraft d = issued(0);
    // Raises the first fee from 100 to 110 to get a round total: labour 110 + 80 + 50 = 240 and
    // parts 260 make 500.
    d.Labour[0].Work_Fee = QStringLiteral("110");
    RecalcTotals(d, true, kCalc);
    ASSERT_EQ(d.OShould_Amt, QStringLiteral("500.00"));
    // Must come after the recomputation above, which would otherwise overwrite the real amount
    // that a case enters.
    c.setUp(*this, d);
    const QString no = post(d);
    ASSERT_EQ(no, QStringLiteral("XS001")) << msgs.texts().join('|').toStdString();
    c.check(*this, d, no);
}

// The end of the range is excluded, so indexes 0 to 7 run. Keep the 8 in step with the table: a
// row added beyond it would not run, and with a shorter table at() throws.
INSTANTIATE_TEST_SUITE_P(Table, SettleCases, ::testing::Range<size_t>(0, 8));

} // namespace PRADOMI_TEST_FILE
