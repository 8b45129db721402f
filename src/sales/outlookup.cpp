/*
 * Finds goods, prices, lots and stock in the database and writes them into a DocLine, without
 * touching a window. A scanned code runs through OutScanLine, which may first demand a lot with a
 * batch, and then OutFillGoodsLine; a picked lot is written by OutWritePickedLot and completed by
 * OutCompletePickedLine. The filter functions return SQL pieces that start with " and " or are
 * empty, so they can only follow an existing condition. Settings come from SysPara, and lot,
 * receipt and store queries are limited to the current unit.
 */
#include "sales/outlookup.h"

#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outpricing.h"
#include "sales/outvalidate.h"

namespace sales {

namespace {

// Trims first, so a padded "Y " also counts as yes.
bool luYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

QString luQty(const QString& text)
{
    const QString s = TMVarsFormat::FormatNum(text);
    return s;
}

}  // namespace

namespace {

// The goods columns and prices of V_aMaterial's first row; nullopt when the query failed or found
// nothing.
std::optional<OutGoodsRow> luFirstGoods(const QString& where, const QString& value)
{
    QSqlQuery q(TMVarsSql::Connection());
    // The condition is joined into the statement as text and must hold exactly one placeholder;
    // the searched value itself is bound to it.
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,Color_Name,Create_Addr,"
                                           "Retail_Price,Cost_Price,Job_Price,Lowest_Amt,Bar_No,Def_Num from V_aMaterial where ")
                                + where,
                            {value}))
        return std::nullopt;
    std::optional<OutGoodsRow> g;
    // A first row whose Material_ID is blank counts as nothing found.
    if (q.next() && !q.value(0).toString().trimmed().isEmpty()) {
        OutGoodsRow r;
        r.id = q.value(0).toString().trimmed();
        r.name = q.value(1).toString().trimmed();
        r.unit = q.value(2).toString().trimmed();
        r.pattern = q.value(3).toString().trimmed();
        r.color = q.value(4).toString().trimmed();
        r.origin = q.value(5).toString().trimmed();
        r.retail = q.value(6).toDouble();
        r.cost = q.value(7).toDouble();
        r.job = q.value(8).toDouble();
        r.lowest = q.value(9).toDouble();
        r.barNo = q.value(10).toString().trimmed();
        r.defNum = sqlFieldText(q.value(11)).trimmed();
        g = r;
    }
    q.finish();
    return g;
}

}  // namespace

// The code must match exactly after trimming, in SelfDef_No or in Bar_No but never in both.
std::optional<OutGoodsRow> OutFindScanGoods(const QString& text, bool selfNo)
{
    return luFirstGoods((selfNo ? QStringLiteral("SelfDef_No") : QStringLiteral("Bar_No")) + QStringLiteral(" = ?"), text.trimmed());
}

// Any part of the name is enough, as the text is put between two % signs. Empty text becomes "%%",
// which matches every name that is not null.
std::optional<OutGoodsRow> OutFindNamedGoods(const QString& text)
{
    return luFirstGoods(QStringLiteral("Material_Name like ?"), QLatin1Char('%') + text.trimmed() + QLatin1Char('%'));
}

