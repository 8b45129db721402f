#include "core/lotlock.h"

#include <QSet>
#include <algorithm>

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace {

// One call per unit: the slots as two-digit numbers, each followed by a comma, ascending. The text
// stays the same for every save, so the connection keeps it prepared.
const QString kTakeSlots = QStringLiteral(
    "execute block (U varchar(15) = ?, S varchar(200) = ?) as declare variable I integer = 1; begin "
    "while (I < char_length(:S)) do begin "
    "execute procedure P_NOLOCK(:U, 'LOT' || substring(:S from :I for 2)); I = I + 3; end end");

bool takeSlots(const QStringList& units, const QList<int>& slots)
{
    if (!SQLLang.firebird || slots.isEmpty())
        return true;
    QStringList order = units;
    order.sort();
    order.removeDuplicates();
    QString list;
    for (const int s : slots)
        list += QStringLiteral("%1,").arg(s, 2, 10, QLatin1Char('0'));
    SaveBatch b;
    for (const QString& unit : order)
        if (!unit.trimmed().isEmpty())
            b.add(kTakeSlots, {unit, list});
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
    QList<int> slots(seen.begin(), seen.end());
    std::sort(slots.begin(), slots.end());
    return takeSlots(units, slots);
}

bool LockUnitLots(const QStringList& units)
{
    QList<int> slots;
    for (int s = 0; s < kLotSlots; ++s)
        slots << s;
    return takeSlots(units, slots);
}
