/*
 * Prints data onto two pre-printed forms, the VAT invoice list and the outpatient receipt. Each
 * print function describes its job to RunBuilder: a layout placed in millimetres, a query of its
 * own, a rules function and a callback that puts the design's margins back. The rules function
 * fills the fixed labels, then sets up a feed that rewrites the detail labels for each printed
 * row. The receipt's rules also store a new receipt number, and a failure there stops the print
 * before the number is passed on through LastReceiptNumber.
 */
#include "printing/builders/trptpos_overlays.h"

#include <limits>
#include <memory>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/savebatch.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "printing/builders/trptpos_f.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// A line placed in millimetres within its band.
TReportItem& posLine(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double leftMm,
                     double topMm, double widthMm, double heightMm)
{
    // The band must already be in the definition. The returned reference is good until the next
    // item is appended to that band.
    TReportItem s = makeItem(ItemKind::Shape, name, MmPx(leftMm), MmPx(topMm), MmPx(widthMm), MmPx(heightMm));
    s.Shape = kind;
    def.band(band)->Items.append(s);
    return def.band(band)->Items.last();
}

// ---- VAT invoice list ----

const QString kVatHead = QStringLiteral("PageHeaderBandAddTax"), kVatDetail = QStringLiteral("DetailBandAddTax"),
              kVatFoot = QStringLiteral("PageFooterBandAddTax");
// The layout and the callback after the margins both use these, so the two cannot drift apart. On
// 297 mm they leave 197; less 57.7 for the header and 14 for the footer, 125.3 mm remain, room for
// 15 rows of 8.2 mm. Check kVatListRowsPerPage when changing one of these figures.
constexpr double kVatTopMm = 25, kVatBottomMm = 75, kVatSideMm = 10;
// Stored prices include 17 % tax, and dividing takes it out: 117 becomes 100.
constexpr double kVatRate = 1.17;

// Leaves out goods whose number begins with "FW". The text starts with " and" and ends in a blank,
// so it must follow an existing condition and may be followed directly by "group by". The total's
// query and the rows' query share it, so both cover the same lines.
QString vatServiceFilter()
{
    return QStringLiteral(" and substring(") +
           SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2")) +
           QStringLiteral(")<>'FW' ");
}

QString boxName(char prefix, int box) { return QLatin1Char(prefix) + QString::number(box); }

// Writes all nine boxes, the empty ones too, so a short amount leaves no digits of a longer one
// from the row before.
void fillBoxes(TLayoutPrint& p, char prefix, const QString& amount)
{
    const std::array<QString, 9> boxes = VatDigitBoxes(amount);
    for (int k = 1; k <= 9; ++k)
        p.setText(boxName(prefix, k), boxes[k - 1]);
}

// An empty amount gives nine empty boxes.
void clearBoxes(TLayoutPrint& p, char prefix) { fillBoxes(p, prefix, QString()); }

