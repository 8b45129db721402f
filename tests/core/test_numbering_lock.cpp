// Every numbering procedure takes the numbering lock: two workstations numbering the same kind at
// once get two numbers. An older database's numbering procedures are replaced by the upgrade.

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "core/coderesult.h"
#include "core/procinstall.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"
#include "ddl_fixture.h"
#include "support/otherworkstation.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

namespace {

struct Case {
    const char* proc;
    const char* call;    // returns the number in its first column
    const char* insert;  // %1 the number (a literal or :RltNo), %2 a key of the row
    const char* first;
    const char* second;
};

// The numbering procedures of the medicine edition (all but the repair ones).
const Case kCases[] = {
    {"P_GETMAXNO_IN", "P_GETMAXNO_IN('U1', '2024-03-05')",
     "insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', %2, %1)", "240305001", "240305002"},
    {"P_GETMAXNO_OUT", "P_GETMAXNO_OUT('U1', '2024-03-05')",
     "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('U1', %2, %1, 1)", "240300001", "240300002"},
    {"P_GETMAXNO_CLIENT", "P_GETMAXNO_CLIENT('U1', '01')",
     "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID) values ('U1', %1, '01')", "01000001", "01000002"},
    {"P_GETMAXNO_SUPPLY", "P_GETMAXNO_SUPPLY('U1')",
     "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, Supplier_Level) values ('U1', %1, '03')", "0300001", "0300002"},
    {"P_GETMAXNO_SELFSUPPLY", "P_GETMAXNO_SELFSUPPLY('U1', 'A', '11')",
     "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplySelf_ID, SupplyType_ID, Province_ID) "
     "values ('U1', 'K%2', %1, 'A', '11')", "A11001", "A11002"},
    {"P_GETMAXNO_CHK", "P_GETMAXNO_CHK('U1', '2024-03-05')",
     "insert into aCheck (ComUnit_ID, List_No, Chk_No) values ('U1', %2, %1)", "240305001", "240305002"},
    {"P_GETMAXNO_PACT", "P_GETMAXNO_PACT('U1', '2024-03-05')",
     "insert into aPact (ComUnit_ID, List_No, Pact_No) values ('U1', %2, %1)", "240300001", "240300002"},
    {"P_GETMAXNO_PACTCLIENT", "P_GETMAXNO_PACTCLIENT('U1', '2024-03-05', 'K1')",
     "insert into aPact (ComUnit_ID, List_No, Pact_No) values ('U1', %2, %1)", "240001", "240002"},
    {"P_GETMAXNO_HOLD", "P_GETMAXNO_HOLD('U1', '2024-03-05')",
     "insert into aHold (ComUnit_ID, List_No, Hold_No) values ('U1', %2, %1)", "240300001", "240300002"},
    {"P_GETMAXNO_PRICE", "P_GETMAXNO_PRICE('U1', '2024-03-05')",
     "insert into aOutPrice (ComUnit_ID, List_No, Price_No) values ('U1', %2, %1)", "240300001", "240300002"},
    {"P_GETMAXNO_RECEIPT", "P_GETMAXNO_RECEIPT('U1', '2024-03-05')",
     "insert into aReceipt (ComUnit_ID, List_No, Receipt_No) values ('U1', %2, %1)", "240300001", "240300002"},
    {"P_GETMAXNO_INDENT", "P_GETMAXNO_INDENT('U1', '2024-03-05')",
     "insert into aIndent (ComUnit_ID, List_No, InDent_No) values ('U1', %2, %1)", "240305001", "240305002"},
    {"P_GETMAXNO_CARD", "P_GETMAXNO_CARD('U1', '01')",
     "insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card) values ('U1', 'K%2', %1)", "01000001", "01000002"},
    {"P_GETMAXNO_MEDICARE", "P_GETMAXNO_MEDICARE('U1', '2024-03-05')",
     "insert into gMediCare (ComUnit_ID, ListNo, Care_No) values ('U1', %2, %1)", "2024-001", "2024-002"},
};

const Case kRepairCases[] = {
    {"P_GETMAXNO_YEARFIX", "P_GETMAXNO_YEARFIX('U1', '2024-03-05')",
     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, FixYear_No) values ('U1', %2, 'F%2', %1)", "24-000001", "24-000002"},
    {"P_GETMAXNO_FIX", "P_GETMAXNO_FIX('U1', '2024-03-05', '散客')",
     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No) values ('U1', %2, %1)", "240300001", "240300002"},
};

// For each case another workstation takes a number and holds its save open while this one saves
// the same kind: this save waits on the lock, meets the conflict when the other commits and runs
// again whole, with the next number.
template <size_t N>
void twoAtOnceGetTwoNumbers(TestDatabase& db, const Case (&cases)[N])
{
    ASSERT_TRUE(ddl(db, QStringLiteral("update or insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', 'U1') "
                                       "matching (ComUnit_ID)")));
    int key = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proc);
        const QString call = QString::fromUtf8(c.call);
        const QString insert = QString::fromUtf8(c.insert);
        const auto row = [&insert](const QString& no, int k) {
            return QString(insert).replace(QLatin1String("%2"), QString::number(k)).replace(QLatin1String("%1"), no);
        };
        OtherWorkstation other(QStringLiteral("select NEWNO from ") + call, row(QStringLiteral("'%1'"), ++key),
                               QLatin1String(c.proc));
        ASSERT_TRUE(other.holding()) << other.error().toStdString();
        ScriptedMessages msgs;
        const QString batch = QStringLiteral("select NEWNO from ") + call + QStringLiteral(" into RltNo;\n")
                              + row(QStringLiteral(":RltNo"), ++key) + QStringLiteral(";\n");
        const bool saved = TMVarsSql::ExecSqlGetNo(batch);
        const QString mine = CodeResult.crNewNo;
        other.join();
        EXPECT_TRUE(saved) << qPrintable(msgs.last());
        EXPECT_TRUE(other.sawWaiting()) << "the second save was not seen waiting on the numbering lock";
        EXPECT_EQ(other.number().trimmed(), QString::fromUtf8(c.first));
        EXPECT_EQ(mine.trimmed(), QString::fromUtf8(c.second));
    }
}

