// The set-up program: installs the edition its name ("Setup_" + code) names under a root folder of
// the user's, or, started with --uninstall, takes its launchers off again.
//   Setup_<code>                              the windows
//   Setup_<code> --uninstall                  the "卸载" launcher's command
//   installer --editions                      the edition codes, one a line
//   installer --package-entries <dir> <lib>   the package's menu entries (at packing time)
// PRADOMI_SETUP_PAUSE_MS sets the pause between the server steps (1000 by default).

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include "core/startedpath.h"
#include "core/startup.h"
#include "installer/editions.h"
#include "installer/launchers.h"
#include "installer/windows.h"

int main(int argc, char* argv[])
{
    const QString started = StartedProgramPath(argc > 0 ? argv[0] : nullptr);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.value(0) == QLatin1String("--editions")) {
        QCoreApplication app(argc, argv);
        QTextStream(stdout) << installer::EditionCodes().join(QLatin1Char('\n')) << '\n';
        return 0;
    }
    if (args.value(0) == QLatin1String("--package-entries")) {
        QCoreApplication app(argc, argv);
        return args.size() == 3 && installer::WritePackageEntries(args.at(1), args.at(2)) ? 0 : 1;
    }

    QApplication app(argc, argv);
    InstallQtTranslation();
    if (args.value(0) == QLatin1String("--uninstall"))
        return installer::Uninstall() ? 0 : 1;

    installer::TMain_F main(started);
    bool ok = false;
    const int pause = qEnvironmentVariableIntValue("PRADOMI_SETUP_PAUSE_MS", &ok);
    if (ok)
        main.setup().PauseMs = pause;
    main.show();
    return QApplication::exec();
}
