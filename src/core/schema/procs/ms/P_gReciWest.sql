CREATE PROCEDURE dbo.P_gReciWest @Action char(1), @ComUnit_ID varchar(15), @List_No int, @wRecipe_No varchar(20), @RowNo int,
  @Material_ID varchar(15), @Do_Num varchar(15), @Sum_Num float, @Usage varchar(1000), @Unit_Price float,
  @Remark varchar(100), @DoNum_Unit varchar(10)
as
set nocount on
begin tran
if @Action = 'A'
begin
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'RECIWEST'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'RECIWEST', 1)
  select @List_No = isnull(max(List_No), 0) + 1 from gReciWest where ComUnit_ID = @ComUnit_ID
  insert into gReciWest (ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, Sum_Num, Usage, Unit_Price, Remark, DoNum_Unit)
  values (@ComUnit_ID, @List_No, @wRecipe_No, @RowNo, @Material_ID, @Do_Num, @Sum_Num, @Usage, @Unit_Price, @Remark, @DoNum_Unit)
end
else if @Action = 'E'
  update gReciWest set RowNo = @RowNo, Material_ID = @Material_ID, Do_Num = @Do_Num, Sum_Num = @Sum_Num,
    Usage = @Usage, Unit_Price = @Unit_Price, Remark = @Remark, DoNum_Unit = @DoNum_Unit
   where ComUnit_ID = @ComUnit_ID and List_No = @List_No
commit tran
select @wRecipe_No as wRecipe_No
