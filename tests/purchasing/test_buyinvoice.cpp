// Purchase invoices of a stock-in lot: the checks, totals and save on plain rows, and the invoice
// window opened through the opener offscreen against a real database.
#include "stockin_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "purchasing/tbuyinvoice_f.h"
#include "shared/launchers/financeopeners.h"
#include "support/formdriver.h"
#include "support/keypresses.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using BuyInvoiceLot = shared::InvoiceLine;
using BuyInvoiceRow = shared::InvoiceRow;
using purchasing::TBuyInvoice_F;

// Works on two lots without invoices: a normal one and a purchase return. Plain-row tests pass
// lot10() or returnLot() straight to the check and save functions, window tests go through
// openLot(), and both read the outcome back with state() and invoices().
class BuyInvoiceTest : public StockInTest {
protected:
    void SetUp() override
    {
        StockInTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // Characters 8 and 13 are backspace and Enter. The letter x is not in this set, which the
        // window test uses when it types "x20240315".
        TMVarsFormat::DateKeys = QString(QChar(8)) + QChar(13) + QStringLiteral("0123456789Ss-");
        // Lot 1: 10 at 2.50; lot 2: a purchase return of -5 at 2.50.
        ASSERT_EQ(sqlrows::write(db, {
            "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, In_Date, In_Num, "
            "Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com, InvoiceState) values ('U1', 1, 1, "
            "'RK261214001', '01010001', 1, '2026-12-14', 10, 0, 0, 2.5, 'I', 1, '0300001', 'C')",
            "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, In_Date, In_Num, "
            "Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com, InvoiceState) values ('U1', 2, 1, "
            "'TH261214001', '01010002', 1, '2026-12-14', -5, 0, 0, 2.5, 'I', 2, '0300001', 'C')",
            "insert into aStuff (Stuff_ID, Stuff_Name) values (1, '王五')",
        }), QString());
        // Messages and DocSaved outlast the setup, so both are reset here and a test sees only
        // what it caused itself.
        msgs.clear();
        TDBVarUnit::DocSaved = false;
    }

    // These values must repeat the two rows inserted in SetUp, since the checks count against the
    // quantity given here while the save writes to the lot with this key. The last value marks a
    // return.
    static BuyInvoiceLot lot10() { return {"U1", "1", "RK261214001", "01010001", 10, 2.5, false}; }
    static BuyInvoiceLot returnLot() { return {"U1", "2", "TH261214001", "01010002", -5, 2.5, true}; }
    // The issuer has a default because an invoice with a blank one is refused.
    static BuyInvoiceRow row(const QString& date, const QString& num, const QString& man = QStringLiteral("王五"))
    {
        BuyInvoiceRow r;
        r.date = date;
        r.num = num;
        r.man = man;
        return r;
    }

    // Looks the lot up by List_No alone, which is enough because SetUp gives its two lots
    // different numbers.
    QString state(int listNo)
    {
        return sqlrows::text(db, QStringLiteral("select InvoiceState from aAuditor where List_No=%1").arg(listNo));
    }
    // Counts stored rows, so a test can tell a save that was undone from one that wrote part of
    // its rows.
    int invoices(int listNo)
    {
        return sqlrows::text(db, QStringLiteral("select count(*) from aBuyInvoice where List_No=%1").arg(listNo)).toInt();
    }

    // The window of lot 1 (or 2) through the opener; fn drives it while it is shown.
    void openLot(int listNo, bool editable, const std::function<void(TBuyInvoice_F*)>& fn)
    {
        // The opener returns only when the modal window is closed, so the driver must be told what
        // to do before the call.
        FormDriver d;
        bool seen = false;
        // The window is rejected if fn left it open, otherwise the opener would not return. The
        // seen flag catches an opener that refused and never showed the window, in which case the
        // checks inside fn would not have run at all.
        d.whenModal<TBuyInvoice_F>([&](TBuyInvoice_F* w) {
            seen = true;
            fn(w);
            if (w->isVisible())
                w->reject();
        });
        // Goods and document number must belong to the chosen lot; a number other than 1 gives the
        // return lot.
        const bool first = listNo == 1;
        shared::OpenBuyInvoice(QStringLiteral("入库单开票"), first ? "01010001" : "01010002", QString::number(listNo),
                               first ? "RK261214001" : "TH261214001", "2.5", editable);
        EXPECT_TRUE(seen);
    }

