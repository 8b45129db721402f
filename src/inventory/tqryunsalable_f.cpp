#include "inventory/tqryunsalable_f.h"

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
#include "core/tsyspara.h"
#include "inventory/unsalable.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"
#include "shared/query/tqueryform.h"
#include "shared/tools/excelexport.h"

namespace inventory {

namespace {

struct UnSalableColumn {
    const char* field;
    QString caption;
    TDataGrid::SummaryKind footer = TDataGrid::NoSummary;
};

QList<UnSalableColumn> unSalableColumns()
{
    const QString goods = SysPara.GoodsTitle;
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {
        {"In_Date", s("入库日期"), TDataGrid::CountSummary},
        {"Material_ID", goods + s("号")},
        {"Material_Name", goods + s("名称")},
        {"Gen_Name", SysPara.EditionNo == '5' ? s("商品名") : s("通用名")},
        {"Material_Pattern", s("规格型号")},
        {"MaterialUnit_Name", s("单位")},
        {"Remain_Num", s("库存数量"), TDataGrid::SumSummary},
        {"Sale_Num", s("销售数量"), TDataGrid::SumSummary},
        {"Sale_Percent", s("销售占库存%")},
        {"Create_Addr", SysPara.OriginTitle},
        {"SupplierCom_Name", s("供应商")},
        {"Batch_No", s("批号")},
        {"Valid_Date", s("有效期")},
        {"Create_Date", s("生产日期")},
        {"StorePos_Name", s("仓库")},
        {"MaterialBigType_Name", s("大类")},
    };
}

int thresholdOf(const QString& fileName, int fallback)
{
    bool ok = false;
    const int value = TMVarsFiles::ReadFirstLine(fileName).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QSpinBox* thresholdBox(QWidget* parent, const char* name, int maximum, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

} // namespace

QString TQryUnSalable_F::MaxDaysFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("UnSaleMaxDays.emd")); }
QString TQryUnSalable_F::MinPercentFile()
{
    return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("UnSaleMinPercent.emd"));
}

