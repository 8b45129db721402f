CREATE VIEW V_aHold (
  ComUnit_ID, List_No, Hold_No, oBizType_ID, ClientType_ID, Client_ID2, RowNo, Material_ID, Hold_Num,
  Retail_Price, Out_Agio, UnitPrice, Row_Remark, Duty_Name, Sum_Amt, Input_Man, Remark, OutH_Num,
  Hold_Days, StorePos_ID, oBizType_Name, Material_Pattern, Material_Name, Create_Addr, Lowest_Amt,
  Bar_No, SelfDef_No, StorePos_Name, MaterialBigType_Name, MaterialTinyType_Name, MidType_Name,
  ClientType_Name, MaterialUnit_Name, Client_Name, C_Seller, Color_Name, Hold_Date, Input_Date,
  FitPrice, CurOut_Amt, Sell_Amt, Odd_Num, RefPrice, Hold_State) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Hold_No,
  a.oBizType_ID,
  a.ClientType_ID,
  a.Client_ID2,
  a.RowNo,
  a.Material_ID,
  a.Hold_Num,
  a.Retail_Price,
  a.Out_Agio,
  a.UnitPrice,
  a.Row_Remark,
  a.Duty_Name,
  a.Sum_Amt,
  a.Input_Man,
  a.Remark,
  a.OutH_Num,
  a.Hold_Days,
  a.StorePos_ID,
  oz.oBizType_Name,
  m.Material_Pattern,
  m.Material_Name,
  m.Create_Addr,
  m.Lowest_Amt,
  m.Bar_No,
  m.SelfDef_No,
  sp.StorePos_Name,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  ct.ClientType_Name,
  u.MaterialUnit_Name,
  c.Client_Name,
  c.C_Seller,
  co.Color_Name,
  case when a.Hold_Date = '1900-01-01' then null else a.Hold_Date end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end,
  a.Retail_Price - a.UnitPrice,
  a.Hold_Num * a.UnitPrice,
  a.Hold_Num * a.Retail_Price,
  (a.Hold_Num - a.OutH_Num),
  m.Retail_Price,
  case a.Hold_State when 'L' then cast('超额出库' as varchar(4)) when 'E' then '全部出库' when 'G' then '部分出库' when 'C' then '失效' else '未出库' end
from aHold a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID2
  left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID
  left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID
