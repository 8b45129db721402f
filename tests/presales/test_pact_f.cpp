// The contract window offscreen on a real database: the own unit as supplier, the remembered
// texts, the delivery date, the stock question, the save and the print.
#include "presales_fixture.h"
#include "member_window.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/hooks/reports.h"
#include "core/setup.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tdbvar_para.h"
#include "core/tmvars_files.h"
#include "core/picker/tpopcode_f.h"
#include "core/formregistry.h"
#include "presales/pactsave.h"
#include "presales/presalessave.h"
#include "presales/tapact_f.h"
#include "shared/reopen/reopenpresales.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/formdriver.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using presales::TaPact_F;
using shared::LineRole;

class PactWindow : public PresalesTest, public MemberWindow<TaPact_F> {
public:
    void SetUp() override
    {
        PresalesTest::SetUp();
        saved = SysPara;
        CurOperator.Power_P2 = true;
        CurOperator.Power_P5 = true;
        TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
        CompanyInfor.PactPre = QStringLiteral("HT");
        CompanyInfor.PactFmt = QStringLiteral("YYMMDD001");
        SysPara.PactFmtClient = QStringLiteral("N");
        SysPara.HideOutStockWarn = QStringLiteral("N");
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set Pact_Fmt='HT;YYMMDD001' where ComUnit_ID='U1'"}), QString());
        WriteProgramFile(QStringLiteral("ClientType_ID.emd"), QStringLiteral("01\n"));
        for (const QString& box : presales::PactRememberedBoxes())
            WriteProgramFile(box.mid(1) + QStringLiteral(".emd"), box.mid(1) + QStringLiteral("上次\n更早\n"));
    }
    void TearDown() override
    {
        close();
        SysPara = saved;
        PresalesTest::TearDown();
    }
    void line(int row, const char* id, const char* name, const char* num, const char* price, const char* stock)
    {
        w->setCell(LineRole::GoodsId, row, QLatin1String(id));
        w->setCell(LineRole::GoodsName, row, QString::fromUtf8(name));
        w->setCell(LineRole::Num, row, QLatin1String(num));
        w->setCell(LineRole::RefPrice, row, QLatin1String(price));
        w->setCell(LineRole::RemainNum, row, QLatin1String(stock));
        w->ApplyDefaultAgio(row);
    }

    TSysPara saved;
};

