/*
 * Reads the first worksheet of an .xlsx or .xls file as rows of plain text, behind one interface
 * with a class for each format. The .xlsx side unpacks zip members in memory, loads shared strings
 * and date styles first, and then parses the sheet forward only as far as the requested row. The
 * .xls side lets FreeXL load the workbook and fetches cells on request. Failures while opening
 * come back through open's error argument; those met later, while rows are parsed, are kept in the
 * reader and have to be asked for with error().
 */
#include "shared/tools/sheetreader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <zlib.h>

namespace shared {

QString SheetKindMessage() { return QStringLiteral("只能导入Excel文件（*.xlsx或*.xls）！"); }
QString SheetProtectedMessage() { return QStringLiteral("该Excel文件有密码保护，请先在Excel中取消保护后再导入！"); }
QString SheetDamagedMessage() { return QStringLiteral("该Excel文件已损坏或格式不正确，无法导入！"); }
QString SheetColumnsMessage() { return QStringLiteral("该Excel文件中有超出XFD列的单元格，无法导入！"); }
QString SheetRowsMessage(int limit)
{
    return QStringLiteral("该Excel文件的行数超出了工作表的最大行数（") + QString::number(limit) + QStringLiteral("行），无法导入！");
}
QString SheetTooLargeMessage()
{
    return QStringLiteral("该Excel文件解压后超过") + QString::number(SheetPartLimit / (1024 * 1024))
           + QStringLiteral("MB，无法导入！");
}

namespace {

// The compound-file signature: a legacy workbook, or an .xlsx that Excel encrypted with a password.
bool isCompoundFile(const QByteArray& head)
{
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

// Does no bounds check: callers make sure four bytes exist at the offset. Joining single bytes
// keeps the result independent of alignment and host byte order, so 50 4B 05 06 gives 0x06054b50.
quint32 le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The members of a zip archive held in memory, by name.
class SheetZip {
public:
    // What read() needs from a central directory record. The method is 0 for stored and 8 for
    // deflated data; local is the offset of the member's local header.
    struct Entry {
        quint16 flags = 0;
        quint16 method = 0;
        quint32 packed = 0;
        quint32 size = 0;
        quint32 local = 0;
    };

    bool load(const QByteArray& bytes)
    {
        m_bytes = bytes;
        const qsizetype n = bytes.size();
        // 22 bytes is the end record without a comment, the least a zip archive can have.
        if (n < 22)
            return false;
        // The end record sits in the last 64 KB (after a comment of at most 65,535 bytes).
        qsizetype end = -1;
        // Searching backwards finds the signature nearest the end of the file first.
        for (qsizetype i = n - 22; i >= 0 && i >= n - 22 - 65535; --i)
            if (le32(bytes, i) == 0x06054b50) {
                end = i;
                break;
            }
        if (end < 0)
            return false;
        const int count = le16(bytes, end + 10);
        qsizetype at = le32(bytes, end + 16);
        for (int i = 0; i < count; ++i) {
            // The fixed part of a directory record is 46 bytes; it must fit before any of its
            // fields are read, and the name is checked separately once its length is known.
            if (at + 46 > n || le32(bytes, at) != 0x02014b50)
                return false;
            Entry e;
            e.flags = le16(bytes, at + 8);
            e.method = le16(bytes, at + 10);
            e.packed = le32(bytes, at + 20);
            e.size = le32(bytes, at + 24);
            const int nameLen = le16(bytes, at + 28), extraLen = le16(bytes, at + 30), commentLen = le16(bytes, at + 32);
            e.local = le32(bytes, at + 42);
            if (at + 46 + nameLen > n)
                return false;
            // A name listed twice keeps the later entry.
            m_entries.insert(QString::fromUtf8(bytes.mid(at + 46, nameLen)), e);
            at += 46 + nameLen + extraLen + commentLen;
        }
        return true;
    }

    bool has(const QString& name) const { return m_entries.contains(name); }
    bool encrypted() const
    {
        for (const Entry& e : m_entries)
            if (e.flags & 1)
                return true;
        return false;
    }

    enum Read { Ok, Missing, Damaged, TooLarge };

    // The member's bytes. Never more than SheetPartLimit is unpacked: a member that declares more
    // is refused, and one that holds more than it declares is damaged.
    Read read(const QString& name, QByteArray& out) const
    {
        const auto it = m_entries.constFind(name);
        if (it == m_entries.constEnd())
            return Missing;
        const Entry& e = *it;
        // For a stored member the packed size decides how much is copied, so it has to respect the
        // limit too.
        if (qint64(e.size) > SheetPartLimit || (e.method == 0 && qint64(e.packed) > SheetPartLimit))
            return TooLarge;
        const qsizetype n = m_bytes.size();
        if (qsizetype(e.local) + 30 > n || le32(m_bytes, e.local) != 0x04034b50 || (e.flags & 1))
            return Damaged;
        // The name and extra lengths come from the local header, because its extra field may
        // differ in length from the one in the directory.
        const qsizetype data = qsizetype(e.local) + 30 + le16(m_bytes, e.local + 26) + le16(m_bytes, e.local + 28);
        if (data + qsizetype(e.packed) > n)
            return Damaged;
        if (e.method == 0) {
            out = m_bytes.mid(data, e.packed);
            return Ok;
        }
        if (e.method != 8)
            return Damaged;
        // The buffer has exactly the declared size and inflate cannot write past it. A member that
        // declares 1000 bytes but holds 1200 fills the buffer without reaching the stream end and
        // is reported as damaged.
        out.resize(qsizetype(e.size));
        z_stream z{};
        // Negative window bits select raw deflate, since zip members carry no zlib header.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return Damaged;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_bytes.constData() + data));
        z.avail_in = e.packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = e.size;
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        // The size comparison also catches a member that unpacks to less than it declares.
        return rc == Z_STREAM_END && z.total_out == e.size ? Ok : Damaged;
    }

    // The member's bytes with the message for the user when they cannot be had.
    bool read(const QString& name, QByteArray& out, QString& error) const
    {
        switch (read(name, out)) {
        case Ok:
            return true;
        case TooLarge:
            error = SheetTooLargeMessage();
            return false;
        // A missing member counts as damage here, so callers test has() first for parts that may
        // be absent.
        default:
            error = SheetDamagedMessage();
            return false;
        }
    }

private:
    QByteArray m_bytes;
    QHash<QString, Entry> m_entries;
};

// A number as plain decimal text: at most 15 significant digits as the spreadsheet keeps them,
// never an exponent.
QString plainNumber(double v)
{
    if (!std::isfinite(v))
        return QString();
    // Rounding to 15 digits turns 0.30000000000000004 into 0.3. The second conversion then writes
    // the shortest fixed form, so 1e20 comes out as 1 followed by twenty zeros.
    const double rounded = QString::number(v, 'g', 15).toDouble();
    QString t = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString serialDate(double serial, bool date1904)
{
    // The fraction is the time of day and is dropped: 45292.75 becomes 45292, which is 2024-01-01.
    const qint64 days = qint64(std::floor(serial));
    QDate d;
    // In the 1904 system serial 0 is 1904-01-01. In the other, 1 is 1900-01-01 and 59 is
    // 1900-02-28; 60 and 61 both give 1900-03-01, because 60 stands for a day that did not exist.
    if (date1904)
        d = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        d = QDate(1899, 12, 30).addDays(days);  // past the spreadsheet's 29 February 1900
    else
        d = QDate(1899, 12, 31).addDays(days);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : plainNumber(serial);
}

// A number format that shows a date: y, d, or m without hours and seconds, outside quoted text,
// escaped characters and [..] sections (colours, locales, elapsed times).
bool isDateFormat(const QString& code)
{
    // Collects only the characters that act as format codes, in lower case: [$-409]d-mmm leaves
    // "d-mmm".
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            bracket = qMax(0, bracket - 1);
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (!bracket)
            plain += c.toLower();
    }
    // Only the first section decides. Quoted and escaped semicolons are already gone, so
    // "yyyy-mm-dd;@" splits at the right place.
    plain = plain.section(QLatin1Char(';'), 0, 0);
    // An m next to h or s means minutes: "h:mm" is no date, while "mmm" alone is.
    return plain.contains(QLatin1Char('y')) || plain.contains(QLatin1Char('d'))
           || (plain.contains(QLatin1Char('m')) && !plain.contains(QLatin1Char('h')) && !plain.contains(QLatin1Char('s')));
}

// Built-in format ids need no numFmt element in the styles part, so they have to be recognised by
// number.
bool builtinDateFormat(int id)
{
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
           || (id >= 50 && id <= 58);
}

// "BC12" -> column 55 (from 1); 0 when the reference holds no column, -1 past XFD.
int refColumn(QStringView ref)
{
    int col = 0;
    for (const QChar c : ref) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // Letters act as base-26 digits from 1 to 26: B gives 2, then C gives 2 * 26 + 3 = 55.
        col = col * 26 + (c.unicode() - 'A' + 1);
        // Leaving inside the loop also keeps a long run of letters from overflowing col.
        if (col > SheetMaxColumns)
            return -1;
    }
    return col;
}

} // namespace

// The contract between SheetReader and the two formats. Rows count from 1, and an unknown or empty
// row is an empty list. The error field is for trouble met after open() succeeded.
struct SheetReader::Private {
    virtual ~Private() = default;
    virtual bool open(const QString& file, QString& error) = 0;
    // Reads forward until `row` is known or the sheet ends.
    virtual QStringList row(int row) = 0;
    // The number of cells held by the reader itself; a format that keeps none stays with 0.
    virtual qsizetype stored() const { return 0; }
    QString error;
    int columns = 0;  // the columns kept, 0: all
};

namespace {

// Parses the sheet as a stream and keeps each non-empty row it passes, so a caller may go back to
// earlier rows although the XML is read only once. Within open(), strings and styles are loaded
// before the first row is parsed, because cellText looks both up.
class XlsxSheet : public SheetReader::Private {
public:
    bool open(const QString& file, QString& error) override
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            error = SheetDamagedMessage();
            return false;
        }
        const QByteArray bytes = f.readAll();
        // Must come before the zip is loaded: a password-encrypted .xlsx is a compound file, not a
        // zip, and would otherwise be reported as damaged.
        if (isCompoundFile(bytes.left(8))) {
            error = SheetProtectedMessage();
            return false;
        }
        SheetZip zip;
        if (!zip.load(bytes)) {
            error = SheetDamagedMessage();
            return false;
        }
        if (zip.encrypted()) {
            error = SheetProtectedMessage();
            return false;
        }
        QByteArray workbook;
        QByteArray part;
        // Set in advance because the steps below can fail without naming a reason; zip.read
        // replaces it when a member is too large. It is cleared once everything has succeeded.
        error = SheetDamagedMessage();
        const QString sheetPath = firstSheetPath(zip, workbook, error);
        if (sheetPath.isEmpty() || !zip.read(sheetPath, m_sheet, error))
            return false;
        error = SheetDamagedMessage();
        // A workbook without shared strings or styles is valid, so only a part that is present and
        // unreadable stops the import.
        if (zip.has(QStringLiteral("xl/sharedStrings.xml"))
            && (!zip.read(QStringLiteral("xl/sharedStrings.xml"), part, error) || !readShared(part)))
            return false;
        error = SheetDamagedMessage();
        if (zip.has(QStringLiteral("xl/styles.xml"))
            && (!zip.read(QStringLiteral("xl/styles.xml"), part, error) || !readStyles(part)))
            return false;
        error.clear();
        // Only hands over the data; rows are parsed when row() asks for them.
        m_xml.addData(m_sheet);
        return true;
    }

