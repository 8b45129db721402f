// The stock-in document query offscreen against a real database: the menu road to a modified and
// saved document, the kind filter, visibility and command states, the stock-in reopener in every
// mode with its refusals, audit and price adjustment saved from the window, deleting lines and
// documents with their give-backs, and the commands that call other windows.
#include "stockin_fixture.h"
#include "inmemocols.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "purchasing/reopeninmemo.h"
#include "purchasing/stockinlinedelete.h"
#include "purchasing/tbuyinvoice_f.h"
#include "purchasing/tinmemo_f.h"
#include "purchasing/tqrybillin_f.h"
#include "shared/launchers/querylauncher.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/tmvars_forms.h"
#include "core/tdbvar_unit.h"
#include "core/operator.h"
#include "core/setup.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

// One document of one or more lots, written straight into aAuditor.
struct Doc {
    const char* no;
    int kind;  // iBillType_ID
    // An empty string gives a document without a supplier, which the list leaves out. "qch001"
    // turns a type 1 document into an opening one: the kind filter finds it under 'I' and no
    // longer under 'N'.
    const char* supplier = "0300001";
    const char* audit = "I";
    // Written to Real_Amt of the first lot only, next to a Should_Amt of 20 per lot. With one lot,
    // 5 is a part payment and 20 leaves nothing owed.
    double realAmt = 0;
};

// Fixture for the query window. A test writes lots with addDoc or saves a draft, sets parameters
// and rights, builds the window, runs the query and moves the focus. A command that reopens a
// document then ends in the modal runner installed here, which shows the memo without blocking and
// hands it to onShow, where the test reads and edits it before the command returns.
class QryBillIn : public StockInTest {
protected:
    void SetUp() override
    {
        StockInTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // The same name that addDoc writes as Input_Man. An operator limited to his own data is
        // refused documents entered under another name, so a test changing one of the two must
        // look at the other.
        CurOperator.Operator_Name = QStringLiteral("张三");
        // P1 and P2 decide whether purchase and retail prices show in the grids. They start
        // granted, so a test that expects a hidden price column takes the right away itself.
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        // 'A' lists documents of every kind used here. The value is global and read again at each
        // query, so a test that narrows it must do so before RunQuery.
        TDBVarUnit::InKind = QLatin1Char('A');
        // Fixes the width a reopened memo gets, whatever screen the test runs on; the reopener
        // table compares the memo's width with this 1280.
        shared::SetLauncherScreenWidth(1280);
        // Replaces the modal loop, which would wait for a user. Everything happens synchronously
        // inside the command under test: count, show, callback, return. The runner it replaces is
        // kept, because the setting is global and outlives the fixture.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            // Forms other than the stock-in memo are neither shown nor counted. Tests that want to
            // see those install a runner of their own.
            auto* memo = qobject_cast<TInMemo_F*>(w);
            if (!memo)
                return 0;
            ++shown;
            memo->show();
            if (onShow)
                onShow(memo);
            if (memo->btnOK)
                memo->btnOK->setEnabled(false);  // no close question when freed
            // The caller gets 0 whether or not onShow saved anything, so a list that is read again
            // after a save is not relying on a result from here.
            return 0;
        });
    }
    void TearDown() override
    {
        // The installed runner captures this fixture, so it has to be taken out before the fixture
        // is destroyed; a later call would otherwise use a dead object.
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
        FormDriver::flushDeletes();
    }

    // A document with lots of goods 0101000<n> (quantity 10 at 2 unless said), header on the first.
    void addDoc(const Doc& d, const QList<int>& goods = {1}, int firstList = 0, const QString& extra = QString())
    {
        // Static, so numbering goes on from call to call and from test to test in the same
        // process. A test that needs to know a List_No passes firstList instead: 501 with two
        // goods gives 501 and 502.
        static int nextList = 100;
        int order = 1;
        for (int g : goods) {
            const int listNo = firstList ? firstList++ : nextList++;
            const QString error = sqlrows::write(db, {QStringLiteral(
                "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, "
                "In_Num, Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, In_Date, Input_Date, Should_Amt, Real_Amt, "
                "Input_Man, AmtMode_ID%1) values ('U1', %2, '%3', %4, %5, '0101000%6', 1, 10, 0, 0, 2, '%7', '%8', "
                "'2026-12-10', '2026-12-10', %9, %10, '张三', 1%11)")
                .arg(extra.isEmpty() ? QString() : extra.section('|', 0, 0))
                .arg(listNo).arg(QLatin1String(d.no)).arg(order).arg(d.kind).arg(g)
                .arg(QLatin1String(d.supplier), QLatin1String(d.audit))
                .arg(order == 1 ? 20.0 * goods.size() : 0).arg(order == 1 ? d.realAmt : 0)
                .arg(extra.isEmpty() ? QString() : extra.section('|', 1))});
            // A fatal assertion in a helper leaves the helper only. The test is marked failed but
            // goes on with the lots written so far.
            ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
            ++order;
        }
    }

    // Builds the window and applies column visibility without showing it or running the query.
    // Parameters and rights a test wants to see reflected in the columns must be set before this
    // call. The caller owns the window, so it is freed at the end of the caller's scope.
    std::unique_ptr<TQryBillIn_F> window(const QString& title = QStringLiteral("进货单据查询"))
    {
        TMVarsForms::NewFormTitle = title;
        auto w = std::make_unique<TQryBillIn_F>();
        w->setWindowTitle(title);
        w->ApplyColumnVisibility();
        return w;
    }
    // Gives one entry for each row, so a document listed twice would show up twice and fail the
    // comparison. Sorting makes the result independent of the list's own order; expected lists
    // have to be written in sorted order too.
    static QStringList listed(TQryBillIn_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, "InWare_No").toString().trimmed();
        out.sort();
        return out;
    }
    // Moves the focus by document number, which also decides which document's lines the lower grid
    // holds. A number that is not listed fails here, but the calling test continues with the old
    // focus.
    static void focus(TQryBillIn_F* w, const char* no)
    {
        const int row = w->query()->locate(w->query()->fieldIndex("InWare_No"), QLatin1String(no));
        ASSERT_GE(row, 0) << no;
        w->grid()->setFocusedCell(row, 1);
    }
    static QStringList lines(TQryBillIn_F* w)
    {
        QStringList out;
        TQueryModel* q = w->lowerQuery();
        for (int r = 0; q->isOpen() && r < q->rowCount(); ++r)
            out << q->value(r, "aOrder_ID").toString() + ":" + q->value(r, "Material_ID").toString().trimmed();
        out.sort();
        return out;
    }
    // Looks only among the lines currently below, so the document has to be focused first.
    static void focusLine(TQryBillIn_F* w, int order)
    {
        const int row = w->lowerQuery()->locate(w->lowerQuery()->fieldIndex("aOrder_ID"), QString::number(order));
        ASSERT_GE(row, 0) << order;
        w->dxDBGrid2->setFocusedCell(row, 1);
    }
    // Looks for a push button first and then for an action, since the tests name both kinds alike.
    // A name that matches neither reads as disabled.
    static bool on(QWidget* w, const char* name)
    {
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name)))
            return b->isEnabled();
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        return a && a->isEnabled();
    }
    static QAction* item(QWidget* w, const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    // A field without a column counts as not shown, the same as a hidden one.
    static bool columnShown(TDataGrid* g, const char* field)
    {
        const int c = g->columnIndex(QString::fromLatin1(field));
        return c >= 0 && g->isColumnVisible(c);
    }
    // Takes the column before the row. Row 1 holds the document's first line.
    static QString cellOf(TInMemo_F* w, int col, int row) { return GridCell(w->StringGrid1, col, row); }

    FormRegistry::ModalRunner previous;
    // Must be set before the command that opens the memo, because it runs within that command. The
    // lambdas capture locals of the test by reference, which works since both live until the test
    // body ends.
    std::function<void(TInMemo_F*)> onShow;
    // Counts across the whole test unless it is reset, so a second opening is expected as 2. A
    // refusal leaves it unchanged, because the runner is never reached.
    int shown = 0;
};

