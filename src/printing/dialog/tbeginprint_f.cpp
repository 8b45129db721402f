/*
 * Stands in front of document printing: it offers the styles and options of one document type and
 * hands the answers to DispatchPrint. The constructor builds the controls for all types, many of
 * them hidden; EntrySetup then names the type, loads the stored settings and must run before the
 * dialog is used. The hidden label eType carries the type word that StyleList, TitleBox, TypeSetup
 * and the print step read. Whenever the style changes, the Show methods reset the options and
 * reveal those the style uses. btnOKClick checks the input, saves the settings and prints from the
 * snapshot that Choices takes.
 */
#include "printing/dialog/tbeginprint_f.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/outside.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/builders/reprintmemory.h"
#include "printing/dialog/printentry.h"
#include "printing/dialog/printsettings.h"
#include "printing/dialog/printstyles.h"
#include "printing/designer/tsmreport.h"
#include "printing/dispatch/printdispatch.h"

namespace printing {

namespace {

// The object name is a working key here: StyleList, TitleBox and Control find widgets by it, and
// HighBoxes and InHighBoxes are keyed by it. Renaming a control means changing those strings too.
// The parent owns the new widget, so nothing is deleted by hand.
template <typename T>
T* bpMake(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* bpCheck(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = bpMake<QCheckBox>(parent, name);
    c->setText(caption);
    return c;
}

QRadioButton* bpRadio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = bpMake<QRadioButton>(parent, name);
    r->setText(caption);
    return r;
}

QLabel* bpLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = bpMake<QLabel>(parent, name);
    l->setText(caption);
    return l;
}

QLineEdit* bpEdit(QWidget* parent, const char* name, const QString& text = QString(), int maxLength = 0)
{
    // A maxLength of 0 leaves the limit of QLineEdit itself in place. With a limit set, a longer
    // text is cut to it, the start text included.
    auto* e = bpMake<QLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setText(text);
    return e;
}

// The " 高级 " page, in screen order.
const QList<std::pair<const char*, const char*>>& bpHighBoxes()
{
    // A new box takes three edits: a row here, its name in the branch of ShowOutStyleOptions that
    // shows it, and a row in the table of Choices that carries its state to the printing. The
    // names are compared as plain strings, so a typing slip shows up only at run time.
    static const QList<std::pair<const char*, const char*>> boxes = {
        {"cbNotPrnNo", "隐含商品编号"}, {"cbNotPrnTel", "隐含联系电话"}, {"cbNotPrnAddr", "隐含客户地址"},
        {"cbBigRptFont", "大字体"}, {"cbViewWareNo", "显示货位"}, {"cbViewStorePos", "显示仓库"},
        {"cbPrn279", "纸张大小:241*279.4mm"}, {"cbHideRptSeller", "隐含业务员"}, {"cbHandleManSign", "经办人留空用于签字"},
        {"cbViewClientAddrTel", "显示客户地址、电话"}, {"cbHideRptAuthorizeNo", "隐含许可证号"}, {"cbHideRptRemark", "隐含备注"},
        {"cbWareNoToAcc", "货位号显示为财务"}, {"cbHideRptFaceQuali", "隐含质量状况"}, {"cbInRptRealSaleAmt", "输入实际销售金额"},
        {"cbPrnA4", "纸张宽度:210mm(A4)"}, {"cbSetQuality", "质量设置"}, {"cbViewInvoice", "显示发票号、发票签收人"},
        {"cbHideAuditor", "隐含审核员"}, {"cbViewReceiveMan", "提货人显示为收货人"}, {"cbPrnComAddr", "显示本单位地址"},
        {"cbViewOutGenName", "显示为通用名称"}, {"cbViewOutReagentType", "显示剂型"}, {"cbViewAsShouHuo", "显示为收货"},
        {"cbViewOutBar_No", "显示条码号"}, {"cbHideOutNo", "隐含票据号"}, {"cbAuthorNoEnd", "批准文号放最后"}};
    return boxes;
}

const QList<std::pair<const char*, const char*>>& bpInHighBoxes()
{
    // The boxes stand two to a row in this order, so the third entry opens the second row. The
    // names must match those in ShowInStyleOptions and Choices.
    static const QList<std::pair<const char*, const char*>> boxes = {
        {"cbViewInStorePos", "显示仓库"}, {"cbConcludeNull", "验收结论默认为空"}, {"cbOpenAsArriveDate", "开单日期显示为到货日期"},
        {"cbViewVerifyDate", "显示验收日期"}, {"cbViewGenName", "显示为通用名称"}, {"cbViewComeNum", "显示为到货数量"},
        {"cbViewInCreateDate", "显示生产日期"}, {"cbViewOKNum", "显示验收合格数量"}};
    return boxes;
}

// Keys typed into the margin and tax-rate edits, the logo position edits, and the two lists.
enum class BpKeys { Any, SignedNumber, LogoPosition, None };

} // namespace

TBeginPrint_F::TBeginPrint_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BeginPrint_F"));
    setWindowTitle(QStringLiteral("报表信息"));
    resize(618, 499);
    buildControls();
    TMVarsForms::SetupFormLook(this);
    // FormCreate.
    PageControl1->setCurrentWidget(tsPara);
    cbIsPaperLink->setChecked(SysPara.PrnPageGap == QLatin1String("Y"));
    cbPrnFW->setVisible(SysPara.HideFWItem != QLatin1String("Y"));
    CustomReport = new TSMReport(this);
    // These two pages serve a few styles only. ShowInStyleOptions brings back both,
    // ShowOutStyleOptions just tsSign.
    ShowPage(tsInHigh, false);
    ShowPage(tsSign, false);
    eRowCount_Max->setMaxVisibleItems(12);
    // PrnInfor is shared print state outside the dialog, so building a dialog replaces whatever
    // length stood there before.
    PrnInfor.MaxPageLen = 2311;
}

TBeginPrint_F::~TBeginPrint_F() = default;

