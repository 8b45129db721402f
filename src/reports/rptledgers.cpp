// The per-goods stock ledgers: grouped reads of the movements, balances summed per goods item,
// the work table written in one transaction, and their rows of the dispatch table.

#include "reports/rptledgers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QVector>

#include <algorithm>

#include "core/hooks/inventory.h"
#include "core/savescope.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace reports {

namespace {

struct LedgerSums {
    double num = 0;
    double amt = 0;
    LedgerSums& operator+=(const LedgerSums& o)
    {
        num += o.num;
        amt += o.amt;
        return *this;
    }
    LedgerSums operator-(const LedgerSums& o) const { return {num - o.num, amt - o.amt}; }
};

// One side of the stock (stock-ins or stock-outs) as the balances count it: the current unit, the
// audit and store pieces and, when the goods box holds a number, that goods item.
struct StockSide {
    QString table, date, num, amt;
    SqlPiece filter;
};

SqlPiece goodsCond(const RptRun& run)
{
    return run.snap.goods.filled() ? SqlPiece{QStringLiteral(" and a.Material_ID = ? "), {run.snap.goods.code}}
                                   : SqlPiece{};
}

StockSide inSide(const RptRun& run)
{
    return {QStringLiteral("aAuditor a"), QStringLiteral("a.In_Date"), QStringLiteral("a.In_Num"),
            QStringLiteral("a.In_Num*a.Unit_Price"),
            SqlPiece{QStringLiteral(" and a.ComUnit_ID = ? "), {run.snap.unitId}} + run.pieces.inAuditFilter
                + run.pieces.inStoreFilter + goodsCond(run)};
}

// Outgoing quantities are valued at the cost stored on the outgoing line.
StockSide outSide(const RptRun& run)
{
    return {QStringLiteral("aOutMemo a"), QStringLiteral("a.PerOut_Date"), QStringLiteral("a.PerOut_Num"),
            QStringLiteral("a.PerOut_Num*a.Unit_Price"),
            SqlPiece{QStringLiteral(" and a.ComUnit_ID = ? "), {run.snap.unitId}} + run.pieces.outAuditFilter
                + run.pieces.outStoreFilter + goodsCond(run)};
}

// Reads a statement row by row; false after its failure was shown.
bool readLedgerRows(const SqlPiece& statement, const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, statement.text, statement.values))
        return false;
    while (q.next())
        row(q);
    const bool ok = !q.lastError().isValid();
    if (!ok)
        TMVarsSql::ReportReadError(statement.text, q);
    q.finish();
    return ok;
}

LedgerSums sumsAt(const QSqlQuery& q, int first) { return {q.value(first).toDouble(), q.value(first + 1).toDouble()}; }

// A goods item's movements day by day: what came before the first day asked, then the sums through
// each day that has movements, ascending.
struct DailyFlow {
    LedgerSums before;
    QVector<QDateTime> at;
    QVector<LedgerSums> through;  // cumulative, before included

    // The sum of the movements dated up to t (inclusive) or before it.
    LedgerSums upTo(const QDateTime& t, bool inclusive) const
    {
        const auto end = inclusive ? std::upper_bound(at.begin(), at.end(), t) : std::lower_bound(at.begin(), at.end(), t);
        const auto n = end - at.begin();
        return n == 0 ? before : through.at(n - 1);
    }
};
using DailyFlows = QHash<QString, DailyFlow>;

