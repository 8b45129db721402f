/*
 * Builds the pieces of SQL text that differ between Firebird and SQL Server, so that callers can
 * write one statement for both. The global SQLLang holds the words of the back-end in use, and its
 * methods choose their form by the firebird flag; nothing here runs a statement. Expressions,
 * column names and types are inserted as given, while plain values go through Quote. The longer
 * builders produce document numbers, inserts that use a new number, and log or parameter writes;
 * several rely on variables that the surrounding batch must declare.
 */
#include "core/tsqllang.h"

#include "core/setup.h"
#include "core/sqlsplit.h"
#include "core/tdbvar.h"
#include "core/tsyspara.h"

// Speaks Firebird until SetSQLLang replaces it, so text built before that call has Firebird
// syntax.
TSQLLang SQLLang = TSQLLang::forBackEnd(true);

TSQLLang TSQLLang::forBackEnd(bool fb)
{
    TSQLLang l;
    l.firebird = fb;
    if (fb) {
        l.StmtSep = QStringLiteral(";");
        l.EmptyDate = QStringLiteral("1900-01-01");
        l.ExecWord = QStringLiteral(" EXECUTE PROCEDURE ");
        l.TopWord = QStringLiteral(" FIRST ");
        l.CurDateWord = QStringLiteral(" CURRENT_DATE ");
        l.ClearTableWord = QStringLiteral(" delete from ");
        l.LParen = QStringLiteral("(");
        l.RParen = QStringLiteral(")");
        l.DateTimeType = QStringLiteral("TIMESTAMP");
        l.TrimFunc = QStringLiteral(" trim ");
    } else {
        // Members not set in this branch keep the values a new TSQLLang has. The blanks around the
        // words let callers join them to other text directly.
        l.ExecWord = QStringLiteral(" exec ");
        l.TopWord = QStringLiteral(" top ");
        l.CurDateWord = QStringLiteral(" getdate() ");
        // Not a full equal of delete: truncate also resets an identity column and is refused for a
        // table that a foreign key refers to.
        l.ClearTableWord = QStringLiteral(" truncate table ");
        l.DateTimeType = QStringLiteral("datetime");
        l.TrimFunc = QStringLiteral(" ltrim ");
    }
    return l;
}

// Returns the value with its enclosing quotes: O'Brien becomes 'O''Brien', and an empty value
// becomes a pair of quotes. Callers must not add quotes of their own.
QString quoteSqlLiteral(const QString& value, bool firebird)
{
    Q_UNUSED(firebird);  // both back-ends: standard literals, only the quote is special
    QString s;
    s.reserve(value.size() + 2);
    s += QLatin1Char('\'');
    for (QChar c : value) {
        if (c == QLatin1Char('\''))
            s += QLatin1String("''");
        else if (c.unicode() != 0)  // a NUL cannot be stored in a text column; drop it
            s += c;
    }
    s += QLatin1Char('\'');
    return s;
}

QString TSQLLang::Quote(const QString& value) const { return quoteSqlLiteral(value, firebird); }

// Returns an empty string when the statement may run, otherwise the message to show in place of
// running it. A literal of exactly FbMaxLiteralChars still passes, and SQL Server statements are
// not checked.
QString literalTooLong(const QString& sql)
{
    // A statement shorter than the limit cannot hold a longer literal: most are never scanned.
    if (!SQLLang.firebird || sql.size() <= FbMaxLiteralChars || sqlsplit::longestLiteral(sql) <= FbMaxLiteralChars)
        return {};
    return QStringLiteral("内容过长：单项文字不能超过%1个字符，未执行！").arg(FbMaxLiteralChars);
}

// Must run after Setup knows the back-end and again whenever that changes, since SQLLang is a
// snapshot.
void TDBVar::SetSQLLang() { SQLLang = TSQLLang::forBackEnd(Setup.isFirebird()); }

