// A fresh stock-in (新建 pressed as the menu leaves it) closes without the unsaved-data question; a
// typed header box or line asks.
#include "inmemowindow_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using shared::LineRole;

// Each case opens a stock-in, runs its act, then closes the window with No queued and checks both
// that it is gone and which texts were shown. The table's flag selects between exactly one
// question and none, so a repeated question fails as well.
class DirtyStockIn : public InMemoWindowTest {};

TEST_F(DirtyStockIn, AFreshStockInAsksNothing)
{
    using Act = std::function<void(purchasing::TInMemo_F&)>;
    const struct {
        const char* what;
        Act act;
        bool asks;
    } cases[] = {
        {"fresh", [](purchasing::TInMemo_F&) {}, false},
        {"the remark typed", [](purchasing::TInMemo_F& w) { ASSERT_TRUE(FormDriver::type(w.eInRemark, "急用")); }, true},
        {"a quantity typed",
         [](purchasing::TInMemo_F& w) {
             w.setCell(LineRole::GoodsId, 1, QStringLiteral("01010001"));
             w.setCell(LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
             w.StringGrid1->setFocus();
             w.StringGrid1->setCurrentCell(1, w.col(LineRole::Num));
             QTest::keyClicks(w.StringGrid1, QStringLiteral("3"));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        // Guards the fresh case: with saving disabled, a silent close would not show that an open,
        // untouched entry asks nothing.
        ASSERT_TRUE(w->btnOK->isEnabled());
        c.act(*w);
        // Created after the act, so it records only what closing shows.
        ScriptedMessages closing;
        closing.answer(IDNO);
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(closing.texts(), c.asks ? QStringList{QStringLiteral("数据尚未保存，要保存吗？")} : QStringList());
    }
}

} // namespace PRADOMI_TEST_FILE
