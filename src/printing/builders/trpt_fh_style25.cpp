#include "printing/builders/trpt_fh_style25.h"

#include <cmath>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// ---- The members' declarations: paper, bands, lengths, columns, captions ----

// A cell: a centred wrapping rich text 33 px high, a centred label, or a figure (right-aligned at
// 10 pt; style 27's and 28's goods number a centred label at 10 pt).
enum class WideKind { Rich, Label, Figure, Code };

using WideText = QString (*)(const TLayoutPrint& p, int row);

struct WideColumn {
    const char* Heading;  // heading label; empty: "lHead_" + the cell's name
    const char* HeadingText;
    bool GoodsWord;  // the heading is the goods word + HeadingText, set as the report starts
    const char* Cell;
    double Edge;  // right edge, pixels from the band's left
    WideKind Kind;
    WideText Text;
};

// A label of the header or footer: its caption (fixed text, or the caption before the first line's
// field) at a place given in lines and shares of the band's width.
struct WideLabel {
    const char* Name;
    const char* Caption;
    const char* Field;  // empty: the caption alone, or a text the builder sets
};

struct WideMember {
    int Style;
    double WidthMm, LengthMm;
    double FootPx;
    TTitleRule Title;
    bool DialogTitle;  // eTitleOut, else the goods word + "配送出库单"
    bool Pieces;
    QMap<int, int> Lengths;
    QList<WideColumn> Columns;
    QList<QList<WideLabel>> HeadLines;  // lines below the title
    QList<WideLabel> Signatures;
};

constexpr double kHeadPx = 88, kDetailPx = 37, kHeadingTop = 66;
constexpr double kMarginTop = 2, kMarginBottom = 2, kMarginLeft = 11, kMarginRight = 10;

QString wField(const TLayoutPrint& p, int row, const char* field) { return p.text(QString::fromLatin1(field), row); }
double wNumber(const TLayoutPrint& p, int row, const char* field) { return p.Rows.number(row, QString::fromLatin1(field)); }

QString wWare(const TLayoutPrint& p, int row) { return wField(p, row, "Ware_No"); }
QString wMateName(const TLayoutPrint& p, int row) { return wField(p, row, "Material_Name"); }
QString wMaker(const TLayoutPrint& p, int row) { return wField(p, row, "Create_Addr"); }
QString wPattern(const TLayoutPrint& p, int row) { return wField(p, row, "Material_Pattern"); }
QString wUnit(const TLayoutPrint& p, int row) { return wField(p, row, "MaterialUnit_Name"); }
QString wDosage(const TLayoutPrint& p, int row) { return wField(p, row, "ReagentType_Name"); }
QString wBatch(const TLayoutPrint& p, int row) { return wField(p, row, "Batch_No"); }
QString wValid(const TLayoutPrint& p, int row) { return wField(p, row, "Valid_Date"); }
QString wAuthorize(const TLayoutPrint& p, int row) { return wField(p, row, "Authorize_No"); }
QString wGoodsNo(const TLayoutPrint& p, int row) { return p.Rows.value(row, QStringLiteral("Material_ID")).toString(); }
QString wQuantity(const TLayoutPrint& p, int row) { return TMVarsFormat::FormatNum(wNumber(p, row, "PerOut_Num")); }
QString wPrice(const TLayoutPrint& p, int row)
{
    return maskedPrice(TMVarsFormat::FormatAmtPlain(wNumber(p, row, "Out_UnitPrice")));
}
QString wAmount(const TLayoutPrint& p, int row)
{
    return maskedPrice(TMVarsFormat::FormatAmtPlain(wNumber(p, row, "CurOut_Amt")));
}
// Whole pieces of the line's quantity (returns too); nothing without a pack size.
QString wPieces(const TLayoutPrint& p, int row)
{
    const double pack = wNumber(p, row, "Pack_Num");
    if (pack == 0)
        return {};
    return TMVarsFormat::FormatNum(std::floor(std::fabs(wNumber(p, row, "PerOut_Num")) / pack));
}
QString wQualified(const TLayoutPrint&, int) { return QStringLiteral("合格"); }
QString wLineNo(const TLayoutPrint&, int row) { return QString::number(row + 1); }
QString wNameDosage(const TLayoutPrint& p, int row) { return wMateName(p, row) + QLatin1Char(' ') + wDosage(p, row); }
QString wEssential(const TLayoutPrint&, int) { return QStringLiteral("是"); }
QString wNames(const TLayoutPrint& p, int row)
{
    return wField(p, row, "Gen_Name") + QLatin1Char('/') + wMateName(p, row) + QLatin1Char('/') + wPattern(p, row);
}
double wTaxPrice(const TLayoutPrint& p, int row)
{
    return wNumber(p, row, "Out_UnitPrice") * (1 + wNumber(p, row, "Out_Tax") / 100);
}
QString wTaxPriceText(const TLayoutPrint& p, int row) { return maskedPrice(TMVarsFormat::FormatAmtPlain(wTaxPrice(p, row))); }
QString wTaxAmount(const TLayoutPrint& p, int row)
{
    return maskedPrice(TMVarsFormat::FormatAmtPlain(wNumber(p, row, "PerOut_Num") * wTaxPrice(p, row)));
}

