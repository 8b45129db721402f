/*
 * Lists repair orders in an upper grid with the focused order's service lines below, and can turn
 * the same window into the care-warning list. The constructor hands the list and line statements
 * to the base form, then adds the commands, line columns and warning panel before FormCreate.
 * Which buttons are usable depends on whether a row is there and on the focused order's state
 * together with PickMode. The warning mode lives in m_warning and m_warnFilter, which btnOKClick
 * sets and FixedFilters reads. A picked order reaches the caller through the global CodeResult and
 * AutoInFlag.
 */
#include "repair/tcarfixqry_f.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/repair.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "repair/carfixcommands.h"
#include "repair/carfixqry.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/query/leanselect.h"
#include "shared/query/querycommands.h"
#include "shared/query/warnpanel.h"
#include "shared/reopen/reopenrepair.h"

using shared::FieldKind;
using shared::QueryField;

namespace repair {

namespace {

// V_bCarFix over bCarFix a: the names by their lookups, the stored empty dates as null, the state
// as its word. The order and return dates stay plain columns, so that their ranges read along the
// indexes on them.
const shared::LeanColumn kCarFixColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"Fix_ID", "a.Fix_ID", ""},
    {"Fix_No", "a.Fix_No", ""},
    {"FixYear_No", "a.FixYear_No", ""},
    {"Car_Type", "a.Car_Type", ""},
    {"Client_IDF", "a.Client_IDF", ""},
    {"SendCar_Man", "a.SendCar_Man", ""},
    {"CarCom_Name", "a.CarCom_Name", ""},
    {"CarCom_Abbr", "a.CarCom_Abbr", ""},
    {"GetCar_Man", "a.GetCar_Man", ""},
    {"ClientType_ID", "a.ClientType_ID", ""},
    {"Car_No", "a.Car_No", ""},
    {"Tel", "a.Tel", ""},
    {"Mobile", "a.Mobile", ""},
    {"Post_Addr", "a.Post_Addr", ""},
    {"Car_Color", "a.Car_Color", ""},
    {"Fix_Item", "a.Fix_Item", ""},
    {"FixMode_ID", "a.FixMode_ID", ""},
    {"Recept_Man", "a.Recept_Man", ""},
    {"Check_Man", "a.Check_Man", ""},
    {"Car_KM", "a.Car_KM", ""},
    {"Send_Man", "a.Send_Man", ""},
    {"Work_Man", "a.Work_Man", ""},
    {"IsAdded", "a.IsAdded", ""},
    {"Engine_No", "a.Engine_No", ""},
    {"VIN_No", "a.VIN_No", ""},
    {"Live_Oil", "a.Live_Oil", ""},
    {"InnerFace", "a.InnerFace", ""},
    {"FollowSlave", "a.FollowSlave", ""},
    {"IsCareWarn", "a.IsCareWarn", ""},
    {"Input_Man", "a.Input_Man", ""},
    {"Remark", "a.Remark", ""},
    {"ComUnit_Name", "cu.ComUnit_Name", "cu"},
    {"ClientType_Name", "ct.ClientType_Name", "ct"},
    {"FixMode_Name", "fm.FixMode_Name", "fm"},
    {"GetCar_Date", "case when a.GetCar_Date = '1900-01-01' then null else a.GetCar_Date end", ""},
    {"UpCar_Date", "a.UpCar_Date", ""},
    {"Input_Date", "case when a.Input_Date = '1900-01-01' then null else a.Input_Date end", ""},
    {"GoCar_Date", "case when a.GoCar_Date = '1900-01-01' then null else a.GoCar_Date end", ""},
    {"Return_Date", "a.Return_Date", ""},
    {"CurState",
     "case a.CurState when 'S' then cast('\xE5\xB7\xB2\xE7\xBB\x93\xE7\xAE\x97' as varchar(3)) when 'O' then "
     "'\xE5\xB7\xB2\xE9\xA2\x86\xE6\x96\x99' else '\xE6\x8A\xA5\xE4\xBF\xAE' end",
     ""},
};
// The first entry is the alias that a column names in its third field; columns with an empty third
// field need bCarFix alone. The joins are outer so that an order whose code has no row in the
// look-up table is still listed, with a null name.
const shared::LeanJoin kCarFixJoins[] = {
    {"cu", " left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID", ""},
    {"ct", " left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID", ""},
    {"fm", " left outer join cFixMode fm on fm.FixMode_ID = a.FixMode_ID", ""},
};
const shared::LeanView kCarFixView{"V_bCarFix", " from bCarFix a ", kCarFixColumns, kCarFixJoins};

// The lines of one order (number, unit), as V_bCarSubFix gives them.
const char* const kCarFixLineSql =
    " select a.RowNo, a.Material_ID, m.Material_Name, a.Work_Item, a.Fix_Man, a.Work_Fee, a.KeepFix_Period, a.Remark,"
    " a.IsConSign, a.ComUnit_ID, a.Fix_ID from bCarSubFix a"
    " left outer join aMaterial m on m.Material_ID = a.Material_ID where a.Fix_ID=? and a.ComUnit_ID=? ";

