// Statements and transactions of our own on Qt's Firebird attachment: values land and read back as
// through Qt, one prepared statement serves many transactions, a statement that met an update
// conflict runs again in its read-committed transaction, and a reopened connection never meets a
// statement of its former attachment.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <thread>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/saverun.h"
#include "core/tmvars_sql.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Both placeholders are filled by one arg() call: %1 names the column under test, %2 is the
// expression its value passes through. With PerOut_Num and cast(? as varchar(40)) the text ends in
// values (?, ?, ?, cast(? as varchar(40))). The three leading values identify a row; the tests tag
// OutBase_No with N, Q or T to tell their rows apart.
const QString kInsert = QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, %1) values (?, ?, ?, %2)");

// A second connection of this program to the same database file.
class SecondConnection {
public:
    // Takes its settings from the main connection, so both attach to one database and can lock
    // each other's rows.
    explicit SecondConnection(const QString& name) : m_name(name)
    {
        const QSqlDatabase main = TMVarsSql::Connection();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(main.databaseName());
        db.setHostName(main.hostName());
        db.setUserName(main.userName());
        db.setPassword(main.password());
        db.setConnectOptions(main.connectOptions());
        db.open();
    }
    // The order matters: the cached statements go while their attachment still exists, then the
    // connection closes, then its name is unregistered. The inner block ends the QSqlDatabase copy
    // first, because removeDatabase() expects no copy of the connection to be left.
    ~SecondConnection()
    {
        fbnative::forget(m_name);
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // Looks the connection up without opening it, so a closed one stays closed. A test that keeps
    // the copy must declare it after the SecondConnection object, so that it is destroyed before
    // removeDatabase() runs.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// The members are built in order of declaration: quiet stands before db so that it can take the
// messages of the schema's setup, and SetUp prints the last one when the database is not ok. A
// fatal failure in SetUp keeps the test body from running, so the bodies may rely on an open
// attachment.
class FbNative : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString() << " " << quiet.last().toStdString();
        ASSERT_NE(fbnative::attachment(conn()), 0u);
    }
    // Runs before the members are destroyed, so the cached statements are dropped ahead of db's
    // destructor. It also lets a test count cached statements from zero, as
    // OneStatementServesSuccessiveTransactions does with its expected 1.
    void TearDown() override { fbnative::forget(conn().connectionName()); }
    static QSqlDatabase conn() { return TMVarsSql::Connection(); }

    // Every value of one column through Qt: the column's value of a row, read by QSqlQuery.
    static QVariant readBack(const QString& column, const QString& no, int order)
    {
        // The column is put into the text because an identifier cannot be bound; the row is found
        // by bound values. A failed or empty read gives a text with the error in it, which cannot
        // be mistaken for a NULL column.
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("select %1 from aOutMemo where ComUnit_ID = 'U1' and OutBase_No = ? and Order_ID = ?").arg(column));
        q.addBindValue(no);
        q.addBindValue(order);
        if (!q.exec() || !q.next())
            return QStringLiteral("<no row: %1>").arg(q.lastError().text());
        const QVariant v = q.value(0);
        q.finish();
        return v;
    }

    ScriptedMessages quiet;
    SchemaDatabase db;
};

// Failure text that tells apart values which print alike: 42 shows as "int 42", the string 42 as
// "QString 42". A variant without a type has no type name and shows as NULL alone.
std::string show(const QVariant& v)
{
    return (QLatin1String(v.isNull() ? "NULL " : "") + QLatin1String(v.typeName()) + QLatin1Char(' ') + v.toString())
        .toStdString();
}

}  // namespace

