#pragma once
// What the receivables and payables query windows (tduequery.h) read, apart from the windows: one
// line per document with a partner (the header line of each sales document or stock-in document,
// settled ones too) with its amount due, its paid amount and what is still owed, and the ledger
// rows of one document below it.
//
// The list is one lean statement over the header lines of the documents' own table (aOutMemo /
// aAuditor) and the one lookup of names it shows, never the wide display view: it gives the view's
// rows, and every condition, date range and own-records filter of the window appends to it as to
// the view.
// The ledger rows of one document are read on the ledger's (unit, document) index.

#include <QList>
#include <QString>
#include <QStringList>

#include "finance/ledgerqueries.h"
#include "finance/settlement.h"
#include "shared/query/tqueryform.h"

namespace finance {

// What tells the two windows apart.
struct DueSide {
    Side side = Side::Receipt;
    Ledger ledger = Ledger::Income;  // the document commands and the document read
    QString formName;                // TQryShouldGet_F / TQryNeedPay_F
    QString docField;                // OutBase_No / InWare_No (the grid's key)
    QString sellerField;             // shown only under ViewSeller (receivables: Co_Seller); empty: none
    QStringList countFields;         // "记录数 0" under these columns
    QStringList sumFields;           // summed in footers and groups
    QString sortedField;             // the grid's sort mark (ascending); empty: none
    bool limitedMenu = false;        // the grid menu without hiding and locking columns
    // The ledger rows of one document: the statement (number and unit bound), its key and columns.
    QString rowsSql;
    QString rowKey;
    QList<std::pair<QString, QString>> rowFields;  // field, caption in grid order
};

const DueSide& DueSideOf(Side side);

// The window's query: the lean list as base SQL, its fields, date range and own-records rules.
// The seller's caption is the seller word of the system parameters.
shared::QueryDeclaration DueDeclaration(Side side);

// The documents of the unit as the window lists them, the filters appended: the statement and its
// values.
shared::SqlTerm DueListSql(Side side, const QString& unit, const shared::SqlTerm& filters = {});

// The ledger rows of one document of the unit: the statement and its values.
shared::SqlTerm DueRowsSql(Side side, const QString& number, const QString& unit);

} // namespace finance
