#include "shared/pickers/goodspickers.h"

#include "core/coderesult.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/sqlsplit.h"
#include "core/tsyspara.h"

#include <algorithm>
#include <optional>

namespace shared {

namespace {

const QString kNoRebateFreight = QStringLiteral(" and Material_Name<>'客户返利' and Material_Name<>'运输费用' ");

QString selectHead(const PickEnv& c)
{
    if (!c.prior30)
        return QStringLiteral(" select ");
    return QStringLiteral(" select ") + TSQLLang::forBackEnd(c.firebird).TopWord + QStringLiteral(" 30 ");
}

QString having(const PickEnv& c, const QString& sum, const QString& cmp)
{
    return QStringLiteral(" having(") + TSQLLang::forBackEnd(c.firebird).CastNumSql(sum) + QStringLiteral(")") + cmp +
           QStringLiteral(" ");
}

QString genName(const PickEnv& c)
{
    return c.edition == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名");
}

QString genAbbr(const PickEnv& c)
{
    return c.edition == '5' ? QStringLiteral("商品简码") : QStringLiteral("通用名简码");
}

// The batch and issued-line lists share all but a few columns.
QStringList batchFields(bool outLine)
{
    QStringList f{"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "StorePos_Name",
                  outLine ? "PerOut_Num" : "Remain_Num", "Retail_Price", "Gen_Name", "Batch_No", "Create_Date",
                  "Valid_Date", "Create_Addr", "M_Abbr", "Gen_Abbr", "SelfDef_No", "MaterialBigType_Name",
                  "MaterialTinyType_Name", "Pack_Num", "MidPack_Num", "Bar_No", "Color_Name",
                  outLine ? "OStorePos_ID" : "StorePos_ID", "Job_Price"};
    if (outLine)
        f << "PerOut_Date" << "OutBase_No" << "oBillType_Name" << "Client_Name";
    else
        f << "In_Date" << "Cost_Price" << "Unit_Price";
    return f;
}

QStringList batchCaptions(bool outLine, const PickEnv& c)
{
    QStringList t{" 编 号 ", c.goodsTitle, "单位", "规格型号", " 仓 库 ", outLine ? "出库数量" : "库存数", "零售价",
                  genName(c), " *批号* ", "生产日期", "有效期至", c.originTitle, "简码", genAbbr(c), "自设编号",
                  "大类", "小类", "小包装数", "中包装数", "条码号", "颜色", "仓库编号", "批发价"};
    if (outLine)
        t << "出库日期" << "出库单号" << "单据种类" << " 客  户 ";
    else
        t << "入库日期" << "进货价" << "入库单价";
    return t;
}

// The typed text goes in as a literal: a bound value would take the column's length and fail the
// look-up on a longer text.
LookupSql lookupBy(const QString& where, const QString& text, bool firebird)
{
    return {QStringLiteral("select M_Abbr from aMaterial where ") + where + QStringLiteral("=") +
                quoteSqlLiteral(text, firebird) + QStringLiteral(" "),
            {}};
}

// The batch and issued-line look-up: by ID under the standard model when the text has the length
// of a goods ID, by name under the simple model.
LookupSql batchLookup(const QString& text, const PickEnv& c)
{
    if (c.sysModel == 0 && (text.size() == 8 || text.size() == 10))
        return lookupBy(QStringLiteral("Material_ID"), text, c.firebird);
    if (c.sysModel == 1 && !text.isEmpty())
        return lookupBy(QStringLiteral("Material_Name"), text, c.firebird);
    return {};
}

// The typed text, or the abbreviation the look-up found for it.
QString abbrOrText(const LookupSql& look, const QString& text)
{
    if (look.sql.isEmpty())
        return text;
    QString abbr;
    if (TMVarsSql::GetSqlValue(look.sql, look.values, abbr) && !abbr.trimmed().isEmpty())
        return abbr.trimmed();
    return text;
}

// ---- the lot lists' Firebird form ----
// Firebird runs a view's outer joins as look-ups per row, a dozen per lot over V_aAuditor: the stock
// and batch lists first group the lot table by the list's own rows (unit, store, goods and, for the
// batch list, batch) and join the names to the grouped rows, which gives the view's columns and
// rows. The caller's conditions name the view's columns: they apply to the joined rows, and
// Firebird takes those on key columns into the grouping. A condition on a column of the single lot,
// which the grouped rows cannot hold, keeps the view as written.

// Goods columns as the lot views show them (one value per goods item), and the store's name.
const QString kLotGoodsColumns = QStringLiteral(
    "m.Material_Name,m.M_Abbr,m.Gen_Name,m.Gen_Abbr,m.Material_Pattern,m.Create_Addr,m.Cost_Price,m.Retail_Price,"
    "m.Job_Price,m.Bar_No,m.SelfDef_No,m.Factory_Code,m.Pack_Num,m.MidPack_Num,m.Material_BigType,"
    "m.Material_Unit,u.MaterialUnit_Name,co.Color_Name");
const QString kStoreName = QStringLiteral("StorePos_Name");
// A name from a code table, joined to the goods m: its column as "alias.name", the join, and the
// same names read on their own (the code columns first, as the goods columns `keys` hold them).
struct CodeName {
    QString column;
    QString join;
    QString lookup;
    QStringList keys;
};
const CodeName kUnitName{QStringLiteral("u.MaterialUnit_Name"),
                         QStringLiteral(" left outer join cMaterialUnit u on u.MaterialUnit_ID=m.Material_Unit"),
                         QStringLiteral("select MaterialUnit_ID,MaterialUnit_Name from cMaterialUnit"),
                         {QStringLiteral("Material_Unit")}};
const CodeName kColourName{QStringLiteral("co.Color_Name"), QStringLiteral(" left outer join cColor co on co.Color_ID=m.Color_ID"),
                           QStringLiteral("select Color_ID,Color_Name from cColor"), {QStringLiteral("Color_ID")}};
const CodeName kBigTypeName{QStringLiteral("b.MaterialBigType_Name"),
                            QStringLiteral(" left outer join cMaterialBigType b on b.MaterialBigType_ID=m.Material_BigType"),
                            QStringLiteral("select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType"),
                            {QStringLiteral("Material_BigType")}};
const CodeName kTinyTypeName{
    QStringLiteral("t.MaterialTinyType_Name"),
    QStringLiteral(" left outer join cMaterialTinyType t on t.MaterialBigType_ID=m.Material_BigType"
                   " and t.MidType_ID=m.MidType_ID and t.MaterialTinyType_ID=m.Material_TinyType"),
    QStringLiteral("select MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name from cMaterialTinyType"),
    {QStringLiteral("Material_BigType"), QStringLiteral("MidType_ID"), QStringLiteral("Material_TinyType")}};
// The goods' unit and colour names, and their category names, joined to the goods m.
const QString kUnitColourJoins = kUnitName.join + kColourName.join;
const QString kTypeJoins = kBigTypeName.join + kTinyTypeName.join;
const QString kLotStoreJoin = QStringLiteral(" left outer join aStorePos sp on sp.StorePos_ID=g.StorePos_ID and "
                                             "sp.ComUnit_ID=g.ComUnit_ID");
const QString kLotGoodsJoins =
    QStringLiteral(" left outer join aMaterial m on m.Material_ID=g.Material_ID") + kUnitColourJoins + kLotStoreJoin;

// Columns of V_aMateRemain the grouped rows do not hold.
const QStringList kStoreLotOnly = {"Audit_State", "Remain_Num"};
// Columns of V_aAuditor the grouped rows do not hold (lot values, and names of rare joins).
const QStringList kBatchLotOnly = {
    "List_No", "In_Date", "Invoice_No", "aOrder_ID", "InWare_No", "HeadOutBase_No", "Row_Remark", "Head_No",
    "In_Num", "Face_Quali", "Chk_Conclu", "Indent_No", "Input_Time", "Unit_Price", "Tax_Rate", "Audit_Man",
    "UnitPrice_Tax", "sPay_EndDays", "ShouldPay_Date", "Out_Num", "Supplier_Com", "ChangePrice_No", "InRemark",
    "Input_Man", "In_Name", "Chk_Man", "Keep_Man", "Acc_Man", "Buy_Man", "iBillType_ID", "iBizType_ID",
    "Should_Amt", "Real_Amt", "AmtMode_ID", "Receipt_No", "Pre_RetailPrice", "Pre_JobPrice", "Back_Num",
    "OldIn_Price", "S_Seller", "SupplierCom_Name", "iBillType_Name", "iBizType_Name", "AmtMode_Name",
    "Valid_Date", "Create_Date", "Input_Date", "Audit_Date", "Out_Date", "Remain_Num", "Remain_Amt", "In_Amt",
    "Audit_State", "InTax_Amt", "Owe_Amt", "InvoiceState", "MidType_Name", "ReagentType_Name", "IsAgentSale"};

// True when the list may read its Firebird form: none of the caller's conditions names a column
// that form does not hold as the view does.
bool leanForm(const PickEnv& c, const QString& filter, const QStringList& viewOnly)
{
    if (!c.firebird || c.viewForm)
        return false;
    for (const QString& col : viewOnly)
        if (sqlsplit::containsWord(filter, col))
            return false;
    return true;
}

// ---- the goods dictionary's Firebird form ----
// V_aMaterial joins six code tables to every goods item; the dictionary shows four of their names.
// Its Firebird form reads the goods with those four joined (a third less look-ups over the whole
// catalogue). The goods' own columns keep their names; the view's words for Use_Flag, IsAgentSale
// and IsODC, its Color_ID and the two names left out are not held, so a caller's condition on them
// keeps the view. The in-use filter reads alike on both: the view's '使用' is the table's 'Y'.
// A capped list (Prior30) keeps the view: its first rows cost nothing, and the picker narrows its
// keystrokes through the goods' search list on that text.
const QStringList kGoodsViewOnly = {"MidType_Name", "ReagentType_Name", "Use_Flag", "IsAgentSale", "IsODC", "Color_ID"};
const QString kLeanGoods = QStringLiteral("(select m.*,b.MaterialBigType_Name,t.MaterialTinyType_Name,"
                                          "u.MaterialUnit_Name,co.Color_Name from aMaterial m") +
                           kTypeJoins + kUnitColourJoins + QStringLiteral(") v");

// The lots grouped by keys (with the aggregates, in the given order), the names joined: a derived
// table under the view's column names. Firebird keeps the grouped rows' order through the outer
// joins (nested look-ups), so a list ordered by its keys sorts the narrow grouped rows rather than
// the joined ones (over 225,000 batch rows the outer sort took several seconds). The keys lead
// with the goods ID: the grouping sort then tells rows apart at the first key, where the unit ID
// (the same in every row) made it compare the whole unit column first. The lots' Remain_Num is the
// view's, so the stock sum reads "sum(Remain_Num) as Remain_Num" as the picker window looks for it.
// moreColumns: further columns of the grouped rows (g.) and of the goods and their names.
struct GroupedLots {
    QString keys;
    QString aggregates;
    QString lotWhere;
    QString having;
    QString order;
    QString moreJoins;
    QString moreColumns;

