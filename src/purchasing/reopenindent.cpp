/*
 * Reopens a purchase order from a query row in TInDent_F, either to modify or browse it or to
 * receive it into stock. Both ways describe the window in a ReopenMember and hand it to
 * shared::Reopen together with the row; the member's fill function then loads the paper through
 * the helpers of reopenpaper.h. The grid overloads only turn the grid into a ReopenSource first.
 */
#include "purchasing/reopenindent.h"

#include "purchasing/reopenpaper.h"

namespace purchasing {

namespace {

// Both fill functions share this description, so a renamed column or control is changed once for
// both.
const PaperReopen& inDentPaper()
{
    static const PaperReopen p{QStringLiteral("aInDent"), QStringLiteral("V_aInDent"), QStringLiteral("InDent_No"),
                               QStringLiteral("InDent_State"), QStringLiteral("eInDent_No"),
                               QStringList{"InDent_No", "InDent_State", "Deliver_Date", "Deliver_Addr", "InDent_Date",
                                           "Self_No", "SupplierCom_ID", "SupplierCom_Name", "Handle_Man", "Remark"},
                               QStringLiteral("订单直接入库")};
    return p;
}

bool fillInDent(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    return FillPaperReopened(inDentPaper(), form, source, mode);
}

// The mode is unused but stays in the signature, as the function is stored in the same
// ReopenMember::fill pointer as fillInDent.
bool fillInDentToStock(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar /*mode*/)
{
    return FillPaperToStock(inDentPaper(), form, source);
}

} // namespace

shared::ReopenMember InDentReopenMember()
{
    shared::ReopenMember m;
    m.formClass = QStringLiteral("TInDent_F");
    m.keyField = QStringLiteral("InDent_No");
    m.modes = QStringLiteral("E");
    m.ownDataModes = QStringLiteral("E");
    m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnBill", "btnQry", "pOprHint"};
    m.printButtons = QStringList{"btnPrint"};
    m.modifyCaption = QStringLiteral("修改订单");
    m.modifyEnabled = QStringList{"btnLoc", "btnTax"};
    m.browseCaption = QStringLiteral("浏览订单");
    m.numberControl = QStringLiteral("eInDent_No");
    m.fill = &fillInDent;
    m.size = shared::ReopenMember::Size::ScreenWidthLess1;
    return m;
}

// Starts from the modify member, so a button hidden there is hidden here as well. Printing is
// taken out twice, from the visible buttons and from the print list, and the number control is
// cleared.
shared::ReopenMember InDentToStockMember()
{
    shared::ReopenMember m = InDentReopenMember();
    m.modes = QStringLiteral("1");
    m.ownDataModes = QStringLiteral("*");
    m.hidden.append(QStringLiteral("btnPrint"));
    m.printButtons.clear();
    m.numberControl.clear();
    m.fill = &fillInDentToStock;
    m.clearDocSaved = true;
    return m;
}

void InDentToStock(const shared::ReopenSource& source) { shared::Reopen(InDentToStockMember(), source, QLatin1Char('1')); }

void InDentToStock(TDataGrid* query) { InDentToStock(shared::ReopenSource::fromGrid(query)); }

void ReopenInDent(const shared::ReopenSource& source, QChar mode) { shared::Reopen(InDentReopenMember(), source, mode); }

void ReopenInDent(TDataGrid* query, QChar mode) { ReopenInDent(shared::ReopenSource::fromGrid(query), mode); }

} // namespace purchasing
