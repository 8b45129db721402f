// The grid services of TMVars over a real embedded database, offscreen: footers and groups, quick
// filters, column marks, sorting, ".Fld" layouts and the column set-up dialog.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/grid/tsetcolumn_f.h"
#include "core/inifile.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "datagrid_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A query form with one grid, shown offscreen.
struct Form : GridForm {
    // Window and grid get a fixed size before anything is shown, which gives the viewport room for
    // the cells that clickAt has to hit.
    explicit Form(const QString& gridName = QStringLiteral("dxDBGrid1")) : GridForm(gridName)
    {
        window.resize(700, 360);
        grid->resize(window.size());
    }
    TQueryModel* q() const { return grid->model(); }
    // Focus a cell the way the operator does: a click on it.
    void click(int row, const char* field) { clickAt(row, q()->fieldIndex(QString::fromLatin1(field))); }
    // Takes a field number of the query model, not a grid column, so it also works after columns
    // were moved and for an expression without a name. scrollTo must come first: visualRect gives
    // the place of the cell in the viewport, and a cell scrolled out of it could not be hit. The
    // window has to be shown before the call.
    void clickAt(int row, int modelColumn)
    {
        const QModelIndex i = q()->index(row, modelColumn);
        grid->view()->scrollTo(i);
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(i).center());
    }
    // Collects the displayed text of one field in row order, so comparing with one list checks
    // both which rows are left and their sequence.
    QStringList column(const char* field) const
    {
        QStringList out;
        const int f = q()->fieldIndex(QString::fromLatin1(field));
        for (int r = 0; r < q()->rowCount(); ++r)
            out << q()->text(r, f);
        return out;
    }
};

}  // namespace

using GridServices = GridDb;

// Captions are set first because the number formats go by caption: "金额" gets the amount format,
// "数量" the quantity format. SetGridNumFormats runs a second time after the group summaries were
// added, so that they get their formats too.
TEST_F(GridServices, FootersAndGroupSummariesFromTheLoadedRows)
{
    ScriptedMessages msgs;
    Form f;
    ASSERT_TRUE(f.q()->open(kInList));
    f.window.show();
    f.grid->setColumnCaption(f.col("In_Num"), QStringLiteral("数量"));
    f.grid->setColumnCaption(f.col("In_Amt"), QStringLiteral("金额"));
    f.grid->setColumnFooter(f.col("In_Num"), TDataGrid::SumSummary);
    f.grid->setColumnFooter(f.col("In_Amt"), TDataGrid::SumSummary);
    f.grid->setColumnFooter(f.col("In_Date"), TDataGrid::CountSummary);
    TMVarsGrid::SetGridNumFormats(f.grid);
    EXPECT_EQ(f.grid->column(f.col("In_Amt")).footerFormat, TMVarsFormat::AmtFmtPlain);
    EXPECT_EQ(f.grid->column(f.col("In_Num")).footerFormat, TMVarsFormat::NumFmt);
    // The footers add up the loaded rows, and they agree with the groups further down: 165.50 +
    // 1003.25 + 18.00 = 1186.75 for the amounts and 14 + 3.5 + 6 = 23.5 for the quantities.
    EXPECT_EQ(f.grid->footerText(f.col("In_Amt")), QStringLiteral("1186.75"));
    EXPECT_EQ(f.grid->footerText(f.col("In_Num")), QStringLiteral("23.5"));
    EXPECT_EQ(f.grid->footerText(f.col("In_Date")), QStringLiteral("4"));
    // The text around the digit placeholder is kept and the 0 is replaced by the count. It is 4
    // for five rows because the empty date is not counted.
    f.grid->setColumnFooterFormat(f.col("In_Date"), QStringLiteral("记录数：0"));
    EXPECT_EQ(f.grid->footerText(f.col("In_Date")), QStringLiteral("记录数：4"));
    EXPECT_TRUE(f.grid->findChild<QWidget*>(QStringLiteral("footer"))->isVisible());
    EXPECT_FALSE(f.window.grab().isNull());

    // Summaries come out in the order they are added and not in column order: the amount stands
    // before the quantity in the group rows, although In_Num precedes In_Amt in the grid.
    f.grid->addGroupSummary(QStringLiteral("In_Amt"));
    f.grid->addGroupSummary(QStringLiteral("In_Num"));
    TMVarsGrid::SetGridNumFormats(f.grid);
    f.grid->setGroupField(QStringLiteral("StorePos_Name"));
    const QList<TDataGrid::GroupRow> g = f.grid->groups();
    // The five rows fall into groups of 2, 2 and 1. The second one holds rows 2 and 3: 1000.25 +
    // 3.00 = 1003.25.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].key, QStringLiteral("一号库"));
    EXPECT_EQ(g[0].rows.size(), 2);
    EXPECT_EQ(g[0].summaries, QStringList({QStringLiteral("165.50"), QStringLiteral("14")}));
    EXPECT_EQ(g[1].summaries, QStringList({QStringLiteral("1003.25"), QStringLiteral("3.5")}));
    QTreeView* tree = f.grid->groupView();
    ASSERT_TRUE(tree->isVisible());
    ASSERT_EQ(tree->model()->rowCount(), 3);
    // The expected text is written with the field name, which is then replaced by the caption the
    // grid really uses. The check thus does not depend on the default caption of StorePos_Name.
    EXPECT_EQ(tree->model()->index(2, 0).data().toString(),
              QStringLiteral("StorePos_Name: 三号库  (1)  金额: 18.00  数量: 6").replace(
                  QStringLiteral("StorePos_Name"), f.grid->columnCaption(f.col("StorePos_Name"))));
    EXPECT_EQ(tree->model()->rowCount(tree->model()->index(1, 0)), 2);
    // An empty field name ends the grouping and brings the flat view back.
    f.grid->setGroupField({});
    EXPECT_TRUE(f.grid->view()->isVisible());
}

