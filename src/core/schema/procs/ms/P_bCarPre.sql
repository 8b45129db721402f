CREATE PROCEDURE dbo.P_bCarPre @Action char(1), @ComUnit_ID varchar(15), @CarPre_No varchar(15),
  @CarPre_Date datetime, @Client_ID varchar(12), @Buy_Name varchar(80), @BuyName_Abbr varchar(10),
  @PrePay_Amt float, @Pre_Num float, @UnitPrice float, @Car_Type varchar(20), @Car_Status varchar(10),
  @Plate_Name varchar(20), @Plate_Fee float, @All_Amt float, @Tel varchar(20), @IDNo varchar(18),
  @Pick_Date datetime, @Addr varchar(100), @Content varchar(100), @Statement varchar(200),
  @BuySign_Name varchar(80), @BuySign_Date datetime, @Com_Name varchar(80), @ComSign_Date datetime,
  @Input_Man varchar(20), @Input_Date datetime
as
declare @Stem varchar(10), @Last varchar(20), @N int
declare @Got table (GetOrder_ID int)
set nocount on
begin tran
if @Action = 'A'
begin
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'CARPRE'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'CARPRE', 1)
  set @Stem = substring(convert(char(10), @CarPre_Date, 21), 3, 2) + substring(convert(char(10), @CarPre_Date, 21), 6, 2) + '-'
  select @Last = max(right(CarPre_No, 3)) from bCarPre
   where ComUnit_ID = @ComUnit_ID and CarPre_No like @Stem + '%' and len(CarPre_No) = 8
  set @N = isnull(convert(int, @Last), 0) + 1
  set @CarPre_No = @Stem + replicate('0', 3 - len(convert(varchar(10), @N))) + convert(varchar(10), @N)
  insert into bCarPre (ComUnit_ID, CarPre_No, CarPre_Date, Buy_Name, PrePay_Amt, Pre_Num, UnitPrice, Car_Type,
    Car_Status, Plate_Name, Plate_Fee, All_Amt, Tel, IDNo, Pick_Date, Addr, Content, Statement, BuySign_Name,
    BuySign_Date, Com_Name, ComSign_Date, Input_Man, Input_Date)
  values (@ComUnit_ID, @CarPre_No, @CarPre_Date, @Buy_Name, @PrePay_Amt, @Pre_Num, @UnitPrice, @Car_Type,
    @Car_Status, @Plate_Name, @Plate_Fee, @All_Amt, @Tel, @IDNo, @Pick_Date, @Addr, @Content, @Statement,
    @BuySign_Name, @BuySign_Date, @Com_Name, @ComSign_Date, @Input_Man, @Input_Date)
  /* The whole amount is owed and already received. */
  insert into @Got exec dbo.P_aShouldGet 'A', @ComUnit_ID, -1, @Client_ID, '', @CarPre_Date, @All_Amt,
    N'车辆订购', 1, @All_Amt, @Input_Man, @Input_Man, @Input_Date, @CarPre_No, 0, 'N', -1, @Input_Man
end
else if @Action = 'E'
begin
  update bCarPre set CarPre_Date = @CarPre_Date, Buy_Name = @Buy_Name, PrePay_Amt = @PrePay_Amt,
    Pre_Num = @Pre_Num, UnitPrice = @UnitPrice, Car_Type = @Car_Type, Car_Status = @Car_Status,
    Plate_Name = @Plate_Name, Plate_Fee = @Plate_Fee, All_Amt = @All_Amt, Tel = @Tel, IDNo = @IDNo,
    Pick_Date = @Pick_Date, Addr = @Addr, Content = @Content, Statement = @Statement,
    BuySign_Name = @BuySign_Name, BuySign_Date = @BuySign_Date, Com_Name = @Com_Name,
    ComSign_Date = @ComSign_Date, Input_Man = @Input_Man, Input_Date = @Input_Date
   where ComUnit_ID = @ComUnit_ID and CarPre_No = @CarPre_No
  update aShouldGet set sGet_Date = @CarPre_Date, sGet_Amt = @All_Amt, sReal_Amt = @All_Amt,
    Get_ComName = @Client_ID, Cs_Seller = @Input_Man
   where ComUnit_ID = @ComUnit_ID and OutListNo = @CarPre_No
end
else if @Action = 'D'
begin
  delete from bCarPre where ComUnit_ID = @ComUnit_ID and CarPre_No = @CarPre_No
  delete from aShouldGet where ComUnit_ID = @ComUnit_ID and OutListNo = @CarPre_No
end
commit tran
select @CarPre_No as CarPre_No
