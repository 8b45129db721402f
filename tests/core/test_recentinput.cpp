// Recent-input lists: the plain and keyed files, and picking through the chooser.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "choosers_fixture.h"
#include "core/coderesult.h"
#include "core/gbk.h"
#include "core/inifile.h"
#include "core/listchooser.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The constructor body runs after the member initialisers, so savedAppPath already holds the old
// path when AppPath is pointed at the temporary folder. The destructor body runs before the
// members go, so the path is restored while the folder still exists. The form owns box and deletes
// it.
struct Fixture {
    TempProgramFolder folder;
    QString savedAppPath = ::Setup.AppPath;
    TDBVar dbVar;
    QWidget form;
    QLineEdit* box = new QLineEdit(&form);
    Fixture()
    {
        ::Setup.AppPath = folder.path();
        // The object name picks the list file: its first letter is dropped, so "eHandle_Man" here
        // and the memo's "mHandle_Man" below both lead to Handle_Man.emd.
        box->setObjectName(QStringLiteral("eHandle_Man"));
        (new QVBoxLayout(&form))->addWidget(box);
        // The form has to be on screen, because a box that is not visible is not remembered.
        form.show();
    }
    ~Fixture() { ::Setup.AppPath = savedAppPath; }
    QString file() const { return folder.file(QStringLiteral("Handle_Man.emd")); }
    QStringList entries() const { return ReadListFile(file()); }
    // True from SaveInputHis means that nothing failed, not that an entry was added: blank text
    // and a hidden box give true as well.
    void save(const QString& text)
    {
        box->setText(text);
        EXPECT_TRUE(dbVar.SaveInputHis(box));
    }
};

QStringList listItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

TEST(RecentInput, PlainListNewestFirstOnceIgnoringCase)
{
    Fixture f;
    EXPECT_EQ(TDBVar::InputHisFile(f.box), f.file());
    f.save(QStringLiteral("张三"));
    f.save(QStringLiteral("ABC"));
    f.save(QStringLiteral("李四"));
    EXPECT_EQ(f.entries(), (QStringList{"李四", "ABC", "张三"}));
    f.save(QStringLiteral("ABC"));  // the second of three comes to the top
    EXPECT_EQ(f.entries(), (QStringList{"ABC", "李四", "张三"}));
    f.save(QStringLiteral("abc"));  // replaces ABC
    EXPECT_EQ(f.entries(), (QStringList{"abc", "李四", "张三"}));
    // Blank and empty text add nothing. Spaces count as blank only for this test: " 王五 " is then
    // stored with its spaces.
    f.save(QStringLiteral("   "));
    f.save(QString());
    f.save(QStringLiteral(" 王五 "));
    EXPECT_EQ(f.entries(), (QStringList{" 王五 ", "abc", "李四", "张三"}));
    f.box->hide();
    f.save(QStringLiteral("隐藏"));
    // Four entries as before: the text of the hidden box was skipped without an error.
    EXPECT_EQ(f.entries().size(), 4);
    f.box->show();
    // Declared after f, so it is destroyed first and leaves its parent form before the form
    // deletes its remaining children.
    QPlainTextEdit memo(&f.form);  // a memo's lines stay one entry
    memo.setObjectName(QStringLiteral("mHandle_Man"));
    memo.setPlainText(QStringLiteral("第一行\n第二行"));
    memo.show();
    EXPECT_TRUE(f.dbVar.SaveInputHis(&memo));
    EXPECT_EQ(f.entries().value(0), QStringLiteral("第一行 第二行"));
    // Typed into the plain box, the joined text equals the memo's entry and adds no second one.
    // Saving " 王五 " next lifts it from second place to the top, which gives the five lines checked
    // below.
    f.save(QStringLiteral("第一行 第二行"));
    f.save(QStringLiteral(" 王五 "));
    // GBK, CR LF, no header: the form other programs of the workstation read.
    EXPECT_EQ(f.folder.readBytes(QStringLiteral("Handle_Man.emd")),
              gbk::encode(QStringLiteral(" 王五 \r\n第一行 第二行\r\nabc\r\n李四\r\n张三\r\n")));
}

TEST(RecentInput, PickPutsTheChoiceIntoTheBox)
{
    Fixture f;
    // The space after 乙 is part of the entry and has to survive reading, or the box's text would
    // not match it.
    f.folder.writeBytes(QStringLiteral("Handle_Man.emd"), gbk::encode(QStringLiteral("甲\r\n乙 \r\n丙\r\n")));
    f.box->setText(QStringLiteral("乙 "));
    // The handler is set up before the pick, because the chooser is modal and PickInputHis returns
    // only after it has been closed.
    whenModal<TcListEdit_F>([](TcListEdit_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("请选择..."));
        EXPECT_EQ(listItems(w->ListBox1), (QStringList{"甲", "乙 ", "丙"}));
        EXPECT_EQ(w->ListBox1->currentRow(), 1);  // the box's text
        w->ListBox1->setCurrentRow(2);
        w->btnOK->click();
    });
    f.dbVar.PickInputHis(f.box);
    EXPECT_EQ(f.box->text(), QStringLiteral("丙"));

    // The button of a remembered box: remember, then offer (the new text is first and selected).
    f.box->setText(QStringLiteral("丁"));
    whenModal<TcListEdit_F>([](TcListEdit_F* w) {
        EXPECT_EQ(w->ListBox1->currentItem()->text(), QStringLiteral("丁"));
        w->btnCancel->click();
    });
    f.dbVar.SaveInputHis(f.box);
    f.dbVar.PickInputHis(f.box);
    EXPECT_EQ(f.box->text(), QStringLiteral("丁"));
    // After a cancel, slot 0 of the shared result is empty and the box keeps its text.
    EXPECT_EQ(CodeResult.crFields.value(0), QString());
}

