/*
 * Runs the login window and reuses it for a re-login and for the lock screen. The constructor
 * builds the controls and FormCreate adapts them to the connection state; an accepted operator ID
 * leads to the password box, and a right password to btnOKClick. That method works in a fixed
 * order: version check and schema upgrade, operator and business date, main window, company unit,
 * navigator, start-up warnings. ReLogin leaves out the one-time parts, while m_lock and m_loggedIn
 * decide whether the window may close.
 */
#include "core/tlog_f.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/password.h"
#include "core/hooks/admin.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/placeholderform.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_lunar.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsetpassword_f.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/upgrade/upgraderun.h"
#include "core/operator.h"
#include "core/setup.h"

namespace {

// The status panel 1 text: weekday, business date and lunar date.
QString dateStatusText()
{
    return TMVarsLunar::WeekdayName(TMVarsFormat::LogDateValue) + QLatin1Char(' ') + TMVarsFormat::LogDate + QLatin1Char(' ')
           + TMVarsLunar::LunarDateText(TMVarsFormat::LogDateValue);
}

} // namespace

Tlog_F::Tlog_F(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("log_F"));
    installWindowProgress();
    buildControls();
    FormCreate();
}

Tlog_F::~Tlog_F()
{
    if (Timer1)
        Timer1->stop();
}

void Tlog_F::buildControls()
{
    auto* grid = new QGridLayout;
    FormBuilder form(this, grid);
    Image1 = form.make<QLabel>("Image1");
    Image1->setFixedSize(64, 64);
    Image1->setScaledContents(true);
    lHint = form.label("lHint", QStringLiteral("请选择操作员登录，初始密码为空"));
    eOperator_ID = form.lineEdit("eOperator_ID", QStringLiteral("操作员"), 0, 10);
    lOperator_ID = form.lastLabel();
    eOperator_IDBtn = form.pickButton(eOperator_ID);
    eOperator_Name = form.make<QLabel>("eOperator_Name");
    eOperator_Name->setMinimumWidth(110);
    grid->addWidget(eOperator_Name, 0, 2);
    ePassWord = form.lineEdit("ePassWord", QStringLiteral("密  码"), 0, 8);
    lPassWord = form.lastLabel();
    ePassWord->setEchoMode(QLineEdit::Password);
    eLogDate = form.dateEdit("eLogDate", QStringLiteral("登录日期"));
    lLogDate = form.lastLabel();
    lDBErr = form.make<QLabel>("lDBErr");
    lDBErr->setAlignment(Qt::AlignCenter);
    lDBErr->setStyleSheet(QStringLiteral("color: red;"));
    lDBErr->hide();
    btnOK = form.button("btnOK", QStringLiteral("登录&O"));
    btnCancel = form.button("btnCancel", QStringLiteral("退出&X"));
    btnSetServer = form.button("btnSetServer", QStringLiteral("连接设置"));
    btnReSetup = form.button("btnReSetup", QStringLiteral("系统修复"));
    btnReSetup->hide();
    btnTool = form.button("btnTool", QStringLiteral("配置工具"));
    btnTool->hide();
    pHint = form.make<QLabel>("pHint");
    pHint->setFrameShape(QFrame::Panel);
    pHint->setFrameShadow(QFrame::Sunken);
    pHint->hide();
    SMProgressBar1 = form.make<QProgressBar>("SMProgressBar1");
    SMProgressBar1->setRange(0, 100);
    SMProgressBar1->setFormat(QStringLiteral("正在升级 %p%"));
    SMProgressBar1->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(lHint);
    right->addLayout(grid);
    top->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSetServer);
    buttons->addWidget(btnReSetup);
    buttons->addWidget(btnTool);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* lay = new QVBoxLayout(this);
    lay->addStretch();
    lay->addWidget(lDBErr);
    lay->addLayout(top);
    lay->addLayout(buttons);
    lay->addStretch();
    lay->addWidget(pHint);
    lay->addWidget(SMProgressBar1);
    lay->setSizeConstraint(QLayout::SetMinimumSize);

    connect(eOperator_ID, &QLineEdit::textChanged, this, &Tlog_F::eOperator_IDChange);
    connect(eOperator_ID, &QLineEdit::returnPressed, this, &Tlog_F::eOperator_IDKeyPress);
    connect(eOperator_IDBtn, &QToolButton::clicked, this, &Tlog_F::eOperator_IDBtnClick);
    connect(btnOK, &QPushButton::clicked, this, &Tlog_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tlog_F::btnCancelClick);
    connect(btnSetServer, &QPushButton::clicked, this, &Tlog_F::btnSetServerClick);
    connect(btnReSetup, &QPushButton::clicked, this, &Tlog_F::btnReSetupClick);
    connect(btnTool, &QPushButton::clicked, this, &Tlog_F::btnToolClick);
    connect(Timer1, &QTimer::timeout, this, &Tlog_F::Timer1Timer);
    // These widgets have no signal for gaining focus or for a double click, and Enter in the
    // password box must be consumed, so eventFilter handles them.
    ePassWord->installEventFilter(this);
    lPassWord->installEventFilter(this);
    btnOK->installEventFilter(this);
}

