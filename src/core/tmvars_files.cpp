/*
 * Reads and writes the program's small text files, copies files and folders, joins paths, and
 * answers questions about the machine, the servers and SQL text. Text from disk passes through one
 * decoder that picks UTF-8 or GBK by the byte-order mark, and the writers choose between the same
 * two encodings, so both sides must change together. The shared state is the program path held
 * here, which SetProgramPath must fill before the base name or the data folders are asked for, and
 * the global Setup. Clipboard, message boxes and document opening are thin passes to Qt, TMVarsMsg
 * and outside().
 */
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include "core/gbk.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/stagedfile.h"
#include "core/tsqllang.h"

namespace {

// Empty until SetProgramPath is called; meanwhile programFolder falls back to Qt's application
// folder, while GetExeBaseName gives an empty name.
QString g_programPath;

// Text files are GBK, lines ending CR LF, as the Windows installations left them. Text that GBK
// cannot hold is written as UTF-8 with a byte-order mark instead, so that whatever the program
// writes reads back identically; a file starting with that mark is read as UTF-8.
const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// A character GBK lacks does not survive encoding and decoding, so comparing the round trip with
// the original finds it without a table of characters.
bool fitsGbk(const QString& text) { return gbk::decode(gbk::encode(text)) == text; }

// Length of the leading part of the bytes that is well-formed GBK text (no NUL bytes).
qsizetype gbkValidPrefix(const QByteArray& b)
{
    // Counts bytes, not characters, and stops before the first bad one. For 41 D6 D0 D6 it returns
    // 3: one ASCII byte, one whole pair, then a lead byte with nothing after it.
    qsizetype i = 0;
    const qsizetype n = b.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c == 0)
            break;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A byte from 0x80 up must be a lead byte with a second byte still inside the buffer; a
        // pair cut by the end is left out whole.
        if (c < 0x81 || c > 0xFE || i + 1 >= n)
            break;
        const auto t = static_cast<unsigned char>(b[i + 1]);
        if (t < 0x40 || t > 0xFE || t == 0x7F)
            break;
        i += 2;
    }
    return i;
}

// Length of the leading part of the bytes that is well-formed UTF-8 text (no NUL bytes).
qsizetype utf8ValidPrefix(const QByteArray& b)
{
    qsizetype i = 0;
    const qsizetype n = b.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c == 0)
            break;
        // Sequence length by lead byte. C0 and C1 could only start overlong forms, 80 to BF are
        // continuation bytes and F5 upward lies beyond Unicode, so all of these get 0 and end the
        // scan.
        int len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        if (len == 0 || i + len > n)
            break;
        bool ok = true;
        for (int k = 1; k < len; ++k)
            ok = ok && (static_cast<unsigned char>(b[i + k]) & 0xC0) == 0x80;
        // No overlong forms, no surrogates, nothing above U+10FFFF.
        if (ok && len > 2) {
            // The first continuation byte is enough to tell. E0 80 80 would be an overlong form,
            // ED A0 80 a surrogate, and F4 90 80 80 lies just above U+10FFFF.
            const auto t = static_cast<unsigned char>(b[i + 1]);
            ok = !((c == 0xE0 && t < 0xA0) || (c == 0xED && t > 0x9F) || (c == 0xF0 && t < 0x90)
                   || (c == 0xF4 && t > 0x8F));
        }
        if (!ok)
            break;
        i += len;
    }
    return i;
}

// Decodes file bytes: UTF-8 after a byte-order mark, GBK otherwise; damaged text is read as far as
// it is well formed.
QString decodeFileBytes(const QByteArray& bytes)
{
    // The mark is cut off before decoding, so it never shows up as a character at the start of the
    // text.
    if (bytes.startsWith(kUtf8Bom)) {
        const QByteArray body = bytes.mid(kUtf8Bom.size());
        return QString::fromUtf8(body.left(utf8ValidPrefix(body)));
    }
    return gbk::decode(bytes.left(gbkValidPrefix(bytes)));
}

// A file that cannot be opened, or is shorter than the mark, counts as GBK.
bool fileIsUtf8(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(kUtf8Bom.size()) == kUtf8Bom;
}

