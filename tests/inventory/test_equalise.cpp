// Equalising a stocktake sheet headless: the rows posted against the lots, the marks on the lots,
// the redbed books, the messages, and one transaction with the sheet's save.
#include <gtest/gtest.h>

#include <functional>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/equalise.h"
#include "inventory/equaliseflow.h"
#include "inventorysession.h"
#include "support/operatorrights.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace inventory;

namespace {

// Business date 2026-12-16. Store 1: G1's lots L1 (day 1, 10 in, 3 out, price 5) and L2 (day 2, 10
// in, price 6); G2's lot of 4 (price 7) beside a used-up one (price 9). G3: 5 in, all marked
// returned. G4 has no lot.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '维生素', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G3', '甘草片', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G4', '板蓝根', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, In_Date, Batch_No, Supplier_Com) values ('01', 1, 'RK1', 'G1', 1, 10, 3, 0, 5, 'V', "
    "'2026-12-01', 'B1', 'S1')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, In_Date, Batch_No) values ('01', 2, 'RK2', 'G1', 1, 10, 0, 0, 6, 'V', '2026-12-02', 'B2')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, In_Date) values ('01', 3, 'RK3', 'G2', 1, 4, 0, 0, 7, 'V', '2026-12-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, In_Date) values ('01', 4, 'RK4', 'G2', 1, 3, 3, 0, 9, 'V', '2026-11-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, In_Date) values ('01', 5, 'RK5', 'G3', 1, 5, 0, 5, 3, 'V', '2026-12-01')",
};

// The four goods and two stores fill indexes 0 to 5, so kRows.mid(kLotsFrom) puts the lots back
// without inserting goods or stores a second time. A goods or store row added to kRows moves this
// index.
const int kLotsFrom = 6;  // the lots of kRows

// One text a posted row, its fields parted by single spaces. A lot without a batch leaves an empty
// field, hence the two spaces in "G2 2 7  找平数2;", and the later fields keep their places. Batch_No
// is coalesced because in SQL one null would turn the whole joined text into null.
const QString kPosted = QStringLiteral(
    "select trim(Material_ID) || ' ' || cast(In_Num as integer) || ' ' || cast(Unit_Price as integer) || ' ' || coalesce(Batch_No, '') || ' ' || Row_Remark "
    "|| ' ' || StorePos_ID || ' ' || Audit_State || ' ' || iBillType_ID || ' ' || iBizType_ID || ' ' || Head_No "
    "from aAuditor where iBillType_ID=8 order by List_No");
// A marked lot reads "1:5", its List_No and the quantity returned from it. Lots with nothing
// returned are absent, so a run that only stocks in gives an empty list.
const QString kMarks = QStringLiteral("select List_No || ':' || cast(Back_Num as integer) from aAuditor where Back_Num<>0 and List_No<>5 order by List_No");  // G3's own mark left out

// A line as typed on a new sheet: listNo and remark stay unset, so the remark after a run is just
// what the run added. The texts are UTF-8 literals, hence fromUtf8 throughout.
StocktakeLine line(int row, const char* goods, const char* name, const char* book, const char* counted,
                   const char* batch = "")
{
    StocktakeLine l;
    l.row = row;
    l.goods = QString::fromUtf8(goods);
    l.name = QString::fromUtf8(name);
    l.batch = QString::fromUtf8(batch);
    l.book = QString::fromUtf8(book);
    l.counted = QString::fromUtf8(counted);
    return l;
}

// The sheet's own save inside the run, its remark extended.
bool saveSheet(const StocktakeHeader& h, const QString& no, const QList<StocktakeLine>& lines)
{
    // The remark is extended on a copy, "年终" becoming "年终2026-12-16整个盘点单找平", so the caller's
    // header keeps its own text for the next case.
    StocktakeHeader saved = h;
    saved.remark = EqualisedRemark(h.remark);
    // SaveWithSheet returns the save function for this header. It is called at once with the
    // number and lines handed over by the run, so it must be made from the header whose remark is
    // already extended.
    return SaveWithSheet(saved)(no, lines);
}

} // namespace

