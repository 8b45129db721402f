#pragma once
// Bringing a purchase order or a supplier receipt into a stock-in document: which query chooses
// the paper, and the paper's lines read as stock-in grid rows (what remains to be received as the
// quantity, fully received lines with an empty quantity), with the header the first line gives.

#include <QList>
#include <QString>

#include "purchasing/stockindraft.h"

namespace purchasing {

enum class InPaperKind { Indent, Receipt };

struct InPaperSource {
    QString right;      // "CM" / "VM"
    QString formClass;  // the choosing query
    QString caption;    // its caption
    QString view;       // the lines
    QString table;      // the average tax rate
    QString keyField;   // the paper's number
    QString label;      // the label of ePaper_No
    QString hint;       // the hint of its button
};
const InPaperSource& InPaperSourceOf(InPaperKind kind);
// The kind whose label ePaper_No shows; false for another label.
bool InPaperKindOfLabel(const QString& label, InPaperKind& kind);

struct InPaperBringIn {
    QString number;
    QString supplierId;
    QString supplierName;
    QString handleMan;
    QString storeId;
    QString taxRate;           // average of the paper's lines, as a quantity
    shared::DocLines lines;  // goods, quantity, first and unit price, store, tax rate, remark
};

// The paper's lines of the unit in List_No order; no lines when there are none (or the read failed).
InPaperBringIn ReadInPaper(InPaperKind kind, const QString& unit, const QString& number);

} // namespace purchasing
