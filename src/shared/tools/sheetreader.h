#pragma once
// Reads the first sheet of a workbook as cell texts, for the spreadsheet imports. .xlsx: the zip
// parts read with zlib and QXmlStreamReader; .xls: FreeXL. Cells come as the user sees them typed:
// text as it stands, numbers as plain decimal text (never with an exponent), TRUE / FALSE, dates
// (told by the cell's number format, 1900 and 1904 date systems) as "YYYY-MM-DD".
//
// The sheet is read forward only as far as a caller asks, row by row, so that an import stops
// where its own rule says (a row limit, a run of empty first cells). An import names the columns it
// maps (setColumns): cells right of them are skipped as they are read, so a stray value far to the
// right costs nothing. A sheet beyond the spreadsheet's own limits (a column past XFD, more rows
// than a sheet can hold, a part that unpacks past SheetPartLimit) is refused, never sized.
//
// The .xlsx parts are unzipped here rather than through QuaZip: QuaZip carries its own modified
// minizip under the same exported names as the system minizip that libxlsxwriter writes with, so in
// one process the one library's zip calls land in the other's code.

#include <QString>
#include <QStringList>
#include <memory>

namespace shared {

class SheetReader {
public:
    SheetReader();
    ~SheetReader();
    SheetReader(const SheetReader&) = delete;
    SheetReader& operator=(const SheetReader&) = delete;

    // Opens the workbook by its extension (.xlsx or .xls, case ignored). False with the message
    // for the user in error: not a workbook of those kinds, protected by a password, or damaged.
    bool open(const QString& file, QString& error);

    // The cells of sheet row `row` (from 1), column A first, trailing empty cells left off; an
    // empty list for an empty row or a row past the end. A read failure met on the way ends the
    // sheet there and is kept in error().
    QStringList row(int row);
    // One cell (column from 1); empty when there is none.
    QString cell(int row, int col);

    // Keeps only columns A .. count (0, the default: every column). Set before reading rows.
    void setColumns(int count);
    // The non-empty cells held in memory so far.
    qsizetype storedCells() const;

    QString error() const;

    struct Private;  // one per workbook kind

private:
    std::unique_ptr<Private> d;
    int m_columns = 0;
};

// The messages of a workbook that cannot be read.
QString SheetKindMessage();       // neither .xlsx nor .xls
QString SheetProtectedMessage();  // protected by a password
QString SheetDamagedMessage();    // not a readable workbook of its kind
QString SheetColumnsMessage();    // a cell right of column XFD
QString SheetRowsMessage(int limit);  // more rows than a sheet of its kind holds
QString SheetTooLargeMessage();   // a part that unpacks past SheetPartLimit

inline constexpr qint64 SheetPartLimit = 200LL * 1024 * 1024;
inline constexpr int SheetMaxColumns = 16384;     // XFD
inline constexpr int XlsxMaxRows = 1048576;
inline constexpr int XlsMaxRows = 65536;

} // namespace shared
