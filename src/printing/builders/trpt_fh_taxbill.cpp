// The tax-inclusive delivery bill "发货单(含税)" of TRpt_FH_F (QuickRep_FHD): each merged line of a
// sales-out prints as a block of its own in one detail band made by code: the document header, three
// fixed-width heading lines with a value line under each, the capital amount, the remark, the own
// unit's address and telephone, the signatures and the tail. The unit price is split into a
// tax-free price and tax at 17%; every derived figure is computed from the texts already printed.

#include <QHash>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/builders/trpt_fh_f.h"

namespace printing {

namespace {

// The layout, the label and rule makers and the height setting find the band by this one name.
const QString kTaxBand = QStringLiteral("DetailBand_FHD");
constexpr double kTaxBandPx = 346;
// Label 22 prints the rate as the literal "0.17" and label 24 multiplies by that text, while label
// 23 divides by 1 + this constant. The two have to change together.
constexpr double kTaxRate = 0.17;
// The highest label index. RunLabels gets one slot more, so that a label's number is its index;
// slot 0 stays unused.
constexpr int kTaxLabelCount = 46;

// A label of the block: index, left (normal, big font) and final top.
struct TaxLabelPlace {
    // Top is where the label ends up. AddTaxBillLabel adds 3 to the y it is given, which is why
    // BuildTaxBillLayout passes Top - 3.
    int K;
    double X, XBig, Top;
};

const QList<TaxLabelPlace>& taxLabelPlaces()
{
    // Labels are created in the order listed, which is not the order of their numbers; the number
    // alone ties a place to its text. The big-font column differs where wider text needs room, as
    // with label 14 at 587 instead of 573.
    static const QList<TaxLabelPlace> places = {
        {1, 360, 360, 11},   {2, 10, 10, 51},     {4, 400, 400, 51},   {3, 10, 10, 66},     {5, 200, 200, 66},
        {43, 15, 15, 91},    {6, 15, 15, 111},    {7, 85, 85, 111},    {8, 285, 285, 111},  {9, 360, 360, 111},
        {10, 398, 398, 111}, {12, 483, 489, 111}, {13, 513, 523, 111}, {11, 431, 431, 111}, {14, 573, 587, 111},
        {15, 643, 659, 111}, {44, 15, 15, 131},   {16, 15, 15, 151},   {17, 85, 85, 151},   {18, 285, 285, 151},
        {19, 360, 360, 151}, {20, 398, 398, 151}, {21, 431, 431, 151}, {23, 513, 523, 151}, {22, 483, 489, 151},
        {24, 573, 587, 151}, {25, 643, 659, 151}, {45, 15, 15, 171},   {26, 15, 15, 191},   {27, 185, 185, 191},
        {28, 336, 336, 191}, {29, 400, 400, 191}, {30, 462, 462, 191}, {31, 519, 529, 191}, {32, 573, 587, 191},
        {33, 643, 659, 191}, {34, 9, 9, 211},     {35, 450, 450, 211}, {41, 15, 15, 231},   {42, 450, 450, 231},
        {36, 15, 15, 251},   {37, 200, 200, 251}, {38, 350, 350, 251}, {39, 480, 480, 251}, {40, 600, 600, 251},
        {46, 15, 15, 271},
    };
    return places;
}

// The vertical rules of a grid section: its rows' tops and the rules' x (normal, big font).
struct TaxRuleSection {
    // Every top stands for a rule 20 px long, so consecutive rows join into one unbroken line. X
    // and XBig hold the same column borders for the two fonts.
    QList<double> Tops;
    QList<double> X, XBig;
};

const QList<TaxRuleSection>& taxRuleSections()
{
    // The first section covers the first two heading and value pairs, 85 to 165, which share their
    // columns. The second covers the third pair to 205, and the third the line with the capital
    // amount and the remark. The last x, 710 or 750, is where the horizontal rules of 700 or 740
    // px from 10 end.
    static const QList<TaxRuleSection> sections = {
        {{85, 105, 125, 145},
         {10, 82, 282, 356, 395, 427, 480, 510, 570, 640, 710},
         {10, 82, 282, 356, 395, 428, 488, 520, 586, 660, 750}},
        {{165, 185}, {10, 182, 332, 395, 460, 516, 570, 640, 710}, {10, 182, 332, 395, 460, 520, 586, 660, 750}},
        {{205}, {10, 102, 442, 482, 710}, {10, 102, 442, 482, 750}},
    };
    return sections;
}

// Words with the runs of spaces around them: lead spaces, then each word and the spaces after it.
QString spacedWords(int lead, const QList<std::pair<const char*, int>>& words)
{
    // For example, a lead of 1 with {"生产批号", 12} and {"有效期", 15} gives one space, the first word,
    // twelve spaces, the second word and fifteen spaces.
    QString s(lead, QLatin1Char(' '));
    for (const auto& [word, after] : words)
        s += QString::fromUtf8(word) + QString(after, QLatin1Char(' '));
    return s;
}

// The three fixed-width heading lines; the column rules fall into their gaps.
QStringList taxHeadings(bool big, bool hideGoodsNo)
{
    // The number heading has to match the number that taxLineTexts puts in label 6: the
    // self-defined number when PrnSelfDefNo is "Y", otherwise the goods number, and nothing when
    // it is hidden.
    const QString number = hideGoodsNo                                ? QString()
                           : SysPara.PrnSelfDefNo == QLatin1String("Y") ? QStringLiteral("编  号  ")
                                                                        : SysPara.GoodsTitle + QStringLiteral("编号");
    // Without the number heading the lead grows from 16 to 18 spaces and the gap behind the name
    // widens by 6, so that the headings after it stay near their columns.
    const QString middle = hideGoodsNo ? spacedWords(18, {{"品名", big ? 19 : 26}}) : spacedWords(16, {{"品名", big ? 13 : 20}});
    const QString tail = big ? spacedWords(0, {{"规格", 4}, {"单位", 2}, {"数量", 3}, {"批价", 3}, {"扣率", 3}, {"实价", 6},
                                               {"金额", 7}, {"零售价", 2}})
                             : spacedWords(0, {{"规格", 5}, {"单位", 2}, {"数量", 3}, {"批价", 3}, {"扣率", 4}, {"实价", 6},
                                               {"金额", 7}, {"零售价", 2}});
    // Each heading line is one label, so its words are aligned by spaces alone. Bigger characters
    // need fewer of them: 12 instead of 15 behind the batch number. A change to a column rule
    // calls for new counts here, in both fonts.
    const QString line2 = big ? spacedWords(1, {{"生产批号", 12}, {"有效期", 15}, {"剂型", 4}, {"中包装", 1}, {"包装", 1},
                                                {"批价金额", 1}, {"税率", 1}, {"无税单价", 4}, {"税额", 6}, {"零售金额", 3}})
                              : spacedWords(1, {{"生产批号", 15}, {"有效期", 19}, {"剂型", 4}, {"中包装", 1}, {"包装", 1},
                                                {"批价金额", 1}, {"税率", 1}, {"无税单价", 4}, {"税额", 6}, {"零售金额", 3}});
    const QString line3 = big ? spacedWords(8, {{"生产厂家", 14}, {"批准文号", 9}, {"注册商标", 2}, {"质量状况", 2},
                                                {"无税金额", 1}, {"开票笔数", 2}, {"实收金额", 4}, {"零售总额", 3}})
                              : spacedWords(9, {{"生产厂家", 17}, {"批准文号", 12}, {"注册商标", 3}, {"质量状况", 2},
                                                {"无税金额", 1}, {"开票笔数", 2}, {"实收金额", 4}, {"零售总额", 3}});
    return {QStringLiteral(" ") + number + middle + tail, line2, line3};
}

// Makes "lFHD12" for 12. Creating, filling and moving the labels all go through this name.
QString taxLabel(int k) { return QStringLiteral("lFHD%1").arg(k); }

// The discount rate as label 12 prints it.
QString printedAgio(const TDataRows& rows, int row) { return TMVarsFormat::FormatNumNoZero(rows.number(row, QStringLiteral("Out_Agio"))); }

// The texts of a line's value labels (6 to 35), each figure from the texts printed before it.
QHash<int, QString> taxLineTexts(const TLayoutPrint& p, const TRpt_FH_F& form, int row, const QString& invoiced)
{
    auto f = [&](const char* field) { return p.text(QString::fromLatin1(field), row); };
    auto num = [](const QString& text) { return TMVarsFormat::SafeStrToFloat(text); };
    auto amt = [](double v) { return TMVarsFormat::FormatAmtPlain(v); };
    QHash<int, QString> t;
    // The choice of field mirrors the one in taxHeadings, so heading and value stay together.
    t[6] = form.HideGoodsNo ? QString() : f(SysPara.PrnSelfDefNo == QLatin1String("Y") ? "SelfDef_No" : "Material_ID");
    t[7] = f("Material_Name");
    t[8] = f("Material_Pattern");
    t[9] = f("MaterialUnit_Name");
    t[10] = TMVarsFormat::FormatNum(p.Rows.number(row, QStringLiteral("PerOut_Num")));
    t[13] = amt(p.Rows.number(row, QStringLiteral("Out_UnitPrice")));
    // The discount rate is set before label 11, which divides by it; the numbering of the labels
    // is not the order of calculation.
    t[12] = printedAgio(p.Rows, row);
    // Quantity and price are read back from their printed texts, so the products below agree with
    // what a reader can multiply on paper, not with digits the formatting dropped.
    const double qty = num(t[10]), real = num(t[13]);
    // The list price is recovered from the real price and the rate: 9 at a rate of 0.9 gives 10.
    // The divisor is above 0 because taxBillRules has cut the rows at the first line whose printed
    // rate is not.
    t[11] = amt(real / num(t[12]));
    t[14] = amt(qty * real);
    t[15] = amt(p.Rows.number(row, QStringLiteral("RefPrice")));
    t[16] = f("Batch_No");
    t[17] = f("Valid_Date");
    t[18] = f("ReagentType_Name");
    t[19] = TMVarsFormat::ZeroToEmpty(f("MidPack_Num"));
    t[20] = TMVarsFormat::ZeroToEmpty(f("Pack_Num"));
    t[21] = amt(qty * num(t[11]));
    // A price of 10 including tax gives 10 / 1.17 = 8.547009, kept to at most six decimals. Label
    // 24 then takes 0.17 of that, about 1.453, as the tax on one unit, and label 30 multiplies it
    // by the quantity.
    t[23] = TMVarsFormat::FormatFloat(QStringLiteral("0.######"), real / (1 + kTaxRate));
    t[22] = QStringLiteral("0.17");
    t[24] = amt(num(t[23]) * num(t[22]));
    t[25] = amt(num(t[15]) * qty);
    t[26] = f("Create_Addr");
    t[27] = f("Authorize_No");
    t[28] = f("Reg_Mark");
    t[29] = f("Face_Quali");
    t[30] = amt(num(t[23]) * qty);
    t[31] = invoiced;
    // Must be set before label 34, which puts into capitals whatever this label shows.
    t[32] = PrnInfor.NoneRealAmt ? QString() : t[14];
    t[33] = amt(num(t[15]) * qty);
    t[34] = QStringLiteral("  供应金额大写  ") + TMVarsFormat::MoneyInCapitals(t[32]);
    t[35] = QStringLiteral("备注  ") + f("Row_Remark");
    return t;
}

// Invoiced quantities of the document's goods, one grouped read (values bound).
QHash<QString, QString> invoicedByGoods(const QString& docNo)
{
    // A failed read returns the empty map, and the bill still prints, with the invoiced quantity
    // left blank.
    TDataRows rows;
    QHash<QString, QString> out;
    if (!ReadRows(QStringLiteral("select Material_ID, sum(InVoice_Num) from aSaleInvoice where OutBase_No=? and ComUnit_ID=? "
                                 "group by Material_ID"),
                  {docNo, TDBVarUnit::CurComUnit_ID}, rows))
        return out;
    // The sum has no alias in the query, so both columns are taken by position: 0 is the goods
    // number, 1 the sum. A null sum is skipped and so prints as blank rather than as 0.
    for (int i = 0; i < rows.count(); ++i)
        if (!rows.value(i, rows.Fields.value(1)).isNull())
            out.insert(rows.text(i, rows.Fields.value(0)), TMVarsFormat::FormatNum(rows.number(i, rows.Fields.value(1))));
    return out;
}

const QStringList& taxBillColumns()
{
    // Used twice: PrintOutTaxBill asks the query for these columns, and taxBillRules hands the
    // same names to SpellFields. A field read by the row callback has to be listed here.
    static const QStringList columns = {
        "Material_ID", "SelfDef_No",  "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2",
        "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No",        "TrafficMode_Name", "Co_Seller",
        "Row_Remark",  "MediFlow_Code", "Out_UnitPrice", "Post_Addr",       "Tel",              "Out_Name",
        "Out_Agio",    "RefPrice",    "ReagentType_Name", "Gen_Name",        "Pack_Num",         "MidPack_Num",
        "Out_Tax",     "Reg_Mark",    "Create_Addr",   "Batch_No",          "Valid_Date",       "Authorize_No",
        "Face_Quali"};
    return columns;
}

// Steps 3 to 5 of the bill and the row feed; false when nothing is to print.
bool taxBillRules(TLayoutPrint& p)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    // The flags are stored on the form before anything is built, because the layout and the row
    // texts read them from there.
    TRpt_FH_F& form = TRpt_FH_F::Create(p);
    form.HideGoodsNo = c.cbNotPrnNo;
    form.HideOwnTel = c.cbNotPrnTel;
    // This choice says "print" where the other two say "do not print", hence the negation.
    form.HideOwnAddr = !c.cbPrnComAddr;
    form.BigFont = c.cbBigRptFont;
    QStringList fields = taxBillColumns();
    // These two come from the summed columns of the query and carry the aliases given there, so
    // they are not part of taxBillColumns.
    fields << QStringLiteral("PerOut_Num") << QStringLiteral("CurOut_Amt");
    SpellFields(p.Rows, fields);

