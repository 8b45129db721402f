/*
 * Checks, sums and saves the invoices of one line as a plain list of rows, apart from the grid
 * they are typed in. A list index is the grid row less one; rows without a date stay in the list
 * to keep that relation, while the sums and the save pass over them. CheckInvoices has to come
 * before SaveInvoices, because it rewrites quantities and dates into the form the save then reads.
 * The save builds one batch that replaces the rows and sets the line's state from the same list.
 */
#include "shared/invoice/invoicerows.h"

#include <QDate>

#include "core/gbk.h"
#include "core/msghost.h"
#include "core/savebatch.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace shared {

namespace {

double invoiceNum(const InvoiceRow& r) { return TMVarsFormat::SafeStrToFloat(r.num); }

// A quantity typed in a row without a date does not count here, just as that row is not saved.
double invoiceTotal(const QList<InvoiceRow>& rows)
{
    double sum = 0;
    for (const InvoiceRow& r : rows)
        if (r.hasDate())
            sum += invoiceNum(r);
    return sum;
}

// The refusal of the row at index (the grid row below it) in the column.
Fault invoiceRefusal(MsgKind box, const QString& text, int index, int col) { return CellFault(box, text, index + 1, col); }

} // namespace

std::optional<Fault> CheckInvoices(QList<InvoiceRow>& rows, const InvoiceLine& line, const InvoiceSide& side)
{
    // Grid row 1 must be dated even when later rows are, so a list that passes holds at least one
    // invoice.
    if (rows.isEmpty() || !rows.first().hasDate())
        return invoiceRefusal(MsgKind::Warning, QStringLiteral("第一行的开票日期必须录入"), 0, InvColDate);
    for (int i = 0; i < rows.size(); ++i) {
        InvoiceRow& r = rows[i];
        if (!r.hasDate())
            continue;
        if (!TMVarsFormat::CheckNumLimit(r.num))
            return invoiceRefusal(MsgKind::Warning, QStringLiteral("数量录入错误！"), i, InvColNum);
        r.num = TMVarsFormat::CheckNumText(r.num);
        // ExpandDateText rewrites its argument, so it gets a copy and a refused date stays in the
        // row as typed.
        QString date = r.date.trimmed();
        if (!TMVarsFormat::ExpandDateText(date))
            return invoiceRefusal(MsgKind::Error, TMVarsFormat::DateErrMsg, i, InvColDate);
        r.date = date;
        struct Limit {
            const QString& text;
            int bytes;
            int col;
            QString message;
        };
        // Lengths are counted in GBK bytes, where a Chinese character takes two: 30 bytes hold 15
        // of them. Of moneyWord only the first character is used, so 回款 gives 回 and the message
        // reads 回款日期超长.
        const Limit limits[] = {{r.invoiceNo, 30, InvColInvoiceNo, QStringLiteral("发票号超长，最长30位！")},
                                {r.moneyDates, 100, InvColMoneyDates, side.moneyWord.left(1) + QStringLiteral("款日期超长，最长100位！")},
                                {r.remark, 100, InvColRemark, QStringLiteral("备注超长，最长100位！")}};
        for (const Limit& l : limits)
            if (gbk::byteLength(l.text) > l.bytes)
                return invoiceRefusal(MsgKind::Warning, l.message, i, l.col);
        if (r.man.trimmed().isEmpty())
            return invoiceRefusal(MsgKind::Info, QStringLiteral("开票人不能为空！"), i, InvColMan);
        if (gbk::byteLength(r.man) > 20)
            return invoiceRefusal(MsgKind::Warning, QStringLiteral("开票人超长，最长20位！"), i, InvColMan);
        if (gbk::byteLength(r.type) > 20)
            return invoiceRefusal(MsgKind::Warning, QStringLiteral("开票类型，最长20位！"), i, InvColType);
        if (line.isReturn && invoiceNum(r) > 0)
            return invoiceRefusal(MsgKind::Info, QStringLiteral("退票时数量只能录入负数或0！"), i, InvColNum);
    }
    // The total as the dialog shows it (开票总数): sums like 0.1 + 0.2 do not exceed a line of 0.3.
    const double total = TMVarsFormat::SafeStrToFloat(TMVarsFormat::FormatNum(invoiceTotal(rows)));
    // Equality passes: on a line of 10, rows of 6 and 4 are accepted, while 6 and 5 make 11 and
    // are refused. The excess belongs to no single row, so the refusal points to the first one.
    if (!line.isReturn && total > line.num)
        return invoiceRefusal(MsgKind::Info, QStringLiteral("开票总数不能大于") + side.lineWord + QStringLiteral("数量"), 0,
                              InvColNum);
    // Compared without sign: returns of -3 and -3 on a line of -5 give 6 against 5 and are
    // refused.
    if (line.isReturn && qAbs(total) > qAbs(line.num))
        return invoiceRefusal(MsgKind::Info, QStringLiteral("退票总数绝对值不能大于退货数量绝对值"), 0, InvColNum);
    return std::nullopt;
}

