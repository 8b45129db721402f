/*
 * Opens query windows limited to the documents linked to a row elsewhere. Each public routine
 * packs its arguments into a LinkedBrowseCall; showDeclared finds the function declared under the
 * routine's name, lets it build a LinkedBrowse and adds the unit's condition. ShowLinkedBrowse
 * then checks the right, creates the window, carries out the steps in the row's order and frees
 * the window after the modal run. Declarations therefore have to be made before a routine is
 * called.
 */
#include "shared/launchers/linkedbrowsers.h"

#include <QPointer>

#include "core/formregistry.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "shared/declarations.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/tqueryform.h"

namespace shared {

namespace {

using Step = LinkedBrowse::Step;

// The current unit's term, then the browser's own.
SqlTerm withUnit(const SqlTerm& terms)
{
    // The unit is read at call time, so a change of unit takes effect with the next browser. Its
    // value is bound first, matching the first placeholder.
    SqlTerm t{QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}};
    t += terms;
    return t;
}

// A line number as the number it names; false when it is empty or not a number.
bool lineNumber(const QString& text, qlonglong& number)
{
    // " 12 " gives 12; an empty text or "12a" gives false and leaves the number at 0.
    bool ok = false;
    number = text.trimmed().toLongLong(&ok);
    return ok;
}

// The declared row of the routine with the unit's term, shown; a routine no linked library declared
// says its module is missing.
// what: the browser's word for the user.
void showDeclared(const char* name, const LinkedBrowseCall& call, const QString& what)
{
    // The name is the lookup key, so it must match the declared name exactly.
    const QString routine = QString::fromLatin1(name);
    const LinkedBrowseDeclaration* declared = Declarations<LinkedBrowseDeclaration>::find(routine);
    if (!declared) {
        ShowLauncherMissing(routine, what);
        return;
    }
    LinkedBrowse b = (*declared)(call);
    b.conditions = withUnit(b.conditions);
    ShowLinkedBrowse(b);
}

} // namespace

// In both shared orders Conditions stands before Run, because the query has to see the filter.
QList<Step> LinkedLineSteps()
{
    return {Step::Size, Step::Caption, Step::Conditions, Step::Run, Step::Columns, Step::Layout1, Step::Look};
}

QList<Step> LinkedDocumentSteps()
{
    return {Step::Caption, Step::Conditions, Step::Run, Step::Layout1, Step::Layout2, Step::Look, Step::Columns};
}

void DeclareLinkedBrowser(const QString& name, LinkedBrowseDeclaration browse)
{
    Declarations<LinkedBrowseDeclaration>::declare(name, std::move(browse));
}

QList<std::pair<QString, LinkedBrowse>> LinkedBrowsers()
{
    QList<std::pair<QString, LinkedBrowse>> rows;
    for (const auto& [name, browse] : Declarations<LinkedBrowseDeclaration>::all())
        rows.append({name, browse(LinkedBrowseCall{})});
    return rows;
}

bool ShowLinkedBrowse(const LinkedBrowse& b)
{
    // A row without a right skips the check and opens for everyone.
    if (!b.right.isEmpty() && !TDBVarUnit::HasRight(b.right))
        return false;
    // The window has no owner, so it is freed here. The QPointer turns null if the window is
    // destroyed earlier, for instance during the modal run, and the delete then does nothing.
    QPointer<QWidget> window = FormRegistry::create(b.formClass, nullptr);
    auto* query = qobject_cast<TQueryForm*>(window.data());
    // Covers both a class that could not be created and one that is no TQueryForm; the latter is
    // deleted before the message.
    if (!query) {
        delete window;
        TMVarsMsg::ShowInfo(b.caption + QStringLiteral("：此窗口所属的模块尚未安装。"));
        return false;
    }
    for (const QString& name : b.hidden)
        SetControlShown(query, name, false);
    // Only the listed steps happen, in that order. A row without Conditions, or with Run in front
    // of it, would query without the link's restriction.
    for (Step step : b.steps) {
        switch (step) {
        case Step::Layout1: query->LoadLayouts({QStringLiteral("dxDBGrid1")}); break;
        case Step::Layout2: query->LoadLayouts({QStringLiteral("dxDBGrid2")}); break;
        case Step::Look: TMVarsForms::SetupFormLook(query); break;
        case Step::Caption: query->setWindowTitle(b.caption); break;
        case Step::Conditions: query->AppendBaseFilter(b.conditions); break;
        case Step::Run: query->RunQuery(); break;  // a failure leaves the list empty; the window still shows
        case Step::Columns: query->ApplyColumnVisibility(); break;
        // On a screen 1920 wide this makes the window 1910 by 440.
        case Step::Size: query->resize(LauncherScreenWidth() - 10, 440); break;
        }
    }
    FormRegistry::runModal(query);
    delete window;
    // True means the window was shown, even if its query failed.
    return true;
}

