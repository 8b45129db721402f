// The repair order's openers on the reopener helper: ReopenCarFix ('E' and browse) and NewCarFix as
// one table on the real window as the modal runner gets it, a saved change relocating the caller on
// Fix_ID, and the sales-out window's 操作... reaching the real window through the repair hook.
#include "carfixwindow_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/repair.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/reopen/reopenrepair.h"

namespace PRADOMI_TEST_FILE {

using repair::TCarFix_F;
using shared::LineRole;

// Puts one full repair order, Fix_ID 7 with two work lines, into the database and hands each
// repair window to the test's onShow in place of a modal loop. The openers under test therefore
// run from start to end, including whatever they do once the window has returned.
class ReopenRepair : public CarFixWindowDb {
protected:
    void SetUp() override
    {
        CarFixWindowDb::SetUp();
        previous = FormRegistry::setModalRunner([this](QWidget* window) {
            // Counted for a window of any type, so a test can also tell that nothing was opened.
            ++shownCount;
            if (auto* f = qobject_cast<TCarFix_F*>(window); f && onShow)
                onShow(f);
            return 0;
        });
        shared::SetLauncherScreenWidth(1024);
        // Client types 05 and 06 exist only for the cases about the client-type button, which
        // switch order 7 to them.
        ASSERT_EQ(write({"insert into cClientType (ClientType_ID, ClientType_Name) values ('05', '租赁客户')",
                         "insert into cClientType (ClientType_ID, ClientType_Name) values ('06', '大车客户')"}),
                  QString());
        addOrder(7, "WX261101-001", "张三", "京A7", "2026-11-01",
                 "ClientType_ID, FixYear_No, Client_IDF, Car_KM, FixMode_ID, FollowSlave, IsCareWarn, Mobile, Tel, Car_Type, CarCom_Name, "
                 "GoCar_Date, GetCar_Date, Return_Date",
                 "'01', '26-000001', 'C1', 12000, 0, '11111111111111111111', 'Y', '139', '010', '轿车', '运输队', '2026-11-01', "
                 "'2026-11-03', '2027-02-01'");
        // The fees 1200 and 80 make the 1,280.00 expected in the window's total.
        ASSERT_EQ(write({"insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Fix_Man, Work_Fee, "
                         "KeepFix_Period, Remark, IsConSign) values ('01', 7, 1, 'FW000001', '换油', '老王', 1200, '三月', '', 'Y')",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Fix_Man, Work_Fee) "
                         "values ('01', 7, 2, 'FW000002', '定位', '老李', 80)"}),
                  QString());
    }
    void TearDown() override
    {
        // The runner captures this, so it has to be replaced before the fixture goes away.
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
        CarFixWindowDb::TearDown();
    }
    // Reads the order again on each call, so a change a case has just made to its client type is
    // in the row given to the opener.
    QVariantMap order() const { return shared::ReadRecord(QStringLiteral("select * from V_bCarFix where Fix_ID = 7"), {}); }

    std::function<void(TCarFix_F*)> onShow;
    int shownCount = 0;
    FormRegistry::ModalRunner previous;
};

