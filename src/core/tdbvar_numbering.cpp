// Document numbers and master codes: the piece of SQL a save batch starts with, for each back-end,
// and the current unit's numbering formats.
//
// The dialect renders each piece (TSQLLang::NumberSql). SQL Server: the piece reads the largest
// number of the period under an exclusive table lock (with(TABLOCKX), held until the save batch
// commits), so two workstations saving the same kind never compute the same number. Firebird: the
// piece calls the kind's numbering procedure, which takes the unit's row of sNoLock first; the save
// executors run the whole save again when it meets another save's lock.

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "core/tdbvar_numbering.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_unit.h"
#include "core/companyinfor.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tdbvar_quote.h"

namespace {

// "Largest serial of prefix + datepart, plus one" over one column of the unit's rows.
TSerialShape serialOf(const QString& column, const QString& table, const QString& prefix, const QString& datepart,
                      int digits, int width, const QString& unit, bool lenCheck = false)
{
    // With digits 3, width 9, no prefix and date part 240315, the shape reads right(column,3) of
    // the rows starting 240315, and its variable is varchar(9). The width has to cover prefix,
    // date part and serial together, or the number would be cut when assigned.
    const QString d = QString::number(digits);
    const QString stem = lit(prefix) + QLatin1Char('+') + lit(datepart);
    TSerialShape s;
    s.type = QStringLiteral("varchar(") + QString::number(width) + QLatin1Char(')');
    s.serial = QStringLiteral("right(") + column + QLatin1Char(',') + d + QLatin1Char(')');
    s.table = table;
    s.where = column + QStringLiteral(" like ") + TSQLLang::LikeStem(prefix + datepart);
    if (lenCheck)  // numbers of another length are ignored
        s.where += QStringLiteral(" and len(") + column + QStringLiteral(")=") + QString::number(width);
    s.where += QStringLiteral(" and ComUnit_ID = ") + lit(unit);
    // The number used when the period has no row yet: digits - 1 zeros and a 1, so 3 digits give
    // '001' and 5 give '00001'. It must have the same length as later numbers, because right()
    // cuts the serial out by position.
    s.first = stem + QStringLiteral("+'") + QString(digits - 1, QLatin1Char('0')) + QStringLiteral("1' ");
    s.stem = stem + QStringLiteral(" +");
    s.digits = digits;
    return s;
}

// A date-numbered kind: the format decides the separator and the date part.
TSerialShape dateSerial(const QString& column, const QString& table, const QString& prefix, const QString& fmt,
                        const QDate& date, const QString& unit, bool lenCheck = false)
{
    const QString sep = fmt.contains(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    // Both date forms need nine characters: yyMMdd with 3 digits, or yyMM with 5. Prefix CK with
    // format YYMMDD-001 gives 2 + 1 + 9 = 12, as in CK240315-001.
    const int width = int(prefix.size() + sep.size()) + 9;
    // Only the text YYMMDD, in capitals, selects the daily form with its serial of 3 digits.
    // Whatever else the format holds, even nothing, falls through to the monthly form with 5
    // digits. The digits written in the format itself, such as 001, are not read.
    if (fmt.contains(QLatin1String("YYMMDD")))
        return serialOf(column, table, prefix, date.toString(QStringLiteral("yyMMdd")) + sep, 3, width, unit, lenCheck);
    return serialOf(column, table, prefix, date.toString(QStringLiteral("yyMM")) + sep, 5, width, unit, lenCheck);
}

// A serial of its own: a code or a number kept apart from the periods of the document kinds.
TSerialShape ownSerial(const QString& var, int width, const QString& column, int digits, const QString& table,
                       const QString& where, const QString& first, const QString& stem, bool select = true)
{
    // Unlike serialOf, nothing is derived here: the caller must keep digits, first and stem in
    // step. If first ends in a six-digit serial, digits has to be 6, or right() would pick up the
    // wrong part of the stored numbers.
    TSerialShape s;
    s.lead = QStringLiteral(" ");
    s.var = var;
    s.type = QStringLiteral("varchar(") + QString::number(width) + QLatin1Char(')');
    s.serial = QStringLiteral("right(") + column + QLatin1Char(',') + QString::number(digits) + QLatin1Char(')');
    s.table = table;
    s.where = where;
    s.first = first;
    s.stem = stem;
    s.digits = digits;
    s.select = select;
    return s;
}

QString dateArg(const QDate& date) { return TMVarsFormat::DateToText(date); }

// A kind numbered by its procedure over the unit and the date.
TNumberShape byDate(const char* proc, const QString& unit, const QDate& date,
                    std::function<std::optional<TSerialShape>()> serial)
{
    // The builders pass closures that capture their locals and parameters by reference, so a
    // closure may only run during the NumberSql call and must not be kept for later.
    return {QLatin1String(proc), {unit, dateArg(date)}, {}, std::move(serial)};
}

// One format column of cComUnit: "prefix;format". Nothing or ";" alone: no prefix and the kind's
// default; no ";": no prefix and all of it the format.
void splitFormat(const QString& column, const QString& def, QString& pre, QString& fmt)
{
    // "CK;YYMMDD-001" gives prefix CK and format YYMMDD-001, while "YYMM00001" gives no prefix and
    // is all format. The split is at the first semicolon, so a later one stays in the format.
    // "CK;" leaves the format empty, which dateSerial treats as monthly.
    const QString v = column.trimmed();
    if (v.isEmpty() || v == QLatin1String(";")) {
        pre.clear();
        fmt = def;
        return;
    }
    const qsizetype i = v.indexOf(QLatin1Char(';'));
    if (i < 0) {
        pre.clear();
        fmt = v;
    } else {
        pre = v.left(i);
        fmt = v.mid(i + 1);
    }
}

}  // namespace

// The date-numbered builders take prefix and format from CompanyInfor when they are called, so
// after a change of unit this has to run again before the next number is built; until then they go
// on with the earlier unit's formats.
bool TDBVarNumbering::LoadNumberFormats()
{
    struct Pair {
        const char* column;
        QString* pre;
        QString* fmt;
        const char* def;
    };
    TCompanyInfor& c = CompanyInfor;
    // The order of this table fixes both the select list and the index of each value read back. A
    // new kind needs only a row here, provided its column exists in cComUnit, since one missing
    // column would make the whole read fail.
    const Pair pairs[] = {
        {"Fix_Fmt", &c.FixPre, &c.FixFmt, "YYMMDD001"},
        {"InWare_Fmt", &c.InWarePre, &c.InWareFmt, "YYMMDD001"},
        {"OutBase_Fmt", &c.OutBasePre, &c.OutBaseFmt, "YYMM00001"},
        {"InDent_Fmt", &c.InDentPre, &c.InDentFmt, "YYMMDD001"},
        {"Price_Fmt", &c.PricePre, &c.PriceFmt, "YYMM00001"},
        {"Hold_Fmt", &c.HoldPre, &c.HoldFmt, "YYMM00001"},
        {"Pact_Fmt", &c.PactPre, &c.PactFmt, "YYMM00001"},
        {"Chk_Fmt", &c.ChkPre, &c.ChkFmt, "YYMMDD001"},
    };
    QStringList columns;
    for (const Pair& p : pairs)
        columns << QLatin1String(p.column);
    // Stays empty when the unit has no row. value(i) below then returns an empty string for each
    // index, and splitFormat turns that into the kind's default.
    QStringList values;
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        // A failed read keeps the formats as they were: defaults would number in the wrong form.
        if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + columns.join(QLatin1Char(','))
                                       + QStringLiteral(" from cComUnit where ComUnit_ID=?"),
                                {TDBVarUnit::CurComUnit_ID}))
            return false;
        // next() returns false both for no row and for a failed fetch, so lastError() has to tell
        // them apart. Without that test a broken connection would look like a missing unit and put
        // the defaults in place.
        if (q.next()) {
            for (int i = 0; i < int(columns.size()); ++i)
                values << q.value(i).toString();
        } else if (q.lastError().isValid()) {
            TMVarsSql::ReportReadError(q.lastQuery(), q);
            return false;
        }
        q.finish();
    }
    // CompanyInfor is written only from here on, after the read has fully succeeded, so the
    // formats of two units are never mixed.
    for (int i = 0; i < int(std::size(pairs)); ++i)
        splitFormat(values.value(i), QLatin1String(pairs[i].def), *pairs[i].pre, *pairs[i].fmt);
    // Receipts have no column of their own. The empty format makes dateSerial choose the monthly
    // form without a separator, and NewReceiptNoSql fills in the prefix at each call.
    c.ReceiptPre.clear();
    c.ReceiptFmt.clear();
    return true;
}

