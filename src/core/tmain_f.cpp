/*
 * Builds the main window of the program and runs its commands. The menu, toolbar and status bar
 * are set up once in the constructor; after that a menu click reaches RunCommand with the item's
 * name, which looks up the row in the command table and either calls a handler from m_handlers or
 * opens a window by the row's variant. Child windows are made by CreateForm, tagged with an
 * "openKey" property, and found again through that tag, so a keyed command brings back its open
 * window instead of making a second one. The kinds in TDBVarUnit and the title in
 * MVars->NewFormTitle are shared state that must be set before the form that uses them is built or
 * launched.
 */
#include "core/tmain_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/mainshell.h"
#include "core/menu/formsteps.h"
#include "core/menu/menukeys.h"
#include "core/msghost.h"
#include "core/hooks/admin.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/placeholderform.h"
#include "core/tabout_f.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tlog_f.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/upgrade/upgraderun.h"

// Set in the constructor before any control exists, so code called while the window is being built
// can already reach it; null again once the window is destroyed.
TMain_F* Main_F = nullptr;

using menu::Command;
using menu::Step;
using menu::Variant;

namespace {

// Minimum widths in pixels, one for each status panel. The length must match the loop bound of 7
// in buildControls; the last panel also stretches over the remaining width.
const int kPanelWidths[7] = {78, 252, 200, 68, 168, 50, 150};

// Painting of the main window stays frozen while a child is built, also when building fails.
struct PaintFreeze {
    // The unlock sits in the destructor, so an early return or a caught exception in a form
    // builder cannot leave the window frozen.
    PaintFreeze() { TDBVarOpLog::LockMainWindow(); }
    ~PaintFreeze() { TDBVarOpLog::UnlockMainWindow(); }
};

// Read afresh on each call, so a changed SysPara.GoodsTitle shows in the next notice or form step.
QString goodsWord() { return SysPara.GoodsTitle; }

// Picture buttons with their caption as hint, as on the original tool panel.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    // SP_CustomBase stands for "no icon": such a button keeps its text visible, as the "..."
    // button beside the unit ID does. The others show only the icon, with the text left to the
    // hint.
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The order matters: FormCreate writes to status panels, menu items and the MDI area, so
// buildControls and buildMenu must have run before it.
TMain_F::TMain_F(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main_F"));
    Main_F = this;
    buildControls();
    buildMenu();
    m_shell = std::make_unique<TMainShell>(this);
    FormCreate();
}

TMain_F::~TMain_F()
{
    // As a member the shell would otherwise be destroyed only after this body, when Main_F is
    // already null. Resetting it here lets it go while the window is still reachable.
    m_shell.reset();
    // If a newer main window has taken over the pointer, destroying the older one must leave it
    // alone.
    if (Main_F == this)
        Main_F = nullptr;
}

// Stacks three rows in the central widget: the button panel, the progress row and the MDI area,
// which takes the remaining height. The controls get object names, which is what findChild
// searches by.
void TMain_F::buildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pButtons = new QFrame(central);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    pButtons->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(pButtons);
    bar->setContentsMargins(2, 2, 2, 2);

    Panel2 = new QFrame(pButtons);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* left = new QHBoxLayout(Panel2);
    left->setContentsMargins(0, 0, 0, 0);
    btnOut = toolButton(Panel2, "btnOut", QStringLiteral("出库"), QStyle::SP_ArrowForward);
    btnBillOut = toolButton(Panel2, "btnBillOut", QStringLiteral("销货明细查询"), QStyle::SP_FileDialogDetailedView);
    btnExit = toolButton(Panel2, "btnExit", QStringLiteral("关闭系统"), QStyle::SP_DialogCloseButton);
    btnCode = toolButton(Panel2, "btnCode", QStringLiteral("代码维护"), QStyle::SP_FileDialogListView);
    btnLeadQry = toolButton(Panel2, "btnLeadQry", QStringLiteral("领导查询"), QStyle::SP_FileDialogInfoView);
    btnBillIn = toolButton(Panel2, "btnBillIn", QStringLiteral("进货明细查询"), QStyle::SP_ArrowBack);
    for (QToolButton* b : {btnOut, btnBillOut, btnExit, btnCode, btnLeadQry, btnBillIn})
        left->addWidget(b);
    connect(btnOut, &QToolButton::clicked, this, &TMain_F::NBDClick);
    connect(btnBillOut, &QToolButton::clicked, this, &TMain_F::NCBClick);
    connect(btnExit, &QToolButton::clicked, this, &TMain_F::btnExitClick);
    connect(btnCode, &QToolButton::clicked, this, &TMain_F::NACClick);
    connect(btnLeadQry, &QToolButton::clicked, this, &TMain_F::NVWClick);
    connect(btnBillIn, &QToolButton::clicked, this, &TMain_F::NCAClick);
    bar->addWidget(Panel2);

    pFunction = new QLabel(pButtons);
    pFunction->setObjectName(QStringLiteral("pFunction"));
    pFunction->setAlignment(Qt::AlignCenter);
    QFont big = pFunction->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    pFunction->setFont(big);
    // The stretch of 1 gives this label all the width that the button groups and the unit box
    // leave over.
    bar->addWidget(pFunction, 1);

