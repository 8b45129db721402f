-- name: BirthMonthDay
 substring(convert(varchar(10),BirthDay,21),6,5) 
-- name: ReadInSave
declare @NewNo varchar(20) select @NewNo=%1 from %2 select @NewNo
-- name: QueryTrim
 ltrim 
-- name: FixedWord
N'%1'
