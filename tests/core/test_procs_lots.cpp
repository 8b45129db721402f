// Stock-lot, sales-out, source-document and master-data procedures on a real Firebird database,
// driven the way the save batches call them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/coderesult.h"
#include "core/setup.h"
#include "core/procinstall.h"
#include "core/tmvars_sql.h"
#include "support/qtprint.h"
#include "core/schema/schemacatalog.h"
#include "core/upgrade/upgraderun.h"
#include "support/testdatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// In creation order: a procedure can only be created after those it calls.
const char* const kFbProcs[] = {
    "P_Back_Num_U", "P_aClient", "P_CSUPPLIERCOM", "P_ACHECK", "P_aMateFlow", "P_AMATEGROUP",
    "P_aClientVisit", "P_aShouldGet", "P_aAuditor_D", "P_aAuditor_I", "P_AAUDITOR_SUM",
    "P_aOutMemo_D", "P_AOUTMEMO_SUM", "P_RSALEPRIZE", "P_aCardInAmt", "P_UPDATE_SUB_IN",
    "P_AOUTMEMO_I", "P_AOUTMEMO_E",
};
// Needs the document-state base procedures.
const char* const kStateProc = "P_UPDATEPAPERNOSTATE";

// The procedures whose SQL Server text SqlServerScriptsAreWhole reads. They are compared as text
// and not created, so their order is free, unlike that of kFbProcs.
const char* const kMsProcs[] = {
    "P_aCardInAmt", "P_Back_Num_U", "P_aMateFlow", "P_aClientVisit", "P_aClient",
    "P_aShouldGet", "P_aAuditor_I", "P_aAuditor_D", "P_aOutMemo_D",
};

bool procExists(const QString& name) { return installlist::fbObjectExists(QStringLiteral("PROCEDURE"), name); }

// Creates the procedures the database does not hold yet (the upgrade may already have done so).
bool installLotProcs(QString& error)
{
    // Keeps the messages raised while the scripts run; quiet.last() turns a bare false from
    // ExecScript into an error text that names the cause.
    ScriptedMessages quiet;
    QStringList names;
    for (const char* n : kFbProcs)
        names << QString::fromLatin1(n);
    // The state procedure goes first, and only where the base procedures it calls exist. Otherwise
    // it is left out without an error, and SourceDocumentStates skips itself.
    if (procExists(QStringLiteral("P_AINDENT_STATE")))
        names.prepend(QString::fromLatin1(kStateProc));
    for (const QString& n : names) {
        // A plain create fails in Firebird if the procedure exists, so those the database already
        // holds are passed over.
        if (procExists(n))
            continue;
        const QString text = procinstall::procedureText(schema::Dialect::Firebird, n);
        if (text.isEmpty() || !TMVarsSql::ExecScript(text)) {
            error = QStringLiteral("cannot create ") + n + QStringLiteral(": ") + quiet.last();
            return false;
        }
    }
    return true;
}

// The base schema as a new database gets it, the few later tables these procedures write, and
// the procedures: the lot procedures are tested apart from the rest of the upgrade chain.
bool buildLotSchema(QString& error)
{
    ScriptedMessages quiet;
    // The edition name is set before any schema work. The same name goes to CreateBaseSchema below
    // and to the folder in lotOptions, so moving these tests to another edition means changing all
    // three.
    Setup.ExeName = QStringLiteral("pradomi");
    if (!upgrade::CreateBaseSchema(TMVarsSql::Connection(), schema::Dialect::Firebird, QStringLiteral("pradomi"), &error))
        return false;
    // Tables the base schema already made are skipped by the count below. A procedure that writes
    // a further table needs that table in this list, or its creation fails.
    for (const char* t : {"aMateFlow", "aClientVisit", "aCardInAmt", "aMateGroup", "rSalePrize", "aIndent",
                          "aReceipt", "aPact", "aHold", "aCheck", "aSaleInvoice"}) {
        // Firebird stores unquoted names in upper case, hence the toUpper in the lookup. If n
        // stays empty it reads as 0 and the table is created.
        QString n;
        TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='") +
                                   QString::fromLatin1(t).toUpper() + QLatin1Char('\''),
                               n);
        if (n.toInt() > 0)
            continue;
        // One table can take several statements; they run one by one and the first failure ends
        // the build with the table's name in the error.
        for (const QString& st : schema::createTable(schema::Dialect::Firebird, QString::fromLatin1(t)))
            if (!TMVarsSql::ExecSql(st)) {
                error = QStringLiteral("cannot create ") + QString::fromLatin1(t) + QStringLiteral(": ") + quiet.last();
                return false;
            }
    }
    // The procedures come last because Firebird resolves the tables a procedure names when it is
    // created.
    return installLotProcs(error);
}

TestDatabase::Options lotOptions()
{
    TestDatabase::Options o;
    o.kind = QStringLiteral("lots-pradomi");
    o.folder.edition = QStringLiteral("pradomi");
    o.build = buildLotSchema;
    return o;
}

