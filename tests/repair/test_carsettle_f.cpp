// The settlement window offscreen: the menu's main road from choosing an order to 保存 and the
// next settlement, the other ways of choosing an order, the cells and row commands, the debt
// panel and its export, reopening saved settlements, the column widths, printing and 操作....
#include "settle_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/inifile.h"
#include "core/linegrid.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tmain_f.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"
#include "repair/tcarfixqry_f.h"
#include "repair/tcarsettle_f.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenrepair.h"
#include "support/hookstub.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using repair::TCarSettle_F;
using shared::LineRole;

// Typed text the way the keyboard sends it (key events carrying the characters).
void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

class SettleWindow : public SettleDb {
protected:
    using PrintCall = QStringList;  // kind, sql, number, client type name, mode

    void SetUp() override
    {
        SettleDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.EditionNo = '4';
        SysPara.Work_Price = QStringLiteral("N");
        SysPara.Settle_Vis = QStringLiteral("N");
        SysPara.AccDefAmt = QStringLiteral("N");
        SysPara.SettleAgio.clear();
        SysPara.SysModel = 0;
        ASSERT_EQ(write({"update bCarFix set UpCar_Date='2026-12-10'"}), QString());
        QFile::remove(::Setup.AppPath + QStringLiteral("ACol.ini"));
        print = std::make_unique<HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>>(
            hooks::reports::OpenPrintDlg,
            [this](const QString& kind, const QString& sql, const QString& no, const QString& extra, QChar mode) {
                prints << PrintCall{kind, sql, no, extra, QString(mode)};
            });
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            modals << w->metaObject()->className() + QStringLiteral(" ") + w->windowTitle();
            if (onModal)
                onModal(w);
            return 1;
        });
        CodeResult.crFields = QStringList{QString()};
        TDBVarUnit::AutoInFlag = false;
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        main.reset();
        print.reset();
        for (QString* p : {&SysPara.Work_Price, &SysPara.Settle_Vis, &SysPara.AccDefAmt})
            p->clear();
        SysPara.SysModel = 0;
        QFile::remove(::Setup.AppPath + QStringLiteral("ACol.ini"));
        SettleDb::TearDown();
    }

    // The window as the menu's 结算单 opens it: a new settlement started.
    TCarSettle_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NV0"));
        w = qobject_cast<TCarSettle_F*>(main->FindOpenForm(QStringLiteral("CarSettle_F")));
        return w.data();
    }
    // The order typed into 报修单号 and Enter.
    void typeOrder(const char* no)
    {
        w->eFix_No->setText(QString::fromUtf8(no));
        QTest::keyClick(w->eFix_No, Qt::Key_Return);
    }
    QStringList labourColumn(LineRole role) const
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            if (!w->cell(LineRole::GoodsName, r).isEmpty())
                out << w->cell(role, r);
        return out;
    }
    QStringList partsColumn(int col) const
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid2->rowCount(); ++r)
            if (!GridCell(w->StringGrid2, repair::kPartName, r).isEmpty())
                out << GridCell(w->StringGrid2, col, r);
        return out;
    }

    std::unique_ptr<TMain_F> main;
    QPointer<TCarSettle_F> w;
    QList<PrintCall> prints;
    QStringList modals;
    std::function<void(QWidget*)> onModal;
    FormRegistry::ModalRunner previous;
    std::unique_ptr<HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>> print;
};

