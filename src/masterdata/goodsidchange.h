#pragma once
// The change of a goods code below its dialog: the serial proposed under a new category prefix,
// the checks of the new code, and the batch that moves the item and rewrites the code in every
// table that names it, run as one transaction.

#include <QString>
#include <QStringList>

#include "masterdata/partnerform.h"

struct TSQLLang;

namespace masterdata {

struct GoodsIdChange {
    QString oldId;
    QString big;
    QString mid;   // four-level catalogue only
    QString tiny;
    QString serial;
    bool fourDir = false;

    QString prefix() const { return big + (fourDir ? mid : QString()) + tiny; }
    QString newId() const { return prefix() + serial; }
};

// The serial after the largest numeric serial under the prefix, four digits ("0001" when there is
// none). Serials that are not numbers ("F"/"W" codes) do not count.
QString NextGoodsSerial(const QString& prefix);

// The checks of "确定&O" in their order, up to the code already taken (read from the database);
// the box to focus is the control's name.
std::optional<Fault> CheckGoodsIdChange(const GoodsIdChange& change);

// The tables whose Material_ID follows the item's code in the edition, aMaterial apart.
QStringList GoodsIdTables(char edition);

// The statements of the change for the dialect, each ending with its statement separator.
QStringList GoodsIdChangeStatements(const GoodsIdChange& change, char edition, const TSQLLang& lang);

// Runs them as one transaction on the program's connection; false after the executor's report.
bool RunGoodsIdChange(const GoodsIdChange& change);

} // namespace masterdata
