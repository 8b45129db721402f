CREATE PROCEDURE dbo.P_aClientVisit @Action char(1), @ComUnit_ID varchar(15), @List_No int,
  @Client_ID varchar(12), @Visit_Mode varchar(20), @DriveCard_Date datetime, @YearChk_Date datetime,
  @RoadFee_Date datetime, @SecondFix_Date datetime, @Insure_Date datetime, @Maintain_Date datetime,
  @Client_Satis varchar(30), @Visit_Man varchar(20), @Matter_Advice varchar(1000),
  @ReVisit_Date datetime, @Is_ReVisit char(2), @Remark varchar(200), @Visit_Date datetime,
  @Input_Man varchar(20), @Input_Date datetime
as
set nocount on
if @Action = 'A'
begin
  begin tran
  /* Visits are numbered over the whole table, not per unit: one numbering lock for every unit,
     so a second save waits here before it reads the largest number. */
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = '*' and Doc_Kind = 'CLIENTVISIT'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('*', 'CLIENTVISIT', 1)
  select @List_No = isnull(max(List_No), 0) + 1 from aClientVisit
  insert into aClientVisit (ComUnit_ID, List_No, Client_ID, Visit_Mode, DriveCard_Date, YearChk_Date,
    RoadFee_Date, SecondFix_Date, Insure_Date, Maintain_Date, Client_Satis, Visit_Man, Matter_Advice,
    ReVisit_Date, Is_ReVisit, Remark, Visit_Date, Input_Man, Input_Date)
  values (@ComUnit_ID, @List_No, @Client_ID, @Visit_Mode, @DriveCard_Date, @YearChk_Date,
    @RoadFee_Date, @SecondFix_Date, @Insure_Date, @Maintain_Date, @Client_Satis, @Visit_Man,
    @Matter_Advice, @ReVisit_Date, @Is_ReVisit, @Remark, @Visit_Date, @Input_Man, @Input_Date)
  commit tran
end
else if @Action = 'E'
  update aClientVisit set Client_ID = @Client_ID, Visit_Mode = @Visit_Mode,
    DriveCard_Date = @DriveCard_Date, YearChk_Date = @YearChk_Date, RoadFee_Date = @RoadFee_Date,
    SecondFix_Date = @SecondFix_Date, Insure_Date = @Insure_Date, Maintain_Date = @Maintain_Date,
    Client_Satis = @Client_Satis, Visit_Man = @Visit_Man, Matter_Advice = @Matter_Advice,
    ReVisit_Date = @ReVisit_Date, Is_ReVisit = @Is_ReVisit, Remark = @Remark, Visit_Date = @Visit_Date
   where ComUnit_ID = @ComUnit_ID and List_No = @List_No
