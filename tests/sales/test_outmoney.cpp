// The sales-out window's money side on the real window offscreen: the split-payment grid (its
// picker, keys, Enter chain, menu and look), the freight and rebate lines, the money boxes' rules and
// the export of the client's debts; the main road saves a sale with all of them.
#include "outmemowindow_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "sales/outclientpanels.h"
#include "sales/outmemopanels.h"
#include "sales/outmoneylines.h"
#include "sales/outpaymentgrid.h"
#include "shared/tools/sheetreader.h"
#include "support/formdriver.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::LineRole;
using sales::OutPaymentGrid;
using sales::TOutMemo_F;

// Each test starts with open(), which builds a main form and fills w and grid; the helpers below
// work on those two, so none of them may be called earlier. Tests drive the window by focus
// changes, key presses and clicks, then read cells, boxes, recorded messages or the database. Rows
// and columns of the payment grid are counted with row 0 as the heading and column 0 as the row
// number.
class OutMoney : public OutMemoWindowDb {
public:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        // Set before any window exists, so that open() builds the window with these switches
        // already in force.
        SysPara.ViewTraffic = QStringLiteral("Y");
        SysPara.RidClientPrize = QStringLiteral("Y");
        SysPara.ViewRow_Remark = QStringLiteral("Y");
        // The expected sums in the tests rest on the retail prices 10 and 20 given here; changing
        // one breaks them all over the file. The last statement is an update, so client C1 has to
        // exist already: on a missing row it would change nothing and still succeed.
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Cost_Price, Retail_Price, "
                         "M_Abbr) values ('G1', '阿莫西林', '0.25g', 'Y', 3.5, 10, 'AMXL')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Cost_Price, Retail_Price, "
                         "M_Abbr) values ('G2', '头孢', '0.25g', 'Y', 6, 20, 'TB')",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'"}),
                  QString());
        msgs.clear();
    }
    // Returns null when the window did not open, and grid then keeps its former value, hence the
    // assertion at every call. The new main form is constructed before the assignment destroys an
    // old one, so a test that opens a second window resets main first to keep the two from
    // overlapping.
    TOutMemo_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->show();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        if (w)
            grid = w->StringGridAmtMode;
        // Messages raised while the window opens are dropped, so a test sees only those it causes
        // itself.
        msgs.clear();
        return w.data();
    }
    // Gives the object owning the menu actions and the row moves, while grid is the table widget
    // with the cells.
    OutPaymentGrid* payments() const { return w->findChild<OutPaymentGrid*>(); }
    // The goods typed on the row and picked, then its quantity.
    void typeLine(int row, const char* goods, const char* num)
    {
        w->StringGrid1->setFocus();
        w->StringGrid1->setCurrentCell(row, w->col(LineRole::GoodsId));
        QTest::keyClicks(w->StringGrid1, goods);
        // The Return key has to be pressed inside the callback, because the picker it opens is
        // answered while that key press is still running.
        ChoosingInPicker("Material_ID", QString::fromLatin1(goods), [&] { QTest::keyClick(w->StringGrid1, Qt::Key_Return); });
        // The cursor is not moved here: Backspace and the digits go to the cell the pick left
        // current, which must be the quantity. Backspace removes one character already there, so
        // that num does not get appended to it.
        QTest::keyClick(w->StringGrid1, Qt::Key_Backspace);
        QTest::keyClicks(w->StringGrid1, num);
        QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    }
    void focus(QWidget* box)
    {
        // Qt delivers focus only within the active window, so the window is activated first;
        // otherwise the enter and leave handling of the box would not run.
        QApplication::setActiveWindow(box->window());
        box->setFocus();
    }
    // Into the box and out of it again, as the cursor passes.
    void leave(QWidget* box)
    {
        // The remark box serves as the neutral place to land, so this works for any box but
        // eOutRemark itself.
        focus(box);
        focus(w->eOutRemark);
    }
    // The rows holding the service item of that name.
    QList<int> rowsNamed(const QString& name) const
    {
        // Every match is collected instead of the first, so that a line generated twice shows up
        // as a size of 2.
        QList<int> rows;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            if (w->cell(LineRole::GoodsName, r).trimmed() == name)
                rows << r;
        return rows;
    }
    // Compares as numbers, so that "15" and "15.00" count as the same value.
    double number(LineRole role, int row) const { return TMVarsFormat::SafeStrToFloat(w->cell(role, row)); }
    double should() const { return TMVarsFormat::SafeStrToFloat(w->eOShould_Amt->text()); }
    // Takes the row first, whereas GridCell and SetGridCell take the column first; mixing them up
    // reads a different cell without any error.
    QString payCell(int row, int col) const { return GridCell(grid, col, row); }
    void at(int row, int col)
    {
        focus(grid);
        grid->setCurrentCell(row, col);
    }

    // Points into the window opened last and dangles once main is reset, until open() sets it
    // again.
    QTableWidget* grid = nullptr;
};

