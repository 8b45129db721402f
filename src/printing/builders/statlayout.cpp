/*
 * Turns a column specification into a printable report and carries it through to the preview.
 * StatLayout draws bands, headings, cells and sums; OpenStatLayout joins that layout to the rows
 * and binds the print rules; PreviewStatLayout sets the job title, counts the pages and shows the
 * result. ShowStatLayout runs these steps in order for rows that are not empty. Items are found
 * again by name at each stage, so the naming helpers at the top are the link between drawing,
 * binding and later changes to a column.
 */
#include "printing/builders/statlayout.h"

#include <QDateTime>

#include "core/operator.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

constexpr double kStatHeadingTop = 70, kStatSumPx = 24, kStatFootPx = 26;
constexpr double kStatTableLeft = 2, kStatNoWidth = 40;

// Printable width in pixels at 3.77 a millimetre. A page width of its own overrides the
// orientation; otherwise A4 counts, so portrait with 5 mm at each side gives (210 - 10) * 3.77 =
// 754.
double statPageWidth(const TStatLayoutSpec& s)
{
    const double page = s.PageWidthMm > 0 ? s.PageWidthMm : s.Landscape ? 297 : 210;
    return (page - s.LeftMm - s.RightMm) * 3.77;
}

// A name given by the column wins. Otherwise field Qty with the tail A gives lQtyTitleA. Drawing,
// job price headings and column moves all look the item up through this one function.
QString headingName(const TStatLayoutSpec& s, const TStatColumn& c)
{
    return c.HeadingName.isEmpty() ? QStringLiteral("l") + c.Field + QStringLiteral("Title") + s.HeadingTail : c.HeadingName;
}
QString rowNoCell(const TStatLayoutSpec& s) { return s.RowNoCell.isEmpty() ? s.Prefix + QStringLiteral("xh") : s.RowNoCell; }

QString cellName(const TStatLayoutSpec& s, const TStatColumn& c) { return c.Cell.isEmpty() ? s.Prefix + c.Field : c.Cell; }
QString sumName(const TStatLayoutSpec& s, const TStatColumn& c) { return QStringLiteral("lSum") + c.Field + s.Prefix; }
// The rules at the column's right edge, in the header and the detail band.
QString ruleName(const TStatColumn& c, bool heading)
{
    // A label column has no field, so its cell name stands in and keeps its rules apart from those
    // of other label columns.
    return (heading ? QStringLiteral("hsd") : QStringLiteral("sd")) + (c.Field.isEmpty() ? c.Cell : c.Field);
}

bool jobPrice() { return SysPara.JobPriceSale == QLatin1String("Y"); }

// The text of a value by the rule (a sum prints by the same rule).
QString ruleText(TStatRule rule, const QString& text)
{
    switch (rule) {
    case TStatRule::Num: return TMVarsFormat::FormatNum(text);
    case TStatRule::Qty0: return TMVarsFormat::ZeroToEmpty(text);
    case TStatRule::Amt: return TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text));
    // Without the matching operator right the value prints as "*". Sums pass through the same
    // function, so a hidden price column does not show its total either.
    case TStatRule::P1:
        return CurOperator.Power_P1 ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
    case TStatRule::P2:
        return CurOperator.Power_P2 ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
    case TStatRule::P3:
        return CurOperator.Power_P3 ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
    case TStatRule::AmtPlain: return TMVarsFormat::FormatAmtPlain(text);
    case TStatRule::Date: {
        // Text that does not parse as an ISO date and time is printed unchanged, not dropped.
        const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        return at.isValid() ? TMVarsFormat::DateToText(at.date()) : text;
    }
    // Both leave the switch with the text untouched; for Own the work is done by the handler
    // called in cellPrint.
    case TStatRule::Text:
    case TStatRule::Own: break;
    }
    return text;
}

TItemHandler cellPrint(const TStatColumn& c)
{
    // Rule, handler and fit are copied into the closure, because the report calls it while
    // printing, when the specification may be gone.
    const TStatRule rule = c.Rule;
    const TItemHandler own = c.Print;
    const TStatFit fit = c.Fit;
    return [rule, own, fit](TReport& r, TReportItem& item, QString& text) {
        // Own without a handler falls through to ruleText, which returns the text as it is.
        if (rule == TStatRule::Own && own)
            own(r, item, text);
        else
            text = ruleText(rule, text);
        if (!fit.isEmpty()) {
            // The fit measures the text after formatting, as it will print. The rule is made anew
            // at each call, so none of its state passes from one row to the next.
            TShrinkRule shrink(fit);
            ShrinkFont(r, item, text.trimmed(), shrink);
        }
    };
}

