/*
 * Lays out and fills two styles of the repair order and the vehicle purchase order. A layout
 * function places named items on bands, and a builder pairs that layout with a Special callback
 * that writes values into the items by name, so a name changed in one must change in the other.
 * The repair builders go through RunRepairPrint, which looks up the Fix_ID, keeps the header rows
 * aside and may replace p.Rows with the order's lines before the callback runs. The purchase order
 * has no Fix_ID and calls RunBuilder directly. The callbacks fill labels first and settle the page
 * length afterwards, because that length can depend on the row count.
 */
#include "printing/builders/tqrcarfix_f.h"

#include <QDateTime>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// The captions hold Chinese characters as UTF-8 bytes, which fromLatin1 would garble; item and
// field names are plain ASCII and use fromLatin1 instead.
QString repairText(const char* text) { return QString::fromUtf8(text); }

} // namespace

// An A4 portrait page with the margins given, text of 10 pt.
TReportDef RepairA4Page(const char* name, const char* title, double top, double bottom, double left, double right)
{
    // The shared page helper yields a landscape page, so the orientation flag, width and length
    // are all reset together; changing one alone would leave the page contradictory.
    TReportDef def = A4LandscapePage(QString::fromLatin1(name), repairText(title), top, bottom, left, right);
    def.Page.Landscape = false;
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 297;
    return def;
}

// A fixed heading with its value label beside it, framed as a cell.
void RepairHeadedValue(TReportDef& def, const QString& band, double left, double top, double headWidth, double width,
                 const char* heading, const char* label)
{
    // The width covers the whole cell, heading included: a heading of 70 in a cell of 716 leaves
    // 646 for the value. The heading's frame is set before the value is added, since h is a
    // reference and adding an item may move the band's items.
    TReportItem& h = AddLabel(def, band, QString(), left, top, headWidth, repairText(heading));
    h.Frame = {true, true, true, true};
    TReportItem& v = AddLabel(def, band, QString::fromLatin1(label), left + headWidth, top, width - headWidth);
    v.Frame = {true, true, true, true};
}

// Turns an ordinary label into a wrapped block of fixed height, aligned to the top left. The
// returned reference lets the caller add a frame in the same statement.
TReportItem& RepairRichText(TReportDef& def, const QString& band, const char* name, double left, double top, double width,
                      double height)
{
    TReportItem& t = AddLabel(def, band, QString::fromLatin1(name), left, top, width);
    t.Kind = ItemKind::RichText;
    t.Height = height;
    t.WordWrap = true;
    t.Alignment = Qt::AlignLeft | Qt::AlignTop;
    return t;
}

// Replaces the item's text with the given lines. An empty list leaves the item blank, and a name
// the report does not hold is skipped without an error.
void SetRepairRichText(TLayoutPrint& p, const QString& name, const QStringList& lines)
{
    if (TReportItem* t = p.Report.item(name)) {
        t->Text.clear();
        for (const QString& line : lines)
            AddRichTextLine(*t, line);
    }
}

void RepairAmountPlainPrint(TReport&, TReportItem&, QString& text) { text = TMVarsFormat::FormatAmtPlain(text); }

// Gives unnamed items a name made of band and position, so an unnamed item at position 1 of
// QRBand6 becomes QRBand6_1. It has to run after the last item is added, and inserting an item
// earlier in a band shifts the generated names behind it. Items that already have a name keep it.
void NameRepairFixedItems(TReportDef& def)
{
    for (TReportBand& band : def.Bands)
        for (int i = 0; i < band.Items.size(); ++i)
            if (band.Items[i].Name.isEmpty())
                band.Items[i].Name = band.Name + QStringLiteral("_%1").arg(i);
}

// Hides items by shifting them far left of the page instead of deleting them, so later lookups by
// name still find them. Unknown names are skipped.
void MoveRepairItemsOut(TReport& report, const QStringList& names)
{
    for (const QString& name : names)
        if (TReportItem* i = report.item(name))
            i->Left = -5000;
}



TQRCarFix_F& TQRCarFix_F::Create(TLayoutPrint& print) { return MakeForm<TQRCarFix_F>(print); }

TQRCarFix_F* TQRCarFix_F::Of(const TLayoutPrint* print) { return FormOf<TQRCarFix_F>(print); }

// ---- Shared steps of the repair prints ----

