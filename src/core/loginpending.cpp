/*
 * Defines the login's callback slots; each starts empty, and calling an empty std::function
 * throws, so test it first.
 */
#include "core/loginpending.h"

namespace loginpending {

std::function<QStringList(const QString&)> PickOperator;
std::function<void(QWidget*)> CreateNavigator;
std::function<void(QWidget*)> ShowServerLink;
std::function<void(QWidget*)> RepairDatabase;
std::function<void(QWidget*)> ConfigTool;
std::function<void(bool)> ShowDailySalesReport;

} // namespace loginpending
