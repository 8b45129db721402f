CREATE VIEW V_aSupplierPay (
  ListNo, Supplier_Com, GoNo, RidMark2, Rid_Amt2, Input_Man, CheQue_No, sPay_Amt, pReal_Amt,
  ComUnit_ID, SupRemark, PayType_ID, HandleMan, InListNo, SupplierCom_Name, ComUnit_Name,
  PayType_Name, Input_Date, sPay_Date, Odd_Amt, Remain_Amt) AS
select
  a.ListNo,
  a.Supplier_Com,
  a.GoNo,
  a.RidMark2,
  a.Rid_Amt2,
  a.Input_Man,
  a.CheQue_No,
  a.sPay_Amt,
  a.pReal_Amt,
  a.ComUnit_ID,
  a.SupRemark,
  a.PayType_ID,
  a.HandleMan,
  a.InListNo,
  s.SupplierCom_Name,
  cu.ComUnit_Name,
  pt.PayType_Name,
  case when a.Input_Date = '1900-01-01' then null else a.Input_Date end,
  case when a.sPay_Date = '1900-01-01' then null else a.sPay_Date end,
  case a.PayType_ID when 5 then (a.pReal_Amt - a.Rid_Amt2) else 0 end,
  (a.sPay_Amt - a.pReal_Amt + a.Rid_Amt2)
from aSupplierPay a
  left outer join cPayType pt on pt.PayType_ID = a.PayType_ID
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.Supplier_Com
  left outer join cComUnit cu on cu.ComUnit_ID = a.ComUnit_ID
