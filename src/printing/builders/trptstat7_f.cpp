/*
 * Prints a stock-in document as a ruled list with a supplier block above it and the totals, the
 * amount in words and the own unit's block below. PrintInStyle4 hands RunBuilder a row whose
 * callbacks are InListLayout, stat7Rules and stat7Length. stat7Rules creates the form and fills
 * the blocks; stat7Length then fetches that form, plans the pages and has the row's cells and the
 * totals made. The order matters, because the totals use the page count and rows per page found by
 * PlanPages. The column positions come from one shared list of rules.
 */
#include "printing/builders/trptstat7_f.h"

#include <algorithm>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/deliveryrows.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kStat7Head = QStringLiteral("QRBand11");
const QString kStat7Detail = QStringLiteral("DetailBandIn");
const QString kStat7Foot = QStringLiteral("PageFooterBandIn");
// The last value replaces the footer's 172 pixels when PlanPages plans cut sheets; continuous
// paper keeps the designed height.
constexpr double kStat7HeadPx = 148, kStat7RowPx = 25, kStat7FootPx = 172, kStat7FootCutPx = 173;
constexpr double kStat7HeadingTop = 125;  // the column headings' row, to the header's end
// A block takes 3 x 21 = 63 pixels. In the header it runs from 60 to 123, just above the headings
// at 125; in the footer from 76 to 139, just above the signatures at 142. Taller rows would need
// those positions moved.
constexpr double kStat7BlockRowPx = 21;    // a row of the supplier and own-unit blocks

const QString kStat7Num = QStringLiteral("num");
const QString kStat7Amt = QStringLiteral("amt");

// A boxed block of three rows captioned by a word over "单位": 名 称 / 税务号, 地址/ 电话, 开户银行
// 及帐号, with the value labels given (name; address, telephone, fax; bank, account).
struct TStat7BlockLabels {
    // Must differ between the blocks of one layout, since the names of their captions and rules
    // are made from it.
    const char* Prefix;  // names of the block's own captions and rules
    const char* Word;    // "供货", or empty for "单位" alone
    const char* Name;
    const char* Addr;
    const char* Tel;
    const char* Fax;  // empty: none
    const char* Bank;
    const char* AccNo;
};

