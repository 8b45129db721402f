CREATE View dbo.V_aPact As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Pact_No as Pact_No,
  a.oBizType_ID as oBizType_ID,
  a.Pact_Name as Pact_Name,
  a.ClientType_ID as ClientType_ID,
  a.Client_ID2 as Client_ID2,
  a.Pact_Addr as Pact_Addr,
  a.RowNo as RowNo,
  a.Material_ID as Material_ID,
  a.Pact_Num as Pact_Num,
  a.Retail_Price as Retail_Price,
  a.Out_Agio as Out_Agio,
  a.UnitPrice as UnitPrice,
  a.Row_Remark as Row_Remark,
  a.Duty_Name as Duty_Name,
  a.Sum_Amt as Sum_Amt,
  a.Deliver_Num as Deliver_Num,
  a.Input_Man as Input_Man,
  a.Remark as Remark,
  a.SupplierCom_ID as SupplierCom_ID,
  a.Quali_Term as Quali_Term,
  a.Deliver_Addr as Deliver_Addr,
  a.TrafficMode_ID as TrafficMode_ID,
  a.Traffic_Fee as Traffic_Fee,
  a.Traffic_Desc as Traffic_Desc,
  a.Bad_Cacu as Bad_Cacu,
  a.Pack_Recy as Pack_Recy,
  a.Check_Doubt as Check_Doubt,
  a.Bak_Serve as Bak_Serve,
  a.Settle_Term as Settle_Term,
  a.Pact_Affix as Pact_Affix,
  a.Fell_Duty as Fell_Duty,
  a.Bother_Solve as Bother_Solve,
  a.Other_Matter as Other_Matter,
  oz.oBizType_Name as oBizType_Name,
  s.SupplierCom_Name as SupplierCom_Name,
  tm.TrafficMode_Name as TrafficMode_Name,
  m.Material_Pattern as Material_Pattern,
  m.Bar_No as Bar_No,
  m.SelfDef_No as SelfDef_No,
  m.Material_Name as Material_Name,
  m.Create_Addr as Create_Addr,
  m.Lowest_Amt as Lowest_Amt,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  ct.ClientType_Name as ClientType_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  c.Client_Name as Client_Name,
  c.C_Seller as C_Seller,
  co.Color_Name as Color_Name,
  case when a.Pact_Date = '' then null else a.Pact_Date end as Pact_Date,
  case when a.Deliver_Date = '' then null else a.Deliver_Date end as Deliver_Date,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date,
  case when a.PactValid_Date = '' then null else a.PactValid_Date end as PactValid_Date,
  a.Retail_Price - a.UnitPrice as FitPrice,
  a.Pact_Num * a.UnitPrice as CurOut_Amt,
  (a.Pact_Num - a.Deliver_Num) as Odd_Num,
  case a.Pact_State when 'L' then N'超额出库' when 'E' then N'全部出库' when 'G' then N'部分出库' else N'未出库' end as Pact_State,
  a.Pact_Num * a.Retail_Price as Sell_Amt,
  m.Retail_Price as RefPrice
from aPact a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join cColor co on co.Color_ID = m.Color_ID
  left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID2
  left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID
  left outer join cTrafficMode tm on tm.TrafficMode_ID = a.TrafficMode_ID
