/*
 * Builds the query form for the visit list out of a declaration and one extra command. The
 * constructor hands declaration() to TQueryForm, adds the warning button and then runs FormCreate.
 * Whether the due dates and the car number appear is decided by ClientVisitKeepsDueDates(), asked
 * once for the declared fields and again for the grid columns, so both places must name the same
 * fields.
 */
#include "sales/tclientvisitqry_f.h"

#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "sales/clientvisit.h"
#include "shared/launchers/querylauncher.h"

using shared::QueryField;

namespace sales {

namespace {

// The due dates and the car number belong to the repair edition.
bool repairOnly(const QString& field)
{
    return field == QLatin1String("Car_No") || ClientVisitDueFields().contains(field);
}

} // namespace

shared::QueryDeclaration TClientVisitQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TClientVisitQry_F");
    d.baseSql = QStringLiteral(" select * from V_aClientVisit where 1=1 ");
    d.dateField = QStringLiteral("Visit_Date");
    d.dateWord = QStringLiteral("回访日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};
    const bool repair = ClientVisitKeepsDueDates();
    d.fields = ClientVisitFields();
    // The full field list stays declared; without due dates, repairOnly() only turns the visible
    // flag off for those fields.
    for (QueryField& f : d.fields)
        f.visible = repair || !repairOnly(f.fieldName);
    return d;
}

TClientVisitQry_F::TClientVisitQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    btnWarn = addCommand(QStringLiteral("btnWarn"), QStringLiteral("客户回访预警&W"),
                         [this] { shared::OpenClientVisitWarn(true, this); });
    FormCreate();
}

void TClientVisitQry_F::ApplyColumnVisibility()
{
    if (ClientVisitKeepsDueDates())
        return;
    TDataGrid* g = dxDBGrid1;
    for (const QString& field : ClientVisitDueFields() + QStringList{QStringLiteral("Car_No")}) {
        // columnIndex gives a negative number for a field with no column, and such a field is
        // skipped.
        const int c = g->columnIndex(field);
        if (c >= 0)
            g->setColumnVisible(c, false);
    }
}

} // namespace sales
