// The sales profit table: the six views' figures over a small ledger of known profits (a line at
// stock-in price 0 costed at the dictionary price, a sales price 0), the filters, the start-date
// file, the active tab alone recomputed, the column rules, export titles per tab, the formula
// text and a failing run.

#include <QAction>
#include <QSet>
#include <algorithm>
#include <functional>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tsyspara.h"
#include "finance/profit.h"
#include "finance/tqryprofit_f.h"
#include "finance_fixture.h"
#include "support/hookstub.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using finance::ProfitView;

// These rules are pure functions of their arguments, so they run as a plain TEST, without the
// database fixture the other tests here stand on.
TEST(ProfitRules, DateModeFileTitlesAndFormula)
{
    const QDate logDate(2008, 3, 10);
    struct Case {
        const char* file;
        QDate start;
        const char* written;
    };
    // With the log date 10 March, "1" starts on that day, "2" on 1 February and "3" on 1 March. A
    // trailing line break in the file is ignored. Empty or unknown text falls back to the third
    // mode and is written back as "3", so a damaged file heals at the next save.
    for (const Case& c : {Case{"1", logDate, "1"}, Case{"2\r\n", QDate(2008, 2, 1), "2"}, Case{"3", QDate(2008, 3, 1), "3"},
                          Case{"", QDate(2008, 3, 1), "3"}, Case{"x", QDate(2008, 3, 1), "3"}}) {
        const finance::ProfitDateMode mode = finance::ProfitDateModeFromText(QString::fromLatin1(c.file));
        EXPECT_EQ(finance::ProfitStartDate(mode, logDate), c.start) << c.file;
        EXPECT_EQ(finance::ProfitDateModeText(mode), QString::fromLatin1(c.written)) << c.file;
    }
    // The month before January lies in the previous year, and day 31 must not carry over:
    // 2008-01-31 gives 2007-12-01.
    EXPECT_EQ(finance::ProfitStartDate(finance::ProfitDateMode::PriorMonth, QDate(2008, 1, 31)), QDate(2007, 12, 1));

    // The check answers with the message itself and an empty string means the range is accepted.
    // Equal dates are a valid range of one day.
    EXPECT_EQ(finance::ProfitRangeError(QDate(2008, 3, 2), QDate(2008, 3, 1)), QStringLiteral("起始日期不能大于截至日期！"));
    EXPECT_EQ(finance::ProfitRangeError(QDate(2008, 3, 1), QDate(2008, 3, 1)), QString());

    // The list index is cast to ProfitView below, so the titles must stand in the order of the
    // enumeration. The third one contains the seller word handed in by the caller; the window test
    // further down gets a different word there.
    const QStringList titles = {"销售利润汇总表", "销售利润明细表", "销售利润导购员汇总表", "销售利润客户汇总表",
                                "销售利润供应商汇总表", "销售利润日期汇总表"};
    for (int v = 0; v < titles.size(); ++v)
        EXPECT_EQ(finance::ProfitExportTitle(ProfitView(v), QStringLiteral("导购员")), titles.at(v));

    const QStringList formula = finance::ProfitFormulaText(QStringLiteral("药品")).split(QStringLiteral("\r\n"));
    // Fatal on purpose, since the lines are then read by index up to 4.
    ASSERT_EQ(formula.size(), 5);
    EXPECT_EQ(formula.at(0), QStringLiteral("成本额＝入库单价×出库数量,(当入库单价=0时，用药品字典里的进货价代替入库单价)"));
    EXPECT_EQ(formula.at(3), QStringLiteral("毛利率%＝(利润额×100%)/销售额"));
    EXPECT_EQ(formula.at(4), QStringLiteral("注：为了保证利润额的精确，需要将出库单价不等于0设置为选中状态"));
}

