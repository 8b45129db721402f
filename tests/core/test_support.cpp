// The test scaffolding itself: the global records come back, the window driver types and clicks
// as a user, and answers modal windows in turn.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"

namespace PRADOMI_TEST_FILE {

TEST(GlobalsGuard, PutsBackRecordsAndTheFieldsOfTheSameServiceObjects)
{
    TDBVar dbvar;
    // DBVar is a global pointer and dbvar lives on this stack, so the former pointer is kept here
    // and put back as the last step.
    TDBVar* const keep = DBVar;
    DBVar = &dbvar;
    SysPara.ViewHold = QStringLiteral("N");
    ::Setup.DBType = QStringLiteral("FB");
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    CodeResult.crFields = QStringList{QStringLiteral("a")};
    SQLLang = TSQLLang::forBackEnd(true);
    TMVarsFormat::ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    DBVar->CurComUnit_ID = QStringLiteral("01");
    {
        // The same globals get other values in this block, so a record the guard missed would
        // still show them after the closing brace, where its destructor has run.
        GlobalsGuard guard;
        SysPara.ViewHold = QStringLiteral("Y");
        ::Setup.DBType = QStringLiteral("SQL");
        CurOperator.Operator_ID = QStringLiteral("OP9");
        CodeResult.crFields = QStringList{QStringLiteral("x")};
        SQLLang = TSQLLang::forBackEnd(false);
        TMVarsFormat::ShortDateFormat = QStringLiteral("dd/MM/yyyy");
        DBVar->CurComUnit_ID = QStringLiteral("02");
        DBVar->InKind = QLatin1Char('Y');
    }
    EXPECT_EQ(SysPara.ViewHold, QStringLiteral("N"));
    EXPECT_EQ(::Setup.DBType, QStringLiteral("FB"));
    EXPECT_EQ(CurOperator.Operator_ID, QStringLiteral("ADMIN"));
    EXPECT_EQ(CodeResult.crFields, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(SQLLang.firebird);
    EXPECT_EQ(TMVarsFormat::ShortDateFormat, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(DBVar->CurComUnit_ID, QStringLiteral("01"));
    // InKind was not set before the guard, so the null character it started with has to come back
    // too.
    EXPECT_TRUE(DBVar->InKind.isNull());

    // The fields of TDBVar are the run's, shared by every object: put back also when another
    // object was put in place during the guard's life (which started them from their defaults).
    {
        // guard is declared before other and so outlives it. restore() is called by hand to check
        // the result while other still exists.
        GlobalsGuard guard;
        TDBVar other;
        EXPECT_TRUE(other.CurComUnit_ID.isEmpty());
        other.CurComUnit_ID = QStringLiteral("03");
        DBVar = &other;
        guard.restore();
        EXPECT_EQ(DBVar->CurComUnit_ID, QStringLiteral("01"));
        // DBVar must leave other before the block ends, because other is destroyed there.
        DBVar = &dbvar;
    }
    DBVar = keep;
}

namespace {

// A dialog with a number box and two buttons; OK accepts, the second is disabled.
struct Form : QDialog {
    // The widgets are children of the dialog, which deletes them. The QDialog base is already
    // built when these initialisers run, so it can be their parent.
    QLineEdit* eNum = new QLineEdit(this);
    QLineEdit* eName = new QLineEdit(this);
    QPushButton* btnOK = new QPushButton(QStringLiteral("确定"), this);
    QPushButton* btnOff = new QPushButton(QStringLiteral("关"), this);
    // Gets one entry per textChanged signal of eName, which shows in what steps the text arrived.
    QStringList changes;
    Form()
    {
        // The tests look the widgets up by these object names, so renaming one here breaks them.
        eNum->setObjectName(QStringLiteral("eNum"));
        eName->setObjectName(QStringLiteral("eName"));
        btnOK->setObjectName(QStringLiteral("btnOK"));
        btnOff->setObjectName(QStringLiteral("btnOff"));
        btnOff->setEnabled(false);
        eNum->setValidator(new QIntValidator(0, 999, eNum));
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{eNum, eName, btnOK, btnOff})
            l->addWidget(w);
        connect(eName, &QLineEdit::textChanged, this, [this](const QString& t) { changes << t; });
        connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
        // Rejecting hides the dialog, so a click that got through to the disabled button would
        // show in isVisible().
        connect(btnOff, &QPushButton::clicked, this, &QDialog::reject);
    }
};

Form* g_form = nullptr;  // for the failure checks, which take no locals

} // namespace

TEST(FormDriver, TypesThroughValidatorsAndHandlersAndClicksOnlyWhatAUserCan)
{
    Form f;
    f.show();
    FormDriver d(&f);
    // The validator refuses the two letters, which leaves 123, and type() still returns true.
    EXPECT_TRUE(d.type("eNum", QStringLiteral("1a2b3")));
    EXPECT_EQ(f.eNum->text(), QStringLiteral("123"));
    EXPECT_TRUE(d.type("eNum", QStringLiteral("45")));  // replaces the box's text
    EXPECT_EQ(f.eNum->text(), QStringLiteral("45"));
    d.type("eName", QStringLiteral("张三"));
    // Two entries for two characters: text set in one go would have left a single one.
    EXPECT_EQ(f.changes, QStringList({QStringLiteral("张"), QStringLiteral("张三")}));
    EXPECT_FALSE(d.click("btnOff"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(d.click("btnOK"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    g_form = &f;
    // The macro passes only if the statement gives exactly one nonfatal failure with this text, so
    // type() below must not add a second one to that of the lookup.
    EXPECT_NONFATAL_FAILURE(FormDriver(g_form).find("eMissing"), "eMissing found 0 times");
    EXPECT_NONFATAL_FAILURE(FormDriver(g_form).type("eMissing", QStringLiteral("1")), "eMissing found 0 times");
    g_form = nullptr;
}

TEST(FormDriver, AnswersTheModalWindowsInTurnAndReportsOneThatNeverOpened)
{
    // Declared outside the block because the handlers hold it by reference and it is read after
    // the driver is gone.
    QStringList seen;
    {
        FormDriver d;
        // The handler is registered before exec(), which blocks until the dialog closes; from then
        // on only a handler can act on the window.
        d.whenModal<QDialog>([&seen](QDialog* w) {
            seen << QStringLiteral("outer");
            FormDriver inner;
            inner.whenModal([&seen](QWidget* m) {
                seen << QStringLiteral("inner");
                FormDriver(m).click("btnOK");
            });
            // This window opens while outer.exec() is still on the stack. The inner handler closes
            // it, nested.exec() returns, and only then is the outer form filled and accepted.
            Form nested;
            nested.exec();
            FormDriver(w).type("eName", QStringLiteral("x"));
            FormDriver(w).click("btnOK");
        });
        Form outer;
        EXPECT_EQ(outer.exec(), QDialog::Accepted);
        EXPECT_EQ(outer.eName->text(), QStringLiteral("x"));
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("outer"), QStringLiteral("inner")}));
    // The temporary driver is destroyed at the end of the statement with its handler unused, and
    // the failure has to be reported by then.
    EXPECT_NONFATAL_FAILURE(FormDriver().whenModal([](QWidget*) {}), "never opened");
}

}  // namespace PRADOMI_TEST_FILE
