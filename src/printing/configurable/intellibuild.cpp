/*
 * Turns a user-composed layout into a printed sales-out document. BuildIntelliReport checks the
 * layout's numbers, then gives RunBuilder a description of the job: the design, the grouped query
 * and two callbacks. The design from IntelliLayout holds an element for every possible column and
 * label, parked off the page, and intelliRules moves the chosen ones into place once the rows are
 * read. It then plans the pages, sums them, binds the texts that change by page and sets up the
 * row feed. What these steps share (table width, font size, page plan, sums, pixel sizes) lives in
 * the TIntelliReport kept with the print, so their order matters.
 */
#include "printing/configurable/intellibuild.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/builders/trpt_fh_member.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/fonts.h"

namespace printing {

namespace {

// Layout and rules find bands by these names, and the two channel names must be the same where the
// sums are filled and where they are read at print time.
const QString kIntelliHeadBand = QStringLiteral("PageHeaderBand");
const QString kIntelliDetailBand = QStringLiteral("DetailBand");
const QString kIntelliFootBand = QStringLiteral("PageFooterBand");
const QString kIntelliNum = QStringLiteral("num");
const QString kIntelliAmt = QStringLiteral("amt");
// Far left of the page: an item here does not show, yet it can still be found by name and filled,
// so no code has to ask whether a column or label was chosen.
constexpr double kIntelliOut = -5000;
// Pixels from the top of the head band: the heading row runs from 71 to 99, with its texts at 79.
constexpr double kIntelliHeadingTop = 79, kIntelliHeadingRowTop = 71, kIntelliHeadingRowBottom = 99;
// Pixels from the top of the foot band: page subtotals lie above 16, grand totals between 16 and
// 40.
constexpr double kIntelliSubLine = 16, kIntelliTotalLine = 40;

// The grouped column list (the sums apart): the registration list of the delivery members and the
// columns the layout's own items read.
QStringList intelliColumns()
{
    // Each field read from the rows by a label or cell must be listed here, or be one of the two
    // sums. The list is also what the query groups by, so a further column can split a line that
    // was summed into one.
    return MemberListC() << "AmtMode_Name" << "Acc_Man" << "Chk_Man" << "Create_Date" << "ReagentType_Name" << "Protect_Month"
                         << "Ware_No";
}

// The field a head or tail label prints after its caption (none for the self-set ones).
const QHash<QString, QString>& intelliLabelFields()
{
    // The label and field names differ in places (lClient_ID prints Client_ID2). Labels that take
    // their value from elsewhere, such as lRptMan, lComTel, l_SumAmt and the page labels, are left
    // out and handled by name in intelliRules.
    static const QHash<QString, QString> fields = {
        {"lClient_ID", "Client_ID2"},         {"lClient_Name", "Client_Name"},   {"lPost_Addr", "Post_Addr"},
        {"lTel", "Tel"},                      {"llinkMan_Name", "linkMan_Name"}, {"lCo_Seller", "Co_Seller"},
        {"lPerOut_Date", "PerOut_Date"},      {"lInvoice_No", "Invoice_No"},     {"lOutBase_No", "OutBase_No"},
        {"lStorePos_Name", "StorePos_Name"},  {"loBizType_Name", "oBizType_Name"}, {"lTrafficMode_Name", "TrafficMode_Name"},
        {"lAmtMode_Name", "AmtMode_Name"},    {"lKeep_Man", "Keep_Man"},         {"lCheck_Man", "Check_Man"},
        {"lOut_Name", "Out_Name"},            {"lChk_Man", "Chk_Man"},           {"lAcc_Man", "Acc_Man"},
        {"lOutRemark", "OutRemark"}};
    return fields;
}

// The wrapping cells, each filled from the field of its own name.
const QStringList& intelliTextCells()
{
    // A name here serves twice: as the query field and, with "l" in front, as the cell. A column
    // added to the layout as a wrapping cell needs its name here too, or the row feed will not
    // fill it.
    static const QStringList cells = {"Material_ID", "SelfDef_No", "Material_Name", "Gen_Name", "Material_Pattern", "Create_Addr",
                                      "Batch_No", "Create_Date", "Valid_Date", "Authorize_No", "ReagentType_Name", "Face_Quali",
                                      "Protect_Month", "Ware_No", "Row_Remark", "CertValidDate"};
    return cells;
}

// Every column key of the lists (剂型 included, whatever the edition).
TIntelliItemLists intelliAllItems() { return TIntelliItemLists::make(SysPara.GoodsTitle, '1'); }

// The band must have been added before. The reference points into the band's item list, so use it
// before the next item is added, which may move the list's storage.
TReportItem& intelliShape(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double left, double top,
                          double width, double height)
{
    TReportItem i = makeItem(ItemKind::Shape, name, left, top, width, height);
    i.Shape = kind;
    TReportBand* b = def.band(band);
    b->Items << i;
    return b->Items.last();
}

// Whole number of a box as typed; false when it is none.
bool intelliWhole(const QString& text, int& value)
{
    bool ok = false;
    // Spaces around the number and a sign are accepted, so "-5" passes. An empty box, "12.5" or a
    // number too large for int fails, and value is then 0.
    value = text.trimmed().toInt(&ok);
    return ok;
}

// For use once IntelliNumberError has passed the layout. Without that check a mistyped box would
// quietly count as 0.
int intelliWholeOr0(const QString& text)
{
    int v = 0;
    return intelliWhole(text, v) ? v : 0;
}

// The width a centred heading in "宋体" of 12 pixels takes.
double intelliTextWidth(const QString& text)
{
    // Measured with the same family and size as the heading labels get in IntelliLayout (9 points,
    // 12 pixels). If one changes, the other must follow or headings drift off centre.
    QFont f(installedFamily(QStringLiteral("宋体")));
    f.setPixelSize(12);
    return std::ceil(QFontMetricsF(f).horizontalAdvance(text));
}

// Parks the label first, so that it stays out of sight unless an entry matches. The first match
// wins and later entries with the same word are ignored. An empty word returns before the search,
// as it would otherwise match an entry whose field is empty.
void intelliPlace(TReport& r, const QString& label, const TIntelliPlaced* entries, int count, const QString& word,
                  const QString& value)
{
    TReportItem* i = r.item(label);
    if (!i)
        return;
    i->Left = kIntelliOut;
    if (word.isEmpty())
        return;
    for (int k = 0; k < count; ++k) {
        const TIntelliPlaced& e = entries[k];
        if (e.Field != word)
            continue;
        i->Left = TMVarsFormat::SafeStrToInt(e.Left);
        i->Top = TMVarsFormat::SafeStrToInt(e.Top);
        i->Text = e.Caption + value;
        return;
    }
}

} // namespace

// For example 210 mm gives 793.695, so 794 pixels, and 5 mm gives 18.8975, so 19.
int IntelliPixels(int mm) { return int(roundHalfEven(mm * kIntelliPixelsPerMm)); }

TIntelliReport* TIntelliReport::Of(const TLayoutPrint* print) { return FormOf<TIntelliReport>(print); }

void TIntelliReport::PlaceHeadItem(const TIntelliSettings& s, const QString& label, const QString& word, const QString& value)
{
    intelliPlace(Print.Report, label, s.Head.data(), TIntelliSettings::HeadCount, word, value);
}

void TIntelliReport::PlaceTailItem(const TIntelliSettings& s, const QString& label, const QString& word, const QString& value)
{
    intelliPlace(Print.Report, label, s.Tail.data(), TIntelliSettings::TailCount, word, value);
}

void TIntelliReport::HideLayoutControls()
{
    // Goes through the keys of the full list, not only those of the current edition, since
    // IntelliLayout made elements for all of them. It must run before the columns are placed, or
    // it would hide them again.
    const TIntelliItemLists all = intelliAllItems();
    for (const QString& key : all.bodyKeys()) {
        if (key.isEmpty())
            continue;
        for (const QString& name : {QStringLiteral("l") + key, QStringLiteral("c") + key, QStringLiteral("hsd") + key,
                                    QStringLiteral("sd") + key})
            if (TReportItem* i = Print.Report.item(name))
                i->Left = kIntelliOut;
    }
}

// Puts the column at NextColLeft and moves that on by the width. RowFontSize and the detail band's
// height must already be set, as both are read here. There is one set of elements per key, so
// placing a key a second time moves them to the new position.
void TIntelliReport::PlaceBodyColumn(const QString& key, const QString& caption, int width)
{
    TReport& r = Print.Report;
    const TIntelliHeading h = IntelliSplitHeading(caption);
    const double detail = r.band(kIntelliDetailBand)->Height;
    int matches = 0;
    if (TReportItem* cell = r.item(QStringLiteral("l") + key)) {
        cell->Left = NextColLeft;
        cell->Width = width;
        cell->OwnFont = true;
        cell->Font.Name = QStringLiteral("Arial Narrow");
        cell->Font.Size = RowFontSize;
        if (cell->Kind == ItemKind::RichText) {
            cell->Top = 0;
            cell->Height = detail - 3;
        } else {
            // A one-line cell is set lower for larger fonts to sit near the middle of the row: top
            // 2 at size 7, 5 at size 8, 7 from size 9 up.
            cell->Top = RowFontSize == 7 ? 2 : RowFontSize == 8 ? 5 : 7;
            // A caption with '@' also carries a fixed text for the cell. It is remembered under
            // the full cell name because the row feed rewrites the cells, and it has to be put
            // back on each row.
            if (caption.contains(QLatin1Char('@'))) {
                cell->Text = h.Data;
                FixedCells.insert(cell->Name, h.Data);
            }
        }
        ++matches;
    }
    if (TReportItem* head = r.item(QStringLiteral("c") + key)) {
        // Centres the heading over the column in whole pixels. With NextColLeft 1, width 61 and a
        // heading 25 wide: 1 + 61 - 30 - 12 = 20.
        head->Top = kIntelliHeadingTop;
        head->Text = h.Heading;
        head->Width = intelliTextWidth(h.Heading);
        head->Left = NextColLeft + width - width / 2 - std::floor(head->Width / 2);
        ++matches;
    }
    // The separators stand on the column's right edge and do not count as matches. The one in the
    // row is a pixel taller than the band, so that the lines of successive rows join.
    if (TReportItem* sep = r.item(QStringLiteral("hsd") + key)) {
        sep->Left = NextColLeft + width;
        sep->Top = kIntelliHeadingRowTop;
    }
    if (TReportItem* sep = r.item(QStringLiteral("sd") + key)) {
        sep->Left = NextColLeft + width;
        sep->Top = 0;
        sep->Height = detail + 1;
    }
    // The table grows only when both cell and heading were found. A key without them takes no
    // room, and the next column starts in the same place.
    if (matches == 2)
        NextColLeft += width;
}

// Needs PageCount and RowsPerPage from the page plan. With 25 rows at 10 a page on 3 pages, it
// sums min(25, 30) = 25 rows. Rows after page 2000 enter neither the page sums nor the totals.
void TIntelliReport::ComputePageSums()
{
    TLayoutPrint& p = Print;
    PageSums.clear();
    const int pages = std::min(PageCount, kMaxSumPages);
    const int rows = std::min(p.Rows.count(), pages * RowsPerPage);
    const TDataRows& data = p.Rows;
    sumPages(PageSums, rows, RowsPerPage,
             {{kIntelliNum, [&data](int row) { return data.number(row, QStringLiteral("PerOut_Num")); }},
              {kIntelliAmt, [&data](int row) { return data.number(row, QStringLiteral("CurOut_Amt")); }}});
    // Totals are the same on every page, so they are written once here, while the page subtotals
    // are bound to the printing of each page. The amount in figures and in words both pass through
    // maskedPrice, so that neither shows a price the other hides.
    const double amount = PageSums.total(kIntelliAmt);
    p.setText(QStringLiteral("lTotalSumNum"), TMVarsFormat::FormatNum(PageSums.total(kIntelliNum)));
    p.setText(QStringLiteral("lTotalSumAmt"), maskedPrice(TMVarsFormat::FormatAmtPlain(amount)));
    p.setText(QStringLiteral("lBigAmt"), maskedPrice(TMVarsFormat::MoneyInCapitals(amount)));
}

TReportDef IntelliLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRep_Intelli"), QStringLiteral("销售出库单"), 2, 2, 11, 10);
    // Positions in this design are pixels at the report's own scale, so the scale must be set for
    // them to agree with the page size in millimetres.
    def.PixelsPerMm = kIntelliPixelsPerMm;
    def.Font.Size = 9;
    def.addBand(BandKind::PageHeader, kIntelliHeadBand, 102);
    def.addBand(BandKind::Detail, kIntelliDetailBand, 35);
    def.addBand(BandKind::PageFooter, kIntelliFootBand, 91);
    for (const QString& band : {kIntelliHeadBand, kIntelliDetailBand, kIntelliFootBand})
        def.band(band)->Color = Qt::white;

