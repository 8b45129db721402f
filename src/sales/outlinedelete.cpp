#include "sales/outlinedelete.h"

#include "core/globals.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

bool outDeleteOn(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

bool OutLineDeletable(const QString& unit, const OutLineRow& row)
{
    if (CurOperator.Operator_ID != QLatin1String("ADMIN") && outDeleteOn(SysPara.ViewHold)
        && !outDeleteOn(SysPara.PermitOut)) {
        TMVars::ShowInfo(QStringLiteral("只有超级管理员才能执行此功能"));
        return false;
    }
    if (!DBVar->HasRight(QStringLiteral("W1")))
        return false;
    static const QStringList deletableKinds{QStringLiteral("报损单"), QStringLiteral("出库单"),
                                            QStringLiteral("销售退货单")};
    if (!row.kindName.isEmpty() && !deletableKinds.contains(row.kindName)) {
        TMVars::ShowWarning(QStringLiteral("单据种类为[") + row.kindName + QStringLiteral("]的不能删除"));
        return false;
    }
    if (row.amtModeName == QStringLiteral("储值卡刷卡")) {
        TMVars::ShowWarning(QStringLiteral("付款方式为储值卡刷卡的不能按行删除！"));
        return false;
    }
    if (outDeleteOn(SysPara.ViewHold) && !row.holdNo.isEmpty()) {
        TMVars::ShowWarning(QStringLiteral("此单据由预留单生成，不能删除"));
        return false;
    }
    if (outDeleteOn(SysPara.ViewPact) && !row.pactNo.isEmpty()) {
        TMVars::ShowWarning(QStringLiteral("此单据由合同生成，不能删除"));
        return false;
    }
    if (outDeleteOn(SysPara.AccDefAmt)) {
        // Read as a number: "0.00" received is nothing received.
        QString received;
        MVars->GetSqlValue(QStringLiteral(" select OReal_Amt from aOutMemo where ComUnit_ID=? and OutBase_No=? and RowNo=1 "),
                           {unit, row.outBaseNo}, received);
        if (TMVars::SafeStrToFloat(received) != 0) {
            TMVars::ShowWarning(QStringLiteral("此单据已被财务结算，不能删除"));
            return false;
        }
    }
    if (SysPara.EditionNo == '4' && row.curState == QStringLiteral("已结算")) {
        TMVars::ShowWarning(QStringLiteral("此单据已结算，不能删除"));
        return false;
    }
    return true;
}

bool DeleteOutLine(const QString& unit, const OutLineRow& row)
{
    bool numeric = false;
    const qlonglong orderId = row.orderId.toLongLong(&numeric);
    if (!numeric)
        return false;
    SaveBatch batch;
    const QVariantList values{QString(QLatin1Char(SysPara.EditionNo)), QStringLiteral("L"), unit, orderId, row.outBaseNo};
    batch.add(SQLLang.firebird ? QStringLiteral(" EXECUTE PROCEDURE P_aOutMemo_D(?,?,?,?,?) ")
                               : QStringLiteral(" exec P_aOutMemo_D ?,?,?,?,? "),
              values);
    const SaveOutcome r = SaveScope::run([&] {
        if (!MVars->ExecSaveBatch(batch))
            return false;
        MVars->OpLogLines = {QStringLiteral("数量：") + row.perOutNum + QStringLiteral(" 单价：") + row.unitPrice};
        DBVar->WriteOpLog(QStringLiteral("删除行 出库单号:") + row.outBaseNo);
        return true;
    });
    MVars->OpLogLines.clear();
    return r.ok;
}

} // namespace sales