    QStringList row(int row) override
    {
        // Stops at the first row numbered at or past the requested one, so a gap in the numbering
        // simply finds nothing in m_rows.
        while (m_lastRow < row && !m_ended)
            readRow();
        QStringList cells;
        const auto it = m_rows.constFind(row);
        if (it == m_rows.constEnd())
            return cells;
        // Fills the gaps between stored cells: texts in columns 1 and 4 give four entries with two
        // empty ones between. This relies on ascending columns, and nothing is added after the
        // last text.
        for (const auto& [col, text] : *it) {
            while (cells.size() < col - 1)
                cells << QString();
            cells << text;
        }
        return cells;
    }

    qsizetype stored() const override { return m_stored; }

private:
    // The first sheet's part, by the workbook's first <sheet> and its relationship; also reads
    // the date system.
    QString firstSheetPath(const SheetZip& zip, QByteArray& workbook, QString& error)
    {
        if (!zip.read(QStringLiteral("xl/workbook.xml"), workbook, error))
            return QString();
        QString relId;
        QXmlStreamReader x(workbook);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const QStringView v = x.attributes().value(QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet") && relId.isEmpty()) {
                // name() leaves out the namespace prefix, so this matches r:id whatever prefix the
                // file uses, and does not match sheetId.
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        relId = a.value().toString();
            }
        }
        if (x.hasError())
            return QString();
        QByteArray rels;
        QString target;
        if (!relId.isEmpty() && zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels) == SheetZip::Ok) {
            QXmlStreamReader r(rels);
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == QLatin1String("Relationship")
                    && r.attributes().value(QLatin1String("Id")) == relId)
                    target = r.attributes().value(QLatin1String("Target")).toString();
            }
        }
        // Without a usable relationship the customary name of the first sheet is tried; an empty
        // result makes open() fail.
        if (target.isEmpty())
            return zip.has(QStringLiteral("xl/worksheets/sheet1.xml")) ? QStringLiteral("xl/worksheets/sheet1.xml") : QString();
        // A target with a leading slash is relative to the package root, and zip member names
        // carry no such slash. Other targets are relative to xl/.
        if (target.startsWith(QLatin1Char('/')))
            return target.mid(1);
        return QStringLiteral("xl/") + target;
    }

    bool readShared(const QByteArray& part)
    {
        QXmlStreamReader x(part);
        QString text;
        // Counts open rPh elements, whose text is a reading aid for the characters and not part of
        // the string.
        int phonetic = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("si"))
                    text.clear();
                else if (x.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (x.name() == QLatin1String("t") && !phonetic)
                    text += x.readElementText();
            } else if (x.isEndElement()) {
                // Each si adds one entry, even an empty one, because cells refer to strings by
                // position. The t elements of a string with several formatted runs have been
                // joined by then.
                if (x.name() == QLatin1String("si"))
                    m_shared << text;
                else if (x.name() == QLatin1String("rPh"))
                    --phonetic;
            }
        }
        return !x.hasError();
    }

    bool readStyles(const QByteArray& part)
    {
        QXmlStreamReader x(part);
        // Filled from the numFmt elements, which the styles part lists ahead of cellXfs, so the
        // ids are known when the xf elements arrive.
        QSet<int> customDates;
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("numFmt")) {
                    if (isDateFormat(x.attributes().value(QLatin1String("formatCode")).toString()))
                        customDates.insert(x.attributes().value(QLatin1String("numFmtId")).toInt());
                } else if (x.name() == QLatin1String("cellXfs")) {
                    // Only the xf elements in cellXfs are what a cell's s attribute indexes; those
                    // in cellStyleXfs would shift the positions.
                    inXfs = true;
                } else if (inXfs && x.name() == QLatin1String("xf")) {
                    const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                    // Adds one flag per xf, dates or not, so that the list index stays equal to
                    // the style number.
                    m_dateStyles << (builtinDateFormat(id) || customDates.contains(id));
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inXfs = false;
            }
        }
        return !x.hasError();
    }

    QString cellText(const QString& type, const QString& value, int style) const
    {
        // The value is an index into the shared strings; one out of range yields an empty text.
        if (type == QLatin1String("s"))
            return m_shared.value(value.toInt());
        if (type == QLatin1String("inlineStr") || type == QLatin1String("str") || type == QLatin1String("e"))
            return value;
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // An ISO date keeps its first ten characters: 2024-05-01T08:30:00 becomes 2024-05-01.
        if (type == QLatin1String("d"))
            return value.left(10);
        if (value.isEmpty())
            return QString();
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            return value;
        // A style number without an entry counts as no date, which also covers a workbook that has
        // no styles part.
        if (m_dateStyles.value(style))
            return serialDate(v, m_date1904);
        return plainNumber(v);
    }

    // One <row> element (or the end of the sheet).
    void readRow()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == QLatin1String("row"))
                break;
        }
        if (m_xml.atEnd() || m_xml.hasError()) {
            end();
            return;
        }
        const QStringView r = m_xml.attributes().value(QLatin1String("r"));
        // A row without a number follows the one before it. The 64-bit value is checked against
        // the limit before it is narrowed to int further down.
        const qint64 rowNo = r.isEmpty() ? m_lastRow + 1 : r.toLongLong();
        if (rowNo > XlsxMaxRows) {
            refuse(SheetRowsMessage(XlsxMaxRows));
            return;
        }
        SparseRow cells;
        int col = 0;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement() && m_xml.name() == QLatin1String("row"))
                break;
            if (!m_xml.isStartElement() || m_xml.name() != QLatin1String("c"))
                continue;
            const QXmlStreamAttributes a = m_xml.attributes();
            const int refCol = refColumn(a.value(QLatin1String("r")));
            // A cell without a reference sits right after the previous cell, so col is kept up to
            // date for skipped and empty cells as well.
            col = refCol > 0 ? refCol : col + 1;
            if (refCol < 0 || col > SheetMaxColumns) {
                refuse(SheetColumnsMessage());
                return;
            }
            // Comes after the limit check, so a cell past XFD refuses the sheet even when only the
            // first columns are wanted.
            if (columns > 0 && col > columns) {
                m_xml.skipCurrentElement();
                continue;
            }
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            // Tracks nesting inside the cell, so that the end tag met at depth 0 is the cell's
            // own. readElementText consumes the end tag of v or t, hence the decrement right after
            // it. For an inline string, is raises depth to 1, t to 2 and back to 1, and the end of
            // is returns it to 0.
            int depth = 0;
            while (!m_xml.atEnd()) {
                m_xml.readNext();
                if (m_xml.isStartElement()) {
                    ++depth;
                    if (m_xml.name() == QLatin1String("v") || m_xml.name() == QLatin1String("t")) {
                        value += m_xml.readElementText();
                        --depth;
                    }
                } else if (m_xml.isEndElement()) {
                    if (depth == 0)
                        break;
                    --depth;
                }
            }
            QString text = cellText(type, value, style);
            if (!text.isEmpty()) {
                // Keeps the columns ascending and unique, as row() needs. An A cell arriving after
                // C is inserted before it, and a second C replaces the first one's text.
                auto at = cells.end();  // cells come in column order; a file that strays still reads
                if (!cells.isEmpty() && cells.last().first >= col)
                    at = std::lower_bound(cells.begin(), cells.end(), col,
                                          [](const QPair<int, QString>& c, int k) { return c.first < k; });
                if (at != cells.end() && at->first == col)
                    at->second = std::move(text);
                else
                    cells.insert(at, {col, std::move(text)});
            }
        }
        // A row cut short by an XML error is not stored; rows read before it remain.
        if (m_xml.hasError()) {
            end();
            return;
        }
        if (rowNo <= m_lastRow) {  // rows out of order: the sheet is not what we wrote or Excel writes
            end();
            return;
        }
        // Moves on for empty rows too, so that the loop in row() advances; only rows with text
        // take an entry in m_rows.
        m_lastRow = int(rowNo);
        if (!cells.isEmpty()) {
            m_stored += cells.size();
            m_rows.insert(m_lastRow, std::move(cells));
        }
    }

    void end()
    {
        // Stops further parsing. The error is set only for a parser failure, so a normal end of
        // the sheet leaves it empty.
        m_ended = true;
        if (m_xml.hasError())
            error = SheetDamagedMessage();
    }

    // A sheet past the spreadsheet's limits: what was read so far is dropped with it.
    void refuse(const QString& why)
    {
        m_ended = true;
        error = why;
        m_rows.clear();
        m_stored = 0;
    }

    QByteArray m_sheet;
    QXmlStreamReader m_xml;
    QStringList m_shared;
    QVector<bool> m_dateStyles;
    bool m_date1904 = false;
    using SparseRow = QList<QPair<int, QString>>;  // (column, text) of the non-empty cells
    QHash<int, SparseRow> m_rows;
    qsizetype m_stored = 0;
    int m_lastRow = 0;
    bool m_ended = false;
};

