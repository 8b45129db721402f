-- name: WareSerial
substring(Material_ID from char_length(Material_ID)-3 for 4)
-- name: WareSerialDigits
%1 similar to '[0-9]{4}'
-- name: GoodsSerialDigits
%1 similar to '[0-9]+'
-- name: MateGroupInsert
execute procedure P_AMATEGROUP(?, ?, ?, ?, ?, ?, ?, ?)
-- name: PartnerNoStarts
%1 starting with ?
-- name: PartnerNoLength
char_length(%1)=?
-- name: StaffInsert
EXECUTE PROCEDURE P_ASTUFF(?,?,?,?,?,?,?)
