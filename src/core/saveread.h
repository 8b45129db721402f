#pragma once
// Reads that decide what a save writes, run inside the save: on Firebird in the save's own
// transaction, so that they see what the save wrote so far and what the transaction locked, and
// run again with the body when a conflict makes the scope repeat it (a read transaction of its own
// would also cost a synchronous page write with forced writes); the statement stays prepared for
// the transaction. Elsewhere, and outside a save, as any bound read on the program's connection.
//
//     QString state;
//     SaveRead("select CurState from bCarFix where ComUnit_ID=? and Fix_No=?", {unit, no},
//              [&](const SaveReadValue& value) { state = value(0).toString().trimmed(); });

#include <QString>
#include <QVariant>
#include <functional>

// The column value of the current row.
using SaveReadValue = std::function<QVariant(int)>;

// Runs the read; row(value) for each row. False when it failed (inside a scope the scope reports
// it; outside one the executor has shown it).
bool SaveRead(const QString& sql, const QVariantList& values, const std::function<void(const SaveReadValue&)>& row);
