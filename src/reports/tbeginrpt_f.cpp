/*
 * Shows the report tree beside a panel of conditions and runs the chosen report. A click on a leaf
 * either opens a window of its own or puts the name in cbRptName and shows just the controls that
 * report uses. The OK button then checks the dates, saves the settings, copies the controls into a
 * snapshot and hands it to the record report or to the dispatcher, depending on the mode. Controls
 * are found by object name in several places, so names tie the parts together. A run may outlast
 * the window, so code after it goes through guarded pointers.
 */
#include "reports/tbeginrpt_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "reports/rptfilterlayout.h"
#include "reports/rptrun.h"
#include "reports/rptsettings.h"
#include "reports/rpttree.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/classboxes.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"
#include "shared/tools/treepanel.h"

namespace reports {

namespace {

// The values are positions in the list of pixmaps in rptImage, so the two must keep the same
// order.
enum RptImage { CategoryImage = 0, CategorySelected = 1, ReportImage = 2, ReportSelected = 3 };

// ImgList1: a category, a selected category, a report, a selected report.
QIcon rptImage(int index)
{
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon, QStyle::SP_FileIcon,
                                              QStyle::SP_ArrowRight};
    // An index outside the four images gives an empty icon and does not read past the array.
    if (index < 0 || index > 3)
        return {};
    return QApplication::style()->standardIcon(pixmaps[index]);
}

bool rptYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Falls back to the computer's date while no valid business date is set, so the date boxes get a
// usable day.
QDate businessDate() { return TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate(); }

// A name looked up with bound values; empty when the code is empty or names nothing.
QString lookedUp(const QString& code, const QString& sql, const QVariantList& values)
{
    // An emptied box needs no query. Change handlers call this on each edit, so the early return
    // also spares the database.
    if (code.isEmpty())
        return {};
    return TMVarsSql::SqlText(sql, values).trimmed();
}

// The pickers take their filter as text, so the unit is quoted into it here, unlike the lookups
// above, which bind their values.
QString unitCondition() { return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '); }

// The reports of the tree that open a window of their own instead of the panel's run.
using DirectReport = void (*)(TBeginRpt_F* w, const QString& name);
// Returns the function that opens the report, or nullptr when the name belongs to the panel's
// ordinary run. The table is static and built once, but the goods word can change between calls.
// The one name containing it is therefore kept as the marker "{G}" and compared with a name built
// anew each time.
DirectReport directReport(const QString& name, const QString& goodsWord)
{
    static const QList<std::pair<QString, DirectReport>> table = {
        {QStringLiteral("客户欠款表"), [](TBeginRpt_F* w, const QString&) { shared::OpenSupplyStat(w); }},
        {QStringLiteral("客户收款汇总表"), [](TBeginRpt_F* w, const QString&) { shared::OpenQryComeSum(w); }},
        {QStringLiteral("客户销售汇总表"), [](TBeginRpt_F* w, const QString&) { shared::OpenQryClientSale(w); }},
        {QStringLiteral("客户消费明细表"), [](TBeginRpt_F* w, const QString&) { shared::OpenQryClientCardMemo(w); }},
        {QStringLiteral("销售利润表"), [](TBeginRpt_F* w, const QString&) { shared::OpenQryProfit(w); }},
        {QStringLiteral("{G}"), [](TBeginRpt_F* w, const QString&) { shared::OpenQryUnSalable(w); }},
        {QStringLiteral("库存滞留周期表"), [](TBeginRpt_F* w, const QString&) { shared::OpenQryResortDays(w); }},
        {QStringLiteral("收款提示表"), [](TBeginRpt_F*, const QString& n) { shared::OpenSupplierGetRpt(n); }},
        {QStringLiteral("付款提示表"), [](TBeginRpt_F*, const QString& n) { shared::OpenSupplierRpt(n); }},
        {QStringLiteral("登录人员销售日报"),
         [](TBeginRpt_F* w, const QString&) {
             // Maker and report date travel through these globals, so they are set before the
             // report is shown. The zero option counts only when its box is not hidden, otherwise
             // false is passed.
             TMVarsForms::RptMaker = w->eRptMan->text();
             TMVarsForms::RptDate = dateText(w->eRptDate->date());
             hooks::reports::ShowDailySalesReport(!w->cbPrintZero->isHidden() && w->cbPrintZero->isChecked());
         }},
    };
    // Must be put together just as the tree does it, or the click would not find its window.
    const QString unsalable = QStringLiteral("滞销") + goodsWord + QStringLiteral("预警");
    for (const auto& [text, open] : table)
        if (text == name || (text == QLatin1String("{G}") && name == unsalable))
            return open;
    return nullptr;
}

// A control's own visible flag relative to its sheet or panel (a hidden sheet does not count).
bool shownOn(const QWidget* w, const QWidget* sheet) { return w && w->isVisibleTo(const_cast<QWidget*>(sheet)); }

// Copies a code box into the snapshot form, with blanks trimmed and with its shown flag, so that
// later code can tell an empty box from one the report does not use. The name label may be null,
// as it is for the seller, and then the name stays empty.
RptCode codeOf(const QLineEdit* box, const QLabel* name, const QWidget* sheet)
{
    RptCode c;
    c.shown = shownOn(box, sheet);
    c.code = box->text().trimmed();
    c.name = name ? name->text().trimmed() : QString();
    return c;
}

// The tick is recorded even when the box is hidden, so users of the option have to look at the
// shown flag as well.
RptOption optionOf(const QCheckBox* box, const QWidget* sheet) { return RptOption{shownOn(box, sheet), box->isChecked()}; }

} // namespace

TBeginRpt_F::TBeginRpt_F(QWidget* parent) : QWidget(parent)
{
    // Read through run.closing by a running report, and set to true in closeEvent.
    Closing = false;
    setObjectName(QStringLiteral("BeginRpt_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("统计报表") : TMVarsForms::NewFormTitle);
    // Creates the controls that the lines below fill, so it has to come before them. The tree
    // stays empty here: whoever makes the window sets the mode and then calls BuildReportTree.
    buildPanel();
    TMVarsForms::SetupFormLook(this);

    const RptSettings settings = ReadRptSettings();
    eAcceptMan->setText(settings.acceptMan);
    eRptMan->setText(settings.rptMan);
    // When the maker must be the operator, the name read from the settings is replaced and the box
    // locked. SaveSettings will then write the operator's name as the stored maker.
    if (rptYes(SysPara.RptManIsOpr)) {
        eRptMan->setEnabled(false);
        eRptMan->setText(CurOperator.Operator_Name);
    }
    // Text that is no number converts to 0, and the spin box pulls that up to its minimum, 1. The
    // same holds for the number of months; the warning months allow 0 and keep it.
    eBeginDay->setValue(settings.beginDay.toInt());
    eMonthNum->setValue(settings.monthNum.toInt());
    eInDateWarnMonth->setValue(settings.inDateWarnMonth.toInt());
    const QDate business = businessDate();
    bool ok = false;
    // "ok" tells a real 0 from text that is no number: "0" gives the business date itself, an
    // empty value gives three months ahead.
    const int warnMonths = SysPara.InWarnMonth.trimmed().toInt(&ok);
    eValidWarnMonths->setDate(business.addMonths(ok ? warnMonths : 3));
    cbViewCurKC->setChecked(settings.viewCurKC);
    eRptDate->setDate(business);
    eStartDate->setDate(QDate(2011, 6, 1));
    eEndDate->setDate(business);
    eYear->setValue(business.year());
    // The year sheet belongs to a few reports; ShowReportFilters brings it up when the layout asks
    // for it.
    PageControl1->setTabVisible(PageControl1->indexOf(tsArrange), false);
    // The note about amounts shown as asterisks is hidden for the operator ADMIN, in capitals or
    // not.
    lAmtPower->setVisible(CurOperator.Operator_ID.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) != 0);
    if (shared::LauncherScreenWidth() < 1024)
        TreeView1->setFixedWidth(188);
}

// Creates the controls first and connects them last. Object names matter: ShowReportFilters shows
// and hides by name, labels repeat the box's name with "l" for "e", and buttons add "Btn". A
// renamed control drops out of that handling without an error. Initial values set before the
// connections do not run the change handlers.
void TBeginRpt_F::buildPanel()
{
    const shared::TreePanel split = shared::MakeTreePanel(this);
    Splitter1 = split.splitter;
    TreeView1 = split.tree;
    TreeView1->setIndentation(23);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setMouseTracking(true);  // hot tracking
    TreeView1->setIconSize(QSize(20, 20));

    pStat = new QFrame(Splitter1);
    pStat->setObjectName(QStringLiteral("pStat"));
    auto* column = new QVBoxLayout(pStat);
    FormBuilder p(pStat);

    auto* top = new QHBoxLayout;
    cbRptName = p.make<QComboBox>("cbRptName");
    // A combo box takes setEditText only while it is editable. Disabling it afterwards keeps the
    // user from typing a report name while the code can still set one.
    cbRptName->setEditable(true);
    cbRptName->setEditText(QStringLiteral("入库明细表"));
    cbRptName->setEnabled(false);
    cbRptName->setMinimumWidth(200);
    btnOK = p.button("btnOK", QStringLiteral("预览/打印&P"));
    btnExit = p.button("btnExit", QStringLiteral("返回&X"));
    top->addWidget(cbRptName);
    top->addWidget(btnOK);
    top->addWidget(btnExit);
    top->addStretch(1);
    column->addLayout(top);
    lAmtPower = p.label("lAmtPower", QStringLiteral("注：报表中金额列如显示为*号，则表示当前操作员无权查看金额信息。"));
    lAmtPower->setStyleSheet(QStringLiteral("color: red"));
    column->addWidget(lAmtPower);

    // 报表信息
    gbRptInfo = new QGroupBox(QStringLiteral("报表信息"), pStat);
    gbRptInfo->setObjectName(QStringLiteral("gbRptInfo"));
    auto* info = new QGridLayout(gbRptInfo);
    FormBuilder fi(gbRptInfo);
    // Puts label, box and optional button into one row of the information group. The label's
    // object name is passed in because the layout code looks it up.
    const auto infoRow = [&](int row, const char* labelName, const QString& caption, QWidget* box, QWidget* button = nullptr) {
        info->addWidget(fi.label(labelName, caption), row, 0);
        info->addWidget(box, row, 1);
        if (button)
            info->addWidget(button, row, 2);
    };
    eRptDate = fi.make<QDateEdit>("eRptDate");
    eRptDate->setCalendarPopup(true);
    eRptDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    infoRow(0, "lRptDate", QStringLiteral("制表日期"), eRptDate);
    eRptMan = fi.make<QLineEdit>("eRptMan");
    infoRow(1, "lRptMan", QStringLiteral("制表人"), eRptMan, fi.pickButton(eRptMan));
    eAcceptMan = fi.make<QLineEdit>("eAcceptMan");
    infoRow(2, "lAcceptMan", QStringLiteral("验收员"), eAcceptMan, fi.pickButton(eAcceptMan));
    eRptTitle = fi.make<QLineEdit>("eRptTitle");
    infoRow(3, "lRptTitle", QStringLiteral("标题"), eRptTitle);
    eFitCert = fi.make<QLineEdit>("eFitCert");
    infoRow(4, "lFitCert", QStringLiteral("合格证"), eFitCert);
    column->addWidget(gbRptInfo);

    PageControl1 = new QTabWidget(pStat);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Stays hidden until a report is chosen; ShowReportFilters then makes it visible.
    PageControl1->setVisible(false);
    tsStat = new QWidget;
    tsStat->setObjectName(QStringLiteral("tsStat"));
    tsArrange = new QWidget;
    tsArrange->setObjectName(QStringLiteral("tsArrange"));
    PageControl1->addTab(tsStat, QStringLiteral("统计条件"));
    PageControl1->addTab(tsArrange, QStringLiteral("日期范围"));
    column->addWidget(PageControl1, 1);

    // 统计条件
    auto* g = new QGridLayout(tsStat);
    FormBuilder f(tsStat);
    // The next free grid row. Each block below uses it and moves it on, so blocks can be inserted
    // or reordered without renumbering the rest.
    int row = 0;
    lStatHInt = f.label("lStatHInt", QStringLiteral("注：输入条件为空时表示相应项的统计条件为所有，如：所有大类、所有仓库等"));
    lStatHInt->setStyleSheet(QStringLiteral("color: red"));
    btnClear = f.button("btnClear", QStringLiteral("清空"));
    g->addWidget(lStatHInt, row, 0, 1, 10);
    g->addWidget(btnClear, row++, 10);

    // The three class boxes are made together by a shared helper, which is told the object names
    // of the name panels. Its members are copied to the window's own pointers because the handlers
    // and the snapshot use those.
    const shared::ClassBoxes classes =
        shared::ClassBoxes::make(f, g, row++, "eMaterialBigType_Name", "eMidType_Name", "eMaterialTinyType_Name");
    eMaterial_BigType = classes.big;
    eMaterial_BigType->setMaxLength(3);
    eMaterialBigType_Name = classes.bigName;
    eMidType_ID = classes.mid;
    eMidType_Name = classes.midName;
    eMaterial_TinyType = classes.tiny;
    eMaterialTinyType_Name = classes.tinyName;

    // A code box with its label, drop button and name panel.
    const auto codeRow = [&](const char* name, const char* labelName, const QString& caption, const char* panel, int maxLength,
                             QLabel** nameLabel) {
        QLineEdit* e = f.make<QLineEdit>(name);
        // A maximum of 0 means no limit is set, as for goods, client and seller.
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        g->addWidget(f.label(labelName, caption), row, 0);
        g->addWidget(e, row, 1);
        g->addWidget(f.pickButton(e), row, 2);
        // The seller row passes no panel and a null nameLabel, so the pointer may be written only
        // inside this test.
        if (panel) {
            *nameLabel = f.label(panel, QString());
            g->addWidget(*nameLabel, row, 3, 1, 8);
        }
        ++row;
        return e;
    };
    eMaterial_ID = codeRow("eMaterial_ID", "lMaterial_ID", goodsWord(), "eMaterial_Name", 0, &eMaterial_Name);
    eStorePos_ID = codeRow("eStorePos_ID", "lStorePos_ID", QStringLiteral("仓库"), "eStorePos_Name", 20, &eStorePos_Name);
    eClient_ID = codeRow("eClient_ID", "lClient_ID", QStringLiteral("客户"), "eClient_Name", 0, &eClient_Name);
    eCo_Seller = codeRow("eCo_Seller", "lCo_Seller", sellerWord(), nullptr, 0, nullptr);

    // Date boxes share one display format, year first, the same form that dateText produces.
    const auto dateBox = [&](const char* name) {
        auto* d = f.make<QDateEdit>(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    const auto spin = [&](const char* name, int low, int high) {
        auto* s = f.make<QSpinBox>(name);
        s->setRange(low, high);
        return s;
    };
    lStartDate = f.label("lStartDate", QStringLiteral("统计日期"));
    eStartDate = dateBox("eStartDate");
    eEndDate = dateBox("eEndDate");
    g->addWidget(lStartDate, row, 0);
    g->addWidget(eStartDate, row, 1, 1, 2);
    g->addWidget(f.label("lEndDate", QStringLiteral("至")), row, 3);
    g->addWidget(eEndDate, row++, 4, 1, 3);

    cbWorkTime = f.checkBox("cbWorkTime", QStringLiteral("班次"));
    // The hours run from 1 to 24, and the starting values cover the whole day.
    eBeginHour = spin("eBeginHour", 1, 24);
    eBeginHour->setValue(1);
    eEndHour = spin("eEndHour", 1, 24);
    eEndHour->setValue(24);
    g->addWidget(cbWorkTime, row, 0);
    g->addWidget(eBeginHour, row, 1);
    g->addWidget(f.label("lBeginHour", QStringLiteral("时 至")), row, 2);
    g->addWidget(eEndHour, row, 3);
    g->addWidget(f.label("lEndHour", QStringLiteral("时")), row++, 4);

    const auto check = [&](const char* name, const QString& caption, bool ticked) {
        QCheckBox* c = f.checkBox(name, caption);
        c->setChecked(ticked);
        return c;
    };
    cbPrintZero = check("cbPrintZero", QStringLiteral("数量=0的不打印"), true);
    cbNotPrnLessZero = check("cbNotPrnLessZero", QStringLiteral("数量<0的不打印"), true);
    cbNotFW = check("cbNotFW", QStringLiteral("不包含服务项目"), true);
    cbKuNone = check("cbKuNone", QStringLiteral("不包含库间调拨"), false);
    cbAgentSale = check("cbAgentSale", QStringLiteral("只统计代销") + goodsWord(), false);
    cbCostPriceFrom = check("cbCostPriceFrom", QStringLiteral("进货价来自") + goodsWord() + QStringLiteral("字典"), false);
    cbViewCurKC = check("cbViewCurKC", QStringLiteral("显示最新库存"), false);
    cbSelfDefNo = check("cbSelfDefNo", QStringLiteral("显示自设编号"), false);
    int col = 0;
    // Each box spans three columns, so four fit in a row at columns 0, 3, 6 and 9. After the
    // fourth, col reaches 12 and goes back to 0 on the next row, which spreads the eight boxes
    // over two rows.
    for (QCheckBox* c : {cbPrintZero, cbNotPrnLessZero, cbNotFW, cbKuNone, cbAgentSale, cbCostPriceFrom, cbViewCurKC, cbSelfDefNo}) {
        g->addWidget(c, row, col, 1, 3);
        col += 3;
        if (col >= 12) {
            col = 0;
            ++row;
        }
    }
    ++row;

    const auto sortGroup = [&](const char* name, const char* first, const QString& firstCaption, const char* second,
                               const QString& secondCaption, QRadioButton** a, QRadioButton** b) {
        // Each pair has its own group box as parent, and radio buttons exclude each other only
        // among siblings. Without that, choosing a sort by quantity would clear the date choice.
        auto* box = new QGroupBox(QStringLiteral("排序"), tsStat);
        box->setObjectName(QString::fromLatin1(name));
        auto* h = new QHBoxLayout(box);
        *a = new QRadioButton(firstCaption, box);
        (*a)->setObjectName(QString::fromLatin1(first));
        (*a)->setChecked(true);
        *b = new QRadioButton(secondCaption, box);
        (*b)->setObjectName(QString::fromLatin1(second));
        h->addWidget(*a);
        h->addWidget(*b);
        return box;
    };
    GroupBox1 = sortGroup("GroupBox1", "RadioButtonNum", QStringLiteral("按数量"), "RadioButtonAmt", QStringLiteral("按金额"),
                          &RadioButtonNum, &RadioButtonAmt);
    gbSortDate = sortGroup("gbSortDate", "rbSortDate", QStringLiteral("按日期"), "rbSortPaperNo", QStringLiteral("按票据号"),
                           &rbSortDate, &rbSortPaperNo);
    g->addWidget(GroupBox1, row, 0, 1, 6);
    g->addWidget(gbSortDate, row++, 6, 1, 6);

    // Despite the word months in its name, this box holds a date: the constructor turns the months
    // into a last valid day, and the snapshot takes that day.
    eValidWarnMonths = dateBox("eValidWarnMonths");
    g->addWidget(f.label("lValidWarnMonths", QStringLiteral("有效期<=")), row, 0);
    g->addWidget(eValidWarnMonths, row++, 1, 1, 2);
    // Negative months are allowed on purpose: InDateWarnCutoff then puts the cut-off day ahead of
    // the business date.
    eInDateWarnMonth = spin("eInDateWarnMonth", -1000, 1000);
    g->addWidget(f.label("lInDateWarnMonth", QStringLiteral("入库日期在")), row, 0);
    g->addWidget(eInDateWarnMonth, row, 1);
    g->addWidget(f.label("lInDateWarnMonth2", QStringLiteral("个月前")), row++, 2);
    eBeginDay = spin("eBeginDay", 1, 31);
    eMonthNum = spin("eMonthNum", 1, 12);
    g->addWidget(f.label("lBeginDay", QStringLiteral("开始于")), row, 0);
    g->addWidget(eBeginDay, row, 1);
    g->addWidget(f.label("lMonthNum", QStringLiteral("日,显示")), row, 2);
    g->addWidget(eMonthNum, row, 3);
    g->addWidget(f.label("lMonthNum2", QStringLiteral("个月")), row++, 4);
    eInWare_No = f.make<QLineEdit>("eInWare_No");
    g->addWidget(f.label("lInWare_No", QStringLiteral("入库单号")), row, 0);
    g->addWidget(eInWare_No, row++, 1, 1, 3);
    ePaperSize = f.make<QComboBox>("ePaperSize");
    ePaperSize->addItems({QStringLiteral("A4"), QStringLiteral("A3")});
    g->addWidget(f.label("lPaperSize", QStringLiteral("纸张大小")), row, 0);
    g->addWidget(ePaperSize, row++, 1, 1, 2);
    // The empty row after the last one takes the spare height, so the controls stay together at
    // the top.
    g->setRowStretch(row, 1);

    // 日期范围
    auto* a = new QGridLayout(tsArrange);
    FormBuilder fa(tsArrange);
    eYear = fa.make<QSpinBox>("eYear");
    eYear->setRange(1950, 2200);
    cbNotFW2 = fa.checkBox("cbNotFW2", QStringLiteral("不包含服务项目"));
    cbNotFW2->setChecked(true);
    cbKuNone2 = fa.checkBox("cbKuNone2", QStringLiteral("不包含库间调拨"));
    cbKuNone2->setChecked(true);
    a->addWidget(fa.label("lYear", QStringLiteral("年度")), 0, 0);
    a->addWidget(eYear, 0, 1);
    a->addWidget(cbNotFW2, 1, 1);
    a->addWidget(cbKuNone2, 2, 1);
    a->setRowStretch(3, 1);
    a->setColumnStretch(2, 1);

    // Only the panel grows with the window; the tree keeps its width.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({220, 780});

    // Clicking a category's button toggles it and is no click on it: the press that starts a
    // toggle clears the flag, the toggle sets it, and the click it would make is dropped.
    TreeView1->viewport()->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this] { TreeToggled = true; });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { TreeToggled = true; });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1Click(item); });
    connect(btnOK, &QPushButton::clicked, this, &TBeginRpt_F::btnOKClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnClear, &QPushButton::clicked, this, &TBeginRpt_F::btnClearClick);
    // The two people boxes share one handler, so the box is captured and passed along. The button
    // is found through the box's name with "Btn" added and has to exist by now.
    for (QLineEdit* box : {eRptMan, eAcceptMan})
        connect(findChild<QToolButton*>(box->objectName() + QStringLiteral("Btn")), &QToolButton::clicked, this,
                [this, box] { eRptManBtnClick(box); });
    // Connects a pick button to its handler by the same naming rule, so a handler needs only its
    // box to be wired.
    const auto onButton = [this](QLineEdit* box, void (TBeginRpt_F::*handler)()) {
        connect(findChild<QToolButton*>(box->objectName() + QStringLiteral("Btn")), &QToolButton::clicked, this, handler);
    };
    onButton(eMaterial_BigType, &TBeginRpt_F::eMaterial_BigTypeBtnClick);
    onButton(eMidType_ID, &TBeginRpt_F::eMidType_IDBtnClick);
    onButton(eMaterial_TinyType, &TBeginRpt_F::eMaterial_TinyTypeBtnClick);
    onButton(eMaterial_ID, &TBeginRpt_F::eMaterial_IDBtnClick);
    onButton(eStorePos_ID, &TBeginRpt_F::eStorePos_IDBtnClick);
    onButton(eClient_ID, &TBeginRpt_F::eClient_IDBtnClick);
    onButton(eCo_Seller, &TBeginRpt_F::eCo_SellerBtnClick);
    // textChanged also fires for text set by code, not just for typing. A picked or preset code
    // thus gets its name looked up and its lower levels emptied without further calls. The seller
    // box has no such handler because it has no name panel.
    connect(eMaterial_BigType, &QLineEdit::textChanged, this, &TBeginRpt_F::eMaterial_BigTypeChange);
    connect(eMidType_ID, &QLineEdit::textChanged, this, &TBeginRpt_F::eMidType_IDChange);
    connect(eMaterial_TinyType, &QLineEdit::textChanged, this, &TBeginRpt_F::eMaterial_TinyTypeChange);
    connect(eMaterial_ID, &QLineEdit::textChanged, this, &TBeginRpt_F::eMaterial_IDChange);
    connect(eStorePos_ID, &QLineEdit::textChanged, this, &TBeginRpt_F::eStorePos_IDChange);
    connect(eClient_ID, &QLineEdit::textChanged, this, &TBeginRpt_F::eClient_IDChange);
    // clicked fires for the user and not for setChecked, so the reset in ShowReportFilters does
    // not move the start date.
    connect(cbWorkTime, &QCheckBox::clicked, this, &TBeginRpt_F::cbWorkTimeClick);
}

