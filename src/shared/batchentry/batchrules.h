#pragma once
// The batch-entry grids' rules apart from their windows: a grid's columns as descriptors, its
// cells as a plain table, the row check, the spreadsheet import by position, the code tables that
// grow while rows are saved, and the save of every row as one transaction.
//
// A member (customers, suppliers, goods, ...) declares its columns and supplies its own checks,
// code resolution and row save as hooks; the shared skeleton runs them in the fixed order.

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

#include "core/form/fault.h"

namespace shared {

enum class BatchRole {
    Plain,     // free text
    Record,    // hidden; receives the new record's number at save
    Key,       // its text makes a row a record
    CodeId,    // hidden; receives the code of the code-name column to its left
    CodeName,  // a name looked up in (or added to) a code table
    Date,
    Decimal,   // number entry with the decimal key filter
    Integer,   // number entry, digits only
    Choice,    // takes no typed keys (a toggle)
};

struct BatchColumn {
    QString title;
    QString dbColumn;       // the column the value is saved into (empty: none)
    BatchRole role = BatchRole::Plain;
    int limit = 0;          // bytes of the stored text (GBK), 0: none
    QString limitName;      // the name the length warning gives
    bool visible = true;
    int align = 0;          // 0 left, 1 right, 2 centred
    QColor colour = Qt::black;
    QString picker;         // the member's picker of the column (F2, double-click, Enter)
    bool normalise = false; // a number column passed through TMVars::CheckNumText
    bool dateKeys = true;   // a date column that takes only the date keys
    int enterTo = -1;       // where Enter goes from a date or code-name column (-1: the usual step)
    bool selectable = true; // false: shown, never the current cell (a computed column)
};

// The grid's cells by [row][column]; row 0 holds the titles.
struct BatchTable {
    QVector<QStringList> cells;
    int rowCount() const { return int(cells.size()); }
    QString at(int row, int col) const { return cells.value(row).value(col); }
    void set(int row, int col, const QString& text);
};


struct BatchCheckSpec {
    QVector<BatchColumn> columns;
    int keyCol = 2;
    QString firstRowMessage;
    QList<int> dateOrder;   // the order dates are expanded in
    QList<int> limitOrder;  // the order length limits are applied in
    // The member's number check of a row (CheckNumberCell) and its own further checks.
    std::function<std::optional<Fault>(BatchTable&, int row)> numberCheck;
    std::function<std::optional<Fault>(BatchTable&, int row)> memberCheck;
};

// Whether a typed key is dropped in a cell of the column (key: the character, or 8 for Backspace;
// text: the cell's text before it): dates take only the date keys and no more than 10 characters,
// a choice takes none, decimals and integers only their digits.
bool BatchKeyRefused(const BatchColumn& column, QChar key, const QString& text);

// The length warning: name + "超长，最长" + limit + "位！".
QString BatchLimitMessage(const QString& name, int limit);

// The row check. Rows with an empty key column are passed over; normalised numbers, filled empty
// dates and expanded dates stay in the table even when a later row is refused.
std::optional<Fault> CheckBatchRows(BatchTable& table, const BatchCheckSpec& spec);

// A number cell through TMVars::CheckNumLimit: not a number or too large refuses with the message.
std::optional<Fault> CheckBatchNumber(const BatchTable& table, int row, int col, const QString& message);

// The import's title list: each visible title from column 1 on, followed by one blank.
QString BatchTitleList(const QVector<BatchColumn>& columns);

// The import of sheet rows by position: sheet row p + 1 fills grid row p, the sheet's columns in turn
// into the visible grid columns from column 1 on (extra sheet columns dropped), each value stripped
// of ' ( ) and , . Ends at five empty first cells in a row or after `limit` rows. sheetRow(n) gives
// the cells of sheet row n; progress(p) is told each row. Returns the grid's new row count
// (titles included). A sheet laid out as the template the window writes (its titles begin with the
// row-number column's, then the first visible title) is read from its second column on.
int ImportBatchRows(BatchTable& table, const QVector<BatchColumn>& columns, int limit,
                    const std::function<QStringList(int)>& sheetRow, const std::function<void(int)>& progress = {});

// One value read inside the running save (a plain query runs outside its transaction): the first
// column of "select <expr> from <from>", empty when there is none. False when the read failed.
bool BatchReadInSave(const QString& expr, const QString& from, const QVariantList& values, QString& value);

// How a code table numbers a name it does not hold yet.
struct BatchCodeTable {
    enum Numbering {
        TwoDigits,  // the largest code read as a whole number, plus one, at least two digits ("01")
        PlusOne,    // the largest code plus one ("1")
        City,       // within the province: at least three digits, four padded to five; province + "001"
    };
    QString table;
    QString idCol;
    QString nameCol;
    Numbering numbering = TwoDigits;
    QString abbrCol;  // filled with the name's pinyin initials
    bool intKey = false;
};

// Looks up and creates code rows inside the running save (a SaveScope): a name met twice is found
// in what this save already resolved; a new code is the largest plus one as the table numbers it.
// False when a statement failed (the scope reports it).
class BatchCodeResolver {
public:
    bool resolve(const BatchCodeTable& t, const QString& name, QString& code, const QString& province = QString());

private:
    bool largest(const BatchCodeTable& t, const QString& province, QString& value);
    QHash<QString, QString> m_codes;   // table + name -> code
    QHash<QString, QString> m_largest; // table + province -> largest code
};

// The save of every row with a key as one transaction: resolve(table, resolver) fills the code
// columns, then saveRow(table, row) saves each row in order (it writes the row's numbers into the
// table). Nothing stays unless all of it ran; the scope shows a failure. progress(row, rowCount).
bool SaveBatchRows(BatchTable& table, int keyCol,
                   const std::function<bool(BatchTable&, BatchCodeResolver&)>& resolve,
                   const std::function<bool(BatchTable&, int)>& saveRow,
                   const std::function<void(int, int)>& progress = {});

} // namespace shared
