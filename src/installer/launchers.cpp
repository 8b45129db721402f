/*
 * Turns a Launcher into desktop entry text, writes it to disk and later finds the written files
 * again for removal. DesktopEntryText puts a marker line into every entry; removal deletes only
 * files that contain it, whatever their name. WritePackageEntries shares the same text but strips
 * the marker, which keeps package entries out of reach of RemoveLaunchers.
 */
#include "installer/launchers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/msghost.h"
#include "installer/editions.h"
#include "installer/setupvars.h"

namespace installer {
namespace {

// Written by DesktopEntryText and searched for by isOurs. If this text changes, launchers already
// on a user's desktop are no longer recognised and stay behind on removal.
const QLatin1String kMarker("X-Zelquin-Setup=true");

// One argument of Exec: quoted, with the characters the quoting reserves escaped, and a percent
// sign doubled (it starts a field code otherwise).
QString execArgument(const QString& arg)
{
    QString q;
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\');
        q += c;
    }
    q.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A value of a string key: backslashes and line breaks escaped.
QString entryValue(const QString& value)
{
    QString v = value;
    // Backslashes go first; done later, this would double the backslashes that the other
    // replacements insert.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    v.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    v.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return v;
}

// A launcher on the user's desktop is trusted only when it may be run; a package's entry is plain.
bool writeFile(const QString& file, const QString& text, bool runnable)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so a failure leaves an
    // earlier launcher intact. A failed write also makes commit return false, which is why write
    // itself is not checked.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text.toUtf8());
    if (!out.commit())
        return false;
    if (runnable)
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return true;
}

// A file that cannot be opened counts as foreign and is therefore left alone.
bool isOurs(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray(kMarker.data(), kMarker.size()));
}

// Looks only at ".desktop" files directly in the folder. A folder that does not exist lists
// nothing and gives 0, and a file that could not be deleted is not counted.
int removeOurs(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
        const QString file = dir.filePath(name);
        if (isOurs(file) && QFile::remove(file))
            ++removed;
    }
    return removed;
}

}  // namespace

QString DesktopFolder() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

QString MenuGroupFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + QStringLiteral("/Zelquin软件(Lumaq系列)");
}

QString DesktopEntryText(const Launcher& l)
{
    QStringList exec{execArgument(l.program)};
    for (const QString& a : l.arguments)
        exec << execArgument(a);
    QString t = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    t += QStringLiteral("Name=") + entryValue(l.name) + QLatin1Char('\n');
    if (!l.comment.isEmpty())
        t += QStringLiteral("Comment=") + entryValue(l.comment) + QLatin1Char('\n');
    // Two layers of escaping, in this order: execArgument quotes for the command line, then
    // entryValue escapes the result as a string value. The argument a$b becomes "a\$b" and stands
    // in the file as "a\\$b"; reading undoes the layers in reverse.
    t += QStringLiteral("Exec=") + entryValue(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    if (!l.workingFolder.isEmpty())
        t += QStringLiteral("Path=") + entryValue(l.workingFolder) + QLatin1Char('\n');
    t += QStringLiteral("Terminal=false\nCategories=Office;\n") + kMarker + QLatin1Char('\n');
    return t;
}

bool CreateLauncher(const Launcher& launcher, const QString& file)
{
    // The existence check follows links, so a link whose target is gone is reported as missing
    // too.
    if (!QFileInfo::exists(launcher.program)) {
        TMVars::ShowInfo(launcher.program + QStringLiteral("文件丢失！"));
        return false;
    }
    return writeFile(file, DesktopEntryText(launcher), true);
}

int RemoveLaunchers()
{
    const QString group = MenuGroupFolder();
    const int removed = removeOurs(DesktopFolder()) + removeOurs(group);
    QDir().rmdir(group);  // only when empty
    return removed;
}

bool Uninstall()
{
    if (TMVars::AskYesNo(QStringLiteral("要删除Zelquin软件(Lumaq系列)在桌面和菜单中的快捷方式吗？\r\n程序文件夹和其中的数据将保留。")) != IDYES)
        return false;
    const int removed = RemoveLaunchers();
    TMVars::ShowInfo(QStringLiteral("卸载完毕：已删除") + QString::number(removed) + QStringLiteral("个快捷方式，程序文件夹和数据已保留。"));
    return true;
}

bool WritePackageEntries(const QString& folder, const QString& libDir)
{
    bool ok = true;
    for (const QString& code : EditionCodes()) {
        Launcher l;
        l.name = QStringLiteral("安装Lumaq") + EditionNameOf(code);
        l.comment = QStringLiteral("Zelquin软件【Lumaq系列】《") + EditionNameOf(code) + QStringLiteral("系统》安装");
        // The entry is written without CreateLauncher's existence check, so the program link need
        // not be in libDir at this moment.
        l.program = libDir + QStringLiteral("/Setup_") + code;
        QString text = DesktopEntryText(l);
        // The package's entries are the package's own: "卸载" leaves them.
        text.remove(kMarker + QLatin1Char('\n'));
        // writeFile stands before "&& ok" so that it runs for every edition; the other way round,
        // the first failure would skip all later entries.
        ok = writeFile(folder + QStringLiteral("/pradomi-setup-") + code + QStringLiteral(".desktop"), text, false) && ok;
    }
    return ok;
}

}  // namespace installer
