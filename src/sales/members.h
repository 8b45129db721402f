#pragma once
// The member list's writes and the member consumption statement, apart from their windows. A
// member is a customer row of aClient; his card is a set of its columns, his top-ups rows of
// aCardInAmt by card number.

#include <QDate>
#include <QList>
#include <QString>

namespace sales {

// "删除&D"'s guards in order: a member goes only when his card holds nothing, no document names him
// (TDBVar.ClientInUse) and no top-up of his card, receivable or receipt row does. Shows the
// refusal; true when refused.
bool MemberDeleteRefused(const QString& unit, const QString& clientId);
// Deletes the customer row (one transaction); false after the failure was shown.
bool DeleteMember(const QString& unit, const QString& clientId);
// "禁用&S" / "启用&Y": the card status of this one customer (one transaction).
bool SetMemberCardStatus(const QString& unit, const QString& clientId, const QString& status);

// The consumption statement of one customer for a period.
struct CardMemoInput {
    QString unit;
    QString clientId;
    QString card;  // the card box: top-ups are found by it
    QDate start;
    QDate end;
};

struct CardMemoLine {
    QDate date;
    QString goodsId;
    QString goodsName;
    QString seller;
    double amount = 0;   // Σ quantity × price of the day's lines of the goods, seller and remark
    double balance = 0;  // the card balance after the line (only when balances is set)
    QString remark;
};

struct CardMemoStatement {
    bool ok = false;          // false: a read failed (shown)
    QList<CardMemoLine> lines;
    bool balances = false;    // the card was ever topped up in the unit and lines were found
    double cardBalance = 0;   // the current balance when balances is set, else 0
};

// The lines in date order (zero sums left out). Balances run back from the card's current balance:
// only documents paid by card (AmtMode_ID −1) lower it and top-ups raise it, each on its date (a
// day's top-ups before its purchases).
CardMemoStatement BuildCardMemo(const CardMemoInput& in);

} // namespace sales