    // The lines print up to the first whose discount rate is not above 0; that one stops the bill.
    int stop = 0;
    // Tests the rate as it prints, so a rate so small that it shows as 0 also stops the bill. This
    // is the same text that taxLineTexts later divides by.
    while (stop < p.Rows.count() && TMVarsFormat::SafeStrToFloat(printedAgio(p.Rows, stop)) > 0)
        ++stop;
    // With five lines of which the third has a rate of 0, stop is 2: the message names that 0 and
    // the first two lines still print. A document without lines gets the message too, with no
    // value in it.
    if (stop < p.Rows.count() || p.Rows.count() == 0) {
        const QString agio = stop < p.Rows.count() ? printedAgio(p.Rows, stop) : QString();
        TMVarsMsg::ShowInfo(QStringLiteral("扣率值必须大于0 [不能是：") + agio + QStringLiteral(" ]"));
        p.Rows.Rows = p.Rows.Rows.mid(0, stop);
    }
    if (stop == 0)
        return false;

    // The page and its font must be changed before the layout is built, as new labels copy the
    // report's font. The wider page takes the 740 px rules of the big-font grid.
    if (form.BigFont) {
        TPageSetup& page = r.Page();
        page.PaperSize = paper::Custom;
        page.WidthMm = 220;
        page.LengthMm = 297;
        page.LeftMarginMm = page.RightMarginMm = 10;
        page.TopMarginMm = page.BottomMarginMm = 5;
        r.Def.Font.Size = 11;
    }
    // Creates the labels, so the setText calls below depend on it having run.
    form.BuildTaxBillLayout();
    r.band(kTaxBand)->Height = kTaxBandPx;

