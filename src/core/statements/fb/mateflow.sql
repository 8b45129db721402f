-- name: MateFlowRowInsert
execute procedure P_aMateFlow('A', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
-- name: MateFlowLock
execute procedure P_NOLOCK(?, 'MATEFLOW')
