// The steps every reopener shares, on a small test member: refusals before any window, the set-up
// per mode, the size rules, a failing line query and the caller's refresh after a save.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/msghost.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/querylauncher.h"
#include "shared/reopen/reopener.h"
#include "support/operatorrights.h"
#include "support/scriptedmessages.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// Stock-in RK1 (entered by "clerk", 100 should, 100 received, finance booked 30) and RK2 (12.50
// still owed, nothing booked).
const QStringList kRows = {
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, Should_Amt, Real_Amt, "
    "Input_Man) values ('01', 1, 'RK1', 1, 'G1', 2, 100, 100, 'clerk')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, Should_Amt, Real_Amt, "
    "Input_Man) values ('01', 2, 'RK1', 2, 'G2', 3, 0, 0, 'clerk')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, Should_Amt, Real_Amt, "
    "Input_Man) values ('01', 3, 'RK2', 1, 'G1', 1, 50, 37.5, 'clerk')",
    "insert into aSupplierPay (ComUnit_ID, ListNo, InListNo, pReal_Amt) values ('01', 1, 'RK1', 30)",
};

// The test member's window: the controls the common steps touch.
class TReopenTest_F : public QWidget {
public:
    // Every control gets an object name because the shared steps and the tests look them up by
    // string. Names, enabled flags and start values here are the baseline the per-mode
    // expectations are measured against.
    explicit TReopenTest_F(QWidget* owner) : QWidget(owner)
    {
        auto* l = new QVBoxLayout(this);
        for (const char* name : {"btnAdd", "btnInsert", "btnDelete", "btnBill", "btnQry", "btnOK", "btnCancel",
                                 "btnHelp", "btnLoc", "btnTax", "btnPrint", "pOprHint"}) {
            auto* b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(QString::fromLatin1(name));
            l->addWidget(b);
        }
        // These start disabled, so an enabled one in the snapshot must have been switched on by
        // the shared steps. Print, for example, is expected enabled in each mode of SetUpPerMode
        // although it is created disabled here.
        for (const char* name : {"btnOK", "btnInsert", "btnDelete", "btnTax", "btnPrint", "btnLoc"})
            findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(false);
        eDoc_No = new QLineEdit(this);
        eDoc_No->setObjectName(QStringLiteral("eDoc_No"));
        eDoc_No->setEnabled(false);
        // The remark is left enabled, unlike the document number and the grid, so the browse case
        // can only pass if the shared steps disable it.
        eRemark = new QPlainTextEdit(this);
        eRemark->setObjectName(QStringLiteral("eRemark"));
        // Sixteen rows is only a starting size; the member's fill cuts it to the number of lines
        // plus one.
        StringGrid1 = new QTableWidget(16, 3, this);
        StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
        StringGrid1->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(eDoc_No), static_cast<QWidget*>(eRemark),
                           static_cast<QWidget*>(StringGrid1)})
            l->addWidget(w);
        // SizeRules depends on this size: the None rule must leave 700 x 300 as it is, and
        // WidthOnly must keep the height of 300.
        resize(700, 300);
        // The fields the common steps set, as a member window has them.
        setProperty("OpenMode", QString());
        // Starts false so that a true value in the snapshot proves the shared steps set it before
        // the window was shown.
        setProperty("CloseAfterSave", false);
    }
    QLineEdit* eDoc_No;
    QPlainTextEdit* eRemark;
    QTableWidget* StringGrid1;
};

// What the modal window looked like when it was shown.
struct Shown {
    QString title;
    QSize size;
    QString openMode;
    // The mode letter the fill callback received, which can differ from openMode: for 'F' the
    // window property reads "E" while fill still sees 'F'.
    QChar filledMode;
    bool closeAfterSave = false;
    bool okEnabled = false;
    bool okShown = false;
    // True only when the insert button is both not hidden and enabled, whereas addShown below
    // looks at hiding alone.
    bool insertShown = false;
    bool addShown = false;
    bool gridEnabled = false;
    bool docNoEnabled = false;
    bool printEnabled = false;
    bool remarkEnabled = false;
    int gridRows = 0;
};