// One quick filter on one cell: the rows left, and the statement text where that matters.
struct FilterCase {
    // Goes into SCOPED_TRACE, so a failure in the loop tells which case it belongs to.
    const char* name;
    QString sql;
    // Row to click, counted from 0 in the list as it stands before the filter.
    int row;
    const char* field;
    char op;  // '=', '<' (not equal), 'h' (hide the record)
    QStringList expectNames;
    // Left empty, the statement text is not checked.
    QString sqlHas;
};

TEST_F(GridServices, QuickFiltersBuildSafeConditions)
{
    // The same list without a where clause: the filter has to add one itself, before the order by,
    // to have a place for its condition.
    const QString noWhere = QStringLiteral("select In_No, Material_Name, StorePos_Name, In_Num, In_Amt, In_Date from InList order by In_No, RowNo");
    // Bound with 0 below, the condition In_Num > ? keeps all the rows, so the three stores are all
    // there at the start.
    const QString grouped = QStringLiteral(
        "select StorePos_Name, sum(In_Amt) as Amt from InList where In_Num > ? group by StorePos_Name order by StorePos_Name");
    // Blanks in the last member count: " is  null " is looked for with its two spaces. An empty
    // date must turn into a null test, since in SQL neither = nor <> is ever true for a null.
    const QList<FilterCase> cases = {
        {"quote in the cell", kInList, 2, "Material_Name", '=', {QStringLiteral("O'Neil 棉签")}, {}},
        {"quote, not equal", kInList, 2, "Material_Name", '<',
         {QStringLiteral("阿莫西林"), QStringLiteral("布洛芬"), QStringLiteral("维生素C_100%"), QStringLiteral("碘伏")}, {}},
        {"percent and underscore are plain characters", kInList, 3, "Material_Name", '=', {QStringLiteral("维生素C_100%")}, {}},
        {"no where clause", noWhere, 4, "StorePos_Name", '=', {QStringLiteral("碘伏")}, QStringLiteral(" where 1=1 ")},
        {"number compared", kInList, 0, "In_Num", '=', {QStringLiteral("阿莫西林")}, {}},
        {"empty date", kInList, 2, "In_Date", '=', {QStringLiteral("O'Neil 棉签")}, QStringLiteral(" is  null ")},
        {"empty date, not equal", kInList, 2, "In_Date", '<',
         {QStringLiteral("阿莫西林"), QStringLiteral("布洛芬"), QStringLiteral("维生素C_100%"), QStringLiteral("碘伏")},
         QStringLiteral(" is not  null ")},
        {"date", kInList, 0, "In_Date", '=', {QStringLiteral("阿莫西林"), QStringLiteral("布洛芬")}, {}},
        {"hide the record with a quote", kInList, 2, "Material_Name", 'h',
         {QStringLiteral("阿莫西林"), QStringLiteral("布洛芬"), QStringLiteral("维生素C_100%"), QStringLiteral("碘伏")},
         QStringLiteral(" order by In_No, RowNo")},
        {"hide a record with an empty date and a sign", kInList, 3, "In_No", 'h',
         {QStringLiteral("阿莫西林"), QStringLiteral("布洛芬"), QStringLiteral("O'Neil 棉签"), QStringLiteral("碘伏")}, {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages msgs;
        // A filter rewrites the statement held by the model, so each case starts with a form of
        // its own. With a shared one the conditions of earlier cases would pile up.
        Form f;
        ASSERT_TRUE(f.q()->open(c.sql));
        f.window.show();
        f.click(c.row, c.field);
        // The commands work on the focused cell. If the click missed, the case would run with
        // another value, so it stops here.
        ASSERT_EQ(f.grid->focusedRow(), c.row);
        bool ok = false;
        if (c.op == 'h')
            ok = TMVarsGrid::HideAnRec(f.q(), f.grid);
        else
            ok = TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char(c.op == '=' ? '=' : '<'));
        EXPECT_TRUE(ok) << f.q()->errorText().toStdString();
        EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last().toStdString();
        EXPECT_EQ(f.column("Material_Name"), c.expectNames) << f.q()->sql().toStdString();
        if (!c.sqlHas.isEmpty())
            EXPECT_TRUE(f.q()->sql().contains(c.sqlHas)) << f.q()->sql().toStdString();
    }

    // Conditions go before a group-by clause, bound values of the statement stay as they were,
    // and each use narrows the rows further.
    ScriptedMessages msgs;
    Form f;
    ASSERT_TRUE(f.q()->open(grouped, {0}));
    f.window.show();
    ASSERT_EQ(f.q()->rowCount(), 3);
    // The server returns the stores as 一号库, 三号库, 二号库, so row 1 is 三号库, the one missing from the
    // list expected next.
    f.click(1, "StorePos_Name");
    ASSERT_TRUE(TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char('<')));
    EXPECT_EQ(f.column("StorePos_Name"), QStringList({QStringLiteral("一号库"), QStringLiteral("二号库")}));
    // The value is written into the text as a quoted literal, ahead of the group by. The two
    // blanks after it are part of the comparison.
    EXPECT_TRUE(f.q()->sql().contains(QStringLiteral("<> '三号库'  group by StorePos_Name"))) << f.q()->sql().toStdString();
    f.click(0, "StorePos_Name");
    ASSERT_TRUE(TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char('<')));
    EXPECT_EQ(f.q()->rowCount(), 1);
    // The filter values were not bound, so the list still fits the single ? of the statement. One
    // more entry would have no marker to go with.
    EXPECT_EQ(f.q()->boundValues(), QVariantList({0}));
}

