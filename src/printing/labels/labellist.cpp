// The price-label print list's reads and saves (labellist.h).

#include "printing/labels/labellist.h"

#include <QSet>
#include <QSqlQuery>

#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/query/likepattern.h"
#include "shared/batchentry/batchrules.h"

namespace printing {

namespace {

// Bound as SelType_ID by the reads and saves below; LabelListSql spells the same value out in its
// text, so the two must change together.
const QString kLabelKind = QStringLiteral("JQ");
// The list's numbering lock (P_NOLOCK): one list for the whole database.
const QString kLabelLockKind = QStringLiteral("PRICELABEL");
const QString kLabelLockUnit = QStringLiteral("*");

// labelSearchJoin splits this at the commas and cuts two characters off each part, so every column
// needs the "v." prefix and no space may follow a comma.
const QString kLabelColumns = QStringLiteral(
    "v.Material_ID,v.Material_Name,v.SelfDef_No,v.Bar_No,v.Gen_Name,v.Gen_Abbr,v.Retail_Price,v.M_Abbr,"
    "v.MaterialBigType_Name,v.MidType_Name,v.MaterialTinyType_Name,"
    "v.Material_Pattern,v.MaterialUnit_Name,v.Create_Addr,v.Ware_No");

} // namespace

// Each condition starts with "and", so the text goes after an existing where clause. Values are
// added in the order of their question marks. Column names carry no alias, because the same filter
// runs on the view and on the goods table itself. The class flags are tested one by one: if
// several are set, their conditions all apply.
LabelSql LabelSearchFilter(const LabelSearch& s)
{
    LabelSql f;
    if (s.tinyNamed) {
        f.sql += QStringLiteral(" and Material_BigType=? and MidType_ID like ? escape '\\' and Material_TinyType=? ");
        f.values << s.big << shared::LikeContains(s.mid) << s.tiny;
    }
    if (s.midNamed) {
        f.sql += QStringLiteral(" and Material_BigType=? and MidType_ID=? ");
        f.values << s.big << s.mid;
    }
    if (s.bigNamed) {
        f.sql += QStringLiteral(" and Material_BigType=? ");
        f.values << s.big;
    }
    const QString abbr = s.abbr.trimmed();
    if (!abbr.isEmpty()) {
        // Cast: a bound LIKE pattern would otherwise take the column's length.
        f.sql += QStringLiteral(" and M_Abbr like cast(? as varchar(200)) escape '\\' ");
        f.values << shared::LikeContains(abbr);
    }
    if (s.notInList) {
        f.sql += QStringLiteral(" and Material_ID not in (select Material_ID from aMateSel where SelType_ID=?) ");
        f.values << kLabelKind;
    }
    // Holds for every search, whatever is chosen. FirstLabelBigType leaves out the same class, so
    // the window does not open on one that can show no rows.
    f.sql += TDBVarUnit::UseFlagSql + QStringLiteral(" and Material_BigType<>'FW' ");
    return f;
}

namespace {

// The same rows in parts: the goods alone with the filter, their class and unit names looked up
// in the model, and with the stock the unit's lots grouped once.
TQueryModel::KeyedJoin labelSearchJoin(const LabelSearch& s, const LabelSql& filter, const QString& stockLookup)
{
    using Lookup = TQueryModel::KeyedJoin::Lookup;
    TQueryModel::KeyedJoin j;
    // Without stock the quantity is the goods table's own column; with stock it is left out here
    // and comes from the stock lookup under the same name.
    j.main = QStringLiteral("select Material_ID,Material_Name,SelfDef_No,Bar_No,Gen_Name,Gen_Abbr,Retail_Price,M_Abbr,"
                            "Material_Pattern,Create_Addr,Ware_No,Material_BigType,MidType_ID,Material_TinyType,"
                            "Material_Unit")
             + (s.stockShown ? QString() : QStringLiteral(",mRemain_Num"))
             + QStringLiteral(" from aMaterial where 1=1 ") + filter.sql + QStringLiteral(" order by Material_ID");
    // These belong to the main statement alone; the stock lookup carries its unit value itself.
    j.values = filter.values;
    j.lookups << Lookup{QStringLiteral("select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType"),
                        {QStringLiteral("Material_BigType")}, false, {}}
              << Lookup{QStringLiteral("select MaterialBigType_ID,MidType_ID,MidType_Name from cMidType"),
                        {QStringLiteral("Material_BigType"), QStringLiteral("MidType_ID")}, false, {}}
              << Lookup{QStringLiteral("select MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name "
                                       "from cMaterialTinyType"),
                        {QStringLiteral("Material_BigType"), QStringLiteral("MidType_ID"), QStringLiteral("Material_TinyType")},
                        false, {}}
              << Lookup{QStringLiteral("select MaterialUnit_ID,MaterialUnit_Name from cMaterialUnit"),
                        {QStringLiteral("Material_Unit")}, false, {}};
    if (s.stockShown)
        j.lookups << Lookup{stockLookup, {QStringLiteral("Material_ID")}, s.remainAbove0, {TDBVarUnit::CurComUnit_ID}};
    // "v.Bar_No" becomes "Bar_No", the name the main statement or a lookup delivers.
    for (const QString& col : kLabelColumns.split(QLatin1Char(',')))
        j.columns << col.mid(2);
    // Last, as in the single statement, so both ways of reading give the columns in the same
    // order.
    j.columns << QStringLiteral("mRemain_Num");
    const int stockAt = int(j.columns.size()) - 1;
    // Goods without lots find no stock row; they show 0, as coalesce gives in the single
    // statement.
    j.compute = [stockAt](QVariant* row) {
        if (row[stockAt].isNull())
            row[stockAt] = 0.0;
    };
    return j;
}

} // namespace

// Builds the search twice, as one statement with its values and as a keyed join, and
// OpenLabelSearch picks one. A change to the filter, stock rule or columns must reach both, or the
// databases would show different rows.
LabelSql LabelSearchSql(const LabelSearch& s)
{
    const LabelSql f = LabelSearchFilter(s);
    LabelSql q;
    if (!s.stockShown) {
        q.sql = QStringLiteral("select ") + kLabelColumns + QStringLiteral(",v.mRemain_Num from V_aMaterial v where 1=1 ")
                + f.sql + QStringLiteral(" order by v.Material_ID");
        q.values = f.values;
        q.join = labelSearchJoin(s, f, QString());
        return q;
    }
    // The unit's stock over all stores, summed per goods item; nothing is written to the
    // catalogue. As one statement each goods item's lots are read through their goods index
    // alone (the unit compared through coalesce: through its own index the engine would mark
    // every lot of the unit for each goods item).
    const QString audited = SysPara.Need_InAudit == QLatin1String("Y") ? QStringLiteral(" and Audit_State='V' ") : QString();
    // A lot with nothing taken out has a null Out_Num, counted as 0: lots of 10 in with null out
    // and 5 in with 3 out sum to 12. Both forms of the search use this text, so they count alike.
    const QString left = QStringLiteral("sum(In_Num-coalesce(Out_Num,0))");
    const QString stock = QStringLiteral("coalesce((select ") + left + QStringLiteral(" from aAuditor a "
                                         "where a.Material_ID=v.Material_ID and coalesce(a.ComUnit_ID,'')=?")
                          + audited + QStringLiteral("),0)");
    // The outer select is there so that the stock can be tested by its name; a where clause beside
    // the subquery could not see the alias.
    q.sql = QStringLiteral("select * from (select ") + kLabelColumns + QLatin1Char(',') + stock
            + QStringLiteral(" as mRemain_Num from V_aMaterial v where 1=1 ") + f.sql + QStringLiteral(") g ")
            + (s.remainAbove0 ? QStringLiteral(" where g.mRemain_Num>0 ") : QString())
            + QStringLiteral(" order by g.Material_ID");
    // The unit comes first, because the stock subquery stands in the select list, ahead of the
    // filter's question marks.
    q.values << TDBVarUnit::CurComUnit_ID << f.values;
    q.join = labelSearchJoin(s, f,
                             QStringLiteral("select Material_ID,") + left
                                 + QStringLiteral(" as mRemain_Num from aAuditor where ComUnit_ID=? ") + audited
                                 + QStringLiteral(" group by Material_ID")
                                 + (s.remainAbove0 ? QStringLiteral(" having ") + left + QStringLiteral(">0") : QString()));
    return q;
}

bool OpenLabelSearch(TQueryModel* model, const LabelSearch& s)
{
    const LabelSql q = LabelSearchSql(s);
    // The parts are read on Firebird only; elsewhere the statement with its values.
    if (!q.join || !Setup.isFirebird())
        return model->open(q.sql, q.values);
    return model->openJoined(q.sql, *q.join);
}

QString LabelListSql() { return QStringLiteral("select * from V_aMateSel where SelType_ID='JQ' order by RowNo "); }

QString FirstLabelBigType()
{
    // The smallest code, so that the window opens on the same class every time.
    return TMVarsSql::SqlText(QStringLiteral("select min(Material_BigType) from aMaterial where Material_BigType<>'FW'"), {})
        .trimmed();
}

// The return value tells only whether the query worked; the answer is in listed, which a failure
// leaves untouched.
bool LabelListed(const QString& goodsId, bool& listed)
{
    QString n;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aMateSel where Material_ID=? and SelType_ID=?"),
                                {goodsId, kLabelKind}, n))
        return false;
    listed = n.trimmed() != QLatin1String("0") && !n.trimmed().isEmpty();
    return true;
}

