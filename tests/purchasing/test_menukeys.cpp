// Alt keys on the main road's purchasing windows inside the main window: the stock-in window
// (document entry) and the detailed purchase query (query window) press their own buttons before
// the main menu's items of the same letter; a letter without an enabled button opens the menu, as do
// F10 outside the grid and Alt alone.
#include "core/mainwin_fixture.h"

#include "support/menukeydriver.h"

namespace PRADOMI_TEST_FILE {

class PurchasingMenuKeys : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        putBackHooks();  // the launchers open the real windows
        chooseUnit();
    }
};

TEST_F(PurchasingMenuKeys, WindowButtonsComeBeforeTheMenu)
{
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList clicks;
        const char* menu;
    };
    struct Case {
        const char* item;
        const char* formClass;
        QList<Key> keys;
    };
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Case cases[] = {
        {"NBC", "TInMemo_F",
         {{Qt::Key_S, alt, {"btnOK"}, ""},     // 保存S, 系统(&S)
          {Qt::Key_A, alt, {}, "NG"},          // 新建A is off while a new document is typed: 财务(&A)
          {Qt::Key_Q, alt, {"btnQry"}, ""},    // 明细查询Q, 查询(&Q)
          {Qt::Key_X, alt, {"btnExit"}, ""},   // 返回X
          {Qt::Key_T, alt, {}, "ND"},          // 全部T is hidden here: 报表(&T)
          {Qt::Key_F10, {}, {}, "NA"}}},
        {"NCA", "TQryAuditor_F",
         {{Qt::Key_Q, alt, {"bAppend"}, ""},   // 查询Q, 查询(&Q)
          {Qt::Key_X, alt, {"btnExit"}, ""},   // 返回X
          {Qt::Key_T, alt, {}, "ND"},
          {Qt::Key_F10, {}, {}, "NA"}}},       // 审核 F10 is its grid's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        msgs.answer(IDNO);
        run(QString::fromLatin1(c.item));
        ASSERT_EQ(children().size(), 1) << qPrintable(msgs.texts().join('\n'));
        QWidget* child = children().first()->widget();
        ASSERT_TRUE(QString::fromLatin1(child->metaObject()->className()).endsWith(QString::fromLatin1(c.formClass)));
        MenuKeyDriver keys(main.get());
        ASSERT_TRUE(keys.focusIn(child));
        QWidget* focus = QApplication::focusWidget();
        keys.countClicks(child);
        for (const Key& k : c.keys) {
            SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
            EXPECT_EQ(keys.press(k.key, k.modifiers), QString::fromLatin1(k.menu));
            EXPECT_EQ(keys.clicks(), k.clicks);
            if (!k.clicks.isEmpty())  // pressed, not merely focused
            EXPECT_EQ(QApplication::focusWidget(), focus);
        }
        EXPECT_EQ(keys.pressAltAlone(), QStringLiteral("NA"));
        msgs.answer(IDNO);
        closeAll();
    }
}

}  // namespace PRADOMI_TEST_FILE
