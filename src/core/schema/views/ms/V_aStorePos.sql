CREATE View dbo.V_aStorePos As
select
  a.ComUnit_ID as ComUnit_ID,
  a.StorePos_ID as StorePos_ID,
  a.StorePos_Name as StorePos_Name,
  a.StorePos_Abbr as StorePos_Abbr,
  cu.ComUnit_Name as ComUnit_Name
from aStorePos a
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
