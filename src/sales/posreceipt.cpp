/*
 * Lays out sales receipts, a sample sheet of the receipt styles and the shift hand-over note as
 * lists of text lines, then writes them out. The layout functions take plain structures and touch
 * no database; PrintReceipt, PreviewReceiptStyles and PrintHandOverNote gather the data, call them
 * and handle errors. A style is a small text description of columns that itemLine interprets, so
 * receipt and preview share one table for narrow paper. Receipts go to a port through posport,
 * while the other two go to files. ToBytes encodes receipts and notes as GBK, but the preview is
 * written as UTF-8.
 */
#include "sales/posreceipt.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTime>

#include "core/dbtransaction.h"
#include "core/gbk.h"
#include "core/hooks/sales.h"
#include "core/operator.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/posport.h"

namespace sales::posreceipt {

namespace {

QString zh(const char* utf8) { return QString::fromUtf8(utf8); }

QString pad(const QString& text, char align, int width) { return TMVarsFormat::PadText(text, QLatin1Char(align), width); }

QString dashes(int n) { return QString(n, QLatin1Char('-')); }

// A style: its heading line(s) and its item line(s), each written as fields padded Left or Right
// to a width in bytes; ", " puts one blank between fields, " + " none.
struct Style {
    // Compared as text with the trimmed PosSelStyle setting.
    const char* name;
    // One heading for a style with one line per item, two where an item takes two lines.
    QList<const char*> headings;
    const char* line1;
    // Must be an empty string, not null, for a style with one line per item, because addItemLines
    // reads its first character.
    const char* line2;
};

// Styles for 55 mm paper, 32 bytes across. Style "1" fills it exactly: 12 + 4 + 6 + 7 for the
// fields and three blanks between them. The order counts as well as the names, since PreviewLines
// pairs each position with the same position in previewCaptions.
const QList<Style>& narrowStyles()
{
    static const QList<Style> styles = {
        {"1", {"    名称      数量  单价    金额"}, "Name L12, Qty R4, Price R6, Amount R7", ""},
        {"2", {"  名称     规格 数量  单价  金额"}, "Name L11, Spec L5, Qty R2, Price R4, Amount R5", ""},
        {"3", {"  名称     单位 数量  单价  金额"}, "Name L12, Unit L4, Qty R2, Price R4, Amount R5", ""},
        {"4", {"编号   名称     数量  单价  金额"}, "Code L7 + Name L6, Qty R1, Price R4, Amount R5", ""},
        {"5", {"编号   名称          规格   单位", "产地      批号  数量  单价  金额"}, "Code L7 + Name L12, Spec L8, Unit R2",
         "Origin L9, Batch L8, Qty R1, Price R4, Amount R5"},
        {"6", {"编号   名称          规格   单位", "产地            数量  单价  金额"}, "Code L7 + Name L12, Spec L8, Unit R2",
         "Origin L17, Qty R1, Price R4, Amount R5"},
        {"7", {"       名称        规格     单位", "产地            数量  单价  金额"}, "Name L18, Spec L10, Unit R2",
         "Origin L17, Qty R1, Price R4, Amount R5"},
        {"8", {"    通用名    数量  单价    金额"}, "Generic L12, Qty R4, Price R6, Amount R7", ""},
        {"9", {"  通用名   规格 数量  单价  金额"}, "Generic L11, Spec L5, Qty R2, Price R4, Amount R5", ""},
        {"10", {"  通用名   单位 数量  单价  金额"}, "Generic L12, Unit L4, Qty R2, Price R4, Amount R5", ""},
        {"11", {"编号   通用名   数量  单价  金额"}, "Code L7 + Generic L6, Qty R1, Price R4, Amount R5", ""},
        {"12", {"编号   通用名        规格   单位", "产地      批号  数量  单价  金额"}, "Code L7 + Generic L12, Spec L8, Unit R2",
         "Origin L9, Batch L8, Qty R1, Price R4, Amount R5"},
        {"13", {"     通用名        规格     单位", "产地      批号  数量  单价  金额"}, "Generic L18, Spec L10, Unit R2",
         "Origin L9, Batch L8, Qty R1, Price R4, Amount R5"},
        {"14", {"  通用名    规格  单位 批准文号 ", "产地      批号  数量  单价  金额"}, "Generic L8, Spec L8, Unit R2, Approval L12",
         "Origin L9, Batch L8, Qty R1, Price R4, Amount R5"},
    };
    return styles;
}

// Styles for 76 mm paper, used for printing but not for the preview. Style "1" adds up to 17 + 4 +
// 8 + 8 and three blanks = 40, style "2" to 15 + 7 + 2 + 7 + 7 and four blanks = 42, which is why
// ReceiptLines has two rule widths for this paper.
const QList<Style>& wideStyles()
{
    static const QList<Style> styles = {
        {"1", {"      名称         数量    单价     金额"}, "Name L17, Qty R4, Price R8, Amount R8", ""},
        {"2", {"    名称       规格     数量  单价    金额"}, "Name L15, Spec L7, Qty R2, Price R7, Amount R7", ""},
        {"3", {"     名称        单位  数量   单价    金额"}, "Name L16, Unit L5, Qty R2, Price R7, Amount R8", ""},
        {"4", {"编号     名称         数量   单价     金额"}, "Code L7 + Name L14, Qty R1, Price R7, Amount R9", ""},
        {"5", {"编号      名称             规格       单位", "产地         批号     数量    单价    金额"},
         "Code L7 + Name L18, Spec L12, Unit R2", "Origin L11, Batch L10, Qty R1, Price R8, Amount R8"},
        {"6", {"编号      名称             规格       单位", "产地                  数量    单价    金额"},
         "Code L7 + Name L18, Spec L12, Unit R2", "Origin L22, Qty R1, Price R8, Amount R8"},
        {"7", {"          名称           规格         单位", "产地                  数量    单价    金额"},
         "Name L24, Spec L14, Unit R2", "Origin L22, Qty R1, Price R8, Amount R8"},
        {"8", {"       通用名       数量    单价      金额"}, "Generic L18, Qty R4, Price R8, Amount R9", ""},
        {"9", {"    通用名     规格     数量   单价   金额"}, "Generic L15, Spec L7, Qty R2, Price R7, Amount R7", ""},
        {"10", {"     通用名      单位 数量    单价    金额"}, "Generic L16, Unit L5, Qty R2, Price R7, Amount R8", ""},
        {"11", {"编号      通用名      数量    单价    金额"}, "Code L7 + Generic L14, Qty R1, Price R7, Amount R9", ""},
        {"12", {"编号      通用名           规格       单位", "产地          批号      数量   单价   金额"},
         "Code L7 + Generic L18, Spec L12, Unit R2", "Origin L11, Batch L10, Qty R1, Price R8, Amount R8"},
        {"13", {"        通用名           规格         单位", "产地          批号      数量   单价   金额"},
         "Generic L25, Spec L12, Unit R2", "Origin L11, Batch L10, Qty R1, Price R8, Amount R8"},
        {"14", {"    通用名      规格    单位 批准文号    ", "产地          批号      数量   单价   金额"},
         "Generic L15, Spec L8, Unit R2, Approval L12", "Origin L11, Batch L10, Qty R1, Price R8, Amount R8"},
    };
    return styles;
}

// The pointer leads into the list passed in. That list must outlive it, as the static tables above
// do; a temporary copy would leave it dangling.
const Style* findStyle(const QList<Style>& styles, const QString& name)
{
    for (const Style& s : styles)
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

// The style a receipt prints with: none on 55 mm for an unknown value, the last one on 76 mm.
const Style* styleOf(const Settings& s)
{
    const QString name = s.style.trimmed();
    // A setting of "15" gives null on narrow paper, and ReceiptLines then leaves out the item
    // block; on wide paper it gives style "14".
    if (!s.wide)
        return findStyle(narrowStyles(), name);
    const Style* found = findStyle(wideStyles(), name);
    return found ? found : &wideStyles().last();
}

QString fieldOf(const Item& item, const QString& field)
{
    // Maps the column names used in the layouts to members of Item. A new column needs an entry
    // here, because a name that is not found yields empty text and prints as a blank column
    // without an error.
    static const QList<std::pair<const char*, QString Item::*>> fields = {
        {"Code", &Item::code},     {"Name", &Item::name},     {"Generic", &Item::generic}, {"Spec", &Item::spec},
        {"Unit", &Item::unit},     {"Origin", &Item::origin}, {"Batch", &Item::batch},     {"Approval", &Item::approval},
        {"Qty", &Item::qty},       {"Price", &Item::price},   {"Amount", &Item::amount},
    };
    for (const auto& [name, member] : fields)
        if (field == QLatin1String(name))
            return item.*member;
    return {};
}

// Interprets a layout: ", " separates groups that get one blank between them, " + " joins pieces
// directly. In "Code L7 + Name L6, Qty R1" the first group is code and name side by side, and the
// piece "Code L7" splits into the field name, the alignment 'L' and the width 7.
QString itemLine(const Item& item, const char* layout)
{
    QStringList groups;
    for (const QString& group : QString::fromLatin1(layout).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        QString joined;
        for (const QString& piece : group.split(QStringLiteral(" + "))) {
            const QStringList parts = piece.split(QLatin1Char(' '));
            const QString spec = parts.value(1);
            // A piece needs its width part: at(0) must find the alignment letter, and the digits
            // after it are the width.
            joined += pad(fieldOf(item, parts.value(0)), spec.at(0).toLatin1(), spec.mid(1).toInt());
        }
        groups << joined;
    }
    return groups.join(QLatin1Char(' '));
}

void addItemLines(QStringList& out, const Style& style, const Item& item)
{
    out << itemLine(item, style.line1);
    // Tests the first character, so an empty second layout adds no line.
    if (*style.line2)
        out << itemLine(item, style.line2);
}

void addIfSet(QStringList& out, const QString& line)
{
    // Tests for empty, not blank: a title made of spaces still takes a line on the paper.
    if (!line.isEmpty())
        out << line;
}

// With both parts switched off the result is empty and addIfSet drops the line. With just the
// cashier off, the number moves to the start of the line.
QString casherLine(bool noCasher, bool noSaleNo, const QString& casher, const QString& number, int w)
{
    QString line;
    if (!noCasher)
        line += zh("收银员：") + pad(casher, 'L', w);
    if (!noSaleNo)
        line += zh("单号：") + number;
    return line;
}

// Works like casherLine, but the points label carries its own leading blank, so a line with the
// points alone starts with that blank.
QString clientLine(bool noClient, bool noScore, const QString& client, const QString& score, int w)
{
    QString line;
    if (!noClient)
        line += zh("客户：") + pad(client, 'L', w);
    if (!noScore)
        line += zh(" 积分：") + score;
    return line;
}

void addTails(QStringList& out, const QStringList& tails)
{
    for (const QString& tail : tails)
        addIfSet(out, tail);
}

}  // namespace

Settings Settings::FromSysPara()
{
    const auto yes = [](const QString& v) { return v.trimmed() == QLatin1String("Y"); };
    Settings s;
    // Any value but "55mm", a blank setting included, selects wide paper.
    s.wide = SysPara.PosPageWidth.trimmed() != QLatin1String("55mm");
    s.style = SysPara.PosSelStyle;
    s.copies = TMVarsFormat::SafeStrToInt(SysPara.PosCopys.trimmed());
    s.nullNums = TMVarsFormat::SafeStrToInt(SysPara.PosNullNums.trimmed());
    s.noCasher = yes(SysPara.PosNoneCasher);
    s.noSaleNo = yes(SysPara.PosNoneSaleNo);
    s.noClient = yes(SysPara.PosNoneClient);
    s.noScore = yes(SysPara.PosNoneScore);
    s.tel = yes(SysPara.PosTel);
    s.amtMode = yes(SysPara.PosAmtMode);
    s.title1 = SysPara.PosTitle1;
    s.title2 = SysPara.PosTitle2;
    // The order here is the order on paper; addTails passes over the empty ones.
    s.tails = {SysPara.PosTail1, SysPara.PosTail2, SysPara.PosTail3, SysPara.PosTail4};
    return s;
}

// Builds one copy of the receipt: titles and header, items, totals, tails, then blank lines.
// Optional parts are left out as whole lines, so the paper shows no gaps for them.
QStringList ReceiptLines(const Settings& s, const Receipt& r)
{
    const int w = s.wide ? 21 : 11;
    const Style* style = styleOf(s);
    // 40 dashes only for the 76 mm style "1"; a 55 mm receipt without items keeps its 32.
    const bool wideOne = s.wide && style && QLatin1String(style->name) == QLatin1String("1");
    // Gives 32 on narrow paper, 40 for wide style "1" and 42 for the other wide styles. The
    // section captions further down are chosen by the same two conditions, so a new width has to
    // be added there too.
    const int ruleWidth = !s.wide ? 32 : (wideOne ? 40 : 42);
    QStringList out;
    addIfSet(out, s.title1);
    addIfSet(out, s.title2);
    out << pad(r.unitName, 'C', s.wide ? 42 : 32);
    addIfSet(out, casherLine(s.noCasher, s.noSaleNo, r.casher, r.number, w));
    out << zh("日期：") + pad(r.date, 'L', w) + zh(" 时间：") + r.time;
    addIfSet(out, clientLine(s.noClient, s.noScore, r.clientName, r.score, w));
    // The setting alone is not enough: a client without a phone gets no line with a bare label.
    if (s.tel && !r.phone.isEmpty())
        out << zh("客户电话：") + r.phone;

    // Without a style the headings, the rules around them and the items are skipped, but the
    // totals below are still printed.
    if (style) {
        out << dashes(ruleWidth);
        for (const char* heading : style->headings)
            out << zh(heading);
        out << dashes(ruleWidth);
        for (const Item& item : r.items)
            addItemLines(out, *style, item);
    }

    // Pads the value and not the label, so "61.85" takes nine places whatever stands before it.
    const auto money = [](const QString& label, const QString& value) { return label + pad(value, 'R', 9); };
    // Two forms of the totals: with the payment method, captioned sections that put two figures on
    // a line; without it, a single rule and one figure per line. Both leave out a figure whose
    // text is empty, while "0.00" counts as text and is printed.
    if (s.amtMode) {
        out << (!s.wide ? zh("-------------合计---------------")
                        : wideOne ? zh("-------------------合计-----------------") : zh("-------------------合计-------------------"));
        QString amounts;
        if (!r.numSum.isEmpty())
            amounts += zh("数量：") + pad(TMVarsFormat::FormatNum(r.numSum), 'R', 9);
        // The label brings its own two blanks to part it from the quantity; they stay when the
        // quantity is missing.
        if (!r.realAmt.isEmpty())
            amounts += money(QStringLiteral("  金额："), r.realAmt);
        // Collected first and added once, so a receipt with neither quantity nor amount gets no
        // empty line here.
        addIfSet(out, amounts);
        out << (!s.wide ? zh("-----------付款方式-------------")
                        : wideOne ? zh("-----------------付款方式---------------") : zh("-----------------付款方式-----------------"));
        if (!r.amtModeName.isEmpty())
            out << zh("支付：") + r.amtModeName;
        QString paid;
        if (!r.cashAmt.isEmpty())
            paid += money(QStringLiteral("金额："), r.cashAmt);
        if (!r.change.isEmpty())
            paid += money(QStringLiteral("  找零："), r.change);
        addIfSet(out, paid);
        if (!r.fitPrice.isEmpty())
            out << money(QStringLiteral("优惠："), r.fitPrice);
    } else {
        out << dashes(ruleWidth);
        if (!r.realAmt.isEmpty())
            out << money(QStringLiteral("合计："), r.realAmt);
        if (!r.cashAmt.isEmpty())
            out << money(QStringLiteral("收现："), r.cashAmt);
        if (!r.change.isEmpty())
            out << money(QStringLiteral("找还："), r.change);
        if (!r.fitPrice.isEmpty())
            out << money(QStringLiteral("优惠："), r.fitPrice);
    }
    addTails(out, s.tails);
    // Each empty string becomes a bare CR LF in ToBytes and feeds the paper by one line. Zero or a
    // negative setting adds none.
    for (int i = 0; i < s.nullNums; ++i)
        out << QString();
    return out;
}

namespace {

// Short enough for the narrowest field of every style.
Item sampleItem(char edition)
{
    Item item;
    item.code = QStringLiteral("01010001");
    item.qty = QStringLiteral("1");
    // Price and amount are equal because the quantity is 1. PreviewLines repeats this figure as
    // its total, so the two have to be changed together.
    item.price = item.amount = QStringLiteral("61.85");
    // Fills the text fields that differ between editions; code, quantity and prices above are
    // common to them.
    const auto set = [&item](const char* name, const char* generic, const char* spec, const char* unit, const char* origin,
                             const char* batch, const char* approval) {
        item.name = zh(name);
        item.generic = zh(generic);
        item.spec = zh(spec);
        item.unit = zh(unit);
        item.origin = zh(origin);
        item.batch = zh(batch);
        item.approval = zh(approval);
    };
    // The edition picks goods that suit the trade: a medicine for '1', '3' and '5', an oil filter
    // for '2' and '4', a spanner for '7' and a screwdriver for the rest.
    switch (edition) {
    case '1': case '3': case '5':
        set("银翘片", "银翘片", "0.5g", "盒", "广州", "080301", "Z44020001");
        break;
    case '2': case '4':
        set("机滤", "机油滤", "W712", "个", "上海", "0803", "QC/T32");
        break;
    case '7':
        set("扳手", "活扳手", "250mm", "把", "杭州", "0803", "GB/T4440");
        break;
    default:
        set("螺丝刀", "起子", "6*150", "把", "宁波", "0803", "QB/T2564");
        break;
    }
    return item;
}

// Captions by position: entry 0 belongs to the first narrow style, entry 13 to the fourteenth.
// PreviewLines reads at(i) for every narrow style, so a style added there needs an entry here, or
// the index runs past the end.
const QList<QList<const char*>>& previewCaptions()
{
    static const QList<QList<const char*>> captions = {
        {"=== 样式一 ==="},
        {"=== 样式二(含规格) ==="},
        {"=== 样式三(含单位) ==="},
        {"=== 样式四(含商品编号) ==="},
        {"=== 样式五(占两行) ===", "=== 项目最全 ===", "=== 符合国家要求 ==="},
        {"=== 样式六(占两行) ===", "=== 无批号 ==="},
        {"=== 样式七(占两行) ===", "=== 无商品编号/批号 ==="},
        {"=== 样式八(通用名) ==="},
        {"=== 样式九(通用名/规格) ==="},
        {"=== 样式十(通用名/单位) ==="},
        {"== 样式十一(通用名/商品编号) =="},
        {"=== 样式十二(占两行/通用名) ===", "=== 项目最全 ===", "=== 符合国家要求 ==="},
        {"=== 样式十三(占两行/通用名) ===", "=== 无商品编号 ==="},
        {"=== 样式十四(占两行/批准文号) ===", "=== 无商品编号 ==="},
    };
    return captions;
}

}  // namespace

// Puts a complete sample receipt for each narrow style one below the other, with fixed sample
// figures in place of a saved document. Titles, tails and the switches come from the input, so
// their effect can be seen in each style.
QStringList PreviewLines(const PreviewInput& in)
{
    const Item item = sampleItem(in.edition);
    QStringList out;
    for (int i = 0; i < narrowStyles().size(); ++i) {
        const Style& style = narrowStyles().at(i);
        // Some styles have two or three captions, each centred on a line of its own.
        for (const char* caption : previewCaptions().at(i))
            out << pad(zh(caption), 'C', 32);
        addIfSet(out, in.title1);
        addIfSet(out, in.title2);
        out << pad(in.unitName, 'C', 32);
        addIfSet(out, casherLine(in.noCasher, in.noSaleNo, zh("张三"), QStringLiteral("XS080310-001"), 11));
        out << zh("日期：") + in.date + zh(" 时间：") + in.time;
        addIfSet(out, clientLine(in.noClient, in.noScore, zh("李四"), QStringLiteral("120.00"), 11));
        if (in.tel)
            out << zh("客户电话：") + QStringLiteral("13800138000");
        out << dashes(32);
        // Index 13 is style "14", whose first heading is replaced by a differently spaced one for
        // the preview. The comparison is between pointers, which works because heading comes from
        // this same list.
        for (const char* heading : style.headings)
            out << (i == 13 && heading == style.headings.first() ? zh("  通用名     规格  单位 批准文号") : zh(heading));
        out << dashes(32);
        addItemLines(out, style, item);
        if (in.amtMode) {
            // The figures agree with one another and with sampleItem: 62.00 taken less 61.85 due
            // leaves 0.15 change. Here they are fixed text, not computed.
            out << zh("--------------合计--------------") << zh("数量：  1        金额：") + pad(QStringLiteral("61.85"), 'R', 9)
                << zh("------------付款方式------------") << zh("支付：现金")
                << zh("支付金额：") + pad(QStringLiteral("62.00"), 'R', 9) + zh(" 找零：") + pad(QStringLiteral("0.15"), 'R', 6)
                << zh("优惠：    ") + pad(QStringLiteral("7.00"), 'R', 9);
        } else {
            out << dashes(32) << zh("合计：") + pad(QStringLiteral("61.85"), 'R', 9)
                << zh("收现：") + pad(QStringLiteral("62.00"), 'R', 9) << zh("找还：") + pad(QStringLiteral("0.15"), 'R', 9)
                << zh("优惠：") + pad(QStringLiteral("7.00"), 'R', 9);
        }
        addTails(out, in.tails);
        // An empty line parts this sample from the next.
        out << QString();
    }
    return out;
}

// Lays the hand-over note out for 32 columns whatever the receipt paper setting says. The amounts
// arrive as finished text, so nothing is added up here.
QStringList HandOverLines(const HandOver& h)
{
    QStringList out;
    out << dashes(32) << zh("======  ") + h.date + zh(" 交班条 ======") << dashes(32);
    out << h.unitName;
    out << zh("交班时间：") + h.date + QLatin1Char(' ') + h.time;
    out << zh("今日总营业额：") + pad(h.takings, 'R', 9);
    out << zh("交班前钱箱金额：") + pad(h.before, 'R', 9);
    // Thirteen places where the takings have nine: this label is two characters shorter, and each
    // takes two bytes in GBK. Both fields therefore end at byte 23, as 10 + 13 and 14 + 9.
    out << zh("处理金额：") + pad(h.handled, 'R', 13);
    out << zh("交班后钱箱金额：") + pad(h.after, 'R', 9);
    out << zh("操作员：") + h.operatorName << dashes(32) << QString();
    out << zh("==========  分组统计  ==========") << dashes(32);
    // One block of heading, groups and total. With no groups the heading and the total line still
    // appear. A group line takes 12 + 1 + 7 = 20 places when name and amount fit their fields.
    const auto section = [&out](const QString& heading, const QList<HandOverGroup>& groups, const QString& sum) {
        out << heading;
        for (const HandOverGroup& g : groups)
            out << pad(g.name, 'L', 12) + QLatin1Char(' ') + pad(g.amount, 'R', 7);
        out << zh("合计： ") + sum << dashes(32);
    };
    section(zh("----------   按大类   ----------"), h.byType, h.typeSum);
    // The shop's own word for the seller is set into the heading, so the length of this line
    // varies with it.
    section(zh("---------   按") + h.sellerTitle + zh("   ---------"), h.bySeller, h.sellerSum);
    section(zh("--------   按付款方式   --------"), h.byMode, h.modeSum);
    return out;
}

// The last line gets its CR LF too, so copies of a receipt can be appended to one another without
// running together.
QByteArray ToBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += gbk::encode(line) + QByteArrayLiteral("\r\n");
    return bytes;
}

}  // namespace sales::posreceipt

