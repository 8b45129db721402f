CREATE PROCEDURE P_AOUTMEMO_E (
  OUTARITH char(1), COMUNIT_ID varchar(15), FLIST_NO integer, FInWare_No varchar(15),
  MYORDER_ID integer, AUDIT_STATE char(1), MATERIAL_ID varchar(15), INVOICE_NO varchar(30),
  OUTBASE_NO varchar(15), SUMOUT_NUM double precision, PEROUT_DATE char(10),
  OUT_UNITPRICE double precision, CLIENTTYPE_ID char(5), OUTREMARK varchar(200),
  RETAIL_PRICE double precision, OUT_AGIO double precision, INPUT_MAN varchar(20),
  OUT_NAME varchar(20), CLIENT_ID2 varchar(12), OSTOREPOS_ID integer, INPUT_DATE timestamp,
  INPUT_TIME integer, ROW_REMARK varchar(100), OBAT_NO varchar(15), OUT_TAX double precision,
  BATCH_NO varchar(15), CREATE_DATE timestamp, Protect_Month double precision,
  Score_Amt double precision)
RETURNS (CUR_NO varchar(15))
AS
DECLARE VARIABLE NeedAudit varchar(100);
DECLARE VARIABLE NeedInAudit varchar(100);
DECLARE VARIABLE ByBatch smallint;
DECLARE VARIABLE Bat varchar(15);
DECLARE VARIABLE Moves smallint;
DECLARE VARIABLE Changes smallint;
DECLARE VARIABLE OwnRemain double precision;
DECLARE VARIABLE OtherRemain double precision;
DECLARE VARIABLE OwnTake double precision;
DECLARE VARIABLE Rest double precision;
DECLARE VARIABLE Part double precision;
DECLARE VARIABLE Found smallint;
DECLARE VARIABLE NewOrder integer;
DECLARE VARIABLE NewRow integer;
DECLARE VARIABLE LastOrder integer;
DECLARE VARIABLE SysNo varchar(15);
DECLARE VARIABLE LotNo integer;
DECLARE VARIABLE LotInWare varchar(15);
DECLARE VARIABLE LotDate timestamp;
DECLARE VARIABLE LotRemain double precision;
DECLARE VARIABLE LotBill integer;
DECLARE VARIABLE LotPrice double precision;
DECLARE VARIABLE LotBatch varchar(15);
DECLARE VARIABLE LotValid varchar(20);
DECLARE VARIABLE LotCreate timestamp;
DECLARE VARIABLE LotFace varchar(20);
DECLARE VARIABLE LotSupplier varchar(12);
BEGIN
  -- The lots of a goods item are looked up through the goods index alone ("ComUnit_ID || ''"):
  -- every lot of the unit shares the unit, and an index on it would read them all each time.
  -- The caller has taken the lot slots of the goods (one order for every save); the lines it
  -- adds take their keys from the sequence.
  CUR_NO = OUTBASE_NO;
  select max(iif(upper(Para_ID) = 'NEEDAUDIT', trim(Para_Name), NULL)),
         max(iif(upper(Para_ID) = 'NEED_INAUDIT', trim(Para_Name), NULL))
    from sPaEx where upper(Para_ID) in ('NEEDAUDIT', 'NEED_INAUDIT')
    into :NeedAudit, :NeedInAudit;
  NeedAudit = coalesce(NeedAudit, '');
  NeedInAudit = coalesce(NeedInAudit, '');
  ByBatch = iif(OUTARITH = 'F', 0, 1);
  Bat = coalesce(:BATCH_NO, '');
  -- Lots move unless sales wait for their audit; posting an audited line leaves the lines as saved.
  -- 'D' asks for a change as without audit (growth of a document passed before): lots and rows.
  Moves = iif(NeedAudit <> 'Y' or AUDIT_STATE = 'V' or AUDIT_STATE = 'D', 1, 0);
  Changes = iif(AUDIT_STATE IS DISTINCT FROM 'V', 1, 0);
  Rest = SUMOUT_NUM;

  OwnRemain = NULL;
  select coalesce(In_Num, 0) - coalesce(Out_Num, 0) from aAuditor
   where ComUnit_ID = :COMUNIT_ID and List_No = :FLIST_NO and InWare_No = :FInWare_No
     and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
     and (:NeedInAudit <> 'Y' or Audit_State = 'V')
    into :OwnRemain;
  OtherRemain = NULL;
  select sum(coalesce(In_Num, 0) - coalesce(Out_Num, 0)) from aAuditor
   where ComUnit_ID || '' = :COMUNIT_ID and Material_ID = :MATERIAL_ID
     and StorePos_ID = :OSTOREPOS_ID
     and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
     and (:NeedInAudit <> 'Y' or Audit_State = 'V')
    into :OtherRemain;
  OtherRemain = OtherRemain - OwnRemain;

  OwnTake = NULL;
  IF (OwnRemain > 0 and OwnRemain >= SUMOUT_NUM) THEN
    OwnTake = SUMOUT_NUM;
  ELSE IF (OwnRemain > 0) THEN
    OwnTake = OwnRemain;
  ELSE IF (OwnRemain <= 0 and OtherRemain <= 0) THEN
    OwnTake = SUMOUT_NUM;

  IF (OwnTake IS NOT NULL) THEN
  BEGIN
    IF (Moves = 1) THEN
      update aAuditor set Out_Num = coalesce(Out_Num, 0) + :OwnTake, Out_Date = :PEROUT_DATE
       where ComUnit_ID = :COMUNIT_ID and List_No = :FLIST_NO and InWare_No = :FInWare_No;
    update aOutMemo set PerOut_Date = :PEROUT_DATE, Out_UnitPrice = :OUT_UNITPRICE,
           ClientType_ID = :CLIENTTYPE_ID, Client_ID2 = :CLIENT_ID2, OutRemark = :OUTREMARK,
           Out_Tax = :OUT_TAX, Retail_Price = :RETAIL_PRICE, Out_Agio = :OUT_AGIO,
           Row_Remark = :ROW_REMARK, OBat_No = :OBAT_NO, Protect_Month = :Protect_Month,
           Score_Amt = :Score_Amt, Out_Name = :OUT_NAME,
           PerOut_Num = PerOut_Num + iif(:Changes = 1, :OwnTake, 0)
     where ComUnit_ID = :COMUNIT_ID and Material_ID = :MATERIAL_ID and Order_ID = :MYORDER_ID
       and OutBase_No = :OUTBASE_NO and outList_No = :FLIST_NO and OutInWare_No = :FInWare_No;
    Rest = SUMOUT_NUM - OwnTake;
  END
  IF (Rest <= 0.0000001) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END

  -- The rest goes first in, first out over the other lots.
  Found = 0;
  NewOrder = NULL;
  FOR select List_No, InWare_No, In_Date,
             coalesce(In_Num, 0) - coalesce(Out_Num, 0) - coalesce(Back_Num, 0),
             iBillType_ID, Unit_Price, Batch_No, Valid_Date, Create_Date, Face_Quali, Supplier_Com
        from aAuditor
       where ComUnit_ID || '' = :COMUNIT_ID and Material_ID = :MATERIAL_ID
         and StorePos_ID = :OSTOREPOS_ID
         and coalesce(In_Num, 0) - coalesce(Back_Num, 0) > coalesce(Out_Num, 0)
         and (:NeedInAudit <> 'Y' or Audit_State = 'V')
         and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
       order by In_Date, List_No
        into :LotNo, :LotInWare, :LotDate, :LotRemain, :LotBill, :LotPrice, :LotBatch,
             :LotValid, :LotCreate, :LotFace, :LotSupplier
  DO
  BEGIN
    Found = 1;
    Part = minvalue(LotRemain, Rest);
    IF (Moves = 1) THEN
      update aAuditor set Out_Num = coalesce(Out_Num, 0) + :Part, Out_Date = :PEROUT_DATE
       where ComUnit_ID = :COMUNIT_ID and List_No = :LotNo and InWare_No = :LotInWare;
    IF (Changes = 1) THEN
    BEGIN
      NewOrder = NEXT VALUE FOR G_AOUTMEMO_ORDER;
      NewRow = NULL;
      select max(RowNo) from aOutMemo
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO into :NewRow;
      NewRow = coalesce(NewRow, 0) + 1;
      insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, outList_No, OutInWare_No,
        In_Date, Material_ID, PerOut_Num, PerOut_Date, OStorePos_ID, Invoice_No, OutRemark,
        Out_UnitPrice, ClientType_ID, Client_ID2, Retail_Price, Out_Agio, Input_Man, Out_Name,
        Input_Date, Input_Time, Row_Remark, Out_Tax, OBat_No, Protect_Month, Score_Amt,
        OShould_Amt, OReal_Amt, iBillType_ID, Unit_Price, Batch_No, Valid_Date, Create_Date,
        Face_Quali, Supplier_Com)
      values (:COMUNIT_ID, :CUR_NO, :NewOrder, :NewRow, :LotNo, :LotInWare,
        :LotDate, :MATERIAL_ID, :Part, :PEROUT_DATE, :OSTOREPOS_ID, :INVOICE_NO, :OUTREMARK,
        :OUT_UNITPRICE, :CLIENTTYPE_ID, :CLIENT_ID2, :RETAIL_PRICE, :OUT_AGIO, :INPUT_MAN, :OUT_NAME,
        :INPUT_DATE, :INPUT_TIME, :ROW_REMARK, :OUT_TAX, :OBAT_NO, :Protect_Month, :Score_Amt,
        0, 0, :LotBill, :LotPrice, iif(:ByBatch = 1, :BATCH_NO, :LotBatch), :LotValid,
        iif(:ByBatch = 1, :CREATE_DATE, :LotCreate), :LotFace, :LotSupplier);
    END
    Rest = Rest - Part;
    IF (Rest <= 0.0000001) THEN
    BEGIN
      Rest = 0;
      LEAVE;
    END
  END

  IF (Found = 1) THEN
  BEGIN
    IF (Rest > 0) THEN
    BEGIN
      IF (Moves = 1) THEN
        update aAuditor set Out_Num = coalesce(Out_Num, 0) + :Rest, Out_Date = :PEROUT_DATE
         where ComUnit_ID = :COMUNIT_ID and List_No = :LotNo and InWare_No = :LotInWare;
      LastOrder = NULL;
      select max(Order_ID) from aOutMemo
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO
         and outList_No = :LotNo and OutInWare_No = :LotInWare
        into :LastOrder;
      update aOutMemo set PerOut_Num = PerOut_Num + iif(:Changes = 1, :Rest, 0),
             PerOut_Date = :PEROUT_DATE, Out_UnitPrice = :OUT_UNITPRICE,
             ClientType_ID = :CLIENTTYPE_ID, Client_ID2 = :CLIENT_ID2, OutRemark = :OUTREMARK,
             Out_Tax = :OUT_TAX, Retail_Price = :RETAIL_PRICE, Out_Agio = :OUT_AGIO,
             Row_Remark = :ROW_REMARK, OBat_No = :OBAT_NO, Protect_Month = :Protect_Month,
             Score_Amt = :Score_Amt, Input_Man = :INPUT_MAN, Out_Name = :OUT_NAME,
             Invoice_No = :INVOICE_NO
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO and Order_ID = :LastOrder;
    END
  END
  ELSE
  BEGIN
    LotNo = NULL;
    select first 1 List_No, InWare_No, In_Date, iBillType_ID, Unit_Price, Batch_No, Valid_Date,
           Create_Date, Face_Quali, Supplier_Com
      from aAuditor
     where ComUnit_ID || '' = :COMUNIT_ID and Material_ID = :MATERIAL_ID
       and StorePos_ID = :OSTOREPOS_ID
       and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
     order by In_Date desc, List_No desc
      into :LotNo, :LotInWare, :LotDate, :LotBill, :LotPrice, :LotBatch, :LotValid,
           :LotCreate, :LotFace, :LotSupplier;
    IF (LotNo IS NULL and OSTOREPOS_ID IS NOT NULL) THEN
    BEGIN
      select CUR_NO from P_aAuditor_I(:COMUNIT_ID, :PEROUT_DATE, '', :MATERIAL_ID, '', 0, 0, 0,
          0, 0, 0, '1900-01-01', '', '', '', '', :OSTOREPOS_ID, :BATCH_NO, '', :INPUT_MAN,
          :INPUT_DATE, :INPUT_TIME, 1, '1900-01-01', '', '', '', 7, 1, '', '', '', '', '', '',
          '1900-01-01', 'V', '', '', '', '', 0, 0, 0)
        into :SysNo;
      select first 1 List_No, InWare_No, In_Date, iBillType_ID, Unit_Price, Batch_No, Valid_Date,
             Create_Date, Face_Quali, Supplier_Com
        from aAuditor
       where ComUnit_ID || '' = :COMUNIT_ID and Material_ID = :MATERIAL_ID
         and StorePos_ID = :OSTOREPOS_ID
         and (:NeedInAudit <> 'Y' or Audit_State = 'V')
         and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
       order by In_Date desc, List_No desc
        into :LotNo, :LotInWare, :LotDate, :LotBill, :LotPrice, :LotBatch, :LotValid,
             :LotCreate, :LotFace, :LotSupplier;
    END
    IF (LotNo IS NOT NULL) THEN
    BEGIN
      IF (Changes = 1) THEN
      BEGIN
        NewOrder = NEXT VALUE FOR G_AOUTMEMO_ORDER;
        NewRow = NULL;
        select max(RowNo) from aOutMemo
         where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO into :NewRow;
        NewRow = coalesce(NewRow, 0) + 1;
        insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, outList_No, OutInWare_No,
          In_Date, Material_ID, PerOut_Num, PerOut_Date, OStorePos_ID, Invoice_No, OutRemark,
          Out_UnitPrice, ClientType_ID, Client_ID2, Retail_Price, Out_Agio, Input_Man, Out_Name,
          Input_Date, Input_Time, Row_Remark, Out_Tax, OBat_No, Protect_Month, Score_Amt,
          OShould_Amt, OReal_Amt, iBillType_ID, Unit_Price, Batch_No, Valid_Date, Create_Date,
          Face_Quali, Supplier_Com)
        values (:COMUNIT_ID, :CUR_NO, :NewOrder, :NewRow, :LotNo, :LotInWare,
          :LotDate, :MATERIAL_ID, :Rest, :PEROUT_DATE, :OSTOREPOS_ID, :INVOICE_NO, :OUTREMARK,
          :OUT_UNITPRICE, :CLIENTTYPE_ID, :CLIENT_ID2, :RETAIL_PRICE, :OUT_AGIO, :INPUT_MAN,
          :OUT_NAME, :INPUT_DATE, :INPUT_TIME, :ROW_REMARK, :OUT_TAX, :OBAT_NO, :Protect_Month,
          :Score_Amt, 0, 0, :LotBill, :LotPrice, iif(:ByBatch = 1, :BATCH_NO, :LotBatch), :LotValid,
          iif(:ByBatch = 1, :CREATE_DATE, :LotCreate), :LotFace, :LotSupplier);
      END
      IF (Moves = 1) THEN
        update aAuditor set Out_Num = coalesce(Out_Num, 0) + :Rest, Out_Date = :PEROUT_DATE
         where ComUnit_ID = :COMUNIT_ID and List_No = :LotNo and InWare_No = :LotInWare;
    END
  END
  SUSPEND;
END