// 销售出库: two lines, freight 15 with 算应收, a rebate of 20 and two further payment modes; 保存
// writes the document with its generated lines and the payment rows by grid row.
TEST_F(OutMoney, MainRoadSavesTheGeneratedLinesAndThePaymentRows)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->windowTitle(), "销售出库");
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    typeLine(1, "G1", "5");
    typeLine(2, "G2", "2");
    // 5 × 10 + 2 × 20 = 90.
    ASSERT_DOUBLE_EQ(should(), 90);

    w->eTrafficMode_ID->setText("1");
    focus(w->eTraffic_Fee);
    QTest::keyClicks(w->eTraffic_Fee, "15");
    // click() does not move the focus, so the cursor is still in the fee box and the freight line
    // checked next comes from the tick, not from leaving the box.
    w->cbTraffic->click();
    const QList<int> freight = rowsNamed("运输费用");
    ASSERT_EQ(freight.size(), 1);
    const int f = freight.first();
    EXPECT_EQ(w->cell(LineRole::Num, f), "1");
    EXPECT_DOUBLE_EQ(number(LineRole::UnitPrice, f), 15);
    EXPECT_DOUBLE_EQ(number(LineRole::PriceBefore, f), 15);
    EXPECT_EQ(w->cell(LineRole::RowRemark, f), "运费算应收");
    EXPECT_EQ(w->cell(LineRole::StoreId, f), "1");
    // The FW prefix matters further down, where the query on the saved document uses it to tell
    // generated lines from the goods typed.
    EXPECT_TRUE(w->cell(LineRole::GoodsId, f).startsWith("FW"));
    EXPECT_DOUBLE_EQ(should(), 105) << "the totals follow";

    focus(w->eClient_Prize);
    QTest::keyClicks(w->eClient_Prize, "20");
    // Leaving the box writes the rebate line: quantity 1 at a price of -20, which takes the total
    // from 105 to 85.
    focus(w->eOutRemark);
    const QList<int> rebate = rowsNamed("客户返利");
    ASSERT_EQ(rebate.size(), 1);
    EXPECT_EQ(w->cell(LineRole::Num, rebate.first()), "1");
    EXPECT_DOUBLE_EQ(number(LineRole::UnitPrice, rebate.first()), -20);
    EXPECT_EQ(w->cell(LineRole::RowRemark, rebate.first()), "返给客户的利");
    EXPECT_DOUBLE_EQ(should(), 85);
    EXPECT_TRUE(w->eOPreShould_Amt->isVisibleTo(w)) << "the labels follow the rebate";

    w->cbOtherAmtMode->click();
    ASSERT_TRUE(grid->isVisibleTo(w));
    at(1, 1);
    // Row 1 opens the picker with F2 and row 2 with Enter on the empty name, so both ways in are
    // covered.
    ChoosingInPicker("AmtMode_ID", "1", [&] { QTest::keyClick(grid, Qt::Key_F2); });
    EXPECT_EQ(payCell(1, 1), "现金");
    EXPECT_EQ(payCell(1, 2), "1");
    EXPECT_EQ(grid->currentColumn(), 3) << "on to the amount";
    QTest::keyClicks(grid, "30");
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClicks(grid, "r1");
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(grid->currentRow(), 2);
    ASSERT_EQ(grid->currentColumn(), 1);
    ChoosingInPicker("AmtMode_ID", "2", [&] { QTest::keyClick(grid, Qt::Key_Return); });
    QTest::keyClicks(grid, "50");
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Return);
    // Four rows are the heading and three payments; the grid began with two payment rows.
    ASSERT_EQ(grid->rowCount(), 4) << "Enter on the last row's remark appends a row";
    // A name that no pick gave a code to is not a payment.
    SetGridCell(grid, 1, 3, "手写");
    // Row 3 now has a name and an amount but nothing in the code column, so the query below must
    // return two rows only.
    SetGridCell(grid, 3, 3, "5");

    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList()) << msgs.texts().join('|').toStdString();
    const QString no = w->LastSavedNo;
    ASSERT_FALSE(no.isEmpty());
    // RowNo must equal the grid row. The cast drops decimals and coalesce turns a null remark into
    // an empty text, so the comparison does not depend on how either is stored.
    EXPECT_EQ(column("select RowNo || '|' || AmtMode_ID || '|' || cast(Real_Amt as integer) || '|' || coalesce(Remark, '') "
                     "from aOtherAmtMode where OutBase_No = '" + no + "' order by RowNo"),
              (QStringList{"1|1|30|r1", "2|2|50|"}));
    EXPECT_EQ(column("select Row_Remark from aOutMemo where OutBase_No = '" + no + "' and Material_ID starting with 'FW' "
                     "order by RowNo"),
              (QStringList{"运费算应收", "返给客户的利"}));
    // 50 + 40 + 15 - 20 = 85, the same figure the window showed before saving.
    EXPECT_DOUBLE_EQ(one("select sum(PerOut_Num * Out_UnitPrice) from aOutMemo where OutBase_No = '" + no + "'").toDouble(), 85);
    // The next document starts without the payments of this one.
    EXPECT_FALSE(w->cbOtherAmtMode->isChecked());
    // The four cells are joined, so the result is empty only if each of them is.
    EXPECT_EQ(payCell(1, 1) + payCell(1, 2) + payCell(2, 1) + payCell(2, 2), "");
}