    pComUnit = new QFrame(pButtons);
    pComUnit->setObjectName(QStringLiteral("pComUnit"));
    auto* unit = new QHBoxLayout(pComUnit);
    unit->setContentsMargins(0, 0, 0, 0);
    lCurComUnit_ID = new QLabel(QStringLiteral("当前单位"), pComUnit);
    lCurComUnit_ID->setObjectName(QStringLiteral("lCurComUnit_ID"));
    eCurComUnit_Name = new QLineEdit(pComUnit);
    eCurComUnit_Name->setObjectName(QStringLiteral("eCurComUnit_Name"));
    eCurComUnit_Name->setReadOnly(true);
    eCurComUnit_ID = new QLineEdit(pComUnit);
    eCurComUnit_ID->setObjectName(QStringLiteral("eCurComUnit_ID"));
    eCurComUnit_ID->setReadOnly(true);
    // The limit also holds for setText: a longer ID is cut to its first 15 characters before
    // eCurComUnit_IDChange sees it.
    eCurComUnit_ID->setMaxLength(15);
    eCurComUnit_ID->setFixedWidth(90);
    btnCurComUnit_ID = toolButton(pComUnit, "btnCurComUnit_ID", QStringLiteral("..."));
    unit->addWidget(lCurComUnit_ID);
    unit->addWidget(eCurComUnit_Name);
    unit->addWidget(eCurComUnit_ID);
    unit->addWidget(btnCurComUnit_ID);
    // textChanged fires for setText as well as for typing. As the box is read-only, it is code
    // that changes it, and this connection passes the new ID on to TDBVarUnit. Setting the same
    // text again sends nothing.
    connect(eCurComUnit_ID, &QLineEdit::textChanged, this, &TMain_F::eCurComUnit_IDChange);
    connect(eCurComUnit_Name, &QLineEdit::textChanged, this, &TMain_F::eCurComUnit_NameChange);
    connect(btnCurComUnit_ID, &QToolButton::clicked, this, &TMain_F::eCurComUnit_IDBtnClick);
    bar->addWidget(pComUnit);

    Panel3 = new QFrame(pButtons);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* right = new QHBoxLayout(Panel3);
    right->setContentsMargins(0, 0, 0, 0);
    btnReLog = toolButton(Panel3, "btnReLog", QStringLiteral("重新登录"), QStyle::SP_BrowserReload);
    sbBak = toolButton(Panel3, "sbBak", QStringLiteral("数据库备份"), QStyle::SP_DialogSaveButton);
    btnCacu = toolButton(Panel3, "btnCacu", QStringLiteral("计算器"), QStyle::SP_ComputerIcon);
    btnCascade = toolButton(Panel3, "btnCascade", QStringLiteral("层叠窗口"), QStyle::SP_TitleBarNormalButton);
    btnLockScreen = toolButton(Panel3, "btnLockScreen", QStringLiteral("锁定屏幕 F4"), QStyle::SP_BrowserStop);
    btnChangeCasher = toolButton(Panel3, "btnChangeCasher", QStringLiteral("收银员交班"), QStyle::SP_DialogApplyButton);
    for (QToolButton* b : {btnReLog, sbBak, btnCacu, btnCascade, btnLockScreen, btnChangeCasher})
        right->addWidget(b);
    connect(btnReLog, &QToolButton::clicked, this, &TMain_F::NReLogClick);
    connect(sbBak, &QToolButton::clicked, this, &TMain_F::NBakClick);
    connect(btnCacu, &QToolButton::clicked, this, &TMain_F::NCacuClick);
    connect(btnCascade, &QToolButton::clicked, this, &TMain_F::NCascadeClick);
    connect(btnLockScreen, &QToolButton::clicked, this, &TMain_F::NLockScreenClick);
    connect(btnChangeCasher, &QToolButton::clicked, this, &TMain_F::NChangeCasherClick);
    bar->addWidget(Panel3);
    column->addWidget(pButtons);

    auto* busy = new QWidget(central);
    auto* busyRow = new QHBoxLayout(busy);
    busyRow->setContentsMargins(0, 0, 0, 0);
    SMProgressBar1 = new QProgressBar(busy);
    SMProgressBar1->setObjectName(QStringLiteral("SMProgressBar1"));
    SMProgressBar1->setRange(0, 100);
    SMProgressBar1->setValue(0);
    SMProgressBar1->setTextVisible(false);
    // Hidden widgets take no room in a layout, so the whole row collapses while the bar and
    // lPercent are both hidden.
    SMProgressBar1->hide();
    lPercent = new QLabel(QStringLiteral("%"), busy);
    lPercent->setObjectName(QStringLiteral("lPercent"));
    lPercent->hide();
    busyRow->addWidget(SMProgressBar1, 1);
    busyRow->addWidget(lPercent);
    column->addWidget(busy);

    MdiArea = new QMdiArea(central);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(QColor(105, 105, 105));
    column->addWidget(MdiArea, 1);

    Image1 = new QLabel(MdiArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();  // holds the background picture; the MDI area paints it
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(kPanelWidths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Only panel 6 has a stretch factor; the others stay near their minimum widths.
        StatusBar1->addWidget(panel, i == 6 ? 1 : 0);
        m_panels.append(panel);
    }
    m_panels[0]->setText(QStringLiteral("Zelquin软件"));
    // The filter goes on the bar and on each panel, so eventFilter sees a double-click whichever
    // of them is under the mouse.
    StatusBar1->installEventFilter(this);
    for (QLabel* panel : m_panels)
        panel->installEventFilter(this);
    setStatusBar(StatusBar1);
}

// Turns the menu tables into actions and fills three maps keyed by item name: m_menus for menus
// that can hold items, m_items for every action, and m_handlers for the rows marked special. The
// maps are what MenuItem, Submenu and RunCommand read later.
void TMain_F::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    // A child window's button keys come before the menu's own.
    new menu::MenuKeys(MainMenu1);
    for (const menu::TopMenu& top : menu::topMenus()) {
        QMenu* m = MainMenu1->addMenu(top.caption);
        m->setObjectName(top.item);
        m->menuAction()->setObjectName(top.item);
        m_menus.insert(top.item, m);
        m_items.insert(top.item, m->menuAction());
    }
    for (const Command& c : menu::mainMenuCommands()) {
        // The parent must already be in m_menus, so in the table a submenu row has to come before
        // the rows placed under it.
        QMenu* parent = m_menus.value(c.parent);
        Q_ASSERT(parent);
        QAction* action = nullptr;
        if (c.variant == Variant::Submenu) {
            QMenu* sub = parent->addMenu(c.caption);
            sub->setObjectName(c.item);
            m_menus.insert(c.item, sub);
            action = sub->menuAction();
        } else if (c.variant == Variant::Separator) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(c.caption);
            // The name is copied for the lambda, which lives as long as the action, well beyond
            // this loop pass.
            const QString item = c.item;
            connect(action, &QAction::triggered, this, [this, item] { RunCommand(item); });
        }
        action->setObjectName(c.item);
        action->setParent(this);  // findChild reaches every item from the window
        if (!c.shortcut.isEmpty())
            action->setShortcut(QKeySequence(c.shortcut));
        // Qt flips the check mark of a checkable action before it emits triggered, so the handlers
        // of these two items run with the new state already in place.
        if (c.item == QLatin1String("NXPStyle") || c.item == QLatin1String("NWindowsStyle"))
            action->setCheckable(true);
        if (c.hiddenAtStart)
            action->setVisible(false);
        // Separators are entered too, so they can be looked up and hidden by name like commands.
        m_items.insert(c.item, action);
    }
    // Commands with handlers of their own; the rest run from their rows.
    const auto own = [this](const char* item, void (TMain_F::*handler)()) {
        m_handlers.insert(QString::fromLatin1(item), [this, handler] { (this->*handler)(); });
    };
    // Commands of modules that install themselves at start-up.
    const auto later = [this](const char* item, Hook<void(TMain_F*)>& routine) {
        const QString name = QString::fromLatin1(item);
        // Captures the hook itself by reference, not its present content. It is tested at the
        // click, so a module may install its routine after the menu is built; the hook object must
        // outlive the window.
        m_handlers.insert(name, [this, name, &routine] { RunLater(routine, name); });
    };
    own("NAA", &TMain_F::NAAClick);
    // NAA and NA1 share one handler, which works from the NAA row whichever item was clicked.
    own("NA1", &TMain_F::NAAClick);
    own("NED", &TMain_F::NEDClick);
    own("NIA", &TMain_F::NIAClick);
    own("NPosOut", &TMain_F::NPosOutClick);
    own("NChangeCasher", &TMain_F::NChangeCasherClick);
    own("NWarn", &TMain_F::NWarnClick);
    own("NValidDateWarn", &TMain_F::NValidDateWarnClick);
    own("NReLog", &TMain_F::NReLogClick);
    own("NLockScreen", &TMain_F::NLockScreenClick);
    own("MPassWord", &TMain_F::MPassWordClick);
    own("NExit", &TMain_F::btnExitClick);
    own("NBak", &TMain_F::NBakClick);
    own("NClearDB", &TMain_F::NClearDBClick);
    own("NRestore", &TMain_F::NRestoreClick);
    own("NDBStruct", &TMain_F::NDBStructClick);
    own("NOutSYS", &TMain_F::NOutSYSClick);
    own("NCascade", &TMain_F::NCascadeClick);
    own("NHori", &TMain_F::NHoriClick);
    own("NVertical", &TMain_F::NVerticalClick);
    own("NIcons", &TMain_F::NIconsClick);
    own("NPrinterSetup", &TMain_F::NPrinterSetupClick);
    own("NShortHelp", &TMain_F::NShortHelpClick);
    own("NAbout", &TMain_F::NAboutClick);
    later("N21", hooks::shared::N21Click);
    later("NXPStyle", hooks::shared::NXPStyleClick);
    later("NWindowsStyle", hooks::shared::NWindowsStyleClick);
    later("NSelBack", hooks::shared::NSelBackClick);
    later("NCancelBack", hooks::shared::NCancelBackClick);
    later("NSetHomePage", hooks::shared::NSetHomePageClick);
    later("NLinkHome", hooks::shared::NLinkHomeClick);
    later("NQryAnalyZer", hooks::admin::NQryAnalyZerClick);
    later("NEB", hooks::admin::NEBClick);
    // The same hook as NEB, but entered under its own name, so that the not-installed message
    // carries the caption of the item that was clicked.
    later("NInSys", hooks::admin::NEBClick);
    later("NEG", hooks::admin::NEGClick);
    later("NX6", hooks::admin::NX6Click);
    later("NX8", hooks::admin::NX8Click);
    later("NInFromOther", hooks::admin::NInFromOtherClick);
    later("NHelp", hooks::shared::NHelpClick);
    // An empty lambda still counts as a handler, so RunCommand does not log its no-handler warning
    // for these items.
    m_handlers.insert(QStringLiteral("NCurNumZero"), [] {});  // hidden; does nothing
    m_handlers.insert(QStringLiteral("N32"), [] {});          // hidden; does nothing
}

