CREATE VIEW V_aStorePos (
  ComUnit_ID, StorePos_ID, StorePos_Name, StorePos_Abbr, ComUnit_Name) AS
select
  a.ComUnit_ID,
  a.StorePos_ID,
  a.StorePos_Name,
  a.StorePos_Abbr,
  cu.ComUnit_Name
from aStorePos a
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
