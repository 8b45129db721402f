// The income and expense query windows offscreen on a real database: the six openers over the real
// windows, the kind filter of each mode and the own-records restrictions (also on the result an
// opener passes), the balance column of the other-money mode, rows tied to no document, the sales
// and stock-in documents browsed and modified from a row, the two statement buttons and the
// embedded use.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/sales.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "finance/tqrysupplierget_f.h"
#include "finance_fixture.h"
#include "finance/tqrysupplierpay_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/querylauncher.h"
#include "support/hookstub.h"
#include "support/openedwindows.h"
#include "support/operatorrights.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using finance::TLedgerQuery;
using finance::TQrySupplierGet_F;
using finance::TQrySupplierPay_F;
using shared::SqlTerm;

namespace {

// Income rows of unit 01: 1 a sale's receipt (entered by 张三, seller 李四), 2 a sale nothing was
// received on, 3 a prepayment of receipt 7 with 20 of its 50 offset, 4 an opening balance; 5 of
// unit 02. Expense rows mirror them (1 with an empty offset), 5 of unit 02 with an empty offset.
const QStringList kRows = {
    "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('02', '分店')",
    "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C1', '客户甲')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '维生素', 'Y')",
    "insert into aShouldGet (ComUnit_ID, GetOrder_ID, EarnType_ID, OutListNo, Get_ComName, sGet_Date, sGet_Amt, "
    "sReal_Amt, Rid_Amt, Input_Man, Cs_Seller, ComeNo, GetRemark) values "
    "('01', 1, 1, 'CK1', 'C1', '2026-12-01', 100, 100, 0, '张三', '李四', 7, '')",
    "insert into aShouldGet (ComUnit_ID, GetOrder_ID, EarnType_ID, OutListNo, Get_ComName, sGet_Date, sGet_Amt, "
    "sReal_Amt, Rid_Amt, Input_Man, Cs_Seller) values ('01', 2, 1, 'CK2', 'C1', '2026-12-02', 60, 0, 0, '王五', '张三')",
    "insert into aShouldGet (ComUnit_ID, GetOrder_ID, EarnType_ID, OutListNo, Get_ComName, sGet_Date, sGet_Amt, "
    "sReal_Amt, Rid_Amt, Input_Man, Cs_Seller, ComeNo) values "
    "('01', 3, 4, '-1', 'C1', '2026-12-03', 0, 50, 20, '王五', '王五', 7)",
    "insert into aShouldGet (ComUnit_ID, GetOrder_ID, EarnType_ID, OutListNo, Get_ComName, sGet_Date, sGet_Amt, "
    "sReal_Amt, Rid_Amt, Input_Man, Cs_Seller) values ('01', 4, 0, '-1', 'C1', '2026-11-20', 80, 0, 0, '张三', '张三')",
    "insert into aShouldGet (ComUnit_ID, GetOrder_ID, EarnType_ID, OutListNo, Get_ComName, sGet_Date, sGet_Amt, "
    "sReal_Amt, Rid_Amt, Input_Man, Cs_Seller) values ('02', 5, 1, 'CK9', 'C1', '2026-12-01', 10, 10, 0, '张三', '张三')",
    "insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Date, sPay_Amt, pReal_Amt, "
    "Input_Man, GoNo) values ('01', 1, 1, 'RK1', 'S1', '2026-12-01', 60, 60, '张三', 3)",
    "insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Date, sPay_Amt, pReal_Amt, "
    "Rid_Amt2, Input_Man) values ('01', 2, 1, 'RK2', 'S1', '2026-12-02', 30, 0, 0, '王五')",
    "insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Date, sPay_Amt, pReal_Amt, "
    "Rid_Amt2, Input_Man, GoNo) values ('01', 3, 5, '-1', 'S1', '2026-12-03', 0, 40, 10, '王五', 3)",
    "insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Date, sPay_Amt, pReal_Amt, "
    "Rid_Amt2, Input_Man) values ('01', 4, 0, '-1', 'S1', '2026-11-20', 70, 0, 0, '张三')",
    "insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Date, sPay_Amt, pReal_Amt, "
    "Input_Man) values ('02', 5, 1, 'RK9', 'S1', '2026-12-01', 5, 5, '张三')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, Client_ID2, PerOut_Num) "
    "values ('01', 11, 1, 'CK1', 'G1', 'C1', 2)",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, In_Num, "
    "Out_Num, Back_Num, Unit_Price, Supplier_Com, In_Date, Real_Amt) values "
    "('01', 21, 'RK1', 1, 1, 'G1', 1, 6, 0, 0, 10, 'S1', '2026-12-01', 60)",
};

using Opener = void (*)(const SqlTerm&, QWidget*);

// The keys of the listed rows, ascending.
QList<int> listed(const TLedgerQuery* w)
{
    QList<int> out;
    const TQueryModel* q = w->query();
    for (int r = 0; r < q->rowCount(); ++r)
        out << q->value(r, w->side().keyField).toInt();
    std::sort(out.begin(), out.end());
    return out;
}

TLedgerQuery* openWindow(const QString& key)
{
    return TMVarsForms::OpenForms.contains(key) ? OpenedWindow<TLedgerQuery>(key) : nullptr;
}

bool columnShown(const TLedgerQuery* w, const char* field)
{
    const int c = w->grid()->columnIndex(QString::fromLatin1(field));
    return c >= 0 && w->grid()->isColumnVisible(c);
}

void focusKey(TLedgerQuery* w, int key)
{
    const int row = w->query()->locate(w->query()->fieldIndex(w->side().keyField), QString::number(key));
    ASSERT_GE(row, 0) << key;
    w->grid()->setFocusedCell(row, 0);
}

} // namespace

class IncomeQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_EQ(sqlrows::write(db, kRows), QString());
        SysPara = TSysPara();
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.CheckedQryDate = QStringLiteral("N");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        asOperator({});
        TMVarsForms::OpenForms.clear();
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        CloseLaunchedWindows();
        shared::SetLauncherScreenWidth(0);
    }

    // 张三, holding the rights (ADMIN, holding every right, when none are given) and restricted
    // to his own rows under VT and XF.
    void asOperator(const QStringList& rights, bool vt = false, bool xf = false)
    {
        ASSERT_TRUE(SetTestOperator(rights.isEmpty() ? QStringLiteral("ADMIN") : QStringLiteral("OPR01"), rights));
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_VT = vt;
        CurOperator.Power_XF = xf;
    }

    template <typename W>
    std::unique_ptr<W> window(const QString& caption, const char* mode)
    {
        TMVarsForms::NewFormTitle = caption;
        auto w = std::make_unique<W>();
        w->setOpenMode(QString::fromLatin1(mode));
        w->ApplyColumnVisibility();
        return w;
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// Each opener over its real window: refused without its right; with it, the caption and key, the
// mode, the first result of the caller's condition (any kind of row), the hidden buttons, and a
// second call that the memo and other modes ignore and the link modes show.
TEST_F(IncomeQueries, SixOpenersOverTheRealWindows)
{
    struct Case {
        Opener open;
        const char* key;
        const char* caption;
        const char* mode;
        const char* right;
        bool income;
        bool hidesStatements;
        bool followsEachCall;
    };
    const QList<Case> cases{
        {shared::OpenQrySupplierGetMemo, "QrySupplierGetMemo_F", "实收明细查询", "A", "CH", true, false, false},
        {shared::OpenQrySupplierGetOther, "QrySupplierGetOther_F", "其它款项查询", "B", "CH", true, true, false},
        {shared::OpenQrySupplierGetLink, "QrySupplierGetLink_F", "关联业务明细", "A", "CH", true, true, true},
        {shared::OpenQrySupplierPayMemo, "QrySupplierPayMemo_F", "实付明细查询", "A", "CG", false, false, false},
        {shared::OpenQrySupplierPayOther, "QrySupplierPayOther_F", "其它支出款项查询", "B", "CG", false, false, false},
        {shared::OpenQrySupplierPayLink, "QrySupplierPayLink_F", "关联实付业务明细", "A", "CG", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        // Receipt 7 / payment 3: a document row and a prepayment, whatever the mode.
        const SqlTerm first = c.income ? SqlTerm{QStringLiteral(" and ComeNo=? "), {7}} : SqlTerm{QStringLiteral(" and GoNo=? "), {3}};
        const SqlTerm second = c.income ? SqlTerm{QStringLiteral(" and GetOrder_ID=? "), {4}}
                                        : SqlTerm{QStringLiteral(" and ListNo=? "), {4}};

        asOperator({c.income ? "CG" : "CH"});
        msgs.clear();
        c.open(first, nullptr);
        EXPECT_EQ(openWindow(key), nullptr);
        EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});

        asOperator({QString::fromLatin1(c.right)});
        msgs.clear();
        c.open(first, nullptr);
        TLedgerQuery* w = openWindow(key);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.income ? qobject_cast<TQrySupplierGet_F*>(w) != nullptr : qobject_cast<TQrySupplierPay_F*>(w) != nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->openMode(), QString::fromLatin1(c.mode));
        EXPECT_EQ(listed(w), QList<int>({1, 3}));
        for (const char* button : {"btnSupplyStat", "btnComSun"}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
            EXPECT_EQ(b != nullptr, c.income) << button;
            if (b)
                EXPECT_EQ(b->isHidden(), c.hidesStatements) << button;
        }
        c.open(second, nullptr);
        EXPECT_EQ(openWindow(key), w);
        EXPECT_EQ(listed(w), c.followsEachCall ? QList<int>{4} : QList<int>({1, 3}));
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    }
}

// The kind of row each mode lists (a sale's row with nothing received in neither), under the own-
// records restrictions: VT the operator's entries, XF (income only) his sales; the result an opener
// passes is restricted too. Every expense query first turns the unit's empty offsets into 0.
TEST_F(IncomeQueries, ModesAndOwnRecords)
{
    struct Case {
        bool income;
        const char* mode;
        bool vt, xf;
        QList<int> rows;
    };
    const QList<Case> cases{
        {true, "A", false, false, {1}},   {true, "B", false, false, {3, 4}}, {true, "A", true, false, {1}},
        {true, "B", true, false, {4}},    {true, "A", false, true, {}},      {true, "B", false, true, {4}},
        {false, "A", false, false, {1}},  {false, "B", false, false, {3, 4}}, {false, "B", true, false, {4}},
        {false, "B", false, true, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.income ? "income " : "expense ") + c.mode + (c.vt ? " VT" : "") + (c.xf ? " XF" : ""));
        asOperator({}, c.vt, c.xf);
        std::unique_ptr<TLedgerQuery> w;
        if (c.income)
            w = window<TQrySupplierGet_F>(QStringLiteral("实收明细查询"), c.mode);
        else
            w = window<TQrySupplierPay_F>(QStringLiteral("实付明细查询"), c.mode);
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w.get()), c.rows);
    }
    EXPECT_EQ(sqlrows::texts(db, "select case when Rid_Amt2 is null then 'null' else cast(cast(Rid_Amt2 as integer) as varchar(20)) end "
                               "from aSupplierPay order by ListNo"),
              QStringList({"0", "0", "10", "0", "null"}));

    struct First {
        Opener open;
        const char* key;
        bool vt, xf;
        QList<int> rows;
    };
    const SqlTerm receipt{QStringLiteral(" and ComeNo=? "), {7}}, payment{QStringLiteral(" and GoNo=? "), {3}};
    const QList<First> firsts{
        {shared::OpenQrySupplierGetLink, "QrySupplierGetLink_F", true, false, {1}},
        {shared::OpenQrySupplierGetMemo, "QrySupplierGetMemo_F", false, true, {}},
        {shared::OpenQrySupplierPayLink, "QrySupplierPayLink_F", true, false, {1}},
        {shared::OpenQrySupplierPayOther, "QrySupplierPayOther_F", false, true, {1, 3}},
    };
    for (const First& f : firsts) {
        SCOPED_TRACE(f.key);
        asOperator({}, f.vt, f.xf);
        f.open(QString::fromLatin1(f.key).contains(QLatin1String("Get")) ? receipt : payment, nullptr);
        TLedgerQuery* w = openWindow(QString::fromLatin1(f.key));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(listed(w), f.rows);
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
}