    QString grouped() const
    {
        return QStringLiteral("(select ") + keys + QLatin1Char(',') + aggregates +
               QStringLiteral(" from (select a.*,a.In_Num-a.Out_Num as Remain_Num from aAuditor a) a where 1=1 ") +
               lotWhere + QStringLiteral(" group by ") + keys + having + order + QStringLiteral(") g");
    }
    QString keyColumns() const
    {
        QString out;
        for (const QString& k : keys.split(u','))
            out += QStringLiteral("g.") + k + QLatin1Char(',');
        return out + QStringLiteral("g.Remain_Num");
    }
    QString table() const
    {
        return QStringLiteral("(select ") + keyColumns() + QLatin1Char(',') + kLotGoodsColumns + QStringLiteral(",sp.") +
               kStoreName + moreColumns +
               QStringLiteral(" from ") + grouped() + kLotGoodsJoins + moreJoins + QStringLiteral(") v");
    }
    // The same rows read in parts (TQueryModel::KeyedJoin): the grouped rows; every goods item with
    // its names under the list's goods conditions, which are never true of a goods item that is
    // missing (its names null), so a grouped row whose goods this part does not give is not in the
    // list either way; and the stores' names (a store missing: no name). Each of the caller's
    // conditions (joined by "and") goes to the part that holds every column it names; none when
    // one names columns of both, or the store's name, or an "or" joins them.
    std::optional<TQueryModel::KeyedJoin> join(const QString& columns, const QString& filter,
                                               const QString& goodsConditions) const
    {
        const auto bare = [](const QString& col) { return col.mid(col.indexOf(u'.') + 1).trimmed(); };
        QStringList lotColumns = keys.split(u',');
        lotColumns << QStringLiteral("Remain_Num");
        QString lotMore, goodsMore;
        QStringList goodsNames{QStringLiteral("Material_ID")};
        for (const QString& col : kLotGoodsColumns.split(u','))
            goodsNames << bare(col);
        for (const QString& more : moreColumns.split(u',', Qt::SkipEmptyParts)) {
            const QString col = more.trimmed();
            if (col.startsWith(QLatin1String("g."))) {
                lotMore += QLatin1Char(',') + col;
                lotColumns << bare(col);
            } else {
                goodsMore += QLatin1Char(',') + col;
                goodsNames << bare(col);
            }
        }

        if (sqlsplit::findWords(filter, QStringLiteral("or"), 0, true) >= 0)
            return std::nullopt;
        const QStringList named = lotColumns + goodsNames + QStringList{kStoreName};
        QString lotWhere, goodsWhere = goodsConditions;
        qsizetype from = 0;
        while (from < filter.size()) {
            qsizetype next = sqlsplit::findWords(filter, QStringLiteral("and"), from, true);
            if (next < 0)
                next = filter.size();
            const QString condition = filter.mid(from, next - from).trimmed();
            from = next + 3;
            if (condition.isEmpty())
                continue;
            bool lot = true, goods = true;
            for (const QString& col : named)
                if (sqlsplit::containsWord(condition, col)) {
                    lot = lot && lotColumns.contains(col, Qt::CaseInsensitive);
                    goods = goods && goodsNames.contains(col, Qt::CaseInsensitive);
                }
            if (lot)
                lotWhere += QStringLiteral(" and ") + condition;
            else if (goods)
                goodsWhere += QStringLiteral(" and ") + condition;
            else
                return std::nullopt;
        }

        // The code tables' names come as lookups of their own, read once and keyed by the goods'
        // codes, where the engine would look them up for every goods item; a name that a goods
        // condition names stays joined in the goods' statement.
        QString goodsColumns = QStringLiteral("m.Material_ID,") + kLotGoodsColumns + goodsMore;
        QString goodsJoins;
        QStringList codeKeys;
        QList<TQueryModel::KeyedJoin::Lookup> names;
        for (const CodeName& n : {kUnitName, kColourName, kBigTypeName, kTinyTypeName}) {
            if (!goodsColumns.split(u',').contains(n.column))
                continue;
            if (sqlsplit::containsWord(goodsWhere, bare(n.column))) {
                goodsJoins += n.join;
                continue;
            }
            QStringList kept = goodsColumns.split(u',');
            kept.removeAll(n.column);
            goodsColumns = kept.join(u',');
            names << TQueryModel::KeyedJoin::Lookup{n.lookup, n.keys, false};
            for (const QString& k : n.keys)
                if (!codeKeys.contains(k))
                    codeKeys << k;
        }
        for (const QString& k : codeKeys)
            if (!goodsColumns.split(u',').contains(QStringLiteral("m.") + k))
                goodsColumns += QStringLiteral(",m.") + k;

        const QStringList read = goodsColumns.split(u',');
        TQueryModel::KeyedJoin j;
        QString shownGoods = QStringLiteral("Material_ID");
        for (const QString& col : columns.split(u',')) {
            j.columns << col.trimmed();
            const QString& c = j.columns.last();
            if (goodsNames.contains(c, Qt::CaseInsensitive) && !lotColumns.contains(c, Qt::CaseInsensitive) &&
                std::any_of(read.begin(), read.end(), [&](const QString& g) { return bare(g).compare(c, Qt::CaseInsensitive) == 0; }))
                shownGoods += QLatin1Char(',') + c;
        }
        for (const QString& k : codeKeys)
            shownGoods += QLatin1Char(',') + k;
        j.main = QStringLiteral("select * from (select ") + keyColumns() + lotMore + QStringLiteral(" from ") +
                 grouped() + QStringLiteral(") v where 1=1 ") + lotWhere;
        j.lookups << TQueryModel::KeyedJoin::Lookup{QStringLiteral("select ") + shownGoods + QStringLiteral(" from (select ") +
                                                        goodsColumns + QStringLiteral(" from aMaterial m") + goodsJoins +
                                                        QStringLiteral(") v where 1=1 ") + goodsWhere,
                                                    {QStringLiteral("Material_ID")}, true};
        j.lookups << TQueryModel::KeyedJoin::Lookup{
            QStringLiteral("select StorePos_ID,ComUnit_ID,") + kStoreName + QStringLiteral(" from aStorePos"),
            {QStringLiteral("StorePos_ID"), QStringLiteral("ComUnit_ID")}, false};
        j.lookups << names;
        return j;
    }
};

// A list without a cap reads its names in parts, joined in the model: Firebird looks them up row
// by row, building an index key for every row (most of the read). The list's own goods conditions
// (goodsConditions, never empty) leave out the lots of goods that are missing, as the parts do.
void joinNames(PickerSql& p, const PickEnv& c, const GroupedLots& lots, const QString& columns, const QString& filter,
               const QString& goodsConditions)
{
    if (c.prior30 || goodsConditions.trimmed().isEmpty())
        return;
    if (const auto j = lots.join(columns, filter, goodsConditions))
        p.join = *j;
}

} // namespace

LookupSql PickGoodsLookup(const QString& text, const PickEnv& c)
{
    if (text.trimmed().isEmpty())
        return {};
    const QString t = quoteSqlLiteral(text, c.firebird);
    return {QStringLiteral("select M_Abbr from aMaterial where Material_ID=") + t + " or Material_Name=" + t +
                " or M_Abbr=" + t + " ",
            {}};
}

LookupSql PickGoodsByBatchLookup(const QString& text, const PickEnv& c)
{
    if (text.trimmed().isEmpty())
        return {};
    return batchLookup(text, c);
}

LookupSql PickOutGoodsLineLookup(const QString& text, const PickEnv& c) { return batchLookup(text, c); }

PickerSql PickGoodsSql(const QString& filter, QChar mode, const PickEnv& c)
{
    PickerSql p;
    p.ex = true;
    p.kind = QStringLiteral("aMaterial");
    const QString head = selectHead(c);
    const QString where = mode == u'K' ? filter : filter + kNoRebateFreight;
    const QString names = QStringLiteral(
        " Material_ID,Material_Name,M_Abbr,Gen_Name,Gen_Abbr,MaterialUnit_Name,Material_Pattern,Color_Name,Create_Addr");
    if (mode == u'M') {
        p.sql = head + names +
                ",Cost_Price,Retail_Price,Job_Price,MaterialBigType_Name,MaterialTinyType_Name,Bar_No,SelfDef_No,"
                "Pack_Num,MidPack_Num,mFix_Per,Factory_Code,mRemain_Num from " +
                (!c.prior30 && leanForm(c, filter, kGoodsViewOnly) ? kLeanGoods : QStringLiteral("V_aMaterial")) +
                " where 1=1 " + where + c.useFlagSql + " order by Material_ID";
        p.fields = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "M_Abbr", "Material_Pattern",
                               "Color_Name", "Create_Addr", "Cost_Price", "Retail_Price", "Bar_No", "Job_Price",
                               "SelfDef_No", "Gen_Name", "Gen_Abbr", "Pack_Num", "MidPack_Num", "mFix_Per",
                               "Factory_Code", "mRemain_Num", "MaterialBigType_Name", "MaterialTinyType_Name"};
        p.captions = QStringList{" 编 号 ", c.goodsTitle, "单位", "简码", "规格型号", "颜色", c.originTitle,
                                 "进货价", "零售价", "条形码", "批发价", "自设编号", genName(c), genAbbr(c),
                                 "小包装数", "中包装数", "提成%", "原厂编号", "库存数", "大 类", "小 类"};
        p.searchCol = 4;
    } else if (mode == u'A' || mode == u'K' || mode == u'I') {
        const QString middle = mode == u'A' ? QStringLiteral(",Cost_Price,Retail_Price,Job_Price,Pack_Num,MidPack_Num,mFix_Per,Bar_No,SelfDef_No")
                                            : QStringLiteral(",Cost_Price,Retail_Price,Job_Price,Lowest_Amt,Bar_No,SelfDef_No");
        const bool positive = (mode == u'A' && c.outKind != u'Y') || (mode == u'K' && !c.permitOut);
        const auto stockHaving = [&](const QString& sum) { return positive ? having(c, sum, QStringLiteral(">0")) : QString(); };
        if (leanForm(c, filter, kStoreLotOnly)) {
            const GroupedLots lots{QStringLiteral("Material_ID,StorePos_ID,ComUnit_ID"),
                                   QStringLiteral("sum(Remain_Num) as Remain_Num"),
                                   {},
                                   stockHaving(QStringLiteral("sum(Remain_Num)")),
                                   {},
                                   {},
                                   QStringLiteral(",m.Lowest_Amt,m.Use_Flag,m.mFix_Per")};
            const QString columns = names + middle + ",StorePos_ID,StorePos_Name,Factory_Code,Remain_Num";
            p.sql = head + columns + " from " + lots.table() + " where 1=1 " + where + c.useFlagSql;
            joinNames(p, c, lots, columns, filter, (mode == u'K' ? QString() : kNoRebateFreight) + c.useFlagSql);
        } else {
            p.sql = head + names + middle + ",StorePos_ID,StorePos_Name,Factory_Code,sum(Remain_Num) as Remain_Num from V_aMateRemain where 1=1 " +
                    where + c.useFlagSql + " group by" + names + middle + ",StorePos_ID,StorePos_Name,Factory_Code" +
                    stockHaving(QStringLiteral("sum(Remain_Num)"));
        }
        p.searchCol = 4;
        if (mode == u'A') {
            p.fields = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "M_Abbr", "Material_Pattern",
                                   "Color_Name", "Create_Addr", "Cost_Price", "Retail_Price", "Bar_No", "Job_Price",
                                   "SelfDef_No", "Gen_Name", "Gen_Abbr", "Pack_Num", "MidPack_Num", "mFix_Per",
                                   "Factory_Code", "StorePos_ID", "StorePos_Name"};
            p.captions = QStringList{" 编 号 ", c.goodsTitle, "单位", "简码", "规格型号", "颜色", c.originTitle,
                                     "进货价", "零售价", "条形码", "批发价", "自设编号", genName(c), genAbbr(c),
                                     "小包装数", "中包装数", "提成%", "原厂编号", "库房号", "库房"};
        } else {
            p.fields = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "M_Abbr", "Material_Pattern",
                                   "Color_Name", "Create_Addr", "Cost_Price", "Retail_Price", "Bar_No", "Job_Price",
                                   "Lowest_Amt", "SelfDef_No", "Gen_Name", "Gen_Abbr", "StorePos_ID", "StorePos_Name",
                                   "Remain_Num", "Factory_Code"};
            p.captions = QStringList{" 编 号 ", c.goodsTitle, "单位", "简码", "规格型号", "颜色", c.originTitle,
                                     "进货价", "零售价", "条形码", "批发价", "最低售价", "自设编号", genName(c),
                                     genAbbr(c), "库房号", "库房", "库存数量", "原厂编号"};
        }
    } else {
        p.sql = head +
                " Material_ID,Material_Name,M_Abbr,Retail_Price,MaterialTinyType_Name,SelfDef_No,mFix_Per from V_aMaterial where 1=1 and Material_BigType='FW' " +
                where + c.useFlagSql + " order by Material_ID";
        p.fields = QStringList{"Material_ID", "Material_Name", "M_Abbr", "Retail_Price", "MaterialTinyType_Name",
                               "SelfDef_No", "mFix_Per"};
        p.captions = QStringList{" 编 号 ", "服务项目", "简码", "服务费", "小类", "自设编号", "提成%"};
        p.searchCol = 3;
    }
    return p;
}

