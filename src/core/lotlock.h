#pragma once
// The lot rows a save writes are guarded by lock rows taken in one order. The goods of a unit fall
// into kLotSlots slots (a fixed hash of the goods code); each slot is a row of sNoLock (kind
// "LOT00".."LOT63"). Every save that writes lots takes the slots of the goods whose lots it may
// write, in ascending order of unit and slot, before it writes any lot: a new sale and a sales-out
// change or delete the slots of their goods, a stock-in path that rewrites lots already there (a
// change, a line or document delete, a purchase return) every slot of its unit. Two saves on
// goods of one slot thus queue at that row instead of taking lots in different orders and
// deadlocking (Firebird notices a deadlock only after its deadlock timeout, 10 s by default); the
// queued one meets an update conflict when the first commits and runs again whole (SaveScope).
// Saves on goods of other slots do not wait for each other. A slot is one small row, so a sale of
// many goods rewrites a page or two of sNoLock, never the lots it does not draw on.
//
// The slots come before every other lock a save takes (the sales-out number, drawn by a new
// sale's first line, is taken after them), so no two saves wait for each other in a circle.

#include <QString>
#include <QStringList>

constexpr int kLotSlots = 64;

// The slot of a goods code (trimmed): the same in every program and build.
int LotSlot(const QString& goods);

// Firebird: takes the slots of goods in each unit, in ascending order of unit and slot, in the
// running save (a SaveScope body); false when it failed (the scope reports it). SQL Server:
// nothing to do, true.
bool LockGoodsLots(const QStringList& units, const QStringList& goods);
inline bool LockGoodsLots(const QString& unit, const QStringList& goods) { return LockGoodsLots(QStringList{unit}, goods); }

// Every slot of each unit: for a save that rewrites lots of goods it does not know beforehand.
bool LockUnitLots(const QStringList& units);
inline bool LockUnitLots(const QString& unit) { return LockUnitLots(QStringList{unit}); }