// The freight line has two triggers, leaving the fee box and changing the tick. Whichever fires,
// and however often, there may be one line in the document and one service item in aMaterial.
TEST_F(OutMoney, FreightLineFollowsTheBoxAndTheTick)
{
    ASSERT_NE(open(), nullptr);
    typeLine(1, "G1", "2");
    ASSERT_DOUBLE_EQ(should(), 20);
    EXPECT_EQ(count("select count(*) from aMaterial where Material_Name = '运输费用'"), 0);
    // The box is still blank at this moment, so the tick has nothing to write and the line below
    // has to come from leaving the box.
    w->cbTraffic->setChecked(true);
    focus(w->eTraffic_Fee);
    // The letter and the minus are refused one key at a time, while the digits around them stay:
    // "1a-5" becomes "15".
    QTest::keyClicks(w->eTraffic_Fee, "1a-5");
    EXPECT_EQ(w->eTraffic_Fee->text(), "15") << "an unsigned number only";
    focus(w->eOutRemark);
    leave(w->eTraffic_Fee);
    ASSERT_EQ(rowsNamed("运输费用").size(), 1) << "left twice with the same value: one line";
    EXPECT_DOUBLE_EQ(should(), 35);
    EXPECT_EQ(count("select count(*) from aMaterial where Material_Name = '运输费用'"), 1) << "created once";

    const int row = rowsNamed("运输费用").first();
    // Unticking empties the cells but leaves the row in place, which is why ticking again can fill
    // the same row.
    w->cbTraffic->click();  // unticked
    EXPECT_EQ(w->cell(LineRole::GoodsId, row), "");
    EXPECT_EQ(w->cell(LineRole::GoodsName, row), "");
    EXPECT_EQ(w->cell(LineRole::Amt, row), "");
    EXPECT_DOUBLE_EQ(should(), 20) << "the totals drop by the freight";
    w->cbTraffic->click();
    EXPECT_EQ(rowsNamed("运输费用"), QList<int>{row}) << "written again where it stood";

    // A blank box or one not shown leaves the lines alone.
    w->eTraffic_Fee->clear();
    // The tick is still on and the box blank: the line written for 15 must survive, since a blank
    // fee is not the same as an unticked box.
    w->SyncFreightLine();
    EXPECT_EQ(rowsNamed("运输费用").size(), 1);

    // Enter goes on to the next control.
    w->eTraffic_Fee->setText("15");
    focus(w->eTraffic_Fee);
    QTest::keyClick(w->eTraffic_Fee, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w->eTraffic_Fee);

    // Closing the window with the cursor in the box.
    focus(w->eTraffic_Fee);
    // The box holds an edited value and the focus when the window is destroyed, so the handling of
    // a left box can be set off during teardown; getting through the reset is the check.
    QTest::keyClicks(w->eTraffic_Fee, "9");
    // Each reset of main inside a test is preceded by disabling this button; keep the pair
    // together when adding another round.
    w->btnOK->setEnabled(false);
    main.reset();

    // Another window finds the item made before.
    ASSERT_NE(open(), nullptr);
    typeLine(1, "G1", "1");
    w->eTraffic_Fee->setText("8");
    w->cbTraffic->click();
    EXPECT_EQ(rowsNamed("运输费用").size(), 1);
    // The item outlives the window in the database, so the second window must find it by its name
    // and not insert another.
    EXPECT_EQ(count("select count(*) from aMaterial where Material_Name = '运输费用'"), 1);
}

