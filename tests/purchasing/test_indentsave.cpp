// The purchase order's saves on a real database: numbers, lines, one transaction, modifications.
#include "indent_fixture.h"

#include "core/savebatch.h"
#include "core/tmvars_sql.h"

namespace PRADOMI_TEST_FILE {

using purchasing::InDentDraft;

// The format gives a prefix before the semicolon, then the date part and a counter whose digits
// set its width: CG;YYMM-00001 becomes CG2612-00001.
TEST_F(InDentTest, NewOrdersTakeTheNextNumberOfEachFormat)
{
    struct Case {
        const char* fmt;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"CG;YYMMDD001", "CG261214001", "CG261214002"},
        {"CG;YYMMDD-001", "CG261214-001", "CG261214-002"},
        {"CG;YYMM00001", "CG261200001", "CG261200002"},
        {"CG;YYMM-00001", "CG2612-00001", "CG2612-00002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        // With the orders gone the counter starts at 1 again, so each format can be checked for
        // its first and its second number.
        ASSERT_EQ(sqlrows::write(db, {"delete from aIndent", QStringLiteral("update cComUnit set InDent_Fmt='%1'").arg(c.fmt)}),
                  QString());
        EXPECT_EQ(purchasing::SaveNewInDent(order(3)), QString::fromLatin1(c.first));
        EXPECT_EQ(purchasing::SaveNewInDent(order(2)), QString::fromLatin1(c.second));
    }
    // Lines of the last order: numbered, total on line 1, new and nothing received.
    EXPECT_EQ(texts("select RowNo || ':' || Should_Amt || ':' || Indent_State || ':' || InI_Num || ':' || Material_ID "
                    "from aIndent where InDent_No='CG2612-00002' order by RowNo"),
              QStringList({"1:6.000000000000000:N:0.000000000000000:01010001", "2:0.000000000000000:N:0.000000000000000:01010002"}));
    // Three lines of the first order and two of the second: List_No is unique across orders, while
    // RowNo starts again in each.
    EXPECT_EQ(text("select count(distinct List_No) from aIndent"), "5");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
}

TEST_F(InDentTest, TypedTextIsSavedAsTyped)
{
    // Quote, semicolon, percent sign and double dash each have a meaning in SQL. They would break
    // the save if text were pasted in unescaped or a batch were split at semicolons.
    const QString remark = QStringLiteral("O'Brien; 10% -- 说明");
    InDentDraft d = order(2, remark);
    d.lines[1].rowRemark = QStringLiteral("it's; ok");
    d.deliverAddr = QStringLiteral("A';B");
    const QString no = purchasing::SaveNewInDent(d);
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(texts("select distinct Remark from aIndent"), QStringList{remark});
    EXPECT_EQ(text("select Row_Remark from aIndent where RowNo=2"), "it's; ok");
    EXPECT_EQ(text("select distinct Deliver_Addr from aIndent"), "A';B");
}

// A failing line rolls the whole order back: no line stays and no number is used.
TEST_F(InDentTest, AFailingLineLeavesNothingOfTheOrder)
{
    InDentDraft d = order(120);
    d.lines[109].goodsId = QStringLiteral("0101000100000000");  // longer than the column
    EXPECT_EQ(purchasing::SaveNewInDent(d), QString());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aIndent"), "0");
    // The next good order gets 001, so the failed attempt did not consume a number.
    EXPECT_EQ(purchasing::SaveNewInDent(order(1)), "CG261214001");
}

TEST_F(InDentTest, AFailingModificationLeavesTheStoredOrder)
{
    const QString no = purchasing::SaveNewInDent(order(3));
    ASSERT_FALSE(no.isEmpty());
    // order(0) gives a filled header without lines. loadedNo names the stored order to change and
    // number the one it shall have; here they are equal.
    InDentDraft d = order(0);
    d.number = d.loadedNo = no;
    d.remark = QStringLiteral("改了");
    d.lines = storedLines();
    for (purchasing::InDentLine& l : d.lines)
        l.num = 9;
    // The bad line is appended last, after valid changes to the header and the three stored lines,
    // so there is something to roll back.
    purchasing::InDentLine bad;
    bad.goodsId = QStringLiteral("0101000100000000");
    bad.storeId = "1";
    d.lines.append(bad);
    EXPECT_FALSE(purchasing::SaveModifiedInDent(d));
    EXPECT_EQ(texts("select distinct Remark from aIndent"), QStringList{"说明"});
    // Still 1 + 2 + 3; had the changed quantities stayed, the sum would be 27.
    EXPECT_EQ(text("select sum(In_Num) from aIndent"), "6");
}

// The two supplier papers save alike: the order and the receipt, each on its own table.
const purchasing::PaperTable* const kPapers[] = {&purchasing::InDentTable(), &purchasing::ReceiptTable()};

// New lines continue after the highest stored line number, also when the number changes.
TEST_F(InDentTest, NewLinesOfAModifiedPaperFollowTheStoredOnes)
{
    for (const purchasing::PaperTable* t : kPapers) {
        SCOPED_TRACE(t->table.toStdString());
        const QString no = purchasing::SaveNewPaper(*t, order(3));
        ASSERT_EQ(no.size(), 11);
        // Leaves rows 1 and 3. A new line numbered by counting would become 3 and collide, one
        // filling the gap would become 2; expected is 4.
        ASSERT_EQ(sqlrows::write(db, {"delete from " + t->table + " where RowNo=2"}), QString());
        InDentDraft d = order(0);
        d.loadedNo = no;
        // Keeps prefix and date and replaces the three counter digits, so CG261214001 becomes
        // CG261214009, still 11 characters long.
        d.number = no.left(8) + "009";
        EXPECT_EQ(purchasing::PaperNumberRefusal(*t, d), QString());
        d.lines = storedLines(t->table);
        purchasing::InDentLine added;
        added.goodsId = QStringLiteral("01010002");
        added.num = 5;
        added.storeId = "2";
        d.lines.append(added);
        d.total = 18;
        ASSERT_TRUE(purchasing::SaveModifiedPaper(*t, d)) << qPrintable(msgs.texts().join('\n'));
        // The stored lines have moved to the new number along with the added one; nothing is left
        // under the old number.
        EXPECT_EQ(texts("select " + t->numberCol + " || ':' || RowNo || ':' || Should_Amt from " + t->table + " order by RowNo"),
                  QStringList({d.number + ":1:18.00000000000000", d.number + ":3:0.000000000000000",
                               d.number + ":4:0.000000000000000"}));
    }
}

// The refusal is a message text, and an empty string means that the number is accepted. The same
// checks serve both papers and differ only in the word for the number.
TEST_F(InDentTest, AModifiedNumberIsRefusedWhenLongerOrUsed)
{
    struct Case {
        const purchasing::PaperTable* table;
        const char* word;
    };
    for (const Case& c : {Case{kPapers[0], "采购订单号"}, Case{kPapers[1], "回执单号"}}) {
        const purchasing::PaperTable& t = *c.table;
        SCOPED_TRACE(t.table.toStdString());
        const QString first = purchasing::SaveNewPaper(t, order(1));
        const QString second = purchasing::SaveNewPaper(t, order(1));
        ASSERT_EQ(first.size(), 11);
        InDentDraft d = order(1);
        d.loadedNo = first;
        // One digit more makes 12 characters, which is over the limit of 11.
        d.number = first + "1";
        EXPECT_EQ(purchasing::PaperNumberRefusal(t, d), QString::fromUtf8(c.word) + QStringLiteral("不能大于11位！"));
        d.number = second;
        EXPECT_EQ(purchasing::PaperNumberRefusal(t, d), QStringLiteral("此") + QString::fromUtf8(c.word) + QStringLiteral("已存在！"));
        // The paper's own number is stored as well, but must not count as already used.
        d.number = first;
        EXPECT_EQ(purchasing::PaperNumberRefusal(t, d), QString());
    }
}

// After a modification the state comes from the stored lines and the stock-in lines that name the
// paper; an order's 'R' is not kept.
TEST_F(InDentTest, AModificationRecalculatesTheState)
{
    struct Case {
        const char* name;
        bool referred;      // a stock-in line carries the paper's number
        double received1;   // of 4 on line 1
        double received2;   // of 2 on line 2
        const char* state;
    };
    // Ordered are 4 and 2. Without a stock-in line the state is N, whatever was received.
    // Otherwise a short line decides before an over-received one: 1 of 4 with 3 of 2 gives G,
    // while 4 of 4 with 3 of 2 gives L.
    const Case cases[] = {
        {"not referred", false, 4, 2, "N"},   {"nothing received", true, 0, 0, "N"},
        {"one short", true, 1, 2, "G"},       {"short and over", true, 1, 3, "G"},
        {"over", true, 4, 3, "L"},            {"exact", true, 4, 2, "E"},
    };
    for (const purchasing::PaperTable* t : kPapers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(t->table.toStdString() + " " + c.name);
            ASSERT_EQ(sqlrows::write(db, {"delete from " + t->table, "delete from aAuditor"}), QString());
            InDentDraft d = order(0);
            for (int i = 1; i <= 2; ++i) {
                purchasing::InDentLine l;
                l.goodsId = QStringLiteral("0101000%1").arg(i);
                l.num = i == 1 ? 4 : 2;
                l.storeId = "1";
                d.lines.append(l);
            }
            const QString no = purchasing::SaveNewPaper(*t, d);
            ASSERT_FALSE(no.isEmpty());
            QStringList w{QStringLiteral("update %1 set %2='R', InI_Num=%3 where RowNo=1").arg(t->table, t->stateCol).arg(c.received1),
                          QStringLiteral("update %1 set InI_Num=%2 where RowNo=2").arg(t->table).arg(c.received2)};
            // aAuditor names an order in Indent_No and a receipt in Receipt_No.
            const QString lotColumn = t->takesOverOrder ? QStringLiteral("Receipt_No") : QStringLiteral("Indent_No");
            if (c.referred)
                w << QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, %1) values ('U1', 1, 'RK1', '%2')")
                         .arg(lotColumn, no);
            ASSERT_EQ(sqlrows::write(db, w), QString());
            d.number = d.loadedNo = no;
            // Read after the updates, so the draft matches what is stored when it is saved back.
            d.lines = storedLines(t->table);
            ASSERT_TRUE(purchasing::SaveModifiedPaper(*t, d)) << qPrintable(msgs.texts().join('\n'));
            EXPECT_EQ(texts("select distinct " + t->stateCol + " from " + t->table), QStringList{QString::fromLatin1(c.state)});
        }
    }
}

