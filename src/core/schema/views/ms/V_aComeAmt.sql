CREATE View dbo.V_aComeAmt As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ComeNo as ComeNo,
  a.Client_ID as Client_ID,
  a.Come_Date as Come_Date,
  a.Come_Amt as Come_Amt,
  a.CheQue_No as CheQue_No,
  a.Invoice_No as Invoice_No,
  a.Input_Man as Input_Man,
  a.Input_Date as Input_Date,
  a.Remark as Remark,
  c.Client_Name as Client_Name,
  c.C_Seller as C_Seller,
  c.Client_Property as Client_Property,
  ct.ClientType_Name as ClientType_Name,
  case a.Come_Type when 'A' then N'经营收入' when 'B' then N'预收款' else '' end as Come_Type
from aComeAmt a
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
  left outer join cClientType ct on ct.ClientType_ID = c.ClientType_ID
