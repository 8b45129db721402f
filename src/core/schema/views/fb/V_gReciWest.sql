CREATE VIEW V_gReciWest (
  ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, Sum_Num, Unit_Price, Usage, Remark,
  DoNum_Unit, Material_Name, Bar_No, SelfDef_No, Material_Pattern, Create_Addr, MaterialUnit_Name,
  RecMedi_No, See_Date, Client_Name, wDocSaid, Doctor_Name, Do_Amt) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.wRecipe_No,
  a.RowNo,
  a.Material_ID,
  a.Do_Num,
  a.Sum_Num,
  a.Unit_Price,
  a.Usage,
  a.Remark,
  a.DoNum_Unit,
  m.Material_Name,
  m.Bar_No,
  m.SelfDef_No,
  m.Material_Pattern,
  m.Create_Addr,
  u.MaterialUnit_Name,
  h.RecMedi_No,
  h.See_Date,
  h.Client_Name,
  h.wDocSaid,
  h.Doctor_Name,
  (a.Sum_Num * a.Unit_Price)
from gReciWest a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join gRecHis h on h.wRecipe_No = a.wRecipe_No and h.ComUnit_ID = a.ComUnit_ID
