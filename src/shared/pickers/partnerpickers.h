#pragma once
// Pickers of clients, suppliers, staff, operators, operator groups and company units. Each takes
// the calling box's text and, where it has one, the caller's condition (and-terms built with the
// quoting routine); the chosen row comes back in CodeResult.crFields, in the order of the columns.

#include <QString>

#include "shared/pickers/pickspec.h"

namespace shared {

enum class ClientList { Normal, Full, Simple };
enum class SupplierList { Normal, Simple };

// The builders (restrictions read from env: XC/XE for the pickers, XB/XD for the simple one).
PickSpec ClientPickSpec(const PickEnv& env, ClientList list, const QString& condition);
PickSpec SupplierPickSpec(const PickEnv& env, SupplierList list, const QString& condition);
PickSpec StaffPickSpec(const QString& condition);
PickSpec OperatorWithGroupPickSpec(const QString& text, const QString& condition);
PickSpec OperatorPickSpec(const QString& text);
PickSpec OperatorGroupPickSpec(const QString& text);
PickSpec ComUnitPickSpec(const QString& condition);

bool PickClient(const QString& text, const QString& condition);
bool PickClientFull(const QString& text, const QString& condition);
bool PickClientSimple(const QString& text, const QString& condition);
bool PickSupplier(const QString& text, const QString& condition);
bool PickSupplierSimple(const QString& text, const QString& condition);
bool PickStaff(const QString& text, const QString& condition);
bool PickOperatorWithGroup(const QString& text, const QString& condition);
bool PickOperator(const QString& text);
bool PickOperatorGroup(const QString& text);
bool PickComUnit(const QString& text, const QString& condition);

} // namespace shared