// Page lengths: rows n → mm, the design's rule per range of n.
QMap<int, int> wLengths(const QList<int>& mm)
{
    static const QList<int> rows = {2, 3, 4, 5, 6, 7, 8, 10, 14, 15, 16, 17};
    QMap<int, int> m;
    for (int i = 0; i < rows.size(); ++i)
        m.insert(rows[i], mm[i]);
    return m;
}

const WideMember& wideMember(int style)
{
    using K = WideKind;
    static const WideMember s25 = {
        25, 269.66, 153.19, 119, TTitleRule::T1, true, true,
        wLengths({79, 89, 99, 109, 119, 129, 139, 159, 198, 208, 218, 227}),
        {{"", "货位", false, "lWare_No_25", 75, K::Rich, wWare},
         {"QRLabel152_25", "名称", true, "lMaterial_Name_25", 241, K::Rich, wMateName},
         {"", "厂家", false, "lCreate_Addr_25", 377, K::Rich, wMaker},
         {"", "规格型号", false, "lMaterial_Pattern_25", 481, K::Rich, wPattern},
         {"", "单 位", false, "lMaterialUnit_Name_25", 500, K::Label, wUnit},
         {"", "剂型", false, "lReagentType_Name_25", 548, K::Rich, wDosage},
         {"", "数量", false, "lPerOut_Num_25", 582, K::Figure, wQuantity},
         {"", "单价", false, "lOut_UnitPrice_25", 625, K::Figure, wPrice},
         {"", "金额", false, "lCurOut_Amt_25", 690, K::Figure, wAmount},
         {"", "批号", false, "lBatch_No_25", 754, K::Rich, wBatch},
         {"", "有效期至", false, "lValid_Date_25", 817, K::Rich, wValid},
         {"", "批准文号", false, "lAuthorize_No_25", 881, K::Rich, wAuthorize},
         {"", "件数", false, "lJian_Num_25", 909, K::Figure, wPieces},
         {"", "合格", false, "lQuali_25", 938, K::Rich, wQualified}},
        {{{"lClient_NameOut_25", "购货单位：", "Client_Name"}, {"lPayMode_25", "回款方式：", "AmtMode_Name"},
          {"lPerOut_DateOut_25", "开票日期：", "PerOut_Date"}, {"lOutBase_NoOut_25", "单据编号：", "OutBase_No"},
          {"QRSysData2_25", "", ""}, {"lOutPageCount_25", "", ""}}},
        {{"lHandleMan_25", "开票员：", "Out_Name"}, {"lCheck_Man_25", "复核员：", "Check_Man"}, {"lSign1_25", "发货员：", ""},
         {"lSign2_25", "收货人签章：", ""}, {"lSeller_25", "业务员：", "Co_Seller"}, {"lSign3_25", "送货人：", ""},
         {"lSign4_25", "收货联系人：", ""}}};
    static const WideMember s26 = {
        26, 220, 97.1, 69, TTitleRule::T0, true, false,
        wLengths({67, 76, 86, 96, 106, 116, 126, 146, 185, 195, 205, 214}),
        {{"", "序", false, "lRowNo_26", 17, K::Label, wLineNo},
         {"", "品名与剂型", false, "lMaterial_Name_26", 146, K::Rich, wNameDosage},
         {"", "规格", false, "lMaterial_Pattern_26", 218, K::Rich, wPattern},
         {"", "生产厂家", false, "lCreate_Addr_26", 313, K::Rich, wMaker},
         {"", "单位", false, "lMaterialUnit_Name_26", 341, K::Label, wUnit},
         {"", "数量", false, "lPerOut_Num_26", 371, K::Figure, wQuantity},
         {"", "单价", false, "lOut_UnitPrice_26", 414, K::Figure, wPrice},
         {"", "金额", false, "lCurOut_Amt_26", 479, K::Figure, wAmount},
         {"", "批号", false, "lBatch_No_26", 543, K::Rich, wBatch},
         {"", "有效期至", false, "lValid_Date_26", 599, K::Rich, wValid},
         {"", "批准文号", false, "lAuthorize_No_26", 662, K::Rich, wAuthorize},
         {"", "质量", false, "lQuali_26", 690, K::Rich, wQualified},
         {"", "仓位", false, "lWare_No_26", 750, K::Rich, wWare}},
        {{{"lClient_NameOut_26", "购货单位：", "Client_Name"}, {"lPerOut_DateOut_26", "", ""},
          {"lTotalSumAmtOut_26", "", ""}}},
        {{"lRptManOut_26", "", ""}, {"lSeller_26", "业务员：", "Co_Seller"}, {"lSign1_26", "发货人：", ""},
         {"lCheck_Man_26", "复核人：", "Check_Man"}, {"QRSysData2_26", "", ""}, {"lSign2_26", "签收人：", ""},
         {"lSign3_26", "验收员：", ""}}};
    static const WideMember s27 = {
        27, 270, 92, 119, TTitleRule::T0, false, true,
        wLengths({80, 90, 100, 110, 120, 130, 140, 160, 200, 210, 220, 230}),
        {{"lMateID_27", "编码", true, "lMaterial_ID_27", 60, K::Code, wGoodsNo},
         {"", "品 名", false, "lMaterial_Name_27", 226, K::Rich, wMateName},
         {"", "规格", false, "lMaterial_Pattern_27", 329, K::Rich, wPattern},
         {"", "生产厂家/产地", false, "lCreate_Addr_27", 481, K::Rich, wMaker},
         {"", "单 位", false, "lMaterialUnit_Name_27", 500, K::Label, wUnit},
         {"", "数量", false, "lPerOut_Num_27", 530, K::Figure, wQuantity},
         {"", "单价", false, "lOut_UnitPrice_27", 573, K::Figure, wPrice},
         {"", "金额", false, "lCurOut_Amt_27", 638, K::Figure, wAmount},
         {"", "批号", false, "lBatch_No_27", 702, K::Rich, wBatch},
         {"", "有效期至", false, "lValid_Date_27", 765, K::Rich, wValid},
         {"", "批准文号", false, "lAuthorize_No_27", 829, K::Rich, wAuthorize},
         {"", "件数", false, "lJian_Num_27", 857, K::Figure, wPieces},
         {"", "合格", false, "lQuali_27", 886, K::Rich, wQualified},
         {"", "货位", false, "lWare_No_27", 938, K::Rich, wWare}},
        {{{"lPrintDate_27", "", ""}, {"lOutBase_NoOut_27", "调配单号：", "OutBase_No"},
          {"lClient_NameOut_27", "购货单位：", "Client_Name"}, {"lTiaoPei_Date_27", "调配日期：", "PerOut_Date"}},
         {{"lPerOut_DateOut_27", "销售日期：", "PerOut_Date"}, {"lPayMode_27", "付款方式：", "AmtMode_Name"},
          {"lComName_27", "", ""}, {"QRSysData2_27", "", ""}, {"lOutPageCount_27", "", ""}}},
        {{"lHandleMan_27", "开票人：", "Out_Name"}, {"lSign1_27", "发货员：", ""}, {"lCheck_Man_27", "复核人：", "Check_Man"},
         {"lPrintMan_27", "", ""}, {"lSign2_27", "收货人：", ""}}};
    static const WideMember s28 = {
        28, 242, 93, 119, TTitleRule::T0, true, true,
        wLengths({80, 90, 100, 110, 120, 130, 140, 160, 200, 210, 220, 230}),
        {{"lMateID_28", "编号", true, "lMaterial_ID_28", 74, K::Code, wGoodsNo},
         {"", "基药", false, "lJiYao_28", 102, K::Label, wEssential},
         {"", "通用名称/商品名称/规格", false, "lGenName_28", 329, K::Rich, wNames},
         {"", "生产厂家", false, "lCreate_Addr_28", 469, K::Rich, wMaker},
         {"", "单位", false, "lMaterialUnit_Name_28", 500, K::Label, wUnit},
         {"", "数量", false, "lPerOut_Num_28", 530, K::Figure, wQuantity},
         {"", "含税价", false, "lTaxPrice_28", 573, K::Figure, wTaxPriceText},
         {"", "含税金额", false, "lTaxAmt_28", 638, K::Figure, wTaxAmount},
         {"", "批号", false, "lBatch_No_28", 702, K::Rich, wBatch},
         {"", "有效期", false, "lValid_Date_28", 765, K::Rich, wValid},
         {"", "件数", false, "lJian_Num_28", 794, K::Figure, wPieces},
         {"", "剂型", false, "lReagentType_Name_28", 834, K::Rich, wDosage}},
        {{{"lClient_ID_28", "客户编号：", "Client_ID2"}, {"lClient_NameOut_28", "购货单位：", "Client_Name"},
          {"lDept_28", "部门：业务部", ""}, {"lOutBase_NoOut_28", "单据编号：", "OutBase_No"}},
         {{"lPost_Addr_28", "地址：", "Post_Addr"}, {"lSellor_28", "业务员：", "Co_Seller"}, {"lPrintDate_28", "", ""},
          {"QRSysData2_28", "", ""}, {"lOutPageCount_28", "", ""}}},
        {{"lHandleMan_28", "开票员：", "Out_Name"}, {"lKeep_Man_28", "保管员：", "Keep_Man"},
         {"lCheck_Man_28", "复核员：", "Check_Man"}, {"lSign1_28", "提货人：", ""}}};
    switch (style) {
    case 25: return s25;
    case 26: return s26;
    case 27: return s27;
    default: return s28;
    }
}

