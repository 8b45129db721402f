// Exchange-file import, conversion scripts and data clearing on fixture files.

#include <gtest/gtest.h>

#include <QFile>

#include "admin/exchange.h"
#include "admin_fixture.h"
#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_sql.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A file as the exporter leaves it: closed by its end mark unless told otherwise.
QString writeFile(const QString& name, const QString& text, bool finished = true)
{
    // The cases reuse one name per extension, so an earlier file is removed before the new text is
    // written.
    const QString file = ::Setup.BakPath + QLatin1Char('/') + name;
    QFile::remove(file);
    TMVarsFiles::WriteTextFile(text, file);
    // The mark has to come last, because it is computed from the bytes that precede it.
    if (finished)
        admin::FinishExchangeFile(file);
    return file;
}

// The name value holds a semicolon inside its quotes, so every import of this statement also shows
// that quoted semicolons do not cut it. MidType_ID is left out on purpose: the import is expected
// to fill it in.
QString tiny(const QString& id) 
{
    return QStringLiteral("insert into cMaterialTinyType(MaterialBigType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                          "values('B1', '%1', 'n; m');")
        .arg(id);
}

}  // namespace

// Pins where an exchange text is split into pieces, for Firebird and for SQL Server. Blanks
// matter, since each piece is compared exactly.
TEST(ExchangeText, HowATextIsCut)
{
    struct Case {
        const char* name;
        bool firebird;
        QString text;
        QStringList pieces;
    };
    // Builds 25 delete and insert pairs with no semicolons, for the SQL Server check after the
    // table.
    QString deletes;
    for (int i = 0; i < 25; ++i)
        deletes += QStringLiteral("delete from T where A=%1 insert into T values(%1) ").arg(i);
    // In the first case the opening piece ends right at its semicolon, while later ones end after
    // a semicolon and a blank. So "c;d; " stays whole, as no blank follows its first semicolon. In
    // "blank rest" the leftover blank makes no piece of its own. In the "if" layouts each " if "
    // starts a new piece and keeps its leading blank.
    const QList<Case> cases = {
        {"semicolons", true, QStringLiteral(" a;b; c;d; e"), {QStringLiteral(" a;"), QStringLiteral("b; "), QStringLiteral("c;d; "), QStringLiteral("e")}},
        {"a literal holds a semicolon", true, QStringLiteral(" x 'p; q'; y"), {QStringLiteral(" x 'p; q';"), QStringLiteral(" y")}},
        {"blank rest", true, QStringLiteral(" a; b;  "), {QStringLiteral(" a;"), QStringLiteral(" b; ")}},
        {"if layout", true, QStringLiteral(" d; e; if x then a; if y then b; "),
         {QStringLiteral(" d;"), QStringLiteral(" e;"), QStringLiteral(" if x then a;"), QStringLiteral(" if y then b; ")}},
        {"if layout on SQL Server", false, QStringLiteral(" delete from T if 1=1 insert  if 2=2 insert"),
         {QStringLiteral(" delete from T"), QStringLiteral(" if 1=1 insert "), QStringLiteral(" if 2=2 insert")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(admin::CutExchangeText(c.text, c.firebird), c.pieces) << c.name;
    // SQL Server: ten "delete" blocks a piece.
    const QStringList pieces = admin::CutExchangeText(deletes, false);
    // 25 blocks at ten a piece give 10, 10 and 5. The assertion stops the test before the pieces
    // are indexed.
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].count(QStringLiteral("delete")), 10);
    EXPECT_EQ(pieces[1].count(QStringLiteral("delete")), 10);
    EXPECT_EQ(pieces[2].count(QStringLiteral("delete")), 5);
    // Joining the pieces must give back the input, so that no character is lost or doubled at a
    // cut.
    EXPECT_EQ(pieces.join(QString()), deletes);
}

// Imports one file per case and checks the last message and the rows gained. Four refusals come
// first and the one good file last.
TEST(ExchangeImport, FixtureFiles)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    const auto count = [&] { return a.db->number(QStringLiteral("select count(*) from cMaterialTinyType where MaterialBigType_ID='B1'")); };
    // Taken once, before all cases. Each case's gain is measured from here, so a case that adds
    // rows must stand after those expecting 0.
    const long long before = count();

    struct Case {
        const char* name;
        bool checkUnit;
        QString ext;
        QString text;
        QString message;
        long long added;
        // Defaults to true so that only the case about a missing end mark has to say otherwise.
        bool finished = true;
    };
    // The "cut short" file does carry a proper end mark, so it passes that check and fails only at
    // its third statement. T1 and T2 have been tried by then, and a gain of 0 shows that they were
    // rolled back. Its message ends with the failing statement, without the leading blank. The
    // file without a mark holds the same two good inserts, yet is refused with a different
    // message.
    const QList<Case> cases = {
        {"another unit's file", true, PrnInfor.DistFileExt, QStringLiteral("/*02*/\n") + tiny(QStringLiteral("T1")),
         QStringLiteral("接收失败：单位编号不一致，不是本单位的数据，请与分发数据的单位联系！"), 0},
        {"a code file with business data", false, PrnInfor.CodeFileExt,
         tiny(QStringLiteral("T1")) + QStringLiteral(" insert into X select * from aOutMemo; "),
         QStringLiteral("文件里含有非法数据，请选择正确的代码文件！"), 0},
        {"cut short: the whole file rolls back", true, PrnInfor.DistFileExt,
         QStringLiteral("/*01*/\n") + tiny(QStringLiteral("T1")) + QLatin1Char(' ') + tiny(QStringLiteral("T2"))
             + QStringLiteral(" insert into cMaterialTinyType(MaterialBigType_ID, MaterialTiny"),
         admin::ExchangeFileRefusedMessage() + QStringLiteral("\r\ninsert into cMaterialTinyType(MaterialBigType_ID, MaterialTiny"), 0},
        {"a file without its end mark", true, PrnInfor.DistFileExt,
         QStringLiteral("/*01*/\n") + tiny(QStringLiteral("T1")) + QLatin1Char(' ') + tiny(QStringLiteral("T2")),
         admin::ExchangeFileCutMessage(), 0, false},
        {"the unit's file", true, PrnInfor.DistFileExt,
         QStringLiteral("/*01*/\n") + tiny(QStringLiteral("T1")) + QLatin1Char(' ') + tiny(QStringLiteral("T2")),
         QStringLiteral("数据导入成功！"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.msgs.clear();
        admin::ImportExchangeFile(c.checkUnit, c.ext, writeFile(QStringLiteral("in.") + c.ext, c.text, c.finished));
        EXPECT_EQ(a.msgs.last(), c.message);
        EXPECT_EQ(count() - before, c.added);
    }
    // The middle category is filled in after a successful import.
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from cMaterialTinyType where MidType_ID is null")), 0);
    // The import wrote no MidType_ID for T1 and T2, so both rows hold the "-" that was filled in
    // afterwards.
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from cMaterialTinyType where MaterialBigType_ID='B1' and MidType_ID='-'")), 2);
}

// Sends awkward byte sequences through an import and expects the stored text to equal what the
// program's own file decoding makes of them.
TEST(ExchangeImport, ValuesReadAsTheProgramReadsTextFiles)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    // The value is kept as raw bytes, since a pair without a mapping could not be written down as
    // a QString.
    struct Case {
        const char* name;
        QByteArray value;
    };
    // The blank before the 2 in the first value also ends the hex escape; without it, \xCF2 would
    // be read as a single escape.
    const QList<Case> cases = {
        {"GBK characters among ASCII", QByteArray("1\xC4\xFB\xC1\xCF 2")},
        {"a pair GBK does not map", QByteArray("X\xAA\xA1Y")},
        {"carriage returns", QByteArray("A\r\r\nB")},
    };
    const QString file = ::Setup.BakPath + QStringLiteral("/values.") + PrnInfor.DistFileExt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as bytes through QFile, so no text conversion touches the value on its way into
        // the file. The delete lets each pass replace the row B9 of the pass before.
        f.write("/*01*/ \r\n delete from cMaterialBigType where 1=1  and MaterialBigType_ID='B9'; "
                " insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) Values('B9','"
                + c.value + "'); \r\n");
        f.close();
        ASSERT_TRUE(admin::FinishExchangeFile(file));
        a.msgs.clear();
        admin::ImportExchangeFile(false, PrnInfor.DistFileExt, file);
        ASSERT_EQ(a.msgs.last(), QStringLiteral("数据导入成功！"));
        QString expected = gbk::decodeFile(c.value);
        // Only the pair \r\n becomes \n. For "A\r\r\nB" the first carriage return stays, giving A,
        // \r, \n, B.
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        EXPECT_EQ(sqlrows::text(*a.db, QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID='B9'")),
                  expected);
    }
}

// Dumps a table to a script, runs the script over a changed table and compares the rows, then
// proves that a failing script changes nothing.
TEST(ConversionScript, DumpThenRunRoundTrips)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    // Text, whole number, fraction, date and date-time text are all present, because the dump
    // treats a null differently by column type.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("create table TConv (Name varchar(40), Qty integer, Amt double precision, "
                                                  "Day_Date date, Input_DateTime varchar(30))")));
    // The doubled quote stores O'Brien, so the dump has to double it again. The time carries the
    // 上午 marker that is checked after the run.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into TConv values ('O''Brien \"x\"', 3, 1.5, '2026-02-03', '2026-02-03 上午 09:10')")));
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into TConv values ('空数', null, null, null, null)")));
    const QString file = ::Setup.BakPath + QStringLiteral("/conv.zlvt");
    admin::DumpTableSql(QStringLiteral("TConv"), file);
    const QString text = TMVarsFiles::ReadTextFile(file);
    EXPECT_TRUE(text.startsWith(QStringLiteral("delete from TConv;\n")));
    // Nulls do not survive the dump: numbers become 0, the date becomes 1900-01-01 and the
    // date-time text becomes empty.
    EXPECT_TRUE(text.contains(QStringLiteral("Values('空数','0','0','1900-01-01','');"))) << text.toStdString();

    // The script starts with a delete, so this third row must be gone afterwards and the count
    // back at 2.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into TConv values ('extra', 1, 1, null, null)")));
    EXPECT_TRUE(admin::RunScriptFile(file));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TConv")), 2);
    // The first row returns with its quotes intact, but its time has lost the 上午 marker:
    // "2026-02-03 上午 09:10" is now "2026-02-03 09:10".
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TConv where Name='O''Brien \"x\"' and Qty=3 and Amt=1.5 "
                                          "and Day_Date='2026-02-03' and Input_DateTime='2026-02-03 09:10'")),
              1);
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TConv where Name='空数' and Qty=0 and Amt=0 and Day_Date='1900-01-01'")), 1);

    // A script that fails on its last line leaves everything as it was.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // One column with two values is an error in any SQL database, so the script fails only after
    // its delete and its good inserts.
    f.write("insert into TConv(Name) Values('a','b');\r\n");
    f.close();
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into TConv values ('kept', 1, 1, null, null)")));
    EXPECT_FALSE(admin::RunScriptFile(file));
    // Two rows from the earlier run plus "kept" make 3. Without a rollback, the script's own
    // delete would have removed "kept".
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TConv")), 3);
    EXPECT_FALSE(admin::RunScriptFile(::Setup.BakPath + QStringLiteral("/missing.zlvt")));
}

