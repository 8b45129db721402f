/*
 * Builds the grid for editing a goods group, checks its member rows and writes the group to
 * aMateGroup. The options are read from SysPara and handed to the column builder and to the check,
 * which builds the columns again to quote their titles in its messages. The check rewrites fee
 * cells in the table that SaveMateGroup later reads. Both go through MateGroupRowUsed, so a row
 * the check skips is not saved either. The save does not call the check itself, so the caller has
 * to run it first.
 */
#include "masterdata/mategroup.h"

#include "core/gbk.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace masterdata {

MateGroupOptions MateGroupOptions::current()
{
    MateGroupOptions o;
    o.flow = SysPara.ViewMateFlow == QLatin1String("Y");
    o.quintex = SysPara.EditionNo == '5';
    o.fourDir = SysPara.FourDir == QLatin1String("Y");
    o.goodsWord = SysPara.GoodsTitle;
    return o;
}

// Index 0 keeps a default column, because the named columns start at kMgCode = 1. kMgCols has to
// stay the last enumerator: it is 9 here, giving indexes 0 to 8. The options change titles and
// visibility but not positions, so the kMg indexes hold for every setting.
QVector<shared::BatchColumn> MateGroupColumns(const MateGroupOptions& o)
{
    using shared::BatchRole;
    QVector<shared::BatchColumn> c(kMgCols);
    auto col = [&](int i, const QString& title, const char* db, BatchRole role, int limit = 0) {
        c[i].title = title;
        c[i].dbColumn = QString::fromLatin1(db);
        c[i].role = role;
        c[i].limit = limit;
    };
    col(kMgCode, QStringLiteral(" ") + o.goodsWord + QStringLiteral("编号 "), "Material_ID", BatchRole::Key);
    col(kMgName, QStringLiteral("   ") + o.goodsWord + QStringLiteral("名称   "), "", BatchRole::Plain);
    c[kMgName].colour = Qt::blue;
    col(kMgClientId, QStringLiteral("客户编号"), "Client_ID", BatchRole::Choice);
    // The customer number sits in a hidden cell beside the visible name; the check and the save
    // read the number, not the name.
    c[kMgClientId].visible = false;
    col(kMgClientName, QStringLiteral("     客户名称     "), "", BatchRole::Choice);
    col(kMgDest, o.quintex ? QStringLiteral("          医 院          ") : QStringLiteral("          目的地          "), "Flow_Dest",
        BatchRole::Plain, 70);
    col(kMgFee, o.quintex ? QStringLiteral(" 临床费 ") : QStringLiteral("  费用  "), "Flow_Fee", BatchRole::Decimal);
    col(kMgDuty, QStringLiteral("   负责人  "), "Duty_Man", BatchRole::Plain, 20);
    col(kMgNum, QStringLiteral(" 数量 "), "Mate_Num", BatchRole::Decimal);
    for (int i : {int(kMgClientName), int(kMgDest), int(kMgFee), int(kMgDuty)})
        c[i].visible = o.flow;
    c[kMgFee].align = 1;
    c[kMgNum].align = 1;
    return c;
}

bool MateGroupRowUsed(const shared::BatchTable& table, int row)
{
    return !table.at(row, kMgCode).trimmed().isEmpty() && !table.at(row, kMgName).trimmed().isEmpty();
}

