 declare @NewNo varchar(15) select @NewNo=max(right(Fix_No,4))+1 from V_bCarFix with(TABLOCKX) where ComUnit_ID = '01' and ClientType_Name like '%租赁%' and Fix_No like '租2612%'
 if (@NewNo is NULL) select @NewNo='租2612-0001' else select @NewNo='租2612-'+REPLICATE(0,4-len(@NewNo))+convert(varchar,@NewNo)
 if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo 
 declare @NewNo varchar(15) select @NewNo=max(right(Fix_No,6))+1 from V_bCarFix with(TABLOCKX) where ComUnit_ID = '01' and ClientType_Name like '%大车%' and Fix_No like '26%'
 if (@NewNo is NULL) select @NewNo='26-000001' else select @NewNo='26-'+REPLICATE(0,6-len(@NewNo))+convert(varchar,@NewNo)
 if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo 
declare @NewNo varchar(11) select @NewNo=max(right(Fix_No,5))+1 from bCarFix with(TABLOCKX) where Fix_No like 'GR2612%' and ComUnit_ID = '01' if (@NewNo is NULL) select @NewNo='GR'+'2612'+'00001' else select @NewNo='GR'+'2612' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)
 if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo 