-- name: BirthMonthDay
 substring(convert(varchar(10),BirthDay,21),6,5) 
-- name: ReadInSave
declare @NewNo varchar(20) select @NewNo=%1 from %2 select @NewNo
-- name: QueryTrim
 ltrim 
-- name: FixedWord
N'%1'
-- name: NumberLock
declare @LockUnit varchar(15) set @LockUnit=? update sNoLock set Lock_Count=isnull(Lock_Count,0)+1 where ComUnit_ID=@LockUnit and Doc_Kind='%1' if @@rowcount=0 insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@LockUnit, '%1', 1)
