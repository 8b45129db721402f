// The report centre's five stock viewers over seeded work tables, opened through their hook: one
// table of what each shows, the amount columns by rights, the month table, a second request on an
// open viewer, the running ledger's link, and their export texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/inventory.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/stockviewers.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/recordingoutside.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using hooks::inventory::StockViewerRequest;
using reports::TResultGrid_F;

namespace {

// The unit and big type rows share the key Z1 in two separate tables, and G1 points at both, so
// viewers can show 盒 and 西药 instead of codes. The prices 12 and 10 come back as the last two
// cells, 12.00 and 10.00, of the stock-age warning.
const QStringList kGoods = {
    "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('Z1', '盒')",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('Z1', '西药')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_Unit, Material_BigType, Create_Addr, "
    "Retail_Price, Job_Price, Use_Flag) values ('G1', '阿司匹林', '100mg', 'Z1', 'Z1', '上海', 12, 10, 'Y')",
};

// The buffers as the report centre leaves them (rows of this connection only).
const QStringList kBuffers = {
    "insert into rJXCMemo (Biz_Date, Material_ID, BillType_Name, Biz_Num, Biz_Amt, Ku_Num, Ku_Amt) "
    "values ('2026-12-01', 'G1', 'I', 10, 100, 10, 100)",
    "insert into rJXCMemo (Biz_Date, Material_ID, BillType_Name, Biz_Num, Biz_Amt, Ku_Num, Ku_Amt) "
    "values ('2026-12-02', 'G1', 'O', 3, 30, 7, 70)",
    "insert into rKCMemo (Biz_Date, Material_ID, Ku_Num, Ku_Amt) values ('2026-12-01', 'G1', 10, 100)",
    "insert into rKCMemo (Biz_Date, Material_ID, Ku_Num, Ku_Amt) values ('2026-12-02', 'G1', 7, 70)",
    "insert into rKCHis (Material_ID, Ku_Num1, Ku_Num2, Ku_Num3) values ('G1', 5, 7, 9)",
    "insert into rKCMonth (Material_ID, Ku_Num1, Ku_Num2, Ku_Num3, Ku_Num4, Ku_Num5, Ku_Num6, Ku_Num7, Ku_Num8, "
    "Ku_Num9, Ku_Num10, Ku_Num11, Ku_Num12) values ('G1', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)",
    "insert into rInDateWarn (Material_ID, Batch_No, Valid_Date, Create_Date, In_Date, Owe_Num, iwUnit_Price, iwIn_Amt) "
    "values ('G1', 'B1', '2027-06-01', '2026-01-01', '2026-01-10', 4, 2.5, 10)",
    "insert into rInDateWarn (Material_ID, Batch_No, Valid_Date, Create_Date, In_Date, Owe_Num, iwUnit_Price, iwIn_Amt) "
    "values ('G1', 'B0', '2027-01-01', '2026-01-01', '2025-12-10', 0, 2.5, 0)",
};

// Stops at the first statement that fails and leaves the earlier ones executed, so the fixture
// wraps the call in ASSERT_TRUE instead of testing on half a data set.
bool seed(const QStringList& statements)
{
    for (const QString& sql : statements)
        if (!TMVarsSql::ExecSql(sql))
            return false;
    return true;
}

// The common starting request: tests take a copy and change just the members they are about. The
// dates, maker and report date set here are the ones the expected titles, hints and footers quote.
StockViewerRequest request(const char* report)
{
    StockViewerRequest r;
    r.reportName = QString::fromUtf8(report);
    r.start = QDate(2026, 12, 1);
    r.end = QDate(2026, 12, 14);
    r.maker = QStringLiteral("张三");
    r.reportDate = QStringLiteral("2026-12-14");
    r.showLatest = true;
    // Newest month first. The position in this list picks the quantity field, so 2026-12-01 goes
    // with Ku_Num1 and 2026-10-01 with Ku_Num3, while the viewer lays them out in the reverse
    // order.
    r.monthCutoffs = {QDate(2026, 12, 1), QDate(2026, 11, 1), QDate(2026, 10, 1)};
    r.cutoffDay = 1;
    r.months = 6;
    // Six months before the end date, in step with months above: the warning's title quotes the 6
    // and its hint and export subtitle quote 2026-06-14. Change the two together.
    r.cutoffDate = QDate(2026, 6, 14);
    // Reports one progress line and succeeds without writing a row, because SetUp has already
    // seeded the work tables. What a viewer lists is therefore exactly what kBuffers or the test
    // itself inserted.
    r.fill = [](const std::function<void(const QString&)>& progress) {
        progress(QStringLiteral("2026-12-01 商品编号G1"));
        return true;
    };
    return r;
}

// The hook returns just a success flag, so the window has to be looked up among the application's
// widgets by object name. A null result also serves as the proof that a refused request opened
// nothing.
TResultGrid_F* viewer(const QString& formClass)
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* g = qobject_cast<TResultGrid_F*>(w); g && g->objectName() == formClass)
            return g;
    return nullptr;
}

