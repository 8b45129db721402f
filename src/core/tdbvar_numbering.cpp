// Document numbers and master codes: the piece of SQL a save batch starts with, for each back-end,
// and the current unit's numbering formats.
//
// SQL Server: the piece reads the largest number of the period under an exclusive table lock
// (with(TABLOCKX), held until the save batch commits), so two workstations saving the same kind
// never compute the same number. A serial that outgrows its width stops the batch with an error.
// Firebird: the piece calls the kind's numbering procedure, which takes the unit's row of sNoLock
// first; the save executors run the whole save again when it meets another save's lock.

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tdbvar_quote.h"

namespace {


// A T-SQL LIKE literal for "starts with stem": the pattern characters of the stem stand for
// themselves.
QString likeStem(const QString& stem)
{
    QString pattern;
    for (QChar c : stem) {
        if (c == QLatin1Char('[') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            pattern += c;
    }
    return lit(pattern + QLatin1Char('%'));
}

// The call of a numbering procedure: " select * from P('a', 'b') ".
QString fbCall(const QString& proc, const QStringList& args, const QString& sep = QStringLiteral(", "))
{
    QStringList quoted;
    for (const QString& a : args)
        quoted << lit(a);
    return QStringLiteral(" select * from ") + proc + QLatin1Char('(') + quoted.join(sep) + QStringLiteral(") ");
}

// Refuses a number whose serial no longer fits its width: REPLICATE with a negative count left
// the variable NULL, and the save must not go on without a number.
QString overflowGuard(const QString& var)
{
    return QStringLiteral(" if (") + var
           + QStringLiteral(" is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) ");
}

// T-SQL of "largest serial of the stem prefix + datepart, plus one", left-padded to digits.
struct SerialSql {
    QString var = QStringLiteral("@NewNo");
    QString column;
    QString table;
    QString prefix;
    QString datepart;
    int digits = 3;
    int width = 0;          // declared length of the variable
    QString unit;
    bool lenCheck = false;  // numbers of another length are ignored
    bool select = true;     // the batch returns the number

    QString text() const
    {
        const QString d = QString::number(digits);
        const QString stem = lit(prefix) + QLatin1Char('+') + lit(datepart);
        const QString first = stem + QStringLiteral("+'") + QString(digits - 1, QLatin1Char('0')) + QStringLiteral("1' ");
        QString s = QStringLiteral("declare ") + var + QStringLiteral(" varchar(") + QString::number(width)
                    + QStringLiteral(") select ") + var + QStringLiteral("=max(right(") + column + QLatin1Char(',') + d
                    + QStringLiteral("))+1 from ") + table + QStringLiteral(" with(TABLOCKX) where ") + column
                    + QStringLiteral(" like ") + likeStem(prefix + datepart);
        if (lenCheck)
            s += QStringLiteral(" and len(") + column + QStringLiteral(")=") + QString::number(width);
        s += QStringLiteral(" and ComUnit_ID = ") + lit(unit) + QStringLiteral(" if (") + var
             + QStringLiteral(" is NULL) select ") + var + QLatin1Char('=') + first + QStringLiteral("else select ")
             + var + QLatin1Char('=') + stem + QStringLiteral(" +REPLICATE(0,") + d + QStringLiteral("-len(") + var
             + QStringLiteral("))+convert(varchar,") + var + QStringLiteral(") ") + overflowGuard(var);
        if (select)
            s += QStringLiteral("select ") + var + QLatin1Char(' ');
        return s;
    }
};

// A date-numbered kind: the format decides the separator and the date part.
SerialSql dateSerial(const QString& column, const QString& table, const QString& prefix, const QString& fmt,
                     const QDate& date, const QString& unit)
{
    SerialSql s;
    s.column = column;
    s.table = table;
    s.prefix = prefix;
    s.unit = unit;
    const QString sep = fmt.contains(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    s.width = int(prefix.size() + sep.size()) + 9;
    if (fmt.contains(QLatin1String("YYMMDD"))) {
        s.datepart = date.toString(QStringLiteral("yyMMdd")) + sep;
        s.digits = 3;
    } else {
        s.datepart = date.toString(QStringLiteral("yyMM")) + sep;
        s.digits = 5;
    }
    return s;
}

// One format column of cComUnit: "prefix;format". Nothing or ";" alone: no prefix and the kind's
// default; no ";": no prefix and all of it the format.
void splitFormat(const QString& column, const QString& def, QString& pre, QString& fmt)
{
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

QString dateArg(const QDate& date) { return TMVars::DateToText(date); }

}  // namespace

bool TDBVar::LoadNumberFormats()
{
    struct Pair {
        const char* column;
        QString* pre;
        QString* fmt;
        const char* def;
    };
    TCompanyInfor& c = CompanyInfor;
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
    QStringList values;
    {
        QSqlQuery q(MVars->Connection());
        q.setForwardOnly(true);
        // A failed read keeps the formats as they were: defaults would number in the wrong form.
        if (!MVars->OpenSql(q, QStringLiteral("select ") + columns.join(QLatin1Char(','))
                                   + QStringLiteral(" from cComUnit where ComUnit_ID=?"),
                            {CurComUnit_ID}))
            return false;
        if (q.next()) {
            for (int i = 0; i < int(columns.size()); ++i)
                values << q.value(i).toString();
        } else if (q.lastError().isValid()) {
            MVars->ReportReadError(q.lastQuery(), q);
            return false;
        }
        q.finish();
    }
    for (int i = 0; i < int(std::size(pairs)); ++i)
        splitFormat(values.value(i), QLatin1String(pairs[i].def), *pairs[i].pre, *pairs[i].fmt);
    c.ReceiptPre.clear();
    c.ReceiptFmt.clear();
    return true;
}

QString TDBVar::NewOutNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Out"), {CurComUnit_ID, dateArg(date)});
    return dateSerial(QStringLiteral("OutBase_No"), QStringLiteral("aOutMemo"), CompanyInfor.OutBasePre,
                      CompanyInfor.OutBaseFmt, date, CurComUnit_ID)
        .text();
}

QString TDBVar::NewInNoSql(const QString& unit, bool withSelect, const QDate& date)
{
    // The number is counted in the unit whose lots it is written into, on both back-ends.
    const QString u = unit.trimmed().isEmpty() ? CurComUnit_ID : unit;
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_In"), {u, dateArg(date)});
    SerialSql s = dateSerial(QStringLiteral("InWare_No"), QStringLiteral("aAuditor"), CompanyInfor.InWarePre,
                             CompanyInfor.InWareFmt, date, u);
    s.select = withSelect;
    return s.text();
}

QString TDBVar::NewInNo2Sql(const QString& unit, const QDate& date)
{
    const QString u = unit.trimmed().isEmpty() ? CurComUnit_ID : unit;
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_In"), {u, dateArg(date)});
    SerialSql s = dateSerial(QStringLiteral("InWare_No"), QStringLiteral("aAuditor"), CompanyInfor.InWarePre,
                             CompanyInfor.InWareFmt, date, u);
    s.var = QStringLiteral("@NewNoI");
    return s.text();
}

QString TDBVar::NewPactNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Pact"), {CurComUnit_ID, dateArg(date)});
    return dateSerial(QStringLiteral("Pact_No"), QStringLiteral("aPact"), CompanyInfor.PactPre,
                      CompanyInfor.PactFmt, date, CurComUnit_ID)
        .text();
}

QString TDBVar::NewClientPactNoSql(const QString& clientId, const QDate& date)
{
    const QString client = clientId.trimmed();
    if (SysPara.PactFmtClient != QLatin1String("Y") || client.isEmpty())
        return {};
    QString prefix;
    if (!MVars->GetSqlValue(QStringLiteral("select Pact_Prefix from aClient where ComUnit_ID =? and Client_ID=?"),
                            {CurComUnit_ID, client}, prefix))
        return {};
    prefix = prefix.trimmed();
    if (prefix.isEmpty()) {
        MVars->ShowInfo(QStringLiteral("请先设置该客户（需方）的合同前缀！\r\n操作提示：修改该客户，填写合同前缀！"));
        return {};
    }
    if (Setup.isFirebird())
        return QStringLiteral(" select * from P_GetMaxNo_PactClient(") + lit(CurComUnit_ID) + QStringLiteral(", ")
               + lit(dateArg(date)) + QLatin1Char(',') + lit(client) + QStringLiteral(") ");
    SerialSql s;
    s.column = QStringLiteral("Pact_No");
    s.table = QStringLiteral("aPact");
    s.prefix = prefix;
    s.datepart = date.toString(QStringLiteral("yy"));
    s.digits = 4;
    s.width = int(prefix.size()) + 6;
    s.unit = CurComUnit_ID;
    return s.text();
}

QString TDBVar::NewHoldNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Hold"), {CurComUnit_ID, dateArg(date)});
    return dateSerial(QStringLiteral("Hold_No"), QStringLiteral("aHold"), CompanyInfor.HoldPre,
                      CompanyInfor.HoldFmt, date, CurComUnit_ID)
        .text();
}