// With the default format the first number of March 2024 is 240300001, and the serial starts again
// with each month because the date part belongs to the search pattern.
QString TDBVarNumbering::NewOutNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_Out", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("OutBase_No"), QStringLiteral("aOutMemo"), CompanyInfor.OutBasePre,
                          CompanyInfor.OutBaseFmt, date, TDBVarUnit::CurComUnit_ID);
    }));
}

// A blank unit means the current one. For another unit, the rows counted are that unit's, but the
// T-SQL shape still takes prefix and format from CompanyInfor, which holds the current unit's
// settings.
QString TDBVarNumbering::NewInNoSql(const QString& unit, bool withSelect, const QDate& date)
{
    // The number is counted in the unit whose lots it is written into, on both back-ends.
    const QString u = unit.trimmed().isEmpty() ? TDBVarUnit::CurComUnit_ID : unit;
    return SQLLang.NumberSql(byDate("P_GetMaxNo_In", u, date, [&] {
        TSerialShape s = dateSerial(QStringLiteral("InWare_No"), QStringLiteral("aAuditor"), CompanyInfor.InWarePre,
                                    CompanyInfor.InWareFmt, date, u);
        s.select = withSelect;
        return s;
    }));
}

QString TDBVarNumbering::NewInNo2Sql(const QString& unit, const QDate& date)
{
    const QString u = unit.trimmed().isEmpty() ? TDBVarUnit::CurComUnit_ID : unit;
    return SQLLang.NumberSql(byDate("P_GetMaxNo_In", u, date, [&] {
        TSerialShape s = dateSerial(QStringLiteral("InWare_No"), QStringLiteral("aAuditor"), CompanyInfor.InWarePre,
                                    CompanyInfor.InWareFmt, date, u);
        // Same count as NewInNoSql under another variable name. T-SQL refuses to declare a
        // variable twice in one batch, so a save that already numbers something in @NewNo can take
        // this piece as well.
        s.var = QStringLiteral("@NewNoI");
        return s;
    }));
}

