// The sales-out window's controls that the creation table shows or hides by parameters and
// editions, the front desk hiding them, a reopened document finding them; 积分清零, 设置 beside
// 税率(%) and the business-type picker.
#include "salesfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <vector>

#include "core/hooks/admin.h"
#include "core/msghost.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "sales/outmemorules.h"
#include "sales/toutmemo_f.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Builds the sales-out window over the sales test database and checks what its controls show and
// do under different global settings. A test sets SysPara first and then calls open(), so that the
// new window is built under those settings. The fixture holds one window at a time in w. The tests
// then look controls up by object name through shown(), or click the window's buttons with message
// answers, hook stubs or a picker handler prepared beforehand.
class OutMemoCreate : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.GoodsTitle = QStringLiteral("商品");
        msgs.clear();
    }
    void TearDown() override { close(); }

    // Destroys the previous window before building the next, so a test can call it repeatedly,
    // once per setting. The returned pointer is good only until the next open() or close(),
    // because w keeps ownership.
    TOutMemo_F* open()
    {
        close();
        w = std::make_unique<TOutMemo_F>();
        w->setWindowTitle(QStringLiteral("销售出库"));
        w->SetupOutMemoGrid();
        w->btnAddClick();
        return w.get();
    }
    // Also works with no window: open() calls it before the first one exists.
    void close()
    {
        if (w)
            w->btnOK->setEnabled(false);
        w.reset();
    }
    // A control (widget or menu item) as the window shows it.
    bool shown(const char* name) const
    {
        // open() never calls show(), so isVisible() would not tell hidden controls from the rest.
        // isVisibleTo() answers whether the widget would appear once the window did, taking hidden
        // parents such as a panel into account.
        if (auto* c = w->findChild<QWidget*>(QString::fromLatin1(name)))
            return c->isVisibleTo(w.get());
        if (auto* a = w->findChild<QAction*>(QString::fromLatin1(name)))
            return a->isVisible();
        // A name that matches nothing fails the test here. Otherwise the false below would let a
        // misspelt name in an "off" list pass as hidden.
        ADD_FAILURE() << "no control " << name;
        return false;
    }
    static void everyParameterOn()
    {
        // The list holds pointers so that the assignment reaches the globals themselves.
        // ViewBizType, Store_Fix and EditionNo are not among them; a test that needs those sets
        // them itself.
        for (QString* p : {&SysPara.NeedAudit, &SysPara.ViewReceiveMan, &SysPara.ViewGetDays, &SysPara.ViewChkMan,
                           &SysPara.ViewKeepMan, &SysPara.ViewAccMan, &SysPara.OutReCheckMan, &SysPara.BreakToTiny,
                           &SysPara.ViewSeller})
            *p = QStringLiteral("Y");
    }

    std::unique_ptr<TOutMemo_F> w;
};

