// The daily money report over a seeded work table and its day detail, and the cash-drawer flow:
// the journal's period and refusals, the tinted columns, and adjustments written with the unit's
// running balance.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/tmvars_forms.h"
#include "finance/moneyreports.h"
#include "finance/moneywindows.h"
#include "finance_fixture.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

// Each test seeds its own rows through the base fixture, builds the window directly instead of
// through the menu, and reads the outcome from the grid, the recorded messages or the table.
class MoneyReports : public FinanceDb {
protected:
    // closeResultGrids runs ahead of the base TearDown, while what the base fixture set up is
    // still in place.
    void TearDown() override
    {
        closeResultGrids();
        FinanceDb::TearDown();
    }

    // A ledger row of a day tied to no document, with its handler and remark.
    void money(Side s, const QString& unit, const QString& partner, double real, const QString& mark, const QString& day,
               const QString& remark)
    {
        const finance::SettlementSide& d = side(s);
        // Two statements: the insert, then an update that finds the new row as the largest number
        // of its unit and gives it day, handler and remark. The unit is tested both inside and
        // outside the subquery, because another unit may hold the same number. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(write({ledgerRowSql(s, unit, partner, QStringLiteral("-1"), 1, 0, real, 0, mark, QStringLiteral("null")),
                         QStringLiteral("update %1 set %2 = '%3', HandleMan = '经手人', %4 = '%5' where %6 = (select max(%6) "
                                        "from %1 where ComUnit_ID = '%7') and ComUnit_ID = '%7'")
                             .arg(d.ledgerTable, d.ledgerDate, day,
                                  s == Side::Receipt ? QStringLiteral("GetRemark") : QStringLiteral("SupRemark"), remark,
                                  d.ledgerId, unit)}),
                  QString());
    }
    static double footer(TDataGrid* g, const char* field)
    {
        return g->footerText(g->columnIndex(QString::fromLatin1(field))).remove(QLatin1Char(',')).toDouble();
    }
    // The journal of a unit: "List_No Biz_Type add rid hold".
    QStringList journal(const QString& unit)
    {
        // The casts fix two decimals, so an amount of 50 compares as "50.00" however it is stored.
        // The order by List_No makes the list follow the numbering.
        return column(QStringLiteral("select List_No || ' ' || Biz_Type || ' ' || cast(Add_Amt as numeric(12,2)) || ' ' || "
                                     "cast(Rid_Amt as numeric(12,2)) || ' ' || cast(HoldAmt as numeric(12,2)) from aCashFlow "
                                     "where ComUnit_ID = '%1' order by List_No")
                          .arg(unit));
    }
};