// Fills the header and footer, plans the pages and sets up the row feed. Returning false when the
// page state cannot be made stops before a feed is installed.
bool vatListRules(TLayoutPrint& p)
{
    TReport& r = p.Report;
    p.PrinterTitle = QStringLiteral("增值税发票清单(套打)");
    p.setText(QStringLiteral("lComUnit_Name"), TDBVarUnit::CurComUnit_Name);
    p.setText(QStringLiteral("lClient_Name"), p.text(QStringLiteral("Client_Name")));
    p.setText(QStringLiteral("lInvoice_No"), p.text(QStringLiteral("Invoice_No")));
    // The form has a place for this number, but the query brings no value for it, so it is left
    // blank.
    p.setText(QStringLiteral("lCheque_No"), QString());
    p.setText(QStringLiteral("lOut_Name"), p.text(QStringLiteral("Out_Name")));
    // Year, month and day go to separate labels because the form prints the words between them.
    const QDate day = TMVarsFormat::LogDateValue;
    p.setText(QStringLiteral("lYear"), TMVarsFormat::YearText(day));
    p.setText(QStringLiteral("lMonth"), TMVarsFormat::MonthText(day));
    p.setText(QStringLiteral("lDay"), TMVarsFormat::DayText(day));

    // The net total: quantity x price of the stored lines, tax taken out. Kept from an operator
    // without the retail-price right when prices are not printed, as the rows are.
    clearBoxes(p, 's');
    if (!(PrnInfor.NonePrice && !CurOperator.Power_P2)) {
        QString total;
        // Selects by the same document, unit, non-zero quantity and service filter as the rows. It
        // multiplies quantity by price instead of adding up CurOut_Amt, and the tax is taken out
        // once, from the sum, so this total need not equal the sum of the rounded row amounts.
        TMVarsSql::GetSqlValue(QStringLiteral("select sum(PerOut_Num*Out_UnitPrice) from aOutMemo where OutBase_No=? and "
                                              "ComUnit_ID=? and PerOut_Num<>0") +
                                   vatServiceFilter(),
                               {p.DocNo, TDBVarUnit::CurComUnit_ID}, total);
        fillBoxes(p, 's', TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(total) / kVatRate));
    }

    r.Page().PaperSize = paper::Custom;
    if (!handPageState(p.Rows.count(), fitPlanRows(r, kVatListRowsPerPage), p.State))
        return false;
    // Copies the planned page state to the form, which keeps it with the print.
    TRptPos_F& form = TRptPos_F::Create(p);
    form.RowsPerPage = qint8(p.State.RowsPerPage);
    form.PageCount = p.State.PageCount;
    form.BlankRows = p.State.BlankRows;
    // The row callback does not touch the price and the amount boxes when prices are not printed,
    // so they must be empty before the first row.
    p.setText(QStringLiteral("lOut_UnitPrice"), QString());
    clearBoxes(p, 'l');
    const QStringList cells = {QStringLiteral("lMaterial_Name"), QStringLiteral("lMaterialUnit_Name"),
                               QStringLiteral("lPerOut_Num"), QStringLiteral("lOut_UnitPrice")};
    // The first callback fills a row from the data; the second empties the same cells and boxes
    // for a blank row, which would otherwise repeat the last goods line.
    FeedByHand(
        p,
        [](TLayoutPrint& lp, int row) {
            lp.setText(QStringLiteral("lMaterial_Name"), lp.text(QStringLiteral("Material_Name"), row));
            lp.setText(QStringLiteral("lMaterialUnit_Name"), lp.text(QStringLiteral("MaterialUnit_Name"), row));
            lp.setText(QStringLiteral("lPerOut_Num"), TMVarsFormat::FormatNum(lp.Rows.number(row, QStringLiteral("PerOut_Num"))));
            if (PrnInfor.NonePrice)
                return;
            // A price of 11.70 with tax prints as 10. The amount is divided from CurOut_Amt
            // separately, not worked out from the price shown.
            lp.setText(QStringLiteral("lOut_UnitPrice"),
                       TMVarsFormat::FormatRate6(lp.Rows.number(row, QStringLiteral("Out_UnitPrice")) / kVatRate));
            fillBoxes(lp, 'l', TMVarsFormat::FormatAmtPlain(lp.Rows.number(row, QStringLiteral("CurOut_Amt")) / kVatRate));
        },
        [cells](TLayoutPrint& lp) {
            for (const QString& cell : cells)
                lp.setText(cell, QString());
            clearBoxes(lp, 'l');
        });
    return true;
}

// The design's margins: the dialog's own margins do not apply to a pre-printed form.
void keepMargins(TReport& r, double top, double bottom, double side)
{
    TPageSetup& page = r.Page();
    page.TopMarginMm = top;
    page.BottomMarginMm = bottom;
    page.LeftMarginMm = page.RightMarginMm = side;
}

// ---- Outpatient receipt ----

const QString kReceiptTitle = QStringLiteral("TitleBandMediFee"), kReceiptDetail = QStringLiteral("DetailBandMediFee");
// The top margin also serves as the bottom margin, and one side value as left and right.
constexpr double kReceiptTopMm = 10, kReceiptSideMm = 5;