    // Sends the text as key presses to the grid, so the key filters and the moves on Enter take
    // part; SetGridCell writes past them.
    static void keys(TBuyInvoice_F* w, const QString& text) { typeKeys(w->StringGrid1, text); }
    // Invoices of 4 on 2024-03-15 and 3 on 2024-03-16 in rows 1 and 2.
    static void twoInvoices(TBuyInvoice_F* w)
    {
        SetGridCell(w->StringGrid1, 1, 1, QStringLiteral("2024-03-15"));
        SetGridCell(w->StringGrid1, 2, 1, QStringLiteral("4"));
        SetGridCell(w->StringGrid1, 1, 2, QStringLiteral("2024-03-16"));
        SetGridCell(w->StringGrid1, 2, 2, QStringLiteral("3"));
    }
    // Mind the argument order: cell() takes column then row, at() takes row then column.
    static QString cell(TBuyInvoice_F* w, int col, int row) { return GridCell(w->StringGrid1, col, row); }
    static void at(TBuyInvoice_F* w, int row, int col) { w->StringGrid1->setCurrentCell(row, col); }
};

// The cases of one lot: the refusal, or the state saved.
TEST_F(BuyInvoiceTest, RowsRefusedOrSavedWithTheirState)
{
    // One row of the table: the invoices to enter and either the refusal text or the state
    // expected after the save. The state is read only when the refusal is empty.
    struct Case {
        const char* name;
        bool returnLine;
        QList<BuyInvoiceRow> rows;
        const char* refusal;  // empty: saved
        const char* state;
    };
    const QString d = QStringLiteral("2024-03-15");
    // Starts from a valid invoice of 1 and lets the case spoil one field, so the refusal can come
    // from that field only.
    auto rowWith = [&](auto set) {
        BuyInvoiceRow r = row(d, "1");
        set(r);
        return r;
    };
    // Each text is one character longer than its limit of 30, 100 or 20.
    const QString c31 = QString(31, QLatin1Char('x'));
    const QString c101 = QString(101, QLatin1Char('x'));
    const QString c21 = QString(21, QLatin1Char('x'));
    // Against the lot of 10, 4 + 6 = 10 is all, 4 is partly, and 4 + 7 = 11 is refused. Against
    // the return of -5, -2 - 4 = -6 goes too far. An invoice of 0 is stored but leaves the state
    // at 'C'. The 16 Chinese characters are refused at a limit of 30, so one of them counts as
    // more than one.
    const QList<Case> cases{
        {"4+6 all", false, {row(d, "4"), row(d, "6")}, "", "A"},
        {"4 partly", false, {row(d, "4")}, "", "B"},
        {"one of 0 none", false, {row(d, "0")}, "", "C"},
        {"4+7 over", false, {row(d, "4"), row(d, "7")}, "开票总数不能大于入库数量", ""},
        {"return -6", true, {row(d, "-2"), row(d, "-4")}, "退票总数绝对值不能大于退货数量绝对值", ""},
        {"return positive", true, {row(d, "1")}, "退票时数量只能录入负数或0！", ""},
        {"return -5 all", true, {row(d, "-5")}, "", "A"},
        {"no first date", false, {row("", "4"), row(d, "4")}, "第一行的开票日期必须录入", ""},
        {"invoice no 30", false, {rowWith([&](BuyInvoiceRow& r) { r.invoiceNo = c31; })}, "发票号超长，最长30位！", ""},
        {"invoice no 15 chinese", false, {rowWith([](BuyInvoiceRow& r) { r.invoiceNo = QString(16, QChar(0x7968)); })},
         "发票号超长，最长30位！", ""},
        {"pay dates 100", false, {rowWith([&](BuyInvoiceRow& r) { r.moneyDates = c101; })}, "付款日期超长，最长100位！", ""},
        {"remark 100", false, {rowWith([&](BuyInvoiceRow& r) { r.remark = c101; })}, "备注超长，最长100位！", ""},
        {"issuer empty", false, {row(d, "4", " ")}, "开票人不能为空！", ""},
        {"issuer 20", false, {row(d, "4", c21)}, "开票人超长，最长20位！", ""},
        {"type 20", false, {rowWith([&](BuyInvoiceRow& r) { r.type = c21; })}, "开票类型，最长20位！", ""},
        {"bad date", false, {row("2024-13-45", "4")}, "日期格式不正确", ""},
    };
    // SCOPED_TRACE adds the case name to a failure, as the checks below are the same for all
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so invoices and states of the case before are cleared away
        // first.
        ASSERT_EQ(sqlrows::write(db, {"delete from aBuyInvoice", "update aAuditor set InvoiceState='C'"}), QString());
        const BuyInvoiceLot lot = c.returnLine ? returnLot() : lot10();
        // The table is const, so check and save work on one copy, and the save gets the rows as
        // the check left them.
        QList<BuyInvoiceRow> rows = c.rows;
        const auto fault = shared::CheckInvoices(rows, lot, purchasing::BuyInvoiceSide());
        // Tests the first character: an empty refusal text means the rows must pass and be saved.
        if (*c.refusal) {
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->text, QString::fromUtf8(c.refusal));
            continue;
        }
        // The text after << is evaluated only on failure, when fault holds a value.
        ASSERT_FALSE(fault.has_value()) << qPrintable(fault->text);
        ASSERT_TRUE(shared::SaveInvoices(rows, lot, purchasing::BuyInvoiceSide()));
        const int listNo = lot.key.toInt();
        EXPECT_EQ(state(listNo), QString::fromLatin1(c.state));
        // Also proves that the rows were stored one for one, including the one with quantity 0.
        EXPECT_EQ(invoices(listNo), int(rows.size()));
    }
}