// The prepayment balance is a column and a condition of the other-money mode only, also after
// "显示所有列", which leaves the unit's columns of the expense query hidden; the seller shows only
// under ViewSeller.
TEST_F(IncomeQueries, BalanceColumnOnlyInTheOtherMode)
{
    struct Case {
        Opener open;
        const char* key;
        const char* balanceCaption;
        bool other;
    };
    const QList<Case> cases{
        {shared::OpenQrySupplierGetMemo, "QrySupplierGetMemo_F", "预收余额", false},
        {shared::OpenQrySupplierGetOther, "QrySupplierGetOther_F", "预收余额", true},
        {shared::OpenQrySupplierGetLink, "QrySupplierGetLink_F", "预收余额", false},
        {shared::OpenQrySupplierPayMemo, "QrySupplierPayMemo_F", "预付余额", false},
        {shared::OpenQrySupplierPayOther, "QrySupplierPayOther_F", "预付余额", true},
        {shared::OpenQrySupplierPayLink, "QrySupplierPayLink_F", "预付余额", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.open({}, nullptr);
        TLedgerQuery* w = openWindow(QString::fromLatin1(c.key));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(columnShown(w, "Odd_Amt"), c.other);
        EXPECT_EQ(w->offeredCaptions().contains(QString::fromUtf8(c.balanceCaption)), c.other);
        w->grid()->setColumnVisible(w->grid()->columnIndex(QStringLiteral("Odd_Amt")), false);
        w->item(QStringLiteral("NViewAllField")).action()->trigger();
        EXPECT_EQ(columnShown(w, "Odd_Amt"), c.other);
        EXPECT_TRUE(columnShown(w, "Remain_Amt"));
        for (const char* unitColumn : {"ComUnit_ID", "ComUnit_Name", "Supplier_Com"})
            EXPECT_FALSE(columnShown(w, unitColumn)) << unitColumn;
        const bool income = QString::fromLatin1(c.key).contains(QLatin1String("Get"));
        EXPECT_EQ(w->offeredCaptions().contains(QStringLiteral("单位名称")), false);
        EXPECT_EQ(w->offeredCaptions().contains(QStringLiteral("业务员")), false);
        if (income)
            EXPECT_FALSE(columnShown(w, "Cs_Seller"));
    }
    SysPara.ViewSeller = QStringLiteral("Y");
    auto w = window<TQrySupplierGet_F>(QStringLiteral("实收明细查询"), "A");
    EXPECT_TRUE(columnShown(w.get(), "Cs_Seller"));
    EXPECT_TRUE(w->offeredCaptions().contains(QStringLiteral("业务员")));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
}

// A row tied to no document shows no number and its document commands do nothing; from a sale's or
// a stock-in's row the document is browsed or modified under its right, in the grid menu ahead of
// the family's items; a modification saved reads the list again on the same row.
TEST_F(IncomeQueries, DocumentsFromARow)
{
    QStringList reopened;
    HookStub sale(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
        reopened << QStringLiteral("sale ") + row.value(QStringLiteral("OUTBASE_NO")).toString() + QLatin1Char(' ') + mode;
        if (mode == QLatin1Char('E')) {
            sqlrows::write(db, {"update aShouldGet set GetRemark='改过' where GetOrder_ID=1"});
            TDBVarUnit::DocSaved = true;
        }
    });
    HookStub stockIn(hooks::purchasing::ReopenInMemo, [&](const QVariantMap& row, QChar mode) {
        reopened << QStringLiteral("stock-in ") + row.value(QStringLiteral("INWARE_NO")).toString() + QLatin1Char(' ') + mode;
        if (mode == QLatin1Char('E')) {
            sqlrows::write(db, {"update aSupplierPay set SupRemark='改过' where ListNo=1"});
            TDBVarUnit::DocSaved = true;
        }
    });
    struct Case {
        bool income;
        const char* item;
        const char* caption;
        const char* right;
        const char* reopened;  // from the document's row
    };
    const QList<Case> cases{
        {true, "NOutView", "浏览出库单", "CJ", "sale CK1 0"},
        {true, "NOutModify", "修改出库单", "BY", "sale CK1 E"},
        {false, "NInView", "浏览入库单", "CI", "stock-in RK1 0"},
        {false, "NInModify", "修改入库单", "BZ", "stock-in RK1 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        asOperator({});
        std::unique_ptr<TLedgerQuery> w;
        if (c.income)
            w = window<TQrySupplierGet_F>(QStringLiteral("其它款项查询"), "");
        else
            w = window<TQrySupplierPay_F>(QStringLiteral("其它支出款项查询"), "");
        const QString item = QString::fromLatin1(c.item);
        QAction* action = w->item(item).action();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_LT(w->gridMenu()->actions().indexOf(action), 2);
        EXPECT_FALSE(action->isEnabled());
        ASSERT_TRUE(w->RunQuery());
        EXPECT_TRUE(action->isEnabled());

        // The prepayment's row: no number shown, nothing reopened.
        reopened.clear();
        focusKey(w.get(), 3);
        const QString docField = w->side().docField;
        const QModelIndex at = w->query()->index(w->grid()->focusedRow(), w->query()->fieldIndex(docField));
        auto* shown = qobject_cast<QStyledItemDelegate*>(w->grid()->view()->itemDelegateForIndex(at));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->displayText(w->query()->data(at), QLocale()), QString());
        w->runCommand(item);
        EXPECT_TRUE(reopened.isEmpty());
        const QModelIndex linked = w->query()->index(w->query()->locate(w->query()->fieldIndex(docField),
                                                                        c.income ? QStringLiteral("CK1") : QStringLiteral("RK1")),
                                                     at.column());
        EXPECT_EQ(shown->displayText(w->query()->data(linked), QLocale()), c.income ? "CK1" : "RK1");

        // Refused without the right.
        focusKey(w.get(), 1);
        asOperator({c.income ? "CH" : "CG"});
        msgs.clear();
        w->runCommand(item);
        EXPECT_TRUE(reopened.isEmpty());
        EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});

        asOperator({QString::fromLatin1(c.right)});
        msgs.clear();
        action->trigger();
        EXPECT_EQ(reopened, QStringList{QString::fromLatin1(c.reopened)});
        const QString remark = c.income ? QStringLiteral("GetRemark") : QStringLiteral("SupRemark");
        const bool modified = QString::fromLatin1(c.reopened).endsWith(QLatin1Char('E'));
        EXPECT_EQ(w->currentValue(remark), modified ? QStringLiteral("改过") : QString());
        EXPECT_EQ(w->currentValue(w->side().keyField), QStringLiteral("1"));
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    }
}

// The income query's buttons open the client debt table and the client receipts summary through
// their launchers.
TEST_F(IncomeQueries, StatementButtonsOpenTheirWindows)
{
    auto w = window<TQrySupplierGet_F>(QStringLiteral("实收明细查询"), "A");
    struct Case {
        QPushButton* button;
        const char* caption;
        const char* key;
    };
    for (const Case& c : {Case{w->btnSupplyStat, "客户欠款表&P", "SupplyStat_F"},
                          Case{w->btnComSun, "客户收款汇总表&P", "QryComeSum_F"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        c.button->click();
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(QString::fromLatin1(c.key)));
    }
}

// Embedded in a host's panel without its condition panel: mode 'A' and a date condition on the
// stored base SQL, which every later query starts from.
TEST_F(IncomeQueries, EmbeddedWithADateCondition)
{
    struct Case {
        bool income;
        const char* dateField;
        QList<int> rows;
    };
    for (const Case& c : {Case{true, "sGet_Date", {1}}, Case{false, "sPay_Date", {1}}}) {
        SCOPED_TRACE(c.dateField);
        QWidget panel;
        std::unique_ptr<TLedgerQuery> owned;
        if (c.income)
            owned = std::make_unique<TQrySupplierGet_F>();
        else
            owned = std::make_unique<TQrySupplierPay_F>();
        TLedgerQuery* w = owned.release();  // the panel owns it once embedded
        w->setOpenMode(QStringLiteral("A"));
        const SqlTerm dated{QStringLiteral(" and ") + QLatin1String(c.dateField) + QStringLiteral(">=? "),
                            {QDate(2026, 12, 1)}};
        w->EmbedIn(&panel, dated);
        EXPECT_EQ(w->parentWidget(), &panel);
        EXPECT_TRUE(w->Panel1->isHidden());
        EXPECT_EQ(listed(w), c.rows);
        EXPECT_TRUE(w->baseSql().sql.contains(QLatin1String(c.dateField)));
        // Back to mode B: the date still holds (the opening balance of 11-20 stays out).
        w->setOpenMode(QStringLiteral("B"));
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w), QList<int>{3});
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
}

} // namespace PRADOMI_TEST_FILE