// The position in this list is the box number and must match FeeBoxNames, entry for entry. Words
// are compared with case, hence "CT" beside "ct". The order also decides which box gets a class
// that fits two of them.
const QList<QStringList>& feeWords()
{
    static const QList<QStringList> words = {
        {"西药"}, {"放射"}, {"检查费"}, {"输氧费"}, {"司法鉴定"}, {"中成药"}, {"B超", "b超"}, {"治疗费"}, {"输血费"},
        {"其他", "其它"}, {"中草药", "草药"}, {"CT", "ct"}, {"材料费"}, {"正畸费"}, {"化验"}, {"核磁"}, {"手术费"}, {"镶牙费"},
    };
    return words;
}

// A line's left or right item: name (pattern), quantity unit × price = amount, self-pay type.
void fillReceiptItem(TLayoutPrint& p, int row, const QString& side)
{
    const TDataRows& rows = p.Rows;
    p.setText(QStringLiteral("lName_Pattern") + side,
              rows.text(row, QStringLiteral("Material_Name")) + QLatin1Char('(') +
                  rows.value(row, QStringLiteral("Material_Pattern")).toString() + QLatin1Char(')'));
    // Two boxes at 12.5 read "2盒×12.5000=25.0000"; price and amount are written with four
    // decimals.
    p.setText(QStringLiteral("lNum_Price") + side,
              rows.value(row, QStringLiteral("PerOut_Num")).toString() + rows.text(row, QStringLiteral("MaterialUnit_Name")) +
                  QStringLiteral("×") + QString::number(rows.number(row, QStringLiteral("Out_UnitPrice")), 'f', 4) +
                  QLatin1Char('=') + QString::number(rows.number(row, QStringLiteral("CurOut_Amt")), 'f', 4));
    // The receipt's query does not bring the self-pay type, so it is looked up for each item
    // printed, and again on a new rendering.
    QString selfPay;
    TMVarsSql::GetSqlValue(QStringLiteral("select SelfPay_Type from aMaterial where Material_ID=? "),
                           {rows.text(row, QStringLiteral("Material_ID"))}, selfPay);
    p.setText(QStringLiteral("lSelfPay_Type") + side, selfPay.trimmed());
}

void clearReceiptItem(TLayoutPrint& p, const QString& side)
{
    for (const char* label : {"lName_Pattern", "lNum_Price", "lSelfPay_Type"})
        p.setText(QString::fromLatin1(label) + side, QString());
}

// Two lines a row, while the item headings stand on the form.
void feedReceiptItems(TLayoutPrint& p)
{
    TReport& r = p.Report;
    // The index of the next line is shared by both callbacks and outlives this function.
    auto next = std::make_shared<int>(0);
    r.Data = nullptr;
    r.RowsPerPage = 0;
    // An earlier BeforePrint callback is kept and called after the index is reset; replacing it
    // outright would lose its work.
    auto before = r.BeforePrint;
    r.BeforePrint = [next, before](TReport& report) {
        *next = 0;
        if (before)
            before(report);
    };
    // The callback holds the print by reference, so the print must live as long as the report asks
    // for rows.
    r.OnNeedData = [&p, next](TReport& report) {
        // The heading acts as the switch for the item rows: receiptRules moves it to -5000 when
        // items are not to be printed, and the feed then ends at once. Renaming the label would
        // stop the items too.
        const TReportItem* heading = report.item(QStringLiteral("QRLabel2"));
        if (!heading || heading->Left <= -5000 || *next >= p.Rows.count())
            return false;
        fillReceiptItem(p, (*next)++, QStringLiteral("1"));
        // Five lines make three rows. The right half of the third is cleared, or it would still
        // show line four.
        if (*next < p.Rows.count())
            fillReceiptItem(p, (*next)++, QStringLiteral("2"));
        else
            clearReceiptItem(p, QStringLiteral("2"));
        return true;
    };
}

