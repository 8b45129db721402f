/*
 * Checks the lines of a sales-out draft against stock and collects the change log of a
 * modification. OutStockChecks copies the lines into small records, refreshes the draft's stock
 * cells, then tests shortage, repeated goods and held quantities in that order; the first fault
 * ends the run. The later steps read the stock cells written by the first one, so it must stay in
 * front. Answers of "yes to all" are kept in the run object, apart for plain shortage and for held
 * goods. A modification ends with the log lines and one more test for repeated lines in
 * distributions and transfers.
 */
#include "sales/outstockcheck.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

#include "core/msghost.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

bool scYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// Empty text from FormatNum becomes "0", so messages show a number and a written stock cell is not
// blank; scRefreshStock would skip a line whose cell is blank.
QString scQty(double v)
{
    const QString s = TMVarsFormat::FormatNum(v);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// What one line of the pass reads.
struct ScLine {
    int row = 0;
    QString code, name, spec, store, batch;
    // loaded comes from the OldNum cell, so qty - loaded is what a modification takes out in
    // addition.
    double qty = 0, loaded = 0;
    bool saved = false;
};

// i counts from 0 while row counts from 1, as messages and cell targets do. The record is a copy:
// a later change to the draft's line does not show in it.
ScLine scLine(const SalesOutDraft& d, int i)
{
    const DocLine& l = d.lines[i];
    ScLine s;
    s.row = i + 1;
    s.code = l.text(LineRole::GoodsId).trimmed();
    s.name = l.text(LineRole::GoodsName).trimmed();
    s.spec = l.text(LineRole::Pattern).trimmed();
    s.store = l.text(LineRole::StoreId).trimmed();
    s.batch = l.text(LineRole::BatchNo).trimmed();
    s.qty = shared::CellNumber(l.text(LineRole::Num));
    s.loaded = shared::CellNumber(l.text(LineRole::OldNum));
    s.saved = !l.text(LineRole::LineKey).trimmed().isEmpty();
    return s;
}

// Lines the stock checks look at: goods other than service items, going out.
bool scChecked(const ScLine& s) { return !s.code.isEmpty() && !OutIsServiceCode(s.code) && s.qty > 0; }

// Reads the draft's cell at the time of the call, not the copied record, so it sees what
// scRefreshStock wrote. row counts from 1.
double scStock(const SalesOutDraft& d, int row) { return shared::CellNumber(d.lines[row - 1].text(LineRole::RemainNum)); }

QString scRepeatText(const ScLine& a, int other, const QString& afterSpec, const QString& note)
{
    return QStringLiteral("第") + QString::number(a.row) + QStringLiteral("行和") + QString::number(other) + QStringLiteral("行的")
           + SysPara.GoodsTitle + QStringLiteral("重复，\r\n均为") + a.name + a.spec + afterSpec
           + QStringLiteral("，请手工合并为一行\r\n注：") + note;
}

const QString kScNoteNew = QStringLiteral("分店配货、库间调拨时不能重复，否则两边不一致");
const QString kScNoteAudit = QStringLiteral("有审核管理、预留管理时不能重复，否则产生负库存");
const QString kScNoteModify = QStringLiteral("修改分店配货、库间调拨时不能添加重复的行，否则两边不一致");

// Step 1: the stock cells, read for all lines at once.
std::optional<Fault> scRefreshStock(OutCheckRun& r, const QList<ScLine>& lines)
{
    SalesOutDraft& d = r.d;
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    QList<OutStockKey> keys;
    QList<int> rows;
    QSet<QString> seen;
    for (const ScLine& s : lines) {
        if (!scChecked(s))
            continue;
        DocLine& l = d.lines[s.row - 1];
        // For an audit each line's stock is read by its own list and in-ware numbers, one read per
        // line, and no key is collected for the joint read below.
        if (d.mode == QLatin1Char('V')) {
            const auto n = TDBVarStock::GetRowStockNum(s.code, l.text(LineRole::ListNo).trimmed(), l.text(LineRole::InWareNo).trimmed());
            if (!n)
                return OutFailShown(OutCell(s.row, LineRole::Num));
            l.set(LineRole::RemainNum, *n);
            continue;
        }
        // Outside an audit, one line per goods code is reread: with the same goods on rows 2 and
        // 5, row 2 is read and row 5 keeps the cell it has. A line whose stock cell is blank is
        // left blank.
        const bool first = !seen.contains(s.code);
        seen.insert(s.code);
        if (!first || l.text(LineRole::RemainNum).trimmed().isEmpty())
            continue;
        // Without batches the batch stays empty in the key, so that all goods of one store fall
        // into the same group in ReadOutStocks. keys and rows grow together; the k-th stock
        // belongs to the k-th row.
        keys.append({s.code, s.store, byBatch ? s.batch : QString()});
        rows.append(s.row);
    }
    if (keys.isEmpty())
        return std::nullopt;
    // The read covers many lines and fails as a whole, so the focus goes to the first line that
    // asked for stock.
    const auto stocks = ReadOutStocks(keys);
    if (!stocks)
        return OutFailShown(OutCell(rows.first(), LineRole::Num));
    for (int k = 0; k < rows.size(); ++k)
        d.lines[rows[k] - 1].set(LineRole::RemainNum, scQty(stocks->at(k)));
    return std::nullopt;
}

// Step 2, and step 5 with its held quantity (held > 0).
std::optional<Fault> scShortage(OutCheckRun& r, const ScLine& s, double stock, double held)
{
    SalesOutDraft& d = r.d;
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    const bool permit = scYes(SysPara.PermitOut);
    const QChar mode = d.mode;
    const QString heldPart = held > 0 ? QStringLiteral("已被预留(") + scQty(held) + QStringLiteral(")，") : QString();
    const double avail = stock - held;
    // Compares the stock with the extra quantity alone, as a modification already holds its loaded
    // quantity. With stock 3 and loaded 10, a new quantity of 12 needs 2 more and passes, while 14
    // needs 4 more and is short. A negative stock leaves this false.
    const bool grewShort = stock >= 0 && stock < s.qty - s.loaded;
    const QString goods = s.name + QLatin1Char(' ') + s.spec;
    const FaultTarget focus = OutCell(s.row, LineRole::Num);
    if (!byBatch) {
        if (!permit) {
            if (mode == QLatin1Char('A') && s.qty > avail)
                return OutFail(MsgKind::Info, OutLineMessageStart(s.row) + heldPart + goods + QStringLiteral(" 库存不足，不能出库！"), focus);
            // With a held quantity both tests must fail: the whole quantity exceeds what is free,
            // and the increase exceeds the stock. Without one, the increase alone decides.
            if (mode == QLatin1Char('E') && (held > 0 ? s.qty > avail && grewShort : grewShort)) {
                if (held <= 0) {
                    // The extra quantity may have been merged into a later line of the same goods.
                    for (int j = d.lines.size(); j > s.row; --j) {
                        if (d.lines[j - 1].text(LineRole::GoodsId).trimmed() != s.code)
                            continue;
                        // The search runs from the bottom up, so with the goods on rows 2, 4 and 6
                        // a shortage on row 2 points to row 6. The short line gets its loaded
                        // quantity back in the draft before the user is sent there.
                        d.lines[s.row - 1].set(LineRole::Num, d.lines[s.row - 1].text(LineRole::OldNum));
                        return OutFail(MsgKind::Info,
                                       goods + QStringLiteral("的库存已合并至第") + QString::number(j) + QStringLiteral("行，请到第")
                                           + QString::number(j) + QStringLiteral("行修改"),
                                       OutCell(j, LineRole::Num));
                    }
                }
                return OutFail(MsgKind::Info, OutLineMessageStart(s.row) + heldPart + goods + QStringLiteral(" 库存不足，不能出库！"), focus);
            }
            return std::nullopt;
        }
        // Agreeing to all shortages must not also agree to taking reserved goods, so the two
        // questions keep separate flags.
        bool& allYes = held > 0 ? r.allYesHeld : r.allYesStock;
        // When overdrawing is permitted, a plain shortage is asked about for a new document alone,
        // while a held quantity is asked about in any mode. Answer 1 lets this line pass, 2 lets
        // the rest pass too, and anything else ends the run.
        if ((held > 0 || mode == QLatin1Char('A')) && s.qty > avail && !scYes(SysPara.HideOutStockWarn) && !allYes) {
            const int b = TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"),
                                                 OutLineMessageStart(s.row) + heldPart + goods + QStringLiteral(" 库存不足，确实要出库吗？"),
                                                 QStringLiteral("是&Y"), QStringLiteral("全是&A"), QStringLiteral("否&N"));
            if (b == 2)
                allYes = true;
            else if (b != 1)
                return OutFailShown(focus);
        }
        return std::nullopt;
    }
    const QString batchPart = QStringLiteral("批号为：") + s.batch + QStringLiteral("的") + goods;
    // From here on goods are kept by batch, and PermitOut plays no part. A new document's short
    // line ends the run whatever the answer; yes first opens the lot choice for the same goods,
    // leaving out the current batch.
    if (mode == QLatin1Char('A') && s.qty > avail) {
        if (TMVarsMsg::AskWarning(OutLineMessageStart(s.row) + heldPart + batchPart + QStringLiteral(" 库存不足，选择其它批号的吗？")) == IDYES
            && r.v.pickGoodsLot)
            r.v.pickGoodsLot(d, QStringLiteral(" and Material_ID=") + SQLLang.Quote(s.code) + QStringLiteral(" and (Batch_No<>")
                                    + SQLLang.Quote(s.batch) + QStringLiteral(" ) "),
                             s.row + 1);
        return OutFailShown(focus);
    }
    // With stock 5 and loaded 10, a quantity of 16 is stopped, since it needs 6 more; 14 needs 4
    // more and passes.
    if (mode == QLatin1Char('E') && s.qty > avail && grewShort)
        return OutFail(MsgKind::Warning, OutLineMessageStart(s.row) + heldPart + batchPart + QStringLiteral(" 库存不足，请修改出库数量！"),
                       focus);
    if (mode == QLatin1Char('V') && held <= 0 && d.auditStateIndex == 0 && stock >= 0 && stock < s.qty) {
        TMVarsMsg::ShowWarning(OutLineMessageStart(s.row) + batchPart + QStringLiteral(" 库存不足，不能审核通过！"));
        // The row's stock covers one in-ware entry, so the whole batch in the store is read before
        // giving up. With 4 on the row and 6 wanted, a batch total of 9 leads to the question,
        // while a total of 5 or a failed read stops the audit without asking.
        const auto whole = TDBVarStock::GetBatchStockNum(s.code, s.store, s.batch);
        if (!whole || shared::CellNumber(*whole) < s.qty
            || TMVarsMsg::AskWarning(QStringLiteral("同一批号的其它入库单里还有库存，继续审核吗？")) != IDYES)
            return OutFailShown(focus);
    }
    return std::nullopt;
}