// Main road: the menu opens a new window each time; 查询 lists one row per document with the last
// focused and its lines below; 修改 opens the document, a quantity and a price changed and saved
// reach the lots, the outgoing rows drawn from them, the payable and the change log; the window
// closes and the lines are read again.
TEST_F(QryBillIn, MainRoadModifiesASavedDocument)
{
    addDoc({"RK0", 1});  // listed first however the list is ordered
    const QString no = [&] {
        StockInDraft d = draft({line(1, "10", "2"), line(2, "5", "1")});
        return save(d).number;
    }();
    ASSERT_EQ(no, "RK261214001");
    const QString first = text(QStringLiteral("select List_No from aAuditor where InWare_No='%1' and aOrder_ID=1").arg(no));
    // Makes 4 of the first lot's 10 issued and adds the outgoing row that drew them, tied to the
    // lot by OutList_No and OutInWare_No. Both halves are needed: Out_Num locks the warehouse in
    // the memo, and the outgoing row is where the changed price and batch must arrive.
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aAuditor set Out_Num=4 where List_No=%1").arg(first),
                                  QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, "
                                                 "PerOut_Num, Unit_Price, OutList_No, OutInWare_No) values ('U1', 1, 'XS1', 1, "
                                                 "'01010001', 4, 2, %1, '%2')").arg(first, no)}),
              QString());
    TDBVarUnit::InKind = QLatin1Char('N');
    // Called twice because one call could not tell a new window from an existing one brought
    // forward. The hook hands back no window, so the test looks for them among the visible
    // top-level widgets.
    hooks::shared::OpenQryBillIn();
    hooks::shared::OpenQryBillIn();
    QList<TQryBillIn_F*> opened;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<TQryBillIn_F*>(top); x && x->isVisible())
            opened << x;
    ASSERT_EQ(opened.size(), 2);
    TQryBillIn_F* w = opened.first();
    EXPECT_EQ(w->windowTitle(), "入库单查询");
    FormDriver drive(w);
    ASSERT_TRUE(drive.click("bAppend"));
    EXPECT_EQ(listed(w), QStringList({"RK0", no}));
    // RK0 comes first in the list, so finding the saved document focused shows that the focus went
    // to the last row and did not stay on the first.
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), "InWare_No").toString().trimmed(), no);
    EXPECT_EQ(lines(w), QStringList({"1:01010001", "2:01010002"}));

    onShow = [&](TInMemo_F* m) {
        EXPECT_EQ(m->windowTitle(), "修改入库单");
        EXPECT_EQ(m->eInWare_No->text(), no);
        EXPECT_EQ(m->eSupplier_Com->text(), "0300001");
        EXPECT_FALSE(m->eStorePos_ID->isEnabled());  // a lot was issued from
        EXPECT_EQ(cellOf(m, inCol(shared::LineRole::GoodsId), 1), "01010001");
        EXPECT_EQ(cellOf(m, inCol(shared::LineRole::OldNum), 1), "10");
        // Compares the two cells with each other and not with a literal: without an earlier
        // adjustment the old price starts out as the present price. A lot with OldIn_Price set
        // shows the two differing.
        EXPECT_EQ(cellOf(m, inCol(shared::LineRole::OldPrice), 1), cellOf(m, inCol(shared::LineRole::UnitPrice), 1));
        EXPECT_EQ(cellOf(m, inCol(shared::LineRole::LineKey), 1), first);
        // The new quantity stays above the 4 already issued. With the new price the total comes
        // out as before: 8 x 2.5 + 5 x 1 = 25, as 10 x 2 + 5 x 1 was. Should_Amt and the payable
        // are therefore both expected as 25 after the save.
        SetGridCell(m->StringGrid1, inCol(shared::LineRole::Num), 1, "8");
        SetGridCell(m->StringGrid1, inCol(shared::LineRole::UnitPrice), 1, "2.5");
        SetGridCell(m->StringGrid1, inCol(shared::LineRole::BatchNo), 1, "B9");
        // The cells were written by code and not typed, so the totals are brought up to date
        // explicitly before the paid amount is entered and the document saved.
        m->RecalcTotals();
        m->eReal_Amt->setText("25");
        m->btnOKClick();
        // A reopened memo closes itself after a successful save, so a window still visible here
        // means the save did not go through.
        EXPECT_FALSE(m->isVisible());
    };
    item(w, "NInModify")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join(" / "));
    const QString byLine = QStringLiteral("select %1 from aAuditor where InWare_No='%2' order by aOrder_ID");
    EXPECT_EQ(texts(byLine.arg("In_Num", no)), QStringList({"8", "5"}));
    EXPECT_EQ(texts(byLine.arg("Unit_Price", no)), QStringList({"2.5", "1"}));
    EXPECT_EQ(texts(byLine.arg("Should_Amt", no)), QStringList({"25", "0"}));
    EXPECT_EQ(text("select Unit_Price from aOutMemo"), "2.5");
    EXPECT_EQ(text("select Batch_No from aOutMemo"), "B9");
    EXPECT_EQ(text("select sPay_Amt from aSupplierPay"), "25");
    // list() joins all log rows into one text, so the entry is found whichever row holds it.
    EXPECT_TRUE(text("select list(Opr_Text) from sLog").contains("数量10->8")) << qPrintable(text("select list(Opr_Text) from sLog"));
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), "InWare_No").toString().trimmed(), no);
    // The sum 8 + 5 does not depend on the order of the two lines. The old quantities would give
    // 15, so 13 shows that the lines were read again after the save.
    EXPECT_EQ(w->lowerQuery()->value(0, "In_Num").toDouble() + w->lowerQuery()->value(1, "In_Num").toDouble(), 13.0);
    for (TQryBillIn_F* x : opened)
        x->close();
}

