#include "core/stagedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A file without a name in folder holding bytes, synced, with the given permissions; -1 when none
// can be made there.
int writeCopy(const QByteArray& folder, mode_t mode, const QByteArray& bytes)
{
#if defined(O_TMPFILE)
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fdatasync(fd) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    Q_UNUSED(folder);
    Q_UNUSED(mode);
    Q_UNUSED(bytes);
    return -1;
#endif
}

}  // namespace

StagedFile::StagedFile(const QString& fileName, const QByteArray& bytes) : m_fileName(fileName), m_bytes(bytes)
{
    const QByteArray target = QFile::encodeName(fileName);
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    m_writer = std::thread([this, target, folder] {
        // Only a plain file of its own is staged: a missing target, or a link to a file elsewhere,
        // is written whole when it is placed, as any other file. Its old contents stay open until
        // the new ones are in place: the rename then only swaps names, and the old blocks are
        // freed here when they are closed.
        struct stat st {};
        int old = -1;
        int copy = -1;
        if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            old = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            copy = writeCopy(folder, st.st_mode & 07777, m_bytes);
        }
        std::unique_lock lock(m_mutex);
        m_copyFd = copy;
        m_written = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_outcome != Outcome::Open; });
        lock.unlock();
        if (copy >= 0)
            ::close(copy);  // placed, it has its name; dropped, it goes without one
        if (old >= 0)
            ::close(old);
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
    int copy = -1;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_written; });
        copy = m_copyFd;
    }
    if (copy >= 0) {
        // The copy gets a passing name beside the file and takes the file's place under it.
        const QByteArray target = QFile::encodeName(m_fileName);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(copy);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QByteArray name =
                target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST)
                    continue;
                break;
            }
            if (::rename(name.constData(), target.constData()) == 0) {
                decide(Outcome::Placed);
                m_placed = true;
                return true;
            }
            ::unlink(name.constData());
            break;
        }
    }
    decide(Outcome::Dropped);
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
