/*
 * Lists the visits that fall due within a chosen number of days. The declaration describes one
 * day-count parameter, and the constructor looks its spin box up by the name "eMaxDays", so the
 * two spellings must agree. RunWarn turns the spin box value into the SQL for the list.
 */
#include "sales/tclientvisitwarn_f.h"

#include <QSpinBox>

#include "core/grid/tdatagrid.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "sales/clientvisit.h"

namespace sales {

namespace {

const char* const kVisitWarnDaysFile = "ReVisitWarnDays.emd";

shared::WarnListDeclaration visitWarnDeclaration()
{
    shared::WarnListDeclaration d;
    d.formClass = QStringLiteral("TClientVisitWarn_F");
    d.caption = QStringLiteral("客户回访预警");
    d.params = {{"eMaxDays", kVisitWarnDaysFile, 10000, 5, QStringLiteral("提前"), QStringLiteral("天预警")}};
    d.columns = ClientVisitFields();
    d.stating = QStringLiteral("正在统计...");
    return d;
}

} // namespace

QString TClientVisitWarn_F::DaysFile() { return SettingFile(kVisitWarnDaysFile); }

TClientVisitWarn_F::TClientVisitWarn_F(QWidget* parent) : TWarnListForm(visitWarnDeclaration(), parent)
{
    eMaxDays = param("eMaxDays");
}

bool TClientVisitWarn_F::RunWarn()
{
    // The days are counted from the log date when one is set; the computer's date is only the
    // fallback.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    return OpenResult(ClientVisitWarnSql(today, eMaxDays->value()));
}

QString TClientVisitWarn_F::ExportInfo() const
{
    // Repeats the parameter's wording around the current value: 5 gives "提前5天预警".
    return QStringLiteral("提前") + QString::number(eMaxDays->value()) + QStringLiteral("天预警");
}

void TClientVisitWarn_F::ApplyColumnVisibility()
{
    if (ClientVisitKeepsDueDates())
        return;
    for (const QString& field : ClientVisitDueFields())
        TMVarsGrid::SetMaskColVisible(dxDBGrid1, dxDBGrid1->columnIndex(field), false);
}

} // namespace sales
