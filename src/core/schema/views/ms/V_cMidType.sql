CREATE View dbo.V_cMidType As
select
  a.MidType_ID as MidType_ID,
  a.MidType_Name as MidType_Name,
  a.MaterialBigType_ID as MaterialBigType_ID,
  a.No_Agio as No_Agio,
  b.MaterialBigType_Name as MaterialBigType_Name
from cMidType a
  left outer join cMaterialBigType b on b.MaterialBigType_ID = a.MaterialBigType_ID