// Fills the finished controls from the settings loaded in Setup, TDBVarUnit and MVars' neighbours;
// it needs both the menu and the panels to exist.
void TMain_F::FormCreate()
{
    TMVars::SetupFormLook(this);
    setWindowTitle(Setup.MainTitle);
    TDBVarOpLog::ShowSysModel();
    if (QAction* a = MenuItem(QStringLiteral("NAA")))
        a->setVisible(false);
    if (QAction* a = MenuItem(QStringLiteral("NAA0")))
        a->setVisible(false);
    SetStatusText(3, Setup.ClientFlag == QLatin1Char('Y') ? QStringLiteral("客户端") : QStringLiteral("服务器"));
    // A non-empty ID also runs eCurComUnit_IDChange through textChanged. With an empty ID the text
    // does not change and nothing is sent.
    eCurComUnit_ID->setText(TDBVarUnit::CurComUnit_ID);
    if (!Setup.BackBmp.isEmpty() && QFileInfo::exists(Setup.BackBmp)) {
        const QPixmap picture(Setup.BackBmp);
        if (!picture.isNull()) {
            Image1->setPixmap(picture);
            const QSize screen = QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->size()
                                     : picture.size();
            // The background is a brush, which repeats a picture smaller than the area, so it is
            // stretched to the full screen size first. The proportions are not kept: 800 x 600 on
            // a 1920 x 1080 screen grows 2.4 times in width and 1.8 times in height.
            MdiArea->setBackground(picture.scaled(screen));
            Image1->setVisible(true);
        }
    }
}

// Gives null for an unknown name, so callers test the result before using it.
QAction* TMain_F::MenuItem(const QString& name) const { return m_items.value(name); }

// Null also for an ordinary command, since only top menus and submenus are entered in m_menus.
QMenu* TMain_F::Submenu(const QString& name) const { return m_menus.value(name); }

// Panels count from 0 to 6; any other number gives an empty string.
QString TMain_F::StatusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

// A panel number out of range is ignored.
void TMain_F::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < m_panels.size())
        m_panels[panel]->setText(text);
}

// Locks nest through a counter, and only the step from 0 to 1 stops the updates. After two locks
// and one unlock the counter is 1 and the window is still frozen.
void TMain_F::LockPainting()
{
    if (m_paintLocks++ == 0)
        setUpdatesEnabled(false);
}

void TMain_F::UnlockPainting()
{
    // The test for a positive count comes first, so a surplus unlock does nothing and the counter
    // cannot drop below zero.
    if (m_paintLocks > 0 && --m_paintLocks == 0)
        setUpdatesEnabled(true);
}

// The comparison is case-sensitive: an operator ID of "admin" does not count.
bool TMain_F::IsAdmin() const { return CurOperator.Operator_ID == QLatin1String("ADMIN"); }

// Call this before invoking a hook. When no routine is installed it tells the user and returns
// false, naming the command by its menu text, else by its table caption, else by the bare item
// name.
bool TMain_F::ModuleReady(const HookBase& routine, const QString& item)
{
    if (routine.isSet())
        return true;
    const QAction* action = MenuItem(item);
    const Command* c = menu::findCommand(item);
    TPlaceholderForm::ShowNotInstalled(action ? action->text().trimmed() : c ? c->caption.trimmed() : item);
    return false;
}

// For hooks that take the main window as their only argument; others call ModuleReady themselves
// and then pass their own arguments.
void TMain_F::RunLater(Hook<void(TMain_F*)>& routine, const QString& item)
{
    if (ModuleReady(routine, item))
        routine(this);
}

// ---------------------------------------------------------------------------------------------
// The opener

void TMain_F::RunCommand(const QString& item)
{
    // A name that is not in the table is ignored without a message.
    const Command* c = menu::findCommand(item);
    if (!c)
        return;
    // A special row goes to its handler alone; its variant is not looked at, and the handler makes
    // whatever checks it needs.
    if (c->special) {
        if (const auto handler = m_handlers.value(item))
            handler();
        else
            qWarning("menu item %s has no handler", qPrintable(item));
        return;
    }
    // A opens a single maximised child after PassChecks, B a query child and C a modal window,
    // both of which check for themselves, and D calls the row's launch hook without a window of
    // this class being made.
    switch (c->variant) {
    case Variant::A:
        if (PassChecks(*c, c->item))
            ShowSingleForm(*c);
        break;
    case Variant::B:
        ShowQueryForm(*c);
        break;
    case Variant::C:
        // The lambda is the third argument, so it runs after the dialog has closed and before the
        // form is deleted. It acts only for the one form class named in it.
        ShowModalForm(*c, {}, [c](QWidget*) {
            if (c->formClass == QLatin1String("TExportData_F"))
                MVars->SetDataFileExts();
        });
        break;
    case Variant::D:
        if (c->adminOnly && !IsAdmin())
            break;
        if (c->noOtherForms && TDBVarOpLog::OtherChildFormsOpen())
            break;
        // A null kind means "leave the present one". The launch hook gets no arguments, so the
        // kinds have to be in place before it is called.
        if (!c->inKind.isNull())
            TDBVarUnit::InKind = c->inKind;
        if (!c->outKind.isNull())
            TDBVarUnit::OutKind = c->outKind;
        if (c->launch && ModuleReady(*c->launch, c->item))
            (*c->launch)();
        break;
    default:
        break;
    }
}

// Runs the checks in a fixed order and stops at the first that fails. On success it leaves the
// title of the next form in MVars->NewFormTitle, so it belongs directly before the form is opened.
// unitItem matters only for rows with unitCheck; the others may pass an empty string.
bool TMain_F::PassChecks(const Command& c, const QString& unitItem)
{
    if (c.adminOnly && !IsAdmin()) {
        TMVars::ShowInfo(QStringLiteral("对不起，只有以超级管理员登录才能使用此功能！"));
        return false;
    }
    if (!c.right.isEmpty() && !TDBVarUnit::HasRight(c.right))
        return false;
    if (c.stockTest && !StockTestPassed())
        return false;
    // On this path CheckComUnitChosen sets the title, from the caption of the unitItem row;
    // c.title is not used.
    if (c.unitCheck)
        return CheckComUnitChosen(unitItem);
    MVars->NewFormTitle = c.title.isEmpty() ? c.caption.trimmed() : c.title;
    return true;
}

