#pragma once
// Files written whole: a reader sees the old contents or the new, never a part.
#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// Writes bytes as the whole of fileName through a copy beside it that replaces the file once
// synced; a folder that may not be written into can still hold a writable file, written in place.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// A file's next contents written and synced to disk on a thread of its own while the caller waits
// for something else (a save's commit), then put in place by one rename with place(). Until then
// the file keeps its old contents; a staged file never placed leaves nothing behind.
// The copy has no name until it is placed, so nothing is left behind after a crash. The thread
// also keeps the old contents open until the rename: the rename itself then frees nothing, and
// freeing the old blocks costs the caller no wait (the destructor waits for it, so keep the
// object a while after placing it).
class StagedFile {
public:
    StagedFile(const QString& fileName, const QByteArray& bytes);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Waits for the write and puts the new contents in place (written whole when no copy could
    // be staged beside the file); false when neither worked.
    bool place();

private:
    enum class Outcome { Open, Placed, Dropped };
    void decide(Outcome outcome);

    QString m_fileName;
    QByteArray m_bytes;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_written = false;  // the thread is done with the copy (made or not)
    int m_copyFd = -1;       // the staged copy (a file without a name yet), -1 when none could be made
    Outcome m_outcome = Outcome::Open;
    bool m_placed = false;
    std::thread m_writer;
};
