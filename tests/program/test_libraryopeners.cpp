// The finance, invoice and tool-window openers, with the rows that shared (for the finance windows
// not built yet and its own tools), purchasing and admin declare: payment entry, the income and
// expense queries and their conditions, the invoice dialogs with their refusals and rows, the points
// query, the parameter dialog and the calculators.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "core/grid/tquerymodel.h"
#include "core/hooks/admin.h"
#include "core/hooks/finance.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/tmvars_forms.h"
#include "shared/launchers/financeopeners.h"
#include "shared/query/tqueryform.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/librarystandins.h"
#include "support/openedwindows.h"
#include "admin/register.h"
#include "finance/incomequeries.h"
#include "finance/tsaleinvoice_f.h"
#include "sales/register.h"
#include "shared/launchers_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;
using namespace launchfix;

namespace {

// Payments 1 and 2 in unit "01", 3 in "02"; sales lines: 7 of client C1, barred from invoices; 8
// a return of C2; 9 of C2 with two invoices.
const QStringList kRows = {
    "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, pReal_Amt) values ('01', 1, 'S1', 10)",
    "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, pReal_Amt) values ('01', 2, 'S1', 20)",
    "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, pReal_Amt) values ('02', 3, 'S1', 30)",
    "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Un_Invoice) values ('01', 'C1', '客户甲', 'Y')",
    "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C2', '客户乙')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '维生素', '100片', 'Y')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, Client_ID2, PerOut_Num, oBillType_ID) "
    "values ('01', 7, 'CK7', 'G1', 'C1', 4, 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, Client_ID2, PerOut_Num, oBillType_ID) "
    "values ('01', 8, 'CK8', 'G1', 'C2', -2, 4)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, Client_ID2, PerOut_Num) "
    "values ('01', 9, 'CK9', 'G1', 'C2', 5)",
    "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, InVoice_Date, InVoice_Num, Sale_InVoiceNo, "
    "InVoice_Man, Remark, InVoice_Type) values ('01', 9, 1, 'CK9', '2026-03-02', 2, 'FP1', '张三', '先开', '增值税')",
    "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, InVoice_Date, InVoice_Num, Sale_InVoiceNo, "
    "InVoice_Man) values ('01', 9, 2, 'CK9', '2026-03-05', 1.5, 'FP2', '李四')",
};

class FinanceOpeners : public LauncherDatabaseTest {
protected:
    // The invoice dialogs' opener steps are watched on a placeholder.
    FinanceOpeners() : LauncherDatabaseTest(kRows) { ReplaceByStandIns({"TSaleInvoice_F"}); }
    void TearDown() override
    {
        admin::registerAdmin();  // the parameter dialog's factory, given way to a stand-in
        sales::registerSales();  // and the points query's
        finance::declareSaleInvoice();  // and the sales invoice dialog's
        CloseOpenedWindows();
        LauncherDatabaseTest::TearDown();
    }
};

// Both query windows stood in for by one member over the expense view, so that one set of rows serves
// the openers of both.
class TPayQry_F : public TQueryForm {
public:
    // Static because the constructor calls it for the base class argument, before the object
    // exists. The class name is the part that varies; SQL and fields are the same for both
    // registered names.
    static QueryDeclaration declare(const QString& cls)
    {
        QueryDeclaration d;
        d.formName = cls;
        d.baseSql = QStringLiteral(" select * from V_aSupplierPay where 1=1 ");
        d.fields = {{QStringLiteral("ListNo"), QStringLiteral("序号"), FieldKind::Number}};
        return d;
    }
    // Commands and the OpenMode property are set up before FormCreate. The two buttons do nothing
    // when pressed; they exist so that a test can see which of them an opener hides.
    TPayQry_F(const QString& cls, QWidget* parent) : TQueryForm(declare(cls), parent)
    {
        addCommand(QStringLiteral("btnSupplyStat"), QStringLiteral("客户欠款表&P"), [] {});
        addCommand(QStringLiteral("btnComSun"), QStringLiteral("客户收款汇总表&P"), [] {});
        setProperty("OpenMode", QString());  // the mode letter the opener sets
        FormCreate();
    }
    // Values come back in the order the query delivered them. The base select has no order by, so
    // a caller expecting several rows should sort first.
    QStringList listNos() const
    {
        QStringList out;
        for (int r = 0; r < query()->rowCount(); ++r)
            out << query()->value(r, QStringLiteral("ListNo")).toString();
        return out;
    }
};

class PayQueryForms {
public:
    PayQueryForms()
    {
        // The factory captures cls by value, since it runs long after the loop variable is gone.
        // Both names build the same class, each with its own form name.
        for (const QString cls : {QStringLiteral("TQrySupplierGet_F"), QStringLiteral("TQrySupplierPay_F")})
            FormRegistry::registerForm(cls, [cls](QWidget* owner) { return new TPayQry_F(cls, owner); });
    }
    // The finance library's windows back for the tests that follow.
    ~PayQueryForms() { finance::declareIncomeQueries(); }
};

// Looks for a top-level window whose openKey property matches and whose key is still listed in
// OpenForms, so a widget that has lost its entry doesn't count as open. Returns null when there is
// none, or when the window found isn't a TPayQry_F.
TPayQry_F* openQuery(const char* key)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("openKey").toString() == QLatin1String(key) && TMVarsForms::OpenForms.contains(QLatin1String(key)))
            return dynamic_cast<TPayQry_F*>(w);
    return nullptr;
}

