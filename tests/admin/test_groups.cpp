// Operator groups: the rights catalogue against the codes the program asks for and the restriction
// list of the rights check, its visibility rules, and the group window offscreen on a fresh
// database (new, duplicates, modify and delete through the group picker, the close question).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "admin/groupsave.h"
#include "admin/rightscatalogue.h"
#include "admin/tsgrouppower_f.h"
#include "admin_fixture.h"
#include "core/formregistry.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "support/formdriver.h"
#include "support/pickerchoice.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using admin::TsGroupPower_F;
namespace rights = admin::rights;

namespace {

// Checks operator rights from two sides: the catalogue against the rest of the program, and the
// group window against the database. The catalogue tests compare its codes with the source text
// itself, with the restriction check and with tables of captions and visibility cases. The window
// tests share a fixture that opens the form over one stored group, 02; they drive it by clicks and
// keys, set up the answers to pickers and questions in advance, and read the stored groups and
// rights afterwards. SysPara is global, so the fixture sets it before the window is made and puts
// the old value back at the end.
QString S(const char* s) { return QString::fromUtf8(s); }

// Every two-character code the sources ask the rights check for, and the command table's rights.
QSet<QString> askedCodes()
{
    // Takes a literal of exactly two characters right after the call, bare or wrapped:
    // HasRight(QStringLiteral("Y1")) gives Y1. A code passed in a variable is not picked up.
    static const QRegularExpression asked(
        QString::fromLatin1(R"re((?:HasRight|RestrictedBy)\((?:QStringLiteral\(|QLatin1String\(|u)?"([A-Z0-9]{2})")re"));
    // Applied to the command table alone. The small r and the word boundary keep it from matching
    // inside HasRight( or another longer name.
    static const QRegularExpression menuRight(QString::fromLatin1(R"re(\bright\("([A-Z0-9]{2})")re"));
    QSet<QString> codes;
    QDirIterator it(QStringLiteral(PRADOMI_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = asked.globalMatch(text); m.hasNext();)
            codes << m.next().captured(1);
        if (path.endsWith(QLatin1String("menu/commandtable.cpp")))
            for (auto m = menuRight.globalMatch(text); m.hasNext();)
                codes << m.next().captured(1);
    }
    return codes;
}

} // namespace

TEST(RightsCatalogue, EveryCodeAskedForHasItsBox)
{
    const QSet<QString> asked = askedCodes();
    // Guards the loop below, which would pass without testing anything if the source folder were
    // wrong and the set empty.
    ASSERT_TRUE(asked.contains(QStringLiteral("Y1")) && asked.contains(QStringLiteral("DB")));  // the scan found the sources
    const QStringList codes = rights::Codes();
    for (const QString& code : asked)
        EXPECT_TRUE(codes.contains(code) || rights::AdminOnlyCodes().contains(code)) << code.toStdString();
    // The two lists must not overlap: a code reserved for the administrator may not be offered as
    // a box that grants it to a group.
    for (const QString& code : rights::AdminOnlyCodes())
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
    // One box per code, named after it.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    // The window tests reach a box by this name, AA being cAA, so the rule has to hold for each
    // box with a code. Boxes without one are passed over.
    for (const rights::RightBox& b : rights::Boxes())
        if (!b.code().isEmpty())
            EXPECT_EQ(QLatin1String(b.box), QLatin1Char('c') + b.code());
}

TEST(RightsCatalogue, RestrictionCodesAreTheRightsChecksOwn)
{
    // IsRestrictionCode answers for one code at a time, so all 36 x 36 = 1296 pairs are tried.
    // Digits stand before letters in chars, so checked comes out sorted and can be compared with
    // the sorted marked list.
    QStringList checked;
    const QString chars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (QChar a : chars)
        for (QChar b : chars)
            if (TDBVarUnit::IsRestrictionCode(QString(a) + b))
                checked << QString(a) + b;
    QStringList marked = rights::RestrictionCodes();
    marked.sort();
    EXPECT_EQ(marked, checked);
    EXPECT_EQ(marked.size(), 28);
    // Y1 is granted to its holders, not a restriction.
    ASSERT_NE(rights::Find(QStringLiteral("Y1")), nullptr);
    EXPECT_FALSE(rights::Find(QStringLiteral("Y1"))->restriction);
}

TEST(RightsCatalogue, CaptionsAndPages)
{
    struct Case {
        const char* code;
        const char* caption;  // with the goods word "药品"
        const char* page;
    };
    const Case cases[] = {
        {"AA", "单位信息", "tsBaseSet"},          {"AD", "药品使用状态设置", "tsBaseSet"},
        {"AX", "清除药品代码", "tsBaseSet"},      {"AO", "成批修改药品", "tsBaseSet"},
        {"W7", "成批设置药品使用状态", "tsBaseSet"}, {"XX", "禁止修改药品", "tsBaseSet"},
        {"BW", "打印报修单", "tsFix"},            {"Y0", "帐已结清后禁止修改", "tsBuy"},
        {"X9", "药品报损", "tsRemain"},           {"WF", "修改特殊项时允许修改实收金额", "tsSale"},
        {"WV", "禁止编辑已保存过的实收金额", "tsAcc"}, {"CF", "药品字典查询", "tsQry"},
        {"D4", "销售明细表", "tsRpt"},            {"D6", "药品销售排行榜", "tsRpt"},
        {"XT", "病历处方查询", "tsReci"},         {"X2", "删除处方", "tsMedi"},
        {"XU", "禁止备份数据库", "tsData"},       {"P6", "查看利润", "tsPrice"},
    };
    for (const Case& c : cases) {
        // The goods word is put into the caption at run time: AD takes up the word passed in,
        // while AA has no place for it and stays the same. The page is kept as an index into
        // Pages(), so reordering the pages without the boxes would show up here.
        const rights::RightBox* b = rights::Find(QLatin1String(c.code));
        ASSERT_NE(b, nullptr) << c.code;
        EXPECT_EQ(b->captionFor(S("药品")), S(c.caption)) << c.code;
        EXPECT_STREQ(rights::Pages()[b->page].name, c.page) << c.code;
    }
    // The three boxes with four-character names grant nothing.
    int fourCharacter = 0;
    // The letter c and a two-character code make three characters, so a name of four cannot follow
    // the naming rule and must report an empty code.
    for (const rights::RightBox& b : rights::Boxes())
        if (QLatin1String(b.box).size() == 4) {
            ++fourCharacter;
            EXPECT_TRUE(b.code().isEmpty()) << b.box;
        }
    EXPECT_EQ(fourCharacter, 3);
}

TEST(RightsCatalogue, ShownByParametersAndEditions)
{
    struct Case {
        const char* box;  // a box, or a page
        char edition;
        std::function<void(TSysPara&)> set;
        bool shown;
    };
    const auto none = [](TSysPara&) {};
    // Several cases come in pairs in which one setting or the edition turns the result: cEF
    // appears with ComDivMode M and is hidden without it, tsFix appears in edition 4 and not in 0.
    const Case cases[] = {
        {"cEF", '0', [](TSysPara& p) { p.ComDivMode = QStringLiteral("M"); }, true},
        {"cX5", '0', [](TSysPara& p) { p.ComDivMode = QStringLiteral("M"); }, false},
        {"cEF", '0', none, false},
        {"cX6", '0', none, true},
        {"cEA", '0', [](TSysPara& p) { p.ComDivMode = QStringLiteral("M"); }, false},
        {"cBA", '0', [](TSysPara& p) { p.HideClient = QStringLiteral("Y"); }, false},
        {"cWU", '0', none, true},
        {"cV6", '0', none, false},
        {"cV6", '0', [](TSysPara& p) { p.ViewBizType = QStringLiteral("Y"); }, true},
        {"cV0", '4', [](TSysPara& p) { p.Store_Fix = QStringLiteral("Y"); }, true},
        {"cV0", '4', none, false},
        {"cW2", '1', [](TSysPara& p) { p.Store_Fix = QStringLiteral("Y"); }, false},
        {"cVY", '4', none, true},
        {"cAR", '3', none, true},
        {"cAR", '2', none, false},
        {"cWT", '5', none, false},
        {"cX0", '3', none, true},
        {"cXN", '1', none, true},
        {"cbAU", '0', [](TSysPara& p) { p.FourDir = QStringLiteral("Y"); }, true},
        {"cbXK", '0', none, false},
        {"cAU", '0', [](TSysPara& p) { p.HideColor = QStringLiteral("Y"); }, false},
        {"cWG", '0', none, true},
        {"tsFix", '4', none, true},
        {"tsFix", '0', none, false},
        {"tsReci", '3', none, false},
        {"tsMedi", '5', none, true},
        {"tsMedi", '2', none, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a parameter set by one does not carry over to the next.
        TSysPara para;
        para.EditionNo = c.edition;
        c.set(para);
        // The pointer is used after the loops that find it, so Boxes() and Pages() have to return
        // lists that live on, not temporary copies. Boxes and pages are searched under one name,
        // which works as long as no page is named like a box.
        const rights::ShowRule* rule = nullptr;
        for (const rights::RightBox& b : rights::Boxes())
            if (QLatin1String(b.box) == QLatin1String(c.box))
                rule = &b.rule;
        for (const rights::RightPage& p : rights::Pages())
            if (QLatin1String(p.name) == QLatin1String(c.box))
                rule = &p.rule;
        ASSERT_NE(rule, nullptr) << c.box;
        EXPECT_EQ(rule->shown(para), c.shown) << c.box << " edition " << c.edition;
    }
}

namespace {

// Group 02 holds EC and V6, and the box of V6 is hidden, so a save that looked at visible boxes
// alone would lose V6 and be noticed. Members are destroyed in reverse order, so the window goes
// before the database declared above it.
class GroupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error;
        // The order counts: keep the old parameters, set the new ones, then create the window,
        // which has 商品 in its captions and V6 hidden from the start.
        saved = SysPara;
        SysPara.EditionNo = '0';
        SysPara.GoodsTitle = S("商品");
        SysPara.ViewBizType = QStringLiteral("N");  // V6 hidden
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_EQ(write({"insert into sGroup (Group_ID, Group_Name) values ('02', '库管')",
                         "insert into sGroupPower (Group_ID, Function_ID) values ('02', 'EC')",
                         "insert into sGroupPower (Group_ID, Function_ID) values ('02', 'V6')"}),
                  QString());
        w.reset(qobject_cast<TsGroupPower_F*>(FormRegistry::create(QStringLiteral("TsGroupPower_F"), nullptr)));
        ASSERT_TRUE(w);
        w->show();
        // Qt reports a focus widget for the active window, and several tests ask for it, so the
        // window is made active by hand.
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at an assertion, and the window may not exist
        // then.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
        SysPara = saved;
    }
    QString write(const QStringList& statements) { return sqlrows::write(*db.db, statements); }
    QStringList texts(const QString& sql) { return sqlrows::texts(*db.db, sql); }
    QStringList codesOf(const char* group) { return admin::GroupCodes(QLatin1String(group)); }
    QCheckBox* box(const char* name) { return w->box(QLatin1String(name)); }
    // F5 carries out what is pending, be it a new group, a change or a deletion. The key goes to
    // the add button, so it does not matter which field was edited last.
    void f5() { QTest::keyClick(w->btnAdd, Qt::Key_F5); }
    void newGroup(const char* id, const char* name)
    {
        ASSERT_TRUE(d.click(w->btnAdd));
        d.type(w->eGroup_ID, S(id));
        d.type(w->eGroup_Name, S(name));
    }
    void pick(QPushButton* button, const char* group)
    {
        // The click runs inside the helper, so the picker it opens finds the choice already
        // waiting.
        ChoosingInPicker("Group_ID", QLatin1String(group), [&] { d.click(button); });
    }

    AdminDb db;
    TSysPara saved;
    FormDriver d;
    std::unique_ptr<TsGroupPower_F> w;
};

} // namespace

