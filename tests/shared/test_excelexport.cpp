// Spreadsheet exports read back from the written workbooks: the grid export's title block, rows,
// footers and closing line; the user-chosen exports and the import templates; refusal, cancel and
// failures that leave an existing file as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTableWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/msghost.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "queryform_fixture.h"
#include "shared/pickers/gridpopup.h"
#include "shared/tools/excelexport.h"
#include "support/formdriver.h"
#include "support/recordingoutside.h"
#include "support/hookstub.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "xlsx_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Turns a column number counted from 1 into its letter, so 4 gives D. It holds for 1 to 26 only,
// as there are no two-letter columns.
QString column(int c) { return QString(QChar(u'A' + c - 1)); }

// A select of n fields over `rows` rows: F1 text, F2 a number, the others text.
QString selectOfFields(int n, int rows)
{
    // Builds one select per row and joins them with union all, which keeps the test free of table
    // data. Rows count from 0 and fields from 1: the first text is r0c1, and F2 runs 10.5, 20.5,
    // 30.5.
    QStringList parts;
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        for (int f = 1; f <= n; ++f) {
            // The cast gives a text field the same type in each branch of the union.
            const QString value = f == 2 ? QString::number(10 * (r + 1) + 0.5) : QStringLiteral("cast('r%1c%2' as varchar(20))").arg(r).arg(f);
            fields << value + QStringLiteral(" as F%1").arg(f);
        }
        // rdb$database is Firebird's system table of a single row, so a select of constants from
        // it yields one row.
        parts << QStringLiteral("select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from rdb$database");
    }
    return parts.join(QStringLiteral(" union all "));
}

} // namespace

// Sets the globals that the exports print or test, and gives the tests a folder for real
// workbooks. The usual course of a test is to fill a grid, register the answer to the save dialog,
// run the export and read the cells back from the file. The message boxes are recorded and not
// shown.
class ExcelExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a database.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // These are globals, so a value left by an earlier test has to be replaced before the
        // exports print it or test rights with it.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("张三");
        TMVarsFormat::LogDate = QStringLiteral("2024-05-06");
        TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
        SysPara.GoodsTitle = QStringLiteral("商品");
        ::Setup.BakPath = db.folder().dataPath();
        ::Setup.SysPath = db.folder().dataPath() + QStringLiteral("sys");
        QDir().mkpath(::Setup.SysPath);
    }

    // Joins without a separator, so the data path has to end in one.
    QString out(const QString& name) { return db.folder().dataPath() + name; }

    // The next save dialog gets this answer: a file name, or cancel (empty).
    void answerSaveDialog(const QString& file)
    {
        // Must be registered before the export is started, because the export waits in the modal
        // dialog and gives control back only once that is closed.
        driver.whenModal<QFileDialog>([file](QFileDialog* dlg) {
            EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("xlsx"));
            // Both sides are made absolute paths, so a trailing separator makes no difference.
            EXPECT_EQ(QDir(dlg->directory()).absolutePath(), QDir(::Setup.BakPath).absolutePath());
            if (file.isEmpty()) {
                // Queued, so that the dialog closes from its event loop after this handler has
                // returned.
                QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
                return;
            }
            dlg->selectFile(file);
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        });
    }

    SchemaDatabase db;
    ScriptedMessages boxes;
    RecordingShell shell;
    FormDriver driver;
};

