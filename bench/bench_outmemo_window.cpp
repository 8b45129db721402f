// The sales-out window over 1,000,000 sales lines: opening it from its menu command (creation,
// grid set-up, 新建 with the preview number), one key release on a 300-line grid (totals of every
// line), and a client chosen with the debt list and the history totals shown.
// Goals: under 0.3 s, under 10 ms and under 0.1 s.
#include "benchsupport.h"
#include "salesoutbench.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/register.h"
#include "sales/toutmemo_f.h"
#include "shared/register.h"
#include "support/operatorrights.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kClients = 1000;

// The sales lines written by the engine itself: 10 lines a document, clients in turn, every
// tenth document partly unpaid.
bool fillSalesLines()
{
    // The first arg() fills %1 with the line count and the second fills %2 with the client count,
    // so the order of the two calls matters.
    return TMVarsSql::ExecSql(QStringLiteral(
        "execute block as declare i integer = 0; declare d integer; begin "
        "while (i < %1) do begin d = i / 10; "
        "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
        "Retail_Price, Out_Agio, PerOut_Date, Client_ID2, ClientType_ID, oBillType_ID, OStorePos_ID, "
        "OShould_Amt, OReal_Amt, Input_Man) values ('01', 'XS' || lpad(:d, 8, '0'), :i + 1, mod(:i, 10) + 1, "
        "'G' || lpad(mod(:i, 50), 5, '0'), 2, 10, 10, 1, dateadd(mod(:d, 700) day to date '2006-01-01'), "
        "'C' || mod(:d, %2), '01', '1', 1, iif(mod(:i, 10) = 0, 200, 0), "
        "iif(mod(:i, 10) = 0, iif(mod(:d, 10) = 0, 150, 200), 0), 'ADMIN'); i = i + 1; end end")
                                      .arg(kLines)
                                      .arg(kClients));
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    if (!prepareSalesOutWindow(50)) {
        std::fprintf(stderr, "cannot prepare: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    if (!fillSalesLines()) {
        std::fprintf(stderr, "cannot write the sales lines: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    std::printf("%d sales lines written in %.1f s\n", kLines, t.nsecsElapsed() / 1e9);
    if (!SetTestOperator(QStringLiteral("ADMIN")))
        return 1;
    CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
    // These settings are in place before the main window and the sales windows are created. The
    // two set to Y turn on the debt list and the history totals timed at the end.
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.ViewClientOwe = QStringLiteral("Y");
    SysPara.OutHisBuyAmt = QStringLiteral("Y");

    TMain_F main;
    std::vector<double> open;
    sales::TOutMemo_F* w = nullptr;
    // Six of the seven windows are closed again; the last one stays open in w for the grid and
    // client measurements below.
    for (int run = 0; run < 7; ++run) {
        t.start();
        main.RunCommand(QStringLiteral("NBD"));
        open.push_back(t.nsecsElapsed() / 1e6);
        // The cast gives null when no such form is open or it has another type. An empty number
        // field also counts as failure, because the preview number is part of what is timed. The
        // check itself comes after the time is taken.
        w = qobject_cast<sales::TOutMemo_F*>(main.FindOpenForm(QStringLiteral("OutMemoNew_F")));
        if (!w || w->eOutBase_No->text().isEmpty()) {
            std::fprintf(stderr, "the window did not open: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        if (run < 6) {
            w->btnOK->setEnabled(false);
            w->close();
            // Deletions posted with deleteLater() wait for an event loop, and none runs here.
            // Delivering them by hand gets rid of a closed window that is waiting for deletion
            // before the next command runs, and keeps its destruction out of the next figure.
            // After this w must not be used until it is assigned again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    std::printf("open from the command (create, grid, 新建 and preview number): median %.1f ms (goal < 300 ms)\n",
                median(open));

    QTableWidget* grid = w->StringGrid1;
    // One row more than the 300 lines, because the lines start at row 1 and row 0 is left alone.
    grid->setRowCount(301);
    for (int r = 1; r <= 300; ++r) {
        // Each line is worth 2 x 10 x 0.9 = 18, so 300 lines make 5,400, a figure to hold against
        // the 应收金额 printed with the result.
        w->setCell(sales::LineRole::GoodsId, r, salesouts::goodsCode(r % 50));
        w->setCell(sales::LineRole::GoodsName, r, QStringLiteral("商品%1").arg(r));
        w->setCell(sales::LineRole::Num, r, QStringLiteral("2"));
        w->setCell(sales::LineRole::PriceBefore, r, QStringLiteral("10"));
        w->setCell(sales::LineRole::Agio, r, QStringLiteral("0.9"));
        w->setCell(sales::LineRole::StoreId, r, QStringLiteral("1"));
    }
    grid->setCurrentCell(150, w->col(sales::LineRole::Num));
    std::vector<double> keys;
    for (int run = 0; run < 21; ++run) {
        t.start();
        // A release is sent without a press, so no digit is typed into the cell and each of the 21
        // runs works on the same grid contents.
        QTest::keyRelease(grid, Qt::Key_2);
        keys.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("one key release on a 300-line grid: median %.2f ms (goal < 10 ms); 应收金额 %s\n", median(keys),
                qPrintable(w->eOShould_Amt->text()));

    std::vector<double> client;
    for (int run = 0; run < 7; ++run) {
        // Multiples of 10 pick clients that owe money. Document d belongs to client d mod 1000, so
        // C0, C10 up to C60 own just those documents whose number divides by 10: 100 documents
        // each, 50 unpaid on every one. A different client each time also avoids repeating the
        // same search.
        w->eClient_ID2->setText(QStringLiteral("C%1").arg(run * 10));
        t.start();
        w->ShowClientDebts();
        w->ShowClientHistoryTotals();
        client.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("client chosen, debt list and history totals: median %.1f ms (goal < 100 ms); %s, 历次购物总额 %s\n",
                median(client), qPrintable(w->lOweCount->text()), qPrintable(w->eBuyAmtSum->text()));
    w->btnOK->setEnabled(false);
    return 0;
}
