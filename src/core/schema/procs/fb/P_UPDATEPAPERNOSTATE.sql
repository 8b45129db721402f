CREATE PROCEDURE P_UPDATEPAPERNOSTATE (
  PAPER_TYPE integer, FACTION char(1), COMUNIT_ID varchar(15), PAPER_NO varchar(15),
  RNUM double precision, STOREPOS_ID integer, MATERIAL_ID varchar(15), MASTER_NO varchar(15))
AS
DECLARE VARIABLE Prev double precision;
DECLARE VARIABLE Delta double precision;
DECLARE VARIABLE Done double precision;
BEGIN
  -- Quantities are widened to the tables' type so that fractional lines count whole.
  Delta = NULL;
  IF (PAPER_TYPE = 1 or PAPER_TYPE = 2) THEN
  BEGIN
    -- A stock-in adds what it receives: a new one its quantity, a saved one (modified or audited)
    -- its new total minus what its own lots of the goods and store hold before the change.
    IF (FACTION = 'A') THEN
      Delta = RNUM;
    ELSE IF (FACTION = 'E' or FACTION = 'V') THEN
    BEGIN
      Prev = NULL;
      IF (PAPER_TYPE = 1) THEN
        select sum(In_Num) from aAuditor
         where ComUnit_ID = :COMUNIT_ID and InWare_No = :MASTER_NO and Material_ID = :MATERIAL_ID
           and StorePos_ID = :STOREPOS_ID and InDent_No = :PAPER_NO into :Prev;
      ELSE
        select sum(In_Num) from aAuditor
         where ComUnit_ID = :COMUNIT_ID and InWare_No = :MASTER_NO and Material_ID = :MATERIAL_ID
           and StorePos_ID = :STOREPOS_ID and Receipt_No = :PAPER_NO into :Prev;
      Delta = RNUM - coalesce(Prev, 0);
    END
  END
  ELSE IF (FACTION = 'A' or FACTION = 'V') THEN
    Delta = RNUM;
  ELSE IF (FACTION = 'E') THEN
  BEGIN
    Prev = NULL;
    -- A modified sales-out replaces what it carried itself: other sales-outs of the paper keep
    -- their share. The caller passes the goods' whole new quantity once.
    IF (PAPER_TYPE = 3) THEN
      select sum(PerOut_Num) from aOutMemo
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :MASTER_NO and Material_ID = :MATERIAL_ID
         and Pact_No = :PAPER_NO
        into :Prev;
    ELSE IF (PAPER_TYPE = 4) THEN
      select sum(PerOut_Num) from aOutMemo
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :MASTER_NO and Material_ID = :MATERIAL_ID
         and Hold_No = :PAPER_NO
        into :Prev;
    Delta = RNUM - coalesce(Prev, 0);
  END

  Done = NULL;
  IF (PAPER_TYPE = 1) THEN
  BEGIN
    IF (Delta IS NOT NULL) THEN
      update aIndent set InI_Num = coalesce(InI_Num, 0) + :Delta
       where ComUnit_ID = :COMUNIT_ID and InDent_No = :PAPER_NO and Material_ID = :MATERIAL_ID
         and StorePos_ID = :STOREPOS_ID;
    EXECUTE PROCEDURE P_AINDENT_STATE('I', :COMUNIT_ID, :PAPER_NO, 0);
    select sum(InI_Num) from aIndent
     where ComUnit_ID = :COMUNIT_ID and InDent_No = :PAPER_NO into :Done;
    IF (coalesce(Done, 0) = 0) THEN
      update aAuditor set InDent_No = ''
       where ComUnit_ID = :COMUNIT_ID and InWare_No = :MASTER_NO;
  END
  ELSE IF (PAPER_TYPE = 2) THEN
  BEGIN
    IF (Delta IS NOT NULL) THEN
      update aReceipt set InI_Num = coalesce(InI_Num, 0) + :Delta
       where ComUnit_ID = :COMUNIT_ID and Receipt_No = :PAPER_NO and Material_ID = :MATERIAL_ID
         and StorePos_ID = :STOREPOS_ID;
    EXECUTE PROCEDURE P_aReceipt_STATE('I', :COMUNIT_ID, :PAPER_NO, 0);
    select sum(InI_Num) from aReceipt
     where ComUnit_ID = :COMUNIT_ID and Receipt_No = :PAPER_NO into :Done;
    IF (coalesce(Done, 0) = 0) THEN
      update aAuditor set Receipt_No = ''
       where ComUnit_ID = :COMUNIT_ID and InWare_No = :MASTER_NO;
  END
  ELSE IF (PAPER_TYPE = 3) THEN
  BEGIN
    IF (Delta IS NOT NULL) THEN
      update aPact set Deliver_Num = coalesce(Deliver_Num, 0) + :Delta
       where ComUnit_ID = :COMUNIT_ID and Pact_No = :PAPER_NO and Material_ID = :MATERIAL_ID;
    EXECUTE PROCEDURE P_APact_STATE('I', :COMUNIT_ID, :PAPER_NO, 0);
    select sum(Deliver_Num) from aPact
     where ComUnit_ID = :COMUNIT_ID and Pact_No = :PAPER_NO into :Done;
    IF (coalesce(Done, 0) = 0) THEN
      update aOutMemo set Pact_No = ''
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :MASTER_NO;
  END
  ELSE IF (PAPER_TYPE = 4) THEN
  BEGIN
    IF (Delta IS NOT NULL) THEN
      update aHold set OutH_Num = coalesce(OutH_Num, 0) + :Delta
       where ComUnit_ID = :COMUNIT_ID and Hold_No = :PAPER_NO and Material_ID = :MATERIAL_ID;
    EXECUTE PROCEDURE P_AHold_STATE('I', :COMUNIT_ID, :PAPER_NO, 0);
    select sum(OutH_Num) from aHold
     where ComUnit_ID = :COMUNIT_ID and Hold_No = :PAPER_NO into :Done;
    IF (coalesce(Done, 0) = 0) THEN
      update aOutMemo set Hold_No = ''
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :MASTER_NO;
  END
  SUSPEND;
END
