#pragma once
// The checks that run before a stock-in save: the header, then every grid line, stopping at the
// first fault, returned for the reporter (ReportFault) with the field or cell to focus; the
// questions are asked here through TMVars (so tests script the answers). On the way the draft is
// completed (payment mode, number texts, store and tax rate copied into the lines, expanded dates,
// derived valid dates; in simple mode the supplier and goods records); completions made before a
// fault stay.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/form/fault.h"
#include "shared/docentry/docline.h"

namespace purchasing {

struct StockInDraft;

// Nothing (pass) or the first refusal: a header control by objectName, or a cell: its row (from 1)
// and its role (the target's col holds the role; FaultRole reads it, the window finds the column).
std::optional<Fault> ValidateInMemo(StockInDraft& d);

// A refusal of a line's cell by role, and the role of one.
Fault InLineFault(MsgKind box, const QString& text, int row, shared::LineRole role);
shared::LineRole FaultRole(const Fault& fault);

// The change log of a modified document (date, quantities, prices against what was loaded);
// empty outside mode 'E'. The save writes it in its own transaction.
QStringList StockInChangeLog(const StockInDraft& d);

} // namespace purchasing
