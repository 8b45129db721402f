// The result-grid family over a member of its own on a work table: the report centre's opening
// sequence (right, one window refilled, a stopped filling), the bar and lines, the grid menu and its
// lock commands, the group panel, export and print.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "reports/resultgridopen.h"
#include "shared/launchers/querylauncher.h"
#include "shared/tools/excelexport.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/recordingoutside.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using reports::ResultGridDeclaration;
using reports::ResultGridRun;
using reports::TResultGrid_F;

namespace {

// The same declaration serves the factory registered in SetUp and each OpenResultGrid call made
// through open(), so the window and the request agree on form name, right, query and columns.
ResultGridDeclaration member()
{
    // The left join keeps a rKCHis row whose Material_ID has no aMaterial row; its name is then
    // blank. The order by gives shownIds a fixed sequence to compare. The summaries on three of
    // the columns supply the count and sums that GroupPanel reads in the group heads.
    return {QStringLiteral("History_F"),
            QStringLiteral("D3"),
            QStringLiteral("历史"),
            QStringLiteral(" select a.Material_ID, b.Material_Name, a.Ku_Num1, a.Ku_Num2 from rKCHis a "
                           "left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 order by a.Material_ID "),
            {{QStringLiteral("Material_ID"), QStringLiteral("商品编号"), TDataGrid::CountSummary},
             {QStringLiteral("Material_Name"), QStringLiteral("商品名称")},
             {QStringLiteral("Ku_Num1"), QStringLiteral("期初库存"), TDataGrid::SumSummary},
             {QStringLiteral("Ku_Num2"), QStringLiteral("本期库存"), TDataGrid::SumSummary}},
            false,
            true,
            false,
            false,
            {}};
}

// Replaces the whole content of rKCHis, so a refill never mixes with earlier rows. An empty list
// just clears the table and still succeeds. The fixed 2 and 3 make sums easy to predict: two rows
// give 4 and 6.
bool fillRows(const QStringList& ids)
{
    if (!TMVarsSql::ExecSql(QStringLiteral("delete from rKCHis")))
        return false;
    for (const QString& id : ids)
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into rKCHis (Material_ID, Ku_Num1, Ku_Num2) values (?, 2, 3)"), {id}))
            return false;
    return true;
}

// Reads the ids from the window's model in row order. A query that is not open gives an empty
// list, which FailingQuery relies on.
QStringList shownIds(TResultGrid_F* w)
{
    QStringList ids;
    TQueryModel* m = w->QStat();
    for (int r = 0; m->isOpen() && r < m->rowCount(); ++r)
        ids << m->text(r, m->fieldIndex(QStringLiteral("Material_ID"))).trimmed();
    return ids;
}

// The member with the drag recorded instead of run (a drag runs a loop of its own).
class DragRecorder : public TResultGrid_F {
public:
    using TResultGrid_F::TResultGrid_F;
    // Field names in the order in which drags were requested; GroupPanel reads them after sending
    // mouse events to the header.
    QStringList dragged;

protected:
    void StartFieldDrag(const QString& fieldName) override { dragged << fieldName; }
};

} // namespace