// Quotes a text for SQL and doubles the quotes inside it: O'Neil becomes 'O''Neil'. An empty text
// becomes '' and not NULL, so a NULL has to be put into the call by other means, as Line::store
// does.
QString lit(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
// Fifteen digits keep decimals as they were typed, 0.1 staying 0.1, and QString::number writes a
// point whatever the locale, which SQL needs.
QString num(double v) { return QString::number(v, 'g', 15); }

// One stock-in line, with defaults so that a test names only the fields it cares about. Designated
// initialisers must follow the order of declaration, so moving a field breaks the calls that use
// it. An empty docNo starts a new document; a number returned earlier adds a line to that
// document. State V marks an audited lot, and N one that is not.
struct Lot {
    QString material = QStringLiteral("M1");
    double qty = 0;
    QString date = QStringLiteral("2008-03-01");
    int store = 1;
    QString batch;
    double price = 0;
    QString docNo;
    QString state = QStringLiteral("V");
};

// One sales-out line. Arith F takes lots first in, first out, while B stays inside the given
// batch. An empty outNo starts a document, and a negative qty is a return. The store is text
// because it goes into the call without quotes, which lets a test send NULL.
struct Line {
    QString arith = QStringLiteral("F");
    QString material = QStringLiteral("M1");
    QString outNo;
    double qty = 0;
    QString date = QStringLiteral("2008-03-10");
    QString store = QStringLiteral("1");  // "NULL" for no warehouse
    QString batch;
    double price = 2;
};

// The fixture for all procedure tests. GoogleTest builds a new one for each test, and the tests
// count on lots being numbered from 1, as in remain(1). The message recorder is declared before
// the database, so it is already in place while the database is built.
class ProcsLots : public ::testing::Test {
protected:
    ScriptedMessages msgs;
    TestDatabase db{lotOptions()};

    // A fatal failure here keeps the test body from running, so a database that could not be built
    // is reported once with its own error and not as a string of wrong values.
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error(); }

    // A save batch returning a number, as the forms send it.
    QString saveNo(const QString& call)
    {
        // The procedure is read as a select whose CUR_NO goes into the block variable RltNo, and
        // ExecSqlGetNo leaves that number in the global CodeResult. The marker returned on failure
        // differs from an empty number, so tests can tell a failed save from one that gave no
        // number. The next save overwrites the global, but callers hold their own copy.
        if (!TMVarsSql::ExecSqlGetNo(QStringLiteral("select CUR_NO from ") + call + QStringLiteral(" into RltNo;")))
            return QStringLiteral("<failed>");
        return CodeResult.crNewNo;
    }
    // For procedures called for their effect alone; the result only says whether the transaction
    // went through.
    bool exec(const QString& call) { return TMVarsSql::ExecSqlTran(QStringLiteral(" EXECUTE PROCEDURE ") + call + QStringLiteral("; ")); }

    QString stockIn(const Lot& l)
    {
        // The arguments go by position: the unit, then date, document number, material, quantity
        // and price, with fixed values holding the places the tests do not vary. A parameter added
        // to P_aAuditor_I has to be added here in the same place, or the values after it shift.
        return saveNo(QStringLiteral("P_aAuditor_I('01',") + lit(l.date) + QLatin1Char(',') + lit(l.docNo) +
                      QLatin1Char(',') + lit(l.material) + QStringLiteral(",''," ) + num(l.qty) +
                      QStringLiteral(",0,") + num(l.price) +
                      QStringLiteral(",0,0,0,'1900-01-01','','S1','','张三',") + QString::number(l.store) +
                      QLatin1Char(',') + lit(l.batch) +
                      QStringLiteral(",'','ADMIN','2008-03-01',0,1,'1900-01-01','','','',1,1,'','','','','','',"
                                     "'1900-01-01',") +
                      lit(l.state) + QStringLiteral(",'','','','',0,0,0)"));
    }

    // The arguments P_AOUTMEMO_I and P_AOUTMEMO_E have in common, in the order both expect, so
    // that one Line can be inserted and later changed. Some fixed values are checked by tests: 李四
    // comes back as Out_Name, and the 2008-01-01 after the batch becomes the Create_Date of a
    // system lot.
    QString outArgs(const Line& l)
    {
        return lit(l.material) + QStringLiteral(",''," ) + lit(l.outNo) + QLatin1Char(',') + num(l.qty) +
               QLatin1Char(',') + lit(l.date) + QLatin1Char(',') + num(l.price) +
               QStringLiteral(",'01','',3,1,'ADMIN','李四','C1',") + l.store +
               QStringLiteral(",'2008-03-10',0,'','',0,") + lit(l.batch) + QStringLiteral(",'2008-01-01',0,0)");
    }
    QString outLine(const Line& l)
    {
        return saveNo(QStringLiteral("P_AOUTMEMO_I(") + lit(l.arith) + QStringLiteral(",'01',") + outArgs(l));
    }
    // Changes an existing line. The lot number, the lot's document number, the line's Order_ID and
    // a state go in between the unit and the shared arguments. The tests use N for a line that
    // gets more goods and V for posting a line that was already written.
    QString addToLine(const Line& l, int lotNo, const QString& lotDoc, int orderId, const QString& state)
    {
        return saveNo(QStringLiteral("P_AOUTMEMO_E(") + lit(l.arith) + QStringLiteral(",'01',") +
                      QString::number(lotNo) + QLatin1Char(',') + lit(lotDoc) + QLatin1Char(',') +
                      QString::number(orderId) + QLatin1Char(',') + lit(state) + QLatin1Char(',') + outArgs(l));
    }

    // Returns one number. A failing query or an empty result gives -99999, so neither can pass for
    // an expected 0; a NULL, however, does read as 0.
    double value(const QString& sql)
    {
        QSqlQuery q(db.db());
        if (!q.exec(sql) || !q.next())
            return -99999;
        return q.value(0).toDouble();
    }
    // Returns one text, trimmed because Firebird pads CHAR columns with blanks. No row gives a
    // marker, which keeps a missing row apart from an empty or NULL field.
    QString text(const QString& sql)
    {
        QSqlQuery q(db.db());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<none>");
        return q.value(0).toString().trimmed();
    }
    // Rows as "a|b|c" texts.
    QStringList rows(const QString& sql)
    {
        // A failing query returns one marker row, so it cannot be taken for a table without rows.
        // Values are trimmed, which is why a test about trailing blanks has to ask for a length
        // instead.
        QStringList out;
        QSqlQuery q(db.db());
        if (!q.exec(sql))
            return {QStringLiteral("<error>")};
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString().trimmed();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    double remain(int listNo)
    {
        // What is left of a lot: received, less sold, less booked for return. Back_Num can be
        // NULL, which would make the whole sum NULL and read as 0, hence the coalesce. The result
        // may be negative: a lot of 10 that gave 17 shows -7.
        return value(QStringLiteral("select In_Num - Out_Num - coalesce(Back_Num, 0) from aAuditor where "
                                    "ComUnit_ID='01' and List_No=") + QString::number(listNo));
    }
    // The document's lines as "lot:quantity" in line order.
    QStringList lines(const QString& outNo)
    {
        // The cast keeps decimals out of the text, so a quantity of three reads 1:3. Quantities
        // with a fraction would lose it here; the tests that use this take whole numbers.
        return rows(QStringLiteral("select outList_No || ':' || cast(PerOut_Num as integer) from aOutMemo "
                                   "where ComUnit_ID='01' and OutBase_No=") + lit(outNo) +
                    QStringLiteral(" order by Order_ID"));
    }
    // Sets a system parameter. It must come before the calls it is meant to influence. A failed
    // assertion returns from this helper only: the test goes on, but is marked as failed.
    void setPara(const QString& id, const QString& v)
    {
        ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral(" EXECUTE PROCEDURE P_SPAEX(") + lit(id) + QLatin1Char(',') +
                                           lit(v) + QStringLiteral("); ")));
    }
};

TEST_F(ProcsLots, EveryProcedureIsInstalled)
{
    for (const char* n : kFbProcs)
        EXPECT_TRUE(procExists(QString::fromLatin1(n))) << n;
}

TEST_F(ProcsLots, StockInNumbersDocumentsLinesAndLots)
{
    // No document number is given, so the procedure takes a new one. The two checks below are both
    // needed: one catches an empty number, the other the failure marker.
    const QString no = stockIn({.qty = 3});
    ASSERT_FALSE(no.isEmpty());
    ASSERT_NE(no, QStringLiteral("<failed>"));
    // Passing the returned number adds a second line to the same document: aOrder_ID goes to 2 and
    // the same number comes back.
    Lot second{.qty = 4, .docNo = no};
    EXPECT_EQ(stockIn(second), no);
    EXPECT_EQ(rows("select List_No, aOrder_ID, cast(Out_Date as date), Should_Amt, Real_Amt from aAuditor "
                   "order by List_No"),
              QStringList({"1|1|1900-01-01|0|0", "2|2|1900-01-01|0|0"}));
    // A third call without a number opens another document. List_No runs on to 3 over the
    // documents, while aOrder_ID starts again at 1.
    const QString other = stockIn({.qty = 1});
    EXPECT_NE(other, no);
    EXPECT_EQ(value("select aOrder_ID from aAuditor where List_No=3"), 1);
}

