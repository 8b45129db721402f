// Sales by customer on the embedded database: the purchase-quantity table (ticks remembered, the
// 20-customer limit, empty columns, the goods filter, the opener) and the customer sales summary
// (filters, dates, transfers left out while returns still reduce).
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/tmvars_grid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/clientstat.h"
#include "sales/tclientnumstat_f.h"
#include "sales/tqryclientsale_f.h"
#include "salesfixture.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Fixture for both customer statistics. The helpers write sales lines straight into aOutMemo, so a
// test states quantities and prices and can work out the expected table by hand. Windows opened
// modally go to onModal, and files kept under AppPath land in a temporary directory. GoogleTest
// builds a new fixture object for each test, so order numbers and that directory start afresh.
class ClientStat : public SalesDb {
protected:
    // The base set-up has to run first because the goods are written to the database it prepares.
    // M1 and M2 differ in pattern, which the goods conditions rely on. FW01 is a service, entered
    // without pattern or Use_Flag.
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The old path is kept for TearDown. The new one ends in a slash because file names are
        // appended to AppPath directly.
        m_appPath = ::Setup.AppPath;
        ::Setup.AppPath = m_dir.path() + QLatin1Char('/');
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('M1', '甲品', '1x10', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('M2', '乙品', '2x5', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name) values ('FW01', '上门服务')"}),
                  QString());
        // The runner looks up onModal when a window opens, not now, so a test can set its handler
        // later. Without a handler the window is answered with 0 at once and no test waits for
        // input. The runner replaced here is kept for TearDown.
        m_previous = FormRegistry::setModalRunner([this](QWidget* w) { return onModal ? onModal(w) : 0; });
    }
    // Puts back the two globals that SetUp changed. The runner captures this fixture, so it must
    // not stay installed once the fixture is gone.
    void TearDown() override
    {
        FormRegistry::setModalRunner(m_previous);
        ::Setup.AppPath = m_appPath;
    }

    // One outgoing line: unit, customer, goods, quantity × price on date, bill type, seller.
    void out(const QString& client, const QString& goods, double num, double price = 1,
             const QString& date = QStringLiteral("2008-03-05"), int billType = 1, const QString& seller = QStringLiteral("王"),
             const QString& unit = QStringLiteral("01"), const QString& type = QStringLiteral("01"))
    {
        // The counter gives each line its own Order_ID and bill number, so that RowNo can stay 1.
        // A failed assertion in this helper ends the helper alone: the test is marked as failed
        // but goes on.
        ++m_order;
        // Placeholders are filled from the lowest number up, so the order of the arg calls matters
        // and differs from the parameter order. A repeated number is filled in both places: order
        // 5 for K01 gives Order_ID 5 with bill D5, and customer K01 with the name 客户K01.
        ASSERT_EQ(write({QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Client_ID2, Client_Name, "
                                        "ClientType_ID, Client_Property, Material_ID, PerOut_Num, Out_UnitPrice, PerOut_Date, "
                                        "oBillType_ID, Co_Seller) values ('%1', %2, 'D%2', 1, '%3', '客户%3', '%4', '零售', '%5', "
                                        "%6, %7, '%8', %9, '%10')")
                             .arg(unit)
                             .arg(m_order)
                             .arg(client, type, goods)
                             .arg(num)
                             .arg(price)
                             .arg(date)
                             .arg(billType)
                             .arg(seller)}),
                  QString());
    }
    // Customers K01..Kn, each buying quantity i of M1.
    void customers(int n)
    {
        // The code is padded to two digits, so text order equals number order up to 99. The
        // quantities add up to n(n+1)/2, for example 190 for 19 customers.
        for (int i = 1; i <= n; ++i)
            out(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), "M1", i);
    }
    // Ticks exactly the first n customers. The ticks are cleared first because a window can come
    // up with remembered ones. The check box sits in column 1 and the code in column 0; n must not
    // exceed the number of listed customers, or topLevelItem returns null.
    static void tick(TClientNumStat_F& w, int n)
    {
        w.SetAllTicked(false);
        for (int i = 0; i < n; ++i)
            w.dxTreeList1->topLevelItem(i)->setCheckState(1, Qt::Checked);
    }
    // Reads one grid row as text for comparison with a list. GridCell takes the column before the
    // row.
    static QStringList row(const QTableWidget* g, int r)
    {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << GridCell(g, c, r);
        return cells;
    }
    // Queries the customers of unit 01 at the moment of the call, so the sales lines have to be
    // written before it is used.
    static QList<StatCustomer> all() { return StatCustomers("01"); }

    // Handler for windows opened modally. Its return value becomes the window's modal result.
    std::function<int(QWidget*)> onModal;
    FormRegistry::ModalRunner m_previous;
    QTemporaryDir m_dir;
    QString m_appPath;
    int m_order = 0;
};

} // namespace

