/*
 * Checks how an operator's rights are loaded and answered, and how the current company unit gets
 * from the database to the screen. Each test opens its own schema database and inserts its rows
 * before it loads an operator or unit, because the answers come from those rows. The loaded state
 * is global: CurOperator, the TDBVarUnit values and the list of open forms outlive a test, so the
 * tests load or clear what they depend on. ScriptedMessages collects the messages, which lets a
 * test tell a silent refusal from one the user sees.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "support/hookstub.h"
#include "support/qtprint.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// ASSERT_TRUE leaves only this helper, so a failed insert marks the test as failed but the caller
// goes on with its next statement.
void exec(const QString& sql, const QVariantList& values = {})
{
    ASSERT_TRUE(TMVarsSql::ExecSql(sql, values)) << qPrintable(sql);
}

// Groups G1 (BD, P3, VI) and G2 (nothing), operators OP1 in G1 and OP2 in G2.
void seedRights()
{
    // The spaces around the name are there to be trimmed: LoadOperator must give 销售组.
    exec(QStringLiteral("insert into sGroup(Group_ID,Group_Name) values('G1','  销售组 ')"));
    exec(QStringLiteral("insert into sGroup(Group_ID,Group_Name) values('G2','库管组')"));
    for (const char* code : {"BD", "P3", "VI"})
        exec(QStringLiteral("insert into sGroupPower(Group_ID,Function_ID) values('G1',?)"), {QString::fromLatin1(code)});
    // The name has 11 characters between two spaces. LoadOperator keeps ten of them, so it trims
    // before it cuts; cutting first would spend one of the ten on the leading space.
    exec(QStringLiteral("insert into sOperator(Operator_ID,Operator_Name,Group_ID,Pwd) values('OP1',' 张三丰甲乙丙丁戊己庚辛 ','G1','')"));
    exec(QStringLiteral("insert into sOperator(Operator_ID,Operator_Name,Group_ID,Pwd) values('OP2','李四','G2','')"));
}

} // namespace

// Codes come in two kinds. An ordinary code permits something, and ADMIN has it without a group
// row. A restriction such as XG or VI limits its holder, so ADMIN gets false for it. For other
// operators the group's rows decide.
TEST(Rights, HasRightTable)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    seedRights();
    struct Case {
        const char* op;
        const char* code;
        bool expected;
        bool message;
    };
    // ADMIN is answered before the length of the code is looked at: XYZ is true for ADMIN, while
    // BDX is false for OP1 without a message, although G1 holds BD.
    const Case cases[] = {
        {"ADMIN", "XG", false, false},   // a restriction
        {"ADMIN", "VI", false, false},
        {"ADMIN", "BD", true, false},    // an ordinary code
        {"ADMIN", "P1", true, false},
        {"ADMIN", "XYZ", true, false},   // ADMIN: no further test at all
        {"OP1", "BD", true, false},      // group with the code
        {"OP1", "P3", true, false},
        {"OP2", "BD", false, true},      // group without it: the message once
        {"OP2", "P3", false, false},     // a silent code
        {"OP2", "XG", false, false},     // a restriction, not held
        {"OP2", "WF", false, false},
        {"OP1", "BDX", false, false},    // three letters
        {"OP1", "B", false, false},
    };
    for (const Case& c : cases) {
        ScriptedMessages msgs;
        TDBVarUnit::LoadOperator(QString::fromLatin1(c.op));
        // Loading an operator asks for rights too, so its messages are dropped and the count below
        // covers the one HasRight call.
        msgs.clear();
        EXPECT_EQ(TDBVarUnit::HasRight(QString::fromLatin1(c.code)), c.expected) << c.op << " " << c.code;
        ASSERT_EQ(msgs.shown.size(), c.message ? 1 : 0) << c.op << " " << c.code;
        if (c.message)
            EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
    }
    // Quotes in a code or group are data.
    ScriptedMessages msgs;
    // Set directly, without LoadOperator. Pasted into the SQL text, this group would turn the
    // condition into one that is true for any row, so false shows that it was compared as a plain
    // value. The code 'B has two characters and so is not refused for its length.
    CurOperator.Group_ID = QStringLiteral("G1' or '1'='1");
    CurOperator.Operator_ID = QStringLiteral("X");
    EXPECT_FALSE(TDBVarUnit::HasRight(QStringLiteral("'B")));
}

TEST(Rights, LoadOperatorTrimsCutsAndCachesRights)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    seedRights();
    ScriptedMessages msgs;
    TDBVarUnit::LoadOperator(QStringLiteral("OP1"));
    EXPECT_EQ(CurOperator.Operator_ID, QStringLiteral("OP1"));
    EXPECT_EQ(CurOperator.Operator_Name, QStringLiteral("张三丰甲乙丙丁戊己庚"));  // first 10 of 12
    EXPECT_EQ(CurOperator.Group_ID, QStringLiteral("G1"));
    EXPECT_EQ(CurOperator.Group_Name, QStringLiteral("销售组"));
    // P3 is among the rows of G1, P1 and VT are not; the flags hold what HasRight answers at load
    // time.
    EXPECT_TRUE(CurOperator.Power_P3);
    EXPECT_FALSE(CurOperator.Power_P1);
    EXPECT_FALSE(CurOperator.Power_VT);
    EXPECT_TRUE(msgs.shown.isEmpty());  // all eleven are silent

    TDBVarUnit::LoadOperator(QStringLiteral("ADMIN"));
    // P1 to P6 are ordinary codes, so ADMIN has them all; the five flags checked next are
    // restrictions, so ADMIN has none of them.
    EXPECT_TRUE(CurOperator.Power_P1 && CurOperator.Power_P2 && CurOperator.Power_P3 && CurOperator.Power_P4
                && CurOperator.Power_P5 && CurOperator.Power_P6);
    EXPECT_FALSE(CurOperator.Power_VT || CurOperator.Power_XF || CurOperator.Power_WO || CurOperator.Power_WN
                 || CurOperator.Power_WM);

    // An operator without a row ends with an empty name and group, so nothing of an earlier
    // operator stays behind.
    TDBVarUnit::LoadOperator(QStringLiteral("GHOST"));
    EXPECT_TRUE(CurOperator.Operator_Name.isEmpty());
    EXPECT_TRUE(CurOperator.Group_ID.isEmpty());
}

// VI restricts: an operator whose group holds it may touch only data entered under the own name.
// OP1 is therefore refused 李四's data, while OP2, whose group has no rights at all, may work on
// anyone's.
TEST(Rights, CheckOwnData)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    seedRights();
    ScriptedMessages msgs;
    TDBVarUnit::LoadOperator(QStringLiteral("ADMIN"));
    EXPECT_TRUE(TDBVarUnit::CheckOwnData(QStringLiteral("别人")));
    TDBVarUnit::LoadOperator(QStringLiteral("OP1"));  // group G1 holds VI
    // The owner is compared with the operator's name, not the ID, and in the form LoadOperator
    // left it: trimmed and cut to ten characters.
    EXPECT_TRUE(TDBVarUnit::CheckOwnData(CurOperator.Operator_Name));
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_FALSE(TDBVarUnit::CheckOwnData(QStringLiteral("李四")));
    EXPECT_EQ(msgs.last(), QStringLiteral("对不起，权限不够，您只能操作以您身份录入的数据！"));
    EXPECT_EQ(msgs.shown.last().kind, MsgKind::Warning);
    msgs.clear();
    TDBVarUnit::LoadOperator(QStringLiteral("OP2"));  // no VI
    EXPECT_TRUE(TDBVarUnit::CheckOwnData(QStringLiteral("张三")));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(Rights, CurrentCompanyUnitBox)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // Unit 02 goes in before 01, so that getting 01 below proves the choice is by key and not by
    // order of insertion.
    exec(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,LeaguerCard_Pre) values('02','分店','FD')"));
    exec(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,LeaguerCard_Pre) values('01',' 总店 ','ZD')"));
    TDBVarUnit::LoadOperator(QStringLiteral("ADMIN"));
    TDBVarUnit::CurComUnit_ID.clear();
    TDBVarUnit::CurComUnit_Name.clear();

    // Without a main window nothing changes.
    TDBVarUnit::LoadCurComUnit();
    EXPECT_TRUE(TDBVarUnit::CurComUnit_ID.isEmpty());

    auto* main = new TMain_F;
    // LoadCurComUnit fills in a unit only while the name box is empty, so both boxes are emptied
    // first.
    main->eCurComUnit_ID->clear();
    main->eCurComUnit_Name->clear();
    TDBVarUnit::LoadCurComUnit();
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("01"));
    EXPECT_EQ(TDBVarUnit::CurComUnit_Name, QStringLiteral("总店"));
    EXPECT_EQ(TDBVarUnit::LeaguerCard_Pre, QStringLiteral("ZD"));
    EXPECT_EQ(main->eCurComUnit_ID->text(), QStringLiteral("01"));
    EXPECT_EQ(main->eCurComUnit_Name->text(), QStringLiteral("总店"));
    // A name already shown is kept.
    TDBVarUnit::LoadCurComUnit();
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("01"));

    // A change of the ID box loads that unit.
    main->eCurComUnit_ID->setText(QStringLiteral("02"));
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("02"));
    EXPECT_EQ(TDBVarUnit::CurComUnit_Name, QStringLiteral("分店"));
    EXPECT_EQ(TDBVarUnit::LeaguerCard_Pre, QStringLiteral("FD"));
    EXPECT_EQ(main->eCurComUnit_Name->text(), QStringLiteral("分店"));

    // The lookup: refused while a child window is open, otherwise the picked unit.
    int picks = 0;
    // Stands in for the lookup window: it counts its calls and returns the ID followed by the
    // name.
    HookStub picker(hooks::shared::PickComUnit, [&picks] {
        ++picks;
        return QStringList{QStringLiteral("01"), QStringLiteral("总店")};
    });
    TMVarsForms::OpenForms << QStringLiteral("InMemoNew_F");
    TDBVarUnit::PickCurComUnit();
    // The check for open windows comes before the lookup, so the picker is not even started and
    // unit 02 stays.
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(msgs.last(), QStringLiteral("请先关闭其它所有子窗体，然后再执行此功能！"));
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("02"));
    TMVarsForms::OpenForms = QStringList{QStringLiteral("SysIni_F")};  // the one window that does not count
    TDBVarUnit::PickCurComUnit();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("01"));
    EXPECT_EQ(main->eCurComUnit_Name->text(), QStringLiteral("总店"));
    TMVarsForms::OpenForms.clear();
    // The next test needs to run with no main window, so this one must not outlive the test.
    delete main;
}

// The current unit as the services load and show it, with no main window.
TEST(Rights, CurrentCompanyUnitOnTheShell)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // Two characters more than the 30 the navigator shows before its dots, so 03 appears there as
    // 33 characters and in full in the unit box.
    const QString longName = QString(32, QChar(0x5E97));  // 32 characters
    exec(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,LeaguerCard_Pre) values('02','分店','FD')"));
    exec(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,LeaguerCard_Pre) values('01',' 总店 ','ZD')"));
    exec(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,LeaguerCard_Pre) values('03',?,'')"), {longName});
    TDBVarUnit::CurComUnit_ID.clear();
    TDBVarUnit::CurComUnit_Name.clear();
    // Takes the place of the main window: with it present LoadCurComUnit does its work, and what
    // would be displayed is recorded in its fields.
    RecordingShell shown;

    // The steps build on one another and must stay in order: the second finds the unit the first
    // one left. The last shows that an unknown ID still becomes the current one, with name and
    // card prefix emptied instead of kept from 03.
    const struct {
        std::function<void()> act;
        QString id;    // current and shown
        QString name;  // current and shown in the unit box
        QString navigator;
        QString cardPrefix;
    } steps[] = {
        // An empty unit box takes the first unit by its key.
        {[] { TDBVarUnit::LoadCurComUnit(); }, QStringLiteral("01"), QStringLiteral("总店"), QStringLiteral("总店"), QStringLiteral("ZD")},
        // A unit already shown is kept.
        {[] { TDBVarUnit::LoadCurComUnit(); }, QStringLiteral("01"), QStringLiteral("总店"), QStringLiteral("总店"), QStringLiteral("ZD")},
        {[] { TDBVarUnit::CurComUnitIDChanged(QStringLiteral("02")); }, QStringLiteral("02"), QStringLiteral("分店"),
         QStringLiteral("分店"), QStringLiteral("FD")},
        // The navigator cuts a long name.
        {[] { TDBVarUnit::CurComUnitIDChanged(QStringLiteral("03")); }, QStringLiteral("03"), longName,
         longName.left(30) + QStringLiteral("..."), QString()},
        {[] { TDBVarUnit::CurComUnitIDChanged(QStringLiteral("99")); }, QStringLiteral("99"), QString(), QString(), QString()},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(TDBVarUnit::CurComUnit_ID, steps[i].id) << i;
        EXPECT_EQ(TDBVarUnit::CurComUnit_Name, steps[i].name) << i;
        EXPECT_EQ(TDBVarUnit::LeaguerCard_Pre, steps[i].cardPrefix) << i;
        // The shell must agree with the global values after each step, so a change that updates
        // just one side fails here.
        EXPECT_EQ(shown.unitId, steps[i].id) << i;
        EXPECT_EQ(shown.unitName, steps[i].name) << i;
        EXPECT_EQ(shown.navigatorUnit, steps[i].navigator) << i;
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

}  // namespace PRADOMI_TEST_FILE