// The number travels as a bound value beside the SQL text, the shape in which the openers take a
// condition: listNo(2) is " and ListNo=? " with the value 2.
SqlTerm listNo(int n) { return {QStringLiteral(" and ListNo=? "), {n}}; }

} // namespace

TEST_F(FinanceOpeners, PaymentEntryStartsANewEntryOnce)
{
    StandIn in(QStringLiteral("TSupplyIn_F"));
    StandIn go(QStringLiteral("TGoAmt_F"));
    struct Case {
        std::function<void()> open;
        const char* key;
        const char* caption;
        const char* newCaption;
    };
    for (const Case& c : {Case{[] { hooks::finance::OpenSupplyIn(); }, "SupplyIn_F", "来款录入", "收款&A"},
                          Case{[] { hooks::finance::OpenGoAmt(); }, "GoAmt_F", "付款录入", "付款&A"}}) {
        SCOPED_TRACE(c.key);
        c.open();
        ASSERT_TRUE(TMVarsForms::OpenForms.contains(QLatin1String(c.key)));
        QWidget* w = nullptr;
        // The window is found through its openKey property because the opener returns nothing. The
        // pointer stays valid until the delete below.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->property("openKey").toString() == QLatin1String(c.key))
                w = t;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        // One press after the first call and still one after the second shows that bringing an
        // open window forward doesn't start another entry, which could discard what the user had
        // typed.
        EXPECT_EQ(qobject_cast<TPlaceholderForm*>(w)->newPressed(), 1);
        EXPECT_EQ(child<QPushButton>(w, "btnAdd")->text(), QString::fromUtf8(c.newCaption));
        c.open();  // only brought forward
        EXPECT_EQ(qobject_cast<TPlaceholderForm*>(w)->newPressed(), 1);
        // Deleting the window must also remove its key; a key left behind would make the next open
        // call look for a window that no longer exists.
        delete w;
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(QLatin1String(c.key)));
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// A second detail query keeps its first condition; a link query shows each caller's payment.
TEST_F(FinanceOpeners, DetailKeepsItsConditionLinkTakesTheNew)
{
    PayQueryForms forms;
    OpenQrySupplierGetMemo(listNo(1));
    TPayQry_F* memo = openQuery("QrySupplierGetMemo_F");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->windowTitle(), "实收明细查询");
    EXPECT_EQ(memo->property("OpenMode").toString(), "A");
    EXPECT_EQ(memo->listNos(), QStringList{"1"});
    EXPECT_FALSE(child(memo, "btnSupplyStat")->isHidden());
    // Asks for payment 2 while the window shows payment 1. The same window and the unchanged row 1
    // prove that the second condition is dropped rather than applied or added.
    OpenQrySupplierGetMemo(listNo(2));
    EXPECT_EQ(openQuery("QrySupplierGetMemo_F"), memo);
    EXPECT_EQ(memo->listNos(), QStringList{"1"});

    OpenQrySupplierGetLink(listNo(1));
    TPayQry_F* link = openQuery("QrySupplierGetLink_F");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->windowTitle(), "关联业务明细");
    EXPECT_EQ(link->listNos(), QStringList{"1"});
    EXPECT_TRUE(child(link, "btnSupplyStat")->isHidden());
    // Same sequence as with the detail query but the opposite result: the window is reused, yet it
    // is queried again, so row 1 gives way to row 2.
    OpenQrySupplierGetLink(listNo(2));
    EXPECT_EQ(openQuery("QrySupplierGetLink_F"), link);
    EXPECT_EQ(link->listNos(), QStringList{"2"});

    // The unit's payments only; "other" is mode B.
    OpenQrySupplierPayOther({QStringLiteral(" and ListNo>? "), {0}});
    // ListNo>0 matches all three seeded payments, so the absence of 3, which belongs to unit "02",
    // shows that the opener adds the unit condition itself.
    TPayQry_F* other = openQuery("QrySupplierPayOther_F");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->windowTitle(), "其它支出款项查询");
    EXPECT_EQ(other->property("OpenMode").toString(), "B");
    QStringList nos = other->listNos();
    nos.sort();
    EXPECT_EQ(nos, QStringList({"1", "2"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// The unknown column makes the database reject the statement. The expected outcome is one message
// and an empty window that stays registered under its key, so it can be closed normally, which the
// delete at the end checks.
TEST_F(FinanceOpeners, FailingQueryLeavesTheWindowOpenAndEmpty)
{
    PayQueryForms forms;
    OpenQrySupplierGetOther({QStringLiteral(" and No_Such_Column=? "), {1}});
    TPayQry_F* w = openQuery("QrySupplierGetOther_F");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->query()->rowCount(), 0);
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("QrySupplierGetOther_F")));
    delete w;
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("QrySupplierGetOther_F")));
}