TEST_F(ClientStat, QuantityTableRefusals)
{
    // One customer more than the limit of 20, so that ticking them all is refused.
    customers(21);
    struct Case {
        int ticked;
        const char* goods;
        const char* message;
    };
    // The third case has the same 21 ticks as the second, but a goods code. It gets past the
    // customer limit and fails later, for lack of records, so the limit holds only for a table
    // without a goods code. M9 was never sold.
    for (const Case& c : {Case{0, "", "请选择要统计的客户！"}, Case{21, "", "一次最多只能统计20个客户，超出的客户可在下一批次统计！"},
                          Case{21, "M9", "没有满足条件的记录！"}, Case{1, "M9", "没有满足条件的记录！"}}) {
        SCOPED_TRACE(c.ticked);
        // Cleared before the code is typed, so the single message expected below covers typing and
        // pressing the button together.
        msgs.clear();
        TClientNumStat_F w;
        w.FillCustomers(all());
        tick(w, c.ticked);
        w.eMaterial_ID->setText(c.goods);
        EXPECT_FALSE(w.btnOKClick());
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8(c.message)}));
        // Restored for the next try.
        EXPECT_TRUE(w.btnOK->isEnabled());
        EXPECT_TRUE(w.eMaterial_ID->isEnabled());
        EXPECT_FALSE(w.btnSave->isEnabled());
    }
}

TEST_F(ClientStat, QuantityTableOfTwentyCustomers)
{
    // K01 to K19 buy M1, 190 in all, and K20 joins through the service line below. That makes
    // exactly 20 customers, the largest number allowed.
    customers(19);
    out("K01", "M2", 2);
    out("K01", "M2", 3);
    out("K01", "M2", -1);                       // a return reduces
    out("K02", "M2", 4, 1, "2008-04-02");       // outside the report's period
    out("K03", "M2", 7, 1, "2008-03-05", 1, "王", "02");  // another unit
    out("K20", "FW01", 1);                      // a service only: listed, buys none of the goods
    TClientNumStat_F w;
    // The condition is appended to the statement as text, with a naming the sales lines. Its two
    // question marks take the two dates in order.
    w.condition = " and a.PerOut_Date between ? and ? ";
    w.conditionValues = {QDate(2008, 3, 1), QDate(2008, 3, 31)};
    w.FillCustomers(all());
    ASSERT_EQ(w.dxTreeList1->topLevelItemCount(), 20);
    w.btnAll->click();
    msgs.clear();
    ASSERT_TRUE(w.btnOKClick()) << msgs.texts().join('|').toStdString();
    const QTableWidget* g = w.StringGrid1;
    // Five leading columns (row number, code, name, pattern, total) and 20 customers, so customer
    // k is in column 4 + k and K20 in column 24.
    EXPECT_EQ(g->columnCount(), 25);
    ASSERT_EQ(g->rowCount(), 4);  // captions, M1, M2, total
    EXPECT_EQ(row(g, 0).mid(1, 5), QStringList({"商品编号", "商品名称", "规格型号", "合 计", "客户K01"}));
    EXPECT_EQ(row(g, 1).mid(0, 7), QStringList({"1", "M1", "甲品", "1x10", "190", "1", "2"}));
    // K01's lines give 2 + 3 - 1 = 4. The April line of K02 and the unit 02 line of K03 are left
    // out, so the row total is 4 as well and the cell of K02 stays empty instead of showing 0.
    EXPECT_EQ(row(g, 2).mid(0, 7), QStringList({"2", "M2", "乙品", "2x5", "4", "4", ""}));
    EXPECT_EQ(GridCell(g, 24, 0), "客户K20");
    EXPECT_EQ(GridCell(g, 24, 1), "");
    EXPECT_EQ(GridCell(g, 24, 2), "");
    // The grand total is 190 + 4 = 194, without the one service sold, and K01's column gives 1 + 4
    // = 5. Unlike the goods rows, the total row shows 0 for a customer who bought none of the
    // goods.
    EXPECT_EQ(row(g, 3).mid(0, 7), QStringList({"", "", "    合 计", "", "194", "5", "2"}));
    EXPECT_EQ(GridCell(g, 24, 3), "0");
    EXPECT_TRUE(w.btnSave->isEnabled());
    EXPECT_TRUE(w.btnOK->isEnabled());
}