// Fills the receipt, takes its number and adapts the layout to the chosen position. The number
// must be stored before it is shown, and the item feed comes last.
bool receiptRules(TLayoutPrint& p)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    TRptPos_F::Create(p);
    p.PrinterTitle = QStringLiteral("门诊收费专用收据(套打)");
    p.setText(QStringLiteral("lClient_Name2"), p.text(QStringLiteral("Client_Name")));
    p.setText(QStringLiteral("lFeeMan"), CurOperator.Operator_Name);
    p.setText(QStringLiteral("lMediDate"), TMVarsFormat::LogDate);

    // The fee boxes: the amounts are what the patient pays, printed whatever the price option.
    TFeeSums sums;
    // A line is offered with its three class names, and AddLine chooses the box.
    for (int row = 0; row < p.Rows.count(); ++row)
        sums.AddLine({p.Rows.text(row, QStringLiteral("MaterialBigType_Name")), p.Rows.text(row, QStringLiteral("MidType_Name")),
                      p.Rows.text(row, QStringLiteral("MaterialTinyType_Name"))},
                     p.Rows.number(row, QStringLiteral("CurOut_Amt")));
    // Boxes without an amount stay blank on the form instead of showing a zero.
    for (int box = 0; box < 18; ++box)
        p.setText(FeeBoxNames().at(box), TMVarsFormat::ZeroToEmpty(TMVarsFormat::FormatAmtPlain(sums.Box[box])));
    const double total = sums.Total();
    p.setText(QStringLiteral("lAmt"), TMVarsFormat::ZeroToEmpty(TMVarsFormat::FormatAmtPlain(total)));
    p.setText(QStringLiteral("lCnAmt"), TMVarsFormat::MoneyInCapitals(total));

    // The receipt number and the position, stored before the form shows: every print takes a number.
    const QString number = NextReceiptNumber(c.eMediBarNo);
    // Number and position go into one batch, so one result covers both. On failure the rules
    // return false before lBarID and LastReceiptNumber get the number.
    SaveBatch store;
    TDBVarPara::AddParaUpsert(store, QStringLiteral("MaxMediFeeBarNo"), number);
    TDBVarPara::AddParaUpsert(store, QStringLiteral("DoorFeePrnPos"), c.rbDoorFeePrnPos2 ? QStringLiteral("2") : QStringLiteral("1"));
    if (!TMVarsSql::ExecSaveBatch(store))
        return false;
    LastReceiptNumber() = number;
    p.setText(QStringLiteral("lBarID"), number);

    // The second position moves the items of the design by the listed pixels. The shifts are added
    // to the present places, so they must be applied once to a fresh layout.
    if (c.rbDoorFeePrnPos2) {
        r.Page().LengthMm = kReceiptPos2LengthMm;
        for (const TItemShift& s : ReceiptPos2Shifts())
            if (TReportItem* i = r.item(QString::fromLatin1(s.Name))) {
                i->Left += s.Left;
                i->Top += s.Top;
            }
        // The headings and the rule below them move down by 40 pixels, so the title band grows by
        // as much to keep them inside it.
        if (TReportBand* title = r.band(kReceiptTitle))
            title->Height += 40;
    }
    // Moves out the headings, the rules and the item labels together; the feed recognises the same
    // value -5000 and gives no rows.
    if (c.cbNotPrnMateMemo)
        for (const QString& label : ReceiptItemLabels())
            if (TReportItem* i = r.item(label))
                i->Left = -5000;
    feedReceiptItems(p);
    return true;
}

} // namespace

// ---- Layouts ----

