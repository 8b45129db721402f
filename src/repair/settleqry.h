#pragma once
// What the settlement queries decide apart from their windows: the lean statements over bSettle
// (the documents as their row 1, every line with its settlement's header, the lines of one
// settlement), the finance refusal of a delete, the whole delete and the line delete, each one
// save with its log line, and the received amount of a settlement.

#include <QString>

#include "core/savebatch.h"

namespace repair {

// The documents of 结算单据查询: one row per settlement (its row 1), the columns the list shows
// plus those it filters on (ComUnit_ID, RowNo, Settle_No, PerOut_Date).
QString SettleDocumentListSql();
// 结算明细查询: every settlement line with the settlement's header columns, as V_bSettleMemo gives
// them (the columns the window shows; every column of bSettle can be filtered on).
QString SettleMemoListSql();
// The lines of one settlement, as V_bSettle gives them; two values: the number and the unit.
QString SettleLinesSql();

// The warning that stops a delete of a settlement finance has booked money on.
inline const char* const kSettleFinanceRefusal = "此单据已被财务结算，不能删除";
// True when a delete must be refused: AccDefAmt "Y" and money received on the settlement.
bool SettleDeleteLocked(const QString& accDefAmt, double received);

// The received amount of a settlement (OReal_Amt of its row 1; 0 when there is none).
double SettleReceived(const QString& unit, const QString& outBaseNo);

// The procedure call that deletes a settlement ('A') or one of its lines ('L'), values bound; a
// line delete also gives the row that now stands for the document the settlement's amounts as
// the sales-out's row 1 holds them after the call.
SaveBatch SettleDeleteBatch(const QString& unit, const QString& outBaseNo);
SaveBatch SettleLineDeleteBatch(const QString& unit, const QString& outBaseNo, int rowNo);

// The whole settlement undone in one save with its log line ("删除单据 结算单号:" + number, the
// detail "应收金额" + should + " 实收金额" + real as the list shows them). False when it failed
// (reported); nothing is logged then.
bool DeleteSettlement(const QString& unit, const QString& outBaseNo, const QString& should, const QString& real);
// One line in one save with its log line ("删除行 结算单号:" + number, "数量：" + quantity + " 单价："
// + price). The last line undoes the whole settlement.
bool DeleteSettleLine(const QString& unit, const QString& outBaseNo, int rowNo, const QString& quantity,
                      const QString& price);

} // namespace repair
