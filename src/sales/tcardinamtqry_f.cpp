/*
 * Declares the top-up query with its columns, then shapes the grid of the base query form and
 * opens it for one card or without a card condition. The declaration is a static function because
 * the constructor passes it to the base class before this object is built. ShowCard turns the card
 * into a filter term and hands it to ShowLinked.
 */
#include "sales/tcardinamtqry_f.h"

#include <QAction>

#include "core/grid/tdatagrid.h"
#include "core/tmvars_forms.h"

using shared::FieldKind;
using shared::QueryField;

namespace sales {

shared::QueryDeclaration TCardInAmtQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TCardInAmtQry_F");
    // The where 1=1 lets a condition that begins with "and", such as ShowCard's, be appended as it
    // stands.
    d.baseSql = QStringLiteral(" select * from V_aCardInAmt where 1=1 ");
    d.ownRecords = {};
    d.field("ListNo", "序号", FieldKind::Number, true, QueryField::Count);
    d.field("Leaguer_Card", "会员卡号");
    d.field("Client_Name", "客户名称");
    d.field("ThisAdd_Amt", "充值金额", FieldKind::Real, true, QueryField::Sum);
    d.field("Card_Agio", "折扣", FieldKind::Real);
    d.field("Input_Date", "录入日期", FieldKind::Date);
    d.field("Input_Man", "录入人");
    d.field("Remark", "备注");
    return d;
}

TCardInAmtQry_F::TCardInAmtQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    FormCreate();
    // A modal view of its caller, not a menu window: its caption is its own, not the menu's.
    setWindowTitle(QStringLiteral("充值历史查询"));
    TDataGrid* g = dxDBGrid1;
    const int listNo = g->columnIndex(QStringLiteral("ListNo"));
    g->setColumnFooterFormat(listNo, QStringLiteral("记录数: 0"));
    g->setColumnSort(listNo, true, false);
    g->addGroupSummary(QStringLiteral("Client_Name"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    g->addGroupSummary(QStringLiteral("ThisAdd_Amt"));
    // Taking conditions away shows the list without them at once.
    for (const char* name : {"NDOne", "NCAll"})
        if (QAction* a = item(QString::fromLatin1(name)).action())
            connect(a, &QAction::triggered, this, [this] { RunQuery(); });
}

int TCardInAmtQry_F::ShowCard(const QString& card)
{
    // Blank input leaves the term empty, so no card condition is added; otherwise the trimmed card
    // goes along as the value for the ?, outside the SQL text.
    shared::SqlTerm filter;
    if (!card.trimmed().isEmpty())
        filter = {QStringLiteral(" and Leaguer_Card=? "), {card.trimmed()}};
    TMVarsForms::SetupFormLook(this);
    return ShowLinked(filter);
}

} // namespace sales