QString wName(const char* name) { return QString::fromUtf8(name); }
QString wName(const char* name, int style) { return wName(name) + QLatin1Char('_') + QString::number(style); }
QString wBand(const char* kind, int style) { return wName(kind) + QString::number(style); }

const WideColumn* wColumn(const WideMember& m, const char* cell)
{
    const QString name = wName(cell, m.Style);
    for (const WideColumn& c : m.Columns)
        if (wName(c.Cell) == name)
            return &c;
    return nullptr;
}
// The left edge of a column.
double wLeft(const WideMember& m, const WideColumn* c)
{
    double left = 0;
    for (const WideColumn& k : m.Columns) {
        if (&k == c)
            return left;
        left = k.Edge;
    }
    return left;
}

void wOwnSize(TReportDef& def, TReportItem& item, double size)
{
    item.OwnFont = true;
    item.Font = def.Font;
    item.Font.Size = size;
}

// A line of labels sharing the width; a page-number pair takes 150 px at the line's end.
void wLabelLine(TReportDef& def, const QString& band, double top, double width, const QList<WideLabel>& labels)
{
    QList<WideLabel> spread;
    QList<WideLabel> pageNo;
    for (const WideLabel& l : labels)
        (QByteArray(l.Name).startsWith("QRSysData2") || QByteArray(l.Name).startsWith("lOutPageCount") ? pageNo : spread) << l;
    const double room = width - (pageNo.isEmpty() ? 0 : 150);
    const double share = spread.isEmpty() ? 0 : room / spread.size();
    double x = 2;
    for (const WideLabel& l : spread) {
        AddLabel(def, band, wName(l.Name), x, top, share - 4, *l.Field ? QString() : wName(l.Caption));
        x += share;
    }
    for (const WideLabel& l : pageNo) {
        TReportItem& i = AddLabel(def, band, wName(l.Name), x, top, 74);
        if (QByteArray(l.Name).startsWith("QRSysData2")) {
            i.Kind = ItemKind::SysData;
            i.Alignment = Qt::AlignRight;
        }
        x += 75;
    }
}

