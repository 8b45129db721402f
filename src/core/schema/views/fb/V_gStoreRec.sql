CREATE VIEW V_gStoreRec (
  ComUnit_ID, ListNo, StorePos_ID, Need_Temprt, Need_Humid, MRec_Time, M_Temprt, M_Humid,
  MDo_Measure, MDoed_Temprt, MDoed_Humid, ARec_Time, A_Temprt, A_Humid, ADo_Measure, ADoed_Temprt,
  ADoed_Humid, Remark, Input_Man, StorePos_Name, ComUnit_Name, Mark_Date, Input_Date) AS
select
  a.ComUnit_ID,
  a.ListNo,
  a.StorePos_ID,
  a.Need_Temprt,
  a.Need_Humid,
  a.MRec_Time,
  a.M_Temprt,
  a.M_Humid,
  a.MDo_Measure,
  a.MDoed_Temprt,
  a.MDoed_Humid,
  a.ARec_Time,
  a.A_Temprt,
  a.A_Humid,
  a.ADo_Measure,
  a.ADoed_Temprt,
  a.ADoed_Humid,
  a.Remark,
  a.Input_Man,
  sp.StorePos_Name,
  cu.ComUnit_Name,
  case when a.Mark_Date = '1900-01-01' then null else a.Mark_Date end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end
from gStoreRec a
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
