CREATE VIEW V_aIndent (
  ComUnit_ID, List_No, Deliver_Date, RowNo, InDent_No, Deliver_Addr, Material_ID, Row_Remark,
  StorePos_ID, In_Num, SupplierCom_ID, Remark, Input_Man, Handle_Man, Self_No, Unit_Price, Tax_Rate,
  UnitPrice_Tax, InI_Num, Should_Amt, Material_Name, Create_Addr, Bar_No, SelfDef_No, Factory_Code,
  First_Price, Material_Pattern, Lowest_Num, StorePos_Name, MaterialBigType_Name,
  MaterialTinyType_Name, MidType_Name, MaterialUnit_Name, SupplierCom_Name, Color_Name, Input_Date,
  InDent_Date, In_Amt, InTax_Amt, Indent_State, Odd_Num, IsAgentSale, ShouldTax_Amt) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Deliver_Date,
  a.RowNo,
  a.InDent_No,
  a.Deliver_Addr,
  a.Material_ID,
  a.Row_Remark,
  a.StorePos_ID,
  a.In_Num,
  a.SupplierCom_ID,
  a.Remark,
  a.Input_Man,
  a.Handle_Man,
  a.Self_No,
  a.Unit_Price,
  a.Tax_Rate,
  a.UnitPrice_Tax,
  a.InI_Num,
  a.Should_Amt,
  m.Material_Name,
  m.Create_Addr,
  m.Bar_No,
  m.SelfDef_No,
  m.Factory_Code,
  m.First_Price,
  m.Material_Pattern,
  m.Lowest_Num,
  sp.StorePos_Name,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  u.MaterialUnit_Name,
  s.SupplierCom_Name,
  co.Color_Name,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end,
  case when a.InDent_Date = '1900-01-01' then null else a.InDent_Date end,
  (a.Unit_Price * a.In_Num),
  (a.UnitPrice_Tax * a.In_Num),
  case a.Indent_State when 'R' then cast('已回执' as varchar(4)) when 'L' then '超额入库' when 'E' then '全部入库' when 'G' then '部分入库' else '未入库' end,
  (a.In_Num - a.InI_Num),
  case m.IsAgentSale when '是' then cast('是' as varchar(1)) else '否' end,
  ((1 + a.Tax_Rate) * a.Should_Amt)
from aIndent a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID
