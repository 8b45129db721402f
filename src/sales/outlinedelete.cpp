/*
 * Deletes one sales-out line or a whole document after a chain of refusals. The Ask functions run
 * the checks, then the confirmation, then the delete; the first check that fails ends the chain,
 * so later messages do not appear. Both deletes meet in runOutMemoDelete, which locks lots, runs
 * the batch and writes the log inside one SaveScope. DeleteOutLine makes none of these checks
 * itself, so a caller using it directly must have called OutLineDeletable before.
 */
#include "sales/outlinedelete.h"

#include "core/lotlock.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

bool outDeleteOn(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

namespace {

// The super-user rule, right W1 and the kind; false after showing the refusal.
bool outDeleteGate(const QString& kindName, bool refuseEmptyKind)
{
    // The refusal needs all three: an operator other than ADMIN, ViewHold on and PermitOut not on.
    // With ViewHold off, other operators go on to the right W1.
    if (CurOperator.Operator_ID != QLatin1String("ADMIN") && outDeleteOn(SysPara.ViewHold)
        && !outDeleteOn(SysPara.PermitOut)) {
        TMVarsMsg::ShowInfo(QStringLiteral("只有超级管理员才能执行此功能"));
        return false;
    }
    if (!TDBVarUnit::HasRight(QStringLiteral("W1")))
        return false;
    static const QStringList deletableKinds{QStringLiteral("报损单"), QStringLiteral("出库单"),
                                            QStringLiteral("销售退货单")};
    // An empty kind passes only if refuseEmptyKind is false. A kind that is filled in must be in
    // the list either way.
    if ((refuseEmptyKind || !kindName.isEmpty()) && !deletableKinds.contains(kindName)) {
        TMVarsMsg::ShowWarning(QStringLiteral("单据种类为[") + kindName + QStringLiteral("]的不能删除"));
        return false;
    }
    return true;
}

bool outHoldRefused(const QString& holdNo)
{
    // Documents carrying a reservation number are refused only while ViewHold is on; with it off
    // the number is ignored.
    if (!outDeleteOn(SysPara.ViewHold) || holdNo.isEmpty())
        return false;
    TMVarsMsg::ShowWarning(QStringLiteral("此单据由预留单生成，不能删除"));
    return true;
}

// Read as a number: "0.00" received is nothing received.
bool outReceivedRefused(const QString& received)
{
    if (!outDeleteOn(SysPara.AccDefAmt) || TMVarsFormat::SafeStrToFloat(received) == 0)
        return false;
    TMVarsMsg::ShowWarning(QStringLiteral("此单据已被财务结算，不能删除"));
    return true;
}

bool outSettledRefused(const QString& curState)
{
    // Applies to edition '4' alone; in other editions the state text is not looked at.
    if (SysPara.EditionNo != '4' || curState != QStringLiteral("已结算"))
        return false;
    TMVarsMsg::ShowWarning(QStringLiteral("此单据已结算，不能删除"));
    return true;
}

// Firebird: the lot slots of the document's goods, before the delete gives back to their lots.
bool lockStoredGoodsFb(const QString& unit, const QString& outBaseNo)
{
    // The statement returns the goods as one comma-separated text; empty parts are dropped, so a
    // document without goods gives an empty list.
    const QStringList goods = TMVarsSql::SqlText(core::Statement(QStringLiteral("SalesOutStoredGoods")), {unit, outBaseNo})
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    return LockGoodsLots(unit, goods);
}

// SQL Server's counterpart has nothing to lock and returns true, so the delete can call either one
// in the same way.
bool lockStoredGoodsMs(const QString&, const QString&) { return true; }

// P_aOutMemo_D of one line ('L') or of the whole document ('A') and its log line, as one save.
bool runOutMemoDelete(const QString& unit, const char* type, qlonglong orderId, const QString& outBaseNo,
                      const QString& logLine, const QString& action)
{
    SaveBatch batch;
    const QVariantList values{QString(QLatin1Char(SysPara.EditionNo)), QString::fromLatin1(type), unit, orderId, outBaseNo};
    batch.add(core::Statement(QStringLiteral("SalesOutDelete")), values);
    const SaveOutcome r = SaveScope::run([&] {
        // The lock must come before the delete, which gives quantities back to the lots. Either
        // failure returns false before the log is written, so no entry records a delete that did
        // not happen.
        if (!core::ForDialect(&lockStoredGoodsFb, &lockStoredGoodsMs)(unit, outBaseNo))
            return false;
        if (!TMVarsSql::ExecSaveBatch(batch))
            return false;
        // OpLogLines is shared state which WriteOpLog is meant to find filled; it is cleared after
        // the scope on success and failure alike, so the next log entry does not inherit this
        // line.
        TMVarsForms::OpLogLines = {logLine};
        TDBVarOpLog::WriteOpLog(action + outBaseNo);
        return true;
    });
    TMVarsForms::OpLogLines.clear();
    return r.ok;
}

} // namespace

bool OutLineDeletable(const QString& unit, const OutLineRow& row, bool refuseEmptyKind)
{
    if (!outDeleteGate(row.kindName, refuseEmptyKind))
        return false;
    if (row.amtModeName == QStringLiteral("储值卡刷卡")) {
        TMVarsMsg::ShowWarning(QStringLiteral("付款方式为储值卡刷卡的不能按行删除！"));
        return false;
    }
    if (outHoldRefused(row.holdNo))
        return false;
    if (outDeleteOn(SysPara.ViewPact) && !row.pactNo.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("此单据由合同生成，不能删除"));
        return false;
    }
    if (outDeleteOn(SysPara.AccDefAmt)) {
        QString received;
        // The received amount is read from the document's first row in the database, not from the
        // grid row. A failed read refuses the delete as well, since settlement cannot then be
        // ruled out.
        if (!TMVarsSql::GetSqlValue(QStringLiteral(" select OReal_Amt from aOutMemo where ComUnit_ID=? and OutBase_No=? and RowNo=1 "),
                                    {unit, row.outBaseNo}, received)
            || outReceivedRefused(received))
            return false;
    }
    return !outSettledRefused(row.curState);
}

