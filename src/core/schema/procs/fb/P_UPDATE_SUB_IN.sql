CREATE PROCEDURE P_UPDATE_SUB_IN (
  I integer, COMUNIT_ID varchar(15), SUBCOMID varchar(15), INWARE_NO varchar(15),
  HEADOUTBASE_NO varchar(15), IN_DATE timestamp, MATERIAL_ID varchar(15),
  UNIT_PRICE double precision, AMTMODE_ID integer, SUPPLIER_COM varchar(12),
  SHOULD_AMT double precision, REAL_AMT double precision, Batch_No varchar(15),
  HANDLEMAN varchar(20))
AS
DECLARE VARIABLE AccDef varchar(100);
DECLARE VARIABLE Qty double precision;
BEGIN
  AccDef = '';
  select first 1 Para_Name from sPaEx where upper(Para_ID) = 'ACCDEFAMT' into :AccDef;

  Qty = NULL;
  select sum(PerOut_Num) from aOutMemo
   where ComUnit_ID = :COMUNIT_ID and Material_ID = :MATERIAL_ID
     and coalesce(Batch_No, '') = coalesce(:Batch_No, '') and OutBase_No = :HEADOUTBASE_NO
    into :Qty;
  Qty = coalesce(Qty, 0);

  update aAuditor set In_Date = :IN_DATE, In_Num = :Qty, Unit_Price = :UNIT_PRICE,
         AmtMode_ID = :AMTMODE_ID
   where ComUnit_ID = :SUBCOMID and InWare_No = :INWARE_NO and Material_ID = :MATERIAL_ID
     and coalesce(Batch_No, '') = coalesce(:Batch_No, '') and Supplier_Com = :SUPPLIER_COM;

  IF (I = 1) THEN
  BEGIN
    update aAuditor set Should_Amt = :SHOULD_AMT
     where ComUnit_ID = :SUBCOMID and InWare_No = :INWARE_NO and aOrder_ID = 1
       and Supplier_Com = :SUPPLIER_COM;
    update aSupplierPay set sPay_Date = :IN_DATE, HandleMan = :HANDLEMAN,
           sPay_Amt = :SHOULD_AMT, Supplier_Com = :SUPPLIER_COM
     where ComUnit_ID = :SUBCOMID and InListNo = :INWARE_NO;
    IF (AccDef <> 'Y') THEN
    BEGIN
      update aAuditor set Real_Amt = :REAL_AMT
       where ComUnit_ID = :SUBCOMID and InWare_No = :INWARE_NO and aOrder_ID = 1
         and Supplier_Com = :SUPPLIER_COM;
      update aSupplierPay set pReal_Amt = :REAL_AMT
       where ComUnit_ID = :SUBCOMID and InListNo = :INWARE_NO;
    END
  END
  SUSPEND;
END
