/*
 * Handles the choice of a client type and a client, and refreshes what depends on them. A picked
 * client is written into the window first, because the receiver, debt, history and last-price
 * steps read it back from the client box. The points balance, discount and remark then come from
 * one further read. Panels read beforehand can be shown through the same display code without
 * another read.
 */
#include "sales/outclientchoice.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outclientpanels.h"
#include "sales/outkindsetups.h"
#include "sales/outmemorules.h"
#include "sales/outmemowidgets.h"
#include "sales/toutmemo_f.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"

namespace sales {

using shared::LineRole;

namespace {

// Only an exact capital "Y" counts as yes; "y" or a blank counts as no.
bool clientYes(const QString& v) { return v == QLatin1String("Y"); }

}  // namespace

void OutClientChoice::PickClientType()
{
    const PickedRow picked = shared::PickClientType(f.eClientType_ID->text(), f.ClientTypeFilter());
    if (!picked)
        return;
    const QString type = picked.text("ClientType_ID");
    // Compared before the box is overwritten, as the old type is needed here. Picking the same
    // type again keeps the client.
    if (type != f.eClientType_ID->text().trimmed())
        f.eClient_ID2->clear();
    f.eClientType_ID->setText(type);
    f.eClientType_Name->setText(picked.text("ClientType_Name"));
    // Types "00", "02" and "04" have no points. For other types both hide settings must be off and
    // the operator must hold Power_P2.
    const bool points = type != QLatin1String("00") && type != QLatin1String("02") && type != QLatin1String("04")
                        && !clientYes(SysPara.HideClient) && !clientYes(SysPara.HideScore) && CurOperator.Power_P2;
    f.pScore->setVisible(points);
    f.eLeaguer_Card->setVisible(points);
}

void OutClientChoice::PickClient()
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const bool typeShown = f.shownOn(f.eClientType_ID);
    // A shown type needs both its code and its name; a code without a name is refused like a blank
    // one.
    if (typeShown && (f.eClientType_ID->text().trimmed().isEmpty() || f.eClientType_Name->text().trimmed().isEmpty())) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先选择客户类别"));
        f.eClientType_ID->setFocus();
        return;
    }
    // The seller narrows the filter only while its box is shown; otherwise an empty string is
    // passed.
    const QString filter = OutClientPickFilter(unit, f.OutKind, typeShown, f.eClientType_ID->text().trimmed(), f.IsPos == u'Y',
                                               f.shownOn(f.eCo_Seller) ? f.eCo_Seller->text().trimmed() : QString());
    // In this model the picker starts without a search text, and the picked name is also written
    // to the second name box.
    const bool typed = SysPara.SysModel == 1;
    if (const PickedRow picked = shared::PickClient(typed ? QString() : f.eClient_Name->text(), filter)) {
        const QString client = picked.text("Client_ID");
        f.eClient_ID2->setText(client);
        // With the type box hidden nobody chose a type, so it follows the picked client.
        if (!typeShown)
            f.eClientType_ID->setText(picked.text("ClientType_ID"));
        // Cleared so that fillReceiveMan, which fills only a blank box, does not leave the former
        // client's receiver standing.
        f.eReceive_Man->clear();
        f.MakeClientInvoiceNo();
        f.eClient_Name->setText(picked.text("Client_Name"));
        if (typed)
            f.mClient_Name->setText(picked.text("Client_Name"));
        // The flag is up only while setText runs. Directly connected slots are called inside
        // setText, so they can tell this write from typing.
        f.SettingCardNo = true;
        f.eLeaguer_Card->setText(picked.text("Leaguer_Card"));
        f.SettingCardNo = false;
        if (!clientYes(SysPara.SellerFromStuff))
            f.eCo_Seller->setText(picked.text("C_Seller"));
        fillReceiveMan();
        ShowDebts();
        ShowHistoryTotals();
        applyLastSalePrices();
        const bool score = !clientYes(SysPara.HideScore);
        const ClientChoice chosen = ReadClientChoice(client, unit, score);
        if (score) {
            f.eBeginBalance->setText(chosen.beginBalance);
            f.RecalcScoreBalance();
        }
        // The comparison is numeric, so "0.00" counts as no discount just like "0". A client with
        // "0.95" keeps it; one with zero gets the stored TotalOut_Agio setting, or "1.0" when
        // there is none.
        f.eTotalOut_Agio->setText(TMVarsFormat::SafeStrToFloat(chosen.agio) != 0
                                    ? chosen.agio.trimmed()
                                    : TDBVarSetup::ReadHoldIni(QStringLiteral("TotalOut_Agio"), QStringLiteral("1.0")));
        if (f.shownOn(f.eClient_Remark))
            f.eClient_Remark->setText(chosen.remark.trimmed());
        f.NBuyHis->setVisible(!client.isEmpty() && f.IsPos != u'Y');
        f.LookupMemberCard();
    }
    // Reached after a cancelled picker too, but not after the early return for a missing type.
    TDBVarOpLog::SetFuncCaption(f.windowTitle());
}

