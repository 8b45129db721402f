#pragma once
// Reopening a supplier paper (purchase order, supplier receipt) in its entry window: the header
// from the caller's row, the paper's average tax rate and its lines, for modify, browse or receive.

#include <QChar>
#include <QString>
#include <QStringList>

#include "shared/reopen/reopener.h"

namespace purchasing {

struct PaperReopen {
    QString table;          // "aInDent": the tax average
    QString view;           // "V_aInDent": the lines
    QString numberField;    // "InDent_No"
    QString stateField;     // "InDent_State": the state word of the caller's row
    QString numberControl;  // "eInDent_No"
    QStringList header;     // the caller's columns filled into "e" + column
    QString toStockCaption; // "订单直接入库"
};

// The header, tax average and lines into the window; false when the lines failed.
bool LoadPaper(const PaperReopen& paper, shared::OpenedWindow& form, const shared::ReopenSource& source);
// Modify ('E': the number editable while nothing was received, else the supplier locked) or browse.
bool FillPaperReopened(const PaperReopen& paper, shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode);
// Receive mode '1': "入库&S", this-time sum and "全部入库" shown, the receive columns.
bool FillPaperToStock(const PaperReopen& paper, shared::OpenedWindow& form, const shared::ReopenSource& source);

} // namespace purchasing
