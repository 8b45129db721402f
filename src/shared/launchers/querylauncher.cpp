/*
 * Opens query windows by declared rows and keeps one live window for each non-empty key. A
 * launcher routine looks its row up by name, builds the launch at that moment and hands it to
 * OpenQueryForm, which fronts an open window or makes, sizes, sets up and shows a new one. The
 * row's extras callback is called at the stages of that set-up and adjusts the window through
 * SetControlShown and ControlShown. Two shared records must agree for reuse: the keys in
 * TMVarsForms::OpenForms and the guarded pointers in openWindows(). Rows have to be declared
 * before a launcher runs, which registerLaunchers does for the ones listed here.
 */
#include "shared/launchers/querylauncher.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <cmath>
#include <tuple>
#include <utility>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/hooks/shared.h"
#include "core/missingname.h"
#include "core/placeholderform.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/shell.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/declarations.h"
#include "shared/query/tqueryform.h"

namespace shared {

namespace {

// Returned by reference so that the setter writes straight into the static; a value of 0 or less
// means that no width is forced.
int& screenWidthOverride()
{
    static int width = 0;
    return width;
}

// The window of each key while it is open (a closed window clears itself).
QHash<QString, QPointer<QWidget>>& openWindows()
{
    // Entries are not removed when a window goes. The QPointer turns null instead, so a lookup
    // gives null both for an unknown key and for a dead window, and the next opening overwrites
    // the entry.
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

// What moves and changes state: the MDI frame of a child window, else the window itself.
QWidget* frameOf(QWidget* window)
{
    // The test looks at the direct parent, so it holds once the shell has put the window into a
    // subwindow; before that the window counts as its own frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

// Works on the frame, since raising the inner widget would only reorder it within its own
// subwindow. An MDI child is activated through its area; a frame without one is activated as an
// ordinary top-level window.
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
    // Lock and unlock are tied to the scope, so an early return or an exception in OpenQueryForm
    // still gives the unlock that matches the lock.
    PaintLock() { TDBVarOpLog::LockMainWindow(); }
    ~PaintLock() { TDBVarOpLog::UnlockMainWindow(); }
};

} // namespace

int LauncherScreenWidth()
{
    if (screenWidthOverride() > 0)
        return screenWidthOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the width is 800, the same width at which OpenQueryForm maximises the new
    // frame.
    return screen ? screen->size().width() : 800;
}

void SetLauncherScreenWidth(int width) { screenWidthOverride() = width; }

namespace {
// A method a registered window lacks; a placeholder of an absent module has none to call.
void reportMissingMethod(QWidget* window, const QString& name)
{
    if (!qobject_cast<TPlaceholderForm*>(window))
        ReportMissingName(QString::fromLatin1(window->metaObject()->className()), QStringLiteral("method"), name);
}
} // namespace

// Goes through reuse, right check, then one of two branches: modal (shown, freed, nullptr
// returned) or MDI child (registered under its key and returned). The stages reach the extras in
// the same order in both branches: Created, Styled, Looked, Columns. A reused window goes through
// none of them.
QWidget* OpenQueryForm(const QueryLaunch& launch, QWidget* caller)
{
    // A modal launch ignores its key, because its window is gone again before this function
    // returns.
    const bool keyed = !launch.key.isEmpty() && !launch.modal;
    if (keyed && TMVarsForms::OpenForms.contains(launch.key)) {
        if (QWidget* open = openWindows().value(launch.key)) {
            // Done before fronting, so a minimised or maximised frame is back at normal size when
            // it is raised. With restore off the frame keeps its state.
            if (launch.restore)
                frameOf(open)->showNormal();
            bringToFront(open);
            return open;
        }
        // The key of a window that is gone would block the launcher for good.
        TMVarsForms::RemoveOpenForm(launch.key);
    }
    // Stands before the modal branch, so modal launches are checked too. A refusal returns without
    // a message from here and before any shared title is changed.
    if (!launch.right.isEmpty() && !TDBVarUnit::HasRight(launch.right))
        return nullptr;
    // Set before either branch creates the window, so code that runs during creation already finds
    // the new caption there.
    TMVarsForms::NewFormTitle = launch.caption;

    // Layouts, form look and column rules: the same for every way of showing.
    auto setUp = [&launch](QWidget* window) {
        // Null for a placeholder or for a window of another base class; those take the by-name
        // paths below, while a TQueryForm does the same work through its own methods.
        auto* query = qobject_cast<TQueryForm*>(window);
        // The layout files are named after the current function's caption.
        TDBVarOpLog::SetFuncCaption(launch.caption);
        if (query)
            query->LoadLayouts(launch.grids);  // saved again when it closes
        else
            for (const QString& name : launch.grids)
                TMVarsGrid::LoadGridLayout(window->findChild<TDataGrid*>(name));
        TMVarsForms::SetupFormLook(window);
        if (launch.extras)
            launch.extras(window, LaunchStage::Looked);
        if (launch.columnVisibility) {
            // The direct connection runs the method at once, so the column rules are finished
            // before the Columns stage. For other windows the method must be invokable by Qt's
            // meta-object system; a false result means the call could not be made, and it is
            // reported.
            if (query)
                query->ApplyColumnVisibility();
            else if (!QMetaObject::invokeMethod(window, "ApplyColumnVisibility", Qt::DirectConnection))
                reportMissingMethod(window, QStringLiteral("ApplyColumnVisibility"));
        }
        if (launch.extras)
            launch.extras(window, LaunchStage::Columns);
    };

    if (launch.modal) {
        // The window has no parent here, so this function owns it. The QPointer goes null if the
        // window deletes itself while it runs, and the delete after the try block then does
        // nothing.
        QPointer<QWidget> window;
        try {
            window = FormRegistry::create(launch.formClass, nullptr);
            if (!window) {
                TMVarsMsg::ShowInfo(launch.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
                return nullptr;
            }
            // The row's caption fills in an empty title only; a title that the window set for
            // itself stays.
            if (window->windowTitle().isEmpty())
                window->setWindowTitle(launch.caption);
            if (launch.extras) {
                // There is no frame to size or style, so the two stages follow each other
                // directly. Both are still sent, so extras written for an MDI child also work in a
                // modal launch.
                launch.extras(window, LaunchStage::Created);
                launch.extras(window, LaunchStage::Styled);
            }
            setUp(window);
            FormRegistry::runModal(window);
        } catch (const std::exception& e) {
            TMVarsMsg::ShowError(QString::fromLocal8Bit(e.what()));
        }
        // Placed after the catch so that a window whose set-up threw is freed as well as one that
        // ran to its end.
        delete window;
        return nullptr;
    }

    QPointer<QWidget> window;
    QWidget* frame = nullptr;
    {
        // The lock covers creation, layouts and registration, and its block ends before the frame
        // is shown, so the main window paints again by the time the finished window appears.
        PaintLock lock;
        if (caller && caller != shell()->hostWindow() && launch.moveCaller) {
            QWidget* callerFrame = frameOf(caller);
            // A maximised or minimised caller is left where it is; just a frame in normal state is
            // moved to the corner.
            if (!(callerFrame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                callerFrame->move(0, 0);
        }
        try {
            window = FormRegistry::create(launch.formClass, shell()->hostWindow());
            if (!window) {
                TMVarsMsg::ShowInfo(launch.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
                return nullptr;
            }
            // Closing must destroy the window, not hide it: the destroyed handler below and the
            // null QPointer in openWindows() are what free the key for the next opening.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setProperty("openKey", launch.key);
            if (window->windowTitle().isEmpty())
                window->setWindowTitle(launch.caption);
            const int screenWidth = LauncherScreenWidth();
            // The width is set here and again on the frame after the shell has wrapped the window,
            // as the frame is a separate widget with its own size. A screen of 1920 gives 1918;
            // the height stays as the form made it.
            window->resize(screenWidth - 2, window->height());
            frame = shell()->addWindow(window);
            // Without a frame from the shell the window acts as its own. The Window flag makes it
            // top-level although it has the main window as its parent; otherwise it would be drawn
            // inside that parent.
            if (!frame) {
                frame = window;
                window->setWindowFlag(Qt::Window);
            }
            frame->resize(screenWidth - 2, frame->height());
            if (launch.extras)
                launch.extras(window, LaunchStage::Created);
            // Only this exact width maximises, and it does so after Created and before Styled, so
            // extras at Styled can still change the state. The final show reads the state back
            // from the frame.
            if (screenWidth == 800)
                frame->setWindowState(Qt::WindowMaximized);
            // The MDI frame carries the system menu and the minimise and maximise buttons.
            if (launch.extras)
                launch.extras(window, LaunchStage::Styled);
            setUp(window);
        } catch (const std::exception& e) {
            // If the failure came before the window got a frame, frameOf returns the window
            // itself, so one delete serves both cases. No key has been recorded yet, so there is
            // none to take back.
            if (window)
                delete frameOf(window);  // the MDI frame takes its window along
            TMVarsMsg::ShowError(QString::fromLocal8Bit(e.what()));
            return nullptr;
        }
        // Registered last, once the set-up has succeeded, so a failed opening leaves no key
        // behind. Both records are written together because the reuse test above needs both.
        if (keyed) {
            openWindows().insert(launch.key, window);
            TMVarsForms::OpenForms.append(launch.key);
            // However the window goes, its key goes with it, so the next call opens it anew.
            QObject::connect(window, &QObject::destroyed, [key = launch.key] {
                if (MVars)
                    TMVarsForms::RemoveOpenForm(key);
            });
        }
    }
    // Calling showNormal on a maximised frame would undo the state chosen during the set-up, so
    // that state picks the call.
    if (frame->windowState() & Qt::WindowMaximized)
        frame->showMaximized();
    else
        frame->showNormal();
    bringToFront(window);
    return window;
}

namespace {
// A name a registered window lacks; a placeholder of an absent module has no controls to find.
void reportMissingControl(QWidget* window, const QString& name)
{
    if (!qobject_cast<TPlaceholderForm*>(window))
        ReportMissingName(QString::fromLatin1(window->metaObject()->className()), QStringLiteral("control"), name);
}
} // namespace

namespace {
// The tab widget whose page the widget is, and the page's index there.
std::pair<QTabWidget*, int> tabPageOf(QWidget* w)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page's tab widget is its
    // grandparent. Anything else gives a null tab widget and index -1, and callers treat it as a
    // plain widget.
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return {tabs, tabs ? tabs->indexOf(w) : -1};
}
} // namespace

// Widgets are searched before actions, so a widget hides an action of the same name from this
// lookup. A null window is ignored; an unknown name is reported unless the window is a
// placeholder.
void SetControlShown(QWidget* window, const QString& name, bool shown)
{
    if (!window)
        return;
    if (auto* w = window->findChild<QWidget*>(name)) {
        // A tab page: its tab comes and goes with it.
        if (const auto [tabs, index] = tabPageOf(w); tabs && index >= 0)
            tabs->setTabVisible(index, shown);
        else
            w->setVisible(shown);
    }
    else if (auto* a = window->findChild<QAction*>(name))
        a->setVisible(shown);
    else
        reportMissingControl(window, name);
}

bool ControlShown(QWidget* window, const QString& name)
{
    if (!window)
        return false;
    if (auto* w = window->findChild<QWidget*>(name)) {
        if (const auto [tabs, index] = tabPageOf(w); tabs && index >= 0)
            return tabs->isTabVisible(index);
        // Tests the control's own hidden flag. isVisible would be false for every child while the
        // window is not yet shown, which is when the launch stages ask.
        return !w->isHidden();
    }
    if (auto* a = window->findChild<QAction*>(name))
        return a->isVisible();
    reportMissingControl(window, name);
    return false;
}

bool FormOfClassOpen(const QString& formClass)
{
    // Looks through all widgets, not just top-level ones, since MDI children are not top-level.
    // The class name compared is that of the concrete class, so a subclass does not match by it.
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("formClass").toString() == formClass || w->objectName() == formClass
            || QLatin1String(w->metaObject()->className()) == formClass)
            return true;
    return false;
}

namespace {

void pressQueryButton(QWidget* window)
{
    // A window without this button is passed over silently, and click() has no effect on a
    // disabled one.
    if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->click();
}

// No new repair order from the query while a repair-order entry window is open.
void repairOrderNewButton(QWidget* w, LaunchStage s)
{
    // Tested once, when the query window is made. Fronting a query that is already open runs no
    // extras, so its button stays as it was.
    if (s == LaunchStage::Created && FormOfClassOpen(QStringLiteral("TCarFix_F")))
        SetControlShown(w, QStringLiteral("btnAdd"), false);
}

void recipeQueryMode(QWidget* w, LaunchStage s)
{
    switch (s) {
    // Set at the first stage so that the layouts, the look and the column rules all run with the
    // mode in place.
    case LaunchStage::Created: w->setProperty("OpenMode", QStringLiteral("Q")); break;
    case LaunchStage::Looked:
        if (auto* cn = w->findChild<QWidget*>(QStringLiteral("pCn"))) {
            const QWidget* fee = w->findChild<QWidget*>(QStringLiteral("pFee"));
            // Halves go to the even neighbour.
            cn->setFixedWidth(int(std::nearbyint((w->width() - (fee ? fee->width() : 0)) / 2.0 - 10)));
        }
        break;
    case LaunchStage::Columns:
        if (auto* qry = w->findChild<QWidget*>(QStringLiteral("pQry"))) {
            qry->setFixedHeight(121);
            qry->show();
        }
        SetControlShown(w, QStringLiteral("pClientSel"), false);
        w->setProperty("NameFilterOn", false);
        break;
    case LaunchStage::Styled: break;
    }
}

// The launchers whose window's library is not built yet; that library takes its rows over.
void declarePendingLaunchers()
{
    // Names for the bare flags in the rows below. The value keep is passed as restore, so an open
    // window is fronted in the state it has; rows that leave the argument out get restore as true.
    const bool cv = true, noCv = false, keep = false;
    const auto declare = [](const char* name, QueryLaunchDeclaration launch) {
        DeclareQueryLauncher(QString::fromLatin1(name), std::move(launch));
    };
    declare("OpenOutPriceQry", [=] {
        return QueryLaunchOf("TOutPriceQry_F", "OutPriceQry_F", "CY", QStringLiteral("报价单查询"), 2, cv, keep,
                             HideOnCreate("btnNewOutPrice"));
    });
    declare("OpenQrybSettle", [=] {
        return QueryLaunchOf("TQrybSettle_F", "QrybSettle_F", "CJ", QStringLiteral("结算单据查询"), 2, cv, true,
                             [](QWidget* w, LaunchStage s) {
                                 if (s != LaunchStage::Created)
                                     return;
                                 SetControlShown(w, QStringLiteral("btnPrintBan"), true);
                                 // The two menu entries follow the edit button as the new window
                                 // made it. A button that is not found reads as not shown, so both
                                 // entries are hidden then.
                                 const bool editable = ControlShown(w, QStringLiteral("btnEditSettle"));
                                 SetControlShown(w, QStringLiteral("NEditSettle"), editable);
                                 SetControlShown(w, QStringLiteral("NViewSettle"), editable);
                             });
    });
    // The empty right means that HasRight is not asked for this row.
    declare("OpenSalePrizeQry", [=] {
        return QueryLaunchOf("TSalePrizeQry_F", "SalePrizeQry_F", "", QStringLiteral("已发提成查询"), 1, noCv);
    });
    declare("OpenHoldQry", [=] {
        return QueryLaunchOf("TaHoldQry_F", "aHoldQry_F", "VB", QStringLiteral("预留单据查询"), 2, cv, keep,
                             HideOnCreate("btnNewOutPrice"));
    });
    declare("OpenRecRecipeQry", [=] {
        return QueryLaunchOf("TRecRecipeQry_F", "RecRecipeQry_F", "XT", QStringLiteral("病历处方单据查询"), 4, cv, keep,
                             recipeQueryMode);
    });
    declare("OpenMateFlowQry", [=] {
        return QueryLaunchOf("TMateFlowQry_F", "MateFlowQry_F", "XJ", QStringLiteral("商品流向查询"), 1, cv, keep);
    });
    declare("OpenPactQry", [=] {
        return QueryLaunchOf("TaPactQry_F", "aPactQry_F", "VC", QStringLiteral("合同查询"), 2, cv, keep,
                             HideOnCreate("btnNewOutPrice"));
    });
    // This row and the next share a right and an adjustment but have different keys, so both
    // windows can be open at the same time.
    declare("OpenCarFixQry", [=] {
        return QueryLaunchOf("TCarFixQry_F", "CarFixQry_F", "CX", QStringLiteral("报修单查询"), 2, cv, true,
                             repairOrderNewButton);
    });
    declare("OpenCarMemoQry", [=] {
        return QueryLaunchOf("TCarMemoQry_F", "CarMemoQry_F", "CX", QStringLiteral("报修单明细查询"), 1, cv, true,
                             repairOrderNewButton);
    });
    declare("OpenQrybSettleMemo", [=] {
        return QueryLaunchOf("TQrybSettleMemo_F", "QrybSettleMemo_F", "CJ", QStringLiteral("结算明细查询"), 1, cv);
    });
    declare("OpenQryFixPrize", [=] {
        return QueryLaunchOf("TQryFixPrize_F", "QryFixPrize_F", "VV", QStringLiteral("提成明细查询"), 1, noCv);
    });
    declare("OpenChkQry", [=] {
        return QueryLaunchOf("TChkQry_F", "ChkQry_F", "CL", QStringLiteral("库存盘点明细查询"), 1, cv);
    });
    declare("OpenChkBillQry", [=] {
        return QueryLaunchOf("TChkBillQry_F", "ChkBillQry_F", "CL", QStringLiteral("库存盘点查询"), 1, cv);
    });
    declare("OpenMediCareQry", [=] {
        return QueryLaunchOf("TMediCareQry_F", "MediCareQry_F", "CL", QStringLiteral("药品养护查询"), 1, noCv);
    });
    // The report centre's rows: the caller names the caption and is not moved.
    for (const auto& [name, formClass, key, right] :
         {std::tuple{"OpenSupplierGetRpt", "TSupplierGetRpt_F", "SupplierGetRpt_F", "DE"},
          std::tuple{"OpenSupplierRpt", "TSupplierRpt_F", "SupplierRpt_F", "DD"},
          std::tuple{"OpenQryMoneyDay", "TQryMoneyDay_F", "", ""}})
        declare(name, [=] {
            // The captured values are pointers to string literals, which outlive the loop's
            // temporary list. The null caption is filled in by openDeclared. The row with an empty
            // key opens a new window at each call, and its empty right skips the check.
            QueryLaunch l = QueryLaunchOf(formClass, key, right, QString(), 1, noCv);
            l.moveCaller = false;
            return l;
        });
    declare("OpenQryRemainNum", [=] {
        return QueryLaunchOf("TQryRemainNum_F", "QryRemainNum_F", "EH", QStringLiteral("其他单位库存查询"), 1, cv);
    });
    declare("OpenCarPreQry", [=] {
        return QueryLaunchOf("TCarPreQry_F", "CarPreQry_F", "VZ", QStringLiteral("车辆订购查询"), 1, noCv);
    });
    declare("OpenSaleInvoiceQry", [=] {
        return QueryLaunchOf("TSaleInvoiceQry_F", "SaleInvoiceQry_F", "WR", QStringLiteral("销售开票信息查询"), 1, cv);
    });
    declare("OpenSaleInvoiceStat", [=] {
        return QueryLaunchOf("TSaleInvoiceStat_F", "SaleInvoiceStat_F", "WS", QStringLiteral("销售开票信息统计表"), 1, cv);
    });
    declare("OpenQryShouldGet", [=] {
        return QueryLaunchOf("TQryShouldGet_F", "QryShouldGet_F", "CH", QStringLiteral("应收款查询"), 2, cv);
    });
    declare("OpenQryNeedPay", [=] {
        return QueryLaunchOf("TQryNeedPay_F", "QryNeedPay_F", "CG", QStringLiteral("应付款查询"), 2, cv);
    });
    declare("OpenSupplyStat", [=] {
        return QueryLaunchOf("TSupplyStat_F", "SupplyStat_F", "CH", QStringLiteral("客户欠款表"), 2, cv);
    });
    declare("OpenQryGoAmt", [=] {
        return QueryLaunchOf("TQryGoAmt_F", "QryGoAmt_F", "BE", QStringLiteral("付款录入查询"), 1, cv);
    });
    declare("OpenQryCome", [=] {
        return QueryLaunchOf("TQryCome_F", "QryCome_F", "BF", QStringLiteral("来款录入查询"), 1, cv);
    });
    declare("OpenQryComeSum", [=] {
        return QueryLaunchOf("TQryComeSum_F", "QryComeSum_F", "CH", QStringLiteral("客户收款汇总表"), 1, cv);
    });
    declare("OpenQryClientSale", [=] {
        return QueryLaunchOf("TQryClientSale_F", "QryClientSale_F", "D7", QStringLiteral("客户销售汇总表"), 1, cv);
    });
    // Zero grids leaves the list empty, so no grid layout is loaded for this window.
    declare("OpenQryClientCardMemo", [=] {
        return QueryLaunchOf("TQryClientCardMemo_F", "QryClientCardMemo_F", "D7", QStringLiteral("客户消费明细表"), 0,
                             noCv);
    });
    declare("OpenCashFlow", [=] {
        return QueryLaunchOf("TCashFlow_F", "CashFlow_F", "WI", QStringLiteral("现金流水查询"), 1, cv);
    });
    declare("OpenBizAmtQry", [=] {
        return QueryLaunchOf("TBizAmtQry_F", "BizAmtQry_F", "WJ", QStringLiteral("营业额查询"), 2, cv);
    });
    declare("OpenRecipeQry", [=] {
        return QueryLaunchOf("TRecipeQry_F", "RecipeQry_F", "WT", QStringLiteral("验方查询"), 2, cv);
    });
    // The goods word is read when the row is built, not when it is declared, so a later change of
    // SysPara shows in the next caption. The query button is pressed at Styled, before layouts and
    // column rules are applied.
    declare("OpenQryUnSalable", [=] {
        return QueryLaunchOf("TQryUnSalable_F", "QryUnSalable_F", "WD",
                             QStringLiteral("滞销") + SysPara.GoodsTitle + QStringLiteral("预警"), 1, cv, true,
                             [](QWidget* w, LaunchStage s) {
                                 if (s == LaunchStage::Styled)
                                     pressQueryButton(w);
                             });
    });
    // Declared without extras; the routine OpenClientVisitWarn adds the automatic query when its
    // caller asks for it.
    declare("OpenClientVisitWarn", [=] {
        return QueryLaunchOf("TClientVisitWarn_F", "ClientVisitWarn_F", "WU", QStringLiteral("客户回访预警"), 1, cv);
    });
    declare("OpenQryResortDays", [=] {
        return QueryLaunchOf("TQryResortDays_F", "QryResortDays_F", "BC", QStringLiteral("库存滞留周期表"), 1, cv);
    });
    declare("OpenQryProfit", [=] {
        return QueryLaunchOf("TQryProfit_F", "QryProfit_F", "W5", QStringLiteral("销售利润表"), 5, cv);
    });
}

} // namespace

// moveCaller and modal keep their defaults; a row that needs other values changes the returned
// launch, as the report centre's rows do.
QueryLaunch QueryLaunchOf(const char* formClass, const char* key, const char* right, const QString& caption, int grids,
                          bool columnVisibility, bool restore, LaunchExtras extras)
{
    QueryLaunch l;
    l.formClass = QString::fromLatin1(formClass);
    l.key = QString::fromLatin1(key);
    l.right = QString::fromLatin1(right);
    l.caption = caption;
    // QueryLaunch starts with dxDBGrid1 in the list, so it is emptied first; otherwise 2 grids
    // would give dxDBGrid1 twice. The loop then yields dxDBGrid1 and dxDBGrid2.
    l.grids.clear();
    for (int g = 1; g <= grids; ++g)
        l.grids << QStringLiteral("dxDBGrid") + QString::number(g);
    l.columnVisibility = columnVisibility;
    l.restore = restore;
    l.extras = std::move(extras);
    return l;
}

LaunchExtras HideOnCreate(const char* control)
{
    // The name is held as a QString copy because the callback runs after this function has
    // returned.
    return [name = QString::fromLatin1(control)](QWidget* w, LaunchStage s) {
        if (s == LaunchStage::Created)
            SetControlShown(w, name, false);
    };
}

void DeclareQueryLauncher(const QString& name, QueryLaunchDeclaration launch)
{
    Declarations<QueryLaunchDeclaration>::declare(name, std::move(launch));
}

// Runs each declared maker, so the captions are those of this moment. No window is made and no
// right is checked.
QList<QueryLauncherRow> QueryLaunchers()
{
    QList<QueryLauncherRow> rows;
    for (const auto& [name, launch] : Declarations<QueryLaunchDeclaration>::all())
        rows.append({name, launch()});
    return rows;
}

QueryLaunch QueryLauncher(const QString& name)
{
    const QueryLaunchDeclaration* launch = Declarations<QueryLaunchDeclaration>::find(name);
    return launch ? (*launch)() : QueryLaunch{};
}

void ShowLauncherMissing(const QString& name, const QString& caption)
{
    qWarning("%s: no library declared this launcher", qPrintable(name));
    // Hooks are registered under a prefixed name, so OpenChkQry is sought as TDBVar.OpenChkQry. A
    // hook that is found supplies the caption, and the caption argument is then not used.
    const HookBase* hook = HookBase::find(QStringLiteral("TDBVar.") + name);
    TMVarsMsg::ShowInfo(HookBase::NotInstalledText(hook ? hook->caption() : caption.isEmpty() ? name : caption));
}

namespace {

// Opens the declared launcher (with the caller's caption where one is given); a launcher that no
// linked library declared says its module is missing.
void openDeclared(const QString& name, QWidget* caller, const QString& caption = QString())
{
    QueryLaunch l = QueryLauncher(name);
    // An empty window class is how QueryLauncher signals an undeclared name; it must be caught
    // before OpenQueryForm, which takes the class as given.
    if (l.formClass.isEmpty()) {
        ShowLauncherMissing(name);
        return;
    }
    // Tests for null, not empty: the default argument keeps the row's caption, while an empty
    // string passed on purpose replaces it.
    if (!caption.isNull())
        l.caption = caption;
    OpenQueryForm(l, caller);
}

} // namespace

// Turns each name of the header's list into a routine that looks up the row of exactly that name,
// so the routine and its declaration must be spelled alike. Launchers with other parameters are
// written out by hand below.
#define SHARED_DEFINE_QUERY_LAUNCHER(name) \
    void name(QWidget* caller) { openDeclared(QStringLiteral(#name), caller); }
SHARED_QUERY_LAUNCHERS(SHARED_DEFINE_QUERY_LAUNCHER)
#undef SHARED_DEFINE_QUERY_LAUNCHER

void OpenSupplierGetRpt(const QString& caption) { openDeclared(QStringLiteral("OpenSupplierGetRpt"), nullptr, caption); }
void OpenSupplierRpt(const QString& caption) { openDeclared(QStringLiteral("OpenSupplierRpt"), nullptr, caption); }
void OpenQryMoneyDay(const QString& caption) { openDeclared(QStringLiteral("OpenQryMoneyDay"), nullptr, caption); }
void ShowPosBillQry() { openDeclared(QStringLiteral("ShowPosBillQry"), nullptr); }


void OpenClientVisitWarn(bool runQuery, QWidget* caller)
{
    QueryLaunch l = QueryLauncher(QStringLiteral("OpenClientVisitWarn"));
    // Replaces the row's extras as a whole. The button is pressed at Columns, when layouts and
    // column rules are already applied. Since extras run for a new window only, fronting an open
    // one does not repeat the query.
    if (runQuery)
        l.extras = [](QWidget* w, LaunchStage s) {
            if (s == LaunchStage::Columns)
                pressQueryButton(w);
        };
    OpenQueryForm(l, caller);
}

void registerLaunchers()
{
    declarePendingLaunchers();
    namespace h = hooks::shared;
    // The lambdas supply the default null caller, so a command started through a hook moves no
    // window. Rows are looked up at the time of the call, so a library may declare its row after
    // its hook is set here.
    h::OpenCarFixQry.set([] { OpenCarFixQry(); });
    h::OpenQrybSettle.set([] { OpenQrybSettle(); });
    h::OpenQryFixPrize.set([] { OpenQryFixPrize(); });
    h::OpenQryUnSalable.set([] { OpenQryUnSalable(); });
    h::OpenPactQry.set([] { OpenPactQry(); });
    // Opened through the hook, this window runs its query at once.
    h::OpenClientVisitWarn.set([] { OpenClientVisitWarn(true); });
    h::OpenSaleInvoiceQry.set([] { OpenSaleInvoiceQry(); });
    h::OpenSaleInvoiceStat.set([] { OpenSaleInvoiceStat(); });
    h::OpenBuyInvoiceQry.set([] { OpenBuyInvoiceQry(); });
    h::OpenBuyInvoiceStat.set([] { OpenBuyInvoiceStat(); });
    h::OpenQryBillIn.set([] { OpenQryBillIn(); });
    h::OpenQryAuditor.set([] { OpenQryAuditor(); });
    h::OpenInDentQry.set([] { OpenInDentQry(); });
    h::OpenReceiptQry.set([] { OpenReceiptQry(); });
    h::OpenQryBillOut.set([] { OpenQryBillOut(); });
    h::OpenQryOutMemo.set([] { OpenQryOutMemo(); });
    h::OpenOutPriceQry.set([] { OpenOutPriceQry(); });
    h::OpenQryShouldGet.set([] { OpenQryShouldGet(); });
    h::OpenQryClient.set([] { OpenQryClient(); });
    h::OpenQrycSupplierCom.set([] { OpenQrycSupplierCom(); });
    h::OpenChkQry.set([] { OpenChkQry(); });
    h::OpenMaterialQuery.set([] { OpenMaterialQuery(); });
    h::OpenQrycComUnit.set([] { OpenQrycComUnit(); });
    h::OpenStuffQry.set([] { OpenStuffQry(); });
    h::OpenRecRecipeQry.set([] { OpenRecRecipeQry(); });
    h::OpenRecipeQry.set([] { OpenRecipeQry(); });
    h::OpenQryRemainNum.set([] { OpenQryRemainNum(); });
}

} // namespace shared
