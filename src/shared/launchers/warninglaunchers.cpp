#include "shared/launchers/warninglaunchers.h"

#include <QPushButton>
#include <QSpinBox>

#include "core/grid/tdatagrid.h"
#include "core/hooks/shared.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "shared/launchers/querylauncher.h"

namespace shared {

namespace {

// The repair-order warning shows only what the workshop calls the owner with.
const char* const kCarCareColumns[] = {"Fix_No", "FixYear_No", "ClientType_Name", "Client_IDF", "Car_Type",
                                       "Car_No", "Car_Color", "Car_KM", "Tel", "Mobile", "Return_Date",
                                       "IsCareWarn", "Remark"};
const char* const kBirthdayHiddenColumns[] = {"Agio_Rate", "LicenseEnd_Date", "PermitEnd_Date", "GSPEnd_Date",
                                              "License_No", "Permit_No", "GSP_No", "Bank_AccNo", "Client_Bank",
                                              "Tick_Level"};
// Commands of the sales-document query that lead away from the collection list (the searches and
// record items under the query family's names).
const char* const kCollectionHiddenItems[] = {"NIsPrice", "NOutModify", "NModiAmtMode", "NDel", "NAllPaper",
                                              "NViewSettle", "NEditSettle", "NSearchSel", "NHideRec",
                                              "NAllRec", "NSearchNotSel", "N4", "N2"};

void hideColumnOf(TDataGrid* grid, const char* field)
{
    if (grid)
        TMVarsGrid::SetColVisible(grid, grid->columnIndex(QString::fromLatin1(field)), false);
}

// The warning panel in place of the condition panel, its days, the query; then the warning's own
// column and menu rules.
void warningSetUp(const WarningLaunch& w, QWidget* window, LaunchStage stage)
{
    auto* grid = window->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    if (stage == LaunchStage::Looked && w.kind == WarningLaunch::Birthday)
        for (const char* field : kBirthdayHiddenColumns)
            hideColumnOf(grid, field);
    if (stage != LaunchStage::Styled)
        return;
    SetControlShown(window, QStringLiteral("Panel1"), false);
    SetControlShown(window, QStringLiteral("pWarn"), true);
    if (auto* days = window->findChild<QSpinBox*>(QStringLiteral("eMaxDays")))
        days->setValue(TMVarsFormat::SafeStrToInt(SysPara.*w.days));
    if (w.kind == WarningLaunch::Birthday) {
        SetControlShown(window, QStringLiteral("eBirth_Cal"), true);
        SetControlShown(window, QStringLiteral("lBirth_Cal"), true);
    }
    if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->click();
    if (w.kind == WarningLaunch::CarCare) {
        if (grid) {
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setColumnVisible(c, false);
            for (const char* field : kCarCareColumns)
                if (const int c = grid->columnIndex(QString::fromLatin1(field)); c >= 0)
                    grid->setColumnVisible(c, true);
        }
        SetControlShown(window, QStringLiteral("dxDBGrid2"), false);
    } else if (w.kind == WarningLaunch::Collection) {
        for (const char* item : kCollectionHiddenItems)
            SetControlShown(window, QString::fromLatin1(item), false);
        SetControlShown(window, QStringLiteral("dxDBGrid2"), false);
    }
}

const WarningLaunch* warningNamed(const char* name)
{
    for (const WarningLaunch& w : WarningLaunchers())
        if (w.name == QLatin1String(name))
            return &w;
    return nullptr;
}

void openNamed(const char* name, QWidget* caller)
{
    if (const WarningLaunch* w = warningNamed(name))
        OpenWarning(*w, caller);
}

} // namespace

const QList<WarningLaunch>& WarningLaunchers()
{
    using W = WarningLaunch;
    const QString client = QStringLiteral("TQryClient_F");
    const QString supplier = QStringLiteral("TQrycSupplierCom_F");
    static const QList<WarningLaunch> rows{
        {"OpenQryClientBirth", "QryClientBirth_F", "客户生日提醒", client, "CC", &TSysPara::ClientBirthDays, W::Birthday},
        {"OpenQryClientEnd", "QryClientEnd_F", "会员到期提醒", client, "CC", &TSysPara::ClientEndDays, W::Client},
        {"OpenQryClientCertWarn", "QryClientCertWarn_F", "客户营业执照到期预警", client, "CC",
         &TSysPara::ClientCertEndDays, W::Client},
        {"OpenQryClientPermitWarn", "QryClientPermitWarn_F", "客户经营许可证到期预警", client, "CC",
         &TSysPara::ClientPermitEndDays, W::Client},
        {"OpenQryClientGSPWarn", "QryClientGSPWarn_F", "客户GSP/GMP证到期预警", client, "CC",
         &TSysPara::ClientGSPEndDays, W::Client},
        {"OpenQrySupplyCertWarn", "QrySupplyCertWarn_F", "供应商营业执照到期预警", supplier, "CD",
         &TSysPara::SupplyCertEndDays, W::Supplier},
        {"OpenQrySupplyGSPWarn", "QrySupplyGSPWarn_F", "供应商GSP/GMP证到期预警", supplier, "CD",
         &TSysPara::SupplyGSPEndDays, W::Supplier},
        {"OpenQrySupplyPermitWarn", "QrySupplyPermitWarn_F", "供应商经营许可证到期预警", supplier, "CD",
         &TSysPara::SupplyPermitEndDays, W::Supplier},
        {"OpenQrySupplyImpowerWarn", "QrySupplyImpowerWarn_F", "供应商授权委托书到期预警", supplier, "CD",
         &TSysPara::SupplyImpowerEndDays, W::Supplier},
        {"OpenCarFixQryWarn", "CarFixQryWarn_F", "汽车保养预警", "TCarFixQry_F", "CX", &TSysPara::CarCareDays,
         W::CarCare},
        {"OpenQryBillOutWarn", "QryBillOutWarn_F", "收款预警", "TQryBillOut_F", "CJ", &TSysPara::OutGetDays,
         W::Collection},
    };
    return rows;
}

void OpenWarning(const WarningLaunch& warning, QWidget* caller)
{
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
    l.extras = [warning](QWidget* w, LaunchStage s) { warningSetUp(warning, w, s); };
    OpenQueryForm(l, caller);
}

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
    namespace h = hooks::shared;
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
