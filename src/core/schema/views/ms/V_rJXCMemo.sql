CREATE View dbo.V_rJXCMemo As
select
  a.ListNo as ListNo,
  a.Biz_Date as Biz_Date,
  a.Material_ID as Material_ID,
  a.Biz_Num as Biz_Num,
  a.Biz_Amt as Biz_Amt,
  a.Ku_Num as Ku_Num,
  a.Ku_Amt as Ku_Amt,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  u.MaterialUnit_Name as MaterialUnit_Name,
  a.BillType_Name as BillType_ID,
  case a.BillType_Name when 'I' then N'入库' else N'出库' end as BillType_Name
from rJXCMemo a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