// 修改 also by F2 and by a double-click on a document, only while modify is allowed.
TEST_F(QryBillIn, ModifyByF2AndDoubleClick)
{
    addDoc({"RK1", 1});
    addDoc({"DB1", 3});
    auto w = window();
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(w->RunQuery());
    QStringList opened;
    onShow = [&](TInMemo_F* m) { opened << m->windowTitle() + "|" + m->eInWare_No->text(); };
    QTableView* view = w->grid()->view();
    // F2 goes through a real key event, the double-click is emitted as the view's own signal. One
    // call tries both ways, so it adds two entries when modify is allowed and none when it is not.
    const auto f2AndDoubleClick = [&] {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        emit view->doubleClicked(view->model()->index(w->grid()->focusedRow(), 1));
    };
    focus(w.get(), "RK1");
    w->UpdateCommandStates();
    f2AndDoubleClick();
    EXPECT_EQ(opened, QStringList({"修改入库单|RK1", "修改入库单|RK1"}));
    // A transfer-in document is not modified here.
    focus(w.get(), "DB1");
    // States are refreshed explicitly after moving the focus, since both shortcuts depend on
    // whether modify is allowed for the focused document.
    w->UpdateCommandStates();
    // Holds while audit is not required. With Need_InAudit on, CommandStates expects the same kind
    // of document to be modifiable until it is audited.
    ASSERT_FALSE(on(w.get(), "NInModify"));
    f2AndDoubleClick();
    EXPECT_EQ(opened.size(), 2);
}

// The document grid selects whole rows until its menu first opens; the line grid below keeps its
// 201 pixels whatever the window's height.
TEST_F(QryBillIn, GridSelectionAndLineGridHeight)
{
    auto w = window();
    QTableView* view = w->grid()->view();
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    // Emits the menu's signal instead of popping it up, which would need a user to close it.
    emit w->gridMenu()->aboutToShow();
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectItems);

    auto* split = w->findChild<QSplitter*>(QStringLiteral("splitGrids"));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->handleWidth(), 4);
    EXPECT_EQ(w->dxDBGrid2->minimumHeight(), 50);
    w->show();
    // Grows and then shrinks the window, so both directions are covered: the upper grid has to
    // take up the whole change, even at 560.
    for (int height : {700, 900, 560}) {
        SCOPED_TRACE(height);
        w->resize(1000, height);
        // Resizing only posts the layout work. Both calls let it finish before the height is
        // measured.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_EQ(w->dxDBGrid2->height(), 201);
    }
}

// The reopener's line query failing: the failure reported, no window shown.
TEST_F(QryBillIn, AFailedLineQueryShowsNothing)
{
    addDoc({"RK1", 1});
    // Replaces the view with one that has the single column X, so a query asking it for lot fields
    // fails in the database itself. The replacement stays in that database, so nothing in this
    // test may read the real view afterwards.
    ASSERT_EQ(sqlrows::write(db, {"create or alter view V_aAuditor as select 1 as X from rdb$database"}), QString());
    msgs.clear();
    // The document's row is made by hand, so the list query, which could fail on the changed view
    // as well, is not involved.
    const QVariantMap row{{"InWare_No", "RK1"}, {"Input_Man", "张三"}, {"iBillType_Name", "入库单"}, {"Supplier_Com", "0300001"}};
    hooks::purchasing::ReopenInMemo(row, QLatin1Char('E'));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(msgs.texts().size(), 1) << qPrintable(msgs.texts().join(" / "));
    // A window already released but not yet deleted would still be among the top-level widgets, so
    // pending deletions are carried out before the search.
    FormDriver::flushDeletes();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TInMemo_F*>(top), nullptr);
}