    // What every block shows alike: the title, headings, own unit, signatures and tail.
    const QStringList headings = taxHeadings(form.BigFont, form.HideGoodsNo);
    // Labels 43, 44 and 45 are the three heading lines, in the order taxHeadings returns them.
    for (int i = 0; i < 3; ++i)
        p.setText(taxLabel(43 + i), headings[i]);
    p.setText(taxLabel(1), c.eTitleOut);
    // The result follows the select order, so 0 is the telephone and 1 the address. value() gives
    // an empty text when the unit was not found, leaving the caption alone.
    const QStringList unit = SideLookup(QStringLiteral("select Tel,Post_Addr  from cComUnit where ComUnit_ID=? "),
                                        {TDBVarUnit::CurComUnit_ID});
    p.setText(taxLabel(41), form.HideOwnAddr ? QString() : QStringLiteral("地址：") + unit.value(1));
    p.setText(taxLabel(42), form.HideOwnTel ? QString() : QStringLiteral("联系电话：") + unit.value(0));
    p.setText(taxLabel(36), !form.BigFont && c.cbWareNoToAcc ? QStringLiteral("财务：") : QStringLiteral("货位号："));
    p.setText(taxLabel(37), QStringLiteral("外勤："));
    p.setText(taxLabel(38), QStringLiteral("制单：") + c.eRptMan);
    p.setText(taxLabel(39), QStringLiteral("发货："));
    p.setText(taxLabel(40), QStringLiteral("复核人："));
    // With address and telephone both hidden their line is empty, so the signatures move up into
    // it, from 251 to 231. The new top is worked out before the loop because the loop moves label
    // 36 itself.
    if (form.HideOwnAddr && form.HideOwnTel) {
        const double top = r.item(taxLabel(36))->Top - 20;
        for (int k = 36; k <= 40; ++k)
            r.item(taxLabel(k))->Top = top;
    }
    p.setText(taxLabel(46), c.eTail);
    p.PrinterTitle = TDBVarUnit::CurComUnit_Name + QStringLiteral("发货单");

