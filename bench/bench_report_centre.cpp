// Every report of the report centre's dispatch table that reads a statement, over a year of business
// on a full-schema embedded database, made inside the engine (one EXECUTE BLOCK per table, one
// transaction):
//   - 5,000 goods ("SP" + 5 digits; big class "01", "02", every 50th a service item "FW", every
//     20th an agency item), 2,000 customers, 20 suppliers, three stores in each of units "01", "02";
//   - 50,000 lots (aAuditor) of 2026 in stock-in documents of 100 lines, every 20th of unit "02",
//     every 10th unaudited;
//   - 200,000 sales lines in 100,000 documents of two lines over 2026 in number order, each
//     document of one customer and one of ten sellers, every 20th of unit "02", every 50th a
//     transfer between stores; the lines of lot i are i, i + 50,000, ... (its Out_Num their sum);
//   - a receipt of every sales document (every 10th offset against an advance, RidMark "Y") and
//     20,000 supplier payments over the year.
// Each report runs as the button runs it: its batch (when it has one), then its rows read as its
// layout reads them (its statement, or its own read of the same rows); three times, the median printed with the row count against its goal: a month (May)
// of "销售明细表" under 1 s, "现金收支日报" of May under 0.5 s, every other report over the year
// under 1.5 s. The reports present in the table are measured, whichever they are (RPT_ONLY="<name>|..."
// measures only those named).
#include <cstdio>

#include "core/grid/tquerymodel.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/engine/report.h"
#include "reports/rptrun.h"
#include "settlementbenchdata.h"
#include "stockbenchprofile.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kGoods = 5000;
constexpr int kCustomers = 2000;
constexpr int kLots = 50000;
constexpr int kLines = 200000;
constexpr int kPayments = 20000;
constexpr int kRuns = 3;
const QDate kYearStart(2026, 1, 1);
const QDate kYearEnd(2026, 12, 31);

QString partnersBlock()
{
    return QStringLiteral(
               "execute block as declare i integer = 0; declare u varchar(15); begin "
               "for select ComUnit_ID from cComUnit into :u do begin "
               "i = 1; while (i <= 3) do begin insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) "
               "values (:u, :i, :i || '号库'); i = i + 1; end "
               "i = 1; while (i <= 20) do begin insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) "
               "values (:u, 'GY' || lpad(:i, 3, '0'), '供应商' || :i); i = i + 1; end "
               "i = 0; while (i < %1) do begin insert into aClient (ComUnit_ID, Client_ID, Client_Name) "
               "values (:u, 'KH' || lpad(:i, 4, '0'), '客户' || :i); i = i + 1; end end end")
        .arg(kCustomers);
}

QString goodsBlock()
{
    return QStringLiteral(
               "execute block as declare g integer = 0; begin "
               "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒'); "
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品'); "
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械'); "
               "while (g < %1) do begin "
               "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Pattern, Material_Unit, "
               "Material_BigType, IsAgentSale, Retail_Price, Job_Price, Cost_Price, Use_Flag) values ('SP' || lpad(:g, 5, '0'), "
               "'商品' || :g, 'SP' || :g, '10mg*' || mod(:g, 30), '001', "
               "iif(mod(:g, 50) = 0, 'FW', iif(mod(:g, 2) = 0, '01', '02')), iif(mod(:g, 20) = 0, '是', '否'), "
               "3 + mod(:g, 50), 2.5 + mod(:g, 50), 2 + mod(:g, 50), 'Y'); g = g + 1; end end")
        .arg(kGoods);
}

