/*
 * Builds a single-grid query in which each row is one settlement line, using the same shared
 * settlement controls and command table as the two-grid settlement query. Since a row identifies
 * both the line and its settlement, every value a command needs is read from the focused row,
 * except the amount received, which is fetched by settlement number. The constructor creates
 * buttons and menu entries first, then registers commands, and sets up the grid after FormCreate.
 * One list of parameter-hidden fields drives both the field and the column visibility, so the two
 * cannot drift apart.
 */
#include "repair/tqrybsettlememo_f.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "repair/settleqry.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace repair {

// Static so that the constructor can hand the result to the base class before this object is
// built. Field names here are the keys used later by currentValue, hideField and the column
// lookups, so a rename has to be followed through in all of them.
shared::QueryDeclaration TQrybSettleMemo_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQrybSettleMemo_F");
    d.baseSql = SettleMemoListSql();
    d.dateField = QStringLiteral("Settle_Date");
    d.dateWord = QStringLiteral("结算日期");
    d.variant = shared::QueryVariant::DateRangeCarPlate;
    d.ownRecords = {};
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, num = FieldKind::Number, text = FieldKind::Text;
    // Shorthand for the five numeric fields totalled in the footer; the constructor repeats the
    // same five in its SetUpSettleGrid call.
    const QueryField::Footer sum = QueryField::Sum;
    d.field("OutBase_No", "结算单号", text, true, QueryField::Count);
    d.field("Settle_Date", "结算日期", date);
    d.field("Settle_SignMan", "制单人");
    d.field("ClientType_Name", "客户类别", code);
    d.field("Client_ID", "客户编号");
    d.field("Client_Name", "客户", code);
    d.field("Car_No", "车牌号");
    d.field("RowNo", "行号", num);
    d.field("Material_ID", "配件编号");
    d.field("Material_Name", "配件名称", code);
    d.field("MaterialUnit_Name", "单位", code);
    d.field("Material_Pattern", "规格型号");
    d.field("Settle_Num", "数量", num, true, sum);
    d.field("Work_Price", "工时定额", num);
    d.field("Work_Time", "工时", num, true, sum);
    d.field("Retail_Price", "工时费", num, true, sum);
    d.field("Out_Agio", "折扣", num);
    d.field("Settle_Amt", "金额", num, true, sum);
    d.field("UnitPrice", "单价", num);
    d.field("Fix_Man", "维修人");
    d.field("Fix_Per", "维修提成%", num);
    d.field("Fix_Prize", "维修提成金额", num, true, sum);
    d.field("Row_Remark", "行备注");
    d.field("Input_Date", "录入时间", date);
    d.field("Input_Man", "录入人");
    d.field("Settle_Remark", "说明");
    d.field("Create_Addr", "产地");
    d.field("MaterialBigType_Name", "大类", code);
    d.field("MidType_Name", "中类", code);
    d.field("MaterialTinyType_Name", "小类", code);
    d.field("Fix_No", "报修单号");
    d.field("Car_Type", "车型");
    d.field("Car_KM", "行驶里程", num);
    d.field("AmtMode_Name", "付款方式", code);
    d.field("OutFac_ChkMan", "出厂检验员");
    d.field("Settle_CashMan", "收款人");
    d.field("StorePos_Name", "仓库", code);
    d.field("Work_Man", "主修工");
    d.field("PerOut_Date", "出库日期", date);
    d.field("Leaguer_Card", "会员卡号");
    return d;
}

