/*
 * Hands the launch to Qt; the started process outlives this program.
 */
#include "shared/tools/toolprogram.h"

#include <QProcess>

namespace shared {

bool StartToolProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace shared
