#pragma once
// Routines of the finance library. The payment-entry openers are set by shared::registerShared().

#include "core/hook.h"

namespace hooks::finance {

// Entry of money received and money paid; each checks its own right.
inline Hook<void()> OpenSupplyIn{"TDBVar.OpenSupplyIn", "来款录入"};
inline Hook<void()> OpenGoAmt{"TDBVar.OpenGoAmt", "付款录入"};
// The sales invoice query of one sales document, modal (the receipt window's "开票信息").
inline Hook<void(const QString& outBaseNo)> OpenSaleInvoiceQryOf{"TSaleInvoiceQry_F", "开票信息"};

} // namespace hooks::finance
