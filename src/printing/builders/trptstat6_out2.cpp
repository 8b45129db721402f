/*
 * Prints a sales-out as a delivery note whose footer shows what is receivable, received and owed.
 * PrintOutStyle5 describes the print in a TBuilderRow and hands it to RunBuilder; the row's
 * callbacks lead back here for the layout, the content and the page length. Out2Rules works on the
 * bands and item names that QuickRepOut2 lays down, and Out2Length needs the form that the Special
 * callback has made. The footer's amounts come from a query of their own, while the summary's
 * totals are added up from the rows of the print.
 */
#include "printing/builders/trptstat6_out2.h"

#include <QStringList>
#include <memory>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/settlesums.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Out2LessPaperLength looks the bands up by the same names written out as literals, so a band
// renamed here must be renamed there too; otherwise its height counts as 0 in the length.
const QString kOut2Head = QStringLiteral("QRBand11");
const QString kOut2Detail = QStringLiteral("QRBand13");
const QString kOut2Sum = QStringLiteral("QRBand14");
const QString kOut2Foot = QStringLiteral("QRBand15");

// The warehouse-place column (pixels): its width from the remark's left rule, the remark's new left
// edge from that rule, the heading's gap after "金额合计" and the remark heading's move.
constexpr double kWareColumn = 55;
// Measured from the same rule as kWareColumn: the added rule stands at +55 and the remark starts
// at +90, 35 pixels beyond it.
constexpr double kWareRemarkLeft = 90;
constexpr double kWareHeadingGap = 62;
constexpr double kRemarkHeadingMove = 50;

// A money line of the footer ("...：" + amount) with its "元" after it.
void out2MoneyLine(TReportDef& def, const char* name, double left, double top)
{
    // The amount is right-aligned in 170 pixels so that it ends just before the unit. With left
    // 400 the text ends at 570 and "元" takes 572 to 588, clear of the footer's next column at 610.
    AddLabel(def, kOut2Foot, QString::fromLatin1(name), left, top, 170, QString(), Qt::AlignRight);
    AddLabel(def, kOut2Foot, QString::fromLatin1(name) + QStringLiteral("Yuan"), left + 172, top, 16, QStringLiteral("元"));
}

// "货位": a heading and rules 55 pixels right of the remark column's left rules, the Ware_No text
// where the remark stood, and the remark moved right.
void out2WarePlaces(TReport& r)
{
    TReportItem* amountHeading = r.item(QStringLiteral("QRLabel219"));
    TReportItem* remarkHeading = r.item(QStringLiteral("QRLabel221"));
    TReportItem* remark = r.item(QStringLiteral("QRDBText34"));
    const TReportItem* headRule = r.item(QStringLiteral("QRShape96"));
    const TReportItem* rowRule = r.item(QStringLiteral("QRShape105"));
    // The five items are checked before anything is changed, so a layout lacking one of them stays
    // as designed instead of being half rearranged.
    if (!amountHeading || !remarkHeading || !remark || !headRule || !rowRule)
        return;
    // Placed from the amount heading's right edge, which relies on QuickRepOut2 having cut that
    // heading to 58 pixels: 58 + 62 puts "货位" 120 pixels right of the amount heading's left.
    TReportItem heading = makeItem(ItemKind::Label, QStringLiteral("lWare_NoHead"),
                                   amountHeading->Left + amountHeading->Width + kWareHeadingGap, amountHeading->Top, 28,
                                   amountHeading->Height);
    heading.Text = QStringLiteral("货位");
    heading.OwnFont = amountHeading->OwnFont;
    heading.Font = amountHeading->Font;
    heading.Transparent = true;
    // Left and Width change by the same 50 pixels, so the remark heading keeps its right edge.
    remarkHeading->Left += kRemarkHeadingMove;
    remarkHeading->Width -= kRemarkHeadingMove;
    // The positions of the two rules are copied out before the first createItem; once items are
    // being added, the code works from values and no longer reads through the item pointers.
    const double headRuleLeft = headRule->Left, headRuleTop = headRule->Top, headRuleHeight = headRule->Height;
    const double rowRuleLeft = rowRule->Left, rowRuleTop = rowRule->Top, rowRuleHeight = rowRule->Height;
    // Must be made before the remark moves, because it takes over the remark's old left edge. It
    // is 4 pixels narrower than the column to keep the text off the new rule.
    TReportItem ware = makeItem(ItemKind::DBText, QStringLiteral("QRDBTextWare_No"), remark->Left, remark->Top,
                                kWareColumn - 4, remark->Height);
    ware.Field = QStringLiteral("Ware_No");
    // The right edge is saved before Left changes; the width is then what remains up to it, so the
    // remark gets narrower and does not run past the column.
    const double remarkRight = remark->Left + remark->Width;
    remark->Left = rowRuleLeft + kWareRemarkLeft;
    remark->Width = remarkRight - remark->Left;
    auto rule = [&r](const QString& band, const char* name, double left, double top, double height) {
        TReportItem line = makeItem(ItemKind::Shape, QString::fromLatin1(name), left + kWareColumn, top, 2, height);
        line.Shape = ShapeKind::VertLine;
        line.PenWidth = 1;
        r.createItem(band, line);
    };
    r.createItem(kOut2Head, heading);
    rule(kOut2Head, "QRShapeWareHead", headRuleLeft, headRuleTop, headRuleHeight);
    rule(kOut2Detail, "QRShapeWareRow", rowRuleLeft, rowRuleTop, rowRuleHeight);
    r.createItem(kOut2Detail, ware);
}

