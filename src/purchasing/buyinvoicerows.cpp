/*
 * Checks, totals and saves the invoices entered against one received or returned lot. A row
 * without a date counts as empty throughout, yet keeps its place, so row numbers and result lists
 * match the grid. CheckBuyInvoices is meant to run before saving: it puts the quantity and date
 * texts into the form that BuyInvoiceSaveBatch then reads, and the save itself checks nothing.
 */
#include "purchasing/buyinvoicerows.h"

#include <QDate>

#include "core/gbk.h"
#include "core/msghost.h"
#include "core/savebatch.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace purchasing {

namespace {

double buyInvoiceNum(const BuyInvoiceRow& r) { return TMVarsFormat::SafeStrToFloat(r.num); }

double buyInvoiceTotal(const QList<BuyInvoiceRow>& rows)
{
    double sum = 0;
    for (const BuyInvoiceRow& r : rows)
        if (r.hasDate())
            sum += buyInvoiceNum(r);
    return sum;
}

// The refusal of the row at index (the grid row below it) in the column.
Fault biRefuse(MsgKind box, const QString& text, int index, int col) { return CellFault(box, text, index + 1, col); }

} // namespace

// Stops at the first fault. The rows before it have already had their quantity and date rewritten
// in place.
std::optional<Fault> CheckBuyInvoices(QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    if (rows.isEmpty() || !rows.first().hasDate())
        return biRefuse(MsgKind::Warning, QStringLiteral("第一行的开票日期必须录入"), 0, BiColDate);
    for (int i = 0; i < rows.size(); ++i) {
        BuyInvoiceRow& r = rows[i];
        if (!r.hasDate())
            continue;
        if (!TMVarsFormat::CheckNumLimit(r.num))
            return biRefuse(MsgKind::Warning, QStringLiteral("数量录入错误！"), i, BiColNum);
        r.num = TMVarsFormat::CheckNumText(r.num);
        QString date = r.date.trimmed();
        // Works on a copy, so a date that cannot be read stays in the row as typed.
        if (!TMVarsFormat::ExpandDateText(date))
            return biRefuse(MsgKind::Error, TMVarsFormat::DateErrMsg, i, BiColDate);
        r.date = date;
        struct Limit {
            const QString& text;
            int bytes;
            int col;
            const char* message;
        };
        const Limit limits[] = {{r.invoiceNo, 30, BiColInvoiceNo, "发票号超长，最长30位！"},
                                {r.payDates, 100, BiColPayDates, "付款日期超长，最长100位！"},
                                {r.remark, 100, BiColRemark, "备注超长，最长100位！"}};
        // The limits count GBK bytes, where a Chinese character takes two: 30 bytes hold 30 digits
        // or 15 Chinese characters.
        for (const Limit& l : limits)
            if (gbk::byteLength(l.text) > l.bytes)
                return biRefuse(MsgKind::Warning, QString::fromUtf8(l.message), i, l.col);
        if (r.man.trimmed().isEmpty())
            return biRefuse(MsgKind::Info, QStringLiteral("开票人不能为空！"), i, BiColMan);
        if (gbk::byteLength(r.man) > 20)
            return biRefuse(MsgKind::Warning, QStringLiteral("开票人超长，最长20位！"), i, BiColMan);
        if (gbk::byteLength(r.type) > 20)
            return biRefuse(MsgKind::Warning, QStringLiteral("开票类型，最长20位！"), i, BiColType);
        if (lot.isReturn && buyInvoiceNum(r) > 0)
            return biRefuse(MsgKind::Info, QStringLiteral("退票时数量只能录入负数或0！"), i, BiColNum);
    }
    const double total = buyInvoiceTotal(rows);
    // The totals belong to no single row, so these refusals point to the quantity of the first
    // one.
    if (!lot.isReturn && total > lot.inNum)
        return biRefuse(MsgKind::Info, QStringLiteral("开票总数不能大于入库数量"), 0, BiColNum);
    // Returns are negative, so sizes are compared: -12 against a lot of -10 is refused, -8 passes.
    if (lot.isReturn && qAbs(total) > qAbs(lot.inNum))
        return biRefuse(MsgKind::Info, QStringLiteral("退票总数绝对值不能大于退货数量绝对值"), 0, BiColNum);
    return std::nullopt;
}

