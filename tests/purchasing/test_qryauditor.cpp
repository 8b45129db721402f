// The stock-in line query offscreen against a real database: the kind filter, service items, the
// audit state and transfer-in lines, the linked and embedded openings, the reopen and print
// commands, hidden prices, and deleting a line with its refusals and give-backs.
#include "indent_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/formregistry.h"
#include "core/savebatch.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/reports.h"
#include "core/hooks/stockreport.h"
#include "core/hooks/shared.h"
#include "core/picker/tpopcode_f.h"
#include "core/msghost.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tdbvar_unit.h"
#include "core/operator.h"
#include "core/setup.h"
#include "purchasing/stockinlinedelete.h"
#include "purchasing/tqryauditor_f.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/printwindows.h"
#include "printing/preview/tpreview_f.h"
#include "core/tsyspara.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TQryAuditor_F;

// Drives the stock-in line query window against a database filled with a small fixed set of lots,
// and checks which lines it lists, which commands it enables and what those commands do. Each Lot
// becomes a row of aAuditor whose list number then identifies it in the expected results. A test
// sets the kind, the rights and the system parameters, builds the window, runs the query, puts the
// focus on a line and triggers a command; documents and print dialogs are caught by hook stubs.
// These settings are global and must be in place before the window is built.
struct Lot {
    int listNo;
    const char* inWareNo;
    int kind;  // iBillType_ID
    const char* goods;
    int store;
    // Written to In_Num, Out_Num and Back_Num. A return to the supplier is a row with a negative
    // in quantity, such as -2 for TH1.
    double in, out, back;
    const char* supplier = "0300001";
    const char* audit = "I";
    const char* batch = "";
};

// Extends the order fixture with ten lots and an operator who may see both groups of prices.
// Several expectations count on exactly these lots, so a lot added in SetUp changes list sizes and
// stock sums throughout; tests that need another one add it themselves.
class QryAuditor : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        // Kind A lists lots of all kinds; tests of a narrower kind set their own before opening a
        // window.
        TDBVarUnit::InKind = QLatin1Char('A');
        // One lot of each kind the filter tells apart.
        const Lot lots[] = {
            {1, "RK1", 1, "01010001", 1, 10, 0, 0},           {2, "RK1", 1, "01010002", 2, 5, 0, 0},
            {3, "TH1", 2, "01010001", 1, -2, 0, 0},           {4, "PD1", 8, "01010003", 1, 1, 0, 0},
            {5, "DB1", 3, "01010002", 1, 3, 0, 0},            {6, "QC1", 1, "01010003", 1, 7, 0, 0, "qch001"},
            {7, "XT1", 7, "01010001", 1, 1, 0, 0},            {8, "RK2", 1, "FW000001", 1, 1, 0, 0},
            {9, "PH1", 4, "01010003", 2, 2, 0, 0},            {10, "", 1, "01010002", 1, 1, 0, 0},
        };
        for (const Lot& l : lots)
            addLot(l);
        // Drops whatever the set-up reported, so a test sees only its own messages.
        msgs.clear();
    }
    // Windows deleted later through the event loop are destroyed here, before the next test
    // starts.
    void TearDown() override { FormDriver::flushDeletes(); }

    void addLot(const Lot& l, const QString& extraColumns = {}, const QString& extraValues = {})
    {
        // %2 occurs twice, so the list number also serves as the line number within the document.
        // Price 2, the date and a paid amount of 0 are the same for each lot. The extra columns
        // and values are appended directly behind the last fixed ones, so both strings must begin
        // with a comma.
        const QString sql =
            QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, "
                           "StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, Batch_No, "
                           "In_Date, Real_Amt, Input_Man%1) values ('U1', %2, '%3', %2, %4, '%5', %6, %7, %8, %9, 2, "
                           "'%10', '%11', '%12', '2026-12-10', 0, '张三'%13)")
                .arg(extraColumns)
                .arg(l.listNo)
                .arg(QLatin1String(l.inWareNo))
                .arg(l.kind)
                .arg(QLatin1String(l.goods))
                .arg(l.store)
                .arg(l.in)
                .arg(l.out)
                .arg(l.back)
                .arg(QLatin1String(l.supplier), QLatin1String(l.audit), QLatin1String(l.batch), extraValues);
        ASSERT_EQ(sqlrows::write(db, {sql.toUtf8().constData()}), QString());
    }

    std::unique_ptr<TQryAuditor_F> window(const QString& title = QStringLiteral("进货明细查询"))
    {
        // The title has to be set before construction, since it takes part in choosing the filter:
        // the linked title below lists all lots even under kind N.
        TMVarsForms::NewFormTitle = title;
        auto w = std::make_unique<TQryAuditor_F>();
        w->ApplyColumnVisibility();
        return w;
    }
    static QList<int> listed(TQryAuditor_F* w)
    {
        QList<int> out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, "List_No").toInt();
        // Sorted by list number, so the expectations do not depend on the order of the grid.
        std::sort(out.begin(), out.end());
        return out;
    }
    static void focusLine(TQryAuditor_F* w, int listNo)
    {
        const int row = w->query()->locate(w->query()->fieldIndex("List_No"), QString::number(listNo));
        // A fatal assertion leaves only this helper; the test itself goes on with the old focus.
        ASSERT_GE(row, 0) << listNo;
        w->grid()->setFocusedCell(row, 1);
        // Called directly, so that the states read next belong to the line just focused.
        w->UpdateCommandStates();
    }
    static bool enabled(QWidget* w, const char* name)
    {
        // Buttons are looked up before actions, and a name found as neither counts as disabled.
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name)))
            return b->isEnabled();
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        return a && a->isEnabled();
    }
    static QAction* item(QWidget* w, const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    int columnShown(TQryAuditor_F* w, const char* field)
    {
        const int c = w->grid()->columnIndex(QString::fromLatin1(field));
        // A column missing from the grid counts as not shown.
        return c >= 0 && w->grid()->isColumnVisible(c);
    }
};

