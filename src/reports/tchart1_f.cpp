/*
 * Turns an analysis picked in a tree into a chart and a data grid, and sends either to the
 * printer, a bitmap, a text document or a workbook. A tree click or a changed filter leads to
 * ShowAnalysis, which stores the choice in m_spec, runs the computation, reads the table dAnalysis
 * into m_chartQuery and has drawChart build the series. Opening the data tab prepares the rows
 * again, reads them into the grid's own query and, if there are rows, switches the outputs on. The
 * m_labels map decides which grid columns show and what the exports contain.
 */
#include "reports/tchart1_f.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "printing/preview/printtarget.h"
#include "reports/chartexports.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/excelexport.h"

namespace reports {

namespace {

// The captions are UTF-8 literals, so this file has to stay saved as UTF-8 or the Chinese texts
// come out garbled.
QString chartText(const char* utf8) { return QString::fromUtf8(utf8); }

// Grid columns in display order. They are created hidden, and ShowDataPage uncovers the ones that
// have an entry in m_labels.
const char* const kDataFields[] = {"dAna_ID",   "TypeID",   "TypeName", "Type_Num", "Num_Per",
                                   "Type_Amt",  "Amt_Per",  "Type_Amt2", "Amt_Per2", "Type_Amt3",
                                   "Amt_Per3",  "Type_Amt4", "Amt_Per4"};
// This array, kShareFields and kSeriesColours are read with the same series index: series 1 takes
// Type_Amt, Amt_Per and green. They hold three entries each, so AnalysisSpec::values must not
// exceed 3; a fourth series needs an entry in each array.
const char* const kValueFields[] = {"Type_Num", "Type_Amt", "Type_Amt2"};
const char* const kShareFields[] = {"Num_Per", "Amt_Per", "Amt_Per2"};
const QColor kSeriesColours[] = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::yellow)};

// The values up to Other double as row numbers of cbGraphType, so their order has to match
// ChartTypeItems(). Cylinder, Pyramid and ArrowBar lie beyond Other and can be reached only
// through the chooser dialog.
enum ChartItem { Bar = 0, Line, FastLine, Area, Point, Arrow, HorizontalBar, Other, Cylinder, Pyramid, ArrowBar };

// The index goes into the array unchecked and must be 0 to 3: closed and open folder for roots,
// file and arrow for the nodes below them.
QIcon treeImage(int index)
{
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon, QStyle::SP_FileIcon,
                                              QStyle::SP_ArrowRight};
    return QApplication::style()->standardIcon(pixmaps[index]);
}

// drawChart puts the result on the bar series as its "barStyle" property. Bar and HorizontalBar
// both fall to the default, since their difference lies in the series class and not in the style.
QString barStyleOf(int item)
{
    switch (item) {
    case Cylinder: return QStringLiteral("cylinder");
    case Pyramid: return QStringLiteral("pyramid");
    case ArrowBar: return QStringLiteral("arrow");
    default: return QStringLiteral("rectangle");
    }
}

// The chooser of "其它...": the series types, the current one marked; -1 when cancelled.
int chooseSeriesType(QWidget* owner, int current)
{
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("TSeriesGallery"));
    dlg.setWindowTitle(chartText("选择图形样式"));
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("lbSeriesTypes"));
    list->addItems(ChartGalleryItems());
    // The gallery has no row for Other, so types above it sit one row higher than their value:
    // Cylinder is 8 and is marked in row 7. The return statement undoes this, turning row 7 back
    // into 8, while rows 0 to 6 stand for themselves.
    list->setCurrentRow(current > Other ? current - 1 : current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // Ok can be pressed with no row selected; currentRow() is then -1 and counts as a cancel.
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || list->currentRow() < 0)
        return -1;
    const int row = list->currentRow();
    return row >= Other ? row + 1 : row;
}

} // namespace

