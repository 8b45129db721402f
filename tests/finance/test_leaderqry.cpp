// The manager's questions: the tree by edition and parameters, the date fields a question asks,
// each question as one row of the answer table, and the window offscreen on a real database: the
// embedded query windows with their own unit, own-records and kind filters, the stock warning, the
// windows opened and F2. The paid-commission query: paid rows only, by payment date, of the unit.
#include "finance_fixture.h"
#include "shared/querylaunch_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/masterdata.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "finance/leaderquestions.h"
#include "finance/tleaderqry_f.h"
#include "finance/tledgerquery.h"
#include "finance/tsaleprizeqry_f.h"
#include "inventory/tqryhavenum_f.h"
#include "purchasing/tqryauditor_f.h"
#include "sales/tqryoutmemo_f.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/warninglaunchers.h"
#include "support/hookstub.h"
#include "support/librarystandins.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using finance::QuestionAnswer;
using finance::TLeaderQry_F;

namespace {

QStringList allQuestions(const QList<finance::QuestionRoot>& tree)
{
    QStringList out;
    for (const finance::QuestionRoot& r : tree)
        out << r.questions;
    return out;
}

} // namespace

// The roots always; the cash journal unless HideCharge; the car questions in the repair edition
// only; the birthday question unless HideClient, the member question unless HideClient or HideScore.
TEST(LeaderQuestions, TreeByEditionAndParameters)
{
    struct Case {
        char edition;
        bool hideCharge, hideClient, hideScore;
        bool cash, cars, birthday, member;
    };
    const Case cases[] = {
        {'1', false, false, false, true, false, true, true},   {'4', false, false, false, true, true, true, true},
        {'1', true, false, false, false, false, true, true},   {'1', false, true, false, true, false, false, false},
        {'1', false, false, true, true, false, true, false},   {'4', true, true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edition << c.hideCharge << c.hideClient << c.hideScore);
        finance::QuestionTreeInput in;
        in.edition = c.edition;
        in.goodsWord = QStringLiteral("药品");
        in.hideCharge = c.hideCharge;
        in.hideClient = c.hideClient;
        in.hideScore = c.hideScore;
        const QList<finance::QuestionRoot> tree = finance::QuestionTree(in);
        ASSERT_EQ(tree.size(), 3);
        EXPECT_EQ(tree[0].text, "1.业务");
        EXPECT_EQ(tree[1].text, "2.财务");
        EXPECT_EQ(tree[2].text, "3.其它");
        const QString sep = finance::QuestionSeparator();
        EXPECT_EQ(sep, "------------------");
        EXPECT_EQ(tree[0].questions.mid(0, 8),
                  QStringList({"今天进了哪些药品？", "本月总共进了哪些药品？", sep, "今天销售了哪些药品？",
                               "本月总共销售了哪些药品？", sep, "销售利润表", "营业额查询"}));
        EXPECT_EQ(tree[1].questions, QStringList({"今天应收多少钱？", "本月总共应收多少钱？", sep, "今天实际收了多少钱？",
                                                  "本月总共实际收了多少钱？", sep, "今天支出多少钱？", "本月总共支出多少钱？"}));
        EXPECT_EQ(tree[2].questions.mid(0, 3), QStringList({"哪些药品要没货了？", "仓库里还有哪些药品？", sep}));
        const QStringList all = allQuestions(tree);
        EXPECT_EQ(all.contains("现金流水查询"), c.cash);
        EXPECT_EQ(all.contains("今天还有多少辆车未结算？"), c.cars);
        EXPECT_EQ(all.contains("本月总共结算了多少辆车？"), c.cars);
        EXPECT_EQ(all.contains("哪些客户近期过生日？"), c.birthday);
        EXPECT_EQ(all.contains("哪些会员将要到期？"), c.member);
        if (c.cars)
            EXPECT_EQ(tree[0].questions.mid(c.cash ? 9 : 8),
                      QStringList({sep, "今天还有多少辆车未结算？", "本月总共还有多少辆车未结算？", sep, "今天结算了多少辆车？",
                                   "本月总共结算了多少辆车？"}));
    }
}

