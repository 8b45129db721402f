-- name: MateFlowRowInsert
 exec P_aMateFlow 'A',?,0,?,?,?,?,?,?,?,?,?,?,?,? 
-- name: MateFlowLock
 update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = ? and Doc_Kind = 'MATEFLOW' 
