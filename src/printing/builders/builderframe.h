#pragma once
// The steps every print builder shares, once: right, query (number filter on the base query, or
// grouped sales-out lines), layout, empty document, header captions, self-defined goods numbers,
// the dialog's texts, logo and brand, side look-ups, page length, Prepare, margins and output. A
// builder is a row (TBuilderRow) plus the few rules of its own.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "core/grid/tquerymodel.h"
#include "printing/dialog/printchoices.h"
#include "printing/engine/layoutrules.h"
#include "printing/engine/report.h"

class QPrinter;

namespace printing {

enum class TQueryForm { A, B };     // number filter on the base query; grouped sales-out lines
enum class TEmptyRule { E0, E1 };   // an empty document prints as designed; prints nothing
enum class TTitleRule { T0, T1, T2 };  // as typed; unit name first unless there; unit name first
enum class TOutputRule { O1, O2 };  // print or preview; the same unless the page gap is on

struct TCaptionSpec {
    QString Label;
    QString Caption;  // ends in "：", or empty for the value alone
    QString Field;
};

// One print of a layout form: the report, the rows it shows and the hand-fed page state. Kept
// alive after the builder returns, since the preview shows its pages.
struct TLayoutPrint {
    QString Builder;
    PrintChoices Choices;
    QString DocNo;
    TReport Report;
    TDataRows Rows;
    THandPageState State;
    TPageSums Sums;
    bool Capped = false;  // the continuous page was cut at the longest page
    QString TitleLabel;
    QString PrinterTitle;  // the job name and preview caption, when not the title label's
    std::shared_ptr<void> Form;  // the layout form's own state, for forms that keep one

