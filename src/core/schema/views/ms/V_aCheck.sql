CREATE View dbo.V_aCheck As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Chk_No as Chk_No,
  a.StorePos_ID as StorePos_ID,
  a.Chk_Man as Chk_Man,
  a.Input_Man as Input_Man,
  a.Remark as Remark,
  a.Row_Remark as Row_Remark,
  a.Row_No as Row_No,
  a.Material_ID as Material_ID,
  a.Remain_Num as Remain_Num,
  a.Chk_Num as Chk_Num,
  a.Batch_No as Batch_No,
  a.Valid_Date as Valid_Date,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  cu.ComUnit_Name as ComUnit_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  m.Retail_Price as Retail_Price,
  m.Material_Pattern as Material_Pattern,
  m.M_Abbr as M_Abbr,
  m.Material_Name as Material_Name,
  m.Lowest_Num as Lowest_Num,
  m.Cost_Price as Cost_Price,
  m.Create_Addr as Create_Addr,
  sp.StorePos_Name as StorePos_Name,
  co.Color_Name as Color_Name,
  case when a.Chk_Date = '' then null else a.Chk_Date end as Chk_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date,
  case m.IsAgentSale when '是' then N'是' else N'否' end as IsAgentSale,
  (a.Chk_Num - a.Remain_Num) as Odd_Num,
  a.Remain_Num * m.Cost_Price as Cost_Amt,
  (a.Chk_Num - a.Remain_Num) * m.Cost_Price as Odd_Amt
from aCheck a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
