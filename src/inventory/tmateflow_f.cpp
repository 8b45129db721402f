#include "inventory/tmateflow_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"

namespace inventory {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

// The month as the sheet writes it: two digits.
class MonthBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override { return FlowMonthText(QString::number(value)); }
};

const QColor kNavy(0, 0, 128);

QDate inputDate()
{
    const QDate d = QDate::fromString(TMVarsFormat::SysDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::currentDate();
}

} // namespace

TMateFlow_F::TMateFlow_F(QWidget* parent)
    : TDocEntryForm(
          [] {
              shared::DocEntryDeclaration d;
              d.formClass = QStringLiteral("TMateFlow_F");
              d.openKey = QStringLiteral("MateFlow_F");
              d.iniSection = QStringLiteral("MateFlow");
              d.copyPreviousLine = false;
              d.remainPicker = false;
              d.pasteItem = false;
              return d;
          }(),
          parent)
{
    setWindowTitle(QStringLiteral("商品流向"));
    FormBuilder h(pHead, headGrid());
    eYear = h.make<QSpinBox>("eYear");
    eYear->setRange(1990, 2200);
    headGrid()->addWidget(h.label("lYear", QStringLiteral("年度")), 0, 0);
    headGrid()->addWidget(eYear, 0, 1);
    eMonth = h.make<MonthBox>("eMonth");
    eMonth->setRange(1, 12);
    headGrid()->addWidget(h.label("lMonth", QStringLiteral("月份")), 0, 2);
    headGrid()->addWidget(eMonth, 0, 3);
    headGrid()->setColumnStretch(4, 1);
    eYear->setValue(TMVarsFormat::YearText(TMVarsFormat::LogDateValue).toInt());
    eMonth->setValue(TMVarsFormat::MonthText(TMVarsFormat::LogDateValue).toInt());
    for (QSpinBox* box : {eYear, eMonth})
        box->installEventFilter(this);

    eNumSum = AddTotalBox("eNumSum", "lNumSum", QStringLiteral("总数量"), 0);
    eSum_Amt = AddTotalBox("eSum_Amt", "lSum_Amt", QStringLiteral("金额合计"), 2);
    bottomGrid()->setColumnStretch(4, 1);

    // The tool bar: the flow query in the query button's place, the status update after it.
    btnBill->setVisible(false);
    btnCacu->setVisible(false);
    btnQry->setText(QStringLiteral("查询/修改&F"));
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    btnUpdate = new QPushButton(QStringLiteral("更新状态&U"), Panel1);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnUpdate->setFocusPolicy(Qt::TabFocus);
    SetControlTag(btnUpdate, -1);
    bar->insertWidget(bar->indexOf(btnQry) + 1, btnUpdate);
    disconnect(btnAdd, &QPushButton::clicked, nullptr, nullptr);
    connect(btnAdd, &QPushButton::clicked, this, &TMateFlow_F::btnAddClickFlow);
    connect(btnUpdate, &QPushButton::clicked, this, &TMateFlow_F::btnUpdateClick);

    // Rows are neither inserted nor deleted by hand; the grid menu keeps the row commands only.
    for (QAction* a : PopupMenu1->actions()) {
        const QString n = a->menu() ? a->menu()->objectName() : a->objectName();
        if (n != QLatin1String("NLoc") && n != QLatin1String("NInsert") && n != QLatin1String("NDelete"))
            PopupMenu1->removeAction(a);
    }

    FormCreate();
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(140);
    StringGrid1->verticalHeader()->setSectionsMovable(true);
    for (QPushButton* hidden : {btnInsert, btnDelete})
        hidden->setVisible(false);
}