PickerSql PickGoodsByBatchSql(const QString& filter, const PickEnv& c)
{
    PickerSql p;
    p.ex = true;
    p.kind = QStringLiteral("aMaterial");
    QString where = filter + kNoRebateFreight;
    const QString cmp = c.outKind != u'Y' ? QStringLiteral(">0") : QStringLiteral(">=0");
    if (leanForm(c, filter, kBatchLotOnly)) {
        const GroupedLots lots{
            QStringLiteral("Material_ID,Batch_No,ComUnit_ID,StorePos_ID"),
            QStringLiteral("sum(Remain_Num) as Remain_Num,min(nullif(Create_Date,'1900-01-01')) as Create_Date,"
                           "min(nullif(Valid_Date,'1900-01-01')) as Valid_Date,min(In_Date) as In_Date,"
                           "min(Unit_Price) as Unit_Price"),
            c.needInAudit ? QStringLiteral(" and Audit_State='V' ") : QString(),
            having(c, QStringLiteral("sum(Remain_Num)"), cmp),
            QStringLiteral(" order by Material_ID,Batch_No"),
            kTypeJoins,
            QStringLiteral(",g.Create_Date,g.Valid_Date,g.In_Date,g.Unit_Price,m.Reg_Mark,m.First_Price,"
                           "m.Authorize_No,m.Lowest_Num,b.MaterialBigType_Name,t.MaterialTinyType_Name")};
        const QString columns = QStringLiteral(
            "StorePos_ID,StorePos_Name,Material_ID,Material_Name,Gen_Name,Gen_Abbr,"
            "MaterialUnit_Name,M_Abbr,Material_Pattern,Create_Addr,Retail_Price,MaterialBigType_Name,MaterialTinyType_Name,"
            "Bar_No,Color_Name,SelfDef_No,Pack_Num,MidPack_Num,Job_Price,Batch_No,"
            "Remain_Num,Create_Date,Valid_Date,In_Date,Cost_Price,Unit_Price");
        p.sql = selectHead(c) + " " + columns + " from " + lots.table() + " where 1=1 " + where;
        joinNames(p, c, lots, columns, filter, kNoRebateFreight);
    } else {
        if (c.needInAudit)
            where += QStringLiteral(" and Audit_State='通过' ");
        const QString hav = having(c, QStringLiteral("sum(Remain_Num)"), cmp);
        p.sql = selectHead(c) +
                " StorePos_ID,StorePos_Name,Material_ID,Material_Name,Gen_Name,Gen_Abbr,"
                "MaterialUnit_Name,M_Abbr,Material_Pattern,Create_Addr,min(Retail_Price) as Retail_Price,MaterialBigType_Name,MaterialTinyType_Name,"
                "Bar_No,Color_Name,SelfDef_No,Pack_Num,MidPack_Num,min(Job_Price) as Job_Price,Batch_No,"
                "sum(Remain_Num) as Remain_Num,min(Create_Date) as Create_Date,"
                "min(Valid_Date) as Valid_Date,min(In_Date) as In_Date,min(Cost_Price) as Cost_Price,min(Unit_Price) as Unit_Price from V_aAuditor where 1=1 " +
                where +
                " group by StorePos_ID,StorePos_Name,Material_ID,Material_Name,"
                "Gen_Name,Gen_Abbr,MaterialUnit_Name,M_Abbr,Material_Pattern,"
                "Create_Addr,MaterialBigType_Name,MaterialTinyType_Name,Bar_No,"
                "Color_Name,SelfDef_No,Pack_Num,MidPack_Num,Batch_No " +
                hav + "order by Material_ID,Batch_No ";
    }
    p.fields = batchFields(false);
    p.captions = batchCaptions(false, c);
    p.searchCol = 13;
    return p;
}

