#pragma once
// An outside-program seam that records instead of starting anything. Install one for the life of a
// test; the seam in force before comes back when it goes.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/outside.h"

class RecordingOutside : public IOutside {
public:
    RecordingOutside();
    ~RecordingOutside() override;

    struct Started {
        QString program;
        QStringList arguments;
    };
    QStringList opened;
    QStringList printed;
    QList<Started> started;
    int restarts = 0;
    // What the calls answer.
    bool succeed = true;

    bool openDocument(const QString& pathOrAddress) override;
    bool printFile(const QString& file) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool restartProgram() override;

private:
    IOutside* m_previous = nullptr;
};