TEST_F(QryAuditor, KindFilterAsOneTable)
{
    struct Case {
        char kind;
        const char* title;
        bool allPapers;
        QList<int> lines;
    };
    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Kind 1 alone does not make a line a stock-in under N: lot 6, the opening stock, and lot 10,
    // which has no document number, are left out, while lot 9 of kind 4 is let in. The last two
    // rows lift the filter, one through the linked title, the other through the show-all switch.
    const Case cases[] = {
        {'N', "入库明细查询", false, {1, 2, 8, 9}},
        {'I', "期初库存明细查询", false, {6}},
        {'Y', "采购退货明细查询", false, {3}},
        {'T', "库存调整明细查询", false, {4}},
        {'3', "调拨入库单", false, {5}},
        {'A', "进货明细查询", false, all},
        {'N', "出库 关联入库信息", false, all},
        {'Y', "采购退货明细查询", true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + c.title);
        TDBVarUnit::InKind = QLatin1Char(c.kind);
        auto w = window(QString::fromUtf8(c.title));
        // Checked before the query runs, so the first result is already unfiltered.
        if (c.allPapers)
            item(w.get(), "NAllPaper")->setChecked(true);
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w.get()), c.lines);
    }
}

TEST_F(QryAuditor, ReturnKindWordsAndShowAllPapersSwitchesThem)
{
    TDBVarUnit::InKind = QLatin1Char('Y');
    auto w = window(QStringLiteral("采购退货明细查询"));
    EXPECT_EQ(w->cbDate->text(), "退货日期 从");
    EXPECT_EQ(w->grid()->columnCaption(w->grid()->columnIndex("InWare_No")), "退货单号");
    EXPECT_TRUE(w->offeredCaptions().contains(QStringLiteral("退货日期")));
    // Triggering the command changes the captions and also queries again, which is why the list is
    // read without a call to RunQuery.
    item(w.get(), "NAllPaper")->trigger();
    EXPECT_EQ(w->cbDate->text(), "入库日期 从");
    EXPECT_EQ(w->grid()->columnCaption(w->grid()->columnIndex("In_Date")), "入库日期");
    EXPECT_EQ(listed(w.get()).size(), 10);
    // The second trigger must restore both the return wording and the filter, leaving just TH1.
    item(w.get(), "NAllPaper")->trigger();
    EXPECT_EQ(w->cbDate->text(), "退货日期 从");
    EXPECT_EQ(listed(w.get()), QList<int>{3});
}

