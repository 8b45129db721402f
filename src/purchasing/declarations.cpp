/*
 * Registers the purchasing windows with the shared launch steps under text names, so callers
 * elsewhere need the name and not the window class. Most entries are lambdas: registering opens
 * nothing, and captions, conditions and bound values are put together when an entry is run. The
 * two stock-in queries take their caption from the global kind letter, and the linked browsers
 * take theirs from the call. A registered name or form class is plain text, so a misspelling is
 * not found at compile time.
 */
#include "purchasing/declarations.h"

#include "core/tdbvar_unit.h"
#include "purchasing/reopenindent.h"
#include "purchasing/reopeninmemo.h"
#include "purchasing/reopenreceipt.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/querylauncher.h"

namespace purchasing {

namespace {

// The stock-adjustment caption quotes the stock-taking command's name.
QString adjustmentCaption(const char* what)
{
    // The ending 查询 is added here, so callers pass the bare document name: "库存调整单" becomes
    // 库存调整单(盘点时执行"找平库存"生成)查询.
    return QString::fromUtf8(what) + QStringLiteral("(盘点时执行\"找平库存\"生成)查询");
}

QString billInCaption(QChar kind)
{
    // Only these capital letters are matched; another value, a small letter or a null character
    // included, gets the general stock-in caption.
    switch (kind.unicode()) {
    case 'Y': return QStringLiteral("采购退货单查询");
    case 'I': return QStringLiteral("期初库存查询");
    case 'A': return QStringLiteral("进货单据查询");
    case 'T': return adjustmentCaption("库存调整单");
    case '3': return QStringLiteral("调拨入库单(库间调拨时自动生成)");
    default: return QStringLiteral("入库单查询");
    }
}

QString auditorCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'Y': return QStringLiteral("采购退货明细查询");
    case 'I': return QStringLiteral("期初库存明细查询");
    case 'A': return QStringLiteral("进货明细查询");
    case 'T': return adjustmentCaption("库存调整明细");
    case '3': return QStringLiteral("调拨入库单(库间调拨时自动生成)");
    default: return QStringLiteral("入库明细查询");
    }
}

void declareReopeners()
{
    using shared::ReopenSource;
    // InMemoReopenMember takes the source itself and is registered directly. The other functions
    // take no argument, so a lambda drops the source to fit the expected signature.
    shared::DeclareReopener(QStringLiteral("ReopenInMemo"), &InMemoReopenMember);
    shared::DeclareReopener(QStringLiteral("ReopenInDent"), [](const ReopenSource&) { return InDentReopenMember(); });
    shared::DeclareReopener(QStringLiteral("InDentToStock"), [](const ReopenSource&) { return InDentToStockMember(); });
    shared::DeclareReopener(QStringLiteral("ReopenReceipt"), [](const ReopenSource&) { return ReceiptReopenMember(); });
    shared::DeclareReopener(QStringLiteral("ReceiptToStock"), [](const ReopenSource&) { return ReceiptToStockMember(); });
}

