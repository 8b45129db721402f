#include "shared/launchers/linkedbrowsers.h"

#include <QPointer>

#include "core/formregistry.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/tqueryform.h"

namespace shared {

namespace {

using Step = LinkedBrowse::Step;

// The current unit's term, then the browser's own.
SqlTerm withUnit(const SqlTerm& terms)
{
    SqlTerm t{QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}};
    t += terms;
    return t;
}

// The line and stock-in browsers share their look: a wide low window, the query before the layout.
const QList<Step> kLineSteps{Step::Size, Step::Caption, Step::Conditions, Step::Run, Step::Columns, Step::Layout1,
                             Step::Look};
const QList<Step> kDocumentSteps{Step::Caption, Step::Conditions, Step::Run, Step::Layout1, Step::Layout2, Step::Look,
                                 Step::Columns};

LinkedBrowse browse(const char* right, const char* formClass, const QString& caption, const SqlTerm& conditions,
                    QStringList hidden, QList<Step> steps)
{
    return {QString::fromLatin1(right), QString::fromLatin1(formClass), caption, conditions, std::move(hidden),
            std::move(steps)};
}

// A line number as the number it names; false when it is empty or not a number.
bool lineNumber(const QString& text, qlonglong& number)
{
    bool ok = false;
    number = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

bool ShowLinkedBrowse(const LinkedBrowse& b)
{
    if (!b.right.isEmpty() && !TDBVarUnit::HasRight(b.right))
        return false;
    QPointer<QWidget> window = FormRegistry::create(b.formClass, nullptr);
    auto* query = qobject_cast<TQueryForm*>(window.data());
    if (!query) {
        delete window;
        TMVarsMsg::ShowInfo(b.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
        return false;
    }
    for (const QString& name : b.hidden)
        SetControlShown(query, name, false);
    for (Step step : b.steps) {
        switch (step) {
        case Step::Layout1: query->LoadLayouts({QStringLiteral("dxDBGrid1")}); break;
        case Step::Layout2: query->LoadLayouts({QStringLiteral("dxDBGrid2")}); break;
        case Step::Look: TMVarsForms::SetupFormLook(query); break;
        case Step::Caption: query->setWindowTitle(b.caption); break;
        case Step::Conditions: query->AppendBaseFilter(b.conditions); break;
        case Step::Run: query->RunQuery(); break;  // a failure leaves the list empty; the window still shows
        case Step::Columns: query->ApplyColumnVisibility(); break;
        case Step::Size: query->resize(LauncherScreenWidth() - 10, 440); break;
        }
    }
    FormRegistry::runModal(query);
    delete window;
    return true;
}

void ShowLinkedCarFix(const QString& fixNo)
{
    ShowLinkedBrowse(browse("CX", "TCarFixQry_F", QStringLiteral(" 关联 ") + fixNo + QStringLiteral(" 报修信息"),
                            withUnit(SqlTerm{QStringLiteral(" and Fix_No=? "), {fixNo}}),
                            {"btnGetCarInfor", "btnAdd", "btnDel", "NLink"},
                            {Step::Layout1, Step::Layout2, Step::Look, Step::Caption, Step::Conditions, Step::Run,
                             Step::Columns}));
}

void ShowFixPrizeMemo(const QString& repairman, const SqlTerm& condition)
{
    // The repairman's term goes in front of the caller's.
    SqlTerm terms = repairman.isEmpty() ? SqlTerm{} : SqlTerm{QStringLiteral(" and Fix_Man=? "), {repairman}};
    terms += condition;
    ShowLinkedBrowse(browse("VV", "TQryFixPrize_F", QStringLiteral("提成明细查询 - ") + repairman, withUnit(terms), {},
                            {Step::Layout1, Step::Look, Step::Caption, Step::Conditions, Step::Run, Step::Columns}));
}

void ShowLinkedSettle(const QString& outBaseNo)
{
    ShowLinkedBrowse(browse("CJ", "TQrybSettle_F", QStringLiteral(" 关联 ") + outBaseNo + QStringLiteral(" 结算信息"),
                            withUnit(SqlTerm{QStringLiteral(" and OutBase_No=? "), {outBaseNo}}), {"NLink"},
                            kDocumentSteps));
}

void ShowLinkedPartsOut(const QString& outBaseNo)
{
    ShowLinkedBrowse(browse("CJ", "TQryBillOut_F", QStringLiteral(" 关联 ") + outBaseNo + QStringLiteral(" 领料信息"),
                            withUnit(SqlTerm{QStringLiteral(" and OutBase_No=? "), {outBaseNo}}),
                            {"NEditSettle", "NEditSettle2", "NViewSettle", "NLink"}, kDocumentSteps));
}

void ShowLinkedOutMemo(const QString& title, const QString& lineNo, const QString& inWareNo)
{
    qlonglong line = 0;
    if (!lineNumber(lineNo, line))
        return;
    ShowLinkedBrowse(browse("", "TQryOutMemo_F", title + QStringLiteral(" 关联出库信息"),
                            withUnit(SqlTerm{QStringLiteral(" and outList_No=? and OutInWare_No=? "), {line, inWareNo}}),
                            {"NLinkIn", "btnLinkIn"}, kLineSteps));
}

void ShowLinkedInMemo(const QString& title, const QString& lineNo, const QString& inWareNo)
{
    qlonglong line = 0;
    if (!lineNumber(lineNo, line))
        return;
    ShowLinkedBrowse(browse("", "TQryAuditor_F", title + QStringLiteral(" 关联入库信息"),
                            withUnit(SqlTerm{QStringLiteral(" and List_No=? and InWare_No=? "), {line, inWareNo}}),
                            {"btnLinkOut", "NLinkOut", "btnRemainNum"}, kLineSteps));
}

void ShowLinkedOutRows(const QString& title, const SqlTerm& condition)
{
    ShowLinkedBrowse(browse("", "TQryOutMemo_F", title + QStringLiteral(" 关联出库信息"), withUnit(condition),
                            {"NLinkIn", "btnLinkIn", "BtnOutmemo", "NOutModify"}, kLineSteps));
}

void ShowLinkedInRows(const QString& title, const SqlTerm& condition)
{
    ShowLinkedBrowse(browse("", "TQryAuditor_F", title + QStringLiteral(" 关联入库信息"), withUnit(condition),
                            {"btnLinkOut", "btnRemainNum", "BtnInmemo", "NLinkOut", "NInModify"}, kLineSteps));
}

} // namespace shared