// A sum prints by its column's rule; a column's own handler sums as a quantity.
TItemHandler statSumPrint(TStatRule columnRule)
{
    // A column's own handler is written for one row's cell, so it is not used on the total.
    const TStatRule rule = columnRule == TStatRule::Own ? TStatRule::Num : columnRule;
    return [rule](TReport&, TReportItem&, QString& text) { text = ruleText(rule, text); };
}

} // namespace

// The suffix n numbers the maker, date and page count labels: "3" gives lRptMan3, lRptDate3 and
// lTolPage3. A null tolPage means the numbered default, while an empty string yields an empty
// name.
TStatLabels StatLabels(const char* title, const char* comName, const char* storePos, const char* n, const char* tolPage)
{
    const QString suffix = QString::fromLatin1(n);
    return {QString::fromLatin1(title),
            QString::fromLatin1(comName),
            QString::fromLatin1(storePos),
            QStringLiteral("lRptMan") + suffix,
            QStringLiteral("lRptDate") + suffix,
            tolPage ? QString::fromLatin1(tolPage) : QStringLiteral("lTolPage") + suffix};
}

// Item names are read as Latin-1 but the title as UTF-8, since it may hold Chinese text. A null
// head leaves the list of extra header labels empty.
TStatLayoutSpec StatSpec(const char* name, const char* title, bool landscape, const TStatLabels& labels, const char* prefix,
                         const char* head)
{
    TStatLayoutSpec s;
    s.Name = QString::fromLatin1(name);
    s.Title = QString::fromUtf8(title);
    s.Landscape = landscape;
    s.Labels = labels;
    s.Prefix = QString::fromLatin1(prefix);
    if (head)
        s.Head = {{QString::fromLatin1(head), QString()}};
    return s;
}

TStatLabels StatListLabels(const char* title, const char* storePos, const char* statDate, const char* n)
{
    TStatLabels l = StatLabels(title, "lComName", storePos, n);
    // The unit label takes the suffix too, unlike in StatLabels, where the caller gives its full
    // name.
    l.ComName += QString::fromLatin1(n);
    l.StatDate = QString::fromLatin1(statDate);
    return l;
}

// The prefix serves as the heading tail as well, so headings, cells and sums of one list share it.
// A null rowNoCell becomes an empty string, and the number cell is then named prefix + "xh".
TStatLayoutSpec StatList(const char* name, const QString& title, bool landscape, const QString& prefix, const char* rowNoCell)
{
    TStatLayoutSpec s;
    s.Name = QString::fromLatin1(name);
    s.Title = title;
    s.Landscape = landscape;
    s.Ruled = true;
    s.Prefix = prefix;
    s.HeadingTail = prefix;
    s.RowNoCell = QString::fromLatin1(rowNoCell);
    return s;
}

TStatColumn StatCol(const QString& heading, const char* field, double width, TStatRule rule, const TStatFit& fit,
                    Qt::Alignment align)
{
    TStatColumn c;
    c.Heading = heading;
    c.Field = QString::fromLatin1(field);
    c.Width = width;
    c.Rule = rule;
    c.Fit = fit;
    c.Align = align;
    return c;
}

TStatColumn StatNum(const QString& heading, const char* field, double width, TStatRule rule, bool sum)
{
    TStatColumn c = StatCol(heading, field, width, rule, {}, Qt::AlignRight);
    c.Sum = sum;
    return c;
}

TStatColumn StatUnit(double width)
{
    return StatCol(QStringLiteral("单位"), "MaterialUnit_Name", width, TStatRule::Text, {}, Qt::AlignHCenter);
}

TStatColumn StatNamed(const char* headingName, TStatColumn column)
{
    column.HeadingName = QString::fromLatin1(headingName);
    return column;
}

// The column has no field, so it prints a fixed text and hand feeding passes it by. Its heading is
// named after the cell, because a name built from the empty field would be the same for each such
// column.
TStatColumn StatLabelCol(const QString& heading, const char* cell, double width, const QString& text, Qt::Alignment align)
{
    TStatColumn c = StatCol(heading, "", width, TStatRule::Text, {}, align);
    c.Cell = QString::fromLatin1(cell);
    c.Text = text;
    c.HeadingName = QStringLiteral("l") + c.Cell + QStringLiteral("Title");
    return c;
}