// The lot is worth 10 x 2.50 = 25. The first invoice takes 4 x 2.50 = 10 and leaves 15, the second
// takes 7.50 and leaves 7.50.
TEST_F(BuyInvoiceTest, TotalsShowTheUnpaidAmountAfterEachRow)
{
    // The blank third row adds nothing: 4 + 3 = 7 are invoiced and 3 remain.
    const auto t = shared::SumInvoices({row("2024-03-15", "4"), row("2024-03-16", "3"), row("", "")}, lot10());
    EXPECT_EQ(t.moneyAmt[0], QStringLiteral("10.00"));
    EXPECT_EQ(t.openAmt[1], QStringLiteral("7.50"));
    EXPECT_EQ(t.sumNum, QStringLiteral("7"));
    EXPECT_EQ(t.unNum, QStringLiteral("3"));
    EXPECT_EQ(t.sumMoney, QStringLiteral("17.50"));
    EXPECT_EQ(t.openMoney, QStringLiteral("7.50"));
}

// Covers what the values may contain and whether a save is all or nothing.
TEST_F(BuyInvoiceTest, QuotesAreSavedAsTypedAndAFailedSaveChangesNothing)
{
    // A quote and a semicolon would end the text or the statement if the values were pasted into
    // the SQL unescaped.
    BuyInvoiceRow r = row("2024-03-15", "4");
    r.invoiceNo = QStringLiteral("FP'001;");
    r.remark = QStringLiteral("it's");
    QList<BuyInvoiceRow> rows{r};
    ASSERT_TRUE(shared::SaveInvoices(rows, lot10(), purchasing::BuyInvoiceSide()));
    EXPECT_EQ(sqlrows::text(db, "select Sale_InVoiceNo from aBuyInvoice where List_No=1"), QStringLiteral("FP'001;"));
    EXPECT_EQ(sqlrows::text(db, "select Remark from aBuyInvoice where List_No=1"), QStringLiteral("it's"));

    // A second row that the database refuses: the first save stays whole.
    ASSERT_EQ(sqlrows::write(db, {"create exception E_BUYINV 'refused'",
                                  "create trigger T_BUYINV for aBuyInvoice before insert as begin "
                                  "if (new.RowNo = 2) then exception E_BUYINV; end"}),
              QString());
    // Row 1 passes the trigger and row 2 fails, so the failure comes when part of the save has
    // already been done.
    QList<BuyInvoiceRow> two{row("2024-03-15", "4"), row("2024-03-16", "6")};
    EXPECT_FALSE(shared::SaveInvoices(two, lot10(), purchasing::BuyInvoiceSide()));
    EXPECT_EQ(invoices(1), 1);
    // The count alone could hide a half-done save, but 4 + 6 would have set the state to 'A'; 'B'
    // shows that the old state survived.
    EXPECT_EQ(state(1), QStringLiteral("B"));
}

