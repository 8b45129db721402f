// A document saved as statements with bound values (SaveBatch) against the same document saved as
// text with its values pasted in, and several calls saved as one (SaveScope): retried whole when
// they meet another workstation's save, rolled back whole when one fails.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <thread>

#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

TestDatabase::Options docOptions()
{
    return TestDatabase::statementsOptions(QStringLiteral("savebatch"), [] {
        return QStringList{
            QStringLiteral("create table SB_DOC (Doc_No varchar(20), RowNo integer, Txt varchar(200), Memo varchar(50), "
                           "D date, TS timestamp, Amt double precision, Num numeric(18,4))"),
            QStringLiteral("create sequence G_SB"),
            QStringLiteral("create table SB_LOCK (ID integer not null primary key, N integer)"),
            QStringLiteral("insert into SB_LOCK values (1, 0)"),
            QStringLiteral("create exception E_SB_CONFLICT 'deadlock update conflicts with concurrent update'"),
            QStringLiteral("create procedure SB_LINE (DOCNO varchar(20), LINETXT varchar(200)) returns (R varchar(20)) as "
                           "begin insert into SB_DOC (Doc_No, RowNo, Txt) values (:DOCNO, 9, :LINETXT); R = :DOCNO; suspend; end"),
        };
    });
}

const QString kInsert = QStringLiteral(
    "insert into SB_DOC (Doc_No, RowNo, Txt, Memo, D, TS, Amt, Num) values (?, ?, ?, ?, ?, ?, ?, ?)");
const QString kNumber = QStringLiteral("select gen_id(G_SB, 1) from RDB$DATABASE");

SaveBatch document()
{
    const QVariant null;
    const QDate d(2008, 3, 10);
    const QDateTime ts(d, QTime(13, 45, 7));
    SaveBatch b;
    b.addNumber(kNumber);
    const QList<QVariantList> lines = {
        {QStringLiteral("O'Brien; drop table SB_DOC;--"), QStringLiteral("it''s"), d, ts, 0.1, 12345.678},
        {QStringLiteral("阿莫西林胶囊 0.25g*24粒"), QString(""), d.addDays(1), null, 12345.678, 0.0001},
        {QString(""), null, null, ts, -3.25, -7.5},
        {QStringLiteral("/* not a comment */ ? :RltNo"), QStringLiteral("\\n"), QDate(1900, 1, 1), ts, 1e15, 99999999.9999},
    };
    int row = 0;
    for (const QVariantList& l : lines)
        b.add(kInsert, QVariantList{SaveBatch::number(), ++row} + l);
    return b;
}

QList<QVariantList> rowsOf(const TestDatabase& db, const QString& no)
{
    QSqlQuery q(db.db());
    q.prepare(QStringLiteral("select RowNo, Txt, Memo, D, TS, Amt, Num, Txt is null, Memo is null from SB_DOC "
                             "where Doc_No = ? order by RowNo"));
    q.addBindValue(no);
    q.exec();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        rows << r;
    }
    return rows;
}

}  // namespace

TEST(SaveBatch, StoresTheSameRowsAsTheTextOfTheSameDocument)
{
    TestDatabase db(docOptions());
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    const SaveBatch b = document();
    ASSERT_TRUE(b.error().isEmpty()) << b.error();

    QString boundNo;
    ASSERT_TRUE(TMVarsSql::ExecSaveBatch(b, &boundNo)) << msgs.last();
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(b.text(true))) << msgs.last();
    const QString textNo = CodeResult.crNewNo;
    EXPECT_EQ(boundNo, QStringLiteral("1"));
    EXPECT_EQ(textNo, QStringLiteral("2"));

    const QList<QVariantList> bound = rowsOf(db, boundNo), text = rowsOf(db, textNo);
    ASSERT_EQ(bound.size(), 4);
    EXPECT_EQ(bound, text);
    EXPECT_EQ(bound[0][1].toString(), QStringLiteral("O'Brien; drop table SB_DOC;--"));
    EXPECT_EQ(bound[1][2].toString(), QString());
    EXPECT_FALSE(bound[1][8].toBool()) << "empty text is not NULL";
    EXPECT_TRUE(bound[2][8].toBool());

    // A selectable procedure does its work only when its row is fetched.
    SaveBatch proc;
    proc.addNumber(kNumber).add(QStringLiteral("select R from SB_LINE(?, ?)"), {SaveBatch::number(), QStringLiteral("过程")});
    QString procNo;
    ASSERT_TRUE(TMVarsSql::ExecSaveBatch(proc, &procNo)) << msgs.last();
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from SB_DOC where Doc_No = '%1' and Txt = '过程'").arg(procNo)), 1);
    EXPECT_EQ(msgs.shown.size(), 0);
}