TEST_F(ClientStat, QuantityTableFollowsAGoodsCondition)
{
    customers(2);
    out("K01", "M2", 3);
    struct Case {
        const char* condition;
        QStringList goods;
        double total;
    };
    // M1 sells 1 + 2 = 3 and M2 sells 3, so the goods list, not the total, tells the first two
    // cases apart. They name the goods table as b and as B, and both must narrow the table. In the
    // third, b. occurs only inside a quoted text, so both goods stay and the total is 6.
    for (const Case& c : {Case{" and b.Material_Pattern='2x5' ", {"M2"}, 3},
                          Case{" and (B.Material_Pattern = '1x10')", {"M1"}, 3},
                          Case{" and a.Client_Name<>'b.x' ", {"M1", "M2"}, 6}}) {
        SCOPED_TRACE(c.condition);
        const QuantityTable t = BuildQuantityTable("01", c.condition, {}, "", all());
        ASSERT_TRUE(t.ok);
        QStringList goods;
        for (const QuantityRow& r : t.rows)
            goods << r.goodsId;
        EXPECT_EQ(goods, c.goods);
        EXPECT_EQ(t.total, c.total);
    }
}

TEST_F(ClientStat, GoodsCodeNarrowsAtOnceAndTicksAreRemembered)
{
    customers(3);
    out("K02", "M2", 5);
    {
        TClientNumStat_F w;
        w.FillCustomers(all());
        tick(w, 2);
        // Setting the code is enough to fill the table; btnOKClick is not called. The three rows
        // are captions, M2 and total. The columns cover the two ticked customers, and K01, who
        // bought no M2, keeps an empty cell.
        w.eMaterial_ID->setText("M2");
        EXPECT_EQ(w.pMaterial_Name->text(), "乙品");
        ASSERT_EQ(w.StringGrid1->rowCount(), 3);
        EXPECT_EQ(row(w.StringGrid1, 1), QStringList({"1", "M2", "乙品", "2x5", "5", "", "5"}));
        // Closing writes the ticked codes to the file, one per line, so it has to come before the
        // file is read and before the second window fills its list.
        w.close();
    }
    EXPECT_EQ(TMVarsFiles::ReadTextFile(TClientNumStat_F::TicksFile()).split('\n', Qt::SkipEmptyParts), QStringList({"K01", "K02"}));
    TClientNumStat_F again;
    again.FillCustomers(all());
    QStringList ticked;
    for (const StatCustomer& c : again.TickedCustomers())
        ticked << c.code;
    EXPECT_EQ(ticked, QStringList({"K01", "K02"}));
    // Escape keeps them too.
    tick(again, 0);
    // The third entry is K03. After the reject the file must hold K03 alone: the new ticks replace
    // the stored ones and are not added to them.
    again.dxTreeList1->topLevelItem(2)->setCheckState(1, Qt::Checked);
    again.reject();
    EXPECT_EQ(TMVarsFiles::ReadTextFile(TClientNumStat_F::TicksFile()).split('\n', Qt::SkipEmptyParts), QStringList({"K03"}));
}