// Replaces the modal loop with a runner that photographs the window and returns at once, so Reopen
// runs from start to end inside a test without user input. Two counters separate the stages: made
// counts windows built, shown holds those that reached the modal step.
class ReopenerTest : public PickerDatabaseTest {
protected:
    ReopenerTest() : PickerDatabaseTest(kRows) {}

    void SetUp() override
    {
        PickerDatabaseTest::SetUp();
        // The factory captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        FormRegistry::registerForm(QStringLiteral("TReopenTest_F"), [this](QWidget* owner) {
            ++made;
            return new TReopenTest_F(owner);
        });
        // The old runner is kept for TearDown. The cast below has no check, so a test in this
        // fixture must open nothing but TReopenTest_F through the registry.
        previousRunner = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* f = static_cast<TReopenTest_F*>(w);
            Shown s;
            s.title = f->windowTitle();
            s.size = f->size();
            s.openMode = f->property("OpenMode").toString();
            s.filledMode = filledMode;
            s.closeAfterSave = f->property("CloseAfterSave").toBool();
            auto button = [f](const char* n) { return f->findChild<QPushButton*>(QString::fromLatin1(n)); };
            s.okEnabled = button("btnOK")->isEnabled();
            // The window is not actually shown here, so isVisible would be false for every button.
            // isHidden reports only an explicit hide, which is what the shared steps decide.
            s.okShown = !button("btnOK")->isHidden();
            s.insertShown = !button("btnInsert")->isHidden() && button("btnInsert")->isEnabled();
            s.addShown = !button("btnAdd")->isHidden();
            s.printEnabled = button("btnPrint")->isEnabled();
            s.gridEnabled = f->StringGrid1->isEnabled();
            s.docNoEnabled = f->eDoc_No->isEnabled();
            s.remarkEnabled = f->eRemark->isEnabled();
            s.gridRows = f->StringGrid1->rowCount();
            shown << s;
            // Runs after the snapshot is stored, so it stands for what the user does in the
            // window, such as saving, and cannot alter the recorded state.
            if (onShow)
                onShow();
            return 0;
        });
        // Fixes the width the size rules work from, so results do not depend on the machine's real
        // screen.
        SetLauncherScreenWidth(1024);
        // A static flag that outlives a test; a true value left by an earlier one would make the
        // next Reopen look like a save.
        TDBVarUnit::DocSaved = false;
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    }
    // Undoes the process-wide changes of SetUp. The runner and the factory both hold a pointer to
    // this fixture and would dangle if they stayed registered for the next test.
    void TearDown() override
    {
        FormRegistry::setModalRunner(previousRunner);
        FormRegistry::registerForm(QStringLiteral("TReopenTest_F"), {});
        SetLauncherScreenWidth(0);
    }

    // A stock-in-like member on the test window.
    ReopenMember member()
    {
        ReopenMember m;
        m.formClass = QStringLiteral("TReopenTest_F");
        m.keyField = QStringLiteral("InWare_No");
        // Letters outside this list fall back to browsing: SetUpPerMode passes 'X' and expects the
        // window and fill to get '0', just as for '0' itself.
        m.modes = QStringLiteral("EVFC");
        m.ownDataModes = QStringLiteral("*");
        m.settledSaleField = QStringLiteral("CurState");
        // The placeholders take the unit and the document number, in that order. RK1 sums to 30;
        // RK2 has no row, so the sum is null and nothing counts as booked.
        m.financeSql = QStringLiteral("select sum(pReal_Amt) from aSupplierPay where ComUnit_ID=? and InListNo=?");
        m.settledRight = QStringLiteral("Y0");
        // What is still owed, read from the first line only (aOrder_ID=1). RK1 gives 100 - 100 = 0
        // and is settled; RK2 gives 50 - 37.5 = 12.5 and stays open to change.
        m.settledSql = QStringLiteral("select Should_Amt-Real_Amt from aAuditor where aOrder_ID=1 and ComUnit_ID=? and "
                                      "Should_Amt>0 and InWare_No=?");
        // btnInsert is on this list, yet the 'E' case expects it shown and enabled: modify mode
        // brings it back, while the other modes leave it hidden.
        m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnBill", "btnQry", "pOprHint"};
        m.printButtons = QStringList{"btnPrint"};
        m.modifyCaption = QStringLiteral("修改入库单");
        m.modifyEnabled = QStringList{"btnLoc", "btnTax"};
        m.browseCaption = QStringLiteral("浏览入库单");
        m.size = ReopenMember::Size::ScreenWidth;
        // Called after the window is built and before it is shown. Returning false stops the
        // opening, which is how a document without readable lines ends up with made at 1 and shown
        // empty.
        m.fill = [this](OpenedWindow& form, const ReopenSource& source, QChar mode) {
            filledMode = mode;
            if (mode == u'F')
                form.setText(QStringLiteral("eDoc_No"), QStringLiteral("special"));
            // The view name is joined into the text because a table name cannot be a bound
            // parameter; reading it from the fixture at call time lets a test point it at a view
            // that does not exist.
            const QVariantList lines = ReadRecords(QStringLiteral("select * from ") + lineView
                                                       + QStringLiteral(" where ComUnit_ID=? and InWare_No=?"),
                                                   {TDBVarUnit::CurComUnit_ID, source.text(QStringLiteral("InWare_No"))});
            if (lines.isEmpty())
                return false;
            // One row more than the lines, for the title row: RK1 has two lines, so the grid gets
            // three rows.
            form.lineGrid(QStringLiteral("StringGrid1"), {}, 0)->setRowCount(int(lines.size()) + 1);
            return true;
        };
        return m;
    }

    // Builds a source from plain values, with no grid behind it. The defaults give a document
    // entered by "clerk" with no settled state, so a case names only the field it is about.
    static ReopenSource row(const QString& doc, const QString& inputMan = QStringLiteral("clerk"),
                            const QString& state = QString())
    {
        return ReopenSource::fromRow({{QStringLiteral("InWare_No"), doc},
                                      {QStringLiteral("Input_Man"), inputMan},
                                      {QStringLiteral("CurState"), state}});
    }

    ScriptedMessages messages;
    int made = 0;
    QList<Shown> shown;
    QChar filledMode;
    QString lineView = QStringLiteral("aAuditor");
    std::function<void()> onShow;
    FormRegistry::ModalRunner previousRunner;
};