// Draws the frame first and then the texts of one block, with its upper edge at top. The value
// labels stay empty here; they are found by name and filled when the print is made.
void stat7Block(TReportDef& def, const QString& band, double top, const TStat7BlockLabels& l)
{
    const double right = InListColumnRules().last();
    const double h = 3 * kStat7BlockRowPx;
    const QString prefix = QString::fromLatin1(l.Prefix);
    // The length given to AddRule is the box's width, so the height is set separately, straight
    // away on the reference returned.
    TReportItem& box = AddRule(def, band, prefix + QStringLiteral("Box"), ShapeKind::Rectangle, 0, top, right);
    box.Height = h;
    AddRule(def, band, prefix + QStringLiteral("WordRule"), ShapeKind::VertLine, 36, top, h);
    AddRule(def, band, prefix + QStringLiteral("Caption"), ShapeKind::VertLine, 130, top, h);
    AddRule(def, band, prefix + QStringLiteral("Row1"), ShapeKind::HorzLine, 36, top + kStat7BlockRowPx, right - 36);
    AddRule(def, band, prefix + QStringLiteral("Row2"), ShapeKind::HorzLine, 36, top + 2 * kStat7BlockRowPx, right - 36);
    // The word is Chinese text and needs fromUtf8; the item names are plain ASCII, for which
    // fromLatin1 is enough.
    const QString word = QString::fromUtf8(l.Word);
    if (word.isEmpty()) {
        AddLabel(def, band, prefix + QStringLiteral("Unit"), 2, top + kStat7BlockRowPx + 2, 32, QStringLiteral("单位"));
    } else {
        AddLabel(def, band, prefix + QStringLiteral("Word"), 2, top + 12, 32, word);
        AddLabel(def, band, prefix + QStringLiteral("Unit"), 2, top + 34, 32, QStringLiteral("单位"));
    }
    // Text top of row k, 2 pixels below the row's upper rule: for the header block at 60, row 2
    // starts at 60 + 42 + 2 = 104.
    auto row = [&](int k) { return top + k * kStat7BlockRowPx + 2; };
    AddLabel(def, band, prefix + QStringLiteral("NameCap"), 40, row(0), 88, QStringLiteral("名    称"));
    AddLabel(def, band, QString::fromLatin1(l.Name), 134, row(0), 400);
    AddLabel(def, band, prefix + QStringLiteral("TaxCap"), 540, row(0), 60, QStringLiteral("税务号"));
    AddLabel(def, band, prefix + QStringLiteral("AddrCap"), 40, row(1), 88, QStringLiteral("地址/ 电话"));
    // "No fax" is an empty string, never a null pointer, as the first character is read without a
    // test. With a fax the row is split in three: address 134 to 434, telephone 440 to 590, fax
    // 595 to 788. Without one, the address runs to 534 and the telephone from 540 to 785.
    const bool fax = l.Fax[0] != '\0';
    AddLabel(def, band, QString::fromLatin1(l.Addr), 134, row(1), fax ? 300 : 400);
    AddLabel(def, band, QString::fromLatin1(l.Tel), fax ? 440 : 540, row(1), fax ? 150 : 245);
    if (fax)
        AddLabel(def, band, QString::fromLatin1(l.Fax), 595, row(1), right - 597);
    TReportItem& bank = AddLabel(def, band, prefix + QStringLiteral("BankCap"), 40, row(2), 88, QStringLiteral("开户银行 及帐号"));
    // This caption is longer than the others in the same 88 pixels, so it gets a 9 pt font of its
    // own.
    bank.OwnFont = true;
    bank.Font = def.Font;
    bank.Font.Size = 9;
    AddLabel(def, band, QString::fromLatin1(l.Bank), 134, row(2), 300);
    AddLabel(def, band, QString::fromLatin1(l.AccNo), 440, row(2), right - 442);
}

// The row's cells: the delivery list's (name and pattern 10 pt above 20 and 16 bytes, unit,
// quantity, price, amount, remark at 10 pt) over the stock-in line's quantity, price and amount.
QList<TDeliveryCell> stat7Cells()
{
    // The indexes rely on the order of SalesOutDeliveryCells: 0 name, 1 pattern, 2 unit, 3
    // quantity, 4 price, 5 amount, 6 remark. A cell inserted there would put the stock-in fields
    // into the wrong columns.
    QList<TDeliveryCell> cells = SalesOutDeliveryCells();
    cells[3].Field = QStringLiteral("In_Num");
    cells[4].Field = QStringLiteral("Unit_Price");
    cells[5].Field = QStringLiteral("In_Amt");
    return cells;
}

