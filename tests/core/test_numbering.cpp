// Document numbering of TDBVar: the unit's formats, the builders run as save batches on a real
// Firebird database, and the SQL Server texts.

#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "core/coderesult.h"
#include "core/companyinfor.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The fixed day given to every builder that takes a date, so the expected numbers do not depend on
// when the tests run. The expected texts spell it out by format: 240305 for YYMMDD, 2403 for YYMM,
// 24 or 2024 where a kind counts by year, and '2024-03-05' as the argument of a Firebird
// procedure. Changing the day means changing all of those literals.
const QDate kDay(2024, 3, 5);

// Runs one setup statement with a message recorder of its own, alive just for this call. Tests go
// on reading the fixture's msgs afterwards, so they rely on that outer recorder being in effect
// again once quiet is destroyed. A failure is reported through the return value, which is why
// callers wrap the call in ASSERT_TRUE.
bool exec(const QString& sql)
{
    ScriptedMessages quiet;
    return TMVarsSql::ExecSqlTran(sql);
}

// Keeps null and empty apart: a null QString becomes the keyword NULL, while an empty but non-null
// one becomes ''. The table in EveryKindNumbersItsSavesOnFirebird depends on this, because its
// nullptr formats are passed on as QString() and must leave the column unset.
QString literal(const QString& v) { return v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); }

// Sets one column of unit U1 (created when missing).
bool setUnit(const QString& column, const QString& v)
{
    // The first statement guarantees the row, matching on ComUnit_ID, so the update after it has
    // something to hit. It also writes ComUnit_Name back to 总店 on each call, while the unit's
    // other columns keep their values; a format set by an earlier call therefore stays until its
    // own column is set again. The two-argument arg() fills both places in one pass, so a percent
    // sign inside the value is not taken for a placeholder.
    return exec(QStringLiteral("update or insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店') matching (ComUnit_ID)"))
        && exec(QStringLiteral("update cComUnit set %1 = %2 where ComUnit_ID = 'U1'").arg(column, literal(v)));
}

// One save as a form sends it: the builder's number into RltNo, then the row that carries it.
QString save(const QString& numberSql, const QString& insert)
{
    // The builder's text must be a single select with no terminator, because " into RltNo;" is
    // appended straight to it; the insert then reads the variable as :RltNo. That shape fits the
    // Firebird texts, not the multi-statement SQL Server ones. On failure the result starts with
    // "ERR:", so a comparison with an expected number fails and prints what came back.
    return TMVarsSql::ExecSqlGetNo(numberSql + QStringLiteral(" into RltNo;\n") + insert + QStringLiteral(";\n"))
               ? CodeResult.crNewNo
               : QStringLiteral("ERR:") + CodeResult.crNewNo;
}

// Fixture that pairs a schema database with a known state of the process-wide objects the builders
// read: SysPara, CompanyInfor, DBVar and Setup. GoogleTest makes a new fixture object for each
// test, but those globals outlive it, so SetUp gives them starting values and TearDown puts
// options, company data and dialect back.
class NumberingTest : public ::testing::Test {
protected:
    // Leaves unit U1 as the current unit, with options and company data at their defaults. Company
    // data is not loaded here: a test that wants the unit's stored formats in CompanyInfor calls
    // LoadCompanyInfor itself after writing them.
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so without a working
        // database the test reports this one error instead of a series of failed statements.
        // TearDown still runs in that case.
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        // Options such as PactFmtClient, CardTypePre and BigFixNo change which number a builder
        // produces. A value left by an earlier test would alter the expected texts, so each test
        // starts from a fresh object and switches on what it needs.
        SysPara = TSysPara();
        CompanyInfor = TCompanyInfor();
        DBVar->CurComUnit_ID = QStringLiteral("U1");
        // The card prefix is held in DBVar and not in CompanyInfor, so replacing CompanyInfor does
        // not reset it and it needs its own line.
        DBVar->LeaguerCard_Pre.clear();
        // Called mainly for its side effect: setUnit creates the U1 row, which the later format
        // updates and LoadCompanyInfor work on.
        ASSERT_TRUE(setUnit(QStringLiteral("ComUnit_Name"), QStringLiteral("总店")));
    }
    // Undoes what a test may have switched, above all the dialect: after sqlServer() the builders
    // would go on returning SQL Server texts in the next test, which expects Firebird calls.
    // DBType is assigned before SetSQLLang() is called, the same order as in sqlServer().
    void TearDown() override
    {
        SysPara = TSysPara();
        CompanyInfor = TCompanyInfor();
        ::Setup.DBType = QStringLiteral("FB");
        DBVar->SetSQLLang();
    }
    // Switches the dialect of the generated texts, not the connection: the database behind the
    // fixture is still Firebird. The tests therefore compare the SQL Server texts as strings and
    // do not run them. Lookups made while building, such as a client's contract prefix, still read
    // the rows inserted beforehand. There is no way back within a test except TearDown, so
    // Firebird checks have to come first.
    void sqlServer()
    {
        ::Setup.DBType = QStringLiteral("MS");
        DBVar->SetSQLLang();
    }
    // The default argument makes this usable as the default constructor that TEST_F needs, and
    // lets a derived fixture ask for another schema edition. The edition has to be known here
    // because db is built in the initializer list, before SetUp runs.
    explicit NumberingTest(const QString& edition = QStringLiteral("pradomi")) : db(edition) {}

    // Declared before msgs, so it is constructed first and destroyed last; the recorder is in
    // place for the test body but not while the database is being built.
    SchemaDatabase db;
    ScriptedMessages msgs;
};

// Same state handling on the other schema edition, for the test that saves bCarFix rows. Tests
// that just compare the texts for repair numbers stay on the base fixture, since a text can be
// compared without its table.
class RepairNumberingTest : public NumberingTest {
protected:
    RepairNumberingTest() : NumberingTest(QStringLiteral("keltrix")) {}
};

}  // namespace

