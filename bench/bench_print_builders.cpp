// A saved 500-line stock-in printed by "直接打印 F4" to a PDF file, 17 rows a page, in "样式一"
// (band-driven) and "样式五(页小计)" (fed by hand with page sums), the document's query included;
// beside the engine's own 500-line PDF run in the same process, and the query alone (V_aAuditor's
// outer joins). Beside them a 500-line sales-out in "样式六(销售出库单)" on 241 mm paper, 17 rows a
// page (hand-fed, page sums by report key), and the same sales-out in "样式二十三(换行)" (220 mm,
// six wrapping rich-text cells a row, 30 pages; goal under 1 s warm and at most 2 x style 6).
// Prints the first runs and the medians of the warm runs, wall and thread CPU seconds. Goal: under
// 0.6 s each, at most 1.5 x the engine figure plus the query's own time. In the same run an invoice
// list over 50 documents of 20 lines (1,000 lines), its print number taken as it prints (goal: under 1 s).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <vector>

#include "benchsupport.h"
#include "core/formregistry.h"
#include "core/heapsetting.h"
#include "core/hooks/stockreport.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printbench.h"
#include "printing/builders/builderframe.h"
#include "printing/dialog/printentry.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/register.h"
#include "support/schemadatabase.h"

namespace {

// Warm runs per case. Each case also prints once beforehand, and that first run is reported
// separately and kept out of the median.
constexpr int kBuilderRuns = 7;

// Both values are in seconds. They stay 0 when nothing was timed, so a printed 0.000 can mean that
// the print button was never clicked.
struct Figure {
    double wall = 0, cpu = 0;
};

// A button clicked, timed.
Figure clickTimed(QPushButton* button)
{
    // click() returns after the directly connected slots have run, so the work they do lies inside
    // the measured span. The braces of the return evaluate from left to right: wall time is read
    // first, then CPU time.
    QElapsedTimer t;
    t.start();
    const double c0 = printbench::cpuNow();
    button->click();
    return {t.nsecsElapsed() / 1e9, printbench::cpuNow() - c0};
}

// "直接打印 F4" in the print dialog of the document with the style chosen (a sales-out: on the
// 241 mm paper).
Figure printDirect(const QString& style, bool salesOut = false, const QString& outNo = QStringLiteral("XS500"))
{
    // Filled from inside the modal runner. If no TBeginPrint_F comes by, it is returned with both
    // values at 0 and no error is raised.
    Figure f;
    // The runner stands in for the user: it is handed the dialog, makes the choices and clicks. It
    // captures f, style and salesOut by reference, so it may handle a print dialog only while this
    // call is active. Each further print through the dialog therefore installs its own runner
    // first. For another kind of widget it returns 0 before it touches those references.
    FormRegistry::setModalRunner([&](QWidget* w) {
        auto* d = qobject_cast<printing::TBeginPrint_F*>(w);
        if (!d)
            return 0;
        QComboBox* styles = salesOut ? d->eStyleOut : d->eStyleIn;
        // findText needs the full text of the entry, brackets included; for an unknown style it
        // gives -1, which clears the choice instead of failing.
        styles->setCurrentIndex(styles->findText(style));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // It is emitted by hand so that whatever the dialog hangs on that signal runs too.
        emit styles->activated(styles->currentIndex());
        if (salesOut)
            d->High(QStringLiteral("cbPrn279"))->setChecked(true);
        // Ticks the row limit and enters 17 for both kinds of document. 500 lines then need 30
        // pages: 29 full ones take 493 lines and the last takes 7.
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("17"));
        // The clock covers the click alone. Opening the dialog and choosing the style happen
        // before it and are not counted.
        f = clickTimed(d->btnPrint);
        return 0;
    });
    // The two kinds differ in what they hand over: a sales-out passes an empty query and its
    // number in outNo, a stock-in passes the start of its select and the fixed number RK500. For a
    // stock-in outNo is therefore ignored.
    if (salesOut)
        printing::OpenPrintDlg(QStringLiteral("出库单"), QString(), outNo, QString(), QLatin1Char('V'));
    else
        printing::OpenPrintDlg(QStringLiteral("入库单"), QStringLiteral(" select * from V_aAuditor where 1=1 "),
                               QStringLiteral("RK500"), QString(), QLatin1Char('V'));
    return f;
}

