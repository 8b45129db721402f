// The delivery voucher of TRpt_FH_F: one ruled voucher for each merged sales-out line, then one
// summary copy. Its labels and rules are made at run time at fixed places on the single detail band
// of QuickRep_FHPZ; each label holds a caption and its value apart by spaces, and the vertical
// rules fall into those gaps.
#include "printing/builders/trpt_fh_f.h"

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace printing {

namespace {

const QString kVoucherBand = QStringLiteral("DetailBand_FHPZ");
constexpr int kVoucherLabels = 33;
constexpr double kRuleLength = 700, kRuleHeight = 30, kLabelRight = 850;
constexpr double kDesignLengthMm = 279.6;
constexpr double kBand279Px = 333, kBandA4Px = 346;

// The rules of a voucher in the order they are made: each row's top rule, then its vertical rules
// (so rules 1, 2, 10 and 18 are the first four horizontal ones).
struct VoucherRuleRow {
    double Y;
    QList<double> Xs;
};
// Rules are numbered from 1 across the rows, a horizontal one first in each row. Row 115 makes
// rule 2 and then verticals 3 to 9, which run from 85 to 115. The summary copy in
// QuickRep_FHPZNeedData reuses rules by this numbering, so adding, dropping or reordering an entry
// changes which rules it picks up.
const QList<VoucherRuleRow>& voucherRuleRows()
{
    static const QList<VoucherRuleRow> rows = {
        {85, {}},
        {115, {10, 80, 177, 232, 512, 552, 710}},
        {145, {10, 80, 177, 232, 292, 372, 710}},
        {175, {10, 80, 162, 222, 292, 372, 710}},
        {205, {10, 80, 117, 182, 282, 352, 472, 602, 710}},
        {235, {10, 80, 117, 182, 282, 352, 472, 602, 710}},
        {265, {10, 112, 442, 492, 552, 632, 710}},
    };
    return rows;
}

// K is the label number that the other methods use, the index into RunLabels. The table is sorted
// by position on the paper, not by K, so 33 stands before 15, and AddVoucherLabel must cope with
// numbers arriving out of order.
struct VoucherLabelPlace {
    int K;
    double X, Y;
};
// Every label of a voucher at its place; 31 and 32 (own address and phone) included.
const QList<VoucherLabelPlace>& voucherLabelPlaces()
{
    static const QList<VoucherLabelPlace> places = {
        {1, 360, 8},    {2, 10, 48},    {4, 400, 48},   {3, 10, 63},    {5, 400, 63},   {6, 15, 93},    {7, 180, 93},
        {8, 520, 93},   {9, 15, 123},   {10, 180, 123}, {11, 300, 123}, {12, 15, 153},  {13, 170, 153}, {14, 300, 153},
        {33, 15, 183},  {15, 15, 213},  {16, 85, 213},  {17, 125, 213}, {18, 190, 213}, {19, 290, 213}, {20, 360, 213},
        {21, 480, 213}, {22, 610, 213}, {23, 15, 243},  {24, 450, 243}, {25, 560, 243}, {31, 15, 273},  {32, 450, 273},
        {26, 15, 288},  {27, 200, 288}, {28, 350, 288}, {29, 480, 288}, {30, 600, 288},
    };
    return places;
}

const QString kVoucherHeading = QStringLiteral(
    "   数量      单位     单价            金额            剂  型         批发总金额            零售总金额          进零差额    ");
const QString kSummaryHeading = QStringLiteral(
    "                       购货单位                           销售合计            批发合计            零售合计             合计笔数  ");

// A centred label is placed by its centre (label 1 sits in the middle of the rules, 10 to 710).
void centreOn(TReportItem& i, double x, double width)
{
    i.Alignment = Qt::AlignHCenter;
    i.Left = x - width / 2;
    i.Width = width;
}

// The own unit's address and telephone (bound look-up).
struct OwnUnit {
    QString Tel, Addr;
};

} // namespace

// The starting page is the 241 mm paper with its matching band height. The Special step in
// PrintOutVoucher sets paper and band height again from the user's choice before anything is
// rendered.
TReportDef VoucherLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRep_FHPZ"), QStringLiteral("发货凭证"), 0, 5, 15, 5);
    def.Page.WidthMm = 241;
    def.Page.LengthMm = kDesignLengthMm;
    def.Font.Size = 11;
    def.addBand(BandKind::Detail, kVoucherBand, kBand279Px);
    return def;
}

