-- name: MediCareLock
execute procedure P_NOLOCK(?, 'MEDICARE')
-- name: MediCareLineNew
insert into gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date, RowNo, StorePos_ID, Material_ID, Batch_No, Valid_Date,
  Care_Num, Face_Quali, Other_Quali, Do_Desc, Care_Man, Check_Man, Input_Date, Row_Remark, Remark)
values (?, coalesce((select first 1 ListNo from gMediCare where ComUnit_ID=? order by ComUnit_ID desc, ListNo desc), 0) + 1,
  ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
-- name: MediCareLineMore
insert into gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date, RowNo, StorePos_ID, Material_ID, Batch_No, Valid_Date,
  Care_Num, Face_Quali, Other_Quali, Do_Desc, Care_Man, Check_Man, Input_Date, Row_Remark, Remark)
values (?, coalesce((select first 1 ListNo from gMediCare where ComUnit_ID=? order by ComUnit_ID desc, ListNo desc), 0) + 1,
  ?, ?, coalesce((select max(RowNo) from gMediCare where ComUnit_ID=? and Care_No=?), 0) + 1,
  ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
