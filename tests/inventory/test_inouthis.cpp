// The in/out history window opened by shared::ShowInOutHis: its two lists by store, audit and
// restriction, service items, the cell marks, the price columns, its menu commands and its failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <functional>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/tpopinouthis_f.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "inventorysession.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// Business date 2026-12-14. G1's stock-in lines: L1 in store 1 last week (valid until 2027-02-01,
// input by 张三), L2 in store 1 seven months back and used up, L3 in store 2 thirteen months back,
// not audited, expired. Outbound: O1 store 1 audited (sold by 张三), O2 store 2 not audited (input
// by 张三). The service item FW1 sold once.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '阿司匹林', '100mg', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW1', '洗车', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Unit_Price, "
    "Audit_State, In_Date, Valid_Date, Input_Man) values ('01', 1, 'RK1', 'G1', 1, 10, 0, 5, 'V', '2026-12-07', "
    "'2027-02-01', '张三')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Unit_Price, "
    "Audit_State, In_Date, Valid_Date, Input_Man) values ('01', 2, 'RK2', 'G1', 1, 5, 5, 4, 'V', '2026-05-14', "
    "'2028-01-01', '李四')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Unit_Price, "
    "In_Date, Valid_Date, Input_Man) values ('01', 3, 'RK3', 'G1', 2, 4, 1, 4, '2025-11-14', '2026-01-01', '李四')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, PerOut_Date, Input_Man, Co_Seller) values ('01', 1, 'CK1', 'G1', 1, 5, 9, 'V', '2026-06-01', '李四', '张三')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "PerOut_Date, Input_Man, Co_Seller) values ('01', 2, 'CK2', 'G1', 2, 1, 9, '2026-07-01', '张三', '李四')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, PerOut_Date) values ('01', 3, 'CK3', 'FW1', 1, 1, 30, 'V', '2026-08-01')",
};

// Goes through the model rather than the screen, so hidden columns can be read too, and the result
// keeps the list's row order, on which the expected lists rely. Trimming keeps padding out of the
// comparison.
QStringList columnTexts(TDataGrid* grid, const char* field)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->value(r, QLatin1String(field)).toString().trimmed();
    return out;
}

// A field the grid has no column for counts as not shown, because a negative index ends the test
// before isColumnVisible is asked.
bool shown(TDataGrid* grid, const char* field)
{
    const int c = grid->columnIndex(QLatin1String(field));
    return c >= 0 && grid->isColumnVisible(c);
}

} // namespace

// Fixture for the history window. SetUp fills the database and resets the global parameters and
// operator that the window reads; a test then changes those globals and calls open(), which runs
// the modal window and hands it to the test's step.
class InOutHistory : public ::testing::Test {
protected:
    // The parameters, date and operator are set after the session has started, so they hold
    // whatever the start put there. They are process-wide, so a test must not count on values left
    // by another.
    void SetUp() override
    {
        StartInventorySession(db, kRows);
        SysPara.SellerTitle = QStringLiteral("业务员");
        // Counted from 2026-12-14, three months reach to 2027-03-14, so L1, valid until
        // 2027-02-01, falls inside the warning period.
        SysPara.InWarnMonth = QStringLiteral("3");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        // A fresh object drops the rights an earlier test switched on. The cases that need a
        // Power_ flag set it themselves.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        // The same name stands as Input_Man on L1 and O2 and as Co_Seller on O1, which is what the
        // own-input and own-sales cases select by.
        CurOperator.Operator_Name = QStringLiteral("张三");
        // The window's expected width of 1279 is derived from this value, so the two must change
        // together.
        SetLauncherScreenWidth(1280);
    }
    void TearDown() override { SetLauncherScreenWidth(0); }

    // Calls the opener; a window that opens gets step and is closed. False when none opened. (A
    // timer rather than a modal watcher, so that a call that must open nothing is checked too.)
    bool open(const QString& id, const QString& name, const QString& store, const std::function<void(TPopInOutHis_F*)>& step)
    {
        // Turns null by itself when the window is deleted, which lets the check after the run see
        // whether the window was freed without touching a dead pointer.
        QPointer<TPopInOutHis_F> window;
        bool handled = false;
        QTimer poll;
        // With interval 0 the timer fires as soon as the event loop has nothing else to do, so it
        // also runs inside the modal loop that ShowInOutHis blocks in.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* w = qobject_cast<TPopInOutHis_F*>(QApplication::activeModalWidget());
            // The timer may tick before the window is visible, or again after it was dealt with.
            // Both ticks are passed over, so step runs at most once per call.
            if (handled || !w || !w->isVisible())
                return;
            // Set before step runs, because step may open further dialogs with event loops of
            // their own.
            handled = true;
            window = w;
            step(w);
            // Closing is what lets the blocked opener return. The window is used here after step,
            // so a step must not delete it.
            w->close();
        });
        poll.start();
        // Blocks until the window closes. When the opener refuses, it returns without the poll
        // having met a window, and handled stays false.
        ShowInOutHis(id, name, store);
        poll.stop();
        // Carries out pending deferred deletions, without which the pointer below could still be
        // set although the window is on its way out. If nothing opened, the pointer was null all
        // along and the check passes as well.
        FormDriver::flushDeletes();
        EXPECT_TRUE(window.isNull()) << "the window frees itself on close";
        EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());
        return handled;
    }

    // Members are destroyed in reverse order, so the database outlives the message and shell
    // recorders.
    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// Caption and rows by store, audit switches, restrictions and service items.
