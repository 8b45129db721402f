// The query windows' conditions: SQL with bound values and the words shown, index for index, for
// the edge cases of the design and every variant of its members.
#include <gtest/gtest.h>

#include <QDate>

#include "shared/query/queryconditions.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

using shared::ConditionInput;
using shared::FieldKind;
using shared::QueryConditions;
using shared::QueryVariant;

// One action of the user on the condition list: either an input to add or, with removeLast set,
// the removal of the newest entry, in which case the input is ignored.
struct Step {
    ConditionInput in;
    bool removeLast = false;
    QString written;  // what the number editor must show afterwards ("" untouched)
};

// One stored entry. A merge of several conditions joined by 或 still counts as one, so a case may
// have fewer of these than steps.
struct Expect {
    QString sql;
    // In the order of the ? marks in sql. They can differ from the words: with EndDatePlusOne an
    // end date of 2024-01-31 is bound as 2024-02-01, while the words keep 2024-01-31.
    QStringList values;
    QString words;
};

struct Case {
    const char* name;
    // Decides which parts of an input count. NoDateRange ignores a ticked range and a car plate,
    // DateRange takes the range but not the plate, and DateRangeCarPlate takes both.
    QueryVariant variant;
    // True expects upper() around text columns and trim in the test for empty; false expects the
    // bare column and ltrim.
    bool firebird;
    QList<Step> steps;
    // The whole list after the last step, in order; empty when the steps cancel out, as when a
    // merged entry is removed.
    QList<Expect> list;
};

// Operators such as " =" carry their own leading blank, and the words put another after the
// caption, hence the two blanks in "规格型号  = 'abc'". The relation for "or" is " 或 " with a blank on
// each side; as the first condition there is nothing to join, so it is stored as an "and".
Step cond(const QString& field, const QString& caption, FieldKind kind, const QString& condition, const QString& value,
          const QString& relation = QStringLiteral("并且"))
{
    Step s;
    s.in.fieldName = field;
    s.in.caption = caption;
    s.in.kind = kind;
    s.in.condition = condition;
    s.in.value = value;
    s.in.relation = relation;
    return s;
}

// Adds a ticked date range to a step. With the default step no field is chosen and only the range
// is stored; with a condition in s, one step gives two entries, the range first.
Step dated(const QString& field, const QString& word, QDate begin, QDate end, Step s = {})
{
    s.in.dateTicked = true;
    s.in.dateField = field;
    // The caption ends in " 从" because the words run straight on with the begin date: "出库日期
    // 从2024-01-01到2024-01-31".
    s.in.dateCaption = word + QStringLiteral(" 从");
    s.in.beginDate = begin;
    s.in.endDate = end;
    return s;
}

// Adds a car plate to a step. The plate becomes an entry of its own after the condition it came
// with, and gives none when no field is chosen or the condition is 等于空.
Step plate(const QString& text, Step s)
{
    s.in.carPlateVisible = true;
    s.in.carPlate = text;
    return s;
}

// Wraps a step whose number editor was left empty and must be filled in by AddCondition, as with
// "0".
Step written(Step s, const QString& w)
{
    s.written = w;
    return s;
}

Step removeLast()
{
    Step s;
    s.removeLast = true;
    return s;
}

const QDate jan1(2024, 1, 1), jan31(2024, 1, 31), jan15(2024, 1, 15), feb15(2024, 2, 15);
// Must stay above dateRangeSql, which is built from it: globals of one source file are initialised
// in the order they are written.
const QString c20 = QStringLiteral("cast(? as varchar(20))");
const QString dateRangeSql = QStringLiteral(" and (PerOut_Date between ") + c20 + QStringLiteral(" and ") + c20 + QStringLiteral(")");
// Captions appear only in the words; the SQL uses the field names.
const QString spec = QStringLiteral("规格型号");
const QString name = QStringLiteral("姓名");

