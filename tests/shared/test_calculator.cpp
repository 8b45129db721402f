// The calculators: the running total and its edge cases, the expression page's own evaluator, the
// tax and fee formulas, and the windows driven by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "shared/tools/calculator.h"
#include "shared/tools/tcaculator_f.h"
#include "support/programfolder.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace shared;

// Expected amounts are built with FormatAmt, so the tables below state the formulas' numbers and
// leave digits and separators to the formatter.
QString amt(double v) { return TMVarsFormat::FormatAmt(v); }

// Enters one line as a user would: the keys arrive one at a time, so the box's own filter sees
// each of them, and Return hands the line over.
void typeLine(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // setText bypasses the keyboard and leaves the cursor at the end, so the typed keys land
    // behind the blank. The window puts the same blank back after Return.
    edit->setText(QStringLiteral(" "));
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// Each case is a chain: the text shown after one step is passed in as the total for the next.
TEST(Calculator, RunningTotalSteps)
{
    ScratchServices services;
    struct Step {
        const char* input;
        const char* result;   // the result line after the step
        const char* status;   // empty: not checked
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    };
    const QString hint = QStringLiteral(" 加(+) 减(-) 乘(*) 除(/) 求余(%) ");
    // The total goes on from the two-decimal text, not from an exact value: 10 / 3 shows 3.33, and
    // times 3 that gives 9.99, not 10.00. In the first case 300 % 7 leaves 6, as 42 * 7 is 294.
    // Refused input keeps the total, so 100.00 still stands after *1.2.3.
    const QList<Case> cases{
        {"add, times, remainder", {{"100", "100.00", ""}, {"*3", "300.00", ""}, {"%7", "6.00", ""}}},
        {"minus on an empty total", {{"-50", "-50.00", ""}}},
        {"zero ignored", {{"100", "100.00", ""}, {"0", "100.00", ""}, {"+0", "100.00", ""}}},
        {"goes on from the shown value", {{"10", "10.00", ""}, {"/3", "3.33", ""}, {"*3", "9.99", ""}}},
        {"c clears", {{"100", "100.00", ""}, {"C", "", ""}, {"5", "5.00", ""}}},
        {"thousands", {{"1000", "1,000.00", ""}, {"*1000", "1,000,000.00", ""}, {"+1", "1,000,001.00", ""}}},
        {"bad input", {{"100", "100.00", ""}, {"*1.2.3", "100.00", "输入错误"}, {"%0.3", "100.00", "输入错误"}}},
        {"empty input", {{"", "", "请输入操作数"}, {"7", "7.00", ""}, {"", "7.00", "请输入运算符和操作数"}}},
    };
    for (const Case& c : cases) {
        QString shown;
        for (const Step& s : c.steps) {
            // The blank in front imitates the input box, whose text starts with one.
            const RunningTotalStep r = RunningTotal(shown, QStringLiteral(" ") + QString::fromUtf8(s.input));
            // Only Cleared and Calculated change the shown text. With another kind the old total
            // stays and starts the next step.
            if (r.kind == RunningTotalStep::Cleared)
                shown.clear();
            else if (r.kind == RunningTotalStep::Calculated)
                shown = r.result;
            EXPECT_EQ(shown, QString::fromUtf8(s.result)) << c.name << " after " << s.input;
            if (*s.status)
                EXPECT_EQ(r.status, QString::fromUtf8(s.status)) << c.name << " after " << s.input;
            // The hint is checked here for each calculated step, so the table can leave those
            // statuses empty.
            if (r.kind == RunningTotalStep::Calculated)
                EXPECT_EQ(r.status, hint);
        }
    }
    EXPECT_EQ(RunningTotal(QStringLiteral("10.00"), QStringLiteral("/3")).history, QStringLiteral("/3 = 3.33"));
}

TEST(Calculator, ExpressionsAreArithmeticOnly)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Precedence, brackets and a minus sign after an operator are covered: -(2+3)*-2 is -5 * -2 =
    // 10. A remainder by 0.2 is refused like a division by zero, and so are an open bracket, a
    // dangling operator, SQL text and an empty string.
    const QList<Case> cases{
        {"1+2*3", true, 7},        {"(1+2)*3", true, 9},   {"10/4", true, 2.5},     {"-(2+3)*-2", true, 10},
        {"17%5", true, 2},         {"6×7÷2", true, 21},    {" 2 * ( 3 + 4 ) ", true, 14},
        {"1/0", false, 0},         {"5%0.2", false, 0},    {"(1+2", false, 0},      {"1+", false, 0},
        {"select 1 from rdb$database", false, 0},          {"1;drop table aClient", false, 0}, {"", false, 0},
    };
    for (const Case& c : cases) {
        // None of the expected values is -1, so an evaluator that reports success without storing
        // a result fails the comparison.
        double v = -1;
        EXPECT_EQ(EvalArithmetic(QString::fromUtf8(c.text), v), c.ok) << c.text;
        // After a refusal only the return value counts; what is left in v is not part of the
        // contract tested here.
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(Calculator, TaxAndFeeTables)
{
    ScratchServices services;
    struct Income {
        const char* wage;
        QString tax;
    };
    // Tax starts above 2000: 2500 leaves 500, and 5% of that is 25. For 4000 the 175 equals 5% of
    // the first 500 plus 10% of the next 1500. At or below 2000 the text is empty, not a formatted
    // zero.
    for (const Income& c : QList<Income>{{"2500", amt(25)}, {"4000", amt(175)}, {"2000", {}}, {"1500", {}}, {"", {}},
                                         {"9000", amt(7000 * 0.2 - 375)}, {"200000", amt(198000 * 0.45 - 15375)}})
        EXPECT_EQ(IncomeTaxText(QString::fromLatin1(c.wage)), c.tax) << c.wage;

    struct Business {
        const char* income;
        const char* rate;
        QStringList texts;
    };
    // The two surcharges rest on the sale tax, not on the income: 10000 at 5% gives 500, then 5%
    // and 3% of 500 are 25 and 15, together 540. If income or rate is empty, all four texts are
    // empty.
    const QList<Business> business{
        {"10000", "5", {amt(500), amt(25), amt(15), amt(540)}},
        {"10000", "3", {amt(300), amt(15), amt(9), amt(324)}},
        {"", "5", {"", "", "", ""}},
        {"10000", "", {"", "", "", ""}},
    };
    for (const Business& c : business) {
        const BusinessTax t = BusinessTaxTexts(QString::fromLatin1(c.income), QString::fromLatin1(c.rate));
        EXPECT_EQ(QStringList({t.saleTax, t.cityTax, t.eduFee, t.total}), c.texts) << c.income << " " << c.rate;
    }
    EXPECT_EQ(DepreciationText(QStringLiteral("60000")), amt(950));
    EXPECT_EQ(DepreciationText(QString()), QString());
    const WageFees f = WageFeeTexts(QStringLiteral("10000"));
    // The expected parts are 14% and 1.5% of 10000, and the total is their sum, 1550.
    EXPECT_EQ(QStringList({f.weal, f.teach, f.total}), QStringList({amt(1400), amt(150), amt(1550)}));
}

class CalculatorWindows : public ::testing::Test {
protected:
    // Runs before the members below are destroyed, so a window left open by a test goes while the
    // folder, services and messages still exist. A window that a test holds as a local variable is
    // already gone by then and is not deleted twice.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Caculator_F") || w->objectName() == QLatin1String("TaxFeeCal_F"))
                delete w;
    }
    // Members are built in this order and destroyed in reverse, so the program folder exists
    // before the services and outlives them.
    TempProgramFolder folder;
    ScratchServices services;
    ScriptedMessages msgs;
};

TEST_F(CalculatorWindows, KeysOnTheRunningTotalAndOneInstance)
{
    ::Setup.DBType = QStringLiteral("FB");
    hooks::shared::ShowCalculator();
    auto* w = qobject_cast<TCaculator_F*>(QApplication::activeWindow() ? QApplication::activeWindow() : nullptr);
    // The active window depends on the platform and may be null or another window, so the
    // calculator is then looked up among the top-level widgets.
    if (!w)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TCaculator_F*>(top))
                w = c;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("Caculator_F")));
    // Letters never reach the input.
    typeLine(w->eInput, QStringLiteral("1a0b0"));
    typeLine(w->eInput, QStringLiteral("*3"));
    typeLine(w->eInput, QStringLiteral("%7"));
    EXPECT_EQ(w->eResult->text(), QStringLiteral("6.00"));
    // The history has one line per accepted input, oldest first, without the blank that the input
    // box starts with.
    EXPECT_EQ(w->eExpression->toPlainText(), QStringLiteral("100 = 100.00\n*3 = 300.00\n%7 = 6.00"));
    EXPECT_EQ(w->eInput->text(), QStringLiteral(" "));
    typeLine(w->eInput, QStringLiteral("%0.2"));
    EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("输入错误"));
    EXPECT_EQ(w->eResult->text(), QStringLiteral("6.00"));

    // Opened again: the same window with its contents.
    w->hide();
    hooks::shared::ShowCalculator();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->eResult->text(), QStringLiteral("6.00"));
    // The checks on w alone would not notice a second calculator beside it, so the instances are
    // counted.
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        count += qobject_cast<TCaculator_F*>(top) ? 1 : 0;
    EXPECT_EQ(count, 1);

    // The expression page is not there on Firebird.
    EXPECT_EQ(w->PageControl1->count(), 1);
    QTest::mouseClick(w->btnSubject, Qt::LeftButton);
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("TaxFeeCal_F")));
    w->close();
    // Deferred deletes wait for an event loop that the test does not return to, so they are
    // delivered by hand. From here on w must not be used; only the list of open forms is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Caculator_F")));
}