// Ids are trimmed because AddUnlistedLabels compares them with trimmed ids. The list is emptied
// first, so a failed query leaves no old entries.
bool ListedLabelGoods(QStringList& goods)
{
    goods.clear();
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select distinct Material_ID from aMateSel where SelType_ID=?"), {kLabelKind}))
        return false;
    while (q.next())
        goods << q.value(0).toString().trimmed();
    return true;
}

// Appends the goods in the order given and does not look for ones already listed;
// AddUnlistedLabels does that. lastRowNo stays 0 when goods is empty or the save fails.
bool AddLabels(const QStringList& goods, int& lastRowNo)
{
    lastRowNo = 0;
    if (goods.isEmpty())
        return true;
    // Kept apart from lastRowNo, so that the caller sees a number only once the whole save has
    // succeeded.
    int last = 0;
    const SaveOutcome r = SaveScope::run([&] {
        // The lock first, held to the commit: a second workstation adding at the same time waits
        // and then numbers after these rows.
        SaveBatch lock;
        lock.add(core::Statement(QStringLiteral("NumberLock"), {kLabelLockKind}), {kLabelLockUnit});
        if (!TMVarsSql::ExecSaveBatch(lock))
            return false;
        // Must follow the lock's own batch: read earlier, the largest number could be out of date
        // by the time the rows are written.
        QString largest;
        if (!shared::BatchReadInSave(QStringLiteral("max(RowNo)"), QStringLiteral("aMateSel where SelType_ID=?"),
                                     {kLabelKind}, largest))
            return false;
        // An empty list has no largest number and starts at 1. With 7 as the largest, three goods
        // get 8, 9 and 10, and last is 10.
        int no = largest.isEmpty() ? 0 : largest.toInt();
        SaveBatch rows;
        for (const QString& id : goods)
            rows.add(QStringLiteral("insert into aMateSel (SelType_ID, RowNo, Material_ID) values (?, ?, ?)"),
                     {kLabelKind, ++no, id});
        last = no;
        return TMVarsSql::ExecSaveBatch(rows);
    });
    if (!r.ok)
        return false;
    lastRowNo = last;
    return true;
}

