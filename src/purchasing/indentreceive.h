#pragma once
// Receiving a purchase order into stock (lots of kind 5 naming the order; see paperreceive.h).

#include "purchasing/paperreceive.h"

namespace purchasing {

using InDentReceiveLine = PaperReceiveLine;
struct InDentReceipt : PaperReceiving {};

// The stock-in numbers in warehouse order, empty when nothing was saved (the failure shown).
QStringList ReceiveInDent(const PaperReceiving& r);

} // namespace purchasing