    // Head: the page number first (the page labels print its text), the title, the head labels.
    TReportItem& sys = AddLabel(def, kIntelliHeadBand, QStringLiteral("QRSysData1"), 700, 2, 40);
    sys.Kind = ItemKind::SysData;
    sys.SysData = SysDataKind::PageNumber;
    TReportItem& title = AddTitle(def, kIntelliHeadBand, QStringLiteral("lRptTitle"), -5, 751, QStringLiteral("销售出库单"), 16);
    title.OwnFont = true;
    title.Font.Name = QStringLiteral("黑体");
    // The full list, whatever the edition, so the design does not depend on the settings and the
    // rules can look up each element by name.
    const TIntelliItemLists all = intelliAllItems();
    for (const QString& word : all.Head)
        if (!word.isEmpty())
            AddLabel(def, kIntelliHeadBand, IntelliHeadLabel(word), kIntelliOut, 0, 180);
    // The heading row: its lines and left edge; every column's heading and separator.
    intelliShape(def, kIntelliHeadBand, QStringLiteral("QRShapeHeadTop"), ShapeKind::HorzLine, 0, kIntelliHeadingRowTop, 600, 1);
    intelliShape(def, kIntelliHeadBand, QStringLiteral("QRShapeHeadBottom"), ShapeKind::HorzLine, 0, kIntelliHeadingRowBottom, 600, 1);
    intelliShape(def, kIntelliHeadBand, QStringLiteral("QRShapeHeadLeft"), ShapeKind::VertLine, 0, kIntelliHeadingRowTop, 1,
                 kIntelliHeadingRowBottom - kIntelliHeadingRowTop + 1);
    // The row: its left edge and the line under it.
    intelliShape(def, kIntelliDetailBand, QStringLiteral("QRShapeRowLeft"), ShapeKind::VertLine, 0, 0, 1, 36);
    // The values 30, 35 and 36 belong to the default row size. Like the 600 of the table lines,
    // they are replaced in intelliRules by the chosen row size and the real table width.
    intelliShape(def, kIntelliDetailBand, QStringLiteral("QRShapeRowBottom"), ShapeKind::HorzLine, 0, 30, 600, 1);
    for (const TIntelliBodyItem& b : all.Body) {
        if (b.Key.isEmpty())
            continue;
        TReportItem& h = AddLabel(def, kIntelliHeadBand, QStringLiteral("c") + b.Key, kIntelliOut, kIntelliHeadingTop, 40, QString(), Qt::AlignHCenter);
        h.OwnFont = true;
        h.Font.Name = QStringLiteral("宋体");
        h.Font.Size = 9;  // 12 pixels
        // One pixel more than the distance, 99 - 71 + 1 = 29, so that the vertical line covers
        // both horizontal lines and the corners close.
        intelliShape(def, kIntelliHeadBand, QStringLiteral("hsd") + b.Key, ShapeKind::VertLine, kIntelliOut, kIntelliHeadingRowTop, 1,
                     kIntelliHeadingRowBottom - kIntelliHeadingRowTop + 1);
        TReportItem& cell = AddLabel(def, kIntelliDetailBand, QStringLiteral("l") + b.Key, kIntelliOut, 7, 40, QString(), Qt::AlignHCenter);
        // The kind set here decides later how PlaceBodyColumn treats the cell: rich text fills the
        // row's height and wraps, a plain label gets one line at a top chosen by font size.
        if (b.Cell == TIntelliCell::Text) {
            cell.Kind = ItemKind::RichText;
            cell.WordWrap = true;
            cell.Alignment = Qt::AlignHCenter | Qt::AlignTop;
        }
        intelliShape(def, kIntelliDetailBand, QStringLiteral("sd") + b.Key, ShapeKind::VertLine, kIntelliOut, 0, 1, 36);
    }
    // The total rows: subtotals of the page, then the totals with the amount in capital words.
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeSumLeft"), ShapeKind::VertLine, 0, 0, 1, kIntelliTotalLine + 1);
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeSumRight"), ShapeKind::VertLine, 600, 0, 1, kIntelliTotalLine + 1);
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeSubLine"), ShapeKind::HorzLine, 0, kIntelliSubLine, 600, 1);
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeTotalLine"), ShapeKind::HorzLine, 0, kIntelliTotalLine, 600, 1);
    // The two dividers of the total rows wait out of sight until the quantity and amount columns
    // have their places.
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeNumSum"), ShapeKind::VertLine, kIntelliOut, 0, 1, kIntelliTotalLine + 1);
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeAmtSum"), ShapeKind::VertLine, kIntelliOut, 0, 1, kIntelliTotalLine + 1);
    intelliShape(def, kIntelliFootBand, QStringLiteral("QRShapeSumBig"), ShapeKind::VertLine, 55, kIntelliSubLine, 1, kIntelliTotalLine - kIntelliSubLine + 1);
    AddLabel(def, kIntelliFootBand, QStringLiteral("lSubCaption"), 3, 1, 80, QStringLiteral("本页小计："));
    AddLabel(def, kIntelliFootBand, QStringLiteral("lTotalCaption"), 3, 21, 50, QStringLiteral("总计"));
    AddLabel(def, kIntelliFootBand, QStringLiteral("lBigAmt"), 58, 21, 300);
    AddLabel(def, kIntelliFootBand, QStringLiteral("lSumNum"), kIntelliOut, 1, 58, QString(), Qt::AlignRight);
    AddLabel(def, kIntelliFootBand, QStringLiteral("lTotalSumNum"), kIntelliOut, 21, 58, QString(), Qt::AlignRight);
    AddLabel(def, kIntelliFootBand, QStringLiteral("lSumAmt"), kIntelliOut, 1, 80);
    AddLabel(def, kIntelliFootBand, QStringLiteral("lTotalSumAmt"), kIntelliOut, 21, 80);
    for (const QString& word : all.Tail)
        if (!word.isEmpty())
            AddLabel(def, kIntelliFootBand, IntelliTailLabel(word), kIntelliOut, 0, 180);
    TReportItem& tail = AddLabel(def, kIntelliFootBand, QStringLiteral("lTail"), 0, 62, 751);
    tail.Kind = ItemKind::RichText;
    tail.WordWrap = true;
    tail.Height = 30;
    tail.Transparent = false;
    tail.Color = Qt::white;
    return def;
}

