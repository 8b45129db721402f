CREATE VIEW V_rJXCMemo (
  ListNo, Biz_Date, Material_ID, Biz_Num, Biz_Amt, Ku_Num, Ku_Amt, Material_Name, Material_Pattern,
  MaterialUnit_Name, BillType_ID, BillType_Name) AS
select
  a.ListNo,
  a.Biz_Date,
  a.Material_ID,
  a.Biz_Num,
  a.Biz_Amt,
  a.Ku_Num,
  a.Ku_Amt,
  m.Material_Name,
  m.Material_Pattern,
  u.MaterialUnit_Name,
  a.BillType_Name,
  case a.BillType_Name when 'I' then cast('入库' as varchar(2)) else '出库' end
from rJXCMemo a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
