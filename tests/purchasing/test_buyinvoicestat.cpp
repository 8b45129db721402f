// The purchase invoice statistics and the invoice query against a real database: the per-pair
// sums within the unit and the range, the conditions, stopping a run, and the two windows.
#include "stockin_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "purchasing/buyinvoicestat.h"
#include "purchasing/tbuyinvoiceqry_f.h"
#include "purchasing/tbuyinvoicestat_f.h"
#include "purchasing/tbuyinvoice_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::BuyInvoiceStatRequest;
using purchasing::BuyInvoiceStatResult;

// Sets up lots and invoices whose sums differ as soon as the unit, the date range or the sign of a
// quantity is ignored. Statistic runs write to the work table rInvoiceNum, which table() reads
// back as short texts.
class BuyInvoiceStatTest : public StockInTest {
protected:
    void SetUp() override
    {
        StockInTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.CheckedQryDate = QStringLiteral("N");
        // The list of open forms is global, so entries from an earlier test are dropped.
        TMVarsForms::OpenForms.clear();
        // Unit U2 gets the same supplier number, so only the unit tells its rows from those of U1.
        ASSERT_EQ(sqlrows::write(db, {
            "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, Code_Status) "
            "values ('U2', '0300001', '华康医药', '03', '使用')",
        }), QString());
        // Goods 1: lot 10 invoiced 4 + 2 and a returned -2. Goods 2: lots 10 and 5, each invoiced.
        // Goods 3: invoiced only before the range. Unit U2: the same supplier and goods 1.
        lotRow("U1", 1, 1, 10, "2026-12-01");
        invoice("U1", 1, 1, 1, "2026-12-05", 4);
        invoice("U1", 1, 2, 1, "2026-12-06", 2);
        // A negative invoice quantity is a returned invoice and is summed apart from the positive
        // ones.
        invoice("U1", 1, 3, 1, "2026-12-07", -2);
        lotRow("U1", 2, 2, 10, "2026-12-02");
        lotRow("U1", 3, 2, 5, "2026-11-20");
        invoice("U1", 2, 1, 2, "2026-12-03", 10);
        invoice("U1", 3, 1, 2, "2026-12-04", 1);
        lotRow("U1", 4, 3, 8, "2026-10-01");
        invoice("U1", 4, 1, 3, "2026-10-02", 8);
        lotRow("U2", 1, 1, 100, "2026-12-01");
        // These 50 would show up in goods 1 if a sum forgot the unit.
        invoice("U2", 1, 1, 1, "2026-12-05", 50);
        msgs.clear();
    }
    // The window tests look for their window among all widgets, so one left over from an earlier
    // test could be found instead. The flush carries out deletions that closing has only
    // scheduled.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<purchasing::TBuyInvoiceStat_F*>(w) || qobject_cast<purchasing::TBuyInvoiceQry_F*>(w))
                w->close();
        FormDriver::flushDeletes();
    }

    // The document number is "RK" plus the list number, and the price is fixed at 2.
    void lotRow(const char* unit, int listNo, int goods, double num, const char* date)
    {
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, In_Date, In_Num, "
            "Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com) values ('%1', %2, 1, 'RK%2', "
            "'0101000%3', 1, '%4', %5, 0, 0, 2, 'I', 1, '0300001')")
            .arg(QString::fromLatin1(unit)).arg(listNo).arg(goods).arg(QString::fromLatin1(date)).arg(num)}), QString());
    }
    // Builds the document number in the same way as lotRow(), so a matching listNo ties the
    // invoice to its lot.
    void invoice(const char* unit, int listNo, int rowNo, int goods, const char* date, double num)
    {
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral(
            "insert into aBuyInvoice (ComUnit_ID, List_No, RowNo, InWare_No, Material_ID, InVoice_Date, InVoice_Num, "
            "InVoice_Man) values ('%1', %2, %3, 'RK%2', '0101000%4', '%5', %6, '王五')")
            .arg(QString::fromLatin1(unit)).arg(listNo).arg(rowNo).arg(goods).arg(QString::fromLatin1(date)).arg(num)}),
                  QString());
    }

    // December 2026, taken as invoice dates by default and as stock-in dates with true.
    static BuyInvoiceStatRequest request(bool byInDate = false)
    {
        BuyInvoiceStatRequest r;
        r.unit = QStringLiteral("U1");
        r.byLineDate = byInDate;
        r.begin = QDate(2026, 12, 1);
        r.end = QDate(2026, 12, 31);
        return r;
    }

    // The work table as the program's connection sees it: goods -> received/invoiced/not/returned.
    static QMap<QString, QString> table()
    {
        // The map is keyed by goods alone, which works because all the data here has one supplier;
        // a second one for the same goods would overwrite the first.
        QMap<QString, QString> out;
        QSqlQuery q(TMVarsSql::Connection());
        q.exec(QStringLiteral("select Material_ID, PerOut_Num, InVoice_Num, InVoice_UnNum, InVoice_BackNum, Client_ID "
                              "from rInvoiceNum"));
        while (q.next())
            out.insert(q.value(0).toString().trimmed(), QStringLiteral("%1/%2/%3/%4 %5")
                                                            .arg(q.value(1).toDouble())
                                                            .arg(q.value(2).toDouble())
                                                            .arg(q.value(3).toDouble())
                                                            .arg(q.value(4).toDouble())
                                                            .arg(q.value(5).toString().trimmed()));
        return out;
    }
};

