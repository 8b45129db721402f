#include "purchasing/tindentqry_f.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"
#include "purchasing/tindent_f.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

namespace {

const char kInDentLineSql[] =
    " select RowNo,MaterialBigType_Name,MaterialTinyType_Name,Material_ID,Material_Name,MaterialUnit_Name,"
    " Unit_Price,In_Num,In_Amt,Material_Pattern,Tax_Rate,"
    " UnitPrice_Tax,InTax_Amt,Color_Name,Create_Addr,StorePos_Name,"
    " Bar_No,Row_Remark,MidType_Name,IsAgentSale,InI_Num,Odd_Num"
    " from V_aInDent where 1=1";

bool inDentQryOn(const QString& value) { return value == QLatin1String("Y"); }


QList<DocLineColumn> inDentLineColumns()
{
    const QString goods = SysPara.GoodsTitle;
    return {{"RowNo", QStringLiteral("行号"), DocLineColumn::None},
            {"Material_ID", goods + QStringLiteral("号"), DocLineColumn::None},
            {"Material_Name", goods + QStringLiteral("名称"), DocLineColumn::Count},
            {"MaterialUnit_Name", QStringLiteral("单位"), DocLineColumn::None},
            {"StorePos_Name", QStringLiteral("仓库"), DocLineColumn::None},
            {"In_Num", QStringLiteral("采购数量"), DocLineColumn::Sum},
            {"InI_Num", QStringLiteral("已入库数量"), DocLineColumn::Sum},
            {"Odd_Num", QStringLiteral("剩余数量"), DocLineColumn::Sum},
            {"Unit_Price", QStringLiteral("单价"), DocLineColumn::None},
            {"In_Amt", QStringLiteral("采购金额"), DocLineColumn::Sum},
            {"Tax_Rate", QStringLiteral("税率"), DocLineColumn::None},
            {"UnitPrice_Tax", QStringLiteral("含税单价"), DocLineColumn::None},
            {"InTax_Amt", QStringLiteral("含税采购金额"), DocLineColumn::Sum},
            {"MaterialBigType_Name", QStringLiteral("大类"), DocLineColumn::None},
            {"MidType_Name", QStringLiteral("中类"), DocLineColumn::None},
            {"MaterialTinyType_Name", QStringLiteral("小类"), DocLineColumn::None},
            {"Material_Pattern", QStringLiteral("规格型号"), DocLineColumn::None},
            {"Color_Name", QStringLiteral("颜色"), DocLineColumn::None},
            {"Create_Addr", SysPara.OriginTitle, DocLineColumn::None},
            {"IsAgentSale", QStringLiteral("是否代销"), DocLineColumn::None},
            {"Row_Remark", QStringLiteral("备注"), DocLineColumn::None},
            {"Bar_No", QStringLiteral("条码号"), DocLineColumn::None}};
}

} // namespace

shared::QueryDeclaration TInDentQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TInDentQry_F");
    d.baseSql = QStringLiteral(" select distinct Indent_State,InDent_No,Self_No,Indent_Date,\n"
                               "Deliver_Date,Deliver_Addr,\n"
                               " SupplierCom_Name,Should_Amt,Tax_Rate,ShouldTax_Amt,Handle_Man\n"
                               " ,Input_Man,Input_Date,Remark,SupplierCom_ID\n"
                               " from V_aInDent where RowNo=1");
    d.dateField = QStringLiteral("InDent_Date");
    d.dateWord = QStringLiteral("开单日期");
    d.variant = shared::QueryVariant::DateRange;
    // V_aInDent has no salesman column: only the own-input restriction applies.
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    auto f = [&d](const char* field, const char* caption, FieldKind kind = FieldKind::Text, bool visible = true,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), QString::fromUtf8(caption), kind, visible, footer});
    };
    f("Indent_State", "订单状态");
    f("InDent_No", "订单号");
    f("Self_No", "自设单号");
    f("InDent_Date", "开单日期", FieldKind::Date);
    f("Deliver_Addr", "交货地点", FieldKind::Text, true, QueryField::Count);
    f("Deliver_Date", "交货日期", FieldKind::Date);
    f("SupplierCom_Name", "供应商", FieldKind::Code);
    f("Should_Amt", "金额合计", FieldKind::Number, true, QueryField::Sum);
    f("Handle_Man", "经手人");
    f("Input_Man", "录入人");
    f("Input_Date", "录入日期", FieldKind::Date);
    f("Remark", "说明");
    f("SupplierCom_ID", "供应商编号", FieldKind::Text, false);
    return d;
}

