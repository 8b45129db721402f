// Enter along the sales-out header: where the focus goes from each field. A field without a rule
// passes Enter on as Tab.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"

namespace sales {

QList<QWidget*> TOutMemo_F::HeaderEnterFields() const
{
    return {eOut_Date, eStorePos_ID, eStorePos_ID2, eClientType_ID, eClient_ID2, mClient_Name, eLeaguer_Card,
            eInvoice_No, eAmtMode_ID, eoBizType_ID, eCo_Seller, eTotalOut_Agio, eTrafficMode_ID, eTraffic_Fee,
            eInVoice_Type, eGet_Days, eReceive_Man, eOut_Name, eClient_Prize, eOShould_Amt, eOPreShould_Amt,
            eOReal_Amt, eOwe_Amt, eIndividual_Integral, eProduct_AddCent, eEnlist_AddCent, eHalve_Enjoyment,
            eOther_AddCent, eIntegral_Consume, eBalance_Integral, eBeginBalance, eEndBalance, eAmt, eChange};
}

QWidget* TOutMemo_F::HeaderEnterTarget(QWidget* from, bool& toGrid) const
{
    toGrid = false;
    const auto usable = [this](QWidget* w) { return shownOn(w) && w->isEnabled(); };
    const auto grid = [&]() -> QWidget* {
        toGrid = true;
        return StringGrid1;
    };
    if (from == eOut_Date)
        return usable(eStorePos_ID) ? static_cast<QWidget*>(eStorePos_ID) : eInvoice_No;
    if (from == eStorePos_ID) {
        if (usable(eClientType_ID))
            return shownOn(eLeaguer_Card) ? static_cast<QWidget*>(eLeaguer_Card) : eClientType_ID;
        for (QWidget* w : {static_cast<QWidget*>(eInvoice_No), static_cast<QWidget*>(eStorePos_ID2),
                           static_cast<QWidget*>(eClient_ID2)})
            if (shownOn(w))
                return w;
        return IsPos == u'Y' ? grid() : nullptr;
    }
    if (from == eClientType_ID) {
        if (SysPara.SysModel == 1 && shownOn(mClient_Name))
            return mClient_Name;
        return usable(eClient_ID2) ? eClient_ID2 : nullptr;
    }
    if (from == eInvoice_No)
        return shownOn(eAmtMode_ID) ? static_cast<QWidget*>(eAmtMode_ID) : grid();
    if (from == eAmtMode_ID)
        return shownOn(eoBizType_ID) ? static_cast<QWidget*>(eoBizType_ID) : grid();
    if (from == eClient_ID2) {
        QWidget* next = SysPara.SellerFromStuff == QLatin1String("Y") ? static_cast<QWidget*>(eCo_Seller) : eTotalOut_Agio;
        return shownOn(next) ? next : nullptr;
    }
    if (from == eStorePos_ID2)
        return eInvoice_No;
    if (from == eTrafficMode_ID)
        return usable(eTraffic_Fee) ? eTraffic_Fee : from;
    if (from == eCo_Seller) {
        if (shownOn(eInvoice_No))
            return eInvoice_No;
        return shownOn(eAmtMode_ID) ? eAmtMode_ID : nullptr;
    }
    if (from == eOut_Name)
        return eOutRemark;
    if (from == eIntegral_Consume || from == eBalance_Integral || from == eEndBalance)
        return eOReal_Amt;
    if (from == eAmt)
        return eAmt->text().trimmed().isEmpty() ? nullptr : btnOK;
    if (from == eChange)
        return btnOK;
    return nullptr;
}

bool TOutMemo_F::HeaderEnter(QWidget* from)
{
    bool toGrid = false;
    QWidget* to = HeaderEnterTarget(from, toGrid);
    if (toGrid) {
        GoFirstCell();
        StringGrid1->setFocus();
    } else if (!to) {
        TMVarsForms::FocusNext(from);
    } else if (to != from) {
        to->setFocus();
    }
    return true;
}

}  // namespace sales