TEST_F(InOutHistory, ListsByStoreAuditAndRestriction)
{
    // One opening of the window: set changes the globals just before it, and the rest is what the
    // window must then show. The label is name, the goods name passed to the opener is name_.
    struct Case {
        const char* name;
        QString id, name_, store;
        std::function<void()> set;
        QString caption;
        QStringList in, out;  // InWare_No, OutBase_No in date order
    };
    const QString g1 = QStringLiteral("G1 阿司匹林 出/入库历史");
    // The rows without Audit_State 'V' are L3 and O2, so each audit switch drops one of them from
    // its own list. Power_VT narrows both lists by Input_Man, leaving RK1 and CK2, while Power_XF
    // narrows the outbound list alone by Co_Seller, leaving CK1. The ID with quotes must be taken
    // as one plain value, which matches no goods and gives two empty lists without a message.
    const QList<Case> cases = {
        {"all", "G1", "阿司匹林", "", [] {}, g1, {"RK3", "RK2", "RK1"}, {"CK1", "CK2"}},
        {"store 1", "G1", "阿司匹林", "1", [] {}, g1, {"RK2", "RK1"}, {"CK1"}},
        {"store 2", "G1", "阿司匹林", "2", [] {}, g1, {"RK3"}, {"CK2"}},
        {"stock-in audit", "G1", "阿司匹林", "", [] { SysPara.Need_InAudit = QStringLiteral("Y"); }, g1,
         {"RK2", "RK1"}, {"CK1", "CK2"}},
        {"outbound audit", "G1", "阿司匹林", "", [] { SysPara.NeedAudit = QStringLiteral("Y"); }, g1,
         {"RK3", "RK2", "RK1"}, {"CK1"}},
        {"own input", "G1", "阿司匹林", "", [] { CurOperator.Power_VT = true; }, g1, {"RK1"}, {"CK2"}},
        {"own sales", "G1", "阿司匹林", "", [] { CurOperator.Power_XF = true; }, g1, {"RK3", "RK2", "RK1"}, {"CK1"}},
        {"service item", "FW1", "洗车", "1", [] {}, "FW1 洗车 服务历史", {}, {"CK3"}},
        {"a quote in the ID", "G1' or '1'='1", "x", "", [] {}, "G1' or '1'='1 x 出/入库历史", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Copies taken before set() and put back at the end of the pass, so one case's switches
        // don't reach the next.
        const TSysPara para = SysPara;
        const TsOperator op = CurOperator;
        k.set();
        // The recorder lives for the whole test; without clearing, the second case would find 10,
        // 20, 30 twice.
        shell.busySteps.clear();
        const bool opened = open(k.id, k.name_, k.store, [&](TPopInOutHis_F* w) {
            // The busy bar went on by 10 before each stage and is off while the window shows.
            EXPECT_EQ(shell.busySteps, QList<int>({10, 20, 30}));
            EXPECT_FALSE(shell.busyShown);
            EXPECT_EQ(w->windowTitle(), k.caption);
            // The function caption is the ID and name without the history suffix that the window
            // title carries.
            EXPECT_EQ(TMVarsForms::CurFuncCaption, k.id + QLatin1Char(' ') + k.name_);
            EXPECT_EQ(columnTexts(w->dxDBGrid1, "InWare_No"), k.in);
            EXPECT_EQ(columnTexts(w->dxDBGrid2, "OutBase_No"), k.out);
            EXPECT_EQ(w->geometry().topLeft(), QPoint(0, 88));
            // One less than the launcher width of 1280 set in SetUp.
            EXPECT_EQ(w->width(), 1279);
            EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        });
        // The expectations above sit in the step, so they run only if a window appeared. This line
        // makes a case fail when none did.
        EXPECT_TRUE(opened);
        EXPECT_EQ(msgs.texts(), QStringList());
        SysPara = para;
        CurOperator = op;
    }
}

// Stock-in cells: valid-until within InWarnMonth months or past red, received over six months back
// green and over a year back blue, used-up lines red.
TEST_F(InOutHistory, StockInCellMarks)
{
    // An invalid colour, written {}, means the cell gets no mark.
    struct Case {
        const char* warnMonths;
        const char* list;
        const char* field;
        QColor mark;
    };
    // L1's date 2027-02-01 is red at 3 months (limit 2027-03-14) but not at 1 month (limit
    // 2027-01-14), and a setting that is no number gives it no mark. L3 is past its date and red.
    // For received dates, L2 at seven months is green and L3 at thirteen is blue, so the year test
    // must win over the six-month one. L2 has 5 in and 5 out, hence 0 left and red.
    const QList<Case> cases = {
        {"3", "RK1", "In_Date", {}},
        {"3", "RK2", "In_Date", QColor(Qt::darkGreen)},
        {"3", "RK3", "In_Date", QColor(Qt::blue)},
        {"3", "RK1", "Valid_Date", QColor(Qt::red)},
        {"1", "RK1", "Valid_Date", {}},
        {"x", "RK1", "Valid_Date", {}},
        {"3", "RK2", "Valid_Date", {}},
        {"3", "RK3", "Valid_Date", QColor(Qt::red)},
        {"3", "RK1", "Remain_Num", {}},
        {"3", "RK2", "Remain_Num", QColor(Qt::red)},
        {"3", "RK3", "InWare_No", {}},
    };
    open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [&](TPopInOutHis_F* w) {
        TQueryModel* m = w->dxDBGrid1->model();
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.list) + " " + k.field + " " + k.warnMonths);
            // Changed while the window is open, so InCellMark has to read the parameter at each
            // call. The last case leaves 3 here, and SetUp sets it anew for the next test.
            SysPara.InWarnMonth = QLatin1String(k.warnMonths);
            // Rows are found by list number, so the cases don't depend on the sort order.
            const int row = m->locate(m->fieldIndex(QStringLiteral("InWare_No")), QLatin1String(k.list));
            // A failed ASSERT leaves just this lambda; open() still goes on to close the window,
            // so the run doesn't hang.
            ASSERT_GE(row, 0);
            const int col = m->fieldIndex(QLatin1String(k.field));
            const QColor mark = TPopInOutHis_F::InCellMark(QLatin1String(k.field), m->text(row, col), m->value(row, col));
            EXPECT_EQ(mark, k.mark);
        }
        // A group or summary text keeps the grid's colour.
        EXPECT_FALSE(TPopInOutHis_F::InCellMark(QStringLiteral("Remain_Num"), QStringLiteral("库存数量: 0"), 0).isValid());
    });
}

