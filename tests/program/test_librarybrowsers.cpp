// The linked-document browsers that the purchasing and sales libraries (and shared, for the repair
// and settlement modules not built yet) declare, on placeholder members of the query base standing in
// for their windows, offscreen on the full
// schema: caption (with 关联) set before the query, the bound conditions on the base SQL, the hidden
// commands, the steps in each browser's order, the right and the empty line number.
#include "shared/querylaunch_fixture.h"

#include <functional>

#include "core/tmvars_forms.h"
#include "purchasing/register.h"
#include "repair/register.h"
#include "sales/register.h"
#include "shared/launchers/linkedbrowsers.h"
#include "support/librarystandins.h"

namespace PRADOMI_TEST_FILE {

// What the modal runner copies from a browser while its window is open. The checks run after the
// launcher has returned, when the window itself can no longer be relied on, so they work on these
// values alone.
struct Seen {
    QString formClass;
    QString caption;
    shared::SqlTerm base;
    QStringList calls;
    QStringList shownOfHidden;  // the hidden commands that are still shown
    QSize size;
};

class LinkedBrowsers : public LauncherTest {
protected:
    void SetUp() override
    {
        ReplaceByStandIns({"TQryBillOut_F", "TQryOutMemo_F", "TQryAuditor_F", "TQryFixPrize_F", "TCarFixQry_F", "TQrybSettle_F"});
        LauncherTest::SetUp();
        // Takes the place of showing the window: it records the state and returns 1 at once, so no
        // test waits for a user. A window that is no TQueryForm yields an empty base condition,
        // which then fails the comparison.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* q = qobject_cast<shared::TQueryForm*>(w);
            Seen s{w->objectName(), w->windowTitle(), q ? q->baseSql() : shared::SqlTerm{}, calls(w), {}, w->size()};
            for (const QString& name : hidden)
                if (shared::ControlShown(w, name))
                    s.shownOfHidden << name;
            seen << s;
            return 1;
        });
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        LauncherTest::TearDown();
        purchasing::registerPurchasing();
        sales::registerSales();
        repair::registerRepair();
    }

    QStringList hidden;
    QList<Seen> seen;
    FormRegistry::ModalRunner previous;
};