Figure queryOnly()
{
    // The select begins with the same text that printDirect hands over for a stock-in, with the
    // conditions and the order written out. The two values bind to the question marks in order,
    // RK500 first and unit 01 second, so swapping them would find none of the 500 lines.
    QElapsedTimer t;
    t.start();
    const double c0 = printbench::cpuNow();
    printing::TDataRows rows;
    printing::ReadRows(QStringLiteral(" select * from V_aAuditor where 1=1  and InWare_No=? and ComUnit_ID=?  order by List_No"),
                       {QStringLiteral("RK500"), QStringLiteral("01")}, rows);
    return {t.nsecsElapsed() / 1e9, printbench::cpuNow() - c0};
}

// Wall and CPU medians are taken apart, so the pair need not come from one run. Runs of 1.0/0.2,
// 2.0/0.1 and 3.0/0.3 give 2.0/0.2: the wall time of the second and the CPU time of the first.
Figure medianOf(const std::vector<Figure>& runs)
{
    std::vector<double> w, c;
    for (const Figure& f : runs) {
        w.push_back(f.wall);
        c.push_back(f.cpu);
    }
    return {median(w), median(c)};
}

// "直接打印 F4" of the price-label list in "成批彩打", three to a row.
Figure printLabelSheets()
{
    // Works like printDirect but chooses in the price style box and sets three labels to a row
    // instead of a row limit. The goods come from the JQ list, so that list must be filled before
    // this is called.
    Figure f;
    FormRegistry::setModalRunner([&](QWidget* w) {
        auto* d = qobject_cast<printing::TBeginPrint_F*>(w);
        if (!d)
            return 0;
        d->eStylePrice->setCurrentIndex(d->eStylePrice->findText(QStringLiteral("成批彩打")));
        emit d->eStylePrice->activated(d->eStylePrice->currentIndex());
        d->rbPrice_Three->setChecked(true);
        f = clickTimed(d->btnPrint);
        return 0;
    });
    printing::OpenPrintDlg(QStringLiteral("价签"), QStringLiteral("select * from V_aMateSel where SelType_ID='JQ' order by RowNo "),
                           QString(), QString(), QLatin1Char('V'));
    return f;
}

} // namespace

