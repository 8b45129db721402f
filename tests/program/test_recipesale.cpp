// 直接出库 of a saved case record through the real sales-out window: the sale set up as a
// prescription sale, loaded from the record, saved with the record's number, and a second sale of
// the same record asked about.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/recipecalc.h"
#include "clinic/trecrecipe_f.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using clinic::RecGrid;
using clinic::TRecRecipe_F;

namespace {

// The case record window of a medicine-edition database whose goods 当归 has 100 in store 1.
class RecipeSale : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
    // database, the rights and the goods being there.
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
        SysPara.EditionNo = '1';
        SysPara.GoodsTitle = QStringLiteral("药品");
        for (QString* para : {&SysPara.ScanBar, &SysPara.SelfNoOnScan, &SysPara.ReciNotGHFee, &SysPara.ReciPreRePrice,
                              &SysPara.ReciNoPriorRec, &SysPara.HideDefOutNum, &SysPara.OnlyCnMedi, &SysPara.PermitOut,
                              &SysPara.UseClientScreen})
            *para = QStringLiteral("N");
        SysPara.OutReciPrice = QStringLiteral("Y");
        TMVarsFormat::SysDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDateValue = QDate(2026, 11, 30);
        // An empty string from write means that all statements went through. The update differs
        // from the inserts: it needs goods FW000000 to be in the new database already, and gives
        // it the price 3 under which the registration fee is sold.
        ASSERT_EQ(sqlrows::write(db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', "
                                      "'XS;YYMMDD-001')",
                                      "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                                      "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag, Material_BigType, "
                                      "Retail_Price, Cost_Price) values ('Z001', '当归', 'DG', 'Y', '01', 0.5, 0.2)",
                                      "update aMaterial set Retail_Price = 3 where Material_ID = 'FW000000'",
                                      "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, "
                                      "In_Num, Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, Valid_Date, iBillType_ID, "
                                      "Audit_State, Should_Amt, Real_Amt) values ('01', 1, 'RK1', 1, '2026-11-01', 'Z001', 100, "
                                      "0, 0, 0.2, 1, 'P1', '2028-12-31', 1, 'V', 0, 0)"}),
                  QString());
        // Held by pointer because the stub is put in place here and has to be taken away in
        // TearDown, after the windows.
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(hooks::sales::ShowCustomerDisplay,
                                                                                 [](const QString&, const QString&) {});
    }
    void TearDown() override
    {
        // w is null when the test never opened the record window, or when that window is already
        // gone.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        main.reset();
        display.reset();
    }

    // The menu's window with 张三's record saved: 当归 10 per dose, 7 doses.
    QString saveRecord()
    {
        // Enters the record as a user would and returns its number. When the window does not open,
        // the result is an empty string, so the caller's check of the number fails before w is
        // used.
        main = std::make_unique<TMain_F>();
        main->show();
        main->RunCommand(QStringLiteral("NRecRecipe"));
        w = qobject_cast<TRecRecipe_F*>(main->FindOpenForm(QStringLiteral("RecRecipe_F")));
        if (!w)
            return QString();
        w->eClient_Name->setText(QStringLiteral("张三"));
        w->PageControl1->setCurrentIndex(1);
        // PickGoodsFor is told the grid but no row, so the first goods row is made current
        // beforehand.
        w->StringGrid1->setCurrentCell(1, clinic::cncol::GoodsId);
        ChoosingInPicker("Material_ID", QStringLiteral("Z001"), [&] { w->PickGoodsFor(RecGrid::Chinese); });
        // SetGridCell takes the column before the row, the reverse of setCurrentCell above.
        SetGridCell(w->StringGrid1, clinic::cncol::UnitNum, 1, QStringLiteral("10"));
        w->eJi_Num->setText(QStringLiteral("7"));
        // setText does not move the focus, so the handler for leaving the field is called
        // directly. With 7 doses of 10 the line comes to 70.
        w->eJi_NumExit();
        w->btnOKClick();
        return sqlrows::text(db, QStringLiteral("select RecMedi_No from gRecHis"));
    }

    // Members are destroyed in reverse order, so the database and the messages outlive the windows
    // declared after them.
    SchemaDatabase db{QStringLiteral("pradomi")};
    ScriptedMessages msgs;
    std::unique_ptr<TMain_F> main;
    // A QPointer turns null when the window is destroyed, which TearDown relies on.
    QPointer<TRecRecipe_F> w;
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};

// What the sale window showed when it ran, and whether the run saved it.
struct SaleSeen {
    // Plain copies, because the checks are made after the sale window has been left.
    QString caption;
    QString caseNo;
    QString billType;
    QStringList shown;  // the controls the prescription sale hides, where still shown
    QStringList lines;  // goods and quantity
};

} // namespace

