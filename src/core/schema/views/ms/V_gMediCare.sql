CREATE View dbo.V_gMediCare As
select
  a.ComUnit_ID as ComUnit_ID,
  a.StorePos_ID as StorePos_ID,
  a.ListNo as ListNo,
  a.Care_No as Care_No,
  a.Care_Date as Care_Date,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  a.Batch_No as Batch_No,
  a.Valid_Date as Valid_Date,
  a.Care_Num as Care_Num,
  a.Face_Quali as Face_Quali,
  a.Other_Quali as Other_Quali,
  a.Do_Desc as Do_Desc,
  a.Care_Man as Care_Man,
  a.Check_Man as Check_Man,
  a.Input_Date as Input_Date,
  a.Row_Remark as Row_Remark,
  a.Remark as Remark,
  sp.StorePos_Name as StorePos_Name,
  m.Gen_Name as Gen_Name,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  m.Create_Addr as Create_Addr,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name
from gMediCare a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
