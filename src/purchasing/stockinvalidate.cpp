/*
 * Checks a stock-in draft before it is saved and completes it on the way, so the draft that passes
 * differs from the one that came in. ValidateInMemo runs the header checks, then the line checks
 * from the top row down, and the first refusal ends the run with a Fault naming the place to
 * focus. Later checks rely on values that earlier ones wrote, such as the header's store and tax
 * rate copied onto the lines, so the order matters. Questions to the user are asked in the middle
 * of the checks, and a "no" comes back as a refusal without a box. StockInChangeLog separately
 * lists what an edit changed against the loaded values.
 */
#include "purchasing/stockinvalidate.h"

#include <QHash>
#include <cmath>
#include <optional>

#include "core/gbk.h"
#include "core/operator.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/stockindraft.h"
#include "purchasing/stockinsaver.h"
#include "shared/docentry/docentryrules.h"
#include "shared/tools/expiryrules.h"

namespace purchasing {

namespace {

// Only a capital Y, blanks around it aside, switches a setting on; "y" or an empty setting counts
// as no.
bool inYes(const QString& flag) { return flag.trimmed() == QLatin1String("Y"); }

// None is for refusals that need no further box, such as a question the user has just answered
// with no or a read that failed.
enum class InBox { Info, Warning, Error, None };

// The refusals: each names its text, its box kind and what to focus; the reporter shows them.
std::optional<Fault> inRefuse(InBox box, const QString& text, const QString& field, int row = 0,
                              std::optional<LineRole> role = std::nullopt)
{
    // Without a role the column is 0, so a header fault is located by its field name and not by
    // its column. The box starts out unset and stays so for InBox::None.
    Fault f{{field, row, role ? static_cast<int>(*role) : 0}, text, std::nullopt};
    if (box == InBox::Info)
        f.box = MsgKind::Info;
    else if (box == InBox::Warning)
        f.box = MsgKind::Warning;
    else if (box == InBox::Error)
        f.box = MsgKind::Error;
    return f;
}

// Leaves the field name empty: a grid fault is located by row and column.
std::optional<Fault> inRefuseCell(InBox box, const QString& text, int row, LineRole role)
{
    return inRefuse(box, text, QString(), row, role);
}

// Takes out thousands separators first, so "1,234.5" is read as 1234.5. The copy is needed because
// remove() edits the string in place.
double inNum(const QString& text) { return TMVarsFormat::SafeStrToFloat(QString(text).remove(QLatin1Char(','))); }

// The payment mode's name, for the completions of rows 14 and 15; nothing when the read failed.
std::optional<QString> inAmtModeName(const QString& id)
{
    QString name;
    // A failed read gives no value, while a name that is blank comes back as an empty string, so
    // the caller can tell the two apart.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"), {id}, name))
        return std::nullopt;
    return name.trimmed();
}

// A date counts as not entered when it is blank or holds the dialect's placeholder for an empty
// date.
bool inEmptyDateMark(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == SQLLang.EmptyDate;
}

// Header checks 1-18; refused or pass.
std::optional<Fault> inCheckHeader(StockInDraft& d)
{
    const QString word = SysPara.GoodsTitle;
    const bool simple = SysPara.SysModel == 1;

    // The dates are compared as text, which follows the calendar only while both sides use the
    // same fixed-width, year-first format.
    const QString dateText = TMVarsFormat::DateToText(d.inDate);
    if (dateText > TMVarsFormat::LogDate) {
        const QString q = QStringLiteral("入库日期 大于 系统日期") + TMVarsFormat::LogDate + QStringLiteral("，保存吗？");
        if (TMVarsMsg::AskWarning(q) != IDYES)
            return inRefuse(InBox::None, q, QStringLiteral("eIn_Date"));
    }
    // When the header shows the store it applies to the whole document; otherwise the store is
    // checked line by line.
    if (d.storeShown && d.storeId.trimmed().isEmpty())
        return inRefuse(InBox::Info, QStringLiteral("仓库不能为空！"), QStringLiteral("eStorePos_ID"));
    if (d.inWareNo.trimmed().isEmpty())
        return inRefuse(InBox::Info, QStringLiteral("入库单号不能为空！"), QStringLiteral("eInWare_No"));
    if (d.amtModeId.trimmed().isEmpty())
        return inRefuse(InBox::Info, QStringLiteral("付款方式不能为空！"), QStringLiteral("eAmtMode_ID"));
    if (d.amtModeName.trimmed().isEmpty())
        return inRefuse(InBox::Error, QStringLiteral("付款方式输入错误！"), QStringLiteral("eAmtMode_ID"));
    // Tested first in both conditions below, so that row(1) is not read from an empty list.
    const bool noFirst = d.lines.isEmpty();
    if (!simple && (noFirst || d.row(1).text(LineRole::GoodsId).trimmed().isEmpty()))
        return inRefuseCell(InBox::Warning, QStringLiteral("请双击光标所在处选择") + word + QStringLiteral("！"), 1,
                            LineRole::GoodsId);
    if (simple && (noFirst || d.row(1).text(LineRole::GoodsName).trimmed().isEmpty()))
        return inRefuseCell(InBox::Warning, QStringLiteral("第一行必须输入") + word + QStringLiteral("！"), 1, LineRole::GoodsName);
    // A blank supplier passes here on purpose: in simple mode it is found or added further down,
    // and the check for a missing one comes after that.
    if (!d.supplierId.trimmed().isEmpty()) {
        // A count that could not be read refuses as well (the read failure was shown).
        QString n;
        const bool read = TMVarsSql::GetSqlValue(
            QStringLiteral("select count(*) from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=?"),
            {d.supplierId.trimmed(), d.unit}, n);
        if (!read || n.trimmed().isEmpty() || n.trimmed() == QLatin1String("0"))
            return inRefuse(InBox::Error, QStringLiteral("供应商输入错误！"), QStringLiteral("eSupplier_Com"));
    }
    if (d.storeShown && d.storeName.trimmed().isEmpty())
        return inRefuse(InBox::Error, QStringLiteral("仓库输入错误！"), QStringLiteral("eStorePos_ID"));
    // In simple mode the supplier is typed as free text, so its ID has to be resolved before the
    // shared check for an empty supplier. The goods are handled here too, ahead of the line
    // checks, which read their IDs.
    if (simple) {
        d.supplierId = TDBVarOnDemand::FindOrAddSupplier(d.freeSupplier);
        if (!CreateMissingGoods(d))
            return inRefuse(InBox::None, QString(), QString(), 1, LineRole::GoodsName);
    }
    if (d.supplierId.trimmed().isEmpty())
        return inRefuse(InBox::Info, QStringLiteral("供应商不能为空！"),
                        simple ? QStringLiteral("mSupplier_Com") : QStringLiteral("eSupplier_Com"));
    // Quantities that cancel out also raise the question: lines of 5 and -5 add up to zero. Rows
    // without a goods name do not take part.
    if (d.windowVisible) {
        double sum = 0;
        for (const shared::DocLine& l : d.lines)
            if (l.has(LineRole::GoodsName))
                sum += l.num(LineRole::Num);
        if (sum == 0) {
            const QString q = QStringLiteral("数量合计为零，确实要保存吗？");
            if (TMVarsMsg::AskYesNo(q) != IDYES)
                return inRefuseCell(InBox::None, q, 1, LineRole::Num);
        }
    }
    if (inYes(SysPara.Need_InAudit) && d.auditState.trimmed().isEmpty())
        return inRefuse(InBox::Info, QStringLiteral("请设置审核状态！"), QStringLiteral("eAudit_State"));
    // A payment mode that could not be read is not saved as another: the save stops at its error.
    const auto takeMode = [&d](const QString& id) {
        // The ID is set before its name is read, so after a failed read the draft holds the new ID
        // with an empty name, and the caller must refuse.
        d.amtModeId = id;
        const std::optional<QString> name = inAmtModeName(id);
        d.amtModeName = name.value_or(QString());
        return name.has_value();
    };
    // This must come before the test for nothing paid, which may replace the mode again. With 100
    // owed and 0 paid, mode "0" is set first and then gives way to the unpaid mode.
    if (inNum(d.oweAmt) != 0 && !takeMode(QStringLiteral("0")))
        return inRefuse(InBox::None, QString(), QStringLiteral("eReal_Amt"));
    if (inNum(d.realAmt) == 0) {
        if (!takeMode(QStringLiteral("5")))
            return inRefuse(InBox::None, QString(), QStringLiteral("eReal_Amt"));
        // ID "5" is kept only if its name really is the unpaid one. Otherwise the unpaid mode is
        // looked up by name, and "1" is used when that finds no ID.
        if (d.amtModeName != QStringLiteral("未付款")) {
            QString id;
            if (!TMVarsSql::GetSqlValue(QStringLiteral("select AmtMode_ID from cAmtMode where AmtMode_Name=?"),
                                        {QStringLiteral("未付款")}, id)
                || !takeMode(id.trimmed().isEmpty() ? QStringLiteral("1") : id.trimmed()))
                return inRefuse(InBox::None, QString(), QStringLiteral("eReal_Amt"));
        }
    }
    // The limit is tested on the amount as entered, before the number texts are rewritten below.
    if (!TMVarsFormat::CheckNumLimit(d.realAmt))
        return inRefuse(InBox::Warning, QStringLiteral("金额录入错误！"), QStringLiteral("eReal_Amt"));
    d.shouldAmt = TMVarsFormat::CheckNumText(d.shouldAmt);
    d.realAmt = TMVarsFormat::CheckNumText(d.realAmt);
    d.payEndDays = TMVarsFormat::CheckNumText(d.payEndDays);
    d.taxRate = TMVarsFormat::CheckNumText(d.taxRate);
    // A blank date is replaced by the dialect's empty-date text, so the draft does not go on with
    // an empty string unless that is the dialect's own mark.
    if (d.shouldPayDate.trimmed().isEmpty())
        d.shouldPayDate = SQLLang.EmptyDate;
    if (d.auditDate.trimmed().isEmpty())
        d.auditDate = SQLLang.EmptyDate;
    if (d.inName.trimmed().isEmpty())
        d.inName = CurOperator.Operator_Name;
    // The question is asked only if the paid amount is on screen, AccDefAmt is not Y and the
    // unit's kind is none of B, D and K. Payable 100 against paid 80 then needs a yes.
    const QChar ok = TDBVarUnit::OutKind;
    if (d.realAmtShown && !inYes(SysPara.AccDefAmt) && ok != QLatin1Char('B') && ok != QLatin1Char('D')
        && ok != QLatin1Char('K') && inNum(d.shouldAmt) != inNum(d.realAmt)) {
        const QString q = QStringLiteral("应付金额与实付金额不相等，确实要保存吗？");
        if (TMVarsMsg::AskYesNo(q) != IDYES)
            return inRefuse(InBox::None, q, QStringLiteral("eReal_Amt"));
    }
    return {};
}

// The valid-until rules of one line (its column shown).
std::optional<Fault> inCheckValidUntil(shared::DocLine& l, int r, bool& skipExpiry)
{
    // The check may rewrite the date, and the result is stored before acceptance is tested, so a
    // refused line shows the rewritten text as well.
    const shared::ValidUntilCheck valid = shared::CheckValidUntil(l.text(LineRole::ValidDate), r, inYes(SysPara.ValidDayNot01));
    l.set(LineRole::ValidDate, valid.value);
    const QString v = valid.value;
    if (!valid.accepted())
        return inRefuseCell(InBox::Warning, valid.message, r, LineRole::ValidDate);
    if (v.isEmpty())
        return {};
    // Only texts of 6 or 8 characters are compared with the warning limit, and none once the user
    // has answered yes to all.
    if (!skipExpiry && (v.size() == 6 || v.size() == 8)) {
        // Three months is the warning period when the setting is blank.
        int months = 3;
        if (!SysPara.InWarnMonth.trimmed().isEmpty())
            months = TMVarsFormat::SafeStrToInt(SysPara.InWarnMonth);
        // A text comparison serves both lengths, since a prefix sorts before the longer text. With
        // a log date of 15 March 2025 and 3 months the limit is "20250615": "20250615" and
        // "202506" bring the warning, "202507" does not.
        const QString limit = TMVarsFormat::LogDateValue.addMonths(months).toString(QStringLiteral("yyyyMMdd"));
        if (limit >= v) {
            const QString text = l.text(LineRole::GoodsName).trimmed() + QLatin1Char(' ') + l.text(LineRole::Pattern).trimmed()
                                 + QStringLiteral("将要过期或已过期，保存吗？");
            // Answer 1 accepts this line, 2 accepts it and silences the warning for the remaining
            // lines, and anything else refuses.
            const int b = TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"), text, QStringLiteral("是&Y"),
                                                 QStringLiteral("全是&A"), QStringLiteral("否&N"));
            if (b == 2)
                skipExpiry = true;
            else if (b != 1)
                return inRefuseCell(InBox::None, text, r, LineRole::ValidDate);
        }
    }
    return {};
}

// The stock a purchase-return line draws on: store, or store and batch when batches are shown.
std::optional<QString> inReturnRemain(const StockInDraft& d, const shared::DocLine& l)
{
    // No value means that the stock could not be read; the caller then refuses instead of taking
    // it for zero.
    if (d.shown(LineRole::BatchNo))
        return TDBVarStock::GetBatchStockNum(l.text(LineRole::GoodsId).trimmed(), l.text(LineRole::StoreId).trimmed(), l.text(LineRole::BatchNo));
    return TDBVarStock::GetStockNum(l.text(LineRole::GoodsId).trimmed(), l.text(LineRole::StoreId).trimmed());
}

QString inGoodsText(const shared::DocLine& l) { return l.text(LineRole::GoodsName).trimmed() + l.text(LineRole::Pattern).trimmed(); }

// Line checks L1-L23 of grid row r.
std::optional<Fault> inCheckLine(StockInDraft& d, int r, const QList<int>& nextSame, bool& skipExpiry)
{
    // A reference into the draft: the values set below are the ones that will be saved.
    shared::DocLine& l = d.row(r);
    const QString word = SysPara.GoodsTitle;
    const bool simple = SysPara.SysModel == 1;
    const bool permitOut = inYes(SysPara.PermitOut);
    const bool ret = d.isReturn();

    // An empty number passes the limit checks; these run on the text as entered, before it is
    // rewritten below.
    if (!l.text(LineRole::Num).isEmpty() && !TMVarsFormat::CheckNumLimit(l.text(LineRole::Num)))
        return inRefuseCell(InBox::Warning, QStringLiteral("数量录入错误！"), r, LineRole::Num);
    if (!l.text(LineRole::UnitPrice).isEmpty() && !TMVarsFormat::CheckNumLimit(l.text(LineRole::UnitPrice)))
        return inRefuseCell(InBox::Warning, QStringLiteral("价格录入错误！"), r, LineRole::UnitPrice);
    if (d.shown(LineRole::PreRetailPrice) && !l.text(LineRole::PreRetailPrice).isEmpty()
        && !TMVarsFormat::CheckNumLimit(l.text(LineRole::PreRetailPrice)))
        return inRefuseCell(InBox::Warning, QStringLiteral("预定零售价录入错误！"), r, LineRole::PreRetailPrice);
    if (d.shown(LineRole::PreJobPrice) && !l.text(LineRole::PreJobPrice).isEmpty() && !TMVarsFormat::CheckNumLimit(l.text(LineRole::PreJobPrice)))
        return inRefuseCell(InBox::Warning, QStringLiteral("预定批发价录入错误！"), r, LineRole::PreJobPrice);
    // Without ViewTax the header's rate replaces whatever the line held. The header checks have
    // already put that rate into its number form.
    if (!inYes(SysPara.ViewTax))
        l.set(LineRole::TaxRate, d.taxRate);
    if (!SQLLang.EmptyDate.isEmpty() && l.text(LineRole::CreateDate).isEmpty())
        l.set(LineRole::CreateDate, SQLLang.EmptyDate);
    for (LineRole c : {LineRole::Num, LineRole::UnitPrice, LineRole::TaxRate, LineRole::PreRetailPrice, LineRole::PreJobPrice, LineRole::FirstPrice,
                  LineRole::Amt, LineRole::LowestPrice})
        l.set(c, TMVarsFormat::CheckNumText(l.text(c)));
    // Has to happen before the stock of a return line is read, because that lookup uses the line's
    // store.
    if (d.storeShown)
        l.set(LineRole::StoreId, d.storeId);
    if (!d.storeShown && l.text(LineRole::StoreName).trimmed().isEmpty())
        return inRefuseCell(InBox::Warning, QStringLiteral("仓库不能为空！"), r, LineRole::StoreName);
    if (d.shown(LineRole::BatchNo) && l.text(LineRole::BatchNo).trimmed().isEmpty())
        return inRefuseCell(InBox::Warning, QStringLiteral("批号不能为空！"), r, LineRole::BatchNo);

    // Read after the number texts were rewritten, so the comparisons below work on the values to
    // be saved.
    const double num = l.num(LineRole::Num);
    const double loaded = l.num(LineRole::OldNum);
    const QString goods = l.text(LineRole::GoodsId).trimmed();
    // An edited receipt may not fall below what has already been issued from this row. Loaded 10
    // with 6 issued: 6 is accepted, 5 is refused. An unchanged quantity skips the query, and
    // PermitOut lifts the rule.
    if (!ret && !permitOut && d.mode == QLatin1Char('E') && num != loaded) {
        const std::optional<QString> issued = TDBVarStock::GetRowOutNum(goods, l.text(LineRole::LineKey), d.inWareNo.trimmed());
        if (!issued)
            return inRefuseCell(InBox::None, QString(), r, LineRole::Num);
        if (num < inNum(*issued))
            return inRefuseCell(InBox::Info,
                                inGoodsText(l) + QStringLiteral("的入库数量 ") + TMVarsFormat::FormatNum(num)
                                    + QStringLiteral(" 小于已出库数量 ") + TMVarsFormat::FormatNum(*issued)
                                    + QStringLiteral(" ，会产生负库存,请修改数量后再保存！"),
                                r, LineRole::Num);
    }
    // Returns are entered as negative quantities, which is why the stock check below works with
    // absolute values.
    if (ret && num > 0)
        return inRefuseCell(InBox::Info, QStringLiteral("退货时数量只能录入负数或0！"), r, LineRole::Num);
    if (ret && !permitOut && (d.mode == QLatin1Char('A') || d.mode == QLatin1Char('E'))) {
        const bool modify = d.mode == QLatin1Char('E');
        // In an edit only the increase over the loaded return is held against the stock. Going
        // from -5 to -8 wants 3 more, so a remainder of 3 is enough and 2 is refused; going from
        // -5 to -4 gives -1 and needs no lookup. A new document wants its full quantity.
        const double wanted = modify ? std::fabs(num) - std::fabs(loaded) : std::fabs(num);
        if (!modify || wanted > 0) {
            const std::optional<QString> remain = inReturnRemain(d, l);
            if (!remain)
                return inRefuseCell(InBox::None, QString(), r, LineRole::Num);
            if (wanted > inNum(*remain)) {
                const QString rest = TMVarsFormat::CheckNumText(TMVarsFormat::FormatNum(*remain));
                QString msg = inGoodsText(l);
                if (d.shown(LineRole::BatchNo))
                    msg += QStringLiteral(",批号(") + l.text(LineRole::BatchNo).trimmed() + QStringLiteral(")，剩余数量") + rest
                           + QStringLiteral("，不能退") + TMVarsFormat::FormatNum(std::fabs(num));
                else
                    msg += QStringLiteral("剩余数量") + rest + (modify ? QStringLiteral("，不能再退") : QStringLiteral("，不能退"))
                           + TMVarsFormat::FormatNum(wanted);
                return inRefuseCell(InBox::Info, msg, r, LineRole::Num);
            }
        }
    }
    // Rows are reported in pairs. For rows 2 and 5 the message names both; the focus goes to row 5
    // in mode 'A' and to row 2 otherwise.
    if (!goods.isEmpty() && nextSame[r] > 0) {
        const int other = nextSame[r];
        QString msg = QStringLiteral("第") + QString::number(r) + QStringLiteral("行和") + QString::number(other)
                      + QStringLiteral("行的") + word + QStringLiteral("重复，\r\n均为") + inGoodsText(l);
        if (d.shown(LineRole::BatchNo))
            msg += QStringLiteral(" 批号：") + l.text(LineRole::BatchNo);
        msg += QStringLiteral("，请手工合并为一行");
        return inRefuseCell(InBox::Info, msg, d.mode == QLatin1Char('A') ? other : r,
                            simple ? LineRole::GoodsName : LineRole::GoodsId);
    }
    // These texts are measured only in simple mode. The limits are GBK bytes, where a Chinese
    // character takes two, so 120 allows 60 of them.
    if (simple) {
        const struct {
            LineRole role;
            int max;
            QString msg;
        } lengths[] = {
            {LineRole::GoodsName, 120, word + QStringLiteral("名称超长，最长120位！")},
            {LineRole::Unit, 12, QStringLiteral("单位超长，最长12位！")},
            {LineRole::Pattern, 60, QStringLiteral("规格超长，最长60位！")},
            {LineRole::Origin, 60, QStringLiteral("产 地超长，最长60位！")},
        };
        for (const auto& c : lengths)
            if (gbk::byteLength(l.text(c.role)) > c.max)
                return inRefuseCell(InBox::Warning, c.msg, r, c.role);
    }
    // Also in bytes: 15 hold seven Chinese characters and one ASCII character.
    if (d.shown(LineRole::BatchNo) && gbk::byteLength(l.text(LineRole::BatchNo)) > 15)
        return inRefuseCell(InBox::Warning, QStringLiteral("批号超长，最长15位！"), r, LineRole::BatchNo);
    // Comes before the production date, which may fill in a valid-until date that is still blank
    // after this check.
    if (d.shown(LineRole::ValidDate)) {
        const std::optional<Fault> v = inCheckValidUntil(l, r, skipExpiry);
        if (v)
            return v;
    }
    if (d.shown(LineRole::CreateDate) && !inEmptyDateMark(l.text(LineRole::CreateDate))) {
        QString t = l.text(LineRole::CreateDate).trimmed();
        // Works on a copy of the text, so a date that cannot be expanded leaves the line's own
        // text as it was.
        if (!TMVarsFormat::ExpandDateText(t))
            return inRefuseCell(InBox::Error, TMVarsFormat::DateErrMsg, r, LineRole::CreateDate);
        l.set(LineRole::CreateDate, t);
        // Only a blank valid-until date is derived, so one that was entered wins. The expanded
        // text must be in ISO form for fromString to read it.
        if (d.shown(LineRole::ValidDate) && l.text(LineRole::ValidDate).trimmed().isEmpty())
            l.set(LineRole::ValidDate, shared::CalcValidDate(QDate::fromString(t, Qt::ISODate), goods));
    }
    // Catches a date made of blanks, which the isEmpty test near the top lets through and the
    // block above passes over as not entered.
    if (l.text(LineRole::CreateDate).trimmed().isEmpty())
        l.set(LineRole::CreateDate, SQLLang.EmptyDate);
    if (d.shown(LineRole::FaceQuali) && gbk::byteLength(l.text(LineRole::FaceQuali)) > 20)
        return inRefuseCell(InBox::Warning, QStringLiteral("外观质量超长，最长20位！"), r, LineRole::FaceQuali);
    if (d.shown(LineRole::ChkConclu) && gbk::byteLength(l.text(LineRole::ChkConclu)) > 20)
        return inRefuseCell(InBox::Warning, QStringLiteral("验收结论超长，最长20位！"), r, LineRole::ChkConclu);
    if (d.shown(LineRole::RowRemark) && gbk::byteLength(l.text(LineRole::RowRemark)) > 100)
        return inRefuseCell(InBox::Warning, QStringLiteral("备注超长，最长100位！"), r, LineRole::RowRemark);
    return {};
}

} // namespace

