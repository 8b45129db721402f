/*
 * Fills stock-in draft lines with goods data and prices, from a scanned code, a typed code or
 * name, a picker's row, a lot or a category's goods. A lookup finds the goods first, returns false
 * with the line untouched if there are none, then writes the goods fields and runs numbered steps
 * through inLookupSteps. The steps take prices from InPriceFacts, which a caller can fetch for
 * many goods at once; with a null pointer they are queried for the one line. The goods id must be
 * in the line before the steps run, since they look up facts and stock by it.
 */
#include "purchasing/inlinelookup.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/stockindraft.h"

namespace purchasing {

namespace {

bool inLookupYes(const QString& v) { return v == QLatin1String("Y"); }

// A money value of the catalogue or a lot as the grid shows it; NULL stays empty.
QString inLookupAmt(const QVariant& v) { return v.isNull() ? QString() : TMVarsFormat::FormatAmtPlain(v.toDouble()); }

// Fields both goods look-ups read, in this order.
const char kInLookupFields[] =
    "Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,Color_Name,Create_Addr,Authorize_No,Cost_Price,First_Price";

// The first V_aMaterial row matching `where` (values bound) as field -> value; empty when none.
QVariantMap inLookupGoods(const QString& where, const QVariantList& values)
{
    QVariantMap g;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + SQLLang.TopWord + QStringLiteral(" 1 ") + QLatin1String(kInLookupFields)
                                   + QStringLiteral(" from V_aMaterial where ") + where,
                            values))
        return g;
    if (q.next()) {
        // The map is keyed by the names as spelled in kInLookupFields, not as the driver reports
        // them, so gv finds "Material_ID" on either database.
        const QStringList names = QString::fromLatin1(kInLookupFields).split(QLatin1Char(','));
        for (int i = 0; i < names.size(); ++i)
            g.insert(names[i], q.value(i));
    }
    q.finish();
    return g;
}

// A field missing from the map gives empty text, as does NULL.
QString gv(const QVariantMap& g, const char* field) { return g.value(QString::fromLatin1(field)).toString().trimmed(); }

// The goods fields of a V_aMaterial-named row into a line: 2, 3, 5, 4, 6, 14, 15, the header tax
// rate into 22, First_Price into 8 and (when `price`) Cost_Price into 9.
void inLookupWriteGoods(shared::DocLine& l, const QVariantMap& g, const QString& taxRate, bool price = true)
{
    l.set(LineRole::GoodsId, gv(g, "Material_ID"));
    l.set(LineRole::GoodsName, gv(g, "Material_Name"));
    l.set(LineRole::Unit, gv(g, "MaterialUnit_Name"));
    l.set(LineRole::Pattern, gv(g, "Material_Pattern"));
    l.set(LineRole::Color, gv(g, "Color_Name"));
    l.set(LineRole::Origin, gv(g, "Create_Addr"));
    l.set(LineRole::AuthorizeNo, gv(g, "Authorize_No"));
    l.set(LineRole::TaxRate, taxRate);
    l.set(LineRole::FirstPrice, inLookupAmt(g.value(QStringLiteral("First_Price"))));
    // LookupGoodsName passes false to keep a price already typed in the line.
    if (price)
        l.set(LineRole::UnitPrice, inLookupAmt(g.value(QStringLiteral("Cost_Price"))));
}

// First_Price, Cost_Price, Work_Price and Authorize_No of the goods' aMaterial row.
struct InCatalogue {
    // Kept as QVariant so that NULL stays distinct from 0: inLookupAmt shows NULL as empty and 0
    // as an amount.
    QVariant firstPrice, costPrice, workPrice;
    QString authorizeNo;
};

// A picker's row into the line: (role, field) pairs.
void inLookupFromFields(shared::DocLine& l, const PickedRow& picked, std::initializer_list<std::pair<LineRole, const char*>> map)
{
    // Empty picker fields are written too, so values left from earlier goods in the line do not
    // survive.
    for (const auto& [role, field] : map)
        l.set(role, picked.text(QLatin1String(field)));
}