// Menu entries must exist before the commands and the state updates that look them up by name.
TQrybSettleMemo_F::TQrybSettleMemo_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    const SettleControls controls = AddSettleControls(
        this, [this](const QString& name, const QString& caption) { return addCommand(name, caption, {}); });
    btnEditSettle = controls.btnEditSettle;
    btnPrintBan = controls.btnPrintBan;
    QMenu* m = gridMenu();
    // Taken before the new entries are added, so the position stays fixed while the menu grows. A
    // menu with fewer than four entries gives null, and Qt then appends.
    QAction* separator = m->actions().value(3);
    // Both entries are created first and then moved one after the other in front of the saved
    // action. From a, b, c, d the menu becomes a, b, c, NMaterial, NDelRow, d. NMaterial carries
    // its own handler, whereas NDelRow has none and relies on the command of that name.
    for (QAction* a : {shared::AddQueryItem(this, m, "NMaterial", QStringLiteral("配件信息"), {},
                                            [this] { EditSettleGoods(dxDBGrid1); }),
                       shared::AddQueryItem(this, m, "NDelRow", QStringLiteral("删除当前行"), {}, {})}) {
        m->removeAction(a);
        m->insertAction(separator, a);
    }
    // 报修信息 follows the focused line's settlement.
    connect(m, &QMenu::aboutToShow, this, [this] {
        // Needs a focused row with a repair order number, since a settlement line may have a blank
        // Fix_No. A closed query leaves the entry's state unchanged.
        if (query()->isOpen())
            item(QStringLiteral("NCarFix")).setEnabled(hasRow() && !currentValue(QStringLiteral("Fix_No")).isEmpty());
    });
    setReopener(SettleReopener());
    // The commands are registered with Row scope because a row of this grid already is a line; the
    // two-grid window passes Line for the same table. The line reference is assembled when a
    // command runs, so it follows the current focus, and a blank row number becomes 0.
    addCommands(SettleCommandTable(
        this, shared::QueryCommand::Row,
        [this] {
            return SettleLineRef{currentValue(QStringLiteral("OutBase_No")), currentValue(QStringLiteral("RowNo")).toInt(),
                                 currentValue(QStringLiteral("Settle_Num")), currentValue(QStringLiteral("UnitPrice"))};
        },
        // Only the settlement's row 1 carries its amounts.
        [this] { return SettleReceived(TDBVarUnit::CurComUnit_ID, currentValue(QStringLiteral("OutBase_No"))); }));
    WireSettlePlate(this, [this] { RunQuery(); });
    FormCreate();

    // Repeats all forty declared fields in another order, for instance Car_No second and Work_Man
    // right after Row_Remark. Keep it in step with declaration() when a field is added or renamed.
    SetUpSettleGrid(this,
                    {"OutBase_No", "Car_No", "ClientType_Name", "Settle_Date", "Settle_SignMan", "Client_ID", "Client_Name",
                     "RowNo", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Settle_Num",
                     "Work_Price", "Work_Time", "Retail_Price", "Out_Agio", "UnitPrice", "Settle_Amt", "Fix_Man", "Fix_Per",
                     "Fix_Prize", "Row_Remark", "Work_Man", "Input_Date", "Input_Man", "Settle_Remark", "Create_Addr",
                     "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name", "Fix_No", "Car_Type", "Car_KM",
                     "AmtMode_Name", "OutFac_ChkMan", "Settle_CashMan", "StorePos_Name", "PerOut_Date", "Leaguer_Card"},
                    "Material_ID", {"Settle_Num", "Work_Time", "Retail_Price", "Settle_Amt", "Fix_Prize"});
    SelectRowsUntilMenuOpens();
    // Nothing is loaded yet; UpdateCommandStates enables the entry once the query is open and has
    // rows.
    item(QStringLiteral("NMaterial")).setEnabled(false);
}

// The tests run in opposite directions: the middle category is hidden unless FourDir is exactly Y,
// while the other two are hidden only when their parameter is Y. FourDir N, HideAmtMode Y and a
// blank HideScore give MidType_Name and AmtMode_Name. With all three blank only MidType_Name is
// hidden.
QStringList TQrybSettleMemo_F::hiddenByParameters()
{
    QStringList hidden;
    if (SysPara.FourDir != QLatin1String("Y"))
        hidden << QStringLiteral("MidType_Name");
    if (SysPara.HideAmtMode == QLatin1String("Y"))
        hidden << QStringLiteral("AmtMode_Name");
    if (SysPara.HideScore == QLatin1String("Y"))
        hidden << QStringLiteral("Leaguer_Card");
    return hidden;
}

void TQrybSettleMemo_F::ApplyFieldVisibility()
{
    for (const QString& f : hiddenByParameters())
        hideField(f);
}

// Only hides, and never shows a column again, so a parameter that stops hiding a field has no
// effect through this method.
void TQrybSettleMemo_F::ApplyColumnVisibility()
{
    for (const QString& f : hiddenByParameters())
        TMVarsGrid::SetMaskColVisible(dxDBGrid1, dxDBGrid1->columnIndex(f), false);
}

// With the query closed the states stay as they were; otherwise one test for rows decides both the
// shared settlement commands and the goods entry.
void TQrybSettleMemo_F::UpdateCommandStates()
{
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    SetSettleStates(*this, rows);
    item(QStringLiteral("NMaterial")).setEnabled(rows);
}

} // namespace repair
