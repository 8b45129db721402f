// The customer statistics over a year of sales on a full-schema embedded database: 100,000 sales
// documents of two lines (200,000 lines of unit "01", 2026-01-01 .. 2026-12-31) over 2,000 goods
// of a 10,000-goods catalogue and 500 customers, each line carrying the customer's name, type and
// property (settlementbenchdata.h's sales side in the shape below). The measured customer "KH0000"
// is a card member ("VIP0000"): 1,000 documents (2,000 lines, every second document paid from the
// card) and 52 top-ups over the year. Measured, each first right after a reconnection (the
// engine's page cache emptied; the system's file cache kept: cold-ish), then warm five times
// (best and median), with the plans of what the first run read:
//   - the purchase-quantity table of 20 customers over the year's 2,000 goods (BuildQuantityTable;
//     goal < 2 s), then the window's "统计&Q" into its grid;
//   - the customer sales summary of the year: the grouped statement alone (the reference), the block
//     the grid reads in its place alone (goal < 1 s), then the window's "统计&Q" into its grid;
//   - the member's consumption statement of the year, 2,000 lines with card balances
//     (BuildCardMemo; goal < 0.5 s), then the window's "统计&Q" into its grid.
// Ends with the figures against their goals and the machine's load.
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/clientstat.h"
#include "sales/members.h"
#include "sales/register.h"
#include "sales/tclientnumstat_f.h"
#include "sales/tqryclientcardmemo_f.h"
#include "sales/tqryclientsale_f.h"
#include "settlementbenchdata.h"
#include "shared/register.h"
#include "stockbenchcount.h"
#include "stockbenchprofile.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

using settlementbench::kUnit;
using settlementbench::number;
using stockbench::Profile;

constexpr int kWarmRuns = 5;
constexpr int kTopUps = 52;
constexpr int kTopUp = 5000;
constexpr int kTicked = 20;
const QString& kMember = settlementbench::kCustomer;
const QString kCard = QStringLiteral("VIP0000");
const QDate kToday(2027, 1, 1);
const QDate kEnd(2026, 12, 31);
const QDate kStart(2026, 1, 1);

settlementbench::SalesShape yearOfSales()
{
    settlementbench::SalesShape s;
    s.docs = 100000;
    s.days = 365;
    s.goods = 2000;
    s.customers = 500;
    s.every = 100;
    s.customerColumns = true;
    s.memberPaysByCard = true;
    return s;
}

// Closes the connection and opens it again: the last attachment gone, the engine drops the
// database's page cache.
bool reconnect()
{
    QSqlDatabase db = TMVarsSql::Connection();
    db.close();
    return db.open();
}

// A read's first run after a reconnection and its warm runs, both kept as figures. The step
// returns false when it did not do its work; `note` says what it made.
void measure(const QString& what, double goalMs, const std::function<bool(QString& note)>& step)
{
    const QByteArray label = what.toUtf8();
    if (!reconnect()) {
        stockbench::notMeasured(what, goalMs, "cannot reconnect");
        return;
    }
    std::printf("\n--- %s ---\n", label.constData());
    recordPreparedTexts(true);
    QString note;
    Profile first(label.constData(), goalMs);
    first.start();
    const bool ok = step(note);
    const double firstMs = first.finish(QStringLiteral("first run after a reconnection; ") + note, ok);
    const double firstCpu = stockbench::g_lastCpuMs;
    const std::vector<std::string> texts = preparedTexts();
    recordPreparedTexts(false);
    stockbench::printPlans(texts);
    if (!ok) {
        stockbench::g_figures.append({what, goalMs, -1, QStringLiteral("FAILED"), 0});
        return;
    }
    stockbench::g_figures.append({what + QStringLiteral(" (first run)"), goalMs, firstMs, note, firstCpu});
    std::vector<double> ms, cpu;
    for (int i = 0; i < kWarmRuns; ++i) {
        Profile warm(label.constData(), goalMs);
        warm.start();
        if (!step(note)) {
            warm.finish(note, false);
            stockbench::g_figures.append({what, goalMs, -1, QStringLiteral("FAILED"), 0});
            return;
        }
        ms.push_back(warm.finish(note));
        cpu.push_back(stockbench::g_lastCpuMs);
    }
    stockbench::g_figures.append({what + QStringLiteral(" (warm)"), goalMs, median(ms),
                                  QStringLiteral("median of %1, best %2 ms").arg(kWarmRuns).arg(*std::min_element(ms.begin(), ms.end()), 0, 'f', 1),
                                  median(cpu)});
}