void Tlog_F::FormCreate()
{
    // The bar and hint show only while the schema is upgraded (they are hidden, so the layout
    // leaves them out).
    if (QScreen* s = QGuiApplication::primaryScreen(); s && s->geometry().width() < 800)
        TMVarsMsg::ShowWarning(QStringLiteral("为了达到最佳显示效果，请将显示器分辨率设为800*600或更高！"));
    TMVarsForms::SetupFormLook(this);
    ReLogin = false;
    eLogDate->setDate(TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate());
    setWindowTitle(AppTitle());
    btnOK->setEnabled(false);
    FailCount = 0;
    btnSetServer->setVisible(true);
    // AppPath is joined to the file name as it stands, so it must end with a path separator.
    const QString logo = Setup.AppPath + QStringLiteral("ZlqLogo.bmp");
    if (!Setup.AppPath.isEmpty() && QFile::exists(logo))
        Image1->setPixmap(QPixmap(logo));

    // Without a connection both states below hide OK, and btnOKClick refuses to run while it is
    // hidden, so Enter cannot start a login either.
    if (!TMVarsSql::Connection().isOpen()) {
        if (Setup.ConnState == QLatin1String("SVR")) {
            btnReSetup->show();
            lDBErr->setText(QStringLiteral("数据库连接失败！"));
            lDBErr->show();
            eOperator_IDBtn->hide();
            btnOK->hide();
            if (!Setup.isFirebird())
                btnTool->show();
            else {
                // On Firebird the repair starts by itself after this message, while the
                // constructor is still running.
                TMVarsMsg::ShowInfo(QStringLiteral("系统将自行修复该错误，请点击确定按钮！"));
                btnReSetupClick();
            }
        } else if (Setup.ConnState == QLatin1String("DS")) {
            btnSetServer->show();
            eOperator_IDBtn->hide();
            btnOK->hide();
        }
    }
}

// ADMIN is matched without regard to case, so admin becomes ADMIN. Other IDs are used exactly as
// typed, with no trimming.
QString Tlog_F::typedOperatorID() const
{
    const QString id = eOperator_ID->text();
    return id.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ADMIN") : id;
}

// Acts only when the box has become empty. Clearing the name matters beyond looks: CheckOperatorID
// loads a name only into an empty label.
void Tlog_F::eOperator_IDChange()
{
    if (!eOperator_ID->text().isEmpty())
        return;
    eOperator_Name->clear();
    eOperator_Name->setFrameShape(QFrame::NoFrame);
    ePassWord->setEnabled(false);
}

// Enter in the ID box: a known ID shows and enables OK and moves on to the password. The result
// tells whether the key was used, so an empty box gives false.
bool Tlog_F::eOperator_IDKeyPress()
{
    if (eOperator_ID->text().isEmpty())
        return false;
    if (CheckOperatorID()) {
        btnOK->show();
        btnOK->setEnabled(true);
        ePassWord->setEnabled(true);
        ePassWord->setFocus();
        ePassWord->selectAll();
    }
    return true;
}

