CREATE VIEW V_aMateSel (
  SelType_ID, RowNo, Material_ID, Material_Name, M_Abbr, Gen_Abbr, SelfDef_No, Material_Pattern,
  Retail_Price, Job_Price, Bar_No, Create_Addr, Ware_No, Gen_Name, MaterialBigType_Name,
  MaterialTinyType_Name, MidType_Name, MaterialUnit_Name) AS
select
  a.SelType_ID,
  a.RowNo,
  a.Material_ID,
  m.Material_Name,
  m.M_Abbr,
  m.Gen_Abbr,
  m.SelfDef_No,
  m.Material_Pattern,
  m.Retail_Price,
  m.Job_Price,
  m.Bar_No,
  m.Create_Addr,
  m.Ware_No,
  m.Gen_Name,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  u.MaterialUnit_Name
from aMateSel a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
