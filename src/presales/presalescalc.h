#pragma once
// The pre-sales papers' prices and discounts as plain functions: a line's unit price from its
// discount (or the discount from a typed unit price), the discount amount, the line amount and the
// paper's totals; the document discount's range; the price column chosen and titled by the
// business type; the cells a user may enter. The windows read their grid into lines, call these,
// and show the result.

#include <QChar>
#include <QString>

#include "shared/docentry/docline.h"

namespace presales {

// A discount rounded to two decimals, halves to the even neighbour (0.125 -> 0.12, 0.135 -> 0.14).
double RoundAgio(double agio);

struct CalcOptions {
    bool cacuAgio = false;      // CacuAgio "Y": the unit price is typed, the discount follows
    bool cacuFitPrice = false;  // CacuFitPrice "Y": the discount amount per line and its total
};

// One line in place: the unit price (or the discount), the discount amount and the amount.
// Empty or invalid numbers count 0.
void CacuLine(shared::DocLine& line, const CalcOptions& o);

struct PresalesTotals {
    double amt = 0;       // sum of quantity x unit price
    double num = 0;       // sum of the quantities
    double fitPrice = 0;  // sum of the discount amounts (CacuFitPrice)
    int lines = 0;        // lines with a goods name
    int badRow = 0;       // the line whose quantity was refused (its box shown); 0: all taken
};

// Every line with a name, in order; stops at the first quantity TMVarsFormat::CheckNumLimit
// refuses (badRow set, the lines after it untouched).
PresalesTotals CacuLines(shared::DocLines& lines, const CalcOptions& o);

// 设置: the document discount typed in the box, as far as its range goes.
enum class TotalAgioCheck { Blank, BadNumber, AboveOne, NotPositive, Ok };
TotalAgioCheck CheckTotalAgio(const QString& text);
// The warning of a refused value (agioWord: the discount word); empty for Blank and Ok.
QString TotalAgioMessage(TotalAgioCheck c, const QString& agioWord);
// The question before the discount is put on every line.
QString TotalAgioQuestion(const QString& agioWord, const QString& text);

// The business type prices at the wholesale price: ID "1" or a name with "优惠".
bool WholesaleBizType(const QString& bizId, const QString& bizName);
// The reference-price column's title for a business type with a name: "批发价" for "1", "零售价"
// for "销售退货", else the name followed by "价" unless it holds one.
QString RefPriceTitle(const QString& bizId, const QString& bizName);
// A change of business type reprices the lines when it goes from or to "1".
bool RepricesOnChange(const QString& oldId, const QString& newId);
// The question before repricing: the column's title + "将被自动更新为批发价，继续吗？" (or 零售价);
// wholesale when the new ID is "1" or the name shown holds "优惠".
QString RepriceQuestion(const QString& columnTitle, const QString& newId, const QString& shownName);

// A remembered customer category: the company-unit categories "02" and "04" read as "01".
QString DefaultClientType(const QString& remembered);

// Whether a grid cell (column of presales::col) may be entered.
struct PresalesCellState {
    QString caption;         // "浏览" / "审核" lock every cell
    QChar mode;              // 'A', 'E', ...
    bool simple = false;     // SysModel 1
    bool cacuAgio = false;   // the unit price is typed
    bool saved = false;      // the line has a List_No
};
bool PresalesCellSelectable(int column, const PresalesCellState& s);

}  // namespace presales