// A stored value holding SQL words, quotes or comment marks stays a value when the next quick
// filter reads the statement: one more filter narrows the rows and runs nothing else.
TEST_F(GridServices, StoredSqlWordsStayText)
{
    ScriptedMessages msgs;
    // The sequence shows whether stored text was ever run: the goods name below would move it by
    // 1000. Sequences are not rolled back with a transaction, so the trace would stay even if the
    // statement failed afterwards.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("create sequence G_Probe")));
    // The reported case: a store name holding "group by", a goods name that reads as a condition.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into InList values ('RK005', ?, 'a group by b', 1, 1, null, 1)"),
                                   {QStringLiteral(" or gen_id(G_Probe, 1000) > 0 or Material_Name = ")}));
    // A step of 0 reads the sequence without moving it, so the probe can be called any number of
    // times.
    const auto probe = [&] { return db->number(QStringLiteral("select gen_id(G_Probe, 0) from rdb$database")); };
    {
        Form f;
        ASSERT_TRUE(f.q()->open(kInList));
        f.window.show();
        // RK005 sorts behind the five rows of the fixture and is therefore row 5.
        f.click(5, "StorePos_Name");
        ASSERT_TRUE(TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char('=')));
        ASSERT_EQ(f.q()->rowCount(), 1);
        // This filter has to find its place in a statement that already contains the literal 'a
        // group by b', and its own value holds an "or" condition with quotes to come around it.
        // Both have to be taken as plain text.
        f.click(0, "Material_Name");
        EXPECT_TRUE(TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char('=')));
        EXPECT_EQ(f.column("In_No"), QStringList{QStringLiteral("RK005")}) << f.q()->sql().toStdString();
        EXPECT_EQ(probe(), 0);
    }
    // Other words and marks in the first cell: the second filter leaves the one row, and hiding it
    // leaves none.
    for (const char* stored : {"x order by y", "w where 1=0", "u union select", "it's -- no", "/* no", "*/ and (",
                               "a) group by (b"}) {
        SCOPED_TRACE(stored);
        // RK004 gets a new store name in each pass, and the form opened after it reads that name
        // as row 4.
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("update InList set StorePos_Name = ? where In_No = 'RK004'"),
                                       {QString::fromUtf8(stored)}));
        Form f;
        ASSERT_TRUE(f.q()->open(kInList));
        f.window.show();
        f.click(4, "StorePos_Name");
        ASSERT_TRUE(TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char('=')));
        // The new condition belongs behind the stored literal and before the real order by. With
        // 'x order by y' in the text, taking the first "order by" found would put it inside the
        // quotes.
        f.click(0, "In_Num");
        EXPECT_TRUE(TMVarsGrid::SearchBySelected(f.grid, f.q(), QLatin1Char('=')));
        EXPECT_EQ(f.column("Material_Name"), QStringList{QStringLiteral("碘伏")}) << f.q()->sql().toStdString();
        f.click(0, "In_No");
        // Hiding adds a further condition to the two filters, so the one remaining row goes and
        // the count falls from 1 to 0.
        EXPECT_TRUE(TMVarsGrid::HideAnRec(f.q(), f.grid));
        EXPECT_EQ(f.q()->rowCount(), 0) << f.q()->sql().toStdString();
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last().toStdString();
    EXPECT_EQ(probe(), 0);
}