// Three results must be told apart. An empty string means no limit, because lines may come from
// several stores; nullopt means the store field is shown but blank, so the user has to choose one
// first; otherwise the text limits the given column to the header's store.
std::optional<QString> OutStoreFilter(const OutRouteEnv& env, const QString& column)
{
    if (luYes(SysPara.MutiStoreOut))
        return QString();
    if (env.headerStoreShown && env.headerStore.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral(" and ") + column + QStringLiteral(" = ") + SQLLang.Quote(env.headerStore.trimmed()) + QLatin1Char(' ');
}

// Leaves out codes whose first two characters are FW, the prefix PickGoods in the line flow tests
// as well.
QString OutServiceFilter()
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

// Empty unless Need_InAudit is Y. The scan route accepts state V as well as 通过, while the pick
// list accepts 通过 alone, so the two routes can offer different lots.
QString OutAuditFilter(bool scanRoute)
{
    if (!luYes(SysPara.Need_InAudit))
        return {};
    return scanRoute ? QStringLiteral(" and (Audit_State='V' or Audit_State='通过') ") : QStringLiteral(" and Audit_State='通过' ");
}

// Limits lots to those that appear in the client's own sales. It applies only to kind Y, with a
// client given and OutRidByClient set to Y; in other cases it adds nothing.
QString OutClientHistoryFilter(const OutRouteEnv& env)
{
    if (!luYes(SysPara.OutRidByClient) || env.outKind != QLatin1Char('Y') || env.client.trimmed().isEmpty())
        return {};
    return QStringLiteral(" and List_No in (Select OutList_No from aOutMemo where Client_ID2 = ") + SQLLang.Quote(env.client.trimmed())
           + QStringLiteral(") ");
}

// nullopt means the query failed, while a pair of empty texts means it ran and found no lot.
// OutScanLine depends on that difference to report a missing batch. A lot counts while In_Num
// exceeds Out_Num: 10 in and 7 out qualifies, 10 in and 10 out does not.
std::optional<std::pair<QString, QString>> OutFirstLotBatch(const QString& goods, const OutRouteEnv& env, const QString& storeFilter)
{
    QSqlQuery q(TMVarsSql::Connection());
    // The two placeholders take goods and unit in this order. The appended filters carry their
    // values quoted in the text and must not add placeholders.
    const QString sql = QStringLiteral("select Batch_No,Create_Date from aAuditor where Material_ID=? and In_Num>Out_Num and Batch_No<>'' "
                                       "and ComUnit_ID=? ")
                        + storeFilter + OutServiceFilter() + OutAuditFilter(true) + OutClientHistoryFilter(env);
    if (!TMVarsSql::OpenSql(q, sql, {goods, TDBVarUnit::CurComUnit_ID}))
        return std::nullopt;
    std::pair<QString, QString> r;
    if (q.next()) {
        r.first = q.value(0).toString().trimmed();
        const QVariant made = q.value(1);
        // A null date becomes empty text, so no invalid date reaches the formatter.
        r.second = made.isNull() ? QString() : TMVarsFormat::DateToText(made.toDate());
    }
    q.finish();
    return r;
}

// When the goods are unknown or the query fails, the result still carries the trimmed code, and
// the other fields keep the initial values of OutGoodsRow. Callers get no separate sign of that.
OutGoodsRow OutCatalogPrices(const QString& goods)
{
    OutGoodsRow g;
    g.id = goods.trimmed();
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Lowest_Amt,Retail_Price,Def_Num,Job_Price,Cost_Price from aMaterial where Material_ID=?"),
                           {g.id})
        && q.next()) {
        g.lowest = q.value(0).toDouble();
        g.retail = q.value(1).toDouble();
        g.defNum = q.value(2).toString();
        g.job = q.value(3).toDouble();
        g.cost = q.value(4).toDouble();
    }
    q.finish();
    return g;
}

// Without withBarNo the BarNo cell keeps what it holds, so a scanned code is not replaced by the
// goods' bar number. All other goods cells are overwritten.
void OutWriteGoods(DocLine& l, const OutGoodsRow& g, bool withBarNo)
{
    if (withBarNo)
        l.set(LineRole::BarNo, g.barNo);
    l.set(LineRole::GoodsId, g.id).set(LineRole::GoodsName, g.name).set(LineRole::Unit, g.unit).set(LineRole::Pattern, g.pattern).set(LineRole::Color, g.color);
    l.set(LineRole::Origin, g.origin);
    l.set(LineRole::LowestPrice, TMVarsFormat::FormatAmtPlain(g.lowest)).set(LineRole::RefPrice, TMVarsFormat::FormatAmtPlain(g.retail));
    l.set(LineRole::CostPrice, TMVarsFormat::FormatAmtPlain(g.cost));
}

