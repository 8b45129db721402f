/*
 * Sums up receipts per customer on a shared filter panel and leads from a row to the ledger rows
 * behind it. Two local functions describe the columns and the panel to the base class. A run turns
 * the panel into a ReceiptSummaryFilter, opens the statement and keeps that filter in m_ran.
 * OpenRows later builds its condition from m_ran and the focused customer, so a run has to come
 * first.
 */
#include "finance/tqrycomesum_f.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "shared/launchers/financeopeners.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

namespace {

shared::QueryDeclaration comeSumDeclaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryComeSum_F");
    d.baseSql = ReceiptSummaryShape();
    d.unitFilter = false;  // the unit is the statement's own
    d.ownRecords = {};
    d.field("ClientType_Name", "客户类别", FieldKind::Code, true, QueryField::Count);
    d.field("Client_Property", "客户属性", FieldKind::Code);
    d.field("Get_ComName", "客户编号", FieldKind::Code);
    d.field("Client_Name", "客户", FieldKind::Code);
    // Appended directly because the caption is chosen at run time: the configured seller title, or
    // "业务员" when that is empty.
    d.fields.append(QueryField{QStringLiteral("Cs_Seller"),
                               SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle, FieldKind::Code});
    d.field("sReal_Amt", "实收金额", FieldKind::Real, true, QueryField::Sum);
    return d;
}

shared::ClientSumLayout comeSumLayout()
{
    shared::ClientSumLayout l;
    l.endDateBox = QStringLiteral("eEndDate");
    l.clientNameBox = QStringLiteral("eClient_Name");
    l.typeNameBox = QStringLiteral("eClientType_Name");
    l.sellerField = QStringLiteral("Cs_Seller");
    l.sellerBoxByParam = true;
    l.pickClientByName = true;
    l.clientCodeLength = 12;
    l.categoryReadOnly = true;
    return l;
}

} // namespace

TQryComeSum_F::TQryComeSum_F(QWidget* parent) : TClientSumForm(comeSumDeclaration(), comeSumLayout(), parent)
{
    // These members point at widgets the base panel already made; only btnBizMemo is created here.
    eEndDate = endDateBox();
    eClient_Name = clientNameBox();
    eClientType_Name = typeNameBox();
    btnBizMemo = new QPushButton(QStringLiteral("关联业务明细&P"), pFilter);
    btnBizMemo->setObjectName(QStringLiteral("btnBizMemo"));
    addPanelButton(btnBizMemo);
    connect(btnBizMemo, &QPushButton::clicked, this, [this] { OpenRows(); });

    // "关联收款明细" leads the grid menu.
    QMenu* menu = gridMenu();
    // Read before the new item is added, so that the item and its separator can go above the old
    // first entry.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
    QAction* link = shared::AddQueryItem(this, menu, "NLinkMemo", QStringLiteral("关联收款明细"), {}, [this] { OpenRows(); });
    menu->removeAction(link);
    menu->insertAction(first, link);
    menu->insertSeparator(first);

    FormCreate();
    finishPanel();
    // The footers address columns by field name, so they are set after FormCreate and finishPanel.
    dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QStringLiteral("ClientType_Name")), TDataGrid::CountSummary,
                               QStringLiteral("记录数 0"));
    dxDBGrid1->addGroupSummary(QStringLiteral("ClientType_Name"), TDataGrid::CountSummary, QStringLiteral("记录数0"));
    dxDBGrid1->addGroupSummary(QStringLiteral("sReal_Amt"));
    // Only the summary's statistics fill the grid, and every row they read stays.
    for (const QString& name : {QStringLiteral("NAllRec"), QStringLiteral("NHideRec"), QStringLiteral("NUnfixCol")})
        item(name).setVisible(false);
}

ReceiptSummaryFilter TQryComeSum_F::BuildFilter() const
{
    const shared::ClientSumPanel p = panel();
    // The values fill the struct by position, so their order must match its members: unit, start,
    // end, seller, property, category, customer.
    return {TDBVarUnit::CurComUnit_ID, p.start, p.end, p.seller, p.property, p.typeName, p.clientId};
}

bool TQryComeSum_F::runStatistics()
{
    const ReceiptSummaryFilter f = BuildFilter();
    const shared::SqlTerm s = ReceiptSummarySql(f);
    if (!query()->open(s.sql, s.values))
        return false;
    // Stored only after the statement opened, so a failed run does not replace the filter of the
    // last successful one.
    m_ran = f;
    return true;
}

void TQryComeSum_F::followRows(bool rows)
{
    btnBizMemo->setEnabled(rows);
    item(QStringLiteral("NLinkMemo")).setEnabled(rows);
}

void TQryComeSum_F::OpenRows()
{
    // The button and the menu item both arrive here, so the check covers both, along with a grid
    // that has no focused row.
    if (!btnBizMemo->isEnabled() || !hasRow())
        return;
    // Uses m_ran and not the panel. If January was run and the dates were then changed to
    // February, the ledger still opens for January, matching the row on screen.
    shared::OpenQrySupplierGetLink(ReceiptSummaryRowsCondition(m_ran, currentValue(QStringLiteral("Get_ComName"))), this);
}

} // namespace finance
