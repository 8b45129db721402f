-- name: ClientInvoiceNo
declare @No varchar(3) select @No=convert(varchar,count(distinct OutBase_No)+1) from aOutMemo where ComUnit_ID=? and convert(varchar,PerOut_Date,21) like ?  and Client_ID2=?  select REPLICATE(0,3-len(@No))+@No
-- name: OutClientCounts
select (select count(*) from cClientType where ClientType_ID=?),(select count(*) from aClient where Client_ID=? and ComUnit_ID=?),(select count(*) from aClient where Client_ID=? and ClientType_ID=? and ComUnit_ID=?)
