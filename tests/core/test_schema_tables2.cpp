// Sales document, partner and staff, purchase and pre-sales document and finance tables: the
// catalogue's statements as text in both dialects, and on a real embedded Firebird database.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/schema/schemacatalog.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/sqlreader.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

// Names in failure messages.
static std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

// Decodes as UTF-8 so the Chinese literals in the expectations arrive intact. The table and column
// names elsewhere are plain ASCII and go through fromLatin1.
QString S(const char* s) { return QString::fromUtf8(s); }

// Where a table lives before the upgrade runs.
enum class Home { Base, FbBase, Upgrade };

// One row per table. The tests loop over these rows, so a table added to kTables is checked for
// its place, its text in both dialects and its Firebird form without further code.
struct TableCase {
    const char* table;
    // Compared character for character with the PRIMARY KEY list of the statement, so the order
    // and the comma plus one space matter. An empty string means the table must have no primary
    // key.
    const char* key;          // primary key columns, as written in the statement
    // Base means both dialects create the table in their base schema, FbBase only Firebird's does,
    // and Upgrade neither does.
    Home home;
    const char* descIndexes;  // Firebird descending indexes, comma separated
};

// Every table of these families.
const TableCase kTables[] = {
    {"aOutMemo", "ComUnit_ID, Order_ID, OutBase_No", Home::Base, "IDX_AOUTMEMO_D1,IDX_AOUTMEMO_D2"},
    {"aIntegral", "", Home::Base, ""},
    {"aOtherAmtMode", "ComUnit_ID, OutBase_No, RowNo", Home::Upgrade, ""},
    {"aSaleInvoice", "ComUnit_ID, Order_ID, RowNo, OutBase_No", Home::Upgrade, ""},
    {"aCardInAmt", "ListNo", Home::Upgrade, "IDX_ACARDINAMT_D1"},
    {"aClient", "ComUnit_ID, Client_ID", Home::Base, "IDX_ACLIENT_D1,IDX_ACLIENT_D2"},
    {"cSupplierCom", "ComUnit_ID, SupplierCom_ID", Home::Base, "IDX_CSUPPLIERCOM_D1,IDX_CSUPPLIERCOM_D2"},
    {"cClientType", "ClientType_ID", Home::Base, ""},
    {"aStuff", "Stuff_ID", Home::FbBase, "IDX_ASTUFF_D1"},
    {"aClientVisit", "ComUnit_ID, List_No", Home::Upgrade, "IDX_ACLIENTVISIT_D1"},
    {"aIndent", "ComUnit_ID, List_No", Home::FbBase, "IDX_AINDENT_D1,IDX_AINDENT_D2"},
    {"aReceipt", "ComUnit_ID, List_No", Home::FbBase, "IDX_ARECEIPT_D1,IDX_ARECEIPT_D2"},
    {"aOutPrice", "ComUnit_ID, List_No", Home::FbBase, "IDX_AOUTPRICE_D1,IDX_AOUTPRICE_D2"},
    {"aHold", "ComUnit_ID, List_No", Home::FbBase, "IDX_AHOLD_D1,IDX_AHOLD_D2"},
    {"aPact", "ComUnit_ID, List_No", Home::FbBase, "IDX_APACT_D1,IDX_APACT_D2"},
    {"aBuyInvoice", "ComUnit_ID, List_No, RowNo, InWare_No", Home::Upgrade, ""},
    {"aShouldGet", "", Home::Base, "IDX_ASHOULDGET_D1"},
    {"aSupplierPay", "", Home::Base, "IDX_ASUPPLIERPAY_D1"},
    {"aComeAmt", "ComUnit_ID, ComeNo", Home::FbBase, "IDX_ACOMEAMT_D1"},
    {"aGoAmt", "ComUnit_ID, GoNo", Home::FbBase, "IDX_AGOAMT_D1"},
    {"aCashFlow", "ComUnit_ID, List_No", Home::Upgrade, "IDX_ACASHFLOW_D1"},
};

// Skipping empty parts makes "" an empty list instead of a list with one empty name, so a table
// without descending indexes gives a loop over it nothing to do.
QStringList split(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Keeps a running depth instead of comparing totals: "a)(b" has one bracket of each kind, but the
// depth falls to -1 at the first one and the text is rejected. Brackets inside quoted literals
// count as well.
bool balanced(const QString& s)
{
    int depth = 0;
    for (QChar ch : s) {
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')') && --depth < 0)
            return false;
    }
    // A depth above zero here means a bracket was opened and never closed.
    return depth == 0;
}

