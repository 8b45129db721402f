-- name: SettlementLock
declare @LockUnit varchar(15) set @LockUnit=? update sNoLock set Lock_Count=isnull(Lock_Count,0)+1 where ComUnit_ID=@LockUnit and Doc_Kind='%1' if @@rowcount=0 insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@LockUnit, '%1', 1)
-- name: SettlementHeader
declare @NewNo int, @HeadUnit varchar(15) select @HeadUnit=? select @NewNo=isnull(max(%2),0)+1 from %1 with (updlock) where ComUnit_ID=@HeadUnit insert into %1(ComUnit_ID,%2,%3,%4,%5,CheQue_No,Invoice_No,Input_Man,Input_Date,Remark,%6) values(@HeadUnit,@NewNo,?,?,?,?,?,?,?,?,?) select @NewNo
-- name: SettlementLedgerRow
insert into %1 (%3, ComUnit_ID, %2) select %4, ?, isnull(max(%2),0)+1 from %1 with (updlock) where ComUnit_ID=?
-- name: SettlementConsume
declare @CU varchar(15), @CP varchar(80), @CT int, @CC float, @CId int, @COdd float select @CU=?, @CP=?, @CT=?, @CC=? while @CC>0.000001 begin set @CId=NULL select top 1 @CId=%2, @COdd=%3-isnull(%4,0) from %1 with (updlock) where ComUnit_ID=@CU and %5='-1' and %6=@CT and %7=@CP and %3>isnull(%4,0) order by %2 if @CId is NULL break if @CC<=@COdd begin update %1 set %4=isnull(%4,0)+@CC where ComUnit_ID=@CU and %2=@CId set @CC=0 end else begin update %1 set %4=isnull(%4,0)+@COdd where ComUnit_ID=@CU and %2=@CId set @CC=@CC-@COdd end end if @CC>0.000001 raiserror('预收预付款余额不足，请重新标记！', 16, 1)
-- name: SettlementGiveBack
declare @GU varchar(15), @GP varchar(80), @GT int, @GC float, @GId int, @GUsed float select @GU=?, @GP=?, @GT=?, @GC=? while @GC>0.000001 begin set @GId=NULL select top 1 @GId=%2, @GUsed=isnull(%4,0) from %1 with (updlock) where ComUnit_ID=@GU and %5='-1' and %6=@GT and %7=@GP and isnull(%4,0)>0 order by %2 desc if @GId is NULL break if @GC<=@GUsed begin update %1 set %4=%4-@GC where ComUnit_ID=@GU and %2=@GId set @GC=0 end else begin update %1 set %4=0 where ComUnit_ID=@GU and %2=@GId set @GC=@GC-@GUsed end end
-- name: LedgerLender
declare @U varchar(15), @N varchar(80), @A varchar(10), @D datetime, @S varchar(12), @M varchar(20) select @U=?, @N=?, @A=?, @D=?, @S=?, @M=? if not exists (select 1 from cSupplierCom with (updlock, holdlock) where ComUnit_ID=@U and SupplierCom_Name=@N) begin %1 insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Supplier_Level,S_Abbr,SupplySelf_ID,Input_Man,Code_Status) values(@U,@NewNo,@N,'03',@A,@S,@M,'使用') end
-- name: LedgerBorrower
declare @U varchar(15), @N varchar(80), @A varchar(20), @D datetime, @C varchar(20), @M varchar(20) select @U=?, @N=?, @A=?, @D=?, @C=?, @M=? if not exists (select 1 from aClient with (updlock, holdlock) where ComUnit_ID=@U and Client_Name=@N) begin %1 insert into aClient(ComUnit_ID,Client_ID,ClientType_ID,Client_Name,C_Abbr,Input_Date,Input_Man1,Leaguer_Card,Code_Status) values(@U,@NewNo,'03',@N,@A,@D,@M,@C,'使用') end