// "今天" asks one date, "本月" a range; other nodes and separators ask none; a start after the end
// becomes the first day of the end's month.
TEST(LeaderQuestions, DateFieldsOfAQuestion)
{
    struct Case {
        const char* text;
        bool end, start;
    };
    for (const Case& c : {Case{"今天进了哪些货？", true, false}, Case{"本月总共应收多少钱？", true, true},
                          Case{"------------------", false, false}, Case{"销售利润表", false, false},
                          Case{"哪些货要没货了？", false, false}}) {
        const finance::QuestionDates d = finance::QuestionDatesOf(QString::fromUtf8(c.text));
        EXPECT_EQ(d.end, c.end) << c.text;
        EXPECT_EQ(d.start, c.start) << c.text;
    }
    EXPECT_EQ(finance::QuestionStart(QDate(2008, 3, 20), QDate(2008, 2, 10)), QDate(2008, 2, 1));
    EXPECT_EQ(finance::QuestionStart(QDate(2008, 3, 1), QDate(2008, 3, 10)), QDate(2008, 3, 1));
}

// Each question is one row: what is embedded or opened, the column and form of its condition
// (values bound: the end date alone for "今天", the range for "本月"), the mode, kinds and the
// controls left out; separators and roots have none.
TEST(LeaderQuestions, EachQuestionIsOneRow)
{
    using Opener = void (*)(QWidget*);
    struct Case {
        const char* question;
        QuestionAnswer::Kind kind;
        const char* target;  // the window class
        Opener open;
        const char* sql;     // the condition
        int values;
        const char* mode;
        char inKind, outKind;
        const char* hidden;
    };
    const Case cases[] = {
        {"今天进了哪些货？", QuestionAnswer::Embed, "TQryAuditor_F", nullptr, " and In_Date=? ", 1, "", 'A', 0, ""},
        {"本月总共进了哪些货？", QuestionAnswer::Embed, "TQryAuditor_F", nullptr, " and In_Date between ? and ? ", 2, "", 'A', 0, ""},
        {"今天销售了哪些货？", QuestionAnswer::Embed, "TQryOutMemo_F", nullptr, " and PerOut_Date=? ", 1, "", 0, 'A', ""},
        {"本月总共销售了哪些货？", QuestionAnswer::Embed, "TQryOutMemo_F", nullptr, " and PerOut_Date between ? and ? ", 2, "", 0, 'A', ""},
        {"销售利润表", QuestionAnswer::Open, "", &shared::OpenQryProfit, "", 0, "", 0, 0, ""},
        {"营业额查询", QuestionAnswer::Open, "", &shared::OpenBizAmtQry, "", 0, "", 0, 0, ""},
        {"现金流水查询", QuestionAnswer::Open, "", &shared::OpenCashFlow, "", 0, "", 0, 0, ""},
        {"今天应收多少钱？", QuestionAnswer::Embed, "TQryShouldGet_F", nullptr, " and PerOut_Date=? ", 1, "", 0, 0, "dxDBGrid2,SplitterVertical"},
        {"本月总共实际收了多少钱？", QuestionAnswer::Embed, "TQrySupplierGet_F", nullptr, " and sGet_Date between ? and ? ", 2, "A", 0, 0, ""},
        {"今天支出多少钱？", QuestionAnswer::Embed, "TQrySupplierPay_F", nullptr, " and sPay_Date=? ", 1, "A", 0, 0, ""},
        {"哪些货要没货了？", QuestionAnswer::StockWarning, "", nullptr, "", 0, "", 0, 0, ""},
        {"仓库里还有哪些货？", QuestionAnswer::Embed, "TQryHaveNum_F", nullptr, " and Remain_Num >0 ", 0, "", 0, 0, "tsMemo,tsInRec,tsHaveSupply"},
        {"哪些客户近期过生日？", QuestionAnswer::Open, "", &shared::OpenQryClientBirth, "", 0, "", 0, 0, ""},
        {"哪些会员将要到期？", QuestionAnswer::Open, "", &shared::OpenQryClientEnd, "", 0, "", 0, 0, ""},
        {"今天结算了多少辆车？", QuestionAnswer::Embed, "TQrybSettle_F", nullptr, " and PerOut_Date=? ", 1, "", 0, 0, "dxDBGrid2,SplitterVertical"},
        {"本月总共还有多少辆车未结算？", QuestionAnswer::Embed, "TCarFixQry_F", nullptr,
         " and UpCar_Date between ? and ?  and CurState<>? ", 3, "", 0, 0, "dxDBGrid2,SplitterVertical"},
    };
    const QDate start(2008, 3, 1), end(2008, 3, 10);
    for (const Case& c : cases) {
        const QString q = QString::fromUtf8(c.question);
        SCOPED_TRACE(c.question);
        const QuestionAnswer* a = finance::AnswerOf(q, QStringLiteral("货"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->kind, c.kind);
        EXPECT_EQ(a->formClass, QString::fromLatin1(c.target));
        EXPECT_EQ(a->open, c.open);
        const shared::SqlTerm cond = finance::QuestionCondition(*a, q, start, end);
        EXPECT_EQ(cond.sql, QString::fromLatin1(c.sql));
        ASSERT_EQ(cond.values.size(), c.values);
        if (c.values == 1)
            EXPECT_EQ(cond.values[0].toDate(), end);
        if (c.values >= 2)
            EXPECT_EQ(cond.values.mid(0, 2), QVariantList({start, end}));
        EXPECT_EQ(a->ledgerMode, QString::fromLatin1(c.mode));
        EXPECT_EQ(a->inKind, c.inKind ? QChar(QLatin1Char(c.inKind)) : QChar());
        EXPECT_EQ(a->outKind, c.outKind ? QChar(QLatin1Char(c.outKind)) : QChar());
        EXPECT_EQ(a->hidden.join(QLatin1Char(',')), QString::fromLatin1(c.hidden));
    }
    EXPECT_EQ(finance::AnswerOf(QStringLiteral("本月总共还有多少辆车未结算？"), QStringLiteral("货"))->extra.values,
              QVariantList{QStringLiteral("已结算")});
    // The goods word is the edition's: another word's question is not the stock warning.
    EXPECT_EQ(finance::AnswerOf(QStringLiteral("哪些药品要没货了？"), QStringLiteral("货")), nullptr);
    EXPECT_EQ(finance::AnswerOf(finance::QuestionSeparator(), QStringLiteral("货")), nullptr);
    EXPECT_EQ(finance::AnswerOf(QStringLiteral("1.业务"), QStringLiteral("货")), nullptr);
    // The unit is bound, a quote in it as it stands.
    EXPECT_EQ(finance::StockWarningFilter(QStringLiteral("0'1")).sql, " and a.ComUnit_ID = ? ");
    EXPECT_EQ(finance::StockWarningFilter(QStringLiteral("0'1")).values, QVariantList{QStringLiteral("0'1")});
}

class LeaderQry : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        SysPara.GoodsTitle = QStringLiteral("货");
        SysPara.EditionNo = '1';
        SysPara.HideCharge = SysPara.HideClient = SysPara.HideScore = QStringLiteral("N");
        // The windows of the other libraries the questions embed, real for these tests.
        FormRegistry::registerForm(QStringLiteral("TQryAuditor_F"), [](QWidget* o) { return new purchasing::TQryAuditor_F(o); });
        FormRegistry::registerForm(QStringLiteral("TQryOutMemo_F"), [](QWidget* o) { return new sales::TQryOutMemo_F(o); });
        FormRegistry::registerForm(QStringLiteral("TQryHaveNum_F"), [](QWidget* o) { return new inventory::TQryHaveNum_F(o); });
        const auto line = [](int no, const char* unit, const char* doc, const char* date, const char* man) {
            return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, "
                                  "Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, Supplier_Com, "
                                  "Audit_State, In_Date, Real_Amt, Input_Man) values ('%1', %2, '%3', 1, %4, 'G1', 1, 5, "
                                  "0, 0, 2, 'S1', 'V', '%5', 0, '%6')")
                .arg(QLatin1String(unit)).arg(no).arg(QLatin1String(doc)).arg(QLatin1String(doc).startsWith(QLatin1String("DB")) ? 3 : 1)
                .arg(QLatin1String(date), QString::fromUtf8(man));
        };
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')",
                         line(1, "01", "RK1", "2008-03-10", "张三"), line(2, "01", "DB1", "2008-03-10", "李四"),
                         line(3, "01", "RK2", "2008-03-05", "张三"), line(4, "02", "RK3", "2008-03-10", "张三")}),
                  QString());
        addDocument(finance::Side::Receipt, QStringLiteral("XS1"), QStringLiteral("C1"), 100, 0, "01", 2, "2008-03-10");
        addDocument(finance::Side::Receipt, QStringLiteral("XS2"), QStringLiteral("C2"), 80, 30, "01", 1, "2008-03-02");
        addDocument(finance::Side::Receipt, QStringLiteral("XS3"), QStringLiteral("C1"), 70, 0, "02", 1, "2008-03-10");
        ASSERT_EQ(write({"update aOutMemo set Client_Name = '张三'"}), QString());
        messages.clear();
        w = new TLeaderQry_F;
        w->BuildQuestionTree();
        w->ShowDateFields();
    }
    void TearDown() override
    {
        delete w;
        ReplaceByStandIns({QStringLiteral("TQryAuditor_F"), QStringLiteral("TQryOutMemo_F"), QStringLiteral("TQryHaveNum_F")});
        CloseLaunchedWindows();
        FormDriver::flushDeletes();
        TDBVarUnit::InKind = TDBVarUnit::OutKind = QChar();
    }

    QTreeWidgetItem* node(const QString& text)
    {
        const auto found = w->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A click on the node, as the operator does.
    void click(const QString& text)
    {
        QTreeWidgetItem* item = node(text);
        ASSERT_NE(item, nullptr) << qPrintable(text);
        w->TreeView1->setCurrentItem(item);
        emit w->TreeView1->itemClicked(item, 0);
    }
    QStringList column(const char* field) const
    {
        QStringList out;
        TQueryModel* q = w->embedded()->query();
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->value(r, QLatin1String(field)).toString().trimmed();
        out.sort();
        return out;
    }

    TLeaderQry_F* w = nullptr;
};

