CREATE View dbo.V_gStoreRec As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ListNo as ListNo,
  a.StorePos_ID as StorePos_ID,
  a.Need_Temprt as Need_Temprt,
  a.Need_Humid as Need_Humid,
  a.MRec_Time as MRec_Time,
  a.M_Temprt as M_Temprt,
  a.M_Humid as M_Humid,
  a.MDo_Measure as MDo_Measure,
  a.MDoed_Temprt as MDoed_Temprt,
  a.MDoed_Humid as MDoed_Humid,
  a.ARec_Time as ARec_Time,
  a.A_Temprt as A_Temprt,
  a.A_Humid as A_Humid,
  a.ADo_Measure as ADo_Measure,
  a.ADoed_Temprt as ADoed_Temprt,
  a.ADoed_Humid as ADoed_Humid,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  sp.StorePos_Name as StorePos_Name,
  cu.ComUnit_Name as ComUnit_Name,
  case when a.Mark_Date = '' then null else a.Mark_Date end as Mark_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date
from gStoreRec a
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
