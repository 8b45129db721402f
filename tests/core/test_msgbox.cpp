/*
 * Checks the message boxes, the three-button box and the input box through the calls that open
 * them, and by inspecting windows built directly. Where only texts, captions and answers matter,
 * ScriptedMessages records what was shown and supplies the reply. Where keys, clicks or closing
 * matter, a real modal window opens and whenModal works it from inside. Since such a call blocks
 * until its window closes, the step has to be queued before the call, and the step itself must end
 * the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmyinputquery_f.h"
#include "core/tmymsgbox_f.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/unscriptedboxes.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Runs the step inside the next modal window's event loop.
template <typename W>
void whenModal(std::function<void(W*)> step)
{
    // The zero timer fires only when an event loop runs, which here is the loop of the modal call
    // that follows. The step is captured by copy because whenModal has returned by then. Locals
    // that a step captures by reference stay valid, as the test is still waiting in the blocking
    // call. ASSERT_NE leaves only this lambda, not the test.
    QTimer::singleShot(0, [step] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        step(w);
    });
}

} // namespace

TEST(MessageBoxes, FixedBoxesCaptionsKindsAndDefaults)
{
    ScriptedMessages msgs;
    TMVarsMsg::ShowError(QStringLiteral("e"));
    TMVarsMsg::ShowInfo(QStringLiteral("i"));
    TMVarsMsg::ShowWarning(QStringLiteral("w"));
    // With no answer scripted, the question boxes return their defaults: No for the two yes/no
    // kinds and Cancel where there is a third choice.
    EXPECT_EQ(TMVarsMsg::AskWarning(QStringLiteral("aw")), IDNO);
    EXPECT_EQ(TMVarsMsg::AskYesNo(QStringLiteral("ay")), IDNO);
    EXPECT_EQ(TMVarsMsg::AskYesNoCancel(QStringLiteral("ayc")), IDCANCEL);
    TMVarsMsg::ShowHelp(QStringLiteral("h"));
    const QStringList captions{QStringLiteral("出错"), QStringLiteral("提示"), QStringLiteral("警告"),
                               QStringLiteral("警告"), QStringLiteral("询问"), QStringLiteral("询问"),
                               QStringLiteral("帮助")};
    // Must be an ASSERT: the loop below indexes seven entries and would run past the end of a
    // shorter list.
    ASSERT_EQ(msgs.shown.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(msgs.shown[i].caption, captions[i]) << i;
}

// The result reads as "stay in the form", the reverse of the question asked: Yes to abandoning
// gives false, No gives true.
TEST(MessageBoxes, AskAbandonTrueForNoFalseForYes)
{
    ScriptedMessages msgs;
    struct Case { QChar kind; int answer; bool keepEditing; QString text; };
    const Case cases[] = {
        {QLatin1Char('E'), IDNO, true, QStringLiteral("确实要放弃当前所作的修改吗？")},
        {QLatin1Char('E'), IDYES, false, QStringLiteral("确实要放弃当前所作的修改吗？")},
        {QLatin1Char('A'), IDNO, true, QStringLiteral("确实要放弃当前录入的数据吗？")},
        {QLatin1Char('A'), IDYES, false, QStringLiteral("确实要放弃当前录入的数据吗？")},
    };
    for (const Case& c : cases) {
        msgs.answer(c.answer);
        EXPECT_EQ(TMVarsMsg::AskAbandon(c.kind), c.keepEditing);
        EXPECT_EQ(msgs.last(), c.text);
        EXPECT_EQ(msgs.shown.last().kind, MsgKind::AskYesNo);
        EXPECT_EQ(msgs.shown.last().caption, QStringLiteral("询问"));
    }
    // No answer given: the default button No keeps the user in the form.
    EXPECT_TRUE(TMVarsMsg::AskAbandon(QLatin1Char('A')));
}

// Three lines fit the designed box, and each further line adds 20 pixels. Five lines give 40, so
// the height is 106 + 40 = 146; the text area grows by that amount and the buttons move down by
// it, from 64 to 104.
TEST(MsgBox3, DesignedLayoutAndGrowthTable)
{
    struct Case { QString text; int extra; };
    const Case cases[] = {
        {QStringLiteral("一行"), 0},
        {QStringLiteral("1\n2\n3"), 0},
        {QStringLiteral("1\n2\n3\n4"), 20},
        {QStringLiteral("1\n2\n3\n4\n5"), 40},
    };
    for (const Case& c : cases) {
        TmyMsgBox_F w;
        // The starting choice equals the third button, in line with the closing table below, where
        // closing the window or pressing Escape also returns 3.
        EXPECT_EQ(w.Choice, 3);
        w.Prepare(QStringLiteral("警告"), c.text, QStringLiteral("是&Y"), QStringLiteral("全是&A"), QStringLiteral("否&N"));
        EXPECT_EQ(w.size(), QSize(389, 106 + c.extra)) << qPrintable(c.text);
        EXPECT_EQ(w.eTitle->geometry(), QRect(8, 8, 371, 49 + c.extra));
        EXPECT_EQ(w.Button1->geometry(), QRect(56, 64 + c.extra, 75, 25));
        EXPECT_EQ(w.Button2->geometry(), QRect(160, 64 + c.extra, 75, 25));
        EXPECT_EQ(w.Button3->geometry(), QRect(264, 64 + c.extra, 75, 25));
        EXPECT_EQ(w.Button1->text(), QStringLiteral("是&Y"));
        EXPECT_EQ(w.Button3->text(), QStringLiteral("否&N"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("警告"));
        EXPECT_TRUE(w.eTitle->isReadOnly());
    }
    // A long paragraph counts its wrapped lines.
    TmyMsgBox_F w;
    // No line breaks here, so the count can exceed three only if wrapped lines are included, and
    // only then does the box grow.
    w.Prepare(QString(), QString(200, QChar(0x836F)), QString(), QString(), QString());
    EXPECT_GE(w.MemoLineCount(), 4);
    EXPECT_GT(w.height(), 106);
}

TEST(MsgBox3, EnterOnTheFocusedThirdButtonReturns3)
{
    RealBoxes real;
    QString focused;
    whenModal<TmyMsgBox_F>([&](TmyMsgBox_F* w) {
        // The window is freed when ShowMsgBox3 returns: keep the name, not the pointer.
        if (QWidget* f = w->focusWidget())
            focused = f->objectName();
        // The key goes to whichever widget has the focus, so the result 3 depends on the third
        // button being focused when the box opens.
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(TMVarsMsg::ShowMsgBox3(QStringLiteral("警告！"), QStringLiteral("已超过100行"),
                                     QStringLiteral("不再提醒&I"), QStringLiteral("停止录入&S"),
                                     QStringLiteral("继续录入&C")), 3);
    EXPECT_EQ(focused, QStringLiteral("Button3"));
}

TEST(MsgBox3, ButtonsAndClosingTable)
{
    RealBoxes real;
    struct Case { std::function<void(TmyMsgBox_F*)> act; int result; };
    const Case cases[] = {
        {[](TmyMsgBox_F* w) { QTest::mouseClick(w->Button1, Qt::LeftButton); }, 1},
        {[](TmyMsgBox_F* w) { QTest::mouseClick(w->Button2, Qt::LeftButton); }, 2},
        {[](TmyMsgBox_F* w) { w->close(); }, 3},
        {[](TmyMsgBox_F* w) { QTest::keyClick(w, Qt::Key_Escape); }, 3},
    };
    for (const Case& c : cases) {
        // Queued anew for each case, because a single-shot timer serves one window only.
        whenModal<TmyMsgBox_F>(c.act);
        EXPECT_EQ(TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"), QStringLiteral("t"), QStringLiteral("是&Y"),
                                         QStringLiteral("全是&A"), QStringLiteral("否&N")), c.result);
    }
}

TEST(InputBox, NumberKindRefusalsAndEscape)
{
    ScriptedMessages msgs;
    // The input window opens for real, while the refusals it raises are still recorded in msgs, so
    // the step can read them without a second window to dismiss.
    msgs.realWindows = true;
    QString value = QStringLiteral("12");
    QString afterLetters, caption, prompt;
    QStringList refusals;
    whenModal<TmyInputQuery_F>([&](TmyInputQuery_F* w) {
        caption = w->windowTitle();
        prompt = w->pCaption->text();
        // Typing continues after the existing "12": a, b and x are dropped, 3, the first point, 5
        // and 7 are kept, and the second point is dropped, giving "123.57".
        QTest::keyClicks(w->eInput, QStringLiteral("a3b.x5.7"));  // letters and a second '.' refused
        afterLetters = w->eInput->text();
        // setText bypasses the key filter, so the check made on OK is what gets tested.
        w->eInput->setText(QStringLiteral("."));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        // Read at once, since the next refusal replaces the last message. The window stays open
        // after a refusal, which lets the step go on.
        refusals << msgs.last();
        w->eInput->setText(QStringLiteral("   "));
        QTest::keyClick(w->eInput, Qt::Key_Return);  // Enter presses OK
        refusals << msgs.last();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Escape returns 2 and leaves value as it was, although the field was edited several times.
    EXPECT_EQ(TMVarsMsg::InputBox(QStringLiteral("请输入实际销售金额"), value, QLatin1Char('D'), 9), 2);
    EXPECT_EQ(value, QStringLiteral("12"));
    EXPECT_EQ(caption, QStringLiteral("数据输入框"));
    EXPECT_EQ(prompt, QStringLiteral(" 请输入实际销售金额"));
    EXPECT_EQ(afterLetters, QStringLiteral("123.57"));
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("数字格式不正确！"), QStringLiteral("不能为空")}));
    const auto n = msgs.shown.size();
    ASSERT_GE(n, 2);
    EXPECT_EQ(msgs.shown[n - 2].caption, QStringLiteral("警告"));
    EXPECT_EQ(msgs.shown[n - 1].caption, QStringLiteral("提示"));
}

TEST(InputBox, ConfirmedValueUntrimmedAndClosedWindow)
{
    ScriptedMessages msgs;
    msgs.realWindows = true;
    QString value = QStringLiteral("1");
    whenModal<TmyInputQuery_F>([](TmyInputQuery_F* w) {
        EXPECT_EQ(w->eInput->cursorPosition(), 1);  // caret after the last character
        // The caret position matters: typed after "1" the keys give "10.5", whereas before it they
        // would give "0.51".
        QTest::keyClicks(w->eInput, QStringLiteral("0.5 "));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(TMVarsMsg::InputBox(QStringLiteral("p"), value, QLatin1Char('D'), 9), 2 - 1);
    EXPECT_EQ(value, QStringLiteral("10.5"));  // the blank was refused as a key

    QString text = QStringLiteral("old");
    whenModal<TmyInputQuery_F>([](TmyInputQuery_F* w) {
        EXPECT_EQ(w->eInput->maxLength(), 5);
        w->eInput->insert(QStringLiteral(" 备注abcdef"));
        w->close();
    });
    // Closing the window returns 0, distinct from the 2 of Escape, and the inserted text is not
    // written back.
    EXPECT_EQ(TMVarsMsg::InputBox(QStringLiteral("p"), text, QLatin1Char('T'), 5), 0);
    EXPECT_EQ(text, QStringLiteral("old"));

    whenModal<TmyInputQuery_F>([](TmyInputQuery_F* w) {
        w->eInput->clear();
        QTest::keyClicks(w->eInput, QStringLiteral(" ab "));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    // A limit of 0 does not block typing: all four characters arrive, and for kind T the blanks at
    // both ends are kept.
    EXPECT_EQ(TMVarsMsg::InputBox(QStringLiteral("p"), text, QLatin1Char('T'), 0), 1);
    EXPECT_EQ(text, QStringLiteral(" ab "));
}

TEST(InputBox, LayoutOfTheWindow)
{
    TmyInputQuery_F w;
    // The initial 0 matches what InputBox returns when the window is closed without a button.
    EXPECT_EQ(w.Choice, 0);
    EXPECT_EQ(w.size(), QSize(389, 114));
    EXPECT_EQ(w.pCaption->geometry(), QRect(0, 0, 389, 37));
    EXPECT_EQ(w.eInput->geometry(), QRect(35, 40, 310, 23));
    EXPECT_EQ(w.btnOK->geometry(), QRect(104, 80, 66, 25));
    EXPECT_EQ(w.btnCancel->geometry(), QRect(216, 80, 66, 25));
    EXPECT_EQ(w.btnOK->text(), QStringLiteral("确定&Y"));
    EXPECT_EQ(w.btnCancel->text(), QStringLiteral("取消&N"));
}

// A point is bad only if the text already holds one, so it passes after "12" and fails after
// "12.5". The minus sign and the blank are refused, while codes 8 and 13, backspace and Enter,
// pass so that editing and confirming still work.
TEST(InputBox, IsBadNumKeyTable)
{
    struct Case { QChar key; QString text; bool bad; };
    const Case cases[] = {
        {QLatin1Char('5'), QStringLiteral("12"), false},
        {QLatin1Char('.'), QStringLiteral("12"), false},
        {QLatin1Char('.'), QStringLiteral("12.5"), true},
        {QLatin1Char('a'), QString(), true},
        {QLatin1Char('-'), QString(), true},
        {QLatin1Char(' '), QString(), true},
        {QChar(8), QStringLiteral("1.2"), false},
        {QChar(13), QStringLiteral("1.2"), false},
        {QChar(0x836F), QString(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMVarsFormat::IsBadNumKey(c.key, c.text), c.bad) << int(c.key.unicode());
}

}  // namespace PRADOMI_TEST_FILE