TChart1_F::TChart1_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TChart1_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? chartText("分析图表") : TMVarsForms::NewFormTitle);
    m_chartQuery = new TQueryModel(this);
    m_chartQuery->setObjectName(QStringLiteral("QChart"));

    auto* fill = new QHBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fill->addWidget(splitter);
    pTree = new QWidget(splitter);
    pTree->setObjectName(QStringLiteral("pTree"));
    pTree->setMinimumWidth(170);
    auto* treeBox = new QVBoxLayout(pTree);
    treeBox->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(pTree);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(20, 20));
    treeBox->addWidget(TreeView1);

    auto* right = new QWidget(splitter);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    // buildTop has to run before buildPages, because buildPages ends with setDataExports, which
    // uses the buttons made here.
    buildTop();
    column->addWidget(pTop);
    buildPages();
    column->addWidget(PageControl1, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { treeClicked(item); });
    // Folding or unfolding a node raises the flag. The next treeClicked uses it up and does
    // nothing else, so that the click is not taken as a choice of analysis.
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this] { m_treeToggled = true; });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { m_treeToggled = true; });
    // textChanged comes with each edit, so typing 2024 into an empty box while an analysis is
    // selected computes it for 2, 20, 202 and 2024 in turn.
    connect(eYear, &QLineEdit::textChanged, this, [this](const QString& text) {
        lYear->setText(text.trimmed().isEmpty() ? chartText("所有年度") : chartText("年度"));
        ShowAnalysis();
    });
    // Typing an ID looks its name up in cComUnit, and an empty ID shows the caption for all units.
    // The name box is read-only and follows the ID from here.
    connect(eComUnit_ID, &QLineEdit::textChanged, this, [this](const QString& text) {
        QString name;
        if (text.trimmed().isEmpty())
            name = chartText("所有单位");
        else
            TMVarsSql::LookupName(QStringLiteral("ComUnit_ID"), QStringLiteral("ComUnit_Name"), QStringLiteral("cComUnit"),
                                  text.trimmed(), name);
        eComUnit_Name->setText(name);
        ShowAnalysis();
    });
    connect(btnComUnit_ID, &QPushButton::clicked, this, [this] {
        const QStringList unit = hooks::shared::PickComUnit();
        if (unit.isEmpty())
            return;
        // Setting a new ID already fires textChanged, which looks up the name and runs
        // ShowAnalysis. The line after it then puts the picker's own name in the box.
        eComUnit_ID->setText(unit.value(0));
        eComUnit_Name->setText(unit.value(1));
    });
    // clicked is used rather than toggled because changing over toggles both radio buttons and
    // would compute the analysis twice.
    connect(rbNum, &QRadioButton::clicked, this, &TChart1_F::ShowAnalysis);
    connect(rbPer, &QRadioButton::clicked, this, &TChart1_F::ShowAnalysis);
    // activated is raised by the user's choice and not by setCurrentIndex, so ShowAnalysis can
    // move the selection without causing an extra redraw. It also comes when the same entry is
    // picked again, which lets the user reopen the chooser from Other.
    connect(cbGraphType, &QComboBox::activated, this, &TChart1_F::ApplyChartType);
    connect(cbViewTree, &QCheckBox::toggled, pTree, &QWidget::setVisible);
    connect(cbDirection, &QCheckBox::toggled, this, &TChart1_F::applyDirection);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TChart1_F::ShowDataPage);
    connect(btnPrint, &QPushButton::clicked, this, &TChart1_F::PrintPicture);
    connect(btnSaveGraph, &QPushButton::clicked, this, &TChart1_F::SaveGraph);
    // The button goes through the menu action, so both share one slot and one enabled state.
    connect(btnWord, &QPushButton::clicked, NWord, &QAction::trigger);
    connect(NWord, &QAction::triggered, this, &TChart1_F::SaveToWord);
    connect(NEXCEL, &QAction::triggered, this, &TChart1_F::SaveGridToExcel);
    connect(btnExcelChart, &QPushButton::clicked, this, &TChart1_F::SaveExcelChart);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);

    // The window's start: the current unit, the tree, the login year, the chart page.
    eComUnit_ID->setText(TDBVarUnit::CurComUnit_ID);
    pCom->show();
    // The unit was set while the tree was still empty, so ShowAnalysis returned at once. From here
    // a root is the current item, and setting the year below does not compute anything either.
    BuildAnalysisTree();
    lUnit->clear();
    cbGraphType->setCurrentIndex(0);
    // Without a valid login date the year is taken from today's date.
    const QDate login = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    eYear->setText(TMVarsFormat::YearText(login));
    PageControl1->setCurrentIndex(0);
    // Rows left in the table by an earlier use are removed, so the window starts with no old
    // result to read.
    TMVarsSql::ExecSql(QStringLiteral("delete from dAnalysis"));
}

TChart1_F::~TChart1_F() = default;