TReportDef VatInvoiceListLayout()
{
    // Header for the parties and the invoice number, a detail row for one goods line, footer for
    // the total and the date. The places follow the pre-printed form, so moving a label shifts its
    // text out of the form's field.
    TReportDef def = A4PortraitPage(QStringLiteral("QuickRepAddTax"), QStringLiteral("增值税发票清单(套打)"), kVatTopMm,
                                    kVatBottomMm, kVatSideMm, kVatSideMm);
    def.addBand(BandKind::PageHeader, kVatHead, MmPx(57.7));
    def.addBand(BandKind::Detail, kVatDetail, MmPx(8.2));
    def.addBand(BandKind::PageFooter, kVatFoot, MmPx(14.0));

    AddLabelMm(def, kVatHead, QStringLiteral("lComUnit_Name"), 14.8, 23.3, 88);
    AddLabelMm(def, kVatHead, QStringLiteral("lClient_Name"), 14.8, 34.9, 88);
    AddLabelMm(def, kVatHead, QStringLiteral("lInvoice_No"), 107.2, 23.3, 70);
    AddLabelMm(def, kVatHead, QStringLiteral("lCheque_No"), 107.2, 34.9, 70);

    // The name starts left of the band, where the form's column begins within the margin.
    AddLabelMm(def, kVatDetail, QStringLiteral("lMaterial_Name"), -3.4, 3.4, 50);
    AddLabelMm(def, kVatDetail, QStringLiteral("lMaterialUnit_Name"), 47.9, 3.4, 14, QString(), Qt::AlignHCenter);
    AddLabelMm(def, kVatDetail, QStringLiteral("lPerOut_Num"), 70.6, 3.4, 17, QString(), Qt::AlignRight);
    AddLabelMm(def, kVatDetail, QStringLiteral("lOut_UnitPrice"), 95.3, 3.4, 17, QString(), Qt::AlignRight);
    // The columns of the form are unevenly spaced, and those of the rows and of the total differ
    // by up to 0.7 mm, so both have their own places. Index 0 is box 9 and index 8 is box 1: "l9"
    // stands at 113.2 and "l1" at 162.7.
    const double lineBoxes[9] = {113.2, 119.1, 125.4, 131.5, 138.1, 144.7, 150.8, 156.9, 162.7};
    const double sumBoxes[9] = {112.5, 118.5, 124.9, 131.0, 137.9, 144.5, 150.6, 156.6, 162.5};
    for (int i = 0; i < 9; ++i) {
        // Boxes from the millions on the left (9) to the fen on the right (1).
        AddLabelMm(def, kVatDetail, boxName('l', 9 - i), lineBoxes[i], 4.0, 5, QString(), Qt::AlignHCenter);
        AddLabelMm(def, kVatFoot, boxName('s', 9 - i), sumBoxes[i], 2.9, 5, QString(), Qt::AlignHCenter);
    }
    AddLabelMm(def, kVatFoot, QStringLiteral("lOut_Name"), 100.0, 10.1, 28);
    AddLabelMm(def, kVatFoot, QStringLiteral("lYear"), 129.7, 10.1, 11);
    AddLabelMm(def, kVatFoot, QStringLiteral("lMonth"), 142.4, 10.1, 7);
    AddLabelMm(def, kVatFoot, QStringLiteral("lDay"), 156.1, 10.1, 7);
    return def;
}

