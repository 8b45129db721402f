/*
 * Provides a window of clickable labels that repeat main menu commands, and a second window that
 * lists the setup steps in order. A click typically goes from TNaviLabel through runMenuItem to
 * the shell, which triggers the menu item by name. FormCreate fits the navigator to the settings:
 * ApplyParas shows or hides single commands, then ApplyEdition adjusts the menu, the side panel
 * and the window size. The one navigator is held in naviWindow; CreateNavigator must make it
 * before ApplyHideNavi can move it in or out of the MDI area.
 */
#include "shared/tools/tnavi_f.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/hooks/admin.h"
#include "core/operator.h"
#include "core/shell.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/tools/keyedchild.h"

namespace shared {

namespace {

// A QPointer turns null by itself when the window is destroyed, for instance with its MDI frame,
// so the functions below can test it instead of holding a dangling pointer.
QPointer<TNavi_F> naviWindow;

// The navigator and the guide repeat menu commands: they run the main menu's item.
void runMenuItem(const char* item)
{
    shell()->triggerItem(QString::fromLatin1(item));
}

QFrame* naviPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    return f;
}

// Makes a label at a fixed place, sized to its caption because no layout does it. With a null item
// the caller connects its own click handler. The lambda keeps the item pointer, not a copy of the
// text, so the text must outlive the label, as string literals do.
TNaviLabel* commandLabel(QWidget* parent, const char* name, const QString& caption, const QPoint& at,
                         const char* item)
{
    auto* l = new TNaviLabel(caption, parent, name);
    l->move(at);
    l->adjustSize();
    if (item)
        QObject::connect(l, &TNaviLabel::clicked, l, [item] { runMenuItem(item); });
    return l;
}

QSize screenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

} // namespace

// ---- TNaviLabel ----

TNaviLabel::TNaviLabel(const QString& caption, QWidget* parent, const char* name, const char* hoverColor,
                       const char* leaveColor)
    : QLabel(caption, parent), m_hover(hoverColor), m_leave(leaveColor)
{
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    paint(m_leave);
}

void TNaviLabel::paint(const char* color) { setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color))); }

// A click counts when the left button is released inside the label, so dragging off it before the
// release cancels the command.
void TNaviLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TNaviLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    paint(m_hover);
}

void TNaviLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    paint(m_leave);
}

// ---- TNavi_F ----