// 结算单 from the menu, an issued order brought back by the order query, the tax typed, 保存 and
// the next settlement started.
TEST_F(SettleWindow, MainRoadFromTheOrderQueryToTheNextSettlement)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    main->RunCommand(QStringLiteral("NV0"));
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("CarSettle_F")), w.data());
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eFix_No->text(), "请选择...");
    EXPECT_EQ(w->eCar_No->text(), "请选择...");
    EXPECT_FALSE(w->StringGrid1->isEnabled());

    // 报修单查询&D: the order list in pick mode 'S'; the issued order handed back.
    onModal = [this](QWidget* m) {
        auto* list = qobject_cast<repair::TCarFixQry_F*>(m);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->PickMode, QLatin1Char('S'));
        EXPECT_FALSE(list->btnGetCarInfor->isHidden());
        ASSERT_TRUE(list->RunQuery());
        shared::FocusRowOf(list->grid(), QStringLiteral("Fix_No"), QStringLiteral("WX2612001"));
        msgs.answer(IDYES);
        list->btnGetCarInforClick();
    };
    w->btnCarFixQry->click();
    EXPECT_EQ(modals, QStringList{"repair::TCarFixQry_F 报修单查询"});
    EXPECT_TRUE(msgs.texts().contains("确实要将 京A12345 的信息带回出库界面吗？")) << qPrintable(msgs.texts().join('|'));
    EXPECT_EQ(w->eFix_No->text(), "WX2612001");
    EXPECT_EQ(QStringList({w->eClient_ID->text(), w->eSendCar_Man->text(), w->eClientType_ID->text(), w->eCar_No->text(),
                           w->eCar_Type->text(), w->eCar_Color->text(), w->eTel->text()}),
              QStringList({"C001", "王小明", "01", "京A12345", "桑塔纳", "白", "8801"}));
    EXPECT_FALSE(w->eClientType_Name->text().isEmpty());
    EXPECT_EQ(w->lCurState->text(), "已领料");
    EXPECT_FALSE(w->lCurState->isHidden());
    EXPECT_FALSE(w->DirectSettle);
    EXPECT_EQ(w->StorePos_ID, "3");
    EXPECT_EQ(w->eOutBase_No->text(), "XS001");
    EXPECT_EQ(labourColumn(LineRole::GoodsId), QStringList({"FW0001", "FW0002"}));
    EXPECT_EQ(labourColumn(LineRole::WorkFee), QStringList({"100.00", "80.00"}));
    EXPECT_EQ(labourColumn(LineRole::FixPer), QStringList({"3", "2"}));
    EXPECT_EQ(labourColumn(LineRole::FixMan), QStringList({"师傅甲", "师傅乙"}));
    EXPECT_EQ(partsColumn(repair::kPartOrderId), QStringList({"11", "12"}));
    EXPECT_EQ(partsColumn(repair::kPartNum), QStringList({"2", "1"}));
    EXPECT_EQ(partsColumn(repair::kPartAmt), QStringList({"60.00", "200.00"}));
    EXPECT_EQ(w->eOShould_Amt->text(), "440.00");
    EXPECT_EQ(w->eOReal_Amt->text(), w->eOShould_Amt->text());
    // The customer owes 60 on XS001 and paid 50 ahead on XS000.
    EXPECT_FALSE(w->pClientOwe->isHidden());
    EXPECT_EQ(w->lOweCount->text(), "共 2 次");
    EXPECT_EQ(w->eClientOweSum->text(), "10.00");
    EXPECT_FALSE(w->cbFix->isHidden());
    EXPECT_TRUE(w->StringGrid1->isEnabled());

    // Tax 17: the pre-tax fee shows, the fee and should-amount rise; emptied, the fees come back.
    w->eOut_Tax->setCurrentText(QStringLiteral("17"));
    EXPECT_FALSE(w->StringGrid1->isColumnHidden(w->col(LineRole::PriceBefore)));
    EXPECT_EQ(GridCell(w->StringGrid1, w->col(LineRole::PriceBefore), 0), "工时费(税前)");
    EXPECT_EQ(labourColumn(LineRole::PriceBefore), QStringList({"100.00", "80.00"}));
    EXPECT_EQ(labourColumn(LineRole::WorkFee), QStringList({"117.00", "93.60"}));
    EXPECT_FALSE(w->StringGrid2->isColumnHidden(repair::kPartRetail));
    w->eOut_Tax->setCurrentText(QString());
    EXPECT_EQ(labourColumn(LineRole::WorkFee), QStringList({"100.00", "80.00"}));
    // The parts keep the taxed price they took.
    EXPECT_EQ(partsColumn(repair::kPartAmt), QStringList({"70.20", "234.00"}));
    EXPECT_TRUE(w->StringGrid2->isColumnHidden(repair::kPartRetail));

    // The rebate: a 客户返利 line, the should-amount after it and before it.
    w->eClient_Prize->setText(QStringLiteral("40"));
    w->eClient_PrizeExit();
    EXPECT_EQ(labourColumn(LineRole::GoodsName).last(), "客户返利");
    EXPECT_EQ(w->lShould_Amt->text(), "返利后应收");
    EXPECT_FALSE(w->eOPreShould_Amt->isHidden());
    EXPECT_EQ(w->eOShould_Amt->text(), "444.20");
    EXPECT_EQ(w->eOPreShould_Amt->text(), "484.20");
    w->eOReal_Amt->setText(QStringLiteral("300"));
    EXPECT_EQ(w->eOwe_Amt->text(), "144.20");

    // 保存 hands the settlement over; the next one begins at once.
    msgs.clear();
    msgs.answer(IDYES);  // 返利后应收与实收合计不相等，确实要保存吗？
    w->btnOK->click();
    EXPECT_EQ(w->SavedSettle_No, "XS001");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eFix_No->text(), "请选择...");
    EXPECT_TRUE(w->eSendCar_Man->text().isEmpty());
    EXPECT_TRUE(w->pClientOwe->isHidden());
    EXPECT_TRUE(partsColumn(repair::kPartName).isEmpty());
    // 打印结算单&B / 直接打印&K print the settlement saved last.
    w->btnPrintBan->click();
    w->btnQuickPrint->click();
    ASSERT_EQ(prints.size(), 2);
    EXPECT_EQ(prints[0], (PrintCall{"结算单", " select * from V_aOutMemo where 1=1 ", "XS001", "", "V"}));
    EXPECT_EQ(prints[1][4], "P");
}

