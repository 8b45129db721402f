/*
 * Prints the stock-in document as one ruled table, either as the plain notice or, with a column
 * more, as the acceptance sheet. PrintInStyle3 describes the job in a builder row for RunBuilder:
 * a fixed layout gives header and footer, and a special rule adds what depends on options and
 * paging. Headings, column positions, values and font sizes share one column number k starting at
 * 1, so a column can only be changed in all of them together. Paging is planned before the rows
 * are built, because building sums the pages and creates the labels that the row feed fills.
 */
#include "printing/builders/trpt_fh_stockin.h"

#include <cmath>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kRkdHead = QStringLiteral("PageHeaderBandRKD");
const QString kRkdDetail = QStringLiteral("DetailBandRKD");
const QString kRkdFoot = QStringLiteral("PageFooterBandRKD");
// Pixels. The column headings take the header band from 65 down to its end at 87, which leaves 22
// px for the vertical rules there.
constexpr double kRkdHeadPx = 87, kRkdDetailPx = 24, kRkdFootPx = 81, kRkdHeadingTop = 65;
constexpr double kAcceptRight = 1278;  // the right border with the acceptance column
// One past the 16 columns of the plain notice. StockInColumnRules has no right rule for it, so
// code that indexes the rules by k treats it apart.
constexpr int kAcceptK = 17;

// The column headings, k 1..16 (empty text: set by the builder or as the report starts).
const QList<QPair<const char*, const char*>>& stockInHeadings()
{
    // The position in this list is k, so entry 1 stands between rules 0 and 1 and carries value 1
    // of stockInValue. The item names follow no order, yet other code finds headings by them, for
    // example QRLabel1 as the last column.
    static const QList<QPair<const char*, const char*>> headings = {
        {"QRLabel10", ""},        {"QRLabel12", ""},       {"QRLabel4", "商品名"},   {"QRLabel13", ""},
        {"QRLabel14", "单位"},    {"QRLabel15", "数量"},   {"QRLabel16", "单价"},    {"QRLabel17", "零售价"},
        {"QRLabel18", "金额"},    {"QRLabel19", "包装数"}, {"QRLabel20", "件数"},    {"QRLabel21", "零散数"},
        {"QRLabel22", "生产厂家"}, {"QRLabel23", "产品批号"}, {"QRLabel24", "有效期至"}, {"QRLabel1", "批准文号"}};
    return headings;
}

// Appends a line to a band and returns a reference into the band's item list. The next append to
// that band may move the items, so the reference is to be used at once and not kept.
TReportItem& rkdRule(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double left, double top,
                     double width, double height)
{
    TReportItem r = makeItem(ItemKind::Shape, name, left, top, width, height);
    r.Shape = kind;
    def.band(band)->Items.append(r);
    return def.band(band)->Items.last();
}

// The font of value k on a row: a fixed size, or 10 pt when longer than the limit (GBK bytes).
double stockInSize(int k, const QString& text)
{
    switch (k) {
    case 7:
    case 15: return 9;
    case 8:
    case 9:
    case 12: return 10;
    // A Chinese character takes two bytes in GBK, so the limit of 22 is eleven of them: a name of
    // twelve characters has 24 bytes and drops to 10 pt.
    case 2: return gbk::byteLength(text) > 22 ? 10 : 11;
    case 3: return gbk::byteLength(text) > 10 ? 10 : 11;
    case 4: return gbk::byteLength(text) > 15 ? 10 : 11;
    case 13:
    case 16: return gbk::byteLength(text) > 14 ? 10 : 11;
    default: return 11;
    }
}