TReportItem& wRichLabel(TReportDef& def, const QString& band, const QString& name, double left, double top, double width,
                        double height)
{
    TReportItem& i = AddLabel(def, band, name, left, top, width);
    i.Kind = ItemKind::RichText;
    i.Height = height;
    i.WordWrap = true;
    return i;
}

// Subtotal and total rows of styles 25, 27 and 28: quantity, amount and pieces under their columns.
void wFigureRows(TReportDef& def, const WideMember& m, const QString& foot)
{
    const int s = m.Style;
    const WideColumn* num = wColumn(m, "lPerOut_Num");
    const WideColumn* amt = wColumn(m, s == 28 ? "lTaxAmt" : "lCurOut_Amt");
    const WideColumn* pieces = wColumn(m, "lJian_Num");
    auto under = [&](const WideColumn* c, const char* name, double top) {
        const double left = wLeft(m, c);
        TReportItem& i = AddLabel(def, foot, wName(name, s), left + 2, top, c->Edge - left - 4, QString(), Qt::AlignRight);
        wOwnSize(def, i, 10);
    };
    AddLabel(def, foot, wName("lSubCaption", s), 4, 2, 100, QStringLiteral("本页小计"));
    under(num, "lSumNumOut", 2);
    under(amt, "lSumAmtOut", 2);
    under(pieces, "lSumJianNum", 2);
    AddLabel(def, foot, wName("lTotalCaption", s), 4, 20, 40, QStringLiteral("总计"));
    AddLabel(def, foot, wName("lBigCaption", s), 46, 20, 40, QStringLiteral("大写："));
    AddLabel(def, foot, wName("lOutBigAmt", s), 86, 20, wLeft(m, num) - 90);
    under(num, "lTotalSumNumOut", 20);
    under(amt, "lTotalSumAmtOut", 20);
    under(pieces, "lTotalSumJianNum", 20);
}

} // namespace

