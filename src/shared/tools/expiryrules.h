#pragma once
// Dates that fall due: the conditions of the warning queries, the valid date of a lot, the check
// of a typed date and the refresh of the partners' audit states.

#include <QString>

class QDate;

namespace shared {

// The condition (starting " and ") that selects the rows of `field` falling due within `days` of
// the login date, for the active dialect. Birthday windows that cross the new year take both ends.
QString WarnDateFilterSql(const QString& field, int days);

// The valid date of a lot produced on `start`: "YYYYMMDD" (or "YYYYMM" with AutoValidToMonth)
// from the goods' validity in months; empty when the goods have none.
QString CalcValidDate(const QDate& start, const QString& goodsId);

// The text when it reads as a date under the current date format, otherwise empty.
QString CheckDateText(const QString& text);

// Kind 0 suppliers and clients, 1 suppliers only, 2 clients only: the statements that mark the
// partners with an expired document as not audited (date "YYYY-MM-DD"), for the edition.
QString RefreshAuditStatesSql(int kind, char edition, const QString& date);
// Runs them as one batch, with the main window's function caption and busy bar meanwhile.
void RefreshAuditStates(int kind);

} // namespace shared