// GoogleTest builds a new fixture object for each test, so the database, message list and shell
// start fresh, while the operator, login date and form registration are globals that SetUp sets
// again.
class ResultGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, though TearDown still runs.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // Only G1 gets a material row. Ids such as G2 and G3 therefore show without a name unless
        // a test adds one.
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral(
            "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')")));
        // The whole operator is reset first, so rights given by an earlier SetTestOperator call do
        // not carry over into this test.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        // This date returns in the proposed export name and in the text handed to the export hook,
        // so the expectations in ExportAndPrint must change along with it.
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        shared::SetLauncherScreenWidth(1280);
        // The factory builds a DragRecorder rather than the plain window; the static_cast in
        // GroupPanel is valid only because of this.
        FormRegistry::registerForm(QStringLiteral("THistory_F"),
                                   [](QWidget* owner) { return new DragRecorder(member(), owner); });
    }
    // Closes windows a test left open, including those that failed half way. This happens before
    // the fixture's members are destroyed, so no window outlives the database it reads.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TResultGrid_F*>(w))
                w->close();
        // Deletion after close is deferred, so it has to be carried out here, before the next test
        // looks for windows.
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
    }

    // Runs one request against the registered window. With stop set, the filling reports its
    // progress and then gives up; shown, if passed, receives whether the result was displayed.
    TResultGrid_F* open(const QStringList& ids, bool* shown = nullptr, bool stop = false)
    {
        ResultGridRun run;
        run.reportName = QStringLiteral("库存历史表");
        run.subTitle = QStringLiteral("  单位名称：总店   所有仓库");
        run.hint = QStringLiteral("期初库存");
        run.footer = QStringLiteral("  制表人：张三   制表日期：2026-12-14");
        // Progress is reported before the outcome is decided, so a stopped run still leaves a
        // status text. The short circuit on stop skips fillRows entirely, which leaves the table
        // as the previous run filled it.
        run.fill = [ids, stop](const std::function<void(const QString&)>& progress) {
            progress(QStringLiteral("商品编号G9"));
            return !stop && fillRows(ids);
        };
        return reports::OpenResultGrid(QStringLiteral("THistory_F"), member(), run, shown);
    }

    // Declared first and so destroyed last, after the message and shell recorders.
    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// Checks the two text builders without a window or database, hence a plain TEST instead of the
// fixture.
TEST(ResultGridLines, SubTitleAndFooter)
{
    struct Case {
        const char* start;
        const char* end;
        const char* store;
        bool period;
        const char* expected;
    };
    // The cases cover two different dates joined by 至, equal dates collapsed into one, and no date
    // part when period is false. An empty store name turns into 所有仓库.
    const Case cases[] = {
        {"2026-12-01", "2026-12-14", "", true, "  单位名称：总店   统计日期：2026-12-01 至 2026-12-14   所有仓库"},
        {"2026-12-14", "2026-12-14", "主仓库", true, "  单位名称：总店   统计日期：2026-12-14   仓库：主仓库"},
        {"", "", "主仓库", false, "  单位名称：总店   仓库：主仓库"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(reports::ResultSubTitle(QStringLiteral("总店"), QString::fromUtf8(k.start), QString::fromUtf8(k.end),
                                          QString::fromUtf8(k.store), k.period),
                  QString::fromUtf8(k.expected));
    EXPECT_EQ(reports::ResultFooter(QStringLiteral("张三"), QStringLiteral("2026-12-14")),
              QStringLiteral("  制表人：张三   制表日期：2026-12-14"));
}

// Requests in turn on one window: the first opens it with the lines written; a second refills the
// same window; a stopped filling keeps the rows and its last progress; an empty result disables
// the export. Without the right nothing opens.
TEST_F(ResultGrid, OpensOnceAndRefills)
{
    // One request and the window state expected after it. The steps share a window and a table, so
    // their order matters.
    struct Step {
        const char* name;
        QStringList ids;
        bool stop;
        bool shown;
        QStringList rows;
        bool save;
        QString status;  // empty: hidden
    };
    // In "stopped", G4 never reaches the table, so the three ids of "again" stay on screen and can
    // still be exported. In "empty" the filling succeeds with no rows: the result counts as shown,
    // but the export goes off.
    const QList<Step> steps = {
        {"first", {"G1", "G2"}, false, true, {"G1", "G2"}, true, {}},
        {"again", {"G1", "G2", "G3"}, false, true, {"G1", "G2", "G3"}, true, {}},
        {"stopped", {"G4"}, true, false, {"G1", "G2", "G3"}, true, QStringLiteral("正在统计：商品编号G9")},
        {"empty", {}, false, true, {}, false, {}},
    };
    // Set in the first step only; later steps compare against it to prove that the window was
    // reused. A QPointer turns null if the window is deleted, so a replaced window would not match
    // a stale address.
    QPointer<TResultGrid_F> first;
    for (const Step& k : steps) {
        SCOPED_TRACE(k.name);
        bool shown = false;
        TResultGrid_F* w = open(k.ids, &shown, k.stop);
        ASSERT_TRUE(w);
        if (!first)
            first = w;
        EXPECT_EQ(w, first.data());
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(shownIds(w), k.rows);
        EXPECT_EQ(w->btnSave->isEnabled(), k.save);
        // isVisibleTo asks whether the label itself is hidden relative to the window, whatever the
        // state of the window on screen. A hidden label is read as an empty text, matching the
        // empty status in the steps.
        EXPECT_EQ(w->lStating->isVisibleTo(w) ? w->lStating->text() : QString(), k.status);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("库存历史表"));
        EXPECT_EQ(w->pSubTitle->text(), QStringLiteral("  单位名称：总店   所有仓库"));
        EXPECT_EQ(w->pHInt->text(), QStringLiteral("期初库存"));
        EXPECT_EQ(w->pFooter->text(), QStringLiteral("  制表人：张三   制表日期：2026-12-14"));
        EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("History_F")), 1);
    }
    // Closing must also take the form name out of OpenForms.
    first->close();
    FormDriver::flushDeletes();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("History_F")));

    // D4 is granted while the member asks for D3, so the request has to be refused.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("OPR01X"), {QStringLiteral("D4")}));
    bool filled = false;
    ResultGridRun run;
    run.reportName = QStringLiteral("库存历史表");
    // The assignment is also the return value: the filling would report success and leave a trace.
    // The flag staying false shows that the right is checked before any data is touched.
    run.fill = [&](const std::function<void(const QString&)>&) { return filled = true; };
    EXPECT_EQ(reports::OpenResultGrid(QStringLiteral("THistory_F"), member(), run), nullptr);
    EXPECT_FALSE(filled);
    EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
}

