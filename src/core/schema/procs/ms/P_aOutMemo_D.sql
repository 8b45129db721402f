CREATE PROCEDURE dbo.P_aOutMemo_D @BusKind char(1), @Type char(1), @ComUnit_ID varchar(15),
  @Order_ID int, @OutBase_No varchar(15)
as
declare @NeedAudit varchar(20), @AccDef varchar(20), @Qty float, @Lot int, @LotInWare varchar(15),
        @State char(1), @Value float, @Share float, @Total float, @First int, @AmtMode int,
        @Client varchar(12), @Received float, @Fix varchar(15), @Pact varchar(15), @Hold varchar(15),
        @Goods varchar(15), @Row int, @Cleared float, @Holder int
set nocount on
select @NeedAudit = isnull(max(case when Para_ID = 'NeedAudit' then Para_Name end), ''),
       @AccDef = isnull(max(case when Para_ID = 'AccDefAmt' then Para_Name end), '')
  from sPaEx where Para_ID in ('NeedAudit', 'AccDefAmt')
begin tran
if @Type = 'L'
begin
  select @Qty = PerOut_Num, @Lot = OutList_No, @LotInWare = OutInWare_No, @State = Audit_State,
         @Value = isnull(PerOut_Num * Out_UnitPrice, 0), @Pact = ltrim(rtrim(isnull(Pact_No, ''))),
         @Hold = ltrim(rtrim(isnull(Hold_No, ''))), @Goods = Material_ID, @Fix = ltrim(rtrim(isnull(Fix_No, ''))),
         @Row = RowNo, @Client = Client_ID2,
         @Cleared = isnull(Balance_Integral, 0) - (isnull(Individual_Integral, 0) + isnull(Product_AddCent, 0)
           + isnull(Enlist_AddCent, 0) + isnull(Halve_Enjoyment, 0) + isnull(Other_AddCent, 0)
           - isnull(Integral_Consume, 0))
    from aOutMemo where ComUnit_ID = @ComUnit_ID and Order_ID = @Order_ID and OutBase_No = @OutBase_No
  /* Only the first line carries the document's points and a clearing stored on them. */
  if isnull(@Row, 0) <> 1
    set @Cleared = 0
  /* An unaudited line never took stock while sales wait for their audit. */
  if @NeedAudit = 'Y' and isnull(@State, '') <> 'V'
    set @Qty = 0
  set @Share = case when @AccDef = 'Y' then 0 else isnull(@Value, 0) end
  update aAuditor set Out_Num = isnull(Out_Num, 0) - isnull(@Qty, 0)
   where ComUnit_ID = @ComUnit_ID and List_No = @Lot and InWare_No = @LotInWare
  delete from aOutMemo where ComUnit_ID = @ComUnit_ID and Order_ID = @Order_ID and OutBase_No = @OutBase_No
  /* What the line delivered goes back to its contract or reservation, whose state follows. */
  if @Pact <> '' and isnull(@Qty, 0) <> 0
  begin
    update aPact set Deliver_Num = isnull(Deliver_Num, 0) - @Qty
     where ComUnit_ID = @ComUnit_ID and Pact_No = @Pact and Material_ID = @Goods
    update aPact set Pact_State =
           case when not exists (select * from aPact where ComUnit_ID = @ComUnit_ID and Pact_No = @Pact
                                  and isnull(Deliver_Num, 0) <> 0) then 'N'
                when exists (select * from aPact where ComUnit_ID = @ComUnit_ID and Pact_No = @Pact
                              and isnull(Deliver_Num, 0) < isnull(Pact_Num, 0)) then 'G'
                when exists (select * from aPact where ComUnit_ID = @ComUnit_ID and Pact_No = @Pact
                              and isnull(Deliver_Num, 0) > isnull(Pact_Num, 0)) then 'L'
                else 'E' end
     where ComUnit_ID = @ComUnit_ID and Pact_No = @Pact
  end
  if @Hold <> '' and isnull(@Qty, 0) <> 0
  begin
    update aHold set OutH_Num = isnull(OutH_Num, 0) - @Qty
     where ComUnit_ID = @ComUnit_ID and Hold_No = @Hold and Material_ID = @Goods
    update aHold set Hold_State =
           case when not exists (select * from aHold where ComUnit_ID = @ComUnit_ID and Hold_No = @Hold
                                  and isnull(OutH_Num, 0) <> 0) then 'N'
                when exists (select * from aHold where ComUnit_ID = @ComUnit_ID and Hold_No = @Hold
                              and isnull(OutH_Num, 0) < isnull(Hold_Num, 0)) then 'G'
                when exists (select * from aHold where ComUnit_ID = @ComUnit_ID and Hold_No = @Hold
                              and isnull(OutH_Num, 0) > isnull(Hold_Num, 0)) then 'L'
                else 'E' end
     where ComUnit_ID = @ComUnit_ID and Hold_No = @Hold
  end
  if not exists (select * from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No)
  begin
    /* The last line went: the document and its receivable go with it, its repair order is open again. */
    delete from aShouldGet where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No
    if @BusKind = '4' and @Fix <> ''
      update bCarFix set CurState = 'I' where ComUnit_ID = @ComUnit_ID and Fix_No = @Fix
  end
  else
  begin
    if not exists (select * from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
                    and RowNo = 1)
    begin
      select @First = min(RowNo) from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
      update aOutMemo set RowNo = 1
       where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No and RowNo = @First
    end
    select @Total = isnull(sum(PerOut_Num * Out_UnitPrice), 0) from aOutMemo
     where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
    update aOutMemo set OShould_Amt = @Total, OReal_Amt = isnull(OReal_Amt, 0) - @Share
     where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No and RowNo = 1
    update aShouldGet set sGet_Amt = @Total, sReal_Amt = isnull(sReal_Amt, 0) - @Share
     where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No
    update aOutMemo set OReal_Amt = 0
     where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No and OReal_Amt < 0
    update aShouldGet set sReal_Amt = 0
     where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No and sReal_Amt < 0
  end