// Prefixes each column with its table, as in "aHold.OutH_Num", because one upgrade group can add
// columns to several tables and the bare names would not tell them apart.
QStringList names(const QList<schema::ColumnDef>& cols)
{
    QStringList out;
    for (const auto& c : cols)
        out << c.table + QLatin1Char('.') + c.column;
    return out;
}

} // namespace

TEST(SchemaTables2, EveryTableIsKnownWhereItLives)
{
    // The catalogue's own consistency check must report nothing; comparing with an empty list
    // prints the errors themselves when it fails.
    EXPECT_EQ(schema::catalogErrors(), QStringList());
    const QStringList msBase = schema::baseTables(Dialect::MsSql);
    const QStringList fbBase = schema::baseTables(Dialect::Firebird);
    for (const TableCase& c : kTables) {
        const QString t = QString::fromLatin1(c.table);
        ASSERT_TRUE(schema::hasTable(t)) << t;
        // Together with the next line this pins the home exactly: aStuff is FbBase, so it must be
        // missing from the SQL Server list and present in the Firebird one, while an Upgrade table
        // must be missing from both.
        EXPECT_EQ(msBase.contains(t), c.home == Home::Base) << t;
        EXPECT_EQ(fbBase.contains(t), c.home != Home::Upgrade) << t;
    }
}

