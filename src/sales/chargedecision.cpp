/*
 * Works on the texts of the charge window and keeps no state: amounts come in as shown, are turned
 * into numbers by one helper and go back as text, so the display and the decision share the same
 * rounding.
 */
#include "sales/chargedecision.h"

#include "core/tmvars_format.h"

namespace sales {

namespace {

// Grouping commas are dropped before the conversion: "1,234.50" is read as 1234.5.
double number(const QString& text) { return TMVarsFormat::SafeStrToFloat(QString(text).remove(QLatin1Char(','))); }

}  // namespace

QString ChargeChange(const QString& received, const QString& total)
{
    if (received.trimmed().isEmpty())
        return {};
    return TMVarsFormat::FormatAmtPlain(number(received) - number(total));
}

bool ChargeTakesSign(const QString& total) { return total.contains(QLatin1Char('-')); }

ChargeDecision DecideCharge(const QString& received, const QString& total)
{
    ChargeDecision d;
    // Must come before the change test: against a total of -30, receiving 0 would give a change of
    // 30 and be confirmed unasked. For a total of 30, receiving 50 confirms, 20 asks about owing
    // and an empty text asks here.
    if (number(received) == 0) {
        d.question = QStringLiteral("收现0，付款方式将改为 [未付款]，保存吗？");
        d.modeOnYes = QStringLiteral("5");
        d.receivedOnYes = QStringLiteral("0");
        return d;
    }
    // The change as the dialog shows it, so that a fen's rounding never asks.
    if (number(ChargeChange(received, total)) >= 0) {
        d.confirmed = true;
        return d;
    }
    d.question = QStringLiteral("少收了钱，付款方式将改为 [欠款]，保存吗？");
    d.modeOnYes = QStringLiteral("0");
    return d;
}

int ChargeExactModeIndex(const QStringList& modeIds, const QString& modeId)
{
    return int(modeIds.indexOf(modeId.trimmed()));
}

int ChargeModeIndex(const QStringList& modeIds, const QString& modeId)
{
    const int i = ChargeExactModeIndex(modeIds, modeId);
    if (i >= 0)
        return i;
    // An unknown method falls back to index 1, which exists from two entries on.
    return modeIds.size() > 1 ? 1 : -1;
}

QString ChargedRealAmt(const QString& realAmt, const QString& received, const QString& change)
{
    // Received 50 for 30 leaves 20 change and keeps realAmt; received 20 for 30 returns "20".
    if (number(change) > 0)
        return realAmt;
    return received.trimmed().isEmpty() ? QStringLiteral("0") : received;
}

QString ChargeTotalWords(const QString& total)
{
    return QStringLiteral("总计 ") + TMVarsFormat::MoneyInCapitals(number(total));
}

QString ChargeResultWords(const QString& received, const QString& change)
{
    QString text;
    // Zero and negative amounts add no words, so a return can yield an empty text.
    if (number(received) > 0)
        text += QStringLiteral(" 收款 ") + TMVarsFormat::MoneyInCapitals(number(received));
    if (number(change) > 0)
        text += QStringLiteral(" 找零 ") + TMVarsFormat::MoneyInCapitals(number(change));
    return text;
}

}  // namespace sales
