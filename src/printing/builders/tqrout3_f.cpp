/*
 * Prints a price list, a purchase order and two kinds of sales slip, one with freight, discount
 * and bank accounts, the other a ruled sheet planned by lines a page. A layout function puts bands
 * and labels into a TReportDef, and a Print function fills a TBuilderRow with columns, captions
 * and hooks, then passes it to RunBuilder, directly or through runDirect. Layout and hooks meet by
 * label name alone, so a renamed label must be renamed on both sides. On the ruled sheet the
 * Length hook plans the page, sums and then sets up the row feed, in that order, since the sums
 * divide by the planned lines kept on TQROut3_F.
 */
#include "printing/builders/tqrout3_f.h"

#include <QStringList>
#include <algorithm>
#include <memory>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Keys of the two sums in PageSums. ComputePageSums stores under them and reads the totals back
// under them, so both uses must share these constants.
const QString kOut3Num = QStringLiteral("num");
const QString kOut3Amt = QStringLiteral("amt");

// The line-drawn sheet's bands (pixels): header and footer 150 together, rows and total 19, so
// that every plan of 2 to 17 lines a page holds on the length the plan gives.
constexpr double kLineHeadPx = 85, kLineRowPx = 19, kLineFootPx = 65;

// The Chinese captions are UTF-8 bytes in the source, so they must pass through here;
// QString::fromLatin1, used for the ASCII item names, would turn one character into several wrong
// ones.
QString s(const char* text) { return QString::fromUtf8(text); }

// An A4 portrait page (210 x 297 mm), text of 11 pt.
TReportDef a4Portrait(const char* name, const QString& title)
{
    TReportDef def = A4PortraitPage(QString::fromLatin1(name), title, 10, 10, 5, 5);
    def.Font.Size = 11;
    return def;
}

// Labels in a row at the given lefts.
void labelRow(TReportDef& def, const QString& band, double top, const QList<QPair<const char*, double>>& labels,
              double width)
{
    // The labels are made without text. Their captions come later, from the builder's Captions
    // table or from an assignment through def.item().
    for (const auto& [name, left] : labels)
        AddLabel(def, band, QString::fromLatin1(name), left, top, width);
}

// The unit's address block of a summary band, two lines of three.
void unitBlock(TReportDef& def, const QString& band, double top, const QStringList& names, double width)
{
    const double w = width / 3;
    for (int i = 0; i < names.size(); ++i)
        AddLabel(def, band, names[i], 2 + w * (i % 3), top + 20 * (i / 3), w - 4);
}

// A long-text rule that keeps the smallest size reached for the following rows; every rendering
// starts again at the band's size.
void bindStickyShrink(TReport& r, const QStringList& items, const QList<QPair<int, double>>& steps)
{
    // The rule is shared because two handlers, BeforePrint and the item's print handler, must act
    // on the same remembered size and both outlive this call.
    auto rule = std::make_shared<TShrinkRule>(steps, true);
    auto before = r.BeforePrint;
    // The handler already on the report is kept and called after the reset, so several sticky
    // rules can be bound to one report. Assigning BeforePrint directly afterwards would drop these
    // resets, and a second rendering would start at the size the first one ended with.
    r.BeforePrint = [rule, before](TReport& rep) {
        rule->reset();
        if (before)
            before(rep);
    };
    // The length is judged on the trimmed text, so padding blanks from the database do not shrink
    // a short value.
    BindPrint(r, items, [rule](TReport& rep, TReportItem& item, QString& text) { ShrinkFont(rep, item, text.trimmed(), *rule); });
}


// The first row's value of a field as an amount.
double firstNumber(const TLayoutPrint& p, const QString& field) { return TMVarsFormat::SafeStrToFloat(p.text(field)); }

// The direct builders (price list, purchase order) always preview, whatever the print dialog last
// chose, on the paper as designed: right, prices by the operator's right, the number filter.
void runDirect(TBuilderRow row, const char* right, bool priceRight, const QString& baseSql, const QString& number)
{
    // DirectPrint is shared by the whole program, so it is switched off only for the life of this
    // object. The destructor puts the old value back on every way out, including the early return
    // when the right is missing.
    struct PreviewOnly {
        bool Was = TDBVarUnit::DirectPrint;
        PreviewOnly() { TDBVarUnit::DirectPrint = false; }
        ~PreviewOnly() { TDBVarUnit::DirectPrint = Was; }
    } previewOnly;
    if (!TDBVarUnit::HasRight(QString::fromLatin1(right)))
        return;
    // Set after the right check and before RunBuilder, because the price cells are formatted while
    // the builder runs. The value stays as set when the call is over.
    PrnInfor.NonePrice = !priceRight;
    // These fields are overwritten on the local copy, so whatever a caller put into Query, Empty,
    // Prepare or PaperCode has no effect. A direct builder that needs another query form cannot go
    // through here.
    row.Query = TQueryForm::A;
    row.Empty = TEmptyRule::E0;
    row.Prepare = true;
    row.PaperCode = QString();
    RunBuilder(row, PrintChoices(), baseSql, number);
}

} // namespace

// ---- Layouts ----

