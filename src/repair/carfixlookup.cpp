/*
 * Looks up what the repair-order window fills in by itself, and builds the conditions for its pick
 * lists. The contact lookups read through firstRow, which keeps a failed read apart from one
 * without rows, and pass on only the failure as false. LeaveCustomer replaces the contact boxes,
 * while FillFromPlate only completes blank ones. The filter functions return SQL fragments that
 * begin with "and", so they must be appended to a statement that already has a where clause.
 */
#include "repair/carfixlookup.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace repair {

namespace {

// The first row of a bound read as trimmed texts; false when the read failed, an empty list when
// there is no row.
bool firstRow(const QString& sql, const QVariantList& values, int fields, QStringList& row)
{
    // Clearing first means that a failed read cannot leave an earlier row behind.
    row.clear();
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, sql, values))
        return false;
    if (q.next())
        for (int i = 0; i < fields; ++i)
            row << q.value(i).toString().trimmed();
    // Ends the query at once, as no more than the first row is wanted.
    q.finish();
    return true;
}

// A box holding only spaces counts as empty.
void fillEmpty(QString& box, const QString& value)
{
    if (box.trimmed().isEmpty())
        box = value;
}

bool lookupYes(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

QString CarNoPrefix()
{
    const QString pre = SysPara.CarNoPre.trimmed();
    return pre.isEmpty() ? QStringLiteral("京") : pre;
}

// The customer's latest order comes first, the customer record fills what it left blank, and the
// plate prefix comes last. If the order has no Tel and the record has 123, the box gets 123. Both
// reads are done before boxes is written, so a failure leaves it untouched. A customer with
// neither order nor record still returns true, with the old contact values emptied.
bool LeaveCustomer(const QString& unit, const QString& name, CarFixContact& boxes)
{
    QStringList order;
    if (!firstRow(QStringLiteral("select") + SQLLang.TopWord
                      + QStringLiteral("1 Mobile,Car_Color,Tel,Car_No,Car_Type,Post_Addr,Recept_Man from bCarFix "
                                       "where ComUnit_ID=? and SendCar_Man=? order by UpCar_Date desc"),
                  {unit, name}, 7, order))
        return false;
    QStringList client;
    if (!firstRow(QStringLiteral("select Tel,Car_Type,Car_No,Post_Addr,C_Seller,Mobile from aClient "
                                 "where ComUnit_ID=? and Client_Name=?"),
                  {unit, name}, 6, client))
        return false;
    CarFixContact b = boxes;
    // Without an earlier order the list is empty; padding it to seven empty texts keeps the
    // indexes below valid and clears the boxes.
    order.resize(7);
    b.mobile = order[0];
    b.carColor = order[1];
    b.tel = order[2];
    b.carNo = order[3];
    b.carType = order[4];
    b.postAddr = order[5];
    b.receptMan = order[6];
    b.carComName = name;
    // An empty list means no customer record, and indexing it would run out of range.
    if (!client.isEmpty()) {
        fillEmpty(b.tel, client[0]);
        fillEmpty(b.carType, client[1]);
        fillEmpty(b.carNo, client[2]);
        fillEmpty(b.postAddr, client[3]);
        fillEmpty(b.receptMan, client[4]);
        fillEmpty(b.mobile, client[5]);
    }
    // Must stay after the customer record: a prefix set earlier would make the box count as filled
    // and keep the recorded plate out.
    fillEmpty(b.carNo, CarNoPrefix());
    boxes = b;
    return true;
}

bool FillFromPlate(const QString& unit, const QString& plate, CarFixContact& boxes)
{
    QStringList order;
    if (!firstRow(QStringLiteral("select") + SQLLang.TopWord
                      + QStringLiteral("1 Tel,Post_Addr,Recept_Man,Mobile from bCarFix where ComUnit_ID=? and Car_No=? "
                                       "order by Fix_ID desc"),
                  {unit, plate}, 4, order))
        return false;
    // A plate without earlier orders is no failure; the boxes simply stay as they are.
    if (order.isEmpty())
        return true;
    fillEmpty(boxes.tel, order[0]);
    fillEmpty(boxes.postAddr, order[1]);
    fillEmpty(boxes.receptMan, order[2]);
    fillEmpty(boxes.mobile, order[3]);
    return true;
}

// Limits a material query to IDs that start with FW, the service items.
QString ServiceItemFilter()
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")='FW' ");
}

bool FindServiceItem(const QString& part, QString& id, QString& name)
{
    // A bound pattern may not be longer than the column (120).
    const QString pattern = QLatin1Char('%') + part.trimmed().left(118) + QLatin1Char('%');
    QStringList row;
    if (!firstRow(QStringLiteral("select") + SQLLang.TopWord + QStringLiteral("1 Material_ID,Material_Name from aMaterial where Material_Name like ?")
                      + ServiceItemFilter(),
                  {pattern}, 2, row)
        || row.isEmpty() || row[1].isEmpty())
        return false;
    // The outputs are written only on a hit, so the caller's values survive a miss.
    id = row[0];
    name = row[1];
    return true;
}

// Where the target month is shorter, addMonths falls back to its last day: 2023-11-30 gives
// 2024-02-29.
QDate CareWarnDate(const QDate& logDate) { return logDate.addMonths(3); }

QString ClientTypeName(const QString& clientTypeId)
{
    if (clientTypeId.trimmed().isEmpty())
        return QString();
    return TMVarsSql::SqlText(QStringLiteral("select ClientType_Name from cClientType where ClientType_ID=?"), {clientTypeId.trimmed()})
        .trimmed();
}

// A name containing 租赁 locks regardless of the settings, one containing 大车 only when BigFixNo is
// Y, and ClientFixNo set to Y locks every type.
bool ClientTypeLocked(const QString& clientTypeName)
{
    return lookupYes(SysPara.ClientFixNo) || (lookupYes(SysPara.BigFixNo) && clientTypeName.contains(QStringLiteral("大车")))
           || clientTypeName.contains(QStringLiteral("租赁"));
}

// The name conditions apply in mode E alone; the three excluded IDs apply in every mode.
QString ClientTypePickFilter(QChar mode)
{
    QString filter;
    if (mode == u'E') {
        filter = QStringLiteral(" and (not ClientType_Name like '%租赁%') ");
        if (lookupYes(SysPara.BigFixNo))
            filter += QStringLiteral(" and (not ClientType_Name like '%大车%') ");
    }
    return filter + QStringLiteral(" and ((ClientType_ID<>'00') and (ClientType_ID<>'02') and (ClientType_ID<>'04')) ");
}

// The values become part of the statement text instead of being bound, hence Quote around each.
QString CustomerPickFilter(const QString& unit, const QString& clientTypeId)
{
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(unit) + QStringLiteral(" and ClientType_ID=")
           + SQLLang.Quote(clientTypeId) + QStringLiteral("  ");
}

// An empty argument drops its condition, so two empty ones return an empty filter that restricts
// nothing.
QString PlatePickFilter(const QString& carComName, const QString& clientTypeId)
{
    QString filter;
    if (!carComName.isEmpty())
        filter += QStringLiteral(" and CarCom_Name=") + SQLLang.Quote(carComName) + QLatin1Char(' ');
    if (!clientTypeId.isEmpty())
        filter += QStringLiteral(" and ClientType_ID=") + SQLLang.Quote(clientTypeId) + QLatin1Char(' ');
    return filter;
}

} // namespace repair
