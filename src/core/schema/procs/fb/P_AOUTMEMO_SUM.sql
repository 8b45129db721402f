CREATE PROCEDURE P_AOUTMEMO_SUM (
  COMUNIT_ID varchar(15), CLIENT_ID varchar(12), INDIVIDUAL_INTEGRAL double precision,
  PRODUCT_ADDCENT double precision, ENLIST_ADDCENT double precision,
  HALVE_ENJOYMENT double precision, OTHER_ADDCENT double precision,
  INTEGRAL_CONSUME double precision, BALANCE_INTEGRAL double precision, OUTBASE_NO varchar(15),
  CAR_TYPE varchar(20), CAR_NO varchar(15), CAR_KM double precision, AMTMODE_ID integer,
  CO_SELLER varchar(20), CURSTATE char(1), FIX_NO varchar(15), WORK_MAN varchar(20),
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

  -- The header on every row and the totals on row 1 in one pass, rewriting only the rows that
  -- differ: each rewritten row costs the engine a new record version. Texts compare with a
  -- marker appended, so that a change of trailing blanks still counts.
  update aOutMemo set Client_Name = :cName,
         Leaguer_Card = :cCard,
         Client_Property = :cProperty,
         Post_Addr = :cAddr,
         IDcard = :cIDcard,
         Sex = :cSex,
         Tel = :cTel,
         Mobile = :cMobile,
         linkMan_Name = :cLinkMan,
         City_Name = :cCityName,
         Car_Type = :CAR_TYPE,
         Car_No = :CAR_NO,
         Car_KM = :CAR_KM,
         Fix_No = :FIX_NO,
         CurState = :CURSTATE,
         Price_No = :PRICE_NO,
         Pact_No = :PACT_NO,
         Hold_No = :HOLD_NO,
         Input_DateTime = :Input_Datetime,
         Work_Man = :WORK_MAN,
         Settle_Date = :SETTLE_DATE,
         AmtMode_ID = :AMTMODE_ID,
         oBizType_ID = :OBIZTYPE_ID,
         TrafficMode_ID = :TRAFFICMODE_ID,
         Chk_Man = :CHK_MAN,
         Keep_Man = :KEEP_MAN,
         Acc_Man = :ACC_MAN,
         Check_Man = :Check_Man,
         oBillType_ID = :OBILLTYPE_ID,
         Co_Seller = :CO_SELLER,
         Audit_State = :AUDIT_STATE,
         Audit_Man = :AUDIT_MAN,
         Audit_Date = :AUDIT_DATE,
         DrawMate_Man = :DrawMate_Man,
         MediFlow_Code = :MediFlow_Code,
         Receive_Man = :Receive_Man,
         Get_Days = :Get_Days,
         AutoAgio_State = :AUTOAGIO_STATE,
         IS_InVoice = :IS_InVoice,
         Traffic_ToAmt = :TRAFFIC_TOAMT,
         Client_Prize = iif(RowNo = 1, :CLIENT_PRIZE, 0),
         Individual_Integral = iif(RowNo = 1, :INDIVIDUAL_INTEGRAL, 0),
         Product_AddCent = iif(RowNo = 1, :PRODUCT_ADDCENT, 0),
         Enlist_AddCent = iif(RowNo = 1, :ENLIST_ADDCENT, 0),
         Halve_Enjoyment = iif(RowNo = 1, :HALVE_ENJOYMENT, 0),
         Other_AddCent = iif(RowNo = 1, :OTHER_ADDCENT, 0),
         Integral_Consume = iif(RowNo = 1, :INTEGRAL_CONSUME, 0),
         Balance_Integral = iif(RowNo = 1, :BALANCE_INTEGRAL, 0),
         Traffic_Fee = iif(RowNo = 1, :TRAFFIC_FEE, 0),
         OShould_Amt = iif(RowNo = 1, :OSHOULD_AMT, 0),
         OReal_Amt = iif(RowNo = 1 and :AccDef <> 'Y', :OREAL_AMT, 0),
         CardFee = 0,
         InvoiceFee = 0
   where ComUnit_ID = :COMUNIT_ID and OutBase_No = :OUTBASE_NO
     and (Client_Name || '.' is distinct from :cName || '.'
      or Leaguer_Card || '.' is distinct from :cCard || '.'
      or Client_Property || '.' is distinct from :cProperty || '.'
      or Post_Addr || '.' is distinct from :cAddr || '.'
      or IDcard || '.' is distinct from :cIDcard || '.'
      or Sex is distinct from :cSex
      or Tel || '.' is distinct from :cTel || '.'
      or Mobile || '.' is distinct from :cMobile || '.'
      or linkMan_Name || '.' is distinct from :cLinkMan || '.'
      or City_Name || '.' is distinct from :cCityName || '.'
      or Car_Type || '.' is distinct from :CAR_TYPE || '.'
      or Car_No || '.' is distinct from :CAR_NO || '.'
      or Car_KM is distinct from :CAR_KM
      or Fix_No || '.' is distinct from :FIX_NO || '.'
      or CurState is distinct from :CURSTATE
      or Price_No || '.' is distinct from :PRICE_NO || '.'
      or Pact_No || '.' is distinct from :PACT_NO || '.'
      or Hold_No || '.' is distinct from :HOLD_NO || '.'
      or Input_DateTime is distinct from :Input_Datetime
      or Work_Man || '.' is distinct from :WORK_MAN || '.'
      or Settle_Date is distinct from :SETTLE_DATE
      or AmtMode_ID is distinct from :AMTMODE_ID
      or oBizType_ID is distinct from :OBIZTYPE_ID
      or TrafficMode_ID is distinct from :TRAFFICMODE_ID
      or Chk_Man || '.' is distinct from :CHK_MAN || '.'
      or Keep_Man || '.' is distinct from :KEEP_MAN || '.'
      or Acc_Man || '.' is distinct from :ACC_MAN || '.'
      or Check_Man || '.' is distinct from :Check_Man || '.'
      or oBillType_ID is distinct from :OBILLTYPE_ID
      or Co_Seller || '.' is distinct from :CO_SELLER || '.'
      or Audit_State is distinct from :AUDIT_STATE
      or Audit_Man || '.' is distinct from :AUDIT_MAN || '.'
      or Audit_Date is distinct from :AUDIT_DATE
      or DrawMate_Man || '.' is distinct from :DrawMate_Man || '.'
      or MediFlow_Code || '.' is distinct from :MediFlow_Code || '.'
      or Receive_Man || '.' is distinct from :Receive_Man || '.'
      or Get_Days is distinct from :Get_Days
      or AutoAgio_State is distinct from :AUTOAGIO_STATE
      or IS_InVoice is distinct from :IS_InVoice
      or Traffic_ToAmt is distinct from :TRAFFIC_TOAMT
      or Client_Prize is distinct from iif(RowNo = 1, :CLIENT_PRIZE, 0)
      or Individual_Integral is distinct from iif(RowNo = 1, :INDIVIDUAL_INTEGRAL, 0)
      or Product_AddCent is distinct from iif(RowNo = 1, :PRODUCT_ADDCENT, 0)
      or Enlist_AddCent is distinct from iif(RowNo = 1, :ENLIST_ADDCENT, 0)
      or Halve_Enjoyment is distinct from iif(RowNo = 1, :HALVE_ENJOYMENT, 0)
      or Other_AddCent is distinct from iif(RowNo = 1, :OTHER_ADDCENT, 0)
      or Integral_Consume is distinct from iif(RowNo = 1, :INTEGRAL_CONSUME, 0)
      or Balance_Integral is distinct from iif(RowNo = 1, :BALANCE_INTEGRAL, 0)
      or Traffic_Fee is distinct from iif(RowNo = 1, :TRAFFIC_FEE, 0)
      or OShould_Amt is distinct from iif(RowNo = 1, :OSHOULD_AMT, 0)
      or OReal_Amt is distinct from iif(RowNo = 1 and :AccDef <> 'Y', :OREAL_AMT, 0)
      or CardFee is distinct from 0
      or InvoiceFee is distinct from 0);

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
       and GetOrder_ID = :FirstGet and sGet_Amt is distinct from :OSHOULD_AMT;
    IF (AccDef <> 'Y') THEN
    BEGIN
      update aShouldGet set Get_ComName = :CLIENT_ID, Cs_Seller = :CO_SELLER
       where ComUnit_ID = :COMUNIT_ID and OutListNo = :OUTBASE_NO and EarnType_ID = 1
         and (Get_ComName || '.' is distinct from :CLIENT_ID || '.'
          or Cs_Seller || '.' is distinct from :CO_SELLER || '.');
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
    -- The unit's largest GetOrder_ID + 1 under the sales-out numbering lock (a new sale holds it
    -- already; a change, which takes no number, takes it here, after its lot slots).
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'OUT');
    -- Receipts number the same ledger under its own lock.
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'SHOULDGET');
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