TEST(SaveBatch, TextOfEachDialect)
{
    SaveBatch b;
    b.addNumber(QStringLiteral("select * from P_NO('01')"))
        .add(QStringLiteral("insert into T (No, A, B, C, D) values (?, ?, ?, ?, ?)"),
             {SaveBatch::number(), QStringLiteral("a'b"), QVariant(), 2.5, QDate(2008, 3, 10)});
    EXPECT_EQ(b.text(true), QStringLiteral("select * from P_NO('01') into RltNo;\n"
                                           "insert into T (No, A, B, C, D) values (:RltNo, 'a''b', NULL, 2.5, '2008-03-10');\n"));
    EXPECT_EQ(b.text(false).section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("insert into T (No, A, B, C, D) values (@NewNo, 'a''b', NULL, 2.5, '2008-03-10')"));

    // A question mark inside a literal or a comment is no placeholder.
    SaveBatch marks;
    marks.add(QStringLiteral("update T set A=? /* why? */ where B='?' and C=? -- and D=?\n and E=?"), {1, QStringLiteral("x?"), 3});
    EXPECT_EQ(marks.text(true),
              QStringLiteral("update T set A=1 /* why? */ where B='?' and C='x?' -- and D=?\n and E=3;\n"));
}

// A batch built wrongly is not run: it says why, and nothing is saved.
TEST(SaveBatch, RefusesANumberUsedBeforeItIsTakenOrTakenTwice)
{
    TestDatabase db(docOptions());
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    SaveBatch early;
    early.add(kInsert, {SaveBatch::number(), 1, {}, {}, {}, {}, {}, {}}).addNumber(kNumber);
    SaveBatch twice;
    twice.addNumber(kNumber).addNumber(kNumber);
    for (const SaveBatch* b : {&early, &twice}) {
        EXPECT_FALSE(b->error().isEmpty());
        EXPECT_FALSE(TMVarsSql::ExecSaveBatch(*b));
    }
    EXPECT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(db.number("select count(*) from SB_DOC"), 0);
    EXPECT_EQ(db.number("select gen_id(G_SB, 0) from RDB$DATABASE"), 0);
}

