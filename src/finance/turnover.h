#pragma once
// The turnover of a time range: the header lines of every outgoing document entered in it (by
// entry time, not business date), narrowed by operator, seller and payment mode, and their lines.
// Lean statements over aOutMemo with only the lookups the listed columns need; values bound.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace finance {

struct TurnoverFilter {
    QString unit;
    QDateTime start;  // entry time, from (inclusive)
    QDateTime end;    // to (inclusive)
    QString operatorName;  // blank: any
    QString seller;        // blank: any
    QString amtMode;       // payment-mode code; blank: any
};

// The refusal of a range ("起始日期不能大于截至日期！", "起始时间不能大于截至时间！"), empty when it is
// usable; times compared only on one day. field: "date" or "time", the box to focus.
QString TurnoverRangeError(const QDateTime& start, const QDateTime& end, QString* field = nullptr);

// The documents' header lines and the values bound to them.
QStringList TurnoverDocumentFields();
QString TurnoverDocumentsSql(const TurnoverFilter& filter);
QVariantList TurnoverValues(const TurnoverFilter& filter);

// The lines of one document, or (docNo null) of every document of the filter.
QStringList TurnoverLineFields();
QString TurnoverLinesSql(const TurnoverFilter& filter, const QString& docNo = QString());
QVariantList TurnoverLineValues(const TurnoverFilter& filter, const QString& docNo = QString());

} // namespace finance
