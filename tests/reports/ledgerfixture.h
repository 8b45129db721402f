#pragma once
// A small stock for the stock-flow reports and ledgers: goods G1, G2, G3 moving over 2024-05-01 ..
// 05-05 (with movements before and after the period), an idle G4, a service item FW01 that is only
// sold, and lines of another unit that no report of unit "01" may count. The runs are made as the
// report centre makes them; the oracle runs the reports' per-item statements, one goods item (and
// day) at a time, on the same database.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "reports/rptrun.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace ledgerfixture {

// The extra filter texts the oracle pastes (as the per-item statements paste them).
struct OracleFilters {
    QString inAudit, outAudit;  // " and a.Audit_State='V' " or empty
    QString inStore, outStore;  // " and a.StorePos_ID = 1 " / " and a.OStorePos_ID = 1 " or empty
};

// The per-item statements' results as rows of text ("2024-05-02|G1|I|5|15|13|...").
QStringList OracleMovementLedger(const QDate& start, const QDate& end, const OracleFilters& f);
QStringList OracleDailyBalances(const QDate& start, const QDate& end, bool skipZero, const OracleFilters& f);
QStringList OracleStockHistory(const QDate& start, const QDate& end, bool latest, const OracleFilters& f);
QStringList OracleMonthStock(const QList<QDate>& cutoffs, const OracleFilters& f);

// A work table's rows as the same text (numbers with two decimals, dates "YYYY-MM-DD").
QStringList TableRows(const QString& sql);
QString Num(double v);

} // namespace ledgerfixture

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A run of the report over 2024-05-01 .. 05-05 for unit "01", every other box empty.
    reports::RptRun runOf(const QString& report) const;
    // The pieces rebuilt after the snapshot changed.
    static void rebuild(reports::RptRun& run);

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};