// Walks the columns by grid index, so a comparison with an expected list checks the order of the
// columns as well as their visibility.
QStringList shownCaptions(TDataGrid* grid)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->isColumnVisible(c))
            out << grid->columnCaption(c);
    return out;
}

// Unlike shownCaptions this includes hidden columns. That is why the month table is expected to
// sum all twelve Ku_Num fields while three of them are on show. A counting footer is marked with
// the prefix "count:" to tell it from a sum.
QStringList summed(TDataGrid* grid)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->column(c).footer == TDataGrid::SumSummary)
            out << grid->column(c).fieldName;
        else if (grid->column(c).footer == TDataGrid::CountSummary)
            out << QStringLiteral("count:") + grid->column(c).fieldName;
    return out;
}

// Hidden entries and separators are left out, so a viewer that hides its layout entries yields a
// shorter list than one that offers them.
QStringList shownMenu(TResultGrid_F* w)
{
    QStringList out;
    for (QAction* a : w->pDxGrid->actions())
        if (a->isVisible() && !a->isSeparator())
            out << a->text();
    return out;
}

} // namespace

// Seeds the database and resets the process-wide parameters and operator for each test, then
// closes leftover viewers in TearDown. That runs before the members are destroyed, so no viewer
// opened by a test outlives the database it queries.
class StockViewers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_TRUE(seed(kGoods));
        ASSERT_TRUE(seed(kBuffers));
        // SysPara and CurOperator are globals that the tests overwrite, so both start again from
        // default values here. Without this, ColumnRules could leave its switched-off columns
        // behind for the next test.
        SysPara = TSysPara();
        SysPara.ViewBatch_No = QStringLiteral("Y");
        SysPara.ViewValid_Date = QStringLiteral("Y");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        // Both price rights are on by default, so the amount columns show unless a test takes a
        // right away.
        CurOperator.Power_P1 = true;
        CurOperator.Power_P2 = true;
        // This setting is global too and outlives the fixture object, which is why TearDown puts
        // it back to 0.
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        closeAll();
        shared::SetLauncherScreenWidth(0);
    }
    // Closes the open viewers and then has their pending deletions carried out, so that a
    // following viewer() call finds no closed window. OneTable calls it between cases to start
    // each one without an open viewer.
    static void closeAll()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<TResultGrid_F*>(w))
                w->close();
        // Kept after the loop: deleting windows while the widget list is still being walked would
        // leave dangling pointers in it.
        FormDriver::flushDeletes();
    }

    // Declared first and so destroyed last, after the message and shell recorders.
    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// Each viewer over its buffer: its right, what its query lists, the shown columns, the sums, the