// Gives only what stands between the parentheses of substring: "x from 1 for 4" on Firebird,
// "x,1,4" on SQL Server.
QString TSQLLang::SubstrArgs(const QString& expr, const QString& start, const QString& length) const
{
    if (firebird)
        return expr + QStringLiteral(" from ") + start + QStringLiteral(" for ") + length;
    return expr + QLatin1Char(',') + start + QLatin1Char(',') + length;
}

QString TSQLLang::CastSql(const QString& expr, const QString& type) const
{
    if (firebird)
        return QStringLiteral(" CAST(") + expr + QStringLiteral(" as ") + type + QStringLiteral(") ");
    return QStringLiteral(" convert(") + type + QLatin1Char(',') + expr + QStringLiteral(") ");
}

// Gives the first n characters of a date written year first: 10 keeps yyyy-mm-dd, 7 keeps yyyy-mm.
// On SQL Server, style 21 fixes that order and char(n) cuts off the rest.
QString TSQLLang::DateToCharSql(int n, const QString& expr) const
{
    const QString len = QString::number(n);
    if (firebird)
        return QStringLiteral(" CAST(substring(") + expr + QStringLiteral(" from 1 for ") + len
               + QStringLiteral(") as char(") + len + QStringLiteral(")) ");
    return QStringLiteral(" convert(char(") + len + QStringLiteral("),") + expr + QStringLiteral(",21) ");
}

QString TSQLLang::DatePartSql(const QString& part, const QString& expr) const
{
    if (!firebird)
        return QStringLiteral(" datepart(") + part + QLatin1Char(',') + expr + QStringLiteral(") ");
    // The SQL Server short forms are translated, so "mm" gives EXTRACT(MONTH from ...). Any other
    // part passes unchanged and must be a word that EXTRACT knows; the comparison is
    // case-sensitive.
    QString p = part;
    if (part == QLatin1String("yyyy"))
        p = QStringLiteral("YEAR");
    else if (part == QLatin1String("mm") || part == QLatin1String("m"))
        p = QStringLiteral("MONTH");
    else if (part == QLatin1String("dd") || part == QLatin1String("d"))
        p = QStringLiteral("DAY");
    return QStringLiteral(" EXTRACT(") + p + QStringLiteral(" from ") + expr + QStringLiteral(") ");
}

QString TSQLLang::LenFuncSql() const { return firebird ? QStringLiteral(" CHAR_LENGTH ") : QStringLiteral(" len "); }

QString TSQLLang::CastNumSql(const QString& expr) const
{
    return QStringLiteral("cast(") + expr + QStringLiteral(" as numeric(18,") + CastNumDigits() + QStringLiteral("))");
}

QString TSQLLang::CastNumDigits() const
{
    // The digits are inserted into the type as text, so a blank setting would give invalid SQL; 3
    // is used then, as in numeric(18,3).
    return SysPara.DigitNumOfNum.isEmpty() ? QStringLiteral("3") : SysPara.DigitNumOfNum;
}

// Firebird counts a number added to a date as days. With d and 7 the results are (d+7) and
// dateadd(day,7,d); the parentheses keep the sum whole inside a larger expression.
QString TSQLLang::AddDaysSql(const QString& date, const QString& days) const
{
    if (firebird)
        return QLatin1Char('(') + date + QLatin1Char('+') + days + QLatin1Char(')');
    return QStringLiteral("dateadd(day,") + days + QLatin1Char(',') + date + QLatin1Char(')');
}

QString TSQLLang::NumberSql(const TNumberShape& shape) const
{
    if (!firebird) {
        // Both a missing serial function and one that returns no shape end in an empty string, so
        // the caller must be ready for no statement.
        const std::optional<TSerialShape> serial = shape.serial ? shape.serial() : std::nullopt;
        return serial ? SerialSql(*serial) : QString();
    }
    QString s = QStringLiteral(" select * from ") + shape.proc + QLatin1Char('(');
    for (int i = 0; i < int(shape.args.size()); ++i) {
        // Separator i - 1 stands before argument i, and a missing one becomes a comma. With proc
        // P, arguments A and B and no separators the text is: select * from P('A', 'B').
        if (i > 0)
            s += shape.argSeps.value(i - 1, QStringLiteral(", "));
        s += Quote(shape.args.at(i));
    }
    return s + QStringLiteral(") ");
}