// The client's address and telephones over the header line; the title moves up to make room.
void out2ClientAddrTel(TLayoutPrint& p)
{
    TReport& r = p.Report;
    // The select's order fixes the positions used below: 0 address, 1 telephone, 2 mobile. If
    // fewer values come back, QStringList::value gives empty strings and the captions print alone.
    const QStringList c = SideLookup(QStringLiteral("select Post_Addr,Tel,Mobile from aClient where Client_ID=? and ComUnit_ID=? "),
                                     {p.text(QStringLiteral("Client_ID2")), TDBVarUnit::CurComUnit_ID});
    const TReportItem* name = r.item(QStringLiteral("lClient_NameOut2"));
    const TReportItem* date = r.item(QStringLiteral("lPerOut_DateOut2"));
    if (!name || !date)
        return;
    // Height and font are taken from the client name label, so the added line matches the header
    // line at 45. Its top of 25 lies between the title and that line.
    auto line = [&r, name](const char* item, double left, const QString& text) {
        TReportItem l = makeItem(ItemKind::Label, QString::fromLatin1(item), left, 25, 440, name->Height);
        l.Text = text;
        l.OwnFont = name->OwnFont;
        l.Font = name->Font;
        l.Transparent = true;
        r.createItem(kOut2Head, l);
    };
    // With the designed lefts of 4 and 330, the telephone starts at 460 and the address is then
    // set to 460 - 4 - 4 = 452 pixels wide, ending 4 pixels before the telephone.
    const double telLeft = date->Left + 130;
    line("lClient_AddrOut2", name->Left, QStringLiteral("客户地址:") + c.value(0));
    line("lClient_TelOut2", telLeft, QStringLiteral("客户电话:") + c.value(1) + QStringLiteral("  ") + c.value(2));
    r.item(QStringLiteral("lClient_AddrOut2"))->Width = telLeft - name->Left - 4;
    if (TReportItem* title = r.item(QStringLiteral("lTitleOut2")))
        title->Top = -2;
}

// The tail: 10 pt when its second line has text, 11 pt otherwise.
void out2Tail(TLayoutPrint& p)
{
    TReportItem* tail = p.Report.item(QStringLiteral("lTailSHD"));
    if (!tail)
        return;
    // The second line alone decides the size: "A" gives 11 pt, "A" and "B" on two lines give 10
    // pt, and a blank second line still gives 11 pt even if a third one has text.
    const QStringList lines = p.Choices.eTail.split(QLatin1Char('\n'));
    tail->Text = p.Choices.eTail;
    tail->OwnFont = true;
    tail->Font = p.Report.Def.Font;
    tail->Font.Size = lines.size() > 1 && !lines.at(1).trimmed().isEmpty() ? 10 : 11;
}

// Fills the three money lines of the footer. Without prices the texts are emptied and the function
// returns before the amounts are queried.
void out2Amounts(TLayoutPrint& p)
{
    if (PrnInfor.NonePrice) {
        for (const char* label : {"lOShould_Amt", "lOReal_Amt", "QRLabel2"})
            p.setText(QString::fromLatin1(label), QString());
        return;
    }
    const TOut2Amounts a = Out2Amounts(p.Choices, p.DocNo);
    p.setText(QStringLiteral("lOShould_Amt"), QStringLiteral("应收金额：") + TMVarsFormat::FormatAmt(a.Should));
    p.setText(QStringLiteral("lOReal_Amt"), QStringLiteral("实收金额：") + TMVarsFormat::FormatAmt(a.Real));
    p.setText(QStringLiteral("QRLabel2"), QStringLiteral("欠款金额：") + TMVarsFormat::FormatAmt(a.Owed));
}

} // namespace

