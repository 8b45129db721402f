-- name: CashFlowLock
execute procedure P_NOLOCK(?, 'CASHFLOW')
