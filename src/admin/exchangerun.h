#pragma once
// Running an exchange file's checked text on Firebird: every statement shape is prepared once and
// runs with the file's values bound, so that a year of stock blocks costs one compile per shape
// instead of one per row. The text must have passed RefusedExchangeStatement first.

#include <QString>
#include <QStringList>
#include <functional>

namespace admin {

// A statement of the file as it runs: its text with a "?" per value, and the values.
struct BoundExchangeStatement {
    QString sql;
    QStringList values;
};

// The statements of one piece (as CutExchangeText cuts it). A stock block becomes one
// EXECUTE BLOCK taking its literals and bare numbers as input parameters; any other piece gives
// one statement per ";", its literals made parameters.
QList<BoundExchangeStatement> BindExchangePiece(const QString& piece);

// Runs the pieces in the caller's save scope (SaveScope::run); false after the first failure
// (kept for the scope's report). progress gets the characters done so far.
bool RunExchangePieces(const QStringList& pieces, const std::function<void(qsizetype done)>& progress);

}  // namespace admin