QString TDBVarNumbering::NewPactNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_Pact", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("Pact_No"), QStringLiteral("aPact"), CompanyInfor.PactPre, CompanyInfor.PactFmt,
                          date, TDBVarUnit::CurComUnit_ID);
    }));
}

// An empty result has several causes: the option is off, the customer is blank, the prefix could
// not be read, or none is set. The caller must test for it before building a batch on the returned
// text.
QString TDBVarNumbering::NewClientPactNoSql(const QString& clientId, const QDate& date)
{
    const QString client = clientId.trimmed();
    if (SysPara.PactFmtClient != QLatin1String("Y") || client.isEmpty())
        return {};
    QString prefix;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Pact_Prefix from aClient where ComUnit_ID =? and Client_ID=?"),
                                {TDBVarUnit::CurComUnit_ID, client}, prefix))
        return {};
    prefix = prefix.trimmed();
    if (prefix.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先设置该客户（需方）的合同前缀！\r\n操作提示：修改该客户，填写合同前缀！"));
        return {};
    }
    return SQLLang.NumberSql({QStringLiteral("P_GetMaxNo_PactClient"),
                              {TDBVarUnit::CurComUnit_ID, dateArg(date), client},
                              {QStringLiteral(", "), QStringLiteral(",")},
                              [&] {
                                  // Two digits of the year and a serial of 4, hence prefix length
                                  // + 6: prefix AB in 2024 starts at AB240001, eight characters,
                                  // and counts on through the year. The rows are chosen by prefix
                                  // and not by customer, so customers sharing a prefix share one
                                  // run.
                                  return serialOf(QStringLiteral("Pact_No"), QStringLiteral("aPact"), prefix,
                                                  date.toString(QStringLiteral("yy")), 4, int(prefix.size()) + 6,
                                                  TDBVarUnit::CurComUnit_ID);
                              }});
}