QList<LineColumn> TMateFlow_F::LineColumns() const
{
    const QString goods = SysPara.GoodsTitle;
    const auto never = [] { return false; };
    return {
        {LineRole::ClientId, QStringLiteral("客户编号"), QString(), QStringLiteral("Client_ID"), CellAlign::Left, kNavy, never},
        {LineRole::ClientName, QStringLiteral("客户名称"), QString(), QStringLiteral("Client_Name"), CellAlign::Left, kNavy},
        {LineRole::GoodsId, goods + QStringLiteral("编号"), QString(), QStringLiteral("Material_ID"), CellAlign::Left, kNavy,
         never},
        {LineRole::GoodsName, QStringLiteral("  ") + goods + QStringLiteral("名称  "), QString(),
         QStringLiteral("Material_Name"), CellAlign::Left, kNavy},
        {LineRole::Unit, QStringLiteral("单位"), QString(), QStringLiteral("MaterialUnit_Name"), CellAlign::Left, kNavy},
        {LineRole::Pattern, QStringLiteral("  规格  "), QString(), QStringLiteral("Material_Pattern"), CellAlign::Left, kNavy},
        {LineRole::FlowDest, FlowDestTitle(), QString(), QStringLiteral("Flow_Dest"), CellAlign::Left, kNavy},
        {LineRole::FlowDates, QStringLiteral("         日期(数量)         "), QString(), QStringLiteral("NumOfDate")},
        {LineRole::Num, QStringLiteral("   数量   "), QString(), QStringLiteral("Flow_Num"), CellAlign::Right},
        {LineRole::UnitPrice, FlowFeeTitle(), QString(), QStringLiteral("Flow_Fee"), CellAlign::Right, kNavy},
        {LineRole::Amt, QStringLiteral("  金额  "), QString(), QStringLiteral("Flow_Amt"), CellAlign::Right, kNavy},
        {LineRole::DutyMan, QStringLiteral("负责人"), QString(), QStringLiteral("Duty_Man"), CellAlign::Left, kNavy},
        {LineRole::FlowStatus, QStringLiteral("状态"), QString(), QStringLiteral("Flow_Status"), CellAlign::Left, Qt::red},
        {LineRole::RowRemark, QStringLiteral("备注"), QString(), QStringLiteral("Remark")},
    };
}

// ---- the sheet as data ----

inventory::FlowMonth TMateFlow_F::Month() const { return {TDBVarUnit::CurComUnit_ID, eYear->value(), eMonth->value()}; }

QList<FlowRow> TMateFlow_F::Rows() const
{
    QList<FlowRow> rows;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        FlowRow f;
        f.clientId = cell(LineRole::ClientId, r);
        f.clientName = cell(LineRole::ClientName, r);
        f.goodsId = cell(LineRole::GoodsId, r);
        f.goodsName = cell(LineRole::GoodsName, r);
        f.unit = cell(LineRole::Unit, r);
        f.pattern = cell(LineRole::Pattern, r);
        f.dest = cell(LineRole::FlowDest, r);
        f.dates = cell(LineRole::FlowDates, r);
        f.num = cell(LineRole::Num, r);
        f.fee = cell(LineRole::UnitPrice, r);
        f.amt = cell(LineRole::Amt, r);
        f.dutyMan = cell(LineRole::DutyMan, r);
        f.status = cell(LineRole::FlowStatus, r);
        f.remark = cell(LineRole::RowRemark, r);
        rows << f;
    }
    return rows;
}

void TMateFlow_F::ShowRows(const QList<FlowRow>& rows)
{
    const QSignalBlocker quiet(StringGrid1);
    if (!rows.isEmpty())
        StringGrid1->setRowCount(int(rows.size()) + 1);
    applyCellLook(1);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        const FlowRow& f = rows[i];
        setCell(LineRole::ClientId, r, f.clientId);
        setCell(LineRole::ClientName, r, f.clientName);
        setCell(LineRole::GoodsId, r, f.goodsId);
        setCell(LineRole::GoodsName, r, f.goodsName);
        setCell(LineRole::Unit, r, f.unit);
        setCell(LineRole::Pattern, r, f.pattern);
        setCell(LineRole::FlowDest, r, f.dest);
        setCell(LineRole::FlowDates, r, f.dates);
        setCell(LineRole::Num, r, f.num);
        setCell(LineRole::UnitPrice, r, f.fee);
        setCell(LineRole::Amt, r, f.amt);
        setCell(LineRole::DutyMan, r, f.dutyMan);
        setCell(LineRole::FlowStatus, r, f.status);
        setCell(LineRole::RowRemark, r, f.remark);
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
}

// ---- new sheet ----

