/*
 * Builds four sales-out prints that read grouped sales lines and differ in paper and columns. Each
 * has a layout function that makes the report design and a PrintOutStyle function that describes
 * the query, captions and paper in a TBuilderRow and hands it to RunBuilder. The row's Special
 * callback does the work on the opened print. In styles 13, 19 and 20 it first plans the pages,
 * then totals, then binds labels and feeds the rows, since sums, page counts and filler rows all
 * rest on the plan. That plan is kept in the print's State and copied into the form and its Fh
 * part. Style 14 has no such plan and lets its columns read their fields directly.
 */
#include "printing/builders/trpt_outnew_f.h"

#include <QHash>
#include <cmath>
#include <memory>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/builders/deliveryrows.h"
#include "printing/builders/reprintmemory.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// The keys under which ComputeStyleSums reads the quantity and amount totals out of Fh.PageSums.
// They have to match the keys the sums were stored with.
const QString kOnNum = QStringLiteral("num");
const QString kOnAmt = QStringLiteral("amt");

// Latin-1 is enough for the ASCII component and field names. Chinese text must not pass through
// here: columnSpecs decodes the headings as UTF-8 instead.
QString onName(const char* name) { return QString::fromLatin1(name); }

// A label at its own size.
void onSize(TReport& r, TReportItem& item, double size)
{
    // The item's font starts as a copy of the report's font, so anything set on the item's own
    // font before this call is replaced, not just its size.
    item.OwnFont = true;
    item.Font = r.Def.Font;
    item.Font.Size = size;
}

// The band must already have been added, because the pointer from band() is used unchecked. The
// returned reference points into the band's item list, so use it at once: the next item appended
// to that band may move the list and leave the reference dangling.
TReportItem& onShape(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double left, double top,
                     double width, double height)
{
    TReportItem s = makeItem(ItemKind::Shape, name, left, top, width, height);
    s.Shape = kind;
    def.band(band)->Items.append(s);
    return def.band(band)->Items.last();
}

// Starts as an ordinary label and is then turned into wrapping rich text with a fixed height,
// which leaves room for several lines. The returned reference has the same short life as the one
// from onShape.
TReportItem& onRich(TReportDef& def, const QString& band, const QString& name, double left, double top, double width,
                    double height)
{
    TReportItem& i = AddLabel(def, band, name, left, top, width);
    i.Kind = ItemKind::RichText;
    i.Height = height;
    i.WordWrap = true;
    return i;
}

// The tail note into the report's rich text: 10 pt when its second line has text, else 11
// (keepFont: the design's font).
void onTail(TLayoutPrint& p, const QString& label, bool keepFont)
{
    // A layout without this label simply prints no tail note.
    TReportItem* tail = p.Report.item(label);
    if (!tail)
        return;
    tail->Text.clear();
    // Carriage returns go before the split below. With "A\r\n\r\nC" the second line would
    // otherwise be "\r", which is not empty, and the smaller size would be chosen for it.
    const QString text = QString(p.Choices.eTail).remove(QLatin1Char('\r'));
    AddRichTextLine(*tail, text);
    if (keepFont)
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Only the second line decides: "A\nB" prints at 10 pt, while "A", "A\n" and "A\n\nC" all
    // print at 11 pt. The length test must come first, as a one-line note has no lines[1].
    onSize(p.Report, *tail, lines.size() > 1 && !lines[1].isEmpty() ? 10 : 11);
}

} // namespace

// ---- The form ----

TRpt_OutNew_F& TRpt_OutNew_F::Create(TLayoutPrint& print) { return MakeForm<TRpt_OutNew_F>(print); }

TRpt_OutNew_F* TRpt_OutNew_F::Of(const TLayoutPrint* print) { return FormOf<TRpt_OutNew_F>(print); }

// Lets Fh plan the pages and then copies the result into the form. On false nothing is copied, so
// the form's numbers must not be used and the callers give up by returning false themselves.
bool TRpt_OutNew_F::PlanPages(int rowsPerPage, const QStringList& subtotalLabels)
{
    if (!Fh.PlanPages(rowsPerPage, subtotalLabels))
        return false;
    TakePlan();
    return true;
}

// Copies the plan from the print's State into both the form and Fh, so that the two agree.
// PlanPages calls it by itself. A builder that plans some other way, as style 13 does and style 19
// on continuous paper, must call it before it computes sums or reads PageCount.
void TRpt_OutNew_F::TakePlan()
{
    Fh.RowsPerPage = RowsPerPage = Print.State.RowsPerPage;
    // A plan of zero pages counts as one, so page-count texts and last-page tests have at least
    // one page to work with.
    Fh.PageCount = PageCount = std::max(1, Print.State.PageCount);
    Fh.BlankRows = BlankRows = Print.State.BlankRows;
}

void TRpt_OutNew_F::ComputePageSums() { DeliveryTotals(Print, Fh.PageSums); }

// Call it after TakePlan and before FeedDeliveryRows: it makes the totals and then XsshdRow, the
// row object that the feeding uses. Style 13 also copies the texts of the total labels afterwards,
// so the sums cannot be put off until later.
void TRpt_OutNew_F::PrepareXsshdRows()
{
    ComputePageSums();
    // The row's lines at the x of the header's column rules, its cells between them.
    TReport& r = Print.Report;
    // The rule positions are read from the finished design and not repeated as numbers, so a
    // changed column width in the header moves the row's lines with it.
    XsshdRow.Build(r, {QStringLiteral("DetailBandOut"), QStringLiteral("Xsshd"), RuleXOf(r.Def, DeliveryColumnRules()), -2, 25, 6,
                       SalesOutDeliveryCells()});
}

