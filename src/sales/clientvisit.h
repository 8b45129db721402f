#pragma once
// Customer follow-up visits (aClientVisit): the save of one visit, its delete, the warning's read
// of visits due in the next days and the local files of the visit windows. Apart from the windows
// so that they are tested headless.

#include <QDate>
#include <QString>
#include <QStringList>

class QSqlQuery;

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

// Visits of the current unit with a due date or a revisit date from today to today + days.
bool OpenClientVisitWarn(QSqlQuery& query, const QDate& today, int days);

// Local files: the warning's days ahead (5 when the file gives nothing) and the last advice text.
QString ReVisitWarnDaysFile();
int ReadReVisitWarnDays();
void WriteReVisitWarnDays(int days);
QString MatterAdviceFile();

} // namespace sales