TEST_F(OutMemoCreate, TheCreationTableShowsItsControls)
{
    // "set" runs before the window is built. Names in "on" must show and names in "off" must not;
    // a control in neither list is not checked for that case.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<const char*> on, off;
    };
    const std::vector<const char*> all{"pAudit",    "eMediFlow_Code", "btnLoadRecHis", "pCar",     "btnCarFixQry",
                                       "btnPrintBan", "eReceive_Man", "eGet_Days",     "eChk_Man", "eKeep_Man",
                                       "eAcc_Man",  "eCheck_Man2",    "NSplitNum",     "NSaleMemo"};
    // The edition cases differ by EditionNo: '1', '3' and '5' show eMediFlow_Code, but of these
    // only '1' shows btnLoadRecHis, while '4' shows the pCar group. Store_Fix "Y" under '4' keeps
    // pCar and drops btnPrintBan. The last case uses '2', which shows none of these by itself, so
    // what appears there comes from the parameters.
    const Case cases[] = {
        {"zomaru, no parameter", [] { SysPara.EditionNo = '2'; }, {}, all},
        {"pradomi", [] { SysPara.EditionNo = '1'; }, {"eMediFlow_Code", "lMediFlow_Code", "btnLoadRecHis"},
         {"pCar", "btnCarFixQry", "btnPrintBan"}},
        {"sorvane", [] { SysPara.EditionNo = '3'; }, {"eMediFlow_Code"}, {"btnLoadRecHis"}},
        {"quintex", [] { SysPara.EditionNo = '5'; }, {"eMediFlow_Code"}, {"btnLoadRecHis", "pCar"}},
        {"keltrix", [] { SysPara.EditionNo = '4'; }, {"pCar", "btnCarFixQry", "btnPrintBan"},
         {"eMediFlow_Code", "btnLoadRecHis"}},
        {"keltrix with Store_Fix", [] { SysPara.EditionNo = '4'; SysPara.Store_Fix = QStringLiteral("Y"); },
         {"pCar"}, {"btnPrintBan"}},
        {"every parameter", [] { SysPara.EditionNo = '2'; everyParameterOn(); },
         {"pAudit", "lAudit_State", "eReceive_Man", "lReceive_Man", "eGet_Days", "eChk_Man", "lChk_Man", "eKeep_Man",
          "eAcc_Man", "eCheck_Man2", "lCheck_Man2", "NSplitNum", "NSaleMemo"},
         {"eMediFlow_Code", "pCar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One guard per case, so that a value set by one case, such as Store_Fix, does not leak
        // into the next.
        GlobalsGuard keep;
        c.set();
        open();
        for (const char* n : c.on)
            EXPECT_TRUE(shown(n)) << n;
        for (const char* n : c.off)
            EXPECT_FALSE(shown(n)) << n;
    }

    // The supervision code takes 收货人's room; the repair fields ask for a choice; 收款天数 90.
    GlobalsGuard keep;
    SysPara.EditionNo = '1';
    SysPara.ViewGetDays = QStringLiteral("Y");
    open();
    EXPECT_EQ(w->eMediFlow_Code->maximumWidth(), 236);
    EXPECT_EQ(w->eGet_Days->text(), "90");
    // The caption starts with a configurable title, so the expected text is built from the same
    // global.
    EXPECT_EQ(w->NSaleMemo->text(), SysPara.SellerTitle + QStringLiteral("销售明细"));
    SysPara.EditionNo = '4';
    open();
    EXPECT_EQ(w->eFix_No->text(), "请选择...");
    EXPECT_EQ(w->eCar_No->text(), "请选择...");
}

// Editions '1' and '4' between them show the edition-dependent controls in the list, and the
// parameters turn on others. These would therefore be visible after open(), and it is SetupPosMode
// that has to hide them.
TEST_F(OutMemoCreate, TheFrontDeskHidesWhatTheTableShowed)
{
    for (char edition : {'1', '4'}) {
        SCOPED_TRACE(edition);
        GlobalsGuard keep;
        SysPara.EditionNo = edition;
        everyParameterOn();
        SysPara.ViewBizType = QStringLiteral("Y");
        open();
        w->setPosFlag(QStringLiteral("Y"));
        w->SetupPosMode();
        for (const char* n : {"pAudit", "eMediFlow_Code", "lMediFlow_Code", "btnLoadRecHis", "pCar", "btnCarFixQry",
                              "btnPrintBan", "eReceive_Man", "btnHisPrice", "NSaleMemo", "eoBizType_ID",
                              "eoBizType_IDBtn", "btnAgio"})
            EXPECT_FALSE(shown(n)) << n;
    }
}

// findChildren returns every match, so comparing it with a one-element list checks two things: the
// reopening steps made no second control of that name, and the window's member still points to the
// one that exists.
TEST_F(OutMemoCreate, AReopenedDocumentFindsTheControlsMadeAtCreation)
{
    SysPara.NeedAudit = QStringLiteral("Y");
    open();
    w->EnsureReopenControls();
    w->ShowCarFields(true);
    EXPECT_EQ(w->findChildren<QComboBox*>(QStringLiteral("eAudit_State")), QList<QComboBox*>{w->eAudit_State});
    EXPECT_EQ(w->findChildren<QWidget*>(QStringLiteral("pCar")), QList<QWidget*>{w->pCar});
    EXPECT_EQ(w->findChildren<QLineEdit*>(QStringLiteral("eMediFlow_Code")), QList<QLineEdit*>{w->eMediFlow_Code});
    EXPECT_EQ(w->findChildren<QTableWidget*>(QStringLiteral("StringGridAmtMode")),
              QList<QTableWidget*>{w->StringGridAmtMode});
    EXPECT_EQ(w->findChildren<QAction*>(QStringLiteral("NSplitNum")), QList<QAction*>{w->NSplitNum});
}

TEST_F(OutMemoCreate, ClearingPointsFollowsTheClientAndReadsTheBalanceAgain)
{
    // Gives client C1 a stored balance of 30, which the second stub below sets to 0 for the window
    // to read back.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, Material_ID, "
                     "PerOut_Num, Balance_Integral) values ('01', 7, 'D7', 1, '2008-03-01', 'C1', 'G1', 1, 30)"}),
              QString());
    open();
    w->eClient_ID2->clear();
    EXPECT_FALSE(w->btnScoreClear->isEnabled());
    w->eClient_ID2->setText(QStringLiteral("C1"));
    EXPECT_TRUE(w->btnScoreClear->isEnabled());
    w->eBeginBalance->setText(QStringLiteral("30"));
    w->eIndividual_Integral->setText(QStringLiteral("5"));

    // Both stubs append here, so the later check for two "C1" entries shows that each click called
    // the hook once, with the client in the box.
    QStringList cleared;
    {
        HookStub<bool(const QString&)> refuse(hooks::admin::ClearClientScore, [&](const QString& client) {
            cleared << client;
            return false;
        });
        w->btnScoreClear->click();
    }
    EXPECT_EQ(w->eBeginBalance->text(), "30") << "a refused clearing keeps the balance";
    // This stub really updates the table, so the balance read again is 0 and the end balance
    // becomes 0 + 5 = 5.
    HookStub<bool(const QString&)> clear(hooks::admin::ClearClientScore, [&](const QString& client) {
        cleared << client;
        return TMVarsSql::ExecSql(QStringLiteral("update aOutMemo set Balance_Integral = 0 where Client_ID2 = ?"), {client});
    });
    w->btnScoreClear->click();
    EXPECT_EQ(cleared, (QStringList{"C1", "C1"}));
    // Compared as numbers, so the way the window formats zero does not matter.
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(w->eBeginBalance->text()), 0);
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(w->eEndBalance->text()), 5);
}

