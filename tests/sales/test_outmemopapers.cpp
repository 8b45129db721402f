// The sales-out window offscreen: 合同信息 through the contract query window's 信息回带&G (hidden
// by batch, nothing without right CY), the number field's keys, a reservation's store and held
// column, browsing the paper from the number's button, and a transfer's main road.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/formregistry.h"
#include "core/placeholderform.h"
#include "core/tmain_f.h"
#include "core/coderesult.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/reopen/reopenpresales.h"
#include "salesfixture.h"
#include "support/globalsguard.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

namespace {

// Puts the sales-out window in front of a seeded database and lets a contract or a reservation
// bring its lines in. SetUp swaps the modal runner for a lambda that answers in place of the user
// and notes what it was given in the fixture's fields; the tests call the window's pick methods
// and then compare those fields and the window's cells. ReservationWindow adds a second store and
// two reservations on top of this set-up. TransferWindow stands apart: it opens the window through
// the main window, saves for real and reads the tables.
class OutMemoPapers : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // Contract HT1 has one line with something left, 10 ordered less 8 delivered, and one
        // fully delivered, 5 of 5. The pair shows whether finished lines are left out.
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, UnitPrice, "
                         "ClientType_ID, Client_ID2, oBizType_ID, Pact_State) values ('01', 1, 'HT1', 1, 'G1', 10, 8, 9, '01', "
                         "'C1', 5, 'G')",
                         "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, UnitPrice, "
                         "ClientType_ID, Client_ID2, oBizType_ID, Pact_State) values ('01', 2, 'HT1', 2, 'G2', 5, 5, 9, '01', "
                         "'C1', 5, 'G')"}),
                  QString());
        // The window is built here, so a parameter it must see while being built has to be set
        // before this SetUp runs, as ReservationWindow does.
        w = std::make_unique<TOutMemo_F>();
        // The runner is called in place of a modal loop, so its return value is the dialog's
        // result. It captures the fixture and must be replaced before the fixture goes.
        previous = FormRegistry::setModalRunner([this](QWidget* chooser) {
            ++shown;
            // A paper's own window, browsed: its class, caption and number.
            if (auto* p = qobject_cast<TPlaceholderForm*>(chooser); p && !p->formClass().endsWith(QLatin1String("Qry_F"))) {
                const QString numberBox = p->formClass() == QLatin1String("TaHold_F") ? "eHold_No" : "ePact_No";
                auto* number = p->findChild<QLineEdit*>(numberBox);
                browsed = p->formClass() + " " + p->windowTitle() + " " + (number ? number->text() : QString());
                paperCalls = p->calls();
                auto* biz = p->findChild<QWidget*>("eoBizType_ID");
                // A disabled business type is marked in the text itself, so one comparison such as
                // "5 locked" checks the value and the lock together.
                paperBizType = biz ? biz->property("text").toString() + (biz->isEnabled() ? "" : " locked") : QString();
                return 0;
            }
            // isHidden asks for the button's own hidden flag. isVisible would be false for every
            // child of a window not on screen and could not tell the two cases apart.
            auto* back = chooser->findChild<QPushButton*>(QStringLiteral("btnGetInfor"));
            backShown = back && !back->isHidden();
            if (backShown) {
                // The number travels through globals: the first result field holds it and
                // AutoInFlag announces it. With the button hidden neither is touched.
                CodeResult.crFields[0] = handBack;
                TDBVarUnit::AutoInFlag = true;
            }
            // The chooser is accepted even when the button was hidden, so the by-batch test sees
            // an accepted query that still brings nothing in.
            return 1;
        });
    }
    void TearDown() override
    {
        // The runner goes back first, since the lambda points into this fixture; the window is
        // then destroyed explicitly instead of with the members.
        FormRegistry::setModalRunner(previous);
        w->btnOK->setEnabled(false);
        w.reset();
    }

    // Declared ahead of w: members are destroyed in reverse order, so the guard outlives the
    // window.
    GlobalsGuard keep;
    std::unique_ptr<TOutMemo_F> w;
    FormRegistry::ModalRunner previous;
    int shown = 0;
    bool backShown = false;
    QString handBack = QStringLiteral("HT1");
    // Stays empty as long as no paper window opens, which is what the refused cases compare
    // against.
    QString browsed;
    QStringList paperCalls;
    QString paperBizType;
};

