CREATE View dbo.V_aMateGroup As
select
  a.List_No as List_No,
  a.MateGroup_Name as MateGroup_Name,
  a.Material_ID as Material_ID,
  a.Client_ID as Client_ID,
  a.Flow_Dest as Flow_Dest,
  a.Flow_Fee as Flow_Fee,
  a.Duty_Man as Duty_Man,
  a.Mate_Num as Mate_Num,
  m.Material_Name as Material_Name,
  m.M_Abbr as M_Abbr,
  m.M_Weight as M_Weight,
  m.Def_Num as Def_Num,
  m.Material_BigType as Material_BigType,
  m.Gen_Abbr as Gen_Abbr,
  m.Material_TinyType as Material_TinyType,
  m.MidType_ID as MidType_ID,
  m.Material_Unit as Material_Unit,
  m.SelfDef_No as SelfDef_No,
  m.Work_Price as Work_Price,
  m.Valid_Year as Valid_Year,
  m.Reg_Mark as Reg_Mark,
  m.Pack_Num as Pack_Num,
  m.MidPack_Num as MidPack_Num,
  m.First_Price as First_Price,
  m.Material_Pattern as Material_Pattern,
  m.Cost_Price as Cost_Price,
  m.Retail_Price as Retail_Price,
  m.Job_Price as Job_Price,
  m.Lowest_Amt as Lowest_Amt,
  m.mRemark as mRemark,
  m.Lowest_Num as Lowest_Num,
  m.Top_Num as Top_Num,
  m.Bar_No as Bar_No,
  m.Create_Addr as Create_Addr,
  m.Ware_No as Ware_No,
  m.Gen_Name as Gen_Name,
  m.Authorize_No as Authorize_No,
  m.ReagentType_ID as ReagentType_ID,
  m.mRemain_Num as mRemain_Num,
  m.Factory_Code as Factory_Code,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  co.Color_ID as Color_ID,
  co.Color_Name as Color_Name,
  rt.ReagentType_Name as ReagentType_Name,
  c.Client_Name as Client_Name,
  case m.IsAgentSale when '是' then N'是' else N'否' end as IsAgentSale,
  case m.Use_Flag when 'Y' then N'使用' when 'S' then N'禁用' else N'作废' end as Use_Flag
from aMateGroup a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join cReagentType rt on rt.ReagentType_ID = m.ReagentType_ID
  left outer join aClient c on c.Client_ID = a.Client_ID and c.ComUnit_ID = a.ComUnit_ID