void TChart1_F::buildTop()
{
    pTop = new QWidget(this);
    pTop->setObjectName(QStringLiteral("pTop"));
    auto* row = new QHBoxLayout(pTop);
    // Names the widget and hands it back as QWidget*. The static_casts around the calls restore
    // the type that was created within the same expression, so the two types must be kept equal.
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    pYear = named(new QWidget(pTop), "pYear");
    auto* yearRow = new QHBoxLayout(pYear);
    yearRow->setContentsMargins(0, 0, 0, 0);
    lYear = static_cast<QLabel*>(named(new QLabel(chartText("年度"), pYear), "lYear"));
    eYear = static_cast<QLineEdit*>(named(new QLineEdit(pYear), "eYear"));
    eYear->setMaxLength(4);
    eYear->setFixedWidth(50);
    eYear->setToolTip(chartText("年度为空时对所有年度进行分析"));
    // Digits only: Backspace and Enter still work.
    eYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), eYear));
    yearRow->addWidget(lYear);
    yearRow->addWidget(eYear);
    row->addWidget(pYear);

    pCom = named(new QWidget(pTop), "pCom");
    pCom->setToolTip(chartText("为空时对所有库房进行分析"));
    auto* comRow = new QHBoxLayout(pCom);
    comRow->setContentsMargins(0, 0, 0, 0);
    comRow->addWidget(new QLabel(chartText("单位"), pCom));
    eComUnit_ID = static_cast<QLineEdit*>(named(new QLineEdit(pCom), "eComUnit_ID"));
    eComUnit_ID->setFixedWidth(60);
    eComUnit_Name = static_cast<QLineEdit*>(named(new QLineEdit(pCom), "eComUnit_Name"));
    eComUnit_Name->setReadOnly(true);
    btnComUnit_ID = static_cast<QPushButton*>(named(new QPushButton(chartText("▼"), pCom), "btnComUnit_ID"));
    btnComUnit_ID->setFixedWidth(22);
    comRow->addWidget(eComUnit_ID);
    comRow->addWidget(eComUnit_Name);
    comRow->addWidget(btnComUnit_ID);
    row->addWidget(pCom);

    rbNum = static_cast<QRadioButton*>(named(new QRadioButton(chartText("按数量"), pTop), "rbNum"));
    rbPer = static_cast<QRadioButton*>(named(new QRadioButton(chartText("按百分比"), pTop), "rbPer"));
    rbNum->setChecked(true);
    cbGraphType = static_cast<QComboBox*>(named(new QComboBox(pTop), "cbGraphType"));
    cbGraphType->addItems(ChartTypeItems());
    cbViewTree = static_cast<QCheckBox*>(named(new QCheckBox(chartText("显示导航"), pTop), "cbViewTree"));
    cbViewTree->setChecked(true);
    cbDirection = static_cast<QCheckBox*>(named(new QCheckBox(chartText("纵向字体"), pTop), "cbDirection"));
    row->addWidget(rbNum);
    row->addWidget(rbPer);
    row->addWidget(cbGraphType);
    row->addWidget(cbViewTree);
    row->addWidget(cbDirection);

    // Buttons start disabled and wait for setDataExports(true); the exit button is enabled
    // separately below. The row layout is captured by reference, so the lambda must not outlive
    // this method.
    const auto button = [this, &row, named](const char* name, const char* caption) {
        auto* b = static_cast<QPushButton*>(named(new QPushButton(chartText(caption), pTop), name));
        b->setEnabled(false);
        row->addWidget(b);
        return b;
    };
    btnPrint = button("btnPrint", "打印图片&P");
    btnSaveGraph = button("btnSaveGraph", "保存图片&S");
    btnWord = button("btnWord", "存成Word");
    btnExcelChart = button("btnExcelChart", "Excel图表");
    btnGraphStyle = button("btnGraphStyle", "选择图形样式&C");
    btnGraphStyle->hide();
    btnExit = button("btnExit", "返回&X");
    btnExit->setEnabled(true);
    row->addStretch(1);
}

void TChart1_F::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* chartPage = new QWidget(PageControl1);
    chartPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* chartBox = new QVBoxLayout(chartPage);
    auto* labels = new QHBoxLayout;
    lUnit = new QLabel(chartPage);
    lUnit->setObjectName(QStringLiteral("lUnit"));
    lUnit->setMinimumWidth(80);
    lMaterial_Name = new QLabel(chartPage);
    lMaterial_Name->setObjectName(QStringLiteral("lMaterial_Name"));
    lMaterial_Name->hide();
    labels->addWidget(lMaterial_Name);
    labels->addStretch(1);
    labels->addWidget(lUnit);
    chartBox->addLayout(labels);

    auto* chart = new QChart;
    QFont title(chartText("黑体"));
    title.setPixelSize(24);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setTitleBrush(QBrush(Qt::red));
    QFont legend(QStringLiteral("Arial"));
    legend.setPixelSize(14);
    chart->legend()->setFont(legend);
    // With ObjectBoundingMode the coordinates are fractions of the chart's own size. The centre is
    // 0.5, 0.5 and a corner lies about 0.707 away, so a radius of 0.7 brings the outer colour just
    // to the corners at whatever size.
    QRadialGradient background(QPointF(0.5, 0.5), 0.7);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0xd8, 0xe4, 0xf0));
    chart->setBackgroundBrush(background);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    // The view takes ownership of the chart, which was created without a parent.
    DBChart1 = new QChartView(chart, chartPage);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    chartBox->addWidget(DBChart1, 1);
    PageControl1->addTab(chartPage, chartText(" 图表 "));

    auto* dataPage = new QWidget(PageControl1);
    dataPage->setObjectName(QStringLiteral("TabSheet2"));
    auto* dataBox = new QVBoxLayout(dataPage);
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), dataPage);
    dxDBGrid1->setToolTip(chartText("点击右键可弹出菜单"));
    for (const char* f : kDataFields) {
        const int c = dxDBGrid1->addColumn(QString::fromLatin1(f));
        dxDBGrid1->setColumnVisible(c, false);
    }
    // Footers are attached by column index, so the columns have to be added first.
    dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QStringLiteral("TypeName")), TDataGrid::CountSummary,
                               chartText("记录数 0"));
    for (const char* f : {"Type_Num", "Type_Amt", "Type_Amt2", "Type_Amt3", "Type_Amt4"})
        dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QString::fromLatin1(f)), TDataGrid::SumSummary);
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("dAna_ID")), true, false);
    dataBox->addWidget(dxDBGrid1);
    PageControl1->addTab(dataPage, chartText(" 数据 "));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NEXCEL = PopupMenu1->addAction(chartText("存成 EXCEL "));
    NEXCEL->setObjectName(QStringLiteral("NEXCEL"));
    // The action is added to the grid and its context is limited to the grid and its children, so
    // Ctrl+S exports only while the focus is there and not on the chart page.
    NEXCEL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    NEXCEL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dxDBGrid1->addAction(NEXCEL);
    PopupMenu1->addSeparator();
    NWord = PopupMenu1->addAction(chartText("存成word"));
    NWord->setObjectName(QStringLiteral("NWord"));
    // Must come after both menu actions exist, since it sets their state along with the buttons'.
    setDataExports(false);
    QTableView* view = dxDBGrid1->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates. Mapping it from the view itself
    // would shift the menu by the height of the header.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { PopupMenu1->popup(view->viewport()->mapToGlobal(at)); });
}