TEST_F(GridServices, HideRecordOfAReceivablesListUsesTheFirstFieldOnly)
{
    ScriptedMessages msgs;
    {
        DbTransaction tx(db->db());
        QSqlQuery q(db->db());
        ASSERT_TRUE(q.exec(QStringLiteral("create view V_r_ShouldGet as select In_No, Material_Name, In_Amt from InList")));
        q.finish();
        // The view must be committed before the model opens its query, because other transactions
        // cannot see it until then.
        ASSERT_TRUE(tx.commit());
    }
    Form f;
    // RK001 has two lines with different goods. Comparing all fields would remove one line and
    // leave 4; comparing In_No alone leaves 3.
    ASSERT_TRUE(f.q()->open(QStringLiteral("select * from V_r_ShouldGet order by In_No, Material_Name")));
    f.window.show();
    f.click(0, "Material_Name");
    ASSERT_TRUE(TMVarsGrid::HideAnRec(f.q(), f.grid));
    // Both lines of RK001 go: only In_No is compared.
    EXPECT_EQ(f.q()->rowCount(), 3);
    EXPECT_EQ(f.column("In_No").first(), QStringLiteral("RK002"));
}

TEST_F(GridServices, ColumnMarksAndVisibility)
{
    ScriptedMessages msgs;
    // The colour ViewAllField is expected to give In_No further down. CurOperator is global, so it
    // is set before the grid commands run.
    CurOperator.GridColor = QColor(232, 232, 232);
    Form f;
    ASSERT_TRUE(f.q()->open(QStringLiteral("select In_No, Material_Name, In_Amt from InList order by In_No")));
    f.window.show();
    // These numbers can be kept for the whole test because nothing in it moves a column.
    const int name = f.col("Material_Name"), amt = f.col("In_Amt"), no = f.col("In_No");

    f.click(0, "Material_Name");
    TMVarsGrid::FixAnCol(f.grid);
    // The tag carries the mark of a column: 6 after locking, 7 after unlocking and 8 after the
    // operator hid it. The colour goes with it, pink for 6 and white for 7.
    EXPECT_EQ(f.grid->column(name).tag, 6);
    EXPECT_EQ(f.grid->column(name).color, QColor(255, 128, 128));
    // Leaves only the columns marked 6, which is one here and sets up the refusals that follow.
    TMVarsGrid::ViewFixCol(f.grid);
    EXPECT_EQ(f.grid->visibleColumnCount(), 1);
    EXPECT_TRUE(f.grid->isColumnVisible(name));
    // The only visible column can be neither hidden nor unlocked.
    TMVarsGrid::HideAnField(f.grid);
    TMVarsGrid::UnfixAnCol(f.grid);
    EXPECT_TRUE(f.grid->isColumnVisible(name));
    EXPECT_EQ(f.grid->column(name).tag, 6);

    // A column hidden for rights stays hidden after "显示所有列".
    TMVarsGrid::SetColVisible(f.grid, amt, false);
    EXPECT_EQ(f.grid->column(amt).minWidth, 16);
    TMVarsGrid::ViewAllField(f.grid);
    EXPECT_TRUE(f.grid->isColumnVisible(no));
    EXPECT_FALSE(f.grid->isColumnVisible(amt));
    EXPECT_EQ(f.grid->column(no).color, QColor(232, 232, 232));
    // Showing it again for rights does not bring it back either.
    TMVarsGrid::SetColVisible(f.grid, amt, true);
    EXPECT_FALSE(f.grid->isColumnVisible(amt));
    EXPECT_TRUE(f.grid->view()->horizontalHeader()->isSectionHidden(f.q()->fieldIndex(QStringLiteral("In_Amt"))));

    // Two columns are visible at this point, In_No and Material_Name, so hiding one is allowed. It
    // leaves Material_Name alone again, and the unlock below is refused once more.
    f.click(0, "In_No");
    TMVarsGrid::HideAnField(f.grid);
    EXPECT_FALSE(f.grid->isColumnVisible(no));
    EXPECT_EQ(f.grid->column(no).tag, 8);
    f.click(0, "Material_Name");
    TMVarsGrid::UnfixAnCol(f.grid);  // one visible column left: nothing
    EXPECT_EQ(f.grid->column(name).tag, 6);
    // Bringing In_No back makes two visible columns, and only then does unlocking take effect.
    TMVarsGrid::ViewAllField(f.grid);
    f.click(0, "Material_Name");
    TMVarsGrid::UnfixAnCol(f.grid);
    EXPECT_EQ(f.grid->column(name).tag, 7);
    EXPECT_EQ(f.grid->column(name).color, QColor(Qt::white));
}

