CREATE PROCEDURE dbo.P_aAuditor_D @Type char(1), @ComUnit_ID varchar(15), @List_No int,
  @InWare_No varchar(15)
as
declare @Paid float, @Total float, @First int
set nocount on
begin tran
if @Type = 'L'
begin
  select @Paid = isnull(In_Num * Unit_Price, 0) from aAuditor
   where ComUnit_ID = @ComUnit_ID and List_No = @List_No and InWare_No = @InWare_No
  set @Paid = isnull(@Paid, 0)
  if exists (select * from sPaEx where Para_ID = 'AccDefAmt' and Para_Name = 'Y')
    set @Paid = 0
  delete from aAuditor where ComUnit_ID = @ComUnit_ID and List_No = @List_No and InWare_No = @InWare_No
  if not exists (select * from aAuditor where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No)
    /* The last line went: the document's payable goes with it. */
    delete from aSupplierPay where ComUnit_ID = @ComUnit_ID and InListNo = @InWare_No
  else
  begin
    /* The line that carries the totals went: the next line takes its place. */
    if exists (select * from aAuditor where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No)
       and not exists (select * from aAuditor where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No
                        and aOrder_ID = 1)
    begin
      select @First = min(aOrder_ID) from aAuditor where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No
      update aAuditor set aOrder_ID = 1
       where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No and aOrder_ID = @First
    end
    select @Total = isnull(sum(In_Num * Unit_Price), 0) from aAuditor
     where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No
    update aAuditor set Should_Amt = @Total, Real_Amt = isnull(Real_Amt, 0) - @Paid
     where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No and aOrder_ID = 1
    update aSupplierPay set sPay_Amt = @Total, pReal_Amt = isnull(pReal_Amt, 0) - @Paid
     where ComUnit_ID = @ComUnit_ID and InListNo = @InWare_No
    /* What was paid never goes below nothing. */
    update aAuditor set Real_Amt = 0
     where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No and aOrder_ID = 1 and Real_Amt < 0
    update aSupplierPay set pReal_Amt = 0
     where ComUnit_ID = @ComUnit_ID and InListNo = @InWare_No and pReal_Amt < 0
  end
end
else
begin
  delete from aAuditor where ComUnit_ID = @ComUnit_ID and InWare_No = @InWare_No
  delete from aSupplierPay where ComUnit_ID = @ComUnit_ID and InListNo = @InWare_No
end
commit tran
select 0
