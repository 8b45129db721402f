#pragma once
// The report centre's band-driven list layouts on A4 (stock flow, consignment, money, returns and
// the monthly summaries): each is declared once as data and opened the same way. A list is a title
// over a double rule, the heading labels, a ruled column table ("序号" first), summary lines with
// the sums under their columns and the page footer ("第 n 页", page count, maker, report date).
// The opener hands over the rows its statement read; the layout only formats, masks and fits them.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "printing/builders/builderframe.h"

namespace printing {

// The labels of a list that the opener sets (empty: the layout has none).
struct TStatListLabels {
    QString Title;  // the title the opener replaces by the report name
    QString ComName;
    QString StatDate;
    QString StorePos;
    QString TolPage;
    QString RptMan;
    QString RptDate;
};

// A sum under a column: the label, the field whose column it stands under, and whether the opener
// fills it with the rows' sum (else the layout's rules or the opener's texts do).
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

struct TStatListSpec {
    QString Name;
    QString Title;       // the design title
    bool Landscape = false;  // designed 297 mm wide
    double FontSize = 10;
    TStatListLabels Labels;
    bool TitleFromOpener = true;  // else the title label keeps its design text
    QString Prefix;            // of the bands, the row cells and the page label
    QList<TColumnSpec> Columns;  // "序号" first
    QList<TStatSumLine> Summary;
    // The preview's title: fixed, or the captions of these labels joined.
    QString PreviewTitle;
    QStringList PreviewTitleLabels;
    QString PaperCode = QStringLiteral("A4");
    bool Mdi = true;
};

// A column of a list: its heading label, the heading, the cell (prefix + field) and its field.
TColumnSpec StatListColumn(const QString& prefix, const QString& headingName, const QString& heading, const char* field,
                           double width, Qt::Alignment align = Qt::AlignLeft);
// The row-number column "序号" (a label cell named prefix + "xh" unless given).
TColumnSpec StatListRowNo(const QString& prefix, const QString& cell = QString());

// The layout of a list: A4 (297 mm wide when landscape) with margins 10, 10, 8, 8 mm, 宋体 of the
// spec's size; the title 黑体 16 pt bold, centred, over a double rule.
TReportDef StatListLayout(const TStatListSpec& spec);

// A title in two labels meeting at the middle of the page ("代销商品" + "销售明细表").
void AddSplitTitle(TReportDef& def, const QString& leftName, const QString& leftText, const QString& rightName,
                   const QString& rightText);

// What the opener sets, as printed.
struct TStatListHeading {
    QString Title;     // the report name; empty keeps the design title
    QString ComName;   // "单位名称：" + unit name
    QString StatDate;  // the period, the day, or year + " 年"
    QString StorePos;  // "仓库：" + name, or "所有仓库"
    QString RptMan;    // "制表人：" + maker
    QString RptDate;   // "制表日期：" + date
    QList<QPair<QString, QString>> More;  // further labels of the layout and their texts
};
TStatListHeading StatListHeading(const QString& title, const QString& unitName, const QString& period,
                                 const QString& storeName, const QString& maker, const QString& reportDate);

// The opening: no rows shows "没有满足条件的记录！" and opens nothing (nullptr); otherwise the rows
// bound, the layout's rules (rules) and the texts set, custom paper of the designed size (its
// orientation portrait), prepared, " / 共 N 页" set and previewed. The print is kept for the preview.
// layout: the spec's layout with what the form adds to it.
TLayoutPrint* OpenStatList(const TStatListSpec& spec, const TReportDef& layout, TDataRows rows, const TStatListHeading& heading,
                           const std::function<void(TLayoutPrint&)>& rules);

// The row cells of a list: prefix + each field.
QStringList StatCells(const QString& prefix, std::initializer_list<const char*> fields);

// Print rules the lists share. An amount by FormatAmt, "*" where the operator lacks the right.
TItemHandler StatAmountPrint(TPriceRight right);
// A date column as a date.
void StatDatePrint(TReport& report, TReportItem& item, QString& text);
// The consignment lists' rules: sold and stocked quantities and their sums (lSum + field + prefix),
// the cost masked by P1, the sales by P2, the category fitted.
void BindConsignmentRules(TReport& report, const QString& prefix, const QList<QPair<int, double>>& bigTypeFit);
// The row-number cells of a list and its page label ("第 n 页").
void BindStatListFrame(TReport& report, const TStatListSpec& spec);

} // namespace printing