TReportDef WideMemberLayout(int style)
{
    const WideMember& m = wideMember(style);
    const int s = m.Style;
    const QString report = wName("QuickRepOut", s);
    TReportDef def = DocumentPage(report, QStringLiteral("销售出库单"), kMarginTop, kMarginBottom, kMarginLeft, kMarginRight);
    def.Page.WidthMm = m.WidthMm;
    def.Page.LengthMm = m.LengthMm;
    def.Font.Size = 9;
    const QString head = wBand("PageHeaderBand", s), detail = wBand("DetailBand", s), foot = wBand("PageFooterBand", s);
    def.addBand(BandKind::PageHeader, head, kHeadPx);
    def.addBand(BandKind::Detail, detail, kDetailPx);
    def.addBand(BandKind::PageFooter, foot, m.FootPx);
    const double width = m.Columns.last().Edge;

    // Header: the title line, the caption lines, the column headings.
    const QString title = wName("lTitleOut", s);
    if (s == 26) {
        AddLabel(def, head, wName("lStoreName_26"), 2, 6, 200);
        AddTitle(def, head, title, 0, width, QStringLiteral("销售出库单"));
        def.item(title)->Left = 210;
        def.item(title)->Width = width - 420;
        AddLabel(def, head, wName("lOutBase_NoOut_26"), width - 202, 6, 200, QString(), Qt::AlignRight);
    } else if (s == 28) {
        AddLabel(def, head, wName("lPerOut_DateOut_28"), 2, 6, 200);
        AddTitle(def, head, title, 0, width, QStringLiteral("销售出库单"));
        def.item(title)->Left = 210;
        def.item(title)->Width = width - 420;
    } else {
        AddTitle(def, head, title, 0, width, QStringLiteral("销售出库单"));
    }
    for (int line = 0; line < m.HeadLines.size(); ++line)
        wLabelLine(def, head, 28 + 19 * line, width, m.HeadLines[line]);
    if (s == 26) {
        TReportItem* date = def.item(QStringLiteral("lPerOut_DateOut_26"));
        date->Alignment = Qt::AlignHCenter;
        TReportItem* total = def.item(QStringLiteral("lTotalSumAmtOut_26"));
        wOwnSize(def, *total, 14);
        total->Height = 24;
        total->Top = 24;
        total->Alignment = Qt::AlignRight;
    }

    // The column table: headings over the cells, rules at every edge.
    QList<TColumnSpec> columns;
    double left = 0;
    for (const WideColumn& c : m.Columns) {
        const QString cell = wName(c.Cell);
        const QString heading = *c.Heading ? wName(c.Heading) : QStringLiteral("lHead_") + cell;
        columns << TColumnSpec{heading, c.GoodsWord ? QString() : wName(c.HeadingText), cell, QString(), c.Edge - left,
                               c.Kind == WideKind::Figure ? Qt::AlignRight : Qt::AlignHCenter};
        left = c.Edge;
    }
    AddColumns(def, head, kHeadingTop, detail, 0, columns);
    for (const WideColumn& c : m.Columns) {
        TReportItem* i = def.item(wName(c.Cell));
        i->Alignment |= Qt::AlignVCenter;
        switch (c.Kind) {
        case WideKind::Rich:
            i->Kind = ItemKind::RichText;
            i->WordWrap = true;
            i->Top = 2;
            i->Height = 33;
            break;
        case WideKind::Figure:
        case WideKind::Code: wOwnSize(def, *i, 10); break;
        case WideKind::Label: break;
        }
    }

    // Footer: figures, signatures, tail note.
    if (s == 26) {
        const WideColumn* amt = wColumn(m, "lCurOut_Amt");
        AddLabel(def, foot, wName("lBigCaption_26"), 4, 2, 140, QStringLiteral("本页合计人民币(大写)"));
        AddLabel(def, foot, wName("lOutBigAmt_26"), 146, 2, wLeft(m, amt) - 150);
        AddLabel(def, foot, wName("lSumAmtOut_26"), wLeft(m, amt) + 2, 2, 200);
        wLabelLine(def, foot, 20, width, m.Signatures);
        wRichLabel(def, foot, wName("lTailSHD_26"), 2, 38, width - 4, 30);
    } else {
        wFigureRows(def, m, foot);
        wLabelLine(def, foot, 42, width, m.Signatures);
        wRichLabel(def, foot, wName("lTailSHD", s), 2, 62, width - 4, 55);
    }
    return def;
}

