// The stored procedures of numbering and the base calls, driven directly on a full-schema
// database; their installation list; the SQL Server scripts as text; and two saves that number
// at the same moment on the private server.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/procinstall.h"
#include "core/sqlsplit.h"
#include "core/coderesult.h"
#include "core/tmvars_sql.h"
#include "core/tzlvar.h"
#include "core/tgscriptvar.h"
#include "support/firebirdserver.h"
#include "support/otherworkstation.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

namespace {

// First column of the first row, or the error text prefixed "ERR:".
QString value(const QString& sql)
{
    // Runs on the connection the production code uses, so it sees what that code has saved. A
    // procedure that refuses a call returns its message as text instead of stopping the test, and
    // the failed comparison then prints it.
    QSqlQuery q(TMVarsSql::Connection());
    if (!q.exec(sql))
        return QStringLiteral("ERR:") + q.lastError().databaseText();
    // A result without rows gives "<no row>", which keeps it apart from a null or empty value:
    // both of those come out as an empty string. Trimming drops the padding of char columns, so
    // blanks at the ends of a value are not compared here.
    const QString v = q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<no row>");
    // Ends the read while q is still in scope; v already holds its own copy of the value.
    q.finish();
    return v;
}

// Messages raised by the statement go to a local collector, so a failure shows only in the
// returned bool. Callers wrap the call in ASSERT_TRUE for that reason.
bool exec(const QString& sql)
{
    ScriptedMessages quiet;
    return TMVarsSql::ExecSqlTran(sql);
}

// Returns void because ASSERT_TRUE needs a void function. A failed assertion leaves only this
// helper: the calling test is marked failed but runs on.
void setUnit(const QString& column, const QString& v)
{
    // Makes sure the unit's row exists, whether or not an earlier call made it. Only the named
    // column changes afterwards, so formats set by earlier calls stay in force within the same
    // database.
    ASSERT_TRUE(exec(QStringLiteral("update or insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', 'U1') "
                                    "matching (ComUnit_ID)")));
    // A null QString writes SQL NULL, an empty one writes ''. The value is pasted between quotes
    // as it stands, so it must not contain a quote itself.
    ASSERT_TRUE(exec(QStringLiteral("update cComUnit set %1 = %2 where ComUnit_ID = 'U1'")
                         .arg(column, v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''))));
}

// Saves one sales-out line numbered by the procedure, as a form's save block does.
QString saveOut(const QString& date)
{
    // RltNo carries the number from the first statement into the second, so numbering and insert
    // belong to one save. Order_ID is the unit's highest plus one, and coalesce makes it 1 for an
    // empty table.
    const QString batch = QStringLiteral("select NEWNO from P_GetMaxNo_Out('U1', '%1') into RltNo;\n"
                                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values "
                                         "('U1', (select coalesce(max(Order_ID), 0) + 1 from aOutMemo where ComUnit_ID = 'U1'), "
                                         ":RltNo, 1);\n")
                              .arg(date);
    // A failed save gives a null string, which equals no expected number, so callers need no
    // separate check of the result.
    return TMVarsSql::ExecSqlGetNo(batch) ? CodeResult.crNewNo : QString();
}

class Numbering : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // complete schema.
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error().toStdString() << " " << quiet.last().toStdString(); }
    // Must stay declared before db: members are built in declaration order, and the collector has
    // to be in place while the database is being built.
    ScriptedMessages quiet;  // a failing template build reports here instead of a box
    SchemaDatabase db;
};

} // namespace

TEST(ProcList, IsSoundAndInTheInstallationOrder)
{
    EXPECT_TRUE(procinstall::listErrors().isEmpty()) << qPrintable(procinstall::listErrors().join('\n'));
    // Keeps the order of the list, so a position in fb is the position in the installation. The
    // lookups below compare case, so each name must be spelt as its entry spells it: P_aAuditor_I
    // in mixed case, P_AOUTMEMO_I in capitals.
    QStringList fb;
    for (const procinstall::Entry& e : procinstall::entries())
        if (e.dialect == Dialect::Firebird)
            fb << e.name;
    // Dependants come before what they call is replaced; callees are created before callers.
    EXPECT_LT(fb.indexOf("P_GETMAXNO_MEDICARE"), fb.indexOf("P_GMEDICARE"));
    EXPECT_LT(fb.indexOf("P_GETMAXNO_FIX"), fb.indexOf("P_BCARFIX"));
    EXPECT_LT(fb.indexOf("P_aAuditor_I"), fb.indexOf("P_AOUTMEMO_I"));
    // Counts the Firebird entries of all editions together; adding or removing one means changing
    // this number.
    EXPECT_EQ(fb.size(), 36);
    // The edition groups are matched by their whole name: zomaru belongs to "repaircar" but not to
    // "repair", although one name begins with the other.
    EXPECT_TRUE(procinstall::editionIn("repaircar", "zomaru"));
    EXPECT_FALSE(procinstall::editionIn("repair", "zomaru"));
    EXPECT_TRUE(procinstall::editionIn("medicine", "Quintex"));
}

