// Control makers and input checks: the checks' wording and boxes as tables, then a window built
// by FormBuilder whose first failing check is shown and focused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QValidator>
#include <functional>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Runs the input checks in two ways: as plain functions whose CheckResult is compared with a table
// of expected messages and boxes, and as InputCheck chains on controls made by FormBuilder. In the
// second test the controls are first checked for name, tag and grid cell, then given bad values
// and repaired step by step. The window must be active before the chains run, since a refusal is
// also judged by where the focus lands. ScriptedMessages records the boxes, and it is cleared
// between rounds so that each round sees its own.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The check is held as a function so that it runs inside the loop, next to its label. The box is
// compared for refusals alone, so the Info in a passing row has no meaning.
struct Case {
    const char* what;
    std::function<CheckResult()> check;
    const char* message;  // empty: passes
    MsgKind box;
};

} // namespace

TEST(InputCheck, ValuesAreRefusedWithTheSystemsWordsAndBoxes)
{
    using namespace inputcheck;
    // The lambdas in the table capture these locals by reference, so they must stay alive until
    // the loop has run.
    const QString price = S("价格");
    const QDate jan1(2024, 1, 1), dec31(2024, 12, 31);
    // Limits are inclusive: 100 passes with an upper limit of 100, while 100.01 is refused. Blank
    // numbers and dates pass even when limits are given, so a field that must be filled needs
    // required as well. The GBK rows count bytes, not characters: four Chinese characters make 8
    // and fit 8 but not 7, and "ab中c" makes 2+2+1=5, which is over 4.
    const Case cases[] = {
        {"required: blank", [] { return required(S("客户编号"), S("  ")); }, "客户编号不能为空！", MsgKind::Info},
        {"required: filled", [] { return required(S("客户编号"), S(" a ")); }, "", MsgKind::Info},
        {"number: blank passes", [&] { return number(price, S(" "), 1.0); }, "", MsgKind::Info},
        {"number: commas", [&] { return number(price, S("1,234.5"), 0.0, 2000.0); }, "", MsgKind::Info},
        {"number: no number", [&] { return number(price, S("12a")); }, "价格录入错误！", MsgKind::Warning},
        {"number: lone point", [&] { return number(price, S(".")); }, "价格录入错误！", MsgKind::Warning},
        {"number: too large", [&] { return number(price, S("10000000000000")); },
         "数字越界，数字不能大于9999999999999", MsgKind::Error},
        {"number: largest", [&] { return number(price, S("9999999999999")); }, "", MsgKind::Info},
        {"number: below", [&] { return number(price, S("-0.5"), 0.0); }, "价格不能小于0！", MsgKind::Warning},
        {"number: above", [&] { return number(price, S("100.01"), 0.0, 100.0); }, "价格不能大于100！",
         MsgKind::Warning},
        {"number: limits kept", [&] { return number(price, S("100"), 0.5, 100.0); }, "", MsgKind::Info},
        {"date: blank passes", [&] { return date(S("有效期至"), S(""), jan1); }, "", MsgKind::Info},
        {"date: valid", [&] { return date(S("有效期至"), S("2024-02-29"), jan1, dec31); }, "", MsgKind::Info},
        {"date: no such day", [] { return date(S("有效期至"), S("2023-02-29")); },
         "日期格式不正确或日期越界（格式：4位年2位月2位日，\r\n如：20060102表示2006年1月2日）", MsgKind::Error},
        {"date: short month", [] { return date(S("有效期至"), S("2024-2-01")); },
         "日期格式不正确或日期越界（格式：4位年2位月2位日，\r\n如：20060102表示2006年1月2日）", MsgKind::Error},
        {"date: no separators", [] { return date(S("有效期至"), S("20240201")); },
         "日期格式不正确或日期越界（格式：4位年2位月2位日，\r\n如：20060102表示2006年1月2日）", MsgKind::Error},
        {"date: early", [&] { return date(S("有效期至"), S("2023-12-31"), jan1, dec31); },
         "有效期至不能早于2024-01-01！", MsgKind::Warning},
        {"date: late", [&] { return date(S("有效期至"), S("2025-01-01"), jan1, dec31); },
         "有效期至不能晚于2024-12-31！", MsgKind::Warning},
        {"gbk: Chinese count 2", [] { return gbkLength(S("客户名称"), S("药品管理"), 8); }, "", MsgKind::Info},
        {"gbk: one byte over", [] { return gbkLength(S("客户名称"), S("药品管理"), 7); },
         "客户名称超长，最长7位！", MsgKind::Warning},
        {"gbk: mixed", [] { return gbkLength(S("邮编"), S("ab中c"), 4); }, "邮编超长，最长4位！", MsgKind::Warning},
        {"gbk: ASCII count 1", [] { return gbkLength(S("邮编"), S("123456"), 6); }, "", MsgKind::Info},
    };
    for (const Case& c : cases) {
        const CheckResult r = c.check();
        EXPECT_EQ(r.message, S(c.message)) << c.what;
        // A passing result is recognised by its empty message, so there is no box to compare.
        if (!r.passed())
            EXPECT_EQ(r.box, c.box) << c.what;
    }
}

