// The receipt and payment query windows (TQryCome_F, TQryGoAmt_F) and the client receipts summary
// (TQryComeSum_F) offscreen on a real database: entries saved by the settlement engine listed by
// kind, their ledger rows through the link, a modification through the payment reopener found again
// on its number; the summary's statement as a table of rules and its window's filters and link.
#include "paymententry_fixture.h"

#include <QAction>
#include <QDateEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "finance/receiptsummary.h"
#include "finance/tqrycome_f.h"
#include "finance/tqrycomesum_f.h"
#include "finance/tqrygoamt_f.h"
#include "finance/tqrysupplierget_f.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/queryconditions.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

namespace {

QWidget* openWindow(const char* key)
{
    if (!TMVarsForms::OpenForms.contains(QLatin1String(key)))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("openKey").toString() == QLatin1String(key))
            return w;
    return nullptr;
}

// A column of the window's rows, as texts in row order.
QStringList listed(const shared::TQueryForm* w, const QString& field)
{
    QStringList out;
    const TQueryModel* q = w->query();
    for (int r = 0; r < q->rowCount(); ++r)
        out << q->value(r, field).toString().trimmed();
    return out;
}

} // namespace

class PaymentQueries : public ReopenedEntryTest {
protected:
    void SetUp() override
    {
        ReopenedEntryTest::SetUp();
        SysPara.CheckedQryDate = QStringLiteral("N");
        SysPara.ViewSeller = QStringLiteral("N");
        TMVarsForms::OpenForms.clear();
    }
    void TearDown() override
    {
        CloseLaunchedWindows();
        ReopenedEntryTest::TearDown();
    }

    // The money entry of saved(), an offset entry 90 and an entry 91 of unit 02.
    int entries(const PaymentSide& s)
    {
        const int number = saved(s);
        const finance::SettlementSide& w = side(s.side);
        const QString head = QStringLiteral("insert into %1 (ComUnit_ID, %2, %3, %4, %5, Input_Man, %6) values ")
                                 .arg(w.headerTable, w.headerNo, w.headerPartner, w.headerDate, w.headerAmt, w.headerType);
        EXPECT_EQ(write({head + QStringLiteral("('01', 90, '%1', '2008-03-05', 80, 'ADMIN', 'B')").arg(s.partner),
                         head + QStringLiteral("('02', 91, '%1', '2008-03-05', 70, 'ADMIN', 'A')").arg(s.partner)}),
                  QString());
        return number;
    }

    finance::TPaymentQuery* openQuery(const PaymentSide& s)
    {
        if (s.side == Side::Receipt)
            shared::OpenQryCome(nullptr);
        else
            shared::OpenQryGoAmt(nullptr);
        return qobject_cast<finance::TPaymentQuery*>(openWindow(s.side == Side::Receipt ? "QryCome_F" : "QryGoAmt_F"));
    }
};