// Value k of a stock-in line.
QString stockInValue(int k, const TLayoutPrint& p, int row)
{
    auto text = [&](const char* f) { return p.text(QString::fromLatin1(f), row); };
    auto num = [&](const char* f) { return p.Rows.number(row, QString::fromLatin1(f)); };
    // With NonePrice set the three price columns come out blank, while quantities and pack figures
    // still print.
    auto price = [&](const char* f) { return PrnInfor.NonePrice ? QString() : TMVarsFormat::FormatAmt(num(f)); };
    const double qty = num("In_Num"), pack = num("Pack_Num");
    // Whole packs are counted on the absolute quantity, so a negative line gives the same pieces
    // as a positive one. For -25 in packs of 10, 2.5 is cut to 2 pieces and column 12 keeps 25 - 2
    // * 10 = 5 loose units. The test on pack avoids a division by zero.
    const double pieces = pack > 0 ? std::trunc(std::fabs(qty) / pack) : 0;
    switch (k) {
    // The same switch chooses the heading of this column in stockInRules; both have to change
    // together, or the heading names the wrong number.
    case 1: return text(SysPara.PrnSelfDefNo == QLatin1String("Y") ? "SelfDef_No" : "Material_ID");
    case 2: return text("Material_Name");
    case 3: return text("Gen_Name");
    case 4: return text("Material_Pattern");
    case 5: return text("MaterialUnit_Name");
    case 6: return TMVarsFormat::FormatNum(qty);
    case 7: return price("Unit_Price");
    case 8: return price("Retail_Price");
    case 9: return price("In_Amt");
    case 10: return TMVarsFormat::FormatNum(pack);
    // Without a pack size neither pieces nor loose units mean anything, so both cells stay blank
    // instead of showing 0.
    case 11: return pack == 0 ? QString() : TMVarsFormat::FormatNum(pieces);
    case 12: return pack == 0 ? QString() : TMVarsFormat::FormatNum(std::fabs(qty) - pieces * pack);
    case 13: return text("Create_Addr");
    case 14: return text("Batch_No");
    case 15: return text("Valid_Date");
    case 16: return text("Authorize_No");
    case kAcceptK: return p.Choices.cbConcludeNull ? QString() : QStringLiteral("合格");
    }
    return {};
}

// The acceptance sheet's column and captions: "验收" right of the approval heading, the rules
// carried to the new right border, the deliverer as the salesman word, "财务：" added.
void acceptanceColumn(TLayoutPrint& p)
{
    TReport& r = p.Report;
    // Taken as a copy, not a pointer, because items are added to the same band below while its
    // place and font are still needed.
    const TReportItem approval = *r.item(QStringLiteral("QRLabel1"));
    // With the designed heading at 1165 and 50 wide, the new one starts at 1165 + 50 + 32 = 1247,
    // 2 px inside the old border at 1245, and is 1278 - 2 - 1247 = 29 px wide.
    TReportItem head = makeItem(ItemKind::Label, QStringLiteral("lAcceptIn"), approval.Left + approval.Width + 32, approval.Top,
                                kAcceptRight - 2 - (approval.Left + approval.Width + 32), approval.Height);
    head.Text = QStringLiteral("验收");
    head.OwnFont = approval.OwnFont;
    head.Font = approval.Font;
    r.createItem(kRkdHead, head);
    // The old right border stays as the divider before the new column; its copy, under a name of
    // its own, becomes the outer border.
    TReportItem border = *r.item(QStringLiteral("QRShape27"));
    border.Name = QStringLiteral("QRShapeAcceptIn");
    border.Left = kAcceptRight;
    r.createItem(kRkdHead, border);
    // These lines start at -1, so a width of 1278 brings them to 1277, into the 2 px thick border
    // at 1278.
    for (const char* rule : {"QRShapeHeadTop", "QRShapeHeadBottom", "QRShapeFootTop", "QRShapeFootBottom"})
        r.item(QString::fromLatin1(rule))->Width = kAcceptRight;
    r.item(QStringLiteral("QRShapeFootRight"))->Left = kAcceptRight;
    TReportItem* deliverer = r.item(QStringLiteral("QRLabel30"));
    deliverer->Text = SysPara.SellerTitle + QStringLiteral("：");
    // Shifting the three signatures left makes room for a fourth. As designed the deliverer goes
    // from 680 to 600 and ends at 720, so the finance label stands at 802 to 902, short of the
    // operator's label at 1000. The shift has to precede the finance label, which is placed from
    // the deliverer's new position.
    for (const char* moved : {"QRLabel28", "QRLabel29", "QRLabel30"})
        r.item(QString::fromLatin1(moved))->Left -= 80;
    TReportItem finance = makeItem(ItemKind::Label, QStringLiteral("lFinanceIn"), deliverer->Left + deliverer->Width + 82,
                                   deliverer->Top, 100, deliverer->Height);
    finance.Text = QStringLiteral("财务：");
    r.createItem(kRkdFoot, finance);
}

