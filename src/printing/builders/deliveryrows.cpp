/*
 * Lays out and fills a delivery sheet whose detail rows are ruled cells created at run time. A
 * layout is declared first with named column rules; the x positions of those rules then become the
 * borders between which TDeliveryRow makes one label per column. A length plan, continuous or
 * fixed rows, sets the page state in the print, and the totals read that state, so they have to
 * come after it. Feeding then wraps the report's handlers, so that each row asked for fills the
 * same labels again.
 */
#include "printing/builders/deliveryrows.h"

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// The length plans look the bands up by these names again, so the layout and the plans have to go
// on sharing the constants.
const QString kSheetHead = QStringLiteral("QRBand11");
const QString kSheetTitle = QStringLiteral("TitleBand1");
const QString kSheetDetail = QStringLiteral("DetailBandOut");
const QString kSheetFoot = QStringLiteral("PageFooterBandOut");
constexpr double kSheetHeadPx = 148, kSheetTitlePx = 7, kSheetDetailPx = 24;
// Continuous paper counts the bands at this many pixels a millimetre.
constexpr double kSheetStretchPxPerMm = 3.778;

// The sheet's column rules and their x (pixels): name, model, unit, quantity, price, amount, remark.
const QList<std::pair<const char*, double>>& sheetRules()
{
    // Neighbouring entries bound a column, so eight rules make seven columns. Keep them in rising
    // x: the first and last are taken as the outer borders, and the last x, 753, is also the width
    // of the whole sheet.
    static const QList<std::pair<const char*, double>> rules = {{"QRShape89", 0},   {"QRShape90", 220}, {"QRShape116", 340},
                                                                 {"QRShape91", 390}, {"QRShape94", 460}, {"QRShape95", 530},
                                                                 {"QRShape96", 620}, {"QRShape97", 753}};
    return rules;
}

} // namespace

// The band must already be in the definition, since it is used unchecked. The reference returned
// points into the band's item list, so use it before anything more is added there.
TReportItem& AddRule(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double left, double top,
                     double length)
{
    const bool vertical = kind == ShapeKind::VertLine;
    // The length runs along the rule and the other side is 2 pixels: a vertical rule of length 48
    // is 2 wide and 48 high.
    TReportItem r = makeItem(ItemKind::Shape, name, left, top, vertical ? 2 : length, vertical ? length : 2);
    r.Shape = kind;
    def.band(band)->Items.append(r);
    return def.band(band)->Items.last();
}

// Gives one x per name in the order of the names. A rule the layout lacks yields 0 instead of
// being left out, so the later positions keep their index.
QList<double> RuleXOf(const TReportDef& def, const QStringList& rules)
{
    QList<double> x;
    // The cast only serves to call item() on a const definition; nothing is changed through it.
    TReportDef& d = const_cast<TReportDef&>(def);
    for (const QString& name : rules) {
        const TReportItem* i = d.item(name);
        x << (i ? i->Left : 0.0);
    }
    return x;
}

// Turns one field into cell text by the cell's kind. Only amounts obey NonePrice and come out
// empty; quantities are printed either way.
QString DeliveryCellText(const TDeliveryCell& cell, const TDataRows& rows, int row)
{
    switch (cell.Value) {
    case TCellValue::Text: return FieldText(rows, row, cell.Field);
    case TCellValue::Number: return TMVarsFormat::FormatNum(rows.number(row, cell.Field));
    case TCellValue::Amount: return PrnInfor.NonePrice ? QString() : TMVarsFormat::FormatAmt(rows.number(row, cell.Field));
    }
    return {};
}

void TDeliveryRow::Build(TReport& report, const TDeliveryRowSpec& spec)
{
    BuildWith(spec, [&](int k, double x) { AddRowLine(report, k, x); },
              [&](int k, double left, double right) { AddRowCell(report, k, left, right); });
}

