// Sales invoices of a sales-out line: the checks and states on plain rows as one table, and the
// invoice dialog offscreen against a real database: from the sales line query's 销售开票 to the
// query standing again on the line, a return line, a barred client and a failed save.
#include "finance_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/linegrid.h"
#include "core/tsyspara.h"
#include "finance/tsaleinvoice_f.h"
#include "sales/tqryoutmemo_f.h"
#include "shared/launchers/financeopeners.h"
#include "support/keypresses.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using finance::TSaleInvoice_F;
using shared::InvoiceLine;
using shared::InvoiceRow;

// Two seeded outbound lines, a sale and a return, carry the cases. One group of tests passes plain
// rows straight to the check, save and state functions with the sales side of the shared invoice
// code; the others open the dialog, type into its grid and press its buttons. Both then read the
// tables, so what was stored is compared and not only what was shown. SetUp gives the program-wide
// settings their values before the lines are inserted, and the helpers that build a line must
// repeat the inserted numbers.
class SaleInvoiceTest : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // The key set holds backspace (8) and Enter (13) beside the digits and the hyphen. The
        // dialog tests type dates both as 20240315 and as 2024-03-20.
        TMVarsFormat::DateKeys = QString(QChar(8)) + QChar(13) + QStringLiteral("0123456789Ss-");
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.SaleInvoiceNum = QStringLiteral("Y");
        SysPara.CheckedQryDate = QStringLiteral("N");
        TDBVarUnit::OutKind = QLatin1Char('A');
        // Line 11: a sale of 10 at 2.50; line 12: a return of -5 at 2.50; both of client C1.
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) "
                         "values ('G1', '维生素', '100片', 'Y')",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                         "Client_ID2, PerOut_Num, Out_UnitPrice, oBillType_ID, InvoiceState) "
                         "values ('01', 11, 'CK1', 1, '2008-03-12', 'G1', 'C1', 10, 2.5, 1, 'C')",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                         "Client_ID2, PerOut_Num, Out_UnitPrice, oBillType_ID, InvoiceState) "
                         "values ('01', 12, 'TH1', 1, '2008-03-12', 'G1', 'C1', -5, 2.5, 4, 'C')"}),
                  QString());
        // Cleared last, after the inserts, so that a test expecting no messages or a set DocSaved
        // sees only what its own steps caused.
        messages.clear();
        TDBVarUnit::DocSaved = false;
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    // Must agree with order 11 inserted in SetUp: the key text is turned back into the Order_ID
    // when the saved state is read. The last value tells a return line from a sale.
    static InvoiceLine line10() { return {"01", "11", "CK1", "G1", 10, 2.5, false}; }
    static InvoiceLine returnLine() { return {"01", "12", "TH1", "G1", -5, 2.5, true}; }
    // The invoicer has a default because a row with a blank one is refused; a case about another
    // field would otherwise stop on that message.
    static InvoiceRow row(const QString& date, const QString& num, const QString& man = QStringLiteral("王五"))
    {
        InvoiceRow r;
        r.date = date;
        r.num = num;
        r.man = man;
        return r;
    }

    QString state(int order) { return text(QStringLiteral("select InvoiceState from aOutMemo where Order_ID=%1").arg(order)); }
    // Gives the numbers themselves and not a count, so a gap left between the rows shows up as 1,
    // 3.
    QStringList rowNos(int order)
    {
        return column(QStringLiteral("select RowNo from aSaleInvoice where Order_ID=%1 order by RowNo").arg(order));
    }

    // The dialog of line 11 (or 12) through the opener; fn drives it while it is shown.
    void openLine(int order, bool editable, const std::function<void(TSaleInvoice_F*)>& fn)
    {
        // The handler has to be in place before the opener is called, since a modal dialog keeps
        // the call from returning until it is closed.
        FormDriver d;
        // Without this flag a dialog that never opened would let the test pass, as none of the
        // expectations inside fn would have run.
        bool seen = false;
        d.whenModal<TSaleInvoice_F>([&](TSaleInvoice_F* w) {
            seen = true;
            fn(w);
            // Some tests leave the dialog open on purpose, after a refusal or when only browsing;
            // it must be closed here or the opener would not return.
            if (w->isVisible())
                w->reject();
        });
        shared::OpenSaleInvoice(QStringLiteral("修改销售开票信息"), QStringLiteral("G1"), QString::number(order),
                                order == 11 ? QStringLiteral("CK1") : QStringLiteral("TH1"), QStringLiteral("2.5"), editable);
        EXPECT_TRUE(seen);
    }

    static void keys(TSaleInvoice_F* w, const QString& text) { typeKeys(w->StringGrid1, text); }
    // Column comes first here and in SetGridCell, but row comes first in the helper that moves the
    // cursor. Swapped arguments still compile.
    static QString cell(TSaleInvoice_F* w, int col, int row) { return GridCell(w->StringGrid1, col, row); }
    static void at(TSaleInvoice_F* w, int row, int col) { w->StringGrid1->setCurrentCell(row, col); }
    // Values may sit in an edit or in a label, so both are tried. A name found in neither yields a
    // marker text, which fails the comparison with the name in it instead of dereferencing null.
    static QString shownText(QWidget* w, const char* name)
    {
        if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }
};

