/*
 * Decides whether a sales-out draft may be saved, and puts default and normalised values into it
 * on the way. ValidateOutMemo hands one OutCheckRun through the list in OutMemoChecks: header,
 * client, amounts, lines, goods typed by name, stock, then closing questions. A check returns
 * nullopt to let the run go on, or a Fault that ends it and names the control or cell to focus.
 * The order carries data: the client found early is used by the return check on the lines, the tax
 * rate normalised with the amounts fills blank line rates, and typed goods are created before
 * stock is read. OutFail builds a refusal whose box is still to be shown, OutFailShown one the
 * user has already seen.
 */
#include "sales/outvalidate.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

#include "core/operator.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "sales/outmemorules.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outstockcheck.h"
#include "sales/salesoutsaver.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

// Settings count as on only for a capital "Y", blanks around it ignored; an empty or lower-case
// value reads as off.
bool ovYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// Sums of doubles carry rounding noise: 0.1 + 0.2 is not exactly 0.3, but differs by far less than
// 1e-9 and so counts as equal here.
bool ovDiffers(double a, double b) { return std::fabs(a - b) > 1e-9; }

// One bound read; nullopt when the query failed (shown already).
std::optional<QString> ovValue(const QString& sql, const QVariantList& values)
{
    // Nullopt means the read failed, which is not the same as an empty value. Callers must test
    // the result before dereferencing it, and each decides for itself whether a failure refuses or
    // asks.
    QString v;
    if (!TMVarsSql::GetSqlValue(sql, values, v))
        return std::nullopt;
    return v.trimmed();
}

// Only types "2" and "3" are left out, so a return ("4") and type "5" also answer true. Steps 3,
// 31 and 32 rely on this, and step 3 excludes "5" on its own.
bool ovKindSellsOut(const SalesOutDraft& d)
{
    return d.docTypeCode != QLatin1String("2") && d.docTypeCode != QLatin1String("3");
}

