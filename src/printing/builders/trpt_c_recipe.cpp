// The outpatient prescriptions ("处方") on TRpt_C_F: five reports for six styles, ten lines a page,
// Chinese-medicine lines before Western ones, the patient header from the case record and the fee
// sums of the record's fee items.

#include <QHash>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_c_f.h"
#include "printing/dialog/printentry.h"

namespace printing {

namespace {

// Passed to PlanFixedPages as the rows per page, so a record of 13 lines needs a second page. The
// detail heights in recipeNames are per line: report 5 takes 10 × 43 = 430 px of lines a page, so
// raising this count or a DetailPx needs page length to match.
constexpr int kRecipeRows = 10;

// The names one report gives its shared captions.
struct RecipeNames {
    // The table in recipeNames fills this struct by position, so a field that is added or moved
    // here must be added or moved in each entry there. Report repeats the entry's key, and the
    // layout code tests it.
    int Report;
    const char* Name;
    // Paper size in mm, while the band heights below are layout pixels; recipePage converts
    // through PixelsPerMm.
    double WidthMm, LengthMm;
    double HeadPx, DetailPx, FootPx;
    const char* Suffix;  // of the band names
    const char* Title;
    const char* No;       // the record number, "处方编号 " (style 1: "处方编号：")
    const char* Client;
    const char* Sex;
    const char* Age;
    const char* Doctor;
    // An empty string here, as in report 1, means that the layout has no such item. addNoteBlock
    // tests Diagnosis this way before it places the label.
    const char* SeeDate;  // the visit date, with its caption
    const char* SeeDateCaption;
    const char* Fee;        // the fee total
    const char* Diagnosis;  // "诊断：" + the dialog's diagnosis
    const char* PageNo;
    const char* PageCount;
};

// The lookup is not checked, so report must be one of the keys 1, 3, 4, 5 and 6. There is no key 2
// because style 2 prints as report 1 with a flag. The table is static and constant, so callers may
// hold the returned reference for as long as they like.
const RecipeNames& recipeNames(int report)
{
    static const QHash<int, RecipeNames> names = {
        {1, {1, "QuickRepReci_1", 210, 297, 98, 40, 100, "R1", "lTitleReci_1", "lRecMedi_NoR1", "lClient_NameR1", "lSexR1",
             "lAgeR1", "lDoctor_NameR1", "", "", "", "", "QRSysData2", "lReciPageCount_6"}},
        {3, {3, "QuickRepReci_3", 180.56, 260.09, 538, 24, 80, "R3", "lTitleReci_3", "lRecMedi_NoR3", "lClient_NameR3",
             "lSexR3", "lAgeR3", "lDoctor_NameR3", "lSee_Date_Chu", "日期 ", "eSumFee_Amt3", "lDiagnosis_3", "QRSysData3",
             "lReciPageCount_3"}},
        {4, {4, "QuickRepReci_4", 140, 210, 162, 24, 56, "R4", "lTitleReci_4", "lRecMedi_NoR4", "lClient_NameR4", "lSexR4",
             "lAgeR4", "lDoctor_NameR4", "lSee_Date_Chu4", "日期 ", "eSumFee_Amt4", "lDiagnosis_4", "QRSysData4",
             "lReciPageCount_4"}},
        {5, {5, "QuickRepReci_5", 140, 210, 162, 43, 36, "R5", "lTitleReci_5", "lRecMedi_NoR5", "lClient_NameR5", "lSexR5",
             "lAgeR5", "lDoctor_NameR5", "lSee_Date_Chu5", "日期 ", "eSumFee_Amt5", "lDiagnosis_5", "QRSysData5",
             "lReciPageCount_5"}},
        {6, {6, "QuickRepReci_6", 190, 128, 111, 24, 50, "R6", "lTitleReci_6", "lRecMedi_NoR6", "lClient_NameR6", "lSexR6",
             "lAgeR6", "lDoctor_NameR6", "lReci_DateR6", "处方日期 ", "eSumFee_Amt6", "", "QRSysDataR6",
             "lReciPageCountR6"}},
    };
    return names.find(report).value();
}

// Decodes UTF-8, so it serves the Chinese captions as well as the plain item names.
QString l1(const char* text) { return QString::fromUtf8(text); }
// These three names tie the code together: recipePage creates the bands under them, the layout
// functions place items by them, and printRecipe passes the header and footer names on as logo
// bands. Report 1 gives PageHeaderBandR1, DetailBandR1 and PageFooterBandR1.
QString headBand(const RecipeNames& n) { return QStringLiteral("PageHeaderBand") + l1(n.Suffix); }
QString detailBand(const RecipeNames& n) { return QStringLiteral("DetailBand") + l1(n.Suffix); }
QString footBand(const RecipeNames& n) { return QStringLiteral("PageFooterBand") + l1(n.Suffix); }

// A rule of the layout: horizontal (width) or vertical (height).
TReportItem& addRule(TReportDef& def, const QString& band, const QString& name, bool vertical, double left, double top,
                     double length)
{
    // Rules are one pixel thick, so a rule that closes a box on the right or at the bottom is
    // placed at width - 1 or height - 1 to stay inside the band.
    TReportItem rule = makeItem(ItemKind::Shape, name, left, top, vertical ? 1 : length, vertical ? length : 1);
    rule.Shape = vertical ? ShapeKind::VertLine : ShapeKind::HorzLine;
    // The band must have been added before, since the result of band() is used unchecked. The
    // returned reference points into the band's Items; use it before another item is appended.
    def.band(band)->Items.append(rule);
    return def.band(band)->Items.last();
}

// Caption + value pairs on one line: the caption's label name (empty: unnamed), its text, the value
// label, the widths.
struct RecipeField {
    const char* CaptionName;
    const char* Caption;
    const char* Value;
    double CaptionWidth, ValueWidth;
};
double addFieldRow(TReportDef& def, const QString& band, double left, double top, const QList<RecipeField>& fields)
{
    int k = 0;
    for (const RecipeField& f : fields) {
        // An unnamed caption gets a name from the report, the row's top and its index, such as
        // QuickRepReci_1Cap55_0. The index restarts with each call, so two rows with unnamed
        // captions in one report need different tops to keep the names distinct.
        const QString caption = *f.CaptionName ? l1(f.CaptionName) : def.Name + QStringLiteral("Cap%1_%2").arg(top).arg(k);
        AddLabel(def, band, caption, left, top, f.CaptionWidth, l1(f.Caption));
        left += f.CaptionWidth;
        // Without a value label the width is still skipped below, which leaves an empty space
        // after the caption, as for "科室" and "执行" in the note block.
        if (*f.Value)
            AddLabel(def, band, l1(f.Value), left, top, f.ValueWidth);
        left += f.ValueWidth;
        ++k;
    }
    // The x position after the last field, so that a caller can continue the row. Report 1 starts
    // its phone box there.
    return left;
}

// Title, page number and count: the start of every prescription layout.
TReportDef recipePage(const RecipeNames& n, double pageTop)
{
    TReportDef def;
    def.Name = l1(n.Name);
    def.Title = QStringLiteral("处方");
    // Report 1 is the one on A4, and printRecipe gives it the matching paper code; the others are
    // custom sizes from the table.
    def.Page.PaperSize = n.Report == 1 ? paper::A4 : paper::Custom;
    def.Page.WidthMm = n.WidthMm;
    def.Page.LengthMm = n.LengthMm;
    def.Page.TopMarginMm = 6;
    def.Page.BottomMarginMm = 6;
    // The side margins add up to 21 mm, the figure subtracted from the paper width below and in
    // pageWidth. Change the three together, or right-aligned items and closing rules no longer
    // meet the right edge.
    def.Page.LeftMarginMm = 11;
    def.Page.RightMarginMm = 10;
    def.Font.Size = 10;
    // The bands come first because the items added below and by the callers are placed by band
    // name.
    def.addBand(BandKind::PageHeader, headBand(n), n.HeadPx);
    def.addBand(BandKind::Detail, detailBand(n), n.DetailPx);
    def.addBand(BandKind::PageFooter, footBand(n), n.FootPx);
    const double width = (n.WidthMm - 21) * def.PixelsPerMm;
    TReportItem& title = AddTitle(def, headBand(n), l1(n.Title), 0, width, QStringLiteral("处方"), 16);
    title.Font.Name = QStringLiteral("黑体");
    title.Height = 28;
    // The page number and its count, at the top right of the header (style 1) or the footer.
    const QString band = n.Report == 1 ? headBand(n) : footBand(n);
    // The two labels sit side by side: the number runs from width - 150 to width - 80 and is
    // right-aligned, the count starts at width - 78. Both are empty here; printRecipe binds them
    // by name.
    AddLabel(def, band, l1(n.PageNo), width - 150, pageTop, 70, QString(), Qt::AlignRight);
    AddLabel(def, band, l1(n.PageCount), width - 78, pageTop, 76);
    return def;
}

// The prescription mark "R:" (Arial Narrow bold) at the left of the header.
void addRMark(TReportDef& def, const QString& band, const QString& name, double top)
{
    // The label is 40 px wide from x = 4, so text on the same line can start at 44, as the column
    // heading of report 5 does.
    TReportItem& r = AddLabel(def, band, name, 4, top, 40, QStringLiteral("R:"));
    r.OwnFont = true;
    r.Font.Name = QStringLiteral("Arial Narrow");
    r.Font.Bold = true;
    r.Font.Size = 14;
    r.Height = 22;
}

// Usable width in pixels, the paper less the 11 mm and 10 mm side margins. A4 leaves 210 - 21 =
// 189 mm.
double pageWidth(const TReportDef& def) { return (def.Page.WidthMm - 21) * def.PixelsPerMm; }

// The "处方笺" block of styles 3 to 6: its heading, the patient row, the number, the diagnosis and
// the date, "R:". top: where it starts in the header.
void addNoteBlock(TReportDef& def, const RecipeNames& n, double top, bool department)
{
    const QString head = headBand(n);
    const double width = pageWidth(def);
    TReportItem& note = AddTitle(def, head, def.Name + QStringLiteral("Note"), top, width, QStringLiteral("处方笺"), 14);
    note.Height = 22;
    // The name, sex and age values take their label names from the report's entry, so printRecipe
    // can fill them with the same code for each report.
    QList<RecipeField> row = {{"", "姓名", n.Client, 34, 80}, {"", "性别", n.Sex, 34, 34}, {"", "年龄", n.Age, 34, 34}};
    // With department the row ends in two captions without values. Otherwise it ends in lComR6
    // behind an empty caption of no width, and recipeRules writes caption and work unit into that
    // one label.
    if (department)
        row += {{"", "科室", "", 34, 60}, {"", "执行", "", 34, 40}};
    else
        row += {{"", "", "lComR6", 0, 220}};
    addFieldRow(def, head, 4, top + 30, row);
    AddLabel(def, head, l1(n.No), 4, top + 56, 200);
    if (*n.Diagnosis)
        AddLabel(def, head, l1(n.Diagnosis), 4, top + 78, width - 8);
    AddLabel(def, head, l1(n.SeeDate), width - 200, top + 56, 196);
    // "R:" follows the diagnosis line, or moves up 22 px into its place when the report has none.
    addRMark(def, head, def.Name + QStringLiteral("R"), top + (*n.Diagnosis ? 100 : 78));
}

// Serves styles 1 and 2. It draws the fuller style 2, with phone box and clinical diagnosis;
// recipeRules1 moves those items out for style 1, so their names must agree with its list.
TReportDef recipeLayout1()
{
    const RecipeNames& n = recipeNames(1);
    TReportDef def = recipePage(n, 32);
    const QString head = headBand(n), detail = detailBand(n), foot = footBand(n);
    const double width = pageWidth(def);
    AddLabel(def, head, l1(n.No), 4, 32, 300);
    // The boxed patient row, the phone box framed by its two rules.
    addRule(def, head, QStringLiteral("QRShapeR1Top"), false, 0, 52, width);
    addRule(def, head, QStringLiteral("QRShapeR1Bottom"), false, 0, 74, width);
    // The row ends at 4 + 130 + 80 + 80 + 240 = 534, where the left rule of the phone box stands.
    // The phone value gets what is left: caption at 538, value from 578 to width - 6.
    const double end = addFieldRow(def, head, 4, 55,
                                   {{"", "姓 名", n.Client, 40, 90}, {"", "性 别", n.Sex, 40, 40}, {"", "年 龄", n.Age, 40, 40},
                                    {"", "住 址", "lPost_AddrR1", 40, 200}});
    addRule(def, head, QStringLiteral("QRShapeTelL"), true, end, 52, 22);
    addFieldRow(def, head, end + 4, 55, {{"lTelR1T", "电 话", "lTelR1", 40, width - end - 50}});
    addRule(def, head, QStringLiteral("QRShapeTelR"), true, width - 1, 52, 22);
    addRMark(def, head, QStringLiteral("QRLabelR1"), 76);
    addFieldRow(def, head, 300, 78, {{"lInit_DiagT", "临床 诊断", "lInit_Diag", 70, width - 374}});
    // Two text lines a prescription line.
    AddLabel(def, detail, QStringLiteral("lMateNameR1"), 30, 2, width - 34);
    AddLabel(def, detail, QStringLiteral("lUsageR1"), 60, 20, width - 64);
    // The boxed fee row, each caption over its amount; the signatures and the date.
    addRule(def, foot, QStringLiteral("QRShapeR1FootTop"), false, 0, 2, width);
    addRule(def, foot, QStringLiteral("QRShapeR1FootMid"), false, 0, 24, width);
    addRule(def, foot, QStringLiteral("QRShapeR1FootBottom"), false, 0, 46, width);
    // Each pair is a caption and the label that takes its amount below it. recipeRules1 fills
    // these labels by name: five from the fee items, and the medicines and the two totals from its
    // own sums.
    const QList<QPair<const char*, const char*>> fees = {{"床 位 费", "lBedAmtR1"},  {"诊 查 费", "lDiagnoAmtR1"},
                                                         {"注 射 费", "lInjectAmtR1"}, {"治 疗 费", "lCureAmtR1"},
                                                         {"针 药 费", "lMateAmtR1"},  {"挂 号 费", "lBookNoAmtR1"},
                                                         {"应 收 合 计", "lShouldAmtR1"}, {"实 收 合 计", "lRealAmtR1"}};
    // The cells share the width evenly, so adding a pair narrows them all. The closing rule after
    // the loop has a fixed name, QRShapeFee8, which follows the loop's QRShapeFee0 to QRShapeFee7.
    const double cell = width / fees.size();
    for (int k = 0; k < fees.size(); ++k) {
        AddLabel(def, foot, QStringLiteral("QRLabelFee%1").arg(k + 1), k * cell + 2, 5, cell - 4, l1(fees[k].first),
                 Qt::AlignHCenter);
        AddLabel(def, foot, l1(fees[k].second), k * cell + 2, 27, cell - 4, QString(), Qt::AlignHCenter);
        // Each cell draws only its left edge. The right edge of the last cell needs the extra rule
        // after the loop.
        addRule(def, foot, QStringLiteral("QRShapeFee%1").arg(k), true, k * cell, 2, 44);
    }
    addRule(def, foot, QStringLiteral("QRShapeFee8"), true, width - 1, 2, 44);
    AddLabel(def, foot, l1(n.Doctor), 4, 60, 170);
    AddLabel(def, foot, QStringLiteral("QRLabelSendR1"), 190, 60, 150, QStringLiteral("发药："));
    AddLabel(def, foot, QStringLiteral("QRLabelTakeR1"), 360, 60, 150, QStringLiteral("收款："));
    AddLabel(def, foot, QStringLiteral("lDateR1"), width - 180, 60, 176, QString(), Qt::AlignRight);
    return def;
}

TReportDef recipeLayout3()
{
    const RecipeNames& n = recipeNames(3);
    TReportDef def = recipePage(n, 58);
    const QString head = headBand(n), detail = detailBand(n), foot = footBand(n);
    const double width = pageWidth(def);
    TReportItem& sub = AddTitle(def, head, QStringLiteral("QRLabelCaseR3"), 28, width, QStringLiteral("门诊病历"), 13);
    sub.Height = 22;
    AddLabel(def, head, QStringLiteral("lSee_Date"), 4, 54, 280);
    AddLabel(def, head, QStringLiteral("QRLabelDeptR3"), 320, 54, 200, QStringLiteral("就诊科室："));
    // A label name is "l" plus the column of the case record, as in lNow_His for Now_His.
    // recipeRules finds the boxes by that pattern, so a renamed label would stay empty.
    const QList<QPair<const char*, const char*>> texts = {{"主诉：", "lMain_Info"},   {"现病史", "lNow_His"},
                                                          {"既往史：", "lOld_His"},     {"体格检查：", "lBody_Chk"},
                                                          {"辅助检查：", "lAssis_Chk"}, {"治疗意见：", "lCure_View"}};
    double y = 76;
    // Six boxes of 38 px at a step of 40 run from 76 and leave y at 76 + 6 × 40 = 316, where the
    // first diagnosis goes. The note block starts at 538 - 130 = 408, so there is little room for
    // further boxes.
    for (int k = 0; k < texts.size(); ++k, y += 40) {
        AddLabel(def, head, QStringLiteral("QRLabelCaseText%1").arg(k + 1), 4, y, 80, l1(texts[k].first));
        TReportItem& box = AddLabel(def, head, l1(texts[k].second), 86, y, width - 90);
        // Rich text with wrapping, because these are free texts of the record; recipeRules fills
        // them with AddRichTextLine, not with setText.
        box.Kind = ItemKind::RichText;
        box.Alignment = Qt::AlignLeft | Qt::AlignTop;
        box.Height = 38;
        box.WordWrap = true;
    }
    addFieldRow(def, head, 4, y, {{"", "初步诊断：", "lInit_Diag3", 80, width - 88}});
    // The block is placed from the bottom of the header. Its lowest item, "R:", starts 100 px down
    // and is 22 px high, so it ends 8 px above the first prescription line.
    addNoteBlock(def, n, n.HeadPx - 130, true);
    AddLabel(def, detail, QStringLiteral("lMateNameR3"), 30, 3, width - 34);
    // Each caption and value pair is quarter - 4 wide, whether split 56 and quarter - 60 or 70 and
    // quarter - 74, so the four amounts are evenly spaced across the footer.
    const double quarter = width / 4;
    addFieldRow(def, foot, 4, 6,
                {{"", "中药费：", "eCnFee_Amt3", 56, quarter - 60}, {"", "西药费：", "eWestFee_Amt3", 56, quarter - 60},
                 {"", "服务费：", "eFWFee_Amt3", 56, quarter - 60}, {"", "合计费用：", n.Fee, 70, quarter - 74}});
    AddLabel(def, foot, QStringLiteral("lUseQua"), 4, 30, 90, QStringLiteral("用法及用量"));
    AddLabel(def, foot, QStringLiteral("lUseQuaSlash"), 96, 30, 10, QStringLiteral("/"));
    AddLabel(def, foot, l1(n.Doctor), 4, 56, 200);
    AddLabel(def, foot, QStringLiteral("QRLabelSignR3"), 240, 56, 200, QStringLiteral("医师签名："));
    return def;
}

// Styles 4 and 5: the prescription note with its box lines.
TReportDef recipeNoteLayout(int report)
{
    // RecipeLayout sends each number without a case of its own here, so report must be 4 or 5 for
    // the name lookup to succeed.
    const RecipeNames& n = recipeNames(report);
    const bool injection = report == 5;
    TReportDef def = recipePage(n, injection ? 18 : 30);
    const QString head = headBand(n), detail = detailBand(n), foot = footBand(n);
    const double width = pageWidth(def);
    // The report number ends the rule names. For report 4 recipeRules moves out nine of them by
    // name and leaves QRShapePatient4, so on paper the full frame belongs to report 5 alone.
    const QString s = QString::number(report);
    addRule(def, head, QStringLiteral("QRShapeHeadTop") + s, false, 0, 28, width);
    addNoteBlock(def, n, 30, true);
    addRule(def, head, QStringLiteral("QRShapePatient") + s, false, 0, 80, width);
    // The side lines are drawn piece by piece: in the header from 28 to its bottom (134 px of
    // 162), then over the full height of each detail line and of the footer. Any piece shorter
    // than its band would leave a gap in the frame.
    addRule(def, head, QStringLiteral("QRShapeHeadL") + s, true, 0, 28, n.HeadPx - 28);
    addRule(def, head, QStringLiteral("QRShapeHeadR") + s, true, width - 1, 28, n.HeadPx - 28);
    addRule(def, detail, QStringLiteral("QRShapeDetailL") + s, true, 0, 0, n.DetailPx);
    addRule(def, detail, QStringLiteral("QRShapeDetailR") + s, true, width - 1, 0, n.DetailPx);
    addRule(def, foot, QStringLiteral("QRShapeFootTop") + s, false, 0, 0, width);
    addRule(def, foot, QStringLiteral("QRShapeFootBottom") + s, false, 0, n.FootPx - 1, width);
    addRule(def, foot, QStringLiteral("QRShapeFootL") + s, true, 0, 0, n.FootPx);
    addRule(def, foot, QStringLiteral("QRShapeFootR") + s, true, width - 1, 0, n.FootPx);
    // Report 4 ends here with one text line per medicine. Below follows report 5, with a column
    // heading and two text lines per medicine.
    if (!injection) {
        AddLabel(def, detail, QStringLiteral("lMateNameR4"), 30, 3, width - 34);
        AddLabel(def, foot, QStringLiteral("lUseQua4"), 4, 4, 90, QStringLiteral("用法及用量"));
        AddLabel(def, foot, QStringLiteral("lUseQuaSlash4"), 96, 4, 10, QStringLiteral("/"));
        addFieldRow(def, foot, 4, 30, {{"", "合计费用：", n.Fee, 70, 110}});
        AddLabel(def, foot, l1(n.Doctor), 200, 30, width - 204);
        return def;
    }
    TReportItem& columns = AddLabel(def, head, QStringLiteral("QRLabelColumnsR5"), 44, 140, width - 48,
                                    QStringLiteral("药名      规格   数量      单次剂量  用法"));
    columns.OwnFont = true;
    columns.Font.Size = 10;
    columns.Font.Italic = true;
    columns.Font.Underline = true;
    AddLabel(def, detail, QStringLiteral("lMateNameR5"), 20, 2, width - 24);
    AddLabel(def, detail, QStringLiteral("lDo_NumR5"), 44, 22, width - 48);
    AddLabel(def, foot, l1(n.Doctor), 4, 2, 140);
    // Empty in the layout; recipeRules writes the pharmacist caption and the name from the dialog
    // into it.
    AddLabel(def, foot, QStringLiteral("QRLabel155"), 150, 2, 130);
    addFieldRow(def, foot, 284, 2, {{"", "合计费用：", n.Fee, 70, width - 358}});
    return def;
}

TReportDef recipeLayout6()
{
    const RecipeNames& n = recipeNames(6);
    TReportDef def = recipePage(n, 28);
    const QString head = headBand(n), detail = detailBand(n), foot = footBand(n);
    const double width = pageWidth(def);
    addNoteBlock(def, n, 26, false);
    AddLabel(def, detail, QStringLiteral("lMateNameR6"), 30, 3, width - 34);
    AddLabel(def, foot, l1(n.Doctor), 4, 6, 170);
    AddLabel(def, foot, QStringLiteral("QRLabelMixR6"), 190, 6, 170, QStringLiteral("调配者："));
    // Caption and amount are separate named labels instead of a field row, so that recipeRules can
    // blank the caption together with the amount.
    AddLabel(def, foot, QStringLiteral("QRLabelSumFeeR6"), 380, 6, 70, QStringLiteral("合计费用："));
    AddLabel(def, foot, QStringLiteral("eSumFee_Amt6"), 450, 6, width - 454);
    AddLabel(def, foot, QStringLiteral("QRLabelMixDateR6"), 190, 28, 170, QStringLiteral("配制日期"));
    return def;
}

// The two-part line query of a report, Chinese lines (kind 1) before Western ones (kind 2), each
// by RowNo; values: the record number and the unit, twice.
QString recipeLineSql(int report)
{
    // The condition is used in both halves of the union, which is why printRecipe binds record
    // number and unit twice, in this order.
    const QString w = QStringLiteral("  where RecMedi_No=? and ComUnit_ID=? ");
    // Report 5 prints a total quantity and a single dose. Chinese lines have one quantity, so it
    // serves as both Sum_Num and Do_Num, with '克' as the dose unit. Both halves must list the same
    // columns in the same order.
    if (report == 5)
        return QStringLiteral(" select 1 as Kind,RowNo,Material_Name,Do_Num as Sum_Num,cast(Do_Num as varchar(20)) as Do_Num,"
                              "'克' as DoNum_Unit,Unit_Price,Do_Amt,MaterialUnit_Name,Material_Pattern,Usage from V_gReciCn ") +
               w +
               QStringLiteral(" union  select 2,RowNo,Material_Name,Sum_Num,Do_Num,DoNum_Unit,Unit_Price,Do_Amt,"
                              "MaterialUnit_Name,Material_Pattern,Usage from V_gReciWest ") +
               w + QStringLiteral(" order by 1, 2");
    // Report 1 does not print the specification, so its column is left out of both halves alike.
    const QString pattern = report == 1 ? QString() : QStringLiteral("Material_Pattern,");
    // The Western Sum_Num is renamed Do_Num, so recipeRow reads the quantity from one column for
    // both kinds. A plain union merges rows that are equal in each column; Kind and RowNo keep a
    // medicine that is entered twice under different row numbers as two lines.
    return QStringLiteral(" select 1 as Kind,RowNo,Material_Name,Do_Num,Unit_Price,Do_Amt,MaterialUnit_Name,") + pattern +
           QStringLiteral("Usage from V_gReciCn ") + w +
           QStringLiteral(" union  select 2,RowNo,Material_Name,Sum_Num as Do_Num,Unit_Price,Do_Amt,MaterialUnit_Name,") +
           pattern + QStringLiteral("Usage from V_gReciWest ") + w + QStringLiteral(" order by 1, 2");
}

// The operator lacks the retail-price right and the dialog left prices out: no money prints.
bool recipeMoneyHidden() { return PrnInfor.NonePrice && !CurOperator.Power_P2; }

// A fee statement's value (null: 0).
double feeValue(const QString& sql, const QVariantList& values)
{
    return TMVarsFormat::SafeStrToFloat(SideLookup(sql, values).value(0));
}

// Ends inside the where clause, so recipeRules can append a further name condition. Both
// placeholders come before the appended text, so the same two values fit with and without it.
const QString kFeeSql = QStringLiteral("select sum(Fee_Amt) from V_gReciFee  where RecMedi_No=? and ComUnit_ID=? ");

// The sum of the record's fee items whose name contains the word (none: 0).
double recipeFeeSum(const QString& feeWord, const QString& recordNo)
{
    // The word is bound as a pattern, so "床位费" finds each item name that contains it. An item
    // whose name holds two of the searched words counts in both sums.
    return feeValue(QStringLiteral("select sum(Fee_Amt) from V_gReciFee where (Material_Name like ? ) and  RecMedi_No=? "
                                   "and ComUnit_ID=? "),
                    {QStringLiteral("%") + feeWord + QStringLiteral("%"), recordNo, TDBVarUnit::CurComUnit_ID});
}

// The row labels of a line of the report (blank: row -1).
void recipeRow(TLayoutPrint& p, int report, int row)
{
    const TDataRows& d = p.Rows;
    const bool blank = row < 0;
    // Returns an empty text for the blank row, whereas num below reads the row without that check
    // and must be called only when there is one. The branches keep to this by testing blank first.
    auto text = [&](const char* f) { return blank ? QString() : d.text(row, l1(f)); };
    auto num = [&](const char* f) { return TMVarsFormat::FormatNum(d.value(row, l1(f)).toString()); };
    const bool noMoney = recipeMoneyHidden();
    // The branches set their labels for a blank row too; otherwise a filler line could keep the
    // text of the medicine printed before it.
    switch (report) {
    case 1: {
        QString line;
        if (!blank) {
            // Row 0 reads "1、name quantity×price元/unit amount元", or "1、name quantityunit" when
            // money is hidden. The number comes from the index in Rows, not from the line's place
            // on the page.
            line = QString::number(row + 1) + QStringLiteral("、") + text("Material_Name") + QLatin1Char(' ') + num("Do_Num");
            if (noMoney)
                line += text("MaterialUnit_Name");
            else
                line += QStringLiteral("×") + TMVarsFormat::FormatAmt(d.number(row, QStringLiteral("Unit_Price"))) +
                        QStringLiteral("元/") + text("MaterialUnit_Name") + QLatin1Char(' ') +
                        TMVarsFormat::FormatAmt(d.number(row, QStringLiteral("Do_Amt"))) + QStringLiteral("元");
        }
        p.setText(QStringLiteral("lMateNameR1"), line);
        p.setText(QStringLiteral("lUsageR1"), blank ? QString() : QStringLiteral("用法：") + text("Usage"));
        return;
    }
    case 3:
    case 4:
        p.setText(QStringLiteral("lMateNameR%1").arg(report),
                  blank ? QString()
                        : text("Material_Name") + QLatin1Char(' ') + num("Do_Num") + text("MaterialUnit_Name") +
                              QLatin1Char(' ') + text("Material_Pattern"));
        return;
    case 5:
        // The first line carries the total quantity, the second the dose after "sig:". For Chinese
        // medicines both show the same number, since the query delivers it twice.
        p.setText(QStringLiteral("lMateNameR5"), blank ? QString()
                                                       : text("Material_Name") + QLatin1Char(' ') + text("Material_Pattern") +
                                                             QStringLiteral("   ") + num("Sum_Num") + text("MaterialUnit_Name"));
        p.setText(QStringLiteral("lDo_NumR5"), blank ? QString()
                                                     : QStringLiteral("sig: ") + num("Do_Num") + text("DoNum_Unit") +
                                                           QStringLiteral("   ") + text("Usage") + QLatin1Char(' '));
        return;
    default: {
        QString line;
        if (!blank) {
            line = text("Material_Name") + QStringLiteral("   ") + text("Material_Pattern") + QStringLiteral("   ") +
                   num("Do_Num");
            // Two separate conditions hide the price: the dialog's cbNonePrice hides it whatever
            // the operator's rights, and recipeMoneyHidden only for an operator without Power_P2.
            if (!p.Choices.cbNonePrice && !noMoney)
                line += QStringLiteral("   ") + TMVarsFormat::FormatAmtPlain(d.number(row, QStringLiteral("Unit_Price")));
        }
        p.setText(QStringLiteral("lMateNameR6"), line);
    }
    }
}

// The case record's statement of a report.
QString recipeHeadSql(int report)
{
    // The column lists must cover what the rules read. Only report 6 gets Work_Unit, report 1 gets
    // no See_Date, and reports 3, 4 and 5 share the list with the case texts although only report
    // 3 prints them.
    const QString tail = QStringLiteral(" from gRecHis where RecMedi_No=? and ComUnit_ID=? ");
    switch (report) {
    case 1: return QStringLiteral(" select RecMedi_No,Client_Name,Sex,Age,Post_Addr,Doctor_Name,Tel") + tail;
    case 6: return QStringLiteral(" select See_Date,RecMedi_No,Client_Name,Sex,Age,Post_Addr,Work_Unit,Doctor_Name,Tel ") + tail;
    default:
        return QStringLiteral(" select See_Date,RecMedi_No,Client_Name,Sex,Age,Post_Addr,Doctor_Name,Tel ,Main_Info,Now_His,"
                              "Old_His,Body_Chk,Assis_Chk,Cure_View") + tail;
    }
}

// The diagnoses joined with one blank; null when either is.
QString recipeDiagnosis(const QString& recordNo)
{
    return SideLookup(RecipeDiagnosisSql(Setup.DBType), {recordNo, TDBVarUnit::CurComUnit_ID}).value(0);
}

// Style 1 and 2's captions, fee boxes and totals.
void recipeRules1(TLayoutPrint& p, TRpt_C_F& form, const TDataRows& h, const QString& recordNo, bool style2)
{
    if (h.count() > 0) {
        // This caption ends in a full-width colon while the other reports use a blank, so
        // printRecipe skips the number for report 1 and leaves it to this line.
        p.setText(QStringLiteral("lRecMedi_NoR1"), QStringLiteral("处方编号：") + FieldText(h, 0, QStringLiteral("RecMedi_No")));
        p.setText(QStringLiteral("lPost_AddrR1"), FieldText(h, 0, QStringLiteral("Post_Addr")));
    }
    const bool noMoney = recipeMoneyHidden();
    // The words are searched in the item names of the record's fees. The medicine amount is not
    // among them; it comes from SumRecipePages below.
    const QList<QPair<const char*, const char*>> boxes = {{"lBedAmtR1", "床位费"},
                                                          {"lDiagnoAmtR1", "诊查费"},
                                                          {"lInjectAmtR1", "注射费"},
                                                          {"lCureAmtR1", "治疗费"},
                                                          {"lBookNoAmtR1", "挂号费"}};
    double fees = 0;
    for (const auto& [label, word] : boxes) {
        const double sum = recipeFeeSum(l1(word), recordNo);
        // Added up even when the box stays blank, because the totals below need it and have their
        // own condition for being shown.
        fees += sum;
        p.setText(l1(label), noMoney ? QString() : TMVarsFormat::FormatAmt(sum));
    }
    if (style2) {
        p.setText(QStringLiteral("lTelR1"), FieldText(h, 0, QStringLiteral("Tel")));
        p.setText(QStringLiteral("lInit_Diag"), recipeDiagnosis(recordNo));
    } else {
        // Captions and rules go together with the values, so that style 1 shows no empty phone
        // box.
        for (const char* out : {"lTelR1T", "lTelR1", "lInit_DiagT", "lInit_Diag", "QRShapeTelL", "QRShapeTelR"})
            p.moveOut(l1(out));
    }
    // The printed date is the program's LogDateValue, not the visit date, which the query for
    // report 1 does not select.
    const QDate day = TMVarsFormat::LogDateValue;
    p.setText(QStringLiteral("lDateR1"), TMVarsFormat::YearText(day) + QStringLiteral("年") + TMVarsFormat::MonthText(day) +
                                             QStringLiteral("月") + TMVarsFormat::DayText(day) + QStringLiteral("日"));
    // Relies on the pages that printRecipe planned before calling the rules, so keep that order.
    const double medicines = form.SumRecipePages();
    // The medicine amount and both totals depend on NonePrice alone. The fee boxes above stay
    // visible to an operator with Power_P2 even then.
    const bool none = PrnInfor.NonePrice;
    p.setText(QStringLiteral("lMateAmtR1"), none ? QString() : TMVarsFormat::FormatAmt(medicines));
    // Medicines of 30 and fee boxes of 12 in all give 42, printed both as due and as received.
    const QString should = none ? QString() : TMVarsFormat::FormatAmt(medicines + fees);
    p.setText(QStringLiteral("lShouldAmtR1"), should);
    p.setText(QStringLiteral("lRealAmtR1"), should);
}

// Styles 3 to 6: the case record's captions, the fee texts, the layout's own changes.
void recipeRules(TLayoutPrint& p, const RecipeNames& n, const TDataRows& h, const QString& recordNo)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const PrintChoices& c = p.Choices;
    const bool style6 = n.Report == 6;
    if (h.count() > 0) {
        const QString seeDate = FieldText(h, 0, QStringLiteral("See_Date"));
        p.setText(l1(n.SeeDate), l1(n.SeeDateCaption) + seeDate);
        if (n.Report == 3) {
            p.setText(QStringLiteral("lSee_Date"), QStringLiteral("就诊时间：") + seeDate);
            // The guard skips a box that the layout lacks. Clearing the text first makes the
            // record's text the only content, since the next call adds a line.
            for (const char* f : {"Main_Info", "Now_His", "Old_His", "Body_Chk", "Assis_Chk", "Cure_View"})
                if (TReportItem* box = p.Report.item(QStringLiteral("l") + l1(f))) {
                    box->Text.clear();
                    AddRichTextLine(*box, FieldText(h, 0, l1(f)));
                }
            p.setText(QStringLiteral("lInit_Diag3"), recipeDiagnosis(recordNo));
        }
        if (style6)
            p.setText(QStringLiteral("lComR6"), QStringLiteral("单位 ") + FieldText(h, 0, QStringLiteral("Work_Unit")));
    }
    // This is the diagnosis from the dialog, so it is set whether or not a case record was found.
    // The record's own diagnosis goes to lInit_Diag3 in report 3.
    p.setText(l1(n.Diagnosis), QStringLiteral("诊断：") + c.eDiagnosis);
    // The fee total, and for style 3 its Chinese-medicine, Western-medicine and service parts.
    const QVariantList w = {recordNo, unit};
    // The sum over the record's fee items without a name condition; report 3 splits this same
    // total below.
    const double total = feeValue(kFeeSql, w);
    const bool noMoney = recipeMoneyHidden();
    auto fee = [noMoney](double v) { return noMoney ? QString() : TMVarsFormat::FormatAmtPlain(v); };
    p.setText(l1(n.Fee), fee(total));
    switch (n.Report) {
    case 3: {
        const double cn = feeValue(kFeeSql + QStringLiteral(" and Material_Name like '%中药费%' "), w);
        const double west = feeValue(kFeeSql + QStringLiteral(" and Material_Name like '%西药费%' "), w);
        p.setText(QStringLiteral("eCnFee_Amt3"), fee(cn));
        p.setText(QStringLiteral("eWestFee_Amt3"), fee(west));
        // The service part is the remainder, not a search of its own: a total of 100 with 40
        // Chinese and 35 Western leaves 25. An item that matches neither word therefore counts as
        // service.
        p.setText(QStringLiteral("eFWFee_Amt3"), fee(total - cn - west));
        p.moveOut(QStringLiteral("lUseQua"));
        p.moveOut(QStringLiteral("lUseQuaSlash"));
        break;
    }
    case 4:
        // Only the rule under the patient row stays.
        for (const char* rule : {"QRShapeHeadTop4", "QRShapeHeadL4", "QRShapeHeadR4", "QRShapeDetailL4", "QRShapeDetailR4",
                                 "QRShapeFootTop4", "QRShapeFootBottom4", "QRShapeFootL4", "QRShapeFootR4"})
            p.moveOut(l1(rule));
        break;
    case 5: p.setText(QStringLiteral("QRLabel155"), QStringLiteral("药剂师：") + c.eMediMan); break;
    case 6:
        // Must come after the fee was set above, since it replaces that text. The dialog's choice
        // blanks amount and caption even for an operator who may see prices.
        if (c.cbNonePrice) {
            p.setText(QStringLiteral("eSumFee_Amt6"), QString());
            p.setText(QStringLiteral("QRLabelSumFeeR6"), QString());
        }
        break;
    default: break;
    }
}

// The frame of every prescription builder: right B2, the line query, ten lines a page, the page
// labels, the header and fee rules of the report, the hand-fed rows, output without Prepare.
void printRecipe(const PrintChoices& c, const QString& recordNo, int report, bool style2)
{
    // Does no printing itself: it describes the report in a TBuilderRow and hands it to
    // RunBuilder. The work on the layout is in the Special function, which plans the pages, fills
    // header and fees, and then feeds the rows.
    const RecipeNames& n = recipeNames(report);
    const QString unit = TDBVarUnit::CurComUnit_ID;
    TBuilderRow row;
    row.Builder = report == 1 ? QStringLiteral("TZlVar.PrintRecipeStyle1") : QStringLiteral("TZlVar.PrintRecipeStyle%1").arg(report);
    row.Right = QStringLiteral("B2");
    row.Layout = [report] { return RecipeLayout(report); };
    row.OwnSql = recipeLineSql(report);
    // Four values for the four placeholders of recipeLineSql, a pair for each half of the union.
    row.OwnValues = {recordNo, unit, recordNo, unit};
    row.Empty = TEmptyRule::E0;
    row.LogoHeadBand = headBand(n);
    row.LogoFootBand = footBand(n);
    row.PaperCode = report == 1 ? QStringLiteral("A4") : QString();
    // Captures copies, so the function does not depend on the arguments of this call, and looks
    // the names up again by report number.
    row.Special = [c, recordNo, report, style2](TLayoutPrint& p) {
        const RecipeNames& names = recipeNames(report);
        p.PrinterTitle = QStringLiteral("处方");
        p.setText(l1(names.Title), c.eTitleRecipe);
        TRpt_C_F& form = TRpt_C_F::Create(p);
        // Planning comes first, as the page count and the medicine sum build on it. When it fails,
        // nothing further is filled in and false goes back to the caller.
        if (!form.PlanFixedPages(kRecipeRows))
            return false;
        form.SetPageCount(l1(names.PageCount));
        form.BindPageNumber(l1(names.PageNo));
        // The case record: the patient's captions shared by every report.
        TDataRows h;
        // A missing record does not stop the report: h stays empty and the patient captions are
        // skipped, while fees and lines are still filled.
        ReadRows(recipeHeadSql(report), {recordNo, TDBVarUnit::CurComUnit_ID}, h);
        if (h.count() > 0) {
            if (report != 1)
                p.setText(l1(names.No), QStringLiteral("处方编号 ") + FieldText(h, 0, QStringLiteral("RecMedi_No")));
            p.setText(l1(names.Client), FieldText(h, 0, QStringLiteral("Client_Name")));
            p.setText(l1(names.Sex), FieldText(h, 0, QStringLiteral("Sex")));
            p.setText(l1(names.Age), TMVarsFormat::ZeroToEmpty(FieldText(h, 0, QStringLiteral("Age"))));
            p.setText(l1(names.Doctor), QStringLiteral("医生：") + FieldText(h, 0, QStringLiteral("Doctor_Name")));
        }
        if (report == 1)
            recipeRules1(p, form, h, recordNo, style2);
        else
            recipeRules(p, names, h, recordNo);
        // The first function gets the index of a data row, the second fills a line that has none.
        // Both end in recipeRow, where -1 stands for the blank line.
        form.FeedRows([report](TLayoutPrint& lp, int line) { recipeRow(lp, report, line); },
                      [report](TLayoutPrint& lp) { recipeRow(lp, report, -1); });
        return true;
    };
    // The base query is empty because the row brings its own query and values.
    RunBuilder(row, c, QString(), recordNo);
}

} // namespace

