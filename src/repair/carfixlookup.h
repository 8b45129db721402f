#pragma once
// The look-ups the repair-order window runs while an order is typed, apart from the window: what
// leaving the customer box fills in (the customer's newest order, then the client record into the
// boxes still empty, then the plate prefix), the boxes the plate picker's choice completes from
// that plate's newest order, the service item found by part of its name and the care-warning
// date. Values are bound; every read restricts to the current unit.

#include <QDate>
#include <QString>

namespace repair {

// The header boxes that the customer and plate look-ups fill.
struct CarFixContact {
    QString mobile;      // 手机
    QString carColor;    // 车颜色
    QString tel;         // 联系电话
    QString carNo;       // 车牌号
    QString carType;     // 车型
    QString postAddr;    // 通讯地址
    QString receptMan;   // 接待员
    QString carComName;  // 所在单位

    bool operator==(const CarFixContact&) const = default;
};

// The plate prefix of a new order: CarNoPre, "京" when it is not set.
QString CarNoPrefix();

// Leaving 客户 on a new order: the customer's newest order (by 报修日期) overwrites mobile, colour,
// telephone, plate, car type, address and receptionist (all empty when the customer has none);
// 所在单位 becomes the name; the client record of that name fills the boxes still empty (telephone,
// car type, plate, address, receptionist from C_Seller, mobile); a plate still empty takes the
// prefix. False when a read failed (shown; the boxes are left as they came).
bool LeaveCustomer(const QString& unit, const QString& name, CarFixContact& boxes);

// After the plate picker's choice: the empty telephone, address, receptionist and mobile take the
// values of the plate's newest order (by Fix_ID). False when the read failed.
bool FillFromPlate(const QString& unit, const QString& plate, CarFixContact& boxes);

// The first service item (category 'FW') whose name contains part; false when none (or the read
// failed). id and name are those of the item found.
bool FindServiceItem(const QString& part, QString& id, QString& name);

// 保养预警 ticked on a new order: three months after the login date, clipped to the month's end.
QDate CareWarnDate(const QDate& logDate);

// The client type's name; empty when the ID is blank or unknown.
QString ClientTypeName(const QString& clientTypeId);

// Whether the client-type button of a loaded order is hidden: numbering by client type
// (ClientFixNo "Y"), a 大车 type while BigFixNo is "Y", or a 租赁 type.
bool ClientTypeLocked(const QString& clientTypeName);

// The client-type picker's condition for the mode ('E' leaves out the types whose numbers follow
// their own rules).
QString ClientTypePickFilter(QChar mode);

// The condition of the customer picker (the unit's clients of the type) and of the plate picker
// (the company, then the client type, each when given); values quoted.
QString CustomerPickFilter(const QString& unit, const QString& clientTypeId);
QString PlatePickFilter(const QString& carComName, const QString& clientTypeId);

// The service-item condition of the goods picker and of the Enter look-up.
QString ServiceItemFilter();

} // namespace repair