// The goods' aMaterial row; its approval number, first and cost price and the header tax rate go
// into the line.
InCatalogue inLookupCatalogue(shared::DocLine& l, const QString& goodsId, const QString& taxRate)
{
    // Without a catalogue row the members stay null, and the approval number and both prices in
    // the line are emptied below; the tax rate is written either way.
    InCatalogue c;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral("select First_Price,Cost_Price,Work_Price,Authorize_No from aMaterial where Material_ID=?"),
                           {goodsId})
        && q.next()) {
        c.firstPrice = q.value(0);
        c.costPrice = q.value(1);
        c.workPrice = q.value(2);
        c.authorizeNo = q.value(3).toString().trimmed();
    }
    q.finish();
    l.set(LineRole::TaxRate, taxRate);
    l.set(LineRole::AuthorizeNo, c.authorizeNo);
    l.set(LineRole::FirstPrice, inLookupAmt(c.firstPrice));
    l.set(LineRole::UnitPrice, inLookupAmt(c.costPrice));
    return c;
}

// Reads the unit's lots (of the listed goods when `ids` is given) and the catalogue prices.
void inLookupReadFacts(InPriceFactsMap& out, const QStringList& ids, bool allGoods, const QString& supplierId)
{
    // A blank supplier means that lots from any supplier count towards the lowest price.
    const QString supplier = supplierId.trimmed();
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    // Date and List_No of the newest lot found so far for one goods item. They are needed only
    // while reading, so they stay out of InPriceFacts.
    struct Newest {
        QDateTime date;
        qint64 listNo = -1;
    };
    QHash<QString, Newest> newest;
    QHash<QString, double> lowest;
    // One pass over the lots finds both the newest lot and the lowest price, so the rows may
    // arrive in any order. The unit is bound ahead of the ids because its question mark comes
    // first in the text.
    const auto read = [&](const QString& cond, const QVariantList& values) {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,In_Date,List_No,Unit_Price,Pre_RetailPrice,Pre_JobPrice,Supplier_Com"
                                                  " from aAuditor where ComUnit_ID=?")
                                       + cond,
                                QVariantList{TDBVarUnit::CurComUnit_ID} + values))
            return;
        while (q.next()) {
            const QString id = q.value(0).toString().trimmed();
            // Does its work when the whole unit was read for a long list; for a short list the
            // in-list has already selected the goods.
            if (!allGoods && !wanted.contains(id))
                continue;
            InPriceFacts& f = out[id];
            const QDateTime date = q.value(1).toDateTime();
            const qint64 listNo = q.value(2).toLongLong();
            Newest& n = newest[id];
            // List_No breaks ties on the date: of two lots of one day with numbers 7 and 9, the
            // prices of 9 stay. hasLot lets the first lot in even if its date is empty.
            if (!f.hasLot || date > n.date || (date == n.date && listNo > n.listNo)) {
                n.date = date;
                n.listNo = listNo;
                f.hasLot = true;
                f.lastUnitPrice = inLookupAmt(q.value(3));
                f.lastPreRetail = inLookupAmt(q.value(4));
                f.lastPreJob = inLookupAmt(q.value(5));
            }
            const QVariant price = q.value(3);
            // The supplier narrows the lowest price but not the newest lot above. With lots at 10
            // and 8 from the asked supplier and 7 from another, the result is 8; with no supplier
            // given it is 7.
            if (!price.isNull() && (supplier.isEmpty() || q.value(6).toString().trimmed() == supplier)) {
                const double p = price.toDouble();
                auto it = lowest.find(id);
                if (it == lowest.end())
                    lowest.insert(id, p);
                else if (p < *it)
                    *it = p;
            }
        }
        q.finish();
    };
    const auto readCatalogue = [&](const QString& cond, const QVariantList& values) {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,Retail_Price,Job_Price from aMaterial where 1=1") + cond, values))
            return;
        while (q.next()) {
            const QString id = q.value(0).toString().trimmed();
            if (!allGoods && !wanted.contains(id))
                continue;
            // Creates an entry for goods that have no lots, with hasLot left false, so catalogue
            // prices are still available for them.
            InPriceFacts& f = out[id];
            f.retailPrice = inLookupAmt(q.value(1));
            f.jobPrice = inLookupAmt(q.value(2));
        }
        q.finish();
    };
    // A short list is read by key; a long one (or every goods) reads the whole unit once.
    constexpr int kByKey = 200;
    // 200 ids are still read by key; 201 switch to the full read.
    if (!allGoods && ids.size() <= kByKey) {
        // An empty in-list is not valid SQL, and there is nothing to look up.
        if (ids.isEmpty())
            return;
        QStringList marks;
        QVariantList values;
        for (const QString& id : ids) {
            marks << QStringLiteral("?");
            values << id;
        }
        const QString in = QStringLiteral(" and Material_ID in (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
        read(in, values);
        readCatalogue(in, values);
    } else {
        read(QString(), {});
        readCatalogue(QString(), {});
    }
    // The minimum is kept as a number until here, because as text "10.00" would sort before
    // "9.50". The entries already exist, since read created them.
    for (auto it = lowest.cbegin(); it != lowest.cend(); ++it)
        out[it.key()].lowestPrice = TMVarsFormat::FormatAmtPlain(it.value());
}

