/*
 * Lists repair-order lines and lets the user act on the order behind the focused line. The static
 * declaration names the base statement and the fields, the base form takes it in its constructor,
 * and this constructor then arranges columns, summaries and sorting. BeforeQuery raises a flag
 * that UpdateCommandStates consumes, so the commands are set once after a query and from then on
 * by mouse presses in the grid. A hand-over leaves its values in the shared CodeResult and raises
 * AutoInFlag before the window closes, and the opener reads them there.
 */
#include "repair/tcarmemoqry_f.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/coderesult.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "repair/carfixcommands.h"
#include "repair/carfixqry.h"
#include "repair/carmemoqry.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace repair {

shared::QueryDeclaration TCarMemoQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TCarMemoQry_F");
    d.baseSql = CarMemoListSql();
    d.dateField = QStringLiteral("UpCar_Date");
    d.dateWord = QStringLiteral("报修日期");
    d.variant = shared::QueryVariant::NumbersUnquoted;
    d.ownRecords = {};
    const FieldKind date = FieldKind::Date, num = FieldKind::Number, text = FieldKind::Text;
    d.field("CurState", "当前状态");
    d.field("Fix_ID", "编号", text, false);
    d.field("Fix_No", "报修单号", text, true, QueryField::Count);
    d.field("UpCar_Date", "报修日期", date);
    d.field("FixYear_No", "年累计号");
    d.field("ClientType_Name", "客户类别");
    d.field("FixMode_Name", "维修方式");
    d.field("RowNo", "行号", num);
    d.field("Material_ID", "项目编号");
    d.field("Material_Name", "维修项目");
    d.field("Work_Item", "施工内容");
    d.field("Work_Man", "施工人员");
    d.field("Fix_Man", "维修人");
    d.field("Work_Fee", "维修费/工时费", num, true, QueryField::Sum);
    d.field("KeepFix_Period", "保修期");
    d.field("Remark", "备注");
    d.field("IsConSign", "是否委托施工");
    d.field("Recept_Man", "接待员");
    d.field("Check_Man", "检验员");
    d.field("Send_Man", "车间派工");
    d.field("Client_IDF", "客户编号");
    d.field("SendCar_Man", "客户名称");
    d.field("CarCom_Name", "所在单位");
    d.field("CarCom_Abbr", "简码");
    d.field("Car_Type", "车型");
    d.field("Car_No", "车牌号");
    d.field("Car_Color", "车颜色", text, false);
    d.field("Car_KM", "行驶里程", num);
    d.field("Tel", "联系电话");
    d.field("Mobile", "手机");
    d.field("GetCar_Man", "取车人");
    d.field("GetCar_Date", "取车日期", date);
    // The dates of coming in and back are compared as text.
    d.field("GoCar_Date", "进厂日期");
    d.field("Return_Date", "回厂日期");
    d.field("IsCareWarn", "保养预警");
    d.field("Input_Date", "录入时间", date);
    d.field("Input_Man", "录入人");
    d.field("Post_Addr", "通讯地址");
    d.field("Engine_No", "发动机号");
    d.field("VIN_No", "VIN号");
    d.field("Live_Oil", "存油");
    d.field("InnerFace", "内外观");
    return d;
}