// A direct order typed in (the next sales-out number, the unit's first warehouse or "1"), a
// missing number, and an order taken back through the sales-out query.
TEST_F(SettleWindow, OtherWaysOfChoosingAnOrder)
{
    QString next;
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewOutNoSql(QDate(2026, 12, 12)), next);
    ASSERT_FALSE(next.trimmed().isEmpty());
    struct Case {
        const char* what;
        const char* stores;  // statement run first
        const char* no;
        const char* customer;
        const char* store;
    };
    const Case cases[] = {
        {"direct, no warehouse", "delete from aStorePos", "WX2612002", "李四", "1"},
        {"direct, first warehouse", "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 4, '一库')",
         "WX2612002", "李四", "4"},
        {"missing order", "delete from aStorePos", "WX0000000", "", "1"},
    };
    ASSERT_NE(open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(write({QString::fromUtf8(c.stores)}), QString());
        w->btnCancelClick();
        w->btnAddClick();
        typeOrder(c.no);
        EXPECT_EQ(w->eSendCar_Man->text(), QString::fromUtf8(c.customer));
        EXPECT_TRUE(w->DirectSettle);
        EXPECT_EQ(w->lCurState->text(), "直接结算");
        EXPECT_TRUE(w->lCurState->isHidden());
        EXPECT_EQ(w->StorePos_ID, QString::fromUtf8(c.store));
        EXPECT_EQ(w->eOutBase_No->text(), next.trimmed());
    }
    EXPECT_TRUE(w->eClient_ID->text().isEmpty());
    EXPECT_TRUE(w->pClientOwe->isHidden());

    // 出库单查询&K: the sales-out query with its hand-back shown and the settlement's own
    // commands hidden; the order it hands back loads.
    onModal = [](QWidget* m) {
        EXPECT_EQ(m->windowTitle(), "出库单据查询");
        auto* back = m->findChild<QWidget*>(QStringLiteral("btnGetCarInfor"));
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isHidden());
        for (const char* name : {"btnPrintSettle", "NLinkSettle", "NEditSettle", "NViewSettle"}) {
            QObject* o = m->findChild<QObject*>(QString::fromLatin1(name));
            ASSERT_NE(o, nullptr) << name;
            if (auto* a = qobject_cast<QAction*>(o))
                EXPECT_FALSE(a->isVisible()) << name;
            else
                EXPECT_TRUE(static_cast<QWidget*>(o)->isHidden()) << name;
        }
        CodeResult.crFields[0] = QStringLiteral("WX2612001");
        TDBVarUnit::AutoInFlag = true;
    };
    w->btnOut->click();
    EXPECT_EQ(modals.size(), 1);
    EXPECT_EQ(w->eFix_No->text(), "WX2612001");
    EXPECT_EQ(w->eOutBase_No->text(), "XS001");
    // Without the right nothing opens.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("OP001"), {"V0"}));
    w->btnOut->click();
    w->btnCarFixQry->click();
    EXPECT_EQ(modals.size(), 1);
    EXPECT_EQ(w->eFix_No->text(), "WX2612001");
}