TEST_F(CalculatorWindows, ExpressionPageOnSqlServer)
{
    ::Setup.DBType = QStringLiteral("MS");
    TCaculator_F w;
    // An assertion that stops the test, because the steps below work on the second page.
    ASSERT_EQ(w.PageControl1->count(), 2);
    w.PageControl1->setCurrentIndex(1);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(msgs.last(), QStringLiteral("请输入表达式！"));
    struct Case {
        const char* text;
        const char* shown;
    };
    // This page shows plain numbers, 9 and 2.5, without the two decimals of the running total. A
    // query fragment and a division by zero end in the same error text.
    for (const Case& c : QList<Case>{{"(1+2)*3", "9"},
                                     {"10/4", "2.5"},
                                     {"max(Client_ID) from aClient", "表达式输入错误或值越界，请检查！"},
                                     {"1/0", "表达式输入错误或值越界，请检查！"}}) {
        w.eFigure->setText(QString::fromUtf8(c.text));
        QTest::keyClick(w.eFigure, Qt::Key_Return);
        EXPECT_EQ(w.eResult->text(), QString::fromUtf8(c.shown)) << c.text;
    }
    // Emptying the expression also empties the result, without Return or a button, so no old
    // result stands beside an empty box.
    w.eFigure->clear();
    EXPECT_TRUE(w.eResult->text().isEmpty());
}

