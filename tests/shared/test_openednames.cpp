// An opener that drives a real window by a name the window lacks is reported (logged, and the
// running test fails); the placeholder of an absent module takes every name silently as before.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "core/missingname.h"
#include "core/placeholderform.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"

namespace PRADOMI_TEST_FILE {

// A real window: one button, Qt's own properties and slots.
struct RealWindow {
    // Controls are looked up by object name, so the names set here are the ones the cases may use.
    // Both controls are children of the window, which deletes them.
    RealWindow()
    {
        auto* ok = new QPushButton(QStringLiteral("确定"), &window);
        ok->setObjectName(QStringLiteral("btnOK"));
        auto* grid = new QTableWidget(2, 2, &window);
        grid->setObjectName(QStringLiteral("StringGrid1"));
    }
    QWidget window;
};

// Takes the program's watcher out of force for the length of a test, so that a missing name can be
// examined as data without failing the test that provokes it.
class OpenedNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting a watcher returns the one before it, which is kept for TearDown. Names left over
        // from earlier tests are then drained, or the first case would see them.
        previous = SetMissingNameWatcher({});
        TakeMissingNames();
    }
    void TearDown() override { SetMissingNameWatcher(previous); }
    MissingNameWatcher previous;
};

TEST_F(OpenedNames, EveryOperationOnAMissingNameIsReportedOnce)
{
    RealWindow real;
    const shared::OpenedWindow w(&real.window);
    // An empty report means that the step must leave no trace; otherwise it is the exact text
    // expected.
    struct Case {
        const char* what;
        std::function<void()> step;
        QString report;  // empty: the name is there
    };
    const QString cls = QStringLiteral("QWidget: ");
    // The first four rows use names that exist and guard against false reports. Method reports end
    // in the number of arguments: update exists without arguments, so calling it with three is
    // reported as "update/3", although the name itself is known.
    const QList<Case> cases{
        {"present button", [&] { w.hide(QStringLiteral("btnOK")); }, {}},
        {"present grid", [&] { w.lineGrid(QStringLiteral("StringGrid1"), {}, 1); }, {}},
        {"declared property", [&] { w.setField("windowTitle", QStringLiteral("x")); }, {}},
        {"own slot", [&] { w.call("update"); }, {}},
        {"hide", [&] { w.hide(QStringLiteral("btnNone")); }, cls + QStringLiteral("no control btnNone")},
        {"enable", [&] { w.enable(QStringLiteral("btnNone")); }, cls + QStringLiteral("no control btnNone")},
        {"setText", [&] { w.setText(QStringLiteral("lNone"), QStringLiteral("x")); }, cls + QStringLiteral("no control lNone")},
        {"text", [&] { w.text(QStringLiteral("eNone")); }, cls + QStringLiteral("no control eNone")},
        {"press", [&] { w.press(QStringLiteral("btnAddx")); }, cls + QStringLiteral("no control btnAddx")},
        {"readOnly", [&] { w.setReadOnly(QStringLiteral("eNone")); }, cls + QStringLiteral("no control eNone")},
        {"grid", [&] { w.lineGrid(QStringLiteral("StringGrid9"), {}, 1); }, cls + QStringLiteral("no control StringGrid9")},
        {"field", [&] { w.setField("OpenMod", QStringLiteral("E")); }, cls + QStringLiteral("no property OpenMod")},
        {"method", [&] { w.call("LoadRecrod", {QVariantMap()}); }, cls + QStringLiteral("no method LoadRecrod/1")},
        {"method arity", [&] { w.call("update", {1, 2, 3}); }, cls + QStringLiteral("no method update/3")},
        {"shown by launcher", [&] { shared::SetControlShown(&real.window, QStringLiteral("NNone"), false); },
         cls + QStringLiteral("no control NNone")},
    };
    for (const Case& c : cases) {
        c.step();
        const QStringList expected = c.report.isEmpty() ? QStringList() : QStringList{c.report};
        // Taking the names also empties the list, so each case starts clean. Comparing the whole
        // list, not searching it, is what proves a single report per step.
        EXPECT_EQ(TakeMissingNames(), expected) << c.what;
    }
}

TEST_F(OpenedNames, PlaceholderTakesEveryNameSilently)
{
    TPlaceholderForm placeholder(QStringLiteral("TNotBuilt_F"), QString());
    const shared::OpenedWindow w(&placeholder);
    w.hide(QStringLiteral("btnNone"));
    w.setText(QStringLiteral("lNone"), QStringLiteral("x"));
    w.press(QStringLiteral("btnAdd"), QStringLiteral("新增"));
    w.setField("OpenMode", QStringLiteral("E"));
    // The placeholder claims success for a method it does not have, and the grid below is not
    // null, so an opener can carry on as with a real window.
    EXPECT_TRUE(w.call("LoadRecord", {QVariantMap{{QStringLiteral("ID"), 1}}}));
    EXPECT_NE(w.lineGrid(QStringLiteral("StringGrid1"), {QStringLiteral("序号")}, 2), nullptr);
    shared::SetControlShown(&placeholder, QStringLiteral("NNone"), false);
    EXPECT_EQ(TakeMissingNames(), QStringList());
}

// Makes exactly one wrong call, since the macro that runs it accepts one failure and no more.
void pressWrongName()
{
    RealWindow real;
    shared::OpenedWindow(&real.window).press(QStringLiteral("btnSvae"));
}

// A plain TEST on purpose: the fixture above would remove the watcher that has to raise the
// failure.
TEST(OpenedNamesInTests, AWrongNameFailsTheTestThatDroveIt)
{
    // The test program's own watcher is in force here.
    EXPECT_NONFATAL_FAILURE(pressWrongName(), "QWidget: no control btnSvae");
    // The report is still stored after the failure was caught; it is dropped so that it does not
    // reach a later test.
    TakeMissingNames();
}

} // namespace PRADOMI_TEST_FILE