// Runs the named steps in order ('1'..'6').
void inLookupSteps(StockInDraft& d, int row, const char* steps, const InPriceFacts* facts)
{
    // Declared outside the if because facts points to it during the loop below.
    InPriceFacts own;
    // Steps 1 to 3 need price facts. Reading them once here spares those steps a query of their
    // own; steps 4 to 6 do without.
    if (!facts && (QByteArray(steps).contains('1') || QByteArray(steps).contains('2') || QByteArray(steps).contains('3'))) {
        own = ReadInPriceFacts(d.row(row).text(LineRole::GoodsId).trimmed(), d.supplierId);
        facts = &own;
    }
    // The order given by the caller counts: step 1 can replace the unit price that step 3
    // multiplies, so 1 has to come before 3.
    for (const char* s = steps; *s; ++s) {
        switch (*s) {
        case '1': ApplyLastInPrice(d, row, facts); break;
        case '2': ApplyLowestPrice(d, row, facts); break;
        case '3': FillPresetPrices(d, row, facts); break;
        case '4': ApplyReturnQuantity(d, row); break;
        case '5': ApplyQualityWords(d, row); break;
        case '6': ApplyStockNum(d, row); break;
        default: break;
        }
    }
}

// a x factor as text; false when either is not a number.
bool inLookupTimes(const QString& a, const QString& factor, QString& out)
{
    // Empty text is not a number either, so a line without a price returns false and leaves out as
    // it was. Example: "12.5" and "1.2" give the money text of 15.
    bool okA = false, okF = false;
    const double x = a.trimmed().toDouble(&okA);
    const double f = factor.trimmed().toDouble(&okF);
    if (!okA || !okF)
        return false;
    out = TMVarsFormat::FormatAmtPlain(x * f);
    return true;
}

} // namespace

// Goods with neither a lot in the unit nor a catalogue row are absent from the result, so callers
// must allow for a missing id.
InPriceFactsMap ReadInPriceFacts(const QStringList& goodsIds, const QString& supplierId)
{
    InPriceFactsMap out;
    inLookupReadFacts(out, goodsIds, false, supplierId);
    return out;
}

InPriceFacts ReadInPriceFacts(const QString& goodsId, const QString& supplierId)
{
    // A blank id gives default facts without a query. The id is trimmed below because the map's
    // keys are trimmed as well.
    if (goodsId.trimmed().isEmpty())
        return {};
    return ReadInPriceFacts(QStringList{goodsId.trimmed()}, supplierId).value(goodsId.trimmed());
}

QString GetLowestBuyPrice(const QString& goodsId, const QString& supplierId)
{
    return ReadInPriceFacts(goodsId, supplierId).lowestPrice;
}

// ---- steps ----

void ApplyLastInPrice(StockInDraft& d, int row, const InPriceFacts* facts)
{
    // Under another setting the price already in the line stays, for instance the cost price from
    // the catalogue.
    if (SysPara.InUnitPriceType != QStringLiteral("上次的入库单价"))
        return;
    const InPriceFacts f = facts ? *facts : ReadInPriceFacts(d.row(row).text(LineRole::GoodsId), d.supplierId);
    // With no lot, or a newest lot without a price, the line gets 0.00, which replaces a catalogue
    // price written before this step.
    d.row(row).set(LineRole::UnitPrice, f.hasLot && !f.lastUnitPrice.isEmpty() ? f.lastUnitPrice : QStringLiteral("0.00"));
}

void ApplyLowestPrice(StockInDraft& d, int row, const InPriceFacts* facts)
{
    if (!d.shown(LineRole::LowestPrice))
        return;
    // Goods that were not bought before, or not from this supplier, have an empty lowest price,
    // and that empties the cell.
    d.row(row).set(LineRole::LowestPrice, facts ? facts->lowestPrice : GetLowestBuyPrice(d.row(row).text(LineRole::GoodsId), d.supplierId));
}