TEST_F(ExcelExport, GridToExcelTitleBlockRowsFootersAndClosingLine)
{
    TDataGrid grid(QStringLiteral("dxDBGrid1"));
    ASSERT_TRUE(grid.model()->open(selectOfFields(7, 3)));
    ASSERT_EQ(grid.columnCount(), 7);
    grid.setColumnCaption(0, QStringLiteral("名称"));
    // Index 2 is F3, whose texts must then be missing from the workbook.
    grid.setColumnVisible(2, false);
    // Sums F2: 10.5, 20.5 and 30.5 make 61.5.
    grid.setColumnFooter(1, TDataGrid::SumSummary);
    grid.updateFooter();
    const QString file = out(QStringLiteral("grid.xlsx"));
    ASSERT_TRUE(shared::GridToExcel(&grid, file, QStringLiteral("销售明细"), QStringLiteral("副标题"), QString(), QString()));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Excel文件保存完毕！")});

    const XlsxCells x = readXlsxCells(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x["D1"], QStringLiteral("销售明细"));  // 7 fields: column 4
    // The subtitle goes one row down and one column to the right of the title, from D1 to E2.
    EXPECT_EQ(x["E2"], QStringLiteral("副标题"));
    // The time of day changes from run to run, so only the text before and after it is compared.
    EXPECT_TRUE(x["B3"].startsWith(QStringLiteral("打印日期：2024-05-06    时间：")));
    EXPECT_TRUE(x["B3"].endsWith(QStringLiteral("    制表人：张三")));
    // Header and rows from row 4, the hidden third field left out and the rest packed left.
    EXPECT_EQ(x["A4"], QStringLiteral("名称"));
    // Column C carries the caption of grid column 3, because hidden column 2 takes up no place in
    // the sheet.
    EXPECT_EQ(x["C4"], grid.columnCaption(3));
    EXPECT_EQ(x.row(5), (QStringList{"A5=r0c1", "B5=10.5", "C5=r0c4", "D5=r0c5", "E5=r0c6", "F5=r0c7"}));
    // Row 5 is the first record, so the third one is in row 7 with 30.5.
    EXPECT_EQ(x["B7"], QStringLiteral("30.5"));
    EXPECT_EQ(x["A7"], QStringLiteral("r2c1"));
    // Footer under the rows (record count + 5), closing line at record count + 6.
    EXPECT_EQ(x["B8"], grid.footerText(1));
    // Without this the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(x["B8"].isEmpty());
    // The last argument was empty, so the closing line falls back to this text.
    EXPECT_EQ(x.row(9), QStringList{QStringLiteral("B9=表格结束：")});
    EXPECT_TRUE(x.row(10).isEmpty());
}

TEST_F(ExcelExport, GridToExcelTitleColumnByFieldCountAndTitleLength)
{
    struct Case {
        int fields;
        QString title;
        // The expected title column, counted from 1; the subtitle is expected in the next one.
        int col;
    };
    // Ten Chinese characters of two bytes each and two letters. The length matters: with 8 fields
    // a short title goes to column D, but this one starts further left, in C. A grid of one field
    // keeps its title in column A.
    const QString title22 = QStringLiteral("一二三四五六七八九十AB");  // 22 GBK bytes
    const Case cases[] = {{7, QStringLiteral("标题"), 4}, {5, QStringLiteral("标题"), 2}, {8, title22, 3},
                          {8, QStringLiteral("标题"), 4},  {7, title22, 3},             {3, QStringLiteral("T"), 2},
                          {1, QStringLiteral("T"), 1},     {13, title22, 5}};
    for (const Case& c : cases) {
        TDataGrid grid(QStringLiteral("g"));
        ASSERT_TRUE(grid.model()->open(selectOfFields(c.fields, 1)));
        // Named by field count, so t7 and t8 are written twice. The second export has to replace
        // the first workbook, or the title check of the later case fails.
        const QString file = out(QStringLiteral("t%1.xlsx").arg(c.fields));
        ASSERT_TRUE(shared::GridToExcel(&grid, file, c.title, QStringLiteral("sub"), QStringLiteral("i"),
                                        QStringLiteral("end")));
        const XlsxCells x = readXlsxCells(file);
        EXPECT_EQ(x.row(1), QStringList{column(c.col) + QStringLiteral("1=") + c.title}) << c.fields;
        EXPECT_EQ(x.row(2), QStringList{column(c.col + 1) + QStringLiteral("2=sub")}) << c.fields;
        // One record puts the closing line in row 1 + 6 = 7. The text given here takes the place
        // of the default.
        EXPECT_EQ(x["B7"], QStringLiteral("end"));
    }
}

