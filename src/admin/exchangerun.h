#pragma once
// Running an exchange file's checked text on Firebird: every statement shape is prepared once and
// runs with the file's values bound, so that a year of stock blocks costs one compile per shape
// instead of one per row. The text must have passed RefusedExchangeStatement first.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace admin {

// A statement of the file as it runs: its text with a "?" per value, and the values.
struct BoundExchangeStatement {
    QString sql;
    QStringList values;
};

// The statements of one piece (as CutExchangeViews cuts it). A stock block becomes one
// EXECUTE BLOCK taking its literals and bare numbers as input parameters; any other piece gives
// one statement per ";", its literals made parameters.
QList<BoundExchangeStatement> BindExchangePiece(QStringView piece);

// Runs the pieces in the caller's save scope (SaveScope::run); false after the first failure
// (kept for the scope's report). progress gets the characters done so far. A second thread turns
// the next pieces into statements and values meanwhile; only the caller's thread runs them.
//
// A stock block is its row's update or insert, then the re-sum of its document's total and ledger
// from the document's lines. The blocks of a document come one after another, each with the same
// re-sum: it runs once, after the last of them, with the same result, since the rows it reads and
// writes are the same after the last block whether it ran in between or not (a block's update or
// insert neither reads nor changes the sums, nor the key columns the re-sum selects by).
bool RunExchangePieces(const QList<QStringView>& pieces, const std::function<void(qsizetype done)>& progress);

}  // namespace admin