// Steps 3 and 4: the same goods twice.
std::optional<Fault> scRepeated(OutCheckRun& r, const QList<ScLine>& lines)
{
    SalesOutDraft& d = r.d;
    const QChar mode = d.mode;
    if (mode != QLatin1Char('A') && mode != QLatin1Char('E'))
        return std::nullopt;
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    const bool permit = scYes(SysPara.PermitOut);
    const bool strict = scYes(SysPara.ViewHold) || scYes(SysPara.NeedAudit);
    // Types "5" and "2" are the distributions and transfers; in a new one a repeated line is
    // refused whatever its quantity. Modified ones are dealt with in step 7.
    const bool newPair = mode == QLatin1Char('A') && (d.docTypeCode == QLatin1String("5") || d.docTypeCode == QLatin1String("2"));
    const LineRole keyCol = SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId;
    for (const ScLine& a : lines) {
        if (!scChecked(a) || a.name.isEmpty())
            continue;
        // Without batches, a saved line does not start a comparison in a modification, but it can
        // still be the partner b, so a new line that repeats it is found.
        if (!byBatch && mode == QLatin1Char('E') && a.saved)
            continue;
        for (const ScLine& b : lines) {
            if (b.row == a.row || b.code != a.code || b.name.isEmpty() || !scChecked(b))
                continue;
            if (byBatch ? b.batch != a.batch : b.store != a.store)
                continue;
            // No pair is lost by this: if the earlier line is saved too, the pair was met when
            // that line was a, and an unsaved earlier line is compared with every other row.
            if (byBatch && a.saved && b.row < a.row)
                continue;
            const FaultTarget focus = OutCell(mode == QLatin1Char('A') ? b.row : a.row, keyCol);
            const QString batchPart = byBatch ? QStringLiteral(" 批号") + a.batch : QString();
            if (newPair)
                return OutFail(MsgKind::Info, scRepeatText(a, b.row, batchPart, kScNoteNew), focus);
            if (!permit && strict)
                return OutFail(MsgKind::Info, scRepeatText(a, b.row, batchPart, kScNoteAudit), focus);
            // Where overdrawing is permitted and goods are not kept by batch, the sum of the lines
            // has no limit to break.
            if (!byBatch && permit)
                continue;
            const double stock = scStock(d, a.row);
            const QString goods = a.name + QLatin1Char(' ') + a.spec;
            // Each line may pass the shortage test alone and still overdraw together: stock 10
            // with lines of 6 and 5 gives 11 and is stopped.
            if (!byBatch && stock < a.qty + b.qty)
                return OutFail(MsgKind::Warning,
                               goods + QStringLiteral("出库总数(") + scQty(a.qty + b.qty) + QStringLiteral(")大于库存数(") + scQty(stock)
                                   + QStringLiteral(")，会产生负库存，请修改第") + QString::number(a.row) + QStringLiteral("或")
                                   + QString::number(b.row) + QStringLiteral("行的数量"),
                               focus);
            // Neither less nor greater means the two stock cells are equal, which is the sign that
            // both lines draw on the same stock. Asking for a.row < b.row keeps the sum from being
            // made twice for one pair. It catches what pairs miss: three lines of 4 against stock
            // 10 pass as pairs of 8 but fail as 12.
            if (a.row < b.row && !std::isless(stock, scStock(d, b.row)) && !std::isgreater(stock, scStock(d, b.row))) {
                double total = 0;
                QStringList rows;
                for (const ScLine& c : lines) {
                    if (c.code != a.code || (byBatch && c.batch != a.batch) || !scChecked(c))
                        continue;
                    // In a modification by batch the loaded quantities are taken off: lines going
                    // from 10 to 12 and from 5 to 6 add 2 + 1 = 3 to the total.
                    total += byBatch && mode == QLatin1Char('E') ? c.qty - c.loaded : c.qty;
                    rows << QString::number(c.row);
                }
                if (stock < total)
                    return OutFail(MsgKind::Warning,
                                   goods + (byBatch ? batchPart + QLatin1Char(' ') : QString()) + QStringLiteral("出库总数(")
                                       + scQty(total) + QStringLiteral(")大于库存数(") + scQty(stock)
                                       + QStringLiteral(")，会产生负库存，请修改相应行[") + rows.join(QLatin1Char(','))
                                       + QStringLiteral("]的数量"),
                                   focus);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Returns one value per key in the order of the keys, or nothing at all if any statement fails;
// there are no partial results. Service goods keep the 0 set at the start.
std::optional<QList<double>> ReadOutStocks(const QList<OutStockKey>& keys)
{
    // One statement per store and batch: a sum per goods in one row, in chunks that keep the
    // statement short. Service goods carry no stock and are not read.
    QList<double> out(keys.size(), 0.0);
    // The groups hold positions in keys, not goods, so each sum finds its way back to its own
    // place. terms keeps the groups in the order first met, which a hash does not promise.
    QHash<QPair<QString, QString>, QList<int>> byTerms;
    QList<QPair<QString, QString>> terms;
    for (int k = 0; k < keys.size(); ++k) {
        if (OutIsServiceCode(keys[k].goods))
            continue;
        const QPair<QString, QString> t{keys[k].store, keys[k].batch};
        if (!byTerms.contains(t))
            terms << t;
        byTerms[t] << k;
    }
    constexpr int chunk = 200;
    for (const auto& t : terms) {
        const QList<int>& at = byTerms[t];
        // A group of 450 goods is read in three statements of 200, 200 and 50.
        for (int from = 0; from < at.size(); from += chunk) {
            const QList<int> part = at.mid(from, chunk);
            QStringList goods;
            for (int k : part)
                goods << keys[k].goods;
            QSqlQuery q(TMVarsSql::Connection());
            q.setForwardOnly(true);
            if (!TMVarsSql::OpenSql(q, TDBVarStock::StockNumsSql(goods, t.first, t.second)))
                return std::nullopt;
            // The i-th column answers the i-th goods of the chunk, so the order of goods must not
            // change between building the statement and reading it. Without a row the values stay
            // 0.
            if (q.next())
                for (int i = 0; i < part.size(); ++i)
                    out[part[i]] = q.value(i).toDouble();
            q.finish();
        }
    }
    return out;
}

// Takes the draft as changeable because blank quantity and price cells may be filled with "0" on
// the way.
QStringList OutChangeLogLines(SalesOutDraft& d, const QDate& loadedDate)
{
    QStringList log;
    if (loadedDate.isValid() && d.outDate != loadedDate)
        log << QStringLiteral("出库日期") + TMVarsFormat::DateToText(loadedDate) + QStringLiteral("->") + TMVarsFormat::DateToText(d.outDate);
    for (DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        const QString what = l.text(LineRole::GoodsName).trimmed() + l.text(LineRole::Pattern).trimmed();
        const std::pair<LineRole, LineRole> cols[] = {{LineRole::Num, LineRole::OldNum}, {LineRole::UnitPrice, LineRole::OldPrice}};
        for (const auto& [now, old] : cols) {
            // Compared as numbers, so a mere difference in writing, such as 5 and 5.00, is not
            // logged.
            if (shared::CellNumber(l.text(now)) == shared::CellNumber(l.text(old)))
                continue;
            // Fills the blank side before the text is made: a quantity of 5 with a blank old cell
            // is logged as 0->5, not as an arrow with nothing before it.
            for (LineRole c : {now, old})
                if (l.text(c).trimmed().isEmpty())
                    l.set(c, QStringLiteral("0"));
            log << what + (now == LineRole::Num ? QStringLiteral("数量") : QStringLiteral("单价")) + l.text(old).trimmed()
                       + QStringLiteral("->") + l.text(now).trimmed();
        }
    }
    return log;
}

std::optional<Fault> OutStockChecks(OutCheckRun& r)
{
    SalesOutDraft& d = r.d;
    QList<ScLine> lines;
    for (int i = 0; i < d.lines.size(); ++i)
        lines << scLine(d, i);
    if (auto f = scRefreshStock(r, lines))
        return f;
    // A held quantity of 0 makes this the plain shortage test; reservations are looked at in step
    // 5, once the repeated lines are settled.
    for (const ScLine& s : lines)
        if (scChecked(s))
            if (auto f = scShortage(r, s, scStock(d, s.row), 0))
                return f;
    if (auto f = scRepeated(r, lines))
        return f;
    // Step 5: quantities held by reservations.
    if (scYes(SysPara.ViewHold)) {
        QList<std::pair<QString, QString>> pairs;
        for (const ScLine& s : lines)
            if (scChecked(s))
                pairs.append({s.code, s.store});
        // All held quantities are read in one call; with no line to check, an empty list stands in
        // and nothing is read.
        const auto holds = pairs.isEmpty() ? std::optional<QStringList>(QStringList())
                                           : TDBVarStock::GetHoldNums(pairs, r.v.sourcePaperCaption, d.paperNo);
        int next = 0;
        for (const ScLine& s : lines) {
            if (!scChecked(s))
                continue;
            if (!holds)
                return OutFailShown(OutCell(s.row, LineRole::Num));
            // next moves on checked lines alone, the same ones in the same order as pairs was
            // filled. The two conditions must stay alike, or held quantities would land on the
            // wrong lines.
            const double h = shared::CellNumber((*holds)[next++]);
            d.lines[s.row - 1].set(LineRole::HoldNum, scQty(h));
            // Step 2 has already judged the stock without reservations, so this looks just at
            // lines that the held part makes short. With stock 10, 4 held and 7 wanted, step 2
            // passes but 7 is more than the free 6.
            if (h > 0 && s.qty > scStock(d, s.row) - h)
                if (auto f = scShortage(r, s, scStock(d, s.row), h))
                    return f;
        }
    }
    if (d.mode != QLatin1Char('E'))
        return std::nullopt;
    // Step 6: what the save logs.
    d.changeLogLines = OutChangeLogLines(d, r.v.loadedOutDate);
    // Step 7: no new line may repeat a line of a distribution or transfer being modified.
    if (d.docTypeCode == QLatin1String("5") || d.docTypeCode == QLatin1String("2")) {
        for (const ScLine& a : lines) {
            // Here a line of any quantity counts, zero and negative ones too, unlike in scChecked.
            // The new line gets the blame and the focus, while its partner may be saved or new.
            if (a.saved || a.code.isEmpty() || a.name.isEmpty() || OutIsServiceCode(a.code))
                continue;
            for (const ScLine& b : lines) {
                if (b.row == a.row || b.code != a.code || b.batch != a.batch || b.name.isEmpty())
                    continue;
                return OutFail(MsgKind::Info,
                               scRepeatText(a, b.row, a.batch.isEmpty() ? QString() : QStringLiteral(" 批号") + a.batch, kScNoteModify),
                               OutCell(a.row, SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId));
            }
        }
    }
    return std::nullopt;
}

}  // namespace sales
