// A query window over a two-table view with 200,000 rows behind it: creating the window (fields
// learned without rows) and a query with three conditions (date range, a name pattern, a number)
// that brings about 50,000 rows into the grid with its footers. Embedded database. Prints every
// run and the medians (goals: creation under 100 ms, query under 1.5 s).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QSqlError>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "shared/query/tqueryform.h"

namespace {

// 200,000 rows over 5,000 products use each product 40 times. The row number i alone decides every
// value, so each fill gives the same data and the row counts can be worked out by hand.
constexpr int kRows = 200000;
constexpr int kGoods = 5000;
constexpr int kRuns = 5;

// Runs one statement and reports its error on stderr, returning false so that callers can chain
// statements with || and stop at the first failure.
bool exec(QSqlQuery& q, const char* sql)
{
    if (q.exec(QString::fromUtf8(sql)))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// Works in two transactions on one connection: the tables and the view are created and committed
// first, then the rows are inserted and committed together. False from any step means the tables
// are not usable for the bench.
bool fill()
{
    QSqlDatabase db = TMVarsSql::Connection();
    {
        // The inner block ends the life of this transaction and its query before the second
        // transaction begins on the same connection.
        DbTransaction tx(db);
        QSqlQuery q(db);
        if (!exec(q, "create table bGoods (Material_ID varchar(20) not null primary key, Material_Name varchar(60), "
                     "Material_Pattern varchar(40))")
            || !exec(q, "create table bLine (ComUnit_ID varchar(15), Doc_No varchar(20), RowNo integer, "
                        "Material_ID varchar(20), Qty integer, Amt double precision, In_Date date, "
                        "Input_Man varchar(20), Co_Seller varchar(20))")
            || !exec(q, "create view V_BenchLine as select l.ComUnit_ID, l.Doc_No, l.RowNo, l.Material_ID, "
                        "g.Material_Name, g.Material_Pattern, l.Qty, l.Amt, l.In_Date, l.Input_Man, l.Co_Seller "
                        "from bLine l left join bGoods g on g.Material_ID = l.Material_ID"))
            return false;
        // Releases the statement before the commit; the same is done before the final commit
        // below.
        q.finish();
        if (!tx.commit())
            return false;
    }
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("insert into bGoods values (?, ?, ?)")))
        return false;
    for (int i = 0; i < kGoods; ++i) {
        // Zero-padded to six digits, M000000 to M004999. The line fill builds its key with the
        // same format, which is what makes the view's join find a product for every line.
        q.addBindValue(QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("阿莫西林胶囊 %1").arg(i));
        q.addBindValue(QStringLiteral("0.25g*24粒"));
        if (!q.exec())
            return false;
    }
    if (!q.prepare(QStringLiteral("insert into bLine values (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    const QDate d0(2026, 1, 1);
    // Example for i = 12345: document RK00000617, row 6, product M002345, quantity 4, amount 4 *
    // 25.5 = 102, date 2026-10-28. The date moves on with every row, so the 20 lines of a document
    // lie on different days.
    for (int i = 0; i < kRows; ++i) {
        const int qty = 1 + i % 17;
        // Values are bound by position and must follow the column order of bLine, since the insert
        // names no columns. After exec() the next addBindValue starts again at the first
        // placeholder.
        q.addBindValue(QStringLiteral("U1"));
        q.addBindValue(QStringLiteral("RK%1").arg(i / 20, 8, 10, QLatin1Char('0')));
        q.addBindValue(i % 20 + 1);
        q.addBindValue(QStringLiteral("M%1").arg(i % kGoods, 6, 10, QLatin1Char('0')));
        q.addBindValue(qty);
        q.addBindValue(qty * (2.5 + i % 101));
        q.addBindValue(d0.addDays(i % 365));
        q.addBindValue(QStringLiteral("张三"));
        q.addBindValue(QStringLiteral("李四"));
        if (!q.exec())
            return false;
    }
    q.finish();
    return tx.commit();
}

// The smallest query window the bench can drive: everything particular to it is in the
// declaration, and the behaviour comes from TQueryForm.
class TBenchQry_F : public shared::TQueryForm {
public:
    // Static because the constructor calls it to build the argument of the base class, before any
    // part of this object exists.
    static shared::QueryDeclaration declare()
    {
        using shared::FieldKind;
        using shared::QueryField;
        shared::QueryDeclaration d;
        d.formName = QStringLiteral("TBenchQry_F");
        // With where 1=1 already in the text, the statement is valid as it stands and each further
        // condition needs only an "and".
        d.baseSql = QStringLiteral(" select * from V_BenchLine where 1=1 ");
        // The Chinese captions matter beyond display: main picks its condition fields by them, so
        // a changed caption must be changed there too. Doc_No carries a count, Qty and Amt carry
        // sums, and main prints the first two footers.
        d.fields = {
            {QStringLiteral("Doc_No"), QStringLiteral("单号"), FieldKind::Text, true, QueryField::Count},
            {QStringLiteral("RowNo"), QStringLiteral("行号"), FieldKind::Number},
            {QStringLiteral("Material_ID"), QStringLiteral("商品编号"), FieldKind::Text},
            {QStringLiteral("Material_Name"), QStringLiteral("商品名称"), FieldKind::Text},
            {QStringLiteral("Material_Pattern"), QStringLiteral("规格型号"), FieldKind::Text},
            {QStringLiteral("Qty"), QStringLiteral("数量"), FieldKind::Number, true, QueryField::Sum},
            {QStringLiteral("Amt"), QStringLiteral("金额"), FieldKind::Real, true, QueryField::Sum},
            {QStringLiteral("In_Date"), QStringLiteral("日期"), FieldKind::Date},
            {QStringLiteral("Input_Man"), QStringLiteral("录入人"), FieldKind::Text},
            {QStringLiteral("Co_Seller"), QStringLiteral("业务员"), FieldKind::Text},
        };
        d.dateField = QStringLiteral("In_Date");
        d.dateWord = QStringLiteral("日期");
        d.variant = shared::QueryVariant::DateRange;
        return d;
    }
    TBenchQry_F() : TQueryForm(declare()) { FormCreate(); }
};

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase bench(argc, argv);
    if (!bench.ready())
        return 1;
    QElapsedTimer fillTime;
    fillTime.start();
    if (!fill()) {
        std::fprintf(stderr, "could not fill the tables\n");
        return 1;
    }
    std::printf("filled %d rows in %.1f s\n", kRows, fillTime.nsecsElapsed() / 1e9);
    // The same unit as in every row of bLine.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
    TMVarsFormat::LogDateValue = QDate(2026, 4, 30);
    TMVarsForms::NewFormTitle = QStringLiteral("商品明细查询");

    std::vector<double> create, query;
    int rows = 0;
    // Six passes for five samples: pass 0 is only a warm-up, though a failure in it still ends the
    // program.
    for (int run = 0; run < kRuns + 1; ++run) {
        QElapsedTimer t;
        t.start();
        auto* f = new TBenchQry_F;
        // The three times run from the same start, so they are cumulative: the cost of
        // PrepareMdiChild is preparedMs minus builtMs.
        const double builtMs = t.nsecsElapsed() / 1e6;
        f->PrepareMdiChild();
        const double preparedMs = t.nsecsElapsed() / 1e6;
        f->resize(1024, 700);
        f->show();
        // Handles the events that show() has queued, so that they count as part of creating the
        // window.
        QApplication::processEvents();
        const double createMs = t.nsecsElapsed() / 1e6;
        // Only the presence of the variable matters, not its value. The print comes after createMs
        // is taken and does not disturb it.
        if (getenv("BENCH_DETAIL"))
            std::printf("  built %.1f, prepared %.1f, shown %.1f ms\n", builtMs, preparedMs, createMs);

        // Three conditions: the date range, a name pattern and a quantity.
        f->eBeginDate->setDate(QDate(2026, 1, 1));
        f->eEndDate->setDate(QDate(2026, 4, 30));
        // Every product name contains this pattern, so the condition costs matching time but
        // removes no rows.
        f->chooseField(QStringLiteral("商品名称"));
        f->eString->setText(QStringLiteral("胶囊"));
        f->AddCondition();
        f->chooseField(QStringLiteral("数量"));
        // The leading space is part of the entry's text; a QComboBox that is not editable keeps
        // its old choice when no entry matches. With 5 as the value, 13 of every 17 rows pass. The
        // 120 days to April 30 hold 65,760 rows, which leaves about 50,300.
        f->eCondition->setCurrentText(QStringLiteral(" >="));
        f->eInt->setText(QStringLiteral("5"));
        // Restarts the clock, so filling in the date and name conditions is left out, while adding
        // the quantity condition is counted with the query.
        t.start();
        f->AddCondition();
        if (!f->RunQuery()) {
            std::fprintf(stderr, "query failed\n");
            return 1;
        }
        // grab() renders the window at once, without waiting for the event loop, so painting falls
        // inside the query time. The picture is thrown away.
        f->grab();  // first paint with the footers
        const double queryMs = t.nsecsElapsed() / 1e6;
        rows = f->query()->rowCount();
        // The row count and footer texts are taken before the window is closed; f is not used
        // after that.
        const QString count = f->grid()->footerText(f->grid()->columnIndex(QStringLiteral("Doc_No")));
        const QString sum = f->grid()->footerText(f->grid()->columnIndex(QStringLiteral("Qty")));
        f->close();
        QApplication::processEvents();
        if (run == 0)
            continue;  // warm-up: the database pages come into the cache
        create.push_back(createMs);
        query.push_back(queryMs);
        std::printf("run %d: create %.1f ms, query %.1f ms (%d rows, footer count %s, sum %s)\n", run, createMs, queryMs,
                    rows, qPrintable(count), qPrintable(sum));
    }
    std::printf("rows behind the view: %d; rows returned: %d; conditions: 3\n", kRows, rows);
    std::printf("create window, median: %.1f ms (goal < 100 ms)\n", median(create));
    std::printf("query into grid with footers, median: %.1f ms (goal < 1500 ms)\n", median(query));
    return 0;
}
