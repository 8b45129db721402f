// Case templates on a clinic database: the tree per unit, a template read whole (empty texts too),
// the checks (both names, the pair unique in the unit, a template keeping its own name, the same
// pair in another unit), the save through P_gRecModal with values as typed, and the delete; the
// template window's modes and questions, opened by 病历模板, and the dialog that files a record's
// texts as a template.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "clinic/recmodal.h"
#include "clinic/recmodaltree.h"
#include "clinic/trecmodal_f.h"
#include "clinic/trecmodalsave_f.h"
#include "clinic_fixture.h"
#include "core/formregistry.h"
#include "core/hooks/clinic.h"
#include "core/msghost.h"

namespace PRADOMI_TEST_FILE {

using namespace clinic;

namespace {

// Builds a template whose texts all differ: each one is the name, a dash and its index, so a field
// that lands in the wrong column shows up. For 感冒 the text at index 10 is "感冒-10", which the
// window tests later expect in eCure_View. The list number is not set here.
RecModal modal(const char* dept, const char* name, const char* unit = "01")
{
    RecModal m;
    m.ComUnit_ID = QString::fromLatin1(unit);
    m.Obj_Type = QString::fromUtf8(dept);
    m.Modal_Name = QString::fromUtf8(name);
    for (int i = 0; i < RecTexts::kCount; ++i)
        m.texts.at(i) = QStringLiteral("%1-%2").arg(m.Modal_Name).arg(i);
    return m;
}

class RecModalLogic : public ClinicDb {};

} // namespace

TEST_F(RecModalLogic, TreePerUnitAndTemplatesReadWhole)
{
    // The two 内科 rows are kept apart by a 儿科 row, so the grouping and order expected below cannot
    // come from the order of saving. The 02 row must stay out of every 01 result.
    const char* const rows[][3] = {{"内科", "感冒", "01"}, {"儿科", "发热", "01"}, {"内科", "胃痛", "01"},
                                   {"外科", "外伤", "02"}};
    for (const auto& r : rows)
        ASSERT_TRUE(SaveRecModal(modal(r[0], r[1], r[2]), u'A')) << r[1];
    EXPECT_EQ(LoadRecModalTree(QStringLiteral("01")),
              QList<RecModalBranch>({{QStringLiteral("儿科"), {QStringLiteral("发热")}},
                                     {QStringLiteral("内科"), {QStringLiteral("感冒"), QStringLiteral("胃痛")}}}));
    EXPECT_EQ(LoadRecModalTree(QStringLiteral("02")).size(), 1);
    // List numbers run per unit: three saves in 01 give 1 to 3 and the one in 02 starts again at
    // 1. A list number therefore identifies a template only together with its unit.
    EXPECT_EQ(column("select ComUnit_ID || ' ' || List_No from gRecModal order by ComUnit_ID, List_No"),
              QStringList({"01 1", "01 2", "01 3", "02 1"}));
    EXPECT_EQ(RecModalDepartments(true, QStringLiteral("01")), QStringList({"儿科", "内科"}));
    // With false the unit argument no longer narrows the list: 外科, used in unit 02 alone, joins
    // the two departments of unit 01.
    EXPECT_EQ(RecModalDepartments(false, QStringLiteral("01")).size(), 3);

    RecModal empty = modal("内科", "空白");
    // Drops the filled texts from modal() so that all but one are empty when saved. A load that
    // skipped empty columns or put something in their place would fail the comparison of the whole
    // texts below.
    empty.texts = RecTexts{};
    // The semicolon and the quotes must come back as typed; both have a meaning in SQL and would
    // do harm if the text were pasted into a statement.
    empty.texts.Cure_View = QStringLiteral("多喝水; 'O'");
    ASSERT_TRUE(SaveRecModal(empty, u'A'));
    const std::optional<RecModal> found = FindRecModal(QStringLiteral("内科"), QStringLiteral("空白"), QStringLiteral("01"));
    ASSERT_TRUE(found.has_value());
    // Fourth in unit 01, after the three saved above; the template of unit 02 is not counted.
    EXPECT_EQ(found->List_No, 4);
    EXPECT_EQ(found->texts, empty.texts);
    // Applying it replaces every text of a record, the empty ones too.
    RecRecipeDraft d = draft();
    d.texts = found->texts;
    EXPECT_EQ(d.texts.Main_Info, QString());
    // The pair exists, but in unit 02 only, so a look-up for 01 must miss it.
    EXPECT_FALSE(FindRecModal(QStringLiteral("外科"), QStringLiteral("外伤"), QStringLiteral("01")).has_value());
}

TEST_F(RecModalLogic, ChecksBeforeSave)
{
    // These two saves receive list numbers 1 and 2. The cases below rely on that: 1 stands for 感冒
    // itself and 胃痛 is another template.
    ASSERT_TRUE(SaveRecModal(modal("内科", "感冒"), u'A'));
    ASSERT_TRUE(SaveRecModal(modal("内科", "胃痛"), u'A'));
    // Runs the check on a copy carrying the given list number and flattens the result to
    // "message@control", so one string tests both the wording and the field that gets the focus.
    // An empty string means no fault.
    const auto refusal = [](RecModal m, QChar mode, int listNo) {
        m.List_No = listNo;
        const std::optional<Fault> f = CheckRecModal(m, mode);
        return f ? f->text + QLatin1Char('@') + f->target.control : QString();
    };
    // The same pair is judged differently by mode and list number. 感冒 added anew is a duplicate,
    // yet edited as number 1 it only meets its own row and passes; number 1 renamed to 胃痛 meets
    // row 2 and is refused. A name of one blank counts as empty.
    const struct {
        const char* what;
        RecModal m;
        QChar mode;
        int listNo;
        const char* result;
    } cases[] = {
        {"no department", modal("", "感冒"), u'A', 0, "科别不能为空！@eObj_Type"},
        {"no name", modal("内科", " "), u'A', 0, "名称不能为空！@eModal_Name"},
        {"duplicate", modal("内科", "感冒"), u'A', 0, "此科别此名称已存在！@eObj_Type"},
        {"new pair", modal("外科", "感冒"), u'A', 0, ""},
        {"own name kept", modal("内科", "感冒"), u'E', 1, ""},
        {"renamed onto another", modal("内科", "胃痛"), u'E', 1, "此科别此名称已存在！@eObj_Type"},
        {"other unit", modal("内科", "感冒", "02"), u'A', 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.m, c.mode, c.listNo), QString::fromUtf8(c.result)) << c.what;
}

TEST_F(RecModalLogic, ModifyDeleteAndOverlongText)
{
    ASSERT_TRUE(SaveRecModal(modal("内科", "感冒"), u'A'));
    // Loading the stored template brings its list number along, and the save in mode E needs it to
    // find the row. Changing the name is then a rename of row 1, not a second template.
    RecModal m = *FindRecModal(QStringLiteral("内科"), QStringLiteral("感冒"));
    m.Modal_Name = QStringLiteral("风寒感冒");
    m.texts.Main_Info = QStringLiteral("恶寒; 无汗");
    ASSERT_TRUE(SaveRecModal(m, u'E'));
    EXPECT_EQ(one("select List_No || ' ' || Modal_Name || ' ' || Main_Info from gRecModal"), "1 风寒感冒 恶寒; 无汗");

    // A name of 31 letters and a text of 201 are both too long to store. Each save must return
    // false, show a message and leave the table as it was, so the count stays at the one row from
    // above.
    RecModal longName = modal("内科", "x");
    longName.Modal_Name = QString(31, QLatin1Char('n'));
    EXPECT_FALSE(SaveRecModal(longName, u'A'));
    RecModal longText = modal("内科", "y");
    longText.texts.Cure_View = QString(201, QLatin1Char('t'));
    EXPECT_FALSE(SaveRecModal(longText, u'A'));
    EXPECT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(count("gRecModal"), 1);

    ASSERT_TRUE(DeleteRecModal(1));
    EXPECT_EQ(count("gRecModal"), 0);
}

namespace {

// Flattens the two-level tree to one string per department, "department:name,name", in display
// order. A tree with 头痛 and 感冒 under 内科 gives "内科:头痛,感冒", so a single comparison covers grouping,
// order and completeness.
QStringList treeTexts(const QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree->topLevelItem(i);
        QStringList names;
        for (int j = 0; j < top->childCount(); ++j)
            names << top->child(j)->text(0);
        out << top->text(0) + QLatin1Char(':') + names.join(QLatin1Char(','));
    }
    return out;
}

// Searches all levels for an exact text and returns the first hit, or nullptr when there is none.
// A department with the same text would match too, so the names used in these tests differ from
// the departments.
QTreeWidgetItem* templateNode(QTreeWidget* tree, const QString& name)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Stores one template in unit 01 and one in unit 02 before the window is built, so that its first
// tree already has something to show. The 02 template never appears in the window but is included
// in the row counts of gRecModal.
class RecModalWindow : public ClinicDb {
protected:
    void SetUp() override
    {
        ClinicDb::SetUp();
        ASSERT_TRUE(SaveRecModal(modal("内科", "感冒"), u'A'));
        ASSERT_TRUE(SaveRecModal(modal("外科", "外伤", "02"), u'A'));
        w = std::make_unique<TRecModal_F>();
        w->show();
    }
    // Being a member of the derived fixture, the window is destroyed before the members of
    // ClinicDb, so the database and the scripted messages outlive it.
    std::unique_ptr<TRecModal_F> w;
};

} // namespace

