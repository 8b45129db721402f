CREATE PROCEDURE dbo.P_aCardInAmt @ListNo int, @ComUnit_ID varchar(15), @Leaguer_Card varchar(20),
  @ThisAdd_Amt float, @Card_Agio float, @Input_Date datetime, @Input_Man varchar(20),
  @Remark varchar(80)
as
set nocount on
begin tran
/* Top-ups are numbered over the whole table, not per unit, under the numbering lock: a second
   top-up waits here before it reads the largest number. */
update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = '' and Doc_Kind = 'CARDINAMT'
if @@rowcount = 0
  insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('', 'CARDINAMT', 1)
/* Only the card's one enabled holder is credited; any other count refuses the whole top-up. */
update aClient set CardAdd_Amt = isnull(CardAdd_Amt, 0) + isnull(@ThisAdd_Amt, 0),
       CardRemain_Amt = isnull(CardRemain_Amt, 0) + isnull(@ThisAdd_Amt, 0)
 where ComUnit_ID = @ComUnit_ID and Leaguer_Card = @Leaguer_Card and Card_Status = 'Y'
if @@rowcount <> 1
begin
  rollback tran
  raiserror('会员卡号必须有且只有一个启用的客户', 16, 1)
  return
end
select @ListNo = isnull(max(ListNo), 0) + 1 from aCardInAmt
insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man, Remark)
values (@ListNo, @ComUnit_ID, @Leaguer_Card, isnull(@ThisAdd_Amt, 0), @Card_Agio, @Input_Date, @Input_Man, @Remark)
commit tran