void OutClientChoice::fillReceiveMan()
{
    if (f.shownOn(f.eReceive_Man) && f.eReceive_Man->text().trimmed().isEmpty())
        f.eReceive_Man->setText(TMVarsSql::SqlText(QStringLiteral("select Receive_Man from aClient where Client_ID=? "),
                                          {f.eClient_ID2->text().trimmed()}));
}

// Used both for a fresh read and for panels read beforehand, so the two paths follow the same
// conditions.
bool OutClientChoice::DebtsShown(const QString& client) const
{
    const QString caption = f.windowTitle();
    return f.IsPos != u'Y' && !caption.contains(QStringLiteral("收欠款")) && !caption.contains(QStringLiteral("浏览"))
           && clientYes(SysPara.ViewClientOwe) && f.shownOn(f.eClient_ID2) && !client.isEmpty();
}

void OutClientChoice::ShowDebts()
{
    const QString client = f.eClient_ID2->text().trimmed();
    if (!DebtsShown(client))
        return;
    // Without a result the panel and the two menu commands stay as they were.
    if (const std::optional<ClientDebts> debts = ReadClientDebts(client, TDBVarUnit::CurComUnit_ID))
        ShowDebts(*debts);
}

void OutClientChoice::ShowDebts(const ClientDebts& debts)
{
    // The cast is unchecked, so pClientOwe must really be an OutClientOwePanel. Its answer enables
    // the two document commands, whose actions must already exist.
    const bool any = static_cast<OutClientOwePanel*>(f.pClientOwe)->ShowDebts(debts);
    f.NModify->setEnabled(any);
    f.NViewOutMemo->setEnabled(any);
}

void OutClientChoice::ShowHistoryTotals()
{
    if (f.shownOn(f.eClientPriceSum) || f.shownOn(f.eBuyAmtSum))
        f.ShowClientHistory(ReadClientHistory(f.eClient_ID2->text().trimmed(), TDBVarUnit::CurComUnit_ID));
}

void OutClientChoice::ShowPanels(const ClientPanels& p)
{
    // The client is the one the panels were read for, not the one in the box.
    if (DebtsShown(p.client) && p.debts)
        ShowDebts(*p.debts);
    f.ShowClientHistory(p.history);
}

void OutClientChoice::applyLastSalePrices()
{
    if (!f.colShown(LineRole::PriorPrice))
        return;
    const QString client = f.eClient_ID2->text().trimmed();
    for (int r = 1; r < f.StringGrid1->rowCount(); ++r) {
        if (f.cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        // No earlier price gives an empty string, which still replaces the former client's value
        // in the PriorPrice column. PriceBefore is overwritten only by a real price: with
        // PriorPriceGet "Y", "12.5" goes into both columns, while an empty result leaves
        // PriceBefore alone.
        const QString price = TDBVarStock::GetLastSalePrice(client, f.cell(LineRole::GoodsId, r)).value_or(QString());
        f.setCell(LineRole::PriorPrice, r, price);
        if (clientYes(SysPara.PriorPriceGet) && !price.isEmpty())
            f.setCell(LineRole::PriceBefore, r, price);
    }
}

}  // namespace sales