TEST_F(PactWindow, MainRoadSavesTheContractAndPrintsIt)
{
    open();
    // The unit became its own supplier on the first opening, and only then.
    EXPECT_EQ(texts("select SupplierCom_Name || '|' || Supplier_Level || '|' || SupplySelf_ID || '|' || Code_Status "
                    "from cSupplierCom where SupplierCom_ID='U1' and ComUnit_ID='U1'"),
              QStringList{"总店|00|0101001|使用"});
    close();
    open();
    EXPECT_EQ(text("select count(*) from cSupplierCom where SupplierCom_ID='U1'"), "1");
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eSupplier_Com->text(), "U1");
    EXPECT_EQ(w->eSupplierCom_Name->text(), "总店");
    EXPECT_EQ(w->ePact_No->text(), "HT261214001");
    EXPECT_EQ(w->ePact_State->text(), "未出库");
    for (const QString& box : presales::PactRememberedBoxes())
        EXPECT_EQ(w->findChild<QLineEdit*>(box)->text(), box.mid(1) + "上次") << qPrintable(box);
    EXPECT_EQ(grid()->columnCount(), 20);

    w->eClient_ID2->setText(QStringLiteral("0100001"));
    line(1, "01010001", "阿莫西林", "5", "10", "3");
    line(2, "01010002", "布洛芬", "2", "8", "10");
    // A delivery date typed as eight digits and Enter: the date, the cursor on the remark.
    grid()->setCurrentCell(1, presales::pactcol::DeliverDate);
    w->setCell(LineRole::ValidDate, 1, QStringLiteral("20261231"));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(w->cell(LineRole::ValidDate, 1), "2026-12-31");
    EXPECT_EQ(grid()->currentColumn(), presales::pactcol::RowRemark);
    EXPECT_FALSE(w->CellSelectable(presales::pactcol::DeliverNum, 1));
    EXPECT_FALSE(w->CellSelectable(presales::pactcol::OddNum, 1));
    ASSERT_TRUE(w->RecalcTotals());
    EXPECT_EQ(w->eNumSum->text(), "7");
    EXPECT_EQ(w->eOdd_Sum->text(), "7");
    EXPECT_EQ(w->cell(LineRole::OddNum, 1), "5");
    w->ePact_Addr->setText(QStringLiteral("O'Hare 上海"));
    w->eTraffic_Fee->setText(QStringLiteral("15"));

    msgs.answer(IDYES);  // line 1 above its stock
    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_EQ(msgs.texts(), QStringList{"第1行，阿莫西林  库存不足，确实要生成合同吗？"});
    EXPECT_EQ(texts("select RowNo || ':' || Material_ID || ':' || cast(Deliver_Num as integer) || ':' || Pact_State || ':' || "
                    "cast(Sum_Amt as numeric(9,2)) || ':' || Pact_Addr || ':' || SupplierCom_ID || ':' || "
                    "cast(Traffic_Fee as integer) || ':' || TrafficMode_ID || ':' || Quali_Term "
                    "from aPact where Pact_No='HT261214001' order by RowNo").join('\n').toStdString(),
              "1:01010001:0:N:66.00:O'Hare 上海:U1:15:0:Quali_Term上次\n"
              "2:01010002:0:N:0.00:O'Hare 上海:U1:15:0:Quali_Term上次");
    EXPECT_EQ(texts("select coalesce(cast(Deliver_Date as date), '') from V_aPact order by RowNo"), QStringList({"2026-12-31", ""}));
    // The next contract starts at once with the texts just remembered.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->ePact_Addr->text(), "O'Hare 上海");
    EXPECT_EQ(w->ePact_No->text(), "HT261214002");
    QStringList printed;
    HookStub<void(const QString&, const QString&)> print(hooks::reports::PrintContract,
                                                         [&](const QString& sql, const QString& no) { printed << sql + "|" + no; });
    ASSERT_TRUE(d->click("btnOutPrice"));
    EXPECT_EQ(printed, QStringList{" select * from V_aPact where 1=1 |HT261214001"});
}

// Answering No to the stock question keeps the contract and puts the cursor on that line's stock.
TEST_F(PactWindow, NoToTheStockQuestionStaysOnTheStockCell)
{
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    w->eClient_ID2->setText(QStringLiteral("0100001"));
    line(1, "01010001", "阿莫西林", "1", "10", "3");
    line(2, "01010002", "布洛芬", "9", "8", "2");
    ASSERT_TRUE(w->RecalcTotals());
    msgs.answer(IDNO);
    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_EQ(msgs.texts(), QStringList{"第2行，布洛芬  库存不足，确实要生成合同吗？"});
    EXPECT_EQ(text("select count(*) from aPact"), "0");
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), presales::pactcol::Stock);
    EXPECT_TRUE(w->btnOK->isEnabled());
}

