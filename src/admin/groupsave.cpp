/*
 * Turns one group edit into a batch of bound statements and reads a group's codes back. SaveGroup
 * chooses the statements by mode letter and runs them together at the end, so its early returns
 * leave the tables untouched. New and edited groups share addRights, which rewrites the whole set
 * of rights.
 */
#include "admin/groupsave.h"

#include <QSqlQuery>

#include "core/savebatch.h"
#include "core/tmvars_sql.h"

namespace admin {

namespace {

void addRights(SaveBatch& b, const GroupInput& group)
{
    // Clearing first makes group.codes the complete new set: if a group held A and B and the input
    // lists B and C, A goes and C comes. An empty list leaves the group without rights.
    b.add(QStringLiteral("delete from sGroupPower where Group_ID=?"), {group.id});
    for (const QString& code : group.codes)
        b.add(QStringLiteral("insert into sGroupPower (Group_ID, Function_ID) values (?, ?)"), {group.id, code});
}

} // namespace

QString GroupIdTakenMessage() { return QStringLiteral("此操作员组编号已存在！"); }

GroupSaveOutcome SaveGroup(QChar mode, const GroupInput& group)
{
    SaveBatch b;
    if (mode == QLatin1Char('A')) {
        QString count;
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from sGroup where Group_ID=?"), {group.id}, count))
            return GroupSaveOutcome::Failed;
        // The count arrives as text, hence the comparison with "0".
        if (count != QLatin1String("0"))
            return GroupSaveOutcome::IdTaken;
        b.add(QStringLiteral("insert into sGroup (Group_ID, Group_Name) values (?, ?)"), {group.id, group.name});
        addRights(b, group);
    } else if (mode == QLatin1Char('E')) {
        b.add(QStringLiteral("update sGroup set Group_Name=? where Group_ID=?"), {group.name, group.id});
        addRights(b, group);
    } else if (mode == QLatin1Char('D')) {
        b.add(QStringLiteral("delete from sGroupPower where Group_ID=?"), {group.id});
        b.add(QStringLiteral("delete from sGroup where Group_ID=?"), {group.id});
    } else {
        return GroupSaveOutcome::Failed;
    }
    return TMVarsSql::ExecSaveBatch(b) ? GroupSaveOutcome::Saved : GroupSaveOutcome::Failed;
}

QStringList GroupCodes(const QString& groupId)
{
    QStringList codes;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Function_ID from sGroupPower where Group_ID=? order by Function_ID"), {groupId}))
        while (q.next())
            codes << q.value(0).toString().trimmed();
    // Empty for a group without rights and for a failed query alike.
    return codes;
}

} // namespace admin