TReportDef QuickRepOutPriceLayout()
{
    // Name, title and 11 pt font come from a4Portrait; the widths below are pixels inside a sheet
    // 750 wide.
    TReportDef def = a4Portrait("QuickRepOutPrice", s("价目表"));
    const QString h = QStringLiteral("QRBand1"), d = QStringLiteral("QRBand3"), sum = QStringLiteral("QRBand4");
    def.addBand(BandKind::PageHeader, h, 130);
    def.addBand(BandKind::Detail, d, 21);
    def.addBand(BandKind::Summary, sum, 110);
    const double width = 750;
    AddLabel(def, h, QStringLiteral("lClientFax2"), 2, 0, 370);
    AddLabel(def, h, QStringLiteral("llinkMan_Name2"), 380, 0, 370);
    AddTitle(def, h, QStringLiteral("lTitleOut21"), 28, width, s("价目表"));
    labelRow(def, h, 66, {{"lClientName", 2}, {"lPrice_Date", 300}, {"lPrice_No", 500}}, 245);
    // Each entry ties a heading label to the detail label under it and to the field that label
    // shows. The number column has no field: PrintPriceList binds RecordNumberPrint to QRLabel29
    // instead.
    AddColumns(def, h, 100, d, 2,
               {Column("QRLabel19", s("序号"), "QRLabel29", "", 35, Qt::AlignHCenter),
                Column("QRLabel20", s("商品号"), "QRDBText9", "Material_ID", 70),
                Column("QRLabel21", s("商品名称"), "QRDBText1", "Material_Name", 170),
                Column("QRLabel22", s("规格型号"), "QRDBText2", "Material_Pattern", 100),
                Column("QRLabel23", s("单位"), "QRDBText4", "MaterialUnit_Name", 40, Qt::AlignHCenter),
                Column("QRLabel24", s("数量"), "QRDBText5", "Price_Num", 60, Qt::AlignRight),
                Column("QRLabel25", s("单价"), "QRDBText6", "UnitPrice", 70, Qt::AlignRight),
                Column("QRLabel26", s("总价"), "QRDBText7", "CurOut_Amt", 85, Qt::AlignRight),
                Column("QRLabel27", s("备注"), "QRDBText8", "Row_Remark", 120)});
    AddLabel(def, sum, QStringLiteral("QRLabel30"), 4, 3, 410, s("合    计"));
    // The sums are placed by hand under their columns and must move when a width changes. The
    // columns start at 2 and the first five take 415, so the quantity column begins at 417; 2 px
    // of inset gives 419 and 60 - 4 gives width 56. The amount column begins at 547, hence 549 and
    // 81.
    AddLabel(def, sum, QStringLiteral("QRExpr1"), 419, 3, 56, QString(), Qt::AlignRight);
    AddLabel(def, sum, QStringLiteral("QRExpr2"), 549, 3, 81, QString(), Qt::AlignRight);
    AddLabel(def, sum, QStringLiteral("QRLabel31"), 4, 28, 300, s("制单人："));
    AddLabel(def, sum, QStringLiteral("QRLabel32"), 380, 28, 300, s("经手人："));
    unitBlock(def, sum, 58,
              {QStringLiteral("lPost_Addr1"), QStringLiteral("lPostNo1"), QStringLiteral("lTel1"), QStringLiteral("lFax11"),
               QStringLiteral("lWeb_Addr1"), QStringLiteral("lE_Mail1")},
              width);
    return def;
}

// The landscape sheet. Its columns start at 2 and their widths add up to 1070, which fills the
// 1072 given as width, so widening one column means narrowing another.
TReportDef QuickRepaIndentLayout()
{
    TReportDef def = A4LandscapePage(QStringLiteral("QuickRepaIndent"), s("采购订单"), 10, 10, 5, 5);
    def.Font.Size = 11;
    const QString h = QStringLiteral("QRBand5"), d = QStringLiteral("QRBand16"), sum = QStringLiteral("QRBand17");
    def.addBand(BandKind::PageHeader, h, 100);
    def.addBand(BandKind::Detail, d, 21);
    def.addBand(BandKind::Summary, sum, 110);
    const double width = 1072;
    AddTitle(def, h, QStringLiteral("lTitel1"), 0, width, s("采购订单"), 18);
    labelRow(def, h, 40, {{"lSupplierCom", 2}, {"lDeliver_Date", 480}, {"lInDent_No", 760}}, 300);
    AddColumns(def, h, 70, d, 2,
               {Column("QRLabel39", s("序号"), "QRLabel50", "", 40, Qt::AlignHCenter),
                Column("QRLabel40", s("商品编号"), "QRDBText18", "Material_ID", 110),
                Column("QRLabel42", GoodsNameHeading(), "QRDBText10", "Material_Name", 250),
                Column("QRLabel43", s("规格型号"), "QRDBText11", "Material_Pattern", 150),
                Column("QRLabel44", s("单位"), "QRDBText12", "MaterialUnit_Name", 50, Qt::AlignHCenter),
                Column("QRLabel45", s("仓库"), "QRDBText21", "StorePos_Name", 90),
                Column("QRLabel46", s("数量"), "QRDBText13", "In_Num", 80, Qt::AlignRight),
                Column("QRLabel47", s("单价"), "QRDBText14", "Unit_Price", 90, Qt::AlignRight),
                Column("QRLabel48", s("总价"), "QRDBText16", "In_Amt", 100, Qt::AlignRight),
                Column("QRLabel49", s("备注"), "QRDBText19", "Row_Remark", 110)});
    AddLabel(def, sum, QStringLiteral("QRLabel51"), 4, 3, 400, s("合    计"));
    // Placed by the same reckoning as the columns: the six before the quantity take 690, so it
    // starts at 692 and the sum at 694, 80 - 4 wide. The amount column starts at 862, hence 864
    // and 96.
    AddLabel(def, sum, QStringLiteral("QRExpr6"), 694, 3, 76, QString(), Qt::AlignRight);
    AddLabel(def, sum, QStringLiteral("QRExpr7"), 864, 3, 96, QString(), Qt::AlignRight);
    AddLabel(def, sum, QStringLiteral("QRDBText17"), 4, 28, 300, s("制单人："));
    AddLabel(def, sum, QStringLiteral("QRDBText15"), 480, 28, 300, s("经手人："));
    AddLabel(def, sum, QStringLiteral("lComUnit_Name2"), 2, 52, 600);
    unitBlock(def, sum, 72,
              {QStringLiteral("lPost_Addr2"), QStringLiteral("lPostNo2"), QStringLiteral("lTel2"), QStringLiteral("lFax12"),
               QStringLiteral("lE_Mail2"), QStringLiteral("lWeb_Addr2")},
              width);
    return def;
}