TEST_F(ClientStat, OpenerThroughTheHook)
{
    // Called while there are no sales lines yet: the opener reports that no customer qualifies.
    // The customers are added only afterwards, for the second call.
    hooks::sales::ShowClientQuantityStat("", "甲", "统计日期：2008-03-01 至 2008-03-31", "", {}, "2008-03-10");
    EXPECT_EQ(msgs.texts(), QStringList({"没有满足条件的客户！"}));
    customers(2);
    QStringList seen;
    // By the time the window goes modal, its titles and customer list are already filled, so the
    // handler can read them and return without any user action.
    onModal = [&](QWidget* window) {
        auto* w = qobject_cast<TClientNumStat_F*>(window);
        EXPECT_TRUE(w);
        if (w)
            seen << w->windowTitle() << w->pTitle->text() << w->pSubTitle->text() << w->pFooter->text()
                 << QString::number(w->dxTreeList1->topLevelItemCount());
        return 0;
    };
    TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
    hooks::sales::ShowClientQuantityStat("一库", "甲", "统计日期：2008-03-01 至 2008-03-31", "", {}, "2008-03-10");
    EXPECT_EQ(seen, QStringList({"客户购物数量表", "   统计日期：2008-03-01 至 2008-03-31", "单位名称：本店   仓库：一库",
                                 "  制表人：甲   制表日期：2008-03-10", "2"}));
}

// A selection file of two IDs (one with trailing blanks) among four customers: the opener ticks
// exactly those two.
TEST_F(ClientStat, SelectionFileTicksExactlyItsClients)
{
    customers(4);
    TMVarsFiles::WriteTextFile(QStringLiteral("K03\nK01  \n"), TClientNumStat_F::TicksFile());
    QStringList ticked;
    int nodes = 0;
    onModal = [&](QWidget* window) {
        auto* w = qobject_cast<TClientNumStat_F*>(window);
        EXPECT_TRUE(w);
        if (!w)
            return 0;
        // All four customers must be listed, the two unselected ones without a tick. The ticked
        // codes are collected in list order, which is why K01 comes before K03 although the file
        // names K03 first.
        nodes = w->dxTreeList1->topLevelItemCount();
        for (int i = 0; i < nodes; ++i)
            if (w->dxTreeList1->topLevelItem(i)->checkState(1) == Qt::Checked)
                ticked << w->dxTreeList1->topLevelItem(i)->text(0);
        return 0;
    };
    hooks::sales::ShowClientQuantityStat("", "甲", "统计日期：2008-03-01 至 2008-03-31", "", {}, "2008-03-10");
    EXPECT_EQ(nodes, 4);
    EXPECT_EQ(ticked, QStringList({"K01", "K03"}));
}

