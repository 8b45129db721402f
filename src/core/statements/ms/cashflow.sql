-- name: CashFlowLock
declare @FlowUnit varchar(15) set @FlowUnit=? update sNoLock set Lock_Count=isnull(Lock_Count,0)+1 where ComUnit_ID=@FlowUnit and Doc_Kind='CASHFLOW' if @@rowcount=0 insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@FlowUnit, 'CASHFLOW', 1)
