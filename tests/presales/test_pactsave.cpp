// The sales contract's checks and saves on a real database: numbering by the unit's format or the
// customer's prefix inside the save, the clauses and delivery dates stored as typed, one
// transaction, modifications with the state recomputed, and the SQL Server batches as text.
#include "presales_fixture.h"

#include "core/savebatch.h"
#include "core/tdbvar_numbering.h"
#include "core/tsqllang.h"
#include "presales/pactsave.h"
#include "presales/presalessave.h"

namespace PRADOMI_TEST_FILE {

using presales::LineRole;
using presales::PresalesDraft;

// Builds contract drafts, saves them through SaveNewPresales and SaveModifiedPresales and reads
// the rows back from aPact. Most tests change one detail of a draft that would otherwise pass. The
// helpers name and deliver imitate what sales-outs leave behind, which the state of a modified
// contract is computed from.
class PactTest : public PresalesTest {
protected:
    void SetUp() override
    {
        PresalesTest::SetUp();
        CompanyInfor.PactPre = QStringLiteral("HT");
        CompanyInfor.PactFmt = QStringLiteral("YYMMDD001");
        SysPara.PactFmtClient = QStringLiteral("N");
        SysPara.HideOutStockWarn = QStringLiteral("N");
        SysPara.OutArith = QString();
        // The customer's prefix KH differs from the unit's HT, so a number shows at once which of
        // the two rules made it.
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set Pact_Fmt='HT;YYMMDD001' where ComUnit_ID='U1'",
                                      "update aClient set Pact_Prefix='KH' where Client_ID='0100001'"}),
                  QString());
    }

    // A new contract of n lines (the quotation fixture's lines), its header texts and clauses.
    PresalesDraft pact(int n)
    {
        // The quotation supplies lines and header, but assigning it whole would also replace the
        // contract's own member and extraCols. Both are therefore taken from the new contract
        // draft first and put back after the assignment; without that the draft would be saved as
        // a quotation.
        PresalesDraft q = quotation(n);
        PresalesDraft d = presales::NewPactDraft();
        const auto* member = d.member;
        const auto extras = d.extraCols;
        d = q;
        d.member = member;
        d.extraCols = extras;
        // Only a preview, as the window would show it. A new contract's save draws its own number,
        // which the tests below rely on.
        d.number = QStringLiteral("HT261214001");
        presales::SetPactText(d, "SupplierCom_ID", "U1");
        presales::SetPactText(d, "Pact_Addr", "北京");
        presales::SetPactText(d, "Pact_Name", "购销合同");
        presales::SetPactText(d, "Quali_Term", "按国家标准");
        presales::SetPactText(d, "Other_Matter", "无");
        // A stock of 1000 keeps the stock question away from tests that are not about it.
        for (int i = 1; i <= n; ++i)
            d.row(i).set(LineRole::RemainNum, QStringLiteral("1000")).set(LineRole::ValidDate, QStringLiteral("2026-12-31"));
        return d;
    }

    // The saved contract reopened for modification, its lines keyed by List_No with quantity 5.
    PresalesDraft reopenedPact(const QString& no)
    {
        // Starts without lines and takes them from the stored rows in RowNo order, so that row 1
        // of the draft is RowNo 1 of the contract. Operator, date and remark differ from those of
        // the first save, which lets a test tell kept values from changed ones.
        PresalesDraft d = pact(0);
        d.mode = QLatin1Char('E');
        d.number = no;
        d.inputMan = QStringLiteral("王二");
        d.inputDate = QDate(2026, 12, 15);
        d.remark = QStringLiteral("改过");
        const QStringList rows = texts("select List_No || '|' || Material_ID from aPact where Pact_No='" + no + "' order by RowNo");
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList f = rows[i].split('|');
            // LineKey carries List_No and marks the line as already stored. A line a test adds
            // without a key is inserted instead of updated.
            d.row(i + 1).set(LineRole::GoodsId, f[1]).set(LineRole::GoodsName, "品").set(LineRole::Num, "5")
                .set(LineRole::UnitPrice, "9").set(LineRole::ValidDate, presales::kPactEmptyDate).set(LineRole::LineKey, f[0]);
        }
        return d;
    }

    // A sales-out line naming the contract (as the sales-out save leaves it).
    void name(const QString& no)
    {
        // Order_ID is the highest present plus one, and coalesce makes it 1 in an empty table, so
        // repeated calls do not collide.
        ASSERT_EQ(sqlrows::write(db, {"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Pact_No) values ('U1', "
                                      "(select coalesce(max(Order_ID), 0) + 1 from aOutMemo), 1, '" + no + "')"}),
                  QString());
    }

    // Sets the delivered quantity of one line, found by its List_No, directly in the table and
    // without touching the contract's state.
    void deliver(const QString& listNo, double num)
    {
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aPact set Deliver_Num=%1 where List_No=%2").arg(num).arg(listNo)}), QString());
    }
};