TCarMemoQry_F::TCarMemoQry_F(QWidget* parent) : CarFixListForm(declaration(), parent)
{
    AddCarFixCommands();
    // A mouse press on a line (the line focused by then) sets the commands by its order.
    connect(dxDBGrid1->view(), &QTableView::pressed, this, [this] { UpdateRowCommands(); });
    // A query that failed leaves the grid empty: nothing is left to act on.
    connect(query(), &TQueryModel::loaded, this, [this] {
        // UpdateCommandStates returns early while the query is not open, so after a failed query
        // the row commands have to be switched off from here.
        if (!query()->isOpen())
            setRowStates(false);
    });
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    const char* const order[] = {"CurState",     "Fix_ID",       "Fix_No",         "UpCar_Date",   "FixYear_No",
                                 "ClientType_Name", "Client_IDF", "SendCar_Man",    "RowNo",        "Material_ID",
                                 "Material_Name", "Work_Item",    "Work_Man",       "Fix_Man",      "Work_Fee",
                                 "KeepFix_Period", "Remark",      "IsConSign",      "Send_Man",     "Recept_Man",
                                 "Check_Man",    "CarCom_Name",   "CarCom_Abbr",    "Car_Type",     "Car_No",
                                 "Car_Color",    "Car_KM",        "Tel",            "Mobile",       "FixMode_Name",
                                 "GetCar_Man",   "GetCar_Date",   "GoCar_Date",     "Return_Date",  "IsCareWarn",
                                 "Input_Date",   "Input_Man",     "Post_Addr",      "Engine_No",    "VIN_No",
                                 "Live_Oil",     "InnerFace"};
    int to = 0;
    // The target position advances only for a column that was found, so a missing one leaves no
    // gap: without Fix_ID, CurState goes to 0 and Fix_No to 1. Moving from left to right also
    // keeps the columns already placed where they are.
    for (const char* field : order) {
        const int at = g->columnIndex(QString::fromLatin1(field));
        if (at >= 0)
            g->moveColumn(at, to++);
    }
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("Fix_No")), QStringLiteral("记录数0"));
    g->addGroupSummary(QStringLiteral("ClientType_Name"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    g->addGroupSummary(QStringLiteral("Work_Fee"), TDataGrid::SumSummary);
    // Sorting by order number keeps the lines of one order next to each other, since the order's
    // header is repeated on each of its lines.
    g->setColumnSort(g->columnIndex(QStringLiteral("Fix_No")), true, false);
    g->view()->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    eSql->setToolTip(QStringLiteral("点击右键可弹出菜单"));

    // Lines whose order is gone would list without a number or state; the unit's are removed.
    RemoveOrphanCarFixLines(TDBVarUnit::CurComUnit_ID);
}

void TCarMemoQry_F::setRowStates(bool rows)
{
    for (QPushButton* b : {btnUpdate, btnDel, btnPrintFix})
        b->setEnabled(rows);
    item(QStringLiteral("NViewFix")).setEnabled(rows);
}

void TCarMemoQry_F::UpdateCommandStates()
{
    // Key moves and other refreshes of the base leave the states as the last query or click set them.
    if (!m_queried || !query()->isOpen())
        return;
    // The flag is dropped here, so the next refresh that is not preceded by a query returns above
    // and leaves the states alone.
    m_queried = false;
    // The general states come first and the state of the focused order second, so that what the
    // order's state demands has the last word.
    setRowStates(!query()->isEmpty());
    UpdateRowCommands();
}

void TCarMemoQry_F::UpdateRowCommands()
{
    if (!query()->isOpen() || query()->isEmpty()) {
        // An open query without rows is closed here, which makes later presses and refreshes stop
        // at their isOpen tests.
        query()->close();
        return;
    }
    SetCarFixStates(*this, controls, CarFixStatesFor(currentValue(QStringLiteral("CurState")), QChar()));
}

QString TCarMemoQry_F::printSql() const { return CarMemoViewSql(shared::LiteralQuerySql(query())); }

void TCarMemoQry_F::btnGetCarInforClick()
{
    // The hand-over works only when the opener has shown and left enabled its button, and a line
    // must be focused to supply the values.
    if (btnGetCarInfor->isHidden() || !btnGetCarInfor->isEnabled() || !hasRow())
        return;
    if (!ConfirmCarFixHandOver(currentValue(QStringLiteral("CurState")), currentValue(QStringLiteral("Car_No"))))
        return;
    // The five values go over by position (type, plate, company, order number, kilometres), so
    // their order must stay in step with FillCarHandOver. This comes after the confirmation, so a
    // refusal leaves the shared result untouched.
    FillCarHandOver(CodeResult.crFields,
                    {currentValue(QStringLiteral("Car_Type")), currentValue(QStringLiteral("Car_No")),
                     currentValue(QStringLiteral("CarCom_Name")), currentValue(QStringLiteral("Fix_No")),
                     currentValue(QStringLiteral("Car_KM"))});
    // Raised before closing because the opener looks at it once this window is gone, to tell a
    // hand-over from a plain close.
    TDBVarUnit::AutoInFlag = true;
    close();
}

} // namespace repair
