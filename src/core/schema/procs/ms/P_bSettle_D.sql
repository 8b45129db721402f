CREATE PROCEDURE dbo.P_bSettle_D @FType char(1), @ComUnit_ID varchar(15), @RowNo int, @OutBase_No varchar(15)
as
declare @Fix_No varchar(15), @Val float, @Total float, @Whole char(1)
set nocount on
begin tran
select top 1 @Fix_No = Fix_No from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
set @Whole = 'Y'
if @FType = 'L'
begin
  select @Val = Settle_Num * UnitPrice from bSettle
   where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No and RowNo = @RowNo
  set @Val = isnull(@Val, 0)
  delete from bSettle where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No and RowNo = @RowNo
  if exists (select * from bSettle where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No)
  begin
    set @Whole = 'N'
    select @Total = isnull(sum(Settle_Num * UnitPrice), 0) from bSettle
     where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No
    update aOutMemo set OShould_Amt = @Total, OReal_Amt = OReal_Amt - @Val
     where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No and RowNo = 1
    update aShouldGet set sGet_Amt = @Total, sReal_Amt = sReal_Amt - @Val
     where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No
    update aOutMemo set OReal_Amt = 0 where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No and OReal_Amt < 0
    update aShouldGet set sReal_Amt = 0 where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No and sReal_Amt < 0
    if not exists (select * from bSettle where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No and RowNo = 1)
      update bSettle set RowNo = 1
       where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No
         and RowNo = (select min(RowNo) from bSettle where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No)
  end
end
if @Whole = 'Y'
begin
  update bCarFix set CurState = 'O' where ComUnit_ID = @ComUnit_ID and Fix_No = @Fix_No
  update aOutMemo set OReal_Amt = 0, OShould_Amt = 0, CurState = 'O', Settle_Date = ''
   where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
  delete from aShouldGet where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No
  delete from bSettle where ComUnit_ID = @ComUnit_ID and Settle_No = @OutBase_No
end
commit tran
select 0
