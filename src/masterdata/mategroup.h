#pragma once
// Goods groups apart from their window: the grid's columns, the check of the member rows and the
// save that rewrites every row of a group in one transaction (Firebird: P_AMATEGROUP numbers each
// row under its numbering lock).

#include <QString>
#include <QVector>
#include <optional>

#include "shared/batchentry/batchrules.h"

namespace masterdata {

// Grid columns: 0 row number, 1 code, 2 name, 3 customer ID, 4 customer name, 5 destination,
// 6 fee, 7 responsible person, 8 quantity.
enum MateGroupCol { kMgCode = 1, kMgName, kMgClientId, kMgClientName, kMgDest, kMgFee, kMgDuty, kMgNum, kMgCols };

struct MateGroupOptions {
    bool flow = false;  // ViewMateFlow: the customer, destination, fee and responsible person
    bool quintex = false;
    bool fourDir = false;
    QString goodsWord = QStringLiteral("商品");
    static MateGroupOptions current();
};

QVector<shared::BatchColumn> MateGroupColumns(const MateGroupOptions& o);


// True when a row takes part (its code and name are both filled).
bool MateGroupRowUsed(const shared::BatchTable& table, int row);

// The check before a save; fees are normalised in the table as they pass.
std::optional<Fault> CheckMateGroup(const QString& name, shared::BatchTable& table, const MateGroupOptions& o,
                                             const QString& comUnit);

// True when a group of that name exists in any unit.
bool MateGroupExists(const QString& name);

// Replaces every row of the group by the used rows of the table, as one transaction. False when
// nothing changed (shown).
bool SaveMateGroup(const QString& name, const shared::BatchTable& table, const QString& comUnit,
                   const std::function<void(int, int)>& progress = {});

} // namespace masterdata