TEST_F(BuyInvoiceStatTest, SumsPerPairWithinTheUnitAndTheRange)
{
    // By invoice date, goods 1 has 4 + 2 = 6 invoiced and 2 returned, so 10 - 6 + 2 = 6 are open.
    ASSERT_EQ(purchasing::RunBuyInvoiceStat(request()), BuyInvoiceStatResult::Done);
    const auto t = table();
    // Received, invoiced, not invoiced, returned.
    EXPECT_EQ(t.value("01010001"), QStringLiteral("10/6/6/2 0300001"));
    // The November lot counts too because it was invoiced in December: 10 + 5 received, 10 + 1
    // invoiced, 4 open.
    EXPECT_EQ(t.value("01010002"), QStringLiteral("15/11/4/0 0300001"));
    // The only invoice of goods 3 is from October, yet its row stays in the table with zeros.
    EXPECT_EQ(t.value("01010003"), QStringLiteral("0/0/0/0 0300001"));
    EXPECT_EQ(t.size(), 3);

    // The stock-in range: lots received in December; goods 2's November lot and its invoice left out.
    ASSERT_EQ(purchasing::RunBuyInvoiceStat(request(true)), BuyInvoiceStatResult::Done);
    const auto in = table();
    EXPECT_EQ(in.value("01010001"), QStringLiteral("10/6/6/2 0300001"));
    // Without the November lot, 10 received and 10 invoiced leave nothing open; the 15/11 of the
    // first run is gone.
    EXPECT_EQ(in.value("01010002"), QStringLiteral("10/10/0/0 0300001"));
}

TEST_F(BuyInvoiceStatTest, ConditionsOnTheWorkTableNarrowOnlyTheList)
{
    // A condition on the goods number already limits which rows the run writes.
    shared::QueryConditions c;
    shared::ConditionInput goods;
    goods.fieldName = QStringLiteral("Material_ID");
    goods.caption = QStringLiteral("商品号");
    goods.condition = QStringLiteral("=");
    goods.value = QStringLiteral("01010002");
    c.AddCondition(goods);
    BuyInvoiceStatRequest r = request();
    r.conditions = c;
    ASSERT_EQ(purchasing::RunBuyInvoiceStat(r), BuyInvoiceStatResult::Done);
    EXPECT_EQ(table().keys(), QStringList{"01010002"});

    // Copied from the goods condition, so only field, caption and value need to change.
    shared::ConditionInput client = goods;
    client.fieldName = QStringLiteral("Client_ID");
    client.caption = QStringLiteral("供应商编号");
    client.value = QStringLiteral("0300001");
    shared::QueryConditions both;
    both.AddCondition(client);
    // A supplier condition is not used for filling the table, so nothing remains of it here.
    EXPECT_TRUE(purchasing::BuyInvoiceFillConditions(both).isEmpty());
    both.AddCondition(goods);
    // With both conditions present, only the goods value is passed on.
    EXPECT_EQ(purchasing::BuyInvoiceFillConditions(both).values, QVariantList{"01010002"});
}

TEST_F(BuyInvoiceStatTest, AStoppedRunLeavesTheTableAsItWas)
{
    // A full run by invoice date comes first, so there is a known result to lose.
    ASSERT_EQ(purchasing::RunBuyInvoiceStat(request()), BuyInvoiceStatResult::Done);
    const auto before = table();
    int rows = 0;
    // The callback returns false to stop the run. Calls with empty goods always go on; the first
    // goods gives 1 < 2 and goes on, the second gives 2 and stops. The run uses the other date
    // range, so any row it had written would differ from the first result.
    EXPECT_EQ(purchasing::RunBuyInvoiceStat(request(true), [&](int, const QString& goods) { return goods.isEmpty() || ++rows < 2; }),
              BuyInvoiceStatResult::Cancelled);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(table(), before);
}