// The sales slip whose summary band carries most of the document: money block, remark, accounts,
// own address and signatures. The report itself is named QuickRepOut2, which is the name to use
// when looking for it.
TReportDef QuickRepOut3Layout()
{
    TReportDef def = a4Portrait("QuickRepOut2", s("销售单"));
    const QString h = QStringLiteral("QRBand11"), d = QStringLiteral("QRBand13"), sum = QStringLiteral("QRBand14");
    def.addBand(BandKind::PageHeader, h, 150);
    def.addBand(BandKind::Detail, d, 21);
    def.addBand(BandKind::Summary, sum, 531);
    const double width = 750;
    AddLabel(def, h, QStringLiteral("lClientFax"), 2, 0, 250);
    AddLabel(def, h, QStringLiteral("llinkMan_Name"), 255, 0, 240);
    AddLabel(def, h, QStringLiteral("lFax"), 500, 0, 250);
    AddTitle(def, h, QStringLiteral("lTitleOut2"), 24, width, s("销售单"));
    AddLabel(def, h, QStringLiteral("lTitel"), 0, 52, width, QString(), Qt::AlignHCenter);
    labelRow(def, h, 80, {{"lClient_NameOut2", 2}, {"lPerOut_DateOut2", 300}, {"lOutBase_NoOut2", 500}}, 245);
    AddColumns(def, h, 120, d, 2,
               {Column("QRLabel3", s("序号"), "QRLabel2", "", 35, Qt::AlignHCenter),
                Column("QRLabel1", GoodsNoHeading(), "QRDBText3", "Material_ID", 75),
                Column("QRLabel5", s("大类"), "QRDBText26", "MaterialBigType_Name", 60),
                Column("lNameOut2", GoodsNameHeading(), "QRDBText27", "Material_Name", 150),
                Column("QRLabel6", s("规格"), "QRDBText28", "Material_Pattern", 90),
                Column("QRLabel7", s("单位"), "QRDBText31", "MaterialUnit_Name", 40, Qt::AlignHCenter),
                Column("QRLabel8", s("数量"), "QRDBText30", "PerOut_Num", 60, Qt::AlignRight),
                Column("QRLabel9", s("单价(元)"), "QRDBText33", "Retail_Price", 75, Qt::AlignRight),
                Column("QRLabel11", s("合计(元)"), "QRDBText32", "Sell_Amt", 85, Qt::AlignRight),
                Column("QRLabel12", s("备注"), "QRDBText34", "Row_Remark", 80)});
    // Sums under their columns, then freight, discount and grand total with its capital words.
    AddLabel(def, sum, QStringLiteral("QRLabel13"), 4, 3, 300, s("合    计"));
    // The six columns before the quantity take 450, so that column starts at 452 and its sum at
    // 454. The amount column starts at 587 and its sum at 589, ending at 670.
    AddLabel(def, sum, QStringLiteral("QRExpr9"), 454, 3, 56, QString(), Qt::AlignRight);
    AddLabel(def, sum, QStringLiteral("QRExpr8"), 589, 3, 81, QString(), Qt::AlignRight);
    // Paired by index with the captions below; a line added to one list needs its partner in the
    // other. The tops come out as 30, 52 and 74, and the figures end at 552 + 118 = 670, flush
    // with the amount sum above them.
    const QList<QPair<const char*, const char*>> money = {{"QRLabel14", "lTraffic_Fee"}, {"QRLabel15", "lFitPrice"}, {"QRLabel16", "lSum"}};
    const char* captions[] = {"运费：", "优惠额：", "总计："};
    for (int i = 0; i < money.size(); ++i) {
        const double top = 30 + 22 * i;
        AddLabel(def, sum, QString::fromLatin1(money[i].first), 470, top, 80, s(captions[i]), Qt::AlignRight);
        AddLabel(def, sum, QString::fromLatin1(money[i].second), 552, top, 118, QString(), Qt::AlignRight);
        AddLabel(def, sum, QStringLiteral("QRLabelYuan%1").arg(i + 1), 672, top, 30, s("元"));
    }
    // Top 74 is the top of the third money line, so the capital words stand beside the grand
    // total. They end at 464, short of its caption at 470.
    AddLabel(def, sum, QStringLiteral("QRLabel10"), 4, 74, 460);
    AddLabel(def, sum, QStringLiteral("lTrafficMode_Name"), 4, 100, 400);
    AddLabel(def, sum, QStringLiteral("QRLabel17"), 4, 124, 60, s("说明："));
    TReportItem& remark = AddLabel(def, sum, QStringLiteral("lRemark"), 66, 124, 680);
    // Rich text because the remark may run over several lines. It ends at 124 + 60 = 184, before
    // the accounts at 190, which in turn end at 250, before the address block at 260; a taller box
    // needs everything below it moved.
    remark.Kind = ItemKind::RichText;
    remark.Height = 60;
    remark.WordWrap = true;
    remark.Alignment = Qt::AlignLeft | Qt::AlignTop;
    AddLabel(def, sum, QStringLiteral("QRLabel18"), 4, 190, 90, s("汇款账户："));
    TReportItem& accounts = AddLabel(def, sum, QStringLiteral("QRRichText1"), 96, 190, 650);
    accounts.Kind = ItemKind::RichText;
    accounts.Height = 60;
    accounts.WordWrap = true;
    accounts.Alignment = Qt::AlignLeft | Qt::AlignTop;
    unitBlock(def, sum, 260,
              {QStringLiteral("lPost_Addr"), QStringLiteral("lPostNo"), QStringLiteral("lTel"), QStringLiteral("lFax1"),
               QStringLiteral("lWeb_Addr"), QStringLiteral("lE_Mail")},
              width);
    labelRow(def, sum, 310, {{"lChk_Man", 2}, {"lAcc_Man", 190}, {"lKeep_Man", 380}, {"lOut_Name", 570}}, 180);
    AddLabel(def, sum, QStringLiteral("lWWW3"), 450, 340, 300, QString(), Qt::AlignRight);
    return def;
}

