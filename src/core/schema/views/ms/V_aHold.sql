CREATE View dbo.V_aHold As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Hold_No as Hold_No,
  a.oBizType_ID as oBizType_ID,
  a.ClientType_ID as ClientType_ID,
  a.Client_ID2 as Client_ID2,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  a.Hold_Num as Hold_Num,
  a.Retail_Price as Retail_Price,
  a.Out_Agio as Out_Agio,
  a.UnitPrice as UnitPrice,
  a.Row_Remark as Row_Remark,
  a.Duty_Name as Duty_Name,
  a.Sum_Amt as Sum_Amt,
  a.Input_Man as Input_Man,
  a.Remark as Remark,
  a.OutH_Num as OutH_Num,
  a.Hold_Days as Hold_Days,
  a.StorePos_ID as StorePos_ID,
  oz.oBizType_Name as oBizType_Name,
  m.Material_Pattern as Material_Pattern,
  m.Material_Name as Material_Name,
  m.Create_Addr as Create_Addr,
  m.Lowest_Amt as Lowest_Amt,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  sp.StorePos_Name as StorePos_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  ct.ClientType_Name as ClientType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  c.Client_Name as Client_Name,
  c.C_Seller as C_Seller,
  co.Color_Name as Color_Name,
  case when a.Hold_Date = '' then null else a.Hold_Date end as Hold_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date,
  a.Retail_Price - a.UnitPrice as FitPrice,
  a.Hold_Num * a.UnitPrice as CurOut_Amt,
  a.Hold_Num * a.Retail_Price as Sell_Amt,
  (a.Hold_Num - a.OutH_Num) as Odd_Num,
  m.Retail_Price as RefPrice,
  case a.Hold_State when 'L' then N'超额出库' when 'E' then N'全部出库' when 'G' then N'部分出库' when 'C' then N'失效' else N'未出库' end as Hold_State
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
