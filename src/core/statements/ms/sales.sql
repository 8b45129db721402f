-- name: SalesOutChangeNumber
 declare @NewNo varchar(15) select @NewNo=? select @NewNo 
-- name: SalesOutDelete
 exec P_aOutMemo_D ?,?,?,?,? 
-- name: SalesOutFillFromIntegral
 update aOutMemo set %1=(select top 1 %1 from aIntegral h where h.ScoreOutBase_No = aOutMemo.OutBase_No and aOutMemo.ComUnit_ID=h.ComUnit_ID%2) where %1 is NULL and ComUnit_ID=? 
-- name: BillOutDate
case when %1 = '' then null else %1 end
-- name: SalesOutInvoiceRows [one dialect]
 insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,Material_ID,InVoice_Date,InVoice_Num,Remark,InVoice_Man,Sale_InVoiceNo,Back_AmtDates,InVoice_Type)
 select U,Order_ID,R,N,G,D,
   case when Later=0 then Q-(case when Q*PerOut_Num>0 then sign(Q)*(case when abs(Q)<abs(Earlier) then abs(Q) else abs(Earlier) end) else 0 end)
        when Q*PerOut_Num>0 and abs(Q)>abs(Earlier) then sign(Q)*(case when abs(PerOut_Num)<abs(Q)-abs(Earlier) then abs(PerOut_Num) else abs(Q)-abs(Earlier) end)
        else 0 end,
   RM,M,V,'',T
 from (select a.*,m.Order_ID,isnull(m.PerOut_Num,0) as PerOut_Num,
         isnull((select sum(p.PerOut_Num) from aOutMemo p where p.ComUnit_ID=a.U and p.OutBase_No=a.N and p.Material_ID=a.G and p.Order_ID<m.Order_ID
                 and not exists(select 1 from aSaleInvoice i where i.ComUnit_ID=a.U and i.Order_ID=p.Order_ID and i.OutBase_No=a.N)),0) as Earlier,
         (select count(*) from aOutMemo p where p.ComUnit_ID=a.U and p.OutBase_No=a.N and p.Material_ID=a.G and p.Order_ID>m.Order_ID
                 and not exists(select 1 from aSaleInvoice i where i.ComUnit_ID=a.U and i.Order_ID=p.Order_ID and i.OutBase_No=a.N)) as Later
       from (select ? as U,? as N,? as G,? as Q,? as R,? as D,? as RM,? as M,? as V,? as T) a
       join aOutMemo m on m.ComUnit_ID=a.U and m.OutBase_No=a.N and m.Material_ID=a.G
       where not exists(select 1 from aSaleInvoice i where i.ComUnit_ID=a.U and i.Order_ID=m.Order_ID and i.OutBase_No=a.N)) x 
-- name: CardTopUp
 exec P_aCardInAmt 0,?,?,?,?,?,?,? 
-- name: ClientVisitSave
 exec P_aClientVisit ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?
