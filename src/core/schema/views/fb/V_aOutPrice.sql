CREATE VIEW V_aOutPrice (
  ComUnit_ID, List_No, Price_No, oBizType_ID, ClientType_ID, Client_ID2, RowNo, Material_ID,
  Price_Num, Retail_Price, Out_Agio, UnitPrice, Row_Remark, Price_Name, Sum_Amt, Input_Man, Remark,
  oBizType_Name, Material_Pattern, Material_Name, Create_Addr, Lowest_Amt, Bar_No, SelfDef_No,
  MaterialBigType_Name, MaterialTinyType_Name, MidType_Name, ClientType_Name, MaterialUnit_Name,
  Client_Name, C_Seller, Color_Name, Price_Date, Input_Date, FitPrice, CurOut_Amt, Sell_Amt,
  RefPrice, Price_State) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Price_No,
  a.oBizType_ID,
  a.ClientType_ID,
  a.Client_ID2,
  a.RowNo,
  a.Material_ID,
  a.Price_Num,
  a.Retail_Price,
  a.Out_Agio,
  a.UnitPrice,
  a.Row_Remark,
  a.Price_Name,
  a.Sum_Amt,
  a.Input_Man,
  a.Remark,
  oz.oBizType_Name,
  m.Material_Pattern,
  m.Material_Name,
  m.Create_Addr,
  m.Lowest_Amt,
  m.Bar_No,
  m.SelfDef_No,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  ct.ClientType_Name,
  u.MaterialUnit_Name,
  c.Client_Name,
  c.C_Seller,
  co.Color_Name,
  case when a.Price_Date = '1900-01-01' then null else a.Price_Date end,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end,
  a.Retail_Price - a.UnitPrice,
  a.Price_Num * a.UnitPrice,
  a.Price_Num * a.Retail_Price,
  m.Retail_Price,
  case a.Price_State when 'E' then cast('已出库' as varchar(3)) else '未出库' end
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
