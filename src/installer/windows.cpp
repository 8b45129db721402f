/*
 * Leads the user through the installation in three windows that share the main window's settings.
 * The main window checks the root folder, builds the other two windows and gives way to the
 * confirmation window. That window runs the copying and the server steps inside its button
 * handler, with the progress window as their IStepView, and then hands the collected failures to
 * the finish page. Since the steps run in the GUI thread, the progress window has to repaint and
 * handle events itself. The regular ways out go through EndSetup, which marks the end before it
 * leaves the event loop.
 */
#include "installer/windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/outside.h"

namespace installer {
namespace {

QString bookTitle(const QString& editionName) { return QStringLiteral("《") + editionName + QStringLiteral("系统》"); }

QLabel* panel(FormBuilder& form, const char* name)
{
    QLabel* p = form.label(name, QString());
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return p;
}

QLabel* link(FormBuilder& form, const char* name, const QString& address, const QString& text)
{
    QLabel* l = form.label(name, QStringLiteral("<a href=\"") + address + QStringLiteral("\">") + text + QStringLiteral("</a>"));
    l->setTextFormat(Qt::RichText);
    // QLabel does not open links by itself unless told to, so the click is passed on to outside().
    // The label is the context object, which ties the connection to its lifetime.
    QObject::connect(l, &QLabel::linkActivated, l, [](const QString& target) { outside()->openDocument(target); });
    return l;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right. The row has no parent yet; the
    // layout it is added to takes ownership.
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

}  // namespace

QString SetupTitle() { return QStringLiteral("Zelquin软件【Lumaq系列】安装 v7.1"); }

// ---- the main window ----

TMain_F::TMain_F(const QString& startedPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("Main_F"));
    setWindowTitle(SetupTitle());
    // Has to come before the widgets are built, because their texts are read from m_setup.
    m_vars.InitInstallDefaults(startedPath);

    FormBuilder form(this);
    auto* lay = new QVBoxLayout(this);
    lWelcome = form.label("lWelcome", QStringLiteral("欢迎安装Zelquin软件【Lumaq系列】！"));
    lAppNameOfChinese = form.label("lAppNameOfChinese", bookTitle(m_setup.EditionName));
    lay->addWidget(lWelcome);
    lay->addWidget(lAppNameOfChinese);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(form.label("lInstallPath", QStringLiteral("安装路径")));
    eDrive = form.make<QLineEdit>("eDrive");
    eDrive->setText(TMVars::DefaultRoot());
    eDrive->setMinimumWidth(260);
    // Sends key presses through eventFilter, where Enter leads on to the start button.
    eDrive->installEventFilter(this);
    pathRow->addWidget(eDrive, 1);
    pPath = panel(form, "pPath");
    pPath->setText(m_setup.ProgramSubDir);
    pathRow->addWidget(pPath);
    lay->addLayout(pathRow);

    // The database name and its numeric tail are kept as the set-up program knows them, not shown.
    eDB_Name = form.make<QLineEdit>("eDB_Name");
    eDB_Name->setReadOnly(true);
    eDB_Name->setText(m_setup.EditionCode);
    eDB_Name->hide();
    eDB_NameTail = form.make<QLineEdit>("eDB_NameTail");
    eDB_NameTail->hide();
    eDB_NameTail->installEventFilter(this);
    // Also fires when the tail is set from code, which matters as the field is hidden. With "K" as
    // the name and "2" as the tail the panel shows "/FB_K2".
    connect(eDB_NameTail, &QLineEdit::textChanged, this, [this](const QString& tail) {
        pPath->setText(QStringLiteral("/FB_") + (eDB_Name->text() + tail).trimmed());
    });

    lay->addWidget(form.label("lEnvironment", QStringLiteral("安装环境：Debian 12 及兼容的 Linux 桌面")));
    btnNext = form.button("btnNext", QStringLiteral("开始安装(&B)"));
    btnCancel = form.button("btnCancel", QStringLiteral("退出(&X)"));
    lay->addLayout(buttonRow({btnNext, btnCancel}));

    lay->addWidget(link(form, "lWWW", QStringLiteral("http://www.zlqsoft.example"), QStringLiteral("www.zlqsoft.example")));
    lay->addWidget(link(form, "lMail", QStringLiteral("mailto:support@zlqsoft.example"), QStringLiteral("support@zlqsoft.example")));
    lay->addWidget(form.label("lContact", QStringLiteral("QQ：800000000    电话：000-00000000")));
    lay->addWidget(form.label("lCompany", QStringLiteral("Zelquin软件")));