// PactFmtClient: the customer's prefix, the two-digit year and four digits; another year changes
// the preview; a customer without prefix is told and not taken.
TEST_F(PactWindow, TheCustomersPrefixNumbersANewContract)
{
    SysPara.PactFmtClient = QStringLiteral("Y");
    ASSERT_EQ(sqlrows::write(db, {"update aClient set Pact_Prefix='HT' where Client_ID='0100001'",
                                  "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('U1', '0100002', '赵六', '01')"}),
              QString());
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->ePact_No->text(), "");
    w->eClient_ID2->setText(QStringLiteral("0100001"));
    EXPECT_EQ(w->ePact_No->text(), "HT260001");
    w->ePact_Date->setDate(QDate(2027, 1, 3));
    EXPECT_EQ(w->ePact_No->text(), "HT270001");
    w->ePact_Date->setDate(QDate(2026, 12, 14));
    w->eClient_ID2->setText(QStringLiteral("0100002"));
    EXPECT_EQ(msgs.texts(), QStringList{"请先设置该客户（需方）的合同前缀！\r\n操作提示：修改该客户，填写合同前缀！"});
    EXPECT_EQ(w->eClient_ID2->text(), "");
    EXPECT_EQ(w->ePact_No->text(), "");
    // The save then stops at the buyer.
    msgs.clear();
    line(1, "01010001", "阿莫西林", "1", "10", "3");
    ASSERT_TRUE(w->RecalcTotals());
    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_EQ(msgs.texts(), QStringList{"需方不能为空！"});
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(text("select count(*) from aPact"), "0");
}

// Cancel remembers the fifteen texts before it clears the window.
TEST_F(PactWindow, CancelRemembersTheTexts)
{
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    w->ePact_Name->setText(QStringLiteral("年度合同"));
    w->findChild<QLineEdit*>("eFell_Duty")->setText(QStringLiteral("违约金5%"));
    msgs.answer(IDYES);
    ASSERT_TRUE(d->click("btnCancel"));
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "Pact_Name.emd"), "年度合同");
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "Fell_Duty.emd"), "违约金5%");
    EXPECT_FALSE(w->btnOutPrice->isEnabled());
}

// Simple mode numbers by the unit's format: loading the parameters turns PactFmtClient off.
TEST_F(PactWindow, SimpleModeNumbersByTheUnitsFormat)
{
    ASSERT_EQ(sqlrows::write(db, {"insert into sPaEx (Para_ID, Para_Name) values ('SysModel', '1')",
                                  "insert into sPaEx (Para_ID, Para_Name) values ('PactFmtClient', 'Y')"}),
              QString());
    TDBVarPara::LoadSysPara();
    EXPECT_EQ(SysPara.SysModel, 1);
    EXPECT_EQ(SysPara.PactFmtClient, "N");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    w->eClient_ID2->setText(QStringLiteral("0100001"));  // a customer without prefix
    EXPECT_EQ(w->ePact_No->text(), "HT261214001");
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// Modifying a contract numbered by its customer's prefix: only ADMIN may change the customer,
// and the number stays.
TEST_F(PactWindow, OnlyAdminChangesTheCustomerOfAPrefixedContract)
{
    SysPara.PactFmtClient = QStringLiteral("Y");
    ASSERT_EQ(sqlrows::write(db, {"update aClient set Pact_Prefix='KH' where Client_ID='0100001'",
                                  "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Pact_Prefix, Code_Status) "
                                  "values ('U1', '0100002', '赵六', '01', 'ZL', '使用')"}),
              QString());
    ASSERT_EQ(presales::SaveNewPresales(pact(1)), "KH260001");
    DBVar->DocSaved = false;
    struct Case {
        const char* operatorId;
        bool canChange;
    } cases[] = {{"张三", false}, {"ADMIN", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operatorId);
        ASSERT_TRUE(SetTestOperator(QString::fromUtf8(c.operatorId)));
        const QVariantMap row{{"Pact_No", "KH260001"}, {"Pact_Date", "2026-12-14"}, {"Pact_State", "未出库"},
                              {"ClientType_ID", "01"}, {"Client_ID2", "0100001"}, {"SupplierCom_ID", "U1"},
                              {"Duty_Name", "李四"}, {"oBizType_ID", "2"}, {"Input_Man", QString::fromUtf8(c.operatorId)}};
        bool enabled = !c.canChange;
        QString client, number;
        const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
            auto* shown = qobject_cast<TaPact_F*>(window);
            if (!shown)
                return 0;
            shown->show();
            enabled = shown->eClient_ID2->isEnabled() && shown->eClientType_ID->isEnabled();
            if (enabled)
                ChoosingInPicker("Client_ID", QStringLiteral("0100002"), [&] { shown->eClient_ID2BtnClick(); });
            client = shown->eClient_ID2->text();
            number = shown->ePact_No->text();
            if (!enabled) {
                shown->btnOK->setEnabled(false);
                return 0;
            }
            // The modification saves under its number and closes the window.
            EXPECT_EQ(shown->cell(LineRole::ValidDate, 1), "2026-12-31");
            msgs.answer(IDYES);  // the line above its stock
            FormDriver fd(shown);
            EXPECT_TRUE(fd.click("btnOK"));
            EXPECT_FALSE(shown->isVisible()) << msgs.texts().join('|').toStdString();
            return 0;
        });
        shared::ReopenPact(shared::ReopenSource::fromRow(row), QLatin1Char('E'));
        FormRegistry::setModalRunner(previous);
        EXPECT_EQ(enabled, c.canChange);
        EXPECT_EQ(client, c.canChange ? "0100002" : "0100001");
        EXPECT_EQ(number, "KH260001");
    }
    EXPECT_TRUE(DBVar->DocSaved);
    EXPECT_EQ(texts("select Pact_No || ':' || Client_ID2 || ':' || Input_Man || ':' || cast(Deliver_Num as integer) from aPact"),
              QStringList{"KH260001:0100002:张三:0"});
}

