/*
 * Writes grids and empty import templates into .xlsx workbooks. An export settles its target file
 * first, from the caller or from AskExcelFile, then collects the shown columns, fills an XlsxBook
 * and hands it to saveExcelBook, which reports a failed write. The two templates pass a fill
 * function to writeExcelTemplate, which also opens the saved result. Sheet rows and columns count
 * from 1 and grid ones from 0, hence the offsets throughout. registerExcelExport puts three of the
 * exports behind the core's hooks.
 */
#include "shared/tools/excelexport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableWidget>
#include <QTime>

#include <cmath>
#include <functional>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/progress.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/tools/xlsxbook.h"

namespace shared {

namespace {

const QString kSongTi = QStringLiteral("宋体");

QString exportTimeText() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// The hourglass for the length of an export.
class ExportWaitCursor {
public:
    ExportWaitCursor() { progressWaitCursor(true); }
    // Ends the hourglass on whichever path leaves the scope, so an early return after a failed
    // save needs no cleanup of its own.
    ~ExportWaitCursor() { progressWaitCursor(false); }
};

// When this returns false the user has already seen the reason, so callers pass the false on
// without a message of their own.
bool saveExcelBook(XlsxBook& book)
{
    QString error;
    if (book.save(error))
        return true;
    TMVarsMsg::ShowError(QStringLiteral("Excel文件保存失败！\n") + error);
    return false;
}

// Grid columns shown on screen (a hidden column has no width), in their order.
QList<int> shownStringGridColumns(const QTableWidget* grid)
{
    // The position in this list becomes the sheet column, not the grid's own index: shown grid
    // columns 0, 2 and 5 land in sheet columns 1, 2 and 3.
    QList<int> cols;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
            cols << c;
    }
    return cols;
}

// Columns without a model column are left out here, so callers can hand modelColumn() to the model
// without checking for a negative index.
QList<int> shownDataGridColumns(const TDataGrid* grid)
{
    QList<int> cols;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnVisible(c) && grid->modelColumn(c) >= 0)
            cols << c;
    }
    return cols;
}

QString stringGridCell(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// Half the field count, held to sheet columns 1 to 5, puts the title near the middle. With 5
// fields 2.5 becomes 2, with 7 fields 3.5 becomes 4.
int gridTitleColumn(int fieldCount, const QString& title)
{
    int k = fieldCount / 2;
    if (fieldCount % 2 != 0 && k % 2 != 0)  // x.5 goes to the even neighbour
        ++k;
    k = qBound(1, k, 5);
    // A long title starts one column further left: with 8 fields, 11 Chinese characters take 22
    // bytes in GBK and move it from column 4 to 3.
    if (k == 4 && gbk::byteLength(title) > 20)
        k = 3;
    return k;
}

// Fixed steps instead of a half. The caller passes the grid's full column count, hidden columns
// included.
int stringGridTitleColumn(int columnCount)
{
    if (columnCount <= 2)
        return 1;
    if (columnCount <= 5)
        return 2;
    if (columnCount <= 8)
        return 3;
    if (columnCount <= 10)
        return 4;
    return 5;
}

} // namespace

// GridToExcel compares its target with this path to decide whether to stay silent after saving.
QString FreeExcelFile() { return TMVarsFiles::JoinPath(TMVarsFiles::GetWinDir(), QStringLiteral("vFree.xlsx")); }

QString QueryExcelFile() { return TMVarsFiles::JoinPath(Setup.SysPath, QStringLiteral("vQuery.xlsx")); }

QString AskExcelFile(const QString& suggestedName)
{
    QFileDialog dlg(QApplication::activeWindow(), QString(), Setup.BakPath, QStringLiteral("Excel文件(*.xlsx)"));
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, in the program's own box
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "orders" comes back as orders.xlsx, so the
    // existence check below looks for the file that will be written.
    dlg.setDefaultSuffix(QStringLiteral("xlsx"));
    dlg.selectFile(suggestedName);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    const QString file = dlg.selectedFiles().first();
    // An answer other than Yes ends the request like a cancel; the dialog does not come up again
    // for another name.
    if (QFile::exists(file) && TMVarsMsg::AskYesNo(QStringLiteral("文件已存在，确实要覆盖吗？")) != IDYES)
        return QString();
    return file;
}

