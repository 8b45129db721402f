#pragma once
// What the sales-out's client panels show of a client, read without a window: its open debts
// (客户欠款), its history totals (历次返利总额, 历次购物总额) and what choosing it fills in.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sales {

// The client's documents with a debt (V_aOutMemo, first rows), ten columns each, and their sum.
struct ClientDebts {
    QList<QStringList> rows;
    double owe = 0;
};

// The client's rebates (shown positive) and purchases so far, as money text.
struct ClientHistory {
    QString rebateSum;
    QString buyAmtSum;
};

struct ClientPanels {
    QString client;
    std::optional<ClientDebts> debts;  // none: not read, or the read failed (shown)
    ClientHistory history;
};

// What choosing a client fills in: its discount and remark, and the points it carries over.
struct ClientChoice {
    QString agio;
    QString remark;
    QString beginBalance;
};

std::optional<ClientDebts> ReadClientDebts(const QString& client, const QString& unit);
ClientHistory ReadClientHistory(const QString& client, const QString& unit);
ClientPanels ReadClientPanels(const QString& client, const QString& unit);
// withScore: the points balance too.
ClientChoice ReadClientChoice(const QString& client, const QString& unit, bool withScore);

}  // namespace sales