bool fillYear(QString& error)
{
    const settlementbench::SalesShape shape = yearOfSales();
    return settlementbench::fillBlocks(
        {{"customers, suppliers and older headers", settlementbench::partnersBlock(kToday, shape.customers)},
         {"10,000 goods", stockbench::goodsBlock()},
         {"sales documents and receivables", settlementbench::salesBlock(kToday, shape)},
         {"the member's card and top-ups", settlementbench::memberCardBlock(kToday, shape.days, kTopUps, kTopUp)}},
        {QStringLiteral("AOUTMEMO"), QStringLiteral("AMATERIAL"), QStringLiteral("ACLIENT"), QStringLiteral("ACARDINAMT"),
         QStringLiteral("CCLIENTTYPE")},
        error);
}

void printData()
{
    const QString year = QStringLiteral(" where ComUnit_ID = '01' and PerOut_Date between '2026-01-01' and '2026-12-31'");
    std::printf("data: %lld sales lines of unit 01 in 2026 (%lld in all), %lld goods sold of %lld, %lld customers with "
                "lines; %s: %lld lines (%lld paid by card), %lld top-ups, card balance %.2f\n",
                number(QStringLiteral("select count(*) from aOutMemo") + year),
                number(QStringLiteral("select count(*) from aOutMemo")),
                number(QStringLiteral("select count(distinct Material_ID) from aOutMemo") + year),
                number(QStringLiteral("select count(*) from aMaterial")),
                number(QStringLiteral("select count(distinct Client_ID2) from aOutMemo") + year), qPrintable(kMember),
                number(QStringLiteral("select count(*) from aOutMemo") + year + QStringLiteral(" and Client_ID2 = 'KH0000'")),
                number(QStringLiteral("select count(*) from aOutMemo") + year
                       + QStringLiteral(" and Client_ID2 = 'KH0000' and AmtMode_ID = -1")),
                number(QStringLiteral("select count(*) from aCardInAmt where Leaguer_Card = 'VIP0000'")),
                settlementbench::amount(QStringLiteral("select CardRemain_Amt from aClient where Client_ID = 'KH0000'")));
}

// The report centre's condition for the year in unit 01.
QString yearCondition()
{
    return QStringLiteral(" and a.ComUnit_ID='01' and a.PerOut_Date between '%1' and '%2' ")
        .arg(stockbench::dateText(kStart), stockbench::dateText(kEnd));
}

