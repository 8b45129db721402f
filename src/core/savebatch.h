#pragma once
// A document save as data: statements with their values bound, run as one save by
// TMVars::ExecSaveBatch (or inside a SaveScope). At most one statement returns the document
// number; the statements after it take that number where they hold SaveBatch::number().
//
// The batch becomes SQL text only for the SQL error log and for the SQL Server back-end, where
// each value is pasted through the dialect's one quoting routine.
//
//   SaveBatch b;
//   b.addNumber(DBVar->NewOutNoSql(date));
//   for (const Line& l : lines)
//       b.add("insert into aOutMemo (Out_No, Material_ID, Out_Num) values (?, ?, ?)",
//             {SaveBatch::number(), l.goods, l.num});

#include <QList>
#include <QString>
#include <QVariant>

class SaveBatch {
public:
    struct Statement {
        QString sql;           // "?" marks each value, in order
        QVariantList values;   // QString, numbers, QDate, QDateTime, null QVariant (NULL), number()
        bool returnsNo = false;
    };

    // The value that stands for the number returned by the batch's number statement.
    static QVariant number();
    static bool isNumber(const QVariant& v);

    // A statement that changes data.
    SaveBatch& add(const QString& sql, const QVariantList& values = {});
    // The statement whose one value (first column of its one row) is the document number.
    // Firebird: a select or a selectable procedure; SQL Server: T-SQL that leaves the number in
    // @NewNo and selects it. A second number statement, or number() used before the number
    // statement, makes the batch invalid (see error()).
    SaveBatch& addNumber(const QString& sql, const QVariantList& values = {});

    const QList<Statement>& statements() const { return m_statements; }
    bool isEmpty() const { return m_statements.isEmpty(); }
    bool hasNumber() const { return m_numberAt >= 0; }
    // Empty when the batch can run; otherwise why it cannot (a fault of the code that built it).
    QString error() const { return m_error; }

    // The batch as SQL text with every value pasted as a literal. Firebird: PSQL statements ended
    // by ";" as an EXECUTE BLOCK body takes them (the number statement "... into RltNo", the number
    // ":RltNo"); SQL Server: T-SQL statements (the number "@NewNo").
    QString text(bool firebird) const;
    // One value as a literal of the dialect (text quoted, NULL, numbers as they round-trip).
    static QString literal(const QVariant& v, bool firebird);
    // Whether text() would hold a quoted literal longer than limit characters (quotes doubled
    // inside it counted once), found without writing the text.
    bool hasLiteralLongerThan(qsizetype limit) const;

private:
    QList<Statement> m_statements;
    int m_numberAt = -1;
    QString m_error;
};
