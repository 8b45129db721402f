CREATE VIEW V_aMateGroup (
  List_No, MateGroup_Name, Material_ID, Client_ID, Flow_Dest, Flow_Fee, Duty_Man, Mate_Num,
  Material_Name, M_Abbr, M_Weight, Def_Num, Material_BigType, Gen_Abbr, Material_TinyType,
  MidType_ID, Material_Unit, SelfDef_No, Work_Price, Valid_Year, Reg_Mark, Pack_Num, MidPack_Num,
  First_Price, Material_Pattern, Cost_Price, Retail_Price, Job_Price, Lowest_Amt, mRemark,
  Lowest_Num, Top_Num, Bar_No, Create_Addr, Ware_No, Gen_Name, Authorize_No, ReagentType_ID,
  mRemain_Num, Factory_Code, MaterialBigType_Name, MaterialTinyType_Name, MidType_Name,
  MaterialUnit_Name, Color_ID, Color_Name, ReagentType_Name, Client_Name, IsAgentSale, Use_Flag) AS
select
  a.List_No,
  a.MateGroup_Name,
  a.Material_ID,
  a.Client_ID,
  a.Flow_Dest,
  a.Flow_Fee,
  a.Duty_Man,
  a.Mate_Num,
  m.Material_Name,
  m.M_Abbr,
  m.M_Weight,
  m.Def_Num,
  m.Material_BigType,
  m.Gen_Abbr,
  m.Material_TinyType,
  m.MidType_ID,
  m.Material_Unit,
  m.SelfDef_No,
  m.Work_Price,
  m.Valid_Year,
  m.Reg_Mark,
  m.Pack_Num,
  m.MidPack_Num,
  m.First_Price,
  m.Material_Pattern,
  m.Cost_Price,
  m.Retail_Price,
  m.Job_Price,
  m.Lowest_Amt,
  m.mRemark,
  m.Lowest_Num,
  m.Top_Num,
  m.Bar_No,
  m.Create_Addr,
  m.Ware_No,
  m.Gen_Name,
  m.Authorize_No,
  m.ReagentType_ID,
  m.mRemain_Num,
  m.Factory_Code,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  u.MaterialUnit_Name,
  co.Color_ID,
  co.Color_Name,
  rt.ReagentType_Name,
  c.Client_Name,
  case m.IsAgentSale when '是' then cast('是' as varchar(1)) else '否' end,
  case m.Use_Flag when 'Y' then cast('使用' as varchar(2)) when 'S' then '禁用' else '作废' end
from aMateGroup a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join cReagentType rt on rt.ReagentType_ID = m.ReagentType_ID
  left outer join aClient c on c.Client_ID = a.Client_ID and c.ComUnit_ID = a.ComUnit_ID
