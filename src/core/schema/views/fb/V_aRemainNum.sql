CREATE VIEW V_aRemainNum (
  ComUnit_ID, End_Date, Material_ID, Remain_Num, Create_Man, Material_Name, ComUnit_Name) AS
select
  a.ComUnit_ID,
  a.End_Date,
  a.Material_ID,
  a.Remain_Num,
  a.Create_Man,
  m.Material_Name,
  cu.ComUnit_Name
from aRemainNum a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