// Steps 1 to 8. All blank tests of step 5 come before the name tests of step 6, so a missing code
// is reported as empty and not as wrong. A blank name beside a filled code is what marks the code
// as unknown.
std::optional<Fault> ovHeaderBasics(OutCheckRun& r)
{
    SalesOutDraft& d = r.d;
    // 1: the picker's prompt is no value.
    if (d.fixNo == QStringLiteral("请选择..."))
        d.fixNo.clear();
    if (d.carNo == QStringLiteral("请选择..."))
        d.carNo.clear();
    // 2
    const QString date = TMVarsFormat::DateToText(d.outDate);
    // The dates are compared as text, which is right only while DateToText and LogDate share a
    // format with the year first and padded parts: "2024-10-02" sorts after "2024-09-30", but
    // would sort before "2024-9-30". The question stands last in the condition, so it appears only
    // when the date is valid and later.
    if (d.outDate.isValid() && date > TMVarsFormat::LogDate
        && TMVarsMsg::AskWarning(QStringLiteral("出库日期 大于 系统日期") + TMVarsFormat::LogDate + QStringLiteral("，保存吗？")) != IDYES)
        return OutFailShown({QStringLiteral("eOut_Date")});
    // 3, 4: the repair edition's order number.
    if (SysPara.EditionNo == '4' && d.mode == QLatin1Char('A')) {
        // The two length tests split the cases: up to 8 characters, blank included, can only raise
        // a question, while 9 or more are looked up in bCarFix. Both belong to new documents, so a
        // modified one keeps its number untested.
        const QString fix = d.fixNo.trimmed();
        if (ovKindSellsOut(d) && d.docTypeCode != QLatin1String("5") && r.v.vehicleShown && fix.size() < 9
            && TMVarsMsg::AskWarning(QStringLiteral("报修单号不存在或不正确，继续保存吗？")) != IDYES)
            return OutFailShown({QStringLiteral("eFix_No")});
        if (fix.size() > 8) {
            const auto n = ovValue(QStringLiteral("select count(*) from bCarFix where ComUnit_ID=? and Fix_No=?"),
                                   {TDBVarUnit::CurComUnit_ID, fix});
            // A failed count refuses just as a count of 0 does.
            if (!n || *n == QLatin1String("0"))
                return OutFail(MsgKind::Warning, QStringLiteral("报修单号输入错误！"), {QStringLiteral("eFix_No")});
            const auto s = ovValue(QStringLiteral("select count(*) from bCarFix where ComUnit_ID=? and Fix_No=? and CurState='S'"),
                                   {TDBVarUnit::CurComUnit_ID, fix});
            // A settled repair order only warns, and the user may still save. A failed read asks
            // the same question, so an unknown state is not passed over in silence.
            if ((!s || *s != QLatin1String("0"))
                && TMVarsMsg::AskWarning(QStringLiteral("警告：此领料单保存后将不能再结算，因为其关联的报修单") + fix
                                         + QStringLiteral("已被结算，保存吗？"))
                       != IDYES)
                return OutFailShown({QStringLiteral("eFix_No")});
        }
    }
    // 5
    const auto empty = [](const QString& label, const QString& control) {
        return OutFail(MsgKind::Info, label + QStringLiteral("不能为空！"), {control});
    };
    const auto wrong = [](const QString& label, const QString& control) {
        return OutFail(MsgKind::Error, label + QStringLiteral("输入错误！"), {control});
    };
    // A field that is not shown is not tested, since the user could neither see nor fill it. The
    // payment method below has no such condition and is required in every window.
    if (r.v.storeShown && d.storePosId.trimmed().isEmpty())
        return empty(QStringLiteral("仓库"), QStringLiteral("eStorePos_ID"));
    if (r.v.clientTypeShown && d.clientTypeId.trimmed().isEmpty())
        return empty(QStringLiteral("客户类别"), QStringLiteral("eClientType_ID"));
    if (d.amtModeId.trimmed().isEmpty())
        return empty(QStringLiteral("付款方式"), QStringLiteral("eAmtMode_ID"));
    // 6
    if (r.v.storeShown && r.v.storeName.trimmed().isEmpty())
        return wrong(QStringLiteral("仓库"), QStringLiteral("eStorePos_ID"));
    if (d.amtModeName.trimmed().isEmpty())
        return wrong(QStringLiteral("付款方式"), QStringLiteral("eAmtMode_ID"));
    // 7
    if (r.v.bizTypeShown) {
        if (d.oBizTypeId.trimmed().isEmpty())
            return empty(QStringLiteral("业务类型"), QStringLiteral("eoBizType_ID"));
        if (r.v.bizTypeName.trimmed().isEmpty())
            return wrong(QStringLiteral("业务类型"), QStringLiteral("eoBizType_ID"));
    } else if (d.oBizTypeId.trimmed().isEmpty()) {
        // With the field hidden there is nothing to send the user back to, so a blank type gets a
        // default that depends on the program's name. A value already in the draft is kept.
        d.oBizTypeId = Setup.ExeName.compare(QLatin1String("quintex"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                                  : QStringLiteral("2");
    }
    // 8
    if (d.trafficModeVisible) {
        if (d.trafficModeId.trimmed().isEmpty())
            return empty(QStringLiteral("运输方式"), QStringLiteral("eTrafficMode_ID"));
        if (r.v.trafficModeName.trimmed().isEmpty())
            return wrong(QStringLiteral("运输方式"), QStringLiteral("eTrafficMode_ID"));
    }
    return std::nullopt;
}

// Steps 9 to 14. On success the draft holds a non-blank clientId2, which the return check in
// ovLines uses as its key.
std::optional<Fault> ovClient(OutCheckRun& r)
{
    SalesOutDraft& d = r.d;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString type = d.clientTypeId.trimmed();
    // 9, 10: the type, the client and their match counted in one read. A failed count refuses as
    // a missing type does, then as a missing client.
    const QString client = d.clientId2.trimmed();
    // The two flags choose which counts are judged later. The query runs if either is set, with a
    // blank bound for the other value, whose count is then ignored.
    const bool typeChecked = r.v.clientTypeShown && !type.isEmpty();
    const bool clientChecked = r.v.clientShown && !client.isEmpty();
    QStringList counts;
    if (typeChecked || clientChecked) {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        // The six values bind by position, so their order must follow the statement's
        // placeholders. The columns are read as type count, client count and count of the client
        // within that type.
        if (TMVarsSql::OpenSql(q, core::Statement(QStringLiteral("OutClientCounts")), {type, client, unit, client, type, unit})
            && q.next())
            for (int i = 0; i < 3; ++i)
                counts << q.value(i).toString().trimmed();
        // Releases the result set, also after a failed read, before further statements run on the
        // same connection.
        q.finish();
    }
    // Three entries exist only after a successful fetch. Testing this first keeps counts[0] to
    // counts[2] within range.
    const bool read = counts.size() == 3;
    // 9
    if (typeChecked && (!read || counts[0] == QLatin1String("0")))
        return OutFail(MsgKind::Error, QStringLiteral("客户类别输入错误！"), {QStringLiteral("eClientType_ID")});
    // 10
    if (clientChecked) {
        if (!read || counts[1] == QLatin1String("0"))
            return OutFail(MsgKind::Warning, QStringLiteral("客户输入错误！"), OutClientTarget());
        const QString& m = counts[2];
        // A client that exists under another type is a user error only when the type field is
        // shown. With the field hidden the client's own type is taken into the draft instead.
        if (m == QLatin1String("0")) {
            if (r.v.clientTypeShown)
                return OutFail(MsgKind::Warning, QStringLiteral("客户输入与客户类别不匹配！"), OutClientTarget());
            d.clientTypeId = TMVarsSql::SqlText(QStringLiteral("select ClientType_ID from aClient where Client_ID=? and ComUnit_ID=?"),
                                                {client, unit});
        }
        // Method "-1" pays from the client's card. The row must match client, card number and unit
        // together, so a card number that is not this client's finds nothing.
        if (d.amtModeId.trimmed() == QLatin1String("-1")) {
            QSqlQuery q(TMVarsSql::Connection());
            if (!TMVarsSql::OpenSql(q,
                                    QStringLiteral("select Card_Status,CardRemain_Amt from aClient where Client_ID=? and Leaguer_Card=? "
                                                   "and ComUnit_ID=?"),
                                    {client, d.leaguerCard.trimmed(), unit}))
                return OutFailShown({QStringLiteral("eAmtMode_ID")});
            // These values stand when no row is found: the status does not block, but a balance of
            // 0 refuses a received amount above what the loaded document had already taken.
            QString status;
            double balance = 0;
            if (q.next()) {
                status = q.value(0).toString().trimmed();
                balance = q.value(1).toDouble();
            }
            q.finish();
            if (status == QLatin1String("N"))
                return OutFail(MsgKind::Warning,
                               QStringLiteral("此客户的会员卡已被禁用！在会员管理中可以对会员卡状态进行设置。"), OutClientTarget());
            // With a balance of 30 and 50 taken by the document as loaded, 80 is available: a
            // received amount of 70 passes and 90 is refused. Zero or negative amounts need no
            // cover.
            const double real = shared::CellNumber(d.oRealAmt);
            // A modified document gives back what it took before it takes anew.
            if (real > 0 && balance + r.v.cardTakenAsLoaded < real)
                return OutFail(MsgKind::Warning, QStringLiteral("卡内余额不足！还剩") + TMVarsFormat::FormatAmtPlain(balance) + QStringLiteral("元"),
                               {QStringLiteral("eAmtMode_ID")});
        }
    }
    // 11
    if (r.v.targetStoreShown) {
        if (d.storePosId2.trimmed().isEmpty())
            return OutFail(MsgKind::Warning, QStringLiteral("目的仓库不能为空！"), {QStringLiteral("eStorePos_ID2")});
        // Both codes are trimmed before comparing, so stray blanks cannot hide that source and
        // target are the same store.
        if (d.storePosId2.trimmed() == d.storePosId.trimmed())
            return OutFail(MsgKind::Warning, QStringLiteral("源仓库不能等于目的仓库！"), {QStringLiteral("eStorePos_ID2")});
    }
    // 12
    const DocLine first = d.lines.value(0);
    // QList::value(0) returns a default-made line when the document has none, so an empty document
    // does not read out of range. Normal mode identifies goods by code; simple mode asks for the
    // name, because codes for typed goods are only made later, in ovTypedGoods.
    if (SysPara.SysModel != 1 && first.text(LineRole::GoodsId).trimmed().isEmpty())
        return OutFail(MsgKind::Warning, QStringLiteral("请双击光标所在处选择") + SysPara.GoodsTitle + QStringLiteral("！"),
                       OutCell(1, LineRole::GoodsId));
    if (SysPara.SysModel == 1 && first.text(LineRole::GoodsName).trimmed().isEmpty())
        return OutFail(MsgKind::Warning, QStringLiteral("第一行必须输入") + SysPara.GoodsTitle + QStringLiteral("！"),
                       OutCell(1, LineRole::GoodsName));
    // 13: simple mode finds or makes the client by name.
    if (SysPara.SysModel == 1) {
        // This may add a client record, so it waits until the first line is known to hold goods.
        // Step 14 comes after it and catches a client that could be neither found nor made.
        if (ovYes(SysPara.HideClient))
            d.clientName = QStringLiteral("普通个人客户");
        d.clientId2 = TDBVarOnDemand::FindOrAddClient(d.clientTypeId.trimmed(), d.clientName.trimmed());
    }
    // 14
    if (d.clientId2.trimmed().isEmpty())
        return OutFail(MsgKind::Info, QStringLiteral("客户不能为空！"), OutClientTarget());
    return std::nullopt;
}

// Steps 15 to 22. Amounts are tested against their limits before step 20 rewrites them, so a
// refusal concerns what the user typed.
std::optional<Fault> ovAmounts(OutCheckRun& r)
{
    SalesOutDraft& d = r.d;
    // 15
    if (r.v.windowVisible) {
        // Only lines with a goods name count, and quantities keep their signs: lines of 2 and -2
        // add up to zero and raise the question.
        double total = 0;
        for (const DocLine& l : d.lines)
            if (!l.text(LineRole::GoodsName).trimmed().isEmpty())
                total += shared::CellNumber(l.text(LineRole::Num));
        if (!ovDiffers(total, 0) && TMVarsMsg::AskYesNo(QStringLiteral("数量合计为零，确实要保存吗？")) != IDYES)
            return OutFailShown(OutCell(1, LineRole::Num));
    }
    // 16
    if (ovYes(SysPara.NeedAudit) && !r.v.auditChosen)
        return OutFail(MsgKind::Info, QStringLiteral("请设置审核状态！"), {QStringLiteral("eAudit_State")});
    // 17: the method follows the amounts.
    if (!ovYes(SysPara.OutNotAutoAmtMode)) {
        // Received 0 gives "5" whatever was chosen. Received 100 of 100 turns "0" or "5" into "1"
        // and leaves other methods alone; received 60 of 100 gives "0". This runs after the card
        // check in ovClient, which needs the method as the user chose it.
        const double real = shared::CellNumber(d.oRealAmt);
        const double should = shared::CellNumber(d.oShouldAmt);
        const QString m = d.amtModeId.trimmed();
        if (!ovDiffers(real, 0))
            d.amtModeId = QStringLiteral("5");
        else if (real >= should) {
            if (m == QLatin1String("0") || m == QLatin1String("5"))
                d.amtModeId = QStringLiteral("1");
        } else
            d.amtModeId = QStringLiteral("0");
    }
    // 18
    if (d.chargeVisible && shared::CellNumber(d.change) < 0)
        return OutFail(MsgKind::Warning, QStringLiteral("找零金额不能为负数"), {QStringLiteral("eAmt")});
    // 19
    if (!TMVarsFormat::CheckNumLimit(d.trafficFee))
        return OutFail(MsgKind::Warning, QStringLiteral("运费录入错误！"), {QStringLiteral("eTraffic_Fee")});
    if (!TMVarsFormat::CheckNumLimit(d.oRealAmt))
        return OutFail(MsgKind::Warning, QStringLiteral("金额录入错误！"), {QStringLiteral("eOReal_Amt")});
    if (!TMVarsFormat::CheckNumLimit(d.clientPrize))
        return OutFail(MsgKind::Warning, QStringLiteral("客户返利录入错误！"), {QStringLiteral("eClient_Prize")});
    // 20
    for (QString* n : {&d.trafficModeId, &d.trafficFee, &d.oShouldAmt, &d.oRealAmt, &d.outTax, &d.individualIntegral,
                       &d.productAddCent, &d.enlistAddCent, &d.halveEnjoyment, &d.integralConsume, &d.otherAddCent,
                       &d.balanceIntegral, &d.carKm, &d.clientPrize})
        *n = TMVarsFormat::CheckNumText(*n);
    // 21
    if (d.auditDate.trimmed().isEmpty())
        d.auditDate = SQLLang.EmptyDate;
    if (d.outName.trimmed().isEmpty())
        d.outName = CurOperator.Operator_Name;
    // 22
    if (r.v.realAmtShown && !ovYes(SysPara.AccDefAmt) && !ovYes(SysPara.OutSaveHint)
        && ovDiffers(shared::CellNumber(d.oRealAmt), shared::CellNumber(d.oShouldAmt))
        && TMVarsMsg::AskYesNo(r.v.shouldLabel + QStringLiteral("与") + r.v.realLabel + QStringLiteral("不相等，确实要保存吗？")) != IDYES)
        return OutFailShown({QStringLiteral("eOReal_Amt")});
    return std::nullopt;
}

// Steps 23 to 32, for lines that have a goods name; the others are skipped and stay as they are.
// Cells are rewritten as the loop goes, so when row 3 is refused, rows 1 and 2 are already
// normalised in the draft.
std::optional<Fault> ovLines(OutCheckRun& r)
{
    SalesOutDraft& d = r.d;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const bool simple = SysPara.SysModel == 1;
    for (int i = 0; i < d.lines.size(); ++i) {
        DocLine& l = d.lines[i];
        // Fault targets count rows from 1, so the line at index 0 is row 1.
        const int row = i + 1;
        if (l.text(LineRole::GoodsName).trimmed().isEmpty())
            continue;
        const QString code = l.text(LineRole::GoodsId).trimmed();
        // 23
        if (!l.text(LineRole::Num).trimmed().isEmpty() && !TMVarsFormat::CheckNumLimit(l.text(LineRole::Num)))
            return OutFail(MsgKind::Warning, QStringLiteral("数量录入错误！"), OutCell(row, LineRole::Num));
        // Blank cells pass the limit tests and are left to CheckNumText below.
        if (!l.text(LineRole::PriceBefore).trimmed().isEmpty() && !TMVarsFormat::CheckNumLimit(l.text(LineRole::PriceBefore)))
            return OutFail(MsgKind::Warning, QStringLiteral("价格录入错误！"), OutCell(row, LineRole::PriceBefore));
        if (!l.text(LineRole::UnitPrice).trimmed().isEmpty() && !TMVarsFormat::CheckNumLimit(l.text(LineRole::UnitPrice)))
            return OutFail(MsgKind::Warning, QStringLiteral("单价录入错误！"), OutCell(row, LineRole::UnitPrice));
        // 24
        if (!l.text(LineRole::Agio).trimmed().isEmpty() && shared::CellNumber(l.text(LineRole::Agio)) <= 0)
            return OutFail(MsgKind::Warning, SysPara.AgioTitle + QStringLiteral("值必须>0！示例：0.88表示打八八折。"),
                           OutCell(row, LineRole::Agio));
        // 25
        if (l.text(LineRole::TaxRate).trimmed().isEmpty())
            l.set(LineRole::TaxRate, d.outTax);
        // Typed binds take no blank date: the stored empty date stands in.
        if (core::TypedBinds() && l.text(LineRole::CreateDate).trimmed().isEmpty())
            l.set(LineRole::CreateDate, SQLLang.EmptyDate);
        // This must follow the tests above, which need to tell a blank cell from a typed number,
        // and the tax default, which is normalised along with the rest. Later steps read the
        // rewritten cells.
        for (LineRole c : {LineRole::TaxRate, LineRole::Num, LineRole::UnitPrice, LineRole::PriceBefore, LineRole::Agio, LineRole::ProtectMonth, LineRole::Score, LineRole::RemainNum, LineRole::Amt,
                      LineRole::FitPrice, LineRole::LowestPrice, LineRole::RefPrice, LineRole::HoldNum, LineRole::PriorPrice, LineRole::CostPrice, LineRole::Profit})
            l.set(c, TMVarsFormat::CheckNumText(l.text(c)));
        const double qty = shared::CellNumber(l.text(LineRole::Num));
        // 26: a return's quantity is checked before any stock is read.
        if (d.docTypeCode == QLatin1String("4")) {
            if (qty > 0)
                return OutFail(MsgKind::Info, QStringLiteral("退货时数量只能录入负数或0！"), OutCell(row, LineRole::Num));
            if (ovYes(SysPara.OutRidByOuted)) {
                // One text serves both sums, with %1 replaced by the sign test: negative rows are
                // what the client brought back, positive rows what was issued to them.
                const QString sql = QStringLiteral("select sum(PerOut_Num) from aOutMemo where Client_ID2=? and ComUnit_ID=? "
                                                   "and Material_ID=? and PerOut_Num%1");
                const auto back = ovValue(sql.arg(QStringLiteral("<0")), {d.clientId2.trimmed(), unit, code});
                const auto sold = ovValue(sql.arg(QStringLiteral(">0")), {d.clientId2.trimmed(), unit, code});
                double returned = back ? std::fabs(shared::CellNumber(*back)) : 0;
                // With 10 issued and 3 returned before, a new line of -7 makes 10 and passes,
                // while -8 makes 11 and is refused. A new document's quantity is not yet in
                // aOutMemo, so it has to be added here.
                if (d.mode == QLatin1Char('A'))
                    returned += std::fabs(qty);
                // If either sum could not be read the return is refused, since the limit cannot be
                // proven.
                if (!back || !sold || returned > shared::CellNumber(*sold))
                    return OutFail(MsgKind::Warning, QStringLiteral("退货总数不能大于该客户的出货总数！"), OutCell(row, LineRole::Num));
            }
        }
        // 27
        if (ovYes(SysPara.SaleInvoiceNum) && d.mode == QLatin1Char('E') && !l.text(LineRole::LineKey).trimmed().isEmpty()) {
            // Only a line with a LineKey in a document being modified is looked up; a line just
            // added has no key to find invoices by.
            const auto inv = ovValue(QStringLiteral("select sum(Invoice_Num) from aSaleInvoice where Order_ID=? and OutBase_No=? "
                                                    "and ComUnit_ID=?"),
                                     {l.text(LineRole::LineKey).trimmed(), d.outBaseNo, unit});
            if (!inv)
                return OutFailShown(OutCell(row, LineRole::Num));
            const double invoiced = shared::CellNumber(*inv);
            if (d.docTypeCode != QLatin1String("4")) {
                // With 5 already invoiced, lowering the quantity to 3 is refused and 5 is still
                // accepted.
                if (invoiced > 0 && qty > 0 && qty < invoiced)
                    return OutFail(MsgKind::Info, QStringLiteral("出库数量不能小于已开票数量") + TMVarsFormat::FormatNum(invoiced) + QStringLiteral("！"),
                                   OutCell(row, LineRole::Num));
            } else if (std::fabs(qty) < std::fabs(invoiced)) {
                // Returns carry negative numbers, so sizes are compared: with -5 invoiced, -3 is
                // refused and -6 passes.
                return OutFail(MsgKind::Info,
                               QStringLiteral("退货数量绝对值不能小于已退票数量绝对值") + TMVarsFormat::FormatNum(std::fabs(invoiced))
                                   + QStringLiteral("！"),
                               OutCell(row, LineRole::Num));
            }
        }
        // 28
        if (simple) {
            // QString::size counts UTF-16 units, so a common Chinese character counts as one. The
            // text is not trimmed, so blanks at the ends use up length too.
            if (l.text(LineRole::GoodsName).size() > 120)
                return OutFail(MsgKind::Warning, SysPara.GoodsTitle + QStringLiteral("名称超长，最长120位！"), OutCell(row, LineRole::GoodsName));
            if (l.text(LineRole::Unit).size() > 12)
                return OutFail(MsgKind::Warning, QStringLiteral("单位超长，最长12位！"), OutCell(row, LineRole::Unit));
            if (l.text(LineRole::Pattern).size() > 60)
                return OutFail(MsgKind::Warning, QStringLiteral("规格超长，最长60位！"), OutCell(row, LineRole::Pattern));
            if (l.text(LineRole::Origin).size() > 60)
                return OutFail(MsgKind::Warning, SysPara.OriginTitle + QStringLiteral("超长，最长60位！"), OutCell(row, LineRole::Origin));
        }
        // 29
        const QString name = l.text(LineRole::GoodsName).trimmed();
        if (r.v.storeShown) {
            // A header store overrides whatever store the line carried, so the whole document
            // draws from one store.
            l.set(LineRole::StoreId, d.storePosId.trimmed());
        } else {
            // The rebate and freight rows are charges and not stocked goods, so they borrow the
            // header's store. Without it they would fail the blank-store test that follows.
            if (name == QStringLiteral("客户返利") || name == QStringLiteral("运输费用")) {
                l.set(LineRole::StoreId, d.storePosId.trimmed());
                l.set(LineRole::StoreName, r.v.storeName);
            }
            if (l.text(LineRole::StoreName).trimmed().isEmpty())
                return OutFail(MsgKind::Warning, QStringLiteral("仓库不能为空！"), OutCell(row, LineRole::StoreName));
        }
        // 30
        if (r.v.batchShown && l.text(LineRole::OBatNo).size() > 15)
            return OutFail(MsgKind::Warning, QStringLiteral("批号超长，最长15位！"), OutCell(row, LineRole::OBatNo));
        if (r.v.remarkShown && l.text(LineRole::RowRemark).size() > 100)
            return OutFail(MsgKind::Warning, QStringLiteral("备注超长，最长100位！"), OutCell(row, LineRole::RowRemark));
        const double price = shared::CellNumber(l.text(LineRole::UnitPrice));
        // 31
        if (ovYes(SysPara.MustHighInPrice) && ovKindSellsOut(d) && !OutIsServiceCode(code) && ovDiffers(price, 0)) {
            // The cost comes from the goods catalogue and not from the line's own CostPrice cell.
            // Lines priced 0 and service codes are let through before this read.
            const auto cost = ovValue(QStringLiteral("select Cost_Price from aMaterial where Material_ID=?"), {code});
            // The price tested is UnitPrice either way; the setting only decides which cell gets
            // the focus.
            const LineRole focusCol = ovYes(SysPara.CacuAgio) ? LineRole::UnitPrice : LineRole::PriceBefore;
            if (!cost)
                return OutFailShown(OutCell(row, focusCol));
            if (shared::CellNumber(*cost) > price)
                return OutFail(MsgKind::Info,
                               QStringLiteral("折后单价必须大于进货价(") + TMVarsFormat::FormatAmtPlain(*cost) + QStringLiteral(")才能出库"),
                               OutCell(row, focusCol));
        }
        // 32
        const QString lowest = l.text(LineRole::LowestPrice).trimmed();
        // The lowest price is held against PriceBefore, not against the discounted UnitPrice that
        // step 31 uses.
        const QString retail = l.text(LineRole::PriceBefore).trimmed();
        if (ovKindSellsOut(d) && r.v.lowestShown && !OutIsServiceCode(code) && !lowest.isEmpty() && !retail.isEmpty()
            && shared::CellNumber(retail) < shared::CellNumber(lowest)) {
            // Under this restriction there is no question to answer, so an earlier "all yes"
            // cannot apply.
            if (r.v.restrictWN)
                return OutFail(MsgKind::Info, QStringLiteral("权限不够，禁止低于最低售价销售，请与超级管理员联系"),
                               OutCell(row, LineRole::PriceBefore));
            if (!r.allYesLowest) {
                // The lowest price itself appears in the text only for a user with the right to
                // see it.
                const QString text = l.text(LineRole::GoodsName) + r.v.col11Title + QStringLiteral("小于最低售价")
                                     + (r.v.rightP4 ? QStringLiteral("（") + lowest + QStringLiteral("）") : QString())
                                     + QStringLiteral("，保存吗？");
                // The box returns 1 for yes and 2 for yes to all; any other result counts as no
                // and ends the run at this row.
                const int b = TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"), text, QStringLiteral("是&Y"), QStringLiteral("全是&A"),
                                                     QStringLiteral("否&N"));
                if (b == 2)
                    r.allYesLowest = true;
                else if (b != 1)
                    return OutFailShown(OutCell(row, LineRole::PriceBefore));
            }
        }
    }
    return std::nullopt;
}

// Simple mode: goods typed by name become catalogue goods before the stock pass, which reads the
// lines by code; the lengths were checked first. A failure was reported by the statement.
std::optional<Fault> ovTypedGoods(OutCheckRun& r)
{
    // Placed after ovLines, so a document with a refused line creates no goods. Outside simple
    // mode the creation is not called. The empty target names no control or cell to focus.
    if (SysPara.SysModel == 1 && !SalesOutSaver::CreateTypedGoods(r.d))
        return OutFailShown(FaultTarget{});
    return std::nullopt;
}

std::optional<Fault> ovEnd(OutCheckRun& r)
{
    SalesOutDraft& d = r.d;
    // 34
    if (ovYes(SysPara.OutSaveHint) && !ovYes(SysPara.AccDefAmt)) {
        // Step 22 asks about unequal amounts when OutSaveHint is off and this step when it is on,
        // so the user meets only one of the two; AccDefAmt set to "Y" silences both. With 100 due
        // and 60 received the text reports 40 owed and 60 received.
        const double real = shared::CellNumber(d.oRealAmt);
        const double owed = shared::CellNumber(d.oShouldAmt) - real;
        const QString text = ovDiffers(owed, 0) ? QStringLiteral("欠款：") + TMVarsFormat::FormatAmtPlain(owed) + QStringLiteral("，已收：")
                                                      + TMVarsFormat::FormatAmtPlain(real) + QStringLiteral("，确实要保存吗？")
                                                : QStringLiteral("帐已结清，确实要保存吗？");
        if (TMVarsMsg::AskYesNo(text) != IDYES)
            return OutFailShown({QStringLiteral("eOReal_Amt")});
    }
    // 35
    if (r.v.paymentGridShown) {
        // The emptiness test must come first, because first() on an empty list is not allowed.
        if (d.payments.isEmpty() || d.payments.first().name.trimmed().isEmpty())
            return OutFail(MsgKind::Warning, QStringLiteral("第一行必须输入！"), OutPayCell(1, OutPayName));
        const double real = shared::CellNumber(d.oRealAmt);
        double sum = 0;
        for (int i = 0; i < d.payments.size(); ++i) {
            PaymentRow& p = d.payments[i];
            // Rows without both id and name are passed over: their amounts do not count and their
            // remarks are not measured.
            if (p.id.trimmed().isEmpty() || p.name.trimmed().isEmpty())
                continue;
            if (p.amount.trimmed().isEmpty())
                p.amount = QStringLiteral("0");
            sum += shared::CellNumber(p.amount);
            // The sum is compared after each row, so the focus lands on the row that exceeds the
            // total: with 100 received and rows of 60 and 50, row 2 is refused at 110. The small
            // margin lets rounding noise pass. A sum below the total is accepted.
            if (sum > real + 1e-9)
                return OutFail(MsgKind::Warning,
                               QStringLiteral("其它付款方式的实收总额(") + TMVarsFormat::FormatAmtPlain(sum) + QStringLiteral(")不能大于整个单据的实收总额(")
                                   + TMVarsFormat::FormatAmtPlain(real) + QStringLiteral(")！"),
                               OutPayCell(i + 1, OutPayAmount));
            if (p.remark.size() > 100)
                return OutFail(MsgKind::Warning, QStringLiteral("备注超长，最长100位！"), OutPayCell(i + 1, OutPayRemark));
        }
    }
    return std::nullopt;
}

}  // namespace