// Lays out the note on fixed pixel positions. The footer has lines at 3, 22 and 41 with the tail
// below them, and the empty labels get their text later from the captions of PrintOutStyle5 or
// from Out2Rules.
TReportDef TRptStat6_F::QuickRepOut2()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOut2"), QStringLiteral("出　库　单"), 5, 10, 5, 5);
    def.Font.Size = 10;
    def.addBand(BandKind::PageHeader, kOut2Head, 87);
    def.addBand(BandKind::Title, QStringLiteral("QRBand12"), 0);
    def.addBand(BandKind::Detail, kOut2Detail, 21);
    def.addBand(BandKind::Summary, kOut2Sum, 25);
    def.addBand(BandKind::PageFooter, kOut2Foot, 89);
    TReportItem& title = AddTitle(def, kOut2Head, QStringLiteral("lTitleOut2"), 2, 788, QStringLiteral("出　库　单"), 18);
    title.Font.Name = QStringLiteral("隶书");
    title.Font.Bold = false;
    AddLabel(def, kOut2Head, QStringLiteral("lClient_NameOut2"), 4, 45, 320, QStringLiteral("客户名称："));
    AddLabel(def, kOut2Head, QStringLiteral("lPerOut_DateOut2"), 330, 45, 220, QStringLiteral("出库日期："));
    AddLabel(def, kOut2Head, QStringLiteral("lOutBase_NoOut2"), 560, 45, 228, QStringLiteral("出库单号："));
    // Kept apart from the list below because its two rules need fixed names: out2WarePlaces finds
    // them as QRShape96 and QRShape105 to place the warehouse column.
    TColumnSpec amount = Column("QRLabel219", QStringLiteral("金额合计"), "QRDBText32", "CurOut_Amt", 100, Qt::AlignRight);
    amount.HeadingRule = QStringLiteral("QRShape96");
    amount.CellRule = QStringLiteral("QRShape105");
    // The widths add up to 788, the width of the title, so a column can be widened only at the
    // cost of another.
    AddColumns(def, kOut2Head, 66, kOut2Detail, 2,
               {Column("lIDOut2", GoodsNoHeading(), "QRDBText26", "Material_ID", 90),
                Column("lNameOut2", GoodsNameHeading(), "QRDBText27", "Material_Name", 170),
                Column("QRLabel222", QStringLiteral("规格"), "QRDBText28", "Material_Pattern", 100),
                Column("QRLabel225", QStringLiteral("单位"), "QRDBText31", "MaterialUnit_Name", 45, Qt::AlignHCenter),
                Column("QRLabel226", QStringLiteral("数量"), "QRDBText30", "PerOut_Num", 65, Qt::AlignRight),
                Column("lPriceName", QStringLiteral("单价"), "QRDBText33", "Out_UnitPrice", 70, Qt::AlignRight),
                amount,
                Column("QRLabel221", QStringLiteral("备注"), "QRDBText34", "Row_Remark", 148)});
    // The amount heading as wide as its text, at the column's left.
    TReportItem* amountHeading = def.item(QStringLiteral("QRLabel219"));
    // out2WarePlaces measures from this width, so changing it also shifts the "货位" heading.
    amountHeading->Width = 58;
    amountHeading->Alignment = Qt::AlignLeft;
    AddLabel(def, kOut2Sum, QStringLiteral("QRLabel229"), 4, 4, 300, QStringLiteral("合    计"));
    // Positions repeat the column widths by hand. The columns before the quantity take 90 + 170 +
    // 100 + 45 = 405 pixels, so its total runs from 409 to 470; the amount column starts at 540
    // and its total runs from 544 to 640. Change a width above and these must follow.
    AddLabel(def, kOut2Sum, QStringLiteral("QRExprOut2Num"), 409, 4, 61, QString(), Qt::AlignRight);
    AddLabel(def, kOut2Sum, QStringLiteral("QRExprOut2Amt"), 544, 4, 96, QString(), Qt::AlignRight);
    AddLabel(def, kOut2Foot, QStringLiteral("lRptManOut2"), 4, 3, 190, QStringLiteral("制单人："));
    AddLabel(def, kOut2Foot, QStringLiteral("QRLabel3"), 200, 3, 180, QStringLiteral("发货人："));
    AddLabel(def, kOut2Foot, QStringLiteral("QRLabel4"), 400, 3, 180, QStringLiteral("送货人："));
    AddLabel(def, kOut2Foot, QStringLiteral("QRLabel5"), 610, 3, 178, QStringLiteral("收货人："));
    AddLabel(def, kOut2Foot, QStringLiteral("lOutRemark"), 4, 22, 380, QStringLiteral("说明："));
    out2MoneyLine(def, "QRLabel2", 400, 22);
    AddLabel(def, kOut2Foot, QStringLiteral("lWWWO3"), 610, 22, 178);
    AddLabel(def, kOut2Foot, QStringLiteral("lAmtMode_Name"), 4, 41, 190, QStringLiteral("付款方式："));
    out2MoneyLine(def, "lOShould_Amt", 200, 41);
    out2MoneyLine(def, "lOReal_Amt", 400, 41);
    AddLabel(def, kOut2Foot, QStringLiteral("QRLabel6"), 610, 41, 178, QStringLiteral("欠款人："));
    // Room for two lines of tail: 60 + 28 = 88, just inside the footer's 89 pixels. out2Tail sets
    // the text and picks the font size.
    TReportItem& tail = AddLabel(def, kOut2Foot, QStringLiteral("lTailSHD"), 4, 60, 784);
    tail.Kind = ItemKind::RichText;
    tail.Height = 28;
    tail.WordWrap = true;
    return def;
}

