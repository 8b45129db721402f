CREATE VIEW V_aGoAmt (
  ComUnit_ID, GoNo, SupplierCom_ID, Go_Date, Go_Amt, CheQue_No, Invoice_No, Input_Man, Input_Date,
  Remark, SupplierCom_Name, S_Seller, SupplyType_Name, Modify_Date, Go_Type) AS
select
  a.ComUnit_ID,
  a.GoNo,
  a.SupplierCom_ID,
  a.Go_Date,
  a.Go_Amt,
  a.CheQue_No,
  a.Invoice_No,
  a.Input_Man,
  a.Input_Date,
  a.Remark,
  s.SupplierCom_Name,
  s.S_Seller,
  st.SupplyType_Name,
  case when a.Modify_Date = '1900-01-01' then null else a.Modify_Date end,
  case a.Go_Type when 'A' then cast('经营支出' as varchar(4)) when 'B' then '预付款' else '' end
from aGoAmt a
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID
  left outer join cSupplyType st on st.SupplyType_ID = s.SupplyType_ID
