#pragma once
// The checks that run before a stock-in save: the header, then every grid line, stopping at the
// first fault. The fault's message is shown through TMVars (questions asked there too, so tests
// script the answers) and returned with the field or cell to focus. On the way the draft is
// completed (payment mode, number texts, store and tax rate copied into the lines, expanded dates,
// derived valid dates; in simple mode the supplier and goods records); completions made before a
// fault stay.

#include <QString>
#include <QStringList>

namespace purchasing {

struct StockInDraft;

struct StockInCheck {
    bool refused = false;
    QString message;   // the text shown
    QString field;     // objectName of the header control to focus; empty for a cell
    int row = 0;       // grid row of the cell to focus (1 = first line); 0 for a header field
    int col = 0;       // its column (StockInCol)
};

// Pass (refused false) or the first refusal.
StockInCheck ValidateInMemo(StockInDraft& d);

// The change log of a modified document (date, quantities, prices against what was loaded);
// empty outside mode 'E'. The save writes it in its own transaction.
QStringList StockInChangeLog(const StockInDraft& d);

} // namespace purchasing
