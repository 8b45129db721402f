// Dialect words, text builders, the quoting routine and the reading of batches and scripts.
#include <gtest/gtest.h>

#include <functional>

#include "core/setup.h"
#include "core/sqlsplit.h"
#include "core/tdbvar.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The back-end and its dialect object, restored at the end of the scope.
struct BackEnd {
    // Both globals are copied in the initialiser list, before the body overwrites them. The type
    // must be set first, because isFirebird() is asked right afterwards to choose the dialect.
    // "FB" gives the Firebird words; "SQL" and an empty type both give the SQL Server ones, as the
    // first table below expects.
    explicit BackEnd(const char* type) : saved(Setup.DBType), savedLang(SQLLang)
    {
        Setup.DBType = QString::fromLatin1(type);
        SQLLang = TSQLLang::forBackEnd(Setup.isFirebird());
    }
    // Runs on any exit from the scope, including the early return of a failed ASSERT. Guards that
    // overlap in one scope unwind in reverse order, so the outermost one puts back the values the
    // test started with.
    ~BackEnd()
    {
        Setup.DBType = saved;
        SQLLang = savedLang;
    }
    QString saved;
    TSQLLang savedLang;
};

TEST(Dialect, WordsOfBothBackEnds)
{
    // The words are matched by position, so this list, the rows and the list read back below must
    // keep the same order. A new word has to be added in the same place in each of them.
    struct Row { const char* type; QStringList words; };
    const Row rows[] = {
        {"FB", {";", "1900-01-01", " EXECUTE PROCEDURE ", " FIRST ", " CURRENT_DATE ", " delete from ", "(", ")", "TIMESTAMP", " trim "}},
        {"SQL", {"", "", " exec ", " top ", " getdate() ", " truncate table ", "", "", "datetime", " ltrim "}},
        {"", {"", "", " exec ", " top ", " getdate() ", " truncate table ", "", "", "datetime", " ltrim "}},
    };
    const TSQLLang saved = SQLLang;
    for (const Row& r : rows) {
        BackEnd be(r.type);
        TDBVar dbvar;
        // The words are read only after this call, so they must be right once SetSQLLang has run,
        // not just after the guard has filled the object.
        dbvar.SetSQLLang();
        const QStringList got = {SQLLang.StmtSep, SQLLang.EmptyDate, SQLLang.ExecWord, SQLLang.TopWord,
                                 SQLLang.CurDateWord, SQLLang.ClearTableWord, SQLLang.LParen, SQLLang.RParen,
                                 SQLLang.DateTimeType, SQLLang.TrimFunc};
        EXPECT_EQ(got, r.words) << r.type;
    }
    SQLLang = saved;
}

