/*
 * Puts a chart and its table into forms for use outside the program: an image file, a printed
 * page, a text document or a workbook. The caller supplies the finished picture and texts; nothing
 * here reads the database. The document embeds the picture as it is, while the workbook gets a
 * chart of its own that refers to the cells written just before it. Functions with an error
 * parameter return false on failure.
 */
#include "reports/chartexports.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include <xlsxwriter.h>

#include "shared/tools/xlsxbook.h"

namespace reports {

namespace {

QString exportText(const char* utf8) { return QString::fromUtf8(utf8); }

// The absolute reference of a column's cells rows first..last (0-based): "=Sheet1!$B$3:$B$14".
QByteArray columnRange(int col, int first, int last)
{
    QByteArray letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return "=Sheet1!$" + letters + "$" + QByteArray::number(first + 1) + ":$" + letters + "$" + QByteArray::number(last + 1);
}

// Several names of the program share one workbook type. A name without a counterpart here, such as
// "点状图", falls through to the pie, which has no axes and is treated apart when titles are set.
uint8_t workbookChartType(const QString& type)
{
    if (type == exportText("曲线图") || type == exportText("快速曲线图"))
        return LXW_CHART_LINE;
    if (type == exportText("面积图"))
        return LXW_CHART_AREA;
    if (type == exportText("柱状图") || type == exportText("圆柱图") || type == exportText("角锥图"))
        return LXW_CHART_COLUMN;
    if (type == exportText("横向柱状图"))
        return LXW_CHART_BAR;
    return LXW_CHART_PIE;
}

} // namespace

QStringList ChartTypeItems()
{
    return {exportText("柱状图"),   exportText("曲线图"),     exportText("快速曲线图"), exportText("面积图"),
            exportText("点状图"),   exportText("箭头图"),     exportText("横向柱状图"), exportText("其它..."),
            exportText("圆柱图"),   exportText("角锥图"),     exportText("柱型箭头图")};
}

QStringList ChartGalleryItems()
{
    QStringList items = ChartTypeItems();
    // Position 7 is "其它...", an entry that names no chart type. The index must follow if items are
    // inserted before it in ChartTypeItems.
    items.removeAt(7);
    return items;
}

// Characters are replaced one for one, so the length stays: "A/B:C" becomes "A_B_C". A caption
// that is empty after trimming gets a default name.
QString FileSafeName(const QString& caption)
{
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    QString name = caption.trimmed();
    for (QChar& c : name)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return name.isEmpty() ? exportText("分析图表") : name;
}

bool SaveChartImage(const QImage& picture, const QString& file)
{
    if (picture.isNull() || file.isEmpty())
        return false;
    const QString suffix = QFileInfo(file).suffix().toLower();
    // With a null format Qt picks the format from the suffix, so "a.png" is written as PNG. A name
    // without a suffix offers nothing to go by and is written as BMP, with the name left
    // unchanged.
    return picture.save(file, suffix.isEmpty() || suffix == QLatin1String("bmp") ? "BMP" : nullptr);
}

bool PrintChartImage(const QImage& picture, QPrinter& printer, QString& error)
{
    if (picture.isNull()) {
        error = exportText("没有可打印的图片。");
        return false;
    }
    QPainter p;
    if (!p.begin(&printer)) {
        error = exportText("无法打印：") + printer.outputFileName();
        return false;
    }
    const QRect page = p.viewport();
    // The picture grows or shrinks to the largest size that fits the page undistorted: 800 x 400
    // on a page of 1000 x 1400 becomes 1000 x 500.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    // Viewport and window together map picture pixels onto that area, so the image can be drawn at
    // 0, 0 in its own coordinates. The page size has to be read before the viewport is changed.
    p.setViewport(page.x(), page.y(), size.width(), size.height());
    p.setWindow(picture.rect());
    p.drawImage(0, 0, picture);
    return p.end();
}

bool WriteAnalysisDocument(const QString& file, const QString& title, const QImage& picture, const QString& year,
                           const AnalysisTable& table, QString& error)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat titleFont;
    titleFont.setFontFamilies({exportText("黑体")});
    titleFont.setFontPointSize(20);
    c.setBlockFormat(centred);
    c.insertText(title, titleFont);
    c.insertBlock(centred);
    if (!picture.isNull()) {
        const QUrl name(QStringLiteral("chart.png"));
        // The image format refers to the picture by name only; the resource must be registered
        // under the same name for the writer to find it.
        doc.addResource(QTextDocument::ImageResource, name, picture);
        QTextImageFormat image;
        image.setName(name.toString());
        image.setWidth(picture.width() * 0.75);
        image.setHeight(picture.height() * 0.75);
        c.insertImage(image);
    }
    c.insertBlock(centred);
    QTextCharFormat yearFont;
    yearFont.setFontFamilies({exportText("宋体")});
    yearFont.setFontPointSize(12);
    c.insertText(year + exportText(" 年度数据列表"), yearFont);
    c.insertBlock(centred);
    QTextCharFormat cellFont;
    cellFont.setFontPointSize(10);
    const int columns = int(table.header.size());
    if (columns > 0) {
        QTextTableFormat tf;
        tf.setHeaderRowCount(1);
        tf.setBorder(1);
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        // Two rows more than the data: 12 data rows make 14, with the header in row 0 and the
        // totals in row 13.
        QTextTable* t = c.insertTable(int(table.rows.size()) + 2, columns, tf);
        const auto put = [&](int row, int col, const QString& text, Qt::Alignment align) {
            QTextCursor cell = t->cellAt(row, col).firstCursorPosition();
            QTextBlockFormat bf;
            bf.setAlignment(align);
            cell.setBlockFormat(bf);
            cell.insertText(text, cellFont);
        };
        for (int col = 0; col < columns; ++col)
            put(0, col, table.header.value(col), Qt::AlignHCenter);
        // value() returns an empty text or false past the end, so short rows and a short alignment
        // list are allowed; such cells stay empty or centred.
        for (int r = 0; r < table.rows.size(); ++r)
            for (int col = 0; col < columns; ++col)
                put(r + 1, col, table.rows[r].value(col),
                    table.rightAligned.value(col) ? Qt::AlignRight : Qt::AlignHCenter);
        for (int col = 0; col < columns; ++col)
            put(int(table.rows.size()) + 1, col, table.totals.value(col), Qt::AlignRight);
    }
    QTextDocumentWriter writer(file, "odf");
    if (!writer.write(&doc)) {
        error = exportText("无法写入文件：") + file;
        // A write that fails midway can leave a partial document behind, which is removed.
        QFile::remove(file);
        return false;
    }
    return true;
}