// Passes when a unit is chosen, or for NAA0 even without one, and sets NewFormTitle from the
// item's caption. An item missing from the table gives an empty title.
bool TMain_F::CheckComUnitChosen(const QString& item)
{
    const Command* c = menu::findCommand(item);
    if (!TDBVarUnit::CurComUnit_ID.isEmpty() || item == QLatin1String("NAA0")) {
        MVars->NewFormTitle = c ? c->caption.trimmed() : QString();
        return true;
    }
    TMVars::ShowInfo(QStringLiteral("请先选择单位信息！"));
    // A disabled box cannot take the focus, so it is enabled first.
    eCurComUnit_ID->setEnabled(true);
    eCurComUnit_ID->setFocus();
    eCurComUnit_ID->deselect();
    return false;
}

// Guards the issue of goods: passes at once when PermitOut is "Y", without a query, and otherwise
// needs at least one matching row in aAuditor.
bool TMain_F::StockTestPassed()
{
    if (SysPara.PermitOut == QLatin1String("Y"))
        return true;
    // A count that could not be read does not let the issue go on (its error has been shown).
    QString count;
    // Counts the rows whose Material_ID does not start with FW: "A001" counts, "FW01" does not.
    // SQLLang supplies the arguments in the form the database expects.
    if (!MVars->GetSqlValue(QStringLiteral("select count(*) from aAuditor where substring(")
                                + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                                + QStringLiteral(")<>'FW' "),
                            count))
        return false;
    // The count arrives as text, so it is compared with "0" as text.
    if (count != QLatin1String("0"))
        return true;
    QString text = QStringLiteral("对不起，没有库存，不能出库！\n建议：先设置期初库存或者先入库");
    // The second piece of advice, allowing negative stock, is left out when OutArith is "B".
    if (SysPara.OutArith != QLatin1String("B"))
        text += QStringLiteral("或者在参数设置里将\"允许负库存\"设为√状态");
    TMVars::ShowInfo(text);
    return false;
}

QWidget* TMain_F::FindOpenForm(const QString& key) const
{
    // An empty key never matches, so a command without a key gets a new window each time.
    if (key.isEmpty())
        return nullptr;
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        QWidget* w = sub->widget();
        // A frame can be without its inner widget, hence the null test before the property is
        // read.
        if (w && w->property("openKey").toString() == key)
            return w;
    }
    return nullptr;
}

// Wraps the form in an MDI frame, which becomes the form's parent; the callers rely on this when
// they cast parentWidget() back to QMdiSubWindow. The title is copied once and then follows later
// changes.
QMdiSubWindow* TMain_F::AddChildForm(QWidget* form)
{
    QMdiSubWindow* sub = MdiArea->addSubWindow(form, Qt::SubWindow | Qt::WindowSystemMenuHint
                                                         | Qt::WindowMinMaxButtonsHint
                                                         | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(form->windowTitle());
    connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    // A window that closes itself takes its frame along.
    QPointer<QMdiSubWindow> frame(sub);
    // When the frame goes first, the QPointer is already null and nothing is done. When the form
    // goes first, deleteLater waits for the event loop, since the frame may still be handling the
    // very event that closed the form.
    connect(form, &QObject::destroyed, this, [frame] {
        if (frame)
            frame->deleteLater();
    });
    return sub;
}

// Builds the form of a row and applies the row's settings, but does not show it or put it in a
// frame. It does not return null: a class the registry cannot create is replaced by a placeholder
// with the same key.
QWidget* TMain_F::CreateForm(const Command& c)
{
    const auto setKinds = [&c] {
        if (!c.inKind.isNull())
            TDBVarUnit::InKind = c.inKind;
        if (!c.outKind.isNull())
            TDBVarUnit::OutKind = c.outKind;
    };
    // With kindBeforeCreate the form's constructor already sees the new kinds; without it the
    // constructor still sees the previous ones and only the later steps see the new.
    if (c.kindBeforeCreate)
        setKinds();
    QWidget* w = FormRegistry::create(c.formClass, this);
    if (!w)
        w = new TPlaceholderForm(c.formClass, c.key, this);
    if (!c.kindBeforeCreate)
        setKinds();
    // This is the tag FindOpenForm compares, so it must be set before the form can be looked up.
    w->setProperty("openKey", c.key);
    w->setAttribute(Qt::WA_DeleteOnClose);
    menu::prepareControls(w, c);
    // The steps run in table order. One that fails is logged and the rest still run, so the form
    // opens in any case.
    for (const Step& s : c.steps) {
        if (!menu::applyStep(w, s, goodsWord()))
            qWarning("%s: step on %s not applied", qPrintable(c.formClass), qPrintable(s.target));
    }
    return w;
}

// Opens the row's window or brings back the one already open, maximised and active either way. It
// makes no rights checks, so callers do them first. extra runs only for a newly built form, before
// it is shown. Returns null when building fails.
QWidget* TMain_F::ShowSingleForm(const Command& c, const std::function<void(QWidget*)>& extra)
{
    PaintFreeze freeze;
    QWidget* w = FindOpenForm(c.key);
    if (!w) {
        // A key whose window is gone would block the command for good.
        MVars->RemoveOpenForm(c.key);
        try {
            w = CreateForm(c);
            if (extra)
                extra(w);
        } catch (const std::exception& e) {
            // If CreateForm threw, w is still null and the delete does nothing; if extra threw, w
            // is a finished form that has no frame yet and must be removed here.
            delete w;
            TMVars::ShowError(QString::fromLocal8Bit(e.what()));
            return nullptr;
        }
        AddChildForm(w);
        // The key is recorded only after the form is built and framed, so a failed build leaves no
        // entry behind.
        MVars->OpenForms.append(c.key);
    }
    // Works for both the new and the reopened window, as AddChildForm made the frame the parent of
    // each.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (sub) {
        sub->showMaximized();
        MdiArea->setActiveSubWindow(sub);
    }
    return w;
}