namespace sales {

using namespace posreceipt;

namespace {

QString nowText() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

// Looks a column up by its name in the result, so the names passed in must match the select list
// or its aliases. The query has to stand on a row.
QString text(const QSqlQuery& q, const char* field) { return sqlFieldText(q.value(QLatin1String(field))).trimmed(); }

// The printed items of a saved sales-out: the allocation rows of one line on lots of one batch
// summed into one item, service goods ("FW...") left off.
bool readItems(const QString& number, Receipt& r, QString& clientId)
{
    // Adds the items to r and fills its date and client from the first row. False means that the
    // query failed; a document without printable rows gives true, with no items and clientId left
    // empty.
    QSqlQuery q(TMVarsSql::Connection());
    // The document's rows with their goods, not the display view: one document, three tables.
    const QString sql =
        QStringLiteral(" select a.Material_ID,m.Material_Name,u.MaterialUnit_Name,m.Material_Pattern,a.PerOut_Date,a.OutBase_No,"
                       "sum(a.PerOut_Num) as PerOut_Num,a.Out_UnitPrice,m.Create_Addr,m.Authorize_No,a.Client_ID2,a.Client_Name,"
                       "m.Gen_Name,a.Batch_No,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt from aOutMemo a "
                       "left outer join aMaterial m on m.Material_ID=a.Material_ID "
                       "left outer join cMaterialUnit u on u.MaterialUnit_ID=m.Material_Unit "
                       "where a.OutBase_No=? and a.ComUnit_ID=? and a.PerOut_Num<>0 and substring(")
        + SQLLang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
        + QStringLiteral(")<>'FW' group by a.Material_ID,m.Material_Name,u.MaterialUnit_Name,m.Material_Pattern,a.Out_UnitPrice,"
                         "a.PerOut_Date,a.OutBase_No,m.Create_Addr,m.Authorize_No,a.Client_ID2,a.Client_Name,m.Gen_Name,a.Batch_No");
    if (!TMVarsSql::OpenSql(q, sql, {number, TDBVarUnit::CurComUnit_ID}))
        return false;
    bool first = true;
    while (q.next()) {
        // The document's date, number and client are group columns as well, so they can be taken
        // from the first row.
        if (first) {
            r.number = text(q, "OutBase_No");
            // Ten characters hold the date; a time of day after it is cut off.
            r.date = text(q, "PerOut_Date").left(10);
            r.clientName = text(q, "Client_Name");
            clientId = text(q, "Client_ID2");
            first = false;
        }
        Item item;
        item.code = text(q, "Material_ID");
        item.name = text(q, "Material_Name");
        item.generic = text(q, "Gen_Name");
        item.spec = text(q, "Material_Pattern");
        item.unit = text(q, "MaterialUnit_Name");
        item.origin = text(q, "Create_Addr");
        item.batch = text(q, "Batch_No");
        item.approval = text(q, "Authorize_No");
        item.qty = TMVarsFormat::FormatNum(q.value(QStringLiteral("PerOut_Num")).toDouble());
        item.price = TMVarsFormat::FormatAmtPlain(q.value(QStringLiteral("Out_UnitPrice")).toDouble());
        item.amount = TMVarsFormat::FormatAmtPlain(q.value(QStringLiteral("CurOut_Amt")).toDouble());
        r.items << item;
    }
    q.finish();
    return true;
}

// The mobile number comes first and the landline steps in when it is blank. A client that is not
// found and a failed query both give empty text, and ReceiptLines then prints no phone line.
QString clientPhone(const QString& clientId)
{
    QSqlQuery q(TMVarsSql::Connection());
    QString phone;
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Mobile,Tel from aClient where Client_ID=? and ComUnit_ID=? "),
                           {clientId, TDBVarUnit::CurComUnit_ID})
        && q.next()) {
        phone = text(q, "Mobile");
        if (phone.isEmpty())
            phone = text(q, "Tel");
    }
    q.finish();
    return phone;
}

}  // namespace