TEST(SchemaTables2, SqlServerStatementsAsText)
{
    for (const TableCase& c : kTables) {
        const QString t = QString::fromLatin1(c.table);
        const QStringList sql = schema::createTable(Dialect::MsSql, t);
        // Has to stop the test, because the next line reads sql[0]. The first element is the
        // CREATE TABLE statement and the rest are its indexes.
        ASSERT_FALSE(sql.isEmpty()) << t;
        EXPECT_TRUE(sql[0].startsWith(QStringLiteral("CREATE TABLE dbo.") + t + QStringLiteral(" (\n"))) << sql[0];
        for (const QString& s : sql) {
            EXPECT_TRUE(balanced(s)) << s;
            // Each list element is a single statement, so no separator may appear in it.
            EXPECT_FALSE(s.contains(QLatin1Char(';'))) << s;
            // Words of the Firebird dialect that must not leak into SQL Server text. The search
            // ignores case and covers the whole statement, names included, so a column whose name
            // contained one of them would fail too.
            for (const char* w : {"double precision", "timestamp", "DESCENDING", "generated"})
                EXPECT_FALSE(s.contains(QString::fromLatin1(w), Qt::CaseInsensitive)) << t << ": " << w;
        }
        // Starts at 1 to pass over the CREATE TABLE statement. Everything after it must be a plain
        // CREATE INDEX on the same table, which also rules out the descending form.
        for (int i = 1; i < sql.size(); ++i)
            EXPECT_TRUE(sql[i].contains(QRegularExpression(QStringLiteral("^CREATE INDEX \\w+ ON dbo\\.") + t + QStringLiteral(" \\(")))) << sql[i];
        // Every column declared once, with a SQL Server type.
        for (const schema::ColumnDef& col : schema::columns(t))
            EXPECT_EQ(sql[0].count(QRegularExpression(QStringLiteral("\n  ") + col.column + QStringLiteral(" ") +
                                                      QRegularExpression::escape(col.msType) + QStringLiteral("(,|\n)"))),
                      1)
                << t << "." << col.column;
        // The key decides which half of the check applies: tables without one must neither mention
        // PRIMARY KEY nor report a constraint name, the others must have both.
        const QString key = QString::fromLatin1(c.key);
        if (key.isEmpty()) {
            EXPECT_FALSE(sql[0].contains(QStringLiteral("PRIMARY KEY"))) << t;
            EXPECT_TRUE(schema::primaryKeyName(Dialect::MsSql, t).isEmpty()) << t;
        } else {
            EXPECT_EQ(schema::primaryKeyName(Dialect::MsSql, t), QStringLiteral("PK_") + t);
            // The closing ")\n)" in the pattern requires the constraint to be the last entry of
            // the table, after every column.
            EXPECT_TRUE(sql[0].contains(QStringLiteral("  CONSTRAINT PK_") + t + QStringLiteral(" PRIMARY KEY CLUSTERED (") + key + QStringLiteral(")\n)")))
                << sql[0];
            // The two dialects name the same key differently: for aHold it is PK_aHold on SQL
            // Server and PK_aHold_1 on Firebird.
            EXPECT_EQ(schema::primaryKeyName(Dialect::Firebird, t), QStringLiteral("PK_") + t + QStringLiteral("_1"));
        }
    }
    // The dialects' type pairs, and the columns whose types differ from the pairs.
    struct Decl { const char* table; const char* ms; const char* fb; };
    // Most rows show the regular pairs, datetime with timestamp and float with double precision.
    // The exceptions matter more: ThisAdd_Amt and CardRemain_Amt stay float on both sides, and
    // BalanceMode_ID is int on SQL Server but varchar(5) on Firebird.
    const Decl decls[] = {
        {"aOutPrice", "Input_Time tinyint", "Input_Time int"},
        {"aPact", "PactValid_Date datetime", "PactValid_Date timestamp"},
        {"aHold", "OutH_Num float", "OutH_Num double precision"},
        {"aHold", "Hold_No varchar(15) NOT NULL", "Hold_No varchar(15) NOT NULL"},
        {"aCardInAmt", "ThisAdd_Amt float", "ThisAdd_Amt float"},
        {"aCardInAmt", "Input_Date datetime NOT NULL", "Input_Date timestamp NOT NULL"},
        {"aClientVisit", "Matter_Advice varchar(1000)", "Matter_Advice varchar(1000)"},
        {"aClient", "BalanceMode_ID int", "BalanceMode_ID varchar(5)"},
        {"aClient", "CardRemain_Amt float", "CardRemain_Amt float"},
        {"aSaleInvoice", "OutBase_No varchar(15) NOT NULL", "OutBase_No varchar(15) NOT NULL"},
        {"aGoAmt", "Modify_Date datetime", "Modify_Date timestamp"},
        {"aCashFlow", "HoldAmt float", "HoldAmt double precision"},
        {"aStuff", "Stuff_ID int NOT NULL", "Stuff_ID int NOT NULL"},
    };
    // Each declaration is matched between the line start and a comma, so "Input_Time int" does not
    // accept "Input_Time int NOT NULL". The comma is there even after the last column, since all
    // tables in this list have a key constraint following their columns.
    for (const Decl& d : decls) {
        const QString t = QString::fromLatin1(d.table);
        EXPECT_TRUE(schema::createTable(Dialect::MsSql, t)[0].contains(QStringLiteral("\n  ") + QString::fromLatin1(d.ms) + QLatin1Char(',')))
            << d.table << ": " << d.ms;
        EXPECT_TRUE(schema::createTable(Dialect::Firebird, t)[0].contains(QStringLiteral("\n  ") + QString::fromLatin1(d.fb) + QLatin1Char(',')))
            << d.table << ": " << d.fb;
    }
    // Descending indexes are Firebird's; SQL Server gets its own lookup indexes.
    const QStringList msHold = schema::createTable(Dialect::MsSql, QStringLiteral("aHold"));
    EXPECT_TRUE(msHold.contains(QStringLiteral("CREATE INDEX IDX_AHOLD1 ON dbo.aHold (ComUnit_ID, Hold_No)")));
    const QStringList fbHold = schema::createTable(Dialect::Firebird, QStringLiteral("aHold"));
    EXPECT_TRUE(fbHold.contains(QStringLiteral("CREATE DESCENDING INDEX IDX_AHOLD_D2 ON aHold (ComUnit_ID, Hold_No, RowNo)")));
    // Joins all statements so the name is searched for anywhere. IDX_AHOLD_D1 does not trigger it,
    // because the underscore and D stand between AHOLD and the digit.
    EXPECT_FALSE(fbHold.join(QLatin1Char('\n')).contains(QStringLiteral("IDX_AHOLD1")));
    // The receipt lines' date is indexed as their view computes it, on Firebird only.
    EXPECT_TRUE(schema::createTable(Dialect::Firebird, QStringLiteral("aReceipt"))
                    .contains(QStringLiteral("CREATE INDEX IDX_ARECEIPT_DATE ON aReceipt COMPUTED BY (case when "
                                             "Receipt_Date = '1900-01-01' then null else Receipt_Date end)")));
    // The SQL Server statements must not contain this index, as COMPUTED BY is Firebird syntax.
    EXPECT_FALSE(schema::createTable(Dialect::MsSql, QStringLiteral("aReceipt")).join(QLatin1Char('\n')).contains(QStringLiteral("IDX_ARECEIPT_DATE")));
}