// A result that cannot be read leaves the grid empty, the export off and the window usable.
TEST_F(ResultGrid, FailingQuery)
{
    // A copy under its own form name, so it does not meet the History_F window; only the query is
    // swapped for one on another table.
    ResultGridDeclaration broken = member();
    broken.formName = QStringLiteral("Broken_F");
    broken.sql = QStringLiteral(" select Material_ID from rNoSuchBuffer where 1=1 ");
    // The declaration is captured by value because the registered factory outlives this local
    // variable.
    FormRegistry::registerForm(QStringLiteral("TBroken_F"), [broken](QWidget* owner) { return new TResultGrid_F(broken, owner); });
    ResultGridRun run;
    run.reportName = QStringLiteral("库存历史表");
    // Starts as true, so the later false can only come from the call writing it.
    bool shown = true;
    TResultGrid_F* w = reports::OpenResultGrid(QStringLiteral("TBroken_F"), broken, run, &shown);
    ASSERT_TRUE(w);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(shownIds(w).isEmpty());
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->btnExit->isEnabled());
    EXPECT_FALSE(msgs.shown.isEmpty());
}

// The grid menu in its order with its keys; "仅显示锁定列" only after a lock, off again after its
// own use and after "显示所有列"; the first menu turns on the row indicator and cell selection.
TEST_F(ResultGrid, MenuAndLocks)
{
    TResultGrid_F* w = open({"G1"});
    ASSERT_TRUE(w);
    // Each entry reads object name, text and shortcut. A separator has "-" for its text and no
    // shortcut, as in "N3|-|".
    QStringList items;
    for (QAction* a : w->pDxGrid->actions())
        items << a->objectName() + QLatin1Char('|') + (a->isSeparator() ? QStringLiteral("-") : a->text()) + QLatin1Char('|')
                + a->shortcut().toString();
    EXPECT_EQ(items, (QStringList{"NColunnSet|设置栏目布局|Ctrl+L", "NHideAnField|隐含所选列|Ctrl+H",
                                  "NViewAllField|显示所有列|Ctrl+Z", "N3|-|", "NFixAnCol|锁定所选列|Ctrl+F",
                                  "NViewFixCol|仅显示锁定列|Ctrl+V", "N2|-|", "N_EXCEL|存成 EXCEL 文件|Ctrl+S",
                                  "MenuItem1|-|", "NPrint|打印|Ctrl+P"}));

    QAction* only = w->menuItem(QStringLiteral("NViewFixCol"));
    struct Step {
        const char* item;
        bool enabled;
        QStringList shown;
    };
    // Each step starts from the state the previous one left. After "NViewFixCol" only
    // Material_Name is visible and the item is off; locking again turns the item on but brings no
    // column back, which takes "NViewAllField".
    const QList<Step> steps = {
        {"", false, {"Material_ID", "Material_Name", "Ku_Num1", "Ku_Num2"}},
        {"NFixAnCol", true, {"Material_ID", "Material_Name", "Ku_Num1", "Ku_Num2"}},
        {"NViewFixCol", false, {"Material_Name"}},
        {"NFixAnCol", true, {"Material_Name"}},
        {"NViewAllField", false, {"Material_ID", "Material_Name", "Ku_Num1", "Ku_Num2"}},
    };
    // Column 1 is Material_Name, the column that the lock command then acts on. Without this focus
    // the expected lists below would not follow.
    w->dxDBGrid1->setFocusedCell(0, 1);
    for (const Step& k : steps) {
        SCOPED_TRACE(k.item);
        // The empty item stands for the starting state, checked without triggering anything.
        if (*k.item)
            w->menuItem(QString::fromLatin1(k.item))->trigger();
        EXPECT_EQ(only->isEnabled(), k.enabled);
        QStringList shown;
        for (int c = 0; c < w->dxDBGrid1->columnCount(); ++c)
            if (w->dxDBGrid1->isColumnVisible(c))
                shown << w->dxDBGrid1->column(c).fieldName;
        EXPECT_EQ(shown, k.shown);
    }

    QTableView* view = w->dxDBGrid1->view();
    // Set to whole rows first, so that finding SelectItems afterwards proves the menu request
    // changed it.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The signal is emitted directly, which reaches the window's handler without a real right
    // click; the menu is then hidden so it does not stay up during the checks.
    emit view->customContextMenuRequested(QPoint(5, 5));
    w->pDxGrid->hide();
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_TRUE(view->verticalHeader()->isVisibleTo(w));
}