// Prints a saved document to the target, which may be a port or a text file. The amounts come from
// the caller and are printed as passed, while the items are read from the database. True means
// that the write succeeded; what happens with the drawer afterwards does not change the result.
bool PrintReceipt(const QString& target, const QString& number, const QString& amtModeName, const QString& numSum,
                  const QString& realAmt, const QString& cashAmt, const QString& change, const QString& fitPrice)
{
    // The configured port is required even when the target is a text file, as this test looks at
    // the setting and not at the target.
    if (SysPara.LPTPort.trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(zh("请在参数设置->本机中设置Pos机打印端口"));
        return false;
    }
    if (!TDBVarUnit::HasRight(QStringLiteral("B2")))
        return false;
    const Settings settings = Settings::FromSysPara();
    Receipt r;
    r.number = number;
    r.unitName = TDBVarUnit::CurComUnit_Name;
    r.casher = CurOperator.Operator_Name;
    r.time = nowText();
    r.amtModeName = amtModeName;
    r.numSum = numSum;
    r.realAmt = realAmt;
    r.cashAmt = cashAmt;
    r.change = change;
    r.fitPrice = fitPrice;
    QString clientId;
    // Has to run before the two look-ups below, because they need the clientId it fills in.
    if (!readItems(number, r, clientId))
        return false;
    // The points and the phone each cost a query, so they are read just when the settings print
    // them.
    if (!settings.noScore)
        r.score = OutClientPointsBalance(TDBVarUnit::CurComUnit_ID, clientId);
    if (settings.tel)
        r.phone = clientPhone(clientId);

    const QByteArray copy = ToBytes(ReceiptLines(settings, r));
    QByteArray bytes;
    // The lines are laid out once and the bytes repeated, so the copies are identical, down to the
    // time. They go to the port in a single write, which either succeeds or is reported as a
    // whole.
    for (int i = 0; i < settings.copies; ++i)
        bytes += copy;
    QString why;
    if (!posport::Write(target, bytes, &why)) {
        TMVarsMsg::ShowWarning(zh("打印小票时出错，请检查小票打印机连接是否正常？\r\n错误: ") + why + QStringLiteral("\r\n")
                               + zh("如果保存销售单时不自动打印小票，请去除参数设置->设备：保存销售单后自动打印小票 的对勾"));
        return false;
    }
    // Reached after a successful write. A receipt saved as a text file does not open the drawer,
    // and "Y" in the setting turns the opening off for ports too.
    if (!posport::IsTextFile(target) && SysPara.PrnPOSNotCashBox.trimmed() != QLatin1String("Y"))
        hooks::sales::OpenCashDrawer();
    return true;
}