// The ruled sheet has a page footer of its own, so signatures and tail are repeated at the foot of
// the pages while the total row follows the last line. Its band heights are the shared constants,
// and the page plan relies on them.
TReportDef QuickRepOutLineLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOutLine"), s("销售单"), 5, 5, 5, 5);
    const QString h = QStringLiteral("QRBandHO3"), d = QStringLiteral("QRBand8"), sum = QStringLiteral("SummaryBand1"),
                  f = QStringLiteral("QRBandFO3");
    def.addBand(BandKind::PageHeader, h, kLineHeadPx);
    def.addBand(BandKind::Detail, d, kLineRowPx);
    def.addBand(BandKind::Summary, sum, kLineRowPx);
    def.addBand(BandKind::PageFooter, f, kLineFootPx);
    AddTitle(def, h, QStringLiteral("lTitleOut3"), 0, 788, s("销售单"));
    AddLabel(def, h, QStringLiteral("lTel_2"), 2, 25, 300);
    // AddLabel returns the new item, so its kind can be changed on the spot. The text is worked
    // out when printing, by the handler PrintOutStyle2Blank binds to it.
    AddLabel(def, h, QStringLiteral("QRSysData1"), 560, 25, 110, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, h, QStringLiteral("lOutPageCount4"), 672, 25, 110);
    labelRow(def, h, 44, {{"lClient_NameOut3", 2}, {"lPerOut_DateOut3", 300}, {"lOutBase_NoOut3", 540}}, 240);
    // The fields are left empty because rows are written into these labels by hand from
    // PrintOutStyle2Blank. The list is kept in a variable since the total row below takes its
    // positions from the same widths.
    const QList<TColumnSpec> columns = {
        Column("QRLabel38", s("商品号"), "lMaterial_ID", "", 70),
        Column("QRLabel33", s("商品名称"), "lMaterial_Name", "", 170),
        Column("QRLabel34", s("规格"), "lMaterial_Pattern", "", 100),
        Column("QRLabel35", s("单位"), "lMaterialUnit_Name", "", 40, Qt::AlignHCenter),
        Column("QRLabel36", s("产地"), "lCreate_Addr", "", 90),
        Column("QRLabel37", s("数量"), "lPerOut_Num", "", 65, Qt::AlignRight),
        Column("lPriceTitle", s("单价"), "lOut_UnitPrice", "", 70, Qt::AlignRight),
        Column("QRLabel41", s("金额合计"), "lCurOut_Amt", "", 85, Qt::AlignRight),
        Column("QRLabel42", s("备注"), "lRow_Remark", "", 95)};
    AddColumns(def, h, 64, d, 2, columns);
    // The total row, ruled as the rows are: capital words over the first five columns, then the
    // two sums, the other cells spacers.
    TReportBand* total = def.band(sum);
    // Appends a nameless line to the summary band, so the lines drawn here cannot be found or
    // moved by name later.
    auto rule = [total](ShapeKind kind, double left, double top, double width, double height) {
        TReportItem r = makeItem(ItemKind::Shape, QString(), left, top, width, height);
        r.Shape = kind;
        total->Items.append(r);
    };
    double x = 2;
    QList<double> edges = {x};
    // edges[i] is the left side of column i and the last entry is the right side of the table: 2,
    // 72, 242, 342, 382, 472, 537, 607, 692, 787. With nine columns there are ten edges.
    for (const TColumnSpec& c : columns)
        edges << (x += c.Width);
    // Edges 1 to 4 get no rule, which merges the first five cells into one for the capital words.
    // A rule is 2 px wide and centred on its edge, so edge 5 at 472 is drawn from 471 to 473.
    for (int i : {0, 5, 6, 7, 8, 9})
        rule(ShapeKind::VertLine, edges[i] - 1, 0, 2, kLineRowPx);
    rule(ShapeKind::HorzLine, 2, kLineRowPx - 1, edges.last() - 2, 2);
    AddLabel(def, sum, QStringLiteral("QRLabel39"), 6, 1, edges[5] - 10, s("合    计"));
    // Columns 5 and 7 are the quantity and the amount; these indexes, like those of the rules,
    // must be changed when a column is inserted or reordered.
    AddLabel(def, sum, QStringLiteral("lSumPerOut_Num"), edges[5] + 2, 1, columns[5].Width - 4, QString(), Qt::AlignRight);
    AddLabel(def, sum, QStringLiteral("lSumCurOut_Amt"), edges[7] + 2, 1, columns[7].Width - 4, QString(), Qt::AlignRight);
    for (int i : {6, 8})
        AddLabel(def, sum, QStringLiteral("QRLabelNullSpace%1").arg(i), edges[i] + 2, 1, columns[i].Width - 4);
    AddLabel(def, sum, QStringLiteral("QRLabelNullSpace1"), edges[1] + 2, 1, 2);
    AddLabel(def, sum, QStringLiteral("QRLabelNullSpace2"), edges[2] + 2, 1, 2);
    AddLabel(def, sum, QStringLiteral("QRLabelNullSpace3"), edges[3] + 2, 1, 2);
    // Footer: maker and the three signatures, own address and phone, brand, tail.
    AddLabel(def, f, QStringLiteral("lRptManOutLine"), 4, 2, 190, s("制单人："));
    labelRow(def, f, 2, {{"QRLabel52", 200}, {"QRLabel53", 400}, {"QRLabel54", 600}}, 180);
    // labelRow gives no captions, so they are set here; the labels must exist first, as the result
    // of item() is used without a check.
    def.item(QStringLiteral("QRLabel52"))->Text = s("发货人：");
    def.item(QStringLiteral("QRLabel53"))->Text = s("送货人：");
    def.item(QStringLiteral("QRLabel54"))->Text = s("收货人：");
    AddLabel(def, f, QStringLiteral("lAddrOut2"), 4, 21, 380);
    AddLabel(def, f, QStringLiteral("lTelOut2"), 390, 21, 200);
    AddLabel(def, f, QStringLiteral("lWWW1"), 592, 21, 194, QString(), Qt::AlignRight);
    // The tail starts at 40 and is 24 high, so it ends at 64, just inside the 65 px footer.
    TReportItem& tail = AddLabel(def, f, QStringLiteral("lTail2Line"), 4, 40, 782);
    tail.Kind = ItemKind::RichText;
    tail.Height = 24;
    tail.WordWrap = true;
    return def;
}

// ---- The form ----

TQROut3_F& TQROut3_F::Create(TLayoutPrint& print) { return MakeForm<TQROut3_F>(print); }

TQROut3_F* TQROut3_F::Of(const TLayoutPrint* print) { return FormOf<TQROut3_F>(print); }

// Works out page length, lines a page, pages and blank rows from the counts alone, without
// touching the report; PlanLineSheet corrects the result when the bands do not fit. Lengths are in
// mm at 5 mm a row, plus a third of a millimetre a row, rounded up.
TLineSheetPlan LineSheetPlan(int lines, int n, bool lessPaper)
{
    TLineSheetPlan plan;
    // A negative count is treated as none, which keeps the remainders below from going negative.
    lines = std::max(lines, 0);
    if (lessPaper) {
        // ceil((lines - 1) / 3) + 5 mm a line + 62.
        plan.LengthMm = (lines > 0 ? (lines - 1 + 2) / 3 : 0) + lines * 5 + 62;
        // Everything goes on one page, whose rows are the lines and the total. Seven lines give (7
        // + 1) / 3 = 2, plus 35, plus 62: 99 mm. No lines give 62 mm and 0 lines a page, so
        // callers must not divide by it unchecked.
        plan.RowsPerPage = lines;
        plan.PageRows = lines + 1;
        return plan;
    }
    // Returned before the divisions by n below. PlanLineSheet takes the untouched plan, with under
    // one line a page, as a sign that the row count entered is not usable.
    if (n < 1)
        return plan;
    // The last page holds its lines, the blank lines and the total row: n + 1 rows when the lines
    // fill their pages, so n' is n only where the last page keeps a row free.
    const bool lastPageShort = lines % (n + 1) == 0 && lines % n != 0;
    // With n = 5, 12 lines leave 2 on the last page (12 % 6 = 0, 12 % 5 = 2), so 5 rows are
    // enough: 2 lines, 2 blank rows and the total. Ten lines fill their pages, and the last needs
    // 6.
    plan.PageRows = lastPageShort ? n : n + 1;
    // The larger base depends on the rows of the page, not on n: 8 rows arise from n = 7 and also
    // from n = 8 with a short last page.
    const int base = plan.PageRows == 2 || plan.PageRows == 8 ? 52 : 50;
    // (n - 1 + 2) / 3 is (n - 1) / 3 rounded up in whole numbers. For n = 5 and 6 rows the length
    // is 2 + 50 + 30 = 82 mm; for n = 7 and 8 rows it is 2 + 52 + 40 = 94 mm.
    plan.LengthMm = (n - 1 + 2) / 3 + base + 5 * plan.PageRows;
    plan.RowsPerPage = n;
    // Rounded up, so 12 lines at 5 a page make 3 pages; the lower bound gives an empty document
    // one page.
    plan.PageCount = std::max(1, (lines + n - 1) / n);
    // The 1 taken off is the total row's place. With n = 5, 12 lines leave 5 - 2 - 1 = 2 blank
    // rows, 9 lines leave none, and an empty document gets 4 blank rows above its total.
    plan.BlankRows = lines > 0 && lines % n == 0 ? 0 : n - lines % n - 1;
    return plan;
}

