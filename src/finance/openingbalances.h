#pragma once
// Opening balances: one opening row per customer in the receivables ledger (aShouldGet, type 0)
// and per supplier in the payables ledger (aSupplierPay, type 0), for what was owed before the
// system was taken into use. The sheet lists every partner of the unit (or of one category) with
// the amounts of its first opening row; the save rewrites the rows that exist and adds one, with
// zero amounts if need be, for every partner that has none: one transaction, new rows numbered
// under the ledger's numbering lock.
//
//   auto rows = finance::ReadOpeningRows(finance::Side::Receipt);        // every customer
//   rows->first().should = "120.00";
//   if (const auto r = finance::CheckOpeningRows(side, *rows)) show(r->message);
//   finance::OpeningDraft d{side, unit, handler, operatorName, logDate, sysDate, *rows};
//   finance::SaveOpening(d);

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "finance/settlement.h"

class SaveBatch;

namespace finance {

// One grid row as the sheet holds it: the amounts as texts (the money format, or as typed).
struct OpeningRow {
    QString code;    // Get_ComName / Supplier_Com
    QString name;
    QString should;  // sGet_Amt / sPay_Amt
    QString real;    // sReal_Amt / pReal_Amt
    QString owed;    // should − real, shown only
    QString remark;  // GetRemark / SupRemark
    QString key;     // GetOrder_ID / ListNo of the stored opening row; empty: none yet

    // Takes part in the totals, the checks and the save: a code and a name.
    bool counts() const { return !code.trimmed().isEmpty() && !name.trimmed().isEmpty(); }
};

// Every partner of the unit (with a category: of that category), in code order, each with its
// first opening row's amounts (money format without separators), remark and key. Two statements;
// nullopt: a read failed (shown).
std::optional<QList<OpeningRow>> ReadOpeningRows(Side side, const QString& category = {}, const QString& unit = {});

struct OpeningTotals {
    double should = 0, real = 0, owed = 0;
    int badRow = -1;  // index of the first row whose should amount is no number or beyond the limit
};
// Each counted row's owed amount (should − real, money format without separators) and the sums.
// A bad should amount stops the pass there (badRow): the totals are then not to be shown.
OpeningTotals SumOpeningRows(QList<OpeningRow>& rows);

struct OpeningRefusal {
    enum class Field { Code, Should, Real, Remark } field;
    int index = 0;       // the row's index in the list
    QString message;     // "应收金额录入错误！" ...
    bool limit = false;  // beyond the number limit: the limit's own message comes first
};
// The save's checks in order: row 1 without a code, then for each row with a name its amounts
// normalised (blank becomes "0", no separators), a should or real amount beyond the number
// limit, a remark over 200 bytes.
std::optional<OpeningRefusal> CheckOpeningRows(Side side, QList<OpeningRow>& rows);

// Counted rows with the same code, in the order they are asked about: (row, later row), indexes.
QList<std::pair<int, int>> DuplicateOpeningRows(const QList<OpeningRow>& rows);
// "第1行和3行的客户重复，\r\n均为张三，继续吗？" (grid rows, 1 …).
QString DuplicateOpeningQuestion(Side side, int row, int laterRow, const QString& name);

struct OpeningDraft {
    Side side = Side::Receipt;
    QString unit;          // empty: the current unit
    QString handler;       // HandleMan
    QString operatorName;  // Input_Man
    QDate logDate;         // the business date: the new rows' date
    QDate sysDate;         // the real date: Input_Date
    QList<OpeningRow> rows;
};
// The statements of the save, values bound: every counted row, zero amounts included, in list
// order; a row with a key updates its stored row, one without is inserted with the next number.
SaveBatch BuildOpeningBatch(const OpeningDraft& d);
// Runs the batch as one transaction; false: nothing was written (the failure was shown).
bool SaveOpening(const OpeningDraft& d);

} // namespace finance
