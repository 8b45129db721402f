/*
 * Drives the receipt and payment query windows, one class serving both settlement sides through
 * m_side. The kind of entry listed passes through two members: FixedFilters turns m_runKind into
 * the statement's condition, and BeforeQuery copies it to m_shownKind, which the command states
 * consult later. QueryByType changes m_runKind for a single run and then puts the money kind back.
 * The constructor registers commands and menu items first, calls FormCreate next and disables the
 * row commands last.
 */
#include "finance/tpaymentquery.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_progress.h"
#include "core/tsyspara.h"
#include "shared/launchers/financeopeners.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenpayment.h"
#include "finance/ledgerqueries.h"

namespace finance {

namespace {


const QString kLink = QStringLiteral("btnBizMemo");
const QString kLinkItem = QStringLiteral("NBizMemo");
const QString kEdit = QStringLiteral("btnEdit");
const QString kOffsets = QStringLiteral("N5");

} // namespace

TPaymentQuery::TPaymentQuery(Side side, QWidget* parent)
    : TQueryForm(PaymentQueryDeclaration(side), parent), m_side(side)
{
    const PaymentQuerySide& s = this->side();
    m_runKind = m_shownKind = s.moneyKind;

    btnBizMemo = addCommand(kLink, QStringLiteral("关联业务明细&P"), {});
    btnEdit = addCommand(kEdit, QStringLiteral("修改&E"), {});

    // The entry's commands lead the grid menu.
    QMenu* menu = gridMenu();
    // Taken before the new items exist, so it marks the old top of the menu. It is null for an
    // empty menu, and inserting before null appends.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
    QAction* link = shared::AddQueryItem(this, menu, "NBizMemo", QStringLiteral("关联业务明细"), QKeySequence(Qt::Key_F2), {});
    QAction* offsets = shared::AddQueryItem(this, menu, "N5", s.offsetItem, {}, {});
    for (QAction* a : {link, offsets}) {
        menu->removeAction(a);
        menu->insertAction(first, a);
    }
    // The menu now reads link, separator, offsets, separator, then the former first item.
    menu->insertSeparator(offsets);
    menu->insertSeparator(first);

    // A modification saves the entry under a new number; the reopener reads the list again and
    // focuses the entry by the number it was saved under.
    setReopener({s.keyField,
                 [this](const QVariantMap&, QChar mode) {
                     if (m_side == Side::Receipt)
                         shared::ReopenSupplyIn(dxDBGrid1, mode);
                     else
                         shared::ReopenGoAmt(dxDBGrid1, mode);
                 },
                 false, false});
    using C = shared::QueryCommand;
    addCommands({
        {C::Run, kLink, btnBizMemo->text(), {}, {}, C::Row, C::Enabled, {}, [this] {
             openLink();
             return true;
         }, {kLinkItem}},
        {C::Reopen, kEdit, btnEdit->text(), s.modifyRight, QLatin1Char('E'), C::Row, C::ShownEnabled, {}, {}, {}},
        {C::Run, kOffsets, s.offsetItem, {}, {}, C::NoRow, C::Always, {}, [this] { return ShowOffsets(); }, {}},
    });
    // Runs in this constructor, once m_side is set: virtual calls made from here reach this
    // class's overrides, not those of a class derived from it.
    FormCreate();

    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(kEdit); });
    // No list is open yet, and UpdateCommandStates returns early until one is, so the starting
    // state is set by hand.
    for (const QString& name : {kLink, kLinkItem, kEdit})
        item(name).setEnabled(false);
}

void TPaymentQuery::ApplyFieldVisibility()
{
    // An empty sellerField means this side has no seller column to hide.
    if (!side().sellerField.isEmpty() && !SellerShown())
        hideField(side().sellerField);
}

void TPaymentQuery::ApplyColumnVisibility()
{
    if (!side().sellerField.isEmpty() && !SellerShown())
        hideColumn(side().sellerField);
}

shared::SqlTerm TPaymentQuery::FixedFilters() const { return PaymentKindFilter(m_side, m_runKind); }

void TPaymentQuery::BeforeQuery() { m_shownKind = m_runKind; }

bool TPaymentQuery::QueryByType(const QString& kind)
{
    m_runKind = kind;
    const bool ok = RunQuery();
    // "查询&Q" and every later run list the entries of money again.
    m_runKind = side().moneyKind;
    return ok;
}

bool TPaymentQuery::ShowOffsets()
{
    TDBVarProgress::StepBusy(30);
    const bool ok = QueryByType(side().offsetKind);
    TDBVarProgress::EndBusy();
    return ok;
}

void TPaymentQuery::UpdateCommandStates()
{
    // Without an open list the states stay as they were.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    item(kLink).setEnabled(rows);
    item(kLinkItem).setEnabled(rows);
    // An offset list leaves "修改&E" as the money list set it.
    if (m_shownKind == side().moneyKind)
        item(kEdit).setEnabled(rows);
}

void TPaymentQuery::openLink()
{
    // The ledger condition is built from the key of the focused entry; the side then decides which
    // ledger query receives it.
    const shared::SqlTerm condition = PaymentLinkCondition(m_side, currentValue(side().keyField));
    if (m_side == Side::Receipt)
        shared::OpenQrySupplierGetLink(condition, this);
    else
        shared::OpenQrySupplierPayLink(condition, this);
}

} // namespace finance