TEST_F(FinanceOpeners, InvoiceDialogRefusals)
{
    // One refusal per case, with the arguments in the order the openers take them; sale picks the
    // opener.
    struct Case {
        bool sale;
        const char* goods;
        const char* key;
        const char* doc;
        QString message;  // empty: nothing at all
    };
    // The first six cases blank one argument each, so the message can be traced to that argument.
    // The last two give a line key that isn't a plain number, and there the opener must return
    // without a message and without a dialog.
    const QList<Case> cases{
        {true, "", "7", "CK7", "请选择商品已存在的行！"},
        {true, "G1", "", "CK7", "请选择已保存过的行！"},
        {true, "G1", "7", "", "出库单号为空时不能开票！"},
        {false, "", "7", "RK7", "请选择商品已存在的行！"},
        {false, "G1", "", "RK7", "请选择已保存过的行！"},
        {false, "G1", "7", "", "入库单号为空时不能开票！"},
        {true, "G1", "7 or 1=1", "CK7", {}},
        {false, "G1", "x", "RK7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Messages accumulate across cases, so they are cleared before each one. The comparison
        // below is on the full list, which also catches a second message.
        msgs.clear();
        const QString goods = QString::fromLatin1(c.goods), key = QString::fromLatin1(c.key), doc = QString::fromLatin1(c.doc);
        if (c.sale)
            OpenSaleInvoice(QStringLiteral("销售开票"), goods, key, doc, QStringLiteral("2"), true);
        else
            OpenBuyInvoice(QStringLiteral("采购开票"), goods, key, doc, QStringLiteral("2"), true);
        EXPECT_EQ(msgs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Checked once for all cases, as the list of opened dialogs is not cleared in the loop.
    EXPECT_TRUE(modal.classes.isEmpty());

    // An operator without rights now passes arguments that are all filled in and numeric, so the
    // right is the one thing left to refuse the call.
    operatorWith({});
    msgs.clear();
    OpenSaleInvoice(QStringLiteral("销售开票"), QStringLiteral("G1"), QStringLiteral("7"), QStringLiteral("CK7"), QStringLiteral("2"), true);
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
    EXPECT_TRUE(modal.classes.isEmpty());
}

TEST_F(FinanceOpeners, BarredClientBrowsesAfterTheWarning)
{
    // The checks run on the dialog during the opener call, so inspect has to be set beforehand.
    // CanEdit is expected false although the call passes true: client C1 carries Un_Invoice 'Y',
    // and that overrides the caller.
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->property("formClass").toString(), "TSaleInvoice_F");
        EXPECT_EQ(w->windowTitle(), "按行销售开票");
        EXPECT_FALSE(w->property("CanEdit").toBool());
        EXPECT_EQ(text(w, "eOrder_ID"), "7");
        EXPECT_EQ(text(w, "eMaterial_Name"), "维生素");
        EXPECT_EQ(text(w, "eMaterial_Pattern"), "100片");
        EXPECT_EQ(text(w, "ePerOut_Num"), "4");
        // Quantity times the price passed in, with two decimals: 4 * 2.5 = 10.00.
        EXPECT_EQ(text(w, "eCurOut_Amt"), "10.00");
        EXPECT_TRUE(child(w, "btnOK")->isHidden());
        EXPECT_TRUE(child(w, "pBtn")->isHidden());
        EXPECT_EQ(qobject_cast<QPushButton*>(child(w, "btnCancel"))->text(), "返回&C");
        // A line without invoices, browsed: the title row and one empty row.
        auto* grid = child<QTableWidget>(w, "StringGrid1");
        EXPECT_EQ(grid->rowCount(), 2);
        // GridCell takes the column first and the row second, so this is the title of column 5.
        EXPECT_EQ(GridCell(grid, 5, 0), "回款日期");
    };
    OpenSaleInvoice(QStringLiteral("按行销售开票"), QStringLiteral("G1"), QStringLiteral("7"), QStringLiteral("CK7"),
                    QStringLiteral("2.5"), true);
    // The message names the client by name and code. One dialog is still recorded below, so the
    // warning restricts the call but doesn't end it.
    EXPECT_EQ(msgs.texts(), QStringList{"客户甲[C1] 已被禁止开发票，只能浏览开票信息！"});
    EXPECT_EQ(modal.classes.size(), 1);
}

TEST_F(FinanceOpeners, ReturnRelabelledAndInvoiceRows)
{
    modal.inspect = [](QWidget* w) {
        EXPECT_TRUE(w->property("CanEdit").toBool());
        EXPECT_EQ(w->property("BillType").toString(), "4");
        EXPECT_EQ(qobject_cast<QLabel*>(child(w, "lOutBase_No"))->text(), "退货单号");
        EXPECT_EQ(qobject_cast<QLabel*>(child(w, "lPerOut_Num"))->text(), "退货数量");
        EXPECT_EQ(qobject_cast<QLabel*>(child(w, "lSumNum"))->text(), "退票总数");
        EXPECT_EQ(qobject_cast<QLabel*>(child(w, "lSumUnNum"))->text(), "未退票总数");
        auto* grid = child<QTableWidget>(w, "StringGrid1");
        EXPECT_EQ(GridCell(grid, 2, 0), "退票数量");
        EXPECT_EQ(grid->rowCount(), 2);  // editable: the rows it was made with
        EXPECT_EQ(child(w, "btnOK"), nullptr);  // left as it is when rows may be entered
    };
    OpenSaleInvoice(QStringLiteral("销售开票"), QStringLiteral("G1"), QStringLiteral("8"), QStringLiteral("CK8"), QStringLiteral("3"), true);

    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        modal.inspect = [editable](QWidget* w) {
            auto* grid = child<QTableWidget>(w, "StringGrid1");
            EXPECT_EQ(grid->rowCount(), editable ? 4 : 3);
            EXPECT_EQ(GridCell(grid, 0, 1), "1");
            EXPECT_EQ(GridCell(grid, 1, 1), "2026-03-02");
            EXPECT_EQ(GridCell(grid, 2, 1), "2");
            EXPECT_EQ(GridCell(grid, 3, 1), "FP1");
            EXPECT_EQ(GridCell(grid, 4, 1), "张三");
            EXPECT_EQ(GridCell(grid, 6, 1), "先开");
            EXPECT_EQ(GridCell(grid, 9, 1), "增值税");
            EXPECT_EQ(GridCell(grid, 2, 2), "1.5");
            // Row 2 holds the last saved invoice, counting the title as row 0. It is the current
            // row in both modes, so the extra row when editing isn't the one selected.
            EXPECT_EQ(grid->currentRow(), 2);
            EXPECT_EQ(calls(w), QStringList{"RecalcTotals"});
        };
        OpenSaleInvoice(QStringLiteral("修改销售开票信息"), QStringLiteral("G1"), QStringLiteral("9"), QStringLiteral("CK9"),
                        QStringLiteral("3"), editable);
    }
    EXPECT_EQ(modal.classes.size(), 3);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(FinanceOpeners, ClientScoreWithAndWithoutClient)
{
    // The opener's steps, watched on a stand-in of the points query.
    StandIn score(QStringLiteral("TQryScore_F"));
    // Without a client there is no OpenQuery call: the window opens with its columns arranged and
    // no query run by the opener.
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "客户积分查询");
        EXPECT_EQ(calls(w), QStringList{"ApplyColumnVisibility"});
    };
    hooks::shared::ShowClientScore();
    // inspect is replaced before the second call because the expectation differs. The values are
    // listed after the condition in placeholder order, C1 for the client and 01 for the unit. The
    // client is passed as " C1 ", so the match also shows that blanks are trimmed.
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(calls(w), QStringList({"OpenQuery( and Client_ID2 = ? and ComUnit_ID=? and Individual_Integral<>0 ,C1|01)",
                                         "ApplyColumnVisibility"}));
    };
    ShowClientScore(QStringLiteral(" C1 "));
    EXPECT_EQ(modal.classes.size(), 2);
}

