CREATE View dbo.V_aShouldGet As
select
  a.ComUnit_ID as ComUnit_ID,
  a.GetOrder_ID as GetOrder_ID,
  a.Get_ComName as Get_ComName,
  a.GetCheQue_No as GetCheQue_No,
  a.OutListNo as OutListNo,
  a.Cs_Seller as Cs_Seller,
  a.Input_Date as Input_Date,
  a.Input_Man as Input_Man,
  a.sGet_Amt as sGet_Amt,
  a.GetRemark as GetRemark,
  a.RidMark as RidMark,
  a.Rid_Amt as Rid_Amt,
  a.ComeNo as ComeNo,
  a.EarnType_ID as EarnType_ID,
  a.sReal_Amt as sReal_Amt,
  a.HandleMan as HandleMan,
  c.Client_Property as Client_Property,
  c.Client_Name as Client_Name,
  cu.ComUnit_Name as ComUnit_Name,
  ct.ClientType_Name as ClientType_Name,
  et.EarnType_Name as EarnType_Name,
  case when a.sGet_Date = '' then null else a.sGet_Date end as sGet_Date,
  case a.EarnType_ID when 4 then (a.sReal_Amt - a.Rid_Amt) else 0 end as Odd_Amt,
  (a.sGet_Amt - a.sReal_Amt + a.Rid_Amt) as Remain_Amt
from aShouldGet a
  left outer join cEarnType et on et.EarnType_ID = a.EarnType_ID
  left outer join aClient c on c.Client_ID = a.Get_ComName and c.ComUnit_ID = a.ComUnit_ID
  left outer join cClientType ct on ct.ClientType_ID = c.ClientType_ID
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