InvoiceTotals SumInvoices(const QList<InvoiceRow>& rows, const InvoiceLine& line)
{
    InvoiceTotals t;
    double num = 0, money = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const InvoiceRow& r = rows[i];
        // Both lists grow before the date test, so entry i belongs to row i even across undated
        // rows.
        t.moneyAmt.append(QString());
        t.openAmt.append(QString());
        if (!r.hasDate())
            continue;
        // On this return the four total texts are still empty, but the amounts of the rows before
        // i are filled in.
        if (!TMVarsFormat::CheckNumLimit(r.num)) {
            t.badRow = i;
            return t;
        }
        const double q = invoiceNum(r);
        num += q;
        money += q * line.unitPrice;
        t.moneyAmt[i] = TMVarsFormat::FormatAmtPlain(q * line.unitPrice);
        // num is the running sum, so the order of the rows matters. A line of 10 at price 2 with
        // rows 4 and 6 shows amounts 8 and 12, and open amounts 12 and then 0.
        t.openAmt[i] = TMVarsFormat::FormatAmtPlain((line.num - num) * line.unitPrice);
    }
    t.sumNum = TMVarsFormat::FormatNum(num);
    t.unNum = TMVarsFormat::FormatNum(line.num - num);
    t.sumMoney = TMVarsFormat::FormatAmtPlain(money);
    t.openMoney = TMVarsFormat::FormatAmtPlain(line.num * line.unitPrice - money);
    return t;
}

QChar InvoiceStateOf(const QList<InvoiceRow>& rows, const InvoiceLine& line)
{
    const double total = invoiceTotal(rows);
    // The formatted texts are compared, so a floating-point remainder below the quantity format
    // does not keep a line at 'B'. This test comes first, so a line of 0 with a total of 0 is 'A',
    // not 'C'.
    if (TMVarsFormat::FormatNum(line.num) == TMVarsFormat::FormatNum(total))
        return QLatin1Char('A');
    return total != 0 ? QLatin1Char('B') : QLatin1Char('C');
}

SaveBatch InvoiceSaveBatch(const QList<InvoiceRow>& rows, const InvoiceLine& line, const InvoiceSide& side)
{
    const qlonglong key = line.key.trimmed().toLongLong();
    // The values stand in the order of the placeholders in the where text below; change both
    // together.
    const QVariantList lineKey{key, line.docNo, line.unit};
    const QString where = QStringLiteral(" where %1=? and %2=? and ComUnit_ID=? ").arg(side.keyColumn, side.docColumn);
    SaveBatch b;
    // The delete must precede the inserts, or it would remove the new rows as well.
    b.add(QStringLiteral(" delete from ") + side.table + where, lineKey);
    const QString insert = QStringLiteral("insert into %1(ComUnit_ID,%2,RowNo,%3,Material_ID,InVoice_Date,"
                                          "InVoice_Num,Remark,InVoice_Man,Sale_InVoiceNo,Back_AmtDates,InVoice_Type) "
                                          "values (?,?,?,?,?,?,?,?,?,?,?,?)")
                               .arg(side.table, side.keyColumn, side.docColumn);
    for (int i = 0; i < rows.size(); ++i) {
        const InvoiceRow& r = rows[i];
        if (!r.hasDate())
            continue;
        const QDate date = TMVarsFormat::StrToDateDef(r.date.trimmed());
        // The values follow the insert's column list one by one. Rows 1 and 3 dated with row 2
        // empty are stored as RowNo 1 and 3; a date that does not parse is stored as NULL.
        b.add(insert, {line.unit, key, i + 1, line.docNo, line.goodsId, date.isValid() ? QVariant(date) : QVariant(),
                       invoiceNum(r), r.remark, r.man, r.invoiceNo, r.moneyDates, r.type});
    }
    // InvoiceState is the first placeholder, so its value goes in front of the key values.
    b.add(QStringLiteral(" update ") + side.lineTable + QStringLiteral(" set InvoiceState=? ") + where,
          QVariantList{QString(InvoiceStateOf(rows, line))} + lineKey);
    return b;
}

bool SaveInvoices(const QList<InvoiceRow>& rows, const InvoiceLine& line, const InvoiceSide& side)
{
    return TMVarsSql::ExecSaveBatch(InvoiceSaveBatch(rows, line, side));
}

} // namespace shared
