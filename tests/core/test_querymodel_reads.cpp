// The query model reads Firebird results through the client API; every statement here must come
// out exactly as Qt's driver reads it (field names, types, values, nulls, error texts): the same
// model inside a transaction scope reads through Qt's driver, beside it.
#include <gtest/gtest.h>

#include <QDate>
#include <cstring>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/grid/tquerymodel.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Row 1 holds ordinary values and row 2 nulls except for Id. Row 3 has empty texts, negative
// limits and early dates; row 4 has the upper limits, a quote and texts ending in a blank, which a
// reader might trim by mistake.
constexpr const char* kSchema = R"(
create table TypeRows (Id integer not null, Name varchar(40), Code char(6), Small smallint, Num integer,
  Big bigint, Amt numeric(15,2), Price numeric(18,4), Qty double precision, Rate float, Made date, Clock time,
  Stamp timestamp, Memo blob sub_type text);
insert into TypeRows values (1, '阿莫西林胶囊', 'A01', 7, 120, 9000000000, 1234.56, 12.3457, 2.5, 0.13,
  '2026-01-05', '08:30:15.250', '2026-01-05 08:30:15.123', '每日三次，饭后服用');
insert into TypeRows (Id) values (2);
insert into TypeRows values (3, '', '', -32768, -2147483648, -9223372036854775807, -0.01, 0.0001,
  -1e-300, -3.25, '1900-01-01', '23:59:59.999', '1899-12-31 00:00:00', '');
insert into TypeRows values (4, 'O''Neil 棉签 ', '药品 ', 32767, 2147483647, 9223372036854775807,
  9999999999999.99, 99999999999999.9999, 1.7976931348623157e308, 3.4e38, '2099-12-31', '00:00:00',
  '2026-12-15 23:59:59.999', 'x');
)";

// Everything one read yields, copied out of the model, so that two reads can be compared after
// both models are gone.
struct Read {
    bool ok = false;
    QString error;
    QStringList names;
    QList<QMetaType> types;
    QList<QVariantList> rows;
    QList<QStringList> texts;  // as a grid shows them
    QList<double> sums;        // of every column
    QList<int> counts;         // of every column's values
};

Read readModel(const QString& sql, const QVariantList& values)
{
    Read r;
    TQueryModel m;
    // Errors stay in errorText() for comparison and raise no message; the test checks at its end
    // that none was shown.
    m.setReportErrors(false);
    r.ok = m.open(sql, values);
    r.error = m.errorText();
    for (int i = 0; i < m.fieldCount(); ++i) {
        r.names << m.fieldName(i);
        r.types << m.fieldType(i);
    }
    for (int row = 0; row < m.rowCount(); ++row) {
        QVariantList values;
        QStringList texts;
        for (int i = 0; i < m.fieldCount(); ++i) {
            values << m.value(row, i);
            texts << m.text(row, i);
        }
        r.rows << values;
        r.texts << texts;
    }
    // Sums and counts are taken for text and date columns too. Their meaning does not matter here,
    // only that both ways of reading agree.
    for (int i = 0; i < m.fieldCount(); ++i) {
        r.sums << m.sum(i);
        r.counts << m.count(i);
    }
    return r;
}

// Inside a transaction scope the model reads through Qt's driver, in Qt's transaction.
Read throughQt(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    // The scope must be open before the model reads, since that is what selects Qt's driver.
    // readModel copies all rows, so nothing is fetched after the commit.
    DbTransaction tx(db);
    const Read r = readModel(sql, values);
    tx.commit();
    return r;
}

// Same type, same null, same value (doubles to the bit).
bool same(const QVariant& a, const QVariant& b)
{
    // Types are compared first because QVariant can call two numbers of different types equal,
    // which would hide a column read as the wrong type.
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    // Compares the bytes, since == takes 0.0 and -0.0 as equal. Null doubles match without a look
    // at their stored value.
    if (a.metaType().id() == QMetaType::Double)
        return a.isNull() || std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    return a == b;
}

// Names the type and marks a null, because two values that differ only in those would print the
// same text.
std::string show(const QVariant& v)
{
    return (QString::fromLatin1(v.metaType().name()) + (v.isNull() ? QStringLiteral(" null ") : QStringLiteral(" "))
            + v.toString())
        .toStdString();
}

}  // namespace

class QueryModelReads : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error().toStdString(); }
    TestDatabase db{TestDatabase::scriptOptions(QStringLiteral("querymodel-types"), QString::fromUtf8(kSchema))};
    ScriptedMessages msgs;
};

