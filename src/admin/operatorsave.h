#pragma once
// The operators' checks and saves, apart from their window: the input rules in screen order, the
// refusals of the super user ADMIN and of IDs in use, and the one-statement writes with every value
// bound and the password stored as its salted hash. The list of operators never reads a password.

#include <QChar>
#include <QString>

namespace admin {

struct OperatorInput {
    QString id;
    QString name;
    QString password;   // "密码"
    QString confirm;    // "确认密码"
    QString groupId;
    QString groupName;  // as looked up for groupId (empty when there is no such group)
};

enum class OperatorBox { None, Id, Name, Password, Confirm, Group };

struct OperatorRefusal {
    QString message;  // empty: passed
    OperatorBox box = OperatorBox::None;
    explicit operator bool() const { return !message.isEmpty(); }
};

// "ADMIN" after trimming, in any letter case.
bool IsAdminId(const QString& id);

// The input rules of a new or changed operator; the first refusal.
OperatorRefusal CheckOperator(const OperatorInput& op);

struct OperatorSave {
    bool saved = false;
    OperatorRefusal refusal;  // not saved and no refusal: the statement failed (shown)
};

// Mode 'A' new, 'E' changed (an empty password box keeps the stored password), 'D' deleted.
OperatorSave SaveOperator(QChar mode, const OperatorInput& op);

// The name of a group ("" for an empty ID or none).
QString OperatorGroupName(const QString& groupId);

// The list: ID, name, group and group name, by ID.
QString OperatorListSql();

} // namespace admin
