/*
 * Describes the sales-out line view as data and hands that description to the shared lean-select
 * helpers. A table pairs each column name with its SQL expression and the alias of the lookup it
 * needs, and a join list says how the lookups outside the shared goods set are reached. The list
 * window asks OutLineQueryColumns for the names to fetch and OutLineSelect for the statement over
 * them. OutLineRecord goes the other way: from a listed row it takes the key and reads that one
 * line again with the full column set. The tables are constants filled at start-up, so the
 * functions share no changing state.
 */
#include "sales/outmemolinesql.h"

#include <QWidget>
#include <vector>

#include "shared/launchers/openedwindow.h"
#include "shared/query/leanselect.h"

namespace sales {

namespace {

// In the view's order; the expressions are the view's.
const shared::LeanColumn kOutLineColumns[] = {
    {"In_Date", "a.In_Date", ""},
    {"Client_Property", "a.Client_Property", ""},
    {"Invoice_No", "a.Invoice_No", ""},
    {"Order_ID", "a.Order_ID", ""},
    {"OutBase_No", "a.OutBase_No", ""},
    {"RowNo", "a.RowNo", ""},
    {"Batch_No", "a.Batch_No", ""},
    {"Row_Remark", "a.Row_Remark", ""},
    {"OBat_No", "a.OBat_No", ""},
    {"AutoAgio_State", "a.AutoAgio_State", ""},
    {"Input_Date", "a.Input_Date", ""},
    {"Input_Time", "a.Input_Time", ""},
    {"Protect_Month", "a.Protect_Month", ""},
    {"Score_Amt", "a.Score_Amt", ""},
    {"Material_ID", "a.Material_ID", ""},
    {"outList_No", "a.outList_No", ""},
    {"OutInWare_No", "a.OutInWare_No", ""},
    {"PerOut_Num", "a.PerOut_Num", ""},
    {"Price_No", "a.Price_No", ""},
    {"Pact_No", "a.Pact_No", ""},
    {"Hold_No", "a.Hold_No", ""},
    {"Head_No", "a.Head_No", ""},
    {"Out_UnitPrice", "a.Out_UnitPrice", ""},
    {"Unit_Price", "a.Unit_Price", ""},
    {"Out_Tax", "a.Out_Tax", ""},
    {"PerOut_Date", "a.PerOut_Date", ""},
    {"Audit_Man", "a.Audit_Man", ""},
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"OutRemark", "a.OutRemark", ""},
    {"ClientType_ID", "a.ClientType_ID", ""},
    {"Out_ClientName", "a.Out_ClientName", ""},
    {"Chk_Man", "a.Chk_Man", ""},
    {"Keep_Man", "a.Keep_Man", ""},
    {"Acc_Man", "a.Acc_Man", ""},
    {"Check_Man", "a.Check_Man", ""},
    {"Client_ID2", "a.Client_ID2", ""},
    {"Retail_Price", "a.Retail_Price", ""},
    {"Out_Agio", "a.Out_Agio", ""},
    {"Input_Man", "a.Input_Man", ""},
    {"Out_Name", "a.Out_Name", ""},
    {"TrafficMode_ID", "a.TrafficMode_ID", ""},
    {"Traffic_Fee", "a.Traffic_Fee", ""},
    {"oBillType_ID", "a.oBillType_ID", ""},
    {"iBillType_ID", "a.iBillType_ID", ""},
    {"oBizType_ID", "a.oBizType_ID", ""},
    {"Mobile", "a.Mobile", ""},
    {"linkMan_Name", "a.linkMan_Name", ""},
    {"Client_Name", "a.Client_Name", ""},
    {"Tel", "a.Tel", ""},
    {"Sex", "a.Sex", ""},
    {"Leaguer_Card", "a.Leaguer_Card", ""},
    {"IDcard", "a.IDcard", ""},
    {"Post_Addr", "a.Post_Addr", ""},
    {"OStorePos_ID", "a.OStorePos_ID", ""},
    {"Co_Seller", "a.Co_Seller", ""},
    {"OShould_Amt", "a.OShould_Amt", ""},
    {"OReal_Amt", "a.OReal_Amt", ""},
    {"Face_Quali", "a.Face_Quali", ""},
    {"AmtMode_ID", "a.AmtMode_ID", ""},
    {"Car_Type", "a.Car_Type", ""},
    {"Car_No", "a.Car_No", ""},
    {"Car_KM", "a.Car_KM", ""},
    {"Input_DateTime", "a.Input_DateTime", ""},
    {"Fix_No", "a.Fix_No", ""},
    {"Work_Man", "a.Work_Man", ""},
    {"TrafficFee", "a.TrafficFee", ""},
    {"CardFee", "a.CardFee", ""},
    {"InvoiceFee", "a.InvoiceFee", ""},
    {"DrawMate_Man", "a.DrawMate_Man", ""},
    {"MediFlow_Code", "a.MediFlow_Code", ""},
    {"Receive_Man", "a.Receive_Man", ""},
    {"Get_Days", "a.Get_Days", ""},
    {"City_Name", "a.City_Name", ""},
    {"RecMedi_No", "a.RecMedi_No", ""},
    {"SupplierCom_Name", "s.SupplierCom_Name", "s"},
    {"Permit_No", "s.Permit_No", "s"},
    {"Material_Name", "m.Material_Name", "m"},
    {"Lowest_Num", "m.Lowest_Num", "m"},
    {"Gen_Name", "m.Gen_Name", "m"},
    {"Bar_No", "m.Bar_No", "m"},
    {"SelfDef_No", "m.SelfDef_No", "m"},
    {"Create_Addr", "m.Create_Addr", "m"},
    {"Ware_No", "m.Ware_No", "m"},
    {"Material_Pattern", "m.Material_Pattern", "m"},
    {"Pack_Num", "m.Pack_Num", "m"},
    {"MidPack_Num", "m.MidPack_Num", "m"},
    {"M_Abbr", "m.M_Abbr", "m"},
    {"Gen_Abbr", "m.Gen_Abbr", "m"},
    {"Cost_Price", "m.Cost_Price", "m"},
    {"Lowest_Amt", "m.Lowest_Amt", "m"},
    {"Job_Price", "m.Job_Price", "m"},
    {"Authorize_No", "m.Authorize_No", "m"},
    {"Reg_Mark", "m.Reg_Mark", "m"},
    {"CertValidDate", "m.CertValidDate", "m"},
    {"MidType_Name", "md.MidType_Name", "md"},
    {"TrafficMode_Name", "tm.TrafficMode_Name", "tm"},
    {"oBillType_Name", "ob.oBillType_Name", "ob"},
    {"oBizType_Name", "oz.oBizType_Name", "oz"},
    {"MaterialBigType_Name", "b.MaterialBigType_Name", "b"},
    {"MaterialTinyType_Name", "t.MaterialTinyType_Name", "t"},
    {"StorePos_Name", "sp.StorePos_Name", "sp"},
    {"AmtMode_Name", "am.AmtMode_Name", "am"},
    {"ReagentType_Name", "rt.ReagentType_Name", "rt"},
    {"ClientType_Name", "ct.ClientType_Name", "ct"},
    {"MaterialUnit_Name", "u.MaterialUnit_Name", "u"},
    {"Color_Name", "co.Color_Name", "co"},
    {"Create_Date", "case when a.Create_Date = '1900-01-01' then null else a.Create_Date end", ""},
    {"Valid_Date", "case when a.Valid_Date = '1900-01-01' then null else a.Valid_Date end", ""},
    {"Audit_Date", "case when a.Audit_Date = '1900-01-01' then null else a.Audit_Date end", ""},
    {"Settle_Date", "case when a.Settle_Date = '1900-01-01' then null else a.Settle_Date end", ""},
    {"Sell_Amt", "a.PerOut_Num * a.Retail_Price", ""},
    {"FitPrice", "(a.Retail_Price - a.Out_UnitPrice) * a.PerOut_Num", ""},
    {"In_Amt", "case a.Unit_Price when 0 then m.Cost_Price * a.PerOut_Num else a.Unit_Price * a.PerOut_Num end", "m"},
    {"IsAgentSale", "case m.IsAgentSale when '是' then cast('是' as varchar(1)) else '否' end", "m"},
    {"CurOut_Amt", "a.PerOut_Num * a.Out_UnitPrice", ""},
    {"Profit_Amt",
     "case a.Unit_Price when 0 then a.PerOut_Num * (a.Out_UnitPrice - m.Cost_Price) - a.CardFee - a.InvoiceFee "
     "else a.PerOut_Num * (a.Out_UnitPrice - a.Unit_Price) - a.CardFee - a.InvoiceFee end",
     "m"},
    {"DuePay_Date", "a.PerOut_Date + a.Get_Days", ""},
    {"Audit_State",
     "case a.Audit_State when 'V' then cast('通过' as varchar(3)) when 'U' then '不通过' when 'D' then '不需审' "
     "else '未审核' end",
     ""},
    {"Owe_Amt", "a.OShould_Amt - a.OReal_Amt", ""},
    {"CurState", "case a.CurState when 'S' then cast('已结算' as varchar(3)) when 'L' then '零售' else '领料' end", ""},
    {"RefPrice", "m.Retail_Price", "m"},
    {"Traffic_ToAmt", "case a.Traffic_ToAmt when 'Y' then cast('是' as varchar(1)) else '' end", ""},
    {"IS_InVoice", "case a.IS_InVoice when 'Y' then cast('是' as varchar(1)) else '' end", ""},
    {"InvoiceState",
     "case a.InVoiceState when 'A' then cast('全部开票' as varchar(4)) when 'B' then '部分开票' else '未开票' end", ""},
};

// GoodsLookupsAnd has to supply the aliases that the column table uses but this list lacks: m, md,
// b, t, rt, u and co. The joins are outer ones, so a line whose code has no match in a lookup
// stays in the list with a null name. The joins of sp and s compare ComUnit_ID as well as the
// code; without that, a code present in two units would match twice and double the line. A column
// given a new alias in the table above needs its join here.
const std::vector<shared::LeanJoin> kOutLineJoins = shared::GoodsLookupsAnd({
    {"ct", " left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID ", ""},
    {"sp", " left outer join aStorePos sp on sp.StorePos_ID = a.OStorePos_ID and sp.ComUnit_ID = a.ComUnit_ID ", ""},
    {"am", " left outer join cAmtMode am on am.AmtMode_ID = a.AmtMode_ID ", ""},
    {"ob", " left outer join coBillType ob on ob.oBillType_ID = a.oBillType_ID ", ""},
    {"oz", " left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID ", ""},
    {"tm", " left outer join cTrafficMode tm on tm.TrafficMode_ID = a.TrafficMode_ID ", ""},
    {"s", " left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.Supplier_Com ", ""},
});

// The line table must keep the alias a, because the column expressions and the joins refer to it
// by that name. This constant stands below the two tables it takes because constants set up at run
// time in one source file are built from top to bottom; moved above kOutLineJoins it would see an
// unbuilt list.
const shared::LeanView kOutLineView{"V_aOutMemo", " from aOutMemo a ", kOutLineColumns, kOutLineJoins};

} // namespace