TEST_F(PactTest, TheContractNumbersItsTwentyColumns)
{
    // Going from column to role and back must end at the same column. If two columns shared a
    // role, one of them would come back as the other and fail here. Column 0 is left out.
    for (int c = 1; c < presales::pactcol::Count; ++c)
        EXPECT_EQ(presales::PactColumnOfRole(presales::PactRoleOfColumn(c)), c);
    // The delivery date has no role of its own in the grid: it travels as ValidDate.
    EXPECT_EQ(presales::PactColumnOfRole(LineRole::ValidDate), 15);
    EXPECT_EQ(presales::PactColumnOfRole(LineRole::LineKey), 19);
    EXPECT_EQ(presales::PactRememberedBoxes().size(), 15);
}

// Line 1 draws the number under the numbering lock and returns it; the later lines take it; the
// clauses and header texts stand on every line, the total on line 1, nothing delivered, 'N'.
TEST_F(PactTest, ANewContractIsNumberedInsideItsSave)
{
    PresalesDraft d = pact(3);
    // An empty delivery date is stored as 1900-01-01, as the rows below show, and not as null.
    d.row(2).set(LineRole::ValidDate, presales::kPactEmptyDate);
    // A quote, a semicolon, a percent sign and a double dash could each upset a statement put
    // together as text; the clause has to come back exactly as typed.
    presales::SetPactText(d, "Fell_Duty", "O'Neil; 10% -- 违约");
    presales::SetPactText(d, "TrafficMode_ID", "0");
    presales::SetPactText(d, "Traffic_Fee", "12.5");
    EXPECT_EQ(presales::SaveNewPresales(d), "HT261214001");
    EXPECT_EQ(texts("select RowNo || ':' || List_No || ':' || Material_ID || ':' || cast(Pact_Num as integer) || ':' || "
                    "cast(Sum_Amt as numeric(9,2)) || ':' || cast(Deliver_Num as integer) || ':' || Pact_State || ':' || "
                    "cast(Deliver_Date as date) from aPact where Pact_No='HT261214001' order by RowNo"),
              QStringList({"1:1:01010001:1:54.00:0:N:2026-12-31", "2:2:01010002:2:0.00:0:N:1900-01-01",
                           "3:3:01010003:3:0.00:0:N:2026-12-31"}));
    // With distinct, a single result row proves that the header values are the same on all three
    // lines.
    EXPECT_EQ(texts("select distinct SupplierCom_ID || '|' || Pact_Addr || '|' || Pact_Name || '|' || Quali_Term || '|' || "
                    "Fell_Duty || '|' || Other_Matter || '|' || Duty_Name || '|' || Input_Man || '|' || TrafficMode_ID || '|' || "
                    "cast(Traffic_Fee as numeric(9,2)) from aPact"),
              QStringList{"U1|北京|购销合同|按国家标准|O'Neil; 10% -- 违约|无|李四|张三|0|12.50"});
    // The view translates state N into its display text and hides the 1900 date.
    EXPECT_EQ(texts("select distinct Pact_State || '|' || coalesce(Deliver_Date, '') from V_aPact where RowNo=2"),
              QStringList{"未出库|"});
    // This draft still says HT261214001, yet 002 comes back: the number is drawn during the save
    // and the draft's own is not used.
    EXPECT_EQ(presales::SaveNewPresales(pact(1)), "HT261214002");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
}

