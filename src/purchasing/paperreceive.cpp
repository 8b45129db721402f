/*
 * Turns the received lines of a purchasing paper into stock-in documents, built as SQL batches for
 * Firebird or SQL Server. ReceivePaperIntoStock gets the warehouses from PaperReceiveStores and
 * runs a PaperReceiveBatch per warehouse inside one SaveScope. A batch keeps a fixed order: head,
 * then lot and paper quantity line by line, then state, total and payable, which depend on what
 * the lines wrote. Its statements share the document number, @NewNo on SQL Server and
 * SaveBatch::number() on Firebird, so the step that obtains it must come first.
 */
#include "purchasing/paperreceive.h"
#include "purchasing/indentreceive.h"
#include "purchasing/receiptreceive.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "purchasing/indentsave.h"

namespace purchasing {

namespace {

// A date cell as a date; empty or unreadable text is the empty date.
QDate receiveDate(const QString& text)
{
    const QString t = text.trimmed();
    // The ISO form is read from ten characters and the compact form from eight, so a time part
    // after the date is ignored. Eight bare digits fail the ISO reading, which needs separators,
    // and reach the second attempt.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}

// Qt binds a null QString as SQL NULL but an empty one as empty text, so nulls are replaced before
// binding.
QString receiveText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// P_aAuditor_I's arguments: the stock-in line of a paper line, amount mode 5, the paper's kind,
// type 1, not audited, naming the paper (order or receipt column).
const QString kReceiveLotCall = QStringLiteral(
    "P_aAuditor_I(?, ?, ?, ?, '', ?, 0, ?, ?, ?, 15, ?, '', ?, '', ?, ?, ?, ?, ?, ?, ?, 5, ?, '', '', '', ?, 1, '', '', "
    "'', '', '', '', ?, 'I', ?, '', ?, '', 0, 0, 0)");

// What differs between the papers: lot kind, their table, key column, state column and routine.
struct ReceivePaperTraits {
    int billType;
    const char* table;
    const char* key;
    const char* stateColumn;
    const char* stateRoutine;
};

// Tests for Receipt only, so a further ReceivePaper value would be handled as a purchase order
// until it gets its own branch.
ReceivePaperTraits receivePaperTraits(ReceivePaper paper)
{
    if (paper == ReceivePaper::Receipt)
        return {6, "aReceipt", "Receipt_No", "Receipt_State", "P_ARECEIPT_STATE"};
    return {5, "aIndent", "InDent_No", "Indent_State", "P_AINDENT_STATE"};
}

// The values are bound by position and must follow the question marks of kReceiveLotCall,
// twenty-two on both sides. Of the last two, one takes the paper's number and the other stays
// empty, depending on the paper.
QVariantList receiveLotValues(ReceivePaper paper, const PaperReceiving& r, const PaperReceiveLine& l, const QVariant& no)
{
    const QDate in = r.logDate;
    const bool receipt = paper == ReceivePaper::Receipt;
    return {r.unit, TMVarsFormat::DateToText(in), no, l.goodsId, l.thisNum, l.price, l.tax,
            InDentUnitPriceTax(l.price, l.tax), in.addDays(15), r.supplierId, receiveText(r.handler), l.storeId.toInt(),
            receiveText(l.batchNo), receiveText(l.validDate), r.inputMan, r.sysDate, r.hour, receiveDate(l.createDate),
            receivePaperTraits(paper).billType, QDate(1900, 1, 1), receipt ? QStringLiteral("") : r.number,
            receipt ? r.number : QStringLiteral("")};
}

// The paper lines that received: found by goods, price and warehouse.
QString receivePaperLineSql(const ReceivePaperTraits& t)
{
    // Adds to InI_Num instead of setting it, so earlier receivings of the paper stay counted: 4
    // before and 3 now give 7.
    return QStringLiteral(" update ") + QLatin1String(t.table)
           + QStringLiteral(" set InI_Num=InI_Num+? where Material_ID=? and Unit_Price=? and StorePos_ID=?  and ")
           + QLatin1String(t.key) + QStringLiteral("=? and ComUnit_ID=? ");
}

} // namespace

// Warehouse codes are compared and sorted as numbers: "01" and "1" share one document, 2 comes
// before 10, and text that is no number counts as 0. PaperReceiveBatch must convert them the same
// way, or a line could match no document.
QStringList PaperReceiveStores(const PaperReceiving& r)
{
    QList<int> ids;
    for (const PaperReceiveLine& l : r.lines)
        if (l.thisNum > 0 && !ids.contains(l.storeId.toInt()))
            ids.append(l.storeId.toInt());
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (int id : ids)
        out.append(QString::number(id));
    return out;
}

namespace {

// SQL Server: the stock-in number and the variables come first.
void receiveHeadFb(SaveBatch&, const PaperReceiving&) {}

void receiveHeadMs(SaveBatch& b, const PaperReceiving& r)
{
    b.addNumber(TDBVarNumbering::NewInNoSql(r.unit, true, r.logDate));
    // T-SQL allows a variable to be declared only once per batch, so the counters stand here and
    // not in receiveLotMs, which is added again for each received line.
    b.add(QStringLiteral(" declare @RowNo int,@List_No int,@List_No2 int "));
}

// One received line's lot. Firebird: the lot procedure, whose first call numbers the document.
void receiveLotFb(SaveBatch& b, ReceivePaper paper, const PaperReceiving& r, const PaperReceiveLine& l, bool first)
{
    // The first call is a select so that CUR_NO can be read back, and its number argument is still
    // null. Later calls carry SaveBatch::number() in that place, which ties their lots to the same
    // document.
    if (first)
        b.addNumber(QStringLiteral("select CUR_NO from ") + kReceiveLotCall, receiveLotValues(paper, r, l, QString()));
    else
        b.add(QStringLiteral("execute procedure ") + kReceiveLotCall, receiveLotValues(paper, r, l, SaveBatch::number()));
}

void receiveLotMs(SaveBatch& b, ReceivePaper paper, const PaperReceiving& r, const PaperReceiveLine& l, bool)
{
    const ReceivePaperTraits t = receivePaperTraits(paper);
    const bool receipt = paper == ReceivePaper::Receipt;
    // aOrder_ID counts within the document, List_No within the unit. max over no rows is NULL and
    // stays NULL after +1, hence the fallback to 1: the first lot gets row 1, the next finds 1 and
    // gets 2. receiveTotalsMs needs row 1, where it writes the total. The three leading units
    // serve the two max queries and the insert.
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
              "'','',?,'I',?,?,0,0,0,'')"),
          {r.unit, r.unit, r.unit, r.logDate, l.goodsId, l.thisNum, l.price, l.tax, InDentUnitPriceTax(l.price, l.tax),
           r.logDate, r.supplierId, r.inputMan, receiveText(r.handler), l.storeId.toInt(), receiveText(l.batchNo),
           receiveText(l.validDate), r.sysDate, r.hour, receiveText(l.createDate), t.billType,
           receipt ? QStringLiteral("") : r.number, receipt ? r.number : QStringLiteral("")});
}

// The paper's state and the document's totals and payable.
void receiveTotalsFb(SaveBatch& b, ReceivePaper paper, const PaperReceiving& r, double a)
{
    const ReceivePaperTraits t = receivePaperTraits(paper);
    b.add(QStringLiteral("execute procedure ") + QLatin1String(t.stateRoutine) + QStringLiteral("('I', ?, ?, 0)"),
          {r.unit, r.number});
    b.add(QStringLiteral("execute procedure P_AAUDITOR_SUM(?, ?, ?, ?, ?, ?, 0, ?, ?)"),
          {r.unit, r.logDate, SaveBatch::number(), r.supplierId, receiveText(r.handler), a, r.inputMan, r.sysDate});
}

void receiveTotalsMs(SaveBatch& b, ReceivePaper paper, const PaperReceiving& r, double a)
{
    const ReceivePaperTraits t = receivePaperTraits(paper);
    const QString c = QStringLiteral(" and ") + QLatin1String(t.key) + QStringLiteral("=? and ComUnit_ID=? ");
    const QString table = QLatin1String(t.table);
    const auto set = [&](const char* st) {
        return QStringLiteral("  update ") + table + QStringLiteral(" set ") + QLatin1String(t.stateColumn)
               + QStringLiteral("='") + QLatin1String(st) + QStringLiteral("' where 1=1") + c;
    };
    // One pair per use of c, number before unit: the state chain needs five pairs and the check
    // for N two, so a changed branch needs its pairs changed too.
    const QVariantList on{r.number, r.unit};
    // A shortfall is tested first and wins over an excess. With In_Num 10 and 5 on two lines,
    // InI_Num 12 and 3 gives G, 12 and 5 gives L, 10 and 5 gives E.
    b.add(QStringLiteral(" if exists (select * from ") + table + QStringLiteral(" where InI_Num<In_Num") + c
              + QStringLiteral(")") + set("G") + QStringLiteral(" else if exists (select * from ") + table
              + QStringLiteral(" where InI_Num>In_Num") + c + QStringLiteral(")")
              + set("L") + QStringLiteral(" else") + set("E"),
          on + on + on + on + on);
    // Must follow the chain, because it overrides the result: a paper with nothing received would
    // have been marked G there and becomes N here.
    b.add(QStringLiteral(" if (select sum(InI_Num) from ") + table + QStringLiteral(" where 1=1 ") + c + QStringLiteral(")=0") + set("N"), on + on);
    b.add(QStringLiteral(" update aAuditor set Should_Amt=? where InWare_No=@NewNo and ComUnit_ID=? and aOrder_ID=1 "),
          {a, r.unit});
    // Finds the document's payable rows. If there are several, they are set to 0 first, and then
    // the one with the lowest ListNo takes the whole amount, so it counts once. If there are none,
    // a row is inserted under the unit's next ListNo.
    const QString pay = QStringLiteral(" from aSupplierPay where ComUnit_ID=? and PayType_ID=1 and InListNo=@NewNo ");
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
          {r.unit, r.unit, r.unit, a, r.supplierId, r.unit, r.unit, r.unit, r.unit, r.supplierId, r.paperDate, a,
           receiveText(r.handler), r.inputMan, r.sysDate});
}

} // namespace

