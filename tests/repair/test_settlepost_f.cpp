// Posting from the settlement window offscreen: the issued order chosen by number, a third labour
// line typed into the grid, the rebate, 保存: every table the posting writes, the number for
// printing in APara.ini and the next settlement started; a refused save keeps the entry.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tmain_f.h"
#include "repair/tcarsettle_f.h"
#include "settle_fixture.h"
#include "support/operatorrights.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using repair::TCarSettle_F;

// Opens the settlement window from a main form on a seeded test database, types into it as an
// operator would and reads the tables back by SQL. SetUp has to seed the client and set the global
// parameters before command NV0 creates the window. The test then loads an order, adds a line and
// a rebate, saves once and tries the same order again. TearDown puts back the shared modal runner
// and closes the window before the database fixture goes.
class SettlePostWindow : public SettleDb {
protected:
    void SetUp() override
    {
        SettleDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.EditionNo = '4';
        SysPara.Work_Price = QStringLiteral("N");
        SysPara.Settle_Vis = QStringLiteral("N");
        SysPara.AccDefAmt = QStringLiteral("N");
        SysPara.RealSettle = QStringLiteral("N");
        SysPara.SysModel = 0;
        ASSERT_EQ(write({"insert into cCity (City_ID, City_Name) values ('010', '北京')",
                         "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Leaguer_Card, City_ID) "
                         "values ('01', 'C001', '01', '王小明', 'VIP001', '010')"}),
                  QString());
        // Answers 1 for any modal window, so none of them waits for a user; the old runner is kept
        // because this setting outlives the test.
        previous = FormRegistry::setModalRunner([](QWidget*) { return 1; });
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NV0"));
        w = qobject_cast<TCarSettle_F*>(main->FindOpenForm(QStringLiteral("CarSettle_F")));
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        // w is still null when SetUp stopped at an earlier assertion.
        if (w)
            w->btnOK->setEnabled(false);
        // The main form goes before SettleDb::TearDown, while the database its window works on is
        // still there.
        main.reset();
        for (QString* p : {&SysPara.Work_Price, &SysPara.Settle_Vis, &SysPara.AccDefAmt, &SysPara.RealSettle})
            p->clear();
        SettleDb::TearDown();
    }
    // The order is loaded by the Return key and not by the text alone, hence a real key event.
    void typeOrder(const char* no)
    {
        w->eFix_No->setText(QString::fromUtf8(no));
        QTest::keyClick(w->eFix_No, Qt::Key_Return);
    }
    // Joins a one-column result into a single string, so that several rows compare with one
    // literal.
    std::string rows(const char* sql) { return column(QString::fromUtf8(sql)).join(QStringLiteral(" | ")).toStdString(); }

    std::unique_ptr<TMain_F> main;
    TCarSettle_F* w = nullptr;
    FormRegistry::ModalRunner previous;
};

// The issued order with two parts, three labour lines and a rebate of 50, saved from the window.
TEST_F(SettlePostWindow, MainRoadFromTheWindow)
{
    typeOrder("WX2612001");
    ASSERT_EQ(w->eOutBase_No->text(), "XS001");
    // A third labour line typed below the order's two.
    int row = 1;
    while (row < w->StringGrid1->rowCount() && !w->cell(shared::LineRole::GoodsName, row).isEmpty())
        ++row;
    // Without an empty row the loop ends at rowCount, and the grid needs one more row before the
    // cells can be set.
    if (row >= w->StringGrid1->rowCount())
        w->StringGrid1->setRowCount(row + 1);
    SetGridCell(w->StringGrid1, w->col(shared::LineRole::GoodsName), row, QStringLiteral("洗车"));
    SetGridCell(w->StringGrid1, w->col(shared::LineRole::WorkFee), row, QStringLiteral("50"));
    SetGridCell(w->StringGrid1, w->col(shared::LineRole::FixMan), row, QStringLiteral("师傅丙"));
    w->eClient_Prize->setText(QStringLiteral("50"));
    // Offscreen no focus change happens, so the exit handler is called by hand to bring the rebate
    // into the total.
    w->eClient_PrizeExit();
    // 2 × 30 + 200 for parts, 100 + 80 + 50 for labour, less the rebate of 50.
    ASSERT_EQ(w->eOShould_Amt->text(), "440.00");

    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(w->SavedSettle_No, "XS001");
    // The rebate is posted as a line of its own, row 6 with price -50, so the rows add up to the
    // 440 due.
    EXPECT_EQ(rows("select RowNo || ' ' || m.Material_Name || ' ' || cast(o.Out_UnitPrice as integer) || ' ' || o.CurState || ' ' || "
                   "o.oBizType_ID || ' ' || o.oBillType_ID || ' ' || o.City_Name from aOutMemo o join aMaterial m on "
                   "m.Material_ID=o.Material_ID where o.OutBase_No='XS001' order by o.RowNo"),
              "1 机油滤清器 30 S 2 1 北京 | 2 刹车片 200 S 2 1 北京 | 3 换机油 100 S 2 1 北京 | 4 四轮定位 80 S 2 1 北京 | "
              "5 洗车 50 S 2 1 北京 | 6 客户返利 -50 S 2 1 北京");
    EXPECT_EQ(rows("select cast(OShould_Amt as integer) || ' ' || cast(OReal_Amt as integer) || ' ' || cast(Client_Prize as integer) "
                   "from aOutMemo where OutBase_No='XS001' and RowNo=1"),
              "440 440 50");
    EXPECT_EQ(rows("select RowNo || ' ' || trim(Material_ID) from bSettle where Settle_No='XS001' and RowNo<3 order by RowNo"),
              "1 P00001 | 2 P00002");
    // Two parts, three labour lines and the rebate.
    EXPECT_EQ(db.number("select count(*) from bSettle where Settle_No='XS001'"), 6);
    EXPECT_EQ(rows("select OutListNo || ' ' || cast(sGet_Amt as integer) from aShouldGet"), "XS001 440");
    // The typed labour line also reaches the repair order; the rebate does not.
    EXPECT_EQ(db.number("select count(*) from bCarSubFix where Fix_ID=1"), 3);
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612001'"), "S");
    EXPECT_EQ(TDBVarSetup::ReadAPara("Prn", "LastSettle_No", ""), "XS001");
    // The next settlement has begun.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eFix_No->text(), "请选择...");

    // The same order again: refused, the entry kept and 保存 enabled again.
    typeOrder("WX2612001");
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), "报修单WX2612001已被结算，不能重复结算！");
    EXPECT_EQ(w->eFix_No->text(), "WX2612001");
    EXPECT_TRUE(w->btnOK->isEnabled());
    // Still the six rows of the first posting: the refusal wrote nothing.
    EXPECT_EQ(db.number("select count(*) from bSettle"), 6);
}

} // namespace PRADOMI_TEST_FILE
