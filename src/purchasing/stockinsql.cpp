/*
 * Builds the statement batches that store a stock-in document; nothing is executed here.
 * StockInNewBatch and StockInReopenBatch walk the counting lines and add the lot statements,
 * return counters, paper quantities and document totals, while StockInSeedBatch fills in goods
 * prices and shelf life. Where the databases differ, paired Fb and Ms functions with matching
 * signatures are picked by core::ForDialect: Firebird leans on stored procedures, SQL Server on
 * plain text with variables. Those variables are declared in one step and used in later ones, so
 * the order of the adds matters. Values are bound by position, which ties each SQL text to its
 * value list.
 */
#include "purchasing/stockinsql.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <cmath>

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/stockindraft.h"

namespace purchasing {

namespace {

// A null QString would be bound as SQL NULL; turning it into an empty string keeps text columns
// and procedure arguments non-null.
QVariant sqlText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
// Grid and money texts may carry thousands separators: "1,250.50" is read as 1250.5. The copy is
// needed because remove changes the string in place.
QVariant sqlNum(const QString& s) { return TMVarsFormat::SafeStrToFloat(QString(s).remove(QLatin1Char(','))); }
int sqlInt(const QString& s) { return TMVarsFormat::SafeStrToInt(s.trimmed()); }

// A date cell or edit as a date value: empty or unreadable text is the dialect's empty date (NULL
// where it has none: SQL Server keeps blank dates blank).
QVariant sqlDate(const QString& text)
{
    const QDate empty = QDate::fromString(SQLLang.EmptyDate, Qt::ISODate);
    const QString t = text.trimmed();
    // Cutting to ten characters drops a time part: "2024-03-05 10:20" is read as 2024-03-05. The
    // compact form "20240305" fails here and is caught by the next attempt.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
    // The general parser is the last resort and is not asked about empty text, which has to end up
    // as the empty date.
    if (!d.isValid() && !t.isEmpty())
        d = TMVarsFormat::StrToDateDef(t);
    // 1900-01-01 stands for a blank date, so it is not stored as a real one but replaced by the
    // dialect's own empty value.
    if (d.isValid() && d != QDate(1900, 1, 1))
        return d;
    return empty.isValid() ? QVariant(empty) : QVariant();
}

// Price with tax as stored: money text of price × (1 + tax), read back.
double sqlPriceTax(const shared::DocLine& l)
{
    // The rate is a fraction, not a percentage: price 10 with rate 0.13 gives 11.3. Going through
    // the money text makes the stored number agree with the amount as formatted.
    const double v = l.num(LineRole::UnitPrice) * (l.num(LineRole::TaxRate) + 1);
    return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(TMVarsFormat::FormatAmtPlain(v)));
}

// The draft has one paper number and a flag for its type. This and sqlReceiptNo split it so that
// at most one of Indent_No and Receipt_No is filled; the other gets an empty text.
QString sqlOrderNo(const StockInDraft& d) { return d.paperIsOrder() ? d.paperNo.trimmed() : QString(); }
QString sqlReceiptNo(const StockInDraft& d) { return d.paperIsOrder() ? QString() : d.paperNo.trimmed(); }

bool sqlYes(const QString& flag) { return flag.trimmed() == QLatin1String("Y"); }

// P_aAuditor_I: the 44 arguments of one line (not audited, no give-back).
const QString kInLotArgs = QStringLiteral(
    "P_aAuditor_I(?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, 1, ?, ?, ?, "
    "?, ?, '', ?, 'I', ?, '', ?, '', ?, ?, 0)");

// The 35 values fill the question marks of kInLotArgs from left to right; the other nine of its 44
// arguments are literals. Adding or moving a value means changing both. The number is passed in
// because it can be empty (first call), the batch's placeholder or a known document number.
QVariantList inLotValues(const StockInDraft& d, const shared::DocLine& l, const QVariant& no)
{
    return {d.unit, TMVarsFormat::DateToText(d.inDate), no, l.text(LineRole::GoodsId).trimmed(), sqlText(d.invoiceNo),
            sqlNum(l.text(LineRole::Num)), sqlNum(l.text(LineRole::UnitPrice)), sqlNum(l.text(LineRole::TaxRate)), sqlPriceTax(l),
            sqlInt(d.payEndDays), sqlDate(d.shouldPayDate), d.supplierId.trimmed(), sqlText(d.inRemark),
            sqlText(d.inName), sqlInt(l.text(LineRole::StoreId)), sqlText(l.text(LineRole::BatchNo)), sqlText(l.text(LineRole::ValidDate)),
            sqlText(d.inputMan), d.sysDate, d.hour, sqlInt(d.amtModeId), sqlDate(l.text(LineRole::CreateDate)),
            sqlText(l.text(LineRole::FaceQuali)), sqlText(l.text(LineRole::ChkConclu)), sqlInt(d.docTypeCode), sqlText(l.text(LineRole::RowRemark)),
            sqlText(d.chkMan), sqlText(d.keepMan), sqlText(d.accMan), sqlText(d.buyMan), QDate(1900, 1, 1),
            sqlText(sqlOrderNo(d)), sqlText(sqlReceiptNo(d)), sqlNum(l.text(LineRole::PreRetailPrice)),
            sqlNum(l.text(LineRole::PreJobPrice))};
}

// SQL Server: one line's insert after the document's and the unit's largest numbers; payable and
// paid on the first line only.
void addMsLot(SaveBatch& b, const StockInDraft& d, const shared::DocLine& l, const QVariant& no, double payable,
              double paid)
{
    // Relies on @RowNo and @List_No having been declared earlier in the batch. Both are numbered
    // as largest plus one: a document whose last row is 3 gets 4, and with no rows max gives NULL,
    // which becomes 1. aOrder_ID counts within the document, List_No across the unit. The first
    // three bound values belong to these two selects, the rest to the insert.
    b.add(QStringLiteral(
              " select @RowNo=max(aOrder_ID)+1 from aAuditor where ComUnit_ID=? and InWare_No=?"
              " if (@RowNo is NULL) select @RowNo=1 "
              " select @List_No=max(List_No)+1 from aAuditor where ComUnit_ID=? "
              " if (@List_No is NULL) select @List_No=1 "
              " insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,"
              "InWare_No,In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,"
              "ChangePrice_No,Supplier_Com,Out_Num,InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,"
              "Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,AmtMode_ID,Out_Date,HeadOutBase_No,"
              "Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,Acc_Man,Buy_Man,iBillType_ID,"
              "Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num) "
              " values(?,@List_No,?,?,?,@RowNo,?,?,?,?,?,?,?,'',?,0,?,?,?,?,?,?,?,?,?,?,?,'','',?,?,?,?,?,?,?,?,?,"
              "'I',?,?,?,?,0)"),
          {d.unit, no, d.unit, d.unit, d.inDate, l.text(LineRole::GoodsId).trimmed(), sqlText(d.invoiceNo), no,
           sqlNum(l.text(LineRole::Num)), sqlNum(l.text(LineRole::UnitPrice)), sqlNum(l.text(LineRole::TaxRate)), sqlPriceTax(l),
           sqlInt(d.payEndDays), sqlDate(d.shouldPayDate), d.supplierId.trimmed(), sqlText(d.inRemark),
           sqlText(d.inputMan), sqlText(d.inName), sqlInt(l.text(LineRole::StoreId)), payable, paid, sqlText(l.text(LineRole::BatchNo)),
           sqlText(l.text(LineRole::ValidDate)), d.sysDate, d.hour, sqlInt(d.amtModeId), sqlDate(l.text(LineRole::CreateDate)),
           sqlText(l.text(LineRole::FaceQuali)), sqlText(l.text(LineRole::ChkConclu)), sqlText(l.text(LineRole::RowRemark)), sqlText(d.chkMan),
           sqlText(d.keepMan), sqlText(d.accMan), sqlText(d.buyMan), sqlInt(d.docTypeCode), sqlText(sqlOrderNo(d)),
           sqlText(sqlReceiptNo(d)), sqlNum(l.text(LineRole::PreRetailPrice)), sqlNum(l.text(LineRole::PreJobPrice))});
}

void addBackNum(SaveBatch& b, const StockInDraft& d, const shared::DocLine& l, double qty)
{
    // A reopened return whose quantity did not change has nothing to book. A negative qty is valid
    // and lowers the counter.
    if (qty == 0)
        return;
    // The lot is addressed by goods, store and batch number, the same key AddStockInGiveBacks uses
    // when a return is deleted; the two must stay alike or a delete would not undo a save.
    b.add(core::Statement(QStringLiteral("BackNumUpdate")),
          {d.unit, l.text(LineRole::GoodsId).trimmed(), sqlInt(l.text(LineRole::StoreId)), sqlText(l.text(LineRole::BatchNo)), qty});
}

// The order's or receipt's filter, table and state column.
struct PaperSql {
    QString table, state, link;
    // Tells P_UPDATEPAPERNOSTATE which paper is meant: 1 for the order, 2 for the receipt. SQL
    // Server does not use it.
    int kind = 1;
};

PaperSql paperSql(const StockInDraft& d)
{
    if (d.paperIsOrder())
        return {QStringLiteral("aIndent"), QStringLiteral("Indent_State"), QStringLiteral("Indent_No"), 1};
    return {QStringLiteral("aReceipt"), QStringLiteral("Receipt_State"), QStringLiteral("Receipt_No"), 2};
}

// SQL Server: the paper's state from its quantities; nothing received clears the link of this
// document.
void addMsPaperState(SaveBatch& b, const StockInDraft& d, const QVariant& no)
{
    const PaperSql p = paperSql(d);
    const QString f = QStringLiteral(" and ComUnit_ID=? and ") + p.link + QStringLiteral("=? ");
    const QVariantList on{d.unit, d.paperNo.trimmed()};
    // Each update built here ends with the filter f, so it consumes one unit and paper number pair
    // from the bound values.
    const auto set = [&](const char* st) {
        return QStringLiteral("  update ") + p.table + QStringLiteral(" set ") + p.state + QStringLiteral("='")
               + QLatin1String(st) + QStringLiteral("' where 1=1") + f;
    };
    // A short line wins over an exceeded one: with quantities 10 and 5 and received 8 and 6, the
    // paper gets G. L needs an excess and no short line, E is what remains. The filter occurs five
    // times, so its pair is bound five times.
    b.add(QStringLiteral(" if exists (select * from ") + p.table + QStringLiteral(" where InI_Num<In_Num") + f
              + QStringLiteral(")") + set("G") + QStringLiteral(" else if exists (select * from ") + p.table
              + QStringLiteral(" where InI_Num>In_Num") + f + QStringLiteral(")") + set("L") + QStringLiteral(" else")
              + set("E"),
          on + on + on + on + on);
    // Runs second so that N replaces the G just given to a paper with nothing received. In that
    // case the document's lots also lose their link, so they no longer count as received against
    // the paper. Two pairs serve the sum and the state update, the last one the link update.
    b.add(QStringLiteral(" if (select sum(InI_Num) from ") + p.table + QStringLiteral(" where 1=1 ") + f
              + QStringLiteral(")=0 begin") + set("N") + QStringLiteral(" update aAuditor set ") + p.link
              + QStringLiteral("='' where ComUnit_ID=? and InWare_No=? end "),
          on + on + QVariantList{d.unit, no});
}

// The paper's received quantities: a new document adds its totals ('A'); a reopened one adds its
// new total minus its stored one per goods and store ('E'), read before its lines change.
// Firebird: the procedure adjusts the quantities and the state.
void paperWriteBackFb(SaveBatch& b, const StockInDraft& d, const QList<StockInPaperKey>& keys, bool reopened,
                      const QVariant& no)
{
    const PaperSql p = paperSql(d);
    // One call per goods and store, since the procedure takes a single pair. It gets the new total
    // even for 'E'; the stored quantity is not passed.
    for (const StockInPaperKey& k : keys)
        b.add(QStringLiteral("execute procedure P_UPDATEPAPERNOSTATE(?, ?, ?, ?, ?, ?, ?, ?)"),
              {p.kind, reopened ? QStringLiteral("E") : QStringLiteral("A"), d.unit, d.paperNo.trimmed(), k.total,
               k.storeId, k.goodsId, no});
}

// SQL Server: the quantities in the batch, then the state.
void paperWriteBackMs(SaveBatch& b, const StockInDraft& d, const QList<StockInPaperKey>& keys, bool reopened,
                      const QVariant& no)
{
    const PaperSql p = paperSql(d);
    const QString where = QStringLiteral(" where Material_ID=? and StorePos_ID=? and ComUnit_ID=? and ") + p.link
                          + QStringLiteral("=? ");
    // Declared once ahead of the loop, because SQL Server rejects a second declaration of the same
    // variable in a batch. A new document has no stored total and needs none.
    if (reopened)
        b.add(QStringLiteral(" declare @OldOut_Num float "));
    for (const StockInPaperKey& k : keys) {
        const QVariantList at{k.goodsId, k.storeId, d.unit, d.paperNo.trimmed()};
        if (reopened) {
            // The sum over no rows is NULL, and adding NULL would wipe the received quantity,
            // hence the reset to 0. It also stops a value from the previous key being carried
            // over.
            b.add(QStringLiteral(" select @OldOut_Num=sum(a.In_Num) from aAuditor a where a.Material_ID=? and "
                                 "a.StorePos_ID=? and a.ComUnit_ID=? and a.")
                      + p.link + QStringLiteral("=? and a.InWare_No=? select @OldOut_Num=0 where @OldOut_Num is NULL "),
                  at + QVariantList{no});
            // Only the difference is added: with 10 stored and 8 in the window, InI_Num changes by
            // 8-10 = -2. A key whose lines are all gone from the draft has total 0 and gives back
            // the full 10.
            b.add(QStringLiteral(" update ") + p.table + QStringLiteral(" set InI_Num=InI_Num+(?-@OldOut_Num)") + where,
                  QVariantList{k.total} + at);
        } else {
            b.add(QStringLiteral(" update ") + p.table + QStringLiteral(" set InI_Num=InI_Num+?") + where,
                  QVariantList{k.total} + at);
        }
    }
    addMsPaperState(b, d, no);
}

void addPaperWriteBack(SaveBatch& b, const StockInDraft& d, const QList<StockInPaperKey>& keys, bool reopened,
                       const QVariant& no)
{
    // A document without a paper, or without a single goods and store pair, leaves order and
    // receipt tables untouched.
    if (d.paperNo.trimmed().isEmpty() || keys.isEmpty())
        return;
    core::ForDialect(&paperWriteBackFb, &paperWriteBackMs)(b, d, keys, reopened, no);
}

// SQL Server: the document's one payable row (the lowest ListNo holds the amounts). None for
// opening stock, nor before an audit pass when stock-in audit is on; with AccDefAmt an existing row
// only gets its payable and none is made.
void addMsPayable(SaveBatch& b, const StockInDraft& d, QChar letter, double payable, double paid, const QVariant& no)
{
    if (d.supplierId.trimmed() == QLatin1String("qch001"))
        return;
    // The payable first appears with the audit pass. A new document hands in a null letter, so
    // with audit on it always stops here.
    if (sqlYes(SysPara.Need_InAudit) && letter != QLatin1Char('V'))
        return;
    const bool accDef = sqlYes(SysPara.AccDefAmt);
    const QString pay = QStringLiteral(" from aSupplierPay where PayType_ID=1 and ComUnit_ID=? and InListNo=?");
    const QVariantList on{d.unit, no};
    // If several payable rows exist, their amounts are zeroed first and the lowest ListNo then
    // gets the whole payable, so the sum stays right: rows of 100 and 50 with a payable of 120
    // become 120 and 0. The begin opened here is closed further down, at a place that depends on
    // accDef.
    QString sql = QStringLiteral(" if (select count(*)") + pay + QStringLiteral(")<>0 begin")
                  + QStringLiteral(" if (select count(*)") + pay + QStringLiteral(")>1 ")
                  + QStringLiteral(" begin update aSupplierPay set sPay_Amt=0 where PayType_ID=1 and ComUnit_ID=? and "
                                   "InListNo=? end ")
                  + QStringLiteral(" update aSupplierPay set sPay_Amt=? where PayType_ID=1 and ComUnit_ID=? and "
                                   "InListNo=? and ListNo=(select min(ListNo)")
                  + pay + QStringLiteral(")");
    // In text order: the two counts, the zeroing update, the new amount, its filter and the filter
    // of the min subquery.
    QVariantList v = on + on + on + QVariantList{payable} + on + on;
    // With AccDefAmt on, supplier and paid amount are left alone and a missing row is not created.
    if (!accDef) {
        // The paid amount is rewritten only when the rows' sum differs from it, so a payment
        // spread over several rows that already adds up keeps its split.
        sql += QStringLiteral(" update aSupplierPay set Supplier_Com=? where PayType_ID=1 and ComUnit_ID=? and InListNo=?")
               + QStringLiteral(" if (select sum(pReal_Amt)") + pay + QStringLiteral(")<>? ")
               + QStringLiteral(" begin  update aSupplierPay set pReal_Amt=0 where PayType_ID=1 and ComUnit_ID=? and "
                                "InListNo=?  update aSupplierPay set pReal_Amt=? where PayType_ID=1 and ComUnit_ID=? "
                                "and InListNo=? and ListNo=(select min(ListNo)")
               + pay + QStringLiteral(") end ");
        v += QVariantList{d.supplierId.trimmed()} + on + on + QVariantList{paid} + on + QVariantList{paid} + on + on;
        // Closes the branch for an existing row and opens the one for none. @List_No2 must be
        // declared by the caller before this text.
        sql += QStringLiteral(" end else begin ")
               + QStringLiteral(" select @List_No2=max(ListNo)+1 from aSupplierPay where ComUnit_ID=? "
                                " if (@List_No2 is NULL) select @List_No2=1 "
                                " insert into aSupplierPay(ComUnit_ID,ListNo,Supplier_Com,CheQue_No,sPay_Date,"
                                "sPay_Amt,SupRemark,PayType_ID,HandleMan,pReal_Amt,Input_Man,Input_Date,InListNo) "
                                " values(?,@List_No2,?,?,?,?,?,'1',?,?,?,?,?) ");
        v += QVariantList{d.unit, d.unit, d.supplierId.trimmed(), sqlText(d.invoiceNo), d.inDate, payable,
                          sqlText(d.inRemark), sqlText(d.inName), paid, sqlText(d.inputMan), d.sysDate, no};
    }
    // Closes whichever block is still open: the insert branch normally, the update branch when
    // AccDefAmt is on.
    sql += QStringLiteral(" end ");
    b.add(sql, v);
}

void addFbSum(SaveBatch& b, const StockInDraft& d, double payable, double paid, const QVariant& no)
{
    b.add(QStringLiteral("execute procedure P_AAUDITOR_SUM(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {d.unit, d.inDate, no, d.supplierId.trimmed(), sqlText(d.inName), payable, paid, sqlText(d.inputMan),
           d.sysDate});
}

// A new document's lot. Firebird: the lot procedure, whose first call numbers the document;
// SQL Server: the numbering text and the variables before the first insert, which carries the
// payable and paid amounts.
void addNewLotFb(SaveBatch& b, const StockInDraft& d, const shared::DocLine& l, bool first, double, double)
{
    // Only the first call is a select, because its CUR_NO becomes the document's number; it passes
    // an empty number. Later lines pass SaveBatch::number(), which stands for that result. The two
    // unnamed amounts are unused, as addFbSum passes them on.
    if (first)
        b.addNumber(QStringLiteral("select CUR_NO from ") + kInLotArgs, inLotValues(d, l, QStringLiteral("")));
    else
        b.add(QStringLiteral("execute procedure ") + kInLotArgs, inLotValues(d, l, SaveBatch::number()));
}

void addNewLotMs(SaveBatch& b, const StockInDraft& d, const shared::DocLine& l, bool first, double payable, double paid)
{
    // Numbering and declarations belong to the first counting line only; repeating them would take
    // another number and declare the variables twice.
    if (first) {
        b.addNumber(TDBVarNumbering::NewInNoSql(d.unit, true, d.inDate));
        b.add(QStringLiteral(" declare @RowNo int,@List_No int "));
    }
    // The amounts go on one line so that summing a document's rows counts them once.
    addMsLot(b, d, l, SaveBatch::number(), first ? payable : 0, first ? paid : 0);
}

// A new document's totals: Firebird's sum procedure; SQL Server's payable row.
void addNewTotalsFb(SaveBatch& b, const StockInDraft& d, double payable, double paid)
{
    addFbSum(b, d, payable, paid, SaveBatch::number());
}

void addNewTotalsMs(SaveBatch& b, const StockInDraft& d, double payable, double paid)
{
    // addNewLotMs declared only the two lot variables, so the payable's own variable is declared
    // here, before addMsPayable uses it.
    b.add(QStringLiteral(" declare @List_No2 int "));
    // No audit has taken place yet: the null letter never equals 'V', so with stock-in audit on
    // this adds nothing.
    addMsPayable(b, d, QChar(), payable, paid, SaveBatch::number());
}

// A reopened document: SQL Server's variables before its lines.
void addReopenHeadFb(SaveBatch&) {}

// Declares all three variables up front, whether or not lines are added, so neither addReopenLotMs
// nor addReopenTotalsMs may declare them again.
void addReopenHeadMs(SaveBatch& b) { b.add(QStringLiteral(" declare @RowNo int,@List_No int,@List_No2 int ")); }

// A line added to a reopened document, under its number.
void addReopenLotFb(SaveBatch& b, const StockInDraft& d, const shared::DocLine& l, const QString& no)
{
    b.add(QStringLiteral("execute procedure ") + kInLotArgs, inLotValues(d, l, no));
}

void addReopenLotMs(SaveBatch& b, const StockInDraft& d, const shared::DocLine& l, const QString& no)
{
    // Zero amounts, because the document already has its first line and addReopenTotalsMs writes
    // payable and paid there.
    addMsLot(b, d, l, no, 0, 0);
}

// A reopened document's totals: Firebird's sum procedure; SQL Server's header amounts and payable.
void addReopenTotalsFb(SaveBatch& b, const StockInDraft& d, QChar, double payable, double paid, const QString& no)
{
    addFbSum(b, d, payable, paid, no);
}

void addReopenTotalsMs(SaveBatch& b, const StockInDraft& d, QChar letter, double payable, double paid, const QString& no)
{
    // With AccDefAmt on, Real_Amt is not touched: the paid amount typed in the window must not
    // replace the stored one. addMsPayable follows the same rule for aSupplierPay.
    if (sqlYes(SysPara.AccDefAmt))
        b.add(QStringLiteral(" update aAuditor set Should_Amt=? where InWare_No=? and ComUnit_ID=? and aOrder_ID=1 "),
              {payable, no, d.unit});
    else
        b.add(QStringLiteral(
                  " update aAuditor set Should_Amt=?,Real_Amt=? where InWare_No=? and ComUnit_ID=? and aOrder_ID=1 "),
              {payable, paid, no, d.unit});
    addMsPayable(b, d, letter, payable, paid, no);
}

} // namespace

