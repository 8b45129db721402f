// The silent-command check of the form tests: what it counts as a command and as an answer.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "support/shownwindows.h"

namespace PRADOMI_TEST_FILE {

// One window holds a control for each case, and the whole report is compared, so a control
// reported wrongly fails the test just as a missing one does.
TEST(SilentCommands, NamedButtonsAndActionsWithoutAReceiver)
{
    QWidget w;
    w.setWindowTitle(QStringLiteral("窗口"));
    auto* l = new QVBoxLayout(&w);
    // Returns the button so that the caller can connect, disable or hide it in the same statement.
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, &w);
        b->setObjectName(QString::fromLatin1(name));
        l->addWidget(b);
        return b;
    };
    // The & of the shortcut stays in the reported text.
    button("btnSilent", QStringLiteral("无声&Q"));
    // An empty lambda is enough: having a receiver is what counts, not what it does.
    QObject::connect(button("btnAnswers", QStringLiteral("有声")), &QPushButton::clicked, &w, [] {});
    button("btnOff", QStringLiteral("停用"))->setEnabled(false);
    button("btnHidden", QStringLiteral("隐藏"))->setVisible(false);
    // Buttons without a name, and those whose name begins with qt_, are expected to be left out.
    button("", QStringLiteral("无名"));
    button("qt_inner", QStringLiteral("内部"));
    // The check box and the spin box take input, so they are not reported although nothing is
    // connected to them.
    auto* check = new QCheckBox(QStringLiteral("选项"), &w);
    check->setObjectName(QStringLiteral("cbInput"));
    l->addWidget(check);
    l->addWidget(new QSpinBox(&w));
    auto* tool = new QToolButton(&w);
    tool->setObjectName(QStringLiteral("btnTool"));
    tool->setText(QStringLiteral("工具"));
    l->addWidget(tool);
    auto* menu = new QMenu(&w);
    menu->setObjectName(QStringLiteral("pm"));
    menu->addAction(QStringLiteral("菜单无声"))->setObjectName(QStringLiteral("NSilent"));
    QAction* answers = menu->addAction(QStringLiteral("菜单有声"));
    answers->setObjectName(QStringLiteral("NAnswers"));
    QObject::connect(answers, &QAction::triggered, &w, [] {});
    auto* byMenu = new QMenu(&w);
    byMenu->addAction(QStringLiteral("菜单统一"))->setObjectName(QStringLiteral("NByMenu"));
    // The connection is on the menu and not on the action, and must still count as an answer for
    // NByMenu.
    QObject::connect(byMenu, &QMenu::triggered, &w, [] {});
    w.show();
    EXPECT_EQ(silentCommands(&w).join(QLatin1Char('\n')).toStdString(),
              QStringList({QStringLiteral("QWidget «窗口»: btnSilent «无声&Q» answers nothing"),
                           QStringLiteral("QWidget «窗口»: btnTool «工具» answers nothing"),
                           QStringLiteral("QWidget «窗口»: NSilent «菜单无声» answers nothing")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

}  // namespace PRADOMI_TEST_FILE