// Creates first and wires afterwards. The head panel, the menu and the pages have to exist before
// the arrow buttons and the connections, which use controls from buildParaPage and
// buildOtherPages.
void TBeginPrint_F::buildControls()
{
    auto* root = new QVBoxLayout(this);
    Panel1 = bpMake<QFrame>(this, "Panel1");
    auto* head = new QGridLayout(Panel1);
    Label2 = bpLabel(Panel1, "Label2", QStringLiteral("打印样式"));
    lTitlePrint = bpLabel(Panel1, "lTitlePrint", QStringLiteral("标题"));
    eBillType_Name = bpLabel(Panel1, "eBillType_Name", QStringLiteral("单"));
    eType = bpLabel(Panel1, "eType", QStringLiteral("单"));
    // Holds the type word for the code and is not meant for the user, who sees eBillType_Name
    // instead.
    eType->hide();
    head->addWidget(Label2, 0, 0);
    head->addWidget(lTitlePrint, 0, 2);
    head->addWidget(eBillType_Name, 0, 4);
    const QList<std::pair<QComboBox**, const char*>> lists = {
        {&eStyleOut, "eStyleOut"}, {&eStyleIn, "eStyleIn"}, {&eStyleCarFix, "eStyleCarFix"}, {&eStyleSettle, "eStyleSettle"},
        {&eStylePrice, "eStylePrice"}, {&eStyleRecipe, "eStyleRecipe"}, {&eStyleMediCare, "eStyleMediCare"}};
    // Each entry holds the address of a member pointer, so the loop creates the box and fills the
    // member in one go. The boxes can share a grid cell because TypeSetup shows just the list of
    // the current type; the title boxes below follow the same pattern.
    for (const auto& [member, name] : lists) {
        *member = bpMake<QComboBox>(Panel1, name);
        (*member)->hide();
        (*member)->setMinimumWidth(190);
        head->addWidget(*member, 0, 1);  // every list stands where eStyleOut stands
    }
    const QList<std::pair<QLineEdit**, const char*>> titles = {
        {&eTitleOut, "eTitleOut"}, {&eTitleIn, "eTitleIn"}, {&eTitleCarFix, "eTitleCarFix"}, {&eTitleSettle, "eTitleSettle"},
        {&eTitlePrice, "eTitlePrice"}, {&eTitleRecipe, "eTitleRecipe"}, {&eTitleMediCare, "eTitleMediCare"}};
    for (const auto& [member, name] : titles) {
        *member = bpEdit(Panel1, name);
        (*member)->hide();
        head->addWidget(*member, 0, 3);
    }
    btnOK = bpMake<QPushButton>(Panel1, "btnOK");
    btnOK->setText(QStringLiteral("预览/打印&P"));
    // Enter in a single-line text box presses this button. The margin, tax-rate and logo position
    // boxes are the exception, because eventFilter turns Enter into a move to the next control
    // there.
    btnOK->setDefault(true);
    btnPrint = bpMake<QPushButton>(Panel1, "btnPrint");
    btnPrint->setText(QStringLiteral("直接打印 F4"));
    btnExit = bpMake<QPushButton>(Panel1, "btnExit");
    btnExit->setText(QStringLiteral("返回&X"));
    btnPopMenu = bpMake<QPushButton>(Panel1, "btnPopMenu");
    btnPopMenu->setText(QStringLiteral("智能样式设计&L →"));
    btnPopMenu->setToolTip(QStringLiteral("点击弹出功能菜单"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnOK, btnPrint, btnExit, btnPopMenu})
        buttons->addWidget(b);
    buttons->addStretch();
    head->addLayout(buttons, 1, 0, 1, 5);
    root->addWidget(Panel1);

    PopupMenu_Act = bpMake<QMenu>(this, "PopupMenu_Act");
    auto item = [this](const char* name, const QString& caption) {
        QAction* a = PopupMenu_Act->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    NIntelligentRpt = item("NIntelligentRpt", QStringLiteral("设计智能样式..."));
    NEditTitle = item("NEditTitle", QStringLiteral("修改标题"));
    NCtrPanel = item("NCtrPanel", QStringLiteral("控制面板"));
    NSelfRpt = item("NSelfRpt", QStringLiteral("设计自定义格式"));

    PageControl1 = bpMake<QTabWidget>(this, "PageControl1");
    root->addWidget(PageControl1, 1);
    buildParaPage();
    buildOtherPages();

    // Recent-input buttons of the titles and the free-text boxes.
    for (QLineEdit* box : {eTitleOut, eTitleIn, eTitleCarFix, eTitleSettle, eTitlePrice, eTitleRecipe, eTitleMediCare,
                           eRptMan, eSubTitle, eMatePriceMan, eDiagnosis, eMediMan}) {
        // box is captured by value, so each arrow acts on its own text box. The action is named
        // after the box plus "Btn", for example "eSubTitleBtn".
        QAction* drop = box->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        drop->setObjectName(box->objectName() + QStringLiteral("Btn"));
        connect(drop, &QAction::triggered, this, [this, box] { eRptManBtnClick(box); });
    }
    QAction* logo = eRptLogoPath->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    logo->setObjectName(QStringLiteral("eRptLogoPathBtn"));
    connect(logo, &QAction::triggered, this, &TBeginPrint_F::eRptLogoPathBtnClick);

    connect(btnOK, &QPushButton::clicked, this, &TBeginPrint_F::btnOKClick);
    connect(btnPrint, &QPushButton::clicked, this, &TBeginPrint_F::btnPrintClick);
    connect(btnExit, &QPushButton::clicked, this, &TBeginPrint_F::btnExitClick);
    connect(btnPopMenu, &QPushButton::clicked, this, &TBeginPrint_F::btnPopMenuClick);
    connect(NIntelligentRpt, &QAction::triggered, this, &TBeginPrint_F::NIntelligentRptClick);
    connect(NEditTitle, &QAction::triggered, this, &TBeginPrint_F::NEditTitleClick);
    connect(NCtrPanel, &QAction::triggered, this, &TBeginPrint_F::NCtrPanelClick);
    connect(NSelfRpt, &QAction::triggered, this, [this] { PrintCustomFormat(QLatin1Char('E')); });
    // activated fires when the user picks an entry, not when code calls setCurrentIndex. Code that
    // changes a style must therefore run the matching handler itself, as EntrySetup and TypeSetup
    // do; otherwise the options on screen would still belong to the former style.
    connect(eStyleOut, &QComboBox::activated, this, &TBeginPrint_F::eStyleOutChange);
    connect(eStyleIn, &QComboBox::activated, this, &TBeginPrint_F::eStyleInChange);
    connect(eStyleCarFix, &QComboBox::activated, this, &TBeginPrint_F::eStyleCarFixChange);
    connect(eStyleSettle, &QComboBox::activated, this, &TBeginPrint_F::eStyleSettleChange);
    connect(eStylePrice, &QComboBox::activated, this, &TBeginPrint_F::ShowPriceOptions);
    connect(eStyleRecipe, &QComboBox::activated, this, &TBeginPrint_F::ShowRecipeOptions);
    connect(eStyleMediCare, &QComboBox::activated, this, &TBeginPrint_F::ShowCareOptions);
    for (QRadioButton* r : {cbMaxPrnRow, cbLinkPage, cbLessPaper})
        connect(r, &QRadioButton::toggled, this, &TBeginPrint_F::cbMaxPrnRowClick);
    connect(High(QStringLiteral("cbSetQuality")), &QCheckBox::toggled, this, &TBeginPrint_F::cbSetQualityClick);

    // The form sees keys first (F4, Alt+P/X/L); some boxes filter what may be typed.
    installEventFilter(this);
    // findChildren gives the widgets that exist at this moment. A control created later would not
    // pass through eventFilter on its own, so all building has to be finished before this loop.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Lays out the parameter page for all types at once. Options that only some types or styles use
// start hidden and are revealed by TypeSetup and the Show methods. Hiding does not clear a box: it
// keeps its state, and Choices reads it like any other.
void TBeginPrint_F::buildParaPage()
{
    tsPara = bpMake<QWidget>(PageControl1, "tsPara");
    PageControl1->addTab(tsPara, QStringLiteral(" 参数 "));
    auto* g = new QGridLayout(tsPara);
    lReport_Head = bpLabel(tsPara, "lReport_Head", QStringLiteral("制表单位"));
    eReport_Head = bpEdit(tsPara, "eReport_Head", QString(), 60);
    lService_Tel = bpLabel(tsPara, "lService_Tel", QStringLiteral("服务电话"));
    eService_Tel = bpEdit(tsPara, "eService_Tel", QString(), 60);
    lRptMan = bpLabel(tsPara, "lRptMan", QStringLiteral("制表人"));
    eRptMan = bpEdit(tsPara, "eRptMan");
    lSubTitle = bpLabel(tsPara, "lSubTitle", QStringLiteral("副标题"));
    eSubTitle = bpEdit(tsPara, "eSubTitle");
    lSubTitle->hide();
    eSubTitle->hide();
    g->addWidget(lReport_Head, 0, 0);
    g->addWidget(eReport_Head, 0, 1);
    g->addWidget(lService_Tel, 1, 0);
    g->addWidget(eService_Tel, 1, 1);
    g->addWidget(lRptMan, 2, 0);
    g->addWidget(eRptMan, 2, 1);
    g->addWidget(lSubTitle, 3, 0);
    g->addWidget(eSubTitle, 3, 1);

    GroupBoxPrintMode = bpMake<QGroupBox>(tsPara, "GroupBoxPrintMode");
    GroupBoxPrintMode->setTitle(QStringLiteral("打印方式"));
    auto* pm = new QGridLayout(GroupBoxPrintMode);
    // Qt makes radio buttons with the same parent exclude one another, which is what keeps the
    // three print modes to one at a time. Moving a button to another parent would allow two modes
    // together.
    cbMaxPrnRow = bpRadio(GroupBoxPrintMode, "cbMaxPrnRow", QStringLiteral("每页最大行数"));
    cbMaxPrnRow->setChecked(true);
    cbLinkPage = bpRadio(GroupBoxPrintMode, "cbLinkPage", QStringLiteral("用连续纸打印"));
    cbLessPaper = bpRadio(GroupBoxPrintMode, "cbLessPaper", QStringLiteral("省纸模式"));
    eRowCount_Max = bpMake<QComboBox>(GroupBoxPrintMode, "eRowCount_Max");
    eRowCount_Max->addItems({"2", "3", "4", "5", "6", "7", "8", "10", "14", "15", "16", "17"});
    // On a list that cannot be edited, setCurrentText selects the matching entry and does nothing
    // when there is none. The default must therefore be one of the numbers above.
    eRowCount_Max->setCurrentText(QStringLiteral("17"));
    pm->addWidget(cbMaxPrnRow, 0, 0);
    pm->addWidget(eRowCount_Max, 0, 1);
    pm->addWidget(cbLinkPage, 1, 0);
    pm->addWidget(cbLessPaper, 2, 0);
    g->addWidget(GroupBoxPrintMode, 0, 2, 3, 1);
    cbIsPaperLink = bpCheck(tsPara, "cbIsPaperLink", QStringLiteral("打印时留页间距"));
    cbIsPaperLink->hide();
    g->addWidget(cbIsPaperLink, 3, 2);

    gbLogo = bpMake<QGroupBox>(tsPara, "gbLogo");
    gbLogo->setTitle(QStringLiteral("Logo图片"));
    gbLogo->hide();
    auto* lg = new QGridLayout(gbLogo);
    rbPageHead = bpRadio(gbLogo, "rbPageHead", QStringLiteral("页头"));
    rbPageHead->setChecked(true);
    rbPageFoot = bpRadio(gbLogo, "rbPageFoot", QStringLiteral("页尾"));
    eImgLeftMargin = bpEdit(gbLogo, "eImgLeftMargin", QStringLiteral("0"));
    eImgTopMargin = bpEdit(gbLogo, "eImgTopMargin", QStringLiteral("0"));
    eRptLogoPath = bpEdit(gbLogo, "eRptLogoPath");
    lg->addWidget(rbPageHead, 0, 0);
    lg->addWidget(rbPageFoot, 0, 1);
    lg->addWidget(bpLabel(gbLogo, "lImgLeftMargin", QStringLiteral("左边距")), 1, 0);
    lg->addWidget(eImgLeftMargin, 1, 1);
    lg->addWidget(bpLabel(gbLogo, "lImgTopMargin", QStringLiteral("上边距")), 1, 2);
    lg->addWidget(eImgTopMargin, 1, 3);
    lg->addWidget(bpLabel(gbLogo, "lRptLogoPath", QStringLiteral("图片路径")), 2, 0);
    lg->addWidget(eRptLogoPath, 2, 1, 1, 3);
    g->addWidget(gbLogo, 4, 0, 1, 3);

    gbDoorMedi = bpMake<QGroupBox>(tsPara, "gbDoorMedi");
    gbDoorMedi->setTitle(QStringLiteral("门诊收据"));
    gbDoorMedi->hide();
    auto* dm = new QGridLayout(gbDoorMedi);
    eMediBarNo = bpEdit(gbDoorMedi, "eMediBarNo");
    GroupBoxMedi = bpMake<QGroupBox>(gbDoorMedi, "GroupBoxMedi");
    GroupBoxMedi->setTitle(QStringLiteral("打印位置"));
    auto* pos = new QHBoxLayout(GroupBoxMedi);
    rbDoorFeePrnPos1 = bpRadio(GroupBoxMedi, "rbDoorFeePrnPos1", QStringLiteral("位置1"));
    rbDoorFeePrnPos1->setChecked(true);
    rbDoorFeePrnPos2 = bpRadio(GroupBoxMedi, "rbDoorFeePrnPos2", QStringLiteral("位置2"));
    pos->addWidget(rbDoorFeePrnPos1);
    pos->addWidget(rbDoorFeePrnPos2);
    cbNotPrnMateMemo = bpCheck(gbDoorMedi, "cbNotPrnMateMemo", QStringLiteral("不打印药品明细"));
    dm->addWidget(bpLabel(gbDoorMedi, "lMediBarNo", QStringLiteral("门诊收据条码号")), 0, 0);
    dm->addWidget(eMediBarNo, 0, 1);
    dm->addWidget(GroupBoxMedi, 1, 0, 1, 2);
    dm->addWidget(cbNotPrnMateMemo, 2, 0, 1, 2);
    g->addWidget(gbDoorMedi, 5, 0, 1, 3);

    auto* options = new QGridLayout;
    int n = 0;
    // Places the options three to a row in the order of the calls. Hidden ones are counted too, so
    // a cell never depends on what is visible: cbPrn_AgioPrice is the fifth call, n is 4, and it
    // stands in row 1, column 1.
    auto option = [&](QCheckBox*& member, const char* name, const QString& caption, bool hidden) {
        member = bpCheck(tsPara, name, caption);
        member->setHidden(hidden);
        options->addWidget(member, n / 3, n % 3);
        ++n;
    };
    option(cbNonePrice, "cbNonePrice", QStringLiteral("不打印价格"), true);
    option(cbNoneClientTel, "cbNoneClientTel", QStringLiteral("不打印客户电话"), true);
    option(cbPrnWorkFee, "cbPrnWorkFee", QStringLiteral("打印维修费"), true);
    option(cbNoneRealAmt, "cbNoneRealAmt", QStringLiteral("不打印实收"), true);
    option(cbPrn_AgioPrice, "cbPrn_AgioPrice", QStringLiteral("打印折后价格"), true);
    cbPrn_AgioPrice->setChecked(true);
    option(cbNotPrnClientPrice, "cbNotPrnClientPrice", QStringLiteral("不打印客户返利"), true);
    option(cbNotPrnTrafficFee, "cbNotPrnTrafficFee", QStringLiteral("不打印运费"), true);
    option(cbPrnFW, "cbPrnFW", QStringLiteral("打印服务项目"), false);
    option(cbNoneFlowCode, "cbNoneFlowCode", QStringLiteral("不打印监管码"), true);
    g->addLayout(options, 6, 0, 1, 3);

    lDiagnosis = bpLabel(tsPara, "lDiagnosis", QStringLiteral("诊断"));
    eDiagnosis = bpEdit(tsPara, "eDiagnosis", QString(), 20);
    lMediMan = bpLabel(tsPara, "lMediMan", QStringLiteral("药剂师"));
    eMediMan = bpEdit(tsPara, "eMediMan", QString(), 20);
    // The element type is spelled out because a braced list that mixes QLabel and QLineEdit
    // pointers gives the compiler no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{lDiagnosis, eDiagnosis, lMediMan, eMediMan})
        w->hide();
    g->addWidget(lDiagnosis, 7, 0);
    g->addWidget(eDiagnosis, 7, 1);
    g->addWidget(lMediMan, 8, 0);
    g->addWidget(eMediMan, 8, 1);
    g->setRowStretch(9, 1);
}

// Adds the remaining tabs in screen order. They are created for every document type and later
// switched through ShowPage, which looks a page up by its widget, so the tab order can change
// without touching the callers.
void TBeginPrint_F::buildOtherPages()
{
    tsTail = bpMake<QWidget>(PageControl1, "tsTail");
    PageControl1->addTab(tsTail, QStringLiteral(" 尾注 "));
    eTail = bpMake<QPlainTextEdit>(tsTail, "eTail");
    (new QVBoxLayout(tsTail))->addWidget(eTail);

    tsPageMargin = bpMake<QWidget>(PageControl1, "tsPageMargin");
    PageControl1->addTab(tsPageMargin, QStringLiteral("页边距"));
    auto* mg = new QGridLayout(tsPageMargin);
    cbSelfPageMargin = bpCheck(tsPageMargin, "cbSelfPageMargin", QStringLiteral("自定义页边距"));
    mg->addWidget(cbSelfPageMargin, 0, 0, 1, 3);
    const QList<std::tuple<QLineEdit**, const char*, const char*, const char*>> margins = {
        {&eTopMargin, "eTopMargin", "上边距", "5"}, {&eBottomMargin, "eBottomMargin", "下边距", "10"},
        {&eLeftMargin, "eLeftMargin", "左边距", "5"}, {&eRightMargin, "eRightMargin", "右边距", "5"}};
    // Row 0 belongs to the check box. After the four margins row has reached 5, and that empty row
    // takes the stretch which keeps the boxes at the top.
    int row = 1;
    for (const auto& [member, name, caption, text] : margins) {
        *member = bpEdit(tsPageMargin, name, QString::fromLatin1(text));
        // Captions are Chinese text in narrow literals and need fromUtf8; fromLatin1 is enough for
        // the plain ASCII numbers and names.
        mg->addWidget(new QLabel(QString::fromUtf8(caption), tsPageMargin), row, 0);
        mg->addWidget(*member, row, 1);
        mg->addWidget(new QLabel(QStringLiteral("mm"), tsPageMargin), row, 2);
        ++row;
    }
    mg->setRowStretch(row, 1);

    tsOther_AccNo = bpMake<QWidget>(PageControl1, "tsOther_AccNo");
    PageControl1->addTab(tsOther_AccNo, QStringLiteral("银行账号"));
    eOther_AccNo = bpMake<QPlainTextEdit>(tsOther_AccNo, "eOther_AccNo");
    (new QVBoxLayout(tsOther_AccNo))->addWidget(eOther_AccNo);

    tsPrice = bpMake<QWidget>(PageControl1, "tsPrice");
    PageControl1->addTab(tsPrice, QStringLiteral("价签参数"));
    auto* pg = new QGridLayout(tsPrice);
    eMatePriceMan = bpEdit(tsPrice, "eMatePriceMan");
    pg->addWidget(bpLabel(tsPrice, "lMatePriceMan", QStringLiteral("物价员")), 0, 0);
    pg->addWidget(eMatePriceMan, 0, 1);
    gbPriceSize = bpMake<QGroupBox>(tsPrice, "gbPriceSize");
    gbPriceSize->setTitle(QStringLiteral("价签大小"));
    auto* ps = new QHBoxLayout(gbPriceSize);
    rbPrice_Two = bpRadio(gbPriceSize, "rbPrice_Two", QStringLiteral("每页两列（大）"));
    rbPrice_Two->setChecked(true);
    rbPrice_Three = bpRadio(gbPriceSize, "rbPrice_Three", QStringLiteral("每页三列（小）"));
    ps->addWidget(rbPrice_Two);
    ps->addWidget(rbPrice_Three);
    pg->addWidget(gbPriceSize, 1, 0, 1, 2);
    cbNoneJobPrice = bpCheck(tsPrice, "cbNoneJobPrice", QStringLiteral("不打印会员价"));
    pg->addWidget(cbNoneJobPrice, 2, 0, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("注：打印价签必须使用彩色打印机！黑白打印机会打印不全。"), tsPrice), 3, 0, 1, 2);
    pg->setRowStretch(4, 1);

    tsHigh = bpMake<QWidget>(PageControl1, "tsHigh");
    PageControl1->addTab(tsHigh, QStringLiteral(" 高级 "));
    auto* hg = new QGridLayout(tsHigh);
    int n = 0;
    for (const auto& [name, caption] : bpHighBoxes()) {
        QCheckBox* c = bpCheck(tsHigh, name, QString::fromUtf8(caption));
        c->hide();
        // The map serves the reset in ShowOutStyleOptions, which hides all these boxes before a
        // style shows its own.
        HighBoxes.insert(c->objectName(), c);
        hg->addWidget(c, n / 3, n % 3);
        ++n;
    }
    // Moves on to the start of a row that no check box has touched. With the 27 boxes above, n
    // goes from 27 to 30 and the tax-rate controls land in row 10; a 28th box would sit in row 9
    // and still leave row 10 free.
    n = (n / 3 + 1) * 3;
    lRptSaleTaxRate = bpLabel(tsHigh, "lRptSaleTaxRate", QStringLiteral("税率(%)"));
    eRptSaleTaxRate = bpEdit(tsHigh, "eRptSaleTaxRate", QStringLiteral("3"));
    eFaceQuality = bpMake<QComboBox>(tsHigh, "eFaceQuality");
    eFaceQuality->addItems({QString(), QStringLiteral("不合格"), QStringLiteral("合格")});
    // Disabled until cbSetQuality is ticked; cbSetQualityClick keeps the two in step. The first
    // entry is blank, so an untouched list reports an empty text.
    eFaceQuality->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lRptSaleTaxRate, eRptSaleTaxRate, eFaceQuality})
        w->hide();
    hg->addWidget(lRptSaleTaxRate, n / 3, 0);
    hg->addWidget(eRptSaleTaxRate, n / 3, 1);
    hg->addWidget(eFaceQuality, n / 3, 2);
    hg->setRowStretch(n / 3 + 1, 1);

    tsInHigh = bpMake<QWidget>(PageControl1, "tsInHigh");
    PageControl1->addTab(tsInHigh, QStringLiteral("入库单高级"));
    auto* ig = new QGridLayout(tsInHigh);
    n = 0;
    for (const auto& [name, caption] : bpInHighBoxes()) {
        QCheckBox* c = bpCheck(tsInHigh, name, QString::fromUtf8(caption));
        c->hide();
        InHighBoxes.insert(c->objectName(), c);
        ig->addWidget(c, n / 2, n % 2);
        ++n;
    }
    ig->setRowStretch(n / 2 + 1, 1);

    tsSign = bpMake<QWidget>(PageControl1, "tsSign");
    PageControl1->addTab(tsSign, QStringLiteral(" 签字人员 "));
    auto* sg = new QVBoxLayout(tsSign);
    cbIsOutSignMan = bpCheck(tsSign, "cbIsOutSignMan", QStringLiteral("自定义签字人员"));
    eOutSignMan = bpEdit(tsSign, "eOutSignMan");
    sg->addWidget(cbIsOutSignMan);
    sg->addWidget(eOutSignMan);
    sg->addStretch();
}

