#pragma once
// The reads behind the stock shortage and expiry warnings, apart from their layouts. The caller's
// condition is SQL over the lots (alias a; goods alias b), such as " and a.ComUnit_ID = ? ", with
// the values of its "?" marks; every value is bound.

#include <QDate>
#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

// Goods in use below their lower limit: stock In_Num - Out_Num summed over the lots of the
// condition (only audited lots when needInAudit), one row per goods, or per goods and store when
// byStore; service items ("FW...") never. Columns as the stock warning layout reads them. The
// condition names one unit (every caller's does): the rows are grouped by goods alone.
TBuilderSql StockShortageSql(const TBuilderSql& condition, bool byStore, bool needInAudit);
bool ReadStockShortage(const TBuilderSql& condition, bool byStore, bool needInAudit, TDataRows& rows);

struct TExpiryQuery {
    TBuilderSql Condition;  // the lots listed
    QDate CutOff;       // valid dates (stored as YYYYMMDD text) up to this day
    QString StoreId;    // the stock figures' store; empty: all stores
    QString UnitId;     // the stock figures' unit
    bool NeedInAudit = false;
};

// Refills the work table rPeriodWarn in one grouped statement: one row per goods, batch, valid
// date and production date of the listed lots expiring by the cut-off with something left; its
// Owe_Num is the stock of that goods and batch in lots expiring by the cut-off (of the goods over
// every batch when the batch is empty), or the goods' whole stock when that is zero or below.
TBuilderSql PeriodWarnFillSql(const TExpiryQuery& q);
// Lots without a valid date get an empty one (their own transaction); then the work table is
// emptied and refilled in one transaction. False (the failure shown) when either failed.
bool FillPeriodWarn(const TExpiryQuery& q);
// The rows to print: Owe_Num above zero and a named goods, without goods of valid years "0" when
// hideNoValidYear; production dates as date texts. The read leaves the order to ReadPeriodWarn,
// which sorts the rows by goods and valid date.
TBuilderSql PeriodWarnReadSql(bool hideNoValidYear);
bool ReadPeriodWarn(bool hideNoValidYear, TDataRows& rows);

} // namespace printing
