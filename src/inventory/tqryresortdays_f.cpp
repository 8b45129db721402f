/*
 * Works out how long stock has been lying, as of a chosen end date, and lists the outcome. The
 * query button first adds the pending condition, then RunStat performs the computation and queries
 * its view only if that finished. The computation reports back through a callback that keeps the
 * window responsive, so the form may be closed, or even destroyed, in the middle of a run. The
 * flags m_running and m_stop, together with a guarded pointer, cover those cases.
 */
#include "inventory/tqryresortdays_f.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "inventory/resortdays.h"

using shared::FieldKind;
using shared::QueryField;

namespace inventory {

namespace {

bool on(const QString& flag) { return flag == QLatin1String("Y"); }

// The fields a condition may name: each must be a column of the stock-in lines' view as well.
const QStringList kConditionFields{"StorePos_Name", "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name",
                                   "Batch_No",      "Valid_Date",           "Create_Date"};

// The fields shown only by their parameters.
QList<QPair<QString, bool>> parameterFields()
{
    return {{QStringLiteral("MidType_Name"), on(SysPara.FourDir)},
            {QStringLiteral("Batch_No"), on(SysPara.ViewBatch_No)},
            {QStringLiteral("Valid_Date"), on(SysPara.ViewValid_Date)},
            {QStringLiteral("Create_Date"), on(SysPara.ViewCreate_Date)}};
}

} // namespace

shared::QueryDeclaration TQryResortDays_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryResortDays_F");
    d.baseSql = QStringLiteral(" select * from V_rResortDays where 1=1 ");
    d.variant = shared::QueryVariant::NoDateRange;
    d.unitFilter = false;  // the computation keeps to the unit
    d.ownRecords = {};
    // Lines with a zero or negative remainder are left out of the result.
    d.fixedFilters = {QStringLiteral(" and Remain_Num>0 "), {}};
    const FieldKind code = FieldKind::Code, real = FieldKind::Real, date = FieldKind::Date, text = FieldKind::Text;
    d.field("StorePos_Name", "仓库", code);
    d.field("Material_ID", "商品编号", text, true, QueryField::Count);
    d.field("Material_Name", "商品名称");
    d.field("Material_Pattern", "规格型号");
    d.field("Remain_Num", "库存数", real, true, QueryField::Sum);
    d.field("SupplierCom_ID", "供应商编号");
    d.field("SupplierCom_Name", "供应商名称");
    d.field("In_Date", "入库日期", date);
    d.field("Resort_Days", "滞留天数", FieldKind::Number);
    d.field("Batch_No", "批号");
    d.field("Valid_Date", "有效期至");
    d.field("Create_Date", "生产日期", date);
    d.field("MaterialBigType_Name", "大类", code);
    d.field("MidType_Name", "中类", code);
    d.field("MaterialTinyType_Name", "小类", code);
    return d;
}

TQryResortDays_F::TQryResortDays_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    for (QLabel* l : Panel1->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("我想查询"))
            l->setText(QStringLiteral("我想统计"));
    lValue->setText(QStringLiteral("统计值"));
    bAppend->setText(QStringLiteral("统计&Q"));
    // No date range: the end date alone, under its own label.
    lEndDate->setText(QStringLiteral("截至日期"));
    lEndDate->setVisible(true);
    eEndDate->setVisible(true);
    lStating = new QLabel(Panel1);
    lStating->setObjectName(QStringLiteral("lStating"));
    lStating->hide();
    commandRow()->addWidget(lStating);

    // The base form's click handler is removed first; otherwise one click would also start its own
    // action beside the computation.
    disconnect(bAppend, &QPushButton::clicked, this, nullptr);
    connect(bAppend, &QPushButton::clicked, this, [this] {
        AddCondition();
        RunStat();
    });
    FormCreate();  // the end date: the business date

    // Every other field is shown but not offered as a condition.
    QStringList offered;
    for (const QueryField& f : declaration().fields)
        if (kConditionFields.contains(f.fieldName))
            offered << f.caption;
    // Runs backwards because each removal shifts the later entries down. Entry 0 is kept whatever
    // its text. The comparison uses captions, so a condition field's caption must be unique among
    // the fields.
    for (int i = eField->count() - 1; i > 0; --i)
        if (!offered.contains(eField->itemText(i)))
            eField->removeItem(i);
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("StorePos_Name")), true, false);
}

void TQryResortDays_F::ApplyFieldVisibility()
{
    for (const auto& [field, shown] : parameterFields())
        if (!shown)
            hideField(field);
}

void TQryResortDays_F::ApplyColumnVisibility()
{
    for (const auto& [field, shown] : parameterFields())
        if (!shown)
            hideColumn(field);
}

bool TQryResortDays_F::RunStat()
{
    // Events are processed during a run, so a second call can arrive before the first has ended;
    // it is refused here.
    if (m_running || !bAppend->isEnabled())
        return false;
    m_running = true;
    m_stop = false;
    bAppend->setEnabled(false);
    // Becomes null if the form is destroyed during the run, which a plain this pointer could not
    // show.
    QPointer<TQryResortDays_F> self(this);
    const ResortDaysResult result =
        ComputeResortDays(eEndDate->date(), conditions(), [self](int percent, const QString& status) {
            // The pointer is tested before m_stop, since the flag lives in the form. Returning
            // false asks the computation to stop.
            if (!self || self->m_stop)
                return false;
            TDBVarProgress::SetBusyPos(percent);
            if (!status.isEmpty()) {
                self->lStating->setText(status);
                self->lStating->show();
            }
            // The window may be closed meanwhile: the run then stops here.
            QApplication::processEvents();
            // Tested again because processEvents may just have delivered a close or destroyed the
            // form.
            return self && !self->m_stop;
        });
    // Once the form is gone, no member may be touched, so this return comes before any further use
    // of one.
    if (!self)
        return false;
    bool ok = false;
    // A close can also arrive during the last callback, so a finished computation alone is not
    // enough to start the query.
    if (result == ResortDaysResult::Done && !m_stop) {
        ok = RunQuery();
        if (ok) {
            TMVarsGrid::SetFieldFormats(query());
            const bool rows = !query()->isEmpty();
            item(QStringLiteral("NSaveExcel")).setEnabled(rows);
            item(QStringLiteral("NPrint")).setEnabled(rows);
        }
    }
    // Reached after success, failure and a stop alike, so the button and the running flag are
    // restored in each case while the form exists.
    TDBVarProgress::EndBusy();
    bAppend->setEnabled(true);
    lStating->hide();
    m_running = false;
    return ok;
}

void TQryResortDays_F::closeEvent(QCloseEvent* event)
{
    // Only raises the flag; a run in progress sees it at its next check in the callback and ends
    // itself.
    m_stop = true;
    TQueryForm::closeEvent(event);
}

} // namespace inventory