// Walks the rules, then the gaps between them, and leaves the making of each item to the two
// callbacks, which number from 1. Building again forgets the names collected earlier but does not
// remove their items from the report.
void TDeliveryRow::BuildWith(const TDeliveryRowSpec& spec, const std::function<void(int k, double x)>& line,
                             const std::function<void(int k, double leftRule, double rightRule)>& cell)
{
    // The copy comes before the callbacks because AddRowLine and AddRowCell read Spec, not the
    // argument.
    Spec = spec;
    Cells.clear();
    Lines.clear();
    for (int k = 1; k <= spec.RuleX.size(); ++k)
        line(k, spec.RuleX[k - 1]);
    // Cell k needs rule k + 1 on its right, so surplus cells are dropped: eight rules give at most
    // seven cells, the last between RuleX[6] and RuleX[7].
    for (int k = 1; k <= spec.Cells.size() && k < spec.RuleX.size(); ++k)
        cell(k, spec.RuleX[k - 1], spec.RuleX[k]);
}

TReportItem& TDeliveryRow::AddRowLine(TReport& report, int k, double x)
{
    TReportItem line = makeItem(ItemKind::Shape, Spec.Prefix + QStringLiteral("Line%1").arg(k), x, Spec.LineTop, 2,
                                Spec.LineHeight);
    line.Shape = ShapeKind::VertLine;
    line.PenWidth = 1;
    Lines << line.Name;
    return report.createItem(Spec.Band, line);
}

// Makes the label of column k, two pixels clear of each rule: rules at 0 and 220 give left 2 and
// width 216. Spec must be set already, as BuildWith does.
TReportItem& TDeliveryRow::AddRowCell(TReport& report, int k, double leftRule, double rightRule)
{
    const TDeliveryCell& c = Spec.Cells.at(k - 1);
    TReportItem cell = makeItem(ItemKind::Label, Spec.Prefix + QStringLiteral("Cell%1").arg(k), leftRule + 2, Spec.CellTop,
                                rightRule - leftRule - 4, 17);
    cell.Transparent = true;
    // The cell gets a font of its own because Fill changes its size from row to row.
    cell.OwnFont = true;
    cell.Font = report.Def.Font;
    cell.Font.Size = c.Size;
    cell.Alignment = c.Place == TCellPlace::Centred ? Qt::AlignHCenter
                     : c.Place == TCellPlace::BeforeRight ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    // Pads with empty names so that Cells[k - 1] belongs to column k even when a callback skipped
    // an earlier column; Fill relies on that index to find the matching spec.
    while (Cells.size() < k)
        Cells << QString();
    Cells[k - 1] = cell.Name;
    return report.createItem(Spec.Band, cell);
}

// Reuses the same labels for every row, finding them by name each time; a column whose label is
// not in the report is passed over.
void TDeliveryRow::Fill(TReport& report, const TDataRows& rows, int row) const
{
    for (int k = 1; k <= Cells.size(); ++k) {
        TReportItem* i = report.item(Cells[k - 1]);
        if (!i)
            continue;
        const TDeliveryCell& c = Spec.Cells.at(k - 1);
        // The text is set first because the size below is measured from it. The limit counts GBK
        // bytes, two to a Chinese character: with a limit of 20, ten characters keep the normal
        // size and eleven (22 bytes) take the long one.
        i->Text = DeliveryCellText(c, rows, row);
        // Each row decides its own cell's size: a long name never shrinks its neighbour, nor the rows after it.
        i->Font.Size = c.LongAbove > 0 && gbk::byteLength(i->Text) > c.LongAbove ? c.LongSize : c.Size;
    }
}

// Empties the texts for a blank row and leaves the font sizes alone, since Fill sets both again on
// the next real row.
void TDeliveryRow::Clear(TReport& report) const
{
    for (const QString& name : Cells)
        if (TReportItem* i = report.item(name))
            i->Text.clear();
}

