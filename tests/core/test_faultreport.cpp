// The one reporter of refused checks: the box of the fault's kind, then the cursor on its control
// (enabled, text selected) or on its cell; a question already answered shows nothing more.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/form/fault.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

struct Window {
    QDialog dlg;
    QLineEdit* name = new QLineEdit(&dlg);
    QLineEdit* other = new QLineEdit(&dlg);
    QTableWidget* lines = new QTableWidget(4, 5, &dlg);
    QTableWidget* pay = new QTableWidget(3, 5, &dlg);

    Window()
    {
        auto* box = new QVBoxLayout(&dlg);
        for (QWidget* w : std::initializer_list<QWidget*>{name, other, lines, pay})
            box->addWidget(w);
        name->setObjectName(QStringLiteral("eName"));
        other->setObjectName(QStringLiteral("eOther"));
        lines->setObjectName(QStringLiteral("StringGrid1"));
        pay->setObjectName(QStringLiteral("StringGridAmtMode"));
        name->setText(QStringLiteral("张三"));
        dlg.show();
        other->setFocus();
    }
};

} // namespace

TEST(FaultReport, ShowsTheBoxAndFocusesTheTarget)
{
    struct Case {
        const char* name;
        Fault fault;
        std::optional<MsgKind> shown;  // the box; none: nothing shown
        const char* focused;           // objectName of the focused widget
        int row = 0, col = 0;          // the current cell of that grid
    };
    const Case cases[] = {
        {"control, information", ControlFault(MsgKind::Info, QStringLiteral("姓名不能为空！"), QStringLiteral("eName")),
         MsgKind::Info, "eName"},
        {"control, error", ControlFault(MsgKind::Error, QStringLiteral("输入错误！"), QStringLiteral("eName")),
         MsgKind::Error, "eName"},
        {"line cell", CellFault(MsgKind::Warning, QStringLiteral("数量录入错误！"), 2, 3), MsgKind::Warning, "StringGrid1",
         2, 3},
        {"cell of a named grid", CellFault(MsgKind::Warning, QStringLiteral("备注超长"), 1, 4, QStringLiteral("StringGridAmtMode")),
         MsgKind::Warning, "StringGridAmtMode", 1, 4},
        {"answered question", AnsweredFault({QStringLiteral("eName")}), std::nullopt, "eName"},
        {"no such control: the box all the same",
         ControlFault(MsgKind::Warning, QStringLiteral("供应商输入错误！"), QStringLiteral("eGone")), MsgKind::Warning,
         "eOther"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages msgs;
        Window w;
        w.name->setEnabled(false);  // a refused control is made editable again
        ReportFault(&w.dlg, c.fault);
        if (c.shown) {
            ASSERT_EQ(msgs.shown.size(), 1);
            EXPECT_EQ(int(msgs.shown.last().kind), int(*c.shown));
            EXPECT_EQ(msgs.last(), c.fault.text);
        } else {
            EXPECT_TRUE(msgs.shown.isEmpty());
        }
        ASSERT_NE(w.dlg.focusWidget(), nullptr);
        EXPECT_EQ(w.dlg.focusWidget()->objectName(), QString::fromLatin1(c.focused));
        if (QString::fromLatin1(c.focused) == QLatin1String("eName")) {
            EXPECT_TRUE(w.name->isEnabled());
            EXPECT_EQ(w.name->selectedText(), QStringLiteral("张三"));
        }
        if (c.row) {
            auto* grid = w.dlg.findChild<QTableWidget*>(QString::fromLatin1(c.focused));
            EXPECT_EQ(grid->currentRow(), c.row);
            EXPECT_EQ(grid->currentColumn(), c.col);
        }
    }
}

// A window that tracks its own cell focus gets the line cells; a named grid is still found by name.
TEST(FaultReport, TheWindowsCellFocusTakesTheLineCells)
{
    ScriptedMessages msgs;
    Window w;
    QList<std::pair<int, int>> asked;
    const FaultCellFocus focus = [&](int row, int col) { asked.append({row, col}); };
    ReportFault(&w.dlg, CellFault(MsgKind::Info, QStringLiteral("仓库不能为空！"), 3, 2), focus);
    ReportFault(&w.dlg, CellFault(MsgKind::Info, QStringLiteral("第一行必须输入！"), 1, 1, QStringLiteral("StringGridAmtMode")),
                focus);
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(w.pay->currentRow(), 1);
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("仓库不能为空！"), QStringLiteral("第一行必须输入！")}));
}

} // namespace PRADOMI_TEST_FILE
