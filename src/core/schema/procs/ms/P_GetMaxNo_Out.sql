CREATE PROCEDURE dbo.P_GetMaxNo_Out @ComUnit_ID varchar(15), @PerOut_Date datetime, @NewNo varchar(15) output
as
declare @Ini varchar(15), @Pre varchar(15), @Fmt varchar(15), @Sep varchar(1), @Stem varchar(20),
        @D int, @i int, @Last varchar(20), @N bigint, @Msg nvarchar(200)
set nocount on
/* The numbering lock of the unit and kind, held until the save's transaction ends: a second save
   of the kind waits here before it reads the largest number. */
update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'OUT'
if @@rowcount = 0
  insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'OUT', 1)
select @Ini = ltrim(rtrim(isnull(OutBase_Fmt, ''))) from cComUnit where ComUnit_ID = @ComUnit_ID
set @Ini = isnull(@Ini, '')
if @Ini = '' or @Ini = ';'
  select @Pre = '', @Fmt = 'YYMM00001'
else
begin
  set @i = charindex(';', @Ini)
  if @i = 0
    select @Pre = '', @Fmt = @Ini
  else
    select @Pre = left(@Ini, @i - 1), @Fmt = substring(@Ini, @i + 1, 15)
end
set @Sep = case when charindex('-', @Fmt) > 0 then '-' else '' end
if charindex('YYMMDD', @Fmt) > 0
  select @Stem = @Pre + substring(convert(char(10), @PerOut_Date, 21), 3, 2) + substring(convert(char(10), @PerOut_Date, 21), 6, 2)
                 + substring(convert(char(10), @PerOut_Date, 21), 9, 2) + @Sep, @D = 3
else
  select @Stem = @Pre + substring(convert(char(10), @PerOut_Date, 21), 3, 2) + substring(convert(char(10), @PerOut_Date, 21), 6, 2)
                 + @Sep, @D = 5
select @Last = max(right(OutBase_No, @D)) from aOutMemo
 where ComUnit_ID = @ComUnit_ID and OutBase_No like @Stem + '%' and len(OutBase_No) = len(@Stem) + @D
set @N = isnull(convert(bigint, @Last), 0) + 1
if len(convert(varchar(20), @N)) > @D
begin
  /* A serial that outgrows its width is refused, never cut or repeated. */
  set @Msg = N'出库单编号的流水号已用完（' + @Stem + N'），请更改编号格式'
  raiserror(@Msg, 16, 1)
  return
end
set @NewNo = @Stem + replicate('0', @D - len(convert(varchar(20), @N))) + convert(varchar(20), @N)
