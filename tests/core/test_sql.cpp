// The executors on a fresh database: embedded, and through a private Firebird server.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/msghost.h"
#include "core/sqlsplit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "support/firebirdserver.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A document line table, a numbering procedure and a booking procedure, as a save batch uses them.
const char* kSchema = R"(
create table DocLine (Doc_No varchar(20), RowNo integer, Goods varchar(200), Num double precision);
create table StockBook (Goods varchar(200), Num double precision);
create table DocNo (Kind char(1), LastNo integer);
insert into DocNo values ('A', 0);
create table Kept (Txt varchar(5000), Num double precision, Dt timestamp, N integer, Tag varchar(10), Abc varchar(30));
SET TERM ^ ;
create procedure P_NEWNO (Kind char(1)) returns (CUR_NO varchar(20)) as
declare variable n integer;
begin
  update DocNo set LastNo = LastNo + 1 where Kind = :Kind;
  select LastNo from DocNo where Kind = :Kind into :n;
  CUR_NO = :Kind || lpad(n, 5, '0');
  suspend;
end^
create procedure P_BOOK (Goods varchar(200), Num double precision) as
begin
  insert into StockBook values (:Goods, :Num);
end^
create procedure P_KEEP (Txt varchar(5000), Num double precision, Dt timestamp, N integer, Tag varchar(10),
  A varchar(10), B varchar(10), C varchar(10))
returns (CUR_NO varchar(20)) as
begin
  insert into Kept values (:Txt, :Num, :Dt, :N, :Tag, :A || '/' || :B || '/' || :C);
  CUR_NO = :Tag;
  suspend;
  insert into StockBook values ('after ' || :Tag, 1);
end^
create procedure P_TWO returns (CUR_NO varchar(20)) as
begin CUR_NO = 'R1'; suspend; CUR_NO = 'R2'; suspend; end^
SET TERM ; ^
)";

// The suite's parameter: the same test bodies run once against the embedded engine and once
// through the private server.
enum class Where { Embedded, Server };

class Executors : public ::testing::TestWithParam<Where> {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a server that
    // did not start or on a database that was not built. Only the Server case fills o.server; the
    // Embedded case leaves the option as scriptOptions returned it.
    void SetUp() override
    {
        TestDatabase::Options o = TestDatabase::scriptOptions(QStringLiteral("executors"), QString::fromUtf8(kSchema));
        if (GetParam() == Where::Server) {
            o.server = FirebirdServer::shared();
            if (!o.server)
                FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
        }
        db = std::make_unique<TestDatabase>(o);
        ASSERT_TRUE(db->ok()) << db->error().toStdString();
    }
    // Runs after the test body has returned, so the body's local queries and transaction scopes
    // are already destroyed when the database goes.
    void TearDown() override { db.reset(); }

    // Pastes the table name into the text, so it must be a plain identifier. The count is read
    // through TestDatabase and not through an executor, which keeps the check apart from the code
    // being tested.
    long long count(const QString& table) { return db->number(QStringLiteral("select count(*) from ") + table); }
    QString sqlLog() const
    {
        QString text;
        TMVarsFiles::ReadTextFile(TMVarsSql::SqlLogPath(), text);
        return text;
    }
    // One line of a document: the line and its stock booking.
    static QString line(int row, const QString& no = QStringLiteral("' || :RltNo || '"))
    {
        // The default number closes the literal, joins :RltNo and opens a new one: '%1' becomes ''
        // || :RltNo || '', which takes the number selected earlier in the same batch. A plain
        // number such as X1 simply becomes 'X1'. The goods literal fills both places of %3, so one
        // call yields two statements: the line and its booking.
        return QStringLiteral("insert into DocLine values ('%1', %2, %3, 1); execute procedure P_BOOK(%3, 1);\n")
            .arg(no).arg(row).arg(SQLLang.Quote(QStringLiteral("货品%1").arg(row)));
    }

    // Owned by the fixture and built anew in SetUp, so the numbers and counts that the tests
    // expect start from the state kSchema leaves: LastNo 0 and empty line, booking and Kept
    // tables.
    std::unique_ptr<TestDatabase> db;
};