// The main road: date by keys, quantity, invoice number, the issuer from the staff picker, saved;
// opened again with the rows back, the cursor on the last and the totals set.
TEST_F(BuyInvoiceTest, EnteredThroughTheWindowAndShownAgain)
{
    // The numbers at the top come from the lot: 10 pieces at 2.50 make 25.00.
    openLot(1, true, [&](TBuyInvoice_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("入库单开票"));
        EXPECT_EQ(w->eNum->text(), QStringLiteral("10"));
        EXPECT_EQ(w->eAmt->text(), QStringLiteral("25.00"));
        at(w, 1, 1);
        // Enter on an empty date opens the date picker; cancelled, the cursor stays.
        FormDriver picker;
        // Has to be registered before Enter is pressed, because the picker is modal and would hold
        // the test.
        picker.whenModal([](QWidget* p) { static_cast<QDialog*>(p)->reject(); });
        keys(w, "\n");
        // No modal left waiting means the picker did open and was cancelled.
        EXPECT_EQ(picker.pendingModals(), 0);
        EXPECT_EQ(w->StringGrid1->currentColumn(), 1);
        // The x is dropped, the eight digits become a date with dashes, and Enter moves on to the
        // quantity.
        keys(w, "x20240315\n");
        EXPECT_EQ(cell(w, 1, 1), QStringLiteral("2024-03-15"));
        EXPECT_EQ(w->StringGrid1->currentColumn(), 2);
        // The letter is dropped from the quantity as well, leaving 4.
        keys(w, "4a\n");
        EXPECT_EQ(cell(w, 2, 1), QStringLiteral("4"));
        keys(w, "FP'1\n");
        EXPECT_EQ(w->StringGrid1->currentColumn(), 4);
        // Enter on the empty issuer cell opens the staff picker, which finds the name inserted in
        // SetUp. After the choice the cursor skips column 5 and lands on 6.
        ChoosingInPicker("Stuff_Name", QStringLiteral("王五"), [&] { keys(w, "\n"); });
        EXPECT_EQ(cell(w, 4, 1), QStringLiteral("王五"));
        EXPECT_EQ(w->StringGrid1->currentColumn(), 6);
        EXPECT_EQ(w->eSumNum->text(), QStringLiteral("4"));
        // The invoice of 4 is worth 10.00, so 25.00 - 10.00 stays open.
        EXPECT_EQ(w->eSumOpenMoney->text(), QStringLiteral("15.00"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    // Checked after the window has closed, since DocSaved is how the save is reported outside it.
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(state(1), QStringLiteral("B"));
    EXPECT_EQ(sqlrows::text(db, "select Sale_InVoiceNo from aBuyInvoice where List_No=1 and RowNo=1"),
              QStringLiteral("FP'1"));
    // The whole road must pass without a single message box.
    EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join('|'));

    openLot(1, true, [&](TBuyInvoice_F* w) {
        EXPECT_EQ(cell(w, 1, 1), QStringLiteral("2024-03-15"));
        EXPECT_EQ(cell(w, 4, 1), QStringLiteral("王五"));
        EXPECT_EQ(w->StringGrid1->currentRow(), 1);
        // Heading row, the stored invoice and one blank row for the next entry.
        EXPECT_EQ(w->StringGrid1->rowCount(), 3);
        EXPECT_EQ(w->eSumNum->text(), QStringLiteral("4"));
        EXPECT_EQ(w->eSumUnNum->text(), QStringLiteral("6"));
        EXPECT_EQ(cell(w, 8, 1), QStringLiteral("15.00"));
    });
}

// On a return lot the quantities are negative, and the labels speak of returns instead of
// stock-ins.
TEST_F(BuyInvoiceTest, ReturnLotPrefillsMinusOneAndRefusesInTheWindow)
{
    openLot(2, true, [&](TBuyInvoice_F* w) {
        EXPECT_EQ(w->lNum->text(), QStringLiteral("退货数量"));
        EXPECT_EQ(w->lSumNum->text(), QStringLiteral("退票总数"));
        at(w, 1, 1);
        // Enter on the date fills the empty quantity with -1 and goes there; the -6 typed next
        // replaces it.
        keys(w, "20240315\n");
        EXPECT_EQ(cell(w, 2, 1), QStringLiteral("-1"));
        keys(w, "-6\n");
        EXPECT_EQ(cell(w, 2, 1), QStringLiteral("-6"));
        // The issuer is filled in so that the total is the only thing left to refuse: -6 against a
        // return of -5.
        at(w, 1, 4);
        keys(w, "王五");
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(msgs.last(), QStringLiteral("退票总数绝对值不能大于退货数量绝对值"));
        // The button must be usable again, or the user could not save after correcting the
        // quantity.
        EXPECT_TRUE(w->btnOK->isEnabled());
    });
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    EXPECT_EQ(invoices(2), 0);
}

// The same refusal by the database as on plain rows, now seen from the window.
TEST_F(BuyInvoiceTest, AFailedSaveKeepsTheWindowAndTheSavedInvoices)
{
    // This invoice is stored before the trigger exists and is what must survive.
    ASSERT_TRUE(shared::SaveInvoices({row("2024-03-15", "4")}, lot10(), purchasing::BuyInvoiceSide()));
    ASSERT_EQ(sqlrows::write(db, {"create exception E_BUYINV2 'refused'",
                                  "create trigger T_BUYINV2 for aBuyInvoice before insert as begin "
                                  "if (new.RowNo = 2) then exception E_BUYINV2; end"}),
              QString());
    openLot(1, true, [&](TBuyInvoice_F* w) {
        // With the stored 4 the new 6 makes exactly 10, so the window's own checks pass and the
        // save reaches the trigger.
        SetGridCell(w->StringGrid1, 1, 2, QStringLiteral("2024-03-16"));
        SetGridCell(w->StringGrid1, 2, 2, QStringLiteral("6"));
        SetGridCell(w->StringGrid1, 4, 2, QStringLiteral("王五"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->btnOK->isEnabled());
    });
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    // One invoice and state 'B' are what the first save left behind.
    EXPECT_EQ(invoices(1), 1);
    EXPECT_EQ(state(1), QStringLiteral("B"));
}

TEST_F(BuyInvoiceTest, RowCommandsByCtrlKeys)
{
    openLot(1, true, [&](TBuyInvoice_F* w) {
        twoInvoices(w);
        w->StringGrid1->setFocus();
        // setFocus() brings a focus event only in an active window, so the event is sent directly
        // as well.
        QApplication::sendEvent(w->StringGrid1, new QFocusEvent(QEvent::FocusIn));
        at(w, 1, 2);
        // The answer to the delete question is queued before the key, because the box comes up
        // while the key is handled.
        msgs.answer(IDYES);
        QTest::keyClick(w->StringGrid1, Qt::Key_Delete, Qt::ControlModifier);
        // The invoice of 3 moves up from row 2 to row 1, and the total follows without another
        // call.
        EXPECT_EQ(cell(w, 2, 1), QStringLiteral("3"));
        EXPECT_EQ(w->eSumNum->text(), QStringLiteral("3"));
        const int before = w->StringGrid1->rowCount();
        // The menu runs its own event loop inside the key press, so the timer must be set first;
        // it fires in that loop, takes the first entry and closes the menu.
        QTimer::singleShot(0, [] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                m->actions().first()->trigger(), m->close();
        });
        QTest::keyClick(w->StringGrid1, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(w->StringGrid1->rowCount(), before + 1);
        // The new row goes in above the current one, so the 3 is back in row 2.
        EXPECT_EQ(cell(w, 2, 2), QStringLiteral("3"));
    });
}

// A line dragged by its number onto another line moves there: numbers and the running unpaid
// amounts follow. A drag from a data cell moves nothing.
TEST_F(BuyInvoiceTest, AMovedRowRenumbers)
{
    openLot(1, true, [&](TBuyInvoice_F* w) {
        twoInvoices(w);
        // The cells were written directly, so the unpaid amounts are worked out here before they
        // are compared.
        w->RecalcTotals();
        QWidget* viewport = w->StringGrid1->viewport();
        // The point is relative to the viewport, which is also the widget that gets the mouse
        // events.
        const auto centre = [w](int row, int col) {
            return w->StringGrid1->visualRect(w->StringGrid1->model()->index(row, col)).center();
        };
        // Press and release are enough; no move event is sent in between.
        const auto drag = [&](int fromRow, int toRow, int col) {
            QTest::mousePress(viewport, Qt::LeftButton, {}, centre(fromRow, col));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(toRow, col));
        };
        const auto rows = [w] {
            QStringList out;
            // Joins number, date, quantity and unpaid amount, so one comparison shows what moved
            // and what was counted again.
            for (int r = 1; r <= 2; ++r)
                out << cell(w, 0, r) + "|" + cell(w, 1, r) + "|" + cell(w, 2, r) + "|" + cell(w, shared::InvColOpenAmt, r);
            return out;
        };
        EXPECT_EQ(rows(), QStringList({"1|2024-03-15|4|15.00", "2|2024-03-16|3|7.50"}));
        drag(2, 1, 0);
        // With the invoice of 3 first, 25 - 7.50 = 17.50 stays open, then 17.50 - 10 = 7.50. The
        // line numbers stay 1 and 2 from the top.
        EXPECT_EQ(rows(), QStringList({"1|2024-03-16|3|17.50", "2|2024-03-15|4|7.50"}));
        // The press is on the quantity column, not on the line number, so the order must stay as
        // it is.
        drag(1, 2, 2);
        EXPECT_EQ(rows(), QStringList({"1|2024-03-16|3|17.50", "2|2024-03-15|4|7.50"}));
    });
}

TEST_F(BuyInvoiceTest, ViewingOnlyAndTheOpenersRefusals)
{
    ASSERT_TRUE(shared::SaveInvoices({row("2024-03-15", "4")}, lot10(), purchasing::BuyInvoiceSide()));
    openLot(1, false, [&](TBuyInvoice_F* w) {
        EXPECT_EQ(w->StringGrid1->selectionMode(), QAbstractItemView::NoSelection);
        // isVisibleTo() asks whether the button itself is hidden, whatever the state of the
        // window.
        EXPECT_FALSE(w->btnOK->isVisibleTo(w));
        EXPECT_FALSE(w->pBtn->isVisibleTo(w));
        EXPECT_EQ(w->btnCancel->text(), QStringLiteral("返回&C"));
        // Heading and stored invoice only; there is no blank row when nothing can be entered.
        EXPECT_EQ(w->StringGrid1->rowCount(), 2);
        // A digit typed into the grid must leave the date alone.
        QTest::keyClicks(w->StringGrid1, "9");
        EXPECT_EQ(cell(w, 1, 1), QStringLiteral("2024-03-15"));
    });
    struct Refusal {
        const char* goods;
        const char* listNo;
        const char* doc;
        const char* message;
    };
    // Each case leaves exactly one of goods, list number and document number empty.
    for (const Refusal& r : {Refusal{"", "1", "RK261214001", "请选择商品已存在的行！"},
                             Refusal{"01010001", "", "RK261214001", "请选择已保存过的行！"},
                             Refusal{"01010001", "1", "", "入库单号为空时不能开票！"}}) {
        msgs.clear();
        // No driver waits here because a refusal shows no invoice window; a modal one would hold
        // the test.
        shared::OpenBuyInvoice(QStringLiteral("入库单开票"), r.goods, r.listNo, r.doc, "2.5", true);
        EXPECT_EQ(msgs.last(), QString::fromUtf8(r.message));
    }
}

} // namespace PRADOMI_TEST_FILE