TEST_F(QryAuditor, ServiceItemToggle)
{
    auto w = window();
    EXPECT_TRUE(item(w.get(), "NFW")->isChecked());
    ASSERT_TRUE(w->RunQuery());
    EXPECT_TRUE(listed(w.get()).contains(8));
    // Takes out the one lot whose goods number begins with FW, so nine of ten remain.
    item(w.get(), "NFW")->trigger();
    EXPECT_FALSE(listed(w.get()).contains(8));
    EXPECT_EQ(listed(w.get()).size(), 9);

    // With the parameter set the switch itself disappears, and service items stay in the list
    // because nothing can turn them off.
    SysPara.HideFWItem = QStringLiteral("Y");
    auto hidden = window();
    EXPECT_FALSE(item(hidden.get(), "NFW")->isVisible());
    ASSERT_TRUE(hidden->RunQuery());
    EXPECT_TRUE(listed(hidden.get()).contains(8));
}

TEST_F(QryAuditor, AuditStateAndTransferInLines)
{
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Audit_State='V' where List_No=2"}), QString());
    struct Case {
        bool needAudit;
        int line;
        bool modify, audit;
    };
    const Case cases[] = {
        {true, 1, true, true},  {true, 2, false, false}, {true, 5, false, true}, {true, 9, false, true},
        {false, 1, true, false}, {false, 2, true, false}, {false, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 line %2").arg(c.needAudit).arg(c.line).toStdString());
        SysPara.Need_InAudit = c.needAudit ? QStringLiteral("Y") : QStringLiteral("N");
        auto w = window();
        // The window is never shown in this test, so isVisible would be false in any case;
        // isHidden tells whether the button was hidden on purpose.
        EXPECT_EQ(w->btnAudit->isHidden(), !c.needAudit);
        EXPECT_EQ(w->offeredCaptions().contains(QStringLiteral("审核状态")), c.needAudit);
        EXPECT_EQ(columnShown(w.get(), "Audit_State"), c.needAudit);
        ASSERT_TRUE(w->RunQuery());
        focusLine(w.get(), c.line);
        EXPECT_EQ(enabled(w.get(), "BtnInmemo"), c.modify);
        EXPECT_EQ(enabled(w.get(), "NInModify"), c.modify);
        EXPECT_TRUE(enabled(w.get(), "NinView"));
        // Without auditing these commands are out of use, so their state is not compared.
        if (c.needAudit) {
            EXPECT_EQ(enabled(w.get(), "btnAudit"), c.audit);
            EXPECT_EQ(enabled(w.get(), "NAudit"), c.audit);
        }
    }
}

TEST_F(QryAuditor, ReopenCommandsHandTheLineAndModeToTheDocument)
{
    SysPara.Need_InAudit = QStringLiteral("Y");
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    QStringList calls;
    // Stands in for the document window and notes the document number with the mode it was asked
    // to open in.
    HookStub reopen(hooks::purchasing::ReopenInMemo, [&](const QVariantMap& row, QChar mode) {
        // The row's field names may arrive in upper or mixed case, so both spellings are tried.
        calls << row.value("INWARE_NO", row.value("InWare_No")).toString().trimmed() + "|" + mode;
        // Plays an operator who saves: the quantity goes from 10 to 11 and DocSaved tells the
        // query window to read its data again. The other modes leave the data alone.
        if (mode == QLatin1Char('E')) {
            TMVarsSql::ExecSql(QStringLiteral("update aAuditor set In_Num=11 where List_No=1"));
            TDBVarUnit::DocSaved = true;
        }
    });
    focusLine(w.get(), 1);
    w->BtnInmemoClick();
    w->NinViewClick();
    w->btnAuditClick();
    w->NModiAmtModeClick();
    EXPECT_EQ(calls, QStringList({"RK1|E", "RK1|0", "RK1|V", "RK1|F"}));
    // The saved document is read again and stays current.
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), "InWare_No").toString().trimmed(), "RK1");
    // 11 instead of 10 proves that the list was read again after the document closed.
    EXPECT_EQ(w->query()->value(w->query()->locate(w->query()->fieldIndex("List_No"), "1"), "In_Num").toDouble(), 11.0);
    // Service items are neither modified nor audited here; transfer-in lines only browsed and audited.
    calls.clear();
    focusLine(w.get(), 8);
    w->BtnInmemoClick();
    w->btnAuditClick();
    focusLine(w.get(), 5);
    w->BtnInmemoClick();
    w->NinViewClick();
    w->btnAuditClick();
    EXPECT_EQ(calls, QStringList({"DB1|0", "DB1|V"}));
    // Without right BZ nothing is reopened for modification.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("G0001A"), {"CI"}));
    calls.clear();
    focusLine(w.get(), 1);
    w->BtnInmemoClick();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(QryAuditor, LinkedAndEmbeddedOpenings)
{
    QList<QPair<QString, QList<int>>> seen;
    QStringList hiddenSeen;
    // Receives each modal window in place of its event loop, so the test can look at it and return
    // at once.
    auto previous = FormRegistry::setModalRunner([&](QWidget* modal) {
        auto* w = qobject_cast<TQryAuditor_F*>(modal);
        EXPECT_NE(w, nullptr);
        if (w) {
            seen.append({w->windowTitle(), listed(w)});
            QStringList hidden;
            for (const char* n : {"btnLinkOut", "btnRemainNum", "BtnInmemo"})
                if (w->findChild<QPushButton*>(QString::fromLatin1(n))->isHidden())
                    hidden << QString::fromLatin1(n);
            hiddenSeen << hidden.join(",");
        }
        return 0;
    });
    TDBVarUnit::InKind = QLatin1Char('N');
    shared::ShowLinkedInMemo(QStringLiteral("销货"), QStringLiteral("3"), QStringLiteral("TH1"));
    shared::ShowLinkedInMemo(QStringLiteral("销货"), QStringLiteral(" "), QStringLiteral("TH1"));  // no line: nothing
    shared::ShowLinkedInRows(QStringLiteral("台账"), {QStringLiteral(" and Material_ID=? "), {QStringLiteral("01010002")}});
    // Put back before the first fatal assertion, so a failing test cannot leave its runner behind
    // for later ones.
    FormRegistry::setModalRunner(previous);
    // Three calls but two windows, since the one with a blank line number opened nothing.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].first, "销货 关联入库信息");
    EXPECT_EQ(seen[0].second, QList<int>{3});  // a purchase return, whatever the kind in force
    EXPECT_EQ(hiddenSeen[0], "btnLinkOut,btnRemainNum");
    EXPECT_EQ(seen[1].first, "台账 关联入库信息");
    EXPECT_EQ(seen[1].second, QList<int>({2, 5, 10}));
    EXPECT_EQ(hiddenSeen[1], "btnLinkOut,btnRemainNum,BtnInmemo");

    // Embedded by a question: no condition panel, the kind filter of the kind in force.
    QWidget panel;
    TMVarsForms::NewFormTitle = QStringLiteral("今天进了哪些货？");
    auto* embedded = new TQryAuditor_F();
    // All lots share this date, so the condition alone would list ten; the drop to four comes from
    // kind N.
    embedded->EmbedIn(&panel, {QStringLiteral(" and In_Date=? "), {QStringLiteral("2026-12-10")}});
    EXPECT_TRUE(embedded->Panel1->isHidden());
    EXPECT_EQ(listed(embedded), QList<int>({1, 2, 8, 9}));
}

