#include "sales/tclientvisitqry_f.h"

#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "sales/clientvisit.h"
#include "shared/launchers/querylauncher.h"

using shared::FieldKind;
using shared::QueryField;

namespace sales {

namespace {

// The due dates and the car number belong to the repair edition.
bool repairOnly(const QString& field)
{
    return field == QLatin1String("Car_No") || ClientVisitDueFields().contains(field);
}

} // namespace

shared::QueryDeclaration TClientVisitQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TClientVisitQry_F");
    d.baseSql = QStringLiteral(" select * from V_aClientVisit where 1=1 ");
    d.dateField = QStringLiteral("Visit_Date");
    d.dateWord = QStringLiteral("回访日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};
    const FieldKind date = FieldKind::Date, text = FieldKind::Text;
    const bool repair = ClientVisitKeepsDueDates();
    auto f = [&](const char* field, const char* caption, FieldKind kind = FieldKind::Text,
                 QueryField::Footer footer = QueryField::NoFooter) {
        const QString name = QString::fromLatin1(field);
        d.fields.append(QueryField{name, QString::fromUtf8(caption), kind, repair || !repairOnly(name), footer});
    };
    f("List_No", "序号", text, QueryField::Count);
    f("Client_ID", "客户编号");
    f("Client_Name", "客户名称", FieldKind::Code);
    f("Tel", "客户电话");
    f("Car_No", "车牌号");
    f("BirthDay", "客户生日", date);
    f("Visit_Mode", "回访方式");
    f("Visit_Date", "回访日期", date);
    f("Visit_Man", "回访人");
    f("DriveCard_Date", "驾驶证到期日", date);
    f("YearChk_Date", "车辆年检到期日", date);
    f("RoadFee_Date", "养路费到期日", date);
    f("SecondFix_Date", "二级维护到期日", date);
    f("Insure_Date", "保险到期日", date);
    f("Maintain_Date", "定时保养到期日", date);
    f("Client_Satis", "客户满意程度");
    f("Matter_Advice", "存在问题和处理建议");
    f("Is_ReVisit", "需要再回访");
    f("ReVisit_Date", "下次回访日期", date);
    f("Remark", "备注");
    f("Input_Man", "录入人");
    f("Input_Date", "录入日期", date);
    return d;
}

TClientVisitQry_F::TClientVisitQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    btnWarn = addCommand(QStringLiteral("btnWarn"), QStringLiteral("客户回访预警&W"),
                         [this] { shared::OpenClientVisitWarn(true, this); });
    FormCreate();
}

void TClientVisitQry_F::ApplyColumnVisibility()
{
    if (ClientVisitKeepsDueDates())
        return;
    TDataGrid* g = dxDBGrid1;
    for (const QString& field : ClientVisitDueFields() + QStringList{QStringLiteral("Car_No")}) {
        const int c = g->columnIndex(field);
        if (c >= 0)
            g->setColumnVisible(c, false);
    }
}

} // namespace sales
