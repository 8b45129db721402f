/*
 * Queues the SQL for a sales-out's invoice rows and invoice states on the caller's SaveBatch;
 * nothing is executed here, so rows must be queued before a state update that is to count them.
 */
#include "sales/outinvoicerows.h"

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "sales/tzlvar_alloc.h"

namespace sales {

bool WritesSaleInvoiceRows() { return SysPara.OutViewInvoiceMemo.trimmed() == QLatin1String("Y"); }

void AddSaleInvoiceRows(const SalesOutDraft& d, const DocLine& l, int row, SaveBatch& b)
{
    b.add(core::Statement(QStringLiteral("SalesOutInvoiceRows")),
          {TDBVarUnit::CurComUnit_ID, SaveBatch::number(), l.text(LineRole::GoodsId).trimmed(), sqlNumberValue(l.num(LineRole::InvoiceNum)), row,
           TMVarsFormat::DateToText(d.outDate), l.text(LineRole::RowRemark), d.outName, d.invoiceNo, d.invoiceType});
}

void AddUpdateInvoiceStates(const QVariant& no, SaveBatch& b)
{
    const QString total = QStringLiteral("coalesce((select sum(i.InVoice_Num) from aSaleInvoice i where i.ComUnit_ID=aOutMemo.ComUnit_ID"
                                         " and i.OutBase_No=aOutMemo.OutBase_No and i.Order_ID=aOutMemo.Order_ID),0)");
    // With PerOut_Num 10, an invoiced total of 0 gives 'C', 4 gives 'B' and 10 gives 'A'. Zero is
    // tested first, so a row of quantity 0 is 'C'; the tolerance absorbs rounding.
    b.add(QStringLiteral("update aOutMemo set InvoiceState=case when ") + total + QStringLiteral("=0 then 'C' when abs(") + total
              + QStringLiteral("-PerOut_Num)<0.000001 then 'A' else 'B' end where OutBase_No=? and ComUnit_ID=?"),
          {no, TDBVarUnit::CurComUnit_ID});
}

}  // namespace sales
