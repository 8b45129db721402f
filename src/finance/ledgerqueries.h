#pragma once
// The income and expense ledgers as the two query windows list them (tledgerquery.h): the view,
// fields and grid order of each, the kind filter of the window's mode letter, the document a
// ledger row belongs to, and the expense ledger's tidying of empty offsets before each query.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "shared/query/tqueryform.h"

class QMenu;

namespace finance {

// Income: aShouldGet through V_aShouldGet (sales documents); expense: aSupplierPay through
// V_aSupplierPay (stock-in documents).
enum class Ledger { Income, Expense };

// What tells the two windows apart besides their fields.
struct LedgerSide {
    Ledger ledger = Ledger::Income;
    QString docField;       // the document number of a row: OutListNo / InListNo
    QString keyField;       // GetOrder_ID / ListNo
    QString typeField;      // EarnType_ID / PayType_ID
    QString receivedField;  // sReal_Amt / pReal_Amt
    QString sellerField;    // shown only under ViewSeller (income: Cs_Seller); empty: none
    QString otherCaption;   // the caption of the other-money mode, the only one offering Odd_Amt
    QStringList keptHidden;  // columns never shown
    // The grid menu's document commands (browse, modify) ahead of the family's items.
    QString browseItem, browseCaption, browseRight;
    QString modifyItem, modifyCaption, modifyRight;
    QString docSql;         // the document's rows: number and unit bound
    // Footers: the count column and its text, the same for the summary group, the summed columns.
    QString countField, countFormat, groupCountField, groupCountFormat;
    QStringList sumFields;
    QString sortedField;  // the grid's sort mark
};

const LedgerSide& LedgerSideOf(Ledger ledger);

// The seller's column and condition of the finance queries show only under ViewSeller "Y".
bool SellerShown();

// The window's view, fields (condition list order, captions, kinds, footers) and options.
shared::QueryDeclaration LedgerDeclaration(Ledger ledger);
// The grid's columns in their order.
QStringList LedgerGridOrder(Ledger ledger);

// The kind filter of the mode letter: 'A' the rows against documents that carry a received or paid
// amount, 'B' every other kind; another letter filters nothing.
shared::SqlTerm LedgerModeFilter(Ledger ledger, QChar mode);

// The document number a row shows: the stored one, blank for a row tied to no document ("-1").
QString LedgerDocNumber(const QString& stored);

// The document's first row in the current unit as its reopener takes it; empty when none.
QVariantMap ReadLedgerDocument(Ledger ledger, const QString& number);

// The document (a sale or a stock-in) browsed ('0') or modified ('E') through its reopener; a
// number of no document does nothing.
void ReopenLedgerDocument(Ledger ledger, const QString& number, QChar mode);

// The command rows "浏览…" and "修改…" of a window listing the ledger's documents in the field
// docField: each under its right, enabled by the window, on a row that names a document.
QList<shared::QueryCommand> LedgerDocumentCommands(Ledger ledger, const QString& docField);
// Their two menu items ahead of the menu's first item, with a separator after them.
void InsertLedgerDocumentItems(Ledger ledger, QMenu* menu);

// Expense: the unit's empty offsets (Rid_Amt2 null) become 0, alone in a transaction of their own,
// so that the balances the view computes from them are never empty. False when the write failed
// (shown and logged).
bool ZeroEmptyOffsets(const QString& unit);

} // namespace finance