// The picker's row holds the ID at 0 and the name at 1; an empty row changes nothing. A picked ID
// goes through the same check as a typed one.
void Tlog_F::eOperator_IDBtnClick()
{
    if (!hooks::shared::PickOperator.isSet()) {
        TPlaceholderForm::ShowNotInstalled(QStringLiteral("操作员"));
        return;
    }
    const QStringList row = hooks::shared::PickOperator(eOperator_ID->text());
    if (row.isEmpty())
        return;
    eOperator_ID->setText(row.value(0));
    eOperator_Name->setText(row.value(1));
    eOperator_Name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    eOperator_IDKeyPress();
}

void Tlog_F::ePassWordEnter() { btnOK->setEnabled(true); }

// CheckPassword runs here and again inside btnOKClick through CheckLogin. A wrong password stops
// at the first check, so one Enter counts as one failure.
bool Tlog_F::ePassWordKeyPress()
{
    // Enter after the password logs in at once: a first Enter that only moved the focus to 登录
    // looked to a new user as if nothing had happened.
    if (CheckPassword()) {
        btnOK->setFocus();
        btnOKClick();
    }
    return true;
}

// Looks the ID up in sOperator. A failed query returns false without a message from here, while an
// ID that is not found is reported and selected for retyping.
bool Tlog_F::CheckOperatorID()
{
    QString found;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Operator_ID from sOperator where Operator_ID=?"),
                                {typedOperatorID()}, found))
        return false;
    if (!found.isEmpty()) {
        // The name shows as soon as the ID is known (the picker shows it too).
        if (eOperator_Name->text().isEmpty()) {
            QString name;
            TMVarsSql::GetSqlValue(QStringLiteral("select Operator_Name from sOperator where Operator_ID=?"),
                                   {typedOperatorID()}, name);
            eOperator_Name->setText(name);
            eOperator_Name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        return true;
    }
    TMVarsMsg::ShowInfo(QStringLiteral("操作员编号输入错误！"));
    eOperator_ID->setFocus();
    eOperator_ID->selectAll();
    return false;
}

// Counts wrong passwords at a first login: FailCount starts at 0, and the sixth wrong one closes
// the window as rejected. With ReLogin set, as on the lock screen, nothing is counted.
bool Tlog_F::CheckPassword()
{
    if (password::checkOperatorPassword(typedOperatorID(), ePassWord->text()))
        return true;
    TMVarsMsg::ShowError(QStringLiteral("密码错误！初始密码为空"));
    ePassWord->setFocus();
    ePassWord->selectAll();
    if (!ReLogin && ++FailCount >= 6)
        QDialog::reject();
    return false;
}

// The ID comes first: with an unknown one the password is not checked, so no failure is counted.
bool Tlog_F::CheckLogin() { return CheckOperatorID() && CheckPassword(); }