void declareLaunchers()
{
    using shared::QueryLaunchOf;
    // Names for the positional flags of QueryLaunchOf, so that the rows below do not show bare
    // true and false.
    const bool cv = true, keep = false;
    const auto declare = [](const char* name, shared::QueryLaunchDeclaration launch) {
        shared::DeclareQueryLauncher(QString::fromLatin1(name), std::move(launch));
    };
    // The stock-in queries: no key, a window per call, the caption by the kind letter.
    declare("OpenQryBillIn", [=] {
        // InKind is a static member, so [=] does not copy it: its value is read when the launcher
        // runs. A caller has to set the kind letter before launching, or the caption follows the
        // previous one.
        return QueryLaunchOf("TQryBillIn_F", "", "CI", billInCaption(TDBVarUnit::InKind), 2, cv);
    });
    declare("OpenQryAuditor", [=] {
        return QueryLaunchOf("TQryAuditor_F", "", "CI", auditorCaption(TDBVarUnit::InKind), 1, cv);
    });
    declare("OpenInDentQry", [=] {
        return QueryLaunchOf("TInDentQry_F", "InDentQry_F", "CM", QStringLiteral("采购订单查询"), 2, cv, keep,
                             shared::HideOnCreate("btnNewInDent"));
    });
    declare("OpenInDentMemoQry", [=] {
        return QueryLaunchOf("TInDentMemoQry_F", "InDentMemoQry_F", "CM", QStringLiteral("采购订单明细查询"), 1, cv, keep);
    });
    declare("OpenReceiptQry", [=] {
        return QueryLaunchOf("TReceiptQry_F", "ReceiptQry_F", "VS", QStringLiteral("供应商回执单查询"), 2, cv, keep,
                             shared::HideOnCreate("btnNewInDent"));
    });
    declare("OpenReceiptMemoQry", [=] {
        return QueryLaunchOf("TReceiptMemoQry_F", "ReceiptMemoQry_F", "VS", QStringLiteral("回执单明细查询"), 1, cv, keep);
    });
    declare("OpenBuyInvoiceQry", [=] {
        return QueryLaunchOf("TBuyInvoiceQry_F", "BuyInvoiceQry_F", "Y3", QStringLiteral("采购开票信息查询"), 1, cv);
    });
    declare("OpenBuyInvoiceStat", [=] {
        return QueryLaunchOf("TBuyInvoiceStat_F", "BuyInvoiceStat_F", "Y4", QStringLiteral("采购开票信息统计表"), 1, cv);
    });
}

// The browsers of the stock-in lines linked to another window's row.
void declareLinkedBrowsers()
{
    using shared::LinkedBrowse;
    using shared::LinkedBrowseCall;
    using shared::SqlTerm;
    // The values are bound in the order of the placeholders: c.line for List_No, then c.key for
    // InWare_No. Both are needed, because a stock-in line is identified by its document number
    // together with its line number.
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedInMemo"), [](const LinkedBrowseCall& c) {
        return LinkedBrowse{QString(), QStringLiteral("TQryAuditor_F"), c.title + QStringLiteral(" 关联入库信息"),
                            SqlTerm{QStringLiteral(" and List_No=? and InWare_No=? "), {c.line, c.key}},
                            {"btnLinkOut", "NLinkOut", "btnRemainNum"}, shared::LinkedLineSteps()};
    });
    // Here c.line and c.key are not used; the condition given by the caller is passed on whole and
    // alone decides which lines are listed.
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedInRows"), [](const LinkedBrowseCall& c) {
        return LinkedBrowse{QString(), QStringLiteral("TQryAuditor_F"), c.title + QStringLiteral(" 关联入库信息"),
                            c.condition, {"btnLinkOut", "btnRemainNum", "BtnInmemo", "NLinkOut", "NInModify"},
                            shared::LinkedLineSteps()};
    });
}

// The purchase invoice dialog of one saved stock-in line.
void declareInvoiceDialog()
{
    // The entries are positional. Both statements take their three values in the same order,
    // List_No, InWare_No, ComUnit_ID, so a change to one where clause must be made in the other
    // too. The field names after the statements repeat columns of the first select and must stay
    // in step with it. Sorting by RowNo brings the invoices back in the line order they were saved
    // with.
    shared::DeclareInvoiceDialog(
        QStringLiteral("OpenBuyInvoice"),
        {"Y2", "TBuyInvoice_F", QStringLiteral("入库单号为空时不能开票！"), "eInWare_No", "eList_No", "eUnit_Price",
         "liBillType_Name", "lInWare_No", "lIn_Num", "eIn_Num", "eIn_Amt",
         "select InvoiceState,iBillType_ID,iBillType_Name,Material_Name,Material_Pattern,In_Num from V_aAuditor "
         "where List_No=? and InWare_No=? and ComUnit_ID=? ",
         " select InVoice_Date,InVoice_Num,Sale_InVoiceNo,InVoice_Man,Back_AmtDates,InVoice_Type,Remark from aBuyInvoice "
         "where List_No=? and InWare_No=? and ComUnit_ID=? order by RowNo ",
         "iBillType_ID", "iBillType_Name", "In_Num", "2", QStringLiteral("付款"), false});
}

} // namespace

void declarePurchasing()
{
    declareReopeners();
    declareLaunchers();
    declareLinkedBrowsers();
    declareInvoiceDialog();
}

} // namespace purchasing
