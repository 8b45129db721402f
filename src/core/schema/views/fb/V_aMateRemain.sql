CREATE VIEW V_aMateRemain (
  ComUnit_ID, StorePos_ID, Audit_State, Material_ID, Material_Name, M_Abbr, Gen_Name, Gen_Abbr,
  Material_Pattern, Create_Addr, Cost_Price, Retail_Price, Job_Price, Lowest_Amt, Bar_No, SelfDef_No,
  Use_Flag, Factory_Code, Pack_Num, MidPack_Num, mFix_Per, MaterialUnit_Name, StorePos_Name,
  Color_Name, Remain_Num) AS
select
  a.ComUnit_ID,
  a.StorePos_ID,
  a.Audit_State,
  a.Material_ID,
  m.Material_Name,
  m.M_Abbr,
  m.Gen_Name,
  m.Gen_Abbr,
  m.Material_Pattern,
  m.Create_Addr,
  m.Cost_Price,
  m.Retail_Price,
  m.Job_Price,
  m.Lowest_Amt,
  m.Bar_No,
  m.SelfDef_No,
  m.Use_Flag,
  m.Factory_Code,
  m.Pack_Num,
  m.MidPack_Num,
  m.mFix_Per,
  u.MaterialUnit_Name,
  sp.StorePos_Name,
  co.Color_Name,
  (a.In_Num - a.Out_Num)
from aAuditor a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
