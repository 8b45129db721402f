#pragma once
// Pickers of clients, suppliers, staff, operators, operator groups and company units. Each takes
// the calling box's text and, where it has one, the caller's condition (and-terms built with the
// quoting routine); each hands back the chosen row, read by field name (CodeResult.crFields holds
// it too, in the order of the columns).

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

PickedRow PickClient(const QString& text, const QString& condition);
PickedRow PickClientFull(const QString& text, const QString& condition);
PickedRow PickClientSimple(const QString& text, const QString& condition);
PickedRow PickSupplier(const QString& text, const QString& condition);
PickedRow PickSupplierSimple(const QString& text, const QString& condition);
PickedRow PickStaff(const QString& text, const QString& condition);
PickedRow PickOperatorWithGroup(const QString& text, const QString& condition);
PickedRow PickOperator(const QString& text);
PickedRow PickOperatorGroup(const QString& text);
PickedRow PickComUnit(const QString& text, const QString& condition);

} // namespace shared
