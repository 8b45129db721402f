CREATE View dbo.V_r_ShouldGet As
select
  convert(datetime, a.Get_ComName) as MoneyDay,
  a.sShouldGet_Amt as Get_Amt,
  a.sGet_Amt as Pay_Amt,
  a.sShouldGet_Amt - a.sGet_Amt as Remain_Amt,
  a.sSurplusGet_Amt as BussCount
from r_ShouldGet a