TEST_F(OutMoney, RebateLineOfASaleAndOfAReturn)
{
    // On a sale the rebate counts 1 × -20, giving 20 - 20 = 0. On document type 4 the quantity
    // turns to -1 while the price stays -20, so the product is +20 and the total 40.
    struct Case {
        const char* docType;
        const char* num;
        double should;  // of a line of 2 × 10 and the rebate
    } const cases[] = {
        {"1", "1", 0},
        {"4", "-1", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docType);
        ASSERT_NE(open(), nullptr);
        w->DocTypeCode = QString::fromLatin1(c.docType);
        typeLine(1, "G1", "2");
        w->eClient_Prize->setText("20");
        // Called directly because setText moves no focus, so no leaving of the box would write the
        // line.
        w->SyncRebateLine();
        const QList<int> rows = rowsNamed("客户返利");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(w->cell(LineRole::Num, rows.first()), QString::fromLatin1(c.num));
        EXPECT_EQ(w->cell(LineRole::UnitPrice, rows.first()), "-20.00");
        EXPECT_EQ(w->cell(LineRole::PriceBefore, rows.first()), "-20.00");
        EXPECT_DOUBLE_EQ(should(), c.should);
        // No rebate: the line's content goes.
        w->eClient_Prize->setText("0");
        w->SyncRebateLine();
        EXPECT_TRUE(rowsNamed("客户返利").isEmpty());
        EXPECT_DOUBLE_EQ(should(), 20);
        w->btnOK->setEnabled(false);
        main.reset();
    }
}

TEST_F(OutMoney, MoneyBoxes)
{
    // ORealAmtToNull: a blank should amount empties the real amount; the owed amount follows both.
    struct Case {
        // Starting from 80 and 50, a blank should amount empties the real amount under "Y" and
        // leaves 50 under "N"; a should amount of 30 keeps the 50 even under "Y".
        const char* para;
        const char* should;
        const char* real;
    } const cases[] = {
        {"Y", "", ""},
        {"Y", "30", "50"},
        {"N", "", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.para) + "/" + c.should);
        SysPara.ORealAmtToNull = QString::fromLatin1(c.para);
        ASSERT_NE(open(), nullptr);
        // A value is put in first so that the blank set below is a real change; QLineEdit does not
        // signal textChanged for a text it already has.
        w->eOShould_Amt->setText("80");
        w->eOReal_Amt->setText("50");
        w->eOShould_Amt->setText(QString::fromLatin1(c.should));
        EXPECT_EQ(w->eOReal_Amt->text(), QString::fromLatin1(c.real));
        // The expected text comes from the same OweFor function, so this proves only that the box
        // is kept up to date; the fixed figure 30 - 50 = -20 below checks the arithmetic.
        EXPECT_EQ(w->eOwe_Amt->text(), sales::OweFor(w->eOShould_Amt->text(), w->eOReal_Amt->text()));
        if (QString::fromLatin1(c.should) == "30")
            EXPECT_DOUBLE_EQ(TMVarsFormat::SafeStrToFloat(w->eOwe_Amt->text()), -20);
        w->btnOK->setEnabled(false);
        main.reset();
    }

    // WO: the total discount cannot be typed once entered; without it, it can.
    ASSERT_NE(open(), nullptr);
    for (bool wo : {true, false}) {
        w->WO = wo;
        // The focus goes away first so that the next line is a real entry into the box. Running
        // true before false also shows that the read-only state is lifted again, not just set.
        focus(w->eOutRemark);
        focus(w->eTotalOut_Agio);
        EXPECT_EQ(w->eTotalOut_Agio->isReadOnly(), wo);
    }

    // The unpaid mode empties the real amount after a pick.
    w->eOReal_Amt->setText("50");
    ChoosingInPicker("AmtMode_ID", "5", [&] { w->eAmtMode_IDBtnClick(); });
    EXPECT_EQ(w->eOReal_Amt->text(), "");
}