TEST_P(Executors, ExecSqlTranCommitsABatch)
{
    ScriptedMessages msgs;
    // Three lines make six statements, so three rows are expected in each of the two tables. The
    // number is a fixed X1 because nothing in this batch selects into RltNo.
    const QString batch = line(1, QStringLiteral("X1")) + line(2, QStringLiteral("X1")) + line(3, QStringLiteral("X1"));
    EXPECT_TRUE(TMVarsSql::ExecSqlTran(batch));
    EXPECT_EQ(count(QStringLiteral("DocLine")), 3);
    EXPECT_EQ(count(QStringLiteral("StockBook")), 3);
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_P(Executors, AFailingLastStatementLeavesNothing)
{
    ScriptedMessages msgs;
    // The four statements before the last are valid and would leave two rows in each table if they
    // were kept. The zero counts below therefore show that one failure undoes the whole batch.
    const QString batch = line(1, QStringLiteral("X1")) + line(2, QStringLiteral("X1"))
                          + QStringLiteral("insert into NoSuchTable values (1);");
    EXPECT_FALSE(TMVarsSql::ExecSqlTran(batch));
    EXPECT_EQ(count(QStringLiteral("DocLine")), 0);
    EXPECT_EQ(count(QStringLiteral("StockBook")), 0);
    // One failure gives one box, not one for each statement. Its text carries the "1: " prefix,
    // the engine's own error naming the table, and the hint about forbidden characters.
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("1: "))) << qPrintable(msgs.last());
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("NOSUCHTABLE"), Qt::CaseInsensitive)) << qPrintable(msgs.last());
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("执行失败，请检查是否录入了非法字符？分号和单引号是非法字符")));
    // The log starts with the batch exactly as the caller passed it, not with some rewritten form
    // of it.
    EXPECT_TRUE(sqlLog().startsWith(batch)) << qPrintable(sqlLog());
}

TEST_P(Executors, ExecSqlGetNoReturnsTheProcedureNumber)
{
    ScriptedMessages msgs;
    // P_NEWNO raises LastNo from 0 to 1, pads it to five digits and puts the kind in front: 'A'
    // and '00001' give A00001. The select must stand first, because the lines after it refer to
    // :RltNo.
    const QString batch = QStringLiteral("select CUR_NO from P_NEWNO('A') into RltNo;\n") + line(1) + line(2);
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(batch));
    EXPECT_EQ(CodeResult.crNewNo, QStringLiteral("A00001"));
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocLine where Doc_No = 'A00001'")), 2);
    // The same text run again gives A00002: the first save's raised LastNo was committed, and
    // crNewNo is replaced on each successful save.
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(batch));
    EXPECT_EQ(CodeResult.crNewNo, QStringLiteral("A00002"));
}

TEST_P(Executors, AnEmptyDocumentNumberIsAFailure)
{
    ScriptedMessages msgs;
    // The condition 1 = 0 makes the select return no row, so no number reaches RltNo although no
    // statement raises an SQL error. The insert stands before it so that there is something to
    // undo.
    const QString batch = QStringLiteral("insert into DocLine values ('', 1, 'a', 1);\n"
                                         "select CUR_NO from P_NEWNO('Z') where 1 = 0 into RltNo;");
    EXPECT_FALSE(TMVarsSql::ExecSqlGetNo(batch));
    EXPECT_TRUE(CodeResult.crNewNo.isEmpty());
    EXPECT_EQ(count(QStringLiteral("DocLine")), 0);
    EXPECT_EQ(msgs.last(), QStringLiteral("执行失败！返回单据号为空"));
    // No engine error exists here, so the log begins with the message itself, followed by the text
    // of the batch.
    EXPECT_TRUE(sqlLog().startsWith(QStringLiteral("执行失败！返回单据号为空：insert"))) << qPrintable(sqlLog());
}