// Owns a FreeXL handle from open() until destruction and asks it for every cell, so rows can be
// read in any order and nothing is cached here.
class XlsSheet : public SheetReader::Private {
public:
    ~XlsSheet() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }

    bool open(const QString& file, QString& error) override
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            error = SheetDamagedMessage();
            return false;
        }
        const QByteArray head = f.read(8);
        f.close();
        if (head.startsWith("PK")) {  // an .xlsx under the old extension
            error = SheetKindMessage();
            return false;
        }
        // The declared size first, without the cells: FreeXL makes its cell table that size.
        const QByteArray path = QFile::encodeName(file);
        // A separate handle just for the dimensions, closed again before the workbook is opened in
        // full.
        const void* declared = nullptr;
        unsigned int declaredRows = 0;
        unsigned short declaredCols = 0;
        const bool known = freexl_open_info(path.constData(), &declared) == FREEXL_OK && declared
                           && freexl_select_active_worksheet(declared, 0) == FREEXL_OK
                           && freexl_worksheet_dimensions(declared, &declaredRows, &declaredCols) == FREEXL_OK;
        if (declared)
            freexl_close(declared);
        // If the dimensions could not be had, the full open below decides and reports the failure.
        if (known && declaredRows > unsigned(XlsMaxRows)) {
            error = SheetRowsMessage(XlsMaxRows);
            return false;
        }
        if (freexl_open(path.constData(), &m_handle) != FREEXL_OK) {
            if (m_handle)
                freexl_close(m_handle);
            // Reset after closing so that the destructor does not close the handle a second time.
            m_handle = nullptr;
            error = SheetDamagedMessage();
            return false;
        }
        unsigned int info = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
            error = SheetProtectedMessage();
            return false;
        }
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK
            || freexl_worksheet_dimensions(m_handle, &m_rowCount, &cols) != FREEXL_OK) {
            error = SheetDamagedMessage();
            return false;
        }
        m_colCount = cols;
        return true;
    }

    QStringList row(int row) override
    {
        QStringList cells;
        // Callers count rows from 1 and FreeXL from 0, hence the row - 1 below.
        if (row < 1 || unsigned(row) > m_rowCount)
            return cells;
        const int last = columns > 0 ? qMin(columns, m_colCount) : m_colCount;
        for (int c = 0; c < last; ++c) {
            FreeXL_CellValue v;
            // A cell that cannot be fetched is treated as empty and does not end the row.
            if (freexl_get_cell_value(m_handle, unsigned(row - 1), quint16(c), &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = plainNumber(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                // Drops the time from a date with time, keeping yyyy-mm-dd.
                text = QString::fromUtf8(v.value.text_value).left(10);
                break;
            default:
                break;
            }
            if (!text.isEmpty()) {
                // Pads up to this column only when it holds text, so the list ends at the last
                // non-empty cell.
                while (cells.size() <= c)
                    cells << QString();
                cells[c] = text;
            }
        }
        return cells;
    }

private:
    const void* m_handle = nullptr;
    unsigned int m_rowCount = 0;
    int m_colCount = 0;
};

} // namespace