TEST_F(GridServices, FormatsByCaption)
{
    // Money captions are recognised by whole words: "债权" and "债务" count, the single character "债"
    // does not, and an empty caption is not money.
    const struct {
        const char* caption;
        bool money;
    } captions[] = {{"金额", true}, {"单价", true}, {"货款", true}, {"运费", true}, {"税率", true},
                    {"债权", true}, {"债务", true}, {"收入", true}, {"支出", true}, {"数量", false},
                    {"包装数", false}, {"债", false}, {"", false}};
    for (const auto& c : captions)
        EXPECT_EQ(TMVarsGrid::IsAmtCaption(QString::fromUtf8(c.caption)), c.money) << c.caption;

    ScriptedMessages msgs;
    TQueryModel q;
    ASSERT_TRUE(q.open(QStringLiteral("select In_No, In_Num, In_Amt, RowNo from InList order by In_No, RowNo")));
    q.setDisplayLabel(1, QStringLiteral("数量"));
    // The caption only has to contain a money word: "进价金额" gets the amount format because of "金额".
    q.setDisplayLabel(2, QStringLiteral("进价金额"));
    TMVarsGrid::SetFieldFormats(&q);
    EXPECT_EQ(q.displayFormat(1), TMVarsFormat::NumFmt);
    EXPECT_EQ(q.displayFormat(2), TMVarsFormat::AmtFmtPlain);
    EXPECT_TRUE(q.displayFormat(3).isEmpty());  // integers keep their plain value
    // The amount format always shows two decimals and no thousands separator, 1000.25 and 125.50.
    // The quantity format drops what is not needed, so 2.5 stays 2.5.
    EXPECT_EQ(q.text(2, 2), QStringLiteral("1000.25"));
    EXPECT_EQ(q.text(0, 2), QStringLiteral("125.50"));
    EXPECT_EQ(q.text(2, 1), QStringLiteral("2.5"));
    TMVarsGrid::SetFieldsTag(&q, 5);
    EXPECT_EQ(q.fieldTag(0), 5);
    EXPECT_EQ(q.fieldTag(3), 5);
}

TEST_F(GridServices, SortByTheFocusedColumn)
{
    ScriptedMessages msgs;
    Form f;
    // The third field is an expression without an alias, kept for the refusal at the end of the
    // test.
    ASSERT_TRUE(f.q()->open(QStringLiteral(
        "select In_No, In_Amt, In_Num * 2 from InList order by In_No")));
    f.window.show();
    // Only the column of the click matters for sorting, the row does not. RK002 has the largest
    // amount, 1000.25, and RK003 the smallest, 3.00, so the first row tells the direction.
    f.click(3, "In_Amt");
    ASSERT_TRUE(TMVarsGrid::SortDBGrid(f.grid, f.q(), QStringLiteral("DESC")));
    EXPECT_EQ(f.column("In_No").first(), QStringLiteral("RK002"));
    // The new clause takes the place of "order by In_No" at the end of the statement.
    EXPECT_TRUE(f.q()->sql().endsWith(QStringLiteral(" order by IN_AMT DESC"), Qt::CaseInsensitive)) << f.q()->sql().toStdString();
    // The focus has to survive the reload, because the next call sorts by the focused column
    // without another click.
    EXPECT_EQ(f.grid->focusedColumn(), f.col("In_Amt"));
    ASSERT_TRUE(TMVarsGrid::SortDBGrid(f.grid, f.q(), QStringLiteral("ASC")));
    EXPECT_EQ(f.column("In_No").first(), QStringLiteral("RK003"));
    EXPECT_TRUE(msgs.shown.isEmpty());

    // An expression without a name cannot be sorted by name: the box, and the list as it was.
    f.clickAt(0, 2);
    EXPECT_FALSE(TMVarsGrid::SortDBGrid(f.grid, f.q(), QStringLiteral("DESC")));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示！"));
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("该字段当前无法排序！"));
    // The refused sort must not cost the operator the list: all five rows are there, still in
    // ascending order of amount with RK003 first.
    EXPECT_EQ(f.q()->rowCount(), 5);
    EXPECT_EQ(f.column("In_No").first(), QStringLiteral("RK003"));
}