// Opened: the tree expanded, the first question selected but not run; the end date the business
// date and the start the first of its month; a "今天" question asks the end date alone in the start
// picker's place, a "本月" one both; a separator hides the pickers, the title and the content.
TEST_F(LeaderQry, FirstQuestionSelectedNotRunAndTheDateFields)
{
    ASSERT_NE(w->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(w->TreeView1->currentItem()->text(0), "今天进了哪些货？");
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 3);
    EXPECT_TRUE(w->TreeView1->topLevelItem(2)->isExpanded());
    EXPECT_EQ(w->embedded(), nullptr);
    EXPECT_TRUE(w->pContent->isHidden());
    EXPECT_EQ(w->eLeadEndDate->date(), QDate(2008, 3, 10));
    EXPECT_EQ(w->eLeadStartDate->date(), QDate(2008, 3, 1));
    EXPECT_FALSE(w->eLeadEndDate->isHidden());
    EXPECT_FALSE(w->lLeadStartDate->isHidden());
    EXPECT_TRUE(w->eLeadStartDate->isHidden());
    EXPECT_TRUE(w->lLeadEndDate->isHidden());
    EXPECT_EQ(w->eLeadEndDate->x(), w->eLeadStartDate->x());

    // A "今天" question filters on the end date whatever the start picker holds.
    w->eLeadStartDate->setDate(QDate(2008, 1, 5));
    click(QStringLiteral("今天进了哪些货？"));
    ASSERT_NE(w->embedded(), nullptr);
    EXPECT_EQ(column("List_No"), QStringList({"1", "2"}));

    click(QStringLiteral("本月总共进了哪些货？"));
    EXPECT_FALSE(w->eLeadStartDate->isHidden());
    EXPECT_FALSE(w->lLeadEndDate->isHidden());
    EXPECT_EQ(w->eLeadEndDate->x(), 191);
    EXPECT_EQ(column("List_No"), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(w->pTitle->isHidden());
    EXPECT_EQ(w->pTitle->text(), "本月总共进了哪些货？");

    QTreeWidgetItem* separator = node(QStringLiteral("1.业务"))->child(2);
    w->TreeView1->setCurrentItem(separator);
    emit w->TreeView1->itemClicked(separator, 0);
    for (QWidget* hidden : {static_cast<QWidget*>(w->eLeadStartDate), static_cast<QWidget*>(w->eLeadEndDate),
                            static_cast<QWidget*>(w->lLeadStartDate), static_cast<QWidget*>(w->lLeadEndDate),
                            static_cast<QWidget*>(w->pTitle), static_cast<QWidget*>(w->pContent)})
        EXPECT_TRUE(hidden->isHidden()) << qPrintable(hidden->objectName());
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

// The embedded line queries take the kind 'A' whatever other windows left, and keep the unit and
// the own-records restriction; without a condition panel.
TEST_F(LeaderQry, EmbeddedLineQueriesKeepTheirFiltersWithTheKindsSetToAll)
{
    TDBVarUnit::InKind = QLatin1Char('3');
    TDBVarUnit::OutKind = QLatin1Char('D');
    click(QStringLiteral("今天进了哪些货？"));
    ASSERT_NE(qobject_cast<purchasing::TQryAuditor_F*>(w->embedded()), nullptr);
    EXPECT_EQ(TDBVarUnit::InKind, QLatin1Char('A'));
    EXPECT_TRUE(w->embedded()->Panel1->isHidden());
    EXPECT_EQ(w->embedded()->parentWidget(), w->pContent);
    EXPECT_EQ(column("List_No"), QStringList({"1", "2"}));  // unit 02's line of the day not

    click(QStringLiteral("本月总共销售了哪些货？"));
    ASSERT_NE(qobject_cast<sales::TQryOutMemo_F*>(w->embedded()), nullptr);
    EXPECT_EQ(TDBVarUnit::OutKind, QLatin1Char('A'));
    EXPECT_EQ(column("OutBase_No"), QStringList({"XS1", "XS1", "XS2"}));
    int shown = 0;
    for (shared::TQueryForm* q : w->pContent->findChildren<shared::TQueryForm*>(QString(), Qt::FindDirectChildrenOnly))
        shown += q->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);  // the answer before is gone

    // Own records: an operator under VT sees only the lines entered under his name.
    CurOperator.Power_VT = true;
    CurOperator.Operator_Name = QStringLiteral("张三");
    click(QStringLiteral("本月总共进了哪些货？"));
    EXPECT_EQ(column("List_No"), QStringList({"1", "3"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

// The receivables without their rows below, the income query in mode 'A', the stock held on its
// summary page alone.
TEST_F(LeaderQry, EmbeddedMoneyAndStockQueriesLeaveTheirPanelsOut)
{
    click(QStringLiteral("今天应收多少钱？"));
    shared::TQueryForm* due = w->embedded();
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->objectName(), "TQryShouldGet_F");
    for (const char* name : {"dxDBGrid2", "SplitterVertical", "Panel1"})
        EXPECT_FALSE(shared::ControlShown(due, QString::fromLatin1(name))) << name;
    EXPECT_EQ(column("OutBase_No"), QStringList({"XS1"}));

    click(QStringLiteral("本月总共实际收了多少钱？"));
    auto* income = qobject_cast<finance::TLedgerQuery*>(w->embedded());
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->objectName(), "TQrySupplierGet_F");
    EXPECT_EQ(income->openMode(), "A");
    EXPECT_TRUE(income->baseSql().sql.contains(QStringLiteral("sGet_Date between ? and ?")));

    click(QStringLiteral("仓库里还有哪些货？"));
    auto* stock = qobject_cast<inventory::TQryHaveNum_F*>(w->embedded());
    ASSERT_NE(stock, nullptr);
    for (const char* page : {"tsMemo", "tsInRec", "tsHaveSupply"})
        EXPECT_FALSE(shared::ControlShown(stock, QString::fromLatin1(page))) << page;
    EXPECT_TRUE(shared::ControlShown(stock, QStringLiteral("tsSum")));
    EXPECT_TRUE(stock->baseSql().sql.contains(QStringLiteral(" and Remain_Num >0 ")));
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("QryHaveNum_F")));
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

// "哪些" + goods word + "要没货了？" runs the stock warning for every warehouse with progress, on the
// unit, by the operator on the business date; F2 runs the selected question; the windows answered
// by opening leave the content hidden.
TEST_F(LeaderQry, StockWarningOpenersAndF2)
{
    QStringList warned;
    HookStub stub(hooks::reports::PrintStockWarning,
                  [&](const QString& store, const QString& maker, QChar mode, const QString& filter,
                      const QVariantList& values, const QString& date) {
                      warned << store + "|" + maker + "|" + mode + "|" + filter + "|" + values.value(0).toString() + "|" + date;
                  });
    click(QStringLiteral("哪些货要没货了？"));
    EXPECT_EQ(warned, QStringList({"|ADMIN|Y| and a.ComUnit_ID = ? |01|2008-03-10"}));
    EXPECT_TRUE(w->pContent->isHidden());
    EXPECT_TRUE(w->pTitle->isHidden());

    click(QStringLiteral("销售利润表"));
    EXPECT_TRUE(shared::FormOfClassOpen(QStringLiteral("TQryProfit_F")));
    EXPECT_TRUE(w->pContent->isHidden());

    w->TreeView1->setCurrentItem(node(QStringLiteral("今天销售了哪些货？")));
    QTest::keyClick(w->TreeView1, Qt::Key_F2);
    ASSERT_NE(qobject_cast<sales::TQryOutMemo_F*>(w->embedded()), nullptr);
    EXPECT_EQ(column("OutBase_No"), QStringList({"XS1", "XS1"}));
    EXPECT_FALSE(w->pContent->isHidden());
    EXPECT_EQ(TMVarsForms::CurFuncCaption, "今天销售了哪些货？");
    EXPECT_EQ(warned.size(), 1);
}

// The menu command opens one window, maximised, under its key, the tree built and the first
// question's date shown; closing it gives the key back. The paid-commission launcher opens the real
// query under its caption.
class LeaderMenu : public LauncherTest {};

TEST_F(LeaderMenu, MenuOpensOneWindowAndTheLauncherTheRealPaidQuery)
{
    SysPara.GoodsTitle = QStringLiteral("货");
    main->RunCommand(QStringLiteral("NVW"));
    main->RunCommand(QStringLiteral("NVW"));
    QApplication::processEvents();
    ASSERT_EQ(children().size(), 1) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    auto* w = qobject_cast<TLeaderQry_F*>(main->FindOpenForm(QStringLiteral("LeaderQry_F")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(frame(w)->isMaximized());
    ASSERT_NE(w->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(w->TreeView1->currentItem()->text(0), "今天进了哪些货？");
    EXPECT_FALSE(w->eLeadEndDate->isHidden());
    EXPECT_TRUE(w->eLeadStartDate->isHidden());
    frame(w)->close();
    QApplication::processEvents();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("LeaderQry_F")));

    shared::OpenSalePrizeQry();
    QApplication::processEvents();
    auto* paid = qobject_cast<finance::TSalePrizeQry_F*>(main->FindOpenForm(QStringLiteral("SalePrizeQry_F")));
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->windowTitle(), "已发提成查询");
}

// ---- the paid-commission query ----

class SalePrizeQry : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        SysPara.GoodsTitle = QStringLiteral("商品");
        const auto row = [](const char* unit, int no, const char* given, const char* goods) {
            const QString give = given ? QStringLiteral("'%1'").arg(QLatin1String(given)) : QStringLiteral("null");
            return QStringLiteral("insert into rSalePrize (ComUnit_ID, ListNo, C_Seller, PerOut_Date, sGet_Date, Client_ID, "
                                  "Material_ID, PerOut_Num, Out_UnitPrice, DeDuct_Amt, Give_Date) values ('%1', %2, '业务甲', "
                                  "'2008-02-01', '2008-02-10', 'C1', '%3', 2, 10, 1, %4)")
                .arg(QLatin1String(unit)).arg(no).arg(QLatin1String(goods)).arg(give);
        };
        ASSERT_EQ(write({row("01", 1, "2008-03-05", "G1"), row("01", 2, "1900-01-01", "G1"), row("01", 3, nullptr, "G1"),
                         row("01", 4, "2008-02-20", "FW01"), row("02", 1, "2008-03-05", "G1")}),
                  QString());
        TMVarsForms::NewFormTitle = QStringLiteral("已发提成查询");
        q = std::make_unique<finance::TSalePrizeQry_F>();
    }
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < q->query()->rowCount(); ++r)
            out << q->query()->value(r, "ListNo").toString();
        out.sort();
        return out;
    }

    std::unique_ptr<finance::TSalePrizeQry_F> q;
};

