#pragma once
// The supplier receipt's reopeners: TDBVar.ReopenReceipt (TReceipt_F modified under the own-data
// rule with 'E', browsed with any other letter) and TDBVar.ReceiptToStock (receive mode '1').

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace purchasing {

shared::ReopenMember ReceiptReopenMember();
void ReopenReceipt(const shared::ReopenSource& source, QChar mode);
void ReopenReceipt(TDataGrid* query, QChar mode);

shared::ReopenMember ReceiptToStockMember();
void ReceiptToStock(const shared::ReopenSource& source);
void ReceiptToStock(TDataGrid* query);

} // namespace purchasing