// Puts the client, the fee boxes, the totals and the item headings into the title band, and two
// goods items side by side into each detail row. Between the margins 112 mm remain; less 63 for
// the title band, 49 mm hold eleven rows of 4.2 mm.
TReportDef OutpatientReceiptLayout()
{
    TReportDef def;
    def.Name = QStringLiteral("QuickRepMediFee");
    def.Title = QStringLiteral("门诊收费专用收据(套打)");
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 188.65;
    def.Page.LengthMm = 132;
    def.Page.TopMarginMm = def.Page.BottomMarginMm = kReceiptTopMm;
    def.Page.LeftMarginMm = def.Page.RightMarginMm = kReceiptSideMm;
    def.Font.Size = 9;
    def.addBand(BandKind::Title, kReceiptTitle, MmPx(63.0));
    // The item rows in a smaller type: quantity, price and amount fill their box.
    TReportBand& items = def.addBand(BandKind::Detail, kReceiptDetail, MmPx(4.2));
    items.OwnFont = true;
    items.Font.Size = 7;

    AddLabelMm(def, kReceiptTitle, QStringLiteral("lClient_Name2"), 21.2, 3.4, 60);
    const double tops[5] = {15.9, 21.4, 27.0, 32.5, 37.8};
    const double columns[4] = {27.3, 70.6, 114.8, 162.2};
    // Boxes by column: five, five, four, four.
    const int perColumn[4] = {5, 5, 4, 4};
    // Names are dealt out column by column, so their order in FeeBoxNames decides where a box
    // stands: index 10, "lCnGrass", is the first of the third column. The counts in perColumn must
    // add up to the 18 names.
    const QStringList& boxes = FeeBoxNames();
    int at = 0;
    for (int col = 0; col < 4; ++col)
        for (int k = 0; k < perColumn[col]; ++k)
            AddLabelMm(def, kReceiptTitle, boxes.at(at++), columns[col], tops[k], 19, QString(), Qt::AlignRight);
    AddLabelMm(def, kReceiptTitle, QStringLiteral("lCnAmt"), 27.3, 44.7, 100);
    AddLabelMm(def, kReceiptTitle, QStringLiteral("lAmt"), 143.7, 44.7, 30);
    AddLabelMm(def, kReceiptTitle, QStringLiteral("lFeeMan"), 27.3, 50.5, 35);
    AddLabelMm(def, kReceiptTitle, QStringLiteral("lBarID"), 70.4, 50.5, 60);
    AddLabelMm(def, kReceiptTitle, QStringLiteral("lMediDate"), 143.7, 50.5, 30);
    const QString heading = QStringLiteral("项目名称（规格）       数量单位×单价＝金额 自付比例");
    AddLabelMm(def, kReceiptTitle, QStringLiteral("QRLabel2"), 2.7, 58.2, 84, heading, Qt::AlignLeft);
    AddLabelMm(def, kReceiptTitle, QStringLiteral("QRLabel3"), 90.5, 58.2, 84, heading, Qt::AlignLeft);
    posLine(def, kReceiptTitle, QStringLiteral("QRShape15"), ShapeKind::HorzLine, 1.6, 62.2, 175, 0.5);

    // Suffix 1 is the left item and suffix 2 the right one, as fillReceiptItem and
    // clearReceiptItem expect.
    AddLabelMm(def, kReceiptDetail, QStringLiteral("lName_Pattern1"), 1.1, 0.3, 38);
    AddLabelMm(def, kReceiptDetail, QStringLiteral("lNum_Price1"), 39.4, 0.3, 25).AutoSize = true;
    AddLabelMm(def, kReceiptDetail, QStringLiteral("lSelfPay_Type1"), 64.3, 0.3, 22);
    posLine(def, kReceiptDetail, QStringLiteral("QRShape17"), ShapeKind::VertLine, 87.3, 0, 0.5, 4.2);
    AddLabelMm(def, kReceiptDetail, QStringLiteral("lName_Pattern2"), 88.1, 0.3, 39);
    AddLabelMm(def, kReceiptDetail, QStringLiteral("lNum_Price2"), 127.3, 0.3, 25).AutoSize = true;
    AddLabelMm(def, kReceiptDetail, QStringLiteral("lSelfPay_Type2"), 152.7, 0.3, 22);
    // With its top at 0.3 mm a label 3.8 mm high ends at 4.1, inside the band of 4.2.
    for (TReportItem& i : def.band(kReceiptDetail)->Items)
        i.Height = MmPx(3.8);
    return def;
}

// ---- Rules ----

std::array<QString, 9> VatDigitBoxes(const QString& amount)
{
    // Spreads an amount with two decimals over single digits, counted from the right. "1234.56"
    // gives 6 and 5 in boxes 1 and 2, then 4, 3, 2 and 1 in boxes 3 to 6, and leaves 7 to 9 empty.
    // Nine boxes reach up to 9999999.99. An amount text without a decimal point would lose a digit
    // here, so the format passed in matters.
    std::array<QString, 9> boxes;
    const int len = int(amount.size());
    // Box 1 is the last character, box 2 the one before; from box 3 on the decimal point is skipped.
    if (len > 0)
        boxes[0] = amount.at(len - 1);
    if (len > 1)
        boxes[1] = amount.at(len - 2);
    // The extra 1 in the index steps over the point: for "1234.56" box 3 reads index 7 - 3 - 1 =
    // 3, the digit 4. The length test keeps the index from going below zero.
    for (int k = 3; k <= 9; ++k)
        if (len > k)
            boxes[k - 1] = amount.at(len - k - 1);
    return boxes;
}

