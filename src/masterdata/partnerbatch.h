#pragma once
// Customer and supplier batch entry apart from their windows: the grids' columns under the current
// parameters, the row checks, the code tables that grow on the fly and the save of every row in one
// transaction. A customer is numbered by P_aClient, a supplier by P_CSUPPLIERCOM (SQL Server: the
// numbering texts), each under the unit's numbering lock inside that transaction.

#include <QString>
#include <QVector>

#include "shared/batchentry/batchrules.h"

namespace masterdata {

// What decides the customer grid's columns: the system parameters and the edition.
struct ClientBatchOptions {
    bool hideScore = false;  // HideScore
    bool traffic = false;    // ViewTraffic
    bool pact = false;       // ViewPact and PactFmtClient
    char edition = '1';
    QString sellerWord = QStringLiteral("业务员");
    static ClientBatchOptions current();
};

QVector<shared::BatchColumn> ClientBatchColumns(const ClientBatchOptions& o);
shared::BatchCheckSpec ClientBatchCheck(const ClientBatchOptions& o);
// Looks up or creates the codes named in the rows (inside the save) and writes them into the
// number columns.
bool ResolveClientCodes(shared::BatchTable& table, shared::BatchCodeResolver& codes);
// Saves the checked rows as customers of the type (one transaction); each row's new number in
// column 1. False when nothing was saved (shown).
bool SaveClientBatch(shared::BatchTable& table, const QString& clientType,
                     const std::function<void(int, int)>& progress = {});

struct SupplierBatchOptions {
    bool supplyType = false;  // UseSupplyType
    char edition = '1';
    static SupplierBatchOptions current();
};

QVector<shared::BatchColumn> SupplierBatchColumns(const SupplierBatchOptions& o);
shared::BatchCheckSpec SupplierBatchCheck(const SupplierBatchOptions& o);
bool ResolveSupplierCodes(shared::BatchTable& table, shared::BatchCodeResolver& codes);
// Saves the checked rows as suppliers of level "03"; the new number in column 1, the own number
// in column 7.
bool SaveSupplierBatch(shared::BatchTable& table, const SupplierBatchOptions& o,
                       const std::function<void(int, int)>& progress = {});

} // namespace masterdata