// Takes the highest serial plus one and pads it with zeros. With 4 digits and a maximum of 12, the
// variable becomes 13, REPLICATE adds 4 - 2 = 2 zeros, and the number ends in 0013. With no
// matching row the maximum is NULL and s.first is used as it stands. After 9999 the count is 4 - 5
// = -1, which leads to the error.
QString TSQLLang::SerialSql(const TSerialShape& s)
{
    const QString d = QString::number(s.digits);
    // TABLOCKX keeps other sessions from reading the same maximum, but only until the transaction
    // ends, so the insert that uses the number must be in the same transaction.
    QString t = s.lead + QStringLiteral("declare ") + s.var + QLatin1Char(' ') + s.type + QStringLiteral(" select ") + s.var
                + QStringLiteral("=max(") + s.serial + QStringLiteral(")+1 from ") + s.table + QStringLiteral(" with(TABLOCKX) ");
    if (!s.where.isEmpty())
        t += QStringLiteral("where ") + s.where;
    // REPLICATE with a negative count leaves the variable NULL: the save must not go on then.
    t += QStringLiteral(" if (") + s.var + QStringLiteral(" is NULL) select ") + s.var + QLatin1Char('=') + s.first
         + QStringLiteral("else select ") + s.var + QLatin1Char('=') + s.stem + QStringLiteral("REPLICATE(0,") + d
         + QStringLiteral("-len(") + s.var + QStringLiteral("))+convert(varchar,") + s.var + QStringLiteral(") ")
         + QStringLiteral(" if (") + s.var
         + QStringLiteral(" is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) ");
    if (s.select)
        t += QStringLiteral("select ") + s.var + QLatin1Char(' ');
    return t;
}