// Gives code outside this file the same kind of grid fault as the checks here, with the role
// stored as the column number.
Fault InLineFault(MsgKind box, const QString& text, int row, LineRole role)
{
    return CellFault(box, text, row, static_cast<int>(role));
}

// The reverse of the cast in InLineFault. It means something only for a fault on a grid cell,
// since header faults carry column 0 without having a role.
LineRole FaultRole(const Fault& fault) { return static_cast<LineRole>(fault.target.col); }

// Returns nothing when the draft may be saved. Values filled in before a refusal stay in the
// draft, so a second attempt starts from them.
std::optional<Fault> ValidateInMemo(StockInDraft& d)
{
    std::optional<Fault> c = inCheckHeader(d);
    if (c)
        return c;
    // For each row the next later row with the same goods (and batch when batches are shown).
    const int n = int(d.lines.size());
    // Indexed by grid row, which starts at 1, hence the extra element; 0 means that no later row
    // matches.
    QList<int> nextSame(n + 1, 0);
    QHash<QString, int> laterRow;
    const bool byBatch = d.shown(LineRole::BatchNo);
    // Going from the bottom up, the hash holds the nearest matching row below. With the same goods
    // in rows 1, 3 and 4, row 4 gets 0, row 3 gets 4 and row 1 gets 3.
    for (int r = n; r >= 1; --r) {
        const shared::DocLine& l = d.row(r);
        const QString goods = l.text(LineRole::GoodsId).trimmed();
        if (goods.isEmpty() || !l.has(LineRole::GoodsName))
            continue;
        // The separator keeps goods and batch apart: without it "A1" with batch "2" and "A" with
        // batch "12" would share the key "A12".
        const QString key = byBatch ? goods + QChar(0x1f) + l.text(LineRole::BatchNo) : goods;
        nextSame[r] = laterRow.value(key, 0);
        laterRow.insert(key, r);
    }
    // Lives across the whole loop, so one yes to all covers the later rows of this save, while the
    // next save asks again.
    bool skipExpiry = false;
    for (int r = 1; r <= n; ++r) {
        // Rows without a goods name are passed over and not refused, so gaps between lines are
        // allowed.
        if (!d.row(r).has(LineRole::GoodsName))
            continue;
        c = inCheckLine(d, r, nextSame, skipExpiry);
        if (c)
            return c;
    }
    // In an edit, a counting line whose quantity changed gets "0" in place of an empty text on
    // either side. A line added with quantity 5 and no loaded quantity ends up with "0" as its old
    // one.
    if (d.mode == QLatin1Char('E')) {
        for (shared::DocLine& l : d.lines) {
            if (!l.counts() || l.num(LineRole::Num) == l.num(LineRole::OldNum))
                continue;
            if (l.text(LineRole::OldNum).isEmpty())
                l.set(LineRole::OldNum, QStringLiteral("0"));
            if (l.text(LineRole::Num).isEmpty())
                l.set(LineRole::Num, QStringLiteral("0"));
        }
    }
    return {};
}