// With PactFmtClient the customer's prefix, the two-digit year and four digits, drawn in the save.
TEST_F(PactTest, TheCustomersPrefixNumbersTheContract)
{
    SysPara.PactFmtClient = QStringLiteral("Y");
    // The draft carries an HT number here as well; the result is the prefix KH, the year 26 and
    // the serial 0001.
    EXPECT_EQ(presales::SaveNewPresales(pact(2)), "KH260001");
    EXPECT_EQ(presales::SaveNewPresales(pact(1)), "KH260002");
    PresalesDraft later = pact(1);
    // The year is taken from the contract date, and the serial starts again at 0001 with the new
    // year.
    later.date = QDate(2027, 1, 5);
    EXPECT_EQ(presales::SaveNewPresales(later), "KH270001");
    // RowNo starts again with each contract, while List_No runs on through the unit's contracts
    // from 1 to 4.
    EXPECT_EQ(texts("select Pact_No || ':' || RowNo || ':' || List_No from aPact order by List_No"),
              QStringList({"KH260001:1:1", "KH260001:2:2", "KH260002:1:3", "KH270001:1:4"}));
}

// 120 lines failing at line 110: no row stays and no number is used.
TEST_F(PactTest, AFailingLineLeavesNothingOfTheContract)
{
    // Both ways of numbering run, as each has to take back its work when a line fails.
    for (const char* fmt : {"N", "Y"}) {
        SysPara.PactFmtClient = QString::fromLatin1(fmt);
        PresalesDraft d = pact(120);
        d.lines[109].set(LineRole::GoodsId, QStringLiteral("0101000100000000"));
        // An empty string is how the save reports failure; a number means the contract is stored.
        EXPECT_EQ(presales::SaveNewPresales(d), QString()) << fmt;
        EXPECT_EQ(text("select count(*) from aPact"), "0") << fmt;
    }
    SysPara.PactFmtClient = QStringLiteral("N");
    // Had a failed attempt used up a number, this contract would get 002 or higher.
    EXPECT_EQ(presales::SaveNewPresales(pact(1)), "HT261214001");
}

// The state after a modification, from the delivered quantities and whether a sales-out names it.
TEST_F(PactTest, AModificationRecomputesTheState)
{
    // One situation after delivery: whether a sales-out names the contract, what was delivered on
    // each line, and the state expected on both lines.
    struct Case {
        const char* name;
        bool named;
        double first, second;  // delivered on the two lines of 5 each
        const char* state;
    };
    // Each line orders 5. Without a sales-out naming the contract the state is N, even with 5 and
    // 5 delivered. Otherwise a short line decides first: 3 and 7 give G although the second line
    // is over. With no line short, 5 and 7 give L, and 5 and 5 give E. Nothing delivered at all is
    // N again, not G.
    const Case cases[] = {
        {"not named", false, 5, 5, "N"}, {"short", true, 3, 5, "G"}, {"short and over", true, 3, 7, "G"},
        {"over", true, 5, 7, "L"},       {"exact", true, 5, 5, "E"}, {"nothing", true, 0, 0, "N"},
    };
    for (const Case& c : cases) {
        // Every case saves a contract of its own. The earlier ones stay in the table, so the
        // queries below select by Pact_No.
        const QString no = presales::SaveNewPresales(pact(2));
        ASSERT_FALSE(no.isEmpty()) << c.name;
        const QStringList keys = texts("select List_No from aPact where Pact_No='" + no + "' order by RowNo");
        if (c.named)
            name(no);
        // Deliveries are set before the modification, because saving it is what recomputes the
        // state.
        deliver(keys[0], c.first);
        deliver(keys[1], c.second);
        PresalesDraft d = reopenedPact(no);
        // The total comes as the window displays it, with a thousands separator the save has to
        // cope with.
        d.sumAmt = QStringLiteral("1,090");
        ASSERT_TRUE(presales::SaveModifiedPresales(d)) << c.name << qPrintable(msgs.texts().join('\n'));
        // One row from distinct means that both lines received the same state.
        EXPECT_EQ(texts("select distinct Pact_State from aPact where Pact_No='" + no + "'"), QStringList{c.state}) << c.name;
        // Delivered quantities stay as the sales-outs left them.
        EXPECT_EQ(texts("select cast(Deliver_Num as integer) from aPact where Pact_No='" + no + "' order by RowNo"),
                  QStringList({QString::number(int(c.first)), QString::number(int(c.second))}))
            << c.name;
    }
}