// The order serves twice: it matches the word lists of feeWords, and it sets the places of the
// boxes in OutpatientReceiptLayout. Change the three together.
const QStringList& FeeBoxNames()
{
    static const QStringList names = {"lMediWest", "lRadiate", "lCheck", "lOxygen", "lJudge", "lCnMedi",
                                      "lBUtra",    "lCure",    "lBlood", "lOther",  "lCnGrass", "lCT",
                                      "lMate",     "lJust",    "lTest",  "lMRI",    "lOPS",    "lTooth"};
    return names;
}

// Looks for the word anywhere within a class name and adds the amount once, at the first name that
// contains it, even if others contain it too.
bool TFeeSums::AddFeeByClassWord(const QStringList& classNames, double amount, const QString& word, int box)
{
    for (const QString& name : classNames)
        if (name.contains(word, Qt::CaseSensitive)) {
            Box[box] += amount;
            return true;
        }
    return false;
}

// Tries the boxes in order and stops at the first fit, so box order counts before the order of the
// class names: "CT检查费" goes to box 2 for "检查费", not to box 11 for "CT". Returns the box, or -1
// when no word fits; the amount is then added to no box.
int TFeeSums::AddLine(const QStringList& classNames, double amount)
{
    const QList<QStringList>& words = feeWords();
    for (int box = 0; box < int(words.size()); ++box)
        for (const QString& word : words.at(box))
            if (AddFeeByClassWord(classNames, amount, word, box))
                return box;
    return -1;
}

// Adds up the boxes, so the total printed agrees with the fees shown above it.
double TFeeSums::Total() const
{
    double total = 0;
    for (double v : Box)
        total += v;
    return total;
}

// Adds one to a whole number: "41" gives "42". The digits are written afresh, so "0099" gives
// "100". Text that is no number, an empty text and the largest 64-bit value come back unchanged,
// the last because adding one would overflow.
QString NextReceiptNumber(const QString& boxText)
{
    bool ok = false;
    const qlonglong n = boxText.trimmed().toLongLong(&ok);
    return ok && n < std::numeric_limits<qlonglong>::max() ? QString::number(n + 1) : boxText;
}

// Returns a reference to one shared text. PrintOutpatientReceipt clears it at the start and
// receiptRules sets it once the number is stored, so an empty text after a print means that no
// number was taken.
QString& LastReceiptNumber()
{
    static QString number;
    return number;
}

// Shifts in pixels, left then top. The boxes of a column share one left shift, and each line moves
// 5 pixels further down than the one above, which widens the line spacing. Items of the detail
// band move sideways alone, as their height on the page follows from the title band.
const QList<TItemShift>& ReceiptPos2Shifts()
{
    static const QList<TItemShift> shifts = {
        {"lClient_Name2", -25, 5},
        {"lMediWest", -25, 10}, {"lRadiate", -25, 15}, {"lCheck", -25, 20}, {"lOxygen", -25, 25}, {"lJudge", -25, 30},
        {"lCnAmt", -25, 35}, {"lFeeMan", -25, 40},
        {"lCnMedi", -35, 10}, {"lBUtra", -35, 15}, {"lCure", -35, 20}, {"lBlood", -35, 25}, {"lOther", -35, 30},
        {"lCnGrass", -35, 10}, {"lCT", -35, 15}, {"lMate", -35, 20}, {"lJust", -35, 25},
        {"lTest", -35, 10}, {"lMRI", -35, 15}, {"lOPS", -35, 20}, {"lTooth", -35, 25},
        {"lBarID", -55, 45}, {"lMediDate", -55, 45},
        {"lAmt", -50, 40},
        {"QRLabel2", -15, 40}, {"QRLabel3", -15, 40}, {"QRShape15", -15, 40},
        {"lName_Pattern1", -15, 0}, {"lNum_Price1", -15, 0}, {"lSelfPay_Type1", -15, 0}, {"QRShape17", -15, 0},
        {"lName_Pattern2", -15, 0}, {"lNum_Price2", -15, 0}, {"lSelfPay_Type2", -15, 0},
    };
    return shifts;
}

