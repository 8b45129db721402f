CREATE View dbo.V_aMateRemain As
select
  a.ComUnit_ID as ComUnit_ID,
  a.StorePos_ID as StorePos_ID,
  a.Audit_State as Audit_State,
  a.Material_ID as Material_ID,
  m.Material_Name as Material_Name,
  m.M_Abbr as M_Abbr,
  m.Gen_Name as Gen_Name,
  m.Gen_Abbr as Gen_Abbr,
  m.Material_Pattern as Material_Pattern,
  m.Create_Addr as Create_Addr,
  m.Cost_Price as Cost_Price,
  m.Retail_Price as Retail_Price,
  m.Job_Price as Job_Price,
  m.Lowest_Amt as Lowest_Amt,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  m.Use_Flag as Use_Flag,
  m.Factory_Code as Factory_Code,
  m.Pack_Num as Pack_Num,
  m.MidPack_Num as MidPack_Num,
  m.mFix_Per as mFix_Per,
  u.MaterialUnit_Name as MaterialUnit_Name,
  sp.StorePos_Name as StorePos_Name,
  co.Color_Name as Color_Name,
  (a.In_Num - a.Out_Num) as Remain_Num
from aAuditor a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
