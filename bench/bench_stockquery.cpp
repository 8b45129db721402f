// The stock query on a full-schema embedded database holding 10,000 goods over 50,000 lots and
// 200,000 sales lines in five warehouses (stockbenchdata.h), forced writes on. Each step three
// times with its profile (time per phase, statements sent, page writes, CPU ms), the median kept:
//   - each of the four pages of the stock query window (summary, by batch, by stock-in line, by
//     supplier) over the whole unit into its grid, offscreen (goal < 1 s a page);
//   - the warehouse quantity table, kind 'D' (stock), over the 5 warehouses: the computation
//     alone, then "统计&Q" of the window (goal < 2 s);
//   - "自动校验库存": every lot's issued total recomputed from its stock-out lines (goal < 3 s).
// Ends with the figures against their goals. A step whose code is not in this build is listed as
// not measured.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchsupport.h"
#include "core/tdbvar_unit.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/register.h"
#include "shared/register.h"
#include "stockbenchcount.h"
#include "stockbenchdata.h"
#include "stockbenchprofile.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#if __has_include("inventory/tqryhavenum_f.h")
#include "core/grid/tquerymodel.h"
#include "inventory/tqryhavenum_f.h"
#define STOCKBENCH_QUERY 1
#endif
#if __has_include("inventory/tstorenum_f.h")
#include "inventory/tstorenum_f.h"
#define STOCKBENCH_STORES 1
#endif
#if __has_include("inventory/stockrepairs.h")
#include "inventory/stockrepairs.h"
#define STOCKBENCH_REVERIFY 1
#endif

namespace {

using stockbench::Profile;

const QString kUnit = QStringLiteral("01");
constexpr int kStores = 5;
constexpr int kRuns = 3;

long long number(const QString& sql, const QVariantList& values = {})
{
    QString v;
    TMVarsSql::GetSqlValue(sql, values, v);
    return v.toLongLong();
}

using stockbench::g_figures;
using stockbench::notMeasured;

void repeated(const QString& what, double goalMs, const std::function<double()>& step)
{
    stockbench::repeated(what, goalMs, kRuns, step);
}

void printFigures() { stockbench::printFigures("the figures", 60); }

// Every column and field the rules can show, shown: the widest pages.
void showEverything()
{
    for (QString* flag : {&SysPara.SelfDef, &SysPara.AgentSale, &SysPara.FourDir, &SysPara.ViewBatch_No,
                          &SysPara.ViewValid_Date, &SysPara.ViewCreate_Date, &SysPara.ViewPreRetailPrice,
                          &SysPara.ViewPreJobPrice, &SysPara.ViewHold})
        *flag = QStringLiteral("Y");
    SysPara.HideInTax = QStringLiteral("N");
    SysPara.HideColor = QStringLiteral("N");
    SysPara.Need_InAudit = QStringLiteral("Y");
    SysPara.InWarnMonth = QStringLiteral("3");
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.OriginTitle = QStringLiteral("产地");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = true;
    CurOperator.Power_P6 = true;
}

#ifdef STOCKBENCH_QUERY
// The whole text of the page's statement alone (a grid that reads it in parts still vouches for
// it): every row fetched and each value read, 3 times (the median printed with the rows and the
// engine's plan), to tell the engine's share from the grid's.
void measureStatementAlone(const QString& sql, const QVariantList& values)
{
    std::vector<double> ms;
    long long rows = 0;
    int cols = 0;
    for (int i = 0; i < kRuns; ++i) {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        QElapsedTimer t;
        t.start();
        if (!q.prepare(sql)) {
            std::printf("    statement alone: does not prepare: %s\n", qPrintable(q.lastError().text()));
            return;
        }
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            std::printf("    statement alone: FAILED: %s\n", qPrintable(q.lastError().text()));
            return;
        }
        const int n = cols = q.record().count();
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < n; ++c)
                q.value(c);
            ++rows;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("    the page's whole text alone (%d columns read): median %.1f ms, %lld rows\n",
                cols, median(ms), rows);
    std::printf("    plan: %s\n", qPrintable(stockbench::planOf(sql)));
}