// What receiptRules moves out when items are not printed. "QRLabel2" must stay in the list,
// because feedReceiptItems reads its place to decide whether to give rows.
const QStringList& ReceiptItemLabels()
{
    static const QStringList labels = {"QRLabel2",       "QRLabel3",    "QRShape15",      "QRShape17",     "lName_Pattern1",
                                       "lNum_Price1",    "lSelfPay_Type1", "lName_Pattern2", "lNum_Price2", "lSelfPay_Type2"};
    return labels;
}

// ---- Builders ----

void PrintVatInvoiceList(const PrintChoices& c, const QString&, const QString& docNo)
{
    // Sets up the list with its own query; the query text passed in is not used. Lines of the same
    // goods at the same price become one row, so quantities 2 and 3 print as 5, and the lowest
    // RowNo of a group keeps the rows in document order.
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintVatInvoiceList");
    row.Right = QStringLiteral("B2");
    row.Layout = VatInvoiceListLayout;
    // Service lines are never listed, whatever the dialog's service option says.
    row.OwnSql = QStringLiteral(
                     " select min(RowNo) as RowNo,Material_ID,Material_Name,MaterialUnit_Name,Client_Name,Invoice_No,Out_Name,"
                     "sum(PerOut_Num) as PerOut_Num,Out_UnitPrice,sum(CurOut_Amt) as CurOut_Amt from V_aOutMemo where "
                     "OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0") +
                 vatServiceFilter() +
                 QStringLiteral("group by Material_ID,Material_Name,MaterialUnit_Name,Client_Name,Invoice_No,Out_Name,"
                                "Out_UnitPrice order by 1 ");
    // The values follow the order of the question marks in the query: document, then unit.
    row.OwnValues = {docNo, TDBVarUnit::CurComUnit_ID};
    row.Empty = TEmptyRule::E0;
    row.Special = vatListRules;
    // Runs after the print's margins are set, so the design's values are the ones that remain.
    row.AfterMargins = [](TLayoutPrint& p) { keepMargins(p.Report, kVatTopMm, kVatBottomMm, kVatSideMm); };
    row.PreviewOnly = true;
    row.PaperCode = QStringLiteral("A4");
    RunBuilder(row, c, QString(), docNo);
}

void PrintOutpatientReceipt(const PrintChoices& c, const QString&, const QString& docNo)
{
    // Cleared before anything can fail or be cancelled, so the number of an earlier receipt is not
    // taken for this one.
    LastReceiptNumber().clear();
    // The query passed in is not used here either. The own query also groups by the three class
    // names, which receiptRules needs for the fee boxes, and by the pattern printed after each
    // name.
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutpatientReceipt");
    row.Right = QStringLiteral("B2");
    row.Layout = OutpatientReceiptLayout;
    // Service lines are included: examinations and treatments are such items.
    row.OwnSql = QStringLiteral(
        " select min(RowNo) as RowNo,Material_ID,Material_Name,MaterialBigType_Name,MidType_Name,MaterialTinyType_Name,"
        "MaterialUnit_Name,Material_Pattern,Client_Name,sum(PerOut_Num) as PerOut_Num,Out_UnitPrice,sum(CurOut_Amt) as "
        "CurOut_Amt from V_aOutMemo where OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0 group by Material_ID,"
        "Material_Name,MaterialBigType_Name,MidType_Name,MaterialTinyType_Name,MaterialUnit_Name,Material_Pattern,"
        "Client_Name,Out_UnitPrice order by 1 ");
    row.OwnValues = {docNo, TDBVarUnit::CurComUnit_ID};
    row.Empty = TEmptyRule::E0;
    row.Special = receiptRules;
    row.AfterMargins = [](TLayoutPrint& p) { keepMargins(p.Report, kReceiptTopMm, kReceiptTopMm, kReceiptSideMm); };
    row.PreviewOnly = true;
    row.PaperCode = QStringLiteral("C179");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