TEST_F(OutMemoPapers, AContractBringsItsOpenLine)
{
    // The chooser is answered inside this call, so the lines are already in the grid when it
    // returns.
    w->PickContract();
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(backShown);
    EXPECT_EQ(w->ePaper_No->text(), "HT1");
    EXPECT_EQ(w->lPaper_No->text(), "合同编号");
    EXPECT_TRUE(w->pPactHold->isVisibleTo(w.get()));
    EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 1), "G1");
    // 10 ordered less 8 already delivered leaves 2 to send.
    EXPECT_EQ(w->cell(sales::LineRole::Num, 1).toDouble(), 2);
    EXPECT_TRUE(w->cell(sales::LineRole::GoodsId, 2).isEmpty());
    EXPECT_EQ(w->eClient_ID2->text(), "C1");
    EXPECT_FALSE(w->eoBizType_ID->isEnabled());
    // The number takes Backspace only.
    w->ePaper_No->setCursorPosition(3);
    // The cursor stands behind the third character, so the letter and the digit are refused on
    // their own account and the Backspace below has a character to remove.
    QTest::keyClicks(w->ePaper_No, "x9");
    EXPECT_EQ(w->ePaper_No->text(), "HT1");
    QTest::keyClick(w->ePaper_No, Qt::Key_Backspace);
    EXPECT_EQ(w->ePaper_No->text(), "HT");
}

TEST_F(OutMemoPapers, ByBatchOrWithoutTheRightNothingIsBroughtIn)
{
    // By batch the query still opens, so shown becomes 1, but it has no hand-back button.
    SysPara.OutArith = "B";
    w->PickContract();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(backShown);
    EXPECT_TRUE(w->ePaper_No->text().isEmpty());
    // Leaving batch mode first makes the missing right the sole reason for the refusal that
    // follows. That refusal comes earlier: the query does not open and shown stays at 1.
    SysPara.OutArith = "F";
    ASSERT_TRUE(SetTestOperator(QStringLiteral("U0001"), {}));
    w->PickContract();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w->ePaper_No->text().isEmpty());
}

class ReservationWindow : public OutMemoPapers {
protected:
    void SetUp() override
    {
        // The held column shows when reservations are kept.
        SysPara.ViewHold = QStringLiteral("Y");
        // Builds the window, hence the parameter above it. The reservations may follow afterwards
        // because they are read when one is picked.
        OutMemoPapers::SetUp();
        // Both reservations hold G1 in store 2. YL1 has 4 less 1 delivered, so 3 open; YL2 has 2
        // open. Together 5 are held.
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
                         "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, Hold_Num, OutH_Num, UnitPrice, "
                         "ClientType_ID, Client_ID2, StorePos_ID, Hold_State) values ('01', 1, 'YL1', 1, 'G1', 4, 1, 9, '01', "
                         "'C1', 2, 'G')",
                         "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, Hold_Num, OutH_Num, UnitPrice, "
                         "ClientType_ID, Client_ID2, StorePos_ID, Hold_State) values ('01', 2, 'YL2', 1, 'G1', 2, 0, 9, '01', "
                         "'C1', 2, 'N')"}),
                  QString());
        handBack = QStringLiteral("YL1");
    }
};

TEST_F(ReservationWindow, AReservationFixesTheStoreAndLeavesItselfOutOfTheHeldColumn)
{
    auto* paperAudit = w->findChild<QWidget*>(QStringLiteral("pPactAudit"));
    ASSERT_NE(paperAudit, nullptr);
    EXPECT_FALSE(paperAudit->isVisibleTo(w.get()));
    w->PickReservation();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(w->lPaper_No->text(), "预留单号");
    EXPECT_EQ(w->ePaper_No->text(), "YL1");
    EXPECT_EQ(w->eStorePos_ID->text(), "2");
    EXPECT_FALSE(w->eStorePos_ID->isEnabled());
    // The open part of YL1: 4 reserved less 1 already out.
    EXPECT_EQ(w->cell(sales::LineRole::Num, 1).toDouble(), 3);
    // Only the other reservation's 2 are held from this sale.
    EXPECT_EQ(w->cell(sales::LineRole::HoldNum, 1).toDouble(), 2);
    EXPECT_TRUE(paperAudit->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pPactHold->isVisibleTo(w.get()));
}

