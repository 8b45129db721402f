// The stock-in line grid offscreen: the scanned main road to the saved lots, the cells each mode
// and caption lets in, the key filters, the Enter chain, the next row, the category dialog's
// kinds, returns by lot, the grid's context menu, the opening-stock lists, and the split-units
// dialog on its own.
#include "inmemowindow_fixture.h"
#include "inmemocols.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/inifile.h"
#include "core/linegrid.h"
#include "core/datepopup.h"
#include "core/picker/tpopcode_f.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "purchasing/tinmemo_f.h"
#include "shared/docentry/tsplitnum_f.h"
#include "support/fakeselbytype.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

// Drives the real window's grid through key events and reads the cells back as text. Mind the
// argument order: cell() takes the column first, while at() and typeAt() take the row first.
class InLineWindow : public InMemoWindowTest {
public:
    QString cell(int c, int r) const { return GridCell(grid(), c, r); }
    void at(int row, int col)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
    }
    void key(Qt::Key k) { QTest::keyClick(grid(), k); }
    // Types as a user would, into the current cell, so the key filters and the Enter handling take
    // part; SetGridCell, used elsewhere, writes the cell directly without any key. An empty text
    // with enter set just presses Enter in that cell.
    void typeAt(int row, int col, const QString& text, bool enter = true)
    {
        at(row, col);
        QTest::keyClicks(grid(), text);
        if (enter)
            key(Qt::Key_Return);
    }
    // Looks the action up by object name. A wrong name gives a null pointer, which the callers use
    // without checking.
    QAction* action(const char* name) const { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    void popup()
    {
        // Emitting the signal runs the handlers that show, hide and caption the commands, without
        // opening a menu that would wait for a click.
        emit w->PopupMenu1->aboutToShow();
    }
};

// Scan, quantity, batch, dates; the line steps; totals; the lot as saved.
TEST_F(InLineWindow, ScannedMainRoadSavesTheLot)
{
    for (auto* p : {&SysPara.ScanBar, &SysPara.ViewBatch_No, &SysPara.ViewCreate_Date, &SysPara.ViewValid_Date,
                    &SysPara.ViewTax, &SysPara.ViewPreRetailPrice, &SysPara.ViewPreJobPrice, &SysPara.ViewFace_Quali,
                    &SysPara.ViewChk_Conclu, &SysPara.ViewHaveNum, &SysPara.LowestBuyPrice, &SysPara.ViewFirstPrice,
                    &SysPara.AuthorNoOfIn, &SysPara.ViewCreate_Addr})
        *p = QStringLiteral("Y");
    CurOperator.Power_P2 = CurOperator.Power_P3 = true;
    // These rules fix the prices expected after the scan: the unit price comes from the newest lot
    // (2), the retail price from the catalogue (20), and the wholesale price is the unit price
    // times 1.5, so 3.00.
    SysPara.InUnitPriceType = QStringLiteral("上次的入库单价");
    SysPara.PreRetailType = QStringLiteral("字典的零售价");
    SysPara.PreJobType = QStringLiteral("入库单价*系数");
    SysPara.PreJobPara = QStringLiteral("1.5");
    // Valid_Year counts months here: 24 turns the production date 2026-01-05 into the expiry date
    // 20280104, two years later less one day.
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set First_Price=10, Retail_Price=20, Authorize_No='H1', Create_Addr='华北', "
                                  "Valid_Year=24 where Material_ID='01010001'"}),
              QString());
    ASSERT_EQ(lot(5, "RK261101001", 1, 1, "OLD", "2026-11-01", 3), QString());  // price 2, from 0300001
    open();
    // The lowest price depends on the header supplier, so this has to be filled in before the
    // scan; the lot above is from this supplier.
    w->eSupplier_Com->setText("0300001");

    typeAt(1, inCol(shared::LineRole::BarNo), "6901");
    // Goods fields, first and cost (here: last stock-in) price, tax, then S2, S3, S5, S6.
    const std::pair<int, const char*> filled[] = {
        {inCol(shared::LineRole::GoodsId), "01010001"}, {inCol(shared::LineRole::GoodsName), "阿莫西林"}, {inCol(shared::LineRole::Pattern), "0.25g"},     {inCol(shared::LineRole::Unit), "盒"},
        {inCol(shared::LineRole::Origin), "华北"},  {inCol(shared::LineRole::AuthorizeNo), "H1"}, {inCol(shared::LineRole::FirstPrice), "10.00"}, {inCol(shared::LineRole::UnitPrice), "2.00"},
        {inCol(shared::LineRole::TaxRate), "0.13"},     {inCol(shared::LineRole::LowestPrice), "2.00"}, {inCol(shared::LineRole::PreRetailPrice), "20.00"},
        {inCol(shared::LineRole::PreJobPrice), "3.00"}, {inCol(shared::LineRole::FaceQuali), "合格"}, {inCol(shared::LineRole::ChkConclu), "合格"}, {inCol(shared::LineRole::RemainNum), "3"}};
    for (const auto& [col, text] : filled)
        EXPECT_EQ(cell(col, 1), QString::fromUtf8(text)) << col;
    // Enter on a barcode that was found moves straight to the quantity, which is why the next keys
    // are typed without choosing a cell.
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::Num));

    QTest::keyClicks(grid(), "10");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::UnitPrice));
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::BatchNo));
    // The first eight characters of the batch number are proposed as the production date:
    // 2026010599 gives 20260105. The next Enter rewrites that as 2026-01-05 and works out the
    // expiry date from it.
    QTest::keyClicks(grid(), "2026010599");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::CreateDate));
    EXPECT_EQ(cell(inCol(shared::LineRole::CreateDate), 1), "20260105");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(inCol(shared::LineRole::CreateDate), 1), "2026-01-05");
    EXPECT_EQ(cell(inCol(shared::LineRole::ValidDate), 1), "20280104");
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::ValidDate));

    // A second line: a batch of five characters is the whole proposal.
    typeAt(2, inCol(shared::LineRole::BarNo), "6902");
    // The scan has left the cursor on the quantity of row 2, so the 3 goes there.
    QTest::keyClicks(grid(), "3");
    typeAt(2, inCol(shared::LineRole::UnitPrice), "", true);
    at(2, inCol(shared::LineRole::BatchNo));
    QTest::keyClicks(grid(), "B2601");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(inCol(shared::LineRole::CreateDate), 2), "B2601");
    // B2601 is not a date and would hold the cursor in this cell, so the proposal is replaced with
    // a real date before Enter.
    grid()->item(2, inCol(shared::LineRole::CreateDate))->setText("20260301");
    key(Qt::Key_Return);

    EXPECT_EQ(w->eShould_Amt->text(), "20.00");  // 10 x 2 + 3 x 0.00
    EXPECT_EQ(w->eReal_Amt->text(), "20.00");
    EXPECT_EQ(w->lSelID->text(), "共计：2 行");
    // Cleared so that the check below sees just the messages shown by saving.
    msgs.clear();
    w->btnOKClick();
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
    // The lot's fields are joined into one text, so a single comparison covers them. The full
    // batch number is stored although its first eight characters alone became the date, and the
    // line's prices and tax rate are stored as numbers with their decimals.
    EXPECT_EQ(texts("select Batch_No || ':' || cast(Create_Date as date) || ':' || Valid_Date || ':' || Tax_Rate || ':' || Pre_RetailPrice || "
                    "':' || Pre_JobPrice || ':' || Face_Quali || ':' || Chk_Conclu from aAuditor where InWare_No='RK261214001' "
                    "and Material_ID='01010001'"),
              QStringList({"2026010599:2026-01-05:20280104:0.1300000000000000:20.00000000000000:3.000000000000000:合格:合格"}));
}

