#pragma once
// Keys the repair windows treat alike.

#include <QKeyEvent>

namespace repair {

// Return on the main keyboard or Enter on the keypad.
inline bool isEnterKey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace repair