// Goods G1 (dictionary price 6) and G2 (4); unit 01, March 2008:
//   X1 kind 1, 甲, C1, paid, audited, store 1: G1 2 × 10 at stock-in 5, card fee 1, tax 0.5 (S1):
//      cost 10, sales 20, profit 8.5; G2 3 × 10 at stock-in 0 (S2): cost 3 × 4 = 12, sales 30, profit 18
//   X2 kind 1, 乙, C2, owing (its second line shows 0 = 0), audited, store 2, S1, 2 March:
//      G1 4 × 0 at 5: cost 20, profit -20; G1 1 × 12 at 6: cost 6, profit 6
//   X5 kind 2 (transfer), 甲, C1, paid, not audited, store 2, S1, 3 March: G1 1 × 7 at 5: profit 2
// and outside: another unit's line and one of 20 March.
class Profit : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        // The real path is kept for TearDown. Until then paths built from AppPath fall into this
        // test's own temporary directory, so a start-date file left by one test can't reach the
        // next.
        m_appPath = ::Setup.AppPath;
        ::Setup.AppPath = m_dir.path() + QLatin1Char('/');
        SysPara.ViewSeller = QStringLiteral("Y");
        // The expected profits are net of both fees, so both switches must be on: the first line
        // gives 20 - 10 - 1 - 0.5 = 8.5.
        SysPara.ProfitRidCard = QStringLiteral("Y");
        SysPara.ProfitRidInvoice = QStringLiteral("Y");
        // The two dictionary prices differ from the stock-in prices used for the same goods, so a
        // cost taken from the wrong source changes the figures. Only warehouse 1 gets a name;
        // lines of warehouse 2 exist without one.
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values "
                         "('G1', '阿司匹林', 6, 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values "
                         "('G2', '维生素', 4, 'Y')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"}),
                  QString());
        // The amounts due and received belong to the whole document and stand on its first row: 2
        // × 10 + 3 × 10 = 50, paid in full. The second row carries 0 and 0.
        line("01", 1, "X1", 1, "2008-03-01", "G1", 2, 5, 10, 1, 0.5, "S1", 1, "甲", "C1", "张三", 50, 50, "V", 1);
        line("01", 2, "X1", 2, "2008-03-01", "G2", 3, 0, 10, 0, 0, "S2", 1, "甲", "C1", "张三", 0, 0, "V", 1);
        // 40 due and 0 received make X2 the one owing document. The sales price 0 against a
        // stock-in price of 5 gives the loss of 20.
        line("01", 3, "X2", 1, "2008-03-02", "G1", 4, 5, 0, 0, 0, "S1", 1, "乙", "C2", "李四", 40, 0, "V", 2);
        line("01", 4, "X2", 2, "2008-03-02", "G1", 1, 6, 12, 0, 0, "S1", 1, "乙", "C2", "李四", 0, 0, "V", 2);
        // X5 is at once the only transfer and the only line without an audit mark, so leaving out
        // either kind takes the same 2.00 off the total.
        line("01", 5, "X5", 1, "2008-03-03", "G1", 1, 5, 7, 0, 0, "S1", 2, "甲", "C1", "张三", 7, 7, "", 2);
        // This line and the next would each add 9 × (7 - 5) = 18 to the profit, so a missing unit
        // or end-date condition shows up in the totals.
        line("02", 1, "Y1", 1, "2008-03-03", "G1", 9, 5, 7, 0, 0, "S1", 1, "甲", "C1", "张三", 63, 63, "V", 1);
        line("01", 6, "X9", 1, "2008-03-20", "G1", 9, 5, 7, 0, 0, "S1", 1, "甲", "C1", "张三", 63, 63, "V", 1);
    }
    void TearDown() override
    {
        // The windows go first, while the settings and the database they were opened on are still
        // in place.
        closeResultGrids();
        ::Setup.AppPath = m_appPath;
        // SysPara is global and outlives the fixture; a value left here would change the tests
        // that run afterwards.
        for (QString* p : {&SysPara.ViewSeller, &SysPara.ProfitRidCard, &SysPara.ProfitRidInvoice, &SysPara.NeedAudit,
                           &SysPara.HideClient})
            p->clear();
        SysPara.EditionNo = 0;
        FinanceDb::TearDown();
    }

    // One ledger row, with parameters in the order of the insert's columns. A failed insert
    // returns from this helper only, but as a fatal failure within SetUp it keeps the test body
    // from running.
    void line(const char* unit, int order, const char* doc, int row, const char* date, const char* goods, double num,
              double inPrice, double outPrice, double card, double tax, const char* supplier, int kind, const char* seller,
              const char* client, const char* clientName, double should, double real, const char* audit, int store)
    {
        // Each arg call fills the lowest-numbered markers still left, and a call with several
        // strings fills that many at once. The calls must therefore follow the column list
        // exactly; swapping two would put values in the wrong columns without an error from Qt.
        ASSERT_EQ(write({QStringLiteral(
                             "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                             "PerOut_Num, Unit_Price, Out_UnitPrice, CardFee, InvoiceFee, Supplier_Com, oBillType_ID, "
                             "Co_Seller, Client_ID2, Client_Name, OShould_Amt, OReal_Amt, Audit_State, OStorePos_ID) "
                             "values ('%1', %2, '%3', %4, '%5', '%6', %7, %8, %9, %10, %11, '%12', %13, '%14', '%15', "
                             "'%16', %17, %18, '%19', %20)")
                             .arg(QString::fromUtf8(unit))
                             .arg(order)
                             .arg(QString::fromUtf8(doc))
                             .arg(row)
                             .arg(QString::fromUtf8(date), QString::fromUtf8(goods))
                             .arg(num)
                             .arg(inPrice)
                             .arg(outPrice)
                             .arg(card)
                             .arg(tax)
                             .arg(QString::fromUtf8(supplier))
                             .arg(kind)
                             .arg(QString::fromUtf8(seller), QString::fromUtf8(client), QString::fromUtf8(clientName))
                             .arg(should)
                             .arg(real)
                             .arg(QString::fromUtf8(audit))
                             .arg(store)}),
                  QString());
    }

    // Returned by value, so a case can narrow its own copy. The range ends on 10 March, which
    // keeps the line of 20 March outside.
    finance::ProfitFilter march() const
    {
        finance::ProfitFilter f;
        f.unit = QStringLiteral("01");
        f.start = QDate(2008, 3, 1);
        f.end = QDate(2008, 3, 10);
        return f;
    }

    // The rows: the fields joined by '|', numbers with two decimals (dates as dates).
    static QStringList rows(const TQueryModel& m, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const QVariant v = m.value(r, f);
                // Formatting by type makes rows comparable as text: null becomes an empty cell, a
                // double is rounded to two decimals (2 / 7 × 100 reads 28.57), and a date with
                // time loses its time. Other types, such as whole numbers, keep their own text.
                cells << (v.isNull()                               ? QString()
                          : v.typeId() == QMetaType::Double        ? QString::number(v.toDouble(), 'f', 2)
                          : v.typeId() == QMetaType::QDateTime     ? v.toDate().toString(Qt::ISODate)
                                                                   : v.toString().trimmed());
            }
            out << cells.join(QLatin1Char('|'));
        }
        // Sorting removes any dependence on the statement's row order. Expected lists must be
        // written in the order of the character codes, where 乙 comes before 甲 and the rows are
        // compared as text, not as numbers.
        std::sort(out.begin(), out.end());
        return out;
    }
    QStringList run(ProfitView view, const finance::ProfitFilter& f, const QStringList& fields)
    {
        // A new model for each run, so no rows of an earlier view remain. A failed open is
        // reported with the engine's text and the comparison still follows.
        TQueryModel m;
        EXPECT_TRUE(finance::OpenProfit(m, view, f)) << m.errorText().toStdString();
        return rows(m, fields);
    }
    // The summed profit of the filter, through the by-day view.
    QString profit(const finance::ProfitFilter& f)
    {
        double sum = 0;
        // Adds up the already rounded texts of the days: 26.50 - 14.00 + 2.00 = 14.50 for the
        // unfiltered range. No rows at all give 0.00.
        for (const QString& r : run(ProfitView::Day, f, {"Profit_Amt"}))
            sum += r.toDouble();
        return QString::number(sum, 'f', 2);
    }

    const QStringList kFigures = {"PerOut_Num", "In_Amt", "CurOut_Amt", "CardFee", "InvoiceFee", "Profit_Amt"};
    QTemporaryDir m_dir;
    QString m_appPath;
};

