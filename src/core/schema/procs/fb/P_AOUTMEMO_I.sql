CREATE PROCEDURE P_AOUTMEMO_I (
  OUTARITH char(1), COMUNIT_ID varchar(15), MATERIAL_ID varchar(15), INVOICE_NO varchar(30),
  OUTBASE_NO varchar(15), SUMOUT_NUM double precision, PEROUT_DATE char(10),
  OUT_UNITPRICE double precision, CLIENTTYPE_ID char(5), OUTREMARK varchar(200),
  RETAIL_PRICE double precision, OUT_AGIO double precision, INPUT_MAN varchar(20),
  OUT_NAME varchar(20), CLIENT_ID2 varchar(12), OSTOREPOS_ID integer, INPUT_DATE timestamp,
  INPUT_TIME integer, ROW_REMARK varchar(100), OBAT_NO varchar(15), OUT_TAX double precision,
  BATCH_NO varchar(15), CREATE_DATE timestamp, Protect_Month double precision,
  Score_Amt double precision, HEAD_FIX_NO varchar(15) = NULL, HEAD_PRICE_NO varchar(15) = NULL,
  HEAD_PACT_NO varchar(15) = NULL, HEAD_HOLD_NO varchar(15) = NULL,
  HEAD_CO_SELLER varchar(20) = NULL, INVOICE_NUM double precision = NULL,
  INVOICE_ROW integer = NULL, INVOICE_TYPE varchar(20) = NULL)
RETURNS (CUR_NO varchar(15))
AS
DECLARE VARIABLE NeedAudit varchar(100);
DECLARE VARIABLE NeedInAudit varchar(100);
DECLARE VARIABLE ByBatch smallint;
DECLARE VARIABLE Bat varchar(15);
DECLARE VARIABLE Rest double precision;
DECLARE VARIABLE Part double precision;
DECLARE VARIABLE Found smallint;
DECLARE VARIABLE NewOrder integer;
DECLARE VARIABLE NewRow integer;
DECLARE VARIABLE SysNo varchar(15);
DECLARE VARIABLE SysCreate timestamp;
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
DECLARE VARIABLE H_Client_Name varchar(80);
DECLARE VARIABLE H_Leaguer_Card varchar(20);
DECLARE VARIABLE H_Client_Property varchar(100);
DECLARE VARIABLE H_Post_Addr varchar(100);
DECLARE VARIABLE H_IDcard varchar(18);
DECLARE VARIABLE H_Sex char(2);
DECLARE VARIABLE H_Tel varchar(60);
DECLARE VARIABLE H_Mobile varchar(40);
DECLARE VARIABLE H_linkMan_Name varchar(30);
DECLARE VARIABLE H_City_Name varchar(40);
DECLARE VARIABLE H_Car_Type varchar(20);
DECLARE VARIABLE H_Car_No varchar(15);
DECLARE VARIABLE H_Car_KM double precision;
DECLARE VARIABLE H_Fix_No varchar(15);
DECLARE VARIABLE H_CurState char(1);
DECLARE VARIABLE H_Price_No varchar(15);
DECLARE VARIABLE H_Pact_No varchar(15);
DECLARE VARIABLE H_Hold_No varchar(15);
DECLARE VARIABLE H_Input_DateTime timestamp;
DECLARE VARIABLE H_Work_Man varchar(20);
DECLARE VARIABLE H_Settle_Date timestamp;
DECLARE VARIABLE H_AmtMode_ID integer;
DECLARE VARIABLE H_oBizType_ID integer;
DECLARE VARIABLE H_TrafficMode_ID integer;
DECLARE VARIABLE H_Chk_Man varchar(20);
DECLARE VARIABLE H_Keep_Man varchar(20);
DECLARE VARIABLE H_Acc_Man varchar(20);
DECLARE VARIABLE H_Check_Man varchar(20);
DECLARE VARIABLE H_oBillType_ID integer;
DECLARE VARIABLE H_Co_Seller varchar(20);
DECLARE VARIABLE H_Audit_State char(1);
DECLARE VARIABLE H_Audit_Man varchar(20);
DECLARE VARIABLE H_Audit_Date timestamp;
DECLARE VARIABLE H_DrawMate_Man varchar(20);
DECLARE VARIABLE H_MediFlow_Code varchar(40);
DECLARE VARIABLE H_Receive_Man varchar(20);
DECLARE VARIABLE H_Get_Days integer;
DECLARE VARIABLE H_AutoAgio_State char(1);
DECLARE VARIABLE H_IS_InVoice char(1);
DECLARE VARIABLE H_Traffic_ToAmt char(1);
DECLARE VARIABLE H_Client_Prize double precision;
DECLARE VARIABLE H_Individual_Integral double precision;
DECLARE VARIABLE H_Product_AddCent double precision;
DECLARE VARIABLE H_Enlist_AddCent double precision;
DECLARE VARIABLE H_Halve_Enjoyment double precision;
DECLARE VARIABLE H_Other_AddCent double precision;
DECLARE VARIABLE H_Integral_Consume double precision;
DECLARE VARIABLE H_Balance_Integral double precision;
DECLARE VARIABLE H_Traffic_Fee double precision;
DECLARE VARIABLE H_CardFee double precision;
DECLARE VARIABLE H_InvoiceFee double precision;
DECLARE VARIABLE HasRow1 smallint;
DECLARE VARIABLE InvRest double precision;
DECLARE VARIABLE InvBefore double precision;
DECLARE VARIABLE InvPart double precision;
DECLARE VARIABLE InvState char(1);
-- The part of the invoiced quantity Q left over that a row of quantity P takes: at most its own
-- quantity, none of the opposite sign; the line's last row also takes what no row took.
DECLARE FUNCTION InvoicedPart (Q double precision, P double precision, IsLast boolean)
RETURNS double precision
AS
DECLARE VARIABLE Part double precision;
BEGIN
  Part = 0;
  IF (Q * P > 0) THEN
    Part = iif(abs(Q) >= abs(P) - 0.0000001, P, Q);
  IF (IsLast AND abs(Q - Part) > 0.0000001) THEN
    Part = Part + (Q - Part);
  RETURN Part;