TInDentQry_F::TInDentQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改&E"), [this] { BtnInmemoClick(); });
    btnDel = addCommand(QStringLiteral("btnDel"), QStringLiteral("删除&D"), [this] { btnDelClick(); });
    btnPrintIn = addCommand(QStringLiteral("btnPrintIn"), QStringLiteral("打印订单&P"), [this] { btnPrintInClick(); });
    btnNewInDent = addCommand(QStringLiteral("btnNewInDent"), QStringLiteral("新建&A"), [this] { btnNewInDentClick(); });
    btnGetInfor = EnableBringBack(QStringLiteral("到回执单&R"), QStringLiteral("InDent_No"), QStringLiteral("btnGetInfor"),
                                  QStringLiteral("Input_Man"), QStringLiteral("%1 将被回带到回执单中，继续吗？"));
    btnAutoIn = addCommand(QStringLiteral("btnAutoIn"), QStringLiteral("直接入库&I"), [this] { btnAutoInClick(); });
    btnGetInfor->setVisible(false);  // the receipt's chooser shows it
    for (QPushButton* b : {BtnInmemo, btnDel, btnPrintIn, btnGetInfor, btnAutoIn})
        b->setEnabled(false);

    AddOrderReopenItems(gridMenu(), this, [this] { BtnInmemoClick(); }, [this] { NinViewClick(); });
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnInmemoClick(); });

    // "查询&Q" runs this member's query (the last order current afterwards).
    disconnect(bAppend, &QPushButton::clicked, this, nullptr);
    connect(bAppend, &QPushButton::clicked, this, [this] {
        AddCondition();
        RunQuery();
    });
    setUpLines();
    FormCreate();
    dxDBGrid1->setColumnFooterFormat(dxDBGrid1->columnIndex(QStringLiteral("Deliver_Addr")), QStringLiteral("记录数 0"));
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("Indent_State")), true, false);
    dxDBGrid1->addGroupSummary(QStringLiteral("InDent_No"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    dxDBGrid1->addGroupSummary(QStringLiteral("Should_Amt"));
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        if (QAction* a = gridMenu()->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);
    MVars->SetGridNumFormats(dxDBGrid2);
}

void TInDentQry_F::setUpLines()
{
    dxDBGrid2 = EnableDocumentLines();
    m_hideTax = inDentQryOn(SysPara.HideInTax);
    AddDocLineColumns(dxDBGrid2, inDentLineColumns());
    auto* menu = dxDBGrid2->findChild<QMenu*>(QStringLiteral("pmdxGrid2"));
    menu->addSeparator();
    AddInDentGoodsMenu(menu, this, [this] { return FocusedGoodsLine(dxDBGrid2); });
    connect(dxDBGrid2->view(), &QTableView::doubleClicked, this, [this] {
        if (QAction* a = menuItem("NInDentHis"); a && a->isEnabled())
            a->trigger();
    });
    // A single cell can be chosen for the search commands while a menu is up.
    for (QMenu* m : {gridMenu(), menu})
        connect(m, &QMenu::aboutToShow, this,
                [this] { dxDBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectItems); });
}

void TInDentQry_F::ApplyFieldVisibility()
{
    if (m_hideTax)
        for (const char* f : {"Tax_Rate", "UnitPrice_Tax", "InTax_Amt"})
            TMVars::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(f)), false);
}

void TInDentQry_F::ApplyColumnVisibility()
{
    const bool p1 = CurOperator.Power_P1;
    const bool tax = !m_hideTax;
    const QList<QPair<const char*, bool>> lines{
        {"Bar_No", inDentQryOn(SysPara.ScanBar)},   {"Tax_Rate", tax},
        {"UnitPrice_Tax", tax && p1},               {"InTax_Amt", tax && p1},
        {"IsAgentSale", inDentQryOn(SysPara.AgentSale)}, {"MidType_Name", inDentQryOn(SysPara.FourDir)},
        {"Color_Name", !inDentQryOn(SysPara.HideColor)}, {"Row_Remark", inDentQryOn(SysPara.ViewRow_Remark)},
        {"Create_Addr", inDentQryOn(SysPara.ViewCreate_Addr)}, {"Unit_Price", p1},
        {"In_Amt", p1}};
    for (const auto& [field, shown] : lines)
        if (!shown)
            TMVars::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(field)), false);
    if (!p1)
        hideColumn(QStringLiteral("Should_Amt"));
    hideColumn(QStringLiteral("SupplierCom_ID"));
}

bool TInDentQry_F::RunQuery()
{
    if (!TQueryForm::RunQuery())
        return false;
    if (!query()->isEmpty())
        dxDBGrid1->setFocusedCell(query()->rowCount() - 1, qMax(0, dxDBGrid1->focusedColumn()));
    RefreshLines();
    return true;
}

QAction* TInDentQry_F::menuItem(const char* name) const { return NamedItem(this, name); }

bool TInDentQry_F::hasOrder() const { return HasFocusedRow(dxDBGrid1); }

QString TInDentQry_F::currentOrder(const char* field) const { return FocusedText(dxDBGrid1, field); }

void TInDentQry_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    if (rows)
        btnPrintIn->setEnabled(true);
    BtnInmemo->setEnabled(rows);
    for (QPushButton* b : {btnGetInfor, btnAutoIn, btnDel})
        b->setEnabled(rows);
    for (const char* name : {"NInModify", "NinView", "NRemainNum", "NMaterial", "NOutHis"})
        if (QAction* a = menuItem(name))
            a->setEnabled(rows);
    RefreshLines();
}