// First in, first out over lots of 3 (older) and 10, as the sale quantity grows past the stock.
TEST_F(ProcsLots, FifoAllocationAcrossTwoLots)
{
    // With lots of 3 and 10, a sale of 5 empties the older lot and takes 2 from the newer, leaving
    // 8. A sale of 20 takes 3 and then 17, so the last lot goes to 10 - 17 = -7: the shortfall is
    // booked on it and the sale is not refused. A sale of 2 stays in the older lot.
    struct Case {
        double qty;
        QStringList lines;
        double remainA, remainB;
    } cases[] = {
        {5, {"1:3", "2:2"}, 0, 8},
        {20, {"1:3", "2:17"}, 0, -7},
        {2, {"1:2"}, 1, 10},
    };
    int material = 0;
    for (const Case& c : cases) {
        // Each case has its own goods, F1 to F3, so stock left or overdrawn by one case cannot
        // feed the next.
        const QString m = QStringLiteral("F%1").arg(++material);
        stockIn({.material = m, .qty = 3, .date = "2008-03-01"});
        stockIn({.material = m, .qty = 10, .date = "2008-03-02"});
        // List_No keeps counting over the cases, so the older lot's number is looked up; the newer
        // one, saved right after it, is a + 1.
        const int a = int(value("select min(List_No) from aAuditor where Material_ID='" + m + "'"));
        const QString no = outLine({.material = m, .qty = c.qty});
        ASSERT_FALSE(no.isEmpty());
        ASSERT_NE(no, QStringLiteral("<failed>"));
        QStringList expected;
        // The lot numbers in the table are relative to the case. In the second case the older lot
        // is number 3, so "2:17" becomes 3 + 2 - 1 = 4, that is "4:17".
        for (const QString& l : c.lines)
            expected << QString::number(a + l.section(':', 0, 0).toInt() - 1) + ':' + l.section(':', 1);
        EXPECT_EQ(lines(no), expected) << c.qty;
        EXPECT_EQ(text("select min(RowNo) from aOutMemo where OutBase_No='" + no + "'"), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(remain(a), c.remainA) << c.qty;
        EXPECT_DOUBLE_EQ(remain(a + 1), c.remainB) << c.qty;
    }
}

TEST_F(ProcsLots, SecondLineOfADocumentFollowsOnAndCopiesTheLot)
{
    stockIn({.qty = 10, .batch = "B7", .price = 1.5});
    const QString no = outLine({.qty = 2});
    Line next{.outNo = no, .qty = 3};
    EXPECT_EQ(outLine(next), no);
    // Price and batch are copied from the lot: Unit_Price is 1.5 although the line sends 2, and
    // the batch is B7 although the line names none. OutInWare_No holds the stock-in document of
    // that lot, and both Order_ID and RowNo go on to 2.
    EXPECT_EQ(rows("select Order_ID, RowNo, iif(OutInWare_No = (select InWare_No from aAuditor where List_No=1), "
                   "'true', 'false'), iBillType_ID, Unit_Price, Batch_No, OStorePos_ID, Out_Name from aOutMemo order by Order_ID"),
              QStringList({"1|1|true|1|1.5|B7|1|李四", "2|2|true|1|1.5|B7|1|李四"}));
    EXPECT_DOUBLE_EQ(remain(1), 5);
}

TEST_F(ProcsLots, SystemLotForGoodsWithoutAnyLot)
{
    // M1 has no lot at all, so the sale has to make one. This lot of M2 would have covered the 5
    // and must be left alone.
    stockIn({.material = "M2", .qty = 10});  // other goods: not touched
    const QString no = outLine({.qty = 5});
    ASSERT_FALSE(no.isEmpty());
    // The lot made by the sale has type 7, a received quantity of 0 and state V, and takes
    // warehouse and date from the line. With 0 received and 5 sold it stands at -5.
    EXPECT_EQ(rows("select iBillType_ID, In_Num, Audit_State, StorePos_ID, cast(In_Date as date) from aAuditor "
                   "where Material_ID='M1'"),
              QStringList({"7|0|V|1|2008-03-10"}));
    const int sysLot = int(value("select List_No from aAuditor where Material_ID='M1'"));
    EXPECT_DOUBLE_EQ(remain(sysLot), -5);
    EXPECT_EQ(lines(no), QStringList({QString::number(sysLot) + ":5"}));
    EXPECT_DOUBLE_EQ(value("select Out_Num from aAuditor where Material_ID='M2'"), 0);
}

TEST_F(ProcsLots, ReturnLineGoesBackOntoALot)
{
    stockIn({.qty = 3, .date = "2008-03-01"});
    stockIn({.qty = 10, .date = "2008-03-02"});
    outLine({.qty = 5});  // lot 1 empty, lot 2 holds 8
    // The return goes to lot 2, which still holds stock, and not to the emptied lot 1. The line
    // keeps its negative quantity, and the lot goes from 8 back to 10.
    const QString no = outLine({.qty = -2});
    EXPECT_EQ(lines(no), QStringList({"2:-2"}));
    EXPECT_DOUBLE_EQ(remain(2), 10);

    // No lot holds stock any more: the newest lot takes the return.
    outLine({.qty = 10});
    const QString back = outLine({.qty = -1});
    EXPECT_EQ(lines(back), QStringList({"2:-1"}));
    EXPECT_DOUBLE_EQ(remain(2), 1);
}

TEST_F(ProcsLots, BatchModeStaysInsideTheBatch)
{
    stockIn({.qty = 4, .date = "2008-03-01", .batch = "A"});
    stockIn({.qty = 10, .date = "2008-03-02", .batch = "B"});
    stockIn({.qty = 5, .date = "2008-03-03", .batch = "A"});
    // Batch A has lots 1 and 3. The sale of 6 takes all 4 of lot 1 and then 2 of lot 3, passing
    // over lot 2 although it is older than lot 3 and holds enough.
    const QString no = outLine({.arith = "B", .qty = 6, .batch = "A"});
    EXPECT_EQ(lines(no), QStringList({"1:4", "3:2"}));
    EXPECT_DOUBLE_EQ(remain(2), 10);

    // A batch without a lot: a system lot of that batch, other batches untouched.
    const QString c = outLine({.arith = "B", .qty = 2, .batch = "C"});
    // The sale makes its own lot for batch C, number 4 and type 7, which then stands at 0 - 2 =
    // -2. Batch mode does not fall back on stock of another batch.
    EXPECT_EQ(rows("select List_No, iBillType_ID, Batch_No, cast(Create_Date as date) from aAuditor "
                   "where Batch_No='C'"),
              QStringList({"4|7|C|2008-01-01"}));
    EXPECT_EQ(lines(c), QStringList({"4:2"}));
    EXPECT_DOUBLE_EQ(remain(2), 10);
    EXPECT_DOUBLE_EQ(remain(4), -2);
}

TEST_F(ProcsLots, NeedAuditWritesLinesAndLeavesLots)
{
    // With this parameter a sale is written but does not yet move stock. The lines are split over
    // the lots as usual, 3 and 2, while Out_Num stays 0 until the line is posted, which
    // PostingAnAuditedLineMovesStockOnly shows.
    setPara("NeedAudit", "Y");
    stockIn({.qty = 3, .date = "2008-03-01"});
    stockIn({.qty = 10, .date = "2008-03-02"});
    const QString no = outLine({.qty = 5});
    EXPECT_EQ(lines(no), QStringList({"1:3", "2:2"}));
    EXPECT_DOUBLE_EQ(value("select sum(Out_Num) from aAuditor"), 0);
}

TEST_F(ProcsLots, NeedInAuditTakesOnlyAuditedLots)
{
    // Not the same switch as NeedAudit: this one decides which lots a sale may use. Lot 1 is older
    // but has state N, so the whole 5 comes from lot 2.
    setPara("Need_InAudit", "Y");
    stockIn({.qty = 3, .date = "2008-03-01", .state = "N"});
    stockIn({.qty = 10, .date = "2008-03-02"});
    const QString no = outLine({.qty = 5});
    EXPECT_EQ(lines(no), QStringList({"2:5"}));
}

// No lot can be found or made (no warehouse): the whole save fails and leaves nothing behind, also
// when the line sits in the middle of a later block whose following lines would return a number.
TEST_F(ProcsLots, NoLotFailsTheWholeSave)
{
    // One lot with plenty of stock, so the failing line fails for its missing warehouse and not
    // for want of goods.
    stockIn({.qty = 100});
    struct Case {
        int lines;
        int failing;  // 1-based line without a warehouse
    } cases[] = {{1, 1}, {70, 60}};
    for (const Case& c : cases) {
        QString batch;
        for (int i = 1; i <= c.lines; ++i) {
            Line l{.outNo = i == 1 ? QString() : QStringLiteral("@NO@"), .qty = 1,
                   .store = i == c.failing ? QStringLiteral("NULL") : QStringLiteral("1")};
            // The later lines take the number the first line returned, as the sales-out form writes them.
            QString call = QStringLiteral("select CUR_NO from P_AOUTMEMO_I('F','01',") + outArgs(l) + QStringLiteral(" into RltNo;");
            // outArgs has put the placeholder in quotes, and the replacement takes the quotes away
            // with it. What is left is the block variable :RltNo; inside quotes it would be plain
            // text and each line would name a document called :RltNo.
            batch += call.replace(QStringLiteral("'@NO@'"), QStringLiteral(":RltNo"));
        }
        // Clears earlier messages, so that the text checked below belongs to this save.
        msgs.clear();
        EXPECT_FALSE(TMVarsSql::ExecSqlGetNo(batch)) << c.lines;
        // The number must be empty after a failure, even though the stock-in above had set one: a
        // caller that reads a leftover would take the save for done.
        EXPECT_TRUE(CodeResult.crNewNo.isEmpty()) << c.lines;
        EXPECT_TRUE(msgs.last().contains(QStringLiteral("出库找不到库存批次"))) << msgs.last();
        // The lines saved before the failing one must be gone as well. Only the lot from the
        // stock-in remains, with its 100 untouched.
        EXPECT_EQ(db.number("select count(*) from aOutMemo"), 0) << c.lines;
        EXPECT_EQ(db.number("select count(*) from aAuditor"), 1) << c.lines;
        EXPECT_DOUBLE_EQ(remain(1), 100) << c.lines;
    }
    // The same document with every line in a warehouse saves whole under one number.
    QString batch;
    // Seventy lines of 1 each take the lot from 100 to 30. The single distinct document number
    // shows that the number of the first line reaches the last one.
    for (int i = 1; i <= 70; ++i)
        batch += QStringLiteral("select CUR_NO from P_AOUTMEMO_I('F','01',") +
                 outArgs({.outNo = i == 1 ? QString() : QStringLiteral("@NO@"), .qty = 1}).replace(QStringLiteral("'@NO@'"), QStringLiteral(":RltNo")) +
                 QStringLiteral(" into RltNo;");
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(batch));
    EXPECT_FALSE(CodeResult.crNewNo.isEmpty());
    EXPECT_EQ(db.number("select count(distinct OutBase_No) from aOutMemo"), 1);
    EXPECT_EQ(db.number("select count(*) from aOutMemo"), 70);
    EXPECT_DOUBLE_EQ(remain(1), 30);
}

