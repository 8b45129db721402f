#pragma once
// One loader fills the sales-out window's draft from a saved document: the header from its first
// line (V_aOutMemo ordered by RowNo), the lines with their hidden columns (lot, stock-in number,
// line key, quantity and price as loaded), the stock shown once per goods and store (or batch), the
// client rebate, the averages of discount and tax, the split payments, the points and the received
// amount of row 1. The reopener and the window's own "load a saved document" both use it.

#include <QString>

#include "sales/salesoutdraft.h"

namespace sales {

// What the window shows that changes what is read.
struct OutMemoLoadView {
    bool holdShown = false;        // the "预留数" column
    bool clientPrizeShown = false; // the rebate box
    bool pointsShown = true;       // the points panel may be filled (client type decides further)
    // The window's own load: stock by batch unless first in, first out, and then shown once per
    // goods code on its last line (the reopener keys it by goods and store, or batch).
    bool stockOncePerGoods = false;
};

// The document beyond the draft's fields: what the header boxes show that the draft does not carry.
struct OutMemoLoaded {
    SalesOutDraft draft;
    QString clientTypeName;
    QString leaguerCard;
    QString avgAgio;      // average discount of the lines
    QString avgTax;       // average tax rate
    QString oBillTypeName;
    bool cardPayment = false;  // "-1": stored-value card
    bool bizReturn = false;    // business type "5"
    bool scorePanel = false;   // the points panel is shown (not a company unit, points not hidden)
    bool companyClient = false;  // client type "02" or "04": no points, no member card
};

// Reads the document of the unit; false when its lines or its split payments could not be read
// (the failure shown and logged), and nothing may be shown then.
bool LoadOutMemo(const QString& unit, const QString& number, const OutMemoLoadView& view, OutMemoLoaded& out);

} // namespace sales
