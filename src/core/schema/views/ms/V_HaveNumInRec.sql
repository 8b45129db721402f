CREATE View dbo.V_HaveNumInRec As
select
  a.ComUnit_ID as ComUnit_ID,
  a.InWare_No as InWare_No,
  a.List_No as List_No,
  a.In_Date as In_Date,
  a.Unit_Price as Unit_Price,
  a.StorePos_ID as StorePos_ID,
  a.Material_ID as Material_ID,
  a.Batch_No as Batch_No,
  a.Valid_Date as Valid_Date,
  a.In_Num as In_Num,
  a.Out_Num as Out_Num,
  a.Pre_RetailPrice as Pre_RetailPrice,
  a.Pre_JobPrice as Pre_JobPrice,
  a.Back_Num as Back_Num,
  sp.StorePos_Name as StorePos_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  md.MidType_Name as MidType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  m.Create_Addr as Create_Addr,
  m.IsAgentSale as IsAgentSale,
  m.Ware_No as Ware_No,
  m.SelfDef_No as SelfDef_No,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  m.Use_Flag as Use_Flag,
  m.Retail_Price as Retail_Price,
  m.Job_Price as Job_Price,
  co.Color_Name as Color_Name,
  ib.iBillType_Name as iBillType_Name,
  case when a.Create_Date = '' then null else a.Create_Date end as Create_Date,
  case a.Audit_State when 'V' then N'通过' when 'U' then N'不通过' when 'D' then N'不需审' else N'未审核' end as Audit_State,
  (a.In_Num - a.Out_Num) as Remain_Num,
  (a.In_Num - a.Out_Num) * a.Unit_Price as Remain_Amt,
  (a.Unit_Price * a.In_Num) as In_Amt,
  (a.UnitPrice_Tax * a.In_Num) as InTax_Amt,
  m.Retail_Price * (a.In_Num - a.Out_Num) as PreSell_Amt,
  (m.Retail_Price - a.Unit_Price) * (a.In_Num - a.Out_Num) as PreProfit_Amt,
  m.Job_Price * (a.In_Num - a.Out_Num) as PreJob_Amt,
  (m.Job_Price - a.Unit_Price) * (a.In_Num - a.Out_Num) as JobProfit_Amt,
  a.Pre_RetailPrice * (a.In_Num - a.Out_Num) as InPreSell_Amt,
  (a.Pre_RetailPrice - a.Unit_Price) * (a.In_Num - a.Out_Num) as InPreProfit_Amt,
  a.Pre_JobPrice * (a.In_Num - a.Out_Num) as InPreJob_Amt,
  (a.Pre_JobPrice - a.Unit_Price) * (a.In_Num - a.Out_Num) as InJobProfit_Amt
from aAuditor a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join ciBillType ib on ib.iBillType_ID = a.iBillType_ID