TEST_F(ProcsLots, ModificationAddsToTheLineThenOtherLots)
{
    stockIn({.qty = 3, .date = "2008-03-01"});
    stockIn({.qty = 10, .date = "2008-03-02"});
    const QString no = outLine({.qty = 2});  // lot 1 keeps 1
    // The change call wants the lot's document number along with its List_No, so it is read back
    // from the lot.
    const QString lot1 = text("select InWare_No from aAuditor where List_No=1");
    Line more{.outNo = no, .qty = 4};
    // Of the 4 to add, 1 still fits in lot 1 and goes onto the existing line, which grows from 2
    // to 3. The other 3 come from lot 2 as a new line of the same document.
    EXPECT_EQ(addToLine(more, 1, lot1, 1, "N"), no);
    EXPECT_EQ(lines(no), QStringList({"1:3", "2:3"}));
    EXPECT_DOUBLE_EQ(remain(1), 0);
    EXPECT_DOUBLE_EQ(remain(2), 7);
}

TEST_F(ProcsLots, PostingAnAuditedLineMovesStockOnly)
{
    setPara("NeedAudit", "Y");
    stockIn({.qty = 5});
    const QString no = outLine({.qty = 5});
    EXPECT_DOUBLE_EQ(remain(1), 5);
    const QString lot = text("select InWare_No from aAuditor where List_No=1");
    Line post{.outNo = no, .qty = 5};
    // State V makes the call a posting: the 5 leave the lot now, and the line keeps its 5 instead
    // of growing to 10.
    EXPECT_EQ(addToLine(post, 1, lot, 1, "V"), no);
    EXPECT_DOUBLE_EQ(remain(1), 0);
    EXPECT_EQ(lines(no), QStringList({"1:5"}));
}

TEST_F(ProcsLots, ReturnQuantitySpreadsOverLotsAndBack)
{
    stockIn({.qty = 5, .date = "2008-02-01", .batch = "X"});
    stockIn({.qty = 4, .date = "2008-03-01", .batch = "B"});
    stockIn({.qty = 3, .date = "2008-03-02", .batch = "B"});
    // Of the 10, the two lots of batch B take all they hold, 4 and 3. The remaining 3 go to lot 1,
    // although it belongs to another batch.
    ASSERT_TRUE(exec("P_Back_Num_U('01','M1',1,'B',10)"));
    EXPECT_EQ(rows("select List_No, Back_Num from aAuditor order by List_No"),
              QStringList({"1|3", "2|4", "3|3"}));
    // A negative quantity takes bookings off again, from the newest lot backwards: lot 3 gives up
    // its 3, lot 2 goes from 4 to 2, and lot 1 keeps its 3. An empty batch sets no limit.
    ASSERT_TRUE(exec("P_Back_Num_U('01','M1',1,'',-5)"));
    EXPECT_EQ(rows("select List_No, Back_Num from aAuditor order by List_No"),
              QStringList({"1|3", "2|2", "3|0"}));
    // More than the lots can take: the rest stays unbooked.
    ASSERT_TRUE(exec("P_Back_Num_U('01','M1',1,'',100)"));
    // Of the 12 received, 5 were still booked, so 7 of the 100 can be booked and each lot ends
    // full. The rest is dropped without an error.
    EXPECT_EQ(value("select sum(In_Num - Back_Num) from aAuditor"), 0);
}

TEST_F(ProcsLots, DeletingTheFirstStockInLineMovesTheTotals)
{
    // Three lines of one document worth 2 x 5 = 10, 3 x 2 = 6 and 1 x 4 = 4, together the 20 sent
    // as the total below, with 8 paid.
    const QString no = stockIn({.qty = 2, .price = 5});
    stockIn({.qty = 3, .price = 2, .docNo = no});
    stockIn({.qty = 1, .price = 4, .docNo = no});
    ASSERT_TRUE(exec(QStringLiteral("P_AAUDITOR_SUM('01','2008-03-01',") + lit(no) +
                     QStringLiteral(",'S1','张三',20,8,'ADMIN','2008-03-01')")));
    EXPECT_EQ(rows("select ListNo, PayType_ID, sPay_Amt, pReal_Amt, Supplier_Com from aSupplierPay"),
              QStringList({"1|1|20|8|S1"}));
    // Mode L deletes the single line with the given List_No, here 1, the line that carries the
    // document's totals.
    ASSERT_TRUE(exec(QStringLiteral("P_aAuditor_D('L','01',1,") + lit(no) + QLatin1Char(')')));
    EXPECT_EQ(rows("select List_No, aOrder_ID, Should_Amt, Real_Amt from aAuditor order by List_No"),
              QStringList({"2|1|10|0", "3|3|0|0"}));
    // The paid amounts lose the line's amount, never going below nothing.
    EXPECT_EQ(rows("select sPay_Amt, pReal_Amt from aSupplierPay"), QStringList({"10|0"}));

    // Mode A removes the whole document by its number, with its payable; the List_No of 0 plays no
    // part in it.
    ASSERT_TRUE(exec(QStringLiteral("P_aAuditor_D('A','01',0,") + lit(no) + QLatin1Char(')')));
    EXPECT_EQ(db.number("select count(*) from aAuditor"), 0);
    EXPECT_EQ(db.number("select count(*) from aSupplierPay"), 0);
}