// True with added at 0 means there was nothing new to add, which is not a failure.
bool AddUnlistedLabels(const QStringList& goods, int& added, int& lastRowNo)
{
    added = 0;
    lastRowNo = 0;
    QStringList listed;
    if (!ListedLabelGoods(listed))
        return false;
    // Starts with the listed goods and takes in each new one, so an id given twice is added once:
    // with A listed, the goods A, B, B add one row.
    QSet<QString> skip(listed.cbegin(), listed.cend());
    QStringList fresh;
    for (const QString& g : goods) {
        const QString id = g.trimmed();
        if (skip.contains(id))
            continue;
        skip.insert(id);
        fresh << g;
    }
    if (!AddLabels(fresh, lastRowNo))
        return false;
    added = int(fresh.size());
    return true;
}

// The other rows keep their numbers. Taking 2 out of 1, 2, 3 leaves a gap, and the next label
// added gets 4.
bool RemoveLabel(int rowNo)
{
    SaveBatch b;
    b.add(QStringLiteral("delete from aMateSel where SelType_ID=? and RowNo=?"), {kLabelKind, rowNo});
    return TMVarsSql::ExecSaveBatch(b);
}

// Rows of other kinds in the table stay. Numbering starts at 1 again afterwards, as AddLabels goes
// by the largest number left.
bool ClearLabels()
{
    SaveBatch b;
    b.add(QStringLiteral("delete from aMateSel where SelType_ID=?"), {kLabelKind});
    return TMVarsSql::ExecSaveBatch(b);
}

} // namespace printing