// Stops at the first box that fails, in the order of the list below, then checks the column
// widths. The positions of head and tail entries are not checked here; intelliPlace reads them
// with SafeStrToInt.
QString IntelliNumberError(const TIntelliSettings& s)
{
    const QList<QPair<const char*, const QString*>> boxes = {
        {"纸宽", &s.PageWidth},     {"纸长", &s.PageLength},      {"表头长", &s.HeadLength},   {"表尾长", &s.TailLength},
        {"上边距", &s.TopMargin},   {"下边距", &s.BottomMargin},  {"左边距", &s.LeftMargin},   {"右边距", &s.RightMargin},
        {"标题位置", &s.TitleTop},  {"尾注位置", &s.TailTop}};
    int v = 0;
    for (const auto& [name, text] : boxes)
        if (!intelliWhole(*text, v))
            return QString::fromUtf8(name) + QStringLiteral("不是整数，请重新设置！");
    const TIntelliItemLists lists = TIntelliItemLists::current();
    for (int k = 0; k < TIntelliSettings::BodyCount; ++k) {
        // Only columns that will print are checked: an entry without a key in the current lists is
        // skipped, by the same test as in intelliRules. The number in the message is the entry's
        // position, counted from 1 with skipped ones included.
        const TIntelliColumn& col = s.Body[k];
        if (lists.bodyKey(col.Field).isEmpty())
            continue;
        if (!intelliWhole(col.Width, v))
            return QStringLiteral("第%1列的列宽不是整数，请重新设置！").arg(k + 1);
    }
    return {};
}

