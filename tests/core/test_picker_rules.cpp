// The picker's rules without a window: SQL texts of its searches and filters, column rules,
// totals and the maintenance statements.
#include <gtest/gtest.h>

#include <functional>

#include "core/operator.h"
#include "core/picker/popcoderules.h"
#include "core/sqlsplit.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace popcode;

// EnsureWhere gives a statement a where clause to which conditions can be added as " and ...". A
// statement that has one at its outer level comes back unchanged, whatever the case of the word.
TEST(PickerRules, EnsureWhere)
{
    // 1=1 holds for every row, so the added clause filters nothing by itself; the blank behind it
    // lets a condition follow directly.
    EXPECT_EQ(EnsureWhere(QStringLiteral("select a from t")), QStringLiteral("select a from t where 1=1 "));
    EXPECT_EQ(EnsureWhere(QStringLiteral("select a from t WHERE a=1")), QStringLiteral("select a from t WHERE a=1"));
    // Before a trailing clause, so the statement stays valid.
    EXPECT_EQ(EnsureWhere(QStringLiteral("select a from t group by a order by a")),
              QStringLiteral("select a from t where 1=1  group by a order by a"));
    // The two blanks are the one that ends the added clause and the one that stood before ORDER
    // BY. The clause keeps its own spelling.
    EXPECT_EQ(EnsureWhere(QStringLiteral("select a from t ORDER BY a")), QStringLiteral("select a from t where 1=1  ORDER BY a"));
    // "where" only inside a longer name is no where clause.
    EXPECT_EQ(EnsureWhere(QStringLiteral("select Somewhere_ID from t")),
              QStringLiteral("select Somewhere_ID from t where 1=1 "));
    // Nor a "where" inside a literal or a subquery.
    EXPECT_EQ(EnsureWhere(QStringLiteral("select 'a where b' from t")),
              QStringLiteral("select 'a where b' from t where 1=1 "));
    // Both the where and the order by in brackets belong to the subquery. The clause therefore
    // goes in before the outer order by, not before the first one found.
    EXPECT_EQ(EnsureWhere(QStringLiteral("select a from t join (select k from u where k>0 order by k) s on s.k=t.a order by a")),
              QStringLiteral("select a from t join (select k from u where k>0 order by k) s on s.k=t.a where 1=1  order by a"));
}

// A condition added at the very end of a statement lands behind its group by or order by, which is
// not valid SQL. MoveOrderByBehind changes the string in place so that the condition stands before
// these clauses.
TEST(PickerRules, MoveOrderByBehind)
{
    struct Case { const char* in; const char* out; };
    // In "where 1=1 order by a and x=1" the first outer "and" behind the clause starts the added
    // condition. " and x=1" moves in front and " order by a" becomes the end. The blanks left by
    // the joining are part of the expected texts, as the comparison is exact. In the last row the
    // "and" and "group by" inside the LIKE literal travel with their condition and split nothing.
    const Case cases[] = {
        // No clause: unchanged.
        {"select a from t where 1=1  and x=1", "select a from t where 1=1  and x=1"},
        // The where part has no " and ": the order by goes behind the appended condition.
        {"select a from t where 1=1 order by a and x=1", "select a from t where 1=1   and x=1 order by a"},
        // Group by and order by: the condition lands before the group by.
        {"select a,count(*) from t where 1=1 group by a order by a and x=1",
         "select a,count(*) from t where 1=1   and x=1 group by a order by a"},
        // A where part with conditions of its own.
        {"select a from t where b=2 and c=3 order by a and x=1",
         "select a from t where b=2 and c=3   and x=1 order by a"},
        // A clause with nothing after it stays.
        {"select a from t where b=2 and c=3 order by a", "select a from t where b=2 and c=3 order by a"},
        // Words in literals, comments and subqueries are neither clause nor condition.
        {"select a from t where b='x group by y' and c='z and w'", "select a from t where b='x group by y' and c='z and w'"},
        {"select a from t where 1=1 /* order by a */ and x=1", "select a from t where 1=1 /* order by a */ and x=1"},
        {"select a from t where k in (select k from u group by k) order by a and x=1",
         "select a from t where k in (select k from u group by k)   and x=1 order by a"},
        {"select a from t where 1=1 order by a and x like '% and group by %'",
         "select a from t where 1=1   and x like '% and group by %' order by a"},
    };
    for (const Case& c : cases) {
        QString s = QString::fromUtf8(c.in);
        MoveOrderByBehind(s);
        EXPECT_EQ(s, QString::fromUtf8(c.out)) << c.in;
    }
}