// A null parent makes a top-level node. The item attaches itself to its parent or to the tree on
// construction, and the tree then owns it. The second image becomes the icon's Selected pixmap, so
// Qt swaps the pictures without further code.
QTreeWidgetItem* TChart1_F::AddTreeNode(QTreeWidgetItem* parent, const QString& text, int image, int selectedImage)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    node->setText(0, text);
    QIcon icon = treeImage(image);
    icon.addPixmap(treeImage(selectedImage).pixmap(20), QIcon::Selected);
    node->setIcon(0, icon);
    return node;
}

void TChart1_F::BuildAnalysisTree()
{
    TreeView1->clear();
    QTreeWidgetItem* first = nullptr;
    for (const AnalysisRoot& root : AnalysisTree(AnalysisWords::current())) {
        QTreeWidgetItem* r = AddTreeNode(nullptr, root.text, 0, 1);
        if (!first)
            first = r;
        for (const QString& node : root.nodes)
            AddTreeNode(r, node, 2, 3);
    }
    TreeView1->expandAll();
    // With an empty analysis list first is still null and the tree is left with no current item,
    // which selectedSpec and ShowAnalysis both allow for.
    TreeView1->setCurrentItem(first);
    // Whatever the expansion above did to the flag is dropped, so the user's first click is not
    // swallowed.
    m_treeToggled = false;
}

// The analysis is found by the texts of the node and its root, not by an index. Those texts must
// therefore stay as AnalysisTree made them from the same AnalysisWords; decorating a node's text
// would break the lookup. A root or an empty tree gives the default spec.
AnalysisSpec TChart1_F::selectedSpec() const
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || !item->parent())
        return {};
    return AnalysisSpecOf(item->parent()->text(0), item->text(0), AnalysisWords::current());
}

void TChart1_F::treeClicked(QTreeWidgetItem* item)
{
    if (m_treeToggled) {
        m_treeToggled = false;
        return;
    }
    // selectedSpec works from the current item, so a click on a different item must not go on with
    // the wrong analysis.
    if (!item || item != TreeView1->currentItem())
        return;
    if (!item->parent()) {
        ShowAnalysis();  // a root: printing and saving off, nothing computed
        return;
    }
    const AnalysisSpec spec = selectedSpec();
    if (spec.perGoods) {
        const PickedRow picked = shared::PickGoods(QString(), QString(), QLatin1Char('M'));
        if (!picked)
            return;  // the chart stays as it was
        m_goodsId = picked.text(QStringLiteral("Material_ID"));
        m_goodsName = picked.text(QStringLiteral("Material_Name"));
    }
    // The labels belong to the previous analysis. ShowDataPage fills them again when the data tab
    // is opened.
    m_labels.clear();
    ShowAnalysis();
}