// Needs a finished page plan, since the totals are gathered page by page. Style "19" gets
// quantity, amount and the amount in words; any other style falls to the single label of style 20,
// so a new style needs its own branch here.
void TRpt_OutNew_F::ComputeStyleSums(const QString& style)
{
    // Sums only (no key of the delivery form): the style's own labels below.
    Fh.ComputePageTotals(QStringLiteral("N") + style);
    const double num = Fh.PageSums.total(kOnNum), amount = Fh.PageSums.total(kOnAmt);
    if (style == QLatin1String("19")) {
        Print.setText(QStringLiteral("lTotalSumNumOut_19"), TMVarsFormat::FormatNum(num));
        Print.setText(QStringLiteral("lTotalSumAmtOut_19"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
        Print.setText(QStringLiteral("lBigAmtOut_19"), capitalsText(QString(), amount));
    } else {
        // AskRealSalesAmount later reads this label's text back, as the subtotal or as the amount
        // first shown in its input box. This call therefore has to come before that one.
        Print.setText(QStringLiteral("lTotalOutAmt_20"), maskedPrice(TMVarsFormat::FormatAmtPlain(amount)));
    }
}

// ---- Layouts ----

TReportDef XsshdLayout()
{
    // The delivery sheet with the note's right-hand cells; its footer, every item within the
    // six-row page's 166 px.
    TReportDef def = DeliverySheetLayout(QStringLiteral("QuickRepXSSHD"), QStringLiteral("销售送货单"), true, 171);
    const QString f = QStringLiteral("PageFooterBandOut");
    // The footer's sums are placed by these rule positions. Entries up to x[6] are used below, so
    // the delivery columns need at least seven rules, and a column inserted before the amount
    // would shift which column the sums stand under.
    const QList<double> x = RuleXOf(def, DeliveryColumnRules());
    const double w = x.last();
    // "结算方式" is a character longer than the list's captions: its value gives way.
    if (TReportItem* caption = def.item(QStringLiteral("QRLabelRight1")); caption && def.item(QStringLiteral("lAmtMode_Name"))) {
        TReportItem* value = def.item(QStringLiteral("lAmtMode_Name"));
        // The caption grows to 58 px and the value gives up the difference. With a caption 46 px
        // wide, room is 12: the value starts 12 px further right and is 12 px narrower, so its
        // right edge stays where it was. The line under the value moves its left end by the same
        // amount.
        const double room = 58 - caption->Width;
        caption->Width += room;
        value->Left += room;
        value->Width -= room;
        if (TReportItem* line = def.item(QStringLiteral("QRShapeBox4")))
            line->Left += room;
    }
    onShape(def, f, QString(), ShapeKind::HorzLine, 0, 24, w, 1);
    AddLabel(def, f, QStringLiteral("QRLabel30"), 4, 4, 90, QStringLiteral("合    计"));
    // Runs from 100 to x[3] - 4, so a long amount in words ends short of the quantity total, which
    // starts at x[3] + 2. The sums beside it keep 2 px clear of the column rules on both sides.
    AddLabel(def, f, QStringLiteral("lOutBigAmt"), 100, 4, x[3] - 104);
    AddLabel(def, f, QStringLiteral("lTotalSumNumOut"), x[3] + 2, 4, x[4] - x[3] - 4, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("lTotalSumAmtOut"), x[5] + 2, 4, x[6] - x[5] - 4, QString(), Qt::AlignRight);
    // The customer box covers y 28 to 91. The two lines at 49 and 70 cut it into three strips of
    // 21 px, but only between x 40 and 520, so the caption cell on the left and the signature cell
    // on the right stay undivided.
    onShape(def, f, QString(), ShapeKind::Rectangle, 0, 28, w, 63);
    for (double y : {49.0, 70.0})
        onShape(def, f, QString(), ShapeKind::HorzLine, 40, y, 480, 1);
    for (double lx : {40.0, 112.0, 520.0})
        onShape(def, f, QString(), ShapeKind::VertLine, lx, 28, 1, 63);
    AddLabel(def, f, QStringLiteral("QRLabelSell1"), 4, 40, 34, QStringLiteral("销货"));
    AddLabel(def, f, QStringLiteral("QRLabelSell2"), 4, 60, 34, QStringLiteral("单位"));
    AddLabel(def, f, QStringLiteral("QRLabelName2"), 42, 31, 68, QStringLiteral("名 称"));
    AddLabel(def, f, QStringLiteral("lComUnit_Name"), 116, 31, 400);
    AddLabel(def, f, QStringLiteral("QRLabelAddr2"), 42, 62, 68, QStringLiteral("地址/ 电话"));
    AddLabel(def, f, QStringLiteral("lPost_Addr"), 116, 52, 400);
    AddLabel(def, f, QStringLiteral("lTelOut2"), 116, 73, 400);
    AddLabel(def, f, QStringLiteral("QRLabelArrive"), 524, 31, w - 528, QStringLiteral("到货日期"));
    AddLabel(def, f, QStringLiteral("QRLabelConfirm"), 524, 62, w - 528, QStringLiteral("收货后客户 确认签字"));
    AddLabel(def, f, QStringLiteral("lRptManOut2"), 4, 94, 240, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("QRLabelAudit"), 260, 94, 200, QStringLiteral("审核人："));
    AddLabel(def, f, QStringLiteral("QRLabelSend"), 480, 94, 200, QStringLiteral("发货人："));
    onRich(def, f, QStringLiteral("lTailSHD"), 4, 112, w - 8, 34);
    AddLabel(def, f, QStringLiteral("lWWW1"), 4, 148, 360);
    // The page number ends at 630 and the page count starts at 632, so the two read as one text.
    // The builder binds the number to Fh and fills in the count once the pages are planned.
    AddLabel(def, f, QStringLiteral("QRSysData2"), 540, 148, 90, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, f, QStringLiteral("lOutPageCount"), 632, 148, w - 636);
    return def;
}

TReportDef OutPriceLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOutPrice"), QStringLiteral("价目表"), 10, 10, 5, 5);
    // A4 upright. PrintOutStyle14 sets the margins again after the dialog's, so the margins given
    // to DocumentPage here and the four numbers there should be changed together.
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 297;
    const QString h = QStringLiteral("QRBand1"), d = QStringLiteral("QRBand3"), s = QStringLiteral("QRBand4");
    def.addBand(BandKind::PageHeader, h, 120);
    def.addBand(BandKind::Detail, d, 24);
    def.addBand(BandKind::Summary, s, 150);
    // The column widths below add up to 750 and the table starts at 2, so it ends at 752. A width
    // of 754 leaves the same 2 px on the right and centres the title over the table.
    const double w = 754;
    AddLabel(def, h, QStringLiteral("lClientFax2"), 4, 0, 370);
    AddLabel(def, h, QStringLiteral("llinkMan_Name2"), 380, 0, 370);
    AddTitle(def, h, QStringLiteral("lTitleOut21"), 24, w, QStringLiteral("价目表"));
    AddLabel(def, h, QStringLiteral("lClientName"), 4, 62, 330);
    AddLabel(def, h, QStringLiteral("lPrice_Date"), 340, 62, 200);
    AddLabel(def, h, QStringLiteral("lPrice_No"), 545, 62, 205);
    auto col = [](const char* heading, const QString& text, const char* cell, const char* field, double width,
                  Qt::Alignment align = Qt::AlignLeft) {
        // Each cell is tied to a query field by name, so the rows need no feeding code. The
        // sequence number has an empty field name and gets its text at print time from
        // RecordNumberPrint.
        return TColumnSpec{onName(heading), text, onName(cell), onName(field), width, align, QString(), QString()};
    };
    AddColumns(def, h, 90, d, 2,
               {col("QRLabel60", QStringLiteral("序号"), "QRLabel29", "", 36, Qt::AlignHCenter),
                col("QRLabel1", GoodsNoHeading(), "QRDBText9", "Material_ID", 80),
                col("QRLabel61", GoodsNameHeading(), "QRDBText1", "Material_Name", 160),
                col("QRLabel62", QStringLiteral("规格型号"), "QRDBText2", "Material_Pattern", 110),
                col("QRLabel63", QStringLiteral("单位"), "QRDBText4", "MaterialUnit_Name", 40, Qt::AlignHCenter),
                col("QRLabel64", QStringLiteral("数量"), "QRDBText5", "PerOut_Num", 65, Qt::AlignRight),
                col("QRLabel65", QStringLiteral("单价"), "QRDBText6", "Out_UnitPrice", 70, Qt::AlignRight),
                col("QRLabel66", QStringLiteral("总价"), "QRDBText7", "CurOut_Amt", 85, Qt::AlignRight),
                col("QRLabel67", QStringLiteral("备注"), "QRDBText8", "Row_Remark", 104)});
    // The summary: the capital words, the two sums under their columns, signatures, the unit block.
    onShape(def, s, QString(), ShapeKind::HorzLine, 2, 24, 750, 1);
    // This caption is a placeholder in the design: PrintOutStyle14 prints the amount in words in
    // its place, which is why the label is 420 wide.
    AddLabel(def, s, QStringLiteral("QRLabel2"), 6, 4, 420, QStringLiteral("合    计"));
    // The quantity column starts at 2 + 36 + 80 + 160 + 110 + 40 = 428 and is 65 wide, so its sum
    // stands at 430 with a width of 61. These positions are plain numbers: if a column width above
    // changes, this label and the amount sum at 566 have to be moved by hand.
    AddLabel(def, s, QStringLiteral("QRExpr1"), 430, 4, 61, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("QRExpr2"), 566, 4, 81, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("QRLabelNullSpace"), 652, 4, 40);
    AddLabel(def, s, QStringLiteral("QRLabel68"), 6, 32, 200, QStringLiteral("制单人："));
    AddLabel(def, s, QStringLiteral("QRLabel69"), 380, 32, 200, QStringLiteral("经手人："));
    AddLabel(def, s, QStringLiteral("lPost_Addr1"), 6, 60, 440);
    AddLabel(def, s, QStringLiteral("lPostNo1"), 450, 60, 300);
    AddLabel(def, s, QStringLiteral("lTel1"), 6, 80, 440);
    AddLabel(def, s, QStringLiteral("lFax11"), 450, 80, 300);
    AddLabel(def, s, QStringLiteral("lWeb_Addr1"), 6, 100, 440);
    AddLabel(def, s, QStringLiteral("lE_Mail1"), 450, 100, 300);
    for (const char* spacer : {"QRLabel56", "QRLabel57", "QRLabel58"})
        AddLabel(def, s, onName(spacer), 6, 124, 20);
    return def;
}

namespace {

// A column of the hand-fed sheets: heading label and text, row label, width.
struct OutNewColumn {
    const char* Heading;
    // UTF-8 text. It may be empty for a first column whose heading is known only at run time,
    // which columnSpecs then supplies.
    const char* Text;
    const char* Cell;
    double Width;
    Qt::Alignment Align = Qt::AlignLeft;
};

// The order matters beyond the look of the sheet: Out19Layout finds the quantity at index 4 and
// the amount at index 6 to place the sums under them. The cell names also serve PrintOutStyle19 as
// the list of labels to empty on a filler row. The widths add up to 1040, which with the start at
// 2 fits the sheet's 1044.
const QList<OutNewColumn>& out19Columns()
{
    static const QList<OutNewColumn> columns = {
        {"QRLabelName_19", "药品名称", "lMaterial_Name_19", 200},
        {"QRLabelAddr_19", "产地", "lCreate_Addr_19", 130},
        {"QRLabelPattern_19", "规格", "lMaterial_Pattern_19", 110},
        {"QRLabelUnit_19", "单位", "lMaterialUnit_Name_19", 45, Qt::AlignHCenter},
        {"QRLabelNum_19", "数量", "lPerOut_Num_19", 70, Qt::AlignRight},
        {"QRLabelPrice_19", "单价", "lOut_UnitPrice_19", 75, Qt::AlignRight},
        {"QRLabelAmt_19", "金额", "lCurOut_Amt_19", 90, Qt::AlignRight},
        {"QRLabelRetail_19", "零售价", "lRetail_Price_19", 75, Qt::AlignRight},
        {"QRLabelBatch_19", "批号", "lBatch_No_19", 95},
        {"QRLabelValid_19", "有效期", "lValid_Date_19", 90},
        {"QRLabelJian_19", "件数", "lJian_Num_19", 60, Qt::AlignRight},
    };
    return columns;
}

// The left of a column of a table starting at 2.
double columnLeft(const QList<OutNewColumn>& columns, int index)
{
    // Adds the widths of the columns before the index. For style 19, index 4 gives 2 + 200 + 130 +
    // 110 + 45 = 487; index 0 gives 2. The index must not exceed the number of columns.
    double x = 2;
    for (int i = 0; i < index; ++i)
        x += columns[i].Width;
    return x;
}

// Out20Layout takes index 4 as the amount column, so keep that position when adding columns. The
// first heading is empty because it starts with the goods title from the system settings. A new
// column also makes one more column line, which needs a name in out20RowShapes.
const QList<OutNewColumn>& out20Columns()
{
    static const QList<OutNewColumn> columns = {
        {"QRLabel19", "", "lMaterial_Name", 220},
        {"QRLabel20", "规格/单位", "lMaterial_Pattern", 118},
        {"QRLabel21", "数量", "lPerOut_Num", 60, Qt::AlignRight},
        {"QRLabel22", "供应价", "lOut_UnitPrice", 70, Qt::AlignRight},
        {"QRLabel23", "金额", "lCurOut_Amt", 80, Qt::AlignRight},
        {"QRLabel24", "批号", "lBatch_No", 80},
        {"QRLabel25", "有效期", "lValid_Date", 70},
        {"QRLabel26", "批准文号", "lAuthorize_No", 88},
    };
    return columns;
}

// The row rule and column lines of style 20's detail band, in the order AddColumns makes them.
const QStringList& out20RowShapes()
{
    // Ten names for eight columns: one rule under the row and nine column edges. The filler-row
    // code finds the shapes by these names, so a shape left without one would stay visible on
    // blank rows.
    static const QStringList shapes = {"QRShape59", "QRShape60", "QRShape61", "QRShape95", "QRShape96",
                                       "QRShape97", "QRShape98", "QRShape99", "QRShape100", "QRShape102"};
    return shapes;
}

// Turns a column table into the specs AddColumns takes. The field name stays empty on purpose:
// these cells are filled line by line by the FeedRows callbacks and not from a bound field.
QList<TColumnSpec> columnSpecs(const QList<OutNewColumn>& columns, const QString& firstHeading = QString())
{
    QList<TColumnSpec> specs;
    for (const OutNewColumn& c : columns) {
        // specs is still empty only while the first column is handled, so firstHeading replaces
        // that one heading and the others keep their table text.
        const QString heading = specs.isEmpty() && !firstHeading.isEmpty() ? firstHeading : QString::fromUtf8(c.Text);
        specs << TColumnSpec{onName(c.Heading), heading, onName(c.Cell), QString(), c.Width, c.Align, QString(), QString()};
    }
    return specs;
}

} // namespace

TReportDef Out19Layout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOut_19"), QStringLiteral("销售出库单"), 2, 2, 9.5, 9);
    def.Page.WidthMm = 297;
    // The design length only. PrintOutStyle19 replaces it before planning, either from the rows a
    // page or, on continuous paper, from the number of lines.
    def.Page.LengthMm = 92;
    def.Font.Size = 10;
    const QString h = QStringLiteral("PageHeaderBandOut_19"), d = QStringLiteral("DetailBandOut_19"),
                  f = QStringLiteral("PageFooterBandOut_19");
    def.addBand(BandKind::PageHeader, h, 87);
    def.addBand(BandKind::Detail, d, 24);
    def.addBand(BandKind::PageFooter, f, 123);
    const double w = 1044;
    AddTitle(def, h, QStringLiteral("lTitleOut_19"), 0, w, QStringLiteral("销售出库单"));
    AddLabel(def, h, QStringLiteral("lClient_Name_19"), 4, 28, 330);
    AddLabel(def, h, QStringLiteral("QRLabelDept_19"), 340, 28, 150, QStringLiteral("部门："));
    AddLabel(def, h, QStringLiteral("lRptManOut_19"), 495, 28, 170);
    AddLabel(def, h, QStringLiteral("lPerOut_Date_19"), 670, 28, 180);
    AddLabel(def, h, QStringLiteral("lOutWare_No_19"), 855, 28, 185);
    AddLabel(def, h, QStringLiteral("QRSysDataIn_19"), 855, 46, 80, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, h, QStringLiteral("lInPageCount_19"), 937, 46, 100);
    AddColumns(def, h, 65, d, 2, columnSpecs(out19Columns()));
    // The builder writes the place of origin with AddRichTextLine and picks its size for each
    // line, so the cell must be rich text and not the plain label AddColumns made.
    if (TReportItem* origin = def.item(QStringLiteral("lCreate_Addr_19")))
        origin->Kind = ItemKind::RichText;

    // These come to 487 and 632. Because they are computed from the column table, the page
    // subtotals and the totals stay under their columns when a width changes. The label widths of
    // 66 and 86 do not follow: they are the column widths 70 and 90 less 4.
    const double numLeft = columnLeft(out19Columns(), 4), amtLeft = columnLeft(out19Columns(), 6);
    AddLabel(def, f, QStringLiteral("QRLabelSub_19"), 6, 3, 150, QStringLiteral("本页小计"));
    AddLabel(def, f, QStringLiteral("lSumNumOut_19"), numLeft + 2, 3, 66, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("lSumAmtOut_19"), amtLeft + 2, 3, 86, QString(), Qt::AlignRight);
    onShape(def, f, QString(), ShapeKind::HorzLine, 2, 22, w - 4, 1);
    AddLabel(def, f, QStringLiteral("QRLabelTotal_19"), 6, 25, 60, QStringLiteral("总计"));
    // From 70 to numLeft - 4, that is 483, so the amount in words stops before the quantity total
    // at 489.
    AddLabel(def, f, QStringLiteral("lBigAmtOut_19"), 70, 25, numLeft - 74);
    AddLabel(def, f, QStringLiteral("lTotalSumNumOut_19"), numLeft + 2, 25, 66, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("lTotalSumAmtOut_19"), amtLeft + 2, 25, 86, QString(), Qt::AlignRight);
    onShape(def, f, QString(), ShapeKind::HorzLine, 2, 44, w - 4, 1);
    AddLabel(def, f, QStringLiteral("QRLabelSend_19"), 6, 48, 150, QStringLiteral("发货员"));
    AddLabel(def, f, QStringLiteral("lCheck_Man_19"), 300, 48, 250);
    AddLabel(def, f, QStringLiteral("lOut_Name_19"), 600, 48, 250);
    onRich(def, f, QStringLiteral("lTailOut_19"), 6, 68, w - 12, 52);
    return def;
}

