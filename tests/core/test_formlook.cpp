// Form look, Enter as Tab, number keys, control switching by tag, one-value lookups.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formlook.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Exercises the form helpers on small real windows: key filters for number boxes, Enter as a focus
// move, dialog keys, focus setting and the switching of controls by tag; the last test looks up
// names in a database. Most tests build a Form, fill it through add, install the helper under
// test, and then send keys or call it directly. add relies on the form already having a layout,
// and names and tags are set there because the helpers choose controls by them. Tests that depend
// on focus must call show first, as focus needs an active window.
template <typename W>
W* add(QWidget* form, const char* name, int tag = 0)
{
    auto* w = new W(form);
    w->setObjectName(QLatin1String(name));
    if (tag)
        SetControlTag(w, tag);
    form->layout()->addWidget(w);
    return w;
}

// Owns the window by value, so controls added as its children are deleted with it at the end of
// the test.
struct Form {
    QWidget w;
    // The layout installs itself on w and is owned by it. It has to exist before the first add,
    // which calls layout()->addWidget.
    Form() { new QVBoxLayout(&w); }
    template <typename T>
    T* get(const char* name) { return w.findChild<T*>(QLatin1String(name)); }
    // Shows the window and waits until it is active. A timeout is recorded as a failure, but the
    // test carries on.
    void show()
    {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

TEST(FormLook, NumberKeySets)
{
    // The text is what the box holds before the key arrives; the two flags are the expected
    // answers of the unsigned and the signed rule.
    struct Case { QChar key; QString text; bool badPlain; bool badSigned; };
    // A second point is refused by both rules. The signed rule takes one minus and judges by the
    // text alone, so '-' is accepted with "12" but refused with "1-2". The control characters 8
    // and 13 pass whatever the text is, which keeps Backspace and Enter working.
    const Case cases[] = {
        {QLatin1Char('5'), QString(), false, false},
        {QLatin1Char('.'), QStringLiteral("12"), false, false},
        {QLatin1Char('.'), QStringLiteral("12.5"), true, true},
        {QLatin1Char('a'), QString(), true, true},
        {QLatin1Char('-'), QString(), true, false},
        {QLatin1Char('-'), QStringLiteral("12"), true, false},
        {QLatin1Char('-'), QStringLiteral("1-2"), true, true},
        {QChar(8), QStringLiteral("1.2"), false, false},
        {QChar(13), QStringLiteral("-1"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMVarsFormat::IsBadNumKey(c.key, c.text), c.badPlain) << int(c.key.unicode()) << " " << c.text.toStdString();
        EXPECT_EQ(TMVarsFormat::IsBadSignedNumKey(c.key, c.text), c.badSigned) << int(c.key.unicode()) << " " << c.text.toStdString();
    }
}

TEST(FormLook, NumberBoxesRefuseOtherKeys)
{
    Form f;
    auto* plain = add<QLineEdit>(&f.w, "ePrice");
    auto* sign = add<QLineEdit>(&f.w, "eNum");
    NumberKeys::install(plain);
    NumberKeys::install(sign, true);
    f.show();
    // Of these keys a, the second point, x and the minus are dropped, leaving 1, 2, '.', 5 and 3.
    // Dropping a key must not stop the ones after it.
    QTest::keyClicks(plain, QStringLiteral("1a2.5.x3-"));
    EXPECT_EQ(plain->text(), QStringLiteral("12.53"));
    QTest::keyClick(plain, Qt::Key_Backspace);
    EXPECT_EQ(plain->text(), QStringLiteral("12.5"));
    // The first minus is kept and the second dropped, so the rest of the number still arrives and
    // gives -12.5.
    QTest::keyClicks(sign, QStringLiteral("-1-2.5"));
    EXPECT_EQ(sign->text(), QStringLiteral("-12.5"));
    // A selected '.' is replaced, so a new one may be typed over it.
    plain->setSelection(2, 1);
    QTest::keyClick(plain, Qt::Key_Period);
    EXPECT_EQ(plain->text(), QStringLiteral("12.5"));
}

TEST(FormLook, EnterMovesToNextEnabledControl)
{
    Form f;
    auto* a = add<QLineEdit>(&f.w, "eA");
    auto* b = add<QLineEdit>(&f.w, "eB");
    auto* c = add<QComboBox>(&f.w, "cC");
    c->setEditable(true);
    auto* lbl = add<QLabel>(&f.w, "lblD");
    auto* d = add<QLineEdit>(&f.w, "eD");
    // With eB disabled and a label between the combo and eD, Enter has to pass over both kinds of
    // control.
    b->setEnabled(false);
    lbl->setText(QStringLiteral("x"));
    EnterMovesFocus::install(&f.w);
    EnterMovesFocus::install(&f.w);  // once is enough; twice does no harm
    f.show();
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    // An editable combo box has an inner line edit, and either of the two may report the focus.
    EXPECT_TRUE(c->hasFocus() || c->lineEdit()->hasFocus());
    // Return and the keypad's Enter are different key codes in Qt, so both are tried. This one
    // goes to the combo's inner edit, where a user's typing would arrive.
    QTest::keyClick(c->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(d->hasFocus());
    EXPECT_EQ(TMVarsForms::GetTopParent(d), &f.w);
}

TEST(FormLook, DialogKeysRunOkOnF5AndPressTheFocusedButtonOnEnter)
{
    Form f;
    auto* box = add<QLineEdit>(&f.w, "eBox");
    auto* btn = add<QPushButton>(&f.w, "btnCancel");
    int oks = 0, clicks = 0;
    QObject::connect(btn, &QPushButton::clicked, [&] { ++clicks; });
    const auto ok = [&] { ++oks; };
    f.show();
    // Calls the handler directly with a made-up key event. The return value says whether the key
    // was used up.
    const auto key = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        return HandleDialogKeys(&f.w, &e, ok);
    };
    box->setFocus();
    EXPECT_TRUE(key(Qt::Key_F5));
    EXPECT_TRUE(key(Qt::Key_Return));  // a box has the focus: Enter does nothing more
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(clicks, 0);
    btn->setFocus();
    // The same key that did nothing in the box now clicks the focused button, and the ok action is
    // not run again.
    EXPECT_TRUE(key(Qt::Key_Enter));
    EXPECT_EQ(clicks, 1);
    // A key the handler does not know is returned as unused, so the caller can pass it on.
    EXPECT_FALSE(key(Qt::Key_A));
    EXPECT_EQ(oks, 1);
}

TEST(FormLook, EnterStaysInsideItsDocumentWindow)
{
    QMdiArea area;
    QLineEdit* edits[2][2];
    for (int w = 0; w < 2; ++w) {
        // Created without a parent because addSubWindow puts it into a subwindow owned by the
        // area.
        auto* doc = new QWidget;
        auto* lay = new QVBoxLayout(doc);
        for (int i = 0; i < 2; ++i) {
            edits[w][i] = new QLineEdit(doc);
            edits[w][i]->setObjectName(QStringLiteral("e%1%2").arg(w).arg(i));
            lay->addWidget(edits[w][i]);
        }
        EnterMovesFocus::install(doc);
        area.addSubWindow(doc)->show();
    }
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The list is in creation order by default, so the first entry is document 0. It is activated
    // explicitly because the other document was shown last.
    area.setActiveSubWindow(area.subWindowList().first());
    edits[0][1]->setFocus();
    QTest::keyClick(edits[0][1], Qt::Key_Return);
    // From the last edit of document 0 the focus wraps to that document's first edit, instead of
    // moving on to document 1.
    EXPECT_TRUE(edits[0][0]->hasFocus());
}

TEST(FormLook, SetFocusSelectLeavesDisabledNewButtonAlone)
{
    Form f;
    auto* btnAdd = add<QPushButton>(&f.w, "btnAdd");
    auto* other = add<QPushButton>(&f.w, "btnSave");
    auto* edit = add<QLineEdit>(&f.w, "eName");
    auto* hidden = add<QLineEdit>(&f.w, "eHidden");
    f.show();
    // An explicit hide keeps this edit invisible while its window is shown, which is the case
    // SetFocusSelect must refuse below.
    hidden->hide();
    btnAdd->setEnabled(false);
    other->setEnabled(false);
    edit->setEnabled(false);
    edit->setText(QStringLiteral("abc"));

    // btnAdd stays disabled and unfocused, while btnSave below, in the same state, is enabled and
    // focused. The exception therefore belongs to this button and not to buttons in general.
    TMVarsForms::SetFocusSelect(btnAdd, true);
    EXPECT_FALSE(btnAdd->isEnabled());
    EXPECT_FALSE(btnAdd->hasFocus());
    TMVarsForms::SetFocusSelect(other, false);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(other->hasFocus());
    // With true the text is selected too, after the disabled edit has been enabled; a disabled
    // widget cannot take the focus.
    TMVarsForms::SetFocusSelect(edit, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
    TMVarsForms::SetFocusSelect(hidden, true);
    EXPECT_FALSE(hidden->hasFocus());
    // There is nothing to compare here: the call only has to return when given a null control.
    TMVarsForms::SetFocusSelect(nullptr, true);

    // With both flags set FocusControl shows the hidden edit first, where SetFocusSelect left it
    // alone.
    TMVarsForms::FocusControl(hidden, true, true);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(hidden->hasFocus());
}

TEST(FormLook, SetupSelectsOnEntryAndGivesOperatorInputMethod)
{
    Form f;
    auto* a = add<QLineEdit>(&f.w, "eA");
    auto* b = add<QLineEdit>(&f.w, "eB");
    auto* grid = add<QTableWidget>(&f.w, "sgLines");
    auto* grid2 = add<QTableWidget>(&f.w, "sgOther", 3);
    b->setText(QStringLiteral("hello"));
    // The value "0" stands for no choice of its own and is replaced by the operator's input
    // method, while "mine" on eA must survive.
    b->setProperty("imeName", QStringLiteral("0"));
    a->setProperty("imeName", QStringLiteral("mine"));
    CurOperator.ImeName = QStringLiteral("pinyin");
    TMVarsForms::SetupFormLook(&f.w);
    // Set up a second time on purpose: the results below must be the same as after one call.
    TMVarsForms::SetupFormLook(&f.w);
    EXPECT_EQ(b->property("imeName").toString(), QStringLiteral("pinyin"));
    EXPECT_EQ(a->property("imeName").toString(), QStringLiteral("mine"));
    // Only the grid with tag 0 gets the property; the one tagged 3 must not have it at all, which
    // isValid() tells apart from false.
    EXPECT_TRUE(grid->property("groupByBox").toBool());
    EXPECT_FALSE(grid2->property("groupByBox").isValid());
    f.show();
    a->setFocus();
    QTest::mouseClick(b, Qt::LeftButton);  // a click alone would leave the caret, not a selection
    // Runs the event loop briefly, so that a selection queued during the click is in place before
    // it is checked.
    QTest::qWait(1);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(b->selectedText(), QStringLiteral("hello"));
    // CurOperator is global, so the name is cleared again for the tests that follow.
    CurOperator.ImeName.clear();
}

TEST(FormLook, SwitchingByTagTouchesOnlyThatGroup)
{
    Form f;
    auto* eNo = add<QLineEdit>(&f.w, "eNo", 1);
    auto* eDate = add<QLineEdit>(&f.w, "eMasked", 1);
    eDate->setInputMask(QStringLiteral("0000-00-00"));
    auto* memo = add<QPlainTextEdit>(&f.w, "mRemark", 1);
    auto* combo = add<QComboBox>(&f.w, "cKind", 1);
    auto* check = add<QCheckBox>(&f.w, "chkTax", 1);
    auto* radio = add<QRadioButton>(&f.w, "rbCash", 1);
    auto* panel = add<QLabel>(&f.w, "pTotal", 1);
    auto* caption = add<QLabel>(&f.w, "lblNo", 1);
    auto* date = add<QDateEdit>(&f.w, "eIn_Date", 1);
    auto* tool = add<QToolButton>(&f.w, "sbPick", 1);
    auto* grid = add<QTableWidget>(&f.w, "sgLines", 1);
    auto* keep = add<QLineEdit>(&f.w, "eFind");
    auto* keepCheck = add<QCheckBox>(&f.w, "chkAll", 2);
    auto* button = add<QPushButton>(&f.w, "btnSave", 1);
    // Both labels have tag 1, but this one gets a frame and holds a value, so it must be emptied
    // while the plain caption keeps its text.
    panel->setFrameShape(QFrame::Panel);
    eNo->setText(QStringLiteral("A001"));
    eDate->setText(QStringLiteral("20240101"));
    memo->setPlainText(QStringLiteral("m"));
    combo->addItems({QStringLiteral("x"), QStringLiteral("y")});
    // Moves off index 0, which the first added item selects by itself; clearing has to bring it to
    // -1, no choice at all.
    combo->setCurrentIndex(1);
    check->setChecked(true);
    radio->setChecked(true);
    panel->setText(QStringLiteral("99.00"));
    caption->setText(QStringLiteral("单号"));
    keep->setText(QStringLiteral("k"));
    keepCheck->setChecked(true);

    EXPECT_TRUE(TMVarsForms::AnyChecked(&f.w, 1));
    // The flag asks for the values to be cleared along with the disabling, and the 1 is the tag to
    // act on. Controls with tag 0 or 2 serve as the counter-check.
    TMVarsForms::DisableControls(&f.w, true, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{eNo, eDate, memo, combo, check, radio, date, tool, grid})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(eNo->text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(radio->isChecked());
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_EQ(caption->text(), QStringLiteral("单号"));  // a caption is not a value
    EXPECT_TRUE(button->isEnabled());                    // buttons are the form's own business
    EXPECT_TRUE(keep->isEnabled());
    EXPECT_EQ(keep->text(), QStringLiteral("k"));
    EXPECT_TRUE(keepCheck->isChecked());
    // The ticks of tag 1 are gone while the box with tag 2 is still ticked, so AnyChecked must
    // look at the given tag only.
    EXPECT_FALSE(TMVarsForms::AnyChecked(&f.w, 1));
    EXPECT_TRUE(TMVarsForms::AnyChecked(&f.w, 2));

    eNo->setText(QStringLiteral("A002"));
    // With false the controls are enabled and keep their values, so A002 survives; the call with
    // true below empties it.
    TMVarsForms::EnableControls(&f.w, false, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{eNo, eDate, memo, combo, check, radio, date, tool, grid})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(eNo->text(), QStringLiteral("A002"));
    TMVarsForms::EnableControls(&f.w, true, 1);
    EXPECT_TRUE(eNo->text().isEmpty());

    eDate->setText(QStringLiteral("20240101"));
    TMVarsForms::DisableEdit(eDate, true);
    EXPECT_FALSE(eDate->isEnabled());
    EXPECT_EQ(eDate->text(), QStringLiteral("--"));  // the mask's literals stay
    keep->setText(QStringLiteral("k"));
    TMVarsForms::DisableEdit(keep, true);  // only a mask edit is emptied
    EXPECT_EQ(keep->text(), QStringLiteral("k"));

    // No tag is given here, so the boxes of tags 1 and 2 are both ticked and disabled.
    TMVarsForms::SetCheckBoxes(&f.w, false, true);
    EXPECT_TRUE(check->isChecked() && keepCheck->isChecked());
    EXPECT_FALSE(check->isEnabled() || keepCheck->isEnabled());
    TMVarsForms::HideCheckBoxes(&f.w, false);
    EXPECT_FALSE(check->isChecked() || keepCheck->isChecked());
    // The window is never shown in this test, so isVisible() would be false for any control.
    // isHidden() reports the explicit hide.
    EXPECT_TRUE(check->isHidden() && keepCheck->isHidden());
}

TEST(FormLook, LookupNameBindsTheKeyAndSkipsDisabledGoods)
{
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral(
        "create table bMaterial (Material_ID varchar(10), Material_Name varchar(40), Use_Flag varchar(4))")));
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral(
        "create table cClient (Client_ID varchar(10), Client_Name varchar(40))")));
    // The first name has blanks around it to show that the result is trimmed. Y and 使用 both mark
    // goods in use, N marks disabled goods, and the doubled quote stores the key O'K.
    const char* rows[] = {
        "insert into bMaterial values ('00010001', ' 阿莫西林 ', 'Y')",
        "insert into bMaterial values ('00010002', '停用药', 'N')",
        "insert into bMaterial values ('00010003', '使用中', '使用')",
        "insert into cClient values ('O''K', '带引号客户')",
        "insert into cClient values ('0', '零号客户')",
    };
    for (const char* sql : rows)
        ASSERT_TRUE(TMVarsSql::ExecSql(QString::fromUtf8(sql))) << sql;

    struct Case { const char* key; const char* field; const char* table; QString value; QString expected; };
    // An empty expected name means not found. An empty key is looked up as '0' and so finds 零号客户.
    // The key with the or-clause is 12 characters long, too long for varchar(10), and must simply
    // match nothing. A table name with a second statement and an unknown column also end as not
    // found.
    const Case cases[] = {
        {"Material_ID", "Material_Name", "bMaterial", QStringLiteral("00010001"), QStringLiteral("阿莫西林")},
        {"Material_ID", "Material_Name", "bMaterial", QStringLiteral("00010002"), QString()},
        {"Material_ID", "Material_Name", "bMaterial", QStringLiteral("00010003"), QStringLiteral("使用中")},
        {"Client_ID", "Client_Name", "cClient", QStringLiteral("O'K"), QStringLiteral("带引号客户")},
        {"Client_ID", "Client_Name", "cClient", QStringLiteral("x' or '1'='1"), QString()},
        {"Client_ID", "Client_Name", "cClient", QString(), QStringLiteral("零号客户")},
        {"Client_ID", "Client_Name", "cClient; delete from cClient", QStringLiteral("0"), QString()},
        {"Client_ID", "NoSuchColumn", "cClient", QStringLiteral("0"), QString()},
    };
    ScriptedMessages msgs;
    for (const Case& c : cases) {
        // Starts with a wrong value so that a failed lookup must visibly empty the result, not
        // just leave it.
        QString result = QStringLiteral("stale");
        const bool found = TMVarsSql::LookupName(QLatin1String(c.key), QLatin1String(c.field),
                                                 QLatin1String(c.table), c.value, result);
        EXPECT_EQ(result, c.expected) << c.table << " " << c.value.toStdString();
        EXPECT_EQ(found, !c.expected.isEmpty());
    }
    // A key that does not fit its column is not found, without a box.
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // Both clients are still there, so the delete appended to the table name was not carried out.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from cClient")), 2);
}

}  // namespace PRADOMI_TEST_FILE
