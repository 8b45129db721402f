/*
 * Builds and fills the settlement list in three layouts that share one table and one row feeder.
 * Each print entry point ends in printSettleList, which hands RunBuilder a row of callbacks; its
 * Special callback reads the labour and parts lines, writes the header labels and binds the list
 * to the report. The report then asks NeedData for one detail row at a time, and RowStep remembers
 * the section reached. A static TSettleListDef ties the halves together: the layout names its
 * labels and rules from it, and NeedData finds and moves them by those names. BeforePrint must
 * start each pass, since it clears the sums and counters.
 */
#include "printing/builders/tqrcarfix_js.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTime>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/builders/settlesums.h"
#include "printing/builders/tqrcarfix2_f.h"
#include "printing/builders/tqrcarfix_f.h"
#include "printing/dialog/printentry.h"

namespace printing {

namespace {

// Captions are UTF-8 literals, so they are decoded explicitly and not through the Latin-1
// conversion that listDef uses for report names.
QString js(const char* text) { return QString::fromUtf8(text); }

// Height of one table row. The vertical rules, the bottom rule and the stretched page length are
// all worked out from it, and the heading box in the title band is as tall, so a change here has
// to reach the title heights too.
constexpr double kJsDetailPx = 24;
constexpr double kJsHeaderPx = 6;
// Rules and the header line are hidden by moving them off the page, not by removing them, so the
// item stays findable by name and can come back on a later row.
constexpr double kRuleOut = -500;      // a vertical rule hidden
constexpr double kTopRuleOut = -5000;  // the page header's rule hidden
constexpr double kTopRuleIn = 3;
constexpr int kTopRuleFromTenthMm = 529;  // labour rows fed below 52.9 mm close the later pages' tables
constexpr double kMemoWidthPx = 185;      // a default memo box, where remark lines wrap

// Indexes into Labels and Lefts, and the order of the texts given to setRow. The lists in listDef
// must keep this order.
enum { lNo, lName, lNum, lPrice, lAmt };
// Indexes into Rules and RuleX, from left to right: rLeft and rRight are the borders, and each one
// between closes the column it is named after, except rAmt, which opens the amount column.
enum { rLeft, rNo, rName, rNum, rAmt, rRight };

// Labels and rules of one report, at the table's column positions.
void declareTable(TReportDef& def, const TSettleListDef& t)
{
    // The last three widths follow from the rules, so a column keeps inside its box when RuleX
    // changes. For QuickRepJS the quantity gets 368 - 333 - 2 = 33 px, the price 511 - 420 - 3 =
    // 88 px, and the amount 692 - 511 - 6 = 175 px starting at 514.
    for (int i = 0; i < 5; ++i) {
        double left = t.Lefts[i], width = 0;
        Qt::Alignment align = Qt::AlignLeft;
        switch (i) {
        // Wider than the number column, because NeedData also puts long texts in this label after
        // moving it. On ordinary rows it holds just the row number.
        case lNo: width = 300; break;        // also the totals' and remarks' caption
        case lName: width = 255; break;
        case lNum: width = t.RuleX[rNum] - left - 2; break;
        case lPrice: width = t.RuleX[rAmt] - left - 3; break;
        case lAmt:  // right-aligned against the right border
            width = t.RuleX[rRight] - t.RuleX[rAmt] - 6;
            left = t.RuleX[rAmt] + 3;
            align = Qt::AlignRight;
            break;
        }
        AddLabel(def, t.Detail, t.Labels[i], left, 4, width, QString(), align);
    }
    // The vertical rules fill the whole row height, so those of consecutive rows join into
    // unbroken lines. They are named items, which lets showRules hide single ones row by row.
    TReportBand* d = def.band(t.Detail);
    for (int i = 0; i < 6; ++i) {
        TReportItem r = makeItem(ItemKind::Shape, t.Rules[i], t.RuleX[i], 0, 1, kJsDetailPx);
        r.Shape = ShapeKind::VertLine;
        d->Items.append(r);
    }
    // Sits on the last pixel of the row and closes it below; no step of NeedData moves it, so it
    // prints under the parts title too. Its name depends on the layout family, as the other rule
    // names do.
    TReportItem bottom = makeItem(ItemKind::Shape, t.Hours ? QStringLiteral("QRShape21") : QStringLiteral("QRShape62"),
                                  t.RuleX[rLeft], kJsDetailPx - 1, t.RuleX[rRight] - t.RuleX[rLeft], 1);
    bottom.Shape = ShapeKind::HorzLine;
    d->Items.append(bottom);
    // Lies on the last pixel of the page header (6 - 1 = 5), directly above whatever follows it.
    // It is declared in its visible place; BeforePrint hides it and NeedData brings it back.
    TReportItem top = makeItem(ItemKind::Shape, t.HeaderRule, kTopRuleIn, kJsHeaderPx - 1, t.RuleX[rRight] - 1, 1);
    top.Shape = ShapeKind::HorzLine;
    def.band(t.HeaderBand)->Items.append(top);
}

// A fixed text, named by its band and place so that no caption the frame fills is taken for it.
TReportItem& fixedText(TReportDef& def, const QString& band, double left, double top, double width, const QString& text)
{
    // The band's current item count makes the name unique as long as items are only appended: with
    // seven items already in QRBand3 the next text becomes QRLabelQRBand3_7.
    const QString name = QStringLiteral("QRLabel%1_%2").arg(band).arg(def.band(band)->Items.size());
    return AddLabel(def, band, name, left, top, width, text);
}

// A fixed caption and its value label beside it.
void captionValue(TReportDef& def, const QString& band, double left, double top, const char* caption,
                  const QString& value, double valueWidth = 150)
{
    // The width is estimated at 14 px a character plus 4, with spaces counted as characters. A
    // four-character caption at left 4 takes 60 px, so its value label starts at 4 + 60 + 2 = 66.
    const QString text = js(caption);
    const double w = text.size() * 14 + 4;
    fixedText(def, band, left, top, w, text);
    AddLabel(def, band, value, left + w + 2, top, valueWidth);
}

// The column headings at the foot of the title band, boxed as the rows are.
void titleHeadings(TReportDef& def, const TSettleListDef& t, double top)
{
    // top is where the heading box begins; the section name stands 22 px above it. Callers pass
    // the band height less one row, so that the box ends exactly at the foot of the band and meets
    // the first table row.
    const QString b = t.TitleBand;
    fixedText(def, b, t.RuleX[rLeft] + 4, top - 22, 300, js("维  修  项  目"));
    fixedText(def, b, 15, top + 4, 22, js("序号"));
    fixedText(def, b, 100, top + 4, 190, js("项  目  名  称"));
    // The mechanic over the columns the labour rows leave empty; the hours over the price column.
    if (t.Hours) {
        fixedText(def, b, t.RuleX[rNum] + 40, top + 4, 60, js("工 时"));
        AddLabel(def, b, QStringLiteral("lWork_Man"), t.RuleX[rName] + 4, top + 4, t.RuleX[rNum] - t.RuleX[rName] - 6, js("主修工"));
    } else {
        AddLabel(def, b, QStringLiteral("lWork_Man"), t.RuleX[rNum] + 6, top + 4, t.RuleX[rAmt] - t.RuleX[rNum] - 8, js("主修工"));
    }
    fixedText(def, b, t.RuleX[rAmt] + 40, top + 4, 120, js("工时费"));
    TReportBand* band = def.band(b);
    // Appends an unnamed rule to the title band. These are fixed: showRules looks rules up by name
    // and so does not reach them.
    auto line = [band](ShapeKind k, double l, double y, double w, double h) {
        TReportItem r = makeItem(ItemKind::Shape, QString(), l, y, w, h);
        r.Shape = k;
        band->Items.append(r);
    };
    const double w = t.RuleX[rRight] - t.RuleX[rLeft];
    line(ShapeKind::HorzLine, t.RuleX[rLeft], top, w, 1);
    // The rule at rName is left out, as it is on the labour rows that follow. The parts headings,
    // which do need it, are a detail row fed by NeedData and not part of this band.
    for (int i : {rLeft, rNo, rNum, rAmt, rRight})
        line(ShapeKind::VertLine, t.RuleX[i], top, 1, band->Height - top);
}

TReportDef settleLayout(const TSettleListDef& t, const QString& titleLabel, double titlePx, double summaryPx,
                        double lengthMm)
{
    // The bands have to be added before the title and the table, because AddTitle and declareTable
    // address them by name. The summary band starts as a page footer; the Length callback turns it
    // into a summary when the page is stretched.
    TReportDef def = DocumentPage(t.Report, js("结算单"), 5, 5, 8, 8);
    def.Page.LengthMm = lengthMm;
    def.addBand(BandKind::PageHeader, t.HeaderBand, kJsHeaderPx);
    def.addBand(BandKind::Title, t.TitleBand, titlePx);
    def.addBand(BandKind::Detail, t.Detail, kJsDetailPx);
    def.addBand(BandKind::PageFooter, t.SummaryBand, summaryPx);
    AddTitle(def, t.TitleBand, titleLabel, 0, t.RuleX[rRight], js("结算单"));
    declareTable(def, t);
    return def;
}

void unitLines(TReportDef& def, const QString& band, double top, bool web)
{
    // These labels have no fixed caption beside them, so the texts set at print time carry their
    // own, such as the one for the address.
    AddLabel(def, band, QStringLiteral("lPost_Addr"), 4, top, 300);
    AddLabel(def, band, QStringLiteral("lService_Tel"), 310, top, 180);
    AddLabel(def, band, QStringLiteral("lFax"), 494, top, 196);
    // The second line lies 17 px lower. QuickRepJS asks for the first line only, in its summary
    // band; the two larger layouts have both lines in the title band.
    if (web) {
        AddLabel(def, band, QStringLiteral("lWeb_Addr"), 4, top + 17, 300);
        AddLabel(def, band, QStringLiteral("lE_Mail"), 310, top + 17, 300);
    }
}

TReportItem& tailText(TReportDef& def, const QString& band, const QString& name, double top)
{
    // Created as a label and then turned into a rich text that wraps. Its content is not a design
    // text: the Special callback fills it from the tail typed for the print.
    TReportItem& tail = AddLabel(def, band, name, 4, top, 500);
    tail.Kind = ItemKind::RichText;
    tail.Height = 20;
    tail.WordWrap = true;
    return tail;
}

// QuickRepJSBig and QuickRepJSGov share their title and summary bands.
TReportDef bigLayout(const TSettleListDef& t, const QString& titleLabel, const QString& tail, const QString& brand,
                     double titlePx)
{
    TReportDef def = settleLayout(t, titleLabel, titlePx, 101, 280);
    const QString b = t.TitleBand;
    fixedText(def, b, 4, 26, 70, js("结算单号："));
    AddLabel(def, b, t.NumberLabel, 76, 26, 150);
    fixedText(def, b, 470, 26, 70, js("年累计号："));
    AddLabel(def, b, QStringLiteral("lFixYear_No"), 542, 26, 150);
    captionValue(def, b, 4, 46, "客户名称", QStringLiteral("lClient_Name"), 200);
    captionValue(def, b, 260, 46, "联 系 人", QStringLiteral("lGetCar_Man"), 130);
    captionValue(def, b, 470, 46, "联系电话", QStringLiteral("lTel"));
    captionValue(def, b, 4, 66, "车辆型号", QStringLiteral("lCar_Type"), 200);
    captionValue(def, b, 260, 66, "车身颜色", QStringLiteral("lCar_Color"), 130);
    captionValue(def, b, 470, 66, "车 牌 号", QStringLiteral("lCar_No"));
    captionValue(def, b, 4, 86, "进厂日期", QStringLiteral("lGoCar_Date"), 200);
    captionValue(def, b, 260, 86, "出厂日期", QStringLiteral("lGetCar_Date"), 130);
    captionValue(def, b, 470, 86, "结算时间", QStringLiteral("lSettle_Date"));
    captionValue(def, b, 4, 106, "行驶里程", QStringLiteral("lCar_KM"), 200);
    unitLines(def, b, 126, true);
    // Leaves exactly one row height for the headings: with a title band of 213 px the box starts
    // at 189 and the section name at 167.
    titleHeadings(def, t, titlePx - 24);
    const QString s = t.SummaryBand;
    fixedText(def, s, 4, 4, 500, js("收银员：                 财务核算：                    用户签字："));
    AddLabel(def, s, QStringLiteral("lSettle_SignMan"), 510, 4, 180);
    tailText(def, s, tail, 26);
    fixedText(def, s, 4, 60, 400, js("白联财务  蓝联业务  粉联收银  黄联用户 "));
    AddLabel(def, s, brand, 410, 60, 280, QString(), Qt::AlignRight);
    return def;
}

TSettleListDef listDef(const char* report, bool gov, bool splitTotals, bool salesOutParts)
{
    // The names given here are the link between layout and feeder: declareTable creates items
    // under them and NeedData, setRow and showRules look them up again. Lefts pairs with Labels
    // and RuleX with Rules, entry by entry, so lists must be changed in pairs.
    TSettleListDef t;
    t.Report = QString::fromLatin1(report);
    // Decides two things later: labour rows show working hours in the price column, and the bottom
    // rule gets the name belonging to the government layout.
    t.Hours = gov;
    t.SplitTotals = splitTotals;
    // Tells NeedData under which column names the parts lines arrive. It has to agree with the
    // aliases in the parts statements of printSettleList.
    t.SalesOutParts = salesOutParts;
    if (gov) {
        t.HeaderRule = QStringLiteral("QRShapeTop1");
        t.Detail = QStringLiteral("QRBand2");
        t.TitleBand = QStringLiteral("QRBand1");
        t.HeaderBand = QStringLiteral("QRBand5");
        t.SummaryBand = QStringLiteral("QRBand4");
        t.Labels = {"lNo1", "lMaterial_Name1", "lNum1", "lUnit_Price1", "lAmt1"};
        t.Lefts = {15, 41, 356, 440, 649};
        t.Rules = {"QRShape18", "QRShape17", "QRShape22", "QRShape23", "QRShape19", "QRShape20"};
        t.RuleX = {2, 38, 298, 399, 539, 692};
        t.NumberLabel = QStringLiteral("lOutBase_No");
    } else {
        // QuickRepJS and QuickRepJSBig share this set of names and positions; they differ in their
        // flags, title bands and page lengths.
        t.HeaderRule = QStringLiteral("QRShapeTop");
        t.Detail = QStringLiteral("QRBand9");
        t.TitleBand = QStringLiteral("QRBand3");
        t.HeaderBand = QStringLiteral("PageHeaderBand1");
        t.SummaryBand = QStringLiteral("PageFooterBand2");
        t.Labels = {"lNo", "lMaterial_Name", "lNum", "lUnit_Price", "lAmt"};
        t.Lefts = {15, 41, 333, 420, 657};
        t.Rules = {"QRShape57", "QRShape56", "QRShape66", "QRShape67", "QRShape58", "QRShape59"};
        t.RuleX = {2, 38, 298, 368, 511, 692};
        t.NumberLabel = QStringLiteral("lOutBase_No3");
    }
    return t;
}

// The first row's values of a look-up, by column.
struct TLookup {
    TDataRows Rows;
    // A look-up without a row gives an empty text here and an invalid value below, so callers can
    // fill labels without testing for a match first.
    QString operator[](const char* field) const { return Rows.count() ? FieldText(Rows, 0, QString::fromLatin1(field)) : QString(); }
    QVariant value(const char* field) const { return Rows.count() ? Rows.value(0, QString::fromLatin1(field)) : QVariant(); }
};
TLookup lookup(const QString& sql, const QVariantList& values)
{
    // Values are bound in the order of the question marks in the statement. That order differs
    // between the statements here: some take the unit first, others the document number.
    TLookup l;
    ReadRows(sql, values, l.Rows);
    return l;
}

// The settlement's statement, or the sales-out's when it has no row.
void readLines(TDataRows& rows, const QString& settleSql, const QString& outSql, const QVariantList& values)
{
    // Both statements get the same values and must deliver the same column names, since NeedData
    // does not know which one supplied the rows. A failed read and an empty result both lead to
    // the sales-out.
    if (ReadRows(settleSql, values, rows) && rows.count() > 0)
        return;
    // Emptied first so that nothing of the first attempt is mixed with the rows of the second.
    rows = TDataRows();
    ReadRows(outSql, values, rows);
}

QString dateText(const QVariant& v)
{
    // Date-times and plain dates are both accepted; a null or unreadable value becomes an empty
    // text, which leaves the label blank.
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
QString timeText(const QVariant& v)
{
    // An invalid time becomes midnight, so a missing value prints as 00:00 and not as a blank.
    const QTime t = v.toDateTime().time();
    return (t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("hh:mm"));
}

// The numbers become part of the builder name (TDBVar.PrintSettleStyle2 and so on), so they must
// not be renumbered.
enum class TStyle { JS = 2, Big = 3, Gov = 4 };

// The layout form of the report (TQRCarFix_F for QuickRepJS, else TQRCarFix2_F) and its list.
TSettleList& makeList(TLayoutPrint& p, const TSettleListDef& def)
{
    // Compares addresses, not contents: the definition must be the static object that SettleListJS
    // returns, and a copy of it would go to the other form. TSettleList::Of makes the same choice
    // by report name, so both have to be changed together.
    if (&def == &SettleListJS()) {
        TQRCarFix_F& form = TQRCarFix_F::Create(p);
        form.SettleList = std::make_shared<TSettleList>(p, def, form.QSettle, form.QSettleMate);
        return *form.SettleList;
    }
    TQRCarFix2_F& form = TQRCarFix2_F::Create(p);
    form.SettleList = std::make_shared<TSettleList>(p, def, form.QSettle, form.QSettleMate);
    return *form.SettleList;
}

// What the three builders share; each differs by its statements, its labels and its length bands.
void printSettleList(TStyle style, const PrintChoices& c, const QString& no)
{
    const bool gov = style == TStyle::Gov, two = style == TStyle::JS;
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintSettleStyle%1").arg(int(style));
    row.Right = QStringLiteral("B5");
    row.Layout = two ? &QuickRepJSLayout : gov ? &QuickRepJSGovLayout : &QuickRepJSBigLayout;
    // Read once and captured by the Special callback, so the header, the lines and the look-ups
    // there belong to the same unit.
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // The settlement's header on the sales-out: repair number, mechanic, date (and customer).
    row.OwnSql = two ? QStringLiteral(" select Fix_No,Work_Man,Settle_Date from aOutMemo where OutBase_No=? and ComUnit_ID=? and Fix_No<>'' ")
                     : QStringLiteral(" select Fix_No,Work_Man,Client_Name,Settle_Date from V_aOutMemo where OutBase_No=? and ComUnit_ID=? "
                                      "and Fix_No<>'' and RowNo=1 ");
    // Number first, unit second, as in both forms of the statement. Each also demands a non-empty
    // Fix_No, so a sales-out that belongs to no repair order yields no row here.
    row.OwnValues = {no, unit};
    row.Empty = TEmptyRule::E0;
    // Both names must exist in the layout chosen above: the government layout calls its title
    // lTitle, and only QuickRepJSBig calls its brand label lWWW2.
    row.TitleLabel = gov ? QStringLiteral("lTitle") : QStringLiteral("lTitle2");
    row.BrandLabel = style == TStyle::Big ? QStringLiteral("lWWW2") : QStringLiteral("lWWW1");
    // Fills everything the feeder will need before any row is fed: the two row sets, the number
    // label, the sums and the header texts. Binding comes last and merely installs the callbacks.
    // Captures are by value, so the callback does not depend on the locals of this function.
    row.Special = [style, two, gov, no, unit](TLayoutPrint& p) {
        const PrintChoices& ch = p.Choices;
        TSettleList& form = makeList(p, two ? SettleListJS() : gov ? SettleListJSGov() : SettleListJSBig());
        // Goes into the labour statements only. The parts statements leave it out, which is how
        // rebate lines stay among the parts.
        const QString r = SettleRebateFilter(ch);
        // For statements that name the document number before the unit; the look-ups that name the
        // unit first pass their own list.
        const QVariantList v = {no, unit};
        // Labour lines: the settlement's service lines with hours, else the sales-out's.
        const QString settleBase =
            gov ? QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(Settle_Num) as Settle_Num,UnitPrice,"
                                 "sum(Work_Time) as Work_Time,sum(Settle_Num*UnitPrice) as Settle_Amt,Settle_Remark from V_bSettle "
                                 "where 1=1  and Settle_No=? and ComUnit_ID=? and Settle_Num<>0 ")
                : QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(Settle_Num*UnitPrice) as CurOut_Amt,"
                                 "Settle_Remark from V_bSettle where 1=1  and Settle_No=? and ComUnit_ID=? and Settle_Num<>0 ");
        const QString settleTail = gov ? QStringLiteral(" and Work_Time>0 group by Material_ID,Material_Name,UnitPrice,Settle_Remark order by RowNo ")
                                       : QStringLiteral(" and Work_Time>0 group by Material_ID,Material_Name,Settle_Remark order by RowNo");
        // OutRemark is renamed to Settle_Remark so that the remark step of NeedData works the same
        // for both sources. This base also serves the parts of QuickRepJS.
        const QString outBase2 = QStringLiteral(
            " select min(RowNo) as RowNo,Material_ID,Material_Name,sum(PerOut_Num) as PerOut_Num,Out_UnitPrice,"
            "sum(PerOut_Num*Out_UnitPrice) as CurOut_Amt,OutRemark as Settle_Remark from V_aOutMemo where 1=1 and OutBase_No=? "
            "and ComUnit_ID=? and PerOut_Num<>0 ");
        // The sales-out columns take the settlement's names here. Work_Time is a constant 0, so
        // labour lines from this source show no hours worked and add nothing to the hours
        // subtotal.
        const QString outBase4 = QStringLiteral(
            " select min(RowNo) as RowNo,Material_ID,Material_Name,sum(PerOut_Num) as Settle_Num,Out_UnitPrice as UnitPrice,"
            "0 as Work_Time,sum(PerOut_Num*Out_UnitPrice) as Settle_Amt,OutRemark as Settle_Remark from V_aOutMemo where 1=1  "
            "and OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0 ");
        QString outLabour;
        // The grouping decides how many lines appear. An item sold at two unit prices prints as
        // two labour lines in the JS and Gov styles, but as one in the Big style, which groups
        // without the price and adds up the stored CurOut_Amt instead of number times price.
        switch (style) {
        case TStyle::JS:
            outLabour = outBase2 + SettleServiceTest(true) + r + QStringLiteral(" group by Material_ID,Material_Name,Out_UnitPrice,OutRemark order by RowNo");
            break;
        case TStyle::Big:
            outLabour = QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(CurOut_Amt) as CurOut_Amt,OutRemark as "
                                       "Settle_Remark from V_aOutMemo where 1=1  and OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0 ") +
                        SettleServiceTest(true) + r + QStringLiteral(" group by Material_ID,Material_Name,OutRemark order by RowNo");
            break;
        case TStyle::Gov:
            outLabour = outBase4 + SettleServiceTest(true) + r + QStringLiteral(" group by Material_ID,Material_Name,Out_UnitPrice,OutRemark order by RowNo ");
            break;
        }
        // The order of these rows matters beyond the table: the remark printed at the end is taken
        // from the last of them.
        readLines(form.QSettle, settleBase + SettleServiceTest(true) + r + settleTail, outLabour, v);
        // Parts lines: every line that is no service item, the rebate included.
        QString settleParts, outParts;
        // The aliases differ by style on purpose. JS reads PerOut_Num, Out_UnitPrice and
        // CurOut_Amt because its definition sets SalesOutParts; Big and Gov read Settle_Num,
        // UnitPrice and Settle_Amt. A column renamed here must be renamed in step 4 of NeedData as
        // well.
        switch (style) {
        case TStyle::JS:
            settleParts = QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(Settle_Num) as PerOut_Num,UnitPrice as "
                                         "Out_UnitPrice,sum(Settle_Num*UnitPrice) as CurOut_Amt from V_bSettle where 1=1  and Settle_No=? "
                                         "and ComUnit_ID=? and Settle_Num<>0 ") +
                          SettleServiceTest(false) + QStringLiteral(" group by Material_ID,Material_Name,UnitPrice order by RowNo ");
            outParts = outBase2 + SettleServiceTest(false) + QStringLiteral(" group by Material_ID,Material_Name,Out_UnitPrice,OutRemark order by RowNo ");
            break;
        case TStyle::Big:
            settleParts = QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(Settle_Num) as Settle_Num,UnitPrice,"
                                         "sum(Settle_Num*UnitPrice) as Settle_Amt  from V_bSettle where 1=1  and Settle_No=? and "
                                         "ComUnit_ID=? and Settle_Num<>0 ") +
                          SettleServiceTest(false) + QStringLiteral(" group by Material_ID,Material_Name,UnitPrice order by RowNo ");
            outParts = QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(PerOut_Num) as Settle_Num,Out_UnitPrice as "
                                      "UnitPrice,sum(PerOut_Num*Out_UnitPrice) as Settle_Amt from V_aOutMemo where 1=1  and OutBase_No=? "
                                      "and ComUnit_ID=? and PerOut_Num<>0 ") +
                       SettleServiceTest(false) + QStringLiteral(" group by Material_ID,Material_Name,Out_UnitPrice order by RowNo ");
            break;
        case TStyle::Gov:
            settleParts = settleBase + SettleServiceTest(false) + QStringLiteral(" group by Material_ID,Material_Name,UnitPrice,Settle_Remark order by RowNo ");
            // Parts of the sales-out in goods-number order.
            outParts = outBase4 + SettleServiceTest(false) + QStringLiteral(" group by Material_ID,Material_Name,Out_UnitPrice,OutRemark order by Material_ID ");
            break;
        }
        readLines(form.QSettleMate, settleParts, outParts, v);
        // The header: repair number, mechanic, date, signer and time.
        const QString fixNo = p.text(QStringLiteral("Fix_No"));
        // The settlement time is put together from two sources: the day from the sales-out's
        // Settle_Date, the hour and minute from Input_Date of the settlement's first row. Without
        // that first row the time part reads 00:00.
        const QString date = dateText(p.Rows.value(0, QStringLiteral("Settle_Date")));
        p.setText(QStringLiteral("lWork_Man"), js("主修工：") + p.text(QStringLiteral("Work_Man")));
        // This statement names the unit first, so the values are passed the other way round from
        // v.
        const TLookup sign = lookup(QStringLiteral("select Settle_SignMan,Input_Date from bSettle where ComUnit_ID = ? and Settle_No=? and RowNo=1 "),
                                    {unit, no});
        const QString signer = sign["Settle_SignMan"];
        const QString time = date + QLatin1Char(' ') + timeText(sign.value("Input_Date"));
        // Which texts carry a caption depends on the layout. QuickRepJS has a fixed caption for
        // the signer but none for the time; the larger layouts have it the other way round, and
        // there the signer's caption is dropped when nobody signed.
        if (two) {
            p.setText(QStringLiteral("lSettle_SignMan"), signer);
            p.setText(QStringLiteral("lSettle_Date"), js("结算时间：") + time);
            // The header statement of this style selects no customer name, so it is fetched
            // separately.
            const TLookup client = lookup(QStringLiteral("select Client_Name from V_aOutMemo where  OutBase_No=? and ComUnit_ID=? "), v);
            p.setText(QStringLiteral("lClient_Name"), client.Rows.count() ? client.Rows.text(0, QStringLiteral("Client_Name")) : QString());
        } else {
            p.setText(QStringLiteral("lSettle_SignMan"), signer.isEmpty() ? QString() : js("制单：") + signer);
            p.setText(QStringLiteral("lSettle_Date"), time);
            p.setText(QStringLiteral("lClient_Name"), p.text(QStringLiteral("Client_Name")));
        }
        // More than a display text: the settlement row of NeedData reads this label back as the
        // key of its tax query. It must hold the bare number, with no caption added.
        p.setText(form.Def->NumberLabel, no);
        // The repair order.
        const TLookup fix = lookup(
            two ? QStringLiteral("select Fix_No,Car_Type,Car_No,Car_Color,Car_KM,Tel  from bCarFix where ComUnit_ID=? and Fix_No=? ")
                : QStringLiteral("select Car_Type,Car_No,Car_Color,Car_KM,Tel,GetCar_Man,GoCar_Date,GetCar_Date,FixYear_No  from bCarFix "
                                 "where ComUnit_ID=? and Fix_No=? "),
            {unit, fixNo});
        // When no repair order matches, the look-up gives empty texts, so the captioned label
        // keeps its caption alone and the dates stay blank.
        if (two) {
            p.setText(QStringLiteral("lFix_No2"), js("委托单号：") + fix["Fix_No"]);
        } else {
            p.setText(QStringLiteral("lFixYear_No"), fix["FixYear_No"]);
            p.setText(QStringLiteral("lGetCar_Man"), fix["GetCar_Man"]);
            p.setText(QStringLiteral("lGoCar_Date"), dateText(fix.value("GoCar_Date")));
            p.setText(QStringLiteral("lGetCar_Date"), dateText(fix.value("GetCar_Date")));
        }
        p.setText(QStringLiteral("lCar_Type"), fix["Car_Type"]);
        p.setText(QStringLiteral("lCar_No"), fix["Car_No"]);
        p.setText(QStringLiteral("lCar_Color"), fix["Car_Color"]);
        // A missing mileage counts as 0 and the unit is still appended, so this label is not blank
        // for an unknown order.
        p.setText(QStringLiteral("lCar_KM"), TMVarsFormat::FormatNum(fix.value("Car_KM").toDouble()) + QStringLiteral("KM"));
        p.setText(QStringLiteral("lTel"), ch.cbNoneClientTel ? QString() : fix["Tel"]);
        // The totals the list prints.
        const TSettleTotals totals = SettleTotals(ch, no);
        // NeedData prints these two in the last totals row and also uses RealSum to decide whether
        // the split rows show a received amount.
        form.ShouldSum = totals.Should;
        form.RealSum = totals.Real;
        // Own unit.
        const TLookup own = lookup(QStringLiteral("select Post_Addr,Fax,Tel,E_Mail,Web_Addr from cComUnit where ComUnit_ID=?"), {unit});
        p.setText(QStringLiteral("lPost_Addr"), js("地址：") + own["Post_Addr"]);
        p.setText(QStringLiteral("lService_Tel"), js("电话：") + own["Tel"]);
        p.setText(QStringLiteral("lFax"), js("传真：") + own["Fax"]);
        p.setText(QStringLiteral("lWeb_Addr"), js("网址：") + own["Web_Addr"]);
        p.setText(QStringLiteral("lE_Mail"), js("E-mail：") + own["E_Mail"]);
        // Title and tail.
        const QString title = two ? TDBVarUnit::CurComUnit_Name + ch.eTitleSettle
                              : gov ? TDBVarUnit::CurComUnit_Name + js("(机动车维修结算单)")
                                    : ch.eTitleSettle + js("(机动车维修结算单)");
        p.setText(p.TitleLabel, title);
        const QString tailName = two ? QStringLiteral("lTailJS") : gov ? QStringLiteral("lTail2") : QStringLiteral("lTail");
        // The three names are those the layouts passed to tailText. The item is a rich text, so it
        // is emptied and given a line through AddRichTextLine rather than set like a label.
        if (TReportItem* tail = p.Report.item(tailName)) {
            tail->Text.clear();
            AddRichTextLine(*tail, ch.eTail);
        }
        form.Bind();
        return true;
    };
    row.Length = [two](TLayoutPrint& p) {
        // Without linked pages the sheet keeps the length of its layout, 140 mm for QuickRepJS and
        // 280 mm for the two others.
        if (!p.Choices.cbLinkPage)
            return true;
        // Relies on the Special callback having made the list and read its rows for this print,
        // since both counts are taken from it.
        TSettleList& form = *TSettleList::Of(&p);
        const TSettleListDef& t = *form.Def;
        TReport& r = p.Report;
        TPageSetup& page = r.Page();
        page.PaperSize = paper::Custom;
        // The fixed height beside the rows. For QuickRepJS it comes to 6 + 151 + 99 = 256 px, for
        // QuickRepJSBig to 6 + 213 + 101 = 320 px.
        double others = 0;
        for (const QString& b : {t.HeaderBand, t.TitleBand, t.SummaryBand})
            others += r.band(b)->Height;
        // Three labour lines and five parts lines give 3 + 5 + 1 = 9 rows of 24 px for the length.
        const int rows = form.QSettle.count() + form.QSettleMate.count() + 1;  // and one more, as the rule counts
        page.LengthMm = stretchLength(rows, kJsDetailPx, others, page.TopMarginMm, page.BottomMarginMm, two ? 38 : 58,
                                      PrnInfor.MaxPageLen, &p.Capped);
        // As a page footer the band would belong to each page; as a summary it prints once, after
        // the last row.
        r.band(t.SummaryBand)->Kind = BandKind::Summary;
        return true;
    };
    // QRShape25 is added by QuickRepJSGovLayout alone, hence the test.
    row.AfterMargins = [gov](TLayoutPrint& p) {
        if (gov)
            p.moveOut(QStringLiteral("QRShape25"));
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QString();
    // The base query is passed empty because the row brings its own statement in OwnSql.
    RunBuilder(row, c, QString(), no);
}

} // namespace

