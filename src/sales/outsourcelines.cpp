/*
 * Turns the lines of a stock-in document or a case record into sales-out lines. The two readers
 * fill a list of source rows from the database with the goods' catalogue prices attached, and
 * OutSourceLine then makes one grid line from one row, priced by the row itself or by the sale
 * price rule. Both readers empty the list before they query, so a failed read leaves no rows of an
 * earlier document behind. The picker's condition and the prescription texts are built without a
 * database access.
 */
#include "sales/outsourcelines.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outpricing.h"

namespace sales {

namespace {

// Blanks around the flag are ignored, so "Y " counts as set.
bool srcYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// A production date as the grid holds it; the empty-date value 1900-01-01 is none.
QString dateText(const QVariant& v)
{
    // The test is on the year, so the whole of 1900 and anything earlier comes out blank. A NULL
    // gives an invalid date and is blank too.
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1900 ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString barOf(const QVariant& bar, const QVariant& selfDef)
{
    // The setting alone decides: when the chosen number is blank, the other one does not step in.
    return (srcYes(SysPara.SelfNoOnScan) ? selfDef : bar).toString().trimmed();
}

}  // namespace

QString OutInDocPickFilter(const QString& unit, const QString& store)
{
    // Begins with " and ", so it has to be appended to a condition that is already there. As plain
    // text it has no place for bound values, hence the quoting.
    QString filter = QStringLiteral(" and iBillType_ID<>2 and iBillType_ID<>7 and iBillType_ID<>8 and ComUnit_ID=")
                     + SQLLang.Quote(unit.trimmed()) + QStringLiteral(" ");
    if (!store.trimmed().isEmpty())
        filter += QStringLiteral(" and StorePos_ID=") + SQLLang.Quote(store.trimmed()) + QStringLiteral(" ");
    return filter;
}

bool ReadInDocRows(const QString& unit, const QString& inWareNo, QList<OutSourceRow>& rows)
{
    rows.clear();
    // The lines with the catalogue columns in one read (not a look-up per line).
    const QString sql = QStringLiteral(
        "select a.Material_ID, m.Material_Name, u.MaterialUnit_Name, m.Material_Pattern, co.Color_Name, m.Create_Addr, "
        "a.In_Num, a.Batch_No, a.Create_Date, m.Lowest_Amt, m.Retail_Price, m.Cost_Price, m.Job_Price, m.Bar_No, "
        "m.SelfDef_No from aAuditor a "
        "left outer join aMaterial m on m.Material_ID = a.Material_ID "
        "left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit "
        "left outer join cColor co on co.Color_ID = m.Color_ID "
        "where a.ComUnit_ID = ? and a.InWare_No = ? order by a.List_No");
    QSqlQuery q(TMVarsSql::Connection());
    // The rows are read once from first to last, so the result need not be kept for moving back.
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql, {unit.trimmed(), inWareNo.trimmed()}))
        return false;
    while (q.next()) {
        OutSourceRow s;
        // Fields are read by position, so the select list and the indexes 0 to 14 must change
        // together. The joins are outer ones: a line whose goods are missing from the catalogue
        // still comes through, with a blank name and zero prices.
        s.goods = q.value(0).toString().trimmed();
        s.name = q.value(1).toString().trimmed();
        s.unit = q.value(2).toString().trimmed();
        s.pattern = q.value(3).toString().trimmed();
        s.color = q.value(4).toString().trimmed();
        s.origin = q.value(5).toString().trimmed();
        s.num = q.value(6).toDouble();
        s.batch = q.value(7).toString().trimmed();
        s.createDate = dateText(q.value(8));
        s.catalogue.id = s.goods;
        s.catalogue.lowest = q.value(9).toDouble();
        s.catalogue.retail = q.value(10).toDouble();
        s.catalogue.cost = q.value(11).toDouble();
        s.catalogue.job = q.value(12).toDouble();
        s.catalogue.barNo = barOf(q.value(13), q.value(14));
        rows << s;
    }
    q.finish();
    return true;
}

QString RecipeLinesSql()
{
    // The constant first column ranks the parts and the ninth holds the line number within its
    // part, so "order by 1, 9" puts Chinese lines first, then Western, then fees. The three
    // selects must keep the same nine columns in the same order. A fee line counts as quantity 1,
    // with its amount as the price.
    return QStringLiteral(
        "select 2 as RowNo, Material_ID, Material_Name, MaterialUnit_Name, Material_Pattern, Create_Addr, "
        "Sum_Num as Do_Num, Unit_Price, RowNo as Line_No from V_gReciWest where ComUnit_ID = ? and wRecipe_No = ? "
        "union all select 1 as RowNo, Material_ID, Material_Name, MaterialUnit_Name, Material_Pattern, Create_Addr, "
        "Do_Num, Unit_Price, RowNo as Line_No from V_gReciCn where ComUnit_ID = ? and Recipe_No = ? "
        "union all select 3 as RowNo, Material_ID, Material_Name, '' as MaterialUnit_Name, '' as Material_Pattern, "
        "'' as Create_Addr, 1 as Do_Num, Fee_Amt as Unit_Price, RowNo as Line_No from V_gReciFee "
        "where ComUnit_ID = ? and RecMedi_No = ? and Material_ID<>'FW000001' and Material_ID<>'FW000002' "
        "order by 1, 9");
}