QString TDBVarNumbering::NewHoldNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_Hold", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("Hold_No"), QStringLiteral("aHold"), CompanyInfor.HoldPre, CompanyInfor.HoldFmt,
                          date, TDBVarUnit::CurComUnit_ID);
    }));
}

QString TDBVarNumbering::NewPriceNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_Price", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("Price_No"), QStringLiteral("aOutPrice"), CompanyInfor.PricePre,
                          CompanyInfor.PriceFmt, date, TDBVarUnit::CurComUnit_ID);
    }));
}

// Daily by default: 15 March 2024 starts at 240315001, and the 3 digits leave room for 999 numbers
// a day.
QString TDBVarNumbering::NewChkNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_Chk", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("Chk_No"), QStringLiteral("aCheck"), CompanyInfor.ChkPre, CompanyInfor.ChkFmt,
                          date, TDBVarUnit::CurComUnit_ID);
    }));
}

QString TDBVarNumbering::NewReceiptNoSql(const QDate& date)
{
    // Receipts take the purchase-order prefix and always the month form.
    CompanyInfor.ReceiptPre = CompanyInfor.InDentPre;
    // The prefix has to be copied before this call, since the closure reads it from ReceiptPre.
    // With prefix CG, March 2024 starts at CG240300001. The last argument turns on the length
    // test, so only rows of exactly 11 characters count.
    return SQLLang.NumberSql(byDate("P_GetMaxNo_Receipt", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("Receipt_No"), QStringLiteral("aReceipt"), CompanyInfor.ReceiptPre,
                          CompanyInfor.ReceiptFmt, date, TDBVarUnit::CurComUnit_ID, true);
    }));
}

QString TDBVarNumbering::NewInDentNoSql(const QDate& date)
{
    // The length test keeps out order numbers with something added. With width 9, a row 240315001A
    // has ten characters and is skipped; otherwise right(InDent_No,3) would return 01A as its
    // serial.
    return SQLLang.NumberSql(byDate("P_GETMAXNO_INDENT", TDBVarUnit::CurComUnit_ID, date, [&] {
        return dateSerial(QStringLiteral("InDent_No"), QStringLiteral("aIndent"), CompanyInfor.InDentPre,
                          CompanyInfor.InDentFmt, date, TDBVarUnit::CurComUnit_ID, true);
    }));
}

