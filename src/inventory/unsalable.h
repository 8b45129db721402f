#pragma once
// The slow-moving goods computation: the current unit's stock grouped by goods item, batch, valid
// date, production date and store into the work table rUnSalableWarn (on Firebird a global temporary
// table: its rows stay with this connection, so the list is read on the same connection), then each
// group's sales of the last days, counted over the sales-out lines drawn from the group's own lots.
// A few set-based statements in one transaction; a stopped or failed run leaves the table as it was.
//
// A group is slow-moving when its remaining quantity is positive and its sales are below the
// percentage of that quantity (UnSalableListSql lists them).

#include <QDate>
#include <QString>
#include <functional>

#include "shared/query/queryconditions.h"

namespace inventory {

enum class UnSalableOutcome { Done, Cancelled, Failed };

struct UnSalableResult {
    UnSalableOutcome outcome = UnSalableOutcome::Failed;
    int groups = 0;  // work rows written
    int listed = 0;  // of them slow-moving under the percentage
};

// progress(busy bar position 0..100, goods number the run is at, or empty); false stops the run.
using UnSalableProgress = std::function<bool(int position, const QString& goodsId)>;

// Sales counted from date − days up to and including date; percent: the threshold (0..100).
UnSalableResult ComputeUnSalable(int days, int percent, const QDate& date, const UnSalableProgress& progress = {});

// The list of the computed groups under the percentage, with the names of goods, store and supplier.
shared::SqlTerm UnSalableListSql(int percent);

} // namespace inventory