// Recomputes and redraws the selected analysis; the tree, the filters and the number or percent
// buttons lead here. Outputs are switched off first and stay off until ShowDataPage finds rows.
// For a root it stops before drawing, so the last chart stays on screen while m_spec already says
// Root, which makes printing and saving return early.
void TChart1_F::ShowAnalysis()
{
    // Signals can arrive before there is anything to analyse, as when the constructor sets the
    // unit ahead of the tree's nodes.
    const QTreeWidgetItem* item = TreeView1 ? TreeView1->currentItem() : nullptr;
    if (!item || !btnPrint)
        return;
    const AnalysisSpec spec = selectedSpec();
    // A per-goods analysis without its goods item yet (the year or unit changed first) waits.
    if (spec.perGoods && m_goodsId.isEmpty())
        return;
    m_spec = spec;
    cbGraphType->setEnabled(false);
    // Every output waits for the data page of the new analysis; a root has none.
    setDataExports(false);
    if (m_spec.kind == AnalysisKind::Root)
        return;
    // An override cursor stays until it is restored. A return added between here and the end of
    // the method would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lMaterial_Name->hide();
    lUnit->show();
    pYear->setVisible(m_spec.yearShown);
    lUnit->setText(m_spec.amountUnit ? chartText("单位：元") : chartText("单位：个"));
    cbGraphType->setEnabled(true);
    // Trend and Cash do not offer the chooser. The Other entry is blanked rather than removed,
    // because the entry numbers must go on matching ChartItem.
    const bool twoTables = m_spec.kind == AnalysisKind::Trend || m_spec.kind == AnalysisKind::Cash;
    if (twoTables) {
        cbGraphType->setItemText(Other, QString());
        // If a type from the chooser was in use, both the box and m_chartItem fall back to Bar.
        // With Pyramid, for example, the box stands at 7 and m_chartItem at 9; afterwards both are
        // 0.
        if (cbGraphType->currentIndex() < 0 || cbGraphType->currentIndex() == Other) {
            cbGraphType->setCurrentIndex(Bar);
            m_chartItem = Bar;
        }
    } else {
        cbGraphType->setItemText(Other, chartText("其它..."));
        if (cbGraphType->currentIndex() < 0)
            cbGraphType->setCurrentIndex(Other);
    }
    // The unit label fits plain numbers and not percentages. The per-goods case comes after this
    // line because it hides the label in number mode as well.
    lUnit->setVisible(rbNum->isChecked());
    if (m_spec.perGoods) {
        lMaterial_Name->setText(goodsCaption());
        lMaterial_Name->show();
        lUnit->hide();
    }
    // The request is built from the current field texts on each run, so no filter value needs to
    // be remembered. When the computation fails the title is left empty, but the table is still
    // read and drawn.
    const bool computed = ComputeAnalysis(m_spec, AnalysisRequest::current(eYear->text(), eComUnit_ID->text(), m_goodsId));
    DBChart1->chart()->setTitle(computed ? WithoutBlanks(m_spec.node) + chartText("分析") : QString());
    m_chartQuery->open(QStringLiteral(" select * from dAnalysis "));
    drawChart();
    // If the data tab was in front, this triggers ShowDataPage, which then only brings back
    // cbDirection. The grid is refilled when the user opens its tab again.
    PageControl1->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
}

// Redraws from the rows already held by m_chartQuery, so a change of type costs no new
// computation. m_chartItem never becomes Other: that entry opens the chooser, and a cancel keeps
// the previous type.
void TChart1_F::ApplyChartType()
{
    const int item = cbGraphType->currentIndex();
    if (item == Other) {
        if (m_spec.kind == AnalysisKind::Trend || m_spec.kind == AnalysisKind::Cash || m_spec.kind == AnalysisKind::Root)
            return;
        const int chosen = chooseSeriesType(this, m_chartItem);
        if (chosen < 0)
            return;
        m_chartItem = chosen;
    } else if (item >= 0) {
        m_chartItem = item;
    }
    drawChart();
}