// Line amounts are written as numbers, the payable as money; the line count takes every name
// typed, a blank one too, while the totals leave that line out.
TEST_F(InLineWindow, LineAmountsAndTheLineCount)
{
    // The first two lines make 3 x 2.5 = 7.5 and 2 x 5 = 10, together 17.50. The third has a name
    // of two spaces: its amount stays empty and its 4 x 1 is left out of the payable, yet the
    // count says 3 lines.
    open();
    const struct {
        const char* name;
        const char* num;
        const char* price;
        const char* amt;
    } rows[] = {{"阿莫西林", "3", "2.5", "7.5"}, {"布洛芬", "2", "5", "10"}, {"  ", "4", "1", ""}};
    for (int r = 1; r <= 3; ++r) {
        SetGridCell(grid(), inCol(shared::LineRole::GoodsName), r, QString::fromUtf8(rows[r - 1].name));
        SetGridCell(grid(), inCol(shared::LineRole::Num), r, QString::fromLatin1(rows[r - 1].num));
        SetGridCell(grid(), inCol(shared::LineRole::UnitPrice), r, QString::fromLatin1(rows[r - 1].price));
    }
    ASSERT_TRUE(w->RecalcTotals());
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(cell(inCol(shared::LineRole::Amt), r), QString::fromLatin1(rows[r - 1].amt)) << r;
    EXPECT_EQ(w->eShould_Amt->text(), "17.50");
    EXPECT_EQ(w->lSelID->text(), "共计：3 行");
}

