/*
 * Opens query windows as warnings from declared rows and publishes the openers as hooks. An opener
 * such as OpenQryClientEnd passes its own name to openNamed, which finds the row and hands it to
 * OpenWarning; that turns the row into a QueryLaunch whose extras callback runs warningSetUp as
 * the window reaches its stages. The rows live in Declarations<WarningLaunch>, so a row has to be
 * declared before its opener is called, or the user is told that the launcher is missing.
 */
#include "shared/launchers/warninglaunchers.h"

#include <QPushButton>
#include <QSpinBox>

#include "core/grid/tdatagrid.h"
#include "core/hooks/shared.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "shared/declarations.h"
#include "shared/launchers/querylauncher.h"

namespace shared {

namespace {

void hideColumnOf(TDataGrid* grid, const QString& field)
{
    if (grid)
        TMVarsGrid::SetColVisible(grid, grid->columnIndex(field), false);
}

// The warning panel in place of the condition panel, its days, the query; then the warning's own
// column and menu rules.
void warningSetUp(const WarningLaunch& w, QWidget* window, LaunchStage stage)
{
    // Looked up afresh at each stage; null when the window has no such grid, which both uses below
    // allow for.
    auto* grid = window->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    if (stage == LaunchStage::Looked)
        for (const QString& field : w.hiddenColumns)
            hideColumnOf(grid, field);
    // Hiding the listed columns belongs to the Looked stage; the rest waits for Styled, so a call
    // at another stage changes nothing.
    if (stage != LaunchStage::Styled)
        return;
    SetControlShown(window, QStringLiteral("Panel1"), false);
    SetControlShown(window, QStringLiteral("pWarn"), true);
    // The days go in before btnOK is clicked, since the query would otherwise run with the box's
    // earlier value. The member pointer reads the parameter from SysPara at this moment, not when
    // the row was declared, so a row must point at a real member. QSpinBox clamps the number to
    // its own range.
    if (auto* days = window->findChild<QSpinBox*>(QStringLiteral("eMaxDays")))
        days->setValue(TMVarsFormat::SafeStrToInt(SysPara.*w.days));
    if (w.kind == WarningLaunch::Birthday) {
        SetControlShown(window, QStringLiteral("eBirth_Cal"), true);
        SetControlShown(window, QStringLiteral("lBirth_Cal"), true);
    }
    if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->click();
    // Hides everything, then shows what is named: the columns keep the grid's order, and a name
    // the grid lacks gives a negative index and is skipped. The repair-order row thus leaves at
    // most 13 columns.
    if (!w.onlyColumns.isEmpty() && grid) {
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnVisible(c, false);
        for (const QString& field : w.onlyColumns)
            if (const int c = grid->columnIndex(field); c >= 0)
                grid->setColumnVisible(c, true);
    }
    for (const QString& name : w.hiddenControls)
        SetControlShown(window, name, false);
}

void openNamed(const char* name, QWidget* caller)
{
    if (const WarningLaunch* w = WarningLauncher(QString::fromLatin1(name)))
        OpenWarning(*w, caller);
    else
        ShowLauncherMissing(QString::fromLatin1(name));
}

// The warnings whose window's library is not built yet; that library takes its rows over.
void declarePendingWarnings()
{
    // The repair-order warning shows only what the workshop calls the owner with.
    DeclareWarningLauncher({"OpenCarFixQryWarn", "CarFixQryWarn_F", "汽车保养预警", "TCarFixQry_F", "CX",
                            &TSysPara::CarCareDays, WarningLaunch::CarCare, {},
                            {"Fix_No", "FixYear_No", "ClientType_Name", "Client_IDF", "Car_Type", "Car_No", "Car_Color",
                             "Car_KM", "Tel", "Mobile", "Return_Date", "IsCareWarn", "Remark"},
                            {"dxDBGrid2"}});
}

} // namespace

void DeclareWarningLauncher(const WarningLaunch& warning)
{
    // The row's name is the lookup key, so it must equal the text its opener passes to openNamed.
    Declarations<WarningLaunch>::declare(warning.name, warning);
}

QList<WarningLaunch> WarningLaunchers()
{
    QList<WarningLaunch> rows;
    for (const auto& [name, row] : Declarations<WarningLaunch>::all())
        rows.append(row);
    return rows;
}

const WarningLaunch* WarningLauncher(const QString& name) { return Declarations<WarningLaunch>::find(name); }

void OpenWarning(const WarningLaunch& warning, QWidget* caller)
{
    // The one kind tied to an edition: unless EditionNo is '4' the call ends silently, with no
    // window and no message.
    if (warning.kind == WarningLaunch::CarCare && SysPara.EditionNo != '4')
        return;
    QueryLaunch l;
    l.key = warning.key;
    l.right = warning.right;
    l.caption = warning.caption;
    l.formClass = warning.formClass;
    l.restore = true;
    l.columnVisibility = true;
    if (warning.kind == WarningLaunch::CarCare)
        l.grids = {};  // its columns are the warning's own
    // Capturing the row by value keeps it alive as long as the callback, whatever becomes of the
    // caller's reference.
    l.extras = [warning](QWidget* w, LaunchStage s) { warningSetUp(warning, w, s); };
    OpenQueryForm(l, caller);
}

// A misspelt literal here still compiles and shows up at run time as a missing launcher.
void OpenQryClientBirth(QWidget* caller) { openNamed("OpenQryClientBirth", caller); }
void OpenQryClientEnd(QWidget* caller) { openNamed("OpenQryClientEnd", caller); }
void OpenQryClientCertWarn(QWidget* caller) { openNamed("OpenQryClientCertWarn", caller); }
void OpenQryClientPermitWarn(QWidget* caller) { openNamed("OpenQryClientPermitWarn", caller); }
void OpenQryClientGSPWarn(QWidget* caller) { openNamed("OpenQryClientGSPWarn", caller); }
void OpenQrySupplyCertWarn(QWidget* caller) { openNamed("OpenQrySupplyCertWarn", caller); }
void OpenQrySupplyGSPWarn(QWidget* caller) { openNamed("OpenQrySupplyGSPWarn", caller); }
void OpenQrySupplyPermitWarn(QWidget* caller) { openNamed("OpenQrySupplyPermitWarn", caller); }
void OpenQrySupplyImpowerWarn(QWidget* caller) { openNamed("OpenQrySupplyImpowerWarn", caller); }
void OpenCarFixQryWarn(QWidget* caller) { openNamed("OpenCarFixQryWarn", caller); }
void OpenQryBillOutWarn(QWidget* caller) { openNamed("OpenQryBillOutWarn", caller); }

void registerWarningLaunchers()
{
    // Declared ahead of the hooks, so that OpenCarFixQryWarn has its row by the time a hook can
    // call it.
    declarePendingWarnings();
    namespace h = hooks::shared;
    // The hooks pass no arguments, so the openers run with their default null caller.
    h::OpenQryClientBirth.set([] { OpenQryClientBirth(); });
    h::OpenQryClientEnd.set([] { OpenQryClientEnd(); });
    h::OpenQryClientCertWarn.set([] { OpenQryClientCertWarn(); });
    h::OpenQryClientPermitWarn.set([] { OpenQryClientPermitWarn(); });
    h::OpenQryClientGSPWarn.set([] { OpenQryClientGSPWarn(); });
    h::OpenQrySupplyCertWarn.set([] { OpenQrySupplyCertWarn(); });
    h::OpenQrySupplyGSPWarn.set([] { OpenQrySupplyGSPWarn(); });
    h::OpenQrySupplyPermitWarn.set([] { OpenQrySupplyPermitWarn(); });
    h::OpenQrySupplyImpowerWarn.set([] { OpenQrySupplyImpowerWarn(); });
    h::OpenCarFixQryWarn.set([] { OpenCarFixQryWarn(); });
    h::OpenQryBillOutWarn.set([] { OpenQryBillOutWarn(); });
}

} // namespace shared
