#pragma once
// A temporary program folder laid out as the installer lays it: the executable's name (the edition
// code), "APara.ini", the edition connection file and the data folder. The program path points
// into it for the life of the object; the application title it found comes back with it (each data
// module adds to the title, temporary folders are named after it, and the engine's monitoring
// tables fail on a database path over 255 bytes).

#include <QString>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    struct Options {
        QString edition = QStringLiteral("pradomi");
        bool withAPara = true;
        bool withConnectionFile = true;
        QString dbType = QStringLiteral("FB");
        QString unit = QStringLiteral("1");
        QString server = QStringLiteral("127.0.0.1");
        QString dbName = QStringLiteral("pradomi");
    };
    TempProgramFolder();
    explicit TempProgramFolder(const Options& options);
    ~TempProgramFolder();

    QString path() const;                   // the program folder, with trailing "/"
    QString file(const QString& name) const; // path() + name
    QString dataPath() const { return file(QStringLiteral("Data/")); }

    // Writes a file in the program folder as bytes (for GBK or damaged files).
    void writeBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_previousProgram;
    QString m_previousTitle;
};