END
-- 'A' invoiced in full, 'B' in part, 'C' not at all.
DECLARE FUNCTION InvoiceStateOf (Part double precision, P double precision)
RETURNS char(1)
AS
BEGIN
  RETURN iif(Part = 0, 'C', iif(abs(Part - P) < 0.000001, 'A', 'B'));
END
BEGIN
  -- The lots of a goods item are looked up through the goods index alone ("ComUnit_ID || ''"):
  -- every lot of the unit shares the unit, and an index on it would read them all each time.
  -- Without a warehouse no lot can be found or made. The error fails the caller's whole save: an
  -- empty number of a middle line would be overwritten by the lines after it.
  IF (OSTOREPOS_ID IS NULL OR MATERIAL_ID IS NULL) THEN
    EXCEPTION E_NO_LOT '出库找不到库存批次，也无法生成系统批次（商品：' || coalesce(MATERIAL_ID, '') || '，未指定仓库），单据未保存';
  -- The first line of a new sale draws the number (under the unit's sales-out numbering lock,
  -- held until the save ends); line keys (Order_ID) come from their sequence, so a line added to
  -- a saved document takes no lock. The caller has taken the lot slots of its goods.
  CUR_NO = coalesce(:OUTBASE_NO, '');
  IF (CUR_NO = '') THEN
    select * from P_GetMaxNo_Out(:COMUNIT_ID, :PEROUT_DATE) into :CUR_NO;

  select max(iif(upper(Para_ID) = 'NEEDAUDIT', trim(Para_Name), NULL)),
         max(iif(upper(Para_ID) = 'NEED_INAUDIT', trim(Para_Name), NULL))
    from sPaEx where upper(Para_ID) in ('NEEDAUDIT', 'NEED_INAUDIT')
    into :NeedAudit, :NeedInAudit;
  NeedAudit = coalesce(NeedAudit, '');
  NeedInAudit = coalesce(NeedInAudit, '');
  ByBatch = iif(OUTARITH = 'F', 0, 1);

  -- A line of a document that already has its header takes it from row 1 as it is inserted, so
  -- that the header call after the lines finds nothing to rewrite (a rewritten row costs the
  -- engine a new record version). Row 1's own totals stay there: a later row gets 0 where row 1
  -- holds a value.
  HasRow1 = 0;
  select first 1 1,
         Client_Name, Leaguer_Card, Client_Property, Post_Addr, IDcard, Sex, Tel, Mobile,
         linkMan_Name, City_Name, Car_Type, Car_No, Car_KM, Fix_No, CurState, Price_No, Pact_No,
         Hold_No, Input_DateTime, Work_Man, Settle_Date, AmtMode_ID, oBizType_ID, TrafficMode_ID,
         Chk_Man, Keep_Man, Acc_Man, Check_Man, oBillType_ID, Co_Seller, Audit_State, Audit_Man,
         Audit_Date, DrawMate_Man, MediFlow_Code, Receive_Man, Get_Days, AutoAgio_State, IS_InVoice,
         Traffic_ToAmt, Client_Prize, Individual_Integral, Product_AddCent, Enlist_AddCent,
         Halve_Enjoyment, Other_AddCent, Integral_Consume, Balance_Integral, Traffic_Fee, CardFee,
         InvoiceFee
    from aOutMemo where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO and RowNo = 1
    into :HasRow1,
         :H_Client_Name, :H_Leaguer_Card, :H_Client_Property, :H_Post_Addr, :H_IDcard, :H_Sex,
         :H_Tel, :H_Mobile, :H_linkMan_Name, :H_City_Name, :H_Car_Type, :H_Car_No, :H_Car_KM,
         :H_Fix_No, :H_CurState, :H_Price_No, :H_Pact_No, :H_Hold_No, :H_Input_DateTime,
         :H_Work_Man, :H_Settle_Date, :H_AmtMode_ID, :H_oBizType_ID, :H_TrafficMode_ID, :H_Chk_Man,
         :H_Keep_Man, :H_Acc_Man, :H_Check_Man, :H_oBillType_ID, :H_Co_Seller, :H_Audit_State,
         :H_Audit_Man, :H_Audit_Date, :H_DrawMate_Man, :H_MediFlow_Code, :H_Receive_Man,
         :H_Get_Days, :H_AutoAgio_State, :H_IS_InVoice, :H_Traffic_ToAmt, :H_Client_Prize,
         :H_Individual_Integral, :H_Product_AddCent, :H_Enlist_AddCent, :H_Halve_Enjoyment,
         :H_Other_AddCent, :H_Integral_Consume, :H_Balance_Integral, :H_Traffic_Fee, :H_CardFee,
         :H_InvoiceFee;
  -- The first line of a new document, with no row 1 to copy, takes from its caller the header
  -- values that the document's indexes hold, so that the header call after it changes no index
  -- key of its rows (a changed key is a second index entry and often a second leaf page).
  IF (HasRow1 = 0) THEN
  BEGIN
    H_Fix_No = HEAD_FIX_NO;
    H_Price_No = HEAD_PRICE_NO;
    H_Pact_No = HEAD_PACT_NO;
    H_Hold_No = HEAD_HOLD_NO;
    H_Co_Seller = HEAD_CO_SELLER;
  END
  H_Client_Prize = iif(H_Client_Prize IS NULL, NULL, 0);
  H_Individual_Integral = iif(H_Individual_Integral IS NULL, NULL, 0);
  H_Product_AddCent = iif(H_Product_AddCent IS NULL, NULL, 0);
  H_Enlist_AddCent = iif(H_Enlist_AddCent IS NULL, NULL, 0);
  H_Halve_Enjoyment = iif(H_Halve_Enjoyment IS NULL, NULL, 0);
  H_Other_AddCent = iif(H_Other_AddCent IS NULL, NULL, 0);
  H_Integral_Consume = iif(H_Integral_Consume IS NULL, NULL, 0);
  H_Balance_Integral = iif(H_Balance_Integral IS NULL, NULL, 0);
  H_Traffic_Fee = iif(H_Traffic_Fee IS NULL, NULL, 0);
  H_CardFee = iif(H_CardFee IS NULL, NULL, 0);
  H_InvoiceFee = iif(H_InvoiceFee IS NULL, NULL, 0);
  Bat = coalesce(:BATCH_NO, '');
  Rest = SUMOUT_NUM;
  Found = 0;
  -- With an invoiced quantity (the invoice column in use) each row gets its invoice row and its
  -- InvoiceState as it is inserted, the quantity going onto the rows in their order: no row is
  -- rewritten for its state afterwards.
  InvRest = INVOICE_NUM;
  InvState = NULL;

  -- First in, first out over the lots that still hold stock.
  IF (SUMOUT_NUM > 0) THEN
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
      IF (NeedAudit <> 'Y') THEN
        update aAuditor set Out_Num = coalesce(Out_Num, 0) + :Part, Out_Date = :PEROUT_DATE
         where ComUnit_ID = :COMUNIT_ID and List_No = :LotNo and InWare_No = :LotInWare;
      NewOrder = NEXT VALUE FOR G_AOUTMEMO_ORDER;
      NewRow = NULL;
      select max(RowNo) from aOutMemo
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO into :NewRow;
      NewRow = coalesce(NewRow, 0) + 1;
      IF (INVOICE_NUM IS NOT NULL) THEN
      BEGIN
        InvBefore = InvRest;
        InvPart = InvoicedPart(InvRest, Part, Rest - Part <= 0.0000001);
        InvRest = InvRest - InvPart;
        InvState = InvoiceStateOf(InvPart, Part);
      END
      insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, outList_No, OutInWare_No,
        In_Date, Material_ID, PerOut_Num, PerOut_Date, OStorePos_ID, Invoice_No, OutRemark,
        Out_UnitPrice, ClientType_ID, Client_ID2, Retail_Price, Out_Agio, Input_Man, Out_Name,
        Input_Date, Input_Time, Row_Remark, Out_Tax, OBat_No, Protect_Month, Score_Amt,
        OShould_Amt, OReal_Amt, iBillType_ID, Unit_Price, Batch_No, Valid_Date, Create_Date,
        Face_Quali, Supplier_Com,
        Client_Name, Leaguer_Card, Client_Property, Post_Addr, IDcard, Sex, Tel, Mobile,
        linkMan_Name, City_Name, Car_Type, Car_No, Car_KM, Fix_No, CurState, Price_No, Pact_No,
        Hold_No, Input_DateTime, Work_Man, Settle_Date, AmtMode_ID, oBizType_ID, TrafficMode_ID,
        Chk_Man, Keep_Man, Acc_Man, Check_Man, oBillType_ID, Co_Seller, Audit_State, Audit_Man,
        Audit_Date, DrawMate_Man, MediFlow_Code, Receive_Man, Get_Days, AutoAgio_State, IS_InVoice,
        Traffic_ToAmt, Client_Prize, Individual_Integral, Product_AddCent, Enlist_AddCent,
        Halve_Enjoyment, Other_AddCent, Integral_Consume, Balance_Integral, Traffic_Fee, CardFee,
        InvoiceFee, InvoiceState)
      values (:COMUNIT_ID, :CUR_NO, :NewOrder, :NewRow, :LotNo, :LotInWare,
        :LotDate, :MATERIAL_ID, :Part, :PEROUT_DATE, :OSTOREPOS_ID, :INVOICE_NO, :OUTREMARK,
        :OUT_UNITPRICE, :CLIENTTYPE_ID, :CLIENT_ID2, :RETAIL_PRICE, :OUT_AGIO, :INPUT_MAN, :OUT_NAME,
        :INPUT_DATE, :INPUT_TIME, :ROW_REMARK, :OUT_TAX, :OBAT_NO, :Protect_Month, :Score_Amt,
        0, 0, :LotBill, :LotPrice, iif(:ByBatch = 1, :BATCH_NO, :LotBatch), :LotValid,
        iif(:ByBatch = 1, :CREATE_DATE, :LotCreate), :LotFace, :LotSupplier,
        :H_Client_Name, :H_Leaguer_Card, :H_Client_Property, :H_Post_Addr, :H_IDcard, :H_Sex,
        :H_Tel, :H_Mobile, :H_linkMan_Name, :H_City_Name, :H_Car_Type, :H_Car_No, :H_Car_KM,
        :H_Fix_No, :H_CurState, :H_Price_No, :H_Pact_No, :H_Hold_No, :H_Input_DateTime, :H_Work_Man,
        :H_Settle_Date, :H_AmtMode_ID, :H_oBizType_ID, :H_TrafficMode_ID, :H_Chk_Man, :H_Keep_Man,
        :H_Acc_Man, :H_Check_Man, :H_oBillType_ID, :H_Co_Seller, :H_Audit_State, :H_Audit_Man,
        :H_Audit_Date, :H_DrawMate_Man, :H_MediFlow_Code, :H_Receive_Man, :H_Get_Days,
        :H_AutoAgio_State, :H_IS_InVoice, :H_Traffic_ToAmt, :H_Client_Prize, :H_Individual_Integral,
        :H_Product_AddCent, :H_Enlist_AddCent, :H_Halve_Enjoyment, :H_Other_AddCent,
        :H_Integral_Consume, :H_Balance_Integral, :H_Traffic_Fee, :H_CardFee, :H_InvoiceFee, :InvState);
      IF (INVOICE_NUM IS NOT NULL) THEN
        insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date,
          InVoice_Num, Remark, InVoice_Man, Sale_InVoiceNo, Back_AmtDates, InVoice_Type)
        values (:COMUNIT_ID, :NewOrder, :INVOICE_ROW, :CUR_NO, :MATERIAL_ID, :PEROUT_DATE, :InvPart,
          :ROW_REMARK, :OUT_NAME, :INVOICE_NO, '', :INVOICE_TYPE);
      Rest = Rest - Part;
      -- Tolerance: quantities are doubles, a left-over of rounding is no quantity.
      IF (Rest <= 0.0000001) THEN
      BEGIN
        Rest = 0;
        LEAVE;
      END
    END

  IF (Found = 1) THEN
  BEGIN
    -- Not enough stock: the last lot takes the rest and goes below zero.
    IF (Rest > 0) THEN
    BEGIN
      IF (NeedAudit <> 'Y') THEN
        update aAuditor set Out_Num = coalesce(Out_Num, 0) + :Rest, Out_Date = :PEROUT_DATE
         where ComUnit_ID = :COMUNIT_ID and List_No = :LotNo and InWare_No = :LotInWare;
      -- The last row's invoiced part and state for its larger quantity.
      IF (INVOICE_NUM IS NOT NULL) THEN
      BEGIN
        InvPart = InvoicedPart(InvBefore, Part + Rest, TRUE);
        InvState = InvoiceStateOf(InvPart, Part + Rest);
        update aSaleInvoice set InVoice_Num = :InvPart
         where ComUnit_ID = :COMUNIT_ID and Order_ID = :NewOrder and RowNo = :INVOICE_ROW
           and OutBase_No = :CUR_NO;
      END
      update aOutMemo set PerOut_Num = PerOut_Num + :Rest, PerOut_Date = :PEROUT_DATE,
             Out_UnitPrice = :OUT_UNITPRICE, ClientType_ID = :CLIENTTYPE_ID,
             Client_ID2 = :CLIENT_ID2, OutRemark = :OUTREMARK, Out_Tax = :OUT_TAX,
             Retail_Price = :RETAIL_PRICE, Out_Agio = :OUT_AGIO, Row_Remark = :ROW_REMARK,
             OBat_No = :OBAT_NO, Protect_Month = :Protect_Month, Score_Amt = :Score_Amt,
             Input_Man = :INPUT_MAN, Out_Name = :OUT_NAME, Invoice_No = :INVOICE_NO,
             InvoiceState = :InvState
       where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO and Order_ID = :NewOrder;
    END
  END
  ELSE
  BEGIN
    -- One lot takes the whole line: a return goes back onto the oldest lot with stock, else the
    -- newest lot; without any lot a system lot is made.
    LotNo = NULL;
    IF (SUMOUT_NUM <= 0) THEN
      select first 1 List_No, InWare_No, In_Date, iBillType_ID, Unit_Price, Batch_No, Valid_Date,
             Create_Date, Face_Quali, Supplier_Com
        from aAuditor
       where ComUnit_ID || '' = :COMUNIT_ID and Material_ID = :MATERIAL_ID
         and StorePos_ID = :OSTOREPOS_ID
         and coalesce(In_Num, 0) - coalesce(Back_Num, 0) > coalesce(Out_Num, 0)
         and (:NeedInAudit <> 'Y' or Audit_State = 'V')
         and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
       order by In_Date, List_No
        into :LotNo, :LotInWare, :LotDate, :LotBill, :LotPrice, :LotBatch, :LotValid,
             :LotCreate, :LotFace, :LotSupplier;
    IF (LotNo IS NULL) THEN
      select first 1 List_No, InWare_No, In_Date, iBillType_ID, Unit_Price, Batch_No, Valid_Date,
             Create_Date, Face_Quali, Supplier_Com
        from aAuditor
       where ComUnit_ID || '' = :COMUNIT_ID and Material_ID = :MATERIAL_ID
         and StorePos_ID = :OSTOREPOS_ID
         and (:ByBatch = 0 or coalesce(Batch_No, '') = :Bat)
       order by In_Date desc, List_No desc
        into :LotNo, :LotInWare, :LotDate, :LotBill, :LotPrice, :LotBatch, :LotValid,
             :LotCreate, :LotFace, :LotSupplier;
    IF (LotNo IS NULL) THEN
    BEGIN
      SysCreate = iif(ByBatch = 1, CREATE_DATE, cast('1900-01-01' as timestamp));
      select CUR_NO from P_aAuditor_I(:COMUNIT_ID, :PEROUT_DATE, '', :MATERIAL_ID, '', 0, 0, 0,
          0, 0, 0, '1900-01-01', '', '', '', '', :OSTOREPOS_ID, :BATCH_NO, '', :INPUT_MAN,
          :INPUT_DATE, :INPUT_TIME, 1, :SysCreate, '', '', '', 7, 1, '', '', '', '', '', '',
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
    IF (LotNo IS NULL) THEN
      EXCEPTION E_NO_LOT '出库找不到库存批次，也无法生成系统批次（商品：' || MATERIAL_ID || '，仓库：' || OSTOREPOS_ID || '），单据未保存';
    NewOrder = NEXT VALUE FOR G_AOUTMEMO_ORDER;
    NewRow = NULL;
    select max(RowNo) from aOutMemo
     where ComUnit_ID = :COMUNIT_ID and OutBase_No = :CUR_NO into :NewRow;
    NewRow = coalesce(NewRow, 0) + 1;
    IF (INVOICE_NUM IS NOT NULL) THEN
    BEGIN
      InvPart = InvoicedPart(InvRest, SUMOUT_NUM, TRUE);
      InvState = InvoiceStateOf(InvPart, SUMOUT_NUM);
    END
    insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, outList_No, OutInWare_No,
      In_Date, Material_ID, PerOut_Num, PerOut_Date, OStorePos_ID, Invoice_No, OutRemark,
      Out_UnitPrice, ClientType_ID, Client_ID2, Retail_Price, Out_Agio, Input_Man, Out_Name,
      Input_Date, Input_Time, Row_Remark, Out_Tax, OBat_No, Protect_Month, Score_Amt,
      OShould_Amt, OReal_Amt, iBillType_ID, Unit_Price, Batch_No, Valid_Date, Create_Date,
      Face_Quali, Supplier_Com,
      Client_Name, Leaguer_Card, Client_Property, Post_Addr, IDcard, Sex, Tel, Mobile, linkMan_Name,
      City_Name, Car_Type, Car_No, Car_KM, Fix_No, CurState, Price_No, Pact_No, Hold_No,
      Input_DateTime, Work_Man, Settle_Date, AmtMode_ID, oBizType_ID, TrafficMode_ID, Chk_Man,
      Keep_Man, Acc_Man, Check_Man, oBillType_ID, Co_Seller, Audit_State, Audit_Man, Audit_Date,
      DrawMate_Man, MediFlow_Code, Receive_Man, Get_Days, AutoAgio_State, IS_InVoice, Traffic_ToAmt,
      Client_Prize, Individual_Integral, Product_AddCent, Enlist_AddCent, Halve_Enjoyment,
      Other_AddCent, Integral_Consume, Balance_Integral, Traffic_Fee, CardFee, InvoiceFee, InvoiceState)
    values (:COMUNIT_ID, :CUR_NO, :NewOrder, :NewRow, :LotNo, :LotInWare,
      :LotDate, :MATERIAL_ID, :SUMOUT_NUM, :PEROUT_DATE, :OSTOREPOS_ID, :INVOICE_NO, :OUTREMARK,
      :OUT_UNITPRICE, :CLIENTTYPE_ID, :CLIENT_ID2, :RETAIL_PRICE, :OUT_AGIO, :INPUT_MAN, :OUT_NAME,
      :INPUT_DATE, :INPUT_TIME, :ROW_REMARK, :OUT_TAX, :OBAT_NO, :Protect_Month, :Score_Amt,
      0, 0, :LotBill, :LotPrice, iif(:ByBatch = 1, :BATCH_NO, :LotBatch), :LotValid,
      iif(:ByBatch = 1, :CREATE_DATE, :LotCreate), :LotFace, :LotSupplier,
      :H_Client_Name, :H_Leaguer_Card, :H_Client_Property, :H_Post_Addr, :H_IDcard, :H_Sex, :H_Tel,
      :H_Mobile, :H_linkMan_Name, :H_City_Name, :H_Car_Type, :H_Car_No, :H_Car_KM, :H_Fix_No,
      :H_CurState, :H_Price_No, :H_Pact_No, :H_Hold_No, :H_Input_DateTime, :H_Work_Man,
      :H_Settle_Date, :H_AmtMode_ID, :H_oBizType_ID, :H_TrafficMode_ID, :H_Chk_Man, :H_Keep_Man,
      :H_Acc_Man, :H_Check_Man, :H_oBillType_ID, :H_Co_Seller, :H_Audit_State, :H_Audit_Man,
      :H_Audit_Date, :H_DrawMate_Man, :H_MediFlow_Code, :H_Receive_Man, :H_Get_Days,
      :H_AutoAgio_State, :H_IS_InVoice, :H_Traffic_ToAmt, :H_Client_Prize, :H_Individual_Integral,
      :H_Product_AddCent, :H_Enlist_AddCent, :H_Halve_Enjoyment, :H_Other_AddCent,
      :H_Integral_Consume, :H_Balance_Integral, :H_Traffic_Fee, :H_CardFee, :H_InvoiceFee, :InvState);
    IF (INVOICE_NUM IS NOT NULL) THEN
      insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date,
        InVoice_Num, Remark, InVoice_Man, Sale_InVoiceNo, Back_AmtDates, InVoice_Type)
      values (:COMUNIT_ID, :NewOrder, :INVOICE_ROW, :CUR_NO, :MATERIAL_ID, :PEROUT_DATE, :InvPart,
        :ROW_REMARK, :OUT_NAME, :INVOICE_NO, '', :INVOICE_TYPE);
    IF (NeedAudit <> 'Y') THEN
      update aAuditor set Out_Num = coalesce(Out_Num, 0) + :SUMOUT_NUM, Out_Date = :PEROUT_DATE
       where ComUnit_ID = :COMUNIT_ID and List_No = :LotNo and InWare_No = :LotInWare;
  END
  SUSPEND;
END
