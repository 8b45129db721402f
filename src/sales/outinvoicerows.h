#pragma once
// The sales invoices of a sales-out as statements of its save: a new document's invoice rows, one
// per sales row a grid line was given, and the invoice state of every row from its invoiced total.
// On Firebird a new document's line call (P_AOUTMEMO_I) writes both with its rows; these serve
// SQL Server's batch and the states of a changed document.

#include <QVariant>

#include "sales/salesoutdraft.h"

class SaveBatch;

namespace sales {

// Whether a new document's save writes invoice rows (the invoice-quantity column is in use).
bool WritesSaleInvoiceRows();

// Right after the allocation of line l (grid row `row`) of a new document: an aSaleInvoice row for
// each sales row the allocation just made (those without one yet), keyed by that row's Order_ID.
// The line's invoiced quantity goes onto its rows in Order_ID order, each taking at most its own
// quantity and the last one what is left (a quantity of the opposite sign all of it); a line with
// none still gets its rows, with 0.
void AddSaleInvoiceRows(const SalesOutDraft& d, const DocLine& l, int row, SaveBatch& b);

// Each row's InvoiceState of document no (a number or SaveBatch::number()): 'A' invoiced in
// full, 'B' in part, 'C' not at all.
void AddUpdateInvoiceStates(const QVariant& no, SaveBatch& b);

}  // namespace sales
