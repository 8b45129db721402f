// TOutMemo_F: the lines by role, the save's checks and the calls into its parts. The rules live in
// outvalidate, outstockcheck, outpricing and outlookup; OutCheckControls reads the controls for
// them and writes back what they changed, OutGoodsRoutes brings goods onto the lines; the window
// puts the focus where a check failed.
#include <QHeaderView>
#include <QTableWidget>

#include "core/linegrid.h"
#include "sales/outcheckcontrols.h"
#include "sales/outgoodsroutes.h"
#include "sales/outlookup.h"
#include "sales/outmemorules.h"
#include "sales/outvalidate.h"
#include "sales/toutmemo_f.h"

namespace sales {

// The heading of the price column as the grid shows it, or an empty string when that column has no
// header item.
QString TOutMemo_F::PriceTitle() const
{
    const QTableWidgetItem* h = StringGrid1->horizontalHeaderItem(col(LineRole::PriceBefore));
    return h ? h->text().trimmed() : QString();
}

DocLine TOutMemo_F::LineAt(int row) const
{
    // Goes through every rule of OutColumns(), so a column added there is carried along without a
    // change here. The line also remembers its grid row.
    DocLine l;
    l.row = row;
    for (const OutColumnRule& c : OutColumns())
        l.set(c.role, cell(c.role, row));
    return l;
}

void TOutMemo_F::SetLine(int row, const DocLine& l)
{
    // Adds the missing rows one at a time and gives each its cell look: writing row 5 into a grid
    // of 3 rows adds rows 3, 4 and 5.
    while (StringGrid1->rowCount() <= row) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    // The copy takes the target row, because the line passed in may carry the number of another
    // row.
    DocLine at = l;
    at.row = row;
    WriteLines({at});
}

// Made on first use and kept for later calls. It works on this window, which it receives by
// reference.
OutCheckControls& TOutMemo_F::checkControls()
{
    if (!m_checkControls)
        m_checkControls = std::make_shared<OutCheckControls>(*this);
    return *m_checkControls;
}

// The cast is needed because checkControls() may have to create its object, which a const method
// could not do.
OutCheckView TOutMemo_F::CheckView() const { return const_cast<TOutMemo_F*>(this)->checkControls().View(); }

void TOutMemo_F::ApplyCheckedDraft(const SalesOutDraft& d) { checkControls().Apply(d); }

OutRouteEnv TOutMemo_F::RouteEnv() const { return const_cast<TOutMemo_F*>(this)->checkControls().RouteEnv(); }

// Returns true when a fault was found, not when the memo passed. The check may change the draft,
// and those changes are written back before the fault is reported, even when the check failed.
bool TOutMemo_F::ValidateOutMemo()
{
    SalesOutDraft d = Draft();
    const std::optional<Fault> f = sales::ValidateOutMemo(d, CheckView());
    ApplyCheckedDraft(d);
    if (f)
        ReportOutFault(*f);
    return f.has_value();
}

void TOutMemo_F::ReportOutFault(const Fault& f)
{
    ReportFault(this, f, [this](int row, int col) {
        StringGrid1->setFocus();
        // A fault may name a row the grid does not have; the grid then gets the focus but its
        // current cell stays.
        if (row < StringGrid1->rowCount())
            StringGrid1->setCurrentCell(row, col);
    });
}

OutGoodsRoutes& TOutMemo_F::goodsRoutes()
{
    if (!m_goodsRoutes)
        m_goodsRoutes = std::make_shared<OutGoodsRoutes>(*this);
    return *m_goodsRoutes;
}

void TOutMemo_F::SetupCheckCommands()
{
    headerFields().SetupPricing();
    goodsRoutes().Setup();
}

void TOutMemo_F::LookupScanCode() { goodsRoutes().LookupScanCode(); }

void TOutMemo_F::PickGoodsLot(const QString& condition, int targetRow) { goodsRoutes().PickGoodsLot(condition, targetRow); }

void TOutMemo_F::PickEarlierSaleLine(const QString& condition, int targetRow) { goodsRoutes().PickEarlierSaleLine(condition, targetRow); }

void TOutMemo_F::RefreshLineStores() { goodsRoutes().RefreshLineStores(); }

void TOutMemo_F::PickLineStore() { goodsRoutes().PickLineStore(); }

}  // namespace sales
