CREATE View dbo.V_HaveNum As
select
  a.ComUnit_ID as ComUnit_ID,
  a.StorePos_ID as StorePos_ID,
  a.Material_ID as Material_ID,
  sp.StorePos_Name as StorePos_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  md.MidType_Name as MidType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  co.Color_Name as Color_Name,
  m.Create_Addr as Create_Addr,
  m.IsAgentSale as IsAgentSale,
  m.Ware_No as Ware_No,
  m.SelfDef_No as SelfDef_No,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  m.Use_Flag as Use_Flag,
  m.Retail_Price as Retail_Price,
  m.Job_Price as Job_Price,
  case a.Audit_State when 'V' then N'通过' when 'U' then N'不通过' when 'D' then N'不需审' else N'未审核' end as Audit_State,
  sum(a.In_Num) as In_Num,
  sum(a.Out_Num) as Out_Num,
  sum(a.In_Num - a.Out_Num) as Remain_Num,
  sum(a.Unit_Price * a.In_Num) as In_Amt,
  sum(a.UnitPrice_Tax * a.In_Num) as InTax_Amt,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * a.Unit_Price) end as Remain_Amt,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * m.Retail_Price) end as PreSell_Amt,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * (m.Retail_Price - a.Unit_Price)) end as PreProfit_Amt,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * m.Job_Price) end as PreJob_Amt,
  case when sum(a.In_Num - a.Out_Num) = 0 then 0 else sum((a.In_Num - a.Out_Num) * (m.Job_Price - a.Unit_Price)) end as JobProfit_Amt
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
