/*
 * Turns a declared list into a banded A4 report and prints it over rows the caller has already
 * read. StatListLayout places titles, headings, cells, summary labels and footer as items of a
 * TReportDef, which a form may extend, for instance with AddSplitTitle. OpenStatList then joins
 * that layout with the rows, sets the texts and sums, binds the print rules, prepares twice to
 * learn the page count and opens the preview. Layout and opening meet only through item names
 * built from the spec's name, prefix and fields, so both must get the same spec.
 */
#include "printing/builders/statlists.h"

#include <memory>

#include "core/operator.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

constexpr double kListHeadPx = 96;
// The headings start 70 px down the 96 px header, which leaves them 26 px above the first detail
// line.
constexpr double kListHeadingTopPx = 70;
constexpr double kListRowPx = 22;
constexpr double kListSumLinePx = 24;
constexpr double kListFootPx = 26;
constexpr double kListLeftPx = 2;

QString listBand(const TStatListSpec& s, const char* part) { return s.Name + QString::fromLatin1(part); }

// The left edge and width of the column of a field (the first column when none has it).
double listColumnLeft(const QList<TColumnSpec>& columns, const QString& field, double& width)
{
    // Adds up the widths before the match: with columns of 40, 100 and 60 px the third starts at 2
    // + 40 + 100 = 142. An unknown field falls back to the first column, or to a width of 60 when
    // the table is empty.
    double left = kListLeftPx;
    for (const TColumnSpec& c : columns) {
        if (c.Field == field) {
            width = c.Width;
            return left;
        }
        left += c.Width;
    }
    width = columns.isEmpty() ? 60 : columns.first().Width;
    return kListLeftPx;
}

} // namespace

TColumnSpec StatListColumn(const QString& prefix, const QString& headingName, const QString& heading, const char* field,
                           double width, Qt::Alignment align)
{
    const QString f = QString::fromLatin1(field);
    // With prefix "X" and field "CurIn_Amt" the heading becomes "lCurIn_AmtTitleX" and the cell
    // "XCurIn_Amt". StatCells builds cell names the same way, so rules bound through it find these
    // cells.
    const QString name = headingName.isEmpty() ? QStringLiteral("l") + f + QStringLiteral("Title") + prefix : headingName;
    return {name, heading, prefix + f, f, width, align, QString(), QString()};
}

TColumnSpec StatListRowNo(const QString& prefix, const QString& cell)
{
    // The empty field marks this column as the row number: BindStatListFrame binds
    // RecordNumberPrint by it, and OpenStatList leaves it out of the fields it collects.
    return {QStringLiteral("lxhTitle") + prefix, QStringLiteral("序号"), cell.isEmpty() ? prefix + QStringLiteral("xh") : cell,
            QString(), 40, Qt::AlignHCenter, QString(), QString()};
}

