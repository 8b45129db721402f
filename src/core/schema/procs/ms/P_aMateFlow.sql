CREATE PROCEDURE dbo.P_aMateFlow @Action char(1), @ComUnit_ID varchar(15), @List_No int,
  @Flow_Date datetime, @Client_ID varchar(12), @Material_ID varchar(15), @Flow_Dest varchar(70),
  @NumOfDate varchar(100), @Flow_Num float, @Flow_Fee float, @Duty_Man varchar(20),
  @Flow_Status char(1), @Input_Man varchar(20), @Input_Date datetime, @Remark varchar(200)
as
set nocount on
if @Action = 'A'
begin
  begin tran
  /* Rows are numbered per unit under the numbering lock: a second save of the unit waits here
     before it reads the largest number. */
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'MATEFLOW'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'MATEFLOW', 1)
  select @List_No = isnull(max(List_No), 0) + 1 from aMateFlow where ComUnit_ID = @ComUnit_ID
  insert into aMateFlow (ComUnit_ID, List_No, Flow_Date, Client_ID, Material_ID, Flow_Dest, NumOfDate,
    Flow_Num, Flow_Fee, Duty_Man, Flow_Status, Input_Man, Input_Date, Remark)
  values (@ComUnit_ID, @List_No, @Flow_Date, @Client_ID, @Material_ID, @Flow_Dest, @NumOfDate,
    @Flow_Num, @Flow_Fee, @Duty_Man, @Flow_Status, @Input_Man, @Input_Date, @Remark)
  commit tran
end