TReportDef Out20Layout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOut_20"), QStringLiteral("销售清单"), 5, 10, 5, 10);
    def.Font.Size = 10;
    const QString h = QStringLiteral("QRBand5"), d = QStringLiteral("QRBand6"), f = QStringLiteral("QRBandZHeOut");
    def.addBand(BandKind::PageHeader, h, 127);
    def.addBand(BandKind::Detail, d, 26);
    def.addBand(BandKind::PageFooter, f, 109);
    const double w = 772;
    AddTitle(def, h, QStringLiteral("lTitleOut"), 0, w, QStringLiteral("销售清单"));
    AddLabel(def, h, QStringLiteral("lClient_NameOut"), 4, 30, 380);
    AddLabel(def, h, QStringLiteral("lPerOut_DateOut"), 390, 30, 180);
    AddLabel(def, h, QStringLiteral("lOutBase_NoOut"), 575, 30, 195);
    AddLabel(def, h, QStringLiteral("lPost_Addr_C"), 4, 50, 380);
    AddLabel(def, h, QStringLiteral("lTel_C"), 390, 50, 180);
    AddLabel(def, h, QStringLiteral("QRSysData3"), 575, 50, 195).Kind = ItemKind::SysData;
    // With a real sales amount asked for, AskRealSalesAmount changes this caption to the tax one
    // and the label beside it then holds the tax.
    AddLabel(def, h, QStringLiteral("QRLabel43"), 390, 70, 90, QStringLiteral("小计:"));
    AddLabel(def, h, QStringLiteral("lSumSmallAmt_20"), 480, 70, 150);
    AddColumns(def, h, 95, d, 2, columnSpecs(out20Columns(), SysPara.GoodsTitle + QStringLiteral("名称/产地/生产厂家")));
    // The cell takes goods name and maker together through AddRichTextLine, at a size chosen for
    // each line, hence rich text.
    if (TReportItem* name = def.item(QStringLiteral("lMaterial_Name")))
        name->Kind = ItemKind::RichText;
    // AddColumns makes the shapes without the names this form needs, so they are named here in the
    // order they were made. The builder looks them up by name to hide and restore them. The test
    // on k stops the naming when the list runs out, leaving further shapes as they are.
    int k = 0;
    for (TReportItem& i : def.band(d)->Items)
        if (i.Kind == ItemKind::Shape && k < out20RowShapes().size())
            i.Name = out20RowShapes().at(k++);

    // The amount column starts at 2 + 220 + 118 + 60 + 70 = 470. The total starts 120 to the left
    // and is 200 wide, so its right edge falls at 550, the right edge of the amount column, with
    // room for long amounts.
    const double amtLeft = columnLeft(out20Columns(), 4);
    AddLabel(def, f, QStringLiteral("QRLabel45"), 6, 4, 60, QStringLiteral("合计:"));
    AddLabel(def, f, QStringLiteral("lTotalOutAmt_20"), amtLeft - 120, 4, 200, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("QRLabel47"), amtLeft + 100, 4, 60, QStringLiteral("总计:"));
    AddLabel(def, f, QStringLiteral("lAllSumAmtOut_20"), amtLeft + 160, 4, 200);
    AddLabel(def, f, QStringLiteral("lRptManOut"), 6, 26, 190, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("QRLabel48"), 200, 26, 180, QStringLiteral("发货人："));
    AddLabel(def, f, QStringLiteral("QRLabel49"), 385, 26, 180, QStringLiteral("复核人："));
    AddLabel(def, f, QStringLiteral("lHandleMan3"), 570, 26, 196, QStringLiteral("提货人："));
    onRich(def, f, QStringLiteral("lTail2"), 6, 48, w - 12, 56);
    return def;
}