QString RepairFixId(const QString& number)
{
    // The number is looked up within the current unit. When the lookup yields nothing, value(0)
    // gives an empty string, and the callers test for that before they query the order's lines.
    return SideLookup(QStringLiteral("select Fix_ID from bCarFix where ComUnit_ID=? and Fix_No=? "),
                      {TDBVarUnit::CurComUnit_ID, number})
        .value(0);
}

// Adds up the fees in the database, not from the rows being printed. An empty id returns 0 without
// a query.
double RepairFeeSum(const QString& fixId)
{
    if (fixId.isEmpty())
        return 0;
    // The sum has no IsConSign condition, so when RunRepairPrint is asked for consigned lines
    // alone, this total still covers the other lines of the order.
    return TMVarsFormat::SafeStrToFloat(
        SideLookup(QStringLiteral("select sum(Work_Fee) from bCarSubFix where Fix_ID=? and ComUnit_ID=?"),
                   {fixId.toInt(), TDBVarUnit::CurComUnit_ID})
            .value(0));
}

// Writes the same amount twice in one line, first in figures and then in capital characters.
QString RepairFeeText(double sum)
{
    return repairText("维修费合计：") + TMVarsFormat::FormatAmt(sum) + repairText(" 大写：") + TMVarsFormat::MoneyInCapitals(sum);
}

// Joins two columns: the day comes from UpCar_Date and the clock time from Input_Date. An order
// entered at 14:05 thus shows its UpCar_Date followed by 14:05, even if it was entered on another
// day. Without a header row the result is a single space; an invalid Input_Date leaves the time
// part empty.
QString RepairReceiptTime(const TDataRows& header)
{
    if (header.count() == 0)
        return QStringLiteral(" ");
    return FieldText(header, 0, QStringLiteral("UpCar_Date")) + QLatin1Char(' ') +
           header.value(0, QStringLiteral("Input_Date")).toDateTime().toString(QStringLiteral("HH:mm"));
}

// Callers pick the values by position: 0 address, 1 telephone, 2 mobile, 3 fax, 4 web address, 5
// e-mail. A new column belongs at the end, or those positions shift. Reading with value() gives
// empty text when the unit is not found.
QStringList RepairOwnUnit()
{
    return SideLookup(QStringLiteral("select Post_Addr,Tel,Mobile,Fax,Web_Addr,E_Mail from cComUnit where ComUnit_ID=? "),
                      {TDBVarUnit::CurComUnit_ID});
}

// Common path of the repair prints. It completes the caller's row description and wraps the
// caller's callback in one that prepares the rows first.
TLayoutPrint* RunRepairPrint(const TRepairPrint& print, const PrintChoices& choices, const QString& baseSql,
                             const QString& number)
{
    // Works on a copy, then overwrites Right, Query, NumberColumn, Empty, Prepare and Special.
    // Values a caller puts in those fields are lost; its own callback belongs in print.Special,
    // not in print.Row.Special.
    TBuilderRow row = print.Row;
    row.Right = QStringLiteral("BW");
    row.Query = TQueryForm::A;
    row.NumberColumn = QStringLiteral("Fix_No");
    row.Empty = TEmptyRule::E0;
    row.Prepare = true;
    // Copied out so that the lambda captures plain values and does not depend on the lifetime of
    // print.
    const bool consignedOnly = print.ConsignedOnly, linesAsRows = print.LinesAsRows;
    const auto special = print.Special;
    row.Special = [consignedOnly, linesAsRows, special](TLayoutPrint& p) {
        // The header must be copied before p.Rows is replaced below, as the callback still needs
        // the order's own fields.
        const TDataRows header = p.Rows;
        const QString fixId = RepairFixId(p.DocNo);
        // With lines as rows, the detail band repeats per repair line. The rows are cleared first,
        // so an order without an id prints no lines instead of showing its header row as one.
        if (linesAsRows) {
            p.Rows = TDataRows();
            if (!fixId.isEmpty()) {
                // The 1=1 stands in for the consigned filter, so that the "and" that follows stays
                // valid SQL in both cases.
                const QString sql = QStringLiteral("select * from V_bCarSubFix where ") +
                                    (consignedOnly ? QStringLiteral("IsConSign='Y' ") : QStringLiteral("1=1 ")) +
                                    QStringLiteral(" and Fix_ID=? and ComUnit_ID=?");
                // A failed read ends the step with false before the caller's callback touches the
                // form or the labels.
                if (!ReadRows(sql, {fixId.toInt(), TDBVarUnit::CurComUnit_ID}, p.Rows))
                    return false;
            }
        }
        // A print without its own callback counts as successful once its rows are ready.
        return !special || special(p, header, fixId);
    };
    return RunBuilder(row, choices, baseSql, number);
}