// The supplier side: the picker never offers the opening-stock supplier, 供货历史 is shown for a
// real supplier only, whatever the customer; HideClient hides the supplier code too.
TEST_F(PactWindow, TheSupplierSide)
{
    ASSERT_EQ(sqlrows::write(db, {"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Code_Status) values ('U1', 'qch001', '期初', '使用')",
                                  "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Code_Status) values ('U1', 'S1', '供应甲', '使用')"}),
              QString());
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    bool openingListed = true, supplierListed = false;
    {
        FormDriver p;
        p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            supplierListed = pick->LocateRow(QStringLiteral("SupplierCom_ID"), QStringLiteral("S1"));
            openingListed = pick->LocateRow(QStringLiteral("SupplierCom_ID"), QStringLiteral("qch001"));
            pick->reject();
        });
        w->eSupplier_ComBtnClick();
    }
    EXPECT_TRUE(supplierListed);
    EXPECT_FALSE(openingListed);
    ChoosingInPicker("SupplierCom_ID", QStringLiteral("S1"), [&] { w->eSupplier_ComBtnClick(); });
    EXPECT_EQ(w->eSupplier_Com->text(), "S1");
    EXPECT_EQ(w->eSupplierCom_Name->text(), "供应甲");
    struct Case {
        const char* supplier;
        const char* client;
        bool history;
    } cases[] = {{"S1", "", true}, {"qch001", "0100001", false}, {"", "0100001", false}, {"U1", "0100001", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplier);
        w->eSupplier_Com->setText(QLatin1String(c.supplier));
        w->eClient_ID2->setText(QLatin1String(c.client));
        EXPECT_EQ(w->btnSupHis->isVisible(), c.history);
    }
    EXPECT_TRUE(w->eSupplier_Com->isVisible());
    close();
    SysPara.HideClient = QStringLiteral("Y");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_FALSE(w->eSupplier_Com->isVisible());
    EXPECT_FALSE(w->eClientType_ID->isVisible());
    EXPECT_EQ(w->eSupplier_Com->text(), "U1");
}