TEST_F(ReopenRepair, ReopenAndNewAsOneTable)
{
    // Plain copies of what the window showed, taken during the modal call, so the checks
    // afterwards do not touch the window itself.
    struct Seen {
        QString caption;
        QString mode;
        bool save = false, cancel = false, add = false, bill = false, print = false, remark = false, careWarn = false,
             careWarnEnabled = false, typeButton = false, insert = false;
        QString number, client, km, fixMode, clientType, flags, state;
        QStringList line1;
        int rows = 0;
        QString fee;
        QSize size;
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> run;
        // Whether a window is expected at all; without one, expect is not run, as seen would still
        // hold the values of the case before.
        bool shown;
        std::function<void(const Seen&)> expect;
    };
    Seen seen;
    onShow = [&](TCarFix_F* f) {
        seen.caption = f->windowTitle();
        seen.mode = QString(f->Mode);
        // The runner never shows the window, so isVisible would be false for every child.
        // isVisibleTo(f) tells whether the button would be seen if the window were.
        seen.save = f->btnOK->isVisibleTo(f) && f->btnOK->isEnabled();
        seen.cancel = f->btnCancel->isVisibleTo(f);
        seen.add = f->btnAdd->isVisibleTo(f);
        // True if either button is there, so a false here proves that both are hidden; print is
        // the reverse and needs both buttons enabled.
        seen.bill = f->btnBill->isVisibleTo(f) || f->btnQry->isVisibleTo(f);
        seen.print = f->btnPrintFix->isEnabled() && f->btnQuickPrint->isEnabled();
        seen.remark = f->eRemark->isEnabled();
        seen.careWarn = f->cbIsCareWarn->isChecked();
        seen.careWarnEnabled = f->cbIsCareWarn->isEnabled();
        seen.typeButton = f->eClientType_IDBtn->isVisibleTo(f);
        seen.insert = f->btnInsert->isVisibleTo(f) && f->btnInsert->isEnabled();
        seen.number = f->eFix_No->text();
        seen.client = f->eClient_ID->text() + "|" + f->eSendCar_Man->text() + "|" + f->OrigSendCar_Man + "|" + f->OrigFix_ID;
        seen.km = f->eCar_KM->text();
        seen.fixMode = f->eFixMode_ID->text();
        seen.clientType = f->eClientType_ID->text() + "|" + f->eClientType_Name->text();
        seen.flags = f->GetCheckItems();
        // Empty when the state is hidden as well as when it has no text.
        seen.state = f->eCurState->isVisibleTo(f) ? f->eCurState->text() : QString();
        seen.rows = f->StringGrid1->rowCount();
        // The list is filled by appending, so without this the texts of the case before would stay
        // in front.
        seen.line1.clear();
        for (LineRole r : {LineRole::GoodsId, LineRole::GoodsName, LineRole::WorkItem, LineRole::FixMan, LineRole::WorkFee,
                           LineRole::KeepFixPeriod, LineRole::IsConSign})
            seen.line1 << f->cell(r, 1);
        seen.fee = f->eWork_Fee->text();
        seen.size = f->size();
    };
    // Returns a function, not a result: order() is read only when the case runs, after its set
    // step has changed the data.
    const auto reopen = [this](char mode) { return [this, mode] { shared::ReopenCarFix(shared::ReopenSource::fromRow(order()), QLatin1Char(mode)); }; };
    // Also returns a function, hence the second pair of brackets in type("06")() where a case
    // applies it at once.
    const auto type = [this](const char* id) {
        return [this, id] { write({QStringLiteral("update bCarFix set ClientType_ID = '%1'").arg(QLatin1String(id))}); };
    };
    const Case cases[] = {
        {"modify", [] {}, reopen('E'), true,
         [](const Seen& s) {
             EXPECT_EQ(s.caption, "修改报修单");
             EXPECT_EQ(s.mode, "E");
             EXPECT_TRUE(s.save);
             EXPECT_TRUE(s.cancel);
             EXPECT_TRUE(s.insert);
             EXPECT_FALSE(s.add);
             EXPECT_FALSE(s.bill);
             EXPECT_TRUE(s.print);
             EXPECT_TRUE(s.remark);
             EXPECT_TRUE(s.careWarn);
             EXPECT_TRUE(s.typeButton);
             EXPECT_EQ(s.number, "WX261101-001");
             // Client, sender, the original sender and the original Fix_ID, joined with bars in
             // onShow.
             EXPECT_EQ(s.client, "C1|张三|张三|7");
             EXPECT_EQ(s.km, "12000");
             // The order is stored with FixMode_ID 0, and the box shows that as empty.
             EXPECT_EQ(s.fixMode, "");
             EXPECT_EQ(s.clientType, "01|个人客户");
             // The 20 flags stored with the order come back first, followed by 14 zeros for the
             // remaining items.
             EXPECT_EQ(s.flags, QString(20, '1') + QString(14, '0'));
             EXPECT_EQ(s.state, "报修");
             EXPECT_EQ(s.rows, 3);
             // The inserted line holds only the goods number FW000001, so the name 更换机油 is looked
             // up. The fee in a line has no thousands separator, unlike the total below.
             EXPECT_EQ(s.line1, QStringList({"FW000001", "更换机油", "换油", "老王", "1200.00", "三月", "Y"}));
             EXPECT_EQ(s.fee, "1,280.00");
         }},
        {"browse", [] {}, reopen('0'), true,
         [](const Seen& s) {
             EXPECT_EQ(s.caption, "浏览报修单");
             EXPECT_FALSE(s.save);
             EXPECT_FALSE(s.cancel);
             EXPECT_FALSE(s.remark);
             EXPECT_FALSE(s.careWarnEnabled);
             EXPECT_TRUE(s.print);
             EXPECT_EQ(s.number, "WX261101-001");
         }},
        {"any other letter browses", [] {}, reopen('Q'), true, [](const Seen& s) { EXPECT_EQ(s.caption, "浏览报修单"); }},
        {"ClientFixNo hides the client-type button", [] { SysPara.ClientFixNo = "Y"; }, reopen('E'), true,
         [](const Seen& s) { EXPECT_FALSE(s.typeButton); }},
        {"a 大车 type with BigFixNo", [=] { SysPara.BigFixNo = "Y"; type("06")(); }, reopen('E'), true,
         [](const Seen& s) { EXPECT_FALSE(s.typeButton); }},
        {"a 大车 type without BigFixNo", [=] { type("06")(); }, reopen('E'), true,
         [](const Seen& s) { EXPECT_TRUE(s.typeButton); }},
        {"a 租赁 type", [=] { type("05")(); }, reopen('E'), true, [](const Seen& s) { EXPECT_FALSE(s.typeButton); }},
        {"new order", [] {}, [] { shared::NewCarFix(); }, true,
         [](const Seen& s) {
             EXPECT_EQ(s.caption, "新建报修单");
             EXPECT_EQ(s.mode, "A");
             EXPECT_FALSE(s.bill);
             EXPECT_EQ(s.clientType, "01|个人客户");
             EXPECT_EQ(s.number, "WX261130-001");
             EXPECT_EQ(s.size.height(), 604);
         }},
        {"new order without BX", [] { ASSERT_TRUE(SetTestOperator("CLERK01", {})); }, [] { shared::NewCarFix(); }, false,
         [](const Seen&) {}},
    };
    // Each case starts from the same settings and client type 01, since the cases before it may
    // have changed them. The operator is not put back in the loop, so the case that takes the
    // rights away has to stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SysPara.ClientFixNo = "N";
        SysPara.BigFixNo = "N";
        type("01")();
        c.set();
        // shownCount keeps counting over all the cases, so only its growth during this one says
        // whether a window opened.
        const int before = shownCount;
        c.run();
        ASSERT_EQ(shownCount > before, c.shown);
        if (c.shown)
            c.expect(seen);
    }
}