// Pins how a stored "prefix;format" value is split. Text before the semicolon is the prefix and
// the rest is the format; without a semicolon the whole value is the format; outer blanks are
// dropped. The kind's default format steps in when both parts are empty, as for ";" or an unset
// column. "CG;" has a prefix, so its format stays empty and is not replaced by the default.
TEST_F(NumberingTest, CompanyInforComesFromTheUnitsFormats)
{
    ASSERT_TRUE(setUnit("LeaguerCard_Pre", "HY"));
    ASSERT_TRUE(setUnit("OutBase_Fmt", "SO;YYMMDD-001"));
    ASSERT_TRUE(setUnit("InWare_Fmt", "YYMMDD-001"));  // no ";": no prefix, all of it the format
    ASSERT_TRUE(setUnit("Price_Fmt", ";"));
    // The blanks on both sides check the trimming: the expected result is BL and YYMM00001, with
    // no leading space in the prefix and no trailing one in the format.
    ASSERT_TRUE(setUnit("Hold_Fmt", " BL;YYMM00001 "));
    ASSERT_TRUE(setUnit("InDent_Fmt", "CG;"));
    DBVar->LoadCompanyInfor();
    // A reference to the global, not a copy, so the checks after the second LoadCompanyInfor read
    // the newly loaded values through the same name.
    const TCompanyInfor& c = CompanyInfor;
    EXPECT_EQ(DBVar->CurComUnit_Name, "总店");
    EXPECT_EQ(DBVar->LeaguerCard_Pre, "HY");
    // The first two members are references into CompanyInfor, which already holds the loaded
    // values when the table is built. Defaults differ by kind: Pact and Price fall back to
    // YYMM00001, Chk and Fix to YYMMDD001, and Receipt has neither prefix nor format.
    const struct {
        const QString& pre;
        const QString& fmt;
        const char* expectedPre;
        const char* expectedFmt;
    } cases[] = {
        {c.OutBasePre, c.OutBaseFmt, "SO", "YYMMDD-001"}, {c.InWarePre, c.InWareFmt, "", "YYMMDD-001"},
        {c.PricePre, c.PriceFmt, "", "YYMM00001"},        {c.HoldPre, c.HoldFmt, "BL", "YYMM00001"},
        {c.InDentPre, c.InDentFmt, "CG", ""},             {c.PactPre, c.PactFmt, "", "YYMM00001"},
        {c.ChkPre, c.ChkFmt, "", "YYMMDD001"},            {c.FixPre, c.FixFmt, "", "YYMMDD001"},
        {c.ReceiptPre, c.ReceiptFmt, "", ""},
    };
    // QString comparison treats null and empty as equal, so an expected "" accepts either. The
    // prefix is added to the message of the format check to help tell which row failed; rows
    // without a prefix print nothing extra.
    for (const auto& k : cases) {
        EXPECT_EQ(k.pre, QString::fromUtf8(k.expectedPre));
        EXPECT_EQ(k.fmt, QString::fromUtf8(k.expectedFmt)) << k.expectedPre;
    }
    // A unit that is not there: every kind on its default.
    DBVar->CurComUnit_ID = QStringLiteral("NONE");
    // Loading again over filled fields shows that a missing unit resets them: a leftover SO in
    // OutBasePre or 总店 in CurComUnit_Name would fail here. InDentFmt, empty after the "CG;" load,
    // now shows its own default YYMMDD001. A missing unit is also not reported, since no message
    // may have been shown.
    DBVar->LoadCompanyInfor();
    EXPECT_EQ(c.OutBasePre, "");
    EXPECT_EQ(c.OutBaseFmt, "YYMM00001");
    EXPECT_EQ(c.InDentFmt, "YYMMDD001");
    EXPECT_EQ(DBVar->CurComUnit_Name, "");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Saves two documents of each kind through the real stored procedures. The first result shows
// where the series starts, the second that it counts on from the row just inserted. The Firebird
// call carries no format, so the format must already be in the database when the batch runs.
TEST_F(NumberingTest, EveryKindNumbersItsSavesOnFirebird)
{
    // K1 supplies the contract prefix KP for the "client pact" case. The row has no client type,
    // so it stays out of the "client" case, whose series for type 01 still starts at 01000001.
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, Pact_Prefix) values ('U1', 'K1', 'KP')"));
    SysPara.PactFmtClient = QStringLiteral("Y");
    TDBVar* d = DBVar;
    // One kind of number. fmtColumn and fmt are written to the unit before the case runs; a null
    // fmt clears the column, and kinds that do not use a format name InWare_Fmt simply as a column
    // to clear. sql is a function, so the text is built after that write and the reload, not when
    // the table is initialized.
    struct Case {
        const char* kind;
        const char* fmtColumn;
        const char* fmt;
        std::function<QString()> sql;
        const char* insert;  // %1: a line key, the number is :RltNo
        const char* first;
        const char* second;
    };
    // The order of the rows matters, because cases share tables. "in 2" continues at 003 after
    // "in" stored 001 and 002 in aAuditor. "out month" follows "out" and must still start at
    // 00001, so stored day numbers such as SO240305-002 may not count although they begin with
    // SO2403 too. "receipt" takes its prefix from InDent_Fmt but counts by month with five digits,
    // giving CG240300001, while "order" uses the whole format and gives CG240305-001.
    const Case cases[] = {
        {"out", "OutBase_Fmt", "SO;YYMMDD-001", [=] { return d->NewOutNoSql(kDay); },
         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No) values ('U1', %1, :RltNo)", "SO240305-001", "SO240305-002"},
        {"out month", "OutBase_Fmt", "SO;YYMM00001", [=] { return d->NewOutNoSql(kDay); },
         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No) values ('U1', %1, :RltNo)", "SO240300001", "SO240300002"},
        {"in", "InWare_Fmt", "RK;YYMMDD001", [=] { return d->NewInNoSql(QString(), true, kDay); },
         "insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', %1, :RltNo)", "RK240305001", "RK240305002"},
        {"in 2", "InWare_Fmt", "RK;YYMMDD001", [=] { return d->NewInNo2Sql(QStringLiteral("U1"), kDay); },
         "insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', %1, :RltNo)", "RK240305003", "RK240305004"},
        {"pact", "Pact_Fmt", "HT;YYMM00001", [=] { return d->NewPactNoSql(kDay); },
         "insert into aPact (ComUnit_ID, List_No, Pact_No) values ('U1', %1, :RltNo)", "HT240300001", "HT240300002"},
        {"client pact", "Pact_Fmt", nullptr, [=] { return d->NewClientPactNoSql(QStringLiteral(" K1 "), kDay); },
         "insert into aPact (ComUnit_ID, List_No, Pact_No) values ('U1', %1, :RltNo)", "KP240001", "KP240002"},
        {"hold", "Hold_Fmt", nullptr, [=] { return d->NewHoldNoSql(kDay); },
         "insert into aHold (ComUnit_ID, List_No, Hold_No) values ('U1', %1, :RltNo)", "240300001", "240300002"},
        {"price", "Price_Fmt", ";", [=] { return d->NewPriceNoSql(kDay); },
         "insert into aOutPrice (ComUnit_ID, List_No, Price_No) values ('U1', %1, :RltNo)", "240300001", "240300002"},
        {"stocktake", "Chk_Fmt", "YYMMDD001", [=] { return d->NewChkNoSql(kDay); },
         "insert into aCheck (ComUnit_ID, List_No, Chk_No) values ('U1', %1, :RltNo)", "240305001", "240305002"},
        {"receipt", "InDent_Fmt", "CG;YYMMDD-001", [=] { return d->NewReceiptNoSql(kDay); },
         "insert into aReceipt (ComUnit_ID, List_No, Receipt_No) values ('U1', %1, :RltNo)", "CG240300001", "CG240300002"},
        {"order", "InDent_Fmt", "CG;YYMMDD-001", [=] { return d->NewInDentNoSql(kDay); },
         "insert into aIndent (ComUnit_ID, List_No, InDent_No) values ('U1', %1, :RltNo)", "CG240305-001", "CG240305-002"},
        {"drug care", "InWare_Fmt", nullptr, [=] { return d->NewMediCareNoSql(kDay); },
         "insert into gMediCare (ComUnit_ID, ListNo, Care_No) values ('U1', %1, :RltNo)", "2024-001", "2024-002"},
        {"client", "InWare_Fmt", nullptr, [=] { return d->NewClientNoSql(QStringLiteral("01"), true); },
         "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID) values ('U1', :RltNo, '01')", "01000001", "01000002"},
        {"card", "LeaguerCard_Pre", "H", [=] { return d->NewCardNoSql(QStringLiteral("7"), QStringLiteral("02")); },
         "insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card) values ('U1', 'CARD%1', :RltNo)", "H000001", "H000002"},
        {"supplier", "InWare_Fmt", nullptr, [=] { return d->NewSupplierNoSql(true); },
         "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, Supplier_Level) values ('U1', :RltNo, '03')", "0300001", "0300002"},
        {"own supplier code", "InWare_Fmt", nullptr,
         [=] { return d->NewSelfSupplyNoSql(QStringLiteral("A"), QStringLiteral("11"), true); },
         "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplyType_ID, Province_ID, SupplySelf_ID) "
         "values ('U1', 'S%1', 'A', '11', :RltNo)", "A11001", "A11002"},
    };
    // Shared by all cases and raised once for each insert, so the first case uses 1 and 2, the
    // next 3 and 4. That keeps row keys distinct where several cases insert into the same table.
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(setUnit(QLatin1String(c.fmtColumn), c.fmt ? QString::fromUtf8(c.fmt) : QString()));
        // Refreshes the client-side copy after the column changed. The "card" case needs it: its
        // prefix H gets from the unit row into DBVar->LeaguerCard_Pre this way, and each later
        // reload finds it there again.
        DBVar->LoadCompanyInfor();
        const QString sql = c.sql();
        EXPECT_TRUE(sql.startsWith(" select * from P_")) << qPrintable(sql);
        // Uses replace and not arg because the client and supplier inserts contain no %1: their
        // key column takes the number itself. For those two the text is unchanged, though the
        // counter still moves on.
        const auto line = [&] { return QString::fromUtf8(c.insert).replace("%1", QString::number(++key)); };
        // line() has to be called afresh for each save so that the second row gets a new key. Both
        // saves reuse the same text, which shows that the number is worked out when the batch runs
        // and not when the text is built.
        EXPECT_EQ(save(sql, line()), QString::fromUtf8(c.first));
        EXPECT_EQ(save(sql, line()), QString::fromUtf8(c.second));
    }
    // A card type counts as the middle part when the card-type option is on.
    SysPara.CardTypePre = QStringLiteral("Y");
    // The prefix is still H, because the cases after "card" set other columns. With the card type
    // 7 behind it the series is a new one: H000001 and H000002 do not count, and the result is H +
    // 7 + 000001. The key CARDY cannot meet the CARD plus digits keys used above.
    EXPECT_EQ(save(DBVar->NewCardNoSql(QStringLiteral("7"), QStringLiteral("02")),
                   "insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card) values ('U1', 'CARDY', :RltNo)"),
              "H7000001");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Shows that the unit passed to NewInNoSql, not the current unit, decides which rows are counted,
