CREATE PROCEDURE dbo.P_gReciCn @Action char(1), @ComUnit_ID varchar(15), @List_No int, @Recipe_No varchar(20), @RowNo int,
  @Material_ID varchar(15), @Do_Num float, @Usage varchar(1000), @Remark varchar(100), @Unit_Price float,
  @Ji_Num int, @Unit_Num float
as
set nocount on
begin tran
if @Action = 'A'
begin
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'RECICN'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'RECICN', 1)
  select @List_No = isnull(max(List_No), 0) + 1 from gReciCn where ComUnit_ID = @ComUnit_ID
  insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Usage, Remark, Unit_Price, Ji_Num, Unit_Num)
  values (@ComUnit_ID, @List_No, @Recipe_No, @RowNo, @Material_ID, @Do_Num, @Usage, @Remark, @Unit_Price, @Ji_Num, @Unit_Num)
end
else if @Action = 'E'
  update gReciCn set RowNo = @RowNo, Material_ID = @Material_ID, Do_Num = @Do_Num, Usage = @Usage,
    Remark = @Remark, Unit_Price = @Unit_Price, Ji_Num = @Ji_Num, Unit_Num = @Unit_Num
   where ComUnit_ID = @ComUnit_ID and List_No = @List_No
commit tran
select @Recipe_No as Recipe_No
