/*
 * Supplies the data by which the sales-out window adapts to its kind: lists of control names to
 * show or hide, a snapshot of settings and rights, and the client picker's SQL condition. The name
 * lists are constant and know nothing of the widgets, so a renamed control must be renamed here as
 * well. The other functions depend on their arguments and, in two cases, on the global settings at
 * the time of the call.
 */
#include "sales/outkindsetups.h"

#include "core/operator.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace sales {

const OutNames& TransferNames()
{
    // Built on the first call and then shared by reference, so callers must copy it before adding
    // names of their own.
    static const OutNames n{
        {"eStorePos_ID2", "eStorePos_Name2", "lStorePos_ID2", "eStorePos_ID2Btn", "eStorePos_ID", "eStorePos_Name",
         "lStorePos_ID", "eStorePos_IDBtn"},
        {"eClient_ID2", "eClient_Name", "lClient_ID2", "eClient_ID2Btn", "mClient_Name", "lClient_Name", "mClient_NameBtn",
         "eClientType_ID", "eClientType_Name", "lClientType_ID", "eClientType_IDBtn", "eCo_Seller", "lCo_Seller"}};
    return n;
}

const OutNames& DamageNames()
{
    // The picker button mClient_NameBtn is hidden although the name edit beside it is shown: the
    // name can be typed but not picked.
    static const OutNames n{
        {"mClient_Name", "lClient_Name"},
        {"eLeaguer_Card", "lLeaguer_Card", "cbCacuAgio", "eTrafficMode_ID", "lTrafficMode_ID", "eTraffic_Fee",
         "lTraffic_Fee", "cbTraffic", "eCo_Seller", "lCo_Seller", "pCharge", "pScore", "pTotals", "lSelID",
         "eClient_Prize", "lClient_Prize", "eOwe_Amt", "lOwe_Amt", "eOPreShould_Amt", "lOPreShould_Amt", "eOShould_Amt",
         "lOShould_Amt", "eOReal_Amt", "lOReal_Amt", "eTotalOut_Agio", "lTotalOut_Agio", "btnAgio", "cbIS_Invoice",
         "eAmtMode_ID", "eAmtMode_Name", "lAmtMode_ID", "eAmtMode_IDBtn", "eClientType_ID", "eClientType_Name",
         "lClientType_ID", "eClientType_IDBtn", "eClient_ID2", "eClient_Name", "lClient_ID2", "eClient_ID2Btn",
         "mClient_NameBtn"}};
    return n;
}

const OutNames& PosNames()
{
    // The show list is deliberately empty here; the front desk only takes controls away.
    static const OutNames n{
        {},
        {"btnCancel", "btnAdd", "pScore", "btnQry", "btnPrintBan", "cbCacuAgio", "pTotals", "cbIS_Invoice",
         "eReceive_Man", "eTotalOut_Agio", "btnAgio", "eTrafficMode_ID", "eTraffic_Fee", "cbTraffic", "eInvoice_No",
         "eOutBase_No", "eoBizType_ID", "pOprHint", "eClientType_ID", "eClientType_Name", "lClientType_ID",
         "eClientType_IDBtn", "lOutBase_No", "lInvoice_No", "lReceive_Man", "lTotalOut_Agio", "lTrafficMode_ID",
         "lTraffic_Fee", "loBizType_ID", "pAudit", "pCar", "btnCarFixQry", "eMediFlow_Code", "btnLoadRecHis",
         "btnHisPrice", "eoBizType_IDBtn", "pPactAudit", "lMediFlow_Code", "NQryToStore", "NBuyHis", "NSaleMemo",
         "NLoadFromIn"}};
    return n;
}

QStringList PosFaceHidden(bool hideAmtMode, bool hideClient, bool hideSeller)
{
    // Each flag adds its group independently. Hiding payment method and salesperson but not the
    // client gives 4 + 2 = 6 names; the client's group also takes the member card with it.
    QStringList names;
    if (hideAmtMode)
        names << "eAmtMode_ID" << "eAmtMode_Name" << "lAmtMode_ID" << "eAmtMode_IDBtn";
    if (hideClient)
        names << "eClient_ID2" << "eClient_Name" << "lClient_ID2" << "eClient_ID2Btn" << "eLeaguer_Card" << "lLeaguer_Card";
    if (hideSeller)
        names << "eCo_Seller" << "lCo_Seller";
    return names;
}

OutEnv OutEnvNow(QChar outKind, const QString& docTypeCode, bool pos)
{
    // The rights and settings are copied, so a later change of operator or setting does not reach
    // an OutEnv already made.
    OutEnv e;
    e.outKind = outKind;
    e.docTypeCode = docTypeCode;
    e.pos = pos;
    e.edition = QLatin1Char(SysPara.EditionNo);
    e.p2 = CurOperator.Power_P2;
    e.p3 = CurOperator.Power_P3;
    e.p4 = CurOperator.Power_P4;
    e.p5 = CurOperator.Power_P5;
    e.p6 = CurOperator.Power_P6;
    e.hidePosBarNo = SysPara.HidePosBarNo == QLatin1String("Y");
    return e;
}

QString OutClientPickFilter(const QString& unit, QChar outKind, bool typeShown, const QString& type, bool pos,
                            const QString& seller)
{
    // The text begins with "and" because it is appended to an existing condition. Values pass
    // through Quote, since they become part of the SQL itself.
    QString filter = QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(unit) + QLatin1Char(' ');
    // A shown type outside the front desk limits clients to that type, even if it is empty. A
    // shown type at the front desk adds no type condition at all, and a type not shown falls back
    // to the kind's own filter.
    if (typeShown) {
        if (!pos)
            filter += QStringLiteral(" and ClientType_ID=") + SQLLang.Quote(type) + QStringLiteral("  ");
    } else {
        filter += ClientTypeFilter(outKind);
    }
    if (!seller.isEmpty() && SysPara.SellerFromStuff != QLatin1String("Y"))
        filter += QStringLiteral(" and C_Seller=") + SQLLang.Quote(seller) + QLatin1Char(' ');
    return filter;
}

}  // namespace sales