TEST_F(Profit, EveryViewComputesTheKnownProfits)
{
    const finance::ProfitFilter f = march();
    // G1 for C1 and 甲 appears twice because the sale X1 and the transfer X5 are not merged. The
    // two lines of X2 do merge: cost 4 × 5 + 1 × 6 = 26, sales 12, profit -14.
    EXPECT_EQ(run(ProfitView::Summary, f, QStringList{"Material_ID", "Material_Name", "Client_ID2", "Co_Seller",
                                                      "SupplierCom_Name"} + kFigures),
              QStringList({"G1|阿司匹林|C1|甲|甲厂|1.00|5.00|7.00|0.00|0.00|2.00",
                           "G1|阿司匹林|C1|甲|甲厂|2.00|10.00|20.00|1.00|0.50|8.50",
                           "G1|阿司匹林|C2|乙|甲厂|5.00|26.00|12.00|0.00|0.00|-14.00",
                           "G2|维生素|C1|甲|乙厂|3.00|12.00|30.00|0.00|0.00|18.00"}));
    // The summary read in parts (names joined to the groups here) gives the statement's own rows.
    const QStringList all = finance::ProfitFields(ProfitView::Summary);
    // The reference side: the full statement opened directly with the same filter values, then
    // compared with OpenProfit over every field of the view, not just the figures checked above.
    TQueryModel whole;
    ASSERT_TRUE(whole.open(finance::ProfitSql(ProfitView::Summary, f), finance::ProfitValues(f)));
    EXPECT_EQ(run(ProfitView::Summary, f, all), rows(whole, all));
    // The kinds are named after the grouping: a transfer apart from the sales.
    const QStringList kinds = run(ProfitView::Summary, f, {"oBillType_Name"});
    EXPECT_EQ(QSet<QString>(kinds.begin(), kinds.end()).size(), 2);

    // Lines: the stock-in price 0 costed at the dictionary price, its rate from the price 0 (100);
    // a sales price 0 gives the rate 0.
    EXPECT_EQ(run(ProfitView::Lines, f, {"PerOut_Date", "Material_ID", "Unit_Price", "Out_UnitPrice", "Diff_Price",
                                         "In_Amt", "CurOut_Amt", "Profit_Amt", "Profit_Rate"}),
              QStringList({"2008-03-01|G1|5.00|10.00|5.00|10.00|20.00|8.50|50.00",
                           "2008-03-01|G2|0.00|10.00|10.00|12.00|30.00|18.00|100.00",
                           "2008-03-02|G1|5.00|0.00|-5.00|20.00|0.00|-20.00|0.00",
                           "2008-03-02|G1|6.00|12.00|6.00|6.00|12.00|6.00|50.00",
                           "2008-03-03|G1|5.00|7.00|2.00|5.00|7.00|2.00|28.57"}));
    // 甲 collects X1 and X5: cost 10 + 12 + 5 = 27, sales 20 + 30 + 7 = 57, and 57 - 27 - 1 - 0.5 =
    // 28.50.
    EXPECT_EQ(run(ProfitView::Seller, f, QStringList{"Co_Seller"} + kFigures),
              QStringList({"乙|5.00|26.00|12.00|0.00|0.00|-14.00", "甲|6.00|27.00|57.00|1.00|0.50|28.50"}));
    EXPECT_EQ(run(ProfitView::Client, f, {"Client_ID2", "Client_Name", "Profit_Amt"}),
              QStringList({"C1|张三|28.50", "C2|李四|-14.00"}));
    // Here one document is split, since the lines of X1 have different suppliers: 乙厂 gets only the
    // G2 line with 18, 甲厂 the rest with 8.5 - 14 + 2 = -3.50.
    EXPECT_EQ(run(ProfitView::Supplier, f, {"SupplierCom_Name", "In_Amt", "Profit_Amt"}),
              QStringList({"乙厂|12.00|18.00", "甲厂|41.00|-3.50"}));
    // The fees stay with their day: 1 March has 50 - 22 - 1 - 0.5 = 26.50.
    EXPECT_EQ(run(ProfitView::Day, f, QStringList{"PerOut_Date"} + kFigures),
              QStringList({"2008-03-01|5.00|22.00|50.00|1.00|0.50|26.50", "2008-03-02|5.00|26.00|12.00|0.00|0.00|-14.00",
                           "2008-03-03|1.00|5.00|7.00|0.00|0.00|2.00"}));
}