QString TBeginRpt_F::goodsWord() const { return ReportGoodsWord(); }

QString TBeginRpt_F::sellerWord() const { return ReportSellerWord(); }

// Takes the first letter in upper case, so " b" gives 'B', and a blank mode gives 'A'. Call it
// before BuildReportTree, and before the window is entered among the open forms, since FormKey
// depends on the mode too.
void TBeginRpt_F::setRptMode(const QString& mode)
{
    m_mode = mode.trimmed().isEmpty() ? QLatin1Char('A') : mode.trimmed().at(0).toUpper();
}

// The statistics and the record window have different keys, so both can be open at once. A mode
// other than 'B' shares the statistics key.
QString TBeginRpt_F::FormKey() const
{
    return m_mode == QLatin1Char('B') ? QStringLiteral("BeginRptB_F") : QStringLiteral("BeginRptA_F");
}

// ---- tree ----

QTreeWidgetItem* TBeginRpt_F::AddTreeNode(QTreeWidgetItem* parent, const QString& text, int selectedIndex, int imageIndex)
{
    return shared::AddTreeNode(TreeView1, parent, text, rptImage(imageIndex), rptImage(selectedIndex), 20);
}

// Rebuilds the tree from the present parameters and mode; call it after setRptMode. The first
// category and first report are remembered on the way so that one of them can be selected at the
// end.
void TBeginRpt_F::BuildReportTree()
{
    TreeView1->clear();
    const bool gsp = m_mode == QLatin1Char('B');
    TreeView1->setStyleSheet(gsp ? QStringLiteral("QTreeWidget { background-color: rgb(220, 255, 185); }")
                                 : QStringLiteral("QTreeWidget { background-color: rgb(237, 209, 254); }"));
    QTreeWidgetItem* firstCategory = nullptr;
    QTreeWidgetItem* firstReport = nullptr;
    for (const RptCategory& category : ReportTree(RptParams::current(m_mode))) {
        QTreeWidgetItem* node = AddTreeNode(nullptr, category.text, CategorySelected, CategoryImage);
        if (!firstCategory)
            firstCategory = node;
        for (const QString& report : category.reports) {
            QTreeWidgetItem* leaf = AddTreeNode(node, report, ReportSelected, ReportImage);
            if (!firstReport)
                firstReport = leaf;
        }
    }
    TreeView1->expandAll();
    TreeToggled = false;  // expanding here was nobody's click
    // In record mode the first report's name goes into the box at once, so the OK button has a
    // record to run. In statistics mode the name already there stays. Setting the current item is
    // no click, so TreeView1Click does not run and the conditions are not laid out yet.
    if (gsp && firstReport) {
        TreeView1->setCurrentItem(firstReport);
        cbRptName->setEditText(firstReport->text(0));
    } else if (firstCategory) {
        TreeView1->setCurrentItem(firstCategory);
    }
}

