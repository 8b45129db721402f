CREATE PROCEDURE P_AOUTMEMO_SUM (
  COMUNIT_ID varchar(15), CLIENT_ID varchar(12), INDIVIDUAL_INTEGRAL double precision,
  PRODUCT_ADDCENT double precision, ENLIST_ADDCENT double precision,
  HALVE_ENJOYMENT double precision, OTHER_ADDCENT double precision,
  INTEGRAL_CONSUME double precision, BALANCE_INTEGRAL double precision, OUTBASE_NO varchar(15),
  CAR_TYPE varchar(20), CAR_NO varchar(15), CAR_KM double precision, AMTMODE_ID integer,
  CO_SELLER varchar(10), CURSTATE char(1), FIX_NO varchar(15), WORK_MAN varchar(20),
  SETTLE_DATE timestamp, CHK_MAN varchar(20), KEEP_MAN varchar(20), ACC_MAN varchar(20),
  Check_Man varchar(20), TRAFFICMODE_ID integer, TRAFFIC_FEE double precision,
  OBILLTYPE_ID integer, OBIZTYPE_ID integer, PRICE_NO varchar(15), PACT_NO varchar(15),
  HOLD_NO varchar(15), AUTOAGIO_STATE char(1), AUDIT_MAN varchar(20), AUDIT_DATE timestamp,
  AUDIT_STATE char(1), TRAFFIC_TOAMT char(1), IS_InVoice char(1), CLIENT_PRIZE double precision,
  HEAD_NO varchar(15), ISCASHPRIZE char(1), PEROUT_DATE timestamp, OSHOULD_AMT double precision,
  OREAL_AMT double precision, OUT_NAME varchar(20), INPUT_MAN varchar(20), INPUT_DATE timestamp,
  Input_Datetime timestamp, DrawMate_Man varchar(20), MediFlow_Code varchar(40),
  Receive_Man varchar(20), Get_Days integer)