QString TDBVar::NewPriceNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Price"), {CurComUnit_ID, dateArg(date)});
    return dateSerial(QStringLiteral("Price_No"), QStringLiteral("aOutPrice"), CompanyInfor.PricePre,
                      CompanyInfor.PriceFmt, date, CurComUnit_ID)
        .text();
}

QString TDBVar::NewChkNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Chk"), {CurComUnit_ID, dateArg(date)});
    return dateSerial(QStringLiteral("Chk_No"), QStringLiteral("aCheck"), CompanyInfor.ChkPre,
                      CompanyInfor.ChkFmt, date, CurComUnit_ID)
        .text();
}

QString TDBVar::NewReceiptNoSql(const QDate& date)
{
    // Receipts take the purchase-order prefix and always the month form.
    CompanyInfor.ReceiptPre = CompanyInfor.InDentPre;
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Receipt"), {CurComUnit_ID, dateArg(date)});
    SerialSql s = dateSerial(QStringLiteral("Receipt_No"), QStringLiteral("aReceipt"), CompanyInfor.ReceiptPre,
                             CompanyInfor.ReceiptFmt, date, CurComUnit_ID);
    s.lenCheck = true;
    return s.text();
}

QString TDBVar::NewInDentNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GETMAXNO_INDENT"), {CurComUnit_ID, dateArg(date)});
    SerialSql s = dateSerial(QStringLiteral("InDent_No"), QStringLiteral("aIndent"), CompanyInfor.InDentPre,
                             CompanyInfor.InDentFmt, date, CurComUnit_ID);
    s.lenCheck = true;
    return s.text();
}

