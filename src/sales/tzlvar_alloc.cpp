/*
 * Decides which stock lots a sales-out line draws on and writes the T-SQL that books it. Probes
 * read the lots first; from their answers the code picks either a cursor that draws the oldest
 * lots first when the batch runs, or plain statements on one known lot. The resulting text charges
 * aAuditor, writes aOutMemo rows, or both, depending on the audit state. It is only built here:
 * the caller's batch must start with the shared declarations and must itself declare and set
 * @NewNo, the document number. Numbers pass through sqlNumber so that the text and the program
 * agree on their value.
 */
#include "sales/tzlvar_alloc.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

#include "core/dbtransaction.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace sales {

namespace {

// Text values of the line and of the lots enter the SQL through this quoting. LotSource members
// are already finished SQL, either a literal or a variable name, and must not be quoted again.
QString allocQ(const QString& v) { return quoteSqlLiteral(v, false); }

// Where a lot's columns come from in an allocation row: the cursor's variables or one lot's values.
struct LotSource {
    // Both builders below fill this by position, and all members are strings, so a changed order
    // would swap columns without a compile error.
    QString listNo, inWareNo, inDate, qty, iBill, unitPrice, batchNo, validDate, createDate, faceQuali, supplierCom;
};

LotSource cursorSource(const AllocLine& l, bool byBatch, const QString& qty)
{
    // By batch, the batch number and creation date come from the line rather than from the lot, so
    // the row shows what was entered.
    return {QStringLiteral("@FList_No"), QStringLiteral("@FInWare_No"), QStringLiteral("@In_Date"), qty,
            QStringLiteral("@iBillType_ID"), QStringLiteral("@Unit_Price"),
            byBatch ? allocQ(l.batchNo) : QStringLiteral("@Batch_No"), QStringLiteral("@Valid_Date"),
            byBatch ? allocQ(l.createDate) : QStringLiteral("@Create_Date"), QStringLiteral("@Face_Quali"),
            QStringLiteral("@Supplier_Com")};
}

LotSource lotSource(const AllocLine& l, bool byBatch, const StockLot& lot, double qty)
{
    return {allocQ(lot.listNo), allocQ(lot.inWareNo), allocQ(lot.inDate), sqlNumber(qty), allocQ(lot.iBillType),
            allocQ(lot.unitPrice), allocQ(byBatch ? l.batchNo : lot.batchNo), allocQ(lot.validDate),
            allocQ(byBatch ? l.createDate : lot.createDate), allocQ(lot.faceQuali), allocQ(lot.supplierCom)};
}

QString unitCond(const AllocLine& l) { return QStringLiteral(" and ComUnit_ID=") + allocQ(l.unit); }
QString batchCond(const AllocLine& l, bool byBatch)
{
    // Starts with "and", so it can only follow an existing condition; without batches it adds
    // nothing.
    return byBatch ? QStringLiteral(" and Batch_No=") + allocQ(l.batchNo) + QLatin1Char(' ') : QString();
}

// Row numbering and the insert of one allocation row.
QString allocRowInsert(const AllocLine& l, const LotSource& s, bool byBatch)
{
    // RowNo counts within the document, Order_ID across the whole unit. max() over no rows is
    // NULL, and NULL+1 stays NULL, hence the reset to 1: a document with rows 1 to 3 gets 4, a new
    // one gets 1. Both are computed right before the insert, so several rows in one batch number
    // on correctly.
    const QString u = allocQ(l.unit);
    QString t = QStringLiteral(" select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID=") + u
                + QStringLiteral(" and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1 ")
                + QStringLiteral(" select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID=") + u
                + QStringLiteral("  if (@List_No is NULL) select @List_No=1 ")
                + QStringLiteral(" insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,"
                                 "Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,"
                                 "Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,"
                                 "Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,")
                + (byBatch ? QString() : QStringLiteral("OBat_No,"))
                + QStringLiteral("Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,"
                                 "Face_Quali,Supplier_Com) values(");
    // The values must follow the column list above one for one. OShould_Amt and OReal_Amt start at
    // 0.
    QStringList v{u, s.listNo, s.inWareNo, s.inDate, allocQ(l.goods), allocQ(l.invoiceNo), QStringLiteral("@List_No"),
                  s.qty, allocQ(l.date), QStringLiteral("@NewNo"), allocQ(l.outRemark), sqlNumber(l.price),
                  allocQ(l.clientTypeId), allocQ(l.clientId2), sqlNumber(l.retailPrice), sqlNumber(l.agio),
                  allocQ(l.inputMan), allocQ(l.outName), allocQ(l.store), QStringLiteral("@RowNo"),
                  allocQ(l.inputDate), QString::number(l.inputTime), allocQ(l.rowRemark), QStringLiteral("0"),
                  QStringLiteral("0"), sqlNumber(l.tax)};
    // OBat_No stands between Out_Tax and Protect_Month in the column list, so its value has to be
    // added exactly here and under the same condition.
    if (!byBatch)
        v << allocQ(l.oBatNo);
    v << sqlNumber(l.protectMonth) << sqlNumber(l.scoreAmt) << s.iBill << s.unitPrice << s.batchNo << s.validDate
      << s.createDate << s.faceQuali << s.supplierCom;
    return t + v.join(QLatin1Char(',')) + QStringLiteral(") ");
}

// Charges (or, with a negative quantity text, gives back to) one known lot.
QString chargeLot(const AllocLine& l, bool byBatch, const StockLot& lot, double qty)
{
    // A quantity of -2 gives "Out_Num + -2", which lowers the drawn amount and so returns stock to
    // the lot. The lot is found by List_No, InWare_No and unit, by batch also by batch number.
    return QStringLiteral(" update aAuditor set Out_Num = Out_Num + ") + sqlNumber(qty) + QStringLiteral(",Out_Date=")
           + allocQ(l.date) + QStringLiteral(" where List_No = ") + allocQ(lot.listNo) + QStringLiteral(" and InWare_No=")
           + allocQ(lot.inWareNo) + unitCond(l) + QLatin1Char(' ') + batchCond(l, byBatch);
}

QString chargeCursorLot(const AllocLine& l, bool byBatch, const QString& qtyVar)
{
    // Reads the lot from @FList_No and @FInWare_No, so it may only stand where a fetch or the
    // fallback select has set them.
    return QStringLiteral("  update aAuditor set Out_Num = Out_Num+") + qtyVar + QStringLiteral(" ,Out_Date=")
           + allocQ(l.date) + QStringLiteral(" where List_No =@FList_No and InWare_No=@FInWare_No") + unitCond(l)
           + QStringLiteral("  ") + batchCond(l, byBatch);
}

QString lotFilter(const AllocLine& l, bool byBatch, bool audited)
{
    // The probes and the cursor share this filter; if they differed, the batch could draw on lots
    // the probe had not considered.
    return QStringLiteral(" WHERE Material_ID = ") + allocQ(l.goods) + QStringLiteral(" and StorePos_ID=") + allocQ(l.store)
           + unitCond(l) + batchCond(l, byBatch) + (audited ? QStringLiteral(" and Audit_State='V' ") : QString());
}

// The line's values set again on the newest row of this lot in the document.
QString lineValueSets(const AllocLine& l, bool byBatch, bool withInputMan)
{
    // Builds a SET list without leading or trailing comma; callers put PerOut_Num and its comma in
    // front when the quantity changes too.
    QString t = QStringLiteral("PerOut_Date=") + allocQ(l.date) + QStringLiteral(",Out_UnitPrice=") + sqlNumber(l.price)
                + QStringLiteral(",ClientType_ID=") + allocQ(l.clientTypeId) + QStringLiteral(",Client_ID2=")
                + allocQ(l.clientId2) + QStringLiteral(",OutRemark=") + allocQ(l.outRemark) + QStringLiteral(",Out_Tax=")
                + sqlNumber(l.tax) + QStringLiteral(",Retail_Price=") + sqlNumber(l.retailPrice)
                + QStringLiteral(",Out_Agio=") + sqlNumber(l.agio) + QStringLiteral(",Row_Remark=") + allocQ(l.rowRemark);
    if (!byBatch)
        t += QStringLiteral(",OBat_No=") + allocQ(l.oBatNo);
    // Left out when a saved line grows, so the row keeps the person who first entered it.
    if (withInputMan)
        t += QStringLiteral(",Input_Man=") + allocQ(l.inputMan);
    t += QStringLiteral(",Out_Name=") + allocQ(l.outName) + QStringLiteral(",Protect_Month=") + sqlNumber(l.protectMonth)
         + QStringLiteral(",Score_Amt=") + sqlNumber(l.scoreAmt) + QStringLiteral(",Invoice_No=") + allocQ(l.invoiceNo);
    return t;
}

// A new line inserts rows and charges stock unless it awaits audit; a growing line turns parts off
// according to its audit state.
struct CursorShape {
    bool charge = true;       // statements on aAuditor
    bool insertRows = true;   // allocation rows inserted, PerOut_Num raised
    bool withInputMan = true; // the remainder sets Input_Man again
};

// Step 1: the cursor over the lots with stock, the guard for a line that finds none when the batch
// runs, and the remainder charged to the last lot drawn.
QString cursorText(const AllocLine& l, bool byBatch, double qty, const CursorShape& shape)
{
    // Used by both fetches. Its order must match the cursor's select list, as FETCH assigns by
    // position.
    const QString vars = QStringLiteral(" INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,"
                                        "@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com");
    // Audited lots are demanded only for batch lines; without batches needInAudit has no effect.
    const bool audited = byBatch && l.needInAudit;
    // The lot variables are cleared first because a batch may hold several lines and the previous
    // one leaves its lot in them; NULL afterwards means that the cursor fetched nothing. Lots come
    // oldest first, each giving the smaller of its free stock and the open quantity. With 3 and 5
    // free, a line of 4 takes 3 and 1.
    QString t = QStringLiteral(" select @SumOut_Num = ") + sqlNumber(qty)
                + QStringLiteral(" select @FList_No=NULL,@FInWare_No=NULL ")
                + QStringLiteral(" DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,"
                                 "List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,"
                                 "Supplier_Com from aAuditor")
                + lotFilter(l, byBatch, audited) + QStringLiteral(" and (In_Num-Back_Num) > Out_Num")
                + QStringLiteral(" order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor") + vars
                + QStringLiteral(" WHILE @@FETCH_STATUS = 0 BEGIN  if (@Remain_Num > 0) and (@SumOut_Num > 0) begin ")
                + QStringLiteral("   if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num ");
    if (shape.charge)
        t += chargeCursorLot(l, byBatch, QStringLiteral("@CurOut_Num"));
    if (shape.insertRows)
        t += allocRowInsert(l, cursorSource(l, byBatch, QStringLiteral("@CurOut_Num")), byBatch);
    // Break leaves the loop before the next fetch, so the variables still name the last lot drawn.
    // Closing and deallocating follow on both ways out, which lets the next line declare the same
    // cursor name again.
    t += QStringLiteral(" select @SumOut_Num = @SumOut_Num - @CurOut_Num   if (@SumOut_Num = 0) Break  end ")
         + QStringLiteral("  FETCH NEXT FROM C_aAuditor") + vars + QStringLiteral(" END CLOSE C_aAuditor DEALLOCATE C_aAuditor ");
    // No lot with stock when the batch runs (other saves took it since the probe): the newest lot
    // of the goods in the store takes the line; without any lot the batch stops.
    t += QStringLiteral(" if (@FList_No is NULL) begin select top 1 @FList_No=List_No,@FInWare_No=InWare_No,@In_Date=In_Date,"
                        "@iBillType_ID=iBillType_ID,@Unit_Price=Unit_Price,@Batch_No=Batch_No,@Valid_Date=Valid_Date,"
                        "@Create_Date=Create_Date,@Face_Quali=Face_Quali,@Supplier_Com=Supplier_Com from aAuditor")
         + lotFilter(l, byBatch, false) + QStringLiteral(" order by In_Date desc,List_No desc ")
         + QStringLiteral(" if (@FList_No is NULL) raiserror(N") + allocQ(QStringLiteral("出库找不到库存批次（商品：") + l.goods
                                                                         + QStringLiteral("），单据未保存"))
         + QStringLiteral(", 16, 1) else begin select @CurOut_Num=@SumOut_Num ");
    // Nothing was drawn on this path, so the chosen lot takes the whole quantity, even beyond its
    // stock. @SumOut_Num is then set to 0 to keep the remainder step below from booking it twice.
    if (shape.charge)
        t += chargeCursorLot(l, byBatch, QStringLiteral("@CurOut_Num"));
    if (shape.insertRows)
        t += allocRowInsert(l, cursorSource(l, byBatch, QStringLiteral("@CurOut_Num")), byBatch);
    t += QStringLiteral(" select @SumOut_Num=0 end end ");
    // Reached when the lots ran out. A failed fetch leaves the variables at the last row, so the
    // rest goes to that lot: with 3 and 5 free, a line of 10 draws 3 and 5, then 2 more, leaving
    // the second lot at -2 and its row at 7.
    t += QStringLiteral(" if (@SumOut_Num > 0) begin ");
    if (shape.charge)
        t += chargeCursorLot(l, byBatch, QStringLiteral("@SumOut_Num"));
    const QString g = allocQ(l.goods);
    // The document may hold several rows on the same goods and lot; the highest Order_ID picks the
    // one this line has just written. Without insertRows the quantity stays and the line's other
    // values are still set.
    t += QStringLiteral(" update aOutMemo  set ")
         + (shape.insertRows ? QStringLiteral("PerOut_Num=PerOut_Num+@SumOut_Num,") : QString())
         + lineValueSets(l, byBatch, shape.withInputMan) + QStringLiteral(" where Material_ID = ") + g
         + QStringLiteral(" and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No") + unitCond(l)
         + QStringLiteral("  and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = ") + g
         + QStringLiteral(" and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo") + unitCond(l)
         + QStringLiteral(" ) end ");
    return t;
}

// The lots read again after a system lot was made; false when none can be had.
bool lotsOrSystemLot(const AllocLine& l, LotProbes& probes, bool byBatch, QList<StockLot>& all, QString& why)
{
    // Looks at lots with or without stock and whatever their audit state, so a system lot is made
    // only if the goods have no lot at all in this store.
    const std::optional<QList<StockLot>> any = probes.lots(l, false, byBatch, false);
    if (!any)
        return false;
    all = *any;
    if (!all.isEmpty())
        return true;
    // The save stops when no lot can be made: a row must name the lot it draws on.
    if (!probes.addSystemLot(l, byBatch))
        return false;
    // The new lot is stored with Audit_State 'V' and therefore also passes the audited filter.
    const std::optional<QList<StockLot>> again = probes.lots(l, false, byBatch, byBatch && l.needInAudit);
    if (!again)
        return false;
    all = *again;
    if (all.isEmpty()) {
        // Filled only when the reads worked but found no lot. A failed probe returns false with an
        // empty reason.
        why = QStringLiteral("出库找不到库存批次，也无法生成系统批次（商品：") + l.goods + QStringLiteral("，仓库：") + l.store
              + QStringLiteral("），单据未保存");
        return false;
    }
    return true;
}

// Steps 1-6: a new line.
bool allocateNewLine(const AllocLine& l, LotProbes& probes, bool byBatch, QString& text, QString& why)
{
    text.clear();
    why.clear();
    // A line awaiting audit still gets its rows, and with them its lots, but the lots' Out_Num is
    // not touched.
    const bool charge = !l.needAudit;
    const bool audited = byBatch && l.needInAudit;
    const std::optional<QList<StockLot>> withStock = probes.lots(l, true, byBatch, audited);
    if (!withStock)
        return false;
    // Only this case needs the cursor, as a positive quantity may spread over several lots.
    if (l.qty > 0 && !withStock->isEmpty()) {
        text = cursorText(l, byBatch, l.qty, {charge, true, true});
        return true;
    }
    StockLot lot;
    if (l.qty <= 0 && !withStock->isEmpty()) {
        // A zero or negative quantity is never split. The oldest lot with stock takes it whole: -2
        // writes a row of -2 and, when charging, lowers that lot's Out_Num by 2.
        lot = withStock->first();
    } else {
        QList<StockLot> all;
        if (!lotsOrSystemLot(l, probes, byBatch, all, why))
            return false;
        // The list is sorted by date and cannot be empty here, so this is the newest lot, or the
        // system lot just made. It carries the full quantity and may go below zero.
        lot = all.last();
    }
    text = allocRowInsert(l, lotSource(l, byBatch, lot, l.qty), byBatch);
    if (charge)
        text += chargeLot(l, byBatch, lot, l.qty);
    return true;
}

// Steps 7-8: a saved line whose quantity grew by line.qty.
bool allocateGrowth(const AllocLine& l, LotProbes& probes, bool byBatch, QString& text, QString& why)
{
    text.clear();
    why.clear();
    // Three cases follow. Without audit, both the lot and the row's quantity change. With audit
    // and a state other than 'V', only the rows change. With 'V', only the lots are charged and
    // PerOut_Num is left alone.
    const QChar state = l.needAudit ? l.auditState : QLatin1Char('I');
    const bool charge = !l.needAudit || state == QLatin1Char('V');
    const bool perOut = state != QLatin1Char('V');
    const bool audited = byBatch && l.needInAudit;
    const std::optional<double> ownLot = probes.lotRemain(l, byBatch, audited);
    if (!ownLot)
        return false;
    const std::optional<double> onHand = probes.stockNum(l, byBatch);
    if (!onHand)
        return false;
    // h is what the line's own lot has left, g the stock of the goods in the store, so g - h is
    // what the other lots hold.
    const double h = *ownLot;
    const double g = *onHand;
    StockLot own;
    own.listNo = l.listNo;
    own.inWareNo = l.inWareNo;
    // Books d on the lot and row the line already has, instead of adding a row. The row is found
    // by Order_ID together with its lot, goods, unit and document, and takes over the line's
    // current values as well.
    auto ownTakes = [&](double d) {
        QString t;
        if (charge)
            t += chargeLot(l, byBatch, own, d);
        t += QStringLiteral(" update aOutMemo  set ")
             + (perOut ? QStringLiteral("PerOut_Num=PerOut_Num+") + sqlNumber(d) + QLatin1Char(',') : QString())
             + lineValueSets(l, byBatch, false) + QStringLiteral("  where Material_ID = ") + allocQ(l.goods)
             + QStringLiteral(" and Order_ID =") + allocQ(l.orderId) + QStringLiteral(" and outList_No=") + allocQ(l.listNo)
             + QStringLiteral(" and OutInWare_No=") + allocQ(l.inWareNo) + QStringLiteral(" and OutBase_No=@NewNo")
             + unitCond(l) + QLatin1Char(' ');
        return t;
    };
    double d = l.qty;
    // The own lot covers the growth: with 5 left and a growth of 3, one update is enough.
    if (h > 0 && d <= h) {
        text = ownTakes(d);
        return true;
    }
    // The own lot is emptied first and the rest looks for other lots: with 3 left and a growth of
    // 5, it takes 3 and d becomes 2.
    if (h > 0) {
        text = ownTakes(h);
        d -= h;
    } else if (g - h <= 0) {
        // Neither the own lot nor the others have anything, for example h = -2 and g = -2. The own
        // lot goes further below zero rather than spreading the shortage over new rows.
        text = ownTakes(d);
        return true;
    }
    // The text built so far has not run, so this probe can still count what the own lot is about
    // to give. If that was the last stock and the line charges lots, the cursor finds none at run
    // time and the fallback in cursorText takes over.
    const std::optional<QList<StockLot>> withStock = probes.lots(l, true, byBatch, audited);
    if (!withStock)
        return false;
    if (!withStock->isEmpty()) {
        // Appended, not assigned: the own lot's statements may already stand in text and must run
        // before the cursor reads the remaining stock.
        text += cursorText(l, byBatch, d, {charge, perOut, false});
        return true;
    }
    // No lot has stock, so the newest one takes the rest. Unlike a new line, a growing line does
    // not make a system lot and fails if there is none.
    const std::optional<QList<StockLot>> all = probes.lots(l, false, byBatch, audited);
    if (!all)
        return false;
    if (all->isEmpty()) {
        why = QStringLiteral("出库找不到库存批次（商品：") + l.goods + QStringLiteral("，仓库：") + l.store
              + QStringLiteral("），单据未保存");
        return false;
    }
    const StockLot& lot = all->last();
    if (charge)
        text += chargeLot(l, byBatch, lot, d);
    if (perOut)
        text += allocRowInsert(l, lotSource(l, byBatch, lot, d), byBatch);
    return true;
}

QString lotsSql(const AllocLine& l, bool withStock, bool byBatch, bool auditedOnly)
{
    // DbLotProbes::lots reads these columns by position. The sort order also carries meaning:
    // callers take first() as the oldest lot and last() as the newest.
    return QStringLiteral(" select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,"
                          "Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor ")
           + lotFilter(l, byBatch, auditedOnly)
           + (withStock ? QStringLiteral(" and (In_Num-Back_Num) > Out_Num") : QString())
           + QStringLiteral(" order by In_Date,List_No ");
}

// v as a decimal of at most six places and fifteen digits that reads back as v exactly: its digits
// and places (the fewest). Such a decimal is the one the general 15-digit form gives, as any
// decimal of fifteen significant digits survives the way to a double and back.
bool shortDecimal(double v, qint64& digits, int& places)
{
    // Tries one place more each time and stops at the first decimal that divides back to v. For
    // 1.25, one place rounds 12.5 to 13 and gives 1.3, which fails; two places give 125 and match.
    // The negated comparison also turns away NaN.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    for (places = 1; places <= 6; ++places) {
        const double scaled = v * kPow10[places];
        if (!(std::abs(scaled) < 1e15))
            return false;
        digits = std::llround(scaled);
        if (double(digits) / kPow10[places] == v)
            return true;
    }
    return false;
}