// Writes one document for each bill type and lists them under each kind letter. RK1 and QC1 share
// type 1 and differ only in the supplier, which is what separates 'N' from 'I'.
TEST_F(QryBillIn, KindFilterAsOneTable)
{
    addDoc({"RK1", 1});
    addDoc({"TH1", 2});
    addDoc({"DB1", 3});
    addDoc({"PH1", 4});
    addDoc({"XT1", 7});
    addDoc({"PD1", 8});
    addDoc({"QC1", 1, "qch001"});
    addDoc({"NS1", 1, ""});  // no supplier: never listed
    struct Case {
        char kind;
        bool allPapers;
        QStringList docs;
    };
    // Sorted by text, as listed() returns it, and used both for 'A' and for the all-papers case.
    const QStringList all{"DB1", "PD1", "PH1", "QC1", "RK1", "TH1", "XT1"};
    // 'N' takes types 1 and 4, so a distribution counts as a stock-in while a transfer has its own
    // letter '3'. 'X' leaves out XT1 alone. The last row starts from 'Y', which lists only TH1,
    // and expects the all-papers option to lift that restriction.
    const Case cases[] = {
        {'A', false, all},
        {'N', false, {"PH1", "RK1"}},
        {'I', false, {"QC1"}},
        {'Y', false, {"TH1"}},
        {'T', false, {"PD1"}},
        {'3', false, {"DB1"}},
        {'X', false, {"DB1", "PD1", "PH1", "QC1", "RK1", "TH1"}},
        {'Y', true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + (c.allPapers ? " all" : ""));
        TDBVarUnit::InKind = QLatin1Char(c.kind);
        auto w = window();
        if (c.allPapers) {
            // The date caption follows what is listed: it speaks of the return date while the
            // window shows returns only, and of the stock-in date once all papers are listed.
            EXPECT_EQ(w->cbDate->text(), "退货日期 从");
            item(w.get(), "NAllPaper")->trigger();  // ticks and queries
            EXPECT_EQ(w->cbDate->text(), "入库日期 从");
        } else {
            ASSERT_TRUE(w->RunQuery());
        }
        EXPECT_EQ(listed(w.get()), c.docs);
    }
    // The kind is read at every query: "入库" opened meanwhile makes a kind-'A' window filter as 'N'.
    TDBVarUnit::InKind = QLatin1Char('A');
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(listed(w.get()), all);
    TDBVarUnit::InKind = QLatin1Char('N');
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(listed(w.get()), QStringList({"PH1", "RK1"}));
    // A quote in a number finds nothing and raises nothing.
    w->conditions().Clear();
    ASSERT_TRUE(w->RunQuery());
    // The value goes in through the question mark, so its quotes are part of a number that no
    // document has. Pasted into the statement, the same text would form an "or" condition that is
    // true for any row.
    w->AppendBaseFilter({QStringLiteral(" and InWare_No=? "), {QStringLiteral("RK1' or 'a'='a")}});
    ASSERT_TRUE(w->RunQuery());
    EXPECT_TRUE(listed(w.get()).isEmpty());
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// Fields offered and columns shown as the parameters, the edition and the rights say.
TEST_F(QryBillIn, VisibilityAsOneTable)
{
    // A row checks a header field offered for conditions, a column of the line grid, or both. An
    // empty name skips that half, and its flag then means nothing.
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* field;      // header field ("" none)
        bool offered;
        const char* line;       // line column ("" none)
        bool lineShown;
    };
    const Case cases[] = {
        {"audit_off", [] { SysPara.Need_InAudit = "N"; }, "审核状态", false, "", false},
        {"audit_on", [] { SysPara.Need_InAudit = "Y"; }, "审核人", true, "", false},
        {"amt_mode_hidden", [] { SysPara.HideAmtMode = "Y"; }, "付款方式", false, "", false},
        {"chk_man", [] { SysPara.ViewChkMan = "Y"; }, "质检员", true, "", false},
        {"no_chk_man", [] { SysPara.ViewChkMan = "N"; }, "质检员", false, "", false},
        {"receipt", [] { SysPara.ViewReceipt = "N"; }, "采购回执单号", false, "", false},
        {"edition_1", [] { SysPara.EditionNo = '1'; }, "", false, "Gen_Name", true},
        {"edition_3", [] { SysPara.EditionNo = '3'; }, "", false, "Authorize_No", true},
        {"edition_5", [] { SysPara.EditionNo = '5'; }, "", false, "ReagentType_Name", true},
        {"edition_0", [] { SysPara.EditionNo = '0'; }, "", false, "Gen_Name", false},
        {"p1_off", [] { CurOperator.Power_P1 = false; }, "", false, "Unit_Price", false},
        {"p2_off", [] { CurOperator.Power_P2 = false; }, "", false, "Retail_Price", false},
        {"p2_pre_retail", [] { SysPara.ViewPreRetailPrice = "Y"; }, "", false, "Pre_RetailPrice", true},
        {"p3_pre_job", [] { SysPara.ViewPreJobPrice = "Y"; CurOperator.Power_P3 = false; }, "", false, "Pre_JobPrice", false},
        {"tax_hidden", [] { SysPara.HideInTax = "Y"; }, "", false, "InTax_Amt", false},
        {"muti_store", [] { SysPara.MutiStoreIn = "Y"; }, "", false, "StorePos_Name", true},
        {"single_store", [] { SysPara.MutiStoreIn = "N"; }, "", false, "StorePos_Name", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must stand before c.set(): it puts the parameters and the operator back when the
        // iteration ends, so a right taken away in one row does not reach the next.
        GlobalsGuard keep;
        c.set();
        // Built after the row's settings, because the offered fields and the columns are worked
        // out when the window is made.
        auto w = window();
        if (*c.field)
            EXPECT_EQ(w->offeredCaptions().contains(QString::fromUtf8(c.field)), c.offered);
        if (*c.line)
            EXPECT_EQ(columnShown(w->dxDBGrid2, c.line), c.lineShown);
    }
    // Prices follow P1 in the header; "按行采购开票" only with SaleInvoiceNum.
    {
        // The braces end the guard's life here, so the price right is back before the checks with
        // SaleInvoiceNum begin.
        GlobalsGuard keep;
        CurOperator.Power_P1 = false;
        auto w = window();
        EXPECT_FALSE(columnShown(w->grid(), "Should_Amt"));
        // Without P1 the supplier's outbound number disappears together with the amounts, while
        // the invoice number next to it stays.
        EXPECT_FALSE(columnShown(w->grid(), "HeadOutBase_No"));
        EXPECT_TRUE(columnShown(w->grid(), "Invoice_No"));
        EXPECT_FALSE(item(w.get(), "NInvoiceNum")->isVisible());
        // "隐含价格" never shows what the right hides.
        item(w.get(), "NIsPrice")->trigger();
        // The first trigger hides the prices and the second shows them again. The second is the
        // one that matters: showing again must still respect the missing right.
        item(w.get(), "NIsPrice")->trigger();
        EXPECT_FALSE(columnShown(w->grid(), "Should_Amt"));
        EXPECT_FALSE(columnShown(w->dxDBGrid2, "Unit_Price"));
    }
    SysPara.SaleInvoiceNum = "Y";
    auto w = window();
    EXPECT_TRUE(item(w.get(), "NInvoiceNum")->isVisible());
    // With full rights the same pair of triggers hides the prices in both grids at once and then
    // brings them back.
    item(w.get(), "NIsPrice")->trigger();
    EXPECT_FALSE(columnShown(w->grid(), "Should_Amt"));
    EXPECT_FALSE(columnShown(w->dxDBGrid2, "In_Amt"));
    item(w.get(), "NIsPrice")->trigger();
    EXPECT_TRUE(columnShown(w->grid(), "Owe_Amt"));
    EXPECT_TRUE(columnShown(w->dxDBGrid2, "Unit_Price"));
}

// Checks which commands are enabled, first with an empty list and then for a focused document,
// with and without compulsory audit.
TEST_F(QryBillIn, CommandStates)
{
    addDoc({"RK1", 1, "0300001", "V"});
    addDoc({"RK2", 1});
    addDoc({"DB1", 3});
    addDoc({"PH1", 4});
    // No rows: everything off.
    auto empty = window();
    ASSERT_TRUE(empty->RunQuery());
    // A condition that is never true empties the list although four documents exist, so the states
    // are tested against an empty result and not an empty table.
    empty->AppendBaseFilter({QStringLiteral(" and 1=0 "), {}});
    ASSERT_TRUE(empty->RunQuery());
    for (const char* name : {"BtnInmemo", "btnPrintIn", "NinView", "NInModify", "NModiAmtMode", "NPrnPriceLabel", "NOut",
                             "NPrnPriceLabels", "NRemainNum", "NMaterial", "NDelRow"})
        EXPECT_FALSE(on(empty.get(), name)) << name;
    struct Case {
        bool needAudit;
        const char* doc;
        bool modify;
    };
    // Two different rules apply. Without audit the bill type decides: RK1 may be modified although
    // it is marked "V", DB1 and PH1 may not. With audit the state decides: the passed RK1 is
    // closed, while RK2 and even the transfer DB1 are open because they are still "I".
    const Case cases[] = {
        {false, "RK1", true}, {false, "DB1", false}, {false, "PH1", false},
        {true, "RK1", false}, {true, "RK2", true},   {true, "DB1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.needAudit).arg(QLatin1String(c.doc)).toStdString());
        SysPara.Need_InAudit = c.needAudit ? "Y" : "N";
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focus(w.get(), c.doc);
        EXPECT_EQ(on(w.get(), "BtnInmemo"), c.modify);
        EXPECT_EQ(on(w.get(), "NInModify"), c.modify);
        // The audit button is compared only where audit is required; there it goes together with
        // modify.
        if (c.needAudit)
            EXPECT_EQ(on(w.get(), "btnAudit"), c.modify);
        EXPECT_TRUE(on(w.get(), "NinView"));
        EXPECT_TRUE(on(w.get(), "NOut"));
    }
}

// The reopener's refusals come before any window; each mode sets the window up its own way.
TEST_F(QryBillIn, ReopenInMemoAsOneTable)
{
    addDoc({"RK1", 1}, {1, 2});
    addDoc({"DB1", 3});
    addDoc({"PH1", 4});
    addDoc({"QC1", 1, "qch001"});
    // 5 of 20 is paid. The payable row below carries the same 5, and with AccDefAmt on the
    // document counts as settled and cannot be changed, though it can still be browsed.
    addDoc({"PAID", 1, "0300001", "I", 5});
    addDoc({"OWED", 1, "0300001", "I", 20});  // nothing owed
    addDoc({"GYS1", 1}, {1}, 0, QStringLiteral(", HeadOutBase_No|, 'CK9'"));
    // Price 2 with an earlier price of 1.5, which the memo must show as old and present price side
    // by side.
    addDoc({"TJ1", 1}, {1}, 0, QStringLiteral(", Head_No, OldIn_Price|, 'TJ001', 1.5"));
    ASSERT_EQ(sqlrows::write(db, {"insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Amt, "
                                  "pReal_Amt) values ('U1', 91, 1, 'PAID', '0300001', 20, 5)",
                                  "update aAuditor set Out_Num=1 where InWare_No='RK1' and aOrder_ID=2"}),
              QString());
    struct Case {
        const char* name;
        const char* doc;
        char mode;
        std::function<void()> set;
        // A star accepts any wording but still demands exactly one message and no window.
        QString refusal;      // empty: the window opens
        QString caption;
    };
    // Only the four letters E, V, F and C open for editing; '0' and the unknown 'X' both fall back
    // to browsing. Refusals can depend on the mode: DB1 and PAID are refused for change and opened
    // for browsing.
    const Case cases[] = {
        {"modify", "RK1", 'E', {}, {}, "修改入库单"},
        {"audit", "RK1", 'V', {}, {}, "审核入库单"},
        {"special", "RK1", 'F', {}, {}, "修改入库单 特殊项(付款方式、入库日期...)"},
        {"price", "RK1", 'C', {}, {}, "入库调价"},
        {"browse", "RK1", '0', {}, {}, "浏览入库单"},
        {"unknown_letter", "RK1", 'X', {}, {}, "浏览入库单"},
        {"transfer", "DB1", 'E', {}, "此单据是库间调拨时自动生成的，不能修改，只能浏览，如需修改请修改出库的库间调拨单", {}},
        {"distribution", "PH1", 'E', {}, "此单据是分店配货时自动生成的，不能修改，只能浏览，如需修改请修改出库的分店配货单", {}},
        {"transfer_browse", "DB1", '0', {}, {}, "浏览调拨入库单"},
        {"settled", "PAID", 'F', [] { SysPara.AccDefAmt = "Y"; }, "此单据已被财务结算，不能修改！", {}},
        {"settled_browse", "PAID", '0', [] { SysPara.AccDefAmt = "Y"; }, {}, "浏览入库单"},
        {"paid_up", "OWED", 'E', [] { ASSERT_TRUE(SetTestOperator("G0001A", {"CI", "BZ", "Y0"})); }, "帐已结清，不能修改！", {}},
        {"own_data", "RK1", '0',
         [] {
             // The limited operator alone would not be refused. The refusal comes from the next
             // line, where his name stops matching the 张三 who entered RK1.
             ASSERT_TRUE(SetTestOperator("G0001A", {"CI", "VI"}));
             CurOperator.Operator_Name = "李四";
         },
         "对不起，权限不够，您只能操作以您身份录入的数据！", {}},
        {"opening_needs_vk", "QC1", '0', [] { ASSERT_TRUE(SetTestOperator("G0001A", {"CI"})); }, "*", {}},
        {"opening", "QC1", 'E', {}, {}, "修改入库单"},
        {"supplier_out", "GYS1", 'E', {}, {}, "修改入库单       注：此单据是供应商出库时自动生成的，供应商出库单号为：CK9"},
        {"adjusted", "TJ1", 'E', {}, {}, "修改入库单"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard keep;
        // Each case starts again as ADMIN under the name that entered the documents, and its own
        // settings are applied on top.
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("张三");
        if (c.set)
            c.set();
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focus(w.get(), c.doc);
        msgs.clear();
        shown = 0;
        // Kept outside the callback, because the memo is no longer available once the command has
        // returned.
        QString caption;
        onShow = [&](TInMemo_F* m) {
            caption = m->windowTitle();
            const QString name = QLatin1String(c.name);
            EXPECT_TRUE(m->CloseAfterSave);
            EXPECT_TRUE(m->Reopened);
            EXPECT_TRUE(m->btnAdd->isHidden());
            EXPECT_EQ(m->width(), 1280);
            // The four editing modes all end in Mode 'E'. What separates them is which fields and
            // cells are enabled, and that is what the branches below check.
            if (c.mode == 'E' || c.mode == 'V' || c.mode == 'F' || c.mode == 'C')
                EXPECT_EQ(m->Mode, QLatin1Char('E'));
            if (name == "modify") {
                // Can only be checked within the callback, since the runner disables this button
                // as soon as the callback returns.
                EXPECT_TRUE(m->btnOK->isEnabled());
                EXPECT_FALSE(m->btnInsert->isHidden());
                EXPECT_TRUE(m->eSupplier_Com->isEnabled());
                EXPECT_FALSE(m->eStorePos_ID->isEnabled());  // line 2 was issued from
                EXPECT_FALSE(m->eAudit_State->isEnabled());
                EXPECT_EQ(m->LoadedInDate, "2026-12-10");
                EXPECT_EQ(cellOf(m, inCol(shared::LineRole::OldNum), 2), "10");
                EXPECT_TRUE(m->StringGrid1->isColumnHidden(inCol(shared::LineRole::OldPrice)));
            } else if (name == "audit") {
                // Auditing opens the state and the remark; the supplier and the quantities stay
                // locked.
                EXPECT_TRUE(m->eAudit_State->isEnabled());
                EXPECT_TRUE(m->eInRemark->isEnabled());
                EXPECT_FALSE(m->eSupplier_Com->isEnabled());
                EXPECT_FALSE(m->CellSelectable(inCol(shared::LineRole::Num), 1));
            } else if (name == "special") {
                for (QWidget* x : QList<QWidget*>{m->eAmtMode_ID, m->eIn_Date, m->eInvoice_No, m->eInRemark, m->eAmt})
                    EXPECT_TRUE(x->isEnabled()) << qPrintable(x->objectName());
                EXPECT_FALSE(m->eSupplier_Com->isEnabled());
                EXPECT_FALSE(m->eIn_Name->isEnabled());
                EXPECT_FALSE(m->btnInsert->isVisible());
            } else if (name == "price") {
                EXPECT_FALSE(m->StringGrid1->isColumnHidden(inCol(shared::LineRole::OldPrice)));
                EXPECT_EQ(m->StringGrid1->columnWidth(inCol(shared::LineRole::OldPrice)), 90);
            } else if (name == "browse" || name == "unknown_letter" || name == "transfer_browse") {
                EXPECT_TRUE(m->btnOK->isHidden());
                EXPECT_FALSE(m->eInRemark->isEnabled());
                // Goes through the columns from 1 on, so no editable cell is left in a browsed
                // document.
                for (int col = 1; col < kInMemoColCount; ++col)
                    EXPECT_FALSE(m->CellSelectable(col, 1)) << col;
            } else if (name == "opening") {
                EXPECT_TRUE(m->btnPrint->isHidden());
                EXPECT_TRUE(m->btnQuickPrint->isHidden());
                EXPECT_FALSE(m->eSupplier_Com->isEnabled());
                EXPECT_TRUE(m->eSupplier_ComBtn->isHidden());
            } else if (name == "supplier_out") {
                EXPECT_FALSE(m->eSupplier_Com->isEnabled());
            } else if (name == "adjusted") {
                // The old price comes from OldIn_Price and the unit price from the lot, both shown
                // with two decimals: 1.5 becomes "1.50".
                EXPECT_EQ(cellOf(m, inCol(shared::LineRole::OldPrice), 1), "1.50");
                EXPECT_EQ(cellOf(m, inCol(shared::LineRole::UnitPrice), 1), "2.00");
            }
        };
        // Calls the reopener directly on the grid and not through the commands. DB1 would be
        // stopped earlier by its disabled button, and the reopener's own refusal would never be
        // reached.
        purchasing::ReopenInMemo(w->grid(), QLatin1Char(c.mode));
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(caption, c.caption);
            EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join(" / "));
        } else {
            EXPECT_EQ(shown, 0);
            ASSERT_EQ(msgs.texts().size(), 1) << qPrintable(msgs.texts().join(" / "));
            if (c.refusal != "*")
                EXPECT_EQ(msgs.texts().first(), c.refusal);
        }
    }
}

// The date is locked by WA; the core's hook reopens a row, a quote in its number harmless.
TEST_F(QryBillIn, ReopenLocksAndFailures)
{
    addDoc({"RK1", 1});
    ASSERT_TRUE(SetTestOperator(QStringLiteral("G0001A"), {"CI", "BZ", "WA"}));
    CurOperator.Operator_Name = QStringLiteral("张三");
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    // Starts as true, so the check fails if the callback never runs, and not only if the date
    // stays enabled.
    bool dateOn = true;
    onShow = [&](TInMemo_F* m) { dateOn = m->eIn_Date->isEnabled(); };
    purchasing::ReopenInMemo(w->grid(), QLatin1Char('E'));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dateOn);

    onShow = nullptr;
    QVariantMap row{{"InWare_No", "RK1"}, {"Input_Man", "张三"}, {"iBillType_Name", "入库单"}, {"Supplier_Com", "0300001"}};
    // This entry takes a row of values instead of a grid, and it opens the memo through the same
    // runner, hence the count of 2.
    hooks::purchasing::ReopenInMemo(row, QLatin1Char('0'));
    EXPECT_EQ(shown, 2);
    shared::ReopenMember member = purchasing::InMemoReopenMember(shared::ReopenSource::fromRow(row));
    EXPECT_EQ(member.formClass, "TInMemo_F");
    EXPECT_EQ(member.modifyCaption, "修改入库单");
    // A quote in the number is a value like any other.
    row.insert("InWare_No", "NONE'X");
    hooks::purchasing::ReopenInMemo(row, QLatin1Char('0'));
    EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_EQ(shown, 3);  // an unknown number opens empty, the quote harmless
}

