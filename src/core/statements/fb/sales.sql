-- name: SalesOutLine [one dialect]
select CUR_NO from P_AOUTMEMO_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
-- name: SalesOutSum [one dialect]
execute procedure P_AOUTMEMO_SUM(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
-- name: SalesOutChangeGrowth [one dialect]
select CUR_NO from P_AOUTMEMO_E(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
-- name: SalesOutStoredGoods [one dialect]
select cast(list(distinct trim(Material_ID), ',') as varchar(8000)) from aOutMemo where ComUnit_ID=? and OutBase_No=?
-- name: SalesOutChangeNumber
select cast(? as varchar(15)) from rdb$database
-- name: SalesOutDelete
 EXECUTE PROCEDURE P_aOutMemo_D(?,?,?,?,?) 
-- name: SalesOutFillFromIntegral
 update aOutMemo set %1=(select first 1 %1 from aIntegral h where h.ScoreOutBase_No = aOutMemo.OutBase_No and aOutMemo.ComUnit_ID=h.ComUnit_ID%2) where %1 is NULL and ComUnit_ID=? 
-- name: BillOutDate
case when %1 = '1900-01-01' then null else %1 end
-- name: SalesOutInvoiceRows
execute block (U varchar(15) = ?, N varchar(15) = ?, G varchar(15) = ?, Q double precision = ?, R integer = ?,
               D varchar(30) = ?, RM varchar(100) = ?, M varchar(20) = ?, V varchar(30) = ?, T varchar(20) = ?)
as
declare O integer;
declare P double precision;
declare Part double precision;
declare LastO integer;
begin
  -- The rows of the line: those of its goods without an invoice row yet ("+ 0": the order is
  -- not read through the unit-wide key index).
  for select m.Order_ID, coalesce(m.PerOut_Num, 0) from aOutMemo m
       where m.ComUnit_ID = :U and m.OutBase_No = :N and m.Material_ID = :G
         and not exists (select 1 from aSaleInvoice i
                          where i.ComUnit_ID = :U and i.Order_ID = m.Order_ID and i.OutBase_No = :N)
       order by m.Order_ID + 0
       into :O, :P do
  begin
    Part = 0;
    if (Q * P > 0) then
      Part = iif(abs(Q) >= abs(P) - 0.0000001, P, Q);
    insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Date, InVoice_Num,
                              Remark, InVoice_Man, Sale_InVoiceNo, Back_AmtDates, InVoice_Type)
      values (:U, :O, :R, :N, :G, :D, :Part, :RM, :M, :V, '', :T);
    Q = Q - Part;
    LastO = O;
  end
  -- What no row took (more than the line, or of the other sign) stays on the last row.
  if (LastO is not null and abs(Q) > 0.0000001) then
    update aSaleInvoice set InVoice_Num = InVoice_Num + :Q
     where ComUnit_ID = :U and Order_ID = :LastO and RowNo = :R and OutBase_No = :N;
end
-- name: CardTopUp
execute procedure P_aCardInAmt(0, ?, ?, ?, ?, ?, ?, ?)
-- name: ClientVisitSave
execute procedure P_aClientVisit(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