TEST(SchemaTables2, UpgradeGroupsOfTheFamilies)
{
    // The guard is the text by which the catalogue identifies an upgrade group, and added lists
    // every column that group must bring in that dialect. An empty list is an expectation too: the
    // Indent_State group must add nothing on Firebird.
    struct Case { Dialect d; const char* guard; QStringList added; };
    const Case cases[] = {
        {Dialect::MsSql, "Indent_State", {S("aAuditor.InDent_No"), S("aAuditor.Pact_No"), S("aShouldGet.Rid_Amt"), S("aShouldGet.RidMark"),
                                          S("aIndent.Indent_State"), S("aOutPrice.Price_State")}},
        {Dialect::Firebird, "Indent_State", {}},
        {Dialect::MsSql, "table aReceipt", {S("aAuditor.Receipt_No"), S("aIndent.StorePos_ID")}},
        {Dialect::MsSql, "transfer and distribution bill types", {S("aHold.StorePos_ID")}},
        {Dialect::MsSql, "InDent_Date", {S("aIndent.InDent_Date"), S("aIndent.Self_No"), S("aReceipt.Receipt_Date"), S("aReceipt.Self_No")}},
        {Dialect::MsSql, "OutH_Num", {S("aIndent.InI_Num"), S("aHold.OutH_Num")}},
        {Dialect::MsSql, "Rid_Amt2", {S("aReceipt.InDent_No"), S("aSupplierPay.Rid_Amt2"), S("aSupplierPay.RidMark2")}},
        {Dialect::MsSql, "Modify_Date", {S("aSupplierPay.GoNo"), S("aGoAmt.Modify_Date")}},
        {Dialect::MsSql, "Come_Type", {S("aComeAmt.Come_Type")}},
        {Dialect::MsSql, "table aComeAmt", {S("aShouldGet.ComeNo")}},
        {Dialect::Firebird, "HoldAmt", {S("aCashFlow.HoldAmt")}},
        {Dialect::MsSql, "HoldAmt", {S("aCashFlow.HoldAmt")}},
        {Dialect::Firebird, "Visit_Date", {S("aClientVisit.Input_Man"), S("aClientVisit.Input_Date"), S("aClientVisit.Visit_Date")}},
        {Dialect::Firebird, "InVoice_Type in aSaleInvoice", {S("aSaleInvoice.InVoice_Type"), S("aBuyInvoice.InVoice_Type")}},
        {Dialect::Firebird, "Sale_InVoiceNo in aSaleInvoice", {S("aSaleInvoice.Sale_InVoiceNo")}},
        {Dialect::MsSql, "Back_AmtDates in aSaleInvoice", {S("aSaleInvoice.Back_AmtDates"), S("aClient.Un_Invoice")}},
        {Dialect::Firebird, "Back_AmtDates in aSaleInvoice", {S("aSaleInvoice.Back_AmtDates")}},
        {Dialect::Firebird, "Cs_Seller", {S("aShouldGet.Cs_Seller")}},
        // The completion markers of the old-header migrations.
        {Dialect::Firebird, "isToMemo in aIntegral", {S("aIntegral.isToMemo")}},
        {Dialect::MsSql, "isFromClient in aIntegral", {S("aIntegral.isFromClient")}},
    };
    // Both lists are sorted first, so the order in which the catalogue reports columns is not part
    // of the rule. Their lengths still count, so a missing, extra or repeated column fails.
    for (const Case& c : cases) {
        QStringList got = names(schema::columnsAddedBy(c.d, QString::fromLatin1(c.guard)));
        QStringList want = c.added;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.guard << (c.d == Dialect::MsSql ? " (SQL Server)" : " (Firebird)");
    }
    // The tables that only the SQL Server upgrade creates take no column from a Firebird group.
    for (const char* t : {"aIndent", "aReceipt", "aOutPrice", "aHold", "aPact", "aComeAmt", "aGoAmt", "aStuff"})
        for (const schema::ColumnDef& col : schema::columns(QString::fromLatin1(t)))
            EXPECT_TRUE(col.fbGuard.isEmpty()) << t << "." << col.column;
    const auto hold = schema::columnsAddedBy(Dialect::MsSql, QStringLiteral("transfer and distribution bill types"));
    // Must be an ASSERT, since the next line takes hold[0]; an EXPECT would carry on into an empty
    // list.
    ASSERT_EQ(hold.size(), 1);
    EXPECT_EQ(schema::addColumnSql(Dialect::MsSql, hold[0]), QStringLiteral("ALTER TABLE dbo.aHold ADD StorePos_ID int"));
}