// Audit and price adjustment saved from the window end to end.
TEST_F(QryBillIn, AuditAndPriceAdjustmentFromTheWindow)
{
    SysPara.Need_InAudit = "Y";
    StockInDraft d = draft({line(1, "10", "2"), line(2, "5", "1")});
    const QString no = save(d).number;
    ASSERT_FALSE(no.isEmpty());
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    onShow = [&](TInMemo_F* m) {
        m->eAudit_State->setCurrentIndex(0);
        // Answers are queued before the button is pressed, because the question comes up and is
        // answered inside that call.
        msgs.answer(IDYES);
        m->btnOKClick();
    };
    w->btnAuditClick();
    EXPECT_EQ(shown, 1);
    // distinct must return a single "V": the audit marks both lots of the document, not only the
    // first.
    EXPECT_EQ(texts(QStringLiteral("select distinct Audit_State from aAuditor where InWare_No='%1'").arg(no)), QStringList{"V"});
    EXPECT_FALSE(on(w.get(), "BtnInmemo"));  // passed: no longer modified or audited here
    EXPECT_FALSE(on(w.get(), "btnAudit"));

    // A partly sold lot's new price reaches its sales rows.
    const QString first = text(QStringLiteral("select List_No from aAuditor where InWare_No='%1' and aOrder_ID=1").arg(no));
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aAuditor set Out_Num=4 where List_No=%1").arg(first),
                                  QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, "
                                                 "PerOut_Num, Unit_Price, OutList_No, OutInWare_No) values ('U1', 1, 'XS1', 1, "
                                                 "'01010001', 4, 2, %1, '%2')").arg(first, no)}),
              QString());
    onShow = [&](TInMemo_F* m) {
        EXPECT_EQ(m->windowTitle(), "入库调价");
        SetGridCell(m->StringGrid1, inCol(shared::LineRole::UnitPrice), 1, "3");
        m->RecalcTotals();
        // Two answers are queued for this one save, where the audit needed one. Both have to be in
        // place before OK is pressed.
        msgs.answer(IDYES);
        msgs.answer(IDYES);
        m->btnOKClick();
    };
    w->NChangeInPriceClick();
    EXPECT_EQ(shown, 2);
    // The lot takes the new price 3, keeps the former 2 in OldIn_Price, and the sales row drawn
    // from it follows to 3.
    EXPECT_EQ(text(QStringLiteral("select Unit_Price from aAuditor where List_No=%1").arg(first)), "3");
    EXPECT_EQ(text(QStringLiteral("select OldIn_Price from aAuditor where List_No=%1").arg(first)), "2");
    EXPECT_EQ(text("select Unit_Price from aOutMemo"), "3");
}

