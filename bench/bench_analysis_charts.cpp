// The analysis charts' computation, node by node, over the stock of the stock bench (10,000 goods,
// 50,000 lots, 200,000 sales lines over two years) with 5,000 clients, ten sellers and 20,000
// receipts and payments added: each node read by its
// grouped statement and written into dAnalysis in one transaction, for every year (all 200,000
// lines) and for the current year. Goal: under 1 s a node (median of three runs).
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/tsyspara.h"
#include "reports/analysis.h"
#include "stockbenchdata.h"
#include "support/schemadatabase.h"

namespace {

// 5,000 clients of unit "01" over five education degrees, two sexes (every seventh without one),
// three properties and ten provinces.
QString clientsBlock()
{
    return QStringLiteral(
        "execute block as declare i int = 0; begin "
        "insert into cEduDegree (EduDegree_ID, EduDegree_Name) values ('1', 'E1'); "
        "insert into cEduDegree (EduDegree_ID, EduDegree_Name) values ('2', 'E2'); "
        "while (i < 5000) do begin "
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex, EduDegree_ID, Client_Property, Province_ID, Tick_Level) "
        "values ('01', 'KH' || lpad(:i, 6, '0'), 'C' || :i, "
        "case when mod(:i, 7) = 0 then null when mod(:i, 2) = 0 then 'M' else 'F' end, "
        "cast(1 + mod(:i, 2) as varchar(5)), 'P' || mod(:i, 3), cast(mod(:i, 10) as varchar(5)), 'L' || mod(:i, 4)); "
        "i = i + 1; end end");
}

// 20,000 receipts and 20,000 payments of unit "01" over the last two years, every fifth payment an
// everyday expense.
QString moneyBlock()
{
    return QStringLiteral(
        "execute block as declare i int = 0; begin "
        "while (i < 20000) do begin "
        "insert into aShouldGet (ComUnit_ID, GetOrder_ID, sGet_Date, sReal_Amt, RidMark) "
        "values ('01', :i + 1, current_date - mod(:i * 7, 730), 10 + mod(:i, 90), 'N'); "
        "insert into aSupplierPay (ComUnit_ID, ListNo, sPay_Date, pReal_Amt, PayType_ID) "
        "values ('01', :i + 1, current_date - mod(:i * 11, 730), 5 + mod(:i, 40), case when mod(:i, 5) = 0 then 3 else 1 end); "
        "i = i + 1; end end");
}

// The sellers on the sales lines: ten names.
QString sellersStatement() { return QStringLiteral("update aOutMemo set Co_Seller = 'S' || mod(Order_ID, 10), OShould_Amt = PerOut_Num * Out_UnitPrice"); }

bool measure(const reports::AnalysisSpec& spec, const reports::AnalysisRequest& r, const char* label)
{
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        if (!reports::ComputeAnalysis(spec, r)) {
            std::printf("%-28s %-10s FAILED\n", qPrintable(spec.node), label);
            return false;
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    QString rows;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from dAnalysis"), rows);
    const double m = median(times);
    std::printf("%-28s %-10s %8.0f ms (%s rows)  goal < 1 s: %s\n", qPrintable(spec.node), label, m, qPrintable(rows),
                m < 1000 ? "met" : "MISSED");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(QStringLiteral("01"), today))
        return 1;
    QString error;
    if (!stockbench::fillStock(today, error)) {
        std::fprintf(stderr, "cannot make the stock: %s\n", qPrintable(error));
        return 1;
    }
    if (!b.fill(clientsBlock(), "5,000 clients") || !b.fill(sellersStatement(), "the sellers")
        || !b.fill(moneyBlock(), "20,000 receipts and payments"))
        return 1;
    SysPara.ViewSeller = QStringLiteral("Y");
    reports::AnalysisWords words = reports::AnalysisWords::current();
    words.viewSeller = true;
    std::printf("\n=== analysis charts: each node into dAnalysis ===\n");
    bool ok = true;
    for (const reports::AnalysisRoot& root : reports::AnalysisTree(words))
        for (const QString& node : root.nodes) {
            const reports::AnalysisSpec spec = reports::AnalysisSpecOf(root.text, node, words);
            const QString goods = spec.perGoods ? stockbench::goodsCode(2) : QString();
            ok &= measure(spec, reports::AnalysisRequest::current(QString(), QStringLiteral("01"), goods), "all years");
            if (spec.yearShown)
                ok &= measure(spec, reports::AnalysisRequest::current(QString::number(today.year()), QStringLiteral("01"), goods),
                              "this year");
        }
    b.printMessages();
    return ok ? 0 : 1;
}
