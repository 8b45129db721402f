-- name: WareSerial
right(Material_ID,4)
-- name: WareSerialDigits
%1 not like '%[^0-9]%'
-- name: GoodsSerialDigits
%1 not like '%[^0-9]%' and %1<>''
-- name: MateGroupInsert
insert into aMateGroup(MateGroup_Name,Material_ID,ComUnit_ID,Client_ID,Flow_Dest,Flow_Fee,Duty_Man,Mate_Num) values(?, ?, ?, ?, ?, ?, ?, ?)
-- name: PartnerNoStarts
left(%1,%2)=?
-- name: PartnerNoLength
len(%1)=?
-- name: StaffInsert
declare @List_No int select @List_No=max(Stuff_ID)+1 from aStuff with(TABLOCKX)  if (@List_No is NULL) select @List_No=1  insert into aStuff(Stuff_ID,Stuff_Name,Stuff_Abbr,Stuff_No,Duty,Tel,Stuff_Addr,Remark)  values(@List_No,?,?,?,?,?,?,?)
