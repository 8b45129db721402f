// Two master-data operations over a large database (full schema, embedded): the customer query
// with two conditions over 100,000 customers of a unit, and a goods code change in a database of
// 500,000 sales lines and 300,000 lots (every table the change rewrites searched by its
// Material_ID index). Prints every run and the medians (goals: each under 1 s).
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "masterdata/goodsidchange.h"
#include "masterdata/tqryclient_f.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kClients = 100000;
constexpr int kSalesLines = 500000;
constexpr int kLots = 300000;
constexpr int kGoods = 5000;
// The runs that count towards the medians; main makes one more before them as a warm-up.
constexpr int kRuns = 5;

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};

// Category YP, type 01 and a serial padded to four digits: 17 gives YP010017. Numbers must stay
// below 10,000, or the code grows longer and its last four characters are no longer the whole
// serial.
QString goodsId(int i) { return QStringLiteral("YP01%1").arg(i, 4, 10, QLatin1Char('0')); }

// Prepares the statement once and runs it count times in a single transaction, which spares a
// parse and a commit for each row. bind is called before every execution and must add one value
// for each ? in the order of the statement. The first error is printed and ends the fill without
// reaching commit().
bool insertRows(const QString& sql, int count, const std::function<void(QSqlQuery&, int)>& bind)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        bind(q, i);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    // Releases the statement before the transaction it ran in is committed.
    q.finish();
    return tx.commit();
}

// The four fills are joined with &&, so the first failure stops the rest and gives false. Sales
// lines and lots are spread evenly over the goods: each of the 5,000 has 100 sales lines and 60
// lots, and these are the rows of the two tables that carry the code being changed.
bool fill()
{
    return insertRows(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Mobile, "
                                     "Code_Status, Input_Man1) values (?, ?, ?, ?, ?, '使用', '张三')"),
                      kClients + kClients / 10,
                      [](QSqlQuery& q, int i) {
                          // The first 100,000 customers belong to unit 01, the unit main works in.
                          // The 10,000 after them go to unit 02, rows of the same kind that are
                          // not the current unit's.
                          q.addBindValue(i < kClients ? QStringLiteral("01") : QStringLiteral("02"));
                          q.addBindValue(QStringLiteral("01%1").arg(i, 7, 10, QLatin1Char('0')));
                          // Surnames take turns, so every tenth customer is a 王: numbers 0, 10, 20
                          // and so on, 10,000 of them in unit 01.
                          q.addBindValue(QString::fromUtf8(kSurnames[i % 10]) + QStringLiteral("客户%1").arg(i));
                          q.addBindValue(i % 3 ? QStringLiteral("01") : QStringLiteral("03"));
                          // Nine padded digits after 13 make eleven in all: customer 17 gets
                          // 13000000017.
                          q.addBindValue(QStringLiteral("13%1").arg(i % 1000000000, 9, 10, QLatin1Char('0')));
                      })
        && insertRows(QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, "
                                     "Material_TinyType, Use_Flag, Cost_Price) values (?, ?, 'YP', '-', '01', 'Y', ?)"),
                      kGoods,
                      [](QSqlQuery& q, int i) {
                          q.addBindValue(goodsId(i));
                          q.addBindValue(QStringLiteral("药品%1").arg(i));
                          q.addBindValue(1.5 + i % 7);
                      })
        && insertRows(QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID) "
                                     "values ('01', ?, ?, ?)"),
                      kSalesLines,
                      [](QSqlQuery& q, int i) {
                          q.addBindValue(i + 1);
                          q.addBindValue(QStringLiteral("XS%1").arg(i / 10, 8, 10, QLatin1Char('0')));
                          q.addBindValue(goodsId(i % kGoods));
                      })
        && insertRows(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num) "
                                     "values ('01', ?, ?, ?, 10, 1)"),
                      kLots, [](QSqlQuery& q, int i) {
                          q.addBindValue(i + 1);
                          q.addBindValue(QStringLiteral("RK%1").arg(i / 10, 8, 10, QLatin1Char('0')));
                          q.addBindValue(goodsId(i % kGoods));
                      });
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    QElapsedTimer fillTime;
    fillTime.start();
    if (!fill()) {
        std::fprintf(stderr, "could not fill the tables\n");
        return 1;
    }
    std::printf("filled %d customers, %d goods, %d sales lines, %d lots in %.1f s\n", kClients, kGoods, kSalesLines,
                kLots, fillTime.nsecsElapsed() / 1e9);
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_ID = CurOperator.Operator_Name = QStringLiteral("ADMIN");
    TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
    // The login date is held twice, as text and as a QDate; both must name the same day.
    TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
    SysPara.FourDir = QStringLiteral("N");

    std::vector<double> query, change;
    int rows = 0;
    for (int run = 0; run < kRuns + 1; ++run) {
        TMVarsForms::NewFormTitle = QStringLiteral("客户查询");
        // A new window for each run, so the conditions of one run do not pile up in the next.
        TQryClient_F f;
        f.setWindowTitle(QStringLiteral("客户查询"));
        f.chooseField(QStringLiteral("客户"));
        f.eString->setText(QStringLiteral("王"));
        f.AddCondition();
        f.chooseField(QStringLiteral("手机"));
        f.eCondition->setCurrentText(QStringLiteral("左包含"));
        // With this fill every mobile number begins with 1300, the largest being 13000109999. The
        // second condition is therefore tested but removes nobody, and the surname decides the
        // result.
        f.eString->setText(QStringLiteral("1300"));
        QElapsedTimer t;
        t.start();
        // The first condition was added before the timer started. The figure covers adding the
        // second one and running the query with both.
        f.AddCondition();
        if (!f.RunQuery()) {
            std::fprintf(stderr, "query failed\n");
            return 1;
        }
        const double queryMs = t.nsecsElapsed() / 1e6;
        rows = f.query()->rowCount();

        // Goods run-1 moves to a new serial under its own category and back in the next run.
        const QString from = run % 2 ? QStringLiteral("YP019999") : goodsId(17);
        // Runs 0, 2 and 4 move goods 17 from YP010017 to YP019999, and runs 1, 3 and 5 move it
        // back, so the old code exists at the start of each run. YP019999 is free at first because
        // the fill stops at serial 4999.
        const QString to = run % 2 ? goodsId(17) : QStringLiteral("YP019999");
        // The new code is handed over in parts: category YP, no middle type, type 01 and the last
        // four digits, 9999 on the way out and 0017 on the way back.
        masterdata::GoodsIdChange c{from, QStringLiteral("YP"), QString(), QStringLiteral("01"), to.right(4)};
        t.start();
        if (!masterdata::RunGoodsIdChange(c)) {
            std::fprintf(stderr, "code change failed\n");
            return 1;
        }
        const double changeMs = t.nsecsElapsed() / 1e6;
        // Run 0 does all the work, but its times are dropped. It has to make its code change all
        // the same, since run 1 starts from the changed code.
        if (run == 0)
            continue;  // warm-up
        query.push_back(queryMs);
        change.push_back(changeMs);
        std::printf("run %d: customer query %.1f ms (%d rows), goods code change %.1f ms\n", run, queryMs, rows, changeMs);
    }
    std::printf("customer query, 2 conditions over %d customers, median: %.1f ms (goal < 1000 ms)\n", kClients,
                median(query));
    std::printf("goods code change over %d sales lines and %d lots, median: %.1f ms (goal < 1000 ms)\n", kSalesLines,
                kLots, median(change));
    return 0;
}
