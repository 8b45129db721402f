// The cashier hand-over: the amount handed over becomes retail turnover in the cash flow (numbered
// and balanced per unit under the numbering lock), the remainder the new cash-box amount only once
// the booking has committed; the adjustment touches only the cash-box file; the drawer needs Y1.
#include "salesfixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "core/setup.h"
#include "core/tlog_f.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "sales/tchangecasher_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using sales::TChangeCasher_F;

class ChangeCasher : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // Unit 01 holds 80 from an earlier adjustment; unit 02's flow is its own.
        ASSERT_EQ(write({"insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Add_Amt, Rid_Amt, HoldAmt) "
                         "values ('01', 1, '金额调整', 100, 20, 80)",
                         "insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Add_Amt, Rid_Amt, HoldAmt) "
                         "values ('02', 7, '零售营业额', 1000, 0, 1000)"}),
                  QString());
        setCashBox(QStringLiteral("500"));
        note = std::make_unique<HookStub<void(const QString&, const QString&, const QString&)>>(
            hooks::sales::PrintHandOverNote,
            [this](const QString& before, const QString& handled, const QString& after) {
                notes << QStringList{before, handled, after}.join(QLatin1Char('/'));
            });
        drawer = std::make_unique<HookStub<void()>>(hooks::sales::OpenCashDrawer, [this] { ++drawerOpened; });
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner({});
        main.reset();
        note.reset();
        drawer.reset();
    }

    static QString cashBoxFile() { return ::Setup.AppPath + QStringLiteral("NowCasherAmt.emd"); }
    static void setCashBox(const QString& text) { ASSERT_TRUE(TMVarsFiles::WriteTextFile(text, cashBoxFile())); }
    static QString cashBox() { return TMVarsFiles::ReadFirstLine(cashBoxFile()); }

    // Types the amount handed over as the cashier does and presses "交班&S".
    static void handOver(TChangeCasher_F& w, const QString& amount)
    {
        w.eRidAmt->clear();
        QTest::keyClicks(w.eRidAmt, amount);
        w.btnOK->click();
    }

    QString flow(const QString& unit)
    {
        return column(QStringLiteral("select List_No || ' ' || Biz_Type || ' ' || cast(Add_Amt as integer) || ' ' || "
                                     "cast(Rid_Amt as integer) || ' ' || cast(HoldAmt as integer) || ' ' || "
                                     "coalesce(Input_Man, '') || ' ' || coalesce(Remark, '') from aCashFlow "
                                     "where ComUnit_ID='%1' order by List_No")
                          .arg(unit))
            .join(QLatin1Char('|'));
    }

    std::unique_ptr<TMain_F> main;
    std::unique_ptr<HookStub<void(const QString&, const QString&, const QString&)>> note;
    std::unique_ptr<HookStub<void()>> drawer;
    QStringList notes;
    int drawerOpened = 0;
};

// The main road from the menu: 500 in the box, 450 handed over; the next cashier logs in.
TEST_F(ChangeCasher, HandOverFromTheMenuBooksTurnoverAndLogsInAgain)
{
    main = std::make_unique<TMain_F>();
    main->SetStatusText(1, QStringLiteral("星期三 2008-03-12"));
    QStringList opened;
    bool loginAgain = false;
    FormRegistry::setModalRunner([&](QWidget* window) {
        if (auto* log = qobject_cast<Tlog_F*>(window)) {
            opened << QStringLiteral("login");
            loginAgain = log->ReLogin;
            return 0;
        }
        auto* w = qobject_cast<TChangeCasher_F*>(window);
        opened << window->objectName();
        if (!w) {
            ADD_FAILURE() << "unexpected window " << window->objectName().toStdString();
            return 0;
        }
        EXPECT_EQ(w->windowTitle(), QStringLiteral("收银员交班"));
        EXPECT_EQ(w->StatusPanel0->text(), QStringLiteral("星期三 2008-03-12"));
        EXPECT_TRUE(w->StatusPanel1->text().startsWith(QStringLiteral("时间 "))) << w->StatusPanel1->text().toStdString();
        EXPECT_TRUE(w->Timer1->isActive());
        EXPECT_EQ(w->Timer1->interval(), 1000);
        EXPECT_TRUE(w->pChangeAmt->isHidden());
        EXPECT_EQ(w->eNowAmt->text(), QStringLiteral("500"));
        EXPECT_TRUE(w->eNowAmt->isReadOnly());
        EXPECT_TRUE(w->eRemainAmt->isReadOnly());
        QTest::keyClicks(w->eRidAmt, QStringLiteral("4a5-0"));
        EXPECT_EQ(w->eRidAmt->text(), QStringLiteral("450"));
        EXPECT_EQ(w->eRemainAmt->text(), QStringLiteral("50.00"));
        msgs.answer(IDNO);
        w->btnOK->click();
        EXPECT_FALSE(w->Timer1->isActive());
        return w->result();
    });
    main->RunCommand(QStringLiteral("NChangeCasher"));

    EXPECT_EQ(opened, (QStringList{"TChangeCasher_F", "login"}));
    EXPECT_TRUE(loginAgain);
    EXPECT_EQ(msgs.texts(), (QStringList{"显示交班条吗？", "处理金额已加到流水帐"}));
    EXPECT_EQ(flow("01"), "1 金额调整 100 20 80|2 零售营业额 450 0 530 ADMIN 交班前钱箱金额50.00元");
    EXPECT_EQ(flow("02"), "7 零售营业额 1000 0 1000");
    EXPECT_EQ(one("select count(*) from aCashFlow where ComUnit_ID='01' and Biz_Time is not null"), "1");
    EXPECT_EQ(cashBox(), "50.00");
    EXPECT_TRUE(notes.isEmpty());
}