TEST_F(ReopenerTest, RefusalsComeBeforeAnyWindow)
{
    // An empty arrange means the case runs with default parameters as ADMIN. The messages are
    // compared as a whole list, so an extra or missing prompt fails the case too.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        ReopenSource source;
        QChar mode;
        QStringList messages;
        bool opens;
    };
    // An ASSERT inside a lambda leaves only that lambda, so a failed operator change is reported
    // but the case still runs on.
    const auto clerk = [] { ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"VI"})); };
    const auto repair = [] { SysPara.EditionNo = '4'; };
    // Most rules come as a refused case and a near twin that opens, so each condition is pinned
    // from both sides. Finance booking refuses RK1 in 'E' and 'F' once AccDefAmt is "Y", but lets
    // it open in '0' or without that setting.
    const QList<Case> cases = {
        {"no row", {}, ReopenSource::fromRow({}), 'E', {}, false},
        {"another operator's document under VI", clerk, row("RK2", "other"), 'E', {"对不起，权限不够，您只能操作以您身份录入的数据！"},
         false},
        {"own document under VI", clerk, row("RK2", "CLERK"), 'E', {}, true},
        {"booked by finance, modify", [] { SysPara.AccDefAmt = QStringLiteral("Y"); }, row("RK1"), 'E',
         {"此单据已被财务结算，不能修改！"}, false},
        {"booked by finance, special items", [] { SysPara.AccDefAmt = QStringLiteral("Y"); }, row("RK1"), 'F',
         {"此单据已被财务结算，不能修改！"}, false},
        {"booked by finance, browse", [] { SysPara.AccDefAmt = QStringLiteral("Y"); }, row("RK1"), '0', {}, true},
        {"finance booking not entered by finance", {}, row("RK1"), 'E', {}, true},
        {"paid in full under Y0", [] { ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"Y0"})); }, row("RK1", "CLERK"),
         'E', {"帐已结清，不能修改！"}, false},
        {"12.50 owed under Y0", [] { ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"Y0"})); }, row("RK2", "CLERK"),
         'E', {}, true},
        {"ADMIN never holds Y0", {}, row("RK1"), 'E', {}, true},
        {"settled repair sale, No", repair, row("RK2", "clerk", "已结算"), 'E', {"警告！此单据已结算，确实要修改吗？"}, false},
        {"settled repair sale, Yes without W2",
         [this, repair] {
             repair();
             messages.answer(IDYES);
             ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {}));
         },
         row("RK2", "CLERK", "已结算"), 'E', {"警告！此单据已结算，确实要修改吗？", "权限不够，请与超级管理员联系！"}, false},
        {"settled repair sale, Yes with W2",
         [this, repair] {
             repair();
             // Queued before Reopen asks its question. In the "No" case above no answer is queued
             // and the window is expected to stay closed.
             messages.answer(IDYES);
             ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"W2"}));
         },
         row("RK2", "CLERK", "已结算"), 'E', {"警告！此单据已结算，确实要修改吗？"}, true},
        {"settled sale outside the repair edition", {}, row("RK2", "clerk", "已结算"), 'E', {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each arrange may change the global parameters or the operator, so both are reset per
        // case; otherwise AccDefAmt "Y" from one row would refuse RK1 in a later one.
        SysPara = TSysPara();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        messages.clear();
        made = 0;
        shown.clear();
        if (c.arrange)
            c.arrange();
        Reopen(member(), c.source, c.mode);
        EXPECT_EQ(messages.texts(), c.messages);
        // Checking made as well as shown proves a refusal came before the window was constructed,
        // not merely before it was displayed.
        EXPECT_EQ(made, c.opens ? 1 : 0);
        EXPECT_EQ(shown.size(), c.opens ? 1 : 0);
    }
}

