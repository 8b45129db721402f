#pragma once
// Inside the executors: the statements of one save, run in the save's transaction. Firebird
// compiles every statement it is sent, so a text that runs again (the lines of a document) is
// prepared once and run with its values bound.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

class SaveBatch;

class SaveStatements {
public:
    explicit SaveStatements(const QSqlDatabase& db);
    ~SaveStatements();
    SaveStatements(const SaveStatements&) = delete;
    SaveStatements& operator=(const SaveStatements&) = delete;

    // Runs sql with values bound, SaveBatch::number() standing for no (NULL while there is none).
    // returnsNo: the statement's one value (one column, one row at most) becomes no; a statement
    // that finds no row leaves no as it was. False with the database's text in err.
    bool run(const QString& sql, const QVariantList& values, bool returnsNo, QString& no, QString& err);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Runs a Firebird save batch in the caller's transaction: each statement alone, the literals of a
// statement written without values made parameters so that its shape is prepared once. no: the
// number the batch's number statement returned.
bool runFbSaveBatch(const QSqlDatabase& db, const SaveBatch& batch, QString& no, QString& err);