// The ticked customers: KH0001 .. KH0020.
QList<sales::StatCustomer> tickedCustomers()
{
    QList<sales::StatCustomer> out;
    for (int i = 1; i <= kTicked; ++i)
        out.append({QStringLiteral("KH%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("客户%1").arg(i)});
    return out;
}

void measureQuantityTable()
{
    const QList<sales::StatCustomer> ticked = tickedCustomers();
    measure(QStringLiteral("quantity table: 20 customers x the year's goods (read)"), 2000, [&](QString& note) {
        const sales::QuantityTable t = sales::BuildQuantityTable(kUnit, yearCondition(), {}, QString(), ticked);
        note = QStringLiteral("%1 goods rows, %2 customers, total %3").arg(t.rows.size()).arg(ticked.size()).arg(t.total);
        return t.ok && t.rows.size() == yearOfSales().goods;
    });
    measure(QStringLiteral("quantity table: the opener's customer list (read)"), 2000, [&](QString& note) {
        bool ok = false;
        const QList<sales::StatCustomer> all = sales::StatCustomers(kUnit, &ok);
        note = QStringLiteral("%1 customers").arg(all.size());
        return ok && all.size() == yearOfSales().customers;
    });

    sales::TClientNumStat_F w;
    w.condition = yearCondition();
    w.FillCustomers(sales::StatCustomers(kUnit));
    w.SetAllTicked(false);
    for (int i = 0; i < w.dxTreeList1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = w.dxTreeList1->topLevelItem(i);
        const int n = node->text(0).mid(2).toInt();
        node->setCheckState(1, n >= 1 && n <= kTicked ? Qt::Checked : Qt::Unchecked);
    }
    measure(QStringLiteral("quantity table: the window's 统计&Q into its grid"), 2000, [&](QString& note) {
        const bool ok = w.btnOKClick();
        note = QStringLiteral("%1 x %2 cells").arg(w.StringGrid1->rowCount()).arg(w.StringGrid1->columnCount());
        return ok && w.StringGrid1->rowCount() == yearOfSales().goods + 2
               && w.StringGrid1->columnCount() == sales::TClientNumStat_F::ColFirstClient + kTicked;
    });
}

void measureSummary()
{
    sales::ClientSaleFilter f;
    f.unit = kUnit;
    f.start = kStart;
    f.end = kEnd;
    int groupedRows = -1;
    measure(QStringLiteral("customer summary of the year (grouped statement alone, the reference)"), 1000, [&](QString& note) {
        int rows = 0;
        const double ms = timeStatementAlone(sales::ClientSaleSql(f), rows);
        note = QStringLiteral("%1 rows").arg(rows);
        groupedRows = rows;
        return ms >= 0 && rows > 0;
    });
    measure(QStringLiteral("customer summary of the year (block along the customer-seller index alone)"), 1000, [&](QString& note) {
        int rows = 0;
        const double ms = timeStatementAlone(sales::ClientSaleBlockSql(f), rows);
        note = QStringLiteral("%1 rows").arg(rows);
        return ms >= 0 && rows > 0 && rows == groupedRows;
    });
    sales::TQryClientSale_F w;
    w.eStartDate->setDate(kStart);
    w.eStopDate->setDate(kEnd);
    measure(QStringLiteral("customer summary: the window's 统计&Q into its grid"), 1000, [&](QString& note) {
        const bool ok = w.btnOKClick();
        note = QStringLiteral("%1 rows").arg(w.query()->rowCount());
        return ok && w.query()->rowCount() > 0;
    });
}

void measureStatement()
{
    const sales::CardMemoInput in{kUnit, kMember, kCard, kStart, kEnd};
    measure(QStringLiteral("member's statement of the year (read)"), 500, [&](QString& note) {
        const sales::CardMemoStatement st = sales::BuildCardMemo(in);
        note = QStringLiteral("%1 lines, balances %2, card %3, first balance %4")
                   .arg(st.lines.size())
                   .arg(st.balances ? QStringLiteral("yes") : QStringLiteral("no"))
                   .arg(st.cardBalance, 0, 'f', 2)
                   .arg(st.lines.isEmpty() ? 0.0 : st.lines.first().balance, 0, 'f', 2);
        return st.ok && st.balances && st.lines.size() == 2000;
    });
    sales::TQryClientCardMemo_F w;
    w.eLeaguer_Card->setText(kCard);
    w.eClient_ID->setText(kMember);
    w.eStartDate->setDate(kStart);
    w.eEndDate->setDate(kEnd);
    measure(QStringLiteral("member's statement: the window's 统计&Q into its grid"), 500, [&](QString& note) {
        const bool ok = w.BuildStatement();
        note = QStringLiteral("%1 rows").arg(w.StringGrid1->rowCount());
        return ok && w.StringGrid1->rowCount() == 2001;
    });
}


} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(kUnit, kToday))
        return 1;
    shared::registerShared();
    sales::registerSales();
    if (!SetTestOperator(QStringLiteral("ADMIN"))) {
        std::fprintf(stderr, "cannot set the operator\n");
        return 1;
    }
    setBenchSession(kUnit, kToday);
    SysPara.ViewSeller = QStringLiteral("Y");
    QString error;
    if (!fillYear(error)) {
        std::fprintf(stderr, "cannot make the sales: %s\n", qPrintable(error));
        return 1;
    }
    printData();
    const QString loadBefore = stockbench::loadAverage();
    measureQuantityTable();
    measureSummary();
    measureStatement();
    stockbench::printFigures("the figures", 66);
    std::printf("  machine: load average %s at the start, %s at the end (%d cores)\n", qPrintable(loadBefore),
                qPrintable(stockbench::loadAverage()), QThread::idealThreadCount());
    bench.printMessages();
    return 0;
}