// After the shared rounds each section goes the same way: fill its data, print once, note the
// pages, print the warm runs, report the medians. A failed start or fill ends the program with 1,
// and lines printed by then stay. Goals are printed next to the figures and never change the exit
// code.
int main(int argc, char** argv)
{
    printbench::pinToOneCore();  // the database engine's threads too, started after this
    core::KeepHeapMapped();      // as the program keeps its heap
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    // The same unit key and date are written into the documents below; a change here has to be
    // made in the fills as well.
    if (!bench.start(QStringLiteral("01"), QDate(2026, 12, 14)))
        return 1;
    printing::registerPrinting();
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
    SysPara.GoodsTitle = QStringLiteral("商品");
    if (!bench.fill(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')"), "unit")
        || !bench.fill(QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', "
                                      "'S1', '华东医药')"),
                       "supplier")
        || !bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 500) do begin "
                                      "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Create_Addr, Use_Flag) "
                                      "values ('SP' || :i, '阿莫西林胶囊' || :i, '0.25克×24粒', '广州白云山制药', 'Y'); "
                                      "i = i + 1; end end"),
                       "500 goods")
        || !bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 500) do begin "
                                      "insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                                      "Unit_Price, StorePos_ID, iBillType_ID, Audit_State, Supplier_Com, Batch_No, Valid_Date) "
                                      "values ('01', :i, 'RK500', '2026-12-14', 'SP' || :i, mod(:i, 40) + 1, 0, 12.5, 1, 1, 'V', "
                                      "'S1', 'B' || :i, '2028-01-01'); i = i + 1; end end"),
                       "a 500-line stock-in")
        || !bench.fill(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C1', '仁和药房')"),
                       "client")
        || !bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 500) do begin "
                                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                      "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, "
                                      "Client_Name, Batch_No, Valid_Date) values ('01', :i, 'XS500', :i, '2026-12-14', 'SP' || :i, "
                                      "mod(:i, 40) + 1, 12.5, 15, 1, 2, 1, 'C1', '仁和药房', 'B' || :i, '2028-01-01'); "
                                      "i = i + 1; end end"),
                       "a 500-line sales-out")
        || !bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 200) do begin "
                                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                      "PerOut_Num, Out_UnitPrice, Out_Agio, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, "
                                      "Client_ID2, Client_Name, Batch_No, Valid_Date) values ('01', 1000 + :i, 'FHD200', :i, "
                                      "'2026-12-14', 'SP' || :i, mod(:i, 40) + 1, 12.5, 0.9, 15, 1, 2, 1, 'C1', '仁和药房', "
                                      "'B' || :i, '2028-01-01'); i = i + 1; end end"),
                       "a 200-line sales-out for the tax bill")
        || !bench.fill(QStringLiteral("execute block as declare i int = 0; begin while (i < 1000) do begin "
                                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                      "PerOut_Num, Out_UnitPrice, Out_Tax, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, "
                                      "Client_ID2, Client_Name, Batch_No, Valid_Date) values ('01', 3000 + :i, 'IL' || (:i / 20 + 10), "
                                      "mod(:i, 20) + 1, '2026-12-14', 'SP' || (:i + 1), mod(:i, 40) + 1, 11.7, 17, 15, 1, 2, 1, 'C1', "
                                      "'仁和药房', 'B' || :i, '2028-01-01'); i = i + 1; end end"),
                       "50 sales-outs of 20 lines for the invoice list"))
        return 1;
    QString invoiceList;  // the 50 numbers as the sales-out query hands them over
    // The range has to match the numbers made by the fill, i / 20 + 10 in whole numbers: i = 0 to
    // 19 give IL10 and i = 980 to 999 give IL59. Each number is quoted and followed by a comma,
    // the last one included.
    for (int i = 10; i < 60; ++i)
        invoiceList += QStringLiteral("'IL%1',").arg(i);
    // Removes itself and the PDF files when main returns, so it must live as long as anything
    // prints into it.
    QTemporaryDir dir;
    // The settings stay on the one shared printer, so they are made once, before the first print.
    // The direct prints that follow go to the same file name.
    printing::DirectPrinter().setOutputFormat(QPrinter::PdfFormat);
    printing::DirectPrinter().setOutputFileName(dir.filePath(QStringLiteral("direct.pdf")));

    // The engine runs write to a file of their own, apart from the output of the direct prints.
    const QString engineFile = dir.filePath(QStringLiteral("engine.pdf"));
    // Built once and reused by every engine run, so the engine figure holds neither a query nor
    // the making of the rows. That is why the query's own time is added when the two are compared.
    const printing::TDataRows rows = printbench::benchRows();
    // The first runs follow one another in one process. The engine goes first and starts cold; a
    // later first run already finds whatever the earlier ones have loaded.
    const double firstEngine = printbench::engineRun(rows, engineFile, nullptr);
    const Figure firstQuery = queryOnly();
    const Figure first1 = printDirect(QStringLiteral("样式一"));
    const Figure first5 = printDirect(QStringLiteral("样式五(页小计)"));
    const Figure first6 = printDirect(QStringLiteral("样式六(销售出库单)"), true);
    // Has to be read before the next print, because LastLayout() then stands for another document.
    // The other page counts are taken right after their print for the same reason.
    const int pages6 = printing::LastLayout()->Report.Pages().count();
    const QString taxBill = QStringLiteral("发货单(含税)");
    const Figure firstTax = printDirect(taxBill, true, QStringLiteral("FHD200"));
    const int pagesTax = printing::LastLayout()->Report.Pages().count();
    const QString style23 = QStringLiteral("样式二十三(换行)");
    const Figure first23 = printDirect(style23, true);
    const int pages23 = printing::LastLayout()->Report.Pages().count();
    std::vector<double> engine;
    std::vector<Figure> query, style1, style5, style6, tax, wrap23, invoice;
    const Figure firstInvoice = printDirect(QStringLiteral("发票清单"), true, invoiceList);
    const int pagesInvoice = printing::LastLayout()->Report.Pages().count();
    // Each round runs every case once instead of finishing one case after the other, so a slow
    // spell of the machine spreads over all of them. The order inside the round matters at its
    // end: 样式一 and then 样式五 must stay the last two prints, since the page report further down
    // finds them by position.
    for (int i = 0; i < kBuilderRuns; ++i) {
        engine.push_back(printbench::engineRun(rows, engineFile, nullptr));
        query.push_back(queryOnly());
        style6.push_back(printDirect(QStringLiteral("样式六(销售出库单)"), true));
        tax.push_back(printDirect(taxBill, true, QStringLiteral("FHD200")));
        wrap23.push_back(printDirect(style23, true));
        invoice.push_back(printDirect(QStringLiteral("发票清单"), true, invoiceList));
        style1.push_back(printDirect(QStringLiteral("样式一")));
        style5.push_back(printDirect(QStringLiteral("样式五(页小计)")));
    }
    // A plain number, not a Figure: the engine run yields CPU seconds alone, so the comparisons
    // below are made in CPU time as well.
    const double e = median(engine);
    const Figure q = medianOf(query), s1 = medianOf(style1), s5 = medianOf(style5), s6 = medianOf(style6), st = medianOf(tax);
    std::printf("500-line stock-in, 17 rows a page, \"直接打印 F4\" to PDF (query included)\n");
    std::printf("first runs: engine %.3f s cpu; query %.3f s wall; 样式一 %.3f s wall; 样式五 %.3f s wall\n", firstEngine,
                firstQuery.wall, first1.wall, first5.wall);
    std::printf("warm medians of %d (wall / thread cpu):\n", kBuilderRuns);
    std::printf("  engine's 500-line PDF     %.3f s cpu\n", e);
    std::printf("  query alone (V_aAuditor)  %.3f / %.3f s\n", q.wall, q.cpu);
    // The last number is the limit to hold s1.cpu against. With an engine run of 0.2 s and a query
    // of 0.1 s it would be 1.5 x 0.2 + 0.1 = 0.4 s.
    std::printf("  样式一 (band-driven)      %.3f / %.3f s   cpu vs 1.5 x engine + query: %.3f\n", s1.wall, s1.cpu,
                1.5 * e + q.cpu);
    std::printf("  样式五(页小计) (hand-fed) %.3f / %.3f s   cpu vs 1.5 x engine + query: %.3f\n", s5.wall, s5.cpu,
                1.5 * e + q.cpu);
    std::printf("  样式六(销售出库单) 500-line sales-out, 241 mm, 17 rows: %.3f / %.3f s (first %.3f s wall; goal < 0.6 s)\n",
                s6.wall, s6.cpu, first6.wall);
    std::printf("  发货单(含税) 200-line tax bill, A4, %d pages: %.3f / %.3f s (first %.3f s wall; goal < 1.2 s)\n", pagesTax,
                st.wall, st.cpu, firstTax.wall);
    const Figure s23 = medianOf(wrap23);
    // The second limit follows the 样式六 median of this same run and is compared in wall time: 0.4 s
    // there would allow 0.8 s here.
    std::printf("  样式二十三(换行) 500-line sales-out, 220 mm, 17 rows, six wrapping cells a row, %d pages: %.3f / %.3f s "
                "(first %.3f s wall; goal < 1 s and at most 2 x 样式六: %.3f)\n",
                pages23, s23.wall, s23.cpu, first23.wall, 2 * s6.wall);
    QString printNo;
    // Read after all prints of the invoice list, the first one and the seven warm ones, so the
    // counter shown is the one that eight prints leave behind.
    TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID='InvoiceListPrintNo'"), printNo);
    std::printf("  发票清单 50 documents x 20 lines, %d pages, number taken: %.3f / %.3f s (first %.3f s wall; goal < 1 s); "
                "counter now %s\n", pagesInvoice, medianOf(invoice).wall, medianOf(invoice).cpu, firstInvoice.wall,
                qPrintable(printNo));
    // Relies on the last round: the newest kept layout is 样式五 and the one before it 样式一. A print
    // added between the loop and this line would put other documents in these places, so further
    // cases belong below it.
    std::printf("pages: 样式六 %d, 样式一 %d, 样式五 %d\n", pages6, printing::KeptLayouts().at(printing::KeptLayouts().size() - 2)->Report.Pages().count(),
                printing::LastLayout()->Report.Pages().count());
    // The delivery list (样式七), 500 lines on pages of 6 rows.
    const QString style7 = QStringLiteral("样式七(货运方式)");
    const Figure first7 = printDirect(style7, true);
    const int pages7 = printing::LastLayout()->Report.Pages().count();
    std::vector<Figure> delivery;
    for (int i = 0; i < kBuilderRuns; ++i)
        delivery.push_back(printDirect(style7, true));
    const Figure s7 = medianOf(delivery);
    std::printf("  样式七(货运方式) 500-line sales-out, 140 mm, 6 rows, %d pages: %.3f / %.3f s (first %.3f s wall)\n", pages7,
                s7.wall, s7.cpu, first7.wall);
    // Price labels: 2,000 on the print list, three to a row (96 A4 sheets).
    if (!bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 2000) do begin "
                                   "insert into aMateSel (SelType_ID, RowNo, Material_ID) values ('JQ', :i, 'SP' || (mod(:i - 1, 500) + 1)); "
                                   "i = i + 1; end end"),
                    "2,000 goods on the price-label list"))
        return 1;
    // The list names each of the 500 goods four times, as mod(i - 1, 500) + 1 starts again at 1
    // for i = 501. Three to a row, 2,000 labels make 667 rows, the last with two labels; seven
    // rows to a sheet give the 96 sheets.
    const Figure firstLabels = printLabelSheets();
    const int pagesLabels = printing::LastLayout()->Report.Pages().count();
    std::vector<Figure> labels;
    for (int i = 0; i < kBuilderRuns; ++i)
        labels.push_back(printLabelSheets());
    const Figure sl = medianOf(labels);
    std::printf("  价签 成批彩打 2,000 labels three to a row, A4, %d pages: %.3f / %.3f s (first %.3f s wall; goal < 2 s)\n",
                pagesLabels, sl.wall, sl.cpu, firstLabels.wall);
    // Stock-in style 4 (样式四): an 8-line stock-in on two pages of 6 rows, "直接打印 F4" from the dialog.
    if (!bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 8) do begin "
                                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
                                   "Out_Num, Unit_Price, StorePos_ID, iBillType_ID, Audit_State, Supplier_Com) values ('01', 600 + :i, "
                                   "'RK8', :i, '2026-12-14', 'SP' || :i, :i, 0, 12.5, 1, 1, 'V', 'S1'); i = i + 1; end end"),
                    "an 8-line stock-in"))
        return 1;
    // Has its own runner because printDirect does not suit this case: for a stock-in that prints
    // RK500 and enters 17 rows, while this one needs RK8 and leaves the row limit of the dialog
    // alone.
    auto inStyle4 = [] {
        Figure f;
        // Captures f by reference, as in printDirect, and is replaced in the same way by the next
        // print that installs a runner.
        FormRegistry::setModalRunner([&](QWidget* w) {
            if (auto* d = qobject_cast<printing::TBeginPrint_F*>(w)) {
                d->eStyleIn->setCurrentIndex(d->eStyleIn->findText(QStringLiteral("样式四")));
                emit d->eStyleIn->activated(d->eStyleIn->currentIndex());
                f = clickTimed(d->btnPrint);
            }
            return 0;
        });
        printing::OpenPrintDlg(QStringLiteral("入库单"), QStringLiteral(" select * from V_aAuditor where 1=1 "), QStringLiteral("RK8"),
                               QString(), QLatin1Char('V'));
        return f;
    };
    // The eight lines carry List_No 601 to 608, clear of the 1 to 500 of RK500. They fill one page
    // with six rows and leave two for the second.
    const Figure first4 = inStyle4();
    const int pages4 = printing::LastLayout()->Report.Pages().count();
    std::vector<Figure> style4;
    for (int i = 0; i < kBuilderRuns; ++i)
        style4.push_back(inStyle4());
    std::printf("  入库单 样式四 8-line stock-in, 220 x 140 mm, 6 rows, %d pages: %.3f / %.3f s (first %.3f s wall)\n", pages4,
                medianOf(style4).wall, medianOf(style4).cpu, first4.wall);
    // The report centre's tickets of a 10-line sale: the roll ticket and the consumption ticket.
    if (!bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 10) do begin "
                                   "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                   "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, "
                                   "Client_Name) values ('01', 9000 + :i, 'XS10', :i, '2026-12-14', 'SP' || :i, 2, 12.5, 15, 1, 2, 1, "
                                   "'C1', '仁和药房'); i = i + 1; end end"),
                    "a 10-line sale"))
        return 1;
    // The three tickets share one sale and one way of measuring, so another style of the same kind
    // needs only its name in this list. The name must match the entry in the style box exactly.
    for (const QString& ticket : {QStringLiteral("样式四(出库小票)"), QStringLiteral("样式十七(消费单)"),
                                  QStringLiteral("样式五(含欠款)")}) {
        const Figure firstTicket = printDirect(ticket, true, QStringLiteral("XS10"));
        std::vector<Figure> tickets;
        for (int i = 0; i < kBuilderRuns; ++i)
            tickets.push_back(printDirect(ticket, true, QStringLiteral("XS10")));
        const Figure t = medianOf(tickets);
        // The pages are those of the last warm run here, not of the first print as in the other
        // sections; both print the same sale.
        std::printf("  %s 10-line sale, %d page(s): %.3f / %.3f s (first %.3f s wall)\n", qPrintable(ticket),
                    int(printing::LastLayout()->Report.Pages().count()), t.wall, t.cpu, firstTicket.wall);
    }
    // The stock quantity report ("库存数量表&L" of the stock queries) over 3,000 more lots of the 500
    // goods in three warehouses: 1,500 rows, 17 a page, previewed.
    if (!bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 3000) do begin "
                                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                                   "StorePos_ID, iBillType_ID, Audit_State) values ('01', 10000 + :i, 'RKS', '2026-12-14', "
                                   "'SP' || (mod(:i - 1, 500) + 1), mod(:i, 7) + 1, 0, mod(:i, 3) + 1, 1, 'V'); i = i + 1; end end"),
                    "3,000 lots in three warehouses"))
        return 1;
    // This report is called directly, without the print dialog, so there is no button to time and
    // no runner to install. The span covers the whole call, anything it reads from the database
    // included.
    auto stockReport = [] {
        QElapsedTimer t;
        t.start();
        const double c0 = printbench::cpuNow();
        // The having clause drops stock whose ins and outs cancel. None does here: the fills write
        // Out_Num 0 and at least 1 for In_Num. The question mark in the unit condition takes the
        // "01" from the list behind it.
        hooks::reports::PrintStockQuantityReport(QString(), QString(), false, true,
                                                 QStringLiteral(" having sum(a.In_Num-a.Out_Num)<>0 "),
                                                 QStringLiteral(" and a.ComUnit_ID = ? "), {QStringLiteral("01")},
                                                 QStringLiteral("2026-12-14"));
        return Figure{t.nsecsElapsed() / 1e9, printbench::cpuNow() - c0};
    };
    // The 3,000 lots go in just before this, after the stock-in styles and the query were
    // measured, so those figures come from a smaller aAuditor. Goods repeat every 500 lots and
    // warehouses every 3. The two numbers share no factor, so 1,500 lots meet each pair of goods
    // and warehouse once and 3,000 meet it twice, which gives the 1,500 rows.
    const Figure firstStock = stockReport();
    const int pagesStock = printing::LastLayout()->Report.Pages().count();
    std::vector<Figure> stock;
    for (int i = 0; i < kBuilderRuns; ++i)
        stock.push_back(stockReport());
    const Figure sq = medianOf(stock);
    std::printf("  库存数量表 3,500 lots, 1,500 rows, A4, 17 rows, %d pages, previewed: %.3f / %.3f s (first %.3f s wall)\n",
                pagesStock, sq.wall, sq.cpu, firstStock.wall);
    // Style 15 (样式十五(销售单)) of a 23-line sale, 17 rows a page on 182 mm.
    if (!bench.fill(QStringLiteral("execute block as declare i int = 1; begin while (i <= 23) do begin "
                                   "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                   "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, "
                                   "Client_Name, Batch_No, Valid_Date) values ('01', 5000 + :i, 'XS23', :i, '2026-12-14', 'SP' || :i, "
                                   "mod(:i, 40) + 1, 12.5, 15, 1, 2, 1, 'C1', '仁和药房', 'B' || :i, '2028-01-01'); "
                                   "i = i + 1; end end"),
                    "a 23-line sales-out"))
        return 1;
    const QString style15 = QStringLiteral("样式十五(销售单)");
    // Goes through printDirect with its limit of 17 rows, so 23 lines make one full page and a
    // second with six.
    const Figure first15 = printDirect(style15, true, QStringLiteral("XS23"));
    const int pages15 = printing::LastLayout()->Report.Pages().count();
    std::vector<Figure> sheet15;
    for (int i = 0; i < kBuilderRuns; ++i)
        sheet15.push_back(printDirect(style15, true, QStringLiteral("XS23")));
    const Figure s15 = medianOf(sheet15);
    std::printf("  样式十五(销售单) 23-line sales-out, 182 mm, 17 rows, %d pages: %.3f / %.3f s (first %.3f s wall)\n", pages15,
                s15.wall, s15.cpu, first15.wall);
    // Left until the end, so that it comes after the last print and the figures above stay
    // together.
    bench.printMessages();
    return 0;
}
