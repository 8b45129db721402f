#pragma once
// Lines of a sales-out taken whole from another document, apart from the window: the stock-in
// picker's condition, the reads of a stock-in document's and of a case record's lines (values
// bound), a source row made a grid line by the one sale price rule, and the text lines of a
// verified prescription.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "sales/outlookup.h"

namespace sales {

// A line of the source document with the goods' catalogue values (catalogue.barNo already the
// bar code or, with SelfNoOnScan, the self-assigned number).
struct OutSourceRow {
    QString goods, name, unit, pattern, color, origin, batch, createDate;
    double num = 0;
    std::optional<double> price;  // the prescription's own price (OutReciPrice)
    OutGoodsRow catalogue;
};

// The stock-in picker's condition: the unit's documents (of the header store when one is given),
// without purchase returns (2), system-made rows (7) and stocktake equalisations (8).
QString OutInDocPickFilter(const QString& unit, const QString& store);

// The stock-in document's lines in line order, with their catalogue values. False when the read
// failed (shown); rows empty then.
bool ReadInDocRows(const QString& unit, const QString& inWareNo, QList<OutSourceRow>& rows);

// The case record's Western (2), Chinese (1) and fee (3) lines, the fee items FW000001 and
// FW000002 left out. UNION ALL: two identical lines of one prescription are two sales.
QString RecipeLinesSql();
// Its rows, parts in that order (each in its own line order), with catalogue values and, with
// ownPrice, the prescription's price. False when the read failed (shown).
bool ReadRecipeRows(const QString& unit, const QString& recMediNo, const QString& recipeNo, const QString& wRecipeNo,
                    bool ownPrice, QList<OutSourceRow>& rows);

// The goods' catalogue values (zeros and blanks when not found).
OutGoodsRow SourceCatalogue(const QString& goods);

// A source row as a grid line: goods columns, quantity, batch and production date, discount 1.0,
// the catalogue's lowest, retail and cost price (the bar code when its column shows), the price by
// the sale price rule (OutLinePrice, last sale price included) unless the row brings its own, then
// the line defaults with points and the automatic discount.
DocLine OutSourceLine(const OutSourceRow& s, const OutRouteEnv& env, bool barShown);

// 登记验方's list: one text per line with goods code and name,
// name/spec/origin/[batch/]quantity unit,
QStringList RecipeTextLines(const DocLines& lines, bool batchShown);

}  // namespace sales