// Which cells can be entered: by caption first, then by mode and parameters.
TEST_F(InLineWindow, SelectableCellsByCaptionAndMode)
{
    for (auto* p : {&SysPara.ViewBatch_No, &SysPara.ViewCreate_Date, &SysPara.ViewValid_Date, &SysPara.ViewFace_Quali,
                    &SysPara.ViewChk_Conclu, &SysPara.ViewRow_Remark, &SysPara.ViewTax})
        *p = QStringLiteral("Y");
    open();
    // Asks CellSelectable about row 1 for each column from 1 on; column 0 holds the row numbers.
    // The lambda looks at the window when it is called, so it can be reused after each change of
    // caption, mode or setting.
    const auto selectable = [this] {
        QList<int> cols;
        for (int c = 1; c < kInMemoColCount; ++c)
            if (w->CellSelectable(c, 1))
                cols << c;
        return cols;
    };
    struct Case {
        const char* caption;
        QList<int> cols;
    };
    // Columns are given by number, so a change in the column order has to be carried over here.
    // Viewing and auditing let nothing in, price adjustment just the unit price in column 9, and
    // ordinary stock-in the widest set.
    const Case cases[] = {
        {"浏览入库单", {}},
        {"审核入库单", {}},
        {"修改特殊项", {12, 13, 20, 21, 23}},
        {"入库调价", {9}},
        {"入库", {2, 7, 9, 11, 12, 13, 20, 21, 22, 23}},
    };
    for (const Case& c : cases) {
        // The window is not opened again: changing the title alone must change the answer, so the
        // caption text is part of the rule and cannot be reworded freely.
        w->setWindowTitle(QString::fromUtf8(c.caption));
        EXPECT_EQ(selectable(), c.cols) << c.caption;
    }
    // Simple mode: the name is typed, the code is not.
    SysPara.SysModel = 1;
    // Compared with the 入库 case, column 2 (the code) is gone and columns 3 to 6, starting with the
    // name, have come in.
    EXPECT_EQ(selectable(), QList<int>({3, 4, 5, 6, 7, 9, 11, 12, 13, 20, 21, 22, 23}));
    SysPara.SysModel = 0;
    // Filled lists keep their goods; returns under OutArith "B" take no batch.
    w->ListFilled = QLatin1Char('Y');
    EXPECT_FALSE(w->CellSelectable(inCol(shared::LineRole::GoodsId), 1));
    w->ListFilled = QLatin1Char('N');
    SysPara.OutArith = QStringLiteral("B");
    TDBVarUnit::InKind = QLatin1Char('Y');
    // Compared with the 入库 case, columns 11, 12 and 13 are missing: the batch number and the two
    // dates.
    EXPECT_EQ(selectable(), QList<int>({2, 7, 9, 20, 21, 22, 23}));
    // InKind is shared by the whole program and not owned by this window, so it is put back before
    // the next checks.
    TDBVarUnit::InKind = QLatin1Char('N');
    // Modify: a saved line keeps its code; X3 keeps the quantity; a balancing document's negative
    // line keeps its batch and dates.
    w->Mode = QLatin1Char('E');
    // A filled LineKey marks the line as already saved. Its goods code is then fixed, while the
    // quantity can still be changed.
    SetGridCell(grid(), inCol(shared::LineRole::LineKey), 1, "9");
    EXPECT_FALSE(w->CellSelectable(inCol(shared::LineRole::GoodsId), 1));
    EXPECT_TRUE(w->CellSelectable(inCol(shared::LineRole::Num), 1));
    // The right X3 takes the quantity away on the same line that allowed it just before, so the
    // operator's right alone makes the difference.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CZY0101"), {"X3"}));
    EXPECT_FALSE(w->CellSelectable(inCol(shared::LineRole::Num), 1));
    w->DocTypeCode = QStringLiteral("8");
    // On document type 8 the sign of the quantity decides: with -2 the batch number is locked,
    // with 2 it can be entered.
    SetGridCell(grid(), inCol(shared::LineRole::Num), 1, "-2");
    EXPECT_FALSE(w->CellSelectable(inCol(shared::LineRole::BatchNo), 1));
    SetGridCell(grid(), inCol(shared::LineRole::Num), 1, "2");
    EXPECT_TRUE(w->CellSelectable(inCol(shared::LineRole::BatchNo), 1));
}

// The keys each column takes.
TEST_F(InLineWindow, KeyFiltersPerColumn)
{
    for (auto* p : {&SysPara.ViewCreate_Date, &SysPara.ViewValid_Date, &SysPara.MutiStoreIn})
        *p = QStringLiteral("Y");
    struct Case {
        QChar kind;
        int col;
        const char* before;
        const char* typed;
        const char* after;
    };
    // A quantity takes digits and one decimal point, so 1.2.3-a becomes 1.23; a minus gets through
    // on a return. The expiry date takes digits up to nine characters. The production date drops
    // the dash but takes the letter s, and is full at eleven characters: after 20260101ss one more
    // s fits and the 1 does not. The store name takes no typed character.
    const Case cases[] = {
        {'N', inCol(shared::LineRole::Num), "", "1.2.3-a", "1.23"},
        {'Y', inCol(shared::LineRole::Num), "", "-1.5", "-1.5"},
        {'N', inCol(shared::LineRole::UnitPrice), "", "2x.5", "2.5"},
        {'N', inCol(shared::LineRole::ValidDate), "", "2028a01019", "202801019"},
        {'N', inCol(shared::LineRole::ValidDate), "123456789", "1", "123456789"},
        {'N', inCol(shared::LineRole::CreateDate), "", "2026-01s", "202601s"},
        {'N', inCol(shared::LineRole::CreateDate), "20260101ss", "s1", "20260101sss"},
        {'N', inCol(shared::LineRole::CreateDate), "20260101sss", "1", "20260101sss"},
        {'N', inCol(shared::LineRole::StoreName), "", "abc", ""},
    };
    for (const Case& c : cases) {
        open(c.kind, c.kind == u'Y' ? "采购退货" : "入库");
        at(1, c.col);
        QTest::keyClicks(grid(), QString::fromUtf8(c.before));  // typed: the cell is being edited
        QTest::keyClicks(grid(), QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(c.col, 1), QString::fromUtf8(c.after)) << c.col << " " << c.typed;
    }
    // The code of a named line takes no key.
    open();
    // With a name in the line its goods code is settled, so typing a 9 into the code cell must
    // leave the code unchanged.
    SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 1, "阿莫西林");
    SetGridCell(grid(), inCol(shared::LineRole::GoodsId), 1, "01010001");
    at(1, inCol(shared::LineRole::GoodsId));
    QTest::keyClicks(grid(), "9");
    EXPECT_EQ(cell(inCol(shared::LineRole::GoodsId), 1), "01010001");
}

