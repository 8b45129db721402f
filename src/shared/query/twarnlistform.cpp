/*
 * Builds a query window from a declaration, with spin boxes, a result grid and a context menu, and
 * runs the subclass's RunWarn on request. Control goes from btnOKClick into RunWarn, which can
 * open its list through OpenResult and let events in through Progress; showResultState then sets
 * the export and print commands from the grid's model. The flags m_running, m_stop and
 * m_closeAfterRun link closeEvent with a run in progress, so that a close request becomes a stop
 * and is repeated later.
 */
#include "shared/query/twarnlistform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/funccaption.h"
#include "core/grid/gridmenu.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/setup.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "shared/query/querycommands.h"
#include "shared/tools/excelexport.h"

namespace shared {

// The build order matters: buildGrid adds to the layout that buildBar creates, buildMenu attaches
// its items to the grid, and showResultState looks up menu items by name. The argument has been
// moved from, so the body reads m_decl only.
TWarnListForm::TWarnListForm(WarnListDeclaration declaration, QWidget* parent)
    : QWidget(parent), m_decl(std::move(declaration))
{
    setObjectName(m_decl.formClass);
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? m_decl.caption : TMVarsForms::NewFormTitle);
    buildBar();
    buildGrid();
    buildMenu();
    showResultState();
    new FuncCaptionFollower(this);
}

TWarnListForm::~TWarnListForm() = default;

QString TWarnListForm::SettingFile(const char* name)
{
    return TMVarsFiles::JoinPath(Setup.AppPath, QString::fromLatin1(name));
}

// With maximum 100 and fallback 30, a file holding "45" gives 45, while "250", "-1", "abc" and an
// empty line all give 30.
int TWarnListForm::ReadSetting(const char* name, int maximum, int fallback)
{
    bool ok = false;
    const int value = TMVarsFiles::ReadFirstLine(SettingFile(name)).trimmed().toInt(&ok);
    return ok && value >= 0 && value <= maximum ? value : fallback;
}