// Firebird takes a text literal of FbMaxLiteralChars characters and no longer: a bound value or
// a literal of the statement text that would be longer is refused before anything is sent, as the
// text executors refuse it; quotes doubled inside a literal count once.
TEST(SaveBatch, ALiteralLongerThanTheLimitIsRefusedWhole)
{
    TestDatabase db(docOptions());
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    const QString refusal = QStringLiteral("内容过长：单项文字不能超过%1个字符，未执行！").arg(FbMaxLiteralChars);
    const QString tooLong(FbMaxLiteralChars + 1, QLatin1Char('x'));
    const QString line = QStringLiteral("insert into SB_DOC (Doc_No, RowNo) values (?, 1)");
    const QString quotes(8000, QLatin1Char('\''));  // twice as long once written as a literal
    const QString fits = QStringLiteral("select char_length(cast(? as varchar(8000))) from RDB$DATABASE");
    struct Case {
        const char* what;
        SaveBatch batch;
        bool refused;
    };
    const Case cases[] = {
        {"a bound value", SaveBatch().addNumber(kNumber).add(line, {SaveBatch::number()}).add(kInsert,
             {SaveBatch::number(), 2, tooLong, {}, {}, {}, {}, {}}), true},
        {"a literal of the text", SaveBatch().addNumber(kNumber).add(line, {SaveBatch::number()})
             .add(QStringLiteral("update SB_DOC set Memo = '%1' where RowNo = 7").arg(tooLong)), true},
        {"long text, literals that fit", SaveBatch().addNumber(kNumber).add(line, {SaveBatch::number()})
             .add(fits, {quotes}).add(fits, {quotes}).add(fits, {quotes}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages msgs;
        EXPECT_GT(c.batch.text(true).size(), FbMaxLiteralChars);
        EXPECT_EQ(TMVarsSql::ExecSaveBatch(c.batch), !c.refused) << msgs.last();
        EXPECT_EQ(msgs.shown.size(), c.refused ? 1 : 0);
        if (c.refused)
            EXPECT_EQ(msgs.last(), refusal);
    }
    EXPECT_EQ(db.number("select count(*) from SB_DOC"), 1);
    EXPECT_FALSE(QFile::exists(TMVarsSql::SqlLogPath()));  // refused, not failed
}

// Three calls as one save while another workstation holds the lock row that the second call
// updates, and commits while that call waits: the call runs again at once in the save's READ
// COMMITTED transaction, sees the committed row, and the save lands once without a message.
TEST(SaveScope, ACallWaitingOnAnotherSaveGoesOnWhenItCommits)
{
    TestDatabase db(docOptions());
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;

    std::atomic<int> stage{0};
    std::thread other([&] {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("other"));
            c.setDatabaseName(db.dbFile());
            c.setUserName(QStringLiteral("SYSDBA"));
            c.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (c.open() && c.transaction()) {
                QSqlQuery(c).exec(QStringLiteral("update SB_LOCK set N = N + 100 where ID = 1"));
                stage = 1;
                while (stage < 2)
                    std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                c.commit();
            }
            stage = 3;
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    });
    while (stage == 0)
        std::this_thread::yield();
    ASSERT_EQ(stage, 1) << "the other workstation could not attach";

    const SaveOutcome r = SaveScope::run([&] {
        stage = std::max(int(stage), 2);
        SaveBatch head;
        head.addNumber(kNumber).add(kInsert, {SaveBatch::number(), 0, QStringLiteral("头"), {}, {}, {}, {}, {}});
        QString no;
        if (!TMVarsSql::ExecSaveBatch(head, &no))
            return false;
        if (!TMVarsSql::ExecSql(QStringLiteral("update SB_LOCK set N = N + 1 where ID = 1")))
            return false;
        SaveBatch line;
        line.add(kInsert, {no, 1, QStringLiteral("行"), {}, {}, {}, {}, {}});
        return TMVarsSql::ExecSaveBatch(line);
    });
    other.join();

    EXPECT_TRUE(r.ok) << msgs.last();
    EXPECT_EQ(r.attempts, 1);
    EXPECT_EQ(msgs.shown.size(), 0) << msgs.last();
    EXPECT_EQ(db.number("select N from SB_LOCK"), 101);
    EXPECT_EQ(r.no, QStringLiteral("1"));
    EXPECT_EQ(db.number("select count(*) from SB_DOC where Doc_No = '1'"), 2);
}

// A conflict that running the one statement again cannot mend (the engine's deadlock) rolls the
// body back and runs it again whole: it lands once, and the number comes back to the caller.
TEST(SaveScope, ABodyMeetingADeadlockRunsAgainWholeAndLandsOnce)
{
    TestDatabase db(docOptions());
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    int runs = 0;
    const SaveOutcome r = SaveScope::run([&] {
        ++runs;
        SaveBatch head;
        head.addNumber(kNumber).add(kInsert, {SaveBatch::number(), 0, QStringLiteral("头"), {}, {}, {}, {}, {}});
        QString no;
        if (!TMVarsSql::ExecSaveBatch(head, &no) || !TMVarsSql::ExecSql(QStringLiteral("update SB_LOCK set N = N + 1")))
            return false;
        if (runs == 1)
            return TMVarsSql::ExecSql(QStringLiteral("execute block as begin exception E_SB_CONFLICT; end"));
        SaveBatch line;
        line.add(kInsert, {no, 1, QStringLiteral("行"), {}, {}, {}, {}, {}});
        return TMVarsSql::ExecSaveBatch(line);
    });
    EXPECT_TRUE(r.ok) << msgs.last();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(r.attempts, 2);
    EXPECT_EQ(msgs.shown.size(), 0) << msgs.last();
    EXPECT_EQ(db.number("select N from SB_LOCK"), 1);
    EXPECT_EQ(r.no, QStringLiteral("2")) << "a sequence is not undone with the first run";
    EXPECT_EQ(db.number("select count(*) from SB_DOC"), 2);
    EXPECT_EQ(db.number("select count(*) from SB_DOC where Doc_No = '2'"), 2);
}

// A body whose later call fails leaves nothing and shows that one failure once; a body that gives
// up by itself leaves nothing and shows nothing more.
TEST(SaveScope, AFailingOrRefusingBodyLeavesNothing)
{
    TestDatabase db(docOptions());
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    for (const bool fails : {true, false}) {
        msgs.clear();
        const SaveOutcome r = SaveScope::run([&] {
            SaveBatch head;
            head.addNumber(kNumber).add(kInsert, {SaveBatch::number(), 0, QStringLiteral("头"), {}, {}, {}, {}, {}});
            if (!TMVarsSql::ExecSaveBatch(head))
                return false;
            if (!fails)
                return false;
            TMVarsSql::ExecSqlTran(QStringLiteral("insert into SB_NONE values (1);"));
            return TMVarsSql::ExecSql(QStringLiteral("update SB_LOCK set N = 5"));
        });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.attempts, 1);
        EXPECT_EQ(db.number("select count(*) from SB_DOC"), 0);
        EXPECT_EQ(db.number("select N from SB_LOCK"), 0);
        ASSERT_EQ(msgs.shown.size(), fails ? 1 : 0);
        if (fails)
            EXPECT_TRUE(msgs.last().contains(QStringLiteral("SB_NONE"))) << msgs.last();
    }
}

}  // namespace PRADOMI_TEST_FILE