// The Enter chain from the quantity on; a return refuses a positive quantity.
// Esc goes back to the document date, selected; F2 on the production date opens the date picker,
// elsewhere outside the goods columns it opens no picker (the cell is edited in place).
TEST_F(InLineWindow, EscAndF2InTheGrid)
{
    SysPara.ViewCreate_Date = QStringLiteral("Y");
    open();
    SetGridCell(grid(), inCol(shared::LineRole::GoodsId), 1, "01010001");
    at(1, inCol(shared::LineRole::Num));
    key(Qt::Key_Escape);
    // Esc has to move the focus out of the grid altogether, not just to another cell.
    EXPECT_EQ(w->focusWidget(), w->eIn_Date);
    // Counts the date pickers that open. The handler cancels each one at once, since a modal
    // dialog left open would hold up the test.
    int pickers = 0;
    FormDriver d;
    d.whenModal<TPopDate_F>([&](TPopDate_F* p) {
        ++pickers;
        p->btnCancelClick();
    });
    at(1, inCol(shared::LineRole::Num));
    key(Qt::Key_F2);
    EXPECT_EQ(pickers, 0);
    at(1, inCol(shared::LineRole::CreateDate));
    key(Qt::Key_F2);
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(cell(inCol(shared::LineRole::CreateDate), 1), "") << "a cancelled picker changes nothing";
}

TEST_F(InLineWindow, EnterChain)
{
    SysPara.ViewBatch_No = SysPara.ViewCreate_Date = SysPara.ViewTax = QStringLiteral("Y");
    open();
    // The line gets its goods first, so that the moves below are those of a filled line.
    SetGridCell(grid(), inCol(shared::LineRole::GoodsId), 1, "01010001");
    SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 1, "阿莫西林");
    struct Case {
        int col;
        const char* text;
        int toCol;
        int toRow;
    };
    // The cases share row 1, so texts set by earlier ones stay in the line. An empty quantity,
    // price or batch number keeps the cursor where it is; a filled one moves it to the next shown
    // column. After the tax rate the chain goes on to the goods code of row 2.
    const Case cases[] = {
        {inCol(shared::LineRole::Num), "", inCol(shared::LineRole::Num), 1},               // empty: stays
        {inCol(shared::LineRole::Num), "5", inCol(shared::LineRole::UnitPrice), 1},
        {inCol(shared::LineRole::UnitPrice), "", inCol(shared::LineRole::UnitPrice), 1},
        {inCol(shared::LineRole::UnitPrice), "2", inCol(shared::LineRole::BatchNo), 1},
        {inCol(shared::LineRole::BatchNo), "", inCol(shared::LineRole::BatchNo), 1},
        {inCol(shared::LineRole::CreateDate), "2026x", inCol(shared::LineRole::CreateDate), 1},  // not a date: stays
        {inCol(shared::LineRole::TaxRate), "0.1", inCol(shared::LineRole::GoodsId), 2},
    };
    for (const Case& c : cases) {
        at(1, c.col);
        SetGridCell(grid(), c.col, 1, QString::fromUtf8(c.text));
        // Cleared on every pass, so the check after the loop speaks for the last case alone. The
        // message for the bad date is therefore tested separately below.
        msgs.clear();
        key(Qt::Key_Return);
        EXPECT_EQ(grid()->currentColumn(), c.toCol) << c.col;
        EXPECT_EQ(grid()->currentRow(), c.toRow) << c.col;
    }
    EXPECT_EQ(msgs.texts(), QStringList());
    at(1, inCol(shared::LineRole::CreateDate));
    SetGridCell(grid(), inCol(shared::LineRole::CreateDate), 1, "2026x");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last(), TMVarsFormat::DateErrMsg);
    // A return: "-" required.
    open(QLatin1Char('Y'), "采购退货");
    typeAt(1, inCol(shared::LineRole::GoodsId), "01010001");
    // Typing the code on a return proposes -1 by itself. The 3 written next stands for a user who
    // overtypes it with a positive number.
    EXPECT_EQ(cell(inCol(shared::LineRole::Num), 1), "-1");
    SetGridCell(grid(), inCol(shared::LineRole::Num), 1, "3");
    msgs.clear();
    at(1, inCol(shared::LineRole::Num));
    key(Qt::Key_Return);
    // The refusal also keeps the cursor on the quantity, so the line cannot be left with the wrong
    // sign by pressing Enter.
    EXPECT_EQ(msgs.texts(), QStringList({"若是退货，请输入负数！"}));
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::Num));
}

// The next row: added at the end (not under X3), the target column, the header store copied.
TEST_F(InLineWindow, GotoNextRow)
{
    SysPara.MutiStoreIn = QStringLiteral("Y");
    open();
    w->eStorePos_ID->setText("2");
    // Starts on the last row, where GotoNextRow has no row to go to and must add one. Rows count
    // from 0, so the old row count is the index of the new row.
    at(grid()->rowCount() - 1, inCol(shared::LineRole::Num));
    const int rows = grid()->rowCount();
    w->GotoNextRow();
    EXPECT_EQ(grid()->rowCount(), rows + 1);
    EXPECT_EQ(grid()->currentRow(), rows);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::GoodsId));
    // Both the store's code and its name are copied from the header, and column 0 gets the row
    // number.
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreId), rows), "2");
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreName), rows), "二号库");
    EXPECT_EQ(cell(0, rows), QString::number(rows));
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CZY0101"), {"X3"}));
    w->GotoNextRow();
    // Under X3 no row is added, and the cursor stays on the last one.
    EXPECT_EQ(grid()->rowCount(), rows + 1);
    EXPECT_EQ(grid()->currentRow(), rows);
    SysPara.ScanBar = QStringLiteral("Y");
    // The target column moves from the goods code to the barcode when scanning is switched on; the
    // column is shown by hand, as the window was opened before the setting changed.
    grid()->setColumnHidden(inCol(shared::LineRole::BarNo), false);
    at(1, inCol(shared::LineRole::Num));
    w->GotoNextRow();
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::BarNo));
}

