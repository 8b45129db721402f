/*
 * Lists purchase orders, one row each, and offers the work on them: modify, delete, print, receive
 * into stock, bring back to a receipt, or start a new one. Buttons are created first and commands
 * added under their names; after that the state of the current order decides which buttons are
 * enabled. Reopening and receiving go through the purchasing hooks, while a new order opens
 * TInDent_F directly.
 */
#include "purchasing/tindentqry_f.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/purchasing.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"
#include "purchasing/tindent_f.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TInDentQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TInDentQry_F");
    // The view has a row per order line; RowNo=1 keeps the first, so an order with three lines
    // shows once and its total is summed once in the footer. The where clause is already there, so
    // further filters need "and".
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
    auto f = [&d](auto&&... field) { d.field(field...); };
    f("Indent_State", "订单状态");
    f("InDent_No", "订单号");
    f("Self_No", "自设单号");
    f("InDent_Date", "开单日期", FieldKind::Date);
    // The row count sits under this column, the same one that is passed to finishCreate in the
    // constructor.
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

TInDentQry_F::TInDentQry_F(QWidget* parent)
    : TPaperQry(declaration(),
                {QStringLiteral("V_aInDent"), QStringLiteral("InDent_No"), QStringLiteral("采购数量"),
                 QStringLiteral("aIndent"), QStringLiteral("BR"), QStringLiteral("此采购订单已被入库表使用，不能删除！")},
                parent)
{
    using C = shared::QueryCommand;
    // Created with an empty handler; the action comes from the command entries added below, which
    // refer to buttons by name, so the names must match.
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改&E"), {});
    btnDel = addCommand(QStringLiteral("btnDel"), QStringLiteral("删除&D"), {});
    btnPrintIn = addCommand(QStringLiteral("btnPrintIn"), QStringLiteral("打印订单&P"), {});
    btnNewInDent = addCommand(QStringLiteral("btnNewInDent"), QStringLiteral("新建&A"), {});
    btnGetInfor = EnableBringBack(QStringLiteral("到回执单&R"), QStringLiteral("InDent_No"), QStringLiteral("btnGetInfor"),
                                  QStringLiteral("Input_Man"), QStringLiteral("%1 将被回带到回执单中，继续吗？"));
    btnAutoIn = addCommand(QStringLiteral("btnAutoIn"), QStringLiteral("直接入库&I"), {});
    btnGetInfor->setVisible(false);  // the receipt's chooser shows it
    // btnNewInDent is left out because a new order needs no current row; its command is declared
    // with NoRow.
    for (QPushButton* b : {BtnInmemo, btnDel, btnPrintIn, btnGetInfor, btnAutoIn})
        b->setEnabled(false);

    addCommands(paperCommands());
    addCommands({
        {C::Run, "btnPrintIn", "打印订单&P", {}, {}, C::Row, C::Always, {},
         [this] {
             // Reads the view without the RowNo=1 limit, because the list's own SQL would give the
             // printout only the first line.
             hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aInDent where 1=1 "),
                                                currentDocument("InDent_No"));
             return true;
         }},
        {C::Run, "btnNewInDent", "新建&A", "BT", {}, C::NoRow, C::Always, {},
         [this] {
             newOrder();
             return true;
         }},
    });
    FormCreate();
    finishCreate(QStringLiteral("Deliver_Addr"));
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("Indent_State")), true, false);
}

void TInDentQry_F::RowCommands(bool rows)
{
    // Printing stays offered once there were orders.
    if (rows && btnPrintIn)
        btnPrintIn->setEnabled(true);
    TPaperQry::RowCommands(rows);
}

void TInDentQry_F::PaperCommands(bool lines)
{
    BtnInmemo->setEnabled(lines);
    const QString state = currentValue("Indent_State");
    // Any of these states blocks deletion. For example, 部分入库 makes received true, so delete goes
    // off, while the exception below keeps direct receiving on; 未入库 leaves delete, receiving and
    // bring-back all on.
    const bool received = state == QStringLiteral("全部入库") || state == QStringLiteral("超额入库")
        || state == QStringLiteral("部分入库") || state == QStringLiteral("已回执");
    btnDel->setEnabled(!received);
    // A partly received order is received further, but no longer deleted.
    btnAutoIn->setEnabled(!received || state == QStringLiteral("部分入库"));
    btnGetInfor->setEnabled(state == QStringLiteral("未入库"));
    // Overrides the setting made from lines above, so it must come after it: an order in this
    // state cannot be modified even though it has lines.
    if (state == QStringLiteral("已回执"))
        BtnInmemo->setEnabled(false);
    // The menu item copies the button's final state, so this has to stay after the last change to
    // BtnInmemo. The item is looked up by name and skipped when not found.
    if (QAction* a = shared::NamedItem(this, "NInModify"))
        a->setEnabled(BtnInmemo->isEnabled());
}

void TInDentQry_F::ReopenPaper(QChar mode) { hooks::purchasing::ReopenInDent(dxDBGrid1, mode); }

void TInDentQry_F::PaperToStock() { hooks::purchasing::InDentToStock(dxDBGrid1); }

void TInDentQry_F::newOrder()
{
    // Parented to this window, so Qt deletes it with the query at the latest.
    auto* order = new TInDent_F(this);  // a window over the query
    RunNewPaper(order, QStringLiteral("新建订货单"), {order->btnBill, order->btnQry});
    bAppend->click();
    // Set last, after RunNewPaper and the click, so that the operation log caption ends up as this
    // window's title.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// Goes through the button, so the rule in PaperCommands holds here too: click() does nothing on a
// disabled button, but works on a hidden one.
void TInDentQry_F::btnGetInforClick() { btnGetInfor->click(); }

} // namespace purchasing
