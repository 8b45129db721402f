CREATE View dbo.V_aIntegral As
select
  a.ComUnit_ID as ComUnit_ID,
  a.Order_ID as Order_ID,
  a.Client_ID2 as Client_ID2,
  a.Individual_Integral as Individual_Integral,
  a.Enlist_AddCent as Enlist_AddCent,
  a.Product_AddCent as Product_AddCent,
  a.Halve_Enjoyment as Halve_Enjoyment,
  a.Other_AddCent as Other_AddCent,
  a.Integral_Consume as Integral_Consume,
  a.Balance_Integral as Balance_Integral,
  a.Client_Name as Client_Name,
  a.Tel as Tel,
  a.Sex as Sex,
  a.Leaguer_Card as Leaguer_Card,
  a.IDcard as IDcard,
  a.Post_Addr as Post_Addr,
  a.OutBase_No as OutBase_No,
  a.PerOut_Num as PerOut_Num,
  a.Co_Seller as Co_Seller,
  a.Out_Agio as Out_Agio,
  a.Out_Name as Out_Name,
  a.Car_Type as Car_Type,
  a.Car_No as Car_No,
  a.Car_KM as Car_KM,
  ct.ClientType_Name as ClientType_Name,
  case when a.PerOut_Date = '' then null else a.PerOut_Date end as PerOut_Date
from aOutMemo a
  left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID
where a.RowNo = 1
