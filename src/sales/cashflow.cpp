/*
 * Books a journal row as one batch whose order matters: the lock first, then the next number, the
 * insert that uses it and the balance that must already see the new row. SaveBatch::number() marks
 * where the number read by addNumber goes.
 */
#include "sales/cashflow.h"

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tmvars_sql.h"

namespace sales::cashflow {

bool Book(const Entry& e, int* listNo)
{
    SaveBatch b;
    b.add(core::Statement(QStringLiteral("CashFlowLock")), {e.unit});
    // The coalesce gives a unit without rows number 1; a largest number of 7 gives 8.
    b.addNumber(core::Statement(QStringLiteral("ReadInSave"),
                                {QStringLiteral("coalesce(max(List_No),0)+1"), QStringLiteral("aCashFlow where ComUnit_ID=?")}),
                {e.unit});
    // HoldAmt starts as 0 and is set by the update that follows: rows of +100 and -30 leave 70 on
    // the second.
    b.add(QStringLiteral("insert into aCashFlow(ComUnit_ID,List_No,Biz_Type,Biz_Time,Add_Amt,Rid_Amt,HoldAmt,Input_Man,Remark) "
                         "values(?,?,?,?,?,?,0,?,?)"),
          {e.unit, SaveBatch::number(), e.bizType, e.time, e.addAmt, e.ridAmt, e.inputMan, e.remark});
    // The balance after the row: every row of the unit, this one included.
    b.add(QStringLiteral("update aCashFlow set HoldAmt=(select sum(Add_Amt-Rid_Amt) from aCashFlow where ComUnit_ID=?) "
                         "where ComUnit_ID=? and List_No=?"),
          {e.unit, e.unit, SaveBatch::number()});
    QString no;
    if (!TMVarsSql::ExecSaveBatch(b, &no))
        return false;
    if (listNo)
        *listNo = no.trimmed().toInt();
    return true;
}

}  // namespace sales::cashflow