TEST_F(Profit, FiltersNarrowTheLines)
{
    struct Case {
        const char* what;
        std::function<void(finance::ProfitFilter&)> set;
        const char* profit;
    };
    // Each figure is 14.50 less the profit of the lines dropped: without the G2 line at stock-in
    // price 0 it is 14.50 - 18 = -3.50, and without the line sold at 0 it is 14.50 + 20 = 34.50.
    // Dropping both X2 and X5 leaves X1 alone with 26.50.
    const QList<Case> cases = {
        {"all", [](finance::ProfitFilter&) {}, "14.50"},
        {"入库单价不等于0", [](finance::ProfitFilter& f) { f.noZeroInPrice = true; }, "-3.50"},
        {"出库单价不等于0", [](finance::ProfitFilter& f) { f.noZeroOutPrice = true; }, "34.50"},
        {"不包含库间调拨单", [](finance::ProfitFilter& f) { f.noTransfer = true; }, "12.50"},
        // X2's header owes; its second line's 0 = 0 does not keep it.
        {"不包含欠款的单据", [](finance::ProfitFilter& f) { f.noOwing = true; }, "28.50"},
        {"NeedAudit", [](finance::ProfitFilter& f) { f.auditedOnly = true; }, "12.50"},
        {"seller", [](finance::ProfitFilter& f) { f.seller = QStringLiteral("乙"); }, "-14.00"},
        {"goods", [](finance::ProfitFilter& f) { f.goods = QStringLiteral("G2"); }, "18.00"},
        {"store", [](finance::ProfitFilter& f) { f.store = QStringLiteral("1"); }, "26.50"},
        {"one day, the whole of it", [](finance::ProfitFilter& f) { f.start = f.end = QDate(2008, 3, 2); }, "-14.00"},
        {"owing and transfer", [](finance::ProfitFilter& f) { f.noOwing = f.noTransfer = true; }, "26.50"},
    };
    for (const Case& c : cases) {
        // Every case starts again from the plain March filter, so conditions never add up from one
        // case to the next.
        finance::ProfitFilter f = march();
        c.set(f);
        EXPECT_EQ(profit(f), QString::fromLatin1(c.profit)) << c.what;
    }
    // A time on the end day is inside the range.
    ASSERT_EQ(write({"update aOutMemo set PerOut_Date = '2008-03-10 18:30:00' where OutBase_No = 'X5'"}), QString());
    // X5 now lies late on the last day and the total must stay the same; an end date taken as
    // midnight would lose its 2.00 and give 12.50.
    EXPECT_EQ(profit(march()), QStringLiteral("14.50"));
}