// A goods search narrowed by the goods' search list: the IDs whose text holds the typed text, as
// typed or upper-cased, join the search's own condition; where the list cannot match what LIKE
// matches, or too many match, the search stays as it is.
TEST(PickerRules, NarrowedSearchSqlAddsTheMatchingIds)
{
    // The two lists run in parallel: the text at an index belongs to the ID at the same index. G'2
    // holds an apostrophe to test the quoting of IDs, and aspx is in lower case to tell a match as
    // typed from an upper-cased one.
    const GoodsSearchList list{{"G1", "G'2", "G3", "G4"}, {"ASPL", "WSSC", "aspx", ""}};
    SearchInput in;
    in.curSql = QStringLiteral(" select FIRST 30 Material_ID,M_Abbr from V_aMaterial where 1=1  order by Material_ID");
    in.kind = QStringLiteral("aMaterial");
    in.searchField = QStringLiteral("M_Abbr");
    // The setter changes one property of the common input, to show that this property alone turns
    // the narrowing off.
    struct Case {
        const char* text;
        std::function<void(SearchInput&)> set;
        int maxIds;
        const char* added;  // nullptr: SearchSql's statement
    };
    // "sp" finds aspx as typed and ASPL as SP, hence G1 and G3. "S" finds ASPL and WSSC but not
    // aspx, as the typed text is not lower-cased. "Q" finds nothing, and 1=0 gives an empty
    // result. With a limit of 1 the two hits of "S" are too many. % and _ are LIKE wildcards: LIKE
    // matches ASPL with A_P, while a plain look for these characters would miss it.
    const QList<Case> cases = {
        {"sp", {}, 300, " and Material_ID in ('G1','G3') "},
        {"SC", {}, 300, " and Material_ID in ('G''2') "},
        {"S", {}, 300, " and Material_ID in ('G1','G''2') "},
        {"Q", {}, 300, " and 1=0 "},
        {"S", {}, 1, nullptr},
        {"S%L", {}, 300, nullptr},
        {"A_P", {}, 300, nullptr},
        {"sp", [](SearchInput& i) { i.cnAbbrLook = true; }, 300, nullptr},
        {"sp", [](SearchInput& i) { i.firebird = false; }, 300, nullptr},
        {"sp", [](SearchInput& i) { i.kind = QStringLiteral("aClient"); }, 300, nullptr},
        {"sp", [](SearchInput& i) { i.searchField = QStringLiteral("Material_Name"); }, 300, nullptr},
        {"sp", [](SearchInput& i) { i.curSql.replace(QStringLiteral("V_aMaterial"), QStringLiteral("V_aMateRemain")); },
         300, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that a setter's change does not carry over to the next
        // one.
        SearchInput k = in;
        k.text = QString::fromUtf8(c.text);
        // Rows without a setter hold an empty std::function, and calling that would throw.
        if (c.set)
            c.set(k);
        SCOPED_TRACE(c.text);
        // Built from the input after the setter has run, so both statements differ only by the
        // narrowing.
        const QString plain = SearchSql(k).sql;
        const QString narrowed = NarrowedSearchSql(k, list, c.maxIds).sql;
        if (!c.added) {
            EXPECT_EQ(narrowed, plain);
            continue;
        }
        // The typed condition stays; the IDs come before the order by with it.
        EXPECT_TRUE(narrowed.contains(QString::fromUtf8(c.added))) << qPrintable(narrowed);
        // The ID list has to go in before the order by. Behind it the statement would not be
        // valid.
        EXPECT_TRUE(narrowed.endsWith(QStringLiteral("order by Material_ID"))) << qPrintable(narrowed);
        // Taking the added text out again must give the plain search, which shows that nothing
        // else was changed. simplified evens out the blanks around the gap.
        QString without = narrowed;
        without.remove(QString::fromUtf8(c.added));
        EXPECT_EQ(without.simplified(), plain.simplified());
    }
}

TEST(PickerRules, SearchSqlQuotesTheTypedText)
{
    SearchInput in;
    // The same input is changed step by step through this test, so each check depends on the
    // settings made above it. The first one has a client list, Firebird and CnAbbrLook off.
    in.curSql = QStringLiteral("select Client_ID,C_Abbr,Client_Name from aClient where 1=1 order by Client_ID");
    in.kind = QStringLiteral("aClient");
    in.searchField = QStringLiteral("C_Abbr");
    in.text = QStringLiteral("zs'公司%");
    // Firebird: abbreviation as typed, upper-cased, and the name as typed.
    BoundSql b = SearchSql(in);
    // The apostrophe in zs'公司% is doubled. The typed % goes in as it is, next to the one the
    // search adds, and so works as a wildcard too. The whole condition stands before the order by.
    EXPECT_EQ(b.sql, QStringLiteral("select Client_ID,C_Abbr,Client_Name from aClient where 1=1   and (C_Abbr like "
                                    "'%zs''公司%%' or C_Abbr like '%ZS''公司%%' or Client_Name like '%zs''公司%%' )  "
                                    "order by Client_ID"));
    // The typed text is written into the statement as literals, so there are no values to bind and
    // the quoting alone keeps it apart from the SQL.
    EXPECT_TRUE(b.values.isEmpty());
    // SQL Server: upper-cased abbreviation or the name as typed.
    in.firebird = false;
    EXPECT_TRUE(SearchSql(in).sql.contains(
        QStringLiteral(" and (C_Abbr like '%ZS''公司%%' or Client_Name like '%zs''公司%%' ) ")));
    // Kinds without a name column: the search column only.
    in.kind.clear();
    // A single comparison needs no brackets. The Firebird form below has two joined by "or" and
    // does need them, since "and" binds tighter and the second comparison would otherwise escape
    // the conditions before it.
    EXPECT_TRUE(SearchSql(in).sql.contains(QStringLiteral(" and C_Abbr like '%ZS''公司%%' ")));
    in.firebird = true;
    EXPECT_TRUE(SearchSql(in).sql.contains(QStringLiteral(" and (C_Abbr like '%zs''公司%%' or C_Abbr like '%ZS''公司%%') ")));
    // Goods: the name only while CnAbbrLook is on.
    in.kind = QStringLiteral("aMaterial");
    // The kind alone does not bring in the goods name. The next check changes only the switch and
    // finds it.
    EXPECT_FALSE(SearchSql(in).sql.contains(QStringLiteral("Material_Name")));
    in.cnAbbrLook = true;
    EXPECT_TRUE(SearchSql(in).sql.contains(QStringLiteral("Material_Name like '%zs''公司%%'")));
    // Whatever is typed, the literals stay closed: quotes come in pairs.
    for (const char* typed : {"'", "''", "a'); delete from aClient; --", "\\'"}) {
        // A single typed apostrophe becomes two inside its literal, so '%''%' holds four. An odd
        // total would mean a literal left open, with the rest of the statement read as text.
        in.text = QString::fromUtf8(typed);
        for (bool fb : {true, false}) {
            in.firebird = fb;
            EXPECT_EQ(SearchSql(in).sql.count(QLatin1Char('\'')) % 2, 0) << typed;
        }
    }
    // The answer goes by the statement's text alone: yes for this client list, no for the store
    // positions.
    EXPECT_TRUE(SearchRequeries(QStringLiteral("select Client_ID,C_Abbr,Client_Name from aClient")));
    EXPECT_FALSE(SearchRequeries(QStringLiteral("select StorePos_ID,StorePos_Name from aStorePos")));
}

// Typed text holding SQL words, quotes or comment marks stays inside its literals: with the literals
// blanked, every search statement is the one a plain word gives.
TEST(PickerRules, TypedSqlWordsStayText)
{
    // The texts mix clause words, "and", brackets, quotes and comment marks. These are what a step
    // that places conditions by searching the statement could trip over if it looked inside
    // literals.
    const QStringList typed = {
        QStringLiteral("group by StorePos_ID,StorePos_Abbr,StorePos_Name union select 1,CUR_NO,CUR_NO from "
                       "P_AOUTMEMO_I(1,1,1,1,1,1,current_date,1,1,1,1,1,1,1,1,1,current_timestamp,1,1,1,1,1,"
                       "current_timestamp,1,1) and "),
        QStringLiteral("x group by y"), QStringLiteral("order by 1 and"), QStringLiteral("where 1=1 and ("),
        QStringLiteral("') union select * from sOperator --"), QStringLiteral("' or ''='"), QStringLiteral("-- and"),
        QStringLiteral("/* and"), QStringLiteral("*/ and ("), QStringLiteral("a) order by (b"), QStringLiteral("q'{x}' and"),
        QStringLiteral("; delete from aClient"),
    };
    // The bases differ in where a condition has to go: at the end, before an order by, before a
    // group by, and behind a subquery that has a group by of its own.
    const QStringList bases = {
        QStringLiteral("select StorePos_ID,StorePos_Abbr,StorePos_Name from aStorePos where ComUnit_ID='01'"),
        QStringLiteral("select Client_ID,C_Abbr,Client_Name from aClient where ComUnit_ID='01' order by Client_ID"),
        QStringLiteral("select M_Abbr,Material_Name from aMaterial where 1=1 group by M_Abbr,Material_Name order by M_Abbr"),
        QStringLiteral("select M_Abbr,Material_Name from aMaterial m where m.Material_ID in "
                       "(select Material_ID from aAuditor group by Material_ID) order by M_Abbr"),
    };
    // Replaces the literals by empty ones, so that like '%x%' and like '%a) order by (b%' look the
    // same. If part of a typed text got out of its literal, or moved a clause, the shapes would
    // differ.
    const auto shape = [](const QString& sql) { return sqlsplit::replaceLiterals(sql, QStringLiteral("''")); };
    for (const QString& base : bases) {
        for (const char* kind : {"aClient", "aMaterial", "aStorePos"}) {
            for (bool fb : {true, false}) {
                SearchInput in;
                in.curSql = base;
                in.kind = QString::fromLatin1(kind);
                in.searchField = QStringLiteral("M_Abbr");
                in.firebird = fb;
                // Switched on so that the goods search compares the name as well, which gives the
                // typed text one more place to go wrong.
                in.cnAbbrLook = true;
                in.text = QStringLiteral("x");
                // The shapes for the plain word x are taken first, because the loop below
                // overwrites the input's text.
                const QString search = shape(SearchSql(in).sql);
                QStringList boxes;
                for (ExtraBox box : {ExtraBox::SelfDefNo, ExtraBox::GenAbbr, ExtraBox::MaterialPattern, ExtraBox::FactoryCode})
                    boxes << shape(ExtraBoxSql(box, base, in.kind, in.text, fb).sql);
                // The typed text is passed both as the model and as the goods' key, so the quoting
                // of both is tested.
                const QString same = shape(SamePatternSql(base, in.text, in.text).sql);
                const QString replace = shape(ReplacePatternSql(base, in.text, in.text).sql);
                for (const QString& t : typed) {
                    SCOPED_TRACE(qPrintable(base + QStringLiteral(" | ") + t));
                    in.text = t;
                    EXPECT_EQ(shape(SearchSql(in).sql), search);
                    // Counts along with the loop, which has to name the boxes in the same order as
                    // the one that filled the list.
                    int i = 0;
                    for (ExtraBox box : {ExtraBox::SelfDefNo, ExtraBox::GenAbbr, ExtraBox::MaterialPattern, ExtraBox::FactoryCode})
                        EXPECT_EQ(shape(ExtraBoxSql(box, base, in.kind, t, fb).sql), boxes[i++]);
                    EXPECT_EQ(shape(SamePatternSql(base, t, t).sql), same);
                    // The first typed text holds commas. It would give several entries in the IN
                    // list where x gives one, so its shape differs rightly.
                    if (!t.contains(QLatin1Char(',')))  // a comma separates the models of the list
                        EXPECT_EQ(shape(ReplacePatternSql(base, t, t).sql), replace);
                }
            }
        }
    }
}

TEST(PickerRules, ExtraBoxes)
{
    const QString base = QStringLiteral("select * from aMaterial where 1=1 order by Material_ID");
    struct Case { ExtraBox box; const char* kind; bool fb; const char* cond; };
    // The box and the kind choose the column: the same box looks in Tel for clients and in
    // SelfDef_No for goods. For a'B the general abbreviation is compared upper-cased only. The
    // model is tried in lower and in upper case on Firebird and as typed on the other database.
    // The apostrophe is doubled in all rows.
    const Case cases[] = {
        {ExtraBox::SelfDefNo, "aClient", true, " and Tel like '%a''B%'"},
        {ExtraBox::SelfDefNo, "aMaterial", true, " and SelfDef_No like '%a''B%'"},
        {ExtraBox::GenAbbr, "aMaterial", true, " and Gen_Abbr like '%A''B%'"},
        {ExtraBox::MaterialPattern, "aMaterial", false, " and Material_Pattern like '%a''B%' "},
        {ExtraBox::MaterialPattern, "aMaterial", true,
         " and (Material_Pattern like '%a''b%' or Material_Pattern like '%A''B%' ) "},
        {ExtraBox::FactoryCode, "aMaterial", true, " and Factory_Code like '%a''B%'"},
    };
    for (const Case& c : cases) {
        const BoundSql b = ExtraBoxSql(c.box, base, QString::fromLatin1(c.kind), QStringLiteral("a'B"), c.fb);
        // The expected text is put together around the condition, so each row also checks that it
        // lands between the where part and the order by.
        EXPECT_EQ(b.sql, QStringLiteral("select * from aMaterial where 1=1  ") + QString::fromUtf8(c.cond)
                             + QStringLiteral(" order by Material_ID"));
    }
    // An empty box adds no condition, not even a LIKE that would match everything with a value in
    // the column.
    EXPECT_EQ(ExtraBoxSql(ExtraBox::FactoryCode, base, {}, {}, true).sql, base);
}

TEST(PickerRules, HistoryFilters)
{
    const QString out = QStringLiteral("select * from V_aOutMemo where 1=1 and Material_ID='M1' and OStorePos_ID='1' "
                                       "order by PerOut_Date");
    ViewAllResult v = ViewAllSql(QStringLiteral("OutHis"), out, false);
    // The statement is cut where the kind's own filter starts, here at OStorePos_ID. What stood
    // behind it, the order by included, goes too, while the goods condition before it stays. The
    // shortened text is the new base, and the new order by is only in the text to open.
    EXPECT_EQ(v.curSql, QStringLiteral("select * from V_aOutMemo where 1=1 and Material_ID='M1'"));
    EXPECT_EQ(v.openSql, v.curSql + QStringLiteral(" order by OStorePos_ID "));
    // A text without the kind's filter is reopened unchanged.
    v = ViewAllSql(QStringLiteral("InHis"), out, false);
    EXPECT_EQ(v.openSql, out);
    const QString cl = QStringLiteral("select * from aClient where 1=1 and ComUnit_ID='01' and C_Seller='张' order by Client_ID");
    v = ViewAllSql(QStringLiteral("aClient"), cl, true);
    // For clients the cut is at the seller. The last argument, true here, adds the condition on
    // the codes in use, and the old order by is gone with the filter.
    EXPECT_EQ(v.openSql, QStringLiteral("select * from aClient where 1=1 and ComUnit_ID='01'  and Code_Status='使用' "));

    const QString his = QStringLiteral("select * from V_aOutMemo where 1=1 and Client_ID2='C1' order by PerOut_Date");
    // The year condition goes in just before the client filter, not at the end, so the order by
    // stays last.
    EXPECT_EQ(YearSql(QStringLiteral("ClientHis"), his, 2025, true),
              QStringLiteral("select * from V_aOutMemo where 1=1  and  EXTRACT(YEAR from PerOut_Date) ='2025' "
                             "and Client_ID2='C1' order by PerOut_Date"));
    EXPECT_TRUE(YearSql(QStringLiteral("ClientHis"), his, 2025, false).contains(QStringLiteral(" datepart(yyyy,PerOut_Date) ='2025'")));
    // For the supplier kind this client statement comes back without a year condition.
    EXPECT_EQ(YearSql(QStringLiteral("SupplierHis"), his, 2025, true), his);
}

TEST(PickerRules, PatternLists)
{
    // Both lists start from this statement and leave out the goods they were asked for, M1. The
    // first one also gives up the order by key and sorts by the stock left, largest first.
    const QString cur = QStringLiteral("select Material_ID,M_Abbr, Material_Pattern from aMaterial where 1=1 order by Material_ID");
    BoundSql b = SamePatternSql(cur, QStringLiteral("X'1"), QStringLiteral("M1"));
    EXPECT_EQ(b.sql, QStringLiteral("select Material_ID,M_Abbr, Material_Pattern from aMaterial where 1=1   and "
                                    "Material_Pattern = 'X''1' and Material_ID<>'M1'  order by mRemain_Num DESC "));
    b = ReplacePatternSql(cur, QStringLiteral("A,,B'"), QStringLiteral("M1"));
    // A,,B' is split at the commas and the empty entry is dropped. B' ends in three quotes: its
    // own one doubled, then the one that closes the literal.
    EXPECT_TRUE(b.sql.contains(QStringLiteral("Material_Pattern in ('A','B''') and Material_ID<>'M1' ")));
}

TEST(PickerRules, ColumnWidths)
{
    TSysPara p;
    // This word decides the width of the goods name: a caption equal to it gets extra room, while
    // the longer 药品名称 is measured like an ordinary text.
    p.GoodsTitle = QStringLiteral("药品");
    TsOperator op;
    // The expected widths are written as sums to show their parts. The second factor is twice the
    // number of Chinese characters in the caption: 药品 gives 12 * 4 + 100 = 148, or 113 in the ex
    // form.
    struct Case { bool ex; int count; const char* field; const char* caption; int width; };
    // The rows with field X show how the width falls as the columns grow in number. With 6 columns
    // ab gets 11 * 2 + 40 = 62 in both forms. With more, fixed widths take over, from 30 down to
    // 18 in the plain form and down to 14 in the ex form.
    const Case cases[] = {
        {false, 5, "Material_Name", "药品", 12 * 4 + 100},
        {true, 5, "Material_Name", "药品", 12 * 4 + 65},
        {false, 5, "Material_Name", "药品名称", 12 * 8 + 40},  // not the goods word
        {true, 5, "Valid_Date", "有效期至", 50},
        {false, 5, "Valid_Date", "有效期至", 11 * 8 + 40},
        {true, 5, "In_Date", "入库日期", 65},
        {true, 5, "SelfDef_No", "自设编号", 65},
        {true, 5, "Material_Pattern", "规格型号", 65},
        {false, 5, "MaterialUnit_Name", "单位", 30},
        {true, 27, "Gen_Abbr", "通用名简码", 65},
        {false, 23, "X", "ab", 18}, {false, 9, "X", "ab", 20}, {false, 7, "X", "ab", 30}, {false, 6, "X", "ab", 62},
        {true, 24, "X", "ab", 14},  {true, 23, "X", "ab", 16}, {true, 20, "X", "ab", 18},  {true, 19, "X", "ab", 20},
        {true, 8, "X", "ab", 30},   {true, 6, "X", "ab", 62},
    };
    for (const Case& c : cases) {
        // The context keeps pointers to the parameters and the operator, so both have to live as
        // long as it is used.
        ColumnContext cc{c.ex, c.count, {}, {}, &p, &op};
        EXPECT_EQ(ColumnWidth(cc, QString::fromLatin1(c.field), QString::fromUtf8(c.caption)), c.width)
            << c.field << " " << c.caption << " ex=" << c.ex << " count=" << c.count;
    }
    // 700 comes out as 750, which is 50 more. 500 would give 550, less than the 600 passed in, and
    // comes out as 603. 1000 would give 1050, more than the 1024, and ends at 1014. In the ex form
    // the ends are 1024 and 600 themselves.
    EXPECT_EQ(WindowWidth(false, 500, 1024, 600), 603);
    EXPECT_EQ(WindowWidth(false, 700, 1024, 600), 750);
    EXPECT_EQ(WindowWidth(false, 1000, 1024, 600), 1014);
    EXPECT_EQ(WindowWidth(true, 1000, 1024, 600), 1024);
    EXPECT_EQ(WindowWidth(true, 400, 1024, 600), 600);
}

TEST(PickerRules, ColumnVisibility)
{
    TSysPara p;
    // The parameters are on, so that a bar code or own number hidden in the table is hidden by the
    // column count and not by a parameter.
    p.ScanBar = p.SelfDef = p.OutHideInPrice = QStringLiteral("Y");
    TsOperator op;
    // P1 stays off at first. That separates the purchase price, which is hidden without it, from
    // the retail price, which shows.
    op.Power_P2 = op.Power_P3 = true;
    struct Case { bool ex; int count; const char* field; const char* func; bool hidden; };
    // Many rows come in pairs that differ in one thing only. Bar_No is hidden with 27 columns in
    // the ex form, but shows with 26 there and with 27 in the plain form.
    const Case cases[] = {
        {false, 27, "Bar_No", "", false},
        {true, 26, "Bar_No", "", false},
        {true, 27, "Bar_No", "", true},        // 27 columns hide these whatever the parameters
        {true, 27, "SelfDef_No", "", true},
        {true, 27, "M_Abbr", "", true},
        {true, 26, "M_Abbr", "", false},
        {false, 5, "Cost_Price", "", true},    // no P1
        {false, 5, "Retail_Price", "", false},
        {true, 5, "StorePos_ID", "", true},
        {false, 5, "StorePos_ID", "", false},
        {true, 5, "mRemain_Num", "", true},
        {true, 5, "ClientType_ID", "", true},
        {false, 5, "Audit_Man", "", true},
        {true, 5, "Audit_Man", "", false},
        {false, 5, "Batch_No", "", true},
    };
    for (const Case& c : cases) {
        ColumnContext cc{c.ex, c.count, {}, QString::fromUtf8(c.func), &p, &op};
        EXPECT_EQ(ColumnHidden(cc, QString::fromLatin1(c.field)), c.hidden)
            << c.field << " ex=" << c.ex << " count=" << c.count;
    }
    // Purchase price: the right, then the sales windows under OutHideInPrice.
    op.Power_P1 = true;
    // The context points to the operator, so it sees the right just given. Between the two checks
    // only the function caption changes: receiving goods shows the price, selling hides it.
    ColumnContext cc{false, 5, {}, QStringLiteral("采购入库"), &p, &op};
    EXPECT_FALSE(ColumnHidden(cc, QStringLiteral("Cost_Price")));
    cc.funcCaption = QStringLiteral("销售出库");
    EXPECT_TRUE(ColumnHidden(cc, QStringLiteral("Cost_Price")));
    cc.kind = QStringLiteral("cClientType");
    cc.ex = true;
    // The table above hides this column in the ex form. In the list of client types itself it
    // stays visible, so the kind overrules the form.
    EXPECT_FALSE(ColumnHidden(cc, QStringLiteral("ClientType_ID")));
    EXPECT_EQ(ColumnBackground(QStringLiteral("Batch_No")), QColor(181, 231, 255));
    EXPECT_EQ(ColumnBackground(QStringLiteral("Remain_Num")), QColor(255, 232, 232));
    EXPECT_EQ(ColumnBackground(QStringLiteral("PerOut_Num")), QColor(255, 215, 215));
    // An invalid colour means that the column has no background of its own.
    EXPECT_FALSE(ColumnBackground(QStringLiteral("Client_ID")).isValid());
}

TEST(PickerRules, TotalsOverLoadedRows)
{
    const QStringList captions{QStringLiteral("药品名称"), QStringLiteral("出库 数量"), QStringLiteral("金额"),
                               QStringLiteral("单价")};
    // The outer list goes by column and the inner one by row, in the order of the captions. The
    // quantity gives 1.5 + 2 = 3.5. In the amounts the x is no number and adds nothing, which
    // leaves 10. The unit price gets no total although it holds numbers, since a sum of prices has
    // no meaning.
    const QList<QStringList> values{{"a", "b"}, {"1.5", "2"}, {"10", "x"}, {"3", "4"}};
    const QString line = ColumnTotalsLine(captions, values, [](double v) { return QString::number(v); });
    EXPECT_EQ(line, QStringLiteral("出库 数量总计：3.5  金额总计：10  "));
    // The three lists run in parallel: store, quantity and price. 一库 gets 2 + 3 = 5 pieces and 2 *
    // 1.5 + 3 * 2 = 9 as its amount; 二库 gets 1 * 10 = 10. The stores come out in the order in
    // which they first appear.
    const QList<StoreSum> s = SumByStore({"一库", "二库", "一库"}, {"2", "1", "3"}, {"1.5", "10", "2"});
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].store, QStringLiteral("一库"));
    EXPECT_DOUBLE_EQ(s[0].num, 5);
    EXPECT_DOUBLE_EQ(s[0].amt, 9);
    EXPECT_DOUBLE_EQ(s[1].amt, 10);
}

