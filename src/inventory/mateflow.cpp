/*
 * Loads, checks, totals, saves and deletes the goods-flow rows of one unit and month, with no
 * window involved. Rows come from ReadGroupRows or ReadMonthRows, are edited as text, pass
 * RecalcFlowRows and ValidateFlowRows, and go to SaveFlowMonth, which replaces the month as a
 * whole. Saving and deleting address a month by its first day, FlowMonth::date(), and loading
 * takes the range from that day to the next month's first. UpdateFlowStatus works on rows already
 * stored, because it updates them in place by goods, person and date.
 */
#include "inventory/mateflow.h"

#include <QSet>
#include <QSqlQuery>

#include "core/gbk.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace inventory {

namespace {

// A NULL field comes back as an empty text, so callers that must tell NULL from blank have to ask
// the query itself, as ReadGroupRows does for the fee.
QString text(const QSqlQuery& q, const char* field) { return q.value(QLatin1String(field)).toString().trimmed(); }

// Applies the same CheckNumText step as ValidateFlowRows, so a row that skipped normalising there,
// having a blank quantity, is still converted by the same rule when it is saved.
double number(const QString& t) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(t)); }

// The rows of the month read from the table with the names they show: a filter on the view's
// year and month texts would read every row of every unit.
const char* const kMonthRows =
    "select a.Client_ID, c.Client_Name, a.Material_ID, m.Material_Name, u.MaterialUnit_Name, m.Material_Pattern, "
    "a.Flow_Dest, a.NumOfDate, a.Flow_Num, a.Flow_Fee, a.Duty_Man, a.Flow_Status, a.Remark "
    "from aMateFlow a "
    "left outer join aMaterial m on m.Material_ID = a.Material_ID "
    "left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit "
    "left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID "
    "where a.ComUnit_ID = ? and a.Flow_Date >= ? and a.Flow_Date < ? order by a.List_No";

} // namespace

QString FlowMonth::period() const
{
    return QString::number(year) + QLatin1Char('-') + FlowMonthText(QString::number(month));
}

// Pads a text of exactly one character; "12" and an empty text pass through unchanged, so the
// result is not proof of a valid month.
QString FlowMonthText(const QString& month)
{
    const QString m = month.trimmed();
    return m.size() == 1 ? QLatin1Char('0') + m : m;
}

QString FlowDestTitle()
{
    return SysPara.EditionNo == '5' ? QStringLiteral("  医 院  ") : QStringLiteral("  目的地  ");
}

QString FlowFeeTitle() { return SysPara.EditionNo == '5' ? QStringLiteral(" 临床费 ") : QStringLiteral("  费用  "); }

// Rewrites r.amt in place and stops at the first bad quantity. The rows before it then already
// carry new amounts although both totals are returned as 0, so callers must look at badRow before
// using the sums.
FlowTotals RecalcFlowRows(QList<FlowRow>& rows)
{
    FlowTotals t;
    for (int i = 0; i < rows.size(); ++i) {
        FlowRow& r = rows[i];
        if (r.goodsName.trimmed().isEmpty())
            continue;
        if (!TMVarsFormat::CheckNumLimit(r.num)) {
            t.badRow = i;
            t.num = t.amt = 0;
            return t;
        }
        const double n = TMVarsFormat::SafeStrToFloat(r.num);
        const QString amt = TMVarsFormat::FormatAmtPlain(n * TMVarsFormat::SafeStrToFloat(r.fee));
        r.amt = amt;
        t.num += n;
        // The total adds the amount as formatted, not the raw product, so the sum agrees with the
        // amounts the rows show.
        t.amt += TMVarsFormat::SafeStrToFloat(amt);
    }
    return t;
}

