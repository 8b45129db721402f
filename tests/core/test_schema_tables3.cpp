// Report work tables, repair shop tables, clinic and GSP tables: their definitions in both dialects,
// the editions that hold them, and the Firebird tables on a real embedded database, including the
// work tables whose rows each connection keeps to itself.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/schema/schemacatalog.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

// toStdString yields UTF-8 whatever the locale is, so Chinese text reaches the stream in that
// encoding.
static std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

// Decodes each literal as Latin-1, so the lists must stay plain ASCII. Chinese text passed here
// would come out garbled.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// EditionsThatHoldEachTable expects these in each edition it lists. rSalePrize is here but not in
// kPrivate, because its rows are shared between connections and its Firebird table is an ordinary
// one.
const QStringList kReports = names({"rStatTmp", "dAnalysis", "rResortDays", "rUnSalableWarn", "rPeriodWarn",
                                    "rInDateWarn", "rJXCMemo", "rKCMemo", "rKCHis", "rKCMonth", "rInvoiceNum",
                                    "rSalePrize", "r_ShouldGet", "r_SupplierPay"});
// Expected in the keltrix edition only; a table added here must follow that rule or the edition
// test fails.
const QStringList kRepair = names({"bCarFix", "bCarSubFix", "bSettle", "bCarPre", "cFixMode"});
// Expected in the three medicine editions only. Five of the twelve are in the installed Firebird
// database; the other seven, such as gRecipe, are defined in the catalogue but are in neither
// installed database.
const QStringList kClinic = names({"gNotQuaMedi", "gEquipment", "gStoreRec", "gTrainRec", "gPreBook", "gRecHis",
                                   "gRecModal", "gReciCn", "gReciWest", "gReciFee", "gRecipe", "gMediCare"});
// Fill-and-read buffers: private to the connection on Firebird.
const QStringList kPrivate = names({"rStatTmp", "dAnalysis", "rResortDays", "rUnSalableWarn", "rPeriodWarn",
                                    "rInDateWarn", "rJXCMemo", "rKCMemo", "rKCHis", "rKCMonth", "rInvoiceNum",
                                    "r_ShouldGet", "r_SupplierPay"});

// The three lists do not overlap, so a loop over the result creates each of the 14 + 5 + 12 = 31
// tables once. A name put in two lists would make the test database run its CREATE TABLE twice.
QStringList ourTables() { return kReports + kRepair + kClinic; }

// createTable returns one string per statement, the table first and its indexes after it. Joined,
// a search covers them all, while startsWith still tests the CREATE TABLE itself.
QString createText(Dialect d, const QString& t) { return schema::createTable(d, t).join(QLatin1Char('\n')); }

// Puts the table before the column, because one group can add columns to several tables, as with
// gRecHis.Fee_No and gReciCn.Unit_Price.
QStringList columnNames(const QList<schema::ColumnDef>& cols)
{
    QStringList out;
    for (const auto& c : cols)
        out << c.table + QLatin1Char('.') + c.column;
    return out;
}

} // namespace

// ---- The catalogue ----

TEST(SchemaTables3, EveryTableIsDefinedSoundly)
{
    // Comparing with an empty list, rather than testing for emptiness, prints the catalogue's own
    // complaints when the check fails.
    EXPECT_EQ(schema::catalogErrors(), QStringList());
    for (const QString& t : ourTables()) {
        EXPECT_TRUE(schema::hasTable(t)) << t;
        // None of these tables has seed rows in any edition.
        for (const char* ed : {"pradomi", "keltrix", "velmora"})
            EXPECT_TRUE(schema::seedRows(Dialect::Firebird, t, QLatin1String(ed)).isEmpty()) << t;
    }
}