QString AskWorkbookToOpen(QWidget* parent)
{
    QFileDialog dlg(parent, QString(), Setup.BakPath, QStringLiteral("Excel文件(*.xlsx *.xls)"));
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

bool GridToExcel(TDataGrid* grid, const QString& file, const QString& title, const QString& subTitle,
                 const QString& info, const QString& closing)
{
    // Checked before anything is touched: a refused export leaves the old file.
    if (TDBVarUnit::RestrictedBy(QStringLiteral("XG")))
        return false;
    ExportWaitCursor wait;
    const QString infoLine = !info.isEmpty() ? info
                                             : QStringLiteral("打印日期：") + TMVarsFormat::LogDate + QStringLiteral("    时间：") +
                                                   exportTimeText() + QStringLiteral("    制表人：") +
                                                   CurOperator.Operator_Name;
    const QString closingLine = !closing.isEmpty() ? closing : QStringLiteral("表格结束：");
    const TQueryModel* model = grid->model();
    // A missing or closed model is no error: records becomes 0 and the workbook still gets its
    // title block, captions and closing line.
    const bool open = model && model->isOpen();
    const int records = open ? model->rowCount() : 0;
    const QList<int> cols = shownDataGridColumns(grid);

    XlsxBook book(file, true);
    lxw_format* titleFmt = book.format({kSongTi, 20});
    lxw_format* songFmt = book.format({kSongTi});
    lxw_format* cellFmt = book.format({{}, 0, false, false, true, true});

    QList<int> modelCols;
    QList<bool> numeric;
    for (int i = 0; i < cols.size(); ++i) {
        const int mc = grid->modelColumn(cols[i]);
        modelCols << mc;
        numeric << (open && model->isNumberField(mc));
        // Seven units of grid width make one of sheet width: 140 gives 20, and anything under 28
        // is raised to 4.
        book.columnWidth(i + 1, i + 1, qMax(4.0, grid->column(cols[i]).width / 7.0));
    }
    // The title position follows the model's field count, not the number of shown columns; without
    // an open model it is column 1.
    const int k = gridTitleColumn(open ? model->fieldCount() : 0, title);
    book.rowHeight(1, 28);
    book.text(1, k, title, titleFmt);
    book.text(2, k + 1, subTitle, songFmt);
    book.text(3, 2, infoLine, songFmt);
    for (int i = 0; i < cols.size(); ++i)
        book.text(4, i + 1, grid->columnCaption(cols[i]), cellFmt);
    for (int r = 0; r < records; ++r) {
        const int row = r + 5;
        for (int i = 0; i < modelCols.size(); ++i) {
            const int mc = modelCols[i];
            if (numeric[i]) {
                const QVariant v = model->value(r, mc);
                if (!v.isNull())
                    book.number(row, i + 1, v.toDouble(), cellFmt);
            } else {
                book.text(row, i + 1, model->text(r, mc), cellFmt);
            }
        }
    }
    // Footers follow the last record directly and the closing line stands one row lower: 3 records
    // fill rows 5 to 7, footers go to row 8 and the closing line to row 9. Without footer text row
    // 8 stays empty.
    bool anyFooter = false;
    for (int c : cols)
        anyFooter = anyFooter || !grid->footerText(c).isEmpty();
    if (anyFooter) {
        for (int i = 0; i < cols.size(); ++i)
            book.text(records + 5, i + 1, grid->footerText(cols[i]));
    }
    book.text(records + 6, 2, closingLine, songFmt);
    if (!saveExcelBook(book))
        return false;
    // Both paths are made absolute, so a relative spelling of the silent work file matches too.
    if (QFileInfo(file).absoluteFilePath() != QFileInfo(FreeExcelFile()).absoluteFilePath())
        TMVarsMsg::ShowInfo(QStringLiteral("Excel文件保存完毕！"));
    return true;
}

bool DBGridToExcel(TDataGrid* grid, const QString& title, const QString& subTitle, const QString& info,
                   const QString& closing)
{
    const QString file = AskExcelFile(title);
    if (file.isEmpty())
        return false;
    const QString infoLine = !info.isEmpty() ? info
                                             : QStringLiteral("制表人：") + CurOperator.Operator_Name +
                                                   QStringLiteral("    打印日期：") + TMVarsFormat::LogDate +
                                                   QStringLiteral("    时间：") + exportTimeText();
    const QString closingLine = !closing.isEmpty() ? closing : QStringLiteral("表格结束：");
    // Started after the file dialog, so the user does not choose a name under a busy cursor.
    ExportWaitCursor wait;
    const TQueryModel* model = grid->model();
    const int records = model && model->isOpen() ? model->rowCount() : 0;
    const QList<int> cols = shownDataGridColumns(grid);

    XlsxBook book(file, true);
    lxw_format* songFmt = book.format({kSongTi});
    lxw_format* headFmt = book.format({{}, 13, true, true, true, false, true});
    lxw_format* cellFmt = book.format({{}, 0, false, false, false, true, true});
    book.columnWidth(1, 256, 10);
    book.rowHeight(1, 28);
    book.text(1, 3, title, book.format({kSongTi, 18, true}));
    book.text(2, 4, subTitle, songFmt);
    book.text(3, 2, infoLine, songFmt);
    for (int i = 0; i < cols.size(); ++i)
        book.text(4, i + 1, grid->columnCaption(cols[i]), headFmt);
    // Cells are written as the model's text, number fields included, unlike in GridToExcel. The
    // model needs no null check here, since records is 0 without an open one.
    for (int r = 0; r < records; ++r) {
        for (int i = 0; i < cols.size(); ++i)
            book.text(r + 5, i + 1, model->text(r, grid->modelColumn(cols[i])), cellFmt);
    }
    // Row records + 5 stays free although this export writes no footers, so the closing line
    // stands where GridToExcel puts it.
    book.text(records + 6, 2, closingLine, songFmt);
    if (!saveExcelBook(book))
        return false;
    TMVarsMsg::ShowInfo(QStringLiteral("文件保存完毕！"));
    return true;
}

bool StringGridToExcelFile(QTableWidget* grid, const QString& fileName, const QString& title,
                           const QString& subTitle, const QString& unitLine, const QString& makerLine)
{
    const QString file = AskExcelFile(fileName);
    if (file.isEmpty())
        return false;
    const QString unit = !unitLine.isEmpty() ? unitLine : QStringLiteral("单位名称：") + TDBVarUnit::CurComUnit_Name;
    const QString maker = !makerLine.isEmpty() ? makerLine
                                                : QStringLiteral("制表人：") + CurOperator.Operator_Name +
                                                      QStringLiteral("  制表日期：") + TMVarsFormat::LogDate;
    XlsxBook book(file, true);
    book.columnWidth(1, 256, 10);
    book.rowHeight(1, 28);
    book.text(1, stringGridTitleColumn(grid->columnCount()), title, book.format({kSongTi, 20, true}));
    // A subtitle of more than 30 characters starts two columns further left, which leaves it more
    // room.
    book.text(2, subTitle.size() > 30 ? 2 : 4, subTitle);
    book.text(3, 1, unit);
    TDBVarProgress::StepBusy(10);
    lxw_format* headFmt = book.format({{}, 0, true, true, false, true, true});
    lxw_format* cellFmt = book.format({{}, 0, false, false, false, true, true});
    const QList<int> cols = shownStringGridColumns(grid);
    // Grid row 0 holds the captions and goes to sheet row 4 in the heading format. A grid of 6
    // rows fills rows 4 to 9 and the maker line goes to row 10.
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int i = 0; i < cols.size(); ++i)
            book.text(r + 4, i + 1, stringGridCell(grid, r, cols[i]), r == 0 ? headFmt : cellFmt);
    }
    book.text(grid->rowCount() + 4, 2, maker);
    const bool saved = saveExcelBook(book);
    TDBVarProgress::EndBusy();
    if (saved && QFile::exists(file))
        TMVarsMsg::ShowInfo(file + QStringLiteral("保存成功！"));
    return saved;
}