// The one static instance is needed, not just convenient: makeList recognises the QuickRepJS list
// by the address of this object, and the lists refer to their definition while printing.
const TSettleListDef& SettleListJS()
{
    static const TSettleListDef t = listDef("QuickRepJS", false, false, true);
    return t;
}

const TSettleListDef& SettleListJSBig()
{
    // The flags are, in order, the hours column, the split totals and the sales-out column names
    // for parts.
    static const TSettleListDef t = listDef("QuickRepJSBig", false, true, false);
    return t;
}

const TSettleListDef& SettleListJSGov()
{
    static const TSettleListDef t = listDef("QuickRepJSGov", true, true, false);
    return t;
}

TReportDef QuickRepJSLayout()
{
    const TSettleListDef& t = SettleListJS();
    TReportDef def = settleLayout(t, QStringLiteral("lTitle2"), 151, 99, 140);
    const QString b = t.TitleBand;
    captionValue(def, b, 4, 24, "结算单号", t.NumberLabel, 130);
    AddLabel(def, b, QStringLiteral("lFix_No2"), 240, 24, 200);
    AddLabel(def, b, QStringLiteral("lSettle_Date"), 450, 24, 230);
    captionValue(def, b, 4, 44, "客户名称", QStringLiteral("lClient_Name"), 300);
    captionValue(def, b, 450, 44, "联系电话", QStringLiteral("lTel"), 160);
    captionValue(def, b, 4, 64, "车辆型号", QStringLiteral("lCar_Type"), 150);
    captionValue(def, b, 240, 64, "车身颜色", QStringLiteral("lCar_Color"), 130);
    captionValue(def, b, 450, 64, "车牌号", QStringLiteral("lCar_No"), 160);
    captionValue(def, b, 4, 84, "行驶里程", QStringLiteral("lCar_KM"), 150);
    // One row height above the foot of the 151 px title band, so the heading box is 24 px high
    // like the rows below it.
    titleHeadings(def, t, 127);
    // Stands to the right of the table, whose border is at 692. Being 12 px wide, it wraps after
    // about each character and so reads from top to bottom.
    TReportItem& note = fixedText(def, b, 696, 20, 12, js("白 联 财 务  粉 联 用 户"));
    note.WordWrap = true;
    note.Height = 130;
    const QString s = t.SummaryBand;
    fixedText(def, s, 4, 4, 84, js("制单人签字："));
    AddLabel(def, s, QStringLiteral("lSettle_SignMan"), 90, 4, 150);
    fixedText(def, s, 300, 4, 100, js("业务经理签字："));
    fixedText(def, s, 4, 24, 500, js("收银员：                 财务核算：                    用户签字："));
    unitLines(def, s, 44, false);
    tailText(def, s, QStringLiteral("lTailJS"), 62);
    AddLabel(def, s, QStringLiteral("lWWW1"), 510, 80, 180, QString(), Qt::AlignRight);
    return def;
}

