CREATE VIEW V_aComeAmt (
  ComUnit_ID, ComeNo, Client_ID, Come_Date, Come_Amt, CheQue_No, Invoice_No, Input_Man, Input_Date,
  Remark, Client_Name, C_Seller, Client_Property, ClientType_Name, Come_Type) AS
select
  a.ComUnit_ID,
  a.ComeNo,
  a.Client_ID,
  a.Come_Date,
  a.Come_Amt,
  a.CheQue_No,
  a.Invoice_No,
  a.Input_Man,
  a.Input_Date,
  a.Remark,
  c.Client_Name,
  c.C_Seller,
  c.Client_Property,
  ct.ClientType_Name,
  case a.Come_Type when 'A' then cast('经营收入' as varchar(4)) when 'B' then '预收款' else '' end
from aComeAmt a
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
  left outer join cClientType ct on ct.ClientType_ID = c.ClientType_ID