// Cells are matched to columns by position alone: these seven fit the seven gaps of the sheet's
// rules and follow the order of its headings.
QList<TDeliveryCell> SalesOutDeliveryCells()
{
    return {{QStringLiteral("Material_Name"), TCellValue::Text, TCellPlace::AfterLeft, 11, 20},
            {QStringLiteral("Material_Pattern"), TCellValue::Text, TCellPlace::AfterLeft, 11, 16},
            {QStringLiteral("MaterialUnit_Name"), TCellValue::Text, TCellPlace::Centred},
            {QStringLiteral("PerOut_Num"), TCellValue::Number, TCellPlace::BeforeRight},
            {QStringLiteral("Out_UnitPrice"), TCellValue::Amount, TCellPlace::BeforeRight},
            {QStringLiteral("CurOut_Amt"), TCellValue::Amount, TCellPlace::BeforeRight},
            {QStringLiteral("Row_Remark"), TCellValue::Text, TCellPlace::AfterLeft, 10}};
}

// Eight cells, so the row needs nine rules; with fewer, BuildWith leaves out the last columns.
QList<TDeliveryCell> ContractCells()
{
    return {{QStringLiteral("Material_Name"), TCellValue::Text, TCellPlace::AfterLeft, 11, 18},
            {QStringLiteral("Material_Pattern"), TCellValue::Text, TCellPlace::AfterLeft, 11, 13},
            {QStringLiteral("MaterialUnit_Name"), TCellValue::Text, TCellPlace::Centred},
            {QStringLiteral("Pact_Num"), TCellValue::Number, TCellPlace::BeforeRight},
            {QStringLiteral("UnitPrice"), TCellValue::Amount, TCellPlace::BeforeRight},
            {QStringLiteral("CurOut_Amt"), TCellValue::Amount, TCellPlace::BeforeRight},
            {QStringLiteral("Deliver_Date"), TCellValue::Text, TCellPlace::AfterLeft},
            {QStringLiteral("Row_Remark"), TCellValue::Text, TCellPlace::AfterLeft, 10}};
}

// ---- The delivery sheet ----

QStringList DeliveryColumnRules()
{
    // Left to right, ready for RuleXOf, whose result serves as the RuleX of a row specification.
    QStringList names;
    for (const auto& r : sheetRules())
        names << QString::fromLatin1(r.first);
    return names;
}

