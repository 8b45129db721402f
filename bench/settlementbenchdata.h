#pragma once
// The ledgers of the settlement bench, on a full-schema embedded database of one unit ("01"),
// made inside the engine (one EXECUTE BLOCK per side, one transaction) so that making them costs
// seconds:
//   - sales side: 100,000 sales-out documents ("XS" + 8 digits) of two lines each (RowNo 1 and
//     2, Order_ID 2d + 1 and 2d + 2), the receivable OShould_Amt and the received OReal_Amt on the
//     header line (RowNo 1; 0 on the other), dated over the last two years in number order. Every
//     50th document (d % 50 = 0, 2,000 of them) belongs to the measured customer "KH0000", all open
//     (half unpaid, half partly paid); the others are spread over 2,999 customers "KH0001" ..
//     "KH2999", d % 3 = 0 paid, 1 partly paid, 2 unpaid. One receivable row a document
//     (aShouldGet: GetOrder_ID d + 1, EarnType_ID 1, OutListNo = the document, sGet_Amt the
//     receivable, sReal_Amt what was received, 0 for an unpaid one: the sale's placeholder).
//     Both lines carry the entry time Input_DateTime: the document's day and a time spread over it.
//     Every 7th header line carries an Invoice_No, every 10th document one aSaleInvoice row; the
//     measured customer holds three prepayment rows (EarnType_ID 4) of 100 and 1,000 older
//     receipts stand in aComeAmt.
//   - payment side, the mirror: 100,000 stock-in documents ("RK" + 8 digits) of two lots each in
//     aAuditor (aOrder_ID 1 and 2, Should_Amt / Real_Amt on line 1), every 50th of the measured
//     supplier "S00000", the others over 499 suppliers; one payable row a document (aSupplierPay,
//     PayType_ID 1, InListNo = the document), prepayment rows (PayType_ID 5) and 1,000 aGoAmt.
// A document's amount is 10 + (37d mod 990), whole money; partly paid is half of it, rounded down.
// The sales side takes its shape from a SalesShape (the defaults give the figures above): the
// customer statistics bench makes a year of them over more goods and fewer customers, with the
// customer's name, type and property on every line and the measured customer a card member.
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"
#include "stockbenchdata.h"
#include "support/operatorrights.h"

