#pragma once
// The warning launchers: a client, supplier, repair-order or sales-document query opened in its
// warning mode (the warning panel with the number of days in place of the condition panel, the
// query run at once). Each warning is a row: its key, caption (which is also the warning's identity
// for the window), window class, right and the parameter holding its days.

#include <QList>
#include <QString>

#include "core/tsyspara.h"

class QWidget;

namespace shared {

struct WarningLaunch {
    enum Kind { Client, Birthday, Supplier, CarCare, Collection };
    QString name;    // "OpenQryClientBirth"
    QString key;
    QString caption;
    QString formClass;
    QString right;
    QString TSysPara::*days;
    Kind kind;
};

const QList<WarningLaunch>& WarningLaunchers();
// Opens the warning, or restores and fronts it when it is open.
void OpenWarning(const WarningLaunch& warning, QWidget* caller = nullptr);

void OpenQryClientBirth(QWidget* caller = nullptr);
void OpenQryClientEnd(QWidget* caller = nullptr);
void OpenQryClientCertWarn(QWidget* caller = nullptr);
void OpenQryClientPermitWarn(QWidget* caller = nullptr);
void OpenQryClientGSPWarn(QWidget* caller = nullptr);
void OpenQrySupplyCertWarn(QWidget* caller = nullptr);
void OpenQrySupplyGSPWarn(QWidget* caller = nullptr);
void OpenQrySupplyPermitWarn(QWidget* caller = nullptr);
void OpenQrySupplyImpowerWarn(QWidget* caller = nullptr);
// Only in the repair edition.
void OpenCarFixQryWarn(QWidget* caller = nullptr);
void OpenQryBillOutWarn(QWidget* caller = nullptr);

// Sets the warning hooks (hooks::shared::OpenQry...Warn and the client reminders).
void registerWarningLaunchers();

} // namespace shared