PickerSql PickOutGoodsLineSql(const QString& filter, const PickEnv& c)
{
    PickerSql p;
    p.ex = true;
    p.kind = QStringLiteral("aMaterial");
    const QString where = filter + kNoRebateFreight;
    const QString hav = having(c, QStringLiteral("sum(PerOut_Num)"), c.outKind != u'Y' ? QStringLiteral(">0") : QStringLiteral(">=0"));
    p.sql = selectHead(c) +
            " OStorePos_ID,StorePos_Name,Material_ID,Material_Name,Gen_Name,Gen_Abbr,"
            "MaterialUnit_Name,M_Abbr,Material_Pattern,Create_Addr,Retail_Price,MaterialBigType_Name,MaterialTinyType_Name,"
            "Bar_No,Color_Name,SelfDef_No,Pack_Num,MidPack_Num,Job_Price,Batch_No,"
            "min(Create_Date) as Create_Date,sum(PerOut_Num) as PerOut_Num,"
            "min(Valid_Date) as Valid_Date,oBillType_Name,OutBase_No,PerOut_Date,Client_Name from V_aOutMemo"
            " where 1=1 and (oBillType_ID<>4 or oBillType_ID is NULL) " +
            where +
            " group by OStorePos_ID,StorePos_Name,oBillType_Name,OutBase_No,PerOut_Date,Client_Name,Material_ID,Material_Name,"
            "Gen_Name,Gen_Abbr,MaterialUnit_Name,M_Abbr,Material_Pattern,"
            "Create_Addr,Retail_Price,MaterialBigType_Name,MaterialTinyType_Name,Bar_No,"
            "Color_Name,SelfDef_No,Pack_Num,MidPack_Num,Job_Price,Batch_No " +
            hav + " order by OutBase_No Desc ";
    p.fields = batchFields(true);
    p.captions = batchCaptions(true, c);
    p.searchCol = 13;
    return p;
}

