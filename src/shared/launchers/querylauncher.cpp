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
#include <QWidget>

#include <cmath>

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
    PaintLock() { TDBVarOpLog::LockMainWindow(); }
    ~PaintLock() { TDBVarOpLog::UnlockMainWindow(); }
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

namespace {
// A method a registered window lacks; a placeholder of an absent module has none to call.
void reportMissingMethod(QWidget* window, const QString& name)
{
    if (!qobject_cast<TPlaceholderForm*>(window))
        ReportMissingName(QString::fromLatin1(window->metaObject()->className()), QStringLiteral("method"), name);
}
} // namespace

QWidget* OpenQueryForm(const QueryLaunch& launch, QWidget* caller)
{
    const bool keyed = !launch.key.isEmpty() && !launch.modal;
    if (keyed && TMVarsForms::OpenForms.contains(launch.key)) {
        if (QWidget* open = openWindows().value(launch.key)) {
            if (launch.restore)
                frameOf(open)->showNormal();
            bringToFront(open);
            return open;
        }
        // The key of a window that is gone would block the launcher for good.
        TMVarsForms::RemoveOpenForm(launch.key);
    }
    if (!launch.right.isEmpty() && !TDBVarUnit::HasRight(launch.right))
        return nullptr;
    TMVarsForms::NewFormTitle = launch.caption;

    // Layouts, form look and column rules: the same for every way of showing.
    auto setUp = [&launch](QWidget* window) {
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
            if (query)
                query->ApplyColumnVisibility();
            else if (!QMetaObject::invokeMethod(window, "ApplyColumnVisibility", Qt::DirectConnection))
                reportMissingMethod(window, QStringLiteral("ApplyColumnVisibility"));
        }
        if (launch.extras)
            launch.extras(window, LaunchStage::Columns);
    };

    if (launch.modal) {
        QPointer<QWidget> window;
        try {
            window = FormRegistry::create(launch.formClass, nullptr);
            if (!window) {
                TMVarsMsg::ShowInfo(launch.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
                return nullptr;
            }
            if (window->windowTitle().isEmpty())
                window->setWindowTitle(launch.caption);
            if (launch.extras) {
                launch.extras(window, LaunchStage::Created);
                launch.extras(window, LaunchStage::Styled);
            }
            setUp(window);
            FormRegistry::runModal(window);
        } catch (const std::exception& e) {
            TMVarsMsg::ShowError(QString::fromLocal8Bit(e.what()));
        }
        delete window;
        return nullptr;
    }

    QPointer<QWidget> window;
    QWidget* frame = nullptr;
    {
        PaintLock lock;
        if (caller && caller != shell()->hostWindow() && launch.moveCaller) {
            QWidget* callerFrame = frameOf(caller);
            if (!(callerFrame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                callerFrame->move(0, 0);
        }
        try {
            window = FormRegistry::create(launch.formClass, shell()->hostWindow());
            if (!window) {
                TMVarsMsg::ShowInfo(launch.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
                return nullptr;
            }
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setProperty("openKey", launch.key);
            if (window->windowTitle().isEmpty())
                window->setWindowTitle(launch.caption);
            const int screenWidth = LauncherScreenWidth();
            window->resize(screenWidth - 2, window->height());
            frame = shell()->addWindow(window);
            if (!frame) {
                frame = window;
                window->setWindowFlag(Qt::Window);
            }
            frame->resize(screenWidth - 2, frame->height());
            if (launch.extras)
                launch.extras(window, LaunchStage::Created);
            if (screenWidth == 800)
                frame->setWindowState(Qt::WindowMaximized);
            // The MDI frame carries the system menu and the minimise and maximise buttons.
            if (launch.extras)
                launch.extras(window, LaunchStage::Styled);
            setUp(window);
        } catch (const std::exception& e) {
            if (window)
                delete frameOf(window);  // the MDI frame takes its window along
            TMVarsMsg::ShowError(QString::fromLocal8Bit(e.what()));
            return nullptr;
        }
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

void SetControlShown(QWidget* window, const QString& name, bool shown)
{
    if (!window)
        return;
    if (auto* w = window->findChild<QWidget*>(name))
        w->setVisible(shown);
    else if (auto* a = window->findChild<QAction*>(name))
        a->setVisible(shown);
    else
        reportMissingControl(window, name);
}

bool ControlShown(QWidget* window, const QString& name)
{
    if (!window)
        return false;
    if (auto* w = window->findChild<QWidget*>(name))
        return !w->isHidden();
    if (auto* a = window->findChild<QAction*>(name))
        return a->isVisible();
    reportMissingControl(window, name);
    return false;
}

bool FormOfClassOpen(const QString& formClass)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("formClass").toString() == formClass || w->objectName() == formClass
            || QLatin1String(w->metaObject()->className()) == formClass)
            return true;
    return false;
}

namespace {

void pressQueryButton(QWidget* window)
{
    if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("btnOK")))
        ok->click();
}


// The stock-adjustment caption quotes the stock-taking command's name.
QString adjustmentCaption(const char* what)
{
    return QString::fromUtf8(what) + QStringLiteral("(盘点时执行\"找平库存\"生成)查询");
}

QString billInCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'Y': return QStringLiteral("采购退货单查询");
    case 'I': return QStringLiteral("期初库存查询");
    case 'A': return QStringLiteral("进货单据查询");
    case 'T': return adjustmentCaption("库存调整单");
    case '3': return QStringLiteral("调拨入库单(库间调拨时自动生成)");
    default: return QStringLiteral("入库单查询");
    }
}

