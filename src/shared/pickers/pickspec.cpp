/*
 * Connects the builders to the running session: CurrentPickEnv copies the globals into a PickEnv,
 * and ShowPick opens the window for the PickSpec built from it. The PickEnv is a snapshot, so a
 * parameter changed afterwards shows only in the next one.
 */
#include "shared/pickers/pickspec.h"

#include "core/coderesult.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/picker/popcoderules.h"
#include "core/picker/tpopcode_f.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace shared {

QString PickEnv::quote(const QString& value) const { return quoteSqlLiteral(value, firebird); }

QString PickEnv::unitCondition() const { return popcode::UnitCondition(unit, firebird); }

PickEnv CurrentPickEnv(const QStringList& restrictionCodes)
{
    PickEnv e;
    e.firebird = core::ActiveIsFirebird();
    e.edition = SysPara.EditionNo;
    e.goodsTitle = SysPara.GoodsTitle;
    e.sellerTitle = SysPara.SellerTitle;
    e.originTitle = SysPara.OriginTitle;
    e.agioTitle = SysPara.AgioTitle;
    e.useSupplyType = SysPara.UseSupplyType;
    e.fourDir = SysPara.FourDir;
    e.hideFWItem = SysPara.HideFWItem;
    e.clientMustAudit = SysPara.ClientMustAudit;
    e.supplierMustAudit = SysPara.SupplierMustAudit;
    const auto on = [](const QString& flag) { return flag == QLatin1String("Y"); };
    e.prior30 = on(SysPara.Prior30);
    e.permitOut = on(SysPara.PermitOut);
    e.needInAudit = on(SysPara.Need_InAudit);
    e.needAudit = on(SysPara.NeedAudit);
    e.viewHold = on(SysPara.ViewHold);
    // Either setting is enough to split the stock by batch.
    e.byBatch = SysPara.OutArith == QLatin1String("B") || on(SysPara.ViewBatch_No);
    e.sysModel = SysPara.SysModel;
    e.p1 = CurOperator.Power_P1;
    e.p2 = CurOperator.Power_P2;
    e.operatorName = CurOperator.Operator_Name;
    // Without DBVar the unit, outKind, useFlagSql and the restrictions keep their empty defaults.
    if (DBVar) {
        e.unit = TDBVarUnit::CurComUnit_ID;
        e.outKind = TDBVarUnit::OutKind;
        e.useFlagSql = TDBVarUnit::UseFlagSql;
        for (const QString& code : restrictionCodes)
            if (TDBVarUnit::HasRight(code))
                e.restrictions.insert(code);
    }
    return e;
}

PickedRow ShowPick(const PickSpec& spec)
{
    // Set on each call, even to an empty kind, so that the kind of an earlier picker does not
    // carry over.
    CodeResult.crKind = spec.kind;
    const int count = int(spec.fields.size());
    // Points into spec, which therefore has to live until the picker call returns; a temporary
    // passed by the caller does.
    const TQueryModel::KeyedJoin* join = spec.join.main.isEmpty() ? nullptr : &spec.join;
    return spec.ex ? ShowPopCodeEx(spec.sql, spec.fields, spec.captions, count, spec.searchCol, spec.initText, join)
                   : ShowPopCode(spec.sql, spec.fields, spec.captions, count, spec.searchCol, spec.initText, join);
}

} // namespace shared
