/*
 * Holds the fixed catalogue of printing: the document types, the styles each one offers, the style
 * chosen at first and the note printed at the tail. The document type word is the key to all of
 * it, and a style text taken from PrintStyles is what TailNoteFor expects back. Sales-out notes
 * are mostly found by the style's position in its list, the notes of the other types by the exact
 * text. Some texts contain titles from SysPara and change with them, so a style can't always be
 * compared with a constant.
 */
#include "printing/dialog/printstyles.h"

#include "core/tsyspara.h"

namespace printing {

const QList<PrintDocType>& PrintDocTypes()
{
    // Built once, on the first call, and kept until the program ends; FindPrintDocType hands out
    // pointers into this list. The last type has an empty final field, so users of that field must
    // allow for it.
    static const QList<PrintDocType> types = {
        {QStringLiteral("出库单"), QStringLiteral("eStyleOut"), QStringLiteral("eTitleOut"), QStringLiteral("StyleOut.emd"), QStringLiteral("Out")},
        {QStringLiteral("入库单"), QStringLiteral("eStyleIn"), QStringLiteral("eTitleIn"), QStringLiteral("StyleIn.emd"), QStringLiteral("In")},
        {QStringLiteral("报修单"), QStringLiteral("eStyleCarFix"), QStringLiteral("eTitleCarFix"), QStringLiteral("StyleCarFix.emd"), QStringLiteral("Fix")},
        {QStringLiteral("结算单"), QStringLiteral("eStyleSettle"), QStringLiteral("eTitleSettle"), QStringLiteral("StyleSettle.emd"), QStringLiteral("Settle")},
        {QStringLiteral("价签"), QStringLiteral("eStylePrice"), QStringLiteral("eTitlePrice"), QStringLiteral("StylePrice.emd"), QStringLiteral("Price")},
        {QStringLiteral("处方"), QStringLiteral("eStyleRecipe"), QStringLiteral("eTitleRecipe"), QStringLiteral("StyleRecipe.emd"), QStringLiteral("Recipe")},
        {QStringLiteral("养护单"), QStringLiteral("eStyleMediCare"), QStringLiteral("eTitleMediCare"), QStringLiteral("StyleMediCare.emd"), QString()},
    };
    return types;
}

const PrintDocType* FindPrintDocType(const QString& word)
{
    // The word must match exactly. The result is null for an unknown word and has to be tested
    // before use; DefaultStyleIndex relies on that to recognise unknown types.
    for (const PrintDocType& t : PrintDocTypes()) {
        if (t.word == word)
            return &t;
    }
    return nullptr;
}

QStringList PrintStyles(const QString& word)
{
    if (word == QStringLiteral("出库单")) {
        // The order matters: salesOutTail picks notes by the position counted from 0, and
        // DefaultStyleIndex returns a position too. There are two entries for style two, at 1 and
        // 2, so from style three on the position equals the style number, up to 29. An entry
        // inserted in between would shift the notes of all styles after it.
        QStringList s = {QStringLiteral("样式一"), QStringLiteral("样式二(含") + SysPara.OriginTitle + QStringLiteral(")"),
                         QStringLiteral("样式二(含空白线)"), QStringLiteral("样式三(含大类)"), QStringLiteral("样式四(出库小票)"),
                         QStringLiteral("样式五(含欠款)"), QStringLiteral("样式六(销售出库单)"), QStringLiteral("样式七(货运方式)"),
                         QStringLiteral("样式八(含批号)"), QStringLiteral("样式九(含有效期)"), QStringLiteral("样式十(含批号、零售价)"),
                         QStringLiteral("样式十一(OTC)"), QStringLiteral("样式十二(页小计)"), QStringLiteral("样式十三(销售送货单)"),
                         QStringLiteral("样式十四(价目表)"), QStringLiteral("样式十五(销售单)"), QStringLiteral("样式十六(财务)"),
                         QStringLiteral("样式十七(消费单)"), QStringLiteral("样式十八(同二)"), QStringLiteral("样式十九(件数)"),
                         QStringLiteral("样式二十(有效期)"), QStringLiteral("样式二十一(提货人)"), QStringLiteral("样式二十二(审核人)"),
                         QStringLiteral("样式二十三(换行)"), QStringLiteral("样式二十四(合格)"), QStringLiteral("样式二十五(件数)"),
                         QStringLiteral("样式二十六(发货仓库)"), QStringLiteral("样式二十七(配送)"), QStringLiteral("样式二十八(含税)"),
                         QStringLiteral("样式二十九(注册证)"), QStringLiteral("智能样式"), QStringLiteral("发货凭证"),
                         QStringLiteral("发货单(含税)"), QStringLiteral("发票清单"), QStringLiteral("销售汇总单"),
                         QStringLiteral("增值税发票清单(套打)")};
        // Appended behind the fixed entries, so positions 0 to 35 are the same in every edition.
        // The custom format that follows stands at 37 in edition '1' and at 36 in the others.
        if (SysPara.EditionNo == '1')
            s << QStringLiteral("门诊收费专用收据(套打)");
        s << QStringLiteral("自定义格式");
        return s;
    }
    // No position is tied to a tail note here, but stockInTail compares several of these texts
    // literally. A text changed here must be changed there as well, or its note is lost. The same
    // holds for the repair and settlement styles below.
    if (word == QStringLiteral("入库单"))
        return {QStringLiteral("样式一"), QStringLiteral("样式二(含") + SysPara.OriginTitle + QStringLiteral(")"),
                QStringLiteral("样式三(入库通知单)"), QStringLiteral("样式四"), QStringLiteral("样式五(页小计)"),
                QStringLiteral("样式六(零售价)"), QStringLiteral("样式七(预定售价)"), QStringLiteral("样式八(验收)"),
                QStringLiteral("样式九(存储)"), QStringLiteral("样式十(进货单)"), QStringLiteral("样式十一(零散数)"),
                QStringLiteral("入库调价单"), QStringLiteral("供应商销售单"), QStringLiteral("自定义格式")};
    if (word == QStringLiteral("报修单"))
        return {QStringLiteral("样式一(报修单)"), QStringLiteral("样式二(维修委托书)"), QStringLiteral("样式三(机动车维修委托书)"),
                QStringLiteral("外出委托施工单")};
    if (word == QStringLiteral("结算单"))
        return {QStringLiteral("样式一"), QStringLiteral("样式二"), QStringLiteral("样式(社会/大车)"), QStringLiteral("样式(政府)")};
    if (word == QStringLiteral("价签"))
        return {QStringLiteral("样式一"), QStringLiteral("成批彩打"), QStringLiteral("彩打(含通用名)"), QStringLiteral("自定义格式")};
    if (word == QStringLiteral("处方"))
        return {QStringLiteral("样式一"), QStringLiteral("样式二(临床诊断)"), QStringLiteral("样式三(门诊病历)"),
                QStringLiteral("样式四(处方笺)"), QStringLiteral("样式五(注射单)"), QStringLiteral("样式六(调配者)")};
    if (word == QStringLiteral("养护单"))
        return {QStringLiteral("样式一"), QStringLiteral("样式二(库存数量)"), QStringLiteral("样式三(自动换行)")};
    // An unknown word gives an empty list, which agrees with the default index of -1.
    return {};
}

int DefaultStyleIndex(const QString& word)
{
    if (!FindPrintDocType(word))
        return -1;
    // Position 1 is the second entry, for example "成批彩打" for price labels. Each of these four
    // lists must therefore keep at least two entries.
    if (word == QStringLiteral("出库单") || word == QStringLiteral("报修单") || word == QStringLiteral("结算单")
        || word == QStringLiteral("价签"))
        return 1;
    // Stock-in documents, prescriptions and maintenance sheets start with their first style.
    return 0;
}

namespace {

const QString kCopyColours = QStringLiteral("注：白联为存根联，红联为客户联，黄联为提货联，蓝联为记账联");

// Shared by two repair styles, which still keep their notes under separate keys.
QString repairConsentLines()
{
    return QStringLiteral("注：本人对本单以上的各项内容已经确认，同意按上述要求进行\n"
                          "维修和支付有关费用。维修中需加项电话沟通即可施工。本人将\n"
                          "车内现金、票据、贵重物品等已取走。届时凭此委托书交接车！");
}

// Finds the note of a sales-out style in three steps: a numbered key for positions 19 to 29, a
// table of single positions, then two styles known by their text. The first step that matches
// wins.
std::optional<TailNote> salesOutTail(const QString& style)
{
    // The list is rebuilt on each call, so the position follows the current SysPara titles. A text
    // not in the list gives -1, which passes through the range test and the switch without a
    // match.
    const QStringList styles = PrintStyles(QStringLiteral("出库单"));
    const int pos = styles.indexOf(style);
    // The third member is false for sales-out notes and true for those of the other types.
    auto note = [](const QString& key, const QString& text = QString()) {
        return std::optional<TailNote>(TailNote{key, text, false});
    };
    // Styles 19 to 29 keep their notes under their number.
    if (pos >= 19 && pos <= 29)
        return note(QStringLiteral("StyleOutTail_%1").arg(pos));
    // The key names follow no common pattern, so they can't be worked out from the position.
    // Positions such as 0, 3 or 14 have no case and end without a note.
    switch (pos) {
    case 1: return note(QStringLiteral("StyleOut2Tail"), kCopyColours);
    case 2: return note(QStringLiteral("StyleOut2LineTail"), kCopyColours);
    case 18: return note(QStringLiteral("StyleOutTail18Line"), kCopyColours);
    case 5: return note(QStringLiteral("StyleOutTailOwnAmt"));
    case 6: return note(QStringLiteral("StyleOutTail6Sale"));
    case 12:
        // SellerTitle is put in when the note is asked for, so the preset text follows the current
        // setting.
        return note(QStringLiteral("StyleOutZHHETail"), QStringLiteral("单据说明（白色联：财务    红色联：") + SysPara.SellerTitle
                                                               + QStringLiteral("    黄色联：客户留存    蓝色联：仓库）"));
    case 13: return note(QStringLiteral("StyleOutTailXSSHD"));
    case 15:
        return note(QStringLiteral("StyleOutTailSaleList"),
                    QStringLiteral("说明：白色-存根联 红色-结算联 黄色-发货联 绿色-财会         "
                                   "备注：如有退货请在一星期内办理，逾期恕不办理！多谢合作！"));
    case 16: return note(QStringLiteral("StyleOutTail16Acc"));
    case 17: return note(QStringLiteral("StyleOutTailXFD"), QStringLiteral("地址:\n预约电话:"));
    default: break;
    }
    // These two stand at 32 and 33, behind the numbered styles, and are matched by text instead of
    // position.
    if (style == QStringLiteral("发货单(含税)"))
        return note(QStringLiteral("StyleOutTail_fhdhs"));
    if (style == QStringLiteral("发票清单"))
        return note(QStringLiteral("StyleOutAmtTax"));
    return std::nullopt;
}

// Only the styles listed here have a note. An empty preset text still differs from no result: the
// style then has a key but no wording of its own.
std::optional<TailNote> stockInTail(const QString& style)
{
    auto note = [](const QString& key, const QString& text = QString()) {
        return std::optional<TailNote>(TailNote{key, text, true});
    };
    if (style == QStringLiteral("样式五(页小计)"))
        return note(QStringLiteral("StyleInZHHETail"), QStringLiteral("单据说明（白色联：财务  红色联：") + SysPara.SellerTitle
                                                              + QStringLiteral("  黄色联：供应商留存  蓝色联：仓库）"));
    if (style == QStringLiteral("样式九(存储)"))
        return note(QStringLiteral("StyleIn9KeepTail"));
    if (style == QStringLiteral("样式十(进货单)"))
        return note(QStringLiteral("StyleIn10Tail"));
    if (style == QStringLiteral("样式十一(零散数)"))
        return note(QStringLiteral("StyleIn11Tail"));
    if (style == QStringLiteral("入库调价单"))
        return note(QStringLiteral("StyleInTJTail"));
    return std::nullopt;
}

// The fourth repair style, "外出委托施工单", matches nothing here and has no note.
std::optional<TailNote> repairTail(const QString& style)
{
    if (style == QStringLiteral("样式一(报修单)"))
        return TailNote{QStringLiteral("StyleFix1"), QStringLiteral("郑重提示：车中贵重物品请在交车前拿走，如有遗失，概不负责！"), true};
    if (style == QStringLiteral("样式二(维修委托书)"))
        return TailNote{QStringLiteral("StyleFix2"), repairConsentLines(), true};
    if (style == QStringLiteral("样式三(机动车维修委托书)"))
        return TailNote{QStringLiteral("StyleFix3"), repairConsentLines(), true};
    return std::nullopt;
}

// All four settlement styles have a note.
std::optional<TailNote> settlementTail(const QString& style)
{
    if (style == QStringLiteral("样式一"))
        return TailNote{QStringLiteral("Style1Tail"),
                        QStringLiteral("纯正配件、专业维修、上门服务、免费救援。") + QString(14, QLatin1Char(' '))
                            + QStringLiteral("***欢迎您再次光临***"),
                        true};
    if (style == QStringLiteral("样式二"))
        return TailNote{QStringLiteral("Style1Tail2"),
                        QStringLiteral("注：根据汽车维修行业管理部门的规定：\n小修或日常维修保修期：三天或500公里；\n"
                                       "发动机总成大修保修期：三个月或10000公里；\n其它机总成大修保修期：一个月或5000公里"),
                        true};
    // Both styles use one key and therefore one note. The runs of spaces push the signature
    // captions to the right on the same line.
    if (style == QStringLiteral("样式(社会/大车)") || style == QStringLiteral("样式(政府)"))
        return TailNote{QStringLiteral("StyleGovBigTail"),
                        QStringLiteral("注：根据汽车维修行业管理部门的规定：") + QString(24, QLatin1Char(' '))
                            + QStringLiteral("制单人签字：\n小修或日常维修保修期：10日或2000公里；\n全车及总成大修保修期：100日或20000公里；")
                            + QString(19, QLatin1Char(' ')) + QStringLiteral("业务经理签字：\n二级维护保修期：30日或5000公里。"),
                        true};
    return std::nullopt;
}

} // namespace

// The word has to be looked at first because style texts repeat between types: "样式一" has a note as
// a settlement style but none as a sales-out style. Price labels, prescriptions and maintenance
// sheets have no tail notes and, like unknown words, give nullopt.
std::optional<TailNote> TailNoteFor(const QString& word, const QString& style)
{
    if (word == QStringLiteral("出库单"))
        return salesOutTail(style);
    if (word == QStringLiteral("入库单"))
        return stockInTail(style);
    if (word == QStringLiteral("报修单"))
        return repairTail(style);
    if (word == QStringLiteral("结算单"))
        return settlementTail(style);
    return std::nullopt;
}

} // namespace printing
