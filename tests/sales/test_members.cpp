// Member management on the embedded database, driven offscreen: the list and its filters, the
// commands following the rows, the status switch by customer, top-up and card change through their
// dialogs (a disabled card refused first), the delete and its guards, the points and top-up views.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/tsyspara.h"
#include "sales/cashbox.h"
#include "sales/members.h"
#include "sales/salesoutsaver.h"
#include "sales/tcardchange_f.h"
#include "sales/tcardinamt_f.h"
#include "sales/tinsiderqry_f.h"
#include "salesfixture.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Sets up customers that differ in card, status, balance, type and unit, and replaces the modal
// runner so that dialogs are recorded and driven by the test instead of blocking. A test normally
// fills the list with listed(), puts the focus on a customer and then presses a command.
class Members : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        // M1 a usable card with a balance, M2 a disabled one, C2 no card (as C1), U02 a company
        // unit stored as a customer, X1 another unit's.
        ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Leaguer_Card, Card_Status, "
                         "CardAdd_Amt, CardRemain_Amt, Input_Man1, C_Seller) values ('01', 'M1', '李四', '03', '1001', 'Y', 200, "
                         "80, 'CLERK', '李四')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Leaguer_Card, Card_Status, "
                         "Input_Man1, C_Seller) values ('01', 'M2', '王五', '03', '1002', 'N', '王五', 'CLERK')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Card_Status) "
                         "values ('01', 'C2', '赵六', '01', 'Y')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'U02', '分店', '02')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('02', 'X1', '外店', '01')"}),
                  QString());
        ASSERT_TRUE(cashbox::SetAmount(0));
        // Each dialog opened through the registry lands here: its name and title are noted,
        // onModal may operate it, and 0 is returned without showing it.
        m_previous = FormRegistry::setModalRunner([this](QWidget* w) {
            opened << w->objectName() + QLatin1Char(' ') + w->windowTitle();
            if (onModal)
                onModal(w);
            return 0;
        });
    }
    void TearDown() override { FormRegistry::setModalRunner(m_previous); }

    // Returns a window whose query has already run. EXPECT is used because a function returning a
    // value cannot hold an ASSERT.
    std::unique_ptr<TInsiderQry_F> listed()
    {
        auto w = std::make_unique<TInsiderQry_F>();
        w->show();
        EXPECT_TRUE(w->RunQuery());
        return w;
    }
    // Sorted, so the tests compare which members are listed and not the order of the grid.
    static QStringList ids(TInsiderQry_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, QStringLiteral("Client_ID")).toString().trimmed();
        out.sort();
        return out;
    }
    // The command states are refreshed explicitly because the captions and enabled buttons depend
    // on the focused row. An id that is not in the list leaves the focus where it was.
    static void focus(TInsiderQry_F* w, const QString& id)
    {
        for (int r = 0; r < w->query()->rowCount(); ++r)
            if (w->query()->value(r, QStringLiteral("Client_ID")).toString().trimmed() == id)
                w->grid()->setFocusedCell(r, 0);
        w->UpdateCommandStates();
    }
    // A null status is shown as '-'; without the coalesce the whole joined text would be null and
    // the customer could not be told apart.
    QStringList statuses()
    {
        return column("select Client_ID || ' ' || coalesce(Card_Status, '-') from aClient where ComUnit_ID = '01' order by Client_ID");
    }

    QStringList opened;
    // Empty unless a test sets it; a dialog is then only recorded and left.
    std::function<void(QWidget*)> onModal;
    // The runner found at set-up. It has to be put back, since the one installed here refers to
    // this fixture and must not be used after it is gone.
    FormRegistry::ModalRunner m_previous;
};

// The commands that need a focused member. btnAdd and btnCardInAmtQry work without one and are
// tested apart.
const char* const kMemberCommands[] = {"btnScoreQry", "btnBuyHis", "btnEdit", "btnDel", "btnInCash", "btnChange", "btnStop",
                                       "NScoreQry", "NBuyHis"};