// The columns the care warning shows.
const char* const kCareWarnColumns[] = {"Fix_No", "FixYear_No", "ClientType_Name", "Client_IDF", "Car_Type",
                                        "Car_No", "Car_Color", "Car_KM", "Tel", "Mobile", "Return_Date",
                                        "IsCareWarn", "Remark"};

// The line statement matches on Fix_ID and unit together, so lines stored under the same Fix_ID in
// another unit do not appear. Its placeholders take the Fix_ID first, then the unit.
shared::DocLinesDeclaration carFixLines()
{
    shared::DocLinesDeclaration d;
    d.keyField = QStringLiteral("Fix_ID");
    d.lineSql = QString::fromUtf8(kCarFixLineSql);
    return d;
}

} // namespace

QString CarFixListSql()
{
    // ComUnit_Name is the one column that reads from cComUnit, so without it the list has no use
    // for that join. ComUnit_ID stays in.
    QStringList columns;
    for (const shared::LeanColumn& c : kCarFixColumns)
        if (QLatin1String(c.name) != QLatin1String("ComUnit_Name"))
            columns << QString::fromLatin1(c.name);
    return shared::LeanSelect(kCarFixView, columns);
}

QString CarFixViewSql(const QString& listSql) { return shared::LeanViewSql(kCarFixView, listSql); }

// Static because the constructor calls it in its initializer list, before the window exists. Each
// field named here is also a column of kCarFixColumns; a new field needs its column there too, or
// the list statement will not carry it.
shared::QueryDeclaration TCarFixQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TCarFixQry_F");
    d.baseSql = CarFixListSql();
    d.dateField = QStringLiteral("UpCar_Date");
    d.dateWord = QStringLiteral("报修日期");
    d.variant = shared::QueryVariant::NumbersUnquoted;
    d.ownRecords = {};
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, num = FieldKind::Number, text = FieldKind::Text;
    d.field("CurState", "当前状态");
    d.field("Fix_ID", "编号", text, false);
    d.field("Fix_No", "报修单号");
    d.field("FixYear_No", "年累计号");
    d.field("UpCar_Date", "报修日期", date);
    d.field("ClientType_Name", "客户类别");
    d.field("Client_IDF", "客户编号");
    d.field("SendCar_Man", "客户名称", text, true, QueryField::Count);
    d.field("Car_Type", "车型");
    d.field("Car_No", "车牌号");
    d.field("Car_Color", "车颜色", text, false);
    d.field("Car_KM", "行驶里程", num);
    d.field("Tel", "联系电话");
    d.field("Mobile", "手机");
    d.field("GetCar_Man", "联系人");
    d.field("Recept_Man", "接待员");
    d.field("Check_Man", "检验员");
    d.field("Send_Man", "车间派工");
    d.field("Work_Man", "施工人员");
    d.field("FixMode_Name", "维修方式", code);
    d.field("Post_Addr", "通讯地址");
    d.field("GetCar_Date", "取车日期", date);
    // The dates of coming in and back are compared as text.
    d.field("GoCar_Date", "进厂日期");
    d.field("Return_Date", "回厂日期");
    d.field("IsCareWarn", "保养预警");
    d.field("CarCom_Name", "所在单位");
    d.field("CarCom_Abbr", "简码");
    d.field("Engine_No", "发动机号");
    d.field("VIN_No", "VIN号");
    d.field("Live_Oil", "存油");
    d.field("Remark", "说明");
    d.field("Input_Man", "录入人");
    d.field("Input_Date", "录入时间", date);
    d.field("InnerFace", "内外观");
    return d;
}

TCarFixQry_F::TCarFixQry_F(QWidget* parent) : CarFixListForm(declaration(), carFixLines(), parent)
{
    AddCarFixCommands();
    buildLines();
    buildWarnPanel();
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("SendCar_Man")), QStringLiteral("记录数：0"));
    g->addGroupSummary(QStringLiteral("SendCar_Man"), TDataGrid::CountSummary, QStringLiteral("记录数：0"));
    g->setColumnSort(g->columnIndex(QStringLiteral("Fix_No")), true, false);
}

