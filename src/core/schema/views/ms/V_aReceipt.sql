CREATE View dbo.V_aReceipt As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Deliver_Date as Deliver_Date,
  a.RowNo as RowNo,
  a.Receipt_No as Receipt_No,
  a.InDent_No as InDent_No,
  a.Deliver_Addr as Deliver_Addr,
  a.Material_ID as Material_ID,
  a.Row_Remark as Row_Remark,
  a.StorePos_ID as StorePos_ID,
  a.In_Num as In_Num,
  a.SupplierCom_ID as SupplierCom_ID,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  a.Handle_Man as Handle_Man,
  a.Self_No as Self_No,
  a.Unit_Price as Unit_Price,
  a.Tax_Rate as Tax_Rate,
  a.UnitPrice_Tax as UnitPrice_Tax,
  a.InI_Num as InI_Num,
  a.Should_Amt as Should_Amt,
  m.Material_Name as Material_Name,
  m.Create_Addr as Create_Addr,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  m.First_Price as First_Price,
  m.Material_Pattern as Material_Pattern,
  m.Lowest_Num as Lowest_Num,
  sp.StorePos_Name as StorePos_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  s.SupplierCom_Name as SupplierCom_Name,
  co.Color_Name as Color_Name,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date,
  case when a.Receipt_Date = '' then null else a.Receipt_Date end as Receipt_Date,
  (a.Unit_Price * a.In_Num) as In_Amt,
  (a.UnitPrice_Tax * a.In_Num) as InTax_Amt,
  case a.Receipt_State when 'L' then N'超额入库' when 'E' then N'全部入库' when 'G' then N'部分入库' else N'未入库' end as Receipt_State,
  (a.In_Num - a.InI_Num) as Odd_Num,
  case m.IsAgentSale when '是' then N'是' else N'否' end as IsAgentSale,
  ((1 + a.Tax_Rate) * a.Should_Amt) as ShouldTax_Amt
from aReceipt a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID
