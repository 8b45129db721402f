CREATE View dbo.V_gEquipment As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ListNo as ListNo,
  a.Equipment_Name as Equipment_Name,
  a.Pattern as Pattern,
  a.Factory_Name as Factory_Name,
  a.Purchase_Rice as Purchase_Rice,
  a.Use_Place as Use_Place,
  a.Purpose as Purpose,
  a.Duty_Man as Duty_Man,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  cu.ComUnit_Name as ComUnit_Name,
  case when a.Produce_Date = '' then null else a.Produce_Date end as Produce_Date,
  case when a.Purchase_Date = '' then null else a.Purchase_Date end as Purchase_Date,
  case when a.Used_Date = '' then null else a.Used_Date end as Used_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date
from gEquipment a
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
