#pragma once
// The supplier receipt's reopeners: TDBVar.ReopenReceipt (TReceipt_F modified under the own-data
// rule with 'E', browsed with any other letter) and TDBVar.ReceiptToStock (receive mode '1').

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace shared {

ReopenMember ReceiptReopenMember();
void ReopenReceipt(const ReopenSource& source, QChar mode);
void ReopenReceipt(TDataGrid* query, QChar mode);

ReopenMember ReceiptToStockMember();
void ReceiptToStock(const ReopenSource& source);
void ReceiptToStock(TDataGrid* query);

} // namespace shared