// and that an empty argument means the current unit. U2 already holds 004 and gets 005; U1 has no
// rows and starts at 001 although both units share the same prefix and day. Saving U2 first
// matters: a series shared between units would give U1 006. LoadCompanyInfor is not called, so the
// Firebird numbers here do not depend on CompanyInfor.
TEST_F(NumberingTest, StockInNumbersCountInTheUnitTheyAreWrittenInto)
{
    ASSERT_TRUE(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name, InWare_Fmt) values ('U2', '分店', 'RK;YYMMDD001')"));
    ASSERT_TRUE(exec("insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U2', 1, 'RK240305004')"));
    ASSERT_TRUE(setUnit("InWare_Fmt", "RK;YYMMDD001"));
    EXPECT_EQ(save(DBVar->NewInNoSql(QStringLiteral("U2"), true, kDay),
                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U2', 2, :RltNo)"),
              "RK240305005");
    EXPECT_EQ(save(DBVar->NewInNoSql(QString(), true, kDay),
                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', 2, :RltNo)"),
              "RK240305001");
}

// Separates the three ways to get an empty text. With the option off, or with a blank client id,
// the caller gets "" without a message. With the option on and a real client that has no prefix,
// the user is told to fill it in. A caller can thus treat "" as no client-specific number in all
// three cases.
TEST_F(NumberingTest, ContractNumbersByClientNeedTheOptionAndAPrefix)
{
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID) values ('U1', 'K2')"));
    // K2 has no prefix, yet no message may appear here: the option is decided first, and a missing
    // prefix matters once it is on.
    EXPECT_EQ(DBVar->NewClientPactNoSql(QStringLiteral("K2"), kDay), "");
    EXPECT_TRUE(msgs.shown.isEmpty());
    SysPara.PactFmtClient = QStringLiteral("Y");
    EXPECT_EQ(DBVar->NewClientPactNoSql(QStringLiteral("  "), kDay), "");
    EXPECT_TRUE(msgs.shown.isEmpty());
    // Firebird comes first because sqlServer() cannot be reversed inside the loop. Both dialects
    // must give the same message, since the prefix is looked up before any text can be returned.
    for (bool fb : {true, false}) {
        if (!fb)
            sqlServer();
        // The check below expects exactly one message per round, so the one from the Firebird
        // round has to be removed before the second.
        msgs.clear();
        EXPECT_EQ(DBVar->NewClientPactNoSql(QStringLiteral("K2"), kDay), "");
        ASSERT_EQ(msgs.shown.size(), 1);
        EXPECT_EQ(msgs.last(), "请先设置该客户（需方）的合同前缀！\r\n操作提示：修改该客户，填写合同前缀！");
    }
}

// Runs the repair series against real bCarFix rows. An ordinary client type follows Fix_Fmt, WX +
// 240305- + 001. A client type whose name contains 租赁 has a fixed form of its own, 租 + 2403- +
// 0001. The year number is kept in a separate column and gives 24-000001.
TEST_F(RepairNumberingTest, RepairOrderAndYearNumbers)
{
    ASSERT_TRUE(setUnit("Fix_Fmt", "WX;YYMMDD-001"));
    // The saved rows refer to these types by id, while NewFixNoSql is given the type's name. Each
    // insert below uses the id that belongs to the name in its builder call, so that a row is
    // counted in the right series.
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('Z1', '汽车租赁', 'ZL')"));
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('Z3', '散客', 'SK')"));
    DBVar->LoadCompanyInfor();
    EXPECT_EQ(save(DBVar->NewFixNoSql(QStringLiteral("散客"), kDay),
                   "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, ClientType_ID) values ('U1', 1, :RltNo, 'Z3')"),
              "WX240305-001");
    EXPECT_EQ(save(DBVar->NewFixNoSql(QStringLiteral("汽车租赁"), kDay),
                   "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, ClientType_ID) values ('U1', 2, :RltNo, 'Z1')"),
              "租2403-0001");
    // Saved after the leasing order on purpose: the result is 002, so the leasing row in the same
    // table did not disturb the ordinary series.
    EXPECT_EQ(save(DBVar->NewFixNoSql(QStringLiteral("散客"), kDay),
                   "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, ClientType_ID) values ('U1', 3, :RltNo, 'Z3')"),
              "WX240305-002");
    // The three orders above have no FixYear_No, so this series is still empty although the table
    // already has rows for the year. The next save then continues at 000002.
    EXPECT_EQ(save(DBVar->NewFixYearNoSql(kDay),
                   "insert into bCarFix (ComUnit_ID, Fix_ID, FixYear_No) values ('U1', 4, :RltNo)"),
              "24-000001");
    EXPECT_EQ(save(DBVar->NewFixYearNoSql(kDay),
                   "insert into bCarFix (ComUnit_ID, Fix_ID, FixYear_No) values ('U1', 5, :RltNo)"),
              "24-000002");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// A unit id with a quote in it has to arrive doubled, U'1 as 'U''1', in each procedure call.
// Nothing is executed, so no such unit needs to exist. The comparison is exact and includes the
// outer blanks and the uneven spacing after commas. The select flag makes no difference on
// Firebird: the client text built with false is still a full select.
TEST_F(NumberingTest, FirebirdCallsQuoteTheirArguments)
{
    DBVar->CurComUnit_ID = QStringLiteral("U'1");
    EXPECT_EQ(DBVar->NewOutNoSql(kDay), " select * from P_GetMaxNo_Out('U''1', '2024-03-05') ");
    EXPECT_EQ(DBVar->NewClientNoSql(QStringLiteral("01"), false), " select * from P_GetMaxNo_Client('U''1','01') ");
    EXPECT_EQ(DBVar->NewFixNoSql(QStringLiteral("大车"), kDay), " select * from P_GetMaxNo_Fix('U''1', '2024-03-05', '大车') ");
    EXPECT_EQ(DBVar->NewSelfSupplyNoSql("A", "11", true), " select * from P_GetMaxNo_SelfSupply('U''1','A','11') ");
    EXPECT_EQ(DBVar->NewInDentNoSql(kDay), " select * from P_GETMAXNO_INDENT('U''1', '2024-03-05') ");
}

// Checks the T-SQL that works out a number: read the largest serial under a table lock, add one,
// start at the first number when no row matches, otherwise pad with zeros and put the prefix and
// date in front. Unlike the Firebird calls, these texts contain the prefix and format, taken from
// CompanyInfor, so the test can vary them in memory without writing to the database.
TEST_F(NumberingTest, SqlServerTextsLockTheirTableAndComputeTheNumber)
{
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, Pact_Prefix) values ('U1', 'K1', 'KP')"));
    DBVar->LoadCompanyInfor();  // the unit has no formats: every kind on its default
    // Comes after the insert and LoadCompanyInfor, which run in the Firebird dialect. The fields
    // are then assigned after loading, because a load would overwrite them.
    sqlServer();
    CompanyInfor.OutBasePre = QStringLiteral("SO");
    CompanyInfor.OutBaseFmt = QStringLiteral("YYMMDD-001");
    // Expected at the end of a series. With three digits, 999 + 1 gives 1000, so REPLICATE gets
    // 3-4 = -1 and returns NULL, and the concatenation turns @NewNo into NULL. The guard stands
    // after the if/else: a NULL before that point just means that no number exists yet.
    const QString guard = QStringLiteral(" if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) ");
    // The declared length is the exact length of a number: SO (2) + 240305- (7) + 001 (3) = 12.
    // The serial's three digits also appear in right(OutBase_No,3) and in the padding, so the
    // three places have to agree.
    EXPECT_EQ(DBVar->NewOutNoSql(kDay),
              "declare @NewNo varchar(12) select @NewNo=max(right(OutBase_No,3))+1 from aOutMemo with(TABLOCKX) where "
              "OutBase_No like 'SO240305-%' and ComUnit_ID = 'U1' if (@NewNo is NULL) select @NewNo='SO'+'240305-'+'001' "
              "else select @NewNo='SO'+'240305-' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo) "
                  + guard + "select @NewNo ");
    // The month format moves every derived value together: the serial has five digits, the pattern
    // shortens to SO2403%, and the length becomes 2 + 4 + 5 = 11. Comparing just the start is
    // enough, as the rest was checked in full above.
    CompanyInfor.OutBaseFmt = QStringLiteral("YYMM00001");
    EXPECT_TRUE(DBVar->NewOutNoSql(kDay).startsWith(
        "declare @NewNo varchar(11) select @NewNo=max(right(OutBase_No,5))+1 from aOutMemo with(TABLOCKX) where "
        "OutBase_No like 'SO2403%' and ComUnit_ID = 'U1' if (@NewNo is NULL) select @NewNo='SO'+'2403'+'00001' "));

    // These settings must be in place before the table below, which builds its texts while it is
    // being initialized. The InDent fields serve both receipts and orders.
    CompanyInfor.InDentPre = QStringLiteral("CG");
    CompanyInfor.InDentFmt = QStringLiteral("YYMMDD-001");
    SysPara.PactFmtClient = QStringLiteral("Y");
    DBVar->LeaguerCard_Pre = QStringLiteral("H");
    // text holds a finished string, so later changes to options or prefixes do not reach it.
    // selects tells whether the text ends by returning the number; with false it ends earlier, and
    // the value is left in the variable for statements that follow in the same batch.
    struct Case {
        const char* kind;
        QString text;
        const char* lockedRead;  // the read of the largest number, under the table lock
        const char* variable;
        bool selects;
    };
    // Later checks address these rows by position, so a new row belongs at the end; one inserted
    // earlier would shift the indexes. The serial width in lockedRead follows the format where
    // there is one, such as 3 for orders, and is fixed for kinds with their own form, such as 4
    // for client contracts and leasing.
    const Case cases[] = {
        {"in", DBVar->NewInNoSql(QStringLiteral("U2"), false, kDay), "max(right(InWare_No,3))+1 from aAuditor with(TABLOCKX)", "@NewNo", false},
        {"in selected", DBVar->NewInNoSql(QString(), true, kDay), "from aAuditor with(TABLOCKX)", "@NewNo", true},
        {"in 2", DBVar->NewInNo2Sql(QString(), kDay), "from aAuditor with(TABLOCKX)", "@NewNoI", true},
        {"pact", DBVar->NewPactNoSql(kDay), "max(right(Pact_No,5))+1 from aPact with(TABLOCKX)", "@NewNo", true},
        {"client pact", DBVar->NewClientPactNoSql("K1", kDay), "max(right(Pact_No,4))+1 from aPact with(TABLOCKX)", "@NewNo", true},
        {"hold", DBVar->NewHoldNoSql(kDay), "max(right(Hold_No,5))+1 from aHold with(TABLOCKX)", "@NewNo", true},
        {"price", DBVar->NewPriceNoSql(kDay), "from aOutPrice with(TABLOCKX)", "@NewNo", true},
        {"stocktake", DBVar->NewChkNoSql(kDay), "from aCheck with(TABLOCKX)", "@NewNo", true},
        {"receipt", DBVar->NewReceiptNoSql(kDay), "max(right(Receipt_No,5))+1 from aReceipt with(TABLOCKX)", "@NewNo", true},
        {"order", DBVar->NewInDentNoSql(kDay), "max(right(InDent_No,3))+1 from aIndent with(TABLOCKX)", "@NewNo", true},
        {"repair", DBVar->NewFixNoSql(QStringLiteral("散客"), kDay), "from bCarFix with(TABLOCKX)", "@NewNo", true},
        {"leasing", DBVar->NewFixNoSql(QStringLiteral("汽车租赁"), kDay), "max(right(Fix_No,4))+1 from V_bCarFix with(TABLOCKX)", "@NewNo", true},
        {"repair year", DBVar->NewFixYearNoSql(kDay), "from bCarFix with(TABLOCKX)", "@YearNo", true},
        {"drug care", DBVar->NewMediCareNoSql(kDay), "from gMediCare with(TABLOCKX)", "@NewNo", true},
        {"client", DBVar->NewClientNoSql("01", false), "from aClient with(TABLOCKX)", "@NewNo", false},
        {"client selected", DBVar->NewClientNoSql("01", true), "from aClient with(TABLOCKX)", "@NewNo", true},
        {"card", DBVar->NewCardNoSql("7", "02"), "from aClient with(TABLOCKX)", "@CardNo", true},
        {"supplier", DBVar->NewSupplierNoSql(true), "from cSupplierCom with(TABLOCKX)", "@NewNo", true},
        {"own supplier code", DBVar->NewSelfSupplyNoSql("A", "11", false), "from cSupplierCom with(TABLOCKX)", "@SelfNo", false},
        {"goods", DBVar->NewMateIDSql("FW"), "from aMaterial with(TABLOCKX)", "@MateID", true},
        {"colour", DBVar->NewColorIDSql(), "max(Color_ID)+1 from cColor with(TABLOCKX)", "@MateID", true},
        {"unit of measure", DBVar->NewMaterialUnitIDSql(), "from cMaterialUnit with(TABLOCKX)", "@MateID", true},
    };
    // The blank after the variable name is part of each check: it keeps @NewNo from matching
    // @NewNoI. TABLOCKX takes an exclusive lock that is held to the end of the transaction, so a
    // second save cannot read the same maximum before the first has stored its row. The count of
    // one shows that each text reads its table a single time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(c.text.contains(QLatin1String(c.lockedRead))) << qPrintable(c.text);
        EXPECT_TRUE(c.text.contains(QStringLiteral("declare ") + c.variable + QLatin1Char(' '))) << qPrintable(c.text);
        EXPECT_EQ(c.text.endsWith(QStringLiteral("select ") + c.variable + QLatin1Char(' ')), c.selects) << qPrintable(c.text);
        EXPECT_EQ(c.text.count(QStringLiteral("with(TABLOCKX)")), 1);
    }
    // The examples' forms: receipts by month with the order prefix, own lengths only; the client's
    // contract prefix with the year; the card prefix with the card type when that option is on.
    EXPECT_TRUE(cases[3].text.contains("Pact_No like '2403%'"));
    // KP (2) + 24 (2) + four digits = 8. The client's prefix comes from the row inserted at the
    // top, and the pact format of the unit plays no part in this form.
    EXPECT_TRUE(cases[4].text.contains("declare @NewNo varchar(8) "));
    EXPECT_TRUE(cases[4].text.contains("Pact_No like 'KP24%'"));
    // The exact length keeps numbers of another format out of the series. CG240305-001 also begins
    // with CG2403, but it has 12 characters against the 11 of CG240300001; counted here, its last
    // five characters would be 5-001, which is not a serial.
    EXPECT_TRUE(cases[8].text.contains("Receipt_No like 'CG2403%' and len(Receipt_No)=11 and ComUnit_ID = 'U1'"));
    EXPECT_TRUE(cases[9].text.contains("InDent_No like 'CG240305-%' and len(InDent_No)=12 and"));
    // The unit given to the builder replaces the current unit U1 in the condition.
    EXPECT_TRUE(cases[0].text.contains("ComUnit_ID = 'U2'"));
    EXPECT_TRUE(cases[11].text.contains("Fix_No like '租2403%'") && cases[11].text.contains("like '%租赁%'"));
    // The serial is the last six characters, so ids of six characters or fewer are left out: they
    // have no room for a type in front. The two named ids are excluded one by one.
    EXPECT_TRUE(cases[14].text.contains("Client_ID<>'gr001' and Client_ID<>'matebad001' and len(Client_ID)>6"));
    EXPECT_TRUE(cases[16].text.contains("Leaguer_Card like 'H%'"));
    SysPara.CardTypePre = QStringLiteral("Y");
    EXPECT_TRUE(DBVar->NewCardNoSql("7", "02").contains("Leaguer_Card like 'H7%'"));
    // "C" puts the client type, the second argument, behind the prefix where "Y" puts the card
    // type: H + 02 + 000001. The texts are built anew here because those in the table were made
    // with the option off.
    SysPara.CardTypePre = QStringLiteral("C");
    EXPECT_TRUE(DBVar->NewCardNoSql("7", "02").contains("select @CardNo='H02'+'000001'"));
    // With this option on, 大车 leaves the unit's format for a yearly series of six digits,
    // 24-000001.
    SysPara.BigFixNo = QStringLiteral("Y");
    EXPECT_TRUE(DBVar->NewFixNoSql(QStringLiteral("大车"), kDay).contains("select @NewNo='24-000001' "));
    // Values are quoted and a prefix's pattern characters stand for themselves.
    DBVar->CurComUnit_ID = QStringLiteral("U'1");
    // The prefix is used in two ways. In the LIKE pattern _ and % are bracketed so that they match
    // themselves; in the new number they stay as they are, since brackets there would be stored.
    // Without them S_O% would also match numbers that begin with, say, SXO. The format is still
    // the month one set earlier, hence 2403.
    CompanyInfor.OutBasePre = QStringLiteral("S_O%");
    const QString odd = DBVar->NewOutNoSql(kDay);
    EXPECT_TRUE(odd.contains("OutBase_No like 'S[_]O[%]2403%' and ComUnit_ID = 'U''1'")) << qPrintable(odd);
    EXPECT_TRUE(odd.contains("select @NewNo='S_O%'+'2403'+'00001'")) << qPrintable(odd);
}

