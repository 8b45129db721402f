-- name: ClientInvoiceNo
select * from P_GETMAXNO_Client_InvoiceNo(?,?,?)