// One side's movements grouped by goods item and day up to last (null: no limit); the movements
// before from (null: none) summed into one.
bool readDaily(const StockSide& side, const QDate& from, const QDate& last, DailyFlows& flows)
{
    SqlPiece inner{QStringLiteral(" select a.Material_ID,"), {}};
    if (from.isValid())
        inner += SqlPiece{QStringLiteral("case when ") + side.date + QStringLiteral(" < ? then null else ") + side.date
                              + QStringLiteral(" end"),
                          {from}};
    else
        inner += side.date;
    inner += QStringLiteral(" as D,") + side.num + QStringLiteral(" as Q,") + side.amt + QStringLiteral(" as M from ")
        + side.table + QStringLiteral(" where 1=1 ");
    if (last.isValid())
        inner += SqlPiece{QStringLiteral(" and ") + side.date + QStringLiteral(" <= ? "), {last}};
    inner += side.filter;
    const SqlPiece statement = QStringLiteral(" select t.Material_ID,t.D,sum(t.Q),sum(t.M) from (") + inner
        + QStringLiteral(") t group by t.Material_ID,t.D");
    flows.clear();
    QHash<QString, QVector<QPair<QDateTime, LedgerSums>>> days;
    const bool ok = readLedgerRows(statement, [&](const QSqlQuery& q) {
        const QString item = q.value(0).toString();
        const LedgerSums s = sumsAt(q, 2);
        if (q.value(1).isNull())
            flows[item].before += s;
        else
            days[item].append({q.value(1).toDateTime(), s});
    });
    for (auto it = days.begin(); it != days.end(); ++it) {
        auto& list = it.value();
        std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        DailyFlow& f = flows[it.key()];
        LedgerSums running = f.before;
        for (const auto& [at, s] : list) {
            running += s;
            f.at.append(at);
            f.through.append(running);
        }
    }
    return ok;
}

// Per goods item, the cumulative sums through each cut-off bucket.
using CutoffFlows = QHash<QString, QVector<LedgerSums>>;

// A cut-off: the movements dated before it, or up to and including it.
struct LedgerCutoff {
    QDate date;
    bool inclusive = true;
};

// One side's movements grouped by goods item and the first cut-off (ascending) they fall under;
// the last bucket holds those after every cut-off, read only when beyond is asked. Each goods
// item gets the cumulative sums through each cut-off, then through the last bucket.
bool readCutoffs(const StockSide& side, const QList<LedgerCutoff>& cuts, bool beyond, CutoffFlows& flows)
{
    SqlPiece bucket{QStringLiteral("case"), {}};
    for (int k = 0; k < cuts.size(); ++k)
        bucket += SqlPiece{QStringLiteral(" when ") + side.date + (cuts.at(k).inclusive ? QStringLiteral(" <= ?") : QStringLiteral(" < ?"))
                               + QStringLiteral(" then %1").arg(k),
                           {cuts.at(k).date}};
    bucket += QStringLiteral(" else %1 end").arg(cuts.size());
    SqlPiece inner = QStringLiteral(" select a.Material_ID,") + bucket + QStringLiteral(" as K,") + side.num
        + QStringLiteral(" as Q,") + side.amt + QStringLiteral(" as M from ") + side.table + QStringLiteral(" where 1=1 ");
    if (!beyond && !cuts.isEmpty())
        inner += SqlPiece{QStringLiteral(" and ") + side.date + (cuts.last().inclusive ? QStringLiteral(" <= ? ") : QStringLiteral(" < ? ")),
                          {cuts.last().date}};
    inner += side.filter;
    const SqlPiece statement = QStringLiteral(" select t.Material_ID,t.K,sum(t.Q),sum(t.M) from (") + inner
        + QStringLiteral(") t group by t.Material_ID,t.K");
    flows.clear();
    const int buckets = int(cuts.size()) + 1;
    const bool ok = readLedgerRows(statement, [&](const QSqlQuery& q) {
        QVector<LedgerSums>& f = flows[q.value(0).toString()];
        if (f.isEmpty())
            f.resize(buckets);
        const int k = q.value(1).toInt();
        if (k >= 0 && k < buckets)
            f[k] += sumsAt(q, 2);
    });
    for (QVector<LedgerSums>& f : flows)
        for (int k = 1; k < f.size(); ++k)
            f[k] += f.at(k - 1);
    return ok;
}

LedgerSums cumulativeAt(const CutoffFlows& flows, const QString& item, int k)
{
    const auto it = flows.constFind(item);
    return it == flows.constEnd() ? LedgerSums{} : it->at(k);
}