TEST_F(ReservationWindow, TheNumbersButtonBrowsesThePaper)
{
    // The label decides which kind of paper is browsed, the number which one. An empty expectation
    // means that no window may open: once for a blank number, once for an operator without rights.
    struct Case {
        const char* label;
        const char* number;
        bool rights;
        QString browsed;
    };
    const Case cases[] = {
        {"预留单号", "YL1", true, "TaHold_F 浏览预留单 YL1"},
        {"合同编号", "HT1", true, "TaPact_F 浏览合同 HT1"},
        {"合同编号", " ", true, ""},
        {"预留单号", "YL1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" ") + c.number);
        ASSERT_TRUE(SetTestOperator(c.rights ? QStringLiteral("ADMIN") : QStringLiteral("U0001"), {}));
        // The runner writes this field just when a paper opens, so without clearing it a refused
        // case would still show the paper of the case before.
        browsed.clear();
        w->lPaper_No->setText(QString::fromUtf8(c.label));
        w->ePaper_No->setText(QString::fromUtf8(c.number));
        w->ePaper_NoBtn->click();
        EXPECT_EQ(browsed, c.browsed);
    }
}

TEST_F(ReservationWindow, TheContractsReopenerFillsItsWindowForModifying)
{
    // The reopener's window also goes through the swapped runner, which is how its caption, number
    // and recorded calls reach the fixture.
    shared::ReopenPact(shared::ReopenSource::fromRow(shared::ReadRecord(
                           "select * from V_aPact where ComUnit_ID = '01' and Pact_No = 'HT1'", {})),
                       QLatin1Char('E'));
    EXPECT_EQ(browsed, "TaPact_F 修改合同 HT1") << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(paperBizType, "5 locked");
    // The order counts: the lines are loaded before the totals are recalculated from them.
    ASSERT_EQ(paperCalls.size(), 2);
    EXPECT_TRUE(paperCalls[0].startsWith("LoadLines")) << paperCalls[0].toStdString();
    EXPECT_EQ(paperCalls[1], "RecalcTotals");
}

class TransferWindow : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.PermitOut = QStringLiteral("N");
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')"}),
                  QString());
    }
    // One transfer of G2 × 3 at 20 and G3 × 2 at 4.5 from store 1 to store 2; its number.
    QString transfer(TMain_F& main)
    {
        main.RunCommand(QStringLiteral("NBL"));
        auto* w = qobject_cast<TOutMemo_F*>(main.FindOpenForm(QStringLiteral("OutMemoKu_F")));
        // The method returns a value, so an ASSERT cannot be used here; the null case is reported
        // and then left by hand.
        EXPECT_NE(w, nullptr);
        if (!w)
            return QString();
        w->eStorePos_ID->setText("1");
        w->eStorePos_ID2->setText("2");
        // 3 × 20 and 2 × 4.5 give 60 + 9 = 69, the amount looked for in the stock-in.
        const QStringList rows[] = {{"G2", "3", "20"}, {"G3", "2", "4.5"}};
        for (int r = 0; r < 2; ++r) {
            w->setCell(sales::LineRole::GoodsId, r + 1, rows[r][0]);
            // The cells are set directly, without the goods picker, so the name has to be supplied
            // too: the totals pass over a line whose name is blank.
            w->setCell(sales::LineRole::GoodsName, r + 1, "品名" + rows[r][0]);
            w->setCell(sales::LineRole::Num, r + 1, rows[r][1]);
            w->setCell(sales::LineRole::PriceBefore, r + 1, rows[r][2]);
            w->setCell(sales::LineRole::Agio, r + 1, "1");
            w->setCell(sales::LineRole::UnitPrice, r + 1, rows[r][2]);
        }
        w->btnOK->setEnabled(true);  // as typing a line enables it
        w->btnOK->click();
        // The number is read from the table and not from the window, so it shows that the save
        // arrived there.
        return one("select first 1 OutBase_No from aOutMemo order by Order_ID desc");
    }
    GlobalsGuard keep;
};

TEST_F(TransferWindow, ATransferSavesItsTargetStockIn)
{
    TMain_F main;
    const QString no = transfer(main);
    ASSERT_NE(no, "<none>") << msgs.texts().join('|').toStdString();
    // A transfer has no real customer: it is stored under client type 00 with the target store's
    // number, 2, as the client.
    EXPECT_EQ(column("select distinct trim(ClientType_ID) || ' ' || Client_ID2 from aOutMemo"), QStringList({"00 2"}));
    // The transfer writes a matching stock-in for store 2, a row per line. The total of 69 stands
    // on the first row and the second carries 0, so summing the column does not count it twice.
    EXPECT_EQ(column("select iBillType_ID || ' ' || StorePos_ID || ' ' || HeadOutBase_No || ' ' || cast(In_Num as integer) || ' ' "
                     "|| cast(Unit_Price as numeric(9,2)) || ' ' || Audit_State || ' ' || cast(Should_Amt as integer) from "
                     "aAuditor where iBillType_ID = 3 order by aOrder_ID"),
              QStringList({"3 2 " + no + " 3 20.00 I 69", "3 2 " + no + " 2 4.50 I 0"}));
    // On the receiving side the source store, 1, plays the supplier.
    EXPECT_EQ(column("select Supplier_Com from aSupplierPay where PayType_ID = 1"), QStringList({"1"}));
    // A second transfer adds two more stock-in rows, 4 in all, but must reuse the supplier and
    // client records that stand for the two stores.
    transfer(main);
    EXPECT_EQ(count("select count(*) from cSupplierCom where SupplierCom_ID = '1'"), 1);
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = '2'"), 1);
    EXPECT_EQ(count("select count(*) from aAuditor where iBillType_ID = 3"), 4);
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
