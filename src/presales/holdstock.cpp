/*
 * Weighs a reservation's lines against the stock that other reservations leave free.
 * CheckHoldStock drives the rest: it collects the lines that count, reads their stock and then
 * what is held of them, and puts one line after another to HoldStockRefusal, which compares
 * numbers and builds the text without reading anything. The lists are tied by position, so
 * weighed[k], goods[k], stock[k] and held[k] must speak of the same line. A failed read comes back
 * as nullopt and ends the check, so it is not mistaken for a stock of zero.
 */
#include "presales/holdstock.h"

#include <QHash>
#include <QSqlQuery>
#include <utility>

#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "presales/holdsave.h"

namespace presales {

namespace {

bool hkService(const QString& goods) { return goods.trimmed().toUpper().startsWith(QLatin1String("FW")); }

// A quantity as the messages show it ("0" rather than blank).
QString hkNum(double v)
{
    const QString s = TMVarsFormat::FormatNum(v);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString hkWhat(const DocLine& l) { return l.text(LineRole::GoodsName) + QLatin1Char(' ') + l.text(LineRole::Pattern); }

}  // namespace

bool HoldStockCounts(const DocLine& line) { return line.counts() && !hkService(line.text(LineRole::GoodsId)); }

std::optional<QList<double>> ReadHoldStock(const QStringList& goods, const QString& store)
{
    // Starting from zeros gives a stock of 0 to service items, which are not queried, and to goods
    // whose statement returns no row.
    QList<double> out(goods.size(), 0.0);
    QList<int> at;
    for (int i = 0; i < goods.size(); ++i)
        if (!hkService(goods[i]))
            at << i;
    // One row of sums per statement, a few hundred goods at a time, found by the goods' index.
    constexpr int chunk = 200;
    for (int from = 0; from < at.size(); from += chunk) {
        const QList<int> part = at.mid(from, chunk);
        QStringList ids;
        for (int i : part)
            ids << goods[i].trimmed();
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!TMVarsSql::OpenSql(q, TDBVarStock::StockNumsSql(ids, store.trimmed(), QString())))
            return std::nullopt;
        // Column k of the row is the sum for ids[k], and part[k] leads back to that goods' place
        // in the caller's list. With 250 goods to read, the second statement's column 0 lands at
        // index at[200].
        if (q.next())
            for (int k = 0; k < part.size(); ++k)
                out[part[k]] = q.value(k).toDouble();
        q.finish();
    }
    return out;
}

std::optional<QList<double>> ReadHeldByOthers(const QStringList& goods, const QString& store, const QString& holdNo)
{
    QList<std::pair<QString, QString>> pairs;
    for (const QString& g : goods)
        pairs.append({g.trimmed(), store.trimmed()});
    const std::optional<QStringList> held = TDBVarStock::GetHoldNums(pairs, QStringLiteral("预留单号"), holdNo.trimmed());
    if (!held)
        return std::nullopt;
    QList<double> out;
    for (const QString& h : *held)
        out << TMVarsFormat::SafeStrToFloat(h);
    return out;
}

std::optional<QString> HoldStockRefusal(int row, const DocLine& line, double stock, double held)
{
    const double num = line.num(LineRole::Num);
    if (num > stock)
        return QStringLiteral("第") + QString::number(row) + QStringLiteral("行，") + hkWhat(line)
               + QStringLiteral(" 库存不足，请修改预留数量！");
    // With stock 10 and held 4, free is 6: a line of 6 passes, a line of 7 is told that 6 is the
    // most, and a line of 11 was already refused above as more than the stock.
    const double free = stock - held;
    if (num <= free)
        return std::nullopt;
    if (free > 0)
        return QStringLiteral("已被预留[") + hkNum(held) + QStringLiteral("]，") + hkWhat(line) + QStringLiteral(" 最多只能预留[")
               + hkNum(free) + QLatin1Char(']');
    return hkWhat(line) + QStringLiteral(" 库中剩余已被全部预留！");
}

std::optional<Fault> CheckHoldStock(PresalesDraft& d)
{
    const QString store = HeaderText(d, QString::fromLatin1(kHoldStore)).trimmed();
    QList<int> weighed;
    QStringList goods;
    for (int i = 0; i < d.lines.size(); ++i)
        if (HoldStockCounts(d.lines[i])) {
            weighed << i;
            goods << d.lines[i].text(LineRole::GoodsId).trimmed();
        }
    if (weighed.isEmpty())
        return std::nullopt;
    const auto stock = ReadHoldStock(goods, store);
    if (!stock)
        return AnsweredFault({QString(), weighed.first() + 1, holdcol::Num});
    // A new reservation's number is only the preview of one: nothing stored is its own yet.
    const QString own = d.mode == QLatin1Char('E') ? d.number.trimmed() : QString();
    const auto held = ReadHeldByOthers(goods, store, own);
    if (!held)
        return AnsweredFault({QString(), weighed.first() + 1, holdcol::Num});
    for (int k = 0; k < weighed.size(); ++k) {
        DocLine& l = d.lines[weighed[k]];
        // The stock cell is filled before the line is judged, so a refused line shows the figure
        // it was measured against. The lines after it keep the cell they had.
        l.set(LineRole::RemainNum, hkNum((*stock)[k]));
        const int row = l.row > 0 ? l.row : weighed[k] + 1;
        if (const auto refusal = HoldStockRefusal(row, l, (*stock)[k], (*held)[k]))
            return CellFault(MsgKind::Info, *refusal, row, holdcol::Num);
    }
    return std::nullopt;
}

}  // namespace presales
