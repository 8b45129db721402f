// The receivables and payables queries on a real database: the list read as the display view would
// give it (settled documents too, with nothing owed), the ledger rows of the focused document
// following the focus and every key release, the document browsed and modified through its
// reopener, the launchers and buttons, and the embedded use.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/sales.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "finance/tqryneedpay_f.h"
#include "finance/tqryshouldget_f.h"
#include "finance_fixture.h"
#include "shared/launchers/querylauncher.h"
#include "support/hookstub.h"
#include "support/leanrows.h"
#include "support/openedwindows.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;
using finance::TDueQuery;
using shared::SqlTerm;

namespace {

// The rows of a statement by upper-case column name.
QList<QVariantMap> rowsOf(const SqlTerm& s)
{
    QList<QVariantMap> out;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(TMVarsSql::OpenSql(q, s.sql, s.values)) << qPrintable(s.sql);
    while (q.next()) {
        QVariantMap row;
        for (int c = 0; c < q.record().count(); ++c)
            row.insert(q.record().fieldName(c).toUpper(), q.value(c));
        out << row;
    }
    q.finish();
    return out;
}

// The documents a window lists, by number, sorted.
QStringList listed(const TDueQuery* w)
{
    QStringList out;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        out << w->query()->value(r, w->side().docField).toString().trimmed();
    std::sort(out.begin(), out.end());
    return out;
}

// The ledger keys below, in their order.
QStringList below(const TDueQuery* w)
{
    QStringList out;
    const TQueryModel* q = w->lowerQuery();
    if (!q->isOpen())
        return {QStringLiteral("closed")};
    for (int r = 0; r < q->rowCount(); ++r)
        out << q->value(r, w->side().rowKey).toString();
    return out;
}

void focusDocument(TDueQuery* w, const QString& number)
{
    const int row = w->query()->locate(w->query()->fieldIndex(w->side().docField), number);
    ASSERT_GE(row, 0) << qPrintable(number);
    w->grid()->setFocusedCell(row, 0);
}

} // namespace

// Unit 01: D1 settled (ledger rows 1 and 4), D2 open with nothing paid (row 2), D3 a partner of
// no name (a walk-in sale) or none (a stock-in without supplier), D4 of unit 02. Every document
// has two lines; the ledger also holds a prepayment row (5), never shown below.
class DueQueries : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        SysPara = TSysPara();
        SysPara.CheckedQryDate = QStringLiteral("N");
        TMVarsForms::OpenForms.clear();
        shared::SetLauncherScreenWidth(1280);
        for (const Side s : {Side::Receipt, Side::Payment}) {
            const bool sale = s == Side::Receipt;
            const QString c1 = sale ? "C1" : "S1", c2 = sale ? "C2" : "S2";
            addDocument(s, docNo(s, 1), c1, 100, 100, "01", 2, "2008-03-01");
            addDocument(s, docNo(s, 2), c2, 80, 0, "01", 2, "2008-03-05");
            addDocument(s, docNo(s, 3), sale ? c1 : QString(), 50, 0, "01", 2, "2008-03-06");
            addDocument(s, docNo(s, 4), c1, 70, 0, "02", 2, "2008-03-06");
            // D1's first row holds the receivable and 60 received, a second receipt 40.
            const finance::SettlementSide& d = side(s);
            ASSERT_EQ(write({QStringLiteral("update %1 set %2 = 60 where %3 = '%4'").arg(d.ledgerTable, d.ledgerReal, d.ledgerDoc, docNo(s, 1)),
                             ledgerRowSql(s, "01", c1, docNo(s, 1), 1, 0, 40, 0, QString(), "7")}),
                      QString());
            addPrepayment(s, c1, 30);
        }
        ASSERT_EQ(write({"update aOutMemo set Client_Name = (select Client_Name from aClient c where c.Client_ID = "
                         "aOutMemo.Client_ID2 and c.ComUnit_ID = '01'), ClientType_ID = '03', Client_Property = '批发'",
                         "update aOutMemo set Client_Name = '' where OutBase_No = 'XS3'",
                         "update cSupplierCom set S_Seller = '采购甲'"}),
                  QString());
    }
    void TearDown() override
    {
        CloseOpenedWindows();
        TMVarsForms::OpenForms.clear();
        shared::SetLauncherScreenWidth(0);
    }

    static QString docNo(Side s, int n) { return (s == Side::Receipt ? QStringLiteral("XS") : QStringLiteral("RK")) + QString::number(n); }

    static std::unique_ptr<TDueQuery> window(Side s)
    {
        TMVarsForms::NewFormTitle = s == Side::Receipt ? QStringLiteral("应收款查询") : QStringLiteral("应付款查询");
        std::unique_ptr<TDueQuery> w;
        if (s == Side::Receipt)
            w = std::make_unique<finance::TQryShouldGet_F>();
        else
            w = std::make_unique<finance::TQryNeedPay_F>();
        w->ApplyColumnVisibility();
        return w;
    }
};