TEST_F(QryAuditor, MenuLaunchOpensTheRealWindowUnqueried)
{
    TDBVarUnit::InKind = QLatin1Char('A');
    shared::SetLauncherScreenWidth(1280);
    hooks::shared::OpenQryAuditor();
    shared::SetLauncherScreenWidth(0);
    TQryAuditor_F* w = nullptr;
    // The launcher returns nothing, so the window is searched for among the visible top-level
    // ones.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<TQryAuditor_F*>(top); x && x->isVisible())
            w = x;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "进货明细查询");
    // Opening from the menu must not query yet; a closed query and an open but empty one are both
    // accepted.
    EXPECT_FALSE(w->query()->isOpen() && !w->query()->isEmpty());
    FormDriver d(w);
    ASSERT_TRUE(d.click("bAppend"));
    EXPECT_EQ(w->query()->rowCount(), 10);
    w->close();
}

TEST_F(QryAuditor, HiddenPricesNeverShowAColumnARightHides)
{
    struct Case {
        bool p1, p2;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(QStringLiteral("P1 %1 P2 %2").arg(c.p1).arg(c.p2).toStdString());
        CurOperator.Power_P1 = c.p1;
        CurOperator.Power_P2 = c.p2;
        auto w = window();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Key shortcuts reach a window only while it is active, so the test waits for that before
        // pressing Ctrl+D.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        const auto shown = [&] {
            QStringList out;
            for (const char* f : {"Unit_Price", "InTax_Amt", "Remain_Amt", "UnitPrice_Tax", "Retail_Price", "In_Amt"})
                if (columnShown(w.get(), f))
                    out << QString::fromLatin1(f);
            return out;
        };
        // Filled in the order in which shown lists the fields, since the lists are compared
        // element by element; that is why In_Amt comes after the retail price.
        QStringList allowed;
        if (c.p1)
            allowed << "Unit_Price" << "InTax_Amt" << "Remain_Amt" << "UnitPrice_Tax";
        if (c.p2)
            allowed << "Retail_Price";
        if (c.p1)
            allowed << "In_Amt";
        EXPECT_EQ(shown(), allowed);
        // Ctrl+D from any control toggles once.
        QTest::keyClick(w->eString, Qt::Key_D, Qt::ControlModifier);
        // If the key were handled twice, the item would be unchecked again here.
        EXPECT_TRUE(item(w.get(), "NIsPrice")->isChecked());
        // Of the six columns only In_Amt survives the switch, and only for an operator with the
        // first price right.
        EXPECT_EQ(shown(), c.p1 ? QStringList{"In_Amt"} : QStringList{});
        item(w.get(), "NIsPrice")->trigger();
        // Switching back restores just what the rights allow, not every price column.
        EXPECT_EQ(shown(), allowed);
        w->close();
    }
}