    // Read once for the whole document instead of once per line.
    const QHash<QString, QString> invoiced = invoicedByGoods(p.DocNo);
    TRpt_FH_F* f = &form;
    // The block's labels are refilled for each row before it prints. The callback copies the map
    // and the form's pointer, so it does not rely on this function's locals.
    FeedByHand(
        p,
        [f, invoiced](TLayoutPrint& lp, int row) {
            auto field = [&](const char* name) { return lp.text(QString::fromLatin1(name), row); };
            QString client = QStringLiteral("购货单位：") + field("Client_Name");
            if (!lp.Choices.cbNotPrnAddr)
                client += QStringLiteral(" 购货单位地址：") + field("Post_Addr");
            lp.setText(taxLabel(2), client);
            lp.setText(taxLabel(3), QStringLiteral("购货单位编号：") + field("Client_ID2"));
            // The label starts at 400; the 31 leading spaces push the date towards the right edge.
            lp.setText(taxLabel(4), QString(31, QLatin1Char(' ')) + QStringLiteral("开单日期：") + field("PerOut_Date"));
            QString number = QStringLiteral("单据号：") + field("OutBase_No");
            if (!PrnInfor.NoneFlowCode)
                number += QStringLiteral("    监管码：") + field("MediFlow_Code");
            lp.setText(taxLabel(5), number);
            // The quantity is looked up by goods number, so two lines with the same goods both
            // show the document's whole invoiced quantity for it, and goods never invoiced show a
            // blank.
            const QHash<int, QString> texts = taxLineTexts(lp, *f, row, invoiced.value(field("Material_ID")));
            for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
                lp.setText(taxLabel(it.key()), it.value());
            // The maker at a smaller size when long.
            TReportItem* maker = lp.Report.item(taxLabel(26));
            // Counted in GBK bytes, where a Chinese character takes two. In the normal font 13
            // characters are 26 bytes and stay at 9 pt; 14 are 28 bytes and drop to 7 pt.
            const int bytes = gbk::byteLength(maker->Text);
            // Set for both cases on each row, since the label is reused: a short name after a long
            // one has to get the larger size back.
            maker->Font.Size = f->BigFont ? (bytes < 25 ? 10 : 7) : (bytes < 27 ? 9 : 7);
        },
        [](TLayoutPrint&) {});
    return true;
}

} // namespace

