CREATE View dbo.V_aSupplierPay As
select
  a.ListNo as ListNo,
  a.Supplier_Com as Supplier_Com,
  a.GoNo as GoNo,
  a.RidMark2 as RidMark2,
  a.Rid_Amt2 as Rid_Amt2,
  a.Input_Man as Input_Man,
  a.CheQue_No as CheQue_No,
  a.sPay_Amt as sPay_Amt,
  a.pReal_Amt as pReal_Amt,
  a.ComUnit_ID as ComUnit_ID,
  a.SupRemark as SupRemark,
  a.PayType_ID as PayType_ID,
  a.HandleMan as HandleMan,
  a.InListNo as InListNo,
  s.SupplierCom_Name as SupplierCom_Name,
  cu.ComUnit_Name as ComUnit_Name,
  pt.PayType_Name as PayType_Name,
  case when a.Input_Date = '' then null else a.Input_Date end as Input_Date,
  case when a.sPay_Date = '' then null else a.sPay_Date end as sPay_Date,
  case a.PayType_ID when 5 then (a.pReal_Amt - a.Rid_Amt2) else 0 end as Odd_Amt,
  (a.sPay_Amt - a.pReal_Amt + a.Rid_Amt2) as Remain_Amt
from aSupplierPay a
  left outer join cPayType pt on pt.PayType_ID = a.PayType_ID
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.Supplier_Com
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