TEST_P(Executors, ALongDocumentSavesWholeInOneTransaction)
{
    ScriptedMessages msgs;
    // 300 lines: 600 statements, far more references than one block may hold.
    QString lines;
    for (int r = 1; r <= 300; ++r)
        lines += line(r);
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(QStringLiteral("select CUR_NO from P_NEWNO('A') into RltNo;\n") + lines))
        << qPrintable(msgs.last());
    EXPECT_EQ(CodeResult.crNewNo, QStringLiteral("A00001"));
    // Every block got the number read by the first.
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocLine where Doc_No = 'A00001'")), 300);
    EXPECT_EQ(count(QStringLiteral("StockBook")), 300);

    // The same with a failure in the very last statement: nothing of it stays, not even the number.
    EXPECT_FALSE(TMVarsSql::ExecSqlGetNo(QStringLiteral("select CUR_NO from P_NEWNO('A') into RltNo;\n") + lines
                                         + QStringLiteral("insert into DocLine values (1, 2);")));
    EXPECT_EQ(count(QStringLiteral("DocLine")), 300);
    // The first save left LastNo at 1. The failed one raised it to 2 inside its transaction, and
    // the rollback puts it back to 1, so no number is lost to a failed save.
    EXPECT_EQ(db->number(QStringLiteral("select LastNo from DocNo")), 1);

    QString plain;
    // The same size without a number to hand over, for ExecSqlTran: 300 more lines bring both
    // tables from 300 to 600 rows, and the failing repeat after it must leave them there.
    for (int r = 1; r <= 300; ++r)
        plain += line(r, QStringLiteral("B1"));
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(plain));
    EXPECT_EQ(count(QStringLiteral("DocLine")), 600);
    EXPECT_FALSE(TMVarsSql::ExecSqlTran(plain + QStringLiteral("update NoSuchTable set a = 1;")));
    EXPECT_EQ(count(QStringLiteral("DocLine")), 600);
    EXPECT_EQ(count(QStringLiteral("StockBook")), 600);
}