// Does the whole login. Checks that can refuse it come first, then the loading that may throw;
// m_loggedIn is set only once the main window exists, and what follows no longer decides the
// login.
void Tlog_F::btnOKClick()
{
    // One login per window: a key that reaches the button after the login must not run it again.
    if (m_loggedIn || !btnOK->isEnabled() || btnOK->isHidden())
        return;
    if (eOperator_ID->text().compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0)
        eOperator_ID->setText(QStringLiteral("ADMIN"));
    if (!CheckLogin())
        return;
    const QString id = eOperator_ID->text();
    const QString typed = ePassWord->text();

    if (!ReLogin) {
        DBVar->LoginHintOn = true;
        // Comes before the upgrade, so that a database on which the program must end is not
        // altered by the upgrade steps.
        const bool mustEnd = DBVar->CheckDbVersion();
        if (!mustEnd)
            upgrade::UpgradeSchema();  // its failures have been shown; the login goes on
        DBVar->LoginHintOn = false;
        DBVar->EndLoginProgress();
        if (mustEnd) {
            QDialog::reject();
            return;
        }
        DBVar->ExpireHolds();
        Setup.MainTitle = AppTitle();
    }

    // Any failure here leaves the login window open for another try.
    try {
        DBVar->LoadOperator(id);
        // LogDateValue and its text LogDate are set together, because the status panel and the
        // start-up warnings use both.
        TMVarsFormat::LogDateValue = eLogDate->date();
        TMVarsFormat::LogDate = TMVarsFormat::DateToText(TMVarsFormat::LogDateValue);
        // With batches shown the business date is the default batch number: 5 March 2024 gives
        // 20240305.
        if (SysPara.ViewBatch_No == QLatin1String("Y"))
            DBVar->DefBatch_No = TMVarsFormat::LogDateValue.toString(QStringLiteral("yyyyMMdd"));
        TMVarsFormat::SysDate = TMVarsSql::GetServerDate();
        // The main window is created at the first login and reached through Main_F. If that is
        // still null, the method gives up with the login window open.
        if (!ReLogin && !Main_F)
            new TMain_F;
        if (!Main_F)
            return;
        DBVar->ShowOperatorPanel();
        DBVar->SetupMainMenu();
        Main_F->SetStatusText(1, dateStatusText());
    } catch (...) {
        return;
    }
    // From here closeEvent and reject let a locked window close, and a second btnOKClick returns
    // at once, so this is set before the window is hidden and accepted.
    m_loggedIn = true;

    hide();
    if (!Main_F->isVisible()) {
        Main_F->showMaximized();
        const QColor back = Setup.isFirebird() ? QColor(94, 94, 94) : QColor(167, 167, 167);
        if (Main_F->MdiArea)
            Main_F->MdiArea->setBackground(back);
    }
    // While the window runs modally, accept only sets the result and hides it; the modal loop
    // returns after this handler does, so the steps below run first, with this object still alive.
    accept();

    // An empty password is one that was never set (a new database's ADMIN, or one cleared by the
    // administrator): the operator sets one before going on, and is not told it expired.
    if (typed.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("密码尚未设置，您必须设置密码才能继续使用！"));
        TSetPassword_F change(Main_F);
        change.MustChange = true;
        change.exec();
    }

    QString units;
    // The count arrives as text. With no unit at all the operator is sent to create one; otherwise
    // a unit is loaded only if none is current, so a re-login keeps the chosen one.
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from cComUnit"), units);
    if (units == QLatin1String("0")) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先新建单位信息！"));
        Main_F->NAAClick();
    } else if (DBVar->CurComUnit_Name.isEmpty()) {
        DBVar->LoadCurComUnit();
    }

    if (ReLogin)
        return;
    if (Main_F->pButtons)
        Main_F->pButtons->hide();
    DBVar->LockMainWindow();
    hooks::shared::CreateNavigator(Main_F);
    DBVar->UnlockMainWindow();
    if (Main_F->pButtons)
        Main_F->pButtons->show();
    RunStartupWarnings();
}