TEST_F(OutMemoCreate, TheTaxButtonSetsEveryLinesRate)
{
    SysPara.OutMemoTax = QStringLiteral("Y");
    open();
    for (int r : {1, 2})
        w->setCell(sales::LineRole::GoodsName, r, QStringLiteral("品名"));
    // click() does nothing on a disabled button, so it is enabled explicitly.
    w->btnSetTax->setEnabled(true);
    w->eOut_Tax->setCurrentText(QStringLiteral("17"));
    // The answer is queued first because the question is asked inside click().
    msgs.answer(IDYES);
    w->btnSetTax->click();
    EXPECT_EQ(msgs.last(), "当前单据的所有税率都将被设置为17，继续吗？");
    EXPECT_EQ(w->cell(sales::LineRole::TaxRate, 1), "17");
    EXPECT_EQ(w->cell(sales::LineRole::TaxRate, 2), "17");
    EXPECT_EQ(w->cell(sales::LineRole::TaxRate, 3), "") << "a line without a name keeps its rate";
    w->eOut_Tax->setCurrentText(QStringLiteral("4"));
    // After a No the lines stay at 17 although the box now says 4.
    msgs.answer(IDNO);
    w->btnSetTax->click();
    EXPECT_EQ(w->cell(sales::LineRole::TaxRate, 1), "17");
}

TEST_F(OutMemoCreate, TheReturnWindowOffersOnlyBusinessTypeFive)
{
    SysPara.ViewBizType = QStringLiteral("Y");
    // Each tuple holds the OutKind, the ids the picker must offer and the one to pick: 'Y' offers
    // only 5, 'N' offers 1 to 4.
    for (const auto& [kind, offered, chosen] : {std::tuple{'Y', QStringList{"5"}, "5"},
                                                 std::tuple{'N', QStringList{"1", "2", "3", "4"}, "1"}}) {
        SCOPED_TRACE(kind);
        open();
        w->OutKind = QLatin1Char(kind);
        w->eoBizType_IDBtn->setEnabled(true);
        QStringList seen;
        FormDriver p;
        // Registered before the click, since the modal picker runs inside it. Probing ids 1 to 5
        // records those found and moves the current row, so the chosen id is located again before
        // OK; for 'N' the last one found is 4 but the choice is 1.
        p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            for (const char* id : {"1", "2", "3", "4", "5"})
                if (pick->LocateRow(QStringLiteral("oBizType_ID"), QString::fromLatin1(id)))
                    seen << QString::fromLatin1(id);
            pick->LocateRow(QStringLiteral("oBizType_ID"), QString::fromLatin1(chosen));
            pick->btnOKClick();
        });
        w->eoBizType_IDBtn->click();
        // Zero pending shows that the picker did open and the handler ran.
        EXPECT_EQ(p.pendingModals(), 0);
        EXPECT_EQ(seen, offered);
        EXPECT_EQ(w->eoBizType_ID->text(), QString::fromLatin1(chosen));
    }
}

}  // namespace PRADOMI_TEST_FILE
