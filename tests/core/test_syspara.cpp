/*
 * Checks how the system options in TSysPara are put together from sPaEx rows, the sPara row,
 * "APara.ini" keys and one-value files, with defaults and edition rules on top. The first tests
 * feed in-memory sources to load() and then loadPos(), and look at the fields and at the derived
 * texts and formats. Loading merges into the object it is given, so a test that wants no
 * carry-over starts from a fresh TSysPara. Number formats, version comparison and the upsert
 * statement are checked on their own. The last tests run the same path against a Firebird database
 * through DBVar and the global SysPara, including storing options and the version stamp; their
 * fixture saves and puts back the globals it touches.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"

using namespace syspara;

namespace {

// Sources without a database: sPaEx rows, an sPara row, "APara.ini" keys and one-value files.
struct FakeSources {
    // This edition gets number '0' and no goods word, so by default a test sees the plain
    // defaults.
    QString edition = QStringLiteral("velmora");
    QList<QPair<QString, QString>> paEx;
    // An empty hash stands for a row that was read but holds nothing, which empties the fields it
    // feeds. No value at all stands for a row that could not be read.
    std::optional<QHash<QString, QString>> paraRow = QHash<QString, QString>{};
    QHash<QString, QString> ini;  // "Section/Key" -> value
    QHash<QString, QString> emd;  // name -> first line

    // Makes a snapshot: the readers capture copies, so a later change to the fake is seen only
    // after another build().
    Sources build() const
    {
        Sources s;
        s.edition = edition;
        s.paEx = paExTable(paEx);
        s.paraRow = paraRow;
        const auto iniCopy = ini;
        s.readAPara = [iniCopy](const QString& sec, const QString& key, const QString& def) {
            const QString k = sec + QLatin1Char('/') + key;
            // The contains() test keeps a key that is present but empty apart from a missing one.
            // Only the missing key gets def.
            return iniCopy.contains(k) ? iniCopy.value(k) : def;
        };
        const auto emdCopy = emd;
        // A name without an entry gives an empty string, so a missing file and an empty one look
        // the same to the loader.
        s.readEmd = [emdCopy](const QString& name) { return emdCopy.value(name); };
        return s;
    }
};

// Reads an option by its name through the pointer to member in the field table. This works for the
// QString options; EditionNo and SysModel are compared directly in the tests. An unknown name is
// recorded as a failure and gives an empty string, so the null pointer is not followed.
QString value(const TSysPara& p, const char* name)
{
    const Field* f = findField(QString::fromLatin1(name));
    EXPECT_NE(f, nullptr) << name;
    return f ? p.*f->member : QString();
}

} // namespace

TEST(SysParaFields, TableCoversEveryOptionOnce)
{
    QSet<QString> names;
    int paEx = 0;
    for (const Field& f : fields()) {
        // Names are compared in upper case because findField() ignores case: two names differing
        // only in case would be ambiguous.
        EXPECT_FALSE(names.contains(QString::fromLatin1(f.name).toUpper())) << f.name;
        names.insert(QString::fromLatin1(f.name).toUpper());
        // These three kinds of source read sPaEx, the last two with a further rule of their own.
        if (f.source == Src::PaEx || f.source == Src::PaExThenEmd || f.source == Src::PaExRepair)
            ++paEx;
    }
    // A new option in the table changes this number, and also the next one if it is read from
    // sPaEx.
    EXPECT_EQ(fields().size(), 268u);
    // SysModel is a number and is counted by hand here: 207 entries of the table and this one make
    // 208.
    EXPECT_EQ(paEx + 1, 208);  // and SysModel
    // The names that other parts of the program already use.
    for (const char* n : {"OrigAppTitle", "AppTitle", "IsApp_Title", "SoftSkinStyle", "PermitOut", "ViewHold"})
        EXPECT_NE(findField(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_EQ(findField(QStringLiteral("permitout"))->member, &TSysPara::PermitOut);
    EXPECT_EQ(findField(QStringLiteral("NoSuchOption")), nullptr);
}

TEST(SysParaLoad, DefaultsOfAnEmptyDatabase)
{
    FakeSources src;
    TSysPara p;
    const Derived d = load(p, src.build());
    // Runs on the same object after load(), since the table below mixes options of both steps.
    loadPos(p, src.build());

    struct Case { const char* field; const char* expected; };
    const Case cases[] = {
        {"SellerTitle", "业务员"}, {"OriginTitle", "产 地"}, {"AgioTitle", "折扣"}, {"DefAgioRate", "1.0"},
        {"ComDivMode", "M"}, {"PopFwPre", ".."}, {"CardAgio", "0"}, {"InvoiceRate", "0"},
        {"ScoreRate", "1"}, {"AmtDigitNum", "2"}, {"DigitNumOfNum", "3"}, {"PosSelStyle", "1"},
        {"PosPageWidth", "55mm"}, {"PosCopys", "1"}, {"PosNullNums", "1"}, {"CarNoPre", "京"},
        {"SettleAgio", "0.85"}, {"SettleWorkPrice", "7.00"}, {"PermitOut", ""}, {"ScanBar", ""},
        {"PrnSelfDefNo", "N"}, {"ViewAuthorNo", ""}, {"InWarnMonth", "3"}, {"MaxHold_Days", "5"},
        {"DefHold_Days", "3"}, {"PercentTax", "5"}, {"PercentPrize", "70"}, {"PercentAward", "2"},
        {"PercentForfeit", "2"}, {"LPTPort", "LPT1"}, {"CashBoxPort", "LPT1"}, {"ClientScreenPort", "COM1"},
        {"CashBoxCMD", ""}, {"OpenCashOnCS", "N"}, {"ClientBirthDays", "15"}, {"OutGetDays", "15"},
        {"WarnClientBirth", "N"}, {"ReVisitWarnOnLog", "N"}, {"PopCodeDefaultPos", "C"},
        {"PopCashPos", "Y"}, {"PopAmtPos", "Y"}, {"HidePosSeller", "N"}, {"PosCursorIndex", "0"},
        {"Store_Fix", ""}, {"PactFmtClient", ""}, {"GoodsTitle", ""}, {"HideColor", ""},
        {"OutRemainNum", ""}, {"ViewHold", ""},
    };
    // The field name is streamed into the message because all rows share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(value(p, c.field), QString::fromUtf8(c.expected)) << c.field;

    EXPECT_EQ(p.EditionNo, '0');
    EXPECT_EQ(p.SysModel, 0);
    EXPECT_EQ(p.ViewInvoice_No, 'Y');
    EXPECT_EQ(p.ViewPay_EndDays, 'Y');
    EXPECT_EQ(d.prnBrandText, QStringLiteral("【Zelquin软件】"));
    // With no goods word the message starts directly with its fixed part.
    EXPECT_EQ(d.badMateMsg, QStringLiteral("号输入错误或为禁用状态。"));
    // Follows from the defaults above: AmtDigitNum 2 gives two fixed decimals, DigitNumOfNum 3
    // gives up to three optional ones.
    EXPECT_EQ(d.formats.amtFmt, QStringLiteral("###,##0.00"));
    EXPECT_EQ(d.formats.numFmt, QStringLiteral("0.###"));
}

TEST(SysParaLoad, EditionsSetIndexGoodsWordAndApprovalNumber)
{
    struct Case { const char* exe; char no; const char* word; const char* authorNo; };
    // ZOMARU is in capitals to show that the edition is matched without regard to case. Numbers 1,
    // 3 and 5 share a goods word and are the ones with ViewAuthorNo "Y".
    const Case cases[] = {
        {"pradomi", '1', "药品", "Y"}, {"ZOMARU", '2', "配件", ""}, {"sorvane", '3', "药品", "Y"},
        {"keltrix", '4', "配件", ""}, {"quintex", '5', "药品", "Y"}, {"nubrask", '6', "产品", ""},
        {"ferlith", '7', "商品", ""}, {"wardelo", '8', "货物", ""}, {"velmora", '0', "", ""},
    };
    for (const Case& c : cases) {
        FakeSources src;
        src.edition = QString::fromLatin1(c.exe);
        src.paraRow.reset();  // sPara unreadable: the edition's word stays
        TSysPara p;
        const Derived d = load(p, src.build());
        EXPECT_EQ(p.EditionNo, c.no) << c.exe;
        EXPECT_EQ(p.GoodsTitle, QString::fromUtf8(c.word)) << c.exe;
        EXPECT_EQ(p.ViewAuthorNo, QString::fromUtf8(c.authorNo)) << c.exe;
        EXPECT_EQ(p.OriginTitle, QStringLiteral("产 地")) << c.exe;
        EXPECT_EQ(p.AgioTitle, QStringLiteral("折扣")) << c.exe;
        // The message is built from the goods word, so it changes with the edition.
        EXPECT_EQ(d.badMateMsg, QString::fromUtf8(c.word) + QStringLiteral("号输入错误或为禁用状态。"));
    }
}

TEST(SysParaLoad, ForcedValuesAndSwitchRules)
{
    FakeSources src;
    // The values are chosen to clash: several switches are stored one way while another option in
    // the list makes the load turn them round.
    src.paEx = {
        {QStringLiteral("permitOUT"), QStringLiteral("Y")},  // key case does not matter
        {QStringLiteral("HideOutStockWarn"), QStringLiteral("Y")}, {QStringLiteral("OutArith"), QStringLiteral("B")},
        {QStringLiteral("SelfNoOnScan"), QStringLiteral("Y")}, {QStringLiteral("ScanBar"), QStringLiteral("N")},
        {QStringLiteral("SelfDef"), QStringLiteral("N")}, {QStringLiteral("PrnSelfDefNo"), QStringLiteral("Y")},
        {QStringLiteral("ProfitRidCard"), QStringLiteral("Y")}, {QStringLiteral("ProfitRidInvoice"), QStringLiteral("N")},
        {QStringLiteral("InvoiceRate"), QStringLiteral("6")}, {QStringLiteral("SysModel"), QStringLiteral("1")},
        {QStringLiteral("PactFmtClient"), QStringLiteral("Y")}, {QStringLiteral("ComDivMode"), QStringLiteral(" K ")},
        {QStringLiteral("HideZlqSoft"), QStringLiteral("Y")}, {QStringLiteral("SellerTitle"), QStringLiteral(" 导购 ")},
        {QStringLiteral("Store_Fix"), QStringLiteral("N")}, {QStringLiteral("BigFixNo"), QStringLiteral("Y")},
        {QStringLiteral("AmtDigitNum"), QStringLiteral("4")}, {QStringLiteral("DigitNumOfNum"), QStringLiteral("0")},
    };
    TSysPara p;
    Derived d = load(p, src.build());
    // Stored as "Y", but OutArith "B" forces this switch and the next one to "N". The last part of
    // the test removes OutArith to prove the cause.
    EXPECT_EQ(p.PermitOut, QStringLiteral("N"));
    EXPECT_EQ(p.HideOutStockWarn, QStringLiteral("N"));
    // Stored as "N" next to SelfNoOnScan "Y", and comes out as "Y".
    EXPECT_EQ(p.ScanBar, QStringLiteral("Y"));
    // Stored as "Y" next to SelfDef "N", and comes out as "N".
    EXPECT_EQ(p.PrnSelfDefNo, QStringLiteral("N"));
    // CardAgio is not stored at all. Its default is "0", and with ProfitRidCard "Y" it becomes
    // "1".
    EXPECT_EQ(p.CardAgio, QStringLiteral("1"));
    // The stored rate 6 is dropped while ProfitRidInvoice is "N".
    EXPECT_EQ(p.InvoiceRate, QStringLiteral("0"));
    EXPECT_EQ(p.SysModel, 1);
    // Stored as "Y" together with SysModel 1, and comes out as "N".
    EXPECT_EQ(p.PactFmtClient, QStringLiteral("N"));
    // This value loses its blanks, unlike the title in the next check.
    EXPECT_EQ(p.ComDivMode, QStringLiteral("K"));
    EXPECT_EQ(p.SellerTitle, QStringLiteral(" 导购 "));  // sPaEx values are taken untrimmed
    EXPECT_EQ(p.Store_Fix, QString());                  // repair keys are read on the repair edition only
    EXPECT_EQ(p.BigFixNo, QString());
    // HideZlqSoft "Y" leaves the brand text empty.
    EXPECT_EQ(d.prnBrandText, QString());
    // Four amount digits mean two fixed decimals and two optional ones; a stored "0" for
    // quantities is valid and means no decimals.
    EXPECT_EQ(d.formats.amtFmt, QStringLiteral("###,##0.00##"));
    EXPECT_EQ(d.formats.numFmt, QStringLiteral("0"));

    src.edition = QStringLiteral("keltrix");
    // A fresh object, so that nothing from the first load can pass for a result of this one.
    TSysPara repair;
    load(repair, src.build());
    // Stored as "N", yet "Y" on this edition, with BigFixNo "Y" beside it.
    EXPECT_EQ(repair.Store_Fix, QStringLiteral("Y"));
    EXPECT_EQ(repair.BigFixNo, QStringLiteral("Y"));

    // Without OutArith "B" the stored switches stand.
    src.paEx.removeIf([](const auto& r) { return r.first == QLatin1String("OutArith"); });
    TSysPara fifo;
    load(fifo, src.build());
    EXPECT_EQ(fifo.PermitOut, QStringLiteral("Y"));
    EXPECT_EQ(fifo.HideOutStockWarn, QStringLiteral("Y"));
}

TEST(SysParaLoad, SparaOneValueFilesAndIni)
{
    FakeSources src;
    src.edition = QStringLiteral("pradomi");
    // Sets up the fallback cases together with the files below: OutRemainNum has a value in both
    // places, PriorSalePrice is empty here, and ViewClientOwe is missing here.
    src.paEx = {{QStringLiteral("OutRemainNum"), QStringLiteral("N")}, {QStringLiteral("PriorSalePrice"), QString()}};
    // PF1 and PF10 carry extra blanks to show that values of this row are trimmed. PF6 is left
    // out, so HideScore has to be empty.
    src.paraRow = QHash<QString, QString>{{QStringLiteral("PF1"), QStringLiteral(" 商品 ")},
                                          {QStringLiteral("PF4"), QStringLiteral("Y")},
                                          {QStringLiteral("PF10"), QStringLiteral("Y ")}};
    src.emd = {{QStringLiteral("OutRemainNum"), QStringLiteral("Y")}, {QStringLiteral("PriorSalePrice"), QStringLiteral("Y")},
               {QStringLiteral("ViewClientOwe"), QStringLiteral("Y")}, {QStringLiteral("PosTitle1"), QStringLiteral("欢迎光临")},
               {QStringLiteral("LPTPort"), QStringLiteral("LPT2")}};
    src.ini = {{QStringLiteral("LocalPara/ClientBirthDays"), QStringLiteral("30")},
               {QStringLiteral("LocalPara/WarnUnSale"), QStringLiteral("Y")},
               {QStringLiteral("LocalPara/OutGetDays"), QString()},  // present but empty: stays empty
               {QStringLiteral("Prn/OpenCashOnCS"), QStringLiteral("Y")},
               {QStringLiteral("Pos/PopCashPos"), QStringLiteral("N")}};
    TSysPara p;
    const Derived d = load(p, src.build());
    loadPos(p, src.build());
    // The edition's own word would be 药品; the row replaces it, and the message below is built from
    // the final word.
    EXPECT_EQ(p.GoodsTitle, QStringLiteral("商品"));
    EXPECT_EQ(d.badMateMsg, QStringLiteral("商品号输入错误或为禁用状态。"));
    EXPECT_EQ(p.PrnPageGap, QStringLiteral("Y"));
    EXPECT_EQ(p.AutoWarn, QStringLiteral("Y"));
    EXPECT_EQ(p.HideScore, QString());
    EXPECT_EQ(p.OutRemainNum, QStringLiteral("N"));   // sPaEx first
    EXPECT_EQ(p.PriorSalePrice, QStringLiteral("Y")); // empty in sPaEx: the file
    EXPECT_EQ(p.ViewClientOwe, QStringLiteral("Y"));  // absent from sPaEx: the file
    EXPECT_EQ(p.PosTitle1, QStringLiteral("欢迎光临"));
    EXPECT_EQ(p.LPTPort, QStringLiteral("LPT2"));
    EXPECT_EQ(p.ClientBirthDays, QStringLiteral("30"));
    // There is no key for this one, so the reader hands back the default, unlike OutGetDays, which
    // is there but empty.
    EXPECT_EQ(p.ClientEndDays, QStringLiteral("15"));
    EXPECT_EQ(p.OutGetDays, QString());
    EXPECT_EQ(p.WarnUnSale, QStringLiteral("Y"));
    EXPECT_EQ(p.OpenCashOnCS, QStringLiteral("Y"));
    EXPECT_EQ(p.PopCashPos, QStringLiteral("N"));
    EXPECT_EQ(p.PopAmtPos, QStringLiteral("Y"));

    // An empty sPara empties its fields, goods word included.
    src.paraRow = QHash<QString, QString>{};
    // Loads into the same object on purpose: the fields filled before must be cleared. The
    // edition's goods word does not come back either, because the row counts as read.
    load(p, src.build());
    EXPECT_EQ(p.GoodsTitle, QString());
    EXPECT_EQ(p.PrnPageGap, QString());
}

TEST(SysParaLoad, ReloadKeepsVanishedKeysAndReappliesDefaults)
{
    FakeSources src;
    src.paEx = {{QStringLiteral("ViewHold"), QStringLiteral("Y")}, {QStringLiteral("SellerTitle"), QStringLiteral("导购")},
                {QStringLiteral("SysModel"), QStringLiteral("1")}, {QStringLiteral("AmtDigitNum"), QStringLiteral("3")}};
    src.emd = {{QStringLiteral("PosTail1"), QStringLiteral("谢谢")}};
    TSysPara p;
    load(p, src.build());
    EXPECT_EQ(p.ViewHold, QStringLiteral("Y"));

    // ViewHold and SysModel are gone, SellerTitle is there but empty, and AmtDigitNum is outside
    // the range that the formats know. Each case has its own outcome below.
    src.paEx = {{QStringLiteral("SellerTitle"), QString()}, {QStringLiteral("AmtDigitNum"), QStringLiteral("5")}};
    src.emd.clear();
    // The same object is loaded again. With a fresh one the kept values could not be seen.
    const Derived d = load(p, src.build());
    EXPECT_EQ(p.ViewHold, QStringLiteral("Y"));        // key gone: earlier value kept
    EXPECT_EQ(p.SysModel, 1);
    EXPECT_EQ(p.SellerTitle, QStringLiteral("业务员"));  // emptied: default again
    EXPECT_EQ(p.PosTail1, QString());                  // one-value files are always re-read
    // The 5 is not taken as a digit count and the earlier 3 is not kept: the format falls back to
    // two decimals.
    EXPECT_EQ(d.formats.amtFmt, QStringLiteral("###,##0.00"));
}

TEST(SysParaLoad, NumberFormats)
{
    // amtFmt groups thousands, plain is the same without the separator, and numFmt shows optional
    // decimals only.
    struct Case { const char* amt; const char* num; const char* amtFmt; const char* plain; const char* numFmt; };
    // Amounts know 2, 3 and 4 digits; "5", an empty string and "x" give two. Quantities know 0 to
    // 4, and "5" gives two. That differs from a load without DigitNumOfNum, where the default "3"
    // is filled in first.
    const Case cases[] = {
        {"4", "4", "###,##0.00##", "######0.00##", "0.####"}, {"3", "3", "###,##0.00#", "######0.00#", "0.###"},
        {"2", "1", "###,##0.00", "######0.00", "0.#"},        {"5", "0", "###,##0.00", "######0.00", "0"},
        {"", "2", "###,##0.00", "######0.00", "0.##"},        {"x", "5", "###,##0.00", "######0.00", "0.##"},
    };
    for (const Case& c : cases) {
        const NumFormats f = numFormatsFor(QString::fromLatin1(c.amt), QString::fromLatin1(c.num));
        EXPECT_EQ(f.amtFmt, QString::fromLatin1(c.amtFmt)) << c.amt;
        EXPECT_EQ(f.amtFmtPlain, QString::fromLatin1(c.plain)) << c.amt;
        EXPECT_EQ(f.numFmt, QString::fromLatin1(c.numFmt)) << c.num;
    }
}

TEST(SysParaVersion, ComparesStampsByTheirNumbers)
{
    // expected is compared exactly, so the function must return -1, 0 or 1 and not just a sign.
    struct Case { const char* a; const char* b; int expected; };
    // Comparing as text would put v8.2 after v8.10 and v10.0.0 before v8.0.0. A missing part
    // counts as zero, so v8.0 equals v8.0.0. An empty stamp is lower than v8.0.0 and equal to
    // another empty one.
    const Case cases[] = {
        {"v8.0.0", "v8.0.0", 0},  {"v8.0.1", "v8.0.0", 1}, {"v10.0.0", "v8.0.0", 1}, {"v8.0.0", "v10.0.0", -1},
        {"v8.0", "v8.0.0", 0},    {"v8.2", "v8.10", -1},   {"", "v8.0.0", -1},        {"v8.0.0", "", 1},
        {"", "", 0},              {"V9.0.0", "v8.9.9", 1}, {"abc", "v0.0.1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << c.a << " vs " << c.b;
}

#include "core/globals.h"
#include "core/tdbvar.h"

TEST(SysParaStore, UpsertStatementQuotesKeyAndValue)
{
    TDBVar db;
    // The form of the statement follows the global SQLLang, so it is set before each group of
    // checks.
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_EQ(db.ParaUpsertSql(QStringLiteral("DBStruct_ID"), QStringLiteral("343")),
              QStringLiteral(" EXECUTE PROCEDURE P_SPAEX('DBStruct_ID', '343'); "));
    // The quote is doubled, while the semicolon stays as it is inside the literal.
    EXPECT_EQ(db.ParaUpsertSql(QStringLiteral("PosB_DWP"), QStringLiteral("a'b;c")),
              QStringLiteral(" EXECUTE PROCEDURE P_SPAEX('PosB_DWP', 'a''b;c'); "));
    SQLLang = TSQLLang::forBackEnd(false);
    // This back end gets one batch that counts the key and then inserts or updates, so the key
    // appears three times and the value twice. The blanks at both ends belong to the expected
    // text.
    EXPECT_EQ(db.ParaUpsertSql(QStringLiteral("ViewHold"), QStringLiteral("O'Y")),
              QStringLiteral(" if (select count(*) from sPaEx where Para_ID = 'ViewHold') = 0 "
                             " insert into sPaEx(Para_ID,Para_Name) values('ViewHold','O''Y')"
                             " else update sPaEx set Para_Name='O''Y' where Para_ID = 'ViewHold' "));
}

// ---- against a database ----

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "core/gbk.h"
#include "core/schema/schemacatalog.h"
#include "core/tsqllang.h"
#include "core/msghost.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/setup.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Gives each test a database with the base schema and an empty SysPara. Tests that need rows, ini
// keys or files add them before calling the load.
class SysParaDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDatabase::Options o;
        o.kind = QStringLiteral("syspara");
        o.build = [](QString& error) {
            for (const QString& s : schema::baseSchema(schema::Dialect::Firebird, QStringLiteral("pradomi"))) {
                // Uses the program's own connection, since db is not set until make_unique
                // returns.
                QSqlQuery q(TMVarsSql::Connection());
                if (!q.exec(s)) {
                    // The first failing statement stops the build, and its first 80 characters go
                    // into the error to identify it.
                    error = s.left(80) + QStringLiteral(": ") + q.lastError().text();
                    return false;
                }
            }
            return true;
        };
        db = std::make_unique<TestDatabase>(o);
        // A failed ASSERT here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(db->ok()) << db->error().toStdString();
        ::Setup.ExeName = TMVarsFiles::GetExeBaseName();
        savedPara = SysPara;
        savedSetup = ::Setup;
        // A load keeps values whose keys are missing, so leftovers of an earlier test would look
        // like loaded ones.
        SysPara = TSysPara();
    }
    void TearDown() override
    {
        // Besides SysPara, just the two Setup fields that the version test changes are put back.
        SysPara = savedPara;
        ::Setup.VersionNo = savedSetup.VersionNo;
        ::Setup.ComputerName = savedSetup.ComputerName;
        db.reset();
    }

    // ASSERT needs a function returning void and leaves only this helper: the calling test goes on
    // with the failure recorded.
    void exec(const QString& sql)
    {
        QSqlQuery q(db->db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Reads the stored row itself, so a test can tell what is in the table from what SysPara holds
    // in memory.
    QString paEx(const QString& key)
    {
        QString v;
        TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID=") + SQLLang.Quote(key), v);
        return v;
    }
    // Writes the old content back in front of the new text, so what the file already held is kept.
    void appendIni(const QByteArray& text)
    {
        db->folder().writeBytes(QStringLiteral("APara.ini"), db->folder().readBytes(QStringLiteral("APara.ini")) + text);
    }

    std::unique_ptr<TestDatabase> db;
    TSysPara savedPara;
    TrSetup savedSetup;
};

} // namespace

TEST_F(SysParaDb, LoadsEverySourceOfAFixture)
{
    ScriptedMessages msgs;
    // The key is in capitals to show that case does not matter in the real table either. OutArith
    // is not stored, so the "Y" stands.
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('PERMITOUT','Y')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('ViewHold','Y')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('SellerTitle','导购')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('AmtDigitNum','3')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('DigitNumOfNum','1')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('SysModel','1')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('PactFmtClient','Y')"));
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('HideZlqSoft','Y')"));
    // Empty on purpose, so that the value has to come from the file of the same name written
    // below.
    exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('OutRemainNum','')"));
    // Makes the row inserted next the only one in the table.
    exec(QStringLiteral("delete from sPara"));
    exec(QStringLiteral("insert into sPara(PF1,PF4,PF6,PF10) values(' 商品 ','Y','Y','N')"));
    appendIni("[LocalPara]\r\nClientBirthDays=30\r\nWarnUnSale=Y\r\n[Pos]\r\nPopCashPos=N\r\n[Prn]\r\nOpenCashOnCS=Y\r\n");
    // The text is written in GBK, so the check on PosTitle1 also covers its decoding.
    db->folder().writeBytes(QStringLiteral("PosTitle1.emd"), gbk::encode(QStringLiteral("欢迎光临")) + "\r\n");
    db->folder().writeBytes(QStringLiteral("OutRemainNum.emd"), "Y\r\n");

    DBVar->LoadSysPara();
    DBVar->LoadPosSettings();

    // The number that the edition table above gives for pradomi; ViewAuthorNo "Y" below follows
    // from the same edition.
    EXPECT_EQ(SysPara.EditionNo, '1');
    EXPECT_EQ(SysPara.PermitOut, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.ViewHold, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.SellerTitle, QStringLiteral("导购"));
    EXPECT_EQ(SysPara.SysModel, 1);
    // Stored as "Y" and turned round beside SysModel 1, as with the fake sources.
    EXPECT_EQ(SysPara.PactFmtClient, QStringLiteral("N"));
    EXPECT_EQ(SysPara.ViewAuthorNo, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.OutRemainNum, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.PosTitle1, QStringLiteral("欢迎光临"));
    EXPECT_EQ(SysPara.GoodsTitle, QStringLiteral("商品"));
    EXPECT_EQ(SysPara.PrnPageGap, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.HideScore, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.AutoWarn, QStringLiteral("N"));
    EXPECT_EQ(SysPara.ClientBirthDays, QStringLiteral("30"));
    EXPECT_EQ(SysPara.ClientEndDays, QStringLiteral("15"));
    EXPECT_EQ(SysPara.WarnUnSale, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.OpenCashOnCS, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.PopCashPos, QStringLiteral("N"));
    EXPECT_EQ(SysPara.PopAmtPos, QStringLiteral("Y"));
    // No file was written for this one, so the default is used.
    EXPECT_EQ(SysPara.LPTPort, QStringLiteral("LPT1"));
    EXPECT_EQ(DBVar->BadMateMsg, QStringLiteral("商品号输入错误或为禁用状态。"));
    EXPECT_EQ(PrnBrandText, QString());
    EXPECT_EQ(TMVarsFormat::AmtFmt, QStringLiteral("###,##0.00#"));
    EXPECT_EQ(TMVarsFormat::AmtFmtPlain, QStringLiteral("######0.00#"));
    EXPECT_EQ(TMVarsFormat::NumFmt, QStringLiteral("0.#"));
    // The streamed part is evaluated only when the check fails, so last() is called only if
    // something was shown.
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last().toStdString();
}

TEST_F(SysParaDb, StoredParametersComeBackOnTheNextLoad)
{
    ScriptedMessages msgs;
    struct Case { const char* name; const char* value; };
    // The list covers the different places a value can be stored in, so StoreSysPara has to pick
    // the right one by name.
    const Case cases[] = {
        {"ViewHold", "Y"},        // sPaEx
        {"PosB_DWP", "a'b;c"},    // sPaEx, a value with a quote and a semicolon
        {"OutHideInPrice", "Y"},  // sPaEx before its one-value file
        {"PosTail1", "谢谢惠顾"}, // one-value file
        {"ClientEndDays", "7"},   // "APara.ini" [LocalPara]
        {"HidePosBarNo", "Y"},    // "APara.ini" [Pos]
        {"HideScore", "Y"},       // sPara
        {"GoodsTitle", "货品"},   // sPara PF1
        {"SysModel", "1"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(DBVar->StoreSysPara(QString::fromLatin1(c.name), QString::fromUtf8(c.value))) << c.name;
    EXPECT_TRUE(DBVar->StoreSysPara(QStringLiteral("ViewHold"), QStringLiteral("N")));  // replaced, not doubled
    // OriginTitle is a known option but cannot be stored, and the next name is not known at all.
    // Both must be refused with false.
    EXPECT_FALSE(DBVar->StoreSysPara(QStringLiteral("OriginTitle"), QStringLiteral("x")));
    EXPECT_FALSE(DBVar->StoreSysPara(QStringLiteral("NoSuchOption"), QStringLiteral("x")));
    EXPECT_EQ(db->number(QStringLiteral("select count(*) from sPaEx where Para_ID='ViewHold'")), 1);
    EXPECT_EQ(paEx(QStringLiteral("PosB_DWP")), QStringLiteral("a'b;c"));
    // Storing also changes the value in memory at once, before any reload.
    EXPECT_EQ(SysPara.ViewHold, QStringLiteral("N"));

    // Emptied first, because a load would keep the values already in memory and hide one that was
    // not stored.
    SysPara = TSysPara();
    DBVar->LoadSysPara();
    DBVar->LoadPosSettings();
    EXPECT_EQ(SysPara.ViewHold, QStringLiteral("N"));
    EXPECT_EQ(SysPara.PosB_DWP, QStringLiteral("a'b;c"));
    EXPECT_EQ(SysPara.OutHideInPrice, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.PosTail1, QStringLiteral("谢谢惠顾"));
    EXPECT_EQ(SysPara.ClientEndDays, QStringLiteral("7"));
    EXPECT_EQ(SysPara.HidePosBarNo, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.HideScore, QStringLiteral("Y"));
    EXPECT_EQ(SysPara.GoodsTitle, QStringLiteral("货品"));
    EXPECT_EQ(SysPara.SysModel, 1);
    // The derived message follows the stored goods word after the reload.
    EXPECT_EQ(DBVar->BadMateMsg, QStringLiteral("货品号输入错误或为禁用状态。"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last().toStdString();
}

TEST_F(SysParaDb, VersionStampIsComparedByNumbers)
{
    struct Case {
        const char* stored;  // nullptr: no stamp
        // The expected result of CheckDbVersion(): true when the stored stamp is newer than the
        // program and the user declines the upgrade.
        bool ends;
        const char* after;
    };
    // The program is v8.0.0 here. A missing or older stamp is raised to it, an equal one stays,
    // and a newer one is left alone. As text, v10.0.0 would sort below v8.0.0.
    const Case cases[] = {
        {nullptr, false, "v8.0.0"}, {"v8.0.0", false, "v8.0.0"},  {"v7.9.9", false, "v8.0.0"},
        {"v10.0.0", true, "v10.0.0"}, {"v8.0.1", true, "v8.0.1"},
    };
    ::Setup.VersionNo = QStringLiteral("v8.0.0");
    ::Setup.ComputerName = QStringLiteral("POS-01");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Removes the number, computer and time of the previous case, since the rows share one
        // database.
        exec(QStringLiteral("delete from sPaEx where Para_ID starting with 'Cur_Version'"));
        if (c.stored) {
            exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('Cur_VersionNo','%1')").arg(QLatin1String(c.stored)));
            exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('Cur_VersionComputer','SERVER-9')"));
            exec(QStringLiteral("insert into sPaEx(Para_ID,Para_Name) values('Cur_VersionTime','2026-01-02 03:04:05')"));
        }
        ScriptedMessages msgs;
        // The answer to the upgrade question. Cases that must not ask are checked below by an
        // empty list of messages.
        msgs.answer(IDNO);
        EXPECT_EQ(DBVar->CheckDbVersion(), c.ends);
        EXPECT_EQ(paEx(QStringLiteral("Cur_VersionNo")), QLatin1String(c.after));
        if (c.ends) {
            const QString s = QLatin1String(c.stored);
            // An ASSERT, because the next check reads the last message and needs one to be there.
            ASSERT_EQ(msgs.shown.size(), 1);
            EXPECT_EQ(msgs.last(), QStringLiteral("必须升级到 ") + s + QStringLiteral(" 或更高版本才能继续使用，升级吗？\n原因：计算机：SERVER-9 于 2026-01-02 03:04:05 将版本升级到了 ")
                                       + s + QStringLiteral(" ，不能再使用比 ") + s + QStringLiteral(" 低的版本，否则会出现数据不一致"));
        } else {
            EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last().toStdString();
        }
        // True for the missing stamp and for v7.9.9, the two cases where the stamp was rewritten.
        // The computer must then be this one and no longer SERVER-9.
        if (!c.ends && QLatin1String(c.after) != QLatin1String(c.stored ? c.stored : "")) {
            EXPECT_EQ(paEx(QStringLiteral("Cur_VersionComputer")), QStringLiteral("POS-01"));
            // The exact time cannot be known here, so only its form is checked, such as 2026-01-02
            // 03:04:05.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                            .match(paEx(QStringLiteral("Cur_VersionTime"))).hasMatch());
        }
    }
}

}  // namespace PRADOMI_TEST_FILE
