/*
 * Checks single document lines and looks for repeated ones, returning the first refusal or
 * nothing. The functions change no line, so the caller chooses the order of the checks and shows
 * the result. Texts are compared and measured as the cells hold them, which is why the numbers
 * should be in their saved form first.
 */
#include "shared/docentry/doclinechecks.h"

#include <tuple>

#include "core/gbk.h"
#include "core/tmvars_format.h"

namespace shared {

std::optional<LineRefusal> LineNumberRefusal(const DocLine& line)
{
    // The order of the pairs decides which cell is reported when several are wrong: quantity, then
    // price, then tax rate.
    for (auto [role, msg] : {std::pair{LineRole::Num, "数量录入错误！"}, std::pair{LineRole::UnitPrice, "价格录入错误！"},
                             std::pair{LineRole::TaxRate, "税率录入错误！"}}) {
        const QString& v = line.text(role);
        // A blank cell passes here; whether it may stay blank is not this function's question.
        if (!v.trimmed().isEmpty() && !TMVarsFormat::CheckNumLimit(v))
            return LineRefusal{MsgKind::Warning, QString::fromUtf8(msg), role};
    }
    return std::nullopt;
}

std::optional<LineRefusal> LineRefusalOf(const DocLine& line, const DocLineRules& rules)
{
    if (rules.hasStore && !line.has(LineRole::StoreName))
        return LineRefusal{MsgKind::Info, QStringLiteral("仓库不能为空！"), LineRole::StoreName};
    // Received 5 with a quantity of 3 is refused, while 5 with 5 passes.
    if (rules.mode == u'E'
        && TMVarsFormat::SafeStrToFloat(line.text(LineRole::InINum)) > TMVarsFormat::SafeStrToFloat(line.text(LineRole::Num)))
        return LineRefusal{MsgKind::Warning, rules.numCaption + QStringLiteral("不能小于已入库数量！"), LineRole::Num};
    if (rules.simple) {
        const std::tuple<LineRole, int, QString> limits[]{
            {LineRole::GoodsName, 120, rules.goodsTitle + QStringLiteral("名称超长，最长120位！")},
            {LineRole::Unit, 12, QStringLiteral("单位超长，最长12位！")},
            {LineRole::Pattern, 60, QStringLiteral("规格超长，最长60位！")},
            {LineRole::Origin, 60, rules.originTitle + QStringLiteral("超长，最长60位！")}};
        // Lengths count GBK bytes, not characters: a Chinese character takes two, so the limit of
        // 120 holds 60 of them.
        for (const auto& [role, max, msg] : limits)
            if (gbk::byteLength(line.text(role)) > max)
                return LineRefusal{MsgKind::Warning, msg, role};
    }
    if (rules.remarkShown && gbk::byteLength(line.text(LineRole::RowRemark)) > 100)
        return LineRefusal{MsgKind::Warning, QStringLiteral("备注超长，最长100位！"), LineRole::RowRemark};
    return std::nullopt;
}

int RepeatedLine(const DocLines& lines, int index)
{
    // The index must lie within the list. The search runs forward only, so a caller that walks all
    // lines meets each pair from its earlier line.
    const DocLine& line = lines[index];
    if (!line.has(LineRole::GoodsId))
        return -1;
    for (int j = index + 1; j < lines.size(); ++j) {
        const DocLine& other = lines[j];
        // Prices are compared as text: "5" and "5.00" do not count as a repeat.
        if (other.has(LineRole::GoodsName) && other.text(LineRole::GoodsId) == line.text(LineRole::GoodsId)
            && other.text(LineRole::StoreId) == line.text(LineRole::StoreId)
            && other.text(LineRole::UnitPrice) == line.text(LineRole::UnitPrice))
            return j;
    }
    return -1;
}

QString RepeatedLineText(const DocLine& line, const DocLine& repeat, const QString& goodsTitle)
{
    return QStringLiteral("第") + QString::number(line.row) + QStringLiteral("行和") + QString::number(repeat.row)
           + QStringLiteral("行的") + goodsTitle + QStringLiteral("重复，\r\n均为 ") + line.text(LineRole::StoreName)
           + QLatin1Char(' ') + line.text(LineRole::GoodsName) + line.text(LineRole::Pattern) + QStringLiteral(" 单价：")
           + line.text(LineRole::UnitPrice) + QStringLiteral("，请手工合并为一行");
}

} // namespace shared