TNavi_F::TNavi_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Navi_F"));
    resize(635, 331);
    // The panels tile the design size: 455 + 180 = 635 across and 300 + 31 = 331 down.
    // ApplyEdition relies on this when it takes off pFix's width.
    pNavi = naviPanel(this, "pNavi", QRect(0, 0, 455, 300));
    pFix = naviPanel(this, "pFix", QRect(455, 0, 180, 300));
    pComName = naviPanel(this, "pComName", QRect(0, 300, 635, 31));
    lComName = new QLabel(pComName);
    lComName->setObjectName(QStringLiteral("lComName"));
    lComName->setGeometry(10, 5, 400, 21);

    lComInfor = commandLabel(pNavi, "lComInfor", QStringLiteral("单位信息"), {20, 20}, "NAA");
    lMateInfor = commandLabel(pNavi, "lMateInfor", QStringLiteral("字典"), {20, 60}, "NAC");
    lIn = commandLabel(pNavi, "lIn", QStringLiteral("入    库"), {130, 20}, "NBC");
    lOut = commandLabel(pNavi, "lOut", QStringLiteral("销售出库"), {130, 60}, "NBD");
    lSupplier = commandLabel(pNavi, "lSupplier", QStringLiteral("供 应 商"), {240, 20}, "NBB");
    lClient = commandLabel(pNavi, "lClient", QStringLiteral("客    户"), {240, 60}, "NBA");
    lStockQry = commandLabel(pNavi, "lStockQry", QStringLiteral("库存查询"), {350, 100}, "NEC");
    lWarn = commandLabel(pNavi, "lWarn", QStringLiteral("支    出"), {130, 100}, "NBE");
    Label5 = commandLabel(pNavi, "Label5", QStringLiteral("收    入"), {130, 140}, "NBF");
    Label6 = commandLabel(pNavi, "Label6", QStringLiteral("库存盘点"), {350, 60}, "NBK");
    lStat = commandLabel(pNavi, "lStat", QStringLiteral("统计报表"), {350, 20}, "NDB");
    lChart = commandLabel(pNavi, "lChart", QStringLiteral("分析图表"), {350, 140}, "NDA");
    Image1 = new QLabel(pNavi);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(20, 180, 32, 32);
    lSysPara = commandLabel(pNavi, "lSysPara", QStringLiteral("参数设置"), {20, 220}, "NAB");
    lLeaderQry = commandLabel(pNavi, "lLeaderQry", QStringLiteral("领导查询"), {240, 140}, "NVW");
    lPosOut = commandLabel(pNavi, "lPosOut", QStringLiteral("前台收银"), {240, 180}, "NPosOut");
    lSysIni = commandLabel(pNavi, "lSysIni", QStringLiteral("系统初始化－>"), {350, 220}, nullptr);
    connect(lSysIni, &TNaviLabel::clicked, this, &TNavi_F::lSysIniClick);
    lTech = new TNaviLabel(QStringLiteral("技术支持"), pNavi, "lTech", "red", "green");
    lTech->move(130, 260);
    lTech->setToolTip(QStringLiteral("欢迎您和我们联系！"));
    connect(lTech, &TNaviLabel::clicked, this, [] { runMenuItem("NAbout"); });
    Label8 = new TNaviLabel(QStringLiteral("下载升级补丁"), pNavi, "Label8", "red", "green");
    Label8->move(240, 260);
    Label8->setToolTip(QStringLiteral("到我公司网站下载最新的升级补丁，将软件更新到最新版本！"));
    connect(Label8, &TNaviLabel::clicked, this, [] { TMVarsFiles::OpenUpdatePage(); });

    Label3 = commandLabel(pFix, "Label3", QStringLiteral("报 修 单"), {10, 20}, nullptr);
    // The menu item is picked at click time from Label7's caption, which ApplyEdition may change.
    // The literal here must stay equal to the one set there, or Label3 would run the wrong item.
    connect(Label3, &TNaviLabel::clicked, this, [this] {
        runMenuItem(Label7->text() == QStringLiteral("药品销售") ? "NRecRecipe" : "NBX");
    });
    Label4 = commandLabel(pFix, "Label4", QStringLiteral("结 算 单"), {10, 60}, "NV0");
    Label7 = commandLabel(pFix, "Label7", QStringLiteral("领料出库"), {10, 100}, "NBD");
    lFW = commandLabel(pFix, "lFW", QStringLiteral("服务项目"), {10, 140}, nullptr);
    connect(lFW, &TNaviLabel::clicked, this, [] { OpenWareIni(u'F'); });
    Label11 = commandLabel(pFix, "Label11", QStringLiteral("客户查询"), {10, 180}, "NCC");
    Image3 = new QLabel(pFix);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(10, 220, 32, 32);

    auto* imeLabel = new QLabel(QStringLiteral("汉字输入法"), pComName);
    imeLabel->setGeometry(420, 5, 70, 21);
    eImeName = new QComboBox(pComName);
    eImeName->setObjectName(QStringLiteral("eImeName"));
    eImeName->setToolTip(QStringLiteral("请选择最常用的汉字输入法"));
    eImeName->setGeometry(490, 4, 140, 23);

    // FormCreate runs before the combo box is connected. Its clear() and addItems() change the
    // current text, and a connected eImeNameChange would overwrite CurOperator.ImeName before
    // findText looks it up.
    FormCreate();
    connect(eImeName, &QComboBox::currentTextChanged, this, &TNavi_F::eImeNameChange);
}

void TNavi_F::FormCreate()
{
    DesignWidth = 635;
    DesignHeight = 331;
    if (SysPara.EditionNo == '8') {
        lOut->setText(QStringLiteral("出    库"));
        shell()->setItemCaption(QStringLiteral("NBD"), QStringLiteral("出    库"));
    }
    lComName->setText(TDBVarUnit::CurComUnit_Name);
    eImeName->clear();
    eImeName->addItems(ImeNameList());
    // A remembered name that is not in the list falls back to the first entry, and ImeName then
    // takes what is shown. With an empty list nothing can be selected and ImeName becomes empty.
    const int at = eImeName->findText(CurOperator.ImeName);
    eImeName->setCurrentIndex(at >= 0 ? at : 0);
    CurOperator.ImeName = eImeName->currentText();
    Image1->setToolTip(QStringLiteral("设置您所需要的功能模块和显示格式！"));
    lSysPara->setToolTip(QStringLiteral("设置您所需要的功能模块和显示格式！"));
    ApplyParas();
    ApplyEdition();
    setWindowTitle(QStringLiteral("导航 ") + TMVarsFiles::MakerSite);
}

