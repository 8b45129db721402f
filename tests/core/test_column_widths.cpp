// Text columns hold what their screens accept: the procedures that write them take as much, the
// upgrade widens them on an older database (Firebird run here, SQL Server checked as text), keeps
// their data, and a failure of that step leaves the version and names the step.

#include <gtest/gtest.h>

#include <iterator>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "core/procinstall.h"
#include "core/schema/schemacatalog.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"
#include "ddl_fixture.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

namespace {

// The width a procedure's text declares for a parameter (0 when it has no such text parameter).
int paramWidth(Dialect d, const QString& proc, const QString& param)
{
    const QString text = procinstall::procedureText(d, proc);
    const QString name = (d == Dialect::MsSql ? QStringLiteral("@") : QStringLiteral("\\b")) + param;
    const QRegularExpression re(name + QStringLiteral("\\s+varchar\\s*\\(\\s*(\\d+)\\s*\\)"),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int columnWidth(Dialect d, const char* table, const char* column)
{
    return upgrade::typeLength(upgrade::widenedType(d, QLatin1String(table), QLatin1String(column)));
}

QStringList names(TestDatabase& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q(db.db());
    q.exec(sql);
    while (q.next())
        out << q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString();
    return out;
}

long long length(TestDatabase& db, const QString& table, const QString& column)
{
    return db.number(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                                    "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = '")
                     + table.toUpper() + QStringLiteral("' and rf.RDB$FIELD_NAME = '") + column.toUpper()
                     + QLatin1Char('\''));
}

// Drops a view or procedure after everything that reads it, noting each dropped object once.
void dropWithDependants(TestDatabase& db, const QString& name, int type, QStringList& dropped)
{
    if (dropped.contains(name + QLatin1Char('|') + QString::number(type)))
        return;
    for (const QString& d : names(db, QStringLiteral("select distinct RDB$DEPENDENT_NAME, RDB$DEPENDENT_TYPE from "
                                                     "RDB$DEPENDENCIES where RDB$DEPENDED_ON_NAME = '")
                                          + name + QStringLiteral("' and RDB$DEPENDENT_NAME <> '") + name + QLatin1Char('\''))) {
        const QString dependant = d.section(QLatin1Char('|'), 0, 0);
        const int dependantType = d.section(QLatin1Char('|'), 1).toInt();
        ASSERT_TRUE(dependantType == 1 || dependantType == 5) << qPrintable(name) << " read by " << qPrintable(d);
        dropWithDependants(db, dependant, dependantType, dropped);
    }
    if (dropped.contains(name + QLatin1Char('|') + QString::number(type)))
        return;
    ASSERT_TRUE(ddl(db, (type == 1 ? QStringLiteral("drop view ") : QStringLiteral("drop procedure ")) + name));
    dropped << name + QLatin1Char('|') + QString::number(type);
}

// A column as an older database holds it: the views and procedures that read it and its indexes
// dropped, the column swapped for a narrower one of the same name (Firebird refuses to narrow in
// place).
void narrow(TestDatabase& db, const QString& table, const QString& column, int width, QStringList& dropped)
{
    const QString t = table.toUpper(), c = column.toUpper();
    for (const QString& d : names(db, QStringLiteral("select distinct RDB$DEPENDENT_NAME, RDB$DEPENDENT_TYPE from "
                                                     "RDB$DEPENDENCIES where RDB$DEPENDED_ON_NAME = '")
                                          + t + QStringLiteral("' and RDB$FIELD_NAME = '") + c + QLatin1Char('\''))) {
        ASSERT_TRUE(d.endsWith(QLatin1String("|1")) || d.endsWith(QLatin1String("|5"))) << qPrintable(d);
        dropWithDependants(db, d.section(QLatin1Char('|'), 0, 0), d.section(QLatin1Char('|'), 1).toInt(), dropped);
    }
    // The indexes on it too (the upgrade lays them again).
    for (const QString& i : names(db, QStringLiteral("select distinct RDB$INDEX_NAME, 'index' from RDB$INDEX_SEGMENTS where "
                                                     "RDB$FIELD_NAME = '")
                                          + c + QStringLiteral("' and RDB$INDEX_NAME in (select RDB$INDEX_NAME from RDB$INDICES "
                                                               "where RDB$RELATION_NAME = '")
                                          + t + QStringLiteral("')"))) {
        const QString index = i.section(QLatin1Char('|'), 0, 0);
        ASSERT_TRUE(ddl(db, QStringLiteral("drop index ") + index));
        dropped << index + QStringLiteral("|index");
    }
    const QString old = c + QStringLiteral("_OLD");
    ASSERT_TRUE(ddl(db, QStringLiteral("alter table %1 add %2 varchar(%3)").arg(t, old).arg(width)));
    ASSERT_TRUE(ddl(db, QStringLiteral("alter table %1 drop %2").arg(t, c)));
    ASSERT_TRUE(ddl(db, QStringLiteral("alter table %1 alter %2 to %3").arg(t, old, c)));
    ASSERT_EQ(length(db, t, c), width) << qPrintable(t + QLatin1Char('.') + c);
}

bool exists(TestDatabase& db, const QString& droppedEntry)
{
    const QString name = droppedEntry.section(QLatin1Char('|'), 0, 0);
    if (droppedEntry.endsWith(QLatin1String("|index")))
        return db.number(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = '") + name + QLatin1Char('\''))
            == 1;
    return db.number(droppedEntry.endsWith(QLatin1String("|1"))
                         ? QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '") + name + QLatin1Char('\'')
                         : QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '") + name + QLatin1Char('\''))
        == 1;
}

