CREATE PROCEDURE P_aOutMemo_D (
  BusKind char(1), FTYPE char(1), ComUnit_ID varchar(15), Order_ID integer,
  OutBase_No varchar(15))
AS
DECLARE VARIABLE NeedAudit varchar(100);
DECLARE VARIABLE AccDef varchar(100);
DECLARE VARIABLE Qty double precision;
DECLARE VARIABLE LotNo integer;
DECLARE VARIABLE LotInWare varchar(15);
DECLARE VARIABLE LineState char(1);
DECLARE VARIABLE LineValue double precision;
DECLARE VARIABLE Share double precision;
DECLARE VARIABLE Total double precision;
DECLARE VARIABLE FirstRow integer;
DECLARE VARIABLE AmtMode integer;
DECLARE VARIABLE Client varchar(12);
DECLARE VARIABLE Received double precision;
DECLARE VARIABLE PactNo varchar(15);
DECLARE VARIABLE HoldNo varchar(15);
DECLARE VARIABLE Goods varchar(15);
DECLARE VARIABLE FixNo varchar(15);
DECLARE VARIABLE LineRow integer;
DECLARE VARIABLE Cleared double precision;
DECLARE VARIABLE Holder integer;
BEGIN
  select max(iif(upper(Para_ID) = 'NEEDAUDIT', trim(Para_Name), NULL)),
         max(iif(upper(Para_ID) = 'ACCDEFAMT', trim(Para_Name), NULL))
    from sPaEx where upper(Para_ID) in ('NEEDAUDIT', 'ACCDEFAMT')
    into :NeedAudit, :AccDef;
  NeedAudit = coalesce(NeedAudit, '');
  AccDef = coalesce(AccDef, '');
  -- As every sales-out save: the unit's numbering lock before the first lot row, so that a delete
  -- queues behind the sales and changes of the unit instead of deadlocking with them on lots.
  EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'OUT');

  IF (FTYPE = 'L') THEN
  BEGIN
    Qty = NULL;
    select PerOut_Num, outList_No, OutInWare_No, Audit_State,
           coalesce(PerOut_Num * Out_UnitPrice, 0), trim(coalesce(Pact_No, '')), trim(coalesce(Hold_No, '')),
           Material_ID, trim(coalesce(Fix_No, '')), RowNo, Client_ID2,
           coalesce(Balance_Integral, 0) - (coalesce(Individual_Integral, 0) + coalesce(Product_AddCent, 0)
             + coalesce(Enlist_AddCent, 0) + coalesce(Halve_Enjoyment, 0) + coalesce(Other_AddCent, 0)
             - coalesce(Integral_Consume, 0))
      from aOutMemo
     where ComUnit_ID = :ComUnit_ID and Order_ID = :Order_ID and OutBase_No = :OutBase_No
      into :Qty, :LotNo, :LotInWare, :LineState, :LineValue, :PactNo, :HoldNo, :Goods, :FixNo, :LineRow, :Client,
           :Cleared;
    -- Only the first line carries the document's points and a clearing stored on them.
    IF (LineRow IS DISTINCT FROM 1) THEN
      Cleared = 0;
    -- An unaudited line never took stock while sales wait for their audit.
    IF (NeedAudit = 'Y' and LineState IS DISTINCT FROM 'V') THEN
      Qty = 0;
    Share = iif(AccDef = 'Y', 0, coalesce(LineValue, 0));
    update aAuditor set Out_Num = coalesce(Out_Num, 0) - coalesce(:Qty, 0)
     where ComUnit_ID = :ComUnit_ID and List_No = :LotNo and InWare_No = :LotInWare;
    delete from aOutMemo
     where ComUnit_ID = :ComUnit_ID and Order_ID = :Order_ID and OutBase_No = :OutBase_No;
    -- What the line delivered goes back to its contract or reservation (an unaudited line under
    -- audit delivered nothing yet), so that a paper's delivered figure stays the sum of its lines.
    IF (PactNo <> '' and coalesce(Qty, 0) <> 0) THEN
    BEGIN
      update aPact set Deliver_Num = coalesce(Deliver_Num, 0) - :Qty
       where ComUnit_ID = :ComUnit_ID and Pact_No = :PactNo and Material_ID = :Goods;
      EXECUTE PROCEDURE P_APACT_STATE('I', :ComUnit_ID, :PactNo, 0);
    END
    IF (HoldNo <> '' and coalesce(Qty, 0) <> 0) THEN
    BEGIN
      update aHold set OutH_Num = coalesce(OutH_Num, 0) - :Qty
       where ComUnit_ID = :ComUnit_ID and Hold_No = :HoldNo and Material_ID = :Goods;
      EXECUTE PROCEDURE P_AHOLD_STATE('I', :ComUnit_ID, :HoldNo, 0);
    END

    IF (not exists(select 1 from aOutMemo
                    where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No)) THEN
    BEGIN
      -- The last line went: the document and its receivable go with it, and its repair order is
      -- open again.
      delete from aShouldGet where ComUnit_ID = :ComUnit_ID and OutListNo = :OutBase_No;
      IF (BusKind = '4' and FixNo <> '') THEN
        EXECUTE STATEMENT ('update bCarFix set CurState = ''I'' where ComUnit_ID = ? and Fix_No = ?')
          (:ComUnit_ID, :FixNo);
    END
    ELSE
    BEGIN
      IF (not exists(select 1 from aOutMemo
                      where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No
                        and RowNo = 1)) THEN
      BEGIN
        FirstRow = NULL;
        select min(RowNo) from aOutMemo
         where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No into :FirstRow;
        update aOutMemo set RowNo = 1
         where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No and RowNo = :FirstRow;
      END
      Total = NULL;
      select sum(PerOut_Num * Out_UnitPrice) from aOutMemo
       where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No into :Total;
      Total = coalesce(Total, 0);
      update aOutMemo set OShould_Amt = :Total, OReal_Amt = coalesce(OReal_Amt, 0) - :Share
       where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No and RowNo = 1;
      update aShouldGet set sGet_Amt = :Total, sReal_Amt = coalesce(sReal_Amt, 0) - :Share
       where ComUnit_ID = :ComUnit_ID and OutListNo = :OutBase_No;
      update aOutMemo set OReal_Amt = 0
       where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No and OReal_Amt < 0;
      update aShouldGet set sReal_Amt = 0
       where ComUnit_ID = :ComUnit_ID and OutListNo = :OutBase_No and sReal_Amt < 0;
    END
  END
  ELSE
  BEGIN
    FOR select PerOut_Num, outList_No, OutInWare_No, Audit_State, trim(coalesce(Pact_No, '')),
               trim(coalesce(Hold_No, '')), Material_ID from aOutMemo
         where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No
         order by outList_No, OutInWare_No
          into :Qty, :LotNo, :LotInWare, :LineState, :PactNo, :HoldNo, :Goods
    DO
    BEGIN
      IF (NeedAudit = 'Y' and LineState IS DISTINCT FROM 'V') THEN
        Qty = 0;
      update aAuditor set Out_Num = coalesce(Out_Num, 0) - coalesce(:Qty, 0)
       where ComUnit_ID = :ComUnit_ID and List_No = :LotNo and InWare_No = :LotInWare;
      -- As for one line: what the document delivered goes back to its contract or reservation.
      IF (PactNo <> '' and coalesce(Qty, 0) <> 0) THEN
        update aPact set Deliver_Num = coalesce(Deliver_Num, 0) - :Qty
         where ComUnit_ID = :ComUnit_ID and Pact_No = :PactNo and Material_ID = :Goods;
      IF (HoldNo <> '' and coalesce(Qty, 0) <> 0) THEN
        update aHold set OutH_Num = coalesce(OutH_Num, 0) - :Qty
         where ComUnit_ID = :ComUnit_ID and Hold_No = :HoldNo and Material_ID = :Goods;
    END
    -- Their states follow once, after every line went back.
    FOR select distinct trim(Pact_No) from aOutMemo
         where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No and coalesce(trim(Pact_No), '') <> ''
          into :PactNo
    DO
      EXECUTE PROCEDURE P_APACT_STATE('I', :ComUnit_ID, :PactNo, 0);
    FOR select distinct trim(Hold_No) from aOutMemo
         where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No and coalesce(trim(Hold_No), '') <> ''
          into :HoldNo
    DO
      EXECUTE PROCEDURE P_AHOLD_STATE('I', :ComUnit_ID, :HoldNo, 0);
    AmtMode = NULL;
    select first 1 AmtMode_ID, Client_ID2, OReal_Amt, trim(coalesce(Fix_No, '')),
           coalesce(Balance_Integral, 0) - (coalesce(Individual_Integral, 0) + coalesce(Product_AddCent, 0)
             + coalesce(Enlist_AddCent, 0) + coalesce(Halve_Enjoyment, 0) + coalesce(Other_AddCent, 0)
             - coalesce(Integral_Consume, 0))
      from aOutMemo
     where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No and RowNo = 1
      into :AmtMode, :Client, :Received, :FixNo, :Cleared;
    -- Paid by stored-value card: the card gets the money back.
    IF (AmtMode = -1) THEN
      update aClient set CardRemain_Amt = coalesce(CardRemain_Amt, 0) + coalesce(:Received, 0)
       where ComUnit_ID = :ComUnit_ID and Client_ID = :Client;
    -- The repair order of a deleted repair document is open again (bCarFix exists in the repair
    -- edition's database only, hence the statement built at run time).
    IF (BusKind = '4' and coalesce(FixNo, '') <> '') THEN
      EXECUTE STATEMENT ('update bCarFix set CurState = ''I'' where ComUnit_ID = ? and Fix_No = ?')
        (:ComUnit_ID, :FixNo);
    delete from aOutMemo where ComUnit_ID = :ComUnit_ID and OutBase_No = :OutBase_No;
    delete from aShouldGet where ComUnit_ID = :ComUnit_ID and OutListNo = :OutBase_No;
  END
  -- A points clearing stored on a deleted header goes to the client's latest remaining one, so
  -- that the cleared points do not come back.
  IF (coalesce(Cleared, 0) <> 0 and coalesce(Client, '') <> '') THEN
  BEGIN
    Holder = NULL;
    select first 1 Order_ID from aOutMemo
     where ComUnit_ID = :ComUnit_ID and Client_ID2 = :Client and RowNo = 1
     order by Order_ID desc
      into :Holder;
    IF (Holder IS NOT NULL) THEN
      update aOutMemo set Balance_Integral = coalesce(Balance_Integral, 0) + :Cleared
       where ComUnit_ID = :ComUnit_ID and Client_ID2 = :Client and Order_ID = :Holder and RowNo = 1;
  END
  SUSPEND;
END