TReportItem& TRpt_FH_F::AddTaxBillLabel(int k, double x, double y)
{
    TReport& r = Print.Report;
    // Created with a width of 0, since AutoSize lets the text decide it.
    TReportItem item = makeItem(ItemKind::Label, taxLabel(k), x, y + 3, 0, 17);
    item.AutoSize = true;
    item.Transparent = true;
    item.OwnFont = true;
    item.Font = r.Def.Font;
    item.Font.Size = BigFont ? 10 : 9;
    // Grows the list once, on the first label, so that any number up to 46 can be stored by index
    // in whatever order the places come.
    if (RunLabels.size() <= kTaxLabelCount)
        RunLabels.resize(kTaxLabelCount + 1);
    RunLabels[k] = item.Name;
    return r.createItem(kTaxBand, item);
}

TReportItem& TRpt_FH_F::AddTaxBillRule(int kind, double x, double y)
{
    TReport& r = Print.Report;
    const bool horizontal = kind == 0;
    // The number is the count of items already in the band, labels included. It rises with each
    // item added, which keeps the names distinct as long as nothing is removed from the band in
    // between.
    const int n = int(r.band(kTaxBand)->Items.size());
    // Kind 0 is a horizontal rule across the grid, 700 px or 740 px in the big font; any other
    // kind is a vertical one, one row of 20 px high.
    TReportItem rule = makeItem(ItemKind::Shape, QStringLiteral("FHDRule%1").arg(n), x, y, horizontal ? (BigFont ? 740 : 700) : 0,
                                horizontal ? 0 : 20);
    rule.Shape = horizontal ? ShapeKind::HorzLine : ShapeKind::VertLine;
    rule.PenWidth = 1;
    return r.createItem(kTaxBand, rule);
}

