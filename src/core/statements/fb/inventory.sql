-- name: ChkLineInsertNew
insert into aCheck (ComUnit_ID, List_No, Chk_No, Chk_Date, StorePos_ID, Chk_Man, Input_Man, Input_Date, Remark,
  Row_No, Material_ID, Remain_Num, Chk_Num, Row_Remark, Batch_No, Valid_Date)
values (?, coalesce((select first 1 List_No from aCheck where ComUnit_ID=? order by ComUnit_ID desc, List_No desc), 0) + 1,
  ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
-- name: ChkLineInsertMore
insert into aCheck (ComUnit_ID, List_No, Chk_No, Chk_Date, StorePos_ID, Chk_Man, Input_Man, Input_Date, Remark,
  Row_No, Material_ID, Remain_Num, Chk_Num, Row_Remark, Batch_No, Valid_Date)
values (?, coalesce((select first 1 List_No from aCheck where ComUnit_ID=? order by ComUnit_ID desc, List_No desc), 0) + 1,
  ?, ?, ?, ?, ?, ?, ?,
  coalesce((select max(Row_No) from aCheck where ComUnit_ID=? and Chk_No=?), 0) + 1,
  ?, ?, ?, ?, ?, ?)
-- name: ChkNumberLock
execute procedure P_NOLOCK(?, 'CHK')
