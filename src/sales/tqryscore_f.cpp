/*
 * Builds the form that lists point movements from V_aIntegral, one row per record, with totals per
 * column and per card number. The declaration fixes the fields first; the constructor then adds
 * the clearing command, footers, sort and group totals on top of it. Edition and points switch are
 * read again at each visibility pass, which hides fields and columns from the same two name lists.
 * Clearing acts on the customer of the focused row and leaves the shown rows as they were read.
 */
#include "sales/tqryscore_f.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/admin.h"
#include "core/operator.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace sales {

namespace {

bool repairEdition() { return SysPara.EditionNo == '4'; }
bool pointsHidden() { return SysPara.HideScore.trimmed() == QLatin1String("Y"); }

// These names drive field hiding, column hiding and the group totals, so a new points field in
// declaration() has to be added here too.
const char* const kPointFields[] = {"Balance_Integral", "Integral_Consume", "Other_AddCent", "Halve_Enjoyment",
                                    "Enlist_AddCent", "Product_AddCent", "Individual_Integral"};
const char* const kCarFields[] = {"Car_No", "Car_Type", "Car_KM"};

} // namespace

shared::QueryDeclaration TQryScore_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryScore_F");
    d.baseSql = QStringLiteral(" select * from V_aIntegral where 1=1 ");
    d.variant = shared::QueryVariant::CarPlate;
    d.ownRecords = {};
    const FieldKind code = FieldKind::Code, num = FieldKind::Real;
    const QueryField::Footer sum = QueryField::Sum;
    auto f = [&d](auto&&... field) { d.field(field...); };
    f("ClientType_Name", "客户类别", code);
    f("Client_Name", "客户", code, true, QueryField::Count);
    f("Leaguer_Card", "会员卡号");
    f("Balance_Integral", "本次结余积分", num, true, sum);
    f("Integral_Consume", "当次积分消费", num, true, sum);
    f("Other_AddCent", "其它", num, true, sum);
    f("Halve_Enjoyment", "分享快乐分", num, true, sum);
    f("Enlist_AddCent", "积极参与加分", num, true, sum);
    f("Product_AddCent", "特别加分", num, true, sum);
    f("Individual_Integral", "购物积分", num, true, sum);
    // The caption is taken from the system parameters and falls back to a fixed word when empty.
    // No sum is declared, since adding up discounts has no meaning; the constructor sets an
    // average footer instead.
    d.fields.append(QueryField{QStringLiteral("Out_Agio"),
                               SysPara.AgioTitle.isEmpty() ? QStringLiteral("折扣") : SysPara.AgioTitle, num});
    f("Car_No", "车牌号");
    f("Car_Type", "车型");
    f("Car_KM", "维修里程");
    f("OutBase_No", "出库单号");
    f("PerOut_Num", "销售数量", num, true, sum);
    f("PerOut_Date", "销售日期", FieldKind::Date);
    f("Out_Name", "经手人");
    f("Post_Addr", "通讯地址");
    f("IDcard", "身份证号");
    f("Sex", "性别");
    f("Tel", "电话");
    f("Client_ID2", "客户编号");
    // Declared because the constructor sorts on it; ApplyColumnVisibility hides the column from
    // the operator.
    f("Order_ID", "序号", FieldKind::Number);
    return d;
}

TQryScore_F::TQryScore_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    // "积分清零" leads the grid menu.
    QMenu* m = gridMenu();
    // The item is created through the shared helper, then taken out and put back in front. It must
    // be removed first, or constFirst() could return the item itself; with an empty menu the null
    // position makes Qt append it.
    QAction* clear = shared::AddQueryItem(this, m, "NClearScore", QStringLiteral("积分清零"), {}, [this] { NClearScoreClick(); });
    m->removeAction(clear);
    m->insertAction(m->actions().isEmpty() ? nullptr : m->actions().constFirst(), clear);
    // Stays disabled until UpdateCommandStates sees an open query with rows.
    clear->setEnabled(false);
    FormCreate();
    setWindowTitle(QStringLiteral("客户积分查询"));
    lCar_No->setVisible(repairEdition());
    eCar_No->setVisible(repairEdition());
    // Taking conditions away shows the list without them at once.
    for (const char* name : {"NDOne", "NCAll"})
        if (QAction* a = item(QString::fromLatin1(name)).action())
            connect(a, &QAction::triggered, this, [this] { RunQuery(); });

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("Client_Name")), QStringLiteral("记录数 0"));
    g->setColumnFooter(g->columnIndex(QStringLiteral("Out_Agio")), TDataGrid::AverageSummary, QStringLiteral("均值 0.00"));
    g->setColumnSort(g->columnIndex(QStringLiteral("Order_ID")), true, false);
    g->addGroupSummary(QStringLiteral("Leaguer_Card"), TDataGrid::CountSummary);
    for (const char* f : kPointFields)
        g->addGroupSummary(QString::fromLatin1(f));
    g->addGroupSummary(QStringLiteral("PerOut_Num"));
    // Comes last, after the column defaults above have been set.
    LoadLayouts({QStringLiteral("dxDBGrid1")});
}

void TQryScore_F::ApplyFieldVisibility()
{
    if (!repairEdition())
        for (const char* f : kCarFields)
            hideField(QString::fromLatin1(f));
    if (pointsHidden()) {
        hideField(QStringLiteral("Leaguer_Card"));
        for (const char* f : kPointFields)
            hideField(QString::fromLatin1(f));
    }
}

void TQryScore_F::ApplyColumnVisibility()
{
    const bool cars = repairEdition();
    if (!cars)
        for (const char* f : kCarFields)
            hideColumn(QString::fromLatin1(f));
    lCar_No->setVisible(cars);
    eCar_No->setVisible(cars);
    if (pointsHidden()) {
        hideColumn(QStringLiteral("Leaguer_Card"));
        for (const char* f : kPointFields)
            hideColumn(QString::fromLatin1(f));
    }
    // The discount column follows the operator's right, independent of edition and points switch.
    if (!CurOperator.Power_P5)
        hideColumn(QStringLiteral("Out_Agio"));
    hideColumn(QStringLiteral("Order_ID"));
}

void TQryScore_F::UpdateCommandStates()
{
    // While the query is closed the item keeps its last state, which is disabled on a new form.
    if (query()->isOpen())
        item(QStringLiteral("NClearScore")).setEnabled(!query()->isEmpty());
}

void TQryScore_F::NClearScoreClick()
{
    // The customer number, not the name, identifies whose points are cleared. An empty number, as
    // on a row without a customer, does nothing.
    const QString client = currentValue(QStringLiteral("Client_ID2"));
    if (!client.isEmpty())
        hooks::admin::ClearClientScore(client);
}

} // namespace sales