// Deleting a line and a whole document: the refusals, the give-backs in the same save, the log.
TEST_F(QryBillIn, LineAndDocumentDelete)
{
    const QString issued = QStringLiteral("此商品已出库，不能删除入库信息！\r\n提示：清除其相关出库信息后方可删除");
    addDoc({"HZ9", 6});
    addDoc({"OUT", 1}, {1, 2});
    addDoc({"BACK", 1}, {1, 2});
    addDoc({"PAID", 1, "0300001", "I", 5}, {1, 2});
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Out_Num=0.5 where InWare_No='OUT' and aOrder_ID=2",
                                  "update aAuditor set Back_Num=2 where InWare_No='BACK' and aOrder_ID=2"}),
              QString());
    struct Case {
        const char* name;
        const char* doc;
        // Zero also selects which delete is called: any other value focuses that line and deletes
        // it, 0 deletes the document.
        int line;  // aOrder_ID; 0 the document
        std::function<void()> set;
        QString message;
    };
    const Case cases[] = {
        {"not_admin_view_hold", "OUT", 1,
         [] {
             ASSERT_TRUE(SetTestOperator("G0001A", {"CI", "W0"}));
             SysPara.ViewHold = "Y";
             SysPara.PermitOut = "N";
         },
         "只有超级管理员才能执行此功能"},
        {"receipt_kind", "HZ9", 1, {}, "单据种类为[回执单入库]的不能删除"},
        {"issued", "OUT", 2, {}, issued},
        {"returned_from", "BACK", 2, {}, issued},
        {"issued_document", "OUT", 0, {}, issued},
        {"returned_document", "BACK", 0, {}, issued},
        {"settled", "PAID", 1, [] { SysPara.AccDefAmt = "Y"; }, "此单据已被财务结算，不能删除"},
    };
    // Row count and total quantity serve as a fingerprint of the table. The documents above
    // contribute 7 lots and a quantity of 70, so a lost lot or a changed In_Num shows up after a
    // refusal.
    const QString before = text("select count(*) || '/' || sum(In_Num) from aAuditor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard keep;
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        if (c.set)
            c.set();
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focus(w.get(), c.doc);
        if (c.line)
            focusLine(w.get(), c.line);
        msgs.clear();
        // A yes is kept ready, so if a refusal failed to come, the delete would go through and be
        // noticed in the fingerprint.
        msgs.answer(IDYES);
        c.line ? w->NDelRowClick() : w->NDelClick();
        ASSERT_EQ(msgs.texts().size(), 1);
        EXPECT_EQ(msgs.texts().first(), c.message);
        EXPECT_EQ(text("select count(*) || '/' || sum(In_Num) from aAuditor"), before);
    }

    // With AccDefAmt a document nothing was paid for is deleted; line 1 passes aOrder_ID 1 on and
    // the amounts follow; a cancelled question changes nothing.
    SysPara.AccDefAmt = "Y";
    addDoc({"FREE", 1}, {1, 2, 3});
    // A payable of 60 for the three lots, with 0 paid. Compared with PAID, this shows that
    // AccDefAmt blocks a document only once something has been paid.
    ASSERT_EQ(sqlrows::write(db, {"insert into aSupplierPay (ComUnit_ID, ListNo, PayType_ID, InListNo, Supplier_Com, sPay_Amt, "
                                  "pReal_Amt) values ('U1', 92, 1, 'FREE', '0300001', 60, 0)"}),
              QString());
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focus(w.get(), "FREE");
    focusLine(w.get(), 1);
    msgs.clear();
    msgs.answer(IDNO);
    w->NDelRowClick();
    EXPECT_EQ(text("select count(*) from aAuditor where InWare_No='FREE'"), "3");
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(texts("select aOrder_ID || ':' || cast(Should_Amt as integer) from aAuditor where InWare_No='FREE' order by aOrder_ID"),
              QStringList({"1:40", "3:0"}));
    // The payable drops by the same 20, so it still agrees with the header amount.
    EXPECT_EQ(text("select cast(sPay_Amt as integer) || '/' || cast(pReal_Amt as integer) from aSupplierPay where InListNo='FREE'"), "40/0");
    EXPECT_EQ(text("select Opr_Text from sLog"), "删除行 入库单号:FREE 数量：10 单价：2 电脑" + ::Setup.ComputerName);
    EXPECT_EQ(lines(w.get()), QStringList({"1:01010002", "3:01010003"}));
    SysPara.AccDefAmt = "N";

    // The document: every lot and the payable go, the log names it.
    msgs.answer(IDYES);
    // No new focus is set: the line delete has left FREE focused, and the document delete acts on
    // it.
    w->NDelClick();
    EXPECT_EQ(msgs.last(), "确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！");
    EXPECT_EQ(text("select count(*) from aAuditor where InWare_No='FREE'"), "0");
    EXPECT_EQ(text("select count(*) from aSupplierPay where InListNo='FREE'"), "0");
    EXPECT_TRUE(text("select list(Opr_Text) from sLog").contains("删除单据 入库单号:FREE")) << qPrintable(text("select list(Opr_Text) from sLog"));
    EXPECT_FALSE(listed(w.get()).contains("FREE"));
}

