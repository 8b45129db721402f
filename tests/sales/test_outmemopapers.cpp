// The sales-out window's source papers offscreen: 合同信息 through the contract query window's
// 信息回带&G (hidden by batch, nothing without right CY), the number field's keys.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"
#include "salesfixture.h"
#include "support/globalsguard.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

namespace {

class OutMemoPapers : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, UnitPrice, "
                         "ClientType_ID, Client_ID2, oBizType_ID, Pact_State) values ('01', 1, 'HT1', 1, 'G1', 10, 8, 9, '01', "
                         "'C1', 5, 'G')",
                         "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, UnitPrice, "
                         "ClientType_ID, Client_ID2, oBizType_ID, Pact_State) values ('01', 2, 'HT1', 2, 'G2', 5, 5, 9, '01', "
                         "'C1', 5, 'G')"}),
                  QString());
        w = std::make_unique<TOutMemo_F>();
        previous = FormRegistry::setModalRunner([this](QWidget* chooser) {
            ++shown;
            auto* back = chooser->findChild<QPushButton*>(QStringLiteral("btnGetInfor"));
            backShown = back && !back->isHidden();
            if (backShown) {
                CodeResult.crFields[0] = QStringLiteral("HT1");
                DBVar->AutoInFlag = true;
            }
            return 1;
        });
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        w->btnOK->setEnabled(false);
        w.reset();
    }

    GlobalsGuard keep;
    std::unique_ptr<TOutMemo_F> w;
    FormRegistry::ModalRunner previous;
    int shown = 0;
    bool backShown = false;
};

TEST_F(OutMemoPapers, AContractBringsItsOpenLine)
{
    w->PickContract();
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(backShown);
    EXPECT_EQ(w->ePaper_No->text(), "HT1");
    EXPECT_EQ(w->lPaper_No->text(), "合同编号");
    EXPECT_TRUE(w->pPactHold->isVisibleTo(w.get()));
    EXPECT_EQ(w->cellAt(sales::colGoods, 1), "G1");
    EXPECT_EQ(w->cellAt(sales::colNum, 1).toDouble(), 2);
    EXPECT_TRUE(w->cellAt(sales::colGoods, 2).isEmpty());
    EXPECT_EQ(w->eClient_ID2->text(), "C1");
    EXPECT_FALSE(w->eoBizType_ID->isEnabled());
    // The number takes Backspace only.
    w->ePaper_No->setCursorPosition(3);
    QTest::keyClicks(w->ePaper_No, "x9");
    EXPECT_EQ(w->ePaper_No->text(), "HT1");
    QTest::keyClick(w->ePaper_No, Qt::Key_Backspace);
    EXPECT_EQ(w->ePaper_No->text(), "HT");
}

TEST_F(OutMemoPapers, ByBatchOrWithoutTheRightNothingIsBroughtIn)
{
    SysPara.OutArith = "B";
    w->PickContract();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(backShown);
    EXPECT_TRUE(w->ePaper_No->text().isEmpty());
    SysPara.OutArith = "F";
    ASSERT_TRUE(SetTestOperator(QStringLiteral("U0001"), {}));
    w->PickContract();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w->ePaper_No->text().isEmpty());
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