// layout file, the menu, the bar and its lines, the link button and the export's subtitle.
TEST_F(StockViewers, OneTable)
{
    // The unit name comes from CurComUnit_Name and the two dates from the request's start and end.
    // The stock-age warning is the exception, checked separately below, as its line carries no
    // period.
    const QString sub = QStringLiteral("  单位名称：总店   统计日期：2026-12-01 至 2026-12-14   所有仓库");
    // The full menu in display order. Cases without a layout file cut entries off the front:
    // mid(2) drops the layout and hide-column entries, mid(3) drops "显示所有列" as well and leaves
    // four.
    const QStringList allMenu = {"设置栏目布局", "隐含所选列", "显示所有列", "锁定所选列", "仅显示锁定列", "存成 EXCEL 文件", "打印"};
    // One row per viewer. formClass is the object name that viewer() searches for, while key is
    // the separate name under which the window is registered in OpenForms.
    struct Case {
        const char* report;
        const char* formClass;
        const char* key;
        const char* right;
        // Rows the query should list, not rows seeded: the warning has two in its buffer, but B0
        // has an Owe_Num of 0 and is left out, so 1 is expected.
        int rows;
        QStringList columns;
        QStringList sums;
        bool layout;
        QStringList menu;
        QString title, hint;
        bool link;
        QString exportSubTitle;
        const char* firstRow = "";  // shown cells of the first row
    };
    const QList<Case> cases = {
        {"进销存明细台帐", "TJXCMemo_F", "JXCMemo_F", "VN", 2,
         {"商品编号", "商品名称", "单位", "规格型号", "业务日期", "业务类别", "入/出数量", "累计库存数量", "入/出金额", "累计库存金额"},
         {"count:Material_ID"}, false, allMenu.mid(2), "每一天的业务流水帐", "", true, "2026-12-14",
         "G1|阿司匹林|盒|100mg|2026-12-01|入库|10|10|100.00|100.00"},
        {"库存余额明细表", "TKCMemo_F", "KCMemo_F", "D3", 2,
         {"业务日期", "商品编号", "商品名称", "单位", "规格型号", "累计库存数量", "累计库存金额"},
         {"count:Material_ID"}, true, allMenu, "统计每天的库存数量和金额", "", false, "2026-12-14",
         "2026-12-01|G1|阿司匹林|盒|100mg|10|100.00"},
        {"库存历史表", "TKCHis_F", "KCHis_F", "D3", 1,
         {"商品编号", "商品名称", "规格型号", "单位", "产地", "期初库存", "本期库存", "最新库存"},
         {"count:Material_ID", "Ku_Num1", "Ku_Num2", "Ku_Num3"}, true, allMenu, "按选择的日期范围统计历史库存",
         "期初库存：截至于2026-12-01前一天的库存    本期库存：截至于2026-12-14的库存", false, "2026-12-14",
         "G1|阿司匹林|100mg|盒|上海|5|7|9"},
        {"月份库存表", "TKCMonth_F", "KCMonth_F", "D3", 1,
         {"商品编号", "商品名称", "规格型号", "单位", "产地", "2026-10月", "2026-11月", "2026-12月"},
         {"count:Material_ID", "Ku_Num12", "Ku_Num11", "Ku_Num10", "Ku_Num9", "Ku_Num8", "Ku_Num7", "Ku_Num6",
          "Ku_Num5", "Ku_Num4", "Ku_Num3", "Ku_Num2", "Ku_Num1"},
         false, allMenu.mid(3), "统计本年度各月的历史库存", "每月截至日：1号的前一天", false, "2026-12-14",
         "G1|阿司匹林|100mg|盒|上海|3|2|1"},
        {"入库日期预警", "TInDateWarn_F", "InDateWarn_F", "WC", 1,
         {"大类", "商品编号", "商品名称", "规格型号", "单位", "批号", "有效期", "出厂日期", "入库日期", "库存数量", "进货单价",
          "库存金额", "零售价", "批发价"},
         {"count:MaterialBigType_Name", "Owe_Num", "iwIn_Amt"}, true, allMenu, "入库日期在6月前且有库存的列出",
         "入库日期在2026-06-14之前", false, "入库日期在2026-06-14之前",
         "西药|G1|阿司匹林|100mg|盒|B1|2027-06-01|2026-01-01|2026-01-10|4|2.50|10.00|12.00|10.00"},
    };
    RecordingOutside outside;
    QString exportSub;
    // Stands in for the Excel export, keeps the subtitle it was handed and returns false, meaning
    // nothing was written. Printing depends on that result, so the recorder's printed list must
    // stay empty.
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid*, const QString&, const QString&, const QString& subTitle,
                                                   const QString&, const QString&) {
        exportSub = subTitle;
        return false;
    });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.report);
        // Without the right nothing opens and nothing is filled.
        ASSERT_TRUE(SetTestOperator(QStringLiteral("OPR01A"), {QStringLiteral("ZZ")}));
        // Shows that the right is checked before the buffer is filled: the replacement fill sets
        // this flag, and it must still be false after the refusal.
        bool filled = false;
        StockViewerRequest refused = request(k.report);
        refused.fill = [&](const std::function<void(const QString&)>&) { return filled = true; };
        EXPECT_FALSE(hooks::inventory::ShowStockViewer(refused));
        EXPECT_FALSE(filled);
        EXPECT_FALSE(viewer(QString::fromLatin1(k.formClass)));
        ASSERT_TRUE(SetTestOperator(QStringLiteral("OPR01B"), {QString::fromLatin1(k.right)}));
        // Price rights are separate from the viewer's own right, so they are switched on here to
        // have the amount columns among the expected ones.
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;

        EXPECT_TRUE(hooks::inventory::ShowStockViewer(request(k.report)));
        TResultGrid_F* w = viewer(QString::fromLatin1(k.formClass));
        ASSERT_TRUE(w);
        // The registration is checked again after closeAll, when the key must be gone.
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(QString::fromLatin1(k.key)));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(k.report));
        EXPECT_EQ(w->QStat()->rowCount(), k.rows);
        EXPECT_EQ(shownCaptions(w->dxDBGrid1), k.columns);
        EXPECT_EQ(summed(w->dxDBGrid1), k.sums);
        QStringList first;
        // Grid order and query order can differ, so each visible column is mapped to its model
        // column before row 0 is read. Cells are trimmed, which keeps padding out of the
        // comparison.
        for (int c = 0; c < w->dxDBGrid1->columnCount(); ++c)
            if (w->dxDBGrid1->isColumnVisible(c))
                first << w->QStat()->text(0, w->dxDBGrid1->modelColumn(c)).trimmed();
        EXPECT_EQ(first.join(QLatin1Char('|')), QString::fromUtf8(k.firstRow));
        // The property is non-empty just for viewers that keep a layout file, which the running
        // ledger and the month table do not.
        EXPECT_EQ(!w->dxDBGrid1->property("layoutFile").toString().isEmpty(), k.layout);
        EXPECT_EQ(shownMenu(w), k.menu);
        EXPECT_EQ(w->lTitle->text(), k.title);
        // The hint label can be null, and that counts as an empty hint, so a case with "" accepts
        // both a missing label and a blank one.
        EXPECT_EQ(w->pHInt ? w->pHInt->text() : QString(), k.hint);
        EXPECT_EQ(w->btnLink != nullptr, k.link);
        EXPECT_EQ(w->pSubTitle->text(),
                  k.key == QLatin1String("InDateWarn_F") ? QStringLiteral("  单位名称：总店   所有仓库") : sub);
        EXPECT_EQ(w->pFooter->text(), QStringLiteral("  制表人：张三   制表日期：2026-12-14"));
        EXPECT_TRUE(w->btnSave->isEnabled());
        // isVisibleTo asks whether the progress label would show along with its window, so the
        // answer does not depend on whether the window itself is on screen.
        EXPECT_FALSE(w->lStating->isVisibleTo(w));
        // Print goes through the export and the print seam (nothing written: nothing printed).
        w->menuItem(QStringLiteral("NPrint"))->trigger();
        // The subtitle is the report date, except for the warning, which passes its cutoff text
        // because its rows depend on that date and not on the period.
        EXPECT_EQ(exportSub, k.exportSubTitle);
        EXPECT_TRUE(outside.printed.isEmpty());
        closeAll();
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(QString::fromLatin1(k.key)));
    }
    // The name matches none of the five viewers, and the hook has to answer false instead of
    // opening some default window.
    StockViewerRequest unknown = request("利润表");
    EXPECT_FALSE(hooks::inventory::ShowStockViewer(unknown));
}