QString PreviewFile() { return TMVarsFiles::GetWinDir() + QStringLiteral("/posstyleview.txt"); }

// Takes the options as arguments instead of reading them through Settings::FromSysPara, so choices
// that are not stored yet can be looked at. The unit name and the edition still come from the
// running program.
void PreviewReceiptStyles(const QString& noSaleNo, const QString& noClient, const QString& noScore, const QString& tel,
                          const QString& amtMode, const QString& noCasher, const QString& title1, const QString& title2,
                          const QString& tail1, const QString& tail2, const QString& tail3, const QString& tail4)
{
    const auto yes = [](const QString& v) { return v.trimmed() == QLatin1String("Y"); };
    PreviewInput in;
    in.noSaleNo = yes(noSaleNo);
    in.noClient = yes(noClient);
    in.noScore = yes(noScore);
    in.tel = yes(tel);
    in.amtMode = yes(amtMode);
    in.noCasher = yes(noCasher);
    in.title1 = title1;
    in.title2 = title2;
    in.tails = {tail1, tail2, tail3, tail4};
    in.unitName = TDBVarUnit::CurComUnit_Name;
    in.date = TMVarsFormat::DateToText(QDate::currentDate());
    in.time = nowText();
    in.edition = SysPara.EditionNo;
    QFile file(PreviewFile());
    // UTF-8 without a final line end, unlike the GBK bytes of the real receipt. Opening and
    // writing share one warning, which names the file and the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(PreviewLines(in).join(QStringLiteral("\r\n")).toUtf8()) < 0)
        TMVarsMsg::ShowWarning(file.fileName() + QStringLiteral("\r\n") + file.errorString());
}

