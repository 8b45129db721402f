/*
 * Says what a change of one control does to the others. rules() ties each governing control to a
 * function that reads the state from the ParaModel and sets other controls through it, which may
 * run further rules. Most functions take no notice of which control triggered them and work from
 * the current state, so running one again gives the same result. Two groups of effects,
 * ApplyOutArithRules and ApplySelfDefRules, are callable from outside because the OK step repeats
 * them. The negative-stock question is also here, asked by a rule and by the OK step.
 */
#include "admin/paramodel.h"

#include "admin/paracatalogue.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"

namespace admin::para {

namespace {

using M = ParaModel;

// A shown control keeps its tick; a hidden one is forced to tickWhenHidden, so it cannot carry a
// stale choice into the save. Example: ticking cbHideClient hides cbPosNoneClient and leaves it
// ticked, but hides cbPosTel unticked.
void showTicked(M& m, const char* name, bool shown, bool tickWhenHidden)
{
    m.setShown(S(name), shown);
    if (!shown)
        m.setOn(S(name), tickWhenHidden);
}

void hideClientRule(M& m, const QString&)
{
    const bool hideClient = m.on(S("cbHideClient"));
    if (hideClient)
        m.setOn(S("cbHideScore"), true);
    // Read after the line that may have ticked cbHideScore, so both settings agree below.
    // Unticking cbHideClient does not untick cbHideScore; the operator does that separately.
    const bool hideScore = m.on(S("cbHideScore"));
    showTicked(m, "cbPosNoneClient", !hideClient, true);
    showTicked(m, "cbPosTel", !hideClient, false);
    showTicked(m, "cbReVisitWarnOnLog", !hideClient, false);
    showTicked(m, "cbPosNoneScore", !hideScore, true);
    m.setShown(S("gbScoreRate"), !hideScore);
}

void hideScoreRule(M& m, const QString&)
{
    if (!m.on(S("cbHideScore")) && m.on(S("cbHideClient"))) {
        TMVarsMsg::ShowWarning(S("隐含客户管理时，会员积分管理必须隐含！"));
        // Keeps cbHideScore ticked as long as cbHideClient is. The box is already off when this
        // rule starts, so setOn is a real change and runs the rule again one level deeper, where
        // the test no longer holds. The outer call then goes on with the box ticked and repeats
        // the same settings.
        m.setOn(S("cbHideScore"), true);
    }
    const bool hideScore = m.on(S("cbHideScore"));
    showTicked(m, "cbPosNoneScore", !hideScore, true);
    m.setShown(S("gbScoreRate"), !hideScore);
}

void outArithRule(M& m, const QString&) { ApplyOutArithRules(m); }
void selfDefRule(M& m, const QString&) { ApplySelfDefRules(m); }

void viewHoldRule(M& m, const QString&)
{
    m.setShown(S("gbHold"), m.on(S("cbViewHold")) && m.shown(S("cbViewHold")));
}

void outBatchRule(M& m, const QString&) { m.setOn(S("cbViewBatch_No"), false); }
void inBatchRule(M& m, const QString&) { m.setOn(S("cbOBatchNo"), false); }

void viewSellerRule(M& m, const QString&)
{
    showTicked(m, "cbSellerFromStuff", m.on(S("cbViewSeller")), false);
}

void outTaxRule(M& m, const QString&)
{
    // Works in one direction: ticking cbOutMemoTax ticks cbViewOutTax, while unticking it changes
    // nothing.
    if (m.on(S("cbOutMemoTax")))
        m.setOn(S("cbViewOutTax"), true);
}

void autoBakRule(M& m, const QString&) { m.setEnabled(S("eAutoBakPath"), m.on(S("cbAutoBakDB"))); }

void posNoneClientRule(M& m, const QString&)
{
    // A ticked cbPosNoneClient requires cbPosNoneScore ticked and cbPosTel unticked. The two rules
    // that follow keep this from the other side by unticking cbPosNoneClient when either condition
    // is broken. They end quickly, since this rule does nothing once its box is off.
    if (m.on(S("cbPosNoneClient"))) {
        m.setOn(S("cbPosNoneScore"), true);
        m.setOn(S("cbPosTel"), false);
    }
}

void posNoneScoreRule(M& m, const QString&)
{
    if (!m.on(S("cbPosNoneScore")))
        m.setOn(S("cbPosNoneClient"), false);
}

void posTelRule(M& m, const QString&)
{
    if (m.on(S("cbPosTel")))
        m.setOn(S("cbPosNoneClient"), false);
}

void pageWidthRule(M& m, const QString&)
{
    // "55mm" gives 32 characters and every other text, empty included, gives 42. The texts
    // themselves are not cut.
    const int limit = m.text(S("ePosPageWidth")) == QLatin1String("55mm") ? 32 : 42;
    for (const char* e : {"ePosTitle1", "ePosTitle2", "ePosTail1", "ePosTail2", "ePosTail3", "ePosTail4"})
        m.setLimit(S(e), limit);
}

void soundRule(M& m, const QString&)
{
    if (m.on(S("cbPopSoundAmt"))) {
        m.setOn(S("cbPopCashForm"), true);
        m.setOn(S("cbNonePopAmtView"), false);
    }
}

void cardRule(M& m, const QString&) { m.setEnabled(S("eCardAgio"), m.on(S("cbProfitRidCard"))); }
void invoiceRule(M& m, const QString&) { m.setEnabled(S("eInvoiceRate"), m.on(S("cbProfitRidInvoice"))); }

void permitOutRule(M& m, const QString&)
{
    // The question is put only when the box goes off with its own page in front. Filling, and
    // rules that untick the box from another page, pass without a query.
    if (m.on(S("cbPermitOut")) || m.activePage != QLatin1String("tsRemainNum"))
        return;
    if (!ParaModel::MayForbidNegativeStock())
        m.setOn(S("cbPermitOut"), true);
}

void selfNoOnScanRule(M& m, const QString&)
{
    // cbSelfNoOnScan needs both boxes. scanBarRule and ApplySelfDefRules clear it again when one
    // of them goes off.
    if (m.on(S("cbSelfNoOnScan"))) {
        m.setOn(S("cbScanBar"), true);
        m.setOn(S("cbSelfDef"), true);
    }
}

void scanBarRule(M& m, const QString&)
{
    if (!m.on(S("cbScanBar")))
        m.setOn(S("cbSelfNoOnScan"), false);
}

void auditRule(M& m, const QString&)
{
    const bool either = m.on(S("cbNeedAudit")) || m.on(S("cbNeed_InAudit"));
    m.setShown(S("cbAuditManEdit"), either);
    m.setShown(S("cbAuditDateEdit"), either);
}

void factorRule(M& m, const QString& trigger)
{
    // The name has 14 characters, so mid(1, 9) drops the leading "e" and the trailing "Type". The
    // label and edit are then lPreRetailPara and ePreRetailPara, so a new trigger for this rule
    // must follow the same naming.
    const QString suffix = trigger.mid(1, trigger.size() - 5); // ePreRetailType -> PreRetail
    const bool shown = m.text(trigger).contains(S("系数"));
    m.setShown(QLatin1Char('l') + suffix + QStringLiteral("Para"), shown);
    m.setShown(QLatin1Char('e') + suffix + QStringLiteral("Para"), shown);
}

void prePriceRule(M& m, const QString& trigger)
{
    // Cuts the 6 characters of "cbView" and the 5 of "Price": 20 - 11 leaves the 9 of "PreRetail".
    const QString suffix = trigger.mid(6, trigger.size() - 11); // cbViewPreRetailPrice -> PreRetail
    const bool on = m.on(trigger);
    m.setEnabled(QLatin1Char('e') + suffix + QStringLiteral("Type"), on);
    m.setEnabled(QLatin1Char('e') + suffix + QStringLiteral("Para"), on);
}

void sellPopRule(M& m, const QString&) { m.setEnabled(S("ePopFwPre"), m.on(S("cbSellPopFW"))); }

void hideServiceRule(M& m, const QString&)
{
    const bool shown = !m.on(S("cbHideFWItem"));
    for (const char* c : {"cbSellPopFW", "ePopFwPre", "lPopFW"})
        m.setShown(S(c), shown);
}

void authorNoRule(M& m, const QString&)
{
    showTicked(m, "cbAuthorNoOfIn", m.on(S("cbViewAuthorNo")), false);
}

// Registered for both buttons, but it reads only rbUniteSRate, so the edit ends up right whichever
// button changed last.
void scoreRateRule(M& m, const QString&) { m.setEnabled(S("eScoreRate"), m.on(S("rbUniteSRate"))); }

void warnGetDaysRule(M& m, const QString&)
{
    if (m.on(S("cbWarnGetDays")))
        m.setOn(S("cbViewGetDays"), true);
}

void mateFromDicRule(M& m, const QString&)
{
    // This box and cbOutRemainNum exclude each other. Each rule acts only when its own box is
    // ticked: unticking the other runs remainNumRule, which finds its box off and stops, so the
    // new tick stays and both may be off.
    if (m.on(S("cbOutMateFromDic")))
        m.setOn(S("cbOutRemainNum"), false);
}

void remainNumRule(M& m, const QString&)
{
    if (m.on(S("cbOutRemainNum")))
        m.setOn(S("cbOutMateFromDic"), false);
}

void invoiceMemoRule(M& m, const QString&)
{
    if (m.on(S("cbOutViewInvoiceMemo")))
        m.setOn(S("cbSaleInvoiceNum"), true);
}

void appTitleRule(M& m, const QString&) { m.setEnabled(S("eAppTitle"), m.on(S("cbIsApp_Title"))); }

} // namespace

const std::vector<Rule>& rules()
{
    // Each row is a trigger, its function and comboChoice. Only setText runs rows marked true and
    // only setOn runs the others, so a wrong flag means the rule does not run when its control
    // changes. The index in paramodel.cpp points into this vector.
    static const std::vector<Rule> table = {
        {"cbHideClient", hideClientRule, false},
        {"cbHideScore", hideScoreRule, false},
        {"rbBatchOut", outArithRule, false},
        {"rbFirstOut", outArithRule, false},
        {"cbViewHold", viewHoldRule, false},
        {"cbOBatchNo", outBatchRule, false},
        {"cbViewBatch_No", inBatchRule, false},
        {"cbViewSeller", viewSellerRule, false},
        {"cbOutMemoTax", outTaxRule, false},
        {"cbViewReceiveMan", outTaxRule, false},
        {"cbAutoBakDB", autoBakRule, false},
        {"cbNotHintBakDB", autoBakRule, false},
        {"cbBak31Day", autoBakRule, false},
        {"cbPosNoneClient", posNoneClientRule, false},
        {"cbPosNoneScore", posNoneScoreRule, false},
        {"cbPosTel", posTelRule, false},
        {"cbPosAmtMode", posTelRule, false},
        {"ePosPageWidth", pageWidthRule, true},
        {"cbPopSoundAmt", soundRule, false},
        {"cbProfitRidCard", cardRule, false},
        {"cbProfitRidInvoice", invoiceRule, false},
        {"cbPermitOut", permitOutRule, false},
        {"cbSelfNoOnScan", selfNoOnScanRule, false},
        {"cbScanBar", scanBarRule, false},
        {"cbNeedAudit", auditRule, false},
        {"cbNeed_InAudit", auditRule, false},
        {"ePreRetailType", factorRule, true},
        {"ePreJobType", factorRule, true},
        {"cbViewPreRetailPrice", prePriceRule, false},
        {"cbViewPreJobPrice", prePriceRule, false},
        {"cbSellPopFW", sellPopRule, false},
        {"cbSelfDef", selfDefRule, false},
        {"cbHideFWItem", hideServiceRule, false},
        {"cbViewAuthorNo", authorNoRule, false},
        {"rbEverySRate", scoreRateRule, false},
        {"rbUniteSRate", scoreRateRule, false},
        {"cbWarnGetDays", warnGetDaysRule, false},
        {"cbOutMateFromDic", mateFromDicRule, false},
        {"cbOutRemainNum", remainNumRule, false},
        {"cbOutViewInvoiceMemo", invoiceMemoRule, false},
        {"cbIsApp_Title", appTitleRule, false},
    };
    return table;
}

void ApplyOutArithRules(ParaModel& m)
{
    // Anything but rbBatchOut counts as first-out. Visibility is set first and the ticks follow
    // from it, because a control hidden here must also hold a fixed value.
    const bool fifo = !m.on(S("rbBatchOut"));
    m.setShown(S("cbOBatchNo"), fifo && !m.medicine());
    m.setShown(S("cbPermitOut"), fifo);
    m.setShown(S("cbViewBatch_No"), fifo);
    m.setShown(S("gbSysModel"), fifo);
    // Reads the visibility of cbPermitOut set just above, so it must come after it.
    m.setShown(S("cbHideOutStockWarn"), m.shown(S("cbPermitOut")));
    if (!fifo)
        m.setOn(S("cbPermitOut"), false);
    if (!m.shown(S("cbHideOutStockWarn")))
        m.setOn(S("cbHideOutStockWarn"), false);
    // Must come before cbViewBatch_No is ticked below. Unticking cbOBatchNo runs outBatchRule,
    // which unticks cbViewBatch_No; in the other order that box would end up off.
    if (!m.shown(S("cbOBatchNo")))
        m.setOn(S("cbOBatchNo"), false);
    if (!m.shown(S("cbViewBatch_No")))
        m.setOn(S("cbViewBatch_No"), true);
    // With the group hidden the operator cannot choose, so rbStadard is selected for him.
    if (!m.shown(S("gbSysModel")))
        m.setOn(S("rbStadard"), true);
    showTicked(m, "cbOutRidByClient", !fifo, false);
    m.setEnabled(S("cbListByBatNo"), fifo);
    // With rbBatchOut selected the box is greyed but ticked, so the save still stores "Y" if it is
    // a plain check box.
    if (!fifo)
        m.setOn(S("cbListByBatNo"), true);
}

void ApplySelfDefRules(ParaModel& m)
{
    if (m.on(S("cbSelfDef")))
        return;
    m.setOn(S("cbPrnSelfDefNo"), false);
    // cbScanBar is cleared only together with a ticked cbSelfNoOnScan; ticked on its own, it is
    // left alone.
    if (m.on(S("cbSelfNoOnScan"))) {
        m.setOn(S("cbSelfNoOnScan"), false);
        m.setOn(S("cbScanBar"), false);
    }
}

bool ParaModel::MayForbidNegativeStock()
{
    QString count;
    // A count that could not be read does not stand for "none": the parameter is not changed.
    if (!TMVarsSql::GetSqlValue(S("select count(*) from aAuditor where In_Num<Out_Num and Out_Num>0"), count))
        return false;
    // No such rows: the box may stay unticked without a question. With a count of "3", say, the
    // operator decides, and any answer but Yes returns false, so the caller ticks the box again.
    if (count.trimmed().isEmpty() || count.trimmed() == QLatin1String("0"))
        return true;
    return TMVarsMsg::AskWarning(S("已经存在负库存数据，确实要禁止负库存吗？\r\n警告：原来的负库存数据在出库时会仍然显示")) == IDYES;
}

} // namespace admin::para
