/*
 * Hands the member's present card number and the typed new one to ChangeCard when OK is pressed. A
 * refused or failed change returns early, so the dialog stays open with its texts; a success asks
 * about refreshing and closes it.
 */
#include "sales/tcardchange_f.h"

#include <QLineEdit>

#include "core/form/fault.h"
#include "core/tmvars_msg.h"
#include "sales/cardtopup.h"

namespace sales {

TCardChange_F::TCardChange_F(QWidget* owner) : CardDialog(QStringLiteral("TCardChange_F"), owner)
{
    eLeaguer_Card = addBox("eLeaguer_Card", QStringLiteral("原卡号"), 20, Enter::LooksUpCard, false, true);
    eClient_Name = addBox("eClient_Name", QStringLiteral("客户名称"), 0, Enter::MovesOn, false, true);
    eLeaguerCardNew = addBox("eLeaguerCardNew", QStringLiteral("新卡号"), 10, Enter::MovesOn, true);
    finish(eLeaguer_Card, eClient_Name);
}

void TCardChange_F::btnOKClick()
{
    const CardSaveResult r = ChangeCard({eLeaguer_Card->text(), eLeaguerCardNew->text()});
    if (r.state == CardSaveResult::Refused) {
        if (r.refusal)
            ReportFault(this, *r.refusal);
        return;
    }
    if (r.state == CardSaveResult::Failed) {
        TMVarsMsg::ShowError(QStringLiteral("换卡失败，请重试！"));
        return;
    }
    // Saved holds the answer to the refresh question, so it can be false after a change that went
    // through.
    Saved = TMVarsMsg::AskYesNo(QStringLiteral("换卡成功！要刷新数据吗？")) == IDYES;
    accept();
}

} // namespace sales