// The widths in the contract's key order (its own three columns last), hidden columns left out;
// Enter in the document discount goes to the first cell.
TEST_F(PactWindow, WidthKeysInTheirOrderAndEnterInTheDiscount)
{
    open();
    msgs.answer(IDYES);
    w->NSetColWidthClick();
    QFile f(w->ColumnWidthFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList keys;
    bool inPact = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString l = QString::fromUtf8(raw).trimmed();
        if (l.startsWith('['))
            inPact = l == "[Pact]";
        else if (inPact && l.contains('='))
            keys << l.section('=', 0, 0);
    }
    EXPECT_EQ(keys, QStringList({"iID", "iName", "iUnit", "iPattern", "iColor", "iNum", "iSaveNum", "iRetail_Price",
                                 "iOut_Agio", "iUnitPrice", "iAmt", "iDeliver_Date", "iDeliver_Num", "iOdd_Num"}));
    ASSERT_TRUE(d->click("btnAdd"));
    w->eTotalOut_Agio->setFocus();
    QTest::keyClick(w->eTotalOut_Agio, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), grid());
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), presales::pactcol::GoodsId);
}

// The delivery-date cell takes date keys only, ten at most; an invalid date and Enter shows the
// date error and stays. The remaining quantity is contracted minus delivered, negative when over.
TEST_F(PactWindow, DeliveryDateKeysAndTheRemainingQuantities)
{
    TMVarsFormat::DateErrMsg = QStringLiteral("日期格式错误");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    line(1, "01010001", "阿莫西林", "5", "10", "30");
    line(2, "01010002", "布洛芬", "2", "8", "30");
    grid()->setCurrentCell(1, presales::pactcol::DeliverDate);
    QTest::keyClicks(grid(), "2026a-12x31");
    EXPECT_EQ(w->cell(LineRole::ValidDate, 1), "20261231");
    w->setCell(LineRole::ValidDate, 1, QStringLiteral("2026-12-31"));
    QTest::keyClick(grid(), Qt::Key_F2);  // edit in place: keys go after the text
    QTest::keyClicks(grid(), "9");
    EXPECT_EQ(w->cell(LineRole::ValidDate, 1), "2026-12-31");
    w->setCell(LineRole::ValidDate, 1, QStringLiteral("20261340"));
    msgs.clear();
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(msgs.texts(), QStringList{"日期格式错误"});
    EXPECT_EQ(grid()->currentColumn(), presales::pactcol::DeliverDate);
    EXPECT_EQ(w->cell(LineRole::ValidDate, 1), "20261340");
    w->setCell(LineRole::InINum, 1, QStringLiteral("7"));
    w->setCell(LineRole::InINum, 2, QStringLiteral("1"));
    ASSERT_TRUE(w->RecalcTotals());
    EXPECT_EQ(w->cell(LineRole::OddNum, 1), "-2");
    EXPECT_EQ(w->cell(LineRole::OddNum, 2), "1");
    EXPECT_EQ(w->eNumSum->text(), "7");
    EXPECT_EQ(w->eDeliver_Sum->text(), "8");
    EXPECT_EQ(w->eOdd_Sum->text(), "-1");
}

// The own unit's supplier row that cannot be written is reported, and the window opens all the same.
TEST_F(PactWindow, AFailedSupplierRegistrationStillOpensTheWindow)
{
    TDBVarUnit::CurComUnit_Name = QString(200, QLatin1Char('X'));
    open();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown.first().kind, MsgKind::Error);
    EXPECT_EQ(text("select count(*) from cSupplierCom where SupplierCom_ID='U1'"), "0");
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eSupplier_Com->text(), "U1");
}

// HandleManIsOpr: the responsible person of a new contract is the operator, and cannot be changed.
TEST_F(PactWindow, TheOperatorIsTheResponsiblePerson)
{
    SysPara.HandleManIsOpr = QStringLiteral("Y");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->eDuty_Name->text(), "张三");
    EXPECT_FALSE(w->eDuty_Name->isEnabled());
    EXPECT_EQ(w->ePact_Name->text(), "Pact_Name上次");
}

}  // namespace PRADOMI_TEST_FILE