TEST_F(Profit, WindowRunsTheActiveTabOnly)
{
    // Written before the window is built, because the constructor takes the start-date choice from
    // this file.
    ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("2"), finance::TQryProfit_F::SettingsFile()));
    TMVarsForms::NewFormTitle = QStringLiteral("销售利润表");
    auto* w = new finance::TQryProfit_F;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售利润表"));
    EXPECT_EQ(w->PageControl1->currentWidget()->objectName(), QStringLiteral("tsSum"));
    EXPECT_TRUE(w->rbPriorMonth->isChecked());
    EXPECT_EQ(w->eStartDate->date(), QDate(2008, 2, 1));
    EXPECT_EQ(w->eEndDate->date(), QDate(2008, 3, 10));
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_EQ(w->dxDBGrid2->column(w->dxDBGrid2->columnIndex("Material_ID")).caption, QStringLiteral("商品编号"));

    w->btnOK->click();
    // The earlier start in February adds nothing, as all the ledger lines are in March: the same
    // four groups as in the view test.
    EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 4);
    EXPECT_TRUE(w->btnSave->isEnabled());
    EXPECT_FALSE(w->dxDBGrid6->model()->isOpen());

    // The day tab: nothing until run; the summary keeps its rows through a narrower run.
    w->PageControl1->setCurrentIndex(5);
    // Export follows the tab on show: the summary has rows, but this tab has not been run yet.
    EXPECT_FALSE(w->btnSave->isEnabled());
    w->cbNoneKJ->setChecked(true);
    ASSERT_TRUE(w->RunStat());
    // The box takes one of the three days away. The summary grid beside it still holds its four
    // rows from the run before the box was set.
    EXPECT_EQ(w->dxDBGrid6->model()->rowCount(), 2);
    EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 4);

    // Typing a known goods number runs the active tab at once.
    w->eMaterial_ID->setText(QStringLiteral("G2"));
    EXPECT_EQ(w->eMaterial_Name->text(), QStringLiteral("维生素"));
    // G2 was sold on 1 March only, so a single day remains.
    EXPECT_EQ(w->dxDBGrid6->model()->rowCount(), 1);
    w->eMaterial_ID->setText(QStringLiteral("NOSUCH"));
    EXPECT_EQ(w->eMaterial_Name->text(), QString());
    // An unknown number clears the name but starts no run. A run on it would have emptied the
    // grid, and one without a goods filter would have brought back two days.
    EXPECT_EQ(w->dxDBGrid6->model()->rowCount(), 1);
    // Left in place, the unknown number would empty every tab in the runs below.
    w->eMaterial_ID->clear();

    // Export titles per tab and the period with the warehouse, through the print's export.
    w->eStorePos_ID->setText(QStringLiteral("1"));
    EXPECT_EQ(w->eStorePos_Name->text(), QStringLiteral("一号库"));
    RecordingOutside outside;
    QStringList exported;
    // Takes the place of the Excel export while this object lives, noting the grid, titles and
    // closing text of each call so that the order of the tabs can be compared at the end.
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid* grid, const QString&, const QString& title,
                                                   const QString& subTitle, const QString&, const QString& closing) {
        exported << grid->objectName() + QLatin1Char(' ') + title + QLatin1Char(' ') + subTitle + QLatin1Char('|')
                        + closing;
        return false;
    });
    // Each tab needs its own run first, since a run fills only the tab on show. Warehouse 1 still
    // has the lines of X1, which gives every view rows to export.
    for (int tab = 0; tab < 6; ++tab) {
        w->PageControl1->setCurrentIndex(tab);
        ASSERT_TRUE(w->RunStat());
        EXPECT_TRUE(w->btnSave->isEnabled()) << tab;
    }
    // In tab order, and the names are not regular: the first tab holds dxDBGrid2 and the second
    // dxDBGrid1. findChild returns null for a name it can't find, so renaming a menu means
    // changing this list too.
    const QStringList menus = {"pdxDBGrid2", "pDxGrid", "pdxDBGrid3", "pdxDBGrid4", "pdxDBGrid5", "pdxDBGrid6"};
    for (int tab = 0; tab < 6; ++tab) {
        w->PageControl1->setCurrentIndex(tab);
        w->findChild<QMenu*>(menus.at(tab))->findChild<QAction*>("NPrint")->trigger();
    }
    const QString period = QStringLiteral(" 统计日期：2008-02-01 至 2008-03-10 仓库：一号库|    表格结束");
    // The third title carries the window's own seller word, 业务员, in place of the one passed in the
    // rules test.
    EXPECT_EQ(exported, QStringList({"dxDBGrid2 销售利润汇总表" + period, "dxDBGrid1 销售利润明细表" + period,
                                     "dxDBGrid3 销售利润业务员汇总表" + period, "dxDBGrid4 销售利润客户汇总表" + period,
                                     "dxDBGrid5 销售利润供应商汇总表" + period, "dxDBGrid6 销售利润日期汇总表" + period}));

    // The formula text in the help box.
    w->btnHelp->click();
    EXPECT_EQ(messages.last(), finance::ProfitFormulaText(QStringLiteral("商品")));

    // The start-date choice goes to the file on close.
    w->rbToday->setChecked(true);
    // Closing is what writes the file. The window is gone before the next one is built, so the new
    // one can know the choice only from there.
    w->close();
    delete w;
    EXPECT_EQ(TMVarsFiles::ReadTextFile(finance::TQryProfit_F::SettingsFile()).trimmed(), QStringLiteral("1"));
    auto* again = new finance::TQryProfit_F;
    EXPECT_TRUE(again->rbToday->isChecked());
    // "Today" is the log date of the fixture, not the clock of the machine.
    EXPECT_EQ(again->eStartDate->date(), QDate(2008, 3, 10));
}