TStatHeading StatHeading(const QString& title, const QString& unitName, const QString& period, const QString& storeName,
                         const QString& maker, const QString& reportDate)
{
    TStatHeading h{unitName, storeName, maker, reportDate};
    h.Title = title;
    h.Period = period;
    return h;
}

// The order of this list fixes the x of each column, as widths are added from left to right. The
// row number, when wanted, comes first and shifts the others by its 40 px.
QList<TColumnSpec> StatColumnTable(const TStatLayoutSpec& s)
{
    QList<TColumnSpec> columns;
    if (s.RowNo)
        columns << TColumnSpec{QStringLiteral("lxhTitle") + s.HeadingTail, QStringLiteral("序号"), rowNoCell(s), QString(),
                               kStatNoWidth, Qt::AlignHCenter, QString(), QString()};
    for (const TStatColumn& c : s.Columns)
        columns << TColumnSpec{headingName(s, c), c.Heading, cellName(s, c), c.Field, c.Width, c.Align, ruleName(c, true), ruleName(c, false)};
    return columns;
}

// Declared summary lines replace the default one completely, and the Sum marks of the columns then
// add nothing. The default is one line with a sum for each marked column; OpenStatLayout repeats
// this choice when it fills the values.
QList<TStatSumLine> StatSummary(const TStatLayoutSpec& s)
{
    if (!s.Summary.isEmpty())
        return s.Summary;
    TStatSumLine line{QStringLiteral("lTotal") + s.Prefix, s.SumCaption, {}};
    for (const TStatColumn& c : s.Columns)
        if (c.Sum)
            line.Sums << TStatSum{sumName(s, c), c.Field, false};
    return {line};
}

// Two titles meet at the middle of the printable width: the left one ends there, right-aligned,
// and the right one starts there. The header band must already exist under the layout's name +
// "Head".
void AddSplitTitle(TReportDef& def, const QString& leftName, const QString& leftText, const QString& rightName,
                   const QString& rightText)
{
    const QString head = def.Name + QStringLiteral("Head");
    const double middle = (def.Page.WidthMm - def.Page.LeftMarginMm - def.Page.RightMarginMm) * def.PixelsPerMm / 2;
    TReportItem& left = AddTitle(def, head, leftName, 4, middle, leftText);
    left.Alignment = Qt::AlignRight;
    left.Font.Name = QStringLiteral("黑体");
    TReportItem& right = AddTitle(def, head, rightName, 4, middle, rightText);
    right.Left = middle;
    right.Alignment = Qt::AlignLeft;
    right.Font.Name = QStringLiteral("黑体");
}