// Searches all descendants of the dialog, not just its direct children, and gives nullptr when no
// widget bears the name.
QWidget* TBeginPrint_F::Control(const QString& name) const { return findChild<QWidget*>(name); }

bool TBeginPrint_F::PageShown(QWidget* page) const { return PageControl1->isTabVisible(PageControl1->indexOf(page)); }

// Switches the visibility of the tab and leaves the page in the tab widget, so its controls keep
// their contents and can still be read by Choices.
void TBeginPrint_F::ShowPage(QWidget* page, bool shown) { PageControl1->setTabVisible(PageControl1->indexOf(page), shown); }

// The type table supplies the objectName of the list. The result is nullptr for a word outside the
// seven types, such as the "单" that eType holds until EntrySetup has run, so callers that have not
// checked the type must test it. TitleBox works the same way.
QComboBox* TBeginPrint_F::StyleList() const
{
    const PrintDocType* t = FindPrintDocType(eType->text());
    return t ? findChild<QComboBox*>(t->styleList) : nullptr;
}

QLineEdit* TBeginPrint_F::TitleBox() const
{
    const PrintDocType* t = FindPrintDocType(eType->text());
    return t ? findChild<QLineEdit*>(t->titleBox) : nullptr;
}

// The query, the document number, the client type and the type word are stored before the settings
// are loaded, because the set-up methods read them from the members and from eType instead of
// taking parameters. The name shown to the user comes from BillTypeName and can differ from the
// type word.
void TBeginPrint_F::EntrySetup(const QString& docType, const QString& baseSql, const QString& docNo, const QString& clientType)
{
    BaseSql = baseSql;
    DocNo = docNo;
    ClientType = clientType.trimmed();
    eType->setText(docType);
    NSelfRpt->setVisible(docType == QStringLiteral("出库单") || docType == QStringLiteral("入库单")
                         || docType == QStringLiteral("价签"));
    NIntelligentRpt->setVisible(docType == QStringLiteral("出库单"));
    eBillType_Name->setText(BillTypeName(docType, docNo));
    PrintDocumentSettingsLoad();
    // An invoice list is tied to one style: the stored choice is overridden and the list locked.
    // The style list must already be filled here, or findText would return -1. The handler is
    // called by hand because setCurrentIndex does not fire activated.
    if (eBillType_Name->text() == QStringLiteral("发票清单")) {
        eStyleOut->setCurrentIndex(eStyleOut->findText(QStringLiteral("发票清单")));
        eStyleOutChange();
        eStyleOut->setEnabled(false);
    }
}

