/*
 * Describes the query windows of the three pre-sales documents and builds the SQL behind them.
 * Each member record lists header and line fields by name; the list and line statements pass those
 * names to LeanSelect together with the matching column and join tables from leanViewOf. The state
 * words made in that SQL come back through PresalesStatesFor, which decides what a user may do
 * with a document. The remaining functions run directly on the tables: they look for sales-out
 * lines that name a document, delete one that has none, and repair contract states and empty
 * reservation days.
 */
#include "presales/presalesqry.h"

#include <QVariantList>
#include <vector>

#include "core/tmvars_sql.h"
#include "shared/query/leanselect.h"

namespace presales {

namespace {

using shared::LeanColumn;
using shared::LeanJoin;

// What every pre-sales view gives alike, over the table a and its lookups. The document date stays
// a plain column, so that a date range reads along the index on it.
const std::vector<LeanColumn>& commonColumns()
{
    // An entry gives the field name, its SQL expression and, for a looked-up name, the alias of
    // the join it reads from; that alias must match a key in presalesJoins. An entry date of
    // 1900-01-01 stands for "no date" and is returned as null. FitPrice is the discount per unit,
    // not per line: retail 10 and unit price 8 give 2 whatever the quantity.
    static const std::vector<LeanColumn> c{
        {"ComUnit_ID", "a.ComUnit_ID", ""},
        {"List_No", "a.List_No", ""},
        {"RowNo", "a.RowNo", ""},
        {"Material_ID", "a.Material_ID", ""},
        {"oBizType_ID", "a.oBizType_ID", ""},
        {"ClientType_ID", "a.ClientType_ID", ""},
        {"Client_ID2", "a.Client_ID2", ""},
        {"Retail_Price", "a.Retail_Price", ""},
        {"Out_Agio", "a.Out_Agio", ""},
        {"UnitPrice", "a.UnitPrice", ""},
        {"Row_Remark", "a.Row_Remark", ""},
        {"Sum_Amt", "a.Sum_Amt", ""},
        {"Input_Man", "a.Input_Man", ""},
        {"Remark", "a.Remark", ""},
        {"Input_Date", "case when a.Input_Date = '1900-01-01' then null else a.Input_Date end", ""},
        {"FitPrice", "a.Retail_Price - a.UnitPrice", ""},
        {"oBizType_Name", "oz.oBizType_Name", "oz"},
        {"ClientType_Name", "ct.ClientType_Name", "ct"},
        {"Client_Name", "c.Client_Name", "c"},
        {"Material_Name", "m.Material_Name", "m"},
        {"Material_Pattern", "m.Material_Pattern", "m"},
        {"Create_Addr", "m.Create_Addr", "m"},
        {"MaterialBigType_Name", "b.MaterialBigType_Name", "b"},
        {"MaterialTinyType_Name", "t.MaterialTinyType_Name", "t"},
        {"MidType_Name", "md.MidType_Name", "md"},
        {"MaterialUnit_Name", "u.MaterialUnit_Name", "u"},
        {"Color_Name", "co.Color_Name", "co"},
    };
    return c;
}

std::vector<LeanColumn> withCommon(std::initializer_list<LeanColumn> own)
{
    // Works on a copy, so one member's own columns do not leak into the shared list or into the
    // other members.
    std::vector<LeanColumn> c = commonColumns();
    c.insert(c.end(), own.begin(), own.end());
    return c;
}

const std::vector<LeanJoin>& presalesJoins()
{
    // Outer joins keep a document in the list when its customer, store or carrier record is
    // missing; the name is then null. Customers, stores and suppliers are matched by company unit
    // as well as by ID, so a record of another unit with the same ID is not picked up. The aliases
    // m, b, t, md, u and co used by the common columns are not among these entries and have to
    // come from GoodsLookupsAnd.
    static const std::vector<LeanJoin> j = shared::GoodsLookupsAnd({
        {"oz", " left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID ", ""},
        {"ct", " left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID ", ""},
        {"c", " left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID2 ", ""},
        {"sp", " left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID ", ""},
        {"s", " left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID ", ""},
        {"tm", " left outer join cTrafficMode tm on tm.TrafficMode_ID = a.TrafficMode_ID ", ""},
    });
    return j;
}

const shared::LeanView& leanViewOf(PresalesKind kind)
{
    // Only state 'E' reads as 已出库; any other value, null included, falls to 未出库. The words are
    // compared again in PresalesStatesFor, so a changed word here must be changed in its table
    // too.
    static const std::vector<LeanColumn> quotation = withCommon({
        {"Price_No", "a.Price_No", ""},
        {"Price_Date", "a.Price_Date", ""},
        {"Price_Name", "a.Price_Name", ""},
        {"Price_Num", "a.Price_Num", ""},
        {"CurOut_Amt", "a.Price_Num * a.UnitPrice", ""},
        {"Sell_Amt", "a.Price_Num * a.Retail_Price", ""},
        {"Price_State", "case a.Price_State when 'E' then cast('已出库' as varchar(3)) else '未出库' end", ""},
    });
    // Odd_Num is what is still to be delivered and goes negative on over-delivery: 10 ordered and
    // 12 delivered give -2. The amounts are worked out from the ordered quantity, not from the
    // delivered one. State 'N', which ResetUnnamedPactStates writes, has no branch of its own and
    // reads as 未出库 through the else.
    static const std::vector<LeanColumn> contract = withCommon({
        {"Pact_No", "a.Pact_No", ""},
        {"Pact_Date", "a.Pact_Date", ""},
        {"Pact_Name", "a.Pact_Name", ""},
        {"Pact_Addr", "a.Pact_Addr", ""},
        {"Duty_Name", "a.Duty_Name", ""},
        {"Pact_Num", "a.Pact_Num", ""},
        {"Deliver_Num", "a.Deliver_Num", ""},
        {"Odd_Num", "(a.Pact_Num - a.Deliver_Num)", ""},
        {"CurOut_Amt", "a.Pact_Num * a.UnitPrice", ""},
        {"Sell_Amt", "a.Pact_Num * a.Retail_Price", ""},
        {"SupplierCom_ID", "a.SupplierCom_ID", ""},
        {"Quali_Term", "a.Quali_Term", ""},
        {"Deliver_Addr", "a.Deliver_Addr", ""},
        {"TrafficMode_ID", "a.TrafficMode_ID", ""},
        {"Traffic_Fee", "a.Traffic_Fee", ""},
        {"Traffic_Desc", "a.Traffic_Desc", ""},
        {"Bad_Cacu", "a.Bad_Cacu", ""},
        {"Pack_Recy", "a.Pack_Recy", ""},
        {"Check_Doubt", "a.Check_Doubt", ""},
        {"Bak_Serve", "a.Bak_Serve", ""},
        {"Settle_Term", "a.Settle_Term", ""},
        {"Pact_Affix", "a.Pact_Affix", ""},
        {"Fell_Duty", "a.Fell_Duty", ""},
        {"Bother_Solve", "a.Bother_Solve", ""},
        {"Other_Matter", "a.Other_Matter", ""},
        {"SupplierCom_Name", "s.SupplierCom_Name", "s"},
        {"TrafficMode_Name", "tm.TrafficMode_Name", "tm"},
        {"Pact_State",
         "case a.Pact_State when 'L' then cast('超额出库' as varchar(4)) when 'E' then '全部出库' when 'G' then '部分出库' "
         "else '未出库' end",
         ""},
    });
    // Follows the contract's pattern with OutH_Num as the quantity already taken out, and adds the
    // store and the state 'C', shown as 失效. PresalesStatesFor allows nothing for that word.
    static const std::vector<LeanColumn> reservation = withCommon({
        {"Hold_No", "a.Hold_No", ""},
        {"Hold_Date", "a.Hold_Date", ""},
        {"Duty_Name", "a.Duty_Name", ""},
        {"Hold_Days", "a.Hold_Days", ""},
        {"StorePos_ID", "a.StorePos_ID", ""},
        {"Hold_Num", "a.Hold_Num", ""},
        {"OutH_Num", "a.OutH_Num", ""},
        {"Odd_Num", "(a.Hold_Num - a.OutH_Num)", ""},
        {"CurOut_Amt", "a.Hold_Num * a.UnitPrice", ""},
        {"Sell_Amt", "a.Hold_Num * a.Retail_Price", ""},
        {"StorePos_Name", "sp.StorePos_Name", "sp"},
        {"Hold_State",
         "case a.Hold_State when 'L' then cast('超额出库' as varchar(4)) when 'E' then '全部出库' when 'G' then '部分出库' "
         "when 'C' then '失效' else '未出库' end",
         ""},
    });
    // Picked by the integer value of the kind, so the entries must stand in the order of
    // PresalesKind; a new kind needs its entry at the matching place.
    static const shared::LeanView views[] = {
        {"V_aOutPrice", " from aOutPrice a ", quotation, presalesJoins()},
        {"V_aPact", " from aPact a ", contract, presalesJoins()},
        {"V_aHold", " from aHold a ", reservation, presalesJoins()},
    };
    return views[int(kind)];
}

// The line columns; the quantity column stands where the member puts it.
QList<PresalesQryColumn> linesWith(const QList<PresalesQryColumn>& quantities, bool contractOrder)
{
    // These three columns lead the grid for every member. The blocks below are put together in one
    // of two orders, so a column added to a block appears in all three windows.
    const QList<PresalesQryColumn> head{{"RowNo", "行号", 'n'}, {"Material_ID", "", 't'}, {"Material_Name", "", 't'}};
    const QList<PresalesQryColumn> prices{{"Retail_Price", "", 'n'}, {"Sell_Amt", "", 'n'},  {"Out_Agio", "", 'n'},
                                          {"UnitPrice", "单价", 'n'}, {"CurOut_Amt", "销售金额", 'n'},
                                          {"FitPrice", "优惠额", 'n'}};
    const QList<PresalesQryColumn> tail{{"MaterialBigType_Name", "大类", 't'}, {"MidType_Name", "中类", 't'},
                                        {"MaterialTinyType_Name", "小类", 't'}, {"Color_Name", "颜色", 't'}};
    const PresalesQryColumn pattern{"Material_Pattern", "规格", 't'}, unit{"MaterialUnit_Name", "单位", 't'},
        remark{"Row_Remark", "行备注", 't'}, origin{"Create_Addr", "", 't'};
    // The contract shows pattern and unit ahead of its quantities, and remark and origin after the
    // prices. The other two members start with the quantities and keep all four of those columns
    // behind the prices.
    if (contractOrder)
        return head + QList<PresalesQryColumn>{pattern, unit} + quantities + prices
               + QList<PresalesQryColumn>{remark, origin} + tail;
    return head + quantities + prices + QList<PresalesQryColumn>{pattern, origin, unit, remark} + tail;
}

// The two spellings are both in use: the quotation takes the spaced one twice, the contract the
// one with the colon twice, and the reservation one of each. Merging them would change captions on
// screen.
const char* const kCountSpace = "记录数 0";
const char* const kCountColon = "记录数：0";

} // namespace

const PresalesQryMember& QuotationQry()
{
    // The initialiser is positional, so a value added or moved here shifts all that follow. The
    // field names in both lists must exist in this member's table in leanViewOf, because the SQL
    // builders pass them on by name. The number field is also used as a column of aOutMemo when a
    // document is looked up or deleted, so it has to be the same name in both tables.
    static const PresalesQryMember m{
        PresalesKind::Quotation, "TOutPriceQry_F", "OutPriceQry_F", "V_aOutPrice", "aOutPrice", "Price_No", "Price_Date",
        "报价日期", "Price_State", "Price_Num", "BQ", "BU", "TOutPrice_F", "新建报价单", "打印价目表&P", "浏览报价单",
        "此报价单已被出库表使用，不能删除！", kCountSpace, kCountSpace,
        {{"Price_State", "报价单状态", 't'},
         {"Price_No", "报价单号", 't'},
         {"Price_Date", "报价日期", 'd'},
         {"oBizType_ID", "业务类型编号", '-'},
         {"oBizType_Name", "业务类型", 'c'},
         {"ClientType_ID", "客户类别编号", '-'},
         {"ClientType_Name", "客户类别", 'c'},
         {"Client_ID2", "客户编号", '-'},
         {"Client_Name", "客户名称", 'c'},
         // 我想查询 offers 负责人 before 金额合计; the window moves the sum's column in front.
         {"Price_Name", "负责人", 't'},
         {"Sum_Amt", "金额合计", 'n'},
         {"Input_Man", "录入人", 't'},
         {"Input_Date", "录入日期", 'd'},
         {"Remark", "说明", 't'}},
        linesWith({{"Price_Num", "数量", 'n'}}, false)};
    return m;
}

const PresalesQryMember& ContractQry()
{
    // Supplies three quantities where the quotation has one: ordered, delivered and remaining. The
    // final true selects the contract's own column order in linesWith.
    static const PresalesQryMember m{
        PresalesKind::Contract, "TaPactQry_F", "aPactQry_F", "V_aPact", "aPact", "Pact_No", "Pact_Date", "签订日期",
        "Pact_State", "Pact_Num", "VG", "VF", "TaPact_F", "新建合同", "合同打印&P", "浏览合同",
        "此合同已被出库表使用，不能删除！", kCountColon, kCountColon,
        {{"Pact_State", "合同状态", 't'},
         {"Pact_No", "合同编号", 't'},
         {"Pact_Date", "签订日期", 'd'},
         {"Pact_Addr", "签订地点", 't'},
         {"ClientType_Name", "客户类别", 'c'},
         {"Client_Name", "需方", 'c'},
         {"SupplierCom_Name", "供方", 'c'},
         {"Sum_Amt", "金额合计", 'n'},
         {"Pact_Name", "合同名称", 't'},
         {"Duty_Name", "负责人", 't'},
         {"oBizType_Name", "业务类型", 'c'},
         {"Quali_Term", "质量要求和期限", 't'},
         {"Deliver_Addr", "交（提）货地点", 't'},
         {"TrafficMode_Name", "货运方式名称", 'c'},
         {"Traffic_Fee", "运费", 'n'},
         {"Traffic_Desc", "运输及费用说明", 't'},
         {"Bad_Cacu", "损耗及计算方法", 't'},
         {"Pack_Recy", "包装标准", 't'},
         {"Check_Doubt", "验收标准", 't'},
         {"Bak_Serve", "备品及供应方法", 't'},
         {"Settle_Term", "结算方式及期限", 't'},
         {"Pact_Affix", "合同附件", 't'},
         {"Fell_Duty", "违约责任", 't'},
         {"Bother_Solve", "纠纷解决方式", 't'},
         {"Other_Matter", "其他约定事项", 't'},
         {"Remark", "说明", 't'},
         {"Input_Date", "录入日期", 'd'},
         {"Input_Man", "录入人", 't'},
         {"oBizType_ID", "业务类型编号", '-'},
         {"ClientType_ID", "客户类别编号", '-'},
         {"Client_ID2", "客户编号", '-'},
         {"SupplierCom_ID", "供应商编号", '-'},
         {"TrafficMode_ID", "货运方式编号", '-'}},
        linesWith({{"Pact_Num", "数量", 'n'}, {"Deliver_Num", "交货数量", 'n'}, {"Odd_Num", "剩余数量", 'n'}}, true)};
    return m;
}

const PresalesQryMember& ReservationQry()
{
    // The print caption is nullptr here, while the other two members have one, so code that uses
    // it must test for null before making a string of it.
    static const PresalesQryMember m{
        PresalesKind::Reservation, "TaHoldQry_F", "aHoldQry_F", "V_aHold", "aHold", "Hold_No", "Hold_Date", "预留日期",
        "Hold_State", "Hold_Num", "VE", "VD", "TaHold_F", "新建预留单", nullptr, "浏览预留单",
        "此预留单已被出库表使用，不能删除！", kCountColon, kCountSpace,
        {{"Hold_State", "预留单状态", 't'},
         {"Hold_No", "预留单号", 't'},
         {"Hold_Date", "预留日期", 'd'},
         {"StorePos_Name", "仓库", 'c'},
         {"oBizType_Name", "业务类型", 'c'},
         {"ClientType_Name", "客户类别", 'c'},
         {"Client_Name", "客户名称", 'c'},
         {"Sum_Amt", "金额合计", 'n'},
         {"Duty_Name", "负责人", 't'},
         {"Hold_Days", "预留天数", 'n'},
         {"Input_Man", "录入人", 't'},
         {"Input_Date", "录入日期", 'd'},
         {"Remark", "说明", 't'},
         {"Client_ID2", "客户编号", '-'},
         {"oBizType_ID", "业务类型编号", '-'},
         {"ClientType_ID", "客户类别编号", '-'},
         {"StorePos_ID", "", '-'}},
        linesWith({{"Hold_Num", "数量", 'n'}, {"OutH_Num", "已出库数量", 'n'}, {"Odd_Num", "剩余数量", 'n'}}, false)};
    return m;
}

const PresalesQryMember& PresalesQryOf(PresalesKind kind)
{
    // The quotation leaves the switch and shares the final return, which also catches a value
    // outside the enum.
    switch (kind) {
    case PresalesKind::Contract:
        return ContractQry();
    case PresalesKind::Reservation:
        return ReservationQry();
    case PresalesKind::Quotation:
        break;
    }
    return QuotationQry();
}

QString PresalesListSql(const PresalesQryMember& m)
{
    // The ID fields marked '-' are selected along with the others, so their values are in the
    // result too. The added condition begins with "and", which relies on LeanSelect ending inside
    // a where clause.
    QStringList columns;
    for (const PresalesQryColumn& c : m.upper)
        columns << QString::fromLatin1(c.field);
    // Every line repeats the header: line 1 stands for the document. A save numbers its lines from
    // 1 once each, so the rows need no "distinct" (whose sort of the wide rows cost a month of
    // contracts over a second).
    return shared::LeanSelect(leanViewOf(m.kind), columns) + QStringLiteral("and RowNo=1");
}

QString PresalesLineSql(const PresalesQryMember& m)
{
    QStringList columns;
    for (const PresalesQryColumn& c : m.lower)
        columns << QString::fromLatin1(c.field);
    // The parameters are bound in the order document number, then company unit.
    return shared::LeanSelect(leanViewOf(m.kind), columns) + QStringLiteral("and ") + QString::fromLatin1(m.numberField)
           + QStringLiteral("=? and ComUnit_ID = ? ");
}

PresalesCommandStates PresalesStatesFor(PresalesKind kind, const QString& stateWord, bool admin)
{
    // 'Y' allowed, '-' not, 'A' only for ADMIN; a word the table lacks allows nothing.
    struct Row {
        PresalesKind kind;
        const char* word;
        char modify, handOver, del;
    };
    // One row for each state word the views can give for that kind. For example, a contract at
    // 部分出库 may be handed over by anyone and modified only by ADMIN, while deleting is refused even
    // to ADMIN.
    static const Row rows[] = {
        {PresalesKind::Quotation, "未出库", 'Y', 'Y', 'Y'},   {PresalesKind::Quotation, "已出库", '-', '-', '-'},
        {PresalesKind::Contract, "未出库", 'Y', 'Y', 'Y'},    {PresalesKind::Contract, "部分出库", 'A', 'Y', '-'},
        {PresalesKind::Contract, "全部出库", 'A', '-', '-'},  {PresalesKind::Contract, "超额出库", 'A', '-', '-'},
        {PresalesKind::Reservation, "未出库", 'Y', 'Y', 'Y'}, {PresalesKind::Reservation, "部分出库", 'Y', 'Y', '-'},
        {PresalesKind::Reservation, "全部出库", '-', '-', '-'}, {PresalesKind::Reservation, "超额出库", '-', '-', '-'},
        {PresalesKind::Reservation, "失效", '-', '-', '-'},
    };
    const auto allowed = [admin](char c) { return c == 'Y' || (c == 'A' && admin); };
    // Trimmed so that padding around the word read from the database does not turn a known state
    // into an unknown one, which would disable all three commands.
    const QString word = stateWord.trimmed();
    for (const Row& r : rows)
        if (r.kind == kind && word == QString::fromUtf8(r.word))
            return {allowed(r.modify), allowed(r.handOver), allowed(r.del)};
    return {};
}

// True when a sales-out line of the same unit carries this document's number.
bool PresalesDocumentNamed(const PresalesQryMember& m, const QString& unit, const QString& number)
{
    const QString count = TMVarsSql::SqlText(QStringLiteral("select count(*) from aOutMemo where ")
                                                 + QString::fromLatin1(m.numberField) + QStringLiteral("=? and ComUnit_ID=? "),
                                             {number.trimmed(), unit});
    // Anything but the text "0" counts as named, an empty result included, so an unclear answer
    // leans towards keeping the document.
    return count != QLatin1String("0");
}

PresalesDeleteResult DeletePresalesDocument(const PresalesQryMember& m, const QString& unit, const QString& number)
{
    const QString no = QString::fromLatin1(m.numberField);
    const QString table = QString::fromLatin1(m.table);
    // Shared by the delete and the count after it, so both look at exactly the same lines. It
    // takes two parameters, number and unit; the delete binds the pair a second time for its
    // subquery.
    const QString key = no + QStringLiteral("=? and ComUnit_ID=? ");
    // The check and the delete are one statement: a sale saved meanwhile keeps its document.
    if (!TMVarsSql::ExecSql(QStringLiteral(" delete from ") + table + QStringLiteral(" where ") + key
                                + QStringLiteral("and not exists (select 1 from aOutMemo o where o.") + no
                                + QStringLiteral("=? and o.ComUnit_ID=?)"),
                            {number.trimmed(), unit, number.trimmed(), unit}))
        return PresalesDeleteResult::Failed;
    // A delete that matches no line is still a successful statement, so success alone does not
    // tell whether the document went. Counting what is left does: lines remain when a sales-out
    // line names the document. A number that never existed leaves 0 and is reported as Deleted.
    const QString left = TMVarsSql::SqlText(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + key,
                                            {number.trimmed(), unit});
    return left == QLatin1String("0") ? PresalesDeleteResult::Deleted : PresalesDeleteResult::Named;
}

// Covers all contracts of one unit in a single statement. The null test is needed because a
// comparison with null is not true, so such lines would be skipped by the "<>" alone; lines
// already at 'N' are not written again. Afterwards these contracts read as 未出库 and can be
// modified, handed over and deleted.
bool ResetUnnamedPactStates(const QString& unit)
{
    // not exists: a sales-out line without a contract number (NULL) leaves the others to the test.
    return TMVarsSql::ExecSql(
        QStringLiteral("update aPact set Pact_State='N' where ComUnit_ID=? and (Pact_State is null or "
                       "Pact_State<>'N') and not exists (select 1 from aOutMemo o where o.ComUnit_ID=? and "
                       "o.Pact_No=aPact.Pact_No)"),
        {unit, unit});
}

// Runs over the reservations of all units, not just the current one. Lines that have a value are
// left alone, so repeating the call changes nothing more.
bool FillEmptyHoldDays() { return TMVarsSql::ExecSql(QStringLiteral("update aHold set Hold_Days=0 where Hold_Days is NULL ")); }

} // namespace presales