TEST_F(ClientStat, SummaryFilters)
{
    // K01 with 王 comes to 30 - 10 + 10 = 30, or 20 once the transfer of 2 × 5 is left out. With 李
    // the same customer has 4, and K02 has 8. K03 belongs to unit 02 and must not turn up in any
    // case.
    out("K01", "M1", 3, 10, "2008-03-05", 1, "王");
    out("K01", "M1", -1, 10, "2008-03-05", 1, "王");          // a return
    out("K01", "M2", 2, 5, "2008-03-05", 2, "王");            // a transfer
    out("K01", "M2", 1, 4, "2008-03-06", 1, "李");            // another seller: a row of its own
    out("K02", "M1", 1, 8, "2008-03-05", 1, "李", "01", "03");
    out("K03", "M1", 2, 1, "2008-03-05", 1, "李", "02");      // another unit
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* seller;
        const char* type;
        bool noTransfers;
        QStringList rows;  // customer|seller|amount
    };
    // The first two cases start and end on the same day, which must count that day in full. From
    // the third on, the period also takes in the line of 6 March.
    const QList<Case> cases{
        {"equal dates", "2008-03-05", "2008-03-05", "", "", false, {"K01|王|30", "K02|李|8"}},
        {"transfers out, returns still reduce", "2008-03-05", "2008-03-05", "", "", true, {"K01|王|20", "K02|李|8"}},
        {"period", "2008-03-01", "2008-03-31", "", "", false, {"K01|李|4", "K01|王|30", "K02|李|8"}},
        {"seller", "2008-03-01", "2008-03-31", "李", "", false, {"K01|李|4", "K02|李|8"}},
        {"client type", "2008-03-01", "2008-03-31", "", "03", false, {"K02|李|8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQryClientSale_F w;
        w.ApplyColumnVisibility();
        w.show();
        EXPECT_FALSE(w.btnSave->isEnabled());
        w.eStartDate->setDate(QDate::fromString(c.start, Qt::ISODate));
        w.eStopDate->setDate(QDate::fromString(c.end, Qt::ISODate));
        w.eCo_Seller->setText(QString::fromUtf8(c.seller));
        w.eClientType_ID->setText(c.type);
        w.cbNoMove->setChecked(c.noTransfers);
        ASSERT_TRUE(w.btnOKClick());
        QStringList got;
        TQueryModel* q = w.query();
        for (int r = 0; r < q->rowCount(); ++r)
            got << q->value(r, "Client_ID2").toString().trimmed() + '|' + q->value(r, "Co_Seller").toString().trimmed() + '|'
                       + QString::number(q->value(r, "OShould_Amt").toDouble());
        // Sorted because the order of the rows is not under test; the expected lists are in the
        // same text order, with 李 before 王.
        got.sort();
        EXPECT_EQ(got, c.rows);
        EXPECT_TRUE(w.btnSave->isEnabled());
        // The printout carries the period, and the seller when one is given, as the export does.
        QString printed;
        {
            // The print action hands its data to the export hook. The stub catches the info text
            // there, so no spreadsheet is needed, and it lives only in this block.
            HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid*, const QString&, const QString&, const QString&,
                                                           const QString& info, const QString&) {
                printed = info;
                return false;
            });
            w.findChild<QAction*>(QStringLiteral("NPrint"))->trigger();
        }
        EXPECT_EQ(printed, QStringLiteral("统计日期：") + c.start + " 至 " + c.end
                               + (*c.seller ? QStringLiteral("  业务员：") + QString::fromUtf8(c.seller) : QString()));
    }

    // The grid's "按所选内容查找" narrows the grouped rows by a customer or by an amount.
    for (const char* field : {"Client_ID2", "OShould_Amt"}) {
        SCOPED_TRACE(field);
        TQryClientSale_F w;
        w.show();
        w.eStartDate->setDate(QDate(2008, 3, 1));
        w.eStopDate->setDate(QDate(2008, 3, 31));
        ASSERT_TRUE(w.btnOKClick());
        TQueryModel* q = w.query();
        int k02 = -1;
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->value(r, "Client_ID2").toString().trimmed() == "K02")
                k02 = r;
        ASSERT_GE(k02, 0);
        // The focused cell supplies both the field and the value to search for. K02 and the amount
        // 8 each occur in one of the three grouped rows, so either search must leave exactly that
        // row. The amount is a sum, so the search has to work on the grouped result and not on
        // single lines.
        w.grid()->setFocusedCell(k02, w.grid()->columnIndex(field));
        ASSERT_TRUE(TMVarsGrid::SearchBySelected(w.grid(), q, QLatin1Char('='))) << q->errorText().toStdString();
        ASSERT_EQ(q->rowCount(), 1) << q->sql().toStdString();
        EXPECT_EQ(q->value(0, "Client_ID2").toString().trimmed(), "K02");
        EXPECT_EQ(q->value(0, "OShould_Amt").toDouble(), 8);
    }
}

