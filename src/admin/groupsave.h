#pragma once
// Saving an operator group: the group row and its rights (one sGroupPower row per code) written,
// renamed or deleted as one transaction, every value bound.

#include <QChar>
#include <QString>
#include <QStringList>

namespace admin {

struct GroupInput {
    QString id;
    QString name;
    QStringList codes;  // the codes the group holds
};

enum class GroupSaveOutcome {
    Saved,
    IdTaken,  // mode 'A': the ID is in use ("此操作员组编号已存在！")
    Failed,   // the transaction failed (shown by the executor); nothing was stored
};

// The refusal of an ID already in use.
QString GroupIdTakenMessage();

// Mode 'A' new group, 'E' renamed with its rights replaced, 'D' deleted with its rights.
GroupSaveOutcome SaveGroup(QChar mode, const GroupInput& group);

// The codes the group holds, as stored.
QStringList GroupCodes(const QString& groupId);

} // namespace admin
