CREATE VIEW V_HaveNum (
  ComUnit_ID, StorePos_ID, Material_ID, StorePos_Name, MaterialBigType_Name, MidType_Name,
  MaterialTinyType_Name, MaterialUnit_Name, Color_Name, Create_Addr, IsAgentSale, Ware_No,
  SelfDef_No, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Job_Price, Audit_State,
  In_Num, Out_Num, Remain_Num, In_Amt, InTax_Amt, Remain_Amt, PreSell_Amt, PreProfit_Amt, PreJob_Amt,
  JobProfit_Amt) AS
select
  a.ComUnit_ID,
  a.StorePos_ID,
  a.Material_ID,
  sp.StorePos_Name,
  b.MaterialBigType_Name,
  md.MidType_Name,
  t.MaterialTinyType_Name,
  u.MaterialUnit_Name,
  co.Color_Name,
  m.Create_Addr,
  m.IsAgentSale,
  m.Ware_No,
  m.SelfDef_No,
  m.Material_Name,
  m.Material_Pattern,
  m.Use_Flag,
  m.Retail_Price,
  m.Job_Price,
  case a.Audit_State when 'V' then cast('通过' as varchar(3)) when 'U' then '不通过' when 'D' then '不需审' else '未审核' end,
  sum(a.In_Num),
  sum(a.Out_Num),
  sum(a.In_Num - a.Out_Num),
  sum(a.Unit_Price * a.In_Num),
  sum(a.UnitPrice_Tax * a.In_Num),
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * a.Unit_Price) end,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * m.Retail_Price) end,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * (m.Retail_Price - a.Unit_Price)) end,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * m.Job_Price) end,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * (m.Job_Price - a.Unit_Price)) end
from aAuditor a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
group by
  a.ComUnit_ID,
  a.StorePos_ID,
  a.Material_ID,
  sp.StorePos_Name,
  b.MaterialBigType_Name,
  md.MidType_Name,
  t.MaterialTinyType_Name,
  u.MaterialUnit_Name,
  co.Color_Name,
  m.Create_Addr,
  m.IsAgentSale,
  m.Ware_No,
  m.SelfDef_No,
  m.Material_Name,
  m.Material_Pattern,
  m.Use_Flag,
  m.Retail_Price,
  m.Job_Price,
  a.Audit_State
