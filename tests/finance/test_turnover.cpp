// The turnover query: the entry-time range and its refusals, the operator, seller and payment
// filters over every document kind, the lines of the focused document or of all, and the price
// columns an operator without the retail-price right never sees.

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>

#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "finance/tbizamtqry_f.h"
#include "finance/turnover.h"
#include "finance_fixture.h"

namespace PRADOMI_TEST_FILE {

// An empty error text means the range is accepted. The third case pins the order of the checks:
// its start time 00:00 is before 23:59:59, but its start date is a day later, so the date message
// must come. Equal start and end, as in the last case, pass.
TEST(TurnoverRange, RefusesAStartAfterTheEnd)
{
    struct Case {
        QDateTime start, end;
        const char* error;
    };
    const QDate day(2008, 3, 10);
    const QList<Case> cases = {
        {QDateTime(day, QTime(18, 0)), QDateTime(day, QTime(8, 0)), "起始时间不能大于截至时间！"},
        {QDateTime(day, QTime(18, 0)), QDateTime(day.addDays(1), QTime(8, 0)), ""},  // other days: times not compared
        {QDateTime(day.addDays(1), QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)), "起始日期不能大于截至日期！"},
        {QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(8, 0)), ""}};
    for (const Case& c : cases)
        EXPECT_EQ(finance::TurnoverRangeError(c.start, c.end), QString::fromUtf8(c.error)) << c.start.toString().toStdString();
}

class Turnover : public FinanceDb {
protected:
    // SysPara outlives a single test, so the seller list is emptied here and does not carry over
    // into the next one.
    void TearDown() override
    {
        closeResultGrids();
        SysPara.SellerFromStuff.clear();
        FinanceDb::TearDown();
    }
    // A document of `lines` lines entered at `at`.
    void doc(const QString& no, const QString& at, int kind, int mode, const QString& man, const QString& seller,
             int lines = 2, const QString& unit = QStringLiteral("01"))
    {
        QStringList sql;
        for (int r = 1; r <= lines; ++r)
            sql << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Input_DateTime, "
                                  "Client_ID2, Client_Name, oBillType_ID, AmtMode_ID, Input_Man, Co_Seller, Material_ID, PerOut_Num, "
                                  "Out_UnitPrice, OShould_Amt, OReal_Amt) values ('%1', (select coalesce(max(Order_ID), 0) + 1 from "
                                  "aOutMemo), '%2', %3, '2008-03-01', '%4', 'C1', '张三', %5, %6, '%7', '%8', 'G%3', 1, 10, %9, 0)")
                       .arg(unit, no)
                       .arg(r)
                       .arg(at)
                       .arg(kind)
                       .arg(mode)
                       .arg(man, seller)
                       .arg(r == 1 ? lines * 10 : 0);
        // A failed insert leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_EQ(write(sql), QString());
    }
    static QStringList texts(TQueryModel* m, const char* field)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->value(r, QString::fromLatin1(field)).toString().trimmed();
        return out;
    }
};