QString HandOverNoteFile() { return TMVarsFiles::JoinPath(Setup.BakPath, zh("交班条.txt")); }

namespace {

// Today's takings of the operator grouped by one field of the documents' first rows (its table
// joined as the join says), and their sum.
QList<HandOverGroup> takingsBy(const QString& field, const QString& join, const QVariantList& binds, QString& sumText)
{
    // Field and join are pasted into the statement as they stand, so callers must pass fixed SQL
    // text; the values go through binds in the order unit, first day, day after, operator.
    QList<HandOverGroup> groups;
    double sum = 0;
    QSqlQuery q(TMVarsSql::Connection());
    // OReal_Amt belongs to the whole document, and RowNo=1 counts it once: a document of 61.85
    // with three rows adds 61.85, not 185.55. Grouped by goods type, the full amount therefore
    // goes to the type of the first row's goods.
    const QString sql = QStringLiteral(" select ") + field + QStringLiteral(",sum(a.OReal_Amt) from aOutMemo a ") + join
                        + QStringLiteral(" where a.ComUnit_ID=? and a.Input_Date>=? and a.Input_Date<? and a.Input_Man=? "
                                         "and a.RowNo=1 group by ")
                        + field;
    // If the query fails, there are no groups and the sum is that of zero.
    if (TMVarsSql::OpenSql(q, sql, binds)) {
        while (q.next()) {
            const double amount = q.value(1).toDouble();
            // Adds the unformatted amounts, so rounding in the printed lines does not build up in
            // the total.
            sum += amount;
            // The left joins keep documents whose type or payment method has no match; they form a
            // group without a name, and its amount still counts in the sum.
            groups << HandOverGroup{sqlFieldText(q.value(0)).trimmed(), TMVarsFormat::FormatAmtPlain(amount)};
        }
    }
    q.finish();
    sumText = TMVarsFormat::FormatAmtPlain(sum);
    return groups;
}

}  // namespace