TEST_F(MoneyReports, DailyReportSumsTheDaysAndSendsOneDaysUnionToThePrintout)
{
    // The later day is inserted first, so the grid's order by day cannot come from the order of
    // insertion.
    ASSERT_EQ(write({"insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt, sSurplusGet_Amt) values ('2008-03-02', 150, 40, 3)",
                     "insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt, sSurplusGet_Amt) values ('2008-03-01', 20, 0, 1)"}),
              QString());
    // The time of day must not keep this row out of the detail of 2 March.
    money(Side::Receipt, "01", "C1", 100, "N", "2008-03-02 10:30:00", "现金");
    money(Side::Receipt, "01", "C2", 50, "", "2008-03-02", "无标记");  // no offset mark: still income
    money(Side::Receipt, "01", "C1", 30, "Y", "2008-03-02", "冲抵");   // offset: never listed
    money(Side::Receipt, "01", "C1", 0, "N", "2008-03-02", "零");
    // Belongs to unit 02, so it must be missing from the detail of unit 01 below.
    money(Side::Receipt, "02", "C1", 70, "N", "2008-03-02", "分店");
    money(Side::Payment, "01", "S1", 40, "N", "2008-03-02", "房租");
    // Turns the blank mark into null, found by its remark. In SQL a comparison of null with 'Y' is
    // neither true nor false, so this row shows that a missing mark still counts as income.
    ASSERT_EQ(write({"update aShouldGet set RidMark = null where GetRemark = '无标记'"}), QString());

    // Set before the window is created, because its title is checked right after construction.
    TMVarsForms::NewFormTitle = QStringLiteral("现金收支日报");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
    auto* w = new finance::TQryMoneyDay_F;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("现金收支日报"));
    ASSERT_EQ(w->QStat()->rowCount(), 2);
    TDataGrid* g = w->dxDBGrid1;
    EXPECT_EQ(g->footerText(g->columnIndex("MoneyDay")), QStringLiteral("记录数 2"));
    // The footers add up the two seeded days: income 150 + 20 = 170, paid 40 + 0 = 40, remainder
    // 170 - 40 = 130, count 3 + 1 = 4. They come from r_ShouldGet, not from the ledger rows, whose
    // unmatched amounts do not show here.
    EXPECT_EQ(footer(g, "Get_Amt"), 170);
    EXPECT_EQ(footer(g, "Pay_Amt"), 40);
    EXPECT_EQ(footer(g, "Remain_Amt"), 130);
    EXPECT_EQ(footer(g, "BussCount"), 4);
    EXPECT_EQ(w->btnPrint->text(), QStringLiteral("日报明细&R"));

    QList<hooks::reports::MoneyDayDetail> printed;
    // The stub copies each record it is handed, so the content and the number of calls can be
    // checked after the print returns.
    HookStub stub(hooks::reports::PrintMoneyDayDetail,
                  [&](const hooks::reports::MoneyDayDetail& d) { printed << d; });
    // Sorted by day: the second row is 2 March.
    g->setFocusedCell(1, 0);
    ASSERT_TRUE(w->PrintDayDetail());
    ASSERT_EQ(printed.size(), 1);
    const hooks::reports::MoneyDayDetail& d = printed.first();
    EXPECT_EQ(d.day, QStringLiteral("2008-03-02"));
    EXPECT_EQ(d.title, QStringLiteral("现金收支日报"));
    EXPECT_EQ(d.unitLine, QStringLiteral("单位名称：本店"));
    EXPECT_EQ(d.makerLine, QStringLiteral("制表人：ADMIN"));
    EXPECT_EQ(d.dateLine, QStringLiteral("制表日期：2008-03-10"));
    QStringList rows;
    // Column 0 is not compared. The others are partner name, income, payment, handler and remark;
    // trimming keeps padding out of the comparison.
    for (const QVariantList& r : d.rows)
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(r[1].toString().trimmed()).arg(r[2].toDouble()).arg(r[3].toDouble())
                    .arg(r[4].toString().trimmed(), r[5].toString().trimmed());
    // Sorted so that the order of the union does not matter. The expected list is therefore in
    // code unit order of the names, not in order of entry.
    rows.sort();
    EXPECT_EQ(rows, QStringList({"张三|100|0|经手人|现金", "李四|50|0|经手人|无标记", "甲厂|0|40|经手人|房租"}));

    // A day without ledger rows prints nothing.
    g->setFocusedCell(0, 0);
    // 1 March has a summary row of 20 but no ledger row, so the grid shows the day while its
    // detail is empty. The printed count must stay at 1.
    messages.clear();
    EXPECT_FALSE(w->PrintDayDetail());
    EXPECT_EQ(messages.last(), QStringLiteral("没有满足条件的记录！"));
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(MoneyReports, DailyDetailWithoutItsModuleSaysSo)
{
    ASSERT_EQ(write({"insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt, sSurplusGet_Amt) values ('2008-03-02', 0, 40, 1)"}),
              QString());
    money(Side::Payment, "01", "S1", 40, "N", "2008-03-02", "房租");
    // An empty function stands in for the hook. The day does have a ledger row, so the message
    // expected here is the one about the module and not the one about no records.
    HookStub unset(hooks::reports::PrintMoneyDayDetail, {});
    auto* w = new finance::TQryMoneyDay_F;
    w->btnPrint->click();
    EXPECT_EQ(messages.last(), HookBase::NotInstalledText(QStringLiteral("日报明细")));
}

