/*
 * Turns a reporting date into debt periods, refills a work table with one insert per report and
 * supplies the selects the grids read back. Sums per period go through fillPeriodSums and balances
 * with ledger rows through balances; the fillings all end in refill, which replaces the whole
 * table. The debt detail and the debt summary share rStatTmp, so each grid must be read after its
 * own filling and before the other's. Table and column names come from StatementSide and
 * SettlementSide and are spliced into the text, while units, codes and dates are bound in the
 * order of their question marks.
 */
#include "finance/debtstatements.h"

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace finance {

// ---- periods

DebtPeriodSetting DebtSettingFromLines(const QStringList& lines, bool fileExists)
{
    DebtPeriodSetting s;
    if (!fileExists)
        return s;
    // The number of lines alone picks the mode; the text of the first line is not looked at. In
    // the calendar mode the days keep their defaults, which DebtTablePeriods then does not use.
    if (lines.size() != 3) {
        s.dayToDay = false;
        return s;
    }
    bool okStart = false, okEnd = false;
    const int start = lines.at(1).trimmed().toInt(&okStart);
    const int end = lines.at(2).trimmed().toInt(&okEnd);
    // The spin boxes hold 1 to 31: a day outside stays at the design value.
    if (okStart && start >= 1 && start <= 31)
        s.startDay = start;
    // Each day is judged on its own: the lines "1", "x", "10" keep start day 26 and set end day
    // 10.
    if (okEnd && end >= 1 && end <= 31)
        s.endDay = end;
    return s;
}

// The two shapes are told apart by their length when DebtSettingFromLines reads them back, so
// adding a line to either one would change the mode that is restored.
QStringList DebtSettingLines(const DebtPeriodSetting& setting)
{
    if (!setting.dayToDay)
        return {QStringLiteral("2")};
    return {QStringLiteral("1"), QString::number(setting.startDay), QString::number(setting.endDay)};
}

namespace {

// The day of the month of `month`, or its last day when it has fewer.
QDate dayOfMonth(const QDate& month, int day)
{
    // Day 30 in February 2024 gives qMin(30, 29), so 29 February; without the cap QDate would be
    // invalid and so would the period built on it.
    return QDate(month.year(), month.month(), qMin(day, QDate(month.year(), month.month(), 1).daysInMonth()));
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

QList<DebtPeriod> DebtTablePeriods(const QDate& end, const DebtPeriodSetting& setting)
{
    // Counted back from the first of the month because the calendar branch uses these dates as
    // they are for period starts. The day-to-day branch takes only their year and month and sets
    // its own day.
    const QDate back1 = firstOfMonth(end).addMonths(-1);
    const QDate back2 = firstOfMonth(end).addMonths(-2);
    const QDate back3 = firstOfMonth(end).addMonths(-3);
    const DebtPeriod year{QDate(end.year(), 1, 1), end};
    if (setting.dayToDay) {
        const int a = setting.startDay, b = setting.endDay;
        // With days 26 and 25 and an end of 25 March 2024: 26 December to 25 January, 26 January
        // to 25 February, 26 February to 25 March, then 1 January to 25 March. The current period
        // stops at the given end and not at the end day, so an end of 10 March gives 26 February
        // to 10 March.
        return {{dayOfMonth(back3, a), dayOfMonth(back2, b)},
                {dayOfMonth(back2, a), dayOfMonth(back1, b)},
                {dayOfMonth(back1, a), end},
                year};
    }
    // An end of 15 March 2024 gives 1 to 31 January, 1 to 29 February, 1 to 15 March and 1 January
    // to 15 March. The day before the first of the following month is the month's last day
    // whatever its length.
    return {{back2, back1.addDays(-1)}, {back1, firstOfMonth(end).addDays(-1)}, {firstOfMonth(end), end}, year};
}

QString DebtPeriodLabel(const DebtPeriod& period)
{
    QString start, end;
    TMVarsFormat::FormatDateByLen(4, period.start, start);
    TMVarsFormat::FormatDateByLen(4, period.end, end);
    return start + QStringLiteral("至") + end;
}

// ---- fillings

namespace {

QVariant debtDateValue(const QDate& d)
{
    // Without typed binds the date travels as year-month-day text, which does not depend on the
    // regional date order of the machine.
    return core::TypedBinds() ? QVariant(d) : QVariant(d.toString(QStringLiteral("yyyy-MM-dd")));
}

// Empties the work table and fills it by one statement, in one transaction.
bool refill(const QString& table, const QString& insert, const QVariantList& values)
{
    SaveBatch batch;
    // The clearing must be added before the insert, or it would remove the new rows. It covers the
    // whole table, whatever unit or customer the insert is limited to.
    batch.add(SQLLang.ClearTableWord + table);
    batch.add(insert, values);
    return TMVarsSql::ExecSaveBatch(batch);
}

// The sales lines of the unit (and customer) grouped by customer; each value is the sum of its
// expression over the header lines of its period.
struct PeriodSum {
    DebtPeriod period;
    // Spliced into the statement as SQL over aOutMemo, so it must be fixed text of the program and
    // never input. Only the pointer is kept, which is why string literals are passed.
    const char* expression;
};

bool fillPeriodSums(const QString& unit, const QString& client, const QList<PeriodSum>& sums)
{
    QStringList columns, selects;
    QVariantList values;
    for (int i = 0; i < sums.size(); ++i) {
        // The position in the list decides the column: sum 0 goes to Amt_1, sum 1 to Amt_2. The
        // grid selects rely on these numbers.
        columns << QStringLiteral("Amt_%1").arg(i + 1);
        // The header line test sits inside the case and not in the where clause, so a customer
        // whose lines all fail it still forms a group. A sum with no matching line is null, not 0.
        selects << QStringLiteral("sum(case when RowNo = 1 and PerOut_Date >= ? and PerOut_Date < ? then %1 end)")
                       .arg(QLatin1String(sums.at(i).expression));
        // The dates are bound before the unit because their placeholders stand in the select list,
        // ahead of the where clause. An end of 25 March becomes "before 26 March", so a document
        // stamped 25 March 18:00 still counts.
        values << debtDateValue(sums.at(i).period.start) << debtDateValue(sums.at(i).period.end.addDays(1));
    }
    QString sql = QStringLiteral("insert into rStatTmp (ComUnit_ID, Item_ID, %1) select ComUnit_ID, Client_ID2, %2 "
                                 "from aOutMemo where ComUnit_ID = ?")
                      .arg(columns.join(QStringLiteral(", ")), selects.join(QStringLiteral(", ")));
    values << unit;
    if (!client.isEmpty()) {
        sql += QStringLiteral(" and Client_ID2 = ?");
        values << client;
    }
    sql += QStringLiteral(" group by ComUnit_ID, Client_ID2");
    return refill(QStringLiteral("rStatTmp"), sql, values);
}

// A select to be used as a derived table with the columns k, n, r and p. Its values must enter the
// caller's list at the place where its text enters the statement.
struct BalanceTerm {
    QString sql;
    QVariantList values;
};

// Per partner of the unit (or the one given), code k and name n: r what is owed, p what was paid.
// The documents' header lines of the range (from may be null), the ledger rows tied to no
// document at any date (a prepayment by its open part: what offsets consumed of it already stands
// in the documents' paid amounts) and, with cross, the other ledger's rows of a partner of the same
// name. Each part is grouped first and the parts are summed in one more grouping, which keeps the
// codes that are partners of the unit (m): a left join to the grouped parts would run them again
// for every partner.
BalanceTerm balances(const StatementSide& s, const QString& unit, const QString& partner, const QDate& from,
                     const QDate& to, bool cross)
{
    const SettlementSide& d = SideOf(s.side);
    BalanceTerm t;
    // This branch must stay first in the union: it names the columns for the branches after it,
    // and its casts give the empty amounts a type. Only its rows carry m = 1, which the final
    // having clause tests.
    QString partners = QStringLiteral("select pt.%1 as k, pt.%2 as n, cast(null as double precision) as r, "
                                      "cast(null as double precision) as p, 1 as m from %3 pt where pt.ComUnit_ID = ?")
                           .arg(s.partnerId, s.partnerName, s.partnerTable);
    t.values << unit;
    if (!partner.isEmpty()) {
        partners += QStringLiteral(" and pt.%1 = ?").arg(s.partnerId);
        t.values << partner;
    }

    QString docs = QStringLiteral("select d.%1, cast(null as varchar(80)), sum(d.%2), sum(d.%3), 0 from %4 d "
                                  "where d.ComUnit_ID = ? and d.%5 = 1 and d.%6 < ?")
                       .arg(d.docPartner, d.docShould, d.docReal, d.docTable, d.docHead, d.docDate);
    t.values << unit << debtDateValue(to.addDays(1));
    // A null start leaves the range open, as FillStatement needs. The condition is appended after
    // the upper bound, so text and values grow in the same order.
    if (from.isValid()) {
        docs += QStringLiteral(" and d.%1 >= ?").arg(d.docDate);
        t.values << debtDateValue(from);
    }
    if (!partner.isEmpty()) {
        docs += QStringLiteral(" and d.%1 = ?").arg(d.docPartner);
        t.values << partner;
    }
    docs += QStringLiteral(" group by d.%1").arg(d.docPartner);

    // A prepayment of 100 of which 30 was offset adds 70 to p; the 30 is already in the paid
    // amount of the documents. A null offset counts as 0, so an untouched prepayment adds its full
    // 100. Rows of other types add their whole amount.
    QString ledger = QStringLiteral("select l.%1, cast(null as varchar(80)), sum(l.%2), sum(case when l.%3 = %4 then "
                                    "l.%5 - coalesce(l.%6, 0) else l.%5 end), 0 from %7 l where l.ComUnit_ID = ? and "
                                    "l.%8 = '-1'")
                         .arg(d.ledgerPartner, d.ledgerOwed, d.ledgerType)
                         .arg(d.prepaymentType)
                         .arg(d.ledgerReal, d.ledgerRidAmt, d.ledgerTable, d.ledgerDoc);
    t.values << unit;
    if (!partner.isEmpty()) {
        ledger += QStringLiteral(" and l.%1 = ?").arg(d.ledgerPartner);
        t.values << partner;
    }
    ledger += QStringLiteral(" group by l.%1").arg(d.ledgerPartner);

    QString parts = partners + QStringLiteral(" union all ") + docs + QStringLiteral(" union all ") + ledger;
    if (cross) {
        const Side otherSide = s.side == Side::Receipt ? Side::Payment : Side::Receipt;
        const SettlementSide& x = SideOf(otherSide);
        const StatementSide& y = StatementSideOf(otherSide);
        // The path runs from the other ledger's row x to its partner y, and by name to the partner
        // o of this side. A matching row of 200 raises that partner's r by 200 and leaves p alone.
        // The chained arg calls fill the lowest markers left, nine in the first call and then %10
        // to %12, so the arguments must keep this order.
        QString other = QStringLiteral("select o.%1, cast(null as varchar(80)), sum(x.%2), cast(0 as double precision), 0 "
                                       "from %3 x join %4 y on y.ComUnit_ID = x.ComUnit_ID and y.%5 = x.%6 "
                                       "join %7 o on o.ComUnit_ID = x.ComUnit_ID and o.%8 = y.%9 "
                                       "where x.ComUnit_ID = ? and x.%10 = %11 and x.%12 = '-1'")
                            .arg(s.partnerId, x.ledgerReal, x.ledgerTable, y.partnerTable, y.partnerId, x.ledgerPartner,
                                 s.partnerTable, s.partnerName, y.partnerName)
                            .arg(x.ledgerType)
                            .arg(s.crossType)
                            .arg(x.ledgerDoc);
        t.values << unit;
        if (!partner.isEmpty()) {
            other += QStringLiteral(" and o.%1 = ?").arg(s.partnerId);
            t.values << partner;
        }
        other += QStringLiteral(" group by o.%1").arg(s.partnerId);
        parts += QStringLiteral(" union all ") + other;
    }
    // Documents with r 500 and p 300 and ledger rows with r 50 and p 70 add up to 550 and 370. The
    // name comes from the partner row because the others hold null there. A partner without any
    // movement stays, with both sums null.
    t.sql = QStringLiteral("select k, max(n) as n, sum(r) as r, sum(p) as p from (") + parts +
            QStringLiteral(") u group by k having max(m) = 1");
    return t;
}

// Needs a source with the alias t. The coalesce turns the null sums of a partner without movements
// into 0; r 500 with p null gives 500, 0 and 500.
const char* const kOwedParts = "coalesce(t.r, 0), coalesce(t.p, 0), coalesce(t.r, 0) - coalesce(t.p, 0)";

} // namespace

bool FillDebtDetail(const QString& unit, const QString& client, const QList<DebtPeriod>& periods)
{
    // Two loops keep all sales ahead of all debts: with four periods the debts start at Amt_5,
    // where detailColumns expects them. A list of another length would shift them.
    QList<PeriodSum> sums;
    for (const DebtPeriod& p : periods)
        sums.append({p, "OShould_Amt"});
    for (const DebtPeriod& p : periods)
        sums.append({p, "OShould_Amt - OReal_Amt"});
    return fillPeriodSums(unit, client, sums);
}

bool FillDebtSummary(const QString& unit, const QString& client, const QDate& start, const QDate& end, bool withOther)
{
    if (!withOther) {
        const DebtPeriod p{start, end};
        return fillPeriodSums(unit, client, {{p, "OShould_Amt"}, {p, "OReal_Amt"}, {p, "OShould_Amt - OReal_Amt"}});
    }
    // Cross is false here, so loans from the supplier ledger stay out of the summary, unlike in
    // FillStatement. The start date limits the documents only.
    const BalanceTerm b = balances(StatementSideOf(Side::Receipt), unit, client, start, end, false);
    const QString sql = QStringLiteral("insert into rStatTmp (ComUnit_ID, Item_ID, Amt_1, Amt_2, Amt_3) "
                                       "select cast(? as varchar(15)), t.k, ") + QLatin1String(kOwedParts) +
                        QStringLiteral(" from (") + b.sql + QStringLiteral(") t");
    // The unit goes first because its placeholder is in the outer select list, before those of the
    // derived table. The insert takes it from there since balances returns no unit column.
    return refill(QStringLiteral("rStatTmp"), sql, QVariantList{unit} + b.values);
}

namespace {

QString detailColumns()
{
    return QStringLiteral("a.Amt_1 as GetAmtF, a.Amt_2 as GetAmtP, a.Amt_3 as GetAmt, a.Amt_4 as GetAmtY, "
                          "a.Amt_5 as OwnAmtF, a.Amt_6 as OwnAmtP, a.Amt_7 as OwnAmt, a.Amt_8 as OwnAmtY");
}

QString gridSql(const QString& amounts)
{
    // The test on Client_Name also drops codes without a customer record, as their name is null
    // after the left join. A customer without a type stays. The text ends inside the where clause,
    // so callers can append further conditions with "and".
    return QStringLiteral(" select c.ClientType_Name, b.Client_Property, a.Item_ID as Client_ID2, b.Client_Name, b.C_Seller, ") +
           amounts +
           QStringLiteral(" from rStatTmp a left join aClient b on a.ComUnit_ID = b.ComUnit_ID and a.Item_ID = b.Client_ID "
                          "left join cClientType c on b.ClientType_ID = c.ClientType_ID where b.Client_Name <> '' ");
}

} // namespace

QString DebtDetailGridSql(bool hideZero)
{
    // One debt above 0 is enough to keep the customer. A null amount never passes the comparison,
    // so periods without documents do not keep a row by themselves.
    return gridSql(detailColumns()) +
           (hideZero ? QStringLiteral(" and (a.Amt_5 > 0 or a.Amt_6 > 0 or a.Amt_7 > 0 or a.Amt_8 > 0) ") : QString()) +
           QStringLiteral(" order by a.Item_ID");
}

QString DebtSummaryGridSql(bool hideZero)
{
    return gridSql(QStringLiteral("a.Amt_1 as GetAmt, a.Amt_2 as RealAmt, a.Amt_3 as OwnAmt")) +
           (hideZero ? QStringLiteral(" and a.Amt_3 > 0 ") : QString()) + QStringLiteral(" order by a.Item_ID");
}

// ---- statements

namespace {

StatementSide receiptStatement()
{
    StatementSide s;
    s.side = Side::Receipt;
    s.workTable = QStringLiteral("r_ShouldGet");
    s.workName = QStringLiteral("Get_ComName");
    s.workShould = QStringLiteral("sShouldGet_Amt");
    s.workReal = QStringLiteral("sGet_Amt");
    s.workOwed = QStringLiteral("sSurplusGet_Amt");
    s.workId = QStringLiteral("Get_ComID");
    s.partnerTable = QStringLiteral("aClient");
    s.partnerId = QStringLiteral("Client_ID");
    s.partnerName = QStringLiteral("Client_Name");
    // Being set, this makes FillStatement take the name from the document lines and group by it,
    // without a join to aClient.
    s.docName = QStringLiteral("Client_Name");
    // Compared in balances with the row type of the payment ledger, not of this side's own ledger.
    s.crossType = 4;
    s.formName = QStringLiteral("SupplierGetRpt_F");
    s.right = QStringLiteral("DE");
    s.partnerWord = QStringLiteral("客户");
    s.partnerBox = QStringLiteral("eClient_ID2");
    s.nameBox = QStringLiteral("eClient_Name");
    s.historyButton = QStringLiteral("btnClientHis");
    s.historyCaption = QStringLiteral("客户历史");
    s.dateBox = QStringLiteral("eShouldGet_Date");
    s.dateCaption = QStringLiteral("收款日期<=");
    s.otherCaption = QStringLiteral("包含其它收入");
    s.nothingText = QStringLiteral("没有需要收的款！");
    s.dateOffset = 20;
    s.idCaption = QStringLiteral("客户编号");
    s.nameCaption = QStringLiteral("客户");
    s.shouldCaption = QStringLiteral("应收金额");
    s.realCaption = QStringLiteral("实收金额");
    s.owedCaption = QStringLiteral("欠款");
    return s;
}

// docName stays empty on this side, so FillStatement looks the name up in cSupplierCom after
// grouping by code alone.
StatementSide paymentStatement()
{
    StatementSide s;
    s.side = Side::Payment;
    s.workTable = QStringLiteral("r_SupplierPay");
    s.workName = QStringLiteral("Supplier_Com");
    s.workShould = QStringLiteral("sShouldPay_Amt");
    s.workReal = QStringLiteral("sPay_Amt");
    s.workOwed = QStringLiteral("sSurplus_Amt");
    s.workId = QStringLiteral("SupplierCom_ID");
    s.partnerTable = QStringLiteral("cSupplierCom");
    s.partnerId = QStringLiteral("SupplierCom_ID");
    s.partnerName = QStringLiteral("SupplierCom_Name");
    s.crossType = 2;
    s.formName = QStringLiteral("SupplierRpt_F");
    s.right = QStringLiteral("DD");
    s.partnerWord = QStringLiteral("供应商");
    s.partnerBox = QStringLiteral("eSupplier_Com");
    s.nameBox = QStringLiteral("eSupplierCom_Name");
    s.historyButton = QStringLiteral("btnSupHis");
    s.historyCaption = QStringLiteral("供货历史");
    s.dateBox = QStringLiteral("eShouldPay_Date");
    s.dateCaption = QStringLiteral("付款日期<=");
    s.otherCaption = QStringLiteral("包含其它支出");
    s.nothingText = QStringLiteral("没有需要付款的供应商！");
    s.partnerMaxLength = 20;
    s.dateOffset = 15;
    s.idCaption = QStringLiteral("供应商编号");
    s.nameCaption = QStringLiteral("供应商");
    s.shouldCaption = QStringLiteral("应付金额");
    s.realCaption = QStringLiteral("已付金额");
    s.owedCaption = QStringLiteral("债务");
    return s;
}

} // namespace

const StatementSide& StatementSideOf(Side side)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const StatementSide receipt = receiptStatement();
    static const StatementSide payment = paymentStatement();
    return side == Side::Receipt ? receipt : payment;
}

bool FillStatement(Side side, const StatementRequest& r)
{
    const StatementSide& s = StatementSideOf(side);
    const SettlementSide& d = SideOf(side);
    // The column order is name, should, real, owed, code; each select below must deliver its
    // values in that order.
    const QString insert = QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) ")
                               .arg(s.workTable, s.workName, s.workShould, s.workReal, s.workOwed, s.workId);
    QVariantList values;
    QString sql;
    if (r.withOther) {
        // The null start date takes in all documents up to the day, and cross is true so that the
        // other ledger's loans count.
        const BalanceTerm b = balances(s, r.unit, r.partner, QDate(), r.upTo, true);
        sql = insert + QStringLiteral("select t.n, ") + QLatin1String(kOwedParts) + QStringLiteral(", t.k from (") + b.sql +
              QStringLiteral(") t");
        values = b.values;
    } else {
        // The documents up to the day, grouped by partner (and the name the document carries).
        const QString key = s.docName.isEmpty() ? d.docPartner : d.docPartner + QStringLiteral(", ") + s.docName;
        // Where the key includes the name, one code whose documents carry two names gives two
        // rows, each with its own sums.
        QString docs = QStringLiteral("select %1, sum(%2) as r, sum(%3) as p, sum(%2 - %3) as o from %4 where %5 = 1 "
                                      "and ComUnit_ID = ? and %6 < ?")
                           .arg(key, d.docShould, d.docReal, d.docTable, d.docHead, d.docDate);
        // The comparison with an empty text drops null names or codes as well.
        docs += s.docName.isEmpty() ? QStringLiteral(" and %1 <> ''").arg(d.docPartner)
                                    : QStringLiteral(" and %1 <> ''").arg(s.docName);
        values << r.unit << debtDateValue(r.upTo.addDays(1));
        if (!r.partner.isEmpty()) {
            docs += QStringLiteral(" and %1 = ?").arg(d.docPartner);
            values << r.partner;
        }
        docs += QStringLiteral(" group by ") + key;
        if (!s.docName.isEmpty()) {
            sql = insert + QStringLiteral("select %1, r, p, o, %2 from (").arg(s.docName, d.docPartner) + docs +
                  QStringLiteral(") t");
        } else {
            // The left join keeps the sums of a code that has no partner record and shows them
            // under an empty name. With withOther set, balances leaves such codes out.
            sql = insert +
                  QStringLiteral("select coalesce(pt.%1, ''), t.r, t.p, t.o, t.%2 from (").arg(s.partnerName, d.docPartner) +
                  docs +
                  QStringLiteral(") t left join %1 pt on pt.ComUnit_ID = ? and pt.%2 = t.%3")
                      .arg(s.partnerTable, s.partnerId, d.docPartner);
            // The join's placeholder comes after those of the grouped documents, so the unit is
            // bound a second time, at the end.
            values << r.unit;
        }
    }
    return refill(s.workTable, sql, values);
}

QString StatementGridSql(Side side)
{
    const StatementSide& s = StatementSideOf(side);
    // Testing for other than 0, and not above 0, keeps partners who have paid more than they owed.
    return QStringLiteral("select * from %1 where 1=1 and %2 <> 0 order by %3").arg(s.workTable, s.workOwed, s.workId);
}

bool StatementPartnerExists(Side side, const QString& unit, const QString& code)
{
    const StatementSide& s = StatementSideOf(side);
    QString count;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from %1 where %2 = ? and ComUnit_ID = ?")
                               .arg(s.partnerTable, s.partnerId),
                           {code, unit}, count);
    // An empty text converts to 0, so the answer is false when no count was read.
    return count.toInt() > 0;
}

} // namespace finance