// Price columns follow the price rights and stay hidden under "显示所有列"; the parameters' columns
// follow the parameters; the seller column takes the seller word.
TEST_F(InOutHistory, ColumnsByRightAndParameter)
{
    // grid is 1 for the stock-in list and 2 for the outbound list.
    struct Case {
        const char* name;
        std::function<void()> set;
        int grid;
        const char* field;
        bool visible;
    };
    // The operator is ADMIN throughout, yet the price columns stay hidden until the matching flag
    // is set: P1 for the stock-in prices, P2 for the outbound prices, P5 for the discount column
    // Out_Agio. Being ADMIN doesn't stand in for these flags.
    const QList<Case> cases = {
        {"no P1", [] {}, 1, "Unit_Price", false},
        {"no P1", [] {}, 1, "In_Amt", false},
        {"no P1", [] {}, 1, "Remain_Amt", false},
        {"P1", [] { CurOperator.Power_P1 = true; }, 1, "Remain_Amt", true},
        {"no P2", [] {}, 2, "Retail_Price", false},
        {"no P2", [] {}, 2, "Sell_Amt", false},
        {"P2", [] { CurOperator.Power_P2 = true; }, 2, "Out_UnitPrice", true},
        {"no P5", [] {}, 2, "Out_Agio", false},
        {"P5", [] { CurOperator.Power_P5 = true; }, 2, "Out_Agio", true},
        {"pay mode hidden", [] { SysPara.HideAmtMode = QStringLiteral("Y"); }, 1, "AmtMode_Name", false},
        {"pay mode", [] {}, 2, "AmtMode_Name", true},
        {"batches", [] { SysPara.ViewBatch_No = QStringLiteral("Y"); }, 2, "Batch_No", true},
        {"no batches", [] {}, 1, "Batch_No", false},
        {"no seller", [] {}, 2, "Co_Seller", false},
        {"seller", [] { SysPara.ViewSeller = QStringLiteral("Y"); }, 2, "Co_Seller", true},
        {"no points", [] { SysPara.HideScore = QStringLiteral("Y"); }, 2, "Leaguer_Card", false},
        {"view fields", [] {}, 1, "Audit_State", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " " + k.field);
        // Each case from the design layout (a closed window keeps its columns in its layout file).
        QDir folder(::Setup.SysPath);
        // Each pass ends by showing all columns and closing, so a layout left behind would carry
        // that state into the next case.
        for (const QString& f : folder.entryList({QStringLiteral("*.Fld")}))
            folder.remove(f);
        const TSysPara para = SysPara;
        const TsOperator op = CurOperator;
        k.set();
        open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [&](TPopInOutHis_F* w) {
            TDataGrid* grid = k.grid == 1 ? w->dxDBGrid1 : w->dxDBGrid2;
            EXPECT_EQ(shown(grid, k.field), k.visible);
            // The menu commands act on the grid named here, so this call has to come before the
            // trigger.
            w->SetMenuGrid(grid);
            w->NViewAllField->trigger();
            // The same expectation as before the command: a column hidden by right or parameter
            // must not come back, and a visible one must not vanish.
            EXPECT_EQ(shown(grid, k.field), k.visible) << "after 显示所有列";
        });
        SysPara = para;
        CurOperator = op;
    }
    open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [&](TPopInOutHis_F* w) {
        // The caption can be read although ViewSeller is unset here and the column is hidden.
        EXPECT_EQ(w->dxDBGrid2->columnCaption(w->dxDBGrid2->columnIndex(QStringLiteral("Co_Seller"))),
                  QStringLiteral("业务员"));
        EXPECT_EQ(w->dxDBGrid1->columnCaption(0), QStringLiteral("入库日期"));
        // Three records are RK1, RK2 and RK3.
        EXPECT_EQ(w->dxDBGrid1->footerText(0), QStringLiteral("记录数 3"));
    });
}

