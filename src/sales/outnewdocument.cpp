/*
 * Prepares the window for a new document without a database read at that moment. Refresh gathers
 * the window's state and does the reads ahead of time into m_context. Preset later takes a fresh
 * state, adds the settings and those kept reads, lets NewDraft work out the defaults and passes
 * them to Show. While Show fills the boxes, CodeName answers from m_context instead of running
 * SQL. Remember stores the values of the last save, which the next Context() picks up.
 */
#include "sales/outnewdocument.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>

#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/toutmemo_f.h"

namespace sales {

// Takes everything from the controls and the remembered values and reads no tables. The remark
// counts as shown when the whole bottom panel is.
SalesOutContext OutNewDocument::Context() const
{
    SalesOutContext c;
    c.docTypeCode = f.DocTypeCode;
    c.outKind = f.OutKind;
    c.isPos = f.IsPos == u'Y';
    c.getDaysShown = f.shownOn(f.eGet_Days);
    c.totalAgioShown = f.shownOn(f.eTotalOut_Agio);
    c.bizTypeShown = f.shownOn(f.eoBizType_ID);
    c.clientTypeShown = f.shownOn(f.eClientType_ID);
    c.outNameShown = f.shownOn(f.eOut_Name);
    c.trafficModeShown = f.shownOn(f.eTrafficMode_ID);
    c.remarkShown = f.shownOn(f.pBottom);
    c.getDays = f.eGet_Days->text();
    c.clientType = f.eClientType_ID->text();
    c.client = f.eClient_ID2->text().trimmed();
    c.lastStore = LastStorePos_ID;
    c.lastTax = LastOut_Tax;
    c.lastBizType = LastoBizType_ID;
    c.lastClient = LastClient_ID2;
    c.lastOutDate = LastOutDate;
    return c;
}

// Context() copies the remembered values, so after a save Remember has to run first for the reads
// to concern the document just saved.
void OutNewDocument::Refresh()
{
    m_context = Context();
    ReadSalesOutContext(m_context);
}

// The order matters: some boxes are set twice and the later value stands, and the focus is chosen
// near the end. The flag below is reset on every way out, so CodeName goes back to reading
// afterwards.
void OutNewDocument::Show(const SalesOutDraft& d, const SalesOutContext& c)
{
    // The names of the codes shown come with the context: 新建 reads nothing.
    const QScopedValueRollback<bool> presetting(m_presetting, true);
    if (c.getDaysShown)
        f.eGet_Days->setText(d.getDays);
    if (c.totalAgioShown)
        f.eTotalOut_Agio->setText(d.totalOutAgio);
    if (!c.storeNull)
        f.eStorePos_ID->setText(d.storePosId);
    f.eAmtMode_ID->setText(d.amtModeId);
    f.eOut_Tax->setCurrentText(d.outTax);
    {
        // With its signals blocked the box triggers none of its handlers, so the price title is
        // shown by hand right after.
        const QSignalBlocker quiet(f.eoBizType_ID);
        f.eoBizType_ID->setText(d.oBizTypeId);
    }
    f.headerFields().ShowPriceTitle(d.oBizTypeId, c.bizTypeNames.value(d.oBizTypeId.trimmed()));
    {
        const QSignalBlocker quiet(f.eOut_Date);
        f.eOut_Date->setDate(c.draftDate());
    }
    if (!c.noOutNoIni)
        f.eOutBase_No->setText(d.outBaseNo);
    if (c.outKind == u'Y')
        f.eoBizType_ID->setEnabled(false);
    // The draft's own client overwrites this box a few lines further down; the remembered one is
    // only needed while its panels are shown.
    if (!c.lastClient.isEmpty() && !c.viewSeller) {
        // The debts shown are the remembered client's, whichever client the document then takes.
        f.eClient_ID2->setText(c.lastClient);
        f.m_client.ShowPanels(c.lastClientPanels);
    }
    f.eClientType_ID->setText(d.clientTypeId);
    f.eClient_ID2->setText(d.clientId2);
    if ((c.simple || c.docTypeCode == QLatin1String("3")) && !d.clientName.isEmpty())
        f.mClient_Name->setText(d.clientName);
    if (c.docTypeCode == QLatin1String("3"))
        f.mClient_Name->setReadOnly(true);
    if (!d.clientId2.isEmpty())
        f.eClient_Name->setText(c.clientNames.value(d.clientId2));
    // When the handler is the operator, the name is set in any case, even if empty. Otherwise it
    // is set only if the box is shown and the draft has a name, so an empty default does not wipe
    // the box.
    if ((c.outNameShown && !c.handleManIsOpr && !d.outName.isEmpty()) || c.handleManIsOpr)
        f.eOut_Name->setText(d.outName);
    if (c.handleManIsOpr)
        f.eOut_Name->setEnabled(false);
    // The cursor goes to the first thing still to be entered: the client, or with a client preset
    // the seller, or the invoice number if the seller is not shown.
    if (f.m_showing) {
        QWidget* focus = f.shownOn(f.eClient_ID2) ? static_cast<QWidget*>(f.eClient_ID2) : f.mClient_Name;
        if (!d.clientId2.isEmpty())
            focus = f.shownOn(f.eCo_Seller) ? static_cast<QWidget*>(f.eCo_Seller) : f.eInvoice_No;
        if (focus->isVisible())
            focus->setFocus();
    }
    f.EnableSourcePaperMenus(true);
    f.StringGrid1->setEnabled(true);
    if (c.autoRemarkOut && c.remarkShown)
        f.eOutRemark->setPlainText(d.outRemark);
    // A locked date replaces the draft date set above and the box is disabled.
    if (c.dateLocked) {
        const QSignalBlocker quiet(f.eOut_Date);
        f.eOut_Date->setDate(d.outDate);
        f.eOut_Date->setEnabled(false);
    }
    // The name box may not exist, hence the test. As the signals are blocked, the name is filled
    // in here from the context.
    if (c.trafficModeShown) {
        const QSignalBlocker quiet(f.eTrafficMode_ID);
        f.eTrafficMode_ID->setText(d.trafficModeId);
        if (f.eTrafficMode_Name)
            f.eTrafficMode_Name->setText(c.trafficModeNames.value(d.trafficModeId.trimmed()));
    }
    // Comes after the general choice of focus and so overrides it, even when a client is already
    // preset.
    if (SysPara.CursorToClient == QLatin1String("Y") && f.m_showing && f.eClient_ID2->isVisible())
        f.eClient_ID2->setFocus();
    if (f.IsPos == u'Y')
        f.SetPosCursor();
}

// The first argument selects which of the context's name tables to search. During a preset an
// unknown code gives an empty name rather than a query; a blank code never leads to a read.
QString OutNewDocument::CodeName(QHash<QString, QString> SalesOutContext::*known, const QString& id, const QString& sql,
                             const QVariantList& values) const
{
    if (id.trimmed().isEmpty())
        return QString();
    return m_presetting ? (m_context.*known).value(id.trimmed()) : TMVarsSql::SqlText(sql, values);
}

// Reads the boxes as they stand, so it has to run before the next document's defaults are put into
// them.
void OutNewDocument::Remember()
{
    LastClient_ID2 = f.eClient_ID2->text().trimmed();
    LastStorePos_ID = f.eStorePos_ID->text().trimmed();
    LastoBizType_ID = f.eoBizType_ID->text().trimmed();
    LastOutDate = f.eOut_Date->date();
    LastOut_Tax = f.eOut_Tax->currentText();
}

// Relies on an earlier Refresh: the reads are taken over from m_context, while the shown fields
// and remembered values are current. Both must be in place before NewDraft works out the defaults.
void OutNewDocument::Preset()
{
    SalesOutContext c = Context();
    TakeSalesOutSettings(c);
    KeepSalesOutReads(c, m_context);
    Show(NewDraft(c), c);
}

}  // namespace sales
