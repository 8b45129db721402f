#pragma once
// The warehouse quantity table: for every goods item with movements of one kind, its quantity in
// each warehouse of the unit side by side. Two grouped reads (the item list with its having, the
// quantities per item and warehouse name) pivoted here, whatever the number of cells.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace inventory {

// A kind of quantity: the source table, its quantity expression and warehouse column, its caption.
struct StoreQuantityKind {
    QChar kind;
    QString caption;
    QString table;
    QString quantity;
    QString storeColumn;
    QString extraFilter;
};
// 'A' ordered, 'B' announced by suppliers, 'C' received, 'D' in stock, 'E' issued, 'F' reserved;
// nullptr for any other letter.
const StoreQuantityKind* StoreQuantityKindOf(QChar kind);

struct Warehouse {
    QString id;
    QString name;
};
// The unit's warehouses with a name, in number order; nullopt when the read failed (shown).
std::optional<QList<Warehouse>> ReadWarehouses(const QString& unit);

struct StoreQuantityRequest {
    QChar kind;
    bool nonZeroOnly = false;
    // The opener's condition (" and a.ComUnit_ID=? ..." over the source "a" and the goods "b") with
    // its bound values.
    QString condition;
    QVariantList conditionValues;
    QString materialId;  // one goods item, or empty for all
    bool withBatch = false;
    QString unit;  // the unit whose highest batch number is shown
    QStringList storeNames;  // the warehouse columns, matched by name
};

struct StoreQuantityItem {
    QString materialId;
    QString name;
    QString pattern;
    QString unitName;
    QString origin;
    QString costPrice;
    QString batchNo;
    QList<double> quantities;  // per warehouse column
    double total = 0;          // over the warehouse columns
};

struct StoreQuantityTable {
    bool ok = false;  // false: a read failed (shown)
    QList<StoreQuantityItem> items;
    QList<double> storeSums;
    double total = 0;
};

StoreQuantityTable ComputeStoreQuantities(const StoreQuantityRequest& request);

// A quantity as its cell shows it: the quantity format, empty when that reads "0".
QString StoreQuantityCell(double value);

} // namespace inventory