QString TDBVar::NewFixNoSql(const QString& clientTypeName, const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Fix"), {CurComUnit_ID, dateArg(date), clientTypeName});
    // Leasing customers by month, large vehicles (when chosen) by year, across the repair orders
    // of every customer type of that kind.
    const auto byKind = [&](const QString& base, int digits, const QString& kindWord) {
        const QString d = QString::number(digits);
        return QStringLiteral(" declare @NewNo varchar(15) select @NewNo=max(right(Fix_No,") + d
               + QStringLiteral("))+1 from V_bCarFix with(TABLOCKX) where ComUnit_ID = ") + lit(CurComUnit_ID)
               + QStringLiteral(" and ClientType_Name like '%") + kindWord + QStringLiteral("%' and Fix_No like ")
               + likeStem(base) + QStringLiteral("  if (@NewNo is NULL) select @NewNo=")
               + lit(base + QLatin1Char('-') + QString(digits - 1, QLatin1Char('0')) + QLatin1Char('1'))
               + QStringLiteral(" else select @NewNo=") + lit(base + QLatin1Char('-')) + QStringLiteral("+REPLICATE(0,")
               + d + QStringLiteral("-len(@NewNo))+convert(varchar,@NewNo) ") + overflowGuard(QStringLiteral("@NewNo"))
               + QStringLiteral("select @NewNo ");
    };
    if (clientTypeName.contains(QStringLiteral("租赁")))
        return byKind(QStringLiteral("租") + date.toString(QStringLiteral("yyMM")), 4, QStringLiteral("租赁"));
    if (SysPara.BigFixNo == QLatin1String("Y") && clientTypeName.contains(QStringLiteral("大车")))
        return byKind(date.toString(QStringLiteral("yy")), 6, QStringLiteral("大车"));
    QString prefix = CompanyInfor.FixPre;
    if (SysPara.ClientFixNo == QLatin1String("Y")) {
        if (!MVars->GetSqlValue(QStringLiteral("select ClientType_CAbbr from cClientType where ClientType_Name=?"),
                                {clientTypeName}, prefix))
            return {};
        prefix = prefix.trimmed();
    }
    return dateSerial(QStringLiteral("Fix_No"), QStringLiteral("bCarFix"), prefix, CompanyInfor.FixFmt, date,
                      CurComUnit_ID)
        .text();
}

