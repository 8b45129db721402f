#pragma once
// The outpatient appointment sheet apart from its window: the ISO 8601 weeks it is filed under, its
// day titles, the check before a save, its load and its save, the spreadsheet names and the cell
// look. One sheet per company unit, year, week and doctor, stored in gPreBook one row per grid row.
// The save replaces the whole sheet in one transaction with its values bound, so a failure leaves
// the stored sheet as it was.
//
//   std::optional<clinic::PreBookWeek> w = clinic::PreBookWeekAt(2021, 53);  // none: 2021 has 52
//   clinic::PreBookSheet s;
//   if (clinic::LoadPreBookSheet({unit, 2020, 53, QStringLiteral("王医生")}, s)) ...

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/form/fault.h"

class SaveBatch;

namespace clinic {

// A week from Monday to Sunday; week 1 holds the year's first Thursday.
struct PreBookWeek {
    int year = 0;
    int week = 0;
    QDate monday;
    QDate sunday;
    bool operator==(const PreBookWeek&) const = default;
};

// The week-numbering year and week of a date.
PreBookWeek PreBookWeekOf(const QDate& date);
// 52 or 53.
int PreBookWeeksInYear(int year);
// The week of that number in that year; none when they form no week (week 0, week 53 of a 52-week
// year, 54 and 55).
std::optional<PreBookWeek> PreBookWeekAt(int year, int week);
// The warning for a year and week that form no week.
QString PreBookWeekRangeMessage();

// The seven day titles from Monday: "周一(28号)" ... "周日(03号)".
QStringList PreBookDayTitles(const QDate& monday);

inline constexpr int kPreBookDays = 7;
inline constexpr int kPreBookEmptyRows = 16;   // the grid's rows when empty, titles included
inline constexpr int kPreBookCellBytes = 200;  // GBK bytes of a day cell
inline constexpr int kPreBookRemarkChars = 200;
inline constexpr int kPreBookDoctorChars = 20;

// Which sheet: the unit, the week and the doctor as typed (trimmed where it is used).
struct PreBookKey {
    QString unit;
    int year = 0;
    int week = 0;
    QString doctor;
};

// A sheet as the grid shows it: each row the seven day cells, Monday first; the remark is the
// sheet's own (stored on row 1).
struct PreBookSheet {
    QString remark;
    QList<QStringList> rows;
};

// What the window hands to the check: the boxes' texts and the grid's rows.
struct PreBookInput {
    QString year;
    QString week;
    QString doctor;
    QList<QStringList> rows;
};

// First failure wins: an empty year ("年不能为空！", eYear), week (eWeek) or trimmed doctor
// (ePre_Doctor), as information; a year and week that form no week (the range warning, eWeek: the
// sheet is never filed under a week other than the one shown); then row by row, Monday to Sunday,
// a cell of more than 200 GBK bytes ("超长，最长100个汉字！", a warning on the cell: grid row from 1,
// column 1..7).
std::optional<Fault> CheckPreBookInput(const PreBookInput& in);

// The stored sheet ordered by row number. False when the read failed (shown); a sheet never saved
// loads as no rows and an empty remark.
bool LoadPreBookSheet(const PreBookKey& key, PreBookSheet& sheet);

// The statements that replace the stored sheet: its delete, then one insert per row (empty rows
// too), numbered from 1, with the week's Monday and Sunday and the remark on row 1.
SaveBatch BuildPreBookBatch(const PreBookKey& key, const PreBookWeek& week, const PreBookSheet& sheet);
// Runs that batch as one transaction; false when nothing was saved (shown).
bool SavePreBookSheet(const PreBookKey& key, const PreBookWeek& week, const PreBookSheet& sheet);

// The spreadsheet's proposed file name "预约单[王医生2011-5]" and the line under its title,
// "2011年 第 5周 日期 从<Monday>至<Sunday>" (dates in the short date format).
QString PreBookExcelName(const QString& doctor, int year, int week);
QString PreBookExcelWeekLine(const PreBookWeek& week);

// The pieces a day cell is drawn in, one a line: the text cut at every space.
QStringList PreBookCellLines(const QString& text);
// A day cell's background: the operator's grid colour taken as a colour value (0x00BBGGRR)
// minus 10 on rows 1-5, as it is on rows 6-10 and plus 10 from row 11 on.
QColor PreBookCellBackground(const QColor& gridColour, int row);
// A day cell's text: blue on Wednesday (column 3), green on Sunday (column 7), else black.
QColor PreBookCellText(int col);

} // namespace clinic
