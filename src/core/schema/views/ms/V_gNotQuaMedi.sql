CREATE View dbo.V_gNotQuaMedi As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ListNo as ListNo,
  a.Material_ID as Material_ID,
  a.Chk_Man as Chk_Man,
  a.Material_Num as Material_Num,
  a.NotQua_Reason as NotQua_Reason,
  a.Done_Mode as Done_Mode,
  a.Done_Instance as Done_Instance,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  cu.ComUnit_Name as ComUnit_Name,
  m.Material_Name as Material_Name,
  m.Material_Unit as Material_Unit,
  m.Material_Pattern as Material_Pattern,
  m.Gen_Name as Gen_Name,
  m.Authorize_No as Authorize_No,
  u.MaterialUnit_Name as MaterialUnit_Name,
  case when a.Create_Date = '' then null else a.Create_Date end as Create_Date,
  case when a.Chk_Date = '' then null else a.Chk_Date end as Chk_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date
from gNotQuaMedi a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
