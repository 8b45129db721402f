CREATE View dbo.V_aOutPrice As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Price_No as Price_No,
  a.oBizType_ID as oBizType_ID,
  a.ClientType_ID as ClientType_ID,
  a.Client_ID2 as Client_ID2,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  a.Price_Num as Price_Num,
  a.Retail_Price as Retail_Price,
  a.Out_Agio as Out_Agio,
  a.UnitPrice as UnitPrice,
  a.Row_Remark as Row_Remark,
  a.Price_Name as Price_Name,
  a.Sum_Amt as Sum_Amt,
  a.Input_Man as Input_Man,
  a.Remark as Remark,
  oz.oBizType_Name as oBizType_Name,
  m.Material_Pattern as Material_Pattern,
  m.Material_Name as Material_Name,
  m.Create_Addr as Create_Addr,
  m.Lowest_Amt as Lowest_Amt,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  ct.ClientType_Name as ClientType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  c.Client_Name as Client_Name,
  c.C_Seller as C_Seller,
  co.Color_Name as Color_Name,
  case when a.Price_Date = '' then null else a.Price_Date end as Price_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date,
  a.Retail_Price - a.UnitPrice as FitPrice,
  a.Price_Num * a.UnitPrice as CurOut_Amt,
  a.Price_Num * a.Retail_Price as Sell_Amt,
  m.Retail_Price as RefPrice,
  case a.Price_State when 'E' then N'已出库' else N'未出库' end as Price_State
from aOutPrice a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID2
  left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID
