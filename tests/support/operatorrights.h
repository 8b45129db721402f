#pragma once
// The current operator for a test: ADMIN, or an operator of the group named by the first five
// characters of the ID holding exactly the given rights (sGroupPower rows).

#include <QString>
#include <QStringList>

// False when the group's rights could not be written.
bool SetTestOperator(const QString& id, const QStringList& rights = {});
bool SetGroupRights(const QString& group, const QStringList& rights);