TEST(QueryConditions, EdgeCasesAndVariants)
{
    const QString pat = QStringLiteral("Material_Pattern");
    // The Firebird form of the column. The bound text is put in upper case to match, so typed
    // "abc" is bound as "ABC" while the words still show 'abc'.
    const QString upperPat = QStringLiteral("upper(Material_Pattern)");
    const QString upperName = QStringLiteral("upper(Stuff_Name)");
    // The width in each varchar cast is twice the length of the bound text, wildcards included:
    // "%ABC%" has 5 characters and gives varchar(10), "张三" has 2 and gives varchar(4), and a date
    // such as "2024-01-01" has 10 and gives varchar(20). NumbersUnquoted casts its number to
    // double precision instead. Repeats are dropped: the same range or condition added twice stays
    // one entry, and 等于空 is recognised by its SQL, so a stray typed "x" does not make a second
    // one.
    const Case cases[] = {
        {"date range once; other dates a second range", QueryVariant::DateRangeCarPlate, true,
         {dated("PerOut_Date", "出库日期", jan1, jan31), dated("PerOut_Date", "出库日期", jan1, jan31),
          dated("PerOut_Date", "出库日期", jan15, feb15)},
         {{dateRangeSql, {"2024-01-01", "2024-01-31"}, "并且 (出库日期 从2024-01-01到2024-01-31)"},
          {dateRangeSql, {"2024-01-15", "2024-02-15"}, "并且 (出库日期 从2024-01-15到2024-02-15)"}}},
        {"no field chosen: only the date range", QueryVariant::DateRange, true,
         {dated("In_Date", "入库日期", jan1, jan31, cond("", "", FieldKind::Text, "包含", "X"))},
         {{" and (In_Date between " + c20 + " and " + c20 + ")", {"2024-01-01", "2024-01-31"},
           "并且 (入库日期 从2024-01-01到2024-01-31)"}}},
        {"text contains, upper on Firebird; same words once", QueryVariant::NoDateRange, true,
         {cond(pat, spec, FieldKind::Text, "包含", "ABC"), cond(pat, spec, FieldKind::Text, "包含", "ABC")},
         {{" and (" + upperPat + " like cast(? as varchar(10)))", {"%ABC%"}, "并且 (规格型号 包含 'ABC')"}}},
        {"typed lower case matches upper stored on Firebird", QueryVariant::NoDateRange, true,
         {cond(pat, spec, FieldKind::Text, " =", "abc")},
         {{" and (" + upperPat + " = cast(? as varchar(6)))", {"ABC"}, "并且 (规格型号  = 'abc')"}}},
        {"SQL Server: no upper, ltrim", QueryVariant::NoDateRange, false,
         {cond(pat, spec, FieldKind::Text, "包含", "abc"), cond(pat, spec, FieldKind::Text, "等于空", "")},
         {{" and (Material_Pattern like cast(? as varchar(10)))", {"%abc%"}, "并且 (规格型号 包含 'abc')"},
          {" and ( ltrim (Material_Pattern)='' or Material_Pattern is NULL )", {}, "并且 (规格型号等于空)"}}},
        {"a quote is a value, never SQL", QueryVariant::NoDateRange, true,
         {cond("Stuff_Name", name, FieldKind::Text, "包含", "O'Neil")},
         {{" and (" + upperName + " like cast(? as varchar(16)))", {"%O'NEIL%"}, "并且 (姓名 包含 'O'Neil')"}}},
        {"left and right contains, not equal", QueryVariant::NoDateRange, true,
         {cond(pat, spec, FieldKind::Text, "左包含", "AB"), cond(pat, spec, FieldKind::Text, "右包含", "AB"),
          cond(pat, spec, FieldKind::Text, "不等于", "AB")},
         {{" and (" + upperPat + " like cast(? as varchar(6)))", {"AB%"}, "并且 (规格型号 左包含 'AB')"},
          {" and (" + upperPat + " like cast(? as varchar(6)))", {"%AB"}, "并且 (规格型号 右包含 'AB')"},
          {" and (" + upperPat + " <> cast(? as varchar(4)))", {"AB"}, "并且 (规格型号 不等于 'AB')"}}},
        {"code field compares the picked name", QueryVariant::NoDateRange, true,
         {cond("Client_Name", "客户", FieldKind::Code, " =", "张三")},
         {{" and (upper(Client_Name) = cast(? as varchar(4)))", {"张三"}, "并且 (客户  = '张三')"}}},
        {"empty number is 0 in the editor and the condition", QueryVariant::NoDateRange, true,
         {written(cond("PerOut_Num", "出库数量", FieldKind::Number, " >=", ""), "0"),
          written(cond("PerOut_Num", "出库数量", FieldKind::Real, " >", ""), "0")},
         {{" and (PerOut_Num >= cast(? as varchar(2)))", {"0"}, "并且 (出库数量  >= 0)"},
          {" and (PerOut_Num > cast(? as varchar(2)))", {"0"}, "并且 (出库数量  > 0)"}}},
        {"date field", QueryVariant::NoDateRange, true,
         {cond("In_Date", "入库日期", FieldKind::Date, " <=", "2024-03-05")},
         {{" and (In_Date <= " + c20 + ")", {"2024-03-05"}, "并且 (入库日期  <= '2024-03-05')"}}},
        {"first or-condition stored as and", QueryVariant::NoDateRange, true,
         {cond("Stuff_Name", name, FieldKind::Text, " =", "A", " 或 ")},
         {{" and (" + upperName + " = cast(? as varchar(2)))", {"A"}, " 并且 (姓名  = 'A')"}}},
        {"(A) + or B one entry, not twice; 撤销条件 removes both", QueryVariant::NoDateRange, true,
         {cond("Stuff_Name", name, FieldKind::Text, " =", "A"), cond("Stuff_Name", name, FieldKind::Text, " =", "B", " 或 "),
          cond("Stuff_Name", name, FieldKind::Text, " =", "B", " 或 "), cond(pat, spec, FieldKind::Text, " =", "C")},
         {{" and (" + upperName + " = cast(? as varchar(2)) or (" + upperName + " = cast(? as varchar(2))))", {"A", "B"},
           "并且 (姓名  = 'A' 或  (姓名  = 'B'))"},
          {" and (" + upperPat + " = cast(? as varchar(2)))", {"C"}, "并且 (规格型号  = 'C')"}}},
        {"or-merge removed whole", QueryVariant::NoDateRange, true,
         {cond("Stuff_Name", name, FieldKind::Text, " =", "A"), cond("Stuff_Name", name, FieldKind::Text, " =", "B", " 或 "),
          removeLast()},
         {}},
        {"or with the same text but another value merges", QueryVariant::NoDateRange, true,
         {cond("Stuff_Name", name, FieldKind::Text, " =", "A"), cond("Stuff_Name", name, FieldKind::Text, " =", "B", " 或 "),
          cond("Stuff_Name", name, FieldKind::Text, " =", "C", " 或 ")},
         {{" and (" + upperName + " = cast(? as varchar(2)) or (" + upperName + " = cast(? as varchar(2))) or ("
               + upperName + " = cast(? as varchar(2))))",
           {"A", "B", "C"}, "并且 (姓名  = 'A' 或  (姓名  = 'B') 或  (姓名  = 'C'))"}}},
        {"blank relation", QueryVariant::NoDateRange, true,
         {cond("Stuff_Name", name, FieldKind::Text, " =", "A", "")},
         {{" and (" + upperName + " = cast(? as varchar(2)))", {"A"}, "     (姓名  = 'A')"}}},
        {"等于空 / 不等于空 once each by SQL, Firebird trim", QueryVariant::NoDateRange, true,
         {cond(pat, spec, FieldKind::Text, "等于空", ""), cond(pat, spec, FieldKind::Text, "等于空", "x"),
          cond(pat, spec, FieldKind::Text, "不等于空", ""), cond(pat, spec, FieldKind::Text, "不等于空", "")},
         {{" and ( trim (Material_Pattern)='' or Material_Pattern is NULL )", {}, "并且 (规格型号等于空)"},
          {" and ( trim (Material_Pattern)<>'' and Material_Pattern is not NULL )", {}, "并且 (规格型号不等于空)"}}},
        {"car plate with a condition; not without a field, not with 等于空", QueryVariant::DateRangeCarPlate, true,
         {plate("京A1", cond("", "", FieldKind::Text, "", "")), plate("京A1", cond(pat, spec, FieldKind::Text, "等于空", "")),
          plate("京A1", cond(pat, spec, FieldKind::Text, "包含", "X"))},
         {{" and ( trim (Material_Pattern)='' or Material_Pattern is NULL )", {}, "并且 (规格型号等于空)"},
          {" and (" + upperPat + " like cast(? as varchar(6)))", {"%X%"}, "并且 (规格型号 包含 'X')"},
          {" and (upper(Car_No) like cast(? as varchar(10)))", {"%京A1%"}, "并且 (车牌号 包含 京A1)"}}},
        {"variant no date range: no range, no car plate", QueryVariant::NoDateRange, true,
         {plate("京A1", dated("PerOut_Date", "出库日期", jan1, jan31, cond(pat, spec, FieldKind::Text, "包含", "X")))},
         {{" and (" + upperPat + " like cast(? as varchar(6)))", {"%X%"}, "并且 (规格型号 包含 'X')"}}},
        {"variant date range: no car plate", QueryVariant::DateRange, true,
         {plate("京A1", dated("In_Date", "入库日期", jan1, jan31, cond(pat, spec, FieldKind::Text, "包含", "X")))},
         {{" and (In_Date between " + c20 + " and " + c20 + ")", {"2024-01-01", "2024-01-31"},
           "并且 (入库日期 从2024-01-01到2024-01-31)"},
          {" and (" + upperPat + " like cast(? as varchar(6)))", {"%X%"}, "并且 (规格型号 包含 'X')"}}},
        {"variant TQryBillIn_F: first or-condition shows \"  并且(\"", QueryVariant::DateRangeFirstOrTight, true,
         {cond("Supplier_Name", "供应商", FieldKind::Code, " =", "X", " 或 ")},
         {{" and (upper(Supplier_Name) = cast(? as varchar(2)))", {"X"}, "  并且(供应商  = 'X')"}}},
        {"variant end date + 1 day", QueryVariant::EndDatePlusOne, true,
         {dated("Opr_Date", "操作日期", jan1, jan31)},
         {{" and (Opr_Date between " + c20 + " and " + c20 + ")", {"2024-01-01", "2024-02-01"},
           "并且 (操作日期 从2024-01-01到2024-01-31)"}}},
        {"variant numbers unquoted", QueryVariant::NumbersUnquoted, true,
         {cond("Fix_Num", "数量", FieldKind::Number, " >", "5"), cond(pat, spec, FieldKind::Text, "包含", "X")},
         {{" and (Fix_Num > cast(? as double precision))", {"5"}, "并且 (数量  > 5)"},
          {" and (" + upperPat + " like cast(? as varchar(6)))", {"%X%"}, "并且 (规格型号 包含 'X')"}}},
        {"variant disabled goods hidden, once", QueryVariant::DisabledGoodsHidden, true,
         {[] { Step s; s.in.disabledGoodsTicked = true; return s; }(),
          [] { Step s = cond("Material_Name", "名称", FieldKind::Text, "包含", "A"); s.in.disabledGoodsTicked = true; return s; }()},
         {{" and Use_Flag='Y' ", {}, "并且 (已禁用的商品不显示)"},
          {" and (upper(Material_Name) like cast(? as varchar(6)))", {"%A%"}, "并且 (名称 包含 'A')"}}},
        {"variant or-merge in words, each condition once", QueryVariant::OrMergeInWords, true,
         {cond("Stuff_Name", name, FieldKind::Text, " =", "A"), cond("Stuff_Name", name, FieldKind::Text, " =", "A"),
          cond("Stuff_Name", name, FieldKind::Text, " =", "B", " 或 "), cond("Stuff_Name", name, FieldKind::Text, " =", "A", " 或 "),
          cond("Stuff_Name", name, FieldKind::Text, " =", "B", " 或 ")},
         {{" and (" + upperName + " = cast(? as varchar(2)) or " + upperName + " = cast(? as varchar(2)))", {"A", "B"},
           "(姓名  = 'A' 或者 姓名  = 'B')"}}},
        {"variant date range + car plate (canonical)", QueryVariant::DateRangeCarPlate, true,
         {plate("A9", dated("PerOut_Date", "出库日期", jan1, jan31, cond(pat, spec, FieldKind::Text, "包含", "X")))},
         {{dateRangeSql, {"2024-01-01", "2024-01-31"}, "并且 (出库日期 从2024-01-01到2024-01-31)"},
          {" and (" + upperPat + " like cast(? as varchar(6)))", {"%X%"}, "并且 (规格型号 包含 'X')"},
          {" and (upper(Car_No) like cast(? as varchar(8)))", {"%A9%"}, "并且 (车牌号 包含 A9)"}}},
    };

    // All cases run in one test, so the trace names the case in a failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so no condition or merge carries over.
        QueryConditions list(c.variant, c.firebird);
        for (const Step& s : c.steps) {
            // A removal writes nothing to an editor, so the check of written is skipped. After A
            // merged with "or B", one removal must leave the list empty.
            if (s.removeLast) {
                list.RemoveLast();
                continue;
            }
            // Declared anew for each step: it stays empty unless AddCondition fills it, which is
            // how an untouched editor is told from one set to "0".
            QString w;
            list.AddCondition(s.in, &w);
            EXPECT_EQ(w, s.written);
        }
        // Has to stop the test, because the loop below uses the same index for both lists and
        // would read past the end of the shorter one.
        ASSERT_EQ(list.count(), c.list.size());
        for (int i = 0; i < list.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.at(i).term.sql, c.list[i].sql);
            QStringList values;
            // Values are compared as text, so this does not tell a bound number from its digits;
            // the cast in the SQL is what shows the intended type.
            for (const QVariant& v : list.at(i).term.values)
                values << v.toString();
            EXPECT_EQ(values, c.list[i].values);
            EXPECT_EQ(list.at(i).words, c.list[i].words);
        }
        // The list of words must match the entries one for one, merged entries included, so that
        // an index in one is valid in the other.
        EXPECT_EQ(list.words().size(), list.count());
    }
}

} // namespace

} // namespace PRADOMI_TEST_FILE