AS
DECLARE VARIABLE AccDef varchar(100);
DECLARE VARIABLE cName varchar(80);
DECLARE VARIABLE cCard varchar(20);
DECLARE VARIABLE cProperty varchar(100);
DECLARE VARIABLE cAddr varchar(100);
DECLARE VARIABLE cIDcard varchar(18);
DECLARE VARIABLE cSex char(2);
DECLARE VARIABLE cTel varchar(60);
DECLARE VARIABLE cMobile varchar(40);
DECLARE VARIABLE cLinkMan varchar(30);
DECLARE VARIABLE cCityName varchar(40);
DECLARE VARIABLE GetCount integer;
DECLARE VARIABLE FirstGet integer;
DECLARE VARIABLE GotSum double precision;
DECLARE VARIABLE NewGet integer;
BEGIN
  AccDef = '';
  select first 1 trim(Para_Name) from sPaEx where upper(Para_ID) = 'ACCDEFAMT' into :AccDef;
  AccDef = coalesce(AccDef, '');

  select first 1 c.Client_Name, c.Leaguer_Card, c.Client_Property, c.Post_Addr, c.IDcard, c.Sex,
         c.Tel, c.Mobile, c.linkMan_Name, t.City_Name
    from aClient c left join cCity t on t.City_ID = c.City_ID
   where c.ComUnit_ID = :COMUNIT_ID and c.Client_ID = :CLIENT_ID
    into :cName, :cCard, :cProperty, :cAddr, :cIDcard, :cSex, :cTel, :cMobile, :cLinkMan,
         :cCityName;

  update aOutMemo set Client_Name = :cName, Leaguer_Card = :cCard,
         Client_Property = :cProperty, Post_Addr = :cAddr, IDcard = :cIDcard, Sex = :cSex,
         Tel = :cTel, Mobile = :cMobile, linkMan_Name = :cLinkMan, City_Name = :cCityName,
         Car_Type = :CAR_TYPE, Car_No = :CAR_NO, Car_KM = :CAR_KM, Fix_No = :FIX_NO,
         CurState = :CURSTATE, Price_No = :PRICE_NO, Pact_No = :PACT_NO, Hold_No = :HOLD_NO,
         Input_DateTime = :Input_Datetime, Work_Man = :WORK_MAN, Settle_Date = :SETTLE_DATE,
         AmtMode_ID = :AMTMODE_ID, oBizType_ID = :OBIZTYPE_ID, TrafficMode_ID = :TRAFFICMODE_ID,
         Chk_Man = :CHK_MAN, Keep_Man = :KEEP_MAN, Acc_Man = :ACC_MAN, Check_Man = :Check_Man,
         oBillType_ID = :OBILLTYPE_ID, Co_Seller = :CO_SELLER, Audit_State = :AUDIT_STATE,
         Audit_Man = :AUDIT_MAN, Audit_Date = :AUDIT_DATE, DrawMate_Man = :DrawMate_Man,
         MediFlow_Code = :MediFlow_Code, Receive_Man = :Receive_Man, Get_Days = :Get_Days,
         AutoAgio_State = :AUTOAGIO_STATE, IS_InVoice = :IS_InVoice,
         Traffic_ToAmt = :TRAFFIC_TOAMT,
         Client_Prize = 0, Individual_Integral = 0, Product_AddCent = 0, Enlist_AddCent = 0,
         Halve_Enjoyment = 0, Other_AddCent = 0, Integral_Consume = 0, Balance_Integral = 0,
         Traffic_Fee = 0, OShould_Amt = 0, OReal_Amt = 0, CardFee = 0, InvoiceFee = 0
   where ComUnit_ID = :COMUNIT_ID and OutBase_No = :OUTBASE_NO;

  update aOutMemo set Client_Prize = :CLIENT_PRIZE, Individual_Integral = :INDIVIDUAL_INTEGRAL,
         Product_AddCent = :PRODUCT_ADDCENT, Enlist_AddCent = :ENLIST_ADDCENT,
         Halve_Enjoyment = :HALVE_ENJOYMENT, Other_AddCent = :OTHER_ADDCENT,
         Integral_Consume = :INTEGRAL_CONSUME, Balance_Integral = :BALANCE_INTEGRAL,
         Traffic_Fee = :TRAFFIC_FEE, OShould_Amt = :OSHOULD_AMT
   where ComUnit_ID = :COMUNIT_ID and OutBase_No = :OUTBASE_NO and RowNo = 1;

  GetCount = 0;
  select count(*) from aShouldGet
   where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO into :GetCount;
  IF (GetCount > 0) THEN
  BEGIN
    FirstGet = NULL;
    select min(GetOrder_ID) from aShouldGet
     where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1
      into :FirstGet;
    IF (GetCount > 1) THEN
      update aShouldGet set sGet_Amt = 0
       where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1;
    update aShouldGet set sGet_Amt = :OSHOULD_AMT
     where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1
       and GetOrder_ID = :FirstGet;
    IF (AccDef <> 'Y') THEN
    BEGIN
      update aOutMemo set OReal_Amt = :OREAL_AMT
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :OUTBASE_NO and RowNo = 1;
      update aShouldGet set Get_ComName = :CLIENT_ID, Cs_Seller = :CO_SELLER
       where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1;
      GotSum = NULL;
      select sum(sReal_Amt) from aShouldGet
       where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1
        into :GotSum;
      IF (GotSum IS DISTINCT FROM OREAL_AMT) THEN
      BEGIN
        update aShouldGet set sReal_Amt = 0
         where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1;
        update aShouldGet set sReal_Amt = :OREAL_AMT
         where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1
           and GetOrder_ID = :FirstGet;
      END
    END
  END
  ELSE IF (AccDef <> 'Y') THEN
  BEGIN
    update aOutMemo set OReal_Amt = :OREAL_AMT
     where ComUnit_ID = :COMUNIT_ID and OutBase_No = :OUTBASE_NO and RowNo = 1;
    NewGet = NULL;
    select max(GetOrder_ID) from aShouldGet where ComUnit_ID = :COMUNIT_ID into :NewGet;
    NewGet = coalesce(NewGet, 0) + 1;
    insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, sGet_Date,
      sGet_Amt, GetRemark, EarnType_ID, sReal_Amt, HandleMan, Input_Man, Input_Date, OutListNo,
      RidMark, Rid_Amt, Cs_Seller)
    values (:COMUNIT_ID, :NewGet, :CLIENT_ID, '', :PEROUT_DATE, :OSHOULD_AMT, '', 1, :OREAL_AMT,
      :OUT_NAME, :INPUT_MAN, :INPUT_DATE, :OUTBASE_NO, '', 0, :CO_SELLER);
  END
  SUSPEND;
END
