/*
 * Builds a window around one query result and runs it from opening through export and print to
 * closing. The constructor makes the bar, the grid and the grid menu from a copied declaration,
 * but loads no data. The opener may replace the statement with SetStatement() and report progress,
 * then calls ShowResult(), which opens the query and sets the buttons by the rows found. Export
 * and print share writeWorkbook(), which asks the virtual Export methods for the grid and texts,
 * so a derived class changes both at once. Closing saves the layout if declared and closes the
 * query.
 */
#include "reports/tresultgrid_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/funccaption.h"
#include "core/grid/gridmenu.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/outside.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "shared/tools/excelexport.h"

namespace reports {

namespace {

QLabel* linePanel(QWidget* parent, const char* name, const char* color)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: %1; padding: 2px;").arg(QLatin1String(color)));
    return label;
}

QPushButton* barButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The order matters: BuildGridMenu() needs the grid that buildGrid() makes, and the layout needs
// the panels from both builders. The object name is "T" plus the form name, so "ReceiptStat_F"
// gives "TReceiptStat_F".
TResultGrid_F::TResultGrid_F(const ResultGridDeclaration& declaration, QWidget* parent)
    : QWidget(parent), m_decl(declaration)
{
    setObjectName(QStringLiteral("T") + m_decl.formName);
    setWindowTitle(TMVarsForms::NewFormTitle);
    buildBar();
    buildGrid();
    pDxGrid = BuildGridMenu(dxDBGrid1, QStringLiteral("pDxGrid"), true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Panel1);
    outer->addWidget(pSubTitle);
    if (pHInt)
        outer->addWidget(pHInt);
    outer->addWidget(dxDBGrid1, 1);
    outer->addWidget(pFooter);
    new FuncCaptionFollower(this);
}

TResultGrid_F::~TResultGrid_F() = default;

void TResultGrid_F::buildBar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    lTitle = new QLabel(m_decl.title, Panel1);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    lTitle->setStyleSheet(QStringLiteral("color: red; font-size: 14px;"));
    btnExit = barButton(Panel1, "btnExit", QStringLiteral("返回&X"));
    btnSave = barButton(Panel1, "btnSave", QStringLiteral("存成EXCEL &A"));
    btnSave->setEnabled(false);
    row->addWidget(lTitle);
    row->addStretch(1);
    row->addWidget(btnExit);
    row->addWidget(btnSave);
    // Without the link flag btnLink stays null, which is why ShowResult() tests it before use.
    if (m_decl.link) {
        btnLink = barButton(Panel1, "btnLink", QStringLiteral("关联业务信息&H"));
        btnLink->setEnabled(false);
        row->addWidget(btnLink);
        // LinkClick() is virtual and is called at click time, so a derived override runs although
        // the connection is made in the base constructor.
        connect(btnLink, &QPushButton::clicked, this, [this] { LinkClick(); });
    }
    lStating = new QLabel(QStringLiteral("正在统计..."), Panel1);
    lStating->setObjectName(QStringLiteral("lStating"));
    row->addWidget(lStating);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveToExcel(); });

    // The line panels start empty. The texts of pSubTitle and pFooter are read back by
    // writeWorkbook(), so what the opener writes there also lands in the export; the hint does
    // not.
    pSubTitle = linePanel(this, "pSubTitle", "navy");
    if (m_decl.hint)
        pHInt = linePanel(this, "pHInt", "blue");
    pFooter = linePanel(this, "pFooter", "navy");
}

void TResultGrid_F::buildGrid()
{
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    SetUpColumns(dxDBGrid1, m_decl.columns);
    // The header drag goes through StartFieldDrag.
    pGroupPanel = new TGroupPanel(dxDBGrid1);
    pGroupPanel->setDragStarter([this](const QString& field) { StartFieldDrag(field); });
    // A double click reaches LinkClick() even where no btnLink exists; the base version does
    // nothing.
    connect(dxDBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this] { LinkClick(); });
}