// The number picker proposes the payment method "1" and the signer of the recent-input list; in
// work-hour mode Enter on a line fills the discount from SettleAgio ("0.85" when it is not above 0).
TEST_F(SettleWindow, PickerAndTheDefaultsOfEnter)
{
    {
        QFile f(::Setup.AppPath + QStringLiteral("Settle_SignMan.emd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(QStringLiteral("制单乙\r\n")));
    }
    SysPara.Work_Price = QStringLiteral("Y");
    SysPara.SettleWorkPrice.clear();  // the parameter unset: the rate 7
    ASSERT_NE(open(), nullptr);
    ChoosingInPicker("Fix_No", QStringLiteral("WX2612002"), [this] { w->eFix_NoBtn->click(); });
    EXPECT_EQ(w->eFix_No->text(), "WX2612002");
    EXPECT_EQ(w->eAmtMode_ID->text(), "1");
    EXPECT_EQ(w->eSettle_SignMan->text(), "制单乙");
    QFile::remove(::Setup.AppPath + QStringLiteral("Settle_SignMan.emd"));
    // Category 07 prices by work hours: the hour columns and the rate show.
    EXPECT_FALSE(w->StringGrid1->isColumnHidden(w->col(LineRole::WorkTime)));
    EXPECT_FALSE(w->eWork_Price->isHidden());
    EXPECT_EQ(w->eWork_Price->text(), "7");
    for (const auto& [agio, shown] : {std::pair{"0", "0.85"}, std::pair{"", "0.85"}, std::pair{"0.9", "0.9"}}) {
        SCOPED_TRACE(agio);
        SysPara.SettleAgio = QLatin1String(agio);
        w->setCell(LineRole::Agio, 1, QString());
        w->setCell(LineRole::WorkTime, 1, QStringLiteral("3"));
        w->StringGrid1->setFocus();
        w->StringGrid1->setCurrentCell(1, w->col(LineRole::WorkTime));
        QTest::keyClick(w->StringGrid1, Qt::Key_Return);
        EXPECT_EQ(w->cell(LineRole::Agio, 1), QLatin1String(shown));
    }
    // 3 hours at 7 with 0.9 off: 21 before the discount, 18.90 after an edit.
    w->Recalc(true);
    EXPECT_EQ(w->cell(LineRole::PriceBefore, 1), "21.00");
    EXPECT_EQ(w->cell(LineRole::WorkFee, 1), "18.90");
    SysPara.SettleAgio.clear();
}

// The number picker lists the orders still to settle: one in 报修 or 已领料, none in 已结算.
TEST_F(SettleWindow, PickerListsNoSettledOrder)
{
    ASSERT_EQ(write({"insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, SendCar_Man, Car_No, CurState, ClientType_ID, "
                     "UpCar_Date) values ('01', 3, 'WX2612003', '赵六', '京C00003', 'S', '01', '2026-12-10')"}),
              QString());
    ASSERT_NE(open(), nullptr);
    struct Listed {
        const char* number;
        bool listed;
    };
    const Listed cases[] = {{"WX2612001", true}, {"WX2612002", true}, {"WX2612003", false}};
    const QString before = w->eFix_No->text();
    QList<bool> seen;
    FormDriver d;
    d.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
        for (const Listed& c : cases)
            seen << pick->LocateRow(QStringLiteral("Fix_No"), QString::fromLatin1(c.number));
        pick->reject();
    });
    w->eFix_NoBtn->click();
    EXPECT_EQ(d.pendingModals(), 0);
    ASSERT_EQ(seen.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seen[i], cases[i].listed) << cases[i].number;
    EXPECT_EQ(w->eFix_No->text(), before);
}