// The bands are added first, since each item is then placed on a band by its name. Columns must be
// made before the loop that adjusts their cells, and the same column table later places the sums
// under them.
TReportDef StatLayout(const TStatLayoutSpec& s)
{
    const TStatLabels& l = s.Labels;
    TReportDef def = s.Landscape ? A4LandscapePage(s.Name, s.Title, s.TopMm, s.BottomMm, s.LeftMm, s.RightMm)
                                 : A4PortraitPage(s.Name, s.Title, s.TopMm, s.BottomMm, s.LeftMm, s.RightMm);
    // A page size of its own replaces the A4 set above. The orientation then follows from the two
    // lengths, whatever the Landscape mark says.
    if (s.PageWidthMm > 0) {
        def.Page.PaperSize = paper::Custom;
        def.Page.WidthMm = s.PageWidthMm;
        def.Page.LengthMm = s.PageLengthMm;
        def.Page.Landscape = s.PageWidthMm > s.PageLengthMm;
    }
    def.Font.Name = QStringLiteral("宋体");
    def.Font.Size = s.FontSize;
    const QString head = s.Name + QStringLiteral("Head"), detail = s.Name + QStringLiteral("Detail");
    const QString sum = s.Name + QStringLiteral("Sum"), foot = s.Name + QStringLiteral("Foot");
    const QList<TStatSumLine> summary = StatSummary(s);
    def.addBand(BandKind::PageHeader, head, s.HeadPx);
    def.addBand(BandKind::Detail, detail, s.RowPx);
    // The band grows by 24 px a line, so two summary lines make 48 px.
    if (s.HasSummary)
        def.addBand(BandKind::Summary, sum, kStatSumPx * summary.size());
    if (s.PageFooter)
        def.addBand(BandKind::PageFooter, foot, kStatFootPx);
    const double width = statPageWidth(s);
    if (!l.Title.isEmpty()) {
        TReportItem& title = AddTitle(def, head, l.Title, 4, width, s.Title);
        title.Font.Name = QStringLiteral("黑体");
    }

    if (s.Ruled) {
        // The title over a double rule; the unit at the left, the period in the middle, the store
        // at the right.
        TReportItem rule = makeItem(ItemKind::Shape, s.Name + QStringLiteral("TitleRule"), width / 4, 32, width / 2, 5);
        // The rule is half the width and starts at a quarter of it, which centres it under the
        // title.
        rule.Shape = ShapeKind::TopAndBottom;
        def.band(head)->Items << rule;
        if (!l.ComName.isEmpty())
            AddLabel(def, head, l.ComName, 4, 46, width * 0.4, QStringLiteral("单位名称："));
        if (!l.StatDate.isEmpty())
            AddLabel(def, head, l.StatDate, width * 0.4, 46, width * 0.35);
        if (!l.StorePos.isEmpty())
            AddLabel(def, head, l.StorePos, width * 0.75, 46, width * 0.25 - 4, QStringLiteral("仓库："), Qt::AlignRight);
    } else {
        // The header line: the unit, the layout's own labels, the store; side by side over the width.
        QList<TStatHeadLabel> line;
        if (!l.ComName.isEmpty())
            line << TStatHeadLabel{l.ComName, QString()};
        line += s.Head;
        if (!l.StorePos.isEmpty())
            line << TStatHeadLabel{l.StorePos, QStringLiteral("仓库：")};
        // Equal slots with 4 px kept free at both ends. A width of 754 and three labels give slots
        // of about 248.7 px, starting at 4, 252.7 and 501.3, with 6 px between labels. With no
        // labels the loop does not run and the slot is not used.
        const double slot = (width - 8) / line.size();
        for (int i = 0; i < line.size(); ++i)
            AddLabel(def, head, line[i].Name, 4 + i * slot, 46, slot - 6, line[i].Text);
    }

    const QList<TColumnSpec> columns = StatColumnTable(s);
    AddColumns(def, head, kStatHeadingTop, detail, kStatTableLeft, columns);
    // What remains of the header below the heading top, less 2 px: a header of 120 px leaves 48.
    const double headingHeight = s.HeadPx - kStatHeadingTop - 2;
    for (const TStatColumn& c : s.Columns) {
        TReportItem* cell = def.item(cellName(s, c));
        if (!c.Text.isEmpty())
            cell->Text = c.Text;
        // A wrapping cell becomes rich text; FeedStatRows has to add its text as lines for the
        // same reason.
        if (c.Wrap) {
            cell->Kind = ItemKind::RichText;
            cell->WordWrap = true;
        }
        // Only a heading with a line break takes the full height, so that its second line has
        // room.
        if (c.Heading.contains(QLatin1Char('\n'))) {
            TReportItem* h = def.item(headingName(s, c));
            h->Height = headingHeight;
            h->WordWrap = true;
        }
        // The second cell is a copy made after the changes above, so it has the same place, size
        // and font, but is a plain label with a fixed text and no field.
        if (!c.AltCell.isEmpty()) {
            TReportItem alt = *cell;
            alt.Kind = ItemKind::Label;
            alt.Name = c.AltCell;
            alt.Field.clear();
            alt.Text = c.AltText;
            def.band(detail)->Items << alt;
        }
    }

    TReportBand* band = def.band(sum);
    if (s.HasSummary && s.Ruled) {
        // The summary keeps the column grid: the edges down its lines and a rule below.
        auto rule = [band](ShapeKind kind, double left, double top, double w, double h) {
            // These rules have no name, so a look-up with an empty name could hit one of them.
            // Callers that set texts therefore skip empty labels.
            TReportItem r = makeItem(ItemKind::Shape, QString(), left, top, w, h);
            r.Shape = kind;
            band->Items << r;
        };
        // Each rule is 2 px wide and centred on a column edge. Columns of 40 and 100 px put the
        // rules at 1, 41 and 141, the last one drawn after the loop.
        double x = kStatTableLeft;
        for (const TColumnSpec& c : columns) {
            rule(ShapeKind::VertLine, x - 1, 0, 2, band->Height);
            x += c.Width;
        }
        rule(ShapeKind::VertLine, x - 1, 0, 2, band->Height);
        rule(ShapeKind::HorzLine, kStatTableLeft, band->Height - 1, x - kStatTableLeft, 2);
    }
    for (int n = 0; s.HasSummary && n < summary.size(); ++n) {
        const TStatSumLine& line = summary[n];
        // Steps by the same 24 px that sized the band: the lines start at 3, 27, 51.
        const double top = 3 + n * kStatSumPx;
        AddLabel(def, sum, line.CaptionLabel, 4, top, 200, line.Caption);
        // A line with sums needs at least one column in the table, because the first one is the
        // fallback place.
        for (const TStatSum& m : line.Sums) {
            // Under the column of its field (the first column when none has it).
            double left = kStatTableLeft, w = columns.first().Width;
            // Walks the columns from the left edge, adding widths, and stops at the first whose
            // field matches. With a number column of 40 px and a first field of 100 px, the second
            // field starts at 2 + 40 + 100 = 142.
            for (double x = kStatTableLeft; const TColumnSpec& c : columns) {
                if (c.Field == m.Field) {
                    left = x;
                    w = c.Width;
                    break;
                }
                x += c.Width;
            }
            AddLabel(def, sum, m.Label, left + 2, top, w - 4, QString(), Qt::AlignRight);
        }
    }

    if (s.PageFooter)
        AddLabel(def, foot, QStringLiteral("lPage") + s.Prefix, 4, 4, 90);
    if (!s.PageFooter) {
        // A layout without a page footer: no page text, count, maker or date.
    } else if (s.Ruled) {
        if (!l.TolPage.isEmpty())
            AddLabel(def, foot, l.TolPage, 94, 4, 130);
        if (!l.RptMan.isEmpty())
            AddLabel(def, foot, l.RptMan, width * 0.4, 4, width * 0.3, QStringLiteral("制表人："));
        if (!l.RptDate.isEmpty())
            AddLabel(def, foot, l.RptDate, width * 0.7, 4, width * 0.3 - 4, QStringLiteral("制表日期："), Qt::AlignRight);
    } else {
        // PreviewStatLayout writes the page count over this text once the pages are prepared, if
        // the layout counts its pages and names the label.
        AddLabel(def, foot, l.TolPage, 94, 4, 120, QStringLiteral("11"));
        if (!l.RptMan.isEmpty())
            AddLabel(def, foot, l.RptMan, width * 0.4, 4, width * 0.28, QStringLiteral("制 表 人："));
        if (!l.RptDate.isEmpty())
            AddLabel(def, foot, l.RptDate, width * 0.7, 4, width * 0.28, QStringLiteral("制表日期："));
    }
    // Runs last, so it finds all bands and items in place and can alter or add to them.
    if (s.Extra)
        s.Extra(def);
    return def;
}