TEST_F(OutMoney, PaymentPickerOffersNeitherOwedNorUnpaidAndCancelChangesNothing)
{
    ASSERT_NE(open(), nullptr);
    w->cbOtherAmtMode->click();
    // The row is filled beforehand, so that a cancel which cleared or overwrote it would be
    // noticed.
    SetGridCell(grid, 1, 1, "现金");
    SetGridCell(grid, 2, 1, "1");
    at(1, 1);
    QStringList offered;
    {
        FormDriver d;
        // Registered before the double click, since the modal picker blocks that call until it is
        // closed. LocateRow reports whether a code is on offer, so of the four tried only "1" and
        // "2" may be found.
        d.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            for (const char* code : {"0", "5", "1", "2"})
                if (pick->LocateRow("AmtMode_ID", QString::fromLatin1(code)))
                    offered << code;
            pick->reject();
        });
        grid->cellDoubleClicked(1, 1);
    }
    EXPECT_EQ(offered, (QStringList{"1", "2"}));
    EXPECT_EQ(payCell(1, 1), "现金") << "cancel changes nothing";
    EXPECT_EQ(payCell(1, 2), "1");
    // The picker belongs to the name column only.
    at(1, 3);
    // Nothing in this test would answer a picker any more, so neither the key nor the double click
    // may open one on the amount column.
    QTest::keyClick(grid, Qt::Key_F2);
    grid->cellDoubleClicked(1, 3);
    EXPECT_EQ(payCell(1, 1), "现金");
}

TEST_F(OutMoney, PaymentGridKeys)
{
    ASSERT_NE(open(), nullptr);
    w->cbOtherAmtMode->click();
    // For the amount, "-1a2.5-" keeps the leading minus, drops the letter and refuses the second
    // minus, leaving "-12.5". The remark takes any of the typed text, blanks included.
    struct Case {
        int col;
        const char* typed;
        const char* cell;
    } const cases[] = {
        {0, "7", "1"},          // the row number stays
        {1, "ab9", ""},         // names come from the picker only
        {3, "-1a2.5-", "-12.5"},
        {4, "ab 1", "ab 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        at(1, c.col);
        QTest::keyClicks(grid, c.typed);
        EXPECT_EQ(payCell(1, c.col), QString::fromLatin1(c.cell));
    }
    // A cell entered again takes what is typed in place of its text; Backspace takes one back.
    at(2, 3);
    // The cell still holds "-12.5" from the table above. It has to be left and entered again for
    // typing to replace the text; otherwise "8" would be added at the end.
    at(1, 3);
    QTest::keyClicks(grid, "8");
    EXPECT_EQ(payCell(1, 3), "8");
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(payCell(1, 3), "");

    // The Enter chain: amount → remark → next row's name; the last row's remark appends one.
    struct Step {
        // The row counts include the heading. The steps share one grid and depend on their order:
        // the third appends a row, raising the count from 3 to 4, so it must come last.
        int row, col;
        int toRow, toCol, rows;
    } const steps[] = {
        {1, 3, 1, 4, 3},
        {1, 4, 2, 1, 3},
        {2, 4, 3, 1, 4},
    };
    for (const Step& s : steps) {
        at(s.row, s.col);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentRow(), s.toRow) << s.row << "," << s.col;
        EXPECT_EQ(grid->currentColumn(), s.toCol) << s.row << "," << s.col;
        EXPECT_EQ(grid->rowCount(), s.rows);
    }
    EXPECT_EQ(payCell(3, 0), "3") << "numbered";

    // A name emptied in its column drops the row.
    SetGridCell(grid, 1, 2, "信用卡付");
    SetGridCell(grid, 2, 2, "2");
    SetGridCell(grid, 3, 2, "40");
    at(2, 1);
    // Delete on the name has to take the code and the amount along, because a row left with a code
    // would still count as a payment when saving.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(payCell(2, 2), "");
    EXPECT_EQ(payCell(2, 3), "");

    // Esc goes back to the document's date.
    at(1, 3);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(w->eOut_Date->hasFocus());
}