int StockInMonthsBetween(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    // Uses the average month of 30.4375 days and drops the fraction: 2024-01-01 to 2026-01-01 is
    // 731 days, 24.02 months, so 24. Thirty days give 0. The order of the dates does not matter,
    // and an invalid date gives 0.
    return int(std::trunc(std::fabs(double(from.daysTo(to))) / 30.4375));
}

// Sums the counting lines per goods and store, in order of first appearance, then adds stored
// pairs the draft no longer has with total 0. Two lines of 5 and 3 for the same goods and store
// become one key with 8. Without the zero keys, a line moved to another store would leave its old
// quantity counted on the paper.
QList<StockInPaperKey> StockInPaperKeys(const StockInDraft& d, const QList<StockInPaperKey>& stored)
{
    QList<StockInPaperKey> keys;
    QHash<QString, int> at;
    // The separator keeps pairs apart that would otherwise join to the same text, such as goods 1
    // in store 23 and goods 12 in store 3.
    const auto key = [](const QString& goods, int store) { return goods + QLatin1Char('|') + QString::number(store); };
    for (const shared::DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        const QString g = l.text(LineRole::GoodsId).trimmed();
        const int s = sqlInt(l.text(LineRole::StoreId));
        const QString k = key(g, s);
        if (!at.contains(k)) {
            at.insert(k, int(keys.size()));
            keys.append({g, s, 0});
        }
        // at holds positions rather than pointers, since appending to keys may move its elements.
        keys[at.value(k)].total += l.num(LineRole::Num);
    }
    for (const StockInPaperKey& s : stored)
        if (!at.contains(key(s.goodsId, s.storeId))) {
            // Recorded in at as well, so a pair repeated in stored is added only once.
            at.insert(key(s.goodsId, s.storeId), int(keys.size()));
            keys.append({s.goodsId, s.storeId, 0});
        }
    return keys;
}

