// Alt keys in a record editor inside the main window (the supplier editor from the purchasing
// menu): its buttons come before the main menu's items of the same letter; a disabled button or a
// letter without one leaves the key to the menu.
#include "core/mainwin_fixture.h"

#include "support/menukeydriver.h"

namespace PRADOMI_TEST_FILE {

class EditorMenuKeys : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        putBackHooks();
        chooseUnit();
    }
};

TEST_F(EditorMenuKeys, EditorButtonsComeBeforeTheMenu)
{
    run(QStringLiteral("NBB"));
    ASSERT_EQ(children().size(), 1) << qPrintable(msgs.texts().join('\n'));
    QWidget* editor = children().first()->widget();
    MenuKeyDriver keys(main.get());
    ASSERT_TRUE(keys.focusIn(editor));
    QWidget* focus = QApplication::focusWidget();
    keys.countClicks(editor);
    struct Key {
        int key;
        QStringList clicks;
        const char* menu;
    };
    // A new record is being typed: 新建 and 查询 are off, 保存 and 返回 on.
    const Key cases[] = {
        {Qt::Key_S, {"btnOK"}, ""},    // 保存S, 系统(&S)
        {Qt::Key_X, {"btnExit"}, ""},  // 返回X
        {Qt::Key_A, {}, "NG"},         // 新建A is disabled: 财务(&A)
        {Qt::Key_T, {}, "ND"},         // 报表(&T)
    };
    for (const Key& k : cases) {
        SCOPED_TRACE(QKeySequence(k.key | Qt::AltModifier).toString().toStdString());
        EXPECT_EQ(keys.press(k.key, Qt::AltModifier), QString::fromLatin1(k.menu));
        EXPECT_EQ(keys.clicks(), k.clicks);
        if (!k.clicks.isEmpty())  // pressed, not merely focused
            EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    EXPECT_EQ(keys.press(Qt::Key_F10), QStringLiteral("NA"));
    msgs.answer(IDNO);
    closeAll();
}

}  // namespace PRADOMI_TEST_FILE