void TWarnListForm::buildBar()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    auto label = [panel, row](const QString& text) {
        if (!text.isEmpty())
            row->addWidget(new QLabel(text, panel));
    };
    for (const WarnParam& p : m_decl.params) {
        auto* box = new QSpinBox(panel);
        box->setObjectName(QString::fromLatin1(p.name));
        // The range is set before the value because a new QSpinBox ends at 99 and would cut a
        // stored 180 down to 99.
        box->setRange(0, p.maximum);
        box->setValue(ReadSetting(p.file, p.maximum, p.fallback));
        m_params.append(box);
        label(p.before);
        row->addWidget(box);
        label(p.after);
    }
    auto button = [panel, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    btnOK = button("btnOK", QStringLiteral("查询&Q"));
    btnSave = button("btnSave", QStringLiteral("存成EXCEL &A"));
    btnExit = button("btnExit", QStringLiteral("返回&X"));
    lStating = new QLabel(panel);
    lStating->setObjectName(QStringLiteral("lStating"));
    lStating->hide();
    row->addWidget(lStating, 1);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { saveToExcel(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
}

void TWarnListForm::buildGrid()
{
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    for (const QueryField& f : m_decl.columns) {
        const int c = dxDBGrid1->addColumn(f.fieldName, f.caption, f.width);
        if (f.footer != QueryField::NoFooter)
            dxDBGrid1->setColumnFooter(c, f.footer == QueryField::Sum ? TDataGrid::SumSummary : TDataGrid::CountSummary);
    }
    TMVarsGrid::SetGridNumFormats(dxDBGrid1);
    // The cast relies on buildBar having installed a QVBoxLayout. Stretch 1 gives the grid the
    // height that the bar leaves.
    static_cast<QVBoxLayout*>(layout())->addWidget(dxDBGrid1, 1);
}

void TWarnListForm::buildMenu()
{
    pmdxGrid = new QMenu(this);
    pmdxGrid->setObjectName(QStringLiteral("pmdxGrid"));
    // Shortcuts work from every control of the window.
    auto key = [this](QAction* a, const QKeySequence& k) {
        a->setShortcut(k);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    };
    auto grid = [this](const QStringList& names) { return AddGridMenuItems(dxDBGrid1, pmdxGrid, names); };
    // The returned actions are picked by position below, so the order of the names and the at()
    // indexes must change together.
    const QList<QAction*> columns = grid({QStringLiteral("NColumnSet"), QStringLiteral("NHideField"), QStringLiteral("NViewAllField")});
    key(columns.at(0), QKeySequence(Qt::CTRL | Qt::Key_L));
    key(columns.at(1), QKeySequence(Qt::CTRL | Qt::Key_H));
    key(columns.at(2), QKeySequence(Qt::CTRL | Qt::Key_Z));
    pmdxGrid->addSeparator();
    const QList<QAction*> search =
        grid({QStringLiteral("NSearchSel"), QStringLiteral("NFixCol"), QStringLiteral("NViewFixCol"), QStringLiteral("NSearchNotSel")});
    key(search.at(1), QKeySequence(Qt::CTRL | Qt::Key_F));
    key(search.at(2), QKeySequence(Qt::CTRL | Qt::Key_V));
    // Nothing is locked yet.
    search.at(2)->setEnabled(false);
    // The first use of NFixCol enables NViewFixCol, and nothing in this class disables it again.
    connect(search.at(1), &QAction::triggered, search.at(2), [only = search.at(2)] { only->setEnabled(true); });
    pmdxGrid->addSeparator();
    AddQueryItem(this, pmdxGrid, "NSaveExcel", QStringLiteral("存成 EXCEL 文件"), QKeySequence(Qt::CTRL | Qt::Key_S),
                 [this] { saveToExcel(); });
    pmdxGrid->addSeparator();
    AddQueryItem(this, pmdxGrid, "NPrint", QStringLiteral("打印"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (btnSave->isEnabled())
            PrintGridFile(dxDBGrid1, ExportInfo());
    });

    QTableView* view = dxDBGrid1->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { pmdxGrid->popup(view->viewport()->mapToGlobal(at)); });
}

// The current first action is fetched before the new one is appended; in an empty menu it is null,
// and insertAction then appends. Each call puts its item at the very top, so adding A and then B
// gives the order B, A.
QAction* TWarnListForm::AddLeadingItem(const char* name, const QString& caption, const QKeySequence& key,
                                       std::function<void()> run)
{
    QAction* first = pmdxGrid->actions().value(0);
    QAction* a = AddQueryItem(this, pmdxGrid, name, caption, key, std::move(run));
    pmdxGrid->removeAction(a);
    pmdxGrid->insertAction(first, a);
    return a;
}

TQueryModel* TWarnListForm::query() const { return dxDBGrid1->model(); }

QSpinBox* TWarnListForm::param(const char* name) const
{
    for (QSpinBox* box : m_params)
        if (box->objectName() == QLatin1String(name))
            return box;
    return nullptr;
}

// The export commands follow the list: only a list with rows is written.
void TWarnListForm::showResultState()
{
    // The model is asked rather than RunWarn's result, so a stopped run that has already opened a
    // list with rows can still be exported.
    const bool rows = query()->isOpen() && !query()->isEmpty();
    btnSave->setEnabled(rows);
    NamedItem(this, "NSaveExcel")->setEnabled(rows);
    NamedItem(this, "NPrint")->setEnabled(rows);
}

void TWarnListForm::saveToExcel()
{
    if (!btnSave->isEnabled())
        return;
    const QString file = AskExcelFile(windowTitle() + TMVarsFormat::LogDate);
    if (file.isEmpty())
        return;
    hooks::shared::GridToExcel(dxDBGrid1, file, TMVarsForms::CurFuncCaption, ExportSubTitle(), ExportInfo(),
                               QStringLiteral("    表格结束"));
}

bool TWarnListForm::Progress(int position, const QString& text)
{
    // Once a stop is requested, further calls return at once without letting events in, so RunWarn
    // can unwind.
    if (m_stop)
        return false;
    TDBVarProgress::SetBusyPos(position);
    if (!text.isEmpty())
        lStating->setText(text);
    lStating->setVisible(!lStating->text().isEmpty());
    // The events handled here may delete the window, so the guarded pointer is tested before
    // m_stop is read. After a false result RunWarn must return without using members, as they may
    // be gone.
    QPointer<TWarnListForm> self(this);
    QApplication::processEvents();
    return self && !m_stop;
}

bool TWarnListForm::OpenResult(const SqlTerm& list)
{
    // A failed read has been shown and logged by the model.
    if (!query()->open(list.sql, list.values))
        return false;
    TMVarsGrid::SetFieldFormats(query());
    return true;
}

bool TWarnListForm::btnOKClick()
{
    if (!btnOK->isEnabled() || m_running)
        return false;
    // Set before RunWarn can let events in, so that a second call returns false and closeEvent
    // sees the run.
    m_running = true;
    m_stop = false;
    btnOK->setEnabled(false);
    lStating->setText(m_decl.stating);
    lStating->setVisible(!m_decl.stating.isEmpty());
    TDBVarProgress::StepBusy(20);
    QPointer<TWarnListForm> self(this);
    const bool listed = RunWarn();
    // The busy bar is not part of the window, so it is ended even when the window was deleted
    // during the run; members are touched only after the check that follows.
    TDBVarProgress::EndBusy();
    if (!self)
        return false;
    showResultState();
    btnOK->setEnabled(true);
    lStating->hide();
    m_running = false;
    // m_running is already false, so this second close is accepted. Queuing it lets the function
    // return its result before the window closes.
    if (m_closeAfterRun)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return listed && !m_stop;
}

void TWarnListForm::closeEvent(QCloseEvent* event)
{
    // A running read is stopped first; the window closes once it has unwound.
    if (m_running) {
        m_stop = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    // A window can receive more than one close event; the flag keeps the saving and the closing of
    // the caption to the first accepted one.
    if (!m_closed) {
        m_closed = true;
        // buildBar filled m_params in one pass over m_decl.params, so index i means the same
        // parameter in both lists.
        for (int i = 0; i < m_params.size(); ++i)
            TMVarsFiles::WriteTextFile(QString::number(m_params[i]->value()), SettingFile(m_decl.params[i].file));
        TMVarsGrid::SaveGridLayout(dxDBGrid1);
        query()->close();
        TDBVarOpLog::CloseFuncCaption();
    }
    QWidget::closeEvent(event);
}

} // namespace shared