// New, a refused duplicate, modify keeping its own name, delete asked at once, the close question.
TEST_F(RecModalWindow, ModesAndQuestions)
{
    EXPECT_EQ(treeTexts(w->TreeView1), QStringList({"内科:感冒"}));
    EXPECT_FALSE(w->btnModify->isEnabled());
    EXPECT_FALSE(w->btnDel->isEnabled());

    w->btnAdd->click();
    EXPECT_EQ(w->ch, u'A');
    // The new record starts with 无 in this box. The test leaves it alone, and the row read back
    // after the save must contain it.
    EXPECT_EQ(w->eDrug_His->toPlainText(), "无");
    // One entry only: the 外科 of unit 02 is not offered.
    EXPECT_EQ(w->eObj_Type->count(), 1);
    w->eObj_Type->setCurrentText(QStringLiteral("内科"));
    w->eModal_Name->setText(QStringLiteral("感冒"));
    w->eMain_Info->setPlainText(QStringLiteral("发热; '恶寒'"));
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"此科别此名称已存在！"}));
    // A refused save leaves the window in add mode with the input kept, so changing the name and
    // pressing the button again is enough.
    EXPECT_EQ(w->ch, u'A');
    w->eModal_Name->setText(QStringLiteral("头痛"));
    w->btnOK->click();
    EXPECT_EQ(w->ch, u'0');
    // 头痛 was saved last but stands first, so the tree is not in order of saving.
    EXPECT_EQ(treeTexts(w->TreeView1), QStringList({"内科:头痛,感冒"}));
    EXPECT_EQ(one("select Main_Info || '|' || Drug_His from gRecModal where Modal_Name = '头痛'"), "发热; '恶寒'|无");

    // A department node does nothing; a template node shows the template for 修改 and 删除.
    w->TreeClick(w->TreeView1->topLevelItem(0));
    EXPECT_FALSE(w->btnModify->isEnabled());
    w->TreeClick(templateNode(w->TreeView1, QStringLiteral("感冒")));
    EXPECT_EQ(w->eModal_Name->text(), "感冒");
    // Index 10 of the texts made by modal(), which shows that the click loaded the fields in their
    // right places.
    EXPECT_EQ(w->eCure_View->toPlainText(), "感冒-10");
    EXPECT_TRUE(w->btnModify->isEnabled());
    w->btnModify->click();
    EXPECT_EQ(w->ch, u'E');
    w->eCure_View->setPlainText(QStringLiteral("多喝水"));
    w->btnOK->click();  // its own name is no duplicate
    EXPECT_EQ(w->ch, u'0');
    // Count and text in one query: a count of 1 proves that the row was updated and not added a
    // second time.
    EXPECT_EQ(one("select count(*) || ' ' || max(Cure_View) from gRecModal where ComUnit_ID = '01' and Modal_Name = '感冒'"),
              "1 多喝水");

    msgs.clear();
    w->TreeClick(templateNode(w->TreeView1, QStringLiteral("感冒")));
    msgs.answer(IDNO);
    w->btnDel->click();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除这条记录吗？"}));
    // Answering No deletes nothing: 感冒, 头痛 and the 外伤 of unit 02 are all still there.
    EXPECT_EQ(count("gRecModal"), 3);
    msgs.answer(IDYES);
    w->TreeClick(templateNode(w->TreeView1, QStringLiteral("感冒")));
    w->btnDel->click();
    EXPECT_EQ(count("gRecModal"), 2);
    EXPECT_EQ(treeTexts(w->TreeView1), QStringList({"内科:头痛"}));

    // Closing with unsaved input: Cancel stays, No closes without saving.
    w->btnAdd->click();
    w->eObj_Type->setCurrentText(QStringLiteral("儿科"));
    w->eModal_Name->setText(QStringLiteral("发热"));
    msgs.clear();
    msgs.answer(IDCANCEL);
    // QWidget::close() returns false when the close event is refused, which is what Cancel must
    // bring about; the input then stays for the second attempt.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(msgs.texts(), QStringList({"数据尚未保存，要保存吗？"}));
    msgs.answer(IDNO);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(count("gRecModal"), 2);
}