SheetReader::SheetReader() = default;
SheetReader::~SheetReader() = default;

bool SheetReader::open(const QString& file, QString& error)
{
    // The previous sheet is let go first, so after a failed open the reader holds none and row()
    // returns empty lists.
    d.reset();
    const QString ext = QFileInfo(file).suffix().toLower();
    std::unique_ptr<Private> p;
    if (ext == QLatin1String("xlsx"))
        p = std::make_unique<XlsxSheet>();
    else if (ext == QLatin1String("xls"))
        p = std::make_unique<XlsSheet>();
    if (!p) {
        error = SheetKindMessage();
        return false;
    }
    // Handed over before opening, so a limit set before any file was open still applies.
    p->columns = m_columns;
    if (!p->open(file, error))
        return false;
    d = std::move(p);
    return true;
}

QStringList SheetReader::row(int row) { return d ? d->row(row) : QStringList(); }

// Columns count from 1; one beyond the row's last text gives an empty string. Each call builds the
// whole row, so reading many cells of one row is cheaper through row().
QString SheetReader::cell(int row, int col) { return this->row(row).value(col - 1); }

void SheetReader::setColumns(int count)
{
    // A negative count becomes 0, meaning all columns. For an .xlsx a change affects only rows not
    // yet parsed; for an .xls it holds from the next row() call.
    m_columns = qMax(0, count);
    if (d)
        d->columns = m_columns;
}

qsizetype SheetReader::storedCells() const { return d ? d->stored() : 0; }

QString SheetReader::error() const { return d ? d->error : QString(); }

} // namespace shared
