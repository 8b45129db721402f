#include "purchasing/buyinvoicerows.h"

#include <QDate>

#include "core/gbk.h"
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

} // namespace

std::optional<BuyInvoiceFault> CheckBuyInvoices(QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    using F = BuyInvoiceFault;
    if (rows.isEmpty() || !rows.first().hasDate())
        return F{0, BiColDate, QStringLiteral("第一行的开票日期必须录入"), F::Warning};
    for (int i = 0; i < rows.size(); ++i) {
        BuyInvoiceRow& r = rows[i];
        if (!r.hasDate())
            continue;
        if (!TMVarsFormat::CheckNumLimit(r.num))
            return F{i, BiColNum, QStringLiteral("数量录入错误！"), F::Warning};
        r.num = TMVarsFormat::CheckNumText(r.num);
        QString date = r.date.trimmed();
        if (!TMVarsFormat::ExpandDateText(date))
            return F{i, BiColDate, TMVarsFormat::DateErrMsg, F::Error};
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
        for (const Limit& l : limits)
            if (gbk::byteLength(l.text) > l.bytes)
                return F{i, l.col, QString::fromUtf8(l.message), F::Warning};
        if (r.man.trimmed().isEmpty())
            return F{i, BiColMan, QStringLiteral("开票人不能为空！"), F::Info};
        if (gbk::byteLength(r.man) > 20)
            return F{i, BiColMan, QStringLiteral("开票人超长，最长20位！"), F::Warning};
        if (gbk::byteLength(r.type) > 20)
            return F{i, BiColType, QStringLiteral("开票类型，最长20位！"), F::Warning};
        if (lot.isReturn && buyInvoiceNum(r) > 0)
            return F{i, BiColNum, QStringLiteral("退票时数量只能录入负数或0！"), F::Info};
    }
    const double total = buyInvoiceTotal(rows);
    if (!lot.isReturn && total > lot.inNum)
        return F{0, BiColNum, QStringLiteral("开票总数不能大于入库数量"), F::Info};
    if (lot.isReturn && qAbs(total) > qAbs(lot.inNum))
        return F{0, BiColNum, QStringLiteral("退票总数绝对值不能大于退货数量绝对值"), F::Info};
    return std::nullopt;
}

BuyInvoiceTotals SumBuyInvoices(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    BuyInvoiceTotals t;
    double num = 0, pay = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const BuyInvoiceRow& r = rows[i];
        t.payAmt.append(QString());
        t.unpaidAmt.append(QString());
        if (!r.hasDate())
            continue;
        if (!TMVarsFormat::CheckNumLimit(r.num)) {
            t.badRow = i;
            return t;
        }
        const double q = buyInvoiceNum(r);
        num += q;
        pay += q * lot.unitPrice;
        t.payAmt[i] = TMVarsFormat::FormatAmtPlain(q * lot.unitPrice);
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
    if (TMVarsFormat::FormatNum(lot.inNum) == TMVarsFormat::FormatNum(total))
        return QLatin1Char('A');
    return total != 0 ? QLatin1Char('B') : QLatin1Char('C');
}

SaveBatch BuyInvoiceSaveBatch(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    const qlonglong listNo = lot.listNo.trimmed().toLongLong();
    const QVariantList key{listNo, lot.inWareNo, lot.unit};
    SaveBatch b;
    b.add(QStringLiteral(" delete from aBuyInvoice where List_No=? and InWare_No=? and ComUnit_ID=? "), key);
    for (int i = 0; i < rows.size(); ++i) {
        const BuyInvoiceRow& r = rows[i];
        if (!r.hasDate())
            continue;
        const QDate date = TMVarsFormat::StrToDateDef(r.date.trimmed());
        b.add(QStringLiteral("insert into aBuyInvoice(ComUnit_ID,List_No,RowNo,InWare_No,Material_ID,InVoice_Date,"
                             "InVoice_Num,Remark,InVoice_Man,Sale_InVoiceNo,Back_AmtDates,InVoice_Type) "
                             "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
              {lot.unit, listNo, i + 1, lot.inWareNo, lot.goodsId, date.isValid() ? QVariant(date) : QVariant(),
               buyInvoiceNum(r), r.remark, r.man, r.invoiceNo, r.payDates, r.type});
    }
    b.add(QStringLiteral(" update aAuditor set InvoiceState=? where List_No=? and InWare_No=? and ComUnit_ID=? "),
          QVariantList{QString(BuyInvoiceState(rows, lot))} + key);
    return b;
}

bool SaveBuyInvoices(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot)
{
    return TMVarsSql::ExecSaveBatch(BuyInvoiceSaveBatch(rows, lot));
}

} // namespace purchasing
