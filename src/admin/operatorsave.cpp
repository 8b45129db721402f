/*
 * Checks operator input and writes it with one statement per save. SaveOperator does not call
 * CheckOperator, so a blank ID, an unknown group or two differing passwords must be caught by
 * calling the check first; SaveOperator itself refuses only the ADMIN ID and, for a new operator,
 * an ID already in use. The check relies on groupName belonging to the current groupId, so the
 * name has to be looked up again whenever the ID changes.
 */
#include "admin/operatorsave.h"

#include "core/password.h"
#include "core/savebatch.h"
#include "core/tmvars_sql.h"

namespace admin {

namespace {

OperatorRefusal refuse(const char* message, OperatorBox box) { return {QString::fromUtf8(message), box}; }

} // namespace

bool IsAdminId(const QString& id) { return id.trimmed().compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0; }

OperatorRefusal CheckOperator(const OperatorInput& op)
{
    if (op.id.trimmed().isEmpty())
        return refuse("操作员编号不能为空！", OperatorBox::Id);
    // ADMIN alone may go without a group; a group ID that is given must exist for ADMIN too, which
    // the last check tests.
    if (!IsAdminId(op.id) && op.groupId.trimmed().isEmpty())
        return refuse("操作员组不能为空！", OperatorBox::Group);
    if (op.password != op.confirm)
        return refuse("两次输入的密码不一致", OperatorBox::Confirm);
    if (!op.groupId.trimmed().isEmpty() && op.groupName.isEmpty())
        return refuse("操作员组输入错误", OperatorBox::Group);
    return {};
}

OperatorSave SaveOperator(QChar mode, const OperatorInput& op)
{
    SaveBatch b;
    if (mode == QLatin1Char('A')) {
        if (IsAdminId(op.id))
            return {false, refuse("不能使用超级管理员的编号新建记录！", OperatorBox::Id)};
        QString count;
        // A failed query returns saved = false without a refusal, which tells it apart from an ID
        // in use.
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from sOperator where Operator_ID=?"), {op.id}, count))
            return {};
        if (count != QLatin1String("0"))
            return {false, refuse("此操作员编号已存在！", OperatorBox::Id)};
        b.add(QStringLiteral("insert into sOperator (Operator_ID, Operator_Name, Pwd, Group_ID) values (?, ?, ?, ?)"),
              {op.id, op.name, password::hash(op.password), op.groupId});
    } else if (mode == QLatin1Char('E')) {
        if (IsAdminId(op.id))
            return {false, refuse("不能修改超级管理员！", OperatorBox::Id)};
        // An empty password leaves Pwd out of the statement; hashing it would overwrite the stored
        // password with the hash of an empty text.
        if (op.password.isEmpty())
            b.add(QStringLiteral("update sOperator set Operator_Name=?, Group_ID=? where Operator_ID=?"),
                  {op.name, op.groupId, op.id});
        else
            b.add(QStringLiteral("update sOperator set Operator_Name=?, Pwd=?, Group_ID=? where Operator_ID=?"),
                  {op.name, password::hash(op.password), op.groupId, op.id});
    } else if (mode == QLatin1Char('D')) {
        if (IsAdminId(op.id))
            return {false, refuse("不能删除超级管理员！", OperatorBox::Id)};
        b.add(QStringLiteral("delete from sOperator where Operator_ID=?"), {op.id});
    } else {
        return {};
    }
    return {TMVarsSql::ExecSaveBatch(b), {}};
}

QString OperatorGroupName(const QString& groupId)
{
    if (groupId.trimmed().isEmpty())
        return {};
    QString name;
    TMVarsSql::GetSqlValue(QStringLiteral("select Group_Name from sGroup where Group_ID=?"), {groupId.trimmed()}, name);
    return name;
}

QString OperatorListSql()
{
    // The left join keeps operators without a matching group in the list, with a null Group_Name;
    // an inner join would drop them.
    return QStringLiteral("select o.Operator_ID, o.Operator_Name, o.Group_ID, g.Group_Name from sOperator o "
                          "left join sGroup g on g.Group_ID=o.Group_ID order by o.Operator_ID");
}

} // namespace admin