// Text with "\n" (or "\r\n") line breaks to CR LF.
QString toCrLf(const QString& text)
{
    // The order matters. Pairs shrink to a single LF first, otherwise the CR of a pair would
    // become a second line break. "a\r\nb\rc" goes through "a\nb\nc" to "a\r\nb\r\nc".
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// The result has no separator at its end, so callers add "/Data" with a leading slash.
QString programFolder()
{
    if (g_programPath.isEmpty())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(g_programPath).absolutePath();
}

// mkpath also succeeds on a folder that is already there, so this may be called again and again.
QString ensuredFolder(const QString& folder)
{
    QDir().mkpath(folder);
    return folder;
}

bool isSep(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

} // namespace

// Opens the decoding rules used here to callers outside, since decodeFileBytes itself is visible
// only in this source file.
QString gbk::decodeFile(const QByteArray& bytes) { return decodeFileBytes(bytes); }

// ---- program path and edition ----

QString TMVarsFiles::ParentDir(const QString& folder)
{
    // The separator at the end of the result is kept: "/a/b/" and "/a/b" both give "/a/". A name
    // without any separator comes back as it is, and either slash style is accepted, even mixed.
    QString f = folder;
    if (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))
        f.chop(1);
    int i = qMax(f.lastIndexOf(QLatin1Char('/')), f.lastIndexOf(QLatin1Char('\\')));
    if (i < 0)
        return f;
    return f.left(i + 1);
}

void TMVarsFiles::SetProgramPath(const QString& path) { g_programPath = path; }

QString TMVarsFiles::ProgramPath() { return g_programPath; }