// Sets the page length from the print choices and leaves the resulting plan on the form and in the
// print's State. It needs the rows loaded, and must run before ComputePageSums, which divides by
// RowsPerPage. False means there is no usable row count and printing must not go on.
bool TQROut3_F::PlanLineSheet()
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    const PrintChoices& c = p.Choices;
    const int lines = p.Rows.count();
    // The paper is custom on every path, because the length is computed here rather than taken
    // from a standard size.
    page.PaperSize = paper::Custom;
    TLineSheetPlan plan;
    if (c.cbLinkPage) {
        // One long page for all lines: the length grows with the rows up to PrnInfor.MaxPageLen.
        // If it was capped there, p.Capped is set and the rows are taken to need a second page.
        const double others = r.band(QStringLiteral("QRBandHO3"))->Height + r.band(QStringLiteral("QRBandFO3"))->Height;
        page.LengthMm = stretchLength(lines, r.band(QStringLiteral("QRBand8"))->Height, others, page.TopMarginMm,
                                      page.BottomMarginMm, 8, PrnInfor.MaxPageLen, &p.Capped);
        plan.RowsPerPage = lines;
        plan.PageRows = lines + 1;
        plan.PageCount = p.Capped ? 2 : 1;
    } else {
        // Less paper ignores the typed count, so 0 is passed for it, and a missing or unreadable
        // count is no obstacle in that mode.
        plan = LineSheetPlan(lines, c.cbLessPaper ? 0 : TMVarsFormat::SafeStrToInt(c.eRowCount_Max), c.cbLessPaper);
        if (!c.cbLessPaper && plan.RowsPerPage < 1)
            return handPageState(lines, 0, p.State);  // the message, nothing to print
        page.LengthMm = plan.LengthMm;
        page.BottomMarginMm = 5;
        // The page length stands: where the rows do not fit, fewer lines a page.
        const int holds = fitPlanRows(r, plan.PageRows);
        if (holds < plan.PageRows && plan.RowsPerPage > 0) {
            // One of the rows that fit is kept for the total. Planned 10 lines and 11 rows for 23
            // lines, with room for only 9 rows: n becomes 8, the pages (23 + 7) / 8 = 3, the blank
            // rows 8 - 7 - 1 = 0. The check above on RowsPerPage leaves out the empty less-paper
            // sheet.
            const int n = std::max(1, std::min(plan.RowsPerPage, holds - 1));
            plan.RowsPerPage = n;
            plan.PageRows = holds;
            plan.PageCount = std::max(1, (lines + n - 1) / n);
            plan.BlankRows = lines > 0 && lines % n == 0 ? 0 : std::max(0, n - lines % n - 1);
        }
    }
    // The form's fields serve its own later steps and State serves the print; both are filled from
    // the same plan, after the correction, so that they agree.
    RowsPerPage = plan.RowsPerPage;
    PageCount = plan.PageCount;
    BlankRows = plan.BlankRows;
    PageRows = plan.PageRows;
    p.State = {RowsPerPage, PageCount, BlankRows};
    return true;
}

