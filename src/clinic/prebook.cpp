/*
 * Files a doctor's weekly appointment sheet under an ISO week and moves it between the grid and
 * gPreBook. The week functions turn a date, or a typed year and week, into a Monday to Sunday
 * span, and the input check relies on them to refuse numbers that form no week. Load, delete and
 * insert share one set of key values, so they address the same rows. The save first builds its
 * statements as a batch and then runs that batch in a save scope. The remaining functions give
 * texts and colours and touch no data.
 */
#include "clinic/prebook.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include "core/gbk.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace clinic {

namespace {

// A null QString would be bound as SQL NULL; the empty literal is not null, so a blank cell or
// remark is stored as an empty text.
QString preBookText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The order must match both the placeholders of kPreBookWhere and the first four columns of the
// insert. The doctor is trimmed here, so a name typed with outer spaces finds the same sheet.
QVariantList preBookKeyValues(const PreBookKey& key)
{
    return {key.unit, QString::number(key.year), QString::number(key.week), key.doctor.trimmed()};
}

const QString kPreBookWhere = QStringLiteral(" where ComUnit_ID=? and Pre_Year=? and Pre_Week=? and Pre_Doctor=? ");

} // namespace

PreBookWeek PreBookWeekOf(const QDate& date)
{
    PreBookWeek w;
    // weekNumber also writes the week's own year, which can differ from the calendar year:
    // 2021-01-01 is a Friday in week 53 of 2020, with Monday 2020-12-28 and Sunday 2021-01-03.
    w.week = date.weekNumber(&w.year);
    w.monday = date.addDays(1 - date.dayOfWeek());
    w.sunday = w.monday.addDays(6);
    return w;
}

// 28 December lies in the last ISO week of its year, so its week number is the count: 53 for 2020,
// 52 for 2021.
int PreBookWeeksInYear(int year) { return QDate(year, 12, 28).weekNumber(); }

std::optional<PreBookWeek> PreBookWeekAt(int year, int week)
{
    if (year < 1 || week < 1 || week > PreBookWeeksInYear(year))
        return std::nullopt;
    const QDate jan4(year, 1, 4);  // always in week 1
    PreBookWeek w;
    w.year = year;
    w.week = week;
    // Steps back to the Monday of week 1, then on by whole weeks. 4 January 2020 is a Saturday
    // (day 6), so week 1 starts 5 days earlier, on 2019-12-30, and week 53 starts 364 days after
    // that, on 2020-12-28.
    w.monday = jan4.addDays(1 - jan4.dayOfWeek() + 7 * (week - 1));
    w.sunday = w.monday.addDays(6);
    return w;
}

QString PreBookWeekRangeMessage() { return QStringLiteral("年或周超出有效范围！"); }

QStringList PreBookDayTitles(const QDate& monday)
{
    static const char* const days[kPreBookDays] = {"周一(", "周二(", "周三(", "周四(", "周五(", "周六(", "周日("};
    QStringList titles;
    for (int i = 0; i < kPreBookDays; ++i)
        titles << QString::fromUtf8(days[i]) + TMVarsFormat::DayText(monday.addDays(i)) + QStringLiteral("号)");
    return titles;
}

std::optional<Fault> CheckPreBookInput(const PreBookInput& in)
{
    if (in.year.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("年不能为空！"), QStringLiteral("eYear"));
    if (in.week.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("周不能为空！"), QStringLiteral("eWeek"));
    if (in.doctor.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("医生不能为空！"), QStringLiteral("ePre_Doctor"));
    // toInt gives 0 for text that is no number, and PreBookWeekAt refuses 0, so letters in either
    // box end in the range warning too.
    if (!PreBookWeekAt(in.year.toInt(), in.week.toInt()))
        return ControlFault(MsgKind::Warning, PreBookWeekRangeMessage(), QStringLiteral("eWeek"));
    for (int r = 0; r < in.rows.size(); ++r)
        for (int c = 0; c < in.rows[r].size() && c < kPreBookDays; ++c)
            if (gbk::byteLength(in.rows[r][c]) > kPreBookCellBytes)
                return CellFault(MsgKind::Warning, QStringLiteral("超长，最长100个汉字！"), r + 1, c + 1);
    return std::nullopt;
}

