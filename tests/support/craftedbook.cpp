/*
 * Builds zip archives and one-sheet workbooks in memory. CraftedRow makes the rows,
 * CraftedSheetBook wraps them in a sheet part, and CraftedZip writes each part behind its local
 * header while it collects the matching directory entries, which follow all the parts.
 */
#include "support/craftedbook.h"

#include <QFile>

namespace {

// Writes the low 16 bits, lowest byte first, and drops anything above them.
void le16(QByteArray& b, quint32 v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); }
void le32(QByteArray& b, quint32 v)
{
    le16(b, v & 0xffff);
    le16(b, v >> 16);
}

// CRC-32 bit by bit, without a table. The subtraction turns the lowest bit into a mask: 1 gives
// all ones and applies the polynomial, 0 gives zero and leaves only the shift.
quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Raw deflate: qCompress gives a 4-byte length, the zlib header (2 bytes) and the Adler sum (4).
QByteArray rawDeflate(const QByteArray& data)
{
    const QByteArray z = qCompress(data, 9);
    return z.mid(6, z.size() - 10);
}

} // namespace

QByteArray CraftedZip(const QList<CraftedPart>& parts)
{
    QByteArray out, dir;
    for (const CraftedPart& p : parts) {
        const QByteArray name = p.name.toUtf8();
        const QByteArray packed = p.deflated ? rawDeflate(p.data) : p.data;
        const quint32 method = p.deflated ? 8 : 0;
        const quint32 crc = crc32Of(p.data);
        // Only the unpacked size can be made untrue. The packed size and the checksum always come
        // from the real data, so a reader can still find and unpack the part.
        const quint32 size = p.declaredSize < 0 ? quint32(p.data.size()) : quint32(p.declaredSize);
        const quint32 at = quint32(out.size());
        le32(out, 0x04034b50); le16(out, 20); le16(out, 0); le16(out, method); le16(out, 0); le16(out, 0);
        le32(out, crc); le32(out, quint32(packed.size())); le32(out, size);
        le16(out, quint32(name.size())); le16(out, 0);
        out += name + packed;
        le32(dir, 0x02014b50); le16(dir, 20); le16(dir, 20); le16(dir, 0); le16(dir, method); le16(dir, 0); le16(dir, 0);
        le32(dir, crc); le32(dir, quint32(packed.size())); le32(dir, size);
        le16(dir, quint32(name.size())); le16(dir, 0); le16(dir, 0); le16(dir, 0); le16(dir, 0); le32(dir, 0); le32(dir, at);
        dir += name;
    }
    // Taken before the directory is appended, because the end record must give the offset where it
    // starts.
    const quint32 dirAt = quint32(out.size());
    out += dir;
    le32(out, 0x06054b50); le16(out, 0); le16(out, 0);
    le16(out, quint32(parts.size())); le16(out, quint32(parts.size()));
    le32(out, quint32(dir.size())); le32(out, dirAt); le16(out, 0);
    return out;
}

QByteArray CraftedSheetBook(const QByteArray& rows, qint64 declaredSize)
{
    const QByteArray sheet = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    return CraftedZip({{QStringLiteral("xl/workbook.xml"), "<workbook/>"},
                       {QStringLiteral("xl/worksheets/sheet1.xml"), sheet, true, declaredSize}});
}

QByteArray CraftedRow(int row, const QList<QPair<QByteArray, QString>>& cells)
{
    QByteArray out = "<row r=\"" + QByteArray::number(row) + "\">";
    // The text is escaped so that it cannot break the markup: "a<b" is written as a&lt;b.
    for (const auto& [ref, text] : cells)
        out += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text.toHtmlEscaped().toUtf8() + "</t></is></c>";
    return out + "</row>";
}

bool WriteCraftedFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