// The widened columns, their width before and a row holding a value of that whole width.
struct Widened {
    const char* table;
    const char* column;
    int before;
    int after;
    const char* insert;  // %1 the value
    const char* read;    // the value back
    bool fbOlder = true; // Firebird databases held it narrower (sPaEx: SQL Server only)
};

const Widened kWidened[] = {
    {"cComUnit", "Web_Addr", 40, 60, "insert into cComUnit (ComUnit_ID, ComUnit_Name, Web_Addr) values ('U9', 'U', '%1')",
     "select Web_Addr from cComUnit where ComUnit_ID = 'U9'"},
    {"aClient", "Web_Addr", 40, 60, "insert into aClient (ComUnit_ID, Client_ID, Web_Addr) values ('U9', 'W1', '%1')",
     "select Web_Addr from aClient where Client_ID = 'W1'"},
    {"aClient", "Client_Kind", 20, 100, "insert into aClient (ComUnit_ID, Client_ID, Client_Kind) values ('U9', 'W2', '%1')",
     "select Client_Kind from aClient where Client_ID = 'W2'"},
    {"aClient", "C_Abbr", 10, 20, "insert into aClient (ComUnit_ID, Client_ID, C_Abbr) values ('U9', 'W3', '%1')",
     "select C_Abbr from aClient where Client_ID = 'W3'"},
    {"aClient", "C_Seller", 10, 20, "insert into aClient (ComUnit_ID, Client_ID, C_Seller) values ('U9', 'W4', '%1')",
     "select C_Seller from aClient where Client_ID = 'W4'"},
    {"aAuditor", "Invoice_No", 10, 80, "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Invoice_No) values ('U9', 1, 'R1', '%1')",
     "select Invoice_No from aAuditor where InWare_No = 'R1'"},
    {"aShouldGet", "Cs_Seller", 10, 20, "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Cs_Seller) values ('U9', 1, '%1')",
     "select Cs_Seller from aShouldGet where ComUnit_ID = 'U9'"},
    {"aOutMemo", "Co_Seller", 10, 20,
     "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Co_Seller) values ('U9', 'W1', 1, 1, '%1')",
     "select Co_Seller from aOutMemo where OutBase_No = 'W1'"},
    {"aIntegral", "Co_Seller", 10, 20, "insert into aIntegral (ComUnit_ID, ScoreOutBase_No, Co_Seller) values ('U9', 'W1', '%1')",
     "select Co_Seller from aIntegral where ScoreOutBase_No = 'W1'"},
    {"aShouldGet", "GetCheQue_No", 15, 20,
     "insert into aShouldGet (ComUnit_ID, GetOrder_ID, GetCheQue_No) values ('U8', 1, '%1')",
     "select GetCheQue_No from aShouldGet where ComUnit_ID = 'U8'"},
    {"aSupplierPay", "CheQue_No", 15, 80, "insert into aSupplierPay (ComUnit_ID, ListNo, CheQue_No) values ('U9', 1, '%1')",
     "select CheQue_No from aSupplierPay where ComUnit_ID = 'U9'"},
    {"sPaEx", "Para_Name", 20, 100, "insert into sPaEx (Para_ID, Para_Name) values ('WidthTest', '%1')",
     "select Para_Name from sPaEx where Para_ID = 'WidthTest'", false},
};

QString valueOf(int width) { return QString(width, QChar(0x7F51)); }  // 网

}  // namespace