TQryUnSalable_F::TQryUnSalable_F(QWidget* parent) : QWidget(parent)
{
    // The class name, as the launchers and the open-window checks know it.
    setObjectName(QStringLiteral("TQryUnSalable_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("滞销") + SysPara.GoodsTitle + QStringLiteral("预警")
                                                       : TMVarsForms::NewFormTitle);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    eMaxDays = thresholdBox(panel, "eMaxDays", 10000, thresholdOf(MaxDaysFile(), 30));
    eMinPercent = thresholdBox(panel, "eMinPercent", 100, thresholdOf(MinPercentFile(), 5));
    btnOK = new QPushButton(QStringLiteral("查询&Q"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnSave = new QPushButton(QStringLiteral("存成EXCEL &A"), panel);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setEnabled(false);
    btnExit = new QPushButton(QStringLiteral("返回&X"), panel);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    lStating = new QLabel(panel);
    lStating->setObjectName(QStringLiteral("lStating"));
    lStating->hide();
    row->addWidget(new QLabel(QStringLiteral("滞销定义，在"), panel));
    row->addWidget(eMaxDays);
    row->addWidget(new QLabel(QStringLiteral("天内，销量小于库存的"), panel));
    row->addWidget(eMinPercent);
    row->addWidget(new QLabel(QStringLiteral("％"), panel));
    row->addWidget(btnOK);
    row->addWidget(btnSave);
    row->addWidget(btnExit);
    row->addWidget(lStating, 1);

    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    for (const UnSalableColumn& c : unSalableColumns()) {
        const int i = dxDBGrid1->addColumn(QString::fromLatin1(c.field), c.caption);
        if (c.footer != TDataGrid::NoSummary)
            dxDBGrid1->setColumnFooter(i, c.footer);
    }
    TMVarsGrid::SetGridNumFormats(dxDBGrid1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    outer->addWidget(dxDBGrid1, 1);
    buildGridMenu();
    showResultState();

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { saveToExcel(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

TQueryModel* TQryUnSalable_F::query() const { return dxDBGrid1->model(); }

QAction* TQryUnSalable_F::item(const char* name) const { return pmdxGrid->findChild<QAction*>(QString::fromLatin1(name)); }

void TQryUnSalable_F::buildGridMenu()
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
    shared::AddQueryItem(this, pmdxGrid, "NLatestStock", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3), [this] {
        if (shared::HasFocusedRow(dxDBGrid1))
            shared::ShowLatestStock(shared::FocusedText(dxDBGrid1, "Material_ID"),
                                    shared::FocusedText(dxDBGrid1, "Material_Name")
                                        + shared::FocusedText(dxDBGrid1, "Material_Pattern"));
    });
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
    connect(search.at(1), &QAction::triggered, search.at(2), [only = search.at(2)] { only->setEnabled(true); });
    pmdxGrid->addSeparator();
    shared::AddQueryItem(this, pmdxGrid, "NSaveExcel", QStringLiteral("存成 EXCEL 文件"), QKeySequence(Qt::CTRL | Qt::Key_S),
                         [this] { saveToExcel(); });
    pmdxGrid->addSeparator();
    shared::AddQueryItem(this, pmdxGrid, "NPrint", QStringLiteral("打印"), QKeySequence(Qt::CTRL | Qt::Key_P),
                         [this] { shared::PrintGridFile(dxDBGrid1); });

    QTableView* view = dxDBGrid1->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { pmdxGrid->popup(view->viewport()->mapToGlobal(at)); });
}

// The export commands follow the list: only a list with rows is written.
void TQryUnSalable_F::showResultState()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    btnSave->setEnabled(rows);
    item("NSaveExcel")->setEnabled(rows);
    item("NPrint")->setEnabled(rows);
}

void TQryUnSalable_F::saveToExcel()
{
    if (!btnSave->isEnabled())
        return;
    const QString file = shared::AskExcelFile(windowTitle() + TMVarsFormat::LogDate);
    if (file.isEmpty())
        return;
    hooks::shared::GridToExcel(dxDBGrid1, file, TMVarsForms::CurFuncCaption,
                               QStringLiteral("滞销定义，在") + QString::number(eMaxDays->value())
                                   + QStringLiteral("天内，销量小于库存的") + QString::number(eMinPercent->value())
                                   + QStringLiteral("%"),
                               QString(), QStringLiteral("    表格结束"));
}

bool TQryUnSalable_F::btnOKClick()
{
    if (!btnOK->isEnabled() || m_running)
        return false;
    m_running = true;
    m_stop = false;
    btnOK->setEnabled(false);
    const int days = eMaxDays->value();
    const int percent = eMinPercent->value();
    const QDate date = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    const QString status = QStringLiteral("正在查询：") + SysPara.GoodsTitle + QStringLiteral("编号");
    QPointer<TQryUnSalable_F> self(this);
    const UnSalableResult r = ComputeUnSalable(days, percent, date, [self, status](int position, const QString& goods) {
        if (!self || self->m_stop)
            return false;
        TDBVarProgress::SetBusyPos(position);
        self->lStating->setText(status + goods);
        self->lStating->show();
        // The operator may close the window meanwhile: the run then stops here.
        QApplication::processEvents();
        return self && !self->m_stop;
    });
    TDBVarProgress::EndBusy();
    if (!self)
        return false;
    bool listed = false;
    if (r.outcome == UnSalableOutcome::Done && !m_stop) {
        const shared::SqlTerm list = UnSalableListSql(percent);
        if (query()->open(list.sql, list.values)) {
            TMVarsGrid::SetFieldFormats(query());
            const int col = query()->fieldIndex(QStringLiteral("Sale_Percent"));
            if (col >= 0)
                query()->setDisplayFormat(col, QStringLiteral("0.00"));
            listed = true;
        }
    }
    showResultState();
    btnOK->setEnabled(true);
    lStating->hide();
    m_running = false;
    if (m_closeAfterRun)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return listed;
}

void TQryUnSalable_F::ApplyColumnVisibility()
{
    auto hide = [this](const char* field, bool shown) {
        if (!shown)
            TMVarsGrid::SetMaskColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QString::fromLatin1(field)), false);
    };
    auto on = [](const QString& v) { return v == QLatin1String("Y"); };
    const char edition = SysPara.EditionNo;
    hide("Gen_Name", edition == '1' || edition == '3' || edition == '5');
    hide("Batch_No", on(SysPara.ViewBatch_No));
    hide("Valid_Date", on(SysPara.ViewValid_Date));
    hide("Create_Date", on(SysPara.ViewCreate_Date));
    hide("Create_Addr", on(SysPara.ViewCreate_Addr));
}

void TQryUnSalable_F::closeEvent(QCloseEvent* event)
{
    // A running computation is stopped first; the window closes once it has unwound.
    if (m_running) {
        m_stop = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        TMVarsFiles::WriteTextFile(QString::number(eMaxDays->value()), MaxDaysFile());
        TMVarsFiles::WriteTextFile(QString::number(eMinPercent->value()), MinPercentFile());
        TMVarsGrid::SaveGridLayout(dxDBGrid1);
        query()->close();
        TDBVarOpLog::CloseFuncCaption();
    }
    QWidget::closeEvent(event);
}

void TQryUnSalable_F::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TQryUnSalable_F::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TDBVarOpLog::SetFuncCaption(windowTitle());
}

} // namespace inventory