// Chooses the opening style in three steps: the stored one, then the one the client type dictates
// for settlement sheets, then the default of the type. The word must be one of the seven types, as
// the table entry is used without a test; TypeSetup has checked that before calling.
void TBeginPrint_F::selectStoredStyle(QComboBox* list, const QString& word)
{
    const PrintDocType* t = FindPrintDocType(word);
    const QString stored = TMVarsFiles::ReadFirstLine(Setup.AppPath + t->styleFile);
    int index = list->findText(stored);
    // For price tags a stored 样式一 counts as nothing stored, so the default position applies.
    if (word == QStringLiteral("价签") && stored == QStringLiteral("样式一"))
        index = -1;
    // The client type outranks the stored style here. Both tests run in turn, so the later one
    // wins when both match: a client type of "政府大车" ends with 样式(社会/大车). If the dictated style is
    // not in the list, index becomes -1 and the default is used, even when the stored style was
    // found.
    if (word == QStringLiteral("结算单") && SysPara.Settle_Vis == QLatin1String("Y")) {
        if (ClientType.contains(QStringLiteral("政府")))
            index = list->findText(QStringLiteral("样式(政府)"));
        if (ClientType.contains(QStringLiteral("大车")) || ClientType.contains(QStringLiteral("社会")))
            index = list->findText(QStringLiteral("样式(社会/大车)"));
    }
    // The default may be -1 as well. The list then opens without a selection, and CheckInput stops
    // the printing until the user picks a style, except for 养护单, where it does not ask for one.
    if (index < 0)
        index = DefaultStyleIndex(word);
    list->setCurrentIndex(index);
}