bool PrintHandOverNote(const QString& before, const QString& handled, const QString& after)
{
    // Read once and used for the printed date as well as the query range, so the two agree even if
    // midnight passes in between.
    const QDate today = QDate::currentDate();
    HandOver h;
    h.date = TMVarsFormat::DateToText(today);
    h.time = nowText();
    h.unitName = TDBVarUnit::CurComUnit_Name;
    h.operatorName = CurOperator.Operator_Name;
    h.sellerTitle = SysPara.SellerTitle;
    h.before = before;
    h.handled = handled;
    h.after = after;
    // Input_Date holds the day; a range keeps a stored time of day from hiding a document.
    const QVariantList binds = {TDBVarUnit::CurComUnit_ID, today, today.addDays(1), CurOperator.Operator_Name};
    QString takings;
    TMVarsSql::GetSqlValue(QStringLiteral("select sum(OReal_Amt) from aOutMemo where ComUnit_ID=? and Input_Date>=? "
                                          "and Input_Date<? and Input_Man=? and RowNo=1 "),
                           binds, takings);
    h.takings = TMVarsFormat::FormatAmtPlain(takings);
    h.byType = takingsBy(QStringLiteral("b.MaterialBigType_Name"),
                         QStringLiteral("left outer join aMaterial m on m.Material_ID=a.Material_ID left outer join "
                                        "cMaterialBigType b on b.MaterialBigType_ID=m.Material_BigType"),
                         binds, h.typeSum);
    // Needs no join, since the seller stands in aOutMemo itself.
    h.bySeller = takingsBy(QStringLiteral("a.Co_Seller"), QString(), binds, h.sellerSum);
    h.byMode = takingsBy(QStringLiteral("am.AmtMode_Name"),
                         QStringLiteral("left outer join cAmtMode am on am.AmtMode_ID=a.AmtMode_ID"), binds, h.modeSum);

    const QString path = HandOverNoteFile();
    QFile file(path);
    const QByteArray bytes = ToBytes(HandOverLines(h));
    // A short write counts as a failure as well, so an incomplete note is reported instead of
    // opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        TMVarsMsg::ShowWarning(file.fileName() + QStringLiteral("\r\n") + file.errorString());
        return false;
    }
    // Closing flushes the buffered bytes, so the program that opens the note finds it complete.
    file.close();
    outside()->openDocument(path);
    return true;
}

}  // namespace sales