SaveBatch PaperReceiveBatch(ReceivePaper paper, const PaperReceiving& r, const QString& storeId)
{
    SaveBatch b;
    double amount = 0;
    bool first = true;
    core::ForDialect(&receiveHeadFb, &receiveHeadMs)(b, r);
    const auto addLot = core::ForDialect(&receiveLotFb, &receiveLotMs);
    const ReceivePaperTraits t = receivePaperTraits(paper);
    for (const PaperReceiveLine& l : r.lines) {
        if (l.thisNum <= 0 || l.storeId.toInt() != storeId.toInt())
            continue;
        amount += l.price * l.thisNum;
        addLot(b, paper, r, l, first);
        b.add(receivePaperLineSql(t), {l.thisNum, l.goodsId, l.price, l.storeId.toInt(), r.number, r.unit});
        first = false;
    }
    // Without a matching line the head statements are dropped with the batch, so no number is
    // taken for an empty document.
    if (first)
        return SaveBatch();
    // The products were added up unformatted; formatting the sum once and reading it back gives
    // the lot total and the payable the same figure.
    const double a = TMVarsFormat::SafeStrToFloat(TMVarsFormat::FormatAmtPlain(amount));
    core::ForDialect(&receiveTotalsFb, &receiveTotalsMs)(b, paper, r, a);
    return b;
}