// On the embedded database a batch of procedure calls with many literal arguments runs statement
// by statement, the literals bound; a batch with PSQL of its own (and every batch through a server)
// runs in blocks. Both store the same values and end the same way.
TEST_P(Executors, StatementByStatementAndInBlocksAlike)
{
    ScriptedMessages msgs;
    // The calls form a chain: P_KEEP returns its Tag as CUR_NO, which lands in RltNo and is the
    // Tag of the next call. The tag given to the first call thus marks all five Kept rows and
    // becomes the Doc_No of the last insert. A value lost between two statements would show up as
    // missing rows.
    const QString calls = QStringLiteral(
        "select CUR_NO from P_KEEP('it''s; 药 -- x /* y */', 0.29, '2008-03-10 12:34:56', 7, '%1', 'a', 'b', 'c') into RltNo;\n"
        "select CUR_NO from P_KEEP('', -1.5, '2008-03-10', '-3', :RltNo, 'a', '', 'c') into RltNo;\n"
        "select CUR_NO from P_KEEP(NULL, .5, NULL, NULL, :RltNo, 'a', 'b', 'c') into RltNo;\n"
        "select CUR_NO from P_KEEP('%2', 1e3, '10.03.2008', 2.5, :RltNo, 'a', 'b', 'c') into RltNo;\n"
        "select CUR_NO from P_KEEP('%3', 0.1, '2008-03-10', 1, :RltNo, 'a', 'b', 'c') into RltNo;\n"
        "insert into DocLine values (:RltNo, 1, 'x', 1);\n");
    // The condition is never true, so nothing is deleted. The line is there because an IF is PSQL
    // and cannot be sent as a statement of its own, which forces the block route for otherwise
    // identical calls.
    const QString inBlock = QStringLiteral("if (1 = 0) then delete from Kept;\n");
    // The first batch runs statement by statement, the second in blocks.
    const QString longText = QString(4500, QChar(0x836F));
    const QString mid = QString(300, QLatin1Char('m'));
    // Pins the route of each batch first. Without these two checks both batches could take the
    // same route, and the comparison below would prove nothing.
    EXPECT_TRUE(sqlsplit::directBatch(sqlsplit::splitBatch(calls.arg(QStringLiteral("D"), longText, mid)), true));
    EXPECT_FALSE(sqlsplit::directBatch(sqlsplit::splitBatch(inBlock + calls.arg(QStringLiteral("B"), longText, mid)), true));
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(calls.arg(QStringLiteral("D"), longText, mid))) << qPrintable(msgs.last());
    EXPECT_EQ(CodeResult.crNewNo, QStringLiteral("D"));
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(inBlock + calls.arg(QStringLiteral("B"), longText, mid))) << qPrintable(msgs.last());
    EXPECT_EQ(CodeResult.crNewNo, QStringLiteral("B"));

    const auto kept = [&](const char* tag) {
        // Tag is left out of the columns because it is what differs between the two batches, so
        // the row lists can be compared directly. The five Num values differ, which makes the
        // order certain.
        return sqlrows::rows(*db, QStringLiteral("select Txt, Num, Dt, N, Abc from Kept where Tag = '%1' order by Num").arg(QLatin1String(tag)));
    };
    const QList<QVariantMap> direct = kept("D");
    ASSERT_EQ(direct.size(), 5);
    EXPECT_EQ(direct, kept("B"));
    // Sorted by Num the calls come back as second (-1.5), fifth (0.1), first (0.29), third (0.5)
    // and fourth (1000). Row 0 is therefore the call with the empty text, which must stay an empty
    // string and not turn into NULL.
    EXPECT_EQ(direct[0].value("TXT").toString(), QString());
    EXPECT_FALSE(direct[0].value("TXT").isNull());
    // The call passed the text '-3' for an integer parameter, so the conversion has to happen on
    // the bound route as it does for a literal in a block.
    EXPECT_EQ(direct[0].value("N").toInt(), -3);
    // The middle argument is an empty string, so 'a' || '/' || '' || '/' || 'c' gives a//c. Had it
    // arrived as NULL, the whole concatenation would be NULL.
    EXPECT_EQ(direct[0].value("ABC").toString(), QStringLiteral("a//c"));
    EXPECT_EQ(direct[1].value("TXT").toString(), mid);
    // Compared for exact equality: the number must arrive as the double nearest to 0.29, with no
    // digits lost on the way.
    EXPECT_EQ(direct[2].value("NUM").toDouble(), 0.29);
    EXPECT_EQ(direct[2].value("TXT").toString(), QStringLiteral("it's; 药 -- x /* y */"));
    EXPECT_EQ(direct[2].value("DT").toDateTime(), QDateTime(QDate(2008, 3, 10), QTime(12, 34, 56)));
    // The counterpart of row 0: a NULL argument stays NULL and is not stored as an empty text.
    EXPECT_TRUE(direct[3].value("TXT").isNull());
    EXPECT_EQ(direct[3].value("NUM").toDouble(), 0.5);
    EXPECT_EQ(direct[4].value("TXT").toString(), longText);
    // 2.5 given for an integer parameter is stored as 3, rounded and not cut off.
    EXPECT_EQ(direct[4].value("N").toInt(), 3);
    // The dotted text '10.03.2008' is read as day, month, year, so it is 10 March and not 3
    // October.
    EXPECT_EQ(direct[4].value("DT").toDateTime(), QDateTime(QDate(2008, 3, 10), QTime(0, 0)));
    // Each call ran to its end, past the row it handed back.
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from StockBook where Goods starting with 'after'")), 10);
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocLine where Doc_No in ('D', 'B')")), 2);

    // A select into the number that finds two rows fails the whole save either way.
    for (const QString& prefix : {QString(), inBlock}) {
        EXPECT_FALSE(TMVarsSql::ExecSqlGetNo(prefix + calls.arg(QStringLiteral("X"), longText, mid)
                                             + QStringLiteral("select CUR_NO from P_TWO into RltNo;")));
        EXPECT_TRUE(msgs.last().contains(QStringLiteral("multiple rows in singleton select"), Qt::CaseInsensitive))
            << qPrintable(msgs.last());
        EXPECT_EQ(db->number(QStringLiteral("select count(*) from Kept where Tag = 'X'")), 0);
        EXPECT_TRUE(CodeResult.crNewNo.isEmpty());
    }
}

