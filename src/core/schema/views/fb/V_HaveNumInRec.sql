CREATE VIEW V_HaveNumInRec (
  ComUnit_ID, InWare_No, List_No, In_Date, Unit_Price, StorePos_ID, Material_ID, Batch_No,
  Valid_Date, In_Num, Out_Num, Pre_RetailPrice, Pre_JobPrice, Back_Num, StorePos_Name,
  MaterialBigType_Name, MidType_Name, MaterialTinyType_Name, MaterialUnit_Name, Create_Addr,
  IsAgentSale, Ware_No, SelfDef_No, Material_Name, Material_Pattern, Use_Flag, Retail_Price,
  Job_Price, Color_Name, iBillType_Name, Create_Date, Audit_State, Remain_Num, Remain_Amt, In_Amt,
  InTax_Amt, PreSell_Amt, PreProfit_Amt, PreJob_Amt, JobProfit_Amt, InPreSell_Amt, InPreProfit_Amt,
  InPreJob_Amt, InJobProfit_Amt) AS
select
  a.ComUnit_ID,
  a.InWare_No,
  a.List_No,
  a.In_Date,
  a.Unit_Price,
  a.StorePos_ID,
  a.Material_ID,
  a.Batch_No,
  a.Valid_Date,
  a.In_Num,
  a.Out_Num,
  a.Pre_RetailPrice,
  a.Pre_JobPrice,
  a.Back_Num,
  sp.StorePos_Name,
  b.MaterialBigType_Name,
  md.MidType_Name,
  t.MaterialTinyType_Name,
  u.MaterialUnit_Name,
  m.Create_Addr,
  m.IsAgentSale,
  m.Ware_No,
  m.SelfDef_No,
  m.Material_Name,
  m.Material_Pattern,
  m.Use_Flag,
  m.Retail_Price,
  m.Job_Price,
  co.Color_Name,
  ib.iBillType_Name,
  case when a.Create_Date = '1900-01-01' then null else a.Create_Date end,
  case a.Audit_State when 'V' then cast('通过' as varchar(3)) when 'U' then '不通过' when 'D' then '不需审' else '未审核' end,
  (a.In_Num - a.Out_Num),
  (a.In_Num - a.Out_Num) * a.Unit_Price,
  (a.Unit_Price * a.In_Num),
  (a.UnitPrice_Tax * a.In_Num),
  m.Retail_Price * (a.In_Num - a.Out_Num),
  (m.Retail_Price - a.Unit_Price) * (a.In_Num - a.Out_Num),
  m.Job_Price * (a.In_Num - a.Out_Num),
  (m.Job_Price - a.Unit_Price) * (a.In_Num - a.Out_Num),
  a.Pre_RetailPrice * (a.In_Num - a.Out_Num),
  (a.Pre_RetailPrice - a.Unit_Price) * (a.In_Num - a.Out_Num),
  a.Pre_JobPrice * (a.In_Num - a.Out_Num),
  (a.Pre_JobPrice - a.Unit_Price) * (a.In_Num - a.Out_Num)
from aAuditor a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join ciBillType ib on ib.iBillType_ID = a.iBillType_ID