    connect(btnNext, &QPushButton::clicked, this, &TMain_F::btnNextClick);
    connect(btnCancel, &QPushButton::clicked, this, &TMain_F::btnCancelClick);
    // Comes last, since the size hint is complete only once the layout holds its widgets.
    setFixedSize(sizeHint());
}

// Defined here and not in the header, where the two window classes held by unique_ptr are still
// incomplete and could not be deleted.
TMain_F::~TMain_F() = default;

bool TMain_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == eDrive || watched == eDB_NameTail)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true swallows
        // the press, so the line edit does not see it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TMVars::FocusButton(btnNext, false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMain_F::btnNextClick()
{
    if (eDrive->text().trimmed().isEmpty())
        eDrive->setText(TMVars::DefaultRoot());
    m_vars.SetInstallRoot(eDrive->text());
    m_setup.DBName = (eDB_Name->text() + eDB_NameTail->text()).trimmed();
    m_setup.ServerName = QStringLiteral("127.0.0.1");

    // Nothing is written under a root that cannot take the edition's folder.
    const QString root = QDir::cleanPath(m_setup.RootDir);
    // mkpath also succeeds for a folder that already exists, so write permission is tested
    // separately. On failure this window stays open with the focus on the path, and the other
    // windows are not built.
    if (!QDir().mkpath(root) || !QFileInfo(root).isWritable()) {
        TMVars::ShowError(QStringLiteral("无法写入安装目录：") + root + QStringLiteral("\r\n请选择有写入权限的目录！"));
        eDrive->setFocus();
        return;
    }
    // Built on the first pass and kept when the user goes back. The progress window must exist by
    // the time the confirmation window's next button is pressed, since that handler uses it
    // without a check.
    if (!m_progress)
        m_progress = std::make_unique<TSetupProgress_F>(*this);
    if (!m_infor)
        m_infor = std::make_unique<TSetupInfor_F>(*this);
    hide();
    // Refreshed on each pass, because the user may have gone back and changed the root.
    m_infor->ShowInstallDir();
    m_infor->show();
}

void TMain_F::btnCancelClick()
{
    if (m_vars.ConfirmQuit())
        EndSetup();
}

// The flag is set first, so that closeEvent lets the progress window close from here on. exit()
// merely asks the event loop to end and control returns to the caller, which must not carry on
// with further steps.
void TMain_F::EndSetup()
{
    m_ended = true;
    if (m_infor)
        m_infor->hide();
    if (m_progress)
        m_progress->hide();
    hide();
    QCoreApplication::exit(0);
}

// ---- the confirmation window ----

TSetupInfor_F::TSetupInfor_F(TMain_F& main)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main)
{
    // The window has no Qt parent; the main window's unique_ptr owns it.
    setObjectName(QStringLiteral("SetupInfor_F"));
    setWindowTitle(SetupTitle());
    FormBuilder form(this);
    auto* lay = new QVBoxLayout(this);
    lName = form.label("lName", bookTitle(main.setup().EditionName));
    lay->addWidget(lName);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(form.label("lInstallPath", QStringLiteral("安装路径：")));
    pPath = panel(form, "pPath");
    pathRow->addWidget(pPath, 1);
    lay->addLayout(pathRow);
    btnBack = form.button("btnBack", QStringLiteral("上一步(&B)"));
    btnNext = form.button("btnNext", QStringLiteral("下一步(&N)"));
    btnCancel = form.button("btnCancel", QStringLiteral("取消(&C)"));
    lay->addLayout(buttonRow({btnBack, btnNext, btnCancel}));
    connect(btnBack, &QPushButton::clicked, this, &TSetupInfor_F::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &TSetupInfor_F::btnNextClick);
    connect(btnCancel, &QPushButton::clicked, &main, &TMain_F::btnCancelClick);
    // A plain QWidget has no built-in handling of Escape as QDialog has, so a shortcut sends it to
    // the same quit question as the cancel button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, &main, &TMain_F::btnCancelClick);
    resize(qMax(420, sizeHint().width()), sizeHint().height());
}

void TSetupInfor_F::ShowInstallDir() { pPath->setText(m_main.setup().InstallDir); }

void TSetupInfor_F::btnBackClick()
{
    hide();
    m_main.show();
}

// Runs the whole installation before it returns. This window is hidden first, so its button cannot
// be pressed again while the steps handle events. A failed copy ends the program without a finish
// page; other failures collect in m_result and are named there.
void TSetupInfor_F::btnNextClick()
{
    hide();
    TSetupProgress_F* progress = m_main.progress();
    progress->show();
    m_result = StepResult();
    if (!CopyProgramFiles()) {
        TMVars::ShowWarning(QStringLiteral("文件复制失败！"));
        m_main.EndSetup();
        return;
    }
    // A successful copy has added 40, this adds 10, and SetUpServer adds 49 when it gets to its
    // end, which makes 99.
    progress->StepProgress(10);
    SetUpServer();
    progress->ShowFinish(m_result);
}

// The installer:: prefix is needed: inside the class the bare name finds the member without
// parameters and hides the free function.
bool TSetupInfor_F::CopyProgramFiles() { return installer::CopyProgramFiles(m_main.vars(), *m_main.progress(), m_result); }
void TSetupInfor_F::SetUpServer() { installer::SetUpServer(m_main.vars(), *m_main.progress(), m_result); }