QString TDBVar::NewFixYearNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_YearFix"), {CurComUnit_ID, dateArg(date)});
    const QString yy = date.toString(QStringLiteral("yy"));
    return QStringLiteral(" declare @YearNo varchar(15) select @YearNo=max(right(FixYear_No,6))+1 from bCarFix "
                          "with(TABLOCKX) where ComUnit_ID = ")
           + lit(CurComUnit_ID) + QStringLiteral(" and FixYear_No like ") + likeStem(yy)
           + QStringLiteral("  if (@YearNo is NULL) select @YearNo=") + lit(yy + QStringLiteral("-000001"))
           + QStringLiteral(" else select @YearNo=") + lit(yy + QLatin1Char('-'))
           + QStringLiteral("+REPLICATE(0,6-len(@YearNo))+convert(varchar,@YearNo) ")
           + overflowGuard(QStringLiteral("@YearNo")) + QStringLiteral("select @YearNo ");
}

QString TDBVar::NewMediCareNoSql(const QDate& date)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_MediCare"), {CurComUnit_ID, dateArg(date)});
    const QString yyyy = date.toString(QStringLiteral("yyyy"));
    return QStringLiteral(" declare @NewNo varchar(8) select @NewNo=max(right(Care_No,3))+1 from gMediCare "
                          "with(TABLOCKX) where ComUnit_ID = ")
           + lit(CurComUnit_ID) + QStringLiteral(" and Care_No like ") + likeStem(yyyy)
           + QStringLiteral("  if (@NewNo is NULL) select @NewNo=") + lit(yyyy + QStringLiteral("-001"))
           + QStringLiteral(" else select @NewNo=") + lit(yyyy + QLatin1Char('-'))
           + QStringLiteral("+REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo) ")
           + overflowGuard(QStringLiteral("@NewNo")) + QStringLiteral("select @NewNo ");
}

QString TDBVar::NewClientNoSql(const QString& clientType, bool withSelect)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Client"), {CurComUnit_ID, clientType}, QStringLiteral(","));
    // The walk-in client and the bad-goods client keep their own IDs.
    const QString t = lit(clientType);
    QString s = QStringLiteral(" declare @NewNo varchar(12) select @NewNo=max(right(Client_ID,6))+1 from aClient "
                               "with(TABLOCKX) where ComUnit_ID = ")
                + lit(CurComUnit_ID) + QStringLiteral(" and ClientType_ID=") + t
                + QStringLiteral(" and Client_ID<>'gr001' and Client_ID<>'matebad001' and len(Client_ID)>6 "
                                 " if (@NewNo is NULL) select @NewNo=")
                + t + QStringLiteral("+'000001'  else select @NewNo=") + t
                + QStringLiteral("+REPLICATE(0,6-len(@NewNo))+convert(varchar,@NewNo) ")
                + overflowGuard(QStringLiteral("@NewNo"));
    if (withSelect)
        s += QStringLiteral("select @NewNo ");
    return s;
}

QString TDBVar::NewCardNoSql(const QString& cardType, const QString& clientType)
{
    QString middle;
    if (SysPara.CardTypePre == QLatin1String("Y"))
        middle = cardType;
    else if (SysPara.CardTypePre == QLatin1String("C"))
        middle = clientType;
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Card"), {CurComUnit_ID, middle}, QStringLiteral(","));
    const QString stem = LeaguerCard_Pre + middle;
    return QStringLiteral(" declare @CardNo varchar(20) select @CardNo=max(right(Leaguer_Card,6))+1 from aClient "
                          "with(TABLOCKX) where Leaguer_Card like ")
           + likeStem(stem) + QStringLiteral(" and ComUnit_ID=") + lit(CurComUnit_ID)
           + QStringLiteral(" and len(Leaguer_Card)>=6  if (@CardNo is NULL) select @CardNo=") + lit(stem)
           + QStringLiteral("+'000001'  else select @CardNo=") + lit(stem)
           + QStringLiteral("+REPLICATE(0,6-len(@CardNo))+convert(varchar,@CardNo) ")
           + overflowGuard(QStringLiteral("@CardNo")) + QStringLiteral("select @CardNo ");
}