TEST(PickerRules, MaintenanceStatementsQuoteKeys)
{
    // Built once and handed to the calls below, which add it only for tables whose rows belong to
    // a unit.
    const QString unit = UnitCondition(QStringLiteral("01"), true);
    EXPECT_EQ(unit, QStringLiteral(" and ComUnit_ID='01' "));
    const QString key = QStringLiteral("K'1");
    // Colours are found by their key alone. The unit's condition is passed in but left out, while
    // the clients and the store positions below get it.
    EXPECT_EQ(RowCondition(QStringLiteral("cColor"), key, unit, false, true), QStringLiteral(" and Color_ID='K''1' "));
    EXPECT_EQ(RowCondition(QStringLiteral("aClient"), key, unit, false, true),
              QStringLiteral(" and Client_ID='K''1'  and ComUnit_ID='01' "));
    // With the flag set, the supplier company is itself the unit, so its key is compared with
    // ComUnit_ID and the current unit's condition is dropped.
    EXPECT_EQ(RowCondition(QStringLiteral("cSupplierCom"), key, unit, true, true), QStringLiteral(" and ComUnit_ID='K''1' "));
    EXPECT_EQ(RowCondition(QStringLiteral("aStorePos"), key, unit, false, true),
              QStringLiteral(" and StorePos_ID='K''1'  and ComUnit_ID='01' "));
    EXPECT_EQ(DeleteBatch(QStringLiteral("cColor"), key, RowCondition(QStringLiteral("cColor"), key, unit, false, true),
                          unit, false, true, QStringLiteral(";")),
              QStringLiteral("delete from cColor where 1=1  and Color_ID='K''1' ;"));
    // Deleting a client that is also a unit takes three statements, each closed by the given
    // terminator. The same key is compared with a different column in each one. The row condition
    // passed is empty, yet none of the three goes without a condition.
    const QString unitDel = DeleteBatch(QStringLiteral("aClient"), key, {}, unit, true, true, QStringLiteral(";"));
    EXPECT_EQ(unitDel, QStringLiteral("delete from cComUnit where ComUnit_ID='K''1' ; delete from aClient where 1=1 and "
                                      "Client_ID='K''1'  and ComUnit_ID='01' ; delete from cSupplierCom where 1=1 and "
                                      "SupplierCom_ID='K''1'  and ComUnit_ID='01' ;"));
    // The target is an optional. The assertion stops the test here, because reading a member of an
    // empty one below would be undefined.
    ASSERT_TRUE(MaintainTargetFor(QStringLiteral("cFixMode")).has_value());
    EXPECT_EQ(MaintainTargetFor(QStringLiteral("cFixMode"))->right, QStringLiteral("VA"));
    EXPECT_EQ(MaintainTargetFor(QStringLiteral("aMateGroup"))->keyField, QStringLiteral("MateGroup_Name"));
    // A history list is only looked at and has no table to maintain, so the caller gets no target.
    EXPECT_FALSE(MaintainTargetFor(QStringLiteral("InHis")).has_value());
}

