// Sales-out styles 25 (件数), 26 (发货仓库), 27 (配送) and 28 (含税): the wide members of the delivery
// layout form's sales-out family, each a column table and its header and footer labels.
#include "printing/builders/trpt_fh_style25.h"

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

using Cell = TMemberCell;
using Fig = TMemberFigure;

// A label at its place: a caption from the first line, a fixed text, or one the builder fills.
TMemberPlace m25Place(const char* base, int style, double left, double top, double width, const char* text = "")
{
    // An omitted text leaves the label blank for a later step to fill. lClient_NameOut, for
    // instance, is placed without words and gets them from the style's Captions, while lSender
    // carries its "发货员：" from here.
    return MemberPlaceAt(base, style, left, top, width, QString::fromUtf8(text));
}

// A text cell: a centred rich text that wraps; cell "l" + field + "_NN" unless named.
TMemberColumn m25Text(int style, const char* heading, const char* field, double edge, const char* cell = nullptr)
{
    TMemberColumn c;
    c.Heading = QString::fromUtf8(heading);
    // With no cell name given, "Batch_No" becomes the base "lBatch_No". The joined string and its
    // qPrintable bytes are temporaries that live until this full statement ends, so the call has
    // to stay inside it; keeping the pointer in a variable first would leave it dangling. Callers
    // that pass an empty field must name the cell, or the base would be just "l".
    c.Cell = MemberName(cell ? cell : qPrintable(QStringLiteral("l") + QString::fromLatin1(field)), style);
    // Edge is the column's right border counted from the left of the band, not its width. In style
    // 25 a column ending at 75 followed by one ending at 241 makes the second 166 px wide.
    c.Edge = edge;
    // For callers that pass an empty field this value is a placeholder, which m25Figure and
    // m25Fixed replace before the column is used.
    c.Value = MemberText(field);
    c.Kind = Cell::RichText;
    c.Align = Qt::AlignHCenter | Qt::AlignVCenter;
    return c;
}
// A centred label (unit, line number, a fixed word).
TMemberColumn m25Label(TMemberColumn c)
{
    // Works on a copy and changes the kind alone, so heading, edge, value and the centred
    // alignment set by m25Text stay as they were.
    c.Kind = Cell::Label;
    return c;
}
// A figure: a right-aligned label at 10 pt, its sums under it in the footer.
TMemberColumn m25Figure(int style, const char* heading, const char* cell, double edge, TMemberValue value, Fig figure)
{
    // The text column supplies name, heading and edge; its placeholder value, centred alignment
    // and font size are then overridden, so these assignments must come after the call.
    TMemberColumn c = m25Label(m25Text(style, heading, "", edge, cell));
    c.Value = std::move(value);
    c.Align = Qt::AlignRight | Qt::AlignVCenter;
    c.FontSize = 10;
    // The figure kind picks which running sum the column feeds. Fig::None marks a column whose
    // total would mean nothing, such as the unit price.
    c.Figure = figure;
    return c;
}
TMemberColumn m25Value(TMemberColumn c, TMemberValue value)
{
    // Swaps the value source of a finished column. The field given to m25Text then matters just
    // for the cell's name, which is how joined texts and line numbers keep a normal label name.
    c.Value = std::move(value);
    return c;
}
// The goods number untrimmed, a centred label at 10 pt under the goods word's heading.
TMemberColumn m25GoodsNo(int style, double edge, const char* word)
{
    // The heading is passed empty because the goods word and the heading label's name go to
    // MemberGoods instead. The value is set again on the next line, after the wrapping calls, so
    // the untrimmed reading is the one that stands.
    TMemberColumn c = MemberGoods(m25Label(m25Text(style, "", "Material_ID", edge)), MemberName("lMateID", style), word);
    c.Value = MemberText("Material_ID", false);
    c.FontSize = 10;
    return c;
}

