// The main menu's keys against a child window's buttons: Alt+letter presses the child's visible,
// enabled button of that letter before the menu's item of the same letter; a letter without such a
// button opens the menu as before; F10 and Alt alone open the menu.
#include "mainwin_fixture.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "support/menukeydriver.h"

namespace PRADOMI_TEST_FILE {

class MenuKeys : public MainWinTest {};

TEST_F(MenuKeys, ChildButtonsComeBeforeTheMenu)
{
    auto* child = new QWidget;
    child->setObjectName(QStringLiteral("TKeys_F"));
    auto* row = new QHBoxLayout(child);
    auto* edit = new QLineEdit(child);
    row->addWidget(edit);
    for (const auto& [name, caption] : {std::pair{"btnOK", "保存&S"}, {"btnQry", "查询&Q"}, {"btnAdd", "新建&A"},
                                        {"btnExit", "返回&X"}, {"btnHelp", "帮助&H"}, {"btnCacu", "计算器&V"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), child);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
    }
    child->findChild<QWidget*>(QStringLiteral("btnHelp"))->hide();
    child->findChild<QWidget*>(QStringLiteral("btnCacu"))->setEnabled(false);
    main->AddChildForm(child)->show();

    MenuKeyDriver keys(main.get());
    ASSERT_TRUE(keys.focusIn(child));
    keys.countClicks(child);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList clicks;
        const char* menu;
    };
    const Case cases[] = {
        {Qt::Key_S, Qt::AltModifier, {"btnOK"}, ""},    // 系统(&S)
        {Qt::Key_Q, Qt::AltModifier, {"btnQry"}, ""},   // 查询(&Q)
        {Qt::Key_A, Qt::AltModifier, {"btnAdd"}, ""},   // 财务(&A)
        {Qt::Key_X, Qt::AltModifier, {"btnExit"}, ""},  // no menu of X
        {Qt::Key_H, Qt::AltModifier, {}, "NH"},         // the button is hidden
        {Qt::Key_V, Qt::AltModifier, {}, "NE"},         // the button is disabled
        {Qt::Key_T, Qt::AltModifier, {}, "ND"},         // no button of T
        {Qt::Key_F10, Qt::NoModifier, {}, "NA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        EXPECT_EQ(keys.press(c.key, c.modifiers), QString::fromLatin1(c.menu));
        EXPECT_EQ(keys.clicks(), c.clicks);
        if (!c.clicks.isEmpty())  // pressed, not merely focused
            EXPECT_EQ(QApplication::focusWidget(), edit);
    }
    EXPECT_EQ(keys.pressAltAlone(), QStringLiteral("NA"));
    EXPECT_EQ(keys.clicks(), QStringList());
    closeAll();
}

}  // namespace PRADOMI_TEST_FILE
