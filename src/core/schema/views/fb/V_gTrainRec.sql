CREATE VIEW V_gTrainRec (
  ComUnit_ID, ListNo, Teach_Man, Join_Man, Train_Content, Check_Result, Remark, Input_Man,
  ComUnit_Name, Begin_Time, End_Time, Input_Date) AS
select
  a.ComUnit_ID,
  a.ListNo,
  a.Teach_Man,
  a.Join_Man,
  a.Train_Content,
  a.Check_Result,
  a.Remark,
  a.Input_Man,
  cu.ComUnit_Name,
  case when a.Begin_Time = '1900-01-01' then null else a.Begin_Time end,
  case when a.End_Time = '1900-01-01' then null else a.End_Time end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end
from gTrainRec a
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
