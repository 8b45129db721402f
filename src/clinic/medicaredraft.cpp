/*
 * Takes a drug care document from typed draft to stored rows in three steps: check, build, save.
 * CheckMediCare stops at the first fault and tidies the stock cells of the draft.
 * BuildMediCareBatch only composes bound statements from the draft, one per counting line, and
 * SaveMediCare runs them in one scope. The save does not repeat the checks, so a caller runs them
 * first.
 */
#include "clinic/medicaredraft.h"

#include "core/gbk.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"

namespace clinic {

using shared::DocLine;
using shared::LineRole;

namespace {

// One length rule of a line's text cell: GBK bytes at most, and its message.
struct CareLength {
    LineRole role;
    int bytes;
    const char* message;
    // A member pointer, so the rule names the column while its number comes from the layout passed
    // to the check.
    int CareColumns::*column;
};

// The order decides which fault of a line is reported first. The limits are GBK bytes: a Chinese
// character takes two, so 20 bytes are 10 of them or 20 Latin letters.
const CareLength kCareLengths[] = {
    {LineRole::FaceQuali, 20, "外观质量超长，最长10个汉字！", &CareColumns::faceQuali},
    {LineRole::OtherQuali, 40, "其他质量问题超长，最长20个汉字！", &CareColumns::otherQuali},
    {LineRole::DoDesc, 20, "处理结果超长，最长10个汉字！", &CareColumns::doDesc},
    {LineRole::CareMan, 20, "养护员超长，最长10个汉字！", &CareColumns::careMan},
    {LineRole::CheckMan, 20, "检查人超长，最长10个汉字！", &CareColumns::checkMan},
    {LineRole::RowRemark, 100, "备注超长，最长50个汉字！", &CareColumns::rowRemark},
};

// Text that is no integer gives a null of type int, so the parameter keeps its type.
QVariant careStore(const QString& store)
{
    bool ok = false;
    const int id = store.trimmed().toInt(&ok);
    return ok ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

// Uses the first ten characters, the date part; when they are no valid date, the workstation's
// date is taken.
QVariant careInputDate(const QString& sysDate)
{
    const QDate d = QDate::fromString(sysDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::currentDate();
}

} // namespace

std::optional<Fault> CheckMediCare(MediCareDraft& d, const CareColumns& cols)
{
    if (d.store.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("仓库不能为空！"), QStringLiteral("eStorePos_ID"));
    if (d.careNo.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("养护单号") + QStringLiteral("不能为空！"), QStringLiteral("eCare_No"));
    // Only the first line must hold goods; later lines may be blank.
    if (d.lines.isEmpty() || d.lines.first().text(LineRole::GoodsId).trimmed().isEmpty())
        return CellFault(MsgKind::Warning, QStringLiteral("请双击光标所在处选择") + d.goodsWord + QStringLiteral("！"), 1, cols.goods);
    if (d.storeName.trimmed().isEmpty())
        return ControlFault(MsgKind::Error, QStringLiteral("仓库") + QStringLiteral("输入错误！"), QStringLiteral("eStorePos_ID"));
    for (int i = 0; i < d.lines.size(); ++i) {
        DocLine& l = d.lines[i];
        if (!l.has(LineRole::GoodsName))
            continue;
        l.set(LineRole::RemainNum, TMVarsFormat::CheckNumText(l.text(LineRole::RemainNum)));
        // A line without a row number of its own is reported by its position, counted from 1.
        const int row = l.row > 0 ? l.row : i + 1;
        for (const CareLength& rule : kCareLengths) {
            // With the remark column hidden, a refusal would point to a cell the user cannot see.
            if (rule.role == LineRole::RowRemark && !d.remarkShown)
                continue;
            if (gbk::byteLength(l.text(rule.role)) > rule.bytes)
                return CellFault(MsgKind::Warning, QString::fromUtf8(rule.message), row, cols.*rule.column);
        }
    }
    return std::nullopt;
}

SaveBatch BuildMediCareBatch(const MediCareDraft& d)
{
    SaveBatch b;
    const bool modify = d.mode == u'E';
    // Comes first, so the document number and the ListNo values are read while other saves of the
    // unit wait.
    b.add(core::Statement(QStringLiteral("MediCareLock")), {d.unit});
    if (!modify)
        b.addNumber(TDBVarNumbering::NewMediCareNoSql(d.careDate));
    // For a new document the typed number is only a preview; the rows get the number drawn in this
    // batch.
    const QVariant no = modify ? QVariant(d.careNo.trimmed()) : SaveBatch::number();
    const QVariant store = careStore(d.store);
    const QVariant input = careInputDate(d.inputDate);
    const QString newLine = core::Statement(QStringLiteral("MediCareLineNew"));
    const QString moreLine = core::Statement(QStringLiteral("MediCareLineMore"));
    const QString update = QStringLiteral(
        "update gMediCare set Care_Date=?, StorePos_ID=?, Face_Quali=?, Other_Quali=?, Do_Desc=?, Care_Man=?, Check_Man=?, "
        "Row_Remark=? where ListNo=? and ComUnit_ID=?");
    // Differs from update only by Remark. The other rows' Remark column is not touched by a
    // modification.
    const QString updateFirst = QStringLiteral(
        "update gMediCare set Care_Date=?, StorePos_ID=?, Face_Quali=?, Other_Quali=?, Do_Desc=?, Care_Man=?, Check_Man=?, "
        "Row_Remark=?, Remark=? where ListNo=? and ComUnit_ID=?");
    int rowNo = 0;
    bool first = true;
    for (const DocLine& l : d.lines) {
        // Skipped lines use up no number: with the second of three lines blank, the stored RowNo
        // values are 1 and 2.
        if (!l.counts())
            continue;
        const QString remark = first ? d.remark : QString();
        const auto t = [&l](LineRole r) { return l.text(r).trimmed(); };
        const QVariant num = TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(l.text(LineRole::RemainNum)));
        if (modify && l.has(LineRole::LineKey)) {
            // The order follows the set list of both updates. Goods, batch and stock are not among
            // them, so a saved line keeps these.
            QVariantList v{d.careDate, store, t(LineRole::FaceQuali), t(LineRole::OtherQuali), t(LineRole::DoDesc),
                           t(LineRole::CareMan), t(LineRole::CheckMan), l.text(LineRole::RowRemark)};
            if (first)
                v << remark;
            v << t(LineRole::LineKey).toInt() << d.unit;
            b.add(first ? updateFirst : update, v);
        } else {
            // These 13 values end both inserts in the same order; the inserts differ only in what
            // precedes them.
            const QVariantList tail{store, t(LineRole::GoodsId), t(LineRole::BatchNo), t(LineRole::ValidDate), num,
                                    t(LineRole::FaceQuali), t(LineRole::OtherQuali), t(LineRole::DoDesc), t(LineRole::CareMan),
                                    t(LineRole::CheckMan), input, l.text(LineRole::RowRemark), remark};
            // The extra unit and number let the statement find the document's largest RowNo
            // itself, so 19 values are bound here and 18 for a new document.
            if (modify)
                b.add(moreLine, QVariantList{d.unit, d.unit, no, d.careDate, d.unit, no} + tail);
            else
                b.add(newLine, QVariantList{d.unit, d.unit, no, d.careDate, ++rowNo} + tail);
        }
        // Reached only by counting lines, so the remark lands on the first stored line even when
        // blank ones precede it.
        first = false;
    }
    return b;
}

SaveOutcome SaveMediCare(const MediCareDraft& d)
{
    // The batch is built inside the lambda, so each attempt composes its statements afresh.
    SaveOutcome r = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(BuildMediCareBatch(d)); });
    if (r.ok && d.mode == u'E')
        r.no = d.careNo.trimmed();
    return r;
}

} // namespace clinic