bool LoadPreBookSheet(const PreBookKey& key, PreBookSheet& sheet)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select W1, W2, W3, W4, W5, W6, W7, Remark from gPreBook") + kPreBookWhere
                                + QStringLiteral("order by RowNo"),
                            preBookKeyValues(key)))
        return false;
    // Filled apart and copied out after the last row, so a failed read leaves the caller's sheet
    // unchanged.
    PreBookSheet read;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < kPreBookDays; ++c)
            row << q.value(c).toString();
        // The remark is the eighth column, index 7 after the day cells, and is taken from the
        // lowest RowNo alone.
        if (read.rows.isEmpty())
            read.remark = q.value(kPreBookDays).toString();
        read.rows << row;
    }
    q.finish();
    sheet = read;
    return true;
}

SaveBatch BuildPreBookBatch(const PreBookKey& key, const PreBookWeek& week, const PreBookSheet& sheet)
{
    const QVariantList keyValues = preBookKeyValues(key);
    SaveBatch b;
    // The delete must come before the inserts, or it would remove the new rows as well. A sheet
    // without rows yields just this delete, and its remark is then not stored.
    b.add(QStringLiteral("delete from gPreBook") + kPreBookWhere, keyValues);
    const QString insert = QStringLiteral(
        "insert into gPreBook (ComUnit_ID, Pre_Year, Pre_Week, Pre_Doctor, RowNo, Begin_Date, End_Date, "
        "W1, W2, W3, W4, W5, W6, W7, Remark) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QDateTime monday(week.monday, QTime(0, 0)), sunday(week.sunday, QTime(0, 0));
    for (int r = 0; r < sheet.rows.size(); ++r) {
        QVariantList values = keyValues;
        values << r + 1 << monday << sunday;
        // value(c) gives an empty string past the end of a short row, so the insert still gets its
        // seven day values.
        for (int c = 0; c < kPreBookDays; ++c)
            values << preBookText(sheet.rows[r].value(c));
        values << (r == 0 ? preBookText(sheet.remark) : QStringLiteral(""));
        b.add(insert, values);
    }
    return b;
}

bool SavePreBookSheet(const PreBookKey& key, const PreBookWeek& week, const PreBookSheet& sheet)
{
    const SaveBatch b = BuildPreBookBatch(key, week, sheet);
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); }).ok;
}

QString PreBookExcelName(const QString& doctor, int year, int week)
{
    return QStringLiteral("预约单[") + doctor + QString::number(year) + QLatin1Char('-') + QString::number(week)
        + QLatin1Char(']');
}

QString PreBookExcelWeekLine(const PreBookWeek& week)
{
    return QString::number(week.year) + QStringLiteral("年 第 ") + QString::number(week.week) + QStringLiteral("周 日期 从")
        + week.monday.toString(TMVarsFormat::ShortDateFormat) + QStringLiteral("至")
        + week.sunday.toString(TMVarsFormat::ShortDateFormat);
}

// Two spaces in a row give an empty piece between them, and an empty text gives one empty piece.
QStringList PreBookCellLines(const QString& text) { return text.split(QLatin1Char(' ')); }

QColor PreBookCellBackground(const QColor& gridColour, int row)
{
    const QColor base = gridColour.isValid() ? gridColour : QColor(Qt::white);
    const int shift = row <= 5 ? -10 : row <= 10 ? 0 : 10;
    // The shift applies to the packed number, whose lowest byte is red, and the bounds stop it
    // leaving the 24 bits. White minus 10 is 0xFFFFF5, that is red 245 with green and blue 255;
    // white plus 10 stays white.
    const int value = qBound(0, (base.red() | base.green() << 8 | base.blue() << 16) + shift, 0xFFFFFF);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor PreBookCellText(int col)
{
    return col == 3 ? QColor(Qt::blue) : col == 7 ? QColor(Qt::darkGreen) : QColor(Qt::black);
}

} // namespace clinic