// Declares the sheet with its detail band empty but for the bottom rule, and its footer band empty
// at the height given. The flag note only changes the captions and values at the right of the
// buyer box.
TReportDef DeliverySheetLayout(const QString& name, const QString& title, bool note, double footerPx)
{
    TReportDef def = DocumentPage(name, title, 5, 10, 5, 5);
    // DocumentPage gives a 220 mm wide page; this sheet narrows it to 210.
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 140;
    def.Font.Size = 10;
    def.addBand(BandKind::PageHeader, kSheetHead, kSheetHeadPx);
    // A page header too, in spite of its name. PlanContinuousDelivery turns only the head band
    // into a title, so this one stays a page header there.
    def.addBand(BandKind::PageHeader, kSheetTitle, kSheetTitlePx);
    def.addBand(BandKind::Detail, kSheetDetail, kSheetDetailPx);
    def.addBand(BandKind::PageFooter, kSheetFoot, footerPx);
    const double right = sheetRules().last().second;
    const QString& h = kSheetHead;

    AddTitle(def, h, QStringLiteral("lTitleOut2"), 0, right, title, 16);
    AddLabel(def, h, QStringLiteral("lOStorePos_Name"), 2, 29, 170);
    AddLabel(def, h, QStringLiteral("lPerOut_DateOut2"), 176, 29, 185);
    AddLabel(def, h, QStringLiteral("lOutBase_NoOut2"), 365, 29, 200);
    AddLabel(def, h, QStringLiteral("lCo_Seller"), 570, 29, 182);

    // The buyer box: "购货" over "单位", name and address/telephone; the right-hand cells.
    const double boxTop = 48, rowH = 24, headTop = boxTop + 2 * rowH;
    AddLabel(def, h, QStringLiteral("QRLabelBuy1"), 2, boxTop + 3, 36, QStringLiteral("购货"), Qt::AlignHCenter);
    AddLabel(def, h, QStringLiteral("QRLabelBuy2"), 2, boxTop + rowH + 3, 36, QStringLiteral("单位"), Qt::AlignHCenter);
    AddLabel(def, h, QStringLiteral("QRLabelBuyName"), 42, boxTop + 3, 68, QStringLiteral("名 称"));
    AddLabel(def, h, QStringLiteral("lClient_NameOut2"), 114, boxTop + 3, 334);
    AddLabel(def, h, QStringLiteral("QRLabelBuyAddr"), 42, boxTop + rowH + 3, 68, QStringLiteral("地址/ 电话"));
    AddLabel(def, h, QStringLiteral("lClient_Postaddr"), 114, boxTop + rowH + 3, 104);
    AddLabel(def, h, QStringLiteral("lClient_Tel"), 220, boxTop + rowH + 3, 80);
    AddLabel(def, h, QStringLiteral("lMobile"), 302, boxTop + rowH + 3, 146);
    // Captions and values share the index k: even k is the left column, odd the right, and k / 2
    // the row. An empty value name leaves its place blank, as the third does with note.
    const QStringList rightCaptions = note ? QStringList{QStringLiteral("结算方式"), QStringLiteral("负责人"), QString(),
                                                         QStringLiteral("传真")}
                                           : QStringList{QStringLiteral("收货人"), QStringLiteral("票据号"),
                                                         QStringLiteral("目的地"), QStringLiteral("传真")};
    const QStringList rightValues = note ? QStringList{QStringLiteral("lAmtMode_Name"), QStringLiteral("lReceive_Man"), QString(),
                                                       QStringLiteral("lClientFax")}
                                         : QStringList{QStringLiteral("lReceive_Man"), QStringLiteral("lInvoice_No"),
                                                       QStringLiteral("lAim_Addr"), QStringLiteral("lClientFax")};
    for (int k = 0; k < 4; ++k) {
        if (rightValues[k].isEmpty())
            continue;
        // For k = 3 this gives x = 604 and y = 48 + 24 + 3 = 75, the right cell of the second row.
        const double x = k % 2 == 0 ? 452 : 604, y = boxTop + (k / 2) * rowH + 3;
        AddLabel(def, h, QStringLiteral("QRLabelRight%1").arg(k + 1), x, y, 46, rightCaptions[k]);
        AddLabel(def, h, rightValues[k], x + 48, y, k % 2 == 0 ? 102 : 100);
    }
    AddRule(def, h, QStringLiteral("QRShapeBoxTop"), ShapeKind::HorzLine, 0, boxTop, right + 1);
    // Starts at 40 so that the two words of the buyer caption share one undivided cell; being 39
    // shorter than right, it still ends level with the top rule.
    AddRule(def, h, QStringLiteral("QRShapeBoxMid"), ShapeKind::HorzLine, 40, boxTop + rowH, right - 39);
    for (const auto& [n, x] : QList<std::pair<const char*, double>>{{"QRShapeBox1", 40}, {"QRShapeBox2", 112}, {"QRShapeBox3", 450},
                                                                     {"QRShapeBox4", 500}, {"QRShapeBox5", 602}, {"QRShapeBox6", 650}})
        AddRule(def, h, QString::fromLatin1(n), ShapeKind::VertLine, x, boxTop, 2 * rowH);

    // Column headings and the column rules (named: the row cells stand on them).
    const QStringList headings = {GoodsNameHeading(), QStringLiteral("规格"), QStringLiteral("单位"), QStringLiteral("数量"),
                                  QStringLiteral("单价"), QStringLiteral("金额合计"), QStringLiteral("备注")};
    const QStringList headingNames = {QStringLiteral("lNameOut2"), QStringLiteral("QRLabelHead2"), QStringLiteral("QRLabelHead3"),
                                      QStringLiteral("QRLabelHead4"), QStringLiteral("QRLabelHead5"), QStringLiteral("QRLabelHead6"),
                                      QStringLiteral("QRLabelHead7")};
    // Heading k stands between rules k and k + 1, so a further heading needs a further rule as
    // well as a name.
    for (int k = 0; k < headings.size(); ++k) {
        const double x0 = sheetRules()[k].second, x1 = sheetRules()[k + 1].second;
        AddLabel(def, h, headingNames[k], x0 + 2, headTop + 16, x1 - x0 - 4, headings[k], Qt::AlignHCenter);
    }
    for (const auto& [n, x] : sheetRules()) {
        // Exact comparison of doubles works here because both sides come from the same table.
        // Borders run from 48 and are 100 long, inner rules from 96 and 52 long.
        const bool border = x == sheetRules().first().second || x == right;  // the outer borders close the buyer box too
        const double top = border ? boxTop : headTop;
        AddRule(def, h, QString::fromLatin1(n), ShapeKind::VertLine, x, top, kSheetHeadPx - top);
    }
    AddRule(def, h, QStringLiteral("QRShapeHeadTop"), ShapeKind::HorzLine, 0, headTop, right + 1);
    AddRule(def, h, QStringLiteral("QRShapeHeadBottom"), ShapeKind::HorzLine, 0, kSheetHeadPx - 1, right + 1);
    // The rule under the page header of the pages after the first.
    AddRule(def, kSheetTitle, QStringLiteral("QRShapeTop"), ShapeKind::HorzLine, 2, 3, right - 1);
    // The detail band's bottom rule; the row's cells and lines are made at run time.
    AddRule(def, kSheetDetail, QStringLiteral("QRShapeRowBottom"), ShapeKind::HorzLine, 0, kSheetDetailPx - 1, right + 1);
    return def;
}

