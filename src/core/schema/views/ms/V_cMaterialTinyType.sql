CREATE View dbo.V_cMaterialTinyType As
select
  a.MaterialTinyType_ID as MaterialTinyType_ID,
  a.MidType_ID as MidType_ID,
  a.MaterialTinyType_Name as MaterialTinyType_Name,
  a.MaterialBigType_ID as MaterialBigType_ID,
  a.No_Agio as No_Agio,
  md.MidType_Name as MidType_Name,
  b.MaterialBigType_Name as MaterialBigType_Name
from cMaterialTinyType a
  left outer join cMaterialBigType b on b.MaterialBigType_ID = a.MaterialBigType_ID
  left outer join cMidType md on md.MaterialBigType_ID = a.MaterialBigType_ID and md.MidType_ID = a.MidType_ID