// Each procedure that writes a widened column takes as much as the column holds, and each that
// feeds one of them passes no more, in both dialects' texts.
TEST(ColumnWidths, ProceduresTakeWhatTheirColumnsHold)
{
    struct Param {
        const char* proc;
        const char* param;  // as both dialects name it (case aside)
        const char* table;
        const char* column;
        bool feeds;  // a value passed on to the column: at most its width
        bool msToo = true;  // SQL Server has the procedure as well
    };
    const Param params[] = {
        {"P_aClient", "C_Abbr", "aClient", "C_Abbr", false},
        {"P_aClient", "C_Seller", "aClient", "C_Seller", false},
        {"P_aClient", "Web_Addr", "aClient", "Web_Addr", false},
        {"P_aClient", "Client_Kind", "aClient", "Client_Kind", false},
        {"P_aAuditor_I", "Invoice_No", "aAuditor", "Invoice_No", false},
        {"P_aShouldGet", "Cs_Seller", "aShouldGet", "Cs_Seller", false},
        {"P_gRecHis", "Client_Abbr", "aClient", "C_Abbr", true},
        {"P_gRecHis", "Doctor_Name", "aClient", "C_Seller", true},
        {"P_bCarPre", "Input_Man", "aShouldGet", "Cs_Seller", true},
        {"P_bSettle", "Input_Man", "aShouldGet", "Cs_Seller", true},
        {"P_aShouldGet", "GetCheQue_No", "aShouldGet", "GetCheQue_No", false},
        {"P_AOUTMEMO_SUM", "CO_SELLER", "aOutMemo", "Co_Seller", false, false},
        {"P_AOUTMEMO_I", "H_Co_Seller", "aOutMemo", "Co_Seller", false, false},  // row 1's header copied to a new row
    };
    for (const Param& p : params) {
        for (Dialect d : {Dialect::Firebird, Dialect::MsSql}) {
            if (d == Dialect::MsSql && !p.msToo)
                continue;
            const char* dialect = d == Dialect::Firebird ? "fb" : "ms";
            const int param = paramWidth(d, QLatin1String(p.proc), QLatin1String(p.param));
            const int column = columnWidth(d, p.table, p.column);
            ASSERT_GT(param, 0) << p.proc << "." << p.param << " " << dialect;
            if (p.feeds)
                EXPECT_LE(param, column) << p.proc << "." << p.param << " " << dialect;
            else
                EXPECT_EQ(param, column) << p.proc << "." << p.param << " " << dialect;
        }
    }
    for (const Widened& w : kWidened)
        for (Dialect d : {Dialect::Firebird, Dialect::MsSql})
            EXPECT_EQ(columnWidth(d, w.table, w.column), w.after) << w.table << "." << w.column;
}

// SQL Server: after the column that the step may add last (Web_Addr), each widened column is
// widened in the batch only while it is narrower; the procedure step re-creates the procedures
// with the wider parameters.
TEST(ColumnWidths, SqlServerUpgradeWidensAsText)
{
    upgrade::Context ctx;
    ctx.dialect = Dialect::MsSql;
    ctx.edition = QStringLiteral("pradomi");
    ctx.logDate = QStringLiteral("2026-12-15");
    const QList<upgrade::MsStatement> st = upgrade::renderMs(upgrade::UpgradeTablesMSGroupsAfter(), ctx);
    int webAddr = -1, widths = -1;
    for (int i = 0; i < st.size(); ++i) {
        if (st[i].group == QLatin1String("Web_Addr"))
            webAddr = i;
        if (st[i].group == QLatin1String("column widths"))
            widths = i;
    }
    ASSERT_GE(webAddr, 0);
    ASSERT_GT(widths, webAddr);
    const QString text = st[widths].text;
    for (const Widened& w : kWidened) {
        const QString line = QStringLiteral("if (select length from syscolumns where name = '%1' and id = object_id(N'[dbo].[%2]')) "
                                            "< %3 alter table %2 alter column %1 varchar(%3)")
                                 .arg(QLatin1String(w.column), QLatin1String(w.table))
                                 .arg(w.after);
        EXPECT_TRUE(text.contains(line)) << qPrintable(line) << "\n" << qPrintable(text);
    }
    EXPECT_EQ(text.count(QStringLiteral("alter table")), int(std::size(kWidened)));

    const QString procs = procinstall::msStepStatements(QStringLiteral("pradomi")).join(QStringLiteral("\n--\n"));
    for (const char* p : {"P_aClient", "P_aAuditor_I", "P_aShouldGet", "P_gRecHis"})
        EXPECT_TRUE(procs.contains(procinstall::procedureText(Dialect::MsSql, QLatin1String(p)))) << p;
    EXPECT_TRUE(procs.contains(QStringLiteral("@C_Seller varchar(20)")));
    EXPECT_TRUE(procs.contains(QStringLiteral("@Invoice_No varchar(80)")));
    EXPECT_TRUE(procs.contains(QStringLiteral("@GetCheQue_No varchar(20)")));
}