// Goes row by row and returns at the first fault, with the cell to go to. Fees of rows already
// passed stay rewritten in the table even when a later row is refused.
std::optional<Fault> CheckMateGroup(const QString& name, shared::BatchTable& table, const MateGroupOptions& o,
                                    const QString& comUnit)
{
    const QVector<shared::BatchColumn> cols = MateGroupColumns(o);
    if (name.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("组名称") + QStringLiteral("不能为空！"), QStringLiteral("eMateGroup_Name"));
    if (table.at(1, kMgCode).trimmed().isEmpty())
        return CellFault(MsgKind::Warning, QStringLiteral("请双击光标所在处选择") + o.goodsWord + QStringLiteral("！"), 1, kMgCode);
    const int rows = table.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (!MateGroupRowUsed(table, r))
            continue;
        const QString num = table.at(r, kMgNum).trimmed();
        if (!num.isEmpty() && !TMVarsFormat::CheckNumLimit(num))
            return CellFault(MsgKind::Warning, cols[kMgNum].title + QStringLiteral("录入错误！"), r, kMgNum);
        // Without the flow columns a code may stand in one used row only: the same code in rows 2
        // and 5 is reported as 2 and 5, with the fault placed on row 5. With them repeats are
        // accepted, and the checks below the continue run instead.
        if (!o.flow) {
            const QString code = table.at(r, kMgCode).trimmed();
            for (int later = r + 1; later < rows; ++later) {
                if (!MateGroupRowUsed(table, later) || table.at(later, kMgCode).trimmed() != code)
                    continue;
                return CellFault(MsgKind::Info,
                                 QStringLiteral("第") + QString::number(r) + QStringLiteral("行和") + QString::number(later)
                                     + QStringLiteral("行的") + o.goodsWord + QStringLiteral("重复，") + QStringLiteral("\r\n")
                                     + QStringLiteral("均为") + table.at(r, kMgName).trimmed(),
                                 later, kMgCode);
            }
            continue;
        }
        if (table.at(r, kMgDuty).trimmed().isEmpty())
            return CellFault(MsgKind::Warning, cols[kMgDuty].title + QStringLiteral("不能为空！"), r, kMgDuty);
        const QString client = table.at(r, kMgClientId).trimmed();
        if (!client.isEmpty()) {
            QString count;
            TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aClient where Client_ID=? and ComUnit_ID=?"), {client, comUnit},
                                   count);
            // An empty count is refused like "0", so a query that yields no value does not let the
            // customer pass. The fault points to the name cell because the number cell is hidden.
            if (count.trimmed() == QLatin1String("0") || count.trimmed().isEmpty())
                return CellFault(MsgKind::Warning, QStringLiteral("客户输入错误！"), r, kMgClientName);
        }
        const QString fee = table.at(r, kMgFee).trimmed();
        if (!fee.isEmpty()) {
            if (!TMVarsFormat::CheckNumLimit(fee))
                return CellFault(MsgKind::Warning, cols[kMgFee].title + QStringLiteral("录入错误！"), r, kMgFee);
            table.set(r, kMgFee, TMVarsFormat::CheckNumText(fee));
        }
        // The limit counts GBK bytes, and a Chinese character takes two: 70 bytes hold 35 of them.
        if (gbk::byteLength(table.at(r, kMgDest)) > 70)
            return CellFault(MsgKind::Warning, cols[kMgDest].title + QStringLiteral("超长，最长70位！"), r, kMgDest);
        if (gbk::byteLength(table.at(r, kMgDuty)) > 20)
            return CellFault(MsgKind::Warning, cols[kMgDuty].title + QStringLiteral("超长，最长20位！"), r, kMgDuty);
    }
    return std::nullopt;
}

// A failed query answers true, so the name is not taken for a free one.
bool MateGroupExists(const QString& name)
{
    QString count;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aMateGroup where MateGroup_Name=?"), {name}, count))
        return true;
    return count.trimmed() != QLatin1String("0");
}

bool SaveMateGroup(const QString& name, const shared::BatchTable& table, const QString& comUnit,
                   const std::function<void(int, int)>& progress)
{
    const int rows = table.rowCount();
    const SaveOutcome out = SaveScope::run([&] {
        SaveBatch b;
        // The delete has to stand before the inserts, or it would remove the rows just written. It
        // matches the name in any unit, as MateGroupExists does.
        b.add(QStringLiteral("delete from aMateGroup where MateGroup_Name=?"), {name});
        const QString insert = core::Statement(QStringLiteral("MateGroupInsert"));
        for (int r = 1; r < rows; ++r) {
            if (!MateGroupRowUsed(table, r))
                continue;
            b.add(insert, {name, table.at(r, kMgCode).trimmed(), comUnit, table.at(r, kMgClientId).trimmed(),
                           table.at(r, kMgDest), TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(table.at(r, kMgFee))),
                           table.at(r, kMgDuty), TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(table.at(r, kMgNum)))});
            // Progress follows the building of the batch, not the database: the statements run in
            // ExecSaveBatch afterwards. The total includes row 0, so three used rows end with (3,
            // 4).
            if (progress)
                progress(r, rows);
        }
        return TMVarsSql::ExecSaveBatch(b);
    });
    return out.ok;
}

} // namespace masterdata
