CREATE View dbo.V_aCardInAmt As
select
  a.ListNo as ListNo,
  a.ComUnit_ID as ComUnit_ID,
  a.Leaguer_Card as Leaguer_Card,
  a.ThisAdd_Amt as ThisAdd_Amt,
  a.Card_Agio as Card_Agio,
  a.Input_Date as Input_Date,
  a.Input_Man as Input_Man,
  a.Remark as Remark,
  c.Client_Name as Client_Name
from aCardInAmt a
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Leaguer_Card = a.Leaguer_Card
