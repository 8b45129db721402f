// The sales invoice query and the invoice statistics against a real database: the query's fixed
// filters, "修改开票信息" and the modal copy for one document; the statistics per salesman, client
// and goods in both date modes within the unit, "增加条件", stopping and a failed clearing.
#include "finance_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/finance.h"
#include "core/placeholderform.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "finance/saleinvoicestat.h"
#include "finance/tsaleinvoiceqry_f.h"
#include "finance/tsaleinvoicestat_f.h"
#include "shared/launchers/querylauncher.h"

namespace PRADOMI_TEST_FILE {

using shared::InvoiceStatRequest;
using shared::InvoiceStatResult;

class SaleInvoiceQueryTest : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        SysPara.ViewSeller = QStringLiteral("Y");
        SysPara.SellerTitle = QStringLiteral("业务员");
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.CheckedQryDate = QStringLiteral("N");
        TMVarsForms::OpenForms.clear();
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '维生素', '10mg', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G2', '钙片', '5mg', 'Y')",
                         "update aClient set Client_Property = '批发' where Client_ID = 'C1'",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('02', 'C1', '分店张三')"}),
                  QString());
        // 甲/C1/G1: a line of 10 invoiced 4 and 2 with a returned −2, a line of 5 invoiced 5, a
        // line of 7 not invoiced. 甲/C1/G2: 3, invoiced 1. 乙/C2/G1: invoiced in February only.
        // Unit 02: the same seller, client and goods, 100 invoiced 50.
        line("01", 1, "XS1", "甲", "C1", "G1", 10, "2008-03-02");
        invoice("01", 1, "XS1", 1, "G1", "2008-03-03", 4);
        invoice("01", 1, "XS1", 2, "G1", "2008-03-04", 2);
        invoice("01", 1, "XS1", 3, "G1", "2008-03-05", -2);
        line("01", 2, "XS2", "甲", "C1", "G1", 5, "2008-03-06");
        invoice("01", 2, "XS2", 1, "G1", "2008-03-07", 5);
        line("01", 3, "XS3", "乙", "C2", "G1", 8, "2008-02-10");
        invoice("01", 3, "XS3", 1, "G1", "2008-02-11", 8);
        line("01", 4, "XS4", "甲", "C1", "G2", 3, "2008-03-08");
        invoice("01", 4, "XS4", 1, "G2", "2008-03-08", 1);
        line("01", 5, "XS5", "甲", "C1", "G1", 7, "2008-03-09");
        line("02", 1, "XS1", "甲", "C1", "G1", 100, "2008-03-02");
        invoice("02", 1, "XS1", 1, "G1", "2008-03-03", 50);
        msgs.clear();
    }
    void TearDown() override
    {
        CloseLaunchedWindows();
        FormDriver::flushDeletes();
    }

    void line(const char* unit, int order, const char* no, const char* seller, const char* client, const char* goods,
              double num, const char* date)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, "
                                        "Co_Seller, Material_ID, PerOut_Num, Out_UnitPrice, InvoiceState) values ('%1', %2, '%3', "
                                        "1, '%4', '%5', '%6', '%7', %8, 2, 'B')")
                             .arg(QString::fromLatin1(unit))
                             .arg(order)
                             .arg(QString::fromLatin1(no), QString::fromLatin1(date), QString::fromLatin1(client),
                                  QString::fromUtf8(seller), QString::fromLatin1(goods))
                             .arg(num)}),
                  QString());
    }
    void invoice(const char* unit, int order, const char* no, int row, const char* goods, const char* date, double num)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, "
                                        "InVoice_Date, InVoice_Num, InVoice_Man) values ('%1', %2, %3, '%4', '%5', '%6', %7, '王五')")
                             .arg(QString::fromLatin1(unit))
                             .arg(order)
                             .arg(row)
                             .arg(QString::fromLatin1(no), QString::fromLatin1(goods), QString::fromLatin1(date))
                             .arg(num)}),
                  QString());
    }

    static InvoiceStatRequest request(bool bySaleDate)
    {
        InvoiceStatRequest r;
        r.unit = QStringLiteral("01");
        r.byLineDate = bySaleDate;
        r.begin = QDate(2008, 3, 1);
        r.end = QDate(2008, 3, 31);
        return r;
    }

    // The work table as the program's connection sees it: seller/client/goods -> sold/invoiced/
    // not invoiced/returned and the client's name and property.
    static QMap<QString, QString> table()
    {
        QMap<QString, QString> out;
        QSqlQuery q(TMVarsSql::Connection());
        q.exec(QStringLiteral("select Co_Seller, Client_ID, Material_ID, PerOut_Num, InVoice_Num, InVoice_UnNum, "
                              "InVoice_BackNum, Client_Name, Client_Property from rInvoiceNum"));
        while (q.next())
            out.insert(QStringLiteral("%1/%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()),
                       QStringLiteral("%1/%2/%3/%4 %5 %6")
                           .arg(q.value(3).toDouble())
                           .arg(q.value(4).toDouble())
                           .arg(q.value(5).toDouble())
                           .arg(q.value(6).toDouble())
                           .arg(q.value(7).toString(), q.value(8).toString()));
        return out;
    }

    template <typename W>
    static W* openedWindow()
    {
        for (QWidget* x : QApplication::allWidgets())
            if (auto* w = qobject_cast<W*>(x))
                return w;
        return nullptr;
    }

    static QStringList listed(TQueryModel* q, const char* field)
    {
        QStringList out;
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->value(r, QString::fromLatin1(field)).toString().trimmed();
        return out;
    }

    ScriptedMessages msgs;
};

