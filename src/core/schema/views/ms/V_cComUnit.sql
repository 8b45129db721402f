CREATE View dbo.V_cComUnit As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ComUnit_Name as ComUnit_Name,
  a.ComUnit_Level as ComUnit_Level,
  a.Report_Head as Report_Head,
  a.Com_Short as Com_Short,
  a.LeaguerCard_Pre as LeaguerCard_Pre,
  a.linkMan_Name as linkMan_Name,
  a.Tel as Tel,
  a.Mobile as Mobile,
  a.Web_Addr as Web_Addr,
  a.Post_Addr as Post_Addr,
  a.PostNo as PostNo,
  a.E_Mail as E_Mail,
  a.Fax as Fax,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  a.Com_Abbr as Com_Abbr,
  a.Client_Bank as Client_Bank,
  a.Bank_AccNo as Bank_AccNo,
  a.License_No as License_No,
  ct.ClientType_Name as ClientType_Name,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date
from cComUnit a
  left outer join cClientType ct on ct.ClientType_ID = a.ComUnit_Level