// Creates label k on the detail band and stores its name in slot k of RunLabels, where
// QuickRep_FHPZNeedData finds it. BigFont must be set before the call, because the font size is
// fixed here.
TReportItem& TRpt_FH_F::AddVoucherLabel(int k, double x, double y)
{
    // To the band's right end (852 px on the 241 mm paper): a transparent label draws its text only.
    TReportItem i = makeItem(ItemKind::Label, QStringLiteral("RunLabel%1").arg(k), x, y, kLabelRight - x, 20);
    i.Transparent = true;
    i.OwnFont = true;
    i.Font = Print.Report.Def.Font;
    i.Font.Size = BigFont ? 12 : 11;
    // The title is the one label whose x is a centre and not a left edge. It also has a larger
    // font, which is why its height grows from 20 to 26.
    if (k == 1) {
        i.Font.Size = 15;
        i.Height = 26;
        centreOn(i, x, 600);
    }
    // The list grows with empty names until slot k exists, so labels can be made in any order.
    // Slot 0 stays empty because numbering starts at 1.
    while (RunLabels.size() <= k)
        RunLabels << QString();
    RunLabels[k] = i.Name;
    return Print.Report.createItem(kVoucherBand, i);
}

// Creates one rule and appends its name at VoucherRuleCount, which is also the number in the
// item's name. The counter must start at 1 and go up only here during the build, or names and
// slots no longer agree.
TReportItem& TRpt_FH_F::AddVoucherRule(ShapeKind kind, double x, double y)
{
    // The line is drawn where the item stands: a zero-thick box on it.
    const bool horizontal = kind == ShapeKind::HorzLine;
    TReportItem i = makeItem(ItemKind::Shape, QStringLiteral("VoucherRule%1").arg(VoucherRuleCount), x, y,
                             horizontal ? kRuleLength : 0, horizontal ? 0 : kRuleHeight);
    i.Shape = kind;
    i.PenWidth = 1;
    while (VoucherRules.size() <= VoucherRuleCount)
        VoucherRules << QString();
    VoucherRules[VoucherRuleCount++] = i.Name;
    return Print.Report.createItem(kVoucherBand, i);
}

// Makes the 53 rules and 33 labels of a voucher. It only resets the name lists and the counter and
// takes no items off the band, so it is meant for a freshly created report.
void TRpt_FH_F::BuildVoucherLayout()
{
    VoucherRuleCount = 1;
    RunLabels.clear();
    VoucherRules.clear();
    for (const VoucherRuleRow& row : voucherRuleRows()) {
        // A row's top rule, then the vertical rules of the row above it.
        AddVoucherRule(ShapeKind::HorzLine, 10, row.Y);
        for (double x : row.Xs)
            AddVoucherRule(ShapeKind::VertLine, x, row.Y - kRuleHeight);
    }
    for (const VoucherLabelPlace& l : voucherLabelPlaces())
        AddVoucherLabel(l.K, l.X, l.Y);
}

// Must run before each rendering. With 3 lines a finished rendering leaves VoucherCallNo at 4 or
// more, and without the reset the next one would start beyond its vouchers and add to the old
// sums.
void TRpt_FH_F::QuickRep_FHPZBeforePrint()
{
    VoucherCallNo = 0;
    VoucherAmtSum = VoucherWholesaleSum = VoucherRetailSum = 0;
}

