#pragma once
// The manager's questions ("领导查询") as data: the tree of questions by edition and parameters,
// which date fields a question asks, and one row per answer: the query window embedded (with its
// date column, further condition, mode, kind and the panels it leaves out), the window opened, or
// the stock warning run. TLeaderQry_F only shows the tree and carries out the row.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "shared/query/queryconditions.h"

class QWidget;

namespace finance {

// The separator node's text.
QString QuestionSeparator();

// What the tree depends on.
struct QuestionTreeInput {
    char edition = 0;  // '4': the repair edition with its car questions
    QString goodsWord;
    bool hideCharge = false;  // HideCharge "Y": no cash journal question
    bool hideClient = false;  // HideClient "Y": no birthday and member questions
    bool hideScore = false;   // HideScore "Y": no member question

    // From the system parameters.
    static QuestionTreeInput current();
};

struct QuestionRoot {
    QString text;
    QStringList questions;  // in order, separators included
};

QList<QuestionRoot> QuestionTree(const QuestionTreeInput& input);

// The date fields a node asks: the end date ("今天": one date) and also the start date ("本月": a
// range, the end picker then beside it); neither for other nodes and separators.
struct QuestionDates {
    bool end = false;
    bool start = false;
};
QuestionDates QuestionDatesOf(const QString& text);
// The start date kept before the end date: the first day of the end date's month when it lies after it.
QDate QuestionStart(const QDate& start, const QDate& end);

// One answer, matched on the question's text in table order.
struct QuestionAnswer {
    enum Match { Contains, Equals };
    enum Kind { Embed, Open, StockWarning };

    Match match = Contains;
    QString text;         // "{goods}" stands for the goods word
    Kind kind = Embed;
    QString formClass;    // Embed: the query window's class (made through the form registry)
    void (*open)(QWidget* caller) = nullptr;  // Open: the launcher
    QString dateField;    // the column of the date condition; empty: none
    shared::SqlTerm extra;  // appended after the date condition
    QString ledgerMode;   // the income and expense queries' mode
    QChar inKind;         // the stock-in kind set before the window is made (null: left)
    QChar outKind;        // the stock-out kind likewise
    QStringList hidden;   // controls of the embedded window left out besides the condition panel
};

const QList<QuestionAnswer>& QuestionAnswers();
// The first row whose text fits the question, or nullptr (a separator, a root).
const QuestionAnswer* AnswerOf(const QString& question, const QString& goodsWord);
// The row's date condition, values bound: "今天" the end date alone, else the range from start to
// end; then the row's further condition.
shared::SqlTerm QuestionCondition(const QuestionAnswer& answer, const QString& question, const QDate& start,
                                  const QDate& end);
// The stock warning's condition on the unit, the unit bound.
shared::SqlTerm StockWarningFilter(const QString& unit);

} // namespace finance