QString TMVarsFiles::GetExeBaseName()
{
    // Cuts at the first dot, not the last, so "/opt/abc.x.exe" gives "abc". The connection code
    // uses this as the edition code when Setup.ExeName is empty.
    const QString name = QFileInfo(g_programPath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// ---- setting files ----

std::optional<QByteArray> TMVarsFiles::TextFileChange(const QString& value, const QString& fileName)
{
    // One line break is added whatever the value ends with: "5" is stored as 35 0D 0A, and a value
    // that already ends in a break gets an empty line after it. No value means that nothing needs
    // writing.
    const QString text = toCrLf(value) + QStringLiteral("\r\n");
    QByteArray bytes = fitsGbk(text) ? gbk::encode(text) : kUtf8Bom + text.toUtf8();
    // A file that already holds the value is left alone (writing it whole costs a sync to disk).
    if (QFile old(fileName); old.size() == bytes.size() && old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return std::nullopt;
    return bytes;
}

bool TMVarsFiles::WriteTextFile(const QString& value, const QString& fileName)
{
    // True covers both a file that was written and one that already held the value; false means
    // that the write failed.
    const std::optional<QByteArray> bytes = TextFileChange(value, fileName);
    // Written whole or not at all: a failed write leaves the old value in place.
    return !bytes || WriteWholeFile(fileName, *bytes);
}

QString TMVarsFiles::ReadFirstLine(const QString& fileName)
{
    // A file that cannot be opened and an empty first line both give an empty string, so a caller
    // cannot tell them apart here.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first line is needed; read up to the first line break.
    QByteArray head;
    // Searching the raw bytes for a break works in both encodings: a GBK second byte starts at
    // 0x40 and UTF-8 continuation bytes at 0x80, so neither can be mistaken for CR or LF.
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(4096);
        if (chunk.isEmpty())
            break;
        head += chunk;
        if (chunk.contains('\n') || chunk.contains('\r'))
            break;
    }
    // The last chunk may end inside a character. The decoder stops at such a cut, and when a break
    // was found the cut lies behind it, so the first line is whole.
    QString text = decodeFileBytes(head);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    // Takes the earlier of the two breaks, or -1 when there is none. In "ab\r\ncd" CR is at 2 and
    // LF at 3, so the text is cut to 2 characters.
    qsizetype end = lf < 0 ? cr : (cr < 0 ? lf : qMin(lf, cr));
    if (end >= 0)
        text.truncate(end);
    return text;
}

// A missing file clears the caller's text here, whereas ReadTextFile with two arguments leaves it
// untouched.
void TMVarsFiles::ReadFirstLine(const QString& fileName, QString& text) { text = ReadFirstLine(fileName); }

bool TMVarsFiles::ReadTextFile(const QString& fileName, QString& text)
{
    QFile f(fileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    // The text handed out has LF breaks only and ends in one unless it is empty, so splitting it
    // at LF gives one empty last part.
    QString t = decodeFileBytes(f.readAll());
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('\n')))
        t += QLatin1Char('\n');
    text = t;
    return true;
}

QString TMVarsFiles::ReadTextFile(const QString& fileName)
{
    // Starts empty and stays so when reading fails, which makes a missing file look like an empty
    // one.
    QString text;
    ReadTextFile(fileName, text);
    return text;
}

bool TMVarsFiles::AppendLine(const QString& header, const QString& line, const QString& fileName)
{
    // An empty line is a success that touches nothing: not even a new file with its header is
    // made.
    if (line.isEmpty())
        return true;
    const bool isNew = !QFileInfo::exists(fileName);
    QString text;
    if (isNew && !header.isEmpty())
        text += toCrLf(header) + QStringLiteral("\r\n");
    text += toCrLf(line) + QStringLiteral("\r\n");

    // A new file may take whichever encoding fits its first text, but an existing one must keep
    // its own. The decoder judges the whole file by its first bytes, so mixed encodings could not
    // be read back.
    QByteArray bytes;
    if (isNew)
        bytes = fitsGbk(text) ? gbk::encode(text) : kUtf8Bom + text.toUtf8();
    else
        bytes = fileIsUtf8(fileName) ? text.toUtf8() : gbk::encode(text);

    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A short write counts as a failure. flush hands Qt's buffer to the system here, so that an
    // error shows in the result and not later in the destructor.
    return f.write(bytes) == bytes.size() && f.flush();
}

namespace {

// Plain text of an RTF document: groups of font, colour and style tables and other destinations are
// skipped; \par and \line give line breaks; \'xx bytes are GBK.
QString rtfToPlainText(const QByteArray& rtf)
{
    QString out;
    // A GBK character usually arrives as two escapes, such as \'d6\'d0, and must be decoded as a
    // pair. Each branch that puts out something else flushes first, which keeps the order of the
    // text.
    QByteArray pending;  // \'xx bytes waiting to be decoded together
    auto flush = [&] {
        if (!pending.isEmpty()) {
            out += gbk::decode(pending);
            pending.clear();
        }
    };
    // One flag for each open group, true while its text is left out. A new group inherits the flag
    // of the group around it, and closing it brings the outer flag back.
    QList<bool> skipStack{false};
    int ucSkip = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        // Taken anew for each character, because opening or closing a group changes the list and
        // with it the last element.
        bool& skip = skipStack.last();
        if (c == '{') {
            skipStack.append(skip);
        } else if (c == '}') {
            // The bottom entry is never removed, so surplus closing braces cannot empty the list
            // that last() relies on.
            if (skipStack.size() > 1)
                skipStack.removeLast();
        } else if (c == '\\' && i + 1 < n) {
            const char d = rtf[i + 1];
            if (d == '\'' && i + 3 < n) {
                bool ok = false;
                const int v = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok && !skip)
                    pending.append(static_cast<char>(v));
                // Together with the loop's own step this passes the four characters of \'xx. The
                // steps are the same in a skipped group, only the byte is not kept.
                i += 3;
                continue;
            }
            if (d == '\\' || d == '{' || d == '}') {
                if (!skip) {
                    flush();
                    out += QLatin1Char(d);
                }
                ++i;
                continue;
            }
            // \* marks a destination that a reader may ignore if it does not know it; here the
            // rest of the group is always skipped.
            if (d == '*') {
                skip = true;
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
                ++k;
                while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                    ++k;
            }
            const QByteArray param = rtf.mid(j, k - j);
            if (k < n && rtf[k] == ' ')
                ++k;
            // Points at the last character used, since the loop adds one.
            i = k - 1;
            if (word.isEmpty())
                continue;
            static const QList<QByteArray> destinations{"fonttbl", "colortbl", "stylesheet", "info",
                                                        "pict", "header", "footer", "listtable",
                                                        "listoverridetable", "generator", "themedata"};
            if (destinations.contains(word)) {
                // Holds until the closing brace of this group, so nested groups such as single
                // fonts are skipped with it.
                skip = true;
            } else if (!skip) {
                if (word == "par" || word == "line") {
                    flush();
                    out += QLatin1Char('\n');
                } else if (word == "tab") {
                    flush();
                    out += QLatin1Char('\t');
                } else if (word == "uc") {
                    ucSkip = param.toInt();
                } else if (word == "u") {
                    flush();
                    // RTF writes the number as signed 16 bits: -10179 becomes 55357. Characters
                    // above U+FFFF come as two such escapes, whose halves join into a surrogate
                    // pair in the output.
                    int v = param.toInt();
                    if (v < 0)
                        v += 65536;
                    out += QChar(static_cast<char16_t>(v));
                    // Skip the fallback characters that follow a Unicode escape.
                    for (int s = 0; s < ucSkip && i + 1 < n; ++s) {
                        if (rtf[i + 1] == '\\' && i + 4 < n && rtf[i + 2] == '\'')
                            i += 4;
                        else
                            ++i;
                    }
                }
            }
        } else if (c == '\r' || c == '\n') {
            // Line breaks in RTF source carry no meaning.
        } else if (!skip) {
            flush();
            out += QLatin1Char(c);
        }
    }
    // Escaped bytes at the very end have no later output to flush them.
    flush();
    return out;
}

} // namespace