namespace {

// The import templates: written to the chosen file, then opened in the desktop's spreadsheet
// program for the user to fill.
bool writeExcelTemplate(const QString& title, const std::function<void(XlsxBook&)>& fill)
{
    // Nothing is created before a file is chosen. The fill function runs within this call, between
    // creating and saving the book, so it may use pointers captured by the caller.
    const QString file = AskExcelFile(title);
    if (file.isEmpty())
        return false;
    TDBVarProgress::StepBusy(10);
    XlsxBook book(file, true);
    fill(book);
    const bool saved = saveExcelBook(book);
    TDBVarProgress::EndBusy();
    if (saved)
        TMVarsFiles::OpenDocument(file);
    return saved;
}

} // namespace

bool StringGridToExcel(QTableWidget* grid, const QString& title)
{
    return writeExcelTemplate(title, [grid](XlsxBook& book) {
        lxw_format* headFmt = book.format({{}, 10, true, true, false, true, true});
        lxw_format* cellFmt = book.format({{}, 0, false, false, false, true, true});
        // Sheet widths are a fifth of the pixels, held to 10 to 40: 100 pixels give 20, 30 give 10
        // and 300 give 40.
        const QList<int> cols = shownStringGridColumns(grid);
        // Each written column takes the width of the grid column it shows.
        for (int i = 0; i < cols.size(); ++i)
            book.columnWidth(i + 1, i + 1, qBound(10, int(std::lround(grid->columnWidth(cols[i]) * 0.2)), 40));
        for (int r = 0; r < grid->rowCount(); ++r) {
            // There is no title block, so the captions in grid row 0 become sheet row 1 and the
            // data starts in row 2.
            for (int i = 0; i < cols.size(); ++i)
                book.text(r + 1, i + 1, stringGridCell(grid, r, cols[i]).trimmed(), r == 0 ? headFmt : cellFmt);
        }
    });
}