TEST_F(GridServices, LayoutFileNameAndRoundTrip)
{
    ScriptedMessages msgs;
    // Both globals influence the test and are shared by all tests of the program, so their values
    // are kept here and put back in the last lines.
    const QString oldExe = ::Setup.ExeName, oldCaption = TMVarsForms::CurFuncCaption;
    ::Setup.ExeName = QStringLiteral("velmora");
    TMVarsForms::CurFuncCaption = QStringLiteral("入库单查询");
    const QString dir = ::Setup.SysPath;
    {
        Form one, two(QStringLiteral("dxDBGrid2"));
        // RKDCX are the pinyin initials of the caption 入库单查询 (ru ku dan cha xun). The second grid
        // of a form adds its number, so two grids under one function do not share a file.
        EXPECT_EQ(QFileInfo(TMVarsGrid::GridLayoutFile(one.grid)).fileName(), QStringLiteral("orRKDCX.Fld"));
        EXPECT_EQ(QFileInfo(TMVarsGrid::GridLayoutFile(two.grid)).fileName(), QStringLiteral("orRKDCX2.Fld"));
        // Both sides go through QFileInfo with a file name added, so a different spelling of the
        // same directory does not matter.
        EXPECT_EQ(QFileInfo(TMVarsGrid::GridLayoutFile(one.grid)).absolutePath(), QFileInfo(dir + QStringLiteral("/x")).absolutePath());
    }
    const QString file = dir + QStringLiteral("/orRKDCX.Fld");
    // A file left by an earlier run would be loaded below, where the test needs the case without a
    // file.
    QFile::remove(file);
    {
        Form f;
        TMVarsGrid::LoadGridLayout(f.grid);  // no file: the design layout
        EXPECT_EQ(f.grid->toolTip(), QStringLiteral("点击右键可弹出菜单"));
        ASSERT_TRUE(f.q()->open(kInList));
        f.window.show();
        f.grid->setColumnWidth(f.col("Material_Name"), 211);
        f.grid->moveColumn(f.col("In_Amt"), 0);
        f.grid->setColumnVisible(f.col("StorePos_Name"), false);
        f.grid->setDefaultRowHeight(23);
        TMVarsGrid::SaveGridLayout(f.grid);
    }
    IniFile ini(file);
    ASSERT_TRUE(ini.exists());
    // The section is the form's class name and the grid's name joined by an underscore. Bands and
    // columns are subsections after a backslash, and a column's name is the grid's name followed
    // by the field's.
    const QString s = QStringLiteral("TInQuery_F_dxDBGrid1");
    EXPECT_EQ(ini.readString(s, QStringLiteral("DefaultRowHeight")), QStringLiteral("23"));
    for (const char* key : {"ShowGrid", "ShowPreviewGrid", "BandRowCount", "HeaderPanelRowCount"})
        EXPECT_TRUE(ini.hasKey(s, QString::fromLatin1(key))) << key;
    EXPECT_EQ(ini.readString(s + QStringLiteral("\\Band\\Band0"), QStringLiteral("Visible")), QStringLiteral("True"));
    const QString amt = s + QStringLiteral("\\Columns\\dxDBGrid1In_Amt");
    const QString name = s + QStringLiteral("\\Columns\\dxDBGrid1Material_Name");
    const QString store = s + QStringLiteral("\\Columns\\dxDBGrid1StorePos_Name");
    // Index is the display position, 0 after the move above, and not the position of the field in
    // the select list.
    EXPECT_EQ(ini.readString(amt, QStringLiteral("Index")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(name, QStringLiteral("Width")), QStringLiteral("211"));
    EXPECT_EQ(ini.readString(store, QStringLiteral("Visible")), QStringLiteral("False"));
    for (const char* key : {"BandIndex", "RowIndex", "ColIndex", "Visible", "Index", "Width", "Sorted", "SortedOrder",
                            "StoredRowIndex"})
        EXPECT_TRUE(ini.hasKey(amt, QString::fromLatin1(key))) << key;

    // A new window under the same function: layout loaded before and after the query opens.
    {
        // Here the layout is loaded while the query is still closed and there are no fields to
        // apply it to. The grid has to keep it and use it when open delivers the columns.
        Form f;
        f.window.show();
        TMVarsGrid::LoadGridLayout(f.grid);
        ASSERT_TRUE(f.q()->open(kInList));
        QHeaderView* h = f.grid->view()->horizontalHeader();
        EXPECT_EQ(h->visualIndex(f.q()->fieldIndex(QStringLiteral("In_Amt"))), 0);
        EXPECT_EQ(h->sectionSize(f.q()->fieldIndex(QStringLiteral("Material_Name"))), 211);
        EXPECT_TRUE(h->isSectionHidden(f.q()->fieldIndex(QStringLiteral("StorePos_Name"))));
        EXPECT_EQ(f.grid->defaultRowHeight(), 23);
        // A column the operator may not see stays hidden whatever the file says.
        Form g;
        ASSERT_TRUE(g.q()->open(kInList));
        // The saved file has In_Amt visible and in first place, so the column stays hidden only if
        // the right outweighs the file.
        TMVarsGrid::SetColVisible(g.grid, g.col("In_Amt"), false);
        TMVarsGrid::LoadGridLayout(g.grid);
        EXPECT_FALSE(g.grid->isColumnVisible(g.col("In_Amt")));
    }
    // A damaged file leaves the design layout.
    QFile bad(file);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Overwrites the good layout with a broken section header and a width that is no number.
    bad.write("\x01\x02[[[\r\nWidth=abc\r\n");
    bad.close();
    {
        Form f;
        ASSERT_TRUE(f.q()->open(kInList));
        TMVarsGrid::LoadGridLayout(f.grid);
        // The layout saved earlier showed five columns with In_Amt first. Six columns starting
        // with In_No prove that nothing of it is left.
        EXPECT_EQ(f.grid->visibleColumnCount(), 6);
        EXPECT_EQ(f.grid->column(0).fieldName.toUpper(), QStringLiteral("IN_NO"));
    }
    ::Setup.ExeName = oldExe;
    TMVarsForms::CurFuncCaption = oldCaption;
}

TEST_F(GridServices, ColumnSetupDialog)
{
    ScriptedMessages msgs;
    const QString oldCaption = TMVarsForms::CurFuncCaption;
    TMVarsForms::CurFuncCaption = QStringLiteral("栏目测试");
    Form f;
    ASSERT_TRUE(f.q()->open(kInList));
    f.grid->setColumnCaption(f.col("Material_Name"), QStringLiteral("商品名称"));
    TMVarsGrid::SetColVisible(f.grid, f.col("In_Amt"), false);  // hidden for rights: not listed
    f.grid->setColumnVisible(f.col("StorePos_Name"), false);
    f.window.show();

    // Opened from the focused grid, answered from inside the modal loop.
    f.grid->view()->setFocus();
    QApplication::setActiveWindow(&f.window);
    // An ASSERT inside the lambda leaves only the lambda. The flag lets the test itself notice
    // that the dialog was never reached.
    bool seen = false;
    // ShowColumnSet does not return before the dialog is closed, so the answers are queued
    // beforehand. The timer fires inside the modal loop, when the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TSetColumn_F*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        seen = true;
        auto* list = dlg->findChild<QTreeWidget*>(QStringLiteral("TLCustomize"));
        // Six fields less In_Amt. StorePos_Name, hidden by the operator and not for rights, is
        // listed without a check mark.
        ASSERT_EQ(list->topLevelItemCount(), 5);
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("商品名称"));
        EXPECT_EQ(list->topLevelItem(2)->checkState(1), Qt::Unchecked);
        auto* up = dlg->findChild<QPushButton*>(QStringLiteral("btnUp"));
        auto* down = dlg->findChild<QPushButton*>(QStringLiteral("btnDown"));
        EXPECT_FALSE(up->isEnabled());
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(up, Qt::LeftButton);  // 商品名称 first
        // The moved entry stays current and is now the first, so it cannot go up any further.
        EXPECT_FALSE(up->isEnabled());
        list->setCurrentItem(list->topLevelItem(4));
        EXPECT_FALSE(down->isEnabled());
        // The move swapped entries 0 and 1 only, so StorePos_Name is still entry 2.
        list->topLevelItem(2)->setCheckState(1, Qt::Checked);  // StorePos_Name shown again
        list->topLevelItem(0)->setCheckState(1, Qt::Unchecked);
        list->topLevelItem(0)->setCheckState(1, Qt::Checked);
        // This click must come last: it closes the dialog and lets ShowColumnSet return.
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    TMVarsGrid::ShowColumnSet(f.grid);
    ASSERT_TRUE(seen);
    // Grid columns are numbered in display order, so the new sequence can be read from columns 0
    // and 1.
    EXPECT_EQ(f.grid->column(0).fieldName.toUpper(), QStringLiteral("MATERIAL_NAME"));
    EXPECT_EQ(f.grid->column(1).fieldName.toUpper(), QStringLiteral("IN_NO"));
    EXPECT_TRUE(f.grid->isColumnVisible(f.col("StorePos_Name")));
    EXPECT_FALSE(f.grid->isColumnVisible(f.col("In_Amt")));
    EXPECT_EQ(f.grid->view()->horizontalHeader()->visualIndex(f.q()->fieldIndex(QStringLiteral("Material_Name"))), 0);
    // Saved at once.
    IniFile ini(TMVarsGrid::GridLayoutFile(f.grid));
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString(QStringLiteral("TInQuery_F_dxDBGrid1\\Columns\\dxDBGrid1Material_Name"), QStringLiteral("Index")),
              QStringLiteral("0"));

    // "全不选" then "取消(&C)": nothing changes.
    TSetColumn_F dlg(f.grid, &f.window);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnSelectNone")), Qt::LeftButton);
    EXPECT_EQ(dlg.findChild<QTreeWidget*>(QStringLiteral("TLCustomize"))->topLevelItem(0)->checkState(1), Qt::Unchecked);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    // Clearing the check marks changed only the dialog. The grid still shows five columns, all but
    // In_Amt, because the dialog was not confirmed.
    EXPECT_EQ(f.grid->visibleColumnCount(), 5);
    TMVarsForms::CurFuncCaption = oldCaption;
}