TEST_F(ProcsLots, StockInTotalsWithoutPaidAmounts)
{
    // With this parameter on, the total is stored but the 10 sent as paid is not, and no payable
    // is written.
    setPara("AccDefAmt", "Y");
    const QString no = stockIn({.qty = 2, .price = 5});
    ASSERT_TRUE(exec(QStringLiteral("P_AAUDITOR_SUM('01','2008-03-01',") + lit(no) +
                     QStringLiteral(",'S1','张三',10,10,'ADMIN','2008-03-01')")));
    EXPECT_EQ(rows("select Should_Amt, Real_Amt from aAuditor"), QStringList({"10|0"}));
    EXPECT_EQ(db.number("select count(*) from aSupplierPay"), 0);
}

// Starts each test with a finished sale: rows of 1, 2 and 3 pieces at 10 from one lot of 100, then
// the header call with 60 due and 50 received. The lot stands at 94. Amount mode -1 is the one
// whose received amount is given back to a card on deletion.
class SalesDoc : public ProcsLots {
protected:
    QString no;
    void SetUp() override
    {
        ProcsLots::SetUp();
        stockIn({.qty = 100});
        no = outLine({.qty = 1, .price = 10});
        outLine({.outNo = no, .qty = 2, .price = 10});
        outLine({.outNo = no, .qty = 3, .price = 10});
        ASSERT_TRUE(exec(sumCall(60, 50, -1)));
    }
    // The header call, which writes what belongs to the document and not to a line. Only the
    // document number, the amount mode and the two amounts vary; the fixed 王五 and 9 come back as
    // Co_Seller and Traffic_Fee. HeaderTextsKeepTheirTrailingBlanks replaces the piece of text
    // just before 王五, so a change there has to be made in both places.
    QString sumCall(double should, double real, int amtMode)
    {
        return QStringLiteral("P_AOUTMEMO_SUM('01','C1',1,2,3,4,5,6,7,") + lit(no) +
               QStringLiteral(",'','',0,") + QString::number(amtMode) +
               QStringLiteral(",'王五','','','','1900-01-01','','','','',0,9,1,1,'','','','N','','1900-01-01',"
                              "'N','N','N',0,'','N','2008-03-10',") +
               num(should) + QLatin1Char(',') + num(real) +
               QStringLiteral(",'李四','ADMIN','2008-03-10','2008-03-10 10:00:00','','','',0)");
    }
};

TEST_F(SalesDoc, TotalsGoOnRowOneAndTheReceivable)
{
    // Amounts, fee and points are kept on row 1 alone and are 0 on the others, so a sum over the
    // rows counts them once. The seller and the amount mode are on all rows.
    EXPECT_EQ(rows("select RowNo, OShould_Amt, OReal_Amt, Traffic_Fee, Individual_Integral, CardFee, InvoiceFee, "
                   "Co_Seller, AmtMode_ID from aOutMemo order by RowNo"),
              QStringList({"1|60|50|9|1|0|0|王五|-1", "2|0|0|0|0|0|0|王五|-1", "3|0|0|0|0|0|0|王五|-1"}));
    EXPECT_EQ(rows("select GetOrder_ID, EarnType_ID, sGet_Amt, sReal_Amt, Get_ComName, HandleMan from aShouldGet"),
              QStringList({"1|1|60|50|C1|李四"}));
    // Saved again with other totals: the one receivable follows.
    ASSERT_TRUE(exec(sumCall(70, 20, 1)));
    EXPECT_EQ(rows("select sGet_Amt, sReal_Amt from aShouldGet"), QStringList({"70|20"}));
}

// A line added to a document whose header is written takes it from row 1 as it is inserted; row 1's
// own totals and points stay on row 1. Before a header is written, a later line holds none.
TEST_F(SalesDoc, ALaterLineTakesTheHeaderOfRowOne)
{
    outLine({.outNo = no, .qty = 4, .price = 10});
    const QString cols = QStringLiteral("Co_Seller, AmtMode_ID, Input_DateTime, oBillType_ID, Traffic_Fee, "
                                        "Individual_Integral, OShould_Amt, OReal_Amt, CardFee, InvoiceFee");
    EXPECT_EQ(rows("select " + cols + " from aOutMemo where RowNo=4"),
              QStringList({"王五|-1|2008-03-10T10:00:00.000|1|0|0|0|0|0|0"}));
    // Saved again with the same header: every row as before.
    const QStringList before = rows("select RowNo, " + cols + " from aOutMemo order by RowNo");
    ASSERT_TRUE(exec(sumCall(60, 50, -1)));
    EXPECT_EQ(rows("select RowNo, " + cols + " from aOutMemo order by RowNo"), before);

    // A document that has had no header call. The coalesce marks in the query below give NULL a
    // value of its own, so an unwritten field cannot be taken for a written 0 or an empty text.
    const QString fresh = outLine({.qty = 1, .price = 10});
    outLine({.outNo = fresh, .qty = 1, .price = 10});
    EXPECT_EQ(rows("select RowNo, coalesce(Co_Seller, 'null'), coalesce(Traffic_Fee, -1), coalesce(CardFee, -1) "
                   "from aOutMemo where OutBase_No=" + lit(fresh) + " order by RowNo"),
              QStringList({"1|null|-1|-1", "2|null|-1|-1"}));
}

// The header call compares texts as stored: a change of trailing blanks alone is written.
TEST_F(SalesDoc, HeaderTextsKeepTheirTrailingBlanks)
{
    // The longer text goes first, so the second pass differs from the stored value by one blank
    // alone. SQL comparison ignores trailing blanks, and a plain test for equality would see no
    // change and skip the write.
    for (const char* carNo : {"A ", "A"}) {
        QString call = sumCall(60, 50, -1);
        call.replace(QStringLiteral(",'','',0,-1,"), QStringLiteral(",'','") + QLatin1String(carNo) + QStringLiteral("',0,-1,"));
        ASSERT_TRUE(exec(call)) << carNo;
        // The length in bytes is asked for because rows() trims what it returns; it must be 2
        // after the first pass and 1 after the second.
        EXPECT_EQ(rows("select distinct octet_length(Car_No) from aOutMemo"), QStringList({QString::number(qstrlen(carNo))}));
    }
}

