#pragma once
// Saved sales-outs for the line query and the reopener: two stores' goods, a sale of G1 × 7, G2 × 1,
// G3 × 2 to C1 (G1 drawn from two lots), saved through the saver, with the windows' parameters.

#include <QAction>
#include <QPushButton>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "sales/salesoutsaver.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "salesfixture.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"

class OutLineDb : public SalesDb {
protected:
    explicit OutLineDb(const QString& edition = QStringLiteral("pradomi")) : SalesDb(edition) {}
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.CheckedQryDate = QStringLiteral("N");
        SysPara.PermitOut = QStringLiteral("N");
        TDBVarUnit::OutKind = QLatin1Char('A');
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price) "
                         "values ('G1', '阿莫西林', '0.25g', 'Y', 10)",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price) "
                         "values ('G2', '头孢', '0.25g', 'Y', 20)",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price) "
                         "values ('G3', '维C', '100片', 'Y', 5)"}),
                  QString());
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    // Saves the draft; its number.
    QString saveDoc(sales::SalesOutDraft d)
    {
        sales::SalesOutSaver saver;
        saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
        EXPECT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
        msgs.clear();
        return d.outBaseNo;
    }
    // A saved sale of one line: goods × quantity at price 9.
    QString saveLine(const QString& goods, const QString& num)
    {
        sales::SalesOutDraft d = sale();
        d.lines = {line(goods, num)};
        d.oRealAmt = QStringLiteral("0");
        return saveDoc(d);
    }
    double outNum(int listNo) { return one(QStringLiteral("select Out_Num from aAuditor where List_No = %1").arg(listNo)).toDouble(); }

    static bool enabled(QWidget* w, const char* name)
    {
        if (auto* b = w->findChild<QWidget*>(QString::fromLatin1(name)))
            return b->isEnabled();
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        return a && a->isEnabled();
    }
    static bool shown(QWidget* w, const char* name)
    {
        if (auto* b = w->findChild<QWidget*>(QString::fromLatin1(name)))
            return !b->isHidden();
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        return a && a->isVisible();
    }
};

// The sales-outs the reopener shows (at a 1280 screen's width), handed to onShow as the modal
// runner gets them; shownCount counts every window it was given.
class ShownOutMemoDb : public OutLineDb {
protected:
    void SetUp() override
    {
        OutLineDb::SetUp();
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            ++shownCount;
            if (auto* f = qobject_cast<sales::TOutMemo_F*>(w); f && onShow)
                onShow(f);
            return 0;
        });
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
        OutLineDb::TearDown();
    }
    // The first line of the saved document as the line query lists it.
    QVariantMap rowOf(const QString& no)
    {
        return shared::ReadRecord(
            QStringLiteral("select * from V_aOutMemo where ComUnit_ID = '01' and OutBase_No = ? and RowNo = 1"), {no});
    }

    FormRegistry::ModalRunner previous;
    std::function<void(sales::TOutMemo_F*)> onShow;
    int shownCount = 0;
};