// Gives the x of a column's right edge, for items to be lined up with it. With the row number and
// columns of 100 and 80 px the second ends at 2 + 40 + 100 + 80 = 222. An unknown field gives 0,
// which no real column edge has as long as widths are positive.
double StatColumnRight(const TStatLayoutSpec& spec, const QString& field)
{
    double right = kStatTableLeft + (spec.RowNo ? kStatNoWidth : 0);
    for (const TStatColumn& c : spec.Columns) {
        right += c.Width;
        if (c.Field == field)
            return right;
    }
    return 0;
}

// Puts the opener's values over the texts drawn by the layout. A blank store name prints as all
// stores. The More pairs come last, so they can replace any label set before them.
void SetStatHeading(TLayoutPrint& p, const TStatLabels& labels, const TStatHeading& heading)
{
    // Only the labels the layout has: an empty name would find an unnamed rule.
    auto set = [&p](const QString& label, const QString& text) {
        if (!label.isEmpty())
            p.setText(label, text);
    };
    set(labels.ComName, QStringLiteral("单位名称：") + heading.UnitName);
    set(labels.StatDate, heading.Period);
    set(labels.StorePos,
        heading.StoreName.trimmed().isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + heading.StoreName);
    set(labels.RptMan, QStringLiteral("制表人：") + heading.Maker);
    set(labels.RptDate, QStringLiteral("制表日期：") + heading.ReportDate);
    for (const auto& [label, text] : heading.More)
        set(label, text);
}