TEST_F(RecipeSale, ASavedRecordIsSoldOnceThroughTheSalesOutWindow)
{
    const QString no = saveRecord();
    // The number is the login day followed by a running part: 2026-11-30 and the first record give
    // 20261130 and 001.
    ASSERT_EQ(no, "20261130001") << msgs.texts().join('|').toStdString();
    ASSERT_TRUE(w->btnDireOut->isEnabled());

    QList<SaleSeen> seen;
    bool save = false;
    // The runner takes the place of the blocking modal loop. It captures save and seen by
    // reference, so the same runner serves both passes and reads save as it stands when the window
    // opens.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* out = qobject_cast<sales::TOutMemo_F*>(window);
        // EXPECT and a plain return are used because ASSERT returns without a value, which a
        // lambda returning int does not allow.
        EXPECT_NE(out, nullptr);
        if (!out)
            return 0;
        SaleSeen s;
        s.caption = out->windowTitle();
        s.caseNo = out->CaseRecordNo;
        s.billType = out->DocTypeCode;
        // This runner never shows the window, so isVisible() would be false for all of its
        // controls. isHidden() tells whether a control was hidden on purpose. The casts give the
        // list one common type.
        for (QWidget* c : {static_cast<QWidget*>(out->lRetireHint), static_cast<QWidget*>(out->btnLoadRecHis),
                           static_cast<QWidget*>(out->btnBill), static_cast<QWidget*>(out->btnQry),
                           static_cast<QWidget*>(out->btnAdd), static_cast<QWidget*>(out->btnCancel),
                           static_cast<QWidget*>(out->pCharge)})
            if (c && !c->isHidden())
                s.shown << c->objectName();
        // An action's visibility is its own property and does not depend on the window being on
        // screen, so isVisible() can be used here.
        for (QAction* a : {out->NRegRecipe})
            if (a && a->isVisible())
                s.shown << a->objectName();
        for (int r = 1; r < out->StringGrid1->rowCount(); ++r)
            if (!out->cell(shared::LineRole::GoodsId, r).isEmpty())
                s.lines << out->cell(shared::LineRole::GoodsId, r) + ' ' + out->cell(shared::LineRole::Num, r);
        // Recorded before OK is clicked, so both passes describe the window as it was loaded.
        seen << s;
        if (save)
            out->btnOK->click();
        // The result is 0 whether the sale was saved or not, yet the button is expected to differ
        // between the two cases; the record window therefore cannot go by this value.
        return 0;
    });

    // Closed unsaved: nothing sold, 直接出库 stays; saved: the sale carries the record's number.
    const struct {
        bool save;
        bool enabledAfter;
        int sold;
    } cases[] = {{false, true, 0}, {true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        // Set before the click, because the runner runs inside it.
        save = c.save;
        w->btnDireOut->click();
        EXPECT_EQ(w->btnDireOut->isEnabled(), c.enabledAfter) << msgs.texts().join('|').toStdString();
        // A sale has several rows under one number, here the goods and the fee, so distinct
        // numbers are counted and not rows.
        EXPECT_EQ(sqlrows::text(db, QStringLiteral("select count(distinct OutBase_No) from aOutMemo where RecMedi_No = '")
                                        + no + QStringLiteral("'")),
                  QString::number(c.sold));
        // The sale window has a caption of its own; once it is left, the shared caption must be
        // the record window's again.
        EXPECT_EQ(TMVarsForms::CurFuncCaption, w->windowTitle());
    }
    // Both passes must have reached the runner, otherwise the loop below would check too little
    // and still pass.
    ASSERT_EQ(seen.size(), 2);
    for (const SaleSeen& s : seen) {
        EXPECT_EQ(s.caption, "处方直接销售出库");
        EXPECT_EQ(s.caseNo, no);
        EXPECT_EQ(s.billType, "1");
        EXPECT_EQ(s.shown, QStringList());
        // The Chinese line sells its total; the registration fee once; the medicine fees never.
        EXPECT_EQ(s.lines, QStringList({"Z001 70", "FW000000 1"}));
    }
    EXPECT_EQ(DBVar->OutKind, QLatin1Char('N'));
    EXPECT_EQ(sqlrows::texts(db, QStringLiteral("select distinct RecMedi_No from aOutMemo")), QStringList({no}));

    // A second sale of the same record is asked about; No opens nothing.
    msgs.clear();
    // The earlier messages were cleared so that the list compared below holds just this question.
    msgs.answer(IDNO);
    // The handler is called directly because the button is disabled after the sale, and click()
    // does nothing on a disabled button.
    w->btnDireOutClick();
    EXPECT_EQ(msgs.texts(), QStringList({"病历号 " + no + " 已出过库，继续吗？"}));
    // The runner adds an entry for each sale window it is given, so an unchanged count shows that
    // none was opened.
    EXPECT_EQ(seen.size(), 2);
    // The runner refers to local variables of this test, so it must be gone before they are.
    FormRegistry::setModalRunner(previous);
}

} // namespace PRADOMI_TEST_FILE