// The bound keeps the value well inside qint64, so the conversion in sqlNumber is exact.
bool wholeNumber(double v) { return std::abs(v) < 1e15 && v == std::trunc(v); }

}  // namespace

QString sqlNumber(double v)
{
    // Infinity and NaN have no SQL literal and are written as 0.
    if (!std::isfinite(v))
        return QStringLiteral("0");
    // Whole numbers below 10^15 read the same in the general form (quantities and most prices).
    if (wholeNumber(v))
        return QString::number(qint64(v));
    // Prices, rates and amounts of a few places, without the general formatter.
    qint64 digits = 0;
    int places = 0;
    if (shortDecimal(v, digits, places)) {
        // The sign is taken off first so that padding zeros land behind it. For -0.05, digits is
        // -5 with two places: "5" becomes "005", then "0.05", then "-0.05".
        QString s = QString::number(std::abs(digits));
        if (s.size() <= places)
            s.prepend(QString(places + 1 - s.size(), QLatin1Char('0')));
        s.insert(s.size() - places, QLatin1Char('.'));
        if (digits < 0)
            s.prepend(QLatin1Char('-'));
        return s;
    }
    // Handles the rest, such as 1.0/3, cut to fifteen digits. Exponent forms are rewritten as
    // plain decimals: 1e-07 becomes 0.000000100000000 and, trimmed, 0.0000001. Zeros are stripped
    // only behind a decimal point, as otherwise 100 would shrink to 1.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(v, 'f', 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    // A tiny negative value can round to zero and lose its digits but keep its sign.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

double sqlNumberValue(double v)
{
    // Gives the number that the text of sqlNumber stands for, so a calculation here can match the
    // stored value. It has to follow the same cases as that function.
    if (!std::isfinite(v))
        return 0;
    qint64 digits = 0;
    int places = 0;
    if (wholeNumber(v) || shortDecimal(v, digits, places))
        return v + 0.0;  // -0 is written "0"
    // Here the text really differs from v: 1.0/3 comes back as 0.333333333333333.
    return sqlNumber(v).toDouble();
}

QString allocationDeclarations()
{
    // Belongs once at the head of the batch, ahead of the lines' texts, because T-SQL refuses a
    // second declaration of the same variable. @NewNo is not among them.
    return QStringLiteral(" declare @RowNo int,@List_No int,@List_No2 int, "
                          " @Remain_Num float,@In_Date datetime,@FList_No int,@FInWare_No varchar(15),"
                          "@iBillType_ID int,@Unit_Price float,@Batch_No varchar(15),@Valid_Date varchar(20),"
                          "@Create_Date datetime,@Face_Quali varchar(20),@Supplier_Com varchar(12),"
                          "@CurOut_Num float,@SumOut_Num float ");
}

QString AddSystemLotSql(const AllocLine& l, bool byBatch)
{
    // Makes a lot with In_Num 0, so it adds no stock; charging 4 to it leaves -4. The text
    // declares its own @List_No and so cannot share a batch with allocationDeclarations(). The
    // lot's InWare_No is @NewNo, here the number from the numbering text in front and not a sales
    // document's.
    const QString u = allocQ(l.unit);
    const QString inDate = byBatch ? l.logDate : l.inputDate;
    return TDBVarNumbering::NewInNoSql(l.unit, false, QDate::fromString(l.date, Qt::ISODate))
           + QStringLiteral("declare @List_No int select @List_No=max(List_No)+1 from aAuditor where ComUnit_ID=") + u
           + QStringLiteral("  if (@List_No is NULL) select @List_No=1 ")
           + QStringLiteral(" insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,InWare_No,In_Num,Unit_Price,"
                            "Out_Num,Input_Date,StorePos_ID,iBillType_ID,Invoice_No,aOrder_ID,AmtMode_ID,Supplier_Com,"
                            "Audit_State,Pre_RetailPrice,Pre_JobPrice,Tax_Rate,UnitPrice_Tax,sPay_EndDays,Should_Amt,"
                            "Real_Amt,Input_Time,iBizType_ID,Back_Num,Batch_No")
           + (byBatch ? QStringLiteral(",Create_Date") : QString()) + QStringLiteral(") values(") + u
           + QStringLiteral(",@List_No,") + allocQ(inDate) + QLatin1Char(',') + allocQ(l.goods)
           + QStringLiteral(",@NewNo,0,0,0,") + allocQ(l.inputDate) + QLatin1Char(',') + allocQ(l.store)
           + QStringLiteral(",'7','',1,1,'','V',0,0,0,0,0,0,0,") + QString::number(l.inputTime) + QStringLiteral(",1,0,")
           + allocQ(byBatch ? l.batchNo : l.defBatchNo)
           + (byBatch ? QLatin1Char(',') + allocQ(l.createDate) : QString()) + QStringLiteral(") ");
}

// For goods kept without batches: lots are chosen whatever their batch number. On false, text must
// be thrown away; why is empty if a probe failed.
bool AllocateStockOut(const AllocLine& line, LotProbes& probes, QString& text, QString& why)
{
    return allocateNewLine(line, probes, false, text, why);
}

bool AllocateBatchOut(const AllocLine& line, LotProbes& probes, QString& text, QString& why)
{
    return allocateNewLine(line, probes, true, text, why);
}

// line.qty is the increase, not the new total, and listNo, inWareNo and orderId must name the
// saved row. On false, text may already hold the own lot's part and must not be run.
bool AllocateStockOutChange(const AllocLine& line, LotProbes& probes, QString& text, QString& why)
{
    return allocateGrowth(line, probes, false, text, why);
}

bool AllocateBatchOutChange(const AllocLine& line, LotProbes& probes, QString& text, QString& why)
{
    return allocateGrowth(line, probes, true, text, why);
}

std::optional<QList<StockLot>> DbLotProbes::lots(const AllocLine& line, bool withStock, bool byBatch, bool auditedOnly)
{
    // A failed query returns nullopt, an empty list means that no lot fits. Callers depend on the
    // difference, since an empty list can lead to a new system lot.
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, lotsSql(line, withStock, byBatch, auditedOnly)))
        return std::nullopt;
    QList<StockLot> out;
    while (q.next()) {
        StockLot s;
        s.remain = q.value(0).toDouble();
        s.inDate = sqlFieldText(q.value(1));
        s.listNo = sqlFieldText(q.value(2));
        s.inWareNo = sqlFieldText(q.value(3)).trimmed();
        s.iBillType = sqlFieldText(q.value(4));
        s.unitPrice = sqlFieldText(q.value(5));
        s.batchNo = sqlFieldText(q.value(6)).trimmed();
        s.validDate = sqlFieldText(q.value(7)).trimmed();
        s.createDate = sqlFieldText(q.value(8));
        s.faceQuali = sqlFieldText(q.value(9)).trimmed();
        s.supplierCom = sqlFieldText(q.value(10)).trimmed();
        out << s;
    }
    q.finish();
    return out;
}