TEST_F(SalesDoc, DeletingRowOneMovesTotalsAndClampsReceived)
{
    const int first = int(value("select Order_ID from aOutMemo where RowNo=1"));
    // Row 1 is worth 1 x 10. Row 2 becomes row 1 and takes the total of 60 - 10 = 50, with its own
    // OReal_Amt at 0, while row 3 keeps its number. The receivable falls by 10 on both sides, to
    // 50 and 40, and the piece goes back to the lot: 94 + 1 = 95.
    ASSERT_TRUE(exec(QStringLiteral("P_aOutMemo_D('1','L','01',") + QString::number(first) + QLatin1Char(',') +
                     lit(no) + QLatin1Char(')')));
    EXPECT_EQ(rows("select RowNo, OShould_Amt, OReal_Amt from aOutMemo order by RowNo"),
              QStringList({"1|50|0", "3|0|0"}));
    EXPECT_EQ(rows("select sGet_Amt, sReal_Amt from aShouldGet"), QStringList({"50|40"}));
    EXPECT_DOUBLE_EQ(remain(1), 95);
}

TEST_F(SalesDoc, DeletingTheLastLineRemovesTheReceivable)
{
    // The Order_IDs are all read before the first deletion, so the loop does not depend on a table
    // that shrinks under it. Deleting line by line has to end as clean as deleting the whole
    // document: no receivable and the full 100 back in stock.
    for (const QString& order : rows("select Order_ID from aOutMemo"))
        ASSERT_TRUE(exec(QStringLiteral("P_aOutMemo_D('1','L','01',") + order + QLatin1Char(',') + lit(no) +
                         QLatin1Char(')')));
    EXPECT_EQ(db.number("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 0);
    EXPECT_DOUBLE_EQ(remain(1), 100);
}

TEST_F(SalesDoc, DeletingACardPaidDocumentRefundsTheCard)
{
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(
        " insert into aClient (ComUnit_ID, Client_ID, Client_Name, CardRemain_Amt) values ('01','C1','甲',5); "));
    // Mode A deletes the whole document. The 50 received under amount mode -1 go back to the card
    // of customer C1, 5 + 50 = 55, and the 6 pieces return to the lot.
    ASSERT_TRUE(exec(QStringLiteral("P_aOutMemo_D('1','A','01',0,") + lit(no) + QLatin1Char(')')));
    EXPECT_DOUBLE_EQ(value("select CardRemain_Amt from aClient where Client_ID='C1'"), 55);
    EXPECT_EQ(db.number("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 0);
    EXPECT_DOUBLE_EQ(remain(1), 100);
}

TEST_F(ProcsLots, DeletingAnUnauditedLineLeavesTheLot)
{
    setPara("NeedAudit", "Y");
    stockIn({.qty = 10});
    stockIn({.qty = 10});
    // Puts a sold quantity on the lot that this sale did not cause. The sale of 4 has not moved
    // stock, so giving 4 back on deletion would bring Out_Num to 0; it has to stay at 4.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(" update aAuditor set Out_Num = 4 where List_No = 1; "));
    const QString no = outLine({.qty = 4});
    ASSERT_TRUE(exec(QStringLiteral("P_aOutMemo_D('1','L','01',1,") + lit(no) + QLatin1Char(')')));
    EXPECT_DOUBLE_EQ(value("select Out_Num from aAuditor where List_No=1"), 4);
}

// A purchase order line of 10 filled by stock-in lines: the state letters follow the quantities.
TEST_F(ProcsLots, SourceDocumentStates)
{
    if (!procExists(QString::fromLatin1(kStateProc)))
        GTEST_SKIP() << "the document-state base procedures are not in this database";
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(
        " insert into aIndent (ComUnit_ID, List_No, InDent_No, RowNo, Material_ID, In_Num, InI_Num, StorePos_ID, "
        "Indent_State) values ('01', 1, 'PO1', 1, 'M1', 10, 0, 1, 'N'); "));
    // The order is for 10. After 4 it is partly filled, G; 4 + 6 = 10 fills it exactly, E; one
    // more makes 11 and L. The last step, action X, changes neither quantity nor state. The steps
    // build on each other, so their order matters.
    struct Step {
        const char* call;
        double filled;
        const char* state;
    } steps[] = {
        {"(1,'A','01','PO1',4,1,'M1','IN1')", 4, "G"},
        {"(1,'A','01','PO1',6,1,'M1','IN2')", 10, "E"},
        {"(1,'V','01','PO1',1,1,'M1','IN3')", 11, "L"},
        {"(1,'X','01','PO1',7,1,'M1','IN3')", 11, "L"},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(exec(QStringLiteral("P_UPDATEPAPERNOSTATE") + QString::fromLatin1(s.call)));
        EXPECT_DOUBLE_EQ(value("select InI_Num from aIndent"), s.filled) << s.call;
        EXPECT_EQ(text("select Indent_State from aIndent"), QString::fromLatin1(s.state)) << s.call;
    }
    // A modified stock-in line: 4 linked before, 3 now.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(" update aIndent set InI_Num = 4; "));
    const QString in = stockIn({.qty = 4});
    // The helper stockIn sends no order number, so the link to PO1 is written by hand. The next
    // call finds the stock-in line, and the 4 it counted before, through this link.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral(" update aAuditor set InDent_No = 'PO1' where InWare_No = ") +
                                       lit(in) + QStringLiteral("; ")));
    // Action E takes the new quantity of the line, not the difference: 4 filled, less the 4 linked
    // before, plus 3 now, gives 3.
    ASSERT_TRUE(exec(QStringLiteral("P_UPDATEPAPERNOSTATE(1,'E','01','PO1',3,1,'M1',") + lit(in) + QLatin1Char(')')));
    EXPECT_DOUBLE_EQ(value("select InI_Num from aIndent"), 3);
    // Down to nothing: 'N' and the stock-in no longer names the order.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(" update aAuditor set In_Num = 3 where InDent_No = 'PO1'; "));
    ASSERT_TRUE(exec(QStringLiteral("P_UPDATEPAPERNOSTATE(1,'E','01','PO1',0,1,'M1',") + lit(in) + QLatin1Char(')')));
    EXPECT_EQ(text("select Indent_State from aIndent"), QStringLiteral("N"));
    EXPECT_EQ(text(QStringLiteral("select InDent_No from aAuditor where InWare_No = ") + lit(in)), QString());
}

// Only a card with exactly one enabled holder is credited; any other card leaves no row behind.
TEST_F(ProcsLots, CardTopUpNeedsExactlyOneEnabledHolder)
{
    // K1 has one enabled holder, K2 a disabled one, K3 two enabled ones, and K9 below has none.
    // The disabled and the doubled card are there so that neither a mere match nor the first match
    // is enough.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(" insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card, Card_Status, CardAdd_Amt, "
                                       "CardRemain_Amt) values ('01','C1','K1','Y',0,0); "
                                       " insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card, Card_Status) "
                                       "values ('01','C2','K2','N'); "
                                       " insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card, Card_Status) "
                                       "values ('01','C3','K3','Y'); "
                                       " insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card, Card_Status) "
                                       "values ('01','C4','K3','Y'); "));
    for (const char* card : {"K9", "K2", "K3"})
        EXPECT_FALSE(exec(QStringLiteral("P_aCardInAmt(0,'01','%1',50,1,'2008-03-01','ADMIN','')").arg(QLatin1String(card))))
            << card;
    // The 30 is credited whole; the 0.8 after it does not scale the amount. ListNo 1 below shows
    // that the three refused calls took no number.
    ASSERT_TRUE(exec("P_aCardInAmt(0,'01','K1',30,0.8,'2008-03-01','ADMIN','')"));
    EXPECT_EQ(rows("select ListNo, Leaguer_Card, ThisAdd_Amt from aCardInAmt order by ListNo"), QStringList({"1|K1|30"}));
    EXPECT_EQ(rows("select Client_ID, coalesce(CardAdd_Amt, 0), coalesce(CardRemain_Amt, 0) from aClient order by Client_ID"),
              QStringList({"C1|30|30", "C2|0|0", "C3|0|0", "C4|0|0"}));
}