// A click passes through several gates: a toggle is dropped, a category only brings up the panel,
// a report with its own window opens it, and what remains becomes the panel's current report.
void TBeginRpt_F::TreeView1Click(QTreeWidgetItem* item)
{
    if (TreeToggled) {
        // The flag is used up by the click it belongs to, so the next one counts again.
        TreeToggled = false;
        return;
    }
    if (!item)
        return;
    pStat->setVisible(true);
    if (!item->parent())
        return;
    // While a report runs the button stays off, so clicking about in the tree cannot start a
    // second run.
    if (!m_running)
        btnOK->setEnabled(true);
    const QString name = item->text(0);
    // Direct windows exist only in mode 'A'. The early return leaves cbRptName and the conditions
    // as they were, so the OK button still runs the report chosen before.
    if (const DirectReport open = directReport(name, goodsWord()); open && m_mode == QLatin1Char('A')) {
        open(this, name);
        return;
    }
    cbRptName->setEditText(name);
    ShowReportFilters();
}

bool TBeginRpt_F::eventFilter(QObject* watched, QEvent* event)
{
    // A press comes before the toggle and the click it causes. Clearing here removes a flag left
    // by an earlier toggle that had no click, such as one from the keyboard, which would otherwise
    // swallow this click.
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        TreeToggled = false;
    // The event is only watched: passing it on lets the tree select and toggle as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- filter layout ----

void TBeginRpt_F::ShowReportFilters()
{
    // The layout is worked out from the report name and the parameters of the moment, then applied
    // control by control. Visibility comes first and the presets after it.
    const QString name = cbRptName->currentText();
    const RptFilterLayout l = FilterLayoutOf(name, RptParams::current(m_mode));
    PageControl1->setVisible(true);
    // A name that finds no control is passed over silently, so a misspelt one shows up only as a
    // control that does not react.
    const auto show = [this](const char* control, bool shown) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(control)))
            w->setVisible(shown);
    };
    const auto showAll = [&](std::initializer_list<const char*> controls, bool shown) {
        for (const char* c : controls)
            show(c, shown);
    };
    // The code fields with their labels, buttons and name panels.
    const auto field = [&](const char* box, const char* panel, bool shown) {
        // From "eMaterial_ID" come the label "lMaterial_ID", by swapping the first letter, and the
        // button "eMaterial_IDBtn".
        const QString b = QString::fromLatin1(box);
        show(box, shown);
        if (auto* w = findChild<QWidget*>(QLatin1Char('l') + b.mid(1)))
            w->setVisible(shown);
        if (auto* w = findChild<QWidget*>(b + QStringLiteral("Btn")))
            w->setVisible(shown);
        if (panel)
            show(panel, shown);
    };
    showAll({"lStartDate", "eStartDate", "lEndDate", "eEndDate"}, l.dates);
    field("eMaterial_BigType", "eMaterialBigType_Name", l.big);
    field("eMidType_ID", "eMidType_Name", l.mid);
    field("eMaterial_TinyType", "eMaterialTinyType_Name", l.tiny);
    field("eMaterial_ID", "eMaterial_Name", l.goods);
    field("eStorePos_ID", "eStorePos_Name", l.store);
    field("eClient_ID", "eClient_Name", l.client);
    field("eCo_Seller", nullptr, l.seller);
    // The goods word may have changed since the panel was built, so the caption is made again.
    cbAgentSale->setText(QStringLiteral("只统计代销") + goodsWord());
    showAll({"cbWorkTime", "eBeginHour", "lBeginHour", "eEndHour", "lEndHour"}, l.workTime);
    show("cbPrintZero", l.printZero);
    show("cbNotPrnLessZero", l.notPrnLessZero);
    show("cbNotFW", l.notFW);
    show("cbKuNone", l.kuNone);
    show("cbAgentSale", l.agentSale);
    show("cbCostPriceFrom", l.costPriceFrom);
    show("cbViewCurKC", l.viewCurKC);
    show("cbSelfDefNo", l.selfDefNo);
    show("GroupBox1", l.sortQtyAmt);
    show("gbSortDate", l.sortDatePaper);
    showAll({"lValidWarnMonths", "eValidWarnMonths"}, l.validWarn);
    showAll({"lInDateWarnMonth", "eInDateWarnMonth", "lInDateWarnMonth2"}, l.inDateWarn);
    showAll({"lBeginDay", "eBeginDay", "lMonthNum", "eMonthNum", "lMonthNum2"}, l.months);
    show("lStatHInt", l.statHint);
    show("btnClear", l.clearButton);
    showAll({"lAcceptMan", "eAcceptMan", "eAcceptManBtn", "lInWare_No", "eInWare_No"}, l.acceptMan);
    showAll({"lPaperSize", "ePaperSize"}, l.paperSize);
    showAll({"lRptTitle", "eRptTitle", "lFitCert", "eFitCert"}, l.titleCert);
    showAll({"cbNotFW2", "cbKuNone2"}, l.notFW2);

    const int statTab = PageControl1->indexOf(tsStat), arrangeTab = PageControl1->indexOf(tsArrange);
    // Exactly one of the two sheets ends up visible, and it is made current so that its controls
    // are the ones on screen.
    PageControl1->setTabVisible(arrangeTab, l.yearSheet);
    PageControl1->setTabVisible(statTab, !l.yearSheet);
    PageControl1->setCurrentIndex(l.yearSheet ? arrangeTab : statTab);

    // Presets of the report.
    if (l.workTime) {
        // A report with shift hours starts with the shift off and the full day from 1 to 24,
        // whatever the previous report used.
        cbWorkTime->setChecked(false);
        eBeginHour->setValue(1);
        eEndHour->setValue(24);
    }
    // Read from the file again each time, because SaveSettings writes this choice only while its
    // box is shown.
    if (l.costPriceFrom)
        cbCostPriceFrom->setChecked(ReadCostPriceFrom());
    if (l.bigClass01) {
        // setText emits textChanged only when the text differs. With "01" already in the box the
        // handler has to be called directly, or an old middle class or goods code would remain.
        if (eMaterial_BigType->text() == QLatin1String("01"))
            eMaterial_BigTypeChange();  // the same class still starts its lower levels over
        else
            eMaterial_BigType->setText(QStringLiteral("01"));
    }
    // Comes after the class preset, since that empties the goods box. A code the user typed is
    // kept; an empty box gets the lowest Material_ID, and setting it also looks up its name. If
    // the table has no goods the box stays empty.
    if (l.firstGoods && eMaterial_ID->text().trimmed().isEmpty())
        eMaterial_ID->setText(TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord
                                                     + QStringLiteral(" 1 Material_ID from aMaterial order by Material_ID "),
                                                 {})
                                  .trimmed());
    if (l.titleCert) {
        // The title is stored per report name, while the certificate text has one fixed key and is
        // the same for these reports.
        eRptTitle->setText(TDBVarSetup::ReadHoldIni(QStringLiteral("RptTitleGJYS"), name));
        eFitCert->setText(TDBVarSetup::ReadHoldIni(QStringLiteral("FitCertGJYS"), QStringLiteral("零头")));
    }
}