// The goods list of the balance ledgers: goods in use by the panel's classes (and goods box),
// service items left out.
bool readGoodsList(const RptRun& run, QStringList& goods)
{
    const SqlPiece statement = QStringLiteral("select b.Material_ID from aMaterial b where b.Use_Flag = 'Y' ")
        + run.pieces.unitFilter
        + (run.snap.goods.filled() ? SqlPiece{QStringLiteral(" and b.Material_ID=? "), {run.snap.goods.code}} : SqlPiece{})
        + QStringLiteral(" and b.Material_BigType<>'FW' order by b.Material_ID");
    goods.clear();
    const bool ok = readLedgerRows(statement, [&goods](const QSqlQuery& q) { goods << q.value(0).toString(); });
    TDBVarProgress::StepBusy(8);
    return ok;
}

// Both sides of the stock read by read(side, flows).
template <class Flows, class Read>
bool readSides(const RptRun& run, Flows& ins, Flows& outs, Read read)
{
    if (!read(inSide(run), ins) || !read(outSide(run), outs))
        return false;
    TDBVarProgress::StepBusy(2);
    return true;
}

QString goodsLabel(const RptRun& run, const QString& item) { return run.goodsWord + QStringLiteral("编号") + item; }

// The work table emptied and filled with the rows in one transaction.
bool writeLedgerTable(const RptRun& run, const QString& table, const QString& insert, const QList<QVariantList>& rows)
{
    constexpr int kChunk = 2000;
    return SaveScope::run([&] {
               SaveBatch clear;
               clear.add(run.lang.ClearTableWord + QLatin1Char(' ') + table);
               if (!TMVarsSql::ExecSaveBatch(clear))
                   return false;
               for (qsizetype from = 0; from < rows.size(); from += kChunk) {
                   SaveBatch b;
                   for (qsizetype i = from; i < qMin(from + kChunk, rows.size()); ++i)
                       b.add(insert, rows.at(i));
                   if (!TMVarsSql::ExecSaveBatch(b))
                       return false;
               }
               return true;
           })
        .ok;
}

// The items walked in order, each with its progress label and its rows, then the progress bar at
// 30 + 70 × done / count and window messages processed; stopped after the item when the report
// centre is closing (the busy state ended). The table is written once every item was walked.
bool fillByItems(const RptRun& run, const LedgerProgress& progress, int count, const std::function<QString(int)>& label,
                 const std::function<void(int, QList<QVariantList>&)>& rowsOf, const QString& table, const QString& insert)
{
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i) {
        progress(label(i));
        rowsOf(i, rows);
        TDBVarProgress::SetBusyPos(30 + qRound(70.0 * (i + 1) / count));
        QCoreApplication::processEvents();
        if (run.closing()) {
            TDBVarProgress::EndBusy();
            return false;
        }
    }
    return writeLedgerTable(run, table, insert, rows);
}

// A stock amount with no stock left is 0.
double stockAmount(const LedgerSums& s) { return s.num == 0 ? 0 : s.amt; }

} // namespace

