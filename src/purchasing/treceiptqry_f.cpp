/*
 * Lists receipts one per row and offers the commands that their stock-in state allows.
 * declaration() describes the header query, and the constructor adds the buttons, binds them to
 * commands and leaves the row-dependent ones disabled. PaperCommands() then switches them by the
 * current row's state word. Handing a receipt back runs through handBack(), whose checks must pass
 * before the family's hidden button is pressed; reopening and direct stock-in go out through hooks
 * that receive the grid.
 */
#include "purchasing/treceiptqry_f.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/msghost.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "purchasing/indentgoodsmenu.h"
#include "purchasing/treceipt_f.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TReceiptQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TReceiptQry_F");
    // The view holds a row per receipt line. RowNo=1 keeps one of them for each receipt, so the
    // footer adds Should_Amt once: a three-line receipt of 500 counts as 500, not 1500. A receipt
    // without a row numbered 1 would not appear.
    d.baseSql = QStringLiteral(" select distinct Receipt_State,Receipt_No,Self_No,Receipt_Date,\n"
                               "InDent_No,Deliver_Date,Deliver_Addr,\n"
                               " SupplierCom_Name,Should_Amt,Tax_Rate,ShouldTax_Amt,Handle_Man\n"
                               " ,Input_Man,Input_Date,Remark,SupplierCom_ID\n"
                               " from V_aReceipt where RowNo=1");
    d.dateField = QStringLiteral("Receipt_Date");
    d.dateWord = QStringLiteral("开单日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    auto f = [&d](auto&&... field) { d.field(field...); };
    f("Receipt_State", "回执单状态");
    f("Receipt_No", "回执单号", FieldKind::Text, true, QueryField::Count);
    f("Self_No", "自设单号");
    f("Receipt_Date", "开单日期", FieldKind::Date);
    f("InDent_No", "采购订单号");
    f("Deliver_Date", "交货日期", FieldKind::Date);
    f("Deliver_Addr", "交货地点");
    f("SupplierCom_Name", "供应商", FieldKind::Code);
    f("Should_Amt", "金额合计", FieldKind::Number, true, QueryField::Sum);
    f("Handle_Man", "经手人");
    f("Input_Man", "录入人");
    f("Input_Date", "录入日期", FieldKind::Date);
    f("Remark", "说明");
    f("SupplierCom_ID", "供应商编号", FieldKind::Text, false);
    return d;
}

TReceiptQry_F::TReceiptQry_F(QWidget* parent)
    : TPaperQry(declaration(),
                {QStringLiteral("V_aReceipt"), QStringLiteral("Receipt_No"), QStringLiteral("供货数量"),
                 QStringLiteral("aReceipt"), QStringLiteral("VM"), QStringLiteral("此回执单已被入库表使用，不能删除！")},
                parent)
{
    using C = shared::QueryCommand;
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改&E"), {});
    btnDel = addCommand(QStringLiteral("btnDel"), QStringLiteral("删除&D"), {});
    btnNewInDent = addCommand(QStringLiteral("btnNewInDent"), QStringLiteral("新建&A"), {});
    btnGetInfor = addCommand(QStringLiteral("btnGetInfor"), QStringLiteral("信息回带&G"), {});
    btnAutoIn = addCommand(QStringLiteral("btnAutoIn"), QStringLiteral("直接入库&I"), {});
    m_handBack = EnableBringBack(QStringLiteral("信息回带&G"), QStringLiteral("Receipt_No"));
    // Hidden because btnGetInfor is the button offered to the user. It runs handBack(), which
    // clicks this one after its checks; Qt's click() works on a hidden button but does nothing on
    // a disabled one.
    m_handBack->hide();
    // These wait for PaperCommands() to judge a row. btnNewInDent is left out since a new receipt
    // needs no row.
    for (QPushButton* b : {BtnInmemo, btnDel, btnGetInfor, btnAutoIn})
        b->setEnabled(false);

    addCommands(paperCommands());
    addCommands({
        {C::Run, "btnNewInDent", "新建&A", {}, {}, C::NoRow, C::Always, {},
         [this] {
             // The receipt window is modal, so bAppend is clicked after it has closed, when a
             // receipt entered there has already been saved or given up.
             RunNewReceipt();
             bAppend->click();
             TDBVarOpLog::SetFuncCaption(windowTitle());
             return true;
         }},
        {C::Run, "btnGetInfor", "信息回带&G", {}, {}, C::Row, C::Enabled, {},
         [this] {
             handBack();
             return true;
         }},
    });
    FormCreate();
    finishCreate(QStringLiteral("Receipt_No"));
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("Receipt_No")), true, false);
}

// Modify follows the lines flag, the other three the state word alone. "部分入库" makes partly true
// and open false: stock-in and hand-back are on, delete is off. A word other than the three tested
// here counts as open, so a new state word would allow deletion unless it is added to the test.
void TReceiptQry_F::PaperCommands(bool lines)
{
    BtnInmemo->setEnabled(lines);
    // The menu item is kept in step with the button; a window without that item is accepted.
    if (QAction* a = shared::NamedItem(this, "NInModify"))
        a->setEnabled(lines);
    const QString state = currentValue("Receipt_State");
    const bool partly = state == QStringLiteral("部分入库");
    // Not received: all three; partly: direct stock-in and hand-back; fully or over: none.
    const bool open = !(state == QStringLiteral("全部入库") || state == QStringLiteral("超额入库") || partly);
    btnAutoIn->setEnabled(open || partly);
    btnGetInfor->setEnabled(open || partly);
    btnDel->setEnabled(open);
}

void TReceiptQry_F::ReopenPaper(QChar mode) { hooks::purchasing::ReopenReceipt(dxDBGrid1, mode); }

void TReceiptQry_F::PaperToStock() { hooks::purchasing::ReceiptToStock(dxDBGrid1); }

// One store only: the stock-in window takes a receipt of one store.
void TReceiptQry_F::handBack()
{
    if (!TDBVarUnit::CheckOwnData(currentValue("Input_Man")))
        return;
    const QString number = currentValue("Receipt_No");
    // The stores of this unit's receipt of that number.
    const double stores = TMVarsFormat::SafeStrToFloat(TMVarsSql::SqlText(
        QStringLiteral("select count(distinct StorePos_ID) from aReceipt where Receipt_No=? and ComUnit_ID=? "),
        {number, TDBVarUnit::CurComUnit_ID}));
    if (stores > 1) {
        TMVarsMsg::ShowInfo(QStringLiteral("此供应商回执单包含多个仓库的信息，不能回带！\r\n提示：可使用直接入库功能"));
        return;
    }
    // Asked last, so the user is not made to confirm a receipt that the checks refuse. An answer
    // other than yes leaves everything as it was.
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将 ") + number + QStringLiteral(" 回带吗？")) != IDYES)
        return;
    m_handBack->click();
}

} // namespace purchasing