// The fields stand in the order of the select list in kCarFixLineSql and must keep the names it
// returns.
void TCarFixQry_F::buildLines()
{
    struct Col {
        const char* field;
        const char* caption;
    };
    const Col cols[] = {{"RowNo", "行号"},          {"Material_ID", "项目编号"},   {"Material_Name", "维修项目"},
                        {"Work_Item", "施工内容"},  {"Fix_Man", "维修人"},        {"Work_Fee", "维修费/工时费"},
                        {"KeepFix_Period", "保修期"}, {"Remark", "备注"},         {"IsConSign", "是否委托施工"},
                        {"ComUnit_ID", "单位编号"}, {"Fix_ID", "维修编号"}};
    // Field names are plain ASCII, but the captions are Chinese text in UTF-8 and would be garbled
    // if read as Latin-1.
    for (const Col& c : cols)
        dxDBGrid2->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption));
    // The two key columns stay in the grid but out of sight. This has to follow the loop above,
    // since the columns are looked up by name.
    for (const char* hidden : {"ComUnit_ID", "Fix_ID"})
        dxDBGrid2->setColumnVisible(dxDBGrid2->columnIndex(QString::fromLatin1(hidden)), false);
    dxDBGrid2->setColumnFooter(dxDBGrid2->columnIndex(QStringLiteral("Material_ID")), TDataGrid::CountSummary,
                               QStringLiteral("记录数 0"));
    dxDBGrid2->setColumnFooter(dxDBGrid2->columnIndex(QStringLiteral("Work_Fee")), TDataGrid::SumSummary);
    dxDBGrid2->setColumnSort(dxDBGrid2->columnIndex(QStringLiteral("Work_Item")), true, false);
}

// btnSave is null until this has run, and setFocusedStates calls into it without a null test, so
// the panel must be built before anything can set the button states.
void TCarFixQry_F::buildWarnPanel()
{
    const shared::WarnPanel panel =
        shared::AddWarnPanel(this, QStringLiteral("btnSave"), QStringLiteral("BitBtn1"), [this] { btnOKClick(); });
    pWarn = panel.panel;
    eMaxDays = panel.days;
    btnOK = panel.ok;
    btnSave = panel.excel;
}

// Gives an empty term until the care warning has been run once. Nothing sets m_warning back to
// false, so from then on the warning filter stays in force for this window.
shared::SqlTerm TCarFixQry_F::FixedFilters() const { return m_warning ? m_warnFilter : shared::SqlTerm{}; }

void TCarFixQry_F::UpdateCommandStates()
{
    // Without an open query there is no row count to judge by, so the buttons keep their state.
    if (!query()->isOpen())
        return;
    setFocusedStates(!query()->isEmpty());
}

// The coarse switch, which knows just whether there is a row to act on; LinesShown decides by the
// state of the order.
void TCarFixQry_F::setFocusedStates(bool rows)
{
    for (QPushButton* b : {btnPrintFix, btnSave, btnGetCarInfor, btnUpdate, btnDel})
        b->setEnabled(rows);
    item(QStringLiteral("NViewFix")).setEnabled(rows);
}

// Sets the commands anew for the order now in focus, from its CurState and the caller's PickMode,
// so the same order can offer different commands when the window was opened for picking.
void TCarFixQry_F::LinesShown()
{
    SetCarFixStates(*this, controls, CarFixStatesFor(currentDocument(QStringLiteral("CurState")), PickMode));
}

void TCarFixQry_F::LinesClosed()
{
    // An open query with no lines shown means that no order is in focus, so the commands that need
    // one go off.
    if (query()->isOpen())
        setFocusedStates(false);
}

// An embedded list shows orders alone: the line grid is hidden and the splitter handle shrunk to
// nothing, so that no empty strip remains beneath them.
void TCarFixQry_F::EmbedIn(QWidget* panel, const shared::SqlTerm& filters)
{
    dxDBGrid2->setVisible(false);
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids")))
        split->setHandleWidth(0);
    TQueryForm::EmbedIn(panel, filters);
}

// Starts from the statement of the query on screen, so the printout follows the conditions of the
// list.
QString TCarFixQry_F::printSql() const { return CarFixViewSql(shared::LiteralQuerySql(query())); }

void TCarFixQry_F::btnGetCarInforClick()
{
    // The handler is public and can be called without a click, so it tests the button itself.
    // isHidden is true just for a button hidden explicitly, whereas isVisible would also be false
    // while the window is not yet shown.
    if (btnGetCarInfor->isHidden() || !btnGetCarInfor->isEnabled() || !hasDocument())
        return;
    // A refusal leaves the window open and the caller's result untouched.
    if (!ConfirmCarFixHandOver(currentDocument(QStringLiteral("CurState")), currentDocument(QStringLiteral("Car_No"))))
        return;
    // Entry 0 must exist before it is assigned. An empty list first grows to one blank entry; a
    // list of three keeps its entries 1 and 2 and has just the first replaced.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0] = currentDocument(QStringLiteral("Fix_No"));
    // The number and the flag are both in place before close(), so the caller finds them once the
    // window has gone.
    TDBVarUnit::AutoInFlag = true;
    close();
}

// The mode and the filter must both be set before RunQuery, because the query gets its fixed
// condition through FixedFilters.
void TCarFixQry_F::btnOKClick()
{
    m_warning = true;
    dxDBGrid2->setVisible(false);
    const QString days = QString::number(eMaxDays->value());
    // The chosen days go into the running settings and the stored local parameter alike, so the
    // two agree.
    SysPara.CarCareDays = days;
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("CarCareDays"), days);
    // The login date counts as today when it is set; the computer's date stands in when it is not
    // valid.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    m_warnFilter = CareWarnFilter(today, eMaxDays->value());
    RunQuery();
}

} // namespace repair
