CREATE VIEW V_gReciFee (
  ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt, Remark, Material_Name, Bar_No,
  SelfDef_No, RecMedi_No, See_Date, Client_Name, Doctor_Name) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Fee_No,
  a.RowNo,
  a.Material_ID,
  a.Fee_Amt,
  a.Remark,
  m.Material_Name,
  m.Bar_No,
  m.SelfDef_No,
  h.RecMedi_No,
  h.See_Date,
  h.Client_Name,
  h.Doctor_Name
from gReciFee a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join gRecHis h on h.Fee_No = a.Fee_No and h.ComUnit_ID = a.ComUnit_ID