TEST_F(LinkedBrowsers, EachBrowserInItsOrder)
{
    shared::SetLauncherScreenWidth(1280);
    // The quotes in the number, the name and the goods must arrive unchanged among the bound
    // values and never in the SQL text.
    const QString number = QStringLiteral("X'1");
    const shared::SqlTerm dates{QStringLiteral(" and PerOut_Date=? and Material_ID=? "),
                                {QStringLiteral("2024-01-05"), QStringLiteral("G'1")}};
    struct Case {
        std::function<void()> run;
        const char* formClass;
        QString caption;
        shared::SqlTerm base;  // what the browser appends
        QStringList hidden;
        QStringList steps;     // the placeholder's record, the caption standing for the query
    };
    // The order in which a step list is written matters: it is compared as a whole, so a layout
    // loaded before the query instead of after it fails.
    const QStringList documentSteps{"query", "layout:dxDBGrid1", "layout:dxDBGrid2", "ApplyColumnVisibility"};
    const QStringList lineSteps{"query", "ApplyColumnVisibility", "layout:dxDBGrid1"};
    // The caller's own condition comes after the browser's, and the values keep the order of their
    // question marks. An empty name drops the Fix_Man condition together with its value, whereas
    // an empty receipt number is still bound. Line numbers arrive as text and are bound as
    // integers, so 12 with blanks around it becomes 12.
    const QList<Case> cases{
        {[&] { shared::ShowLinkedCarFix(number); }, "TCarFixQry_F", " 关联 X'1 报修信息",
         {" and ComUnit_ID=?  and Fix_No=? ", {"01", number}}, {"btnGetCarInfor", "btnAdd", "btnDel", "NLink"},
         {"layout:dxDBGrid1", "layout:dxDBGrid2", "query", "ApplyColumnVisibility"}},
        {[&] { shared::ShowFixPrizeMemo(QStringLiteral("张'三"), dates); }, "TQryFixPrize_F", "提成明细查询 - 张'三",
         {" and ComUnit_ID=?  and Fix_Man=?  and PerOut_Date=? and Material_ID=? ",
          {"01", "张'三", "2024-01-05", "G'1"}},
         {},
         {"layout:dxDBGrid1", "query", "ApplyColumnVisibility"}},
        {[&] { shared::ShowFixPrizeMemo(QString(), dates); }, "TQryFixPrize_F", "提成明细查询 - ",
         {" and ComUnit_ID=?  and PerOut_Date=? and Material_ID=? ", {"01", "2024-01-05", "G'1"}}, {},
         {"layout:dxDBGrid1", "query", "ApplyColumnVisibility"}},
        {[&] { shared::ShowLinkedSettle(number); }, "TQrybSettle_F", " 关联 X'1 结算信息",
         {" and ComUnit_ID=?  and OutBase_No=? ", {"01", number}}, {"NLink"}, documentSteps},
        {[&] { shared::ShowLinkedPartsOut(number); }, "TQryBillOut_F", " 关联 X'1 领料信息",
         {" and ComUnit_ID=?  and OutBase_No=? ", {"01", number}},
         {"NEditSettle", "NEditSettle2", "NViewSettle", "NLink"}, documentSteps},
        {[&] { shared::ShowLinkedOutMemo(QStringLiteral("入库"), QStringLiteral(" 12 "), QString()); }, "TQryOutMemo_F",
         "入库 关联出库信息", {" and ComUnit_ID=?  and outList_No=? and OutInWare_No=? ", {"01", 12LL, ""}},
         {"NLinkIn", "btnLinkIn"}, lineSteps},
        {[&] { shared::ShowLinkedInMemo(QStringLiteral("出库"), QStringLiteral("7"), number); }, "TQryAuditor_F",
         "出库 关联入库信息", {" and ComUnit_ID=?  and List_No=? and InWare_No=? ", {"01", 7LL, number}},
         {"btnLinkOut", "NLinkOut", "btnRemainNum"}, lineSteps},
        {[&] { shared::ShowLinkedOutRows(QStringLiteral("台账"), dates); }, "TQryOutMemo_F", "台账 关联出库信息",
         {" and ComUnit_ID=?  and PerOut_Date=? and Material_ID=? ", {"01", "2024-01-05", "G'1"}},
         {"NLinkIn", "btnLinkIn", "BtnOutmemo", "NOutModify"}, lineSteps},
        {[&] { shared::ShowLinkedInRows(QStringLiteral("台账"), dates); }, "TQryAuditor_F", "台账 关联入库信息",
         {" and ComUnit_ID=?  and PerOut_Date=? and Material_ID=? ", {"01", "2024-01-05", "G'1"}},
         {"btnLinkOut", "btnRemainNum", "BtnInmemo", "NLinkOut", "NInModify"}, lineSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.caption));
        seen.clear();
        // Set before the launcher runs, because the modal runner reads this list while the window
        // is open.
        hidden = c.hidden;
        c.run();
        ASSERT_EQ(seen.size(), 1);
        const Seen& s = seen.first();
        EXPECT_EQ(s.formClass, QString::fromLatin1(c.formClass));
        EXPECT_EQ(s.caption, c.caption);
        // Compares the ending, since the window's own conditions may stand in front; the bound
        // values have to match completely.
        EXPECT_TRUE(s.base.sql.endsWith(c.base.sql)) << qPrintable(s.base.sql);
        EXPECT_EQ(s.base.values, c.base.values);
        EXPECT_TRUE(s.shownOfHidden.isEmpty()) << qPrintable(s.shownOfHidden.join(QLatin1Char(' ')));
        QStringList steps = s.calls;
        // The placeholder records its query together with the caption of that moment. The text
        // shrinks to query just when the caption was already right; a caption set too late leaves
        // the step as it was and fails the comparison.
        steps.replaceInStrings(QStringLiteral("query:") + c.caption, QStringLiteral("query"));
        EXPECT_EQ(steps, c.steps);
        // The width is the 1280 set above less 10.
        if (c.steps == lineSteps)
            EXPECT_EQ(s.size, QSize(1270, 440));
    }
    EXPECT_TRUE(children().isEmpty());
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());
}

TEST_F(LinkedBrowsers, RefusedRightOrNoLineNumberOpensNothing)
{
    // Nothing, blanks and 1x are no whole numbers, so both browsers return without a window and
    // without a message.
    for (const QString& line : {QString(), QStringLiteral("  "), QStringLiteral("1x")}) {
        shared::ShowLinkedOutMemo(QStringLiteral("入库"), line, QStringLiteral("R1"));
        shared::ShowLinkedInMemo(QStringLiteral("出库"), line, QStringLiteral("R1"));
    }
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty());

    // With this single right the repair browser is refused with a message, while the settlement
    // browser still opens for the same operator.
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("CJ")});
    shared::ShowLinkedCarFix(QStringLiteral("F1"));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList({"权限不够，请与超级管理员联系！"}));
    shared::ShowLinkedSettle(QStringLiteral("S1"));
    EXPECT_EQ(seen.size(), 1);
}

} // namespace PRADOMI_TEST_FILE