// Fits the page to its content for continuous paper. Call it after p.Rows holds the lines to
// print, because the row count feeds the length.
void RepairStretch(TLayoutPrint& p, const QString& detailBand, const QStringList& otherBands, bool customPaper)
{
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    if (p.Choices.cbLinkPage) {
        // Adds the heights of the bands that do not repeat. For QuickRepWTS these are 196 + 24 +
        // 118 = 338, beside a detail height of 22 per row. A band that is not found adds nothing.
        double others = 0;
        for (const QString& b : otherBands)
            if (const TReportBand* band = r.band(b))
                others += band->Height;
        const TReportBand* detail = r.band(detailBand);
        page.LengthMm = stretchLength(p.Rows.count(), detail ? detail->Height : 0, others, page.TopMarginMm,
                                      page.BottomMarginMm, 8, PrnInfor.MaxPageLen, &p.Capped);
        // The last name in otherBands must be the footer: as a summary it follows the final row
        // instead of sitting at the page bottom. The list must not be empty when cbLinkPage is
        // set.
        if (TReportBand* last = r.band(otherBands.last()))
            last->Kind = BandKind::Summary;
    }
    // Independent of cbLinkPage: custom paper can be asked for even when the length is left as the
    // layout set it.
    if (customPaper)
        page.PaperSize = paper::Custom;
}

// ---- Layouts ----

TReportDef QuickRepFixLayout()
{
    // Single-record form with no detail band: the repair items go into one rich text box, not into
    // rows.
    TReportDef def = RepairA4Page("QuickRepFix", "报修单", 5, 10, 10, 10);
    const QString head = QStringLiteral("QRBand6"), body = QStringLiteral("TitleBand1");
    def.addBand(BandKind::PageHeader, head, 69);
    def.addBand(BandKind::Title, body, 407);
    AddTitle(def, head, QStringLiteral("lTitle"), 4, 716, repairText("报修单"), 18);
    AddLabel(def, head, QString(), 2, 46, 70, repairText("报修时间："));
    AddLabel(def, head, QStringLiteral("lUpCar_Date1"), 72, 46, 200);
    AddLabel(def, head, QStringLiteral("lFix_No"), 470, 46, 244);
    const double w = 716.0 / 3;
    const char* cells[][2] = {{"报修单位", "lCarCom_Name"}, {"联系人", "lGetCar_Man"},  {"进厂日期", "lGoCar_Date"},
                              {"车    型", "lCar_Type"},    {"车牌照", "lCar_No"},      {"车 颜 色", "lCar_Color"},
                              {"联系电话", "lTel"},         {"手  机", "lMobile1"},     {"接待员", "lRecept_Man"},
                              {"检验员", "lCheck_Man"},     {"取车日期", "lGetCar_Date"}, {"客户签字", "lClientSign"}};
    // Fills three columns row by row. Cell 4, for example, lands in column 1 and row 1, at left
    // 238.67 and top 24. Twelve cells make four rows of 24, ending at 96 where the item box
    // starts, so a fifth row would mean moving everything below.
    for (int i = 0; i < 12; ++i)
        RepairHeadedValue(def, body, (i % 3) * w, (i / 3) * 24, 70, w, cells[i][0], cells[i][1]);
    // The side caption is 30 wide and the item box takes the remaining 686 of 716. Both start at
    // 96 and are 190 high, so their frames meet and the remark row can begin at 286.
    TReportItem& side = AddLabel(def, body, QStringLiteral("QRLabelFixItem"), 0, 96, 30, repairText("报  修  项   目"));
    side.Height = 190;
    side.WordWrap = true;
    side.Frame = {true, true, true, true};
    RepairRichText(def, body, "QRRichTextFix_Item", 30, 96, 686, 190).Frame = {true, true, true, true};
    RepairHeadedValue(def, body, 0, 286, 70, 716, "备  注", "lRemark");
    RepairRichText(def, body, "lTail1", 0, 316, 716, 40);
    AddLabel(def, body, QStringLiteral("lPost_Addr"), 0, 362, 300);
    AddLabel(def, body, QStringLiteral("lService_Tel2"), 300, 362, 200);
    AddLabel(def, body, QStringLiteral("lMobile"), 500, 362, 216);
    AddLabel(def, body, QStringLiteral("lWWW"), 0, 386, 716, QString(), Qt::AlignRight);
    NameRepairFixedItems(def);
    return def;
}