void TRpt_FH_F::BuildTaxBillLayout()
{
    for (const TaxLabelPlace& l : taxLabelPlaces()) {
        double x = BigFont ? l.XBig : l.X;
        // With the goods number hidden, the name moves from 85 to 14 and takes over the empty
        // first column.
        if (l.K == 7 && HideGoodsNo)
            x = 14;
        AddTaxBillLabel(l.K, x, l.Top - 3);
    }
    // The title: 15 pt, centred on its place.
    TReportItem* title = Print.Report.item(taxLabel(1));
    // Must follow the loop, which gives each label, the title included, the ordinary size.
    title->Font.Size = 15;
    title->Alignment = Qt::AlignHCenter;
    for (double y : {85, 106, 126, 146, 166, 186, 206, 226})
        AddTaxBillRule(0, 10, y);
    for (int s = 0; s < taxRuleSections().size(); ++s) {
        const TaxRuleSection& section = taxRuleSections()[s];
        for (double top : section.Tops)
            for (double x : BigFont ? section.XBig : section.X)
                if (!(HideGoodsNo && x == 82 && s == 0 && top < 125))
                    AddTaxBillRule(1, x, top);
    }
}

// Holds nothing but the page and an empty detail band. The labels and rules depend on the font and
// the hiding choices, so BuildTaxBillLayout adds them once those are known.
TReportDef TaxBillLayout()
{
    TReportDef def;
    def.Name = QStringLiteral("QuickRep_FHD");
    def.Title = QStringLiteral("发货单");
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 297;
    def.Page.LeftMarginMm = def.Page.RightMarginMm = def.Page.TopMarginMm = def.Page.BottomMarginMm = 10;
    def.Font.Size = 9;
    def.addBand(BandKind::Detail, kTaxBand, kTaxBandPx);
    return def;
}

void PrintOutTaxBill(const PrintChoices& choices, const QString&, const QString& docNo)
{
    // Service lines never print, nor the rebate and freight lines.
    PrintChoices c = choices;
    // Changes a copy, so the caller's choices stay as the user set them.
    c.cbPrnFW = false;
    c.cbNotPrnClientPrice = true;
    c.cbNotPrnTrafficFee = true;
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintOutTaxBill");
    row.Right = QStringLiteral("B2");
    row.Layout = [] { return TaxBillLayout(); };
    row.Query = TQueryForm::B;
    row.Columns = taxBillColumns();
    // The aliases are the names taxBillRules appends to its field list and reads from the rows.
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.RptManLabel.clear();
    // Runs with the rows loaded. Its false result, for a bill without a printable line, is passed
    // on to the builder.
    row.Special = [](TLayoutPrint& p) { return taxBillRules(p); };
    // Sets the custom paper once more after the margins step, so that the page keeps its own width
    // and length in millimetres.
    row.AfterMargins = [](TLayoutPrint& p) { p.Report.Page().PaperSize = paper::Custom; };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("A4");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