// The goods default fills only a blank quantity. A blank or exact "0" then becomes env.defaultQty:
// a line holding "0" skips the first step and is changed by the second. With returnException,
// document type 4 passes over the goods default but still gets env.defaultQty.
void OutDefaultQty(DocLine& l, const QString& defNum, const OutRouteEnv& env, bool returnException)
{
    if (l.text(LineRole::Num).trimmed().isEmpty() && !luYes(SysPara.HideDefOutNum)
        && !(returnException && env.docTypeCode == QLatin1String("4")))
        l.set(LineRole::Num, luQty(defNum));
    const QString q = l.text(LineRole::Num).trimmed();
    if (q.isEmpty() || q == QLatin1String("0"))
        l.set(LineRole::Num, env.defaultQty);
}

// The highest List_No within the current unit is taken as the latest receipt.
QString OutLatestReceiptPrice(const QString& goods)
{
    return TMVarsFormat::FormatAmtPlain(TMVarsSql::SqlText(QStringLiteral(" select Unit_Price from aReceipt where Material_ID=? "
                                                                          "and ComUnit_ID=? order by List_No DESC"),
                                                           {goods.trimmed(), TDBVarUnit::CurComUnit_ID}));
}

// Kind K is priced from the latest receipt or the cost price, other kinds by the business type
// through OutPriceFor. ApplyLastSalePrice comes after both, so it must stay behind the basic price
// or its result would be overwritten.
void OutLinePrice(DocLine& l, const OutGoodsRow& g, const OutRouteEnv& env)
{
    if (env.outKind == QLatin1Char('K'))
        l.set(LineRole::PriceBefore, luYes(SysPara.ViewReceipt) ? OutLatestReceiptPrice(g.id) : TMVarsFormat::FormatAmtPlain(g.cost));
    else
        l.set(LineRole::PriceBefore, OutPriceFor(env.bizId, env.bizName, g.job, g.retail, g.lowest));
    ApplyLastSalePrice(l, env.client, env.col27Shown);
}

// The order matters: the price has to stand in the line before the points are refreshed, as they
// follow quantity and price.
void OutPriceAndAgio(DocLine& l, const OutGoodsRow& g, const OutRouteEnv& env)
{
    OutLinePrice(l, g, env);
    SetLineAgioTaxPoints(l, env.totalAgio, env.outTax);
    ApplyLineAgio(l, env.docTypeCode, env.totalAgio, env.outTax);
}

// The line's goods code and StoreId must be set beforehand, as both counts are looked up with
// them. A count that cannot be had leaves its cell unchanged.
void OutStockAndHeld(DocLine& l, bool heldShown, const QString& paperCaption, const QString& paperNo)
{
    const QString goods = l.text(LineRole::GoodsId).trimmed();
    const QString store = l.text(LineRole::StoreId).trimmed();
    if (const auto n = TDBVarStock::GetStockNum(goods, store))
        l.set(LineRole::RemainNum, TMVarsFormat::FormatNum(*n));
    if (heldShown)
        if (const auto h = TDBVarStock::GetHoldNum(goods, store, paperCaption, paperNo))
            l.set(LineRole::HoldNum, TMVarsFormat::FormatNum(*h));
}

// Splits a line that asks for more than the stock holds. shortRow counts from 1: if row 2 asks for
// 10 with 6 in stock, it keeps 6, a new row 3 gets the other 4, and 3 is returned. A row outside
// the list is returned as it came, with nothing inserted.
int OutSplitShortLine(DocLines& lines, int shortRow)
{
    if (shortRow < 1 || shortRow > lines.size())
        return shortRow;
    DocLine& s = lines[shortRow - 1];
    DocLine added;
    bool okQty = false, okStock = false;
    QString qtyText = s.text(LineRole::Num).trimmed(), stockText = s.text(LineRole::RemainNum).trimmed();
    qtyText.remove(QLatin1Char(','));
    stockText.remove(QLatin1Char(','));
    const double qty = qtyText.toDouble(&okQty);
    const double stock = stockText.toDouble(&okStock);
    if (okQty && okStock) {
        added.set(LineRole::Num, TMVarsFormat::FormatNum(qty - stock));
        s.set(LineRole::Num, TMVarsFormat::FormatNum(stock));
    }
    // The insert can move the list's elements and leave the reference s dangling, so s must be
    // written before it. If either number was unreadable, the short line stays as it is and the
    // new line is blank.
    lines.insert(shortRow, added);
    return shortRow + 1;
}

