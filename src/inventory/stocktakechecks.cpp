/*
 * Decides whether a stocktake sheet may be saved, stopping at the first fault and returning
 * nothing when all checks pass. Header checks come first, then the sheet's total difference, then
 * the lines one by one. Two conditions are only questions, and the operator's yes lets the checks
 * go on. The sheet passed in is also changed: an empty handler is filled and quantities are
 * trimmed, even if a later line then fails.
 */
#include "inventory/stocktakechecks.h"

#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"

namespace inventory {

namespace {

bool chkNamed(const StocktakeLine& l) { return !l.name.trimmed().isEmpty(); }
// Totals and the duplicate search start only from lines with both goods and name; a name alone is
// enough for the number and remark checks.
bool chkHoldsGoods(const StocktakeLine& l) { return !l.goods.trimmed().isEmpty() && chkNamed(l); }

QString duplicateText(const SheetCheckInput& in, const StocktakeLine& a, const StocktakeLine& b, bool byBatch)
{
    const QString head = QStringLiteral("第") + QString::number(a.row) + QStringLiteral("行和") + QString::number(b.row)
                         + QStringLiteral("行的") + in.goodsWord;
    const QString both = QStringLiteral("均为") + a.name.trimmed() + a.pattern.trimmed();
    if (byBatch)
        return head + QStringLiteral("批号重复，") + QStringLiteral("\r\n") + both + QStringLiteral(" 批号：")
               + a.batch.trimmed() + QStringLiteral("，请手工合并为一行");
    return head + QStringLiteral("重复，") + QStringLiteral("\r\n") + both + QStringLiteral("，请手工合并为一行");
}

} // namespace

std::optional<Fault> CheckSheet(SheetCheckInput& in)
{
    StocktakeHeader& h = in.header;
    const QString dateText = TMVarsFormat::DateToText(h.date);
    // Compared as text, which orders dates correctly only while both sides share a year-first,
    // zero-padded form. An equal date raises no question.
    if (dateText > in.logDate
        && TMVarsMsg::AskWarning(QStringLiteral("盘点日期 大于 系统日期") + in.logDate + QStringLiteral("，保存吗？")) != IDYES)
        return AnsweredFault({});
    if (h.store.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("仓库不能为空！"), QLatin1String(kStoreBox));
    if (h.no.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("盘点单号") + QStringLiteral("不能为空！"), QLatin1String(kNumberBox));
    // The emptiness test must come first, as first() needs a non-empty list. Only the first line
    // must have goods; later ones may be blank.
    if (in.lines.isEmpty() || in.lines.first().goods.trimmed().isEmpty())
        return CellFault(MsgKind::Warning, QStringLiteral("请双击光标所在处选择") + in.goodsWord + QStringLiteral("！"), 1,
                         in.goodsCol);
    if (in.storeName.trimmed().isEmpty())
        return ControlFault(MsgKind::Error, QStringLiteral("仓库") + QStringLiteral("输入错误！"), QLatin1String(kStoreBox));
    if (h.remark.size() > 200)
        return ControlFault(MsgKind::Warning, QStringLiteral("说明超长，最长200位！"), QLatin1String(kRemarkBox));
    // Signed differences are added, so +3 on one line and -3 on another cancel out and raise no
    // question.
    double odd = 0;
    for (const StocktakeLine& l : in.lines)
        if (chkHoldsGoods(l))
            odd += TMVarsFormat::SafeStrToFloat(l.counted) - TMVarsFormat::SafeStrToFloat(l.book);
    // Comparing the formatted texts ignores any remainder that FormatNum rounds away.
    if (TMVarsFormat::FormatNum(odd) != TMVarsFormat::FormatNum(0.0)
        && TMVarsMsg::AskWarning(QStringLiteral("盈亏总数不为0（本期库存数与盘点数量不平），确实要保存吗？")) != IDYES)
        return AnsweredFault({QString(), 1, in.countedCol});
    if (h.handler.trimmed().isEmpty())
        h.handler = in.operatorName;
    for (int i = 0; i < in.lines.size(); ++i) {
        StocktakeLine& l = in.lines[i];
        if (!chkNamed(l))
            continue;
        // A blank count passes; the limit applies only to typed text.
        if (!l.counted.trimmed().isEmpty() && !TMVarsFormat::CheckNumLimit(l.counted))
            return CellFault(MsgKind::Warning, QStringLiteral("数量录入错误！"), l.row, in.countedCol);
        l.counted = l.counted.trimmed();
        l.book = l.book.trimmed();
        if (in.remarkShown && l.remark.size() > 100)
            return CellFault(MsgKind::Warning, QStringLiteral("备注超长，最长100位！"), l.row, in.remarkCol);
        if (!chkHoldsGoods(l))
            continue;
        // Looking only at later lines meets each pair once: with the same goods on rows 1, 3 and
        // 5, rows 1 and 3 are reported.
        for (int j = i + 1; j < in.lines.size(); ++j) {
            const StocktakeLine& m = in.lines.at(j);
            // The same goods may appear twice only if batches are shown and differ.
            if (m.goods.trimmed() != l.goods.trimmed() || (in.batchShown && m.batch.trimmed() != l.batch.trimmed()))
                continue;
            const QString text = duplicateText(in, l, m, in.batchShown);
            // Mode A points to the later line's cell; other modes name the grid as a whole.
            if (h.mode == u'A')
                return CellFault(MsgKind::Info, text, m.row, in.simple ? in.nameCol : in.goodsCol);
            return ControlFault(MsgKind::Info, text, QStringLiteral("StringGrid1"));
        }
    }
    return std::nullopt;
}

} // namespace inventory