void TInDentQry_F::RefreshLines()
{
    if (!dxDBGrid2)
        return;
    if (!hasOrder()) {
        lowerQuery()->close();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lowerQuery()->open(QString::fromLatin1(kInDentLineSql) + QStringLiteral(" and InDent_No=? and ComUnit_ID = ? "),
                       {currentOrder("InDent_No"), DBVar->CurComUnit_ID});
    MVars->SetFieldFormats(lowerQuery());
    for (const char* f : {"In_Amt", "InTax_Amt"})
        if (const int c = lowerQuery()->fieldIndex(QString::fromLatin1(f)); c >= 0)
            lowerQuery()->setDisplayFormat(c, QStringLiteral("###,###0.00"));
    const bool lines = lowerQuery()->isOpen() && !lowerQuery()->isEmpty();
    for (const char* name : {"NInDentHis", "NInHis", "NInOutHis"})
        if (QAction* a = menuItem(name))
            a->setEnabled(lines);
    BtnInmemo->setEnabled(lines);
    const QString state = currentOrder("Indent_State");
    const bool received = state == QStringLiteral("全部入库") || state == QStringLiteral("超额入库")
        || state == QStringLiteral("部分入库") || state == QStringLiteral("已回执");
    btnDel->setEnabled(!received);
    // A partly received order is received further, but no longer deleted.
    btnAutoIn->setEnabled(!received || state == QStringLiteral("部分入库"));
    btnGetInfor->setEnabled(state == QStringLiteral("未入库"));
    if (state == QStringLiteral("已回执"))
        BtnInmemo->setEnabled(false);
    if (QAction* a = menuItem("NInModify"))
        a->setEnabled(BtnInmemo->isEnabled());
    QApplication::restoreOverrideCursor();
    DBVar->EndBusy();
}

void TInDentQry_F::reopenOrder(QChar mode)
{
    hooks::shared::ReopenInDent(dxDBGrid1, mode);
    DBVar->SetFuncCaption(windowTitle());
}

void TInDentQry_F::BtnInmemoClick()
{
    if (BtnInmemo->isHidden() || !BtnInmemo->isEnabled() || !hasOrder() || !DBVar->HasRight(QStringLiteral("BR")))
        return;
    DBVar->DocSaved = false;
    reopenOrder(QLatin1Char('E'));
    if (DBVar->DocSaved)
        RefreshLines();
}

void TInDentQry_F::NinViewClick()
{
    if (!hasOrder())
        return;
    reopenOrder(QLatin1Char('0'));
}

void TInDentQry_F::btnDelClick()
{
    if (btnDel->isHidden() || !btnDel->isEnabled() || !hasOrder() || !DBVar->HasRight(QStringLiteral("BR")))
        return;
    if (!DBVar->CheckOwnData(currentOrder("Input_Man")))
        return;
    const QString number = currentOrder("InDent_No");
    const QVariantList key{number, DBVar->CurComUnit_ID};
    const QString used = MVars->SqlText(QStringLiteral(" select count(*) from aAuditor where InDent_No=? and ComUnit_ID=? "), key);
    if (used != QLatin1String("0")) {
        TMVars::ShowWarning(QStringLiteral("此采购订单已被入库表使用，不能删除！"));
        return;
    }
    if (TMVars::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return;
    if (!MVars->ExecSql(QStringLiteral(" delete from aIndent where InDent_No =? and ComUnit_ID=? "), key))
        return;
    query()->reload();
    RefreshLines();
}

void TInDentQry_F::btnPrintInClick()
{
    if (!hasOrder())
        return;
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aInDent where 1=1 "), currentOrder("InDent_No"));
}

void TInDentQry_F::btnNewInDentClick()
{
    if (!DBVar->HasRight(QStringLiteral("BT")))
        return;
    auto* order = new TInDent_F(nullptr);
    RunNewPaper(order, QStringLiteral("新建订货单"), {order->btnBill, order->btnQry});
    bAppend->click();
    DBVar->SetFuncCaption(windowTitle());
}

void TInDentQry_F::btnGetInforClick() { btnGetInfor->click(); }

void TInDentQry_F::btnAutoInClick()
{
    if (!btnAutoIn->isEnabled() || !hasOrder() || !DBVar->HasRight(QStringLiteral("BC")))
        return;
    if (!DBVar->CheckOwnData(currentOrder("Input_Man")))
        return;
    const QString number = currentOrder("InDent_No");
    DBVar->DocSaved = false;
    hooks::shared::InDentToStock(dxDBGrid1);
    DBVar->SetFuncCaption(windowTitle());
    if (!DBVar->DocSaved)
        return;
    query()->reload();
    const int row = query()->locate(query()->fieldIndex(QStringLiteral("InDent_No")), number);
    if (row >= 0) {
        dxDBGrid1->setFocusedCell(row, qMax(0, dxDBGrid1->focusedColumn()));
        RefreshLines();
    }
}

} // namespace purchasing
