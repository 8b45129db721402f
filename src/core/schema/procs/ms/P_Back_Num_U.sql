CREATE PROCEDURE dbo.P_Back_Num_U @ComUnit_ID varchar(15), @Material_ID varchar(15),
  @StorePos_ID int, @Batch_No varchar(15), @Rid_Num float
as
declare @Rest float, @Part float, @Lot int, @LotInWare varchar(15), @Remain float
set nocount on
set @Batch_No = isnull(@Batch_No, '')
if @Rid_Num > 0
begin
  set @Rest = @Rid_Num
  /* The named batch first, then any lot that still holds stock. */
  if @Batch_No <> ''
  begin
    declare cBatch cursor local static for
      select List_No, InWare_No, isnull(In_Num, 0) - isnull(Out_Num, 0) - isnull(Back_Num, 0) from aAuditor
       where ComUnit_ID = @ComUnit_ID and Material_ID = @Material_ID and StorePos_ID = @StorePos_ID
         and Batch_No = @Batch_No and isnull(In_Num, 0) - isnull(Back_Num, 0) > isnull(Out_Num, 0)
       order by In_Date, List_No
    open cBatch
    fetch next from cBatch into @Lot, @LotInWare, @Remain
    while @@fetch_status = 0 and @Rest > 0
    begin
      set @Part = case when @Remain < @Rest then @Remain else @Rest end
      update aAuditor set Back_Num = isnull(Back_Num, 0) + @Part
       where ComUnit_ID = @ComUnit_ID and List_No = @Lot and InWare_No = @LotInWare
         and Material_ID = @Material_ID and Batch_No = @Batch_No
      set @Rest = @Rest - @Part
      fetch next from cBatch into @Lot, @LotInWare, @Remain
    end
    close cBatch
    deallocate cBatch
  end
  if @Rest > 0
  begin
    declare cAny cursor local static for
      select List_No, InWare_No, isnull(In_Num, 0) - isnull(Out_Num, 0) - isnull(Back_Num, 0) from aAuditor
       where ComUnit_ID = @ComUnit_ID and Material_ID = @Material_ID and StorePos_ID = @StorePos_ID
         and isnull(In_Num, 0) - isnull(Back_Num, 0) > isnull(Out_Num, 0)
       order by In_Date, List_No
    open cAny
    fetch next from cAny into @Lot, @LotInWare, @Remain
    while @@fetch_status = 0 and @Rest > 0
    begin
      set @Part = case when @Remain < @Rest then @Remain else @Rest end
      update aAuditor set Back_Num = isnull(Back_Num, 0) + @Part
       where ComUnit_ID = @ComUnit_ID and List_No = @Lot and InWare_No = @LotInWare
         and Material_ID = @Material_ID
      set @Rest = @Rest - @Part
      fetch next from cAny into @Lot, @LotInWare, @Remain
    end
    close cAny
    deallocate cAny
  end
end
else if @Rid_Num < 0
begin
  /* Undo a return: newest lots give back first. */
  set @Rest = -@Rid_Num
  if @Batch_No <> ''
  begin
    declare cBackBatch cursor local static for
      select List_No, InWare_No, Back_Num from aAuditor
       where ComUnit_ID = @ComUnit_ID and Material_ID = @Material_ID and StorePos_ID = @StorePos_ID
         and Batch_No = @Batch_No and Back_Num > 0
       order by List_No desc
    open cBackBatch
    fetch next from cBackBatch into @Lot, @LotInWare, @Remain
    while @@fetch_status = 0 and @Rest > 0
    begin
      set @Part = case when @Remain < @Rest then @Remain else @Rest end
      update aAuditor set Back_Num = Back_Num - @Part
       where ComUnit_ID = @ComUnit_ID and List_No = @Lot and InWare_No = @LotInWare
         and Material_ID = @Material_ID and Batch_No = @Batch_No
      set @Rest = @Rest - @Part
      fetch next from cBackBatch into @Lot, @LotInWare, @Remain
    end
    close cBackBatch
    deallocate cBackBatch
  end
  if @Rest > 0
  begin
    declare cBackAny cursor local static for
      select List_No, InWare_No, Back_Num from aAuditor
       where ComUnit_ID = @ComUnit_ID and Material_ID = @Material_ID and StorePos_ID = @StorePos_ID
         and Back_Num > 0
       order by List_No desc
    open cBackAny
    fetch next from cBackAny into @Lot, @LotInWare, @Remain
    while @@fetch_status = 0 and @Rest > 0
    begin
      set @Part = case when @Remain < @Rest then @Remain else @Rest end
      update aAuditor set Back_Num = Back_Num - @Part
       where ComUnit_ID = @ComUnit_ID and List_No = @Lot and InWare_No = @LotInWare
         and Material_ID = @Material_ID
      set @Rest = @Rest - @Part
      fetch next from cBackAny into @Lot, @LotInWare, @Remain
    end
    close cBackAny
    deallocate cBackAny
  end
end