// Prepares the dialog for the type in eType: it fills and shows the style list and title box,
// selects the opening style and runs the style set-up that a user's pick would run. addItems
// appends to the list, so a second call on the same dialog would double the entries. For an
// unknown type it leaves after setting the window title and hiding the tail and price pages.
void TBeginPrint_F::TypeSetup()
{
    const QString word = eType->text();
    setWindowTitle(QStringLiteral("打印") + eBillType_Name->text());
    ShowPage(tsTail, false);
    ShowPage(tsPrice, false);
    const PrintDocType* type = FindPrintDocType(word);
    if (!type)
        return;
    QComboBox* list = StyleList();
    QLineEdit* title = TitleBox();
    list->addItems(PrintStyles(word));
    // The drop-down of 出库单 shows at most 35 entries and scrolls beyond that; the other types show
    // their whole list.
    list->setMaxVisibleItems(word == QStringLiteral("出库单") ? 35 : list->count());
    list->show();
    title->show();
    lTitlePrint->show();
    selectStoredStyle(list, word);
    if (word == QStringLiteral("价签")) {
        NEditTitle->setVisible(false);
        ShowPage(tsPrice, true);
        // The price page becomes current before the parameter page is hidden. In the opposite
        // order the tab bar would pick a replacement for the hidden current tab itself.
        PageControl1->setCurrentWidget(tsPrice);
        ShowPage(tsPara, false);
        ShowPage(tsOther_AccNo, false);
        ShowPriceOptions();
    } else if (word == QStringLiteral("结算单")) {
        cbNoneClientTel->setVisible(true);
        cbNotPrnClientPrice->setVisible(true);
        cbNotPrnClientPrice->setChecked(ReadSwitchFile(QStringLiteral("NotPrnClientPrice")));
        ShowSettleTail();
    } else if (word == QStringLiteral("报修单")) {
        // The rule goes by position: the repair fee belongs to the second and third style of the
        // list. Reordering the styles in PrintStyles would move the option, and eStyleCarFixChange
        // holds the same test and must change with it.
        cbPrnWorkFee->setVisible(list->currentIndex() == 1 || list->currentIndex() == 2);
        if (OwnVisible(cbPrnWorkFee))
            cbPrnWorkFee->setChecked(ReadSwitchFile(QStringLiteral("PrnWorkFee")));
        ShowPage(tsPara, false);
        ShowPage(tsOther_AccNo, false);
        ShowFixTail();
    } else if (word == QStringLiteral("入库单")) {
        cbNonePrice->setVisible(true);
        cbIsPaperLink->setVisible(true);
        ShowPage(tsOther_AccNo, false);
        ShowInTail();
        ShowInStyleOptions();
    } else if (word == QStringLiteral("出库单")) {
        cbNonePrice->setVisible(true);
        cbIsPaperLink->setVisible(true);
        // Comes last because it can take back what was just shown: ShowOutStyleOptions hides
        // cbNonePrice and lets the styles decide on it.
        eStyleOutChange();
    } else if (word == QStringLiteral("处方")) {
        ShowRecipeOptions();
    } else if (word == QStringLiteral("养护单")) {
        ShowCareOptions();
    }
}

// ---- style options ----