// Steps beyond the frame's captions: the buyer, the supplier and own-unit blocks.
bool stat7Rules(TLayoutPrint& p)
{
    // The reference is not needed here; the call is made so that stat7Length can find the form.
    TRptStat7_F::Create(p);
    // The setting picks the field behind the same caption. Buy_Man is printed even when empty,
    // whereas an empty S_Seller takes the whole label away.
    if (SysPara.ViewBuyMan == QLatin1String("Y")) {
        p.setText(QStringLiteral("lS_Seller"), QStringLiteral("采购员：") + p.text(QStringLiteral("Buy_Man")));
    } else {
        const QString seller = p.text(QStringLiteral("S_Seller"));
        p.setText(QStringLiteral("lS_Seller"), QStringLiteral("采购员：") + seller);
        // Moved far left of the paper instead of being removed, so the item can still be found by
        // name.
        if (TReportItem* label = p.Report.item(QStringLiteral("lS_Seller")); label && seller.isEmpty())
            label->Left = -1000;
    }
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QStringList s = SideLookup(
        QStringLiteral("select Tel,Fax,Post_Addr,Provider_Bank,Bank_AccNo from cSupplierCom where ComUnit_ID=? and SupplierCom_ID=?"),
        {unit, p.text(QStringLiteral("Supplier_Com"))});
    // The values are taken by position, so this order must follow the select: 0 telephone, 1 fax,
    // 2 address, 3 bank, 4 account. A value that did not come back prints empty, and the fax then
    // shows its caption alone.
    p.setText(QStringLiteral("lsTel"), s.value(0));
    p.setText(QStringLiteral("lsFax"), QStringLiteral("传真：") + s.value(1));
    p.setText(QStringLiteral("lsPost_Addr"), s.value(2));
    p.setText(QStringLiteral("lProvider_Bank"), s.value(3));
    p.setText(QStringLiteral("lsBank_AccNo"), s.value(4));
    const QStringList u = SideLookup(
        QStringLiteral("select ComUnit_Name,Tel,Post_Addr,Client_Bank,Bank_AccNo from cComUnit where ComUnit_ID=? "), {unit});
    // Here the unit's name comes first, which shifts the other positions by one against the
    // supplier's.
    p.setText(QStringLiteral("lComUnit_Name"), u.value(0));
    p.setText(QStringLiteral("lTelOut2"), u.value(1));
    p.setText(QStringLiteral("lPost_Addr"), u.value(2));
    p.setText(QStringLiteral("llClient_Bank"), u.value(3));
    p.setText(QStringLiteral("llBank_AccNo"), u.value(4));
    return true;
}

// The plan, the preparation routine and the page count.
bool stat7Length(TLayoutPrint& p)
{
    // Used without a null test: stat7Rules must have run for this print before.
    TRptStat7_F* form = TRptStat7_F::Of(&p);
    // When no plan can be made, false goes back to the caller before any cells or totals are made.
    if (!form->PlanPages())
        return false;
    // Has to follow PlanPages, whose RowsPerPage and PageCount limit the rows that are added up.
    form->DrawColumnLines();
    p.setText(QStringLiteral("lInPageCount"), pageCountText(form->PageCount));
    return true;
}

} // namespace

TRptStat7_F& TRptStat7_F::Create(TLayoutPrint& print) { return MakeForm<TRptStat7_F>(print); }

TRptStat7_F* TRptStat7_F::Of(const TLayoutPrint* print) { return FormOf<TRptStat7_F>(print); }

const QList<double>& InListColumnRules()
{
    // Eight rules bound seven columns: column k lies between rules k and k + 1, so the amount (k =
    // 5) runs from 570 to 675. The last one is also the right edge of the title, the blocks and
    // the footer. The list is static, so references to it stay valid.
    static const QList<double> rules = {0, 210, 340, 390, 480, 570, 675, 790};
    return rules;
}

