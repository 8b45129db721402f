// The batch-entry grids' shared rules on a small declared grid: the import by position (hidden
// columns skipped, extra sheet columns dropped, missing ones left empty, ' ( ) , stripped, the run
// of empty first cells and the row limit) and the length limits counted in bytes.
#include <gtest/gtest.h>

#include "shared/batchentry/batchrules.h"

namespace PRADOMI_TEST_FILE {

namespace {

using shared::BatchColumn;
using shared::BatchRole;

// Columns: 0 numbers, 1 record (hidden), 2 key, 3 hidden code, 4 text limited to 4 bytes, 5 text.
QVector<BatchColumn> testColumns()
{
    QVector<BatchColumn> c(6);
    const char* titles[] = {"", "编号", "名称", "代码", "简称", "备注"};
    for (int i = 0; i < 6; ++i)
        c[i].title = QString::fromUtf8(titles[i]);
    c[1].role = BatchRole::Record;
    c[1].visible = false;
    c[2].role = BatchRole::Key;
    c[3].visible = false;
    c[4].limit = 4;
    c[4].limitName = QStringLiteral("简称");
    return c;
}

// A sheet of `rows` by number; row 1 titles.
std::function<QStringList(int)> sheet(const QMap<int, QStringList>& rows)
{
    return [rows](int n) { return rows.value(n); };
}

} // namespace

TEST(BatchRules, ImportByPosition)
{
    struct Case {
        const char* what;
        QMap<int, QStringList> rows;
        int limit;
        int rowCount;  // titles included
        QList<QStringList> expected;  // grid rows 1.. : columns 2, 4, 5
    } cases[] = {
        {"visible columns in order, extra dropped, stripped",
         {{1, {"t"}}, {2, {"a'b", "(x)", "1,2", "extra"}}, {3, {"c"}}},
         100, 3, {{"ab", "x", "12"}, {"c", "", ""}}},
        {"four empty first cells passed over",
         {{2, {"a"}}, {3, {"", "only"}}, {7, {"b"}}},
         100, 7, {{"a", "", ""}, {"", "only", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"b", "", ""}}},
        {"five empty first cells end the import", {{2, {"a"}}, {8, {"b"}}}, 100, 2, {{"a", "", ""}}},
        {"the limit read whole, rows beyond ignored",
         {{2, {"a"}}, {3, {"b"}}, {4, {"c"}}, {5, {"d"}}},
         3, 4, {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}}},
    };
    for (const Case& c : cases) {
        shared::BatchTable t;
        QList<int> seen;
        const int rows = shared::ImportBatchRows(t, testColumns(), c.limit, sheet(c.rows), [&](int p) { seen << p; });
        EXPECT_EQ(rows, c.rowCount) << c.what;
        EXPECT_EQ(t.at(0, 2), QStringLiteral("名称")) << c.what;
        for (int r = 0; r < c.expected.size(); ++r) {
            EXPECT_EQ((QStringList{t.at(r + 1, 2), t.at(r + 1, 4), t.at(r + 1, 5)}), c.expected.at(r)) << c.what << " row " << r + 1;
            EXPECT_EQ(t.at(r + 1, 3), QString()) << c.what;
        }
        EXPECT_EQ(seen.value(0), 1) << c.what;
    }
}

TEST(BatchRules, TitleListAndByteLimits)
{
    EXPECT_EQ(shared::BatchTitleList(testColumns()), QStringLiteral("名称 简称 备注 "));
    shared::BatchCheckSpec spec;
    spec.columns = testColumns();
    spec.firstRowMessage = QStringLiteral("第一行必须输入！");
    spec.limitOrder = {4};
    struct Case {
        QString text;
        bool refused;
    } cases[] = {{QStringLiteral("中文"), false}, {QStringLiteral("中文a"), true}, {QStringLiteral("abcd"), false}};
    for (const Case& c : cases) {
        shared::BatchTable t;
        t.set(1, 2, QStringLiteral("甲"));
        t.set(1, 4, c.text);
        const std::optional<Fault> f = shared::CheckBatchRows(t, spec);
        EXPECT_EQ(f.has_value(), c.refused) << qPrintable(c.text);
        if (f)
            EXPECT_EQ(f->text, QStringLiteral("简称超长，最长4位！"));
    }
    spec.columns[4].visible = false;  // hidden: not limited
    shared::BatchTable t;
    t.set(1, 2, QStringLiteral("甲"));
    t.set(1, 4, QStringLiteral("很长的简称"));
    EXPECT_FALSE(shared::CheckBatchRows(t, spec).has_value());
}

} // namespace PRADOMI_TEST_FILE
