#pragma once
// What the set-up program's tests share: a temporary home folder (launchers land there), a source
// folder laid out by tools/layout-edition.sh as the package lays it out, the payload the install
// rules make, and a server control that records.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "installer/servercontrol.h"
#include "installer/steps.h"

namespace installer_test {

// HOME points into a temporary folder for the life of the object; the XDG folders follow it.
class TempHome {
public:
    TempHome()
    {
        m_keepHome = qgetenv("HOME");
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            m_keepXdg << qgetenv(v);
            qunsetenv(v);
        }
        qputenv("HOME", m_dir.path().toLocal8Bit());
    }
    ~TempHome()
    {
        qputenv("HOME", m_keepHome);
        int i = 0;
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            if (!m_keepXdg.at(i).isEmpty())
                qputenv(v, m_keepXdg.at(i));
            ++i;
        }
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_keepHome;
    QList<QByteArray> m_keepXdg;
};

inline int runTool(const QString& program, const QStringList& args, QString* out = nullptr,
                   const QStringList& env = {})
{
    QProcess p;
    if (!env.isEmpty()) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& kv : env)
            e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(e);
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000))
        return -1;
    if (out)
        *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A package-like source folder: lib/FB_<code> laid out by the real script, its program a link to
// the built program, "Setup_" + code a link to the built set-up program, optional "gsp" and "snd" beside it.
class SourceFolder {
public:
    explicit SourceFolder(const QString& code = QStringLiteral("pradomi"), bool withOptional = true)
    {
        const QString lib = path();
        QFile::link(QStringLiteral(PRADOMI_PROGRAM), lib + QStringLiteral("pradomi"));
        QFile::link(QStringLiteral(PRADOMI_SETUP), lib + QStringLiteral("Setup_") + code);
        runTool(QStringLiteral("bash"), {QStringLiteral(PRADOMI_SOURCE_DIR "/tools/layout-edition.sh"), lib, code,
                                         QStringLiteral("../pradomi"), QStringLiteral("link")});
        if (withOptional)
            for (const QString& d : {QStringLiteral("gsp"), QStringLiteral("snd")}) {
                QDir().mkpath(lib + d);
                QFile f(lib + d + QStringLiteral("/readme.txt"));
                f.open(QIODevice::WriteOnly);
                f.write(d.toUtf8());
            }
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    // Appends lines to the shipped "APara.ini" of an edition.
    void addSettings(const QString& code, const QString& lines) const
    {
        QFile f(path() + QStringLiteral("FB_") + code + QStringLiteral("/APara.ini"));
        f.open(QIODevice::Append);
        f.write(lines.toUtf8());
    }

private:
    QTemporaryDir m_dir;
};

// The payload of the install rules, installed once per test program under a temporary root.
inline QString Payload()
{
    static QTemporaryDir root;
    static QString lib;
    if (lib.isEmpty()) {
        QString out;
        const int rc = runTool(QStringLiteral(PRADOMI_CMAKE), {QStringLiteral("--install"), QStringLiteral(PRADOMI_BINARY_DIR),
                                                               QStringLiteral("--prefix"), root.path() + QStringLiteral("/usr")},
                               &out);
        if (rc != 0)
            qWarning("install rules failed: %s", qPrintable(out));
        lib = root.path() + QStringLiteral("/usr/lib/pradomi/");
    }
    return lib;
}

// Records the server commands and answers as told.
class FakeServer : public installer::ServerControl {
public:
    FakeServer() { m_previous = installer::setServerControl(this); }
    ~FakeServer() override { installer::setServerControl(m_previous); }
    bool stopServer(const QString& command) override
    {
        calls << QStringLiteral("stop ") + command;
        return stopOk;
    }
    bool startServer(const QString& command) override
    {
        calls << QStringLiteral("start ") + command;
        return startOk;
    }
    QStringList calls;
    bool stopOk = true;
    bool startOk = true;

private:
    installer::ServerControl* m_previous = nullptr;
};

// Step texts and bar, as the windows would show them, without pauses.
class RecordingView : public installer::IStepView {
public:
    void StepProgress(int n) override
    {
        if (position < 99)
            position = qMin(100, position + n);
    }
    void ShowHint(const QString& text) override { hints << text; }
    void Pause() override { ++pauses; }
    int position = 0;
    int pauses = 0;
    QStringList hints;
};

inline QString readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// desktop-file-validate's complaints about a file; empty when it accepts it.
inline QString validateDesktopFile(const QString& file)
{
    QString out;
    const int rc = runTool(QStringLiteral("desktop-file-validate"), {file}, &out);
    return rc == 0 ? out.trimmed() : QStringLiteral("rc %1: %2").arg(rc).arg(out);
}

}  // namespace installer_test
