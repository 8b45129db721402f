CREATE View dbo.V_aSaleInvoice As
select
  a.ComUnit_ID as ComUnit_ID,
  a.Order_ID as Order_ID,
  a.RowNo as RowNo,
  a.OutBase_No as OutBase_No,
  a.Material_ID as Material_ID,
  a.InVoice_Date as InVoice_Date,
  a.InVoice_Num as InVoice_Num,
  a.Remark as Remark,
  a.InVoice_Man as InVoice_Man,
  a.Sale_InVoiceNo as Sale_InVoiceNo,
  a.Back_AmtDates as Back_AmtDates,
  a.InVoice_Type as InVoice_Type,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  o.PerOut_Date as PerOut_Date,
  o.PerOut_Num as PerOut_Num,
  o.Out_UnitPrice as Out_UnitPrice,
  o.Out_Name as Out_Name,
  o.Co_Seller as Co_Seller,
  c.Client_ID as Client_ID,
  c.Client_Name as Client_Name,
  c.Client_Property as Client_Property,
  ct.ClientType_Name as ClientType_Name,
  case o.InVoiceState when 'A' then N'全部开票' when 'B' then N'部分开票' else N'未开票' end as InvoiceState,
  a.InVoice_Num * o.Out_UnitPrice as Back_Amt,
  o.PerOut_Num * o.Out_UnitPrice as CurOut_Amt
from aSaleInvoice a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join aOutMemo o on o.ComUnit_ID = a.ComUnit_ID and o.Order_ID = a.Order_ID and o.OutBase_No = a.OutBase_No
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = o.Client_ID2
  left outer join cClientType ct on ct.ClientType_ID = o.ClientType_ID