QString TDBVarNumbering::NewFixNoSql(const QString& clientTypeName, const QDate& date)
{
    // Leasing customers by month, large vehicles (when chosen) by year, across the repair orders
    // of every customer type of that kind.
    const auto byKind = [&](const QString& base, int digits, const QString& kindWord) {
        // The leasing base 租2403 with 4 digits starts at 租2403-0001, and the large-vehicle base 24
        // with 6 digits at 24-000001. kindWord goes into the pattern as it stands, without lit(),
        // so pass only fixed words that hold no quote.
        return ownSerial(QStringLiteral("@NewNo"), 15, QStringLiteral("Fix_No"), digits, QStringLiteral("V_bCarFix"),
                         QStringLiteral("ComUnit_ID = ") + lit(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and ClientType_Name like '%")
                             + kindWord + QStringLiteral("%' and Fix_No like ") + TSQLLang::LikeStem(base)
                             + QLatin1Char(' '),
                         lit(base + QLatin1Char('-') + QString(digits - 1, QLatin1Char('0')) + QLatin1Char('1'))
                             + QLatin1Char(' '),
                         lit(base + QLatin1Char('-')) + QLatin1Char('+'));
    };
    // The tests run in order: a type name holding both 租赁 and 大车 is numbered as leasing. The
    // large-vehicle series also needs BigFixNo set to Y; otherwise such a customer gets the
    // ordinary number below.
    const auto serial = [&]() -> std::optional<TSerialShape> {
        if (clientTypeName.contains(QStringLiteral("租赁")))
            return byKind(QStringLiteral("租") + date.toString(QStringLiteral("yyMM")), 4, QStringLiteral("租赁"));
        if (SysPara.BigFixNo == QLatin1String("Y") && clientTypeName.contains(QStringLiteral("大车")))
            return byKind(date.toString(QStringLiteral("yy")), 6, QStringLiteral("大车"));
        QString prefix = CompanyInfor.FixPre;
        // With ClientFixNo on, the type's abbreviation replaces the unit's prefix, so each
        // abbreviation has its own run; with it off, the ordinary types share one. A failed read
        // returns nullopt instead of a shape, so no order is numbered under the wrong prefix.
        if (SysPara.ClientFixNo == QLatin1String("Y")) {
            if (!TMVarsSql::GetSqlValue(QStringLiteral("select ClientType_CAbbr from cClientType where ClientType_Name=?"),
                                        {clientTypeName}, prefix))
                return std::nullopt;
            prefix = prefix.trimmed();
        }
        return dateSerial(QStringLiteral("Fix_No"), QStringLiteral("bCarFix"), prefix, CompanyInfor.FixFmt, date,
                          TDBVarUnit::CurComUnit_ID);
    };
    return SQLLang.NumberSql(
        {QStringLiteral("P_GetMaxNo_Fix"), {TDBVarUnit::CurComUnit_ID, dateArg(date), clientTypeName}, {}, serial});
}

// A yearly number for a repair order, kept in FixYear_No apart from Fix_No: 2024 starts at
// 24-000001. Its own variable lets it stand in the same batch as the piece that fills @NewNo.
QString TDBVarNumbering::NewFixYearNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_YearFix", TDBVarUnit::CurComUnit_ID, date, [&] {
        const QString yy = date.toString(QStringLiteral("yy"));
        return ownSerial(QStringLiteral("@YearNo"), 15, QStringLiteral("FixYear_No"), 6, QStringLiteral("bCarFix"),
                         QStringLiteral("ComUnit_ID = ") + lit(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and FixYear_No like ")
                             + TSQLLang::LikeStem(yy) + QLatin1Char(' '),
                         lit(yy + QStringLiteral("-000001")) + QLatin1Char(' '), lit(yy + QLatin1Char('-')) + QLatin1Char('+'));
    }));
}