TReportDef StatListLayout(const TStatListSpec& s)
{
    TReportDef def = s.Landscape ? A4LandscapePage(s.Name, s.Title, 10, 10, 8, 8) : A4PortraitPage(s.Name, s.Title, 10, 10, 8, 8);
    def.Font.Name = QStringLiteral("宋体");
    def.Font.Size = s.FontSize;
    // AddSplitTitle looks up the header by the layout name plus "Head", so this suffix must stay
    // the same in both places.
    const QString head = listBand(s, "Head"), detail = listBand(s, "Detail");
    const QString sum = listBand(s, "Sum"), foot = listBand(s, "Foot");
    def.addBand(BandKind::PageHeader, head, kListHeadPx);
    def.addBand(BandKind::Detail, detail, kListRowPx);
    if (!s.Summary.isEmpty())
        def.addBand(BandKind::Summary, sum, kListSumLinePx * s.Summary.size());
    def.addBand(BandKind::PageFooter, foot, kListFootPx);
    // The printable width in pixels: 210 - 16 = 194 mm upright or 297 - 16 = 281 mm wide. The 16
    // is the two 8 mm side margins passed above and must change with them.
    const double width = ((s.Landscape ? 297 : 210) - 16) * def.PixelsPerMm;
    // A list without a title label gets none here; its form can add a title in two halves with
    // AddSplitTitle.
    if (!s.Labels.Title.isEmpty()) {
        TReportItem& title = AddTitle(def, head, s.Labels.Title, 4, width, s.Title);
        title.Font.Name = QStringLiteral("黑体");
    }
    // Starting at a quarter of the width and running for half of it centres the rule under the
    // title.
    TReportItem rule = makeItem(ItemKind::Shape, s.Name + QStringLiteral("TitleRule"), width / 4, 32, width / 2, 5);
    rule.Shape = ShapeKind::TopAndBottom;
    def.band(head)->Items << rule;
    if (!s.Labels.ComName.isEmpty())
        AddLabel(def, head, s.Labels.ComName, 4, 46, width * 0.4, QStringLiteral("单位名称："));
    // Unit, period and store share one line, split at 40% and 75% of the width. The period has no
    // designed text and stays blank until the opener sets it.
    if (!s.Labels.StatDate.isEmpty())
        AddLabel(def, head, s.Labels.StatDate, width * 0.4, 46, width * 0.35);
    if (!s.Labels.StorePos.isEmpty())
        AddLabel(def, head, s.Labels.StorePos, width * 0.75, 46, width * 0.25 - 4, QStringLiteral("仓库："), Qt::AlignRight);
    AddColumns(def, head, kListHeadingTopPx, detail, kListLeftPx, s.Columns);
    // The summary keeps the column grid: the edges down its lines and a rule below.
    if (!s.Summary.isEmpty()) {
        // The pointer is taken after the last addBand, so no later band can move what it points
        // to.
        TReportBand* band = def.band(sum);
        auto rule = [band](ShapeKind kind, double left, double top, double w, double h) {
            TReportItem r = makeItem(ItemKind::Shape, QString(), left, top, w, h);
            r.Shape = kind;
            band->Items << r;
        };
        // Each 2 px line is centred on a column edge: widths 40 and 100 give lines at 1, 41 and
        // 141. After the loop x is the table's right edge, which closes the grid and sets the
        // length of the bottom rule.
        double x = kListLeftPx;
        for (const TColumnSpec& c : s.Columns) {
            rule(ShapeKind::VertLine, x - 1, 0, 2, band->Height);
            x += c.Width;
        }
        rule(ShapeKind::VertLine, x - 1, 0, 2, band->Height);
        rule(ShapeKind::HorzLine, kListLeftPx, band->Height - 1, x - kListLeftPx, 2);
    }
    for (int line = 0; line < s.Summary.size(); ++line) {
        const TStatSumLine& l = s.Summary[line];
        // Lines are 24 px apart, so their labels start at 3, 27, 51 and so on, within the band
        // height reserved above.
        const double top = 3 + line * kListSumLinePx;
        AddLabel(def, sum, l.CaptionLabel, 4, top, 200, l.Caption);
        for (const TStatSum& m : l.Sums) {
            double w = 0;
            // A sum takes its place from its column, inset 2 px on both sides. A field missing
            // from the table puts the sum under the first column, so the names must match.
            const double left = listColumnLeft(s.Columns, m.Field, w);
            AddLabel(def, sum, m.Label, left + 2, top, w - 4, QString(), Qt::AlignRight);
        }
    }
    // BindStatListFrame finds this label by the same "lPage" + prefix. It ends at 94 px, where the
    // page count begins, so the two read as one text.
    AddLabel(def, foot, QStringLiteral("lPage") + s.Prefix, 4, 4, 90);
    if (!s.Labels.TolPage.isEmpty())
        AddLabel(def, foot, s.Labels.TolPage, 94, 4, 130);
    if (!s.Labels.RptMan.isEmpty())
        AddLabel(def, foot, s.Labels.RptMan, width * 0.4, 4, width * 0.3, QStringLiteral("制表人："));
    if (!s.Labels.RptDate.isEmpty())
        AddLabel(def, foot, s.Labels.RptDate, width * 0.7, 4, width * 0.3 - 4, QStringLiteral("制表日期："), Qt::AlignRight);
    return def;
}