// The restriction is tested before anything is touched; a target that cannot be written is a
// failure; the result forms' work file is saved without the closing message.
TEST_F(ExcelExport, GridToExcelRefusedFailedAndSilent)
{
    TDataGrid grid(QStringLiteral("g"));
    ASSERT_TRUE(grid.model()->open(selectOfFields(2, 2)));
    const QString file = out(QStringLiteral("old.xlsx"));
    // Plain text that no export would write, so reading it back proves that the refused call left
    // the file alone.
    ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("old"), file));

    CurOperator.Operator_ID = QStringLiteral("T1");
    CurOperator.Group_ID = QStringLiteral("G1");
    // XG works as a bar: a group that has it in sGroupPower may not export. ADMIN is not held to
    // it, so setting the operator ID back below is enough to go on.
    TMVarsSql::ExecSqlTran(QStringLiteral("insert into sGroupPower (Group_ID, Function_ID) values ('G1', 'XG');"));
    EXPECT_FALSE(shared::GridToExcel(&grid, file, QStringLiteral("T"), {}, {}, {}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("权限不够，请与超级管理员联系！")});
    EXPECT_EQ(TMVarsFiles::ReadTextFile(file).trimmed(), QStringLiteral("old"));

    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    boxes.clear();
    // A missing folder, and a target that is a folder: the old contents stay.
    const QString dirTarget = out(QStringLiteral("folder.xlsx"));
    QDir().mkpath(dirTarget);
    // One target fails because its folder does not exist, the other because the name belongs to a
    // folder. Each must return false with a single error box.
    for (const QString& target : {out(QStringLiteral("missing/x.xlsx")), dirTarget}) {
        EXPECT_FALSE(shared::GridToExcel(&grid, target, QStringLiteral("T"), {}, {}, {}));
        ASSERT_EQ(boxes.shown.size(), 1) << qPrintable(target);
        EXPECT_EQ(boxes.shown[0].kind, MsgKind::Error);
        EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Excel文件保存失败！"))) << qPrintable(boxes.last());
        boxes.clear();
    }
    EXPECT_TRUE(QFileInfo(dirTarget).isDir());
    // No unfinished work copy may stay behind after a failure. The filter asks for hidden files
    // too, so a copy under a hidden name would also be found.
    EXPECT_EQ(QDir(db.folder().dataPath()).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files),
              QStringList());

    // The work file replaces the old one, silently.
    QFile::copy(file, shared::FreeExcelFile());
    // The work file already holds the old text copied in above, so this export has to overwrite
    // it, and without asking.
    EXPECT_TRUE(shared::GridToExcel(&grid, shared::FreeExcelFile(), QStringLiteral("T"), {}, {}, {}));
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.last());
    EXPECT_EQ(readXlsxCells(shared::FreeExcelFile())["A5"], QStringLiteral("r0c1"));
    EXPECT_EQ(QFileInfo(shared::FreeExcelFile()).fileName(), QStringLiteral("vFree.xlsx"));
}

