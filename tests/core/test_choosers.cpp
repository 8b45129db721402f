// The list choosers, the list-file editor and the date popup, driven by their control names.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "choosers_fixture.h"
#include "core/coderesult.h"
#include "core/datepopup.h"
#include "core/listchooser.h"
#include "core/tmemoedit_f.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Reads the entries from the widget itself in row order, so a test compares what the chooser
// displays rather than what the file holds.
QStringList listItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Returns the first field the chooser left in the shared CodeResult, or an empty string if it left
// none. The chooser is allocated with new because it must delete itself after closing; a stack
// object would be destroyed twice.
template <typename W>
QString runChooser(const QStringList& items, std::function<void(W*)> step)
{
    // A marker from before the run: a cancel that left the old result in place would return
    // "before" and fail the tests that expect an empty string.
    CodeResult.crFields = QStringList{QStringLiteral("before")};
    auto* w = new W;
    w->ListBox1->addItems(items);
    QPointer<W> alive(w);
    // Queued before exec(), which blocks until the window closes; the zero timer then fires inside
    // the chooser's own event loop.
    whenModal<W>(step);
    w->exec();
    // A deferred delete is not carried out until an event loop or this call handles it, so without
    // it the pointer could still be set at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the chooser frees itself";
    return CodeResult.crFields.value(0);
}

} // namespace

TEST(ListChoosers, FixedListChoices)
{
    const QStringList items{QStringLiteral("药品名称"), QStringLiteral("入库日期"), QStringLiteral("数量")};
    // The controls by name, the first entry selected on show, OK.
    EXPECT_EQ(runChooser<TcListBox_F>(items, [](TcListBox_F* w) {
                  EXPECT_EQ(w->windowTitle(), QStringLiteral("请选择..."));
                  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("btnOK"))->text(), QStringLiteral("确定&O"));
                  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消&C"));
                  EXPECT_EQ(w->ListBox1->currentRow(), 0);
                  w->btnOK->click();
              }),
              QStringLiteral("药品名称"));
    // Enter in the list.
    EXPECT_EQ(runChooser<TcListBox_F>(items, [](TcListBox_F* w) {
                  w->ListBox1->setCurrentRow(2);
                  QTest::keyClick(w->ListBox1, Qt::Key_Return);
              }),
              QStringLiteral("数量"));
    // Esc cancels.
    EXPECT_EQ(runChooser<TcListBox_F>(items, [](TcListBox_F* w) { QTest::keyClick(w, Qt::Key_Escape); }),
              QString());
    // An empty list and OK: no choice.
    EXPECT_EQ(runChooser<TcListBox_F>({}, [](TcListBox_F* w) { w->btnOK->click(); }), QString());
}

TEST(ListChoosers, EntryLooks)
{
    struct Case { QString entry; bool bold; QColor color; };
    // "名称日期" holds both the name word and the date word and expects blue, so the name word takes
    // precedence. An entry without a special look has an invalid QColor, not black.
    const Case box[] = {
        {"药品名称", true, Qt::blue}, {"入库日期", true, Qt::darkGreen}, {"名称日期", true, Qt::blue},
        {"数量", false, QColor()}};
    for (const Case& c : box) {
        const ListItemLook look = TcListBox_F::ItemLook(c.entry);
        EXPECT_EQ(look.bold, c.bold) << c.entry.toStdString();
        EXPECT_EQ(look.color, c.color) << c.entry.toStdString();
    }
    // "地址" is blue while "家庭地址" stays plain, so that word must not be matched just anywhere in an
    // entry.
    const Case edit[] = {
        {"拼音码", true, Qt::red}, {"房屋用途", true, Qt::red}, {"产别", true, Qt::red},
        {"门牌号", true, Qt::blue}, {"东胡同", true, Qt::blue}, {"地址", true, Qt::blue},
        {"家庭地址", false, QColor()}, {"登记日期", true, Qt::darkGreen}, {"所属地区", true, Qt::darkGreen},
        {"结构形式", true, Qt::darkGreen}, {"租别", true, Qt::darkGreen}, {"其他", false, QColor()}};
    for (const Case& c : edit) {
        const ListItemLook look = TcListEdit_F::ItemLook(c.entry);
        EXPECT_EQ(look.bold, c.bold) << c.entry.toStdString();
        EXPECT_EQ(look.color, c.color) << c.entry.toStdString();
    }
}