TEST_F(QryAuditor, HistoriesListTheGoodsInTheLinesOwnWarehouse)
{
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusLine(w.get(), 2);  // 01010002 in warehouse 2; its lots 5 and 10 lie in warehouse 1
    QStringList seen;
    QTimer watch;
    // The command blocks in a modal dialog, so the timer has to run already. It fires inside the
    // dialog's own event loop, notes title and row count and rejects the dialog, which lets
    // trigger return.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* p = qobject_cast<TPopCode_F*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is on screen are passed over.
        if (!p || !p->isVisible())
            return;
        seen << p->windowTitle() + "|" + QString::number(p->RowCount());
        p->reject();
    });
    watch.start();
    item(w.get(), "NInHis")->trigger();
    watch.stop();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].endsWith("|1")) << qPrintable(seen[0]);
    EXPECT_TRUE(seen[0].contains("入库历史")) << qPrintable(seen[0]);
}

TEST_F(QryAuditor, PrintsAndLabelsCallThePrintEntries)
{
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusLine(w.get(), 2);
    QStringList calls;
    // The stub runs the SQL it is given and notes its row count: the document print receives all
    // ten listed lines, the label only the focused goods item.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&](const QString& kind, const QString& sql, const QString& no, const QString& extra, QChar mode) {
                       calls << kind + "|" + QString::number(texts(sql).size()) + "|" + no + "|" + extra + "|" + mode;
                   });
    HookStub stock(hooks::reports::PrintStockQuantityReport,
                   [&](const QString& store, const QString& maker, bool own, bool empty, const QString& having,
                       const QString& condition, const QVariantList& values, const QString& date) {
                       calls << store + "|" + maker + "|" + QString::number(own) + QString::number(empty) + "|"
                                 + having.trimmed() + "|" + condition.trimmed() + "|" + values.value(0).toString() + "|" + date;
                   });
    w->btnPrintInClick();
    w->btnRemainNumClick();
    // The label needs the retail-price right besides WL.
    CurOperator.Power_P2 = false;
    // This call must leave no entry; the single label entry expected below comes from the second
    // call.
    w->NPrnPriceLabelsClick();
    CurOperator.Power_P2 = true;
    w->NPrnPriceLabelsClick();
    EXPECT_EQ(calls, QStringList({"入库单|10|RK1||S",
                                  "||01|having sum(a.In_Num-a.Out_Num)<>0|and a.ComUnit_ID = ?|U1|2026-12-14",
                                  "价签|1|01010002||S"}));
}