// Lays out everything except the cells of the detail row, which DrawColumnLines makes when the
// print is prepared. The labels without text are filled by the captions of PrintInStyle4, by
// stat7Rules or by SumInPages.
TReportDef InListLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepIn"), QStringLiteral("入库清单"), 5, 10, 5, 5);
    def.addBand(BandKind::PageHeader, kStat7Head, kStat7HeadPx);
    def.addBand(BandKind::Detail, kStat7Detail, kStat7RowPx);
    def.addBand(BandKind::PageFooter, kStat7Foot, kStat7FootPx);
    const QList<double>& x = InListColumnRules();
    const double right = x.last();

    // Header: the title, date, number and buyer, the supplier block, the column headings.
    TReportItem& title = AddTitle(def, kStat7Head, QStringLiteral("lTitleIn"), 2, right, QStringLiteral("入库清单"), 18);
    title.Font.Name = QStringLiteral("隶书");
    title.Font.Bold = false;
    title.Height = 30;
    AddLabel(def, kStat7Head, QStringLiteral("lIn_Date"), 2, 40, 260);
    AddLabel(def, kStat7Head, QStringLiteral("lInWare_No"), 270, 40, 260);
    AddLabel(def, kStat7Head, QStringLiteral("lS_Seller"), 540, 40, right - 542);
    stat7Block(def, kStat7Head, 60, {"QRInSupplier", "供货", "lSupplierCom_Name", "lsPost_Addr", "lsTel", "lsFax", "lProvider_Bank",
                               "lsBank_AccNo"});
    // One heading per column, in the order of the rules. The goods name is left empty because its
    // wording is read as the print starts. A column added or removed also means changing the 7 in
    // the loop, the footer's rule lists and the cells.
    static const char* const headings[][2] = {{"lNameIn", ""},       {"QRLabelInPattern", "规格"}, {"QRLabelInUnit", "单位"},
                                              {"QRLabelInNum", "数量"}, {"lPriceName", "单价"},     {"QRLabelInAmt", "金额合计"},
                                              {"QRLabelInRemark", "备注"}};
    // Leaves 2 pixels free on both sides: the first heading runs from 2 to 208 in a column of 210.
    for (int k = 0; k < 7; ++k)
        AddLabel(def, kStat7Head, QString::fromLatin1(headings[k][0]), x[k] + 2, kStat7HeadingTop + 3, x[k + 1] - x[k] - 4,
                 QString::fromUtf8(headings[k][1]), Qt::AlignHCenter);
    for (int k = 0; k < x.size(); ++k)
        AddRule(def, kStat7Head, QStringLiteral("QRShapeInHead%1").arg(k), ShapeKind::VertLine, x[k], kStat7HeadingTop,
               kStat7HeadPx - kStat7HeadingTop);
    AddRule(def, kStat7Head, QStringLiteral("QRShapeInHeadTop"), ShapeKind::HorzLine, 0, kStat7HeadingTop, right);
    // One pixel up from the band's end, at 147 of 148, so the line still falls inside the header.
    AddRule(def, kStat7Head, QStringLiteral("QRShapeInHeadBottom"), ShapeKind::HorzLine, 0, kStat7HeadPx - 1, right);

    // The row: its bottom rule (the lines and labels are made as the print starts).
    AddRule(def, kStat7Detail, QStringLiteral("QRShapeInRow"), ShapeKind::HorzLine, 0, kStat7RowPx - 1, right);

    // Footer: totals, capital words and remark in three ruled rows; the own-unit block; the
    // signatures; the page number and count.
    for (int k : {0, 1, 2, 3})
        AddRule(def, kStat7Foot, QStringLiteral("QRShapeInFootRow%1").arg(k), ShapeKind::HorzLine, 0, k * 24, right);
    // The outer rules and the one after the row captions cross the three rows of 24 pixels; the
    // inner ones below stop after the first, so the amount in words and the remark have the full
    // width.
    for (int k : {0, 1, 7})
        AddRule(def, kStat7Foot, QStringLiteral("QRShapeInFootCol%1").arg(k), ShapeKind::VertLine, x[k], 0, 72);
    for (int k : {2, 3, 4, 5, 6})
        AddRule(def, kStat7Foot, QStringLiteral("QRShapeInFootCol%1").arg(k), ShapeKind::VertLine, x[k], 0, 24);
    AddLabel(def, kStat7Foot, QStringLiteral("QRLabelInTotal"), 2, 4, x[1] - 4, QStringLiteral("合    计"), Qt::AlignHCenter);
    // The totals stand under their columns: x[3] is the quantity's left rule and x[5] the
    // amount's.
    AddLabel(def, kStat7Foot, QStringLiteral("lTotalSumNumIn"), x[3] + 2, 4, x[4] - x[3] - 4, QString(), Qt::AlignRight);
    AddLabel(def, kStat7Foot, QStringLiteral("lTotalSumAmtIn"), x[5] + 2, 4, x[6] - x[5] - 4, QString(), Qt::AlignRight);
    AddLabel(def, kStat7Foot, QStringLiteral("QRLabelInBig"), 2, 28, x[1] - 4, QStringLiteral("价税合计"), Qt::AlignHCenter);
    AddLabel(def, kStat7Foot, QStringLiteral("lInBigAmt"), x[1] + 4, 28, right - x[1] - 8);
    AddLabel(def, kStat7Foot, QStringLiteral("QRLabelInRemarkFoot"), 2, 52, x[1] - 4, QStringLiteral("备注"), Qt::AlignHCenter);
    AddLabel(def, kStat7Foot, QStringLiteral("lInRemark"), x[1] + 4, 52, right - x[1] - 8);
    stat7Block(def, kStat7Foot, 76, {"QRInOwn", "", "lComUnit_Name", "lPost_Addr", "lTelOut2", "", "llClient_Bank", "llBank_AccNo"});
    // Gives 76 + 63 + 3 = 142; the page number follows 18 pixels lower at 160, within the footer's
    // 172.
    const double sign = 76 + 3 * kStat7BlockRowPx + 3;
    AddLabel(def, kStat7Foot, QStringLiteral("lRptManIn"), 2, sign, 190);
    AddLabel(def, kStat7Foot, QStringLiteral("QRLabelInAudit"), 200, sign, 180, QStringLiteral("审核人："));
    AddLabel(def, kStat7Foot, QStringLiteral("QRLabelInReceive"), 390, sign, 180, QStringLiteral("收货人："));
    AddLabel(def, kStat7Foot, QStringLiteral("lIn_Name"), 580, sign, right - 582);
    // Right-aligned up to 690, with the count starting at 692, so number and count read as one
    // text. DrawColumnLines attaches the rule that words the number.
    TReportItem& page = AddLabel(def, kStat7Foot, QStringLiteral("QRSysData2"), right - 200, sign + 18, 100, QString(), Qt::AlignRight);
    page.Kind = ItemKind::SysData;
    AddLabel(def, kStat7Foot, QStringLiteral("lInPageCount"), right - 98, sign + 18, 98);
    return def;
}