TEST_F(BuyInvoiceStatTest, StatisticsWindowListsReceivedPairsAndStopsWhenClosed)
{
    shared::OpenBuyInvoiceStat();
    purchasing::TBuyInvoiceStat_F* w = nullptr;
    // The assignment inside the condition sets w to null for each widget of another type, so w is
    // null after the loop when no window was found.
    for (QWidget* x : QApplication::allWidgets())
        if ((w = qobject_cast<purchasing::TBuyInvoiceStat_F*>(x)))
            break;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("采购开票信息统计表"));
    EXPECT_EQ(w->offeredCaptions(), QStringList({"供应商编号", "供应商名称", "商品号", "商品名称", "规格型号", "入库数量",
                                                 "开票数量", "未开票数量", "退票数量"}));
    EXPECT_TRUE(w->rbInvoiceDate->isChecked());
    // Changing a date of one range selects that range's button, so the user need not click it too.
    w->eInBeginDate->setDate(QDate(2026, 11, 1));
    EXPECT_TRUE(w->rbInDate->isChecked());
    w->eInvBeginDate->setDate(QDate(2026, 11, 30));
    EXPECT_TRUE(w->rbInvoiceDate->isChecked());
    EXPECT_EQ(w->bAppend->text(), QStringLiteral("统计&Q"));
    w->bAppend->click();
    ASSERT_TRUE(w->query()->isOpen());
    EXPECT_EQ(w->query()->rowCount(), 2);  // goods 3 received nothing in the range
    // The date range is not added to the list of conditions.
    EXPECT_TRUE(w->eSql->count() == 0);

    // Closed during a run: nothing is listed afterwards.
    QPointer<purchasing::TBuyInvoiceStat_F> alive(w);
    // The timer fires when RunStat() lets events through, so the window is closed in the middle of
    // the run.
    QTimer::singleShot(0, w, [w] { w->close(); });
    EXPECT_FALSE(w->RunStat());
    FormDriver::flushDeletes();
    // The null test comes first because the window may be deleted by now; QPointer turns null in
    // that case.
    EXPECT_TRUE(alive.isNull() || !alive->query()->isOpen() || alive->query()->rowCount() == 0);
}

TEST_F(BuyInvoiceStatTest, InvoiceQueryAddsTheRangeOnceAndEditsTheLot)
{
    shared::OpenBuyInvoiceQry();
    purchasing::TBuyInvoiceQry_F* w = nullptr;
    for (QWidget* x : QApplication::allWidgets())
        if ((w = qobject_cast<purchasing::TBuyInvoiceQry_F*>(x)))
            break;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("采购开票信息查询"));
    EXPECT_EQ(w->offeredCaptions(),
              QStringList({"开票状态", "入库单号", "供应商", "行号", "商品号", "商品名称", "规格型号", "开票数量", "付款金额",
                           "开票日期", "发票号", "开票人", "付款日期", "入库日期", "入库数量", "入库单价", "入库金额",
                           "入库经手人", "开票类型", "备注", "序号", "供应商编号"}));
    // There is no invoice to edit before a query has been run.
    EXPECT_FALSE(w->NModify->isEnabled());
    w->cbDate->setChecked(true);
    // No invoice lies in January 2030, so the list comes out empty and editing stays off.
    w->eBeginDate->setDate(QDate(2030, 1, 1));
    w->eEndDate->setDate(QDate(2030, 1, 31));
    w->bAppend->click();
    // The second click must not add the same date range again.
    w->bAppend->click();
    EXPECT_EQ(w->eSql->count(), 1);
    EXPECT_TRUE(w->eSql->item(0)->text().startsWith(QStringLiteral("并且 (开票日期 从")));
    EXPECT_FALSE(w->NModify->isEnabled());
    w->ClearConditions();
    // Clearing the list is not enough: with the box still ticked the next click would add the
    // range again.
    w->cbDate->setChecked(false);
    w->bAppend->click();
    // Unit U1 has 3 invoices on lot 1 and one each on lots 2, 3 and 4; the one of U2 is left out.
    ASSERT_EQ(w->query()->rowCount(), 6);
    EXPECT_TRUE(w->NModify->isEnabled());

    // The last invoice of lot 3 focused; its window saves; the list is on lot 3 again.
    int row = -1;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        if (w->query()->value(r, QStringLiteral("List_No")).toInt() == 3)
            row = r;
    // The edit command works on the focused row, so the focus is set before it is triggered.
    w->grid()->setFocusedCell(row, 0);
    FormDriver d;
    // Registered before the trigger because the invoice window is modal; OK saves the invoice
    // unchanged.
    d.whenModal<purchasing::TBuyInvoice_F>([](purchasing::TBuyInvoice_F* inv) {
        EXPECT_EQ(inv->windowTitle(), QStringLiteral("修改采购开票信息"));
        inv->btnOK->click();
    });
    w->NModify->trigger();
    EXPECT_EQ(d.pendingModals(), 0);
    // The focused row is read again after the save, so the list has to find its way back to the
    // lot.
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), QStringLiteral("List_No")).toInt(), 3);

    // "开票信息统计表" opens the statistics once.
    w->btnStat->click();
    // The second click must bring up the window already open, not make another.
    w->btnStat->click();
    int stats = 0;
    for (QWidget* x : QApplication::allWidgets())
        stats += qobject_cast<purchasing::TBuyInvoiceStat_F*>(x) ? 1 : 0;
    EXPECT_EQ(stats, 1);
}

} // namespace PRADOMI_TEST_FILE