TEST_F(Profit, RefusalsAndAFailingRun)
{
    auto* w = new finance::TQryProfit_F;
    w->btnOK->click();
    ASSERT_EQ(w->dxDBGrid2->model()->rowCount(), 4);
    // One day past the end date. The refusal comes before any query, so the four rows of the last
    // good run stay, unlike after a failing statement below.
    w->eStartDate->setDate(QDate(2008, 3, 11));
    EXPECT_FALSE(w->RunStat());
    EXPECT_EQ(messages.last(), QStringLiteral("起始日期不能大于截至日期！"));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 4);

    // A statement the engine refuses (a salesman longer than the column): the tab empty, export
    // off, "统计&Q" usable again.
    w->eStartDate->setDate(QDate(2008, 3, 1));
    // setText cuts its text to the maximum length, so the limit has to be raised for 60 characters
    // to reach the statement.
    w->eCo_Seller->setMaxLength(100);
    w->eCo_Seller->setText(QString(60, QLatin1Char('X')));
    EXPECT_FALSE(w->RunStat());
    // The old rows must not remain here, as they would look like the answer to the new filter.
    EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 0);
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->btnOK->isEnabled());
    w->eCo_Seller->clear();
    // With the field cleared the same window runs again, so a failure leaves no lasting state
    // behind.
    EXPECT_TRUE(w->RunStat());

    // An empty result leaves export off.
    w->eStartDate->setDate(QDate(2008, 1, 1));
    // Start is moved before end, so the range is never reversed in between. January has no lines:
    // the run itself succeeds, and only the missing rows keep export off.
    w->eEndDate->setDate(QDate(2008, 1, 31));
    EXPECT_TRUE(w->RunStat());
    EXPECT_FALSE(w->btnSave->isEnabled());
}