QString TDBVar::NewSupplierNoSql(bool withSelect)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_Supply"), {CurComUnit_ID});
    QString s = QStringLiteral(" declare @NewNo varchar(12) select @NewNo=max(right(SupplierCom_ID,5))+1 from cSupplierCom "
                               "with(TABLOCKX) where ComUnit_ID = ")
                + lit(CurComUnit_ID)
                + QStringLiteral(" and Supplier_Level='03' and len(SupplierCom_ID)>5  if (@NewNo is NULL) "
                                 "select @NewNo='03'+'00001'  else select @NewNo='03'+REPLICATE(0,5-len(@NewNo))"
                                 "+convert(varchar,@NewNo) ")
                + overflowGuard(QStringLiteral("@NewNo"));
    if (withSelect)
        s += QStringLiteral("select @NewNo ");
    return s;
}

QString TDBVar::NewSelfSupplyNoSql(const QString& supplyType, const QString& province, bool withSelect)
{
    if (Setup.isFirebird())
        return fbCall(QStringLiteral("P_GetMaxNo_SelfSupply"), {CurComUnit_ID, supplyType, province},
                      QStringLiteral(","));
    const QString stem = lit(supplyType) + QLatin1Char('+') + lit(province);
    QString s = QStringLiteral(" declare @SelfNo varchar(12) select @SelfNo=max(right(SupplySelf_ID,3))+1 from cSupplierCom "
                               "with(TABLOCKX) where ComUnit_ID = ")
                + lit(CurComUnit_ID) + QStringLiteral(" and SupplyType_ID=") + lit(supplyType)
                + QStringLiteral(" and Province_ID=") + lit(province)
                + QStringLiteral(" and len(SupplySelf_ID)>3  if (@SelfNo is NULL) select @SelfNo=") + stem
                + QStringLiteral("+'001'  else select @SelfNo=") + stem
                + QStringLiteral("+REPLICATE(0,3-len(@SelfNo))+convert(varchar,@SelfNo) ")
                + overflowGuard(QStringLiteral("@SelfNo"));
    if (withSelect)
        s += QStringLiteral("select @SelfNo ");
    return s;
}

QString TDBVar::NewMateIDSql(const QString& prefix)
{
    const QString p = lit(prefix);
    return QStringLiteral("declare @MateID varchar(15) select @MateID=max(right(Material_ID,6))+1 from aMaterial "
                          "with(TABLOCKX) where Material_ID like ")
           + likeStem(prefix) + QStringLiteral("  if (@MateID is NULL) select @MateID=") + p
           + QStringLiteral("+'010001'  else select @MateID=") + p
           + QStringLiteral("+REPLICATE(0,6-len(@MateID))+convert(varchar,@MateID) ")
           + overflowGuard(QStringLiteral("@MateID")) + QStringLiteral("select @MateID ");
}

QString TDBVar::NewColorIDSql()
{
    return QStringLiteral("declare @MateID int select @MateID=max(Color_ID)+1 from cColor with(TABLOCKX) "
                          " if (@MateID is NULL) select @MateID=1 select @MateID ");
}

QString TDBVar::NewMaterialUnitIDSql()
{
    return QStringLiteral("declare @MateID varchar(2) select @MateID=max(MaterialUnit_ID)+1 from cMaterialUnit "
                          "with(TABLOCKX)  if (@MateID is NULL) select @MateID='01'  else select "
                          "@MateID=REPLICATE(0,2-len(@MateID))+convert(varchar,@MateID) ")
           + overflowGuard(QStringLiteral("@MateID")) + QStringLiteral("select @MateID ");
}

bool TDBVar::NextInvoiceListPrintNo()
{
    const QString key = QStringLiteral("InvoiceListPrintNo");
    QString current;
    if (!MVars->GetSqlValue(QStringLiteral("select Para_Name from sPaEx where upper(Para_ID)=upper(?)"), {key}, current))
        return false;
    current = current.trimmed();
    QString next;
    if (current.isEmpty()) {
        QString year = MVars->SysDate.left(4);
        if (year.size() != 4)
            year = QString::number(QDate::currentDate().year());
        next = year + QStringLiteral("000002");
    } else {
        next = TMVars::NextNumberTextW(current, 10);
        if (next.isEmpty()) {
            MVars->ShowWarning(QStringLiteral("发票清单的打印编码“") + current + QStringLiteral("”不是数字，不能递增！"));
            return false;
        }
    }
    return MVars->ExecSqlTran(ParaUpsertSql(key, next));
}
