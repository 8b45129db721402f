/*
 * Carries the sales-out state between the window's controls and the rule code, in both directions.
 * The view and the route environment are filled from the controls each time they are asked for,
 * and Apply writes a checked draft back into the boxes and grid lines. A lot pick in the middle of
 * a check goes both ways: the callback stored in the view hands the draft to the window, runs the
 * pick there and reads the draft back.
 */
#include "sales/outcheckcontrols.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/toutmemo_f.h"

namespace sales {

namespace {

// A text that is already equal is left alone, because QLineEdit::setText would still move the
// cursor and drop the selection and undo history.
void setChanged(QLineEdit* e, const QString& text)
{
    if (e && e->text() != text)
        e->setText(text);
}

}  // namespace

OutCheckView OutCheckControls::View() const
{
    OutCheckView v;
    v.windowVisible = f.isVisible();
    v.loadedOutDate = QDate::fromString(f.LoadedDate, Qt::ISODate);
    // The loaded amount counts as taken from the card only outside mode 'A' and with payment mode
    // "-1". Mode 'E' with a loaded amount of "50" gives 50; otherwise the field keeps the view's
    // default.
    if (f.Mode != QLatin1Char('A') && f.LoadedAmtMode.trimmed() == QLatin1String("-1"))
        v.cardTakenAsLoaded = TMVarsFormat::SafeStrToFloat(f.LoadedRealAmt);
    v.storeShown = f.shownOn(f.eStorePos_ID);
    v.storeName = f.eStorePos_Name->text().trimmed();
    v.clientTypeShown = f.shownOn(f.eClientType_ID);
    v.clientShown = f.shownOn(f.eClient_ID2) || f.shownOn(f.mClient_Name);
    v.bizTypeShown = f.shownOn(f.eoBizType_ID);
    // The name is looked up only for a shown box; with the box hidden it keeps the view's default,
    // as the traffic mode name below does.
    if (v.bizTypeShown)
        v.bizTypeName = OutBizTypeName(f.eoBizType_ID->text());
    if (f.shownOn(f.eTrafficMode_ID))
        v.trafficModeName = OutTrafficModeName(f.eTrafficMode_ID->text());
    v.targetStoreShown = f.shownOn(f.eStorePos_ID2);
    v.realAmtShown = f.shownOn(f.eOReal_Amt);
    v.vehicleShown = f.shownOn(f.pCar);
    v.auditChosen = f.eAudit_State->currentIndex() >= 0;
    v.paymentGridShown = f.shownOn(f.StringGridAmtMode);
    if (auto* l = f.findChild<QLabel*>(QStringLiteral("lOShould_Amt")))
        v.shouldLabel = l->text().trimmed();
    if (auto* l = f.findChild<QLabel*>(QStringLiteral("lOReal_Amt")))
        v.realLabel = l->text().trimmed();
    v.lineStoreShown = f.colShown(LineRole::StoreName);
    v.batchShown = f.colShown(LineRole::OBatNo);
    v.remarkShown = f.colShown(LineRole::RowRemark);
    v.lowestShown = f.colShown(LineRole::LowestPrice);
    v.col11Title = f.PriceTitle();
    v.restrictWN = TDBVarUnit::HasRight(QStringLiteral("WN"));
    v.rightP4 = TDBVarUnit::HasRight(QStringLiteral("P4"));
    v.sourcePaperCaption = f.Draft().paperLabel;
    // The draft goes into the window first, so the pick works on what the checks have completed so
    // far. The caller's draft is then replaced through the reference, since the pick may have
    // changed the window's lines. The callback captures this object, so the view must not be used
    // after it is gone.
    v.pickGoodsLot = [this](SalesOutDraft& d, const QString& condition, int targetRow) {
        f.ApplyCheckedDraft(d);
        f.PickGoodsLot(condition, targetRow);
        d = f.Draft();
    };
    return v;
}

void OutCheckControls::Apply(const SalesOutDraft& d)
{
    setChanged(f.eClientType_ID, d.clientTypeId);
    setChanged(f.eClient_ID2, d.clientId2);
    if (SysPara.SysModel == 1)
        setChanged(f.mClient_Name, d.clientName);
    setChanged(f.eAmtMode_ID, d.amtModeId);
    setChanged(f.eoBizType_ID, d.oBizTypeId);
    setChanged(f.eTrafficMode_ID, d.trafficModeId);
    setChanged(f.eTraffic_Fee, d.trafficFee);
    setChanged(f.eOShould_Amt, d.oShouldAmt);
    setChanged(f.eOReal_Amt, d.oRealAmt);
    setChanged(f.eClient_Prize, d.clientPrize);
    setChanged(f.eIndividual_Integral, d.individualIntegral);
    setChanged(f.eProduct_AddCent, d.productAddCent);
    setChanged(f.eEnlist_AddCent, d.enlistAddCent);
    setChanged(f.eHalve_Enjoyment, d.halveEnjoyment);
    setChanged(f.eOther_AddCent, d.otherAddCent);
    setChanged(f.eIntegral_Consume, d.integralConsume);
    setChanged(f.eBalance_Integral, d.balanceIntegral);
    setChanged(f.eOut_Name, d.outName);
    for (int i = 0; i < d.lines.size(); ++i) {
        // A line the checks left as the grid shows it needs no writing.
        if (i + 1 < f.StringGrid1->rowCount() && f.LineAt(i + 1) == d.lines[i])
            continue;
        f.SetLine(i + 1, d.lines[i]);
    }
    f.ApplyCreatedDraft(d);
}

OutRouteEnv OutCheckControls::RouteEnv() const
{
    OutRouteEnv env;
    env.outKind = f.OutKind;
    env.docTypeCode = f.DocTypeCode;
    // The store's text is passed even when its box is hidden; the flag beside it tells the two
    // cases apart.
    env.headerStore = f.eStorePos_ID->text().trimmed();
    env.headerStoreShown = f.shownOn(f.eStorePos_ID);
    env.client = f.eClient_ID2->text().trimmed();
    env.bizId = f.eoBizType_ID->text().trimmed();
    env.bizName = OutBizTypeName(env.bizId);
    env.totalAgio = f.eTotalOut_Agio->text().trimmed();
    env.outTax = f.eOut_Tax->currentText().trimmed();
    env.defaultQty = f.DefaultQtyText;
    env.col27Shown = f.colShown(LineRole::PriorPrice);
    env.heldShown = f.colShown(LineRole::HoldNum);
    env.paperLabel = f.lPaper_No->text();
    env.paperNo = f.ePaper_No->text().trimmed();
    return env;
}

}  // namespace sales