TEST_P(Executors, ASaveScopeSpansSeveralCalls)
{
    ScriptedMessages msgs;
    QString rest;
    for (int r = 2; r <= 120; ++r)
        rest += line(r, QStringLiteral("DOCNO"));
    {
        DbTransaction save(TMVarsSql::Connection());
        ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(QStringLiteral("select CUR_NO from P_NEWNO('A') into RltNo;\n") + line(1)));
        const QString no = CodeResult.crNewNo;
        ASSERT_EQ(no, QStringLiteral("A00001"));
        // replace() changes the string it is called on, so it works on a copy and rest keeps its
        // placeholder for the second scope.
        EXPECT_TRUE(TMVarsSql::ExecSqlTran(QString(rest).replace(QStringLiteral("DOCNO"), no)));
        EXPECT_TRUE(save.commit());
    }
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocLine where Doc_No = 'A00001'")), 120);

    {
        DbTransaction save(TMVarsSql::Connection());
        ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(QStringLiteral("select CUR_NO from P_NEWNO('A') into RltNo;\n") + line(1)));
        const QString no = CodeResult.crNewNo;
        EXPECT_EQ(no, QStringLiteral("A00002"));
        EXPECT_FALSE(TMVarsSql::ExecSqlTran(QString(rest).replace(QStringLiteral("DOCNO"), no) + QStringLiteral("insert into DocLine values (1);")));
        // Once a call inside the scope has failed, commit() returns false, so a caller that
        // ignored the failed call still learns that nothing was saved.
        EXPECT_FALSE(save.commit());
    }
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocLine where Doc_No = 'A00002'")), 0);
    // LastNo is 1 from the first scope only: A00002 was handed out in the second but never
    // committed.
    EXPECT_EQ(db->number(QStringLiteral("select LastNo from DocNo")), 1);
}

// A commit the engine refuses (a unique index laid over duplicates fails only at the commit) ends
// rolled back: no transaction of the connection stays open behind the failure, holding what it
// changed, and the connection goes on committing.
TEST_P(Executors, ACommitTheEngineRefusesLeavesNoTransactionOpen)
{
    QSqlDatabase conn = TMVarsSql::Connection();
    const QString openTransactions =
        QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = current_connection");
    // Lays the index in a scope of its own and returns the result of the commit. The exec is
    // expected to succeed even over duplicates, and the error text is taken from the scope after
    // the commit, while the scope still lives.
    auto layIndex = [&](QString* error) {
        DbTransaction tx(conn);
        QSqlQuery q(conn);
        EXPECT_TRUE(q.exec(QStringLiteral("create unique index UX_DOCNO on DocNo (Kind)"))) << sqlErrorText(q.lastError());
        q.finish();
        const bool ok = tx.commit();
        *error = tx.errorText();
        return ok;
    };
    {
        // Adds a second row of kind A beside the one from kSchema, so that a unique index on Kind
        // cannot be built. It is committed on its own, so the refusal later concerns the index
        // alone.
        DbTransaction tx(conn);
        QSqlQuery q(conn);
        ASSERT_TRUE(q.exec(QStringLiteral("insert into DocNo values ('A', 7)")));
        q.finish();
        ASSERT_TRUE(tx.commit()) << tx.errorText();
    }
    QString error;
    EXPECT_FALSE(layIndex(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("UX_DOCNO"))) << qPrintable(error);
    // The query counts the transaction it runs in itself, so 1 is the lowest possible answer. One
    // left open by the refused commit would make it 2.
    EXPECT_EQ(db->number(openTransactions), 1);  // the reading one
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'UX_DOCNO'")), 0);

    {
        // Removes the duplicate through the same connection, which shows that it still commits.
        // The index can then be built, and the final count of one row confirms that the delete was
        // kept.
        DbTransaction tx(conn);
        QSqlQuery q(conn);
        ASSERT_TRUE(q.exec(QStringLiteral("delete from DocNo where LastNo = 7"))) << sqlErrorText(q.lastError());
        q.finish();
        ASSERT_TRUE(tx.commit()) << tx.errorText();
    }
    EXPECT_TRUE(layIndex(&error)) << qPrintable(error);
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'UX_DOCNO'")), 1);
    EXPECT_EQ(db->number(openTransactions), 1);
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocNo")), 1);
}

