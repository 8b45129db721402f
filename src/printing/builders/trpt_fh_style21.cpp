// Sales-out styles 21 (提货人), 22 (审核人), 23 (换行), 24 (合格) and 29 (注册证): members of the
// delivery layout form's sales-out family, each a column table and its header and footer labels.
#include "printing/builders/trpt_fh_member.h"

#include "core/tsyspara.h"

namespace printing {

namespace {

using Cell = TMemberCell;
using Fig = TMemberFigure;

// A column of a member: cell "l" + field + "_NN" unless named.
TMemberColumn m21Col(int style, const char* heading, const char* field, double edge, Cell kind = Cell::Label,
                     Qt::Alignment align = Qt::AlignLeft, double size = 0)
{
    // The field gives both the cell's name and its value: Batch_No in style 21 becomes
    // lBatch_No_21. Helpers that need another value replace it afterwards and keep the name. Edge
    // is the right side of the column in pixels; its left side is the edge of the column before,
    // so a column list has to run in ascending edges.
    TMemberColumn c;
    c.Heading = QString::fromUtf8(heading);
    // The character pointer belongs to temporaries that live only until the end of this statement,
    // so it must not be stored.
    c.Cell = MemberName(qPrintable(QStringLiteral("l") + QString::fromLatin1(field)), style);
    c.Edge = edge;
    c.Value = MemberText(field);
    c.Kind = kind;
    // Vertical centring is added here, so callers pass only the horizontal alignment.
    c.Align = align | Qt::AlignVCenter;
    c.FontSize = size;
    return c;
}

// Replaces the plain field text of a finished column with a computed value and marks which figure
// it carries. Like m21Shrink it takes and returns the column by value, so the helpers can be
// nested around m21Col.
TMemberColumn m21Figure(TMemberColumn c, TMemberValue value, Fig figure)
{
    c.Value = std::move(value);
    c.Figure = figure;
    return c;
}

TMemberColumn m21Shrink(TMemberColumn c, int limit)
{
    c.ShrinkLimit = limit;
    return c;
}

TMemberColumn m21LineNo(int style, double edge)
{
    // RowNo serves only to name the cell; the value read from that field is replaced by the line
    // number.
    TMemberColumn c = m21Col(style, "序号", "RowNo", edge, Cell::Label, Qt::AlignHCenter);
    c.Value = MemberLineNo();
    return c;
}

// Quantity, price and amount: right-aligned on styles 21 and 22, centred at 10 pt on the wide styles.
TMemberColumn m21Num(int style, double edge, bool wide)
{
    // The wide flag decides alignment and font together: centred at 10 pt, or right-aligned with
    // size 0, which asks for no size of its own. Styles 24 and 29 pass true as well as style 23.
    return m21Figure(m21Col(style, "数量", "PerOut_Num", edge, Cell::Label, wide ? Qt::AlignHCenter : Qt::AlignRight, wide ? 10 : 0),
                     MemberQuantity(), Fig::Num);
}
TMemberColumn m21Price(int style, double edge, bool wide)
{
    // The unit price is marked None, unlike quantity and amount, because adding up unit prices
    // gives no useful figure.
    return m21Figure(m21Col(style, "单价", "Out_UnitPrice", edge, Cell::Label, wide ? Qt::AlignHCenter : Qt::AlignRight, wide ? 10 : 0),
                     MemberPrice("Out_UnitPrice"), Fig::None);
}
TMemberColumn m21Amt(int style, double edge, bool wide)
{
    return m21Figure(m21Col(style, "金额", "CurOut_Amt", edge, Cell::Label, wide ? Qt::AlignHCenter : Qt::AlignRight, wide ? 10 : 0),
                     MemberPrice("CurOut_Amt"), Fig::Amt);
}
TMemberColumn m21Unit(int style, const char* heading, double edge)
{
    return m21Col(style, heading, "MaterialUnit_Name", edge, Cell::Label, Qt::AlignHCenter);
}

// Unit, quantity, price and amount side by side.
QList<TMemberColumn> m21Figures(int style, double unit, double num, double price, double amount, bool wide)
{
    // The order is fixed, and callers pass the four right edges in the same order. Style 24 keeps
    // its amount apart from the price and therefore builds these columns one by one.
    return {m21Unit(style, "单 位", unit), m21Num(style, num, wide), m21Price(style, price, wide), m21Amt(style, amount, wide)};
}

// The header and footer lines of styles 22 and 23 (the wide one on 747 px with taller lines).
void m21AuditorLabels(TMemberStyle& s, bool wide)
{
    // Read from the style, so the caller has to set Style before calling; every label name below
    // ends in this number.
    const int n = s.Style;
    const double w = wide ? 747 : 830, step = wide ? 20 : 17, top = wide ? 30 : 26;
    // Three columns as shares of the width, so one set of formulas serves both papers. At 830 px
    // they start at 2, 298.8 and 564.4. The first label, 292.8 px wide, ends 4 px before the
    // second column, and the last one ends 2 px before the right edge.
    const double c2 = w * 0.36, c3 = w * 0.68;
    s.Head = {MemberPlaceAt("lClient_NameOut", n, 2, top, c2 - 6), MemberPlaceAt("lTel", n, c2, top, c3 - c2 - 6),
              MemberPlaceAt("lPerOut_DateOut", n, c3, top, w - c3 - 2),
              MemberPlaceAt("lPost_Addr", n, 2, top + step, c2 - 6), MemberPlaceAt("lTrafficMode_Name", n, c2, top + step, c3 - c2 - 6),
              MemberPlaceAt("lOutBase_NoOut", n, c3, top + step, w - c3 - 2),
              MemberPlaceAt("llinkMan_Name", n, 2, top + 2 * step, w * 0.2), MemberPlaceAt("lOutRemark", n, w * 0.2 + 4, top + 2 * step, w * 0.22),
              MemberPlaceAt("lCo_Seller", n, w * 0.44, top + 2 * step, w * 0.16),
              MemberPlaceAt("loBizType_Name", n, w * 0.61, top + 2 * step, w * 0.2),
              MemberPlaceAt("QRSysData2", n, w * 0.82, top + 2 * step, w * 0.09), MemberPlaceAt("lOutPageCount", n, w * 0.91, top + 2 * step, w * 0.09 - 2)};
    // Page number and page count are picked from the end of the list, so they must remain its last
    // two entries. Aligned towards each other, they meet at 0.91 of the width, about 755 px on the
    // narrow form.
    s.Head.last().Align = Qt::AlignLeft;
    s.Head[s.Head.size() - 2].Align = Qt::AlignRight;
    s.Captions = {MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"), MemberCaption("lTel", n, "电话：", "Tel"),
                  MemberCaption("lPerOut_DateOut", n, "开单日期：", "PerOut_Date"), MemberCaption("lPost_Addr", n, "地址：", "Post_Addr"),
                  MemberCaption("lTrafficMode_Name", n, "发货方式：", "TrafficMode_Name"),
                  MemberCaption("lOutBase_NoOut", n, "单据编号：", "OutBase_No"),
                  MemberCaption("llinkMan_Name", n, "联系人：", "linkMan_Name"), MemberCaption("lOutRemark", n, "备注：", "OutRemark"),
                  MemberCaption("loBizType_Name", n, "销售类型：", "oBizType_Name"),
                  MemberCaption("lHandleMan", n, "制单人：", "Out_Name"), MemberCaption("lCheck_Man", n, "审核人：", "Check_Man"),
                  MemberCaption("lKeep_Man", n, "库管：", "Keep_Man")};
    // The signature line is divided in fifths of the width: at 830 px a fifth is 166, so the
    // second label starts at 249 and the last one ends near 822, inside the border.
    const double f = w / 5;
    s.Foot = {MemberPlaceAt("lComTel", n, 2, 40, f * 1.4), MemberPlaceAt("lHandleMan", n, f * 1.5, 40, f * 0.9),
              MemberPlaceAt("lCheck_Man", n, f * 2.45, 40, f * 0.9), MemberPlaceAt("lKeep_Man", n, f * 3.4, 40, f * 0.8),
              MemberPlaceAt("lSignMan", n, f * 4.25, 40, f * 0.7, QStringLiteral("签收人："))};
    s.OwnPhone = TOwnPhone::Tel;
    // Lies below the signature line at 40, so what follows does not run into it. A second
    // signature line would need a larger value, as in style 29.
    s.TailTop = 60;
}

// Styles 22 and 23: the same captions and column order, the wide one wrapping every text cell.
TMemberStyle m21Auditor(int n, bool wide)
{
    TMemberStyle s;
    // Has to come before m21AuditorLabels, which takes the number for its label names from here.
    s.Style = n;
    s.Columns = MemberListB();
    m21AuditorLabels(s, wide);
    // Eleven right edges for eleven columns, taken by index below; the last one equals the form
    // width used in m21AuditorLabels, 747 or 830. Adding a column means adding an edge to both
    // lists and moving the indexes after it.
    const QList<double> e = wide ? QList<double>{29, 177, 250, 328, 347, 380, 468, 545, 623, 688, 747}
                                 : QList<double>{29, 217, 315, 394, 413, 446, 534, 611, 703, 777, 830};
    // Only batch number and expiry date depend on this; name, approval number, pattern and
    // manufacturer are rich text on both forms.
    const Cell text = wide ? Cell::RichText : Cell::Label;
    const Qt::Alignment a = wide ? Qt::AlignHCenter : Qt::AlignLeft;
    TMemberColumn name = MemberGoods(m21Col(n, "", "Material_Name", e[1], Cell::RichText, a), MemberName("QRLabel152", n), "名称");
    name.Value = MemberText("Material_Name", false);
    s.Cols = {m21LineNo(n, e[0]), name, m21Col(n, "批准文号", "Authorize_No", e[2], Cell::RichText, a),
              m21Col(n, "规格型号", "Material_Pattern", e[3], Cell::RichText, a)};
    s.Cols += m21Figures(n, e[4], e[5], e[6], e[7], wide);
    // The expiry column of the narrow form is only 830 - 777 = 53 px wide, hence 9 pt there; the
    // wide form sets no size here.
    s.Cols << m21Col(n, "生产厂家", "Create_Addr", e[8], Cell::RichText, a) << m21Col(n, "批号", "Batch_No", e[9], text, a)
           << m21Col(n, "有效期至", "Valid_Date", e[10], text, a, wide ? 0 : 9);
    if (wide) {
        s.setPaper(220, 153.19, 124, 37, 119, 33);
        s.HeadingHeight = 34;
        s.FigureSize = 10;
        // Page length by number of rows. One more row takes about 10 mm here, as from 89 for 2
        // rows to 99 for 3, against about 6.4 mm on the narrow form, whose rows are lower.
        s.Lengths = {{2, 89}, {3, 99}, {4, 109}, {5, 119}, {6, 129}, {7, 139}, {8, 149}, {10, 169}, {14, 208}, {15, 218}, {16, 228}, {17, 237}};
    } else {
        s.setPaper(241, 92, 102, 24, 119);
        s.Lengths = {{2, 77}, {3, 83}, {4, 90}, {5, 96}, {6, 103}, {7, 109}, {8, 115}, {10, 127}, {14, 153}, {15, 160}, {16, 166}, {17, 172}};
        // One limit per column in list order, with 0 for line number, unit and figures. The nine
        // entries reach as far as the manufacturer; batch number and expiry date keep their
        // default. Inserting a column before these shifts the limits onto the wrong ones.
        const QList<int> limits = {0, 16, 16, 12, 0, 0, 0, 0, 16};
        for (int i = 0; i < limits.size(); ++i)
            s.Cols[i].ShrinkLimit = limits[i];
    }
    return s;
}

// Style 21's options: the ticket number hidden, the customer's address and telephone, the
// approval number moved to the last column, the self-defined number heading.
bool m21Options(TLayoutPrint& p)
{
    // Works on the finished report and finds items by the names the member's tables gave them, so
    // a renamed cell, heading or edge in OutMember21 has to be followed here. It has no failing
    // case and returns true each time.
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    auto item = [&](const char* name) { return r.item(QString::fromLatin1(name)); };
    // The column is declared without heading text and gets it here, from the same setting that
    // chooses its value, so heading and number agree.
    p.setText(QStringLiteral("QRLabel36_21"), SysPara.PrnSelfDefNo == QLatin1String("Y") ? QStringLiteral("编  号")
                                                                                          : SysPara.GoodsTitle + QStringLiteral("编号"));
    if (c.cbHideOutNo)
        p.moveOut(QStringLiteral("lInvoice_No_21"));
    if (!c.cbViewClientAddrTel) {
        TReportItem* client = item("lClient_NameOut_21");
        const TReportItem* addr = item("lPost_Addr_21");
        // The client's name moves down into the place of the address, from 26 to 44 as designed.
        // The address position is read before that label is moved out, since moving it out changes
        // where it stands.
        client->Left = addr->Left;
        client->Top = addr->Top;
        p.moveOut(QStringLiteral("lTel_21"));
        p.moveOut(QStringLiteral("lPost_Addr_21"));
    }
    if (c.cbAuthorNoEnd) {
        // Batch number and approval number change places. The batch goes into the column from 221
        // to 320 that the approval number leaves, while expiry date and approval number share the
        // space from 703 to 830 at the end.
        item("lBatch_No_21")->Left = 222;
        item("lHead_lBatch_No_21")->Left = 245;
        item("lValid_Date_21")->Left = 705;
        item("lHead_lValid_Date_21")->Left = 703;
        // The header and detail rules carry their designed edge, 777, in their names. Moved to
        // 750, they leave 47 px for the expiry date and 80 px for the approval number. Changing
        // the edge 777 in OutMember21 would change these names too.
        item("lRuleH777_21")->Left = 750;
        item("lRuleD777_21")->Left = 750;
        TReportItem* authorize = item("lAuthorize_No_21");
        authorize->Left = 752;
        authorize->Width = 78;
        TReportItem* heading = item("lHead_lAuthorize_No_21");
        heading->Left = 766;
        // Ends 2 px before the right border: 766 + 62 = 828.
        heading->Width = 830 - 766 - 2;
    }
    return true;
}

} // namespace

TMemberStyle OutMember21()
{
    const int n = 21;
    TMemberStyle s;
    s.Style = n;
    s.Columns = MemberListA();
    // About 6.4 mm for one more row, from 73 mm for 2 rows to 169 mm for 17. The row counts 9 and
    // 11 to 13 have no entry.
    s.Lengths = {{2, 73}, {3, 79}, {4, 85}, {5, 92}, {6, 99}, {7, 105}, {8, 111}, {10, 124}, {14, 150}, {15, 157}, {16, 163}, {17, 169}};
    s.Head = {MemberPlaceAt("QRSysData2", n, 670, 4, 80), MemberPlaceAt("lOutPageCount", n, 752, 4, 76),
              MemberPlaceAt("lClient_NameOut", n, 2, 26, 330), MemberPlaceAt("lTel", n, 340, 26, 220),
              MemberPlaceAt("lOutBase_NoOut", n, 570, 26, 258),
              MemberPlaceAt("lPost_Addr", n, 2, 44, 330), MemberPlaceAt("lPerOut_DateOut", n, 340, 44, 220),
              MemberPlaceAt("lInvoice_No", n, 570, 44, 258)};
    // By position: entry 0 is the page number, ending at 750 just before the page count at 752. A
    // label put in front of it would take over this alignment.
    s.Head[0].Align = Qt::AlignRight;
    s.Captions = {MemberCaption("lPerOut_DateOut", n, "开单日期：", "PerOut_Date"),
                  MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"),
                  MemberCaption("lOutBase_NoOut", n, "单据编号：", "OutBase_No"), MemberCaption("lInvoice_No", n, "票据号：", "Invoice_No"),
                  MemberCaption("lTel", n, "客户电话：", "Tel"), MemberCaption("lPost_Addr", n, "客户地址：", "Post_Addr"),
                  MemberCaption("lHandleMan", n, "经办人：", "Out_Name")};
    s.Foot = {MemberPlaceAt("lCo_Seller", n, 110, 40, 200), MemberPlaceAt("lHandleMan", n, 330, 40, 200),
              MemberPlaceAt("lPickMan", n, 550, 40, 200, QStringLiteral("提货人："))};
    s.TailTop = 60;
    TMemberColumn no = m21Col(n, "", "Material_ID", 55);
    no.HeadingName = QStringLiteral("QRLabel36_21");
    // Evaluated for each row, so the setting is read while printing. Styles 22 and 23 show a line
    // number in this place, and style 24 always prints Material_ID.
    no.Value = [](const TLayoutPrint& p, int row) {
        return p.text(SysPara.PrnSelfDefNo == QLatin1String("Y") ? QStringLiteral("SelfDef_No") : QStringLiteral("Material_ID"), row);
    };
    s.Cols = {no, m21Shrink(MemberGoods(m21Col(n, "", "Material_Name", 221, Cell::RichText), QStringLiteral("QRLabel152_21"), "名称"), 23),
              m21Shrink(m21Col(n, "批准文号", "Authorize_No", 320, Cell::RichText), 19),
              m21Shrink(MemberGoods(m21Col(n, "", "Material_Pattern", 394, Cell::RichText), QStringLiteral("QRLabel153_21"), "规格"), 16)};
    s.Cols += m21Figures(n, 413, 446, 534, 611, false);
    // The edges 703, 777 and 830 are relied on by m21Options, which moves batch number, expiry
    // date and approval number by fixed pixels.
    s.Cols << m21Shrink(m21Col(n, "生产厂家", "Create_Addr", 703, Cell::RichText), 19) << m21Col(n, "产品批号", "Batch_No", 777)
           << m21Col(n, "有效期至", "Valid_Date", 830, Cell::Label, Qt::AlignLeft, 9);
    s.Special = [](TLayoutPrint& p, TRpt_FH_F&) { return m21Options(p); };
    return s;
}

TMemberStyle OutMember22() { return m21Auditor(22, false); }

TMemberStyle OutMember23() { return m21Auditor(23, true); }

TMemberStyle OutMember24()
{
    const int n = 24;
    TMemberStyle s;
    s.Style = n;
    s.Columns = MemberListB();
    s.setPaper(262.5, 153.19, 124, 37, 119, 33);
    s.HeadingHeight = 34;
    // This style has no salesman label among its head and foot places, so no seller rule is
    // applied to it.
    s.Seller = TSellerRule::None;
    s.Lengths = {{2, 89}, {3, 99}, {4, 109}, {5, 119}, {6, 129}, {7, 139}, {8, 149}, {10, 169}, {14, 208}, {15, 218}, {16, 228}, {17, 237}};
    s.Head = {MemberPlaceAt("lClient_NameOut", n, 2, 34, 420), MemberPlaceAt("lTel", n, 430, 34, 240),
              MemberPlaceAt("lPerOut_DateOut", n, 680, 34, 228),
              MemberPlaceAt("lOutBase_NoOut", n, 2, 56, 420), MemberPlaceAt("QRSysData2", n, 680, 56, 100),
              MemberPlaceAt("lOutPageCount", n, 782, 56, 126)};
    // Entry 4 is the page number, which ends at 780, next to the page count at 782.
    s.Head[4].Align = Qt::AlignRight;
    s.Captions = {MemberCaption("lPerOut_DateOut", n, "开票日期：", "PerOut_Date"),
                  MemberCaption("lOutBase_NoOut", n, "单据编号：", "OutBase_No"),
                  MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"), MemberCaption("lTel", n, "电话：", "Tel"),
                  MemberCaption("lCheck_Man", n, "复核员：", "Check_Man"), MemberCaption("lHandleMan", n, "经办人：", "Out_Name")};
    s.Foot = {MemberPlaceAt("lPayee", n, 40, 40, 200, QStringLiteral("收款员：")),
              MemberPlaceAt("lSender", n, 260, 40, 200, QStringLiteral("发货员：")), MemberPlaceAt("lCheck_Man", n, 480, 40, 200),
              MemberPlaceAt("lHandleMan", n, 700, 40, 200)};
    s.TailTop = 60;
    const Qt::Alignment c = Qt::AlignHCenter;
    TMemberColumn no = MemberGoods(m21Col(n, "", "Material_ID", 75, Cell::Label, c), QStringLiteral("QRLabel36_24"), "编号");
    // Replaces the plain field text with a variant of it; the self-defined number setting has no
    // part in this style.
    no.Value = MemberText("Material_ID", false);
    s.Cols = {no, MemberGoods(m21Col(n, "", "Material_Name", 241, Cell::RichText, c), QStringLiteral("QRLabel152_24"), "名称"),
              m21Col(n, "生产企业", "Create_Addr", 394, Cell::RichText, c),
              m21Col(n, "规格型号", "Material_Pattern", 514, Cell::RichText, c),
              m21Unit(n, "单 位", 533), m21Num(n, 566, true), m21Price(n, 653, true),
              m21Col(n, "批号", "Batch_No", 718, Cell::RichText, c), m21Col(n, "有效期至", "Valid_Date", 782, Cell::RichText, c),
              m21Amt(n, 870, true),
              m21Figure(m21Col(n, "合格", "Quality", 911, Cell::Label, c), MemberFixed(QStringLiteral("合格")), Fig::None)};
    return s;
}

TMemberStyle OutMember29()
{
    const int n = 29;
    TMemberStyle s;
    s.Style = n;
    s.Columns = MemberListC();
    s.setPaper(219.87, 82.81, 102, 35, 124, 31);
    s.SellerCaption = QStringLiteral("业务员：");
    s.OwnPhone = TOwnPhone::TelFax;
    s.Lengths = {{2, 82}, {3, 92}, {4, 101}, {5, 111}, {6, 121}, {7, 131}, {8, 141}, {10, 161}, {14, 200}, {15, 210}, {16, 220}, {17, 229}};
    s.Head = {MemberPlaceAt("lClient_NameOut", n, 2, 26, 500),
              MemberPlaceAt("lPost_Addr", n, 2, 43, 330), MemberPlaceAt("lTel", n, 340, 43, 200), MemberPlaceAt("lPerOut_DateOut", n, 550, 43, 195),
              MemberPlaceAt("llinkMan_Name", n, 2, 60, 200), MemberPlaceAt("lCo_Seller", n, 210, 60, 150),
              MemberPlaceAt("lOutBase_NoOut", n, 370, 60, 180), MemberPlaceAt("QRSysData2", n, 555, 60, 80),
              MemberPlaceAt("lOutPageCount", n, 637, 60, 108)};
    // Entry 7 is the page number, ending at 635, with the page count starting at 637. Any change
    // to the order of the list has to keep this index in step.
    s.Head[7].Align = Qt::AlignRight;
    s.Captions = {MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"), MemberCaption("lPost_Addr", n, "地址：", "Post_Addr"),
                  MemberCaption("lTel", n, "电话：", "Tel"), MemberCaption("lPerOut_DateOut", n, "发货日期：", "PerOut_Date"),
                  MemberCaption("llinkMan_Name", n, "联系人：", "linkMan_Name"),
                  MemberCaption("lOutBase_NoOut", n, "单据编号：", "OutBase_No"), MemberCaption("lOutRemark", n, "", "OutRemark"),
                  MemberCaption("lCheck_Man", n, "审核人：", "Check_Man")};
    s.Foot = {MemberPlaceAt("lRemarkCaption", n, 2, 40, 36, QStringLiteral("备注")), MemberPlaceAt("lOutRemark", n, 40, 40, 705),
              MemberPlaceAt("lComTel", n, 2, 58, 360), MemberPlaceAt("lKeep_Man", n, 370, 58, 370),
              MemberPlaceAt("lCheck_Man", n, 2, 76, 200), MemberPlaceAt("lDeliver", n, 250, 76, 200, QStringLiteral("配送人：")),
              MemberPlaceAt("lSignMan", n, 500, 76, 200, QStringLiteral("签收人："))};
    // The foot has three lines, at 40, 58 and 76, so the tail starts one more step of 18 lower, at
    // 94.
    s.TailTop = 94;
    const Qt::Alignment c = Qt::AlignHCenter;
    s.Cols = {m21LineNo(n, 29), MemberGoods(m21Col(n, "", "Material_Name", 177, Cell::RichText, c), QStringLiteral("QRLabel152_29"), "名称"),
              m21Col(n, "规格", "Material_Pattern", 258, Cell::RichText, c), m21Unit(n, "单位", 288), m21Num(n, 324, true),
              m21Price(n, 373, true), m21Amt(n, 426, true),
              m21Col(n, "厂家", "Create_Addr", 496, Cell::RichText, c), m21Col(n, "批号", "Batch_No", 554, Cell::RichText, c),
              m21Col(n, "有效期", "Valid_Date", 609, Cell::RichText, c), m21Col(n, "批准文号", "Authorize_No", 682, Cell::RichText, c),
              m21Col(n, "注册证效期", "CertValidDate", 747, Cell::RichText, c)};
    s.Special = [](TLayoutPrint& p, TRpt_FH_F&) {
        // One label joins the names of two people from two fields, which a caption entry with its
        // single field cannot do. The label therefore has a place in the foot but no entry in
        // Captions.
        p.setText(QStringLiteral("lKeep_Man_29"), QStringLiteral("制单人：") + p.text(QStringLiteral("Out_Name")) +
                                                      QStringLiteral(" 库管：") + p.text(QStringLiteral("Keep_Man")));
        return true;
    };
    return s;
}

// Each printer builds its style table afresh and passes it on with the choices and document
// number. The second argument, the base SQL, is unnamed and has no effect on the result.
void PrintOutStyle21(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember21(), c, docNo); }
void PrintOutStyle22(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember22(), c, docNo); }
void PrintOutStyle23(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember23(), c, docNo); }
void PrintOutStyle24(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember24(), c, docNo); }
void PrintOutStyle29(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember29(), c, docNo); }

} // namespace printing