bool FillMovementLedger(const RptRun& run, const LedgerProgress& progress)
{
    const RptPieces& p = run.pieces;
    const SqlPiece goods = goodsCond(run);
    const SqlPiece moves =
        QStringLiteral(" select a.In_Date,a.Material_ID,'I',sum(a.In_Num),sum(a.In_Num*a.Unit_Price) from aAuditor a"
                       " left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 ")
        + p.unitFilter + goods + p.inRange + p.inAuditFilter + p.inStoreFilter + p.noServiceFilter
        + QStringLiteral(" group by a.In_Date,a.Material_ID union all select a.PerOut_Date,a.Material_ID,'O',"
                         "sum(a.PerOut_Num),sum(a.PerOut_Num*a.Out_UnitPrice) from aOutMemo a"
                         " left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 ")
        + p.unitFilter + goods + p.outRange + p.outAuditFilter + p.outStoreFilter + p.noServiceFilter
        + QStringLiteral(" group by a.PerOut_Date,a.Material_ID order by 1,2,3");
    struct Move {
        QDateTime day;
        QString item;
        QString type;
        LedgerSums sums;
    };
    QList<Move> list;
    if (!readLedgerRows(moves, [&list](const QSqlQuery& q) {
            list.append({q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toString().trimmed(), sumsAt(q, 3)});
        }))
        return false;
    TDBVarProgress::StepBusy(8);
    // The balances count every movement of the goods item up to the row's day, those before the
    // period summed into one.
    const QDate from = run.snap.datesShown ? run.snap.start : QDate();
    const QDate last = run.snap.datesShown ? run.snap.end : QDate();
    DailyFlows ins, outs;
    if (!readSides(run, ins, outs, [&](const StockSide& side, DailyFlows& f) { return readDaily(side, from, last, f); }))
        return false;
    return fillByItems(
        run, progress, int(list.size()),
        [&](int i) {
            return list.at(i).day.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                + goodsLabel(run, list.at(i).item);
        },
        [&](int i, QList<QVariantList>& rows) {
            const Move& m = list.at(i);
            // A stock-in row: the day's stock-ins counted, its stock-outs not yet; a stock-out row: both.
            const LedgerSums stock =
                ins.value(m.item).upTo(m.day, true) - outs.value(m.item).upTo(m.day, m.type == QLatin1String("O"));
            rows.append({m.day, m.item, m.type, m.sums.num, m.sums.amt, stock.num, stockAmount(stock)});
        },
        QStringLiteral("rJXCMemo"),
        QStringLiteral("insert into rJXCMemo (Biz_Date,Material_ID,BillType_Name,Biz_Num,Biz_Amt,Ku_Num,Ku_Amt) "
                       "values (?,?,?,?,?,?,?)"));
}

bool FillDailyBalances(const RptRun& run, const LedgerProgress& progress)
{
    QStringList goods;
    DailyFlows ins, outs;
    if (!readGoodsList(run, goods) || !readSides(run, ins, outs, [&](const StockSide& side, DailyFlows& f) {
            return readDaily(side, run.snap.start, run.snap.end, f);
        }))
        return false;
    const bool skipZero = run.snap.printZero.on();
    return fillByItems(
        run, progress, int(goods.size()), [&](int i) { return goodsLabel(run, goods.at(i)); },
        [&](int i, QList<QVariantList>& rows) {
            const QString& item = goods.at(i);
            const DailyFlow in = ins.value(item);
            const DailyFlow out = outs.value(item);
            for (QDate day = run.snap.start; day <= run.snap.end; day = day.addDays(1)) {
                const LedgerSums came = in.upTo(day.startOfDay(), true);
                const LedgerSums went = out.upTo(day.startOfDay(), true);
                if (skipZero && came.num == went.num)
                    continue;
                const LedgerSums stock = came - went;
                rows.append({day, item, stock.num, stockAmount(stock)});
            }
        },
        QStringLiteral("rKCMemo"), QStringLiteral("insert into rKCMemo (Biz_Date,Material_ID,Ku_Num,Ku_Amt) values (?,?,?,?)"));
}

bool FillStockHistory(const RptRun& run, const LedgerProgress& progress)
{
    const bool latest = run.snap.viewCurKC.on();
    const QList<LedgerCutoff> cuts{{run.snap.start, false}, {run.snap.end, true}};
    QStringList goods;
    CutoffFlows ins, outs;
    if (!readGoodsList(run, goods) || !readSides(run, ins, outs, [&](const StockSide& side, CutoffFlows& f) {
            return readCutoffs(side, cuts, latest, f);
        }))
        return false;
    return fillByItems(
        run, progress, int(goods.size()), [&](int i) { return goodsLabel(run, goods.at(i)); },
        [&](int i, QList<QVariantList>& rows) {
            const QString& item = goods.at(i);
            auto stock = [&](int k) { return (cumulativeAt(ins, item, k) - cumulativeAt(outs, item, k)).num; };
            rows.append({item, stock(0), stock(1), latest ? stock(2) : 0.0});
        },
        QStringLiteral("rKCHis"), QStringLiteral("insert into rKCHis (Material_ID,Ku_Num1,Ku_Num2,Ku_Num3) values (?,?,?,?)"));
}