const QMap<int, int>& WideMemberLengths(int style) { return wideMember(style).Lengths; }

namespace {

// The member's own rules after the frame's captions and title.
bool wideRules(TLayoutPrint& p, const WideMember& m)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    const int s = m.Style;
    TRpt_FH_F& form = TRpt_FH_F::Create(p);

    // Captions the frame does not fill: dates, own unit, printing operator.
    if (s == 26) {
        const QDate date = p.Rows.value(0, QStringLiteral("PerOut_Date")).toDate();
        p.setText(QStringLiteral("lPerOut_DateOut_26"),
                  p.Rows.count() == 0 ? QString()
                                      : TMVarsFormat::YearText(date) + QStringLiteral("年") + TMVarsFormat::MonthText(date) +
                                            QStringLiteral("月") + TMVarsFormat::DayText(date) + QStringLiteral("日"));
    }
    if (s == 27) {
        p.setText(QStringLiteral("lPrintDate_27"), QStringLiteral("打印日期：") + TMVarsFormat::LogDate);
        p.setText(QStringLiteral("lComName_27"), QStringLiteral("发货单位：") + TDBVarUnit::CurComUnit_Name);
        p.setText(QStringLiteral("lPrintMan_27"), QStringLiteral("打印人：") + CurOperator.Operator_Name);
        // The title is the goods word's distribution form whatever the dialog says.
        p.TitleLabel = QStringLiteral("lTitleOut_27");
        p.PrinterTitle = SysPara.GoodsTitle + QStringLiteral("配送出库单");
        p.setText(p.TitleLabel, p.PrinterTitle);
    }
    if (s == 28)
        p.setText(QStringLiteral("lPrintDate_28"), QStringLiteral("发货日期：") + TMVarsFormat::LogDate);

