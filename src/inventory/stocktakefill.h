#pragma once
// Filling a stocktake sheet from the store's stock-in lines, and the book quantity of a single
// line. A sheet dated before today is historical: its book quantities are the receipts up to the
// end of the sheet date less the sales-out issues up to then, as TDBVarStock::GetStockAtDate
// answers for one goods item, read here for the whole sheet with two grouped statements.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace inventory {

// The start button's choice: nothing (the whole store), a category, the agent-sale goods (with
// an origin) or a counter. Values are bound.
struct FillScope {
    QString bigType, midType, tinyType;
    bool agentSale = false;
    QString origin;   // with agentSale: one origin only
    QString wareNo;   // counter or shelf
};

struct FillRequest {
    QString unit;
    QString store;
    FillScope scope;
    QDate date;    // the sheet date
    QDate today;
    bool byBatch = false;      // ListByBatNo
    bool byValidDate = false;  // ChkValidDate
    bool inAudit = false;      // Need_InAudit: only audited stock-in lines
    bool outAudit = false;     // NeedAudit: only audited issues (historical books)
};

// One listed line; quantities and prices as the sheet shows them.
struct FillRow {
    QString goods, name, color, unit, origin, pattern, batch, validDate;
    QString costPrice, retailPrice;  // money format
    QString book;                    // quantity format ("0" when none)
    QString amount;                  // the stock amount at the stock-in lines' own prices
};

// Whether a sheet of that date counts stock as of its date.
inline bool IsHistoricalSheet(const QDate& date, const QDate& today) { return date.isValid() && today > date; }

// The fill's condition as SQL (" and b.Material_BigType=? ..."), its values appended to values.
QString FillScopeSql(const FillScope& scope, QVariantList& values);

// Every goods item with a stock-in line in the store and scope (service items and goods out of use
// left out), one line per goods (and batch, valid date when listed), ordered by goods, batch, valid
// date, with its book quantity and amount. Nothing when a read failed (shown).
std::optional<QList<FillRow>> FillFromStock(const FillRequest& r);

// The book quantity of one line: as of the sheet date when historical, the current stock
// otherwise (withAmount: its amount too). Nothing when a read failed.
struct LineBook {
    QString book, amount;
};
std::optional<LineBook> BookOfLine(const QString& goods, const QString& store, const QString& batch, const QDate& date,
                                   const QDate& today, bool withAmount);

} // namespace inventory