// The values are inserted twice, natively under tag N and by QSqlQuery under tag Q, and both rows
// are read by the same Qt code, so a difference comes from the writing side. Order_ID is the
// position in the table of cases, from 1. The last checks use positions 2, 3 and 4 by number, so a
// case added before them shifts those numbers.
TEST_F(FbNative, ValuesLandAndReadBackAsThroughQt)
{
    struct Case {
        const char* column;
        QVariant value;
        bool viaText;  // bound to cast(? as varchar(40)), as the save executors bind literals
    };
    // The values sit on edges: 9007199254740993 is 2^53 + 1, which a double would turn into
    // 9007199254740992; 2147483647 is the largest signed 32-bit integer; the first text would
    // break the statement if it were spliced in instead of bound. "No value" comes in three forms:
    // a variant without a type, a null variant of type QString, and a variant holding a null
    // QString. The last is treated differently below.
    const QList<Case> cases = {
        {"OutRemark", QStringLiteral("it's; 'quoted' -- /* not a comment */"), false},
        {"OutRemark", QStringLiteral("阿莫西林胶囊 0.25g*24粒 药品管理系统"), false},
        {"OutRemark", QStringLiteral(""), false},
        {"OutRemark", QVariant(), false},
        {"OutRemark", QVariant(QMetaType::fromType<QString>()), false},
        {"OutRemark", QString(), false},
        {"OutRemark", 42, false},
        {"ClientType_ID", QStringLiteral("AB"), false},
        {"ClientType_ID", QStringLiteral("零售"), false},
        {"PerOut_Num", 0.1, false},
        {"PerOut_Num", 12345.678, false},
        {"PerOut_Num", 1e-7, false},
        {"PerOut_Num", qlonglong(9007199254740993LL), false},
        {"PerOut_Num", QStringLiteral("12345.678"), false},
        {"PerOut_Num", QStringLiteral("0.1"), true},
        {"PerOut_Num", QStringLiteral("12345.678"), true},
        {"Input_Time", 2147483647, false},
        {"Input_Time", qlonglong(-5), false},
        {"Input_Time", QStringLiteral("42"), true},
        {"In_Date", QDate(2008, 3, 10), false},
        {"In_Date", QDateTime(QDate(2008, 3, 10), QTime(12, 34, 56, 789)), false},
        {"In_Date", QStringLiteral("2008-03-10"), true},
        {"In_Date", QStringLiteral("10.03.2008"), true},
        {"In_Date", QStringLiteral("2008-03-10 08:15:00"), true},
    };
    fbnative::Transaction tx(conn());
    ASSERT_TRUE(tx.isOpen()) << tx.errorText().toStdString();
    int order = 0;
    for (const Case& c : cases) {
        ++order;
        const QString sql = kInsert.arg(QLatin1String(c.column),
                                        c.viaText ? QStringLiteral("cast(? as varchar(40))") : QStringLiteral("?"));
        SCOPED_TRACE(sql.toStdString() + " <- " + show(c.value));
        QString err;
        auto st = fbnative::prepared(conn(), sql, err);
        ASSERT_TRUE(st) << err.toStdString();
        ASSERT_TRUE(st->exec(tx, {QStringLiteral("U1"), order, QStringLiteral("N"), c.value})) << st->errorText().toStdString();
    }
    // The native rows must be committed before the second loop, since readBack works in another
    // transaction and would not see them.
    ASSERT_TRUE(tx.commit()) << tx.errorText().toStdString();

    order = 0;
    for (const Case& c : cases) {
        ++order;
        const QString sql = kInsert.arg(QLatin1String(c.column),
                                        c.viaText ? QStringLiteral("cast(? as varchar(40))") : QStringLiteral("?"));
        SCOPED_TRACE(sql.toStdString() + " <- " + show(c.value));
        {
            DbTransaction qtx(conn());
            QSqlQuery q(conn());
            ASSERT_TRUE(q.prepare(sql));
            q.addBindValue(QStringLiteral("U1"));
            q.addBindValue(order);
            q.addBindValue(QStringLiteral("Q"));
            q.addBindValue(c.value);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ASSERT_TRUE(qtx.commit());
        }
        const QVariant native = readBack(QLatin1String(c.column), QStringLiteral("N"), order);
        const QVariant qt = readBack(QLatin1String(c.column), QStringLiteral("Q"), order);
        // True just for the case written as QString(): the variant holds a value, and that value
        // is a null string. The typed null variant has isNull() true and goes on to the plain
        // comparison, as does the empty literal, whose string is not null.
        if (c.value.metaType().id() == QMetaType::QString && !c.value.isNull() && c.value.toString().isNull()) {
            // Qt sends a null QString as NULL; here text is text, an empty string stays empty.
            EXPECT_FALSE(native.isNull());
            EXPECT_EQ(native.toString(), QString());
            continue;
        }
        EXPECT_EQ(native.isNull(), qt.isNull()) << show(native) << " / " << show(qt);
        EXPECT_EQ(native, qt) << show(native) << " / " << show(qt);
    }
    // An empty string is an empty string, not NULL, on both paths.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aOutMemo where OutRemark = '' and Order_ID = 3")), 2);
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aOutMemo where OutRemark is null and Order_ID = 4")), 2);
    // The Chinese text is what was written.
    EXPECT_EQ(readBack(QStringLiteral("OutRemark"), QStringLiteral("N"), 2).toString(),
              QStringLiteral("阿莫西林胶囊 0.25g*24粒 药品管理系统"));
}