// Makes a quoted SQL Server pattern for texts that begin with stem. Wildcards in the stem are
// bracketed to match themselves: A_1 becomes 'A[_]1%'.
QString TSQLLang::LikeStem(const QString& stem)
{
    QString pattern;
    for (QChar c : stem) {
        if (c == QLatin1Char('[') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            pattern += c;
    }
    return quoteSqlLiteral(pattern + QLatin1Char('%'), false);
}

// The callback receives the name of the variable that holds the number, not the number itself. On
// Firebird the enclosing block must declare RltNo; on SQL Server the number text must declare and
// fill @NewNo.
QString TSQLLang::NumberedInsertSql(const QString& number, const std::function<QString(const QString&)>& insert) const
{
    if (firebird)
        return number + QStringLiteral(" into RltNo;\n") + insert(QStringLiteral(":RltNo")) + QStringLiteral(";\n");
    return number + insert(QStringLiteral("@NewNo"));
}

// On Firebird the second query is placed inside the insert as a subquery and secondVar is not
// used. On SQL Server it runs before the insert and must leave its result in secondVar.
QString TSQLLang::NumberedInsertSql(const QString& number, const QString& second, const QString& secondVar,
                                    const std::function<QString(const QString&, const QString&)>& insert) const
{
    if (firebird)
        return number + QStringLiteral(" into RltNo;\n")
               + insert(QStringLiteral(":RltNo"), QLatin1Char('(') + second + QLatin1Char(')')) + QStringLiteral(";\n");
    return number + second + insert(QStringLiteral("@NewNo"), secondVar);
}

// On SQL Server mateId must declare and fill @MateID ahead of the insert. Firebird ignores mateId:
// the procedure's result goes into RltNo, which the enclosing block must declare.
QString TSQLLang::NewServiceItemSql(const QString& name, const QString& abbr, const QString& mateId) const
{
    if (firebird)
        return QStringLiteral("select * from P_NewMaterial_Mini('', ") + Quote(name)
               + QStringLiteral(", 'FW', '-','01', '', '0','', 'Y', '', 0, ") + Quote(abbr)
               + QStringLiteral(", 0, 0, '', '') into RltNo;");
    return mateId
           + QStringLiteral(" insert into aMaterial(Material_ID,Material_Name,Material_BigType,"
                            "MidType_ID,Material_TinyType,Use_Flag,M_Abbr)  values(@MateID,")
           + Quote(name) + QStringLiteral(",'FW','-','01','Y',") + Quote(abbr) + QLatin1Char(')');
}

QString TSQLLang::NewColorSql(const QString& name, const QString& mateId) const
{
    if (firebird)
        return QStringLiteral("select * from P_NEWCOLOR(") + Quote(name) + QStringLiteral(") into RltNo;");
    return mateId + QStringLiteral(" insert into cColor(Color_ID,Color_Name)  values(@MateID,") + Quote(name)
           + QStringLiteral(" )");
}

QString TSQLLang::NewMaterialUnitSql(const QString& name, const QString& mateId) const
{
    if (firebird)
        return QStringLiteral("select * from P_NewMaterialUnit(") + Quote(name) + QStringLiteral(") into RltNo;");
    return mateId + QStringLiteral(" insert into cMaterialUnit(MaterialUnit_ID,MaterialUnit_Name)  values(@MateID,")
           + Quote(name) + QStringLiteral(" )");
}

// True where the three builders above call a stored procedure; on SQL Server they append a plain
// insert that does not look for an existing name.
bool TSQLLang::NamedAddFinds() const { return firebird; }

QString TSQLLang::ParaUpsertSql(const QString& key, const QString& value) const
{
    const QString k = Quote(key), v = Quote(value);
    if (firebird)
        return QStringLiteral(" EXECUTE PROCEDURE P_SPAEX(") + k + QStringLiteral(", ") + v + QStringLiteral("); ");
    // Counts the rows for the key, then inserts when there are none and updates otherwise, so one
    // text serves both new and existing parameters.
    return QStringLiteral(" if (select count(*) from sPaEx where Para_ID = ") + k + QStringLiteral(") = 0 ")
           + QStringLiteral(" insert into sPaEx(Para_ID,Para_Name) values(") + k + QLatin1Char(',') + v
           + QLatin1Char(')') + QStringLiteral(" else update sPaEx set Para_Name=") + v
           + QStringLiteral(" where Para_ID = ") + k + QLatin1Char(' ');
}

QString TSQLLang::OpLogSql(const QString& date, const QString& oper, const QString& text) const
{
    if (firebird)
        return QStringLiteral(" EXECUTE PROCEDURE P_SLOG(") + Quote(date) + QLatin1Char(',') + Quote(oper)
               + QLatin1Char(',') + Quote(text) + QStringLiteral(");");
    // An empty sLog gives a NULL maximum, so numbering starts at 1. The if covers only the set;
    // the insert runs in either case.
    return QStringLiteral(" select @logID=max(logID)+1 from sLog ")
           + QStringLiteral(" if (@logID is NULL) set @logID=1 insert into sLog(logID,Opr_Date,Operator_Name,Opr_Text) ")
           + QStringLiteral(" values(@logID,") + Quote(date) + QLatin1Char(',') + Quote(oper) + QLatin1Char(',')
           + Quote(text) + QLatin1Char(')');
}

// Must stand once at the head of a SQL Server batch: the log statements share @logID, and T-SQL
// refuses a second declaration of the same variable.
QString TSQLLang::OpLogHead() const { return firebird ? QString() : QStringLiteral(" declare @logID int "); }

int TSQLLang::OpLogBatchLines() const { return firebird ? 50 : 0; }
