#pragma once
// Formatting and parsing of TMVars (tmvars_format.cpp), for files that need only these:
// TMVarsFormat::SafeStrToFloat(...), TMVarsFormat::LogDate. The fields are the run's number and
// date settings; TMVars's constructor puts them back to their defaults.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

class TMVarsFormat {
public:
    static inline QString AmtFmt = QStringLiteral("###,##0.00");
    static inline QString AmtFmtPlain = QStringLiteral("#####0.00");
    static inline QString NumFmt = QStringLiteral("0.##");
    static inline QChar DateOrder = QLatin1Char('C');
    static inline QChar DateSep = QLatin1Char('-');
    static inline QString LogDate;
    static inline QString SysDate;
    static inline QDate LogDateValue;
    static inline QString DateFmt;
    static inline QString DateErrMsg;
    static inline QString DateKeys;
    static inline QChar ThousandSep = QLatin1Char(',');
    static inline QChar DecimalSep = QLatin1Char('.');

    // Numbers read from text never fail: bad input gives 0.
    static double SafeStrToFloat(const QString& text);
    static int SafeStrToInt(const QString& text);
    static QString VarToPlainNum(const QVariant& value);
    static QString CheckNumText(const QString& text);
    static bool CheckNumLimit(const QString& text);  // false: not a number, or too large (with a box)
    // The typed number CheckNumLimit accepts (separators ignored; blank, a lone sign or point is 0);
    // nullopt when it is no number or beyond 9999999999999. Shows nothing.
    static std::optional<double> NumWithinLimit(const QString& text);
    // Display formats; a text value is read with SafeStrToFloat first.
    static QString FormatNum(double value);
    static QString FormatNum(const QString& text);
    static QString FormatNumAlways(double value);
    static QString FormatNumAlways(const QString& text);
    static QString FormatNumNoZero(double value);
    static QString FormatNumNoZero(const QString& text);
    static QString FormatAmt(double value);
    static QString FormatAmt(const QString& text);  // thousands separators removed first
    static QString FormatAmtV(const QVariant& value);
    static QString FormatAmtPlain(double value);
    static QString FormatAmtPlain(const QString& text);
    static QString FormatRate6(double value);
    static QString ZeroToEmpty(const QString& text);
    static QString MoneyInCapitals(double amount);
    static QString MoneyInCapitals(const QString& text);
    static QString PadText(const QString& text, QChar align, int width);  // width in GBK bytes
    // The one rounding of money to the fen: half away from zero on the amount's decimal text
    // (15 significant digits), so the printed figure and the words always agree.
    static double RoundFen(double amount);
    // Picture formats ('0', '#', ',', '.', "E+00", quoted literals, up to three sections
    // positive;negative;zero); rounds half away from zero like the printed figures.
    static QString FormatFloat(const QString& format, double value);
    // Dates are "YYYY-MM-DD" text everywhere.
    static QString DateToText(const QDate& date);
    static void FormatDateByLen(int lenCode, const QDate& date, QString& result);
    static QString YearText(const QDate& date);
    static QString MonthText(const QDate& date);
    static QString DayText(const QDate& date);
    static QString HourNowText();
    static QString DateToSqlText(const QString& dateText);
    static QString DateOrEmptyDate(const QString& dateText);
    static QDate StrToDateDef(const QString& text);  // invalid QDate: not a date
    static QString RemoveDateSeps(const QString& text);
    static void SetDateOrder(int mode = 1);
    static void ApplyDateFormat();
    static bool ExpandDateText(QString& text);
    static bool ExpandDateEdit(QLineEdit* edit);
    // Run-time date formats that every conversion of the program follows (ApplyDateFormat).
    static inline QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    static inline QString LongDateFormat = QStringLiteral("yyyy-MM-dd");
    static inline QChar DateSeparator = QLatin1Char('-');
    // Next serial of a code tail; digits only (anything else: no next number).
    static bool NextNumberText(const QString& text, QString& result);
    static QString NextNumberTextW(const QString& text, int width);
    // Number keys of the edits: True when the key is to be discarded, i.e. not Backspace, Enter,
    // '.' or a digit, or a '.' when the text already holds one.
    static bool IsBadNumKey(QChar key, const QString& text);
    static bool IsBadSignedNumKey(QChar key, const QString& text);  // '-' once per text
};
