CREATE View dbo.V_rResortDays As
select
  a.ComUnit_ID as ComUnit_ID,
  a.RDList_No as RDList_No,
  a.RDInWare_No as RDInWare_No,
  a.Material_ID as Material_ID,
  a.Remain_Num as Remain_Num,
  a.SupplierCom_ID as SupplierCom_ID,
  a.In_Date as In_Date,
  a.Resort_Days as Resort_Days,
  a.Batch_No as Batch_No,
  a.Valid_Date as Valid_Date,
  sp.StorePos_Name as StorePos_Name,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  s.SupplierCom_Name as SupplierCom_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  md.MidType_Name as MidType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  case when a.Create_Date = '' then null else a.Create_Date end as Create_Date
from rResortDays a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cSupplierCom s on s.SupplierCom_ID = a.SupplierCom_ID and s.ComUnit_ID = a.ComUnit_ID