// Adds up quantity and amount page by page and writes the document's totals into the total row. It
// must follow PlanLineSheet, since the page breaks come from RowsPerPage.
void TQROut3_F::ComputePageSums()
{
    const TDataRows& rows = Print.Rows;
    const QString num = QStringLiteral("PerOut_Num"), amt = QStringLiteral("CurOut_Amt");
    // RowsPerPage is 0 for an empty linked or less-paper sheet; then the row count, at least 1,
    // stands in, so the page size handed to sumPages is never 0.
    const int perPage = RowsPerPage > 0 ? RowsPerPage : std::max(rows.count(), 1);
    // The rows taken into the sums are limited to kMaxSumPages pages of perPage lines.
    const int lines = std::min(rows.count(), kMaxSumPages * perPage);
    sumPages(PageSums, lines, perPage,
             {{kOut3Num, [&](int row) { return rows.number(row, num); }}, {kOut3Amt, [&](int row) { return rows.number(row, amt); }}});
    const double amount = PageSums.total(kOut3Amt);
    Print.setText(QStringLiteral("lSumPerOut_Num"), TMVarsFormat::FormatNum(PageSums.total(kOut3Num)));
    Print.setText(QStringLiteral("lSumCurOut_Amt"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
    // The layout's plain caption is replaced by the amount in capital words, which is why that
    // label spans five columns.
    Print.setText(QStringLiteral("QRLabel39"), capitalsText(s("大写合计："), amount));
}

// Fills discount, grand total and its capital words for the slip with freight. The total is goods
// plus freight less discount: 300 + 20 - 15 = 305.
void TQROut3_F::ComputeOut2Totals()
{
    TLayoutPrint& p = Print;
    // Without the right to see prices the labels are emptied and nothing is computed; the capital
    // words must go too, as they would spell out the amount.
    if (PrnInfor.NonePrice) {
        p.setText(QStringLiteral("lFitPrice"), QString());
        p.setText(QStringLiteral("lSum"), QString());
        p.setText(QStringLiteral("QRLabel10"), QString());
        return;
    }
    // The discount belongs to the single line and is summed, unlike the freight, which is read
    // from the first row only: three lines carrying a freight of 20 still mean 20, not 60.
    const double fit = SumOf(p.Rows, QStringLiteral("FitPrice"));
    const double sales = SumOf(p.Rows, QStringLiteral("Sell_Amt"));
    // The freight is the document's (each line carries it); text that is no number counts 0.
    const double total = sales + firstNumber(p, QStringLiteral("Traffic_Fee")) - fit;
    // The figure is formatted once and its capital words are made from that text read back as a
    // number, so the words follow the rounding of the printed figure and cannot differ from it by
    // a cent.
    const QString sum = TMVarsFormat::FormatAmt(total);
    p.setText(QStringLiteral("lFitPrice"), TMVarsFormat::FormatAmt(fit));
    p.setText(QStringLiteral("lSum"), sum);
    p.setText(QStringLiteral("QRLabel10"),
              s("大写总计：") + TMVarsFormat::MoneyInCapitals(TMVarsFormat::SafeStrToFloat(TMVarsFormat::VarToPlainNum(sum))));
}

// ---- Builders ----

void PrintPriceList(const QString& baseSql, const QString& number)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintPriceList");
    row.Layout = &QuickRepOutPriceLayout;
    row.NumberColumn = QStringLiteral("Price_No");
    row.Captions = {{QStringLiteral("lClientName"), s("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPrice_Date"), s("报价日期："), QStringLiteral("Price_Date")},
                    {QStringLiteral("lPrice_No"), s("报价单号："), QStringLiteral("Price_No")}};
    // Runs with the rows already loaded: it reads sums from p.Rows and binds the handlers that
    // format cells while rows print.
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        p.setText(QStringLiteral("lTitleOut21"), TDBVarUnit::CurComUnit_Name + s("价目表"));
        // Read back from the label after the unit's name has been put in front, so the print job
        // carries the same title as the sheet.
        p.PrinterTitle = r.item(QStringLiteral("lTitleOut21"))->Text;
        // The labels are told apart by position: address, post code, phone, fax, web, e-mail, unit
        // name. The empty last entry means this sheet has no label for the unit's name.
        ShowOwnUnitBlock(p, {"lPost_Addr1", "lPostNo1", "lTel1", "lFax11", "lWeb_Addr1", "lE_Mail1", ""});
        ShowClientFax(p, QStringLiteral("lClientFax2"), QStringLiteral("llinkMan_Name2"));
        // The cells are changed only as they print; the field values stay as loaded, so the sums
        // further down work on unformatted numbers.
        BindPrint(r, {QStringLiteral("QRLabel29")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText5")}, &QuantityPrint);
        BindPrint(r, {QStringLiteral("QRDBText6"), QStringLiteral("QRDBText7")}, AmountPrint());
        BindShrink(r, {QStringLiteral("QRDBText1")}, {{16, 10}, {22, 9}, {26, 8}});
        BindShrink(r, {QStringLiteral("QRDBText2")}, {{11, 10}, {16, 9}, {22, 8}});
        BindShrink(r, {QStringLiteral("QRDBText8")}, {{14, 10}, {20, 9}});
        // The goods number keeps its smaller size once a long one has appeared, so the column
        // stays even from there on; the other columns are judged row by row.
        bindStickyShrink(r, {QStringLiteral("QRDBText9")}, {{8, 10}});
        const double amount = SumOf(p.Rows, QStringLiteral("CurOut_Amt"));
        // Computed once over the loaded rows, which suits a summary band; a total for each page
        // would need another way.
        p.setText(QStringLiteral("QRExpr1"), TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("Price_Num"))));
        p.setText(QStringLiteral("QRExpr2"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
        p.setText(QStringLiteral("QRLabel30"), capitalsText(s("大写合计："), amount));
        return true;
    };
    // Everything on the row must be set by now, as runDirect works on a copy and starts the print
    // itself.
    runDirect(row, "BV", CurOperator.Power_P2, baseSql, number);
}

void PrintPurchaseOrder(const QString& baseSql, const QString& number)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintPurchaseOrder");
    row.Layout = &QuickRepaIndentLayout;
    row.NumberColumn = QStringLiteral("InDent_No");
    row.Captions = {{QStringLiteral("lSupplierCom"), s("供货单位："), QStringLiteral("SupplierCom_Name")},
                    {QStringLiteral("lDeliver_Date"), s("交货日期："), QStringLiteral("Deliver_Date")},
                    {QStringLiteral("lInDent_No"), s("订单号："), QStringLiteral("InDent_No")},
                    {QStringLiteral("QRDBText17"), s("制单人："), QStringLiteral("Input_Man")},
                    {QStringLiteral("QRDBText15"), s("经手人："), QStringLiteral("Handle_Man")}};
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        p.PrinterTitle = r.item(QStringLiteral("lTitel1"))->Text;
        // The order is by meaning and not by place on the sheet: the web address comes before the
        // e-mail here, though this layout puts the e-mail label first.
        ShowOwnUnitBlock(p, {"lPost_Addr2", "lPostNo2", "lTel2", "lFax12", "lWeb_Addr2", "lE_Mail2", "lComUnit_Name2"});
        // The goods-number column by the unit's choice.
        TReportItem* goodsNo = r.item(QStringLiteral("QRDBText18"));
        // Heading and field are switched together, so the column never shows one kind of number
        // under another's name. Other values, including an empty one, keep the layout's heading
        // and Material_ID.
        if (SysPara.IndentPrnNo == QLatin1String("2")) {
            p.setText(QStringLiteral("QRLabel40"), s("自设编号"));
            goodsNo->Field = QStringLiteral("SelfDef_No");
        } else if (SysPara.IndentPrnNo == QLatin1String("3")) {
            p.setText(QStringLiteral("QRLabel40"), s("原厂编号"));
            goodsNo->Field = QStringLiteral("Factory_Code");
        }
        BindPrint(r, {QStringLiteral("QRLabel50")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText13")}, &QuantityPrint);
        BindPrint(r, {QStringLiteral("QRDBText14"), QStringLiteral("QRDBText16")}, AmountPrint());
        BindShrink(r, {QStringLiteral("QRDBText10"), QStringLiteral("QRDBText18")}, {{37, 9}, {51, 8}});
        BindShrink(r, {QStringLiteral("QRDBText11")}, {{11, 10}, {16, 9}, {22, 7}});
        BindShrink(r, {QStringLiteral("QRDBText19")}, {{15, 10}, {20, 9}});
        bindStickyShrink(r, {QStringLiteral("QRDBText21")}, {{8, 10}});
        // Unlike the other documents, the total row keeps its plain caption here; only the two
        // sums are written.
        p.setText(QStringLiteral("QRExpr6"), TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("In_Num"))));
        p.setText(QStringLiteral("QRExpr7"), maskedPrice(TMVarsFormat::FormatAmt(SumOf(p.Rows, QStringLiteral("In_Amt")))));
        return true;
    };
    runDirect(row, "BS", CurOperator.Power_P1, baseSql, number);
}

