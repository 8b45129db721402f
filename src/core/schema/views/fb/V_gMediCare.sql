CREATE VIEW V_gMediCare (
  ComUnit_ID, StorePos_ID, ListNo, Care_No, Care_Date, RowNo, Material_ID, Batch_No, Valid_Date,
  Care_Num, Face_Quali, Other_Quali, Do_Desc, Care_Man, Check_Man, Input_Date, Row_Remark, Remark,
  StorePos_Name, Gen_Name, Material_Name, Material_Pattern, Create_Addr, MaterialBigType_Name,
  MaterialTinyType_Name, MidType_Name, MaterialUnit_Name) AS
select
  a.ComUnit_ID,
  a.StorePos_ID,
  a.ListNo,
  a.Care_No,
  a.Care_Date,
  a.RowNo,
  a.Material_ID,
  a.Batch_No,
  a.Valid_Date,
  a.Care_Num,
  a.Face_Quali,
  a.Other_Quali,
  a.Do_Desc,
  a.Care_Man,
  a.Check_Man,
  a.Input_Date,
  a.Row_Remark,
  a.Remark,
  sp.StorePos_Name,
  m.Gen_Name,
  m.Material_Name,
  m.Material_Pattern,
  m.Create_Addr,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  u.MaterialUnit_Name
from gMediCare a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
