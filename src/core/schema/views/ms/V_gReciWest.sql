CREATE View dbo.V_gReciWest As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.wRecipe_No as wRecipe_No,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  a.Do_Num as Do_Num,
  a.Sum_Num as Sum_Num,
  a.Unit_Price as Unit_Price,
  a.Usage as Usage,
  a.Remark as Remark,
  a.DoNum_Unit as DoNum_Unit,
  m.Material_Name as Material_Name,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  m.Material_Pattern as Material_Pattern,
  m.Create_Addr as Create_Addr,
  u.MaterialUnit_Name as MaterialUnit_Name,
  h.RecMedi_No as RecMedi_No,
  h.See_Date as See_Date,
  h.Client_Name as Client_Name,
  h.wDocSaid as wDocSaid,
  h.Doctor_Name as Doctor_Name,
  (a.Sum_Num * a.Unit_Price) as Do_Amt
from gReciWest a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join gRecHis h on h.wRecipe_No = a.wRecipe_No and h.ComUnit_ID = a.ComUnit_ID
