#pragma once
// Sales-out documents with lot allocation (P_AOUTMEMO_I) on a full-schema database, as the sales
// form saves them: one save per document, whose first line numbers it and whose other lines take
// the number it returned. Unit '01', warehouse 1; goods "G00000", "G00001", ...

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "core/savebatch.h"
#include "support/scriptedmessages.h"

namespace salesouts {

// Installs the sales-out and lot procedures when the database lacks them.
bool installProcs();
// Installs the named Firebird procedures, in order, that the database lacks.
bool installProcs(const QStringList& names);
// Lots of every goods item, lotsPerGoods each holding inNum (In_Date one day apart per lot).
bool fillLots(int goods, int lotsPerGoods, double inNum);
QString goodsCode(int goods);
// One line; no is the document number as SQL: a quoted number, '' for a new document, or :RltNo
// (the number an earlier line of the same save returned). inputMan tells workstations apart.
QString lineCall(const QString& no, const QString& goods, double qty, const QString& inputMan = QStringLiteral("ADMIN"));
// A whole document: the first line numbers it, the others carry its number.
QString documentBatch(const QStringList& goods, const QList<double>& qtys, const QString& inputMan = QStringLiteral("ADMIN"));
QString quoted(const QString& no);
// The same document as a SaveBatch: the line call prepared once, its values bound.
SaveBatch documentSave(const QStringList& goods, const QList<double>& qtys, const QString& inputMan = QStringLiteral("ADMIN"));

// What a run of saves came to.
struct Tally {
    int saved = 0;
    int rejected = 0;
    QString lastMessage;  // the last box shown, when a save was rejected
    double seconds = 0;
    qint64 startedMs = 0;  // since the epoch
    qint64 endedMs = 0;

    QString toText() const;  // "saved 50 rejected 0 seconds 1.234 from <ms> to <ms> message ..."
    static Tally fromText(const QString& text);
};

// Runs count saves back to back and counts them. save(i, why) answers whether save i was kept; a
// rejection's reason is why, or else the last box shown.
template <class Save>
Tally countSaves(int count, Save save)
{
    ScriptedMessages msgs;
    Tally t;
    QElapsedTimer timer;
    timer.start();
    t.startedMs = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        QString why;
        if (save(i, why)) {
            ++t.saved;
        } else {
            ++t.rejected;
            t.lastMessage = why.isEmpty() ? msgs.last() : why;
        }
    }
    t.seconds = timer.nsecsElapsed() / 1e9;
    t.endedMs = QDateTime::currentMSecsSinceEpoch();
    return t;
}

// Saves docs documents one after another through the program's executor (ExecSqlGetNo), each of
// lines lines on goods drawn at random from the first `goods` items, 1 to 3 of each.
Tally saveDocuments(int docs, int lines, int goods, const QString& inputMan, quint32 seed);

}  // namespace salesouts
