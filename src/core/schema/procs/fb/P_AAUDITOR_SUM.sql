CREATE PROCEDURE P_AAUDITOR_SUM (
  COMUNIT_ID varchar(15), IN_DATE timestamp, INWARE_NO varchar(15), SUPPLIER_COM varchar(12),
  IN_NAME varchar(20), SHOULD_AMT double precision, REAL_AMT double precision,
  INPUT_MAN varchar(20), INPUT_DATE timestamp)
AS
DECLARE VARIABLE AccDef varchar(100);
DECLARE VARIABLE PayCount integer;
DECLARE VARIABLE FirstListNo integer;
DECLARE VARIABLE PaidSum double precision;
DECLARE VARIABLE NewListNo integer;
BEGIN
  AccDef = '';
  select first 1 Para_Name from sPaEx where upper(Para_ID) = 'ACCDEFAMT' into :AccDef;

  update aAuditor set Should_Amt = :SHOULD_AMT
   where ComUnit_ID = :COMUNIT_ID and InWare_No = :INWARE_NO and aOrder_ID = 1;

  PayCount = 0;
  select count(*), min(ListNo) from aSupplierPay
   where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO
    into :PayCount, :FirstListNo;
  IF (PayCount > 0) THEN
  BEGIN
    IF (PayCount > 1) THEN
      update aSupplierPay set sPay_Amt = 0
       where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO;
    update aSupplierPay set sPay_Amt = :SHOULD_AMT
     where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO
       and ListNo = :FirstListNo;
    IF (AccDef <> 'Y') THEN
    BEGIN
      update aAuditor set Real_Amt = :REAL_AMT
       where ComUnit_ID = :COMUNIT_ID and InWare_No = :INWARE_NO and aOrder_ID = 1;
      update aSupplierPay set Supplier_Com = :SUPPLIER_COM
       where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO;
      select sum(pReal_Amt) from aSupplierPay
       where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO
        into :PaidSum;
      IF (PaidSum IS DISTINCT FROM REAL_AMT) THEN
      BEGIN
        update aSupplierPay set pReal_Amt = 0
         where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO;
        update aSupplierPay set pReal_Amt = :REAL_AMT
         where ComUnit_ID = :COMUNIT_ID and PayType_ID = 1 and InListNo = :INWARE_NO
           and ListNo = :FirstListNo;
      END
    END
  END
  ELSE IF (AccDef <> 'Y') THEN
  BEGIN
    update aAuditor set Real_Amt = :REAL_AMT
     where ComUnit_ID = :COMUNIT_ID and InWare_No = :INWARE_NO and aOrder_ID = 1;
    -- Payments number the same ledger under its lock.
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'SUPPLIERPAY');
    NewListNo = NULL;
    select max(ListNo) from aSupplierPay where ComUnit_ID = :COMUNIT_ID into :NewListNo;
    NewListNo = coalesce(NewListNo, 0) + 1;
    insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Date, sPay_Amt, PayType_ID,
      HandleMan, pReal_Amt, Input_Man, Input_Date, InListNo)
    values (:COMUNIT_ID, :NewListNo, :SUPPLIER_COM, :IN_DATE, :SHOULD_AMT, 1,
      :IN_NAME, :REAL_AMT, :INPUT_MAN, :INPUT_DATE, :INWARE_NO);
  END
  SUSPEND;
END