TEST_F(ExcelExport, DBGridToExcelWritesEveryRowWithHeaderAndClosing)
{
    TDataGrid grid(QStringLiteral("DBGrid_Code"));
    ASSERT_TRUE(grid.model()->open(selectOfFields(3, 2)));
    grid.setColumnCaption(1, QStringLiteral("金额"));
    const QString file = out(QStringLiteral("客户列表.xlsx"));
    answerSaveDialog(file);
    hooks::shared::DBGridToExcel(&grid, QStringLiteral("客户列表"), QStringLiteral("记录数：2"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("文件保存完毕！")});
    const XlsxCells x = readXlsxCells(file);
    ASSERT_TRUE(x.ok);
    // This export places its title by another rule than GridToExcel, which puts a short title over
    // three fields in column B; here it is C, with the subtitle in D2.
    EXPECT_EQ(x.row(1), QStringList{QStringLiteral("C1=客户列表")});
    EXPECT_EQ(x.row(2), QStringList{QStringLiteral("D2=记录数：2")});
    // The operator comes before the date here, the other way round from GridToExcel.
    EXPECT_TRUE(x["B3"].startsWith(QStringLiteral("制表人：张三    打印日期：2024-05-06    时间：")));
    EXPECT_EQ(x.row(4), (QStringList{"A4=" + grid.columnCaption(0), QStringLiteral("B4=金额"), "C4=" + grid.columnCaption(2)}));
    EXPECT_EQ(x.row(5), (QStringList{"A5=r0c1", "B5=" + grid.model()->text(0, 1), "C5=r0c3"}));
    EXPECT_EQ(x.row(6).first(), QStringLiteral("A6=r1c1"));
    // Two records, so the closing line is in row 2 + 6 = 8.
    EXPECT_EQ(x.row(8), QStringList{QStringLiteral("B8=表格结束：")});

    // Cancel, and No to the overwrite question: nothing changes.
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    boxes.clear();
    answerSaveDialog(QString());
    hooks::shared::DBGridToExcel(&grid, QStringLiteral("客户列表"), QStringLiteral("changed"));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // This time the dialog is accepted, and the No goes to the question that follows it. The
    // changed subtitle would show in the bytes if the file were written anyway.
    answerSaveDialog(file);
    boxes.answer(IDNO);
    hooks::shared::DBGridToExcel(&grid, QStringLiteral("客户列表"), QStringLiteral("changed"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("文件已存在，确实要覆盖吗？")});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ExcelExport, StringGridExportsOnlyShownColumnsPackedLeft)
{
    QTableWidget grid(3, 11);
    for (int r = 0; r < 3; ++r) {
        // Row 0 holds the headings as ordinary cells. The other texts have a blank on either side,
        // which shows below which export trims.
        for (int c = 0; c < 11; ++c)
            grid.setItem(r, c, new QTableWidgetItem(r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral(" v%1%2 ").arg(r).arg(c)));
    }
    grid.setColumnHidden(1, true);
    // A width of 0 counts as hidden too. With columns 1 and 5 to 10 hidden as well, columns 0, 2
    // and 4 remain and are packed into A, B and C.
    grid.setColumnWidth(3, 0);
    for (int c = 5; c < 11; ++c)
        grid.setColumnHidden(c, true);
    const QString file = out(QStringLiteral("list.xlsx"));
    answerSaveDialog(file);
    EXPECT_TRUE(shared::StringGridToExcelFile(&grid, QStringLiteral("list"), QStringLiteral("统计表"),
                                              QStringLiteral("short"), {}, {}));
    EXPECT_EQ(boxes.texts(), QStringList{file + QStringLiteral("保存成功！")});
    XlsxCells x = readXlsxCells(file);
    ASSERT_TRUE(x.ok);
    // The title is placed by the 11 columns of the grid, hidden ones included, and not by the
    // three that are written.
    EXPECT_EQ(x.row(1), QStringList{QStringLiteral("E1=统计表")});  // 11 columns: column 5
    EXPECT_EQ(x.row(2), QStringList{QStringLiteral("D2=short")});
    EXPECT_EQ(x.row(3), QStringList{QStringLiteral("A3=单位名称：总店")});
    EXPECT_EQ(x.row(4), (QStringList{"A4=H0", "B4=H2", "C4=H4"}));
    // This export keeps the blanks around the texts.
    EXPECT_EQ(x.row(6), (QStringList{"A6= v20 ", "B6= v22 ", "C6= v24 "}));
    // The three grid rows fill rows 4 to 6, and the closing line follows directly, with operator
    // and date.
    EXPECT_EQ(x.row(7), QStringList{QStringLiteral("B7=制表人：张三  制表日期：2024-05-06")});
    // The busy display must be gone again once the export has returned.
    EXPECT_FALSE(shell.busyShown);

    // The batch-entry template: rows from row 1, trimmed, then opened for the user.
    OpenedFiles opened;
    const QString tpl = out(QStringLiteral("模板.xlsx"));
    answerSaveDialog(tpl);
    EXPECT_TRUE(shared::StringGridToExcel(&grid, QStringLiteral("模板")));
    x = readXlsxCells(tpl);
    EXPECT_EQ(x.row(1), (QStringList{"A1=H0", "B1=H2", "C1=H4"}));
    // The template trims, so " v20 " arrives as v20. It has no title block, which puts the
    // headings in row 1, and no closing line, which leaves row 4 empty.
    EXPECT_EQ(x.row(3), (QStringList{"A3=v20", "B3=v22", "C3=v24"}));
    EXPECT_TRUE(x.row(4).isEmpty());
    EXPECT_EQ(opened.files, QStringList{tpl});
}

TEST_F(ExcelExport, StockInTemplateHeadingsThenOpened)
{
    // Set up before the call, because the template is opened as part of the export; the opened
    // files are recorded here.
    OpenedFiles opened;
    const QString file = out(QStringLiteral("入库单模板.xlsx"));
    ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("old"), file));
    answerSaveDialog(file);
    // Prepared beforehand for the overwrite question, which comes up since the file already
    // exists.
    boxes.answer(IDYES);
    EXPECT_TRUE(shared::SaveInMemoExcelModel(QStringLiteral("入库单模板")));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("文件已存在，确实要覆盖吗？")});
    const XlsxCells x = readXlsxCells(file);
    // The old text is not a readable workbook, so this also shows that the file was really
    // replaced.
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.row(1), (QStringList{"A1=商品自设编号", "B1=入库数量", "C1=入库单价"}));
    EXPECT_TRUE(x.row(2).isEmpty());
    // The cell has no heading and no value of its own but must exist, because the block reaches
    // ten rows below the headings.
    EXPECT_TRUE(x.cells.contains(QStringLiteral("C11")));  // the bordered block
    EXPECT_EQ(opened.files, QStringList{file});

    // Cancelled: nothing written, nothing opened.
    answerSaveDialog(QString());
    EXPECT_FALSE(shared::SaveInMemoExcelModel(QStringLiteral("入库单模板")));
    // Still the one file from the first call, so the cancelled one opened nothing.
    EXPECT_EQ(opened.files.size(), 1);
}