bool SaveInMemoExcelModel(const QString& title)
{
    return writeExcelTemplate(title, [](XlsxBook& book) {
        lxw_format* headFmt = book.format({{}, 10, true, true, false, false, true});
        lxw_format* cellFmt = book.format({{}, 0, false, false, false, false, true});
        const QString heads[] = {SysPara.GoodsTitle + QStringLiteral("自设编号"), QStringLiteral("入库数量"),
                                 QStringLiteral("入库单价")};
        for (int c = 0; c < 3; ++c)
            book.text(1, c + 1, heads[c], headFmt);
        for (int r = 2; r <= 11; ++r) {
            for (int c = 1; c <= 3; ++c)
                book.text(r, c, QString(), cellFmt);
        }
    });
}

void registerExcelExport()
{
    hooks::shared::GridToExcel.set(&GridToExcel);
    // The hook carries no info or closing line; the empty strings make DBGridToExcel use its
    // default texts.
    hooks::shared::DBGridToExcel.set([](TDataGrid* grid, const QString& title, const QString& subTitle) {
        DBGridToExcel(grid, title, subTitle, QString(), QString());
    });
    // The hook takes the subtitle before the title, StringGridToExcelFile the other way round. All
    // are QString, so the compiler would accept a wrong order; the lambda swaps them by name.
    hooks::shared::StringGridToExcelFile.set(
        [](QTableWidget* grid, const QString& fileName, const QString& subTitle, const QString& title) {
            return StringGridToExcelFile(grid, fileName, title, subTitle, QString(), QString());
        });
}

} // namespace shared
