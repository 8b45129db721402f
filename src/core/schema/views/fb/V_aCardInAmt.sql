CREATE VIEW V_aCardInAmt (
  ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man, Remark,
  Client_Name) AS
select
  a.ListNo,
  a.ComUnit_ID,
  a.Leaguer_Card,
  a.ThisAdd_Amt,
  a.Card_Agio,
  a.Input_Date,
  a.Input_Man,
  a.Remark,
  c.Client_Name
from aCardInAmt a
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Leaguer_Card = a.Leaguer_Card