TEST_F(Profit, ColumnRulesHoldThroughShowAllColumns)
{
    SysPara.ProfitRidCard = QStringLiteral("N");
    SysPara.ViewSeller = QStringLiteral("N");
    SysPara.HideClient = QStringLiteral("Y");
    // A character, so the stored number is its code 48 and not the 0 that TearDown puts back.
    SysPara.EditionNo = '0';
    auto* w = new finance::TQryProfit_F;
    // The rules are applied, then every grid menu's show-all command is triggered; the checks
    // after that prove the command can't bring back a column the settings hide.
    w->ApplyColumnVisibility();
    // The window is never shown, so isVisible would be false for every control; isVisibleTo asks
    // whether it would appear along with the window.
    EXPECT_FALSE(w->eCo_Seller->isVisibleTo(w));
    // Tabs 2 and 3 are the seller and client summaries, the two views built on what the settings
    // above hide.
    EXPECT_FALSE(w->PageControl1->isTabVisible(2));
    EXPECT_FALSE(w->PageControl1->isTabVisible(3));
    for (QMenu* menu : w->findChildren<QMenu*>())
        if (QAction* all = menu->findChild<QAction*>("NViewAllField"))
            all->trigger();
    const auto shown = [](TDataGrid* g, const char* f) { return g->column(g->columnIndex(QString::fromLatin1(f))).visible; };
    for (TDataGrid* g : {w->dxDBGrid1, w->dxDBGrid2, w->dxDBGrid3, w->dxDBGrid4, w->dxDBGrid5, w->dxDBGrid6}) {
        // The two fees have separate switches: the card fee was turned off above, while the tax
        // keeps the "Y" from SetUp and must stay visible in all six grids.
        EXPECT_FALSE(shown(g, "CardFee")) << g->objectName().toStdString();
        EXPECT_TRUE(shown(g, "InvoiceFee")) << g->objectName().toStdString();
    }
    for (TDataGrid* g : {w->dxDBGrid1, w->dxDBGrid2})
        for (const char* f : {"Co_Seller", "MidType_Name", "oBizType_Name", "Gen_Name", "ReagentType_Name"})
            EXPECT_FALSE(shown(g, f)) << f;
    // The counter-check: columns outside the rules are visible, so the hidden ones above are not
    // merely the result of everything being hidden.
    EXPECT_TRUE(shown(w->dxDBGrid2, "Color_Name"));
    EXPECT_TRUE(shown(w->dxDBGrid1, "Profit_Rate"));
}

} // namespace PRADOMI_TEST_FILE