TEST_F(ReopenerTest, SetUpPerMode)
{
    struct Case {
        QChar mode;
        QString title;
        QString openMode;
        QChar filled;
        bool ok, insert, grid, docNo, remark;
    };
    // 'F' and 'C' carry OpenMode "E" but keep their own letter for fill. For 'V', 'F' and 'C' the
    // grid, document number and remark stay as the constructor left them, and no title is set.
    const QList<Case> cases = {
        {'E', "修改入库单", "E", 'E', true, true, true, true, true},
        {'0', "浏览入库单", "0", '0', false, false, true, false, false},
        {'X', "浏览入库单", "0", '0', false, false, true, false, false},
        {'V', "", "V", 'V', false, false, false, false, true},
        {'F', "", "E", 'F', false, false, false, false, true},
        {'C', "", "E", 'C', false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.mode).toStdString());
        shown.clear();
        Reopen(member(), row("RK1"), c.mode);
        // Stops the test here when nothing was shown, since the next line indexes the list.
        ASSERT_EQ(shown.size(), 1);
        const Shown& s = shown[0];
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.openMode, c.openMode);
        EXPECT_EQ(s.filledMode, c.filled);
        EXPECT_TRUE(s.closeAfterSave);
        EXPECT_FALSE(s.addShown);
        EXPECT_TRUE(s.printEnabled);
        EXPECT_EQ(s.okEnabled && s.okShown, c.ok);
        EXPECT_EQ(s.insertShown, c.insert);
        EXPECT_EQ(s.gridEnabled, c.grid);
        EXPECT_EQ(s.docNoEnabled, c.docNo);
        EXPECT_EQ(s.remarkEnabled, c.remark);
        EXPECT_EQ(s.gridRows, 3);  // two lines and the title row
    }
}

