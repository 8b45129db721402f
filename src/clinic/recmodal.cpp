/*
 * Reads, checks, saves and deletes case templates, with the eleven texts handled by index through
 * RecTexts. The reads open their own queries, while SaveRecModal and DeleteRecModal each put one
 * statement in a batch run by SaveScope::run. CheckRecModal is not called by the save, so a caller
 * runs it first with the same mode. An empty unit is resolved to the current one just before
 * binding.
 */
#include "clinic/recmodal.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/msghost.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"

namespace clinic {

namespace {

QString modalUnit(const QString& unit) { return unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit; }

// A null text would be bound as NULL, so it is made an empty one.
QString modalTxt(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Collects the first column of each row; a query that fails to open gives the same empty list as
// one without rows.
QStringList modalColumn(const QString& sql, const QVariantList& values)
{
    QStringList out;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, sql, values))
        return out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// The dialects differ in more than the verb: one wants the marks in parentheses, the other bare.
QString modalCall(const QString& marks)
{
    return core::ForDialect(QStringLiteral("execute procedure P_gRecModal(%1)"), QStringLiteral("exec dbo.P_gRecModal %1 "))
        .arg(marks);
}

} // namespace

// Builds the branches in one pass, relying on "order by Obj_Type" to bring the rows of a
// department together; without it a department could appear twice.
QList<RecModalBranch> LoadRecModalTree(const QString& unitIn)
{
    const QString unit = modalUnit(unitIn);
    QList<RecModalBranch> tree;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select Obj_Type, Modal_Name from gRecModal where ComUnit_ID=? "
                                           "order by Obj_Type, Modal_Name"),
                            {unit}))
        return tree;
    while (q.next()) {
        const QString dept = q.value(0).toString().trimmed();
        // The empty test comes first because last() needs an element.
        if (tree.isEmpty() || tree.last().Obj_Type != dept)
            tree.append(RecModalBranch{dept, {}});
        tree.last().names << q.value(1).toString().trimmed();
    }
    return tree;
}

std::optional<RecModal> FindRecModal(const QString& objType, const QString& modalName, const QString& unitIn)
{
    const QString unit = modalUnit(unitIn);
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select * from gRecModal where Obj_Type=? and Modal_Name=? and ComUnit_ID=?"),
                            {objType, modalName, unit})
        || !q.next())
        return std::nullopt;
    RecModal m;
    // Keeps the unit as passed, not as resolved: an empty one stays empty and is resolved again
    // when the template is saved.
    m.ComUnit_ID = unitIn;
    m.List_No = q.value(QStringLiteral("List_No")).toInt();
    m.Obj_Type = q.value(QStringLiteral("Obj_Type")).toString().trimmed();
    m.Modal_Name = q.value(QStringLiteral("Modal_Name")).toString().trimmed();
    // Read by column name, so the column order of "select *" does not matter. Unlike the names,
    // the texts keep their blanks and line breaks.
    for (int i = 0; i < RecTexts::kCount; ++i)
        m.texts.at(i) = q.value(RecTexts::columns().at(i)).toString();
    return m;
}

// Without distinct, a department with three templates comes three times, in no set order.
QStringList RecModalDepartments(bool distinct, const QString& unitIn)
{
    return modalColumn(distinct ? QStringLiteral("select distinct Obj_Type from gRecModal where ComUnit_ID=? order by Obj_Type")
                                : QStringLiteral("select Obj_Type from gRecModal where ComUnit_ID=?"),
                       {modalUnit(unitIn)});
}

// Blank names are refused first, so the database is asked only when both are given.
std::optional<Fault> CheckRecModal(const RecModal& m, QChar mode)
{
    if (m.Obj_Type.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("科别不能为空！"), QStringLiteral("eObj_Type"));
    if (m.Modal_Name.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("名称不能为空！"), QStringLiteral("eModal_Name"));
    QString sql = QStringLiteral("select count(*) from gRecModal where Obj_Type=? and Modal_Name=? and ComUnit_ID=?");
    QVariantList values{m.Obj_Type, m.Modal_Name, modalUnit(m.ComUnit_ID)};
    // Leaves the edited template out of the count: number 7 saved under its old name finds 0 rows.
    if (mode == u'E') {
        sql += QStringLiteral(" and List_No<>?");
        values << m.List_No;
    }
    const QString n = TMVarsSql::SqlText(sql, values);
    if (!n.isEmpty() && n != QLatin1String("0"))
        return ControlFault(MsgKind::Info, QStringLiteral("此科别此名称已存在！"), QStringLiteral("eObj_Type"));
    return std::nullopt;
}

bool SaveRecModal(const RecModal& m, QChar mode)
{
    // Order of the procedure's parameters: mode, unit, number, department, name, then the texts in
    // the order of columns().
    QVariantList values{QString(mode), modalUnit(m.ComUnit_ID), m.List_No, modalTxt(m.Obj_Type), modalTxt(m.Modal_Name)};
    for (int i = 0; i < RecTexts::kCount; ++i)
        values << modalTxt(m.texts.at(i));
    QStringList marks;
    // Counted from the values, here 5 + 11 = 16, so marks and values cannot drift apart.
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    SaveBatch b;
    b.add(modalCall(marks.join(QLatin1Char(','))), values);
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); }).ok;
}

bool DeleteRecModal(int listNo, const QString& unit)
{
    SaveBatch b;
    b.add(QStringLiteral(" delete from gRecModal where List_No=? and ComUnit_ID=? "), {listNo, modalUnit(unit)});
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); }).ok;
}

} // namespace clinic
