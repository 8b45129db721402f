CREATE VIEW V_cComUnit (
  ComUnit_ID, ComUnit_Name, ComUnit_Level, Report_Head, Com_Short, LeaguerCard_Pre, linkMan_Name,
  Tel, Mobile, Web_Addr, Post_Addr, PostNo, E_Mail, Fax, Remark, Input_Man, Com_Abbr, Client_Bank,
  Bank_AccNo, License_No, ClientType_Name, Input_Date) AS
select
  a.ComUnit_ID,
  a.ComUnit_Name,
  a.ComUnit_Level,
  a.Report_Head,
  a.Com_Short,
  a.LeaguerCard_Pre,
  a.linkMan_Name,
  a.Tel,
  a.Mobile,
  a.Web_Addr,
  a.Post_Addr,
  a.PostNo,
  a.E_Mail,
  a.Fax,
  a.Remark,
  a.Input_Man,
  a.Com_Abbr,
  a.Client_Bank,
  a.Bank_AccNo,
  a.License_No,
  ct.ClientType_Name,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end
from cComUnit a
  left outer join cClientType ct on ct.ClientType_ID = a.ComUnit_Level
