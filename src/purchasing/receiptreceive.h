#pragma once
// Receiving a supplier receipt into stock (lots of kind 6 naming the receipt, the receipt's
// received quantities and state; see paperreceive.h). The purchase order the receipt took over is
// left as it is.

#include "purchasing/paperreceive.h"

namespace purchasing {

// The stock-in numbers in warehouse order, empty when nothing was saved (the failure shown).
QStringList ReceiveReceipt(const PaperReceiving& r);

} // namespace purchasing
