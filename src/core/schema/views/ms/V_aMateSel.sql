CREATE View dbo.V_aMateSel As
select
  a.SelType_ID as SelType_ID,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  m.Material_Name as Material_Name,
  m.M_Abbr as M_Abbr,
  m.Gen_Abbr as Gen_Abbr,
  m.SelfDef_No as SelfDef_No,
  m.Material_Pattern as Material_Pattern,
  m.Retail_Price as Retail_Price,
  m.Job_Price as Job_Price,
  m.Bar_No as Bar_No,
  m.Create_Addr as Create_Addr,
  m.Ware_No as Ware_No,
  m.Gen_Name as Gen_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name
from aMateSel a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