QStringList TRptStat6_F::ColumnsA5()
{
    // PerOut_Num and CurOut_Amt are not listed because SalesOutRow adds them as sums. Client_ID2
    // is printed nowhere on the note but is needed by out2ClientAddrTel for its lookup.
    return {"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2",
            "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark", "TrafficMode_Name",
            "Co_Seller", "Row_Remark", "Ware_No", "Out_UnitPrice", "AmtMode_Name"};
}

// Runs as the print's Special step, once the rows are there: it writes the texts that need
// computing, attaches the print rules by item name, and makes the optional changes to the layout
// last.
void TRptStat6_F::Out2Rules()
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    out2Amounts(p);
    out2Tail(p);
    BindQuantities({QStringLiteral("QRDBText30")});
    BindAmounts({QStringLiteral("QRDBText33"), QStringLiteral("QRDBText32")});
    // A long goods number shrinks the column for the rest of the document.
    auto number = std::make_shared<TShrinkRule>(QList<QPair<int, double>>{{9, 9}}, true);
    // The rule remembers that it has shrunk, so it is reset as a print starts; otherwise a second
    // run would begin with the small font. Both callbacks share the rule through the shared_ptr,
    // which keeps it alive after this method returns.
    r.BeforePrint = [number](TReport&) { number->reset(); };
    BindPrint(r, {QStringLiteral("QRDBText26")},
              [number](TReport& rep, TReportItem& item, QString& text) { ShrinkFont(rep, item, text.trimmed(), *number); });
    // Pairs of text length and point size: the base font is 10 pt, and longer texts step down to 9
    // and then 8 pt.
    BindShrink(r, {QStringLiteral("QRDBText27")}, {{28, 9}, {32, 8}});
    BindShrink(r, {QStringLiteral("QRDBText28")}, {{18, 9}, {26, 8}});
    BindShrink(r, {QStringLiteral("QRDBText34")}, {{21, 9}, {24, 8}});
    // The totals are added up over the whole document here and written as plain text, so they do
    // not depend on how the rows fall on pages.
    p.setText(QStringLiteral("QRExprOut2Num"), TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("PerOut_Num"))));
    p.setText(QStringLiteral("QRExprOut2Amt"), maskedPrice(TMVarsFormat::FormatAmt(SumOf(p.Rows, QStringLiteral("CurOut_Amt")))));
    if (p.Choices.cbViewWareNo)
        out2WarePlaces(r);
    if (p.Choices.cbViewClientAddrTel)
        out2ClientAddrTel(p);
}

void TRptStat6_F::Out2Length()
{
    TLayoutPrint& p = Print;
    // Continuous paper wins over paper saving when both are chosen.
    const bool lessPaper = p.Choices.cbLessPaper && !p.Choices.cbLinkPage;
    TPageSetup& page = p.Report.Page();
    // The margins have to be set before the length is worked out, because Out2LessPaperLength
    // measures the fit with the margins it finds on the page.
    if (lessPaper) {
        page.TopMarginMm = 1;
        page.LeftMarginMm = 1;
    }
    // Called in all cases; the length it leaves stands only for continuous paper, since the two
    // branches below write their own LengthMm over it.
    BandDrivenLength(p, kOut2Detail, {kOut2Head, kOut2Sum, kOut2Foot}, [](int rows) { return rows <= 6 ? 65 : 70; });
    if (lessPaper)
        page.LengthMm = Out2LessPaperLength(p.Report, p.Rows.count());
    else if (!p.Choices.cbLinkPage)
        page.LengthMm = perRowLength(false, 0, p.Choices.eRowCount_Max, 70);
}