// Values pass through a bare select instead of a table: rdb$database holds a single row, so the
// second next() must find nothing. The statement is built directly and lives for one case, outside
// the cache.
TEST_F(FbNative, RowsReadAsQtReadsThem)
{
    // Exact numerics, large integers, dates and text come back as QSqlQuery gives them.
    struct Case {
        const char* expr;
        QVariant value;
    };
    const QList<Case> cases = {
        {"cast(? as numeric(18,4))", 0.1},
        {"cast(? as numeric(18,3))", 12345.678},
        {"cast(? as numeric(18,6))", 1e-5},
        {"cast(cast(? as numeric(18,3)) as varchar(30))", 12345.678},
        {"cast(? as bigint)", qlonglong(9223372036854775807LL)},
        {"cast(? as smallint)", 7},
        {"cast(? as double precision)", 0.1},
        {"cast(? as date)", QDate(2024, 2, 29)},
        {"cast(? as timestamp)", QDateTime(QDate(2008, 3, 10), QTime(23, 59, 59, 999))},
        {"cast(? as char(6))", QStringLiteral("中文")},
        {"cast(? as varchar(10))", QString()},
        {"cast(? as varchar(10))", QVariant()},
        {"cast(? as boolean)", true},
    };
    fbnative::Transaction tx(conn());
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("select %1 from rdb$database").arg(QLatin1String(c.expr));
        SCOPED_TRACE(sql.toStdString() + " <- " + show(c.value));
        fbnative::Statement st(conn(), sql);
        ASSERT_TRUE(st.isValid()) << st.errorText().toStdString();
        ASSERT_EQ(st.columnCount(), 1);
        ASSERT_TRUE(st.exec(tx, {c.value})) << st.errorText().toStdString();
        ASSERT_TRUE(st.next()) << st.errorText().toStdString();
        const QVariant native = st.value(0);
        EXPECT_FALSE(st.next());

        QSqlQuery q(conn());
        ASSERT_TRUE(q.prepare(sql));
        q.addBindValue(c.value);
        ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        const QVariant qt = q.value(0);
        q.finish();
        // A variant holding a null QString is judged by itself, since Qt sends NULL for it.
        // QVariant() has no string type and is compared with Qt's answer like the others.
        if (c.value.metaType().id() == QMetaType::QString && c.value.toString().isNull()) {
            EXPECT_EQ(native, QVariant(QString()));  // text stays text
            continue;
        }
        // The type is compared on its own because QVariant compares numbers across types: an int 7
        // equals a qlonglong 7.
        EXPECT_EQ(native.metaType(), qt.metaType()) << show(native) << " / " << show(qt);
        EXPECT_EQ(native, qt) << show(native) << " / " << show(qt);
    }
    // Decimals are converted as literals are: exact, rounded half away from zero.
    fbnative::Statement exact(conn(), QStringLiteral("select cast(cast(? as numeric(9,2)) as varchar(20)), "
                                                     "cast(cast(? as numeric(18,6)) as varchar(30)) from rdb$database"));
    // The double nearest to 1.005 lies just below it, so rounding the binary value would give
    // 1.00; 1.01 shows that the decimal digits are what is rounded. The varchar cast makes the
    // server print what it received.
    ASSERT_TRUE(exact.exec(tx, {1.005, 1e-5}) && exact.next()) << exact.errorText().toStdString();
    EXPECT_EQ(exact.value(0).toString(), QStringLiteral("1.01"));
    EXPECT_EQ(exact.value(1).toString(), QStringLiteral("0.000010"));
}