// Gives an empty list outside mode 'E'. It compares the draft's current values with the loaded
// ones, so it must run while the draft still holds both.
QStringList StockInChangeLog(const StockInDraft& d)
{
    QStringList out;
    if (d.mode != QLatin1Char('E'))
        return out;
    const QString date = TMVarsFormat::DateToText(d.inDate);
    // loadedInDate has to be in the format DateToText gives, or an unchanged date would be logged
    // as a change.
    if (date != d.loadedInDate)
        out << QStringLiteral("入库日期") + d.loadedInDate + QStringLiteral("->") + date;
    // Shows a missing quantity as 0, so an added line reads "0->5" and not "->5".
    const auto zero = [](const QString& s) { return s.isEmpty() ? QStringLiteral("0") : s; };
    for (const shared::DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        // Compared as numbers, so "5" turned into "5.00" is no change. Quantity and price are
        // logged separately, and one line can add two entries.
        if (l.num(LineRole::Num) != l.num(LineRole::OldNum))
            out << inGoodsText(l) + QStringLiteral("数量") + zero(l.text(LineRole::OldNum)) + QStringLiteral("->") + zero(l.text(LineRole::Num));
        if (l.num(LineRole::UnitPrice) != l.num(LineRole::OldPrice))
            out << inGoodsText(l) + QStringLiteral("单价") + l.text(LineRole::OldPrice) + QStringLiteral("->") + l.text(LineRole::UnitPrice);
    }
    return out;
}

} // namespace purchasing