TReportDef QuickRepJSBigLayout()
{
    return bigLayout(SettleListJSBig(), QStringLiteral("lTitle2"), QStringLiteral("lTail"), QStringLiteral("lWWW2"), 213);
}

TReportDef QuickRepJSGovLayout()
{
    TReportDef def = bigLayout(SettleListJSGov(), QStringLiteral("lTitle"), QStringLiteral("lTail2"), QStringLiteral("lWWW1"), 215);
    // The heading rule of the hours column, moved out of the page by the builder.
    TReportItem r = makeItem(ItemKind::Shape, QStringLiteral("QRShape25"), 2, 190, 690, 1);
    r.Shape = ShapeKind::HorzLine;
    def.band(QStringLiteral("QRBand1"))->Items.append(r);
    return def;
}

// ---- The step machine ----

TSettleList* TSettleList::Of(const TLayoutPrint* print)
{
    // Gives null for a missing print, for a report that is none of the three, and for a print
    // whose form has not been made. The report name selects the form, matching the choice in
    // makeList.
    if (!print)
        return nullptr;
    if (print->Report.Def.Name == SettleListJS().Report)
        return TQRCarFix_F::Of(print) ? TQRCarFix_F::Of(print)->SettleList.get() : nullptr;
    if (print->Report.Def.Name == SettleListJSBig().Report || print->Report.Def.Name == SettleListJSGov().Report)
        return TQRCarFix2_F::Of(print) ? TQRCarFix2_F::Of(print)->SettleList.get() : nullptr;
    return nullptr;
}

