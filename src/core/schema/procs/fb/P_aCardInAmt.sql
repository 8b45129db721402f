CREATE PROCEDURE P_aCardInAmt (
  ListNo integer, ComUnit_ID varchar(15), Leaguer_Card varchar(20), ThisAdd_Amt float,
  Card_Agio float, Input_Date timestamp, Input_Man varchar(20), Remark varchar(80))
AS
DECLARE VARIABLE NewList integer;
BEGIN
  -- Top-ups are numbered over the whole table, not per unit.
  NewList = NULL;
  select max(ListNo) from aCardInAmt into :NewList;
  NewList = coalesce(NewList, 0) + 1;
  insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date,
    Input_Man, Remark)
  values (:NewList, :ComUnit_ID, :Leaguer_Card, :ThisAdd_Amt, :Card_Agio, :Input_Date,
    :Input_Man, :Remark);
  update aClient set CardAdd_Amt = coalesce(CardAdd_Amt, 0) + :ThisAdd_Amt,
         CardRemain_Amt = coalesce(CardRemain_Amt, 0) + :ThisAdd_Amt
   where ComUnit_ID = :ComUnit_ID and Leaguer_Card = :Leaguer_Card;
  SUSPEND;
END
