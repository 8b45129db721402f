#pragma once
// The statistics layouts of the report centre as data: page, labels and a column table of heading,
// field, alignment, print rule, fit rule and sum. A layout is made from its declaration, opened over
// the rows its opener read (it never queries), its labels set, prepared and previewed. Every layout
// shares the look: title 黑体 16 pt bold, text 宋体 10 pt, the header line of labels over the ruled
// headings, "序号" first (the row's position), the summary "合      计" with the sums under their
// columns and the page footer "第 n 页", " / 共 N 页", maker and report date. The band-driven lists
// (stock flow, consignment, money, returns, monthly summaries) are the same layouts drawn ruled:
// the title over a double rule, unit, period and store at their places, summary lines ruled along
// the columns. The GSP records declare theirs on the same helper: other pages (A3), no "序号",
// columns of one label text for every line, sums printed by their own rule, rows fed by hand into
// multi-line cells, and layouts without summary, page footer or page count.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "printing/builders/builderframe.h"

namespace printing {

// How a column prints its value (and its sum): as it stands; a quantity (FormatNum); a zero printed
// as nothing (ZeroToEmpty); an amount never masked (FormatAmt); an amount masked by right P1 or P2
// (a single "*" without it); a date (a date and time prints its day); the column's own handler; an
// amount masked by right P3; an amount without separators (FormatAmtPlain), never masked.
enum class TStatRule { Text, Num, Qty0, Amt, P1, P2, Date, Own, P3, AmtPlain };

// Fit rules: GBK byte lengths, ascending, each with the size a longer text prints in.
using TStatFit = QList<QPair<int, double>>;
namespace statfit {
// Goods name, category/pattern/origin, goods number of the warning and summary layouts.
inline const TStatFit N{{32, 9}, {38, 8}, {44, 7}};
inline const TStatFit B{{12, 9}, {14, 8}};
inline const TStatFit I{{11, 9}};
// The detail, ranking and stock-list layouts.
inline const TStatFit L7{{7, 9}};
inline const TStatFit L9{{9, 9}};
inline const TStatFit L11{{11, 9}};
inline const TStatFit K1{{11, 9}, {15, 8}};
inline const TStatFit K2{{12, 9}, {14, 8}};
inline const TStatFit T1{{11, 9}, {13, 8}, {18, 7}};
inline const TStatFit T2{{11, 9}, {14, 8}, {17, 7}};
inline const TStatFit T3{{14, 9}, {17, 8}, {21, 7}};
inline const TStatFit T4{{11, 9}, {15, 8}};
inline const TStatFit N1{{20, 9}, {24, 8}, {34, 7}};
inline const TStatFit N3{{22, 9}, {26, 8}, {30, 7}};
inline const TStatFit N4{{30, 9}, {34, 8}, {38, 7}};
// The operator's daily report: a goods name of 27 bytes or more at 8 pt.
inline const TStatFit Day{{26, 8}};
// The GSP records: name and address columns 10 pt from 13 bytes, 9 pt from 15.
inline const TStatFit Gsp{{12, 10}, {14, 9}};
// The order records' own: customer, goods name, specification, supplier/producer/name, the order
// plan's producer.
inline const TStatFit GspC{{16, 10}, {18, 9}, {22, 8}};
inline const TStatFit GspM{{12, 10}, {14, 9}, {20, 8}};
inline const TStatFit GspP{{6, 10}, {8, 9}, {12, 8}};
inline const TStatFit GspA{{14, 10}, {16, 9}, {20, 8}};
inline const TStatFit GspD{{12, 10}, {14, 9}, {18, 8}};
} // namespace statfit

struct TStatColumn {
    QString Heading;
    QString Field;
    double Width = 60;  // pixels
    Qt::Alignment Align = Qt::AlignLeft;
    TStatRule Rule = TStatRule::Text;
    TStatFit Fit;
    bool Sum = false;        // summed in the summary band, printed by the column's rule
    bool JobPrice = false;   // headed "批发价" when JobPriceSale is "Y" ...
    QString JobField;        // ... and then bound to this field (empty: the field stays)
    TItemHandler Print;      // TStatRule::Own
    QString HeadingName;     // empty: "l" + field + "Title"
    QString Cell;            // empty: prefix + field; with no field, a label ...
    QString Text;            // ... printing this text on every line (set by the opener or as designed)
    QString AltCell, AltText;  // a label in the cell's room that the opener may show in its place
    std::optional<TStatRule> SumRule;  // the sum's rule when not the column's
    bool Wrap = false;       // a multi-line cell (hand-fed layouts: given its text as one line)
};

// Declaring columns: a text column (left unless aligned) with its rule and fit; a right-aligned
// number column, summed when asked; the centred unit column (MaterialUnit_Name).
TStatColumn StatCol(const QString& heading, const char* field, double width, TStatRule rule = TStatRule::Text,
                    const TStatFit& fit = {}, Qt::Alignment align = Qt::AlignLeft);
TStatColumn StatNum(const QString& heading, const char* field, double width, TStatRule rule, bool sum = false);
TStatColumn StatUnit(double width = 45);
// A column whose heading label has its designed name.
TStatColumn StatNamed(const char* headingName, TStatColumn column);
// A column of one text for every line: a label cell with its designed text (empty: set by the opener).
TStatColumn StatLabelCol(const QString& heading, const char* cell, double width, const QString& text = QString(),
                         Qt::Alignment align = Qt::AlignLeft);

// The labels every statistics layout carries: title, unit, store (empty: none), maker, report date
// and the page count; each layout names its own.
struct TStatLabels {
    QString Title;
    QString ComName;
    QString StorePos;
    QString RptMan;
    QString RptDate;
    QString TolPage;
    QString StatDate;  // the period (ruled lists; empty: none)
};

// A sum under a column: the label, the field whose column it stands under, and whether the opener
// fills it with the rows' sum, printed by the rule of that column (else the form's rules or the
// opener's texts fill it).
struct TStatSum {
    QString Label;
    QString Field;
    bool FromRows = true;
};
struct TStatSumLine {
    QString CaptionLabel;
    QString Caption;
    QList<TStatSum> Sums;
};

struct TStatHeadLabel {
    QString Name;
    QString Text;  // as designed
};

struct TStatLayoutSpec {
    QString Name;
    QString Title;
    bool Landscape = false;
    double TopMm = 10, BottomMm = 10, LeftMm = 8, RightMm = 8;
    TStatLabels Labels;
    QString Prefix;                 // of the detail cells, sums, total caption and page label
    QList<TStatHeadLabel> Head;     // the header line between the unit and the store label
    QList<TStatColumn> Columns;     // after "序号"
    QString SumCaption = QStringLiteral("合      计");
    bool Mdi = true;                // the MDI preview, else the modeless one
    QStringList JobTitleLabels;     // the print job's title: these labels' texts joined, ...
    QString JobTitle;               // ... else this, else the title label's text
    QString PaperCode = QStringLiteral("A4");
    double FontSize = 10;
    bool Ruled = false;             // drawn as a ruled list (see above)
    QString RowNoCell;              // the cell of "序号"; empty: prefix + "xh"
    QString HeadingTail;            // appended to the generated heading names
    QList<TStatSumLine> Summary;    // empty: one line, SumCaption with the summed columns
    bool TitleFromOpener = true;    // the opener's title replaces the design title
    std::function<void(TReportDef&)> Extra;  // what the form adds to the declared layout
    double PageWidthMm = 0, PageLengthMm = 0;  // another page than A4 (0: A4 by Landscape)
    bool RowNo = true;              // "序号" first
    double HeadPx = 96;             // the page header; the headings fill it below the header line
    double RowPx = 22;              // the detail line
    bool HasSummary = true;
    bool PageFooter = true;
    bool CountPages = true;         // prepared before the preview to print " / 共 N 页"
    bool HandFed = false;           // the rows fed by hand through OnNeedData, rewound at the end
};

// Labels named as most layouts name them: "lRptMan" + n, "lRptDate" + n and "lTolPage" + n (or
// tolPage); an empty store name: no store label.
TStatLabels StatLabels(const char* title, const char* comName, const char* storePos, const char* n,
                       const char* tolPage = nullptr);
// A layout's page and labels: A4 portrait, or landscape; margins 10 mm top and bottom, 8 mm left
// and right; head: the label between the unit and the store (none when null).
TStatLayoutSpec StatSpec(const char* name, const char* title, bool landscape, const TStatLabels& labels,
                         const char* prefix, const char* head = nullptr);
// A ruled list's labels: the title and store (empty: none), the period, and "lComName" + n,
// "lRptMan" + n, "lRptDate" + n, "lTolPage" + n.
TStatLabels StatListLabels(const char* title, const char* storePos, const char* statDate, const char* n);
// A ruled list's page: A4 portrait, or 297 mm wide; its prefix (of the cells, sums, headings and
// page label) and the cell of "序号".
TStatLayoutSpec StatList(const char* name, const QString& title, bool landscape, const QString& prefix, const char* rowNoCell);

// What an opener sets on the heading labels.
struct TStatHeading {
    QString UnitName;
    QString StoreName;  // empty: "所有仓库"
    QString Maker;
    QString ReportDate;
    QString Title;   // the report name; empty keeps the design title
    QString Period;  // the period, the day, or year + " 年"
    QList<QPair<QString, QString>> More;  // further labels of the layout and their texts, as printed
};
TStatHeading StatHeading(const QString& title, const QString& unitName, const QString& period, const QString& storeName,
                         const QString& maker, const QString& reportDate);

// The layout as declared.
TReportDef StatLayout(const TStatLayoutSpec& spec);
// The column table as laid out, "序号" first; the summary lines as drawn.
QList<TColumnSpec> StatColumnTable(const TStatLayoutSpec& spec);
QList<TStatSumLine> StatSummary(const TStatLayoutSpec& spec);
// A title in two labels meeting at the middle of the page ("代销商品" + "销售明细表").
void AddSplitTitle(TReportDef& def, const QString& leftName, const QString& leftText, const QString& rightName,
                   const QString& rightText);

// The right edge of the column of the field (pixels from the page's left margin); 0 when none.
double StatColumnRight(const TStatLayoutSpec& spec, const QString& field);

// The heading labels set: "单位名称：" + unit, "仓库：" + store or "所有仓库", "制表人：" + maker,
// "制表日期：" + date, the period and the further labels (labels the layout lacks are skipped).
void SetStatHeading(TLayoutPrint& p, const TStatLabels& labels, const TStatHeading& heading);

// A print of the layout over its rows (kept alive for the preview): the print rules bound, the
// price columns headed and bound by JobPriceSale, the heading labels set and the sums set from the
// rows; a hand-fed layout fed.
TLayoutPrint& OpenStatLayout(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading);
// The rows fed by hand: each request fills the cells of the columns with a field from the next row
// (a multi-line cell cleared and given the text as one line); at the end the feed answers no more
// data and goes back to the first row, so a second rendering prints the same lines.
void FeedStatRows(TLayoutPrint& p, const TStatLayoutSpec& spec);

// Custom paper of the designed size, prepared once to count its pages, " / 共 N 页" set and shown
// in the MDI preview with paper code "A4".
void PreviewStatLayout(TLayoutPrint& p, const TStatLabels& labels);
// The same as the layout declares it: MDI or modeless preview, its job title and paper code.
void PreviewStatLayout(TLayoutPrint& p, const TStatLayoutSpec& spec);

// The opener's road: no rows shows "没有满足条件的记录！" and nothing more (nullptr); else the
// print opened, adjusted by before (labels, titles, moved columns, the form's rules) and previewed.
// A busy cursor ends before either.
TLayoutPrint* ShowStatLayout(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading,
                             const std::function<void(TLayoutPrint&)>& before = {});

// A column moved off the page with its heading, its sum and the rule at its left edge: the column
// before it then reaches to its right edge.
void MoveStatColumnOut(TLayoutPrint& p, const TStatLayoutSpec& spec, const QString& field);
// A column moved out as above, and the column of neighbour placed into its room: its heading,
// cell and sum at the lefts given (pixels).
void ReplaceStatColumn(TLayoutPrint& p, const TStatLayoutSpec& spec, const QString& field, const QString& neighbour,
                       double headingLeft, double cellLeft, double sumLeft);

} // namespace printing