SaveBatch StockInNewBatch(const StockInDraft& d, const QString& payableText)
{
    SaveBatch b;
    const double payable = TMVarsFormat::SafeStrToFloat(payableText);
    const double paid = TMVarsFormat::SafeStrToFloat(QString(d.realAmt).remove(QLatin1Char(',')));
    // The number is not known while the batch is built; this placeholder stands for the result of
    // the numbering step and is valid only after the first lot was added.
    const QVariant no = SaveBatch::number();
    const auto addLot = core::ForDialect(&addNewLotFb, &addNewLotMs);
    bool first = true;
    for (const shared::DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        addLot(b, d, l, first, payable, paid);
        // Returned quantities are negative on the line, but the lot's counter grows by the amount
        // returned: -5 books 5.
        if (d.isReturn())
            addBackNum(b, d, l, std::fabs(l.num(LineRole::Num)));
        // Set after a counting line, not after the first grid row, so blank rows at the top do not
        // use up the numbering step.
        first = false;
    }
    // No line counted, so no number was requested; anything added below would refer to one that
    // does not exist.
    if (first)
        return b;
    // May come after the lots, unlike in a reopened document: the totals are simply added and no
    // stored quantity is compared.
    addPaperWriteBack(b, d, StockInPaperKeys(d), false, no);
    core::ForDialect(&addNewTotalsFb, &addNewTotalsMs)(b, d, payable, paid);
    return b;
}