TEST_F(Members, OpensEmptyListsTheUnitsMembersAndTheCommandsFollowTheRows)
{
    TInsiderQry_F w;
    w.show();
    // The window is shown but has not queried yet, so there is no row for the commands to act on.
    EXPECT_FALSE(w.hasRow());
    for (const char* name : kMemberCommands)
        EXPECT_FALSE(w.item(QString::fromLatin1(name)).isEnabled()) << name;
    for (const char* name : {"btnAdd", "btnCardInAmtQry"})
        EXPECT_TRUE(w.item(QString::fromLatin1(name)).isEnabled()) << name;

    ASSERT_TRUE(w.RunQuery());
    // U02 is missing because of its type 02, X1 because it belongs to unit 02.
    EXPECT_EQ(ids(&w), QStringList({"C1", "C2", "M1", "M2"}));
    for (const char* name : kMemberCommands)
        EXPECT_TRUE(w.item(QString::fromLatin1(name)).isEnabled()) << name;
    // The company unit only with every record; another unit never.
    ASSERT_TRUE(w.ShowAllRecords());
    EXPECT_EQ(ids(&w), QStringList({"C1", "C2", "M1", "M2", "U02"}));
    // A query without rows disables them again.
    w.AppendBaseFilter({QStringLiteral(" and 1=0 "), {}});
    ASSERT_TRUE(w.RunQuery());
    for (const char* name : kMemberCommands)
        EXPECT_FALSE(w.item(QString::fromLatin1(name)).isEnabled()) << name;
    // The grid menu leads with the points and the history.
    const QList<QAction*> menu = w.gridMenu()->actions();
    ASSERT_GE(menu.size(), 3);
    // Joining the three object names checks their order in one comparison: points, history, then
    // the separator.
    EXPECT_EQ(menu[0]->objectName() + menu[1]->objectName() + menu[2]->objectName(), "NScoreQryNBuyHisNLine");
}

TEST_F(Members, OwnRecordsRestrictions)
{
    struct Case {
        QStringList rights;
        QStringList listed;
    };
    // M1 was entered by CLERK and sold by another, M2 the other way round. Right XC therefore
    // leaves only M1, by who entered it, and XE only M2, by its seller; without either all four
    // are listed.
    const Case cases[] = {{{"BA"}, {"C1", "C2", "M1", "M2"}}, {{"BA", "XC"}, {"M1"}}, {{"BA", "XE"}, {"M2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights.join(',').toStdString());
        // The operator is set before listed() builds the window and runs the query, so the
        // restriction applies to both.
        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), c.rights));
        EXPECT_EQ(ids(listed().get()), c.listed);
    }
}

TEST_F(Members, HideScoreAndViewTraffic)
{
    struct Case {
        const char* hideScore;
        const char* viewTraffic;
    };
    // The two settings work in opposite directions: N and N show the points but not the traffic
    // columns, Y and Y the reverse. Each group of columns is thus seen both shown and hidden.
    for (const Case& c : {Case{"N", "N"}, Case{"Y", "Y"}}) {
        // Restores the changed settings at the end of every pass.
        GlobalsGuard keep;
        SysPara.HideScore = QString::fromLatin1(c.hideScore);
        SysPara.ViewTraffic = QString::fromLatin1(c.viewTraffic);
        const bool points = SysPara.HideScore != "Y", traffic = SysPara.ViewTraffic == "Y";
        auto w = listed();
        const auto shown = [&](const char* f) {
            const int col = w->grid()->columnIndex(QString::fromLatin1(f));
            // A column that is not in the grid at all counts as not shown.
            return col >= 0 && w->grid()->isColumnVisible(col);
        };
        for (const char* f : {"Leaguer_Card", "CardType_Name", "Enrollment_Name", "EnrollmentBeg_Date"})
            EXPECT_EQ(shown(f), points) << f;
        // The card number must also go from the fields offered for searching, not just from the
        // grid.
        EXPECT_EQ(w->offeredCaptions().contains(QStringLiteral("会员卡号")), points);
        for (const char* name : {"btnScoreQry", "NScoreQry", "NLine"})
            EXPECT_EQ(w->item(QString::fromLatin1(name)).isVisible(), points) << name;
        for (const char* f : {"Aim_Addr", "Receive_Man"})
            EXPECT_EQ(shown(f), traffic) << f;
        // The card commands stay.
        for (const char* name : {"btnInCash", "btnChange", "btnStop"})
            EXPECT_TRUE(w->item(QString::fromLatin1(name)).isVisible()) << name;
    }
}

TEST_F(Members, FieldLabelColours)
{
    TInsiderQry_F w;
    const auto colourOf = [&](const char* label) {
        const int i = w.eField->findText(QString::fromUtf8(label));
        EXPECT_GE(i, 0) << label;
        // An entry without a colour of its own yields an invalid QColor, which equals the QColor()
        // in the table. The index is checked first because a missing label would give the same
        // result.
        return w.eField->itemData(i, Qt::ForegroundRole).value<QColor>();
    };
    const std::pair<const char*, QColor> cases[] = {
        {"城市", Qt::red}, {"入会情况", Qt::red}, {"客户", Qt::blue}, {"客户类别", QColor()}, {"证件类型", Qt::blue},
        {"录入日期", Qt::darkGreen}, {"客户简码", QColor(128, 0, 128)}, {"性别", QColor()},
    };
    for (const auto& [label, colour] : cases)
        EXPECT_EQ(colourOf(label), colour) << label;
}

