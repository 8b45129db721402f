/*
 * Collects a top-up for one card and passes the card, amount, discount and remark to TopUpCard as
 * typed. A refusal or failure returns with the dialog still open; a success asks about refreshing
 * and closes it.
 */
#include "sales/tcardinamt_f.h"

#include <QLineEdit>

#include "core/form/fault.h"
#include "core/tmvars_msg.h"
#include "sales/cardtopup.h"

namespace sales {

TCardInAmt_F::TCardInAmt_F(QWidget* owner) : CardDialog(QStringLiteral("TCardInAmt_F"), owner)
{
    eLeaguer_Card = addBox("eLeaguer_Card", QStringLiteral("会员卡号"), 15, Enter::LooksUpCard, false, true);
    eClient_Name = addBox("eClient_Name", QStringLiteral("客户名称"), 0, Enter::MovesOn, false, true);
    eThisAdd_Amt = addBox("eThisAdd_Amt", QStringLiteral("充值金额"), 0, Enter::MovesOn, true);
    eCard_Agio = addBox("eCard_Agio", QStringLiteral("折扣"), 4, Enter::MovesOn, true);
    eCard_Agio->setText(QStringLiteral("1"));
    eRemark = addBox("eRemark", QStringLiteral("备注"), 80, Enter::Confirms);
    finish(eLeaguer_Card, eClient_Name);
}

// Puts the discount back to 1, so one typed for the card before does not carry over to the next.
void TCardInAmt_F::CardLookedUp() { eCard_Agio->setText(QStringLiteral("1")); }

void TCardInAmt_F::btnOKClick()
{
    const CardSaveResult r = TopUpCard({eLeaguer_Card->text(), eThisAdd_Amt->text(), eCard_Agio->text(), eRemark->text()});
    if (r.state == CardSaveResult::Refused) {
        if (r.refusal)
            ReportFault(this, *r.refusal);
        return;
    }
    if (r.state == CardSaveResult::Failed) {
        TMVarsMsg::ShowError(QStringLiteral("充值失败，请重试！"));
        return;
    }
    // Answering no still closes with accept: false here means no refresh is wanted, not that
    // nothing was stored.
    Saved = TMVarsMsg::AskYesNo(QStringLiteral("充值成功！要刷新数据吗？")) == IDYES;
    accept();
}

} // namespace sales