// Form with a detail row per repair line: heading block, column headings, lines and a footer with
// the fee total and signatures.
TReportDef QuickRepWTSLayout()
{
    TReportDef def = RepairA4Page("QuickRepWTS", "维修委托书", 5, 10, 10, 10);
    const QString title = QStringLiteral("QRBand1"), head = QStringLiteral("QRBand2"), detail = QStringLiteral("DetailBand1"),
                  foot = QStringLiteral("PageFooterBand1");
    def.addBand(BandKind::Title, title, 196);
    def.addBand(BandKind::ColumnHeader, head, 24);
    def.addBand(BandKind::Detail, detail, 22);
    def.addBand(BandKind::PageFooter, foot, 118);
    AddTitle(def, title, QStringLiteral("lTitle1"), 2, 716, repairText("维修委托书"), 18);
    AddLabel(def, title, QStringLiteral("lPost_Addr1"), 0, 34, 300);
    AddLabel(def, title, QStringLiteral("lService_Tel"), 300, 34, 200);
    AddLabel(def, title, QStringLiteral("lMobile1"), 500, 34, 216);
    AddLabel(def, title, QStringLiteral("lWeb_Addr"), 0, 52, 300);
    AddLabel(def, title, QStringLiteral("lE_Mail"), 300, 52, 416);
    AddLabel(def, title, QString(), 0, 74, 72, repairText("委托单号："));
    AddLabel(def, title, QStringLiteral("lFix_No1"), 72, 74, 160);
    AddLabel(def, title, QString(), 240, 74, 72, repairText("年累计号："));
    AddLabel(def, title, QStringLiteral("lFixYear_No"), 312, 74, 140);
    AddLabel(def, title, QString(), 460, 74, 72, repairText("报修时间："));
    AddLabel(def, title, QStringLiteral("lUpCar_Date"), 532, 74, 184);
    const double w = 716.0 / 2;
    const char* cells[][2] = {{"客户名称", "lCarCom_Name"}, {"地   址", "lPost_Addr2"}, {"联 系 人", "lGetCar_Man"},
                              {"手    机", "lMobile2"},     {"联系电话", "lTel1"},     {"施工人员", "lWork_Man"},
                              {"车 牌 号", "lCar_No1"},     {"车    型", "lCar_Type1"}, {"行驶里程", "lCar_KM"},
                              {"车间派工", "lSend_Man"}};
    // Two columns filled row by row: cell 7 lands in column 1 and row 3, at left 358 and top 156.
    // Ten cells make five rows of 20, which end at 196, exactly the height of the title band.
    for (int i = 0; i < 10; ++i)
        RepairHeadedValue(def, title, (i % 2) * w, 96 + (i / 2) * 20, 72, w, cells[i][0], cells[i][1]);
    // The widths 40, 160, 200, 87, 90 and 139 add up to the 716 of the page's text area, so
    // widening one column means narrowing another. lxh1 has no field because its number is
    // supplied while printing. PrintFixStyle2 refers to the fee and remark items by these names.
    AddColumns(def, head, 0, detail, 0,
               {{QStringLiteral("QRLabel45"), repairText("序号"), QStringLiteral("lxh1"), QString(), 40, Qt::AlignHCenter},
                {QStringLiteral("QRLabel46"), repairText("维修项目"), QStringLiteral("QRDBText13"), QStringLiteral("Material_Name"), 160},
                {QStringLiteral("QRLabel25"), repairText("施工内容"), QStringLiteral("QRDBText14"), QStringLiteral("Work_Item"), 200},
                {QStringLiteral("QRLabel24"), repairText("维修人"), QStringLiteral("QRDBText17"), QStringLiteral("Fix_Man"), 87},
                {QStringLiteral("QRLabel47"), repairText("维修费"), QStringLiteral("QRDBText16"), QStringLiteral("Work_Fee"), 90,
                 Qt::AlignRight, QStringLiteral("QRShape64"), QStringLiteral("QRShape43")},
                {QStringLiteral("QRLabel26"), repairText("备注/交车时间"), QStringLiteral("QRDBText15"), QStringLiteral("Remark"), 139}});
    AddLabel(def, foot, QStringLiteral("lWork_FeeSum"), 2, 2, 714);
    RepairRichText(def, foot, "lTail2", 2, 22, 714, 30);
    AddLabel(def, foot, QString(), 2, 58, 238, repairText("制单人员签字：      月   日"));
    AddLabel(def, foot, QString(), 240, 58, 238, repairText("车间检验签字：      月   日"));
    AddLabel(def, foot, QString(), 478, 58, 238, repairText("业务验收签字：      月   日"));
    AddLabel(def, foot, QString(), 2, 80, 300, repairText("用户签字："));
    AddLabel(def, foot, QStringLiteral("lWWW2"), 302, 98, 414, QString(), Qt::AlignRight);
    NameRepairFixedItems(def);
    return def;
}