// The values fill title, key, line and condition in that order; the document number travels as the
// key.
void ShowLinkedCarFix(const QString& fixNo) { showDeclared("ShowLinkedCarFix", {QString(), fixNo, 0, {}}, QStringLiteral("关联报修信息")); }

void ShowFixPrizeMemo(const QString& repairman, const SqlTerm& condition)
{
    showDeclared("ShowFixPrizeMemo", {QString(), repairman, 0, condition}, QStringLiteral("提成明细查询"));
}

void ShowLinkedSettle(const QString& outBaseNo) { showDeclared("ShowLinkedSettle", {QString(), outBaseNo, 0, {}}, QStringLiteral("关联结算信息")); }

void ShowLinkedPartsOut(const QString& outBaseNo) { showDeclared("ShowLinkedPartsOut", {QString(), outBaseNo, 0, {}}, QStringLiteral("关联领料信息")); }

void ShowLinkedOutMemo(const QString& title, const QString& lineNo, const QString& inWareNo)
{
    // The line number is checked before the lookup, so an unusable one ends silently, even where
    // the module is missing.
    qlonglong line = 0;
    if (lineNumber(lineNo, line))
        showDeclared("ShowLinkedOutMemo", {title, inWareNo, line, {}}, QStringLiteral("关联出库信息"));
}

void ShowLinkedInMemo(const QString& title, const QString& lineNo, const QString& inWareNo)
{
    qlonglong line = 0;
    if (lineNumber(lineNo, line))
        showDeclared("ShowLinkedInMemo", {title, inWareNo, line, {}}, QStringLiteral("关联入库信息"));
}

// There is no key here: apart from the unit, the caller's condition is the only restriction handed
// over.
void ShowLinkedOutRows(const QString& title, const SqlTerm& condition)
{
    showDeclared("ShowLinkedOutRows", {title, QString(), 0, condition}, QStringLiteral("关联出库信息"));
}

void ShowLinkedInRows(const QString& title, const SqlTerm& condition)
{
    showDeclared("ShowLinkedInRows", {title, QString(), 0, condition}, QStringLiteral("关联入库信息"));
}

void registerLinkedBrowsers()
{
    // The repair and settlement windows: their library is not built yet and takes these rows over.
    DeclareLinkedBrowser(QStringLiteral("ShowLinkedCarFix"), [](const LinkedBrowseCall& c) {
        // Unlike the shared document order, this row loads both layouts before the query runs.
        return LinkedBrowse{QStringLiteral("CX"), QStringLiteral("TCarFixQry_F"),
                            QStringLiteral(" 关联 ") + c.key + QStringLiteral(" 报修信息"),
                            SqlTerm{QStringLiteral(" and Fix_No=? "), {c.key}},
                            {"btnGetCarInfor", "btnAdd", "btnDel", "NLink"},
                            {Step::Layout1, Step::Layout2, Step::Look, Step::Caption, Step::Conditions, Step::Run,
                             Step::Columns}};
    });
    DeclareLinkedBrowser(QStringLiteral("ShowFixPrizeMemo"), [](const LinkedBrowseCall& c) {
        // The repairman's term goes in front of the caller's.
        SqlTerm terms = c.key.isEmpty() ? SqlTerm{} : SqlTerm{QStringLiteral(" and Fix_Man=? "), {c.key}};
        terms += c.condition;
        return LinkedBrowse{QStringLiteral("VV"), QStringLiteral("TQryFixPrize_F"),
                            QStringLiteral("提成明细查询 - ") + c.key, terms, {},
                            {Step::Layout1, Step::Look, Step::Caption, Step::Conditions, Step::Run, Step::Columns}};
    });
    // The key serves twice, as text in the caption and as the bound value of the condition.
    DeclareLinkedBrowser(QStringLiteral("ShowLinkedSettle"), [](const LinkedBrowseCall& c) {
        return LinkedBrowse{QStringLiteral("CJ"), QStringLiteral("TQrybSettle_F"),
                            QStringLiteral(" 关联 ") + c.key + QStringLiteral(" 结算信息"),
                            SqlTerm{QStringLiteral(" and OutBase_No=? "), {c.key}}, {"NLink"}, LinkedDocumentSteps()};
    });
}

} // namespace shared