// A header dropped on the group panel groups the rows: yellow group rows with the record count and
// the sums; a field the grid lacks is refused; a double click shows the flat list again.
TEST_F(ResultGrid, GroupPanel)
{
    // G2 gets the same name as G1 so that the two fall into one group; G3 has no material row and
    // forms a second group with a blank name.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral(
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '阿司匹林', 'Y')")));
    TResultGrid_F* w = open({"G1", "G2", "G3"});
    ASSERT_TRUE(w);
    // Plays a drop by calling the panel's handlers with hand-made events. The payload is the field
    // name as UTF-8 under the panel's own mime type. The events only point at the mime data, so it
    // must live until both calls are done.
    auto drop = [w](const QString& field) {
        QMimeData mime;
        mime.setData(TGroupPanel::FieldMime(), field.toUtf8());
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        w->pGroupPanel->dragEnterEvent(&enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent e(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        w->pGroupPanel->dropEvent(&e);
    };
    // Entering is accepted for this name too, as the lambda checks; the refusal comes at the drop,
    // which leaves the grid ungrouped.
    drop(QStringLiteral("Nothing_Here"));
    EXPECT_EQ(w->dxDBGrid1->groupField(), QString());

    drop(QStringLiteral("Material_Name"));
    EXPECT_EQ(w->dxDBGrid1->groupField(), QStringLiteral("Material_Name"));
    auto* groups = qobject_cast<QStandardItemModel*>(w->dxDBGrid1->groupView()->model());
    ASSERT_EQ(groups->rowCount(), 2);
    QStringList heads;
    for (int r = 0; r < groups->rowCount(); ++r) {
        heads << groups->item(r)->text();
        EXPECT_EQ(groups->item(r)->background().color(), QColor(Qt::yellow));
    }
    // Each row holds 2 and 3, so the group of G1 and G2 shows 2+2=4 and 3+3=6, while G3 alone
    // shows 2 and 3. Material_Name declares no summary and so adds nothing behind the count.
    EXPECT_EQ(heads, (QStringList{"商品名称: 阿司匹林  (2)  商品编号: 记录数 2  期初库存: 4  本期库存: 6",
                                  "商品名称:   (1)  商品编号: 记录数 1  期初库存: 2  本期库存: 3"}));
    EXPECT_TRUE(w->pGroupPanel->text().contains(QStringLiteral("商品名称")));

    // A header pulled up out of its row starts the drag of its field; moved along the row it does not.
    auto* recorder = static_cast<DragRecorder*>(w);
    QHeaderView* header = w->dxDBGrid1->view()->horizontalHeader();
    const int section = w->QStat()->fieldIndex(QStringLiteral("Ku_Num1"));
    // Three pixels inside the section, so the press lands on Ku_Num1 and not on its left edge,
    // where a header would start resizing.
    const QPoint at(header->sectionViewportPosition(section) + 3, header->height() / 2);
    // Events go to the viewport, the widget that receives the mouse in a Qt item view. As in real
    // Qt events, a move names no button of its own and carries the pressed one only in the held
    // buttons.
    auto mouse = [header](QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
        QMouseEvent e(type, pos, header->viewport()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &e);
    };
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(2, 0), Qt::LeftButton);
    EXPECT_TRUE(recorder->dragged.isEmpty());
    // A y of -8 lies above the header's top edge, which is what separates this move from the
    // sideways one before it.
    mouse(QEvent::MouseMove, QPoint(at.x(), -8), Qt::LeftButton);
    EXPECT_EQ(recorder->dragged, QStringList{QStringLiteral("Ku_Num1")});
    // Ends the press, so the header is not left in the middle of a mouse action.
    mouse(QEvent::MouseButtonRelease, QPoint(at.x(), -8), Qt::NoButton);

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    w->pGroupPanel->mouseDoubleClickEvent(&dbl);
    EXPECT_EQ(w->dxDBGrid1->groupField(), QString());
}