TEST(ProcList, SqlServerScriptsAsText)
{
    const QStringList plain = procinstall::msStepStatements("zomaru");
    // Nine names, which with P_GetMaxNo_In and P_GetMaxNo_Out make the eleven procedures that
    // every count below builds on.
    const char* const kLots[] = {"P_aCardInAmt", "P_Back_Num_U", "P_aMateFlow", "P_aClientVisit", "P_aClient",
                                 "P_aShouldGet", "P_aAuditor_I", "P_aAuditor_D", "P_aOutMemo_D"};
    // Fatal, because the next lines index the list. Its layout is fixed: 0 is the lock table, 1
    // the drop batch, and from 2 on comes one procedure per entry.
    ASSERT_EQ(plain.size(), 13) << "lock table, drop batch, eleven procedures";
    EXPECT_TRUE(plain[0].startsWith("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[sNoLock]')"));
    EXPECT_EQ(plain[1].count("drop procedure [dbo]."), 11);
    // The drops are joined without a separator, so the text of the second "if exists" follows
    // directly on the first procedure's closing bracket.
    EXPECT_TRUE(plain[1].startsWith("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[P_aClientVisit]') "
                                    "and OBJECTPROPERTY(id, N'IsProcedure') = 1) drop procedure [dbo].[P_aClientVisit]if exists"));
    // Finds the statement that creates a procedure, or returns a null string. The blank after the
    // name is part of the match: without it a search for P_aClient could return P_aClientVisit.
    auto created = [&](const QStringList& list, const QString& name) {
        for (const QString& s : list)
            if (s.startsWith(QStringLiteral("CREATE PROCEDURE dbo.") + name + QLatin1Char(' ')))
                return s;
        return QString();
    };
    const QString in = created(plain, QStringLiteral("P_GetMaxNo_In"));
    const QString out = created(plain, QStringLiteral("P_GetMaxNo_Out"));
    // On SQL Server the number comes back through an output parameter, while the Firebird
    // procedures of this file are read with a select.
    EXPECT_TRUE(in.startsWith("CREATE PROCEDURE dbo.P_GetMaxNo_In @ComUnit_ID varchar(15), @In_Date datetime, "
                              "@NewNo varchar(15) output\nas"));
    EXPECT_TRUE(out.contains("from aOutMemo"));
    // Both numbering procedures have to touch sNoLock, the table made by the first statement, so
    // that two saves cannot number side by side. Severity 16 makes the message an error for the
    // caller instead of mere information.
    for (const QString& s : {in, out}) {
        EXPECT_TRUE(s.contains("update sNoLock set")) << qPrintable(s);
        EXPECT_TRUE(s.contains("raiserror(@Msg, 16, 1)"));
    }
    for (const char* name : kLots)
        EXPECT_FALSE(created(plain, QLatin1String(name)).isEmpty()) << name;
    // Skips the lock table and the drop batch. GO is a separator for client tools and no part of
    // Transact-SQL, so a leftover one would make the server reject the text. CREATE PROCEDURE must
    // also be the first statement of its batch.
    for (const QString& s : plain.mid(2))
        EXPECT_FALSE(s.contains("\nGO")) << "one batch per procedure";
    // The thirteen common statements come first, then the edition's own drop batch at index 13,
    // then its procedures: 13 + 1 + 6 = 20.
    const QStringList med = procinstall::msStepStatements("pradomi");
    EXPECT_EQ(med.size(), 20) << "the medicine drop batch and six procedures, no repair batch";
    EXPECT_EQ(med[13].count("drop procedure"), 6);
    // Here five statements follow the common thirteen, and the first of them, at index 13, opens
    // with the drop of P_bCarPre.
    const QStringList rep = procinstall::msStepStatements("keltrix");
    EXPECT_EQ(rep.size(), 18);
    EXPECT_TRUE(rep[13].startsWith("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[P_bCarPre]')"));
    EXPECT_EQ(procinstall::lastSkipped(), QStringList());
}