// The category dialog: one goods at the cursor, all listed goods in list order from the cursor,
// the ticked goods, nothing; "-1" on returns.
TEST_F(InLineWindow, GoodsByCategoryKinds)
{
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), [](QWidget*) { return new FakeSelByType; });
    const auto rec = [](const char* id, const char* name) {
        return QVariant(QVariantMap{{"Material_ID", id}, {"Material_Name", QString::fromUtf8(name)}, {"Cost_Price", 3.0}});
    };
    struct Case {
        QChar kind;
        int result;
        QStringList names;  // rows 1.. after the pick
    };
    // Result 1 is one goods, 0 all listed goods, 3 the ticked goods and -1 nothing. The pick goes
    // in at the cursor in row 2: 已有 above stays where it is, and 其后 moves down by the number of
    // goods, to row 3 after one and row 4 after two.
    const Case cases[] = {
        {'N', 1, {"已有", "阿莫西林", "其后"}},
        {'N', 0, {"已有", "阿莫西林", "布洛芬", "其后"}},
        {'N', 3, {"已有", "阿莫西林", "布洛芬", "其后"}},
        {'N', -1, {"已有", "其后"}},
        {'Y', 0, {"已有", "阿莫西林", "布洛芬", "其后"}},
    };
    for (const Case& c : cases) {
        open(c.kind, c.kind == u'Y' ? "采购退货" : "入库");
        SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 1, "已有");
        SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 2, "其后");
        at(2, inCol(shared::LineRole::Num));
        FormDriver d;
        d.whenModal<FakeSelByType>([&](FakeSelByType* f) {
            f->ResultKind = c.result;
            if (c.result >= 0)
                f->records = c.result == 1 ? QVariantList{rec("01010001", "阿莫西林")}
                                           : QVariantList{rec("01010001", "阿莫西林"), rec("01010002", "布洛芬")};
            // The dialog is accepted in the -1 case too, so it is ResultKind and not the dialog's
            // own result that tells the window nothing was picked.
            f->accept();
        });
        w->NSelByTypeClick();
        QStringList names;
        for (int r = 1; r <= c.names.size(); ++r)
            names << cell(inCol(shared::LineRole::GoodsName), r);
        EXPECT_EQ(names, c.names) << c.result;
        if (c.kind == u'Y') {
            // Rows 2 and 3 each hold -1, which joined makes -1-1. On ordinary stock-in the unit
            // price is checked instead: Cost_Price 3.0 shown as 3.00.
            EXPECT_EQ(cell(inCol(shared::LineRole::Num), 2) + cell(inCol(shared::LineRole::Num), 3), "-1-1");
        } else if (c.result >= 0) {
            EXPECT_EQ(cell(inCol(shared::LineRole::UnitPrice), 2), "3.00");
        }
    }
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), nullptr);
}

// Returns with batches pick a lot of the header store, of audited lots when asked, of the supplier.
TEST_F(InLineWindow, ReturnsPickLots)
{
    SysPara.ViewBatch_No = QStringLiteral("Y");
    ASSERT_EQ(lot(1, "RK261101001", 1, 1, "B1", "2026-11-01", 5), QString());
    ASSERT_EQ(lot(2, "RK261101002", 1, 2, "B2", "2026-11-01", 5), QString());
    open(QLatin1Char('Y'), "采购退货");
    // Without a header store there is nothing to choose lots from: the pick is refused with a
    // message and the focus goes to the store field.
    w->eStorePos_ID->clear();
    at(1, inCol(shared::LineRole::GoodsId));
    msgs.clear();
    w->PickGoodsForRow();
    EXPECT_EQ(msgs.texts(), QStringList({"请先选择仓库"}));
    EXPECT_EQ(w->focusWidget(), w->eStorePos_ID);
    w->eStorePos_ID->setText("1");
    w->eSupplier_Com->setText("0300001");
    at(1, inCol(shared::LineRole::RowRemark));  // with a supplier any column opens the picker
    // The helper runs the pick and chooses the row whose Batch_No is B1. The line then gets the
    // lot's goods, batch number and store, and -1 as its quantity because this is a return.
    ChoosingInPicker("Batch_No", "B1", [this] { w->PickGoodsForRow(); });
    EXPECT_EQ(cell(inCol(shared::LineRole::GoodsId), 1), "01010001");
    EXPECT_EQ(cell(inCol(shared::LineRole::BatchNo), 1), "B1");
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreId), 1), "1");
    EXPECT_EQ(cell(inCol(shared::LineRole::Num), 1), "-1");
    EXPECT_EQ(cell(inCol(shared::LineRole::UnitPrice), 1), "12.50");
}

