#include "purchasing/stockinsaver.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/listedgoods.h"
#include "core/lotlock.h"
#include "core/savebatch.h"
#include "core/saveread.h"
#include "core/savescope.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/stockindraft.h"
#include "purchasing/stockinsql.h"
#include "purchasing/stockinvalidate.h"

namespace purchasing {

namespace {

bool saverYes(const QString& flag) { return flag.trimmed() == QLatin1String("Y"); }

// The goods and stores of a saved document's lines that name its order or receipt.
QList<StockInPaperKey> saverStoredPaperKeys(const StockInDraft& d)
{
    QList<StockInPaperKey> keys;
    if (d.paperNo.trimmed().isEmpty())
        return keys;
    const QString link = d.paperIsOrder() ? QStringLiteral("Indent_No") : QStringLiteral("Receipt_No");
    SaveRead(QStringLiteral("select distinct Material_ID, StorePos_ID from aAuditor where ComUnit_ID=? and "
                             "InWare_No=? and ")
                  + link + QStringLiteral("=?"),
              {d.unit, d.inWareNo.trimmed(), d.paperNo.trimmed()}, [&](const auto& value) {
                  keys.append({value(0).toString().trimmed(), value(1).toInt(), 0});
              });
    return keys;
}

// The goods of the draft's counting lines that may still lack a first price or shelf life; false
// when they could not be read.
bool saverUnseededGoods(const StockInDraft& d, QSet<QString>& open)
{
    QStringList goods;
    QSet<QString> seen;
    for (const shared::DocLine& l : d.lines) {
        const QString g = l.text(LineRole::GoodsId).trimmed();
        if (l.counts() && !seen.contains(g)) {
            seen.insert(g);
            goods.append(g);
        }
    }
    // The list is padded to a few fixed lengths (repeating its last goods) so that documents of
    // different sizes share a handful of prepared statements.
    constexpr int kChunk = 128;
    for (int i = 0; i < goods.size(); i += kChunk) {
        const QStringList part = goods.mid(i, kChunk);
        int width = 8;
        while (width < part.size())
            width *= 2;
        QVariantList values;
        for (int k = 0; k < width; ++k)
            values << part.value(qMin(k, int(part.size()) - 1));
        if (!SaveRead(QStringLiteral("select Material_ID from aMaterial where (coalesce(Cost_Price,0)=0 or "
                                      "coalesce(First_Price,0)=0 or coalesce(Lowest_Amt,0)=0 or "
                                      "coalesce(Valid_Year,0)=0) and Material_ID in (")
                           + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                       values, [&](const auto& value) { open.insert(value(0).toString().trimmed()); }))
            return false;
    }
    return true;
}

// Stores the goods' first prices and shelf life from the lines, in a transaction of its own; only
// the goods in open when given (the rest have theirs already).
void saverSeed(const StockInDraft& d, const QSet<QString>* open)
{
    const SaveBatch b = StockInSeedBatch(d, open);
    if (!b.isEmpty())
        TMVarsSql::ExecSaveBatch(b);
}

// What the save wrote: the document's lots, matched to the grid rows (saved lots by List_No, added
// ones in grid order).
QList<StockInLot> saverWrittenLots(const StockInDraft& d, const QString& number)
{
    struct Row {
        int listNo, orderId;
        QString goods;
        double num;
    };
    QList<Row> rows;
    SaveRead(QStringLiteral("select List_No, aOrder_ID, Material_ID, In_Num from aAuditor where ComUnit_ID=? and "
                             "InWare_No=? order by aOrder_ID, List_No"),
              {d.unit, number}, [&](const auto& value) {
                  rows.append({value(0).toInt(), value(1).toInt(), value(2).toString().trimmed(), value(3).toDouble()});
              });
    QHash<int, int> byListNo;
    for (int i = 0; i < rows.size(); ++i)
        byListNo.insert(rows[i].listNo, i);
    QList<bool> taken(rows.size(), false);
    QList<StockInLot> lots;
    for (int r = 1; r <= int(d.lines.size()); ++r) {
        const shared::DocLine& l = d.row(r);
        if (!l.counts())
            continue;
        const QString key = l.text(LineRole::LineKey).trimmed();
        const int at = key.isEmpty() ? -1 : byListNo.value(key.toInt(), -1);
        if (at >= 0)
            taken[at] = true;
        lots.append({r, at >= 0 ? rows[at].listNo : 0, at >= 0 ? rows[at].orderId : 0, l.text(LineRole::GoodsId).trimmed(),
                     at >= 0 ? rows[at].num : 0});
    }
    // Lines added in the window took the lots not named by a saved line, in order.
    int next = 0;
    for (StockInLot& lot : lots) {
        if (lot.listNo != 0)
            continue;
        while (next < rows.size() && taken[next])
            ++next;
        if (next >= rows.size())
            break;
        taken[next] = true;
        lot.listNo = rows[next].listNo;
        lot.orderId = rows[next].orderId;
        lot.num = rows[next].num;
    }
    return lots;
}

} // namespace

std::optional<Fault> StockInSaver::check(StockInDraft& d) { return ValidateInMemo(d); }

QString StockInSaver::sumShouldAmt(const StockInDraft& d)
{
    double sum = 0;
    for (const shared::DocLine& l : d.lines)
        if (l.has(LineRole::GoodsName))
            sum += l.num(LineRole::Num) * l.num(LineRole::UnitPrice);
    return TMVarsFormat::CheckNumText(TMVarsFormat::FormatAmtPlain(sum));
}

void StockInSaver::seedGoodsPrices(const StockInDraft& d)
{
    // Only goods still lacking a price or shelf life are written: a document of known goods commits
    // nothing here (with forced writes every commit costs synchronous page writes).
    QSet<QString> open;
    saverSeed(d, saverUnseededGoods(d, open) ? &open : nullptr);
}

StockInSaveResult StockInSaver::saveWithLots(StockInDraft& d)
{
    StockInSaveResult res;
    d.shouldAmt = sumShouldAmt(d);
    const QChar mode = d.mode;

    if (mode == QLatin1Char('A')) {
        // A new document reads what its goods still lack, and what it wrote, inside its own
        // transaction; the goods are seeded afterwards in theirs, whether the document landed or
        // not, as they would have been before it.
        QString number;
        QList<StockInLot> lots;
        QSet<QString> open;
        bool openKnown = false;
        const SaveOutcome out = SaveScope::run([&] {
            number.clear();
            open.clear();
            openKnown = saverUnseededGoods(d, open);
            // A purchase return gives back on lots already there: under the unit's lot lock.
            if (d.isReturn() && !LockUnitLots(d.unit))
                return false;
            if (!TMVarsSql::ExecSaveBatch(StockInNewBatch(d, d.shouldAmt), &number))
                return false;
            lots = saverWrittenLots(d, number.trimmed());
            return true;
        });
        saverSeed(d, openKnown ? &open : nullptr);
        if (!out.ok || number.trimmed().isEmpty())
            return res;
        res.status = shared::SaveStatus::Saved;
        res.number = number.trimmed();
        res.lots = lots;
        return res;
    }

    // A reopened document: modify ('E', also special items and price adjustment) or audit ('V').
    seedGoodsPrices(d);
    const QString number = d.inWareNo.trimmed();
    const bool audit = saverYes(SysPara.Need_InAudit);
    if (!d.priceAdjust && audit) {
        QString state;
        // An audit state that could not be read does not pass for "not audited": nothing is written.
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select ") + SQLLang.TopWord
                                        + QStringLiteral(" 1 Audit_State from aAuditor where InWare_No=? and ComUnit_ID=?"),
                                    {number, d.unit}, state))
            return res;
        if (state.trimmed() == QLatin1String("V")
            && TMVarsMsg::AskWarning(QStringLiteral("警告！此单据已被审核，确实要修改吗？\r\n注：当前情况下不能修改数量，否则库存会出错！"))
                   != IDYES) {
            res.status = shared::SaveStatus::ClosedUnwritten;
            TDBVarUnit::DocSaved = true;
            return res;
        }
    }
    QChar letter = QLatin1Char('I');
    if (audit && d.auditShown) {
        const QString s = d.auditState.trimmed();
        if (s == QStringLiteral("通过"))
            letter = QLatin1Char('V');
        else if (s == QStringLiteral("不通过"))
            letter = QLatin1Char('U');
    }
    if (letter == QLatin1Char('I') && d.auditCaption()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请选择审核状态！"));
        res.status = shared::SaveStatus::Declined;
        return res;
    }
    if (letter == QLatin1Char('V') && !d.priceAdjust
        && TMVarsMsg::AskYesNo(QStringLiteral("确认要审核通过吗？\r\n提示：审核通过后的单据将不能再审核和修改！\r\n"
                                              "如需更正审核通过后的单据，可新建一个相反数量的单据进行冲回！"))
               != IDYES) {
        res.status = shared::SaveStatus::Declined;
        return res;
    }
    const QStringList changeLog = StockInChangeLog(d);
    QList<StockInLot> lots;
    const SaveOutcome out = SaveScope::run([&] {
        // The lots are rewritten, and the sales rows drawn on them: under the unit's lot lock.
        if (!LockUnitLots(d.unit))
            return false;
        const QList<StockInPaperKey> keys = StockInPaperKeys(d, saverStoredPaperKeys(d));
        if (!TMVarsSql::ExecSaveBatch(StockInReopenBatch(d, letter, d.shouldAmt, keys)))
            return false;
        lots = saverWrittenLots(d, number);
        // The change log lands with the change, or not at all.
        TMVarsForms::OpLogLines = changeLog;
        TDBVarOpLog::WriteOpLog(QStringLiteral("入库单号:") + number);
        TMVarsForms::OpLogLines.clear();
        return true;
    });
    if (!out.ok)
        return res;
    res.status = shared::SaveStatus::Saved;
    res.number = number;
    res.lots = lots;
    TDBVarUnit::DocSaved = true;
    return res;
}

bool CreateMissingGoods(StockInDraft& d)
{
    for (shared::DocLine& l : d.lines) {
        if (l.text(LineRole::GoodsName).trimmed().isEmpty())
            continue;
        const std::optional<QString> id = core::FindOrAddTypedGoods(
            {l.text(LineRole::GoodsId), l.text(LineRole::GoodsName), l.text(LineRole::Pattern), l.text(LineRole::Origin), l.text(LineRole::Color), l.text(LineRole::Unit), l.text(LineRole::UnitPrice)},
            core::TypedPrice::Cost);
        if (!id)
            return false;
        l.set(LineRole::GoodsId, *id);
    }
    return true;
}

} // namespace purchasing
