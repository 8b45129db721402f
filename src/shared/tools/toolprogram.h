#pragma once
// Starting an outside program (the desktop calculator, the voice program) from the tools.

#include <QString>
#include <QStringList>

namespace shared {

// Starts the program detached with its argument list (never through a shell); false when it
// could not be started.
// Stand-in until core's seam for outside programs is in place; both tools call only this.
bool StartToolProgram(const QString& program, const QStringList& arguments);

} // namespace shared