// Lots and the sales lines drawn from them; dates in number order over the year.
QString lotsAndSalesBlock()
{
    return QStringLiteral(
               "execute block as "
               "declare i integer = 0; declare g integer; declare m integer; declare j integer; declare d integer; "
               "declare q integer; declare outs integer; declare unit varchar(15); declare dunit varchar(15); "
               "declare store integer; declare inDate date; declare saleDate date; declare inWare varchar(15); "
               "declare price double precision; declare y0 date = '%1'; "
               "begin while (i < %2) do begin "
               "g = mod(i * 7, %3); unit = iif(mod(i, 20) = 0, '02', '01'); store = 1 + mod(i, 3); "
               "inDate = dateadd(i * 365 / %2 day to y0); inWare = 'RK' || lpad(i / 100 + 1, 6, '0'); "
               "price = 2 + mod(g, 50); outs = 0; m = 0; "
               "while (m < 4) do begin "
               "j = i + %2 * m; d = j / 2; q = 1 + mod(j, 3); "
               "dunit = iif(mod(d, 20) = 0, '02', '01'); saleDate = dateadd(d * 365 / %4 day to y0); "
               "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, outList_No, OutInWare_No, In_Date, "
               "Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, Retail_Price, Unit_Price, OStorePos_ID, "
               "Client_ID2, Client_Name, Co_Seller, Input_Man, Input_Time, Audit_State, oBillType_ID, oBizType_ID, "
               "iBillType_ID, Supplier_Com, Input_Date) values (:dunit, :j + 1, 'XS' || lpad(:d + 1, 7, '0'), "
               "mod(:j, 2) + 1, :i + 1, :inWare, :inDate, 'SP' || lpad(:g, 5, '0'), :q, :saleDate, :price * 1.3, "
               ":price * 1.5, :price, 1 + mod(:d, 3), 'KH' || lpad(mod(:d, %5), 4, '0'), '客户' || mod(:d, %5), "
               "'YW' || mod(:d, 10), 'ADMIN', 8 + mod(:d, 12), 'V', iif(mod(:d, 50) = 0, 2, 1), 1, 1, "
               "'GY' || lpad(mod(:g, 20) + 1, 3, '0'), :saleDate); "
               "outs = outs + q; m = m + 1; end "
               "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, "
               "Material_ID, In_Num, Out_Num, Back_Num, Unit_Price, UnitPrice_Tax, StorePos_ID, Batch_No, Valid_Date, "
               "Supplier_Com, iBillType_ID, iBizType_ID, Audit_State, In_Name, Input_Man) values (:unit, :i + 1, "
               ":inWare, mod(:i, 100) + 1, :inDate, :inDate, 'SP' || lpad(:g, 5, '0'), 20 + mod(:i * 37, 81), "
               ":outs, 0, :price, :price * 1.13, :store, 'PH' || mod(:i, 7), '20291231', "
               "'GY' || lpad(mod(:g, 20) + 1, 3, '0'), 1, 1, iif(mod(:i, 10) = 3, null, 'V'), 'ADMIN', 'ADMIN'); "
               "i = i + 1; end end")
        .arg(kYearStart.toString(Qt::ISODate))
        .arg(kLots)
        .arg(kGoods)
        .arg(kLines / 2)
        .arg(kCustomers);
}

// A receipt of every sales document, on its day; supplier payments spread over the year.
QString moneyBlock()
{
    return QStringLiteral(
               "execute block as declare d integer = 0; declare y0 date = '%1'; begin "
               "while (d < %2) do begin "
               "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Date, sGet_Amt, sReal_Amt, RidMark, "
               "EarnType_ID, OutListNo) values (iif(mod(:d, 20) = 0, '02', '01'), :d + 1, '客户' || mod(:d, %3), "
               "dateadd(:d * 365 / %2 day to :y0), 10 + mod(:d * 37, 990), 10 + mod(:d * 37, 990), "
               "iif(mod(:d, 10) = 7, 'Y', 'N'), 1, 'XS' || lpad(:d + 1, 7, '0')); d = d + 1; end "
               "d = 0; while (d < %4) do begin "
               "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Date, sPay_Amt, pReal_Amt, PayType_ID) "
               "values (iif(mod(:d, 20) = 0, '02', '01'), :d + 1, 'GY' || lpad(mod(:d, 20) + 1, 3, '0'), "
               "dateadd(:d * 365 / %4 day to :y0), 50 + mod(:d * 13, 500), 50 + mod(:d * 13, 500), 1); d = d + 1; end end")
        .arg(kYearStart.toString(Qt::ISODate))
        .arg(kLines / 2)
        .arg(kCustomers)
        .arg(kPayments);
}

bool fillYear(QString& error)
{
    for (const char* unit : {"('01', '总店')", "('02', '分店')"})
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ") + QLatin1String(unit))) {
            error = QStringLiteral("units");
            return false;
        }
    return settlementbench::fillBlocks({{"stores, suppliers and 2,000 customers a unit", partnersBlock()},
                                        {"5,000 goods", goodsBlock()},
                                        {"50,000 lots and 200,000 sales lines", lotsAndSalesBlock()},
                                        {"receipts and payments", moneyBlock()}},
                                       {QStringLiteral("AAUDITOR"), QStringLiteral("AOUTMEMO"), QStringLiteral("AMATERIAL"),
                                        QStringLiteral("ACLIENT"), QStringLiteral("ASHOULDGET"),
                                        QStringLiteral("ASUPPLIERPAY"), QStringLiteral("ASTOREPOS")},
                                       error);
}

// The panel of a run: unit "01", the year (May for the sales detail and the daily money report;
// customer KH0001 for the customer detail).
reports::RptRun benchRun(const QString& name)
{
    reports::RptRun run;
    reports::RptSnapshot& s = run.snap;
    s.reportName = name;
    s.unitId = QStringLiteral("01");
    s.unitName = QStringLiteral("总店");
    s.maker = QStringLiteral("张三");
    s.reportDate = kYearEnd.toString(Qt::ISODate);
    s.datesShown = true;
    const bool month = name == QStringLiteral("销售明细表") || name == QStringLiteral("现金收支日报");
    s.start = month ? QDate(2026, 5, 1) : kYearStart;
    s.end = month ? QDate(2026, 5, 31) : kYearEnd;
    s.year = kYearStart.year();
    // The customer detail runs for one customer: it refuses to run without one.
    if (name == QStringLiteral("客户购物明细表"))
        s.client = {true, QStringLiteral("KH0001"), QStringLiteral("客户1")};
    run.goodsWord = QStringLiteral("商品");
    run.sellerWord = QStringLiteral("业务员");
    run.pieces = reports::BuildPieces(s);
    return run;
}