// The amount columns follow the price rights, the stock-age warning's batch and valid date the
// parameters, the history's latest stock the report centre's tick; "显示所有列" never brings a
// withheld column back, and a layout saved while one was withheld does not keep it hidden.
TEST_F(StockViewers, ColumnRules)
{
    struct Case {
        const char* report;
        bool p1, p2;
        const char* batch;
        const char* valid;
        QStringList fields;  // which of the governed fields show
        bool latest = true;  // "显示最新库存"
    };
    // In the ledger Biz_Amt needs both rights while Ku_Amt needs P1 alone: P1 without P2 leaves
    // just Ku_Amt, and P2 without P1 leaves neither. The order matters in the last two rows: the
    // history is first closed with Ku_Num3 withheld, then reopened with it allowed, which shows
    // that the saved layout does not keep it hidden.
    const QList<Case> cases = {
        {"进销存明细台帐", true, true, "Y", "Y", {"Biz_Amt", "Ku_Amt"}},
        {"进销存明细台帐", true, false, "Y", "Y", {"Ku_Amt"}},
        {"进销存明细台帐", false, true, "Y", "Y", {}},
        {"库存余额明细表", true, false, "Y", "Y", {"Ku_Amt"}},
        {"库存余额明细表", false, true, "Y", "Y", {}},
        {"入库日期预警", false, false, "Y", "N", {"Batch_No"}},
        {"入库日期预警", false, false, "N", "Y", {"Valid_Date"}},
        {"入库日期预警", false, false, "N", "N", {}},
        {"库存历史表", false, false, "N", "N", {}, false},
        {"库存历史表", false, false, "N", "N", {"Ku_Num3"}, true},
    };
    // Shown fields are collected in this order, so the lists in the cases have to follow it.
    const QStringList governed = {"Biz_Amt", "Ku_Amt", "Batch_No", "Valid_Date", "Ku_Num3"};
    for (const Case& k : cases) {
        SCOPED_TRACE((QString::fromUtf8(k.report) + QStringLiteral(" P1 %1 P2 %2 %3 %4").arg(k.p1).arg(k.p2)
                         .arg(QLatin1String(k.batch), QLatin1String(k.valid))).toStdString());
        // Rights and parameters are set before the request, since the viewer applies them when it
        // opens.
        CurOperator.Power_P1 = k.p1;
        CurOperator.Power_P2 = k.p2;
        SysPara.ViewBatch_No = QString::fromLatin1(k.batch);
        SysPara.ViewValid_Date = QString::fromLatin1(k.valid);
        StockViewerRequest r = request(k.report);
        r.showLatest = k.latest;
        ASSERT_TRUE(hooks::inventory::ShowStockViewer(r));
        TResultGrid_F* w = nullptr;
        // Looks for a result grid of whatever name, which is enough because closeAll after each
        // case leaves one viewer open at a time.
        for (QWidget* x : QApplication::allWidgets())
            if (auto* g = qobject_cast<TResultGrid_F*>(x))
                w = g;
        ASSERT_TRUE(w);
        // The first pass checks the columns as opened, the second after "显示所有列" was triggered;
        // both must give the same list.
        for (bool all : {false, true}) {
            if (all)
                w->menuItem(QStringLiteral("NViewAllField"))->trigger();
            QStringList shown;
            for (const QString& f : governed) {
                // A negative index means the viewer has no such column, as with Batch_No in the
                // ledger, and counts as not shown.
                const int c = w->dxDBGrid1->columnIndex(f);
                if (c >= 0 && w->dxDBGrid1->isColumnVisible(c))
                    shown << f;
            }
            EXPECT_EQ(shown, k.fields) << (all ? "after 显示所有列" : "opened");
        }
        closeAll();
    }
}