// With no file the chooser still opens, with no rows. OK without a choice keeps the plain box's
// text, where the keyed pick below empties it, and picking does not create the file.
TEST(RecentInput, PickFromAMissingListLeavesThePlainBoxAlone)
{
    Fixture f;
    f.box->setText(QStringLiteral("原文"));
    whenModal<TcListEdit_F>([](TcListEdit_F* w) {
        EXPECT_EQ(w->ListBox1->count(), 0);
        w->btnOK->click();
    });
    f.dbVar.PickInputHis(f.box);
    EXPECT_EQ(f.box->text(), QStringLiteral("原文"));
    EXPECT_FALSE(QFile::exists(f.file()));
}

TEST(RecentInput, KeyedListsPerKey)
{
    Fixture f;
    f.box->setObjectName(QStringLiteral("eReceiver"));
    const QString file = f.folder.file(QStringLiteral("Receiver.emd"));
    f.box->setText(QStringLiteral("张三"));
    EXPECT_TRUE(f.dbVar.SaveKeyedInputHis(f.box, QStringLiteral("C001")));
    // Saving the same text under the same key again adds nothing. 李四 is then appended, so a keyed
    // list runs oldest first, unlike the plain one.
    EXPECT_TRUE(f.dbVar.SaveKeyedInputHis(f.box, QStringLiteral("C001")));
    f.box->setText(QStringLiteral("李四"));
    EXPECT_TRUE(f.dbVar.SaveKeyedInputHis(f.box, QStringLiteral("C001")));
    EXPECT_TRUE(f.dbVar.SaveKeyedInputHis(f.box, QStringLiteral("C002")));
    // A blank key, and blank text two lines on, report success but write nothing, so the section
    // ends with just the keys C001 and C002.
    EXPECT_TRUE(f.dbVar.SaveKeyedInputHis(f.box, QStringLiteral("  ")));
    f.box->setText(QStringLiteral(" "));
    EXPECT_TRUE(f.dbVar.SaveKeyedInputHis(f.box, QStringLiteral("C002")));
    IniFile ini(file);
    EXPECT_EQ(ini.readString(QStringLiteral("ini"), QStringLiteral("C001")), QStringLiteral("张三;李四;"));
    EXPECT_EQ(ini.readString(QStringLiteral("ini"), QStringLiteral("C002")), QStringLiteral("李四;"));
    EXPECT_EQ(ini.keys(QStringLiteral("ini")).size(), 2);

    // A value without its final ";" offers all but the last piece.
    ini.writeString(QStringLiteral("ini"), QStringLiteral("C003"), QStringLiteral("A;B;C"));
    // The new key must be on disk before the pick, which gets only the box and the key and reads
    // the list from the file.
    ASSERT_TRUE(ini.save());
    f.box->setText(QStringLiteral("old"));
    whenModal<TcListEdit_F>([](TcListEdit_F* w) {
        EXPECT_EQ(listItems(w->ListBox1), (QStringList{"A", "B"}));
        w->ListBox1->setCurrentRow(1);
        w->btnOK->click();
    });
    f.dbVar.PickKeyedInputHis(f.box, QStringLiteral("C003"));
    EXPECT_EQ(f.box->text(), QStringLiteral("B"));

    // Nothing under the key: the box ends empty.
    whenModal<TcListEdit_F>([](TcListEdit_F* w) { w->btnOK->click(); });
    f.dbVar.PickKeyedInputHis(f.box, QStringLiteral("C999"));
    EXPECT_TRUE(f.box->text().isEmpty());
}

TEST(RecentInput, SecondChooserIsNotStacked)
{
    Fixture f;
    whenModal<TcListEdit_F>([&f](TcListEdit_F* w) {
        // The marker shows whether the nested call touches the shared result: it must return at
        // once, leaving slot 0 and the active window as they are.
        CodeResult.crFields[0] = QStringLiteral("kept");
        f.dbVar.ShowInputHisList(QStringLiteral("二"), {QStringLiteral("x")}, f.file(), QString());
        EXPECT_EQ(CodeResult.crFields[0], QStringLiteral("kept"));
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        w->btnCancel->click();
    });
    f.dbVar.ShowInputHisList(QStringLiteral("一"), {QStringLiteral("x")}, f.file(), QString());
    // Cancelling the outer chooser does reset slot 0, so the marker is gone.
    EXPECT_EQ(CodeResult.crFields[0], QString());
}

TEST(RecentInput, UnwritableFileIsReported)
{
    Fixture f;
    ScriptedMessages msgs;
    // A folder of that name makes opening the file for writing fail, whatever rights the user
    // running the test has.
    QDir().mkpath(f.file());  // a folder where the file should be
    f.box->setText(QStringLiteral("x"));
    // Called directly, since the fixture's save() expects success.
    EXPECT_FALSE(f.dbVar.SaveInputHis(f.box));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("无法写入")));
}

}  // namespace PRADOMI_TEST_FILE