// The hand-over's answers and amounts: what is booked, what the cash box holds, what is printed.
TEST_F(ChangeCasher, HandOverCases)
{
    struct Case {
        const char* name;
        QString unit;
        QString amount;
        QList<int> answers;
        QStringList shown;
        QString booked;  // the new row of the unit, empty when nothing is booked
        QString box;
        QStringList notes;
        bool relogin;
    };
    const QString kAsk = QStringLiteral("显示交班条吗？");
    const QString kDone = QStringLiteral("处理金额已加到流水帐");
    const QList<Case> cases = {
        {"note first", "01", "450", {IDYES}, {kAsk, kDone}, "2 零售营业额 450 0 530 ADMIN 交班前钱箱金额50.00元", "50.00",
         {"500/450/50.00"}, true},
        {"cancel books nothing", "01", "450", {IDCANCEL}, {kAsk}, "", "500", {}, false},
        {"more than the box", "01", "600", {}, {"余额不能为负数"}, "", "500", {}, false},
        {"nothing handed over", "01", "", {IDNO}, {kAsk, kDone}, "2 零售营业额 0 0 80 ADMIN 交班前钱箱金额500.00元",
         "500.00", {}, true},
        {"first row of a unit", "03", "450", {IDNO}, {kAsk, kDone}, "1 零售营业额 450 0 450 ADMIN 交班前钱箱金额50.00元",
         "50.00", {}, true},
        {"all of it", "01", "500", {IDNO}, {kAsk, kDone}, "2 零售营业额 500 0 580 ADMIN 交班前钱箱金额0.00元", "0.00", {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDBVarUnit::CurComUnit_ID = c.unit;
        setCashBox(QStringLiteral("500"));
        const QString before = flow(c.unit);
        msgs.clear();
        notes.clear();
        for (int a : c.answers)
            msgs.answer(a);
        TChangeCasher_F w;
        handOver(w, c.amount);
        EXPECT_EQ(msgs.texts(), c.shown);
        const QString after = flow(c.unit);
        EXPECT_EQ(after, c.booked.isEmpty() ? before : (before.isEmpty() ? c.booked : before + "|" + c.booked));
        EXPECT_EQ(cashBox(), c.box);
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(w.ReLogin, c.relogin);
        EXPECT_EQ(w.result(), c.relogin ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (c.name == std::string("more than the box"))
            EXPECT_EQ(w.focusWidget(), w.eRidAmt);
        // Cleans the rows this case booked, so that each case starts from the same flow.
        ASSERT_EQ(write({QStringLiteral("delete from aCashFlow where ComUnit_ID='%1' and Biz_Type='零售营业额' and "
                                        "Input_Man='ADMIN'")
                             .arg(c.unit)}),
                  QString());
    }
}

// A booking that fails leaves the cash box as it was and the dialog open for another try.
TEST_F(ChangeCasher, AFailedBookingKeepsTheCashBox)
{
    ASSERT_EQ(write({"alter table aCashFlow add constraint CK_TEST_FLOW check (Add_Amt < 400)"}), QString());
    msgs.answer(IDNO);
    TChangeCasher_F w;
    handOver(w, QStringLiteral("450"));
    EXPECT_EQ(cashBox(), "500");
    EXPECT_EQ(flow("01"), "1 金额调整 100 20 80");
    EXPECT_FALSE(w.ReLogin);
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    ASSERT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(msgs.shown[1].kind, MsgKind::Error);
    EXPECT_FALSE(msgs.texts().contains("处理金额已加到流水帐"));
    // A smaller amount then goes through.
    msgs.clear();
    msgs.answer(IDNO);
    handOver(w, QStringLiteral("300"));
    EXPECT_EQ(cashBox(), "200.00");
    EXPECT_TRUE(w.ReLogin);
}

// Another workstation booking at the same moment: this one waits on the unit's cash-flow lock and
// then takes the next number and a balance that counts the other's row.
TEST_F(ChangeCasher, TwoWorkstationsBookOneAfterTheOther)
{
    OtherWorkstation other(QStringLiteral("execute block returns (n int) as begin "
                                          "execute procedure P_NOLOCK('01', 'CASHFLOW'); "
                                          "select coalesce(max(List_No), 0) + 1 from aCashFlow where ComUnit_ID = '01' into n; "
                                          "suspend; end"),
                           QStringLiteral("insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Add_Amt, Rid_Amt, HoldAmt) "
                                          "values ('01', %1, '金额调整', 100, 0, 180)"),
                           QStringLiteral("P_NOLOCK"));
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    msgs.answer(IDNO);
    TChangeCasher_F w;
    handOver(w, QStringLiteral("450"));
    other.join();
    EXPECT_TRUE(other.sawWaiting());
    EXPECT_EQ(other.number(), "2");
    EXPECT_TRUE(w.ReLogin) << msgs.last().toStdString();
    EXPECT_EQ(flow("01"), "1 金额调整 100 20 80|2 金额调整 100 0 180|3 零售营业额 450 0 630 ADMIN 交班前钱箱金额50.00元");
    EXPECT_EQ(cashBox(), "50.00");
}

// "调整金额&T" needs WH, shows the panel with the cash-box amount and writes only the file.
TEST_F(ChangeCasher, AdjustmentTouchesOnlyTheCashBox)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CASH1"), {"WG", "WH"}));
    TChangeCasher_F w;
    const int shortHeight = w.height();
    w.btnGoChange->click();
    EXPECT_FALSE(w.pChangeAmt->isHidden());
    EXPECT_GT(w.height(), shortHeight);
    EXPECT_EQ(w.eChangedAmt->text(), "500");
    w.eChangedAmt->clear();
    w.btnChangeAmt->click();
    EXPECT_EQ(msgs.texts(), QStringList{"请输入调整金额"});
    EXPECT_EQ(cashBox(), "500");
    msgs.clear();
    QTest::keyClicks(w.eChangedAmt, QStringLiteral("3x00"));
    w.btnChangeAmt->click();
    EXPECT_EQ(msgs.texts(), QStringList{"调整成功"});
    EXPECT_EQ(cashBox(), "300");
    EXPECT_EQ(w.eNowAmt->text(), "300");
    EXPECT_EQ(w.eRemainAmt->text(), "300.00");
    EXPECT_EQ(flow("01"), "1 金额调整 100 20 80");
    EXPECT_FALSE(w.ReLogin);
    // Pressed again, the panel folds away.
    w.btnGoChange->click();
    EXPECT_TRUE(w.pChangeAmt->isHidden());
    EXPECT_EQ(w.height(), shortHeight);

    // Without WH the panel stays shut.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CASH2"), {"WG"}));
    TChangeCasher_F refused;
    refused.btnGoChange->click();
    EXPECT_TRUE(refused.pChangeAmt->isHidden());
    EXPECT_EQ(cashBox(), "300");
}

// "开钱箱 F7" and F7 anywhere in the dialog open the drawer only with Y1.
TEST_F(ChangeCasher, DrawerNeedsY1)
{
    const struct {
        const char* id;
        QStringList rights;
        int opened;
    } cases[] = {{"CASH1", {"WG", "Y1"}, 2}, {"CASH2", {"WG"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(SetTestOperator(QString::fromLatin1(c.id), c.rights));
        drawerOpened = 0;
        TChangeCasher_F w;
        w.btnOpenCashBox->click();
        QTest::keyClick(w.eRidAmt, Qt::Key_F7);
        EXPECT_EQ(drawerOpened, c.opened);
    }
}

}  // namespace PRADOMI_TEST_FILE