// The lean list gives what the display view gives under the same conditions: every document of
// the unit with a partner, the settled one with nothing owed.
TEST_F(DueQueries, ListReadsWhatTheViewGives)
{
    struct Case {
        Side side;
        const char* view;
        SqlTerm filter;
        QStringList docs;
    };
    const QString saleView = "select distinct ClientType_Name,Client_Property,Client_ID2,Client_Name,Co_Seller,OutBase_No,"
                             "OShould_Amt,OReal_Amt,Owe_Amt,PerOut_Date from V_aOutMemo where RowNo=1 and Client_Name<>'' ";
    const QString stockInView = "select distinct InWare_No,In_Date,S_Seller,Supplier_Com,SupplierCom_Name,Should_Amt,"
                                "Real_Amt,Owe_Amt from V_aAuditor where aOrder_ID=1 and Supplier_Com<>'' ";
    const QList<Case> cases{
        {Side::Receipt, "sale", {}, {"XS1", "XS2"}},
        {Side::Receipt, "sale", {" and (PerOut_Date between ? and ?) ", {QDate(2008, 3, 2), QDate(2008, 3, 31)}}, {"XS2"}},
        {Side::Receipt, "sale", {" and Owe_Amt<>? ", {0}}, {"XS2"}},
        {Side::Receipt, "sale", {" and ClientType_Name=? and Input_Man=? ", {"单位客户", "录入员"}}, {"XS1", "XS2"}},
        {Side::Payment, "stock-in", {}, {"RK1", "RK2"}},
        {Side::Payment, "stock-in", {" and (In_Date between ? and ?) ", {QDate(2008, 3, 2), QDate(2008, 3, 31)}}, {"RK2"}},
        {Side::Payment, "stock-in", {" and SupplierCom_Name=? and S_Seller=? ", {"甲厂", "采购甲"}}, {"RK1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + c.filter.sql.toStdString());
        const SqlTerm lean = finance::DueListSql(c.side, "01", c.filter);
        const QString view = (c.side == Side::Receipt ? saleView : stockInView) + " and ComUnit_ID=? " + c.filter.sql;
        const QString key = c.side == Side::Receipt ? "OutBase_No" : "InWare_No";
        ExpectSameRowsAsView(lean.sql, view, lean.values, key);
        QStringList docs;
        for (const QVariantMap& row : rowsOf(lean))
            docs << row.value(key.toUpper()).toString().trimmed();
        std::sort(docs.begin(), docs.end());
        EXPECT_EQ(docs, c.docs);
    }
    // The settled documents: received in full, nothing owed.
    const SqlTerm sales = finance::DueListSql(Side::Receipt, "01", {" and OutBase_No=? ", {"XS1"}});
    const QList<QVariantMap> settledSale = rowsOf(sales);
    ASSERT_EQ(settledSale.size(), 1);
    for (const auto& [field, value] : {std::pair{"CLIENTTYPE_NAME", QVariant("单位客户")}, std::pair{"CLIENT_NAME", QVariant("张三")},
                                       std::pair{"OSHOULD_AMT", QVariant(100.0)}, std::pair{"OREAL_AMT", QVariant(100.0)},
                                       std::pair{"OWE_AMT", QVariant(0.0)}})
        EXPECT_EQ(settledSale[0].value(field).toString().trimmed(), value.toString()) << field;
    const SqlTerm stockIns = finance::DueListSql(Side::Payment, "01", {" and InWare_No=? ", {"RK1"}});
    const QList<QVariantMap> settledStockIn = rowsOf(stockIns);
    ASSERT_EQ(settledStockIn.size(), 1);
    for (const auto& [field, value] : {std::pair{"SUPPLIERCOM_NAME", QVariant("甲厂")}, std::pair{"S_SELLER", QVariant("采购甲")},
                                       std::pair{"SHOULD_AMT", QVariant(100.0)}, std::pair{"REAL_AMT", QVariant(100.0)},
                                       std::pair{"OWE_AMT", QVariant(0.0)}})
        EXPECT_EQ(settledStockIn[0].value(field).toString().trimmed(), value.toString()) << field;
}

// Each window lists the unit's documents, the settled one with 0 owed; the rows of the focused
// document stand below and follow the focus, a click and every key release (a row written
// meanwhile shows on the next release); an empty list closes them.
TEST_F(DueQueries, RowsBelowFollowTheFocus)
{
    for (const Side s : {Side::Receipt, Side::Payment}) {
        SCOPED_TRACE(s == Side::Receipt ? "receivables" : "payables");
        auto w = window(s);
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w.get()), QStringList({docNo(s, 1), docNo(s, 2)}));
        focusDocument(w.get(), docNo(s, 1));
        EXPECT_EQ(w->currentValue("Owe_Amt").toDouble(), 0.0);
        EXPECT_EQ(below(w.get()), QStringList({"1", "4"}));
        EXPECT_EQ(w->dxDBGrid2->columnCaption(0), "序号");

        focusDocument(w.get(), docNo(s, 2));
        EXPECT_EQ(below(w.get()), QStringList{"2"});
        // A receipt written meanwhile shows on the next key release, the focus unmoved.
        ASSERT_EQ(write({ledgerRowSql(s, "01", s == Side::Receipt ? "C2" : "S2", docNo(s, 2), 1, 0, 30, 0, QString(), "8")}),
                  QString());
        QTest::keyRelease(w->grid()->view(), Qt::Key_Shift);
        EXPECT_EQ(below(w.get()), QStringList({"2", "6"}));
        // The arrow keys move the focus and the rows with it.
        const int at = w->grid()->focusedRow();
        const int other = at == 0 ? 1 : 0;
        w->grid()->view()->setCurrentIndex(w->query()->index(at, 0));
        QTest::keyClick(w->grid()->view(), other > at ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(w->currentValue(w->side().docField), docNo(s, 1));
        EXPECT_EQ(below(w.get()), QStringList({"1", "4"}));

        shared::ConditionInput none = w->conditionInput();
        none.dateTicked = true;
        none.beginDate = QDate(2009, 1, 1);
        none.endDate = QDate(2009, 1, 31);
        w->conditions().AddCondition(none);
        ASSERT_TRUE(w->RunQuery());
        EXPECT_TRUE(w->query()->isEmpty());
        EXPECT_EQ(below(w.get()), QStringList{"closed"});
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

// Restricted operators see their own: under VT the documents they entered, under XF (receivables
// only) the sales they made.
TEST_F(DueQueries, OwnRecordsOnly)
{
    ASSERT_EQ(write({"update aOutMemo set Input_Man = '王五' where OutBase_No = 'XS1'",
                     "update aOutMemo set Co_Seller = '王五' where OutBase_No = 'XS2'",
                     "update aAuditor set Input_Man = '王五' where InWare_No = 'RK1'"}),
              QString());
    struct Case {
        Side side;
        bool vt, xf;
        const char* name;
        QStringList docs;
    };
    const QList<Case> cases{
        {Side::Receipt, true, false, "录入员", {"XS2"}},
        {Side::Receipt, false, true, "业务甲", {"XS1"}},
        {Side::Payment, true, false, "录入员", {"RK2"}},
        {Side::Payment, false, true, "业务甲", {"RK1", "RK2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.vt ? " VT" : " XF"));
        ASSERT_TRUE(SetTestOperator("OPR01", {"CH", "CG"}));
        CurOperator.Operator_Name = QString::fromUtf8(c.name);
        CurOperator.Power_VT = c.vt;
        CurOperator.Power_XF = c.xf;
        auto w = window(c.side);
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w.get()), c.docs);
    }
}

// The document of the focused line browsed or modified through its reopener under its right; a
// saved modification reads the list again, on the same document, with its rows below.
TEST_F(DueQueries, DocumentsThroughTheirReopeners)
{
    QStringList reopened;
    HookStub sale(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
        reopened << "sale " + row.value("OUTBASE_NO").toString().trimmed() + ' ' + mode;
        if (mode == 'E') {
            write({"update aOutMemo set OReal_Amt = 50 where OutBase_No = 'XS2' and RowNo = 1",
                   ledgerRowSql(Side::Receipt, "01", "C2", "XS2", 1, 0, 50, 0, QString(), "9")});
            TDBVarUnit::DocSaved = true;
        }
    });
    HookStub stockIn(hooks::purchasing::ReopenInMemo, [&](const QVariantMap& row, QChar mode) {
        reopened << "stock-in " + row.value("INWARE_NO").toString().trimmed() + ' ' + mode;
        if (mode == 'E') {
            write({"update aAuditor set Real_Amt = 50 where InWare_No = 'RK2' and aOrder_ID = 1",
                   ledgerRowSql(Side::Payment, "01", "S2", "RK2", 1, 0, 50, 0, QString(), "9")});
            TDBVarUnit::DocSaved = true;
        }
    });
    struct Case {
        Side side;
        const char* item;
        const char* caption;
        const char* right;
        const char* reopened;
    };
    const QList<Case> cases{
        {Side::Receipt, "NOutView", "浏览出库单", "CJ", "sale XS2 0"},
        {Side::Receipt, "NOutModify", "修改出库单", "BY", "sale XS2 E"},
        {Side::Payment, "NInView", "浏览入库单", "CI", "stock-in RK2 0"},
        {Side::Payment, "NInModify", "修改入库单", "BZ", "stock-in RK2 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(SetTestOperator("ADMIN", {}));
        auto w = window(c.side);
        QAction* action = w->item(c.item).action();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_LT(w->gridMenu()->actions().indexOf(action), 2);
        ASSERT_TRUE(w->RunQuery());
        focusDocument(w.get(), docNo(c.side, 2));

        reopened.clear();
        ASSERT_TRUE(SetTestOperator("OPR01", {c.side == Side::Receipt ? "CH" : "CG"}));
        messages.clear();
        w->runCommand(c.item);
        EXPECT_TRUE(reopened.isEmpty());
        EXPECT_EQ(messages.texts(), QStringList{"权限不够，请与超级管理员联系！"});

        ASSERT_TRUE(SetTestOperator("OPR01", {c.right}));
        messages.clear();
        action->trigger();
        EXPECT_EQ(reopened, QStringList{QString::fromLatin1(c.reopened)});
        const bool modified = QString::fromLatin1(c.reopened).endsWith('E');
        EXPECT_EQ(w->currentValue(w->side().docField), docNo(c.side, 2));
        EXPECT_EQ(w->currentValue("Owe_Amt").toDouble(), modified ? 30.0 : 80.0);
        EXPECT_EQ(below(w.get()), modified ? QStringList({"2", "6"}) : QStringList{"2"});
        EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
        if (modified)  // the next case starts from the stored state again
            ASSERT_EQ(write({c.side == Side::Receipt ? "delete from aShouldGet where ComeNo = 9" : "delete from aSupplierPay where GoNo = 9",
                             c.side == Side::Receipt ? "update aOutMemo set OReal_Amt = 0 where OutBase_No = 'XS2'"
                                                     : "update aAuditor set Real_Amt = 0 where InWare_No = 'RK2'"}),
                      QString());
    }
}

// Through their launchers: the real windows under their keys and captions, the seller column and
// condition only under ViewSeller with the seller word as caption, the receivables' two buttons
// opening their windows and its menu without hiding or locking columns; the payables sorted by
// supplier.
TEST_F(DueQueries, OpenedByTheirLaunchers)
{
    SysPara.ViewSeller = QStringLiteral("N");
    shared::OpenQryShouldGet(nullptr);
    auto* get = OpenedWindow<finance::TQryShouldGet_F>("QryShouldGet_F");
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->windowTitle(), "应收款查询");
    EXPECT_FALSE(get->grid()->isColumnVisible(get->grid()->columnIndex("Co_Seller")));
    EXPECT_FALSE(get->offeredCaptions().contains("业务员"));
    for (const char* hidden : {"NHideField", "NFixCol", "NViewFixCol"})
        EXPECT_FALSE(get->item(hidden).isVisible()) << hidden;
    EXPECT_TRUE(get->item("NViewAllField").isVisible());
    for (const auto& [button, caption, key] : {std::tuple{get->btnSupplyStat, "客户欠款表&P", "SupplyStat_F"},
                                               std::tuple{get->btnComSun, "客户收款汇总表&P", "QryComeSum_F"}}) {
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        button->click();
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(key)) << key;
    }

    shared::OpenQryNeedPay(nullptr);
    auto* pay = OpenedWindow<finance::TQryNeedPay_F>("QryNeedPay_F");
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->windowTitle(), "应付款查询");
    EXPECT_TRUE(pay->item("NHideField").isVisible());
    EXPECT_EQ(pay->offeredCaptions(), QStringList({"供应商编号", "供应商", "采购员", "业务单号", "业务日期", "应付金额", "实付金额", "欠款"}));

    SysPara.ViewSeller = QStringLiteral("Y");
    SysPara.SellerTitle = QStringLiteral("导购");
    auto w = window(Side::Receipt);
    EXPECT_TRUE(w->grid()->isColumnVisible(w->grid()->columnIndex("Co_Seller")));
    EXPECT_TRUE(w->offeredCaptions().contains("导购"));
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

// Embedded in a host's panel: no condition panel, no lower grid, no splitter; the host's date
// condition on the stored base SQL holds for every later query, and the rows are still read.
TEST_F(DueQueries, EmbeddedWithoutTheRowsBelow)
{
    for (const Side s : {Side::Receipt, Side::Payment}) {
        SCOPED_TRACE(s == Side::Receipt ? "receivables" : "payables");
        QWidget panel;
        TDueQuery* w = window(s).release();  // the panel owns it once embedded
        const QString dateField = s == Side::Receipt ? "PerOut_Date" : "In_Date";
        w->EmbedIn(&panel, {" and " + dateField + ">=? ", {QDate(2008, 3, 2)}});
        EXPECT_EQ(w->parentWidget(), &panel);
        for (QWidget* hidden : {static_cast<QWidget*>(w->Panel1), static_cast<QWidget*>(w->dxDBGrid2), w->SplitterVertical})
            EXPECT_TRUE(hidden->isHidden()) << qPrintable(hidden->objectName());
        EXPECT_EQ(w->findChild<QWidget*>("SplitterVertical"), w->SplitterVertical);
        EXPECT_EQ(listed(w), QStringList{docNo(s, 2)});
        EXPECT_EQ(below(w), QStringList{"2"});
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w), QStringList{docNo(s, 2)});
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

} // namespace PRADOMI_TEST_FILE
