CREATE PROCEDURE P_aCardInAmt (
  ListNo integer, ComUnit_ID varchar(15), Leaguer_Card varchar(20), ThisAdd_Amt float,
  Card_Agio float, Input_Date timestamp, Input_Man varchar(20), Remark varchar(80))
AS
DECLARE VARIABLE NewList integer;
BEGIN
  /* Top-ups are numbered over the whole table, not per unit, under the numbering lock: a second
     top-up waits here before it reads the largest number. */
  EXECUTE PROCEDURE P_NOLOCK('', 'CARDINAMT');
  /* Only the card's one enabled holder is credited; any other count refuses the whole top-up. */
  update aClient set CardAdd_Amt = coalesce(CardAdd_Amt, 0) + coalesce(:ThisAdd_Amt, 0),
         CardRemain_Amt = coalesce(CardRemain_Amt, 0) + coalesce(:ThisAdd_Amt, 0)
   where ComUnit_ID = :ComUnit_ID and Leaguer_Card = :Leaguer_Card and Card_Status = 'Y';
  IF (ROW_COUNT <> 1) THEN
    EXCEPTION E_CARD_HOLDER;
  NewList = NULL;
  select first 1 ListNo from aCardInAmt order by ListNo desc into :NewList;
  NewList = coalesce(NewList, 0) + 1;
  insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date,
    Input_Man, Remark)
  values (:NewList, :ComUnit_ID, :Leaguer_Card, coalesce(:ThisAdd_Amt, 0), :Card_Agio, :Input_Date,
    :Input_Man, :Remark);
  SUSPEND;
END
