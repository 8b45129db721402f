#include "sales/declarations.h"

#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "sales/reopenoutmemo.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/warninglaunchers.h"

namespace sales {

namespace {

QString outMemoCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'D': return QStringLiteral("分店配货明细查询");
    case 'K': return QStringLiteral("库间调拨明细查询");
    case 'B': return SysPara.GoodsTitle + QStringLiteral("报损明细查询");
    case 'Y': return QStringLiteral("销售退货明细查询");
    case 'A': return QStringLiteral("销货明细查询");
    default: return QStringLiteral("出库明细查询");
    }
}

QString billOutCaption(QChar kind)
{
    switch (kind.unicode()) {
    case 'A': return QStringLiteral("销货单据查询");
    case 'B': return SysPara.GoodsTitle + QStringLiteral("报损单查询");
    case 'D': return QStringLiteral("分店配货单查询");
    case 'K': return QStringLiteral("库间调拨单查询");
    case 'Y': return QStringLiteral("销售退货单查询");
    default: return QStringLiteral("出库单据查询");
    }
}

// The settlement items of the outbound document query.
void settlementItems(QWidget* w, shared::LaunchStage s)
{
    if (s != shared::LaunchStage::Created)
        return;
    for (const char* name : {"NEditSettle2", "NEditSettle", "NViewSettle"})
        shared::SetControlShown(w, QString::fromLatin1(name), false);
    const bool printable = shared::ControlShown(w, QStringLiteral("btnPrintOut"));
    for (const char* name : {"NOutView", "NOutModify", "BtnOutmemo"})
        shared::SetControlShown(w, QString::fromLatin1(name), printable);
}

void declareLaunchers()
{
    using shared::QueryLaunchOf;
    const bool cv = true;
    // The outbound queries: no key, a window per call, the caption by the kind letter.
    shared::DeclareQueryLauncher(QStringLiteral("OpenQryOutMemo"), [=] {
        return QueryLaunchOf("TQryOutMemo_F", "", "CJ", outMemoCaption(TDBVarUnit::OutKind), 1, cv);
    });
    shared::DeclareQueryLauncher(QStringLiteral("OpenQryBillOut"), [=] {
        return QueryLaunchOf("TQryBillOut_F", "", "CJ", billOutCaption(TDBVarUnit::OutKind), 2, cv, true, settlementItems);
    });
    // The point-of-sale document query: the outbound query, modal.
    shared::DeclareQueryLauncher(QStringLiteral("ShowPosBillQry"), [=] {
        shared::QueryLaunch l =
            QueryLaunchOf("TQryBillOut_F", "", "CJ", QStringLiteral("Pos销售单据查询"), 2, cv, true, settlementItems);
        l.modal = true;
        return l;
    });
}

} // namespace

namespace {

// The sales documents in the collection warning: the commands that lead away from the list (the
// searches and record items under the query family's names) and the lines are hidden.
void declareWarnings()
{
    using W = shared::WarningLaunch;
    shared::DeclareWarningLauncher(W{"OpenQryBillOutWarn", "QryBillOutWarn_F", "收款预警", "TQryBillOut_F", "CJ",
                                     &TSysPara::OutGetDays, W::Collection, {}, {},
                                     {"NIsPrice", "NOutModify", "NModiAmtMode", "NDel", "NAllPaper", "NViewSettle",
                                      "NEditSettle", "NSearchSel", "NHideRec", "NAllRec", "NSearchNotSel", "N4", "N2",
                                      "dxDBGrid2"}});
}

// The browsers of the sales documents and their lines linked to another window's row.
void declareLinkedBrowsers()
{
    using shared::LinkedBrowse;
    using shared::LinkedBrowseCall;
    using shared::SqlTerm;
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedPartsOut"), [](const LinkedBrowseCall& c) {
        return LinkedBrowse{QStringLiteral("CJ"), QStringLiteral("TQryBillOut_F"),
                            QStringLiteral(" 关联 ") + c.key + QStringLiteral(" 领料信息"),
                            SqlTerm{QStringLiteral(" and OutBase_No=? "), {c.key}},
                            {"NEditSettle", "NEditSettle2", "NViewSettle", "NLink"}, shared::LinkedDocumentSteps()};
    });
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedOutMemo"), [](const LinkedBrowseCall& c) {
        return LinkedBrowse{QString(), QStringLiteral("TQryOutMemo_F"), c.title + QStringLiteral(" 关联出库信息"),
                            SqlTerm{QStringLiteral(" and outList_No=? and OutInWare_No=? "), {c.line, c.key}},
                            {"NLinkIn", "btnLinkIn"}, shared::LinkedLineSteps()};
    });
    shared::DeclareLinkedBrowser(QStringLiteral("ShowLinkedOutRows"), [](const LinkedBrowseCall& c) {
        return LinkedBrowse{QString(), QStringLiteral("TQryOutMemo_F"), c.title + QStringLiteral(" 关联出库信息"),
                            c.condition, {"NLinkIn", "btnLinkIn", "BtnOutmemo", "NOutModify"},
                            shared::LinkedLineSteps()};
    });
}

} // namespace

void declareSales()
{
    declareWarnings();
    declareLinkedBrowsers();
    shared::DeclareReopener(QStringLiteral("ReopenOutMemo"), &OutMemoReopenMember);
    declareLaunchers();
    // A refused visit keeps the entry for another try; a new visit saved starts the next one.
    shared::DeclareEditorOutcome({"TClientVisit_F", "aClientVisit", shared::AfterSave::Idle,
                                  shared::AfterFailure::KeepModeSaveEnabled, shared::CloseQuestion::YesNoCancel});
}

} // namespace sales