// Fills the band for the next copy and returns whether there is one to print. For 3 merged lines,
// calls 1 to 3 print vouchers, call 4 the summary, and call 5 returns false. The labels are found
// by name, so BuildVoucherLayout must have run first.
bool TRpt_FH_F::QuickRep_FHPZNeedData()
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    ++VoucherCallNo;
    const int n = p.Rows.count();
    auto label = [&](int k) { return r.item(RunLabels.value(k)); };
    auto set = [&](int k, const QString& text) {
        if (TReportItem* i = label(k))
            i->Text = text;
    };
    const bool prices = !PrnInfor.NonePrice;
    // With prices hidden the whole text is emptied, caption included, so no bare caption is left
    // standing. The label still has to be written, since the same item serves one voucher after
    // another.
    auto price = [&](int k, const QString& text) { set(k, prices ? text : QString()); };

    if (VoucherCallNo <= n) {
        const int row = VoucherCallNo - 1;
        auto f = [&](const char* field) { return p.text(QString::fromLatin1(field), row); };
        auto num = [&](const char* field) { return p.Rows.number(row, QString::fromLatin1(field)); };
        set(1, TDBVarUnit::CurComUnit_Name + QStringLiteral("发货凭证"));
        set(2, QStringLiteral("购货单位：") + f("Client_Name"));
        set(3, QStringLiteral("购货单位编号：") + f("Client_ID2"));
        set(4, QStringLiteral("开单日期：") + f("PerOut_Date") + QStringLiteral("     凭证号：") + QString::number(VoucherCallNo));
        set(5, QStringLiteral("出库单号：") + f("OutBase_No"));
        set(6, SysPara.PrnSelfDefNo == QLatin1String("Y") ? QStringLiteral("  编  号     ") + f("SelfDef_No")
                                                           : SysPara.GoodsTitle + QStringLiteral("编号  ") + f("Material_ID"));
        set(7, QStringLiteral("品   名    ") + f("Material_Name"));
        set(8, QStringLiteral("规格    ") + f("Material_Pattern"));
        set(9, QStringLiteral("生产批号  ") + f("Batch_No"));
        // The size is chosen again for each voucher because the label is reused. The length counts
        // the caption as well as the batch number, in GBK bytes, so a Chinese character counts as
        // two.
        if (TReportItem* batch = label(9))
            batch->Font.Size = gbk::byteLength(batch->Text) > 10 ? 10 : (BigFont ? 12 : 11);
        set(10, QStringLiteral("有效期  ") + f("Valid_Date"));
        if (TReportItem* valid = label(10))
            valid->Font.Size = 10;
        set(11, QStringLiteral("生产厂家    ") + f("Create_Addr"));
        price(12, QStringLiteral("批 发 价    ") + TMVarsFormat::FormatAmt(num("Job_Price")));
        price(13, QStringLiteral("零售价  ") + TMVarsFormat::FormatAmt(num("RefPrice")));
        set(14, QStringLiteral("批准文号    ") + f("Authorize_No"));
        set(33, kVoucherHeading);
        // Both values are sums over the lines merged by the query, while the unit prices are
        // grouping columns and so the same for each merged line. Multiplying a unit price by qty
        // therefore gives the amount for the whole merged line.
        const double qty = num("PerOut_Num"), amt = num("CurOut_Amt");
        set(15, TMVarsFormat::FormatNum(qty));
        set(16, f("MaterialUnit_Name"));
        price(17, TMVarsFormat::FormatAmtPlain(num("Out_UnitPrice")));
        price(18, TMVarsFormat::FormatAmtPlain(amt));
        set(19, f("ReagentType_Name"));
        price(20, TMVarsFormat::FormatAmtPlain(num("Job_Price") * qty));
        price(21, TMVarsFormat::FormatAmtPlain(num("RefPrice") * qty));
        // The margin is the retail total less the sales amount. With 10 pieces, a retail price of
        // 12.5 and an amount of 100, it is 125 - 100 = 25.
        price(22, TMVarsFormat::FormatAmtPlain(num("RefPrice") * qty - amt));
        price(23, QStringLiteral("  大写（金额）  ") + TMVarsFormat::MoneyInCapitals(amt));
        set(24, QStringLiteral("扣率    ") + TMVarsFormat::FormatNum(num("Out_Agio") * 100) + QStringLiteral("%"));
        set(25, QStringLiteral("包装数量    ") + f("Pack_Num"));
        set(26, SysPara.SellerTitle + QStringLiteral("：") + f("Co_Seller"));
        set(27, QStringLiteral("发货："));
        set(28, QStringLiteral("复核人："));
        set(29, QStringLiteral("制单：") + ReportMaker);
        set(30, QStringLiteral("收货人："));
        // Reading the label texts back carries any rounding of the formatting into the sums, so
        // the summary agrees with the printed vouchers added by hand. With prices hidden these
        // labels are empty, so the step is skipped and the sums stay 0.
        if (prices) {
            // The sums add what the vouchers printed.
            VoucherAmtSum += TMVarsFormat::SafeStrToFloat(label(18)->Text);
            VoucherWholesaleSum += TMVarsFormat::SafeStrToFloat(label(20)->Text);
            VoucherRetailSum += TMVarsFormat::SafeStrToFloat(label(21)->Text);
        }
        return true;
    }
    // Call n + 1 is the summary copy, and a later call ends the report.
    if (VoucherCallNo != n + 1)
        return false;

    // The summary copy on the same band: every voucher label emptied, every rule out of sight.
    for (int k = 1; k <= kVoucherLabels; ++k)
        set(k, QString());
    // Slot 0 is the empty one. Of the 7 horizontal and 46 vertical rules, only 4 and 15 are
    // brought back below; the others stay out of sight.
    for (const QString& rule : VoucherRules)
        if (!rule.isEmpty())
            p.moveOut(rule);
    const int last = n - 1;
    // Moves a voucher label to its summary position but leaves width, font and alignment as they
    // were, so callers that need others set them on the returned item.
    auto place = [&](int k, double x, double y, const QString& text) {
        TReportItem* i = label(k);
        i->Left = x;
        i->Top = y;
        i->Text = text;
        return i;
    };
    place(1, 360, 8, TDBVarUnit::CurComUnit_Name + QStringLiteral("汇总联"));
    // This must follow place(), which has just set Left to the centre 360. Only now does the title
    // get its real left edge of 60.
    centreOn(*label(1), 360, 600);
    // The texts below hang from one another: the heading lands at 48 + 41 = 89 and the remark
    // caption at 89 + 61 = 150, inside the rows ruled from 82 and 142. Moving the date label moves
    // both of them.
    TReportItem* date = place(2, 10, 48, QStringLiteral("   购货日期：") + p.text(QStringLiteral("PerOut_Date"), last));
    TReportItem* heading = place(3, date->Left, date->Top + 41, kSummaryHeading);
    place(4, heading->Left, heading->Top + 61, QStringLiteral("   备注"));
    place(6, 20, 120, p.text(QStringLiteral("Client_Name"), last))->Alignment = Qt::AlignLeft;
    // The sums right-aligned in their cells (right edge 4 px inside the rule), the count centred.
    auto sum = [&](int k, double x, double rule, double value) {
        TReportItem* i = place(k, x, 120, TMVarsFormat::FormatAmtPlain(value));
        i->Alignment = Qt::AlignRight;
        i->Width = rule - 4 - x;
        return i;
    };
    sum(7, 300, 362, VoucherAmtSum);
    const TReportItem* wholesale = sum(8, 410, 472, VoucherWholesaleSum);
    // Label 9 held the batch number and may still have its smaller font from the last voucher.
    // Taking the font of label 8 gives the sums one size.
    sum(9, 531, 582, VoucherRetailSum)->Font = wholesale->Font;
    centreOn(*place(5, 650, 120, QString::number(n)), 650, 100);

    VoucherRuleCount = 1;
    // Puts one existing rule in a new place. VoucherRuleCount serves as a cursor here, so it has
    // to be set to the wanted rule before each call.
    auto rule = [&](double x, double y, double width, double height) {
        TReportItem* i = r.item(VoucherRules.value(VoucherRuleCount++));
        i->Left = x;
        i->Top = y;
        i->Width = width;
        i->Height = height;
    };
    // The horizontal rules are the voucher's 1st, 2nd, 10th and 18th; then its vertical ones in turn.
    const QList<double> ys = {82, 112, 142, 172};
    // Collects the numbers of the vertical rules in the order they were made: 3 to 9, 11 to 17, 19
    // and so on. The 15 verticals of the summary use up exactly the first two groups and rule 19.
    QList<int> verticals;
    for (int i = 1; i < VoucherRules.size(); ++i)
        if (r.item(VoucherRules[i])->Shape == ShapeKind::VertLine)
            verticals << i;
    // Walks the rules in order and gives the first four horizontal ones the heights in ys. The
    // loop ends when ys is used up, which leaves the remaining three out of sight.
    int y = 0;
    for (int i = 1; i < VoucherRules.size() && y < ys.size(); ++i)
        if (r.item(VoucherRules[i])->Shape == ShapeKind::HorzLine) {
            VoucherRuleCount = i;
            rule(15, ys[y++], kRuleLength, 0);
        }
    int v = 0;
    auto vertical = [&](double x, double top) {
        VoucherRuleCount = verticals.value(v++);
        rule(x, top, 0, kRuleHeight);
    };
    // Two rows of six verticals frame the heading and the sums. The inner positions 362, 472 and
    // 582 are the right edges that the sums were aligned to.
    for (double top : {83.0, 112.0})
        for (double x : {14.0, 252.0, 362.0, 472.0, 582.0, 714.0})
            vertical(x, top);
    // The remark row has only three verticals: the two outer ones, and one at 60 that closes the
    // cell of the caption.
    for (double x : {14.0, 60.0, 714.0})
        vertical(x, 142);
    VoucherRuleCount = 1;
    return true;
}