// A new group starts with all its boxes ticked and is saved that way, restrictions among them.
// What is stored must equal the whole catalogue, after which the window is empty again and ready
// for the next entry.
TEST_F(GroupWindow, NewGroupHoldsEveryBoxHiddenOnesIncluded)
{
    EXPECT_EQ(w->pOprHint->text(), S("录入请点击新建按钮"));
    EXPECT_FALSE(w->btnOK->isEnabled());
    EXPECT_FALSE(box("cAA")->isEnabled());
    EXPECT_TRUE(box("cV6")->isHidden());
    EXPECT_EQ(box("cAD")->text(), S("商品使用状态设置"));
    EXPECT_EQ(w->pcRights->tabText(w->pcRights->currentIndex()), S(" 基础设置 "));

    newGroup("01", "收银组");
    EXPECT_EQ(w->pOprHint->text(), S(" 当前操作：[新建]"));
    for (const char* name : {"cAA", "cWB", "cVT", "cV6", "cbAU"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    f5();
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << db.msgs.last().toStdString();
    EXPECT_EQ(texts("select Group_Name from sGroup where Group_ID='01'"), QStringList{S("收银组")});
    QStringList all = rights::Codes();
    all.sort();
    EXPECT_EQ(codesOf("01"), all);  // restrictions and the hidden V6 too; nothing for the four-character boxes
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_TRUE(w->eGroup_ID->text().isEmpty());
    EXPECT_FALSE(box("cAA")->isChecked());
}

TEST_F(GroupWindow, EnterGoesFromTheIdToTheNameAndOnToSave)
{
    newGroup("06", "临时");
    const std::pair<QWidget*, QWidget*> steps[] = {{w->eGroup_ID, w->eGroup_Name}, {w->eGroup_Name, w->btnOK}};
    for (const auto& [from, to] : steps) {
        // Focus is set by hand in both steps, so the second does not depend on where the first one
        // ended.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
}

// The third case repeats the id of group 02 under another name, so the id alone makes a duplicate.
// After all three, the table must still hold just that group with its old name and rights.
TEST_F(GroupWindow, RefusalsKeepTheModeAndStoreNothing)
{
    struct Case {
        const char* id;
        const char* name;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"", "收银组", "操作员组编号不能为空！", "eGroup_ID"},
        {"03", "", "操作员组名称不能为空！", "eGroup_Name"},
        {"02", "库管二", "此操作员组编号已存在！", "eGroup_ID"},
    };
    for (const Case& c : cases) {
        db.msgs.clear();
        // Leaves the unfinished entry of the case before, so newGroup starts from an idle window.
        w->btnCancelClick();
        newGroup(c.id, c.name);
        f5();
        EXPECT_EQ(db.msgs.last(), S(c.message)) << c.message;
        // With no focus at all focusWidget is null; an empty name is compared then, and the case
        // fails with its message instead of crashing.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QLatin1String(c.focused))
            << c.message;
        EXPECT_EQ(w->ch, QLatin1Char('A'));
        EXPECT_TRUE(w->btnOK->isEnabled());
    }
    EXPECT_EQ(texts("select Group_ID || ':' || Group_Name from sGroup order by Group_ID"), QStringList{S("02:库管")});
    EXPECT_EQ(codesOf("02"), (QStringList{"EC", "V6"}));
}

TEST_F(GroupWindow, ModifyThroughThePickerKeepsHiddenTicks)
{
    pick(w->btnModify, "02");
    EXPECT_EQ(w->ch, QLatin1Char('E'));
    EXPECT_EQ(w->pOprHint->text(), S(" 当前操作：[修改]"));
    EXPECT_EQ(w->eGroup_Name->text(), S("库管"));
    EXPECT_FALSE(w->eGroup_ID->isEnabled());
    EXPECT_TRUE(box("cEC")->isChecked());
    EXPECT_TRUE(box("cV6")->isChecked());  // hidden, loaded
    EXPECT_FALSE(box("cAA")->isChecked());
    // WF takes W6 with it; a four-character box is ticked but grants nothing.
    box("cWF")->setChecked(true);
    EXPECT_TRUE(box("cW6")->isChecked());
    box("cbXK")->setChecked(true);
    box("cEC")->setChecked(false);
    d.type(w->eGroup_Name, S("库管组"));
    f5();
    EXPECT_EQ(texts("select Group_Name from sGroup where Group_ID='02'"), QStringList{S("库管组")});
    // V6 survives although its box cannot be seen, EC is gone because it was unticked, W6 came
    // along with WF, and cbXK adds nothing.
    EXPECT_EQ(codesOf("02"), (QStringList{"V6", "W6", "WF"}));

    // Nothing chosen: nothing changes.
    ChoosingInPickers({{"Group_ID", QString()}}, [&] { d.click(w->btnModify); });
    EXPECT_EQ(w->ch, QLatin1Char('0'));
}

// Answering no keeps both rights, and the test then picks the group again. Answering yes must
// clear the group and its rights together, since rights left behind would pass to a later group
// with the same id.
TEST_F(GroupWindow, DeleteThroughThePickerAsksFirst)
{
    pick(w->btnDel, "02");
    EXPECT_EQ(w->ch, QLatin1Char('D'));
    EXPECT_TRUE(box("cEC")->isChecked());
    EXPECT_FALSE(box("cEC")->isEnabled());
    // Set before the key is pressed, because the question comes up while F5 is being handled.
    db.msgs.answer(IDNO);
    f5();
    EXPECT_EQ(db.msgs.last(), S("确实要删除这条记录吗？"));
    EXPECT_EQ(codesOf("02").size(), 2);

    pick(w->btnDel, "02");
    db.msgs.answer(IDYES);
    f5();
    EXPECT_TRUE(texts("select Group_ID from sGroup").isEmpty());
    EXPECT_TRUE(codesOf("02").isEmpty());
}

TEST_F(GroupWindow, SelectAllNoneAndTheCloseQuestion)
{
    newGroup("05", "临时");
    d.click(w->btnSelectNone);
    EXPECT_FALSE(box("cWB")->isChecked());
    d.click(w->btnSelectAll);
    EXPECT_TRUE(box("cWB")->isChecked() && box("cV6")->isChecked());

    db.msgs.answer(IDCANCEL);
    // Cancel keeps the window open with its entry, which allows the second close below; no lets it
    // close and stores nothing.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(db.msgs.last(), S("数据尚未保存，要保存吗？"));
    db.msgs.answer(IDNO);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(texts("select Group_ID from sGroup where Group_ID='05'").isEmpty());
}

TEST_F(GroupWindow, QuotesInIdAndNameAreStoredAsTyped)
{
    newGroup("0'7", "O'Neil组");
    f5();
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << db.msgs.last().toStdString();
    // The id is written 0''7 inside the SQL text here, while codesOf hands it over as typed, 0'7.
    EXPECT_EQ(texts("select Group_Name from sGroup where Group_ID='0''7'"), QStringList{S("O'Neil组")});
    EXPECT_EQ(codesOf("0'7").size(), rights::Codes().size());
}

TEST_F(GroupWindow, AFailedSaveStoresNothingOfTheBatch)
{
    // The last statement fails (a code too long for its column): the rename and the rights
    // written before it are undone with it.
    for (const char mode : {'A', 'E'}) {
        db.msgs.clear();
        // Mode A uses an id not stored yet and mode E the existing 02, so both the insert and the
        // rename have to be undone. AA is a good code placed before the bad one, so a right is
        // written before the failure.
        const admin::GroupInput group{QLatin1String(mode == 'A' ? "09" : "02"), S("改名"),
                                      {QStringLiteral("AA"), QStringLiteral("XYZ")}};
        EXPECT_EQ(admin::SaveGroup(QLatin1Char(mode), group), admin::GroupSaveOutcome::Failed) << mode;
        EXPECT_FALSE(db.msgs.shown.isEmpty()) << mode;
    }
    EXPECT_EQ(texts("select Group_ID || ':' || Group_Name from sGroup order by Group_ID"), QStringList{S("02:库管")});
    EXPECT_EQ(codesOf("02"), (QStringList{"EC", "V6"}));
    EXPECT_TRUE(codesOf("09").isEmpty());
}

} // namespace PRADOMI_TEST_FILE
