/*
 * Works out which list commands a repair order allows and carries out its guarded delete. The
 * state word passed in drives the command flags and the settled refusal, while the delete itself
 * tests the stored CurState and the sales-outs in aOutMemo. DeleteCarFix runs its batch first and
 * reads the order back afterwards, so a reason is worked out only for an order that survived.
 */
#include "repair/carfixqry.h"

#include "core/savebatch.h"
#include "core/tmvars_sql.h"

namespace repair {

namespace {

QString fixQryWord(const char* word) { return QString::fromUtf8(word); }

// The header's delete keeps to an order that may go; the lines follow only a header gone.
const char* const kDeleteOrder = " delete from bCarFix where ComUnit_ID=? and Fix_ID=? "
                                 " and (CurState is null or CurState<>'S') "
                                 " and not exists (select 1 from aOutMemo o where o.ComUnit_ID=bCarFix.ComUnit_ID "
                                 " and o.Fix_No=bCarFix.Fix_No) ";
// Unit and ID are bound twice, once for the lines and once for the header probe. Run before the
// header's delete, this would find the header still there and remove nothing.
const char* const kDeleteLines = " delete from bCarSubFix where ComUnit_ID=? and Fix_ID=? "
                                 " and not exists (select 1 from bCarFix f where f.ComUnit_ID=? and f.Fix_ID=?) ";

} // namespace

CarFixCommandStates CarFixStatesFor(const QString& curState, QChar pickMode)
{
    CarFixCommandStates s;
    const bool settled = curState == fixQryWord(kFixStateSettled);
    // Any word other than the settled and drawn ones counts as new, an empty one included.
    const bool isNew = !settled && curState != fixQryWord(kFixStateDrawn);
    s.bringBack = isNew;
    s.del = isNew;
    s.settleInfo = settled;
    // A drawn order gets partsInfo alone; with pickMode 'S' it gets bringBack as well, but still
    // not del.
    s.partsInfo = !isNew;
    // An order whose parts were issued can still be settled.
    if (pickMode == QLatin1Char('S'))
        s.bringBack = !settled;
    return s;
}

QString CarFixDeleteRefusal(const QString& unit, const QString& fixNo, const QString& curState)
{
    if (curState == fixQryWord(kFixStateSettled))
        return QStringLiteral("此报修单已结算，不能删除！");
    QString count;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aOutMemo where ComUnit_ID=? and Fix_No=? "),
                           {unit, fixNo}, count);
    if (count.trimmed() != QLatin1String("0") && !count.trimmed().isEmpty())
        return QStringLiteral("此报修单已被出库表使用，不能删除！");
    return {};
}

CarFixDeleteOutcome DeleteCarFix(const QString& unit, const QString& fixId, const QString& fixNo)
{
    const QString id = fixId.trimmed();
    SaveBatch batch;
    batch.add(QString::fromLatin1(kDeleteOrder), {unit, id});
    batch.add(QString::fromLatin1(kDeleteLines), {unit, id, unit, id});
    CarFixDeleteOutcome out;
    if (!TMVarsSql::ExecSaveBatch(batch))
        return out;
    // The order still there was changed meanwhile: its state says why it stays.
    QString state;
    TMVarsSql::GetSqlValue(QStringLiteral("select CurState from bCarFix where ComUnit_ID=? and Fix_ID=? "), {unit, id},
                           state);
    // The batch also succeeds when its conditions match no row, so only this count tells a deleted
    // order from a kept one.
    QString left;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from bCarFix where ComUnit_ID=? and Fix_ID=? "), {unit, id},
                           left);
    if (left.trimmed() == QLatin1String("0") || left.trimmed().isEmpty()) {
        out.result = CarFixDeleteResult::Deleted;
        return out;
    }
    out.result = CarFixDeleteResult::Refused;
    // The table holds a letter but CarFixDeleteRefusal compares words, so 'S' is translated. Any
    // other state goes in as new, which leads on to the sales-out count.
    out.refusal = CarFixDeleteRefusal(unit, fixNo, state.trimmed() == QLatin1String("S") ? fixQryWord(kFixStateSettled)
                                                                                          : fixQryWord(kFixStateNew));
    // The blocking sales-out may be gone again by the time it is counted; a Refused outcome still
    // needs a message.
    if (out.refusal.isEmpty())
        out.refusal = QStringLiteral("此报修单已被出库表使用，不能删除！");
    return out;
}

shared::SqlTerm CareWarnFilter(const QDate& businessDate, int days)
{
    // Both ends are included: from 1 March with 7 days the range runs to 8 March. The leading
    // "and" means the term extends a condition that already exists.
    return {QStringLiteral(" and Return_Date between ? and ? and IsCareWarn='Y' "),
            {businessDate, businessDate.addDays(days)}};
}

QString CarFixOutBaseNo(const QString& unit, const QString& fixNo)
{
    QString no;
    TMVarsSql::GetSqlValue(QStringLiteral("select OutBase_No from aOutMemo where Fix_No=? and ComUnit_ID=? "),
                           {fixNo, unit}, no);
    return no.trimmed();
}

} // namespace repair