// Example with 1000 receivable, 600 received, a rebate of 50 and freight of 30, both left out of
// the print: Should is 920, Real is 520 and Owed is 400. The deductions cancel out, so Owed is the
// same with or without them.
TOut2Amounts Out2Amounts(const PrintChoices& c, const QString& outNo)
{
    TOut2Amounts a;
    const QStringList v = SideLookup(QStringLiteral("select OShould_Amt,OReal_Amt from aOutMemo where OutBase_No=? and ComUnit_ID=? "
                                                    "and RowNo=1") +
                                         SettleServiceTest(false),
                                     {outNo, TDBVarUnit::CurComUnit_ID});
    const double should = TMVarsFormat::SafeStrToFloat(v.value(0));
    const double real = TMVarsFormat::SafeStrToFloat(v.value(1));
    // Both conditions must hold, the system setting and the choice for this print. Otherwise the
    // deduction keeps its initial 0 and the amounts stay as stored.
    if (SysPara.RidClientPrize == QLatin1String("Y") && c.cbNotPrnClientPrice)
        a.Rebate = OutLinesAmount(outNo, kClientRebate);
    if (SysPara.ViewTraffic == QLatin1String("Y") && c.cbNotPrnTrafficFee)
        a.Freight = OutLinesAmount(outNo, kTrafficFee);
    a.Should = should - a.Rebate - a.Freight;
    a.Real = real - a.Rebate - a.Freight;
    a.Owed = should - real;
    return a;
}

int Out2LessPaperLength(const TReport& report, int rows)
{
    const TReportDef& def = report.Def;
    const TPageSetup& page = def.Page;
    // A band that is not in the layout counts as 0 pixels.
    auto height = [&def](const char* band) {
        for (const TReportBand& b : def.Bands)
            if (b.Name == QLatin1String(band))
                return b.Height;
        return 0.0;
    };
    const double head = height("QRBand11") + height("QRBand12");
    const double foot = height("QRBand14") + height("QRBand15");
    const double detail = height("QRBand13");
    // The starting length: 6 rows give 6 x 5 + 65 = 95 mm, 7 rows give 7 x 5 + 70 = 105 mm.
    int length = perRowLength(true, rows, QString(), rows <= 6 ? 65 : 70);
    const TPageFit all{rows, 0};
    // Lengthens the page by 1 mm at a time until the fit rule puts all rows on one page. The test
    // against MaxPageLen ends the loop when no length up to that limit is enough.
    while (length < PrnInfor.MaxPageLen &&
           !(fitPerPage(rows, length, page.TopMarginMm, page.BottomMarginMm, head, detail, foot) == all))
        ++length;
    return length;
}

void PrintOutStyle5(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = TRptStat6_F::SalesOutRow("TDBVar.PrintOutStyle5", TRptStat6_F::ColumnsA5());
    row.Layout = &TRptStat6_F::QuickRepOut2;
    // Each entry names a label, the caption put before the value and the field that supplies the
    // value.
    row.Captions = {{QStringLiteral("lClient_NameOut2"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut2"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut2"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lOutRemark"), QStringLiteral("说明："), QStringLiteral("OutRemark")},
                    {QStringLiteral("lAmtMode_Name"), QStringLiteral("付款方式："), QStringLiteral("AmtMode_Name")}};
    row.SelfDefHeading = QStringLiteral("lIDOut2");
    row.SelfDefText = QStringLiteral("QRDBText26");
    row.RptManLabel = QStringLiteral("lRptManOut2");
    row.TitleLabel = QStringLiteral("lTitleOut2");
    row.LogoHeadBand = kOut2Head;
    row.LogoFootBand = kOut2Foot;
    row.BrandLabel = QStringLiteral("lWWWO3");
    // Create also keeps the form with the print, where the Length callback looks for it.
    row.Special = [](TLayoutPrint& p) {
        TRptStat6_F::Create(p).Out2Rules();
        return true;
    };
    // The result of Of is used without a null test, so Special must have run for this print first.
    row.Length = [](TLayoutPrint& p) {
        TRptStat6_F::Of(&p)->Out2Length();
        return true;
    };
    row.Output = TOutputRule::O2;
    row.PaperCode = QStringLiteral("C22");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