// Asks the same question by several routes that must agree: tableInEdition, the text of
// baseSchema, tableEditions and baseTables. A table moved to another edition has to be changed in
// all the expectations here.
TEST(SchemaTables3, EditionsThatHoldEachTable)
{
    const QStringList editions = names({"velmora", "quintex", "pradomi", "sorvane", "keltrix", "zomaru", "ferlith",
                                        "wardelo", "nubrask"});
    // A subset of the editions above. The clinic tables must be present in these three and absent
    // from the other six.
    const QStringList medicine = names({"quintex", "pradomi", "sorvane"});
    for (const QString& ed : editions) {
        // Comparing two booleans checks both directions at once: the table is there for keltrix,
        // and it is missing for each other edition.
        for (const QString& t : kRepair)
            EXPECT_EQ(schema::tableInEdition(t, ed), ed == QLatin1String("keltrix")) << t << " " << ed;
        for (const QString& t : kClinic)
            EXPECT_EQ(schema::tableInEdition(t, ed), medicine.contains(ed)) << t << " " << ed;
        for (const QString& t : kReports)
            EXPECT_TRUE(schema::tableInEdition(t, ed)) << t << " " << ed;
        // A table from outside the three families, which each edition must hold, shows that the
        // edition names themselves are accepted.
        EXPECT_TRUE(schema::tableInEdition(QStringLiteral("aMaterial"), ed));
        // The installed Firebird database of the edition holds its own provided tables only.
        const QString base = schema::baseSchema(Dialect::Firebird, ed).join(QLatin1Char('\n'));
        // The blank and bracket after the name end it, so a table whose name merely begins with
        // bCarFix cannot satisfy the search.
        EXPECT_EQ(base.contains(QStringLiteral("CREATE TABLE bCarFix (")), ed == QLatin1String("keltrix")) << ed;
        EXPECT_EQ(base.contains(QStringLiteral("CREATE TABLE gMediCare (")), medicine.contains(ed)) << ed;
        EXPECT_TRUE(base.contains(QStringLiteral("CREATE TABLE rSalePrize ("))) << ed;
        // The installed database must already create the buffer as a temporary table. An ordinary
        // table of the same name would share its rows between workstations.
        EXPECT_TRUE(base.contains(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE rStatTmp ("))) << ed;
        // The SQL Server installed database has none of them but the two summaries.
        const QString msBase = schema::baseSchema(Dialect::MsSql, ed).join(QLatin1Char('\n'));
        // The bare name is searched, not the CREATE TABLE text, so an index or any other statement
        // that mentions the table would fail the check too.
        EXPECT_FALSE(msBase.contains(QStringLiteral("bCarFix"))) << ed;
        EXPECT_FALSE(msBase.contains(QStringLiteral("rStatTmp"))) << ed;
        EXPECT_TRUE(msBase.contains(QStringLiteral("CREATE TABLE dbo.r_ShouldGet ("))) << ed;
    }
    // The table name is given in capitals to show that the lookup ignores case.
    EXPECT_EQ(schema::tableEditions(QStringLiteral("BCARFIX")), QStringList({QStringLiteral("keltrix")}));
    // QStringList compares in order, so this fixes the sequence in which tableEditions returns the
    // names as well as the names themselves.
    EXPECT_EQ(schema::tableEditions(QStringLiteral("gRecHis")), names({"sorvane", "pradomi", "quintex"}));
    // An empty list stands for no restriction: the loop above found rStatTmp in each edition. It
    // does not mean that the table is unknown or held by none.
    EXPECT_TRUE(schema::tableEditions(QStringLiteral("rStatTmp")).isEmpty());
    // The edition name is matched without regard to case or to blanks around it.
    EXPECT_TRUE(schema::tableInEdition(QStringLiteral("gRecHis"), QStringLiteral(" Pradomi ")));
    // An unknown table belongs to no edition, so it is not mistaken for a table without
    // restriction.
    EXPECT_FALSE(schema::tableInEdition(QStringLiteral("noSuchTable"), QStringLiteral("pradomi")));
    // Which back-end's installed database provides which table.
    const QStringList fb = schema::baseTables(Dialect::Firebird);
    const QStringList ms = schema::baseTables(Dialect::MsSql);
    // Fifteen tables that a new Firebird database holds and a new SQL Server database lacks.
    // r_ShouldGet and r_SupplierPay are left out of this list and the next, since the SQL Server
    // database provides the summaries as well.
    for (const char* t : {"rStatTmp", "dAnalysis", "rJXCMemo", "rKCMemo", "rSalePrize", "bCarFix", "bCarSubFix",
                          "bSettle", "bCarPre", "cFixMode", "gNotQuaMedi", "gEquipment", "gStoreRec", "gTrainRec",
                          "gMediCare"}) {
        EXPECT_TRUE(fb.contains(QLatin1String(t))) << t;
        EXPECT_FALSE(ms.contains(QLatin1String(t))) << t;
    }
    // Fourteen tables that neither installed database creates, although hasTable knows them. Code
    // that relies on one of them cannot count on a freshly laid database having it.
    for (const char* t : {"rResortDays", "rUnSalableWarn", "rPeriodWarn", "rInDateWarn", "rKCHis", "rKCMonth",
                          "rInvoiceNum", "gPreBook", "gRecHis", "gRecModal", "gReciCn", "gReciWest", "gReciFee",
                          "gRecipe"})
        EXPECT_FALSE(fb.contains(QLatin1String(t)) || ms.contains(QLatin1String(t))) << t;
}

// Checks fragments instead of whole scripts, so keys, widths and index names are fixed while the
// remaining columns can change without touching this test.
TEST(SchemaTables3, SqlServerScriptsAsText)
{
    struct Case { const char* table; const char* text; };
    // Each fragment must match letter for letter, spacing included; the first one also fixes the
    // line break and the two blanks before a column. A table may appear in several rows.
    const Case has[] = {
        {"rJXCMemo", "CREATE TABLE dbo.rJXCMemo (\n  ListNo int IDENTITY (1, 1) NOT NULL,"},
        {"rJXCMemo", "CONSTRAINT PK_rJXCMemo PRIMARY KEY CLUSTERED (ListNo)"},
        {"rKCMemo", "CONSTRAINT PK_rKCMemo PRIMARY KEY CLUSTERED (Biz_Date, Material_ID)"},
        {"rSalePrize", "CONSTRAINT PK_rSalePrize PRIMARY KEY CLUSTERED (ComUnit_ID, ListNo)"},
        {"dAnalysis", "TypeID varchar(10) NOT NULL"},
        {"rInvoiceNum", "Material_Pattern varchar(60)"},
        {"bCarFix", "CONSTRAINT PK_bCarFix PRIMARY KEY CLUSTERED (ComUnit_ID, Fix_ID)"},
        {"bCarFix", "SendCar_Man varchar(80)"},
        {"bCarFix", "Fix_Item varchar(1600)"},
        {"bCarSubFix", "CONSTRAINT PK_bCarSubFix PRIMARY KEY CLUSTERED (ComUnit_ID, Fix_ID, RowNo)"},
        {"bSettle", "CONSTRAINT PK_bSettle PRIMARY KEY CLUSTERED (ComUnit_ID, Settle_No, RowNo)"},
        {"bSettle", "CREATE INDEX IDX_BSETTLE1 ON dbo.bSettle (Material_ID)"},
        {"bCarPre", "CONSTRAINT PK_bCarPre PRIMARY KEY CLUSTERED (ComUnit_ID, CarPre_No)"},
        {"cFixMode", "CONSTRAINT PK_cFixMode PRIMARY KEY CLUSTERED (FixMode_ID)"},
        {"gPreBook", "CONSTRAINT PK_gPreBook PRIMARY KEY CLUSTERED (ComUnit_ID, Pre_Year, Pre_Week, Pre_Doctor, RowNo)"},
        {"gRecHis", "CONSTRAINT PK_gRecHis PRIMARY KEY CLUSTERED (ComUnit_ID, RecMedi_No)"},
        {"gRecHis", "Age varchar(20)"},
        {"gStoreRec", "Need_Temprt varchar(30)"},
        {"gReciCn", "Do_Num float"},
        {"gRecipe", "Recipe_Content varchar(8000)"},
        {"gMediCare", "Care_No varchar(15) NOT NULL"},
        {"gNotQuaMedi", "CONSTRAINT PK_gNotQuaMedi PRIMARY KEY CLUSTERED (ComUnit_ID, ListNo)"},
    };
    // On failure the whole script follows the fragment, so the actual spelling can be compared at
    // once.
    for (const Case& c : has)
        EXPECT_TRUE(createText(Dialect::MsSql, QLatin1String(c.table)).contains(QString::fromUtf8(c.text)))
            << c.table << ": " << c.text << "\n" << createText(Dialect::MsSql, QLatin1String(c.table));
    for (const QString& t : ourTables()) {
        const QString ms = createText(Dialect::MsSql, t);
        // The schema prefix dbo. is part of the SQL Server text only; the Firebird scripts have
        // the bare name.
        EXPECT_TRUE(ms.startsWith(QStringLiteral("CREATE TABLE dbo.") + t + QStringLiteral(" ("))) << ms;
        // Ordinary tables on SQL Server: the rows of two workstations share them there.
        for (const char* w : {"GLOBAL", "TEMPORARY", "PRESERVE", "DESCENDING", "double precision", "timestamp"})
            EXPECT_FALSE(ms.contains(QLatin1String(w), Qt::CaseInsensitive)) << t << ": " << w;
    }
    // These tables have no primary key, which primaryKeyName reports as an empty name. Repeated
    // rows are therefore accepted by the database.
    for (const char* t : {"rStatTmp", "dAnalysis", "rKCHis", "rInvoiceNum", "r_ShouldGet", "rPeriodWarn"})
        EXPECT_TRUE(schema::primaryKeyName(Dialect::MsSql, QLatin1String(t)).isEmpty()) << t;
    // This index belongs to the Firebird script alone; FirebirdScriptsAsText looks for it there.
    EXPECT_FALSE(createText(Dialect::MsSql, QStringLiteral("rStatTmp")).contains(QStringLiteral("IDX_RSTATTMP1")));

    // The groups that add columns to these tables.
    EXPECT_EQ(columnNames(schema::columnsAddedBy(QStringLiteral("OReal_Amt in bSettle"))).size(), 9);
    // The same key gives nine columns on SQL Server and none on Firebird in the next check, so the
    // dialect has to be passed wherever the two differ.
    EXPECT_EQ(columnNames(schema::columnsAddedBy(Dialect::MsSql, QStringLiteral("FixMode_ID"))).size(), 9);
    EXPECT_TRUE(schema::columnsAddedBy(Dialect::Firebird, QStringLiteral("FixMode_ID")).isEmpty());
    // Both dialects add the same two columns, but the group is found under Settle_CashMan on
    // Firebird and under OutFac_ChkMan on SQL Server. Asking with the other dialect's key would
    // miss it.
    EXPECT_EQ(columnNames(schema::columnsAddedBy(Dialect::Firebird, QStringLiteral("Settle_CashMan"))),
              names({"bSettle.Settle_CashMan", "bSettle.OutFac_ChkMan"}));
    EXPECT_EQ(columnNames(schema::columnsAddedBy(Dialect::MsSql, QStringLiteral("OutFac_ChkMan"))),
              names({"bSettle.Settle_CashMan", "bSettle.OutFac_ChkMan"}));
    // A group can also be keyed by a table. The key names bCarSubFix, yet the four columns that go
    // with it belong to bCarFix.
    EXPECT_EQ(columnNames(schema::columnsAddedBy(Dialect::MsSql, QStringLiteral("table bCarSubFix"))),
              names({"bCarFix.Car_KM", "bCarFix.Send_Man", "bCarFix.Work_Man", "bCarFix.CurState"}));
    // The key names one column of one table, but the group reaches a second table, which is why
    // columnNames writes the table in front.
    EXPECT_EQ(columnNames(schema::columnsAddedBy(QStringLiteral("Unit_Price in gReciCn"))),
              names({"gRecHis.Fee_No", "gReciCn.Unit_Price"}));
    EXPECT_EQ(columnNames(schema::columnsAddedBy(QStringLiteral("wInit_Diag in gRecHis"))).size(), 7);
    EXPECT_EQ(columnNames(schema::columnsAddedBy(QStringLiteral("iwUnit_Price"))),
              names({"rInDateWarn.iwUnit_Price", "rInDateWarn.iwIn_Amt"}));
    EXPECT_EQ(columnNames(schema::columnsAddedBy(QStringLiteral("Biz_Amt"))), names({"rJXCMemo.Biz_Amt", "rJXCMemo.Ku_Amt"}));
    // The key is the group's second column. Mate_PrizeFix still comes first, because the result
    // follows the order of the group and not the key.
    EXPECT_EQ(columnNames(schema::columnsAddedBy(QStringLiteral("Mate_PrizePer"))),
              names({"rSalePrize.Mate_PrizeFix", "rSalePrize.Mate_PrizePer"}));
    const auto pf = schema::columnsAddedBy(QStringLiteral("Mate_PrizePer"));
    // Stops the test before pf[0] is read if the group comes back empty.
    ASSERT_EQ(pf.size(), 2);
    // The Firebird form has no dbo. prefix and uses ADD without the word COLUMN.
    EXPECT_EQ(schema::addColumnSql(Dialect::Firebird, pf[0]), QStringLiteral("ALTER TABLE rSalePrize ADD Mate_PrizeFix float"));
}

TEST(SchemaTables3, FirebirdScriptsAsText)
{
    EXPECT_TRUE(createText(Dialect::Firebird, QStringLiteral("rStatTmp")).startsWith(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE rStatTmp (")));
    // Looks at the first statement alone. In the joined text the index statements of a table such
    // as rStatTmp would follow, and the clause would no longer stand at the end.
    for (const QString& t : kPrivate)
        EXPECT_TRUE(schema::createTable(Dialect::Firebird, t)[0].endsWith(QStringLiteral("\n) ON COMMIT PRESERVE ROWS"))) << t;
    // The tables whose rows all workstations share must not begin with CREATE GLOBAL TEMPORARY, so
    // the start of the statement is compared in full.
    for (const QString& t : kRepair + kClinic + QStringList{QStringLiteral("rSalePrize")})
        EXPECT_TRUE(schema::createTable(Dialect::Firebird, t)[0].startsWith(QStringLiteral("CREATE TABLE ") + t + QStringLiteral(" ("))) << t;
    // "By default" lets an insert leave ListNo out or supply it.
    // GoodsFlowBufferIsNumberedByTheDatabase does both, and "generated always" would refuse the
    // second.
    EXPECT_TRUE(createText(Dialect::Firebird, QStringLiteral("rJXCMemo"))
                    .contains(QStringLiteral("ListNo int generated by default as identity NOT NULL")));
    // contains on the list compares whole elements, so the index must be a statement of its own
    // and not text within the CREATE TABLE.
    EXPECT_TRUE(schema::createTable(Dialect::Firebird, QStringLiteral("rStatTmp"))
                    .contains(QStringLiteral("CREATE INDEX IDX_RSTATTMP1 ON rStatTmp (Item_ID)")));
    // In Firebird a plain float is single precision, with about seven significant digits.
    EXPECT_TRUE(createText(Dialect::Firebird, QStringLiteral("gReciCn")).contains(QStringLiteral("Unit_Price float")));
}

// ---- Firebird: every table on a real embedded database ----

namespace {

// Every table of these families, as the installed database and the upgrade create them.
TestDatabase::Options tables3Database()
{
    // Hands over a function that builds the statements. Each table's CREATE statements come before
    // its seed rows, since rows can only go into a table that exists; for these tables the seed
    // lists are empty.
    return TestDatabase::statementsOptions(QStringLiteral("schema-tables3"), [] {
        QStringList sql;
        for (const QString& t : ourTables())
            sql << schema::createTable(Dialect::Firebird, t) << schema::seedRows(Dialect::Firebird, t, QStringLiteral("pradomi"));
        return sql;
    });
}

// An empty result means success, so callers compare with QString() and a failure prints the
// driver's message and the statement. Tests that expect a refusal use EXPECT_NE. The handle is
// passed by value, but a copy refers to the same connection.
QString run(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) ? QString() : q.lastError().text() + QStringLiteral(" :: ") + sql;
}

// Returns the first column of each row. A failed query comes back as a single "<error>" entry, so
// it cannot pass for an empty result. Trimming removes the blanks that pad the names in Firebird's
// system tables.
QStringList values(QSqlDatabase db, const QString& sql)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {QStringLiteral("<error> ") + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

QString value(QSqlDatabase db, const QString& sql) { return values(db, sql).value(0, QStringLiteral("<none>")); }

// A second connection to the same database file, as another workstation opens it.
class SecondConnection {
public:
    // Registers the connection under its own name, so the one that TestDatabase uses is not
    // replaced. The result of open is not looked at here; the test must check isOpen before using
    // it.
    explicit SecondConnection(const QString& file)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
        m_db.setDatabaseName(file);
        m_db.setUserName(QStringLiteral("SYSDBA"));
        // Must be set before open, as connect options have no effect on an open connection. It
        // makes the client exchange text as UTF-8, which the Chinese values need.
        m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        m_db.open();
    }
    // The member handle is given up before removeDatabase, because Qt complains about a connection
    // that still has handles. Copies taken through db() must be gone by then as well.
    ~SecondConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return m_db; }

private:
    // The name is fixed, so only one object of this class may live at a time: adding a connection
    // under a used name removes the earlier one. It is declared before m_db and is ready when the
    // constructor body uses it.
    const QString m_name = QStringLiteral("tables3-second");
    QSqlDatabase m_db;
};

class Tables3Firebird : public ::testing::Test {
protected:
    // Declared before db, so it exists before the database is created and outlives it. Messages
    // shown while the database is being laid are caught and can be checked.
    ScriptedMessages msgs;
    TestDatabase db{tables3Database()};
};

} // namespace

// Compares what Firebird really created with the catalogue, by way of the RDB$ system tables.
// Names are turned to capitals for these queries, because Firebird stores unquoted names that way.
TEST_F(Tables3Firebird, EveryTableWithItsColumnsKeysAndIndexes)
{
    ASSERT_TRUE(db.ok()) << db.error();
    // Laying the database must not have raised any message.
    EXPECT_TRUE(msgs.shown.isEmpty());
    for (const QString& t : ourTables()) {
        QStringList cols;
        for (const auto& c : schema::columns(t))
            cols << c.column;
        // "first 0" returns no rows, yet the server must still resolve the table and each column
        // name. A column that the script left out therefore fails here.
        EXPECT_EQ(run(db.db(), QStringLiteral("select first 0 ") + cols.join(QLatin1Char(',')) + QStringLiteral(" from ") + t),
                  QString()) << t;
        // Relation type 4: a global temporary table whose rows last as long as the connection.
        EXPECT_EQ(value(db.db(), QStringLiteral("select coalesce(RDB$RELATION_TYPE, 0) from RDB$RELATIONS where RDB$RELATION_NAME='") +
                                     t.toUpper() + QLatin1Char('\'')),
                  kPrivate.contains(t) ? QStringLiteral("4") : QStringLiteral("0")) << t;
        // The key, named as the upgrade's guards expect, over the catalogue's columns.
        const QString pk = schema::primaryKeyName(Dialect::Firebird, t);
        // Goes from the key constraint to its index and reads the index columns by position,
        // giving for example COMUNIT_ID,FIX_ID for bCarFix. Without the ordering the columns could
        // come back in any sequence.
        const QString segs = values(db.db(), QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s "
                                                            "on s.RDB$INDEX_NAME = r.RDB$INDEX_NAME where r.RDB$RELATION_NAME='") +
                                              t.toUpper() + QStringLiteral("' and r.RDB$CONSTRAINT_TYPE='PRIMARY KEY' order by s.RDB$FIELD_POSITION"))
                                 .join(QLatin1Char(','));
        // A table without a key in the catalogue must have none in the database either.
        if (pk.isEmpty()) {
            EXPECT_EQ(segs, QString()) << t;
        } else {
            EXPECT_EQ(value(db.db(), QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME='") +
                                         pk.toUpper() + QLatin1Char('\'')),
                      QStringLiteral("1")) << pk;
            // Here only the presence of key columns is checked; their exact names and order are
            // compared below for eight tables.
            EXPECT_FALSE(segs.isEmpty()) << t;
        }
    }
    struct Key { const char* table; const char* cols; };
    // The order of the columns is part of the expectation, because it decides which searches the
    // key's index can serve.
    const Key keys[] = {{"BCARFIX", "COMUNIT_ID,FIX_ID"},
                        {"BCARSUBFIX", "COMUNIT_ID,FIX_ID,ROWNO"},
                        {"BSETTLE", "COMUNIT_ID,SETTLE_NO,ROWNO"},
                        {"GPREBOOK", "COMUNIT_ID,PRE_YEAR,PRE_WEEK,PRE_DOCTOR,ROWNO"},
                        {"GRECHIS", "COMUNIT_ID,RECMEDI_NO"},
                        {"RKCMEMO", "BIZ_DATE,MATERIAL_ID"},
                        {"RJXCMEMO", "LISTNO"},
                        {"RSALEPRIZE", "COMUNIT_ID,LISTNO"}};
    for (const Key& k : keys)
        EXPECT_EQ(values(db.db(), QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s "
                                                 "on s.RDB$INDEX_NAME = r.RDB$INDEX_NAME where r.RDB$RELATION_NAME='") +
                                   QLatin1String(k.table) + QStringLiteral("' and r.RDB$CONSTRAINT_TYPE='PRIMARY KEY' order by s.RDB$FIELD_POSITION"))
                      .join(QLatin1Char(',')),
                  QLatin1String(k.cols)) << k.table;
    // Indexes the upgrade tests by name, and descending ones for the largest-plus-one numbering.
    for (const char* ix : {"IDX_RSTATTMP1", "IDX_BSETTLE1"})
        EXPECT_EQ(value(db.db(), QStringLiteral("select coalesce(RDB$INDEX_TYPE, 0) from RDB$INDICES where RDB$INDEX_NAME='") + QLatin1String(ix) + QLatin1Char('\'')),
                  QStringLiteral("0")) << ix;
    // Index type 1 is descending. Firebird reads an index in one direction, so max() can only use
    // a descending one; with an ascending index alone, numbering would have to scan the rows.
    for (const char* ix : {"IDX_BCARFIX_D1", "IDX_BCARSUBFIX_D1", "IDX_RSALEPRIZE_D1", "IDX_GNOTQUAMEDI_D1", "IDX_GEQUIPMENT_D1",
                           "IDX_GSTOREREC_D1", "IDX_GTRAINREC_D1", "IDX_GRECMODAL_D1", "IDX_GRECICN_D1", "IDX_GRECIWEST_D1",
                           "IDX_GRECIFEE_D1", "IDX_GRECIPE_D1", "IDX_GMEDICARE_D1"})
        EXPECT_EQ(value(db.db(), QStringLiteral("select RDB$INDEX_TYPE from RDB$INDICES where RDB$INDEX_NAME='") + QLatin1String(ix) + QLatin1Char('\'')),
                  QStringLiteral("1")) << ix;
    // A repair order line with the same key is refused; the largest Fix_ID of a unit plus one.
    const QSqlDatabase c = db.db();
    EXPECT_EQ(run(c, QStringLiteral("insert into bCarFix(ComUnit_ID,Fix_ID,Fix_No,Fix_Item) values('01',1,'2403001','换机油')")), QString());
    EXPECT_EQ(run(c, QStringLiteral("insert into bCarFix(ComUnit_ID,Fix_ID,Fix_No) values('01',2,'2403002')")), QString());
    // Refused because unit 01 already has Fix_ID 2; the different Fix_No does not matter.
    EXPECT_NE(run(c, QStringLiteral("insert into bCarFix(ComUnit_ID,Fix_ID,Fix_No) values('01',2,'2403003')")), QString());
    // The refused row has left nothing behind: the largest Fix_ID is 2, so the next number is 3.
    EXPECT_EQ(value(c, QStringLiteral("select max(Fix_ID)+1 from bCarFix where ComUnit_ID='01'")), QStringLiteral("3"));
    EXPECT_EQ(value(c, QStringLiteral("select Fix_Item from bCarFix where Fix_ID=1")), QStringLiteral("换机油"));
    // Text columns take their full length of Chinese text; quantities of the prescription lines are single precision.
    const QString content(8000, QChar(0x836F));
    // Fills the column to its declared width with a Chinese character. A width that counted bytes
    // would refuse it, since each of these characters takes three bytes in UTF-8.
    EXPECT_EQ(run(c, QStringLiteral("insert into gRecipe(ComUnit_ID,List_No,Recipe_Content) values('01',1,'") + content + QStringLiteral("')")), QString());
    // char_length counts characters, so 8000 is expected although the text is 24000 bytes long in
    // UTF-8.
    EXPECT_EQ(value(c, QStringLiteral("select char_length(Recipe_Content) from gRecipe")), QStringLiteral("8000"));
    EXPECT_EQ(run(c, QStringLiteral("insert into gStoreRec(ComUnit_ID,ListNo,Need_Temprt) values('01',1,'2-10℃')")), QString());
    EXPECT_EQ(value(c, QStringLiteral("select Need_Temprt from gStoreRec")), QStringLiteral("2-10℃"));
}

TEST_F(Tables3Firebird, GoodsFlowBufferIsNumberedByTheDatabase)
{
    ASSERT_TRUE(db.ok()) << db.error();
    const QSqlDatabase c = db.db();
    // ListNo is left out here and in the next insert, so the identity column has to supply it.
    EXPECT_EQ(run(c, QStringLiteral("insert into rJXCMemo(Biz_Date,Material_ID,BillType_Name,Biz_Num) values('2024-03-01','01010001','I',5)")), QString());
    EXPECT_EQ(run(c, QStringLiteral("insert into rJXCMemo(Biz_Date,Material_ID,BillType_Name,Biz_Num) values('2024-03-01','01010001','O',2)")), QString());
    EXPECT_EQ(values(c, QStringLiteral("select ListNo from rJXCMemo order by ListNo")), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // The fill that gives the number itself is accepted too.
    EXPECT_EQ(run(c, QStringLiteral("insert into rJXCMemo(ListNo,Biz_Date,Material_ID,BillType_Name) values(40,'2024-03-02','01010002','I')")), QString());
    // The second 40 is refused by the primary key. The identity column alone would not prevent a
    // duplicate when the number is given by hand.
    EXPECT_NE(run(c, QStringLiteral("insert into rJXCMemo(ListNo,Material_ID) values(40,'x')")), QString());
}

TEST_F(Tables3Firebird, WorkTableRowsStayWithTheirConnection)
{
    ASSERT_TRUE(db.ok()) << db.error();
    const QSqlDatabase first = db.db();
    SecondConnection other(db.dbFile());
    ASSERT_TRUE(other.db().isOpen()) << other.db().lastError().text();
    // Declared after other, so this copy is destroyed first and SecondConnection can remove its
    // connection without a handle still in use.
    const QSqlDatabase second = other.db();

    // Each workstation empties its buffer and fills it; both read back their own rows only.
    for (const QString& t : kPrivate) {
        // The first text column carries the marks; other NOT NULL columns get a fixed value.
        schema::ColumnDef col;
        QString otherCols, otherValues;
        for (const schema::ColumnDef& c : schema::columns(t)) {
            // Takes the first varchar column, even one that is NOT NULL. Testing this first keeps
            // it out of otherCols, where it would be named twice in the insert. An identity column
            // such as ListNo of rJXCMemo is skipped, as the database numbers it.
            if (col.column.isEmpty() && c.fbType.startsWith(QLatin1String("varchar"))) {
                col = c;
            } else if (c.fbType.endsWith(QLatin1String("NOT NULL")) && !c.fbType.contains(QLatin1String("identity"))) {
                // Each entry brings its own leading comma, so the insert stays valid when a table
                // has no other required column.
                otherCols += QLatin1Char(',') + c.column;
                otherValues += c.fbType.startsWith(QLatin1String("timestamp")) ? QStringLiteral(",'2024-03-01'") : QStringLiteral(",'1'");
            }
        }
        // Without a text column there is nothing to carry the marks, and the insert would be
        // malformed.
        ASSERT_FALSE(col.column.isEmpty()) << t;
        for (const QSqlDatabase& c : {first, second})
            EXPECT_EQ(run(c, QStringLiteral("delete from ") + t), QString());
        const auto ins = [&](const QString& mark) {
            // The multi-argument arg replaces all markers in one pass. With one further required
            // column the result has the form insert into T(Col,Other) values('A1','1').
            return QStringLiteral("insert into %1(%2%3) values('%4'%5)").arg(t, col.column, otherCols, mark, otherValues);
        };
        EXPECT_EQ(run(first, ins(QStringLiteral("A1"))), QString());
        EXPECT_EQ(run(first, ins(QStringLiteral("A2"))), QString());
        // Committed, yet invisible to the other connection while the first one holds them.
        EXPECT_EQ(value(second, QStringLiteral("select count(*) from ") + t), QStringLiteral("0")) << t;
        // From here on both connections hold rows in the same table, so each of the two reads
        // below could show a foreign row if the table were shared.
        EXPECT_EQ(run(second, ins(QStringLiteral("B1"))), QString());
        const QString read = QStringLiteral("select %2 from %1 order by 1").arg(t, col.column);
        EXPECT_EQ(values(first, read), QStringList({QStringLiteral("A1"), QStringLiteral("A2")})) << t;
        EXPECT_EQ(values(second, read), QStringList({QStringLiteral("B1")})) << t;
        // Emptying one's buffer leaves the other's rows alone.
        EXPECT_EQ(run(second, QStringLiteral("delete from ") + t), QString());
        EXPECT_EQ(value(first, QStringLiteral("select count(*) from ") + t), QStringLiteral("2")) << t;
    }
    // The keyed buffers check their key within one connection only.
    const QString kc = QStringLiteral("insert into rKCMemo(Biz_Date,Material_ID,Ku_Num) values('2024-03-01','01010001',3)");
    EXPECT_EQ(run(first, kc), QString());
    EXPECT_EQ(run(second, kc), QString());
    // The same statement succeeded once on each connection and fails when the first repeats it:
    // the key still works, but only over the connection's own rows.
    EXPECT_NE(run(first, kc), QString());

    // The commission ledger is shared: what one workstation settles, the other sees.
    EXPECT_EQ(run(first, QStringLiteral("insert into rSalePrize(ComUnit_ID,ListNo,C_Seller) values('01',1,'张三')")), QString());
    EXPECT_EQ(value(second, QStringLiteral("select C_Seller from rSalePrize where ListNo=1")), QStringLiteral("张三"));
}

TEST(Tables3FirebirdBase, InstalledDatabaseOfEachEditionHoldsItsOwnTables)
{
    // A new database laid as the program lays it on first start, for the repair edition and for
    // an edition without repair or clinic tables.
    struct Case { const char* edition; bool repair; bool clinic; };
    // Each flag states whether the family must be present, so a false entry also proves absence.
    // Neither edition has clinic tables.
    const Case cases[] = {{"keltrix", true, false}, {"ferlith", false, false}};
    for (const Case& cs : cases) {
        ScriptedMessages msgs;
        const QString ed = QString::fromLatin1(cs.edition);
        // The edition is captured by value, so the function that builds the statements does not
        // depend on a local variable. It also goes into the database name, which keeps the two
        // cases apart.
        TestDatabase db(TestDatabase::statementsOptions(QStringLiteral("tables3-base-") + ed,
                                                        [ed] { return schema::baseSchema(Dialect::Firebird, ed); }));
        ASSERT_TRUE(db.ok()) << db.error();
        // The name is turned to capitals to match RDB$RELATIONS; exactly one entry counts as
        // present.
        const auto exists = [&](const char* t) {
            return db.number(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='") +
                             QString::fromLatin1(t).toUpper() + QLatin1Char('\'')) == 1;
        };
        for (const char* t : {"bCarFix", "bCarSubFix", "bSettle", "bCarPre", "cFixMode"})
            EXPECT_EQ(exists(t), cs.repair) << cs.edition << " " << t;
        // Only the five clinic tables that an installed database can provide are listed. The other
        // seven would be missing in any edition and prove nothing.
        for (const char* t : {"gNotQuaMedi", "gEquipment", "gStoreRec", "gTrainRec", "gMediCare"})
            EXPECT_EQ(exists(t), cs.clinic) << cs.edition << " " << t;
        // Includes r_ShouldGet and r_SupplierPay, so on Firebird the summaries are part of the
        // installed database as well.
        for (const char* t : {"rStatTmp", "dAnalysis", "rJXCMemo", "rKCMemo", "rSalePrize", "r_ShouldGet", "r_SupplierPay"})
            EXPECT_TRUE(exists(t)) << cs.edition << " " << t;
    }
}

}  // namespace PRADOMI_TEST_FILE
