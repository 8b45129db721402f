/*
 * Turns goods typed as free text into a goods ID, updating a matching record or inserting a new
 * one. The typed fields are cleaned first, then the category is ensured, the goods looked up, and
 * the colour and unit resolved to the values stored with the goods. The write goes out as one
 * SaveBatch, and a failure on the way ends with an empty ID.
 */
#include "shared/docentry/typedgoods.h"

#include "core/savebatch.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace shared {

namespace {
// An empty cell is bound as empty text, never as NULL: stored goods hold '' and are compared so.
QString typedText(const QString& s) { return s.isNull() ? QStringLiteral("") : s.trimmed(); }
} // namespace

QString FindOrAddTypedGoods(const TypedGoods& typed)
{
    const TypedGoods g{typedText(typed.name), typedText(typed.pattern), typedText(typed.origin),
                       typedText(typed.colour), typedText(typed.unit), typedText(typed.price)};
    const QString name = g.name.trimmed();
    if (!TDBVarOnDemand::EnsureCategory(QStringLiteral("50")))
        return {};
    QString id;
    // Without a typed pattern, a stored '', '0' or NULL counts as a match; the update below then
    // stores '' in its place. With a pattern, the stored one must be equal.
    const bool read = g.pattern.trimmed().isEmpty()
                          ? TMVarsSql::GetSqlValue(QStringLiteral("select Material_ID from aMaterial where Material_Name = ? and Create_Addr=? "
                                                                  "and ((Material_Pattern='') or (Material_Pattern='0') or (Material_Pattern is null))"),
                                                   {name, g.origin}, id)
                          : TMVarsSql::GetSqlValue(QStringLiteral("select Material_ID from aMaterial where Material_Name = ? "
                                                                  "and Material_Pattern=? and Create_Addr=?"),
                                                   {name, g.pattern, g.origin}, id);
    // A failed read must stop here: going on with an empty id would look like "no such goods" and
    // insert a duplicate.
    if (!read)
        return {};
    const QString colour = TDBVarOnDemand::FindOrAddColor(g.colour);
    const QString unit = TDBVarOnDemand::FindOrAddUnit(g.unit);
    const double price = TMVarsFormat::SafeStrToFloat(g.price);
    id = id.trimmed();
    // Name, pattern and origin have matched, so the update matters chiefly for unit, colour and
    // price. An empty colour is stored as '0'.
    if (!id.isEmpty()) {
        SaveBatch b;
        b.add(QStringLiteral("update aMaterial set Material_Unit=?,Material_Pattern=?,Create_Addr=?,Color_ID=?,Cost_Price=? "
                             "where Material_ID=?"),
              {unit, g.pattern, g.origin, colour.isEmpty() ? QStringLiteral("0") : colour, price, id});
        return TMVarsSql::ExecSaveBatch(b) ? id : QString();
    }
    const QString abbr = TMVarsPinyin::PinyinCode8(name);
    SaveBatch b;
    // On Firebird one procedure call inserts the goods and returns the ID as RLTID. Otherwise the
    // batch does it in three steps.
    if (SQLLang.firebird) {
        b.addNumber(QStringLiteral("select RLTID from P_NEWMATERIAL_MINI('', ?, '50', '-', '01', ?, ?, ?, 'Y', '', 0, ?, 0, 0, ?, '')"),
                    {name, unit, TMVarsFormat::SafeStrToInt(colour), g.pattern, abbr, g.origin});
    } else {
        // Must come first: the insert and the closing select both read @MateID.
        b.add(TDBVarNumbering::NewMateIDSql(QStringLiteral("50")));
        b.add(QStringLiteral("insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,"
                             "Material_Unit,Material_Pattern,Use_Flag,mRemark,Cost_Price,M_Abbr,Lowest_Num,Top_Num,Color_ID,"
                             "Bar_No,Create_Addr) values(@MateID,?,'50','-','01',?,?,'Y','',?,?,'0','0',?,'',?)"),
              {name, unit, g.pattern, price, abbr, colour, g.origin});
        // Hands the new ID back as the batch's number, which ExecSaveBatch puts into no.
        b.addNumber(QStringLiteral(" declare @NewNo varchar(15) select @NewNo=@MateID select @NewNo "));
    }
    QString no;
    if (!TMVarsSql::ExecSaveBatch(b, &no))
        return {};
    return no.trimmed();
}

} // namespace shared
