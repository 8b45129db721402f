// Repair orders on a keltrix database of 100,000 orders (300,000 service lines) of 20,000
// customers: a new 10-line order of a known customer and plate saved whole (customer and items
// found by name, header numbered under the numbering lock, lines written), several times, each
// and the median printed (goal: under 15 ms).
#include <QElapsedTimer>
#include <cstdio>

#include "benchsupport.h"
#include "carfixlookupbench.h"
#include "core/tdbvar_numbering.h"
#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "repair/carfixsave.h"
#include "settleloadbench.h"
#include "settlepostbench.h"
#include "fixprizebench.h"
#include "repair/tcarfixqry_f.h"
#include "repair/tcarmemoqry_f.h"
#include "repair/settleqry.h"
#include "repair/tqrybsettle_f.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_format.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// At 300 orders a day from 2025-01-01 the last index, 99,999, falls on day 333, 2025-11-30. March
// 2025, the month the list queries ask for, therefore holds 31 x 300 = 9,300 orders and 27,900
// lines.
constexpr int kOrders = 100000;
constexpr int kLinesPerOrder = 3;
// Orders take customers in turn by index modulo this count, so each customer has five orders.
constexpr int kCustomers = 20000;
constexpr int kItems = 100;
constexpr int kOrderLines = 10;
constexpr int kSaves = 15;

// A new order of customer k (name and plate as the fill stored them) with ten catalogued items.
repair::CarFixDraft orderOf(int k)
{
    repair::CarFixDraft d;
    d.EditMode = QLatin1Char('A');
    d.ClientType_ID = QStringLiteral("01");
    d.ClientType_Name = QStringLiteral("个人客户");
    // Name and plate have to be spelled exactly as the fill writes them, since the customer is
    // found by them: k = 42 gives 客户42 without padding, but 京A00042 with five digits.
    d.SendCar_Man = d.CarCom_Name = QStringLiteral("客户%1").arg(k);
    d.Car_No = QStringLiteral("京A%1").arg(k, 5, 10, QLatin1Char('0'));
    d.Car_Type = QStringLiteral("桑塔纳");
    d.Mobile = d.Tel = QStringLiteral("13900000001");
    d.Recept_Man = QStringLiteral("接待甲");
    d.Car_KM = QStringLiteral("12000");
    d.FixMode_ID = QStringLiteral("0");
    d.UpCar_Date = d.GoCar_Date = d.Return_Date = QDate(2026, 12, 14);
    d.GetCar_Date = QDate(2026, 12, 16);
    for (int i = 1; i <= kOrderLines; ++i) {
        repair::CarFixLine l;
        l.row = i;
        // Steps of seven pick ten different items, 服务8, 服务15 and so on to 服务71, so no line repeats
        // the look-up of another. The result stays within 1 to kItems, the range of names the fill
        // creates.
        l.Material_Name = l.Work_Item = QStringLiteral("服务%1").arg(i * 7 % kItems + 1);
        l.Fix_Man = QStringLiteral("师傅");
        l.Work_Fee = QStringLiteral("120");
        d.Lines << l;
    }
    return d;
}

// Queries a list over March 2025; the milliseconds it took, or -1 when the query failed.
double queryMarch(shared::TQueryForm& list)
{
    // The range is set before AddCondition, and the clock starts only after it, so setting up the
    // conditions is not part of the figure.
    list.cbDate->setChecked(true);
    list.eBeginDate->setDate(QDate(2025, 3, 1));
    list.eEndDate->setDate(QDate(2025, 3, 31));
    list.AddCondition();
    QElapsedTimer t;
    t.start();
    // A measured time cannot be negative, which leaves -1 free to mean failure; callers test for
    // less than zero before using the figure.
    return list.RunQuery() ? t.nsecsElapsed() / 1e6 : -1;
}