void TMateFlow_F::btnAddClickFlow()
{
    const PickedRow picked = shared::PickMateGroupName(QString(), QString());
    const QString group = picked.text("MateGroup_Name");
    if (group.isEmpty())
        return;
    m_group = group;
    btnAddClick();
}

void TMateFlow_F::StartNewLines()
{
    SetupLineGrid();
    FillFromGroup(m_group);
    btnOK->setEnabled(true);
    btnLoc->setEnabled(true);
    StringGrid1->setFocus();
    setCurrent(LineRole::FlowDates, 1);
}

bool TMateFlow_F::FillFromGroup(const QString& groupName)
{
    QList<FlowRow> rows;
    if (!ReadGroupRows(groupName, rows))
        return false;
    ShowRows(rows);
    lSelID->setText(QStringLiteral("共计：") + QString::number(rows.size()) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    return true;
}

// ---- totals and checks ----

bool TMateFlow_F::RecalcTotals()
{
    btnLoc->setEnabled(true);
    QList<FlowRow> rows = Rows();
    const FlowTotals t = RecalcFlowRows(rows);
    if (t.badRow >= 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
        return false;
    }
    {
        const QSignalBlocker quiet(StringGrid1);
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].goodsName.trimmed().isEmpty())
                setCell(LineRole::Amt, i + 1, rows[i].amt);
    }
    eSum_Amt->setText(TMVarsFormat::FormatAmt(t.amt));
    eNumSum->setText(TMVarsFormat::FormatNum(t.num));
    return true;
}

shared::LineRole TMateFlow_F::roleOfField(FlowField field) const
{
    switch (field) {
    case FlowField::Dest:
        return LineRole::FlowDest;
    case FlowField::Dates:
        return LineRole::FlowDates;
    case FlowField::DutyMan:
        return LineRole::DutyMan;
    case FlowField::Remark:
        return LineRole::RowRemark;
    case FlowField::Num:
        break;
    }
    return LineRole::Num;
}

bool TMateFlow_F::CheckInput()
{
    QList<FlowRow> rows = Rows();
    FlowTitles titles;
    titles.dest = FlowDestTitle();
    if (const std::optional<FlowRefusal> r = ValidateFlowRows(rows, titles)) {
        ReportFault(this, CellFault(MsgKind::Warning, r->text, r->index + 1, col(roleOfField(r->field))),
                    [this](int row, int c) { focusFaultCell(row, c); });
        return true;
    }
    {
        const QSignalBlocker quiet(StringGrid1);
        for (int i = 0; i < rows.size(); ++i) {
            setCell(LineRole::Num, i + 1, rows[i].num);
            setCell(LineRole::UnitPrice, i + 1, rows[i].fee);
            setCell(LineRole::Amt, i + 1, rows[i].amt);
        }
    }
    // One sheet per unit and month: a new sheet, or a sheet moved to another month, needs the
    // month free.
    const inventory::FlowMonth m = Month();
    const bool moved = Mode == u'E' && m.period() != FlowMonth;
    if (Mode == u'A' || moved) {
        const int n = MonthRowCount(m);
        if (n < 0)
            return true;
        if (n != 0) {
            ReportFault(this, ControlFault(MsgKind::Warning,
                                           moved ? QStringLiteral("此年月已存在，不能覆盖此年月的数据！")
                                                 : QStringLiteral("此年月已存在！"),
                                           eMonth->objectName()));
            return true;
        }
    }
    return false;
}

// ---- saving ----

bool TMateFlow_F::saveMonth()
{
    // The month checked before the save is checked again inside it, where no other sheet can start.
    const inventory::FlowMonth m = Month();
    QString taken;
    if (Mode == u'A')
        taken = QStringLiteral("此年月已存在！");
    else if (m.period() != FlowMonth)
        taken = QStringLiteral("此年月已存在，不能覆盖此年月的数据！");
    return SaveFlowMonth(m, Rows(), CurOperator.Operator_Name, inputDate(), taken).ok;
}

bool TMateFlow_F::SaveNew(QString& /*newNo*/) { return saveMonth(); }

bool TMateFlow_F::SaveModified() { return saveMonth(); }

// ---- reading ----