// Builds the chart anew from m_chartQuery, m_spec and m_chartItem: collect the values, make the
// series, make the axes, then join them. The old contents go first, so a root or a closed query
// leaves an empty chart.
void TChart1_F::drawChart()
{
    QChart* chart = DBChart1->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    if (m_spec.kind == AnalysisKind::Root || !m_chartQuery->isOpen())
        return;
    const bool shares = rbPer->isChecked();
    const int values = m_spec.values;
    QStringList categories;
    // One list of values per series, each with one entry per row, so position i in each list
    // belongs to categories[i].
    QList<QList<double>> points(values);
    const int nameCol = m_chartQuery->fieldIndex(QStringLiteral("TypeName"));
    for (int r = 0; r < m_chartQuery->rowCount(); ++r) {
        categories << m_chartQuery->text(r, nameCol).trimmed();
        for (int v = 0; v < values; ++v)
            points[v] << m_chartQuery->value(r, QString::fromLatin1(shares ? kShareFields[v] : kValueFields[v])).toDouble();
    }
    const QString labels = shares ? QStringLiteral("@value%") : QStringLiteral("@value");
    // A spec without series titles uses its node text for the first series. value(v) gives an
    // empty string past the end of the list, where an index would be out of range.
    const QStringList titles = m_spec.seriesTitles.isEmpty() ? QStringList{m_spec.node} : m_spec.seriesTitles;
    const int item = m_chartItem;
    const bool bars = item == Bar || item == HorizontalBar || item == Cylinder || item == Pyramid || item == ArrowBar;
    QList<QAbstractSeries*> made;
    if (bars) {
        // The two series classes share QAbstractBarSeries, so the code below fills either; the
        // casts give the conditional a common type.
        QAbstractBarSeries* series = item == HorizontalBar ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                           : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (int v = 0; v < values; ++v) {
            auto* set = new QBarSet(titles.value(v));
            set->setColor(kSeriesColours[v]);
            for (double p : points[v])
                set->append(p);
            series->append(set);
        }
        series->setLabelsVisible(true);
        series->setLabelsFormat(labels);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        for (QBarSet* set : series->barSets())
            set->setLabelColor(Qt::black);
        series->setProperty("barStyle", barStyleOf(item));
        made << series;
    } else {
        for (int v = 0; v < values; ++v) {
            QXYSeries* xy = nullptr;
            if (item == Point || item == Arrow) {
                auto* scatter = new QScatterSeries;
                scatter->setMarkerShape(item == Arrow ? QScatterSeries::MarkerShapeTriangle : QScatterSeries::MarkerShapeCircle);
                scatter->setMarkerSize(10);
                xy = scatter;
            } else {
                xy = new QLineSeries;
            }
            // The row number serves as x, because a category axis centres its categories on 0, 1,
            // 2 and so on. The point with x = 2 thus stands at the third name.
            for (int i = 0; i < points[v].size(); ++i)
                xy->append(i, points[v][i]);
            xy->setColor(kSeriesColours[v]);
            xy->setPointLabelsVisible(true);
            xy->setPointLabelsFormat(shares ? QStringLiteral("@yPoint%") : QStringLiteral("@yPoint"));
            QAbstractSeries* s = xy;
            // The cast holds because Area takes the branch above that makes a QLineSeries. The
            // line becomes the upper edge of the area, and the area, not the line, carries the
            // title and is added to the chart.
            if (item == Area) {
                auto* area = new QAreaSeries(static_cast<QLineSeries*>(xy));
                area->setColor(kSeriesColours[v]);
                s = area;
            }
            s->setName(titles.value(v));
            made << s;
        }
    }
    auto* axisCategories = new QBarCategoryAxis;
    axisCategories->append(categories);
    auto* axisValues = new QValueAxis;
    // A horizontal bar chart swaps the two axes: names on the left, values at the bottom.
    chart->addAxis(axisCategories, item == HorizontalBar ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(axisValues, item == HorizontalBar ? Qt::AlignBottom : Qt::AlignLeft);
    // Starting both at 0 keeps the zero line inside the axis, even when the values are all
    // positive or all negative.
    double top = 0, bottom = 0;
    for (const QList<double>& list : points)
        for (double p : list) {
            top = std::max(top, p);
            bottom = std::min(bottom, p);
        }
    // Ten percent of headroom leaves space for the labels: a highest value of 200 gives an axis up
    // to about 220. If there are no rows or just zeros, top equals bottom and the range becomes 0
    // to 1 instead of having no height.
    axisValues->setRange(bottom, top > bottom ? top * 1.1 : bottom + 1);
    // A series can be attached to an axis only when both are in the same chart, so the axes are
    // added above and each series just before it is attached.
    for (QAbstractSeries* s : made) {
        chart->addSeries(s);
        s->attachAxis(axisCategories);
        s->attachAxis(axisValues);
    }
    // For point series the range is set by name, from the first category to the last. Without rows
    // there is no first element to take, hence the test.
    if (!bars && !categories.isEmpty())
        axisCategories->setRange(categories.first(), categories.last());
    chart->legend()->setVisible(values > 1);
    // The axes are new, so the label angle and font must be set on them again.
    applyDirection();
}

void TChart1_F::applyDirection()
{
    const bool vertical = cbDirection->isChecked();
    QFont font(chartText("宋体"));
    font.setPointSize(9);
    // These are the axes along the bottom. For a horizontal bar chart that is the value axis, so
    // the numbers turn there and not the names.
    for (QAbstractAxis* axis : DBChart1->chart()->axes(Qt::Horizontal)) {
        axis->setLabelsAngle(vertical ? 270 : 0);
        axis->setLabelsFont(font);
    }
}

QString TChart1_F::goodsCaption() const { return m_goodsId + QLatin1Char(' ') + m_goodsName; }

// Renders the view into an image at its current size. Although const, it changes the title and the
// size of the live chart for a moment and puts both back before it returns; an early return in
// between would leave them altered.
QImage TChart1_F::ChartPicture(bool withTitle) const
{
    QChart* chart = DBChart1->chart();
    const QString title = chart->title();
    if (!withTitle)
        chart->setTitle(QString());
    QSize size = DBChart1->size();
    // Falling short in one direction is enough for the fixed size: a view of 1000 by 200 is drawn
    // at 800 by 500.
    if (size.width() < 320 || size.height() < 240)
        size = QSize(800, 500);
    const QSize before = DBChart1->size();
    DBChart1->resize(size);
    // The chart lays itself out on posted events: let them run before it is drawn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A new QImage has undefined contents, so it is filled before anything is painted on it.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned; an image must not be
        // handed on while it is still being painted.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        DBChart1->render(&p);
    }
    DBChart1->resize(before);
    if (!withTitle)
        chart->setTitle(title);
    return picture;
}

// ---- data page ----

TQueryModel* TChart1_F::QData() const { return dxDBGrid1->model(); }

// Keeps the four output buttons and the two menu actions in one state. ShowAnalysis switches them
// off for a new analysis, and ShowDataPage sets them by whether there are rows.
void TChart1_F::setDataExports(bool on)
{
    btnPrint->setEnabled(on);
    btnSaveGraph->setEnabled(on);
    btnWord->setEnabled(on);
    btnExcelChart->setEnabled(on);
    NWord->setEnabled(on);
    NEXCEL->setEnabled(on);
}

// An entry here does more than name a field: ShowDataPage shows just the columns whose field is in
// the map, and SaveExcelChart picks its fields by it.
void TChart1_F::SetDataLabel(const QString& field, const QString& label) { m_labels.insert(field, label); }