// Returns give back what they took; the only line of an unpaid document takes its payable with it;
// a document taken over from an order gives its quantities back to the order.
TEST_F(QryBillIn, DeletesGiveBack)
{
    // Two lots of 01010001 in warehouse 1 with batch B1 and B2, 5 returned from each.
    addDoc({"RKA", 1}, {1}, 201, QStringLiteral(", Batch_No|, 'B2'"));
    // RKA and RKB differ only in List_No and batch, so the batch has to decide which lot a return
    // gives back to.
    addDoc({"RKB", 1}, {1}, 202, QStringLiteral(", Batch_No|, 'B1'"));
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Back_Num=5 where List_No in (201, 202)"}), QString());
    addDoc({"TH1", 2}, {1}, 203, QStringLiteral(", Batch_No|, 'B1'"));
    addDoc({"TH2", 2}, {1}, 204);
    // A return is stored with a negative quantity. Each takes 5, matching the 5 marked as returned
    // on each of the two lots.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set In_Num=-5 where List_No in (203, 204)"}), QString());
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focus(w.get(), "TH1");
    msgs.answer(IDYES);
    w->NDelRowClick();
    // TH1 names batch B1, so lot 202 falls from 5 to 0. Lot 201 keeps its 5 although its number is
    // lower.
    EXPECT_EQ(texts("select List_No || ':' || cast(Back_Num as integer) from aAuditor where List_No in (201, 202) order by List_No"),
              QStringList({"201:5", "202:0"}));
    EXPECT_FALSE(listed(w.get()).contains("TH1"));  // its only line went
    focus(w.get(), "TH2");
    msgs.answer(IDYES);
    w->NDelClick();
    // TH2 has no batch, and its 5 go to lot 201, the one that still had something returned.
    // Nothing remains marked as returned.
    EXPECT_EQ(text("select sum(Back_Num) from aAuditor"), "0");

    // The only line of an unpaid document.
    StockInDraft unpaid = draft({line(1, "10", "2")});
    unpaid.realAmt = "0";
    const QString no = save(unpaid).number;
    ASSERT_EQ(text(QStringLiteral("select count(*) from aSupplierPay where InListNo='%1'").arg(no)), "1");
    ASSERT_TRUE(w->RunQuery());
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // throughout the call.
    focus(w.get(), no.toLatin1().constData());
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(text(QStringLiteral("select count(*) from aSupplierPay where InListNo='%1'").arg(no)), "0");
    // The payable must be gone, not balanced by a negative payment.
    EXPECT_EQ(text("select count(*) from aSupplierPay where pReal_Amt<0"), "0");

    // Taken over from an order: a line and then the document give back to the order.
    const QString order = SaveNewInDent(this->order(2));
    ASSERT_FALSE(order.isEmpty());
    StockInDraft taken = draft({line(1, "1", "2"), line(2, "2", "2")});
    // The paper number is what ties the document to the order; the received quantities are worked
    // out through it.
    taken.paperNo = order;
    const QString fromOrder = save(taken).number;
    ASSERT_FALSE(fromOrder.isEmpty());
    // Checked once before any delete, so a mismatch after the line delete can be blamed on the
    // delete itself.
    expectReceivedMatchesLots("aIndent", "InDent_No", order);
    ASSERT_TRUE(w->RunQuery());
    focus(w.get(), fromOrder.toLatin1().constData());
    msgs.answer(IDYES);
    w->NDelRowClick();
    expectReceivedMatchesLots("aIndent", "InDent_No", order);
    msgs.answer(IDYES);
    w->NDelClick();
    // With both lines gone, by different commands, the order counts nothing as received.
    EXPECT_EQ(text(QStringLiteral("select sum(InI_Num) from aIndent where InDent_No='%1'").arg(order)), "0");
}

