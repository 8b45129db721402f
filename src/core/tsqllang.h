#pragma once
// The SQL dialect of the active back-end: the words and text shapes that differ between Firebird
// and SQL Server, and the one routine that turns a value into a SQL literal. Filled once by
// TDBVar::SetSQLLang; business code asks it for SQL text instead of testing the back-end.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The T-SQL piece that takes a number under an exclusive table lock (held until the save batch
// commits): the largest serial of the rows `where` selects plus one, left-padded to `digits`. A
// serial that outgrows its width stops the batch with an error.
struct TSerialShape {
    QString lead;                            // text before "declare"
    QString var = QStringLiteral("@NewNo");  // the variable that holds the number
    QString type;                            // its type, e.g. "varchar(12)"
    QString serial;                          // the serial part of the key, e.g. "right(Client_ID,6)"
    QString table;
    QString where;                           // the rows counted, values quoted; empty: every row
    QString first;                           // the number when there is none yet, up to "else"
    QString stem;                            // what comes before the padded serial, with its "+"
    int digits = 3;
    bool select = true;                      // the batch returns the number
};

// The numbering piece a save batch starts with. Firebird: the kind's numbering procedure, which
// takes the unit's numbering lock (" select * from P(...) "; the batch appends " into RltNo;").
// SQL Server: the lock-and-compute text of `serial`, built only there (it may read the database;
// nothing when that read failed).
struct TNumberShape {
    QString proc;
    QStringList args;     // quoted when rendered
    QStringList argSeps;  // between the arguments, in order; ", " where none is given
    std::function<std::optional<TSerialShape>()> serial;
};

struct TSQLLang {
    QString StmtSep;         // after each statement of a batch
    QString EmptyDate;       // literal of a blank date
    QString ExecWord;        // before a stored-procedure call
    QString TopWord;         // row limit right after select
    QString CurDateWord;     // the server's current date
    QString ClearTableWord;  // empties a table (followed by its name)
    QString LParen;          // opens a procedure's argument list
    QString RParen;          // closes it
    QString DateTimeType;    // date-time column type
    QString TrimFunc;        // trim function for text columns in conditions

    bool firebird = true;

    // The words of one back-end; isFirebird false gives SQL Server.
    static TSQLLang forBackEnd(bool isFirebird);

    // A value as a SQL literal: quotes doubled, enclosed in single quotes. Every value pasted into
    // SQL text goes through here; it can never end the literal early, whatever it holds.
    QString Quote(const QString& value) const;

    // The arguments of substring(): "expr from start for length" or "expr,start,length".
    QString SubstrArgs(const QString& expr, const QString& start, const QString& length) const;
    QString CastSql(const QString& expr, const QString& type) const;
    // The first n characters of a date-time as text ("YYYY-MM-DD hh:mm:ss" cut to n).
    QString DateToCharSql(int n, const QString& expr) const;
    // A part of a date by its T-SQL name ("yyyy", "mm"/"m", "dd"/"d"; others as they are).
    QString DatePartSql(const QString& part, const QString& expr) const;
    QString LenFuncSql() const;
    // A quantity cast to the numeric of the quantity digits (SysPara.DigitNumOfNum, default 3).
    QString CastNumSql(const QString& expr) const;
    QString CastNumDigits() const;  // those digits as CastNumSql writes them
    // A date plus a number of days.
    QString AddDaysSql(const QString& date, const QString& days) const;

    // The numbering piece of this back-end (empty when its SQL Server shape could not be built).
    QString NumberSql(const TNumberShape& shape) const;
    // The T-SQL text of a lock-and-compute shape, on either back-end (some pieces are T-SQL only).
    static QString SerialSql(const TSerialShape& shape);
    // A T-SQL LIKE literal for "starts with stem": the stem's pattern characters stand for themselves.
    static QString LikeStem(const QString& stem);

    // A save that numbers a new row and stores it: `number` is the numbering piece (on SQL Server
    // one that selects its number), `insert` renders the insert from the number's SQL expression.
    QString NumberedInsertSql(const QString& number, const std::function<QString(const QString& no)>& insert) const;
    // The same with a second number taken in that save (a new customer's card): `second` is its
    // numbering piece, which fills the T-SQL variable `secondVar`; on Firebird its procedure is
    // called inside the insert.
    QString NumberedInsertSql(const QString& number, const QString& second, const QString& secondVar,
                              const std::function<QString(const QString& no, const QString& secondNo)>& insert) const;

    // Rows added by name with a number of their own. Firebird: the kind's procedure, which numbers
    // and stores the row under its lock; SQL Server: `mateId` (the @MateID piece) and the insert.
    QString NewServiceItemSql(const QString& name, const QString& abbr, const QString& mateId) const;
    // The colour and unit-of-measure procedures also find a row that is there (NamedAddFinds).
    QString NewColorSql(const QString& name, const QString& mateId) const;
    QString NewMaterialUnitSql(const QString& name, const QString& mateId) const;
    // Whether NewColorSql and NewMaterialUnitSql return the row of that name when there is one;
    // otherwise the caller looks it up first.
    bool NamedAddFinds() const;

    // Stores a value of sPaEx under its key, adding the row when missing.
    QString ParaUpsertSql(const QString& key, const QString& value) const;

    // One line of the operation log; on SQL Server numbered from @logID, declared by OpLogHead.
    QString OpLogSql(const QString& date, const QString& oper, const QString& text) const;
    // What each batch of log lines starts with.
    QString OpLogHead() const;
    // The most log lines one batch carries; 0: no limit.
    int OpLogBatchLines() const;
};

// The literal of a value in the given dialect (the same rule as TSQLLang::Quote).
QString quoteSqlLiteral(const QString& value, bool firebird);

// The longest text literal a Firebird statement takes on a UTF8 connection, in characters.
constexpr int FbMaxLiteralChars = 16383;

// Empty when every text literal of the statement fits the active back-end; otherwise the message
// that refuses it, for the caller's box. Checked before a statement is sent, so that a long value
// never comes back as an SQL error.
QString literalTooLong(const QString& sql);

extern TSQLLang SQLLang;