void OutWritePickedLot(DocLine& l, const PickedRow& f, bool earlierSale)
{
    // The earlier-sale list names the sale's store and quantity its own way.
    l.set(LineRole::BatchNo, f.text("Batch_No")).set(LineRole::CreateDate, f.text("Create_Date")).set(LineRole::StoreName, f.text("StorePos_Name"));
    l.set(LineRole::StoreId, f.text(earlierSale ? "OStorePos_ID" : "StorePos_ID"));
    l.set(LineRole::GoodsId, f.text("Material_ID")).set(LineRole::GoodsName, f.text("Material_Name")).set(LineRole::Unit, f.text("MaterialUnit_Name"));
    l.set(LineRole::Pattern, f.text("Material_Pattern")).set(LineRole::Origin, f.text("Create_Addr"));
    l.set(LineRole::BarNo, f.text("Bar_No")).set(LineRole::Color, f.text("Color_Name"));
    // For an earlier sale RemainNum is left as it was; OutReadLineStock can fill it from the
    // line's goods, store and batch.
    if (!earlierSale)
        l.set(LineRole::RemainNum, TMVarsFormat::FormatNum(f.text("Remain_Num")));
}

// Returns the id and name of the unit's service store, creating it with id -1 when the count is
// exactly "0". The id is read back rather than assumed, since a store of that name may already
// exist under another one. Both texts are empty when the read finds nothing.
std::pair<QString, QString> OutServiceStore()
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString n = TMVarsSql::SqlText(QStringLiteral(" select count(*) from aStorePos where ComUnit_ID=? and StorePos_Name='服务仓库'"), {unit});
    if (n == QLatin1String("0"))
        TMVarsSql::ExecSqlTran(QStringLiteral("insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name,StorePos_Abbr) values(")
                               + SQLLang.Quote(unit) + QStringLiteral(",-1,'服务仓库','FWCK')"));
    std::pair<QString, QString> r;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral(" select StorePos_ID,StorePos_Name from aStorePos where ComUnit_ID=? and StorePos_Name='服务仓库'"),
                           {unit})
        && q.next()) {
        r.first = q.value(0).toString().trimmed();
        r.second = q.value(1).toString().trimmed();
    }
    q.finish();
    return r;
}

bool OutIsGoodsColumn(LineRole role)
{
    return role == LineRole::GoodsId || role == LineRole::GoodsName || role == LineRole::Pattern || role == LineRole::Unit
           || role == LineRole::Color || role == LineRole::Origin;
}

// The store is filled before the stock is read, because the counts are taken for that store. A
// store already in the line wins over the header's. For a scan the BarNo cell is kept and document
// type 4 skips the goods default quantity.
void OutFillGoodsLine(DocLine& l, const OutGoodsRow& g, const OutRouteEnv& env, bool scanned)
{
    OutWriteGoods(l, g, !scanned);
    OutDefaultQty(l, g.defNum, env, scanned);
    OutPriceAndAgio(l, g, env);
    if (l.text(LineRole::StoreId).trimmed().isEmpty())
        l.set(LineRole::StoreId, env.headerStore);
    OutStockAndHeld(l, env.heldShown, env.paperLabel, env.paperNo);
}

