/*
 * Keeps two generated lines of the goods grid in step with the freight and rebate boxes. A change
 * in a box leads through its sync method to syncLine, which finds the line by service item code
 * and name, empties it and has it written again or appended, then recalculates the totals. The
 * window's save reaches the same methods through the two TOutMemo_F functions at the end. The
 * object works directly on the window's controls and must stay its direct child, because that is
 * how those functions find it.
 */
#include "sales/outmoneylines.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "core/formlook.h"
#include "core/tdbvar_ondemand.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"

namespace sales {

namespace {

// These texts are both the service item's name and the mark by which a generated line is
// recognised. With another text, lines already in a document would no longer be found and a second
// one would be appended.
const QString kFreight = QStringLiteral("运输费用");
const QString kRebate = QStringLiteral("客户返利");

}  // namespace

OutMoneyLines::OutMoneyLines(TOutMemo_F* window) : QObject(window), f(*window)
{
    setObjectName(QStringLiteral("OutMoneyLines"));
    NumberKeys::install(f.eTraffic_Fee);  // Enter goes on through the header's chain
    f.eTotalOut_Agio->installEventFilter(this);
    // Leaving a box (its signal, never an event that its destruction could send).
    connect(f.eTraffic_Fee, &QLineEdit::editingFinished, this, [this] { SyncFreightLine(); });
    connect(f.eClient_Prize, &QLineEdit::editingFinished, this, [this] { eClient_PrizeExit(); });
    // clicked fires for the user only, so setting a tick from code while a document loads does not
    // touch the lines.
    connect(f.cbTraffic, &QCheckBox::clicked, this, [this] { cbTraffic_ToAmtClick(); });
    connect(f.cbIS_Invoice, &QCheckBox::clicked, this, [this] { SyncFreightLine(); });
    // textChanged also fires when code sets the text, so the owed amount follows loaded and
    // recalculated values as well as typing.
    connect(f.eOShould_Amt, &QLineEdit::textChanged, this, [this] { eOShould_AmtChange(); });
    connect(f.eOPreShould_Amt, &QLineEdit::textChanged, this, [this] { eOShould_AmtChange(); });
}

// Only a code that was found is remembered. An empty result leaves the entry empty, so the next
// call tries again.
QString OutMoneyLines::ServiceItemCode(const QString& name)
{
    QString& code = m_codes[name];
    if (code.isEmpty())
        code = TDBVarOnDemand::FindOrAddServiceItem(name);
    return code;
}

// Blank and zero differ: a blank box leaves an existing line as it is, while "0" empties it.
// isVisibleTo asks whether the box is shown within the window, even if the window itself is not on
// screen yet.
void OutMoneyLines::SyncFreightLine()
{
    if (!f.eTraffic_Fee->isVisibleTo(&f) || f.eTraffic_Fee->text().trimmed().isEmpty())
        return;
    const bool wanted = f.cbTraffic->isChecked() && TMVarsFormat::SafeStrToFloat(f.eTraffic_Fee->text()) != 0;
    syncLine(kFreight, wanted, &OutMoneyLines::WriteFreightLine);
}

void OutMoneyLines::SyncRebateLine()
{
    if (!f.eClient_Prize->isVisibleTo(&f))
        return;
    const bool wanted = TMVarsFormat::SafeStrToFloat(f.eClient_Prize->text()) != 0;
    syncLine(kRebate, wanted, &OutMoneyLines::WriteRebateLine);
}

// Only the first matching line is handled. Without a match, an unwanted line changes nothing, not
// even the totals.
void OutMoneyLines::syncLine(const QString& name, bool wanted, void (OutMoneyLines::*write)(int))
{
    const QString code = ServiceItemCode(name);
    if (code.isEmpty())
        return;  // neither found nor stored: the failure was shown
    QTableWidget* g = f.StringGrid1;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (f.cell(LineRole::GoodsId, r).trimmed() != code || f.cell(LineRole::GoodsName, r).trimmed() != name)
            continue;
        // In mode A the row loses its goods and becomes blank. In other modes the goods code and
        // name stay, so the row keeps its identity and only its figures are emptied.
        if (f.Mode == u'A')
            for (LineRole role : {LineRole::GoodsId, LineRole::GoodsName, LineRole::StoreId, LineRole::RowRemark})
                f.setCell(role, r, QString());
        for (LineRole role : {LineRole::PriceBefore, LineRole::UnitPrice, LineRole::Num, LineRole::Amt})
            f.setCell(role, r, QString());
        f.setCell(LineRole::Agio, r, QStringLiteral("1"));
        if (wanted)
            (this->*write)(r);
        f.RecalcTotals(true);
        return;
    }
    if (!wanted)
        return;
    // Only the last row is tested: if it has no goods code it is used, otherwise a row is added.
    // Blank rows further up are not filled.
    if (!f.cell(LineRole::GoodsId, g->rowCount() - 1).trimmed().isEmpty())
        g->insertRow(g->rowCount());
    (this->*write)(g->rowCount() - 1);
    TMVarsGrid::NumberGridRows(g);
    f.RecalcTotals(true);
}