void TSettleList::Bind()
{
    // With no data set attached, the detail rows come from OnNeedData alone. The callbacks hold a
    // plain pointer to this list, so the form's SettleList must keep it alive as long as the
    // report may call them.
    TReport& r = Print.Report;
    r.Data = nullptr;
    r.BeforePrint = [this](TReport& report) { BeforePrint(report); };
    r.OnNeedData = [this](TReport& report) { return NeedData(report); };
}

void TSettleList::BeforePrint(TReport& report)
{
    // A second pass over the same report has to begin here again: NeedData adds to these sums, may
    // set two of them to zero in the totals, and leaves RowStep behind its last step.
    LabourSum = PartsNumSum = PartsAmtSum = WorkTimeSum = 0;
    RowStep = 0;
    m_labour = m_parts = m_remark = 0;
    m_remarkLines.clear();
    // Hidden at the start, because the title band's own heading box closes the top of the first
    // page's table.
    if (TReportItem* top = report.item(Def->HeaderRule))
        top->Left = kTopRuleOut;
}

void TSettleList::setRow(TReport& report, const QStringList& texts)
{
    // Every label is written on each row, and a list shorter than five clears the rest. Passing
    // two texts thus blanks quantity, price and amount, so nothing of the previous row is left
    // standing.
    for (int i = 0; i < 5; ++i)
        if (TReportItem* l = report.item(Def->Labels[i]))
            l->Text = texts.value(i);
}

