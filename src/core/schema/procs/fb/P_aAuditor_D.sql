CREATE PROCEDURE P_aAuditor_D (
  FTYPE char(1), ComUnit_ID varchar(15), List_No integer, InWare_No varchar(15))
AS
DECLARE VARIABLE AccDef varchar(100);
DECLARE VARIABLE Paid double precision;
DECLARE VARIABLE Total double precision;
DECLARE VARIABLE FirstOrder integer;
BEGIN
  IF (FTYPE = 'L') THEN
  BEGIN
    AccDef = '';
    select first 1 Para_Name from sPaEx where upper(Para_ID) = 'ACCDEFAMT' into :AccDef;
    Paid = 0;
    select coalesce(In_Num * Unit_Price, 0) from aAuditor
     where ComUnit_ID = :ComUnit_ID and List_No = :List_No and InWare_No = :InWare_No
      into :Paid;
    IF (AccDef = 'Y') THEN
      Paid = 0;

    delete from aAuditor
     where ComUnit_ID = :ComUnit_ID and List_No = :List_No and InWare_No = :InWare_No;

    IF (not exists(select 1 from aAuditor where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No)) THEN
      -- The last line went: the document's payable goes with it.
      delete from aSupplierPay where ComUnit_ID = :ComUnit_ID and InListNo = :InWare_No;
    ELSE
    BEGIN
      -- The line that carries the totals went: the next line takes its place.
      IF (exists(select 1 from aAuditor where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No)
          and not exists(select 1 from aAuditor
                          where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No
                            and aOrder_ID = 1)) THEN
      BEGIN
        FirstOrder = NULL;
        select min(aOrder_ID) from aAuditor
         where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No into :FirstOrder;
        IF (FirstOrder IS NULL) THEN
          update aAuditor set aOrder_ID = 1
           where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No
             and List_No = (select min(List_No) from aAuditor
                             where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No);
        ELSE
          update aAuditor set aOrder_ID = 1
           where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No and aOrder_ID = :FirstOrder;
      END

      Total = NULL;
      select sum(In_Num * Unit_Price) from aAuditor
       where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No into :Total;
      Total = coalesce(Total, 0);
      update aAuditor set Should_Amt = :Total, Real_Amt = coalesce(Real_Amt, 0) - :Paid
       where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No and aOrder_ID = 1;
      update aSupplierPay set sPay_Amt = :Total, pReal_Amt = coalesce(pReal_Amt, 0) - :Paid
       where ComUnit_ID = :ComUnit_ID and InListNo = :InWare_No;
      -- What was paid never goes below nothing.
      update aAuditor set Real_Amt = 0
       where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No and aOrder_ID = 1 and Real_Amt < 0;
      update aSupplierPay set pReal_Amt = 0
       where ComUnit_ID = :ComUnit_ID and InListNo = :InWare_No and pReal_Amt < 0;
    END
  END
  ELSE
  BEGIN
    delete from aAuditor where ComUnit_ID = :ComUnit_ID and InWare_No = :InWare_No;
    delete from aSupplierPay where ComUnit_ID = :ComUnit_ID and InListNo = :InWare_No;
  END
  SUSPEND;
END