TLayoutPrint& OpenStatLayout(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading)
{
    // The layout is kept in the shared list, so the returned reference stays valid after this
    // function ends. The report also points at the rows inside the same object, which must
    // therefore not be copied or moved elsewhere.
    auto kept = std::make_shared<TLayoutPrint>();
    KeptLayouts() << kept;
    TLayoutPrint& p = *kept;
    p.Builder = spec.Name;
    p.TitleLabel = spec.Labels.Title;
    p.Report.Def = StatLayout(spec);
    p.Rows = std::move(rows);
    QStringList fields;
    for (const TStatColumn& c : spec.Columns)
        fields << c.Field << c.JobField;
    // Label columns and columns without a job price field contribute empty names, which are no
    // fields to look for.
    fields.removeAll(QString());
    SpellFields(p.Rows, fields);
    TReport& r = p.Report;
    r.Data = &p.Rows;
    if (spec.RowNo)
        BindPrint(r, {rowNoCell(spec)}, RecordNumberPrint);
    BindPrint(r, {QStringLiteral("lPage") + spec.Prefix},
              [](TReport& report, TReportItem&, QString& text) { text = pageNumberText(1, report.PageNumber(), 0); });
    for (const TStatColumn& c : spec.Columns) {
        // A plain text column without a fit prints its field as it is and needs no handler.
        if (c.Rule != TStatRule::Text || !c.Fit.isEmpty())
            BindPrint(r, {cellName(spec, c)}, cellPrint(c));
        // With the job price setting on, the heading changes and the cell reads the job price
        // field in place of its own.
        if (c.JobPrice && jobPrice()) {
            p.setText(headingName(spec, c), QStringLiteral("批发价"));
            if (!c.JobField.isEmpty())
                r.item(cellName(spec, c))->Field = c.JobField;
        }
        if (c.Sum && spec.Summary.isEmpty()) {
            // The total must add up the same field the cells show, so the job price test is
            // repeated here.
            const QString field = c.JobPrice && jobPrice() && !c.JobField.isEmpty() ? c.JobField : c.Field;
            // Stored as a plain decimal with six places, such as 12.500000, never in exponent
            // form; the handler bound next formats it at print time.
            p.setText(sumName(spec, c), QString::number(SumOf(p.Rows, field), 'f', 6));
            BindPrint(r, {sumName(spec, c)}, statSumPrint(c.SumRule.value_or(c.Rule)));
        }
    }
    // Declared summary lines: the rows' sums as numbers, printed by the rule of their column.
    for (const TStatSumLine& line : spec.Summary)
        for (const TStatSum& m : line.Sums) {
            // A sum not taken from the rows is left for the caller to fill.
            if (!m.FromRows)
                continue;
            p.setText(m.Label, QString::number(SumOf(p.Rows, m.Field), 'f', 6));
            // The sum borrows the rule of the column with its field. Under the Text rule nothing
            // is bound, and the number prints with its six decimals.
            for (const TStatColumn& c : spec.Columns)
                if (c.Field == m.Field && c.SumRule.value_or(c.Rule) != TStatRule::Text)
                    BindPrint(r, {m.Label}, statSumPrint(c.SumRule.value_or(c.Rule)));
        }
    if (spec.TitleFromOpener && !heading.Title.isEmpty() && !spec.Labels.Title.isEmpty())
        p.setText(spec.Labels.Title, heading.Title);
    SetStatHeading(p, spec.Labels, heading);
    if (spec.HandFed)
        FeedStatRows(p, spec);
    return p;
}

// Gives FeedByHand two steps, one that writes a row into the cells and one that empties them. Both
// keep their own copy of the cell list, so they do not depend on the specification living on.
void FeedStatRows(TLayoutPrint& p, const TStatLayoutSpec& spec)
{
    // The cells take the row's texts; their print rules and fits act as they print.
    QList<QPair<QString, TStatColumn>> cells;
    // Columns without a field are left out, so their fixed texts survive both filling and
    // clearing.
    for (const TStatColumn& c : spec.Columns)
        if (!c.Field.isEmpty())
            cells << qMakePair(cellName(spec, c), c);
    FeedByHand(
        p,
        [cells](TLayoutPrint& print, int row) {
            for (const auto& [name, c] : cells)
                if (TReportItem* i = print.Report.item(name)) {
                    const QString text = FieldText(print.Rows, row, c.Field);
                    // Emptied first, so a wrapped cell does not gather the lines of the row
                    // before.
                    i->Text.clear();
                    if (c.Wrap)
                        AddRichTextLine(*i, text);
                    else
                        i->Text = text;
                }
        },
        [cells](TLayoutPrint& print) {
            for (const auto& cell : cells)
                if (TReportItem* i = print.Report.item(cell.first))
                    i->Text.clear();
        });
}