QString OutLineMessageStart(int row) { return QStringLiteral("第") + QString::number(row) + QStringLiteral("行，"); }

// Goods whose code matches are spared the cost and lowest-price checks: "fw01" matches, "AFW1"
// does not.
bool OutIsServiceCode(const QString& code) { return code.trimmed().startsWith(QLatin1String("FW"), Qt::CaseInsensitive); }

// The empty control name goes with the line grid; OutPayCell has to name its own grid.
FaultTarget OutCell(int row, LineRole role) { return {QString(), row, OutColumnOf(role)}; }

// Must follow the same mode switch as step 13: simple mode takes the client by name, so the focus
// goes to the name field and not to the code.
FaultTarget OutClientTarget()
{
    return {SysPara.SysModel == 1 ? QStringLiteral("mClient_Name") : QStringLiteral("eClient_ID2")};
}

FaultTarget OutPayCell(int row, int col) { return {QStringLiteral("StringGridAmtMode"), row, col}; }

Fault OutFail(MsgKind box, const QString& text, FaultTarget focus) { return {std::move(focus), text, box}; }

// For a question answered no, or a failed read that has already reported itself; using OutFail
// there would show the user a second box.
Fault OutFailShown(FaultTarget focus) { return AnsweredFault(std::move(focus)); }

