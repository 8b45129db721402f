#pragma once
// The goods-flow ledger without a window: a sheet is the rows of one unit for one year and month.
// Rows start from a goods group's flow template, carry a quantity at the group's fee, and are
// saved as the month's whole set in one transaction (the month's old rows deleted first); the
// status of a row tells whether its goods item and person have rows in a later month.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/savescope.h"

namespace inventory {

// One row as the sheet shows it (texts as typed or loaded).
struct FlowRow {
    QString clientId;
    QString clientName;
    QString goodsId;
    QString goodsName;
    QString unit;
    QString pattern;
    QString dest;     // destination (the hospital)
    QString dates;    // dates and quantities, free text
    QString num;
    QString fee;
    QString amt;
    QString dutyMan;  // person responsible
    QString status;
    QString remark;

    // Saved only with both the goods number and name.
    bool counts() const { return !goodsId.trimmed().isEmpty() && !goodsName.trimmed().isEmpty(); }
};

// A sheet's unit and period.
struct FlowMonth {
    QString unit;
    int year = 0;
    int month = 0;

    // The first day of the month, as Flow_Date holds it.
    QDate date() const { return QDate(year, month, 1); }
    // "2024-03": the period a reopened sheet remembers.
    QString period() const;
};

// The month as text with two digits ("3" and "03" give "03").
QString FlowMonthText(const QString& month);

// The fields a row's check refers to (the window maps them to its columns).
enum class FlowField { Dest, Dates, Num, DutyMan, Remark };

struct FlowRefusal {
    int index = 0;  // the row in the list
    FlowField field = FlowField::Num;
    QString text;
};

// The texts of the columns the length messages name.
struct FlowTitles {
    QString dest = QStringLiteral("目的地");
    QString dates = QStringLiteral("日期(数量)");
    QString dutyMan = QStringLiteral("负责人");
    QString remark = QStringLiteral("备注");
};

// The edition's word for the destination and the fee ("  医 院  ", " 临床费 " in edition '5').
QString FlowDestTitle();
QString FlowFeeTitle();

struct FlowTotals {
    double num = 0;
    double amt = 0;
    int badRow = -1;  // the first row whose quantity is no number (nothing summed)
};

// Amount = quantity × fee of every row with a goods name, as money text without separators.
FlowTotals RecalcFlowRows(QList<FlowRow>& rows);

// The sheet's checks, first failure only: every row with a quantity holds a number (its quantity,
// fee and amount normalised), and the texts fit their columns in GBK bytes.
std::optional<FlowRefusal> ValidateFlowRows(QList<FlowRow>& rows, const FlowTitles& titles = {});

// The rows a goods group starts a sheet with (goods, client, destination, fee, person); false when
// the read failed.
bool ReadGroupRows(const QString& groupName, QList<FlowRow>& rows);
// The month's saved rows in their order; false when the read failed.
bool ReadMonthRows(const FlowMonth& m, QList<FlowRow>& rows);
// How many rows the month holds; -1 when the read failed.
int MonthRowCount(const FlowMonth& m);

// The month's rows replaced by those that count, in one transaction, each numbered by P_aMateFlow.
// With takenText the month must hold no row: checked under the unit's numbering lock inside the
// save (two workstations starting the same month's sheet), refused with that text.
SaveOutcome SaveFlowMonth(const FlowMonth& m, const QList<FlowRow>& rows, const QString& inputMan, const QDate& inputDate,
                          const QString& takenText = QString());

// Status of every row with goods and person: "Y" when the goods item and person have rows in any
// later month of the unit, else "N"; one grouped read and one transaction. Rows without a person
// are left alone. False after a failure was shown.
bool UpdateFlowStatus(const FlowMonth& m, const QList<FlowRow>& rows);

// Every row of the unit's month removed; false after a failure was shown.
bool DeleteFlowMonth(const FlowMonth& m);

} // namespace inventory
