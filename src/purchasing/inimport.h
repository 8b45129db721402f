#pragma once
// A stock-in document read from a workbook: the first sheet, titles in row 1, from row 2 the
// goods' self-defined number (A), the quantity (B) and the unit price (C), at most 3000 rows, the
// sheet ending where five A cells in a row are empty. Each row is matched to the goods item whose
// SelfDef_No equals the number; any number without goods makes the whole import fail.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "purchasing/stockindraft.h"

namespace purchasing {

inline constexpr int InImportMaxRows = 3000;

struct InImportRow {
    QString selfDef;  // A, without ' ( ) , and trimmed
    QString num;      // B, without ' ( ) ,
    QString price;    // C, without ' ( ) ,
};

struct InImportSheet {
    bool opened = false;
    QString error;  // the workbook could not be read (or a read failed on the way)
    QList<InImportRow> rows;
};
InImportSheet ReadInImportSheet(const QString& file);

// The goods of the numbers (V_aMaterial fields by name), the first row of each number.
QHash<QString, QVariantMap> InImportGoods(const QStringList& selfDefs);

struct InImportLines {
    QList<int> found;  // grid rows of the lines with goods
    QString missing;   // "n1;n2;" of the numbers without goods
};
// Replaces the draft's lines by the rows: goods fields of the number's goods; on a line with goods
// the lowest past price and the preset prices (as shown), the header tax, an empty quantity "-1" on
// a return and then "1", "合格" in the shown quality columns, the header store when the line has none.
InImportLines InImportFill(StockInDraft& d, const QList<InImportRow>& rows, const QHash<QString, QVariantMap>& goods);

} // namespace purchasing