// Saved lines updated by key (entry operator and date, number, delivered and RowNo kept); an added
// line after the last RowNo by the modifying operator with total 0; the total on RowNo 1.
TEST_F(PactTest, AModificationUpdatesByKeyAndAddsLines)
{
    ASSERT_EQ(presales::SaveNewPresales(pact(2)), "HT261214001");
    name("HT261214001");
    // The first contract's first line has List_No 1. With 2 of 5 delivered the contract is partly
    // delivered, hence G in the rows below.
    deliver("1", 2);
    PresalesDraft d = reopenedPact("HT261214001");
    presales::SetPactText(d, "Quali_Term", "改 'A'");
    // No LineKey is set on this line, so the save inserts it.
    d.row(3).set(LineRole::GoodsId, "01010003").set(LineRole::GoodsName, "品").set(LineRole::Num, "4").set(LineRole::UnitPrice, "3");
    d.row(3).set(LineRole::ValidDate, "2027-01-10");
    d.sumAmt = QStringLiteral("1,000.50");
    ASSERT_TRUE(presales::SaveModifiedPresales(d)) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(texts("select RowNo || ':' || List_No || ':' || cast(Pact_Num as integer) || ':' || cast(Sum_Amt as numeric(9,2)) "
                    "|| ':' || Input_Man || ':' || cast(Input_Date as date) || ':' || cast(Deliver_Num as integer) || ':' || "
                    "Quali_Term || ':' || Remark || ':' || cast(Deliver_Date as date) || ':' || Pact_State "
                    "from aPact where Pact_No='HT261214001' order by RowNo"),
              QStringList({"1:1:5:1000.50:张三:2026-12-14:2:改 'A':改过:1900-01-01:G",
                           "2:2:5:0.00:张三:2026-12-14:0:改 'A':改过:1900-01-01:G",
                           "3:3:4:0.00:王二:2026-12-15:0:改 'A':改过:2027-01-10:G"}));
}

TEST_F(PactTest, AFailingModificationLeavesTheStoredContract)
{
    ASSERT_EQ(presales::SaveNewPresales(pact(3)), "HT261214001");
    PresalesDraft d = reopenedPact("HT261214001");
    // The extra line has no key and a goods number that cannot be stored, so the modification
    // fails on it while the three stored lines are valid changes.
    d.row(4).set(LineRole::GoodsId, QStringLiteral("0101000100000000")).set(LineRole::GoodsName, "品");
    EXPECT_FALSE(presales::SaveModifiedPresales(d));
    // The old remark and the quantity sum 1 + 2 + 3 = 6 show that no update stayed; three updated
    // lines would give 15.
    EXPECT_EQ(texts("select distinct Remark from aPact"), QStringList{"说明"});
    EXPECT_EQ(text("select cast(sum(Pact_Num) as integer) from aPact"), "6");
}

// The checks as one table in their order.
TEST_F(PactTest, TheChecksRefuseInTheirOrder)
{
    // Each case spoils a good draft of three lines through its change function. The answers are
    // given in turn to the questions that come up on the way.
    struct Case {
        const char* name;
        std::function<void(PresalesDraft&)> change;
        QStringList answers;
        const char* text;  // the refusal's text, or the last question asked
    };
    const QList<Case> cases = {
        {"later date", [](PresalesDraft& d) { d.date = QDate(2026, 12, 20); }, {"No"}, "签订日期 大于 系统日期2026-12-14，保存吗？"},
        {"no customer before no number", [](PresalesDraft& d) { d.clientId2.clear(); d.number.clear(); }, {}, "需方不能为空！"},
        {"no number", [](PresalesDraft& d) { d.number.clear(); }, {}, "合同编号不能为空！"},
        {"quantity over the limit", [](PresalesDraft& d) { d.row(1).set(LineRole::Num, "99999999999999"); }, {}, "数量录入错误！"},
        {"invalid delivery date", [](PresalesDraft& d) { d.row(2).set(LineRole::ValidDate, "20261340"); }, {}, "DATEERR"},
        {"duplicate", [](PresalesDraft& d) { d.row(3).set(LineRole::GoodsId, "01010001"); }, {}, "重复"},
        {"stock", [](PresalesDraft& d) { d.row(2).set(LineRole::RemainNum, "1"); }, {"No"}, "第2行，布洛芬  库存不足，确实要生成合同吗？"},
    };
    // The text for a bad date is a program setting, so a recognisable one is put in for the
    // comparison.
    TMVarsFormat::DateErrMsg = QStringLiteral("DATEERR");
    for (const Case& c : cases) {
        // Messages and answers of the previous case must not reach this one.
        msgs.clear();
        for (const QString& a : c.answers)
            msgs.answer(a == "No" ? IDNO : IDYES);
        PresalesDraft d = pact(3);
        c.change(d);
        const std::optional<Fault> f = presales::ValidatePact(d, {});
        ASSERT_TRUE(f.has_value()) << c.name;
        // A refusal by a declined question carries no text of its own, because the user has
        // already seen the question; the recorded messages are compared in that case.
        const QString shown = f->text.isEmpty() ? msgs.texts().join('\n') : f->text;
        // A part of the text is enough, so a case may give just the telling word.
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.text))) << c.name << ": " << qPrintable(shown);
    }
}

