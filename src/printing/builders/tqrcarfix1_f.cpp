/*
 * Builds the repair commission for cars and for trucks and the work order for outside jobs, and
 * fills them for printing. A layout function places named items on bands; a Print function picks
 * the layout, describes the job in a TRepairPrint and hands it to RunRepairPrint. The Special
 * callback in that description then finds the items by name and sets their texts, so a name
 * changed in a layout must change in its callback or caption list too. The accessory captions,
 * their flags and their mark labels share one numbering that starts at 1.
 */
#include "printing/builders/tqrcarfix1_f.h"

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "printing/builders/tqrcarfix_f.h"

namespace printing {

TQRCarFix1_F& TQRCarFix1_F::Create(TLayoutPrint& print) { return MakeForm<TQRCarFix1_F>(print); }

TQRCarFix1_F* TQRCarFix1_F::Of(const TLayoutPrint* print) { return FormOf<TQRCarFix1_F>(print); }

const QStringList& AccessoryCaptions()
{
    // The position is the key: the caption at index n-1 belongs to flag character n-1 and to the
    // label lCheckBox n. Inserting or reordering an entry therefore shifts the meaning of stored
    // flags. The car layout places exactly 34 captions, so the list must not get shorter than
    // that. The string pieces are joined before the split, which is why a piece that is followed
    // by another ends with a space.
    static const QStringList captions = QString::fromUtf8(
        "大灯 转向灯 刹车灯 示宽灯 牌照灯 车内灯 收音机 天线 点烟器 烟缸 电扇 摇把 空调器 反光镜 室内镜 门窗玻璃 雨刷器 "
        "喇叭 车门拉手 靠垫座椅 脚垫 遮阳板 轴头亮盖 千斤顶 备胎 手工具 前车牌号 后车牌号 运营牌 徽标 前商标 左右商标 "
        "中后商标 右后商标").split(QLatin1Char(' '));
    return captions;
}

// Here n counts from 1. With flags "101", numbers 1 and 3 give "O" and number 2 gives "X"; number
// 4 lies past the end and gives "X" too, so a short or empty flag text needs no padding. A
// character other than '1' counts as not set.
QString AccessoryMark(const QString& flags, int n)
{
    return n >= 1 && flags.size() >= n && flags.at(n - 1) == QLatin1Char('1') ? QStringLiteral("O") : QStringLiteral("X");
}

void SetAccessoryMarks(TLayoutPrint& print, const QString& flags)
{
    // Runs over the captions and not over the flags, so with an empty flag text the labels still
    // get their "X" instead of staying blank.
    for (int n = 1; n <= AccessoryCaptions().size(); ++n)
        print.setText(QStringLiteral("lCheckBox%1").arg(n), AccessoryMark(flags, n));
}

} // namespace printing

