#pragma once
// The stored-value card's top-up and card-number change, apart from their dialogs. Each takes what
// the dialog holds, checks it (a refusal names the box to focus) and saves it as one transaction.
// A top-up is cash taken at the counter: once committed its amount goes into the cash box.

#include <QString>
#include <optional>

#include "core/form/fault.h"

namespace sales {

// The customer name of a card in the current unit (empty when none holds it).
QString CardHolderName(const QString& card);

struct CardTopUpInput {
    QString card;    // eLeaguer_Card
    QString amount;  // eThisAdd_Amt: empty is 0
    QString agio;    // eCard_Agio: the discount rate granted with the top-up
    QString remark;  // eRemark
};

struct CardChangeInput {
    QString oldCard;  // eLeaguer_Card
    QString newCard;  // eLeaguerCardNew
};

// How a top-up or change ended: refused by a check (nothing written, the fault tells what and
// where), failed in the database (rolled back, already reported), or saved.
struct CardSaveResult {
    enum State { Refused, Failed, Saved };
    State state = Failed;
    std::optional<Fault> refusal;
    double amount = 0;  // the top-up's credited amount

    bool saved() const { return state == Saved; }
};

// The checks of a top-up, in order; the card must have exactly one enabled holder.
std::optional<Fault> CheckCardTopUp(const CardTopUpInput& in);
// Checks, credits the full amount to the card's holder and records the top-up under the next
// number of all units; after the commit the amount is added to the cash box.
CardSaveResult TopUpCard(const CardTopUpInput& in);

std::optional<Fault> CheckCardChange(const CardChangeInput& in);
// Checks and moves the unit's sales lines, top-ups, customer rows (and settlements in the repair
// edition) from the old number to the new one in one transaction; a number that a customer of the
// unit holds already, enabled or not, is refused.
CardSaveResult ChangeCard(const CardChangeInput& in);

} // namespace sales
