// The stock-in document on the one document model: lines keyed by role read typed, the window's
// grid read into a draft and written back by role, the defaults of a new document from a fixed
// context without a window, and a refusal's cell found by role in the window.
#include "inmemowindow_fixture.h"
#include "inmemocols.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "purchasing/indentsave.h"
#include "purchasing/papersave.h"
#include "shared/docentry/docline.h"
#include "support/globalsguard.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

TEST(DocLineReads, TypedByRole)
{
    // Each text is read both as a number and as a date. Thousands separators are accepted, but the
    // whole text has to parse: "12x" gives 0, not 12. Eight digits can be both, so "20261214" is a
    // number and a date, while "20260230" stays a number and gives no date because that day does
    // not exist.
    const struct {
        const char* text;
        double num;
        QDate date;
    } cases[] = {
        {"", 0, QDate()},
        {"   ", 0, QDate()},
        {"1,234.50", 1234.5, QDate()},
        {"-2.5", -2.5, QDate()},
        {"12x", 0, QDate()},
        {"abc", 0, QDate()},
        {"2026-12-14", 0, QDate(2026, 12, 14)},
        {"2026-02-30", 0, QDate()},
        {"20261214", 20261214, QDate(2026, 12, 14)},
        {"20260230", 20260230, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shared::DocLine l;
        // The same text goes under both roles, so the two readings are seen not to disturb each
        // other.
        l.set(LineRole::Num, QString::fromLatin1(c.text)).set(LineRole::ValidDate, QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(l.num(LineRole::Num), c.num);
        EXPECT_EQ(l.date(LineRole::ValidDate), c.date);
        // has() looks for text that is not blank and does not ask whether it parses. "abc" is
        // present although num() gives 0, so a zero from num() alone does not tell a missing value
        // from a bad one.
        EXPECT_EQ(l.has(LineRole::Num), !QString::fromLatin1(c.text).trimmed().isEmpty());
        EXPECT_EQ(l.text(LineRole::Num), QString::fromLatin1(c.text));
        EXPECT_EQ(l.text(LineRole::BatchNo), QString()) << "a role not set reads blank";
    }
    // Written typed, read back the same.
    shared::DocLine l;
    // An invalid date is written as blank text, which reads back as an invalid date again.
    l.setNum(LineRole::Num, 12.5).setDate(LineRole::CreateDate, QDate(2026, 1, 5)).setDate(LineRole::ValidDate, QDate());
    EXPECT_EQ(l.text(LineRole::Num), "12.5");
    EXPECT_EQ(l.text(LineRole::CreateDate), "2026-01-05");
    EXPECT_EQ(l.date(LineRole::CreateDate), QDate(2026, 1, 5));
    EXPECT_EQ(l.text(LineRole::ValidDate), QString());
    // A line counts in a save only with goods ID and name.
    EXPECT_FALSE(l.counts());
    l.set(LineRole::GoodsId, "01010001");
    EXPECT_FALSE(l.counts());
    l.set(LineRole::GoodsName, "阿莫西林");
    EXPECT_TRUE(l.counts());
}

using StockInRoles = InMemoWindowTest;

// Every role's cell of the window: filled, read into a draft, written into a fresh window, equal.
TEST_F(StockInRoles, GridToDraftToGridByRole)
{
    open();
    // Each cell gets its role's number and its row, such as "5-2" for role 5 in row 2. No two
    // cells are alike, so a value landing in the wrong column or row shows up.
    const int rows = 3;
    for (int r = 1; r <= rows; ++r)
        for (LineRole role : kInMemoOrder)
            w->setCell(role, r, QStringLiteral("%1-%2").arg(int(role)).arg(r));
    const StockInDraft d = w->Draft();
    // At least, not exactly, three: the draft may also carry further grid rows. Stopping here
    // keeps row(r) below within the lines.
    ASSERT_GE(d.lines.size(), rows);
    for (int r = 1; r <= rows; ++r) {
        // row() counts from 1 like the grid, whereas the list read back further down is indexed
        // from 0, hence back[r - 1] there.
        const shared::DocLine& l = d.row(r);
        EXPECT_EQ(l.row, r);
        for (LineRole role : kInMemoOrder)
            EXPECT_EQ(l.text(role), QStringLiteral("%1-%2").arg(int(role)).arg(r)) << int(role);
        // By role, not by place: each cell sits in its role's column.
        EXPECT_EQ(GridCell(grid(), w->col(LineRole::Num), r), l.text(LineRole::Num));
    }
    // The roles the window shows are the draft's shown roles.
    for (LineRole role : kInMemoOrder)
        EXPECT_EQ(d.shown(role), !grid()->isColumnHidden(w->col(role))) << int(role);

    // The filled window is kept alive under another name, because open() puts a new window into w
    // and the cells of both are compared afterwards.
    std::unique_ptr<TInMemo_F> first = std::move(w);
    first->btnOK->setEnabled(false);
    open();
    // The new window starts blank, so what is found in it later was put there by WriteLines.
    ASSERT_EQ(w->ReadLines().value(0).text(LineRole::GoodsId), QString());
    w->WriteLines(d.lines);
    const shared::DocLines back = w->ReadLines();
    for (int r = 1; r <= rows; ++r) {
        EXPECT_TRUE(back[r - 1] == d.row(r)) << r;
        for (LineRole role : kInMemoOrder)
            EXPECT_EQ(w->cell(role, r), first->cell(role, r)) << int(role) << " row " << r;
    }
    // The checks' completions come back through the draft onto the grid.
    StockInDraft changed = w->Draft();
    // Two cells of row 2 change; row 1 is checked afterwards to show that writing the draft back
    // leaves the other values as they were.
    changed.row(2).set(LineRole::BatchNo, "B-2").setNum(LineRole::Num, 7);
    w->ShowDraft(changed);
    EXPECT_EQ(w->cell(LineRole::BatchNo, 2), "B-2");
    EXPECT_EQ(w->cell(LineRole::Num, 2), "7");
    EXPECT_EQ(w->cell(LineRole::BatchNo, 1), d.row(1).text(LineRole::BatchNo));
}

// A refused cell is focused where the window shows its role.
TEST_F(StockInRoles, RefusedCellFocusedByRole)
{
    // SysPara is global and outlives the test, so the guard stands before the first change to it.
    GlobalsGuard keep;
    SysPara.ViewBatch_No = QStringLiteral("Y");
    open();
    w->eSupplier_Com->setText("0300001");
    // Everything but the batch number is filled in on the line, so the save stops at that and
    // gives a single message.
    w->setCell(LineRole::GoodsId, 1, "01010001");
    w->setCell(LineRole::GoodsName, 1, "阿莫西林");
    w->setCell(LineRole::Num, 1, "2");
    w->setCell(LineRole::UnitPrice, 1, "5");
    w->RecalcTotals();
    // The cursor is put on another row and column first; otherwise finding it on the batch number
    // of row 1 would prove nothing.
    grid()->setCurrentCell(3, w->col(LineRole::GoodsId));
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"批号不能为空！"}));
    // The refusal came before any row was written.
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::BatchNo));
    // The same check run on the draft without the button: the fault names a role and a row, and it
    // is the window that turns the role into a column through col().
    StockInDraft d = w->Draft();
    const std::optional<Fault> f = StockInSaver().check(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(FaultRole(*f), LineRole::BatchNo);
    EXPECT_EQ(f->target.row, 1);
}

