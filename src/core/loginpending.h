#pragma once
// Calls of the login into windows and reports built in later parts of the program (the navigator,
// the connection settings window, the database repair, the daily sales report). Each does nothing
// until the part that builds it installs its function here.

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace loginpending {

// TDBVar.PickOperator: the operator picker with the typed text; the chosen row (ID, name) or empty.
extern std::function<QStringList(const QString& typed)> PickOperator;
// TNavi_F: creates the navigator panel owned by the main window.
extern std::function<void(QWidget* mainWindow)> CreateNavigator;
// TServerLink_F: the server connection settings window, shown modally.
extern std::function<void(QWidget* parent)> ShowServerLink;
// The database repair of the login window ("系统修复") and its configuration tool ("配置工具").
extern std::function<void(QWidget* login)> RepairDatabase;
extern std::function<void(QWidget* login)> ConfigTool;
// TDBVar.ShowDailySalesReport(True): the day's sales report at login.
extern std::function<void(bool atLogin)> ShowDailySalesReport;

} // namespace loginpending