// What the checks complete: transport values and total "0", the operator as responsible person,
// delivery dates expanded (a blank one the empty date on Firebird); no question at equal stock,
// for service goods, or with HideOutStockWarn (unless OutArith is "B").
TEST_F(PactTest, TheChecksCompleteTheContract)
{
    // The check changes the draft it is given: what it fills in is what the save will store. The
    // fields are emptied here to see each one completed.
    PresalesDraft d = pact(3);
    d.dutyName.clear();
    d.sumAmt.clear();
    d.row(1).set(LineRole::ValidDate, "20261231");
    d.row(2).set(LineRole::ValidDate, "");
    d.row(3).set(LineRole::RemainNum, "3");
    ASSERT_FALSE(presales::ValidatePact(d, {}).has_value()) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(presales::PactText(d, "TrafficMode_ID"), "0");
    EXPECT_EQ(presales::PactText(d, "Traffic_Fee"), "0");
    EXPECT_EQ(d.sumAmt, "0");
    EXPECT_EQ(d.dutyName, "张三");
    EXPECT_EQ(d.row(1).text(LineRole::ValidDate), "2026-12-31");
    EXPECT_EQ(d.row(2).text(LineRole::ValidDate), presales::kPactEmptyDate);
    EXPECT_TRUE(msgs.shown.isEmpty());

    PresalesDraft fw = pact(1);
    // The order of 9 against a stock of 0 would raise the question for ordinary goods.
    fw.row(1).set(LineRole::GoodsId, "FW001").set(LineRole::RemainNum, "0");
    fw.row(1).set(LineRole::Num, "9");
    EXPECT_FALSE(presales::ValidatePact(fw, {}).has_value());
    EXPECT_TRUE(msgs.shown.isEmpty());
    SysPara.HideOutStockWarn = QStringLiteral("Y");
    PresalesDraft hidden = pact(1);
    // One is ordered and none is there, so the silence comes from the setting alone.
    hidden.row(1).set(LineRole::RemainNum, "0");
    EXPECT_FALSE(presales::ValidatePact(hidden, {}).has_value());
    EXPECT_TRUE(msgs.shown.isEmpty());
    // The same draft that just passed silently now raises the question once, and Yes lets it
    // through.
    SysPara.OutArith = QStringLiteral("B");
    msgs.answer(IDYES);
    EXPECT_FALSE(presales::ValidatePact(hidden, {}).has_value());
    EXPECT_EQ(msgs.shown.size(), 1);
}