// Quantity, price and amount of styles 25 to 27.
QList<TMemberColumn> m25Figures(int style, double num, double price, double amount)
{
    // The three edges must rise in this order and continue from the column before them. Quantity
    // and amount are summed; the price is not.
    return {m25Figure(style, "数量", "lPerOut_Num", num, MemberQuantity(), Fig::Num),
            m25Figure(style, "单价", "lOut_UnitPrice", price, MemberPrice("Out_UnitPrice"), Fig::None),
            m25Figure(style, "金额", "lCurOut_Amt", amount, MemberPrice("CurOut_Amt"), Fig::Amt)};
}
TMemberColumn m25Pieces(int style, double edge) { return m25Figure(style, "件数", "lJian_Num", edge, MemberPieces(), Fig::Pieces); }
TMemberColumn m25Unit(int style, const char* heading, double edge)
{
    // The heading is a parameter because the styles space it differently ("单 位" or "单位"), while
    // the field and therefore the cell name stay the same.
    return m25Label(m25Text(style, heading, "MaterialUnit_Name", edge));
}
TMemberColumn m25Fixed(int style, const char* heading, const char* cell, double edge, const char* word)
{
    // The word does not depend on the row, so the empty field is harmless here: the value it makes
    // is replaced at once by the fixed word.
    return m25Value(m25Text(style, heading, "", edge, cell), MemberFixed(QString::fromUtf8(word)));
}

// List D (payment mode, storage location, dosage form) and list E (the tax rate too).
QStringList m25ListD()
{
    // Works on a copy of list B and places each new name right behind a known one. indexOf gives
    // -1 for a name it does not find, and the + 1 turns that into position 0, so a renamed anchor
    // would move the new column to the front without any error.
    QStringList d = MemberListB();
    d.insert(d.indexOf(QStringLiteral("OutBase_No")) + 1, QStringLiteral("AmtMode_Name"));
    d.insert(d.indexOf(QStringLiteral("Create_Addr")) + 1, QStringLiteral("Ware_No"));
    // Looks for the Ware_No inserted by the line above, so the two lines cannot be swapped. The
    // result runs Create_Addr, Ware_No, ReagentType_Name.
    d.insert(d.indexOf(QStringLiteral("Ware_No")) + 1, QStringLiteral("ReagentType_Name"));
    return d;
}
QStringList m25ListE()
{
    QStringList e = m25ListD();
    // Builds on the AmtMode_Name that list D added, giving OutBase_No, AmtMode_Name, Out_Tax.
    e.insert(e.indexOf(QStringLiteral("AmtMode_Name")) + 1, QStringLiteral("Out_Tax"));
    return e;
}

// The shape the four share: 88 px header with the headings at its foot, rows 37 px with wrapping
// cells 33 px high, figures at 10 pt, the salesman a plain caption.
TMemberStyle m25Member(int style, double widthMm, double lengthMm, double footPx, const QMap<int, int>& lengths)
{
    // Sets the common values first; an OutMember function may then override them, as style 26 does
    // with Title, PageCount and TailTop. Changing a value here reaches the styles that do not
    // override it.
    TMemberStyle s;
    s.Style = style;
    // Style 28 needs the longer list because m28TaxPrice reads Out_Tax from the rows.
    s.Columns = style == 28 ? m25ListE() : m25ListD();
    s.setPaper(widthMm, lengthMm, 88, 37, footPx, 33);
    s.Lengths = lengths;
    s.Seller = TSellerRule::None;
    s.HeadingHeight = 22;
    s.FigureSize = 10;
    // The tail starts below the footer's signature labels, which styles 25, 27 and 28 place at 42.
    // A style that moves its signature line has to move this too.
    s.TailTop = 62;
    return s;
}

// Page length (mm) by rows per page 2 ... 17.
QMap<int, int> m25Lengths(const QList<int>& mm)
{
    // The two lists are paired by position, so the caller must give twelve lengths in this order.
    // For style 25, 2 rows give 79 mm, 10 rows 159 mm and 17 rows 227 mm. The keys 9 and 11 to 13
    // have no entry.
    static const QList<int> rows = {2, 3, 4, 5, 6, 7, 8, 10, 14, 15, 16, 17};
    QMap<int, int> m;
    for (int i = 0; i < rows.size(); ++i)
        m.insert(rows[i], mm.value(i));
    // A list shorter than the row counts does not fail: value(i) yields 0 past its end, so the
    // missing entries would become lengths of 0 mm.
    return m;
}

// The print date of the login (the business date chosen then), whatever the document's date.
QString m25LogDate() { return TMVarsFormat::LogDate; }

