#include "core/startup.h"

#include <exception>

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include "core/globals.h"
#include "core/msghost.h"
#include "core/tdbvar.h"
#include "core/startreport.h"
#include "core/tdm_f.h"
#include "core/tgscriptvar.h"
#include "core/tlog_f.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"
#include "core/termsignals.h"
#include "core/tstartbmp_f.h"
#include "core/tzlvar.h"

namespace {

void showStartupMessage(MsgKind kind, const QString& text)
{
    if (MVars) {
        if (kind == MsgKind::Error)
            MVars->ShowError(text);
        else
            MVars->ShowInfo(text);
    } else {
        messageHost()->messageBox(kind, kind == MsgKind::Error ? QStringLiteral("出错") : QStringLiteral("提示"),
                                  text);
    }
}

// The modal login window; a successful login creates the main window.
QDialog* createLoginWindow() { return MVars && DBVar ? new Tlog_F : nullptr; }

// The main window created by a successful login, when there is one.
QWidget* mainWindow() { return Main_F; }

// An exit from inside the event loop (the display went away) lets go of the database file.
void closeDatabaseAtOnce()
{
    if (MVars)
        MVars->CloseDatabaseSession();
}

} // namespace

bool InstallQtTranslation()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

int RunStartup()
{
    InstallQtTranslation();
    SetAppTitle(QStringLiteral("诊所管理系统"));
    InstallTerminationSignals();
    SetEndAtOnceCleanup(&closeDatabaseAtOnce);

    auto* splash = new TStartBmp_F;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // A failure escaping the data module's create handler is shown with its own text; start-up
    // goes on to the login window, which shows the connection state.
    TDM_F* dm = nullptr;
    try {
        dm = new TDM_F(qApp);
    } catch (const std::exception& e) {
        showStartupMessage(MsgKind::Error, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showStartupMessage(MsgKind::Error, QStringLiteral("启动时发生未知错误"));
    }
    if (!dm) {
        // The half-built module took its service objects with it.
        MVars = nullptr;
        DBVar = nullptr;
        ZlVar = nullptr;
        GScriptVar = nullptr;
        DM_F = nullptr;
    }
    const bool terminated = dm && dm->terminateRequested();

    QPointer<QDialog> login = terminated || TerminationRequested() ? nullptr : createLoginWindow();
    splash->hide();
    if (login) {
        ReportWhenShown(login);
        try {
            login->exec();
        } catch (...) {
            // Swallowed: the program ends below unless the main window already exists.
        }
    }
    delete splash;
    delete login.data();

    int rc = terminated ? 1 : 0;
    if (!terminated && mainWindow() && !TerminationRequested()) {
        ReportWhenShown(mainWindow(), "main window shown");
        rc = QApplication::exec();
    }
    if (TerminationRequested()) {
        // Ended by SIGTERM or SIGINT: the windows close without their questions.
        delete mainWindow();
        rc = 0;
    }
    delete dm;
    MarkOrderlyEnd();
    return rc;
}
