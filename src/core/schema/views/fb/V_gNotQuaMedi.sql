CREATE VIEW V_gNotQuaMedi (
  ComUnit_ID, ListNo, Material_ID, Chk_Man, Material_Num, NotQua_Reason, Done_Mode, Done_Instance,
  Remark, Input_Man, ComUnit_Name, Material_Name, Material_Unit, Material_Pattern, Gen_Name,
  Authorize_No, MaterialUnit_Name, Create_Date, Chk_Date, Input_Date) AS
select
  a.ComUnit_ID,
  a.ListNo,
  a.Material_ID,
  a.Chk_Man,
  a.Material_Num,
  a.NotQua_Reason,
  a.Done_Mode,
  a.Done_Instance,
  a.Remark,
  a.Input_Man,
  cu.ComUnit_Name,
  m.Material_Name,
  m.Material_Unit,
  m.Material_Pattern,
  m.Gen_Name,
  m.Authorize_No,
  u.MaterialUnit_Name,
  case when a.Create_Date = '1900-01-01' then null else a.Create_Date end,
  case when a.Chk_Date = '1900-01-01' then null else a.Chk_Date end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end
from gNotQuaMedi a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