// Export proposes caption + "(" + login date + ")" and writes the four texts; print writes the
// data folder's work file and hands it to the print action, and nothing when no file was written.
TEST_F(ResultGrid, ExportAndPrint)
{
    TResultGrid_F* w = open({"G1"});
    ASSERT_TRUE(w);
    RecordingOutside outside;
    struct Written {
        QString file, title, subTitle, info, end;
    };
    QList<Written> written;
    // Captured by reference in the stub below, so changing it later switches the export from
    // success to failure.
    bool write = true;
    // Stands in for the real export: it records the texts and leaves a one-byte file, or returns
    // false without writing one. Button and print both pass through this hook.
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid*, const QString& file, const QString& title,
                                                   const QString& subTitle, const QString& info, const QString& end) {
        // Only the bare file name is kept, since the folder differs between the two calls.
        written.append({QFileInfo(file).fileName(), title, subTitle, info, end});
        if (write) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        }
        return false;
    });
    QString proposed;
    {
        // The handler must be in place before the click, because the modal dialog holds up the
        // click until it is closed.
        FormDriver d;
        d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
            // The proposal is read from the dialog's name field before selectFile overwrites it;
            // completeBaseName drops the extension.
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            proposed = name ? QFileInfo(name->text()).completeBaseName() : QString();
            dlg->selectFile(db.folder().file(QStringLiteral("r.xlsx")));
            // QFileDialog declares accept as protected, so it is invoked by name through the
            // meta-object system.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        w->btnSave->click();
    }
    EXPECT_EQ(proposed, QStringLiteral("库存历史表(2026-12-14)"));
    const QString sub = QStringLiteral("  单位名称：总店   所有仓库");
    const QString foot = QStringLiteral("  制表人：张三   制表日期：2026-12-14");
    ASSERT_EQ(written.size(), 1);
    // The hook's subTitle argument carries the login date; the window's own subtitle line travels
    // as info and the footer as end.
    EXPECT_EQ((QStringList{written[0].file, written[0].title, written[0].subTitle, written[0].info, written[0].end}),
              (QStringList{"r.xlsx", "库存历史表", "2026-12-14", sub, foot}));

    w->menuItem(QStringLiteral("NPrint"))->trigger();
    // Asked for after printing, yet it must name the same file that was printed, so the work
    // file's path has to stay stable between calls.
    const QString work = shared::FreeExcelFile();
    EXPECT_TRUE(work.startsWith(TMVarsFiles::GetWinDir()));
    EXPECT_EQ(outside.printed, QStringList{work});
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[1].title, QStringLiteral("库存历史表"));
    EXPECT_EQ(written[1].info, sub);

    // With the hook now failing, a second print must stop before the print action, so the count
    // stays at one.
    write = false;
    w->menuItem(QStringLiteral("NPrint"))->trigger();
    EXPECT_EQ(outside.printed.size(), 1);
}

} // namespace PRADOMI_TEST_FILE