// Adapts the laid-out report to the options and connects it to the data. The acceptance column is
// added before the pages are planned, and the rows are built after it, since their totals use the
// page count and rows per page. A false result means that planning failed and nothing after it was
// set up.
bool stockInRules(TLayoutPrint& p, bool acceptance)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    TRpt_FH_F& form = TRpt_FH_F::Create(p);
    p.setText(QStringLiteral("lStorePos_Name"),
              c.cbViewInStorePos ? QStringLiteral("仓库：") + p.text(QStringLiteral("StorePos_Name")) : QString());
    // Buyer and warehouse are filled here and not through the caption list of PrintInStyle3,
    // because their field or their presence depends on a setting.
    p.setText(QStringLiteral("lBuy_Man"), QStringLiteral("采购员：") + p.text(SysPara.ViewBuyMan == QLatin1String("Y")
                                                                                ? QStringLiteral("Buy_Man")
                                                                                : QStringLiteral("S_Seller")));
    p.setText(QStringLiteral("QRLabel10"), SysPara.PrnSelfDefNo == QLatin1String("Y")
                                               ? QStringLiteral("编  号")
                                               : SysPara.GoodsTitle + QStringLiteral("编号"));
    if (acceptance)
        acceptanceColumn(p);
    if (!form.PlanPages(c.cbLinkPage ? 0 : 5, {QStringLiteral("lSumNumIn"), QStringLiteral("lSumAmtIn")}))
        return false;
    form.BuildStockInRows(acceptance);
    form.BindSubtotals(QStringLiteral("lSumNumIn"), QStringLiteral("lSumAmtIn"));
    form.BindPageNumber(QStringLiteral("QRSysDataIn"));
    p.setText(QStringLiteral("lInPageCount"), pageCountText(form.PageCount));
    // These headings are empty or provisional in the layout and get their text as the report
    // starts. Only the heading of column 3 depends on EditionNo; its value is Gen_Name in either
    // case.
    r.BeforePrint = [](TReport& rep) {
        rep.item(QStringLiteral("QRLabel12"))->Text = SysPara.GoodsTitle + QStringLiteral("名称");
        rep.item(QStringLiteral("QRLabel13"))->Text = SysPara.GoodsTitle + QStringLiteral("规格");
        rep.item(QStringLiteral("QRLabel4"))->Text = SysPara.EditionNo == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名");
    };
    // Copied after BuildStockInRows has filled the list, and captured by value, so the handlers
    // keep their own names: 16 for the notice, 17 for the acceptance sheet.
    const QStringList labels = form.StockInLabels;
    form.FeedRows(
        [labels](TLayoutPrint& lp, int row) {
            for (int k = 1; k <= labels.size(); ++k)
                if (TReportItem* i = lp.Report.item(labels[k - 1])) {
                    // The text is set before the size, because the size is measured on the text
                    // just written. Since one set of labels serves row after row, the size is set
                    // again each time, or a long name would leave the next one small.
                    i->Text = stockInValue(k, lp, row);
                    i->OwnFont = true;
                    i->Font.Size = stockInSize(k, i->Text);
                }
        },
        [labels](TLayoutPrint& lp) {
            // Clears every cell, as the labels would otherwise still hold the text of the row
            // printed before.
            for (const QString& name : labels)
                lp.setText(name, QString());
        });
    return true;
}

} // namespace

const QList<double>& StockInColumnRules()
{
    // Seventeen rules enclose sixteen columns: column k lies between entries k - 1 and k, so the
    // name column, k = 2, runs from 80 to 270. Header, rows and footer sums all take their
    // positions from here.
    static const QList<double> rules = {-1, 80, 270, 359, 478, 512, 557, 617, 681, 777, 821, 855, 894, 998, 1071, 1121, 1245};
    return rules;
}

