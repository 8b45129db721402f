#pragma once
// Customer follow-up visits (aClientVisit): the save of one visit, its delete, the warning's read
// of visits due in the next days and the local files of the visit windows. Apart from the windows
// so that they are tested headless.

#include <QDate>
#include <QString>
#include <QList>
#include <QStringList>

#include "shared/query/queryconditions.h"

namespace shared {
struct QueryField;
}

namespace sales {

// The six due dates of the repair edition, in the table's order.
const QStringList& ClientVisitDueFields();

struct ClientVisit {
    int listNo = 0;  // 0 for a new visit: the procedure numbers it
    QString clientId;
    QString visitMode;
    QStringList dueDates;  // "YYYY-MM-DD" or empty, in ClientVisitDueFields() order
    QString clientSatis;
    QString visitMan;
    QString matterAdvice;
    QString reVisitDate;  // "YYYY-MM-DD" or empty
    QString isReVisit;    // "否" or "是"
    QString remark;
    QString visitDate;
};

// Whether the due dates are kept (the repair edition); elsewhere they are saved empty, since a
// hidden date would only put every visit into the warning.
bool ClientVisitKeepsDueDates();

// Writes a visit of the current unit: 'A' new, 'E' the visit listNo. false after the failure was
// shown; nothing is written then.
bool SaveClientVisit(QChar mode, const ClientVisit& visit);
bool DeleteClientVisit(int listNo);

// The visit view's columns with their captions and kinds, in the order of the query and the warning;
// the first counts the rows.
QList<shared::QueryField> ClientVisitFields();

// The warning's read: visits of the current unit with a due date or a revisit date from today to
// today + days.
shared::SqlTerm ClientVisitWarnSql(const QDate& today, int days);

// The last advice text, kept in the program folder.
QString MatterAdviceFile();

} // namespace sales
