CREATE VIEW V_gEquipment (
  ComUnit_ID, ListNo, Equipment_Name, Pattern, Factory_Name, Purchase_Rice, Use_Place, Purpose,
  Duty_Man, Remark, Input_Man, ComUnit_Name, Produce_Date, Purchase_Date, Used_Date, Input_Date) AS
select
  a.ComUnit_ID,
  a.ListNo,
  a.Equipment_Name,
  a.Pattern,
  a.Factory_Name,
  a.Purchase_Rice,
  a.Use_Place,
  a.Purpose,
  a.Duty_Man,
  a.Remark,
  a.Input_Man,
  cu.ComUnit_Name,
  case when a.Produce_Date = '1900-01-01' then null else a.Produce_Date end,
  case when a.Purchase_Date = '1900-01-01' then null else a.Purchase_Date end,
  case when a.Used_Date = '1900-01-01' then null else a.Used_Date end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end
from gEquipment a
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