// Every numbering piece as each back-end's dialect renders it, byte for byte.
TEST_F(NumberingTest, EveryPieceInBothDialects)
{
    // The row belongs to the unit U'1 that becomes current two lines below, written here with its
    // quote doubled. The client's contract prefix KP and, from the next insert, the client type's
    // SK are read from these rows when the pieces are built.
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, Pact_Prefix) values ('U''1', 'K1', 'KP')"));
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('Z3', '散客', 'SK')"));
    DBVar->CurComUnit_ID = QStringLiteral("U'1");
    DBVar->LeaguerCard_Pre = QStringLiteral("H");
    // The fields are filled by hand and LoadCompanyInfor is not called, so the texts follow from
    // these values alone. PactFmt and both Price fields are left untouched, and the expected texts
    // show them with YYMM00001: HT + 2403 + 00001 for contracts and 2403 + 00001 for prices.
    TCompanyInfor& c = CompanyInfor;
    c.OutBasePre = QStringLiteral("S_O%");
    c.OutBaseFmt = QStringLiteral("YYMMDD-001");
    c.InWarePre = QStringLiteral("RK");
    c.InWareFmt = QStringLiteral("YYMM00001");
    c.PactPre = QStringLiteral("HT");
    c.HoldPre = QStringLiteral("BL");
    c.HoldFmt = QStringLiteral("YYMM00001");
    c.ChkPre = QStringLiteral("PD");
    c.ChkFmt = QStringLiteral("YYMMDD001");
    c.InDentPre = QStringLiteral("CG");
    c.InDentFmt = QStringLiteral("YYMMDD-001");
    c.FixPre = QStringLiteral("WX");
    c.FixFmt = QStringLiteral("YYMMDD-001");
    TDBVar* d = DBVar;
    // Wraps a builder so that one option has a given value just while the text is built, then puts
    // the old value back. This lets one table hold the same builder under several settings without
    // affecting its neighbours: NewCardNoSql appears plain, with "Y" and with "C". The option is
    // captured by reference and must outlive the returned function; the callers below pass fields
    // of the global SysPara.
    const auto with = [](QString& option, const char* value, std::function<QString()> build) {
        return [&option, value, build] {
            const QString saved = option;
            option = QString::fromUtf8(value);
            const QString text = build();
            option = saved;
            return text;
        };
    };
    // One builder call with its expected text for each dialect. sql is a function because the same
    // entry is evaluated twice, before and after the switch to SQL Server.
    struct Piece {
        const char* kind;
        std::function<QString()> sql;
        const char* firebird;
        const char* sqlServer;
    };
    // On Firebird the choice of series shows in the arguments: the card calls pass '', '7' or '02'
    // as the middle part. On SQL Server it shows in the text, as where ClientFixNo replaces the
    // prefix WX with the type's SK. The goods, colour and unit of measure entries expect the same
    // text in both columns. Colour numbers are plain integers that start at 1, so they have no
    // padding and no guard for a used-up series.
    const Piece pieces[] = {
        {"out", [=] { return d->NewOutNoSql(kDay); },
         " select * from P_GetMaxNo_Out('U''1', '2024-03-05') ",
         "declare @NewNo varchar(14) select @NewNo=max(right(OutBase_No,3))+1 from aOutMemo with(TABLOCKX) where OutBase_No like 'S[_]O[%]240305-%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='S_O%'+'240305-'+'001' else select @NewNo='S_O%'+'240305-' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"in", [=] { return d->NewInNoSql(QStringLiteral("U2"), false, kDay); },
         " select * from P_GetMaxNo_In('U2', '2024-03-05') ",
         "declare @NewNo varchar(11) select @NewNo=max(right(InWare_No,5))+1 from aAuditor with(TABLOCKX) where InWare_No like 'RK2403%' and ComUnit_ID = 'U2' if (@NewNo is NULL) select @NewNo='RK'+'2403'+'00001' else select @NewNo='RK'+'2403' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) "},
        {"in selected", [=] { return d->NewInNoSql(QString(), true, kDay); },
         " select * from P_GetMaxNo_In('U''1', '2024-03-05') ",
         "declare @NewNo varchar(11) select @NewNo=max(right(InWare_No,5))+1 from aAuditor with(TABLOCKX) where InWare_No like 'RK2403%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='RK'+'2403'+'00001' else select @NewNo='RK'+'2403' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"in 2", [=] { return d->NewInNo2Sql(QString(), kDay); },
         " select * from P_GetMaxNo_In('U''1', '2024-03-05') ",
         "declare @NewNoI varchar(11) select @NewNoI=max(right(InWare_No,5))+1 from aAuditor with(TABLOCKX) where InWare_No like 'RK2403%' and ComUnit_ID = 'U''1' if (@NewNoI is NULL) select @NewNoI='RK'+'2403'+'00001' else select @NewNoI='RK'+'2403' +REPLICATE(0,5-len(@NewNoI))+convert(varchar,@NewNoI)  if (@NewNoI is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNoI "},
        {"pact", [=] { return d->NewPactNoSql(kDay); },
         " select * from P_GetMaxNo_Pact('U''1', '2024-03-05') ",
         "declare @NewNo varchar(11) select @NewNo=max(right(Pact_No,5))+1 from aPact with(TABLOCKX) where Pact_No like 'HT2403%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='HT'+'2403'+'00001' else select @NewNo='HT'+'2403' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"client pact", with(SysPara.PactFmtClient, "Y", [=] { return d->NewClientPactNoSql(QStringLiteral("K1"), kDay); }),
         " select * from P_GetMaxNo_PactClient('U''1', '2024-03-05','K1') ",
         "declare @NewNo varchar(8) select @NewNo=max(right(Pact_No,4))+1 from aPact with(TABLOCKX) where Pact_No like 'KP24%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='KP'+'24'+'0001' else select @NewNo='KP'+'24' +REPLICATE(0,4-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"hold", [=] { return d->NewHoldNoSql(kDay); },
         " select * from P_GetMaxNo_Hold('U''1', '2024-03-05') ",
         "declare @NewNo varchar(11) select @NewNo=max(right(Hold_No,5))+1 from aHold with(TABLOCKX) where Hold_No like 'BL2403%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='BL'+'2403'+'00001' else select @NewNo='BL'+'2403' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"price", [=] { return d->NewPriceNoSql(kDay); },
         " select * from P_GetMaxNo_Price('U''1', '2024-03-05') ",
         "declare @NewNo varchar(9) select @NewNo=max(right(Price_No,5))+1 from aOutPrice with(TABLOCKX) where Price_No like '2403%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo=''+'2403'+'00001' else select @NewNo=''+'2403' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"stocktake", [=] { return d->NewChkNoSql(kDay); },
         " select * from P_GetMaxNo_Chk('U''1', '2024-03-05') ",
         "declare @NewNo varchar(11) select @NewNo=max(right(Chk_No,3))+1 from aCheck with(TABLOCKX) where Chk_No like 'PD240305%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='PD'+'240305'+'001' else select @NewNo='PD'+'240305' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"receipt", [=] { return d->NewReceiptNoSql(kDay); },
         " select * from P_GetMaxNo_Receipt('U''1', '2024-03-05') ",
         "declare @NewNo varchar(11) select @NewNo=max(right(Receipt_No,5))+1 from aReceipt with(TABLOCKX) where Receipt_No like 'CG2403%' and len(Receipt_No)=11 and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='CG'+'2403'+'00001' else select @NewNo='CG'+'2403' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"order", [=] { return d->NewInDentNoSql(kDay); },
         " select * from P_GETMAXNO_INDENT('U''1', '2024-03-05') ",
         "declare @NewNo varchar(12) select @NewNo=max(right(InDent_No,3))+1 from aIndent with(TABLOCKX) where InDent_No like 'CG240305-%' and len(InDent_No)=12 and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='CG'+'240305-'+'001' else select @NewNo='CG'+'240305-' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"repair", [=] { return d->NewFixNoSql(QStringLiteral("散客"), kDay); },
         " select * from P_GetMaxNo_Fix('U''1', '2024-03-05', '散客') ",
         "declare @NewNo varchar(12) select @NewNo=max(right(Fix_No,3))+1 from bCarFix with(TABLOCKX) where Fix_No like 'WX240305-%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='WX'+'240305-'+'001' else select @NewNo='WX'+'240305-' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"repair by client type", with(SysPara.ClientFixNo, "Y", [=] { return d->NewFixNoSql(QStringLiteral("散客"), kDay); }),
         " select * from P_GetMaxNo_Fix('U''1', '2024-03-05', '散客') ",
         "declare @NewNo varchar(12) select @NewNo=max(right(Fix_No,3))+1 from bCarFix with(TABLOCKX) where Fix_No like 'SK240305-%' and ComUnit_ID = 'U''1' if (@NewNo is NULL) select @NewNo='SK'+'240305-'+'001' else select @NewNo='SK'+'240305-' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"leasing", [=] { return d->NewFixNoSql(QStringLiteral("汽车租赁"), kDay); },
         " select * from P_GetMaxNo_Fix('U''1', '2024-03-05', '汽车租赁') ",
         " declare @NewNo varchar(15) select @NewNo=max(right(Fix_No,4))+1 from V_bCarFix with(TABLOCKX) where ComUnit_ID = 'U''1' and ClientType_Name like '%租赁%' and Fix_No like '租2403%'  if (@NewNo is NULL) select @NewNo='租2403-0001' else select @NewNo='租2403-'+REPLICATE(0,4-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"large vehicle", with(SysPara.BigFixNo, "Y", [=] { return d->NewFixNoSql(QStringLiteral("大车"), kDay); }),
         " select * from P_GetMaxNo_Fix('U''1', '2024-03-05', '大车') ",
         " declare @NewNo varchar(15) select @NewNo=max(right(Fix_No,6))+1 from V_bCarFix with(TABLOCKX) where ComUnit_ID = 'U''1' and ClientType_Name like '%大车%' and Fix_No like '24%'  if (@NewNo is NULL) select @NewNo='24-000001' else select @NewNo='24-'+REPLICATE(0,6-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"repair year", [=] { return d->NewFixYearNoSql(kDay); },
         " select * from P_GetMaxNo_YearFix('U''1', '2024-03-05') ",
         " declare @YearNo varchar(15) select @YearNo=max(right(FixYear_No,6))+1 from bCarFix with(TABLOCKX) where ComUnit_ID = 'U''1' and FixYear_No like '24%'  if (@YearNo is NULL) select @YearNo='24-000001' else select @YearNo='24-'+REPLICATE(0,6-len(@YearNo))+convert(varchar,@YearNo)  if (@YearNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @YearNo "},
        {"drug care", [=] { return d->NewMediCareNoSql(kDay); },
         " select * from P_GetMaxNo_MediCare('U''1', '2024-03-05') ",
         " declare @NewNo varchar(8) select @NewNo=max(right(Care_No,3))+1 from gMediCare with(TABLOCKX) where ComUnit_ID = 'U''1' and Care_No like '2024%'  if (@NewNo is NULL) select @NewNo='2024-001' else select @NewNo='2024-'+REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"client", [=] { return d->NewClientNoSql(QStringLiteral("01"), false); },
         " select * from P_GetMaxNo_Client('U''1','01') ",
         " declare @NewNo varchar(12) select @NewNo=max(right(Client_ID,6))+1 from aClient with(TABLOCKX) where ComUnit_ID = 'U''1' and ClientType_ID='01' and Client_ID<>'gr001' and Client_ID<>'matebad001' and len(Client_ID)>6  if (@NewNo is NULL) select @NewNo='01'+'000001'  else select @NewNo='01'+REPLICATE(0,6-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) "},
        {"client selected", [=] { return d->NewClientNoSql(QStringLiteral("01"), true); },
         " select * from P_GetMaxNo_Client('U''1','01') ",
         " declare @NewNo varchar(12) select @NewNo=max(right(Client_ID,6))+1 from aClient with(TABLOCKX) where ComUnit_ID = 'U''1' and ClientType_ID='01' and Client_ID<>'gr001' and Client_ID<>'matebad001' and len(Client_ID)>6  if (@NewNo is NULL) select @NewNo='01'+'000001'  else select @NewNo='01'+REPLICATE(0,6-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"card", [=] { return d->NewCardNoSql(QStringLiteral("7"), QStringLiteral("02")); },
         " select * from P_GetMaxNo_Card('U''1','') ",
         " declare @CardNo varchar(20) select @CardNo=max(right(Leaguer_Card,6))+1 from aClient with(TABLOCKX) where Leaguer_Card like 'H%' and ComUnit_ID='U''1' and len(Leaguer_Card)>=6  if (@CardNo is NULL) select @CardNo='H'+'000001'  else select @CardNo='H'+REPLICATE(0,6-len(@CardNo))+convert(varchar,@CardNo)  if (@CardNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @CardNo "},
        {"card by card type", with(SysPara.CardTypePre, "Y", [=] { return d->NewCardNoSql(QStringLiteral("7"), QStringLiteral("02")); }),
         " select * from P_GetMaxNo_Card('U''1','7') ",
         " declare @CardNo varchar(20) select @CardNo=max(right(Leaguer_Card,6))+1 from aClient with(TABLOCKX) where Leaguer_Card like 'H7%' and ComUnit_ID='U''1' and len(Leaguer_Card)>=6  if (@CardNo is NULL) select @CardNo='H7'+'000001'  else select @CardNo='H7'+REPLICATE(0,6-len(@CardNo))+convert(varchar,@CardNo)  if (@CardNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @CardNo "},
        {"card by client type", with(SysPara.CardTypePre, "C", [=] { return d->NewCardNoSql(QStringLiteral("7"), QStringLiteral("02")); }),
         " select * from P_GetMaxNo_Card('U''1','02') ",
         " declare @CardNo varchar(20) select @CardNo=max(right(Leaguer_Card,6))+1 from aClient with(TABLOCKX) where Leaguer_Card like 'H02%' and ComUnit_ID='U''1' and len(Leaguer_Card)>=6  if (@CardNo is NULL) select @CardNo='H02'+'000001'  else select @CardNo='H02'+REPLICATE(0,6-len(@CardNo))+convert(varchar,@CardNo)  if (@CardNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @CardNo "},
        {"supplier", [=] { return d->NewSupplierNoSql(false); },
         " select * from P_GetMaxNo_Supply('U''1') ",
         " declare @NewNo varchar(12) select @NewNo=max(right(SupplierCom_ID,5))+1 from cSupplierCom with(TABLOCKX) where ComUnit_ID = 'U''1' and Supplier_Level='03' and len(SupplierCom_ID)>5  if (@NewNo is NULL) select @NewNo='03'+'00001'  else select @NewNo='03'+REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) "},
        {"supplier selected", [=] { return d->NewSupplierNoSql(true); },
         " select * from P_GetMaxNo_Supply('U''1') ",
         " declare @NewNo varchar(12) select @NewNo=max(right(SupplierCom_ID,5))+1 from cSupplierCom with(TABLOCKX) where ComUnit_ID = 'U''1' and Supplier_Level='03' and len(SupplierCom_ID)>5  if (@NewNo is NULL) select @NewNo='03'+'00001'  else select @NewNo='03'+REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)  if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo "},
        {"own supplier code", [=] { return d->NewSelfSupplyNoSql(QStringLiteral("A"), QStringLiteral("11"), false); },
         " select * from P_GetMaxNo_SelfSupply('U''1','A','11') ",
         " declare @SelfNo varchar(12) select @SelfNo=max(right(SupplySelf_ID,3))+1 from cSupplierCom with(TABLOCKX) where ComUnit_ID = 'U''1' and SupplyType_ID='A' and Province_ID='11' and len(SupplySelf_ID)>3  if (@SelfNo is NULL) select @SelfNo='A'+'11'+'001'  else select @SelfNo='A'+'11'+REPLICATE(0,3-len(@SelfNo))+convert(varchar,@SelfNo)  if (@SelfNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) "},
        {"own supplier code selected", [=] { return d->NewSelfSupplyNoSql(QStringLiteral("A"), QStringLiteral("11"), true); },
         " select * from P_GetMaxNo_SelfSupply('U''1','A','11') ",
         " declare @SelfNo varchar(12) select @SelfNo=max(right(SupplySelf_ID,3))+1 from cSupplierCom with(TABLOCKX) where ComUnit_ID = 'U''1' and SupplyType_ID='A' and Province_ID='11' and len(SupplySelf_ID)>3  if (@SelfNo is NULL) select @SelfNo='A'+'11'+'001'  else select @SelfNo='A'+'11'+REPLICATE(0,3-len(@SelfNo))+convert(varchar,@SelfNo)  if (@SelfNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @SelfNo "},
        {"goods", [=] { return d->NewMateIDSql(QStringLiteral("F_W")); },
         "declare @MateID varchar(15) select @MateID=max(right(Material_ID,6))+1 from aMaterial with(TABLOCKX) where Material_ID like 'F[_]W%'  if (@MateID is NULL) select @MateID='F_W'+'010001'  else select @MateID='F_W'+REPLICATE(0,6-len(@MateID))+convert(varchar,@MateID)  if (@MateID is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @MateID ",
         "declare @MateID varchar(15) select @MateID=max(right(Material_ID,6))+1 from aMaterial with(TABLOCKX) where Material_ID like 'F[_]W%'  if (@MateID is NULL) select @MateID='F_W'+'010001'  else select @MateID='F_W'+REPLICATE(0,6-len(@MateID))+convert(varchar,@MateID)  if (@MateID is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @MateID "},
        {"colour", [=] { return d->NewColorIDSql(); },
         "declare @MateID int select @MateID=max(Color_ID)+1 from cColor with(TABLOCKX)  if (@MateID is NULL) select @MateID=1 select @MateID ",
         "declare @MateID int select @MateID=max(Color_ID)+1 from cColor with(TABLOCKX)  if (@MateID is NULL) select @MateID=1 select @MateID "},
        {"unit of measure", [=] { return d->NewMaterialUnitIDSql(); },
         "declare @MateID varchar(2) select @MateID=max(MaterialUnit_ID)+1 from cMaterialUnit with(TABLOCKX)  if (@MateID is NULL) select @MateID='01'  else select @MateID=REPLICATE(0,2-len(@MateID))+convert(varchar,@MateID)  if (@MateID is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @MateID ",
         "declare @MateID varchar(2) select @MateID=max(MaterialUnit_ID)+1 from cMaterialUnit with(TABLOCKX)  if (@MateID is NULL) select @MateID='01'  else select @MateID=REPLICATE(0,2-len(@MateID))+convert(varchar,@MateID)  if (@MateID is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @MateID "},
    };
    // The Firebird round has to run first, as the switch lasts until TearDown. All entries are
    // then built again from the same in-memory settings, so a difference between the rounds comes
    // from the dialect alone.
    for (bool fb : {true, false}) {
        if (!fb)
            sqlServer();
        for (const Piece& p : pieces) {
            SCOPED_TRACE(p.kind);
            EXPECT_EQ(p.sql(), QString::fromUtf8(fb ? p.firebird : p.sqlServer));
        }
    }
    // Covers both rounds: each lookup during building must have found its row, because a missing
    // contract prefix, for example, would have shown a message.
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Follows the stored print number through a missing row, a normal step and a short stored value.
// NextInvoiceListPrintNo saves the number to be used next, which is why the first stored value
// ends in 2 and not in 1.
TEST_F(NumberingTest, InvoiceListPrintNumberAdvances)
{
    // Fixes the year that opens a new series, so the expected 2024 does not depend on the day of
    // the run.
    TMVarsFormat::SysDate = QStringLiteral("2024-03-05");
    // Reads the value back from the table on each call, so the checks see what was really saved
    // and not a value held in memory.
    const auto stored = [] {
        QString v;
        TMVarsSql::GetSqlValue("select Para_Name from sPaEx where Para_ID = 'InvoiceListPrintNo'", v);
        return v;
    };
    // Removes any existing row so that the first call has to start the series itself: year 2024
    // plus six digits, with 2024000001 as the current number and 2024000002 stored.
    ASSERT_TRUE(exec("delete from sPaEx where Para_ID = 'InvoiceListPrintNo'"));
    EXPECT_TRUE(DBVar->NextInvoiceListPrintNo());
    EXPECT_EQ(stored(), "2024000002");
    EXPECT_TRUE(DBVar->NextInvoiceListPrintNo());
    EXPECT_EQ(stored(), "2024000003");
    // A stored value without a year is simply counted on and padded to ten digits, 41 to
    // 0000000042; the current year is not put in front.
    ASSERT_TRUE(exec("update sPaEx set Para_Name = '41' where Para_ID = 'InvoiceListPrintNo'"));
    EXPECT_TRUE(DBVar->NextInvoiceListPrintNo());
    EXPECT_EQ(stored(), "0000000042");
    EXPECT_TRUE(msgs.shown.isEmpty());
    // SysDate is static and the fixture's TearDown does not touch it, so the test clears it here
    // to keep the fixed date from reaching later tests.
    TMVarsFormat::SysDate.clear();
}

}  // namespace PRADOMI_TEST_FILE
