CREATE View dbo.V_gReciFee As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Fee_No as Fee_No,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  a.Fee_Amt as Fee_Amt,
  a.Remark as Remark,
  m.Material_Name as Material_Name,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  h.RecMedi_No as RecMedi_No,
  h.See_Date as See_Date,
  h.Client_Name as Client_Name,
  h.Doctor_Name as Doctor_Name
from gReciFee a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join gRecHis h on h.Fee_No = a.Fee_No and h.ComUnit_ID = a.ComUnit_ID