// Each side's window from its launcher: the entries of money, then through its menu item only
// those that offset prepayments ("修改&E" keeping its state), "查询&Q" back to money; the link and
// modify commands follow the rows; the link shows the entry's ledger rows in the income or
// expense query's link mode.
TEST_F(PaymentQueries, EntriesByKindAndTheirLedgerRows)
{
    struct Case {
        int side;
        const char* formClass;
        const char* caption;
        const char* offsetItem;
        const char* linkKey;
    };
    for (const Case& c : {Case{0, "finance::TQryCome_F", "来款录入查询", "仅显示预收款抵消业务明细", "QrySupplierGetLink_F"},
                          Case{1, "finance::TQryGoAmt_F", "付款录入查询", "仅显示预付款抵消业务明细", "QrySupplierPayLink_F"}}) {
        const PaymentSide s = PaymentSides().at(c.side);
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        const int number = entries(s);
        ASSERT_GT(number, 0);
        finance::TPaymentQuery* w = openQuery(s);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), c.formClass);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->item("N5").text(), QString::fromUtf8(c.offsetItem));
        EXPECT_EQ(w->gridMenu()->actions().indexOf(w->item("NBizMemo").action()), 0);
        for (const char* name : {"btnBizMemo", "btnEdit", "NBizMemo"})
            EXPECT_FALSE(w->item(name).isEnabled()) << name;

        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w, words.headerNo), QStringList{QString::number(number)});
        for (const char* name : {"btnBizMemo", "btnEdit", "NBizMemo"})
            EXPECT_TRUE(w->item(name).isEnabled()) << name;

        w->item("N5").action()->trigger();
        EXPECT_EQ(listed(w, words.headerNo), QStringList{"90"});
        EXPECT_TRUE(w->item("btnEdit").isEnabled());

        // No offset under a condition: the link follows the empty list, "修改&E" keeps its state;
        // a run ("查询&Q") lists money again.
        w->AppendBaseFilter({QStringLiteral(" and ") + words.headerAmt + QStringLiteral(">? "), {100}});
        w->item("N5").action()->trigger();
        EXPECT_TRUE(listed(w, words.headerNo).isEmpty());
        EXPECT_FALSE(w->item("btnBizMemo").isEnabled());
        EXPECT_TRUE(w->item("btnEdit").isEnabled());
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w, words.headerNo), QStringList{QString::number(number)});

        w->grid()->setFocusedCell(0, 0);
        w->item("NBizMemo").action()->trigger();
        auto* link = qobject_cast<finance::TLedgerQuery*>(openWindow(c.linkKey));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(listed(link, words.headerNo), QStringList(3, QString::number(number)));
        QStringList docs = listed(link, words.ledgerDoc);
        std::sort(docs.begin(), docs.end());
        EXPECT_EQ(docs, (QStringList{"-1", "D1", "D2"}));
        EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join(QLatin1Char('\n')));
    }
}

// "修改&E" (and a double click) under its right: the entry modified in its reopened window, the list
// read again and standing on the entry, which the save numbered anew after the unit's last one.
TEST_F(PaymentQueries, ModifiedEntryFoundAgainOnItsNumber)
{
    struct Case {
        int side;
        const char* right;
        const char* other;  // a right that is not it
    };
    for (const Case& c : {Case{0, "VR", "BF"}, Case{1, "W3", "BE"}}) {
        const PaymentSide s = PaymentSides().at(c.side);
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        const int number = entries(s);
        ASSERT_GT(number, 0);
        // A second entry of money ahead of it in the list.
        ASSERT_EQ(write({QStringLiteral("insert into %1 (ComUnit_ID, %2, %3, %4, %5, Input_Man, %6) values "
                                        "('01', 5000, '%7', '2008-03-06', 10, 'ADMIN', 'A')")
                             .arg(words.headerTable, words.headerNo, words.headerPartner, words.headerDate, words.headerAmt,
                                  words.headerType, s.partner)}),
                  QString());
        finance::TPaymentQuery* w = openQuery(s);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->RunQuery());
        ASSERT_EQ(listed(w, words.headerNo).size(), 2);
        const int row = w->query()->locate(w->query()->fieldIndex(words.headerNo), QString::number(number));
        ASSERT_GE(row, 0);
        w->grid()->setFocusedCell(row, 0);

        int shown = 0;
        onShow = [&](W* entry) {
            ++shown;
            entry->eRemark->setText(QStringLiteral("改过"));
            messages.answer(IDYES);  // the remainder of 150 stays a prepayment
            FormDriver(entry).click(QStringLiteral("btnOK"));
        };
        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK1"), {QString::fromLatin1(c.other)}));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        messages.clear();
        w->btnEdit->click();
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(messages.texts(), QStringList{"权限不够，请与超级管理员联系！"});

        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK1"), {QString::fromLatin1(c.right)}));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        messages.clear();
        const QModelIndex cell = w->query()->index(w->grid()->focusedRow(), 0);
        emit w->grid()->view()->doubleClicked(cell);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        const QString savedNo = text(QStringLiteral("select %1 from %2 where ComUnit_ID='01' and Remark='改过'")
                                         .arg(words.headerNo, words.headerTable));
        EXPECT_EQ(savedNo, QStringLiteral("5001"));
        EXPECT_EQ(w->currentValue(words.headerNo), savedNo);
        EXPECT_EQ(w->currentValue(QStringLiteral("Remark")), QStringLiteral("改过"));
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        TDBVarUnit::DocSaved = false;
        onShow = nullptr;
        ASSERT_EQ(write({"delete from aOutMemo", "delete from aAuditor", "delete from aShouldGet", "delete from aSupplierPay",
                         "delete from aComeAmt", "delete from aGoAmt"}),
                  QString());
    }
}

