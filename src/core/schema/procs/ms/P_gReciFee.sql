CREATE PROCEDURE dbo.P_gReciFee @Action char(1), @ComUnit_ID varchar(15), @List_No int, @Fee_No varchar(20), @RowNo int,
  @Material_ID varchar(15), @Fee_Amt float, @Remark varchar(100)
as
set nocount on
begin tran
if @Action = 'A'
begin
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'RECIFEE'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'RECIFEE', 1)
  select @List_No = isnull(max(List_No), 0) + 1 from gReciFee where ComUnit_ID = @ComUnit_ID
  insert into gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt, Remark)
  values (@ComUnit_ID, @List_No, @Fee_No, @RowNo, @Material_ID, @Fee_Amt, @Remark)
end
else if @Action = 'E'
  update gReciFee set RowNo = @RowNo, Material_ID = @Material_ID, Fee_Amt = @Fee_Amt, Remark = @Remark
   where ComUnit_ID = @ComUnit_ID and List_No = @List_No
commit tran
select @Fee_No as Fee_No