// Each page over the whole unit (no condition) into its grid, in one window made once.
void measureStockPages()
{
    TMVarsForms::NewFormTitle = QStringLiteral("库存查询");
    auto* w = new inventory::TQryHaveNum_F;
    w->ApplyColumnVisibility();
    w->show();
    QApplication::processEvents();
    for (int p = 0; p < inventory::kStockPageCount; ++p) {
        const auto page = inventory::StockPage(p);
        const inventory::StockPageInfo& info = inventory::StockPageOf(page);
        const QString what = QStringLiteral("stock query page %1 \"%2\" (%3)")
                                 .arg(QLatin1Char(info.letter))
                                 .arg(QString::fromUtf8(info.caption))
                                 .arg(QString::fromUtf8(info.view));
        w->setActivePage(page);
        QApplication::processEvents();
        const QByteArray label = QStringLiteral("stock query page %1: the whole unit into the grid").arg(QLatin1Char(info.letter)).toUtf8();
        repeated(what, 1000, [&] {
            Profile pr(label.constData(), 1000);
            pr.start();
            const bool ok = w->RunQuery();
            pr.phase(QStringLiteral("read and grid"));
            QApplication::processEvents();
            pr.phase(QStringLiteral("painted"));
            TQueryModel* q = w->pageQuery(page);
            const int rows = q ? q->rowCount() : -1;
            const double ms = pr.finish(QStringLiteral("page %1, %2 rows").arg(QLatin1Char(info.letter)).arg(rows), ok);
            return ok ? ms : -1.0;
        });
        if (TQueryModel* q = w->pageQuery(page)) {
            measureStatementAlone(q->sql(), q->boundValues());
            // the page read in parts: its main part alone
            if (const auto join = inventory::StockPageJoin(page, q->sql(), q->boundValues())) {
                std::printf("    read in parts: the main part alone\n");
                measureStatementAlone(join->main, join->values);
            }
        }
    }
    w->close();
    delete w;
    QApplication::processEvents();
}
#endif

#ifdef STOCKBENCH_STORES
inventory::StoreQuantityOpening storeOpening()
{
    inventory::StoreQuantityOpening o;
    o.kind = QLatin1Char('D');
    o.maker = CurOperator.Operator_Name;
    o.nonZeroOnly = false;
    o.title = QStringLiteral("   本月");
    o.condition = QStringLiteral(" and a.ComUnit_ID = ? ");
    o.conditionValues = {kUnit};
    o.reportDate = TMVarsFormat::LogDate;
    return o;
}

void measureStoreTable()
{
    const auto stores = inventory::ReadWarehouses(kUnit);
    QStringList names;
    if (stores)
        for (const inventory::Warehouse& s : *stores)
            names << s.name;
    std::printf("warehouses of unit %s: %lld\n", qPrintable(kUnit), (long long)names.size());
    // The computation alone, as the window asks for it.
    repeated(QStringLiteral("warehouse table 'D', the computation alone"), 2000, [&] {
        inventory::StoreQuantityRequest r;
        r.kind = QLatin1Char('D');
        r.condition = QStringLiteral(" and a.ComUnit_ID = ? ");
        r.conditionValues = {kUnit};
        r.unit = kUnit;
        r.storeNames = names;
        Profile pr("warehouse table 'D': inventory::ComputeStoreQuantities", 2000);
        pr.start();
        const inventory::StoreQuantityTable t = inventory::ComputeStoreQuantities(r);
        pr.phase(QStringLiteral("reads and pivot"));
        const double ms = pr.finish(QStringLiteral("%1 goods, total %2").arg(t.items.size()).arg(t.total, 0, 'f', 0), t.ok);
        return t.ok ? ms : -1.0;
    });
    repeated(QStringLiteral("warehouse table 'D' over 5 warehouses (TStoreNum_F)"), 2000, [&] {
        Profile pr("warehouse table 'D': window made and \"统计&Q\"", 2000);
        pr.start();
        inventory::TStoreNum_F* w = inventory::CreateStoreQuantityTable(storeOpening());
        if (!w) {
            pr.finish(QStringLiteral("refused"), false);
            return -1.0;
        }
        pr.phase(QStringLiteral("window and warehouses"));
        w->show();
        QApplication::processEvents();
        pr.phase(QStringLiteral("shown"));
        const bool ok = w->btnOKClick();
        pr.phase(QStringLiteral("统计 (reads and grid)"));
        QApplication::processEvents();
        pr.phase(QStringLiteral("painted"));
        const int rows = w->StringGrid1->rowCount();
        const double ms = pr.finish(QStringLiteral("%1 grid rows, %2 columns").arg(rows).arg(w->StringGrid1->columnCount()), ok);
        w->close();
        delete w;
        QApplication::processEvents();
        return ok ? ms : -1.0;
    });
}
#endif

