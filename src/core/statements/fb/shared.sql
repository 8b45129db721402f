-- name: BirthMonthDay
 substring(cast(BirthDay as VARCHAR(30)) from 6 for 5) 
-- name: ReadInSave
select %1 from %2
-- name: QueryTrim
 trim 
-- name: FixedWord
cast('%1' as varchar(%2))
-- name: NumberLock
execute procedure P_NOLOCK(?, '%1')