// ---- panel handlers ----

void TBeginRpt_F::btnClearClick()
{
    // Clearing a filled big class already empties the levels below through the change handlers.
    // The others are named as well because an empty big class changes nothing and so starts no
    // chain.
    for (QLineEdit* box : {eMaterial_BigType, eMidType_ID, eMaterial_TinyType, eStorePos_ID, eClient_ID, eMaterial_ID})
        box->clear();
}

void TBeginRpt_F::eRptManBtnClick(QLineEdit* box)
{
    DBVar->SaveInputHis(box);
    DBVar->PickInputHis(box);
}

void TBeginRpt_F::eMaterial_BigTypeBtnClick()
{
    // Here and in the other class pickers an empty result leaves the box as it is. The helper is
    // built for this one call from just the boxes it needs.
    const QString code = shared::ClassBoxes{eMaterial_BigType}.pickBig(QString());
    if (!code.isEmpty())
        eMaterial_BigType->setText(code);
}

// Each level depends on the one above, so a new big class empties middle, small and goods. Each
// clear runs that box's own handler, which clears further down; boxes already empty emit nothing,
// so the chain ends. Anyone setting several codes must go from the top down, or a later one wipes
// out an earlier one.
void TBeginRpt_F::eMaterial_BigTypeChange()
{
    const QString big = eMaterial_BigType->text().trimmed();
    eMaterialBigType_Name->setText(shared::BigTypeName(big).trimmed());
    eMidType_ID->clear();
    eMaterial_TinyType->clear();
    eMaterial_ID->clear();
}