// Checks admin and right itself because RunCommand calls it without PassChecks; the admin refusal
// shows no message. Unlike ShowSingleForm, it leaves a reopened window at the size the user gave
// it.
QWidget* TMain_F::ShowQueryForm(const Command& c)
{
    if (c.adminOnly && !IsAdmin())
        return nullptr;
    if (!c.right.isEmpty() && !TDBVarUnit::HasRight(c.right))
        return nullptr;
    QWidget* w = FindOpenForm(c.key);
    if (!w) {
        MVars->RemoveOpenForm(c.key);
        MVars->NewFormTitle = c.title;
        // Declared inside this block, so painting resumes before the window is raised and
        // activated below.
        PaintFreeze freeze;
        try {
            w = CreateForm(c);
        } catch (const std::exception& e) {
            delete w;
            TMVars::ShowError(QString::fromLocal8Bit(e.what()));
            return nullptr;
        }
        QMdiSubWindow* sub = AddChildForm(w);
        const int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 800;
        // Two pixels narrower than the screen, with the height kept: 1918 on a 1920 screen. A
        // width of exactly 800, also the value assumed when there is no screen, is maximised
        // instead.
        sub->resize(screenWidth - 2, sub->height());
        if (screenWidth == 800)
            sub->showMaximized();
        else
            sub->show();
        MVars->OpenForms.append(c.key);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->raise();
        MdiArea->setActiveSubWindow(sub);
    }
    return w;
}

// Runs the row's form as a dialog and returns only when it is closed. extra prepares the form
// before it is shown; after reads results from it once it has closed, before it is deleted.
void TMain_F::ShowModalForm(const Command& c, const std::function<void(QWidget*)>& extra,
                            const std::function<void(QWidget*)>& after)
{
    if (c.adminOnly && !IsAdmin()) {
        TMVars::ShowInfo(QStringLiteral("对不起，只有以超级管理员登录才能使用此功能！"));
        return;
    }
    if (!c.right.isEmpty() && !TDBVarUnit::HasRight(c.right))
        return;
    if (c.noOtherForms && TDBVarOpLog::OtherChildFormsOpen())
        return;
    MVars->NewFormTitle = c.title.isEmpty() ? c.caption.trimmed() : c.title;
    // A guarded pointer, so if the form is destroyed while it runs, the delete at the end acts on
    // null and does nothing.
    QPointer<QWidget> w;
    try {
        w = CreateForm(c);
        // CreateForm set this attribute for MDI children. Left on, closing the dialog would
        // destroy the form before after could read it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // The form was created as a child of the main window; without this flag it would be drawn
        // inside that window instead of standing on its own.
        w->setWindowFlag(Qt::Window);
        if (w->windowTitle().isEmpty())
            w->setWindowTitle(MVars->NewFormTitle);
        if (extra)
            extra(w);
    } catch (const std::exception& e) {
        delete w.data();
        TMVars::ShowError(QString::fromLocal8Bit(e.what()));
        return;
    }
    FormRegistry::runModal(w);
    if (after)
        after(w);
    delete w.data();
}

// ---------------------------------------------------------------------------------------------
// Commands with handlers of their own

void TMain_F::NAAClick()
{
    const Command* c = menu::findCommand(QStringLiteral("NAA"));
    if (!TDBVarUnit::HasRight(c->right))
        return;
    // The right is checked for NAA, but the NAA0 caption becomes the window title.
    if (!CheckComUnitChosen(QStringLiteral("NAA0")))  // always passes: the unit window opens without a unit
        return;
    // Runs only when the window is newly built; a window already open comes forward without any
    // button being pressed.
    ShowSingleForm(*c, [](QWidget* w) {
        const auto press = [w](const char* button) {
            menu::applyStep(w, {Step::Press, QString::fromLatin1(button), {}}, {});
        };
        const auto hide = [w](const char* button) {
            menu::applyStep(w, {Step::Hide, QString::fromLatin1(button), {}}, {});
        };
        // A placeholder has no buttons of its own, so they are made here for the Hide and Press
        // steps below to find.
        if (auto* p = qobject_cast<TPlaceholderForm*>(w)) {
            p->ensureControl(QStringLiteral("btnAdd"));
            p->ensureControl(QStringLiteral("btnModify"));
        }
        if (!TDBVarUnit::CurComUnit_ID.isEmpty()) {
            hide("btnAdd");
            QString count;
            MVars->GetSqlValue(QStringLiteral("select count(*) from cComUnit"), count);
            // With a count of "3" btnModify is pressed; with "0", or when no count came back,
            // btnAdd is.
            press(count.isEmpty() || count == QLatin1String("0") ? "btnAdd" : "btnModify");
        } else {
            hide("btnModify");
            press("btnAdd");
        }
    });
}