TEST_P(Executors, EmptyTexts)
{
    ScriptedMessages msgs;
    EXPECT_TRUE(TMVarsSql::ExecSqlTran(QString()));
    EXPECT_TRUE(TMVarsSql::ExecSql(QString()));
    EXPECT_TRUE(TMVarsSql::ExecScript(QString()));
    EXPECT_TRUE(TMVarsSql::ExecSqlGetNo(QString()));
    // ExecProc is the exception: an empty call returns false where the others return true, but it
    // shows no box either.
    EXPECT_FALSE(TMVarsSql::ExecProc(QString()));
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(TMVarsSql::OpenSql(q, QStringLiteral("   ")));
    // The preset value shows that an empty text leaves the caller's variable alone. A query that
    // runs and finds no row clears it instead, as ReadsAndTheirFailures checks.
    QString value = QStringLiteral("kept");
    EXPECT_TRUE(TMVarsSql::GetSqlValue(QString(), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(TMVarsSql::SqlLogPath()));
}

TEST_P(Executors, ReadsAndTheirFailures)
{
    ScriptedMessages msgs;
    // The blanks around the name are stored on purpose: both readers are expected to return the
    // text trimmed.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into DocLine values ('N1', 1, '  阿司匹林  ', 2.5);")));
    QString value;
    EXPECT_TRUE(TMVarsSql::GetSqlValue(QStringLiteral("select Goods, Num from DocLine"), value));
    EXPECT_EQ(value, QStringLiteral("阿司匹林"));
    // RowValues is shared state that each call fills anew in the order of the select list, here
    // Goods, Num, RowNo, with numbers as text. GetSqlValue above takes the first column and
    // ignores Num.
    EXPECT_TRUE(TMVarsSql::GetSqlValues(QStringLiteral("select Goods, Num, RowNo from DocLine")));
    EXPECT_EQ(TMVarsSql::RowValues, QStringList({QStringLiteral("阿司匹林"), QStringLiteral("2.5"), QStringLiteral("1")}));

    // No row is an answer: empty.
    value = QStringLiteral("x");
    EXPECT_TRUE(TMVarsSql::GetSqlValue(QStringLiteral("select Goods from DocLine where 1 = 0"), value));
    EXPECT_EQ(value, QString());
    EXPECT_TRUE(TMVarsSql::GetSqlValues(QStringLiteral("select Goods from DocLine where 1 = 0")));
    EXPECT_TRUE(TMVarsSql::RowValues.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty());

    // A failed read is no answer: false, its error shown and logged.
    value = QStringLiteral("x");
    EXPECT_FALSE(TMVarsSql::GetSqlValue(QStringLiteral("select nothing from nowhere"), value));
    EXPECT_EQ(value, QString());
    // Preset so that the check below can tell a cleared list from one that was empty anyway:
    // values of an earlier read must not survive a failed one.
    TMVarsSql::RowValues = QStringList{QStringLiteral("x")};
    EXPECT_FALSE(TMVarsSql::GetSqlValues(QStringLiteral("select nothing from nowhere")));
    EXPECT_TRUE(TMVarsSql::RowValues.isEmpty());
    ASSERT_EQ(msgs.shown.size(), 2);
    for (const ShownMessage& m : msgs.shown) {
        EXPECT_EQ(m.kind, MsgKind::Error);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("1:"))) << m.text;
    }
    EXPECT_TRUE(sqlLog().contains(QStringLiteral("select nothing from nowhere")));

    EXPECT_EQ(TMVarsSql::GetServerDate(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_P(Executors, OpenSqlAndExecProcAndExecSqlReportTheirOwnTexts)
{
    ScriptedMessages msgs;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(TMVarsSql::OpenSql(q, QStringLiteral("select Kind, LastNo from DocNo")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("A"));
    q.finish();

    EXPECT_FALSE(TMVarsSql::OpenSql(q, QStringLiteral("select x from nowhere")));
    // The prefixes tell the executors apart: "1:: " here, "1:  " with two blanks for ExecSql, "1:
    // " for ExecSqlTran. In the log, OpenSql puts ": " after the statement and ExecSql two blanks.
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("1:: "))) << qPrintable(msgs.last());
    EXPECT_TRUE(sqlLog().startsWith(QStringLiteral("select x from nowhere: "))) << qPrintable(sqlLog());

    // trimmed() drops the outer blanks and chopped(1) the semicolon, so the call goes in without a
    // terminator. The failing call below keeps its leading blank.
    EXPECT_TRUE(TMVarsSql::ExecProc(QStringLiteral(" EXECUTE PROCEDURE P_BOOK('a', 1); ").trimmed().chopped(1)));
    EXPECT_EQ(count(QStringLiteral("StockBook")), 1);
    // A stale number is planted first, to show that a failed procedure call clears it and the
    // caller cannot take it for a new one.
    CodeResult.crNewNo = QStringLiteral("old");
    EXPECT_FALSE(TMVarsSql::ExecProc(QStringLiteral(" EXECUTE PROCEDURE P_NOPE('a')")));
    EXPECT_TRUE(CodeResult.crNewNo.isEmpty());
    EXPECT_TRUE(msgs.last().endsWith(QStringLiteral(";过程执行失败，请检查录入格式"))) << qPrintable(msgs.last());

    EXPECT_TRUE(TMVarsSql::ExecSql(QStringLiteral("create table Extra (a integer)")));
    EXPECT_FALSE(TMVarsSql::ExecSql(QStringLiteral("create table Extra (a integer)")));
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("1:  "))) << qPrintable(msgs.last());
    // Two failures in a row: the log holds the second only.
    EXPECT_TRUE(sqlLog().startsWith(QStringLiteral("create table Extra (a integer)  "))) << qPrintable(sqlLog());
}