// Settles the page size and how the rows are spread, in one of two ways: a single continuous sheet
// as long as the content, or cut sheets holding a number of rows found from the band heights. The
// result goes into p.State and is copied to the form's fields.
bool TRptStat7_F::PlanPages()
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    const int rows = p.Rows.count();
    if (p.Choices.cbLinkPage) {
        TPageSetup& page = r.Page();
        page.PaperSize = paper::Custom;
        // The band heights are read while the header is still a page header. This call also
        // receives p.Capped, which stretchHandFed is given below, so the two must keep this order.
        page.LengthMm = stretchLength(rows, r.band(kStat7Detail)->Height, r.band(kStat7Head)->Height + r.band(kStat7Foot)->Height,
                                      page.TopMarginMm, page.BottomMarginMm, 8, PrnInfor.MaxPageLen, &p.Capped);
        // The header prints once at the start, the footer once at the end; no label is hidden.
        r.band(kStat7Head)->Kind = BandKind::Title;
        p.State = stretchHandFed(r, rows, p.Capped, {});
    } else {
        // The heights must be set before fitPlanRows is called, as it works out the rows from the
        // report's bands.
        r.band(kStat7Detail)->Height = kStat7RowPx;
        r.band(kStat7Foot)->Height = kStat7FootCutPx;
        if (!handPageState(rows, fitPlanRows(r, kRowsPerPage), p.State))
            return false;
    }
    // SumInPages and stat7Length read these copies, so they must be set before either is used.
    RowsPerPage = p.State.RowsPerPage;
    PageCount = p.State.PageCount;
    BlankRows = p.State.BlankRows;
    return true;
}

