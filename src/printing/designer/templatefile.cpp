/*
 * Converts between a template's header and layout in memory and the bytes of its file. Writing
 * puts each text into its fixed slot and adds the layout as compact JSON; reading goes through the
 * same slot constants, so both directions change together. The reader stops at the first check
 * that fails. It fills the caller's header before the checks on its content, but the layout only
 * on success.
 */
#include "printing/designer/templatefile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "core/gbk.h"

namespace printing {

namespace {

// Slot offsets and their text capacities (the length byte comes first).
struct TextSlot {
    int offset;
    int capacity;
};
// The slots follow each other without gaps: 22 + 1 + 20 = 43, 43 + 1 + 10 = 54, 54 + 1 + 20 = 75,
// and 75 + 1 + 10 = 86, the first flag. Changing a capacity moves everything behind it, and
// existing files would be misread.
constexpr TextSlot kMemoSlot{22, 20}, kCreatorSlot{43, 10}, kKindSlot{54, 20}, kDateSlot{75, 10};
constexpr int kPublicByte = 86, kReadOnlyByte = 87;

// The text in GBK, cut after the last whole character that fits.
QByteArray slotBytes(const QString& text, int capacity)
{
    QByteArray out;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is encoded as one character; its halves have no encoding of their own.
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = gbk::encode(text.mid(i, n));
        // With 9 of 10 bytes used, a two-byte character ends the text at 9 rather than being
        // split.
        if (out.size() + ch.size() > capacity)
            break;
        out += ch;
        i += n;
    }
    return out;
}

void putSlot(QByteArray& header, TextSlot slot, const QString& text)
{
    const QByteArray bytes = slotBytes(text, slot.capacity);
    header[slot.offset] = char(bytes.size());
    header.replace(slot.offset + 1, bytes.size(), bytes);
}

QString slotText(const QByteArray& header, TextSlot slot)
{
    // The cast keeps a length byte above 127 from turning negative. A byte of 200 in a 10-byte
    // slot reads 10.
    const int n = std::min(int(quint8(header.at(slot.offset))), slot.capacity);
    return gbk::decode(header.mid(slot.offset + 1, n));
}

} // namespace

QByteArray templateHeaderBytes(const ReportTemplateHeader& header)
{
    QByteArray out(kTemplateHeaderBytes, '\0');
    putSlot(out, kMemoSlot, header.Memo);
    putSlot(out, kCreatorSlot, header.Creator);
    putSlot(out, kKindSlot, header.Kind);
    putSlot(out, kDateSlot, header.CreateDate);
    out[kPublicByte] = header.IsPublic ? 1 : 0;
    out[kReadOnlyByte] = header.IsReadOnly ? 1 : 0;
    return out;
}

ReportTemplateHeader templateHeaderOf(const QByteArray& bytes)
{
    QByteArray h = bytes.left(kTemplateHeaderBytes);
    h.append(QByteArray(kTemplateHeaderBytes - h.size(), '\0'));
    ReportTemplateHeader header;
    header.Memo = slotText(h, kMemoSlot);
    header.Creator = slotText(h, kCreatorSlot);
    header.Kind = slotText(h, kKindSlot);
    header.CreateDate = slotText(h, kDateSlot);
    header.IsPublic = h.at(kPublicByte) == 1;
    header.IsReadOnly = h.at(kReadOnlyByte) == 1;
    return header;
}

bool writeTemplateFile(const QString& fileName, const ReportTemplateHeader& header, const TReportDef& layout,
                       QString& error)
{
    // Written whole or not at all: an old template stays as it was when the write fails.
    QSaveFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        error = fileName + QStringLiteral("\r\n") + file.errorString();
        return false;
    }
    // The results of both writes need no test here: after a failed write, commit() returns false.
    file.write(templateHeaderBytes(header));
    file.write(QJsonDocument(toJson(layout)).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        error = fileName + QStringLiteral("\r\n") + file.errorString();
        return false;
    }
    return true;
}

TemplateRead readTemplateFile(const QString& fileName, const TemplateAccess& access, ReportTemplateHeader& header,
                              TReportDef& layout)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TemplateRead::Unreadable;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kTemplateHeaderBytes)
        return TemplateRead::Unreadable;
    header = templateHeaderOf(bytes);
    if (header.Kind != access.ExpectedKind)
        return TemplateRead::WrongKind;
    if (!header.IsPublic && header.Creator != access.Creator)
        return TemplateRead::NotOwner;
    // Applies to public templates only: the creator of a private one may edit it even when it is
    // marked read-only.
    if (access.ForEdit && header.IsPublic && header.IsReadOnly)
        return TemplateRead::ReadOnly;
    QJsonParseError parsed{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.mid(kTemplateHeaderBytes), &parsed);
    if (parsed.error != QJsonParseError::NoError || !doc.isObject())
        return TemplateRead::BadLayout;
    // Parsed into a local first, so a failure leaves the caller's layout untouched.
    TReportDef def;
    QString error;
    if (!fromJson(doc.object(), def, error))
        return TemplateRead::BadLayout;
    layout = def;
    return TemplateRead::Ok;
}

} // namespace printing