void TNavi_F::ApplyParas()
{
    lMateInfor->setText(SysPara.GoodsTitle + QStringLiteral("字典"));
    lMateInfor->adjustSize();
    lClient->setVisible(SysPara.HideClient != QLatin1String("Y"));
    lPosOut->setVisible(SysPara.HideCharge != QLatin1String("Y"));
    // isHidden() tells whether the label itself was hidden. isVisible() would be false as long as
    // the window has not been shown, which is the case during construction.
    const bool client = !lClient->isHidden();
    // With the client label shown, lStat lines up with lIn at y = 20; without it, it goes to 60 +
    // 18 = 78.
    lStat->move(lStat->x(), client ? lIn->y() : lClient->y() + 18);
    // Hides a visible item along with the label, but does not reveal one that is already hidden.
    if (shell()->itemVisible(QStringLiteral("NBJ")))
        shell()->setItemVisible(QStringLiteral("NBJ"), client);
    lSysIni->setVisible(CurOperator.Operator_ID == QLatin1String("ADMIN"));
}

void TNavi_F::ApplyEdition()
{
    const char edition = SysPara.EditionNo;
    IShell* s = shell();
    s->setItemVisible(QStringLiteral("NFix"), edition == '4');
    const bool settle = edition == '4' && SysPara.Store_Fix == QLatin1String("Y");
    for (const char* item : {"NV0", "NV2", "NPrize"})
        s->setItemVisible(QString::fromLatin1(item), settle);
    // The clinic wording follows the menu: it applies when NRecRecipe is visible, so that item's
    // visibility must be settled before this runs.
    const bool clinic = s->itemVisible(QStringLiteral("NRecRecipe"));
    pFix->setVisible(settle || clinic);
    if (clinic) {
        Label3->setText(QStringLiteral("病历处方"));
        Label7->setText(QStringLiteral("药品销售"));
        Label4->hide();
        Image3->hide();
    }
    // A hidden side panel gives its width back: 635 - 180 = 455. m_width is assigned before
    // resize() because resizeEvent forces the window to it.
    m_width = DesignWidth - (pFix->isHidden() ? pFix->width() : 0);
    resize(m_width, DesignHeight);
    const QSize screen = screenSize();
    // Centred across and somewhat above the middle: on 1024 x 768 with a width of 455, left is 512
    // - 227.5, rounded to 285, and top is 384 - 254.6, rounded to 129. showEvent later overrides
    // this position.
    const int left = qRound(screen.width() / 2.0 - m_width / 2.0);
    const int top = screen.width() == 800 ? 50 : qRound(screen.height() / 2.0 - DesignHeight / 1.3);
    move(left, top);
}

void TNavi_F::eImeNameChange() { CurOperator.ImeName = eImeName->currentText(); }

// The navigator works off the screen: the menu and the tool panel carry its commands.
void TNavi_F::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the MDI area the frame has to move; moving the navigator would just shift it within
    // its frame.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->move(-2000, -2000);
}

// Holds the window at its computed size. The inner resize() leads to another resize event, which
// does nothing once the sizes match. While m_width is zero the size is left alone.
void TNavi_F::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_width > 0 && size() != QSize(m_width, DesignHeight))
        resize(m_width, DesignHeight);
}

// Checks the operator again, because the label's visibility dates from the last ApplyParas. Other
// open child windows also stop the command.
void TNavi_F::lSysIniClick()
{
    if (CurOperator.Operator_ID != QLatin1String("ADMIN")) {
        TMVarsMsg::ShowInfo(QStringLiteral("对不起，只有以超级管理员登录才能使用此功能！"));
        return;
    }
    if (TDBVarOpLog::OtherChildFormsOpen())
        return;
    ShowKeyedChild(QStringLiteral("SysIni_F"), [] { return new TSysIni_F; });
}

// ---- TSysIni_F ----