// The hint names the command running; the phrase menus append an entry once; a double-clicked memo
// takes its column (its label red) and a second double-click gives the column back.
TEST_F(RecModalWindow, HintPhrasesAndEnlargedMemos)
{
    EXPECT_EQ(w->pOprHint->text(), "录入请点击新建按钮");
    w->btnAdd->click();
    EXPECT_EQ(w->pOprHint->text(), " 当前操作：[新建]");
    w->btnCancel->click();
    EXPECT_EQ(w->pOprHint->text(), "");
    w->TreeClick(templateNode(w->TreeView1, QStringLiteral("感冒")));
    w->btnModify->click();
    EXPECT_EQ(w->pOprHint->text(), " 当前操作：[修改]");

    // Each entry is triggered twice but may appear once. The expected text is the template's own
    // text from modal(), then the entry, then a blank: for index 3 "感冒-3" becomes "感冒-3有 ".
    const struct {
        QMenu* menu;
        QPlainTextEdit* memo;
        const char* button;
        const char* entry;
        const char* after;
    } phrases[] = {
        {w->PopBodyChk, w->eBody_Chk, "btnBodyChk", "血压(  /  mmHg)", "感冒-8血压(  /  mmHg) "},
        {w->PopDrugHis, w->eDrug_His, "btnDrugHis", "有", "感冒-3有 "},
        {w->PopCureView, w->eCure_View, "btnCureView", "留院观察", "感冒-10留院观察 "},
    };
    for (const auto& p : phrases) {
        SCOPED_TRACE(p.button);
        ASSERT_NE(p.menu, nullptr);
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(p.button)), nullptr);
        for (int twice = 0; twice < 2; ++twice)
            for (QAction* a : p.menu->actions())
                if (a->text() == QString::fromUtf8(p.entry))
                    a->trigger();
        EXPECT_EQ(p.memo->toPlainText(), QString::fromUtf8(p.after));
    }

    // Each memo is listed with the others of its column, which must disappear while it is enlarged
    // and return afterwards.
    const struct {
        QPlainTextEdit* memo;
        QList<QPlainTextEdit*> column;
    } memos[] = {
        {w->eOld_His, {w->eMain_Info, w->ePerson_His, w->eMonth_His, w->eBody_Chk}},
        {w->eAssis_Chk, {w->eNow_His, w->eDrug_His, w->eWed_His, w->eFamily_His}},
    };
    // A label is named like its memo with the first letter replaced by l, so eOld_His leads to
    // lOld_His. Renaming one without the other makes this return null.
    const auto label = [&](QPlainTextEdit* m) { return w->findChild<QLabel*>("l" + m->objectName().mid(1)); };
    for (const auto& m : memos) {
        SCOPED_TRACE(m.memo->objectName().toStdString());
        for (bool enlarged : {true, false}) {
            // A QPlainTextEdit receives its mouse events on the viewport, so the double-click has
            // to be sent there. The first pass enlarges, the second restores.
            QTest::mouseDClick(m.memo->viewport(), Qt::LeftButton);
            ASSERT_NE(label(m.memo), nullptr);
            EXPECT_EQ(label(m.memo)->styleSheet(), enlarged ? "color: red" : "");
            EXPECT_TRUE(m.memo->isVisible());
            for (QPlainTextEdit* other : m.column) {
                EXPECT_EQ(other->isVisible(), !enlarged) << other->objectName().toStdString();
                EXPECT_EQ(label(other)->isVisible(), !enlarged);
            }
        }
    }
    w->btnOK->setEnabled(false);  // no close question
}

