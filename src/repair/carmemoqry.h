#pragma once
// What the repair-order line query decides apart from its window: its lean statement over the
// lines and their orders, the clean-up of lines whose order is gone, and the order's car details
// handed back to the caller.

#include <QString>
#include <QStringList>

namespace repair {

// The lean statement of the line list (the columns of V_bCarSubFix over the lines joined with
// their orders), and the same over the view (what the printout reads).
QString CarMemoListSql();
QString CarMemoViewSql(const QString& listSql);

// Removes the unit's lines whose order header is gone, in one transaction. False when it failed
// (reported).
bool RemoveOrphanCarFixLines(const QString& unit);

// The car of an order into the caller's fields: 0 car type, 1 plate, 2 company, 4 order number,
// 5 mileage; entry 3 stays as it was (the list grows to six entries when shorter).
struct CarHandOver {
    QString Car_Type, Car_No, CarCom_Name, Fix_No, Car_KM;
};
void FillCarHandOver(QStringList& fields, const CarHandOver& car);

} // namespace repair