TSysIni_F::TSysIni_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SysIni_F"));
    setWindowTitle(QStringLiteral("系统初始化"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("进行系统初始化共有以下 7 步，可按顺序进行设置，"), this));
    column->addWidget(new QLabel(QStringLiteral("其中：①③④⑤⑥步是可选步骤，视实际情况可以跳过。"), this));
    // Appends to the column, so the order of the calls below must follow the numbers in the
    // captions.
    auto step = [&](const char* name, const QString& caption) {
        auto* l = new TNaviLabel(caption, this, name);
        column->addWidget(l);
        return l;
    };
    lClearDB = step("lClearDB", QStringLiteral("①.清库(可选：一般用于初次使用时清除示例数据)"));
    lComInfor = step("lComInfor", QStringLiteral("②.登记单位信息"));
    lPara = step("lPara", QStringLiteral("③.设置系统参数（可选）"));
    lPower = step("lPower", QStringLiteral("④.设置操作员权限（可选）"));
    // This caption and the next contain GoodsTitle, so they stay empty until FormCreate fills
    // them.
    lMateInfor = step("lMateInfor", QString());
    lQiChu = step("lQiChu", QString());
    lBakDB = step("lBakDB", QStringLiteral("⑦.备份数据库（必选：备份初始化好的数据）"));
    for (const char* note : {"注：系统初始化只是在系统正式使用之初进行设置，", "一旦设置好后，就无需再进行初始化设置，",
                             "否则会清除数据库中有用的数据。"})
        column->addWidget(new QLabel(QString::fromUtf8(note), this));
    btnExit = new QPushButton(QStringLiteral("返回&X"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    column->addWidget(btnExit, 0, Qt::AlignRight);

    connect(lClearDB, &TNaviLabel::clicked, this, [] { hooks::admin::OpenClearDB(QStringLiteral("数据清理(清库)"), QLatin1Char('I')); });
    connect(lComInfor, &TNaviLabel::clicked, this, [] { runMenuItem("NAA"); });
    connect(lPara, &TNaviLabel::clicked, this, [this] {
        if (TDBVarOpLog::OtherChildFormsOpen())
            return;
        hooks::admin::EditSysParams();
        // Editing the parameters may have changed GoodsTitle, so the two captions that contain it
        // are built again.
        FormCreate();
    });
    connect(lPower, &TNaviLabel::clicked, this, [] { runMenuItem("NOperator"); });
    connect(lMateInfor, &TNaviLabel::clicked, this, [] { runMenuItem("NAC"); });
    connect(lQiChu, &TNaviLabel::clicked, this, [] { runMenuItem("NED"); });
    connect(lBakDB, &TNaviLabel::clicked, this, [] { runMenuItem("NBak"); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

TSysIni_F::~TSysIni_F()
{
    // The list of open forms is touched only while MVars is set; a window destroyed after that
    // skips the step.
    if (MVars)
        TMVarsForms::RemoveOpenForm(QStringLiteral("SysIni_F"));
}

void TSysIni_F::FormCreate()
{
    lMateInfor->setText(QStringLiteral("⑤.初始化") + SysPara.GoodsTitle + QStringLiteral("字典（可选）"));
    lQiChu->setText(QStringLiteral("⑥.设置期初库存（可选：设置现有") + SysPara.GoodsTitle + QStringLiteral("的原始库存）"));
}

// ---- the navigator of the main window ----

QStringList ImeNameList()
{
    // Splits the comma-separated setting, trims the names and drops blank ones, so "A, ,B" gives
    // "A" and "B". Order and duplicates are kept, and an empty setting gives an empty list.
    QStringList names;
    const QString configured = TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("ImeNames"), QString());
    for (const QString& n : configured.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    return names;
}

TNavi_F* Navigator() { return naviWindow; }

void CreateNavigator(QWidget* mainWindow)
{
    if (naviWindow)
        return;
    // Made without a parent, so nothing owns it while it is hidden; the connection below then
    // deletes it with the main window. The navigator is also the connection's context object, so
    // if its MDI frame has already destroyed it, the lambda no longer runs.
    naviWindow = new TNavi_F;
    // Goes with the main window.
    QObject::connect(mainWindow, &QObject::destroyed, naviWindow.data(), [] { delete naviWindow.data(); });
    ApplyHideNavi(SysPara.HideNavi == QLatin1String("Y"));
}

// An MDI child of the main window, or (hidden) a plain window that stays invisible.
void ApplyHideNavi(bool hide)
{
    TNavi_F* navi = naviWindow;
    if (!navi)
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(navi->parentWidget());
    if (hide) {
        if (sub) {
            // The navigator is detached before the frame closes; otherwise closing the frame would
            // close the navigator too and could delete it. Without a parent it is a top-level
            // window, kept out of sight by hide().
            sub->setWidget(nullptr);
            navi->setParent(nullptr);
            sub->close();
        }
        navi->hide();
        return;
    }
    // A navigator that already has a frame is left as it is. Showing a new frame also shows the
    // navigator, whose showEvent moves that frame off the screen. If addWindow returns null,
    // nothing is shown.
    if (!sub) {
        sub = shell()->addWindow(navi, Qt::SubWindow | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        if (sub)
            sub->show();
    }
}

} // namespace shared