QString RecipeDiagnosisSql(const QString& dbType)
{
    // Only the exact text "FB" selects "||"; any other type gets "+". For "FB" the selected column
    // reads Init_Diag||' '||wInit_Diag.
    const QString c = dbType == QLatin1String("FB") ? QStringLiteral("||") : QStringLiteral("+");
    return QStringLiteral("select Init_Diag") + c + QStringLiteral("' '") + c +
           QStringLiteral("wInit_Diag from gRecHis   where RecMedi_No=? and ComUnit_ID=? ");
}

// Takes report numbers, not styles: style 2 must be asked for as 1. The default covers 4 and 5,
// the only other numbers with names in the table.
TReportDef RecipeLayout(int report)
{
    switch (report) {
    case 1: return recipeLayout1();
    case 3: return recipeLayout3();
    case 6: return recipeLayout6();
    default: return recipeNoteLayout(report);
    }
}

// The same sum as behind the fee boxes, formatted as an amount. It does not look at the settings
// that hide money, so a caller that must hide it has to do so itself.
QString SumRecipeFee(const QString& feeWord, const QString& recordNo)
{
    return TMVarsFormat::FormatAmt(recipeFeeSum(feeWord, recordNo));
}

// Any style text other than "2" prints as style 1. The unnamed argument is ignored, since
// printRecipe builds its own line query.
void PrintRecipeStyle1(const PrintChoices& c, const QString&, const QString& recordNo, const QString& style)
{
    printRecipe(c, recordNo, 1, style == QLatin1String("2"));
}

// Styles 3 to 6 have one report each, under the same number. Their last argument is false because
// the style 2 flag is read only for report 1.
void PrintRecipeStyle3(const PrintChoices& c, const QString&, const QString& recordNo) { printRecipe(c, recordNo, 3, false); }
void PrintRecipeStyle4(const PrintChoices& c, const QString&, const QString& recordNo) { printRecipe(c, recordNo, 4, false); }
void PrintRecipeStyle5(const PrintChoices& c, const QString&, const QString& recordNo) { printRecipe(c, recordNo, 5, false); }
void PrintRecipeStyle6(const PrintChoices& c, const QString&, const QString& recordNo) { printRecipe(c, recordNo, 6, false); }

} // namespace printing