// Normalises row by row while checking, so a refusal at row 3 leaves rows 0 to 2 already
// rewritten. A row with a blank quantity keeps its fee and amount texts untouched but still has
// its text lengths checked.
std::optional<FlowRefusal> ValidateFlowRows(QList<FlowRow>& rows, const FlowTitles& titles)
{
    // Titles may carry padding for the grid, as FlowDestTitle's do; trimming turns "  医 院  " with
    // 70 into "医 院超长，最长70位！".
    const auto tooLong = [](const QString& title, int most) {
        return title.trimmed() + QStringLiteral("超长，最长") + QString::number(most) + QStringLiteral("位！");
    };
    for (int i = 0; i < rows.size(); ++i) {
        FlowRow& r = rows[i];
        if (!r.num.trimmed().isEmpty()) {
            if (!TMVarsFormat::CheckNumLimit(r.num))
                return FlowRefusal{i, FlowField::Num, QStringLiteral("数量录入错误！")};
            r.num = TMVarsFormat::CheckNumText(r.num);
            r.fee = TMVarsFormat::CheckNumText(r.fee);
            r.amt = TMVarsFormat::CheckNumText(r.amt);
        }
        // Lengths in the database's unit: GBK bytes, a Chinese character counting 2.
        if (gbk::byteLength(r.dates) > 100)
            return FlowRefusal{i, FlowField::Dates, tooLong(titles.dates, 100)};
        if (gbk::byteLength(r.remark) > 200)
            return FlowRefusal{i, FlowField::Remark, tooLong(titles.remark, 200)};
        if (gbk::byteLength(r.dest) > 70)
            return FlowRefusal{i, FlowField::Dest, tooLong(titles.dest, 70)};
        if (gbk::byteLength(r.dutyMan) > 20)
            return FlowRefusal{i, FlowField::DutyMan, tooLong(titles.dutyMan, 20)};
    }
    return std::nullopt;
}

// The list is emptied before the query runs, so a failed read leaves no rows rather than the
// previous ones. Quantity, amount, unit and pattern stay empty because the template does not
// supply them.
bool ReadGroupRows(const QString& groupName, QList<FlowRow>& rows)
{
    rows.clear();
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select Material_ID, Material_Name, Client_ID, Client_Name, Flow_Dest, Flow_Fee, "
                                           "Duty_Man from V_aMateGroup where MateGroup_Name=? order by List_No"),
                            {groupName}))
        return false;
    while (q.next()) {
        FlowRow r;
        r.goodsId = text(q, "Material_ID");
        r.goodsName = text(q, "Material_Name");
        r.clientId = text(q, "Client_ID");
        r.clientName = text(q, "Client_Name");
        r.dest = text(q, "Flow_Dest");
        // A template without a fee stays blank instead of being formatted as a number.
        r.fee = q.value(QStringLiteral("Flow_Fee")).isNull() ? QString()
                                                              : TMVarsFormat::FormatAmtPlain(text(q, "Flow_Fee"));
        r.dutyMan = text(q, "Duty_Man");
        rows << r;
    }
    q.finish();
    return true;
}

bool ReadMonthRows(const FlowMonth& m, QList<FlowRow>& rows)
{
    rows.clear();
    QSqlQuery q(TMVarsSql::Connection());
    // The range is half open: December 2024 reads from 2024-12-01 up to but not including
    // 2025-01-01, so the year change needs no special case.
    if (!TMVarsSql::OpenSql(q, QString::fromLatin1(kMonthRows), {m.unit, m.date(), m.date().addMonths(1)}))
        return false;
    while (q.next()) {
        FlowRow r;
        r.clientId = text(q, "Client_ID");
        r.clientName = text(q, "Client_Name");
        r.goodsId = text(q, "Material_ID");
        r.goodsName = text(q, "Material_Name");
        r.unit = text(q, "MaterialUnit_Name");
        r.pattern = text(q, "Material_Pattern");
        r.dest = text(q, "Flow_Dest");
        r.dates = text(q, "NumOfDate");
        r.num = TMVarsFormat::FormatNum(text(q, "Flow_Num"));
        r.fee = TMVarsFormat::FormatAmtPlain(text(q, "Flow_Fee"));
        // Computed from the stored values, not from r.num and r.fee, so the display formats
        // applied above do not enter the product.
        r.amt = TMVarsFormat::FormatAmtPlain(number(text(q, "Flow_Num")) * number(text(q, "Flow_Fee")));
        r.dutyMan = text(q, "Duty_Man");
        r.status = text(q, "Flow_Status");
        // The remark is the one text kept with its outer spaces; SaveFlowMonth likewise writes it
        // back untrimmed.
        r.remark = q.value(QStringLiteral("Remark")).toString();
        rows << r;
    }
    q.finish();
    return true;
}

