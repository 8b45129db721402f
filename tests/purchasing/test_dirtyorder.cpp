// The document-entry family's close question on the purchase order: asked only after the user
// changed the order, never on a window as opened, a fresh 新建 or the fresh order that follows a save.
#include "indent_fixture.h"

#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "core/linegrid.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using shared::LineRole;

namespace {

// Each case creates a window through the form registry, runs one scripted act on it, closes it
// with No as the prepared answer, and compares the recorded message texts with the exact list
// expected. The acts build on one another: saving and both kinds of typing start from the add act,
// and cancelling starts from the typed self number. A second test calls add and cancel directly
// and reads the window's own state afterwards.
const QString kSave = QStringLiteral("数据尚未保存，要保存吗？");

// Writes the cells by role through setCell, with no keystrokes; an empty num leaves the quantity
// blank for a test to type into.
void line(TInDent_F& w, int row, const char* id, const char* name, const char* num, const char* price)
{
    w.setCell(LineRole::GoodsId, row, QString::fromUtf8(id));
    w.setCell(LineRole::GoodsName, row, QString::fromUtf8(name));
    w.setCell(LineRole::StoreId, row, QStringLiteral("1"));
    w.setCell(LineRole::StoreName, row, QStringLiteral("一号库"));
    w.setCell(LineRole::Num, row, QString::fromUtf8(num));
    w.setCell(LineRole::UnitPrice, row, QString::fromUtf8(price));
}

} // namespace

class DirtyOrder : public InDentTest {};

TEST_F(DirtyOrder, TheCloseQuestionFollowsUserEdits)
{
    using Act = std::function<void(TInDent_F&)>;
    const Act add = [](TInDent_F& w) { ASSERT_TRUE(FormDriver(&w).click("btnAdd")); };
    const Act saved = [&add](TInDent_F& w) {
        add(w);
        w.eSupplierCom_ID->setText(QStringLiteral("0300001"));
        line(w, 1, "01010001", "阿莫西林", "4", "2");
        w.RecalcTotals();
        ASSERT_TRUE(FormDriver(&w).click("btnOK"));
    };
    const Act typedQuantity = [&add](TInDent_F& w) {
        add(w);
        line(w, 1, "01010001", "阿莫西林", "", "2");
        w.StringGrid1->setFocus();
        w.StringGrid1->setCurrentCell(1, w.col(LineRole::Num));
        QTest::keyClicks(w.StringGrid1, QStringLiteral("7"));
    };
    const Act typedHeader = [&add](TInDent_F& w) {
        add(w);
        ASSERT_TRUE(FormDriver::type(w.eSelf_No, QStringLiteral("CG-7")));
    };
    // Captured by reference because the message recorder is created per case; the loop must point
    // this at a live one before the act runs.
    ScriptedMessages* boxes = nullptr;
    const Act cancelled = [&typedHeader, &boxes](TInDent_F& w) {
        typedHeader(w);
        // The answer is queued first, since the question comes up inside the cancel call.
        boxes->answer(IDYES);
        w.btnCancelClick();  // asked, given up: idle
    };
    const struct {
        const char* what;
        Act act;
        QStringList asked;
        int orders;
    } cases[] = {
        {"新建, untouched", add, {}, 0},
        {"saved: the fresh order that follows", saved, {}, 1},
        {"a quantity typed", typedQuantity, {kSave}, 0},
        {"the self number typed", typedHeader, {kSave}, 0},
        {"typed, then cancelled", cancelled, {QStringLiteral("确实要放弃当前录入的数据吗？")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The saved case leaves an order behind, which would spoil the zero counts of the cases
        // after it.
        ASSERT_EQ(sqlrows::write(db, {"delete from aIndent"}), QString());
        std::unique_ptr<TInDent_F> w(qobject_cast<TInDent_F*>(FormRegistry::create(QStringLiteral("TInDent_F"), nullptr)));
        ASSERT_NE(w, nullptr);
        w->show();
        // Opened before the act, so the texts cover act and close together: the cancelled case
        // expects the give-up question alone, which means closing adds none.
        ScriptedMessages caseBoxes;
        boxes = &caseBoxes;
        c.act(*w);
        EXPECT_EQ(db.number("select count(distinct InDent_No) from aIndent"), c.orders);
        caseBoxes.answer(IDNO);
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(caseBoxes.texts(), c.asked);
    }
}

// A cancelled new entry asks nothing when nothing was typed.
TEST_F(DirtyOrder, CancelAsksOnlyAfterAnEdit)
{
    std::unique_ptr<TInDent_F> w(qobject_cast<TInDent_F*>(FormRegistry::create(QStringLiteral("TInDent_F"), nullptr)));
    ASSERT_NE(w, nullptr);
    w->show();
    w->btnAddClick();
    w->btnCancelClick();
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_FALSE(w->isModified());
}

} // namespace PRADOMI_TEST_FILE