// The text of a numbering procedure as an older build laid it: the same, but without the lock.
QString withoutLock(const QString& name)
{
    QString text = procinstall::procedureText(Dialect::Firebird, name);
    if (text.isEmpty()) {
        QFile f(QStringLiteral(":/core/schema/base/fb/") + name + QStringLiteral(".sql"));
        if (f.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(f.readAll());
    }
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("P_NOLOCK")) || line.startsWith(QLatin1String("SET TERM")))
            continue;
        kept << line;
    }
    text = kept.join(QLatin1Char('\n')).trimmed();
    if (text.endsWith(QLatin1Char('^')))
        text.chop(1);
    return text.replace(QLatin1String("CREATE PROCEDURE"), QLatin1String("CREATE OR ALTER PROCEDURE"));
}

int lockedCount(TestDatabase& db, const QString& name)
{
    return db.number(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '") + name
                     + QStringLiteral("' and RDB$PROCEDURE_SOURCE containing 'P_NOLOCK'"));
}

} // namespace

TEST(NumberingLock, TwoWorkstationsNumberingAtOnceGetTwoNumbers)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    twoAtOnceGetTwoNumbers(db, kCases);
}

TEST(NumberingLock, TwoRepairOrdersAtOnceGetTwoNumbers)
{
    ScriptedMessages msgs;
    SchemaDatabase db(QStringLiteral("keltrix"));
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    twoAtOnceGetTwoNumbers(db, kRepairCases);
}