void FillPresetPrices(StockInDraft& d, int row, const InPriceFacts* facts)
{
    // Checked before the facts are fetched, so hidden columns cost no query.
    const bool retail = d.shown(LineRole::PreRetailPrice), job = d.shown(LineRole::PreJobPrice);
    if (!retail && !job)
        return;
    const InPriceFacts f = facts ? *facts : ReadInPriceFacts(d.row(row).text(LineRole::GoodsId), d.supplierId);
    shared::DocLine& l = d.row(row);
    // Retail comes before job because the job price can be derived from it: unit price 10 with a
    // retail factor of 1.5 gives 15, and a job factor of 0.8 on that gives 12. A setting that
    // matches none of the texts leaves the column unchanged.
    if (retail) {
        const QString& type = SysPara.PreRetailType;
        QString v;
        if (type == QStringLiteral("上次的预定零售价"))
            l.set(LineRole::PreRetailPrice, f.lastPreRetail);
        else if (type == QStringLiteral("入库单价*系数")) {
            // If the price or the factor is not a number, the column keeps its present value.
            if (inLookupTimes(l.text(LineRole::UnitPrice), SysPara.PreRetailPara, v))
                l.set(LineRole::PreRetailPrice, v);
        } else if (type == QStringLiteral("字典的零售价"))
            l.set(LineRole::PreRetailPrice, f.retailPrice);
    }
    if (job) {
        const QString& type = SysPara.PreJobType;
        QString v;
        if (type == QStringLiteral("上次的预定批发价"))
            l.set(LineRole::PreJobPrice, f.lastPreJob);
        else if (type == QStringLiteral("预定零售价*系数")) {
            // Reads the retail cell as it now stands, whether set just above or already in the
            // line.
            if (inLookupTimes(l.text(LineRole::PreRetailPrice), SysPara.PreJobPara, v))
                l.set(LineRole::PreJobPrice, v);
        } else if (type == QStringLiteral("入库单价*系数")) {
            if (inLookupTimes(l.text(LineRole::UnitPrice), SysPara.PreJobPara, v))
                l.set(LineRole::PreJobPrice, v);
        } else if (type == QStringLiteral("字典的批发价"))
            l.set(LineRole::PreJobPrice, f.jobPrice);
    }
}

void ApplyReturnQuantity(StockInDraft& d, int row)
{
    // A quantity already entered is kept, whatever its sign; blank cells alone are filled.
    if (d.isReturn() && d.row(row).text(LineRole::Num).trimmed().isEmpty())
        d.row(row).set(LineRole::Num, QStringLiteral("-1"));
}

void ApplyQualityWords(StockInDraft& d, int row)
{
    // Overwrites what the two columns held, unlike the quantity step, which respects entered text.
    for (LineRole c : {LineRole::FaceQuali, LineRole::ChkConclu})
        if (d.shown(c))
            d.row(row).set(c, QStringLiteral("合格"));
}

void ApplyStockNum(StockInDraft& d, int row)
{
    if (!d.shown(LineRole::RemainNum))
        return;
    shared::DocLine& l = d.row(row);
    // The line's own warehouse comes first; the header's stands in while the line has none.
    const QString store = l.text(LineRole::StoreId).trimmed().isEmpty() ? d.storeId : l.text(LineRole::StoreId);
    // If no stock figure comes back, the cell keeps its old content instead of turning to 0.
    if (const auto n = TDBVarStock::GetStockNum(l.text(LineRole::GoodsId).trimmed(), store.trimmed()))
        l.set(LineRole::RemainNum, *n);
}

// ---- lookups ----