QList<QDate> MonthCutoffs(const QDate& businessDate, int cutoffDay, int months)
{
    QList<QDate> dates;
    const QDate first(businessDate.year(), businessDate.month(), 1);
    for (int k = 0; k < qBound(1, months, 12); ++k) {
        const QDate month = first.addMonths(-k);
        const int day = qBound(1, cutoffDay, month.daysInMonth());
        dates << QDate(month.year(), month.month(), day).addDays(-1);
    }
    return dates;
}

bool FillMonthStock(const RptRun& run, const LedgerProgress& progress)
{
    const QList<QDate> newestFirst = MonthCutoffs(TMVarsFormat::LogDateValue, run.snap.beginDay, run.snap.monthNum);
    QList<LedgerCutoff> cuts;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
        cuts.append({*it, true});
    QStringList goods;
    CutoffFlows ins, outs;
    if (!readGoodsList(run, goods) || !readSides(run, ins, outs, [&](const StockSide& side, CutoffFlows& f) {
            return readCutoffs(side, cuts, false, f);
        }))
        return false;
    const int n = int(newestFirst.size());
    return fillByItems(
        run, progress, int(goods.size()), [&](int i) { return goodsLabel(run, goods.at(i)); },
        [&](int i, QList<QVariantList>& rows) {
            const QString& item = goods.at(i);
            QVariantList row{item};
            // Ku_Num1 is the newest cut-off, the last bucket; months not asked for count 0.
            for (int k = 1; k <= 12; ++k)
                row << (k <= n ? (cumulativeAt(ins, item, n - k) - cumulativeAt(outs, item, n - k)).num : 0.0);
            rows.append(row);
        },
        QStringLiteral("rKCMonth"),
        QStringLiteral("insert into rKCMonth (Material_ID,Ku_Num1,Ku_Num2,Ku_Num3,Ku_Num4,Ku_Num5,Ku_Num6,Ku_Num7,Ku_Num8,"
                       "Ku_Num9,Ku_Num10,Ku_Num11,Ku_Num12) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
}

namespace {

using Filler = bool (*)(const RptRun&, const LedgerProgress&);

// The viewer of the ledger opened (or reused) and filled through the inventory library's hook.
bool showLedger(const RptRun& run, Filler filler)
{
    hooks::inventory::StockViewerRequest r;
    r.reportName = run.snap.reportName;
    r.start = run.snap.start;
    r.end = run.snap.end;
    r.storeName = run.snap.store.filled() ? run.snap.store.name : QString();
    r.maker = run.snap.maker;
    r.reportDate = run.snap.reportDate;
    r.showLatest = run.snap.viewCurKC.on();
    r.cutoffDay = run.snap.beginDay;
    if (run.snap.reportName == QStringLiteral("月份库存表"))
        r.monthCutoffs = MonthCutoffs(TMVarsFormat::LogDateValue, run.snap.beginDay, run.snap.monthNum);
    r.fill = [run, filler](const LedgerProgress& progress) { return filler(run, progress); };
    return hooks::inventory::ShowStockViewer(r);
}

ReportRow ledgerRow(const char* name, const char* right, const char* viewer, Filler filler)
{
    return {QString::fromUtf8(name), QString::fromLatin1(right), QString::fromLatin1(viewer), {}, {},
            [filler](RptRun& run, const ReportRow&) { return showLedger(run, filler); }};
}

} // namespace

QList<ReportRow> LedgerReports()
{
    return {ledgerRow("进销存明细台帐", "VN", "TJXCMemo_F", &FillMovementLedger),
            ledgerRow("库存余额明细表", "D3", "TKCMemo_F", &FillDailyBalances),
            ledgerRow("库存历史表", "D3", "TKCHis_F", &FillStockHistory),
            ledgerRow("月份库存表", "D3", "TKCMonth_F", &FillMonthStock)};
}

} // namespace reports