void TRptStat7_F::SumInPages()
{
    const TDataRows& rows = Print.Rows;
    const int pages = std::min(PageCount, kMaxSumPages);
    // Adds up no more rows than the pages hold: with 23 rows, 10 per page and 3 pages, min(23, 30)
    // gives 23. With RowsPerPage at 0 no rows are added up.
    const int lines = RowsPerPage > 0 ? std::min(rows.count(), pages * RowsPerPage) : 0;
    sumPages(PageSums, lines, RowsPerPage,
             {{kStat7Num, [&](int row) { return rows.number(row, QStringLiteral("In_Num")); }},
              {kStat7Amt, [&](int row) { return rows.number(row, QStringLiteral("In_Amt")); }}});
    // Kept unformatted because it is used twice, in figures and in capital words; both therefore
    // come from the same sum.
    const double amount = PageSums.total(kStat7Amt);
    Print.setText(QStringLiteral("lTotalSumNumIn"), TMVarsFormat::FormatNum(PageSums.total(kStat7Num)));
    Print.setText(QStringLiteral("lTotalSumAmtIn"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
    Print.setText(QStringLiteral("lInBigAmt"), capitalsText(QString(), amount));
}

// Makes the cells of the detail row and connects the row feed. The totals are written first, then
// the cells are built once and reused for the rows.
void TRptStat7_F::DrawColumnLines()
{
    SumInPages();
    TReport& r = Print.Report;
    TDeliveryRowSpec spec;
    spec.Band = kStat7Detail;
    spec.Prefix = QStringLiteral("lIn");
    spec.RuleX = InListColumnRules();
    spec.LineTop = 0;
    spec.LineHeight = kStat7RowPx;
    spec.CellTop = 4;
    // The cells are matched to the columns by position, so their order must be that of RuleX.
    spec.Cells = stat7Cells();
    Row.Build(r, spec);
    BindPrint(r, {QStringLiteral("QRSysData2")}, [](TReport& rep, TReportItem&, QString& text) {
        text = pageNumberText(1, rep.PageNumber(), 0);
    });
    // Read as the print starts, so the heading shows the goods wording set at that moment. It
    // fills the heading that InListLayout left empty.
    r.BeforePrint = [](TReport& rep) {
        if (TReportItem* name = rep.item(QStringLiteral("lNameIn")))
            name->Text = GoodsNameHeading();
    };
    // Fill writes one data row into the cells that Build made; Clear empties the same cells, which
    // would otherwise still hold the last row. Both callbacks keep this form's pointer, so the
    // form has to live as long as the print.
    FeedByHand(
        Print, [this](TLayoutPrint& lp, int row) { Row.Fill(lp.Report, lp.Rows, row); },
        [this](TLayoutPrint& lp) { Row.Clear(lp.Report); });
}

void PrintInStyle4(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    // The spaces around the clause matter, as it is joined to other SQL text.
    TBuilderRow row = StockInBuilderRow("TDBVar.PrintInStyle4", QStringLiteral(" order by aOrder_ID "));
    row.Right = QStringLiteral("B2");
    row.Layout = [] { return InListLayout(); };
    row.Empty = TEmptyRule::E0;
    // An empty caption prints the value alone, because the layout already has a fixed caption
    // beside the supplier's name and the remark.
    row.Captions = {{QStringLiteral("lSupplierCom_Name"), QString(), QStringLiteral("SupplierCom_Name")},
                    {QStringLiteral("lIn_Date"), QStringLiteral("入库日期："), QStringLiteral("In_Date")},
                    {QStringLiteral("lInWare_No"), QStringLiteral("入库单号："), QStringLiteral("InWare_No")},
                    {QStringLiteral("lInRemark"), QString(), QStringLiteral("InRemark")},
                    {QStringLiteral("lIn_Name"), QStringLiteral("经办人："), QStringLiteral("In_Name")}};
    row.RptManLabel = QStringLiteral("lRptManIn");
    row.TitleLabel = QStringLiteral("lTitleIn");
    row.StockInTitle = true;
    row.Title = TTitleRule::T0;
    // Special creates the form that Length looks up; one cannot be used without the other.
    row.Special = stat7Rules;
    row.Length = stat7Length;
    row.Output = TOutputRule::O1;
    row.PaperCode = QString();
    RunBuilder(row, c, baseSql, docNo);
}

} // namespace printing