void TBeginRpt_F::eMidType_IDBtnClick()
{
    const QString code = shared::ClassBoxes{eMaterial_BigType, eMidType_ID}.pickMid();
    if (!code.isEmpty())
        eMidType_ID->setText(code);
}

void TBeginRpt_F::eMidType_IDChange()
{
    const QString mid = eMidType_ID->text().trimmed();
    // The name is looked up under the big class, since the same middle code may stand for
    // something else in another.
    eMidType_Name->setText(shared::MidTypeName(eMaterial_BigType->text().trimmed(), mid).trimmed());
    eMaterial_TinyType->clear();
    eMaterial_ID->clear();
}

void TBeginRpt_F::eMaterial_TinyTypeBtnClick()
{
    // The FourDir switch tells the picker whether the middle class takes part in the choice; the
    // name lookup in the change handler must be given the same switch.
    const QString code =
        shared::ClassBoxes{eMaterial_BigType, eMidType_ID, eMaterial_TinyType}.pickTiny(rptYes(SysPara.FourDir));
    if (!code.isEmpty())
        eMaterial_TinyType->setText(code);
}

void TBeginRpt_F::eMaterial_TinyTypeChange()
{
    const QString tiny = eMaterial_TinyType->text().trimmed();
    eMaterialTinyType_Name->setText(
        shared::TinyTypeName(eMaterial_BigType->text().trimmed(), eMidType_ID->text().trimmed(), tiny, rptYes(SysPara.FourDir))
            .trimmed());
    // The goods item is the lowest level and has nothing below it, so the chain stops here.
    eMaterial_ID->clear();
}