// Googletest builds a new fixture for each test, so rows and messages do not pass from one test to
// the next. The cases looped over inside one test do share them: a loop either puts the lots back
// itself or counts on what the case before it left.
class Equalise : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInventorySession(db, kRows);
        // The business date is held twice, as a date and as text, and the two must agree. The text
        // shows up in the extended remark.
        TMVarsFormat::LogDateValue = QDate(2026, 12, 16);
        TMVarsFormat::LogDate = QStringLiteral("2026-12-16");
        // CurOperator is global and outlives the fixture, so it starts blank here before the id
        // and name are set. Otherwise an operator set by CommandQuestionsAndMessages could reach
        // the next test.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("张三");
        header.unit = QStringLiteral("01");
        header.store = QStringLiteral("1");
        header.date = QDate(2026, 12, 16);
        // 'A' is a new sheet, and header.no is left empty: the run has to supply the number. Tests
        // that need a modified sheet or a fixed number set both fields themselves.
        header.mode = QLatin1Char('A');
        header.remark = QStringLiteral("年终");
    }

    // Without a batch this is the goods' whole stock in store 1: G1 has 7 + 10 = 17. With a batch
    // only that batch counts, 7 for B1 and 10 for B2. A lookup that yields no value gives "?",
    // which cannot match an expected number.
    QString stock(const QString& goods, const QString& batch = {})
    {
        return batch.isEmpty() ? TDBVarStock::GetStockNum(goods, QStringLiteral("1")).value_or(QStringLiteral("?"))
                               : TDBVarStock::GetBatchStockNum(goods, QStringLiteral("1"), batch).value_or(QStringLiteral("?"));
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
    StocktakeHeader header;
};

