CREATE VIEW V_aMateFlow (
  ComUnit_ID, List_No, Client_ID, Material_ID, Flow_Dest, NumOfDate, Flow_Num, Flow_Fee, Duty_Man,
  Flow_Status, Input_Man, Input_Date, Remark, Client_Name, Material_Name, Material_Pattern,
  MaterialUnit_Name, Flow_Year, Flow_Month, Flow_Amt) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Client_ID,
  a.Material_ID,
  a.Flow_Dest,
  a.NumOfDate,
  a.Flow_Num,
  a.Flow_Fee,
  a.Duty_Man,
  a.Flow_Status,
  a.Input_Man,
  a.Input_Date,
  a.Remark,
  c.Client_Name,
  m.Material_Name,
  m.Material_Pattern,
  u.MaterialUnit_Name,
  cast(extract(year from a.Flow_Date) as char(4)),
  cast(extract(month from a.Flow_Date) as varchar(2)),
  a.Flow_Num * a.Flow_Fee
from aMateFlow a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