// Fills every cell that syncLine may have emptied, so a reused row and a new one end up alike. The
// discount is 1, which leaves the price unchanged, and the store is the header's.
void OutMoneyLines::writeServiceLine(int row, const QString& name, const QString& num, const QString& price,
                                     const QString& remark)
{
    f.setCell(LineRole::GoodsId, row, ServiceItemCode(name));
    f.setCell(LineRole::GoodsName, row, name);
    f.setCell(LineRole::Num, row, num);
    for (LineRole role : {LineRole::PriceBefore, LineRole::UnitPrice, LineRole::Amt})
        f.setCell(role, row, price);
    f.setCell(LineRole::Agio, row, QStringLiteral("1"));
    f.setCell(LineRole::RowRemark, row, remark);
    f.setCell(LineRole::StoreId, row, f.eStorePos_ID->text().trimmed());
}

void OutMoneyLines::WriteFreightLine(int row)
{
    writeServiceLine(row, kFreight, QStringLiteral("1"), f.eTraffic_Fee->text().trimmed(), QStringLiteral("运费算应收"));
}

// The box holds the rebate as a positive figure and the sign is turned here: 50 is written as the
// price -50.
void OutMoneyLines::WriteRebateLine(int row)
{
    // A negative line lowers the should amount; a return takes it back with the goods.
    const QString num = f.DocTypeCode == QLatin1String("4") ? QStringLiteral("-1") : QStringLiteral("1");
    writeServiceLine(row, kRebate, num, TMVarsFormat::FormatAmtPlain(-TMVarsFormat::SafeStrToFloat(f.eClient_Prize->text())),
                     QStringLiteral("返给客户的利"));
}

// The labels are refreshed even when the sync returned early because the box is not shown.
void OutMoneyLines::eClient_PrizeExit()
{
    SyncRebateLine();
    f.UpdateRebateLabels();
}

// Serves both should-amount boxes, but only an empty eOShould_Amt clears the real amount. The
// clearing comes first so that the owed amount is worked out from the emptied box.
void OutMoneyLines::eOShould_AmtChange()
{
    if (SysPara.ORealAmtToNull == QLatin1String("Y") && f.eOShould_Amt->text().trimmed().isEmpty())
        f.eOReal_Amt->clear();
    f.UpdateOweAmount();
}

// Set on each focus-in rather than once, so the lock follows the current value of WO.
void OutMoneyLines::eTotalOut_AgioEnter() { f.eTotalOut_Agio->setReadOnly(f.WO); }

// The event is only observed and then passed on, so the box still handles its own focus.
bool OutMoneyLines::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == f.eTotalOut_Agio)
        eTotalOut_AgioEnter();
    return QObject::eventFilter(watched, event);
}

}  // namespace sales

// The save's calls of the generated lines.
void sales::TOutMemo_F::SyncFreightLine()
{
    if (auto* lines = findChild<OutMoneyLines*>(QString(), Qt::FindDirectChildrenOnly))
        lines->SyncFreightLine();
}

void sales::TOutMemo_F::SyncRebateLine()
{
    if (auto* lines = findChild<OutMoneyLines*>(QString(), Qt::FindDirectChildrenOnly))
        lines->SyncRebateLine();
}