// The order list: a month of orders into the grid, the lines of another order on a focus move, and
// the care warning over return dates spread across the months (a third of the orders marked).
template <typename Db>
bool benchCarFixList(Db& db)
{
    // Rewrites both columns on every order. Fix_ID 813, for example, leaves 13 modulo 400 and so
    // is due on 2026-12-14, and being divisible by 3 it is marked 'Y'. The due dates run from
    // 2026-12-01 to 2028-01-04, so a seven-day warning has to pick a small part of the marked
    // orders.
    if (!sqlrows::write(db, {"update bCarFix set Return_Date = dateadd(mod(Fix_ID, 400) day to date '2026-12-01'), "
                             "IsCareWarn = case when mod(Fix_ID, 3) = 0 then 'Y' else 'N' end"})
             .isEmpty())
        return false;
    repair::TCarFixQry_F list;
    const double month = queryMarch(list);
    if (month < 0)
        return false;
    QElapsedTimer t;
    const int rows = list.query()->rowCount();
    std::vector<double> moves;
    // The step of 397 spreads the moves over the list: with 9,300 rows they go from row 0 to row
    // 7,543 without wrapping. The rows > 0 test also keeps the modulo from dividing by zero.
    for (int i = 0; i < 20 && rows > 0; ++i) {
        t.restart();
        list.grid()->setFocusedCell((i * 397) % rows, 0);
        // Timed together with the focus change, so the figure covers both the move and the reading
        // of the lines.
        list.ShowDocumentLines();
        moves.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("order list: a month of %d orders into the grid in %.1f ms (goal: under 1000 ms); the lines on a focus "
                "move: median %.2f ms (goal: under 30 ms)\n",
                rows, month, median(moves));
    // The same day that main gives to bench.start, and the day from which the spread of due dates
    // above was worked out. It is set before the second window is made and stays set for the rest
    // of the run.
    TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
    // A fresh window, because the first one still carries the March conditions.
    repair::TCarFixQry_F warn;
    warn.eMaxDays->setValue(7);
    t.restart();
    warn.btnOKClick();
    std::printf("care warning: %d marked orders due within 7 days in %.1f ms (goal: under 300 ms)\n",
                warn.query()->rowCount(), t.nsecsElapsed() / 1e6);
    return true;
}

// The line query: a month of service lines, each with its order, into the grid.
bool benchCarMemoList()
{
    repair::TCarMemoQry_F list;
    const double month = queryMarch(list);
    if (month < 0)
        return false;
    std::printf("line query: a month of %d repair lines with their orders into the grid in %.1f ms (goal: under 1500 ms)\n",
                list.query()->rowCount(), month);
    return true;
}

// The settlement queries over 50,000 settlements of another unit (200,000 bSettle rows, a year): a
// month of settlements into 结算单据查询, the lines of another on a focus move, and whole deletes of
// settlements whose sales-out and receivable are on file.
template <typename Bench>
bool benchSettleList(Bench& bench)
{
    // kRowsEach serves as divisor and modulus in both blocks below, so it fixes which rows belong
    // to one settlement: index 6 is row 3 of XS00000001.
    constexpr int kSettlements = 50000, kRowsEach = 4, kDeletes = 15;
    // Only the first row of a settlement carries amounts, 400 and 300; the other three hold zero.
    // The second block gives each settlement four sales-out lines under the same number, but a
    // receivable only where the modulus is 0, again with 400 and 300. These totals must agree with
    // the amounts passed to DeleteSettlement further down. At 200,000 / 365 = 547 rows a day the
    // dates run through the year.
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                   "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, "
                                   "OShould_Amt, OReal_Amt, Fix_No, Car_No, Client_Name, ClientType_Name, Settle_Date, StorePos_ID, "
                                   "AmtMode_ID, Fix_Man, Fix_Per) values ('U2', 'XS' || lpad(:i / %2, 8, '0'), mod(:i, %2) + 1, "
                                   "'FW01' || lpad(mod(:i, 100) + 1, 4, '0'), 1, 100, iif(mod(:i, %2) = 0, 400, 0), "
                                   "iif(mod(:i, %2) = 0, 300, 0), 'WX' || lpad(:i / %2, 8, '0'), '京A' || lpad(mod(:i / %2, 20000), 5, '0'), "
                                   "'客户' || mod(:i / %2, 20000), '个人客户', dateadd(:i / %3 day to date '2025-01-01'), 1, 1, "
                                   "'师傅', 5); i = i + 1; end end")
                        .arg(kSettlements * kRowsEach)
                        .arg(kRowsEach)
                        .arg(kSettlements * kRowsEach / 365),
                    "50,000 settlements (200,000 lines) over a year")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, "
                                      "Out_UnitPrice, OShould_Amt, OReal_Amt, Fix_No, CurState) values ('U2', :i + 1, "
                                      "'XS' || lpad(:i / %2, 8, '0'), mod(:i, %2) + 1, 'FW010001', 1, 100, 0, 0, "
                                      "'WX' || lpad(:i / %2, 8, '0'), 'S'); "
                                      "if (mod(:i, %2) = 0) then insert into aShouldGet (ComUnit_ID, GetOrder_ID, OutListNo, "
                                      "EarnType_ID, sGet_Amt, sReal_Amt) values ('U2', :i + 1, 'XS' || lpad(:i / %2, 8, '0'), 1, 400, 300); "
                                      "i = i + 1; end end")
                           .arg(kSettlements * kRowsEach)
                           .arg(kRowsEach),
                       "their sales-out lines and receivables"))
        return false;
    // The current unit is shared program state. It is switched because the settlements were filled
    // under U2, and put back at the end; no return stands between the two, so a failed step
    // restores it as well.
    const QString unit = TDBVarUnit::CurComUnit_ID;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U2");
    bool ok = true;
    {
        // The enclosing block destroys this window before the deletes begin, so no settlement list
        // is open while they are timed.
        repair::TQrybSettle_F list;
        const double month = queryMarch(list);
        // From here on ok carries the first failure forward: a failed query skips both the focus
        // moves and the deletes, and ends in the error message.
        ok = month >= 0;
        const int rows = list.query()->rowCount();
        std::vector<double> moves;
        QElapsedTimer t;
        for (int i = 0; ok && i < 20 && rows > 0; ++i) {
            t.restart();
            list.grid()->setFocusedCell((i * 397) % rows, 0);
            list.ShowDocumentLines();
            moves.push_back(t.nsecsElapsed() / 1e6);
        }
        if (ok)
            std::printf("结算单据查询: a month of %d settlements of %d into the grid in %.1f ms (goal: under 1000 ms); the lines "
                        "on a focus move: median %.2f ms\n",
                        rows, kSettlements, month, median(moves));
    }
    std::vector<double> deletes;
    for (int i = 0; ok && i < kDeletes; ++i) {
        // Fifteen different settlements, from XS00000000 to XS00042014, so each delete finds its
        // rows still there. The eight-digit padding must match the lpad of the fill.
        const QString no = QStringLiteral("XS%1").arg(i * 3001 % kSettlements, 8, 10, QLatin1Char('0'));
        QElapsedTimer t;
        t.start();
        // Only the delete is timed; the checking queries run after the time is stored. They expect
        // no settlement row and no receivable under the number, and all four sales-out lines
        // turned from the filled state 'S' to 'O'.
        ok = repair::DeleteSettlement(QStringLiteral("U2"), no, QStringLiteral("400"), QStringLiteral("300"));
        deletes.push_back(t.nsecsElapsed() / 1e6);
        // The settlement is gone with its receivable; its sales-out lines stay.
        ok = ok && TMVarsSql::SqlText(QStringLiteral("select (select count(*) from bSettle where ComUnit_ID='U2' and Settle_No=?) "
                                                     "+ (select count(*) from aShouldGet where ComUnit_ID='U2' and OutListNo=?) "
                                                     "from RDB$DATABASE"),
                                      {no, no}) == QLatin1String("0")
             && TMVarsSql::SqlText(QStringLiteral("select count(*) from aOutMemo where ComUnit_ID='U2' and OutBase_No=? "
                                                  "and CurState='O'"),
                                   {no}) == QLatin1String("4");
    }
    if (!ok)
        std::fprintf(stderr, "a whole settlement delete failed or left rows behind\n");
    else
        std::printf("whole settlement deleted (order, sales-out, receivable, lines, log): median %.1f ms over %d deletes "
                    "(goal: under 50 ms)\n",
                    median(deletes), kDeletes);
    TDBVarUnit::CurComUnit_ID = unit;
    return ok;
}

} // namespace