// Which cells may be entered and which rows deleted, on the window.
TEST_F(SettleWindow, CellsAndRowCommands)
{
    SysPara.Settle_Vis = QStringLiteral("Y");
    ASSERT_NE(open(), nullptr);
    typeOrder("WX2612001");
    w->eClient_Prize->setText(QStringLiteral("10"));
    w->eClient_PrizeExit();
    int rebate = 0;
    for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
        if (w->cell(LineRole::GoodsName, r) == QStringLiteral("客户返利"))
            rebate = r;
    ASSERT_GT(rebate, 2);
    struct Case {
        const char* tax;
        LineRole role;
        int row;
        bool selectable;
    };
    const Case cases[] = {
        {"", LineRole::WorkFee, 1, true},      {"", LineRole::PriceBefore, 1, false},
        {"17", LineRole::WorkFee, 1, false},   {"17", LineRole::PriceBefore, 1, true},
        {"", LineRole::GoodsName, 1, true},    {"", LineRole::GoodsId, 1, false},
        {"", LineRole::LineKey, 1, false},     {"", LineRole::WorkFee, rebate, false},
        {"", LineRole::RowRemark, rebate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tax) + " row " + std::to_string(c.row) + " col " + std::to_string(w->col(c.role)));
        w->eOut_Tax->setCurrentText(QString::fromLatin1(c.tax));
        EXPECT_EQ(w->CellSelectable(w->col(c.role), c.row), c.selectable);
    }
    w->eOut_Tax->setCurrentText(QString());
    // Parts: an issued part's name is fixed, its amount never typed; 单价 not under tax.
    EXPECT_FALSE(w->PartCellSelectable(repair::kPartName, 1));
    EXPECT_TRUE(w->PartCellSelectable(repair::kPartNum, 1));
    EXPECT_FALSE(w->PartCellSelectable(repair::kPartAmt, 1));
    EXPECT_TRUE(w->PartCellSelectable(repair::kPartName, 3));

    // Deleting a posted labour line and an issued part is refused.
    ASSERT_EQ(write({"insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice) "
                     "values ('01', 'XS001', 1, 'FW0001', 1, 100)"}),
              QString());
    w->setCell(LineRole::LineKey, 1, QStringLiteral("13"));
    w->StringGrid1->setFocus();
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::WorkFee));
    w->btnDelete->setEnabled(true);
    msgs.clear();
    w->btnDeleteClick();
    EXPECT_EQ(msgs.texts(), QStringList{"当前行已结算过，不能删除！"});
    w->StringGrid2->setCurrentCell(1, repair::kPartNum);
    w->NDelete2Click();
    EXPECT_EQ(msgs.last(), "当前行已出过库，不能删除！");
    EXPECT_EQ(partsColumn(repair::kPartOrderId), QStringList({"11", "12"}));
    // A settlement-only part goes after the question.
    SetGridCell(w->StringGrid2, repair::kPartName, 3, QStringLiteral("刹车片"));
    SetGridCell(w->StringGrid2, repair::kPartNum, 3, QStringLiteral("1"));
    w->StringGrid2->setCurrentCell(3, repair::kPartNum);
    msgs.answer(IDYES);
    w->NDelete2Click();
    EXPECT_EQ(partsColumn(repair::kPartName).size(), 2);

    // In a browsing window nothing can be entered.
    w->setWindowTitle(QStringLiteral("浏览结算单"));
    EXPECT_FALSE(w->CellSelectable(w->col(LineRole::WorkFee), 1));
    EXPECT_FALSE(w->PartCellSelectable(repair::kPartNum, 1));
    w->setWindowTitle(QStringLiteral("结算单"));

    // Without Settle_Vis parts are neither inserted nor deleted, nor their names or quantities typed.
    SysPara.Settle_Vis = QStringLiteral("N");
    EXPECT_FALSE(w->PartCellSelectable(repair::kPartNum, 1));
    const int rows = w->StringGrid2->rowCount();
    w->NInsPartRow(true);
    EXPECT_EQ(w->StringGrid2->rowCount(), rows);
}

