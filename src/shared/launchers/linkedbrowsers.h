#pragma once
// The linked-document browsers (关联): from a row of one query window, the query window of the
// documents linked to it, restricted to them, queried and shown modally with the commands that
// would lead further away hidden. Each browser is a row: right, window class, caption, conditions
// (values bound), hidden commands and the order of its remaining steps. The library of the window
// declares the row (DeclareLinkedBrowser) in its registerX(), made from the call's values; shared
// adds the unit's term and runs it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

#include "shared/query/queryconditions.h"

namespace shared {

struct LinkedBrowse {
    enum Step { Layout1, Layout2, Look, Caption, Conditions, Run, Columns, Size };
    QString right;  // empty: none
    QString formClass;
    QString caption;
    SqlTerm conditions;  // appended to the window's base SQL
    QStringList hidden;
    QList<Step> steps;
};

// The step orders the browsers share: the line and stock-in browsers a wide low window with the
// query before the layout; the document browsers the query before both layouts.
QList<LinkedBrowse::Step> LinkedLineSteps();
QList<LinkedBrowse::Step> LinkedDocumentSteps();

// What the routine hands the row: the caller's title, the document or line key, the line number
// (a number, checked by the routine) and the caller's own terms.
struct LinkedBrowseCall {
    QString title;
    QString key;
    qlonglong line = 0;
    SqlTerm condition;
};
// The row of a call, without the unit's term (shared adds it in front).
using LinkedBrowseDeclaration = std::function<LinkedBrowse(const LinkedBrowseCall&)>;
// Declared under the routine's name ("ShowLinkedOutMemo").
void DeclareLinkedBrowser(const QString& name, LinkedBrowseDeclaration browse);
// Every declared row, made for an empty call, by routine name.
QList<std::pair<QString, LinkedBrowse>> LinkedBrowsers();

// Shows the browser's window modally and frees it; false when the right was refused or the window
// could not be made.
bool ShowLinkedBrowse(const LinkedBrowse& browse);

void ShowLinkedCarFix(const QString& fixNo);
// condition: the caller's terms (the commission ledger's dates), values bound.
void ShowFixPrizeMemo(const QString& repairman, const SqlTerm& condition);
void ShowLinkedSettle(const QString& outBaseNo);
void ShowLinkedPartsOut(const QString& outBaseNo);
// Nothing opens for an empty line number, nor for one that is not a number.
void ShowLinkedOutMemo(const QString& title, const QString& lineNo, const QString& inWareNo);
void ShowLinkedInMemo(const QString& title, const QString& lineNo, const QString& inWareNo);
// The in-out ledger's link: the outbound or inbound rows of its condition.
void ShowLinkedOutRows(const QString& title, const SqlTerm& condition);
void ShowLinkedInRows(const QString& title, const SqlTerm& condition);

// Declares the browsers whose window's library is not built yet; called by registerShared().
void registerLinkedBrowsers();

} // namespace shared