TEST_F(Turnover, EntryTimeRangeFiltersAndLines)
{
    // The last second of the default range, which runs from 1 March to 10 March 23:59:59, so the
    // end is inclusive.
    doc("A1", "2008-03-10 23:59:59", 1, 1, "ADMIN", "业务甲", 2);
    doc("A2", "2008-03-11 00:00:00", 1, 1, "ADMIN", "业务甲");      // a second later: the next day
    doc("A3", "2008-03-05 09:00:00", 2, 0, "张三", "业务乙", 3);    // another kind, operator and mode
    doc("A4", "2008-03-05 09:00:00", 1, 1, "ADMIN", "业务甲", 2, "02");  // another unit
    TMVarsForms::NewFormTitle = QStringLiteral("营业额查询");
    auto* w = new finance::TBizAmtQry_F;
    EXPECT_EQ(w->eStartDate->date(), QDate(2008, 3, 1));
    EXPECT_EQ(w->eEndDate->date(), QDate(2008, 3, 10));
    EXPECT_EQ(w->eEndTime->time(), QTime(23, 59, 59));
    EXPECT_FALSE(w->btnSave->isEnabled());

    w->btnOK->click();
    EXPECT_EQ(texts(w->QStat(), "OutBase_No"), QStringList({"A3", "A1"}));
    // The names are only required to be present and different, since A3 is of kind 2 and A1 of
    // kind 1; their wording is not fixed here.
    const QStringList kinds = texts(w->QStat(), "oBillType_Name");
    EXPECT_FALSE(kinds.at(0).isEmpty());
    EXPECT_NE(kinds.at(0), kinds.at(1));
    // One row per document, although the table holds one per line: 3 lines give 30, 2 lines give
    // 20.
    EXPECT_EQ(texts(w->QStat(), "Owe_Amt"), QStringList({"30", "20"}));
    EXPECT_TRUE(w->btnSave->isEnabled());
    // The focused document's lines.
    EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 3);
    // Moving the focus alone must refill the lower grid, without another query.
    w->dxDBGrid1->setFocusedCell(1, 0);
    EXPECT_EQ(texts(w->dxDBGrid2->model(), "OutBase_No"), QStringList({"A1", "A1"}));
    // All lines means those of the listed documents, 3 + 2 = 5; the lines of A2 and A4 stay out
    // because the query left those documents out.
    w->btnAllLines->click();
    EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 5);

    // Operator and payment mode: only that document, its lines alone under "all".
    w->eOperator_Name->setText(QStringLiteral("张三"));
    // The filters apply together with the unchanged time range, and A3 alone meets them.
    w->eAmtMode_ID->setText("0");
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(texts(w->QStat(), "OutBase_No"), QStringList({"A3"}));
    w->btnAllLines->click();
    EXPECT_EQ(texts(w->dxDBGrid2->model(), "OutBase_No"), QStringList({"A3", "A3", "A3"}));
    // An emptied box no longer filters. The seller alone would match A1, A2 and A4; the range
    // drops A2 and the unit drops A4.
    w->eOperator_Name->clear();
    w->eAmtMode_ID->clear();
    w->eCo_Seller->setText(QStringLiteral("业务甲"));
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(texts(w->QStat(), "OutBase_No"), QStringList({"A1"}));

    // One day, 18:00 to 08:00: refused, the grids as they were.
    w->eStartDate->setDate(QDate(2008, 3, 10));
    // Both dates are now 10 March, which is what makes the times count; with the earlier start
    // date of 1 March the same 18:00 and 08:00 would be accepted.
    w->eStartTime->setTime(QTime(18, 0));
    w->eEndTime->setTime(QTime(8, 0));
    EXPECT_FALSE(w->RunQuery());
    EXPECT_EQ(messages.last(), QStringLiteral("起始时间不能大于截至时间！"));
    EXPECT_TRUE(w->btnOK->isEnabled());
    // The one row is A1 from the seller query before, so the refusal comes before the result is
    // touched.
    EXPECT_EQ(w->QStat()->rowCount(), 1);
}

// Only Power_P2 is off, so a column hidden here is hidden for that right and not for one of its
// neighbours.
TEST_F(Turnover, PricesHiddenForGoodWithoutTheRetailPriceRight)
{
    CurOperator.Power_P1 = true;
    CurOperator.Power_P2 = false;
    CurOperator.Power_P5 = true;
    auto* w = new finance::TBizAmtQry_F;
    w->ApplyColumnVisibility();
    TDataGrid* g = w->dxDBGrid2;
    const auto shown = [g](const char* f) { return g->column(g->columnIndex(QString::fromLatin1(f))).visible; };
    // The menu action that shows all fields must not bring the price columns back. It is looked up
    // by object name, so renaming it breaks this line.
    w->PopupMenu1->findChild<QAction*>(QStringLiteral("NViewAllField"))->trigger();
    for (const char* f : {"Retail_Price", "Sell_Amt", "Out_UnitPrice", "CurOut_Amt", "Out_Agio"})
        EXPECT_FALSE(shown(f)) << f;
    // These two stay visible, so hiding every column would not pass the test.
    EXPECT_TRUE(shown("In_Amt"));
    EXPECT_TRUE(shown("PerOut_Num"));
}

} // namespace PRADOMI_TEST_FILE