void AddSplitTitle(TReportDef& def, const QString& leftName, const QString& leftText, const QString& rightName,
                   const QString& rightText)
{
    const QString head = def.Name + QStringLiteral("Head");
    // Half the printable width; on an upright page with 8 mm side margins that is 97 mm. The left
    // half is aligned right and the right half left, so the texts meet there whatever their
    // lengths.
    const double middle = (def.Page.WidthMm - def.Page.LeftMarginMm - def.Page.RightMarginMm) * def.PixelsPerMm / 2;
    // The left label is finished before the second AddTitle, because adding an item may move the
    // earlier ones and leave this reference dangling.
    TReportItem& left = AddTitle(def, head, leftName, 4, middle, leftText);
    left.Alignment = Qt::AlignRight;
    left.Font.Name = QStringLiteral("黑体");
    TReportItem& right = AddTitle(def, head, rightName, 4, middle, rightText);
    right.Left = middle;
    right.Alignment = Qt::AlignLeft;
    right.Font.Name = QStringLiteral("黑体");
}

TStatListHeading StatListHeading(const QString& title, const QString& unitName, const QString& period,
                                 const QString& storeName, const QString& maker, const QString& reportDate)
{
    TStatListHeading h;
    h.Title = title;
    h.ComName = QStringLiteral("单位名称：") + unitName;
    h.StatDate = period;
    // A name of blanks only counts as no store; any other name is printed as given, untrimmed.
    h.StorePos = storeName.trimmed().isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + storeName;
    h.RptMan = QStringLiteral("制表人：") + maker;
    h.RptDate = QStringLiteral("制表日期：") + reportDate;
    return h;
}

QStringList StatCells(const QString& prefix, std::initializer_list<const char*> fields)
{
    QStringList cells;
    for (const char* f : fields)
        cells << prefix + QString::fromLatin1(f);
    return cells;
}

TItemHandler StatAmountPrint(TPriceRight right)
{
    // The operator's right is read each time a value prints, not when the rule is bound. A right
    // other than Purchase or Retail never masks. The incoming text is parsed as a number, so the
    // rule also suits sums set as plain digits such as "1234.500000".
    return [right](TReport&, TReportItem&, QString& text) {
        const bool held = right == TPriceRight::Purchase ? CurOperator.Power_P1
                          : right == TPriceRight::Retail ? CurOperator.Power_P2
                                                         : true;
        text = held ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
    };
}

void StatDatePrint(TReport& report, TReportItem& item, QString& text)
{
    // Replaces the text with the field as FieldText gives it for the current row. Record numbers
    // count from 1 and rows from 0, hence the - 1; without data or outside the rows the text stays
    // as it was.
    if (report.Data && report.RecordNumber() > 0 && report.RecordNumber() <= report.Data->count())
        text = FieldText(*report.Data, report.RecordNumber() - 1, item.Field);
}

void BindConsignmentRules(TReport& report, const QString& prefix, const QList<QPair<int, double>>& bigTypeFit)
{
    // The summary labels of a consignment list must be named this way, e.g. "lSumCurIn_AmtX" for
    // prefix "X", or their sums miss the format and the mask of their columns. The prefix is
    // captured by reference, so this helper must not outlive the call.
    auto sum = [&prefix](const char* field) { return QStringLiteral("lSum") + QString::fromLatin1(field) + prefix; };
    BindPrint(report, StatCells(prefix, {"PerOut_Num", "Remain_Num"}) << sum("PerOut_Num") << sum("Remain_Num"), QuantityPrint);
    BindPrint(report, StatCells(prefix, {"CurIn_Amt"}) << sum("CurIn_Amt"), StatAmountPrint(TPriceRight::Purchase));
    BindPrint(report, StatCells(prefix, {"CurOut_Amt"}) << sum("CurOut_Amt"), StatAmountPrint(TPriceRight::Retail));
    BindShrink(report, StatCells(prefix, {"MaterialBigType_Name"}), bigTypeFit);
}

