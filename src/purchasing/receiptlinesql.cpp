/*
 * Describes the receipt line view as data: a base table, its lookups, and columns that name the
 * lookup they read. A column with an empty last entry needs only the base row a, and a lookup may
 * in turn need another one. A query can so join just what its chosen columns require, as long as
 * these entries match the SQL beside them.
 */
#include "purchasing/receiptlinesql.h"

namespace purchasing {

namespace {

// Each entry is an alias, its join text and the alias that text depends on. The joins b, t, md, u
// and co compare with columns of m, so they name m and stand after it; sp and s compare with a
// alone. They are left outer joins, so a receipt line whose goods or supplier is missing still
// appears, with empty names.
const shared::LeanJoin kReceiptLineJoins[] = {
    {"m", " left outer join aMaterial m on m.Material_ID = a.Material_ID ", ""},
    {"b", " left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType ", "m"},
    {"t", " left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = "
          "m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType ", "m"},
    {"md", " left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID ", "m"},
    {"u", " left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit ", "m"},
    {"co", " left outer join cColor co on co.Color_ID = m.Color_ID ", "m"},
    {"sp", " left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID ", ""},
    {"s", " left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID ", ""},
};

// In the view's order; the expressions are the view's.
const shared::LeanColumn kReceiptLineColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"List_No", "a.List_No", ""},
    {"Deliver_Date", "a.Deliver_Date", ""},
    {"RowNo", "a.RowNo", ""},
    {"Receipt_No", "a.Receipt_No", ""},
    {"InDent_No", "a.InDent_No", ""},
    {"Deliver_Addr", "a.Deliver_Addr", ""},
    {"Material_ID", "a.Material_ID", ""},
    {"Row_Remark", "a.Row_Remark", ""},
    {"StorePos_ID", "a.StorePos_ID", ""},
    {"In_Num", "a.In_Num", ""},
    {"SupplierCom_ID", "a.SupplierCom_ID", ""},
    {"Remark", "a.Remark", ""},
    {"Input_Man", "a.Input_Man", ""},
    {"Handle_Man", "a.Handle_Man", ""},
    {"Self_No", "a.Self_No", ""},
    {"Unit_Price", "a.Unit_Price", ""},
    {"Tax_Rate", "a.Tax_Rate", ""},
    {"UnitPrice_Tax", "a.UnitPrice_Tax", ""},
    {"InI_Num", "a.InI_Num", ""},
    {"Should_Amt", "a.Should_Amt", ""},
    {"Material_Name", "m.Material_Name", "m"},
    {"Create_Addr", "m.Create_Addr", "m"},
    {"Bar_No", "m.Bar_No", "m"},
    {"SelfDef_No", "m.SelfDef_No", "m"},
    {"First_Price", "m.First_Price", "m"},
    {"Material_Pattern", "m.Material_Pattern", "m"},
    {"Lowest_Num", "m.Lowest_Num", "m"},
    {"StorePos_Name", "sp.StorePos_Name", "sp"},
    {"MaterialBigType_Name", "b.MaterialBigType_Name", "b"},
    {"MaterialTinyType_Name", "t.MaterialTinyType_Name", "t"},
    {"MidType_Name", "md.MidType_Name", "md"},
    {"MaterialUnit_Name", "u.MaterialUnit_Name", "u"},
    {"SupplierCom_Name", "s.SupplierCom_Name", "s"},
    {"Color_Name", "co.Color_Name", "co"},
    {"Input_Date", "case when a.Input_Date = '1900-01-01' then null else a.Input_Date end", ""},
    {"Receipt_Date", "case when a.Receipt_Date = '1900-01-01' then null else a.Receipt_Date end", ""},
    {"In_Amt", "(a.Unit_Price * a.In_Num)", ""},
    {"InTax_Amt", "(a.UnitPrice_Tax * a.In_Num)", ""},
    {"Receipt_State",
     "case a.Receipt_State when 'L' then cast('超额入库' as varchar(4)) when 'E' then '全部入库' when 'G' then '部分入库' "
     "else '未入库' end",
     ""},
    {"Odd_Num", "(a.In_Num - a.InI_Num)", ""},
    {"IsAgentSale", "case m.IsAgentSale when '是' then cast('是' as varchar(1)) else '否' end", "m"},
    {"ShouldTax_Amt", "((1 + a.Tax_Rate) * a.Should_Amt)", ""},
};

} // namespace

// The state texts belong to the codes addPaperStateMs writes: L, E and G have their own, and N or
// another value falls to the last one. Odd_Num is what is still to come: 10 ordered and 4 received
// give 6, and an excess gives a negative number.
const shared::LeanView& ReceiptLineView()
{
    // The static view is built on the first call, and callers share it by reference.
    static const shared::LeanView view{"V_aReceipt", " from aReceipt a ", kReceiptLineColumns, kReceiptLineJoins};
    return view;
}

} // namespace purchasing