TEST(ListChoosers, SearchSelectsExactThenContaining)
{
    // Typing "ab" must land on row 1, "AB": an exact match ignoring case beats row 0, "xab1",
    // which merely contains the text.
    const QStringList items{QStringLiteral("xab1"), QStringLiteral("AB"), QStringLiteral("cab")};
    EXPECT_EQ(runChooser<TcListEdit_F>(items, [](TcListEdit_F* w) {
                  QTest::keyClicks(w->eSearch, QStringLiteral("ab"));
                  EXPECT_EQ(w->ListBox1->currentRow(), 1);
                  QTest::keyClick(w->eSearch, Qt::Key_Return);
              }),
              QStringLiteral("AB"));
    // With no exact match, the first entry containing the text is selected, here row 0.
    EXPECT_EQ(runChooser<TcListEdit_F>({QStringLiteral("xab1"), QStringLiteral("cab")}, [](TcListEdit_F* w) {
                  QTest::keyClicks(w->eSearch, QStringLiteral("ab"));
                  EXPECT_EQ(w->ListBox1->currentRow(), 0);
                  // Moving keys in the search box move the list.
                  QTest::keyClick(w->eSearch, Qt::Key_Down);
                  EXPECT_EQ(w->ListBox1->currentRow(), 1);
                  // The Down key is passed on to the list without altering the search text or
                  // starting the search again.
                  EXPECT_EQ(w->eSearch->text(), QStringLiteral("ab"));
                  w->btnOK->click();
              }),
              QStringLiteral("cab"));
    // Characters typed in the list go to the search box.
    EXPECT_EQ(runChooser<TcListEdit_F>(items, [](TcListEdit_F* w) {
                  w->ListBox1->setFocus();
                  // Both keys are sent to the list, yet they must arrive in the search box in
                  // order; "ca" then selects "cab" in row 2.
                  QTest::keyClicks(w->ListBox1, QStringLiteral("ca"));
                  EXPECT_EQ(w->eSearch->text(), QStringLiteral("ca"));
                  EXPECT_EQ(w->ListBox1->currentRow(), 2);
                  QTest::keyClick(w, Qt::Key_Escape);
              }),
              QString());
}

TEST(ListChoosers, EditingTheListFile)
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("Remark.emd"));
    ASSERT_TRUE(WriteListFile({QStringLiteral("旧一"), QStringLiteral("旧二")}, file));
    // Each run expects the old two lines in the editor, so the cancelled run has to come before
    // the saving one.
    auto run = [&](bool save) {
        return runChooser<TcListEdit_F>(ReadListFile(file), [&file, save](TcListEdit_F* w) {
            w->ListFile = file;
            // The editor opens on top of the chooser, and the click on btnEdit does not return
            // until it closes, so its step is queued first.
            whenModal<TMemoEdit_F>([save](TMemoEdit_F* e) {
                EXPECT_EQ(e->windowTitle(), QStringLiteral("编辑..."));
                EXPECT_EQ(e->Memo1->toPlainText(), QStringLiteral("旧一\n旧二"));
                // The empty line and the trailing line break must not become entries: this text
                // gives exactly two.
                e->Memo1->setPlainText(QStringLiteral("新一\n\n新二\n"));
                (save ? e->btnOK : e->btnCancel)->click();
            });
            w->findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
            const QStringList shown = listItems(w->ListBox1);
            // Cancelling the chooser drops only the choice; what the editor saved stays in the
            // file.
            w->btnCancel->click();
            EXPECT_EQ(shown, save ? (QStringList{"新一", "新二"}) : (QStringList{"旧一", "旧二"}));
        });
    };
    run(false);
    EXPECT_EQ(ReadListFile(file), (QStringList{"旧一", "旧二"}));
    run(true);
    EXPECT_EQ(ReadListFile(file), (QStringList{"新一", "新二"}));
}

TEST(ListChoosers, EditorKeepsTheTextWhenTheFileCannotBeWritten)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    // The test creates neither of the two folders, so loading finds nothing and saving fails.
    const QString file = folder.file(QStringLiteral("Sub/Missing/List.emd"));
    TMemoEdit_F e;
    e.FileName = file;
    e.LoadFile();
    EXPECT_TRUE(e.Memo1->toPlainText().isEmpty());
    e.Memo1->setPlainText(QStringLiteral("保留"));
    // Shown with show() rather than exec(), so the click returns here and the window's state can
    // be checked after the failed save.
    e.show();
    e.btnOK->click();
    EXPECT_FALSE(e.Saved);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.Memo1->toPlainText(), QStringLiteral("保留"));
    // One message for loading and saving together.
    ASSERT_EQ(msgs.shown.size(), 1);
}

TEST(DatePopup, EnterConfirmsCancelDoesNot)
{
    // One dialog serves all four runs, so unlike the list choosers it must survive being closed.
    TPopDate_F d;
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("eSelect_Date")), d.eSelect_Date);
    whenModal<TPopDate_F>([](TPopDate_F* w) {
        w->eSelect_Date->setDate(QDate(2024, 2, 29));
        w->eSelect_Date->setFocus();
        QTest::keyClick(w->eSelect_Date, Qt::Key_Return);
    });
    d.exec();
    EXPECT_TRUE(d.Confirmed);
    EXPECT_EQ(d.eSelect_Date->date(), QDate(2024, 2, 29));
    // Confirmed is still true from the run before, so this also proves that a cancel resets it;
    // the Escape run below does the same after OK.
    whenModal<TPopDate_F>([](TPopDate_F* w) { w->btnCancel->click(); });
    d.exec();
    EXPECT_FALSE(d.Confirmed);
    whenModal<TPopDate_F>([](TPopDate_F* w) { w->btnOK->click(); });
    d.exec();
    EXPECT_TRUE(d.Confirmed);
    whenModal<TPopDate_F>([](TPopDate_F* w) { QTest::keyClick(w, Qt::Key_Escape); });
    d.exec();
    EXPECT_FALSE(d.Confirmed);
}

}  // namespace PRADOMI_TEST_FILE