bool TMVarsFiles::LoadRichText(QWidget* owner, const QString& fileName, QString& text)
{
    Q_UNUSED(owner);  // no hidden control is needed to read the text here
    QFile f(fileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        // The failure is reported to the user right here, and text keeps its old value.
        TMVarsMsg::ShowInfo(QStringLiteral("文件") + fileName + QStringLiteral("丢失！"));
        return false;
    }
    const QByteArray bytes = f.readAll();
    // The content decides, not the file extension: anything without the RTF signature is read as
    // plain text.
    if (bytes.startsWith("{\\rtf"))
        text = rtfToPlainText(bytes);
    else
        text = decodeFileBytes(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return true;
}

bool TMVarsFiles::ShellCopy(const QString& source, const QString& target)
{
    namespace fs = std::filesystem;
    if (source.isEmpty() || target.isEmpty())
        return false;
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    std::error_code ec;

    // A wildcard in the name part copies every match into the target folder.
    const QFileInfo si(source);
    if (si.fileName().contains(QLatin1Char('*')) || si.fileName().contains(QLatin1Char('?'))) {
        const QDir dir = si.absoluteDir();
        if (!dir.exists() || !QDir().mkpath(target))
            return false;
        // Each match is copied even after an earlier one failed, because the call stands before
        // "&& ok". The result is true only if all copies worked, and also when nothing matched.
        bool ok = true;
        const QStringList names = dir.entryList({si.fileName()}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names)
            ok = ShellCopy(dir.filePath(name), QDir(target).filePath(name)) && ok;
        return ok;
    }

    if (!si.exists())
        return false;
    // Both paths are made absolute because the checks below compare them as text.
    const QString src = si.absoluteFilePath();
    // With /b an existing folder, /a/x.txt copied to /b ends as /b/x.txt. A folder copied onto
    // itself keeps its target unchanged, so that the equality check below refuses it.
    QString dst = QFileInfo(target).absoluteFilePath();
    // Into an existing folder the source goes under its own name, as the shell does it.
    if (QFileInfo(dst).isDir() && !(si.isDir() && dst == src))
        dst = QDir(dst).filePath(si.fileName());
    if (dst == src)
        return false;
    // A folder copied into itself would never end.
    if (si.isDir() && (dst + QLatin1Char('/')).startsWith(src + QLatin1Char('/')))
        return false;
    // The copy does not make missing parent folders of the target by itself.
    const QString parent = QFileInfo(dst).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    // With an error code passed in, a file system failure comes back in ec and not as an
    // exception.
    fs::copy(fs::path(src.toStdString()), fs::path(dst.toStdString()), opts, ec);
    return !ec;
}

void TMVarsFiles::JoinPath(const QString& folder, const QString& name, QString& path)
{
    // path is left as it was for an empty folder, so the overload that returns a string gives an
    // empty one and not the bare name.
    if (folder.isEmpty())
        return;
    // Keep the folder's own separator style: "\" for a Windows-style folder, "/" otherwise.
    QChar sep = QLatin1Char('/');
    // Chosen before the end of the folder is stripped, while its own last separator can still be
    // seen. "C:" joined with "x" gives "C:\x", and "C:\a/" keeps the slash it ends in.
    if (isSep(folder.back()))
        sep = folder.back();
    else if (folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/')))
        sep = QLatin1Char('\\');
    else if (folder.size() == 2 && folder[1] == QLatin1Char(':'))
        sep = QLatin1Char('\\');
    QString f = folder;
    while (f.size() > 1 && isSep(f.back()))
        f.chop(1);
    if (f.size() == 1 && isSep(f[0]))
        f.clear();  // the root folder: the one separator comes below
    // Leading separators of the name go too, so "/a" and "/b" give "/a/b" with one separator
    // between them.
    QString n = name;
    while (!n.isEmpty() && isSep(n.front()))
        n.remove(0, 1);
    path = f + sep + n;
}

QString TMVarsFiles::JoinPath(const QString& folder, const QString& name)
{
    QString path;
    JoinPath(folder, name, path);
    return path;
}

// ---- system facts ----

QString TMVarsFiles::GetSysDir()
{
    // No Windows system folder here: a writable folder under the program's data folder.
    return ensuredFolder(programFolder() + QStringLiteral("/Data/sys"));
}

QString TMVarsFiles::GetWinDir() { return ensuredFolder(programFolder() + QStringLiteral("/Data")); }

void TMVarsFiles::SetOSFlag() { Setup.OSFlag = QLatin1Char('N'); }

QString TMVarsFiles::GetLocalIP()
{
    // With several network cards this is the first IPv4 address in Qt's list; the loopback address
    // is only the answer when there is no other.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QChar TMVarsFiles::PickDataDrive(QChar systemDrive, const std::function<bool(QChar)>& isFixedDrive)
{
    // Anything outside C to Z, also a drive A or B, is treated as C.
    QChar s = systemDrive.toUpper();
    if (s < QLatin1Char('C') || s > QLatin1Char('Z'))
        s = QLatin1Char('C');
    // Position counted from C = 1. From N (12) the loop tries only O (13); from O (13) on its
    // range would be empty, so the drive itself is returned at once.
    const int p = s.unicode() - 'C' + 1;
    if (p > 12)
        return s;
    // The upper end moves down as the start moves up: C tries D to Z, D tries E to Y. The first
    // fixed drive wins, and without a test function no drive counts as fixed.
    for (int i = p + 1; i <= 25 - p; ++i) {
        const QChar d(static_cast<char16_t>('C' + i - 1));
        if (isFixedDrive && isFixedDrive(d))
            return d;
    }
    return s;
}

QChar TMVarsFiles::PickDataDrive()
{
    // There are no drive letters here: the system drive counts as C and no other drive is a fixed
    // disk, so the result is always 'C'.
    return PickDataDrive(QLatin1Char('C'), [](QChar) { return false; });
}

bool TMVarsFiles::IsLocalServerName(const QString& serverName, const QString& computerName,
                               const QString& localIp)
{
    // An empty name is not local here, although IsEmbeddedServerName accepts it as the embedded
    // engine.
    const QString n = serverName.trimmed();
    if (n.isEmpty())
        return false;
    const QString host = n.section(QLatin1Char('\\'), 0, 0);       // before an instance name
    const QString fbHost = host.section(QLatin1Char('/'), 0, 0);    // before a Firebird port
    auto same = [](const QString& a, const QString& b) {
        return !a.isEmpty() && !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (const QString& h : {n, host, fbHost}) {
        if (same(h, QStringLiteral("(local)")) || same(h, computerName) || h == QLatin1String("127.0.0.1")
            || same(h, QStringLiteral("localhost")) || (!localIp.isEmpty() && h == localIp))
            return true;
    }
    return false;
}

bool TMVarsFiles::IsLocalServer()
{
    return IsLocalServerName(Setup.ServerName, QSysInfo::machineHostName(), Setup.LocalIP);
}

bool TMVarsFiles::IsProcessRunning(const QString& programName)
{
    // Only the file name counts, without regard to case, so a path may be passed in.
    const QString want = QFileInfo(programName).fileName().toUpper();
    if (want.isEmpty())
        return false;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        // Process folders in /proc have numeric names; the others hold system data.
        bool isPid = false;
        pid.toInt(&isPid);
        if (!isPid)
            continue;
        QFile cmd(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (cmd.open(QIODevice::ReadOnly)) {
            // Arguments are separated by NUL bytes and the first is the program as it was started,
            // often with its path. A process that ended since the listing simply fails to open and
            // is passed over.
            const QByteArray argv0 = cmd.readAll().split('\0').value(0);
            if (!argv0.isEmpty() && QFileInfo(QString::fromLocal8Bit(argv0)).fileName().toUpper() == want)
                return true;
        }
        // The short name helps where the command line is empty or names an interpreter. Linux cuts
        // it to 15 characters, so longer names can match only through the command line.
        QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly)
            && QString::fromLocal8Bit(comm.readAll().trimmed()).toUpper() == want)
            return true;
    }
    return false;
}

bool TMVarsFiles::DeleteSqlServerReg() { return false; }

void TMVarsFiles::GetFbServerDir(QString& dir)
{
    // The Firebird server's configuration folder of this system stands in for the folder named by
    // the ODBC data source.
    const QString d = QStringLiteral("/etc/firebird/3.0/");
    // dir stays unchanged if the folder is missing; GetFbAliasPath passes in an empty string and
    // takes that as "no server".
    if (QFileInfo(d).isDir())
        dir = d;
}

QString TMVarsFiles::FbAliasPathIn(const QString& serverDir, const QString& edition)
{
    const QString code = edition.toLower();
    // An empty code has to stop here, since every line contains the empty string and the first
    // alias would be taken.
    if (code.isEmpty())
        return {};
    QString text;
    if (!ReadTextFile(JoinPath(serverDir, QStringLiteral("databases.conf")), text))
        return {};
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The code may stand anywhere in the line, on either side of the equals sign, and the
        // first such line ends the search. For edition "ABC", "abc = /srv/abc.fdb" gives
        // "/srv/abc.fdb".
        if (line.contains(code)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        }
    }
    return {};
}

QString TMVarsFiles::GetFbAliasPath()
{
    QString dir;
    GetFbServerDir(dir);
    if (dir.isEmpty())
        return {};
    return FbAliasPathIn(dir, Setup.ExeName);
}

// ---- texts and SQL ----

QString TMVarsFiles::RemoveSpaces(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    return t;
}

QString TMVarsFiles::RemoveChar(const QString& text, QChar c)
{
    QString t = text;
    t.remove(c);
    return t;
}

QString TMVarsFiles::RemoveSqlChars(const QString& text)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("['(),]")));
    return t;
}