// The window opens whether or not the notice appears; the notice shows only while the current unit
// has no matching rows.
void TMain_F::NEDClick()
{
    const Command* c = menu::findCommand(QStringLiteral("NED"));
    if (!PassChecks(*c, c->item))
        return;
    QString count;
    // The two question marks are filled in list order: first the unit, then the supplier code.
    MVars->GetSqlValue(QStringLiteral("select count(*) from aAuditor where ComUnit_ID=? and Supplier_Com=?"),
                       {TDBVarUnit::CurComUnit_ID, QStringLiteral("qch001")}, count);
    if (count == QLatin1String("0")) {
        const QString goods = goodsWord();
        TMVars::ShowInfo(QStringLiteral("期初库存：指使用本软件前所有") + goods + QStringLiteral("的原始库存！\n提示：所有")
                         + goods + QStringLiteral("的期初库存只需设置一次，以后的库存通过入库来增加！"));
    }
    ShowSingleForm(*c);
}

// The notice comes before the checks, so it also appears when PassChecks then refuses.
void TMain_F::NIAClick()
{
    const Command* c = menu::findCommand(QStringLiteral("NIA"));
    TMVars::ShowInfo(QStringLiteral("期初建帐：指使用本软件前所有的应收款和应付款！\n"
                                    "提示：期初建帐只需设置一次，以后的账款通过收入模块和支出模块来管理！"));
    if (PassChecks(*c, c->item))
        ShowSingleForm(*c);
}

void TMain_F::NPosOutClick()
{
    const Command* c = menu::findCommand(QStringLiteral("NPosOut"));
    // The tests run from left to right and stop at the first failure, so the user gets one message
    // at most from this line. The title set by the unit check is replaced later by ShowModalForm.
    if (!TDBVarUnit::HasRight(c->right) || !StockTestPassed() || !CheckComUnitChosen(QStringLiteral("NBD")))
        return;
    // A copy, because the table row is shared and its right must stay. Clearing it here keeps
    // ShowModalForm from asking for the same right twice; its admin and open-forms tests still
    // apply.
    Command front = *c;  // checks done above
    front.right.clear();
    ShowModalForm(front, [](QWidget* w) {
        w->setWindowFlag(Qt::FramelessWindowHint);
        w->setWindowState(Qt::WindowMaximized);
        if (QWidget* title = w->findChild<QWidget*>(QStringLiteral("lPosSaleTitle"))) {
            const QWidget* query = w->findChild<QWidget*>(QStringLiteral("btnQry"));
            // Puts the title 2 pixels to the right of btnQry's left edge: with the button at x =
            // 600 the title goes to 602. Without that button the title keeps its x and only its
            // height changes.
            title->move(query ? query->x() + 2 : title->x(), 13);
        }
        TDBVarOnDemand::EnsureWalkInClient();
        auto* client = w->findChild<QLineEdit*>(QStringLiteral("eClient_ID2"));
        if (auto* p = qobject_cast<TPlaceholderForm*>(w)) {
            client = qobject_cast<QLineEdit*>(p->ensureControl(QStringLiteral("eClient_ID2")));
            p->ensureControl(QStringLiteral("eClient_Name"));
        }
        // Filled only when empty, so a client the form has already set is kept.
        if (client && client->text().isEmpty()) {
            client->setText(QStringLiteral("gr001"));
            if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("eClient_Name")))
                name->setText(QStringLiteral("普通个人客户"));
        }
        menu::applyStep(w, {Step::Call, QStringLiteral("ApplyPosFaceSettings"), {}}, {});
    });
}

// The dialog asks for a new login through its "ReLogin" property. That is read before the form is
// deleted, and the login starts only after the dialog is gone, so the two windows are never
// nested. If the dialog does not open, relogin stays false.
void TMain_F::NChangeCasherClick()
{
    const Command* c = menu::findCommand(QStringLiteral("NChangeCasher"));
    bool relogin = false;
    ShowModalForm(
        *c,
        [this](QWidget* w) {
            if (auto* p = qobject_cast<TPlaceholderForm*>(w))
                p->ensureControl(QStringLiteral("StatusBar1"));
            // Copies the text of the main window's second status panel as it stands when the
            // dialog opens.
            menu::applyStep(w, {Step::Text, QStringLiteral("StatusBar1"), StatusText(1)}, {});
        },
        [&relogin](QWidget* w) { relogin = w->property("ReLogin").toBool(); });
    if (relogin)
        NReLogClick();
}

void TMain_F::NWarnClick()
{
    if (!ModuleReady(hooks::reports::PrintStockWarning, QStringLiteral("NWarn")))
        return;
    // The condition starts with "and" and uses the alias a, so it fits only a query that has a
    // where part and that alias. The unit goes along as a parameter for the question mark.
    hooks::reports::PrintStockWarning(QString(), CurOperator.Operator_Name, QLatin1Char('Y'),
                                      QStringLiteral(" and a.ComUnit_ID = ? "), {TDBVarUnit::CurComUnit_ID}, MVars->LogDate);
}

void TMain_F::NValidDateWarnClick()
{
    if (!ModuleReady(hooks::reports::PrintExpiryWarning, QStringLiteral("NValidDateWarn")))
        return;
    // Expiry is judged against the login date plus InWarnMonth months. addMonths falls back to the
    // last day of a shorter month: 30 November plus 3 months gives the end of February.
    const QDate limit = MVars->LogDateValue.addMonths(TMVars::SafeStrToInt(SysPara.InWarnMonth));
    hooks::reports::PrintExpiryWarning(QString(), QString(), QLatin1Char('Y'), TMVars::DateToText(limit),
                                       QStringLiteral(" and a.ComUnit_ID = ? "), {TDBVarUnit::CurComUnit_ID}, MVars->LogDate,
                                       CurOperator.Operator_Name);
}

void TMain_F::NReLogClick() { Tlog_F::NReLogClick(this); }