// The grid popup's export through its menu, to the file the user chooses.
TEST_F(ExcelExport, GridPopupExport)
{
    const QString file = out(QStringLiteral("popup.xlsx"));
    // Both answers are registered before ShowPopGrid, which waits until the popup closes.
    // Triggering the menu action opens the save dialog on top of the popup; the reject after it
    // ends the popup and lets the call return.
    driver.whenModal<shared::TPopGrid_F>([](shared::TPopGrid_F* w) {
        w->Excel1->trigger();
        w->reject();
    });
    answerSaveDialog(file);
    shared::ShowPopGrid(QStringLiteral("select 'a1' as F1, 'b1' as F2 from rdb$database union all select 'a2', 'b2' from rdb$database"),
                        {QStringLiteral("F1"), QStringLiteral("F2")}, {QStringLiteral("甲"), QStringLiteral("乙")}, 2, 1, {});
    EXPECT_EQ(boxes.texts(), QStringList{file + QStringLiteral("保存成功！")});
    const XlsxCells x = readXlsxCells(file);
    ASSERT_TRUE(x.ok);
    // The heading may stand in column A or B; only its row is fixed here.
    EXPECT_TRUE(x.row(4).contains(QStringLiteral("B4=甲")) || x.row(4).contains(QStringLiteral("A4=甲")))
        << qPrintable(x.row(4).join(' '));
    // The headings are in row 4, so the second record is in row 6.
    EXPECT_TRUE(x.row(6).join(' ').contains(QStringLiteral("a2")));
}

// The query window's "存成 EXCEL 文件" and "打印" with the real export.
TEST_F(QueryFormDb, SaveAndPrintWriteRealWorkbooks)
{
    // This test runs on the query form's fixture, so the operator and the folder set up by
    // ExcelExport have to be set here again.
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    ::Setup.BakPath = db->folder().dataPath();
    TTestQry_F f;
    f.show();
    ASSERT_TRUE(f.RunQuery());
    // The check of cell A5 below needs at least one record.
    ASSERT_GT(f.query()->rowCount(), 0);
    FormDriver d;
    RecordingOutside programs;
    // A reference and not a copy, so it shows what was printed after the action has run.
    const QStringList& printed = programs.printed;
    QAction* print = f.gridMenu()->findChild<QAction*>(QStringLiteral("NPrint"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    // Printing first writes the query's own work file and then sends that file, so no save dialog
    // appears.
    EXPECT_EQ(printed, QStringList{shared::QueryExcelFile()});
    EXPECT_EQ(QFileInfo(shared::QueryExcelFile()).fileName(), QStringLiteral("vQuery.xlsx"));
    const int rows = f.query()->rowCount();
    XlsxCells x = readXlsxCells(shared::QueryExcelFile());
    ASSERT_TRUE(x.ok);
    // The closing line follows the record count, plus 6. Its leading blanks are part of the text:
    // three when printing and four when saving.
    EXPECT_EQ(x[QStringLiteral("B%1").arg(rows + 6)], QStringLiteral("   表格结束"));
    // The grid may show its columns in another order than the query has them, so the first shown
    // column is translated to its field.
    EXPECT_EQ(x["A5"], f.query()->text(0, f.grid()->modelColumn(0)));

    const QString chosen = db->folder().dataPath() + QStringLiteral("mine.xlsx");
    // Registered just before the save action, because only that one asks for a file name.
    d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
        dlg->selectFile(chosen);
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    });
    boxes.clear();
    f.gridMenu()->findChild<QAction*>(QStringLiteral("NSaveExcel"))->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Excel文件保存完毕！")});
    x = readXlsxCells(chosen);
    EXPECT_EQ(x[QStringLiteral("B%1").arg(rows + 6)], QStringLiteral("    表格结束"));
}

} // namespace PRADOMI_TEST_FILE
