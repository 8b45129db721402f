#pragma once
// The lot rows of a unit are written under one lock. Every sales-out save (new sale, change,
// delete) and every stock-in save that changes lots already there (a change, a delete, a purchase
// return) takes the unit's sales-out numbering lock (sNoLock row of kind 'OUT') before its first
// lot row, and holds it until the save ends. Two such saves of one unit thus queue at that row
// instead of taking the same lots in different orders and deadlocking (Firebird notices a deadlock
// only after its deadlock timeout, 10 s by default); the queued one gets an update conflict when
// the first commits and runs again whole (SaveScope). A new sale takes the lock as it draws its
// number, before its first line. A save that writes the lots of two units (the change of a
// distribution to a branch) takes both locks first, in ascending order of unit.

#include <QString>
#include <QStringList>

// Firebird: runs P_NOLOCK(unit, 'OUT') in the running save (a SaveScope body) for each unit, in
// ascending order; false when it failed (the scope reports it). SQL Server: nothing to do, true.
bool LockUnitLots(const QStringList& units);
inline bool LockUnitLots(const QString& unit) { return LockUnitLots(QStringList{unit}); }
