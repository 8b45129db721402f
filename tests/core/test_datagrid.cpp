// The query model and the grid widget over a real embedded database, offscreen.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_sql.h"
#include "datagrid_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Rows are addressed by number in the tests below, so the order by must stay: it keeps "O'Neil 棉签"
// at row 2 and "布洛芬" at row 1. The single parameter is the lowest RowNo to load; the tests that
// use this text bind 1.
const QString kSelect = QStringLiteral(
    "select In_No, Material_Name, StorePos_Name, In_Num, In_Amt, In_Date from InList where RowNo >= ? "
    "order by In_No, RowNo");

}  // namespace

using QueryModel = GridDb;

TEST_F(QueryModel, LoadsEverythingInOnePassAndLeavesNoTransactionOpen)
{
    ScriptedMessages msgs;
    TQueryModel m;
    ASSERT_TRUE(m.open(kSelect, {1})) << m.errorText().toStdString();
    EXPECT_TRUE(m.isOpen());
    EXPECT_EQ(m.rowCount(), 5);
    ASSERT_EQ(m.fieldCount(), 6);
    // The engine may return an unquoted name in another case than the statement wrote it, so the
    // name is folded before comparing. fieldIndex has to ignore case by itself: "in_amt" finds
    // In_Amt.
    EXPECT_EQ(m.fieldName(1).toUpper(), QStringLiteral("MATERIAL_NAME"));
    EXPECT_EQ(m.fieldIndex(QStringLiteral("in_amt")), 4);
    EXPECT_TRUE(m.isFloatField(3));
    EXPECT_TRUE(m.isDateField(5));
    EXPECT_TRUE(m.isTextField(0));
    EXPECT_EQ(m.text(0, 5), QStringLiteral("2026-01-05"));
    EXPECT_EQ(m.text(2, 1), QStringLiteral("O'Neil 棉签"));
    EXPECT_TRUE(m.value(2, 5).isNull());

    // Nothing of the read is left behind: only the transaction asking is open, and the table can
    // be dropped at once on the same connection.
    EXPECT_EQ(openTransactions(), 1);
    {
        // The query is finished before the commit so that no statement of the test itself still
        // holds the table.
        DbTransaction tx(db->db());
        QSqlQuery q(db->db());
        EXPECT_TRUE(q.exec(QStringLiteral("drop table InList"))) << q.lastError().text().toStdString();
        q.finish();
        EXPECT_TRUE(tx.commit()) << tx.errorText().toStdString();
    }
    // The rows stay in memory.
    EXPECT_EQ(m.value(4, QStringLiteral("Material_Name")).toString(), QStringLiteral("碘伏"));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(QueryModel, SumsCountsReloadAndFailure)
{
    ScriptedMessages msgs;
    TQueryModel m;
    ASSERT_TRUE(m.open(kSelect, {1}));
    // Sums run over the loaded rows. Of the 1186.75 in field 4, rows 0 and 1 hold 165.5 and row 2
    // holds 1000.25, which leaves 21 for rows 3 and 4.
    EXPECT_DOUBLE_EQ(m.sum(3), 23.5);
    EXPECT_DOUBLE_EQ(m.sum(4), 1186.75);
    EXPECT_DOUBLE_EQ(m.sum(4, {0, 1}), 165.5);
    // Nulls are not counted: five rows, one without a date, give 4.
    EXPECT_EQ(m.count(5), 4);
    // Part of the value is enough for a match: "布" finds "布洛芬" in row 1.
    EXPECT_EQ(m.locate(1, QStringLiteral("布")), 1);

    m.setDisplayLabel(4, QStringLiteral("金额"));
    m.setDisplayFormat(4, QStringLiteral("###,##0.00"));
    EXPECT_EQ(m.text(2, 4), QStringLiteral("1,000.25"));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("金额"));

    // The new row has RowNo 1, so it passes "RowNo >= ?" only because reload runs the statement
    // again with the bound 1.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into InList values ('RK005', '纱布', '一号库', 1, 1, null, 1)")));
    ASSERT_TRUE(m.reload());
    EXPECT_EQ(m.rowCount(), 6);
    // Captions and formats survive the reload.
    EXPECT_EQ(m.displayLabel(4), QStringLiteral("金额"));
    EXPECT_EQ(m.displayFormat(4), QStringLiteral("###,##0.00"));

    // A broken statement: closed and empty, reported like every failed read.
    EXPECT_FALSE(m.open(QStringLiteral("select Nope from InList")));
    EXPECT_FALSE(m.isOpen());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.errorText().isEmpty());
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(openTransactions(), 1);
}

using DataGrid = GridDb;

TEST_F(DataGrid, ShowsTheRowsAndKeepsColumnsAcrossReopen)
{
    ScriptedMessages msgs;
    QWidget form;
    // The grid is a child of the form, which deletes it, so the test never does.
    auto* grid = new TDataGrid(QStringLiteral("dxDBGrid1"), &form);
    form.resize(600, 300);
    ASSERT_TRUE(grid->model()->open(kSelect, {1}));
    form.show();
    // Cell rectangles and mouse clicks need a window that is really on screen, so the test waits
    // for it here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* found = form.findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    ASSERT_EQ(found, grid);
    EXPECT_EQ(grid->view()->model()->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->column(1).name.toUpper(), QStringLiteral("DXDBGRID1MATERIAL_NAME"));

    // Grid columns are numbered in display order and moveColumn renumbers them. This index is
    // therefore good only up to the move.
    const int amt = grid->columnIndex(QStringLiteral("In_Amt"));
    grid->setColumnCaption(amt, QStringLiteral("入库金额"));
    grid->setColumnWidth(amt, 123);
    grid->setColumnVisible(grid->columnIndex(QStringLiteral("In_No")), false);
    grid->moveColumn(amt, 0);
    ASSERT_TRUE(grid->model()->reload());
    QHeaderView* h = grid->view()->horizontalHeader();
    // The header works with model fields, whose numbers do not change when a column is moved;
    // hence fieldIndex and not columnIndex.
    const int mc = grid->model()->fieldIndex(QStringLiteral("In_Amt"));
    EXPECT_EQ(h->visualIndex(mc), 0);
    EXPECT_EQ(h->sectionSize(mc), 123);
    EXPECT_TRUE(h->isSectionHidden(grid->model()->fieldIndex(QStringLiteral("In_No"))));
    EXPECT_EQ(grid->model()->headerData(mc, Qt::Horizontal).toString(), QStringLiteral("入库金额"));

    // Clicking a cell focuses it.
    const QRect r = grid->view()->visualRect(grid->model()->index(1, grid->model()->fieldIndex(QStringLiteral("Material_Name"))));
    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(grid->focusedRow(), 1);
    EXPECT_EQ(grid->focusedText(grid->focusedColumn()), QStringLiteral("布洛芬"));
}

}  // namespace PRADOMI_TEST_FILE