// Style 26's footer: the page amount in capital words and "￥：" + the page amount on its first
// line, in place of the subtotal and total rows.
void m26Footer(TReportDef& def)
{
    // Removes the two captions before any label is looked up, because erasing from the band's item
    // list shifts the items behind them and could leave earlier pointers on the wrong label.
    TReportBand* foot = def.band(QStringLiteral("PageFooterBand_26"));
    foot->Items.removeIf([](const TReportItem& i) {
        return i.Name == QLatin1String("lTotalCaption_26") || i.Name == QLatin1String("lBigCaption_26");
    });
    // The shared layout must already hold the three labels changed below, since their pointers are
    // used directly. Their names carry the style number and have to follow it.
    TReportItem* caption = def.item(QStringLiteral("lSubCaption_26"));
    caption->Text = QStringLiteral("本页合计人民币(大写)");
    caption->Width = 140;
    TReportItem* words = def.item(QStringLiteral("lOutBigAmt_26"));
    // The words run from 146 to 406 and so end 10 px before lSumAmtOut, which OutMember26 places
    // at 416 on the same line, top 2.
    words->Left = 146;
    words->Top = 2;
    words->Width = 260;
    // The header's document total at 14 pt.
    TReportItem* total = def.item(QStringLiteral("lTotalSumAmtOut_26"));
    // The taller label makes room for the 14 pt size that OutMember26 sets on the same label.
    total->Height = 24;
}

// Style 26's page figures: the capital words read the page that the "￥：" amount, printed after
// them in the band, then moves on from; the page number with the page count.
bool m26Rules(TLayoutPrint& p, TRpt_FH_F& form)
{
    TReport& r = p.Report;
    // The date is taken from the first row, as the rows belong to one document. A value that is no
    // valid date clears the label instead of leaving the bare words 年, 月 and 日.
    const QDate date = p.Rows.value(0, QStringLiteral("PerOut_Date")).toDate();
    p.setText(QStringLiteral("lPerOut_DateOut_26"),
              date.isValid() ? TMVarsFormat::YearText(date) + QStringLiteral("年") + TMVarsFormat::MonthText(date) +
                                   QStringLiteral("月") + TMVarsFormat::DayText(date) + QStringLiteral("日")
                             : QString());
    p.setText(QStringLiteral("lRptManOut_26"), QStringLiteral("制单：") + p.Choices.eRptMan);
    if (p.Capped)
        p.moveOut(QStringLiteral("lSumAmtOut_26"));
    // The print callbacks below run later, while pages are printed, so they hold a pointer to the
    // form and the form has to live until printing ends.
    TRpt_FH_F* f = &form;
    const QString amt = QStringLiteral("amt");
    // Reads the sum at AmtPageIdx without changing it. On the first page this and the callback
    // below both read index 0; the one below then sets it to 1 for the next page's words. Were the
    // labels to print in the other order, the words would show the following page's amount.
    BindPrint(r, {QStringLiteral("lOutBigAmt_26")}, [f, amt](TReport&, TReportItem&, QString& text) {
        const double amount = f->PageSums.page(amt, f->AmtPageIdx);
        // A page without an amount reads "零元整", as the members' totals do.
        text = amount == 0 && !PrnInfor.NonePrice ? QStringLiteral("零元整") : capitalsText(QString(), amount);
    });
    BindPrint(r, {QStringLiteral("lSumAmtOut_26")}, [f, amt](TReport&, TReportItem&, QString& text) {
        // The index moves on before the price setting is checked, so it keeps step with the pages
        // even when the amount is hidden.
        const double amount = f->PageSums.page(amt, f->AmtPageIdx++);
        text = PrnInfor.NonePrice ? QString() : QStringLiteral("￥：") + TMVarsFormat::FormatAmt(amount);
    });
    // The page count is read through the pointer when the label prints, not when the callback is
    // bound, so a count set in between is still picked up.
    BindPrint(r, {QStringLiteral("QRSysData2_26")}, [f](TReport& rep, TReportItem&, QString& text) {
        text = pageNumberText(3, rep.PageNumber(), f->PageCount);
    });
    return true;
}

// Style 27's distribution form: its own title whatever the dialog says, print date, delivering
// unit and the printing operator.
QString m27Title() { return SysPara.GoodsTitle + QStringLiteral("配送出库单"); }