TEST_F(CalculatorWindows, TaxFeeInputsTakeNumbersOnly)
{
    TTaxFeeCal_F w;
    EXPECT_EQ(w.ecess->currentText(), QStringLiteral("5"));
    // The filter drops the x and the second point and keeps the other keys, which leaves 100.00.
    QTest::keyClicks(w.eEarnAmt, QStringLiteral("1x00.0.0"));
    EXPECT_EQ(w.eEarnAmt->text(), QStringLiteral("100.00"));
    // The tax follows each change of the text; no button is pressed. Changing the rate below
    // recalculates it from the same 10000.
    w.eEarnAmt->setText(QStringLiteral("10000"));
    EXPECT_EQ(w.eEarnTaxSun->text(), amt(540));
    w.ecess->setCurrentText(QStringLiteral("3"));
    EXPECT_EQ(w.eEarnTaxSun->text(), amt(324));
    QTest::keyClicks(w.eWageAmt, QStringLiteral("4000"));
    EXPECT_EQ(w.eSingleTax->text(), amt(175));
    EXPECT_TRUE(w.eSingleTax->isReadOnly());
    EXPECT_EQ(w.eWageAmt->maxLength(), 15);
}

TEST_F(CalculatorWindows, DesktopCalculatorIsTheConfiguredProgram)
{
    TCaculator_F w;
    // A program that writes where it was started from: the configured one runs, without a shell.
    const QString mark = folder.file(QStringLiteral("ran.txt"));
    const QString program = folder.file(QStringLiteral("mycalc.sh"));
    {
        // The inner block closes the file before the script is started. Unwritten data would be
        // missing otherwise, and Linux refuses to execute a file that is still open for writing.
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(mark).toUtf8());
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // Written after the window was built, so the click has to read the setting at that moment and
    // not a copy from the constructor.
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("CalcProgram"), program);
    QTest::mouseClick(w.btnWinCal, Qt::LeftButton);
    // The program runs on its own, so its mark is awaited for up to 50 * 50 ms = 2.5 seconds, and
    // the loop ends as soon as the file exists.
    for (int i = 0; i < 50 && !QFile::exists(mark); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(mark));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());

    // Missing: the question, and No starts nothing.
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("CalcProgram"), folder.file(QStringLiteral("gone.exe")));
    // The answer is set before the click because the question is asked while the click is being
    // handled.
    msgs.answer(IDNO);
    QTest::mouseClick(w.btnWinCal, Qt::LeftButton);
    EXPECT_EQ(msgs.last(), folder.file(QStringLiteral("gone.exe")) + QStringLiteral(" 文件丢失，要自己查找吗？"));
}

} // namespace PRADOMI_TEST_FILE