// Fills both parties' labels from two look-ups. Values are taken by their place in the select
// list, so a changed column order must be followed in the indexes; with no row found the texts are
// empty and only the captions remain.
void FillDeliveryParties(TLayoutPrint& p, bool destination)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QStringList buyer = SideLookup(
        QStringLiteral("select Tel,Post_Addr,Mobile,Receive_Man,Aim_Addr,Fax  from aClient where ComUnit_ID=? and Client_ID=?"),
        {unit, p.text(QStringLiteral("Client_ID2"))});
    p.setText(QStringLiteral("lClient_Tel"), buyer.value(0));
    p.setText(QStringLiteral("lMobile"), QStringLiteral("手机号：") + buyer.value(2));
    p.setText(QStringLiteral("lClient_Postaddr"), buyer.value(1));
    p.setText(QStringLiteral("lReceive_Man"), buyer.value(3));
    if (destination)
        p.setText(QStringLiteral("lAim_Addr"), buyer.value(4));
    p.setText(QStringLiteral("lClientFax"), buyer.value(5));
    const QStringList seller = SideLookup(
        QStringLiteral("select ComUnit_Name,Tel,Fax,Post_Addr,Client_Bank,Bank_AccNo from cComUnit where ComUnit_ID=? "), {unit});
    p.setText(QStringLiteral("lComUnit_Name"), seller.value(0));
    p.setText(QStringLiteral("lPost_Addr"), seller.value(3));
    p.setText(QStringLiteral("lTelOut2"), seller.value(1) + QStringLiteral(" 传真：") + seller.value(2));
}

// Sizes one long page to the rows and sets the state so that all rows count as one page. The row
// count must be final before this runs.
void PlanContinuousDelivery(TLayoutPrint& p, bool twoWhenCapped)
{
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    const int lines = p.Rows.count();
    double others = 0, detail = 0;
    for (TReportBand& b : r.Def.Bands) {
        if (b.Kind == BandKind::Detail)
            detail = b.Height;
        else
            others += b.Height;
    }
    page.PaperSize = paper::Custom;
    // One detail height is added beyond the rows. With 10 rows of 24, head 148, title 7 and a
    // footer of 60: (264 + 215) / 3.778 rounds to 127, and margins of 10 and 5 plus 8 make 150 mm.
    const double len = roundHalfEven(((lines + 1) * detail + others) / kSheetStretchPxPerMm) + page.BottomMarginMm +
                       page.TopMarginMm + 8;
    p.Capped = len > PrnInfor.MaxPageLen;
    page.LengthMm = p.Capped ? PrnInfor.MaxPageLen : len;
    // On a single long page the head is to print once and the foot to follow the last row, hence
    // title and summary. The heights were summed by band kind above, before the kinds change.
    if (TReportBand* head = r.band(kSheetHead))
        head->Kind = BandKind::Title;
    if (TReportBand* foot = r.band(kSheetFoot))
        foot->Kind = BandKind::Summary;
    p.State.RowsPerPage = lines;
    p.State.BlankRows = 0;
    p.State.PageCount = p.Capped && twoWhenCapped ? 2 : 1;
}