void BindStatListFrame(TReport& report, const TStatListSpec& spec)
{
    // Row numbers come from the print position, not from the data, so columns are picked by their
    // empty field, whatever their cell is called.
    for (const TColumnSpec& c : spec.Columns)
        if (c.Field.isEmpty())
            BindPrint(report, {c.Cell}, RecordNumberPrint);
    BindPrint(report, {QStringLiteral("lPage") + spec.Prefix}, [](TReport& r, TReportItem&, QString& text) {
        text = pageNumberText(1, r.PageNumber(), 0);
    });
}

TLayoutPrint* OpenStatList(const TStatListSpec& spec, const TReportDef& layout, TDataRows rows, const TStatListHeading& heading,
                           const std::function<void(TLayoutPrint&)>& rules)
{
    // Checked before anything is created, so an empty result leaves no kept layout behind, and the
    // busy state ends before the message appears.
    if (rows.count() == 0) {
        TDBVarProgress::EndBusy();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return nullptr;
    }
    // The print lives on the heap and is held by KeptLayouts, because the report points into it
    // and the preview may outlast this call.
    auto kept = std::make_shared<TLayoutPrint>();
    KeptLayouts() << kept;
    TLayoutPrint& p = *kept;
    p.Builder = spec.Name;
    p.TitleLabel = spec.Labels.Title;
    p.Report.Def = layout;
    p.Rows = std::move(rows);
    QStringList fields;
    for (const TColumnSpec& c : spec.Columns)
        if (!c.Field.isEmpty())
            fields << c.Field;
    SpellFields(p.Rows, fields);
    // The report refers to the rows inside the kept print, so they must be moved there before this
    // address is taken.
    p.Report.Data = &p.Rows;
    TReport& r = p.Report;

    // Only the labels the layout has: an empty name would find an unnamed rule.
    auto set = [&p](const QString& label, const QString& text) {
        if (!label.isEmpty())
            p.setText(label, text);
    };
    if (spec.TitleFromOpener && !heading.Title.isEmpty())
        set(spec.Labels.Title, heading.Title);
    set(spec.Labels.ComName, heading.ComName);
    set(spec.Labels.StatDate, heading.StatDate);
    set(spec.Labels.StorePos, heading.StorePos);
    set(spec.Labels.RptMan, heading.RptMan);
    set(spec.Labels.RptDate, heading.RptDate);
    // Set after the standard labels, so a label named here as well ends up with this text.
    for (const auto& [label, text] : heading.More)
        set(label, text);
    // The sums as numbers: the rules format and mask them as their columns.
    for (const TStatSumLine& line : spec.Summary)
        for (const TStatSum& m : line.Sums)
            if (m.FromRows)
                p.setText(m.Label, QString::number(SumOf(p.Rows, m.Field), 'f', 6));
    // The form's rules run after the texts, sums and frame rules are in place, so they can still
    // adjust them, and before the first Prepare, so that pagination sees their changes.
    BindStatListFrame(r, spec);
    if (rules)
        rules(p);

    // Custom paper of the designed size; the size itself makes a landscape page.
    TPageSetup& page = r.Page();
    page.PaperSize = paper::Custom;
    page.Landscape = false;
    // The first pass only finds out how many pages there are. The count is then written into its
    // label, and the second pass makes the pages again with that text on them.
    r.Prepare();
    set(spec.Labels.TolPage, QStringLiteral(" ") + pageCountText(r.Pages().count()));
    r.Prepare();
    if (spec.PreviewTitleLabels.isEmpty()) {
        r.Def.Title = spec.PreviewTitle;
    } else {
        // Joins the current texts without a separator, so "代销商品" and "销售明细表" give "代销商品销售明细表".
        // Texts set by the opener or the form count, and labels the layout lacks are skipped.
        QString title;
        for (const QString& label : spec.PreviewTitleLabels)
            if (const TReportItem* i = r.item(label))
                title += i->Text;
        r.Def.Title = title;
    }
    TDBVarProgress::EndBusy();
    if (spec.Mdi)
        TMVarsForms::ShowPreviewMdi(r, spec.PaperCode);
    else
        TMVarsForms::ShowPreview(r, spec.PaperCode);
    // KeptLayouts still owns the print, so the caller may use this pointer but must not delete it.
    return &p;
}

} // namespace printing