// The sales slip with freight, discount and accounts. The unnamed query argument is not used: the
// rows come from the columns listed below and the document number.
void PrintOutStyle3(const PrintChoices& c, const QString& subTitle, const QString&, const QString& docNo,
                    const QString& accounts)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutStyle3");
    row.Right = QStringLiteral("B2");
    row.Layout = &QuickRepOut3Layout;
    row.Query = TQueryForm::B;
    // A field shown by the layout, used in a caption or read in Special has to be listed here or
    // among the sums; when adding a cell to the layout, add its field as well.
    row.Columns = QStringList{"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                              "MaterialBigType_Name", "Retail_Price", "FitPrice", "Traffic_Fee", "Chk_Man", "Acc_Man",
                              "Keep_Man", "Out_Name", "Client_ID2", "Client_Name", "PerOut_Date", "StorePos_Name",
                              "OutBase_No", "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark"};
    // The aliases keep the plain field names, so the layout's cells and SumOf read the summed
    // values as PerOut_Num and Sell_Amt.
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(Sell_Amt) as Sell_Amt")};
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_NameOut2"), s("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut2"), s("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut2"), s("出库单号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lTrafficMode_Name"), s("运输方式："), QStringLiteral("TrafficMode_Name")},
                    {QStringLiteral("lChk_Man"), s("质检员："), QStringLiteral("Chk_Man")},
                    {QStringLiteral("lAcc_Man"), s("会计："), QStringLiteral("Acc_Man")},
                    {QStringLiteral("lKeep_Man"), s("保管员："), QStringLiteral("Keep_Man")},
                    {QStringLiteral("lOut_Name"), s("经手人："), QStringLiteral("Out_Name")}};
    // Heading and cell are both named so that the goods-number column can change to the unit's own
    // numbers as a pair.
    row.SelfDefHeading = QStringLiteral("QRLabel1");
    row.SelfDefText = QStringLiteral("QRDBText3");
    row.TitleLabel = QStringLiteral("lTitleOut2");
    row.StockInTitle = false;
    row.Title = TTitleRule::T1;
    row.LogoHeadBand = QStringLiteral("QRBand11");
    row.LogoFootBand = QStringLiteral("QRBand14");
    row.BrandLabel = QStringLiteral("lWWW3");
    // The two texts are captured by value, so the hook does not depend on how long the caller's
    // strings live.
    row.Special = [subTitle, accounts](TLayoutPrint& p) {
        TReport& r = p.Report;
        p.setText(QStringLiteral("lTitel"), subTitle);
        if (TReportItem* remark = r.item(QStringLiteral("lRemark"))) {
            // Emptied first because AddRichTextLine adds to the text that is there.
            remark->Text.clear();
            AddRichTextLine(*remark, p.text(QStringLiteral("OutRemark")));
        }
        if (TReportItem* acc = r.item(QStringLiteral("QRRichText1"))) {
            acc->Text.clear();
            // Line breaks become blanks so the accounts flow as one paragraph within their 60 px:
            // "A\r\nB" turns into "A B". The carriage return is removed first, or it would stay in
            // front of the blank.
            AddRichTextLine(*acc, QString(accounts).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        p.setText(QStringLiteral("lTraffic_Fee"), TMVarsFormat::FormatAmt(firstNumber(p, QStringLiteral("Traffic_Fee"))));
        const QStringList u = ShowOwnUnitBlock(p, {"lPost_Addr", "lPostNo", "lTel", "lFax1", "lWeb_Addr", "lE_Mail", ""});
        // Entry 3 of the returned list is the fax, matching the fourth label name passed above.
        // value() gives an empty text when the list is shorter, where an index would fail.
        p.setText(QStringLiteral("lFax"), s("    From： ") + u.value(3));
        ShowClientFax(p, QStringLiteral("lClientFax"), QStringLiteral("llinkMan_Name"));
        // The form is made for its totals only. This sheet has no line plan, so PlanLineSheet and
        // ComputePageSums are not called.
        TQROut3_F::Create(p).ComputeOut2Totals();
        BindPrint(r, {QStringLiteral("QRLabel2")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText30")}, &QuantityPrint);
        BindPrint(r, {QStringLiteral("QRDBText33"), QStringLiteral("QRDBText32")}, AmountPrint());
        BindShrink(r, {QStringLiteral("QRDBText27")}, {{16, 10}, {22, 9}, {26, 8}});
        BindShrink(r, {QStringLiteral("QRDBText28")}, {{11, 10}, {16, 9}, {22, 8}});
        BindShrink(r, {QStringLiteral("QRDBText34")}, {{10, 10}});
        BindShrink(r, {QStringLiteral("QRDBText3")}, {{8, 10}});
        // The goods alone, before freight and discount: with goods 300, freight 20 and discount
        // 15, this row shows 300 and the grand total below it 305.
        const double amount = SumOf(p.Rows, QStringLiteral("Sell_Amt"));
        p.setText(QStringLiteral("QRExpr9"), TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("PerOut_Num"))));
        p.setText(QStringLiteral("QRExpr8"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
        return true;
    };
    // Only a linked page is given a length from its rows; otherwise the length already on the page
    // stays. The paper is marked custom either way.
    row.Length = [](TLayoutPrint& p) {
        if (p.Choices.cbLinkPage)
            BandDrivenLength(p, QStringLiteral("QRBand13"), {QStringLiteral("QRBand11"), QStringLiteral("QRBand14")}, [](int) { return 0; });
        p.Report.Page().PaperSize = paper::Custom;
        return true;
    };
    row.Prepare = true;
    row.Output = TOutputRule::O1;
    row.PaperCode = QString();
    RunBuilder(row, c, QString(), docNo);
}

// The ruled sales slip. Base query and accounts arrive unnamed and are not used. Special fills the
// texts of head and foot; Length plans the page and supplies the rows.
void PrintOutStyle2Blank(const PrintChoices& c, const QString&, const QString& docNo, const QString&)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutStyle2Blank");
    row.Right = QStringLiteral("B2");
    row.Layout = &QuickRepOutLineLayout;
    row.Query = TQueryForm::B;
    row.Columns = QStringList{"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                              "Out_UnitPrice", "Client_ID2", "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No",
                              "oBizType_Name", "Row_Remark", "Create_Addr"};
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_NameOut3"), s("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut3"), s("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut3"), s("出库单号："), QStringLiteral("OutBase_No")}};
    // Only the heading is named here. The cell has no field to switch, so the row filler below
    // chooses the number itself, and the two must follow the same setting.
    row.SelfDefHeading = QStringLiteral("QRLabel38");
    row.RptManLabel = QStringLiteral("lRptManOutLine");
    row.TitleLabel = QStringLiteral("lTitleOut3");
    row.StockInTitle = false;
    row.Title = TTitleRule::T0;
    row.LogoHeadBand = QStringLiteral("QRBandHO3");
    row.LogoFootBand = QStringLiteral("QRBandFO3");
    row.BrandLabel = QStringLiteral("lWWW1");
    // True in just the case where PlanLineSheet reads the typed row count; a change to one
    // condition must be made in the other.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage && !ch.cbLessPaper; };
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        const PrintChoices& ch = p.Choices;
        const QString unit = TDBVarUnit::CurComUnit_ID;
        // The tail: 10 pt when its second line has text, else 11.
        if (TReportItem* tail = r.item(QStringLiteral("lTail2Line"))) {
            const QString eTail = QString(ch.eTail).remove(QLatin1Char('\r'));
            tail->Text.clear();
            AddRichTextLine(*tail, eTail);
            const QStringList lines = eTail.split(QLatin1Char('\n'));
            // The item gets its own copy of the report's font, so changing the size here leaves
            // the other labels alone.
            tail->OwnFont = true;
            tail->Font = r.Def.Font;
            // "A\nB" is set in 10 pt, so that two lines fit the 24 px box. "A" alone, or "A\n"
            // with nothing after the break, stays at 11.
            tail->Font.Size = lines.size() > 1 && !lines[1].isEmpty() ? 10 : 11;
        }
        // The price heading by the business type of the first line.
        const QString biz = p.text(QStringLiteral("oBizType_Name"));
        // A type that already contains 价 is used as it is; otherwise the character is added, so 批发
        // becomes 批发价. An empty type and sales returns keep the layout's heading.
        if (!biz.isEmpty() && biz != s("销售退货"))
            p.setText(QStringLiteral("lPriceTitle"), biz.contains(s("价")) ? biz : biz + s("价"));
        if (ch.cbNotPrnTel) {
            p.moveOut(QStringLiteral("lTel_2"));
        } else {
            // The values are bound in the order of the question marks, unit first. If no client is
            // found, value(0) is empty and the caption prints alone.
            const QStringList tel = SideLookup(QStringLiteral("select Tel from aClient where ComUnit_ID=? and Client_ID=? "),
                                               {unit, p.text(QStringLiteral("Client_ID2"))});
            p.setText(QStringLiteral("lTel_2"), s("客户电话：") + tel.value(0));
        }
        ShowOwnUnit(p, QStringLiteral("lAddrOut2"), QStringLiteral("lTelOut2"), ch.eService_Tel);
        return true;
    };
    // The steps depend on each other: the plan gives the lines a page, the sums use them, and the
    // rows are fed last. A failed plan ends the hook before anything is bound.
    row.Length = [](TLayoutPrint& p) {
        TQROut3_F& form = TQROut3_F::Create(p);
        if (!form.PlanLineSheet())
            return false;
        TReport& r = p.Report;
        p.setText(QStringLiteral("lOutPageCount4"), QString());
        // Set through a handler because the page number is known only while the page is being
        // rendered.
        BindPrint(r, {QStringLiteral("QRSysData1")},
                  [](TReport& rep, TReportItem&, QString& text) { text = pageNumberText(1, rep.PageNumber(), 0); });
        form.ComputePageSums();
        BindShrink(r, {QStringLiteral("lMaterial_Name")}, {{20, 8}, {26, 7}, {32, 6}});
        BindShrink(r, {QStringLiteral("lCreate_Addr")}, {{10, 8}, {17, 7}});
        BindShrink(r, {QStringLiteral("lMaterial_Pattern")}, {{12, 10}, {16, 9}, {22, 8}});
        BindShrink(r, {QStringLiteral("lRow_Remark")}, {{9, 10}, {14, 9}});
        bindStickyShrink(r, {QStringLiteral("lMaterial_ID")}, {{8, 10}});
        // Must name every cell the row filler writes, or a blank row would still show the last
        // line's text in the one left out. It is static so that the blanking function can use it
        // without capturing it, after this hook has returned.
        static const QStringList cells = {"lMaterial_ID", "lMaterial_Name", "lMaterial_Pattern", "lMaterialUnit_Name",
                                          "lCreate_Addr", "lPerOut_Num", "lOut_UnitPrice", "lCurOut_Amt", "lRow_Remark"};
        // Takes two functions: the first writes one data row into the detail labels, the second
        // empties them for the blank rows that fill up the last page.
        FeedByHand(
            p,
            [](TLayoutPrint& lp, int row) {
                const TDataRows& d = lp.Rows;
                auto text = [&](const char* f) { return lp.text(QString::fromLatin1(f), row); };
                // Read for each row from the same setting that governs the heading, since the cell
                // is not tied to a field.
                lp.setText(QStringLiteral("lMaterial_ID"), text(SysPara.PrnSelfDefNo == QLatin1String("Y") ? "SelfDef_No" : "Material_ID"));
                // The label is found by putting "l" before the field name, so these five cells
                // work only while layout and query names match in that way.
                for (const char* f : {"Material_Name", "Material_Pattern", "MaterialUnit_Name", "Create_Addr", "Row_Remark"})
                    lp.setText(QStringLiteral("l") + QString::fromLatin1(f), text(f));
                lp.setText(QStringLiteral("lPerOut_Num"), TMVarsFormat::FormatNum(d.number(row, QStringLiteral("PerOut_Num"))));
                // Formatted first and masked afterwards, so an operator without the price right
                // gets the masked text in the price and amount cells, as in the total row.
                lp.setText(QStringLiteral("lOut_UnitPrice"),
                           maskedPrice(TMVarsFormat::FormatAmt(d.number(row, QStringLiteral("Out_UnitPrice")))));
                lp.setText(QStringLiteral("lCurOut_Amt"), maskedPrice(TMVarsFormat::FormatAmt(d.number(row, QStringLiteral("CurOut_Amt")))));
            },
            [](TLayoutPrint& lp) {
                for (const QString& cell : cells)
                    lp.setText(cell, QString());
            });
        return true;
    };
    row.AfterMargins = [](TLayoutPrint&) { TDBVarProgress::EndBusy(); };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("C22");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