double goalMs(const QString& name)
{
    if (name == QStringLiteral("销售明细表"))
        return 1000;
    if (name == QStringLiteral("现金收支日报"))
        return 500;
    return 1500;
}

// One run: the batch, then the rows read as the layout reads them (reports::ReadReportRows); ms,
// or -1 when either failed.
double runOnce(const reports::ReportRow& row, const reports::RptRun& run, int& rows, double& cpu)
{
    QElapsedTimer t;
    t.start();
    const double cpu0 = processCpuMs();
    if (row.fill && !TMVarsSql::ExecSaveBatch(row.fill(run)))
        return -1;
    printing::TDataRows read;
    if (!reports::ReadReportRows(run, row, read))
        return -1;
    rows = read.count();
    cpu = processCpuMs() - cpu0;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.start(QStringLiteral("01"), kYearEnd))
        return 1;
    SysPara.NeedAudit = QStringLiteral("N");
    SysPara.Need_InAudit = QStringLiteral("N");
    QString error;
    if (!fillYear(error)) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(error));
        b.printMessages();
        return 1;
    }
    std::printf("\n%10s %8s %8s  %-16s %s\n", "median ms", "goal ms", "rows", "runs (ms)", "report");
    int measured = 0, missed = 0, failed = 0;
    for (const reports::ReportRow& row : reports::ReportTable()) {
        const QString name = reports::ReportRowName(row, QStringLiteral("商品"), QStringLiteral("业务员"));
        if (!row.query)
            continue;
        // RPT_ONLY="<name>|<name>" measures only the reports of those names.
        const QString only = qEnvironmentVariable("RPT_ONLY");
        if (!only.isEmpty() && !only.split(u'|').contains(name))
            continue;
        const reports::RptRun run = benchRun(name);
        std::vector<double> times, cpus;
        QStringList runs;
        int rows = 0;
        for (int i = 0; i < kRuns; ++i) {
            double cpu = 0;
            const double ms = runOnce(row, run, rows, cpu);
            cpus.push_back(cpu);
            if (ms < 0)
                break;
            times.push_back(ms);
            runs << QString::number(ms, 'f', 0);
        }
        const QByteArray label = name.toUtf8();
        if (times.size() < size_t(kRuns)) {
            std::printf("%10s %8s %8s  %-16s %s: %s\n", "FAILED", "", "", "", label.constData(),
                        qPrintable(b.msgs.last().left(200)));
            ++failed;
            continue;
        }
        const double med = median(times);
        const double goal = goalMs(name);
        ++measured;
        if (med > goal)
            ++missed;
        std::printf("%10.1f %8.0f %8d  %-16s %s%s\n", med, goal, rows, qPrintable(runs.join(QLatin1Char(' '))),
                    label.constData(), med > goal ? "  OVER GOAL" : "");
        if (!only.isEmpty()) {
            std::printf("    CPU median %.1f ms\n", median(cpus));
            // The plain statement beside it, every row fetched through Qt's driver.
            const reports::SqlPiece statement = row.query(run);
            std::vector<double> alone;
            int aloneRows = 0;
            for (int i = 0; i < kRuns; ++i)
                alone.push_back(timeStatementAlone({statement.text, statement.values}, aloneRows));
            std::printf("    the statement alone: median %.1f ms, %d rows\n", median(alone), aloneRows);
        }
        if (!only.isEmpty())
            std::printf("    plan: %s\n", qPrintable(stockbench::planOf(row.query(run).text)));
    }
    // Further statements to compare, after the reports: RPT_EXTRA="<sql>;;<sql>", each run three
    // times with every row read (a "?" takes the first day of the year).
    for (const QString& extra : qEnvironmentVariable("RPT_EXTRA").split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        std::vector<double> times, cpus;
        int rows = 0;
        for (int i = 0; i < kRuns; ++i) {
            const double cpu0 = processCpuMs();
            const QVariantList values(extra.count(u'?'), QVariant(kYearStart));
            times.push_back(timeStatementAlone({extra, values}, rows));
            cpus.push_back(processCpuMs() - cpu0);
        }
        std::vector<double> model;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            TQueryModel m;
            m.open(extra, QVariantList(extra.count(u'?'), QVariant(kYearStart)));
            model.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%10.1f %8s %8d  CPU %.1f ms, into the query model %.1f ms  %s\n    plan: %s\n", median(times), "", rows,
                    median(cpus), median(model), qPrintable(extra.left(200)), qPrintable(stockbench::planOf(extra)));
    }
    std::printf("\n%d reports measured, %d over their goal, %d failed\n", measured, missed, failed);
    return failed ? 1 : 0;
}