QString auditorCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'Y': return QStringLiteral("采购退货明细查询");
    case 'I': return QStringLiteral("期初库存明细查询");
    case 'A': return QStringLiteral("进货明细查询");
    case 'T': return adjustmentCaption("库存调整明细");
    case '3': return QStringLiteral("调拨入库单(库间调拨时自动生成)");
    default: return QStringLiteral("入库明细查询");
    }
}

QString outMemoCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'D': return QStringLiteral("分店配货明细查询");
    case 'K': return QStringLiteral("库间调拨明细查询");
    case 'B': return SysPara.GoodsTitle + QStringLiteral("报损明细查询");
    case 'Y': return QStringLiteral("销售退货明细查询");
    case 'A': return QStringLiteral("销货明细查询");
    default: return QStringLiteral("出库明细查询");
    }
}

QString billOutCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'A': return QStringLiteral("销货单据查询");
    case 'B': return SysPara.GoodsTitle + QStringLiteral("报损单查询");
    case 'D': return QStringLiteral("分店配货单查询");
    case 'K': return QStringLiteral("库间调拨单查询");
    case 'Y': return QStringLiteral("销售退货单查询");
    default: return QStringLiteral("出库单据查询");
    }
}

using Extras = std::function<void(QWidget*, LaunchStage)>;

Extras hideOnCreate(const char* control)
{
    return [name = QString::fromLatin1(control)](QWidget* w, LaunchStage s) {
        if (s == LaunchStage::Created)
            SetControlShown(w, name, false);
    };
}

// The settlement items of the outbound document query.
void settlementItems(QWidget* w, LaunchStage s)
{
    if (s != LaunchStage::Created)
        return;
    for (const char* name : {"NEditSettle2", "NEditSettle", "NViewSettle"})
        SetControlShown(w, QString::fromLatin1(name), false);
    const bool printable = ControlShown(w, QStringLiteral("btnPrintOut"));
    for (const char* name : {"NOutView", "NOutModify", "BtnOutmemo"})
        SetControlShown(w, QString::fromLatin1(name), printable);
}

// No new repair order from the query while a repair-order entry window is open.
void repairOrderNewButton(QWidget* w, LaunchStage s)
{
    if (s == LaunchStage::Created && FormOfClassOpen(QStringLiteral("TCarFix_F")))
        SetControlShown(w, QStringLiteral("btnAdd"), false);
}