// Runs the switched-on warnings after a first login. They need the operator, the business date and
// the current unit, so btnOKClick calls this last.
void Tlog_F::RunStartupWarnings()
{
    const auto on = [](const QString& v) { return v == QLatin1String("Y"); };
    // The one question mark in the filter is filled by the one value in unit; the two must be
    // changed together.
    const QString filter = QStringLiteral(" and a.ComUnit_ID = ? ");
    const QVariantList unit{DBVar->CurComUnit_ID};
    const QString maker = CurOperator.Operator_Name;
    // 1 and 2 test their own switches (AutoWarn, AutoValidDateWarn) in mode 'N'; they are tested
    // here as well, so that a login without the reports module says nothing unless they are on.
    if (on(SysPara.AutoWarn))
        hooks::reports::PrintStockWarning(QString(), maker, QLatin1Char('N'), filter, unit, TMVarsFormat::LogDate);
    // Last day covered by the expiry warning. With a business date of 31 January 2024 and
    // InWarnMonth 1 the limit is 29 February 2024, as addMonths falls back to the month's last
    // day.
    const QDate limit = TMVarsFormat::LogDateValue.addMonths(TMVarsFormat::SafeStrToInt(SysPara.InWarnMonth));
    if (on(SysPara.AutoValidDateWarn))
        hooks::reports::PrintExpiryWarning(QString(), QString(), QLatin1Char('N'), TMVarsFormat::DateToText(limit), filter,
                                           unit, TMVarsFormat::LogDate, maker);
    // 3 to 15: the warning windows; each launcher checks its own right.
    const struct {
        const QString& sw;
        Hook<void()>& launch;
    } warnings[] = {
        {SysPara.ReVisitWarnOnLog, hooks::shared::OpenClientVisitWarn},
        {SysPara.WarnClientEnd, hooks::shared::OpenQryClientEnd},
        {SysPara.WarnClientBirth, hooks::shared::OpenQryClientBirth},
        {SysPara.WarnUnSale, hooks::shared::OpenQryUnSalable},
        {SysPara.ClientCertWarn, hooks::shared::OpenQryClientCertWarn},
        {SysPara.WarnGetDays, hooks::shared::OpenQryBillOutWarn},
        {SysPara.ClientPermitWarn, hooks::shared::OpenQryClientPermitWarn},
        {SysPara.ClientGSPWarn, hooks::shared::OpenQryClientGSPWarn},
        {SysPara.SupplyCertWarn, hooks::shared::OpenQrySupplyCertWarn},
        {SysPara.SupplyPermitWarn, hooks::shared::OpenQrySupplyPermitWarn},
        {SysPara.SupplyImpowerWarn, hooks::shared::OpenQrySupplyImpowerWarn},
        {SysPara.SupplyGSPWarn, hooks::shared::OpenQrySupplyGSPWarn},
        {SysPara.CarCareWarn, hooks::shared::OpenCarFixQryWarn},
    };
    for (const auto& w : warnings) {
        if (on(w.sw))
            w.launch();
    }
    // 16: the day's sales report.
    if (on(SysPara.DayRptOnLog)) {
        // The report gets its maker and date through these shared fields, so they are set before
        // it opens.
        TMVarsForms::RptMaker = maker;
        TMVarsForms::RptDate = TMVarsFormat::LogDate;
        hooks::reports::ShowDailySalesReport(true);
    }
}

void Tlog_F::btnCancelClick() { QDialog::reject(); }

// The connection may have changed in the settings window, so its present state decides whether the
// picker and OK are shown. This is how a login that started without a database becomes possible.
void Tlog_F::btnSetServerClick()
{
    if (hooks::admin::ShowServerLink.isSet())
        hooks::admin::ShowServerLink(this);
    else
        TPlaceholderForm::ShowNotInstalled(QStringLiteral("服务器连接设置"));
    const bool open = TMVarsSql::Connection().isOpen();
    eOperator_IDBtn->setVisible(open);
    btnOK->setVisible(open);
}

void Tlog_F::btnReSetupClick()
{
    if (hooks::admin::RepairDatabase.isSet())
        hooks::admin::RepairDatabase(this);
    else
        TPlaceholderForm::ShowNotInstalled(btnReSetup->text().remove(QLatin1Char('&')));
}

void Tlog_F::btnToolClick()
{
    if (hooks::admin::ConfigTool.isSet())
        hooks::admin::ConfigTool(this);
    else
        TPlaceholderForm::ShowNotInstalled(btnTool->text().remove(QLatin1Char('&')));
}

// Brings back the connection settings button unless the main window is on screen, so it stays
// hidden during a re-login or lock.
void Tlog_F::lPassWordDblClick()
{
    if (!Main_F || !Main_F->isVisible())
        btnSetServer->show();
}

void Tlog_F::Timer1Timer() { lDBErr->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); }

// HandleDialogKeys gets the login as its OK action and reports whether it used the key. The action
// tests the button's state itself, since a disabled or hidden OK must not work from the keyboard.
void Tlog_F::keyPressEvent(QKeyEvent* event)
{
    const auto ok = [this] {
        if (btnOK->isEnabled() && !btnOK->isHidden())
            btnOKClick();
    };
    if (!HandleDialogKeys(this, event, ok))
        QDialog::keyPressEvent(event);
}

bool Tlog_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ePassWord && event->type() == QEvent::FocusIn) {
        ePassWordEnter();
    } else if (watched == ePassWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ePassWordKeyPress();
            return true;  // consumed: the dialog's Enter would press the focused button a second time
        }
    } else if (watched == lPassWord && event->type() == QEvent::MouseButtonDblClick) {
        lPassWordDblClick();
    }
    return QDialog::eventFilter(watched, event);
}