// The month table shows the months asked for, oldest on the left, and a later request with fewer
// months hides the rest; the request refills the same window without reloading its layout.
TEST_F(StockViewers, MonthsAndSecondRequest)
{
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(request("月份库存表")));
    // A QPointer turns null once closeAll has deleted the window, so each ASSERT_TRUE(w) after a
    // reopening tests a live one.
    QPointer<TResultGrid_F> w = viewer(QStringLiteral("TKCMonth_F"));
    ASSERT_TRUE(w);
    // Gives "field=caption=value" for each visible month, which ties the three together: a caption
    // shifted onto the neighbouring quantity would fail. It captures w by reference and so reads
    // whichever window w points at.
    auto months = [&] {
        QStringList out;
        for (int c = 0; c < w->dxDBGrid1->columnCount(); ++c)
            if (w->dxDBGrid1->isColumnVisible(c) && w->dxDBGrid1->column(c).fieldName.startsWith(QLatin1String("Ku_Num")))
                out << w->dxDBGrid1->column(c).fieldName + QLatin1Char('=') + w->dxDBGrid1->columnCaption(c) + QLatin1Char('=')
                        + w->QStat()->text(0, w->QStat()->fieldIndex(w->dxDBGrid1->column(c).fieldName)).trimmed();
        return out;
    };
    EXPECT_EQ(months(), (QStringList{"Ku_Num3=2026-10月=3", "Ku_Num2=2026-11月=2", "Ku_Num1=2026-12月=1"}));
    StockViewerRequest one = request("月份库存表");
    // Ku_Num1 still holds the seeded 1, but its caption must now come from the new cutoff,
    // 2027-01月. Ku_Num2 and Ku_Num3 were visible a moment ago and have to be hidden again.
    one.monthCutoffs = {QDate(2027, 1, 1)};
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(one));
    // The same pointer shows that the second request reused the open window.
    EXPECT_EQ(viewer(QStringLiteral("TKCMonth_F")), w.data());
    EXPECT_EQ(months(), (QStringList{"Ku_Num1=2027-01月=1"}));
    closeAll();

    // A layout saved on close is read on the next opening, not on a request to the open window.
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(request("库存余额明细表")));
    w = viewer(QStringLiteral("TKCMemo_F"));
    ASSERT_TRUE(w);
    // The index is kept for the reopened window too, which works as long as both openings put the
    // columns in the same order.
    const int pattern = w->dxDBGrid1->columnIndex(QStringLiteral("Material_Pattern"));
    w->dxDBGrid1->setColumnWidth(pattern, 123);
    closeAll();
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(request("库存余额明细表")));
    w = viewer(QStringLiteral("TKCMemo_F"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dxDBGrid1->column(pattern).width, 123);
    // A change not yet saved, while the file still says 123. If the next request read the layout
    // again, the width would jump back from 50 to 123.
    w->dxDBGrid1->setColumnWidth(pattern, 50);
    // Written straight into the buffer because the request's fill adds nothing. The row count
    // going from 2 to 3 then proves that the open window ran its query again.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral(
        "insert into rKCMemo (Biz_Date, Material_ID, Ku_Num, Ku_Amt) values ('2026-12-03', 'G1', 6, 60)")));
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(request("库存余额明细表")));
    EXPECT_EQ(viewer(QStringLiteral("TKCMemo_F")), w.data());
    EXPECT_EQ(w->QStat()->rowCount(), 3);
    EXPECT_EQ(w->dxDBGrid1->column(pattern).width, 50);
}