// The switch updates one customer: C1 and C2 share the empty card number.
TEST_F(Members, DisableAndEnableByCustomer)
{
    auto w = listed();
    focus(w.get(), "C1");
    // C1 has no status at all, and that is treated like a disabled card: the button offers to
    // enable.
    EXPECT_EQ(w->btnStop->text(), "启用&Y");
    msgs.answer(IDNO);
    w->btnStop->click();
    // After No the statuses are still those of the set-up.
    EXPECT_EQ(statuses(), QStringList({"C1 -", "C2 Y", "M1 Y", "M2 N", "U02 -"}));

    msgs.clear();
    focus(w.get(), "M1");
    EXPECT_EQ(w->btnStop->text(), "禁用&S");
    msgs.answer(IDYES);
    w->btnStop->click();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要 [禁用] 当前的会员卡吗？1001 李四", "设置成功！"}));
    EXPECT_EQ(statuses(), QStringList({"C1 -", "C2 Y", "M1 N", "M2 N", "U02 -"}));
    // The focus stays on M1 after the switch, and the button now offers the opposite action.
    EXPECT_EQ(w->currentValue("Client_ID"), "M1");
    EXPECT_EQ(w->btnStop->text(), "启用&Y");

    focus(w.get(), "C2");
    msgs.answer(IDYES);
    w->btnStop->click();
    // Only C2 changes. Had the switch gone by card number, C1 with its equally empty number would
    // have been changed as well.
    EXPECT_EQ(statuses(), QStringList({"C1 -", "C2 N", "M1 N", "M2 N", "U02 -"}));
}

TEST_F(Members, TopUpAndCardChangeThroughTheirDialogsADisabledCardRefusedFirst)
{
    auto w = listed();
    // Both commands must refuse M2 before a dialog is created, which the empty list of opened
    // windows confirms after the loop.
    for (const char* button : {"btnInCash", "btnChange"}) {
        focus(w.get(), "M2");
        msgs.clear();
        w->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        EXPECT_EQ(msgs.texts(), QStringList({"此卡已禁用！"})) << button;
    }
    EXPECT_TRUE(opened.isEmpty());

    focus(w.get(), "M1");
    // One handler serves both dialogs and tells them apart by their class, as the two commands run
    // one after the other.
    onModal = [](QWidget* d) {
        if (auto* top = qobject_cast<TCardInAmt_F*>(d)) {
            EXPECT_EQ(top->eLeaguer_Card->text(), "1001");
            EXPECT_EQ(top->eClient_Name->text(), "李四");
            top->eThisAdd_Amt->setText("50");
            top->btnOK->click();
        } else if (auto* change = qobject_cast<TCardChange_F*>(d)) {
            change->eLeaguerCardNew->setText("2001");
            change->btnOK->click();
        }
    };
    msgs.answer(IDYES);  // refresh after the top-up
    w->btnInCash->click();
    // The balance of 80 plus the 50 topped up. The row in the list shows the same 130 only because
    // the refresh was answered with Yes.
    EXPECT_EQ(one("select cast(CardRemain_Amt as integer) from aClient where Client_ID = 'M1'"), "130");
    EXPECT_EQ(w->currentValue("Leaguer_Card"), "1001");
    EXPECT_EQ(w->currentValue("CardRemain_Amt").toDouble(), 130);

    msgs.clear();
    msgs.answer(IDYES);
    w->btnChange->click();
    EXPECT_EQ(one("select Leaguer_Card from aClient where Client_ID = 'M1'"), "2001");
    // The card number has changed from 1001 to 2001, yet the focus is still on the same customer.
    EXPECT_EQ(w->currentValue("Client_ID"), "M1");
    EXPECT_EQ(w->currentValue("Leaguer_Card"), "2001");
    // Exactly these two: the refused attempts with M2 opened nothing.
    EXPECT_EQ(opened, QStringList({"TCardInAmt_F 充值", "TCardChange_F 换卡"}));
}