// The keys are rows a page. Not every count has an entry (9 and 11 to 16 are missing), so
// PrintOutStyle19 also gives perPageTableLength the design length of 92.
const QMap<int, int>& Out19LengthK()
{
    static const QMap<int, int> k = {{2, 66}, {3, 68}, {4, 70}, {5, 72}, {6, 74}, {7, 77}, {8, 80}, {10, 84}, {17, 100}};
    return k;
}

// The same kind of table for style 20, without an entry for 10 rows. It is used only when the user
// sets the rows a page; otherwise the design length stays.
const QMap<int, int>& Out20LengthK()
{
    static const QMap<int, int> k = {{2, 86}, {3, 88}, {4, 90}, {5, 92}, {6, 95}, {7, 98}, {8, 101}, {17, 127}};
    return k;
}

// ---- Builders ----

namespace {

// The grouped sales-out columns of a style: form B's list, the two sums apart.
TBuilderRow outNewRow(const char* builder, std::function<TReportDef()> layout, const QStringList& columns)
{
    // The query is grouped by the plain columns, so the column list decides what counts as one
    // printed line. A style that lists Batch_No prints a line for each batch, while one without it
    // adds the batches together. Adding a column just to show it can therefore split lines.
    TBuilderRow row;
    row.Builder = onName(builder);
    row.Right = QStringLiteral("B2");
    row.Layout = std::move(layout);
    row.Query = TQueryForm::B;
    row.Columns = columns;
    // The aliases repeat the field names, so captions, cells and SumOf read PerOut_Num and
    // CurOut_Amt as if they were ordinary columns.
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.StockInTitle = false;
    return row;
}

} // namespace