// An older database (the columns at their former widths, the views and procedures that read them
// as it had them) reaches the version with the wide columns, every row whole and every dropped
// view and procedure back; a second run changes nothing.
TEST(ColumnWidths, OlderDatabaseReachesTheVersionWithWideColumnsAndItsData)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    QStringList dropped;
    for (const Widened& w : kWidened)
        if (w.fbOlder)
            narrow(db, QLatin1String(w.table), QLatin1String(w.column), w.before, dropped);
    ASSERT_FALSE(dropped.isEmpty());
    for (const Widened& w : kWidened)
        ASSERT_TRUE(ddl(db, QString::fromLatin1(w.insert).arg(valueOf(w.before))));
    ASSERT_TRUE(setStructVersion(db, QStringLiteral("343")));

    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(structVersion(db), "355");
    for (const Widened& w : kWidened) {
        EXPECT_EQ(length(db, QLatin1String(w.table), QLatin1String(w.column)), w.after) << w.table << "." << w.column;
        EXPECT_EQ(scalar(db, QLatin1String(w.read)), valueOf(w.before)) << w.table << "." << w.column;
    }
    for (const QString& d : dropped)
        EXPECT_TRUE(exists(db, d)) << qPrintable(d);
    // The wide value goes in now, through a re-created procedure as well.
    for (const Widened& w : kWidened)
        ASSERT_TRUE(ddl(db, QStringLiteral("update %1 set %2 = '%3' where %2 = '%4'")
                                .arg(QLatin1String(w.table), QLatin1String(w.column), valueOf(w.after), valueOf(w.before))));
    for (const Widened& w : kWidened)
        EXPECT_EQ(scalar(db, QLatin1String(w.read)), valueOf(w.after)) << w.table << "." << w.column;
    // sPaEx as Firebird has always held it: a value of its whole width through its procedure.
    EXPECT_TRUE(ddl(db, QStringLiteral("execute procedure P_SPAEX('WidthTest2', '") + valueOf(100) + QStringLiteral("')")));
    EXPECT_EQ(scalar(db, QStringLiteral("select Para_Name from sPaEx where Para_ID = 'WidthTest2'")), valueOf(100));

    ASSERT_TRUE(setStructVersion(db, QStringLiteral("343")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    for (const Widened& w : kWidened)
        EXPECT_EQ(length(db, QLatin1String(w.table), QLatin1String(w.column)), w.after) << w.table << "." << w.column;
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// A width the database refuses to change stops the upgrade at that step, which names itself and
// the statement, and the version stays; once the database allows it, the upgrade ends.
TEST(ColumnWidths, AFailingWideningKeepsTheVersionAndNamesTheStep)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    QStringList dropped;
    narrow(db, QStringLiteral("aAuditor"), QStringLiteral("Invoice_No"), 10, dropped);
    ASSERT_TRUE(refuseAlter(db, QStringLiteral("table"), QStringLiteral("= 'AAUDITOR'")));
    ASSERT_TRUE(setStructVersion(db, QStringLiteral("343")));

    EXPECT_FALSE(upgrade::UpgradeSchema());
    EXPECT_EQ(structVersion(db), "343");
    const upgrade::Failure& f = upgrade::lastFailure();
    EXPECT_EQ(f.step, QStringLiteral("TGScriptVar.UpgradeColumnsFB"));
    EXPECT_EQ(f.group, QStringLiteral("column widths"));
    EXPECT_EQ(f.statement, QStringLiteral("ALTER TABLE aAuditor ALTER Invoice_No TYPE varchar(80)"));
    EXPECT_TRUE(f.text().contains(QStringLiteral("TGScriptVar.UpgradeColumnsFB / column widths")));
    EXPECT_FALSE(msgs.shown.isEmpty());  // the executor's error box
    EXPECT_EQ(length(db, QStringLiteral("aAuditor"), QStringLiteral("Invoice_No")), 10);

    ASSERT_TRUE(ddl(db, QStringLiteral("drop trigger T_NO_ALTER")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(structVersion(db), "355");
    EXPECT_EQ(length(db, QStringLiteral("aAuditor"), QStringLiteral("Invoice_No")), 80);
    for (const QString& d : dropped)
        EXPECT_TRUE(exists(db, d)) << qPrintable(d);
}

}  // namespace PRADOMI_TEST_FILE