TIntelliRowSize IntelliRowSize(const QString& word)
{
    // Each entry gives band height, top of the row's bottom line and font size. An unknown or
    // empty word falls back to the default row size.
    static const QHash<QString, TIntelliRowSize> sizes = {{"7号字", {26, 22, 7}},
                                                          {"8号字", {33, 28, 8}},
                                                          {"9号字", {35, 30, 9}},
                                                          {"10号字", {37, 32, 10}},
                                                          {"11号字", {41, 36, 11}}};
    return sizes.value(word, sizes.value(TIntelliSettings::DefaultRowSize()));
}

// Each length is rounded by itself, just as intelliRules rounds them for the page. For a 140 mm
// page with 5 mm margins, head 30 and tail 25: 529 - 19 - 19 - 113 - 94 = 284 pixels, which holds
// 8 rows of 35. A room smaller than one row, or negative, gives 0.
int IntelliRowsPerPage(const TIntelliSettings& s)
{
    const int room = IntelliPixels(intelliWholeOr0(s.PageLength)) - IntelliPixels(intelliWholeOr0(s.TopMargin)) -
                     IntelliPixels(intelliWholeOr0(s.BottomMargin)) - IntelliPixels(intelliWholeOr0(s.HeadLength)) -
                     IntelliPixels(intelliWholeOr0(s.TailLength));
    const int band = IntelliRowSize(s.RowHeight).Band;
    return room < band ? 0 : room / band;
}