    // The tail note, its own line breaks giving lines.
    if (TReportItem* tail = r.item(wName("lTailSHD", s))) {
        tail->Text.clear();
        AddRichTextLine(*tail, QString(c.eTail).remove(QLatin1Char('\r')));
    }

    // The page plan: continuous paper, else the dialog's rows on the table's length.
    QStringList subtotals = {wName("lSumAmtOut", s)};
    if (s != 26)
        subtotals.prepend(wName("lSumNumOut", s));
    int rows = 0;
    if (!c.cbLinkPage) {
        rows = TMVarsFormat::SafeStrToInt(c.eRowCount_Max);
        if (m.Lengths.contains(rows))
            r.Page().LengthMm = m.Lengths.value(rows);
    }
    if (!form.PlanPages(rows, subtotals))
        return false;
    form.ComputePageTotals(QString::number(s));

    if (s == 26) {
        // The page amount in capital words reads the page of the "￥：" amount that prints after it,
        // which then moves on to the next page.
        TRpt_FH_F* f = &form;
        BindPrint(r, {QStringLiteral("lOutBigAmt_26")}, [f](TReport&, TReportItem&, QString& text) {
            text = capitalsText(QString(), f->PageSums.page(QStringLiteral("amt"), f->AmtPageIdx));
        });
        BindPrint(r, {QStringLiteral("lSumAmtOut_26")}, [f](TReport&, TReportItem&, QString& text) {
            const double amount = f->PageSums.page(QStringLiteral("amt"), f->AmtPageIdx++);
            text = PrnInfor.NonePrice ? QString() : QStringLiteral("￥：") + TMVarsFormat::FormatAmt(amount);
        });
        BindPrint(r, {QStringLiteral("QRSysData2_26")}, [f](TReport& rep, TReportItem&, QString& text) {
            text = pageNumberText(3, rep.PageNumber(), f->PageCount);
        });
    } else {
        form.BindSubtotals(wName("lSumNumOut", s), wName("lSumAmtOut", s), wName("lSumJianNum", s));
        form.BindPageNumber(wName("QRSysData2", s));
        p.setText(wName("lOutPageCount", s), pageCountText(form.PageCount));
    }