TEST(FormBuilder, ControlsCarryNameTagAndRowAndTheFirstFailureIsShownAndFocused)
{
    QWidget w;
    auto* grid = new QGridLayout(&w);
    FormBuilder form(&w, grid);
    QLineEdit* name = form.lineEdit("eClient_Name", S("客户名称"), 2, 80);
    // Read before the next control is made, because the checks below expect the label that belongs
    // to eClient_Name.
    QLabel* nameLabel = form.lastLabel();
    QLineEdit* type = form.lineEdit("eClientType_ID", S("客户类别"), 3);
    QToolButton* pick = form.pickButton(type);
    QDateEdit* birth = form.dateEdit("eBirthDay", S("生日"), 4);
    // The 2 is the number of decimals and the 5 the tag; the validator table and the tag table
    // below check one each.
    QLineEdit* credit = form.numberEdit("eCredit", S("信用额度"), 2, 5);
    QCheckBox* stop = form.checkBox("cbStop", S("暂停"), 6);

    const struct {
        QWidget* control;
        const char* name;
        int tag;
    } made[] = {{name, "eClient_Name", 2}, {nameLabel, "lClient_Name", 0}, {type, "eClientType_ID", 3},
                {pick, "eClientType_IDBtn", 3}, {birth, "eBirthDay", 4}, {credit, "eCredit", 5}, {stop, "cbStop", 6}};
    // Derived names are checked too: the label of eClient_Name swaps the leading e for l and keeps
    // tag 0, while the pick button adds Btn to its edit's name and takes over its tag 3.
    for (const auto& m : made) {
        EXPECT_EQ(w.findChild<QWidget*>(QString::fromLatin1(m.name)), m.control) << m.name;
        EXPECT_EQ(ControlTag(m.control), m.tag) << m.name;
    }
    EXPECT_EQ(nameLabel->text(), S("客户名称"));
    EXPECT_EQ(nameLabel->buddy(), name);
    EXPECT_EQ(name->maxLength(), 80);
    EXPECT_EQ(pick->text(), S("..."));
    EXPECT_EQ(pick->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(birth->displayFormat(), S("yyyy-MM-dd"));
    EXPECT_TRUE(birth->calendarPopup());
    // Five controls fill rows 0 to 4, so the next free row is 5. The pick button does not use up a
    // row.
    EXPECT_EQ(form.row(), 5);

    // Rows: label in column 0, the control in 1; the pick button shares its edit's cell.
    const auto cellOf = [grid](QWidget* c) {
        // Starting at -1 makes a control that is not in the grid come out as (-1, -1), which
        // matches no expected cell.
        int r = -1, col = -1, rs = 0, cs = 0;
        for (int i = 0; i < grid->count(); ++i) {
            QLayoutItem* item = grid->itemAt(i);
            // A cell holds either the widget itself or a nested layout; the second test finds an
            // edit and its pick button that share one cell.
            if (item->widget() == c || (item->layout() && item->layout()->indexOf(c) >= 0))
                grid->getItemPosition(i, &r, &col, &rs, &cs);
        }
        // QPoint takes x first, so the column comes before the row in the expected values.
        return QPoint(col, r);
    };
    EXPECT_EQ(cellOf(nameLabel), QPoint(0, 0));
    EXPECT_EQ(cellOf(name), QPoint(1, 0));
    EXPECT_EQ(cellOf(type), QPoint(1, 1));
    EXPECT_EQ(cellOf(pick), QPoint(1, 1));
    EXPECT_EQ(cellOf(stop), QPoint(1, 4));

    // The number edit takes digits, a sign and at most two decimals.
    const struct {
        const char* text;
        bool accepted;
    } typed[] = {{"-12.34", true}, {"12.345", false}, {"1e5", false}, {"12,5", false}, {"abc", false}};
    for (const auto& t : typed) {
        QString text = S(t.text);
        int pos = 0;
        // Intermediate counts as accepted, since a half-typed number must be allowed. validate
        // takes its text by reference and may change it, hence the local copy.
        EXPECT_EQ(credit->validator()->validate(text, pos) != QValidator::Invalid, t.accepted) << t.text;
    }

    w.show();
    QApplication::setActiveWindow(&w);
    // Without an active window hasFocus() is false for every control, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ScriptedMessages msgs;
    name->setText(S("张三"));
    credit->setText(S("-5"));
    // Three values are now bad: the date is after 2025-12-31, the credit is below 0 and the client
    // type is blank. The date comes first in the chain, so its message is the one expected.
    birth->setDate(QDate(2030, 1, 1));
    InputCheck check;
    check.required(name, S("客户名称"))
        .gbkLength(name, S("客户名称"), 80)
        .date(birth, S("生日"), {}, QDate(2025, 12, 31))
        .number(credit, S("信用额度"), 0.0)
        .required(type, S("客户类别"));
    EXPECT_FALSE(check.passes());
    ASSERT_EQ(msgs.shown.size(), 1);  // only the first refusal is shown
    EXPECT_EQ(msgs.last(), S("生日不能晚于2025-12-31！"));
    EXPECT_EQ(msgs.shown.last().kind, MsgKind::Warning);
    EXPECT_TRUE(birth->hasFocus());

    msgs.clear();
    birth->setDate(QDate(2000, 5, 1));
    // Each round uses a new InputCheck, so a failure from an earlier chain cannot decide this one.
    InputCheck again;
    again.number(credit, S("信用额度"), 0.0).required(type, S("客户类别"));
    EXPECT_FALSE(again.passes());
    EXPECT_EQ(msgs.last(), S("信用额度不能小于0！"));
    EXPECT_TRUE(credit->hasFocus());
    // The refused text is selected as well as focused, so typing replaces it.
    EXPECT_EQ(credit->selectedText(), S("-5"));

    msgs.clear();
    credit->setText(S("12.5"));
    InputCheck third;
    // 12.5 satisfies the lower limit, so the chain goes on to the blank client type, whose refusal
    // uses an Info box.
    third.number(credit, S("信用额度"), 0.0).required(type, S("客户类别"));
    EXPECT_FALSE(third.passes());
    EXPECT_EQ(msgs.last(), S("客户类别不能为空！"));
    EXPECT_EQ(msgs.shown.last().kind, MsgKind::Info);
    EXPECT_TRUE(type->hasFocus());

    msgs.clear();
    type->setText(S("01"));
    InputCheck all;
    // The box is not ticked, so the condition handed to rule is false and the rule passes.
    all.required(type, S("客户类别")).rule(stop, stop->isChecked(), S("已暂停"));
    EXPECT_TRUE(all.passes());
    EXPECT_TRUE(msgs.shown.isEmpty());
}

} // namespace PRADOMI_TEST_FILE