TEST_F(ReopenerTest, SizeRules)
{
    struct Case {
        ReopenMember::Size rule;
        int screen;
        QSize size;
    };
    // The height depends on the width: 604 at 1024 but 490 at 1280. The Less1 rule takes one pixel
    // off the width only, and WidthOnly at 1280 gives 1279 with the original height of 300.
    const QList<Case> cases = {
        {ReopenMember::Size::ScreenWidth, 1024, {1024, 604}},
        {ReopenMember::Size::ScreenWidth, 1280, {1280, 490}},
        {ReopenMember::Size::ScreenWidthLess1, 1024, {1023, 604}},
        {ReopenMember::Size::ScreenWidthLess1, 1280, {1279, 490}},
        {ReopenMember::Size::WidthOnly, 1280, {1279, 300}},
        {ReopenMember::Size::None, 1280, {700, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        SetLauncherScreenWidth(c.screen);
        shown.clear();
        ReopenMember m = member();
        // Only the size rule changes; the member is otherwise the common one, opened in browse
        // mode.
        m.size = c.rule;
        Reopen(m, row("RK1"), '0');
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].size, c.size);
    }
}

TEST_F(ReopenerTest, FailingLineQueryShowsNothing)
{
    // fill reads this when Reopen calls it, so setting it beforehand is enough to make the line
    // query fail.
    lineView = QStringLiteral("V_NoSuchView");
    Reopen(member(), row("RK1"), 'E');
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReopenerTest, SavedDocumentIsFoundAgainInTheCallersQuery)
{
    TDataGrid grid(QStringLiteral("dxDBGrid1"));
    // Descending order puts RK2 in row 0 and RK1 in row 1. It also means a newer document lands
    // above RK1 and moves it down.
    ASSERT_TRUE(grid.model()->open(QStringLiteral(
        "select InWare_No, max(Input_Man) as Input_Man from aAuditor where ComUnit_ID='01' group by InWare_No "
        "order by InWare_No desc")));
    grid.setFocusedCell(1, 0);  // RK1
    // Plays a save made in the window: a new document reaches the table and the flag tells Reopen
    // to refresh the caller's query.
    onShow = [] {
        TMVarsSql::ExecSql(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID) values "
                                          "('01', 9, 'RK3', 1)"));
        TDBVarUnit::DocSaved = true;
    };
    Reopen(member(), ReopenSource::fromGrid(&grid), 'E');
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(grid.model()->rowCount(), 3);
    // The refreshed list is RK3, RK2, RK1, so RK1 has moved from row 1 to row 2. Keeping the old
    // row number would leave the focus on RK2.
    EXPECT_EQ(grid.focusedRow(), 2);
    EXPECT_EQ(grid.model()->value(grid.focusedRow(), QStringLiteral("InWare_No")).toString(), QStringLiteral("RK1"));

    // Not saved: the caller's query is left as it is.
    onShow = [] { TDBVarUnit::DocSaved = false; };
    // The table now holds two documents while the open query still has three rows, so a count of 3
    // after the second Reopen proves the query was not run again.
    TMVarsSql::ExecSql(QStringLiteral("delete from aAuditor where InWare_No='RK3'"));
    Reopen(member(), ReopenSource::fromGrid(&grid), '0');
    EXPECT_EQ(grid.model()->rowCount(), 3);
}

} // namespace

} // namespace PRADOMI_TEST_FILE