SaveBatch StockInReopenBatch(const StockInDraft& d, QChar letter, const QString& payableText,
                             const QList<StockInPaperKey>& paperKeys)
{
    SaveBatch b;
    const double payable = TMVarsFormat::SafeStrToFloat(payableText);
    const double paid = TMVarsFormat::SafeStrToFloat(QString(d.realAmt).remove(QLatin1Char(',')));
    const QString no = d.inWareNo.trimmed();
    // Before any line changes: the paper compares this document's new totals with its stored ones.
    addPaperWriteBack(b, d, paperKeys, true, no);
    // Must precede the lines, as the text for an added lot already uses the variables.
    core::ForDialect(&addReopenHeadFb, &addReopenHeadMs)(b);
    const auto addLot = core::ForDialect(&addReopenLotFb, &addReopenLotMs);
    const QString audit = QString(letter);
    const QVariant auditDate = sqlDate(d.auditDate);
    for (const shared::DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        const QString goods = l.text(LineRole::GoodsId).trimmed();
        const double qty = l.num(LineRole::Num);
        const QString listNo = l.text(LineRole::LineKey).trimmed();
        // An empty line key marks a row added in the window: it is inserted under the existing
        // number. Its whole quantity is new, so a return books all of it.
        if (listNo.isEmpty()) {
            addLot(b, d, l, no);
            if (d.isReturn())
                addBackNum(b, d, l, std::fabs(qty));
            continue;
        }
        // Text and values grow side by side from here; a column added to one needs its value at
        // the same position in the other.
        QString sql = QStringLiteral(" update aAuditor set In_Date=?,Invoice_No=?,In_Num=?,Unit_Price=?");
        QVariantList v{d.inDate, sqlText(d.invoiceNo), qty, sqlNum(l.text(LineRole::UnitPrice))};
        if (d.priceAdjust) {
            // The price before the first adjustment stays.
            sql += QStringLiteral(",OldIn_Price=coalesce(nullif(OldIn_Price,0),?),Head_No=?");
            // Head_No is the document's own number with TJ in front: RK001 would give TJRK001.
            v << sqlNum(l.text(LineRole::OldPrice)) << QStringLiteral("TJ") + no;
        }
        sql += QStringLiteral(
            ",Pre_RetailPrice=?,Pre_JobPrice=?,Batch_No=?,Valid_Date=?,Create_Date=?,Face_Quali=?,Chk_Conclu=?,"
            "Row_Remark=?,Tax_Rate=?,UnitPrice_Tax=?,sPay_EndDays=?,ShouldPay_Date=?,ChangePrice_No='',Supplier_Com=?,"
            "In_Name=?,Chk_Man=?,Keep_Man=?,Acc_Man=?,Buy_Man=?,StorePos_ID=?,AmtMode_ID=?,InRemark=?,Audit_Man=?,"
            "Audit_Date=?,Audit_State=?  where List_No=? and InWare_No=? and ComUnit_ID=? ");
        // Follows the column order of the text just added. The last three values pick out the row
        // by List_No, document number and unit.
        v << sqlNum(l.text(LineRole::PreRetailPrice)) << sqlNum(l.text(LineRole::PreJobPrice)) << sqlText(l.text(LineRole::BatchNo))
          << sqlText(l.text(LineRole::ValidDate)) << sqlDate(l.text(LineRole::CreateDate)) << sqlText(l.text(LineRole::FaceQuali))
          << sqlText(l.text(LineRole::ChkConclu)) << sqlText(l.text(LineRole::RowRemark)) << sqlNum(l.text(LineRole::TaxRate)) << sqlPriceTax(l)
          << sqlInt(d.payEndDays) << sqlDate(d.shouldPayDate) << d.supplierId.trimmed() << sqlText(d.inName)
          << sqlText(d.chkMan) << sqlText(d.keepMan) << sqlText(d.accMan) << sqlText(d.buyMan)
          << sqlInt(l.text(LineRole::StoreId)) << sqlInt(d.amtModeId) << sqlText(d.inRemark) << sqlText(d.auditMan) << auditDate
          << audit << sqlInt(listNo) << no << d.unit;
        b.add(sql, v);
        // The outgoing rows drawn from this lot take its corrected price and batch data.
        b.add(QStringLiteral(" update aOutMemo set Unit_Price=?,Batch_No=?,Valid_Date=?,Create_Date=?,Face_Quali=?,"
                             "Supplier_Com=? where ComUnit_ID=? and OutList_No=? and OutInWare_No=? and Material_ID=? "),
              {sqlNum(l.text(LineRole::UnitPrice)), sqlText(l.text(LineRole::BatchNo)), sqlText(l.text(LineRole::ValidDate)),
               sqlDate(l.text(LineRole::CreateDate)), sqlText(l.text(LineRole::FaceQuali)), d.supplierId.trimmed(), d.unit, sqlInt(listNo),
               no, goods});
        // Books only the change. With quantities negative, going from -5 to -8 gives -5-(-8) = 3
        // more returned, and going from -5 to -3 gives -2, which lowers the counter.
        if (d.isReturn())
            addBackNum(b, d, l, l.num(LineRole::OldNum) - qty);
    }
    // Comes last, with the audit letter passed on so that SQL Server creates the payable only when
    // the rules in addMsPayable allow it.
    core::ForDialect(&addReopenTotalsFb, &addReopenTotalsMs)(b, d, letter, payable, paid, no);
    return b;
}