// Typing into the parts grid: the name only in simple mode, numbers filtered; a price over the
// limit and a fee over the limit stop the recomputation with their warnings.
TEST_F(SettleWindow, TypedPartsAndNumbersOverTheLimit)
{
    SysPara.Settle_Vis = QStringLiteral("Y");
    ASSERT_NE(open(), nullptr);
    typeOrder("WX2612002");
    w->StringGrid2->setFocus();
    w->StringGrid2->setCurrentCell(1, repair::kPartName);
    QTest::keyClicks(w->StringGrid2, QStringLiteral("abc"));
    EXPECT_TRUE(GridCell(w->StringGrid2, repair::kPartName, 1).isEmpty());  // standard mode: the picker only
    SysPara.SysModel = 1;
    typeText(w->StringGrid2, QStringLiteral("刹车"));
    EXPECT_EQ(GridCell(w->StringGrid2, repair::kPartName, 1), "刹车");
    QTest::keyClick(w->StringGrid2, Qt::Key_Return);
    // The look-up by name fills the part, the quantity 1, and goes on to the price.
    EXPECT_EQ(GridCell(w->StringGrid2, repair::kPartId, 1), "P00002");
    EXPECT_EQ(GridCell(w->StringGrid2, repair::kPartName, 1), "刹车片");
    EXPECT_EQ(GridCell(w->StringGrid2, repair::kPartNum, 1), "1");
    EXPECT_EQ(w->StringGrid2->currentColumn(), repair::kPartPrice);
    QTest::keyClicks(w->StringGrid2, QStringLiteral("2x5.5"));
    EXPECT_EQ(GridCell(w->StringGrid2, repair::kPartPrice, 1), "25.5");
    EXPECT_EQ(w->eAmt->text(), "25.50");

    struct Case {
        const char* what;
        std::function<void()> enter;
        const char* warning;
    };
    const Case cases[] = {
        {"fee", [this] { w->setCell(LineRole::WorkFee, 1, QStringLiteral("99999999999999")); }, "工时费录入错误！"},
        {"price", [this] { SetGridCell(w->StringGrid2, repair::kPartPrice, 1, QStringLiteral("99999999999999")); },
         "单价录入错误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->setCell(LineRole::WorkFee, 1, QStringLiteral("10"));
        SetGridCell(w->StringGrid2, repair::kPartPrice, 1, QStringLiteral("1"));
        ASSERT_TRUE(w->Recalc(true));
        const QString should = w->eOShould_Amt->text();
        c.enter();
        msgs.clear();
        EXPECT_FALSE(w->Recalc(true));
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.warning));
        EXPECT_EQ(w->eOShould_Amt->text(), should);
    }
}

// The debt panel: hidden under the collecting and browsing captions and without a customer; its
// export; collecting a debt reopens the settlement in 'Q', browsing in '0'.
TEST_F(SettleWindow, DebtPanelExportAndReopening)
{
    QList<QStringList> exports;
    HookStub<void(TDataGrid*, const QString&, const QString&)> excel(
        hooks::shared::DBGridToExcel, [&](TDataGrid* grid, const QString& title, const QString& sub) {
            exports << QStringList{grid->objectName(), title, sub};
        });
    ASSERT_NE(open(), nullptr);
    typeOrder("WX2612001");
    ASSERT_FALSE(w->pClientOwe->isHidden());
    EXPECT_EQ(w->QClientOwe->rowCount(), 2);
    // By amount: the prepayment (below 0) first.
    EXPECT_EQ(w->QClientOwe->value(0, QStringLiteral("OutBase_No")).toString().trimmed(), "XS000");
    EXPECT_EQ(w->QClientOwe->value(0, QStringLiteral("Owe_Amt")).toDouble(), -50);
    w->btnXlS->click();
    EXPECT_EQ(exports, (QList<QStringList>{{"DBGridClientOwe", "客户欠款列表", "总欠款：10.00"}}));

    // 收欠款 on XS001: a modal settlement window under "收欠款..." in 'E'; 浏览结算单 in browse.
    QStringList seen;
    onModal = [&](QWidget* m) {
        auto* s = qobject_cast<TCarSettle_F*>(m);
        ASSERT_NE(s, nullptr);
        seen << s->windowTitle() + QStringLiteral(" ") + s->Mode + QStringLiteral(" ") + s->eOutBase_No->text()
                    + (s->pClientOwe->isHidden() ? QString() : QStringLiteral(" debts"));
    };
    w->DBGridClientOwe->setFocusedCell(1, 0);
    w->NModifyClick();
    w->NViewOutMemoClick();
    EXPECT_EQ(seen, (QStringList{"收欠款... E XS001", "浏览结算单 0 XS001"}));

    // Hidden for those captions and without a customer.
    for (const char* caption : {"收欠款...", "浏览结算单"}) {
        w->setWindowTitle(QString::fromUtf8(caption));
        w->LoadSettle(QLatin1Char('A'));
        EXPECT_TRUE(w->pClientOwe->isHidden()) << caption;
    }
    w->setWindowTitle(QStringLiteral("结算单"));
    typeOrder("WX2612002");  // a customer without debts
    EXPECT_TRUE(w->pClientOwe->isHidden());
}

