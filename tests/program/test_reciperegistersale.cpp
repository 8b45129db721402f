// 登记验方 on a sales-out being entered, through the real windows: the sales-out window from the
// menu with three goods lines taken from a case record, its command opening the register's dialog
// under the real modal runner, the dialog's save, and the sale saved with the entry on its number.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/trecipe_f.h"
#include "core/hooks/sales.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

// The register's dialog opens and closes inside trigger(), so what it must show, what is typed
// into it and the answer to the question are all laid down before that call. What was stored is
// read from the database afterwards.
TEST(RecipeRegisterSale, ASalesOutWithThreeLinesRegistersItsPrescription)
{
    SchemaDatabase db{QStringLiteral("pradomi")};
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    SysPara.EditionNo = '1';
    SysPara.GoodsTitle = QStringLiteral("药品");
    // SysPara is shared by the whole program, so the switches the sale may read are set here and
    // not taken over from an earlier test. The loop goes over pointers, so it writes the members
    // themselves.
    for (QString* para : {&SysPara.ScanBar, &SysPara.SelfNoOnScan, &SysPara.HideDefOutNum, &SysPara.PermitOut,
                          &SysPara.UseClientScreen})
        *para = QStringLiteral("N");
    SysPara.OutReciPrice = QStringLiteral("Y");
    TMVarsFormat::SysDate = TMVarsFormat::LogDate = QStringLiteral("2026-11-30");
    TMVarsFormat::LogDateValue = QDate(2026, 11, 30);
    // 当归 with 100 in store 1; 张三's case record BL1 with three Chinese lines of it.
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', 'XS;YYMMDD-001')",
                     "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                     "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag, Material_BigType, Retail_Price, "
                     "Cost_Price) values ('Z001', '当归', 'DG', 'Y', '01', 0.5, 0.2)",
                     "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
                     "Back_Num, Unit_Price, StorePos_ID, Batch_No, Valid_Date, iBillType_ID, Audit_State, Should_Amt, Real_Amt) "
                     "values ('01', 1, 'RK1', 1, '2026-11-01', 'Z001', 100, 0, 0, 0.2, 1, 'P1', '2028-12-31', 1, 'V', 0, 0)",
                     "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('01', 'C1', '01', '张三')",
                     "insert into gRecHis (ComUnit_ID, RecMedi_No, Client_ID, Client_Name, Doctor_Name, Recipe_No, wRecipe_No, "
                     "Fee_No, See_Date) values ('01', 'BL1', 'C1', '张三', '李医生', 'ZC1', 'XC1', 'FY1', '2026-11-30')"};
    // i serves as both List_No and RowNo, and the quantity is i + 1, so the lines sell 2, 3 and 4
    // of the same goods: 9 in all, well within the 100 in store.
    for (int i = 1; i <= 3; ++i)
        rows << QStringLiteral("insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Unit_Price) "
                               "values ('01', %1, 'ZC1', %1, 'Z001', %2, 0.5)")
                    .arg(i)
                    .arg(i + 1);
    ASSERT_EQ(sqlrows::write(db, rows), QString());
    HookStub<void(const QString&, const QString&)> display(hooks::sales::ShowCustomerDisplay,
                                                           [](const QString&, const QString&) {});

    auto main = std::make_unique<TMain_F>();
    main->show();
    main->RunCommand(QStringLiteral("NBD"));
    auto* out = qobject_cast<sales::TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
    ASSERT_NE(out, nullptr);
    // The store is entered before the prescription is loaded; store 1 is where the single lot of
    // Z001 lies.
    out->eStorePos_ID->setText(QStringLiteral("1"));
    out->LoadPrescription(QStringLiteral("BL1"), QStringLiteral("ZC1"), QStringLiteral("XC1"));
    // Counting starts at row 1, below the titles, and skips rows without a goods number, because
    // rowCount() also takes in blank rows.
    int goodsLines = 0;
    for (int r = 1; r < out->StringGrid1->rowCount(); ++r)
        goodsLines += out->cell(shared::LineRole::GoodsId, r).isEmpty() ? 0 : 1;
    ASSERT_EQ(goodsLines, 3);
    // Read before the command runs, since the dialog has to carry the number the window showed at
    // that moment. The number really saved is taken later from LastSavedNo.
    const QString shown = out->eOutBase_No->text().trimmed();

    FormDriver d;
    // The handler only runs once the dialog is open, so it has to be registered before the
    // trigger.
    d.whenModal<clinic::TRecipe_F>([&](clinic::TRecipe_F* w) {
        EXPECT_EQ(w->windowTitle(), "登记验方");
        EXPECT_EQ(w->eOutBase_No->text(), shown);
        EXPECT_EQ(w->ePerOut_Date->text(), "2026-11-30");
        // Three pieces mean one text line per goods line and no line end after the last, which
        // would give a fourth, empty piece.
        EXPECT_EQ(w->eRecipe_Content->toPlainText().split(QLatin1Char('\n')).size(), 3);
        w->eSick_Name->setText(QStringLiteral("张三"));
        w->btnOK->click();
    });
    msgs.answer(IDYES);
    out->NRegRecipe->trigger();
    // A handler that never ran would skip its expectations silently; nothing pending shows that
    // the dialog did open.
    EXPECT_EQ(d.pendingModals(), 0);
    const QString saved = out->LastSavedNo.trimmed();
    EXPECT_FALSE(saved.isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select count(*) from aOutMemo where OutBase_No = '") + saved + "'"), "3");
    // The query has no condition, so a second entry in the register would also fail the
    // comparison.
    EXPECT_EQ(sqlrows::texts(db, QStringLiteral("select List_No || ' ' || Recipe_No || ' ' || OutBase_No || ' ' || Sick_Name "
                                                "from gRecipe")),
              QStringList({"1 1 " + saved + " 张三"}));
    out->btnOK->setEnabled(false);  // no close question
    // The windows are freed here while the database, the messages and the display stub still
    // exist.
    main.reset();
}

} // namespace PRADOMI_TEST_FILE