// A saved change closes the window, keeps number and state, drops the line removed on screen,
// stores the remark as typed, and the caller is read again and found on Fix_ID.
TEST_F(ReopenRepair, ASavedChangeRelocatesTheCallerOnFixId)
{
    addOrder(8, "WX261102-001", "李四", "京A8", "2026-11-02");
    TDataGrid grid(QStringLiteral("dxDBGrid1"));
    // Newest first, so the rows are 8 and 7, and order 7 is row 1.
    ASSERT_TRUE(grid.model()->open(QStringLiteral("select * from V_bCarFix order by Fix_ID desc")));
    grid.setFocusedCell(1, 0);  // Fix_ID 7
    onShow = [&](TCarFix_F* f) {
        f->show();
        // A third order arrives while the window is open. Read again, the list is 9, 8, 7, so
        // order 7 moves from row 1 to row 2; a caller that merely kept its row number would end up
        // on order 8.
        addOrder(9, "WX261103-001", "王五", "京A9", "2026-11-03");
        // The quote and the semicolon must reach the table unchanged, as the read of Remark below
        // checks.
        f->eRemark->setText(QStringLiteral("改过 ';"));
        // Deleting works on the current row, here the second work line, FW000002; after the save
        // only FW000001 may be left.
        f->StringGrid1->setCurrentCell(2, f->col(LineRole::GoodsName));
        msgs.answer(IDYES);
        f->btnDeleteClick();
        f->btnOKClick();
        // The messages shown so far are printed if the save did not go through, as they usually
        // tell why.
        EXPECT_TRUE(TDBVarUnit::DocSaved) << msgs.texts().join('|').toStdString();
    };
    shared::ReopenCarFix(&grid, QLatin1Char('E'));
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(one("select Remark from bCarFix where Fix_ID = 7"), "改过 ';");
    EXPECT_EQ(column("select Material_ID from bCarSubFix where Fix_ID = 7"), QStringList({"FW000001"}));
    EXPECT_EQ(one("select Fix_No || '|' || CurState from bCarFix where Fix_ID = 7"), "WX261101-001|I");
    ASSERT_EQ(grid.model()->rowCount(), 3);
    // The focus is on row 2, and the check below makes sure that this row is Fix_ID 7 and not just
    // the same position.
    EXPECT_EQ(grid.focusedRow(), 2);
    EXPECT_EQ(grid.model()->value(grid.focusedRow(), QStringLiteral("Fix_ID")).toString(), "7");
}

// 取消 on a modified order asks about the changes; No keeps them.
TEST_F(ReopenRepair, CancelOnAModifiedOrderAsksAboutTheChanges)
{
    onShow = [&](TCarFix_F* f) {
        f->show();
        f->eRemark->setText(QStringLiteral("改"));
        // Set before the call, because the question is asked and answered inside btnCancelClick.
        msgs.answer(IDNO);
        f->btnCancelClick();
        EXPECT_EQ(msgs.last(), "确实要放弃当前所作的修改吗？");
        EXPECT_EQ(f->eRemark->text(), "改");
        f->btnOK->setEnabled(false);  // closes without the save question
    };
    shared::ReopenCarFix(shared::ReopenSource::fromRow(order()), QLatin1Char('E'));
    EXPECT_EQ(shownCount, 1);
}

// The sales-out window's 操作... reaches the real window through the repair library's hook.
TEST_F(ReopenRepair, TheHookReachesTheRealWindow)
{
    QString caption;
    onShow = [&](TCarFix_F* f) { caption = f->windowTitle(); };
    // The row comes from the view of the work lines, not from V_bCarFix as in the other tests, so
    // the opener has to find the order from a line's row.
    hooks::repair::ReopenCarFix(shared::ReadRecord(QStringLiteral("select * from V_bCarSubFix where Fix_No = 'WX261101-001'"), {}),
                                QLatin1Char('0'));
    EXPECT_EQ(caption, "浏览报修单");
}

} // namespace PRADOMI_TEST_FILE