TEST_P(Executors, AValueGoesThroughUnchanged)
{
    ScriptedMessages msgs;
    // Holds what a careless splitter or quoting would trip over: single quotes, one alone and one
    // pair, semicolons, a line comment mark, a block comment and double quotes. It is 52
    // characters long, so even the doubled text of 104 fits the varchar(200) column.
    const QString tricky = QStringLiteral("O'Brien; drop table DocLine; -- 单引号'' \"药\" /* x */ 结束");
    // Pasted into a batch through the quoting routine ...
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into DocLine values ('Q1', 1, %1, 1);"
                                                      "insert into DocLine values ('Q2', 2, %1, 1);")
                                           .arg(SQLLang.Quote(tricky))));
    // ... and alone, unwrapped although a ";" stands inside its literal.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into DocLine values ('Q3', 3, %1, 1)").arg(SQLLang.Quote(tricky))));
    // Read back with a bound value.
    for (const char* no : {"Q1", "Q2", "Q3"}) {
        QString v;
        // The return value is not checked here: if the read failed, v would not equal the text and
        // the next line would report it.
        TMVarsSql::GetSqlValue(QStringLiteral("select Goods from DocLine where Doc_No = ?"), {QString::fromLatin1(no)}, v);
        EXPECT_EQ(v, tricky) << no;
    }
    // Here the values are bound and not pasted, so the quotes need no doubling. The check after it
    // goes the other way and compares with a quoted literal, so both ways must give the same text.
    EXPECT_TRUE(TMVarsSql::ExecSql(QStringLiteral("update DocLine set Goods = ? where Doc_No = ?"), {tricky + tricky, QStringLiteral("Q1")}));
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from DocLine where Doc_No = 'Q1' and Goods = ") + SQLLang.Quote(tricky + tricky)), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Firebird takes a text literal of FbMaxLiteralChars characters and no longer; a longer one is
// refused before it is sent, in the system's own box, and nothing of its save lands.
TEST_P(Executors, ALiteralLongerThanTheLimitIsRefusedWhole)
{
    ScriptedMessages msgs;
    // Multi-byte characters show that the limit counts characters and not bytes: the text at the
    // limit is three times as many bytes and must still pass.
    const QString fits = QString(FbMaxLiteralChars, QChar(0x836F));  // "药", three bytes in UTF8
    const QString tooLong = fits + QLatin1Char('x');
    {
        // Asks the engine directly, without the executors, so that the constant is tested against
        // Firebird itself: a literal of exactly FbMaxLiteralChars is taken, one character more is
        // refused.
        DbTransaction tx(TMVarsSql::Connection());
        QSqlQuery q(TMVarsSql::Connection());
        ASSERT_TRUE(q.exec(QStringLiteral("select char_length(%1) from rdb$database").arg(SQLLang.Quote(fits))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), FbMaxLiteralChars);
        q.finish();
        EXPECT_FALSE(q.exec(QStringLiteral("select char_length(%1) from rdb$database").arg(SQLLang.Quote(tooLong))));
    }
    const QString refusal = QStringLiteral("内容过长：单项文字不能超过%1个字符，未执行！").arg(FbMaxLiteralChars);
    // This local hides the fixture's line() helper for the rest of the test.
    const QString line = QStringLiteral("insert into DocLine values ('L1', 1, 'a', 1);");
    const QString longBooking = QStringLiteral("insert into StockBook values (%1, 1);").arg(SQLLang.Quote(tooLong));
    EXPECT_FALSE(TMVarsSql::ExecSqlTran(line + longBooking));
    EXPECT_EQ(msgs.last(), refusal);
    CodeResult.crNewNo = QStringLiteral("old");
    EXPECT_FALSE(TMVarsSql::ExecSqlGetNo(QStringLiteral("select CUR_NO from P_NEWNO('A') into RltNo;") + longBooking));
    EXPECT_TRUE(CodeResult.crNewNo.isEmpty());
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_FALSE(TMVarsSql::OpenSql(q, QStringLiteral("select * from DocLine where Goods = ") + SQLLang.Quote(tooLong)));
    {
        // The insert succeeds inside the scope, then the refused booking makes the commit fail. A
        // refusal before sending must spoil the scope just as an engine error does, or the line
        // would be saved without its booking.
        DbTransaction save(TMVarsSql::Connection());
        EXPECT_TRUE(TMVarsSql::ExecSqlTran(line));
        EXPECT_FALSE(TMVarsSql::ExecSql(longBooking));
        EXPECT_FALSE(save.commit());
    }
    // One box each from ExecSqlTran, ExecSqlGetNo, OpenSql and ExecSql. The failed commit adds
    // none.
    EXPECT_EQ(msgs.shown.size(), 4);
    EXPECT_EQ(msgs.last(), refusal);
    EXPECT_EQ(count(QStringLiteral("DocLine")) + count(QStringLiteral("StockBook")), 0);
    EXPECT_EQ(db->number(QStringLiteral("select LastNo from DocNo")), 0);
    EXPECT_FALSE(QFile::exists(TMVarsSql::SqlLogPath()));  // no SQL error
    // The longest literal that fits is sent.
    EXPECT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into StockBook values (%1, 1);").arg(SQLLang.Quote(fits.left(200)))
                                       + QStringLiteral("insert into DocLine values ('L2', 1, 'a', char_length(%1));").arg(SQLLang.Quote(fits))));
    EXPECT_EQ(db->number(QStringLiteral("select Num from DocLine where Doc_No = 'L2'")), FbMaxLiteralChars);
}