// Checks the refusal on a client, a no to the first question, and a full clearing on the server.
TEST(DataClearing, ClearCodes)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TMVarsSql::ExecSql(QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo) values('01', 1, 'X1', 1)"));
    ::Setup.ServerName = QStringLiteral("192.0.2.7");
    EXPECT_FALSE(admin::ClearCodes());
    EXPECT_EQ(a.msgs.last(), QStringLiteral("对不起，基于安全的考虑，客户端不能执行此操作，请在服务器上执行！"));
    ::Setup.ServerName = QStringLiteral("127.0.0.1");
    a.msgs.clear();
    a.msgs.answer(IDNO);
    EXPECT_FALSE(admin::ClearCodes());
    // A no to the first question ends the matter: no further dialog appears and the sales line is
    // still there.
    EXPECT_EQ(a.msgs.shown.size(), 1);
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from aOutMemo")), 1);
    a.msgs.clear();
    // The first yes starts the clearing. The two later questions may be declined and the call
    // still succeeds.
    for (int ans : {IDYES, IDNO, IDNO})
        a.msgs.answer(ans);
    EXPECT_TRUE(admin::ClearCodes());
    EXPECT_EQ(a.msgs.last(), QStringLiteral("代码初始化成功！"));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from aOutMemo")), 0);
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from aMaterial")), 0);
    // The blanks around the table names make the search match whole names only. Kind M includes
    // the material categories, while kind A must leave aMaterial out.
    EXPECT_TRUE(admin::ClearBusinessSql(QLatin1Char('M')).contains(QStringLiteral(" cMaterialBigType ")));
    EXPECT_FALSE(admin::ClearBusinessSql(QLatin1Char('A')).contains(QStringLiteral(" aMaterial ")));
}