void Tlog_F::closeEvent(QCloseEvent* event)
{
    // The lock screen opens only with the password.
    if (m_lock && !m_loggedIn) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape in a QDialog ends in reject, so the lock is tested here as well as in closeEvent. Calls
// written as QDialog::reject bypass this test.
void Tlog_F::reject()
{
    if (m_lock && !m_loggedIn)
        return;
    QDialog::reject();
}

// Turns a freshly built login window into the lock screen. The operator is fixed to the current
// one, so unlocking is a normal btnOKClick with only the password left to type.
void Tlog_F::SetupLockScreen(QWidget* mainWindow)
{
    m_lock = true;
    ReLogin = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (SysPara.LockAllScreen != QLatin1String("Y") && mainWindow) {
        DBVar->ShowFuncCaption(QString());
        auto* main = qobject_cast<TMain_F*>(mainWindow);
        const int toolHeight = (main && main->pButtons) ? main->pButtons->height() : 40;
        const int statusHeight = (main && main->StatusBar1) ? main->StatusBar1->height() : 20;
        const QPoint origin = mainWindow->mapToGlobal(QPoint(0, 0));
        // Leaves the tool area above and the status bar below uncovered. With a main window of
        // 1280 by 800 at 0,0, a tool height of 40 and a status height of 20, top is 115 and the
        // lock window is 1270 by 665, ending at 780.
        const int top = 3 * toolHeight - 5;
        setGeometry(origin.x() + 5, origin.y() + top, mainWindow->width() - 10,
                    mainWindow->height() - statusHeight - top);
    } else {
        setGeometry(screenRect);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    Timer1->start();
    // Called once by hand, so the clock shows at once and not after the first second.
    Timer1Timer();
    QFont clock(QStringLiteral("Tahoma"));
    clock.setPointSize(72);
    clock.setBold(true);
    lDBErr->setFont(clock);
    lDBErr->setStyleSheet(QStringLiteral("color: green;"));
    lDBErr->show();
    QFont nameFont(QStringLiteral("黑体"));
    nameFont.setPointSize(12);
    eOperator_Name->setFont(nameFont);
    eOperator_Name->setFrameShape(QFrame::NoFrame);

    btnOK->setText(QStringLiteral("解锁&O"));
    btnSetServer->hide();
    btnCancel->hide();
    lLogDate->hide();
    eLogDate->hide();
    eLogDate->setDate(TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate());
    eOperator_ID->hide();
    eOperator_IDBtn->hide();
    lOperator_ID->hide();
    // The ID box is hidden and disabled but still read by CheckLogin, so the password is checked
    // against the current operator.
    eOperator_ID->setText(CurOperator.Operator_ID);
    eOperator_ID->setEnabled(false);
    eOperator_Name->setText(CurOperator.Operator_Name);
    lHint->setText(QStringLiteral("屏幕已锁定，解锁请输入") + CurOperator.Operator_Name + QStringLiteral("密码"));
    // Elsewhere a successful ID check enables the password box and OK; here the ID is given, so
    // both are enabled directly.
    ePassWord->setEnabled(true);
    btnOK->show();
    btnOK->setEnabled(true);
    ePassWord->setFocus();
}

void Tlog_F::NReLogClick(QWidget* mainWindow)
{
    if (DBVar->OtherChildFormsOpen())
        return;
    Tlog_F log(mainWindow);
    // Set after construction, because FormCreate resets it to false.
    log.ReLogin = true;
    log.btnSetServer->hide();
    log.btnCancel->setText(QStringLiteral("取消&X"));
    FormRegistry::runModal(&log);
}

void Tlog_F::NLockScreenClick(QWidget* mainWindow)
{
    Tlog_F log(mainWindow, Qt::Dialog | Qt::FramelessWindowHint);
    log.SetupLockScreen(mainWindow);
    FormRegistry::runModal(&log);
    log.Timer1->stop();
}

void Tlog_F::MPassWordClick(QWidget* mainWindow)
{
    TSetPassword_F change(mainWindow);
    FormRegistry::runModal(&change);
}