// ReopenCarSettle on the real window: the captions and modes, the order's number fixed, the
// settlement date fixed under AccDefAmt for all but ADMIN, and the refusal before any window.
TEST_F(SettleWindow, ReopeningSavedSettlements)
{
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                     "Out_Tax, Fix_No) values ('01', 13, 'XS001', 3, 'FW0001', 1, 117, 17, 'WX2612001')",
                     "update aOutMemo set Out_Tax=17 where OutBase_No='XS001'",
                     "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Retail_Price, "
                     "Fix_Per, Settle_SignMan) values ('01', 'XS001', 1, 'FW0001', 1, 117, 100, 3, '制单甲')",
                     "insert into aShouldGet (ComUnit_ID, GetOrder_ID, OutListNo, sReal_Amt) values ('01', 1, 'XS001', 30)"}),
              QString());
    const shared::ReopenSource row = shared::ReopenSource::fromRow({{"OutBase_No", "XS001"}, {"Fix_No", "WX2612001"}});
    struct Seen {
        QString title;
        QChar mode;
        bool saveShown, fixNoEnabled, dateEnabled;
        QString tax, lineKey, signMan;
    };
    QList<Seen> seen;
    onModal = [&](QWidget* m) {
        auto* s = qobject_cast<TCarSettle_F*>(m);
        ASSERT_NE(s, nullptr);
        seen << Seen{s->windowTitle(), s->Mode, !s->btnOK->isHidden(), s->eFix_No->isEnabled(), s->eSettle_Date->isEnabled(),
                     s->eOut_Tax->currentText(), s->cell(LineRole::LineKey, 1), s->eSettle_SignMan->text()};
    };
    struct Case {
        const char* accDefAmt;
        const char* operatorId;
        char mode;
        const char* title;  // empty: refused, no window
        char windowMode;
        bool save;
        bool date;
    };
    const Case cases[] = {
        {"N", "ADMIN", 'E', "修改结算单", 'E', true, true},
        {"N", "ADMIN", 'Q', "收欠款...", 'E', true, true},
        {"N", "ADMIN", 'V', "浏览结算单", '0', false, false},
        {"Y", "ADMIN", 'E', "", 0, false, false},
        {"Y", "ADMIN", 'Q', "收欠款...", 'E', true, true},
        {"Y", "OP001", 'Q', "收欠款...", 'E', true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accDefAmt) + c.operatorId + c.mode);
        SysPara.AccDefAmt = QLatin1String(c.accDefAmt);
        ASSERT_TRUE(SetTestOperator(QLatin1String(c.operatorId), {"V0"}));
        seen.clear();
        msgs.clear();
        shared::ReopenCarSettle(row, QLatin1Char(c.mode));
        if (!*c.title) {
            EXPECT_TRUE(seen.isEmpty());
            EXPECT_EQ(msgs.last(), "此单据已被财务结算，不能修改！");
            continue;
        }
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(seen[0].mode, QLatin1Char(c.windowMode));
        EXPECT_EQ(seen[0].saveShown, c.save);
        EXPECT_FALSE(seen[0].fixNoEnabled && c.windowMode == 'E');
        EXPECT_EQ(seen[0].dateEnabled, c.date);
        EXPECT_EQ(seen[0].tax, "17");
        EXPECT_EQ(seen[0].lineKey, "13");
        EXPECT_EQ(seen[0].signMan, "制单甲");
    }
}

