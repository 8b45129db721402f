// The contract window offscreen on a real database: the own unit as supplier, the remembered
// texts, the delivery date, the stock question, the save and the print.
#include "presales_fixture.h"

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
#include "core/tmvars_files.h"
#include "presales/pactsave.h"
#include "presales/tapact_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using presales::TaPact_F;
using shared::LineRole;

// Drives the contract window through its buttons, boxes and grid while message answers come from a
// stub. Each test calls open, presses btnAdd, fills the buyer and the lines and ends with btnOK or
// btnCancel; the results are then read from the widgets, the aPact table or the .emd files.
// SysPara is program-wide, so a copy is taken in SetUp and put back in TearDown.
class PactWindow : public PresalesTest {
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
        // The unit's row holds the same prefix and pattern as CompanyInfor above, joined by a
        // semicolon, so both sources give the same number.
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set Pact_Fmt='HT;YYMMDD001' where ComUnit_ID='U1'"}), QString());
        WriteProgramFile(QStringLiteral("ClientType_ID.emd"), QStringLiteral("01\n"));
        // mid(1) drops the leading letter of the box name: ePact_Name gets the file Pact_Name.emd,
        // whose first line is "Pact_Name上次". The second line is there to show that the window
        // takes the first one.
        for (const QString& box : presales::PactRememberedBoxes())
            WriteProgramFile(box.mid(1) + QStringLiteral(".emd"), box.mid(1) + QStringLiteral("上次\n更早\n"));
    }
    void TearDown() override
    {
        close();
        SysPara = saved;
        PresalesTest::TearDown();
    }
    void open()
    {
        // The cast gives null if the registry knows no such form or builds one of another class,
        // which the assertion then reports.
        w.reset(qobject_cast<TaPact_F*>(FormRegistry::create(QStringLiteral("TaPact_F"), nullptr)));
        ASSERT_NE(w, nullptr);
        w->show();
        d = std::make_unique<FormDriver>(w.get());
    }
    // Can be called with no window open, as TearDown does after a failed open. The driver was
    // built on the window's raw pointer, so it is released before the window.
    void close()
    {
        if (w)
            w->btnOK->setEnabled(false);
        d.reset();
        w.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    // Fills one goods line as a user would, then lets ApplyDefaultAgio work out the discount from
    // the reference price. The cells come first because that call reads the row. Rows count from
    // 1.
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
    // Declared before the driver, so that even without close the driver is destroyed first.
    std::unique_ptr<TaPact_F> w;
    std::unique_ptr<FormDriver> d;
};

TEST_F(PactWindow, MainRoadSavesTheContractAndPrintsIt)
{
    open();
    // The unit became its own supplier on the first opening, and only then.
    EXPECT_EQ(texts("select SupplierCom_Name || '|' || Supplier_Level || '|' || SupplySelf_ID || '|' || Code_Status "
                    "from cSupplierCom where SupplierCom_ID='U1' and ComUnit_ID='U1'"),
              QStringList{"总店|00|0101001|使用"});
    // The second opening finds the supplier already stored and must not add another; the count
    // below stays 1.
    close();
    open();
    EXPECT_EQ(text("select count(*) from cSupplierCom where SupplierCom_ID='U1'"), "1");
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eSupplier_Com->text(), "U1");
    EXPECT_EQ(w->eSupplierCom_Name->text(), "总店");
    // The prefix HT, the day 2026-12-14 as 261214 and the first serial number 001.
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
    // The text goes in after the cell became current, because Enter acts on the current cell.
    w->setCell(LineRole::ValidDate, 1, QStringLiteral("20261231"));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(w->cell(LineRole::ValidDate, 1), "2026-12-31");
    EXPECT_EQ(grid()->currentColumn(), presales::pactcol::RowRemark);
    // Delivered and outstanding quantities are results, not input, so the cursor cannot enter
    // them.
    EXPECT_FALSE(w->CellSelectable(presales::pactcol::DeliverNum, 1));
    EXPECT_FALSE(w->CellSelectable(presales::pactcol::OddNum, 1));
    ASSERT_TRUE(w->RecalcTotals());
    EXPECT_EQ(w->eNumSum->text(), "7");
    // Nothing is delivered yet, so the outstanding sum equals the ordered sum: 5 + 2 = 7.
    EXPECT_EQ(w->eOdd_Sum->text(), "7");
    EXPECT_EQ(w->cell(LineRole::OddNum, 1), "5");
    // The apostrophe checks that the text reaches the database and comes back unchanged.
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
    // The view shows a line without a delivery date as null, which coalesce turns into an empty
    // text.
    EXPECT_EQ(texts("select coalesce(cast(Deliver_Date as date), '') from V_aPact order by RowNo"), QStringList({"2026-12-31", ""}));
    // The next contract starts at once with the texts just remembered.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->ePact_Addr->text(), "O'Hare 上海");
    EXPECT_EQ(w->ePact_No->text(), "HT261214002");
    QStringList printed;
    // The stub writes into the list by reference, so the list is declared first and outlives it.
    HookStub<void(const QString&, const QString&)> print(hooks::reports::PrintContract,
                                                         [&](const QString& sql, const QString& no) { printed << sql + "|" + no; });
    ASSERT_TRUE(d->click("btnOutPrice"));
    // The print takes the contract just saved, 001, although the window already previews 002.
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
    // The refusal comes before anything is written, and btnOK stays enabled for another try.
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
    // The second customer is inserted without Pact_Prefix, which the refusal further down needs.
    ASSERT_EQ(sqlrows::write(db, {"update aClient set Pact_Prefix='HT' where Client_ID='0100001'",
                                  "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('U1', '0100002', '赵六', '01')"}),
              QString());
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    // The number depends on the customer here, so there is no preview until one is entered.
    EXPECT_EQ(w->ePact_No->text(), "");
    w->eClient_ID2->setText(QStringLiteral("0100001"));
    EXPECT_EQ(w->ePact_No->text(), "HT260001");
    w->ePact_Date->setDate(QDate(2027, 1, 3));
    // The year part follows the contract date: 26 becomes 27, and the serial stays 0001 because no
    // contract is stored.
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
    // Buyer and number are both empty at this point; the buyer is checked first.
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
    // Answers the question that btnCancel asks; it has to be queued before the click.
    msgs.answer(IDYES);
    ASSERT_TRUE(d->click("btnCancel"));
    // The text just typed is now the first line of the file, ahead of the one SetUp wrote.
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "Pact_Name.emd"), "年度合同");
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "Fell_Duty.emd"), "违约金5%");
    EXPECT_FALSE(w->btnOutPrice->isEnabled());
}

}  // namespace PRADOMI_TEST_FILE