// The main road: G1 counted 12 of 17, G2 counted 6 of 4; posted, marked, saved as one.
TEST_F(Equalise, WholeSheetPostsAndSavesInOneTransaction)
{
    // G1 is 5 over its count and G2 is 2 under, so one sheet goes through both directions: a
    // return from a lot and a stock-in.
    const QList<StocktakeLine> lines = {line(1, "G1", "阿司匹林", "17", "12"), line(2, "G2", "维生素", "4", "6")};
    const EqualiseOutcome r = EqualiseAndSaveSheet(header, lines);
    // The checks below build their expected texts from r.no, so a failed run stops here and prints
    // the messages shown instead of a string of follow-on mismatches.
    ASSERT_TRUE(r.ok) << qPrintable(msgs.texts().join('\n'));
    ASSERT_FALSE(r.no.isEmpty());
    // A return is posted as a stock-in row with a negative quantity, at the price and batch of the
    // lot that gave: 12 - 17 = -5 from L1 at price 5. G2's row is 6 - 4 = 2 at price 7, from the
    // lot that still has stock and not from the used-up one at price 9.
    EXPECT_EQ(sqlrows::texts(db, kPosted),
              QStringList({"G1 -5 5 B1 找平数-5; 1 V 8 1 " + r.no, "G2 2 7  找平数2; 1 V 8 1 " + r.no}));
    // L1 had 10 - 3 = 7 left, enough for all 5, so L2 carries no mark. Stocking in G2 marks
    // nothing.
    EXPECT_EQ(sqlrows::texts(db, kMarks), QStringList({"1:5"}));
    // Remain_Num is 12 and 6, not the 17 and 4 of the input: the save gets the lines after the run
    // has changed their books and remarks. Calling the save before the posting would store the old
    // books.
    EXPECT_EQ(sqlrows::texts(db, "select Row_No || ' ' || trim(Material_ID) || ' ' || cast(Remain_Num as integer) || ' ' || cast(Chk_Num as integer) || ' ' "
                                 "|| Row_Remark || ' ' || Remark from aCheck where Chk_No='" + r.no + "' order by Row_No"),
              QStringList({"1 G1 12 12 找平数-5; 年终2026-12-16整个盘点单找平", "2 G2 6 6 找平数2; 年终2026-12-16整个盘点单找平"}));
    // The generated rows are documents of their own.
    EXPECT_EQ(sqlrows::text(db, "select count(distinct InWare_No) from aAuditor where iBillType_ID=8"), "2");
    // 10 - 3 + 10 - 5 = 12. The mark of 5 on L1 is not subtracted again: it limits what the lot
    // can still give, while the negative row lowers the stock.
    EXPECT_EQ(stock("G1"), "12");
    EXPECT_EQ(stock("G2"), "6");
    // The returned lines carry the new book and remark, so the caller can refresh its sheet from
    // the outcome without reading the database.
    EXPECT_EQ(r.lines.value(0).book, "12");
    EXPECT_EQ(r.lines.value(1).remark, "找平数2;");
    EXPECT_TRUE(r.balanced);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].text, "找平成功！");
    // The success text comes back in r.messages and nothing is shown by the run itself. Showing it
    // is left to the commands tested at the end.
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Which lots give, what is marked and what the run says, one case a row.
TEST_F(Equalise, Cases)
{
    struct Case {
        const char* name;
        QStringList setup;  // statements before the run
        // Changes SysPara for this case alone; the loop restores the saved copy after the run.
        std::function<void()> para;
        QList<StocktakeLine> lines;
        QStringList posted;  // Material_ID In_Num Unit_Price Batch_No Row_Remark, Head_No left off
        QStringList marks;   // List_No:Back_Num
        QStringList messages;
        QStringList books;  // after the run
        // False only where the whole run is rolled back. A line that could not be brought to its
        // count still leaves the run ok.
        bool ok = true;
    };
    // Said when a line could be returned only in part or not at all. The other lines are still
    // posted and the sheet is still saved.
    const QString shortText = QStringLiteral("有些商品未找平,库存不够不能退货，否则会有负库存！");
    // In the first case 17 - 5 = 12 must go: L1 gives its 7 and L2 the other 5, one posted row and
    // one mark for each lot. In the short stock case L1 is already marked 5, so it gives 10 - 3 -
    // 5 = 2 and L2 gives 10. That is 12 of the 17 wanted, which leaves a book of 5. The 17 still
    // passes the stale check there, since marks do not lower the stock.
    const QList<Case> cases = {
        {"first in first out by In_Date", {}, [] {}, {line(1, "G1", "阿司匹林", "17", "5")},
         {"G1 -7 5 B1 找平数-7;", "G1 -5 6 B2 找平数-5;"}, {"1:7", "2:5"}, {"找平成功！"}, {"5"}},
        {"an earlier day gives first", {"update aAuditor set In_Date='2026-11-30' where List_No=2"}, [] {},
         {line(1, "G1", "阿司匹林", "17", "12")}, {"G1 -5 6 B2 找平数-5;"}, {"2:5"}, {"找平成功！"}, {"12"}},
        {"the same day: List_No", {"update aAuditor set In_Date='2026-12-01' where List_No=2"}, [] {},
         {line(1, "G1", "阿司匹林", "17", "12")}, {"G1 -5 5 B1 找平数-5;"}, {"1:5"}, {"找平成功！"}, {"12"}},
        {"another store's lot never gives",
         {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
          "Unit_Price, Audit_State, In_Date) values ('01', 9, 'RK9', 'G1', 2, 50, 0, 0, 1, 'V', '2026-01-01')"},
         [] {}, {line(1, "G1", "阿司匹林", "17", "12")}, {"G1 -5 5 B1 找平数-5;"}, {"1:5"}, {"找平成功！"}, {"12"}},
        {"the line's batch first", {}, [] { SysPara.ListByBatNo = QStringLiteral("Y"); },
         {line(1, "G1", "阿司匹林", "10", "4", "B2")}, {"G1 -6 6 B2 找平数-6;"}, {"2:6"}, {"找平成功！"}, {"4"}},
        {"a batch short of its count takes other lots", {}, [] { SysPara.ListByBatNo = QStringLiteral("Y"); },
         {line(1, "G1", "阿司匹林", "7", "0", "B1"), line(2, "G1", "阿司匹林", "10", "12", "B2")},
         {"G1 -7 5 B1 找平数-7;", "G1 2 6 B2 找平数2;"}, {"1:7"}, {"找平成功！"}, {"0", "12"}},
        {"no lot to return from: refused, the next line goes on", {}, [] {},
         {line(1, "G3", "甘草片", "5", "0"), line(2, "G2", "维生素", "4", "6")}, {"G2 2 7  找平数2;"}, {},
         {"甘草片G3无货可退，否则产生负库存，找平失败！", shortText}, {"5", "6"}},
        {"no lot to return from, negative stock permitted", {}, [] { SysPara.PermitOut = QStringLiteral("Y"); },
         {line(1, "G3", "甘草片", "5", "0")}, {}, {}, {shortText}, {"5"}},
        {"short stock returns what the lots hold", {"update aAuditor set Back_Num=5 where List_No=1"}, [] {},
         {line(1, "G1", "阿司匹林", "17", "0")}, {"G1 -2 5 B1 找平数-2;", "G1 -10 6 B2 找平数-10;"}, {"1:7", "2:10"},
         {shortText}, {"5"}},
        {"stock-in copies the store's lot with the largest remainder",
         {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
          "Unit_Price, Audit_State, In_Date) values ('01', 9, 'RK9', 'G2', 2, 50, 0, 0, 8, 'V', '2026-01-01')"},
         [] {}, {line(1, "G2", "维生素", "4", "6")}, {"G2 2 7  找平数2;"}, {}, {"找平成功！"}, {"6"}},
        {"stock-in of goods without lots", {}, [] {}, {line(1, "G4", "板蓝根", "0", "3")}, {"G4 3 0  找平数3;"}, {},
         {"找平成功！"}, {"3"}},
        {"all counts 0", {}, [] {}, {line(1, "G1", "阿司匹林", "17", "0"), line(2, "G2", "维生素", "4", "")},
         {"G1 -7 5 B1 找平数-7;", "G1 -10 6 B2 找平数-10;", "G2 -4 7  找平数-4;"}, {"1:7", "2:10", "3:4"},
         {"找平成功！"}, {"0", "0"}},
        {"a stale book rolls back the lines before it", {}, [] {},
         {line(1, "G2", "维生素", "4", "6"), line(2, "G1", "阿司匹林", "16", "12")}, {}, {},
         {"G1 阿司匹林 最新库存为17，请审核无误后再重新找平"}, {"4", "17"}, false},
        {"a book read at an earlier date is stale too", {}, [] {}, {line(1, "G1", "阿司匹林", "7", "7")}, {}, {},
         {"G1 阿司匹林 最新库存为17，请审核无误后再重新找平"}, {"17"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from the seeded lots and an empty aCheck, as the books in the lines are
        // right only for those. The setup statements come last because they change or add to the
        // lots just inserted. write returns an empty text on success.
        ASSERT_EQ(sqlrows::write(db, QStringList({"delete from aAuditor", "delete from aCheck"}) + kRows.mid(kLotsFrom) + k.setup),
                  QString());
        // SysPara is global, so it is copied before the case changes it and put back right after
        // the run, ahead of the checks.
        const TSysPara para = SysPara;
        k.para();
        msgs.clear();
        // EqualiseSheet leaves the saving to its caller: it passes the sheet number and the
        // changed lines to this function, whose result decides whether the run stands.
        const EqualiseOutcome r = EqualiseSheet(header, k.lines, [&](const QString& no, const QList<StocktakeLine>& l) {
            return saveSheet(header, no, l);
        });
        SysPara = para;
        EXPECT_EQ(r.ok, k.ok);
        QStringList posted = sqlrows::texts(db, kPosted);
        // Keeps the first five fields, goods to remark. An empty batch counts as a field, so "G2 2
        // 7  找平数2;" is kept whole. The sheet number at the end is new in each run and cannot be
        // written into the table above.
        for (QString& p : posted)
            p = p.section(QLatin1Char(' '), 0, 4);
        EXPECT_EQ(posted, k.posted);
        EXPECT_EQ(sqlrows::texts(db, kMarks), k.marks);
        QStringList texts, books;
        for (const EqualiseMessage& m : r.messages)
            texts << m.text;
        // After a stale line the run is undone, yet that line's book comes back as the current
        // stock: 16 becomes 17, while the G2 line before it returns with its old 4.
        for (const StocktakeLine& l : r.lines)
            books << l.book;
        EXPECT_EQ(texts, k.messages);
        EXPECT_EQ(books, k.books);
        // A successful run saves every line of the sheet, also those that posted nothing. A
        // rolled-back run saves none.
        EXPECT_EQ(sqlrows::text(db, "select count(*) from aCheck"), k.ok ? QString::number(k.lines.size()) : "0");
        // Both refused cases have their stale line last, so its index is size - 1. A new refused
        // case must keep to that.
        if (!k.ok)
            EXPECT_EQ(r.staleLine, k.lines.size() - 1);
    }
}

// Nothing of the run stays when a statement of it or the sheet's save fails.
TEST_F(Equalise, FailureRollsBackEveryRow)
{
    const QList<StocktakeLine> good = {line(1, "G1", "阿司匹林", "17", "12"), line(2, "G2", "维生素", "4", "6")};
    QList<StocktakeLine> longRemark = good;
    // The limit applies to the typed remark and the run's addition together: 96 characters fit
    // alone and fail only once the 5 of "找平数2;" are added.
    longRemark[1].remark = QString(96, QLatin1Char('x'));  // with "找平数2;" 101 characters
    struct Case {
        const char* name;
        QList<StocktakeLine> lines;
        // False makes the save function refuse without writing to aCheck, so the rows already
        // posted by the run have to be undone on its word alone.
        bool saves;
        QStringList setup;
        QString shown;  // what the failure said (its start)
        // Index of the line whose remark is too long, and -1 when the run failed for another
        // reason.
        int longRemarkLine = -1;
    };
    const QList<Case> cases = {
        {"sheet refused", good, false, {}, ""},
        // The day's stock-in numbers used up: the second row's number cannot be made.
        {"statement fails", good, true,
         {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num) "
          "values ('01', 50, '261216998', 'G4', 2, 1, 1)"},
         "1:  exception"},
        {"remark too long", longRemark, true, {"update aAuditor set Row_Remark=null"}, "备注超长，最长100位！", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The lots are not put back between these cases. Each relies on the rollback before it, so
        // a run that left rows behind would also upset the stock for the next case.
        ASSERT_EQ(sqlrows::write(db, k.setup), QString());
        msgs.clear();
        const EqualiseOutcome r = EqualiseSheet(header, k.lines, [&](const QString& no, const QList<StocktakeLine>& l) {
            return k.saves && saveSheet(header, no, l);
        });
        EXPECT_FALSE(r.ok);
        // A failing statement is shown by the transaction; the run's own refusal comes back to show.
        QStringList said = msgs.texts();
        for (const EqualiseMessage& m : r.messages)
            said << m.text;
        // Only the start is compared, cut to the length of the expected text, so whatever follows
        // "1:  exception" is left open.
        EXPECT_EQ(said.join('|').left(k.shown.size()), k.shown);
        EXPECT_EQ(r.longRemarkLine, k.longRemarkLine);
        EXPECT_EQ(sqlrows::text(db, "select count(*) from aAuditor where iBillType_ID=8"), "0");
        EXPECT_EQ(sqlrows::texts(db, kMarks), QStringList({}));
        EXPECT_EQ(sqlrows::text(db, "select count(*) from aCheck"), "0");
        EXPECT_EQ(stock("G1"), "17");
        // The sheet stays as it was on screen.
        EXPECT_EQ(r.lines.value(0).book, "17");
        // The first line's book and the second's remark would both have changed in a successful
        // run. After a failure the outcome must return them as they came in, without "找平数2;".
        EXPECT_EQ(r.lines.value(1).remark, k.lines.value(1).remark);
        EXPECT_EQ(r.remark, header.remark);
    }
}

// Each new sheet takes its own number inside its run; every row it posts carries it.
TEST_F(Equalise, NewSheetNumberedInsideTheRun)
{
    // header is captured by reference, so each call sees the number and mode it holds at that
    // moment. Both calls below run with mode 'A' and an empty number.
    const auto run = [&](const char* book, const char* counted) {
        return EqualiseSheet(header, {line(1, "G2", "维生素", book, counted)},
                             [&](const QString& no, const QList<StocktakeLine>& l) { return saveSheet(header, no, l); });
    };
    const EqualiseOutcome a = run("4", "5");
    // The second run must start from book 5, the stock the first one left. Book 4 would be refused
    // as stale.
    const EqualiseOutcome b = run("5", "6");
    ASSERT_TRUE(a.ok && b.ok) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    EXPECT_NE(a.no, b.no);
    EXPECT_EQ(sqlrows::texts(db, "select Head_No from aAuditor where iBillType_ID=8 order by List_No"),
              QStringList({a.no, b.no}));
    // A modified sheet keeps its number.
    header.mode = QLatin1Char('E');
    // Mode 'E' goes with a number already given, here the first sheet's. The save function just
    // agrees, since only the number of the outcome is checked.
    header.no = a.no;
    const EqualiseOutcome e = EqualiseSheet(header, {line(1, "G2", "维生素", "6", "7")},
                                            [&](const QString&, const QList<StocktakeLine>&) { return true; });
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.no, a.no);
}

// One line: its rows carry the number box's number; a saved line keeps its book and remark.
TEST_F(Equalise, SingleRow)
{
    // The saved line for the last case, with its Row_Remark left null. The check column below
    // reads it after every case, so the first three also prove that a line without a listNo leaves
    // aCheck alone.
    ASSERT_EQ(sqlrows::write(db, {"insert into aCheck (ComUnit_ID, List_No, Chk_No, Material_ID, Remain_Num, Chk_Num) "
                                  "values ('01', 7, 'PD1', 'G1', 17, 12)"}),
              QString());
    struct Case {
        const char* name;
        QChar mode;
        QString no;
        StocktakeLine line;
        bool ok;
        QStringList posted, messages, check;
    };
    StocktakeLine saved = line(1, "G1", "阿司匹林", "17", "12");
    // The listNo ties the line to the aCheck row above. With it the run writes back the new book
    // 12 and the remark "找平数-5;".
    saved.listNo = QStringLiteral("7");
    // The order matters, as the lots are not put back: the last case expects the G2 row posted by
    // the third along with its own G1 row. The two refused cases come first and add nothing.
    const QList<Case> cases = {
        {"stale", 'A', "PD9", line(1, "G1", "阿司匹林", "15", "12"), false, {},
         {"G1 阿司匹林 最新库存为17，请审核无误后再重新找平"}, {"17 12 null"}},
        {"no number", 'A', "", line(1, "G2", "维生素", "4", "6"), false, {}, {"盘点单号不能为空！"}, {"17 12 null"}},
        {"new sheet", 'A', "PD9", line(1, "G2", "维生素", "4", "6"), true, {"G2 2 PD9"}, {"找平完成！"}, {"17 12 null"}},
        {"saved line", 'E', "PD1", saved, true, {"G2 2 PD9", "G1 -5 PD1"}, {"找平完成！"}, {"12 12 找平数-5;"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        header.mode = k.mode;
        header.no = k.no;
        // No save function is passed here: one line takes its number from the header, so an empty
        // one is refused, whereas a new sheet gets its number during the run.
        const EqualiseOutcome r = EqualiseRow(header, k.line);
        EXPECT_EQ(r.ok, k.ok);
        QStringList texts;
        for (const EqualiseMessage& m : r.messages)
            texts << m.text;
        EXPECT_EQ(texts, k.messages);
        EXPECT_EQ(sqlrows::texts(db, "select trim(Material_ID) || ' ' || cast(In_Num as integer) || ' ' || Head_No from aAuditor "
                                     "where iBillType_ID=8 order by List_No"),
                  k.posted);
        EXPECT_EQ(sqlrows::texts(db, "select cast(Remain_Num as integer) || ' ' || cast(Chk_Num as integer) || ' ' || coalesce(Row_Remark, 'null') "
                                     "from aCheck where List_No=7"),
                  k.check);
    }
}

// The two commands as the operator meets them: restriction, questions in order, the run's messages.
TEST_F(Equalise, CommandQuestionsAndMessages)
{
    const QString big = QStringLiteral(
        "严重警告！！！所有行的库存都将被找平，强烈建议逐行检查盘点数量输入是否准确？\r\n"
        "如果盘点数量没有输入或输入不准确，将会使本期库存数产生难以修复的错误，\r\n"
        "找平时请选择最新的盘点单进行找平，用旧的盘点单进行找平会使本期库存数产生严重错误，\r\n"
        "提示：找平就是使软件里的最新库存数＝您录入的盘点数量，盘点数量就是商品的实盘数量，\r\n继续吗？");
    const QString zero = QStringLiteral("盘点总数为0，确实将当前所有行的库存都清0吗？");
    const QString sure = QStringLiteral("您确定每一行的盘点数量都准确无误吗？\r\n本期库存数小于盘点数量时自动生成 [入库单]\r\n"
                                        "本期库存数大于盘点数量时自动生成 [采购退货单]");
    const QString zero2 = QStringLiteral("严重警告！！！盘点总数为0(可能是您忘了录入盘点数量)\r\n"
                                         "所有行的本期库存数都将被置为0，请仔细核对，继续吗？");
    const QString rowBig = QStringLiteral(
        "严重警告！！！当前行的库存将被找平，强烈建议检查当前行的盘点数量输入是否准确？\r\n"
        "如果盘点数量没有输入或输入不准确，将会使本期库存数产生难以修复的错误，\r\n"
        "提示：找平就是使软件里的最新库存数＝您录入的盘点数量，盘点数量就是商品的实盘数量，\r\n继续吗？");
    // The question names the document to be made: G1 with book 17 over count 12 asks about a
    // return, G2 with 4 under 6 about a stock-in.
    const QString rowBack = QStringLiteral("当前行的本期库存数大于盘点数量，要自动生成 [采购退货单] 找平库存吗？");
    const QString rowIn = QStringLiteral("当前行的本期库存数小于盘点数量，要自动生成 [入库单] 找平库存吗？");
    const QString refused = QStringLiteral("权限不够，请与超级管理员联系！");
    const QList<StocktakeLine> counted = {line(1, "G1", "阿司匹林", "17", "12"), line(2, "G2", "维生素", "4", "6")};
    // An empty count is taken as 0, so the counts add up to 0 and the two extra questions are
    // asked.
    const QList<StocktakeLine> zeros = {line(1, "G1", "阿司匹林", "17", "0"), line(2, "G2", "维生素", "4", "")};
    struct Case {
        const char* name;
        QStringList rights;  // empty: ADMIN
        bool row;            // the current-row command on lines[0]
        QList<StocktakeLine> lines;
        QList<int> answers;
        // Questions and closing messages in one list, in the order shown, so a question asked too
        // early or once too often fails the case.
        QStringList shown;
        // Rows, not lines: the zero sheet has two lines but posts three rows, as G1 empties two
        // lots and G2 one.
        int posted;
    };
    const int Y = IDYES, N = IDNO;
    const QList<Case> cases = {
        {"restricted", {"WK"}, false, counted, {}, {refused}, 0},
        {"restricted, one row", {"WK"}, true, counted, {}, {refused}, 0},
        {"counted", {}, false, counted, {Y, Y}, {big, sure, "找平成功！"}, 2},
        {"first question No", {}, false, counted, {N}, {big}, 0},
        {"all counts 0 ask four", {}, false, zeros, {Y, Y, Y, Y}, {big, zero, sure, zero2, "找平成功！"}, 3},
        {"the last of four No", {}, false, zeros, {Y, Y, Y, N}, {big, zero, sure, zero2}, 0},
        {"row returned", {}, true, counted, {Y, Y}, {rowBig, rowBack, "找平完成！"}, 1},
        {"row stocked in", {}, true, {counted[1]}, {Y, Y}, {rowBig, rowIn, "找平完成！"}, 1},
        {"row No", {}, true, counted, {Y, N}, {rowBig, rowBack}, 0},
        {"stale row refused before any question", {}, true, {line(1, "G1", "阿司匹林", "16", "12")}, {},
         {"G1 阿司匹林 最新库存为17，请审核无误后再重新找平"}, 0},
    };
    // The row command needs a number, as EqualiseRow refuses an empty one.
    header.no = QStringLiteral("PD9");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(sqlrows::write(db, QStringList({"delete from aAuditor", "delete from aCheck"}) + kRows.mid(kLotsFrom)),
                  QString());
        ASSERT_TRUE(k.rights.isEmpty() ? SetTestOperator(QStringLiteral("ADMIN")) : SetTestOperator(QStringLiteral("U0001"), k.rights));
        msgs.clear();
        // The answers are queued before the command starts, in the order its questions will come.
        // A No is the last answer of its case because nothing is asked after it.
        for (int a : k.answers)
            msgs.answer(a);
        shell.busySteps.clear();
        // The result can be empty, hence the test of r before r->ok further down.
        const auto r = k.row ? EqualiseRowCommand(header, k.lines[0])
                             : EqualiseSheetCommand(header, k.lines, [&](const QString& no, const QList<StocktakeLine>& l) {
                                   return saveSheet(header, no, l);
                               });
        EXPECT_EQ(msgs.texts(), k.shown);
        EXPECT_EQ(sqlrows::text(db, "select count(*) from aAuditor where iBillType_ID=8"), QString::number(k.posted));
        // The busy bar runs for a run only, and ends with it.
        EXPECT_EQ(shell.busySteps.isEmpty(), k.posted == 0 && !(r && r->ok));
        // Checked for every case, so the bar must be gone after a refusal or a No as well as after
        // a finished run.
        EXPECT_FALSE(shell.busyShown);
    }
}

} // namespace PRADOMI_TEST_FILE