PickerSql PickStockBatchSql(const QString& filter, const PickEnv& c)
{
    PickerSql p;
    p.sql = QStringLiteral(" select Material_ID,Material_Name,Batch_No,Pre_RetailPrice from V_aAuditor where 1=1 ") +
            filter + " and In_Num>Out_Num and ComUnit_ID=" + quoteSqlLiteral(c.unit, c.firebird) +
            " order by Batch_No";
    p.fields = QStringList{"Material_ID", "Material_Name", "Batch_No", "Pre_RetailPrice"};
    p.captions = QStringList{"编号", "名称", "批号", "预定零售价"};
    p.searchCol = 3;
    return p;
}

PickerSql PickOwingOutDocSql(const QString& filter, const PickEnv&)
{
    PickerSql p;
    p.kind = QStringLiteral("OutBaseNo");
    p.sql = QStringLiteral(" select OutBase_No,PerOut_Date,OShould_Amt,OReal_Amt,OShould_Amt-OReal_Amt as Own_Amt,Out_Name "
                           "from aOutMemo where 1=1  and RowNo=1 ") +
            filter + " and OShould_Amt<>OReal_Amt and OShould_Amt<>0 " + " order by OutBase_No";
    p.fields = QStringList{"OutBase_No", "PerOut_Date", "OShould_Amt", "OReal_Amt", "Own_Amt", "Out_Name"};
    p.captions = QStringList{"业务单号", "业务日期", "应收金额", "实收金额", "欠 款", "经手人"};
    p.searchCol = 1;
    return p;
}