int MonthRowCount(const FlowMonth& m)
{
    QString n;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aMateFlow where Flow_Date=? and ComUnit_ID=?"),
                                {m.date(), m.unit}, n))
        return -1;
    // Zero means an empty month and -1 a failed read, so callers must not treat the result as a
    // plain yes or no.
    return n.trimmed().toInt();
}

// Runs the optional claim and the replacement inside one SaveScope, so the lock taken by the claim
// covers the delete and inserts that follow.
SaveOutcome SaveFlowMonth(const FlowMonth& m, const QList<FlowRow>& rows, const QString& inputMan, const QDate& inputDate,
                          const QString& takenText)
{
    return SaveScope::run([&] {
        if (!takenText.isEmpty()) {
            SaveBatch claim;
            // The lock must come before the count in the batch; counted first, two workstations
            // could both see 0 and both go on to write.
            claim.add(core::Statement(QStringLiteral("MateFlowLock")), {m.unit});
            claim.addNumber(QStringLiteral("select count(*) from aMateFlow where Flow_Date=? and ComUnit_ID=?"), {m.date(), m.unit});
            QString n;
            if (!TMVarsSql::ExecSaveBatch(claim, &n))
                return false;
            // Leaving here means the delete below is never built, so the rows another sheet saved
            // stay as they are.
            if (n.trimmed() != QLatin1String("0")) {
                TMVarsMsg::ShowWarning(takenText);
                return false;
            }
        }
        SaveBatch batch;
        // The target month: a sheet moved to another month is written there, and the month it
        // was opened with keeps its rows.
        batch.add(QStringLiteral("delete from aMateFlow where Flow_Date=? and ComUnit_ID=?"), {m.date(), m.unit});
        // The values below must follow the order of this statement's placeholders. The amount is
        // not among them, because ReadMonthRows works it out again from quantity and fee. If no
        // row counts, the batch holds just the delete and the month ends up empty.
        const QString insert = core::Statement(QStringLiteral("MateFlowRowInsert"));
        for (const FlowRow& r : rows) {
            if (!r.counts())
                continue;
            batch.add(insert, {m.unit, m.date(), r.clientId.trimmed(), r.goodsId.trimmed(), r.dest, r.dates, number(r.num),
                               number(r.fee), r.dutyMan.trimmed(), r.status.trimmed(), inputMan, inputDate, r.remark});
        }
        return TMVarsSql::ExecSaveBatch(batch);
    });
}

bool UpdateFlowStatus(const FlowMonth& m, const QList<FlowRow>& rows)
{
    QSqlQuery q(TMVarsSql::Connection());
    // SaveFlowMonth stores the first day of a month, so a date after m.date() belongs to a later
    // month, not to this one.
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select Material_ID, Duty_Man from aMateFlow where ComUnit_ID=? and Flow_Date>? "
                                           "group by Material_ID, Duty_Man"),
                            {m.unit, m.date()}))
        return false;
    // The separator keeps the two parts of the key apart: goods "A1" with person "2" must not
    // equal goods "A" with person "12".
    QSet<QString> later;
    while (q.next())
        later.insert(text(q, "Material_ID") + QChar(0x1f) + text(q, "Duty_Man"));
    q.finish();
    SaveBatch batch;
    const QString update = QStringLiteral(
        "update aMateFlow set Flow_Status=? where ComUnit_ID=? and Material_ID=? and Duty_Man=? and Flow_Date=?");
    for (const FlowRow& r : rows) {
        // Trimmed because the keys in the set come from text(), which trims; an untrimmed person
        // would miss its entry and be given "N".
        const QString goods = r.goodsId.trimmed(), man = r.dutyMan.trimmed();
        if (!r.counts() || man.isEmpty())
            continue;
        const QString status = later.contains(goods + QChar(0x1f) + man) ? QStringLiteral("Y") : QStringLiteral("N");
        batch.add(update, {status, m.unit, goods, man, m.date()});
    }
    // With no row to update, the call succeeds without going to the database.
    return batch.isEmpty() || TMVarsSql::ExecSaveBatch(batch);
}

bool DeleteFlowMonth(const FlowMonth& m)
{
    SaveBatch batch;
    batch.add(QStringLiteral("delete from aMateFlow where Flow_Date=? and ComUnit_ID=?"), {m.date(), m.unit});
    return TMVarsSql::ExecSaveBatch(batch);
}

} // namespace inventory
