-- name: SettlementLock
execute procedure P_NOLOCK(?, '%1')
-- name: SettlementHeader
select NEWNO from %7('A', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)
-- name: SettlementLedgerRow
insert into %1 (%3, ComUnit_ID, %2) values (%4, ?, (select coalesce(max(%2), 0) + 1 from %1 where ComUnit_ID = ?))
-- name: SettlementConsume
execute block (U varchar(15) = ?, P varchar(80) = ?, T integer = ?, C double precision = ?)
as
declare variable Id integer;
declare variable Odd double precision;
begin
  for select %2, %3 - coalesce(%4, 0) from %1
       where ComUnit_ID = :U and %5 = '-1' and %6 = :T and %7 = :P and %3 > coalesce(%4, 0)
       order by %2 into :Id, :Odd do
  begin
    if (C <= 0.000001) then leave;
    if (C <= Odd) then
    begin
      update %1 set %4 = coalesce(%4, 0) + :C where ComUnit_ID = :U and %2 = :Id;
      C = 0;
    end
    else
    begin
      update %1 set %4 = coalesce(%4, 0) + :Odd where ComUnit_ID = :U and %2 = :Id;
      C = C - Odd;
    end
  end
  if (C > 0.000001) then exception E_SETTLE_SHORT;
end
-- name: SettlementGiveBack
execute block (U varchar(15) = ?, P varchar(80) = ?, T integer = ?, C double precision = ?)
as
declare variable Id integer;
declare variable Used double precision;
begin
  for select %2, coalesce(%4, 0) from %1
       where ComUnit_ID = :U and %5 = '-1' and %6 = :T and %7 = :P and coalesce(%4, 0) > 0
       order by %2 desc into :Id, :Used do
  begin
    if (C <= 0.000001) then leave;
    if (C <= Used) then
    begin
      update %1 set %4 = %4 - :C where ComUnit_ID = :U and %2 = :Id;
      C = 0;
    end
    else
    begin
      update %1 set %4 = 0 where ComUnit_ID = :U and %2 = :Id;
      C = C - Used;
    end
  end
end
-- name: ExpenseNewRow
execute procedure P_ASUPPLIERPAY('A', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '-1', 0, '', -1)
-- name: LedgerLender
execute block (U varchar(15) = ?, N varchar(60) = ?, A varchar(10) = ?, D timestamp = ?, S varchar(12) = ?,
               M varchar(10) = ?)
as
begin
  /* The suppliers' numbering lock first: a second save waits here and then finds this lender. */
  execute procedure P_NOLOCK(:U, 'SUPPLY');
  if (not exists(select 1 from cSupplierCom where ComUnit_ID = :U and SupplierCom_Name = :N)) then
    execute procedure P_CSUPPLIERCOM('A', :U, '', :N, 0, :A,
      '', '', '', '', '', '', '', '', '', '', '', '',
      0, '', '', null, '', :M, :D, '', 0, '03', '', '',
      '0', '0', :S, null, null, null, '', null);
end
-- name: LedgerBorrower
execute block (U varchar(15) = ?, N varchar(80) = ?, A varchar(20) = ?, D timestamp = ?, C varchar(20) = ?,
               M varchar(20) = ?)
as
declare variable NewNo varchar(12);
begin
  execute procedure P_NOLOCK(:U, 'CLIENT');
  if (not exists(select 1 from aClient where ComUnit_ID = :U and Client_Name = :N)) then
    select CUR_NO from P_aClient('A', :U, '03', '', :N,
      '', '', '', '', '', '', '', '男', null, '', :C,
      '0', null, null, '0', '0', '0', '0', '0', '0',
      :D, :M, :A, '', '', '', '', 0, '', '', '', '', null, 0, 0, 0, '',
      0, '', '', '', '0', '', '', '', '', '', 3, null, null, '', null, '阳历',
      '', '', '', '', '', '')
    into :NewNo;
end