bool LookupScanCode(StockInDraft& d, int row)
{
    shared::DocLine& l = d.row(row);
    const QString code = l.text(LineRole::BarNo).trimmed();
    // A hidden code column or a blank code counts as not found, and no query is made.
    if (!d.shown(LineRole::BarNo) || code.isEmpty())
        return false;
    // The setting decides which catalogue column the scanned text must equal. The line's BarNo
    // cell keeps that text, since inLookupWriteGoods does not touch it.
    const QVariantMap g = inLookupGoods(
        inLookupYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No = ?") : QStringLiteral("Bar_No = ?"), {code});
    if (g.isEmpty())
        return false;
    inLookupWriteGoods(l, g, d.taxRate);
    inLookupSteps(d, row, "123456", nullptr);
    return true;
}

bool FillRowFromPicker(StockInDraft& d, int row, const PickedRow& picked)
{
    const QString id = picked.text("Material_ID");
    // Leaves before the first write, so a cancelled or empty pick does not change the line.
    if (id.isEmpty())
        return false;
    shared::DocLine& l = d.row(row);
    inLookupFromFields(l, picked, {{LineRole::BarNo, "Bar_No"}, {LineRole::GoodsId, "Material_ID"}, {LineRole::GoodsName, "Material_Name"},
                                   {LineRole::Unit, "MaterialUnit_Name"}, {LineRole::Pattern, "Material_Pattern"},
                                   {LineRole::Color, "Color_Name"}, {LineRole::Origin, "Create_Addr"}});
    const InCatalogue c = inLookupCatalogue(l, id, d.taxRate);
    // inLookupCatalogue has just written the cost price, so an empty cell means the catalogue has
    // none. The work price then stands in if one of the two settings is on; step 1 may still
    // replace it.
    if (l.text(LineRole::UnitPrice).isEmpty() && (inLookupYes(SysPara.ViewInAgio) || inLookupYes(SysPara.InIsJobAgio)))
        l.set(LineRole::UnitPrice, inLookupAmt(c.workPrice));
    inLookupSteps(d, row, "123456", nullptr);
    return true;
}

// Reads the goods by exact code and shapes the result like a picker's row, so that
// FillRowFromPicker fills the line the same way for typed and picked goods.
bool LookupGoodsCode(StockInDraft& d, int row)
{
    const QString id = d.row(row).text(LineRole::GoodsId).trimmed();
    if (id.isEmpty())
        return false;
    // Names and values are paired by position, so the select list and the loop below both run from
    // this one list.
    const QStringList names{"Material_ID", "Material_Name", "MaterialUnit_Name", "M_Abbr", "Material_Pattern",
                            "Color_Name", "Create_Addr", "Cost_Price", "Retail_Price", "Bar_No"};
    QStringList values;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral("select ") + names.join(QLatin1Char(',')) + QStringLiteral(" from V_aMaterial where Material_ID=?"),
                           {id})
        && q.next())
        for (int i = 0; i < names.size(); ++i)
            values << q.value(i).toString().trimmed();
    q.finish();
    // If the code is unknown, values stays empty and the last argument is false.
    return FillRowFromPicker(d, row, PickedRow(QStringLiteral("LookupGoodsCode"), names, values, !values.isEmpty()));
}

bool LookupGoodsName(StockInDraft& d, int row)
{
    shared::DocLine& l = d.row(row);
    const QString name = l.text(LineRole::GoodsName).trimmed();
    if (name.isEmpty())
        return false;
    // The typed text may stand anywhere in the name; the first row returned is taken, so one typed
    // word is enough.
    const QVariantMap g = inLookupGoods(QStringLiteral("Material_Name like ?"), {QLatin1Char('%') + name + QLatin1Char('%')});
    if (g.isEmpty())
        return false;
    // The cost price goes in only if the price cell was blank, judged before the line is written.
    // Step 1 can still replace a typed price when the setting asks for the last one.
    inLookupWriteGoods(l, g, d.taxRate, l.text(LineRole::UnitPrice).trimmed().isEmpty());
    inLookupSteps(d, row, "412356", nullptr);
    return true;
}

bool FillLineFromLot(StockInDraft& d, int row, const PickedRow& picked)
{
    const QString id = picked.text("Material_ID");
    if (id.isEmpty())
        return false;
    shared::DocLine& l = d.row(row);
    // The lot's warehouse goes into the line as well, so step 6 below reads the stock of that
    // warehouse and not the header's.
    inLookupFromFields(l, picked, {{LineRole::BatchNo, "Batch_No"}, {LineRole::CreateDate, "Create_Date"}, {LineRole::ValidDate, "Valid_Date"},
                                   {LineRole::StoreName, "StorePos_Name"}, {LineRole::StoreId, "StorePos_ID"}, {LineRole::GoodsId, "Material_ID"},
                                   {LineRole::GoodsName, "Material_Name"}, {LineRole::Unit, "MaterialUnit_Name"}, {LineRole::Pattern, "Material_Pattern"},
                                   {LineRole::Origin, "Create_Addr"}, {LineRole::BarNo, "Bar_No"}, {LineRole::Color, "Color_Name"}});
    // The returned record is not needed: unlike FillRowFromPicker, this path has no fallback to
    // the work price.
    inLookupCatalogue(l, id, d.taxRate);
    // Step 3 may run before step 2 because the preset prices do not depend on the lowest price;
    // step 1 still comes first.
    inLookupSteps(d, row, "132456", nullptr);
    return true;
}