// The running ledger's link: a stock-in row lists that day's stock-in lines of the goods item, a
// stock-out row the stock-out lines; an empty ledger opens nothing.
TEST_F(StockViewers, LedgerLink)
{
    QStringList calls;
    auto record = [&calls](const char* name) {
        return [&calls, name](const shared::LinkedBrowseCall& c) {
            QStringList values;
            for (const QVariant& v : c.condition.values)
                values << v.toString();
            calls << QString::fromLatin1(name) + QLatin1Char('|') + c.title + QLatin1Char('|') + c.condition.sql
                    + QLatin1Char('|') + values.join(QLatin1Char(','));
            return shared::LinkedBrowse{};
        };
    };
    // Both browsers are declared under the names the link looks up, so a click ends in calls
    // instead of opening a real list.
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedOutRows"), record("out"));
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedInRows"), record("in"));
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(request("进销存明细台帐")));
    TResultGrid_F* w = viewer(QStringLiteral("TJXCMemo_F"));
    ASSERT_TRUE(w);
    // The link works on the focused row. Row 0 is the stock-in of 2026-12-01 and row 1 the
    // stock-out of 2026-12-02, so the two clicks must reach different browsers with different date
    // fields.
    for (int row : {0, 1}) {
        w->dxDBGrid1->setFocusedCell(row, 1);
        w->btnLink->click();
    }
    EXPECT_EQ(calls, (QStringList{"in|阿司匹林| and In_Date=? and Material_ID=? |2026-12-01,G1",
                                  "out|阿司匹林| and PerOut_Date=? and Material_ID=? |2026-12-02,G1"}));
    EXPECT_EQ(shell.caption, QStringLiteral("进销存明细台帐"));

    calls.clear();
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("delete from rJXCMemo")));
    // The open window takes this request and now has no rows; w stays valid because it is not
    // replaced.
    ASSERT_TRUE(hooks::inventory::ShowStockViewer(request("进销存明细台帐")));
    EXPECT_FALSE(w->btnLink->isEnabled());
    // A double click does not pass through the disabled button, so this path has to cope by itself
    // with an empty ledger and an invalid index.
    emit w->dxDBGrid1->view()->doubleClicked(QModelIndex());
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace PRADOMI_TEST_FILE
