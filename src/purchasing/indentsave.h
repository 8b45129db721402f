#pragma once
// The purchase order's saves: the supplier-paper saves (papersave.h) on the order's table.

#include <QString>

#include "purchasing/papersave.h"

class SaveBatch;

namespace purchasing {

using InDentLine = PaperLine;
using InDentDraft = PaperDraft;

// Price with tax as money text without separators, as stored.
inline double InDentUnitPriceTax(double price, double tax) { return PaperUnitPriceTax(price, tax); }

SaveBatch InDentNewBatch(const InDentDraft& draft);
SaveBatch InDentModifyBatch(const InDentDraft& draft);
SaveBatch InDentLineDeleteBatch(const QString& unit, const QString& number, const QString& lineKey, double total);
void AddInDentState(SaveBatch& b, const QString& unit, const QString& number, double total);
QString InDentNumberRefusal(const InDentDraft& draft);
QString SaveNewInDent(const InDentDraft& draft);
bool SaveModifiedInDent(const InDentDraft& draft);

} // namespace purchasing