TEST_F(OutMoney, PaymentGridMenuAndRowMoves)
{
    ASSERT_NE(open(), nullptr);
    w->cbOtherAmtMode->click();
    OutPaymentGrid* p = payments();
    ASSERT_NE(p, nullptr);
    QStringList items;
    // An entry with a submenu is written as its title with its first two items in brackets, so one
    // list comparison covers texts, nesting and order.
    for (QAction* a : p->PopupMenu->actions())
        items << (a->menu() ? a->menu()->title() + "(" + a->menu()->actions().value(0)->text() + "," +
                                  a->menu()->actions().value(1)->text() + ")"
                            : a->text());
    EXPECT_EQ(items, (QStringList{"插入一行(前插一行,后插一行)", "删除一行"}));

    // Renders the grid as number:name pairs, such as "1:A 2: 3:B" with an empty second row, so
    // each check covers the order and the renumbering together.
    const auto names = [&] {
        QStringList n;
        for (int r = 1; r < grid->rowCount(); ++r)
            n << GridCell(grid, 0, r) + ":" + payCell(r, 1);
        return n.join(' ');
    };
    SetGridCell(grid, 1, 1, "A");
    SetGridCell(grid, 1, 2, "B");
    at(2, 1);
    p->NInsBefore->trigger();
    EXPECT_EQ(names(), "1:A 2: 3:B");
    at(1, 1);
    // Inserted after row 1, the new row becomes row 2 and pushes the earlier blank to 3 and B to
    // 4.
    p->NInsAfter->trigger();
    EXPECT_EQ(names(), "1:A 2: 3: 4:B");

    // The cases run on the same grid: the refusal must leave all four rows, and the consent then
    // removes one.
    struct Del {
        int button;
        const char* left;
    } const dels[] = {{IDNO, "1:A 2: 3: 4:B"}, {IDYES, "1:A 2: 3:B"}};
    for (const Del& d : dels) {
        at(2, 1);
        msgs.clear();
        // The answer is set before the action, because the question is asked and answered inside
        // trigger().
        msgs.answer(d.button);
        p->NDel2->trigger();
        EXPECT_EQ(msgs.texts(), QStringList{"确实要删除此行吗"});
        EXPECT_EQ(names(), d.left);
    }
    at(2, 1);
    msgs.clear();
    msgs.answer(IDYES);
    // With Alt the key removes the whole row after the same question as the menu; without it,
    // Delete on the name only empties cells.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(msgs.texts(), QStringList{"确实要删除此行吗"});
    EXPECT_EQ(names(), "1:A 2:B");

    // Alt+Insert: a row at the cursor, as 前插一行.
    at(2, 1);
    QTest::keyClick(grid, Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(names(), "1:A 2: 3:B");
    at(2, 1);
    msgs.answer(IDYES);
    // Takes the inserted row out again, so that the move below starts from "1:A 2:B".
    p->NDel2->trigger();

    // Called directly in place of dragging a row: row 2 goes to position 1.
    p->StringGridAmtModeRowMoved(2, 1);
    EXPECT_EQ(names(), "1:B 2:A") << "a moved row carries its cells; the numbers stay in order";

    // The operator's untick hides the rows and keeps them.
    w->cbOtherAmtMode->click();
    EXPECT_FALSE(grid->isVisibleTo(w));
    w->cbOtherAmtMode->click();
    EXPECT_TRUE(grid->isVisibleTo(w));
    EXPECT_EQ(names(), "1:B 2:A");
}

TEST_F(OutMoney, PaymentGridLook)
{
    // The fields are in the order column, row. Alignment 1 is the amount's, drawn at the right as
    // the picture below confirms; the name column is navy in its heading as well as in its cells.
    struct Case {
        int col, row, align;
        bool navy;
    } const cases[] = {
        {0, 0, 2, false}, {1, 0, 2, true}, {3, 0, 2, false}, {0, 2, 2, false},
        {1, 2, 0, true},  {3, 2, 1, false}, {4, 2, 0, false},
    };
    for (const Case& c : cases) {
        const sales::PaymentCellLook look = sales::PaymentCellLookAt(c.col, c.row);
        EXPECT_EQ(look.align, c.align) << c.col << "," << c.row;
        EXPECT_EQ(look.colour == QColor(0, 0, 128), c.navy) << c.col << "," << c.row;
    }
    // Drawn: the name in navy, the amount at the right of its cell.
    ASSERT_NE(open(), nullptr);
    w->cbOtherAmtMode->click();
    SetGridCell(grid, 1, 1, "现金现金");
    SetGridCell(grid, 3, 1, "8");
    // The current cell is moved to another row, so that its highlight does not colour the two
    // cells examined in row 1.
    grid->setCurrentCell(2, 4);
    grid->resize(600, 120);
    const QImage img = grid->viewport()->grab().toImage();
    // Looks for one pixel passing the test and skips the outermost pixels of the cell, where grid
    // lines could be mistaken for text.
    const auto inked = [&](const QRect& cell, auto test) {
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                if (test(QColor(img.pixel(x, y)), x))
                    return true;
        return false;
    };
    const QRect name = grid->visualRect(grid->model()->index(1, 1));
    // Navy is judged by blue exceeding red and green by more than 60, not by an exact colour, as
    // smoothed letter edges blend with the background.
    EXPECT_TRUE(inked(name, [](const QColor& p, int) { return p.blue() > p.red() + 60 && p.blue() > p.green() + 60; }));
    const QRect amount = grid->visualRect(grid->model()->index(1, 3));
    EXPECT_TRUE(inked(amount, [&](const QColor& p, int x) { return p.lightness() < 128 && x > amount.center().x(); }));
    // Together with the check before it this rules out centred text: the single digit must lie
    // wholly in the right half.
    EXPECT_FALSE(inked(amount, [&](const QColor& p, int x) { return p.lightness() < 128 && x < amount.center().x(); }));
}

TEST_F(OutMoney, DebtListExportedWithItsTitleAndTotal)
{
    QTemporaryDir bak;
    ::Setup.BakPath = bak.path();
    ASSERT_NE(open(), nullptr);
    sales::ClientDebts debts;
    // The list is handed over ready made, so the test needs no debts in the database and the
    // figures in the sheet can be known exactly.
    debts.rows = {{"零售", "C1", "张三", "", "销售出库", "XS080301-001", "2008-03-01", "120.50", "", "李四"}};
    debts.owe = 120.5;
    w->ShowClientDebts(debts);
    const QString file = QDir(bak.path()).filePath("debts.xlsx");
    {
        FormDriver d;
        d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
            EXPECT_TRUE(dlg->selectedFiles().value(0).contains("客户欠款列表")) << dlg->selectedFiles().value(0).toStdString();
            dlg->selectFile(file);
            // Queued, so that the dialog closes from its own event loop after this handler has
            // returned, not in the middle of it.
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        });
        w->NXlS->trigger();
    }
    shared::SheetReader sheet;
    QString error;
    ASSERT_TRUE(sheet.open(file, error)) << error.toStdString();
    EXPECT_TRUE(sheet.row(1).contains("客户欠款列表")) << sheet.row(1).join('|').toStdString();
    // The total 120.5 has to appear with two decimals. The title is in row 1, the total in row 2
    // and the first debt in row 5, so a change to the sheet's head moves these numbers.
    EXPECT_TRUE(sheet.row(2).contains("总欠款：120.50")) << sheet.row(2).join('|').toStdString();
    EXPECT_TRUE(sheet.row(5).contains("XS080301-001")) << sheet.row(5).join('|').toStdString();
}

}  // namespace PRADOMI_TEST_FILE