bool WriteChartWorkbook(const QString& file, const ChartWorkbook& b, QString& error)
{
    XlsxBook book(file);
    lxw_workbook* wb = book.workbook();
    lxw_worksheet* sheet = book.worksheet();
    if (!wb || !sheet)
        return book.save(error);
    XlsxStyle titleStyle;
    titleStyle.fontName = exportText("黑体");
    titleStyle.fontSize = 16;
    titleStyle.bold = true;
    titleStyle.centred = true;
    titleStyle.middle = true;
    lxw_format* title = book.format(titleStyle);
    format_set_font_color(title, 0x008000);
    worksheet_merge_range(sheet, 0, 1, 0, 5, b.title.toUtf8().constData(), title);
    XlsxStyle captionStyle;
    captionStyle.centred = true;
    lxw_format* caption = book.format(captionStyle);
    for (int c = 0; c < b.captions.size(); ++c)
        book.text(2, c + 1, b.captions[c], caption);
    XlsxStyle borderStyle;
    borderStyle.border = true;
    lxw_format* border = book.format(borderStyle);
    // Without captions this is -1, and the loop over the cells does nothing.
    const int lastCol = int(b.captions.size()) - 1;
    for (int r = 0; r < b.rows.size(); ++r)
        for (int c = 0; c <= lastCol; ++c) {
            const QVariant v = b.rows[r].value(c);
            lxw_format* f = c >= b.nameColumn ? border : nullptr;
            // Columns after the name are written as numbers whatever their type, because the chart
            // plots them; an empty value becomes 0. Up to the name column only integers are
            // numbers, so codes keep their text form.
            if (c > b.nameColumn || v.typeId() == QMetaType::Int)
                book.number(r + 3, c + 1, v.toDouble(), f);
            else
                book.text(r + 3, c + 1, v.toString(), f);
        }
    // A chart needs at least one row and one column of values to the right of the names.
    if (!b.rows.isEmpty() && lastCol > b.nameColumn) {
        const uint8_t type = workbookChartType(b.chartType);
        lxw_chart* chart = workbook_add_chart(wb, type);
        // These count from 0 while columnRange adds 1, so the range starts at 3, the row number
        // passed for the first data row.
        const int first = 2, last = int(b.rows.size()) + 1;
        const QByteArray categories = columnRange(b.nameColumn, first, last);
        // Each value column becomes a series over the same categories. With names in column 1,
        // columns 2, 3 and 4 take the series names 0, 1 and 2.
        for (int c = b.nameColumn + 1; c <= lastCol; ++c) {
            const QByteArray values = columnRange(c, first, last);
            lxw_chart_series* s = chart_add_series(chart, categories.constData(), values.constData());
            chart_series_set_name(s, b.seriesNames.value(c - b.nameColumn - 1).toUtf8().constData());
        }
        lxw_chart_font font{};
        font.size = 10;
        if (type != LXW_CHART_PIE) {
            // With several series the legend names them and the axis title is a blank; a single
            // series lends the axis its name.
            const QByteArray valueTitle = (lastCol - b.nameColumn > 1 ? QStringLiteral(" ") : b.seriesNames.value(0)).toUtf8();
            chart_axis_set_name(chart->y_axis, valueTitle.constData());
            chart_axis_set_name(chart->x_axis, b.categoryTitle.toUtf8().constData());
            chart_axis_set_num_font(chart->x_axis, &font);
            chart_axis_set_num_font(chart->y_axis, &font);
        }
        chart_legend_set_font(chart, &font);
        chart_title_off(chart);
        lxw_chart_options place{};
        place.x_offset = 0;
        place.y_offset = 220;
        // The library's default chart measures 480 x 288 pixels, so these factors give 700 x 200.
        place.x_scale = 700.0 / 480.0;
        place.y_scale = 200.0 / 288.0;
        worksheet_insert_chart_opt(sheet, 0, 0, chart, &place);
    }
    return book.save(error);
}

} // namespace reports