// ---- the progress window ----

TSetupProgress_F::TSetupProgress_F(TMain_F& main)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main)
{
    setObjectName(QStringLiteral("SetupProgress_F"));
    setWindowTitle(SetupTitle());
    const QString name = bookTitle(main.setup().EditionName);
    auto* lay = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    lay->addWidget(m_pages);

    psetting = new QWidget(m_pages);
    psetting->setObjectName(QStringLiteral("psetting"));
    // The two pages have a builder of their own, so that their widgets are created as children of
    // the right page.
    FormBuilder steps(psetting);
    auto* sl = new QVBoxLayout(psetting);
    lNameDoing = steps.label("lNameDoing", name);
    lHint = steps.label("lHint", QStringLiteral("正在复制文件"));
    pbProgress = steps.make<QProgressBar>("pbProgress");
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    lProgress = steps.label("lProgress", QStringLiteral("0 %"));
    btnCancel = steps.button("btnCancel", QStringLiteral("取消(&C)"));  // the steps cannot be stopped
    // The casts give the list one element type; without them the loop's initializer list could not
    // be deduced.
    for (QWidget* w : {static_cast<QWidget*>(lNameDoing), static_cast<QWidget*>(lHint), static_cast<QWidget*>(pbProgress),
                       static_cast<QWidget*>(lProgress)})
        sl->addWidget(w);
    sl->addLayout(buttonRow({btnCancel}));
    m_pages->addWidget(psetting);

    pFinish = new QWidget(m_pages);
    pFinish->setObjectName(QStringLiteral("pFinish"));
    FormBuilder finish(pFinish);
    auto* fl = new QVBoxLayout(pFinish);
    lFinish = finish.label("lFinish", QStringLiteral("安装完毕，谢谢使用 !"));
    lFailed = finish.label("lFailed", QString());
    lFailed->setWordWrap(true);
    lFailed->hide();
    lZLQ = finish.label("lZLQ", QStringLiteral("Zelquin软件"));
    cbRunNow = finish.checkBox("cbRunNow", QStringLiteral("立刻运行") + name);
    cbRunNow->setChecked(true);
    btnFinish = finish.button("btnFinish", QStringLiteral("完成(&O)"));
    fl->addWidget(lFinish);
    fl->addWidget(finish.label("lNameFinish", name));
    fl->addWidget(lFailed);
    fl->addWidget(lZLQ);
    fl->addWidget(cbRunNow);
    fl->addLayout(buttonRow({btnFinish}));
    m_pages->addWidget(pFinish);
    m_pages->setCurrentWidget(psetting);

    connect(btnFinish, &QPushButton::clicked, this, &TSetupProgress_F::btnFinishClick);
    resize(qMax(460, sizeHint().width()), sizeHint().height());
}

// Adds n to the bar and caps it at 100: 98 plus 5 gives 100. From 99 on the value stays put, and
// the label repeats what the bar really holds.
void TSetupProgress_F::StepProgress(int n)
{
    if (pbProgress->value() < 99)
        pbProgress->setValue(qMin(100, pbProgress->value() + n));
    lProgress->setText(QString::number(pbProgress->value()) + QStringLiteral(" %"));
}

// setText only schedules a redraw, which would wait until the running step gives control back;
// repaint draws at once.
void TSetupProgress_F::ShowHint(const QString& text)
{
    lHint->setText(text);
    repaint();
}

// A PauseMs of zero or less handles the pending events once and goes on. A positive value runs a
// local event loop for that long, so the window keeps redrawing and reacting. User input is
// handled in the meantime too, which is why closeEvent has to refuse early closing.
void TSetupProgress_F::Pause()
{
    const int ms = m_main.setup().PauseMs;
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

void TSetupProgress_F::ShowFinish(const StepResult& result)
{
    if (!result.Failed.isEmpty()) {
        // The user may still start the program; what did not succeed is said, not hidden.
        lFinish->setText(QStringLiteral("安装结束，以下步骤未成功："));
        lFailed->setText(result.Failed.join(QLatin1Char('\n')));
        lFailed->show();
    }
    // Switching the page replaces the progress display; the failure list was filled before, so it
    // is there from the first drawing.
    m_pages->setCurrentWidget(pFinish);
    setWindowTitle(QStringLiteral("安装完成"));
}

void TSetupProgress_F::btnFinishClick()
{
    // The program is started before EndSetup, which hides the windows and ends the loop.
    if (cbRunNow->isChecked())
        outside()->startProgram(m_main.setup().programFile(), {});
    m_main.EndSetup();
}

// A window manager can still ask for closing although the title bar has no close button. Ignoring
// the request keeps the view alive for the steps that are reporting to it.
void TSetupProgress_F::closeEvent(QCloseEvent* event)
{
    // Closed only by its finish button.
    if (!m_main.ended())
        event->ignore();
}

}  // namespace installer