// The step keeps its initial value when no goods match or the lot query fails; in the second case
// goods is already set. Only Filled means the line is complete.
OutScan OutScanLine(DocLine& l, const QString& code, bool selfNo, bool byBatch, const OutRouteEnv& env)
{
    OutScan r;
    const std::optional<OutGoodsRow> g = OutFindScanGoods(code, selfNo);
    if (!g)
        return r;
    r.goods = g->id;
    if (byBatch) {
        const std::optional<QString> store = OutStoreFilter(env);
        if (!store) {
            r.step = OutScan::NeedStore;
            return r;
        }
        const auto lot = OutFirstLotBatch(g->id, env, *store);
        if (!lot)
            return r;
        // Written before the check, so a scan that finds no batch also clears the line's old batch
        // and date.
        l.set(LineRole::BatchNo, lot->first).set(LineRole::CreateDate, lot->second);
        if (lot->first.isEmpty()) {
            r.step = OutScan::NoBatch;
            r.message = g->name + QStringLiteral("(") + g->id + QStringLiteral(")无批号(在当前仓库或客户下)！");
            return r;
        }
    }
    OutFillGoodsLine(l, *g, env, true);
    r.step = OutScan::Filled;
    return r;
}

// True only when a blank quantity was filled here and the goods are a service. A line that already
// had a quantity of 2 gives false whatever its code, and so does every line coming from points.
bool OutFinishLine(DocLine& l, const OutRouteEnv& env, bool fromPoints)
{
    bool passQty = false;
    if (!fromPoints && l.text(LineRole::Num).trimmed().isEmpty()) {
        l.set(LineRole::Num, env.defaultQty);
        passQty = OutIsServiceCode(l.text(LineRole::GoodsId));
    }
    SetLineAgioTaxPoints(l, env.totalAgio, env.outTax);
    return passQty;
}

// Adds to a picked lot what OutWritePickedLot does not write: held quantity, catalogue prices,
// default quantity, price and discount. The goods code must be in the line first, and the store
// too if held quantities are shown.
void OutCompletePickedLine(DocLine& l, const OutRouteEnv& env)
{
    const QString code = l.text(LineRole::GoodsId).trimmed();
    if (env.heldShown)
        if (const auto h = TDBVarStock::GetHoldNum(code, l.text(LineRole::StoreId), env.paperLabel, env.paperNo))
            l.set(LineRole::HoldNum, TMVarsFormat::FormatNum(*h));
    const OutGoodsRow g = OutCatalogPrices(code);
    l.set(LineRole::LowestPrice, TMVarsFormat::FormatAmtPlain(g.lowest)).set(LineRole::RefPrice, TMVarsFormat::FormatAmtPlain(g.retail));
    l.set(LineRole::CostPrice, TMVarsFormat::FormatAmtPlain(g.cost));
    OutDefaultQty(l, g.defNum, env, true);
    if (env.outKind == u'K')
        l.set(LineRole::PriceBefore, luYes(SysPara.ViewReceipt) ? OutLatestReceiptPrice(code) : TMVarsFormat::FormatAmtPlain(g.job));
    else
        l.set(LineRole::PriceBefore, OutPriceFor(env.bizId, env.bizName, g.job, g.retail, g.lowest));
    ApplyLastSalePrice(l, env.client, env.col27Shown);
    ApplyLineAgio(l, env.docTypeCode, env.totalAgio, env.outTax);
}

// The pieces are joined as they are, so condition must be empty or begin with its own " and ".
QString OutLotPickCondition(const OutRouteEnv& env, const QString& storeFilter, const QString& condition)
{
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ') + storeFilter
           + OutServiceFilter() + OutAuditFilter(false) + condition + OutClientHistoryFilter(env);
}

// Unlike the lot list, this one is always limited to env.client and follows the NeedAudit setting
// instead of Need_InAudit.
QString OutEarlierSalePickCondition(const OutRouteEnv& env, const QString& storeFilter, const QString& condition)
{
    const QString audit = luYes(SysPara.NeedAudit) ? QStringLiteral(" and Audit_State='通过' ") : QString();
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ') + storeFilter
           + OutServiceFilter() + audit + condition + QStringLiteral(" and Client_ID2 = ") + SQLLang.Quote(env.client) + QLatin1Char(' ');
}