void recipeQueryMode(QWidget* w, LaunchStage s)
{
    switch (s) {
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

QueryLauncherRow launcher(const char* name, const char* formClass, const char* key, const char* right,
                          const QString& caption, QStringList grids, bool cv, bool restore = true, Extras extras = {})
{
    QueryLauncherRow r;
    r.name = QString::fromLatin1(name);
    r.launch.formClass = QString::fromLatin1(formClass);
    r.launch.key = QString::fromLatin1(key);
    r.launch.right = QString::fromLatin1(right);
    r.launch.caption = caption;
    r.launch.grids = std::move(grids);
    r.launch.columnVisibility = cv;
    r.launch.restore = restore;
    r.launch.extras = std::move(extras);
    return r;
}

} // namespace

QList<QueryLauncherRow> QueryLaunchers()
{
    const QStringList g1{QStringLiteral("dxDBGrid1")};
    const QStringList g2{QStringLiteral("dxDBGrid1"), QStringLiteral("dxDBGrid2")};
    const QStringList g4 = g2 + QStringList{QStringLiteral("dxDBGrid3"), QStringLiteral("dxDBGrid4")};
    const QStringList g5 = g4 + QStringList{QStringLiteral("dxDBGrid5")};
    const bool cv = true, noCv = false, keep = false;
    QList<QueryLauncherRow> rows{
        launcher("OpenQryBillIn", "TQryBillIn_F", "", "CI", billInCaption(TDBVarUnit::InKind), g2, cv),
        launcher("OpenQryAuditor", "TQryAuditor_F", "", "CI", auditorCaption(TDBVarUnit::InKind), g1, cv),
        launcher("OpenQryOutMemo", "TQryOutMemo_F", "", "CJ", outMemoCaption(TDBVarUnit::OutKind), g1, cv),
        launcher("OpenInDentQry", "TInDentQry_F", "InDentQry_F", "CM", QStringLiteral("采购订单查询"), g2, cv, keep,
                 hideOnCreate("btnNewInDent")),
        launcher("OpenInDentMemoQry", "TInDentMemoQry_F", "InDentMemoQry_F", "CM", QStringLiteral("采购订单明细查询"),
                 g1, cv, keep),
        launcher("OpenReceiptQry", "TReceiptQry_F", "ReceiptQry_F", "VS", QStringLiteral("供应商回执单查询"), g2, cv,
                 keep, hideOnCreate("btnNewInDent")),
        launcher("OpenReceiptMemoQry", "TReceiptMemoQry_F", "ReceiptMemoQry_F", "VS", QStringLiteral("回执单明细查询"),
                 g1, cv, keep),
        launcher("OpenOutPriceQry", "TOutPriceQry_F", "OutPriceQry_F", "CY", QStringLiteral("报价单查询"), g2, cv, keep,
                 hideOnCreate("btnNewOutPrice")),
        launcher("OpenQryBillOut", "TQryBillOut_F", "", "CJ", billOutCaption(TDBVarUnit::OutKind), g2, cv, true,
                 settlementItems),
        launcher("OpenQrybSettle", "TQrybSettle_F", "QrybSettle_F", "CJ", QStringLiteral("结算单据查询"), g2, cv, true,
                 [](QWidget* w, LaunchStage s) {
                     if (s != LaunchStage::Created)
                         return;
                     SetControlShown(w, QStringLiteral("btnPrintBan"), true);
                     const bool editable = ControlShown(w, QStringLiteral("btnEditSettle"));
                     SetControlShown(w, QStringLiteral("NEditSettle"), editable);
                     SetControlShown(w, QStringLiteral("NViewSettle"), editable);
                 }),
        launcher("OpenSalePrizeQry", "TSalePrizeQry_F", "SalePrizeQry_F", "", QStringLiteral("已发提成查询"), g1, noCv),
        launcher("OpenHoldQry", "TaHoldQry_F", "aHoldQry_F", "VB", QStringLiteral("预留单据查询"), g2, cv, keep,
                 hideOnCreate("btnNewOutPrice")),
        launcher("OpenRecRecipeQry", "TRecRecipeQry_F", "RecRecipeQry_F", "XT", QStringLiteral("病历处方单据查询"), g4,
                 cv, keep, recipeQueryMode),
        launcher("OpenMateFlowQry", "TMateFlowQry_F", "MateFlowQry_F", "XJ", QStringLiteral("商品流向查询"), g1, cv,
                 keep),
        launcher("OpenPactQry", "TaPactQry_F", "aPactQry_F", "VC", QStringLiteral("合同查询"), g2, cv, keep,
                 hideOnCreate("btnNewOutPrice")),
        launcher("OpenCarFixQry", "TCarFixQry_F", "CarFixQry_F", "CX", QStringLiteral("报修单查询"), g2, cv, true,
                 repairOrderNewButton),
        launcher("OpenCarMemoQry", "TCarMemoQry_F", "CarMemoQry_F", "CX", QStringLiteral("报修单明细查询"), g1, cv,
                 true, repairOrderNewButton),
        launcher("OpenQrybSettleMemo", "TQrybSettleMemo_F", "QrybSettleMemo_F", "CJ", QStringLiteral("结算明细查询"),
                 g1, cv),
        launcher("OpenQryFixPrize", "TQryFixPrize_F", "QryFixPrize_F", "VV", QStringLiteral("提成明细查询"), g1, noCv),
        launcher("OpenChkQry", "TChkQry_F", "ChkQry_F", "CL", QStringLiteral("库存盘点明细查询"), g1, cv),
        launcher("OpenChkBillQry", "TChkBillQry_F", "ChkBillQry_F", "CL", QStringLiteral("库存盘点查询"), g1, cv),
        launcher("OpenMediCareQry", "TMediCareQry_F", "MediCareQry_F", "CL", QStringLiteral("药品养护查询"), g1, noCv),
        launcher("OpenQrycComUnit", "TQrycComUnit_F", "QrycComUnit_F", "CE", QStringLiteral("单位信息查询"), g1, noCv),
        launcher("OpenQryClient", "TQryClient_F", "QryClientQry_F", "CC", QStringLiteral("客户查询"), g1, cv),
        launcher("OpenSupplierGetRpt", "TSupplierGetRpt_F", "SupplierGetRpt_F", "DE", QString(), g1, noCv),
        launcher("OpenSupplierRpt", "TSupplierRpt_F", "SupplierRpt_F", "DD", QString(), g1, noCv),
        launcher("OpenQryMoneyDay", "TQryMoneyDay_F", "", "", QString(), g1, noCv),
        launcher("OpenQrycSupplierCom", "TQrycSupplierCom_F", "QrycSupplierCom_F", "CD", QStringLiteral("供应商查询"),
                 g1, cv),
        launcher("OpenQryRemainNum", "TQryRemainNum_F", "QryRemainNum_F", "EH", QStringLiteral("其他单位库存查询"), g1,
                 cv),
        launcher("OpenCarPreQry", "TCarPreQry_F", "CarPreQry_F", "VZ", QStringLiteral("车辆订购查询"), g1, noCv),
        launcher("OpenStuffQry", "TStuffQry_F", "StuffQry_F", "CK", QStringLiteral("员工查询"), g1, noCv),
        launcher("OpenSaleInvoiceQry", "TSaleInvoiceQry_F", "SaleInvoiceQry_F", "WR", QStringLiteral("销售开票信息查询"),
                 g1, cv),
        launcher("OpenBuyInvoiceQry", "TBuyInvoiceQry_F", "BuyInvoiceQry_F", "Y3", QStringLiteral("采购开票信息查询"),
                 g1, cv),
        launcher("OpenSaleInvoiceStat", "TSaleInvoiceStat_F", "SaleInvoiceStat_F", "WS",
                 QStringLiteral("销售开票信息统计表"), g1, cv),
        launcher("OpenBuyInvoiceStat", "TBuyInvoiceStat_F", "BuyInvoiceStat_F", "Y4",
                 QStringLiteral("采购开票信息统计表"), g1, cv),
        launcher("OpenMaterialQuery", "TMaterialQuery_F", "MaterialQuery_F", "CF", SysPara.GoodsTitle + QStringLiteral("查询"),
                 g1, cv),
        launcher("OpenQryShouldGet", "TQryShouldGet_F", "QryShouldGet_F", "CH", QStringLiteral("应收款查询"), g2, cv),
        launcher("OpenQryNeedPay", "TQryNeedPay_F", "QryNeedPay_F", "CG", QStringLiteral("应付款查询"), g2, cv),
        launcher("OpenSupplyStat", "TSupplyStat_F", "SupplyStat_F", "CH", QStringLiteral("客户欠款表"), g2, cv),
        launcher("OpenQryGoAmt", "TQryGoAmt_F", "QryGoAmt_F", "BE", QStringLiteral("付款录入查询"), g1, cv),
        launcher("OpenQryCome", "TQryCome_F", "QryCome_F", "BF", QStringLiteral("来款录入查询"), g1, cv),
        launcher("OpenQryComeSum", "TQryComeSum_F", "QryComeSum_F", "CH", QStringLiteral("客户收款汇总表"), g1, cv),
        launcher("OpenQryClientSale", "TQryClientSale_F", "QryClientSale_F", "D7", QStringLiteral("客户销售汇总表"), g1,
                 cv),
        launcher("OpenQryClientCardMemo", "TQryClientCardMemo_F", "QryClientCardMemo_F", "D7",
                 QStringLiteral("客户消费明细表"), {}, noCv),
        launcher("OpenCashFlow", "TCashFlow_F", "CashFlow_F", "WI", QStringLiteral("现金流水查询"), g1, cv),
        launcher("OpenBizAmtQry", "TBizAmtQry_F", "BizAmtQry_F", "WJ", QStringLiteral("营业额查询"), g2, cv),
        launcher("OpenRecipeQry", "TRecipeQry_F", "RecipeQry_F", "WT", QStringLiteral("验方查询"), g2, cv),
        launcher("OpenQryUnSalable", "TQryUnSalable_F", "QryUnSalable_F", "WD",
                 QStringLiteral("滞销") + SysPara.GoodsTitle + QStringLiteral("预警"), g1, cv, true,
                 [](QWidget* w, LaunchStage s) {
                     if (s == LaunchStage::Styled)
                         pressQueryButton(w);
                 }),
        launcher("OpenClientVisitWarn", "TClientVisitWarn_F", "ClientVisitWarn_F", "WU", QStringLiteral("客户回访预警"),
                 g1, cv),
        launcher("OpenQryResortDays", "TQryResortDays_F", "QryResortDays_F", "BC", QStringLiteral("库存滞留周期表"), g1,
                 cv),
        launcher("OpenQryProfit", "TQryProfit_F", "QryProfit_F", "W5", QStringLiteral("销售利润表"), g5, cv),
        launcher("ShowPosBillQry", "TQryBillOut_F", "", "CJ", QStringLiteral("Pos销售单据查询"), g2, cv, true,
                 settlementItems),
    };
    for (QueryLauncherRow& r : rows) {
        const bool reportCentre = r.name == QLatin1String("OpenSupplierGetRpt")
            || r.name == QLatin1String("OpenSupplierRpt") || r.name == QLatin1String("OpenQryMoneyDay");
        r.launch.moveCaller = !reportCentre;
        r.launch.modal = r.name == QLatin1String("ShowPosBillQry");
    }
    return rows;
}

QueryLaunch QueryLauncher(const QString& name)
{
    for (const QueryLauncherRow& r : QueryLaunchers())
        if (r.name == name)
            return r.launch;
    return {};
}

#define SHARED_DEFINE_QUERY_LAUNCHER(name) \
    void name(QWidget* caller) { OpenQueryForm(QueryLauncher(QStringLiteral(#name)), caller); }
SHARED_QUERY_LAUNCHERS(SHARED_DEFINE_QUERY_LAUNCHER)
#undef SHARED_DEFINE_QUERY_LAUNCHER

namespace {
void openWithCaption(const char* name, const QString& caption)
{
    QueryLaunch l = QueryLauncher(QString::fromLatin1(name));
    l.caption = caption;
    OpenQueryForm(l);
}
} // namespace

void OpenSupplierGetRpt(const QString& caption) { openWithCaption("OpenSupplierGetRpt", caption); }
void OpenSupplierRpt(const QString& caption) { openWithCaption("OpenSupplierRpt", caption); }
void OpenQryMoneyDay(const QString& caption) { openWithCaption("OpenQryMoneyDay", caption); }
void ShowPosBillQry() { OpenQueryForm(QueryLauncher(QStringLiteral("ShowPosBillQry"))); }

void OpenClientVisitWarn(bool runQuery, QWidget* caller)
{
    QueryLaunch l = QueryLauncher(QStringLiteral("OpenClientVisitWarn"));
    if (runQuery)
        l.extras = [](QWidget* w, LaunchStage s) {
            if (s == LaunchStage::Columns)
                pressQueryButton(w);
        };
    OpenQueryForm(l, caller);
}

void registerLaunchers()
{
    namespace h = hooks::shared;
    h::OpenCarFixQry.set([] { OpenCarFixQry(); });
    h::OpenQrybSettle.set([] { OpenQrybSettle(); });
    h::OpenQryFixPrize.set([] { OpenQryFixPrize(); });
    h::OpenQryUnSalable.set([] { OpenQryUnSalable(); });
    h::OpenPactQry.set([] { OpenPactQry(); });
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
