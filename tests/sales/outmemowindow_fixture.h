#pragma once
// The sales-out window as the main window's menu opens it: an operator with the sales rights, store
// 1 (一号库), and the customer display switched on, as a stub that records the codes it is sent.

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "core/hooks/sales.h"
#include "core/tmain_f.h"
#include "sales/toutmemo_f.h"
#include "salesfixture.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

class OutMemoWindowDb : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.PermitOut = QStringLiteral("N");
        SysPara.UseClientScreen = QStringLiteral("Y");  // the display is sent its codes
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"}), QString());
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(
            hooks::sales::ShowCustomerDisplay, [this](const QString& code, const QString&) { codes << code; });
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        main.reset();
        display.reset();
    }

    std::unique_ptr<TMain_F> main;
    QPointer<sales::TOutMemo_F> w;
    QStringList codes;  // sent to the customer display
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};
