#include "shared/pickers/pickspec.h"

#include "core/globals.h"
#include "core/picker/popcoderules.h"
#include "core/picker/tpopcode_f.h"
#include "core/tdbvar.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace shared {

QString PickEnv::quote(const QString& value) const { return quoteSqlLiteral(value, firebird); }

QString PickEnv::unitCondition() const { return popcode::UnitCondition(unit, firebird); }

PickEnv CurrentPickEnv(const QStringList& restrictionCodes)
{
    PickEnv e;
    e.firebird = SQLLang.firebird;
    e.edition = SysPara.EditionNo;
    e.goodsTitle = SysPara.GoodsTitle;
    e.sellerTitle = SysPara.SellerTitle;
    e.originTitle = SysPara.OriginTitle;
    e.useSupplyType = SysPara.UseSupplyType;
    e.fourDir = SysPara.FourDir;
    e.hideFWItem = SysPara.HideFWItem;
    e.clientMustAudit = SysPara.ClientMustAudit;
    e.supplierMustAudit = SysPara.SupplierMustAudit;
    e.operatorName = CurOperator.Operator_Name;
    if (DBVar) {
        e.unit = DBVar->CurComUnit_ID;
        for (const QString& code : restrictionCodes)
            if (DBVar->HasRight(code))
                e.restrictions.insert(code);
    }
    return e;
}

bool ShowPick(const PickSpec& spec)
{
    CodeResult.crKind = spec.kind;
    const int count = int(spec.fields.size());
    return spec.ex ? ShowPopCodeEx(spec.sql, spec.fields, spec.captions, count, spec.searchCol, spec.initText)
                   : ShowPopCode(spec.sql, spec.fields, spec.captions, count, spec.searchCol, spec.initText);
}

} // namespace shared