// Plans fixed pages for hand feeding. The heights are set before the report goes to fitPlanRows,
// and the result of handPageState is passed on, so a false here can stop the print as a Length
// rule.
bool PlanSixRowDelivery(TLayoutPrint& p)
{
    TReport& r = p.Report;
    r.band(kSheetDetail)->Height = kDeliveryRowPx;
    r.band(kSheetFoot)->Height = kDeliveryFootPx;
    return handPageState(p.Rows.count(), fitPlanRows(r, kDeliveryRowsPerPage), p.State);
}

// Sums quantity and amount by page and writes the grand totals to the footer labels. It reads
// RowsPerPage and PageCount, so a length plan must have run.
void DeliveryTotals(TLayoutPrint& p, TPageSums& sums)
{
    sums.clear();
    const TDataRows& rows = p.Rows;
    const int perPage = p.State.RowsPerPage;
    const int pages = std::min(std::max(p.State.PageCount, 1), 2000);
    // Only rows the planned pages can hold are summed: 6 a page on 2 pages covers 12, so 9 rows
    // give 9. No rows per page gives 0 lines, and the page count is held between 1 and 2000.
    const int lines = perPage > 0 ? std::min(rows.count(), pages * perPage) : 0;
    sumPages(sums, lines, perPage,
             {{QStringLiteral("num"), [&](int row) { return rows.number(row, QStringLiteral("PerOut_Num")); }},
              {QStringLiteral("amt"), [&](int row) { return rows.number(row, QStringLiteral("CurOut_Amt")); }}});
    const double amount = sums.total(QStringLiteral("amt"));
    p.setText(QStringLiteral("lTotalSumNumOut"), TMVarsFormat::FormatNum(sums.total(QStringLiteral("num"))));
    p.setText(QStringLiteral("lTotalSumAmtOut"), PrnInfor.NonePrice ? QString() : TMVarsFormat::FormatAmt(amount));
    p.setText(QStringLiteral("lOutBigAmt"), PrnInfor.NonePrice ? QString() : TMVarsFormat::MoneyInCapitals(amount));
}

// Chains onto the report's handlers instead of replacing them. The row is captured by value, since
// the handlers outlive this call and still need its cell names.
void FeedDeliveryRows(TLayoutPrint& p, const TDeliveryRow& row, std::function<void(TReport&)> afterEach)
{
    TReport& r = p.Report;
    auto before = r.BeforePrint;
    // Runs at the start of a rendering and moves the top rule off the paper, because an earlier
    // rendering may have left it in place at 2.
    r.BeforePrint = [before](TReport& rep) {
        if (TReportItem* top = rep.item(QStringLiteral("QRShapeTop")))
            top->Left = -5000;
        if (TReportItem* name = rep.item(QStringLiteral("lNameOut2")))
            name->Text = GoodsNameHeading();
        if (before)
            before(rep);
    };
    FeedByHand(
        p, [row](TLayoutPrint& lp, int i) { row.Fill(lp.Report, lp.Rows, i); },
        [row](TLayoutPrint& lp) { row.Clear(lp.Report); });
    // Taken after FeedByHand so that the wrapper encloses the hand feeding; it is called
    // unchecked, so a handler must be set by then.
    auto need = r.OnNeedData;
    r.OnNeedData = [need, afterEach](TReport& rep) {
        // The row is fed first, so afterEach sees its labels already filled. Once printing is 53
        // mm down (530 tenths), the top rule goes back to its layout position for the following
        // pages. When no row is left, afterEach is not called.
        const bool more = need(rep);
        if (rep.PrintPositionTenthMm() >= 530)
            if (TReportItem* top = rep.item(QStringLiteral("QRShapeTop")))
                top->Left = 2;
        if (more && afterEach)
            afterEach(rep);
        return more;
    };
}

} // namespace printing
