CREATE VIEW V_cMidType (
  MidType_ID, MidType_Name, MaterialBigType_ID, No_Agio, MaterialBigType_Name) AS
select
  a.MidType_ID,
  a.MidType_Name,
  a.MaterialBigType_ID,
  a.No_Agio,
  b.MaterialBigType_Name
from cMidType a
  left outer join cMaterialBigType b on b.MaterialBigType_ID = a.MaterialBigType_ID
