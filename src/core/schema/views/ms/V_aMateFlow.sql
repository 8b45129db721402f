CREATE View dbo.V_aMateFlow As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Client_ID as Client_ID,
  a.Material_ID as Material_ID,
  a.Flow_Dest as Flow_Dest,
  a.NumOfDate as NumOfDate,
  a.Flow_Num as Flow_Num,
  a.Flow_Fee as Flow_Fee,
  a.Duty_Man as Duty_Man,
  a.Flow_Status as Flow_Status,
  a.Input_Man as Input_Man,
  a.Input_Date as Input_Date,
  a.Remark as Remark,
  c.Client_Name as Client_Name,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  u.MaterialUnit_Name as MaterialUnit_Name,
  convert(char(4), datepart(year, a.Flow_Date)) as Flow_Year,
  convert(varchar(2), datepart(month, a.Flow_Date)) as Flow_Month,
  a.Flow_Num * a.Flow_Fee as Flow_Amt
from aMateFlow a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