void TSettleList::place(TReport& report, int label, double left)
{
    // Only the number and name labels are put back at the start of a row. A step that moved
    // another column would leave it displaced for the rows after it.
    if (TReportItem* l = report.item(Def->Labels[label]))
        l->Left = left;
}

void TSettleList::showRules(TReport& report, const QList<bool>& shown)
{
    // Sets all six rules each time, shown or hidden, so a row does not depend on the one before.
    // The list must therefore have six entries.
    for (int i = 0; i < 6; ++i)
        if (TReportItem* r = report.item(Def->Rules[i]))
            r->Left = shown[i] ? Def->RuleX[i] : kRuleOut;
}

bool TSettleList::NeedData(TReport& report)
{
    // Each call prepares one row and returns true, or returns false when the table is finished.
    // Steps that print a single row advance RowStep before returning; the two row sections stay at
    // their step until their lines run out, then loop on to the next step within the same call.
    const TSettleListDef& t = *Def;
    auto amt = [](double v) { return TMVarsFormat::FormatAmt(v); };
    auto num = [](double v) { return TMVarsFormat::FormatNum(v); };
    const QList<bool> all = {true, true, true, true, true, true};
    const QList<bool> borders = {true, false, false, false, false, true};
    // Steps 0 to 6 are fixed, the totals follow from 7, then up to four remark lines. With three
    // totals rows, for example, the totals are steps 7 to 9, the remarks 10 to 13, and 14 is the
    // end.
    const int remarkStep = 7 + totalsSteps();
    for (;;) {
        // Every row starts from the design places; a step moves what it must.
        place(report, lNo, t.Lefts[lNo]);
        place(report, lName, t.Lefts[lName]);
        switch (RowStep) {
        case 0:  // labour rows
            if (m_labour < QSettle.count()) {
                const int i = m_labour++;
                const QString name = QSettle.text(i, QStringLiteral("Material_Name"));
                // Hours go into the price label, which lies under the hours heading of this
                // layout, and the rule before that column is shown to box them.
                if (t.Hours) {
                    const double price = QSettle.number(i, QStringLiteral("UnitPrice"));
                    const QVariant hours = QSettle.value(i, QStringLiteral("Work_Time"));
                    setRow(report, {QString::number(i + 1), name, QString(), hours.toString(), amt(price)});
                    LabourSum += price;
                    WorkTimeSum += hours.toDouble();
                    showRules(report, {true, true, false, true, true, true});
                } else {
                    const double a = QSettle.number(i, QStringLiteral("CurOut_Amt"));
                    setRow(report, {QString::number(i + 1), name, QString(), QString(), amt(a)});
                    LabourSum += a;
                    showRules(report, {true, true, false, false, true, true});
                }
                // Tested on every labour row, as the list may run onto another page. A row fed at
                // 600 tenths, 60 mm down, moves the rule from -5000 to 3; from then on it stays in
                // place until BeforePrint hides it again.
                if (report.PrintPositionTenthMm() > kTopRuleFromTenthMm)
                    if (TReportItem* top = report.item(t.HeaderRule))
                        top->Left = kTopRuleIn;
                return true;
            }
            // No row is printed for the change of section. An order without labour lines therefore
            // starts with a subtotal of zero.
            RowStep = 1;
            continue;
        case 1:  // labour subtotal
            RowStep = 2;
            place(report, lName, 206);
            if (t.Hours) {
                setRow(report, {QString(), js("小    计："), QString(), num(WorkTimeSum), amt(LabourSum)});
                showRules(report, {true, false, false, true, true, true});
            } else {
                setRow(report, {QString(), js("小    计："), QString(), QString(), amt(LabourSum)});
                showRules(report, {true, false, false, false, true, true});
            }
            return true;
        case 2:  // parts title
            RowStep = 3;
            place(report, lName, 257);
            setRow(report, {QString(), js("配  件  明  细")});
            // Without any vertical rule this row separates the labour table from the parts table.
            showRules(report, {false, false, false, false, false, false});
            return true;
        case 3:  // headings
            RowStep = 4;
            place(report, lName, 69);
            setRow(report, {js("序号"), js("配  件  名  称"), js("数量  "), js("单 价      "), js("金 额       ")});
            showRules(report, all);
            return true;
        case 4:  // parts rows
            if (m_parts < QSettleMate.count()) {
                const int i = m_parts++;
                const QString name = QSettleMate.text(i, QStringLiteral("Material_Name"));
                // Picks the column names that the parts statements of the style deliver. In the
                // first case the number is formatted; in the second it is printed as the database
                // gave it, and only its sum is formatted later.
                if (t.SalesOutParts) {
                    const double n = QSettleMate.number(i, QStringLiteral("PerOut_Num")), a = QSettleMate.number(i, QStringLiteral("CurOut_Amt"));
                    setRow(report, {QString::number(i + 1), name, num(n),
                                    TMVarsFormat::FormatAmtPlain(QSettleMate.number(i, QStringLiteral("Out_UnitPrice"))), amt(a)});
                    PartsNumSum += n;
                    PartsAmtSum += a;
                } else {
                    const QVariant n = QSettleMate.value(i, QStringLiteral("Settle_Num"));
                    const double a = QSettleMate.number(i, QStringLiteral("Settle_Amt"));
                    setRow(report, {QString::number(i + 1), name, n.toString(),
                                    amt(QSettleMate.number(i, QStringLiteral("UnitPrice"))), amt(a)});
                    PartsNumSum += n.toDouble();
                    PartsAmtSum += a;
                }
                showRules(report, all);
                return true;
            }
            RowStep = 5;
            continue;
        case 5:  // parts subtotal
            RowStep = 6;
            place(report, lName, 206);
            setRow(report, {QString(), js("小    计："), num(PartsNumSum), QString(), amt(PartsAmtSum)});
            // Only the rule after the number column is hidden, so the caption can run across it
            // while the sums stay in their boxes.
            showRules(report, {true, false, true, true, true, true});
            return true;
        case 6: {  // settlement row with the tax rate of the document of this unit
            RowStep = 7;
            place(report, lName, 257);
            QString value;
            // The document number is taken from the label that the Special callback filled, so the
            // list needs no copy of its own. The tax rate comes from the sales-out, even when the
            // lines came from the settlement.
            const TReportItem* numberLabel = report.item(t.NumberLabel);
            TMVarsSql::GetSqlValue(QStringLiteral("select ") + SQLLang.TopWord +
                                       QStringLiteral(" 1 Out_Tax from aOutMemo where OutBase_No=? and ComUnit_ID=?"),
                                   {numberLabel ? numberLabel->Text : QString(), TDBVarUnit::CurComUnit_ID}, value);
            const double rate = TMVarsFormat::SafeStrToFloat(value);
            QString name = js("    结  算");
            // A rate of zero adds nothing, and the row then reads as a plain settlement heading.
            if (rate > 0)
                name += js("                   税率：") + num(rate) + QStringLiteral("%");
            setRow(report, {QString(), name});
            showRules(report, borders);
            return true;
        }
        default:
            break;
        }
        if (RowStep < remarkStep) {  // totals
            // The last totals row shows the overall sums. Of the rows before it the first is
            // labour and any other is parts; if there is only one totals row, it is the overall
            // one.
            const int k = RowStep - 7;
            ++RowStep;
            place(report, lNo, 96);
            place(report, lName, 356);
            showRules(report, borders);
            if (k == totalsSteps() - 1) {
                setRow(report, {js("应收合计： ") + amt(ShouldSum), js("实收合计： ") + amt(RealSum)});
            } else {
                const bool labour = k == 0;
                // A reference, so the sum itself is cleared below. The amount due is turned into
                // text before that: with labour of 300 and nothing received the row shows 300 due
                // and 0 received, while with 250 received it shows 300 on both sides.
                double& sum = labour ? LabourSum : PartsAmtSum;
                const QString should = (labour ? js("应收工费： ") : js("应收材料： ")) + amt(sum);
                // A tiny limit instead of zero, so that a rounding remainder in the received sum
                // does not count as money received.
                if (RealSum <= 0.0000006)
                    sum = 0;
                setRow(report, {should, (labour ? js("实收工费： ") : js("实收材料： ")) + amt(sum)});
            }
            return true;
        }
        if (RowStep == remarkStep) {  // the last labour line's remark
            // Reached once per pass, because RowStep moves on right below; the wrapped lines are
            // kept for the following calls. No labour line, or a remark of blanks only, gives an
            // empty list.
            const int last = QSettle.count() - 1;
            const QString remark = last >= 0 ? QSettle.value(last, QStringLiteral("Settle_Remark")).toString() : QString();
            m_remarkLines = remark.trimmed().isEmpty() ? QStringList() : RemarkLines(remark);
        }
        // At most four lines are printed; a remark that wraps into six loses the last two. The
        // first missing or empty line ends the table, as control then falls through to the end
        // below.
        if (RowStep >= remarkStep && RowStep < remarkStep + 4) {
            const int line = RowStep - remarkStep;
            ++RowStep;
            if (line < m_remarkLines.size() && !m_remarkLines[line].isEmpty()) {
                showRules(report, borders);
                if (line == 0) {
                    place(report, lNo, 5);
                    place(report, lName, 356);
                    setRow(report, {js("说明(提醒):") + m_remarkLines[0]});
                } else {
                    // Following lines are indented by 30 px, since only the first one carries the
                    // caption.
                    place(report, lNo, 30);
                    setRow(report, {m_remarkLines[line]});
                }
                return true;
            }
        }
        // The end: the labour lines back at the first.
        RowStep = quint8(remarkStep + 4);
        // RowStep now lies behind every branch, so a further call returns false again until
        // BeforePrint starts a new pass.
        m_labour = 0;
        return false;
    }
}