// Each case: the refusal with its cell, or the state and the RowNo values saved.
TEST_F(SaleInvoiceTest, RowsRefusedOrSavedWithTheirState)
{
    struct Case {
        const char* name;
        bool returnLine;
        QList<InvoiceRow> rows;
        QString refusal;  // empty: saved
        // Counted as in the grid, where row 0 holds the headings: the first invoice is row 1,
        // column 1 is the date, 2 the quantity and 4 the invoicer. Not compared when the case is
        // saved.
        int row, col;         // the refused cell
        const char* state;
        QStringList rowNos;
    };
    const QString d = QStringLiteral("2024-03-15");
    // Starts from a row that passes every check, so the one field changed by the setter is the
    // sole cause of the refusal.
    auto rowWith = [&](auto set) {
        InvoiceRow r = row(d, "1");
        set(r);
        return r;
    };
    // Each text is one character over its limit of 30, 100 or 20. The Chinese cases below are
    // refused with only 16 and 11 characters, so the limits do not count characters.
    const QString x31 = QString(31, QLatin1Char('x')), x101 = QString(101, QLatin1Char('x')),
                  x21 = QString(21, QLatin1Char('x'));
    // On the sale of 10, 4+6 gives A, 4 alone B and 0 gives C. A row without a date is left out
    // but keeps its place: the 9 in the gap case is not added, and the rows are saved as 1 and 3.
    // Only the first row must have a date. A total of 10.0000001 still counts as 10, while 4+7=11
    // is refused at the quantity of row 1, as totals have no row of their own. Returns compare
    // absolute values: -2-4=-6 exceeds -5.
    const QList<Case> cases{
        {"4+6 all", false, {row(d, "4"), row(d, "6")}, "", 0, 0, "A", {"1", "2"}},
        {"4, gap, 6 all", false, {row(d, "4"), row("", "9"), row(d, "6")}, "", 0, 0, "A", {"1", "3"}},
        {"4 partly", false, {row(d, "4")}, "", 0, 0, "B", {"1"}},
        {"one of 0 none", false, {row(d, "0")}, "", 0, 0, "C", {"1"}},
        {"equal as shown", false, {row(d, "4.0000001"), row(d, "6")}, "", 0, 0, "A", {"1", "2"}},
        {"return -5 all", true, {row(d, "-2"), row(d, "-3")}, "", 0, 0, "A", {"1", "2"}},
        {"return 0 none", true, {row(d, "0")}, "", 0, 0, "C", {"1"}},
        {"no first date", false, {row("", "4"), row(d, "4")}, "第一行的开票日期必须录入", 1, 1, "", {}},
        {"bad quantity", false, {row(d, "4"), row(d, "4x")}, "数量录入错误！", 2, 2, "", {}},
        {"bad date", false, {row("2024-13-45", "4")}, TMVarsFormat::DateErrMsg, 1, 1, "", {}},
        {"invoice no 30", false, {rowWith([&](InvoiceRow& r) { r.invoiceNo = x31; })}, "发票号超长，最长30位！", 1, 3, "", {}},
        {"invoice no 16 chinese", false, {rowWith([](InvoiceRow& r) { r.invoiceNo = QString(16, QChar(0x7968)); })},
         "发票号超长，最长30位！", 1, 3, "", {}},
        {"money dates 100", false, {rowWith([&](InvoiceRow& r) { r.moneyDates = x101; })}, "回款日期超长，最长100位！", 1, 5, "", {}},
        {"remark 100", false, {rowWith([&](InvoiceRow& r) { r.remark = x101; })}, "备注超长，最长100位！", 1, 6, "", {}},
        {"invoicer empty", false, {row(d, "4"), row(d, "4", " ")}, "开票人不能为空！", 2, 4, "", {}},
        {"invoicer 20", false, {row(d, "4", x21)}, "开票人超长，最长20位！", 1, 4, "", {}},
        {"invoicer 11 chinese", false, {row(d, "4", QString(11, QChar(0x738b)))}, "开票人超长，最长20位！", 1, 4, "", {}},
        {"type 20", false, {rowWith([&](InvoiceRow& r) { r.type = x21; })}, "开票类型，最长20位！", 1, 9, "", {}},
        {"4+7 over", false, {row(d, "4"), row(d, "7")}, "开票总数不能大于出库数量", 1, 2, "", {}},
        {"return positive", true, {row(d, "-1"), row(d, "1")}, "退票时数量只能录入负数或0！", 2, 2, "", {}},
        {"return -6", true, {row(d, "-2"), row(d, "-4")}, "退票总数绝对值不能大于退货数量绝对值", 1, 2, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lines go back to C with no invoices, so a case cannot pass on what the one before
        // it saved. Where C is also the expected result, the saved row numbers prove that the save
        // took place.
        ASSERT_EQ(write({"delete from aSaleInvoice", "update aOutMemo set InvoiceState='C'"}), QString());
        const InvoiceLine line = c.returnLine ? returnLine() : line10();
        // The list that went through the check is the one handed to the save, as in a real run;
        // the case itself stays unchanged.
        QList<InvoiceRow> rows = c.rows;
        const auto fault = shared::CheckInvoices(rows, line, finance::SaleInvoiceSide());
        if (!c.refusal.isEmpty()) {
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->text, c.refusal);
            EXPECT_EQ(fault->target.row, c.row);
            EXPECT_EQ(fault->target.col, c.col);
            continue;
        }
        // The streamed text is evaluated only if the assertion fails, which is just when the fault
        // has a value to read.
        ASSERT_FALSE(fault.has_value()) << qPrintable(fault->text);
        ASSERT_TRUE(shared::SaveInvoices(rows, line, finance::SaleInvoiceSide()));
        const int order = line.key.toInt();
        EXPECT_EQ(state(order), QString::fromLatin1(c.state));
        EXPECT_EQ(rowNos(order), c.rowNos);
        EXPECT_EQ(state(order == 11 ? 12 : 11), QStringLiteral("C"));  // the other line untouched
    }
}

