#pragma once
// The front desk's charge rules as plain functions: the change shown while cash is typed, what the
// confirmation does with the amount received, which payment method the lists select, and what the
// window takes back once the charge is confirmed. The charge dialog and the save only apply them.

#include <QString>
#include <QStringList>

namespace sales {

// Received minus total in the plain money format; empty while nothing is received.
QString ChargeChange(const QString& received, const QString& total);

// A return (a total holding '-') takes a signed amount.
bool ChargeTakesSign(const QString& total);

// What 确定 does with the amount received.
struct ChargeDecision {
    bool confirmed = false;  // closes at once
    QString question;        // else asked first (warning, default No); No goes back to the amount
    QString modeOnYes;       // the payment method the answer Yes selects ("0" owed, "5" unpaid)
    QString receivedOnYes;   // the received text Yes writes ("0" when unpaid), empty to keep it
};
ChargeDecision DecideCharge(const QString& received, const QString& total);

// The entry the method lists select for a payment method: its own, else the second entry; -1 when
// the list has no such entry.
int ChargeModeIndex(const QStringList& modeIds, const QString& modeId);
// The entry of a method a question's Yes chose; -1 when the table lacks it.
int ChargeExactModeIndex(const QStringList& modeIds, const QString& modeId);

// The real amount once confirmed: the received cash (or "0" when empty) unless change is due, when
// the document's amount stays.
QString ChargedRealAmt(const QString& realAmt, const QString& received, const QString& change);

// The spoken texts: the total as the dialog opens, the cash and change as the result shows.
QString ChargeTotalWords(const QString& total);
QString ChargeResultWords(const QString& received, const QString& change);

}  // namespace sales
