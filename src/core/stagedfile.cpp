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

// The bytes written into a new file beside target and synced; its path, or empty. A target that
// is not a plain file of its own (missing, or a link to one elsewhere) is written whole when it is
// placed, as any other file.
QByteArray writeCopy(const QByteArray& target, const QByteArray& bytes)
{
    // The copy takes the file's own permissions (mkstemp makes it readable by its owner alone).
    struct stat old {};
    if (::lstat(target.constData(), &old) != 0 || !S_ISREG(old.st_mode))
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
    m_writer = std::thread([this, target] {
        const QByteArray copy = writeCopy(target, m_bytes);
        // The old contents under a second name: the rename then only swaps names.
        QByteArray hold = copy.isEmpty() ? QByteArray() : copy + '~';
        if (!hold.isEmpty() && ::link(target.constData(), hold.constData()) != 0)
            hold.clear();
        std::unique_lock lock(m_mutex);
        m_copy = copy;
        m_written = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_outcome != Outcome::Open; });
        const bool dropped = m_outcome == Outcome::Dropped;
        lock.unlock();
        if (!hold.isEmpty())
            ::unlink(hold.constData());
        if (dropped && !copy.isEmpty())
            ::unlink(copy.constData());
    });
}

StagedFile::~StagedFile()
{
    decide(Outcome::Dropped);
    if (m_writer.joinable())
        m_writer.join();
}

void StagedFile::decide(Outcome outcome)
{
    std::lock_guard lock(m_mutex);
    if (m_outcome == Outcome::Open) {
        m_outcome = outcome;
        m_changed.notify_all();
    }
}

bool StagedFile::place()
{
    if (m_placed)
        return true;
    QByteArray copy;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_written; });
        copy = m_copy;
    }
    if (!copy.isEmpty() && ::rename(copy.constData(), QFile::encodeName(m_fileName).constData()) == 0) {
        decide(Outcome::Placed);
        m_placed = true;
        return true;
    }
    decide(Outcome::Dropped);  // the copy, if any, goes
    m_placed = WriteWholeFile(m_fileName, m_bytes);
    return m_placed;
}

#else

// Elsewhere the file is written whole when it is placed.
StagedFile::StagedFile(const QString& fileName, const QByteArray& bytes) : m_fileName(fileName), m_bytes(bytes) {}
StagedFile::~StagedFile() = default;
void StagedFile::decide(Outcome) {}

bool StagedFile::place()
{
    if (!m_placed)
        m_placed = WriteWholeFile(m_fileName, m_bytes);
    return m_placed;
}

#endif
