#include "core/stagedfile.h"

#include <QFile>
#include <QSaveFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool WriteWholeFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile f(fileName);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

#if defined(Q_OS_UNIX)

namespace {

// The bytes written into a new file beside target and synced; its path, or empty.
QByteArray writeCopy(const QByteArray& target, const QByteArray& bytes)
{
    // The copy takes the file's own permissions (mkstemp makes it readable by its owner alone); a
    // file that does not exist yet is made when it is placed, as any other new file.
    struct stat old {};
    if (::stat(target.constData(), &old) != 0)
        return {};
    QByteArray path = target + ".XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return {};
    bool ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ok && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(path.constData());
        return {};
    }
    return path;
}

}  // namespace

StagedFile::StagedFile(const QString& fileName, const QByteArray& bytes) : m_fileName(fileName), m_bytes(bytes)
{
    const QByteArray target = QFile::encodeName(fileName);
    m_writer = std::thread([this, target] { m_copy = writeCopy(target, m_bytes); });
}

StagedFile::~StagedFile()
{
    finishWriting();
    if (!m_placed && !m_copy.isEmpty())
        ::unlink(m_copy.constData());
}

void StagedFile::finishWriting()
{
    if (m_writer.joinable())
        m_writer.join();
}

bool StagedFile::place()
{
    finishWriting();
    if (m_placed)
        return true;
    if (!m_copy.isEmpty()) {
        if (::rename(m_copy.constData(), QFile::encodeName(m_fileName).constData()) == 0) {
            m_placed = true;
            return true;
        }
        ::unlink(m_copy.constData());
        m_copy.clear();
    }
    m_placed = WriteWholeFile(m_fileName, m_bytes);
    return m_placed;
}

#else

// Elsewhere the file is written whole when it is placed.
StagedFile::StagedFile(const QString& fileName, const QByteArray& bytes) : m_fileName(fileName), m_bytes(bytes) {}
StagedFile::~StagedFile() = default;
void StagedFile::finishWriting() {}

bool StagedFile::place()
{
    if (!m_placed)
        m_placed = WriteWholeFile(m_fileName, m_bytes);
    return m_placed;
}

#endif