bool m27Rules(TLayoutPrint& p)
{
    // The date is the one chosen at login, so a bill printed after midnight in the same session
    // keeps the earlier date.
    p.setText(QStringLiteral("lPrintDate_27"), QStringLiteral("打印日期：") + m25LogDate());
    p.setText(QStringLiteral("lComName_27"), QStringLiteral("发货单位：") + TDBVarUnit::CurComUnit_Name);
    p.setText(QStringLiteral("lPrintMan_27"), QStringLiteral("打印人：") + CurOperator.Operator_Name);
    // The same words go to the printer title and to the title label. OutMember27 sets the label
    // once more just before printing.
    p.PrinterTitle = m27Title();
    p.setText(QStringLiteral("lTitleOut_27"), p.PrinterTitle);
    return true;
}

// Style 28's tax-inclusive price: Out_UnitPrice × (1 + Out_Tax / 100).
double m28TaxPrice(const TLayoutPrint& p, int row)
{
    // Out_Tax is a whole percentage: a price of 10 with a tax of 17 gives 11.7, and a tax of 0
    // gives the price itself. The result is not rounded, leaving that to the column that formats
    // it.
    return p.Rows.number(row, QStringLiteral("Out_UnitPrice")) * (1 + p.Rows.number(row, QStringLiteral("Out_Tax")) / 100);
}

} // namespace

// Head and Foot say where labels stand, and Captions fill them by name, so a base such as
// lHandleMan must be spelled alike in both lists. Labels with a fixed text, such as lSender, need
// no caption entry.
TMemberStyle OutMember25()
{
    const int n = 25;
    TMemberStyle s = m25Member(n, 269.66, 153.19, 119, m25Lengths({79, 89, 99, 109, 119, 129, 139, 159, 198, 208, 218, 227}));
    s.Head = {m25Place("lClient_NameOut", n, 2, 28, 256), m25Place("lPayMode", n, 262, 28, 160),
              m25Place("lPerOut_DateOut", n, 428, 28, 180), m25Place("lOutBase_NoOut", n, 614, 28, 180),
              m25Place("QRSysData2", n, 796, 28, 70), m25Place("lOutPageCount", n, 868, 28, 68)};
    // Index 4 is QRSysData2, so a label inserted before it in Head must shift this index. Right
    // alignment brings the page number up against lOutPageCount: it ends at 866 and its neighbour
    // starts at 868.
    s.Head[4].Align = Qt::AlignRight;
    s.Captions = {MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"), MemberCaption("lPayMode", n, "回款方式：", "AmtMode_Name"),
                  MemberCaption("lPerOut_DateOut", n, "开票日期：", "PerOut_Date"),
                  MemberCaption("lOutBase_NoOut", n, "单据编号：", "OutBase_No"), MemberCaption("lHandleMan", n, "开票员：", "Out_Name"),
                  MemberCaption("lCheck_Man", n, "复核员：", "Check_Man"), MemberCaption("lSeller", n, "业务员：", "Co_Seller")};
    // Seven equal slots of 134 px; the width of f - 4 = 130 keeps neighbouring signatures apart.
    // The first label starts at 2 and ends at 132, the second starts at 134.
    const double f = 938.0 / 7;
    s.Foot = {m25Place("lHandleMan", n, 2, 42, f - 4), m25Place("lCheck_Man", n, f, 42, f - 4),
              m25Place("lSender", n, 2 * f, 42, f - 4, "发货员："), m25Place("lReceiver", n, 3 * f, 42, f - 4, "收货人签章："),
              m25Place("lSeller", n, 4 * f, 42, f - 4), m25Place("lCarrier", n, 5 * f, 42, f - 4, "送货人："),
              m25Place("lContact", n, 6 * f, 42, f - 4, "收货联系人：")};
    s.Cols = {m25Text(n, "货位", "Ware_No", 75),
              MemberGoods(m25Text(n, "", "Material_Name", 241), MemberName("QRLabel152", n), "名称"),
              m25Text(n, "厂家", "Create_Addr", 377), m25Text(n, "规格型号", "Material_Pattern", 481),
              m25Unit(n, "单 位", 500), m25Text(n, "剂型", "ReagentType_Name", 548)};
    // The figures are appended at this point because the list's order is the column order: 548
    // comes before, 582, 625 and 690 here, and 754 after.
    s.Cols += m25Figures(n, 582, 625, 690);
    s.Cols << m25Text(n, "批号", "Batch_No", 754) << m25Text(n, "有效期至", "Valid_Date", 817)
           << m25Text(n, "批准文号", "Authorize_No", 881) << m25Pieces(n, 909) << m25Fixed(n, "合格", "lQuali", 938, "合格");
    return s;
}