// The block the summary's grid reads gives the grouped statement's rows where a customer's lines
// disagree within a customer-seller pair: renamed, moved to another property or type (two types of
// one name merge), a name missing on some lines, no customer code, amounts that cancel.
TEST_F(ClientStat, SummaryBlockGivesTheGroupedStatementsRows)
{
    // Writes one line with quantity 1, so the price is the amount. A null pointer becomes an
    // unquoted SQL null, which lets a line lack its customer code or name; out() cannot do that.
    const auto line = [this](const char* client, const char* name, const char* type, const char* property, double amount,
                             const char* seller = "王", const char* date = "2008-03-05", int billType = 1) {
        ++m_order;
        const auto text = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("null"); };
        ASSERT_EQ(write({QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Client_ID2, Client_Name, "
                                        "ClientType_ID, Client_Property, Material_ID, PerOut_Num, Out_UnitPrice, PerOut_Date, "
                                        "oBillType_ID, Co_Seller) values ('01', %1, 'D%1', 1, %2, %3, %4, %5, 'M1', 1, %6, '%7', %8, '%9')")
                             .arg(m_order)
                             .arg(text(client), text(name), text(type), text(property))
                             .arg(amount)
                             .arg(QLatin1String(date))
                             .arg(billType)
                             .arg(QString::fromUtf8(seller))}),
                  QString());
    };
    // Type 07 gets the name that type 03 already carries. Rows are grouped by the name, so K04's
    // lines of 2 and 8 under the two types come out as one row of 10.
    ASSERT_EQ(write({"insert into cClientType (ClientType_ID, ClientType_Name) values ('07', '单位客户')"}), QString());
    line("K01", "客户甲", "01", "零售", 10);
    line("K01", "客户甲", "01", "零售", 5, "李");
    line("K02", "旧名", "01", "零售", 7);                 // renamed within the period
    line("K02", "新名", "01", "零售", 3);
    line("K03", "客户丙", "01", "零售", 4);               // moved to wholesale
    line("K03", "客户丙", "01", "批发", 6);
    line("K04", "客户丁", "03", "零售", 2);               // two types of one name: one row
    line("K04", "客户丁", "07", "零售", 8);
    line("K05", "客户戊", "01", "零售", 9);               // a line without a name
    line("K05", nullptr, "01", "零售", 1);
    line(nullptr, "散客", "01", "零售", 11);              // no customer code
    line("K06", "客户己", "01", "零售", 12);              // cancelled: no row
    line("K06", "客户己", "01", "零售", -12);
    line("K07", "客户庚", "01", "零售", 4, "王", "2008-03-05", 2);  // a transfer
    line("K07", "客户庚", "01", "零售", 1, "王", "2008-04-01");     // after the period

    // Runs a statement and returns its rows as sorted text: five text columns, then the amount.
    // Sorting makes two statements comparable whatever order they deliver. A statement that cannot
    // be opened gives "failed" and not an empty list, which would look like no rows.
    const auto rows = [](const shared::SqlTerm& sql) {
        QStringList out;
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!TMVarsSql::OpenSql(q, sql.sql, sql.values))
            return QStringList{"failed"};
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << q.value(c).toString().trimmed();
            cells << QString::number(q.value(5).toDouble());
            out << cells.join('|');
        }
        out.sort();
        return out;
    };
    struct Case {
        const char* name;
        ClientSaleFilter filter;
        int rows;
    };
    const QDate from(2008, 3, 1), to(2008, 3, 31);
    // Without a filter there are 11 rows: two each for K01, K02, K03 and K05, and one each for
    // K04, the line without a code and K07's transfer. K06 cancels to zero and drops out. The
    // filter's values are given by position: unit, dates, seller, property, type, customer, no
    // transfers.
    const QList<Case> cases{
        {"no filter", {"01", from, to}, 11},
        {"seller", {"01", from, to, "李"}, 1},
        {"property", {"01", from, to, "", "批发"}, 1},
        {"type", {"01", from, to, "", "", "07"}, 1},
        {"customer", {"01", from, to, "", "", "", "K02"}, 2},
        {"no transfers", {"01", from, to, "", "", "", "", true}, 10},
        {"another unit", {"02", from, to}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList grouped = rows(ClientSaleSql(c.filter));
        EXPECT_EQ(grouped.size(), c.rows) << qPrintable(grouped.join('\n'));
        // The count above is checked on the grouped statement first, and the block must then give
        // the same rows for the same filter. A change to either statement therefore has to be made
        // in both.
        EXPECT_EQ(rows(ClientSaleBlockSql(c.filter)), grouped);
    }
    EXPECT_TRUE(rows(ClientSaleSql({"01", from, to})).contains(QStringLiteral("单位客户|零售|K04|客户丁|王|10")));

    // The window reads the same rows through the block.
    TQryClientSale_F w;
    w.show();
    w.eStartDate->setDate(from);
    w.eStopDate->setDate(to);
    ASSERT_TRUE(w.btnOKClick());
    QStringList shown;
    for (int r = 0; r < w.query()->rowCount(); ++r) {
        QStringList cells;
        for (const char* f : {"ClientType_Name", "Client_Property", "Client_ID2", "Client_Name", "Co_Seller"})
            cells << w.query()->value(r, f).toString().trimmed();
        cells << QString::number(w.query()->value(r, "OShould_Amt").toDouble());
        shown << cells.join('|');
    }
    shown.sort();
    EXPECT_EQ(shown, rows(ClientSaleSql({"01", from, to})));
    // The model must still report the grouped statement as its SQL, not the text of the block.
    EXPECT_EQ(w.query()->sql(), ClientSaleSql({"01", from, to}).sql);
}