// [CarSettle0] and [CarSettle1] keep the two grids' widths; 操作... browses and modifies the order
// and its sales-out, and a modification reloads the order.
TEST_F(SettleWindow, ColumnWidthsAndOrderActions)
{
    ASSERT_NE(open(), nullptr);
    w->StringGrid1->setColumnWidth(w->col(LineRole::GoodsName), 211);
    w->StringGrid2->setColumnWidth(repair::kPartNum, 77);
    msgs.answer(IDYES);
    w->NSetColWidthClick();
    msgs.answer(IDYES);
    w->NSetColWidth1Click();
    EXPECT_EQ(msgs.last(), "列宽保存完毕！");
    const IniFile ini(::Setup.AppPath + QStringLiteral("ACol.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("CarSettle0"), QStringLiteral("iName")), "211");
    EXPECT_EQ(ini.readString(QStringLiteral("CarSettle1"), QStringLiteral("iNum")), "77");
    EXPECT_FALSE(ini.hasKey(QStringLiteral("CarSettle1"), QStringLiteral("iRetail_Price2")));  // hidden: not written
    TCarSettle_F again;
    EXPECT_EQ(again.StringGrid1->columnWidth(again.col(LineRole::GoodsName)), 211);
    EXPECT_EQ(again.StringGrid2->columnWidth(repair::kPartNum), 77);

    // 操作...
    QList<QStringList> outs;
    HookStub<void(const QVariantMap&, QChar)> outMemo(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
        outs << QStringList{shared::RecordText(row, QStringLiteral("OutBase_No")).trimmed(), QString(mode)};
    });
    typeOrder("WX2612001");
    ASSERT_FALSE(w->cbFix->isHidden());
    onModal = [](QWidget* m) { EXPECT_EQ(m->metaObject()->className(), QStringLiteral("repair::TCarFix_F")); };
    w->cbFixClick(QStringLiteral("浏览报修单"));
    w->cbFixClick(QStringLiteral("修改出库单"));
    EXPECT_EQ(outs, (QList<QStringList>{{"XS001", "E"}}));
    EXPECT_EQ(modals.size(), 1);
    EXPECT_TRUE(modals[0].endsWith("浏览报修单")) << qPrintable(modals[0]);
    EXPECT_EQ(w->cbFix->currentIndex(), 0);
    // The modification reloaded the order (a change made meanwhile shows).
    ASSERT_EQ(write({"update bCarFix set Car_Color='黑' where Fix_ID=1"}), QString());
    w->cbFixClick(QStringLiteral("修改出库单"));
    EXPECT_EQ(w->eCar_Color->text(), "黑");
    // Without right BY nothing happens.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("OP001"), {"V0"}));
    w->cbFixClick(QStringLiteral("修改出库单"));
    EXPECT_EQ(outs.size(), 2);

    // Printing in 'A' before any save: the number printed last ("APara.ini" [Prn] LastSettle_No).
    TDBVarSetup::WriteAPara(QStringLiteral("Prn"), QStringLiteral("LastSettle_No"), QStringLiteral("XS777"));
    w->btnPrintBan->click();
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0][2], "XS777");
    TDBVarSetup::WriteAPara(QStringLiteral("Prn"), QStringLiteral("LastSettle_No"), QString());
}

// The settlement finds the order's sales-out by the order's number: the schema indexes it, and the
// upgrade brings the index to an older database.
TEST_F(SettleWindow, TheOrdersSalesOutIsIndexedByTheOrderNumber)
{
    const QString segments = QStringLiteral("select trim(s.RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS s "
                                            "where s.RDB$INDEX_NAME = 'IDX_AOUTMEMO_FIX' order by s.RDB$FIELD_POSITION");
    EXPECT_EQ(column(segments), QStringList({"COMUNIT_ID", "FIX_NO"}));
    ASSERT_EQ(write({"drop index IDX_AOUTMEMO_FIX", "update sPaEx set Para_Name='349' where Para_ID='DBStruct_ID'"}), QString());
    EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text().toStdString();
    EXPECT_EQ(column(segments), QStringList({"COMUNIT_ID", "FIX_NO"}));
}

} // namespace PRADOMI_TEST_FILE