// The most altered of the four: Layout reshapes the footer in the report definition, then Special
// binds the texts that depend on rows, choices and the page being printed. Both address labels
// that are placed here, so a renamed base must be changed in the hooks as well.
TMemberStyle OutMember26()
{
    const int n = 26;
    TMemberStyle s = m25Member(n, 220, 97.1, 69, m25Lengths({67, 76, 86, 96, 106, 116, 126, 146, 185, 195, 205, 214}));
    s.Title = TTitleRule::T0;
    // The page number with its count comes from m26Rules through QRSysData2, which this style
    // places in the footer.
    s.PageCount = false;
    s.Head = {m25Place("lStoreName", n, 2, 6, 200), m25Place("lOutBase_NoOut", n, 548, 6, 200),
              m25Place("lClient_NameOut", n, 2, 28, 250), m25Place("lPerOut_DateOut", n, 256, 28, 200),
              m25Place("lTotalSumAmtOut", n, 460, 24, 288)};
    // The indices follow the order of Head: 1 is the document number, 3 the date and 4 the
    // document total. Reordering the list means renumbering these lines.
    s.Head[1].Align = Qt::AlignRight;
    s.Head[3].Align = Qt::AlignHCenter;
    s.Head[4].Align = Qt::AlignRight;
    s.Head[4].Size = 14;
    s.Captions = {MemberCaption("lStoreName", n, "发货仓库：", "StorePos_Name"), MemberCaption("lOutBase_NoOut", n, "No. ", "OutBase_No"),
                  MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"), MemberCaption("lSeller", n, "业务员：", "Co_Seller"),
                  MemberCaption("lCheck_Man", n, "复核人：", "Check_Man")};
    const double f = 750.0 / 7;
    s.Foot = {m25Place("lSumAmtOut", n, 416, 2, 200),
              m25Place("lRptManOut", n, 2, 20, f - 4), m25Place("lSeller", n, f, 20, f - 4),
              m25Place("lSender", n, 2 * f, 20, f - 4, "发货人："), m25Place("lCheck_Man", n, 3 * f, 20, f - 4),
              m25Place("QRSysData2", n, 4 * f, 20, f - 4), m25Place("lSignMan", n, 5 * f, 20, f - 4, "签收人："),
              m25Place("lAcceptMan", n, 6 * f, 20, f - 4, "验收员：")};
    // The signatures stand at 20 here, not 42, and the footer is 69 px high, so the shared tail
    // position of 62 would leave it hardly any room.
    s.TailTop = 38;
    s.Cols = {m25Value(m25Label(m25Text(n, "序", "RowNo", 17, "lRowNo")), MemberLineNo()),
              m25Value(m25Text(n, "品名与剂型", "Material_Name", 146),
                       [](const TLayoutPrint& p, int row) {
                           // Replaces the plain Material_Name value, whose field now just names
                           // the cell. The space is added even when the row has no dosage form.
                           return p.text(QStringLiteral("Material_Name"), row) + QLatin1Char(' ') +
                                  p.text(QStringLiteral("ReagentType_Name"), row);
                       }),
              m25Text(n, "规格", "Material_Pattern", 218), m25Text(n, "生产厂家", "Create_Addr", 313), m25Unit(n, "单位", 341)};
    // The page amount prints in the footer's own line, not under the column.
    s.Cols += m25Figures(n, 371, 414, 479);
    // Has to run after m25Figures, which marks quantity and amount for summing. The columns
    // appended below carry no figure, so they need no clearing.
    for (TMemberColumn& c : s.Cols)
        c.Figure = Fig::None;
    s.Cols << m25Text(n, "批号", "Batch_No", 543) << m25Text(n, "有效期至", "Valid_Date", 599)
           << m25Text(n, "批准文号", "Authorize_No", 662) << m25Fixed(n, "质量", "lQuali", 690, "合格")
           << m25Text(n, "仓位", "Ware_No", 750);
    s.Layout = m26Footer;
    s.Special = [](TLayoutPrint& p, TRpt_FH_F& form) { return m26Rules(p, form); };
    return s;
}

