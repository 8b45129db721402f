#pragma once
// Launchers: desktop entry files on the user's desktop and in the applications menu, the menu's
// group folder "Zelquin软件(Lumaq系列)" holding each edition and "卸载". Every launcher the set-up
// program writes carries the key X-Zelquin-Setup, by which "卸载" finds them again.

#include <QString>
#include <QStringList>

namespace installer {

QString DesktopFolder();
QString MenuGroupFolder();

struct Launcher {
    QString name;
    QString comment;        // empty: none
    QString program;        // started as written (a link keeps its name)
    QStringList arguments;
    QString workingFolder;  // empty: none
};

// The desktop entry's text.
QString DesktopEntryText(const Launcher& launcher);
// Writes the launcher file (folders made); a missing program is reported as program + "文件丢失！"
// and writes nothing. False when nothing was written.
bool CreateLauncher(const Launcher& launcher, const QString& file);
// "卸载": removes the launchers the set-up program wrote (desktop and menu) and the menu group when
// it is left empty; the installed folders and their data stay. Returns how many were removed.
int RemoveLaunchers();
// The "卸载" launcher's command: asks, removes the launchers and says what stays. False when answered No.
bool Uninstall();
// The package's menu entries, one per "Setup_" + code link in libDir, written into folder.
bool WritePackageEntries(const QString& folder, const QString& libDir);

}  // namespace installer