TEST_F(FbNative, TheAttachmentTalksUtf8AsQtDoes)
{
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("select c.RDB$CHARACTER_SET_NAME from MON$ATTACHMENTS a "
                                      "join RDB$CHARACTER_SETS c on c.RDB$CHARACTER_SET_ID = a.MON$CHARACTER_SET_ID "
                                      "where a.MON$ATTACHMENT_ID = current_connection")) && q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("UTF8"));
    q.finish();
    // Qt hands its attachment over as an isc_db_handle (an unsigned int).
    const QVariant h = conn().driver()->handle();
    EXPECT_EQ(h.metaType().sizeOf(), int(sizeof(unsigned)));
}

// Rounds 1 and 3 commit and round 2 rolls back, which leaves Order_ID 1 and 3: a count of 2 and a
// sum of 4. Had another round been lost instead, the sum would be 3 or 5. Round 3 also shows that
// the statement still works after a rollback.
TEST_F(FbNative, OneStatementServesSuccessiveTransactions)
{
    const QString sql = kInsert.arg(QStringLiteral("OutRemark"), QStringLiteral("?"));
    QString err;
    std::shared_ptr<fbnative::Statement> first;
    for (int i = 1; i <= 3; ++i) {
        fbnative::Transaction tx(conn());
        auto st = fbnative::prepared(conn(), sql, err);
        ASSERT_TRUE(st) << err.toStdString();
        if (!first)
            first = st;
        EXPECT_EQ(st, first);  // prepared once, taken from the cache
        ASSERT_TRUE(st->exec(tx, {QStringLiteral("U1"), i, QStringLiteral("T"), QStringLiteral("行%1").arg(i)}))
            << st->errorText().toStdString();
        if (i == 2)
            tx.rollback();
        else
            ASSERT_TRUE(tx.commit()) << tx.errorText().toStdString();
    }
    EXPECT_EQ(fbnative::cachedCount(conn().connectionName()), 1);
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aOutMemo where OutBase_No = 'T'")), 2);
    EXPECT_EQ(db.number(QStringLiteral("select sum(Order_ID) from aOutMemo where OutBase_No = 'T'")), 4);
    EXPECT_EQ(readBack(QStringLiteral("OutRemark"), QStringLiteral("T"), 3).toString(), QStringLiteral("行3"));

    // A procedure call returns its row; a failure reads as Qt's error text of the same failure.
    fbnative::Transaction tx(conn());
    // Order_ID 1 under tag T was committed in the first round, so this insert breaks the key. The
    // failure must not count as an update conflict, because running it again would meet the same
    // key.
    auto dup = fbnative::prepared(conn(), sql, err);
    EXPECT_FALSE(dup->exec(tx, {QStringLiteral("U1"), 1, QStringLiteral("T"), QString()}));
    EXPECT_FALSE(dup->updateConflict());
    QSqlQuery q(conn());
    q.prepare(sql);
    for (const QVariant& v : QVariantList{QStringLiteral("U1"), 1, QStringLiteral("T"), QString()})
        q.addBindValue(v);
    EXPECT_FALSE(q.exec());
    EXPECT_EQ(dup->errorText(), sqlErrorText(q.lastError()));
    EXPECT_TRUE(dup->errorText().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY")));
}

// Both transactions start before either writes. A changes the row and holds it, B runs into the
// lock on a thread of its own, A commits, and B's wait ends in an update conflict. B then repeats
// the statement in the transaction it already has, with no rollback between.
TEST_F(FbNative, AConflictingUpdateRunsAgainInItsTransaction)
{
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral(
        "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', 'U1');\n"
        "insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('U1', 'X', 0);\n"
        "insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('U1', 'OUT', 0);\n")));
    SecondConnection second(QStringLiteral("fbnative_second"));
    ASSERT_NE(fbnative::attachment(second.db()), 0u) << second.db().lastError().text().toStdString();

    struct Case {
        const char* name;
        QString sql;
        QVariantList params;
    };
    const QList<Case> cases = {
        {"update", QStringLiteral("update sNoLock set Lock_Count = ? where ComUnit_ID = 'U1' and Doc_Kind = 'X'"), {}},
        {"numbering", QStringLiteral("select NEWNO from P_GetMaxNo_Out(?, ?)"), {QStringLiteral("U1"), QStringLiteral("2008-03-05")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString err;
        auto a = fbnative::prepared(conn(), c.sql, err);
        ASSERT_TRUE(a) << err.toStdString();
        auto b = fbnative::prepared(second.db(), c.sql, err);
        ASSERT_TRUE(b) << err.toStdString();
        // The count of parameters picks the case: the update leaves its list empty and gets 1 for
        // A and 2 for B, so a final Lock_Count of 2 shows that B's second run landed after A's.
        const bool numbering = c.params.size() == 2;

        fbnative::Transaction ta(conn());
        fbnative::Transaction tb(second.db());
        ASSERT_TRUE(ta.isOpen() && tb.isOpen());
        const QVariantList pa = numbering ? c.params : QVariantList{1};
        const QVariantList pb = numbering ? c.params : QVariantList{2};
        ASSERT_TRUE(a->exec(ta, pa)) << a->errorText().toStdString();
        QString noA;
        if (numbering) {
            ASSERT_TRUE(a->next()) << a->errorText().toStdString();
            noA = a->value(0).toString();
            a->close();
            fbnative::Statement line(conn(), QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('U1', 1, ?, 1)"));
            ASSERT_TRUE(line.exec(ta, {noA})) << line.errorText().toStdString();
        }

        // Atomic because the main thread reads it while B may be writing it. ok is a plain bool
        // and is read after join(), which makes B's write visible.
        std::atomic<bool> done{false};
        bool ok = true;
        std::thread waiter([&] {
            ok = b->exec(tb, pb) && (!numbering || b->next());
            done = true;
        });
        // Gives B time to reach the lock; done must still be false, or B did not wait and there
        // was no conflict to test.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(done) << "B waits on A's lock";
        ASSERT_TRUE(ta.commit()) << ta.errorText().toStdString();
        waiter.join();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(b->updateConflict()) << b->errorText().toStdString();
        EXPECT_TRUE(saveConflict(b->errorText())) << b->errorText().toStdString();

        // The same statement once more in the same transaction: it now sees A's commit.
        ASSERT_TRUE(b->exec(tb, pb)) << b->errorText().toStdString();
        // For 2008-03-05 the expected numbers start with 0803 and count on: A got 080300001, so
        // B's second run must give 080300002 and not the same number again.
        if (numbering) {
            ASSERT_TRUE(b->next()) << b->errorText().toStdString();
            EXPECT_EQ(noA, QStringLiteral("080300001"));
            EXPECT_EQ(b->value(0).toString(), QStringLiteral("080300002"));
        }
        b->close();
        ASSERT_TRUE(tb.commit()) << tb.errorText().toStdString();
        if (!numbering)
            EXPECT_EQ(db.number(QStringLiteral("select Lock_Count from sNoLock where ComUnit_ID = 'U1' and Doc_Kind = 'X'")), 2);
    }
}

TEST_F(FbNative, AReopenedConnectionPreparesAgain)
{
    SecondConnection second(QStringLiteral("fbnative_reopen"));
    QSqlDatabase db2 = second.db();
    const QString sql = QStringLiteral("select count(*) from aOutMemo where OutBase_No = ?");
    QString err;
    auto before = fbnative::prepared(db2, sql, err);
    ASSERT_TRUE(before) << err.toStdString();
    const unsigned oldHandle = fbnative::attachment(db2);

    db2.close();
    EXPECT_EQ(fbnative::attachment(db2), 0u);
    EXPECT_FALSE(fbnative::prepared(db2, sql, err));
    ASSERT_TRUE(db2.open());
    EXPECT_NE(fbnative::attachment(db2), oldHandle);

    auto after = fbnative::prepared(db2, sql, err);
    ASSERT_TRUE(after) << err.toStdString();
    // before is still held here, so the new object cannot reuse its address and comparing the
    // pointers is conclusive; the same goes for after at the end.
    EXPECT_NE(after, before);
    EXPECT_FALSE(before->isValid());  // its attachment went, and its handle with it
    fbnative::Transaction tx(db2);
    EXPECT_FALSE(before->exec(tx, {QStringLiteral("X")}));
    ASSERT_TRUE(after->exec(tx, {QStringLiteral("X")}) && after->next()) << after->errorText().toStdString();
    EXPECT_EQ(after->value(0).toLongLong(), 0);
    after->close();
    tx.commit();

    // Forgetting the connection drops its statements.
    fbnative::forget(db2.connectionName());
    EXPECT_EQ(fbnative::cachedCount(db2.connectionName()), 0);
    auto again = fbnative::prepared(db2, sql, err);
    EXPECT_NE(again, after);
}

}  // namespace PRADOMI_TEST_FILE