// SQL Server: the numbering at the batch's head, Deliver_Num 0 and no state on new lines; the
// modification ends with the state statements.
TEST_F(PactTest, SqlServerBatchesAsGoldenText)
{
    // The dialect is a program-wide setting. It is switched only while the batches are built as
    // text and set back before the comparisons; neither batch is sent to the database.
    SQLLang = TSQLLang::forBackEnd(false);
    PresalesDraft d = pact(1);
    // Unlike the checks on Firebird, the batch gets the blank date as it is, and the expected text
    // ends up with '' for Deliver_Date.
    d.row(1).set(LineRole::ValidDate, "");
    const QString fresh = presales::PresalesNewBatch(d).text(false);
    // Built separately and put before the expected text, so the comparison requires the numbering
    // to come first and to be exactly this statement.
    const QString numbering = SaveBatch().addNumber(TDBVarNumbering::NewPactNoSql(QDate(2026, 12, 14))).text(false);
    PresalesDraft m = reopenedPact(QStringLiteral("HT261214001"));
    // No contract is stored in this test, so reopenedPact finds no lines and the one line is
    // written by hand. Key 7 must appear as List_No in the update; the unit price is not set and
    // comes out as 0.
    m.row(1).set(LineRole::GoodsId, "01010001").set(LineRole::GoodsName, "品").set(LineRole::Num, "2").set(LineRole::LineKey, "7");
    m.sumAmt = QStringLiteral("1,030");
    const QString modified = presales::PresalesModifyBatch(m).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    // Both counters are the highest value plus one. On an empty table max gives NULL, which the if
    // turns into 1. The RowNo query uses @NewNo, so the numbering has to run before it.
    const QString numberLine =
        "select @RowNo=max(RowNo)+1 from aPact where ComUnit_ID='U1' and Pact_No=@NewNo if (@RowNo is NULL) select @RowNo=1  "
        "select @List_No=max(List_No)+1 from aPact where ComUnit_ID='U1' if (@List_No is NULL) select @List_No=1\n";
    // The price 10 at discount 0.9 gives 9, and with a quantity of 1 the total is 9 too. @NewNo
    // stands where the draft's number would be.
    EXPECT_EQ(fresh.toStdString(),
              (numbering + "declare @RowNo int,@List_No int\n" + numberLine
               + "insert into aPact(ComUnit_ID,List_No,Pact_No,Pact_Date,oBizType_ID,ClientType_ID,Client_ID2,RowNo,Material_ID,"
                 "Pact_Num,Retail_Price,Out_Agio,UnitPrice,Row_Remark,Duty_Name,Sum_Amt,Input_Man,Input_Date,Remark,"
                 "SupplierCom_ID,Pact_Addr,Pact_Name,Quali_Term,Deliver_Addr,TrafficMode_ID,Traffic_Fee,Traffic_Desc,Bad_Cacu,"
                 "Pack_Recy,Check_Doubt,Bak_Serve,Settle_Term,Pact_Affix,Fell_Duty,Bother_Solve,Other_Matter,Deliver_Date,"
                 "Deliver_Num) values('U1',@List_No,@NewNo,'2026-12-14',2,'01','0100001',@RowNo,'01010001',1,10,0.9,9,'',"
                 "'李四',9,'张三','2026-12-14','说明','U1','北京','购销合同','按国家标准','','0','0','','','','','','','','','',"
                 "'无','',0)\n")
                  .toStdString());
    EXPECT_FALSE(fresh.contains("Pact_State"));
    // The spaces at both ends belong to the expected text, since the condition is appended to
    // statements as it stands.
    const QString c = " and ComUnit_ID='U1' and Pact_No='HT261214001' ";
    // Input_Man, Input_Date, RowNo and Deliver_Num are missing from the update on purpose: a
    // modification leaves them as stored. The total has a statement of its own for RowNo 1, where
    // "1,030" becomes 1030, and the state statements come last because they compare the new
    // quantities with those delivered.
    EXPECT_EQ(modified.toStdString(),
              (QStringLiteral("update aPact set Pact_Date='2026-12-14',oBizType_ID=2,ClientType_ID='01',Client_ID2='0100001',"
                              "Material_ID='01010001',Pact_Num=2,Retail_Price=0,Out_Agio=0,UnitPrice=0,Row_Remark='',"
                              "Duty_Name='李四',Remark='改过',SupplierCom_ID='U1',Pact_Addr='北京',Pact_Name='购销合同',"
                              "Quali_Term='按国家标准',Deliver_Addr='',TrafficMode_ID='0',Traffic_Fee='0',Traffic_Desc='',"
                              "Bad_Cacu='',Pack_Recy='',Check_Doubt='',Bak_Serve='',Settle_Term='',Pact_Affix='',Fell_Duty='',"
                              "Bother_Solve='',Other_Matter='无',Deliver_Date='' where List_No = 7 and ComUnit_ID='U1'\n"
                              "update aPact set Sum_Amt=1030 where ComUnit_ID='U1' and Pact_No='HT261214001' and RowNo=1\n")
               + DeliveryStateText("aPact", "Deliver_Num", "Pact_Num", "Pact_State", c))
                  .toStdString());
}

}  // namespace PRADOMI_TEST_FILE