BuyInvoiceTotals SumBuyInvoices(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    BuyInvoiceTotals t;
    double num = 0, pay = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const BuyInvoiceRow& r = rows[i];
        // Added before any row is skipped, so both lists have an entry at index i.
        t.payAmt.append(QString());
        t.unpaidAmt.append(QString());
        if (!r.hasDate())
            continue;
        if (!TMVarsFormat::CheckNumLimit(r.num)) {
            // The sums stay unset here; a caller looks at badRow first.
            t.badRow = i;
            return t;
        }
        const double q = buyInvoiceNum(r);
        num += q;
        pay += q * lot.unitPrice;
        t.payAmt[i] = TMVarsFormat::FormatAmtPlain(q * lot.unitPrice);
        // What is still unpaid after this row, not for it alone. For a lot of 10 at price 5, rows
        // of 4 and 3 give payments of 20 and 15, and leave 30 and then 15.
        t.unpaidAmt[i] = TMVarsFormat::FormatAmtPlain((lot.inNum - num) * lot.unitPrice);
    }
    t.sumNum = TMVarsFormat::FormatNum(num);
    t.unNum = TMVarsFormat::FormatNum(lot.inNum - num);
    t.sumPay = TMVarsFormat::FormatAmtPlain(pay);
    t.unPaid = TMVarsFormat::FormatAmtPlain(lot.inNum * lot.unitPrice - pay);
    return t;
}

QChar BuyInvoiceState(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    const double total = buyInvoiceTotal(rows);
    // Compared as formatted text, so the tiny errors of adding doubles do not matter. For a lot of
    // 10, a total of 10 gives A, 4 gives B and 0 gives C.
    if (TMVarsFormat::FormatNum(lot.inNum) == TMVarsFormat::FormatNum(total))
        return QLatin1Char('A');
    return total != 0 ? QLatin1Char('B') : QLatin1Char('C');
}

SaveBatch BuyInvoiceSaveBatch(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    const qlonglong listNo = lot.listNo.trimmed().toLongLong();
    const QVariantList key{listNo, lot.inWareNo, lot.unit};
    SaveBatch b;
    // Clearing the lot first makes the save a replacement, so rows removed in the grid disappear
    // from the table too.
    b.add(QStringLiteral(" delete from aBuyInvoice where List_No=? and InWare_No=? and ComUnit_ID=? "), key);
    for (int i = 0; i < rows.size(); ++i) {
        const BuyInvoiceRow& r = rows[i];
        if (!r.hasDate())
            continue;
        const QDate date = TMVarsFormat::StrToDateDef(r.date.trimmed());
        // RowNo is the place in the grid and may have gaps: with rows 1 and 3 dated, 1 and 3 are
        // stored. An unreadable date is stored as NULL.
        b.add(QStringLiteral("insert into aBuyInvoice(ComUnit_ID,List_No,RowNo,InWare_No,Material_ID,InVoice_Date,"
                             "InVoice_Num,Remark,InVoice_Man,Sale_InVoiceNo,Back_AmtDates,InVoice_Type) "
                             "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
              {lot.unit, listNo, i + 1, lot.inWareNo, lot.goodsId, date.isValid() ? QVariant(date) : QVariant(),
               buyInvoiceNum(r), r.remark, r.man, r.invoiceNo, r.payDates, r.type});
    }
    // The state goes before the key because the placeholders are filled in order.
    b.add(QStringLiteral(" update aAuditor set InvoiceState=? where List_No=? and InWare_No=? and ComUnit_ID=? "),
          QVariantList{QString(BuyInvoiceState(rows, lot))} + key);
    return b;
}

bool SaveBuyInvoices(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    return TMVarsSql::ExecSaveBatch(BuyInvoiceSaveBatch(rows, lot));
}

} // namespace purchasing
