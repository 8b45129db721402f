CREATE VIEW V_aSaleInvoice (
  ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date, InVoice_Num, Remark,
  InVoice_Man, Sale_InVoiceNo, Back_AmtDates, InVoice_Type, Material_Name, Material_Pattern,
  PerOut_Date, PerOut_Num, Out_UnitPrice, Out_Name, Co_Seller, Client_ID, Client_Name,
  Client_Property, ClientType_Name, InvoiceState, Back_Amt, CurOut_Amt) AS
select
  a.ComUnit_ID,
  a.Order_ID,
  a.RowNo,
  a.OutBase_No,
  a.Material_ID,
  a.InVoice_Date,
  a.InVoice_Num,
  a.Remark,
  a.InVoice_Man,
  a.Sale_InVoiceNo,
  a.Back_AmtDates,
  a.InVoice_Type,
  m.Material_Name,
  m.Material_Pattern,
  o.PerOut_Date,
  o.PerOut_Num,
  o.Out_UnitPrice,
  o.Out_Name,
  o.Co_Seller,
  c.Client_ID,
  c.Client_Name,
  c.Client_Property,
  ct.ClientType_Name,
  case o.InVoiceState when 'A' then cast('全部开票' as varchar(4)) when 'B' then '部分开票' else '未开票' end,
  a.InVoice_Num * o.Out_UnitPrice,
  o.PerOut_Num * o.Out_UnitPrice
from aSaleInvoice a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join aOutMemo o on o.ComUnit_ID = a.ComUnit_ID and o.Order_ID = a.Order_ID and o.OutBase_No = a.OutBase_No
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = o.Client_ID2
  left outer join cClientType ct on ct.ClientType_ID = o.ClientType_ID
