/*
 * Puts itself in as the global outside seam and answers each call with succeed after noting its
 * arguments.
 */
#include "support/recordingoutside.h"

RecordingOutside::RecordingOutside() : m_previous(setOutside(this)) {}

// Nested recorders must go in reverse order, or a destroyed one becomes the seam again.
RecordingOutside::~RecordingOutside() { setOutside(m_previous); }

bool RecordingOutside::openDocument(const QString& pathOrAddress)
{
    opened << pathOrAddress;
    return succeed;
}

bool RecordingOutside::printFile(const QString& file)
{
    printed << file;
    return succeed;
}

bool RecordingOutside::startProgram(const QString& program, const QStringList& arguments)
{
    started.append({program, arguments});
    return succeed;
}

bool RecordingOutside::restartProgram()
{
    ++restarts;
    return succeed;
}