// Sold, invoiced, not invoiced and returned per salesman, client and goods, in the unit only; the
// sales-date range sums every line sold in it, the invoice range each line whose first invoice
// falls in it; a key invoiced only outside the range keeps nothing.
TEST_F(SaleInvoiceQueryTest, StatisticsPerKeyInBothDateModesWithinTheUnit)
{
    struct Case {
        bool bySaleDate;
        const char* g1;
        const char* g2;
    } cases[] = {
        {false, "15/11/6/2 张三 批发", "3/1/2/0 张三 批发"},
        {true, "22/11/13/2 张三 批发", "3/1/2/0 张三 批发"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bySaleDate ? "sales date" : "invoice date");
        ASSERT_EQ(finance::RunSaleInvoiceStat(request(c.bySaleDate)), InvoiceStatResult::Done);
        const auto t = table();
        EXPECT_EQ(t.value("甲/C1/G1"), QString::fromUtf8(c.g1));
        EXPECT_EQ(t.value("甲/C1/G2"), QString::fromUtf8(c.g2));
        EXPECT_EQ(t.value("乙/C2/G1"), QStringLiteral("0/0/0/0 李四 "));
        EXPECT_EQ(t.size(), 3);
    }
}

// Conditions on the view's columns choose the keys; conditions on the sums narrow the list only.
TEST_F(SaleInvoiceQueryTest, ConditionsChooseTheKeys)
{
    shared::ConditionInput goods;
    goods.fieldName = QStringLiteral("Material_ID");
    goods.caption = QStringLiteral("商品号");
    goods.condition = QStringLiteral("=");
    goods.value = QStringLiteral("G2");
    InvoiceStatRequest r = request(false);
    r.conditions.AddCondition(goods);
    shared::ConditionInput sold = goods;
    sold.fieldName = QStringLiteral("PerOut_Num");
    sold.caption = QStringLiteral("出库数量");
    sold.kind = shared::FieldKind::Real;
    sold.condition = QStringLiteral(">");
    sold.value = QStringLiteral("1");
    r.conditions.AddCondition(sold);
    EXPECT_EQ(shared::InvoiceFillConditions(finance::SaleInvoiceStatSide(), r.conditions).values, QVariantList{"G2"});
    ASSERT_EQ(finance::RunSaleInvoiceStat(r), InvoiceStatResult::Done);
    EXPECT_EQ(table().keys(), QStringList{"甲/C1/G2"});
}

