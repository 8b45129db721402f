/*
 * Prepares the reopening of a saved sales-out document as plain data, without touching a widget. A
 * database row becomes a draft, and the mode letter and the facts about the document become lists
 * of steps that name a control and the state it should get. The mode's list is the general setup,
 * and OutSavedDocumentSteps adds the restrictions of the particular document. Within a list the
 * order counts: when the steps are carried out from first to last, a later one for the same
 * control overrides an earlier one.
 */
#include "sales/outreopen.h"

#include <QHash>

#include "core/tmvars_format.h"
#include "sales/outmemoloader.h"
#include "sales/outmemolinesql.h"

namespace sales {

namespace {

QString orRowText(const QVariantMap& row, const char* field)
{
    // The keys are compared one by one because a database may report column names in another case;
    // Firebird gives unquoted names in capitals. A missing column and a NULL both come back as
    // empty text.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return it.value().toString().trimmed();
    return {};
}

OutControlStep orEnable(const char* name, bool on) { return {OutControlStep::Enable, QString::fromLatin1(name), on, {}}; }
OutControlStep orShow(const char* name, bool on) { return {OutControlStep::Show, QString::fromLatin1(name), on, {}}; }

// make is orEnable or orShow, so one list of names serves either kind of step.
void orAddAll(QList<OutControlStep>& steps, std::initializer_list<const char*> names, OutControlStep (*make)(const char*, bool), bool on)
{
    for (const char* n : names)
        steps << make(n, on);
}

}  // namespace

OutSavedHead OutSavedHeader(const QVariantMap& row)
{
    const auto field = [&row](const char* name) { return orRowText(row, name); };
    OutSavedHead h;
    SalesOutDraft& d = h.draft;
    d.mode = QLatin1Char('E');
    // A document without a type counts as type 1, which OutKindLetterOf turns into N.
    d.docTypeCode = field("oBillType_ID").isEmpty() ? QStringLiteral("1") : field("oBillType_ID");
    h.kindName = field("oBillType_Name");
    // There is one paper field for three possible numbers, and the last non-empty one wins: a row
    // with both Pact_No and Price_No shows the Price_No with its label.
    for (const auto& [name, label] : {std::pair{"Pact_No", "合同编号"}, std::pair{"Hold_No", "预留单号"}, std::pair{"Price_No", "报价单号"}}) {
        if (field(name).isEmpty())
            continue;
        d.paperLabel = QString::fromUtf8(label);
        d.paperNo = field(name);
        d.paperPanelVisible = true;
    }
    // Ten characters are the date part of an ISO text; a time left behind it would make the parse
    // fail. A blank field gives an invalid date.
    d.outDate = QDate::fromString(field("PerOut_Date").left(10), Qt::ISODate);
    d.carType = field("Car_Type");
    d.carNo = field("Car_No");
    d.fixNo = field("Fix_No");
    d.drawMateMan = field("DrawMate_Man");
    d.carKm = TMVarsFormat::FormatNum(field("Car_KM"));
    d.outBaseNo = field("OutBase_No");
    d.auditMan = field("Audit_Man");
    d.auditDate = field("Audit_Date").left(10);
    const QString state = field("Audit_State");
    // Only the two exact words give 0 or 1; a blank or unknown state gives 2.
    d.auditStateIndex = state == QStringLiteral("通过") ? 0 : state == QStringLiteral("不通过") ? 1 : 2;
    d.invoiceNo = field("Invoice_No");
    d.outName = field("Out_Name");
    d.chkMan = field("Chk_Man");
    d.keepMan = field("Keep_Man");
    d.accMan = field("Acc_Man");
    d.checkMan2 = field("Check_Man");
    d.mediFlowCode = field("MediFlow_Code");
    d.receiveMan = field("Receive_Man");
    d.coSeller = field("Co_Seller");
    d.outRemark = field("OutRemark");
    return h;
}

// The listed row is first turned into the full record by OutLineRecord, and that record is what
// gets mapped.
OutSavedHead OutReadSavedHeader(const QString& unit, const QVariantMap& listed) { return OutSavedHeader(OutLineRecord(unit, listed)); }

QChar OutKindLetterOf(const QString& docTypeCode)
{
    static const QHash<QString, QChar> letters{{QStringLiteral("1"), QLatin1Char('N')}, {QStringLiteral("2"), QLatin1Char('K')},
                                               {QStringLiteral("3"), QLatin1Char('B')}, {QStringLiteral("4"), QLatin1Char('Y')},
                                               {QStringLiteral("5"), QLatin1Char('D')}};
    // A blank or unknown code is taken as N, the same letter as code 1.
    return letters.value(docTypeCode.trimmed(), QLatin1Char('N'));
}

OutReopenSetup OutReopenModeSetup(QChar mode, const QString& kindName, bool saleInvoiceNum)
{
    OutReopenSetup s;
    QList<OutControlStep>& st = s.steps;
    // Shared by E and Q. With histPrice false no step is added for btnHisPrice, so that button
    // keeps the state it has.
    const auto modify = [&](bool histPrice) {
        orAddAll(st, {"btnOK", "btnAgio", "btnLoc", "btnSetTax"}, orEnable, true);
        if (histPrice)
            st << orEnable("btnHisPrice", true);
        for (const char* n : {"btnInsert", "btnDelete"})
            st << orShow(n, true) << orEnable(n, true);
        st << OutControlStep{OutControlStep::LockFields, {}, false, {}};
        // Placed after LockFields, so these two fields get their own state whatever the lock did
        // to them.
        st << orEnable("eAudit_State", false) << orEnable("ePaper_No", true);
        if (saleInvoiceNum)
            st << orShow("NInvoiceNum", true);
    };
    switch (mode.unicode()) {
    case 'E':
        s.title = QStringLiteral("修改") + kindName;
        modify(true);
        break;
    case 'Q':
        s.title = QStringLiteral("收欠款...");
        s.realAmtFirst = true;
        modify(false);
        // Must follow modify: the client, seller and date fields are closed on top of the ordinary
        // editing setup, while the payment side stays open.
        orAddAll(st, {"eClient_ID2", "mClient_Name", "eLeaguer_Card", "eCo_Seller", "eClientType_ID", "eOut_Date"}, orEnable, false);
        break;
    case 'V':
        s.title = QStringLiteral("审核") + kindName;
        // The one mode that opens eAudit_State; in E and Q modify closes it.
        orAddAll(st, {"btnOK", "StringGrid1", "eOutRemark", "eAudit_State"}, orEnable, true);
        orAddAll(st, {"btnLoc", "NPosition", "NHelp", "NSplitNum"}, orShow, false);
        st << orEnable("cbOtherAmtMode", false);
        break;
    case 'F':
        s.title = QStringLiteral("修改") + kindName + QStringLiteral(" 特殊项(付款方式、出库日期...)");
        st << orEnable("StringGrid1", true) << orShow("btnCancel", true) << orShow("btnOK", true);
        // btnOK gets two kinds of step in this mode, shown above and enabled here, since a visible
        // button may still be disabled.
        orAddAll(st, {"btnOK", "eCo_Seller", "eTrafficMode_ID", "eAmtMode_ID", "eOut_Date", "eInvoice_No", "eOutRemark", "eAmt", "eChange", "btnSetTax"},
               orEnable, true);
        st << OutControlStep{OutControlStep::Enable, QStringLiteral("eOReal_Amt"), true, QStringLiteral("WF")};
        orAddAll(st, {"NHelp", "btnAgio", "NSplitNum", "NZero"}, orShow, false);
        st << orEnable("eLeaguer_Card", false);
        break;
    // Any letter not listed above opens the document for browsing, so an unknown mode gets no OK
    // button.
    default:
        s.title = QStringLiteral("浏览") + kindName;
        st << orEnable("StringGrid1", true);
        orAddAll(st, {"btnCancel", "btnOK", "NHelp", "btnAgio", "btnLoc", "NPosition", "NSplitNum", "btnHisPrice"}, orShow, false);
        orAddAll(st, {"eLeaguer_Card", "eOutRemark", "cbOtherAmtMode"}, orEnable, false);
        break;
    }
    return s;
}

QList<OutControlStep> OutSavedDocumentSteps(const OutMemoLoaded& loaded, const OutSavedFacts& f)
{
    QList<OutControlStep> st;
    // A document paid by card keeps its client: the client fields are disabled and the card number
    // can be read but not changed.
    if (loaded.cardPayment) {
        orAddAll(st, {"eClient_ID2", "eClientType_ID"}, orEnable, false);
        st << OutControlStep{OutControlStep::ReadOnly, QStringLiteral("eLeaguer_Card"), true, {}};
    }
    if (loaded.bizReturn)
        st << orEnable("eoBizType_ID", false);
    // The traffic fee opens in mode F only, and only while trafficToAmt is not set in the loaded
    // draft.
    if (f.viewTraffic && f.mode == u'F' && !loaded.draft.trafficToAmt)
        st << orEnable("eTraffic_Fee", true);
    if (f.clientFixed)
        orAddAll(st, {"eClientType_ID", "eClient_ID2", "mClient_Name", "eCo_Seller"}, orEnable, false);
    // Company clients are tested first: such a document hides the score panel even if scorePanel
    // is set. With neither flag the panel is left as it is.
    if (loaded.companyClient) {
        orAddAll(st, {"pScore", "eLeaguer_Card", "lLeaguer_Card"}, orShow, false);
    } else if (loaded.scorePanel) {
        orAddAll(st, {"pScore", "eLeaguer_Card", "lLeaguer_Card"}, orShow, true);
        // The panel was just shown as a whole, so the balance fields are hidden after it.
        orAddAll(st, {"lBeginBalance", "eBeginBalance", "lEndBalance", "eEndBalance"}, orShow, false);
    }
    // The store fields are closed for every saved document, whatever its mode or facts.
    orAddAll(st, {"eStorePos_ID", "eStorePos_ID2"}, orEnable, false);
    if (f.dateFixed)
        st << orEnable("eOut_Date", false);
    return st;
}

}  // namespace sales