// Describes the voucher in one TBuilderRow (layout, query, and the steps that build and drive the
// report) and hands it to RunBuilder with the choices and the document number.
void PrintOutVoucher(const PrintChoices& c, const QString&, const QString& docNo)
{
    // These must be exactly the selected columns that are not aggregated, or SQL rejects the
    // query. Two lines alike in all of them, with quantities 3 and 5, become one voucher for 8,
    // while a different batch or price gives a voucher of its own.
    static const QStringList grouped = {
        "Material_ID", "SelfDef_No",   "Material_Name",    "MaterialUnit_Name", "Material_Pattern", "Out_UnitPrice",
        "Post_Addr",   "Tel",          "Out_Name",         "Client_ID2",        "Client_Name",      "Out_Agio",
        "Job_Price",   "ReagentType_Name", "Gen_Name",     "RefPrice",          "Pack_Num",         "Create_Addr",
        "Batch_No",    "Valid_Date",   "Authorize_No",     "Face_Quali",        "PerOut_Date",      "StorePos_Name",
        "OutBase_No",  "OutRemark",    "TrafficMode_Name", "Co_Seller",         "Row_Remark"};
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintOutVoucher");
    row.Right = QStringLiteral("B2");
    row.Layout = [] { return VoucherLayout(); };
    // The merged lines of the document, services left out whatever the print-item options say.
    row.Query = TQueryForm::A;
    const QString base = QStringLiteral(
        " select min(RowNo) as RowNo,Material_ID,SelfDef_No,Material_Name,MaterialUnit_Name,Material_Pattern,Client_ID2,"
        "Client_Name,PerOut_Date,StorePos_Name,OutBase_No,OutRemark,TrafficMode_Name,Co_Seller,Row_Remark,"
        "sum(PerOut_Num) as PerOut_Num,Out_UnitPrice,Post_Addr,Tel,Out_Name,Out_Agio,Job_Price,ReagentType_Name,Gen_Name,"
        "RefPrice,Pack_Num,Create_Addr,Batch_No,Valid_Date,Authorize_No,Face_Quali,sum(CurOut_Amt) as CurOut_Amt "
        "from V_aOutMemo where PerOut_Num<>0 and substring(") +
        SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2")) + QStringLiteral(")<>'FW'");
    row.NumberColumn = QStringLiteral("OutBase_No");
    // The group and order clauses are kept apart from the base text because they have to follow
    // the last condition of the where clause. Ordering by column 1, min(RowNo), prints merged
    // lines in the order of their first original line.
    row.Tail = QStringLiteral(" group by ") + grouped.join(QLatin1Char(',')) + QStringLiteral(" order by 1 ");
    row.Empty = TEmptyRule::E0;
    row.Special = [](TLayoutPrint& p) {
        TRpt_FH_F& form = TRpt_FH_F::Create(p);
        TReport& r = p.Report;
        const PrintChoices& ch = p.Choices;
        SpellFields(p.Rows, grouped + QStringList{"RowNo", "PerOut_Num", "CurOut_Amt"});
        form.ReportMaker = ch.eRptMan;
        form.BigFont = ch.cbBigRptFont;
        // ReportMaker and BigFont are set first: the label fonts are chosen while the labels are
        // made.
        form.BuildVoucherLayout();
        const QStringList unit = SideLookup(QStringLiteral("select Tel,Post_Addr  from cComUnit where ComUnit_ID=? "),
                                            {TDBVarUnit::CurComUnit_ID});
        // value() yields an empty string when the look-up returned no row, so the address and
        // telephone labels then show their captions alone.
        const OwnUnit own{unit.value(0), unit.value(1)};
        TPageSetup& page = r.Page();
        page.Landscape = false;
        // Only the page and the band height differ between the papers; the labels and rules keep
        // their places. The lowest labels end at 288 + 20 = 308, within both heights.
        if (ch.cbPrn279) {
            page.PaperSize = paper::Custom;
            page.WidthMm = 241;
            page.LengthMm = kDesignLengthMm;
            page.TopMarginMm = 0;
            page.LeftMarginMm = 15;
            r.band(kVoucherBand)->Height = kBand279Px;
        } else {
            page.SetPaper(paper::A4);
            r.band(kVoucherBand)->Height = kBandA4Px;
        }
        // Each rendering (the preview renders again after a paper change) starts from the vouchers
        // as built: the summary copy moves their labels and rules.
        const QList<TReportItem> design = r.band(kVoucherBand)->Items;
        TRpt_FH_F* f = &form;
        r.Data = nullptr;
        r.RowsPerPage = 0;
        // Putting the items back also undoes the fonts, widths and alignments that the last
        // rendering changed. The names are the same in the copy, so RunLabels and VoucherRules
        // still lead to the right items.
        r.BeforePrint = [f, design](TReport& rep) {
            rep.band(kVoucherBand)->Items = design;
            f->QuickRep_FHPZBeforePrint();
        };
        // Labels 31 and 32 are filled here because the look-up result lives in this lambda. At the
        // summary VoucherCallNo is n + 1, so the test keeps them empty there.
        r.OnNeedData = [f, own](TReport& rep) {
            const bool more = f->QuickRep_FHPZNeedData();
            if (more && f->VoucherCallNo <= f->Print.Rows.count()) {
                rep.item(f->RunLabels.value(31))->Text = QStringLiteral("地址：") + own.Addr;
                rep.item(f->RunLabels.value(32))->Text = QStringLiteral("联系电话：") + own.Tel;
            }
            return more;
        };
        return true;
    };
    // After the dialog's margins the paper is custom, as wide and long as it stands.
    row.AfterMargins = [](TLayoutPrint& p) { p.Report.Page().PaperSize = paper::Custom; };
    row.Output = TOutputRule::O1;
    RunBuilder(row, c, base, docNo);
}

} // namespace printing