TEST_P(Executors, ExecScriptRunsAProcedureScript)
{
    ScriptedMessages msgs;
    // The literal ';^' holds both terminators and must not end a statement. P_THRICE comes after
    // the terminator is ";" again, so the semicolons inside its body must not cut it either: it
    // ends at the one after its END.
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "SET TERM ^ ;\n"
        "create or alter procedure P_TWICE (a integer) returns (b integer) as\n"
        "declare variable s varchar(10) = ';^';\n"
        "begin b = a * 2; suspend; end^\n"
        "SET TERM ; ^\n"
        "create or alter procedure P_THRICE (a integer) returns (b integer) as\n"
        "begin b = a * 3; suspend; end;\n"
        "commit work;\n");
    ASSERT_TRUE(TMVarsSql::ExecScript(script)) << qPrintable(msgs.last());
    QString v;
    TMVarsSql::GetSqlValue(QStringLiteral("select b from P_TWICE(21)"), v);
    EXPECT_EQ(v, QStringLiteral("42"));
    TMVarsSql::GetSqlValue(QStringLiteral("select b from P_THRICE(2)"), v);
    EXPECT_EQ(v, QStringLiteral("6"));
    EXPECT_FALSE(TMVarsSql::ExecScript(QStringLiteral("create procedure P_BAD as begin nonsense; end;")));
    // The single box belongs to P_BAD, so the good script and the two reads showed none.
    EXPECT_EQ(msgs.shown.size(), 1);
}

// Runs each test twice, and the lambda turns the parameter into the end of the test name, so a
// failure shows at once which engine it came from. gtest wants such names unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Firebird, Executors, ::testing::Values(Where::Embedded, Where::Server),
                         [](const ::testing::TestParamInfo<Where>& i) {
                             return i.param == Where::Embedded ? std::string("Embedded") : std::string("Server");
                         });

}  // namespace

}  // namespace PRADOMI_TEST_FILE