QStringList ReceivePaperIntoStock(ReceivePaper paper, const PaperReceiving& r, const std::function<void(int position)>& progress)
{
    const QStringList stores = PaperReceiveStores(r);
    if (stores.isEmpty())
        return {};
    const auto received = [&r](const QString& store) {
        return int(std::count_if(r.lines.cbegin(), r.lines.cend(), [&store](const PaperReceiveLine& l) {
            return l.thisNum > 0 && (store.isEmpty() || l.storeId.toInt() == store.toInt());
        }));
    };
    // An empty store counts the received lines of the whole paper. The result is above 0, since
    // stores has an entry under the same quantity test, so the progress division below cannot
    // divide by 0.
    const int lines = received(QString());
    QStringList numbers;
    // Every document of the receiving in one transaction; on a numbering conflict the scope runs
    // the whole receiving again.
    const SaveOutcome out = SaveScope::run([&] {
        // A rerun starts over, so numbers from the abandoned attempt must go, or the caller would
        // get documents that were rolled back.
        numbers.clear();
        int done = 0;
        for (const QString& w : stores) {
            QString no;
            if (!TMVarsSql::ExecSaveBatch(PaperReceiveBatch(paper, r, w), &no))
                return false;
            numbers.append(no.trimmed());
            done += received(w);
            // An empty std::function tests false and would throw if called. With 3 of 4 lines
            // written, 67.5 rounds to 68 and the position is 78.
            if (progress)
                progress(int(std::lround(double(done) * 90.0 / double(lines))) + 10);
        }
        return true;
    });
    return out.ok ? numbers : QStringList();
}

QStringList ReceiveInDent(const PaperReceiving& r) { return ReceivePaperIntoStock(ReceivePaper::InDent, r); }

QStringList ReceiveReceipt(const PaperReceiving& r) { return ReceivePaperIntoStock(ReceivePaper::Receipt, r); }

} // namespace purchasing
