#include "core/lotlock.h"

#include <QSet>
#include <algorithm>

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace {

// One statement per slot, each run on its own: a statement that meets another save's slot waits,
// and is run again alone when that save commits, keeping the slots taken before it (a block of
// them would give those back and take them again, while others already wait on this save).
// The statement is prepared once per connection; a slot then costs the engine's update of its row
// (about 10 us of CPU, the key look-up and the record version): one block for all the slots of a
// sale would save under a tenth of that, fewer slots would cost parallel saves.
const QString kTakeSlot = QStringLiteral("execute procedure P_NOLOCK(?, ?)");

bool takeSlots(const QStringList& units, const QList<int>& taken)
{
    if (!SQLLang.firebird || taken.isEmpty())
        return true;
    QStringList order = units;
    order.sort();
    order.removeDuplicates();
    SaveBatch b;
    for (const QString& unit : order)
        if (!unit.trimmed().isEmpty())
            for (const int s : taken)
                b.add(kTakeSlot, {unit, QStringLiteral("LOT%1").arg(s, 2, 10, QLatin1Char('0'))});
    return TMVarsSql::ExecSaveBatch(b);
}

}  // namespace

int LotSlot(const QString& goods)
{
    // FNV-1a over the UTF-16 code units: qHash is seeded per process.
    quint32 h = 2166136261u;
    for (const QChar c : goods.trimmed()) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return int(h % kLotSlots);
}

bool LockGoodsLots(const QStringList& units, const QStringList& goods)
{
    QSet<int> seen;
    for (const QString& g : goods)
        if (!g.trimmed().isEmpty())
            seen.insert(LotSlot(g));
    QList<int> taken(seen.begin(), seen.end());
    std::sort(taken.begin(), taken.end());
    return takeSlots(units, taken);
}

bool LockUnitLots(const QStringList& units)
{
    QList<int> taken;
    for (int s = 0; s < kLotSlots; ++s)
        taken << s;
    return takeSlots(units, taken);
}
