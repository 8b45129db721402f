CREATE PROCEDURE dbo.P_aCardInAmt @ListNo int, @ComUnit_ID varchar(15), @Leaguer_Card varchar(20),
  @ThisAdd_Amt float, @Card_Agio float, @Input_Date datetime, @Input_Man varchar(20),
  @Remark varchar(80)
as
set nocount on
begin tran
/* Top-ups are numbered over the whole table, not per unit. */
select @ListNo = isnull(max(ListNo), 0) + 1 from aCardInAmt with (updlock)
insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man, Remark)
values (@ListNo, @ComUnit_ID, @Leaguer_Card, @ThisAdd_Amt, @Card_Agio, @Input_Date, @Input_Man, @Remark)
update aClient set CardAdd_Amt = isnull(CardAdd_Amt, 0) + @ThisAdd_Amt,
       CardRemain_Amt = isnull(CardRemain_Amt, 0) + @ThisAdd_Amt
 where ComUnit_ID = @ComUnit_ID and Leaguer_Card = @Leaguer_Card
commit tran
