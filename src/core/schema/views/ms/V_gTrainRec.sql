CREATE View dbo.V_gTrainRec As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ListNo as ListNo,
  a.Teach_Man as Teach_Man,
  a.Join_Man as Join_Man,
  a.Train_Content as Train_Content,
  a.Check_Result as Check_Result,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  cu.ComUnit_Name as ComUnit_Name,
  case when a.Begin_Time = '' then null else a.Begin_Time end as Begin_Time,
  case when a.End_Time = '' then null else a.End_Time end as End_Time,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date
from gTrainRec a
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
