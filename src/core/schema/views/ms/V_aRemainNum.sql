CREATE View dbo.V_aRemainNum As
select
  a.ComUnit_ID as ComUnit_ID,
  a.End_Date as End_Date,
  a.Material_ID as Material_ID,
  a.Remain_Num as Remain_Num,
  a.Create_Man as Create_Man,
  m.Material_Name as Material_Name,
  cu.ComUnit_Name as ComUnit_Name
from aRemainNum a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