// The stages share one database and build on each other: the fills come first, then the saves,
// then the look-up, settlement and list measurements. A stage that fails ends the run with 1. The
// save and list times are printed beside their goals but do not affect the exit code.
int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv, QStringLiteral("keltrix"));
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    // The number formats are loaded last in this chain, so only once the unit row with its Fix_Fmt
    // has been written. The type rows FW and 01 correspond to the FW01 prefix of the item numbers
    // filled next.
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, Fix_Fmt) values ('U1', '总店', 'WX;YYMM00001')",
                                   "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('FW', '服务')",
                                   "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                                   "MaterialTinyType_Name) values ('FW', '-', '01', '专业服务')"})
             .isEmpty()
        || !TDBVarNumbering::LoadNumberFormats())
        return 1;
    // Each fill runs only if the one before it succeeded. Order index 25 gets Fix_No WX250200003:
    // 25 modulo 12 plus 1 is 02, and 25 / 12 + 1 is 3. Remainder and quotient together keep the
    // numbers unique; the 02 is not the month of the order, which is dated 2025-01-01. Line index
    // 7 becomes row 2 of Fix_ID 3 with item FW010008. The order's Client_IDF is built just as
    // Client_ID is, so both point to the same customer.
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                   "insert into aMaterial (Material_ID, Material_Name, Retail_Price) values ('FW01' || lpad(:i, 4, '0'), "
                                   "'服务' || :i, 120); i = i + 1; end end")
                        .arg(kItems),
                    "100 service items")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Car_No, Code_Status) "
                                      "values ('U1', '01' || lpad(:i, 6, '0'), '01', '客户' || :i, '京A' || lpad(:i, 5, '0'), '使用'); "
                                      "i = i + 1; end end")
                           .arg(kCustomers),
                       "20,000 customers")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; declare c integer; begin while (i < %1) do begin "
                                      "c = mod(:i, %2); "
                                      "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, FixYear_No, Client_IDF, SendCar_Man, CarCom_Name, "
                                      "Car_Type, Car_No, Tel, UpCar_Date, GoCar_Date, CurState, ClientType_ID, FollowSlave, IsCareWarn) "
                                      "values ('U1', :i + 1, 'WX25' || lpad(mod(:i, 12) + 1, 2, '0') || lpad(:i / 12 + 1, 5, '0'), "
                                      "'25-' || lpad(:i + 1, 6, '0'), '01' || lpad(:c, 6, '0'), '客户' || :c, '客户' || :c, '桑塔纳', "
                                      "'京A' || lpad(:c, 5, '0'), '010', dateadd(:i / 300 day to date '2025-01-01'), "
                                      "dateadd(:i / 300 day to date '2025-01-01'), 'S', '01', '', 'N'); "
                                      "i = i + 1; end end")
                           .arg(kOrders)
                           .arg(kCustomers),
                       "100,000 orders")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Fix_Man, Work_Fee) "
                                      "values ('U1', :i / %2 + 1, mod(:i, %2) + 1, 'FW01' || lpad(mod(:i, %3) + 1, 4, '0'), '服务', "
                                      "'师傅', 100); i = i + 1; end end")
                           .arg(kOrders * kLinesPerOrder)
                           .arg(kLinesPerOrder)
                           .arg(kItems),
                       "300,000 lines"))
        return 1;

    std::vector<double> times;
    for (int i = 0; i < kSaves; ++i) {
        // Steps of 997 give fifteen different customers, 0 to 13,958, so no save repeats the
        // customer look-up of an earlier one. The draft is built before the clock starts.
        repair::CarFixDraft d = orderOf(i * 997 % kCustomers);
        QElapsedTimer t;
        t.start();
        const QString no = repair::SaveCarFix(d);
        const double ms = t.nsecsElapsed() / 1e6;
        // An empty number is how a failed save shows itself; the reason is taken from the last
        // message gathered by the bench.
        if (no.isEmpty()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(bench.msgs.last()));
            return 1;
        }
        times.push_back(ms);
        std::printf("save %d: %s, customer %s, %d lines, %.1f ms\n", i + 1, qPrintable(no), qPrintable(d.Client_IDF),
                    kOrderLines, ms);
    }
    // Where a save's time goes: the look-ups of customer and items, then the batch alone.
    {
        // Customer 12345 is not among those of the loop above. The steps are called one by one
        // instead of through SaveCarFix, and both look-ups come before the batch because it is
        // built from this same draft. The batch is really executed, so one more order is written,
        // and its time includes building it. A failure here is only marked in the output and does
        // not end the run.
        repair::CarFixDraft d = orderOf(12345);
        QElapsedTimer t;
        t.start();
        repair::ResolveCarFixCustomer(d);
        const double customer = t.nsecsElapsed() / 1e6;
        t.restart();
        repair::ResolveServiceItems(d);
        const double items = t.nsecsElapsed() / 1e6;
        t.restart();
        const bool ok = TMVarsSql::ExecSaveBatch(repair::BuildCarFixBatch(d));
        const double batch = t.nsecsElapsed() / 1e6;
        std::printf("profile: customer look-up %.1f ms, %d item look-ups %.1f ms, header and lines %.1f ms%s\n", customer,
                    kOrderLines, items, batch, ok ? "" : " (FAILED)");
    }
    std::printf("new %d-line repair order saved: median %.1f ms over %d orders, %d lines, %d customers (goal: under 15 ms)\n",
                kOrderLines, median(times), kOrders, kOrders * kLinesPerOrder, kCustomers);
    // The same 20,000 names that the customer fill stored, from 客户0 to 客户19999.
    QStringList customers;
    for (int k = 0; k < kCustomers; ++k)
        customers << QStringLiteral("客户%1").arg(k);
    if (!benchCarFixLookups(QStringLiteral("U1"), customers))
        return 1;
    if (!benchSettleLoad(bench, QStringLiteral("U1")))
        return 1;
    if (!benchFixPrizeLedger(bench, QStringLiteral("U1")))
        return 1;
    if (!benchSettleList(bench))
        return 1;
    // These lists read the orders filled under U1, so they rely on benchSettleList having put the
    // current unit back. The line query runs only if the order list succeeded.
    if (!benchCarFixList(bench.db) || !benchCarMemoList())
        return 1;
    // Items are passed on by number here, not by name as in orderOf; FW010001 to FW010100 are the
    // Material_ID values of the item fill.
    QStringList items;
    for (int i = 1; i <= kItems; ++i)
        items << QStringLiteral("FW01%1").arg(i, 4, 10, QLatin1Char('0'));
    return settlepostbench::benchSettlePost(bench, items) ? 0 : 1;
}