// The context menu's commands.
TEST_F(InLineWindow, ContextMenuCommands)
{
    SysPara.ViewInAgio = SysPara.ViewRow_Remark = QStringLiteral("Y");
    // A discount of 85 and a discounted price of 10.6 differ from the fixed price of 12.5, so the
    // menu texts and the price written by each command can be told apart.
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set In_Agio=85, Work_Price=10.6 where Material_ID='01010001'"}), QString());
    open();
    typeAt(1, inCol(shared::LineRole::GoodsId), "01010001");
    // Row 2 stays empty on purpose: locating the goods must pass over the gap and land on row 3.
    typeAt(3, inCol(shared::LineRole::GoodsId), "01010002");
    // Prices offered in column 9.
    at(1, inCol(shared::LineRole::UnitPrice));
    popup();
    ASSERT_TRUE(action("NWork_Price")->isVisible());
    EXPECT_TRUE(action("NWork_Price")->text().startsWith("折后进货价：[85折] 10.6"));
    EXPECT_EQ(action("NCost_Price")->text(), "固定进货价：12.5");
    // Triggering a price command writes its price into the current line; the second command then
    // replaces the first one's 10.6.
    action("NWork_Price")->trigger();
    EXPECT_EQ(cell(inCol(shared::LineRole::UnitPrice), 1), "10.6");
    action("NCost_Price")->trigger();
    EXPECT_EQ(cell(inCol(shared::LineRole::UnitPrice), 1), "12.5");
    at(1, inCol(shared::LineRole::Num));
    // The commands are arranged anew each time the menu is about to show, so away from the unit
    // price column the offered price disappears.
    popup();
    EXPECT_FALSE(action("NWork_Price")->isVisible());
    EXPECT_FALSE(action("NPaste")->isVisible());
    at(1, inCol(shared::LineRole::RowRemark));
    popup();
    EXPECT_EQ(action("NPaste")->isVisible(), !grid()->isColumnHidden(inCol(shared::LineRole::RowRemark)));
    // Zeroing: only in modify with PermitOut; once hidden it stays hidden.
    popup();
    EXPECT_FALSE(action("NZero")->isVisible());
    SysPara.PermitOut = QStringLiteral("Y");
    w->Mode = QLatin1Char('E');
    popup();
    EXPECT_FALSE(action("NZero")->isVisible());

    // Locate the goods and the next one.
    at(1, inCol(shared::LineRole::Num));
    // Choosing the goods moves the cursor to its first line, row 3, and remembers the code, which
    // NPosNext uses to find the next line with the same goods, row 5.
    ChoosingInPicker("Material_ID", "01010002", [this] { w->btnLocClick(); });
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(w->LastLocatedCode, "01010002");
    EXPECT_TRUE(action("NPosNext")->isEnabled());
    typeAt(5, inCol(shared::LineRole::GoodsId), "01010002");
    at(3, inCol(shared::LineRole::Num));
    action("NPosNext")->trigger();
    EXPECT_EQ(grid()->currentRow(), 5);
    // Go to a row by number.
    struct GoTo {
        const char* typed;
        const char* message;
        int row;
    };
    // The expected row follows from the cases before: a number that is too high and a text that is
    // no number leave the cursor on row 5, 2 moves it there, and an empty entry leaves it on 2
    // without a message.
    const GoTo gotos[] = {{"99", "超过了最大行号15", 5}, {"x", "行号输入错误，只能是数字", 5}, {"2", "", 2}, {"", "", 2}};
    for (const GoTo& g : gotos) {
        msgs.clear();
        msgs.answerInput(1, QString::fromLatin1(g.typed));
        action("NGoTo")->trigger();
        // The first recorded text is the input box's own question, so mid(1) leaves just the
        // complaint, if there is one.
        EXPECT_EQ(msgs.texts().mid(1).join('|'), QString::fromUtf8(g.message)) << g.typed;
        EXPECT_EQ(grid()->currentRow(), g.row) << g.typed;
    }
    // Delete: X3 refuses; a saved line in modify is refused.
    w->Mode = QLatin1Char('E');
    // A line key marks row 1 as saved. Such a line cannot be deleted when modifying; the message
    // tells the user to set its quantity to 0 instead.
    SetGridCell(grid(), inCol(shared::LineRole::LineKey), 1, "7");
    at(1, inCol(shared::LineRole::Num));
    msgs.clear();
    w->btnDeleteClick();
    EXPECT_EQ(msgs.last(), "已保存过，不能删除！（如需删除，可将其数量改为0）");
    EXPECT_EQ(cell(inCol(shared::LineRole::GoodsId), 1), "01010001");
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CZY0101"), {"X3"}));
    msgs.clear();
    // Row 1 still has its line key, but the message is now the one about X3, so the operator's
    // right is checked before the saved line.
    w->btnDeleteClick();
    w->NInsertBeforeClick();
    EXPECT_EQ(msgs.texts(), QStringList({"禁止修改出库数量时不能删除行", "禁止修改出库数量时不能插入行"}));
}

// 修改仓库: refused on a line without goods, on goods already issued, on a settled document.
TEST_F(InLineWindow, ChangeStoreRefusals)
{
    SysPara.MutiStoreIn = QStringLiteral("Y");
    open();
    typeAt(1, inCol(shared::LineRole::GoodsId), "01010001");
    // The document number has to match the lot written below, because the check for issued goods
    // looks at the stored lot and not at the grid.
    w->eInWare_No->setText("RK261101001");
    at(2, inCol(shared::LineRole::Num));
    msgs.clear();
    action("NChangeStore")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({"请选择有'商品'的行"}));
    // Of the 5 taken in, 2 have already been issued, which is enough to refuse a change of store.
    ASSERT_EQ(lot(1, "RK261101001", 1, 1, "B1", "2026-11-01", 5, 2), QString());
    at(1, inCol(shared::LineRole::Num));
    msgs.clear();
    action("NChangeStore")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({"此商品已出库，不能修改仓库！\r\n提示：清除其相关出库信息后方可修改"}));
    // Clearing the issued quantity gets past that refusal, so the next attempt reaches the check
    // for a settled document, set off here by AccDefAmt and a paid amount of 5.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Out_Num=0"}), QString());
    SysPara.AccDefAmt = QStringLiteral("Y");
    w->eReal_Amt->setText("5");
    msgs.clear();
    action("NChangeStore")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({"此单据已被财务结算，不能修改"}));
    SysPara.AccDefAmt = QStringLiteral("N");
    // With both obstacles gone the store picker opens. The choice goes into the line and into the
    // header store as well.
    ChoosingInPicker("StorePos_ID", "2", [this] { action("NChangeStore")->trigger(); });
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreId), 1), "2");
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreName), 1), "二号库");
    EXPECT_EQ(w->eStorePos_ID->text(), "2");
}

