CREATE VIEW V_rResortDays (
  ComUnit_ID, RDList_No, RDInWare_No, Material_ID, Remain_Num, SupplierCom_ID, In_Date, Resort_Days,
  Batch_No, Valid_Date, StorePos_Name, Material_Name, Material_Pattern, SupplierCom_Name,
  MaterialBigType_Name, MidType_Name, MaterialTinyType_Name, Create_Date) AS
select
  a.ComUnit_ID,
  a.RDList_No,
  a.RDInWare_No,
  a.Material_ID,
  a.Remain_Num,
  a.SupplierCom_ID,
  a.In_Date,
  a.Resort_Days,
  a.Batch_No,
  a.Valid_Date,
  sp.StorePos_Name,
  m.Material_Name,
  m.Material_Pattern,
  s.SupplierCom_Name,
  b.MaterialBigType_Name,
  md.MidType_Name,
  t.MaterialTinyType_Name,
  case when a.Create_Date = '1900-01-01' then null else a.Create_Date end
from rResortDays a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cSupplierCom s on s.SupplierCom_ID = a.SupplierCom_ID and s.ComUnit_ID = a.ComUnit_ID
