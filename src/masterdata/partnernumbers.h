#pragma once
// Customer, member-card and supplier numbers.
//
// The numbers a new record shows are proposals: one read of the largest number of its stem,
// without the numbering lock, so that a type change never waits for another workstation's save.
// The save numbers again under the lock inside its own transaction (clientsave.h, suppliersave.h).

#include <QString>

namespace masterdata {

// The largest serial of stem + `digits` digits in table.column, plus one, after the stem; empty
// when the read failed or the serial outgrew its width. everyUnit: cards of every unit count.
QString ProposeSerial(const QString& table, const QString& column, const QString& stem, int digits,
                      const QString& extraWhere = QString(), bool everyUnit = false);

QString ProposeClientNo(const QString& clientType);
QString ProposeSupplierNo();
QString ProposeSelfSupplyNo(const QString& supplyType, const QString& province);

// How a member card is numbered, by CardTypePre: "Y" the card type after the unit's prefix (a
// two-character type takes the place of the prefix's last character, counted over every unit), "C"
// the client type, "I" typed whole (up to 15 characters), anything else the unit's prefix alone.
struct CardRule {
    bool direct = false;     // typed whole, no prefix
    QString prefix;          // what the prefix box shows
    QString middle;          // what the numbering procedure adds to the unit's prefix
    bool everyUnit = false;  // the proposal counts the cards of every unit
    int serialLength = 6;    // the serial box's limit
};
CardRule CardRuleFor(const QString& cardTypePre, const QString& unitPrefix, const QString& cardType,
                     const QString& clientType);

// The proposed card number (prefix + six digits) under the rule; empty under direct input.
QString ProposeCardNo(const CardRule& rule);

// The serial a save writes: under a prefix a longer serial is cut to its last six characters, and
// any other length than six is refused (false). Direct input takes the text as it is.
bool CardSerial(const CardRule& rule, QString& serial);

} // namespace masterdata