namespace {

// Steps 3 to 19 of the build, over the opened rows.
bool intelliRules(TLayoutPrint& p, const TIntelliSettings& s)
{
    // The handlers bound below keep a reference to this state and run while pages print, after
    // this function has returned. The state therefore has to live as long as the print.
    TIntelliReport& f = MakeForm<TIntelliReport>(p);
    TReport& r = p.Report;
    const PrintChoices& c = p.Choices;
    const TIntelliItemLists lists = TIntelliItemLists::current();

    // Head items with the first line's values.
    const QHash<QString, QString>& fields = intelliLabelFields();
    for (const QString& word : lists.Head) {
        const QString label = IntelliHeadLabel(word);
        // The page label and the total amount have no value yet; they are placed after the page
        // plan and the sums.
        if (word.isEmpty() || label == QLatin1String("lPageCount") || label == QLatin1String("l_SumAmt"))
            continue;
        const QString field = fields.value(label);
        f.PlaceHeadItem(s, label, word, field.isEmpty() ? QString() : p.text(field));
    }

    // The table: the row size, then the columns left to right.
    f.NextColLeft = 1;
    // Columns the layout does not use stay where this puts them.
    f.HideLayoutControls();
    const TIntelliRowSize size = IntelliRowSize(s.RowHeight);
    f.RowFontSize = size.Font;
    f.DetailPx = size.Band;
    // Band height and font size go in before the loop over the columns, since PlaceBodyColumn
    // takes cell and separator heights from them.
    r.band(kIntelliDetailBand)->Height = size.Band;
    r.item(QStringLiteral("QRShapeRowBottom"))->Top = size.Line;
    // The order of the entries is the order on paper, left to right. An entry with no key in the
    // current lists is passed over without leaving a gap.
    for (const TIntelliColumn& col : s.Body) {
        const QString key = lists.bodyKey(col.Field);
        if (!key.isEmpty())
            f.PlaceBodyColumn(key, col.Caption, intelliWholeOr0(col.Width));
    }
    // The frame at the table's width.
    const int width = f.NextColLeft;
    // After the loop NextColLeft is the right edge of the last column: columns of 60 and 80
    // starting at 1 give 141. The lines are drawn to that width.
    for (const char* line : {"QRShapeHeadTop", "QRShapeHeadBottom", "QRShapeRowBottom", "QRShapeSubLine", "QRShapeTotalLine"}) {
        TReportItem* i = r.item(QString::fromLatin1(line));
        i->Left = 0;
        i->Width = width;
    }
    r.item(QStringLiteral("QRShapeSumRight"))->Left = width;
    r.item(QStringLiteral("QRShapeRowLeft"))->Height = size.Band + 1;

    // Tail items.
    const QStringList unit =
        SideLookup(QStringLiteral("select Tel,Fax  from cComUnit where ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID});
    for (const QString& word : lists.Tail) {
        const QString label = IntelliTailLabel(word);
        if (word.isEmpty() || label == QLatin1String("lPageCount2"))
            continue;
        // Three tail labels take values from outside the document's rows: the report man from the
        // print choices, telephone and fax from the unit's record. If that lookup gives no row,
        // value() yields an empty text and only the caption prints.
        QString value;
        if (label == QLatin1String("lRptMan"))
            value = c.eRptMan;
        else if (label == QLatin1String("lComTel"))
            value = unit.value(0);
        else if (label == QLatin1String("lComFax"))
            value = unit.value(1);
        else if (const QString field = fields.value(label); !field.isEmpty())
            value = p.text(field);
        f.PlaceTailItem(s, label, word, value);
    }

    // Total rows under the quantity and amount columns.
    const double numEdge = r.item(QStringLiteral("sdPerOut_Num"))->Left;
    // Sums are set off from the quantity column's right edge. With that edge at 300, the quantity
    // sums run from 240 to 298 and the amount sums start at 303. If the quantity column is not
    // chosen, its separator is still at -5000 and the sums stay out of sight with it.
    const double amtEdge = r.item(QStringLiteral("sdCurOut_Amt"))->Left;
    r.item(QStringLiteral("QRShapeNumSum"))->Left = numEdge;
    r.item(QStringLiteral("QRShapeAmtSum"))->Left = amtEdge;
    r.item(QStringLiteral("lSumNum"))->Left = numEdge - 60;
    r.item(QStringLiteral("lTotalSumNum"))->Left = numEdge - 60;
    r.item(QStringLiteral("lSumAmt"))->Left = numEdge + 3;
    r.item(QStringLiteral("lTotalSumAmt"))->Left = numEdge + 3;
    r.item(QStringLiteral("QRShapeHeadLeft"))->Left = r.item(QStringLiteral("QRShapeRowLeft"))->Left - 1;

    // Tail note.
    TReportItem* tail = r.item(QStringLiteral("lTail"));
    tail->Left = 0;
    tail->Top = intelliWholeOr0(s.TailTop);
    tail->Text.clear();
    // Carriage returns are dropped, so a line end stored as two characters leaves a single line
    // feed.
    AddRichTextLine(*tail, QString(s.TailNote).remove(QLatin1Char('\r')));

    // The page in pixels; the report's page in millimetres of those pixels.
    f.PageWidthPx = IntelliPixels(intelliWholeOr0(s.PageWidth));
    // Lengths become whole pixels first and are then turned back into millimetres, so page and
    // bands agree with the row count. A 140 mm page becomes 529 pixels, that is about 139.97 mm.
    f.PageLengthPx = IntelliPixels(intelliWholeOr0(s.PageLength));
    f.MarginPx[0] = IntelliPixels(intelliWholeOr0(s.TopMargin));
    f.MarginPx[1] = IntelliPixels(intelliWholeOr0(s.BottomMargin));
    f.MarginPx[2] = IntelliPixels(intelliWholeOr0(s.LeftMargin));
    f.MarginPx[3] = IntelliPixels(intelliWholeOr0(s.RightMargin));
    f.HeadPx = IntelliPixels(intelliWholeOr0(s.HeadLength));
    f.TailPx = IntelliPixels(intelliWholeOr0(s.TailLength));
    TPageSetup& page = r.Page();
    page.PaperSize = paper::Custom;
    page.WidthMm = f.PageWidthPx / kIntelliPixelsPerMm;
    page.LengthMm = f.PageLengthPx / kIntelliPixelsPerMm;
    page.TopMarginMm = f.MarginPx[0] / kIntelliPixelsPerMm;
    page.BottomMarginMm = f.MarginPx[1] / kIntelliPixelsPerMm;
    page.LeftMarginMm = f.MarginPx[2] / kIntelliPixelsPerMm;
    page.RightMarginMm = f.MarginPx[3] / kIntelliPixelsPerMm;
    // Head and tail take the heights the user set, in place of the design's 102 and 91.
    // IntelliRowsPerPage has already subtracted the same heights.
    r.band(kIntelliHeadBand)->Height = f.HeadPx;
    r.band(kIntelliFootBand)->Height = f.TailPx;

    // Title over the printable width.
    f.TitleWidthPx = int(roundHalfEven(f.PageWidthPx - f.MarginPx[2] - f.MarginPx[3]));
    TReportItem* title = r.item(QStringLiteral("lRptTitle"));
    title->Text = s.Title;
    title->Left = 0;
    title->Top = intelliWholeOr0(s.TitleTop);
    // Title and tail note span the page between its side margins: 794 - 19 - 19 = 756 pixels for
    // 210 mm with 5 mm on each side.
    title->Width = f.TitleWidthPx;
    tail->Width = f.TitleWidthPx;

    // Page plan, page sums and totals.
    if (!handPageState(p.Rows.count(), fitPlanRows(r, IntelliRowsPerPage(s)), p.State))
        return false;
    // Read back from the plan, as fitPlanRows may have its say in the count. ComputePageSums needs
    // these values, so they are stored before it is called.
    f.RowsPerPage = p.State.RowsPerPage;
    f.PageCount = p.State.PageCount;
    f.BlankRows = p.State.BlankRows;
    f.ComputePageSums();
    // Copies the finished text of the total, so it must follow ComputePageSums; the price masking
    // comes along with it.
    f.PlaceHeadItem(s, QStringLiteral("l_SumAmt"), QStringLiteral("总金额"), r.item(QStringLiteral("lTotalSumAmt"))->Text);

    // Page labels: the page number out of sight passes its text on.
    f.PlaceHeadItem(s, QStringLiteral("lPageCount"), QStringLiteral("页码"), QString());
    f.PlaceTailItem(s, QStringLiteral("lPageCount2"), QStringLiteral("页码"), QString());
    r.item(QStringLiteral("QRSysData1"))->Left = kIntelliOut;
    // Parked off the page but still printed, this item notes the page number for the page labels.
    // It is the first item of the head band, so the number is there before lPageCount and
    // lPageCount2 ask for it.
    BindPrint(r, {QStringLiteral("QRSysData1")},
              [&f](TReport& rep, TReportItem&, QString&) { f.PageNoText = QString::number(rep.PageNumber()); });
    BindPrint(r, {QStringLiteral("lPageCount"), QStringLiteral("lPageCount2")}, [&f](TReport&, TReportItem&, QString& text) {
        text = QStringLiteral("第") + f.PageNoText + QStringLiteral("页/共") + QString::number(f.PageCount) + QStringLiteral("页");
    });
    // The subtotal is looked up as each page prints, because one label serves all pages.
    BindPrint(r, {QStringLiteral("lSumNum")}, [&f](TReport& rep, TReportItem&, QString& text) {
        text = TMVarsFormat::FormatNum(f.PageSums.page(kIntelliNum, rep.PageNumber()));
    });
    BindPrint(r, {QStringLiteral("lSumAmt")}, [&f](TReport& rep, TReportItem&, QString& text) {
        text = maskedPrice(TMVarsFormat::FormatAmtPlain(f.PageSums.page(kIntelliAmt, rep.PageNumber())));
    });

    // Rows by hand, blank filler rows to the last page's end.
    FeedByHand(
        p,
        [&f](TLayoutPrint& lp, int row) {
            auto set = [&lp](const char* cell, const QString& text) { lp.setText(QStringLiteral("l") + QString::fromLatin1(cell), text); };
            set("RecNo", QString::number(row + 1));
            for (const QString& field : intelliTextCells())
                if (TReportItem* i = lp.Report.item(QStringLiteral("l") + field)) {
                    // AddRichTextLine adds to what the cell holds, so without clearing, the text
                    // of earlier rows would stay in it.
                    i->Text.clear();
                    AddRichTextLine(*i, lp.text(field, row));
                }
            set("MaterialUnit_Name", lp.text(QStringLiteral("MaterialUnit_Name"), row));
            const double num = lp.Rows.number(row, QStringLiteral("PerOut_Num"));
            const double pack = lp.Rows.number(row, QStringLiteral("Pack_Num"));
            set("PerOut_Num", TMVarsFormat::FormatNum(num));
            set("Out_UnitPrice", maskedPrice(TMVarsFormat::FormatAmtPlain(lp.Rows.number(row, QStringLiteral("Out_UnitPrice")))));
            set("CurOut_Amt", maskedPrice(TMVarsFormat::FormatAmtPlain(lp.Rows.number(row, QStringLiteral("CurOut_Amt")))));
            set("Pack_Num", TMVarsFormat::FormatNum(pack));
            // Whole packs and loose remainder, counted without the sign: a quantity of -25 in
            // packs of 10 gives 2 packs and 5 loose. With a pack size of 0 both cells stay empty,
            // which also avoids the division.
            const double pieces = pack != 0 ? std::floor(std::fabs(num) / pack) : 0;
            set("Jian_Num", pack != 0 ? TMVarsFormat::FormatNum(pieces) : QString());
            set("Odd_Num", pack != 0 ? TMVarsFormat::FormatNum(std::fabs(num) - pieces * pack) : QString());
            // Comes last so that the fixed text wins over anything written to the cell above. The
            // keys are full item names, so the "l" is not added again.
            for (auto it = f.FixedCells.cbegin(); it != f.FixedCells.cend(); ++it)
                lp.setText(it.key(), it.value());
        },
        [](TLayoutPrint& lp) {
            // Filler rows print the same cells as real rows. Each one must be emptied, or the last
            // line of the document would be repeated down the page.
            for (const TIntelliBodyItem& b : intelliAllItems().Body)
                if (!b.Key.isEmpty())
                    lp.setText(QStringLiteral("l") + b.Key, QString());
        });
    return true;
}

} // namespace

// Returns nullptr after a warning if the layout fails a check; otherwise the result is whatever
// RunBuilder returns.
TLayoutPrint* BuildIntelliReport(const TIntelliSettings& s, const PrintChoices& c, const QString& docNo)
{
    // The layout's numbers and its room for a row first: nothing is made when they are wrong.
    if (const QString error = IntelliNumberError(s); !error.isEmpty()) {
        TMVarsMsg::ShowWarning(error);
        return nullptr;
    }
    // Must follow the number check, since IntelliRowsPerPage counts a mistyped box as 0 and could
    // then find room that is not there.
    if (IntelliRowsPerPage(s) < 1) {
        TMVarsMsg::ShowWarning(QStringLiteral("纸长减去页边距、表头长和表尾长后放不下一行，请重新设置！"));
        return nullptr;
    }
    QString number = docNo;
    if (number.isEmpty())
        TMVarsSql::GetSqlValue(QStringLiteral("select ") + SQLLang.TopWord + QStringLiteral(" 1 OutBase_No from aOutMemo where ComUnit_ID=? "),
                               {TDBVarUnit::CurComUnit_ID}, number);

    TBuilderRow row;
    row.Builder = QStringLiteral("TIntelliReport.BuildIntelliReport");
    row.Layout = [] { return IntelliLayout(); };
    row.Query = TQueryForm::B;
    row.Columns = intelliColumns();
    // Lines that agree in all grouped columns print as one row, with quantity and amount added up.
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.LogoHeadBand = kIntelliHeadBand;
    row.LogoFootBand = kIntelliFootBand;
    // The settings are captured by value: the callback is stored in the row and does not depend on
    // the caller's object.
    row.Special = [s](TLayoutPrint& p) { return intelliRules(p, s); };
    // The layout's own margins, not the dialog's.
    row.AfterMargins = [](TLayoutPrint& p) {
        // The form is made by intelliRules, so this relies on Special having run. It writes the
        // margins again from MarginPx, the same pixel values the row count was worked out with;
        // other margins would no longer fit that count.
        const TIntelliReport* f = TIntelliReport::Of(&p);
        TPageSetup& page = p.Report.Page();
        page.TopMarginMm = f->MarginPx[0] / kIntelliPixelsPerMm;
        page.BottomMarginMm = f->MarginPx[1] / kIntelliPixelsPerMm;
        page.LeftMarginMm = f->MarginPx[2] / kIntelliPixelsPerMm;
        page.RightMarginMm = f->MarginPx[3] / kIntelliPixelsPerMm;
    };
    row.TitleLabel = QStringLiteral("lRptTitle");
    row.PaperCode = QStringLiteral("Intelligent");
    return RunBuilder(row, c, QString(), number);
}

void PrintIntelliReport(const PrintChoices& choices, const QString& docNo)
{
    BuildIntelliReport(TIntelliSettings::load(), choices, docNo);
}

} // namespace printing
