#pragma once
// Checks of typed values, worded as the system words its refusals. Each check is a plain function
// of the value: it returns the refusal (message and the box that shows it) or an empty message
// when the value passes, so that rules are tested without a window.
//
// InputCheck runs a window's checks in screen order; the first refusal is the one shown, and its
// control takes the focus with its text selected:
//
//     InputCheck check;
//     check.required(eClient_ID, S("客户编号")).gbkLength(eClient_Name, S("客户名称"), 80);
//     if (!check.passes())
//         return;

#include <QDate>
#include <QString>
#include <optional>

#include "core/msghost.h"

class QWidget;

struct CheckResult {
    QString message;  // empty: the value passes
    MsgKind box = MsgKind::Warning;

    bool passed() const { return message.isEmpty(); }
};

namespace inputcheck {

// label + "不能为空！" for a value that is blank after trimming (information box).
CheckResult required(const QString& label, const QString& value);
// A number as the program reads one: commas are ignored; a blank value passes (required() is the
// check for that). label + "录入错误！" for no number; above 9999999999999 the system's own
// "数字越界…" (error box); label + "不能小于" / "不能大于" + the limit + "！" outside the limits.
CheckResult number(const QString& label, const QString& value, std::optional<double> min = {},
                   std::optional<double> max = {});
// A date as "YYYY-MM-DD"; a blank value passes. Any other text gets the system's date message
// (error box); label + "不能早于" / "不能晚于" + the limit + "！" outside the given dates.
CheckResult date(const QString& label, const QString& value, const QDate& earliest = {}, const QDate& latest = {});
// A text longer than the column in GBK bytes (a Chinese character counts 2):
// label + "超长，最长" + maxBytes + "位！".
CheckResult gbkLength(const QString& label, const QString& value, int maxBytes);

// The message of a wrong date entry (TMVars::DateErrMsg).
QString dateFormatMessage();

} // namespace inputcheck

class InputCheck {
public:
    // The value is read from the control: a line edit's or combo box's text, a date edit's date as
    // "YYYY-MM-DD", a spin box's text, a plain text edit's text. Once a check has failed, later
    // ones are not run.
    InputCheck& required(QWidget* control, const QString& label);
    InputCheck& number(QWidget* control, const QString& label, std::optional<double> min = {},
                       std::optional<double> max = {});
    InputCheck& date(QWidget* control, const QString& label, const QDate& earliest = {}, const QDate& latest = {});
    InputCheck& gbkLength(QWidget* control, const QString& label, int maxBytes);
    // A window's own rule: refused when `refused` is true.
    InputCheck& rule(QWidget* control, bool refused, const QString& message, MsgKind box = MsgKind::Warning);
    InputCheck& add(QWidget* control, const CheckResult& result);

    bool failed() const { return !m_first.passed(); }
    const CheckResult& firstFailure() const { return m_first; }
    QWidget* failedControl() const { return m_control; }

    // Shows the first refusal through TMVars' boxes and focuses its control; true when every
    // check passed.
    bool passes() const;

    static QString valueOf(const QWidget* control);

private:
    CheckResult m_first;
    QWidget* m_control = nullptr;
};