// Clears a client's points and checks where the correction is booked, what is logged, and that a
// second attempt finds nothing to clear.
TEST(DataClearing, ClearClientScore)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // Client C1: two documents; the balance sits on each document's first line.
    for (const char* row : {"1, 'D1', 1, 'C1', 30", "2, 'D1', 2, 'C1', 99", "3, 'D2', 1, 'C1', 12", "4, 'D2', 2, 'C1', 50"})
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, Client_ID2, "
                                                      "Balance_Integral) values('01', %1)")
                                           .arg(QString::fromLatin1(row))));
    // Client C2 has lines but none is a first line.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, Client_ID2, "
                                                  "Balance_Integral) values('01', 5, 'D3', 2, 'C2', 8)")));
    // Sums a client's points by the same rule, first lines only.
    const auto sumOf = [&](const char* client) {
        return a.db->number(QStringLiteral("select cast(sum(Balance_Integral) as integer) from aOutMemo where RowNo=1 and Client_ID2='%1'")
                                .arg(QString::fromLatin1(client)));
    };
    struct Case {
        const char* name;
        const char* client;
        QList<int> answers;
        bool result;
        QString message;
    };
    // The order matters: "already zero" repeats the call for C1 and relies on "clears" having run
    // just before. C3 has no lines at all and gets the same answer. When the user says no, the
    // question itself remains the last message.
    const QList<Case> cases = {
        {"answered no", "C1", {IDNO}, false, QStringLiteral("确实要将当前客户的积分清零吗？")},
        {"clears", "C1", {IDYES}, true, QStringLiteral(" 客户编号为C1的积分清零成功！")},
        {"already zero", "C1", {IDYES}, false, QStringLiteral("积分已为零")},
        {"no points", "C3", {IDYES}, false, QStringLiteral("积分已为零")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.msgs.clear();
        for (int ans : c.answers)
            a.msgs.answer(ans);
        EXPECT_EQ(admin::ClearClientScore(QString::fromLatin1(c.client)), c.result);
        EXPECT_EQ(a.msgs.last(), c.message);
    }
    EXPECT_EQ(sumOf("C1"), 0);
    // The later document's first line took it: the other lines are untouched.
    EXPECT_EQ(a.db->number(QStringLiteral("select cast(Balance_Integral as integer) from aOutMemo where Order_ID=3")), -30);
    EXPECT_EQ(a.db->number(QStringLiteral("select cast(Balance_Integral as integer) from aOutMemo where Order_ID=4")), 50);
    // The log names the balance before clearing, with two decimals, and the client.
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from sLog where Opr_Text containing '积分:42.00被清零' and Opr_Text containing '客户编号:C1'")), 1);
}

}  // namespace PRADOMI_TEST_FILE
