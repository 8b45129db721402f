// Field and list choices: the query forms' value picker by field, the list, audit-state and date
// choosers, the alternative-model goods, and the login's and main window's pickers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include "core/datepopup.h"
#include "core/hooks/shared.h"
#include "core/listchooser.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tlog_f.h"
#include "core/tmain_f.h"
#include "core/tsyspara.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "shared/pickers/fieldchoices.h"
#include "support/hookstub.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace pickfix;

// ASSERT_TRUE leaves only this helper, not the test that called it, so a failed statement is
// reported with its text and the test still runs on.
void exec(const QString& sql) { ASSERT_TRUE(TMVarsSql::ExecSqlTran(sql)) << qPrintable(sql); }

// CodeResult is a global that the pickers fill, so a value left by an earlier choice would look
// like the outcome of the next one.
void clearResult()
{
    CodeResult = TCodeResult();
    // Two empty entries stand for "nothing chosen": UnknownFieldOpensNothing compares the whole
    // list with {"", ""} to show that it was not touched.
    CodeResult.crFields = QStringList{QString(), QString()};
}

// gtest builds a new fixture for each test, so the schema database and the list of shown messages
// start afresh, while the globals have to be reset by hand in SetUp.
class FieldChoices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs its statements
        // without a working database.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // The whole operator is replaced before the two names are set, so that no group or other
        // field set by an earlier test stays behind.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        clearResult();
    }
    SchemaDatabase db;
    ScriptedMessages msgs;
};

} // namespace

// Each field opens its picker on the statement of its table; the text is passed where the table says.
TEST_F(FieldChoices, ValuePickerByField)
{
    // Every case passes the text "x"; initText is what the picker's edit box must then hold,
    // either "x" where the field hands the text on or empty where it drops it.
    struct Case {
        const char* field;
        QString sqlStart;
        QString initText;
    };
    // For example ProductType_Name opens with "x" in the edit box, while Client_Name opens with an
    // empty one although it was given the same "x".
    const QList<Case> cases{
        {"CardType_Name", " select * from cCardType", ""},
        {"CertifiType_Name", " select CertifiType_ID,CertifiType_Name from cCertifiType", ""},
        {"Client_Property", " select distinct Client_Property from aClient", ""},
        {"Cs_Seller", " select distinct Co_Seller from aOutMemo", ""},
        {"Input_Man", " select Operator_ID,Operator_Name from sOperator", ""},
        {"SupplyType_Name", " select * from cSupplyType", ""},
        {"MidType_Name", " select * from V_cMidType", ""},
        {"oBizType_Name", " select * from coBizType", ""},
        {"oBillType_Name", " select * from coBillType", ""},
        {"iBillType_Name", " select * from ciBillType", ""},
        {"TrafficMode_Name", " select * from cTrafficMode", ""},
        {"ProductType_Name", " select * from cProductType", "x"},
        {"MaterialBigType_Name", " select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType", "x"},
        {"MaterialTinyType_Name", " select * from V_cMaterialTinyType", "x"},
        {"EarnType_Name", " select * from cEarnType", "x"},
        {"PayType_Name", " select * from cPayType", "x"},
        {"MaterialUnit_Name", " select * from cMaterialUnit", "x"},
        {"ComUnit_Name", " select * from cComUnit", ""},
        {"SupplierCom_Name", " select SupplierCom_ID,SupplierCom_Name,csPay_EndDays", ""},
        {"StorePos_Name", " select * from V_aStorePos", ""},
        {"Client_Name", " select Client_ID, Client_Name", ""},
        {"Enrollment_Name", " select * from cEnrollment", "x"},
        {"EduDegree_Name", " select * from cEduDegree", "x"},
        {"Metier_Name", " select * from cMetier", "x"},
        {"FamilyStructrue_Name", " select * from cFamilyStructrue", "x"},
        {"FamilyMInclude_Name", " select * from cFamilyMInclude", "x"},
        {"Province_Name", " select Province_ID,Province_Abbr,Province_Name from cProvince", ""},
        {"City_Name", " select * from V_cCity", ""},
        {"ClientType_Name", " select ClientType_ID,ClientType_Name from cClientType", "x"},
        {"Color_Name", " select * from cColor", "x"},
        {"AmtMode_Name", " select * from cAmtMode", ""},
        {"ReagentType_Name", " select * from cReagentType", ""},
        {"SelfDefKind_Name", " select * from cSelfDefKind", ""},
        {"MateKind_Name", " select * from cMateKind", ""},
        {"MediKind_Name", " select * from cMediKind", ""},
    };
    for (const Case& c : cases) {
        QString sql, init;
        // The second lambda opens the picker and the first acts on it while it is open, so the
        // order of the arguments is not the order in which they run.
        withPicker(
            [&](TPopCode_F* w) {
                // The statement and the text are copied out before reject, so that the checks
                // after the call do not depend on the picker still existing.
                sql = w->BaseSql;
                init = w->Edit_Code->text();
                w->reject();
            },
            [&] {
                hooks::shared::PickFieldValue(QLatin1String(c.field), QStringLiteral("x"));
                return true;
            });
        // Only the start of the statement is compared, its leading blank included; the columns,
        // conditions and ordering that follow may change without breaking the test.
        EXPECT_TRUE(sql.startsWith(c.sqlStart)) << c.field << ": " << qPrintable(sql);
        EXPECT_EQ(init, c.initText) << c.field;
        // The result is not cleared between the cases, so this also shows that none of the
        // rejected pickers so far has left a code behind.
        EXPECT_TRUE(CodeResult.crFields.value(0).isEmpty()) << c.field;
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());

    // A chosen row: the code in [0], the name in [1].
    exec(QStringLiteral("delete from cClientType;"
                        "insert into cClientType(ClientType_ID,ClientType_Name) values('07','批发');"));
    // The row is chosen by its ClientType_ID, and the empty text passed below leaves the picker
    // without an initial entry.
    withPicker([](TPopCode_F* w) { choose(w, "ClientType_ID", QStringLiteral("07")); },
               [] {
                   hooks::shared::PickFieldValue(QStringLiteral("ClientType_Name"), QString());
                   return true;
               });
    // Only the first two entries are compared, so further columns of the chosen row in crFields
    // would not matter here.
    EXPECT_EQ(CodeResult.crFields.mid(0, 2), QStringList({"07", "批发"}));

    // The goods name goes to the goods picker in its dictionary mode.
    QStringList goods;
    // The stub records text, filter and mode one after another in a flat list, so one call gives
    // three entries and a second call would show up as six.
    HookStub stub(hooks::shared::PickGoods, [&goods](const QString& text, const QString& filter, QChar mode) {
        goods << text << filter << QString(mode);
    });
    // The "x" passed here does not reach the goods picker: the expected call has an empty text, an
    // empty filter and the mode M.
    shared::PickFieldValue(QStringLiteral("Material_Name"), QStringLiteral("x"));
    EXPECT_EQ(goods, QStringList({"", "", "M"}));
}