// "库存数量" lists the focused line's stock by store; "商品信息" opens the goods editor and requeries
// both lists after a save only.
TEST_F(InOutHistory, LatestStockAndGoodsInfo)
{
    // Filled from inside the picker and checked after the window has closed, so a picker that
    // never appears fails the check through the empty title.
    QString stockTitle;
    open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [&](TPopInOutHis_F* w) {
        w->dxDBGrid1->setFocusedCell(0, 0);
        FormDriver d;
        // Armed before the trigger, because the trigger blocks while the picker is open. Rejecting
        // the picker lets it return.
        d.whenModal<TPopCode_F>([&](TPopCode_F* p) {
            stockTitle = p->windowTitle();
            p->reject();
        });
        w->SetMenuGrid(w->dxDBGrid1);
        w->NLatestStock->trigger();
    });
    EXPECT_EQ(stockTitle, QStringLiteral("G1 阿司匹林100mg： 最新库存"));

    struct Edit {
        QChar mode, kind;
        QString condition;
    };
    QList<Edit> edits;
    // Captured by reference, so the test can switch the stubbed editor from cancelled to saved
    // between two triggers.
    bool save = false;
    // The inserted lines get List_No 11, 12 and 13, clear of the 1 to 3 already in the table.
    int extra = 10;
    // Stands in for the goods editor: it records the arguments, adds a stock-in line for G1 and
    // reports through DocSaved whether anything was saved.
    HookStub editor(hooks::masterdata::EditGoods, [&](QChar mode, const QString& condition, QChar kind) {
        edits.append({mode, kind, condition});
        // Another line arrives meanwhile; only a save brings the lists up to date.
        ++extra;
        TMVarsSql::ExecSql(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, "
                                          "In_Num, In_Date) values ('01', ?, 'RKX', 'G1', 1, 1, '2026-12-10')"),
                           {extra});
        // This flag is how the window learns of a save; the editor hook is given no other way to
        // report one here.
        TDBVarUnit::DocSaved = save;
    });
    open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [&](TPopInOutHis_F* w) {
        w->dxDBGrid2->setFocusedCell(0, 0);
        w->SetMenuGrid(w->dxDBGrid2);
        w->NGoodsInfo->trigger();
        // The first call has added a line, but without a save the list still shows its 3 rows.
        EXPECT_EQ(w->dxDBGrid1->model()->rowCount(), 3);
        save = true;
        w->NGoodsInfo->trigger();
        // The second call added another line and reported a save, so the requery brings in both: 3
        // + 2 = 5.
        EXPECT_EQ(w->dxDBGrid1->model()->rowCount(), 5);
    });
    open(QStringLiteral("FW1"), QStringLiteral("洗车"), QString(), [&](TPopInOutHis_F* w) {
        // A service item has no stock-in lines, so the command is run from the outbound list,
        // where CK3 is the focused line.
        w->dxDBGrid2->setFocusedCell(0, 0);
        w->SetMenuGrid(w->dxDBGrid2);
        w->NGoodsInfo->trigger();
    });
    // Two calls for G1 and one for FW1. An ASSERT, because the entries are indexed below.
    ASSERT_EQ(edits.size(), 3);
    EXPECT_EQ(edits[0].mode, QLatin1Char('E'));
    // The kind tells the editor what it is opening: 'M' for the goods G1, 'F' for the service item
    // FW1 further down.
    EXPECT_EQ(edits[0].kind, QLatin1Char('M'));
    EXPECT_EQ(edits[0].condition, QStringLiteral(" and Material_ID='G1' "));
    EXPECT_EQ(edits[2].kind, QLatin1Char('F'));
    EXPECT_EQ(edits[2].condition, QStringLiteral(" and Material_ID='FW1' "));
}