#ifdef STOCKBENCH_REVERIFY
// Drifts a tenth of the unit's issued totals, then lets the re-verification mend them.
void measureReverify()
{
    const QString drifted = QStringLiteral(
        "select count(*) from aAuditor a where a.ComUnit_ID = ? and a.Out_Num <> coalesce((select sum(o.PerOut_Num) "
        "from aOutMemo o where o.ComUnit_ID = a.ComUnit_ID and o.outList_No = a.List_No and o.OutInWare_No = "
        "a.InWare_No and o.Audit_State not in ('I', 'U')), 0)");
    repeated(QStringLiteral("\"自动校验库存\" (inventory::ReverifyOutNums)"), 3000, [&] {
        if (!TMVarsSql::ExecSql(QStringLiteral("update aAuditor set Out_Num = Out_Num + 1 where ComUnit_ID = '01' and "
                                               "aOrder_ID in (10, 20, 30, 40, 50)")))
            return -1.0;
        const long long before = number(drifted, {kUnit});
        Profile pr("\"自动校验库存\": inventory::ReverifyOutNums", 3000);
        pr.start();
        const bool ok = inventory::ReverifyOutNums(kUnit);
        pr.phase(QStringLiteral("re-verification"));
        const double ms = pr.finish(QStringLiteral("%1 lots drifted before").arg(before), ok);
        const long long after = number(drifted, {kUnit});
        std::printf("    lots drifted after: %lld\n", after);
        return ok && after == 0 ? ms : -1.0;
    });
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(kUnit, today))
        return 1;
    QString error;
    if (!stockbench::fillStock(today, error, kStores)) {
        std::fprintf(stderr, "cannot make the stock: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("data: %lld goods, %lld lots (%lld in unit 01), %lld sales lines, %lld warehouses of unit 01 in use\n",
                number(QStringLiteral("select count(*) from aMaterial")), number(QStringLiteral("select count(*) from aAuditor")),
                number(QStringLiteral("select count(*) from aAuditor where ComUnit_ID = '01'")),
                number(QStringLiteral("select count(*) from aOutMemo")),
                number(QStringLiteral("select count(distinct StorePos_ID) from aAuditor where ComUnit_ID = '01'")));
    if (!setForcedWrites(b.db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    if (!SetTestOperator(QStringLiteral("ADMIN"))) {
        std::fprintf(stderr, "cannot set the operator\n");
        return 1;
    }
    setBenchSession(kUnit, today);
    shared::registerShared();
    inventory::registerInventory();
    showEverything();

    std::printf("\n=== the stock query window's four pages ===\n");
#ifdef STOCKBENCH_QUERY
    measureStockPages();
#else
    notMeasured(QStringLiteral("stock query pages (TQryHaveNum_F)"), 1000, "not in this build");
#endif
    std::printf("\n=== the warehouse quantity table ===\n");
#ifdef STOCKBENCH_STORES
    measureStoreTable();
#else
    notMeasured(QStringLiteral("warehouse table 'D' over 5 warehouses (TStoreNum_F)"), 2000, "not in this build");
#endif
    std::printf("\n=== the re-verification ===\n");
#ifdef STOCKBENCH_REVERIFY
    measureReverify();
#else
    notMeasured(QStringLiteral("\"自动校验库存\" (inventory::ReverifyOutNums)"), 3000, "not in this build");
#endif
    printFigures();
    b.printMessages();
    return 0;
}
