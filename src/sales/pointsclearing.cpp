/*
 * Works out the points balance that a re-save writes, so that an earlier clearing survives it.
 */
#include "sales/pointsclearing.h"

#include "core/tmvars_sql.h"
#include "sales/salesoutdraft.h"
#include "sales/tzlvar_alloc.h"
#include "shared/docentry/docline.h"

namespace sales {

double OwnPoints(const SalesOutDraft& d)
{
    using shared::CellNumber;
    return CellNumber(d.individualIntegral) + CellNumber(d.productAddCent) + CellNumber(d.enlistAddCent)
           + CellNumber(d.halveEnjoyment) + CellNumber(d.otherAddCent) - CellNumber(d.integralConsume);
}

double StoredPointsClearing(const QString& unit, const QString& no)
{
    QString v;
    // A blank number skips the query; like a failed read it counts as no clearing.
    if (no.trimmed().isEmpty()
        || !TMVarsSql::GetSqlValue(
            QStringLiteral("select coalesce(Balance_Integral, 0) - (coalesce(Individual_Integral, 0) + coalesce(Product_AddCent, 0) "
                           "+ coalesce(Enlist_AddCent, 0) + coalesce(Halve_Enjoyment, 0) + coalesce(Other_AddCent, 0) "
                           "- coalesce(Integral_Consume, 0)) from aOutMemo where ComUnit_ID=? and OutBase_No=? and RowNo=1 "),
            {unit, no.trimmed()}, v))
        return 0;
    return shared::CellNumber(v);
}

QString KeptPointsBalance(const SalesOutDraft& d, const QString& unit)
{
    // With a stored balance of 100 and stored own points of 150 the clearing is -50; if the edited
    // draft now earns 180, 130 is written.
    return sqlNumber(OwnPoints(d) + StoredPointsClearing(unit, d.outBaseNo));
}

} // namespace sales