// ---- Firebird: a new database with these tables ----

namespace {

using Reader = SqlReader;

// A new keltrix database: the base schema, then the tables of these families that the upgrade
// creates, each statement through the program's executor.
TestDatabase::Options documentTablesDatabase()
{
    return TestDatabase::statementsOptions(QStringLiteral("schema-tables2"), [] {
        // The base schema comes first in the list. Tables that it lacks are appended below, each
        // with its seed rows straight after its creation, because rows cannot go in before their
        // table exists.
        QStringList sql = schema::baseSchema(Dialect::Firebird, QStringLiteral("keltrix"));
        const QStringList base = schema::baseTables(Dialect::Firebird);
        for (const TableCase& c : kTables) {
            const QString t = QString::fromLatin1(c.table);
            // A table the base schema already holds is skipped, since Firebird refuses a second
            // CREATE TABLE under the same name.
            if (!base.contains(t))
                sql << schema::createTable(Dialect::Firebird, t) << schema::seedRows(Dialect::Firebird, t, QStringLiteral("keltrix"));
        }
        return sql;
    });
}

// The order of the members is part of the fixture: C++ initialises them as declared and destroys
// them in reverse.
class DocumentTables : public ::testing::Test {
protected:
    // Declared before the database so that it already exists while the database is being built.
    // The first test then checks that no message was shown.
    ScriptedMessages msgs;
    TestDatabase db{documentTablesDatabase()};
    // Built from db, so it has to stay below it.
    Reader fb{db};