TReportDef StockInNoticeLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRep_RKD"), QStringLiteral("入库通知单"), 6, 14, 5.07, 5.07);
    def.Page.WidthMm = 348.1;
    def.Page.LengthMm = 96.4;
    def.Font.Size = 9;
    def.addBand(BandKind::PageHeader, kRkdHead, kRkdHeadPx);
    def.addBand(BandKind::Detail, kRkdDetail, kRkdDetailPx);
    def.addBand(BandKind::PageFooter, kRkdFoot, kRkdFootPx);
    const QList<double>& x = StockInColumnRules();
    const double right = x.last();

    // Header: title, page number and count, the supplier block in two lines, the column headings.
    AddTitle(def, kRkdHead, QStringLiteral("lTitleIn"), 0, right, QStringLiteral("入库通知单"), 15);
    // AddLabel returns the new item, which is turned into a system data item on the spot. It ends
    // at right - 80, 2 px before the page count begins, and its text is right-aligned so that the
    // two read as one.
    AddLabel(def, kRkdHead, QStringLiteral("QRSysDataIn"), right - 160, 4, 80, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, kRkdHead, QStringLiteral("lInPageCount"), right - 78, 4, 76);
    AddLabel(def, kRkdHead, QStringLiteral("lSupplier"), 2, 23, 400);
    AddLabel(def, kRkdHead, QStringLiteral("lSupplier_ID"), 410, 23, 250);
    AddLabel(def, kRkdHead, QStringLiteral("lStorePos_Name"), 670, 23, 200);
    AddLabel(def, kRkdHead, QStringLiteral("lIn_Date"), 880, 23, right - 880);
    AddLabel(def, kRkdHead, QStringLiteral("lBuy_Man"), 2, 43, 200);
    AddLabel(def, kRkdHead, QStringLiteral("lIn_Name"), 210, 43, 195);
    AddLabel(def, kRkdHead, QStringLiteral("lInWare_No"), 410, 43, 250);
    AddLabel(def, kRkdHead, QStringLiteral("lInRemark"), 670, 43, right - 670);
    const double ruleHeight = kRkdHeadPx - kRkdHeadingTop;
    for (int k = 1; k <= stockInHeadings().size(); ++k) {
        const auto& [name, text] = stockInHeadings().at(k - 1);
        // Each heading keeps 2 px clear of both rules: column 2 starts at 82 and is 270 - 80 - 4 =
        // 186 px wide.
        AddLabel(def, kRkdHead, QString::fromLatin1(name), x[k - 1] + 2, kRkdHeadingTop + 3, x[k] - x[k - 1] - 4,
                 QString::fromUtf8(text), Qt::AlignHCenter);
    }
    // The approval heading is as wide as its text, so that the acceptance heading placed 32 px
    // right of it falls in the acceptance column.
    TReportItem* approval = def.item(QStringLiteral("QRLabel1"));
    // The pointer leads into the header's item list, so it is used before the rules below are
    // appended to that list.
    approval->Left = 1165;
    approval->Width = 50;
    // The last rule has a name of its own because acceptanceColumn looks it up as the right border
    // and copies it.
    for (int k = 0; k < x.size(); ++k)
        rkdRule(def, kRkdHead, k + 1 == x.size() ? QStringLiteral("QRShape27") : QStringLiteral("QRShapeColIn%1").arg(k),
                ShapeKind::VertLine, x[k], kRkdHeadingTop, 2, ruleHeight);
    rkdRule(def, kRkdHead, QStringLiteral("QRShapeHeadTop"), ShapeKind::HorzLine, -1, kRkdHeadingTop, right + 1, 2);
    rkdRule(def, kRkdHead, QStringLiteral("QRShapeHeadBottom"), ShapeKind::HorzLine, -1, kRkdHeadPx - 1, right + 1, 2);

    // Footer: the page's subtotals and the totals in a ruled box, the signatures.
    const double box = 38;
    rkdRule(def, kRkdFoot, QStringLiteral("QRShapeFootTop"), ShapeKind::HorzLine, -1, 0, right + 1, 2);
    rkdRule(def, kRkdFoot, QStringLiteral("QRShapeFootBottom"), ShapeKind::HorzLine, -1, box, right + 1, 2);
    rkdRule(def, kRkdFoot, QStringLiteral("QRShapeFootLeft"), ShapeKind::VertLine, -1, 0, 2, box);
    rkdRule(def, kRkdFoot, QStringLiteral("QRShapeFootRight"), ShapeKind::VertLine, right, 0, 2, box);
    // Sums stand under their columns: quantity is column 6, from 512 to 557, so 514 and 41 px
    // wide; amount is column 9, from 681 to 777, so 683 and 92 px wide. The amount in capitals
    // fills the space from 106 to 510, just left of the quantity.
    const double numLeft = x[5] + 2, numWidth = x[6] - x[5] - 4, amtLeft = x[8] + 2, amtWidth = x[9] - x[8] - 4;
    AddLabel(def, kRkdFoot, QStringLiteral("QRLabel7"), 4, 2, 150, QStringLiteral("本页小计"));
    AddLabel(def, kRkdFoot, QStringLiteral("lSumNumIn"), numLeft, 2, numWidth, QString(), Qt::AlignRight);
    AddLabel(def, kRkdFoot, QStringLiteral("lSumAmtIn"), amtLeft, 2, amtWidth, QString(), Qt::AlignRight);
    AddLabel(def, kRkdFoot, QStringLiteral("QRLabel8"), 4, 20, 60, QStringLiteral("总计"));
    AddLabel(def, kRkdFoot, QStringLiteral("QRLabel9"), 66, 20, 40, QStringLiteral("大写："));
    AddLabel(def, kRkdFoot, QStringLiteral("lInBigAmt"), 106, 20, numLeft - 110);
    AddLabel(def, kRkdFoot, QStringLiteral("lTotalSumNumIn"), numLeft, 20, numWidth, QString(), Qt::AlignRight);
    AddLabel(def, kRkdFoot, QStringLiteral("lTotalSumAmtIn"), amtLeft, 20, amtWidth, QString(), Qt::AlignRight);
    AddLabel(def, kRkdFoot, QStringLiteral("QRLabel28"), 160, 46, 150, QStringLiteral("验收员："));
    AddLabel(def, kRkdFoot, QStringLiteral("QRLabel29"), 420, 46, 150, QStringLiteral("保管员："));
    AddLabel(def, kRkdFoot, QStringLiteral("QRLabel30"), 680, 46, 120, QStringLiteral("送货人："));
    AddLabel(def, kRkdFoot, QStringLiteral("lRptManIn"), 1000, 46, 200);
    return def;
}