// Being static, this depends only on its arguments and can set up a further grid of a derived
// class. Column indexes come from addColumn(), so the footer, visibility, sort and colour calls
// must follow it within the same pass.
void TResultGrid_F::SetUpColumns(TDataGrid* grid, const QList<ResultColumn>& columns)
{
    grid->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    bool counted = false;
    for (const ResultColumn& c : columns) {
        const int i = grid->addColumn(c.field, c.caption);
        if (c.footer == TDataGrid::SumSummary) {
            grid->setColumnFooter(i, TDataGrid::SumSummary);
            grid->addGroupSummary(c.field, TDataGrid::SumSummary);
        }
        // The first shown text column counts the records, in the footer and in every group.
        if (!counted && !c.hidden && c.footer == TDataGrid::CountSummary) {
            // A hidden counting column does not use up the flag, and a second visible one gets no
            // footer. For the receipt grid Material_ID counts, although it stands second.
            counted = true;
            grid->setColumnFooter(i, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
            // Prepended so that the record count comes before the sums already added by earlier
            // columns.
            grid->groupSummaries().prepend({c.field, TDataGrid::CountSummary, QStringLiteral("记录数 0")});
        }
        if (c.hidden) {
            grid->setColumnVisible(i, false);
            // The width 16 marks a withheld column. ShowResult() tests for the same number, so the
            // two must change together.
            grid->setColumnMinWidth(i, 16);
        }
        if (c.sorted)
            grid->setColumnSort(i, true, false);
        if (c.color.isValid())
            grid->setColumnColor(i, c.color);
    }
    TMVarsGrid::SetGridNumFormats(grid);
    // Group rows are the yellow group footers.
    grid->setGroupRowColor(QColor(Qt::yellow));
}

QMenu* TResultGrid_F::BuildGridMenu(TDataGrid* grid, const QString& name, bool shortcuts)
{
    QMenu* menu = new QMenu(this);
    menu->setObjectName(name);
    // Names an action and, on request, gives it a window-wide key. Qt judges this shortcut context
    // by the widgets holding the action, so it is added to the window itself. Two menus built with
    // shortcuts on one window would make the keys ambiguous.
    auto key = [this, shortcuts](QAction* a, const char* actionName, const QKeySequence& k) {
        a->setObjectName(QString::fromLatin1(actionName));
        if (!shortcuts)
            return;
        a->setShortcut(k);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    };
    auto separator = [menu](const char* separatorName) { menu->addSeparator()->setObjectName(QString::fromLatin1(separatorName)); };
    const QList<QAction*> columns = AddGridMenuItems(
        grid, menu, {QStringLiteral("NColumnSet"), QStringLiteral("NHideField"), QStringLiteral("NViewAllField")});
    // menuItem() and menuHidden search by the names set here, so they must use NColunnSet,
    // NHideAnField and NFixAnCol, not the names passed to AddGridMenuItems().
    key(columns.at(0), "NColunnSet", QKeySequence(Qt::CTRL | Qt::Key_L));
    key(columns.at(1), "NHideAnField", QKeySequence(Qt::CTRL | Qt::Key_H));
    key(columns.at(2), "NViewAllField", QKeySequence(Qt::CTRL | Qt::Key_Z));
    separator("N3");
    const QList<QAction*> locks =
        AddGridMenuItems(grid, menu, {QStringLiteral("NFixCol"), QStringLiteral("NViewFixCol")});
    key(locks.at(0), "NFixAnCol", QKeySequence(Qt::CTRL | Qt::Key_F));
    key(locks.at(1), "NViewFixCol", QKeySequence(Qt::CTRL | Qt::Key_V));
    QAction* onlyLocked = locks.at(1);
    onlyLocked->setEnabled(false);  // nothing is locked yet
    // The item for locked columns follows the state of the grid: locking a column enables it,
    // while running it or showing all fields disables it again.
    connect(locks.at(0), &QAction::triggered, onlyLocked, [onlyLocked] { onlyLocked->setEnabled(true); });
    connect(onlyLocked, &QAction::triggered, onlyLocked, [onlyLocked] { onlyLocked->setEnabled(false); });
    connect(columns.at(2), &QAction::triggered, onlyLocked, [onlyLocked] { onlyLocked->setEnabled(false); });
    separator("N2");
    QAction* excel = menu->addAction(QStringLiteral("存成 EXCEL 文件"));
    key(excel, "N_EXCEL", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(); });
    QAction* sep = menu->addSeparator();
    sep->setObjectName(QStringLiteral("MenuItem1"));
    sep->setEnabled(false);
    QAction* print = menu->addAction(QStringLiteral("打印"));
    key(print, "NPrint", QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] { PrintResult(); });
    // This has to run after all items are named. Separators are actions too, so they can be hidden
    // the same way; a name that matches nothing is ignored.
    for (const QString& hidden : m_decl.menuHidden)
        if (QAction* a = menu->findChild<QAction*>(hidden))
            a->setVisible(false);

    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [menu, view](const QPoint& at) {
        // From the first menu on, cells are chosen one by one and the row indicator shows.
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->verticalHeader()->show();
        // For a scroll area the signal's point is in viewport coordinates, so mapping it through
        // the view would shift the menu by the headers.
        menu->popup(view->viewport()->mapToGlobal(at));
    });
    return menu;
}

