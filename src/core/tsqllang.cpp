#include "core/tsqllang.h"

#include "core/globals.h"
#include "core/sqlsplit.h"
#include "core/tdbvar.h"
#include "core/tsyspara.h"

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
        l.ExecWord = QStringLiteral(" exec ");
        l.TopWord = QStringLiteral(" top ");
        l.CurDateWord = QStringLiteral(" getdate() ");
        l.ClearTableWord = QStringLiteral(" truncate table ");
        l.DateTimeType = QStringLiteral("datetime");
        l.TrimFunc = QStringLiteral(" ltrim ");
    }
    return l;
}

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

QString literalTooLong(const QString& sql)
{
    // A statement shorter than the limit cannot hold a longer literal: most are never scanned.
    if (!SQLLang.firebird || sql.size() <= FbMaxLiteralChars || sqlsplit::longestLiteral(sql) <= FbMaxLiteralChars)
        return {};
    return QStringLiteral("内容过长：单项文字不能超过%1个字符，未执行！").arg(FbMaxLiteralChars);
}

void TDBVar::SetSQLLang() { SQLLang = TSQLLang::forBackEnd(Setup.isFirebird()); }

QString TDBVar::SubstrArgs(const QString& expr, const QString& start, const QString& length)
{
    if (Setup.isFirebird())
        return expr + QStringLiteral(" from ") + start + QStringLiteral(" for ") + length;
    return expr + QLatin1Char(',') + start + QLatin1Char(',') + length;
}

QString TDBVar::CastSql(const QString& expr, const QString& type)
{
    if (Setup.isFirebird())
        return QStringLiteral(" CAST(") + expr + QStringLiteral(" as ") + type + QStringLiteral(") ");
    return QStringLiteral(" convert(") + type + QLatin1Char(',') + expr + QStringLiteral(") ");
}

QString TDBVar::DateToCharSql(int n, const QString& expr)
{
    const QString len = QString::number(n);
    if (Setup.isFirebird())
        return QStringLiteral(" CAST(substring(") + expr + QStringLiteral(" from 1 for ") + len
               + QStringLiteral(") as char(") + len + QStringLiteral(")) ");
    return QStringLiteral(" convert(char(") + len + QStringLiteral("),") + expr + QStringLiteral(",21) ");
}

QString TDBVar::DatePartSql(const QString& part, const QString& expr)
{
    if (!Setup.isFirebird())
        return QStringLiteral(" datepart(") + part + QLatin1Char(',') + expr + QStringLiteral(") ");
    QString p = part;
    if (part == QLatin1String("yyyy"))
        p = QStringLiteral("YEAR");
    else if (part == QLatin1String("mm") || part == QLatin1String("m"))
        p = QStringLiteral("MONTH");
    else if (part == QLatin1String("dd") || part == QLatin1String("d"))
        p = QStringLiteral("DAY");
    return QStringLiteral(" EXTRACT(") + p + QStringLiteral(" from ") + expr + QStringLiteral(") ");
}

QString TDBVar::LenFuncSql()
{
    return Setup.isFirebird() ? QStringLiteral(" CHAR_LENGTH ") : QStringLiteral(" len ");
}

QString TDBVar::CastNumSql(const QString& expr)
{
    const QString digits = SysPara.DigitNumOfNum.isEmpty() ? QStringLiteral("3") : SysPara.DigitNumOfNum;
    return QStringLiteral("cast(") + expr + QStringLiteral(" as numeric(18,") + digits
           + QStringLiteral("))");
}
