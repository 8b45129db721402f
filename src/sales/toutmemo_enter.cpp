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
#include "sales/outheader.h"
#include "sales/toutmemo_f.h"

namespace sales {

// The constructor puts the event filter on each of these right after building the head and bottom,
// so a field added here must exist by then. eventFilter tests the same list, so a field left out
// keeps its own handling of Enter.
QList<QWidget*> TOutMemo_F::HeaderEnterFields() const
{
    return {eOut_Date, eStorePos_ID, eStorePos_ID2, eClientType_ID, eClient_ID2, mClient_Name, eLeaguer_Card,
            eInvoice_No, eAmtMode_ID, eoBizType_ID, eCo_Seller, eTotalOut_Agio, eTrafficMode_ID, eTraffic_Fee,
            eInVoice_Type, eGet_Days, eReceive_Man, eOut_Name, eClient_Prize, eOShould_Amt, eOPreShould_Amt,
            eOReal_Amt, eOwe_Amt, eIndividual_Integral, eProduct_AddCent, eEnlist_AddCent, eHalve_Enjoyment,
            eOther_AddCent, eIntegral_Consume, eBalance_Integral, eBeginBalance, eEndBalance, eAmt, eChange};
}

// Gives null when no rule leads to a control found here, from itself when the focus is to stay,
// otherwise the control to go to. toGrid is true only for OutEnterGrid, which stands for the line
// grid and is not looked up by object name.
QWidget* TOutMemo_F::HeaderEnterTarget(QWidget* from, bool& toGrid) const
{
    const auto widget = [this](const QString& name) { return findChild<QWidget*>(name); };
    OutHeaderEnterState s;
    s.shown = [&](const QString& name) { return shownOn(widget(name)); };
    s.enabled = [&](const QString& name) { const QWidget* w = widget(name); return w && w->isEnabled(); };
    s.simpleModel = SysPara.SysModel == 1;
    s.sellerFromStuff = SysPara.SellerFromStuff == QLatin1String("Y");
    s.pos = IsPos == u'Y';
    s.amtEmpty = eAmt->text().trimmed().isEmpty();
    const QString to = from ? OutHeaderEnterTarget(from->objectName(), s) : QString();
    toGrid = to == QLatin1String(OutEnterGrid);
    return to.isEmpty() ? nullptr : toGrid ? StringGrid1 : to == from->objectName() ? from : widget(to);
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
    // Enter counts as handled even when the focus stays, so the field does not act on it as well.
    return true;
}

}  // namespace sales