// A line of 0.3 invoiced as 0.1 and 0.2 is invoiced in full, not over its quantity.
TEST_F(SaleInvoiceTest, TenthsAddUpToTheLine)
{
    InvoiceLine line = line10();
    // In binary floating point 0.1+0.2 is 0.30000000000000004, slightly more than 0.3. An exact
    // comparison would refuse the rows as over the quantity.
    line.num = 0.3;
    QList<InvoiceRow> rows{row("2024-03-15", "0.1"), row("2024-03-15", "0.2")};
    EXPECT_FALSE(shared::CheckInvoices(rows, line, finance::SaleInvoiceSide()).has_value());
    EXPECT_EQ(shared::InvoiceStateOf(rows, line), QLatin1Char('A'));
}

// The main road: 销售开票 on the focused line of the sales line query, rows of 4 and 6 typed with
// an empty row between them, saved; the query is read again and stands on the line.
TEST_F(SaleInvoiceTest, InvoicedFromTheSalesLineQuery)
{
    TMVarsForms::NewFormTitle = QStringLiteral("销货明细查询");
    auto query = std::make_unique<sales::TQryOutMemo_F>();
    query->setWindowTitle(QStringLiteral("销货明细查询"));
    query->ApplyColumnVisibility();
    ASSERT_TRUE(query->RunQuery());
    const int at11 = query->query()->locate(query->query()->fieldIndex("Order_ID"), QStringLiteral("11"));
    ASSERT_GE(at11, 0);
    query->grid()->setFocusedCell(at11, 1);
    // The command works on the focused line, so its state is refreshed after the focus is set;
    // triggering an action that is still disabled does nothing.
    query->UpdateCommandStates();

    FormDriver d;
    bool seen = false;
    d.whenModal<TSaleInvoice_F>([&](TSaleInvoice_F* w) {
        seen = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("销售开票"));
        EXPECT_EQ(shownText(w, "eOutBase_No"), QStringLiteral("CK1"));
        EXPECT_EQ(shownText(w, "eOrder_ID"), QStringLiteral("11"));
        EXPECT_EQ(shownText(w, "ePerOut_Num"), QStringLiteral("10"));
        // Quantity times price: 10 × 2.50.
        EXPECT_EQ(shownText(w, "eCurOut_Amt"), QStringLiteral("25.00"));
        EXPECT_EQ(shownText(w, "lPerOut_Num"), QStringLiteral("出库数量："));
        EXPECT_EQ(cell(w, 5, 0), QStringLiteral("    回款日期    "));
        EXPECT_EQ(cell(w, 8, 0), QStringLiteral("未回款金额"));
        at(w, 1, 1);
        // Enter moves on one cell at a time, from date to quantity to invoice number, and so ends
        // on the invoicer in column 4.
        keys(w, "20240315\n4\nFP1\n");
        EXPECT_EQ(w->StringGrid1->currentColumn(), 4);
        keys(w, "王五\n");
        // Enter on the invoicer jumps over column 5, the payment dates, to the remark.
        EXPECT_EQ(w->StringGrid1->currentColumn(), 6);
        // Totals after each key: the row's amount and what stays open after it.
        EXPECT_EQ(cell(w, 7, 1), QStringLiteral("10.00"));
        // 4 × 2.50 = 10.00 is this row's amount, and 25.00 - 10.00 = 15.00 stays open.
        EXPECT_EQ(cell(w, 8, 1), QStringLiteral("15.00"));
        EXPECT_EQ(shownText(w, "eSumNum"), QStringLiteral("4"));
        EXPECT_EQ(shownText(w, "eSumUnNum"), QStringLiteral("6"));
        EXPECT_EQ(shownText(w, "eSumBack_Amt"), QStringLiteral("10.00"));
        EXPECT_EQ(shownText(w, "eSumUnUnBack_Amt"), QStringLiteral("15.00"));
        // Row 2 is left empty on purpose, to see the gap through the save.
        at(w, 3, 1);
        keys(w, "2024-03-20\n6\n\n");
        at(w, 3, 4);
        // No Enter follows, so the text must reach the totals and the save without the cell being
        // left by key.
        keys(w, "赵六");
        // The open amount runs down over the rows: 25.00 - 10.00 - 15.00.
        EXPECT_EQ(cell(w, 8, 3), QStringLiteral("0.00"));
        EXPECT_EQ(shownText(w, "eSumUnUnBack_Amt"), QStringLiteral("0.00"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    query->findChild<QAction*>("NInvoiceNum")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.texts().isEmpty()) << qPrintable(messages.texts().join('|'));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(state(11), QStringLiteral("A"));
    EXPECT_EQ(rowNos(11), QStringList({"1", "3"}));
    // The cast keeps the decimals of the column out of the text. Joining with NULL gives NULL in
    // SQL, so the second expected string also shows that a blank invoice number is stored as an
    // empty string.
    EXPECT_EQ(column("select Sale_InVoiceNo || '|' || InVoice_Man || '|' || cast(InVoice_Num as integer) || '|' || Material_ID "
                     "from aSaleInvoice where Order_ID=11 order by RowNo"),
              QStringList({"FP1|王五|4|G1", "|赵六|6|G1"}));
    // Rows may stand elsewhere after the query is read again, so the line is recognised by its
    // Order_ID and not by the earlier row index.
    const int focused = query->grid()->focusedRow();
    EXPECT_EQ(query->query()->value(focused, "Order_ID").toString(), QStringLiteral("11"));
    // The query shows the state in words, where the table holds the letter A.
    EXPECT_EQ(query->query()->value(focused, "InvoiceState").toString(), QStringLiteral("全部开票"));

    // Shown again: the rows as saved with the gap closed, the cursor on the last, the totals set.
    openLine(11, true, [&](TSaleInvoice_F* w) {
        // Heading, two invoices and one empty row for the next entry.
        EXPECT_EQ(w->StringGrid1->rowCount(), 4);
        EXPECT_EQ(cell(w, 2, 2), QStringLiteral("6"));
        EXPECT_EQ(w->StringGrid1->currentRow(), 2);
        EXPECT_EQ(shownText(w, "eSumNum"), QStringLiteral("10"));
        EXPECT_EQ(shownText(w, "eSumUnNum"), QStringLiteral("0"));
    });
}

// A return line: relabelled, "-1" preset, totals below zero, a positive quantity refused with the
// cell selected, a row removed by Alt+Delete.
TEST_F(SaleInvoiceTest, ReturnLineInTheDialog)
{
    openLine(12, true, [&](TSaleInvoice_F* w) {
        EXPECT_EQ(shownText(w, "lOutBase_No"), QStringLiteral("退货单号"));
        EXPECT_EQ(shownText(w, "lPerOut_Num"), QStringLiteral("退货数量"));
        EXPECT_EQ(shownText(w, "lSumNum"), QStringLiteral("退票总数"));
        EXPECT_EQ(shownText(w, "lSumUnNum"), QStringLiteral("未退票总数"));
        EXPECT_EQ(cell(w, 2, 0), QStringLiteral("退票数量"));
        EXPECT_FALSE(w->btnDelete->isEnabled());  // until the grid is entered
        at(w, 1, 1);
        keys(w, "20240315\n");
        // Leaving the date fills in the quantity; the -3 typed next replaces this preset.
        EXPECT_EQ(cell(w, 2, 1), QStringLiteral("-1"));
        keys(w, "-3\n");
        at(w, 1, 4);
        keys(w, "王五");
        EXPECT_EQ(shownText(w, "eSumNum"), QStringLiteral("-3"));
        // What is left keeps the sign of the return: -5 - (-3) = -2. The amounts follow at 2.50
        // each: -3 gives -7.50, and -12.50 + 7.50 leaves -5.00.
        EXPECT_EQ(shownText(w, "eSumUnNum"), QStringLiteral("-2"));
        EXPECT_EQ(shownText(w, "eSumBack_Amt"), QStringLiteral("-7.50"));
        EXPECT_EQ(shownText(w, "eSumUnUnBack_Amt"), QStringLiteral("-5.00"));
        SetGridCell(w->StringGrid1, 1, 2, QStringLiteral("2024-03-16"));
        SetGridCell(w->StringGrid1, 2, 2, QStringLiteral("1"));
        SetGridCell(w->StringGrid1, 4, 2, QStringLiteral("王五"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), QStringLiteral("退票时数量只能录入负数或0！"));
        EXPECT_EQ(w->StringGrid1->currentRow(), 2);
        EXPECT_EQ(w->StringGrid1->currentColumn(), 2);
        // The button has to be usable again after a refusal, since the same dialog is saved a
        // second time below.
        EXPECT_TRUE(w->btnOK->isEnabled());

        // The delete button stays disabled until the grid is entered, so the focus event is sent
        // by hand instead of relying on the offscreen window to get the focus.
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(w->StringGrid1, &focusIn);
        // The answer is set before the key press because the question comes up while that key is
        // being handled.
        messages.answer(IDYES);
        QTest::keyClick(w->StringGrid1, Qt::Key_Delete, Qt::AltModifier);
        EXPECT_TRUE(cell(w, 1, 2).isEmpty());
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    // -3 of -5 is a partial return, and the removed row has left nothing behind.
    EXPECT_EQ(state(12), QStringLiteral("B"));
    EXPECT_EQ(column("select InVoice_Num from aSaleInvoice where Order_ID=12"), QStringList{"-3"});
}

// A client barred from invoices: the warning, then the rows only to look at.
TEST_F(SaleInvoiceTest, BarredClientOnlyBrowses)
{
    // Saved before the client is barred, so that there is a row to look at.
    ASSERT_TRUE(shared::SaveInvoices({row("2024-03-15", "4")}, line10(), finance::SaleInvoiceSide()));
    ASSERT_EQ(write({"update aClient set Un_Invoice='Y' where Client_ID='C1'"}), QString());
    openLine(11, true, [&](TSaleInvoice_F* w) {
        // The opener asked for editing; the bar on the client overrides it.
        EXPECT_FALSE(w->Editable);
        EXPECT_EQ(w->StringGrid1->selectionMode(), QAbstractItemView::NoSelection);
        // isVisibleTo asks whether the button would show along with its window, so it tells a
        // hidden button from a window not on screen.
        EXPECT_FALSE(w->btnOK->isVisibleTo(w));
        EXPECT_FALSE(w->pBtn->isVisibleTo(w));
        EXPECT_EQ(w->btnCancel->text(), QStringLiteral("返回&C"));
        // Heading and the one invoice: no empty row is offered when browsing.
        EXPECT_EQ(w->StringGrid1->rowCount(), 2);
        EXPECT_EQ(shownText(w, "eSumUnUnBack_Amt"), QStringLiteral("15.00"));
        keys(w, "9");
        EXPECT_EQ(cell(w, 1, 1), QStringLiteral("2024-03-15"));
        EXPECT_EQ(cell(w, 2, 1), QStringLiteral("4"));
    });
    EXPECT_EQ(messages.texts(), QStringList{"张三[C1] 已被禁止开发票，只能浏览开票信息！"});
}

// The database refuses the second row: nothing of the save stays, the dialog keeps what was typed.
TEST_F(SaleInvoiceTest, AFailedSaveIsRolledBackAndTheGridKept)
{
    ASSERT_TRUE(shared::SaveInvoices({row("2024-03-15", "4")}, line10(), finance::SaleInvoiceSide()));
    // Only RowNo 2 is refused, so the failure comes after the first row has been accepted. Without
    // a rollback, part of the new save would remain.
    ASSERT_EQ(write({"create exception E_SALEINV 'refused'",
                     "create trigger T_SALEINV for aSaleInvoice before insert as begin "
                     "if (new.RowNo = 2) then exception E_SALEINV; end"}),
              QString());
    openLine(11, true, [&](TSaleInvoice_F* w) {
        SetGridCell(w->StringGrid1, 1, 2, QStringLiteral("2024-03-16"));
        // 4+6=10 passes the checks, so the refusal can come only from the database.
        SetGridCell(w->StringGrid1, 2, 2, QStringLiteral("6"));
        SetGridCell(w->StringGrid1, 4, 2, QStringLiteral("王五"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(messages.texts().isEmpty());
        EXPECT_EQ(cell(w, 2, 2), QStringLiteral("6"));
        EXPECT_EQ(cell(w, 4, 2), QStringLiteral("王五"));
    });
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    EXPECT_EQ(rowNos(11), QStringList{"1"});
    // Still the state of 4 out of 10; had any of the failed save's state stayed, it would read A.
    EXPECT_EQ(state(11), QStringLiteral("B"));
}

} // namespace PRADOMI_TEST_FILE
