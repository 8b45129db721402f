#pragma once
// The outputs of the analysis charts: the chart as a picture and on the printer, the analysis as a
// text document (title, chart picture, table with its totals row) and as a workbook with a native
// chart over its value columns. Each takes plain data; the charts window gathers it.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPrinter;
class QWidget;

namespace reports {

// The chart types of the charts window's type list, in list order.
QStringList ChartTypeItems();
// The series types the "其它..." chooser offers: every item but "其它..." itself.
QStringList ChartGalleryItems();

// A picture file for a chart: BMP unless the name ends otherwise. False when it was not written.
bool SaveChartImage(const QImage& picture, const QString& file);
// The picture on the printer, scaled to the page. False with the reason.
bool PrintChartImage(const QImage& picture, QPrinter& printer, QString& error);

// The analysis as a table of texts: header, rows, totals row (as many cells as the header).
struct AnalysisTable {
    QStringList header;
    QList<QStringList> rows;
    QList<bool> rightAligned;  // per column
    QStringList totals;
};

// An ODF text document: the title (黑体 20, centred), the chart picture, year + " 年度数据列表"
// (宋体 12, centred) and the table (size 10). False with the reason.
bool WriteAnalysisDocument(const QString& file, const QString& title, const QImage& picture, const QString& year,
                           const AnalysisTable& table, QString& error);

// A workbook with the analysis and a native chart: the title merged over B1:F1, the captions in
// row 2, the rows from row 3 (numbers as numbers), borders round the source range (the name column
// and the values), and the chart over it.
struct ChartWorkbook {
    QString title;
    QStringList captions;       // row 2: number, name, values
    QList<QVariantList> rows;   // the same columns
    int nameColumn = 1;         // 0-based column of the categories; the values follow it
    QString chartType;          // the type list's text
    QString categoryTitle;      // the name column's caption
    QStringList seriesNames;    // the value columns' captions
};
bool WriteChartWorkbook(const QString& file, const ChartWorkbook& book, QString& error);

// A name for a file made from a caption (characters no file name takes become "_").
QString FileSafeName(const QString& caption);

} // namespace reports