// Expects rec keyed by the V_aMaterial names in mixed case, as gv asks for them. Facts fetched for
// the whole category can be passed in; with null, inLookupSteps reads them for this line.
bool FillLineFromCategory(StockInDraft& d, int row, const QVariantMap& rec, const InPriceFacts* facts)
{
    const QString id = gv(rec, "Material_ID");
    if (id.isEmpty())
        return false;
    shared::DocLine& l = d.row(row);
    l.set(LineRole::BarNo, gv(rec, "Bar_No"));
    inLookupWriteGoods(l, rec, d.taxRate);
    inLookupSteps(d, row, "123", facts);
    // Here "0" counts as blank too, which ApplyReturnQuantity does not do, so a return line
    // starting at 0 becomes -1.
    if (d.isReturn() && (l.text(LineRole::Num).trimmed().isEmpty() || l.text(LineRole::Num).trimmed() == QLatin1String("0")))
        l.set(LineRole::Num, QStringLiteral("-1"));
    return true;
}

// ---- opening stock ----

QString OpeningStockCondition(const QString& big, const QString& mid, const QString& tiny)
{
    // Returns SQL text that LoadGoodsList appends after "where 1=1", hence the leading " and " and
    // the quoting of the values. The big type is part of it in every case, the two finer ones when
    // they are not blank.
    QString cond = QStringLiteral(" and Material_BigType=") + SQLLang.Quote(big.trimmed()) + QLatin1Char(' ');
    if (!mid.trimmed().isEmpty())
        cond += QStringLiteral(" and MidType_ID=") + SQLLang.Quote(mid.trimmed()) + QLatin1Char(' ');
    if (!tiny.trimmed().isEmpty())
        cond += QStringLiteral(" and Material_TinyType=") + SQLLang.Quote(tiny.trimmed()) + QLatin1Char(' ');
    return cond;
}

bool LoadGoodsList(StockInDraft& d, const QString& condition, const std::function<void(int)>& progress)
{
    if (progress)
        progress(10);
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // On failure the draft still has its old lines, because they are cleared further down.
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + QLatin1String(kInLookupFields) + QStringLiteral(" from V_aMaterial where 1=1 ")
                                   + condition + TDBVarUnit::UseFlagSql + QStringLiteral(" and Material_BigType<>'FW' ")))
        return false;
    QList<QVariantMap> goods;
    QStringList ids;
    const QStringList names = QString::fromLatin1(kInLookupFields).split(QLatin1Char(','));
    while (q.next()) {
        QVariantMap g;
        for (int i = 0; i < names.size(); ++i)
            g.insert(names[i], q.value(i));
        // ids and goods grow together, so ids[i] belongs to goods[i] in the loop below. The rows
        // are gathered first so that one call can fetch the price facts for the whole list.
        ids << g.value(QStringLiteral("Material_ID")).toString().trimmed();
        goods.append(g);
    }
    q.finish();
    const InPriceFactsMap facts = ReadInPriceFacts(ids, d.supplierId);
    d.lines.clear();
    d.lines.reserve(goods.size());
    // Stands in for goods without facts: a null pointer would make inLookupSteps query the
    // database for that line.
    const InPriceFacts none;
    for (int i = 0; i < goods.size(); ++i) {
        const QVariantMap& g = goods[i];
        shared::DocLine l;
        inLookupWriteGoods(l, g, d.taxRate);
        // The line must be in the draft before the steps run, as they reach it through d.row(i +
        // 1), counting from 1; l itself is just the copy that was appended.
        d.lines.append(l);
        const auto it = facts.constFind(ids[i]);
        inLookupSteps(d, i + 1, "1234", it == facts.cend() ? &none : &*it);
        // Reports on the first item, after each further 500 and on the last. With 1000 goods,
        // i=500 gives 45+10=55 and the last one 100.
        if (progress && goods.size() > 0 && (i % 500 == 0 || i + 1 == goods.size()))
            progress(qRound((i + 1) * 90.0 / goods.size()) + 10);
    }
    return true;
}

} // namespace purchasing
