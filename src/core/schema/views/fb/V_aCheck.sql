CREATE VIEW V_aCheck (
  ComUnit_ID, List_No, Chk_No, StorePos_ID, Chk_Man, Input_Man, Remark, Row_Remark, Row_No,
  Material_ID, Remain_Num, Chk_Num, Batch_No, Valid_Date, MaterialBigType_Name,
  MaterialTinyType_Name, MidType_Name, ComUnit_Name, MaterialUnit_Name, Retail_Price,
  Material_Pattern, M_Abbr, Material_Name, Lowest_Num, Cost_Price, Create_Addr, StorePos_Name,
  Color_Name, Chk_Date, Input_Date, IsAgentSale, Odd_Num, Cost_Amt, Odd_Amt) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Chk_No,
  a.StorePos_ID,
  a.Chk_Man,
  a.Input_Man,
  a.Remark,
  a.Row_Remark,
  a.Row_No,
  a.Material_ID,
  a.Remain_Num,
  a.Chk_Num,
  a.Batch_No,
  a.Valid_Date,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  cu.ComUnit_Name,
  u.MaterialUnit_Name,
  m.Retail_Price,
  m.Material_Pattern,
  m.M_Abbr,
  m.Material_Name,
  m.Lowest_Num,
  m.Cost_Price,
  m.Create_Addr,
  sp.StorePos_Name,
  co.Color_Name,
  case when a.Chk_Date = '1900-01-01' then null else a.Chk_Date end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end,
  case m.IsAgentSale when '是' then cast('是' as varchar(1)) else '否' end,
  (a.Chk_Num - a.Remain_Num),
  a.Remain_Num * m.Cost_Price,
  (a.Chk_Num - a.Remain_Num) * m.Cost_Price
from aCheck a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