void TBeginRpt_F::eMaterial_IDBtnClick()
{
    // The filter gathers only the classes that are filled. With just "01" as big class it is a
    // single condition on Material_BigType, and with no class it stays empty and the picker is not
    // narrowed. Values are quoted because the picker takes text.
    QString filter;
    const auto add = [&filter](const char* column, const QLineEdit* box) {
        if (!box->text().trimmed().isEmpty())
            filter += QStringLiteral(" and ") + QLatin1String(column) + QLatin1Char('=') + SQLLang.Quote(box->text().trimmed())
                      + QLatin1Char(' ');
    };
    add("Material_BigType", eMaterial_BigType);
    add("MidType_ID", eMidType_ID);
    add("Material_TinyType", eMaterial_TinyType);
    // A big class of "FW" asks the picker for mode 'F'; other classes, and none, for mode 'M'.
    const QChar mode = eMaterial_BigType->text().trimmed() == QLatin1String("FW") ? QLatin1Char('F') : QLatin1Char('M');
    if (const PickedRow picked = shared::PickGoods(eMaterial_ID->text(), filter, mode))
        eMaterial_ID->setText(picked.text(QStringLiteral("Material_ID")));
}

void TBeginRpt_F::eMaterial_IDChange()
{
    // Runs on every change of the text, so a partly typed code shows no name until it matches an
    // item.
    const QString id = eMaterial_ID->text().trimmed();
    eMaterial_Name->setText(lookedUp(id, QStringLiteral("select Material_Name from aMaterial where Material_ID=?"), {id}));
}