QString TMVarsFiles::ReplaceAllStr(const QString& text, const QString& oldText, const QString& newText)
{
    // An empty search text would match at every position and spread newText through the whole
    // string.
    if (oldText.isEmpty())
        return text;
    QString t = text;
    t.replace(oldText, newText, Qt::CaseSensitive);
    return t;
}

QString TMVarsFiles::ToSqlInList(const QString& list)
{
    QStringList quoted;
    for (const QString& part : list.split(QLatin1Char(','))) {
        // Empty parts vanish, so "a,,b" gives two quoted values, and a list of commas alone gives
        // an empty string. Spaces around a part are kept as part of the value.
        if (part.isEmpty())
            continue;
        // The one quoting routine: quotes doubled, a NUL (which would end the statement text) dropped.
        quoted << SQLLang.Quote(part);
    }
    return quoted.join(QLatin1Char(','));
}

// ---- other ----

void TMVarsFiles::CopyToClipboard(QWidget* window, const QString& text)
{
    Q_UNUSED(window);
    // The clipboard belongs to the GUI application object, so the pointer is tested before use.
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

QString TMVarsFiles::PasteFromClipboard(QWidget* window)
{
    Q_UNUSED(window);
    QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->text() : QString();
}

void TMVarsFiles::PasteFromClipboard(QWidget* window, QString& text) { text = PasteFromClipboard(window); }

bool TMVarsFiles::ConfirmOthersClosed()
{
    // Only an explicit "no" stops the caller; any other answer counts as consent.
    return TMVarsMsg::AskWarning(QStringLiteral("请先关闭其他计算机中使用的本软件，否则会出现数据错误！继续吗？")) != IDNO;
}

// Removes each entry with this key, and does nothing when there is none.
void TMVarsForms::RemoveOpenForm(const QString& key) { OpenForms.removeAll(key); }

namespace {
// The single way out to the desktop for documents, links and mail, so whatever outside() returns
// as its handler serves all the methods below.
bool openWithShell(const QString& pathOrAddress) { return outside()->openDocument(pathOrAddress); }
} // namespace

bool TMVarsFiles::OpenDocument(const QString& path) { return openWithShell(path); }

bool TMVarsFiles::OpenLink(const QString& address) { return openWithShell(address); }

bool TMVarsFiles::OpenMakerSite() { return openWithShell(MakerSite); }

// The mailto: prefix turns the bare address into a link that the desktop gives to the mail
// program.
bool TMVarsFiles::OpenMakerMail() { return openWithShell(QStringLiteral("mailto:") + MakerMail); }

bool TMVarsFiles::OpenUpdatePage() { return openWithShell(MakerUpdatePage); }