// For callers that hold only the labels: all other settings, such as paper code and page counting,
// take the specification's defaults.
void PreviewStatLayout(TLayoutPrint& p, const TStatLabels& labels)
{
    TStatLayoutSpec spec;
    spec.Labels = labels;
    PreviewStatLayout(p, spec);
}

void PreviewStatLayout(TLayoutPrint& p, const TStatLayoutSpec& spec)
{
    TReport& r = p.Report;
    // Custom paper of the designed size; the size itself makes the landscape page.
    r.Page().PaperSize = paper::Custom;
    r.Page().Landscape = false;
    // The print job's title first: the pages carry it.
    if (!spec.JobTitleLabels.isEmpty()) {
        // Joins the texts of the named labels in the order given, passing over those the layout
        // lacks. This comes before a fixed job title, and that before the text of the title label.
        QString title;
        for (const QString& label : spec.JobTitleLabels)
            if (const TReportItem* i = r.item(label))
                title += i->Text;
        r.Def.Title = title;
    } else if (!spec.JobTitle.isEmpty())
        r.Def.Title = spec.JobTitle;
    else if (const TReportItem* t = r.item(spec.Labels.Title))
        r.Def.Title = t->Text;
    // Rendered once: the page count label keeps its place whatever it reads. A layout without the
    // count is rendered by the preview itself.
    if (spec.CountPages) {
        // The count is known only after the pages are made, so the text is put into the prepared
        // pages instead of the definition, which would need a second rendering.
        r.Prepare();
        if (!spec.Labels.TolPage.isEmpty())
            r.SetPreparedText(spec.Labels.TolPage, QStringLiteral(" ") + pageCountText(r.Pages().count()));
    }
    // The busy display ends before the preview opens, whichever kind is shown.
    TDBVarProgress::EndBusy();
    if (spec.Mdi)
        TMVarsForms::ShowPreviewMdi(r, spec.PaperCode);
    else
        TMVarsForms::ShowPreview(r, spec.PaperCode);
}

// Returns null, after a message, when there are no rows; callers must test for that. Otherwise the
// hook "before" gets the filled layout as the last chance to change it ahead of rendering.
TLayoutPrint* ShowStatLayout(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading,
                             const std::function<void(TLayoutPrint&)>& before)
{
    if (rows.count() == 0) {
        TDBVarProgress::EndBusy();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return nullptr;
    }
    TLayoutPrint& p = OpenStatLayout(spec, std::move(rows), heading);
    if (before)
        before(p);
    PreviewStatLayout(p, spec);
    return &p;
}

// Takes out a column's heading, cell and sum, along with the rules at the right edge of the column
// before it. Its own right-hand rules stay, so the freed space joins the column on the left. For
// the first column there is no earlier edge to remove, and an unknown field changes nothing.
void MoveStatColumnOut(TLayoutPrint& p, const TStatLayoutSpec& spec, const QString& field)
{
    const TStatColumn* before = nullptr;
    for (const TStatColumn& c : spec.Columns) {
        if (c.Field == field) {
            for (const QString& item : {headingName(spec, c), cellName(spec, c), sumName(spec, c)})
                p.moveOut(item);
            if (before) {
                p.moveOut(ruleName(*before, true));
                p.moveOut(ruleName(*before, false));
            }
            return;
        }
        before = &c;
    }
}

// Removes one column and shifts a neighbour to the given positions; widths stay as they were. The
// neighbour's heading and cell must exist, while its sum is optional, since only summed columns
// have one.
void ReplaceStatColumn(TLayoutPrint& p, const TStatLayoutSpec& spec, const QString& field, const QString& neighbour,
                       double headingLeft, double cellLeft, double sumLeft)
{
    MoveStatColumnOut(p, spec, field);
    for (const TStatColumn& c : spec.Columns)
        if (c.Field == neighbour) {
            p.Report.item(headingName(spec, c))->Left = headingLeft;
            p.Report.item(cellName(spec, c))->Left = cellLeft;
            if (TReportItem* sum = p.Report.item(sumName(spec, c)))
                sum->Left = sumLeft;
        }
}

} // namespace printing
