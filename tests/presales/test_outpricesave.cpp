// The quotation's saves on a real database: numbers, lines, one transaction, modifications, and
// the SQL Server batches as text.
#include "presales_fixture.h"

#include "core/savebatch.h"
#include "core/tsqllang.h"
#include "core/tdbvar_numbering.h"
#include "presales/presalessave.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using presales::LineRole;
using presales::PresalesDraft;

TEST_F(PresalesTest, TheQuotationMemberNamesItsTableAndColumns)
{
    // The shared save and check code is given its table and column names through this member, so a
    // wrong name here would reach each statement built from it.
    const presales::PresalesMember& m = presales::OutPriceMember();
    EXPECT_EQ(m.table, "aOutPrice");
    EXPECT_EQ(m.numberCol, "Price_No");
    EXPECT_EQ(m.stateCol, "Price_State");
    // Going from column to role and back must return the same column. If two of the 16 columns
    // shared a role, one of them would come back as the other.
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(presales::ColumnOfRole(presales::RoleOfColumn(c)), c);
}

// The number is drawn inside the save: line 1 takes it, the later lines carry it, numbered in
// grid order within the quotation and within the unit; the total stands on line 1 only.
TEST_F(PresalesTest, ANewQuotationIsNumberedInsideItsSave)
{
    PresalesDraft d = quotation(3);
    // Row 4 is left empty and row 5 has only a name. The save must pass over both without using a
    // RowNo or List_No for them.
    d.row(5).set(LineRole::GoodsName, QStringLiteral("无编号"));  // no goods ID: not saved
    // The number is BJ, the date 2026-12-14 as 261214, and a three-digit count that starts at 001.
    EXPECT_EQ(presales::SaveNewPresales(d), "BJ261214001");
    EXPECT_EQ(texts("select RowNo || ':' || List_No || ':' || Material_ID || ':' || cast(Price_Num as integer) || ':' || "
                    "cast(Sum_Amt as numeric(9,2)) || ':' || Input_Man || ':' || cast(Input_Date as date) || ':' || oBizType_ID "
                    "from aOutPrice where Price_No='BJ261214001' order by RowNo"),
              QStringList({"1:1:01010001:1:54.00:张三:2026-12-14:2", "2:2:01010002:2:0.00:张三:2026-12-14:2",
                           "3:3:01010003:3:0.00:张三:2026-12-14:2"}));
    // The header is stored again on each line. A single distinct row shows that all three lines
    // carry the same header values.
    EXPECT_EQ(texts("select distinct Price_Name || ':' || Remark || ':' || ClientType_ID || ':' || Client_ID2 || ':' || "
                    "cast(Price_Date as date) from aOutPrice"),
              QStringList{"李四:说明:01:0100001:2026-12-14"});
    // The next takes the next number, its lines the next keys of the unit.
    EXPECT_EQ(presales::SaveNewPresales(quotation(2)), "BJ261214002");
    // List_No runs on through the unit, so after 1 to 3 this quotation gets 4 and 5.
    EXPECT_EQ(texts("select List_No from aOutPrice where Price_No='BJ261214002' order by RowNo"), QStringList({"4", "5"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
}

TEST_F(PresalesTest, TypedTextIsStoredAsTyped)
{
    // The quote, the semicolon and the double dash all have a meaning in SQL. Put into a statement
    // unescaped they would end the text, split the statement or start a comment.
    PresalesDraft d = quotation(2, QStringLiteral("O'Brien; 10% -- 说明"));
    d.row(2).set(LineRole::RowRemark, QStringLiteral("it's; ok"));
    d.dutyName = QStringLiteral("D'Arcy");
    ASSERT_EQ(presales::SaveNewPresales(d), "BJ261214001");
    EXPECT_EQ(texts("select distinct Remark || '|' || Price_Name from aOutPrice"), QStringList{"O'Brien; 10% -- 说明|D'Arcy"});
    // The remark of a line belongs to that row alone, unlike the header remark, which is the same
    // on both rows.
    EXPECT_EQ(text("select Row_Remark from aOutPrice where RowNo=2"), "it's; ok");
}

// A failing line rolls the whole quotation back: no line stays and no number is used.
TEST_F(PresalesTest, AFailingLineLeavesNothingOfTheQuotation)
{
    PresalesDraft d = quotation(120);
    d.lines[109].set(LineRole::GoodsId, QStringLiteral("0101000100000000"));  // longer than the column
    EXPECT_EQ(presales::SaveNewPresales(d), QString());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aOutPrice"), "0");
    // A failed save leaves the draft with all its lines, so nothing typed is lost from it.
    EXPECT_EQ(d.lines.size(), 120);
    // The failed save had drawn a number as well. Getting 001 here shows that the rollback gave it
    // back.
    EXPECT_EQ(presales::SaveNewPresales(quotation(1)), "BJ261214001");
}

// A save whose numbering gives no number fails whole: the later lines never stand alone.
TEST_F(PresalesTest, AnEmptyNumberFailsTheSave)
{
    // The numbering procedure is replaced by one that returns an empty number without raising an
    // error, so the save itself has to notice it.
    ASSERT_EQ(sqlrows::write(db, {"create or alter procedure P_GETMAXNO_PRICE (COMUNIT_ID varchar(15), PRICE_DATE timestamp) "
                                  "returns (NEWNO varchar(15)) as begin NEWNO = ''; suspend; end"}),
              QString());
    EXPECT_EQ(presales::SaveNewPresales(quotation(3)), QString());
    EXPECT_EQ(text("select count(*) from aOutPrice"), "0");
    EXPECT_TRUE(msgs.texts().join('\n').contains("执行失败！返回单据号为空")) << qPrintable(msgs.texts().join('\n'));
}

// Another workstation numbering a quotation at the same moment: each save gets its own number.
TEST_F(PresalesTest, TwoWorkstationsSavingAtOnceGetTwoNumbers)
{
    // The other side saves one line through P_AOUTPRICE on the same unit and date, so both saves
    // compete for the same next number and the same next List_No.
    OtherWorkstation other(QStringLiteral("select RLTNO from P_AOUTPRICE('A', 'U1', 0, '', '2026-12-14', 2, '01', '0100001', 0, "
                                          "'01010002', 1, 8, 1, 8, '', '赵六', 8, '赵六', '2026-12-14', 0, '', 'I')"),
                           QStringLiteral("update aOutPrice set Remark='%1' where ComUnit_ID='U1'"),
                           QStringLiteral("P_AOUTPRICE"));
    // The other save must already be holding when ours starts. Otherwise the two could simply run
    // one after the other and the test would show nothing.
    ASSERT_TRUE(other.holding()) << qPrintable(other.error());
    const QString mine = presales::SaveNewPresales(quotation(2));
    // The other side has to finish before its number is read and the table is compared.
    other.join();
    EXPECT_EQ(other.number(), "BJ261214001");
    EXPECT_EQ(mine, "BJ261214002");
    // List_No goes on across both quotations, 1 and then 2 and 3, while RowNo starts again at 1 in
    // each.
    EXPECT_EQ(texts("select Price_No || ':' || RowNo || ':' || List_No from aOutPrice order by List_No"),
              QStringList({"BJ261214001:1:1", "BJ261214002:1:2", "BJ261214002:2:3"}));
}

TEST_F(PresalesTest, AModificationUpdatesByKeyAndAddsLinesAfterTheLast)
{
    ASSERT_EQ(presales::SaveNewPresales(quotation(3)), "BJ261214001");
    // This quotation takes List_No 4, right after the three lines of the first. Lines added to the
    // first later must therefore get 5 and 6; counting on from its own last key would collide with
    // 4.
    ASSERT_EQ(presales::SaveNewPresales(quotation(1)), "BJ261214002");  // List_No 4
    // The stored state becomes E, so that the result can show the old lines keeping it while the
    // added ones start with I.
    ASSERT_EQ(sqlrows::write(db, {"update aOutPrice set Price_State='E' where Price_No='BJ261214001'"}), QString());
    PresalesDraft d = reopened(QStringLiteral("BJ261214001"));
    const QStringList keys = texts("select List_No from aOutPrice where Price_No='BJ261214001' order by RowNo");
    // Each saved line is given back the key it was stored under. The LineKey is what makes the
    // save update a row instead of adding one.
    for (int i = 0; i < keys.size(); ++i) {
        presales::DocLine& l = d.row(i + 1);
        l.set(LineRole::GoodsId, QStringLiteral("0101000%1").arg(i + 1)).set(LineRole::GoodsName, QStringLiteral("品"));
        l.set(LineRole::Num, QStringLiteral("5")).set(LineRole::RefPrice, "10").set(LineRole::Agio, "1");
        l.set(LineRole::UnitPrice, "10").set(LineRole::LineKey, keys[i]);
    }
    for (int r : {4, 5}) {
        presales::DocLine& l = d.row(r);
        l.set(LineRole::GoodsId, QStringLiteral("01010003")).set(LineRole::GoodsName, QStringLiteral("品"));
        l.set(LineRole::Num, QString::number(r)).set(LineRole::UnitPrice, "3");
    }
    d.sumAmt = QStringLiteral("1,000.50");
    ASSERT_TRUE(presales::SaveModifiedPresales(d)) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(texts("select RowNo || ':' || List_No || ':' || cast(Price_Num as integer) || ':' || cast(Sum_Amt as numeric(9,2)) "
                    "|| ':' || Input_Man || ':' || cast(Input_Date as date) || ':' || coalesce(Price_State, '-') || ':' || "
                    "Remark || ':' || oBizType_ID || ':' || cast(Price_Date as date) "
                    "from aOutPrice where Price_No='BJ261214001' order by RowNo"),
              QStringList({"1:1:5:1000.50:张三:2026-12-14:E:改过:1:2026-12-15", "2:2:5:0.00:张三:2026-12-14:E:改过:1:2026-12-15",
                           "3:3:5:0.00:张三:2026-12-14:E:改过:1:2026-12-15", "4:5:4:0.00:王二:2026-12-15:I:改过:1:2026-12-15",
                           "5:6:5:0.00:王二:2026-12-15:I:改过:1:2026-12-15"}));
    // The update must stay within its own quotation. The neighbour in the same unit still has its
    // first remark.
    EXPECT_EQ(text("select Remark from aOutPrice where Price_No='BJ261214002'"), "说明");
}

TEST_F(PresalesTest, AFailingModificationLeavesTheStoredQuotation)
{
    ASSERT_EQ(presales::SaveNewPresales(quotation(3)), "BJ261214001");
    PresalesDraft d = reopened(QStringLiteral("BJ261214001"));
    const QStringList keys = texts("select List_No from aOutPrice order by RowNo");
    for (int i = 0; i < keys.size(); ++i)
        d.row(i + 1).set(LineRole::GoodsId, "01010001").set(LineRole::GoodsName, "品").set(LineRole::Num, "9").set(LineRole::LineKey, keys[i]);
    d.row(4).set(LineRole::GoodsId, QStringLiteral("0101000100000000")).set(LineRole::GoodsName, "品");
    EXPECT_FALSE(presales::SaveModifiedPresales(d));
    EXPECT_EQ(texts("select distinct Remark from aOutPrice"), QStringList{"说明"});
    // The quantities are still 1 + 2 + 3 = 6. Had the updates stayed, the sum would be at least
    // 27.
    EXPECT_EQ(text("select cast(sum(Price_Num) as integer) from aOutPrice"), "6");
}

// The saver on the documents' one contract: the checks refuse before anything is written; a
// new quotation saves under the number it drew, a modified one under its own.
TEST_F(PresalesTest, TheSaverChecksThenSavesNewOrModified)
{
    presales::PresalesSaver saver;
    PresalesDraft refused = quotation(2);
    refused.clientId2.clear();
    const std::optional<Fault> f = saver.check(refused);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->text, "客户不能为空！");
    PresalesDraft d = quotation(2);
    // The check fills in the missing business type in the draft itself, and the save then writes
    // it as 2. This is why the check has to run before the save on the same draft.
    d.bizTypeId.clear();
    ASSERT_FALSE(saver.check(d).has_value()) << qPrintable(msgs.texts().join('\n'));
    const shared::SaveResult r = saver.save(d);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.number, "BJ261214001");
    EXPECT_EQ(texts("select distinct oBizType_ID from aOutPrice"), QStringList{"2"});
    // The same save call is used for a reopened quotation. It updates the stored row and reports
    // the number the draft already has, without drawing a new one.
    PresalesDraft m = reopened(r.number);
    m.row(1).set(LineRole::GoodsId, "01010001").set(LineRole::GoodsName, "品").set(LineRole::Num, "3")
        .set(LineRole::LineKey, text("select List_No from aOutPrice where RowNo=1"));
    const shared::SaveResult e = saver.save(m);
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(e.number, "BJ261214001");
    EXPECT_EQ(text("select cast(Price_Num as integer) from aOutPrice where RowNo=1"), "3");
}

// A member adds its checks at the named points and drops those it does not run.
TEST_F(PresalesTest, AMemberPlacesItsChecksAtNamedPoints)
{
    using namespace presales::check;
    QList<presales::PresalesCheck> checks = presales::PresalesChecks();
    presales::RemoveCheck(checks, NumberEmpty);
    // The added check always refuses, so reaching it is visible from its text. It stands right
    // after Customer and before the quantity total.
    presales::InsertCheckAfter(checks, Customer, {"own number", [](presales::PresalesCheckRun&) {
                                                       return std::optional<Fault>(ControlFault(MsgKind::Info, "编号不能为空！", "ePact_No"));
                                                   }});
    QStringList names;
    for (const presales::PresalesCheck& c : checks)
        names << c.name;
    // The order matters beyond the messages: SimpleModeRecords comes before Customer, so a
    // customer typed by name already has an ID when the empty customer is looked for.
    EXPECT_EQ(names, QStringList({DateAfterLogin, CategoryEmpty, CategoryKnown, CustomerOfCategory, BizType, FirstLine,
                                  SimpleModeRecords, Customer, "own number", QuantityTotal, HeaderDefaults, Lines}));
    PresalesDraft d = quotation(1);
    // With NumberEmpty still in the list, an empty number would be refused earlier and with
    // another text. The expected text therefore shows both the removal and the insertion.
    d.number.clear();
    EXPECT_EQ(presales::ValidatePresales(checks, d, {})->text, "编号不能为空！");
}

// SQL Server is built as text only: one batch that numbers the quotation at its head; a
// modification declares the number once for its added lines, then updates its saved lines by key
// and the total on line 1.
TEST_F(PresalesTest, SqlServerBatchesAsGoldenText)
{
    // SQLLang is global and decides which dialect the statements are written in. It is set back to
    // forBackEnd(true) once all the texts are built, with no ASSERT between that could skip the
    // reset.
    SQLLang = TSQLLang::forBackEnd(false);
    const QString fresh = presales::PresalesNewBatch(quotation(2, QStringLiteral("O'Brien"))).text(false);
    // The numbering text is built with the same call rather than spelled out, so the comparison
    // covers its place at the head and everything after it.
    const QString numbering = SaveBatch().addNumber(TDBVarNumbering::NewPriceNoSql(QDate(2026, 12, 14))).text(false);
    PresalesDraft m = reopened(QStringLiteral("BJ261214001"));
    m.row(1).set(LineRole::GoodsId, "01010001").set(LineRole::GoodsName, "品").set(LineRole::Num, "2").set(LineRole::LineKey, "7");
    m.row(2).set(LineRole::GoodsId, "01010002").set(LineRole::GoodsName, "品").set(LineRole::Num, "1");
    m.row(2).set(LineRole::RowRemark, QStringLiteral("新加"));
    m.sumAmt = QStringLiteral("1,030");
    const QString modified = presales::PresalesModifyBatch(m).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    // This text is repeated before each insert, so the second line counts the row just added by
    // the first. max gives NULL when there are no rows, and the number then starts at 1.
    const QString numberLine =
        "select @RowNo=max(RowNo)+1 from aOutPrice where ComUnit_ID='U1' and Price_No=@NewNo if (@RowNo is NULL) select @RowNo=1  "
        "select @List_No=max(List_No)+1 from aOutPrice where ComUnit_ID='U1' if (@List_No is NULL) select @List_No=1\n";
    const QString insert = "insert into aOutPrice(ComUnit_ID,List_No,Price_No,Price_Date,oBizType_ID,ClientType_ID,Client_ID2,"
                           "RowNo,Material_ID,Price_Num,Retail_Price,Out_Agio,UnitPrice,Row_Remark,Price_Name,Sum_Amt,Input_Man,"
                           "Input_Date,Remark) values('U1',@List_No,@NewNo,";
    // The total 27 is 9 x 1 + 9 x 2 and goes on the first line, with 0 on the second. The quote in
    // O'Brien is doubled to stay inside its SQL text.
    EXPECT_EQ(fresh.toStdString(),
              (numbering + "declare @RowNo int,@List_No int\n" + numberLine + insert
               + "'2026-12-14',2,'01','0100001',@RowNo,'01010001',1,10,0.9,9,'','李四',27,'张三','2026-12-14','O''Brien')\n"
               + numberLine + insert
               + "'2026-12-14',2,'01','0100001',@RowNo,'01010002',2,10,0.9,9,'','李四',0,'张三','2026-12-14','O''Brien')\n")
                  .toStdString());
    // The existing number is put into @NewNo instead of being drawn, so the insert text is the
    // same as for a new quotation. The total follows in its own update of RowNo 1, with 1,030
    // written as 1030.
    EXPECT_EQ(modified.toStdString(),
              (QStringLiteral("declare @NewNo varchar(15),@RowNo int,@List_No int select @NewNo='BJ261214001'\n") + numberLine + insert
                  + "'2026-12-15',1,'01','0100001',@RowNo,'01010002',1,0,0,0,'新加','李四',0,'王二','2026-12-15','改过')\n"
                  + "update aOutPrice set Price_Date='2026-12-15',oBizType_ID=1,ClientType_ID='01',Client_ID2='0100001',"
                    "Material_ID='01010001',Price_Num=2,Retail_Price=0,Out_Agio=0,UnitPrice=0,Row_Remark='',Price_Name='李四',"
                    "Remark='改过' where List_No = 7 and ComUnit_ID='U1'\n"
                  + "update aOutPrice set Sum_Amt=1030 where ComUnit_ID='U1' and Price_No='BJ261214001' and RowNo=1\n")
                  .toStdString());
}

}  // namespace PRADOMI_TEST_FILE