// The delivery sheet. The unnamed second argument is not used, here or in the other three
// builders; the document number alone is passed on. The row is filled first and RunBuilder, called
// last, runs the Special callback on the opened print.
void PrintOutStyle13(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = outNewRow("TZlVar.PrintOutStyle13", &XsshdLayout,
                                {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Out_UnitPrice",
                                 "Client_ID2", "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark",
                                 "TrafficMode_Name", "Co_Seller", "AmtMode_Name", "Pact_No", "Row_Remark"});
    row.Captions = {{QStringLiteral("lClient_NameOut2"), QString(), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut2"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOStorePos_Name"), QStringLiteral("仓库："), QStringLiteral("StorePos_Name")},
                    {QStringLiteral("lOutBase_NoOut2"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lAmtMode_Name"), QString(), QStringLiteral("AmtMode_Name")}};
    row.RptManLabel = QStringLiteral("lRptManOut2");
    row.TitleLabel = QStringLiteral("lTitleOut2");
    row.LogoHeadBand = QStringLiteral("QRBand11");
    row.LogoFootBand = QStringLiteral("PageFooterBandOut");
    row.BrandLabel = QStringLiteral("lWWW1");
    // The statement is built once more just for the reprint memory, without its ordering clause.
    // The match is on the exact text with its spaces, so if the query builder wrote the clause
    // differently it would stay in. The lambda keeps its own copy of the string.
    const QString memorySql = QString(BuilderSql(row, c, QString(), docNo).Sql).remove(QStringLiteral(" order by 1 "));
    row.Special = [memorySql](TLayoutPrint& p) {
        // The reprint memory, as the delivery list keeps it; no A4 reprint is offered for this style.
        ProgramReprintMemory().Remember(memorySql, p.DocNo);
        TRpt_OutNew_F& form = TRpt_OutNew_F::Create(p);
        TReport& r = p.Report;
        // Moved off the left edge of the sheet instead of being deleted, so that code looking the
        // label up by name still finds it.
        if (TReportItem* seller = r.item(QStringLiteral("lCo_Seller")))
            seller->Left = -1000;
        FillDeliveryParties(p, false);
        onTail(p, QStringLiteral("lTailSHD"), false);
        // Continuous paper (page count 2 when capped, so that the sums cover every line), or six
        // rows a page.
        if (p.Choices.cbLinkPage)
            PlanContinuousDelivery(p, true);
        else if (!PlanSixRowDelivery(p))
            return false;
        // Both kinds of planning above work on the print alone, so the form learns the result
        // here. The sums, the page count text and the page number binding below all depend on it.
        form.TakePlan();
        form.PrepareXsshdRows();
        p.setText(QStringLiteral("lOutPageCount"), pageCountText(form.PageCount));
        form.Fh.BindPageNumber(QStringLiteral("QRSysData2"));

        // The totals print on the last page only.
        const QStringList totals = {QStringLiteral("lTotalSumNumOut"), QStringLiteral("lTotalSumAmtOut"),
                                    QStringLiteral("lOutBigAmt")};
        // A copy of the finished totals, taken after PrepareXsshdRows has made them. The print
        // callback blanks the text on earlier pages and needs the full values again for the last
        // one. The labels are used unchecked and must exist in the layout.
        QHash<QString, QString> totalTexts;
        for (const QString& t : totals)
            totalTexts.insert(t, r.item(t)->Text);
        const int pages = form.PageCount;
        BindPrint(r, totals + QStringList{QStringLiteral("QRLabel30")},
                  [totalTexts, pages](TReport& rep, TReportItem& item, QString& text) {
                      // With three pages, pages 1 and 2 print no totals and page 3 prints them.
                      // Using >= keeps the totals on any page beyond the planned count, as can
                      // matter when the real count differs from the plan. A single page always
                      // prints them, with the caption as designed.
                      const bool last = pages <= 1 || rep.PageNumber() >= pages;
                      if (item.Name == QLatin1String("QRLabel30"))
                          text = !last ? QString() : pages > 1 ? QStringLiteral("合 计") : item.Text;
                      else
                          text = last ? totalTexts.value(item.Name) : QString();
                  });
        // Feeding comes last, when the plan, the row object and the print bindings are in place.
        FeedDeliveryRows(p, form.XsshdRow);
        return true;
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("C22");
    RunBuilder(row, c, QString(), docNo);
}

// The price list. It makes no TRpt_OutNew_F and plans no pages: the cells read their fields
// directly, and the callback only adds number formats, font sizes and totals.
void PrintOutStyle14(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = outNewRow("TDBVar.PrintOutStyle14", &OutPriceLayout,
                                {"oBizType_ID", "Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name",
                                 "Material_Pattern", "Create_Addr", "Out_UnitPrice", "Client_ID2", "Client_Name", "PerOut_Date",
                                 "StorePos_Name", "OutBase_No", "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark"});
    row.Captions = {{QStringLiteral("lClientName"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPrice_Date"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lPrice_No"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")}};
    row.SelfDefHeading = QStringLiteral("QRLabel1");
    row.SelfDefText = QStringLiteral("QRDBText9");
    row.TitleLabel = QStringLiteral("lTitleOut21");
    row.LogoHeadBand = QStringLiteral("QRBand1");
    row.LogoFootBand = QStringLiteral("QRBand4");
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        ShowOwnUnitBlock(p, {"lPost_Addr1", "lPostNo1", "lTel1", "lFax11", "lWeb_Addr1", "lE_Mail1", ""});
        ShowClientFax(p, QStringLiteral("lClientFax2"), QStringLiteral("llinkMan_Name2"));
        r.Page().PaperSize = paper::Custom;

        BindPrint(r, {QStringLiteral("QRLabel29")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText5")}, &QuantityPrint);
        BindPrint(r, {QStringLiteral("QRDBText6"), QStringLiteral("QRDBText7")}, AmountPrint());
        // Each pair holds a text length and the point size that goes with it, so a longer name,
        // pattern or remark prints in smaller type to stay inside its column. Keep the lengths
        // rising and the sizes falling.
        BindShrink(r, {QStringLiteral("QRDBText1")}, {{16, 10}, {22, 9}, {26, 8}});
        BindShrink(r, {QStringLiteral("QRDBText2")}, {{11, 10}, {16, 9}, {22, 8}});
        BindShrink(r, {QStringLiteral("QRDBText8")}, {{14, 10}, {20, 9}});
        // The goods number keeps 10 pt once a long one has printed.
        auto goodsNo = std::make_shared<TShrinkRule>(QList<QPair<int, double>>{{8, 10}}, true);
        // The rule remembers from row to row that a long number has printed, so it cannot be
        // rebuilt for each cell. The shared pointer lets all copies of the callback work on that
        // one rule and keeps it alive after this function has returned.
        BindPrint(r, {QStringLiteral("QRDBText9")}, [goodsNo](TReport& rep, TReportItem& item, QString& text) {
            ShrinkFont(rep, item, text.trimmed(), *goodsNo);
        });
        // The sums run over all rows read, so the summary covers the whole document and not the
        // last page. The amount is worked out once for both the figure and the words.
        const double amount = SumOf(p.Rows, QStringLiteral("CurOut_Amt"));
        p.setText(QStringLiteral("QRExpr1"), QString::number(SumOf(p.Rows, QStringLiteral("PerOut_Num"))));
        p.setText(QStringLiteral("QRExpr2"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
        const QString words = capitalsText(QStringLiteral("大写合计："), amount);
        // The words are bound and not set as label text, so the design's caption stays in the item
        // and is replaced only as it prints.
        BindPrint(r, {QStringLiteral("QRLabel2")}, [words](TReport&, TReportItem&, QString& text) { text = words; });
        BindPrint(r, {QStringLiteral("QRLabelNullSpace"), QStringLiteral("QRLabel56"), QStringLiteral("QRLabel57"),
                      QStringLiteral("QRLabel58")},
                  [](TReport&, TReportItem&, QString& text) { text.clear(); });
        return true;
    };
    row.Prepare = true;
    // The design's margins, whatever the dialog's.
    row.AfterMargins = [](TLayoutPrint& p) {
        // The same four margins that OutPriceLayout gives to DocumentPage. The callback runs after
        // the dialog's margins have been applied, so these win.
        TPageSetup& page = p.Report.Page();
        page.TopMarginMm = 10;
        page.BottomMarginMm = 10;
        page.LeftMarginMm = 5;
        page.RightMarginMm = 5;
    };
    row.PaperCode = QStringLiteral("A4");
    RunBuilder(row, c, QString(), docNo);
}

// The wide hand-fed sheet. Batch number and expiry date are among the grouped columns, so goods
// from two batches print as two lines, each with its own quantity and piece count.
void PrintOutStyle19(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = outNewRow("TDBVar.PrintOutStyle19", &Out19Layout,
                                {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Out_UnitPrice",
                                 "Client_ID2", "Client_Name", "PerOut_Date", "OutBase_No", "Create_Addr", "Pack_Num",
                                 "Retail_Price", "Batch_No", "Valid_Date", "Check_Man", "Out_Name"});
    row.Captions = {{QStringLiteral("lClient_Name_19"), QStringLiteral("销往单位："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_Date_19"), QStringLiteral("开票日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutWare_No_19"), QStringLiteral("单据编号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lCheck_Man_19"), QStringLiteral("复核员："), QStringLiteral("Check_Man")},
                    {QStringLiteral("lOut_Name_19"), QStringLiteral("经办人："), QStringLiteral("Out_Name")}};
    row.RptManLabel = QStringLiteral("lRptManOut_19");
    row.RptManCaption = QStringLiteral("开票员：");
    row.TitleLabel = QStringLiteral("lTitleOut_19");
    row.LogoHeadBand = QStringLiteral("PageHeaderBandOut_19");
    row.LogoFootBand = QStringLiteral("PageFooterBandOut_19");
    // The rows-a-page entry counts only for cut sheets. The callback below makes the same choice,
    // so the two conditions must stay alike.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage; };
    row.Special = [](TLayoutPrint& p) {
        TRpt_OutNew_F& form = TRpt_OutNew_F::Create(p);
        TReport& r = p.Report;
        onTail(p, QStringLiteral("lTailOut_19"), false);
        const int lines = p.Rows.count();
        if (p.Choices.cbLinkPage) {
            // One page holding every line, 5 mm shorter than the other continuous forms.
            TPageSetup& page = r.Page();
            page.PaperSize = paper::Custom;
            // The length is worked out from the number of lines times the row height plus header,
            // footer and margins, limited by MaxPageLen. Whether that limit was hit is reported in
            // p.Capped.
            page.LengthMm = stretchLength(lines, r.band(QStringLiteral("DetailBandOut_19"))->Height,
                                          r.band(QStringLiteral("PageHeaderBandOut_19"))->Height +
                                              r.band(QStringLiteral("PageFooterBandOut_19"))->Height,
                                          page.TopMarginMm, page.BottomMarginMm, -5, PrnInfor.MaxPageLen, &p.Capped);
            // Fh.PlanPages is not run on this path. The state is made directly from the stretched
            // page, so TakePlan has to follow to carry it into the form.
            p.State = stretchHandFed(r, lines, false, {});
            form.TakePlan();
        } else {
            const int n = TMVarsFormat::SafeStrToInt(p.Choices.eRowCount_Max);
            // The page length is set before PlanPages, so that the plan is made for the sheet that
            // will really be printed.
            r.Page().LengthMm = perPageTableLength(n, Out19LengthK(), 92);
            if (!form.PlanPages(n))
                return false;
        }
        form.ComputeStyleSums(QStringLiteral("19"));
        form.Fh.BindSubtotals(QStringLiteral("lSumNumOut_19"), QStringLiteral("lSumAmtOut_19"));
        p.setText(QStringLiteral("lInPageCount_19"), pageCountText(form.PageCount));
        form.Fh.BindPageNumber(QStringLiteral("QRSysDataIn_19"));
        // Taken from the column table, so a column added there is also emptied on filler rows. A
        // cell missed here would repeat the text of the last goods line.
        QStringList cells;
        for (const OutNewColumn& col : out19Columns())
            cells << onName(col.Cell);
        // FeedRows gets two callbacks: the first fills the labels from one data line, the second
        // empties them for a filler row. The same label objects serve all rows, so each callback
        // must set everything that can differ.
        form.Fh.FeedRows(
            [](TLayoutPrint& lp, int line) {
                TReport& rep = lp.Report;
                auto set = [&](const char* label, const QString& text) { lp.setText(onName(label), text); };
                const double num = lp.Rows.number(line, QStringLiteral("PerOut_Num"));
                // Whole packs only. Minus 25 at 10 a pack gives 2: the sign is dropped before
                // rounding down, as the floor of -2.5 would be -3. With no pack size the cell
                // stays empty, which also avoids dividing by zero.
                const double pack = lp.Rows.number(line, QStringLiteral("Pack_Num"));
                set("lMaterial_Name_19", lp.text(QStringLiteral("Material_Name"), line));
                set("lMaterial_Pattern_19", lp.text(QStringLiteral("Material_Pattern"), line));
                set("lMaterialUnit_Name_19", lp.text(QStringLiteral("MaterialUnit_Name"), line));
                set("lPerOut_Num_19", TMVarsFormat::FormatNum(num));
                set("lJian_Num_19", pack > 0 ? TMVarsFormat::FormatNum(std::floor(std::fabs(num) / pack)) : QString());
                set("lOut_UnitPrice_19", maskedPrice(TMVarsFormat::FormatAmt(lp.Rows.number(line, QStringLiteral("Out_UnitPrice")))));
                set("lRetail_Price_19", maskedPrice(TMVarsFormat::FormatAmt(lp.Rows.number(line, QStringLiteral("Retail_Price")))));
                set("lCurOut_Amt_19", maskedPrice(TMVarsFormat::FormatAmt(lp.Rows.number(line, QStringLiteral("CurOut_Amt")))));
                TReportItem* origin = rep.item(QStringLiteral("lCreate_Addr_19"));
                // The item still holds the text of the line before, so it is emptied before the
                // new one is added.
                origin->Text.clear();
                const QString maker = lp.text(QStringLiteral("Create_Addr"), line);
                AddRichTextLine(*origin, maker);
                // Sizes go by GBK bytes, where a Chinese character takes two: 11 characters make
                // 22 bytes and print at 9 pt, 12 make 24 and print at 7 pt. The size is set on
                // both outcomes, or a short text after a long one would keep the small type.
                onSize(rep, *origin, gbk::byteLength(maker) <= 22 ? 9 : 7);
                set("lBatch_No_19", lp.text(QStringLiteral("Batch_No"), line));
                set("lValid_Date_19", lp.text(QStringLiteral("Valid_Date"), line));
            },
            [cells](TLayoutPrint& lp) {
                for (const QString& cell : cells)
                    lp.setText(cell, QString());
            });
        return true;
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("297");
    RunBuilder(row, c, QString(), docNo);
}

// Fills the subtotal, total and grand total labels of style 20. Returns false only when the input
// box is not confirmed, and the caller then gives up the print. The Total label must already hold
// its text, since that is copied or offered for editing here.
bool AskRealSalesAmount(TLayoutPrint& p, const TRealAmountLabels& l, double total)
{
    TReport& r = p.Report;
    const TReportItem* totalItem = r.item(l.Total);
    const QString totalText = totalItem ? totalItem->Text : QString();
    // Without the option no question is asked: the subtotal repeats the total, and the grand total
    // and its caption are moved off the sheet.
    if (!p.Choices.cbInRptRealSaleAmt) {
        p.setText(l.Small, totalText);
        p.moveOut(l.All);
        p.moveOut(QStringLiteral("QRLabel47"));
        return true;
    }
    QString value = totalText;
    if (TMVarsMsg::InputBox(QStringLiteral("请输入实际销售金额"), value, QLatin1Char('D'), 9) != 1)
        return false;
    // A blank rate counts as 3 percent.
    const QString rateText = p.Choices.eRptSaleTaxRate.trimmed().isEmpty() ? QStringLiteral("3") : p.Choices.eRptSaleTaxRate;
    // The amount typed in serves only as the base of the tax; the totals still start from the sum
    // of the lines. With lines adding up to 950, 1000 typed in and a rate of 3, the tax is 1000 *
    // 0.01 * 3 = 30, the total prints 950 and the grand total 980.
    const double tax = TMVarsFormat::SafeStrToFloat(value) * 0.01 * TMVarsFormat::SafeStrToFloat(rateText);
    p.setText(QStringLiteral("QRLabel43"), QStringLiteral("小计(税)："));
    p.setText(l.All, maskedPrice(TMVarsFormat::FormatAmt(total + tax)));
    p.setText(l.Total, maskedPrice(TMVarsFormat::FormatAmt(total)));
    p.setText(l.Small, maskedPrice(TMVarsFormat::FormatAmt(tax)));
    return true;
}

// The sales list, with goods name and maker in one cell. The page plan and the question for the
// real sales amount can each end the print, and both come before any row is fed.
void PrintOutStyle20(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = outNewRow("TDBVar.PrintOutStyle20", &Out20Layout,
                                {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Out_UnitPrice",
                                 "Post_Addr", "Tel", "Out_Name", "Client_ID2", "Client_Name", "RefPrice", "Create_Addr",
                                 "Batch_No", "Valid_Date", "Create_Date", "Authorize_No", "PerOut_Date", "StorePos_Name",
                                 "OutBase_No", "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark"});
    row.Captions = {{QStringLiteral("lClient_NameOut"), QStringLiteral("购货单位："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut"), QStringLiteral("日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut"), QStringLiteral("清单编号："), QStringLiteral("OutBase_No")}};
    row.RptManLabel = QStringLiteral("lRptManOut");
    row.TitleLabel = QStringLiteral("lTitleOut");
    row.Title = TTitleRule::T1;
    row.LogoHeadBand = QStringLiteral("QRBand5");
    row.LogoFootBand = QStringLiteral("QRBandZHeOut");
    // The same test decides in the callback whether the entered row count is used. If only one of
    // them is changed, the dialog and the print would disagree on the rows a page.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return ch.cbMaxPrnRow && !ch.cbLinkPage; };
    row.Special = [](TLayoutPrint& p) {
        TRpt_OutNew_F& form = TRpt_OutNew_F::Create(p);
        TReport& r = p.Report;
        const PrintChoices& ch = p.Choices;
        // The address and telephone of the current unit itself, not of the customer. If no row is
        // found, value() returns empty strings and just the captions print.
        const QStringList own =
            SideLookup(QStringLiteral("select Post_Addr,Tel from cComUnit where ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID});
        p.setText(QStringLiteral("lPost_Addr_C"), QStringLiteral("地址：") + own.value(0));
        p.setText(QStringLiteral("lTel_C"), QStringLiteral("电话：") + own.value(1));
        onTail(p, QStringLiteral("lTail2"), true);
        int n = 10;  // paper saving: ten rows on the design length, as many as fit
        // Cut paper with a row limit takes the entered count and a length to match. Otherwise ten
        // rows are planned and the page length is left as designed, on continuous paper too.
        if (!ch.cbLinkPage && ch.cbMaxPrnRow) {
            n = TMVarsFormat::SafeStrToInt(ch.eRowCount_Max);
            r.Page().LengthMm = perPageTableLength(n, Out20LengthK(), 140);
        }
        if (!form.PlanPages(n, {QStringLiteral("lSumSmallAmt_20")}))
            return false;
        // Must stand between the plan and AskRealSalesAmount: it needs the pages, and it writes
        // the total text that the question reads.
        form.ComputeStyleSums(QStringLiteral("20"));
        if (!AskRealSalesAmount(p, {QStringLiteral("lTotalOutAmt_20"), QStringLiteral("lSumSmallAmt_20"), QStringLiteral("lAllSumAmtOut_20")},
                                SumOf(p.Rows, QStringLiteral("CurOut_Amt"))))
            return false;
        if (ch.cbViewReceiveMan)
            p.setText(QStringLiteral("lHandleMan3"), QStringLiteral("收货人："));
        if (ch.cbNotPrnTel)
            r.item(QStringLiteral("lTel_C"))->Visible = false;
        if (ch.cbNotPrnAddr)
            r.item(QStringLiteral("lPost_Addr_C"))->Visible = false;
        // Copied after planning, so the callback prints the final count, such as 页：2/3, without
        // holding on to the form.
        const int pages = form.PageCount;
        BindPrint(r, {QStringLiteral("QRSysData3")}, [pages](TReport& rep, TReportItem&, QString& text) {
            text = QStringLiteral("页：") + QString::number(rep.PageNumber()) + QLatin1Char('/') + QString::number(pages);
        });
        // The heading was set when the layout was made. It is set again as the report starts, so
        // the sheet shows the goods title in force at that moment.
        r.BeforePrint = [](TReport& rep) {
            if (TReportItem* heading = rep.item(QStringLiteral("QRLabel19")))
                heading->Text = SysPara.GoodsTitle + QStringLiteral("名称/产地/生产厂家");
        };
        // Blank filler rows print as empty space: their rule and column lines move out, and back
        // for the next line.
        auto lefts = std::make_shared<QHash<QString, double>>();
        // The positions are noted before any row is fed, because moving a shape out changes its
        // Left. Both callbacks share this one table through the pointer, which outlives the
        // present function.
        for (const QString& shape : out20RowShapes())
            if (const TReportItem* i = r.item(shape))
                lefts->insert(shape, i->Left);
        QStringList cells;
        for (const OutNewColumn& col : out20Columns())
            cells << onName(col.Cell);
        form.Fh.FeedRows(
            [lefts](TLayoutPrint& lp, int line) {
                TReport& rep = lp.Report;
                // Puts the rule and column lines back first, since the row before may have been a
                // filler that moved them out. Without this, goods lines after a filler row would
                // print without their lines.
                for (auto it = lefts->constBegin(); it != lefts->constEnd(); ++it)
                    rep.item(it.key())->Left = it.value();
                auto set = [&](const char* label, const QString& text) { lp.setText(onName(label), text); };
                TReportItem* name = rep.item(QStringLiteral("lMaterial_Name"));
                name->Text.clear();
                const QString nameLine = lp.text(QStringLiteral("Material_Name"), line) + QLatin1Char('/') +
                                         lp.text(QStringLiteral("Create_Addr"), line);
                AddRichTextLine(*name, nameLine);
                // The slash counts too: a name of 8 bytes with no maker makes 9 and prints at 11
                // pt, while the same name with a maker of 4 bytes makes 13 and drops to 7 pt.
                onSize(rep, *name, gbk::byteLength(nameLine) <= 10 ? 11 : 7);
                set("lMaterial_Pattern", lp.text(QStringLiteral("Material_Pattern"), line) + QLatin1Char('/') +
                                             lp.text(QStringLiteral("MaterialUnit_Name"), line));
                set("lPerOut_Num", TMVarsFormat::FormatNum(lp.Rows.number(line, QStringLiteral("PerOut_Num"))));
                set("lOut_UnitPrice", maskedPrice(TMVarsFormat::FormatAmt(lp.Rows.number(line, QStringLiteral("Out_UnitPrice")))));
                set("lCurOut_Amt", maskedPrice(TMVarsFormat::FormatAmt(lp.Rows.number(line, QStringLiteral("CurOut_Amt")))));
                set("lBatch_No", lp.text(QStringLiteral("Batch_No"), line));
                onSize(rep, *rep.item(QStringLiteral("lBatch_No")), 11);
                set("lValid_Date", lp.text(QStringLiteral("Valid_Date"), line));
                set("lAuthorize_No", lp.text(QStringLiteral("Authorize_No"), line));
            },
            [cells, lefts](TLayoutPrint& lp) {
                for (const QString& cell : cells)
                    lp.setText(cell, QString());
                // The second half of the exchange with the fill callback: the shapes go out for a
                // filler row, and the saved positions bring them back on the next goods line.
                for (auto it = lefts->constBegin(); it != lefts->constEnd(); ++it)
                    lp.moveOut(it.key());
            });
        return true;
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("24×14cm");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