    QString text(const QString& field, int row = 0) const;
    // Sets a label's caption (nothing when the layout has no such label).
    void setText(const QString& label, const QString& text);
    void moveOut(const QString& label);  // out of the printable area
};

// A layout form's own state kept with its print: made for it; the form of a print that has one.
template <class Form>
Form& MakeForm(TLayoutPrint& print)
{
    auto form = std::make_shared<Form>(print);
    print.Form = form;
    return *form;
}
template <class Form>
Form* FormOf(const TLayoutPrint* print)
{
    return print ? static_cast<Form*>(print->Form.get()) : nullptr;
}

struct TBuilderRow {
    QString Builder;
    QString Right;  // empty: no right check
    std::function<TReportDef()> Layout;
    TQueryForm Query = TQueryForm::A;
    QString NumberColumn;  // form A: " and <column>=?"
    QString Tail;          // form A: after the number and unit
    QStringList Columns;   // form B: grouped columns ...
    QStringList SumColumns;  // ... and the sums ("sum(PerOut_Num) as PerOut_Num")
    QString OwnSql;          // a statement of the builder's own in place of forms A and B ...
    QVariantList OwnValues;  // ... and its values
    TEmptyRule Empty = TEmptyRule::E1;
    QList<TCaptionSpec> Captions;
    QString SelfDefHeading, SelfDefText;  // goods-number heading and data text
    QString RptManLabel, RptManCaption = QStringLiteral("制单人：");
    QString HeadLabel;
    QString PhoneLabel;
    bool PhonePrefix = true;  // "服务专线：" before the phone
    QString TitleLabel;
    bool StockInTitle = true;  // eTitleIn, else eTitleOut
    TTitleRule Title = TTitleRule::T0;
    QString LogoHeadBand, LogoFootBand;  // empty: no logo
    QString BrandLabel;
    // Rows per page from the dialog checked (2 to 17) before anything is created.
    std::function<bool(const PrintChoices&)> UsesRowsPerPage;
    // The builder's own rules after the frame's captions and texts; false stops the print.
    std::function<bool(TLayoutPrint&)> Special;
    // Page length (and the hand-fed page state); false stops the print.
    std::function<bool(TLayoutPrint&)> Length;
    bool Prepare = false;
    std::function<void(TLayoutPrint&)> AfterMargins;
    TOutputRule Output = TOutputRule::O1;
    QString PaperCode = QStringLiteral("C22");
    bool PreviewOnly = false;  // always previewed: no print dialog chose to print it straight away
    // The direct print's pages to the printer, in place of the plain print (false: not printed;
    // error: the printer's failure, empty when a message was shown).
    std::function<bool(const TPreparedPages&, QPrinter&, int from, int to, QString& error)> PrintPages;
};

// A stock-in builder's row: right B1, the number filter on InWare_No followed by the tail.
TBuilderRow StockInBuilderRow(const char* builder, const QString& tail);

// Runs the frame for the document; the print made, or nullptr when nothing was (right refused, a
// bad rows-per-page, a failed query, an empty document under E1).
TLayoutPrint* RunBuilder(const TBuilderRow& row, const PrintChoices& choices, const QString& baseSql,
                         const QString& docNo);

// The statement of a row, values bound: form A on the base query, form B over V_aOutMemo.
struct TBuilderSql {
    QString Sql;
    QVariantList Values;
};
TBuilderSql BuilderSql(const TBuilderRow& row, const PrintChoices& choices, const QString& baseSql,
                       const QString& docNo);

// Opens a statement into rows; false (the failure shown and logged) when it did not open.
bool ReadRows(const QString& sql, const QVariantList& values, TDataRows& rows);
// The same rows read in parts (TQueryModel::KeyedJoin, on the terms the model sets for it), or
// the statement itself where the parts cannot be read.
bool ReadJoinedRows(const QString& sql, const QVariantList& values, const TQueryModel::KeyedJoin& join, TDataRows& rows);
// Spells the rows' fields as the names do where they differ only in case (the database answers in
// its own case), so that a look-up by one of these names on every row finds its column at once.
// What a look-up by any name finds stays the same.
void SpellFields(TDataRows& rows, const QStringList& names);
// The first row's values of a side look-up (empty texts when there is none).
QStringList SideLookup(const QString& sql, const QVariantList& values);
// The own unit's address ("地址：") and telephone ("电话：") on the two labels; tel, when not empty,
// stands in place of the unit's telephone (the dialog's service telephone).
void ShowOwnUnit(TLayoutPrint& p, const QString& addrLabel, const QString& telLabel, const QString& tel = QString());
// Labels of the own unit's full block (empty: not on the layout).
struct TOwnUnitLabels {
    const char *Addr, *PostNo, *Tel, *Fax, *Web, *Mail, *Name;
};
// The own unit's full block ("地址：", "邮编：", "电话：", "传真：", "网址： ", "E_Mail： ", "订货单位："); the row
// read (Tel, Post_Addr, PostNo, Fax, E_Mail, Web_Addr, ComUnit_Name).
QStringList ShowOwnUnitBlock(TLayoutPrint& p, const TOwnUnitLabels& l);
// The document's client's fax ("To： ") and contact ("  " + name + "  收"), by the row's Client_ID2.
void ShowClientFax(TLayoutPrint& p, const QString& faxLabel, const QString& contactLabel);

// The rows per page typed in the dialog, when 2 to 17; else a message and 0.
int CheckedRowsPerPage(const QString& text);

// The dialog's own page margins, when ticked.
void ApplyPageMargins(TReport& report, const PrintChoices& choices);

// L1 for a band-driven layout with continuous paper, else L2 with base B of the row count.
void BandDrivenLength(TLayoutPrint& p, const QString& detailBand, const QStringList& otherBands,
                      const std::function<int(int rows)>& base);

// Hand-fed rows over p.Rows with the page state p.State: fill sets the detail labels of a row,
// clear empties them for a blank row. Each rendering starts again from the first row.
void FeedByHand(TLayoutPrint& p, std::function<void(TLayoutPrint&, int row)> fill,
                std::function<void(TLayoutPrint&)> clear);

// Declaring layouts: a label, a data text, a column of a table (heading in the header band, cell
// in the detail band: a data text, or a label that a hand-fed row fills).
TReportItem& AddLabel(TReportDef& def, const QString& band, const QString& name, double left, double top, double width,
                      const QString& text = QString(), Qt::Alignment align = Qt::AlignLeft);
// A title label: centred, bold, of its own size.
TReportItem& AddTitle(TReportDef& def, const QString& band, const QString& name, double top, double width,
                      const QString& text, double size = 16);
struct TColumnSpec {
    QString HeadingName;
    QString Heading;
    QString Cell;
    QString Field;  // empty: a label
    double Width = 60;
    Qt::Alignment Align = Qt::AlignLeft;
    // Names of the rules at the column's right edge, in the header and the detail band (empty: unnamed),
    // for layouts that move a column out with its lines.
    QString HeadingRule, CellRule;
};
// A column with unnamed edge rules: heading label and cell by name, field empty for a label cell.
inline TColumnSpec Column(const char* headingName, const QString& heading, const char* cell, const char* field, double width,
                          Qt::Alignment align = Qt::AlignLeft)
{
    return {QString::fromLatin1(headingName), heading, QString::fromLatin1(cell), QString::fromLatin1(field), width, align,
            QString(), QString()};
}
void AddColumns(TReportDef& def, const QString& headerBand, double headingTop, const QString& detailBand, double left,
                const QList<TColumnSpec>& columns);
// A 220 x 140 mm page (Custom paper) with the margins given.
TReportDef DocumentPage(const QString& name, const QString& title, double top, double bottom, double left, double right);
// An A4 landscape page (297 x 210 mm) with the margins given, text of 10 pt.
TReportDef A4LandscapePage(const QString& name, const QString& title, double top, double bottom, double left, double right);
// An A4 portrait page (210 x 297 mm) with the margins given, text of 10 pt.
TReportDef A4PortraitPage(const QString& name, const QString& title, double top, double bottom, double left, double right);

// Font of a label by a long-text rule, the band's size otherwise.
void ShrinkFont(TReport& report, TReportItem& item, const QString& text, TShrinkRule& rule);

// One OnPrint handler for several items.
using TItemHandler = std::function<void(TReport&, TReportItem&, QString&)>;
void BindPrint(TReport& report, const QStringList& items, const TItemHandler& handler);
// A long-text rule bound to data texts: the label's font by its text, per row (a zero printed as
// nothing first when zeroToEmpty).
void BindShrink(TReport& report, const QStringList& items, const QList<QPair<int, double>>& steps, bool zeroToEmpty = false);
// The goods-word column headings: SysPara.GoodsTitle + "名称" and + "号".
QString GoodsNameHeading();
QString GoodsNoHeading();
// Handlers the layouts share: the record number when above 0; a quantity; a price or amount
// (empty without prices, "*" without the right).
void RecordNumberPrint(TReport& report, TReportItem& item, QString& text);
void QuantityPrint(TReport& report, TReportItem& item, QString& text);
TItemHandler AmountPrint(TPriceRight right = TPriceRight::None);

// A field as printed: trimmed text, dates as dates.
QString FieldText(const TDataRows& rows, int row, const QString& field);

// The column's sum over the rows.
double SumOf(const TDataRows& rows, const QString& field);

// The layouts made so far (freed at program end), and the last one.
QList<std::shared_ptr<TLayoutPrint>>& KeptLayouts();
TLayoutPrint* LastLayout();

// The printer of "直接打印 F4" (tests point it at a PDF file).
QPrinter& DirectPrinter();

} // namespace printing
