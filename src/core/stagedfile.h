#pragma once
// Files written whole: a reader sees the old contents or the new, never a part.
#include <QByteArray>
#include <QString>
#include <thread>

// Writes bytes as the whole of fileName through a copy beside it that replaces the file once
// synced; a folder that may not be written into can still hold a writable file, written in place.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// A file's next contents written and synced to disk on a thread of its own while the caller waits
// for something else (a save's commit), then put in place by one rename with place(). Until then
// the file keeps its old contents; a staged file never placed is removed by the destructor.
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
    void finishWriting();

    QString m_fileName;
    QByteArray m_bytes;
    QByteArray m_copy;  // the staged copy's path, empty when none could be made
    std::thread m_writer;
    bool m_placed = false;
};