PickedRow ShowPicker(const PickerSql& p, const QString& text)
{
    PickSpec spec = p;
    spec.initText = text;
    if (p.kind.isNull())
        spec.kind = CodeResult.crKind;
    return ShowPick(spec);
}

PickedRow PickGoods(const QString& text, const QString& filter, QChar mode)
{
    const auto c = CurrentPickEnv();
    const QString search = abbrOrText(PickGoodsLookup(text, c), text);
    return ShowPicker(PickGoodsSql(filter, mode, c), search);
}

PickedRow PickGoodsByBatch(const QString& text, const QString& filter)
{
    const auto c = CurrentPickEnv();
    const QString search = abbrOrText(PickGoodsByBatchLookup(text, c), text);
    return ShowPicker(PickGoodsByBatchSql(filter, c), search);
}

PickedRow PickOutGoodsLine(const QString& text, const QString& filter)
{
    const auto c = CurrentPickEnv();
    const QString search = abbrOrText(PickOutGoodsLineLookup(text, c), text);
    return ShowPicker(PickOutGoodsLineSql(filter, c), search);
}

PickedRow PickStockBatch(const QString& text, const QString& filter)
{
    return ShowPicker(PickStockBatchSql(filter, CurrentPickEnv()), text);
}

PickedRow PickOwingOutDoc(const QString& text, const QString& filter)
{
    return ShowPicker(PickOwingOutDocSql(filter, CurrentPickEnv()), text);
}

} // namespace shared