// lPrintDate, lComName and lPrintMan have a place but no caption, as m27Rules fills them by name
// once the print exists.
TMemberStyle OutMember27()
{
    const int n = 27;
    TMemberStyle s = m25Member(n, 270, 92, 119, m25Lengths({80, 90, 100, 110, 120, 130, 140, 160, 200, 210, 220, 230}));
    s.Head = {m25Place("lPrintDate", n, 2, 28, 200), m25Place("lOutBase_NoOut", n, 206, 28, 220),
              m25Place("lClient_NameOut", n, 430, 28, 280), m25Place("lTiaoPei_Date", n, 714, 28, 222),
              m25Place("lPerOut_DateOut", n, 2, 47, 200), m25Place("lPayMode", n, 206, 47, 220),
              m25Place("lComName", n, 430, 47, 280), m25Place("QRSysData2", n, 714, 47, 110),
              m25Place("lOutPageCount", n, 826, 47, 110)};
    s.Head[7].Align = Qt::AlignRight;
    // The allocation date and the sales date both read PerOut_Date, so the two labels show the
    // same day under different words.
    s.Captions = {MemberCaption("lOutBase_NoOut", n, "调配单号：", "OutBase_No"), MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"),
                  MemberCaption("lTiaoPei_Date", n, "调配日期：", "PerOut_Date"),
                  MemberCaption("lPerOut_DateOut", n, "销售日期：", "PerOut_Date"), MemberCaption("lPayMode", n, "付款方式：", "AmtMode_Name"),
                  MemberCaption("lHandleMan", n, "开票人：", "Out_Name"), MemberCaption("lCheck_Man", n, "复核人：", "Check_Man")};
    // Five signature slots of 187.6 px over the same 938 px that the columns span.
    const double f = 938.0 / 5;
    s.Foot = {m25Place("lHandleMan", n, 2, 42, f - 4), m25Place("lSender", n, f, 42, f - 4, "发货员："),
              m25Place("lCheck_Man", n, 2 * f, 42, f - 4), m25Place("lPrintMan", n, 3 * f, 42, f - 4),
              m25Place("lReceiver", n, 4 * f, 42, f - 4, "收货人：")};
    s.Cols = {m25GoodsNo(n, 60, "编码"), m25Text(n, "品 名", "Material_Name", 226), m25Text(n, "规格", "Material_Pattern", 329),
              m25Text(n, "生产厂家/产地", "Create_Addr", 481), m25Unit(n, "单 位", 500)};
    s.Cols += m25Figures(n, 530, 573, 638);
    s.Cols << m25Text(n, "批号", "Batch_No", 702) << m25Text(n, "有效期至", "Valid_Date", 765)
           << m25Text(n, "批准文号", "Authorize_No", 829) << m25Pieces(n, 857) << m25Fixed(n, "合格", "lQuali", 886, "合格")
           << m25Text(n, "货位", "Ware_No", 938);
    s.Special = [](TLayoutPrint& p, TRpt_FH_F&) { return m27Rules(p); };
    // Sets the title again at print time, so a title text put in after m27Rules ran does not reach
    // the paper. A report without the label is left alone.
    s.BeforePrint = [](TReport& rep) {
        if (TReportItem* title = rep.item(QStringLiteral("lTitleOut_27")))
            title->Text = m27Title();
    };
    return s;
}