TEST_F(ProcsLots, StocktakeNumberIsTakenOnceAndLinesFollowOn)
{
    // The document number goes in at %1 already quoted: '' asks for a new number, and lit(no) adds
    // a line to that stocktake, where List_No and Row_No both go on to 2.
    const QString call = QStringLiteral(
        "P_ACHECK('A','01',0,%1,'2008-03-05',1,'张三','ADMIN','2008-03-05','',9,'M1',5,4,'','','')");
    const QString no = saveNo(call.arg(QStringLiteral("''")));
    ASSERT_FALSE(no.isEmpty());
    ASSERT_NE(no, QStringLiteral("<failed>"));
    EXPECT_EQ(saveNo(call.arg(lit(no))), no);
    EXPECT_EQ(rows("select List_No, Row_No, iif(Chk_No = '" + no + "', 'true', 'false') from aCheck order by List_No"),
              QStringList({"1|1|true", "2|2|true"}));
}

TEST_F(ProcsLots, SqlServerScriptsAreWhole)
{
    for (const char* n : kMsProcs) {
        const QString name = QString::fromLatin1(n);
        // The texts are checked without a SQL Server. Runs of blanks and line breaks are reduced
        // to one blank first, so the checks for the opening and for " as " do not depend on the
        // layout.
        const QString t = procinstall::procedureText(schema::Dialect::MsSql, name).simplified();
        ASSERT_FALSE(t.isEmpty()) << n;
        EXPECT_TRUE(t.startsWith(QStringLiteral("CREATE PROCEDURE dbo.") + name)) << n;
        EXPECT_TRUE(t.contains(QStringLiteral(" as "))) << n;
        // Equal counts guard against a transaction that is opened and not closed, or a text cut
        // off half way. The check below for SUSPEND catches Firebird syntax left in a SQL Server
        // script.
        EXPECT_EQ(t.count(QStringLiteral("begin tran")), t.count(QStringLiteral("commit tran"))) << n;
        EXPECT_FALSE(t.contains(QStringLiteral("SUSPEND"))) << n;
    }
}

