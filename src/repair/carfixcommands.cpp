#include "repair/carfixcommands.h"

#include <QPushButton>

#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/hooks/reports.h"
#include "core/tmvars_msg.h"
#include "repair/carfixqry.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/reopen/reopenrepair.h"

namespace repair {

QList<shared::QueryCommand> CarFixCommandTable(shared::TQueryForm* window)
{
    using C = shared::QueryCommand;
    return {
        {C::Run, "btnAdd", "新建&A", {}, {}, C::NoRow, C::ShownEnabled, {},
         [window] {
             shared::NewCarFix();
             TDBVarOpLog::SetFuncCaption(window->windowTitle());
             window->bAppend->click();
             return true;
         }},
        {C::Reopen, "btnUpdate", "修改&E", "BX", 'E', C::Row, C::ShownEnabled},
        {C::Reopen, "NViewFix", "浏览保修单", {}, '0', C::Row, C::Enabled},
        {C::Delete, "btnDel", "删除&D", "BX", {}, C::Row, C::ShownEnabled, {},
         [window] { return DeleteFocusedCarFix(*window); }},
    };
}

shared::QueryReopener CarFixReopener()
{
    return {QStringLiteral("Fix_ID"), [](const QVariantMap& row, QChar mode) {
                shared::ReopenCarFix(shared::ReopenSource::fromRow(row), mode);
            }};
}

bool DeleteFocusedCarFix(const shared::TQueryForm& window)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString fixNo = window.currentValue(QStringLiteral("Fix_No"));
    const QString refusal = CarFixDeleteRefusal(unit, fixNo, window.currentValue(QStringLiteral("CurState")));
    if (!refusal.isEmpty()) {
        TMVarsMsg::ShowWarning(refusal);
        return false;
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前单据吗？")) != IDYES)
        return false;
    const CarFixDeleteOutcome out = DeleteCarFix(unit, window.currentValue(QStringLiteral("Fix_ID")), fixNo);
    if (out.result == CarFixDeleteResult::Refused) {
        TMVarsMsg::ShowWarning(out.refusal);
        // The list shows the order as it stands now.
        return true;
    }
    return out.result == CarFixDeleteResult::Deleted;
}

bool ConfirmCarFixHandOver(const QString& curState, const QString& carNo)
{
    if (curState == QString::fromUtf8(kFixStateSettled)) {
        TMVarsMsg::ShowWarning(QStringLiteral("此报修单已结算，不能回带！"));
        return false;
    }
    return TMVarsMsg::AskYesNo(QStringLiteral("确实要将 ") + carNo + QStringLiteral(" 的信息带回出库界面吗？")) == IDYES;
}

void PrintCarFix(const QString& sql, const QString& fixNo)
{
    hooks::reports::OpenPrintDlg(QStringLiteral("报修单"), sql, fixNo, QString(), QLatin1Char('V'));
}

void ShowCarFixPartsOut(const QWidget* window, const QString& fixNo)
{
    shared::ShowLinkedPartsOut(CarFixOutBaseNo(TDBVarUnit::CurComUnit_ID, fixNo));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void ShowCarFixSettle(const QWidget* window, const QString& fixNo)
{
    shared::ShowLinkedSettle(CarFixOutBaseNo(TDBVarUnit::CurComUnit_ID, fixNo));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

} // namespace repair
