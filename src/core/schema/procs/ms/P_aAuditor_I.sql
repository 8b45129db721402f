CREATE PROCEDURE dbo.P_aAuditor_I @ComUnit_ID varchar(15), @In_Date datetime, @InWare_No varchar(15),
  @Material_ID varchar(15), @Invoice_No varchar(80), @In_Num float, @Out_Num float,
  @Unit_Price float, @Tax_Rate float, @UnitPrice_Tax float, @sPay_EndDays int,
  @ShouldPay_Date datetime, @ChangePrice_No varchar(15), @Supplier_Com varchar(12),
  @InRemark varchar(200), @In_Name varchar(20), @StorePos_ID int, @Batch_No varchar(15),
  @Valid_Date varchar(20), @Input_Man varchar(20), @Input_Date datetime, @Input_Time tinyint,
  @AmtMode_ID int, @Create_Date datetime, @Face_Quali varchar(20), @Chk_Conclu varchar(20),
  @HeadOutBase_No varchar(15), @iBillType_ID int, @iBizType_ID int, @Row_Remark varchar(100),
  @Chk_Man varchar(20), @Keep_Man varchar(20), @Acc_Man varchar(20), @Buy_Man varchar(20),
  @Audit_Man varchar(20), @Audit_Date datetime, @Audit_State char(1), @InDent_No varchar(15),
  @Pact_No varchar(15), @Receipt_No varchar(15), @Head_No varchar(15), @Pre_RetailPrice float,
  @Pre_JobPrice float, @Back_Num float
as
declare @List_No int, @aOrder_ID int
set nocount on
begin tran
if isnull(@InWare_No, '') = ''
  exec dbo.P_GetMaxNo_In @ComUnit_ID, @In_Date, @InWare_No output
select @List_No = isnull(max(List_No), 0) + 1 from aAuditor with (updlock) where ComUnit_ID = @ComUnit_ID
select @aOrder_ID = isnull(max(aOrder_ID), 0) + 1 from aAuditor
 where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No
insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, In_Date, InWare_No, Material_ID,
  Invoice_No, In_Num, Out_Num, Unit_Price, Tax_Rate, UnitPrice_Tax, sPay_EndDays,
  ShouldPay_Date, ChangePrice_No, Supplier_Com, InRemark, In_Name, StorePos_ID, Batch_No,
  Valid_Date, Input_Man, Input_Date, Input_Time, AmtMode_ID, Create_Date, Face_Quali,
  Chk_Conclu, HeadOutBase_No, iBillType_ID, iBizType_ID, Row_Remark, Chk_Man, Keep_Man,
  Acc_Man, Buy_Man, Audit_Man, Audit_Date, Audit_State, InDent_No, Pact_No, Receipt_No,
  Head_No, Pre_RetailPrice, Pre_JobPrice, Back_Num, Out_Date, Should_Amt, Real_Amt)
values (@ComUnit_ID, @List_No, @aOrder_ID, @In_Date, @InWare_No, @Material_ID,
  @Invoice_No, @In_Num, @Out_Num, @Unit_Price, @Tax_Rate, @UnitPrice_Tax, @sPay_EndDays,
  @ShouldPay_Date, @ChangePrice_No, @Supplier_Com, @InRemark, @In_Name, @StorePos_ID, @Batch_No,
  @Valid_Date, @Input_Man, @Input_Date, @Input_Time, @AmtMode_ID, @Create_Date, @Face_Quali,
  @Chk_Conclu, @HeadOutBase_No, @iBillType_ID, @iBizType_ID, @Row_Remark, @Chk_Man, @Keep_Man,
  @Acc_Man, @Buy_Man, @Audit_Man, @Audit_Date, @Audit_State, @InDent_No, @Pact_No, @Receipt_No,
  @Head_No, @Pre_RetailPrice, @Pre_JobPrice, @Back_Num, '', 0, 0)
commit tran
select @InWare_No