bool DeleteOutLine(const QString& unit, const OutLineRow& row)
{
    bool numeric = false;
    // An empty or non-numeric Order_ID stops here, before any statement is built.
    const qlonglong orderId = row.orderId.toLongLong(&numeric);
    if (!numeric)
        return false;
    return runOutMemoDelete(unit, "L", orderId, row.outBaseNo,
                            QStringLiteral("数量：") + row.perOutNum + QStringLiteral(" 单价：") + row.unitPrice,
                            QStringLiteral("删除行 出库单号:"));
}

bool AskDeleteOutLine(const QString& unit, const OutLineRow& row, bool refuseEmptyKind)
{
    if (!OutLineDeletable(unit, row, refuseEmptyKind))
        return false;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前行吗？警告！删除的数据将永久丢失！")) != IDYES)
        return false;
    return DeleteOutLine(unit, row);
}

bool AskDeleteOutDocument(const QString& unit, const OutDocRow& row)
{
    // A missing document number is refused without a message. Unlike the line check, the received
    // amount comes from the grid row itself, and neither payment method nor contract is tested.
    if (row.outBaseNo.isEmpty() || !outDeleteGate(row.kindName, true) || outHoldRefused(row.holdNo)
        || outReceivedRefused(row.realAmt) || outSettledRefused(row.curState))
        return false;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！")) != IDYES)
        return false;
    // Type 'A' covers the whole document, so the line ID is passed as 0.
    return runOutMemoDelete(unit, "A", 0, row.outBaseNo,
                            QStringLiteral("应收金额") + row.shouldAmt + QStringLiteral(" 实收金额") + row.realAmt,
                            QStringLiteral("删除单据 出库单号:"));
}

} // namespace sales