TEST_F(InDentTest, DeletingASavedLineRecalculatesTheTotal)
{
    for (const purchasing::PaperTable* t : kPapers) {
        SCOPED_TRACE(t->table.toStdString());
        const QString no = purchasing::SaveNewPaper(*t, order(3));
        // The line is deleted by its List_No, which is unique in the table, not by its row number.
        const QString key = text("select List_No from " + t->table + " where RowNo=3");
        ASSERT_TRUE(TMVarsSql::ExecSaveBatch(purchasing::PaperLineDeleteBatch(*t, "U1", no, key, 6)));
        EXPECT_EQ(texts("select RowNo || ':' || Should_Amt from " + t->table + " order by RowNo"),
                  QStringList({"1:6.000000000000000", "2:0.000000000000000"}));
    }
}

// SQL Server is built as text only: one batch that numbers the order and carries the number.
TEST_F(InDentTest, SqlServerBatchNumbersTheOrderOnce)
{
    // SQLLang is global and the batches are built in its dialect. It is switched back as soon as
    // both texts exist, since the other tests run against the real database.
    SQLLang = TSQLLang::forBackEnd(false);
    const QString t = purchasing::InDentNewBatch(order(2, QStringLiteral("O'Brien"))).text(false);
    InDentDraft m = order(1);
    m.number = m.loadedNo = QStringLiteral("CG261214001");
    const QString state = purchasing::InDentModifyBatch(m).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    // The state: N without stock-in lines, then G before L before E, N when nothing was received.
    const QStringList order{"if not exists (select * from aAuditor", "Indent_State='N'", "InI_Num<In_Num", "Indent_State='G'",
                            "InI_Num>In_Num", "Indent_State='L'", "Indent_State='E'", "sum(InI_Num)", "Should_Amt="};
    // Each part is searched from where the previous one was found, which checks the sequence and
    // not just the presence. A missing part gives -1 and fails; qMax then keeps the position for
    // the parts that follow.
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype next = state.indexOf(part, at);
        EXPECT_GE(next, at) << qPrintable(part) << "\n" << qPrintable(state);
        at = qMax(at, next);
    }
    EXPECT_TRUE(state.contains("'CG261214001'"));
    // T-SQL does not allow the same variable to be declared twice in a batch, so two lines mean
    // one declaration and two inserts, both using the same @NewNo.
    EXPECT_EQ(t.count("declare @List_No int"), 1) << qPrintable(t);
    EXPECT_EQ(t.count("insert into aIndent("), 2);
    EXPECT_EQ(t.count(",@NewNo,"), 2);
    EXPECT_TRUE(t.contains("'O''Brien'"));
}

} // namespace PRADOMI_TEST_FILE