// The summary's rows from its statement: receipts of any income type in the period (the whole end
// day), offset rows left out, other units apart; each filter narrows them.
class ReceiptSummary : public PaymentQueries {
protected:
    void SetUp() override
    {
        PaymentQueries::SetUp();
        ASSERT_EQ(write({"update aClient set ClientType_ID='01', Client_Property='零售' where Client_ID='C1'",
                         "update aClient set ClientType_ID='03', Client_Property='批发' where Client_ID='C2'",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('02', 'C1', '他店客户')"}),
                  QString());
        // id, unit, client, date, type, received, offset mark, seller
        const QStringList rows{
            "1, '01', 'C1', '2008-02-01 00:00:00', 1, 100, null, '甲'",
            "2, '01', 'C1', '2008-02-20 10:00:00', 4, 50, 'N', '甲'",
            "3, '01', 'C1', '2008-02-21 00:00:00', 1, 30, 'Y', '甲'",  // offset of the prepayment
            "4, '01', 'C1', '2008-03-10 18:30:00', 0, 7, null, '乙'",  // late on the end day
            "5, '01', 'C1', '2008-03-11 00:00:00', 1, 1000, null, '甲'",  // after the end
            "6, '01', 'C1', '2008-01-31 23:00:00', 1, 1000, null, '甲'",  // before the start
            "7, '01', 'C2', '2008-02-10 00:00:00', 2, 40, '', '甲'",
            "8, '02', 'C1', '2008-02-10 00:00:00', 1, 900, null, '甲'",  // another unit
        };
        QStringList sql;
        for (const QString& r : rows)
            sql << QStringLiteral("insert into aShouldGet (GetOrder_ID, ComUnit_ID, Get_ComName, sGet_Date, EarnType_ID, "
                                  "sReal_Amt, RidMark, Cs_Seller, sGet_Amt, Rid_Amt, OutListNo) values (")
                       + r + QStringLiteral(", 0, 0, '-1')");
        ASSERT_EQ(write(sql), QString());
    }

    // "category code name seller amount" per row, sorted.
    QStringList summary(const finance::ReceiptSummaryFilter& f)
    {
        const shared::SqlTerm s = finance::ReceiptSummarySql(f);
        QSqlQuery q(TMVarsSql::Connection());
        EXPECT_TRUE(q.prepare(s.sql)) << qPrintable(q.lastError().text());
        for (const QVariant& v : s.values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                            q.value(3).toString().trimmed())
                       .arg(q.value(5).toDouble());
        q.finish();
        out.sort();
        return out;
    }
};

TEST_F(ReceiptSummary, RowsOfThePeriodWithoutOffsets)
{
    struct Case {
        const char* what;
        std::function<void(finance::ReceiptSummaryFilter&)> set;
        QStringList rows;
    };
    const QList<Case> cases{
        {"period", {}, {"个人客户 C1 张三 乙 7", "个人客户 C1 张三 甲 150", "单位客户 C2 李四 甲 40"}},
        {"seller", [](auto& f) { f.seller = QStringLiteral("甲"); }, {"个人客户 C1 张三 甲 150", "单位客户 C2 李四 甲 40"}},
        {"property", [](auto& f) { f.property = QStringLiteral("批发"); }, {"单位客户 C2 李四 甲 40"}},
        {"category", [](auto& f) { f.categoryName = QStringLiteral("个人客户"); },
         {"个人客户 C1 张三 乙 7", "个人客户 C1 张三 甲 150"}},
        {"customer", [](auto& f) { f.client = QStringLiteral("C2"); }, {"单位客户 C2 李四 甲 40"}},
        {"one day", [](auto& f) { f.start = f.end = QDate(2008, 2, 21); }, {}},
        {"other unit", [](auto& f) { f.unit = QStringLiteral("02"); }, {" C1 他店客户 甲 900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finance::ReceiptSummaryFilter f{QStringLiteral("01"), QDate(2008, 2, 1), QDate(2008, 3, 10), {}, {}, {}, {}};
        if (c.set)
            c.set(f);
        EXPECT_EQ(summary(f), c.rows);
    }
}

// The window from its launcher: the default period, the date check, the category emptying the
// customer, a code looked up, the statistics enabling export and link, and the link's rows adding up
// to the row.
TEST_F(ReceiptSummary, WindowFiltersAndLink)
{
    shared::OpenQryComeSum(nullptr);
    auto* w = qobject_cast<finance::TQryComeSum_F*>(openWindow("QryComeSum_F"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户收款汇总表"));
    EXPECT_EQ(w->eStartDate->date(), QDate(2008, 2, 1));
    EXPECT_EQ(w->eEndDate->date(), QDate(2008, 3, 10));
    EXPECT_TRUE(w->eCo_Seller->isHidden());
    EXPECT_FALSE(w->grid()->isColumnVisible(w->grid()->columnIndex(QStringLiteral("Cs_Seller"))));
    for (QWidget* b : {static_cast<QWidget*>(w->btnSave), static_cast<QWidget*>(w->btnBizMemo)})
        EXPECT_FALSE(b->isEnabled());

    w->eStartDate->setDate(QDate(2008, 3, 11));
    messages.clear();
    EXPECT_FALSE(w->btnOKClick());
    EXPECT_EQ(messages.texts(), QStringList{"起始日期不能大于截至日期！"});
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_FALSE(w->query()->isOpen() && !w->query()->isEmpty());
    w->eStartDate->setDate(QDate(2008, 2, 1));
    messages.clear();

    w->eClient_ID->setText(QStringLiteral("C1"));
    EXPECT_EQ(w->eClient_Name->text(), QStringLiteral("张三"));
    w->eClientType_ID->setText(QStringLiteral("01"));
    EXPECT_EQ(w->eClientType_Name->text(), QStringLiteral("个人客户"));
    EXPECT_TRUE(w->eClient_ID->text().isEmpty());
    EXPECT_TRUE(w->eClient_Name->text().isEmpty());

    ASSERT_TRUE(w->btnOKClick());
    EXPECT_EQ(listed(w, QStringLiteral("Get_ComName")), (QStringList{"C1", "C1"}));
    for (const char* name : {"btnSave", "btnBizMemo", "NSaveExcel", "NPrint", "NLinkMemo"})
        EXPECT_TRUE(w->item(QString::fromLatin1(name)).isEnabled()) << name;

    const int row = w->query()->locate(w->query()->fieldIndex(QStringLiteral("Cs_Seller")), QStringLiteral("甲"));
    ASSERT_GE(row, 0);
    w->grid()->setFocusedCell(row, 0);
    w->btnBizMemo->click();
    auto* link = qobject_cast<finance::TQrySupplierGet_F*>(openWindow("QrySupplierGetLink_F"));
    ASSERT_NE(link, nullptr);
    QStringList ids = listed(link, QStringLiteral("GetOrder_ID"));
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1", "2", "4"}));  // every seller of the customer
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join(QLatin1Char('\n')));
}

} // namespace PRADOMI_TEST_FILE
