CREATE VIEW V_aIntegral (
  ComUnit_ID, Order_ID, Client_ID2, Individual_Integral, Enlist_AddCent, Product_AddCent,
  Halve_Enjoyment, Other_AddCent, Integral_Consume, Balance_Integral, Client_Name, Tel, Sex,
  Leaguer_Card, IDcard, Post_Addr, OutBase_No, PerOut_Num, Co_Seller, Out_Agio, Out_Name, Car_Type,
  Car_No, Car_KM, ClientType_Name, PerOut_Date) AS
select
  a.ComUnit_ID,
  a.Order_ID,
  a.Client_ID2,
  a.Individual_Integral,
  a.Enlist_AddCent,
  a.Product_AddCent,
  a.Halve_Enjoyment,
  a.Other_AddCent,
  a.Integral_Consume,
  a.Balance_Integral,
  a.Client_Name,
  a.Tel,
  a.Sex,
  a.Leaguer_Card,
  a.IDcard,
  a.Post_Addr,
  a.OutBase_No,
  a.PerOut_Num,
  a.Co_Seller,
  a.Out_Agio,
  a.Out_Name,
  a.Car_Type,
  a.Car_No,
  a.Car_KM,
  ct.ClientType_Name,
  case when a.PerOut_Date = '1900-01-01' then null else a.PerOut_Date end
from aOutMemo a
  left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID
where a.RowNo = 1