QStringList RemarkLines(const QString& remark)
{
    // Line breaks depend on this font's widths. Where it is not installed, Qt measures with a
    // substitute and the lines may break elsewhere.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8);
    const QFontMetricsF fm(font);
    const double width = kMemoWidthPx - 8;  // the box's inner width
    QStringList lines;
    // Each typed line is wrapped by itself, and an empty one is kept as an empty entry. Carriage
    // returns are dropped first, so they neither add width nor show up in the text.
    for (QString rest : QString(remark).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        do {
            int n = 0;
            // Finds the longest beginning that still fits into 185 - 8 = 177 px; n ends as its
            // number of characters.
            while (n < rest.size() && fm.horizontalAdvance(rest.left(n + 1)) <= width)
                ++n;
            if (n >= rest.size()) {
                lines << rest;
                break;
            }
            // At least one character is taken, even if it is wider than the box; otherwise the
            // rest would never get shorter and the loop would not end.
            n = qMax(n, 1);
            // Looks back from the first character that no longer fits. In "check brake pads" with
            // 8 characters fitting, the space at 5 is found, so "check" is cut off and "brake
            // pads" remains. Text without spaces is cut where the width ends, and a space at
            // position 0 is ignored, as it would give an empty line.
            const int space = rest.lastIndexOf(QLatin1Char(' '), n);
            if (space > 0)
                n = space + 1;  // at a word's end, as the box wraps
            lines << rest.left(n).trimmed();
            rest = rest.mid(n);
        } while (!rest.isEmpty());
    }
    return lines;
}

// The second argument, a base query, is ignored by all three styles, because printSettleList
// builds its own statements from the number.
void PrintSettleStyle2(const PrintChoices& c, const QString&, const QString& no) { printSettleList(TStyle::JS, c, no); }
void PrintSettleStyle3(const PrintChoices& c, const QString&, const QString& no) { printSettleList(TStyle::Big, c, no); }
void PrintSettleStyle4(const PrintChoices& c, const QString&, const QString& no) { printSettleList(TStyle::Gov, c, no); }

} // namespace printing