QString TChart1_F::dataCaption() const
{
    // The per-goods analyses are named after the goods item, since the node text alone would not
    // tell which one was analysed.
    switch (m_spec.kind) {
    case AnalysisKind::Trend:
    case AnalysisKind::Cash:
    case AnalysisKind::Expense:
        return m_spec.node;
    case AnalysisKind::GoodsMonth:
        return goodsCaption() + chartText(" 月销售情况");
    case AnalysisKind::GoodsDay:
        return goodsCaption() + chartText(" 日销售情况");
    default:
        return WithoutBlanks(m_spec.node);
    }
}

void TChart1_F::SetDataLabels()
{
    m_labels.clear();
    SetDataLabel(QStringLiteral("dAna_ID"), chartText("编号"));
    if (m_spec.kind == AnalysisKind::Root)
        return;
    SetDataLabel(QStringLiteral("TypeName"), m_spec.nameCaption);
    // Each series adds its value field and the matching percentage field. With values = 2 the map
    // holds dAna_ID, TypeName, Type_Num, Num_Per, Type_Amt and Amt_Per, so the grid shows six
    // columns.
    for (int v = 0; v < m_spec.values; ++v) {
        SetDataLabel(QString::fromLatin1(kValueFields[v]), m_spec.valueCaptions.value(v));
        SetDataLabel(QString::fromLatin1(kShareFields[v]), chartText("百分比(%)"));
    }
    // The exports are titled with it even after a dialog has given the caption back to the window.
    m_exportCaption = WithoutBlanks(dataCaption());
    TDBVarOpLog::SetFuncCaption(m_exportCaption);
}

// Runs on each change of tab. For the data tab it prepares the rows, names the columns, opens the
// grid's query and switches the outputs. The order matters: the labels decide whether the query is
// opened at all, and the rows must be prepared before the select reads them.
void TChart1_F::ShowDataPage()
{
    const bool data = PageControl1->currentIndex() == 1;
    cbDirection->setVisible(!data);
    if (!data)
        return;
    TQueryModel* q = QData();
    q->close();
    dxDBGrid1->hide();
    // For a root the preparation is not run. A negative result counts as failure and clears the
    // labels, so the query stays closed, the columns stay hidden and the outputs stay off.
    if (m_spec.kind != AnalysisKind::Root && PrepareAnalysisRows() >= 0)
        SetDataLabels();
    else
        m_labels.clear();
    if (!m_labels.isEmpty() && q->open(QStringLiteral("select * from dAnalysis"))) {
        for (int c = 0; c < q->fieldCount(); ++c) {
            const QString field = q->fieldName(c);
            const bool shown = m_labels.contains(field);
            q->setFieldTag(c, shown ? 9 : 0);
            if (shown)
                q->setDisplayLabel(c, m_labels.value(field));
            if (q->isFloatField(c))
                q->setDisplayFormat(c, QStringLiteral("#.##"));
        }
    }
    // Goes through the grid's own columns instead of the query's fields, so columns left over from
    // the previous analysis are hidden even when no query was opened.
    for (int c = 0; c < dxDBGrid1->columnCount(); ++c) {
        const QString field = dxDBGrid1->column(c).fieldName;
        dxDBGrid1->setColumnVisible(c, m_labels.contains(field));
        dxDBGrid1->setColumnCaption(c, m_labels.value(field));
    }
    dxDBGrid1->updateFooter();
    dxDBGrid1->show();
    setDataExports(q->isOpen() && !q->isEmpty());
}

// ---- outputs ----

void TChart1_F::PrintPicture()
{
    if (m_spec.kind == AnalysisKind::Root)
        return;
    if (TMVarsMsg::AskYesNo(chartText("确实要打印当前图片吗？")) == IDNO)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the target is built, so that the target receives a printer already turned to
    // landscape.
    printer.setPageOrientation(QPageLayout::Landscape);
    const printing::TPrintTarget target(printer, this, DBChart1->chart()->title());
    if (!target.ready())
        return;
    QString error;
    if (!PrintChartImage(ChartPicture(), printer, error))
        TMVarsMsg::ShowError(error);
}

