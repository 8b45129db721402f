#pragma once
// The goods, lot, issued-line and open-document pickers of the entry forms. Each builds one list
// statement for the active back-end with its field and caption arrays (the builders below, which
// need no window) and opens the record picker; each hands back the chosen row, read by field name
// (CodeResult.crFields holds it too).

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "shared/pickers/pickspec.h"

namespace shared {

// A picker's list : the one list shape of this library (pickspec.h). The lists here leave
// crKind as it is when their kind is null; the text the search starts with is given to ShowPicker.
using PickerSql = PickSpec;

// A look-up run before the list opens: statement and bound values; empty sql when none is run.
struct LookupSql {
    QString sql;
    QVariantList values;
};

// The abbreviation look-ups (typed text quoted); empty sql when the text is not looked up.
LookupSql PickGoodsLookup(const QString& text, const PickEnv& c);
LookupSql PickGoodsByBatchLookup(const QString& text, const PickEnv& c);
LookupSql PickOutGoodsLineLookup(const QString& text, const PickEnv& c);

// mode 'M' dictionary, 'A' in stock per store, 'K'/'I' stock list per store, other: service items.
PickerSql PickGoodsSql(const QString& filter, QChar mode, const PickEnv& c);
PickerSql PickGoodsByBatchSql(const QString& filter, const PickEnv& c);
PickerSql PickOutGoodsLineSql(const QString& filter, const PickEnv& c);
PickerSql PickStockBatchSql(const QString& filter, const PickEnv& c);
PickerSql PickOwingOutDocSql(const QString& filter, const PickEnv& c);

// Opens the list (CodeResult.crKind set as the list says); the chosen row, accepted when one was.
PickedRow ShowPicker(const PickerSql& p, const QString& text);

// "text" is the picker's first quick-search text, "filter" the caller's conditions (each beginning
// with " and ", values quoted by the caller).
PickedRow PickGoods(const QString& text, const QString& filter, QChar mode);
PickedRow PickGoodsByBatch(const QString& text, const QString& filter);
PickedRow PickOutGoodsLine(const QString& text, const QString& filter);
PickedRow PickStockBatch(const QString& text, const QString& filter);
PickedRow PickOwingOutDoc(const QString& text, const QString& filter);

} // namespace shared