TEST(Dialect, TextBuilders)
{
    // The comparison is exact, blanks included: most builders pad their result with a space on
    // either side, while SubstrArgs returns bare arguments. Changing the padding breaks these rows
    // even where the server would read the same SQL.
    struct Row { const char* type; QString substr, cast, d10, d19, year, month, upper, other, len; };
    const Row rows[] = {
        {"FB", "Name from 1 for 3", " CAST(Num as varchar(20)) ",
         " CAST(substring(In_Date from 1 for 10) as char(10)) ", " CAST(substring(In_Date from 1 for 19) as char(19)) ",
         " EXTRACT(YEAR from In_Date) ", " EXTRACT(MONTH from In_Date) ", " EXTRACT(YYYY from In_Date) ",
         " EXTRACT(weekday from In_Date) ", " CHAR_LENGTH "},
        {"SQL", "Name,1,3", " convert(varchar(20),Num) ", " convert(char(10),In_Date,21) ",
         " convert(char(19),In_Date,21) ", " datepart(yyyy,In_Date) ", " datepart(m,In_Date) ",
         " datepart(YYYY,In_Date) ", " datepart(weekday,In_Date) ", " len "},
    };
    for (const Row& r : rows) {
        BackEnd be(r.type);
        const QString d = QStringLiteral("In_Date");
        EXPECT_EQ(SQLLang.SubstrArgs(QStringLiteral("Name"), QStringLiteral("1"), QStringLiteral("3")), r.substr);
        EXPECT_EQ(SQLLang.CastSql(QStringLiteral("Num"), QStringLiteral("varchar(20)")), r.cast);
        // The length decides how much of the timestamp survives: 10 characters hold a date such as
        // 2024-03-05, and 19 hold 2024-03-05 08:00:00. Firebird cuts the text with substring
        // before the cast, while SQL Server lets convert do it through the char length.
        EXPECT_EQ(SQLLang.DateToCharSql(10, d), r.d10);
        EXPECT_EQ(SQLLang.DateToCharSql(19, d), r.d19);
        EXPECT_EQ(SQLLang.DatePartSql(QStringLiteral("yyyy"), d), r.year);
        EXPECT_EQ(SQLLang.DatePartSql(QStringLiteral("m"), d), r.month);
        // Part names are matched with case. On Firebird "yyyy" becomes YEAR, but "YYYY" is not
        // recognised and goes through as written, just as "weekday" does in the next check. SQL
        // Server takes the part name unchanged in these rows.
        EXPECT_EQ(SQLLang.DatePartSql(QStringLiteral("YYYY"), d), r.upper);
        EXPECT_EQ(SQLLang.DatePartSql(QStringLiteral("weekday"), d), r.other);
        EXPECT_EQ(SQLLang.LenFuncSql(), r.len);
    }
    // Stays active to the end of the test. The second guard further down is laid over it and is
    // undone first, so the dialect returns to Firebird and then to the starting one.
    BackEnd fb("FB");
    for (const char* p : {"mm", "m"})
        EXPECT_EQ(SQLLang.DatePartSql(QString::fromLatin1(p), QStringLiteral("x")), QStringLiteral(" EXTRACT(MONTH from x) "));
    for (const char* p : {"dd", "d"})
        EXPECT_EQ(SQLLang.DatePartSql(QString::fromLatin1(p), QStringLiteral("x")), QStringLiteral(" EXTRACT(DAY from x) "));
    // BackEnd covers only the database type and the dialect object, so this setting has to be
    // saved and put back by hand.
    const QString savedDigits = SysPara.DigitNumOfNum;
    SysPara.DigitNumOfNum = QStringLiteral("0");
    EXPECT_EQ(SQLLang.CastNumSql(QStringLiteral("Num")), QStringLiteral("cast(Num as numeric(18,0))"));
    BackEnd ms("SQL");
    SysPara.DigitNumOfNum = QStringLiteral("2");
    // The setting becomes the scale of the cast: "0" gave numeric(18,0) above and "2" gives
    // numeric(18,2) here. The text has the same form on both back-ends.
    EXPECT_EQ(SQLLang.CastNumSql(QStringLiteral("Num")), QStringLiteral("cast(Num as numeric(18,2))"));
    SysPara.DigitNumOfNum = savedDigits;
}

