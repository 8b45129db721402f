#pragma once
// The ".er" template file: an 88-byte header (bytes 0-21 reserved, then length-prefixed GBK texts
// and two flags), followed by the layout as the engine's JSON (UTF-8). What the designer saves the
// engine prints unchanged.

#include <QByteArray>
#include <QString>

#include "printing/engine/reportmodel.h"

namespace printing {

struct ReportTemplateHeader {
    QString Memo;        // at most 20 bytes
    QString Creator;     // at most 10 bytes: the owner of a private template
    QString Kind;        // at most 20 bytes
    QString CreateDate;  // "YYYY-MM-DD"
    bool IsPublic = true;
    bool IsReadOnly = false;
    bool operator==(const ReportTemplateHeader&) const = default;
};

constexpr int kTemplateHeaderBytes = 88;

// The 88 header bytes: reserved bytes and the slack of each text slot zero, each text cut to its
// slot byte-wise at a character boundary.
QByteArray templateHeaderBytes(const ReportTemplateHeader& header);
// The header of the first 88 bytes (a length byte above its slot reads the whole slot).
ReportTemplateHeader templateHeaderOf(const QByteArray& bytes);

// Header and layout written whole, replacing the file; false with the reason.
bool writeTemplateFile(const QString& fileName, const ReportTemplateHeader& header, const TReportDef& layout,
                       QString& error);

// Reading with the owner's checks, in this order: the file is read and is at least a header long;
// the kind must be the expected one; a private template only for its creator; in the designer a
// public read-only template is refused. The layout is read last.
enum class TemplateRead { Ok, Unreadable, WrongKind, NotOwner, ReadOnly, BadLayout };
struct TemplateAccess {
    QString ExpectedKind;
    QString Creator;
    bool ForEdit = false;
};
TemplateRead readTemplateFile(const QString& fileName, const TemplateAccess& access, ReportTemplateHeader& header,
                              TReportDef& layout);

} // namespace printing
