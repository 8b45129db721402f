CREATE VIEW V_aShouldGet (
  ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, OutListNo, Cs_Seller, Input_Date, Input_Man,
  sGet_Amt, GetRemark, RidMark, Rid_Amt, ComeNo, EarnType_ID, sReal_Amt, HandleMan, Client_Property,
  Client_Name, ComUnit_Name, ClientType_Name, EarnType_Name, sGet_Date, Odd_Amt, Remain_Amt) AS
select
  a.ComUnit_ID,
  a.GetOrder_ID,
  a.Get_ComName,
  a.GetCheQue_No,
  a.OutListNo,
  a.Cs_Seller,
  a.Input_Date,
  a.Input_Man,
  a.sGet_Amt,
  a.GetRemark,
  a.RidMark,
  a.Rid_Amt,
  a.ComeNo,
  a.EarnType_ID,
  a.sReal_Amt,
  a.HandleMan,
  c.Client_Property,
  c.Client_Name,
  cu.ComUnit_Name,
  ct.ClientType_Name,
  et.EarnType_Name,
  case when a.sGet_Date = '1900-01-01' then null else a.sGet_Date end,
  case a.EarnType_ID when 4 then (a.sReal_Amt - a.Rid_Amt) else 0 end,
  (a.sGet_Amt - a.sReal_Amt + a.Rid_Amt)
from aShouldGet a
  left outer join cEarnType et on et.EarnType_ID = a.EarnType_ID
  left outer join aClient c on c.Client_ID = a.Get_ComName and c.ComUnit_ID = a.ComUnit_ID
  left outer join cClientType ct on ct.ClientType_ID = c.ClientType_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