TEST_F(QueryModelReads, EveryTypeNullErrorAndBoundValueReadsAsThroughQtsDriver)
{
    struct Case {
        const char* what;
        QString sql;
        QVariantList values;
        bool native;  // the client API reads it (else Qt's driver does, as before)
        int rows;     // -1: the read fails
    };
    // Row counts follow from the four rows of the table: joined with itself it gives 4 × 4 = 16,
    // and seven times over 4^7 = 16384. The bound null finds only row 2, as the empty name of row
    // 3 is not null. Amt above 1.5 fits rows 1 and 4. The division by Id - 3 fails at the row with
    // Id 3.
    const QList<Case> cases = {
        {"every column type, nulls, limits, Chinese text", QStringLiteral("select * from TypeRows order by Id"), {},
         true, 4},
        {"repeated date-times",
         QStringLiteral("select t.Stamp, t.Id from TypeRows t cross join TypeRows u order by t.Id"), {}, true, 16},
        {"expressions, aggregates and a Chinese alias",
         QStringLiteral("select Code || '号' as Label, Amt * 2 as Twice, Amt - Price as Diff, Price / 3 as Third, "
                        "cast(Small / 7.0 as numeric(18,4)) as Q4, Small + 0.5 as Half, Made + 1 as Tomorrow, \"名称\" "
                        "from (select Code, Amt, Price, Small, Made, Name as \"名称\" from TypeRows) order by 1"),
         {},
         true, 4},
        {"aggregates", QStringLiteral("select count(*) as N, sum(Amt) as Total, avg(Price), max(Stamp) as Latest, "
                                      "min(Clock), sum(Big) from TypeRows where Id <> 4"),
         {}, true, 1},
        {"empty result", QStringLiteral("select * from TypeRows where Id < 0"), {}, true, 0},
        // 16,384 rows: a text repeats on 4,096, 1,024, … neighbouring rows, turns null or empty and
        // back, changes to another of the same length; the rows fill blocks beyond the first few.
        {"a large result of repeated texts",
         QStringLiteral("select a.Name, b.Code, c.Name as N3, d.Code as C4, e.Id, f.Name as N6, g.Code as C7, g.Name as N7 "
                        "from TypeRows a, TypeRows b, TypeRows c, TypeRows d, TypeRows e, TypeRows f, TypeRows g "
                        "order by a.Id, b.Id, c.Id, d.Id, e.Id, f.Id, g.Id"),
         {}, true, 16384},
        {"bound text, date, date-time, integer, double",
         QStringLiteral("select Id, Name, Qty from TypeRows where Name starting with ? and Made >= ? and Stamp < ? "
                        "and Id > ? and Qty < ?"),
         {QStringLiteral("阿莫"), QDate(2026, 1, 1), QDateTime(QDate(2026, 6, 1), QTime(0, 0)), 0, 3.0},
         true, 1},
        {"a bound null", QStringLiteral("select Id from TypeRows where Name is not distinct from ?"),
         {QVariant(QMetaType::fromType<QString>())}, true, 1},
        {"bound text for a char column", QStringLiteral("select Id, Code from TypeRows where Code = ? or Name = ?"),
         {QStringLiteral("A01"), QStringLiteral("O'Neil 棉签 ")}, true, 2},
        {"text for a number: Qt converts it", QStringLiteral("select Id from TypeRows where Amt > ?"),
         {QStringLiteral("1.5")}, false, 2},
        {"text longer than its parameter", QStringLiteral("select Id from TypeRows where Code = ?"),
         {QStringLiteral("A01 and some more")}, false, -1},
        {"an unknown column", QStringLiteral("select Nope from TypeRows"), {}, true, -1},
        {"a failure while fetching", QStringLiteral("select Id, 1 / (Id - 3) from TypeRows order by Id"), {}, true,
         -1},
        {"a bound value the engine refuses",
         QStringLiteral("select Id from TypeRows where Id = cast(cast(? as varchar(10)) as integer)"),
         {QStringLiteral("abc")}, true, -1},
    };
    const QSqlDatabase conn = db.db();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The read through Qt's driver is the reference; the same statement and values then go
        // through the model outside a transaction.
        const Read qt = throughQt(conn, c.sql, c.values);
        const Read model = readModel(c.sql, c.values);
        // A row count of -1 stands for an expected failure. Checking against it as well as against
        // Qt catches the case where both reads fail together.
        EXPECT_EQ(model.ok, c.rows >= 0) << model.error.toStdString();
        EXPECT_EQ(model.ok, qt.ok);
        EXPECT_EQ(model.error, qt.error);
        EXPECT_EQ(model.rows.size(), qMax(0, c.rows));
        EXPECT_EQ(model.names, qt.names);
        // The sizes are checked fatally before each loop, because the loops index both results by
        // the same position.
        ASSERT_EQ(model.types.size(), qt.types.size());
        for (int i = 0; i < qt.types.size(); ++i)
            EXPECT_EQ(model.types[i], qt.types[i]) << qt.names.value(i).toStdString();
        ASSERT_EQ(model.rows.size(), qt.rows.size());
        for (int r = 0; r < qt.rows.size(); ++r)
            for (int i = 0; i < qt.rows[r].size(); ++i)
                EXPECT_TRUE(same(model.rows[r][i], qt.rows[r][i]))
                    << "row " << r << " " << qt.names[i].toStdString() << ": " << show(model.rows[r][i]) << " against "
                    << show(qt.rows[r][i]);
        // What a grid shows, sums and counts of the rows as the client API keeps them.
        EXPECT_EQ(model.texts, qt.texts);
        ASSERT_EQ(model.sums.size(), qt.sums.size());
        for (int i = 0; i < qt.sums.size(); ++i)
            EXPECT_TRUE(same(model.sums[i], qt.sums[i])) << qt.names[i].toStdString();
        EXPECT_EQ(model.counts, qt.counts);

        // A statement that does not prepare fails on the client API's side too.
        fbnative::Statement st(conn, c.sql);
        // A statement that does not prepare, such as the one with the unknown column, is not
        // asked. False is expected for the text bound to a number and for the text longer than its
        // parameter.
        if (st.isValid())
            EXPECT_EQ(st.isSelect() && st.takesAsQt(c.values), c.native);
    }
    EXPECT_TRUE(msgs.shown.isEmpty());
}

}  // namespace PRADOMI_TEST_FILE