// 拆零入库: the refusals, then the dialog's converted quantity into the line.
TEST_F(InLineWindow, SplitUnitsIntoTheLine)
{
    SysPara.BreakToTiny = QStringLiteral("Y");
    open();
    typeAt(1, inCol(shared::LineRole::GoodsId), "01010001");
    at(1, inCol(shared::LineRole::Num));
    popup();
    ASSERT_TRUE(action("NSplitNum")->isVisible());
    ASSERT_TRUE(action("NSplitNum")->isEnabled());
    // Incomplete catalogue: asked, No stops.
    msgs.clear();
    // The catalogue entry has no complete set of units and pack size yet. Answering No must end
    // the command, so the question is the sole message.
    msgs.answer(IDNO);
    action("NSplitNum")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({"商品字典里该商品的中单位、小单位、包装数量信息不完整，继续吗？"}));
    // The middle unit is the line's unit: refused.
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Pack_Num=12, Mid_Unit='盒', Tiny_Unit='片' where Material_ID='01010001'"}),
              QString());
    msgs.clear();
    // The goods are counted in 盒, which is now the middle unit as well, so there is no larger unit
    // to split into it.
    action("NSplitNum")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({"以中单位为计量单位进行核算时，只能进行出库拆零！"}));
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Mid_Unit='箱' where Material_ID='01010001'"}), QString());
    FormDriver d;
    // With 箱 as the middle unit the dialog opens. Typing 2 shows 2 x 12 = 24 at once, and
    // confirming puts 24 into the line's quantity and into the quantity total.
    d.whenModal<shared::TSplitNum_F>([](shared::TSplitNum_F* f) {
        EXPECT_EQ(f->windowTitle(), "拆零入库");
        EXPECT_EQ(f->Direction, QLatin1Char('I'));
        EXPECT_EQ(f->lUnit1->text(), "箱 (中单位)");
        EXPECT_EQ(f->lUnit2->text(), "盒 (小单位)");
        EXPECT_EQ(f->ePack_Num->text(), "12");
        EXPECT_TRUE(f->eMemoHint->toPlainText().startsWith("1、将中单位\"箱\"拆成小单位\"片\"入库"));
        FormDriver::type(f->eNum1, "2");
        EXPECT_EQ(f->eNum2->text(), "24");
        f->btnOK->click();
    });
    action("NSplitNum")->trigger();
    EXPECT_EQ(cell(inCol(shared::LineRole::Num), 1), "24");
    EXPECT_EQ(w->eNumSum->text(), "24");
    // Hidden on returns.
    open(QLatin1Char('Y'), "采购退货");
    popup();
    EXPECT_FALSE(action("NSplitNum")->isVisible());
}

// 设置列宽: "ACol.ini" [In] in its key order; a hidden column keeps its stored width.
TEST_F(InLineWindow, ColumnWidthsFile)
{
    QFile::remove(w ? w->ColumnWidthFile() : QString());
    open();
    {
        // The block ends the IniFile before the command below writes the same file.
        IniFile ini(w->ColumnWidthFile());
        ini.writeString("In", "iBatch_No", "77");
        ini.save();
    }
    ASSERT_TRUE(grid()->isColumnHidden(inCol(shared::LineRole::BatchNo)));
    // One shown column gets a width of its own and the hidden batch column has 77 stored, so one
    // save shows both rules: the shown width is written as 55, the stored 77 is kept.
    grid()->setColumnWidth(inCol(shared::LineRole::Num), 55);
    msgs.answer(IDYES);
    action("NSetColWidth")->trigger();
    EXPECT_EQ(msgs.last(), "列宽保存完毕！");
    const IniFile ini(w->ColumnWidthFile());
    EXPECT_EQ(ini.readString("In", "iBatch_No", ""), "77");
    EXPECT_EQ(ini.readString("In", "iNum", ""), "55");
    QFile f(w->ColumnWidthFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as plain text, because the order of the keys cannot be seen through readString. A
    // negative position means that the key does not occur at all.
    const QString all = QString::fromUtf8(f.readAll());
    EXPECT_LT(all.indexOf("iStorePos_Name="), 0);  // hidden, never stored
    EXPECT_LT(all.indexOf("iID="), all.indexOf("iName="));
    EXPECT_LT(all.indexOf("iCreate_Addr="), all.indexOf("iNum="));
    EXPECT_LT(all.indexOf("iNum="), all.indexOf("iAmt="));
    EXPECT_LT(all.indexOf("iAmt="), all.indexOf("iUnitPrice="));
    QFile::remove(w->ColumnWidthFile());
}

// Beyond 100 rows every goods pick of a new document first warns.
TEST_F(InLineWindow, HundredRowWarning)
{
    open();
    grid()->setRowCount(101);
    at(1, inCol(shared::LineRole::GoodsId));
    // The second button stops the entry: no picker may open, and nothing here would close one.
    msgs.answerBox3(2);  // 停止录入
    w->PickGoodsForRow();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].caption, "警告！");
    EXPECT_TRUE(msgs.shown[0].text.startsWith("当前入库单的行数已超过100行"));
    msgs.clear();
    // The first button goes on to the picker, which is turned down at once, and sets NoRowWarning,
    // so the third pick shows no message.
    msgs.answerBox3(1);  // 不再提醒
    FormDriver d;
    d.whenModal<TPopCode_F>([](TPopCode_F* p) { p->reject(); });
    w->PickGoodsForRow();
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(w->NoRowWarning);
    msgs.clear();
    FormDriver d2;
    d2.whenModal<TPopCode_F>([](TPopCode_F* p) { p->reject(); });
    w->PickGoodsForRow();
    EXPECT_TRUE(msgs.shown.isEmpty());
    w->btnOK->setEnabled(false);
    w->btnCancelClick();
    w->btnAdd->click();
    // The choice lasts for one document: adding a new one switches the warning on again.
    EXPECT_FALSE(w->NoRowWarning);
}