// The master-data, finance and distribution procedures with their own examples: each case runs
// its calls in order (arguments by parameter name, every other one NULL) and reads the table back.
TEST_F(ProcsLots, MasterDataAndFinanceProcedures)
{
    using Args = std::vector<std::pair<const char*, const char*>>;
    // One procedure call. Names and values are SQL text, so a string value brings its own quotes.
    // If returns is set, the call goes through saveNo and the number is compared; if not, it runs
    // by EXECUTE PROCEDURE and only has to succeed.
    struct Call {
        const char* proc;
        Args args;
        const char* returns = nullptr;  // the number the call returns; none: EXECUTE PROCEDURE
    };
    // The cases share one database and are not cleaned up in between. Each now reads tables that
    // the cases before it leave empty; a new case on a used table has to count the rows already
    // there.
    struct Case {
        const char* before;  // rows the calls work on
        std::vector<Call> calls;
        const char* check;
        QStringList expected;
    };
    const Args client{{"ACTIONCMD", "'A'"}, {"COMUNIT_ID", "'01'"}, {"CLIENTTYPE_ID", "'01'"}, {"CLIENT_NAME", "'张三'"},
                      {"LEAGUER_CARD", "'V01'"}, {"SHOULDGET_AMT", "100"}, {"INPUT_MAN1", "'ADMIN'"}};
    // The supplier's number starts with the level, 03 and then 00001. The second number is put
    // together from supply type 01, province 33 and 001.
    const Args supplier{{"FACTION", "'A'"}, {"COMUNIT_ID", "'01'"}, {"SUPPLIERCOM_NAME", "'甲供货商'"}, {"SUPPLIER_LEVEL", "'03'"},
                        {"SUPPLYTYPE_ID", "'01'"}, {"PROVINCE_ID", "'33'"}, {"SHOULDPAY_AMT", "50"}};
    // List_No is sent as 1 each time, yet the second flow of unit 01 is stored as 2: on A the
    // number sent is not used.
    auto flow = [](const char* action, const char* unit) {
        return Args{{"ACTIONCMD", action}, {"ComUnit_ID", unit}, {"List_No", "1"}, {"Material_ID", "'M1'"}, {"Flow_Num", "2"}};
    };
    // The same name goes in as visitor and as the one who entered it, so the change by 乙 shows
    // which field follows: Visit_Man becomes 乙 while Input_Man stays 甲.
    auto visit = [](const char* action, const char* unit, const char* man) {
        return Args{{"ACTIONCMD", action}, {"COMUNIT_ID", unit}, {"LIST_NO", "1"}, {"CLIENT_ID", "'C1'"},
                    {"VISIT_MAN", man}, {"INPUT_MAN", man}};
    };
    // The change sends XS9 as the source document with the new amount of 70; the row must show 70
    // and still XS1.
    auto receivable = [](const char* action, const char* amount, const char* doc) {
        return Args{{"FACTION", action}, {"COMUNIT_ID", "'01'"}, {"GETORDER_ID", "1"}, {"GET_COMNAME", "'C1'"}, {"SGET_AMT", amount},
                    {"SREAL_AMT", "20"}, {"EARNTYPE_ID", "1"}, {"OUTLISTNO", doc}};
    };
    auto prize = [](const char* action, const char* unit) {
        return Args{{"FACTION", action}, {"COMUNIT_ID", unit}, {"LISTNO", "7"}, {"C_SELLER", "'王五'"}, {"REAL_AMT", "12.5"}};
    };
    // Type 09, the amount 999 and the name X are there to be ignored: the row must keep 01, 100
    // and ADMIN while the customer's name changes.
    const Args clientEdit{{"ACTIONCMD", "'E'"}, {"COMUNIT_ID", "'01'"}, {"CLIENT_ID", "'01000001'"}, {"CLIENTTYPE_ID", "'09'"},
                          {"CLIENT_NAME", "'张三丰'"}, {"LEAGUER_CARD", "'V01'"}, {"SHOULDGET_AMT", "999"}, {"INPUT_MAN1", "'X'"}};
    Args second = client;
    // Index 3 is CLIENT_NAME; an entry put before it in client would make this overwrite another
    // argument.
    second[3].second = "'李四'";

    const Case cases[] = {
        // A new customer is numbered by type, with an open card and in use; a change keeps the type,
        // the input fields and the opening receivable; a deletion removes the customer.
        {nullptr,
         {{"P_aClient", client, "01000001"}, {"P_aClient", second, "01000002"}, {"P_aClient", clientEdit, "01000001"},
          {"P_aClient", {{"ACTIONCMD", "'D'"}, {"COMUNIT_ID", "'01'"}, {"CLIENT_ID", "'01000002'"}}, "01000002"}},
         "select Client_ID, ClientType_ID, Client_Name, Leaguer_Card, ShouldGet_Amt, Input_Man1, Card_Status, CardAdd_Amt, "
         "CardRemain_Amt, Code_Status from aClient",
         {"01000001|01|张三丰|V01|100|ADMIN|Y|0|0|使用"}},
        // Suppliers: numbered on 'A' only.
        {nullptr,
         {{"P_CSUPPLIERCOM", supplier}, {"P_CSUPPLIERCOM", supplier},
          {"P_CSUPPLIERCOM", {{"FACTION", "'E'"}, {"COMUNIT_ID", "'01'"}, {"SUPPLIERCOM_NAME", "'乙'"}}}},
         "select SupplierCom_ID, SupplySelf_ID, SupplierCom_Name, Code_Status from cSupplierCom order by SupplierCom_ID",
         {"0300001|0133001|甲供货商|使用", "0300002|0133002|甲供货商|使用"}},
        // Goods flows: numbered per unit, 'A' only.
        {nullptr,
         {{"P_aMateFlow", flow("'A'", "'01'")}, {"P_aMateFlow", flow("'A'", "'01'")}, {"P_aMateFlow", flow("'A'", "'02'")},
          {"P_aMateFlow", flow("'E'", "'01'")}},
         "select ComUnit_ID, List_No, Material_ID, Flow_Num from aMateFlow order by ComUnit_ID, List_No",
         {"01|1|M1|2", "01|2|M1|2", "02|1|M1|2"}},
        // Goods groups: numbered over the whole table.
        {nullptr,
         {{"P_AMATEGROUP", {{"MATEGROUP_NAME", "'套餐'"}, {"MATERIAL_ID", "'M1'"}, {"ComUnit_ID", "'01'"}, {"Mate_Num", "2"}}},
          {"P_AMATEGROUP", {{"MATEGROUP_NAME", "'套餐'"}, {"MATERIAL_ID", "'M2'"}, {"ComUnit_ID", "'02'"}, {"Mate_Num", "1"}}}},
         "select List_No, MateGroup_Name, Material_ID, ComUnit_ID, Mate_Num from aMateGroup order by List_No",
         {"1|套餐|M1|01|2", "2|套餐|M2|02|1"}},
        // Visits: numbered over the whole table; a change keeps who entered it.
        {nullptr,
         {{"P_aClientVisit", visit("'A'", "'01'", "'甲'")}, {"P_aClientVisit", visit("'A'", "'02'", "'甲'")},
          {"P_aClientVisit", visit("'E'", "'01'", "'乙'")}},
         "select ComUnit_ID, List_No, Visit_Man, Input_Man from aClientVisit order by List_No",
         {"01|1|乙|甲", "02|2|甲|甲"}},
        // Receivables: numbered per unit; a change keeps the source document.
        {nullptr,
         {{"P_aShouldGet", receivable("'A'", "60", "'XS1'")}, {"P_aShouldGet", receivable("'A'", "30", "'XS2'")},
          {"P_aShouldGet", receivable("'E'", "70", "'XS9'")}},
         "select GetOrder_ID, sGet_Amt, sReal_Amt, OutListNo from aShouldGet order by GetOrder_ID",
         {"1|70|20|XS1", "2|30|20|XS2"}},
        // Commission records: numbered per unit, 'A' only.
        {nullptr,
         {{"P_RSALEPRIZE", prize("'A'", "'01'")}, {"P_RSALEPRIZE", prize("'A'", "'01'")}, {"P_RSALEPRIZE", prize("'A'", "'02'")},
          {"P_RSALEPRIZE", prize("'E'", "'01'")}},
         "select ComUnit_ID, ListNo, C_Seller, Real_Amt from rSalePrize order by ComUnit_ID, ListNo",
         {"01|1|王五|12.5", "01|2|王五|12.5", "02|1|王五|12.5"}},
        // A subordinate unit's distribution-in lot follows the head unit's distribution document
        // (its lines of the goods and batch); the first line also carries the totals and the payable.
        {" insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num) values ('01', 101, 'PS1', 1, 'M1', 3);"
         " insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num) values ('01', 102, 'PS1', 2, 'M1', 4);"
         " insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Batch_No) values ('01', 103, 'PS1', 3, 'M1', 9, 'B2');"
         " insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, Out_Num, Supplier_Com, Should_Amt, Real_Amt)"
         " values ('02', 1, 'IN9', 1, 'M1', 1, 0, '01', 0, 0);"
         " insert into aSupplierPay (ComUnit_ID, ListNo, InListNo, Supplier_Com, sPay_Amt, pReal_Amt) values ('02', 1, 'IN9', '01', 0, 0);",
         {{"P_UPDATE_SUB_IN",
           {{"I", "1"}, {"COMUNIT_ID", "'01'"}, {"SUBCOMID", "'02'"}, {"INWARE_NO", "'IN9'"}, {"HEADOUTBASE_NO", "'PS1'"},
            {"IN_DATE", "'2008-03-05'"}, {"MATERIAL_ID", "'M1'"}, {"UNIT_PRICE", "2.5"}, {"AMTMODE_ID", "3"},
            {"SUPPLIER_COM", "'01'"}, {"SHOULD_AMT", "17.5"}, {"REAL_AMT", "10"}, {"HANDLEMAN", "'王五'"}}}},
         "select a.In_Num, a.Unit_Price, a.AmtMode_ID, cast(a.In_Date as date), a.Should_Amt, a.Real_Amt, p.sPay_Amt, p.pReal_Amt, "
         "cast(p.sPay_Date as date), p.HandleMan from aAuditor a join aSupplierPay p on p.ComUnit_ID = a.ComUnit_ID and p.InListNo = a.InWare_No",
         {"7|2.5|3|2008-03-05|17.5|10|17.5|10|2008-03-05|王五"}},
    };

    for (const Case& c : cases) {
        if (c.before)
            ASSERT_TRUE(TMVarsSql::ExecSqlTran(QString::fromUtf8(c.before))) << msgs.last();
        for (const Call& call : c.calls) {
            const QString proc = QString::fromLatin1(call.proc);
            // The call with its arguments in the procedure's own order.
            const QStringList names = rows(QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS where "
                                                          "RDB$PROCEDURE_NAME = '") + proc.toUpper() +
                                           QStringLiteral("' and RDB$PARAMETER_TYPE = 0 order by RDB$PARAMETER_NUMBER"));
            // The parameter names come from Firebird's system tables, in the order the procedure
            // declares them. An empty list means the procedure does not exist, and without this
            // check it would be called with no arguments.
            ASSERT_FALSE(names.isEmpty()) << call.proc;
            QStringList values;
            for (const QString& n : names) {
                // Parameters a case does not name are sent as NULL, which keeps the cases short
                // and leaves the order of arguments to the database.
                QString v = QStringLiteral("NULL");
                for (const auto& [name, value] : call.args)
                    if (n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                        v = QString::fromUtf8(value);
                values << v;
            }
            // A misspelt argument name would match no parameter and its value would quietly be
            // sent as NULL; this reports it by name.
            for (const auto& a : call.args)
                EXPECT_TRUE(names.contains(QString::fromLatin1(a.first).toUpper())) << call.proc << " has no " << a.first;
            const QString text = proc + QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
            if (call.returns)
                EXPECT_EQ(saveNo(text), QString::fromUtf8(call.returns)) << text << "\n" << msgs.last();
            else
                EXPECT_TRUE(exec(text)) << text << "\n" << msgs.last();
        }
        // The table is read once, after all calls of the case. In the last case this is where the
        // rows of 3 and 4 add up to 7, without the 9 of batch B2, and 7 x 2.5 agrees with the 17.5
        // payable.
        EXPECT_EQ(rows(QString::fromUtf8(c.check)), c.expected) << c.check;
    }
}

} // namespace

}  // namespace PRADOMI_TEST_FILE