// Does not use m25Figures, because price and amount are worked out from Out_UnitPrice and Out_Tax
// in lambdas rather than read from a field. The salesman label is spelled lSellor in both Head and
// Captions, and the two must stay equal.
TMemberStyle OutMember28()
{
    const int n = 28;
    TMemberStyle s = m25Member(n, 242, 93, 119, m25Lengths({80, 90, 100, 110, 120, 130, 140, 160, 200, 210, 220, 230}));
    s.Title = TTitleRule::T0;
    s.Head = {m25Place("lPerOut_DateOut", n, 2, 6, 220),
              m25Place("lClient_ID", n, 2, 28, 180), m25Place("lClient_NameOut", n, 186, 28, 260),
              m25Place("lDept", n, 450, 28, 150, "部门：业务部"), m25Place("lOutBase_NoOut", n, 604, 28, 228),
              m25Place("lPost_Addr", n, 2, 47, 260), m25Place("lSellor", n, 266, 47, 180),
              m25Place("lPrintDate", n, 450, 47, 200), m25Place("QRSysData2", n, 654, 47, 90),
              m25Place("lOutPageCount", n, 746, 47, 86)};
    s.Head[8].Align = Qt::AlignRight;
    s.Captions = {MemberCaption("lPerOut_DateOut", n, "开票日期：", "PerOut_Date"), MemberCaption("lClient_ID", n, "客户编号：", "Client_ID2"),
                  MemberCaption("lClient_NameOut", n, "购货单位：", "Client_Name"),
                  MemberCaption("lOutBase_NoOut", n, "单据编号：", "OutBase_No"), MemberCaption("lPost_Addr", n, "地址：", "Post_Addr"),
                  MemberCaption("lSellor", n, "业务员：", "Co_Seller"), MemberCaption("lHandleMan", n, "开票员：", "Out_Name"),
                  MemberCaption("lKeep_Man", n, "保管员：", "Keep_Man"), MemberCaption("lCheck_Man", n, "复核员：", "Check_Man")};
    // Four signature slots of 208.5 px, from the 834 px at which the last column ends.
    const double f = 834.0 / 4;
    s.Foot = {m25Place("lHandleMan", n, 2, 42, f - 4), m25Place("lKeep_Man", n, f, 42, f - 4),
              m25Place("lCheck_Man", n, 2 * f, 42, f - 4), m25Place("lPickMan", n, 3 * f, 42, f - 4, "提货人：")};
    // The amount figures under the tax-inclusive amount are the stored amounts, as on every member.
    s.Cols = {m25GoodsNo(n, 74, "编号"), m25Label(m25Fixed(n, "基药", "lJiYao", 102, "是")),
              m25Value(m25Text(n, "通用名称/商品名称/规格", "Gen_Name", 329, "lGenName"),
                       [](const TLayoutPrint& p, int row) {
                           // Both slashes are written whatever the fields hold, so a row without a
                           // product name reads "X//Y".
                           return p.text(QStringLiteral("Gen_Name"), row) + QLatin1Char('/') +
                                  p.text(QStringLiteral("Material_Name"), row) + QLatin1Char('/') +
                                  p.text(QStringLiteral("Material_Pattern"), row);
                       }),
              m25Text(n, "生产厂家", "Create_Addr", 469), m25Unit(n, "单位", 500),
              m25Figure(n, "数量", "lPerOut_Num", 530, MemberQuantity(), Fig::Num),
              m25Figure(n, "含税价", "lTaxPrice", 573,
                        [](const TLayoutPrint& p, int row) { return maskedPrice(TMVarsFormat::FormatAmtPlain(m28TaxPrice(p, row))); },
                        Fig::None),
              m25Figure(n, "含税金额", "lTaxAmt", 638,
                        [](const TLayoutPrint& p, int row) {
                            // Multiplies by the unrounded tax price and formats once at the end. A
                            // price of 1.23 at 17 % is 1.4391, so 100 pieces give 143.91; a price
                            // rounded to 1.44 beforehand would give 144.
                            return maskedPrice(TMVarsFormat::FormatAmtPlain(p.Rows.number(row, QStringLiteral("PerOut_Num")) *
                                                                            m28TaxPrice(p, row)));
                        },
                        Fig::Amt),
              m25Text(n, "批号", "Batch_No", 702), m25Text(n, "有效期", "Valid_Date", 765), m25Pieces(n, 794),
              m25Text(n, "剂型", "ReagentType_Name", 834)};
    s.Special = [](TLayoutPrint& p, TRpt_FH_F&) {
        // The shipping date shown is the login's business date, not a field of the document.
        p.setText(QStringLiteral("lPrintDate_28"), QStringLiteral("发货日期：") + m25LogDate());
        return true;
    };
    return s;
}

// Each call builds its style afresh, so changes made while printing do not carry over to the next
// print. The unnamed second parameter is not used; the document number alone picks the data.
void PrintOutStyle25(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember25(), c, docNo); }
void PrintOutStyle26(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember26(), c, docNo); }
void PrintOutStyle27(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember27(), c, docNo); }
void PrintOutStyle28(const PrintChoices& c, const QString&, const QString& docNo) { PrintMember(OutMember28(), c, docNo); }

} // namespace printing