// The window: the invoice range chosen at start, a changed date chooses its range; "增加条件" adds
// the condition without a run; "统计&Q" lists the keys sold in the range.
TEST_F(SaleInvoiceQueryTest, StatisticsWindowRunsBothModesWithAddedConditions)
{
    shared::OpenSaleInvoiceStat();
    auto* w = openedWindow<finance::TSaleInvoiceStat_F>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售开票信息统计表"));
    EXPECT_EQ(w->bAppend->text(), QStringLiteral("统计&Q"));
    EXPECT_TRUE(w->rbInvoiceDate->isChecked());
    EXPECT_EQ(w->eSaleBeginDate->date(), QDate(2008, 3, 1));
    EXPECT_EQ(w->eInvoiceDate2->date(), QDate(2008, 3, 10));
    EXPECT_EQ(w->findChild<QDateEdit*>(QStringLiteral("eBeginDate")), w->eSaleBeginDate);
    EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("lStating")), nullptr);
    EXPECT_TRUE(w->offeredCaptions().contains(QStringLiteral("业务员")));

    w->eInvoiceDate2->setDate(QDate(2008, 3, 31));
    w->bAppend->click();
    ASSERT_TRUE(w->query()->isOpen());
    EXPECT_EQ(listed(w->query(), "Material_ID"), QStringList({"G1", "G2"}));  // 乙's key not shown
    EXPECT_FALSE(w->lStating->isVisibleTo(w));
    EXPECT_TRUE(w->bAppend->isEnabled());

    w->eSaleEndDate->setDate(QDate(2008, 3, 31));
    EXPECT_TRUE(w->rbDate->isChecked());
    w->chooseField(QStringLiteral("商品名称"));
    w->eString->setText(QStringLiteral("维生素"));
    w->btnAddCondi->click();
    EXPECT_EQ(w->eSql->count(), 1);
    EXPECT_EQ(w->query()->rowCount(), 2);  // not run yet
    w->bAppend->click();
    ASSERT_EQ(w->query()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(w->query()->value(0, QStringLiteral("PerOut_Num")).toDouble(), 22);
    EXPECT_DOUBLE_EQ(w->query()->value(0, QStringLiteral("InVoice_UnNum")).toDouble(), 13);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// The field list offers the seller (under ViewSeller), the client's name and the goods' name and
// pattern; the codes, the property and the quantities are columns only.
TEST_F(SaleInvoiceQueryTest, StatisticsOfferTheirFieldsAndTheSellerOnlyUnderViewSeller)
{
    struct Case {
        const char* viewSeller;
        QStringList offered;
    };
    const QList<Case> cases{{"Y", {"业务员", "客户名称", "商品名称", "规格型号"}}, {"N", {"客户名称", "商品名称", "规格型号"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewSeller);
        SysPara.ViewSeller = QString::fromLatin1(c.viewSeller);
        finance::TSaleInvoiceStat_F w;
        w.ApplyColumnVisibility();
        EXPECT_EQ(w.offeredCaptions(), c.offered);
        EXPECT_EQ(w.grid()->isColumnVisible(w.grid()->columnIndex(QStringLiteral("Co_Seller"))), c.offered.contains("业务员"));
        for (const char* shown : {"Client_ID", "Client_Property", "Material_ID", "PerOut_Num", "InVoice_BackNum"})
            EXPECT_TRUE(w.grid()->isColumnVisible(w.grid()->columnIndex(QString::fromLatin1(shown)))) << shown;
        // A column not offered cannot be chosen as a condition.
        w.chooseField(QStringLiteral("客户编号"));
        EXPECT_TRUE(w.chosenFieldName().isEmpty());
    }
}

// Closed during a run: the run stops and nothing is listed; a failed clearing ends the run with
// the list empty (not the earlier run's rows).
TEST_F(SaleInvoiceQueryTest, StatisticsStopOnCloseAndShowNothingAfterAFailedClearing)
{
    shared::OpenSaleInvoiceStat();
    auto* w = openedWindow<finance::TSaleInvoiceStat_F>();
    ASSERT_NE(w, nullptr);
    w->eInvoiceDate2->setDate(QDate(2008, 3, 31));
    ASSERT_TRUE(w->RunStat());
    ASSERT_EQ(w->query()->rowCount(), 2);

    ASSERT_EQ(write({"create exception E_NO_CLEAR 'no clearing'",
                     "create trigger T_NO_CLEAR for rInvoiceNum before delete as begin exception E_NO_CLEAR; end"}),
              QString());
    EXPECT_FALSE(w->RunStat());
    EXPECT_FALSE(w->query()->isOpen() && w->query()->rowCount() > 0);
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(w->bAppend->isEnabled());
    ASSERT_EQ(write({"drop trigger T_NO_CLEAR", "drop exception E_NO_CLEAR"}), QString());
    msgs.clear();

    QPointer<finance::TSaleInvoiceStat_F> alive(w);
    QTimer::singleShot(0, w, [w] { w->close(); });
    EXPECT_FALSE(w->RunStat());
    FormDriver::flushDeletes();
    EXPECT_TRUE(alive.isNull() || !alive->query()->isOpen() || alive->query()->rowCount() == 0);
}

// The menu's query: the unit's invoice rows; "修改开票信息" only after rows came back; a save in
// the invoice dialog reads the list again on the same line; "开票信息统计表" opens the statistics once.
TEST_F(SaleInvoiceQueryTest, InvoiceQueryListsTheUnitAndFollowsAChangedLine)
{
    shared::OpenSaleInvoiceQry();
    auto* w = openedWindow<finance::TSaleInvoiceQry_F>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售开票信息查询"));
    EXPECT_EQ(w->offeredCaptions().mid(0, 6),
              QStringList({"开票类型", "出库单号", "客户名称", "业务员", "商品号", "商品名称"}));
    EXPECT_EQ(w->NInvoiceNum->text(), QStringLiteral("修改开票信息"));
    EXPECT_FALSE(w->NInvoiceNum->isEnabled());
    w->bAppend->click();
    ASSERT_EQ(w->query()->rowCount(), 6);  // unit 02's invoice not listed
    EXPECT_TRUE(w->NInvoiceNum->isEnabled());

    int row = -1;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        if (w->query()->value(r, QStringLiteral("Order_ID")).toInt() == 4)
            row = r;
    ASSERT_GE(row, 0);
    w->grid()->setFocusedCell(row, 0);
    const bool standIn = !FormRegistry::hasForm(QStringLiteral("TSaleInvoice_F"));
    if (standIn)
        FormRegistry::registerForm(QStringLiteral("TSaleInvoice_F"), [](QWidget* owner) {
            return new TPlaceholderForm(QStringLiteral("TSaleInvoice_F"), QString(), owner);
        });
    QStringList titles;
    const auto previous = FormRegistry::setModalRunner([&titles](QWidget* dialog) {
        titles << dialog->windowTitle();
        TDBVarUnit::DocSaved = true;
        return 1;
    });
    w->grid()->setFocusedCell(0, 0);
    w->grid()->setFocusedCell(row, 0);
    w->NInvoiceNum->trigger();
    FormRegistry::setModalRunner(previous);
    if (standIn)
        FormRegistry::registerForm(QStringLiteral("TSaleInvoice_F"), {});
    EXPECT_EQ(titles, QStringList{"修改销售开票信息"});
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), QStringLiteral("Order_ID")).toInt(), 4);

    w->btnStat->click();
    w->btnStat->click();
    int stats = 0;
    for (QWidget* x : QApplication::allWidgets())
        stats += qobject_cast<finance::TSaleInvoiceStat_F*>(x) ? 1 : 0;
    EXPECT_EQ(stats, 1);
}

// The customer receipt entry's copy: one document's rows of the unit, modal, no statistics button.
TEST_F(SaleInvoiceQueryTest, ModalCopyForOneDocument)
{
    QString title;
    QStringList orders;
    bool statHidden = false;
    const auto previous = FormRegistry::setModalRunner([&](QWidget* dialog) {
        auto* q = qobject_cast<finance::TSaleInvoiceQry_F*>(dialog);
        if (q) {
            title = q->windowTitle();
            statHidden = q->btnStat->isHidden();
            orders = listed(q->query(), "RowNo");
        }
        return 0;
    });
    hooks::finance::OpenSaleInvoiceQryOf(QStringLiteral("XS1"));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(title, QStringLiteral("销售开票信息查询 出库单号：XS1"));
    EXPECT_TRUE(statHidden);
    EXPECT_EQ(orders.size(), 3);  // unit 02's XS1 not listed
}

} // namespace PRADOMI_TEST_FILE