TQueryModel* TResultGrid_F::QStat() const { return dxDBGrid1->model(); }

QAction* TResultGrid_F::menuItem(const QString& name) const { return pDxGrid->findChild<QAction*>(name); }

// The open state is tested first, so a closed or failed query counts as having no rows.
bool TResultGrid_F::hasRows() const { return QStat()->isOpen() && !QStat()->isEmpty(); }

void TResultGrid_F::SetProgress(const QString& text)
{
    lStating->setText(QStringLiteral("正在统计：") + text);
    lStating->show();
}

// There is no early return on failure: the buttons go grey through hasRows(), the progress text is
// cleared and the busy state ends either way.
bool TResultGrid_F::ShowResult()
{
    const bool opened = QStat()->open(m_decl.sql, m_values);
    if (opened)
        TMVarsGrid::SetFieldFormats(QStat());
    // Fields of the result that are no column of the member (sort keys) stay out of sight.
    for (int c = 0; c < dxDBGrid1->columnCount(); ++c) {
        // The loop reads the grid's columns as they stand after the open. Names are compared
        // without regard to case, since the query and the declaration may spell a field
        // differently.
        const QString field = dxDBGrid1->column(c).fieldName;
        const bool declared = std::any_of(m_decl.columns.begin(), m_decl.columns.end(), [&field](const ResultColumn& d) {
            return d.field.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (!declared && dxDBGrid1->column(c).minWidth != 16)
            TMVarsGrid::SetColVisible(dxDBGrid1, c, false);
    }
    btnSave->setEnabled(hasRows());
    if (btnLink)
        btnLink->setEnabled(hasRows());
    // Called after the standard buttons are set, so an override can rely on their state or change
    // it.
    ResultShown();
    lStating->clear();
    lStating->hide();
    TDBVarProgress::EndBusy();
    return opened;
}

// Only stores the statement; the grid keeps its rows until ShowResult() runs. The declared
// statement is overwritten, so declaration().sql returns the new one as well.
void TResultGrid_F::SetStatement(const QString& sql, const QVariantList& values)
{
    m_decl.sql = sql;
    m_values = values;
}

void TResultGrid_F::GroupBy(const QString& fieldName) { pGroupPanel->GroupBy(fieldName); }

QString TResultGrid_F::ExportFileName() const
{
    return windowTitle() + QStringLiteral("(") + TMVarsFormat::LogDate + QStringLiteral(")");
}

QString TResultGrid_F::ExportSubTitle() const { return TMVarsFormat::LogDate; }

bool TResultGrid_F::writeWorkbook(const QString& file)
{
    return hooks::shared::GridToExcel(ExportGrid(), file, ExportTitle(), ExportSubTitle(), pSubTitle->text(),
                                      pFooter->text());
}

bool TResultGrid_F::SaveToExcel()
{
    const QString file = shared::AskExcelFile(ExportFileName());
    // An empty name ends the command with false before anything is written.
    return !file.isEmpty() && writeWorkbook(file);
}

void TResultGrid_F::PrintResult()
{
    // The work file sits in the data folder; a failed export leaves no file to print.
    const QString file = shared::FreeExcelFile();
    // An older file of the same name would pass the existence test below and be printed in place
    // of the new result.
    QFile::remove(file);
    // Set only while the workbook is written, so the Export overrides can tell a print from a save
    // through isPrinting().
    m_printing = true;
    writeWorkbook(file);
    m_printing = false;
    if (QFile::exists(file))
        outside()->printFile(file);
}

void TResultGrid_F::closeEvent(QCloseEvent* event)
{
    // m_closed is not reset, so a second close event skips both steps. The layout is saved while
    // the query is still open.
    if (!m_closed) {
        m_closed = true;
        if (m_decl.layoutFile)
            TMVarsGrid::SaveGridLayout(dxDBGrid1);
        QStat()->close();
    }
    QWidget::closeEvent(event);
}

// The two dates are compared as text, so both must come in one format: "2-1" and "2-1" print once,
// but "2-1" and "02-01" print as a period.
QString ResultSubTitle(const QString& unitName, const QString& start, const QString& end, const QString& storeName,
                       bool withPeriod)
{
    QString text = QStringLiteral("  单位名称：") + unitName + QStringLiteral("   ");
    if (withPeriod)
        text += QStringLiteral("统计日期：") + start + (start == end ? QString() : QStringLiteral(" 至 ") + end)
            + QStringLiteral("   ");
    return text + (storeName.isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + storeName);
}

QString ResultFooter(const QString& maker, const QString& reportDate)
{
    return QStringLiteral("  制表人：") + maker + QStringLiteral("   制表日期：") + reportDate;
}

} // namespace reports