// The document's commands reach the print entry, the supplier record, the outbound lines, the
// purchase invoice and the line grid's export.
TEST_F(QryBillIn, CommandsCallTheirWindows)
{
    addDoc({"RK1", 1}, {2, 1});
    SysPara.SaleInvoiceNum = "Y";
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    QStringList calls;
    // Swaps the print entry for a recorder that writes each call with its arguments as one string.
    // The returned function puts the entry back and is called as soon as the three prints are
    // done.
    const auto restore = HookBase::find(QStringLiteral("TDBVar.OpenPrintDlg"))->record(&calls);
    w->btnPrintInClick();
    item(w.get(), "NPrnPriceLabel")->trigger();
    w->dxDBGrid2->setFocusedCell(0, 1);
    // Read from the focused row instead of being fixed, so the expected text holds whichever of
    // the two lots comes first.
    const QString goods = w->lowerQuery()->value(0, "Material_ID").toString().trimmed();
    item(w.get(), "NPrnPriceLabels")->trigger();
    restore();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0], "TDBVar.OpenPrintDlg(入库单, select * from V_aAuditor where 1=1 ,RK1,,V)");
    EXPECT_EQ(calls[1], "TDBVar.OpenPrintDlg(价签,select * from V_aAuditor where InWare_No='RK1' and ComUnit_ID='U1' order by "
                        "Material_ID ,RK1,,V)");
    EXPECT_EQ(calls[2], "TDBVar.OpenPrintDlg(价签,select * from V_aMaterial where Material_ID='" + goods + "' ," + goods + ",,V)");
    // The others open their windows modally: each is seen by the runner.
    QStringList seen;
    // Records the title and returns at once, so the windows are opened without being worked in. It
    // captures a local list, so the fixture's runner has to be put back before the test ends.
    auto runner = FormRegistry::setModalRunner([&](QWidget* x) {
        seen << x->windowTitle();
        return 0;
    });
    item(w.get(), "NSupplierInfo")->trigger();
    msgs.clear();
    item(w.get(), "NOut")->trigger();
    item(w.get(), "NInvoiceNum")->trigger();
    FormRegistry::setModalRunner(runner);
    // The outbound lines are the sales library's window, which this program does not link: the
    // command says so (tests/program opens it).
    EXPECT_EQ(seen.size(), 2) << qPrintable(seen.join(" / "));
    EXPECT_EQ(msgs.texts(), QStringList{"关联出库信息：此功能所属的模块尚未安装。"});
}

// 按行采购开票 (SaleInvoiceNum "Y"): the focused lot's invoice dialog opens modally under that caption; an
// invoice of 4 of the 10 saved marks the lot 'B', and the query stands on the same line again.
TEST_F(QryBillIn, InvoicingALineFromTheQuery)
{
    addDoc({"RK1", 1}, {2, 1}, 501);
    SysPara.SaleInvoiceNum = "Y";
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focus(w.get(), "RK1");
    focusLine(w.get(), 2);
    QString title;
    // The fixture's runner passes over anything but the stock-in memo, so the invoice dialog needs
    // one that fills it in.
    auto runner = FormRegistry::setModalRunner([&](QWidget* x) {
        auto* inv = qobject_cast<TBuyInvoice_F*>(x);
        if (!inv)
            return 0;
        title = inv->windowTitle();
        EXPECT_EQ(inv->eKey->text().trimmed(), "502");
        SetGridCell(inv->StringGrid1, 1, 1, QStringLiteral("2024-03-15"));
        SetGridCell(inv->StringGrid1, 2, 1, QStringLiteral("4"));
        SetGridCell(inv->StringGrid1, 3, 1, QStringLiteral("FP001"));
        SetGridCell(inv->StringGrid1, 4, 1, QStringLiteral("王五"));
        inv->btnOKClick();
        // Hands the dialog's own result back, so the command learns whether the invoice was saved.
        return inv->result();
    });
    item(w.get(), "NInvoiceNum")->trigger();
    FormRegistry::setModalRunner(runner);
    EXPECT_EQ(title, "按行采购开票");
    EXPECT_EQ(sqlrows::text(db, "select InvoiceState from aAuditor where List_No=502"), "B");
    EXPECT_EQ(sqlrows::text(db, "select count(*) from aBuyInvoice where List_No=502"), "1");
    TQueryModel* lines = w->lowerQuery();
    EXPECT_EQ(lines->value(w->dxDBGrid2->focusedRow(), "List_No").toString().trimmed(), "502");
}

// SQL Server: the document's delete and the give-back of its return line, values quoted.
TEST(QryBillInText, SqlServerDocumentDelete)
{
    // This test has no fixture and no database, only the statement text. The guard restores the
    // SQL dialect, which is global and would otherwise stay on SQL Server for the tests that
    // follow.
    GlobalsGuard keep;
    SQLLang = TSQLLang::forBackEnd(false);
    StoredStockInLine l;
    l.listNo = 3;
    l.inWareNo = QStringLiteral("TH'1");
    l.kindName = QStringLiteral("采购退货单");
    l.goodsId = QStringLiteral("01010001");
    l.storeId = 1;
    l.batchNo = QStringLiteral("B1");
    // Negative as stored for a return; the same -5 is passed on to the give-back procedure with
    // its sign unchanged.
    l.inNum = -5;
    const QString text = StockInDocumentDeleteBatch(QStringLiteral("U1"), l.inWareNo, {l}).text(false);
    // The quote in TH'1 must come out doubled, 'TH''1', since in this form the values are written
    // into the text and are not bound.
    EXPECT_TRUE(text.contains(QStringLiteral("exec P_aAuditor_D 'A','U1',0,'TH''1'"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("exec P_Back_Num_U 'U1','01010001',1,'B1',-5"))) << qPrintable(text);
}

} // namespace PRADOMI_TEST_FILE
