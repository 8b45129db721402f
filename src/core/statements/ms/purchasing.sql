-- name: BackNumUpdate
 exec P_Back_Num_U ?,?,?,?,? 
-- name: StockInLineDelete
 exec P_aAuditor_D 'L',?,?,? 
-- name: StockInDocumentDelete
 exec P_aAuditor_D 'A',?,0,? 
-- name: PaperGiveBack
 update %1 set InI_Num=coalesce(InI_Num,0)-(?) where ComUnit_ID=? and List_No=(select top 1 List_No from %1 where ComUnit_ID=? and %2=? and Material_ID=? order by case when StorePos_ID=? then 0 else 1 end, case when Unit_Price=? then 0 else 1 end, RowNo) 
-- name: SupplierIdContains
charindex(?, SupplierCom_ID)>0
