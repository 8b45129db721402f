/*
 * Each pass inserts a repair order, issues its parts through the sales-out save, times a plain
 * sale, then loads, checks and posts the settlement of that order. The order matters: the
 * settlement can only load parts that the issue has already saved under the same order number.
 * Sale and settlement take turns within a pass, so a slow spell of the machine or a growing
 * database weighs on both series alike. A failing step ends the run with false before any figure
 * is printed.
 */
#pragma once
// A repair settlement of 10 labour and 40 parts lines posted beside the 50-line sale of the
// sales-out bench, alternating in one run on the same database with forced writes on: unit "01",
// 500 goods of 10 lots each, customer C1. Each settlement's order had its 40 parts issued through
// the sales-out save beforehand (not timed); the posting (checks and save) is timed. Prints the
// medians and their ratio (goal: the settlement under 30 ms and at most twice the sale).
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

#include "benchsupport.h"
#include "repair/settlementcalc.h"
#include "repair/settlementposter.h"
#include "sales/salesoutsaver.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"

namespace settlepostbench {

constexpr int kDocs = 21;
constexpr int kGoods = 500;
constexpr int kSaleLines = 50;
constexpr int kParts = 40;
constexpr int kLabour = 10;

// Goods are drawn with repeats, so two lines may name the same item. A non-empty fixNo ties the
// sales-out to a repair order; the timed sale leaves it empty.
inline sales::SalesOutDraft saleOf(QRandomGenerator& rnd, int lines, const QString& fixNo = QString())
{
    sales::SalesOutDraft d = salesdraft::header();
    d.outDate = TMVarsFormat::LogDateValue;
    d.fixNo = fixNo;
    for (int l = 0; l < lines; ++l) {
        const QString goods = salesouts::goodsCode(int(rnd.bounded(kGoods)));
        d.row(l + 1)
            .set(sales::LineRole::GoodsId, goods)
            .set(sales::LineRole::GoodsName, goods)
            .set(sales::LineRole::Num, QString::number(1 + rnd.bounded(3)))
            .set(sales::LineRole::PriceBefore, QStringLiteral("15"))
            .set(sales::LineRole::Agio, QStringLiteral("1"))
            .set(sales::LineRole::UnitPrice, QStringLiteral("12.5"));
    }
    return d;
}

// Bench must offer db.dbFile() and msgs.last(). serviceItems needs at least one entry, because its
// size is the divisor when labour items are picked.
template <class Bench>
bool benchSettlePost(Bench& bench, const QStringList& serviceItems)
{
    const QString keepUnit = TDBVarUnit::CurComUnit_ID;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // The chain stops at the first failure. Forced writes are switched on last, so the stock is
    // filled before the switch and the saves run after it.
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, 10, 1000000)
        || !TMVarsSql::ExecSqlTran(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel) "
                                                  "values ('01', 'C1', '张三', '01', '010-1')"))
        || !setForcedWrites(bench.db.dbFile(), true)) {
        std::fprintf(stderr, "cannot prepare the settlements: %s\n", qPrintable(bench.msgs.last()));
        return false;
    }
    // The fixed seed gives every run the same goods and quantities.
    QRandomGenerator rnd(82);
    sales::SalesOutSaver saver;
    SaveRuns sale, settle;
    std::vector<double> checks;
    for (int doc = 0; doc < kDocs; ++doc) {
        // The order with its labour, and its parts issue (not timed).
        const QString fixNo = QStringLiteral("WXB%1").arg(doc + 1, 6, 10, QLatin1Char('0'));
        const int fixId = 900000 + doc;
        // The first arg fills both places marked %1, so the first order gets Fix_ID 900000, a car
        // number ending in B900000 and Fix_No WXB000001.
        QStringList fill{QStringLiteral("insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, Client_IDF, SendCar_Man, Car_No, Car_Type, "
                                        "CurState, ClientType_ID) values ('01', %1, '%2', 'C1', '张三', '京B%1', '桑塔纳', 'I', '01')")
                             .arg(fixId)
                             .arg(fixNo)};
        // Labour items are taken in turn across the orders: with 7 service items, order index 1
        // and line index 3 give (10 + 3) % 7 = 6.
        for (int l = 0; l < kLabour; ++l)
            fill << QStringLiteral("insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Fix_Man, Work_Fee) values "
                                   "('01', %1, %2, '%3', '师傅', 100)")
                        .arg(fixId)
                        .arg(l + 1)
                        .arg(serviceItems.at((doc * kLabour + l) % serviceItems.size()));
        for (const QString& s : fill)
            if (!TMVarsSql::ExecSql(s))
                return false;
        sales::SalesOutDraft issue = saleOf(rnd, kParts, fixNo);
        if (!saver.save(issue).ok() || !TMVarsSql::ExecSql(QStringLiteral("update bCarFix set CurState='O' where Fix_No=?"), {fixNo})) {
            std::fprintf(stderr, "parts issue failed: %s\n", qPrintable(bench.msgs.last()));
            return false;
        }

        // #37's 50-line sale.
        sales::SalesOutDraft d = saleOf(rnd, kSaleLines);
        // pageWrites() is a running count, so the difference from this reading belongs to the
        // save. The draft is built before the timer starts and stays out of the time.
        long long w = pageWrites();
        QElapsedTimer t;
        t.start();
        if (!saver.save(d).ok()) {
            std::fprintf(stderr, "sale failed: %s\n", qPrintable(bench.msgs.last()));
            return false;
        }
        sale.ms << t.nsecsElapsed() / 1e6;
        sale.writes += pageWrites() - w;

        // The settlement of the order: its 10 labour lines onto the sales-out, its 40 parts priced.
        repair::SettlementDraft s;
        s.EditMode = QLatin1Char('A');
        // Fewer than 40 parts would make the posting cheaper than the one the goal is set for, so
        // the run stops.
        if (!repair::LoadOrder(s, QStringLiteral("01"), fixNo) || s.Parts.size() < kParts) {
            std::fprintf(stderr, "settlement load failed (%lld parts)\n", qlonglong(s.Parts.size()));
            return false;
        }
        s.Settle_SignMan = QStringLiteral("制单甲");
        repair::RecalcTotals(s, true, {false, false});
        repair::SettlementPoster poster(QStringLiteral("01"));
        w = pageWrites();
        // The timer is not restarted between check and save: a 4 ms check and a 16 ms save are
        // kept as 4 in checks and 20 in settle. Loading and totals come before it and are not
        // counted.
        t.restart();
        const std::optional<Fault> f = poster.check(s);
        checks.push_back(t.nsecsElapsed() / 1e6);
        // A fault from the check skips the save.
        const shared::SaveResult r = f ? shared::SaveResult{} : poster.save(s);
        settle.ms << t.nsecsElapsed() / 1e6;
        settle.writes += pageWrites() - w;
        if (!r.ok()) {
            std::fprintf(stderr, "settlement failed: %s %s\n", f ? qPrintable(f->text) : "", qPrintable(bench.msgs.last()));
            return false;
        }
    }
    sale.sort();
    settle.sort();
    std::printf("50-line sale (SalesOutSaver):              median %.2f ms, p95 %.2f ms, %.1f page writes\n", sale.median(),
                sale.p95(), double(sale.writes) / kDocs);
    std::printf("settlement, %d labour + %d parts lines:    median %.2f ms, p95 %.2f ms, %.1f page writes (goal: < 30 ms)\n",
                kLabour, kParts, settle.median(), settle.p95(), double(settle.writes) / kDocs);
    std::printf("  of which the checks (before the save's transaction): median %.2f ms\n", median(checks));
    // This divides one median by the other, so 24 ms against 15 ms prints 1.60. The goals are only
    // printed; missing one still returns true.
    std::printf("ratio settlement / sale: %.2f (goal: at most 2)\n", settle.median() / sale.median());
    setForcedWrites(bench.db.dbFile(), false);
    TDBVarUnit::CurComUnit_ID = keepUnit;
    return true;
}

} // namespace settlepostbench
