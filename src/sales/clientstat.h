#pragma once
// Sales by customer, apart from their windows: the purchase-quantity cross-table (goods by chosen
// customers) and the filter of the customer sales summary. Both read aOutMemo grouped, one
// statement for the whole table.

#include <QDate>
#include <QList>
#include <QString>

#include "core/grid/tquerymodel.h"
#include "shared/query/queryconditions.h"

namespace sales {

// At most this many customers make one quantity table.
constexpr int kMaxStatCustomers = 20;

struct StatCustomer {
    QString code;
    QString name;
};

// Every customer who ever received goods in the unit, by code; ok false when the read failed (shown).
QList<StatCustomer> StatCustomers(const QString& unit, bool* ok = nullptr);

struct QuantityRow {
    QString goodsId;
    QString goodsName;
    QString pattern;
    QList<double> quantities;  // one per customer, in the customers' order
    double total = 0;
};

struct QuantityTable {
    bool ok = false;  // false: a read failed (shown)
    QList<QuantityRow> rows;
    QList<double> customerTotals;
    double total = 0;
};

// The goods rows follow the report condition (aOutMemo aliased a, aMaterial b; values bound to its
// "?" marks in order) and the goods code when given (service items "FW…" never listed); the cells
// are the customers' quantities in the unit under the same condition.
QuantityTable BuildQuantityTable(const QString& unit, const QString& condition, const QVariantList& conditionValues,
                                 const QString& goodsId,
                                 const QList<StatCustomer>& customers);

// The customer sales summary's filters.
struct ClientSaleFilter {
    QString unit;
    QDate start;
    QDate end;
    QString seller;
    QString property;
    QString clientType;  // a type code
    QString clientId;
    bool noTransfers = false;  // "不包含库间调拨": transfers (oBillType_ID 2) left out
};

// The summary's statement: the lines of aOutMemo (alias a, filtered inside a derived table g) grouped
// by customer, seller, property and type, then by the type's name; rows whose amount sums to 0
// left out.
shared::SqlTerm ClientSaleSql(const ClientSaleFilter& f);
// The filter part of it (after " where 1=1 ").
shared::SqlTerm ClientSaleFilterSql(const ClientSaleFilter& f);
QString ClientSaleBaseSql();
QString ClientSaleGroupBy();

// The same rows read faster on Firebird: a block that groups the period's lines by customer and
// seller along IDX_AOUTMEMO_CLIENTSELLER (a year of lines is not sorted) and reads apart only the
// pairs whose type, property or name changed within the period; the filters are the block's
// parameters.
shared::SqlTerm ClientSaleBlockSql(const ClientSaleFilter& f);
// The block as the grid's reading of ClientSaleSql (TQueryModel reads it natively, else the
// statement itself).
TQueryModel::KeyedJoin ClientSaleJoin(const ClientSaleFilter& f);

} // namespace sales