// The statements that number, add and log in one save, as each back-end receives them.
TEST(Dialect, SaveShapesOfBothBackEnds)
{
    // Stands in for the caller's SQL that fetches a new number. It must turn up at the front of
    // the SQL Server text and be absent from the Firebird text, where a stored procedure does the
    // numbering.
    const QString mateId = QStringLiteral("declare @MateID int select @MateID ");
    struct Shape {
        const char* kind;
        // Takes the dialect as an argument, so one row describes a single call and the two texts
        // it must give. The expected texts hold Chinese characters and are therefore decoded as
        // UTF-8 before they are compared.
        std::function<QString(const TSQLLang&)> sql;
        const char* firebird;
        const char* sqlServer;
    };
    const Shape shapes[] = {
        {"numbered insert",
         [](const TSQLLang& l) {
             // The callback receives the placeholder for the number, not a number: :RltNo on
             // Firebird, where the query is closed with "into RltNo;", and @NewNo on SQL Server.
             // The literal 'a''b' is already quoted by the callback and must pass through without
             // being doubled again.
             return l.NumberedInsertSql(QStringLiteral(" select * from P_GetMaxNo_Supply('U1') "), [](const QString& no) {
                 return QStringLiteral(" insert into T(ID,Name)  values(") + no + QStringLiteral(",'a''b')");
             });
         },
         " select * from P_GetMaxNo_Supply('U1')  into RltNo;\n insert into T(ID,Name)  values(:RltNo,'a''b');\n",
         " select * from P_GetMaxNo_Supply('U1')  insert into T(ID,Name)  values(@NewNo,'a''b')"},
        {"numbered insert with a card",
         [](const TSQLLang& l) {
             // The card number takes two routes. Firebird embeds its query in the insert as a
             // bracketed subselect, so the callback gets "( <card no> )". SQL Server puts the
             // query text ahead of the insert and hands the callback the variable @CardNo.
             return l.NumberedInsertSql(QStringLiteral(" <client no> "), QStringLiteral(" <card no> "), QStringLiteral("@CardNo"),
                                        [](const QString& no, const QString& card) {
                                            return QStringLiteral(" insert into aClient(Client_ID,Leaguer_Card)  values(") + no
                                                   + QLatin1Char(',') + card + QStringLiteral(",'使用')");
                                        });
         },
         " <client no>  into RltNo;\n insert into aClient(Client_ID,Leaguer_Card)  values(:RltNo,( <card no> ),'使用');\n",
         " <client no>  <card no>  insert into aClient(Client_ID,Leaguer_Card)  values(@NewNo,@CardNo,'使用')"},
        {"service item", [&](const TSQLLang& l) { return l.NewServiceItemSql(QStringLiteral("洗'车"), QStringLiteral("XC"), mateId); },
         "select * from P_NewMaterial_Mini('', '洗''车', 'FW', '-','01', '', '0','', 'Y', '', 0, 'XC', 0, 0, '', '') into RltNo;",
         "declare @MateID int select @MateID  insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,"
         "Material_TinyType,Use_Flag,M_Abbr)  values(@MateID,'洗''车','FW','-','01','Y','XC')"},
        {"colour", [&](const TSQLLang& l) { return l.NewColorSql(QStringLiteral("红'色"), mateId); },
         "select * from P_NEWCOLOR('红''色') into RltNo;",
         "declare @MateID int select @MateID  insert into cColor(Color_ID,Color_Name)  values(@MateID,'红''色' )"},
        {"unit of measure", [&](const TSQLLang& l) { return l.NewMaterialUnitSql(QStringLiteral("个'"), mateId); },
         "select * from P_NewMaterialUnit('个''') into RltNo;",
         "declare @MateID int select @MateID  insert into cMaterialUnit(MaterialUnit_ID,MaterialUnit_Name)  values(@MateID,'个''' )"},
        {"parameter", [](const TSQLLang& l) { return l.ParaUpsertSql(QStringLiteral("K'1"), QStringLiteral("v'1")); },
         " EXECUTE PROCEDURE P_SPAEX('K''1', 'v''1'); ",
         " if (select count(*) from sPaEx where Para_ID = 'K''1') = 0  insert into sPaEx(Para_ID,Para_Name) "
         "values('K''1','v''1') else update sPaEx set Para_Name='v''1' where Para_ID = 'K''1' "},
        {"log line",
         [](const TSQLLang& l) {
             // Head and line are compared as one joined text. The row therefore fixes that @logID
             // is declared and set before the insert uses it, but not which of the two calls
             // supplies that part.
             return l.OpLogHead()
                    + l.OpLogSql(QStringLiteral("2024-03-05 08:00:00"), QStringLiteral("王'五"), QStringLiteral("删除 行'0 电脑PC1"));
         },
         " EXECUTE PROCEDURE P_SLOG('2024-03-05 08:00:00','王''五','删除 行''0 电脑PC1');",
         " declare @logID int  select @logID=max(logID)+1 from sLog  if (@logID is NULL) set @logID=1 insert into "
         "sLog(logID,Opr_Date,Operator_Name,Opr_Text)  values(@logID,'2024-03-05 08:00:00','王''五','删除 行''0 电脑PC1')"},
    };
    // forBackEnd returns a dialect by value, so this loop needs no BackEnd guard and leaves the
    // global dialect alone.
    for (bool fb : {true, false}) {
        const TSQLLang l = TSQLLang::forBackEnd(fb);
        for (const Shape& s : shapes)
            EXPECT_EQ(s.sql(l), QString::fromUtf8(fb ? s.firebird : s.sqlServer)) << s.kind;
    }
    // Firebird's colour and unit procedures find the row themselves; its log goes in slices of 50 lines.
    EXPECT_TRUE(TSQLLang::forBackEnd(true).NamedAddFinds());
    EXPECT_FALSE(TSQLLang::forBackEnd(false).NamedAddFinds());
    EXPECT_EQ(TSQLLang::forBackEnd(true).OpLogBatchLines(), 50);
    EXPECT_EQ(TSQLLang::forBackEnd(false).OpLogBatchLines(), 0);
}

