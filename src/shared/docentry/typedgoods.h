#pragma once
// Simple mode: goods typed by name on a document line are found by name, pattern and origin, or
// made in category 50 / 01 (one save each), and their unit, pattern, origin, colour and price
// brought up to what was typed.

#include <QString>

namespace shared {

struct TypedGoods {
    QString name, pattern, origin, colour, unit, price;
};

// The goods ID, or empty when a statement failed (shown).
QString FindOrAddTypedGoods(const TypedGoods& g);

} // namespace shared