// Only the unit's paid rows: an empty-date row and a null Give_Date never; the payment date range;
// the goods record opened for the focused row as goods or service item.
TEST_F(SalePrizeQry, PaidRowsOfTheUnitByPaymentDate)
{
    EXPECT_EQ(q->cbDate->text(), "发放日期 从");
    EXPECT_EQ(q->lNote->text(), "发放日期不为空时表示提成已发！");
    ASSERT_TRUE(q->ShowAllRecords());
    EXPECT_EQ(listed(), QStringList({"1", "4"}));
    ASSERT_TRUE(q->RunQuery());
    EXPECT_EQ(listed(), QStringList({"1", "4"}));

    q->cbDate->setChecked(true);
    q->eBeginDate->setDate(QDate(2008, 3, 1));
    q->eEndDate->setDate(QDate(2008, 3, 31));
    q->AddCondition();
    ASSERT_TRUE(q->RunQuery());
    EXPECT_EQ(listed(), QStringList({"1"}));
    EXPECT_EQ(q->query()->value(0, "SellAmt").toDouble(), 20.0);

    QStringList edited;
    HookStub stub(hooks::masterdata::EditGoods, [&](QChar mode, const QString& condition, QChar kind) {
        edited << QString(mode) + "|" + condition + "|" + kind;
    });
    q->grid()->setFocusedCell(0, 1);
    EXPECT_TRUE(q->runCommand(QStringLiteral("NMaterial")));
    q->ClearConditions();
    ASSERT_TRUE(q->RunQuery());
    q->grid()->setFocusedCell(q->query()->locate(q->query()->fieldIndex("ListNo"), QStringLiteral("4")), 1);
    EXPECT_TRUE(q->runCommand(QStringLiteral("NMaterial")));
    EXPECT_EQ(edited, QStringList({"E| and Material_ID='G1' |M", "E| and Material_ID='FW01' |F"}));
    EXPECT_EQ(q->item(QStringLiteral("NMaterial")).text(), "商品字典");
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join('\n'));
}

} // namespace PRADOMI_TEST_FILE