QString TDBVarNumbering::NewMediCareNoSql(const QDate& date)
{
    return SQLLang.NumberSql(byDate("P_GetMaxNo_MediCare", TDBVarUnit::CurComUnit_ID, date, [&] {
        // The year is written in full, so 2024 starts at 2024-001. That fills varchar(8) exactly:
        // the serial cannot grow beyond 3 digits without widening the variable too.
        const QString yyyy = date.toString(QStringLiteral("yyyy"));
        return ownSerial(QStringLiteral("@NewNo"), 8, QStringLiteral("Care_No"), 3, QStringLiteral("gMediCare"),
                         QStringLiteral("ComUnit_ID = ") + lit(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and Care_No like ")
                             + TSQLLang::LikeStem(yyyy) + QLatin1Char(' '),
                         lit(yyyy + QStringLiteral("-001")) + QLatin1Char(' '), lit(yyyy + QLatin1Char('-')) + QLatin1Char('+'));
    }));
}

QString TDBVarNumbering::NewClientNoSql(const QString& clientType, bool withSelect)
{
    return SQLLang.NumberSql({QStringLiteral("P_GetMaxNo_Client"), {TDBVarUnit::CurComUnit_ID, clientType}, {QStringLiteral(",")}, [&] {
        // The walk-in client and the bad-goods client keep their own IDs.
        const QString t = lit(clientType);
        // Type 01 starts at 01000001. matebad001 must be excluded by name: with ten characters it
        // passes the length test, and its last six, bad001, are no number. gr001 has five
        // characters and would fail len > 6 anyway.
        return ownSerial(QStringLiteral("@NewNo"), 12, QStringLiteral("Client_ID"), 6, QStringLiteral("aClient"),
                         QStringLiteral("ComUnit_ID = ") + lit(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and ClientType_ID=") + t
                             + QStringLiteral(" and Client_ID<>'gr001' and Client_ID<>'matebad001' and len(Client_ID)>6 "),
                         t + QStringLiteral("+'000001'  "), t + QLatin1Char('+'), withSelect);
    }});
}

QString TDBVarNumbering::NewCardNoSql(const QString& cardType, const QString& clientType)
{
    // CardTypePre decides what follows the unit's card prefix: Y the card type, C the customer
    // type, anything else nothing. On-demand customers pass both as empty strings, so their cards
    // carry the unit's prefix alone.
    QString middle;
    if (SysPara.CardTypePre == QLatin1String("Y"))
        middle = cardType;
    else if (SysPara.CardTypePre == QLatin1String("C"))
        middle = clientType;
    return SQLLang.NumberSql({QStringLiteral("P_GetMaxNo_Card"), {TDBVarUnit::CurComUnit_ID, middle}, {QStringLiteral(",")}, [&] {
        // With prefix V and middle 02 the first card is V02000001. Six of the 20 characters are
        // the serial, which leaves 14 for the stem. Each stem counts separately within the unit.
        const QString stem = TDBVarUnit::LeaguerCard_Pre + middle;
        return ownSerial(QStringLiteral("@CardNo"), 20, QStringLiteral("Leaguer_Card"), 6, QStringLiteral("aClient"),
                         QStringLiteral("Leaguer_Card like ") + TSQLLang::LikeStem(stem) + QStringLiteral(" and ComUnit_ID=")
                             + lit(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and len(Leaguer_Card)>=6 "),
                         lit(stem) + QStringLiteral("+'000001'  "), lit(stem) + QLatin1Char('+'));
    }});
}

QString TDBVarNumbering::NewSupplierNoSql(bool withSelect)
{
    return SQLLang.NumberSql({QStringLiteral("P_GetMaxNo_Supply"), {TDBVarUnit::CurComUnit_ID}, {}, [&] {
        // The first supplier is 0300001. The level test matters beyond the prefix: the
        // opening-stock supplier qch001 has six characters and passes len > 5, but it is stored
        // with level 00, so its ending never enters the count.
        return ownSerial(QStringLiteral("@NewNo"), 12, QStringLiteral("SupplierCom_ID"), 5, QStringLiteral("cSupplierCom"),
                         QStringLiteral("ComUnit_ID = ") + lit(TDBVarUnit::CurComUnit_ID)
                             + QStringLiteral(" and Supplier_Level='03' and len(SupplierCom_ID)>5 "),
                         QStringLiteral("'03'+'00001'  "), QStringLiteral("'03'+"), withSelect);
    }});
}

QString TDBVarNumbering::NewSelfSupplyNoSql(const QString& supplyType, const QString& province, bool withSelect)
{
    return SQLLang.NumberSql({QStringLiteral("P_GetMaxNo_SelfSupply"),
                              {TDBVarUnit::CurComUnit_ID, supplyType, province},
                              {QStringLiteral(","), QStringLiteral(",")},
                              [&] {
                                  // Type 01 and province 01 start at 0101001, and each pair of
                                  // type and province has its own run within the unit. The pair is
                                  // matched on its own columns, while the length test drops values
                                  // too short to hold anything before the 3-digit serial.
                                  const QString stem = lit(supplyType) + QLatin1Char('+') + lit(province);
                                  return ownSerial(QStringLiteral("@SelfNo"), 12, QStringLiteral("SupplySelf_ID"), 3,
                                                   QStringLiteral("cSupplierCom"),
                                                   QStringLiteral("ComUnit_ID = ") + lit(TDBVarUnit::CurComUnit_ID)
                                                       + QStringLiteral(" and SupplyType_ID=") + lit(supplyType)
                                                       + QStringLiteral(" and Province_ID=") + lit(province)
                                                       + QStringLiteral(" and len(SupplySelf_ID)>3 "),
                                                   stem + QStringLiteral("+'001'  "), stem + QLatin1Char('+'), withSelect);
                              }});
}

// The goods, colour and unit-of-measure pieces are T-SQL on both back-ends.
QString TDBVarNumbering::NewMateIDSql(const QString& prefix)
{
    // Prefix FW starts at FW010001, not FW000001, and goes on from the largest last six digits.
    // There is no unit in the condition, so goods are numbered across all units together.
    // varchar(15) leaves nine characters for the prefix.
    const QString p = lit(prefix);
    TSerialShape s = ownSerial(QStringLiteral("@MateID"), 15, QStringLiteral("Material_ID"), 6, QStringLiteral("aMaterial"),
                               QStringLiteral("Material_ID like ") + TSQLLang::LikeStem(prefix) + QLatin1Char(' '),
                               p + QStringLiteral("+'010001'  "), p + QLatin1Char('+'));
    // Calling SerialSql directly, and not through NumberSql, is what keeps this piece T-SQL
    // whatever the back-end.
    s.lead.clear();
    return TSQLLang::SerialSql(s);
}

QString TDBVarNumbering::NewColorIDSql()
{
    // Colour IDs are plain integers: a largest ID of 7 gives 8. On an empty table max() is NULL
    // and so is NULL + 1, which the second step turns into 1. The lock has to be taken in this
    // same read, or two saves could both see 7.
    return QStringLiteral("declare @MateID int select @MateID=max(Color_ID)+1 from cColor with(TABLOCKX) "
                          " if (@MateID is NULL) select @MateID=1 select @MateID ");
}

QString TDBVarNumbering::NewMaterialUnitIDSql()
{
    // The whole ID is the serial, so where and stem are left unset and no right() is needed. The
    // first is 01, and two digits allow up to 99. The result goes into @MateID, which
    // saveWithNumber falls back on when no @NewNo came.
    TSerialShape s;
    s.var = QStringLiteral("@MateID");
    s.type = QStringLiteral("varchar(2)");
    s.serial = QStringLiteral("MaterialUnit_ID");
    s.table = QStringLiteral("cMaterialUnit");
    s.first = QStringLiteral("'01'  ");
    s.digits = 2;
    return TSQLLang::SerialSql(s);
}

bool TDBVarNumbering::NextInvoiceListPrintNo()
{
    const QString key = QStringLiteral("InvoiceListPrintNo");
    QString current;
    // A failed read must stop here. Taken for a blank value, it would start the numbering again at
    // 000002 and overwrite the stored number.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where upper(Para_ID)=upper(?)"), {key}, current))
        return false;
    current = current.trimmed();
    QString next;
    if (current.isEmpty()) {
        // The year comes from SysDate, and from this computer's clock only when SysDate has fewer
        // than four characters. In 2024 a blank parameter becomes 2024000002, ten characters like
        // the width passed to NextNumberTextW below.
        QString year = TMVarsFormat::SysDate.left(4);
        if (year.size() != 4)
            year = QString::number(QDate::currentDate().year());
        next = year + QStringLiteral("000002");
    } else {
        // An empty result means the stored text could not be counted up. The user is told and the
        // parameter stays as it is, so it can be corrected by hand.
        next = TMVarsFormat::NextNumberTextW(current, 10);
        if (next.isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("发票清单的打印编码“") + current + QStringLiteral("”不是数字，不能递增！"));
            return false;
        }
    }
    return TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(key, next));
}
