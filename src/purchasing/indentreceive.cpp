/*
 * Turns a purchase order's receipt into database statements and runs them in one transaction.
 * ReceiveInDent gets the warehouses from InDentReceiveStores and has InDentReceiveBatch build one
 * batch per warehouse: number, lots and raised order quantities first, then order state, total and
 * payable. Firebird gets procedure calls, SQL Server plain statements that hand values on in @
 * variables, so the order within a batch matters. Lines without a quantity above zero are skipped
 * throughout, and warehouses are compared as integers.
 */
#include "purchasing/indentreceive.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "purchasing/indentsave.h"

namespace purchasing {

namespace {

// A date cell as a date; empty or unreadable text is the empty date.
QDate receiveDate(const QString& text)
{
    // The first 10 characters are read as an ISO date, which cuts off a time behind it; if that
    // fails, the first 8 are tried as yyyyMMdd.
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}

// Qt binds a null QString as SQL NULL, so null becomes the empty string first.
QString receiveText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// P_aAuditor_I's arguments: the stock-in line of an order line, amount mode and kind 5, type 1,
// not audited, naming the order.
const QString kReceiveLotCall = QStringLiteral(
    "P_aAuditor_I(?, ?, ?, ?, '', ?, 0, ?, ?, ?, 15, ?, '', ?, '', ?, ?, ?, ?, ?, ?, ?, 5, ?, '', '', '', 5, 1, '', '', "
    "'', '', '', '', ?, 'I', ?, '', '', '', 0, 0, 0)");

QVariantList receiveLotValues(const InDentReceipt& r, const InDentReceiveLine& l, const QVariant& no)
{
    // The values must follow the question marks of kReceiveLotCall one by one. The 15 days added
    // to the in date match the literal 15 in the call.
    const QDate in = r.logDate;
    return {r.unit, TMVars::DateToText(in), no, l.goodsId, l.thisNum, l.price, l.tax,
            InDentUnitPriceTax(l.price, l.tax), in.addDays(15), r.supplierId, receiveText(r.handler), l.storeId.toInt(),
            receiveText(l.batchNo), receiveText(l.validDate), r.inputMan, r.sysDate, r.hour, receiveDate(l.createDate),
            QDate(1900, 1, 1), r.number};
}

// Order lines are found by goods, price and warehouse, not by a line key, so the receipt must
// carry the price as the order holds it.
const QString kReceiveOrderLine = QStringLiteral(
    " update aIndent set InI_Num=InI_Num+? where Material_ID=? and Unit_Price=? and StorePos_ID=? "
    " and InDent_No=? and ComUnit_ID=? ");

} // namespace

QStringList InDentReceiveStores(const InDentReceipt& r)
{
    // Ids are collected as integers so that "03" and "3" give one document, and sorted as numbers
    // so that 2 comes before 10.
    QList<int> ids;
    for (const InDentReceiveLine& l : r.lines)
        if (l.thisNum > 0 && !ids.contains(l.storeId.toInt()))
            ids.append(l.storeId.toInt());
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (int id : ids)
        out.append(QString::number(id));
    return out;
}

SaveBatch InDentReceiveBatch(const InDentReceipt& r, const QString& storeId)
{
    SaveBatch b;
    double amount = 0;
    bool first = true;
    const bool fb = SQLLang.firebird;
    if (!fb) {
        // Goes in first because the statements below refer to @NewNo.
        b.addNumber(DBVar->NewInNoSql(r.unit, true, r.logDate));
        b.add(QStringLiteral(" declare @RowNo int,@List_No int,@List_No2 int "));
    }
    for (const InDentReceiveLine& l : r.lines) {
        if (l.thisNum <= 0 || l.storeId.toInt() != storeId.toInt())
            continue;
        amount += l.price * l.thisNum;
        if (fb) {
            // The first lot passes an empty number and returns CUR_NO; later lots pass the
            // placeholder for that number and so join the same document.
            if (first)
                b.addNumber(QStringLiteral("select CUR_NO from ") + kReceiveLotCall, receiveLotValues(r, l, QString()));
            else
                b.add(QStringLiteral("execute procedure ") + kReceiveLotCall, receiveLotValues(r, l, SaveBatch::number()));
        } else {
            // For a document's first lot max() finds no row and gives NULL, so numbering starts at
            // 1; with two lots in, the next gets 2+1=3. The first two bound units serve the max()
            // queries, the third the insert.
            b.add(QStringLiteral(
                      " select @RowNo=max(aOrder_ID)+1 from aAuditor where ComUnit_ID=? and InWare_No=@NewNo "
                      " if (@RowNo is NULL) select @RowNo=1 "
                      " select @List_No=max(List_No)+1 from aAuditor where ComUnit_ID=? "
                      " if (@List_No is NULL) select @List_No=1 "
                      " insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,InWare_No,In_Num,"
                      "Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,ChangePrice_No,Supplier_Com,Out_Num,"
                      "InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,"
                      "AmtMode_ID,Out_Date,HeadOutBase_No,Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,"
                      "Acc_Man,iBillType_ID,Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num,Buy_Man) "
                      " values(?,@List_No,?,?,'',@RowNo,@NewNo,?,?,?,?,0,?,'',?,0,'',?,?,?,0,0,?,?,?,?,5,'','',?,'','','','',"
                      "'','',5,'I',?,'',0,0,0,'')"),
                  {r.unit, r.unit, r.unit, r.logDate, l.goodsId, l.thisNum, l.price, l.tax, InDentUnitPriceTax(l.price, l.tax),
                   r.logDate, r.supplierId, r.inputMan, receiveText(r.handler), l.storeId.toInt(), receiveText(l.batchNo),
                   receiveText(l.validDate), r.sysDate, r.hour, receiveText(l.createDate), r.number});
        }
        b.add(kReceiveOrderLine, {l.thisNum, l.goodsId, l.price, l.storeId.toInt(), r.number, r.unit});
        first = false;
    }
    // No line qualified, so the numbering statement already added on SQL Server is dropped too.
    if (first)
        return SaveBatch();
    // Passing the sum through money text rounds off floating-point residue.
    const double a = TMVars::SafeStrToFloat(MVars->FormatAmtPlain(amount));
    if (fb) {
        b.add(QStringLiteral("execute procedure P_AINDENT_STATE('I', ?, ?, 0)"), {r.unit, r.number});
        b.add(QStringLiteral("execute procedure P_AAUDITOR_SUM(?, ?, ?, ?, ?, ?, 0, ?, ?)"),
              {r.unit, r.logDate, SaveBatch::number(), r.supplierId, receiveText(r.handler), a, r.inputMan, r.sysDate});
        return b;
    }
    const QString c = QStringLiteral(" and InDent_No=? and ComUnit_ID=? ");
    const auto set = [&](const char* st) {
        return QStringLiteral("  update aIndent set Indent_State='") + QLatin1String(st) + QStringLiteral("' where 1=1") + c;
    };
    const QVariantList on{r.number, r.unit};
    // Needs the quantities raised above. A short line outweighs an excess one: ordered 10 and 5,
    // received 12 and 3 gives G, 12 and 5 gives L, 10 and 5 gives E. The condition c occurs five
    // times, hence five pairs of values.
    b.add(QStringLiteral(" if exists (select * from aIndent where InI_Num<In_Num") + c + QStringLiteral(")") + set("G")
              + QStringLiteral(" else if exists (select * from aIndent where InI_Num>In_Num") + c + QStringLiteral(")")
              + set("L") + QStringLiteral(" else") + set("E"),
          on + on + on + on + on);
    // Replaces the state just set when the received quantities add up to zero.
    b.add(QStringLiteral(" if (select sum(InI_Num) from aIndent where 1=1 ") + c + QStringLiteral(")=0") + set("N"), on + on);
    // aOrder_ID 1 is the first lot inserted above; the others keep Should_Amt 0, so the total is
    // stored once.
    b.add(QStringLiteral(" update aAuditor set Should_Amt=? where InWare_No=@NewNo and ComUnit_ID=? and aOrder_ID=1 "),
          {a, r.unit});
    const QString pay = QStringLiteral(" from aSupplierPay where ComUnit_ID=? and PayType_ID=1 and InListNo=@NewNo ");
    // If the number already has several payables, they are set to 0 and the one with the lowest
    // ListNo takes the whole amount, so it counts once. With none present, a new row is inserted.
    b.add(QStringLiteral(" if exists (select *") + pay + QStringLiteral(") begin "
                                                                         " if (select count(*)") + pay + QStringLiteral(")>1 "
          " update aSupplierPay set sPay_Amt=0 where ComUnit_ID=? and PayType_ID=1 and InListNo=@NewNo "
          " update aSupplierPay set sPay_Amt=?, Supplier_Com=? where ComUnit_ID=? and PayType_ID=1 and InListNo=@NewNo "
          " and ListNo=(select min(ListNo)") + pay + QStringLiteral(") end else begin "
          " select @List_No2=max(ListNo)+1 from aSupplierPay where ComUnit_ID=? "
          " if (@List_No2 is NULL) select @List_No2=1 "
          " insert into aSupplierPay(ComUnit_ID,ListNo,Supplier_Com,CheQue_No,sPay_Date,sPay_Amt,pReal_Amt,SupRemark,"
          "PayType_ID,HandleMan,Input_Man,Input_Date,InListNo) "
          " values(?,@List_No2,?,'',?,?,0,'','1',?,?,?,@NewNo) end "),
          {r.unit, r.unit, r.unit, a, r.supplierId, r.unit, r.unit, r.unit, r.unit, r.supplierId, r.orderDate, a,
           receiveText(r.handler), r.inputMan, r.sysDate});
    return b;
}

QStringList ReceiveInDent(const InDentReceipt& r, const std::function<void(int position)>& progress)
{
    const QStringList stores = InDentReceiveStores(r);
    if (stores.isEmpty())
        return {};
    const auto received = [&r](const QString& store) {
        return int(std::count_if(r.lines.cbegin(), r.lines.cend(), [&store](const InDentReceiveLine& l) {
            return l.thisNum > 0 && (store.isEmpty() || l.storeId.toInt() == store.toInt());
        }));
    };
    const int lines = received(QString());
    QStringList numbers;
    // Every document of the receiving in one transaction; on a numbering conflict the scope runs
    // the whole receiving again.
    const SaveOutcome out = SaveScope::run([&] {
        // Cleared inside the block because the scope may run it again, and numbers from an
        // abandoned run must not stay.
        numbers.clear();
        int done = 0;
        for (const QString& w : stores) {
            QString no;
            if (!MVars->ExecSaveBatch(InDentReceiveBatch(r, w), &no))
                return false;
            numbers.append(no.trimmed());
            done += received(w);
            // lines is at least 1 here because stores is not empty. With 1 of 4 lines written,
            // 22.5 rounds to 23 and the bar gets 33; the last warehouse brings it to 100.
            if (progress)
                progress(int(std::lround(double(done) * 90.0 / double(lines))) + 10);
        }
        return true;
    });
    return out.ok ? numbers : QStringList();
}

} // namespace purchasing