bool ReadRecipeRows(const QString& unit, const QString& recMediNo, const QString& recipeNo, const QString& wRecipeNo,
                    bool ownPrice, QList<OutSourceRow>& rows)
{
    rows.clear();
    const QString u = unit.trimmed();
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // The values follow the order of the query's parts, not that of the parameters: Western
    // number, Chinese number, then case record, each after the unit.
    if (!TMVarsSql::OpenSql(q, RecipeLinesSql(), {u, wRecipeNo.trimmed(), u, recipeNo.trimmed(), u, recMediNo.trimmed()}))
        return false;
    while (q.next()) {
        OutSourceRow s;
        s.goods = q.value(1).toString().trimmed();
        s.name = q.value(2).toString().trimmed();
        s.unit = q.value(3).toString().trimmed();
        s.pattern = q.value(4).toString().trimmed();
        s.origin = q.value(5).toString().trimmed();
        s.num = q.value(6).toDouble();
        // Without ownPrice the price stays unset, which is not the same as 0: it sends the line to
        // the sale price rule.
        if (ownPrice)
            s.price = q.value(7).toDouble();
        rows << s;
    }
    q.finish();
    // The catalogue is read after the first query is finished, so the two do not run inside each
    // other. This costs one look-up per line.
    for (OutSourceRow& s : rows)
        s.catalogue = SourceCatalogue(s.goods);
    return true;
}

OutGoodsRow SourceCatalogue(const QString& goods)
{
    OutGoodsRow g;
    g.id = goods.trimmed();
    QSqlQuery q(TMVarsSql::Connection());
    // A failed read and unknown goods look the same to the caller: just the id is filled.
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Lowest_Amt,Retail_Price,Cost_Price,Bar_No,SelfDef_No,Job_Price from aMaterial "
                                             "where Material_ID=?"),
                           {g.id})
        && q.next()) {
        g.lowest = q.value(0).toDouble();
        g.retail = q.value(1).toDouble();
        g.cost = q.value(2).toDouble();
        g.barNo = barOf(q.value(3), q.value(4));
        g.job = q.value(5).toDouble();
    }
    q.finish();
    return g;
}

DocLine OutSourceLine(const OutSourceRow& s, const OutRouteEnv& env, bool barShown)
{
    DocLine l;
    l.set(LineRole::GoodsId, s.goods).set(LineRole::GoodsName, s.name).set(LineRole::Unit, s.unit);
    l.set(LineRole::Pattern, s.pattern).set(LineRole::Color, s.color).set(LineRole::Origin, s.origin);
    l.set(LineRole::Num, TMVarsFormat::FormatNum(s.num));
    l.set(LineRole::BatchNo, s.batch).set(LineRole::CreateDate, s.createDate);
    l.set(LineRole::Agio, QStringLiteral("1.0"));
    l.set(LineRole::LowestPrice, TMVarsFormat::FormatAmtPlain(s.catalogue.lowest));
    l.set(LineRole::RefPrice, TMVarsFormat::FormatAmtPlain(s.catalogue.retail));
    l.set(LineRole::CostPrice, TMVarsFormat::FormatAmtPlain(s.catalogue.cost));
    if (barShown)
        l.set(LineRole::BarNo, s.catalogue.barNo);
    // A copy, because the source row is const and the price rule needs the id to be the row's own
    // goods code.
    OutGoodsRow g = s.catalogue;
    g.id = s.goods;
    // Tests whether a price was given, not whether it is above zero, so a prescription price of 0
    // is written as 0.
    if (s.price)
        l.set(LineRole::PriceBefore, TMVarsFormat::FormatAmtPlain(*s.price));
    else
        OutLinePrice(l, g, env);
    // Both calls change the line in place and come after the price, so the automatic discount
    // starts from a line that already has one.
    SetLineAgioTaxPoints(l, env.totalAgio, env.outTax);
    ApplyLineAgio(l, env.docTypeCode, env.totalAgio, env.outTax);
    return l;
}

QStringList RecipeTextLines(const DocLines& lines, bool batchShown)
{
    QStringList out;
    for (const DocLine& l : lines) {
        // A line lacking either the code or the name gives no text, so the result can be shorter
        // than the grid.
        if (!l.has(LineRole::GoodsId) || !l.has(LineRole::GoodsName))
            continue;
        // Name A, pattern 10g, origin B, batch 7 and 2 box give "A/10g/B/7/2box,", or
        // "A/10g/B/2box," without the batch column. An empty part still leaves its slash, so
        // positions hold.
        QString t = l.text(LineRole::GoodsName).trimmed() + QLatin1Char('/') + l.text(LineRole::Pattern).trimmed()
                    + QLatin1Char('/') + l.text(LineRole::Origin).trimmed() + QLatin1Char('/');
        if (batchShown)
            t += l.text(LineRole::BatchNo).trimmed() + QLatin1Char('/');
        t += l.text(LineRole::Num).trimmed() + l.text(LineRole::Unit).trimmed() + QLatin1Char(',');
        out << t;
    }
    return out;
}

}  // namespace sales