// "库存数量表&L" previews the unit's stock on the A4 report: one row per warehouse and goods item,
// the service item left out, 17 rows a page with blank rows, " / 共 1 页" from the prepared pages.
// Under Need_InAudit the unaudited lots count nothing: the message, no preview.
TEST_F(QryAuditor, StockQuantityReportPreviewsTheUnitsStock)
{
    SysPara.SelfDef = QStringLiteral("N");
    SysPara.Need_InAudit = QStringLiteral("N");
    auto w = window();
    w->btnRemainNumClick();
    ASSERT_EQ(ShownPreviews().size(), 1);
    const printing::TPreparedPages& pages = ShownPreviews().first()->Pages();
    ASSERT_EQ(pages.count(), 1);
    const QStringList nums = pages.texts(1, QStringLiteral("lRemain_Num"));
    ASSERT_EQ(nums.size(), 17);
    // Warehouse 1 holds 10-2+1 = 9 of the first item, 3+1 = 4 of the second and 1+7 = 8 of the
    // third, warehouse 2 holds 5 and 2. The sixth row is already a blank one, and the sum is 28.
    EXPECT_EQ(nums.mid(0, 6), QStringList({"9", "4", "8", "5", "2", ""}));
    EXPECT_EQ(pages.texts(1, QStringLiteral("lMaterial_IDM")).mid(0, 5),
              QStringList({"01010001", "01010002", "01010003", "01010002", "01010003"}));
    EXPECT_EQ(pages.text(1, QStringLiteral("lSumRemainNum")), QStringLiteral("28"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lTolPage1")), QStringLiteral(" / 共 1 页"));
    EXPECT_TRUE(msgs.shown.isEmpty());
    // Closed here so that the second half can expect an empty list of previews.
    CloseShownPreviews();

    SysPara.Need_InAudit = QStringLiteral("Y");
    w->btnRemainNumClick();
    SysPara.Need_InAudit = QStringLiteral("N");
    EXPECT_TRUE(ShownPreviews().isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList({"没有满足条件的记录！"}));
}

TEST_F(QryAuditor, DeleteRefusalsAsOneTable)
{
    // Lot 4 now has an issue and lot 6 a return against it; either one must block deletion.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Out_Num=1 where List_No=4",
                                  "update aAuditor set Back_Num=1 where List_No=6",
                                  "update aAuditor set Real_Amt=NULL where List_No=1"}),
              QString());
    const QString issued = QStringLiteral("此商品已出库，不能删除入库信息！\r\n提示：清除其相关出库信息后方可删除");
    struct Case {
        const char* operatorId;
        QStringList rights;
        const char* viewHold;
        const char* accDef;
        int line;
        QString message;
    };
    const Case cases[] = {
        {"G0001A", {"CI", "W0"}, "Y", "N", 2, QStringLiteral("只有超级管理员才能执行此功能")},
        {"G0001A", {"CI"}, "N", "N", 2, QStringLiteral("权限不够，请与超级管理员联系！")},  // no right W0
        {"ADMIN", {}, "Y", "N", 5, QStringLiteral("单据种类为[调拨入库单]的不能删除")},
        {"ADMIN", {}, "N", "N", 9, QStringLiteral("单据种类为[配货入库单]的不能删除")},
        {"ADMIN", {}, "N", "N", 7, QStringLiteral("单据种类为[系统生成]的不能删除")},
        {"ADMIN", {}, "N", "N", 4, issued},
        {"ADMIN", {}, "N", "N", 6, issued},  // a return drew on the lot
        {"ADMIN", {}, "N", "Y", 2, QStringLiteral("此单据已被财务结算，不能删除")},
    };
    // Row count and both sums in one string, so a deleted line or a changed quantity shows in a
    // single comparison.
    const QString before = text("select count(*) || '/' || sum(In_Num) || '/' || sum(Back_Num) from aAuditor");
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("line %1").arg(c.line).toStdString());
        ASSERT_TRUE(SetTestOperator(QString::fromLatin1(c.operatorId), c.rights));
        SysPara.ViewHold = QString::fromLatin1(c.viewHold);
        SysPara.PermitOut = QStringLiteral("N");
        SysPara.AccDefAmt = QString::fromLatin1(c.accDef);
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focusLine(w.get(), c.line);
        msgs.clear();
        // A yes is kept ready on purpose: if the question did appear, the line would go and the
        // comparison with before would fail.
        msgs.answer(IDYES);
        w->NDelRowClick();
        ASSERT_FALSE(msgs.shown.isEmpty());
        EXPECT_EQ(msgs.shown.first().text, c.message);
        EXPECT_EQ(msgs.shown.size(), 1);  // never the question
        EXPECT_EQ(text("select count(*) || '/' || sum(In_Num) || '/' || sum(Back_Num) from aAuditor"), before);
    }
    // PermitOut lets others delete under ViewHold.
    SysPara.ViewHold = SysPara.PermitOut = QStringLiteral("Y");
    SysPara.AccDefAmt = QStringLiteral("N");
    ASSERT_TRUE(SetTestOperator(QStringLiteral("G0001A"), {"CI", "W0"}));
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusLine(w.get(), 2);
    // First a no, which must leave the line in place, then a yes to the same question.
    msgs.answer(IDNO);
    w->NDelRowClick();
    EXPECT_EQ(msgs.last(), "确实要删除当前行吗？警告！删除的数据将永久丢失！");
    EXPECT_EQ(text("select count(*) from aAuditor where List_No=2"), "1");
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(text("select count(*) from aAuditor where List_No=2"), "0");
    // The window has read its list again by itself after the deletion.
    EXPECT_FALSE(listed(w.get()).contains(2));
    // The log entry names the document, quantity, price and computer, here 5 pieces at 2 from RK1.
    EXPECT_EQ(text("select Opr_Text from sLog"), "删除行 入库单号:RK1 数量：5 单价：2 电脑" + ::Setup.ComputerName);
}

