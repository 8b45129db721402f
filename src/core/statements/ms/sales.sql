-- name: SalesOutChangeNumber
 declare @NewNo varchar(15) select @NewNo=? select @NewNo 
-- name: SalesOutDelete
 exec P_aOutMemo_D ?,?,?,?,? 
-- name: SalesOutFillFromIntegral
 update aOutMemo set %1=(select top 1 %1 from aIntegral h where h.ScoreOutBase_No = aOutMemo.OutBase_No and aOutMemo.ComUnit_ID=h.ComUnit_ID%2) where %1 is NULL and ComUnit_ID=? 
-- name: BillOutDate
case when %1 = '' then null else %1 end