TEST_F(GridServices, GridMenuRunsTheCommandsOnTheFocusedCell)
{
    ScriptedMessages msgs;
    Form f;
    // The menu is attached before the query is opened, so it cannot depend on columns being there.
    QMenu* menu = TMVarsGrid::AttachGridMenu(f.grid);
    ASSERT_TRUE(f.q()->open(kInList));
    f.window.show();
    // Finding the menu below the grid shows that it is the grid's child and is deleted with it.
    ASSERT_EQ(f.grid->findChild<QMenu*>(QStringLiteral("pDxGrid")), menu);
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, QStringList({QStringLiteral("按所选内容查找"), QStringLiteral("按不等于所选内容查找"),
                                     QStringLiteral("隐含所选记录"), QStringLiteral("隐含所选列"), QStringLiteral("显示所有列"),
                                     QStringLiteral("锁定所选列"), QStringLiteral("仅显示锁定列"), QStringLiteral("取消锁定列"),
                                     QStringLiteral("设置栏目布局")}));
    // The commands use the cell focused by this click; the point passed with the menu request only
    // says where the menu opens.
    f.click(2, "StorePos_Name");
    // The signal is sent directly in place of a right click. The menu must open without a loop of
    // its own, or the lines after this one would not run while it is visible.
    emit f.grid->view()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->findChild<QAction*>(QStringLiteral("NSearchSel"))->trigger();
    menu->hide();
    EXPECT_EQ(f.column("Material_Name"), QStringList({QStringLiteral("O'Neil 棉签"), QStringLiteral("维生素C_100%")}));
    // 二号库 leaves two rows with "O'Neil 棉签" first. Hiding that record leaves one.
    f.click(0, "Material_Name");
    menu->findChild<QAction*>(QStringLiteral("NHideRec"))->trigger();
    EXPECT_EQ(f.column("Material_Name"), QStringList({QStringLiteral("维生素C_100%")}));
    // There is no new click: the focus is still on Material_Name after the reload caused by hiding
    // the record.
    menu->findChild<QAction*>(QStringLiteral("NHideField"))->trigger();
    EXPECT_FALSE(f.grid->isColumnVisible(f.col("Material_Name")));
    menu->findChild<QAction*>(QStringLiteral("NViewAllField"))->trigger();
    EXPECT_EQ(f.grid->visibleColumnCount(), 6);
    EXPECT_TRUE(msgs.shown.isEmpty());

    // The plain services.
    f.grid->setColumnVisible(0, false);
    TMVarsGrid::ShowAllDBGridCols(f.grid);
    EXPECT_EQ(f.grid->visibleColumnCount(), 6);
    // The flat view has no nodes, so the grid has to be grouped before there is anything to
    // expand. The one remaining row gives one group, node 0.
    f.grid->setGroupField(QStringLiteral("StorePos_Name"));
    TMVarsGrid::ExpandTopNodes(f.grid->groupView());
    EXPECT_TRUE(f.grid->groupView()->isExpanded(f.grid->groupView()->model()->index(0, 0)));
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TMVarsGrid::DrawDownArrow(&p, 10, 10);
    p.end();
    // The search stops at the first pixel that is not white. It shows only that something was
    // drawn, not the shape or place of the arrow.
    bool inked = false;
    for (int y = 0; y < 40 && !inked; ++y)
        for (int x = 0; x < 40 && !inked; ++x)
            inked = img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

}  // namespace PRADOMI_TEST_FILE