TEST_F(FieldChoices, ListChoicesGiveTheirCodes)
{
    // The caption expected for Use_Flag, 商品号状态, begins with this title, so it is fixed here and
    // not left to the parameters in force.
    SysPara.GoodsTitle = QStringLiteral("商品");
    struct Case {
        const char* field;
        QString entry;  // empty: cancel
        QString code;
        QString word;
        QStringList shown;  // caption, then entries
    };
    const QStringList useFlag{"商品号状态", "使用", "禁用", "作废"};
    const QStringList yesNo{"是 or 否", "是", "否"};
    const QStringList audit{"请选择", "通过", "不通过", "未审核"};
    // Cancelling is not the same for each field: Use_Flag and Audit_State give an empty code,
    // while IsODC gives N with an empty word.
    const QList<Case> cases{
        {"Use_Flag", "禁用", "S", "禁用", useFlag},
        {"Use_Flag", "作废", "N", "作废", useFlag},
        {"Use_Flag", "使用", "Y", "使用", useFlag},
        {"Use_Flag", "", "", "", useFlag},
        {"IsODC", "是", "Y", "是", yesNo},
        {"IsODC", "", "N", "", yesNo},
        {"Is_ReVisit", "否", "N", "否", yesNo},
        {"Audit_State", "未审核", "I", "未审核", audit},
        {"Audit_State", "通过", "V", "通过", audit},
        {"Audit_State", "不通过", "U", "不通过", audit},
        {"Audit_State", "", "", "", audit},
    };
    for (const Case& c : cases) {
        // Without this the cancelled Use_Flag case would start with the Y and 使用 of the case
        // before it and could not show what cancelling gives.
        clearResult();
        QStringList shown;
        FormDriver d;
        // The handler has to be set before PickFieldValue is called, since that call returns only
        // after the modal chooser has been closed.
        d.whenModal<TcListBox_F>([&](TcListBox_F* w) {
            shown << w->windowTitle();
            for (int i = 0; i < w->ListBox1->count(); ++i)
                shown << w->ListBox1->item(i)->text();
            EXPECT_EQ(w->minimumSize(), w->maximumSize());  // fixed size
            // A second chooser is not opened while this one shows.
            shared::ShowListChoice(QStringLiteral("again"), {QStringLiteral("a")}, {});
            // A cancelled case returns here, before an entry is looked up and confirmed.
            if (c.entry.isEmpty()) {
                w->btnCancelClick();
                return;
            }
            // The match has to be exact: a search for 通过 as a part of the text would also find
            // 不通过.
            w->ListBox1->setCurrentItem(w->ListBox1->findItems(c.entry, Qt::MatchExactly).value(0));
            w->btnOKClick();
        });
        shared::PickFieldValue(QLatin1String(c.field), QString());
        // This also proves that the chooser opened, because the list stays empty when the handler
        // never runs.
        EXPECT_EQ(shown, c.shown) << c.field;
        EXPECT_EQ(CodeResult.crFields.value(0), c.code) << c.field << " " << qPrintable(c.entry);
        EXPECT_EQ(CodeResult.crFields.value(1), c.word) << c.field << " " << qPrintable(c.entry);
    }
}