// Every numbering procedure of the list is one the table above covers.
TEST(NumberingLock, TheTableCoversEveryNumberingProcedure)
{
    QStringList covered;
    for (const Case& c : kCases)
        covered << QLatin1String(c.proc);
    for (const Case& c : kRepairCases)
        covered << QLatin1String(c.proc);
    QStringList listed = procinstall::baseNames(Dialect::Firebird, true);
    for (const procinstall::Entry& e : procinstall::entries())
        if (e.dialect == Dialect::Firebird)
            listed << e.name;
    for (const QString& name : listed) {
        // The voucher serial only counts the client's documents of the month; the window shows
        // it before the save, so a lock would only make the window wait on other saves.
        if (!name.startsWith(QLatin1String("P_GETMAXNO_"), Qt::CaseInsensitive)
            || name.compare(QLatin1String("P_GETMAXNO_CLIENT_INVOICENO"), Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_TRUE(covered.contains(name.toUpper())) << qPrintable(name);
    }
}

// An older database whose numbering procedures read the largest number without the lock gets
// ours from the upgrade, and then numbers two saves at once apart.
TEST(NumberingLock, UpgradeReplacesOlderNumberingProcedures)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    for (const Case& c : kCases) {
        const QString name = QLatin1String(c.proc);
        ASSERT_TRUE(ddl(db, withoutLock(name))) << c.proc;
        ASSERT_EQ(lockedCount(db, name), 0) << c.proc;
    }
    ASSERT_TRUE(setStructVersion(db, QStringLiteral("300")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(structVersion(db), "355");
    for (const Case& c : kCases)
        EXPECT_EQ(lockedCount(db, QLatin1String(c.proc)), 1) << c.proc;
    // A caller of a replaced procedure still runs (another unit: the table's numbers stay first).
    EXPECT_TRUE(TMVarsSql::ExecSqlGetNo(QStringLiteral(
        "select * from P_AINDENT('A', 'U2', 0, '2024-03-09', '', '', 'S1', 0, 'G1', 2, 3.5, '', 0, 3.5, 7, '', 'ADMIN', "
        "'2024-03-05', '', 'N', 0, 1, '2024-03-05', '') into RltNo;\n")))
        << qPrintable(msgs.last());
    EXPECT_EQ(CodeResult.crNewNo.trimmed(), "240305001");
    twoAtOnceGetTwoNumbers(db, kCases);
}

// A numbering procedure that cannot be replaced (here the database refuses to alter any) stops the
// upgrade at its step, names it, and leaves the version as it was; once it can, the upgrade ends.
// Those already ours, listed before it, are left alone.
TEST(NumberingLock, AProcedureThatCannotBeReplacedStopsTheUpgradeAndKeepsTheVersion)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ASSERT_TRUE(ddl(db, withoutLock(QStringLiteral("P_GETMAXNO_SUPPLY"))));
    ASSERT_TRUE(refuseAlter(db, QStringLiteral("procedure"), QStringLiteral("starting with 'P_GETMAXNO_'")));
    ASSERT_TRUE(setStructVersion(db, QStringLiteral("300")));
    EXPECT_FALSE(upgrade::UpgradeSchema());
    EXPECT_EQ(structVersion(db), "300");
    const upgrade::Failure& f = upgrade::lastFailure();
    EXPECT_EQ(f.step, QStringLiteral("TZlVar.CreateProceduresFB"));
    EXPECT_EQ(f.group, QStringLiteral("P_GETMAXNO_SUPPLY"));
    EXPECT_TRUE(f.statement.startsWith(QStringLiteral("CREATE OR ALTER PROCEDURE P_GETMAXNO_SUPPLY"))) << qPrintable(f.statement);
    EXPECT_FALSE(msgs.shown.isEmpty());  // the executor's error box

    ASSERT_TRUE(ddl(db, QStringLiteral("drop trigger T_NO_ALTER")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(structVersion(db), "355");
    EXPECT_EQ(lockedCount(db, QStringLiteral("P_GETMAXNO_SUPPLY")), 1);
}

// A database of the previous version numbers goods-flow rows, visits and the two ledgers' rows
// without the lock of their kind (a sale or stock-in and a receipt or payment of one unit could share a ledger
// number); the upgrade gives it the procedures that take it.
TEST(NumberingLock, UpgradeLocksTheGoodsFlowVisitAndLedgerRows)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    const struct {
        const char* proc;
        const char* kind;
    } cases[] = {{"P_aMateFlow", "MATEFLOW"},
                 {"P_aShouldGet", "SHOULDGET"},
                 {"P_AOUTMEMO_SUM", "SHOULDGET"},
                 {"P_AAUDITOR_SUM", "SUPPLIERPAY"},
                 {"P_aClientVisit", "CLIENTVISIT"}};
    const auto lockedByKind = [&](const char* proc, const char* kind) {
        return db.number(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '")
                         + QString::fromLatin1(proc).toUpper() + QStringLiteral("' and RDB$PROCEDURE_SOURCE containing '''")
                         + QLatin1String(kind) + QStringLiteral("'''"));
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ddl(db, withoutLock(QLatin1String(c.proc)))) << c.proc;
        ASSERT_EQ(lockedByKind(c.proc, c.kind), 0) << c.proc;
    }
    ASSERT_TRUE(setStructVersion(db, QStringLiteral("347")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(structVersion(db), "355");
    for (const auto& c : cases)
        EXPECT_EQ(lockedByKind(c.proc, c.kind), 1) << c.proc;
}

}  // namespace PRADOMI_TEST_FILE