bool DbLotProbes::addSystemLot(const AllocLine& line, bool byBatch)
{
    // Runs at once, while the allocation text is still being built, so that the second probe can
    // find the lot.
    return TMVarsSql::ExecSqlTran(AddSystemLotSql(line, byBatch));
}

std::optional<double> DbLotProbes::lotRemain(const AllocLine& line, bool byBatch, bool auditedOnly)
{
    // Looks at the line's own lot alone. The result is negative once more was drawn than came in,
    // which allocateGrowth treats like an empty lot.
    QString v;
    if (!TMVarsSql::GetSqlValue(QStringLiteral(" select In_Num-Out_Num from aAuditor  where Material_ID = ") + allocQ(line.goods)
                                    + unitCond(line) + QStringLiteral("  and List_No=") + allocQ(line.listNo)
                                    + QStringLiteral(" and InWare_No=") + allocQ(line.inWareNo) + batchCond(line, byBatch)
                                    + (auditedOnly ? QStringLiteral(" and Audit_State='V' ") : QString()),
                                v))
        return std::nullopt;
    return TMVarsFormat::SafeStrToFloat(v);
}

std::optional<double> DbLotProbes::stockNum(const AllocLine& line, bool byBatch)
{
    // Counts the goods in the store across lots, by batch within that batch, so that
    // allocateGrowth can subtract the own lot from it.
    const std::optional<QString> n = byBatch ? TDBVarStock::GetBatchStockNum(line.goods, line.store, line.batchNo)
                                             : TDBVarStock::GetStockNum(line.goods, line.store);
    if (!n)
        return std::nullopt;
    return TMVarsFormat::SafeStrToFloat(*n);
}

std::optional<QStringList> DbLotProbes::clientSnapshot(const QString& unit, const QString& client)
{
    // The result is read by position, so the loop's 10 must match the select list. The left join
    // keeps a customer whose city has no match.
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select a.Client_Name,a.Leaguer_Card,a.Client_Property,a.Post_Addr,a.IDcard,a.Sex,"
                                              "a.Tel,a.Mobile,a.linkMan_Name,gc.City_Name from aClient a left join cCity gc on "
                                              "a.City_ID = gc.City_ID where a.Client_ID=")
                                   + allocQ(client) + QStringLiteral(" and a.ComUnit_ID=") + allocQ(unit) + QLatin1Char(' ')))
        return std::nullopt;
    // An unknown customer gives the same nullopt as a failed query.
    if (!q.next())
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < 10; ++i)
        out << sqlFieldText(q.value(i)).trimmed();
    q.finish();
    return out;
}

}  // namespace sales