// ---- Builders ----

void PrintFixStyle1(const PrintChoices& c, const QString& baseSql, const QString& number)
{
    TRepairPrint print;
    print.Row.Builder = QStringLiteral("TDBVar.PrintFixStyle1");
    print.Row.Layout = &QuickRepFixLayout;
    // Labels that take a column unchanged are listed here, with a fixed text in front where
    // needed; values that are composed or come from other tables are set in Special.
    print.Row.Captions = {{QStringLiteral("lFix_No"), repairText("报修单号："), QStringLiteral("Fix_No")},
                          {QStringLiteral("lCarCom_Name"), QString(), QStringLiteral("CarCom_Name")},
                          {QStringLiteral("lGetCar_Man"), QString(), QStringLiteral("GetCar_Man")},
                          {QStringLiteral("lGoCar_Date"), QString(), QStringLiteral("GoCar_Date")},
                          {QStringLiteral("lCar_Type"), QString(), QStringLiteral("Car_Type")},
                          {QStringLiteral("lCar_No"), QString(), QStringLiteral("Car_No")},
                          {QStringLiteral("lCar_Color"), QString(), QStringLiteral("Car_Color")},
                          {QStringLiteral("lTel"), QString(), QStringLiteral("Tel")},
                          {QStringLiteral("lMobile1"), QString(), QStringLiteral("Mobile")},
                          {QStringLiteral("lRecept_Man"), QString(), QStringLiteral("Recept_Man")},
                          {QStringLiteral("lCheck_Man"), QString(), QStringLiteral("Check_Man")},
                          {QStringLiteral("lGetCar_Date"), QString(), QStringLiteral("GetCar_Date")},
                          {QStringLiteral("lRemark"), QString(), QStringLiteral("Remark")}};
    print.Row.BrandLabel = QStringLiteral("lWWW");
    // The header row stays in p.Rows, since this layout has no band that repeats per line.
    print.LinesAsRows = false;
    print.Special = [](TLayoutPrint& p, const TDataRows& header, const QString& fixId) {
        TQRCarFix_F& form = TQRCarFix_F::Create(p);
        form.QCarFix = header;
        form.Fix_ID = fixId;
        p.setText(QStringLiteral("lUpCar_Date1"), RepairReceiptTime(header));
        const QStringList own = RepairOwnUnit();
        p.setText(QStringLiteral("lPost_Addr"), repairText("地址：") + own.value(0));
        p.setText(QStringLiteral("lService_Tel2"), repairText("电话：") + own.value(1));
        p.setText(QStringLiteral("lMobile"), repairText("手机：") + own.value(2));
        p.setText(QStringLiteral("lTitle"), TDBVarUnit::CurComUnit_Name + p.Choices.eTitleCarFix);
        // Read back after the label is set, so the printer title carries the unit name and the
        // chosen title rather than the layout's default heading. The layout must contain lTitle,
        // as the pointer is not tested.
        p.PrinterTitle = p.Report.item(QStringLiteral("lTitle"))->Text;
        SetRepairRichText(p, QStringLiteral("lTail1"), {p.Choices.eTail});
        // The repair items, one line each.
        QStringList items;
        // Without an id no query runs and the list stays empty, which leaves the item box blank.
        if (!fixId.isEmpty()) {
            ReadRows(QStringLiteral("select Material_Name from V_bCarSubFix where Fix_ID=? and ComUnit_ID=?"),
                     {fixId.toInt(), TDBVarUnit::CurComUnit_ID}, form.QbCarSubFix);
            for (int i = 0; i < form.QbCarSubFix.count(); ++i)
                items << form.QbCarSubFix.text(i, QStringLiteral("Material_Name"));
        }
        SetRepairRichText(p, QStringLiteral("QRRichTextFix_Item"), items);
        // One record: the header and title bands on continuous paper, whatever the item count.
        TReport& r = p.Report;
        TPageSetup& page = r.Page();
        // The length comes from 69 + 407 = 476 of band height plus the margins, with
        // PrnInfor.MaxPageLen passed as the limit.
        if (p.Choices.cbLinkPage)
            page.LengthMm = singleRecordLength(r.band(QStringLiteral("QRBand6"))->Height + r.band(QStringLiteral("TitleBand1"))->Height,
                                               page.TopMarginMm, page.BottomMarginMm, PrnInfor.MaxPageLen);
        // Applies without cbLinkPage as well; the layout's 210 by 297 mm then remains the size.
        page.PaperSize = paper::Custom;
        return true;
    };
    RunRepairPrint(print, c, baseSql, number);
}

