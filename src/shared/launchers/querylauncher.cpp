#include "shared/launchers/querylauncher.h"

#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/hooks/shared.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"
#include "shared/query/tqueryform.h"

namespace shared {

namespace {

int& screenWidthOverride()
{
    static int width = 0;
    return width;
}

// The window of each key while it is open (a closed window clears itself).
QHash<QString, QPointer<QWidget>>& openWindows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

// What moves and changes state: the MDI frame of a child window, else the window itself.
QWidget* frameOf(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

void bringToFront(QWidget* window)
{
    QWidget* frame = frameOf(window);
    frame->show();
    frame->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        frame->activateWindow();
}

// Resumes the main window's painting however the set-up ends.
struct PaintLock {
    PaintLock() { DBVar->LockMainWindow(); }
    ~PaintLock() { DBVar->UnlockMainWindow(); }
};

} // namespace

int LauncherScreenWidth()
{
    if (screenWidthOverride() > 0)
        return screenWidthOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 800;
}

void SetLauncherScreenWidth(int width) { screenWidthOverride() = width; }

QWidget* OpenQueryForm(const QueryLaunch& launch, QWidget* caller)
{
    const bool keyed = !launch.key.isEmpty();
    if (keyed && MVars->OpenForms.contains(launch.key)) {
        if (QWidget* open = openWindows().value(launch.key)) {
            if (launch.restore)
                frameOf(open)->showNormal();
            bringToFront(open);
            return open;
        }
        // The key of a window that is gone would block the launcher for good.
        MVars->RemoveOpenForm(launch.key);
    }
    if (!launch.right.isEmpty() && !DBVar->HasRight(launch.right))
        return nullptr;
    MVars->NewFormTitle = launch.caption;

    QPointer<QWidget> window;
    {
        PaintLock lock;
        if (caller && caller != Main_F && launch.moveCaller) {
            QWidget* frame = frameOf(caller);
            if (!(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                frame->move(0, 0);
        }
        try {
            window = FormRegistry::create(launch.formClass, Main_F);
            if (!window) {
                TMVars::ShowInfo(launch.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
                return nullptr;
            }
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setProperty("openKey", launch.key);
            if (window->windowTitle().isEmpty())
                window->setWindowTitle(launch.caption);
            if (launch.extras)
                launch.extras(window);
            if (auto* query = qobject_cast<TQueryForm*>(window)) {
                // A query window sets itself up as an MDI child: function caption, its grids'
                // layouts (saved again when it closes), the form look and its column rules.
                query->PrepareMdiChild();
            } else {
                // The layout files are named after the current function's caption.
                DBVar->SetFuncCaption(launch.caption);
                for (const QString& name : launch.grids)
                    MVars->LoadGridLayout(window->findChild<TDataGrid*>(name));
                TMVars::SetupFormLook(window);
                if (launch.columnVisibility)
                    QMetaObject::invokeMethod(window, "ApplyColumnVisibility", Qt::DirectConnection);
            }
            QWidget* frame = window;
            if (Main_F)
                frame = Main_F->AddChildForm(window);
            else
                window->setWindowFlag(Qt::Window);
            const int screenWidth = LauncherScreenWidth();
            frame->resize(screenWidth - 2, frame->height());
            if (screenWidth == 800)
                frame->showMaximized();
            else
                frame->showNormal();
        } catch (const std::exception& e) {
            if (window)
                delete frameOf(window);  // the MDI frame takes its window along
            TMVars::ShowError(QString::fromLocal8Bit(e.what()));
            return nullptr;
        }
        if (keyed) {
            openWindows().insert(launch.key, window);
            MVars->OpenForms.append(launch.key);
            // However the window goes, its key goes with it, so the next call opens it anew.
            QObject::connect(window, &QObject::destroyed, [key = launch.key] {
                if (MVars)
                    MVars->RemoveOpenForm(key);
            });
        }
    }
    bringToFront(window);
    return window;
}

namespace {
// A row of the table: key, right, caption and window class; the rest as most launchers have it.
QueryLaunch row(const char* key, const char* right, const QString& caption, const char* formClass)
{
    QueryLaunch r;
    r.key = QString::fromLatin1(key);
    r.right = QString::fromLatin1(right);
    r.caption = caption;
    r.formClass = QString::fromLatin1(formClass);
    return r;
}

const QueryLaunch kQrycComUnit = row("QrycComUnit_F", "CE", QStringLiteral("单位信息查询"), "TQrycComUnit_F");
const QueryLaunch kStuffQry = row("StuffQry_F", "CK", QStringLiteral("员工查询"), "TStuffQry_F");
} // namespace

void OpenQrycComUnit(QWidget* caller) { OpenQueryForm(kQrycComUnit, caller); }
void OpenStuffQry(QWidget* caller) { OpenQueryForm(kStuffQry, caller); }

void registerLaunchers()
{
    hooks::shared::OpenQrycComUnit.set([] { OpenQrycComUnit(); });
    hooks::shared::OpenStuffQry.set([] { OpenStuffQry(); });
}

} // namespace shared
