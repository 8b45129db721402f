/*
 * Brings the recorded stock of a stocktake sheet into line with the counted quantities by
 * generating lot rows. A run reads the lots of the sheet's goods into memory and walks the lines
 * in order: a surplus becomes one stock-in row, a shortage becomes return rows with negative
 * quantities. The statements gather in a SaveBatch while the lots in memory change in step, so
 * later lines see what earlier ones posted. For a sheet, the rows and its saving share one
 * SaveScope run; the preview takes the same path without executing its batch. A stale book or an
 * overlong remark refuses the run.
 */
#include "inventory/equalise.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "inventory/stocktakesave.h"

namespace inventory {

namespace {

// Quantities left below this are rounding noise.
constexpr double kNoise = 1e-9;

// Lots are read through the goods index, this many codes a statement (a list of many codes costs
// far more per code); a sheet of more than kGoodsByIndex goods reads the unit's lots in one pass.
constexpr int kGoodsPerRead = 20;
// At the limit, 1000 goods take 50 statements of 20 codes; 1001 goods take the single pass.
constexpr int kGoodsByIndex = 1000;

// The order is fixed: lotFromRow reads these columns by position, 0 to 29, and EqualiseLots::Read
// filters on position 2, the goods code. A new column belongs at the end, with its own line in
// lotFromRow.
const QString kLotColumns = QStringLiteral(
    "List_No,InWare_No,Material_ID,StorePos_ID,Batch_No,In_Date,In_Num,Out_Num,Back_Num,Audit_State,"
    "Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,Supplier_Com,In_Name,Valid_Date,AmtMode_ID,"
    "Create_Date,Face_Quali,Chk_Conclu,Chk_Man,Keep_Man,Acc_Man,Buy_Man,Audit_Man,Audit_Date,Pre_RetailPrice,"
    "Pre_JobPrice");

// Null and blank both become an empty string. The trimming lets codes, stores and batches be
// compared with the trimmed values of the sheet.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// A null or unreadable date becomes SQLLang.EmptyDate, because the value is later passed on as a
// statement argument.
QVariant dateOrBlank(const QVariant& v)
{
    if (v.isNull() || !v.toDateTime().isValid())
        return SQLLang.EmptyDate;
    return v.toDateTime();
}

EqualiseLot lotFromRow(const QSqlQuery& q)
{
    EqualiseLot l;
    l.listNo = q.value(0).toInt();
    l.inWareNo = q.value(1).toString();  // a key column: kept as stored
    l.goods = text(q.value(2));
    l.store = text(q.value(3));
    l.batch = text(q.value(4));
    l.inDate = q.value(5).toDateTime();
    // A null quantity stays unset and is not turned into 0: stock() leaves such a lot out
    // altogether.
    if (!q.value(6).isNull())
        l.inNum = q.value(6).toDouble();
    l.outNum = number(q.value(7));
    l.backNum = number(q.value(8));
    l.auditState = text(q.value(9));
    l.unitPrice = number(q.value(10));
    l.taxRate = number(q.value(11));
    l.unitPriceTax = number(q.value(12));
    l.payEndDays = q.value(13).toInt();
    l.shouldPayDate = dateOrBlank(q.value(14));
    l.supplier = text(q.value(15));
    l.inName = text(q.value(16));
    l.validDate = text(q.value(17));
    l.amtModeId = q.value(18).toInt();
    l.createDate = dateOrBlank(q.value(19));
    l.faceQuali = text(q.value(20));
    l.chkConclu = text(q.value(21));
    l.chkMan = text(q.value(22));
    l.keepMan = text(q.value(23));
    l.accMan = text(q.value(24));
    l.buyMan = text(q.value(25));
    l.auditMan = text(q.value(26));
    l.auditDate = dateOrBlank(q.value(27));
    l.preRetailPrice = number(q.value(28));
    l.preJobPrice = number(q.value(29));
    return l;
}

// The values of a goods item without any lot.
EqualiseLot blankLot()
{
    EqualiseLot l;
    // The dates are filled in because rowValues hands them to the insert, where a default QVariant
    // would arrive as null.
    l.shouldPayDate = l.createDate = l.auditDate = SQLLang.EmptyDate;
    return l;
}

// First in first out, as P_Back_Num_U walks the lots: In_Date (none first), then List_No.
bool fifoBefore(const EqualiseLot* a, const EqualiseLot* b)
{
    // Undated lots go first, so an undated lot 7 comes before a dated lot 3. Equal dates fall back
    // to the list number, which puts rows posted in this run behind the stored lots of the same
    // day.
    if (a->inDate != b->inDate) {
        if (!a->inDate.isValid())
            return true;
        if (!b->inDate.isValid())
            return false;
        return a->inDate < b->inDate;
    }
    return a->listNo < b->listNo;
}

// Gives the fewest digits that still read back as the same double, so the remark of a return row
// holds the exact portion and not a rounded one.
QString shortest(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// Quantity text as the sheet shows a book: blank zero reads "0".
QString quantityText(double v)
{
    const QString s = TMVarsFormat::FormatNum(v);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// Both texts are parsed and formatted alike before comparing, so "5" and "5.0" are equal, and so
// are values that differ by less than FormatNum writes.
bool sameQuantity(const QString& a, const QString& b)
{
    return TMVarsFormat::FormatNum(TMVarsFormat::SafeStrToFloat(a)) == TMVarsFormat::FormatNum(TMVarsFormat::SafeStrToFloat(b));
}

QString lineBatch(const StocktakeLine& line) { return line.batch.trimmed(); }

// The 44 arguments of P_aAuditor_I for a generated row copying `src`.
QVariantList rowValues(const EqualiseContext& c, const StocktakeLine& line, const EqualiseLot& src, double inNum,
                       const QString& inRemark, const QString& rowRemark)
{
    // The batch on the line wins; a line without one takes over the batch of the lot it copies.
    // postedLot applies the same rule, and the two must stay alike or the lots in memory would
    // differ from the rows written.
    const QString batch = lineBatch(line).isEmpty() ? src.batch : lineBatch(line);
    // The values are bound by position. inNum carries the sign: positive for stock taken in,
    // negative for a return. The store goes in as a number, and toInt gives 0 for a text that is
    // not numeric.
    return {c.unit, c.inDate, QString(), line.goods.trimmed(), QString(), inNum, 0, src.unitPrice, src.taxRate,
            src.unitPriceTax, src.payEndDays, src.shouldPayDate, QString(), src.supplier, inRemark, src.inName,
            c.store.toInt(), batch, src.validDate, c.operatorName, c.inputDate, c.inputHour, src.amtModeId,
            src.createDate, src.faceQuali, src.chkConclu, QString(), 8, 1, rowRemark, src.chkMan, src.keepMan,
            src.accMan, src.buyMan, src.auditMan, src.auditDate, QStringLiteral("V"), QString(), QString(), QString(),
            c.headNo, src.preRetailPrice, src.preJobPrice, 0};
}

// The posted row as a lot, so that later lines, their books and P_Back_Num_U's marks agree.
EqualiseLot postedLot(const EqualiseContext& c, const StocktakeLine& line, const EqualiseLot& src, double inNum)
{
    // Starts from the source lot and overrides what the insert sets differently. The list number
    // copied here is replaced in EqualiseLots::add.
    EqualiseLot l = src;
    l.posted = true;
    l.goods = line.goods.trimmed();
    l.store = c.store.trimmed();
    l.batch = lineBatch(line).isEmpty() ? src.batch : lineBatch(line);
    // An invalid QTime beside a valid date means midnight.
    l.inDate = QDateTime(QDate::fromString(c.inDate, Qt::ISODate), QTime());
    l.inNum = inNum;
    l.outNum = l.backNum = 0;
    // The same state as in rowValues; with it the row also counts when stock() is limited to
    // audited lots.
    l.auditState = QStringLiteral("V");
    return l;
}

// Gives the trimmed codes without repeats, in sheet order: "A1", "A1 " and "B2" give A1 and B2.
// The filter is the one buildSheet uses, so the lots of each line it handles have been read.
QStringList goodsOf(const QList<StocktakeLine>& lines)
{
    QStringList goods;
    QSet<QString> seen;
    for (const StocktakeLine& l : lines)
        if (IsEqualisable(l) && !seen.contains(l.goods.trimmed())) {
            seen.insert(l.goods.trimmed());
            goods << l.goods.trimmed();
        }
    return goods;
}

// The sheet number: a new sheet takes its number inside the run's transaction (the numbering lock
// holds until the end), a saved one keeps its own.
bool sheetNumber(const StocktakeHeader& h, bool numberGiven, QString& no)
{
    // Mode 'E' stands for a saved sheet. For a new one, a number the caller has already given is
    // claimed as it is; otherwise the batch makes one from the sheet's date, or from the login
    // date when that is invalid, and returns it through `no`.
    no = h.no.trimmed();
    if (h.mode == QLatin1Char('E'))
        return true;
    if (numberGiven)
        return ClaimSheetNumber(h);
    SaveBatch b;
    b.addNumber(TDBVarNumbering::NewChkNoSql(h.date.isValid() ? h.date : TMVarsFormat::LogDateValue));
    return TMVarsSql::ExecSaveBatch(b, &no);
}

// A line remark holds at most this many characters.
constexpr int kLineRemarkMax = 100;

// Done means that the line's rows are in the batch and its book and remark are renewed. The other
// two refuse the line before anything of it is posted.
enum class LineRun { Done, Stale, LongRemark };

// Equalises one line into the batch: its remark and book in `line`. A stale book (the line's book
// then holds the current stock) or a remark that its entry would make too long refuses the line,
// with its message.
LineRun equaliseLine(SaveBatch& b, const EqualiseContext& c, EqualiseLots& lots, StocktakeLine& line,
                     QList<EqualiseMessage>& messages)
{
    // Checked before the lots or the batch change. The stock compared here already includes the
    // rows posted for earlier lines of the same goods.
    if (const auto stock = CheckBookCurrent(c, lots, line)) {
        messages << EqualiseMessage{EqualiseMessage::Warning, StaleBookMessage(line, *stock)};
        line.book = *stock;
        return LineRun::Stale;
    }
    // Book 10 and count 7 give 3, so 3 are returned and the remark gets a minus sign before the
    // amount. Book 7 and count 10 give -3, so 3 are taken in. Zero adds no remark and posts no
    // row.
    const double diff = LineDifference(line);
    const QString entry = diff < 0   ? QStringLiteral("找平数") + TMVarsFormat::FormatNum(-diff) + QLatin1Char(';')
                          : diff > 0 ? QStringLiteral("找平数-") + TMVarsFormat::FormatNum(diff) + QLatin1Char(';')
                                     : QString();
    // The old remark and the new entry count together: 100 characters still pass, 101 are refused.
    if (line.remark.size() + entry.size() > kLineRemarkMax) {
        messages << EqualiseMessage{EqualiseMessage::Warning, QStringLiteral("备注超长，最长100位！")};
        return LineRun::LongRemark;
    }
    // Extended before the posting, because the stock-in row carries the finished remark.
    line.remark += entry;
    if (diff < 0)
        StockInEqualizeRow(b, c, lots, line, -diff, line.remark);
    else if (diff > 0)
        ReturnFifoRows(b, c, lots, line, diff, messages);
    // Taken from the lots and not simply set to the count, so a shortfall stays visible: with book
    // 10, count 7 and just 2 that can be returned, the book becomes 8.
    line.book = quantityText(lots.stock(line.goods, c.store, c.byBatch ? line.batch : QString(), c.auditedOnly));
    return LineRun::Done;
}

}  // namespace

std::optional<EqualiseLots> EqualiseLots::Read(const QString& unit, const QStringList& goods)
{
    EqualiseLots lots;
    // `keep` is null when the statement already names its codes; the pass over the whole unit uses
    // it to drop goods that are not on the sheet.
    const auto read = [&](const QString& sql, const QVariantList& values, const QSet<QString>* keep) {
        QSqlQuery q(TMVarsSql::Connection());
        if (!TMVarsSql::OpenSql(q, sql, values))
            return false;
        while (q.next())
            if (!keep || keep->contains(q.value(2).toString().trimmed()))
                lots.add(lotFromRow(q));
        // next() returns false at the end of the rows and after an error alike, so the error is
        // asked for separately. Otherwise a broken read would pass for a small stock.
        if (q.lastError().isValid()) {
            TMVarsSql::ReportReadError(sql, q);
            return false;
        }
        q.finish();
        return true;
    };
    const QString select = QStringLiteral("select ") + kLotColumns + QStringLiteral(" from aAuditor where ComUnit_ID=? ");
    if (goods.size() > kGoodsByIndex) {
        // A big sheet: the unit's lots in one pass cost less than a long list of codes.
        const QSet<QString> keep(goods.begin(), goods.end());
        if (!read(select, {unit}, &keep))
            return std::nullopt;
        return lots;
    }
    // 45 goods make statements of 20, 20 and 5 codes. An empty list runs none and gives empty
    // lots, and one failed statement discards what was read before it.
    for (qsizetype from = 0; from < goods.size(); from += kGoodsPerRead) {
        QVariantList values{unit};
        QStringList marks;
        for (const QString& g : goods.mid(from, kGoodsPerRead)) {
            values << g.trimmed();
            marks << QStringLiteral("?");
        }
        if (!read(select + QStringLiteral("and Material_ID in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), values,
                  nullptr))
            return std::nullopt;
    }
    return lots;
}

void EqualiseLots::add(const EqualiseLot& lot)
{
    EqualiseLot l = lot;
    // Half of the int range is 1073741823; counting on from there keeps the posting order and
    // leaves room before an overflow.
    if (l.posted)
        l.listNo = std::numeric_limits<int>::max() / 2 + m_nextPosted++;  // numbered after every stored lot
    m_lots[l.goods.trimmed()] << l;
}

// Sums the lots of one goods item in one store. A blank batch means the lots of whatever batch,
// and unknown goods give 0.
double EqualiseLots::stock(const QString& goods, const QString& store, const QString& batch, bool auditedOnly) const
{
    double sum = 0;
    const QString b = batch.trimmed();
    for (const EqualiseLot& l : m_lots.value(goods.trimmed())) {
        if (l.store != store.trimmed() || !l.inNum || (auditedOnly && l.auditState != QLatin1String("V")))
            continue;
        if (!b.isEmpty() && l.batch != b)
            continue;
        // Back_Num is not subtracted, because a return has a negative row of its own. A lot with
        // 10 in and 2 out, of which 3 were returned, counts 8 and the return row -3, together 5;
        // subtracting the mark as well would take the 3 off twice.
        sum += *l.inNum - l.outNum;
    }
    return sum;
}

// Gathers the values that stay the same for a whole run, so that its rows agree on date, hour and
// operator. A sheet without a unit belongs to the current one.
EqualiseContext EqualiseContext::Current(const StocktakeHeader& h, const QString& no)
{
    EqualiseContext c;
    c.unit = h.unit.trimmed().isEmpty() ? TDBVarUnit::CurComUnit_ID : h.unit.trimmed();
    c.store = h.store.trimmed();
    c.headNo = no.trimmed();
    c.inDate = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::DateToText(TMVarsFormat::LogDateValue)
                                                    : TMVarsFormat::LogDate;
    // The system date text is used when there is one, otherwise the clock of this machine.
    c.inputDate = TMVarsFormat::SysDate.trimmed().isEmpty() ? QVariant(QDateTime::currentDateTime())
                                                            : QVariant(TMVarsFormat::SysDate);
    c.inputHour = QTime::currentTime().hour();
    c.operatorName = CurOperator.Operator_Name;
    c.goodsWord = SysPara.GoodsTitle;
    c.byBatch = SysPara.ListByBatNo == QLatin1String("Y");
    c.permitOut = SysPara.PermitOut == QLatin1String("Y");
    c.auditedOnly = SysPara.Need_InAudit == QLatin1String("Y");
    return c;
}

// Spreads the quantity over the usable lots and returns what was really placed, which may be less
// than asked for. The caller learns of a shortfall from the renewed book.
double ReturnFifoRows(SaveBatch& batch, const EqualiseContext& c, EqualiseLots& lots, const StocktakeLine& line,
                      double quantity, QList<EqualiseMessage>& messages)
{
    if (quantity <= kNoise)
        return 0;
    const QString store = c.store.trimmed();
    const QString bat = lineBatch(line);
    QList<EqualiseLot>& own = lots.of(line.goods);
    // The result points into `own`, so nothing may be added to these lots while such a list is in
    // use. The second pass asks for a new list.
    const auto usableLots = [&](bool batchOnly) {
        QList<EqualiseLot*> out;
        for (EqualiseLot& l : own)
            if (l.store == store && l.usable() && (!batchOnly || l.batch == bat))
                out << &l;
        std::sort(out.begin(), out.end(), fifoBefore);
        return out;
    };
    // The batch is disregarded here, since the second pass may take from other batches as well.
    // With nothing usable no row is written, and the message is left out when PermitOut is set.
    if (usableLots(false).isEmpty()) {
        if (!c.permitOut)
            messages << EqualiseMessage{EqualiseMessage::Error,
                                        line.name + line.goods.trimmed() + QStringLiteral("无货可退，否则产生负库存，找平失败！")};
        return 0;
    }
    double remaining = quantity;
    QList<EqualiseLot> posted;
    // Takes from the lots in the order given until the quantity is used up: for 5 out of lots that
    // can give 3 and 4, the portions are 3 and 2, written as rows of -3 and -2.
    const auto take = [&](const QList<EqualiseLot*>& from) {
        for (EqualiseLot* l : from) {
            if (remaining <= kNoise)
                return;
            const double give = l->canGive();
            if (give <= kNoise)
                continue;
            const double portion = give > remaining ? remaining : give;
            batch.add(core::Statement(QStringLiteral("EqualiseLotInsert")),
                      rowValues(c, line, *l, -portion, QStringLiteral("自动找平生成的\"采购退货单\""),
                                QStringLiteral("找平数-") + shortest(portion) + QLatin1Char(';')));
            // Marks the portion on the lot in memory, in step with the BackNumUpdate statement
            // further down.
            l->backNum += portion;
            // Kept aside and not added at once: growing the list could move its elements and leave
            // the pointers in `from` dangling.
            posted << postedLot(c, line, *l, -portion);
            remaining -= portion;
        }
    };
    // A line with a batch uses up that batch first; whatever is left goes to the store's usable
    // lots of every batch, oldest first.
    if (!bat.isEmpty())
        take(usableLots(true));
    take(usableLots(false));
    // The max keeps a remainder that rounding has pushed below zero from making the result larger
    // than the quantity.
    const double returned = quantity - std::max(remaining, 0.0);
    for (const EqualiseLot& p : posted)
        lots.add(p);
    // One statement covers the line with the total of its portions, and it follows their inserts
    // in the batch.
    if (returned > kNoise)
        batch.add(core::Statement(QStringLiteral("BackNumUpdate")), {c.unit, line.goods.trimmed(), store.toInt(), bat, returned});
    return returned;
}

// Writes one positive row that copies prices, supplier and the other details from the best
// matching lot. Goods without a stored lot get blank details.
void StockInEqualizeRow(SaveBatch& batch, const EqualiseContext& c, EqualiseLots& lots, const StocktakeLine& line,
                        double quantity, const QString& remark)
{
    if (quantity <= kNoise)
        return;
    const QString store = c.store.trimmed();
    const QString bat = lineBatch(line);
    const EqualiseLot* source = nullptr;
    // The lower tuple wins and the store weighs more than the batch: same store with another batch
    // is (0,1) and beats another store with the same batch, (1,0). For a line without a batch the
    // second part is 1 throughout.
    const auto rank = [&](const EqualiseLot& l) {
        return std::make_tuple(l.store == store ? 0 : 1, !bat.isEmpty() && l.batch == bat ? 0 : 1);
    };
    const QList<EqualiseLot>& own = lots.of(line.goods);
    for (const EqualiseLot& l : own) {
        // Rows posted in this run are passed over, so the details come from a stored lot.
        if (l.posted)
            continue;
        // Among lots of equal rank the one with the most left, in minus out, is taken, and then
        // the lowest list number, so the choice does not depend on the order in which the rows
        // were read.
        if (!source || rank(l) < rank(*source)
            || (rank(l) == rank(*source)
                && (l.inNum.value_or(0) - l.outNum > source->inNum.value_or(0) - source->outNum
                    || (l.inNum.value_or(0) - l.outNum == source->inNum.value_or(0) - source->outNum && l.listNo < source->listNo))))
            source = &l;
    }
    // A copy, because lots.add grows the list that `source` points into.
    const EqualiseLot src = source ? *source : blankLot();
    batch.add(core::Statement(QStringLiteral("EqualiseLotInsert")),
              rowValues(c, line, src, quantity, QStringLiteral("自动找平生成的\"入库单\""), remark));
    lots.add(postedLot(c, line, src, quantity));
}

// Returns nothing when the book agrees and the current stock as text when it does not. The batch
// counts only when stock is kept by batch.
std::optional<QString> CheckBookCurrent(const EqualiseContext& c, const EqualiseLots& lots, const StocktakeLine& line)
{
    const QString stock = quantityText(lots.stock(line.goods, c.store, c.byBatch ? line.batch : QString(), c.auditedOnly));
    if (sameQuantity(stock, line.book))
        return std::nullopt;
    return stock;
}

// Reads the lots anew for this one line. An empty result stands for a matching book and for a
// failed read alike.
std::optional<QString> CheckBookNow(const StocktakeHeader& h, const StocktakeLine& line)
{
    const EqualiseContext c = EqualiseContext::Current(h, h.no);
    const auto lots = EqualiseLots::Read(c.unit, {line.goods.trimmed()});
    if (!lots)
        return std::nullopt;
    return CheckBookCurrent(c, *lots, line);
}

QString StaleBookMessage(const StocktakeLine& line, const QString& stock)
{
    return line.goods.trimmed() + QLatin1Char(' ') + line.name + QStringLiteral(" 最新库存为") + stock
           + QStringLiteral("，请审核无误后再重新找平");
}

// Lines without a code or a name are left out, and so are codes that begin with "FW" in capitals.
bool IsEqualisable(const StocktakeLine& line)
{
    const QString g = line.goods.trimmed();
    return !g.isEmpty() && !line.name.trimmed().isEmpty() && !g.startsWith(QLatin1String("FW"));
}

double LineDifference(const StocktakeLine& line)
{
    const double d = TMVarsFormat::SafeStrToFloat(line.book) - TMVarsFormat::SafeStrToFloat(line.counted);
    return TMVarsFormat::SafeStrToFloat(TMVarsFormat::FormatNum(d));
}

// Appends on every call, so it must be given the original remark and not one that is already
// stamped.
QString EqualisedRemark(const QString& remark)
{
    const QString day = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::DateToText(TMVarsFormat::LogDateValue)
                                                             : TMVarsFormat::LogDate;
    return remark + day + QStringLiteral("整个盘点单找平 ");
}

namespace {

// Every line of the sheet into the batch, in order; false at a refused line (out tells which).
bool buildSheet(SaveBatch& b, const EqualiseContext& c, EqualiseLots& lots, EqualiseOutcome& out)
{
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        if (!IsEqualisable(out.lines[i]))
            continue;
        const LineRun run = equaliseLine(b, c, lots, out.lines[i], out.messages);
        // The index is that of the sheet's line, counting the skipped ones. Statements of earlier
        // lines are already in the batch, so the callers must not execute it after a false.
        if (run != LineRun::Done) {
            (run == LineRun::Stale ? out.staleLine : out.longRemarkLine) = int(i);
            return false;
        }
    }
    return true;
}

// The closing message of a whole-sheet run over its refreshed lines.
void closeSheet(EqualiseOutcome& out)
{
    // Needs the books that equaliseLine has renewed. Lines that were levelled add 0; a book left
    // at 8 with a count of 7 adds -1, and the sheet is reported as not balanced.
    double total = 0;
    for (const StocktakeLine& l : out.lines)
        if (IsEqualisable(l))
            total += TMVarsFormat::SafeStrToFloat(l.counted) - TMVarsFormat::SafeStrToFloat(l.book);
    out.balanced = std::fabs(total) <= 0.000001;
    out.messages << (out.balanced ? EqualiseMessage{EqualiseMessage::Info, QStringLiteral("找平成功！")}
                                  : EqualiseMessage{EqualiseMessage::Error, QStringLiteral("有些") + SysPara.GoodsTitle
                                                                                + QStringLiteral("未找平,库存不够不能退货，否则会有负库存！")});
}

}  // namespace

EqualiseOutcome EqualiseSheet(const StocktakeHeader& h, const QList<StocktakeLine>& lines, const SheetSave& save,
                              bool numberGiven)
{
    EqualiseOutcome out;
    const SaveOutcome r = SaveScope::run([&] {
        out = EqualiseOutcome{};  // a retried run starts afresh
        out.lines = lines;
        out.remark = h.remark;
        QString no;
        // The number comes first, because the generated rows carry it through the context.
        if (!sheetNumber(h, numberGiven, no))
            return false;
        out.no = no;
        const EqualiseContext c = EqualiseContext::Current(h, no);
        auto lots = EqualiseLots::Read(c.unit, goodsOf(lines));
        if (!lots)
            return false;
        SaveBatch b;
        // The rows are executed before the sheet is saved, and save() gets the lines with their
        // new books and remarks. A false from either step fails the run.
        if (!buildSheet(b, c, *lots, out) || !TMVarsSql::ExecSaveBatch(b))
            return false;
        out.remark = EqualisedRemark(h.remark);
        return save(no, out.lines);
    });
    out.ok = r.ok;
    if (!out.ok) {
        // Nothing landed: the sheet stays as it was, but a stale book shows the current stock.
        QList<StocktakeLine> kept = lines;
        // Read from the run's lines before they are replaced. The messages stay in the outcome, so
        // the caller can still show why the run was refused.
        if (out.staleLine >= 0)
            kept[out.staleLine].book = out.lines[out.staleLine].book;
        out.lines = kept;
        out.remark = h.remark;
        return out;
    }
    // Reached only after a successful run. `ok` says that the rows were stored, `balanced` whether
    // they were enough.
    closeSheet(out);
    return out;
}

SheetSave SaveWithSheet(const StocktakeHeader& h)
{
    // The header is captured by value, as the function is called after SaveWithSheet has returned.
    // The number is filled in then, since a new sheet gets it within the run.
    return [h](const QString& no, const QList<StocktakeLine>& lines) {
        StocktakeHeader saved = h;
        saved.no = no;
        SaveBatch b;
        return AppendSheetSave(b, saved, lines, true) && TMVarsSql::ExecSaveBatch(b);
    };
}

EqualiseOutcome EqualiseAndSaveSheet(const StocktakeHeader& h, const QList<StocktakeLine>& lines, bool numberGiven)
{
    // The stamped copy goes into the saving function, while EqualiseSheet gets the original header
    // because it stamps the remark itself; passing the copy to both would stamp the outcome twice.
    StocktakeHeader saved = h;
    saved.remark = EqualisedRemark(h.remark);
    return EqualiseSheet(h, lines, SaveWithSheet(saved), numberGiven);
}

EqualiseOutcome EqualisePreview(const StocktakeHeader& h, const QList<StocktakeLine>& lines)
{
    EqualiseOutcome out;
    out.lines = lines;
    out.remark = h.remark;
    const EqualiseContext c = EqualiseContext::Current(h, h.no);
    auto lots = EqualiseLots::Read(c.unit, goodsOf(lines));
    if (!lots)
        return out;
    // Receives the statements so that the usual path can run, and is dropped without being
    // executed; the changes stay in the lots in memory.
    SaveBatch unused;
    if (!buildSheet(unused, c, *lots, out))
        return out;
    out.ok = true;
    out.remark = EqualisedRemark(h.remark);
    closeSheet(out);
    return out;
}

EqualiseOutcome EqualiseRow(const StocktakeHeader& h, const StocktakeLine& line)
{
    EqualiseOutcome out;
    out.no = h.no.trimmed();
    out.remark = h.remark;
    // Refused before the run starts, because generated rows have to carry the sheet's number.
    if (out.no.isEmpty()) {
        out.lines = {line};
        out.messages << EqualiseMessage{EqualiseMessage::Info, QStringLiteral("盘点单号不能为空！")};
        return out;
    }
    const SaveOutcome r = SaveScope::run([&] {
        out.lines = {line};
        out.messages.clear();
        // Cleared on each attempt, so that a retried run does not keep marks or messages of the
        // one before.
        out.staleLine = out.longRemarkLine = -1;
        // A line that cannot be equalised is no failure: the run succeeds without posting.
        if (!IsEqualisable(line))
            return true;
        const EqualiseContext c = EqualiseContext::Current(h, out.no);
        auto lots = EqualiseLots::Read(c.unit, {line.goods.trimmed()});
        if (!lots)
            return false;
        SaveBatch b;
        StocktakeLine& l = out.lines[0];
        const LineRun run = equaliseLine(b, c, *lots, l, out.messages);
        if (run != LineRun::Done) {
            (run == LineRun::Stale ? out.staleLine : out.longRemarkLine) = 0;
            return false;
        }
        // A saved line keeps its book, count and remark with the rows it posted.
        if (h.mode == QLatin1Char('E') && !l.listNo.trimmed().isEmpty())
            b.add(QStringLiteral("update aCheck set Remain_Num=?,Chk_Num=?,Row_Remark=? where ComUnit_ID=? and List_No=?"),
                  {TMVarsFormat::SafeStrToFloat(l.book), TMVarsFormat::SafeStrToFloat(l.counted), l.remark, c.unit,
                   l.listNo.trimmed().toInt()});
        return TMVarsSql::ExecSaveBatch(b);
    });
    out.ok = r.ok;
    if (!out.ok) {
        // Fetched before the lines are reset. A stale line goes back with the current stock as its
        // book, another failure with the line as it was given.
        const QString book = out.lines.value(0).book;
        out.lines = {line};
        if (out.staleLine == 0)
            out.lines[0].book = book;
        return out;
    }
    // The posting may have been stored and still fall short. The success message is then left out,
    // and `balanced` tells the caller.
    out.balanced = sameQuantity(out.lines[0].book, out.lines[0].counted);
    if (out.balanced)
        out.messages << EqualiseMessage{EqualiseMessage::Info, QStringLiteral("找平完成！")};
    return out;
}

}  // namespace inventory
