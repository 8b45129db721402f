/*
 * Judges entered values and remembers the first refusal. The plain functions turn a text into a
 * result whose empty message means accepted; the chained checks feed them a control's value and
 * pass the result to add(). Nothing is shown until passes() is called, and calling it again shows
 * the same refusal again. Blank numbers and dates are accepted, so a mandatory field needs
 * required() as well.
 */
#include "core/form/inputcheck.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

#include "core/form/fault.h"
#include "core/gbk.h"
#include "core/msghost.h"
#include "core/tmvars_forms.h"

namespace {

const double kLargestNumber = 9999999999999.0;

// Fifteen significant digits keep a limit readable: 1234567 stays "1234567", where the default of
// six would give "1.23457e+06".
QString limitText(double v) { return QString::number(v, 'g', 15); }

QString isoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

namespace inputcheck {

QString dateFormatMessage()
{
    return QStringLiteral("日期格式不正确或日期越界（格式：4位年2位月2位日，\r\n如：20060102表示2006年1月2日）");
}

CheckResult required(const QString& label, const QString& value)
{
    if (!value.trimmed().isEmpty())
        return {};
    return {label + QStringLiteral("不能为空！"), MsgKind::Info};
}

CheckResult number(const QString& label, const QString& value, std::optional<double> min, std::optional<double> max)
{
    QString t = value.trimmed();
    // Commas are dropped wherever they stand, so "1,234.5" is read as 1234.5.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return {label + QStringLiteral("录入错误！"), MsgKind::Warning};
    // Tested before the caller's limits, so a value above both this and max gets this message.
    if (v > kLargestNumber)
        return {QStringLiteral("数字越界，数字不能大于9999999999999"), MsgKind::Error};
    if (min && v < *min)
        return {label + QStringLiteral("不能小于") + limitText(*min) + QStringLiteral("！"), MsgKind::Warning};
    if (max && v > *max)
        return {label + QStringLiteral("不能大于") + limitText(*max) + QStringLiteral("！"), MsgKind::Warning};
    return {};
}

CheckResult date(const QString& label, const QString& value, const QDate& earliest, const QDate& latest)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return {};
    // A day that does not exist, such as 2023-02-30, gives an invalid date just as unreadable text
    // does.
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return {dateFormatMessage(), MsgKind::Error};
    // A default QDate is invalid and stands for no limit. The limits themselves are allowed dates.
    if (earliest.isValid() && d < earliest)
        return {label + QStringLiteral("不能早于") + isoDate(earliest) + QStringLiteral("！"), MsgKind::Warning};
    if (latest.isValid() && d > latest)
        return {label + QStringLiteral("不能晚于") + isoDate(latest) + QStringLiteral("！"), MsgKind::Warning};
    return {};
}

CheckResult gbkLength(const QString& label, const QString& value, int maxBytes)
{
    // The limit itself fits: with maxBytes 80, forty Chinese characters pass and one more letter
    // is refused.
    if (gbk::byteLength(value) <= maxBytes)
        return {};
    return {label + QStringLiteral("超长，最长") + QString::number(maxBytes) + QStringLiteral("位！"), MsgKind::Warning};
}

} // namespace inputcheck

QString InputCheck::valueOf(const QWidget* control)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    // Must come before the spin box test, because QDateTimeEdit is a QAbstractSpinBox too; its
    // text follows the display format, which date() might not be able to read.
    if (const auto* d = qobject_cast<const QDateTimeEdit*>(control))
        return isoDate(d->date());
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(control))
        return s->text();
    if (const auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    // Any other control, or null, reads as blank: required() refuses it, while number() and date()
    // let it pass.
    return {};
}

InputCheck& InputCheck::add(QWidget* control, const CheckResult& result)
{
    // Later failures change neither the message nor the control, so the order of the chain decides
    // what the user sees.
    if (!failed() && !result.passed()) {
        m_first = result;
        m_control = control;
    }
    return *this;
}

InputCheck& InputCheck::required(QWidget* control, const QString& label)
{
    return failed() ? *this : add(control, inputcheck::required(label, valueOf(control)));
}

InputCheck& InputCheck::number(QWidget* control, const QString& label, std::optional<double> min,
                               std::optional<double> max)
{
    return failed() ? *this : add(control, inputcheck::number(label, valueOf(control), min, max));
}

InputCheck& InputCheck::date(QWidget* control, const QString& label, const QDate& earliest, const QDate& latest)
{
    return failed() ? *this : add(control, inputcheck::date(label, valueOf(control), earliest, latest));
}

InputCheck& InputCheck::gbkLength(QWidget* control, const QString& label, int maxBytes)
{
    return failed() ? *this : add(control, inputcheck::gbkLength(label, valueOf(control), maxBytes));
}

InputCheck& InputCheck::rule(QWidget* control, bool refused, const QString& message, MsgKind box)
{
    // The caller works out the condition before this call, even when an earlier check has failed,
    // so it must not rely on that check having passed. An empty message counts as passed even when
    // refused is true.
    return refused ? add(control, {message, box}) : *this;
}

bool InputCheck::passes() const
{
    if (!failed())
        return true;
    ShowMsgOfKind(m_first.box, m_first.message);
    TMVarsForms::SetFocusSelect(m_control, true);
    return false;
}
