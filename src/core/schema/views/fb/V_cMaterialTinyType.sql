CREATE VIEW V_cMaterialTinyType (
  MaterialTinyType_ID, MidType_ID, MaterialTinyType_Name, MaterialBigType_ID, No_Agio, MidType_Name,
  MaterialBigType_Name) AS
select
  a.MaterialTinyType_ID,
  a.MidType_ID,
  a.MaterialTinyType_Name,
  a.MaterialBigType_ID,
  a.No_Agio,
  md.MidType_Name,
  b.MaterialBigType_Name
from cMaterialTinyType a
  left outer join cMaterialBigType b on b.MaterialBigType_ID = a.MaterialBigType_ID
  left outer join cMidType md on md.MaterialBigType_ID = a.MaterialBigType_ID and md.MidType_ID = a.MidType_ID
