#pragma once
// Goods kept up on behalf of a list or a document: goods typed by name on a document line in
// simple mode, and the stock figure stored for listed goods. One failure rule for both: a read or
// a write that fails has shown the database's error once, and the caller stops there.

#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// A goods item as typed on a document line. knownId is the line's goods ID: kept when its stored
// name is the typed name.
struct TypedGoods {
    QString knownId;
    QString name, pattern, origin, colour, unit, price;
};

// The goods column that takes the typed price when an item is found or added.
enum class TypedPrice { Cost, Retail };

// Simple mode: the item found by name, pattern and origin (an empty pattern also matches '0' and
// NULL) and brought up to the typed unit, pattern, origin, colour and price; or else added in
// category 50 / 01. Its ID; the known ID when the name still matches; nothing after a failure.
std::optional<QString> FindOrAddTypedGoods(const TypedGoods& typed, TypedPrice priceColumn);

// The current unit's stock over all stores of each listed item into aMaterial.mRemain_Num: one
// grouped read, one transaction. False with nothing stored when the read or the write failed.
bool StoreListedStock(const QStringList& goodsIds);

} // namespace core
