CREATE VIEW V_gReciCn (
  ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Usage, Remark, Unit_Price, Ji_Num,
  Unit_Num, Material_Name, Bar_No, SelfDef_No, Material_Pattern, Create_Addr, MaterialUnit_Name,
  RecMedi_No, See_Date, Client_Name, DocSaid, Doctor_Name, Do_Amt) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Recipe_No,
  a.RowNo,
  a.Material_ID,
  a.Do_Num,
  a.Usage,
  a.Remark,
  a.Unit_Price,
  a.Ji_Num,
  a.Unit_Num,
  m.Material_Name,
  m.Bar_No,
  m.SelfDef_No,
  m.Material_Pattern,
  m.Create_Addr,
  u.MaterialUnit_Name,
  h.RecMedi_No,
  h.See_Date,
  h.Client_Name,
  h.DocSaid,
  h.Doctor_Name,
  (a.Do_Num * a.Unit_Price)
from gReciCn a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join gRecHis h on h.Recipe_No = a.Recipe_No and h.ComUnit_ID = a.ComUnit_ID