end
else
begin
  update a set Out_Num = isnull(a.Out_Num, 0) - g.Qty
    from aAuditor a join
         (select OutList_No, OutInWare_No,
                 sum(case when @NeedAudit = 'Y' and isnull(Audit_State, '') <> 'V' then 0
                          else isnull(PerOut_Num, 0) end) as Qty
            from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
           group by OutList_No, OutInWare_No) g
      on a.List_No = g.OutList_No and a.InWare_No = g.OutInWare_No
   where a.ComUnit_ID = @ComUnit_ID
  /* As for one line: what the document delivered goes back to its contracts and reservations. */
  update p set Deliver_Num = isnull(p.Deliver_Num, 0) - g.Qty
    from aPact p join
         (select ltrim(rtrim(Pact_No)) as Paper, Material_ID,
                 sum(case when @NeedAudit = 'Y' and isnull(Audit_State, '') <> 'V' then 0
                          else isnull(PerOut_Num, 0) end) as Qty
            from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
             and ltrim(rtrim(isnull(Pact_No, ''))) <> ''
           group by ltrim(rtrim(Pact_No)), Material_ID) g
      on p.Pact_No = g.Paper and p.Material_ID = g.Material_ID
   where p.ComUnit_ID = @ComUnit_ID
  update aPact set Pact_State =
         case when not exists (select * from aPact x where x.ComUnit_ID = aPact.ComUnit_ID and x.Pact_No = aPact.Pact_No
                                and isnull(x.Deliver_Num, 0) <> 0) then 'N'
              when exists (select * from aPact x where x.ComUnit_ID = aPact.ComUnit_ID and x.Pact_No = aPact.Pact_No
                            and isnull(x.Deliver_Num, 0) < isnull(x.Pact_Num, 0)) then 'G'
              when exists (select * from aPact x where x.ComUnit_ID = aPact.ComUnit_ID and x.Pact_No = aPact.Pact_No
                            and isnull(x.Deliver_Num, 0) > isnull(x.Pact_Num, 0)) then 'L'
              else 'E' end
   where ComUnit_ID = @ComUnit_ID
     and Pact_No in (select ltrim(rtrim(Pact_No)) from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No)
  update h set OutH_Num = isnull(h.OutH_Num, 0) - g.Qty
    from aHold h join
         (select ltrim(rtrim(Hold_No)) as Paper, Material_ID,
                 sum(case when @NeedAudit = 'Y' and isnull(Audit_State, '') <> 'V' then 0
                          else isnull(PerOut_Num, 0) end) as Qty
            from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
             and ltrim(rtrim(isnull(Hold_No, ''))) <> ''
           group by ltrim(rtrim(Hold_No)), Material_ID) g
      on h.Hold_No = g.Paper and h.Material_ID = g.Material_ID
   where h.ComUnit_ID = @ComUnit_ID
  update aHold set Hold_State =
         case when not exists (select * from aHold x where x.ComUnit_ID = aHold.ComUnit_ID and x.Hold_No = aHold.Hold_No
                                and isnull(x.OutH_Num, 0) <> 0) then 'N'
              when exists (select * from aHold x where x.ComUnit_ID = aHold.ComUnit_ID and x.Hold_No = aHold.Hold_No
                            and isnull(x.OutH_Num, 0) < isnull(x.Hold_Num, 0)) then 'G'
              when exists (select * from aHold x where x.ComUnit_ID = aHold.ComUnit_ID and x.Hold_No = aHold.Hold_No
                            and isnull(x.OutH_Num, 0) > isnull(x.Hold_Num, 0)) then 'L'
              else 'E' end
   where ComUnit_ID = @ComUnit_ID
     and Hold_No in (select ltrim(rtrim(Hold_No)) from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No)
  select @AmtMode = AmtMode_ID, @Client = Client_ID2, @Received = OReal_Amt, @Fix = Fix_No,
         @Cleared = isnull(Balance_Integral, 0) - (isnull(Individual_Integral, 0) + isnull(Product_AddCent, 0)
           + isnull(Enlist_AddCent, 0) + isnull(Halve_Enjoyment, 0) + isnull(Other_AddCent, 0)
           - isnull(Integral_Consume, 0))
    from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No and RowNo = 1
  /* Paid by stored-value card: the card gets the money back. */
  if @AmtMode = -1
    update aClient set CardRemain_Amt = isnull(CardRemain_Amt, 0) + isnull(@Received, 0)
     where ComUnit_ID = @ComUnit_ID and Client_ID = @Client
  if @BusKind = '4' and isnull(@Fix, '') <> ''
    update bCarFix set CurState = 'I' where ComUnit_ID = @ComUnit_ID and Fix_No = @Fix
  delete from aOutMemo where ComUnit_ID = @ComUnit_ID and OutBase_No = @OutBase_No
  delete from aShouldGet where ComUnit_ID = @ComUnit_ID and OutListNo = @OutBase_No
end
/* A points clearing stored on a deleted header goes to the client's latest remaining one, so that
   the cleared points do not come back. */
if isnull(@Cleared, 0) <> 0 and isnull(@Client, '') <> ''
begin
  select top 1 @Holder = Order_ID from aOutMemo
   where ComUnit_ID = @ComUnit_ID and Client_ID2 = @Client and RowNo = 1
   order by Order_ID desc
  if @Holder is not null
    update aOutMemo set Balance_Integral = isnull(Balance_Integral, 0) + @Cleared
     where ComUnit_ID = @ComUnit_ID and Client_ID2 = @Client and Order_ID = @Holder and RowNo = 1
end
commit tran
select 0
