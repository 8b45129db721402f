#pragma once
// The writer of exchange files and the check the import makes of them: one format. A file is the
// unit marker line "/*" + unit + "*/ ", then one line per table holding, per row, a delete of the
// row's key and its insert (each followed by "; "), then in the finance kind the stock blocks
// (update the quantities when the row exists, else insert it). Values go through the dialect's
// quoting; the file is written whole or not at all, in GBK when GBK holds every value and in
// UTF-8 after a byte-order mark otherwise, closed by the end mark the import demands.

#include <QCryptographicHash>
#include <QList>
#include <QSet>
#include <functional>
#include <QString>
#include <QStringView>
#include <QTemporaryFile>
#include <memory>

#include "admin/exchangekinds.h"

class QSqlField;
class QSqlRecord;
class QVariant;

namespace admin {

// How an empty value is written depends on where: table rows or stock rows.
enum class EmptyDates { TableRows, StockRows };

// The text of a value before quoting: trimmed, control characters dropped, an empty value
// replaced by what its column type takes ("0" for numbers, "1900-01-01" for later date columns ...).
QString ExchangeValueText(const QSqlField& field, int column, const QVariant& value, EmptyDates rule);
// The same by the column's value type (QMetaType id).
QString ExchangeValueText(int type, int column, const QVariant& value, EmptyDates rule);

// One table's rows as the writer reads them.
struct TableRowsJob {
    QString table;
    QString writtenAs;    // empty: the table's own name
    QString filter = QStringLiteral(" where 1=1 ");
    int keys = 0;
    bool zeroPrices = false;
    QString levelUnit;    // not empty: the line ends with the update making that unit a branch
};

class ExchangeWriter {
public:
    // marker: the unit named in the first line.
    ExchangeWriter(const QString& file, const QString& marker);
    ~ExchangeWriter();
    ExchangeWriter(const ExchangeWriter&) = delete;
    ExchangeWriter& operator=(const ExchangeWriter&) = delete;

    // Appends the table's line; no rows, no line. False (error() names the table) when it fails.
    bool WriteTableRows(const TableRowsJob& job, bool* wrote = nullptr);
    // Appends the stock lines of aAuditor and aOutMemo for the unit.
    bool WriteStockRows(const QString& unit);
    // Puts the file in place whole; when no table had rows there is no file afterwards.
    bool Finish();
    bool HasRows() const { return m_lines > 0; }
    bool WritesGbk() const { return m_gbk; }
    QString error() const { return m_error; }

private:
    // The file's text goes to a temporary file first, a table's line row by row.
    bool appendText(const QString& text, const QString& table);
    bool endLine(const QString& table);
    bool fail(const QString& table, const QString& why);
    bool failFile(const QString& why);

    QString m_file;
    QString m_marker;
    std::unique_ptr<QTemporaryFile> m_temp;
    int m_lines = 0;
    bool m_gbk = true;
    QString m_error;
};

// One export as the window asks for it.
struct ExportRequest {
    ExchangeKind kind = ExchangeKind::Codes;
    QString file;
    QString marker;        // the unit named in the first line
    QString unit;          // the receiving unit (distribution)
    QString ownUnit;       // the sending unit
    QString operatorName;
    ExportConditions conditions;
    QSet<QString> boxes;   // tables whose boxes are shown and checked
    bool zeroPrices = false;  // the price box is shown and unchecked
    bool remainNum = false;   // the stock snapshot's box is shown and checked
};

// Writes the file of the request: an existing file of that name goes first, and on failure
// nothing is left; error then names the table. afterTable is told each table written.
bool ExportExchange(const ExportRequest& r, QString& error, const std::function<void(const QString& table)>& afterTable = {});

// Rebuilds the unit's stock snapshot in aRemainNum (its rows only) in one transaction.
bool RebuildRemainNum(const QString& unit, const QString& operatorName);

// The stock block of one row. table is "aAuditor" or "aOutMemo"; cols and vals as the insert
// writes them (vals quoted); unit/doc the row's ComUnit_ID and document number (quoted), line its
// line number, quantities the quantities as numbers.
QString StockBlock(const QString& table, bool firebird, const QString& unit, const QString& doc, const QString& line,
                   const QStringList& quantities, const QString& cols, const QString& vals);

// Empty when the import may run the text of a file with that extension, as CutExchangeViews cuts
// it: only deletes and inserts of the kind's tables, the unit-level update of the upload and the
// finance kind's stock blocks. Otherwise the statement refused ("--" for a line comment anywhere).
QString RefusedExchangeStatement(const QList<QStringView>& pieces, const QString& ext, bool firebird);

}  // namespace admin