// The names come in the order of the column table, so a new entry there also widens what
// OutLineRecord reads.
QStringList OutLineViewColumns() { return shared::LeanViewColumns(kOutLineView); }

// Conditions can be appended directly as " and ...", which OutLineRecord does with ComUnit_ID,
// Order_ID and OutBase_No. Those three are plain columns of the line table with an empty alias in
// the column table, so filtering on them needs no lookup.
QString OutLineSelect(const QStringList& columns) { return shared::LeanSelect(kOutLineView, columns); }

// It is given the same description that OutLineSelect builds from, so the two must go on sharing
// kOutLineView for a lean statement to be recognised here.
QString OutLineViewSql(const QString& leanSql) { return shared::LeanViewSql(kOutLineView, leanSql); }

// The declared fields keep their order and come first; the command columns that are missing
// follow. The declared list is taken as handed in, so hidden fields must already have been removed
// by the caller. Material_Name, oBillType_Name and AmtMode_Name come from lookups, so those joins
// are needed even when the grid shows none of them.
QStringList OutLineQueryColumns(const QStringList& declaredFields)
{
    // What the commands read from the focused line besides what is shown.
    static const char* const commandColumns[] = {
        "Order_ID",     "OutBase_No",    "Material_ID", "Material_Name", "Material_Pattern", "oBillType_Name",
        "AmtMode_Name", "Hold_No",       "Pact_No",     "CurState",      "PerOut_Num",       "Out_UnitPrice",
        "Audit_State",  "Fix_No",        "outList_No",  "OutInWare_No",  "Input_Man"};
    // For example, declared fields order_id and Client_Name give 18 names: the two as spelled,
    // then the 17 command columns without Order_ID.
    QStringList out = declaredFields;
    // The comparison ignores case because SQL column names may be declared in another spelling; an
    // exact comparison would fetch such a column twice.
    for (const char* c : commandColumns)
        if (!out.contains(QLatin1String(c), Qt::CaseInsensitive))
            out << QString::fromLatin1(c);
    return out;
}

// The key is the unit together with Order_ID and OutBase_No. The unit is a parameter because
// ComUnit_ID is not among the columns that OutLineQueryColumns adds, while the other two are and
// so can be read from a listed row.
QVariantMap OutLineRecord(const QString& unit, const QVariantMap& listed)
{
    // Kept as a variant so that it is bound with the type the list query delivered, not as text.
    const QVariant order = shared::RecordValue(listed, QStringLiteral("Order_ID"));
    const QString number = shared::RecordText(listed, QStringLiteral("OutBase_No"));
    // The bound values follow the order of the question marks: unit, Order_ID, OutBase_No. A
    // condition added to the text needs its value at the same place in the list.
    const QVariantMap whole = shared::ReadRecord(OutLineSelect(OutLineViewColumns())
                                                     + QStringLiteral(" and ComUnit_ID=? and Order_ID=? and OutBase_No=? "),
                                                 {unit, order, number});
    // After the fallback the caller holds just the columns that were listed, so a command reading
    // another column must cope with its absence.
    return whole.isEmpty() ? listed : whole;
}

} // namespace sales