TEST_F(ClientStat, SummaryOpensEmptyAndRefusesAStartAfterTheEnd)
{
    out("K01", "M1", 3, 10);
    GlobalsGuard keep;
    // Set before the window applies its column visibility, since that is where the seller column
    // is hidden.
    SysPara.ViewSeller = "N";
    TQryClientSale_F w;
    w.ApplyColumnVisibility();
    w.show();
    EXPECT_EQ(w.eStartDate->date(), QDate(2008, 2, 1));  // the month of the business date − 30 days
    EXPECT_EQ(w.eStopDate->date(), QDate(2008, 3, 10));
    EXPECT_FALSE(w.grid()->isColumnVisible(w.grid()->columnIndex("Co_Seller")));
    // One day past the end is enough to be refused, while equal dates are accepted. The button is
    // enabled again afterwards, so the dates can be corrected and tried once more.
    w.eStartDate->setDate(QDate(2008, 3, 6));
    w.eStopDate->setDate(QDate(2008, 3, 5));
    EXPECT_FALSE(w.btnOKClick());
    EXPECT_EQ(msgs.texts(), QStringList({"起始日期不能大于截至日期！"}));
    EXPECT_TRUE(w.btnOK->isEnabled());
}

// The property's picker answers the property alone: the name panel shows it, and the condition
// compares it (not an empty name).
TEST_F(ClientStat, PropertyConditionShowsAndComparesThePickedProperty)
{
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, Client_Property) values ('01', 'K01', '客户K01', '批发')",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Client_Property) values ('01', 'K02', '客户K02', '零售')"}),
              QString());
    TQryClientSale_F w;
    w.chooseField(QStringLiteral("客户属性"));
    ASSERT_EQ(w.chosenFieldName(), QStringLiteral("Client_Property"));
    QStringList listed;
    FormDriver d;
    // The handler has to be registered before the button is clicked, because the picker opens
    // within that click. If the property is not listed, the picker is rejected, so the test fails
    // instead of staying in the dialog.
    d.whenModal<TPopCode_F>([&listed](TPopCode_F* p) {
        for (int r = 0; r < p->RowCount(); ++r)
            listed << p->Query->value(r, QStringLiteral("Client_Property")).toString().trimmed();
        if (!p->LocateRow(QStringLiteral("Client_Property"), QStringLiteral("批发"))) {
            ADD_FAILURE() << "批发 not listed";
            p->reject();
            return;
        }
        p->btnOKClick();
    });
    w.btnCode->click();
    // No handler left waiting means that the picker really opened; otherwise the empty list would
    // be the only hint.
    EXPECT_EQ(d.pendingModals(), 0);
    EXPECT_EQ(listed, QStringList({"批发", "零售"}));
    EXPECT_EQ(w.eCode->text(), QStringLiteral("批发"));
    EXPECT_EQ(w.pCode_Name->text(), QStringLiteral("批发"));
    w.AddCondition();
    ASSERT_EQ(w.conditions().count(), 1);
    // The condition is kept in two forms: wording for the user with the value written out, and SQL
    // with the value kept apart as a bound parameter. Both must carry the picked property.
    EXPECT_EQ(w.conditions().words(), QStringList({"并且 (客户属性  = '批发')"}));
    EXPECT_EQ(w.conditions().sql().values, QVariantList({QStringLiteral("批发")}));
}

} // namespace PRADOMI_TEST_FILE