const QList<OutCheck>& OutMemoChecks()
{
    // Built on the first call and shared afterwards. When entries are moved, the stock checks must
    // stay behind the typed goods, whose codes they read, and ovLines behind ovClient and
    // ovAmounts.
    static const QList<OutCheck> checks{
        {QStringLiteral("表头：日期、报修单、必填项、业务类型、运输方式"), ovHeaderBasics},
        {QStringLiteral("客户类别、客户、储值卡、目的仓库、第一行、客户不能为空"), ovClient},
        {QStringLiteral("数量合计、审核状态、付款方式、找零、金额"), ovAmounts},
        {QStringLiteral("明细行"), ovLines},
        {QStringLiteral("简易模式的新商品"), ovTypedGoods},
        {QStringLiteral("库存、重复商品、预留数量、修改日志"), [](OutCheckRun& r) { return OutStockChecks(r); }},
        {QStringLiteral("欠款提示、其它付款方式"), ovEnd},
    };
    return checks;
}

std::optional<Fault> ValidateOutMemo(SalesOutDraft& d, const OutCheckView& v)
{
    // The run refers to the caller's draft and does not copy it, so changes made before a refusal
    // are still there when the user corrects the document and saves again.
    OutCheckRun run{d, v};
    for (const OutCheck& c : OutMemoChecks()) {
        if (std::optional<Fault> f = c.test(run))
            return f;
    }
    return std::nullopt;
}

}  // namespace sales
