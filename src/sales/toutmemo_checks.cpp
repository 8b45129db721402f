// TOutMemo_F: the save's checks, the line prices and the goods look-up routes. The rules live in
// outvalidate, outstockcheck, outpricing and outlookup; the window reads its controls into the
// draft, writes back what the rules changed and puts the focus where a check failed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "sales/outgoodsroutes.h"
#include "sales/outheader.h"
#include "sales/outlookup.h"
#include "sales/outmemorules.h"
#include "sales/outvalidate.h"
#include "sales/salesoutsaver.h"
#include "sales/toutmemo_f.h"

namespace sales {

namespace {

void tcSetText(QLineEdit* e, const QString& text)
{
    if (e && e->text() != text)
        e->setText(text);
}

}  // namespace

QString TOutMemo_F::PriceTitle() const
{
    const QTableWidgetItem* h = StringGrid1->horizontalHeaderItem(col(LineRole::PriceBefore));
    return h ? h->text().trimmed() : QString();
}

DocLine TOutMemo_F::LineAt(int row) const
{
    DocLine l;
    l.row = row;
    for (const OutColumnRule& c : OutColumns())
        l.set(c.role, cell(c.role, row));
    return l;
}

void TOutMemo_F::SetLine(int row, const DocLine& l)
{
    while (StringGrid1->rowCount() <= row) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    DocLine at = l;
    at.row = row;
    WriteLines({at});
}

OutCheckView TOutMemo_F::CheckView() const
{
    OutCheckView v;
    v.windowVisible = isVisible();
    v.loadedOutDate = QDate::fromString(LoadedDate, Qt::ISODate);
    if (Mode != QLatin1Char('A') && LoadedAmtMode.trimmed() == QLatin1String("-1"))
        v.cardTakenAsLoaded = TMVarsFormat::SafeStrToFloat(LoadedRealAmt);
    v.storeShown = shownOn(eStorePos_ID);
    v.storeName = eStorePos_Name->text().trimmed();
    v.clientTypeShown = shownOn(eClientType_ID);
    v.clientShown = shownOn(eClient_ID2) || shownOn(mClient_Name);
    v.bizTypeShown = shownOn(eoBizType_ID);
    if (v.bizTypeShown)
        v.bizTypeName = OutBizTypeName(eoBizType_ID->text());
    if (shownOn(eTrafficMode_ID))
        v.trafficModeName = OutTrafficModeName(eTrafficMode_ID->text());
    v.targetStoreShown = shownOn(eStorePos_ID2);
    v.realAmtShown = shownOn(eOReal_Amt);
    v.vehicleShown = shownOn(pCar);
    v.auditChosen = eAudit_State->currentIndex() >= 0;
    v.paymentGridShown = shownOn(StringGridAmtMode);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lOShould_Amt")))
        v.shouldLabel = l->text().trimmed();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lOReal_Amt")))
        v.realLabel = l->text().trimmed();
    v.lineStoreShown = colShown(LineRole::StoreName);
    v.batchShown = colShown(LineRole::OBatNo);
    v.remarkShown = colShown(LineRole::RowRemark);
    v.lowestShown = colShown(LineRole::LowestPrice);
    v.col11Title = PriceTitle();
    v.restrictWN = TDBVarUnit::HasRight(QStringLiteral("WN"));
    v.rightP4 = TDBVarUnit::HasRight(QStringLiteral("P4"));
    v.sourcePaperCaption = Draft().paperLabel;
    v.pickGoodsLot = [this](SalesOutDraft& d, const QString& condition, int targetRow) {
        auto* self = const_cast<TOutMemo_F*>(this);
        self->ApplyCheckedDraft(d);
        self->PickGoodsLot(condition, targetRow);
        d = Draft();
    };
    return v;
}

void TOutMemo_F::ApplyCheckedDraft(const SalesOutDraft& d)
{
    tcSetText(eClientType_ID, d.clientTypeId);
    tcSetText(eClient_ID2, d.clientId2);
    if (SysPara.SysModel == 1)
        tcSetText(mClient_Name, d.clientName);
    tcSetText(eAmtMode_ID, d.amtModeId);
    tcSetText(eoBizType_ID, d.oBizTypeId);
    tcSetText(eTrafficMode_ID, d.trafficModeId);
    tcSetText(eTraffic_Fee, d.trafficFee);
    tcSetText(eOShould_Amt, d.oShouldAmt);
    tcSetText(eOReal_Amt, d.oRealAmt);
    tcSetText(eClient_Prize, d.clientPrize);
    tcSetText(eIndividual_Integral, d.individualIntegral);
    tcSetText(eProduct_AddCent, d.productAddCent);
    tcSetText(eEnlist_AddCent, d.enlistAddCent);
    tcSetText(eHalve_Enjoyment, d.halveEnjoyment);
    tcSetText(eOther_AddCent, d.otherAddCent);
    tcSetText(eIntegral_Consume, d.integralConsume);
    tcSetText(eBalance_Integral, d.balanceIntegral);
    tcSetText(eOut_Name, d.outName);
    for (int i = 0; i < d.lines.size(); ++i)
        SetLine(i + 1, d.lines[i]);
    ApplyCreatedDraft(d);
}

bool TOutMemo_F::ValidateOutMemo(SalesOutDraft& d)
{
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
        if (row < StringGrid1->rowCount())
            StringGrid1->setCurrentCell(row, col);
    });
}

bool TOutMemo_F::ValidateOutMemo()
{
    SalesOutDraft d = Draft();
    return ValidateOutMemo(d);
}

OutRouteEnv TOutMemo_F::RouteEnv() const
{
    OutRouteEnv env;
    env.outKind = OutKind;
    env.docTypeCode = DocTypeCode;
    env.headerStore = eStorePos_ID->text().trimmed();
    env.headerStoreShown = shownOn(eStorePos_ID);
    env.client = eClient_ID2->text().trimmed();
    env.bizId = eoBizType_ID->text().trimmed();
    env.bizName = OutBizTypeName(env.bizId);
    env.totalAgio = eTotalOut_Agio->text().trimmed();
    env.outTax = eOut_Tax->currentText().trimmed();
    env.defaultQty = DefaultQtyText;
    env.col27Shown = colShown(LineRole::PriorPrice);
    env.heldShown = colShown(LineRole::HoldNum);
    env.paperLabel = lPaper_No->text();
    env.paperNo = ePaper_No->text().trimmed();
    return env;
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