void TBeginRpt_F::eStorePos_IDBtnClick()
{
    // The condition limits the choice to the current unit's stores, as the name lookup does.
    if (const PickedRow picked = shared::PickStore(eStorePos_ID->text(), unitCondition()))
        eStorePos_ID->setText(picked.text(QStringLiteral("StorePos_ID")));
}

void TBeginRpt_F::eStorePos_IDChange()
{
    // Stores are numbered: a box holding no number names none (and asks the database nothing).
    QString id = eStorePos_ID->text().trimmed();
    // "12" passes and is looked up; "12a" fails, the code is cleared, and the lookup returns an
    // empty name without a query.
    bool number = false;
    id.toInt(&number);
    if (!number)
        id.clear();
    eStorePos_Name->setText(lookedUp(id, QStringLiteral(" select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=? "),
                                     {id, TDBVarUnit::CurComUnit_ID}));
}

void TBeginRpt_F::eClient_IDBtnClick()
{
    // The search starts from the client's name and not from the code, unlike the store and goods
    // pickers.
    const PickedRow picked = shared::PickClient(eClient_Name->text(), QLatin1Char(' ') + unitCondition());
    if (!picked)
        return;
    eClient_ID->setText(picked.text(QStringLiteral("Client_ID")));
    // Sets the function caption to this window's title again once a client has been taken; a
    // cancelled choice returns earlier.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TBeginRpt_F::eClient_IDChange()
{
    const QString id = eClient_ID->text().trimmed();
    // The unit is part of the lookup, so a client code belonging to another unit shows no name.
    eClient_Name->setText(lookedUp(id, QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? "),
                                   {id, TDBVarUnit::CurComUnit_ID}));
}

// Picks within the current unit. The box holds the picked Co_Seller itself, with no separate name
// to look up.
void TBeginRpt_F::eCo_SellerBtnClick()
{
    if (const PickedRow picked = shared::PickCoSeller(eCo_Seller->text(), QLatin1Char(' ') + unitCondition()))
        eCo_Seller->setText(picked.text(QStringLiteral("Co_Seller")));
}

// Both ticking and unticking set the start to the day before the business date; the end date is
// left alone.
void TBeginRpt_F::cbWorkTimeClick() { eStartDate->setDate(businessDate().addDays(-1)); }

// ---- settings, checks ----

bool TBeginRpt_F::CheckDateRange()
{
    // True means stop: the range is wrong and the user has been told. A report whose layout hides
    // the dates passes unchecked.
    if (eStartDate->isHidden())
        return false;
    // With the year first and fixed widths, the texts sort like the dates. Equal dates pass, so a
    // period of one day is allowed.
    if (dateText(eStartDate->date()) <= dateText(eEndDate->date()))
        return false;
    TMVarsForms::FocusControl(eEndDate, true, false);
    TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
    return true;
}

// Called at the start of each run and again on closing, so the files hold the last state of the
// boxes. Numbers are saved as the text the spin boxes show, which the constructor converts back.
void TBeginRpt_F::SaveSettings()
{
    RptSettings s;
    s.costPriceFrom = cbCostPriceFrom->isChecked();
    s.viewCurKC = cbViewCurKC->isChecked();
    s.rptMan = eRptMan->text();
    s.acceptMan = eAcceptMan->text();
    s.monthNum = eMonthNum->text();
    s.beginDay = eBeginDay->text();
    s.inDateWarnMonth = eInDateWarnMonth->text();
    // The flag keeps the stored cost price choice untouched when the current report does not show
    // that box.
    SaveRptSettings(s, !cbCostPriceFrom->isHidden());
}

// ---- run ----

RptSnapshot TBeginRpt_F::ReadSnapshot()
{
    // A service class counts no service items out.
    if (eMaterial_BigType->text().trimmed() == QLatin1String("FW"))
        cbNotFW->setChecked(false);
    // The run works on this copy, so changes the user makes in the window meanwhile do not reach
    // it. Taking the copy can itself change the window: a big class of "FW" has just unticked
    // cbNotFW.
    RptSnapshot s;
    s.mode = m_mode;
    s.reportName = cbRptName->currentText();
    s.unitId = TDBVarUnit::CurComUnit_ID;
    s.unitName = TDBVarUnit::CurComUnit_Name;
    s.maker = eRptMan->text();
    s.reportDate = dateText(eRptDate->date());
    // Shown flags are taken relative to the sheet. Plain visibility would also depend on whether
    // the sheet or the window happens to be on screen.
    s.datesShown = shownOn(eStartDate, tsStat);
    s.start = eStartDate->date();
    s.end = eEndDate->date();
    s.big = codeOf(eMaterial_BigType, eMaterialBigType_Name, tsStat);
    s.mid = codeOf(eMidType_ID, eMidType_Name, tsStat);
    s.tiny = codeOf(eMaterial_TinyType, eMaterialTinyType_Name, tsStat);
    s.goods = codeOf(eMaterial_ID, eMaterial_Name, tsStat);
    s.store = codeOf(eStorePos_ID, eStorePos_Name, tsStat);
    s.client = codeOf(eClient_ID, eClient_Name, tsStat);
    s.seller = codeOf(eCo_Seller, nullptr, tsStat);
    s.printZero = optionOf(cbPrintZero, tsStat);
    s.notPrnLessZero = optionOf(cbNotPrnLessZero, tsStat);
    s.notFW = optionOf(cbNotFW, tsStat);
    s.kuNone = optionOf(cbKuNone, tsStat);
    s.agentSale = optionOf(cbAgentSale, tsStat);
    s.costPriceFrom = optionOf(cbCostPriceFrom, tsStat);
    s.viewCurKC = optionOf(cbViewCurKC, tsStat);
    s.selfDefNo = optionOf(cbSelfDefNo, tsStat);
    s.workTime = optionOf(cbWorkTime, tsStat);
    s.beginHour = eBeginHour->value();
    s.endHour = eEndHour->value();
    // These two boxes stand on the year sheet, so their flags are measured against tsArrange.
    s.notFW2 = optionOf(cbNotFW2, tsArrange);
    s.kuNone2 = optionOf(cbKuNone2, tsArrange);
    s.year = eYear->value();
    // One button of each pair is enough to read: if amount is not chosen the sort is by quantity,
    // and if not by paper number then by date.
    s.sortByAmount = RadioButtonAmt->isChecked();
    s.sortByPaperNo = rbSortPaperNo->isChecked();
    s.validWarnDate = eValidWarnMonths->date();
    s.inDateWarnMonths = eInDateWarnMonth->value();
    s.beginDay = eBeginDay->value();
    s.monthNum = eMonthNum->value();
    s.acceptMan = eAcceptMan->text().trimmed();
    s.inWareNo = eInWare_No->text().trimmed();
    s.rptTitle = eRptTitle->text().trimmed();
    s.fitCert = eFitCert->text().trimmed();
    s.paperSize = ePaperSize->currentText();
    return s;
}

void TBeginRpt_F::btnOKClick()
{
    // m_running stops a second start while a report is still working. It is tested first, so no
    // date message appears in the middle of a run.
    if (m_running || CheckDateRange())
        return;
    // The run may outlive the window (closed while a long report runs): the button and the busy
    // state are given back only to a window still open.
    const QPointer<TBeginRpt_F> self(this);
    // Taken before the run, because afterwards the window may no longer exist to be asked for it.
    const QString key = FormKey();
    m_running = true;
    btnOK->setEnabled(false);
    runReport();
    if (self) {
        self->m_running = false;
        // closeEvent removes the key, so a window that is closed but not yet deleted is left alone
        // even though the guarded pointer still holds.
        if (TMVarsForms::OpenForms.contains(key))
            self->btnOK->setEnabled(true);
    }
    // Stands outside the test so that the busy state ends even when the window is gone. It also
    // covers the early returns in runReport.
    TDBVarProgress::EndBusy();
}

void TBeginRpt_F::runReport()
{
    // Saved before anything can refuse the run, so the choices are kept even if the operator lacks
    // the right.
    SaveSettings();
    TDBVarProgress::StepBusy(10);
    const RptSnapshot snap = ReadSnapshot();
    if (m_mode == QLatin1Char('B')) {
        // Record reports need this right. Without it nothing is built, and btnOKClick still resets
        // the button and the busy state.
        if (!TDBVarUnit::HasRight(QStringLiteral("V9")))
            return;
        // The library behind the hook gets plain values and no controls: dates as text, class
        // codes with their names, and the fields that only the record reports show.
        hooks::reports::GspRecordRequest r;
        r.reportName = snap.reportName;
        r.unitId = snap.unitId;
        r.unitName = snap.unitName;
        r.startDate = dateText(snap.start);
        r.endDate = dateText(snap.end);
        r.dateCaption = DateCaptionText(snap.start, snap.end);
        r.bigType = snap.big.code;
        r.midType = snap.mid.code;
        r.tinyType = snap.tiny.code;
        r.bigTypeName = snap.big.name;
        r.midTypeName = snap.mid.name;
        r.tinyTypeName = snap.tiny.name;
        r.maker = snap.maker;
        r.reportDate = snap.reportDate;
        r.acceptMan = snap.acceptMan;
        r.inWareNo = snap.inWareNo;
        r.title = snap.rptTitle;
        r.fitCert = snap.fitCert;
        r.paperSize = snap.paperSize;
        hooks::reports::BuildGspRecordReport(r);
        return;
    }
    // Everything the dispatcher needs goes into this one object: the snapshot, the condition
    // pieces made from it, the words and the window.
    RptRun run;
    run.snap = snap;
    run.pieces = BuildPieces(snap);
    run.goodsWord = goodsWord();
    run.sellerWord = sellerWord();
    run.owner = this;
    // The callbacks may be called after the window has been destroyed. They hold a guarded
    // pointer, which turns null then, where a captured "this" would dangle.
    const QPointer<TBeginRpt_F> self(this);
    // True once the window is destroyed, and already while it is closing, so a long report can ask
    // and stop early.
    run.closing = [self] { return !self || self->Closing; };
    // Lets a report send the user to a control by its object name; with the window gone it does
    // nothing.
    run.focus = [self](const QString& control) {
        if (self)
            TMVarsForms::FocusControl(self->findChild<QWidget*>(control), true, false);
    };
    TDBVarProgress::StepBusy(10);
    // Has to stay the last statement: the window may be gone when it returns, so no member may be
    // used after it.
    DispatchReport(run);
}

// ---- life ----

void TBeginRpt_F::FormActivate()
{
    // Runs on showing and on each activation, often twice in a row, so it only sets states that
    // may be set again. The button is not given back while a report runs.
    TDBVarOpLog::SetFuncCaption(windowTitle());
    if (!m_running)
        btnOK->setEnabled(true);
    TreeToggled = false;
}

void TBeginRpt_F::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TBeginRpt_F::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes both on gaining and on losing activation; the test lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TBeginRpt_F::closeEvent(QCloseEvent* event)
{
    // Set first, so that a report still running sees it at its next question.
    Closing = true;
    // The maker's name goes into the input history only while the shared object still exists,
    // which may not hold when the program ends.
    if (DBVar)
        DBVar->SaveInputHis(eRptMan);
    SaveSettings();
    // Must use the same key the window was entered under. btnOKClick also looks for this key to
    // tell whether the window is still open.
    TMVarsForms::RemoveOpenForm(FormKey());
    TDBVarOpLog::CloseFuncCaption();
    QWidget::closeEvent(event);
}

void TBeginRpt_F::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through the exit button, so it takes the same path to closeEvent as a click
    // there.
    if (event->key() == Qt::Key_Escape) {
        btnExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void declareReportCentre()
{
    // The window can then be made by its class name. The maker function only constructs it; the
    // mode and the tree have to be set afterwards by whoever asks for it.
    FormRegistry::registerForm(QStringLiteral("TBeginRpt_F"), [](QWidget* owner) { return new TBeginRpt_F(owner); });
}

} // namespace reports