// 全部&T and 按类别&B fill the opening-stock grid from the catalogue.
TEST_F(InLineWindow, OpeningStockLists)
{
    ASSERT_EQ(sqlrows::write(db, {"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械')",
                                  "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, "
                                  "Material_TinyType, Material_Unit, Use_Flag) values ('02010001', '纱布', '02', '-', '01', '01', 'Y')"}),
              QString());
    // The title and InKind are set before the window is created directly, without open(), so that
    // it comes up as the opening-stock window.
    TMVarsForms::NewFormTitle = QStringLiteral("期初库存");
    TDBVarUnit::InKind = QLatin1Char('I');
    w.reset(new TInMemo_F);
    w->show();
    w->btnAllIni->click();
    EXPECT_EQ(w->ListFilled, QLatin1Char('Y'));
    // The heading and four goods: the three of the base data and the 纱布 added above. There is no
    // empty row at the end, since goods are not added by hand to a filled list.
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(w->lSelID->text(), "共计：4 行");
    EXPECT_TRUE(grid()->isColumnHidden(inCol(shared::LineRole::BarNo)));
    EXPECT_FALSE(w->CellSelectable(inCol(shared::LineRole::GoodsId), 1));
    EXPECT_EQ(cell(inCol(shared::LineRole::TaxRate), 1), "0.13");
    EXPECT_TRUE(w->btnOK->isEnabled());
    // With opening stock saved before, 全部 asks first.
    ASSERT_EQ(lot(1, "RK261101001", 1, 1, "B1", "2026-11-01", 5), QString());
    // Opening stock is recognised by its supplier code qch001, so giving the lot that code makes
    // the next click ask first. Answering No must leave the grid as the cancel left it, at its 16
    // rows.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Supplier_Com='qch001'"}), QString());
    w->btnOK->setEnabled(false);
    w->btnCancelClick();
    msgs.clear();
    msgs.answer(IDNO);
    w->btnAllIni->click();
    EXPECT_TRUE(msgs.last().startsWith("已经设置过期初库存，继续吗？"));
    EXPECT_EQ(grid()->rowCount(), 16);
    // 按类别 without FourDir: no middle-category question.
    msgs.clear();
    msgs.answer(IDNO);  // 选择 小类 吗？
    // After No to the smaller category, the big category 02 alone decides, and its single goods
    // fills row 1.
    ChoosingInPicker("MaterialBigType_ID", "02", [this] { w->btnBigIni->click(); });
    EXPECT_EQ(msgs.texts(), QStringList({"选择 小类 吗？"}));
    EXPECT_EQ(w->lBigType->text(), "大类名称：器械");
    EXPECT_EQ(w->lSelID->text(), "大类名称：器械  共计：1 行");
    EXPECT_EQ(cell(inCol(shared::LineRole::GoodsName), 1), "纱布");
}

// The split-units dialog on its own.
TEST_F(InLineWindow, SplitNumDialog)
{
    struct Case {
        QChar dir;
        const char* factor;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {'O', "10", "6", "0.6"}, {'O', "3", "1", "0.33"}, {'I', "12", "2", "24"}, {'I', "0", "5", ""}, {'I', "", "5", ""},
        {'I', "12", "2a-", "24"},
    };
    for (const Case& c : cases) {
        shared::TSplitNum_F f;
        f.Prepare("拆零", c.dir, "箱", "盒", QString::fromLatin1(c.factor), {"说明"});
        f.show();
        FormDriver::type(f.eNum1, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.eNum2->text(), QString::fromLatin1(c.result)) << c.dir.toLatin1() << c.factor << c.typed;
        // Typing a number shows the result but confirms nothing; that takes the OK button.
        EXPECT_FALSE(f.Confirmed);
    }
    // 确定 hands back the text as it stands, also with nothing typed.
    FormDriver d;
    d.whenModal<shared::TSplitNum_F>([](shared::TSplitNum_F* f) { f->btnOK->click(); });
    // Filled with x beforehand, so the empty text afterwards must have been written by the dialog.
    QString result = "x";
    EXPECT_TRUE(shared::RunSplitNum(nullptr, "拆零", 'I', "箱", "盒", "0", {}, result));
    EXPECT_EQ(result, "");
    FormDriver d2;
    d2.whenModal<shared::TSplitNum_F>([](shared::TSplitNum_F* f) { f->btnCancel->click(); });
    // Cancel returns false even though the factor is usable, so callers have to look at the return
    // value before using the result.
    EXPECT_FALSE(shared::RunSplitNum(nullptr, "拆零", 'I', "箱", "盒", "12", {}, result));
}

} // namespace PRADOMI_TEST_FILE