TEST_F(FieldChoices, UnknownFieldOpensNothing)
{
    bool opened = false;
    // A modal dialog runs its own event loop, in which this timer still fires; a dialog opened by
    // mistake is therefore noted and closed and does not hang the test.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    watch.start(10);
    shared::PickFieldValue(QStringLiteral("Bill_Date"), QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(CodeResult.crFields, QStringList({"", ""}));
}

TEST_F(FieldChoices, DateChooser)
{
    // This is the date the chooser must fall back on when the text gives none, fixed so that the
    // expected results do not depend on the day of the run.
    TMVarsFormat::LogDateValue = QDate(2023, 6, 15);
    struct Case {
        const char* text;
        QDate start;
        bool confirm;
        QString result;
    };
    // Blanks around the text are ignored; 2024-13-45 has no such month and starts at 2023-06-15,
    // as the empty text does. The last case has a valid start but is cancelled, so it gives an
    // empty result.
    const QList<Case> cases{
        {"2024-03-05", QDate(2024, 3, 5), true, "2024-03-05"},
        {" 2024-03-05 ", QDate(2024, 3, 5), true, "2024-03-05"},
        {"2024-13-45", QDate(2023, 6, 15), true, "2023-06-15"},
        {"", QDate(2023, 6, 15), true, "2023-06-15"},
        {"2024-03-05", QDate(2024, 3, 5), false, ""},
    };
    for (const Case& c : cases) {
        // A default QDate is invalid and equals no expected start, so a chooser that never opens
        // fails the check.
        QDate start;
        QString title;
        FormDriver d;
        d.whenModal<TPopDate_F>([&](TPopDate_F* w) {
            start = w->eSelect_Date->date();
            title = w->windowTitle();
            // The date is not edited before confirming, so the result is the start date written as
            // year-month-day.
            c.confirm ? w->btnOKClick() : w->btnCancelClick();
        });
        EXPECT_EQ(shared::PickDate(QLatin1String(c.text)), c.result) << c.text;
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(title, QStringLiteral("选择日期"));
    }
}

TEST_F(FieldChoices, AlternativeModelGoods)
{
    QStringList calls;
    HookStub stub(hooks::shared::PickGoods, [&calls](const QString& text, const QString& filter, QChar mode) {
        calls << text << filter << QString(mode);
    });
    // With no alternative models there is nothing to filter by: the goods picker is not called and
    // exactly one message is shown.
    shared::PickAltModelGoods(QStringLiteral("M1"), QString());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{"当前记录的可替代型号不能为空"});
    // The list is split at the comma and each part quoted with its apostrophe doubled, so A1,B'2
    // becomes ('A1','B''2'). The goods M'1 itself is excluded as 'M''1', and the picker gets no
    // text and the mode K.
    shared::PickAltModelGoods(QStringLiteral("M'1"), QStringLiteral("A1,B'2"));
    EXPECT_EQ(calls, QStringList({"", " and Material_Pattern in ('A1','B''2') and Material_ID<>'M''1' ", "K"}));
}

// The login's operator button and the main window's unit box pick through the real pickers.
TEST_F(FieldChoices, LoginOperatorAndUnitBox)
{
    // The operators are emptied first, so that B2 is the only one beginning with B; the unit 02
    // differs from the current unit 01 set in SetUp.
    exec(QStringLiteral("delete from sOperator;"
                        "insert into sOperator(Operator_ID,Operator_Name,Pwd) values('A1','甲','x');"
                        "insert into sOperator(Operator_ID,Operator_Name,Pwd) values('B2','乙','x');"
                        "insert into cComUnit(ComUnit_ID,ComUnit_Name,Com_Abbr) values('02','分店','FD');"));
    {
        Tlog_F log;
        log.eOperator_ID->setText(QStringLiteral("B"));
        withPicker(
            [](TPopCode_F* w) {
                // The login's text arrives in the picker, and confirming at once without choosing
                // a row gives B2 and not A1, so the text decides the row.
                EXPECT_EQ(w->Edit_Code->text(), QStringLiteral("B"));
                w->btnOKClick();
            },
            [&log] {
                log.eOperator_IDBtn->click();
                return true;
            });
        EXPECT_EQ(log.eOperator_ID->text(), QStringLiteral("B2"));
        EXPECT_EQ(log.eOperator_Name->text(), QStringLiteral("乙"));
    }
    // The EXPECT checks below do not leave the test when they fail, so the delete at the end is
    // still reached.
    auto* main = new TMain_F;
    withPicker([](TPopCode_F* w) { choose(w, "ComUnit_ID", QStringLiteral("02")); },
               [main] {
                   main->btnCurComUnit_ID->click();
                   return true;
               });
    // The choice has to change both the global unit, which was 01 until now, and the name shown in
    // the window.
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("02"));
    EXPECT_EQ(main->eCurComUnit_Name->text(), QStringLiteral("分店"));
    delete main;
}

} // namespace PRADOMI_TEST_FILE