// ---- The form's stock-in row ----

void TRpt_FH_F::ComputeStockInTotals()
{
    // Both page cursors go back to the first page, so a new build does not start from where an
    // earlier one stopped.
    NumPageIdx = AmtPageIdx = 1;
    const TDataRows& rows = Print.Rows;
    const int pages = std::min(PageCount, kMaxSumPages);
    // Sums no more rows than the counted pages hold: 12 rows at 5 a page on 3 pages give min(12,
    // 15) = 12. With no rows per page nothing is summed. The grand totals come from the same page
    // sums, so they agree with the subtotals.
    const int lines = RowsPerPage > 0 ? std::min(rows.count(), pages * RowsPerPage) : 0;
    sumPages(PageSums, lines, RowsPerPage,
             {{QStringLiteral("num"), [&](int row) { return rows.number(row, QStringLiteral("In_Num")); }},
              {QStringLiteral("amt"), [&](int row) { return rows.number(row, QStringLiteral("In_Amt")); }}});
    const double amount = PageSums.total(QStringLiteral("amt"));
    Print.setText(QStringLiteral("lTotalSumNumIn"), TMVarsFormat::FormatNum(PageSums.total(QStringLiteral("num"))));
    Print.setText(QStringLiteral("lTotalSumAmtIn"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
    Print.setText(QStringLiteral("lInBigAmt"), capitalsText(QString(), amount));
}

// Creates the detail label of column k and records its name at k - 1, where the row feed looks for
// it. The size given here is only a start, as the feed sets it for each row.
TReportItem& TRpt_FH_F::AddStockInLabel(int k, double x, double y)
{
    const QList<double>& rules = StockInColumnRules();
    // The acceptance value reaches its right rule: "合格" at 11 pt needs the whole column.
    const double width = k < kAcceptK ? rules[k] - rules[k - 1] - 4 : kAcceptRight - x;
    TReportItem label = makeItem(ItemKind::Label, QStringLiteral("lStockIn%1").arg(k), x, y, width, 17);
    label.Transparent = true;
    label.OwnFont = true;
    label.Font = Print.Report.Def.Font;
    label.Font.Size = k == 12 ? 10 : 11;
    label.Alignment = k == 5 ? Qt::AlignHCenter : k >= 6 && k <= 12 ? Qt::AlignRight : Qt::AlignLeft;
    // Fills the list up to k first, so the name lands in its own place even if columns were added
    // out of order.
    while (StockInLabels.size() < k)
        StockInLabels.append(QString());
    StockInLabels[k - 1] = label.Name;
    return Print.Report.createItem(kRkdDetail, label);
}

// The running number makes each name unique. The reference returned lets the caller adjust the
// rule, as BuildStockInRows does with the width of the bottom line.
TReportItem& TRpt_FH_F::AddStockInRule(ShapeKind kind, double x, double y)
{
    const bool vertical = kind == ShapeKind::VertLine;
    TReportItem rule = makeItem(ItemKind::Shape, QStringLiteral("QRShapeRowIn%1").arg(++StockInRuleCount), x, y,
                                vertical ? 2 : StockInColumnRules().last() + 1, vertical ? 25 : 2);
    rule.Shape = kind;
    rule.PenWidth = 1;
    return Print.Report.createItem(kRkdDetail, rule);
}

void TRpt_FH_F::BuildStockInRows(bool acceptance)
{
    ComputeStockInTotals();
    const QList<double>& x = StockInColumnRules();
    // A label 2 px right of its column's left rule at top 6 (number columns right-aligned 2 px
    // inside their right rule, the unit centred on a point 17 px right of its left rule).
    for (int k = 1; k < x.size(); ++k)
        AddStockInLabel(k, x[k - 1] + 2, 6);
    // From -2 with a height of 25 a vertical rule ends at 23, exactly where the bottom line of the
    // 24 px row lies, so the lines of successive rows join without a gap.
    for (double rule : x)
        AddStockInRule(ShapeKind::VertLine, rule, -2);
    if (acceptance) {
        AddStockInLabel(kAcceptK, x.last() + 2, 6);
        AddStockInRule(ShapeKind::VertLine, kAcceptRight, -2);
    }
    AddStockInRule(ShapeKind::HorzLine, -1, kRkdDetailPx - 1).Width = acceptance ? kAcceptRight : x.last() + 1;
}

// Only the exact letter 8 selects the acceptance sheet; any other value, an empty one included,
// gives the notice. Both share the data, captions and title settings below and differ only in the
// flag handed to stockInRules.
void PrintInStyle3(const PrintChoices& c, const QString& baseSql, const QString& docNo, const QString& letter)
{
    const bool acceptance = letter == QLatin1String("8");
    // The condition starts with "and", so it continues a where clause that must already be there.
    // Lines of zero quantity are dropped, negative ones stay.
    TBuilderRow row = StockInBuilderRow("TZlVar.PrintInStyle3", QStringLiteral(" and In_Num<>0 order by Material_ID"));
    row.Layout = [] { return StockInNoticeLayout(); };
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lSupplier"), QStringLiteral("供货单位："), QStringLiteral("SupplierCom_Name")},
                    {QStringLiteral("lSupplier_ID"), QStringLiteral("供货单位编号："), QStringLiteral("Supplier_Com")},
                    {QStringLiteral("lIn_Date"), QStringLiteral("开单日期："), QStringLiteral("In_Date")},
                    {QStringLiteral("lInWare_No"), QStringLiteral("单据编号："), QStringLiteral("InWare_No")},
                    {QStringLiteral("lInRemark"), QStringLiteral("备注："), QStringLiteral("InRemark")},
                    {QStringLiteral("lIn_Name"), QStringLiteral("经办人："), QStringLiteral("In_Name")}};
    row.RptManLabel = QStringLiteral("lRptManIn");
    row.RptManCaption = QStringLiteral("制单员：");
    row.TitleLabel = QStringLiteral("lTitleIn");
    row.StockInTitle = true;
    row.Title = TTitleRule::T2;
    // The flag is captured by value, so the rule does not depend on this function's variables when
    // it is called.
    row.Special = [acceptance](TLayoutPrint& p) { return stockInRules(p, acceptance); };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("A3");
    RunBuilder(row, c, baseSql, docNo);
}

} // namespace printing