TEST(Dialect, QuotingRoutine)
{
    struct Row { QString value, literal; };
    // An inner quote is doubled and one pair is put around the result, so a value of two quotes
    // becomes 4 + 2 = 6. Semicolons and comment marks stay as they are, because inside a literal
    // they are plain text. A NUL character is dropped: x, NUL, y gives 'xy'.
    const Row rows[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"O'Brien", "'O''Brien'"},
        {"''", "''''''"},
        {"a;b -- c", "'a;b -- c'"},
        {"药品'管理", "'药品''管理'"},
        {QStringLiteral("x") + QChar(0) + "y", "'xy'"},
    };
    for (bool fb : {true, false}) {
        const TSQLLang l = TSQLLang::forBackEnd(fb);
        for (const Row& r : rows)
            EXPECT_EQ(l.Quote(r.value), r.literal) << qPrintable(r.value);
    }
}

// Reduces the statements to their text, in order, so that a whole split can be compared with a
// list of strings.
QStringList texts(const QList<sqlsplit::Statement>& st)
{
    QStringList out;
    for (const auto& s : st)
        out << s.text;
    return out;
}

TEST(SqlText, BatchesSplitBetweenStatementsOnly)
{
    struct Row { QString batch; QStringList statements; bool terminator; };
    // A semicolon separates only in plain code: not in a literal, a quoted name, a comment, a
    // q'{...}' string or a begin...end body. The end of a case expression must not upset that
    // count, so the semicolon after it still splits. Statements keep their semicolon, and a
    // comment after one belongs to the next statement.
    const Row rows[] = {
        {"insert into T values (1)", {"insert into T values (1)"}, false},
        {"update T set s = 'a;b' where id = 1", {"update T set s = 'a;b' where id = 1"}, false},
        {"insert into T values ('x;y'); insert into T values ('it''s;');",
         {"insert into T values ('x;y');", "insert into T values ('it''s;');"}, true},
        {"insert into \"A;B\" values (1); -- note; here\ninsert into T values (2) /* ; */;",
         {"insert into \"A;B\" values (1);", "-- note; here\ninsert into T values (2) /* ; */;"}, true},
        {"if (exists(select 1 from T)) then begin update T set a = 1; delete from U; end insert into V values(1);",
         {"if (exists(select 1 from T)) then begin update T set a = 1; delete from U; end insert into V values(1);"}, true},
        {"update T set a = case when b = 1 then 2 else 3 end; update U set a = q'{;'}';",
         {"update T set a = case when b = 1 then 2 else 3 end;", "update U set a = q'{;'}';"}, true},
        {"  ;  ", {}, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(texts(sqlsplit::splitBatch(r.batch)), r.statements) << qPrintable(r.batch);
        // A semicolon inside a literal does not count, so the 'a;b' row expects false. The batch
        // holding only a semicolon expects true although it yields no statements, so the two
        // results cannot be derived from each other.
        EXPECT_EQ(sqlsplit::hasTerminator(r.batch), r.terminator) << qPrintable(r.batch);
    }
    EXPECT_TRUE(sqlsplit::containsWord(QStringLiteral("select a into RltNo;"), QStringLiteral("rltno")));
    EXPECT_FALSE(sqlsplit::containsWord(QStringLiteral("select 'into RltNo' from x"), QStringLiteral("RltNo")));
}

// Clause words, code and literal lengths are read as the server reads the text.
TEST(SqlText, WordsAndCodeOutsideLiterals)
{
    // The offset counts from zero, and -1 means not found. With topLevel set, words inside
    // brackets are passed over; without it the first match at any depth is returned.
    struct Row { const char* text; const char* words; bool topLevel; int at; };
    // The nested rows show the difference. The inner "group by" starts at 15 + 16 = 31 and the
    // outer one at 43, so a top-level search skips 31 and returns 43, or -1 when there is no outer
    // clause. Case and the white space between the words do not matter, and x_group is one word,
    // so it does not match.
    const Row rows[] = {
        {"select a from t group by a", "group by", true, 16},
        {"select a from t GROUP\n  BY a", "group by", true, 16},
        {"select 'a group by b' from t", "group by", true, -1},
        {"select a from t -- group by a\n", "group by", true, -1},
        {"select a from t /* order by a */", "order by", true, -1},
        {"select \"group by\" from t", "group by", true, -1},
        {"select q'{ order by }' from t", "order by", true, -1},
        {"select a from (select a from t group by a) group by a", "group by", true, 43},
        {"select a from (select a from t group by a) s", "group by", true, -1},
        {"select a from (select a from t group by a) s", "group by", false, 31},
        {"select a from t where x_group by", "group by", true, -1},
        {"select a into RltNo;", "into RltNo", false, 9},
        {"select 'into RltNo' from t", "into RltNo", false, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(sqlsplit::findWords(QString::fromUtf8(r.text), QString::fromUtf8(r.words), 0, r.topLevel), r.at) << r.text;
    // From a position on: the first "and" after the clause.
    const QString s = QStringLiteral("select a from t where b=1 and c='x and y' order by a and d=1");
    // The text has "and" at 26, at 35 inside the literal, and at 53. The search starts at "order",
    // position 42, so only the one at 53 may be returned.
    EXPECT_EQ(sqlsplit::findClause(s, QStringLiteral("and"), s.indexOf(QStringLiteral("order"))), s.lastIndexOf(QStringLiteral("and")));

    struct Code { const char* sql; const char* text; int at; };
    // The match must begin in code, but the searched text may itself contain a literal, as
    // Car_No<>'' does. It may also begin with a blank, which then counts in the offset: "
    // V_aOutMemo" is found at 13, the position of the space. Copies inside comments and literals
    // are passed over.
    const Code codes[] = {
        {"select * from V_aOutMemo where 1=1", " V_aOutMemo", 13},
        {"select * from t where n=' V_aOutMemo'", " V_aOutMemo", -1},
        {"select * from t /* and C_Seller */ where 1=1 and C_Seller='a'", "and C_Seller", 45},
        {"select * from t where a='and C_Seller' and C_Seller='a'", "and C_Seller", 39},
        {"select * from t where Car_No<>''", "Car_No<>''", 22},
    };
    for (const Code& c : codes)
        EXPECT_EQ(sqlsplit::indexOfCode(QString::fromUtf8(c.sql), QString::fromUtf8(c.text)), c.at) << c.sql;

    // Lengths are those of the value, not of the SQL text: 'it''s' counts as 4 because the doubled
    // quote is one character. The quoted name "long name" would be longer but is an identifier, so
    // it is left out.
    EXPECT_EQ(sqlsplit::longestLiteral(QStringLiteral("select 'abc', 'it''s' from t where \"long name\" = 'x'")), 4);
    EXPECT_EQ(sqlsplit::longestLiteral(QStringLiteral("select q'{abcdef}' from t -- 'a longer comment'")), 6);
    EXPECT_EQ(sqlsplit::longestLiteral(QStringLiteral("select 1 from t")), 0);
}

TEST(SqlText, BlocksAndWrappers)
{
    const auto st = sqlsplit::splitBatch(QStringLiteral("a(1); b(2); c(3)"));
    // The range is half open: 0 to 2 takes the statements at 0 and 1. SUSPEND hands the output row
    // to the caller, which is how RltNo gets out of the blocks that declare it.
    EXPECT_EQ(sqlsplit::fbBlock(st, 0, 2, sqlsplit::BlockKind::Plain),
              QStringLiteral("EXECUTE BLOCK AS begin a(1);\nb(2);\n SUSPEND; end"));
    EXPECT_EQ(sqlsplit::fbBlock(st, 0, 1, sqlsplit::BlockKind::ReturnsNo),
              QStringLiteral("EXECUTE BLOCK RETURNS (RltNo varchar(20)) AS begin a(1);\n SUSPEND; end"));
    // A later block receives the number found earlier through the parameter RltIn and copies it to
    // RltNo before its first statement, so that the statements can go on using that name. The end
    // index 5 is cut to the three statements there are, and c(3) gets the semicolon it lacked.
    EXPECT_EQ(sqlsplit::fbBlock(st, 2, 5, sqlsplit::BlockKind::CarriesNo),
              QStringLiteral("EXECUTE BLOCK (RltIn varchar(20) = ?) RETURNS (RltNo varchar(20)) AS begin "
                             "RltNo = :RltIn;\nc(3);\n SUSPEND; end"));
    // XACT_ABORT makes a run-time error roll back the whole transaction instead of letting the
    // batch carry on. NOCOUNT suppresses the row counts, which could otherwise reach the client
    // ahead of the selected number.
    EXPECT_EQ(sqlsplit::mssqlBatch(QStringLiteral("insert into T values(1) select @NewNo ")),
              QStringLiteral("SET XACT_ABORT ON; SET NOCOUNT ON; insert into T values(1) select @NewNo "));
}

// How the statements of a save batch run outside a block: "no" stands for the number parameter.
TEST(SqlText, SaveStatementsInTheirDirectForm)
{
    struct Row {
        QString statement;
        // Says whether a number is available to the batch. Without it, a statement that reads
        // :RltNo or selects into RltNo has no direct form, as two rows near the end of the table
        // show.
        bool withNo;
        bool direct;
        QString sql;
        QStringList args;
        bool returnsNo;
    };
    const QString c20 = QStringLiteral("cast(? as varchar(20))");
    // Literals travel as text with an explicit type. Those of a few characters are cast to
    // varchar(32), while the one of 40 characters below needs varchar(255).
    const QString c32 = QStringLiteral("cast(? as varchar(32))");
    // Literals are unquoted before they are bound, so 'it''s; 药' travels as it's; 药. Only
    // procedure calls and one-row inserts have their literals replaced; the update and the insert
    // from a select keep theirs. A trailing "into RltNo" is cut off and reported through
    // returnsNo, since it has meaning only inside a block.
    const Row rows[] = {
        // A procedure call: its plain literals become parameters, '' and NULL and expressions stay.
        {"select CUR_NO from P_AOUT('F', 12.5, -3, .5, '', NULL, 1+1, 'it''s; 药') into RltNo;", true, true,
         "select CUR_NO from P_AOUT(" + c32 + ", " + c32 + ", " + c32 + ", " + c32 + ", '', NULL, 1+1, " + c32 + ")",
         {"F", "12.5", "-3", ".5", "it's; 药"}, true},
        {"select CUR_NO from P_AOUT(:RltNo, 'A') into :RltNo", true, true,
         "select CUR_NO from P_AOUT(" + c20 + ", " + c32 + ")", {"no", "A"}, true},
        {"execute procedure P_BOOK('x', 1);", false, true, "execute procedure P_BOOK(" + c32 + ", " + c32 + ")", {"x", "1"}, false},
        {"select * from P_NEWCOLOR('" + QString(40, QLatin1Char('x')) + "') into RltNo;", true, true,
         "select * from P_NEWCOLOR(cast(? as varchar(255)))", {QString(40, QLatin1Char('x'))}, true},
        // A one-row insert: its plain literal values too.
        {"insert into T values ('' || :RltNo || '', 2, 'a');", true, true,
         "insert into T values ('' || " + c20 + " || '', " + c32 + ", " + c32 + ")", {"no", "2", "a"}, false},
        {"insert into \"T\" (a, \"B c\") values (-1.5, 'x') ;", false, true,
         "insert into \"T\" (a, \"B c\") values (" + c32 + ", " + c32 + ")", {"-1.5", "x"}, false},
        {"insert into T (a, b) select 1, 'x' from R", false, true, "insert into T (a, b) select 1, 'x' from R", {}, false},
        // Other statements go as written, the number made a parameter.
        {"update T set a = 'x' where b = :RltNo", true, true, "update T set a = 'x' where b = " + c20, {"no"}, false},
        {"update T set a = 'x' where b = 1", false, true, "update T set a = 'x' where b = 1", {}, false},
        {"select CUR_NO from P_NEWNO('Z') where 1 = 0 into RltNo;", true, true,
         "select CUR_NO from P_NEWNO('Z') where 1 = 0", {}, true},
        {"select 'into :RltNo' from T into RltNo", true, true, "select 'into :RltNo' from T", {}, true},
        // What needs a block.
        {"if (1 = 0) then delete from T;", true, false, {}, {}, false},
        {"RltNo = 'A1';", true, false, {}, {}, false},
        {"select a from T into :x;", true, false, {}, {}, false},
        {"select a from T into RltNo;", false, false, {}, {}, false},
        {"insert into T values (:RltNo);", false, false, {}, {}, false},
        {"insert into T values (RltNo);", true, false, {}, {}, false},
        {"select a from T", true, false, {}, {}, false},
        {"insert into T (a) values (1) returning ID into :RltNo;", true, false, {}, {}, false},
        {"execute procedure P_NEWNO('A') returning_values :RltNo;", true, false, {}, {}, false},
    };
    for (const Row& r : rows) {
        const auto d = sqlsplit::directStatement(r.statement, r.withNo);
        // Stops the test on a mismatch. Rows that expect no direct form leave the SQL and
        // arguments empty, so they are skipped after this check.
        ASSERT_EQ(d.has_value(), r.direct) << qPrintable(r.statement);
        if (!d)
            continue;
        EXPECT_EQ(d->sql, r.sql) << qPrintable(r.statement);
        QStringList args;
        for (const auto& a : d->args)
            args << (a.isNo ? QStringLiteral("no") : a.text);
        EXPECT_EQ(args, r.args) << qPrintable(r.statement);
        EXPECT_EQ(d->returnsNo, r.returnsNo) << qPrintable(r.statement);
    }
    // What counts as a procedure call alone.
    const auto call = [](const char* statement) {
        const auto d = sqlsplit::directStatement(QString::fromUtf8(statement), true);
        return d && d->call;
    };
    EXPECT_TRUE(call("select CUR_NO from P_AOUT('F') into RltNo"));
    EXPECT_TRUE(call("execute procedure P_BOOK('x', 1)"));
    // A where clause is enough to stop a select from a procedure counting as a call alone,
    // although it still has a direct form in the table above.
    EXPECT_FALSE(call("select CUR_NO from P_NEWNO('Z') where 1 = 0 into RltNo"));
    EXPECT_FALSE(call("select max(a) from T into RltNo"));
    EXPECT_FALSE(call("insert into T values (1)"));

    // Whether a batch runs statement by statement: calls with many literal arguments do, plain
    // inserts and calls of a few arguments stay in blocks.
    const QString salesLine = QStringLiteral(
        "select CUR_NO from P_AOUTMEMO_I('F','01','G1','',:RltNo,2,'2008-03-10',12.5,'01','',15,1,'ADMIN','李四','C1',"
        "1,'2008-03-10',0,'','',0,'','1900-01-01',0,0) into RltNo");
    const QString insert = QStringLiteral("insert into T values ('X1', 1, '阿莫西林', 2.5)");
    const QString book = QStringLiteral("execute procedure P_BOOK('阿莫西林', 1)");
    // Gives the number of direct statements, or -1 when the batch is to run in blocks. The
    // statements are joined by semicolons, so the last one has no terminator.
    const auto direct = [](const QStringList& batch) {
        const auto forms = sqlsplit::directBatch(sqlsplit::splitBatch(batch.join(QStringLiteral(";\n"))), true);
        return forms ? forms->size() : -1;
    };
    EXPECT_EQ(direct({salesLine, salesLine, salesLine}), 3);
    // The choice is made for the batch as a whole: two long calls take the two plain inserts
    // along. Of the 25 arguments in a sales line, 19 are literals that become parameters, 5 are ''
    // and one is the number.
    EXPECT_EQ(direct({insert, salesLine, insert, salesLine}), 4);
    EXPECT_EQ(direct({insert, insert, insert}), -1);
    EXPECT_EQ(direct({insert, book, insert, book}), -1);
    // An empty batch gives no list at all, rather than a list of length 0.
    EXPECT_EQ(direct({}), -1);
    // A batch that would pay but holds a statement that needs a block runs in blocks.
    EXPECT_EQ(direct({salesLine, salesLine, "if (1 = 0) then delete from T"}), -1);
    EXPECT_EQ(direct({salesLine, salesLine, "select a from T into :x"}), -1);
}

TEST(SqlText, ScriptsAsIsqlReadsThem)
{
    // "SET TERM ^ ;" makes ^ the terminator, so the semicolons in the body of P1 do not split it.
    // P2 comes after the semicolon has been restored, so there the splitter has to follow the
    // declarations and the begin...end body by itself.
    const QString script = QStringLiteral(
        "/* header */ SET SQL DIALECT 3;\n"
        "SET NAMES UTF8;\n"
        "create table T (a integer);\n"
        "SET TERM ^ ;\n"
        "create procedure P1 as begin insert into T values (1); end^\n"
        "SET TERM ; ^\n"
        "create or alter procedure P2 returns (x varchar(5)) as\n"
        "declare variable v integer;\n"
        "begin x = ';'; suspend; end;\n"
        "set generator G to 0;\n"
        "COMMIT WORK;\n"
        "commit;");
    // Dialect, character set, terminator and commit lines are carried out of the result, but "set
    // generator" is an SQL statement and must stay, so the word "set" alone decides nothing.
    // Unlike splitBatch, the texts come back without their terminators.
    EXPECT_EQ(sqlsplit::splitScript(script),
              QStringList({"create table T (a integer)",
                           "create procedure P1 as begin insert into T values (1); end",
                           "create or alter procedure P2 returns (x varchar(5)) as\n"
                           "declare variable v integer;\n"
                           "begin x = ';'; suspend; end",
                           "set generator G to 0"}));
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