TEST_F(FinanceOpeners, SystemParametersCheckTheRightFirst)
{
    // Counts how often the dialog is built. Zero after the refused call shows that the right is
    // checked before the window is created, not merely before it is shown.
    int made = 0;
    StandIn para(QStringLiteral("TsPara_F"), [&made](TPlaceholderForm*) { ++made; });
    operatorWith({});
    hooks::admin::EditSysParams();
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
    EXPECT_EQ(made, 0);
    operatorWith({"AB"});
    msgs.clear();
    QStringList navigator;
    // The stubs record into one list, so the final comparison covers order as well as number:
    // ApplyEdition once, then ApplyParas once, after the dialog. They come after the refused call
    // and so watch just the permitted one.
    HookStub edition(hooks::shared::ApplyEdition, [&] { navigator << "ApplyEdition"; });
    HookStub paras(hooks::shared::ApplyParas, [&] { navigator << "ApplyParas"; });
    hooks::admin::EditSysParams();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(navigator, QStringList({"ApplyEdition", "ApplyParas"}));
    EXPECT_EQ(modal.classes, QStringList{"TsPara_F"});
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(FinanceOpeners, CalculatorsStayOnTopAndComeBackWithTheirContents)
{
    // The first call goes through the hook and the second calls the function directly; both must
    // reach the same window.
    hooks::shared::ShowCalculator();
    ASSERT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("Caculator_F")));
    QWidget* calc = nullptr;
    // The window is recognised by its qualified meta-object name, so the test works on a plain
    // QWidget pointer and its named children.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("shared::TCaculator_F"))
            calc = t;
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(calc->isVisible());
    EXPECT_FALSE(calc->isModal());
    EXPECT_EQ(calc->pos(), QPoint(0, 88));
    EXPECT_EQ(text(calc, "eFigure"), " ");
    // Text typed in and then a minimised window: the second call must restore that window with
    // "12+3" intact. A newly made one would show the single blank checked above.
    child<QLineEdit>(calc, "eFigure")->setText(QStringLiteral("12+3"));
    calc->showMinimized();
    ShowCalculator();
    EXPECT_EQ(text(calc, "eFigure"), "12+3");
    EXPECT_FALSE(calc->isMinimized());
    EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("Caculator_F")), 1);
    // Closing leaves the deletion pending, so the deferred deletes are flushed before the key is
    // expected to be gone.
    calc->close();
    FormDriver::flushDeletes();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Caculator_F")));

    hooks::shared::ShowTaxFeeCal();
    QWidget* tax = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("shared::TTaxFeeCal_F"))
            tax = t;
    ASSERT_NE(tax, nullptr);
    EXPECT_TRUE(tax->windowFlags() & Qt::WindowStaysOnTopHint);
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // At the left edge, centred vertically. Dividing by 2.0 keeps the half for qRound: a screen of
    // 800 and a window of 301 give 249.5, hence 250, where integer division would give 249.
    EXPECT_EQ(tax->pos(), QPoint(0, qRound((screenHeight - tax->height()) / 2.0)));
    delete tax;
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("TaxFeeCal_F")));
}

} // namespace PRADOMI_TEST_FILE