// Each grid saves as a spreadsheet named and titled after its history.
TEST_F(InOutHistory, ExportTitles)
{
    struct Export {
        TDataGrid* grid;
        QString title, end, proposed;
    };
    QList<Export> exports;
    // Written while the file dialog is open and read in the export stub, which runs after the
    // dialog is accepted, so each export is stored with the name proposed for it.
    QString proposed;
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid* grid, const QString&, const QString& title,
                                                   const QString&, const QString&, const QString& end) {
        exports.append({grid, title, end, proposed});
        return true;
    });
    open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [&](TPopInOutHis_F* w) {
        for (TDataGrid* grid : {w->dxDBGrid1, w->dxDBGrid2}) {
            FormDriver d;
            d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
                // This is the line edit inside Qt's own file dialog. Should it not be found, the
                // proposed name stays empty and the checks below fail.
                auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                proposed = name ? name->text() : QString();
                // Comes after the proposed name was read, because selecting a file overwrites that
                // edit.
                dlg->selectFile(db.folder().file(QStringLiteral("h.Xls")));
                // QFileDialog::accept is protected, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dlg, "accept");
            });
            w->SetMenuGrid(grid);
            w->NSaveExcel->trigger();
        }
    });
    ASSERT_EQ(exports.size(), 2);
    EXPECT_EQ(exports[0].title, QStringLiteral("G1 阿司匹林 入库历史"));
    EXPECT_EQ(exports[0].proposed, QStringLiteral("入库历史"));
    EXPECT_EQ(exports[1].title, QStringLiteral("G1 阿司匹林 出库历史"));
    EXPECT_EQ(exports[1].proposed, QStringLiteral("出库历史"));
    EXPECT_EQ(exports[0].end, QStringLiteral("    表格结束"));
}

// Refused rights, no line, a failing statement.
TEST_F(InOutHistory, BadInput)
{
    // Both rights are needed, CI asked first.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into sGroup(Group_ID,Group_Name) values('G1','柜台');"
                                                      "insert into sGroupPower(Group_ID,Function_ID) values('G1','CI');")));
    // W1 belongs to a group that holds CI alone, so the refusal comes from the second right. The
    // group's ID G1 has nothing to do with the goods G1.
    CurOperator.Operator_ID = QStringLiteral("W1");
    CurOperator.Group_ID = QStringLiteral("G1");
    EXPECT_FALSE(open(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString(), [](TPopInOutHis_F*) {}));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("权限不够，请与超级管理员联系！")});

    // Back to ADMIN, so that the next refusal is about the ID and not about rights.
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    msgs.clear();
    // A single blank counts as no ID at all.
    EXPECT_FALSE(open(QStringLiteral(" "), QStringLiteral("阿司匹林"), QString(), [](TPopInOutHis_F*) {}));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("请选择商品已存在的行！")});

    // An ID longer than the column: both statements fail, the window still opens with empty lists.
    msgs.clear();
    EXPECT_TRUE(open(QString(300, QLatin1Char('G')), QStringLiteral("x"), QString(), [](TPopInOutHis_F* w) {
        EXPECT_EQ(w->dxDBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(w->dxDBGrid2->model()->rowCount(), 0);
    }));
    // One message for each of the two lists: the failure of the first doesn't keep the second from
    // being tried.
    EXPECT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(msgs.shown.value(0).kind, MsgKind::Error);
    // The busy bar must be taken down on the failing path too.
    EXPECT_FALSE(shell.busyShown);
}

} // namespace PRADOMI_TEST_FILE