void TChart1_F::SaveGraph()
{
    if (m_spec.kind == AnalysisKind::Root)
        return;
    QFileDialog dlg(this, chartText("保存图片"), Setup.BakPath, QStringLiteral("Bitmaps (*.bmp)"));
    dlg.setObjectName(QStringLiteral("SavePictureDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Adds the extension when the user types a name without one.
    dlg.setDefaultSuffix(QStringLiteral("bmp"));
    dlg.selectFile(FileSafeName(m_spec.node) + QStringLiteral(".bmp"));
    // The picture is made only after the dialog has closed with a file name, so a cancel costs no
    // rendering.
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString file = dlg.selectedFiles().first();
    if (SaveChartImage(ChartPicture(), file))
        TMVarsMsg::ShowInfo(chartText("图片保存完毕！"));
    else
        TMVarsMsg::ShowError(chartText("无法写入文件：") + file);
}

void TChart1_F::SaveGridToExcel()
{
    if (!QData()->isOpen() || QData()->isEmpty())
        return;
    // An empty name ends the export without a message.
    const QString file = shared::AskExcelFile(m_exportCaption);
    if (!file.isEmpty())
        hooks::shared::GridToExcel(dxDBGrid1, file, m_exportCaption, QString(), QString(),
                                   chartText("    表格结束"));
}

// Copies what the grid shows, with the chart picture, into a document and opens it. The caption is
// passed separately, so the picture is taken without its title. The file is named after the
// caption, so exporting the same analysis again uses the same path.
void TChart1_F::SaveToWord()
{
    TQueryModel* q = QData();
    if (!q->isOpen() || q->isEmpty())
        return;
    AnalysisTable table;
    QList<int> columns;
    // Hidden columns are skipped. The header, alignment, totals and cells are then built in the
    // order of this one list, which keeps them in step.
    for (int c = 0; c < dxDBGrid1->columnCount(); ++c)
        if (dxDBGrid1->isColumnVisible(c))
            columns << c;
    for (int c : columns) {
        const QString field = dxDBGrid1->column(c).fieldName;
        // Grid column numbers and query field numbers are separate, so the field is found by name.
        const int f = q->fieldIndex(field);
        table.header << dxDBGrid1->columnCaption(c);
        table.rightAligned << q->isFloatField(f);
        table.totals << dxDBGrid1->footerText(c);
    }
    for (int r = 0; r < q->rowCount(); ++r) {
        QStringList cells;
        for (int c : columns) {
            const int f = q->fieldIndex(dxDBGrid1->column(c).fieldName);
            const QVariant v = q->value(r, f);
            cells << (q->isFloatField(f) ? TMVarsFormat::FormatNumNoZero(v.toDouble()) : v.toString().trimmed());
        }
        table.rows << cells;
    }
    const QString file = QDir(TMVarsFiles::GetWinDir()).filePath(FileSafeName(m_exportCaption) + QStringLiteral(".odt"));
    QString error;
    // The document is opened only after it was written; on failure the error text is shown and
    // nothing opens.
    if (!WriteAnalysisDocument(file, m_exportCaption, ChartPicture(false), eYear->text(), table, error)) {
        TMVarsMsg::ShowError(error);
        return;
    }
    outside()->openDocument(file);
}

// Hands the query's values over unformatted, unlike SaveToWord, so that numbers reach the workbook
// as numbers and not as text.
void TChart1_F::SaveExcelChart()
{
    TQueryModel* q = QData();
    if (!q->isOpen() || q->isEmpty())
        return;
    ChartWorkbook book;
    book.title = m_exportCaption + chartText("分析");
    book.chartType = cbGraphType->currentText();
    QStringList fields;
    // The percentage fields are not in this list and so do not reach the workbook. The order
    // counts too: fields that are not series must stand before TypeName.
    for (const char* f : {"dAna_ID", "TypeID", "TypeName", "Type_Num", "Type_Amt", "Type_Amt2", "Type_Amt3", "Type_Amt4"})
        if (m_labels.contains(QString::fromLatin1(f)))
            fields << QString::fromLatin1(f);
    for (const QString& f : fields)
        book.captions << m_labels.value(f);
    book.nameColumn = int(fields.indexOf(QStringLiteral("TypeName")));
    book.categoryTitle = m_labels.value(QStringLiteral("TypeName"));
    // Everything after the name column is taken as a series. With two values the fields are
    // dAna_ID, TypeName, Type_Num and Type_Amt, so nameColumn is 1 and the names come from mid(2),
    // the two value captions.
    book.seriesNames = book.captions.mid(book.nameColumn + 1);
    for (int r = 0; r < q->rowCount(); ++r) {
        QVariantList row;
        for (const QString& f : fields)
            row << q->value(r, f);
        book.rows << row;
    }
    const QString file =
        QDir(TMVarsFiles::GetWinDir()).filePath(FileSafeName(book.title) + QStringLiteral(".xlsx"));
    QString error;
    if (!WriteChartWorkbook(file, book, error)) {
        TMVarsMsg::ShowError(error);
        return;
    }
    outside()->openDocument(file);
}

// ---- life cycle ----

bool TChart1_F::event(QEvent* e)
{
    // Coming back to the window restores its own title as the function caption, which
    // SetDataLabels may have replaced. It also drops a pending fold flag, so the next tree click
    // counts.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && isVisible())) {
        TDBVarOpLog::SetFuncCaption(windowTitle());
        m_treeToggled = false;
    }
    return QWidget::event(e);
}

void TChart1_F::closeEvent(QCloseEvent* event)
{
    // A widget can receive more than one close event. The flag makes the queries close and the
    // window sign off from the open forms and the function caption just once.
    if (!m_closed) {
        m_closed = true;
        m_chartQuery->close();
        QData()->close();
        TMVarsForms::RemoveOpenForm(QStringLiteral("Chart1_F"));
        TDBVarOpLog::CloseFuncCaption();
    }
    QWidget::closeEvent(event);
}

} // namespace reports
