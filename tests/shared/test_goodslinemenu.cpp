// The goods-line menu of the query windows: the window's own names, F3 on the window, its own
// histories at the head of 历史, the commands on the line handed to them and silent without one.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <optional>

#include "core/operator.h"
#include "core/tmvars_sql.h"
#include "shared/launchers/goodslinemenu.h"
#include "pickers_fixture.h"
#include "support/pickerchoice.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// The goods and the group share the id G1 but are separate rows; the three function rights belong
// to the group, which SetUp gives to the operator.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G1', '阿司匹林', 'ASPL', 'Y')",
    "insert into sGroup (Group_ID, Group_Name) values ('G1', '柜台')",
    "insert into sGroupPower (Group_ID, Function_ID) values ('G1', 'EC')",
    "insert into sGroupPower (Group_ID, Function_ID) values ('G1', 'CI')",
    "insert into sGroupPower (Group_ID, Function_ID) values ('G1', 'CJ')",
};

// A submenu's name is set on the QMenu and not on the action that stands for it in its parent, so
// it is read from there.
QStringList names(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->menu() ? a->menu()->objectName() : a->objectName());
    return out;
}

} // namespace

class GoodsLineMenuTest : public PickerDatabaseTest {
protected:
    GoodsLineMenuTest() : PickerDatabaseTest(kRows) {}
    void SetUp() override
    {
        PickerDatabaseTest::SetUp();
        // The group has to match the one in kRows, or the operator would lack the rights inserted
        // there.
        CurOperator.Operator_ID = QStringLiteral("W1");
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Group_ID = QStringLiteral("G1");
    }
};

TEST_F(GoodsLineMenuTest, NamesShortcutAndCommandsOnTheLine)
{
    QWidget window;
    QMenu menu(&window);
    // The menu gets a function that captures this variable by reference, so the reset further down
    // changes what the commands find without building the menu again.
    std::optional<GoodsLine> line = GoodsLine{QStringLiteral("G1"), QStringLiteral("阿司匹林"), QStringLiteral("100mg")};
    // The third entry is the caption of the goods command, the others are object names; the last
    // function adds the window's own history, which must come before the three common ones.
    const GoodsLineMenu made = AddGoodsLineMenu(
        &window, &menu, {"NStock", "NGoods", QStringLiteral("药品字典"), "NHistory"}, [&line] { return line; },
        [](QMenu* his) { his->addAction(QStringLiteral("处方历史"))->setObjectName(QStringLiteral("NRecipeHis")); });

    EXPECT_EQ(names(&menu), QStringList({"NStock", "NGoods", "NHistory"}));
    EXPECT_EQ(made.stock->text(), QStringLiteral("库存数量"));
    EXPECT_EQ(made.goods->text(), QStringLiteral("药品字典"));
    EXPECT_EQ(made.history->title(), QStringLiteral("历史"));
    EXPECT_EQ(names(made.history), QStringList({"NRecipeHis", "NInOutHis", "NInHis", "NOutHis"}));
    EXPECT_EQ(made.stock->shortcut(), QKeySequence(Qt::Key_F3));
    // Qt triggers a shortcut through the widgets an action was added to, so F3 needs the action on
    // the window as well as in the menu.
    EXPECT_TRUE(window.actions().contains(made.stock));

    // The search goes down through all children, so it also finds actions inside the history
    // submenu.
    const auto item = [&](const char* name) { return window.findChild<QAction*>(QLatin1String(name)); };
    // The stock caption carries the 100mg of the line, while the two history captions below give
    // only the code and the name.
    EXPECT_EQ(CaptionOfListOpenedBy([&] { made.stock->trigger(); }), QStringLiteral("G1 阿司匹林100mg： 最新库存"));
    EXPECT_EQ(CaptionOfListOpenedBy([&] { item("NInHis")->trigger(); }), QStringLiteral("G1 阿司匹林 入库历史"));
    EXPECT_EQ(CaptionOfListOpenedBy([&] { item("NOutHis")->trigger(); }), QStringLiteral("G1 阿司匹林 出库历史"));

    // Without a line no command runs, not even to warn.
    ScriptedMessages msgs;
    line.reset();
    // NRecipeHis is left out because the test added it itself and connected no command to it.
    for (const char* name : {"NStock", "NGoods", "NInOutHis", "NInHis", "NOutHis"})
        item(name)->trigger();
    EXPECT_EQ(msgs.texts(), QStringList());
}

} // namespace PRADOMI_TEST_FILE
