CREATE PROCEDURE P_aAuditor_I (
  ComUnit_ID varchar(15), In_Date char(10), InWare_No varchar(15), Material_ID varchar(15),
  Invoice_No varchar(80), In_Num double precision, Out_Num double precision,
  Unit_Price double precision, Tax_Rate double precision, UnitPrice_Tax double precision,
  sPay_EndDays integer, ShouldPay_Date timestamp, ChangePrice_No varchar(15),
  Supplier_Com varchar(12), InRemark varchar(200), In_Name varchar(20), StorePos_ID integer,
  Batch_No varchar(15), Valid_Date varchar(20), Input_Man varchar(20), Input_Date timestamp,
  Input_Time integer, AmtMode_ID integer, Create_Date timestamp, Face_Quali varchar(20),
  Chk_Conclu varchar(20), HeadOutBase_No varchar(15), iBillType_ID integer, iBizType_ID integer,
  Row_Remark varchar(100), Chk_Man varchar(20), Keep_Man varchar(20), Acc_Man varchar(20),
  Buy_Man varchar(20), Audit_Man varchar(20), Audit_Date timestamp, Audit_State char(1),
  InDent_No varchar(15), Pact_No varchar(15), Receipt_No varchar(15), Head_No varchar(15),
  Pre_RetailPrice double precision, Pre_JobPrice double precision, Back_Num double precision)
RETURNS (CUR_NO varchar(15))
AS
DECLARE VARIABLE NewList_No integer;
DECLARE VARIABLE NewOrder_ID integer;
BEGIN
  CUR_NO = coalesce(:InWare_No, '');
  IF (CUR_NO = '') THEN
    select * from P_GetMaxNo_In(:ComUnit_ID, :In_Date) into :CUR_NO;

  NewList_No = NULL;
  select max(List_No) from aAuditor where ComUnit_ID = :ComUnit_ID into :NewList_No;
  NewList_No = coalesce(NewList_No, 0) + 1;
  NewOrder_ID = NULL;
  select max(aOrder_ID) from aAuditor
   where ComUnit_ID = :ComUnit_ID and InWare_No = :CUR_NO into :NewOrder_ID;
  NewOrder_ID = coalesce(NewOrder_ID, 0) + 1;

  insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, In_Date, InWare_No, Material_ID,
    Invoice_No, In_Num, Out_Num, Unit_Price, Tax_Rate, UnitPrice_Tax, sPay_EndDays,
    ShouldPay_Date, ChangePrice_No, Supplier_Com, InRemark, In_Name, StorePos_ID, Batch_No,
    Valid_Date, Input_Man, Input_Date, Input_Time, AmtMode_ID, Create_Date, Face_Quali,
    Chk_Conclu, HeadOutBase_No, iBillType_ID, iBizType_ID, Row_Remark, Chk_Man, Keep_Man,
    Acc_Man, Buy_Man, Audit_Man, Audit_Date, Audit_State, InDent_No, Pact_No, Receipt_No,
    Head_No, Pre_RetailPrice, Pre_JobPrice, Back_Num, Out_Date, Should_Amt, Real_Amt)
  values (:ComUnit_ID, :NewList_No, :NewOrder_ID, :In_Date, :CUR_NO, :Material_ID,
    :Invoice_No, :In_Num, :Out_Num, :Unit_Price, :Tax_Rate, :UnitPrice_Tax, :sPay_EndDays,
    :ShouldPay_Date, :ChangePrice_No, :Supplier_Com, :InRemark, :In_Name, :StorePos_ID, :Batch_No,
    :Valid_Date, :Input_Man, :Input_Date, :Input_Time, :AmtMode_ID, :Create_Date, :Face_Quali,
    :Chk_Conclu, :HeadOutBase_No, :iBillType_ID, :iBizType_ID, :Row_Remark, :Chk_Man, :Keep_Man,
    :Acc_Man, :Buy_Man, :Audit_Man, :Audit_Date, :Audit_State, :InDent_No, :Pact_No, :Receipt_No,
    :Head_No, :Pre_RetailPrice, :Pre_JobPrice, :Back_Num, '1900-01-01', 0, 0);
  SUSPEND;
END