namespace settlementbench {

constexpr int kDocs = 100000;
constexpr int kEvery = 50;  // every 50th document is the measured partner's
constexpr int kPartnerDocs = kDocs / kEvery;
constexpr int kCustomers = 3000;
constexpr int kSuppliers = 500;
constexpr int kOldHeaders = 1000;
const QString kUnit = QStringLiteral("01");
const QString kCustomer = QStringLiteral("KH0000");
const QString kSupplier = QStringLiteral("S00000");

// The sales documents' shape.
struct SalesShape {
    int docs = kDocs;            // of two lines each
    int days = 730;              // dated over the last `days` days, in number order
    int goods = 500;             // line 1 sells goods "SP" + d mod goods, line 2 the next one
    int customers = kCustomers;  // "KH0000" and customers - 1 others
    int every = kEvery;          // every n-th document is the measured customer's
    // The lines carry the customer's Client_Name ("客户" + number), ClientType_ID ("01", every
    // fifth customer "03") and Client_Property ("零售", every third "批发").
    bool customerColumns = false;
    // Every second document of the measured customer is paid from his card (AmtMode_ID -1).
    bool memberPaysByCard = false;
    int sellers = 7;  // document d is sold by "业务员" + d mod sellers
};

// The number of the customer of document `d` (0: the measured one).
inline QString customerNumberOf(const char* d, const SalesShape& s = {})
{
    return QStringLiteral("iif(mod(%1, %2) = 0, 0, 1 + mod(%1, %3))")
        .arg(QLatin1String(d))
        .arg(s.every)
        .arg(s.customers - 1);
}

// The partners and the older receipt and payment headers.
inline QString partnersBlock(const QDate& today, int customers = kCustomers)
{
    return QStringLiteral(
               "execute block as declare i integer = 0; begin "
               "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '单位01'); "
               "while (i < %1) do begin "
               "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', "
               "'KH' || lpad(:i, 4, '0'), '客户' || :i, '1'); i = i + 1; end "
               "i = 0; while (i < %2) do begin "
               "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', "
               "'S' || lpad(:i, 5, '0'), '供应商' || :i); i = i + 1; end "
               "i = 0; while (i < %3) do begin "
               "insert into aComeAmt (ComUnit_ID, ComeNo, Client_ID, Come_Date, Come_Amt, CheQue_No, Invoice_No, "
               "Input_Man, Input_Date, Remark, Come_Type) values ('01', :i + 1, 'KH' || lpad(1 + mod(:i, %1 - 1), 4, "
               "'0'), dateadd(-400 + :i / 10 day to date '%4'), 100, '', '', 'ADMIN', date '%4', '', 'A'); "
               "insert into aGoAmt (ComUnit_ID, GoNo, SupplierCom_ID, Go_Date, Go_Amt, CheQue_No, Invoice_No, "
               "Input_Man, Input_Date, Remark, Go_Type) values ('01', :i + 1, 'S' || lpad(1 + mod(:i, %2 - 1), 5, "
               "'0'), dateadd(-400 + :i / 10 day to date '%4'), 100, '', '', 'ADMIN', date '%4', '', 'A'); "
               "i = i + 1; end end")
        .arg(customers)
        .arg(kSuppliers)
        .arg(kOldHeaders)
        .arg(stockbench::dateText(today));
}

// The sales documents, their receivable rows, invoice rows and the customer's prepayments.
inline QString salesBlock(const QDate& today, const SalesShape& s = {})
{
    // Every line names its customer ("客户" + number) and type ("01"); with customerColumns every
    // fifth customer is of type "03" and the lines carry the property as well.
    const QString customerCols = s.customerColumns ? QStringLiteral(", Client_Name, ClientType_ID, Client_Property")
                                                   : QStringLiteral(", Client_Name, ClientType_ID");
    const QString customerVals = s.customerColumns ? QStringLiteral(", '客户' || :c, iif(mod(:c, 5) = 0, '03', '01'), "
                                                                    "iif(mod(:c, 3) = 0, '批发', '零售')")
                                                   : QStringLiteral(", '客户' || :c, '01'");
    const QString byCard = s.memberPaysByCard
                               ? QStringLiteral("if (c = 0 and mod(d / %1, 2) = 0) then begin mode = -1; got = should; end ")
                                     .arg(s.every)
                               : QString();
    return QStringLiteral(
               "execute block as declare d integer = 0; declare docNo varchar(15); declare client varchar(12); "
               "declare c integer; declare dt date; declare should double precision; declare got double precision; "
               "declare mode integer; declare p integer; declare today date = '%1'; "
               "begin while (d < %2) do begin "
               "docNo = 'XS' || lpad(d + 1, 8, '0'); c = %3; client = 'KH' || lpad(c, 4, '0'); "
               "dt = dateadd(-%5 + d * %5 / %2 day to today); "
               "should = 10 + mod(d * 37, 990); "
               "p = iif(mod(d, %4) = 0, 1 + mod(d / %4, 2), mod(d, 3)); "
               "got = decode(p, 0, should, 1, floor(should / 2), 0); "
               "mode = decode(p, 0, 1, 1, 0, 5); %8"
               "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, "
               "Out_UnitPrice, Client_ID2, Input_Man, Co_Seller, Audit_State, oBillType_ID, AmtMode_ID, OShould_Amt, "
               "OReal_Amt, Invoice_No, Input_Date, Input_DateTime%6) values ('01', 2 * :d + 1, :docNo, 1, 'SP' || lpad(mod(:d, %9), 5, "
               "'0'), 1, :dt, :should - 5, :client, 'ADMIN', '业务员' || mod(:d, 7), 'V', 1, :mode, :should, :got, "
               "iif(mod(:d, 7) = 0, 'FP' || :d, ''), :dt, dateadd(mod(:d * 7919, 86400) second to cast(:dt as timestamp))%7); "
               "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, "
               "Out_UnitPrice, Client_ID2, Input_Man, Co_Seller, Audit_State, oBillType_ID, AmtMode_ID, OShould_Amt, "
               "OReal_Amt, Invoice_No, Input_Date, Input_DateTime%6) values ('01', 2 * :d + 2, :docNo, 2, 'SP' || lpad(mod(:d + 1, %9), 5, "
               "'0'), 1, :dt, 5, :client, 'ADMIN', '业务员' || mod(:d, 7), 'V', 1, :mode, 0, 0, '', :dt, dateadd(mod(:d * 7919, 86400) second to cast(:dt as timestamp))%7); "
               "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, sGet_Date, sGet_Amt, "
               "GetRemark, EarnType_ID, sReal_Amt, HandleMan, Input_Man, Input_Date, OutListNo, RidMark, Rid_Amt, "
               "Cs_Seller) values ('01', :d + 1, :client, '', :dt, :should, '', 1, :got, 'ADMIN', 'ADMIN', :dt, :docNo, "
               "'', 0, '业务员' || mod(:d, 7)); "
               "if (mod(d, 10) = 0) then "
               "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date, "
               "InVoice_Num, InVoice_Man, Sale_InVoiceNo) values ('01', 2 * :d + 1, 1, :docNo, 'SP' || lpad(mod(:d, %9), "
               "5, '0'), :dt, 1, 'ADMIN', 'SI' || :d); "
               "d = d + 1; end "
               "d = 0; while (d < 3) do begin "
               "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, sGet_Date, sGet_Amt, "
               "GetRemark, EarnType_ID, sReal_Amt, HandleMan, Input_Man, Input_Date, OutListNo, RidMark, Rid_Amt, "
               "ComeNo, Cs_Seller) values ('01', %2 + :d + 1, 'KH0000', '', :today, 0, '', 4, 100, 'ADMIN', 'ADMIN', "
               ":today, '-1', 'N', 0, :d + 1, ''); d = d + 1; end end")
        .arg(stockbench::dateText(today))
        .arg(s.docs)
        .arg(customerNumberOf("d", s))
        .arg(s.every)
        .arg(s.days)
        .arg(customerCols, customerVals, byCard)
        .arg(s.goods)
        .replace(QStringLiteral("'业务员' || mod(:d, 7)"), QStringLiteral("'业务员' || mod(:d, %1)").arg(s.sellers));
}

// The rest of every partly paid sales document (not the measured customer's) received by a
// customer receipt 40 days after the sale: a second received row of the document (EarnType_ID 1,
// ComeNo set), the header line's OReal_Amt raised to the amount due. Gives the documents collected
// on two dates.
inline QString laterReceiptsBlock(const SalesShape& s = {})
{
    return QStringLiteral(
               "execute block as declare d integer = 0; declare docNo varchar(15); declare dt date; "
               "declare should double precision; declare got double precision; declare n integer = 0; "
               "begin while (d < %1) do begin "
               "if (mod(d, %2) <> 0 and mod(d, 3) = 1) then begin "
               "docNo = 'XS' || lpad(d + 1, 8, '0'); should = 10 + mod(d * 37, 990); got = floor(should / 2); "
               "select PerOut_Date from aOutMemo where ComUnit_ID = '01' and Order_ID = 2 * :d + 1 into :dt; "
               "n = n + 1; "
               "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, sGet_Date, sGet_Amt, "
               "GetRemark, EarnType_ID, sReal_Amt, HandleMan, Input_Man, Input_Date, OutListNo, RidMark, Rid_Amt, "
               "ComeNo, Cs_Seller) values ('01', %1 + 1000 + :n, 'KH', '', dateadd(40 day to :dt), 0, '', 1, "
               ":should - :got, 'ADMIN', 'ADMIN', :dt, :docNo, '', 0, 5000 + :n, ''); "
               "update aOutMemo set OReal_Amt = :should, AmtMode_ID = 1 where ComUnit_ID = '01' and Order_ID = 2 * :d + 1; "
               "end d = d + 1; end end")
        .arg(s.docs)
        .arg(s.every);
}

// The measured customer as a card member: card "VIP0000" (in use), `topUps` top-ups of `amount`
// spread evenly over the last `days` days (aCardInAmt, ListNo 1 ..), and the card balance what
// they brought less what his card-paid lines took (0 when those took more).
inline QString memberCardBlock(const QDate& today, int days, int topUps, int amount)
{
    return QStringLiteral(
               "execute block as declare i integer = 0; declare today date = '%1'; declare spent double precision; "
               "begin while (i < %3) do begin "
               "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man, "
               "Remark) values (:i + 1, '01', 'VIP0000', %4, 1, dateadd(-%2 + :i * %2 / %3 day to :today), 'ADMIN', ''); "
               "i = i + 1; end "
               "select coalesce(sum(PerOut_Num * Out_UnitPrice), 0) from aOutMemo where ComUnit_ID = '01' and "
               "Client_ID2 = 'KH0000' and AmtMode_ID = -1 into :spent; "
               "update aClient set Leaguer_Card = 'VIP0000', Card_Status = 'Y', CardAdd_Amt = %4e0 * %3, "
               "CardRemain_Amt = maxvalue(0, %4e0 * %3 - :spent) where ComUnit_ID = '01' and Client_ID = 'KH0000'; end")
        .arg(stockbench::dateText(today))
        .arg(days)
        .arg(topUps)
        .arg(amount);
}

// The stock-in documents, their payable rows and the supplier's prepayments.
inline QString purchaseBlock(const QDate& today)
{
    return QStringLiteral(
               "execute block as declare d integer = 0; declare docNo varchar(15); declare sup varchar(12); "
               "declare dt date; declare should double precision; declare got double precision; "
               "declare mode integer; declare p integer; declare today date = '%1'; "
               "begin while (d < %2) do begin "
               "docNo = 'RK' || lpad(d + 1, 8, '0'); "
               "sup = iif(mod(d, %3) = 0, 'S00000', 'S' || lpad(1 + mod(d, %4), 5, '0')); "
               "dt = dateadd(-730 + d * 730 / %2 day to today); "
               "should = 10 + mod(d * 37, 990); "
               "p = iif(mod(d, %3) = 0, 1 + mod(d / %3, 2), mod(d, 3)); "
               "got = decode(p, 0, should, 1, floor(should / 2), 0); "
               "mode = decode(p, 0, 1, 1, 0, 5); "
               "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, Material_ID, "
               "In_Num, Out_Num, Back_Num, Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State, "
               "In_Name, Input_Man, AmtMode_ID, Should_Amt, Real_Amt) values ('01', 2 * :d + 1, :docNo, 1, :dt, :dt, "
               "'SP' || lpad(mod(:d, 500), 5, '0'), 1, 0, 0, :should - 5, 1, :sup, 1, 'V', 'ADMIN', 'ADMIN', :mode, "
               ":should, :got); "
               "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, Material_ID, "
               "In_Num, Out_Num, Back_Num, Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State, "
               "In_Name, Input_Man, AmtMode_ID, Should_Amt, Real_Amt) values ('01', 2 * :d + 2, :docNo, 2, :dt, :dt, "
               "'SP' || lpad(mod(:d + 1, 500), 5, '0'), 1, 0, 0, 5, 1, :sup, 1, 'V', 'ADMIN', 'ADMIN', :mode, 0, 0); "
               "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, sPay_Date, sPay_Amt, "
               "SupRemark, PayType_ID, pReal_Amt, HandleMan, Input_Man, Input_Date, InListNo, RidMark2, Rid_Amt2) "
               "values ('01', :d + 1, :sup, '', :dt, :should, '', 1, :got, 'ADMIN', 'ADMIN', :dt, :docNo, '', 0); "
               "d = d + 1; end "
               "d = 0; while (d < 3) do begin "
               "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, sPay_Date, sPay_Amt, "
               "SupRemark, PayType_ID, pReal_Amt, HandleMan, Input_Man, Input_Date, InListNo, RidMark2, Rid_Amt2, "
               "GoNo) values ('01', %2 + :d + 1, 'S00000', '', :today, 0, '', 5, 100, 'ADMIN', 'ADMIN', :today, '-1', "
               "'N', 0, :d + 1); d = d + 1; end end")
        .arg(stockbench::dateText(today))
        .arg(kDocs)
        .arg(kEvery)
        .arg(kSuppliers - 1);
}

inline long long number(const QString& sql, const QVariantList& values = {})
{
    QString v;
    TMVarsSql::GetSqlValue(sql, values, v);
    return v.toLongLong();
}

inline double amount(const QString& sql, const QVariantList& values = {})
{
    QString v;
    TMVarsSql::GetSqlValue(sql, values, v);
    return v.toDouble();
}

// The ledgers as made: counts, the measured partners' open documents, and each document's
// received / paid amount against its ledger rows. False, with what differs printed, when wrong.
inline bool checkLedgers(const SalesShape& shape = {})
{
    struct Check {
        const char* what;
        QString sql;
        long long want;
    };
    const QList<Check> checks = {
        {"sales lines", QStringLiteral("select count(*) from aOutMemo"), 2LL * kDocs},
        {"sales documents", QStringLiteral("select count(*) from aOutMemo where RowNo = 1"), kDocs},
        {"sales documents with a customer name",
         QStringLiteral("select count(*) from aOutMemo where RowNo = 1 and Client_Name = '客户' || "
                        "cast(substring(Client_ID2 from 3) as integer)"),
         kDocs},
        {"receivable rows", QStringLiteral("select count(*) from aShouldGet where EarnType_ID = 1"), kDocs},
        {"customers with documents", QStringLiteral("select count(distinct Client_ID2) from aOutMemo"), shape.customers},
        {"open documents of KH0000",
         QStringLiteral("select count(*) from aOutMemo where ComUnit_ID = '01' and Client_ID2 = 'KH0000' and RowNo = 1 "
                        "and OShould_Amt <> OReal_Amt"),
         kPartnerDocs},
        {"header lines whose OReal_Amt differs from their ledger rows",
         QStringLiteral("select count(*) from aOutMemo o join aShouldGet s on s.ComUnit_ID = o.ComUnit_ID and "
                        "s.OutListNo = o.OutBase_No and s.EarnType_ID = 1 where o.RowNo = 1 and "
                        "(o.OReal_Amt <> s.sReal_Amt or o.OShould_Amt <> s.sGet_Amt or o.Client_ID2 <> s.Get_ComName)"),
         0},
        {"stock-in lines", QStringLiteral("select count(*) from aAuditor"), 2LL * kDocs},
        {"payable rows", QStringLiteral("select count(*) from aSupplierPay where PayType_ID = 1"), kDocs},
        {"open documents of S00000",
         QStringLiteral("select count(*) from aAuditor where ComUnit_ID = '01' and Supplier_Com = 'S00000' and "
                        "aOrder_ID = 1 and Should_Amt <> Real_Amt"),
         kPartnerDocs},
        {"header lots whose Real_Amt differs from their ledger rows",
         QStringLiteral("select count(*) from aAuditor a join aSupplierPay s on s.ComUnit_ID = a.ComUnit_ID and "
                        "s.InListNo = a.InWare_No and s.PayType_ID = 1 where a.aOrder_ID = 1 and "
                        "(a.Real_Amt <> s.pReal_Amt or a.Should_Amt <> s.sPay_Amt or a.Supplier_Com <> s.Supplier_Com)"),
         0},
    };
    bool ok = true;
    for (const Check& c : checks) {
        const long long n = number(c.sql);
        if (n != c.want) {
            std::printf("  data check FAILED: %s %lld, want %lld\n", c.what, n, c.want);
            ok = false;
        }
    }
    std::printf("data: %lld sales documents (%lld lines, %lld open), %lld receivable rows; KH0000 owes %.0f on %lld "
                "open documents, prepayment %.0f\n",
                number(QStringLiteral("select count(*) from aOutMemo where RowNo = 1")),
                number(QStringLiteral("select count(*) from aOutMemo")),
                number(QStringLiteral("select count(*) from aOutMemo where RowNo = 1 and OShould_Amt <> OReal_Amt")),
                number(QStringLiteral("select count(*) from aShouldGet")),
                amount(QStringLiteral("select sum(OShould_Amt - OReal_Amt) from aOutMemo where Client_ID2 = 'KH0000' "
                                      "and RowNo = 1")),
                number(QStringLiteral("select count(*) from aOutMemo where Client_ID2 = 'KH0000' and RowNo = 1 and "
                                      "OShould_Amt <> OReal_Amt")),
                amount(QStringLiteral("select sum(sReal_Amt - Rid_Amt) from aShouldGet where EarnType_ID = 4 and "
                                      "Get_ComName = 'KH0000'")));
    std::printf("      %lld stock-in documents (%lld lots), %lld payable rows; S00000 owed %.0f on %lld open documents\n",
                number(QStringLiteral("select count(*) from aAuditor where aOrder_ID = 1")),
                number(QStringLiteral("select count(*) from aAuditor")),
                number(QStringLiteral("select count(*) from aSupplierPay")),
                amount(QStringLiteral("select sum(Should_Amt - Real_Amt) from aAuditor where Supplier_Com = 'S00000' "
                                      "and aOrder_ID = 1")),
                number(QStringLiteral("select count(*) from aAuditor where Supplier_Com = 'S00000' and aOrder_ID = 1 "
                                      "and Should_Amt <> Real_Amt")));
    return ok;
}

using FillBlock = QPair<const char*, QString>;

// Runs the blocks in one transaction, then the index statistics of the tables; prints how long
// each part took. False with the reason in `error`.
inline bool fillBlocks(const QList<FillBlock>& blocks, const QStringList& tables, QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    QElapsedTimer all;
    all.start();
    {
        DbTransaction tx(db);
        QSqlQuery q(db);
        QElapsedTimer t;
        for (const auto& b : blocks) {
            t.start();
            if (!q.exec(b.second)) {
                error = QString::fromUtf8(b.first) + QStringLiteral(": ") + q.lastError().text();
                return false;
            }
            std::printf("  generated %s in %.2f s\n", b.first, t.nsecsElapsed() / 1e9);
        }
        q.finish();
        t.start();
        if (!tx.commit()) {
            error = tx.errorText();
            return false;
        }
        std::printf("  committed in %.2f s\n", t.nsecsElapsed() / 1e9);
    }
    QElapsedTimer t;
    t.start();
    if (!stockbench::refreshStatistics(error, tables))
        return false;
    std::printf("  index statistics in %.2f s\n", t.nsecsElapsed() / 1e9);
    std::printf("generation: %.2f s in all\n", all.nsecsElapsed() / 1e9);
    return true;
}

// Makes both ledgers in one transaction, then the index statistics; prints how long each part
// took. False with the reason in `error`.
inline bool fillLedgers(const QDate& today, QString& error, const SalesShape& shape = {})
{
    return fillBlocks({{"partners and older headers", partnersBlock(today, shape.customers)},
                       {"sales documents and receivables", salesBlock(today, shape)},
                       {"stock-in documents and payables", purchaseBlock(today)}},
                      {QStringLiteral("AOUTMEMO"), QStringLiteral("ASHOULDGET"), QStringLiteral("AAUDITOR"),
                       QStringLiteral("ASUPPLIERPAY"), QStringLiteral("ASALEINVOICE"), QStringLiteral("ACOMEAMT"),
                       QStringLiteral("AGOAMT"), QStringLiteral("ACLIENT"), QStringLiteral("CSUPPLIERCOM")},
                      error);
}

// The invoices of the sales documents in place of those salesBlock wrote: the first line of
// every `every`-th document (d % every = 0) invoiced in full the day after its sale; every tenth
// of these lines has a returned invoice of −1 two days after. With the default shape of a year of
// sales and every = 18 that is about 5,400 salesman, client and goods keys.
inline QString saleInvoicesBlock(int every = 18)
{
    return QStringLiteral(
               "execute block as declare o integer; declare docNo varchar(15); declare g varchar(15); declare dt date; "
               "declare n double precision; begin delete from aSaleInvoice; "
               "for select Order_ID, OutBase_No, Material_ID, PerOut_Date, PerOut_Num from aOutMemo where ComUnit_ID = '01' "
               "and RowNo = 1 and mod((Order_ID - 1) / 2, %1) = 0 into :o, :docNo, :g, :dt, :n do begin "
               "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date, InVoice_Num, "
               "InVoice_Man, Sale_InVoiceNo) values ('01', :o, 1, :docNo, :g, dateadd(1 day to :dt), :n, 'ADMIN', 'SI' || :o); "
               "if (mod((o - 1) / 2 / %1, 10) = 0) then "
               "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date, InVoice_Num, "
               "InVoice_Man, Sale_InVoiceNo) values ('01', :o, 2, :docNo, :g, dateadd(2 day to :dt), -1, 'ADMIN', 'SR' || :o); "
               "end end")
        .arg(every);
}

// Both ledgers made and checked, ADMIN at the unit on `today` (the session of setBenchSession).
// False, with the reason printed, when any of it failed.
inline bool makeLedgers(const QDate& today, const SalesShape& shape = {})
{
    QString error;
    if (!fillLedgers(today, error, shape)) {
        std::fprintf(stderr, "cannot make the ledgers: %s\n", qPrintable(error));
        return false;
    }
    if (!checkLedgers(shape)) {
        std::fprintf(stderr, "the ledgers are not as made\n");
        return false;
    }
    if (!SetTestOperator(QStringLiteral("ADMIN"))) {
        std::fprintf(stderr, "cannot set the operator\n");
        return false;
    }
    setBenchSession(kUnit, today);
    return true;
}

// A year of sales over 2,000 customers: the shape the finance query benches read.
inline SalesShape yearOfSales()
{
    SalesShape shape;
    shape.days = 365;
    shape.customers = 2000;
    return shape;
}

// Starts the bench's database on the ledgers' unit and fills it with the shape's ledgers.
template <class Bench>
bool startWithLedgers(Bench& b, const QDate& today, const SalesShape& shape = {})
{
    return b.start(kUnit, today) && makeLedgers(today, shape);
}

}  // namespace settlementbench