    // The goods-word headings as the report starts; then the rows.
    QList<QPair<QString, QString>> goodsHeadings;
    for (const WideColumn& col : m.Columns)
        if (col.GoodsWord)
            goodsHeadings.append({*col.Heading ? wName(col.Heading) : QStringLiteral("lHead_") + wName(col.Cell),
                                  wName(col.HeadingText)});
    r.BeforePrint = [goodsHeadings, s](TReport& rep) {
        for (const auto& [name, text] : goodsHeadings)
            if (TReportItem* i = rep.item(name))
                i->Text = SysPara.GoodsTitle + text;
        if (s == 27)
            if (TReportItem* title = rep.item(QStringLiteral("lTitleOut_27")))
                title->Text = SysPara.GoodsTitle + QStringLiteral("配送出库单");
    };
    const WideMember* member = &m;
    form.FeedRows(
        [member](TLayoutPrint& lp, int row) {
            for (const WideColumn& col : member->Columns)
                if (TReportItem* i = lp.Report.item(wName(col.Cell))) {
                    i->Text.clear();
                    if (i->Kind == ItemKind::RichText)
                        AddRichTextLine(*i, col.Text(lp, row));
                    else
                        i->Text = col.Text(lp, row);
                }
        },
        [member](TLayoutPrint& lp) {
            for (const WideColumn& col : member->Columns)
                lp.setText(wName(col.Cell), QString());
        });
    return true;
}

void printWideMember(int style, const PrintChoices& c, const QString& docNo)
{
    const WideMember& m = wideMember(style);
    const int s = m.Style;
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintOutStyle") + QString::number(s);
    row.Right = QStringLiteral("B2");
    row.Layout = [s] { return WideMemberLayout(s); };
    row.Query = TQueryForm::B;
    // Lists D and E: the sales-out lines with payment mode, storage location and dosage form (and
    // the tax rate).
    QStringList columns = {"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2",
                           "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "AmtMode_Name", "Invoice_No",
                           "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark", "Out_UnitPrice", "Post_Addr", "Tel",
                           "Out_Name", "Gen_Name", "RefPrice", "Pack_Num", "Create_Addr", "Ware_No", "ReagentType_Name",
                           "Batch_No", "Valid_Date", "Authorize_No", "Face_Quali", "MediFlow_Code", "linkMan_Name",
                           "oBizType_Name", "Check_Man", "Keep_Man"};
    if (s == 28)
        columns.insert(columns.indexOf(QStringLiteral("AmtMode_Name")) + 1, QStringLiteral("Out_Tax"));
    row.Columns = columns;
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    for (const QList<WideLabel>& line : m.HeadLines + QList<QList<WideLabel>>{m.Signatures})
        for (const WideLabel& l : line)
            if (*l.Field)
                row.Captions.append({wName(l.Name), wName(l.Caption), wName(l.Field)});
    if (s == 28)
        row.Captions.append({QStringLiteral("lPerOut_DateOut_28"), QStringLiteral("开票日期："), QStringLiteral("PerOut_Date")});
    if (s == 26) {
        row.Captions.append({QStringLiteral("lStoreName_26"), QStringLiteral("发货仓库："), QStringLiteral("StorePos_Name")});
        row.Captions.append({QStringLiteral("lOutBase_NoOut_26"), QStringLiteral("No. "), QStringLiteral("OutBase_No")});
        row.RptManLabel = QStringLiteral("lRptManOut_26");
        row.RptManCaption = QStringLiteral("制单：");
    }
    if (m.DialogTitle) {
        row.TitleLabel = wName("lTitleOut", s);
        row.StockInTitle = false;
        row.Title = m.Title;
    }
    row.LogoHeadBand = wBand("PageHeaderBand", s);
    row.LogoFootBand = wBand("PageFooterBand", s);
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage; };
    row.Special = [s](TLayoutPrint& p) { return wideRules(p, wideMember(s)); };
    row.Output = TOutputRule::O1;
    // The custom page stays as built.
    row.PaperCode = QString::number(s);
    RunBuilder(row, c, QString(), docNo);
}

} // namespace

void PrintOutStyle25(const PrintChoices& c, const QString&, const QString& docNo) { printWideMember(25, c, docNo); }
void PrintOutStyle26(const PrintChoices& c, const QString&, const QString& docNo) { printWideMember(26, c, docNo); }
void PrintOutStyle27(const PrintChoices& c, const QString&, const QString& docNo) { printWideMember(27, c, docNo); }
void PrintOutStyle28(const PrintChoices& c, const QString&, const QString& docNo) { printWideMember(28, c, docNo); }

} // namespace printing
