/*
 * Shows goods that sell too slowly against their stock. The two threshold boxes feed the
 * computation, which refills a work table, and the list is then read from that table with the same
 * percentage, so the computation has to finish before the list is opened. The declaration names
 * the boxes, their files and the grid columns; the constructor and the column rules find them
 * again by those same names.
 */
#include "inventory/tqryunsalable_f.h"

#include <QKeySequence>
#include <QSpinBox>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "inventory/unsalable.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"

namespace inventory {

namespace {

const char* const kMaxDaysFile = "UnSaleMaxDays.emd";
const char* const kMinPercentFile = "UnSaleMinPercent.emd";

shared::WarnListDeclaration unSalableDeclaration()
{
    const QString goods = SysPara.GoodsTitle;
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    using F = shared::QueryField;
    auto c = [](const char* field, const QString& caption, F::Footer footer = F::NoFooter) {
        return F{QString::fromLatin1(field), caption, shared::FieldKind::Text, true, footer};
    };
    shared::WarnListDeclaration d;
    d.formClass = QStringLiteral("TQryUnSalable_F");
    d.caption = s("滞销") + goods + s("预警");
    d.params = {{"eMaxDays", kMaxDaysFile, 10000, 30, s("滞销定义，在"), s("天内，销量小于库存的")},
                {"eMinPercent", kMinPercentFile, 100, 5, QString(), s("％")}};
    // The field names have to match the columns UnSalableListSql selects. Quantities are summed in
    // the footer, but the percentage is not, since percentages of different groups do not add up.
    d.columns = {
        c("In_Date", s("入库日期"), F::Count),
        c("Material_ID", goods + s("号")),
        c("Material_Name", goods + s("名称")),
        c("Gen_Name", SysPara.EditionNo == '5' ? s("商品名") : s("通用名")),
        c("Material_Pattern", s("规格型号")),
        c("MaterialUnit_Name", s("单位")),
        c("Remain_Num", s("库存数量"), F::Sum),
        c("Sale_Num", s("销售数量"), F::Sum),
        c("Sale_Percent", s("销售占库存%")),
        c("Create_Addr", SysPara.OriginTitle),
        c("SupplierCom_Name", s("供应商")),
        c("Batch_No", s("批号")),
        c("Valid_Date", s("有效期")),
        c("Create_Date", s("生产日期")),
        c("StorePos_Name", s("仓库")),
        c("MaterialBigType_Name", s("大类")),
    };
    return d;
}

} // namespace

QString TQryUnSalable_F::MaxDaysFile() { return SettingFile(kMaxDaysFile); }
QString TQryUnSalable_F::MinPercentFile() { return SettingFile(kMinPercentFile); }

TQryUnSalable_F::TQryUnSalable_F(QWidget* parent) : TWarnListForm(unSalableDeclaration(), parent)
{
    eMaxDays = param("eMaxDays");
    eMinPercent = param("eMinPercent");
    // The focused row is checked first because the grid can be empty when F3 is pressed.
    AddLeadingItem("NLatestStock", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3), [this] {
        if (shared::HasFocusedRow(dxDBGrid1))
            shared::ShowLatestStock(shared::FocusedText(dxDBGrid1, "Material_ID"),
                                    shared::FocusedText(dxDBGrid1, "Material_Name")
                                        + shared::FocusedText(dxDBGrid1, "Material_Pattern"));
    });
}

bool TQryUnSalable_F::RunWarn()
{
    // Read once, so that the computation and the list work with the same threshold.
    const int percent = eMinPercent->value();
    const QDate date = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    const QString status = QStringLiteral("正在查询：") + SysPara.GoodsTitle + QStringLiteral("编号");
    // The callback's answer goes back to the computation, where false cancels the run.
    const UnSalableResult r = ComputeUnSalable(eMaxDays->value(), percent, date,
                                               [this, status](int position, const QString& goods) {
                                                   return Progress(position, status + goods);
                                               });
    // The list is opened only after a finished computation; a cancelled or failed one ends here
    // and leaves the list unopened.
    if (r.outcome != UnSalableOutcome::Done || !OpenResult(UnSalableListSql(percent)))
        return false;
    const int col = query()->fieldIndex(QStringLiteral("Sale_Percent"));
    if (col >= 0)
        query()->setDisplayFormat(col, QStringLiteral("0.00"));
    return true;
}

QString TQryUnSalable_F::ExportSubTitle() const
{
    // With 30 days and 5 percent this reads 滞销定义，在30天内，销量小于库存的5%.
    return QStringLiteral("滞销定义，在") + QString::number(eMaxDays->value()) + QStringLiteral("天内，销量小于库存的")
        + QString::number(eMinPercent->value()) + QStringLiteral("%");
}

void TQryUnSalable_F::ApplyColumnVisibility()
{
    // Works one way: a column whose condition holds is left as it is, not shown again.
    auto hide = [this](const char* field, bool shown) {
        if (!shown)
            TMVarsGrid::SetMaskColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QString::fromLatin1(field)), false);
    };
    auto on = [](const QString& v) { return v == QLatin1String("Y"); };
    const char edition = SysPara.EditionNo;
    // The column stays in editions 1, 3 and 5; in edition 5 the declaration heads it 商品名 instead
    // of 通用名.
    hide("Gen_Name", edition == '1' || edition == '3' || edition == '5');
    hide("Batch_No", on(SysPara.ViewBatch_No));
    hide("Valid_Date", on(SysPara.ViewValid_Date));
    hide("Create_Date", on(SysPara.ViewCreate_Date));
    hide("Create_Addr", on(SysPara.ViewCreate_Addr));
}

} // namespace inventory