void PrintFixStyle2(const PrintChoices& c, const QString& baseSql, const QString& number)
{
    TRepairPrint print;
    print.Row.Builder = QStringLiteral("TDBVar.PrintFixStyle2");
    print.Row.Layout = &QuickRepWTSLayout;
    print.Row.BrandLabel = QStringLiteral("lWWW2");
    // Here p.Rows is taken as the order's lines, so the order's own fields are read from header.
    print.Special = [](TLayoutPrint& p, const TDataRows& header, const QString& fixId) {
        TQRCarFix_F& form = TQRCarFix_F::Create(p);
        form.QCarFix = header;
        form.QbCarSubFix = p.Rows;
        form.Fix_ID = fixId;
        TReport& r = p.Report;
        // Pairs of label and header column for values printed as they are. A new plain field needs
        // a line here and a label in QuickRepWTSLayout.
        const struct {
            const char *Label, *Field;
        } values[] = {{"lCarCom_Name", "CarCom_Name"}, {"lPost_Addr2", "Post_Addr"}, {"lGetCar_Man", "GetCar_Man"},
                      {"lMobile2", "Mobile"},          {"lTel1", "Tel"},             {"lWork_Man", "Work_Man"},
                      {"lCar_No1", "Car_No"},          {"lCar_Type1", "Car_Type"},   {"lSend_Man", "Send_Man"},
                      {"lFix_No1", "Fix_No"},          {"lFixYear_No", "FixYear_No"}};
        for (const auto& v : values)
            p.setText(QString::fromLatin1(v.Label), FieldText(header, 0, QString::fromLatin1(v.Field)));
        // Kept out of the table because the mileage is formatted as a number and gets a unit
        // behind it.
        p.setText(QStringLiteral("lCar_KM"), TMVarsFormat::FormatNum(FieldText(header, 0, QStringLiteral("Car_KM"))) + QStringLiteral("KM"));
        p.setText(QStringLiteral("lUpCar_Date"), RepairReceiptTime(header));
        const QStringList own = RepairOwnUnit();
        p.setText(QStringLiteral("lPost_Addr1"), repairText("地址：") + own.value(0));
        p.setText(QStringLiteral("lWeb_Addr"), repairText("网址：") + own.value(4));
        p.setText(QStringLiteral("lE_Mail"), repairText("E-mail：") + own.value(5));
        p.setText(QStringLiteral("lService_Tel"), repairText("电话：") + own.value(1));
        // Despite its name, this label shows the fax number, position 3 of RepairOwnUnit; the
        // mobile number at position 2 is not printed in this style.
        p.setText(QStringLiteral("lMobile1"), repairText("传真：") + own.value(3));
        p.setText(QStringLiteral("lTitle1"), TDBVarUnit::CurComUnit_Name + p.Choices.eTitleCarFix);
        p.PrinterTitle = r.item(QStringLiteral("lTitle1"))->Text;
        SetRepairRichText(p, QStringLiteral("lTail2"), {p.Choices.eTail});
        if (p.Choices.cbPrnWorkFee) {
            p.setText(QStringLiteral("lWork_FeeSum"), RepairFeeText(RepairFeeSum(fixId)));
        } else {
            // The fee column leaves the page; the remark takes its place.
            MoveRepairItemsOut(r, {QStringLiteral("QRLabel47"), QStringLiteral("QRDBText16"), QStringLiteral("QRShape64"),
                                   QStringLiteral("QRShape43"), QStringLiteral("lWork_FeeSum")});
            r.item(QStringLiteral("QRLabel26"))->Left = 550;
            // The fee column began at 40 + 160 + 200 + 87 = 487, so the remark text now starts
            // just inside the freed space. Its width is unchanged.
            r.item(QStringLiteral("QRDBText15"))->Left = 489;
            // The tail text takes over the room of the hidden total: its top goes from 22 to 5 and
            // its height from 30 to 47. The bottom edge stays at 52, clear of the signature line
            // at 58.
            TReportItem* tail = r.item(QStringLiteral("lTail2"));
            tail->Top -= 17;
            tail->Height += 17;
        }
        // The sequence number has no column behind it, so the handler supplies it for the row
        // being printed.
        BindPrint(r, {QStringLiteral("lxh1")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText16")}, &RepairAmountPlainPrint);
        // The footer is named last because RepairStretch turns the last band into the summary.
        RepairStretch(p, QStringLiteral("DetailBand1"),
                      {QStringLiteral("QRBand1"), QStringLiteral("QRBand2"), QStringLiteral("PageFooterBand1")});
        return true;
    };
    RunRepairPrint(print, c, baseSql, number);
}

// ---- The vehicle purchase order ----

TReportDef QuickRepCarPreLayout()
{
    TReportDef def = RepairA4Page("QuickRepCarPre", "车辆订购单", 10, 10, 10, 10);
    def.Font.Size = 11;
    const QString t = QStringLiteral("TitleBand2");
    def.addBand(BandKind::Title, t, 411);
    const double w = 716;
    AddTitle(def, t, QStringLiteral("lTitleCarPre"), 0, w, repairText("车辆订购单"), 18);
    AddLabel(def, t, QStringLiteral("lCarPre_No"), 2, 36, 340);
    AddLabel(def, t, QStringLiteral("lCarPre_Date"), 420, 36, 294);
    // The receipt sentence: fixed texts with the values between them, three lines.
    struct Piece {
        const char *Fixed, *Label;
        double Width;
    };
    // A piece is a fixed text followed by a value label of the given width. An empty label name
    // marks text with no value after it.
    const QList<QList<Piece>> lines = {
        {{"今收到", "lBuy_Name", 150}, {"订金", "lPrePay_Amt", 90}, {"元，用于订购", "lCarPre_Type", 120}, {"车型，", "", 0}},
        {{"颜色", "lCar_Status", 70}, {"数量", "lPre_Num", 50}, {"单车价格", "lUnitPrice", 100}, {"元，需我公司协助办理", "lPlate_Name", 80},
         {"牌照，", "", 0}},
        {{"办理费用为", "lPlate_Fee", 80}, {"元，合计总价为", "lAll_Amt", 400}}};
    double top = 66;
    for (const QList<Piece>& line : lines) {
        double x = 2;
        for (const Piece& piece : line) {
            const QString fixed = repairText(piece.Fixed);
            // Estimates the text width as 15 per character plus 2. The first text has three
            // characters and gets 47, so lBuy_Name starts at 2 + 47 = 49, and after its 150 the
            // next text starts at 199.
            const double fw = fixed.size() * 15 + 2;
            AddLabel(def, t, QString(), x, top, fw, fixed);
            x += fw;
            if (*piece.Label) {
                TReportItem& v = AddLabel(def, t, QString::fromLatin1(piece.Label), x, top, piece.Width, QString(), Qt::AlignHCenter);
                // A bottom line alone makes the value look like a filled-in blank within the
                // sentence.
                v.Frame.Bottom = true;
                x += piece.Width;
            }
        }
        // The lines sit at 66, 92 and 118, and the third ends at 144. A fourth would run into the
        // labels placed at 150.
        top += 26;
    }
    AddLabel(def, t, QStringLiteral("lTelCarPre"), 2, 150, 340);
    AddLabel(def, t, QStringLiteral("lIDNo"), 420, 150, 294);
    AddLabel(def, t, QStringLiteral("lPick_Date"), 2, 174, 340);
    AddLabel(def, t, QStringLiteral("lAddr"), 420, 174, 294);
    TReportItem& content = AddLabel(def, t, QStringLiteral("lContent"), 2, 198, 712);
    content.WordWrap = true;
    content.Height = 40;
    RepairRichText(def, t, "lStatement", 2, 244, 712, 70);
    AddLabel(def, t, QStringLiteral("lBuySign_Name"), 2, 330, 340);
    AddLabel(def, t, QStringLiteral("lBuySign_Date"), 2, 356, 340);
    AddLabel(def, t, QStringLiteral("lCom_Name"), 420, 330, 294);
    AddLabel(def, t, QStringLiteral("lComSign_Date"), 420, 356, 294);
    NameRepairFixedItems(def);
    return def;
}

void PrintCarPurchaseOrder(const QString& baseSql, const QString& number)
{
    // Calls RunBuilder without RunRepairPrint, because this document is found by CarPre_No and has
    // no repair lines; the settings shared by the repair prints are therefore made here.
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintCarPurchaseOrder");
    row.Layout = &QuickRepCarPreLayout;
    row.Query = TQueryForm::A;
    row.NumberColumn = QStringLiteral("CarPre_No");
    row.Empty = TEmptyRule::E0;
    row.Prepare = true;
    row.PreviewOnly = true;
    row.PaperCode = QString();
    row.Captions = {{QStringLiteral("lCarPre_No"), repairText("订购单号："), QStringLiteral("CarPre_No")},
                    {QStringLiteral("lBuy_Name"), QString(), QStringLiteral("Buy_Name")},
                    {QStringLiteral("lCarPre_Type"), QString(), QStringLiteral("Car_Type")},
                    {QStringLiteral("lCar_Status"), QString(), QStringLiteral("Car_Status")},
                    {QStringLiteral("lPlate_Name"), QString(), QStringLiteral("Plate_Name")},
                    {QStringLiteral("lTelCarPre"), repairText("车主电话："), QStringLiteral("Tel")},
                    {QStringLiteral("lIDNo"), repairText("身份证号："), QStringLiteral("IDNo")},
                    {QStringLiteral("lAddr"), repairText("现住址："), QStringLiteral("Addr")},
                    {QStringLiteral("lContent"), repairText("补充内容："), QStringLiteral("Content")},
                    {QStringLiteral("lBuySign_Name"), repairText("购车人签字："), QStringLiteral("BuySign_Name")}};
    row.Special = [](TLayoutPrint& p) {
        TQRCarFix_F& form = TQRCarFix_F::Create(p);
        // There is no repair order behind this print, so the form's header rows stay empty and the
        // values come from p.Rows.
        form.QCarFix = TDataRows();
        // Gives empty text when no row was read, so labels with a fixed text in front show just
        // that text.
        auto field = [&p](const char* name) {
            return p.Rows.count() ? FieldText(p.Rows, 0, QString::fromLatin1(name)) : QString();
        };
        p.setText(QStringLiteral("lTitleCarPre"), TDBVarUnit::CurComUnit_Name + repairText("车辆订购单"));
        p.PrinterTitle = p.Report.item(QStringLiteral("lTitleCarPre"))->Text;
        p.setText(QStringLiteral("lCarPre_Date"), repairText("订购日期：") + field("CarPre_Date"));
        p.setText(QStringLiteral("lPrePay_Amt"), TMVarsFormat::FormatAmtPlain(field("PrePay_Amt")));
        p.setText(QStringLiteral("lPre_Num"), TMVarsFormat::FormatNum(field("Pre_Num")));
        p.setText(QStringLiteral("lUnitPrice"), TMVarsFormat::FormatAmtPlain(field("UnitPrice")));
        p.setText(QStringLiteral("lPlate_Fee"), TMVarsFormat::FormatAmtPlain(field("Plate_Fee")));
        const QString all = field("All_Amt");
        // Both notations come from the same field text, so the capitals and the figures describe
        // one amount.
        p.setText(QStringLiteral("lAll_Amt"),
                  TMVarsFormat::MoneyInCapitals(all) + repairText("  ￥") + TMVarsFormat::FormatAmt(all));
        p.setText(QStringLiteral("lPick_Date"), repairText("提货日期：") + field("Pick_Date"));
        SetRepairRichText(p, QStringLiteral("lStatement"), {repairText("声明：") + field("Statement")});
        p.setText(QStringLiteral("lBuySign_Date"), repairText("签字日期：") + field("BuySign_Date"));
        p.setText(QStringLiteral("lCom_Name"), TDBVarUnit::CurComUnit_Name);
        p.setText(QStringLiteral("lComSign_Date"), repairText("签字日期：") + field("ComSign_Date"));
        return true;
    };
    // Default choices are passed, so this print takes no options from its caller.
    RunBuilder(row, PrintChoices(), baseSql, number);
}

} // namespace printing
