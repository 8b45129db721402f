#pragma once
// The warning launchers: a client, supplier, repair-order or sales-document query opened in its
// warning mode (the warning panel with the number of days in place of the condition panel, the
// query run at once). Each warning is a row: its key, caption (which is also the warning's identity
// for the window), window class, right, the parameter holding its days and the window's columns and
// commands it hides. The library of the window declares the row (DeclareWarningLauncher) in its
// registerX(); shared runs it.

#include <QList>
#include <QString>
#include <QStringList>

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
    QStringList hiddenColumns;   // columns of dxDBGrid1 hidden once the layout is loaded
    QStringList onlyColumns;     // the columns of dxDBGrid1 left shown after the query (empty: all)
    QStringList hiddenControls;  // menu items and grids hidden after the query
};

// Declared under the row's name; a warning no linked library declared says its module is missing.
void DeclareWarningLauncher(const WarningLaunch& warning);
// The declared rows, in the order declared.
QList<WarningLaunch> WarningLaunchers();
// nullptr when no linked library declared the name.
const WarningLaunch* WarningLauncher(const QString& name);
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

// Sets the warning hooks (hooks::shared::OpenQry...Warn and the client reminders) and declares the
// rows of the windows whose library is not built yet.
void registerWarningLaunchers();

} // namespace shared
