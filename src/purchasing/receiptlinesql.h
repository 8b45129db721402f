#pragma once
// The supplier receipt lines' view V_aReceipt as a lean statement's columns and lookups, so that
// the receipt line query reads only what it lists.

#include "shared/query/leanselect.h"

namespace purchasing {

const shared::LeanView& ReceiptLineView();

} // namespace purchasing