void TMain_F::NLockScreenClick() { Tlog_F::NLockScreenClick(this); }

void TMain_F::MPassWordClick() { Tlog_F::MPassWordClick(this); }

void TMain_F::NBakClick() { RunLater(hooks::admin::NBakClick, QStringLiteral("NBak")); }

void TMain_F::NOutSYSClick()
{
    // This hook takes no arguments, so RunLater, which passes the window, does not fit it.
    if (ModuleReady(hooks::admin::ExportSysTables, QStringLiteral("NOutSYS")))
        hooks::admin::ExportSysTables();
}

// Data clearing, restore and the schema upgrade hold no right code of their own: only ADMIN may
// run them, whoever opens the command (the menu hides them from the others as well).
void TMain_F::NClearDBClick()
{
    // The rights test comes first, so an operator who is refused does not also get the
    // not-installed message.
    if (!PassChecks(*menu::findCommand(QStringLiteral("NClearDB")), {})
        || !ModuleReady(hooks::admin::OpenClearDB, QStringLiteral("NClearDB")))
        return;
    hooks::admin::OpenClearDB(QStringLiteral("数据清理(清库)"), QLatin1Char('M'));
}

void TMain_F::NRestoreClick()
{
    if (PassChecks(*menu::findCommand(QStringLiteral("NRestore")), {}))
        RunLater(hooks::admin::NRestoreClick, QStringLiteral("NRestore"));
}

void TMain_F::NDBStructClick()
{
    if (!PassChecks(*menu::findCommand(QStringLiteral("NDBStruct")), {}))
        return;
    // The upgrade needs only the connection, not the data module object.
    upgrade::UpgradeSchemaOnRequest();
}

void TMain_F::NCascadeClick() { MdiArea->cascadeSubWindows(); }

void TMain_F::NHoriClick()
{
    // Side by side in rows: each child the full width, stacked top to bottom.
    const QList<QMdiSubWindow*> subs = MdiArea->subWindowList();
    // Also keeps the division below from dividing by zero.
    if (subs.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    // Whole-number division: three children in 700 pixels get 233 each, and one pixel stays free
    // at the bottom.
    const int h = area.height() / subs.size();
    for (int i = 0; i < subs.size(); ++i) {
        // A maximised or minimised child is restored first, so that the new geometry applies to a
        // normal window.
        subs[i]->showNormal();
        subs[i]->setGeometry(0, i * h, area.width(), h);
    }
}

void TMain_F::NVerticalClick()
{
    // The list comes in creation order, so the oldest child ends up at the left.
    const QList<QMdiSubWindow*> subs = MdiArea->subWindowList();
    if (subs.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    const int w = area.width() / subs.size();
    for (int i = 0; i < subs.size(); ++i) {
        subs[i]->showNormal();
        subs[i]->setGeometry(i * w, 0, w, area.height());
    }
}

void TMain_F::NIconsClick()
{
    // Minimised children line up along the bottom edge.
    const QRect area = MdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        // Each icon stands on the bottom edge, and x moves on by its width: icons 160 wide land at
        // 0, 160 and 320. Children that are not minimised are skipped and take no place.
        sub->move(x, area.height() - sub->height());
        x += sub->width();
    }
}

void TMain_F::NPrinterSetupClick()
{
    // Without a printer of the system's the dialog offers Qt's PDF printer, as a Windows machine
    // always lists its print-to-PDF printer.
    QPrinter printer;
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    // Tested after the switch to PDF, so the mere lack of a system printer does not bring up this
    // message.
    if (!printer.isValid()) {
        TMVars::ShowInfo(QStringLiteral("请先安装好打印机的驱动程序"));
        return;
    }
    QPrintDialog dialog(&printer, this);
    FormRegistry::runModal(&dialog);
}

void TMain_F::NShortHelpClick()
{
    messageHost()->messageBox(MsgKind::Help, QStringLiteral("快捷键帮助"),
                              QStringLiteral("F5 　＝　保存\nF2 　＝　弹出代码选择框\nEsc　＝　取消\n"));
}

void TMain_F::NAboutClick()
{
    TAbout_F about(this);
    FormRegistry::runModal(&about);
}

// close() goes through closeEvent, so this button and the window's own close box meet the same
// shut-down question.
void TMain_F::btnExitClick() { close(); }

// Reached from eventFilter. Repeating it does no harm to the menu item, which is simply made
// visible again.
void TMain_F::StatusBar1DblClick()
{
    TDBVarOpLog::ShowServerPanel();
    if (QAction* a = MenuItem(QStringLiteral("NQryAnalyZer")))
        a->setVisible(true);
}

void TMain_F::eCurComUnit_IDChange() { TDBVarUnit::CurComUnitIDChanged(eCurComUnit_ID->text()); }

void TMain_F::eCurComUnit_NameChange() { TDBVarUnit::CurComUnitNameChanged(eCurComUnit_Name->text()); }

void TMain_F::eCurComUnit_IDBtnClick() { TDBVarUnit::PickCurComUnit(); }

void TMain_F::closeEvent(QCloseEvent* event)
{
    // Without the backup module there is no shut-down prompt, and the window closes.
    if (hooks::admin::FormCloseQuery.isSet() && !hooks::admin::FormCloseQuery(this)) {
        // Ignoring the event is what tells Qt to keep the window open when the query returns
        // false.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Catches double-clicks on the status bar and its panels and consumes them; all other events go on
// to the base class. For an object that is not a label the cast gives null, which m_panels never
// holds, so the test fails as it should.
bool TMain_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == StatusBar1 || m_panels.contains(qobject_cast<QLabel*>(watched)))) {
        StatusBar1DblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
