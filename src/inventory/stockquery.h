#pragma once
// The stock query's pages and rules, apart from its window (tqryhavenum_f.h): the four pages with
// their views, fields and column orders; which columns and fields the parameters and rights hide;
// which conditions a page keeps when the operator moves to it; the cell colours; the fixed filters
// and the help text.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/grid/tquerymodel.h"

#include "shared/query/queryconditions.h"
#include "shared/query/tqueryform.h"

namespace inventory {

enum class StockPage { Sum = 0, Memo = 1, InRec = 2, HaveSupply = 3 };
inline constexpr int kStockPageCount = 4;

struct StockPageInfo {
    const char* tab;          // the page's objectName
    const char* caption;      // the tab's caption
    const char* grid;         // its grid (layout file name)
    const char* view;         // the view it reads
    const char* exportTitle;  // title and proposed file name of its export
    char letter;              // S, M, I, H
};
const StockPageInfo& StockPageOf(StockPage page);

// The page's statement, " where 1=1 " last, giving the rows and columns of the page's view: the
// grouped pages sum the stock-in lines per group before looking up the names (a whole unit's
// 50,000 lines through the views' joins and wide grouping take twice as long).
QString StockBaseSql(StockPage page);
// The same rows read in parts (TQueryModel::KeyedJoin), sql being the page's statement followed by
// its "and" terms and values: the stock-in lines (grouped or not) in one statement, the goods and
// each name table (warehouses, categories, units, colours, document kinds) read whole once, the
// presale amounts worked out from the goods' prices, each term with the part that holds what it
// names; none when a term cannot go to one part. The engine would look the goods and every name
// up by index row by row: most of a whole unit's read.
std::optional<TQueryModel::KeyedJoin> StockPageJoin(StockPage page, const QString& sql, const QVariantList& values);
// The page's query reads its statement in parts wherever it can.
void JoinStockPage(TQueryModel* query, StockPage page);

// The page's fields in field-list order: label, kind, shown at all. goodsWord and originTitle
// name three of them.
QList<shared::QueryField> StockPageFields(StockPage page, const QString& goodsWord, const QString& originTitle);
// The page's grid columns in display order.
QStringList StockPageColumns(StockPage page);

// What the visibility rules read.
struct StockVisibilityEnv {
    bool selfDef = false, hideInTax = false, agentSale = false, fourDir = false, hideColor = false;
    bool viewBatch = false, viewValid = false, viewCreate = false, viewPreRetail = false, viewPreJob = false;
    bool viewHold = false;
    bool p1 = false, p2 = false, p3 = false, p6 = false;
    // From the system parameters and the operator's rights.
    static StockVisibilityEnv current();
};

// One rule: the fields it governs, on which pages (letters), whether only their grid columns, and
// when they are shown. Several rules on one field combine: shown only when all allow it.
struct StockVisibilityRule {
    QStringList fields;
    const char* pages;
    bool columnsOnly;
    bool (*shown)(const StockVisibilityEnv&);
};
const QList<StockVisibilityRule>& StockVisibilityRules();

// The fields of a page hidden under env: as grid columns (columns true) or in the field list.
QStringList StockHiddenFields(StockPage page, const StockVisibilityEnv& env, bool columns);

// The conditions (indexes, ascending) that name none of the page's fields; a field counts as named
// only as a whole word, so that InWare_No does not keep a condition alive on a page with Ware_No.
QList<int> StaleConditions(const shared::QueryConditions& conditions, const QStringList& pageFields);

// The colour of a cell on a page (invalid: the grid's): stock at most 0.0001 red; a valid date up to
// the business date plus the warning months red (detail and in-record pages); the stock-in date
// blue from 12 months back, green from 6 (in-record page).
QColor StockCellColor(StockPage page, const QString& field, const QVariant& value, const QDate& business,
                      const QString& inWarnMonth);

// Passed stock-in lines only when stock-in audit is on; service items ("FW…") never.
shared::SqlTerm StockFixedFilters(bool needInAudit);

// The text of "帮助&H" on a page.
QString StockHelpText(StockPage page, const QString& goodsWord, bool viewPreRetail, bool viewPreJob);

} // namespace inventory