TEST_F(MoneyReports, CashJournalTakesTheWholeEndDayAndRefusesAStartAfterTheEnd)
{
    // The first two rows lie one second apart on either side of midnight after 10 March; the third
    // falls inside the period but belongs to another unit.
    ASSERT_EQ(write({"insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Biz_Time, Add_Amt, Rid_Amt, HoldAmt, Input_Man) "
                     "values ('01', 1, '零售营业额', '2008-03-10 23:59:59', 100, 0, 100, 'ADMIN')",
                     "insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Biz_Time, Add_Amt, Rid_Amt, HoldAmt, Input_Man) "
                     "values ('01', 2, '金额调整', '2008-03-11 00:00:00', 0, 30, 70, '张三')",
                     "insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Biz_Time, Add_Amt, Rid_Amt, HoldAmt, Input_Man) "
                     "values ('02', 1, '金额调整', '2008-03-10 12:00:00', 5, 0, 5, 'ADMIN')"}),
              QString());
    TMVarsForms::NewFormTitle = QStringLiteral("现金流水查询");
    auto* w = new finance::TCashFlow_F;
    EXPECT_EQ(w->eStartDate->date(), QDate(2008, 3, 1));
    EXPECT_EQ(w->eEndDate->date(), QDate(2008, 3, 10));
    // Saving stays disabled until a query has brought rows.
    EXPECT_FALSE(w->btnSave->isEnabled());
    TDataGrid* g = w->dxDBGrid1;
    EXPECT_EQ(g->column(g->columnIndex("Add_Amt")).color, QColor(255, 232, 221));
    EXPECT_EQ(g->column(g->columnIndex("Rid_Amt")).color, QColor(230, 255, 242));
    EXPECT_EQ(g->column(g->columnIndex("HoldAmt")).color, QColor(255, 255, 223));

    w->btnOK->click();
    ASSERT_EQ(w->QStat()->rowCount(), 1);  // 23:59:59 of the end day in, the next day out, unit 02 apart
    EXPECT_TRUE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->menuItem("N_EXCEL")->isEnabled());

    // With 11 March included both rows of unit 01 fall in the period, so only the operator filter
    // can bring the count back to 1.
    w->eEndDate->setDate(QDate(2008, 3, 11));
    w->eOperator_Name->setText(QStringLiteral("张三"));
    ASSERT_TRUE(w->RunQuery());
    ASSERT_EQ(w->QStat()->rowCount(), 1);
    EXPECT_EQ(w->QStat()->value(0, QStringLiteral("Input_Man")).toString(), QStringLiteral("张三"));

    // The operator is cleared so that the remaining checks depend on the dates alone. The start,
    // 12 March, is now one day after the end.
    w->eOperator_Name->clear();
    w->eStartDate->setDate(QDate(2008, 3, 12));
    EXPECT_FALSE(w->RunQuery());
    EXPECT_EQ(messages.last(), QStringLiteral("起始日期不能大于截至日期！"));
    EXPECT_TRUE(w->btnOK->isEnabled());

    // An empty period leaves the exports disabled.
    w->eStartDate->setDate(QDate(2008, 1, 1));
    w->eEndDate->setDate(QDate(2008, 1, 31));
    // RunQuery returns false for a refused period, but true for a valid one that finds nothing.
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(w->QStat()->rowCount(), 0);
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_FALSE(w->menuItem("NPrint")->isEnabled());
}

TEST_F(MoneyReports, AdjustmentsKeepTheUnitsRunningBalance)
{
    // Unit 02 starts with a balance of 500 under number 1. If numbering or balance were shared
    // between units, the first increase of 50 in unit 01 would give number 2 and 550 instead of 1
    // and 50.
    ASSERT_EQ(write({"insert into aCashFlow (ComUnit_ID, List_No, Biz_Type, Biz_Time, Add_Amt, Rid_Amt, HoldAmt, Input_Man) "
                     "values ('02', 1, '零售营业额', '2008-03-10 12:00:00', 500, 0, 500, 'ADMIN')"}),
              QString());
    auto* w = new finance::TCashFlow_F;
    EXPECT_TRUE(w->rbRidAmt->isChecked());
    EXPECT_EQ(w->lOperator->text(), QStringLiteral("操作员：ADMIN"));

    // No amount: refused before any question.
    EXPECT_FALSE(w->ConfirmAdjust());
    EXPECT_EQ(messages.texts(), QStringList({"请输入金额"}));

    // Answered No: nothing written.
    messages.clear();
    w->eChange_Amt->setText("50");
    w->rbAddAmt->setChecked(true);
    // The answer is queued before the call, since the question is asked inside ConfirmAdjust.
    messages.answer(IDNO);
    EXPECT_FALSE(w->ConfirmAdjust());
    EXPECT_EQ(messages.texts(), QStringList({"确实要 增加 金额(50)吗？"}));
    EXPECT_TRUE(journal("01").isEmpty());

    // The unit's first row: number 1, its balance its own increase.
    messages.clear();
    w->eRemark->setEditText(QStringLiteral("营业外收入"));
    messages.answer(IDYES);
    ASSERT_TRUE(w->ConfirmAdjust());
    EXPECT_EQ(messages.last(), QStringLiteral("调整成功！"));
    // A successful adjustment empties amount and remark, so the next one has to enter its amount
    // again.
    EXPECT_TRUE(w->eChange_Amt->text().isEmpty());
    EXPECT_TRUE(w->eRemark->currentText().isEmpty());

    w->eChange_Amt->setText("20.5");
    w->rbRidAmt->setChecked(true);
    messages.answer(IDYES);
    ASSERT_TRUE(w->ConfirmAdjust());
    // The success message is the last one, so the question is the one before it.
    EXPECT_EQ(messages.texts().at(messages.texts().size() - 2), QStringLiteral("确实要 减少 金额(20.5)吗？"));
    // The second row carries on from the first: 50.00 - 20.50 = 29.50.
    EXPECT_EQ(journal("01"), QStringList({"1 金额调整 50.00 0.00 50.00", "2 金额调整 0.00 20.50 29.50"}));
    EXPECT_EQ(text("select Remark || '/' || Input_Man from aCashFlow where ComUnit_ID = '01' and List_No = 1"),
              QStringLiteral("营业外收入/ADMIN"));
    // Another unit's journal is its own.
    EXPECT_EQ(journal("02"), QStringList({"1 零售营业额 500.00 0.00 500.00"}));
}

} // namespace PRADOMI_TEST_FILE