// The marks of the lot and stock lists, around each boundary, for dates as dates and as text.
TEST(PickerRules, CellMarksOfDatesAndStock)
{
    // The day is fixed and handed in, so the boundaries below do not move with the clock.
    const QDate today(2024, 6, 15);
    const QColor none;
    struct Case {
        const char* field;
        QVariant value;
        QColor mark;
    };
    // Three months from 2024-06-15 end on 2024-09-15, and that day is still marked; the next is
    // not. For the receipt date, a full year back gives blue, a day less gives green, and green
    // ends exactly six months back, on 2023-12-15. The field's name is matched whatever its case,
    // and an empty or null date gets no mark. A stock of zero or less is red and 0.001 is not,
    // whereas mRemain_Num is red even at 5.
    const Case cases[] = {
        {"Valid_Date", QDate(2024, 9, 15), QColor(Qt::red)},   // within the 3 warning months
        {"Valid_Date", QDate(2024, 9, 16), none},
        {"valid_date", QStringLiteral("2024-07-01"), QColor(Qt::red)},
        {"Valid_Date", QString(), none},
        {"Valid_Date", QVariant(), none},
        {"In_Date", QDate(2023, 6, 15), QColor(Qt::blue)},     // a year back
        {"In_Date", QDate(2023, 6, 16), QColor(Qt::darkGreen)},
        {"In_Date", QStringLiteral("2023-12-15"), QColor(Qt::darkGreen)},  // six months back
        {"In_Date", QDate(2023, 12, 16), none},
        {"Remain_Num", 0.0, QColor(Qt::red)},
        {"Remain_Num", -2, QColor(Qt::red)},
        {"Remain_Num", 0.001, none},
        {"mRemain_Num", 5, QColor(Qt::red)},
        {"Material_Name", QStringLiteral("x"), none},
    };
    // The 3 is the number of warning months, which matters only for the rows with a valid date.
    for (const Case& c : cases)
        EXPECT_EQ(CellMark(QString::fromLatin1(c.field), c.value, today, 3), c.mark)
            << c.field << " " << c.value.toString().toStdString();
}

}  // namespace PRADOMI_TEST_FILE
