/*
 * Turns a goods name typed on a document line into a row of aMaterial, and stores stock figures on
 * listed goods. FindOrAddTypedGoods trims the typed fields, searches for a match, and then either
 * updates the row it found or runs the numbering and insert batch that fits the database dialect.
 * Stored IDs come back trimmed. The first step that fails ends the call with nullopt or false, so
 * the goods row is written only after its colour and unit are settled.
 */
#include "core/listedgoods.h"

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"

namespace core {

namespace {

// An empty cell is bound as empty text, never as NULL: stored goods hold '' and are compared so.
QString typedText(const QString& s) { return s.isNull() ? QStringLiteral("") : s.trimmed(); }

// A column name cannot be bound as a parameter, so it is joined into the SQL text; only these two
// fixed literals can come out.
QString priceColumnName(TypedPrice column)
{
    return column == TypedPrice::Retail ? QStringLiteral("Retail_Price") : QStringLiteral("Cost_Price");
}

// The fields of a typed item added as a new goods row.
struct NewTypedGoods {
    // unit and colour hold what FindOrAddUnit and FindOrAddColor returned, not the words typed on
    // the line.
    QString name, unit, pattern, origin, colour, abbr;
    double price = 0;
};

// Firebird: the procedure numbers and stores the item; it takes no price, so a new item starts at cost 0.
SaveBatch newTypedGoodsFb(const NewTypedGoods& g, TypedPrice)
{
    SaveBatch b;
    // The values are bound in the order of the procedure's parameters, not of the struct: colour
    // comes third, as an integer here and as text in the SQL Server insert.
    b.addNumber(QStringLiteral("select RLTID from P_NEWMATERIAL_MINI('', ?, '50', '-', '01', ?, ?, ?, 'Y', '', 0, ?, 0, 0, ?, '')"),
                {g.name, g.unit, TMVarsFormat::SafeStrToInt(g.colour), g.pattern, g.abbr, g.origin});
    return b;
}

// SQL Server: the numbering piece fills @MateID, the insert stores the row at the price column's price.
SaveBatch newTypedGoodsMs(const NewTypedGoods& g, TypedPrice priceColumn)
{
    // A T-SQL variable lives for one batch only, so the numbering, the insert and the final select
    // depend on running together and in this order.
    SaveBatch b;
    b.add(TDBVarNumbering::NewMateIDSql(QStringLiteral("50")));
    // The price column stands between mRemark and M_Abbr, matching the sixth literal-or-bound
    // value after '01'; the other price column is not named and takes the table's default.
    b.add(QStringLiteral("insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,"
                         "Material_Unit,Material_Pattern,Use_Flag,mRemark,")
              + priceColumnName(priceColumn)
              + QStringLiteral(",M_Abbr,Lowest_Num,Top_Num,Color_ID,Bar_No,Create_Addr) "
                               "values(@MateID,?,'50','-','01',?,?,'Y','',?,?,'0','0',?,'',?)"),
          {g.name, g.unit, g.pattern, g.price, g.abbr, g.colour, g.origin});
    b.addNumber(QStringLiteral(" declare @NewNo varchar(15) select @NewNo=@MateID select @NewNo "));
    return b;
}

}  // namespace

std::optional<QString> FindOrAddTypedGoods(const TypedGoods& typed, TypedPrice priceColumn)
{
    const QString name = typedText(typed.name);
    const QString known = typedText(typed.knownId);
    // An empty name is no failure: the known ID goes back as it is, possibly empty, which a caller
    // must tell apart from nullopt.
    if (name.isEmpty())
        return known;
    if (!known.isEmpty()) {
        QString stored;
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select Material_Name from aMaterial where Material_ID = ?"), {known}, stored))
            return std::nullopt;
        // On a match the known ID returns at once and the typed unit, colour and price are not
        // written. Otherwise the known ID is dropped and the search starts from the name.
        if (stored.trimmed() == name)
            return known;
    }
    if (!TDBVarOnDemand::EnsureCategory(QStringLiteral("50")))
        return std::nullopt;
    const QString pattern = typedText(typed.pattern);
    const QString origin = typedText(typed.origin);
    QString id;
    // In SQL a NULL never equals '', so an empty pattern needs its own query. Origin is compared
    // exactly in both queries.
    const bool read = pattern.isEmpty()
        ? TMVarsSql::GetSqlValue(QStringLiteral("select Material_ID from aMaterial where Material_Name = ? and Create_Addr=? "
                                                "and ((Material_Pattern='') or (Material_Pattern='0') or (Material_Pattern is null))"),
                                 {name, origin}, id)
        : TMVarsSql::GetSqlValue(QStringLiteral("select Material_ID from aMaterial where Material_Name = ? "
                                                "and Material_Pattern=? and Create_Addr=?"),
                                 {name, pattern, origin}, id);
    if (!read)
        return std::nullopt;
    // Both answer nothing only after a failure (an empty unit name aside: no unit then).
    const QString colour = TDBVarOnDemand::FindOrAddColor(typed.colour);
    if (colour.isEmpty())
        return std::nullopt;
    const QString unitName = typedText(typed.unit);
    const QString unit = unitName.isEmpty() ? QStringLiteral("") : TDBVarOnDemand::FindOrAddUnit(unitName);
    if (!unitName.isEmpty() && unit.isEmpty())
        return std::nullopt;
    const double price = TMVarsFormat::SafeStrToFloat(typed.price);
    id = id.trimmed();
    if (!id.isEmpty()) {
        // This also turns a stored pattern of '0' or NULL into '' when the typed pattern is empty.
        if (!TMVarsSql::ExecSql(QStringLiteral("update aMaterial set Material_Unit=?,Material_Pattern=?,Create_Addr=?,Color_ID=?,")
                                    + priceColumnName(priceColumn) + QStringLiteral("=? where Material_ID=?"),
                                {unit, pattern, origin, colour, price, id}))
            return std::nullopt;
        return id;
    }
    const QString abbr = TMVarsPinyin::PinyinCode8(name);
    const SaveBatch b = core::ForDialect(&newTypedGoodsFb, &newTypedGoodsMs)({name, unit, pattern, origin, colour, abbr, price},
                                                                       priceColumn);
    // An empty number fails the batch: a new item always has its ID.
    QString no;
    if (!TMVarsSql::ExecSaveBatch(b, &no))
        return std::nullopt;
    return no.trimmed();
}

bool StoreListedStock(const QStringList& goodsIds)
{
    if (goodsIds.isEmpty())
        return true;
    const std::optional<QStringList> stocks = TDBVarStock::GetStockNums(goodsIds, QString());
    if (!stocks)
        return false;
    const QString update = QStringLiteral("update aMaterial set mRemain_Num=? where Material_ID=?");
    SaveBatch batch;
    // Stock and goods are paired by index, so GetStockNums must answer one figure per ID in the
    // order given.
    for (int i = 0; i < goodsIds.size(); ++i)
        batch.add(update, {TMVarsFormat::SafeStrToFloat(stocks->at(i)), goodsIds.at(i).trimmed()});
    return TMVarsSql::ExecSaveBatch(batch);
}

}  // namespace core