// The log date and today differ on purpose, so a result of the 16th can have come from today
// alone.
StockInNewContext fixedContext()
{
    StockInNewContext c;
    c.session.unit = QStringLiteral("U1");
    c.session.inputMan = QStringLiteral("张三");
    c.session.sysDate = QDate(2026, 12, 14);
    c.session.hour = 9;
    c.logDate = QDate(2026, 12, 14);
    c.today = QDate(2026, 12, 16);
    c.numberProposal = QStringLiteral("RK261214001");
    return c;
}

// The defaults of a new stock-in from a fixed context: no window, no database.
TEST(StockInNewDraft, FromAFixedContext)
{
    // Each case changes the plain context and lists what should follow. For the date, a fixed date
    // takes today, else the last document's date is used, else the log date. For the store,
    // storeNull wins over lastStore, which wins over "1".
    const struct {
        const char* name;
        std::function<void(StockInNewContext&)> set;
        QDate date;
        QString store, supplier, freeSupplier, audit, remark;
    } cases[] = {
        {"plain", [](StockInNewContext&) {}, QDate(2026, 12, 14), "1", "", "", "", ""},
        {"after a save", [](StockInNewContext& c) { c.lastDocDate = QDate(2026, 12, 10); c.lastStore = "2"; },
         QDate(2026, 12, 10), "2", "", "", "", ""},
        {"date fixed to today",
         [](StockInNewContext& c) {
             // Both are set to show which wins: the result is the 16th, not the 10th of the last
             // document.
             c.dateFixed = true;
             c.lastDocDate = QDate(2026, 12, 10);
         },
         QDate(2026, 12, 16), "1", "", "", "", ""},
        {"no store proposed", [](StockInNewContext& c) { c.storeNull = true; c.lastStore = "2"; }, QDate(2026, 12, 14), "",
         "", "", "", ""},
        {"opening stock", [](StockInNewContext& c) { c.inKind = 'I'; }, QDate(2026, 12, 14), "1", "qch001", "", "", ""},
        {"opening stock, simple mode",
         [](StockInNewContext& c) {
             // The free supplier text needs both settings. Opening stock alone fills just the
             // supplier ID, and simple mode alone fills neither.
             c.inKind = 'I';
             c.simple = true;
         },
         QDate(2026, 12, 14), "1", "qch001", "期初库存", "", ""},
        {"simple mode stock-in", [](StockInNewContext& c) { c.simple = true; }, QDate(2026, 12, 14), "1", "", "", "", ""},
        {"audit shown", [](StockInNewContext& c) { c.auditShown = true; }, QDate(2026, 12, 14), "1", "", "", "未审核", ""},
        {"last remark", [](StockInNewContext& c) { c.lastRemark = "月结"; }, QDate(2026, 12, 14), "1", "", "", "", "月结"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh context for each case, so no setting carries over to the next.
        StockInNewContext ctx = fixedContext();
        c.set(ctx);
        const StockInDraft d = NewDraft(ctx);
        EXPECT_EQ(d.mode, QLatin1Char('A'));
        EXPECT_EQ(d.unit, "U1");
        EXPECT_EQ(d.inputMan, "张三");
        EXPECT_EQ(d.inDate, c.date);
        // StockInNewDate can be asked without making a draft and must give the same date as the
        // draft.
        EXPECT_EQ(StockInNewDate(ctx), c.date);
        EXPECT_EQ(d.inWareNo, "RK261214001");
        EXPECT_EQ(d.storeId, c.store);
        EXPECT_EQ(d.amtModeId, "1");
        EXPECT_EQ(d.payEndDays, "7");
        EXPECT_EQ(d.supplierId, c.supplier);
        EXPECT_EQ(d.freeSupplier, c.freeSupplier);
        EXPECT_EQ(d.auditState, c.audit);
        EXPECT_EQ(d.inRemark, c.remark);
        // A new draft holds head values alone; the lines come later.
        EXPECT_TRUE(d.lines.isEmpty());
    }
    // A return keeps its document type.
    StockInNewContext ret = fixedContext();
    ret.inKind = 'Y';
    ret.docTypeCode = "2";
    EXPECT_TRUE(NewDraft(ret).isReturn());
}

// The window's 新建 shows what NewDraft makes of the session's context.
TEST_F(StockInRoles, NewShowsTheNewDraft)
{
    GlobalsGuard keep;
    SysPara.AutoRemarkIn = QStringLiteral("Y");
    // This earlier stock-in supplies the remark to be taken over. Its number belongs to 1
    // December, so the proposal for the 14th still begins at 001.
    ASSERT_EQ(lot(1, "RK261201001", 1, 2, "B1", "2026-12-01", 5), QString());
    // No where clause is needed, as the lot above is the one row this test puts in. The ASSERT
    // matters because a failed update would look like a remark not taken over.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set InRemark='上次备注'"}), QString());
    // Taken with the table in the same state the window will find, since nothing is saved between
    // here and open(). The window's fields can therefore be compared with this draft.
    const StockInNewContext ctx = StockInNewContextNow("1", QDate(), QString(), false);
    EXPECT_EQ(ctx.numberProposal, "RK261214001");
    EXPECT_EQ(ctx.lastRemark, "上次备注");
    const StockInDraft d = NewDraft(ctx);
    open();
    EXPECT_EQ(w->eIn_Date->date(), d.inDate);
    EXPECT_EQ(w->eInWare_No->text(), d.inWareNo);
    EXPECT_EQ(w->eStorePos_ID->text(), d.storeId);
    EXPECT_EQ(w->eAmtMode_ID->text(), d.amtModeId);
    EXPECT_EQ(w->esPay_EndDays->text(), d.payEndDays);
    EXPECT_EQ(w->eInRemark->text(), "上次备注");
}

// The supplier papers' saver on the same contract: a new paper draws its number; a modified
// paper's number is refused on the number control as before.
TEST_F(StockInRoles, PaperSaverOnTheOneContract)
{
    InDentDraft none = order(0);
    // An order without lines is refused and gets no number. The next save receives 001, so the
    // refusal used none up.
    const shared::SaveResult empty = PaperSaver(InDentTable(), false).save(none);
    EXPECT_FALSE(empty.ok());
    EXPECT_EQ(empty.number, QString());

    InDentDraft first = order(2);
    // check() returns the fault found, so an empty result means the draft may be saved.
    EXPECT_FALSE(PaperSaver(InDentTable(), false).check(first));
    const shared::SaveResult a = PaperSaver(InDentTable(), false).save(first);
    EXPECT_EQ(a.status, shared::SaveStatus::Saved);
    EXPECT_EQ(a.number, "CG261214001");
    InDentDraft second = order(1);
    // Takes 002, which the duplicate case below runs into.
    ASSERT_EQ(PaperSaver(InDentTable(), false).save(second).number, "CG261214002");

    // The third argument names the control that a refused number points to.
    PaperSaver modify(InDentTable(), true, "eInDent_No");
    InDentDraft d = order(2);
    // The loaded number tells the saver which order is being modified. Without it the order's own
    // number could not be told from one taken by another order.
    d.loadedNo = a.number;
    // The lengths are 12, 11, 11 and 10. One character too many is refused, 002 belongs to the
    // second order, 001 is the order's own number, and a shorter free number is accepted.
    const struct {
        const char* number;
        const char* refusal;
    } cases[] = {
        {"CG2612140019", "采购订单号不能大于11位！"},
        {"CG261214002", "此采购订单号已存在！"},
        {"CG261214001", nullptr},
        {"CG26121400", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        d.number = QString::fromLatin1(c.number);
        const std::optional<Fault> f = modify.check(d);
        // Has to stop on a mismatch, and the fault is read further down only where there is one.
        ASSERT_EQ(f.has_value(), c.refusal != nullptr);
        if (f) {
            EXPECT_EQ(f->text, QString::fromUtf8(c.refusal));
            // Row and column are 0 because the fault lies on a control of the head and not in a
            // grid cell.
            EXPECT_EQ(f->target, (FaultTarget{"eInDent_No", 0, 0}));
            EXPECT_EQ(f->box, MsgKind::Warning);
        }
    }
    // The loop left the last case's number in the draft; putting the own number back makes this a
    // save without a renumbering, and the result must return that same number.
    d.number = a.number;
    const shared::SaveResult m = modify.save(d);
    EXPECT_EQ(m.status, shared::SaveStatus::Saved);
    EXPECT_EQ(m.number, "CG261214001");
}

} // namespace PRADOMI_TEST_FILE