// A member is deleted only with an empty card and no ledger row naming him.
TEST_F(Members, DeleteGuards)
{
    // Gives each customer a single reason for refusal. C2 has a balance of 30 without a top-up, T1
    // has zero amounts but a top-up row under its card number, and G1 and R1 each have one ledger
    // row. C1's balance is set to 0 so that only its sale stands in the way. Z1 has been topped up
    // but is used up, so it may go.
    ASSERT_EQ(write({"update aClient set CardAdd_Amt = 0, CardRemain_Amt = 30 where Client_ID = 'C2'",
                     "update aClient set CardRemain_Amt = 0 where Client_ID = 'C1'",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Leaguer_Card, CardAdd_Amt, "
                     "CardRemain_Amt) values ('01', 'T1', '充值过', '01', '3001', 0, 0)",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (1, '01', '3001', 10, 1, '2008-03-01', 'A')",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'G1', '欠款', '01')",
                     "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Amt, EarnType_ID, OutListNo) "
                     "values ('01', 1, 'G1', 10, 0, '-1')",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'R1', '收款', '01')",
                     "insert into aComeAmt (ComUnit_ID, ComeNo, Client_ID, Come_Amt) values ('01', 1, 'R1', 5)",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, CardAdd_Amt, CardRemain_Amt) "
                     "values ('01', 'Z1', '清空', '01', 100, 0)"}),
              QString());
    SalesOutDraft sold = sale();  // C1 bought
    SalesOutSaver saver;
    ASSERT_TRUE(saver.save(sold).ok()) << msgs.texts().join('|').toStdString();
    struct Case {
        const char* id;
        const char* refusal;  // empty: deleted after the question
    };
    // M1 is refused for the 80 still on its card. The other refusals name the table that uses the
    // customer.
    const Case cases[] = {
        {"M1", "此卡已充值，且卡內余额不为0，不能删除！"},
        {"C2", "此卡已充值，且卡內余额不为0，不能删除！"},  // a balance never topped up
        {"T1", "此客户已被充值表使用，不能删除！"},
        {"G1", "此客户已被应收款表使用，不能删除！"},
        {"R1", "此客户已被收款表使用，不能删除！"},
        {"C1", "此客户已被出库表使用，不能删除！"},
        {"Z1", ""},  // topped up, balance 0
    };
    auto w = listed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        focus(w.get(), c.id);
        msgs.clear();
        // An empty refusal text marks the case that is really deleted. Only then is an answer
        // queued, because a refusal comes instead of the question.
        const bool deletes = !*c.refusal;
        if (deletes)
            msgs.answer(IDYES);
        w->btnDel->click();
        EXPECT_EQ(msgs.texts(), deletes ? QStringList({"确实要删除这条记录吗？"}) : QStringList({QString::fromUtf8(c.refusal)}));
        // Checks the table as well as the message: a refused customer must still be there.
        EXPECT_EQ(count("select count(*) from aClient where Client_ID = '" + QString::fromLatin1(c.id) + "'"), deletes ? 0 : 1);
    }
    // No to the question keeps him.
    focus(w.get(), "M2");
    msgs.answer(IDNO);
    w->btnDel->click();
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'M2'"), 1);
}

TEST_F(Members, EditorPointsHistoryAndTopUpViews)
{
    QStringList calls;
    // Stands in for the customer editor and notes what it is given. For a change it also sets
    // DocSaved, the global through which the list learns that something was saved; for a new
    // customer it leaves it alone, as if cancelled.
    HookStub editor(hooks::masterdata::EditClientOrUnit, [&](QChar mode, const QString& condition, const QString& type) {
        calls << QString(mode) + QLatin1Char('|') + condition + QLatin1Char('|') + type;
        if (mode == QLatin1Char('E'))
            TDBVarUnit::DocSaved = true;
    });
    auto w = listed();
    w->btnAdd->click();
    focus(w.get(), "M1");
    w->btnEdit->click();
    // A new customer is opened with no condition and no type. A change passes the condition for
    // exactly one row, customer and unit together, and the customer's type 03.
    EXPECT_EQ(calls, QStringList({"A||", "E| and Client_ID='M1' and ComUnit_ID='01' |03"}));
    EXPECT_EQ(w->currentValue("Client_ID"), "M1");

    // The points query for the focused customer, the top-up history for the focused card.
    w->btnScoreQry->click();
    w->btnCardInAmtQry->click();
    // Both views go through the modal runner, so their names are in the recorded list. The size is
    // asserted before its entries are read.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].startsWith("TQryScore_F")) << opened[0].toStdString();
    EXPECT_EQ(opened[1], "TCardInAmtQry_F 充值历史查询");
}

} // namespace
} // namespace PRADOMI_TEST_FILE
