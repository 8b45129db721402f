// The configurable sales-out layout's settings (defaults, out.ini and the two one-value files) and
// its editor opened from the print dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/gbk.h"
#include "core/hook.h"
#include "core/listchooser.h"
#include "core/setup.h"
#include "printdialog_fixture.h"
#include "printing/configurable/intellibuild.h"
#include "printing/configurable/intellisettings.h"
#include "printing/configurable/tintellirptout_f.h"
#include "support/printwindows.h"

using namespace printing;

namespace {

// Fixture over a temporary folder that stands in for the application folder. A test writes or
// saves files there and loads them back with the folder, the item lists and the goods title passed
// in, so the result does not hang on the workstation's own setup.
class IntelliSettingsTest : public ::testing::Test {
protected:
    // The trailing slash is part of the contract: paths are made by plain appending, as in app() +
    // "IntelliRpt".
    QString app() const { return tmp.path() + QLatin1Char('/'); }
    // Replaces the whole ini file with the given bytes, in whatever encoding the caller chose. The
    // file is closed when f goes out of scope, so a load right after the call sees the full
    // content. A failed ASSERT_TRUE leaves just this helper; the calling test runs on.
    void writeIni(const QByteArray& bytes) const
    {
        // QFile creates a file but not its folder, so without this the open below would fail in
        // the fresh temporary folder.
        QDir().mkpath(app() + QStringLiteral("IntelliRpt"));
        QFile f(TIntelliSettings::iniFile(app()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray iniBytes() const
    {
        QFile f(TIntelliSettings::iniFile(app()));
        // A missing file and an empty one both come back as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The edition decides which item words the lists accept. The default '0' does not list 剂型, so
    // a test that needs it must name another edition.
    TIntelliSettings load(char edition = '0') const
    {
        return TIntelliSettings::load(app(), TIntelliItemLists::make(QStringLiteral("商品"), edition),
                                      QStringLiteral("商品"));
    }
    QTemporaryDir tmp;
};

// Written as a template because the entries differ: those of Head and Tail have Left and Top,
// those of Body a Width. Empty captions stay in the list, so positions still match the entries.
QStringList captionsOf(const auto& entries)
{
    QStringList l;
    for (const auto& e : entries)
        l << e.Caption;
    return l;
}
QStringList fieldsOf(const auto& entries)
{
    QStringList l;
    for (const auto& e : entries)
        l << e.Field;
    return l;
}

}  // namespace

// Without an ini file the complete starting layout is given: 9 head entries, 6 tail entries and 14
// columns. Array indexes start at 0 while the ini keys start at 1, so Head[4] is what eHField5
// holds.
TEST_F(IntelliSettingsTest, MissingFileGivesTheNewWorkstationLayout)
{
    const TIntelliSettings s = load();
    EXPECT_EQ(s.PageWidth, "220");
    EXPECT_EQ(s.PageLength, "102");
    EXPECT_EQ(s.HeadLength, "27");
    EXPECT_EQ(s.TailLength, "24");
    EXPECT_EQ(s.TailTop, "62");
    EXPECT_EQ(s.TitleTop, "-5");
    EXPECT_EQ(s.RowHeight, "9号字");
    EXPECT_EQ(QStringList({s.TopMargin, s.BottomMargin, s.LeftMargin, s.RightMargin}),
              QStringList({"2", "2", "11", "10"}));
    EXPECT_EQ(fieldsOf(s.Head), QStringList({"购货单位", "客户地址", "客户电话", "联系人", "业务员", "销售日期",
                                             "销售单号", "页码", ""}));
    EXPECT_EQ(captionsOf(s.Head).first(), "购货单位：");
    EXPECT_EQ(s.Head[4].Left, "310");
    EXPECT_EQ(s.Head[7].Top, "20");
    EXPECT_EQ(fieldsOf(s.Tail), QStringList({"制表人", "审核人", "配送人", "签收人", "", ""}));
    // Unused entries keep their default positions and widths: Tail[5] has no item and still a Top
    // of 49, and Body[13] below a Width of 40.
    EXPECT_EQ(s.Tail[3].Left, "438");
    EXPECT_EQ(s.Tail[5].Top, "49");
    EXPECT_EQ(captionsOf(s.Body),
              QStringList({"商品编号", "商品名称", "单位", "规格型号", "产地", "数量", "单价", "金额", "批号",
                           "批准文号", "质量@合格", "有效期至", "", ""}));
    // The caption 质量@合格 belongs to a free column: the part before @ is the heading, the part after
    // it the text of the filled rows.
    EXPECT_EQ(s.Body[10].Field, "自设栏目1");
    EXPECT_EQ(s.Body[13].Width, "40");
    EXPECT_TRUE(s.Title.isEmpty());
    EXPECT_TRUE(s.TailNote.isEmpty());
}

// There are two sets of defaults. Once an ini file exists, a missing key takes its own default,
// which differs from the layout given without a file: page length 103 against 102, tail length 33
// against 24, tail position 88 against 62. Entries whose keys are missing come back empty instead
// of taking the starting items.
TEST_F(IntelliSettingsTest, PageSectionWithoutLengthGivesKeyDefaults)
{
    writeIni("[Page]\r\nePageWidth=200\r\n");
    const TIntelliSettings s = load();
    EXPECT_EQ(s.PageWidth, "200");
    EXPECT_EQ(s.PageLength, "103");
    EXPECT_EQ(s.TailLength, "33");
    EXPECT_EQ(s.TailTop, "88");
    EXPECT_EQ(s.RowHeight, "9号字");
    for (const auto& h : s.Head)
        EXPECT_TRUE(h.Caption.isEmpty() && h.Field.isEmpty() && h.Left.isEmpty() && h.Top.isEmpty());
    for (const auto& t : s.Tail)
        EXPECT_TRUE(t.Caption.isEmpty() && t.Field.isEmpty() && t.Left.isEmpty() && t.Top.isEmpty());
    for (const auto& b : s.Body)
        EXPECT_TRUE(b.Caption.isEmpty() && b.Field.isEmpty() && b.Width.isEmpty());
}

// A stored word counts as an item if the lists for the goods title and edition contain it;
// otherwise the field is empty. 剂型 is kept for editions '1', '3' and '5' and dropped for '0', '2'
// and '4'. 产品编号 is dropped because the lists were made for 商品, whose word is 商品编号.
TEST_F(IntelliSettingsTest, ItemWordsOutsideTheListsLeaveTheEntryEmpty)
{
    struct Case {
        char edition;
        QByteArray body;
        QString field;
    };
    const Case cases[] = {
        {'0', "剂型", ""},          {'1', "剂型", "剂型"}, {'2', "剂型", ""},  {'3', "剂型", "剂型"},
        {'4', "剂型", ""},          {'5', "剂型", "剂型"}, {'0', "产品编号", ""}, {'0', "商品编号", "商品编号"},
        {'0', "自设栏目3", "自设栏目3"},
    };
    for (const Case& c : cases) {
        // The file is rewritten for each case, here with the UTF-8 bytes of the literals; the next
        // test feeds GBK, so load has to cope with both.
        writeIni("[Head]\r\neHField1=不存在\r\n[Body]\r\neBField1=" + c.body + "\r\n[Page]\r\neRowHeight=12号字\r\n");
        const TIntelliSettings s = load(c.edition);
        EXPECT_EQ(s.Body[0].Field, c.field) << c.edition << c.body.constData();
        EXPECT_TRUE(s.Head[0].Field.isEmpty());
        // A row size outside the choices is read as empty, not as 9号字; the build then prints such
        // a layout as 9号字.
        EXPECT_TRUE(s.RowHeight.isEmpty());
    }
    const auto lists = TIntelliItemLists::make(QStringLiteral("药品"), '1');
    // Words follow the goods title while keys do not: 药品名称 still leads to Material_Name.
    EXPECT_EQ(lists.bodyKey(QStringLiteral("剂型")), "ReagentType_Name");
    EXPECT_EQ(lists.bodyKey(QStringLiteral("药品名称")), "Material_Name");
    // Words and keys are parallel lists, so an item's position in one must be its position in the
    // other.
    EXPECT_EQ(lists.bodyWords().indexOf(QStringLiteral("外观质量")),
              lists.bodyKeys().indexOf(QStringLiteral("Face_Quali")));
    EXPECT_TRUE(TIntelliItemLists::make(QStringLiteral("药品"), '0').bodyKey(QStringLiteral("剂型")).isEmpty());
}

// The same keys as above, stored in GBK: captions, items and the row size must decode to the same
// words, or they would miss the item lists and be dropped.
TEST_F(IntelliSettingsTest, GbkFileOfAnOldInstallationIsRead)
{
    writeIni(gbk::encode(QStringLiteral("[Head]\r\neHCaption1=购货单位：\r\neHField1=购货单位\r\neHL1=5\r\n"
                                        "[Body]\r\neBCaption1=质量@合格\r\neBField1=自设栏目1\r\n"
                                        "[Page]\r\neRowHeight=10号字\r\n")));
    const TIntelliSettings s = load();
    EXPECT_EQ(s.Head[0].Caption, "购货单位：");
    EXPECT_EQ(s.Head[0].Field, "购货单位");
    EXPECT_EQ(s.Head[0].Left, "5");
    EXPECT_EQ(s.Body[0].Caption, "质量@合格");
    EXPECT_EQ(s.Body[0].Field, "自设栏目1");
    EXPECT_EQ(s.RowHeight, "10号字");
}

TEST_F(IntelliSettingsTest, SaveWritesAllThreeFilesInOrderAndReadsBack)
{
    TIntelliSettings s = load();
    s.Title = QStringLiteral("销售出库单");
    s.TailNote = QStringLiteral("第一行\n第二行");
    s.Head[2].Field = QStringLiteral("联系人");
    // Setting Field from code does not touch Caption, so the caption is derived by hand here, as
    // choosing the item in the editor would do.
    s.Head[2].Caption = IntelliPlacedCaption(s.Head[2].Field);
    ASSERT_TRUE(s.save(app()));
    EXPECT_TRUE(QFile::exists(TIntelliSettings::tailFile(app())));
    EXPECT_TRUE(QFile::exists(TIntelliSettings::titleFile(app())));

    // The saved ini is GBK with CRLF line ends. Cutting each line at its first = leaves the key,
    // and a section line, having no =, stays whole.
    const QString text = gbk::decode(iniBytes());
    QStringList keys;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        keys << line.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(keys.indexOf("[Head]"), 0);
    EXPECT_EQ(keys.mid(1, 3), QStringList({"eHCaption1", "eHCaption2", "eHCaption3"}));
    // Keys are grouped by kind, not by entry: the nine captions take 1 to 9, so the first field is
    // at 10. Head has 9 entries of 4 keys, which ends it at 36 and puts [Tail] at 37. Tail adds 1
    // + 6 × 4 = 25 lines, giving [Body] at 62, and Body 1 + 14 × 3 = 43, giving [Page] at 105.
    EXPECT_EQ(keys.indexOf("eHField1"), 10);
    EXPECT_EQ(keys.indexOf("eHT9"), 36);
    EXPECT_EQ(keys.indexOf("[Tail]"), 37);
    EXPECT_EQ(keys.indexOf("[Body]"), 62);
    EXPECT_EQ(keys.indexOf("[Page]"), 62 + 43);
    EXPECT_EQ(keys.mid(106), QStringList({"ePageWidth", "ePageLength", "eHeadLength", "eTailLength", "eTailTop",
                                          "eTitleTop", "eRowHeight", "eTopMargin", "eBottomMargin", "eLeftMargin",
                                          "eRightMargin"}));

    const TIntelliSettings r = load();
    EXPECT_EQ(r.Head[2].Caption, "联系人：");
    EXPECT_EQ(r.Title, "销售出库单");
    // The tail note has its own file and keeps its line break as a bare \n through saving and
    // loading.
    EXPECT_EQ(r.TailNote, "第一行\n第二行");
    EXPECT_EQ(captionsOf(r.Body), captionsOf(s.Body));
    EXPECT_EQ(fieldsOf(r.Tail), fieldsOf(s.Tail));
    EXPECT_EQ(r.PageLength, "102");
}

TEST_F(IntelliSettingsTest, SaveThatCannotWriteSaysSo)
{
    // A file where the folder should be.
    QFile blocker(app() + QStringLiteral("IntelliRpt"));
    // Opening for writing creates the file, which then blocks the folder of that name, so the ini
    // cannot be written and save must return false.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(load().save(app()));
}

// A head or tail caption is the item word plus a full-width colon, even for an empty word. A
// column caption is the word itself, except that a free column starts with the pattern 标题@数据.
TEST_F(IntelliSettingsTest, ChosenItemsGiveTheirCaptions)
{
    struct Case {
        QString got, want;
    };
    const Case cases[] = {
        {IntelliPlacedCaption(QStringLiteral("联系人")), "联系人："},
        {IntelliPlacedCaption(QString()), "："},
        {IntelliPlacedCaption(QStringLiteral("自设标签1")), "自设标签1："},
        {IntelliColumnCaption(QStringLiteral("自设栏目2")), "标题@数据"},
        {IntelliColumnCaption(QStringLiteral("单价")), "单价"},
        {IntelliColumnCaption(QString()), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(IntelliSplitHeading(QStringLiteral("质量@合格")).Heading, "质量");
    EXPECT_EQ(IntelliSplitHeading(QStringLiteral("质量@合格")).Data, "合格");
    // The split is at the first @, so later ones stay in the data part: a@b@c gives a and b@c.
    // Without an @ the whole text is the heading.
    EXPECT_EQ(IntelliSplitHeading(QStringLiteral("a@b@c")).Data, "b@c");
    EXPECT_EQ(IntelliSplitHeading(QStringLiteral("单价")).Heading, "单价");
    EXPECT_TRUE(IntelliSplitHeading(QStringLiteral("单价")).Data.isEmpty());
    // This label name has an underscore and differs from lSumAmt, which carries the page subtotal
    // in the built report.
    EXPECT_EQ(IntelliHeadLabel(QStringLiteral("总金额")), "l_SumAmt");
    // The tail uses a label name of its own, since the head's page count prints as lPageCount.
    EXPECT_EQ(IntelliTailLabel(QStringLiteral("页码")), "lPageCount2");
}

// ---- The editor "设置智能样式-销售出库单", opened from the print dialog ----

namespace {

// Fixture that reaches the editor through the print dialog, so files go to the folder in ::Setup
// and the tests read them back with the argument-free load.
class IntelliEditor : public PrintDialogTest {
protected:
    // "设计智能样式..." of the dialog for XS001; fn gets the editor while it is modal, then
    // "返回&X" closes it (unless fn did).
    void design(const std::function<void(TIntelliRptOut_F*)>& fn)
    {
        // Counts how often the editor came up. Without the check at the end, a test whose editor
        // did not open would pass with none of its expectations run.
        int opened = 0;
        other = [&](QWidget* w) {
            auto* e = qobject_cast<TIntelliRptOut_F*>(w);
            if (!e)
                return 0;
            ++opened;
            // Shown before fn runs, because the visibility test afterwards is what tells whether
            // fn has already closed the editor.
            e->show();
            fn(e);
            if (e->isVisible())
                e->btnExit->click();
            return 0;
        };
        open(QStringLiteral("出库单"), QStringLiteral("XS001"),
             [](TBeginPrint_F* d) { d->NIntelligentRpt->trigger(); });
        // The handler holds references to opened and fn, which end with this call, so it must not
        // stay installed.
        other = nullptr;
        EXPECT_EQ(opened, 1);
    }
    // Chooses an item as a user would. An empty word picks the blank entry.
    static void pick(QComboBox* box, const QString& word)
    {
        const int i = box->findText(word);
        ASSERT_GE(i, 0) << qPrintable(word);
        box->setCurrentIndex(i);
        // Changing the index from code does not emit activated, which Qt keeps for user choices,
        // so it is sent by hand to make the editor fill in the caption.
        emit box->activated(i);
    }
    QString ini() const { return TIntelliSettings::iniFile(::Setup.AppPath); }
};

}  // namespace

TEST_F(IntelliEditor, FirstUseShowsTheDefaultsAndClosingUnchangedWritesAllThreeFiles)
{
    // The item words contain the goods title; with another one the expected 商品编号 would not be in
    // the list.
    SysPara.GoodsTitle = QStringLiteral("商品");
    ASSERT_FALSE(QFile::exists(ini()));
    design([](TIntelliRptOut_F* e) {
        EXPECT_EQ(e->windowTitle(), "设置智能样式-销售出库单");
        EXPECT_EQ(e->DocNo, "XS001");
        EXPECT_EQ(e->ePageWidth->text(), "220");
        EXPECT_EQ(e->ePageLength->text(), "102");
        EXPECT_EQ(e->eHeadLength->text(), "27");
        EXPECT_EQ(e->eTailLength->text(), "24");
        EXPECT_EQ(e->eTailTop->text(), "62");
        EXPECT_EQ(e->eTitleTop->text(), "-5");
        EXPECT_EQ(e->eRowHeight->currentText(), "9号字");
        EXPECT_EQ(QStringList({e->eTopMargin->text(), e->eBottomMargin->text(), e->eLeftMargin->text(),
                               e->eRightMargin->text()}),
                  QStringList({"2", "2", "11", "10"}));
        int head = 0, tail = 0, body = 0;
        // Index 0 is the blank entry and -1 means no choice, so just filled boxes count: 9 - 1
        // head, 6 - 2 tail and 14 - 2 body entries.
        for (auto* b : e->eHField)
            head += b->currentIndex() > 0;
        for (auto* b : e->eTField)
            tail += b->currentIndex() > 0;
        for (auto* b : e->eBField)
            body += b->currentIndex() > 0;
        EXPECT_EQ(head, 8);
        EXPECT_EQ(tail, 4);
        EXPECT_EQ(body, 12);
        EXPECT_EQ(e->eBField[0]->currentText(), "商品编号");
        EXPECT_EQ(e->eBCaption[10]->text(), "质量@合格");
        EXPECT_EQ(e->eBField[11]->currentText(), "有效期至");
        EXPECT_EQ(e->eHCaption[7]->text(), "页码：");
        EXPECT_EQ(e->eHField[0]->maxVisibleItems(), 9);
        EXPECT_EQ(e->eTField[5]->maxVisibleItems(), 8);
        EXPECT_EQ(e->eBField[13]->maxVisibleItems(), 10);
    });
    EXPECT_TRUE(QFile::exists(ini()));
    EXPECT_TRUE(QFile::exists(TIntelliSettings::tailFile(::Setup.AppPath)));
    EXPECT_TRUE(QFile::exists(TIntelliSettings::titleFile(::Setup.AppPath)));
    // Read after the editor has closed, because closing with btnExit is what stores the boxes
    // here.
    const TIntelliSettings stored = TIntelliSettings::load();
    EXPECT_EQ(stored.PageLength, "102");
    EXPECT_EQ(stored.Body[10].Caption, "质量@合格");
    EXPECT_EQ(stored.Head[7].Field, "页码");
}

// Choosing an item overwrites the caption, also when a free column is changed to a fixed one:
// 标题@数据 becomes 单价. Clearing a tail item leaves a lone colon.
TEST_F(IntelliEditor, ChosenItemsNameTheirEntriesAndEditsAreKept)
{
    design([this](TIntelliRptOut_F* e) {
        pick(e->eHField[2], QStringLiteral("联系人"));
        EXPECT_EQ(e->eHCaption[2]->text(), "联系人：");
        pick(e->eTField[4], QString());
        EXPECT_EQ(e->eTCaption[4]->text(), "：");
        pick(e->eBField[4], QStringLiteral("自设栏目2"));
        EXPECT_EQ(e->eBCaption[4]->text(), "标题@数据");
        pick(e->eBField[4], QStringLiteral("单价"));
        EXPECT_EQ(e->eBCaption[4]->text(), "单价");
        // Edition '3' lists 剂型; the hidden key list stands beside the items.
        const int dosage = e->eBField[0]->findText(QStringLiteral("剂型"));
        ASSERT_GT(dosage, 0);
        // The key is found by the index of the word, so both lists need the same order and length.
        EXPECT_EQ(e->eField_Body->itemText(dosage), "ReagentType_Name");
        EXPECT_EQ(e->eField_Body->count(), e->eBField[0]->count());
        EXPECT_FALSE(e->eField_Body->isVisible());
        e->eIntelliTail->setPlainText(QStringLiteral("货物当面点清"));
    });
    const TIntelliSettings s = TIntelliSettings::load();
    EXPECT_EQ(s.Head[2].Caption, "联系人：");
    EXPECT_EQ(s.Head[2].Field, "联系人");
    EXPECT_EQ(s.Body[4].Field, "单价");
    EXPECT_EQ(s.TailNote, "货物当面点清");
}

TEST_F(IntelliEditor, NumberBoxesTakeDigitsAndMinusAndEnterMovesOn)
{
    design([](TIntelliRptOut_F* e) {
        // Focus goes to a box only in the active window; without this the focusWidget check below
        // would say nothing about Enter.
        QApplication::setActiveWindow(e);
        for (QLineEdit* box : {e->eBW[0], e->ePageWidth, e->eTitleTop, e->eHL[3], e->eTT[1], e->eRightMargin}) {
            SCOPED_TRACE(qPrintable(box->objectName()));
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("a1.-2x"));
            // The filter works character by character and does not judge the number, so 1-2 gets
            // through. Whether the text is a whole number is decided when the report is built,
            // which refuses a page width such as 12-3.
            EXPECT_EQ(box->text(), "1-2");
            QTest::keyClick(box, Qt::Key_Backspace);
            // Backspace and Enter must pass the filter although they are neither digits nor a
            // minus.
            EXPECT_EQ(box->text(), "1-");
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(box->text(), "1-");
            EXPECT_NE(QApplication::focusWidget(), box);
        }
        // The caption boxes take any text.
        QTest::keyClicks(e->eBCaption[0], QStringLiteral("a.1"));
        EXPECT_TRUE(e->eBCaption[0]->text().endsWith("a.1"));
    });
}

// The title box and the title file meet in the list window: the text in the box is put first,
// followed by the stored titles, and the chosen row goes back into the box.
TEST_F(IntelliEditor, TitleListIsTheTitleFile)
{
    writeFile(QStringLiteral("IntelliTitle_Out.emd"), QStringLiteral("旧标题"));
    design([](TIntelliRptOut_F* e) {
        EXPECT_EQ(e->eIntelliTitle_Out->text(), "旧标题");
        e->eIntelliTitle_Out->setText(QStringLiteral("销售清单"));
        FormDriver drive;
        // Registered before the trigger, since the list window is modal and has to be answered
        // while the trigger is still running.
        drive.whenModal<TcListEdit_F>([](TcListEdit_F* w) {
            ASSERT_EQ(w->ListBox1->count(), 2);
            EXPECT_EQ(w->ListBox1->item(0)->text(), "销售清单");
            EXPECT_EQ(w->ListBox1->item(1)->text(), "旧标题");
            w->ListBox1->setCurrentRow(1);
            w->btnOK->click();
        });
        e->findChild<QAction*>(QStringLiteral("eIntelliTitle_OutBtn"))->trigger();
        EXPECT_EQ(e->eIntelliTitle_Out->text(), "旧标题");
        // Choosing a title leaves both lines in the file; the reduction to one line comes when the
        // editor closes and saves.
        EXPECT_EQ(ReadListFile(TIntelliSettings::titleFile(::Setup.AppPath)),
                  QStringList({"销售清单", "旧标题"}));
    });
    // Saving the layout leaves the chosen title alone in the file.
    EXPECT_EQ(ReadListFile(TIntelliSettings::titleFile(::Setup.AppPath)), QStringList({"旧标题"}));
}

TEST_F(IntelliEditor, PreviewPrintsTheDocumentAsTheStyleDoesAfterRightB2)
{
    design([this](TIntelliRptOut_F* e) {
        // Changed but not saved, so the 150 read back below shows that the preview button stores
        // the boxes before it dispatches.
        e->ePageLength->setText(QStringLiteral("150"));
        e->btnOK->click();
        // The recorder catches the call instead of building, which lets the test check the
        // builder's name, arguments and style.
        ASSERT_EQ(dispatched.size(), 1);
        EXPECT_EQ(dispatched[0].first.Builder, "TIntelliRptOut_F.BuildIntelliReport");
        EXPECT_EQ(dispatched[0].first.Args, QStringList({"XS001"}));
        EXPECT_EQ(dispatched[0].second.Style, "智能样式");
        // The build reads the layout as the boxes stand.
        EXPECT_EQ(TIntelliSettings::load().PageLength, "150");
        EXPECT_TRUE(e->isVisible());
        // Run for real, the style builds the document from the stored layout.
        const auto recorder = printing::SetBuilderRecorder(nullptr);
        e->btnOK->click();
        printing::SetBuilderRecorder(recorder);
        ASSERT_NE(printing::TIntelliReport::Of(printing::LastLayout()), nullptr);
        EXPECT_EQ(printing::LastLayout()->DocNo, "XS001");
        // The page length in the report is the stored 150 converted to pixels, which ties the
        // built page to the edited box and not to the default of 102.
        EXPECT_EQ(printing::TIntelliReport::Of(printing::LastLayout())->PageLengthPx, printing::IntelliPixels(150));
        CloseShownPreviews();
    });
    // Emptied so that the isEmpty check below speaks for the refused operator alone.
    dispatched.clear();
    // Continues as an operator for whom the preview is refused: the message appears and no builder
    // is dispatched.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("PRN01")));
    msgs.clear();
    design([this](TIntelliRptOut_F* e) {
        e->btnOK->click();
        EXPECT_TRUE(dispatched.isEmpty());
        EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
    });
}