// 病历模板 opens the real window; the save dialog files a record's texts and reports it.
TEST_F(RecModalWindow, OpenedByTheMenuAndSavedFromARecord)
{
    QStringList shown;
    // Takes the place of running a window modally, which would block the test. It notes each
    // window and, if it is the save dialog, fills it in and presses its button; the template
    // window is only noted.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        shown << window->objectName() + QLatin1Char('|') + window->windowTitle();
        if (auto* dialog = qobject_cast<TRecModalSave_F*>(window)) {
            dialog->eObj_Type->setCurrentText(QStringLiteral("儿科"));
            dialog->eModal_Name->setText(QStringLiteral("发热"));
            dialog->btnOK->click();
        }
        return 0;
    });
    hooks::clinic::EditRecModal();
    RecTexts texts = draft().texts;
    // The runner returns 0 for both calls, so the true here and the false below can only come from
    // whether the template was really saved.
    EXPECT_TRUE(SaveTextsToRecModal(texts));
    // The same pair again is refused and nothing is filed.
    EXPECT_FALSE(SaveTextsToRecModal(texts));
    // The runner is global and holds references to locals of this test, so it must be put back
    // before they go out of scope.
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(shown, QStringList({"TRecModal_F|病历模板", "TRecModalSave_F|病历保存到模板", "TRecModalSave_F|病历保存到模板"}));
    EXPECT_EQ(msgs.texts(), QStringList({"此科别此名称已存在！"}));
    const std::optional<RecModal> m = FindRecModal(QStringLiteral("儿科"), QStringLiteral("发热"));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->texts, texts);
    QTreeWidget tree;
    FillRecModalTree(&tree);
    EXPECT_EQ(treeTexts(&tree), QStringList({"儿科:发热", "内科:感冒"}));
}

} // namespace PRADOMI_TEST_FILE