    // Returns the columns of an index in key order, joined by commas, for example
    // "COMUNIT_ID,LIST_NO". The name is upper-cased because Firebird stores unquoted identifiers
    // that way and compares system table values exactly; without the ordering by position the
    // columns could come back in any sequence.
    QString segments(const QString& index) const
    {
        return fb.column(QStringLiteral("select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME='") + index.toUpper() +
                         QStringLiteral("' order by RDB$FIELD_POSITION"))
            .join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(DocumentTables, EveryTableWithItsColumnsAndKey)
{
    ASSERT_TRUE(db.ok()) << db.error();
    EXPECT_TRUE(msgs.shown.isEmpty());
    for (const TableCase& c : kTables) {
        const QString t = QString::fromLatin1(c.table);
        QStringList cols;
        for (const auto& col : schema::columns(t))
            cols << col.column;
        // "first 0" fetches no rows, but Firebird still has to resolve every listed column to
        // prepare the query. A missing column therefore gives error text, while success gives an
        // empty string.
        EXPECT_EQ(fb.exec(QStringLiteral("select first 0 ") + cols.join(QLatin1Char(',')) + QStringLiteral(" from ") + t), QString()) << t;
        // The columns, as the upgrade's existence test finds them, and nothing more.
        EXPECT_EQ(fb.value(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME ='") + t.toUpper() + QLatin1Char('\'')),
                  QString::number(cols.size())) << t;
        const QString pk = fb.value(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE='PRIMARY KEY' "
                                                   "and RDB$RELATION_NAME='") + t.toUpper() + QLatin1Char('\''));
        const QString key = QString::fromLatin1(c.key);
        if (key.isEmpty()) {
            EXPECT_EQ(pk, QStringLiteral("<none>")) << t;
            continue;
        }
        EXPECT_EQ(pk, (QStringLiteral("PK_") + t + QStringLiteral("_1")).toUpper());
        // Brings the key into the form that segments returns: "ComUnit_ID, List_No" becomes
        // "COMUNIT_ID,LIST_NO".
        EXPECT_EQ(segments(pk), key.toUpper().remove(QLatin1Char(' '))) << t;
        // Index type 1 marks a descending index in Firebird; an ascending one has 0 or null there,
        // so an index created without DESCENDING fails here.
        for (const QString& ix : split(c.descIndexes))
            EXPECT_EQ(fb.value(QStringLiteral("select RDB$INDEX_TYPE from RDB$INDICES where RDB$INDEX_NAME='") + ix + QLatin1Char('\'')),
                      QStringLiteral("1")) << ix;
    }
    EXPECT_EQ(segments(QStringLiteral("IDX_AINDENT_D2")), QStringLiteral("COMUNIT_ID,INDENT_NO,ROWNO"));
    EXPECT_EQ(segments(QStringLiteral("IDX_ACASHFLOW_D1")), QStringLiteral("COMUNIT_ID,LIST_NO"));
    EXPECT_EQ(segments(QStringLiteral("IDX_ACARDINAMT_D1")), QStringLiteral("LISTNO"));
    // Top-up amounts are single precision (FLOAT, type 10); the other amounts double (27).
    auto fieldType = [&](const char* table, const char* column) {
        // The type is not stored with the table's column but with the domain named in its
        // RDB$FIELD_SOURCE, hence the join. The callers pass names in upper case, as the system
        // tables hold them.
        return fb.value(QStringLiteral("select f.RDB$FIELD_TYPE from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                       "where r.RDB$RELATION_NAME='%1' and r.RDB$FIELD_NAME='%2'").arg(QString::fromLatin1(table), QString::fromLatin1(column)));
    };
    EXPECT_EQ(fieldType("ACARDINAMT", "THISADD_AMT"), QStringLiteral("10"));
    EXPECT_EQ(fieldType("ACARDINAMT", "CARD_AGIO"), QStringLiteral("10"));
    EXPECT_EQ(fieldType("ACASHFLOW", "ADD_AMT"), QStringLiteral("27"));
    // Type 8 is Firebird's INTEGER, the counterpart of the tinyint that SQL Server uses for this
    // column.
    EXPECT_EQ(fieldType("AOUTPRICE", "INPUT_TIME"), QStringLiteral("8"));
}

TEST_F(DocumentTables, NewOldHeaderTableHoldsTheCompletionMarkers)
{
    ASSERT_TRUE(db.ok()) << db.error();
    // The migrations' own guards find the markers, so a new database runs none of them.
    for (const char* marker : {"isToMemo", "isFromIn", "isToSettle", "isFromClient"})
        EXPECT_EQ(fb.value(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME ='AINTEGRAL' and RDB$FIELD_NAME ='") +
                           QString::fromLatin1(marker).toUpper() + QLatin1Char('\'')),
                  QStringLiteral("1")) << marker;
}

TEST_F(DocumentTables, SeedRowsAndEmptyDocuments)
{
    ASSERT_TRUE(db.ok()) << db.error();
    EXPECT_EQ(fb.column(QStringLiteral("select ClientType_ID from cClientType order by 1")),
              QStringList({S("00"), S("01"), S("02"), S("03"), S("04")}));
    // cPayType is not one of kTables, so its rows can only have come with the base schema. The
    // Chinese name also shows that the text survives the way into the database and back.
    EXPECT_EQ(fb.value(QStringLiteral("select PayType_Name from cPayType where PayType_ID=5")), S("预付款"));
    // cClientType is left out because it has the seed rows checked above; every other table of the
    // list must start empty.
    for (const TableCase& c : kTables)
        if (QString::fromLatin1(c.table) != QLatin1String("cClientType"))
            EXPECT_EQ(fb.value(QStringLiteral("select count(*) from ") + QString::fromLatin1(c.table)), QStringLiteral("0")) << c.table;
}

TEST_F(DocumentTables, KeysHoldTheirDocuments)
{
    ASSERT_TRUE(db.ok()) << db.error();
    // ok tells whether the database should accept the statement, so a refused insert is an
    // expected result and not an error of the test.
    struct Row { const char* sql; bool ok; };
    // The order matters, as the refusals depend on rows inserted earlier. For aHold, unit K2 may
    // reuse List_No 1, but a second K1 line with List_No 1 is refused although its Hold_No
    // differs, because the key is ComUnit_ID and List_No alone.
    const Row rows[] = {
        // Invoice lines of two sales-out documents may share the line number; the key holds the document.
        {"insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,InVoice_Num) values('K1',7,1,'XS001',2)", true},
        {"insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,InVoice_Num) values('K1',7,1,'XS002',2)", true},
        {"insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,InVoice_Num) values('K1',7,1,'XS001',3)", false},
        {"insert into aBuyInvoice(ComUnit_ID,List_No,RowNo,InWare_No) values('K1',3,1,'RK001')", true},
        {"insert into aBuyInvoice(ComUnit_ID,List_No,RowNo,InWare_No) values('K1',3,1,'RK001')", false},
        {"insert into aOtherAmtMode(ComUnit_ID,OutBase_No,RowNo,AmtMode_ID,Real_Amt) values('K1','XS001',1,2,10.5)", true},
        {"insert into aOtherAmtMode(ComUnit_ID,OutBase_No,RowNo,AmtMode_ID,Real_Amt) values('K1','XS001',1,3,1)", false},
        // A top-up needs its card, date and operator.
        {"insert into aCardInAmt(ListNo,ComUnit_ID,Leaguer_Card,ThisAdd_Amt,Input_Date,Input_Man) values(1,'K1','V0001',100,'2024-03-05','王')", true},
        {"insert into aCardInAmt(ListNo,ComUnit_ID,ThisAdd_Amt,Input_Date,Input_Man) values(2,'K1',100,'2024-03-05','王')", false},
        {"insert into aCardInAmt(ListNo,ComUnit_ID,Leaguer_Card,ThisAdd_Amt,Input_Date,Input_Man) values(1,'K2','V0002',50,'2024-03-05','王')", false},
        // Document lines: one List_No per line of the unit; reservations and contracts need their number.
        {"insert into aHold(ComUnit_ID,List_No,Hold_No,RowNo) values('K1',1,'YD001',1)", true},
        {"insert into aHold(ComUnit_ID,List_No,Hold_No,RowNo) values('K2',1,'YD001',1)", true},
        {"insert into aHold(ComUnit_ID,List_No,Hold_No,RowNo) values('K1',1,'YD002',1)", false},
        {"insert into aPact(ComUnit_ID,List_No,RowNo) values('K1',1,1)", false},
        {"insert into aCashFlow(ComUnit_ID,List_No,Biz_Type,Add_Amt,Rid_Amt,HoldAmt) values('K1',1,'销售',100,0,100)", true},
        {"insert into aStuff(Stuff_ID,Stuff_Name,Duty) values(1,'张三','店长')", true},
        {"insert into aStuff(Stuff_ID,Stuff_Name) values(1,'李四')", false},
    };
    // An empty result from exec means success, so comparing isEmpty with ok covers both
    // directions.
    for (const Row& r : rows)
        EXPECT_EQ(fb.exec(QString::fromUtf8(r.sql)).isEmpty(), r.ok) << r.sql;
    // The unit's largest number plus one, as the save procedures take it.
    EXPECT_EQ(fb.value(QStringLiteral("select coalesce(max(List_No),0)+1 from aHold where ComUnit_ID='K1'")), QStringLiteral("2"));
    // Only the K1 line of YD001 counts, so the result is 1 + 1 = 2; the line of K2 with the same
    // number is left out. For a document without lines coalesce turns the null maximum into 0, and
    // numbering begins at 1.
    EXPECT_EQ(fb.value(QStringLiteral("select coalesce(max(RowNo),0)+1 from aHold where ComUnit_ID='K1' and Hold_No='YD001'")), QStringLiteral("2"));
    // The later insert with ListNo 1 and an amount of 50 was refused, so the first top-up must
    // still show its 100.
    EXPECT_EQ(fb.value(QStringLiteral("select ThisAdd_Amt from aCardInAmt where ListNo=1")), QStringLiteral("100"));
}

TEST(SchemaTables2Firebird, OlderTablesTakeTheirGuardedColumnsWithDataKept)
{
    // Each table as an older database holds it (without any column that a Firebird upgrade group
    // adds), with one row; every group's statements bring the columns back and the row stays.
    ScriptedMessages msgs;
    // Opened with default options, not those of the fixture, because this test creates each table
    // itself and then strips it.
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    const Reader fb(db);
    // Counts the groups actually run, so that the check at the end fails if the catalogue lost its
    // guards and the loop skipped nearly everything.
    int groups = 0;
    for (const TableCase& c : kTables) {
        const QString t = QString::fromLatin1(c.table);
        // guarded holds the columns to remove, guards the distinct groups that must bring them
        // back. The three columns of the Visit_Date group, for instance, give three entries in the
        // first and one in the second.
        QStringList guarded, guards;
        for (const schema::ColumnDef& col : schema::columns(t))
            if (!col.fbGuard.isEmpty()) {
                guarded << col.column;
                if (!guards.contains(col.fbGuard))
                    guards << col.fbGuard;
            }
        // A table that no Firebird group extends has no older form to test.
        if (guarded.isEmpty())
            continue;
        for (const QString& s : schema::createTable(Dialect::Firebird, t))
            ASSERT_EQ(fb.exec(s), QString());
        // Splits at comma plus space, the form used in kTables. A table without a key gives an
        // empty list, and its row is then filled through the data column only.
        const QStringList keyCols = QString::fromLatin1(c.key).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        // An unguarded text column that the row fills besides its key.
        QString dataCol;
        // Takes the first nullable varchar that no group adds. A guarded column would be dropped
        // together with its value, and a key column is already filled, so neither can prove that
        // data was kept.
        for (const schema::ColumnDef& col : schema::columns(t))
            if (col.fbGuard.isEmpty() && !keyCols.contains(col.column) && col.fbType.startsWith(QLatin1String("varchar")) &&
                !col.fbType.contains(QLatin1String("NOT NULL"))) {
                dataCol = col.column;
                break;
            }
        ASSERT_FALSE(dataCol.isEmpty()) << t;
        QStringList insCols = keyCols, insVals;
        for (const QString& k : keyCols) {
            // Looks up the declared Firebird type of the key column to choose a literal that fits:
            // "int NOT NULL" gets 1 and any other type gets '01'.
            const QString type = [&] {
                for (const auto& col : schema::columns(t))
                    if (col.column == k)
                        return col.fbType;
                return QString();
            }();
            insVals << (type.startsWith(QLatin1String("int")) ? QStringLiteral("1") : QStringLiteral("'01'"));
        }
        insCols << dataCol;
        insVals << QStringLiteral("'旧数据'");
        ASSERT_EQ(fb.exec(QStringLiteral("insert into %1(%2) values(%3)").arg(t, insCols.join(QLatin1Char(',')), insVals.join(QLatin1Char(',')))), QString());
        // Firebird will not drop a column that an index still uses, so the indexes over the
        // guarded columns have to go first.
        for (const QString& col : guarded)
            ASSERT_EQ(fb.dropIndexesOver(t, col), QString()) << t;
        // Removes all guarded columns in one statement; two of them give "DROP A, DROP B" after
        // the table name.
        ASSERT_EQ(fb.exec(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP ") + guarded.join(QStringLiteral(", DROP "))), QString()) << t;
        // Here an error is the wanted result: it shows that the first guarded column is really
        // gone before the groups run.
        ASSERT_NE(fb.exec(QStringLiteral("select first 0 ") + guarded.first() + QStringLiteral(" from ") + t), QString()) << t;

        for (const QString& g : guards) {
            ++groups;
            for (const schema::ColumnDef& col : schema::columnsAddedBy(Dialect::Firebird, g))
                if (col.table == t)
                    EXPECT_EQ(fb.exec(schema::addColumnSql(Dialect::Firebird, col)), QString()) << g;
        }
        EXPECT_EQ(fb.exec(QStringLiteral("select first 0 ") + guarded.join(QLatin1Char(',')) + QStringLiteral(" from ") + t), QString()) << t;
        EXPECT_EQ(fb.value(QStringLiteral("select ") + dataCol + QStringLiteral(" from ") + t), S("旧数据")) << t;
        // The row was written before the column existed, so the re-added column must be null in
        // it. A count of 1 shows both that the row is still there and that it was not duplicated.
        EXPECT_EQ(fb.value(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where ") + guarded.last() + QStringLiteral(" is null")),
                  QStringLiteral("1")) << t;
    }
    // Groups are counted once per table, so a guard that adds columns to both aSaleInvoice and
    // aBuyInvoice counts twice.
    EXPECT_GE(groups, 30);
}

}  // namespace PRADOMI_TEST_FILE