void TBeginPrint_F::ShowOutStyleOptions()
{
    // Works by reset and reveal: everything style-dependent returns to a common state, one branch
    // at most adds the controls of the chosen style, and the shared parts at the end follow. With
    // the page control hidden, as for 自定义格式, there are no options to arrange and the method leaves
    // everything as it stands.
    if (!OwnVisible(PageControl1))
        return;
    const QString style = eStyleOut->currentText();
    // The name is put together at run time because the origin word is a system parameter. With the
    // word 产地 it reads 样式二(含产地). It has to match the entry from PrintStyles character for
    // character, or the style falls through to the last branch.
    const QString origin = QStringLiteral("样式二(含") + SysPara.OriginTitle + QStringLiteral(")");
    const QStringList lessPaper = {QStringLiteral("样式一"), origin, QStringLiteral("样式二(含空白线)"),
                                   QStringLiteral("样式五(含欠款)"), QStringLiteral("样式十八(同二)")};
    // Hiding this button does not uncheck it. btnOKClick deals with that by switching to
    // continuous paper.
    cbLessPaper->setVisible(lessPaper.contains(style));
    for (QWidget* w : std::initializer_list<QWidget*>{cbIsPaperLink, eReport_Head, lReport_Head, gbLogo})
        w->setVisible(true);
    const bool accounts = style == QStringLiteral("样式三(含大类)");
    ShowPage(tsOther_AccNo, accounts);
    lSubTitle->setVisible(accounts);
    eSubTitle->setVisible(accounts);
    // Without this reset the options of the formerly selected style would stay on the pages, since
    // the branches below show things and hardly ever hide them.
    ShowPage(tsHigh, false);
    ShowPage(tsSign, false);
    for (QCheckBox* c : std::as_const(HighBoxes))
        c->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lRptSaleTaxRate, eRptSaleTaxRate, eFaceQuality, cbNonePrice,
                                                       cbNoneRealAmt, cbNoneFlowCode, cbNotPrnTrafficFee, cbNotPrnClientPrice})
        w->hide();

    // Takes names instead of pointers so that one list can mix HighBoxes entries with other
    // controls such as eRptSaleTaxRate. The lookup result is used directly, so each name must be
    // that of an existing control.
    auto show = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            Control(QString::fromLatin1(name))->setVisible(true);
    };
    // Both options also depend on a system parameter, so a style that uses them may still show
    // neither.
    auto rebateAndFreight = [this] {
        cbNotPrnTrafficFee->setVisible(SysPara.ViewTraffic == QLatin1String("Y"));
        cbNotPrnClientPrice->setVisible(SysPara.RidClientPrize == QLatin1String("Y"));
    };
    const bool viewSeller = SysPara.ViewSeller == QLatin1String("Y");
    if (style == QStringLiteral("发货凭证")) {
        show({"cbNonePrice", "cbPrn279", "cbBigRptFont"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("发货单(含税)")) {
        show({"cbNoneRealAmt", "cbNoneFlowCode", "cbNotPrnNo", "cbNotPrnTel", "cbNotPrnAddr", "cbPrnComAddr", "cbBigRptFont",
              "cbWareNoToAcc"});
        ShowPage(tsHigh, true);
        // ShowTailNote has already run in eStyleOutChange, so this line has the last word on the
        // tail page for this style.
        ShowPage(tsTail, true);
    } else if (style == QStringLiteral("样式五(含欠款)")) {
        show({"cbViewWareNo", "cbViewClientAddrTel"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式九(含有效期)")) {
        show({"cbHideAuditor", "cbViewInvoice"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式八(含批号)")) {
        show({"cbHideRptAuthorizeNo", "cbHideRptRemark"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式四(出库小票)")) {
        show({"cbBigRptFont"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式六(销售出库单)") || style == QStringLiteral("样式十六(财务)")) {
        show({"cbViewAsShouHuo", "cbPrn279", "cbViewStorePos", "cbSetQuality", "eFaceQuality", "cbViewOutGenName",
              "cbViewOutReagentType"});
        High(QStringLiteral("cbHideRptSeller"))->setVisible(viewSeller);
        ShowPage(tsHigh, true);
        ShowPage(tsSign, true);
        // A text already in the box is kept. The runs of blanks are part of the default: they
        // leave room for the signatures between the titles.
        if (eOutSignMan->text().isEmpty())
            eOutSignMan->setText(QStringLiteral("保管：             复核员：              提货人："));
    } else if (style == QStringLiteral("样式二十一(提货人)")) {
        show({"cbHideOutNo", "cbAuthorNoEnd", "cbViewClientAddrTel"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式十(含批号、零售价)")) {
        show({"cbHandleManSign", "cbViewOutBar_No", "cbPrnA4"});
        High(QStringLiteral("cbHideRptSeller"))->setVisible(viewSeller);
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式十五(销售单)")) {
        show({"cbNotPrnNo", "cbHideRptFaceQuali", "cbInRptRealSaleAmt", "lRptSaleTaxRate", "eRptSaleTaxRate"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式二十(有效期)")) {
        show({"cbInRptRealSaleAmt", "cbViewReceiveMan", "lRptSaleTaxRate", "eRptSaleTaxRate", "cbNotPrnTel", "cbNotPrnAddr"});
        ShowPage(tsHigh, true);
    } else if (style == QStringLiteral("样式十八(同二)")) {
        show({"cbNonePrice", "cbNotPrnTel", "cbViewWareNo"});
        rebateAndFreight();
        ShowPage(tsHigh, true);
        // The common part above shows the page gap option for every style, so this style has to
        // hide it again.
        cbIsPaperLink->hide();
    } else if (style == origin || style == QStringLiteral("样式二(含空白线)")) {
        show({"cbNotPrnTel"});
        ShowPage(tsHigh, true);
    } else if (style != QStringLiteral("样式三(含大类)")) {
        // Reached by styles without a branch of their own, 样式一 among them. 样式三(含大类) is kept out by
        // the condition and shows neither the price switch nor the rebate and freight options.
        cbNonePrice->setVisible(true);
        rebateAndFreight();
    }
    ShowOutpatientOptions();
    cbPrn_AgioPrice->setVisible(style == QStringLiteral("样式一"));
    for (const auto& [box, key] : {std::pair{cbNotPrnClientPrice, "NotPrnClientPrice"},
                                   std::pair{cbNotPrnTrafficFee, "NotPrnTrafficFee"},
                                   std::pair{cbPrn_AgioPrice, "Prn_AgioPrice"}}) {
        // A box that is shown takes its stored switch at each change of style, while a hidden one
        // keeps the state it has.
        if (OwnVisible(box))
            box->setChecked(ReadSwitchFile(QString::fromLatin1(key)));
    }
}

// Shows the receipt group for the outpatient receipt style only and fills it from the parameter
// table. Other styles return before any query is made.
void TBeginPrint_F::ShowOutpatientOptions()
{
    const bool receipt = eStyleOut->currentText() == QStringLiteral("门诊收费专用收据(套打)");
    gbDoorMedi->setVisible(receipt);
    if (!receipt)
        return;
    // A stored number that could not be read is not replaced by the first one: the box stays empty.
    QString barNo;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID=?"), {QStringLiteral("MaxMediFeeBarNo")},
                                barNo)) {
        eMediBarNo->clear();
        return;
    }
    // The query succeeded here, so an empty text means that no number is stored yet and counting
    // starts from the built-in one.
    eMediBarNo->setText(barNo.isEmpty() ? QStringLiteral("20080354659351") : barNo);
    QString pos;
    // When this query fails, the position already selected stays. Otherwise "2" selects the second
    // position and any other text, an empty one included, the first.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID=?"), {QStringLiteral("DoorFeePrnPos")}, pos))
        return;
    (pos == QLatin1String("2") ? rbDoorFeePrnPos2 : rbDoorFeePrnPos1)->setChecked(true);
}

// Hides the title, the head lines, the print mode and the title menu entry for 智能样式 and brings
// them back for the other styles. The else case matters as much: without it, leaving 智能样式 would
// not restore them.
void TBeginPrint_F::ShowIntelliOptions()
{
    const bool titled = eStyleOut->currentText() != QStringLiteral("智能样式");
    eTitleOut->setVisible(titled);
    for (QWidget* w : std::initializer_list<QWidget*>{lTitlePrint, GroupBoxPrintMode, eService_Tel, lService_Tel, eReport_Head,
                                                       lReport_Head})
        w->setVisible(titled);
    NEditTitle->setVisible(titled);
    // Not tied to titled: the margin page is hidden for every style that passes through here.
    ShowPage(tsPageMargin, false);
}

// Follows the same reset-and-reveal pattern as the outgoing styles, with InHighBoxes in place of
// HighBoxes. The price and page gap options are shown first, and some branches hide the latter
// again.
void TBeginPrint_F::ShowInStyleOptions()
{
    const QString style = eStyleIn->currentText();
    gbLogo->hide();
    cbNonePrice->setVisible(true);
    cbIsPaperLink->setVisible(true);
    cbLessPaper->setVisible(style == QStringLiteral("样式六(零售价)") || style == QStringLiteral("样式七(预定售价)"));
    ShowPage(tsHigh, false);
    ShowPage(tsInHigh, false);
    ShowPage(tsSign, false);
    for (QCheckBox* c : std::as_const(InHighBoxes))
        c->hide();
    const QStringList kept = {QStringLiteral("样式三(入库通知单)"), QStringLiteral("样式八(验收)"), QStringLiteral("样式九(存储)"),
                              QStringLiteral("入库调价单")};
    // These four styles use just the first two boxes of the page; 样式十一(零散数) below uses all eight.
    if (kept.contains(style)) {
        ShowPage(tsInHigh, true);
        InHighBoxes.value(QStringLiteral("cbViewInStorePos"))->show();
        InHighBoxes.value(QStringLiteral("cbConcludeNull"))->show();
        cbIsPaperLink->hide();
    } else if (style == QStringLiteral("样式十一(零散数)")) {
        ShowPage(tsInHigh, true);
        ShowPage(tsSign, true);
        for (QCheckBox* c : std::as_const(InHighBoxes))
            c->show();
        cbIsPaperLink->hide();
        // This is the same box the outgoing styles fill, with other titles as its default. Text
        // that is already there wins.
        if (eOutSignMan->text().isEmpty())
            eOutSignMan->setText(QStringLiteral("验收员：               保管员：               业务员：               财务："));
    }
}

// The diagnosis box serves three of the styles, the pharmacist box only 样式五(注射单). The rest does
// not depend on the style, so it is simply set again whenever the user picks another one.
void TBeginPrint_F::ShowRecipeOptions()
{
    const QString style = eStyleRecipe->currentText();
    const bool diagnosis = style == QStringLiteral("样式三(门诊病历)") || style == QStringLiteral("样式四(处方笺)")
        || style == QStringLiteral("样式五(注射单)");
    eDiagnosis->setVisible(diagnosis);
    lDiagnosis->setVisible(diagnosis);
    eMediMan->setVisible(style == QStringLiteral("样式五(注射单)"));
    lMediMan->setVisible(style == QStringLiteral("样式五(注射单)"));
    cbNonePrice->setVisible(true);
    gbLogo->setVisible(true);
    cbIsPaperLink->hide();
    cbLessPaper->hide();
    for (QWidget* page : {tsTail, tsPrice, tsOther_AccNo, tsHigh, tsInHigh})
        ShowPage(page, false);
}

// The size choice matters to the two batch colour styles only. For the others it is hidden, but
// Choices still reports the size that was last selected.
void TBeginPrint_F::ShowPriceOptions()
{
    gbLogo->hide();
    ShowPage(tsHigh, false);
    const QString style = eStylePrice->currentText();
    gbPriceSize->setVisible(style == QStringLiteral("成批彩打") || style == QStringLiteral("彩打(含通用名)"));
}

// The care sheet offers no options: only the head panel with the style, the title and the buttons
// remains. Hiding the page control takes all tabs away at once, so no page needs to be switched
// separately.
void TBeginPrint_F::ShowCareOptions()
{
    PageControl1->hide();
    NSelfRpt->setVisible(false);
    NIntelligentRpt->setVisible(false);
    cbNonePrice->hide();
}

// The order counts. The page control is switched first because ShowOutStyleOptions returns at once
// when it is hidden. ShowIntelliOptions comes last because ShowOutStyleOptions shows eReport_Head
// and its label for every style and would undo the hiding for 智能样式.
void TBeginPrint_F::eStyleOutChange()
{
    PageControl1->setVisible(eStyleOut->currentText() != QStringLiteral("自定义格式"));
    ShowTailNote();
    ShowOutStyleOptions();
    LoadLogoSettings();
    ShowIntelliOptions();
}

void TBeginPrint_F::eStyleInChange()
{
    ShowInTail();
    ShowInStyleOptions();
}

void TBeginPrint_F::eStyleCarFixChange()
{
    // Uses the same positions as TypeSetup: index 1 and 2 have the repair fee, index 0 and
    // anything from 3 on do not.
    cbPrnWorkFee->setVisible(eStyleCarFix->currentIndex() == 1 || eStyleCarFix->currentIndex() == 2);
    ShowFixTail();
}

void TBeginPrint_F::eStyleSettleChange() { ShowSettleTail(); }

// ---- buttons and keys ----

PrintChoices TBeginPrint_F::Choices() const
{
    // Takes a snapshot of the dialog as plain values. Visibility plays no part: a hidden box
    // reports the state it last had, so the printing has to go by the style when it decides which
    // values count. Numbers from text boxes are passed on as typed text.
    PrintChoices c;
    c.BaseSql = BaseSql;
    c.DocNo = DocNo;
    c.ClientType = ClientType;
    // btnPrintClick raises this flag for the length of its click, which is how the snapshot tells
    // direct printing from a preview.
    c.DirectPrint = TDBVarUnit::DirectPrint;
    c.eType = eType->text();
    c.eBillType_Name = eBillType_Name->text();
    // For an unknown type there is no list, and Style and StyleIndex keep the defaults of
    // PrintChoices.
    if (QComboBox* list = StyleList()) {
        c.Style = list->currentText();
        c.StyleIndex = list->currentIndex();
    }
    c.eTitleOut = eTitleOut->text();
    c.eTitleIn = eTitleIn->text();
    c.eTitleCarFix = eTitleCarFix->text();
    c.eTitleSettle = eTitleSettle->text();
    c.eTitlePrice = eTitlePrice->text();
    c.eTitleRecipe = eTitleRecipe->text();
    c.eTitleMediCare = eTitleMediCare->text();
    c.eReport_Head = eReport_Head->text();
    c.eService_Tel = eService_Tel->text();
    c.eRptMan = eRptMan->text();
    c.eSubTitle = eSubTitle->text();
    c.eOther_AccNo = eOther_AccNo->toPlainText();
    c.eMatePriceMan = eMatePriceMan->text();
    c.eDiagnosis = eDiagnosis->text();
    c.eMediMan = eMediMan->text();
    c.cbMaxPrnRow = cbMaxPrnRow->isChecked();
    c.cbLinkPage = cbLinkPage->isChecked();
    c.cbLessPaper = cbLessPaper->isChecked();
    c.eRowCount_Max = eRowCount_Max->currentText();
    c.cbIsPaperLink = cbIsPaperLink->isChecked();
    c.cbSelfPageMargin = cbSelfPageMargin->isChecked();
    c.eTopMargin = eTopMargin->text();
    c.eBottomMargin = eBottomMargin->text();
    c.eLeftMargin = eLeftMargin->text();
    c.eRightMargin = eRightMargin->text();
    c.eTail = eTail->toPlainText();
    c.eRptLogoPath = eRptLogoPath->text();
    c.eImgLeftMargin = eImgLeftMargin->text();
    c.eImgTopMargin = eImgTopMargin->text();
    c.rbPageHead = rbPageHead->isChecked();
    c.eMediBarNo = eMediBarNo->text();
    c.rbDoorFeePrnPos2 = rbDoorFeePrnPos2->isChecked();
    c.cbNotPrnMateMemo = cbNotPrnMateMemo->isChecked();
    c.rbPrice_Two = rbPrice_Two->isChecked();
    c.cbNoneJobPrice = cbNoneJobPrice->isChecked();
    c.cbNonePrice = cbNonePrice->isChecked();
    c.cbNoneClientTel = cbNoneClientTel->isChecked();
    c.cbPrnWorkFee = cbPrnWorkFee->isChecked();
    c.cbNoneRealAmt = cbNoneRealAmt->isChecked();
    c.cbPrn_AgioPrice = cbPrn_AgioPrice->isChecked();
    c.cbNotPrnClientPrice = cbNotPrnClientPrice->isChecked();
    c.cbNotPrnTrafficFee = cbNotPrnTrafficFee->isChecked();
    c.cbPrnFW = cbPrnFW->isChecked();
    c.cbNoneFlowCode = cbNoneFlowCode->isChecked();
    // Pairs each box name with the struct field of the same name; the loop below writes through
    // the pointer to member. A box left out of this table could be ticked on screen without the
    // printing ever learning of it.
    const QList<std::pair<const char*, bool PrintChoices::*>> high = {
        {"cbNotPrnNo", &PrintChoices::cbNotPrnNo}, {"cbNotPrnTel", &PrintChoices::cbNotPrnTel},
        {"cbNotPrnAddr", &PrintChoices::cbNotPrnAddr}, {"cbBigRptFont", &PrintChoices::cbBigRptFont},
        {"cbViewWareNo", &PrintChoices::cbViewWareNo}, {"cbViewStorePos", &PrintChoices::cbViewStorePos},
        {"cbPrn279", &PrintChoices::cbPrn279}, {"cbHideRptSeller", &PrintChoices::cbHideRptSeller},
        {"cbHandleManSign", &PrintChoices::cbHandleManSign}, {"cbViewClientAddrTel", &PrintChoices::cbViewClientAddrTel},
        {"cbHideRptAuthorizeNo", &PrintChoices::cbHideRptAuthorizeNo}, {"cbHideRptRemark", &PrintChoices::cbHideRptRemark},
        {"cbWareNoToAcc", &PrintChoices::cbWareNoToAcc}, {"cbHideRptFaceQuali", &PrintChoices::cbHideRptFaceQuali},
        {"cbInRptRealSaleAmt", &PrintChoices::cbInRptRealSaleAmt}, {"cbPrnA4", &PrintChoices::cbPrnA4},
        {"cbSetQuality", &PrintChoices::cbSetQuality}, {"cbViewInvoice", &PrintChoices::cbViewInvoice},
        {"cbHideAuditor", &PrintChoices::cbHideAuditor}, {"cbViewReceiveMan", &PrintChoices::cbViewReceiveMan},
        {"cbPrnComAddr", &PrintChoices::cbPrnComAddr}, {"cbViewOutGenName", &PrintChoices::cbViewOutGenName},
        {"cbViewOutReagentType", &PrintChoices::cbViewOutReagentType}, {"cbViewAsShouHuo", &PrintChoices::cbViewAsShouHuo},
        {"cbViewOutBar_No", &PrintChoices::cbViewOutBar_No}, {"cbHideOutNo", &PrintChoices::cbHideOutNo},
        {"cbAuthorNoEnd", &PrintChoices::cbAuthorNoEnd}};
    for (const auto& [name, field] : high)
        c.*field = High(QString::fromLatin1(name))->isChecked();
    // The lookup in InHighBoxes yields nullptr for an unknown key and its result is used directly,
    // so these names must be those of bpInHighBoxes exactly.
    const QList<std::pair<const char*, bool PrintChoices::*>> inHigh = {
        {"cbViewInStorePos", &PrintChoices::cbViewInStorePos}, {"cbConcludeNull", &PrintChoices::cbConcludeNull},
        {"cbOpenAsArriveDate", &PrintChoices::cbOpenAsArriveDate}, {"cbViewVerifyDate", &PrintChoices::cbViewVerifyDate},
        {"cbViewGenName", &PrintChoices::cbViewGenName}, {"cbViewComeNum", &PrintChoices::cbViewComeNum},
        {"cbViewInCreateDate", &PrintChoices::cbViewInCreateDate}, {"cbViewOKNum", &PrintChoices::cbViewOKNum}};
    for (const auto& [name, field] : inHigh)
        c.*field = InHighBoxes.value(QString::fromLatin1(name))->isChecked();
    c.eRptSaleTaxRate = eRptSaleTaxRate->text();
    c.eFaceQuality = eFaceQuality->currentText();
    c.cbIsOutSignMan = cbIsOutSignMan->isChecked();
    c.eOutSignMan = eOutSignMan->text();
    return c;
}

// Returns true when something is missing, that is, when printing must stop. The items are tested
// in the order title, style, row count, and the first gap gets the focus and the message; the
// later ones wait for the next attempt.
bool TBeginPrint_F::CheckInput()
{
    QList<std::pair<QWidget*, const char*>> items;
    const QString type = eType->text();
    // 养护单 may print without a title or a selected style, so neither is put on the list for it.
    if (const PrintDocType* t = FindPrintDocType(type); t && t->word != QStringLiteral("养护单")) {
        items << std::pair<QWidget*, const char*>{TitleBox(), "标题"} << std::pair<QWidget*, const char*>{StyleList(), "样式"};
    }
    // Tested for every type and print mode, even when continuous paper is chosen and the number is
    // not the deciding one.
    items << std::pair<QWidget*, const char*>{eRowCount_Max, "每页最大行数"};
    for (const auto& [control, name] : items) {
        bool missing = false;
        if (auto* box = qobject_cast<QLineEdit*>(control))
            missing = box->text().isEmpty();  // blanks count as text
        else if (auto* list = qobject_cast<QComboBox*>(control))
            missing = control == eRowCount_Max ? list->currentText().isEmpty() : list->currentIndex() < 0;
        if (missing) {
            control->setFocus();
            TMVarsMsg::ShowInfo(QString::fromUtf8(name) + QStringLiteral("不能为空！"));
            return true;
        }
    }
    return false;
}

// Runs in a fixed order: check the input, settle the print mode, save the settings, copy the flags
// to the shared print state, then dispatch. The settings are thus stored before any report is
// built, whatever becomes of the printing itself.
void TBeginPrint_F::btnOKClick()
{
    if (CheckInput()) {
        btnOK->setEnabled(true);
        return;
    }
    // Continuous paper is the fallback print mode.
    if ((cbMaxPrnRow->isChecked() && !OwnVisible(cbMaxPrnRow)) || (cbLessPaper->isChecked() && !OwnVisible(cbLessPaper))
        || (!cbMaxPrnRow->isChecked() && !cbLessPaper->isChecked()))
        cbLinkPage->setChecked(true);
    // Saved after the mode is settled, so the file gets the mode that is really used. Example:
    // 省纸模式 is chosen under 样式一 and the style then changed to 样式九(含有效期). That hides the button
    // while it is still checked, so the test above selects cbLinkPage and this is what gets
    // stored.
    PrintDocumentSettingsSave();
    // A guard object instead of closing statements: its destructor ends the busy display and
    // enables the button on every way out, an exception included. It works on the dialog, so the
    // dialog must still exist when DispatchPrint returns.
    struct EndPrint {
        TBeginPrint_F* dialog;
        ~EndPrint()
        {
            TDBVarProgress::EndBusy();
            dialog->btnOK->setEnabled(true);
        }
    } endPrint{this};
    ProgramReprintMemory().DialogStarts();
    // These four flags travel twice, in PrnInfor and in the snapshot. They are set right before
    // the dispatch so that code reading the shared state sees the same values as code reading the
    // choices.
    PrnInfor.NonePrice = cbNonePrice->isChecked();
    PrnInfor.NoneRealAmt = cbNoneRealAmt->isChecked();
    PrnInfor.NoneFlowCode = cbNoneFlowCode->isChecked();
    PrnInfor.LessPaper = cbLessPaper->isChecked();
    TDBVarProgress::StepBusy(10);
    // The free texts of these two types join the remembered inputs when a print starts, so words
    // typed and then abandoned are not added here.
    if (eType->text() == QStringLiteral("价签")) {
        RememberInput(QStringLiteral("eMatePriceMan"), eMatePriceMan->text());
        if (eStylePrice->currentIndex() >= 0)
            WriteValueFile(QStringLiteral("StylePrice"), eStylePrice->currentText());
    } else if (eType->text() == QStringLiteral("处方")) {
        RememberInput(QStringLiteral("eDiagnosis"), eDiagnosis->text());
        RememberInput(QStringLiteral("eMediMan"), eMediMan->text());
    }
    DispatchPrint(Choices(), this);
}

// Prints without a preview by taking the same path as btnOK under a raised flag. click() returns
// only after btnOKClick has finished, so the flag covers the whole dispatch, and Reset lowers it
// even after an exception. A disabled btnOK ignores the click, and then nothing is printed.
void TBeginPrint_F::btnPrintClick()
{
    TDBVarUnit::DirectPrint = true;
    struct Reset {
        ~Reset() { TDBVarUnit::DirectPrint = false; }
    } reset;
    btnOK->click();
}

void TBeginPrint_F::btnExitClick() { close(); }

void TBeginPrint_F::btnPopMenuClick()
{
    PopupMenu_Act->popup(btnPopMenu->mapToGlobal(QPoint(btnPopMenu->width(), btnPopMenu->height())));
}

// Switching modes runs this twice, once for the button going off and once for the one going on.
// That does no harm, as it only reads the final state of cbMaxPrnRow.
void TBeginPrint_F::cbMaxPrnRowClick() { eRowCount_Max->setEnabled(cbMaxPrnRow->isChecked()); }

void TBeginPrint_F::cbSetQualityClick() { eFaceQuality->setEnabled(High(QStringLiteral("cbSetQuality"))->isChecked()); }

// Called by eventFilter when the focus leaves the tax-rate box. It only warns: the text stays as
// typed and the focus moves on. "3" and " 3.5 " pass, while "3%", "3,5" and an empty box bring the
// message.
void TBeginPrint_F::eRptSaleTaxRateExit()
{
    bool ok = false;
    eRptSaleTaxRate->text().trimmed().toDouble(&ok);
    if (!ok)
        TMVarsMsg::ShowWarning(QStringLiteral("税率(%)不正确"));
}

void TBeginPrint_F::NCtrPanelClick()
{
    // The printer set-up program of this workstation; without one, the system's print dialog.
    const QString program = TDBVarSetup::ReadAPara(QStringLiteral("Prn"), QStringLiteral("CtrPanel"), QString()).trimmed();
    if (!program.isEmpty()) {
        // A program path with blanks has to be stored in double quotes: "C:\My Tools\p.exe" /s is
        // split into the path and one argument, while without the quotes the path would break at
        // the blank.
        QStringList args = QProcess::splitCommand(program);
        const QString exe = args.takeFirst();
        outside()->startProgram(exe, args);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    FormRegistry::runModal(&dialog);
}

// Sees the events of the dialog and its controls before they do. Returning true swallows an event,
// false lets it go on to the control. The shortcut keys come first, then the limits on typed
// characters, and last the work done when a box loses the focus.
bool TBeginPrint_F::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared exactly: Alt+Shift+P is not Alt+P, and F4 counts only when
        // pressed alone, so Alt+F4 is left to the system.
        const bool alt = key->modifiers() == Qt::AltModifier;
        QPushButton* pressed = nullptr;
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)
            pressed = btnPrint;
        else if (alt && key->key() == Qt::Key_P)
            pressed = btnOK;
        else if (alt && key->key() == Qt::Key_X)
            pressed = btnExit;
        else if (alt && key->key() == Qt::Key_L)
            pressed = btnPopMenu;
        if (pressed) {
            // Taken before the buttons' own mnemonics and the lists' F4 drop-down.
            event->accept();
            // One key stroke arrives twice. Accepting the ShortcutOverride claims the key, and Qt
            // then delivers it as an ordinary KeyPress, which does the click; clicking on both
            // would print twice. With a disabled button the key is still swallowed and nothing
            // happens.
            if (type == QEvent::KeyPress && pressed->isEnabled())
                pressed->click();
            return true;
        }
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        BpKeys rule = BpKeys::Any;
        // The two lists take no typed characters, so a stray digit cannot jump to another entry.
        // The arrow keys carry no text and still work.
        if (watched == eRowCount_Max || watched == eFaceQuality)
            rule = BpKeys::None;
        else if (watched == eTopMargin || watched == eBottomMargin || watched == eLeftMargin || watched == eRightMargin
                 || watched == eRptSaleTaxRate)
            rule = BpKeys::SignedNumber;
        else if (watched == eImgLeftMargin || watched == eImgTopMargin)
            rule = BpKeys::LogoPosition;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Ends the handling of Enter here, before the dialog could pass it to the default button
        // and start a print from a number box.
        if (rule != BpKeys::Any && rule != BpKeys::None && enter) {
            TMVarsForms::FocusNext(static_cast<QWidget*>(watched));
            return true;
        }
        const QString text = key->text();
        // Only printable characters are filtered. Backspace, the arrow keys and Ctrl combinations
        // give a control character or no text at all, so editing and copying keep working.
        if (rule != BpKeys::Any && !text.isEmpty() && text.at(0).isPrint()) {
            const QChar ch = text.at(0);
            if (rule == BpKeys::None)
                return true;
            // The cast holds because the two remaining rules are given to QLineEdit members only;
            // the lists have returned above.
            auto* edit = static_cast<QLineEdit*>(watched);
            if (rule == BpKeys::SignedNumber)
                return TMVarsFormat::IsBadSignedNumKey(ch, edit->text());
            // Whole numbers only: digits and the minus sign pass, a decimal point does not.
            return !(ch.isDigit() || ch == QLatin1Char('-'));
        }
    }
    if (type == QEvent::FocusOut && watched == eRptSaleTaxRate)
        eRptSaleTaxRateExit();
    // The logo settings are stored as soon as one of these controls loses the focus, without
    // waiting for a print or for the dialog to close. The event itself is not consumed and still
    // reaches the control through the base call.
    if (type == QEvent::FocusOut
        && (watched == rbPageHead || watched == rbPageFoot || watched == eImgLeftMargin || watched == eImgTopMargin))
        SaveLogoSettings();
    return QDialog::eventFilter(watched, event);
}

// Closing by btnExit, by Esc or by the window frame is a rejection in QDialog and ends here too,
// so the settings are saved whichever way the dialog is left.
void TBeginPrint_F::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// The flag keeps the closing save to one run even if done is called again. The save in btnOKClick
// does not set it, so changes made after a print are still stored when the dialog closes.
void TBeginPrint_F::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    PrintDocumentSettingsSave();
}

} // namespace printing
