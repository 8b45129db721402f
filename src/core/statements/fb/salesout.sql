-- name: ClientInvoiceNo
select * from P_GETMAXNO_Client_InvoiceNo(?,?,?)
-- name: OutClientCounts
select (select count(*) from cClientType where ClientType_ID=?),(select count(*) from aClient where Client_ID=? and ComUnit_ID=?),(select count(*) from aClient where Client_ID=? and ClientType_ID=? and ComUnit_ID=?) from RDB$DATABASE