SaveBatch StockInSeedBatch(const StockInDraft& d, const QSet<QString>* only)
{
    SaveBatch b;
    // Tracked separately, because one line may supply the price and a later line of the same goods
    // the shelf life.
    QHash<QString, bool> priced, aged;
    // Shelf life is learnt only if validity dates are switched on and the production date column
    // is visible; dates in a hidden column are not used.
    const bool learnAge = sqlYes(SysPara.ViewValid_Date) && d.shown(LineRole::CreateDate);
    for (const shared::DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        const QString goods = l.text(LineRole::GoodsId).trimmed();
        // A null pointer means the caller does not know which goods lack values: all are tried,
        // and the conditions in the updates protect those already set. An empty set, by contrast,
        // skips every goods item.
        if (only && !only->contains(goods))
            continue;
        const double price = l.num(LineRole::UnitPrice);
        // A goods item's first priced line sets what is still unset; later lines would find it set.
        if (price > 0 && !priced.contains(goods)) {
            priced.insert(goods, true);
            // %1 is replaced in all three places by the column name. Each column has its own
            // update and condition, so a goods item with a cost price but no lowest price still
            // gets the latter.
            for (const char* col : {"Cost_Price", "First_Price", "Lowest_Amt"})
                b.add(QStringLiteral(" update aMaterial set %1 = ? where Material_ID =? and ((%1=0) or (%1 is NULL))")
                          .arg(QLatin1String(col)),
                      {price, goods});
        }
        const QString made = l.text(LineRole::CreateDate).trimmed();
        const QString until = l.text(LineRole::ValidDate).trimmed();
        // The valid-until text has to be the eight-digit form, as it is parsed with yyyyMMdd
        // below.
        if (learnAge && !aged.contains(goods) && !made.isEmpty() && until.size() == 8) {
            const QVariant from = sqlDate(made);
            const int months = StockInMonthsBetween(from.toDate(), QDate::fromString(until, QStringLiteral("yyyyMMdd")));
            // A production date of 1900-01-01 means blank and would otherwise yield more than a
            // century of shelf life. The goods item is marked as done only after passing this
            // test, so a later line with usable dates still gets its turn.
            if (from.toDate() != QDate(1900, 1, 1) && months > 0) {
                aged.insert(goods, true);
                b.add(QStringLiteral(" update aMaterial set Valid_Year = ? where Material_ID =? and ((Valid_Year=0) or "
                                     "(Valid_Year is NULL))"),
                      {months, goods});
            }
        }
    }
    // Empty when no line had anything to teach; the caller tests for that and then opens no
    // transaction.
    return b;
}

} // namespace purchasing