bool TMateFlow_F::LoadMonth(const QString& kind)
{
    QList<FlowRow> rows;
    if (!ReadMonthRows(Month(), rows))
        return false;
    if (rows.isEmpty())
        return true;
    if (kind == QLatin1String("A")) {
        ShowRows(rows);
    } else {
        const QSignalBlocker quiet(StringGrid1);
        for (int i = 0; i < rows.size() && i + 1 < StringGrid1->rowCount(); ++i)
            setCell(LineRole::FlowStatus, i + 1, rows[i].status);
    }
    StringGrid1->setColumnHidden(col(LineRole::ClientId), true);
    return true;
}

bool TMateFlow_F::LoadReopened(const QString& year, const QString& month, const QString& mode)
{
    Reopened = true;
    eYear->setValue(year.toInt());
    eMonth->setValue(month.toInt());
    FlowMonth = year.trimmed() + QLatin1Char('-') + FlowMonthText(month);
    LoadMonth(QStringLiteral("A"));
    RecalcTotals();
    // The row buttons stay hidden in every mode.
    for (QPushButton* hidden : {btnInsert, btnDelete})
        hidden->setVisible(false);
    if (mode != QLatin1String("E"))
        StringGrid1->setToolTip(QString());
    setModified(false);
    return true;
}

// ---- status ----

void TMateFlow_F::btnUpdateClick()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要更新状态吗？\r\n注：该商品对应负责人下个月有业务的设置为Y ")) != IDYES)
        return;
    if (!UpdateFlowStatus(Month(), Rows()))
        return;
    LoadMonth(QStringLiteral("S"));
    TDBVarUnit::DocSaved = true;
    StatusUpdated = true;
    setModified(true);
}

// ---- cells and keys ----

bool TMateFlow_F::CellSelectable(int column, int row) const
{
    if (column < 1 || row < 1 || windowTitle().contains(QStringLiteral("浏览")))
        return false;
    switch (roleOf(column)) {
    case LineRole::FlowDest:
    case LineRole::FlowDates:
    case LineRole::Num:
    case LineRole::DutyMan:
    case LineRole::RowRemark:
        return true;
    default:
        return false;
    }
}

bool TMateFlow_F::KeyAccepted(int column, int /*row*/, QChar key, const QString& text) const
{
    switch (roleOf(column)) {
    case LineRole::Num:
        return !TMVarsFormat::IsBadNumKey(key, text);
    case LineRole::FlowDest:
    case LineRole::FlowDates:
    case LineRole::DutyMan:
    case LineRole::RowRemark:
        return true;
    default:
        return false;
    }
}

void TMateFlow_F::CellEnter(int column, int row)
{
    if (roleOf(column) == LineRole::FlowDates) {
        setCurrent(LineRole::Num, row);
        return;
    }
    setCurrent(LineRole::FlowDates, qMin(row + 1, StringGrid1->rowCount() - 1));
}

void TMateFlow_F::GridKeyUp(QKeyEvent* /*event*/)
{
    TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsId), QLatin1Char('M'));
    RecalcTotals();
}

bool TMateFlow_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == StringGrid1) {
            // No row is inserted or deleted by hand.
            if ((k->modifiers() & Qt::AltModifier) && (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Delete))
                return true;
            if (k->key() == Qt::Key_F5) {
                if (btnOK->isEnabled() && btnOK->isVisible())
                    btnOKClick();
                return true;
            }
        } else if (watched == eYear && enter) {
            eMonth->setFocus();
            return true;
        } else if (watched == eMonth && enter) {
            StringGrid1->setFocus();
            setCurrent(LineRole::FlowDates, 1);
            return true;
        }
    }
    return TDocEntryForm::eventFilter(watched, event);
}

// ---- commands ----

void TMateFlow_F::OpenLineQuery() { shared::OpenMateFlowQry(this); }

void TMateFlow_F::btnHelpClick()
{
    TMVarsMsg::ShowHelp(QStringLiteral("录入新数据时，请先点击 新建 按钮！\r\nF5：              保存\r\n") + QStringLiteral("\r\n"));
}

void TMateFlow_F::closeEvent(QCloseEvent* event)
{
    TDocEntryForm::closeEvent(event);
    // A status update has written already: the caller reads again whatever the answer was.
    if (event->isAccepted() && StatusUpdated)
        TDBVarUnit::DocSaved = true;
}

} // namespace inventory