TEST_F(QryAuditor, DeletedReturnGivesBackTheLotsReturnCounter)
{
    // The return TH1 (2 of 01010001, batch B1) drew on lot 11.
    addLot({11, "RK3", 1, "01010001", 1, 6, 0, 2, "0300001", "I", "B1"});
    // Goods and warehouse already match lot 11; with the batch equal too, the return can be traced
    // to that lot and not to lot 1, which has no batch.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Batch_No='B1' where List_No=3"}), QString());
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusLine(w.get(), 3);
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(text("select count(*) from aAuditor where List_No=3"), "0");
    // The deleted line's quantity of -2 is added to the counter: 2-2 = 0.
    EXPECT_EQ(text("select Back_Num from aAuditor where List_No=11"), "0");
    EXPECT_EQ(text("select count(*) from sLog"), "1");
}

TEST_F(QryAuditor, DeletedLineGivesItsQuantityBackToItsPaper)
{
    // An order of one line (1 of 01010001 at 2 in warehouse 1), received twice; a receipt of 3
    // received in full.
    const QString order = purchasing::SaveNewInDent(this->order(1));
    ASSERT_FALSE(order.isEmpty());
    // The order is set by hand to 4 ordered and 4 received, matching the two lots of 1 and 3 added
    // below.
    ASSERT_EQ(sqlrows::write(db, {"update aIndent set In_Num=4, InI_Num=4, Indent_State='E'",
                                  "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, RowNo, Material_ID, In_Num, "
                                  "InI_Num, Unit_Price, StorePos_ID, Receipt_State) values ('U1', 1, 'HZ1', 1, '01010002', 3, "
                                  "3, 2, 2, 'E')"}),
              QString());
    addLot({21, "RK5", 1, "01010001", 1, 1, 0, 0}, QStringLiteral(", Indent_No"), QStringLiteral(", '") + order + "'");
    addLot({22, "RK5", 1, "01010001", 1, 3, 0, 0}, QStringLiteral(", Indent_No"), QStringLiteral(", '") + order + "'");
    addLot({23, "RK6", 1, "01010002", 2, 3, 0, 0}, QStringLiteral(", Receipt_No"), QStringLiteral(", 'HZ1'"));
    struct Case {
        int line;
        const char* paper;
        const char* receivedAndState;
    };
    // The rows depend on their order. Deleting lot 21 takes the order from 4 to 4-1 = 3, partly
    // received, state G; lot 22 then takes it to 3-3 = 0 and back to N. Lot 23 empties the receipt
    // in one go, 3-3 = 0.
    const Case cases[] = {
        {21, "select cast(InI_Num as integer) || Indent_State from aIndent", "3G"},
        {22, "select cast(InI_Num as integer) || Indent_State from aIndent", "0N"},
        {23, "select cast(InI_Num as integer) || Receipt_State from aReceipt", "0N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Lines are read by list number and document number together, and deleted without the
        // window, so its questions and refusals play no part here.
        const QList<purchasing::StoredStockInLine> lines =
            purchasing::ReadStockInLines(QStringLiteral("U1"), {{c.line, c.line == 23 ? QStringLiteral("RK6") : QStringLiteral("RK5")}});
        ASSERT_EQ(lines.size(), 1);
        ASSERT_TRUE(purchasing::DeleteStockInLines(QStringLiteral("U1"), lines));
        EXPECT_EQ(text(QString::fromLatin1(c.paper)), c.receivedAndState);
    }
    EXPECT_EQ(text("select count(*) from aAuditor where List_No in (21, 22, 23)"), "0");
}

TEST(QryAuditorText, SqlServerDeleteOfAReturnLineNamingAReceipt)
{
    SQLLang.firebird = false;  // put back by the globals guard
    purchasing::StoredStockInLine l;
    l.listNo = 3;
    l.inWareNo = QStringLiteral("TH1");
    l.kindName = QStringLiteral("采购退货单");
    l.goodsId = QStringLiteral("01010001");
    l.storeId = 1;
    l.batchNo = QStringLiteral("B'1");
    // A return line with its negative quantity, the case in which a sign in the generated text
    // matters most.
    l.inNum = -2;
    l.unitPrice = 2;
    l.receiptNo = QStringLiteral("HZ1");
    const QString text = purchasing::StockInLineDeleteBatch(QStringLiteral("U1"), l).text(false);
    EXPECT_TRUE(text.contains(QStringLiteral("exec P_aAuditor_D 'L','U1',3,'TH1'"))) << qPrintable(text);
    // The return counter is addressed by goods, warehouse and batch, with the quote doubled.
    EXPECT_TRUE(text.contains(QStringLiteral("exec P_Back_Num_U 'U1','01010001',1,'B''1',-2"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("select top 1 List_No from aReceipt"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("update aReceipt set Receipt_State='G' where 1=1 and Receipt_No='HZ1'")))
        << qPrintable(text);
    // The brackets are needed: a minus directly followed by -2 would form two hyphens, which start
    // a comment in SQL.
    EXPECT_TRUE(text.contains(QStringLiteral("InI_Num=coalesce(InI_Num,0)-(-2) "))) << qPrintable(text);
    // The line names a receipt only, so no statement may touch the order table.
    EXPECT_FALSE(text.contains(QStringLiteral("aIndent")));
}

TEST_F(QryAuditor, FailedDeleteLeavesLineLogAndPaperAsTheyWere)
{
    // The trigger rejects each update of aReceipt, so giving the quantity back fails, while
    // inserting the row beforehand still works.
    ASSERT_EQ(sqlrows::write(db, {"insert into aReceipt (ComUnit_ID, List_No, Receipt_No, RowNo, Material_ID, In_Num, "
                                  "InI_Num, Unit_Price, StorePos_ID, Receipt_State) values ('U1', 1, 'HZ1', 1, '01010002', 3, "
                                  "3, 2, 2, 'E')",
                                  "create exception E_NO_RECEIPT_CHANGE 'no'",
                                  "create trigger T_NO_RECEIPT_CHANGE for aReceipt before update as "
                                  "begin exception E_NO_RECEIPT_CHANGE; end"}),
              QString());
    addLot({23, "RK6", 1, "01010002", 2, 3, 0, 0}, QStringLiteral(", Receipt_No"), QStringLiteral(", 'HZ1'"));
    const QList<purchasing::StoredStockInLine> lines =
        purchasing::ReadStockInLines(QStringLiteral("U1"), {{1, QStringLiteral("RK1")}, {23, QStringLiteral("RK6")}});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(purchasing::DeleteStockInLines(QStringLiteral("U1"), lines));
    EXPECT_FALSE(msgs.shown.isEmpty());
    // Both lines are still there, so the whole list is deleted in one transaction and not line by
    // line.
    EXPECT_EQ(text("select count(*) from aAuditor where List_No in (1, 23)"), "2");
    EXPECT_EQ(text("select cast(InI_Num as integer) || Receipt_State from aReceipt"), "3E");
    // The log entries are part of that transaction too: a failed deletion leaves none.
    EXPECT_EQ(text("select count(*) from sLog"), "0");
}

} // namespace PRADOMI_TEST_FILE