// With a batch the stock of that batch is read, without one the stock of the goods in the whole
// store.
void OutReadLineStock(DocLine& l)
{
    const QString code = l.text(LineRole::GoodsId).trimmed();
    const QString store = l.text(LineRole::StoreId);
    const QString batch = l.text(LineRole::BatchNo);
    const auto stock = batch.trimmed().isEmpty() ? TDBVarStock::GetStockNum(code, store) : TDBVarStock::GetBatchStockNum(code, store, batch);
    if (stock)
        l.set(LineRole::RemainNum, TMVarsFormat::FormatNum(*stock));
}

// A service item always enters with quantity 1 and its retail price, and is booked on the service
// store, which this call may create.
void OutWriteServiceItem(DocLine& l, const PickedRow& f, const OutRouteEnv& env)
{
    l.set(LineRole::GoodsId, f.text("Material_ID")).set(LineRole::GoodsName, f.text("Material_Name")).set(LineRole::Num, QStringLiteral("1"));
    l.set(LineRole::PriceBefore, f.text("Retail_Price"));
    ApplyLineAgio(l, env.docTypeCode, env.totalAgio, env.outTax);
    const auto [storeId, storeName] = OutServiceStore();
    l.set(LineRole::StoreId, storeId).set(LineRole::StoreName, storeName);
}

// Stock and held quantity belong to a store, so both are read again for the new one.
void OutSetLineStore(DocLine& l, const QString& id, const QString& name, const OutRouteEnv& env)
{
    l.set(LineRole::StoreId, id).set(LineRole::StoreName, name);
    const QString code = l.text(LineRole::GoodsId).trimmed();
    if (const auto n = TDBVarStock::GetStockNum(code, id))
        l.set(LineRole::RemainNum, TMVarsFormat::FormatNum(*n));
    if (env.heldShown)
        if (const auto h = TDBVarStock::GetHoldNum(code, id, env.paperLabel, env.paperNo))
            l.set(LineRole::HoldNum, TMVarsFormat::FormatNum(*h));
}

// Puts all counting lines into one store with a single stock lookup. goods and counted grow
// together, so the number at position i belongs to counted[i]. The pointers refer to elements of
// lines, which must not be resized before the loop ends. If the lookup fails, the store is still
// set and the old stock figures stay.
void OutSetLinesStore(DocLines& lines, const QString& store, const QString& storeName)
{
    QStringList goods;
    QList<DocLine*> counted;
    for (DocLine& l : lines)
        if (l.counts()) {
            goods << l.text(LineRole::GoodsId).trimmed();
            counted << &l;
        }
    if (counted.isEmpty())
        return;
    const auto nums = TDBVarStock::GetStockNums(goods, store);
    for (int i = 0; i < counted.size(); ++i) {
        if (nums)
            counted[i]->set(LineRole::RemainNum, nums->at(i));
        counted[i]->set(LineRole::StoreId, store).set(LineRole::StoreName, storeName);
    }
}

// Names and descriptions come from the record, but prices and default quantity come fresh from the
// catalogue. A field absent from the record becomes empty text.
OutGoodsRow OutGoodsOfRecord(const QVariantMap& rec)
{
    const auto t = [&rec](const char* f) { return rec.value(QString::fromLatin1(f)).toString().trimmed(); };
    OutGoodsRow g = OutCatalogPrices(t("Material_ID"));
    g.barNo = t("Bar_No");
    g.name = t("Material_Name");
    g.unit = t("MaterialUnit_Name");
    g.pattern = t("Material_Pattern");
    g.color = t("Color_Name");
    g.origin = t("Create_Addr");
    return g;
}

}  // namespace sales
