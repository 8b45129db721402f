-- name: SalesOutLine [one dialect]
select CUR_NO from P_AOUTMEMO_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
-- name: SalesOutFirstLine [one dialect]
select CUR_NO from P_AOUTMEMO_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
-- name: SalesOutInvoicedLine [one dialect]
select CUR_NO from P_AOUTMEMO_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)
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
-- name: CardTopUp
execute procedure P_aCardInAmt(0, ?, ?, ?, ?, ?, ?, ?)
-- name: ClientVisitSave
execute procedure P_aClientVisit(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
-- name: ClientSaleSummary [one dialect]
execute block (U varchar(15) = ?, D1 timestamp = ?, D2 timestamp = ?%1)
returns (ClientType_Name varchar(20), Client_Property varchar(100), Client_ID2 varchar(12), Client_Name varchar(80),
         Co_Seller varchar(20), OShould_Amt double precision)
as
declare T1 varchar(5);
declare T2 varchar(5);
declare P2 varchar(100);
declare N2 varchar(80);
declare C integer;
declare CT integer;
declare CP integer;
declare CN integer;
begin
  -- The period's lines by customer and seller in the order of their index (no sort of the lines);
  -- a pair whose lines agree on type, property and name is one row.
  for select a.Client_ID2, a.Co_Seller, min(a.ClientType_ID), max(a.ClientType_ID), min(a.Client_Property),
             max(a.Client_Property), min(a.Client_Name), max(a.Client_Name), count(*), count(a.ClientType_ID),
             count(a.Client_Property), count(a.Client_Name), sum(a.PerOut_Num*a.Out_UnitPrice)
        from aOutMemo a
       where a.ComUnit_ID = :U and a.PerOut_Date between :D1 and :D2%2
       group by a.ComUnit_ID, a.Client_ID2, a.Co_Seller
        plan (a order IDX_AOUTMEMO_CLIENTSELLER index (IDX_AOUTMEMO2))
        into :Client_ID2, :Co_Seller, :T1, :T2, :Client_Property, :P2, :Client_Name, :N2, :C, :CT, :CP, :CN,
             :OShould_Amt do
  begin
    if ((CT = 0 or (CT = C and T1 = T2)) and (CP = 0 or (CP = C and Client_Property = P2))
        and (CN = 0 or (CN = C and Client_Name = N2))) then
    begin
      if (OShould_Amt <> 0) then
      begin
        ClientType_Name = null;
        select ClientType_Name from cClientType where ClientType_ID = :T1 into :ClientType_Name;
        suspend;
      end
    end
    else
      -- A customer renamed or moved within the period: that pair's lines by type name, property
      -- and name.
      for select ct.ClientType_Name, a.Client_Property, a.Client_Name, sum(a.PerOut_Num*a.Out_UnitPrice)
            from aOutMemo a left join cClientType ct on ct.ClientType_ID = a.ClientType_ID
           where a.ComUnit_ID = :U and a.PerOut_Date between :D1 and :D2%2
             and a.Client_ID2 is not distinct from :Client_ID2 and a.Co_Seller is not distinct from :Co_Seller
           group by ct.ClientType_Name, a.Client_Property, a.Client_Name
          having sum(a.PerOut_Num*a.Out_UnitPrice) <> 0
            into :ClientType_Name, :Client_Property, :Client_Name, :OShould_Amt do
        suspend;
  end
end
