CREATE PROCEDURE P_RSALEPRIZE (
  FACTION char(1), COMUNIT_ID varchar(15), LISTNO integer, C_SELLER varchar(10),
  PEROUT_DATE timestamp, SGET_DATE timestamp, CLIENT_ID varchar(12), MATERIAL_ID varchar(15),
  PEROUT_NUM double precision, OUT_UNITPRICE double precision, TAX_AMT double precision,
  COST_AMT double precision, DEDUCT_AMT double precision, AWARD_AMT double precision,
  FORFEIT_AMT double precision, REAL_AMT double precision, BACK_AMT double precision,
  PAY_AMT double precision, SELLER_SIGN varchar(10), LEADER_SIGN varchar(20),
  GIVE_DATE timestamp, DEPOSIT_AMT double precision, REMARK varchar(200), INPUT_MAN varchar(20),
  INPUT_DATE timestamp, ISFIXAMT char(1), Mate_PrizePer double precision,
  Mate_PrizeFix double precision)
AS
DECLARE VARIABLE NewList integer;
BEGIN
  IF (FACTION = 'A') THEN
  BEGIN
    NewList = NULL;
    select max(ListNo) from rSalePrize where ComUnit_ID = :COMUNIT_ID into :NewList;
    NewList = coalesce(NewList, 0) + 1;
    insert into rSalePrize (ComUnit_ID, ListNo, C_Seller, PerOut_Date, sGet_Date, Client_ID,
      Material_ID, PerOut_Num, Out_UnitPrice, Tax_Amt, Cost_Amt, DeDuct_Amt, Award_Amt,
      Forfeit_Amt, Real_Amt, Back_Amt, Pay_Amt, Seller_Sign, Leader_Sign, Give_Date, Deposit_Amt,
      Remark, Input_Man, Input_Date, IsFixAmt, Mate_PrizePer, Mate_PrizeFix)
    values (:COMUNIT_ID, :NewList, :C_SELLER, :PEROUT_DATE, :SGET_DATE, :CLIENT_ID,
      :MATERIAL_ID, :PEROUT_NUM, :OUT_UNITPRICE, :TAX_AMT, :COST_AMT, :DEDUCT_AMT, :AWARD_AMT,
      :FORFEIT_AMT, :REAL_AMT, :BACK_AMT, :PAY_AMT, :SELLER_SIGN, :LEADER_SIGN, :GIVE_DATE,
      :DEPOSIT_AMT, :REMARK, :INPUT_MAN, :INPUT_DATE, :ISFIXAMT, :Mate_PrizePer, :Mate_PrizeFix);
  END
  SUSPEND;
END