namespace printing {

namespace {

// Chinese literals have to go through UTF-8; the fromLatin1 used for item and field names would
// garble them.
QString fix1Text(const char* text) { return QString::fromUtf8(text); }

// The columns of the two commissions: number, item, work, repairer, fee, remark (right edges).
struct TCommissionColumns {
    // The layouts fill this struct by position, so the order of the members is the order of the
    // names in their braces. Swapping two names there still compiles, but puts a text or field
    // under the wrong item.
    const char *Number, *Item, *Work, *Man, *Fee, *Remark;                  // cells
    const char *NumberHead, *ItemHead, *WorkHead, *ManHead, *FeeHead, *RemarkHead;
    const char *ManRule, *FeeHeadRule, *FeeCellRule;
    // Running right edges counted from 0, not widths; they must rise from left to right.
    double Edges[6];
};

// Adds the heading row to the head band and the matching cells to the detail band. Widths come
// from neighbouring edges: 40, 200, 400, 476, 580, 710 give 40, 160, 200, 76, 104 and 130, so
// moving one inner edge resizes the two columns beside it and leaves the total alone.
void commissionColumns(TReportDef& def, const QString& head, double top, const QString& detail, const TCommissionColumns& c)
{
    auto col = [](const char* heading, const char* text, const char* cell, const char* field, double width,
                  Qt::Alignment align = Qt::AlignLeft, const char* headRule = "", const char* cellRule = "") {
        return TColumnSpec{QString::fromLatin1(heading), fix1Text(text), QString::fromLatin1(cell), QString::fromLatin1(field),
                           width, align, QString::fromLatin1(headRule), QString::fromLatin1(cellRule)};
    };
    const double* e = c.Edges;
    // The number column has no field: its cell is bound to RecordNumberPrint when the print is
    // filled. The other five read the detail field named here.
    AddColumns(def, head, top, detail, 0,
               {col(c.NumberHead, "序号", c.Number, "", e[0], Qt::AlignHCenter),
                col(c.ItemHead, "维修项目", c.Item, "Material_Name", e[1] - e[0]),
                col(c.WorkHead, "施工内容", c.Work, "Work_Item", e[2] - e[1]),
                col(c.ManHead, "维修人", c.Man, "Fix_Man", e[3] - e[2], Qt::AlignLeft, c.ManRule),
                col(c.FeeHead, "维修费", c.Fee, "Work_Fee", e[4] - e[3], Qt::AlignRight, c.FeeHeadRule, c.FeeCellRule),
                col(c.RemarkHead, "备注", c.Remark, "Remark", e[5] - e[4])});
}

// The signatures of the commissions' summary band.
void commissionSignatures(TReportDef& def, const QString& band, double top)
{
    const char* signs[] = {"制单人员签字：      月   日", "车间接单签字：      月   日", "车间检验签字：      月   日",
                           "业务验收签字：      月   日"};
    // Two signatures to a row: number 3 lands at left 362 and 20 below the top. The two labels
    // after the loop form the third row, at 40 below.
    for (int i = 0; i < 4; ++i)
        AddLabel(def, band, QString(), 2 + (i % 2) * 360, top + (i / 2) * 20, 360, fix1Text(signs[i]));
    AddLabel(def, band, QString(), 2, top + 40, 360, fix1Text("用户签字："));
    AddLabel(def, band, QString(), 362, top + 40, 360, fix1Text("出库材料单号：                张"));
}

void copyNote(TReportDef& def, const QString& band, double height)
{
    // The strip is 14 wide, so wrapping turns the text into a vertical line. It starts at 716,
    // just right of the columns, which end at 710.
    TReportItem& note = AddLabel(def, band, QString(), 716, 0, 14, fix1Text("白 联 财 务  粉 联 车 间  蓝 联 收 银  黄 联 用 户"));
    note.Height = height;
    note.WordWrap = true;
}

// The header values of a commission: (label, field), each alone beside its heading.
struct TCommissionValue {
    const char *Label, *Field;
};

} // namespace

// ---- Layouts ----

TReportDef QuickRepWTS_XLayout()
{
    // The car commission. Labels added here without a text are filled by the callback in
    // PrintFixStyle3, which looks them up by these names.
    TReportDef def = RepairA4Page("QuickRepWTS_X", "机动车维修委托书", 5, 10, 10, 6);
    const QString page = QStringLiteral("PageHeaderBand1"), title = QStringLiteral("TitleBand1"),
                  detail = QStringLiteral("DetailBand2"), sum = QStringLiteral("SummaryBand1");
    def.addBand(BandKind::PageHeader, page, 40);
    def.addBand(BandKind::Title, title, 420);
    def.addBand(BandKind::Detail, detail, 22);
    def.addBand(BandKind::Summary, sum, 130);
    AddTitle(def, page, QStringLiteral("lTitle1"), 4, 716, fix1Text("机动车维修委托书"), 18);
    AddLabel(def, title, QStringLiteral("lPost_Addr1"), 0, 0, 300);
    AddLabel(def, title, QStringLiteral("lService_Tel"), 300, 0, 200);
    AddLabel(def, title, QStringLiteral("lFax"), 500, 0, 210);
    AddLabel(def, title, QString(), 0, 20, 72, fix1Text("报修时间："));
    AddLabel(def, title, QStringLiteral("lUpCar_Date"), 72, 20, 200);
    AddLabel(def, title, QStringLiteral("lGoCar_Date1"), 300, 20, 200);
    // Three equal cells share the 710 width of the columns. Cell 7 (counted from 0) falls in
    // column 1 and row 2, so at left 236.67 and top 82; the fifth and last row starts at 122,
    // above the accessories at 146.
    const double w = 710.0 / 3;
    // The second name in a pair is the value label. Apart from lCar_KM, which gets its unit
    // appended, these labels are filled from the xValues table. Note that lPost_Addr2 is the
    // customer's address here, while lPost_Addr1 above holds the own unit's.
    const char* cells[][2] = {{"客户名称", "lSendCar_Man"}, {"地   址", "lPost_Addr2"}, {"联系电话", "lTel1"},
                              {"联 系 人", "lGetCar_Man"},  {"行驶里程", "lCar_KM"},   {"业务单号", "lFix_No1"},
                              {"车牌号码", "lCar_No1"},     {"车    型", "lCar_Type1"}, {"维修方式", "lFixMode_Name"},
                              {"车间派工", "lSend_Man"},    {"施工人员", "lWork_Man"}, {"颜    色", "lCar_Color"},
                              {"发动机号", "lEngine_No"},   {"V I N 号", "lVIN_No"},   {"存    油", "lLive_Oil"}};
    for (int i = 0; i < 15; ++i)
        RepairHeadedValue(def, title, (i % 3) * w, 42 + (i / 3) * 20, 66, w, cells[i][0], cells[i][1]);
    // The accessories: four columns of caption and mark beside the vertical heading.
    TReportItem& side = AddLabel(def, title, QString(), 0, 146, 24, fix1Text("随  车  附  件"));
    side.Height = 180;
    side.WordWrap = true;
    side.Frame = {true, true, true, true};
    for (int n = 1; n <= 34; ++n) {
        // Whole-number division gives the row. Number 6 goes to column 1, row 1: left 176, top
        // 164, with its mark at 268. Number 34 lands in the ninth row at top 290, inside the 180
        // high side heading.
        const double left = 26 + ((n - 1) % 4) * 150, top = 146 + ((n - 1) / 4) * 18;
        AddLabel(def, title, QString(), left, top, 90, AccessoryCaptions().at(n - 1));
        AddLabel(def, title, QStringLiteral("lCheckBox%1").arg(n), left + 92, top, 40, QString(), Qt::AlignHCenter);
    }
    // The legend for the letters AccessoryMark returns. The fourth column's marks end at 608, so
    // it stands clear of them at 626.
    AddLabel(def, title, QString(), 626, 146, 84, fix1Text("无 X        损 O"));
    AddLabel(def, title, QString(), 0, 330, 66, fix1Text("内外观："));
    RepairRichText(def, title, "lInnerFace", 66, 330, 644, 40);
    // The names follow the member order of TCommissionColumns: six cells, six headings, three
    // rules, then the edges. The heading row sits at 396, which leaves 24 of the band's 420.
    commissionColumns(def, title, 396, detail,
                      {"QRLabel147", "QRDBText1", "QRDBText2", "QRDBText3", "QRDBText12", "QRDBText4", "QRLabel92", "QRLabel93",
                       "QRLabel94", "QRLabel95", "QRLabel4", "QRLabel91", "QRShape106", "QRShape107", "QRShape84",
                       {40, 200, 400, 476, 580, 710}});
    copyNote(def, title, 300);
    AddLabel(def, sum, QStringLiteral("lWorkFeeSum_X"), 2, 2, 706);
    RepairRichText(def, sum, "lTail3", 2, 22, 706, 30);
    commissionSignatures(def, sum, 54);
    AddLabel(def, sum, QStringLiteral("lWWW1"), 300, 114, 410, QString(), Qt::AlignRight);
    // Called last in all three layouts, when their items are in place; an item added after it
    // would be passed over.
    NameRepairFixedItems(def);
    return def;
}

TReportDef QuickRepWTS_DLayout()
{
    TReportDef def = RepairA4Page("QuickRepWTS_D", "卡车维修委托书", 5, 10, 10, 6);
    // The band numbers do not follow the order on paper: QRBand4 is the title and QRBand3 the
    // summary. The RepairStretch call in PrintFixStyle3 relies on these roles.
    const QString page = QStringLiteral("QRBand1"), title = QStringLiteral("QRBand4"), detail = QStringLiteral("QRBand2"),
                  sum = QStringLiteral("QRBand3");
    def.addBand(BandKind::PageHeader, page, 40);
    def.addBand(BandKind::Title, title, 250);
    def.addBand(BandKind::Detail, detail, 22);
    def.addBand(BandKind::Summary, sum, 130);
    AddTitle(def, page, QStringLiteral("lTitle"), 4, 716, fix1Text("卡车维修委托书"), 18);
    // The numbering of the labels differs from the car layout: lPost_Addr3 is the own unit's
    // address here, and lPost_Addr the customer's.
    AddLabel(def, title, QStringLiteral("lPost_Addr3"), 0, 0, 300);
    AddLabel(def, title, QStringLiteral("lService_Tel1"), 300, 0, 200);
    AddLabel(def, title, QStringLiteral("lFax1"), 500, 0, 210);
    AddLabel(def, title, QString(), 0, 20, 72, fix1Text("报修时间："));
    AddLabel(def, title, QStringLiteral("lUpCar_Date1"), 72, 20, 200);
    const double w = 710.0 / 3;
    const char* cells[][2] = {{"客户名称", "lSendCar_Man1"}, {"地   址", "lPost_Addr"},   {"联系电话", "lTel"},
                              {"联 系 人", "lGetCar_Man1"},  {"行驶里程", "lCar_KM1"},   {"业务单号", "lFix_No"},
                              {"车牌号码", "lCar_No"},       {"车    型", "lCar_Type"},  {"维修方式", "lFixMode_Name1"},
                              {"车间派工", "lSend_Man1"},    {"施工人员", "lWork_Man1"}, {"进厂日期", "lGoCar_Date"},
                              {"回厂日期", "lReturn_Date"}};
    // Thirteen cells leave the last row with one: the return date at left 0, top 122.
    for (int i = 0; i < 13; ++i)
        RepairHeadedValue(def, title, (i % 3) * w, 42 + (i / 3) * 20, 66, w, cells[i][0], cells[i][1]);
    TReportItem& side = AddLabel(def, title, QString(), 0, 144, 24, fix1Text("备        注"));
    side.Height = 70;
    side.WordWrap = true;
    side.Frame = {true, true, true, true};
    // Starts where the 24 wide side heading ends and has the same height, so the two frames meet
    // as one box; 24 and 686 add up to the 710 of the columns below.
    TReportItem& remark = RepairRichText(def, title, "lRemark", 24, 144, 686, 70);
    remark.Frame = {true, true, true, true};
    commissionColumns(def, title, 226, detail,
                      {"QRLabel15", "QRDBText5", "QRDBText6", "QRDBText7", "QRDBText11", "QRDBText8", "QRLabel40", "QRLabel41",
                       "QRLabel42", "QRLabel43", "QRLabel3", "QRLabel44", "QRShape5", "QRShape22", "QRShape6",
                       {40, 220, 430, 516, 613, 710}});
    copyNote(def, title, 220);
    AddLabel(def, sum, QStringLiteral("lWorkFeeSum_D"), 2, 2, 706);
    RepairRichText(def, sum, "lTailD", 2, 22, 706, 30);
    commissionSignatures(def, sum, 54);
    AddLabel(def, sum, QStringLiteral("lWWW"), 300, 114, 410, QString(), Qt::AlignRight);
    NameRepairFixedItems(def);
    return def;
}

TReportDef QuickRepSGDLayout()
{
    // The outside work order closes with a page footer where the commissions have a summary band,
    // so its totals and signatures belong to the page and not to the end of the rows.
    TReportDef def = DocumentPage(QStringLiteral("QuickRepSGD"), fix1Text("外出委托施工单"), 5, 5, 8, 8);
    const QString title = QStringLiteral("QRBand5"), detail = QStringLiteral("QRBand9"), foot = QStringLiteral("PageFooterBand2");
    def.addBand(BandKind::Title, title, 150);
    def.addBand(BandKind::Detail, detail, 22);
    def.addBand(BandKind::PageFooter, foot, 64);
    AddTitle(def, title, QStringLiteral("lTitle2"), 0, 768, fix1Text("外出委托施工单"), 16);
    // This second heading has no name and keeps its wording, whereas lTitle2 above it is replaced
    // by the title from the print choices.
    AddTitle(def, title, QString(), 28, 768, fix1Text("外出委托施工单"), 12);
    AddLabel(def, title, QString(), 2, 54, 76, fix1Text("施工单号："));
    AddLabel(def, title, QStringLiteral("lFix_No2"), 78, 54, 200);
    AddLabel(def, title, QString(), 480, 54, 76, fix1Text("施工日期："));
    AddLabel(def, title, QStringLiteral("lUpCar_Date2"), 556, 54, 200);
    const double w = 766.0 / 3;
    const char* cells[][2] = {{"报修单位", "lSendCar_Man2"}, {"报修地址", "lPost_Addr4"}, {"联系电话", "lTel2"},
                              {"车牌号码", "lCar_No2"},      {"车    型", "lCar_Type2"}};
    // Five cells in two rows: the car type, number 4, goes to column 1 of the second row, at top
    // 96.
    for (int i = 0; i < 5; ++i)
        RepairHeadedValue(def, title, (i % 3) * w, 76 + (i / 3) * 20, 66, w, cells[i][0], cells[i][1]);
    auto col = [](const char* heading, const char* text, const char* cell, const char* field, double width,
                  Qt::Alignment align = Qt::AlignLeft) {
        return TColumnSpec{QString::fromLatin1(heading), fix1Text(text), QString::fromLatin1(cell), QString::fromLatin1(field),
                           width, align, QString(), QString()};
    };
    // The widths add up to 766, the same as the three header cells together. Quantity, amount and
    // remark have no field, and PrintFixStyle4 gives them no text; the number cell QRLabel2 is
    // bound there.
    AddColumns(def, title, 126, detail, 0,
               {col("QRLabel3", "序号", "QRLabel2", "", 40, Qt::AlignHCenter), col("QRLabel4", "加工项目", "QRDBText1", "Material_Name", 240),
                col("QRLabel5", "维修工", "QRDBText2", "Fix_Man", 100), col("QRLabel6", "数量", "QRLabel7", "", 80),
                col("QRLabel8", "结算金额", "QRLabel9", "", 120), col("QRLabel10", "备注", "QRLabel11", "", 186)});
    AddLabel(def, foot, QString(), 2, 2, 100, fix1Text("合计金额"));
    AddLabel(def, foot, QStringLiteral("QRExpr1"), 282, 2, 80);
    AddLabel(def, foot, QStringLiteral("QRExpr2"), 462, 2, 120);
    const char* signs[] = {"制单员：", "维修工：", "施工方签字：", "主管：", "核准："};
    for (int i = 0; i < 5; ++i)
        AddLabel(def, foot, QString(), 2 + i * 153, 24, 150, fix1Text(signs[i]));
    AddLabel(def, foot, QStringLiteral("lWWW2"), 300, 44, 466, QString(), Qt::AlignRight);
    NameRepairFixedItems(def);
    return def;
}

// ---- Builders ----

void PrintFixStyle3(const PrintChoices& c, const QString& baseSql, const QString& number)
{
    // The client type decides the layout, so it is looked up before the print is described. If the
    // lookup brings no value, value(0) is an empty text and the car layout is used.
    const QString clientType = SideLookup(QStringLiteral("select ClientType_Name from V_bCarFix where ComUnit_ID=? and Fix_No=? "),
                                          {TDBVarUnit::CurComUnit_ID, number})
                                   .value(0);
    // A part of the name is enough: any client type with these two characters in it prints as a
    // truck.
    const bool truck = clientType.contains(fix1Text("大车"));
    TRepairPrint print;
    print.Row.Builder = QStringLiteral("TDBVar.PrintFixStyle3");
    print.Row.Layout = truck ? &QuickRepWTS_DLayout : &QuickRepWTS_XLayout;
    print.Row.BrandLabel = truck ? QStringLiteral("lWWW") : QStringLiteral("lWWW1");
    // The two layouts give their named items different names, so each name used in here has to be
    // chosen by the same truck flag that chose the layout. The flag is captured by value and stays
    // with the stored callback.
    print.Special = [truck](TLayoutPrint& p, const TDataRows& header, const QString& fixId) {
        TQRCarFix1_F& form = TQRCarFix1_F::Create(p);
        form.QCarFix = header;
        form.Fix_ID = fixId;
        TReport& r = p.Report;
        // Reads the first header row; the commission has one header, however many detail rows
        // follow.
        auto field = [&header](const char* name) { return FieldText(header, 0, QString::fromLatin1(name)); };
        const QString km = TMVarsFormat::FormatNum(field("Car_KM"));
        static const TCommissionValue xValues[] = {
            {"lSendCar_Man", "SendCar_Man"}, {"lPost_Addr2", "Post_Addr"}, {"lTel1", "Tel"},       {"lGetCar_Man", "GetCar_Man"},
            {"lFix_No1", "Fix_No"},          {"lCar_No1", "Car_No"},       {"lCar_Type1", "Car_Type"}, {"lFixMode_Name", "FixMode_Name"},
            {"lSend_Man", "Send_Man"},       {"lWork_Man", "Work_Man"},    {"lCar_Color", "Car_Color"}, {"lEngine_No", "Engine_No"},
            {"lVIN_No", "VIN_No"},           {"lLive_Oil", "Live_Oil"}};
        static const TCommissionValue dValues[] = {
            {"lSendCar_Man1", "SendCar_Man"}, {"lPost_Addr", "Post_Addr"}, {"lTel", "Tel"},         {"lGetCar_Man1", "GetCar_Man"},
            {"lFix_No", "Fix_No"},            {"lCar_No", "Car_No"},       {"lCar_Type", "Car_Type"}, {"lFixMode_Name1", "FixMode_Name"},
            {"lSend_Man1", "Send_Man"},       {"lWork_Man1", "Work_Man"},  {"lGoCar_Date", "GoCar_Date"},
            {"lReturn_Date", "Return_Date"}};
        // The two tables differ in length and so in type; copying both into a QList gives the
        // conditional one common type to loop over.
        for (const TCommissionValue& v : truck ? QList<TCommissionValue>(std::begin(dValues), std::end(dValues))
                                               : QList<TCommissionValue>(std::begin(xValues), std::end(xValues)))
            p.setText(QString::fromLatin1(v.Label), field(v.Field));
        // Entries 0, 1 and 3 are printed as address, telephone and fax. A missing entry reads as
        // empty through value(), which leaves just the heading on paper.
        const QStringList own = RepairOwnUnit();
        if (truck) {
            p.setText(QStringLiteral("lCar_KM1"), km + QStringLiteral("  KM"));
            p.setText(QStringLiteral("lUpCar_Date1"), RepairReceiptTime(header));
            SetRepairRichText(p, QStringLiteral("lRemark"), {field("Remark")});
            p.setText(QStringLiteral("lPost_Addr3"), fix1Text("地址：") + own.value(0));
            p.setText(QStringLiteral("lService_Tel1"), fix1Text("电话：") + own.value(1));
            p.setText(QStringLiteral("lFax1"), fix1Text("传真：") + own.value(3));
            p.setText(QStringLiteral("lTitle"), TDBVarUnit::CurComUnit_Name + fix1Text("(卡车维修委托书)"));
        } else {
            p.setText(QStringLiteral("lCar_KM"), km + QStringLiteral("KM"));
            p.setText(QStringLiteral("lUpCar_Date"), RepairReceiptTime(header));
            p.setText(QStringLiteral("lGoCar_Date1"), fix1Text("进厂日期：") + field("GoCar_Date"));
            // Carriage returns go first, then the text is cut at line feeds: "a\r\nb" becomes the
            // lines "a" and "b". Without the removal the first line would keep a stray control
            // character.
            SetRepairRichText(p, QStringLiteral("lInnerFace"), field("InnerFace").remove(QLatin1Char('\r')).split(QLatin1Char('\n')));
            SetAccessoryMarks(p, field("FollowSlave"));
            p.setText(QStringLiteral("lPost_Addr1"), fix1Text("地址：") + own.value(0));
            p.setText(QStringLiteral("lService_Tel"), fix1Text("电话：") + own.value(1));
            p.setText(QStringLiteral("lFax"), fix1Text("传真：") + own.value(3));
            p.setText(QStringLiteral("lTitle1"), TDBVarUnit::CurComUnit_Name + fix1Text("(机动车维修委托书)"));
        }
        // Read back from the item after the branch above has put the unit's name into it; taken
        // earlier, the print would carry the layout's default title.
        p.PrinterTitle = r.item(truck ? QStringLiteral("lTitle") : QStringLiteral("lTitle1"))->Text;
        SetRepairRichText(p, truck ? QStringLiteral("lTailD") : QStringLiteral("lTail3"), {p.Choices.eTail});
        const QString feeSum = truck ? QStringLiteral("lWorkFeeSum_D") : QStringLiteral("lWorkFeeSum_X");
        if (p.Choices.cbPrnWorkFee) {
            p.setText(feeSum, RepairFeeText(RepairFeeSum(fixId)));
        } else if (truck) {
            // Without the fee, the remark column moves left into the fee's place. The positions
            // come from the rules, so they are read before QRShape22 is moved out below. QRShape5
            // stays as the border: if it stands at 516, the remark cell starts at 518.
            r.item(QStringLiteral("QRLabel44"))->Left = r.item(QStringLiteral("QRShape22"))->Left - 10;
            r.item(QStringLiteral("QRDBText8"))->Left = r.item(QStringLiteral("QRShape5"))->Left + 2;
            MoveRepairItemsOut(r, {QStringLiteral("QRDBText11"), QStringLiteral("QRLabel3"), QStringLiteral("QRShape6"),
                                   QStringLiteral("QRShape22"), feeSum});
        } else {
            // The same move for the car layout, under its own item names; here the heading lines
            // up with QRShape107 itself, with no offset, and QRShape106 stays.
            r.item(QStringLiteral("QRLabel91"))->Left = r.item(QStringLiteral("QRShape107"))->Left;
            r.item(QStringLiteral("QRDBText4"))->Left = r.item(QStringLiteral("QRShape106"))->Left + 2;
            MoveRepairItemsOut(r, {feeSum, QStringLiteral("QRDBText12"), QStringLiteral("QRLabel4"), QStringLiteral("QRShape84"),
                                   QStringLiteral("QRShape107")});
        }
        BindPrint(r, {truck ? QStringLiteral("QRLabel15") : QStringLiteral("QRLabel147")}, &RecordNumberPrint);
        // Bound whether or not the fee is printed; without it the cell has already been moved out.
        BindPrint(r, {truck ? QStringLiteral("QRDBText11") : QStringLiteral("QRDBText12")}, &RepairAmountPlainPrint);
        if (truck)
            RepairStretch(p, QStringLiteral("QRBand2"), {QStringLiteral("QRBand1"), QStringLiteral("QRBand4"), QStringLiteral("QRBand3")});
        else
            RepairStretch(p, QStringLiteral("DetailBand2"),
                          {QStringLiteral("PageHeaderBand1"), QStringLiteral("TitleBand1"), QStringLiteral("SummaryBand1")});
        return true;
    };
    RunRepairPrint(print, c, baseSql, number);
}

void PrintFixStyle4(const PrintChoices& c, const QString& baseSql, const QString& number)
{
    TRepairPrint print;
    print.Row.Builder = QStringLiteral("TDBVar.PrintFixStyle4");
    print.Row.Layout = &QuickRepSGDLayout;
    print.Row.BrandLabel = QStringLiteral("lWWW2");
    // The header values are listed as label and field because they print unchanged beside their
    // headings. The date is the plain UpCar_Date field here, not the text RepairReceiptTime makes
    // for the commissions.
    print.Row.Captions = {{QStringLiteral("lPost_Addr4"), QString(), QStringLiteral("Post_Addr")},
                          {QStringLiteral("lSendCar_Man2"), QString(), QStringLiteral("SendCar_Man")},
                          {QStringLiteral("lTel2"), QString(), QStringLiteral("Tel")},
                          {QStringLiteral("lCar_No2"), QString(), QStringLiteral("Car_No")},
                          {QStringLiteral("lCar_Type2"), QString(), QStringLiteral("Car_Type")},
                          {QStringLiteral("lFix_No2"), QString(), QStringLiteral("Fix_No")},
                          {QStringLiteral("lUpCar_Date2"), QString(), QStringLiteral("UpCar_Date")}};
    print.ConsignedOnly = true;
    print.Special = [](TLayoutPrint& p, const TDataRows& header, const QString& fixId) {
        TQRCarFix1_F& form = TQRCarFix1_F::Create(p);
        form.QCarFix = header;
        form.Fix_ID = fixId;
        p.setText(QStringLiteral("lTitle2"), p.Choices.eTitleCarFix);
        // Taken after setText, so the printer title follows the title from the choices.
        p.PrinterTitle = p.Report.item(QStringLiteral("lTitle2"))->Text;
        BindPrint(p.Report, {QStringLiteral("QRLabel2")}, &RecordNumberPrint);
        // Names the bands of this layout, QRBand9 being the detail, and passes false where the
        // commissions leave the last argument at its default.
        RepairStretch(p, QStringLiteral("QRBand9"), {QStringLiteral("QRBand5"), QStringLiteral("PageFooterBand2")}, false);
        return true;
    };
    RunRepairPrint(print, c, baseSql, number);
}

} // namespace printing