TEST_F(Numbering, TheProceduresAreInstalledAndReplacedAgain)
{
    // Firebird stores unquoted names in capitals, so the catalogue is searched in capitals even
    // where the script writes mixed case.
    for (const char* p : {"P_GETMAXNO_IN", "P_GETMAXNO_OUT", "P_GETMAXNO_CARD", "P_NEWMATERIAL_MINI", "U_REPLICATE",
                          "U_CHARINDEX", "P_NEWCOLOR", "P_NEWMATERIALUNIT", "P_ASTUFF", "P_ASUPPLIERPAY"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'").arg(p)), "1")
            << p;
    // Collects what the installers report from here on. They run over procedures that are mostly
    // present already, and a repeated installation has to stay silent.
    ScriptedMessages msgs;
    // A base procedure missing from an older database is laid again; present ones stay.
    ASSERT_TRUE(exec("DROP PROCEDURE U_CHARINDEX"));
    // Drops a second procedure of a different kind: U_CHARINDEX returns a value, while P_ASTUFF
    // writes a row. The checks after the installation differ accordingly, one by a call and one by
    // the catalogue.
    ASSERT_TRUE(exec("DROP PROCEDURE P_ASTUFF"));
    TZlVar zl;
    TGScriptVar gs;
    EXPECT_TRUE(zl.CreateProceduresFB());
    // Positions count from 1: the six letters of YYMMDD stand before the hyphen, which makes it
    // the seventh character.
    EXPECT_EQ(value("select iRlt from U_CharIndex('-', 'YYMMDD-001')"), "7");
    EXPECT_EQ(value("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'P_ASTUFF'"), "1");
    EXPECT_EQ(procinstall::lastSkipped(), QStringList());
    // The remaining installers run with their procedures in place, so they must replace or keep
    // them without an error.
    EXPECT_TRUE(zl.CreateAuditorProceduresFB());
    EXPECT_TRUE(gs.CreateMoreProceduresFB());
    EXPECT_TRUE(zl.CreateOutMemoProceduresFB());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    // A call after all the replacing shows that the procedure still works, not just that it is
    // listed. Without a card prefix the number is the type 01 and a six-digit serial.
    EXPECT_EQ(value("select NEWNO from P_GETMAXNO_CARD('U1', '01')"), "01000001");
}

TEST_F(Numbering, DateNumbersOfEachKind)
{
    // One row is one call: the format stored for the unit, the date passed, the number already
    // saved if there is one, and the number expected back.
    struct Case {
        const char* proc;
        const char* fmtColumn;
        const char* fmt;       // nullptr: NULL
        const char* date;
        const char* existing;  // a number already saved, or nullptr
        const char* expected;
    };
    // Text before the semicolon is a fixed prefix; the rest is the date pattern and the first
    // serial. RK;YYMMDD-001 on 2008-03-05 gives RK, 080305, a hyphen and 001. Without a semicolon
    // there is no prefix. With NULL each kind has its own default: P_GetMaxNo_In numbers by day
    // (080305001), P_GetMaxNo_Out by month with five digits (080300001), and a lone semicolon acts
    // like NULL there. P_GetMaxNo_Receipt takes the prefix CG from the format but keeps the
    // monthly pattern, so it returns CG240300001.
    const Case cases[] = {
        {"P_GetMaxNo_In", "InWare_Fmt", "RK;YYMMDD-001", "2008-03-05", nullptr, "RK080305-001"},
        {"P_GetMaxNo_In", "InWare_Fmt", "RK;YYMMDD-001", "2008-03-05", "RK080305-007", "RK080305-008"},
        // A number of the stem but of another length is no serial of it.
        {"P_GetMaxNo_In", "InWare_Fmt", "RK;YYMMDD-001", "2008-03-05", "RK080305-0099", "RK080305-001"},
        {"P_GetMaxNo_In", "InWare_Fmt", nullptr, "2008-03-05", nullptr, "080305001"},
        {"P_GetMaxNo_Out", "OutBase_Fmt", nullptr, "2008-03-05", nullptr, "080300001"},
        {"P_GetMaxNo_Out", "OutBase_Fmt", nullptr, "2008-03-05", "080300001", "080300002"},
        {"P_GetMaxNo_Out", "OutBase_Fmt", "SO;YYMMDD-001", "2024-03-05", "SO240305-001", "SO240305-002"},
        {"P_GetMaxNo_Out", "OutBase_Fmt", "SO;YYMM00001", "2024-03-05", nullptr, "SO240300001"},
        {"P_GetMaxNo_Out", "OutBase_Fmt", ";", "2024-03-05", nullptr, "240300001"},
        {"P_GetMaxNo_Out", "OutBase_Fmt", "YYMMDD001", "2024-03-05", nullptr, "240305001"},
        {"P_GetMaxNo_Chk", "Chk_Fmt", "PD;YYMMDD001", "2024-03-05", "PD240305009", "PD240305010"},
        {"P_GetMaxNo_Pact", "Pact_Fmt", "HT;YYMM00001", "2024-03-05", nullptr, "HT240300001"},
        {"P_GetMaxNo_Hold", "Hold_Fmt", nullptr, "2024-03-05", nullptr, "240300001"},
        {"P_GetMaxNo_Price", "Price_Fmt", "BJ;YYMMDD-001", "2024-03-05", nullptr, "BJ240305-001"},
        {"P_GETMAXNO_INDENT", "InDent_Fmt", "CG;YYMMDD001", "2024-03-05", nullptr, "CG240305001"},
        {"P_GetMaxNo_Receipt", "InDent_Fmt", "CG;YYMMDD-001", "2024-03-05", nullptr, "CG240300001"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + (c.fmt ? c.fmt : "NULL") + " " + (c.existing ? c.existing : "-"));
        // A null fmt has to become a null QString, since an empty one would store '' and test a
        // different case.
        setUnit(c.fmtColumn, c.fmt ? QString::fromUtf8(c.fmt) : QString());
        // Clears the numbers of earlier rows, which share prefixes and dates; otherwise a case
        // that expects 001 would continue from a previous one.
        ASSERT_TRUE(exec("delete from aAuditor") && exec("delete from aOutMemo") && exec("delete from aCheck"));
        if (c.existing) {
            const QString no = QString::fromUtf8(c.existing);
            ++n;
            // The ending of the procedure's name picks the table that holds its numbers. The last
            // branch stands for P_GetMaxNo_Chk alone, so a new case of another kind with an
            // existing number needs a branch of its own. The counter n keeps the inserted keys
            // distinct.
            if (QByteArray(c.proc).endsWith("In"))
                ASSERT_TRUE(exec(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', %1, '%2')").arg(n).arg(no)));
            else if (QByteArray(c.proc).endsWith("Out"))
                ASSERT_TRUE(exec(QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No) values ('U1', %1, '%2')").arg(n).arg(no)));
            else
                ASSERT_TRUE(exec(QStringLiteral("insert into aCheck (ComUnit_ID, List_No, Chk_No) values ('U1', %1, '%2')").arg(n).arg(no)));
            // Another unit's numbers do not count.
            ASSERT_TRUE(exec(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U2', %1, 'RK080305-050')").arg(n)));
        }
        // In the case with RK080305-007 the row of unit U2 holds 050, so mixing the units would
        // give 051 instead of 008.
        EXPECT_EQ(value(QStringLiteral("select * from %1('U1', '%2')").arg(c.proc, c.date)), QString::fromUtf8(c.expected));
    }
}

TEST_F(Numbering, CodesAndTheBaseCalls)
{
    // Card numbers are prefix, type and six digits. The serial runs per type: H01000123 leads to
    // H01000124, while type 02 has no card yet and starts at H02000001.
    setUnit("LeaguerCard_Pre", "H");
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, Leaguer_Card) values ('U1', 'C1', 'H01000123')"));
    EXPECT_EQ(value("select * from P_GETMAXNO_CARD('U1','01')"), "H01000124");
    EXPECT_EQ(value("select * from P_GETMAXNO_CARD('U1','02')"), "H02000001");

    // Client C1 exists by now, but its ID does not have the form of type 01, so the serial still
    // starts at 1.
    EXPECT_EQ(value("select * from P_GETMAXNO_CLIENT('U1','01')"), "01000001");
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID) values ('U1', '01000041', '01')"));
    EXPECT_EQ(value("select * from P_GETMAXNO_CLIENT('U1','01')"), "01000042");
    EXPECT_EQ(value("select * from P_GETMAXNO_SUPPLY('U1')"), "0300001");
    EXPECT_EQ(value("select * from P_GETMAXNO_SELFSUPPLY('U1','A','11')"), "A11001");

    // Reading from this procedure also stores a material. The same text run twice therefore gives
    // two numbers, 01010001 and 01010002, and the query after it finds the second row with its
    // name and pattern.
    const QString mini = "select * from P_NEWMATERIAL_MINI('', '螺丝', '01', '', '', '', 0, 'M6', 'Y', '', 1.5, 'LS', 0, 0, '', '')";
    EXPECT_EQ(value(mini), "01010001");
    EXPECT_EQ(value(mini), "01010002");
    EXPECT_EQ(value("select Material_Name || '/' || Material_Pattern from aMaterial where Material_ID = '01010002'"), "螺丝/M6");

    // Pads to the given width and never cuts: 7 becomes 007, while 12345 stays whole although it
    // is longer than 3.
    EXPECT_EQ(value("select * from U_REPLICATE('0', 7, 3)"), "007");
    EXPECT_EQ(value("select * from U_REPLICATE('0', 12345, 3)"), "12345");
    EXPECT_EQ(value("select iRlt from U_CharIndex('-', 'YYMMDD-001')"), "7");
    // Zero means that the character does not occur, which cannot be confused with a position.
    EXPECT_EQ(value("select iRlt from U_CharIndex('#', 'YYMMDD-001')"), "0");

    ASSERT_TRUE(exec("delete from cColor") && exec("delete from cMaterialUnit"));
    // A known name returns its old number and only a new one adds a row. The third call gives 1
    // again, and the count of 2 proves that nothing was added.
    EXPECT_EQ(value("select * from P_NEWCOLOR('红')"), "1");
    EXPECT_EQ(value("select * from P_NEWCOLOR('蓝')"), "2");
    EXPECT_EQ(value("select * from P_NEWCOLOR('红')"), "1");
    EXPECT_EQ(db.number("select count(*) from cColor"), 2);
    // Units follow the same rule, but their numbers are two-digit texts.
    EXPECT_EQ(value("select * from P_NewMaterialUnit('个')"), "01");
    EXPECT_EQ(value("select * from P_NewMaterialUnit('箱')"), "02");
    EXPECT_EQ(value("select * from P_NewMaterialUnit('个')"), "01");

    ASSERT_TRUE(exec("delete from aStuff"));
    // EXECUTE PROCEDURE is used for its effect, so the number given out is read back from the
    // table: the second person gets 2.
    ASSERT_TRUE(exec(" EXECUTE PROCEDURE P_ASTUFF('张三', 'ZS', '001', '', '', '', ''); "));
    ASSERT_TRUE(exec(" EXECUTE PROCEDURE P_ASTUFF('李四', 'LS', '002', '', '', '', ''); "));
    EXPECT_EQ(value("select Stuff_ID from aStuff where Stuff_Name = '李四'"), "2");
    ASSERT_TRUE(exec(" EXECUTE PROCEDURE P_aSupplierPay('A', 'U1', 0, 'S1', '', '2024-03-05', 10, '', 1, '', 10, 'ADMIN', "
                     "'2024-03-05', '-1', 0, '', -1); "));
    EXPECT_EQ(value("select ListNo from aSupplierPay where ComUnit_ID = 'U1'"), "1");

    EXPECT_EQ(value("select * from P_GETMAXNO_Client_InvoiceNo('U1', 'K1', '2024-03')"), "001");
    int order = 0;
    // Five lines dated 2 to 6 March make up three documents, A1, A2 and A3. The procedure counts
    // documents, not lines, so the next number is 004. B1 is dated in April and must not raise it.
    for (const char* no : {"A1", "A1", "A2", "A3", "A3"})
        ASSERT_TRUE(exec(QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Client_ID2, PerOut_Date) "
                                        "values ('U1', %1, '%2', 'K1', '2024-03-%3')").arg(++order).arg(no).arg(order + 1, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(exec("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Client_ID2, PerOut_Date) values ('U1', 99, 'B1', 'K1', '2024-04-01')"));
    EXPECT_EQ(value("select * from P_GETMAXNO_Client_InvoiceNo('U1', 'K1', '2024-03')"), "004");
}

TEST_F(Numbering, SourceDocumentStatesAndPayments)
{
    ASSERT_TRUE(exec("insert into aIndent (ComUnit_ID, List_No, InDent_No, RowNo, In_Num, InI_Num) values ('U1', 1, 'CG1', 1, 5, 5)"));
    ASSERT_TRUE(exec("insert into aIndent (ComUnit_ID, List_No, InDent_No, RowNo, In_Num, InI_Num) values ('U1', 2, 'CG1', 2, 3, 1)"));
    // Calls the procedure, then lists the distinct states of the order's lines. A single letter
    // therefore also proves that both lines carry the same state.
    const auto state = [](const char* act, double total = 0) {
        exec(QStringLiteral(" EXECUTE PROCEDURE P_AINDENT_STATE('%1', 'U1', 'CG1', %2); ").arg(act).arg(total));
        return value("select list(distinct Indent_State) from aIndent where InDent_No = 'CG1'");
    };
    // No stock-in names the order: an edit call finds nothing fulfilled whatever the quantities.
    EXPECT_EQ(state("E"), "N");
    EXPECT_EQ(state("I"), "G");
    ASSERT_TRUE(exec("update aIndent set InI_Num = 3 where RowNo = 2"));
    EXPECT_EQ(state("I"), "E");
    ASSERT_TRUE(exec("update aIndent set InI_Num = 4 where RowNo = 2"));
    EXPECT_EQ(state("I"), "L");
    // This row names order CG1, so the edit call that gave N before now arrives at L. The same
    // call also writes its total into Should_Amt.
    ASSERT_TRUE(exec("insert into aAuditor (ComUnit_ID, List_No, InWare_No, InDent_No) values ('U1', 1, 'RK1', 'CG1')"));
    EXPECT_EQ(state("E", 88.5), "L");
    EXPECT_EQ(value("select Should_Amt from aIndent where RowNo = 1"), "88.5");
    ASSERT_TRUE(exec("update aIndent set InI_Num = 0"));
    EXPECT_EQ(state("I"), "N");

    // Both procedures return the number they gave the new payment. Each keeps its own count: after
    // 1 and 2 from P_ACOMEAMT, P_aGoAmt starts at 1.
    EXPECT_EQ(value("select * from P_ACOMEAMT('A', 'U1', 0, 'K1', '2024-03-05', 100, '', '', 'ADMIN', '2024-03-05', '', '1')"), "1");
    EXPECT_EQ(value("select * from P_ACOMEAMT('A', 'U1', 0, 'K1', '2024-03-05', 50, '', '', 'ADMIN', '2024-03-05', '', '1')"), "2");
    EXPECT_EQ(value("select * from P_aGoAmt('A', 'U1', 0, 'S1', '2024-03-05', 70, '', '', 'ADMIN', '2024-03-05', '', '1')"), "1");
}

TEST_F(Numbering, DocumentLinesSavedThroughTheirProcedures)
{
    ScriptedMessages msgs;
    setUnit("InDent_Fmt", "CG;YYMMDD-001");
    // The number is pasted between quotes. An empty one asks for a new document, while "' ||
    // :RltNo || '" closes the literal and joins in the variable, so the later lines take the
    // number of the first.
    const auto line = [](const QString& no, const char* goods) {
        return QStringLiteral("select * from P_AINDENT('A', 'U1', 0, '2024-03-09', '', '%1', 'S1', 0, '%2', 2, 3.5, '', 0, "
                              "3.5, 7, '', 'ADMIN', '2024-03-05', '', 'N', 0, 1, '2024-03-05', '')").arg(no, goods);
    };
    // The first line alone returns the number; the further lines carry it (one save block).
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(line("", "G1") + " into RltNo;\n" + line("' || :RltNo || '", "G2")
                                        + " into RltNo;\n" + line("' || :RltNo || '", "G3") + " into RltNo;\n"))
        << qPrintable(msgs.last());
    // The number is built from 2024-03-05, not from 2024-03-09, the other date passed in the same
    // call.
    EXPECT_EQ(CodeResult.crNewNo, "CG240305-001");
    // The inner select sorts the lines because list() itself promises no order. Three lines under
    // one number must show RowNo running from 1 to 3.
    EXPECT_EQ(value("select list(RowNo || ':' || Material_ID || ':' || List_No, ',') from "
                    "(select * from aIndent where InDent_No = 'CG240305-001' order by RowNo)"),
              "1:G1:1,2:G2:2,3:G3:3");
    // An empty number in a new save opens the next document instead of adding a fourth line to the
    // first.
    EXPECT_EQ(value(line("", "G9")), "CG240305-002");
    EXPECT_EQ(value("select * from P_aHold('A', 'U1', 0, '', '2024-03-05', 1, '01', 'K1', 0, 'G1', 1, 2, 1, 2, '', '', 2, "
                    "'ADMIN', '2024-03-05', '', 'N', 3, 0, 1)"),
              "240300001");
}

TEST_F(Numbering, DrugCareNumbersByYear)
{
    // The stem is the year alone, so the serial runs on from March to 31 December (041 to 042) and
    // starts again at 001 on 1 January.
    EXPECT_EQ(value("select * from P_GETMAXNO_MEDICARE('U1', '2008-03-05')"), "2008-001");
    ASSERT_TRUE(exec("insert into gMediCare (ComUnit_ID, ListNo, Care_No) values ('U1', 1, '2008-041')"));
    EXPECT_EQ(value("select * from P_GETMAXNO_MEDICARE('U1', '2008-12-31')"), "2008-042");
    EXPECT_EQ(value("select * from P_GETMAXNO_MEDICARE('U1', '2009-01-01')"), "2009-001");
}

TEST(NumberingRepair, RepairOrderNumbersByCustomerType)
{
    ScriptedMessages msgs;
    // Repair procedures come with this edition, so the test builds its own database instead of
    // using the fixture. The collector above must exist first, for what the build reports.
    SchemaDatabase db(QStringLiteral("keltrix"));
    ASSERT_TRUE(db.ok()) << db.error().toStdString() << " " << msgs.last().toStdString();
    setUnit("Fix_Fmt", "WX;YYMMDD-001");
    // The type's name chooses the numbering rule; its abbreviation matters only once ClientFixNo
    // is on.
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('Z1', '汽车租赁', 'ZL')"));
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('Z2', '大车', 'DC')"));
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('Z3', '散客', 'SK')"));

    EXPECT_EQ(value("select * from P_GETMAXNO_YEARFIX('U1', '2008-03-05')"), "08-000001");
    // Fills both number columns of one order: Fix_No with a daily number and FixYear_No with a
    // yearly one. Each procedure continues the series of its own column.
    ASSERT_TRUE(exec("insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, FixYear_No, ClientType_ID) values ('U1', 1, 'WX080305-001', '08-000009', 'Z3')"));
    EXPECT_EQ(value("select * from P_GETMAXNO_YEARFIX('U1', '2008-03-05')"), "08-000010");

    // This customer type ignores Fix_Fmt: 租, year and month, a hyphen and four digits. The next
    // type uses the format and continues from the saved WX080305-001 to 002.
    EXPECT_EQ(value("select * from P_GETMAXNO_FIX('U1', '2008-03-05', '汽车租赁')"), "租0803-0001");
    ASSERT_TRUE(exec("insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, ClientType_ID) values ('U1', 2, '租0803-0001', 'Z1')"));
    EXPECT_EQ(value("select * from P_GETMAXNO_FIX('U1', '2008-03-05', '汽车租赁')"), "租0803-0002");
    EXPECT_EQ(value("select * from P_GETMAXNO_FIX('U1', '2008-03-05', '散客')"), "WX080305-002");
    // Large vehicles by year only when BigFixNo is on.
    EXPECT_EQ(value("select * from P_GETMAXNO_FIX('U1', '2008-03-05', '大车')"), "WX080305-002");
    ASSERT_TRUE(exec("update or insert into sPaEx (Para_ID, Para_Name) values ('BigFixNo', 'Y') matching (Para_ID)"));
    // Starts at 000001 although 08-000009 was saved above, because that number stands in
    // FixYear_No and does not count for this series.
    EXPECT_EQ(value("select * from P_GETMAXNO_FIX('U1', '2008-03-05', '大车')"), "08-000001");
    // The abbreviation SK now replaces the prefix WX. That makes a new stem, so the serial starts
    // at 001 again.
    ASSERT_TRUE(exec("update or insert into sPaEx (Para_ID, Para_Name) values ('ClientFixNo', 'Y') matching (Para_ID)"));
    EXPECT_EQ(value("select * from P_GETMAXNO_FIX('U1', '2008-03-05', '散客')"), "SK080305-001");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(Numbering, ASerialThatOutgrowsItsWidthFailsTheSave)
{
    // The format leaves three digits, and 999 is already taken. The next serial, 1000, would need
    // a fourth digit and no longer have the length by which serials are recognised.
    setUnit("InWare_Fmt", "RK;YYMMDD001");
    ASSERT_TRUE(exec("insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', 1, 'RK080305999')"));
    ScriptedMessages msgs;
    // The insert depends on the number, so an error in the first statement must stop the second as
    // well.
    const QString batch = "select NEWNO from P_GetMaxNo_In('U1', '2008-03-05') into RltNo;\n"
                          "insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('U1', 2, :RltNo);\n";
    EXPECT_FALSE(TMVarsSql::ExecSqlGetNo(batch));
    // No number may be left behind, since a caller could otherwise show one that was never saved.
    EXPECT_TRUE(CodeResult.crNewNo.isEmpty());
    ASSERT_EQ(msgs.shown.size(), 1);
    // The message says that the serials of the stock-in number are used up and names the stem,
    // RK080305. The unchanged row count after it shows that nothing of the batch was stored.
    EXPECT_TRUE(msgs.last().contains("入库单编号的流水号已用完（RK080305")) << qPrintable(msgs.last());
    EXPECT_EQ(db.number("select count(*) from aAuditor"), 1);
}

TEST_F(Numbering, ConsecutiveSavesTakeConsecutiveNumbers)
{
    ScriptedMessages msgs;
    setUnit("OutBase_Fmt", "SO;YYMMDD-001");
    // Each call is a complete save, so the next one finds its number. The new day changes the stem
    // and the serial restarts at 001.
    EXPECT_EQ(saveOut("2024-03-05"), "SO240305-001");
    EXPECT_EQ(saveOut("2024-03-05"), "SO240305-002");
    EXPECT_EQ(saveOut("2024-03-06"), "SO240306-001");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Two workstations save a sales-out at the same moment: the second waits on the numbering lock,
// meets the update conflict when the first commits, and is saved again whole. Through the server
// the save is a block. On the embedded database (two connections of one program) it is a sales
// line that numbers its document, which runs as a prepared call.
static void twoSavesAtOnceGetTwoNumbers(FirebirdServer* server)
{
    // Without a server the same steps run on the embedded database.
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    setUnit("OutBase_Fmt", "SO;YYMMDD-001");
    ASSERT_EQ(saveOut("2024-03-05"), "SO240305-001");  // the lock row exists from here on

    const QString salesLine = QStringLiteral(
        "select CUR_NO from P_AOUTMEMO_I('F','U1','G1','','',1,'2024-03-05',12.5,'01','',15,1,'ADMIN','李四','C1',"
        "1,'2024-03-05',0,'','',0,'','1900-01-01',0,0) into RltNo;");
    // Guards the premise of the embedded case: if the sales line were no longer run as a direct
    // call, the test would pass without covering that path.
    ASSERT_TRUE(sqlsplit::directBatch(sqlsplit::splitBatch(salesLine), true));
    // Takes a number, then inserts a row with it in place of %1. Order_ID 1000 keeps clear of the
    // keys the test's own saves compute, which are the highest plus one. The last argument names
    // the procedure that this side's save runs in the chosen mode.
    OtherWorkstation other("select NEWNO from P_GetMaxNo_Out('U1', '2024-03-05')",
                           "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('U1', 1000, '%1', 1)",
                           server ? "P_GetMaxNo_Out" : "P_AOUTMEMO_I");
    // The other side must hold the lock before this side starts to save; otherwise nothing would
    // have to wait.
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    ScriptedMessages msgs;
    QString mine;
    if (server)
        mine = saveOut("2024-03-05");
    else if (TMVarsSql::ExecSqlGetNo(salesLine))
        mine = CodeResult.crNewNo;
    // Its results are read only after the other side has ended.
    other.join();
    // Proves that the saves overlapped. Had they run one after the other, the numbers below would
    // be right without any conflict being met.
    EXPECT_TRUE(other.sawWaiting()) << "the second save was not seen waiting on the numbering lock";
    // The holder of the lock keeps 002. This side ends with 003, so its repeated save asked for a
    // fresh number. The conflict itself must not reach the user as a message.
    EXPECT_EQ(other.number(), "SO240305-002");
    EXPECT_EQ(mine, "SO240305-003") << qPrintable(msgs.last());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(db.number("select count(*) from aOutMemo"), 3);
    EXPECT_EQ(db.number("select count(distinct OutBase_No) from aOutMemo"), 3);
}

TEST(NumberingServer, TwoSavesAtOnceGetTwoNumbers)
{
    FirebirdServer* server = FirebirdServer::shared();
    // A server that cannot be started fails the test instead of skipping it, so the concurrent
    // case cannot drop out unnoticed.
    if (!server)
        FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
    twoSavesAtOnceGetTwoNumbers(server);
}

TEST(NumberingEmbedded, TwoSavesAtOnceGetTwoNumbers) { twoSavesAtOnceGetTwoNumbers(nullptr); }

}  // namespace PRADOMI_TEST_FILE
